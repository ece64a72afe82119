// The drawing area's popup menu and its commands, through the running main
// window: where the menu opens, what each command copies or applies, and what
// it refuses.
#include "PolygonStreamFixture.h"

#include "shell/GeometryTables.h"
#include "platform/qt/Menu.h"
#include "platform/qt/testing/ModalDriver.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"
#include "shell/Color_Ris.h"

#include <functional>
#include <vector>

namespace {

using platform::test::MouseAction;

// MaxU is compared within this tolerance, as laid-out coordinates are computed values.
constexpr double kTol = 1e-9;
// A second picture from the fixtures, so a texture that was copied or applied can be told from
// kTextureBmp.
const std::string kOtherBmp = (std::filesystem::path(ORTAVEL_FIXTURES) / "pictures/quarters_16x16.bmp").string();
// The responder matches this text exactly against the box a command shows.
constexpr char kUntextured[] = "Данный полигон не текстурирован.";

using Command = void (COrtavelDlg::*)();

// Remembers where each popup menu opened and which menu it was; any dialog
// (the mapping dialog included, once it exists) is cancelled.
class PopupRecorder : public ScriptedResponder {
public:
    // One entry per popup menu, in the order they opened.
    struct Seen {
        bool drawingMenu;  // else the objects panel's
        CPoint at;
    };
    UINT OnPopupMenu(CMenu& menu, CPoint at) override
    {
        // Only the drawing area's menu holds ID_COPY_ALL, so finding that item tells the two menus
        // apart; the base responder is then asked so ExpectPopupMenu choices still apply.
        menus.push_back({menu.GetMenuState(ID_COPY_ALL, MF_BYCOMMAND) != kMenuItemNotFound, at});
        return ScriptedResponder::OnPopupMenu(menu, at);
    }
    // The base responder is not consulted, so dialog expectations queued on a PopupRecorder are
    // never used; every dialog is counted and cancelled.
    void OnModalDialog(CDialog& dialog) override
    {
        ++dialogs;
        dialog.PressButton(IDCANCEL);
    }
    std::vector<Seen> menus;
    int dialogs = 0;
};

// Builds a mapping from the five fields the tests compare; flips and other fields keep their
// defaults.
TextureMapping Mapping(int replication, double across, double down, double width, double height)
{
    TextureMapping m;
    m.Replication = replication;
    m.CountAcross = across, m.CountDown = down, m.BlockWidth = width, m.BlockHeight = height;
    return m;
}

// Exact equality on those five fields only; flip fields are not compared.
void ExpectSameMapping(const TextureMapping& actual, const TextureMapping& expected, const std::string& what)
{
    EXPECT_EQ(actual.Replication, expected.Replication) << what;
    EXPECT_EQ(actual.CountAcross, expected.CountAcross) << what;
    EXPECT_EQ(actual.CountDown, expected.CountDown) << what;
    EXPECT_EQ(actual.BlockWidth, expected.BlockWidth) << what;
    EXPECT_EQ(actual.BlockHeight, expected.BlockHeight) << what;
}

class PolygonPopupTest : public PolygonStreamFixture {
protected:
    // The base fixture is set up first and the popup globals reset afterwards; TearDown resets
    // them before the base tears down, so none of this state reaches the next test.
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        ResetPopupState();
    }
    void TearDown() override
    {
        ResetPopupState();
        PolygonStreamFixture::TearDown();
    }
    static void ResetPopupState()
    {
        g_HoveredPolygon = -1;
        g_EdgeHoverActive = 0;
        g_EdgeHoverPolygon = -2;
        g_PopupTargetValid = 0;
        g_TextureWithoutQuestion = g_CopyAllActive = g_SuppressContextMenu = g_MappingDialogAccepted = 0;
        g_DrawingSwatchState = SWATCH_NORMAL;
        g_ObjectsPanelShown = 0;
    }

    // A size x size square in plane XY, corner (x, y), its colour given.
    static int AddSquare(double x, double y, double size, double grey = 0.5)
    {
        // Colours every slot from first to the last one stored, so all of the square's slots share
        // the grey.
        const int first = AddClosedPolygon({{x, y, 0}, {x + size, y, 0}, {x + size, y + size, 0}, {x, y + size, 0}});
        for (int slot = first; slot <= g_PointCount; ++slot)
            g_PointColorR[slot] = g_PointColorG[slot] = g_PointColorB[slot] = grey;
        return first;
    }
    // The same, completed with `path` under `mapping`.
    int AddTexturedSquare(double x, double y, const std::string& path, const TextureMapping& mapping)
    {
        g_CurrentTexture = path;
        g_TextureMapping = mapping;
        const int first = AddSquare(x, y, 100.0);
        dlg->FinishPolygon();
        return first;
    }
    // Stands for the polygon the popup was opened over: the hovered polygon's first slot, with the
    // target marked valid.
    static void Target(int first)
    {
        g_HoveredPolygon = first;
        g_PopupTargetValid = 1;
    }
    // Walks from first up to the slot whose end mark is 1, which is excluded, keeping the largest
    // u from 0; under counts 3 x 2 it is 3.
    static double MaxU(int first)
    {
        double most = 0.0;
        for (int slot = first; g_PolygonEnd[slot] != 1; ++slot)
            most = std::max(most, g_PointTexU[slot]);
        return most;
    }
    // Calls the member-function pointer on the running main window.
    void Run(Command command) { (dlg.get()->*command)(); }
};

// ---------------------------------------------------------------------------
// Refusals

TEST_F(PolygonPopupTest, EveryCommandDoesNothingWithoutADrawingOrATarget)
{
    struct Row {
        const char* name;
        Command command;
    };
    // Every popup command here, each run under every situation below.
    const Row kCommands[] = {
        {"update mapping", &COrtavelDlg::OnUpdateMappingParameters},
        {"update colour", &COrtavelDlg::OnUpdatePolygonColor},
        {"update selected colour", &COrtavelDlg::OnUpdateSelectedPolygonsColor},
        {"copy texture", &COrtavelDlg::OnCopyTexture},
        {"copy mapping", &COrtavelDlg::OnCopyMappingParameters},
        {"copy colour", &COrtavelDlg::OnCopyPolygonColor},
        {"copy all", &COrtavelDlg::OnCopyAll},
        {"texture", &COrtavelDlg::OnTexturePolygon},
        {"texture selected", &COrtavelDlg::OnTextureSelectedPolygons},
    };
    struct Situation {
        const char* name;
        std::function<void(int count)> arrange;
    };
    // Each situation takes one precondition away from an otherwise ready setup; the count lets the
    // last one aim the target at a slot past the drawing.
    const Situation kSituations[] = {
        {"no drawing", [](int) { g_PointCount = 0; }},
        {"no target and no selection", [](int) { g_PopupTargetValid = 0, g_AnyPolygonSelected = 0; }},
        {"target beyond the drawing", [](int count) { g_HoveredPolygon = count, g_AnyPolygonSelected = 0; }},
    };
    for (const Situation& situation : kSituations) {
        for (const Row& row : kCommands) {
            ResetDrawingState();
            // The drawing colour 0.25 differs from the square's 0.5, so a colour copied either way
            // would show in the checks.
            g_DrawingColorR = g_DrawingColorG = g_DrawingColorB = 0.25;
            const int first = AddSquare(0, 0, 100.0);
            g_CurrentTexture = kTextureBmp;
            Target(first);
            // The square is both target and selection, so each situation alone decides what is
            // missing.
            SelectPolygon(first);
            const int count = g_PointCount;
            // In "no target and no selection" only the flags are cleared; the square's selection
            // mark stays, and the last check shows no command clears it.
            situation.arrange(count);

            Run(row.command);  // the fixture's responder fails on any box

            const std::string what = std::string(row.name) + ", " + situation.name;
            // Nothing changed: the square stays untextured and grey, and the drawing colour,
            // current texture and selection mark stay as arranged.
            EXPECT_EQ(g_PolygonTextured[first - 1], 0) << what;
            EXPECT_EQ(g_PointColorR[first], 0.5) << what;
            EXPECT_EQ(g_DrawingColorR, 0.25) << what;
            EXPECT_EQ(g_CurrentTexture, kTextureBmp) << what;
            EXPECT_EQ(g_PolygonSelected[first], MARK_SELECTED) << what;
        }
    }
}

TEST_F(PolygonPopupTest, CopyingFromAnUntexturedPolygonIsRefused)
{
    struct Row {
        const char* name;
        Command command;
        int copyAllFlag;
    };
    // Copy texture leaves g_CopyAllActive at 1 after its refusal while copy mapping leaves it at
    // 0.
    const Row kRows[] = {
        {"copy texture", &COrtavelDlg::OnCopyTexture, 1},
        {"copy mapping", &COrtavelDlg::OnCopyMappingParameters, 0},
    };
    for (const Row& row : kRows) {
        ResetDrawingState();
        ResetPopupState();
        const TextureMapping current = Mapping(REPLICATE_BY_SIZE, 2, 2, 50, 60);
        g_TextureMapping = current;
        g_CurrentTexture = kTextureBmp;
        Target(AddSquare(0, 0, 100.0));
        // An MB_ICONSTOP box with the untextured text, answered with OK.
        responder.ExpectMessageBox(kUntextured, IDOK, MB_ICONSTOP);

        Run(row.command);

        EXPECT_TRUE(responder.AllConsumed()) << row.name;
        EXPECT_EQ(g_CurrentTexture, kTextureBmp) << row.name;
        ExpectSameMapping(g_TextureMapping, current, row.name);
        EXPECT_EQ(g_CopyAllActive, row.copyAllFlag) << row.name;
    }
}

TEST_F(PolygonPopupTest, CopyAllOnAnUntexturedPolygonWarnsOnceSkipsTheMappingAndStillOffersTheColor)
{
    // A mapping the untextured square could not give, so any change to it would show.
    const TextureMapping current = Mapping(REPLICATE_BY_COUNT, 4, 5, 50, 60);
    g_TextureMapping = current;
    Target(AddSquare(0, 0, 100.0, 0.4));
    responder.ExpectMessageBox(kUntextured, IDOK, MB_ICONSTOP);
    responder.ExpectModalDialog([](CDialog& dialog) {
        auto& colour = dynamic_cast<CColor_Ris&>(dialog);
        // The red slider opens on the square's grey: 0.4 x 255 = 102.
        EXPECT_EQ(colour.m_RedSlider.GetPos(), 102);
        colour.PressButton(IDOK);
    });

    dlg->OnCopyAll();

    EXPECT_TRUE(responder.AllConsumed());
    // One box for the whole copy, though both the texture and the mapping steps were skipped.
    EXPECT_EQ(responder.boxes.size(), 1u);
    ExpectSameMapping(g_TextureMapping, current, "mapping");
    // Accepting the colour dialog makes the square's 0.4 the drawing colour.
    EXPECT_DOUBLE_EQ(g_DrawingColorR, 0.4);
}

// ---------------------------------------------------------------------------
// Copying a texture and a mapping

TEST_F(PolygonPopupTest, CopyingATextureMakesItCurrentAndSwitchesTheFillToTexture)
{
    // The square is textured with kOtherBmp while kTextureBmp is current, so the copy is visible.
    const int first = AddTexturedSquare(0, 0, kOtherBmp, TextureMapping{});
    g_CurrentTexture = kTextureBmp;
    // A highlighted palette button, which the copy clears.
    g_HighlightButton = PALETTE_FILL_TEXTURE;
    Target(first);

    dlg->OnCopyTexture();

    EXPECT_EQ(g_CurrentTexture, kOtherBmp);
    EXPECT_EQ(g_Palette.FillTextureButton, BUTTON_DOWN);
    EXPECT_EQ(g_Palette.FillColorButton, BUTTON_UP);
    EXPECT_EQ(g_HighlightButton, PALETTE_NONE);
    EXPECT_EQ(g_CopyAllActive, 0);
}

TEST_F(PolygonPopupTest, AnUndeterminedMappingIsReportedAndTheCurrentOneStays)
{
    const int first = AddTexturedSquare(0, 0, kTextureBmp, TextureMapping{});
    for (int slot = first; slot < g_PointCount; ++slot)
        g_PointTexV[slot] *= 1.5;  // u up to 1, v up to 1.5 fits no replication
    // The current mapping survives the refusal unchanged.
    const TextureMapping current = Mapping(REPLICATE_BY_SIZE, 2, 2, 50, 60);
    g_TextureMapping = current;
    Target(first);
    responder.ExpectMessageBox("Параметры наложения текстуры для данного полигона не определены.", IDOK,
                               MB_ICONSTOP);

    dlg->OnCopyMappingParameters();

    EXPECT_TRUE(responder.AllConsumed());
    ExpectSameMapping(g_TextureMapping, current, "undetermined");
}

TEST_F(PolygonPopupTest, CancellingTheMappingDialogRestoresTheMappingAndTheSourceStaysAsItWas)
{
    struct Row {
        const char* name;
        TextureMapping laidOut;
        bool mirroredByHand;  // coordinates made negative, as some files hold them
    };
    const Row kRows[] = {
        {"counts 3 x 2", Mapping(REPLICATE_BY_COUNT, 3, 2, 1, 1), false},
        {"blocks 40 x 25, negative", Mapping(REPLICATE_BY_SIZE, 1, 1, 40, 25), true},
    };
    for (const Row& row : kRows) {
        ResetDrawingState();
        const int first = AddTexturedSquare(0, 0, kTextureBmp, row.laidOut);
        std::vector<double> before;
        // Coordinates are negated in place where the row says so, then all are recorded so the
        // cancel can be checked not to rewrite them.
        for (int slot = first; slot < g_PointCount; ++slot) {
            if (row.mirroredByHand)
                g_PointTexU[slot] = -g_PointTexU[slot], g_PointTexV[slot] = -g_PointTexV[slot];
            before.push_back(g_PointTexU[slot]), before.push_back(g_PointTexV[slot]);
        }
        // A current mapping unlike either laid-out one, so a restore is told apart from an
        // inference left in place.
        const TextureMapping current = Mapping(REPLICATE_NONE, 7, 8, 9, 10);
        g_TextureMapping = current;
        Target(first);
        // This recorder answers the mapping dialog by cancelling it.
        PopupRecorder cancelling;

        dlg->OnCopyMappingParameters();

        ExpectSameMapping(g_TextureMapping, current, row.name);
        EXPECT_EQ(g_MappingDialogAccepted, 0) << row.name;
        std::vector<double> after;
        for (int slot = first; slot < g_PointCount; ++slot)
            after.push_back(g_PointTexU[slot]), after.push_back(g_PointTexV[slot]);
        // The cancel rewrites none of the source's coordinates, negative ones included.
        EXPECT_EQ(after, before) << row.name;
    }
}

TEST_F(PolygonPopupTest, AcceptingTheMappingDialogKeepsTheInferredMapping)
{
    const int first = AddTexturedSquare(0, 0, kTextureBmp, Mapping(REPLICATE_BY_COUNT, 3, 2, 1, 1));
    // These block sizes, 9 x 10, are the only source of the 9 and 10 expected after the accept.
    g_TextureMapping = Mapping(REPLICATE_NONE, 7, 8, 9, 10);
    Target(first);
    // Reads the across count the dialog opens with, then accepts.
    class Accepting : public ScriptedResponder {
    public:
        void OnModalDialog(CDialog& dialog) override
        {
            shownAcross = dialog.GetDlgItemText(IDC_COUNT_ACROSS);
            dialog.PressButton(IDOK);
        }
        std::string shownAcross;
    } accepting;

    dlg->OnCopyMappingParameters();

    EXPECT_EQ(accepting.shownAcross, "3") << "the dialog opens on the inferred counts";
    // Counts come from the inferred 3 x 2, while the block sizes stay those of the mapping current
    // before the copy.
    ExpectSameMapping(g_TextureMapping, Mapping(REPLICATE_BY_COUNT, 3, 2, 9, 10), "accepted");
    EXPECT_EQ(g_MappingDialogAccepted, 0) << "the flag is cleared after use";
}

// ---------------------------------------------------------------------------
// Applying the current texture and mapping

TEST_F(PolygonPopupTest, UpdatingKeepsThePolygonsTextureAndColourWhileTexturingReplacesThem)
{
    struct Row {
        const char* name;
        Command command;
        const std::string* texture;
        double grey;
    };
    // Update mapping keeps the square's own texture and its 0.3 red; texture applies the current
    // kOtherBmp and sets the red to 1.0.
    const Row kRows[] = {
        {"update mapping", &COrtavelDlg::OnUpdateMappingParameters, &kTextureBmp, 0.3},
        {"texture", &COrtavelDlg::OnTexturePolygon, &kOtherBmp, 1.0},
    };
    for (const Row& row : kRows) {
        ResetDrawingState();
        const int first = AddTexturedSquare(0, 0, kTextureBmp, TextureMapping{});
        AddTexturedSquare(300, 0, kTextureBmp, TextureMapping{});  // completed in place, not at the end
        // The first square's four corners get red 0.3, unlike the 1.0 texturing gives.
        for (int slot = first; slot < first + 4; ++slot)
            g_PointColorR[slot] = 0.3;
        const int count = g_PointCount;
        const int triangles = g_TriangleCount;
        // Current texture and mapping differ from those the squares were completed with, so each
        // command's choice shows.
        g_CurrentTexture = kOtherBmp;
        const TextureMapping current = Mapping(REPLICATE_BY_COUNT, 3, 2, 1, 1);
        g_TextureMapping = current;
        Target(first);

        Run(row.command);

        EXPECT_EQ(g_PolygonTexture[first - 1], *row.texture) << row.name;
        EXPECT_EQ(g_PolygonTextured[first - 1], 1) << row.name;
        // Under counts 3 x 2 the largest u is 3, whichever command ran.
        EXPECT_NEAR(MaxU(first), 3.0, kTol) << row.name;
        EXPECT_EQ(g_PointColorR[first], row.grey) << row.name;
        ExpectSameMapping(g_TextureMapping, current, row.name);
        // Neither point nor triangle counts grow: the polygon is redone in its own slots and its
        // fan is not appended again.
        EXPECT_EQ(g_PointCount, count) << row.name;
        EXPECT_EQ(g_TriangleCount, triangles) << row.name << ": the fan was added again";
        // These four flags are checked together after either command.
        EXPECT_EQ(g_FinishInnerPolygon + g_ReapplySavedMapping + g_UseCurrentColor + g_TextureWithoutQuestion, 0)
            << row.name;
    }
}

TEST_F(PolygonPopupTest, UpdatingAnUntexturedPolygonAsksBeforeTexturingIt)
{
    struct Row {
        int answer;
        int textured;
    };
    // IDNO leaves the square untextured; IDYES goes on to texture it.
    for (const Row row : {Row{IDNO, 0}, Row{IDYES, 1}}) {
        ResetDrawingState();
        const int first = AddSquare(0, 0, 100.0);
        g_CurrentTexture = kTextureBmp;
        Target(first);
        // Answered with the row's button; the box carries no icon flag.
        responder.ExpectMessageBox("Данный полигон не текстурирован. Текстурировать его?", row.answer, 0);

        dlg->OnUpdateMappingParameters();

        EXPECT_TRUE(responder.AllConsumed());
        EXPECT_EQ(g_PolygonTextured[first - 1], row.textured) << row.answer;
    }
}

// A polygon on a line is deleted when it is re-mapped; the polygons after it
// move down and must still be reached.
TEST_F(PolygonPopupTest, TexturingTheSelectedPolygonsReachesEveryOneWhenOneIsDeleted)
{
    // Three points on one line, added first so every later polygon sits after it.
    const int line = AddClosedPolygon({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    const int second = AddSquare(0, 200, 50.0);
    const int third = AddSquare(200, 200, 50.0);
    const int fourth = AddSquare(400, 200, 50.0);
    // Triangulated before texturing so the triangle count afterwards has a base.
    dlg->TriangulateDrawing();
    // The third square is left unselected between selected ones: the line and second before it,
    // the fourth after it.
    SelectPolygon(line), SelectPolygon(second), SelectPolygon(fourth);
    g_CurrentTexture = kTextureBmp;

    dlg->OnTextureSelectedPolygons();

    constexpr int kLineSlots = 4;
    // After the line's four slots go, the count and every later polygon's slots move down by four.
    EXPECT_EQ(g_PointCount, fourth + 4 - kLineSlots);
    EXPECT_EQ(g_PolygonTextured[second - 1 - kLineSlots], 1);
    EXPECT_EQ(g_PolygonTextured[third - 1 - kLineSlots], 0);
    EXPECT_EQ(g_PolygonTextured[fourth - 1 - kLineSlots], 1);
    // Three squares remain with two triangles each; the deleted line adds none.
    EXPECT_EQ(g_TriangleCount, 3 * 2);
    // The selection is cleared, while the popup target flag stays 1.
    EXPECT_EQ(g_AnyPolygonSelected, 0);
    EXPECT_EQ(g_PolygonSelected[0], MARK_NONE);
    EXPECT_EQ(g_PopupTargetValid, 1);
}

// ---------------------------------------------------------------------------
// Colours

TEST_F(PolygonPopupTest, ColorCommandsGiveTheDrawingColorToTheTargetOrToTheSelectedPolygons)
{
    struct Row {
        const char* name;
        Command command;
        bool coloured[3];
    };
    // The target is only the middle square and the selection the first and last, so the two
    // commands colour disjoint sets.
    const Row kRows[] = {
        {"the target", &COrtavelDlg::OnUpdatePolygonColor, {false, true, false}},
        {"the selected", &COrtavelDlg::OnUpdateSelectedPolygonsColor, {true, false, true}},
    };
    for (const Row& row : kRows) {
        ResetDrawingState();
        const int firsts[] = {AddSquare(0, 0, 50.0), AddSquare(100, 0, 50.0), AddSquare(200, 0, 50.0)};
        SelectPolygon(firsts[0]), SelectPolygon(firsts[2]);
        Target(firsts[1]);
        g_DrawingColorR = 0.75;

        Run(row.command);

        // Each square's four corners are checked; uncoloured ones keep AddSquare's 0.5.
        for (int k = 0; k < 3; ++k)
            for (int slot = firsts[k]; slot < firsts[k] + 4; ++slot)
                EXPECT_EQ(g_PointColorR[slot], row.coloured[k] ? 0.75 : 0.5) << row.name << ", polygon " << k;
    }
}

TEST_F(PolygonPopupTest, CopyingAColorShowsItInTheSlidersAndMakesItTheDrawingColor)
{
    struct Row {
        const char* name;
        double r, g, b, blend;
        int sliders[3];
        double drawing[3];
    };
    // Plain colours are fractions shown as 0..255: 0.2 x 255 = 51, 0.4 x 255 = 102, 0.6 x 255 =
    // 153. A point with kColorKeyBlend holds bytes, shown as they are and divided by 255 for the
    // drawing colour: 51 / 255 = 0.2.
    const Row kRows[] = {
        {"plain", 0.2, 0.4, 0.6, 1.0, {51, 102, 153}, {0.2, 0.4, 0.6}},
        {"colour key, kept as bytes", 255, 0, 51, kColorKeyBlend, {255, 0, 51}, {1.0, 0.0, 0.2}},
    };
    for (const Row& row : kRows) {
        ResetDrawingState();
        const int first = AddSquare(0, 0, 50.0);
        // Only the first point is set, and the copy reads its colour and blend from there.
        g_PointColorR[first] = row.r, g_PointColorG[first] = row.g, g_PointColorB[first] = row.b;
        g_PointBlend[first] = row.blend;
        Target(first);
        responder.ExpectModalDialog([&row](CDialog& dialog) {
            auto& colour = dynamic_cast<CColor_Ris&>(dialog);
            EXPECT_EQ(colour.GetWindowText(), "Цвет рисунка");
            EXPECT_EQ(colour.m_RedSlider.GetPos(), row.sliders[0]) << row.name;
            EXPECT_EQ(colour.m_GreenSlider.GetPos(), row.sliders[1]) << row.name;
            EXPECT_EQ(colour.m_BlueSlider.GetPos(), row.sliders[2]) << row.name;
            // While the dialog is open the drawing swatch shows as pressed; afterwards it is back
            // to normal.
            EXPECT_EQ(g_DrawingSwatchState, SWATCH_LOWER_PRESSED);
            colour.PressButton(IDOK);
        });

        dlg->OnCopyPolygonColor();

        EXPECT_TRUE(responder.AllConsumed());
        EXPECT_NEAR(g_DrawingColorR, row.drawing[0], kTol) << row.name;
        EXPECT_NEAR(g_DrawingColorG, row.drawing[1], kTol) << row.name;
        EXPECT_NEAR(g_DrawingColorB, row.drawing[2], kTol) << row.name;
        EXPECT_EQ(g_DrawingSwatchState, SWATCH_NORMAL);
    }
}

// ---------------------------------------------------------------------------
// Opening the menus

class PolygonPopupMenuTest : public PolygonPopupTest {
protected:
    // A square whose top edge runs through kOnEdge on the screen (zoom 1).
    static constexpr CPoint kOnEdge{450, 300};

    // A 100 x 100 square from (400, 300); its top edge at y 300 runs through kOnEdge at x 450.
    int AddTargetSquare() { return AddSquare(400, 300, 100.0); }
    // Events are pumped after each mouse action so its handlers have run before the next one.
    void Send(MouseAction action, CPoint point)
    {
        platform::test::SendMouse(*dlg, action, point);
        platform::test::PumpEvents();
    }
    // Popup menus report screen coordinates, so expected points are converted from client ones.
    CPoint OnScreen(CPoint client) const
    {
        dlg->ClientToScreen(&client);
        return client;
    }
    // The popup-menu tool's click on kOnEdge, hovered first as a user's mouse
    // comes there.
    void ClickOnEdge()
    {
        Send(MouseAction::Move, kOnEdge);
        Send(MouseAction::LeftDown, kOnEdge);
        Send(MouseAction::LeftUp, kOnEdge);
    }
    void ChoosePopupTool()
    {
        // Both drag states are cleared so no earlier drag remains when the click comes.
        g_CurrentTool = TOOL_POPUP_MENU;
        g_RightDragState = DRAG_NONE;
        g_LeftDragState = DRAG_NONE;
    }
};

TEST_F(PolygonPopupMenuTest, ThePopupToolOpensTheDrawingMenuAtItsClickAndRunsTheChosenCommand)
{
    const int first = AddTargetSquare();
    ASSERT_TRUE(dlg->m_DrawingRect.PtInRect(kOnEdge));
    ChoosePopupTool();
    g_DrawingColorR = 0.75;
    PopupRecorder recorder;
    // The menu is answered with the colour update command, which colours the hovered square with
    // 0.75.
    recorder.ExpectPopupMenu(ID_UPDATE_POLYGON_COLOR);

    ClickOnEdge();

    ASSERT_EQ(recorder.menus.size(), 1u);
    EXPECT_TRUE(recorder.menus[0].drawingMenu);
    // The menu opens at the click's screen position, and the hovered square becomes the target.
    EXPECT_EQ(recorder.menus[0].at, OnScreen(kOnEdge));
    EXPECT_EQ(g_HoveredPolygon, first);
    EXPECT_EQ(g_PointColorR[first], 0.75);
}

TEST_F(PolygonPopupMenuTest, RightClicksOpenOnlyTheObjectsPanelsMenu)
{
    // Showing the panel and re-laying out the window gives m_ObjectPanelRect its size.
    g_ObjectsPanelShown = 1;
    dlg->OnSize(SIZE_RESTORED, g_ClientWidth, g_ClientHeight);
    const CRect panel = dlg->m_ObjectPanelRect;
    ASSERT_FALSE(panel.IsRectEmpty());
    struct Row {
        const char* name;
        CPoint at;
        bool menuShown;
    };
    const Row kRows[] = {
        {"drawing area: the press starts a view drag", kOnEdge, false},
        {"objects panel", CPoint(panel.left + 20, panel.top + 40), true},
    };
    for (const Row& row : kRows) {
        PopupRecorder recorder;
        // Only the panel row queues a menu expectation, which AllConsumed then checks.
        if (row.menuShown)
            recorder.ExpectPopupMenu(0);
        // -1 marks no drag; a right press in the drawing area sets it to the press's x.
        g_ViewDragX = -1;

        Send(MouseAction::RightDown, row.at);
        Send(MouseAction::RightUp, row.at);

        EXPECT_EQ(g_ViewDragX == row.at.x, !row.menuShown) << row.name << ": only a drawing-area press starts a drag";
        EXPECT_TRUE(recorder.AllConsumed()) << row.name;
        ASSERT_EQ(recorder.menus.size(), row.menuShown ? 1u : 0u) << row.name;
        if (row.menuShown) {
            EXPECT_FALSE(recorder.menus[0].drawingMenu) << row.name;
            EXPECT_EQ(recorder.menus[0].at, OnScreen(row.at)) << row.name;
        }
        // After each right click the suppress flag is clear, so a later menu is not held back.
        EXPECT_EQ(g_SuppressContextMenu, 0) << row.name << ": the next menu would be lost";
    }
    // The panel is hidden and the layout redone so later tests see the usual window.
    g_ObjectsPanelShown = 0;
    dlg->OnSize(SIZE_RESTORED, g_ClientWidth, g_ClientHeight);
}

// A question on the right press takes the mouse, and with it the release
// whose menu the press held back: the next menu, of the popup tool or of the
// objects panel, still opens.
TEST_F(PolygonPopupMenuTest, AMenuOpensAfterARightPressWhoseQuestionTookItsRelease)
{
    g_ObjectsPanelShown = 1;
    dlg->OnSize(SIZE_RESTORED, g_ClientWidth, g_ClientHeight);
    const CRect panel = dlg->m_ObjectPanelRect;
    AddTargetSquare();
    struct Row {
        const char* name;
        bool drawingMenu;
        std::function<void()> openMenu;
    };
    const Row kRows[] = {
        {"the popup tool's click", true,
         [&] {
             ChoosePopupTool();
             ClickOnEdge();
         }},
        {"a right click on the objects panel", false,
         [&] {
             const CPoint at(panel.left + 20, panel.top + 40);
             Send(MouseAction::RightDown, at);
             Send(MouseAction::RightUp, at);
         }},
    };
    for (const Row& row : kRows) {
        // Frame select, the pan view and a polygon in progress: a right press in the drawing area
        // now asks whether to finish the polygon.
        g_CurrentTool = TOOL_FRAME_SELECT;
        g_ViewTool = VIEW_PAN;
        g_PolygonInProgress = 1;
        PopupRecorder recorder;
        // Answered No; only the press is sent, and the polygon stays unfinished.
        recorder.ExpectMessageBox("Закончить полигон автоматически?", IDNO);
        Send(MouseAction::RightDown, kOnEdge);  // the box takes the release
        // Cleared so the next right press does not ask again.
        g_PolygonInProgress = 0;
        recorder.ExpectPopupMenu(0);

        // Whichever way the menu is opened, it has to appear exactly once and be the row's menu.
        row.openMenu();

        EXPECT_TRUE(recorder.AllConsumed()) << row.name;
        ASSERT_EQ(recorder.menus.size(), 1u) << row.name << ": the menu was lost";
        EXPECT_EQ(recorder.menus[0].drawingMenu, row.drawingMenu) << row.name;
    }
    g_ObjectsPanelShown = 0;
    dlg->OnSize(SIZE_RESTORED, g_ClientWidth, g_ClientHeight);
}

// No responder: the popup menu is the platform's own, chosen from as a user does.
TEST_F(PolygonPopupMenuTest, TexturingThroughTheRealPopupMenu)
{
    const int first = AddTargetSquare();
    g_CurrentTexture = kTextureBmp;
    ChoosePopupTool();
    // The current responder is put aside and cleared so the platform's real menu is shown, then
    // restored after the click.
    platform::ModalResponder* previous = platform::GetModalResponder();
    platform::SetModalResponder(nullptr);
    platform::test::ModalDriver driver;
    // The driver picks the texture command from that real menu once it appears.
    driver.ChooseMenuCommand(ID_TEXTURE_POLYGON);

    ClickOnEdge();
    platform::SetModalResponder(previous);

    EXPECT_TRUE(driver.Acted());
    EXPECT_TRUE(driver.Succeeded());
    // The square is textured with the texture current at the click.
    EXPECT_EQ(g_PolygonTextured[first - 1], 1);
    EXPECT_EQ(g_PolygonTexture[first - 1], kTextureBmp);
}

}  // namespace
