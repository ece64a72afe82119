// The game light sources: the name proposal, adding up to the table's room,
// deleting one or all after the question, the properties dialog with its
// refusals and renaming, the double click that opens it, and New.
#include "PolygonStreamFixture.h"

#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"
#include "materials/LightSources.h"
#include "platform/qt/Controls.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"
#include "shell/ViewTransform.h"
#include "support/DialogInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::test::MouseAction;
using Texts = std::vector<std::string>;

// Drives the editor's light-source commands through the fixture's `dlg` and checks the global
// table `g_LightSource`, its count `g_LightSourceCount` and the selection `g_SelectedLightSource`.
// Each test seeds the table with GiveSources and queues on `responder` the modal dialogs and
// message boxes it expects. It then fires a command with OnCommand or mouse input, checks that
// every queued response was consumed, and checks what the table holds. Callbacks answer the
// properties and naming dialogs by reading and driving their controls. The naming callbacks also
// record each proposal shown, so whole sequences of proposals can be compared. kBase, kSecond and
// kThird are the proposals the naming tests expect in turn.
const std::string kBase = "Источник света";
const std::string kSecond = kBase + " №2";
const std::string kThird = kBase + " №3";
// The three refusal texts are expected by several tests, both when a source is added and when it
// is renamed from the properties dialog.
constexpr char kEmptyName[] = "Введите название источника света.";
constexpr char kNameInUse[] = "Такое название источника света существует. Задайте другое название.";
constexpr char kRangeRefused[] = "Дальность освещения должна быть больше нуля.";

// Fixture for every test below. Loops that call ResetModelAndTools and then add a source set
// DOC_PROJECT again themselves rather than relying on SetUp.
class LightSourcesTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        // Runs after the base SetUp, so it overrides whatever document kind the base fixture
        // leaves.
        g_DocumentKind = DOC_PROJECT;
    }

    // Sources 0..n-1 with these names, each at its own place and colour.
    static void GiveSources(const Texts& names)
    {
        for (const std::string& name : names) {
            // Appends after the current count, so repeated calls accumulate. For example, the
            // entry that lands at index 1 gets X 20, DX 2, ColorR 101 and Range 501. Later tests
            // expect exactly these values in the dialog and after a deletion shifts entries.
            const int i = g_LightSourceCount++;
            // Starts from a default-constructed source, so every field not set below keeps its
            // default value.
            g_LightSource[i] = LightSource{};
            g_LightSource[i].Name = name;
            g_LightSource[i].X = 10.0 * (i + 1);
            g_LightSource[i].DX = 1.0 * (i + 1);
            g_LightSource[i].ColorR = 100 + i;
            g_LightSource[i].Range = 500.0 + i;
        }
    }

    // Reads only the first g_LightSourceCount entries. Entries beyond the count are ignored even
    // when they still hold a name, as after deleting all sources.
    static Texts Names()
    {
        Texts names;
        for (int i = 0; i < g_LightSourceCount; ++i)
            names.push_back(g_LightSource[i].Name);
        return names;
    }

    // The dynamic_cast to a reference throws std::bad_cast if the control with that id is not of
    // the expected type, which fails the test rather than returning a wrong control.
    static CListBox& List(CDialog& d)
    {
        return dynamic_cast<CListBox&>(*d.GetDlgItem(static_cast<int>(IDC_LIGHT_SOURCES)));
    }
    static CSliderCtrl& Slider(CDialog& d, UINT id)
    {
        return dynamic_cast<CSliderCtrl&>(*d.GetDlgItem(static_cast<int>(id)));
    }

    static void DoubleClickFirstRow(CDialog& d) { DoubleClickListRow(d, IDC_LIGHT_SOURCES, 0); }
    // Focus must be on the slider so the arrow key reaches it. The tests expect one press to lower
    // the position by one, for example 101 to 100.
    static void NudgeLeft(CDialog& d, UINT id)
    {
        Slider(d, id).SetFocus();
        platform::test::SendKey(d, VK_LEFT);
    }
    // Moves the selection with arrow keys, as a user would, so the dialog goes through its own
    // row-change handling. Each loop reads the current row once and sends that many keys. If the
    // dialog refuses to leave the row, the second loop finds nothing to do.
    static void ChooseRow(CDialog& d, int row)
    {
        List(d).SetFocus();
        for (int current = List(d).GetCurSel(); current < row; ++current)
            platform::test::SendKey(d, VK_DOWN);
        for (int current = List(d).GetCurSel(); current > row; --current)
            platform::test::SendKey(d, VK_UP);
    }

    // The naming dialog: its proposal is recorded, then `typed` replaces it
    // (unless null) and "Принять" closes it.
    void ExpectNaming(Texts& proposals, const char* typed)
    {
        responder.ExpectModalDialog([&proposals, typed](CDialog& d) {
            proposals.push_back(d.GetDlgItemText(IDC_LIGHT_SOURCE_NAME));
            if (typed != nullptr)
                Type(d, IDC_LIGHT_SOURCE_NAME, typed);
            d.PressButton(IDOK);
        });
    }
};

TEST_F(LightSourcesTest, TheProposalIsTheFirstFreeName)
{
    struct ProposalCase {
        Texts present;
        std::string proposed;
    };
    // The cases show the proposal is the first unused name in the series kBase, kSecond, kThird.
    // {kBase, kThird} fills the gap with kSecond, and {kSecond} gives back kBase. The empty case
    // passes a count of 0.
    const ProposalCase kCases[] = {
        {{}, kBase},
        {{kBase}, kSecond},
        {{kBase, kSecond}, kThird},
        {{kBase, kThird}, kSecond},
        {{kSecond}, kBase},
    };
    for (const ProposalCase& c : kCases)
        EXPECT_EQ(ProposedLightSourceName(c.present.data(), static_cast<int>(c.present.size())), c.proposed)
            << c.present.size();
}

TEST_F(LightSourcesTest, AddingPutsANewSourceAtTheOriginMarkerSelectedAndShown)
{
    GiveSources({kBase});
    g_SelectedLightSource = -1;
    // The comma operator runs the three assignments in order as one statement; the new source is
    // expected at this marker position.
    g_OriginMarkerX = 5.0, g_OriginMarkerY = 6.0, g_OriginMarkerZ = 7.0;
    g_Palette.ShowCameraButton = BUTTON_UP;
    Texts proposals;
    // A null `typed` accepts the proposal as shown, which must be kSecond because kBase is already
    // taken.
    ExpectNaming(proposals, nullptr);

    ASSERT_TRUE(dlg->OnCommand(ID_ADD_LIGHT_SOURCE));

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(proposals, Texts{kSecond});
    ASSERT_EQ(g_LightSourceCount, 2);
    const LightSource& added = g_LightSource[1];
    EXPECT_EQ(added.Name, kSecond);
    EXPECT_EQ(added.X, 5.0);
    EXPECT_EQ(added.Y, 6.0);
    EXPECT_EQ(added.Z, 7.0);
    // Besides the name and position, a new source is expected to be white, with range 1000,
    // selected, and with the show button pressed down so it is visible.
    EXPECT_EQ(added.ColorR, 255);
    EXPECT_EQ(added.ColorG, 255);
    EXPECT_EQ(added.ColorB, 255);
    EXPECT_EQ(added.Range, 1000.0);
    EXPECT_EQ(g_SelectedLightSource, 1);
    EXPECT_EQ(g_Palette.ShowCameraButton, BUTTON_DOWN);
}

// Each refusal brings the dialog back with the next proposal; the dialog
// cannot be cancelled, so closing it keeps what it holds.
TEST_F(LightSourcesTest, RefusedNamesAreAskedAgainWithTheNextProposal)
{
    // One byte over the limit; ANameAtTheDocumentsByteLimitIsTaken accepts exactly kMaxNameBytes,
    // so together they pin the boundary.
    const std::string tooLong(kMaxNameBytes + 1, 'a');
    const std::string unstorable = "光";
    struct NamingCase {
        const char* typed;
        const char* refusal;
        std::string nextProposal;
    };
    // Each case types one name, expects one stop box, then accepts the next proposal. Only the
    // taken-name case moves the next proposal on to kSecond; the others offer kBase again. The two
    // byte-limit cases give an empty expected text.
    const NamingCase kCases[] = {
        {"", kEmptyName, kBase},
        {"Лампа", kNameInUse, kSecond},
        {tooLong.c_str(), "", kBase},
        {unstorable.c_str(), "", kBase},
    };
    for (const NamingCase& c : kCases) {
        // Each case starts from a fresh model with the single source "Лампа". The document kind is
        // set again after the reset.
        ResetModelAndTools();
        g_DocumentKind = DOC_PROJECT;
        GiveSources({"Лампа"});
        Texts proposals;
        ExpectNaming(proposals, c.typed);
        // The refusal box sits between the two naming dialogs: the first names the refused entry,
        // the second accepts the proposal unchanged.
        responder.ExpectMessageBox(c.refusal, IDOK, MB_ICONSTOP);
        ExpectNaming(proposals, nullptr);

        ASSERT_TRUE(dlg->OnCommand(ID_ADD_LIGHT_SOURCE));

        EXPECT_TRUE(responder.AllConsumed()) << c.typed;
        EXPECT_EQ(proposals, (Texts{kBase, c.nextProposal})) << c.typed;
        EXPECT_EQ(Names(), (Texts{"Лампа", c.nextProposal})) << c.typed;
    }
}

TEST_F(LightSourcesTest, ANameAtTheDocumentsByteLimitIsTaken)
{
    const std::string longest(kMaxNameBytes, 'a');
    Texts proposals;
    ExpectNaming(proposals, longest.c_str());

    ASSERT_TRUE(dlg->OnCommand(ID_ADD_LIGHT_SOURCE));

    EXPECT_EQ(Names(), Texts{longest});
}

TEST_F(LightSourcesTest, TheThirtyFirstSourceIsRefused)
{
    // Each call appends one source with a distinct name, filling the table exactly to
    // kLightSourceCapacity before the add command runs.
    for (int i = 0; i < kLightSourceCapacity; ++i)
        GiveSources({kBase + std::to_string(i)});
    responder.ExpectMessageBox("Количество источнико света не может быть более тридцати.", IDOK, MB_ICONSTOP);

    ASSERT_TRUE(dlg->OnCommand(ID_ADD_LIGHT_SOURCE));

    EXPECT_TRUE(responder.AllConsumed());
    // The count stays at capacity, so nothing was added past the table's room.
    EXPECT_EQ(g_LightSourceCount, kLightSourceCapacity);
}

TEST_F(LightSourcesTest, AddingFinishesAnOpenPolygonAndLeavesTheFreeViewForPlaneZX)
{
    struct PlaneCase {
        int plane;
        const char* message;
        int planeAfter;
    };
    const PlaneCase kCases[] = {
        {PLANE_YX, "Незавершенный полигон будет завершен автоматически.", PLANE_YX},
        {PLANE_FREE, "             Чертеж устанавливается в плоскость XZ.\nНезавершенный", PLANE_ZX},
    };
    for (const PlaneCase& c : kCases) {
        ResetModelAndTools();
        EmptyScene();
        g_DocumentKind = DOC_PROJECT;
        // The view preset is applied for YX first. The drawing plane is then set to the case's
        // plane, so only the free case should trigger the switch to ZX.
        dlg->ApplyPlanePreset(PLANE_YX);
        g_DrawingPlane = c.plane;
        // The open triangle is what makes the add command show the notice and finish the polygon,
        // leaving g_PolygonInProgress at 0.
        StartOpenTriangle();
        Texts proposals;
        ExpectNaming(proposals, nullptr);
        responder.ExpectMessageBox(c.message, IDOK, 0);

        ASSERT_TRUE(dlg->OnCommand(ID_ADD_LIGHT_SOURCE));

        EXPECT_TRUE(responder.AllConsumed()) << c.plane;
        EXPECT_EQ(g_PolygonInProgress, 0) << c.plane;
        EXPECT_EQ(g_DrawingPlane, c.planeAfter) << c.plane;
        EXPECT_EQ(g_LightSourceCount, 1) << c.plane;
    }
}

TEST_F(LightSourcesTest, DeletingTheSelectedSourceMovesTheLaterOnesDown)
{
    GiveSources({"A", "B", "C"});
    g_SelectedLightSource = 1;
    // The warning names the selected source in parentheses, and 52 spaces precede the closing
    // question.
    responder.ExpectMessageBox("Источник света  (B)  будет удален без возможности востановления.\n" +
                                   std::string(52, ' ') + "Продолжить?",
                               IDYES, MB_ICONWARNING);

    ASSERT_TRUE(dlg->OnCommand(ID_DELETE_LIGHT_SOURCE));

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(Names(), (Texts{"A", "C"}));
    // The former index 2 ("C") now sits at index 1 with all its fields: X 30, DX 3, ColorR 102 and
    // Range 502, as GiveSources gave it.
    EXPECT_EQ(g_LightSource[1].X, 30.0);
    EXPECT_EQ(g_LightSource[1].DX, 3.0);
    EXPECT_EQ(g_LightSource[1].ColorR, 102);
    EXPECT_EQ(g_LightSource[1].Range, 502.0);
    // The vacated last slot is expected reset to these values, name included. The selection is
    // cleared because the selected source is gone.
    const LightSource& freed = g_LightSource[2];
    EXPECT_EQ(freed.X, 0.0);
    EXPECT_EQ(freed.DX, 0.0);
    EXPECT_EQ(freed.ColorR, 255);
    EXPECT_EQ(freed.Range, 1000.0);
    EXPECT_EQ(freed.Name, kBase);
    EXPECT_EQ(g_SelectedLightSource, -1);
}

TEST_F(LightSourcesTest, DeletingAsksFirstAndNeedsASelection)
{
    struct DeleteCase {
        UINT command;
        int selected;
        bool asks;
        int answer;
        int countAfter;
    };
    // Without a selection, deleting one source asks nothing and removes nothing. Answering No
    // keeps both sources. Deleting all asks even with no selection and empties the table only on
    // Yes.
    const DeleteCase kCases[] = {
        {ID_DELETE_LIGHT_SOURCE, -1, false, 0, 2},
        {ID_DELETE_LIGHT_SOURCE, 0, true, IDNO, 2},
        {ID_DELETE_ALL_LIGHT_SOURCES, -1, true, IDNO, 2},
        {ID_DELETE_ALL_LIGHT_SOURCES, -1, true, IDYES, 0},
    };
    for (const DeleteCase& c : kCases) {
        ResetModelAndTools();
        GiveSources({"A", "B"});
        g_SelectedLightSource = c.selected;
        if (c.asks)
            responder.ExpectMessageBox("без возможности востановления.\n", c.answer, MB_ICONWARNING);

        ASSERT_TRUE(dlg->OnCommand(c.command));

        EXPECT_TRUE(responder.AllConsumed()) << c.command;
        EXPECT_EQ(g_LightSourceCount, c.countAfter) << c.command;
    }
}

TEST_F(LightSourcesTest, DeletingAllClearsEveryEntryButKeepsTheNames)
{
    GiveSources({"A", "B"});
    g_SelectedLightSource = 1;
    responder.ExpectMessageBox("Источники света будут удалены без возможности востановления.\n" +
                                   std::string(41, ' ') + "Продолжить?",
                               IDYES, MB_ICONWARNING);

    ASSERT_TRUE(dlg->OnCommand(ID_DELETE_ALL_LIGHT_SOURCES));

    // The count drops to 0 and the selection is cleared. The entries themselves are reset in place
    // except for their names, so index 1 still reads "B" while its X and range return to 0 and
    // 1000.
    EXPECT_EQ(g_LightSourceCount, 0);
    EXPECT_EQ(g_SelectedLightSource, -1);
    EXPECT_EQ(g_LightSource[1].Name, "B");
    EXPECT_EQ(g_LightSource[1].X, 0.0);
    EXPECT_EQ(g_LightSource[1].Range, 1000.0);
}

TEST_F(LightSourcesTest, PropertiesNeedSourcesAndOfferToShowThem)
{
    // With an empty table, the stop box is the only response and no dialog opens.
    responder.ExpectMessageBox("Источники света отсутствуют.", IDOK, MB_ICONSTOP);
    ASSERT_TRUE(dlg->OnCommand(ID_LIGHT_SOURCE_PROPERTIES));
    EXPECT_TRUE(responder.AllConsumed());

    GiveSources({"A"});
    g_Palette.ShowCameraButton = BUTTON_UP;
    // With sources hidden, answering No opens nothing and leaves the show button up.
    responder.ExpectMessageBox("Источники света не показаны.\n  Показать источники света?", IDNO, 0);
    ASSERT_TRUE(dlg->OnCommand(ID_LIGHT_SOURCE_PROPERTIES));
    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(g_Palette.ShowCameraButton, BUTTON_UP);

    // Answering Yes presses the show button down and opens the dialog, here cancelled. The
    // selection ends at 0, the first source.
    responder.ExpectMessageBox("Источники света не показаны.", IDYES, 0);
    responder.ExpectModalDialog([](CDialog& d) { d.PressButton(IDCANCEL); });
    ASSERT_TRUE(dlg->OnCommand(ID_LIGHT_SOURCE_PROPERTIES));
    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(g_Palette.ShowCameraButton, BUTTON_DOWN);
    EXPECT_EQ(g_SelectedLightSource, 0);
}

TEST_F(LightSourcesTest, TheDialogKeepsChangesToSeveralSourcesUntilAccepted)
{
    GiveSources({"A", "B", "C"});
    g_SelectedLightSource = 1;
    g_Palette.ShowCameraButton = BUTTON_DOWN;
    // The dialog opens on the selected source B, showing its red 101 and range "501". The red
    // change on B must survive switching to C, and both sources' changes are written back only by
    // "Принять".
    responder.ExpectModalDialog([](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Свойство источника света (B)");
        EXPECT_EQ(List(d).GetCurSel(), 1);
        EXPECT_EQ(Slider(d, IDC_LIGHT_RED).GetPos(), 101);
        EXPECT_EQ(d.GetDlgItemText(IDC_LIGHT_RANGE), "501");
        NudgeLeft(d, IDC_LIGHT_RED);
        ChooseRow(d, 2);
        EXPECT_EQ(d.GetWindowText(), "Свойство источника света (C)");
        EXPECT_EQ(Slider(d, IDC_LIGHT_RED).GetPos(), 102);
        Type(d, IDC_LIGHT_RANGE, "42.5");
        NudgeLeft(d, IDC_LIGHT_BLUE);
        d.PressButton(IDOK);
    });

    ASSERT_TRUE(dlg->OnCommand(ID_LIGHT_SOURCE_PROPERTIES));

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(g_LightSource[1].ColorR, 100);
    EXPECT_EQ(g_LightSource[1].Range, 501.0);
    EXPECT_EQ(g_LightSource[2].ColorB, 254);
    EXPECT_EQ(g_LightSource[2].Range, 42.5);
    // The global selection stays at the source it held before the dialog, not the row last shown.
    EXPECT_EQ(g_SelectedLightSource, 1);
}

// The row a user clicks is the source shown and edited: the one left keeps
// what was set on it, the one clicked shows its own values.
TEST_F(LightSourcesTest, ASourceClickedInTheListIsTheOneShownAndEdited)
{
    GiveSources({"Лампа 1", "Лампа 2"});
    g_LightSource[0].ColorR = 255, g_LightSource[0].ColorG = 255, g_LightSource[0].ColorB = 255;
    g_LightSource[1].ColorR = 104, g_LightSource[1].ColorG = 255, g_LightSource[1].ColorB = 255;
    g_SelectedLightSource = 1;
    g_Palette.ShowCameraButton = BUTTON_DOWN;
    // The expected list row is worked out from the name, so only the two names used here are
    // handled.
    const auto shows = [](CDialog& d, const std::string& name, std::vector<int> rgb, const std::string& range) {
        EXPECT_EQ(d.GetWindowText(), "Свойство источника света (" + name + ")");
        EXPECT_EQ(List(d).GetCurSel(), name == "Лампа 1" ? 0 : 1) << name;
        const std::vector<int> shown = {Slider(d, IDC_LIGHT_RED).GetPos(), Slider(d, IDC_LIGHT_GREEN).GetPos(),
                                        Slider(d, IDC_LIGHT_BLUE).GetPos()};
        EXPECT_EQ(shown, rgb) << name;
        EXPECT_EQ(d.GetDlgItemText(IDC_LIGHT_RANGE), range) << name;
    };
    // Leaving "Лампа 1" after lowering red by one and typing 42 must keep those values. Coming
    // back shows 254 and "42", while "Лампа 2" is shown unchanged in between.
    responder.ExpectModalDialog([&shows](CDialog& d) {
        shows(d, "Лампа 2", {104, 255, 255}, "501");
        ClickListRow(d, IDC_LIGHT_SOURCES, 0);
        shows(d, "Лампа 1", {255, 255, 255}, "500");
        NudgeLeft(d, IDC_LIGHT_RED);
        Type(d, IDC_LIGHT_RANGE, "42");
        ClickListRow(d, IDC_LIGHT_SOURCES, 1);
        shows(d, "Лампа 2", {104, 255, 255}, "501");
        ClickListRow(d, IDC_LIGHT_SOURCES, 0);
        shows(d, "Лампа 1", {254, 255, 255}, "42");
        d.PressButton(IDOK);
    });

    ASSERT_TRUE(dlg->OnCommand(ID_LIGHT_SOURCE_PROPERTIES));

    EXPECT_TRUE(responder.AllConsumed());
    const LightSource& first = g_LightSource[0];
    const LightSource& second = g_LightSource[1];
    EXPECT_EQ(std::vector<int>({first.ColorR, first.ColorG, first.ColorB}), std::vector<int>({254, 255, 255}));
    EXPECT_EQ(first.Range, 42.0);
    EXPECT_EQ(std::vector<int>({second.ColorR, second.ColorG, second.ColorB}), std::vector<int>({104, 255, 255}));
    EXPECT_EQ(second.Range, 501.0);
}

// A double click renames the row clicked, whichever row was current before.
TEST_F(LightSourcesTest, ADoubleClickRenamesTheRowClicked)
{
    GiveSources({"L1", "L2", "L3", "L4"});
    g_SelectedLightSource = 0;
    g_Palette.ShowCameraButton = BUTTON_DOWN;
    // Row 1 becomes current first, yet the naming dialog proposes "L4", the name of the
    // double-clicked row 3. After renaming, the caption and the list selection follow row 3.
    responder.ExpectModalDialog([](CDialog& d) {
        ChooseRow(d, 1);
        DoubleClickListRow(d, IDC_LIGHT_SOURCES, 3);
        EXPECT_EQ(d.GetWindowText(), "Свойство источника света (L9)");
        EXPECT_EQ(List(d).GetCurSel(), 3);
        d.PressButton(IDOK);
    });
    Texts proposals;
    // Queued after the properties dialog's expectation but answered while that dialog is still
    // open, since the double click happens inside it.
    ExpectNaming(proposals, "L9");

    ASSERT_TRUE(dlg->OnCommand(ID_LIGHT_SOURCE_PROPERTIES));

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(proposals, Texts{"L4"});
    EXPECT_EQ(Names(), (Texts{"L1", "L2", "L3", "L9"}));
}

TEST_F(LightSourcesTest, ClosingTheDialogChangesNothing)
{
    GiveSources({"A"});
    g_Palette.ShowCameraButton = BUTTON_DOWN;
    responder.ExpectModalDialog([](CDialog& d) {
        Type(d, IDC_LIGHT_RANGE, "7");
        NudgeLeft(d, IDC_LIGHT_RED);
        // Cancel discards both the typed range and the slider step, so the source keeps 100 and
        // 500.
        d.PressButton(IDCANCEL);
    });

    ASSERT_TRUE(dlg->OnCommand(ID_LIGHT_SOURCE_PROPERTIES));

    EXPECT_EQ(g_LightSource[0].ColorR, 100);
    EXPECT_EQ(g_LightSource[0].Range, 500.0);
}

// A range of 0 or less would light nothing: it is refused on "Принять" and
// when another row is chosen, and the dialog stays on the source that holds it.
TEST_F(LightSourcesTest, ARangeOfZeroOrLessIsRefused)
{
    struct RefusalCase {
        const char* range;
        bool byMouse;  // the other row clicked, else chosen by key
    };
    // A typed "0" or "-5" is refused when leaving the row by key or by mouse. Each case expects
    // two stop boxes: one for the refused row change and one for the refused "Принять", after
    // which the dialog is still open. Typing 3 is then accepted and stored.
    for (const RefusalCase& c : {RefusalCase{"0", false}, RefusalCase{"-5", false}, RefusalCase{"0", true}}) {
        const char* range = c.range;
        ResetModelAndTools();
        GiveSources({"A", "B"});
        g_SelectedLightSource = 0;
        g_Palette.ShowCameraButton = BUTTON_DOWN;
        // `range` is captured by value and `c` by reference. `c` is the loop variable and stays
        // alive until OnCommand returns within the same iteration.
        responder.ExpectModalDialog([range, &c](CDialog& d) {
            Type(d, IDC_LIGHT_RANGE, range);
            if (c.byMouse)
                ClickListRow(d, IDC_LIGHT_SOURCES, 1);
            else
                ChooseRow(d, 1);
            EXPECT_EQ(List(d).GetCurSel(), 0);
            d.PressButton(IDOK);
            EXPECT_FALSE(d.IsModalEnded());
            Type(d, IDC_LIGHT_RANGE, "3");
            d.PressButton(IDOK);
        });
        responder.ExpectMessageBox(kRangeRefused, IDOK, MB_ICONSTOP);
        responder.ExpectMessageBox(kRangeRefused, IDOK, MB_ICONSTOP);

        ASSERT_TRUE(dlg->OnCommand(ID_LIGHT_SOURCE_PROPERTIES));

        EXPECT_TRUE(responder.AllConsumed()) << range << c.byMouse;
        EXPECT_EQ(g_LightSource[0].Range, 3.0) << range << c.byMouse;
    }
}

TEST_F(LightSourcesTest, ARangeOfZeroOrLessLightsNothing)
{
    struct RangeCase {
        double range;
        bool lights;
    };
    // Any positive range lights, even 0.001, while 0 and negatives do not.
    const RangeCase kCases[] = {{1000.0, true}, {0.001, true}, {0.0, false}, {-1.0, false}};
    for (const RangeCase& c : kCases) {
        LightSource light;
        light.Range = c.range;
        EXPECT_EQ(LightSourceLights(light), c.lights) << c.range;
    }
}

// The naming dialog comes back after each refusal until a name is taken.
TEST_F(LightSourcesTest, RenamingByDoubleClickRefusesEmptyAndTakenNames)
{
    GiveSources({"A", "B"});
    g_SelectedLightSource = 0;
    g_Palette.ShowCameraButton = BUTTON_DOWN;
    responder.ExpectModalDialog([](CDialog& d) {
        DoubleClickFirstRow(d);
        // After two refusals, the third naming dialog's name "Новый" is shown in both the caption
        // and row 0 of the list.
        EXPECT_EQ(d.GetWindowText(), "Свойство источника света (Новый)");
        EXPECT_EQ(List(d).GetText(0), "Новый");
        EXPECT_EQ(List(d).GetCurSel(), 0);
        d.PressButton(IDOK);
    });
    Texts proposals;
    ExpectNaming(proposals, "");
    responder.ExpectMessageBox(kEmptyName, IDOK, MB_ICONSTOP);
    ExpectNaming(proposals, "B");
    responder.ExpectMessageBox(kNameInUse, IDOK, MB_ICONSTOP);
    ExpectNaming(proposals, "Новый");

    ASSERT_TRUE(dlg->OnCommand(ID_LIGHT_SOURCE_PROPERTIES));

    EXPECT_TRUE(responder.AllConsumed());
    // When renaming, each new naming dialog offers the text refused last: first the current name
    // "A", then the empty text, then "B". Adding a source instead moves on to a fresh proposal.
    EXPECT_EQ(proposals, (Texts{"A", "", "B"}));
    EXPECT_EQ(Names(), (Texts{"Новый", "B"}));
}

TEST_F(LightSourcesTest, RenamingASourceToItsOwnNameIsAccepted)
{
    GiveSources({"A", "B"});
    g_SelectedLightSource = 0;
    g_Palette.ShowCameraButton = BUTTON_DOWN;
    responder.ExpectModalDialog([](CDialog& d) {
        DoubleClickFirstRow(d);
        d.PressButton(IDOK);
    });
    Texts proposals;
    // Typing the source's own name is not counted as a name in use, so no refusal box is expected.
    ExpectNaming(proposals, "A");

    ASSERT_TRUE(dlg->OnCommand(ID_LIGHT_SOURCE_PROPERTIES));

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(Names(), (Texts{"A", "B"}));
}

TEST_F(LightSourcesTest, ADoubleClickOnASourceWithTheCameraToolOpensItsProperties)
{
    dlg->ApplyPlanePreset(PLANE_YX);
    GiveSources({"A", "B"});
    // B is placed at an offset from kCx, kCy with DX 0, so its screen point is clear of source A.
    g_LightSource[1].X = kCx + 40.0, g_LightSource[1].Y = kCy + 30.0, g_LightSource[1].DX = 0.0;
    g_Palette.ShowCameraButton = BUTTON_DOWN;
    g_CurrentTool = TOOL_CAMERA;
    // Offsets are brought up to date before PlaneToScreen so the computed point matches where the
    // view draws B.
    dlg->UpdateViewOffsets();
    const ScreenPoint s = PlaneToScreen({g_LightSource[1].X, g_LightSource[1].Y, g_LightSource[1].Z});
    const CPoint at(static_cast<int>(s.x), static_cast<int>(s.y));
    std::string caption;
    responder.ExpectModalDialog([&caption](CDialog& d) {
        caption = d.GetWindowText();
        d.PressButton(IDCANCEL);
    });

    // With the camera tool, the double click on B opens its properties and selects it. The release
    // that follows is sent too, as a real click would produce it.
    Send(MouseAction::LeftDoubleClick, at);
    Send(MouseAction::LeftUp, at);

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(caption, "Свойство источника света (B)");
    EXPECT_EQ(g_SelectedLightSource, 1);
}

TEST_F(LightSourcesTest, NewEmptiesTheTableAndTheSelection)
{
    GiveSources({"A", "B"});
    g_SelectedLightSource = 1;

    // New empties the table, so the next add proposes kBase again because no name is in use within
    // the count.
    ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));

    EXPECT_EQ(g_LightSourceCount, 0);
    EXPECT_EQ(g_SelectedLightSource, -1);
    Texts proposals;
    ExpectNaming(proposals, nullptr);
    ASSERT_TRUE(dlg->OnCommand(ID_ADD_LIGHT_SOURCE));
    EXPECT_EQ(proposals, Texts{kBase});
}

// A source whose range lights nothing is still read back whole, and the
// selection does not survive the file.
TEST_F(LightSourcesTest, OpeningAProjectReplacesTheTableAndKeepsARangeOfZero)
{
    GiveSources({"A", "B"});
    // A zero range is written out so the test can check it is read back unchanged rather than
    // refused.
    g_LightSource[1].Range = 0.0;
    std::string bytes;
    TextWriter writer(bytes);
    WriteDocument(DOC_PROJECT, writer);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "lights_open_test.orv";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the open command reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    // Adding "C" makes the current table differ from the file, and selection 2 points at it.
    // Opening must replace both the table and the selection.
    GiveSources({"C"});
    g_SelectedLightSource = 2;
    responder.ExpectFileDialog(path.string());

    ASSERT_TRUE(dlg->OnCommand(ID_OPEN_PROJECT));

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(Names(), (Texts{"A", "B"}));
    EXPECT_EQ(g_LightSource[1].Range, 0.0);
    EXPECT_FALSE(LightSourceLights(g_LightSource[1]));
    EXPECT_EQ(g_SelectedLightSource, -1);
    std::filesystem::remove(path);
}

TEST_F(LightSourcesTest, TheLightingCommandTogglesTheLightmapLayer)
{
    // The expected values 0 and then 1 mean each command flips the layer, the first one turning it
    // off.
    for (int expected : {0, 1}) {
        ASSERT_TRUE(dlg->OnCommand(ID_SHOW_LIGHTING));
        EXPECT_EQ(g_ShowLightmap, expected);
    }
}

}  // namespace
