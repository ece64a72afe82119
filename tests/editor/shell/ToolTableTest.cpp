// The tool table: every tool has one row, every tool the palette selects is
// in it, each tool the user chooses reads as that tool (it snaps, marks the
// cursor and outlines what it hovers as the user sees it), and the main
// window runs each row's parts at their places among the steps of its mouse
// handlers.
#include "ViewFixture.h"

#include "shell/ToolTable.h"
#include "platform/qt/testing/TestSupport.h"
#include "shell/PaletteTable.h"

#include <algorithm>

namespace {

using platform::test::MouseAction;

// Each tool in kToolModes must match exactly one entry of ToolRows(), so a repeated row gives a
// count of 2, and the row FindToolRow returns must have both a press and a release handler.
TEST(ToolTableTest, EveryToolHasExactlyOneRowWithAPressAndARelease)
{
    for (const ToolMode tool : kToolModes) {
        const auto rows = ToolRows();
        const auto count = std::count_if(rows.begin(), rows.end(), [tool](const ToolRow& r) { return r.tool == tool; });
        EXPECT_EQ(count, 1) << "tool " << tool;
        const ToolRow* row = FindToolRow(tool);
        ASSERT_NE(row, nullptr) << "tool " << tool;
        EXPECT_NE(row->press, nullptr) << "tool " << tool;
        EXPECT_NE(row->release, nullptr) << "tool " << tool;
    }
    // Each listed tool is counted once, and the table has as many rows as kToolModes has tools, so
    // no row can belong to a tool that is not listed, provided kToolModes holds no repeats.
    EXPECT_EQ(ToolRows().size(), std::size(kToolModes));
}

// The tool and drag state are globals shared across tests. Each test here therefore starts from
// the polygon tool, the axis-move view tool, no pressed drags and no active snap, whatever the
// previous test left behind.
class ToolTableWindowTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ResetTools();
    }
    static void ResetTools()
    {
        g_CurrentTool = TOOL_POLYGON;
        g_ViewTool = VIEW_MOVE_AXES;
        g_LeftDragState = g_RightDragState = DRAG_NONE;
        g_PolygonDragMoves = 1;
        g_DimensionFixedMask = 0;
        g_SnapActive = 0;
        g_PolygonFirstX = g_PolygonFirstY = -10000.0;
    }
    // Client point offset from the view centre (kCx, kCy), truncated to whole pixels. For example,
    // At(-40, 0) is 40 pixels left of the centre.
    CPoint At(int dx, int dy) const { return CPoint(static_cast<int>(kCx) + dx, static_cast<int>(kCy) + dy); }
};

// g_CurrentTool is set to -1 before each click, so the tool read afterwards is the one this button
// set and not one left over from the previous button.
TEST_F(ToolTableWindowTest, EveryToolThePaletteSelectsHasARow)
{
    const int kToolButtons[] = {
        PALETTE_LAMP_TOOL,          PALETTE_POLYGON_TOOL,           PALETTE_SNAP_POINT_TOOL,
        PALETTE_VIEW_BOX_TOOL,      PALETTE_MOVE_POLYGONS_TOOL,     PALETTE_ROTATE_VERTICES_TOOL,
        PALETTE_CAMERA_TOOL,        PALETTE_MOTION_BOUNDS_TOOL,     PALETTE_FRAME_SELECT_TOOL,
        PALETTE_EDGE_SELECT_TOOL,   PALETTE_SHAPE_TOOL,             PALETTE_DEFORM_TOOL,
        PALETTE_SPLIT_TOOL,         PALETTE_ROTATE_POLYGONS_TOOL,   PALETTE_MOVE_VERTEX_TOOL,
        PALETTE_ADD_DELETE_VERTEX_TOOL, PALETTE_EXTRUDE_TOOL,       PALETTE_POPUP_MENU_TOOL,
    };
    for (const int button : kToolButtons) {
        g_CurrentTool = -1;
        const CRect& r = FindPaletteButton(button)->rect;
        // A full press and release two pixels inside the button's top-left corner, as a user's
        // click would arrive.
        Send(MouseAction::LeftDown, CPoint(r.left + 2, r.top + 2));
        Send(MouseAction::LeftUp, CPoint(r.left + 2, r.top + 2));
        const ToolRow* row = FindToolRow(g_CurrentTool);
        ASSERT_NE(row, nullptr) << "button " << button << " selects tool " << g_CurrentTool;
        EXPECT_EQ(row->tool, g_CurrentTool);
    }
}

// Each tool as the user chooses it, by its button (the wall from the menu),
// and what it is: whether it snaps to the vertex under the cursor, the mark
// it draws at the cursor and the part under the cursor it outlines.
using Cursor = PlacementCursor;
using Guide = HoverGuide;
// One row of what the user can choose. tool and row can differ: deform, extrude and move polygons
// all leave TOOL_MOVE in g_CurrentTool, and rotate vertices leaves TOOL_ROTATE. Only row tells
// them apart.
struct ChosenTool {
    const char* name;
    int button;  // PALETTE_NONE: the wall, chosen from the menu
    // Document kind set before choosing: the camera button gives TOOL_CAMERA in a project and
    // TOOL_INSERTION_POINT in a static object.
    int document;
    int tool;  // what g_CurrentTool holds then
    ToolMode row;
    bool snaps;
    Cursor cursor;
    Guide guide;
};
const ChosenTool kChosenTools[] = {
    {"lamps", PALETTE_LAMP_TOOL, DOC_PROJECT, TOOL_LAMPS, TOOL_LAMPS, true, Cursor::None, Guide::None},
    {"polygon", PALETTE_POLYGON_TOOL, DOC_PROJECT, TOOL_POLYGON, TOOL_POLYGON, true, Cursor::None, Guide::None},
    {"snap point", PALETTE_SNAP_POINT_TOOL, DOC_PROJECT, TOOL_SNAP_POINT, TOOL_SNAP_POINT, true,
     Cursor::SnapPointMark, Guide::None},
    {"view box", PALETTE_VIEW_BOX_TOOL, DOC_PROJECT, TOOL_VIEW_BOX, TOOL_VIEW_BOX, true, Cursor::None, Guide::None},
    {"move polygons", PALETTE_MOVE_POLYGONS_TOOL, DOC_PROJECT, TOOL_MOVE, TOOL_MOVE, true, Cursor::None,
     Guide::None},
    {"rotate vertices", PALETTE_ROTATE_VERTICES_TOOL, DOC_PROJECT, TOOL_ROTATE, TOOL_ROTATE_VERTICES, true,
     Cursor::None, Guide::None},
    {"camera", PALETTE_CAMERA_TOOL, DOC_PROJECT, TOOL_CAMERA, TOOL_CAMERA, true, Cursor::HandlePair, Guide::None},
    {"insertion point", PALETTE_CAMERA_TOOL, DOC_STATIC_OBJECT, TOOL_INSERTION_POINT, TOOL_INSERTION_POINT, true,
     Cursor::HandlePair, Guide::None},
    {"motion bounds", PALETTE_MOTION_BOUNDS_TOOL, DOC_PROJECT, TOOL_MOTION_BOUNDS, TOOL_MOTION_BOUNDS, true,
     Cursor::None, Guide::None},
    {"frame select", PALETTE_FRAME_SELECT_TOOL, DOC_PROJECT, TOOL_FRAME_SELECT, TOOL_FRAME_SELECT, false,
     Cursor::None, Guide::None},
    {"edge select", PALETTE_EDGE_SELECT_TOOL, DOC_PROJECT, TOOL_EDGE_SELECT, TOOL_EDGE_SELECT, false, Cursor::None,
     Guide::PolygonOutline},
    {"shape", PALETTE_SHAPE_TOOL, DOC_PROJECT, TOOL_SHAPE, TOOL_SHAPE, true, Cursor::None, Guide::None},
    {"deform", PALETTE_DEFORM_TOOL, DOC_PROJECT, TOOL_MOVE, TOOL_DEFORM, true, Cursor::None, Guide::None},
    {"split", PALETTE_SPLIT_TOOL, DOC_PROJECT, TOOL_SPLIT, TOOL_SPLIT, true, Cursor::None, Guide::None},
    {"rotate polygons", PALETTE_ROTATE_POLYGONS_TOOL, DOC_PROJECT, TOOL_ROTATE, TOOL_ROTATE, true, Cursor::None,
     Guide::None},
    {"move vertex", PALETTE_MOVE_VERTEX_TOOL, DOC_PROJECT, TOOL_MOVE_POINT, TOOL_MOVE_POINT, true, Cursor::None,
     Guide::CandidateEdge},
    {"add/delete vertex", PALETTE_ADD_DELETE_VERTEX_TOOL, DOC_PROJECT, TOOL_ADD_DELETE_POINT,
     TOOL_ADD_DELETE_POINT, true, Cursor::None, Guide::CandidateEdge},
    {"extrude", PALETTE_EXTRUDE_TOOL, DOC_PROJECT, TOOL_MOVE, TOOL_EXTRUDE, true, Cursor::None, Guide::None},
    {"popup menu", PALETTE_POPUP_MENU_TOOL, DOC_PROJECT, TOOL_POPUP_MENU, TOOL_POPUP_MENU, false, Cursor::None,
     Guide::PolygonOutline},
    {"wall", PALETTE_NONE, DOC_PROJECT, TOOL_WALL, TOOL_WALL, true, Cursor::None, Guide::None},
};

// A row with no entry in kChosenTools, or one listed twice, fails the first loop. The second loop
// requires a palette button to be listed exactly when IsToolButton calls it a tool button, so
// adding a tool button without an entry fails too.
TEST(ToolTableTest, EveryRowIsAToolTheUserCanChooseAndEveryToolButtonChoosesOne)
{
    for (const ToolRow& row : ToolRows()) {
        const auto chosen = std::count_if(std::begin(kChosenTools), std::end(kChosenTools),
                                          [&row](const ChosenTool& c) { return c.row == row.tool; });
        EXPECT_EQ(chosen, 1) << "tool " << row.tool;
    }
    for (const PaletteButton& button : PaletteButtons()) {
        const bool listed = std::any_of(std::begin(kChosenTools), std::end(kChosenTools),
                                        [&button](const ChosenTool& c) { return c.button == button.index; });
        EXPECT_EQ(IsToolButton(button.index), listed) << "button " << button.index;
    }
}

// Choose changes the document kind and the tests change the snap flag, so both are put back before
// the base teardown runs.
class ChosenToolTest : public ToolTableWindowTest {
protected:
    void TearDown() override
    {
        g_DocumentKind = DOC_PROJECT;
        g_SnapActive = 0;
        ToolTableWindowTest::TearDown();
    }
    // From the palette's first state, so that the button is up and acts.
    void Choose(const ChosenTool& c)
    {
        g_Palette = PaletteStates{};
        // The choice starts from the polygon tool, so a click that changes nothing leaves
        // TOOL_POLYGON and fails the tool check for every entry but the polygon itself.
        g_CurrentTool = TOOL_POLYGON;
        g_DocumentKind = c.document;
        // The wall has no palette button, so its tool is set directly, as the menu would set it.
        if (c.button == PALETTE_NONE) {
            g_CurrentTool = c.tool;
            return;
        }
        const CRect& r = FindPaletteButton(c.button)->rect;
        Send(MouseAction::LeftDown, CPoint(r.left + 2, r.top + 2));
        Send(MouseAction::LeftUp, CPoint(r.left + 2, r.top + 2));
    }
};

// After each choice, the row CurrentToolRow resolves from the global state must agree field by
// field with the table.
TEST_F(ChosenToolTest, EachButtonChoosesTheRowOfItsToolWithWhatThatToolIs)
{
    for (const ChosenTool& c : kChosenTools) {
        Choose(c);
        EXPECT_EQ(g_CurrentTool, c.tool) << c.name;
        const ToolRow& row = CurrentToolRow();
        EXPECT_EQ(row.tool, c.row) << c.name;
        EXPECT_EQ(row.button, c.button) << c.name;
        EXPECT_EQ(row.snaps, c.snaps) << c.name;
        EXPECT_EQ(row.cursor, c.cursor) << c.name;
        EXPECT_EQ(row.guide, c.guide) << c.name;
        if (c.button != PALETTE_NONE) {
            // This compares addresses, so the lookup by button must return the very row object
            // CurrentToolRow returns, not an equal copy.
            EXPECT_EQ(ToolRowOfButton(c.button), &row) << c.name;
        }
    }
}

// A single point sits exactly under the mouse at the view centre. Whether UpdateCursorSnap sets
// g_SnapActive to 1 must match each tool's snaps flag.
TEST_F(ChosenToolTest, EveryToolButOneOfTheSelectionsSnapsToTheVertexUnderTheCursor)
{
    AddDrawingPoint(kCx, kCy, 0.0);
    // Flags the point just added, which is the last in the stream, in g_PolygonEnd.
    g_PolygonEnd[g_PointCount] = 1;
    for (const ChosenTool& c : kChosenTools) {
        Choose(c);
        ASSERT_EQ(g_CurrentTool, c.tool) << c.name;
        // Cleared for each tool, so a 1 left by the previous tool cannot pass for this one.
        g_SnapActive = 0;
        g_MouseX = kCx;
        g_MouseY = kCy;
        dlg->UpdateCursorSnap();
        EXPECT_EQ(g_SnapActive == 1, c.snaps) << c.name;
    }
}

// The side follows the mouse before the view drags take the move, so a pan
// with the right button does not leave it behind.
TEST_F(ToolTableWindowTest, PolygonSideFollowsTheMouseDuringARightButtonPan)
{
    // With VIEW_PAN, the right-button drag pans the view. The left button is pressed first so that
    // both drags are active when the move arrives.
    g_ViewTool = VIEW_PAN;
    Send(MouseAction::Move, At(-40, 0));
    Send(MouseAction::LeftDown, At(-40, 0));
    ASSERT_EQ(g_LeftDragState, DRAG_PRESSED);
    Send(MouseAction::RightDown, At(-40, 0));
    ASSERT_EQ(g_RightDragState, DRAG_PRESSED);
    // Taken before the move, while the view is not yet panned. The test thus requires the side's
    // position to come from the mapping in force before the pan the move performs.
    const double expectedX = dlg->WindowToModel(At(30, 20).x, At(30, 20).y).x;
    // A value the move must overwrite, so a stale position cannot pass.
    g_CursorWorldX = -1.0;

    Send(MouseAction::Move, At(30, 20));

    EXPECT_DOUBLE_EQ(g_CursorWorldX, expectedX);
    // Both buttons are released so that no drag stays pressed after the test.
    Send(MouseAction::RightUp, At(30, 20));
    Send(MouseAction::LeftUp, At(30, 20));
}

}  // namespace
