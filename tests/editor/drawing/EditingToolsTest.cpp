// The selection and editing tools driven by real mouse events in the running
// main window: the rubber frame, the click selection of the hovered polygon,
// its deletion from the menu, the split tool's open-polygon question, and
// every tool's click with a still hand, which changes nothing a save writes.
#include "PolygonStreamFixture.h"

#include "documents/DocumentFile.h"
#include "documents/LeavingQuestion.h"
#include "documents/TextFormat.h"
#include "support/RealBox.h"
#include "platform/qt/testing/TestSupport.h"
#include "shell/ToolTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::test::MouseAction;

// Fixture for the editing-tool tests, which drive the window through the PolygonStreamFixture
// helpers (Send, Drag, MouseClick, SlotsMarked, Range and the message-box responder). Each test
// starts from the base setup followed by ResetTools. Loops that run several cases call
// ResetDrawingState and ResetTools again for each case, so one case's drawing and tool state never
// reaches the next.
class EditingToolsTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        // The tool globals live outside the fixture and keep whatever a previous test left in
        // them, so they are set to one fixed start after the base setup has run.
        ResetTools();
    }
    // Sets the tool globals to one start: no drag on either button, no frame, no edge hover,
    // hidden polygons shown and none hidden, the extrude button up, moves acting on whole
    // polygons, plane YX and rotation of polygons. It also releases every typed dimension field
    // and clears their mask.
    static void ResetTools()
    {
        g_LeftDragState = g_RightDragState = DRAG_NONE;
        g_FrameDragActive = 0;
        g_EdgeHoverActive = 0;
        g_HoveredPolygon = -1;
        g_ShowHiddenPolygons = 1;
        // Only the first kTouchedSlots entries are reset; slots beyond them keep their values.
        for (int slot = 0; slot < kTouchedSlots; ++slot)
            g_PolygonHidden[slot] = VISIBLE;
        g_Palette.ExtrudeToolButton = BUTTON_UP;
        g_MoveWholePolygons = 1;
        g_MoveDragMoved = 1;
        g_DrawingPlane = PLANE_YX;
        g_RotationTarget = ROTATE_POLYGONS;
        // The dimension fields are indexed from 1 to kDimensionFieldCount inclusive, so index 0 is
        // left as it is.
        for (int field = 1; field <= kDimensionFieldCount; ++field) {
            g_DimensionFixed[field] = 0;
            g_DimensionValue[field] = 0.0;
        }
        // The mask is cleared together with the fields; the zero-angle test checks that both end
        // at zero.
        g_DimensionFixedMask = 0;
    }


    // Two squares side by side in plane YX, where a model point is drawn at
    // the same window point; returns the first slots.
    static std::pair<int, int> TwoSquares()
    {
        // The left square spans x 320 to 360 and y 250 to 290; the right square spans x 440 to
        // 480. Each square takes five point slots, its four corners and a closing copy of the
        // first, so the two give a point count of 10, which several tests check.
        const int left = AddClosedPolygon({{320, 250, 0}, {360, 250, 0}, {360, 290, 0}, {320, 290, 0}});
        const int right = AddClosedPolygon({{440, 250, 0}, {480, 250, 0}, {480, 290, 0}, {440, 290, 0}});
        return {left, right};
    }

    // A placement pair with its position at `at` and its direction above it.
    static void PutPair(double* x, double* y, double* z, double* dx, double* dy, double* dz, CPoint at)
    {
        // The direction point sits this many pixels above the position, with window y growing
        // downward.
        constexpr int kDirectionRise = 50;
        x[kPlacementPosition] = x[kPlacementDirection] = at.x;
        y[kPlacementPosition] = at.y;
        // For example, a pair put at (380, 370) gets its direction point at (380, 320).
        y[kPlacementDirection] = at.y - kDirectionRise;
        z[kPlacementPosition] = z[kPlacementDirection] = 0.0;
        // All kPlacementPointCount offsets are zeroed, so only the position and the direction
        // carry coordinates.
        for (int k = 0; k < kPlacementPointCount; ++k)
            dx[k] = dy[k] = dz[k] = 0.0;
    }

    // No lamp, light source, autonomous object or taken pair; the camera and
    // the insertion point away from where the tests press.
    static void ResetPlacements()
    {
        // -1 means no lamp; LampAt sets it to 0 to make lamp 0 the only one.
        g_LastLampIndex = -1;
        g_LampGrabbed = 0;
        g_Palette.LightingButton = BUTTON_UP;
        g_Palette.AlignmentLinesButton = BUTTON_UP;
        g_DocumentKind = DOC_PROJECT;
        g_HandleOwner = g_HandleStaticObject = HANDLE_OWNER_NONE;
        // The default CPoint is (0, 0), the window's top-left corner, far from every point the
        // tests press.
        PutPair(g_CameraX, g_CameraY, g_CameraZ, g_CameraOffsetX, g_CameraOffsetY, g_CameraOffsetZ, {});
        PutPair(g_InsertionX, g_InsertionY, g_InsertionZ, g_InsertionOffsetX, g_InsertionOffsetY, g_InsertionOffsetZ,
                {});
        g_LightSourceCount = 0;
        // The entry is reset even though the count is 0, so LightSourceAt, which sets only X and
        // Y, starts from a default source.
        g_LightSource[0] = LightSource{};
        g_CurrentAutonomousObject = g_LastAutonomousObject = -1;
        // Only object 0's bound count is cleared, matching the motion-bounds case, which uses
        // object 0.
        g_BoundCount[0] = 0;
    }
    // One lit lamp, one light source, the camera or the insertion point at `at`.
    static void LampAt(CPoint at)
    {
        // The lamp is placed with the lighting button down and lamp 0 as the last lamp; every
        // other field comes from a default EditorLamp.
        g_Palette.LightingButton = BUTTON_DOWN;
        g_LastLampIndex = 0;
        g_EditorLamp[0] = EditorLamp{};
        g_EditorLamp[0].X = at.x;
        g_EditorLamp[0].Y = at.y;
    }
    static void LightSourceAt(CPoint at)
    {
        // Makes exactly one light source; its fields other than X and Y stay as ResetPlacements
        // left them.
        g_LightSourceCount = 1;
        g_LightSource[0].X = at.x;
        g_LightSource[0].Y = at.y;
    }
    static void CameraAt(CPoint at)
    {
        // The camera pair is set with the document kind at project, and the insertion point below
        // with the kind at static object.
        g_DocumentKind = DOC_PROJECT;
        PutPair(g_CameraX, g_CameraY, g_CameraZ, g_CameraOffsetX, g_CameraOffsetY, g_CameraOffsetZ, at);
    }
    static void InsertionPointAt(CPoint at)
    {
        g_DocumentKind = DOC_STATIC_OBJECT;
        PutPair(g_InsertionX, g_InsertionY, g_InsertionZ, g_InsertionOffsetX, g_InsertionOffsetY,
                g_InsertionOffsetZ, at);
    }

    // The open document as a save writes it.
    static std::string Written()
    {
        // Serializes the document of the current g_DocumentKind into a string, so a test can
        // compare a whole save byte for byte.
        std::string bytes;
        TextWriter writer(bytes);
        WriteDocument(g_DocumentKind, writer);
        return bytes;
    }
    // Whether leaving asks, answered at the real box.
    bool LeavingAsksAtTheRealBox()
    {
        // Takes the fixture's responder away for the call, so the question meets the real message
        // box. The previous responder is put back afterwards, so later ExpectMessageBox calls
        // still reach it.
        platform::ModalResponder* previous = platform::GetModalResponder();
        platform::SetModalResponder(nullptr);
        const bool asks = LeavingAsks(*dlg);
        platform::SetModalResponder(previous);
        return asks;
    }
};

// A frame let go over the palette selects nothing. Whatever the hand did on
// the way, with motion events or none, no frame is left in the drawing area.
TEST_F(EditingToolsTest, FrameSelectsExactlyTheSquareInsideItWhicheverWayItIsDragged)
{
    enum class Selects { LeftSquare, RightSquare, Nothing };
    struct FrameCase {
        const char* name;
        CPoint from, to;
        Selects selects;
    };
    // The centre of the frame-select palette button; the assert below checks that it lies above
    // the drawing area, so a release there falls outside it.
    const CPoint overPalette = dlg->m_ButtonRects[PALETTE_FRAME_SELECT_TOOL].CenterPoint();
    ASSERT_LT(overPalette.y, dlg->m_DrawingRect.top);
    // The frames from (300, 230) to (380, 310) in either direction enclose the left square
    // (320..360, 250..290), and the one from (500, 230) to (420, 310) encloses the right square.
    // The last frame starts inside the left square and ends over the palette.
    const FrameCase kCases[] = {
        {"left, down-right", {300, 230}, {380, 310}, Selects::LeftSquare},
        {"left, up-left", {380, 310}, {300, 230}, Selects::LeftSquare},
        {"right, down-left", {500, 230}, {420, 310}, Selects::RightSquare},
        {"from the left square up over the palette", {340, 270}, overPalette, Selects::Nothing},
    };
    constexpr int kHandMoves = 5;
    for (const FrameCase& c : kCases) {
        // 0 moves sends the release with no motion at all, 1 jumps straight to the end, and
        // kHandMoves steps there evenly.
        for (const int moves : {0, 1, kHandMoves}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(moves) + " moves");
            ResetDrawingState();
            ResetTools();
            const auto [left, right] = TwoSquares();
            dlg->RedrawScene();
            g_CurrentTool = TOOL_FRAME_SELECT;

            Send(MouseAction::Move, c.from);
            Send(MouseAction::LeftDown, c.from);
            for (int i = 1; i <= moves; ++i) {
                // Integer steps that land on the end point exactly. From (300, 230) to (380, 310)
                // in 5 moves, i = 1 gives (316, 246) and i = 5 gives (380, 310). With 0 moves the
                // loop body never runs, so nothing divides by zero.
                const CPoint step((c.to.x - c.from.x) * i / moves, (c.to.y - c.from.y) * i / moves);
                Send(MouseAction::Move, c.from + step);
            }
            Send(MouseAction::LeftUp, c.to);
            // Pending paint events are handled before the screen is read.
            platform::test::PumpEvents();

            EXPECT_EQ(g_LeftDragState, DRAG_NONE);
            EXPECT_EQ(g_FrameDragActive, 0);
            if (c.selects == Selects::Nothing) {
                EXPECT_TRUE(SlotsMarked(g_PolygonSelected).empty());
                EXPECT_TRUE(SlotsMarked(g_PointSelected).empty());
                EXPECT_EQ(g_AnyPolygonSelected, 0);
            } else {
                const int first = c.selects == Selects::LeftSquare ? left : right;
                // The polygon's marks sit on its attribute slot up to the one
                // before its closing point; the vertex marks on its points with
                // the closing copy, which lies in the frame too.
                EXPECT_EQ(SlotsMarked(g_PolygonSelected), Range(first - 1, first + 3));
                EXPECT_EQ(SlotsMarked(g_PointSelected), Range(first, first + 4));
                EXPECT_EQ(g_AnyPolygonSelected, 1);
            }
            // The screen as the drag left it is compared with a fresh redraw of the scene, so any
            // frame outline still drawn shows up as a difference.
            const std::vector<COLORREF> shown = DrawingAreaPixels();
            dlg->RedrawScene();
            EXPECT_TRUE(shown == DrawingAreaPixels()) << "the frame left on the screen";
        }
    }
}

TEST_F(EditingToolsTest, FrameSelectRefusesInPerspective)
{
    TwoSquares();
    g_CurrentTool = TOOL_FRAME_SELECT;
    g_Palette.PerspectiveButton = BUTTON_DOWN;
    // The refusal is expected as a stop box answered with OK; AllConsumed below checks that it
    // actually appeared.
    responder.ExpectMessageBox("Выделение допускается только в паралельной проекции.", IDOK, MB_ICONSTOP);
    Drag({300, 230}, {380, 310});
    // The perspective button is not among the globals ResetTools sets, so it is put back right
    // after the drag.
    g_Palette.PerspectiveButton = BUTTON_UP;
    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_TRUE(SlotsMarked(g_PolygonSelected).empty());
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
}

TEST_F(EditingToolsTest, EdgeClickTogglesTheHoveredPolygonAndTheMenuDeletesIt)
{
    const auto [left, right] = TwoSquares();
    g_CurrentTool = TOOL_EDGE_SELECT;
    // The midpoint of the right square's top edge, which runs from x 440 to 480 at y 250.
    const CPoint onRightTopEdge(460, 250);

    MouseClick(onRightTopEdge);
    ASSERT_EQ(g_HoveredPolygon, right);
    EXPECT_EQ(SlotsMarked(g_PolygonSelected), Range(right - 1, right + 3));
    EXPECT_EQ(g_AnyPolygonSelected, 1);

    // A second click lets the polygon go again.
    MouseClick(onRightTopEdge);
    EXPECT_TRUE(SlotsMarked(g_PolygonSelected).empty());
    EXPECT_EQ(g_AnyPolygonSelected, 0);

    // A third click selects the square again, so the deletion has something to act on.
    MouseClick(onRightTopEdge);
    // The deletion confirmation is answered Yes.
    responder.ExpectMessageBox("Выделение будет удалено без возможности востановления.", IDYES, MB_ICONEXCLAMATION);
    dlg->OnDeleteSelection();
    // Only the left square is left, untouched.
    ASSERT_EQ(g_PointCount, 5);
    EXPECT_DOUBLE_EQ(g_PointX[left], 320.0);
    EXPECT_DOUBLE_EQ(g_PointX[left + 1], 360.0);
    EXPECT_EQ(g_PolygonEnd[5], 1);
    EXPECT_TRUE(SlotsMarked(g_PolygonSelected).empty());
}

TEST_F(EditingToolsTest, SplitToolFinishesOrKeepsAnOpenPolygonAndEndsThePress)
{
    struct OpenCase {
        int answer;
        bool closed;
    };
    // Yes lets the tool finish the open polygon; No leaves it open.
    for (const OpenCase c : {OpenCase{IDYES, true}, OpenCase{IDNO, false}}) {
        ResetDrawingState();
        ResetTools();
        g_CurrentTool = TOOL_POLYGON;
        // Two drags with the polygon tool draw two connected segments and leave the polygon
        // unfinished.
        Drag({300, 200}, {360, 200});
        Drag({360, 200}, {360, 240});
        ASSERT_EQ(g_PolygonInProgress, 1);
        const int drawn = g_PointCount;

        g_CurrentTool = TOOL_SPLIT;
        // This box is expected with no icon flags (0), unlike the stop boxes elsewhere.
        responder.ExpectMessageBox("Для деления полигонов необходимо закончить полигон.", c.answer, 0);
        // The question comes on the press alone; the release is sent only after the checks.
        Send(MouseAction::LeftDown, {360, 240});

        EXPECT_TRUE(responder.AllConsumed()) << c.answer;
        EXPECT_EQ(g_LeftDragState, DRAG_NONE) << c.answer;
        EXPECT_EQ(g_PolygonInProgress, c.closed ? 0 : 1) << c.answer;
        // Finishing adds one slot, the closing copy, and puts the end flag on it. Keeping the
        // polygon open changes neither the count nor the flag.
        EXPECT_EQ(g_PointCount, c.closed ? drawn + 1 : drawn) << c.answer;
        EXPECT_EQ(g_PolygonEnd[g_PointCount], c.closed ? 1 : 0) << c.answer;
        // The release ends the press, so the next case starts with the button up.
        Send(MouseAction::LeftUp, {360, 240});
    }
}

TEST_F(EditingToolsTest, SplitRefusesPicksAwayFromAVertexAndTwiceTheSameVertex)
{
    struct SplitCase {
        const char* name;
        CPoint press, release;
        const char* message;
    };
    // vertex is the left square's top-left corner; inside is its centre, far from every corner.
    const CPoint vertex(320, 250), inside(340, 270);
    const SplitCase kCases[] = {
        {"press off a vertex", inside, inside, "Деление полигонов допускается только по их вершинах."},
        {"release off a vertex", vertex, inside, "Деление полигонов допускается только по их вершинах."},
        {"same vertex", vertex, vertex, "Для деления надо выбрать две разные вершины одного полигона."},
    };
    for (const SplitCase& c : kCases) {
        ResetDrawingState();
        ResetTools();
        TwoSquares();
        g_CurrentTool = TOOL_SPLIT;
        responder.ExpectMessageBox(c.message, IDOK, MB_ICONSTOP);
        Drag(c.press, c.release);
        EXPECT_TRUE(responder.AllConsumed()) << c.name;
        // 10 is the two squares' slots, so no split took place.
        EXPECT_EQ(g_PointCount, 10) << c.name;
        EXPECT_EQ(g_LeftDragState, DRAG_NONE) << c.name;
    }
}

// An extrusion that is not dragged anywhere leaves the drawing and the
// selection exactly as before the press.
TEST_F(EditingToolsTest, ExtrusionNotDraggedIsTakenBack)
{
    struct CancelCase {
        const char* name;
        CPoint release;
    };
    const CancelCase kCases[] = {
        {"released where pressed", {340, 270}},
        {"released outside the drawing area", {-50, -50}},
    };
    for (const CancelCase& c : kCases) {
        ResetDrawingState();
        ResetTools();
        const int left = TwoSquares().first;
        SelectPolygon(left);
        g_CurrentTool = TOOL_MOVE;
        g_Palette.ExtrudeToolButton = BUTTON_DOWN;

        Send(MouseAction::Move, {340, 270});
        Send(MouseAction::LeftDown, {340, 270});
        // The press already adds a five-slot copy of the square, 10 + 5 = 15, before any motion.
        ASSERT_EQ(g_PointCount, 15) << c.name << ": the press copies the square";
        Send(MouseAction::LeftUp, c.release);

        // Without a drag the copy is taken out again, and the source keeps its selection with no
        // MARK_KEPT left on any slot.
        EXPECT_EQ(g_PointCount, 10) << c.name;
        EXPECT_EQ(SlotsMarked(g_PolygonSelected), Range(left - 1, left + 3)) << c.name;
        EXPECT_TRUE(SlotsMarked(g_PolygonSelected, MARK_KEPT).empty()) << c.name;
        EXPECT_EQ(g_AnyPolygonSelected, 1) << c.name;
    }
}

TEST_F(EditingToolsTest, ExtrusionDraggedKeepsTheCopySelectedAndLetsTheSourceGo)
{
    const int left = TwoSquares().first;
    SelectPolygon(left);
    g_CurrentTool = TOOL_MOVE;
    g_Palette.ExtrudeToolButton = BUTTON_DOWN;

    // A drag of 70 pixels straight up.
    Drag({340, 270}, {340, 200});

    // The copy follows the two squares; the walls that join it to the
    // source come after it and are selected with it.
    ASSERT_GT(g_PointCount, 15);
    const std::vector<int> marked = SlotsMarked(g_PolygonSelected);
    ASSERT_GE(marked.size(), 5u);
    // The squares use point slots 1 to 10, so the copy takes slots 11 to 15. Its polygon marks
    // start one slot earlier, at 10 through 14, by the same rule as the squares' marks.
    EXPECT_EQ(std::vector<int>(marked.begin(), marked.begin() + 5), Range(10, 14));
    EXPECT_TRUE(SlotsMarked(g_PolygonSelected, MARK_KEPT).empty());
    EXPECT_TRUE(SlotsMarked(g_PointSelected, MARK_KEPT).empty());
}

TEST_F(EditingToolsTest, ExtrusionFinishesAnOpenPolygonBeforeItCopies)
{
    const int left = TwoSquares().first;
    g_CurrentTool = TOOL_POLYGON;
    // The open polygon's slots follow the two squares.
    Drag({300, 400}, {360, 400});
    Drag({360, 400}, {360, 440});
    ASSERT_EQ(g_PolygonInProgress, 1);
    // The count the open polygon reaches once finishing adds its closing copy.
    const int closedCount = g_PointCount + 1;
    SelectPolygon(left);
    g_CurrentTool = TOOL_MOVE;
    g_Palette.ExtrudeToolButton = BUTTON_DOWN;

    Send(MouseAction::Move, {340, 270});
    Send(MouseAction::LeftDown, {340, 270});

    EXPECT_EQ(g_PolygonInProgress, 0);
    EXPECT_EQ(g_PolygonEnd[closedCount], 1);
    // The copy is placed right after the finished polygon, so its start is that polygon's last
    // slot.
    EXPECT_EQ(g_ExtrudeCopyStart, closedCount);
    // The copy is a run of its own after the finished polygon.
    ASSERT_EQ(g_PointCount, closedCount + 5);
    // The copy's first point repeats the left square's first corner, x 320.
    EXPECT_DOUBLE_EQ(g_PointX[closedCount + 1], 320.0);
    // The copy's marks start on slot closedCount, one before its first point, like every polygon's
    // marks.
    EXPECT_EQ(SlotsMarked(g_PolygonSelected), Range(closedCount, closedCount + 4));
    // Released where pressed, only to end the press.
    Send(MouseAction::LeftUp, {340, 270});
}

TEST_F(EditingToolsTest, MoveAndRotateRefuseWithoutWhatTheyAct)
{
    struct RefusalCase {
        int tool;
        int wholePolygons;
        bool selected;
        const char* message;
    };
    // Moving whole polygons with none selected, moving vertices with a polygon selected but no
    // frame drawn, and rotating with none selected.
    const RefusalCase kCases[] = {
        {TOOL_MOVE, 1, false, "Выделите переносимые полигоны."},
        {TOOL_MOVE, 0, true, "Для деформации надо выделить деформированную область рамкой."},
        {TOOL_ROTATE, 1, false, "Выделите вращаемые полигоны."},
    };
    for (const RefusalCase& c : kCases) {
        ResetDrawingState();
        ResetTools();
        const int left = TwoSquares().first;
        if (c.selected)
            SelectPolygon(left);
        g_CurrentTool = c.tool;
        g_MoveWholePolygons = c.wholePolygons;
        responder.ExpectMessageBox(c.message, IDOK, MB_ICONSTOP);
        Drag({340, 270}, {340, 200});
        EXPECT_TRUE(responder.AllConsumed()) << c.message;
        // Nothing was added or removed by the refused drag.
        EXPECT_EQ(g_PointCount, 10) << c.message;
    }
}

TEST_F(EditingToolsTest, TypedRotationAngleOfZeroIsRefusedAndReleasesTheFields)
{
    const int left = TwoSquares().first;
    SelectPolygon(left);
    g_CurrentTool = TOOL_ROTATE;
    // Field 2 is fixed at the angle 0.0 and the mask is nonzero, as typing a value would leave
    // them.
    g_DimensionFixed[2] = 1;
    g_DimensionValue[2] = 0.0;
    g_DimensionFixedMask = 100;
    responder.ExpectMessageBox("Введенный угол вращения полигонов не может быть равен нулю.", IDOK, MB_ICONSTOP);

    MouseClick({340, 270});

    EXPECT_TRUE(responder.AllConsumed());
    // After the refusal, field 2 is released and its button is up, the mask is zero, and field 1's
    // button shows as unused for this tool.
    EXPECT_EQ(g_DimensionFixed[2], 0);
    EXPECT_EQ(g_DimensionFixedMask, 0);
    EXPECT_EQ(g_Palette.DimensionFieldButton[2], BUTTON_UP);
    EXPECT_EQ(g_Palette.DimensionFieldButton[1], BUTTON_UNUSED);
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
}

// The magnet's red mark shows only where the mouse snaps now: an edit that
// moves, copies or takes away the vertex under it leaves no mark behind when
// the mouse goes on, and the mark follows the mouse onto the vertices there are.
TEST_F(EditingToolsTest, AfterAnEditTheSnapMarkShowsOnlyWhereTheMouseSnaps)
{
    enum class Edit { Deform, Extrude, DeleteVertex };
    struct MarkCase {
        const char* name;
        Edit edit;
        bool vertexStaysUnderMouse;
    };
    const MarkCase kCases[] = {
        {"deformed", Edit::Deform, false},
        {"extruded", Edit::Extrude, true},  // the source stays
        {"vertex deleted", Edit::DeleteVertex, false},
    };
    constexpr int kSteps = 4;
    // corner is the square's top-right corner, belowCorner lies 50 pixels below it on the right
    // edge, and otherCorner is the top-left corner.
    const CPoint corner(440, 240), belowCorner(440, 290), away(560, 160), otherCorner(340, 240);
    CPoint mouse = away;
    // Walks the mouse from where it last was to `to` in kSteps Move events, then records the new
    // position, so each edit sees a hand that travels rather than jumps.
    const auto moveTo = [&](CPoint to) {
        for (int i = 1; i <= kSteps; ++i)
            Send(MouseAction::Move, mouse + CPoint((to.x - mouse.x) * i / kSteps, (to.y - mouse.y) * i / kSteps));
        mouse = to;
        platform::test::PumpEvents();
    };
    const auto dragTo = [&](CPoint from, CPoint to) {
        moveTo(from);
        Send(MouseAction::LeftDown, from);
        moveTo(to);
        Send(MouseAction::LeftUp, to);
        platform::test::PumpEvents();
    };
    // Reads the pixel one right and one down of the point, where the snap mark covers it.
    const auto markCentre = [this](CPoint p) { return dlg->GetSurface()->PixelAt(p.x + 1, p.y + 1); };
    for (const MarkCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ResetDrawingState();
        ResetTools();
        // A 100-pixel square from (340, 240) to (440, 340).
        const int square = AddClosedPolygon({{340, 240, 0}, {440, 240, 0}, {440, 340, 0}, {340, 340, 0}});
        dlg->RedrawScene();
        switch (c.edit) {
        case Edit::Deform:
            g_CurrentTool = TOOL_FRAME_SELECT;
            // A 20-pixel frame around the corner selects only that vertex. The vertex move then
            // drags 50 pixels up, from y 290 to 240, so the corner's y becomes 240 - 50 = 190 on
            // slot square + 1.
            dragTo(corner - CPoint(10, 10), corner + CPoint(10, 10));
            g_CurrentTool = TOOL_MOVE;
            g_MoveWholePolygons = 0;
            dragTo(belowCorner, corner);
            ASSERT_DOUBLE_EQ(g_PointY[square + 1], 190.0);
            break;
        case Edit::Extrude:
            SelectPolygon(square);
            g_CurrentTool = TOOL_MOVE;
            g_Palette.ExtrudeToolButton = BUTTON_DOWN;
            // The copy is dragged up 50 pixels while the source stays, so a source vertex is still
            // under the mouse at `corner`.
            dragTo(belowCorner, corner);
            ASSERT_GT(g_PointCount, 10);
            break;
        case Edit::DeleteVertex:
            g_CurrentTool = TOOL_ADD_DELETE_POINT;
            moveTo(corner);
            // The vertex deletion is confirmed with Yes, which leaves the four slots of a triangle
            // with its closing copy.
            responder.ExpectMessageBox("Вершина будет удалена", IDYES);
            Send(MouseAction::LeftDown, corner);
            Send(MouseAction::LeftUp, corner);
            ASSERT_EQ(g_PointCount, 4);
            break;
        }

        const COLORREF afterEdit = markCentre(corner);
        moveTo(away);
        // The mark is expected to differ from the plain pixel by an XOR with pure red. When a
        // vertex stays under the mouse, the pixel after the edit must equal the pixel after
        // leaving XOR red; otherwise the two must be equal.
        EXPECT_EQ(afterEdit, markCentre(corner) ^ (c.vertexStaysUnderMouse ? RGB(255, 0, 0) : 0))
            << "the mark under the mouse just after the edit";
        const std::vector<COLORREF> shown = DrawingAreaPixels();
        dlg->RedrawScene();
        EXPECT_TRUE(shown == DrawingAreaPixels()) << "the screen differs from a fresh frame of the scene";

        // The polygon tool marks no edges, only the snap.
        g_CurrentTool = TOOL_POLYGON;
        g_Palette.ExtrudeToolButton = BUTTON_UP;
        const COLORREF unmarked = markCentre(otherCorner);
        moveTo(otherCorner);
        EXPECT_EQ(markCentre(otherCorner), unmarked ^ RGB(255, 0, 0)) << "the mark where the mouse snaps";
        // A fresh frame while the mouse still snaps there must draw the mark again, not remove it.
        dlg->RedrawScene();
        EXPECT_EQ(markCentre(otherCorner), unmarked ^ RGB(255, 0, 0)) << "the mark after a frame";
        moveTo(away);
        EXPECT_EQ(markCentre(otherCorner), unmarked) << "the mark left behind";
    }
}

// Esc during a tool's drag, or during a view drag of the right button,
// brings the leaving question, answered "Отмена" at the real box: what the
// drag showed goes, the mouse moves on without it, and nothing the release
// would have done is done. The left button is let go after the box; the right
// one while the box shows, which keeps that release, so the mouse then moves
// with no button held and no word from the window.
TEST_F(EditingToolsTest, AQuestionTakingTheMouseEndsEachToolsDrag)
{
    // The value of viewTool that marks a left-button tool drag rather than a right-button view
    // drag.
    constexpr int kLeftButtonDrag = -1;
    struct ToolCase {
        const char* name;
        int tool;
        CPoint press;  // a square's corner, where the split and the move snap
        void (*arrange)(CPoint press) = nullptr;  // what the press takes there
        int viewTool = kLeftButtonDrag;  // else the right button drags the view with it
    };
    const ToolCase kCases[] = {
        {"frame selection", TOOL_FRAME_SELECT, {300, 230}},
        {"shape", TOOL_SHAPE, {300, 230}},
        {"split", TOOL_SPLIT, {320, 250}},
        {"move", TOOL_MOVE, {320, 250}},
        {"lamp", TOOL_LAMPS, {380, 370}, LampAt},
        {"camera", TOOL_CAMERA, {380, 370},
         [](CPoint press) {
             g_Palette.AlignmentLinesButton = BUTTON_DOWN;
             CameraAt(press);
         }},
        {"insertion point", TOOL_INSERTION_POINT, {380, 370}, InsertionPointAt},
        {"snap point", TOOL_SNAP_POINT, {380, 370}, [](CPoint) { g_Palette.AlignmentLinesButton = BUTTON_DOWN; }},
        {"motion bounds", TOOL_MOTION_BOUNDS, {380, 370},
         [](CPoint) {
             // Object 0 is made current with no bounds yet, and the plane is ZX.
             g_CurrentAutonomousObject = g_LastAutonomousObject = 0;
             g_BoundCount[0] = 0;
             g_DrawingPlane = PLANE_ZX;
         }},
        {"light source", TOOL_CAMERA, {380, 370}, LightSourceAt},
        // The frame tool, chosen meanwhile, does nothing without the left button.
        {"view drag moving the axes", TOOL_FRAME_SELECT, {380, 370}, nullptr, VIEW_MOVE_AXES},
        {"view drag turning the view", TOOL_FRAME_SELECT, {380, 370}, nullptr, VIEW_ROTATE},
        {"view drag panning", TOOL_FRAME_SELECT, {380, 370}, nullptr, VIEW_PAN},
        {"view drag zooming", TOOL_FRAME_SELECT, {380, 370}, nullptr, VIEW_ZOOM},
        {"view drag framing a zoom", TOOL_FRAME_SELECT, {380, 370}, nullptr, VIEW_ZOOM_FRAME},
    };
    const CPoint dragged(420, 300), away(520, 180);
    // Saved so it can be put back after the loop; the left-drag cases also run with it.
    const int startingViewTool = g_ViewTool;
    for (const ToolCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const bool viewDrag = c.viewTool != kLeftButtonDrag;
        EmptyScene();  // the view a view drag changed
        ResetDrawingState();
        ResetTools();
        // The shape band flag is not among the globals ResetTools sets.
        g_ShapeBandActive = 0;
        const auto [left, right] = TwoSquares();
        SelectPolygon(left);
        // Set directly, beside SelectPolygon, so the flag is 1 for every case.
        g_AnyPolygonSelected = 1;
        g_CurrentTool = c.tool;
        ResetPlacements();
        if (c.arrange != nullptr)
            c.arrange(c.press);
        // The y of the camera position, of the insertion point position and of light source 0. A
        // release that placed any of them would change this list.
        const auto placedY = [] {
            return std::vector<double>{g_CameraY[kPlacementPosition], g_InsertionY[kPlacementPosition],
                                       g_LightSource[0].Y};
        };
        const std::vector<double> placedBefore = placedY();
        g_ViewTool = viewDrag ? c.viewTool : startingViewTool;
        dlg->RedrawScene();
        Send(MouseAction::Move, c.press);
        Send(viewDrag ? MouseAction::RightDown : MouseAction::LeftDown, c.press);
        for (int i = 1; i <= 3; ++i)
            Send(MouseAction::Move, c.press + CPoint((dragged.x - c.press.x) * i / 3, (dragged.y - c.press.y) * i / 3));
        // The press must have started a drag; otherwise the checks after Esc would pass without
        // testing anything.
        ASSERT_NE(viewDrag ? g_RightDragState : g_LeftDragState, DRAG_NONE);
        const auto askToLeave = [this] { platform::test::SendKey(*dlg, VK_ESCAPE); };
        if (viewDrag) {
            // The right release is sent while the box is still up, so the window never receives
            // it.
            AnswerAtTheRealBox("Отмена", askToLeave, [&] { Send(MouseAction::RightUp, dragged); });
        } else {
            AnswerAtTheRealBox("Отмена", askToLeave);
            // The left release comes only after the box has been answered.
            Send(MouseAction::LeftUp, dragged);
        }
        platform::test::PumpEvents();
        // The screen right after the box. The moves that follow must leave it unchanged, since no
        // drag should remain to follow them.
        const std::vector<COLORREF> afterTheBox = DrawingAreaPixels();
        for (int i = 1; i <= 3; ++i)
            Send(MouseAction::Move, dragged + CPoint((away.x - dragged.x) * i / 3, (away.y - dragged.y) * i / 3));
        platform::test::PumpEvents();

        EXPECT_EQ(g_LeftDragState, DRAG_NONE);
        EXPECT_EQ(g_RightDragState, DRAG_NONE);
        EXPECT_EQ(g_FrameDragActive, 0);
        EXPECT_EQ(g_ShapeBandActive, 0);
        EXPECT_EQ(g_SideBand.shown, 0) << "a band a fresh frame would draw again";
        // The drawing, the selection and the placed pairs must all be as they were before the
        // press.
        EXPECT_EQ(g_PointCount, 10);
        EXPECT_DOUBLE_EQ(g_PointX[left], 320.0);
        EXPECT_EQ(g_PolygonSelected[left - 1], MARK_SELECTED);
        EXPECT_EQ(g_PolygonSelected[right - 1], MARK_NONE);
        EXPECT_TRUE(placedY() == placedBefore) << "a pair or light source placed by a release never seen";
        EXPECT_EQ(g_BoundCount[0], 0) << "a motion bound opened by the press, with no end";
        const std::vector<COLORREF> shown = DrawingAreaPixels();
        EXPECT_TRUE(shown == afterTheBox) << "the view or a mark followed the mouse with no drag left";
        dlg->RedrawScene();
        EXPECT_TRUE(DrawingAreaPixels() == shown) << "marks of the drag left on the screen";
    }
    // Globals that neither ResetTools nor the fixture setup restores are put back for the tests
    // that follow.
    g_ViewTool = startingViewTool;
    g_LastLampIndex = -1;
    g_LightSourceCount = 0;
    g_CurrentAutonomousObject = g_LastAutonomousObject = -1;
    g_Palette.LightingButton = g_Palette.AlignmentLinesButton = BUTTON_UP;
}

// A click with the hand still, and a double click, of every tool whose press
// makes or takes something its release would commit or take back: the
// document is written byte for byte as before, its polygons in their order,
// and leaving asks nothing.
TEST_F(EditingToolsTest, AStillClickOfAnyEditingToolLeavesTheDocumentAsItWas)
{
    struct StillCase {
        const char* name;
        int tool;
        CPoint press;
        void (*arrange)(CPoint press) = nullptr;
        const char* refusal = nullptr;  // the stop box each click brings
        // A false doubleClick skips the double-click run for that case.
        bool doubleClick = true;        // false where a double click opens a dialog
    };
    // Slot 1 is the left square's first slot, as TwoSquares returns it on an empty drawing.
    const auto selectLeft = [](CPoint) { SelectPolygon(1); };
    const auto selectLeftWithCorners = [](CPoint) {
        SelectPolygon(1);
        // Point slots 1 to 5 are the left square's four corners and its closing copy.
        for (int slot = 1; slot <= 5; ++slot)
            g_PointSelected[slot] = MARK_SELECTED;
        g_AnyPointSelected = 1;
    };
    // topEdge is the midpoint of the left square's top edge, corner its top-left vertex, inside
    // its centre, and away an empty spot.
    const CPoint topEdge(340, 250), corner(320, 250), inside(340, 270), away(380, 370);
    const StillCase kCases[] = {
        {"vertex, on the first square's top edge", TOOL_MOVE_POINT, topEdge},
        {"vertex, on a corner", TOOL_MOVE_POINT, corner},
        {"move", TOOL_MOVE, inside, selectLeft},
        {"deform", TOOL_DEFORM, corner, selectLeftWithCorners},
        {"extrude", TOOL_EXTRUDE, inside, selectLeft},
        {"rotate polygons", TOOL_ROTATE, inside, selectLeft},
        {"rotate vertices", TOOL_ROTATE_VERTICES, corner, selectLeftWithCorners},
        {"split, on a corner", TOOL_SPLIT, corner, nullptr,
         "Для деления надо выбрать две разные вершины одного полигона."},
        {"frame selection", TOOL_FRAME_SELECT, inside},
        {"lamp", TOOL_LAMPS, away, LampAt, nullptr, false},
        {"camera", TOOL_CAMERA, away, CameraAt, nullptr, false},
        {"light source", TOOL_CAMERA, away, LightSourceAt, nullptr, false},
        {"insertion point", TOOL_INSERTION_POINT, away, InsertionPointAt},
    };
    for (const StillCase& c : kCases) {
        for (const bool twice : {false, true}) {
            if (twice && !c.doubleClick)
                continue;
            SCOPED_TRACE(std::string(c.name) + (twice ? ", a double click" : ", a click"));
            ResetDrawingState();
            ResetTools();
            ResetPlacements();
            TwoSquares();
            // The tool table row gives the globals that select the tool. Setting them from the row
            // and asserting that CurrentToolRow resolves back to the same row checks that the
            // click runs the intended tool.
            const ToolRow* row = FindToolRow(c.tool);
            ASSERT_NE(row, nullptr);
            g_CurrentTool = CurrentToolValue(*row);
            g_MoveWholePolygons = row->target == EditTarget::Vertices ? 0 : 1;
            g_Palette.ExtrudeToolButton = row->extrudes ? BUTTON_DOWN : BUTTON_UP;
            g_RotationTarget = row->target == EditTarget::Vertices ? ROTATE_POINTS : ROTATE_POLYGONS;
            ASSERT_EQ(&CurrentToolRow(), row);
            if (c.arrange != nullptr)
                c.arrange(c.press);
            dlg->RedrawScene();
            // The modified flag and the remembered save are cleared before the bytes are taken, so
            // afterwards leaving should have nothing to ask about.
            g_DocumentModified = 0;
            ForgetWrittenDocument();
            const std::string before = Written();
            if (c.refusal != nullptr)
                responder.ExpectMessageBox(c.refusal, IDOK, MB_ICONSTOP);

            Send(MouseAction::Move, c.press);
            Send(MouseAction::LeftDown, c.press);
            Send(MouseAction::LeftUp, c.press);
            if (twice) {
                // A double click follows the first click as a LeftDoubleClick press and its own
                // release, in the order the platform delivers them.
                Send(MouseAction::LeftDoubleClick, c.press);
                Send(MouseAction::LeftUp, c.press);
            }

            EXPECT_TRUE(responder.AllConsumed());
            EXPECT_EQ(g_LeftDragState, DRAG_NONE);
            EXPECT_TRUE(Written() == before) << "the document a save writes";
            EXPECT_FALSE(LeavingAsksAtTheRealBox());
        }
    }
    // Clears the lamp, light source and placements the last cases left for the tests that follow.
    ResetPlacements();
}

}  // namespace
