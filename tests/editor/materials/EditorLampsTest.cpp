// The editor lamps: the lamp dialog (adding up to eight with free names,
// deleting, renaming, colours and kind) with the OpenGL lights it leaves, the
// lamp tool's drop on a vertex or back where the lamp was taken, the double
// click that opens the dialog, and a lamp tool that finds no lamp.
#include "PolygonStreamFixture.h"

#include "materials/Svet.h"
#include "platform/qt/Controls.h"
#include "platform/qt/testing/TestSupport.h"
#include "platform/qt/Resources.h"
#include "resources/ResourceIds.h"
#include "support/DialogInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using platform::test::MouseAction;
using Texts = std::vector<std::string>;
using Light = std::array<GLfloat, 4>;

// Box texts the tests expect: the limit of eight lamps, an empty name, a movable lamp not attached
// to the drawing, and lamps placed outside the parallel projection.
constexpr char kTooMany[] = "Допускается установка не более восьми ламп.";
constexpr char kEmptyName[] = "Введите название лампы.";
constexpr char kUnattached[] = "Подвижные лампы должны быть привязаны к чертежу.";
constexpr char kPerspective[] = "Установка ламп допускается только в паралельной проекции.";
// An icon flag of 0, for boxes expected without the stop icon.
constexpr UINT kNoIcon = 0;

// The taken-name box text, with the name set between the brackets with spaces exactly as the
// dialog writes it.
std::string NameInUse(const std::string& name)
{
    return "Лампа с названием ( " + name + " ) уже существует. Задайте другое название лампы.";
}

// Reads the current OpenGL value for lamp i from GL_LIGHT0 + i, so lamp indices and light numbers
// match one for one.
Light LightValue(int lamp, GLenum what)
{
    Light value{};
    glGetLightfv(static_cast<GLenum>(GL_LIGHT0 + lamp), what, value.data());
    return value;
}

class EditorLampsTest : public PolygonStreamFixture {
protected:
    // Each test starts with the lamp tool chosen and lighting on; the double-click test turns
    // lighting off to see that the dialog stays shut.
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        g_CurrentTool = TOOL_LAMPS;
        g_Palette.LightingButton = BUTTON_DOWN;
    }

    // Lamp i named `name`, white, at the window point `at` (offsets 0).
    static void GiveLamp(const std::string& name, CPoint at, int movable = 0)
    {
        // g_LastLampIndex is the index of the last lamp and -1 when there is none, so the first
        // lamp given takes index 0.
        const int i = ++g_LastLampIndex;
        // The entry is reset first so that fields left by an earlier lamp at this index do not
        // carry over.
        g_EditorLamp[i] = EditorLamp{};
        g_EditorLamp[i].Name = name;
        // Z is 50 while the vertices and snap points in the drop tests sit at depth 7, so a snap
        // shows in Z.
        g_EditorLamp[i].X = at.x, g_EditorLamp[i].Y = at.y, g_EditorLamp[i].Z = 50.0;
        g_EditorLamp[i].Movable = movable;
        for (int c = 0; c < 3; ++c)
            g_EditorLamp[i].LightColor[c] = g_EditorLamp[i].HighlightColor[c] = 1.0f;
        // The matching light is switched on, as for a lamp the dialog adds.
        glEnable(static_cast<GLenum>(GL_LIGHT0 + i));
    }
    static void GiveLamps(const Texts& names)
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            GiveLamp(names[i], Centre(static_cast<int>(i) * 30, 0));
    }
    static Texts Names()
    {
        Texts names;
        // Lamp names from index 0 to the last, in table order.
        for (int i = 0; i <= g_LastLampIndex; ++i)
            names.push_back(g_EditorLamp[i].Name);
        return names;
    }
    // kCx and kCy are truncated to whole pixels.
    static CPoint Centre(int dx, int dy) { return CPoint(static_cast<int>(kCx) + dx, static_cast<int>(kCy) + dy); }

    // A wrong control type makes the reference cast throw std::bad_cast, which fails the test.
    static CListBox& List(CDialog& d) { return dynamic_cast<CListBox&>(*d.GetDlgItem(static_cast<int>(IDC_LAMPS))); }
    static CSliderCtrl& Slider(CDialog& d, UINT id)
    {
        return dynamic_cast<CSliderCtrl&>(*d.GetDlgItem(static_cast<int>(id)));
    }
    static std::vector<int> Sliders(CDialog& d)
    {
        std::vector<int> positions;
        // Light red, green and blue, then highlight red, green and blue: the order of the slider
        // vectors in the tests.
        for (UINT id : {IDC_LAMP_LIGHT_RED, IDC_LAMP_LIGHT_GREEN, IDC_LAMP_LIGHT_BLUE, IDC_LAMP_HIGHLIGHT_RED,
                        IDC_LAMP_HIGHLIGHT_GREEN, IDC_LAMP_HIGHLIGHT_BLUE})
            positions.push_back(Slider(d, id).GetPos());
        return positions;
    }
    static Texts Rows(CDialog& d)
    {
        Texts rows;
        for (int r = 0; r < List(d).GetCount(); ++r)
            rows.push_back(List(d).GetText(r));
        return rows;
    }
    // The row is reached with arrow keys from the current selection, so the selection change runs
    // as a user's would; each key is counted as one row.
    static void ChooseRow(CDialog& d, int row)
    {
        List(d).SetFocus();
        for (int current = List(d).GetCurSel(); current < row; ++current)
            platform::test::SendKey(d, VK_DOWN);
        for (int current = List(d).GetCurSel(); current > row; --current)
            platform::test::SendKey(d, VK_UP);
    }
    static void DoubleClickRow(CDialog& d, int row) { DoubleClickListRow(d, IDC_LAMPS, row); }

    // The lamp dialog, opened from the menu, run by `action`.
    void ExpectLampDialog(std::function<void(CDialog&)> action)
    {
        // The expected dialog must be the lamp dialog; if it is not, the assertion returns from
        // the lambda before the action runs.
        responder.ExpectModalDialog([action](CDialog& d) {
            ASSERT_NE(dynamic_cast<CSvet*>(&d), nullptr);
            action(d);
        });
    }
    // The naming dialog: its proposal is recorded, `typed` (unless null)
    // replaces it, and `button` closes it.
    void ExpectNaming(Texts& proposals, const char* typed, int button = IDOK)
    {
        responder.ExpectModalDialog([&proposals, typed, button](CDialog& d) {
            proposals.push_back(d.GetDlgItemText(IDC_LAMP_NAME_EDIT));
            // With typed null the proposal is accepted as it stands.
            if (typed != nullptr)
                Type(d, IDC_LAMP_NAME_EDIT, typed);
            d.PressButton(button);
        });
    }
    // OnCommand returns true when the menu id was handled.
    void OpenLampsFromMenu() { ASSERT_TRUE(dlg->OnCommand(ID_EDITOR_LAMPS)); }

    // The mouse as a hand moves it, pressed at `from` and let go at `to`.
    void DragLamp(CPoint from, CPoint to)
    {
        // The mouse first moves to the press point, so the tool sees it hovering there before the
        // press, as a real hand gives it.
        Send(MouseAction::Move, from);
        Send(MouseAction::LeftDown, from);
        Send(MouseAction::Move, to);
        Send(MouseAction::LeftUp, to);
    }
    void DoubleClick(CPoint at)
    {
        Send(MouseAction::Move, at);
        // Down, up, double-click and up: the events one double click delivers.
        for (MouseAction action :
             {MouseAction::LeftDown, MouseAction::LeftUp, MouseAction::LeftDoubleClick, MouseAction::LeftUp})
            Send(action, at);
    }
};

// ---------------------------------------------------------------------------
// The dialog

TEST_F(EditorLampsTest, TwoLampsAddedToTheStartLampGoLeftOfTheViewCentreAndAreLit)
{
    // The start lamp sits on the view centre with Z 50.
    GiveLamps({"Лампа №1"});
    Texts proposals;
    // Each Add click opens one naming dialog; these are queued below, after the lamp dialog, in
    // the order they open.
    ExpectLampDialog([](CDialog& d) {
        Click(d, IDC_ADD_LAMP);
        Click(d, IDC_ADD_LAMP);
        EXPECT_EQ(Rows(d), (Texts{"Лампа №1", "Лампа №2", "Лампа №3"}));
        EXPECT_EQ(List(d).GetCurSel(), 2);
        EXPECT_EQ(d.GetDlgItemText(IDC_LAMP_NAME), "Лампа №3");
        // A new lamp is white, with all six sliders at 255, and fixed.
        EXPECT_EQ(Sliders(d), (std::vector<int>(6, 255)));
        EXPECT_FALSE(IsTicked(d, IDC_LAMP_MOVABLE));
        EXPECT_TRUE(IsTicked(d, IDC_LAMP_FIXED));
        d.PressButton(IDOK);
    });
    ExpectNaming(proposals, nullptr);
    ExpectNaming(proposals, nullptr);

    OpenLampsFromMenu();

    EXPECT_TRUE(responder.AllConsumed());
    // The proposals are the next free numbers, 2 and then 3.
    EXPECT_EQ(proposals, (Texts{"Лампа №2", "Лампа №3"}));
    ASSERT_EQ(g_LastLampIndex, 2);
    EXPECT_EQ(g_CurrentLamp, 2);
    // The new lamps land 60 and 40 pixels left of the centre, at Y kCy and Z 0.
    const double expectedX[] = {kCx - 60.0, kCx - 40.0};
    for (int i = 1; i <= 2; ++i) {
        const EditorLamp& lamp = g_EditorLamp[i];
        EXPECT_EQ(lamp.X, expectedX[i - 1]) << i;
        EXPECT_EQ(lamp.Y, kCy) << i;
        EXPECT_EQ(lamp.Z, 0.0) << i;
        EXPECT_EQ(lamp.Movable, 0) << i;
        EXPECT_TRUE(glIsEnabled(static_cast<GLenum>(GL_LIGHT0 + i))) << i;
        // w = 1 makes a positional light at the lamp's place.
        const Light placed = {static_cast<GLfloat>(expectedX[i - 1]), static_cast<GLfloat>(kCy), 0.0f, 1.0f};
        EXPECT_EQ(LightValue(i, GL_POSITION), placed) << i;
        EXPECT_EQ(LightValue(i, GL_DIFFUSE), (Light{1.0f, 1.0f, 1.0f, 1.0f})) << i;
        EXPECT_EQ(LightValue(i, GL_SPECULAR), (Light{1.0f, 1.0f, 1.0f, 1.0f})) << i;
    }
    // Only lights 0 to 2 are on, one for each lamp.
    EXPECT_FALSE(glIsEnabled(GL_LIGHT3));
}

TEST_F(EditorLampsTest, TheNinthLampIsRefused)
{
    // The table is filled to kEditorLampCapacity, eight lamps by the box text.
    for (int i = 0; i < kEditorLampCapacity; ++i)
        GiveLamp("L" + std::to_string(i), Centre(i, 0));
    ExpectLampDialog([this](CDialog& d) {
        // The refusal box is queued inside the dialog, before the Add click that raises it.
        responder.ExpectMessageBox(kTooMany, IDOK, MB_ICONSTOP);
        Click(d, IDC_ADD_LAMP);
        EXPECT_EQ(List(d).GetCount(), kEditorLampCapacity);
        d.PressButton(IDOK);
    });

    OpenLampsFromMenu();

    EXPECT_TRUE(responder.AllConsumed());
    // The last index stays capacity - 1, so nothing was added.
    EXPECT_EQ(g_LastLampIndex, kEditorLampCapacity - 1);
}

// A taken name is refused and asked again with a fresh proposal; an empty
// one keeps the naming dialog open; "Закрыть" there adds nothing.
TEST_F(EditorLampsTest, NamesForANewLampAreProposedFreeAndRefusedWhenTakenOrEmpty)
{
    // present lists the lamps before, naming queues the naming dialogs and any boxes, proposals
    // lists the texts offered, and after lists the names left.
    struct NamingCase {
        const char* what;
        Texts present;
        std::function<void(Texts&)> naming;
        Texts proposals;
        Texts after;
    };
    // With lamps numbered 1 and 3 present, the lowest free number, 2, is proposed and the new lamp
    // goes last.
    const NamingCase kCases[] = {
        {"the first free number", {"Лампа №1", "Лампа №3"}, [this](Texts& p) { ExpectNaming(p, nullptr); },
         {"Лампа №2"}, {"Лампа №1", "Лампа №3", "Лампа №2"}},
        {"a taken name", {"Лампа №1", "Свет"},
         [this](Texts& p) {
             // The taken name is refused by a box, then the naming dialog opens again with the
             // free proposal.
             ExpectNaming(p, "Свет");
             responder.ExpectMessageBox(NameInUse("Свет"), IDOK, MB_ICONSTOP);
             ExpectNaming(p, nullptr);
         },
         {"Лампа №2", "Лампа №2"}, {"Лампа №1", "Свет", "Лампа №2"}},
        {"an empty name", {},
         [this](Texts& p) {
             // Written as its own dialog run because the box comes between two OK presses in one
             // naming dialog; with no lamps present the proposal is number 1.
             responder.ExpectModalDialog([this, &p](CDialog& d) {
                 p.push_back(d.GetDlgItemText(IDC_LAMP_NAME_EDIT));
                 Type(d, IDC_LAMP_NAME_EDIT, "");
                 responder.ExpectMessageBox(kEmptyName, IDOK, kNoIcon);
                 d.PressButton(IDOK);
                 EXPECT_FALSE(d.IsModalEnded());
                 Type(d, IDC_LAMP_NAME_EDIT, "Верхняя");
                 d.PressButton(IDOK);
             });
         },
         {"Лампа №1"}, {"Верхняя"}},
        {"a closed naming", {"Лампа №1"}, [this](Texts& p) { ExpectNaming(p, "Другая", IDCANCEL); }, {"Лампа №2"},
         {"Лампа №1"}},
    };
    for (const NamingCase& c : kCases) {
        // Setting the last index to -1 empties the table before the case's lamps are given.
        g_LastLampIndex = -1;
        GiveLamps(c.present);
        Texts proposals;
        // Each case clicks Add once and accepts the lamp dialog; the naming queued by the case
        // decides the rest.
        ExpectLampDialog([](CDialog& d) {
            Click(d, IDC_ADD_LAMP);
            d.PressButton(IDOK);
        });
        c.naming(proposals);

        OpenLampsFromMenu();

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        EXPECT_EQ(proposals, c.proposals) << c.what;
        EXPECT_EQ(Names(), c.after) << c.what;
    }
}

TEST_F(EditorLampsTest, DeletingMovesTheLaterLampsDownAndPutsTheLastLightOut)
{
    GiveLamps({"A", "B", "C"});
    // A marked X for C, which must follow C down to index 1 once B is gone.
    g_EditorLamp[2].X = 123.0;
    g_CurrentLamp = 1;
    g_LampGrabbed = 1;  // the lamp tool holds B, so the dialog opens on it
    ExpectLampDialog([this](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_LAMP_NAME), "B");
        // Answering No keeps all three rows.
        responder.ExpectMessageBox("B\n\nУдалить лампу?", IDNO, kNoIcon);
        Click(d, IDC_DELETE_LAMP);
        EXPECT_EQ(Rows(d), (Texts{"A", "B", "C"}));
        responder.ExpectMessageBox("B\n\nУдалить лампу?", IDYES, kNoIcon);
        Click(d, IDC_DELETE_LAMP);
        // After Yes, B's row is gone and the selection moves to C, now at row 1.
        EXPECT_EQ(Rows(d), (Texts{"A", "C"}));
        EXPECT_EQ(d.GetDlgItemText(IDC_LAMP_NAME), "C");
        EXPECT_EQ(List(d).GetCurSel(), 1);
        d.PressButton(IDOK);
    });

    OpenLampsFromMenu();

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(Names(), (Texts{"A", "C"}));
    // C's marked X came down with it to index 1.
    EXPECT_EQ(g_EditorLamp[1].X, 123.0);
    EXPECT_EQ(g_CurrentLamp, 1);
    // Two lamps remain, so light 1 stays on and light 2, the former last, is switched off.
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
}

TEST_F(EditorLampsTest, DeletingTheOnlyLampLeavesNoLampAndNothingHeld)
{
    GiveLamps({"Лампа №1"});
    ExpectLampDialog([this](CDialog& d) {
        responder.ExpectMessageBox("Лампа №1\n\nУдалить лампу?", IDYES, kNoIcon);
        Click(d, IDC_DELETE_LAMP);
        EXPECT_EQ(List(d).GetCount(), 0);
        EXPECT_EQ(d.GetDlgItemText(IDC_LAMP_NAME), "");
        EXPECT_EQ(Sliders(d), (std::vector<int>(6, 0)));
        EXPECT_FALSE(IsTicked(d, IDC_LAMP_MOVABLE));
        EXPECT_FALSE(IsTicked(d, IDC_LAMP_FIXED));
        Click(d, IDC_DELETE_LAMP);  // nothing left to ask about
        // With no lamp chosen, Movable cannot be ticked.
        Click(d, IDC_LAMP_MOVABLE);
        EXPECT_FALSE(IsTicked(d, IDC_LAMP_MOVABLE));
        d.PressButton(IDOK);
    });

    OpenLampsFromMenu();

    EXPECT_TRUE(responder.AllConsumed());
    // No lamp remains, light 0 is off and the tool holds nothing.
    EXPECT_EQ(g_LastLampIndex, -1);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(g_LampGrabbed, 0);
}

TEST_F(EditorLampsTest, SlidersColourTheChosenLampAndClosingKeepsTheTable)
{
    GiveLamps({"A", "B"});
    // B's light 0.2, 0.4, 0.6 and highlight blue 0.5 read on the sliders as 51, 102, 153 and 127,
    // since 0.5 × 255 = 127.5 is truncated; B is also movable.
    g_EditorLamp[1].LightColor[0] = 0.2f, g_EditorLamp[1].LightColor[1] = 0.4f, g_EditorLamp[1].LightColor[2] = 0.6f;
    g_EditorLamp[1].HighlightColor[2] = 0.5f;
    g_EditorLamp[1].Movable = 1;
    // Cancel runs first, so the OK round starts from B's colours unchanged.
    for (const int button : {IDCANCEL, IDOK}) {
        ExpectLampDialog([button](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(IDC_LAMP_NAME), "A");
            ChooseRow(d, 1);
            EXPECT_EQ(d.GetDlgItemText(IDC_LAMP_NAME), "B");
            // The colours times 255, truncated.
            EXPECT_EQ(Sliders(d), (std::vector<int>{51, 102, 153, 255, 255, 127}));
            EXPECT_TRUE(IsTicked(d, IDC_LAMP_MOVABLE));
            EXPECT_FALSE(IsTicked(d, IDC_LAMP_FIXED));
            Slider(d, IDC_LAMP_LIGHT_GREEN).SetFocus();
            // Home sets light green to 0; Left then takes highlight red from 255 to 254.
            platform::test::SendKey(d, VK_HOME);
            Slider(d, IDC_LAMP_HIGHLIGHT_RED).SetFocus();
            platform::test::SendKey(d, VK_LEFT);
            d.PressButton(button);
        });

        OpenLampsFromMenu();

        EXPECT_TRUE(responder.AllConsumed()) << button;
    }
    // Only the accepted round changed B, every slider read afresh.
    const EditorLamp& b = g_EditorLamp[1];
    // On OK all six sliders are read back: red becomes 51/255, and highlight blue becomes 127/255
    // in place of the 0.5 it held.
    EXPECT_FLOAT_EQ(b.LightColor[0], 51.0f / 255.0f);
    EXPECT_FLOAT_EQ(b.LightColor[1], 0.0f);
    EXPECT_FLOAT_EQ(b.HighlightColor[0], 254.0f / 255.0f);
    EXPECT_FLOAT_EQ(b.HighlightColor[2], 127.0f / 255.0f);
    EXPECT_EQ(g_CurrentLamp, 1);
    const Light diffuse = LightValue(1, GL_DIFFUSE);
    // The new colours reach OpenGL light 1, while light 0 of lamp A keeps its white.
    EXPECT_FLOAT_EQ(diffuse[1], 0.0f);
    EXPECT_FLOAT_EQ(LightValue(1, GL_SPECULAR)[0], 254.0f / 255.0f);
    EXPECT_FLOAT_EQ(LightValue(0, GL_DIFFUSE)[1], 1.0f);
}

// The row a user clicks is the lamp shown and coloured; each keeps its own.
TEST_F(EditorLampsTest, ALampClickedInTheListIsTheOneShownAndColoured)
{
    GiveLamps({"A", "B"});
    g_EditorLamp[1].LightColor[0] = 0.2f, g_EditorLamp[1].LightColor[1] = 0.4f, g_EditorLamp[1].LightColor[2] = 0.6f;
    g_EditorLamp[1].HighlightColor[2] = 0.5f;
    g_EditorLamp[1].Movable = 1;
    // Checks, for the lamp shown, the name, the selected row, the six sliders and which radio is
    // ticked.
    const auto shows = [](CDialog& d, const std::string& name, int row, std::vector<int> sliders, bool movable) {
        EXPECT_EQ(d.GetDlgItemText(IDC_LAMP_NAME), name);
        EXPECT_EQ(List(d).GetCurSel(), row) << name;
        EXPECT_EQ(Sliders(d), sliders) << name;
        EXPECT_EQ(IsTicked(d, IDC_LAMP_MOVABLE), movable) << name;
        EXPECT_EQ(IsTicked(d, IDC_LAMP_FIXED), !movable) << name;
    };
    const std::vector<int> white(6, 255);
    ExpectLampDialog([&](CDialog& d) {
        shows(d, "A", 0, white, false);
        // Clicking a row with the mouse shows B's own values.
        ClickListRow(d, IDC_LAMPS, 1);
        shows(d, "B", 1, {51, 102, 153, 255, 255, 127}, true);
        Slider(d, IDC_LAMP_LIGHT_GREEN).SetFocus();
        // B's light green goes to 0; going to A and back shows A unchanged and B still at 0.
        platform::test::SendKey(d, VK_HOME);
        ClickListRow(d, IDC_LAMPS, 0);
        shows(d, "A", 0, white, false);
        ClickListRow(d, IDC_LAMPS, 1);
        shows(d, "B", 1, {51, 0, 153, 255, 255, 127}, true);
        d.PressButton(IDOK);
    });

    OpenLampsFromMenu();

    EXPECT_TRUE(responder.AllConsumed());
    // Only B's green changed, and its red holds 51/255.
    EXPECT_FLOAT_EQ(g_EditorLamp[0].LightColor[1], 1.0f);
    EXPECT_FLOAT_EQ(g_EditorLamp[1].LightColor[1], 0.0f);
    EXPECT_FLOAT_EQ(g_EditorLamp[1].LightColor[0], 51.0f / 255.0f);
    EXPECT_EQ(g_CurrentLamp, 1);
}

TEST_F(EditorLampsTest, ADoubleClickedRowIsRenamedEvenToAnotherLampsName)
{
    GiveLamps({"A", "B"});
    Texts proposals;
    ExpectLampDialog([](CDialog& d) {
        // Row 1 opens the naming dialog on B's name; the typed A is accepted although lamp 0
        // already has it.
        DoubleClickRow(d, 1);
        EXPECT_EQ(Rows(d), (Texts{"A", "A"}));
        EXPECT_EQ(d.GetDlgItemText(IDC_LAMP_NAME), "A");
        d.PressButton(IDOK);
    });
    ExpectNaming(proposals, "A");

    OpenLampsFromMenu();

    EXPECT_TRUE(responder.AllConsumed());
    // The rename proposes the lamp's current name.
    EXPECT_EQ(proposals, Texts{"B"});
    EXPECT_EQ(Names(), (Texts{"A", "A"}));
}

// The view turned, a movable lamp shows away from its model point; made
// fixed it stays where it is seen and the next turn leaves it there.
TEST_F(EditorLampsTest, AMovableLampMadeFixedStaysWhereItIsSeen)
{
    // A movable lamp; turning the view to yaw 0.5 gives it non-zero offsets.
    GiveLamp("A", Centre(40, 20), 1);
    g_ViewYaw = 0.5;
    dlg->UpdateViewOffsets();
    // The lamp as seen before it is made fixed; its window place is its point less its offset.
    const EditorLamp seen = g_EditorLamp[0];
    ASSERT_NE(seen.DX, 0.0);
    ExpectLampDialog([](CDialog& d) {
        Click(d, IDC_LAMP_FIXED);
        EXPECT_TRUE(IsTicked(d, IDC_LAMP_FIXED));
        EXPECT_FALSE(IsTicked(d, IDC_LAMP_MOVABLE));
        Click(d, IDC_LAMP_FIXED);  // a second click keeps it fixed
        EXPECT_TRUE(IsTicked(d, IDC_LAMP_FIXED));
        d.PressButton(IDOK);
    });

    // After the change the view turns further, to yaw 1.0.
    OpenLampsFromMenu();
    g_ViewYaw = 1.0;
    dlg->UpdateViewOffsets();

    const EditorLamp& lamp = g_EditorLamp[0];
    EXPECT_EQ(lamp.Movable, 0);
    // Made fixed, the point became the place where it was seen and the offsets became 0, so the
    // later turn moved nothing.
    EXPECT_DOUBLE_EQ(lamp.X, seen.X - seen.DX);
    EXPECT_DOUBLE_EQ(lamp.Y, seen.Y - seen.DY);
    EXPECT_DOUBLE_EQ(lamp.Z, seen.Z - seen.DZ);
    EXPECT_EQ(lamp.DX, 0.0);
    EXPECT_EQ(lamp.DY, 0.0);
    EXPECT_EQ(lamp.DZ, 0.0);
}

// ---------------------------------------------------------------------------
// The lamp tool

// A vertex at the view centre; the lamp is taken 60 pixels left of it and
// let go `offset` pixels right of the vertex.
TEST_F(EditorLampsTest, ALampIsDroppedOnAVertexOrPutBackWhereItWasTaken)
{
    struct DropCase {
        // movable and perspective set the lamp and the projection, offset is how far right of the
        // vertex the lamp is let go, refusal is the expected box, and landsAt is where the lamp
        // ends up.
        const char* what;
        int movable;
        bool perspective;
        int offset;
        const char* refusal;  // null: no box
        CPoint landsAt;       // window point of the lamp afterwards
    };
    const CPoint taken = Centre(-60, 0), vertex = Centre(0, 0);
    // Within 9 pixels a movable lamp snaps to the vertex; at 12 it finds none and is put back with
    // a box; a fixed lamp lands where it is let go; in perspective both kinds are refused and put
    // back.
    const DropCase kCases[] = {
        {"movable, 9 px off", 1, false, 9, nullptr, vertex},
        {"movable, 12 px off", 1, false, 12, kUnattached, taken},
        {"fixed, 12 px off", 0, false, 12, nullptr, Centre(12, 0)},
        {"fixed, perspective", 0, true, 12, kPerspective, taken},
        {"movable, perspective", 1, true, 9, kPerspective, taken},
    };
    for (const DropCase& c : kCases) {
        ResetDrawingState();
        g_CurrentTool = TOOL_LAMPS;
        g_LastLampIndex = -1;
        g_LampGrabbed = 0;
        // The vertex is at depth 7 with a view offset of 2 in Z, so a lamp dropped on it takes Z 7
        // and DZ 2.
        AddDrawingPoint(vertex.x, vertex.y, 7.0);
        g_PointViewOffsetZ[g_PointCount] = 2.0;
        GiveLamp("A", taken, c.movable);
        // Both projection buttons are set, so the palette shows only one projection.
        g_Palette.PerspectiveButton = c.perspective ? BUTTON_DOWN : BUTTON_UP;
        g_Palette.ParallelButton = c.perspective ? BUTTON_UP : BUTTON_DOWN;
        if (c.refusal != nullptr)
            responder.ExpectMessageBox(c.refusal, IDOK, MB_ICONSTOP);

        DragLamp(taken, Centre(c.offset, 0));

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        const EditorLamp& lamp = g_EditorLamp[0];
        // The lamp's window place is its point less its offset.
        EXPECT_DOUBLE_EQ(lamp.X - lamp.DX, c.landsAt.x) << c.what;
        EXPECT_DOUBLE_EQ(lamp.Y - lamp.DY, c.landsAt.y) << c.what;
        const bool onVertex = c.landsAt == vertex;
        EXPECT_EQ(lamp.Z, onVertex ? 7.0 : 50.0) << c.what;
        EXPECT_EQ(lamp.DZ, onVertex ? 2.0 : 0.0) << c.what;
        // The tool still holds the lamp after each drop, refused or not.
        EXPECT_EQ(g_LampGrabbed, 1) << c.what;
        // The light follows the lamp, by the screen rule.
        const Light position = LightValue(0, GL_POSITION);
        EXPECT_FLOAT_EQ(position[0], static_cast<GLfloat>(c.landsAt.x)) << c.what;
        // The light's z is Z - DZ: 7 - 2 = 5 on the vertex and 50 - 0 = 50 elsewhere.
        EXPECT_FLOAT_EQ(position[2], static_cast<GLfloat>(lamp.Z - lamp.DZ)) << c.what;
    }
}

// A snap point at the view centre, no vertex; the lamp is let go 9 pixels
// right of it.
TEST_F(EditorLampsTest, AMovableLampSnapsToASnapPointOnlyWhileTheyAreShown)
{
    struct ShownCase {
        const char* what;
        int button;
        bool snaps;
    };
    const CPoint taken = Centre(-60, 0), snapPoint = Centre(0, 0);
    const ShownCase kCases[] = {{"shown", BUTTON_DOWN, true}, {"hidden", BUTTON_UP, false}};
    for (const ShownCase& c : kCases) {
        ResetDrawingState();
        g_CurrentTool = TOOL_LAMPS;
        g_LastLampIndex = -1;
        g_LampGrabbed = 0;
        // One snap point, stored at index 1.
        g_SnapPointCount = 1;
        g_SnapPointX[1] = snapPoint.x, g_SnapPointY[1] = snapPoint.y, g_SnapPointZ[1] = 7.0;
        g_SnapPointOffsetX[1] = g_SnapPointOffsetY[1] = 0.0, g_SnapPointOffsetZ[1] = 2.0;
        // The snap-points button decides whether the point is shown and can be reached.
        g_Palette.ShowSnapPointsButton = c.button;
        GiveLamp("A", taken, 1);
        // With snap points hidden there is nothing to attach to, so the movable lamp is refused as
        // if it were far from any vertex.
        if (!c.snaps)
            responder.ExpectMessageBox(kUnattached, IDOK, MB_ICONSTOP);

        DragLamp(taken, Centre(9, 0));

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        const EditorLamp& lamp = g_EditorLamp[0];
        const CPoint landsAt = c.snaps ? snapPoint : taken;
        EXPECT_DOUBLE_EQ(lamp.X - lamp.DX, landsAt.x) << c.what;
        EXPECT_DOUBLE_EQ(lamp.Y - lamp.DY, landsAt.y) << c.what;
        EXPECT_EQ(lamp.Z, c.snaps ? 7.0 : 50.0) << c.what;
        EXPECT_EQ(lamp.DZ, c.snaps ? 2.0 : 0.0) << c.what;
    }
    // The snap point count is a global and is reset for later tests.
    g_SnapPointCount = 0;
}

// A point half a pixel right of a pixel is drawn on that pixel; a lamp
// reaches it from 9 pixels away, not from 10, as every drawn point is hit.
TEST_F(EditorLampsTest, AMovableLampSnapsWithinTenPixelsOfWhereTheVertexIsDrawn)
{
    struct ReachCase {
        int offset;  // from the vertex's pixel
        bool snaps;
    };
    const CPoint taken = Centre(-60, 0), vertex = Centre(0, 0);
    // Offsets count from the vertex's pixel. The exact point lies 0.5 further right, so both +10
    // and −9 would be 9.5 from it; since +10 fails and −9 snaps, the drawn pixel decides.
    const ReachCase kCases[] = {{9, true}, {10, false}, {-9, true}, {-10, false}};
    for (const ReachCase& c : kCases) {
        ResetDrawingState();
        g_CurrentTool = TOOL_LAMPS;
        g_LastLampIndex = -1;
        g_LampGrabbed = 0;
        // Half a pixel right of the centre, and drawn on the centre pixel.
        AddDrawingPoint(vertex.x + 0.5, vertex.y, 7.0);
        GiveLamp("A", taken, 1);
        if (!c.snaps)
            responder.ExpectMessageBox(kUnattached, IDOK, MB_ICONSTOP);

        DragLamp(taken, Centre(c.offset, 0));

        EXPECT_TRUE(responder.AllConsumed()) << c.offset;
        EXPECT_EQ(g_EditorLamp[0].Z, c.snaps ? 7.0 : 50.0) << c.offset;
    }
}

TEST_F(EditorLampsTest, ALampIsTakenWithinTenPixelsOfWhereItsMarkIsDrawn)
{
    struct TakeCase {
        int offset;  // of the press from the lamp's pixel
        bool taken;
    };
    // The same reach applies to taking a lamp, counted from the pixel the lamp's mark is drawn on.
    const TakeCase kCases[] = {{9, true}, {10, false}, {-9, true}, {-10, false}};
    for (const TakeCase& c : kCases) {
        g_LastLampIndex = -1;
        g_LampGrabbed = 0;
        GiveLamp("A", Centre(-60, 0));
        // The lamp sits half a pixel right of its pixel, as the vertex did in the snap test.
        g_EditorLamp[0].X += 0.5;

        // Press and release in place; g_LampGrabbed shows whether the press took the lamp.
        Send(MouseAction::Move, Centre(-60 + c.offset, 0));
        Send(MouseAction::LeftDown, Centre(-60 + c.offset, 0));
        Send(MouseAction::LeftUp, Centre(-60 + c.offset, 0));

        EXPECT_EQ(g_LampGrabbed, c.taken ? 1 : 0) << c.offset;
    }
}

TEST_F(EditorLampsTest, AMovableLampFollowsTheMouseBetweenVerticesAtItsOwnDepth)
{
    const CPoint taken = Centre(-60, 0), vertex = Centre(0, 0), away = Centre(-30, 30);
    AddDrawingPoint(vertex.x, vertex.y, 7.0);
    GiveLamp("A", taken, 1);

    Send(MouseAction::Move, taken);
    Send(MouseAction::LeftDown, taken);
    // Over the vertex the lamp takes the vertex's depth, 7.
    Send(MouseAction::Move, vertex);
    EXPECT_EQ(g_EditorLamp[0].Z, 7.0);
    // Away from any vertex the lamp follows the mouse and returns to its own depth, 50.
    Send(MouseAction::Move, away);

    const EditorLamp& lamp = g_EditorLamp[0];
    EXPECT_DOUBLE_EQ(lamp.X - lamp.DX, away.x);
    EXPECT_DOUBLE_EQ(lamp.Y - lamp.DY, away.y);
    EXPECT_EQ(lamp.Z, 50.0);
    // Let go away from any vertex, the movable lamp is refused and returned to where it was taken.
    responder.ExpectMessageBox(kUnattached, IDOK, MB_ICONSTOP);
    Send(MouseAction::LeftUp, away);
    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(lamp.X, taken.x);
}

// With every lamp deleted nothing is held: presses, drags and the wheel of
// the lamp tool touch no lamp and ask nothing.
TEST_F(EditorLampsTest, TheLampToolWithNoLampDoesNothing)
{
    GiveLamps({"Лампа №1"});
    ExpectLampDialog([this](CDialog& d) {
        // The only lamp is deleted through the dialog, leaving none.
        responder.ExpectMessageBox("Удалить лампу?", IDYES, kNoIcon);
        Click(d, IDC_DELETE_LAMP);
        d.PressButton(IDOK);
    });
    OpenLampsFromMenu();
    ASSERT_EQ(g_LastLampIndex, -1);
    EXPECT_EQ(g_LampGrabbed, 0);
    const EditorLamp before = g_EditorLamp[0];

    // Runs once with nothing held and once with the hold flag set by hand.
    for (const int grabbed : {0, 1}) {
        g_LampGrabbed = grabbed;  // 1: as a stale hold would leave it
        DragLamp(Centre(-60, 0), Centre(10, 10));
        // A wheel turn of 120 at the drop point.
        platform::test::SendMouse(*dlg, MouseAction::Wheel, Centre(10, 10), 0, 120);
    }

    EXPECT_TRUE(responder.AllConsumed());
    // The deletion question is the only box in the whole test.
    EXPECT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(g_LastLampIndex, -1);
    // Entry 0 is untouched by the presses, drags and wheel.
    EXPECT_EQ(g_EditorLamp[0].X, before.X);
    EXPECT_EQ(g_EditorLamp[0].Z, before.Z);
}

// ---------------------------------------------------------------------------
// The double click

TEST_F(EditorLampsTest, ADoubleClickOpensTheDialogOnTheHeldLampOrWhenThereIsNone)
{
    struct ClickCase {
        // lit sets the lighting button, lamp tells whether lamp A exists, at is the double-click
        // point, and shown is the name the dialog must show.
        const char* what;
        bool lit;
        bool lamp;
        CPoint at;
        const char* shown;  // the dialog's current name; null: no dialog
    };
    const CPoint lampAt = Centre(-60, 0);
    // On the lamp the dialog opens on A; away from a lamp never held nothing opens; with no lamp
    // the dialog opens with an empty name; with lighting off nothing opens, even on the lamp.
    const ClickCase kCases[] = {
        {"on the lamp", true, true, lampAt, "A"},
        {"away from a lamp never held", true, true, Centre(60, 60), nullptr},
        {"no lamp at all", true, false, Centre(60, 60), ""},
        {"lamps not lit", false, true, lampAt, nullptr},
    };
    for (const ClickCase& c : kCases) {
        g_LastLampIndex = -1;
        // Nothing is held beforehand, so a double click away from the lamp finds no lamp held.
        g_LampGrabbed = 0;
        g_Palette.LightingButton = c.lit ? BUTTON_DOWN : BUTTON_UP;
        if (c.lamp)
            GiveLamp("A", lampAt);
        // "(none)" stays when no dialog opens.
        std::string shown = "(none)";
        if (c.shown != nullptr)
            ExpectLampDialog([&shown](CDialog& d) {
                shown = d.GetDlgItemText(IDC_LAMP_NAME);
                d.PressButton(IDCANCEL);
            });

        DoubleClick(c.at);

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        EXPECT_EQ(shown, c.shown != nullptr ? c.shown : "(none)") << c.what;
    }
}

}  // namespace
