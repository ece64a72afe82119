// The tool table: every tool has one row, every tool the palette selects is
// in it, and the main window runs each row's parts at their places among the
// steps of its mouse handlers.
#include "ViewFixture.h"

#include "drawing/ToolTable.h"
#include "platform/qt/testing/TestSupport.h"
#include "shell/PaletteTable.h"

#include <algorithm>

namespace {

using platform::test::MouseAction;

// Each mode in kToolModes must match exactly one row that has both a press and a release handler.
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
    // With each listed mode counted once, an equal size leaves no row for a tool outside the list,
    // provided the list holds each mode only once.
    EXPECT_EQ(ToolRows().size(), std::size(kToolModes));
}

class ToolTableWindowTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The tool and drag globals are shared by every test of the binary, so they are put back
        // at fixed start values before each test.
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
    void Send(MouseAction action, CPoint p) { platform::test::SendMouse(*dlg, action, p); }
    // Offsets from the view centre in window pixels; for example, At(-40, 0) is (360, 300).
    CPoint At(int dx, int dy) const { return CPoint(static_cast<int>(kCx) + dx, static_cast<int>(kCy) + dy); }
};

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
        // -1 makes the lookup fail unless the button press itself set a tool, so no earlier tool
        // can pass for it.
        g_CurrentTool = -1;
        const CRect& r = FindPaletteButton(button)->rect;
        // Press and release 2 pixels inside the button's top-left corner, so the click lands on
        // that button.
        Send(MouseAction::LeftDown, CPoint(r.left + 2, r.top + 2));
        Send(MouseAction::LeftUp, CPoint(r.left + 2, r.top + 2));
        const ToolRow* row = FindToolRow(g_CurrentTool);
        ASSERT_NE(row, nullptr) << "button " << button << " selects tool " << g_CurrentTool;
        EXPECT_EQ(row->tool, g_CurrentTool);
    }
}

// The side follows the mouse before the view drags take the move, so a pan
// with the right button does not leave it behind.
TEST_F(ToolTableWindowTest, PolygonSideFollowsTheMouseDuringARightButtonPan)
{
    g_ViewTool = VIEW_PAN;
    Send(MouseAction::Move, At(-40, 0));
    // The left press starts the polygon side, and the right press starts the pan with the right
    // button.
    Send(MouseAction::LeftDown, At(-40, 0));
    ASSERT_EQ(g_LeftDragState, DRAG_PRESSED);
    Send(MouseAction::RightDown, At(-40, 0));
    ASSERT_EQ(g_RightDragState, DRAG_PRESSED);
    // The expected X comes from the view before this move, because the side has to take the mouse
    // before the pan shifts the view.
    const double expectedX = dlg->WindowToModel(At(30, 20).x, At(30, 20).y).x;
    // -1 ensures that a handler which never updates the cursor fails the check.
    g_CursorWorldX = -1.0;

    Send(MouseAction::Move, At(30, 20));

    EXPECT_DOUBLE_EQ(g_CursorWorldX, expectedX);
    Send(MouseAction::RightUp, At(30, 20));
    Send(MouseAction::LeftUp, At(30, 20));
}

}  // namespace
