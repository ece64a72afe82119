// The view-parameters dialog: line-width corrections on "Принять", colours
// edited through its buttons, and the two menu commands of the main window.
#include "MainWindowFixture.h"
#include "platform/qt/testing/ModalDriver.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "resources/ResourceIds.h"
#include "shell/Color_Ris.h"
#include "shell/OrtavelDlg.h"
#include "shell/Parametri.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::test::ModalDriver;

// The dialog's correction messages must match these texts exactly, since the responder matches
// each box by its text.
constexpr const char* kBelowZero = "Ширина линии не может быть меньше нуля.";
constexpr const char* kZero = "Ширина линии не может быть равна нулю.";
constexpr const char* kAboveMax = "Ширина линии не может быть больше 20.";

class ParametersDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEditorResources();
        // Set before BeginModal, so the fields start at 2 and 3; a later test expects grid width
        // -3 to be shown corrected to 3.
        dialog.m_WireframeLineWidth = 2;
        dialog.m_GridLineWidth = 3;
        // The dialog is put into its modal state without blocking, so a test can press buttons and
        // then check IsModalEnded and GetModalResult.
        ASSERT_TRUE(dialog.BeginModal());
    }
    void TearDown() override
    {
        // Destroyed only while the window still exists.
        if (dialog.IsWindow())
            dialog.DestroyWindow();
    }

    ScriptedResponder responder;
    CParametri dialog;
};

TEST_F(ParametersDialogTest, WidthsOutOfRangeAreCorrectedInPlaceAndTheDialogStaysOpen)
{
    struct WidthCase {
        const char* typed;
        const char* shown;
        std::vector<const char*> messages;
    };
    // A negative width is negated first, then capped at 20: -5 gives 5 with one box, -25 gives 25
    // and then 20 with two boxes, 0 becomes 1, and -2147483648 is expected to end at 20 with the
    // same two boxes as -25.
    const WidthCase kCases[] = {
        {"-5", "5", {kBelowZero}}, {"-25", "20", {kBelowZero, kAboveMax}}, {"0", "1", {kZero}},
        {"21", "20", {kAboveMax}}, {"-2147483648", "20", {kBelowZero, kAboveMax}},
    };
    for (const WidthCase& c : kCases) {
        dialog.SetDlgItemText(IDC_WIREFRAME_LINE_WIDTH, c.typed);
        // Boxes are expected in the order listed; each is answered with OK and must carry the stop
        // icon.
        for (const char* message : c.messages)
            responder.ExpectMessageBox(message, IDOK, MB_ICONSTOP);

        dialog.PressButton(IDOK);

        // A correction keeps the dialog open, so the user sees the changed value before accepting
        // it.
        EXPECT_FALSE(dialog.IsModalEnded()) << c.typed;
        EXPECT_EQ(dialog.GetDlgItemText(IDC_WIREFRAME_LINE_WIDTH), c.shown) << c.typed;
        EXPECT_TRUE(responder.AllConsumed()) << c.typed;
    }
    // The last case left 20 in the field, so this press passes without a box and stores it.
    dialog.PressButton(IDOK);
    EXPECT_EQ(dialog.GetModalResult(), IDOK);
    EXPECT_EQ(dialog.m_WireframeLineWidth, 20);
}

TEST_F(ParametersDialogTest, BothWidthsWrongReportTheWireframeWidthFirst)
{
    dialog.SetDlgItemText(IDC_WIREFRAME_LINE_WIDTH, "0");
    dialog.SetDlgItemText(IDC_GRID_LINE_WIDTH, "-3");
    responder.ExpectMessageBox(kZero, IDOK, MB_ICONSTOP);
    // The wireframe width is checked before the grid width; the grid's -3 is shown corrected to 3.
    responder.ExpectMessageBox(kBelowZero, IDOK, MB_ICONSTOP);

    dialog.PressButton(IDOK);

    EXPECT_FALSE(dialog.IsModalEnded());
    EXPECT_EQ(dialog.GetDlgItemText(IDC_WIREFRAME_LINE_WIDTH), "1");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_GRID_LINE_WIDTH), "3");
}

TEST_F(ParametersDialogTest, WidthsAtTheLimitsAreAcceptedSilently)
{
    dialog.SetDlgItemText(IDC_WIREFRAME_LINE_WIDTH, "1");
    dialog.SetDlgItemText(IDC_GRID_LINE_WIDTH, "20");

    dialog.PressButton(IDOK);

    EXPECT_EQ(dialog.GetModalResult(), IDOK);
    EXPECT_EQ(dialog.m_WireframeLineWidth, 1);
    EXPECT_EQ(dialog.m_GridLineWidth, 20);
}

TEST_F(ParametersDialogTest, WidthThatIsNoIntegerGetsOnlyTheExchangesMessage)
{
    dialog.SetDlgItemText(IDC_GRID_LINE_WIDTH, "2.5");
    responder.ExpectMessageBox("Введите целое число.", IDOK);

    dialog.PressButton(IDOK);

    EXPECT_FALSE(dialog.IsModalEnded());
    // The responder's record of boxes holds exactly one: the integer-entry message, with none of
    // the width messages after it.
    EXPECT_EQ(responder.boxes.size(), 1u);
}

TEST_F(ParametersDialogTest, ColourButtonOpensTheColourDialogCaptionedWithItsText)
{
    dialog.m_TriangulationColor[0] = 0.3f;
    responder.ExpectModalDialog([](CDialog& d) {
        auto& colourDialog = dynamic_cast<CColor_Ris&>(d);
        EXPECT_EQ(colourDialog.GetWindowText(), "Цвет треугонуляции");
        colourDialog.m_RedSlider.SetFocus();
        platform::test::SendKey(colourDialog, VK_RIGHT);
        colourDialog.PressButton(IDOK);
    });

    dialog.PressButton(IDC_TRIANGULATION_COLOR);

    // One right-arrow step on the red slider, starting from 0.3, is expected to give exactly
    // 77/255 once OK is pressed in the colour dialog; the parameters dialog itself stays open.
    EXPECT_EQ(dialog.m_TriangulationColor[0], static_cast<float>(77 / 255.0));
    EXPECT_FALSE(dialog.IsModalEnded());
}

// The main window's commands on the program-wide display settings.
class ParametersCommandTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        // The colour arrays are saved here, while the widths and the grid flag are saved by member
        // initializers, which run when the fixture is constructed, before SetUp changes anything.
        std::copy(std::begin(g_SelectionLineColor), std::end(g_SelectionLineColor), savedSelectionLine);
        std::copy(std::begin(g_BackSideColor), std::end(g_BackSideColor), savedBackSide);
        g_SelectionLineColor[0] = 0.3f;
        g_BackSideColor[2] = 0.6f;
        g_WireframeLineWidth = 1;
        g_GridLineWidth = 1;
    }
    // The other tests of the binary see the start-up settings again.
    void TearDown() override
    {
        std::copy(std::begin(savedSelectionLine), std::end(savedSelectionLine), g_SelectionLineColor);
        std::copy(std::begin(savedBackSide), std::end(savedBackSide), g_BackSideColor);
        g_WireframeLineWidth = savedWireframeWidth;
        g_GridLineWidth = savedGridWidth;
        g_ShowPolygonGrid = savedShowGrid;
        CloseMainWindow();
    }
    static void ChangeSelectionLineColour(CDialog& parameters)
    {
        // Pressing the colour button opens the colour dialog inside the parameters dialog, so it
        // is the second scripted dialog the responder answers, and the width is typed only after
        // it closes.
        parameters.PressButton(IDC_SELECTION_LINE_COLOR);
        parameters.SetDlgItemText(IDC_WIREFRAME_LINE_WIDTH, "4");
    }
    void ExpectColourDialogMovingRed()
    {
        responder.ExpectModalDialog([](CDialog& d) {
            auto& colourDialog = dynamic_cast<CColor_Ris&>(d);
            EXPECT_EQ(colourDialog.GetWindowText(), "Цвет линии выделения");
            colourDialog.m_RedSlider.SetFocus();
            platform::test::SendKey(colourDialog, VK_RIGHT);
            colourDialog.PressButton(IDOK);
        });
    }

    float savedSelectionLine[3] = {};
    float savedBackSide[3] = {};
    // Captured at fixture construction, before SetUp sets both widths to 1.
    const int savedWireframeWidth = g_WireframeLineWidth;
    const int savedGridWidth = g_GridLineWidth;
    const int savedShowGrid = g_ShowPolygonGrid;
    ScriptedResponder responder;
};

TEST_F(ParametersCommandTest, AcceptedParametersReachTheProgramWideValues)
{
    responder.ExpectModalDialog([](CDialog& parameters) {
        ChangeSelectionLineColour(parameters);
        parameters.PressButton(IDOK);
    });
    ExpectColourDialogMovingRed();

    dlg->OnCommand(ID_PARAMETERS);

    // On acceptance the colour from the button and the typed width of 4 reach the globals, and the
    // untouched back-side colour keeps the 0.6 set in SetUp.
    EXPECT_EQ(g_SelectionLineColor[0], static_cast<float>(77 / 255.0));
    EXPECT_EQ(g_BackSideColor[2], 0.6f);
    EXPECT_EQ(g_WireframeLineWidth, 4);
}

TEST_F(ParametersCommandTest, ClosedParametersDiscardColoursChangedThroughTheButtons)
{
    responder.ExpectModalDialog([](CDialog& parameters) {
        ChangeSelectionLineColour(parameters);
        parameters.PressButton(IDCANCEL);
    });
    ExpectColourDialogMovingRed();

    dlg->OnCommand(ID_PARAMETERS);

    // Cancelling leaves the globals at their SetUp values, even though the colour dialog itself
    // was confirmed with OK.
    EXPECT_EQ(g_SelectionLineColor[0], 0.3f);
    EXPECT_EQ(g_WireframeLineWidth, 1);
}

TEST_F(ParametersCommandTest, PolygonGridTogglesOnlyOutsideTheWireframeView)
{
    struct GridCase {
        int wireframe;
        int before, after;
    };
    // The grid flag flips only while the wireframe button is up; with it down, both 0 and 1 stay
    // as they were.
    const GridCase kCases[] = {{BUTTON_UP, 0, 1}, {BUTTON_UP, 1, 0}, {BUTTON_DOWN, 0, 0}, {BUTTON_DOWN, 1, 1}};
    const int wireframe = g_Palette.WireframeButton;
    for (const GridCase& c : kCases) {
        g_Palette.WireframeButton = c.wireframe;
        g_ShowPolygonGrid = c.before;
        dlg->OnCommand(ID_SHOW_POLYGON_GRID);
        EXPECT_EQ(g_ShowPolygonGrid, c.after) << c.wireframe << ", " << c.before;
    }
    // The wireframe button's state is saved before the loop and put back after it, since the loop
    // overwrites it.
    g_Palette.WireframeButton = wireframe;
}

// The real dialog and its real boxes, as a user meets them.
class ParametersHeldKeyTest : public MainWindowFixture {
protected:
    void TearDown() override
    {
        // The held key is released and any open popup menus are closed before the main window
        // goes, so neither outlasts the test.
        platform::test::ReleaseHeldKey();
        platform::test::ClosePopupMenus();
        g_WireframeLineWidth = savedWireframeWidth;
        CloseMainWindow();
    }
    // Enough repeats for a held Enter to walk an open menu to its first command.
    static constexpr int kRepeats = 6;
    // Saved at construction, before the test sets the width to -25.
    const int savedWireframeWidth = g_WireframeLineWidth;
};

// Enter goes down on the first correction box and stays down: the box ends,
// the second correction and the dialog stay for the user, and the main
// window's menu opens and stays open under the repeats.
TEST_F(ParametersHeldKeyTest, EnterHeldOnTheFirstCorrectionEndsOnlyThatBox)
{
    // -25 yields two correction boxes in turn, the below-zero one and then the above-20 one, as in
    // the width table above.
    g_WireframeLineWidth = -25;
    ModalDriver accept;
    accept.ForWindow("Параметры");
    accept.PressButton("Принять");
    ModalDriver first;
    first.ForWindow(kBelowZero);
    first.HoldKey(VK_RETURN);
    ModalDriver second;
    second.ForWindow(kAboveMax);
    // Waiting for the repeats shows that the held Enter has not closed the second box before the
    // driver presses OK itself.
    second.WaitFor([] { return platform::test::HeldKeyRepeats() >= kRepeats; });
    second.PressButton("OK");
    ModalDriver acceptCorrected;
    acceptCorrected.ForWindow("Параметры");
    // Accepting waits for twice as many repeats, so the held key has had time to close the
    // corrected dialog if it could.
    acceptCorrected.WaitFor([&] { return second.Acted() && platform::test::HeldKeyRepeats() >= 2 * kRepeats; });
    acceptCorrected.PressButton("Принять");

    dlg->OnCommand(ID_PARAMETERS);

    EXPECT_TRUE(first.Succeeded());
    EXPECT_TRUE(second.Succeeded()) << "the held key ended the second correction";
    EXPECT_TRUE(acceptCorrected.Succeeded()) << "the held key ended the dialog";
    EXPECT_EQ(g_WireframeLineWidth, 20);
    // With Enter still held, the menu opened from the main window must stay open after a further
    // kRepeats repeats.
    ASSERT_TRUE(platform::test::ClickMenuBarTitle(*dlg, "Файл"));
    platform::test::WaitForHeldKeyRepeats(kRepeats);
    EXPECT_TRUE(platform::test::IsPopupMenuOpen());
}

}  // namespace
