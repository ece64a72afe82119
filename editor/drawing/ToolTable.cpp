// The tool table and the dispatch of the left button's press and release in
// the drawing area and of the tools' part of the mouse move through it.
#include "drawing/ToolTable.h"

#include <algorithm>

namespace {

using Dlg = COrtavelDlg;

constexpr MoveStep kEarly = MoveStep::BeforePalette;
constexpr MoveStep kLate = MoveStep::AfterViewDrag;
constexpr ReleaseStep kBeforeLines = ReleaseStep::BeforeAlignmentLines;
constexpr ReleaseStep kAfterLines = ReleaseStep::AfterAlignmentLines;

// Only the extrusion (TOOL_MOVE) and the rotation act on a release outside
// the drawing area.
const ToolRow kToolRows[] = {
    // tool, press, move, move step, release, release step, release outside
    {TOOL_LAMPS, &Dlg::LampToolPress, &Dlg::LampToolMove, kLate, &Dlg::LampToolRelease, kBeforeLines, nullptr},
    {TOOL_POLYGON, &Dlg::PolygonToolPress, &Dlg::PolygonToolMove, kEarly, &Dlg::PolygonToolRelease, kBeforeLines,
     nullptr},
    {TOOL_SNAP_POINT, &Dlg::SnapPointToolPress, &Dlg::SnapPointToolMove, kEarly, &Dlg::SnapPointToolRelease,
     kAfterLines, nullptr},
    {TOOL_CAMERA, &Dlg::PlacementToolPress, &Dlg::PlacementToolMove, kLate, &Dlg::PlacementToolReleaseInside,
     kAfterLines, nullptr},
    {TOOL_MOTION_BOUNDS, &Dlg::MotionBoundsToolPress, &Dlg::MotionBoundsToolMove, kLate,
     &Dlg::MotionBoundsToolRelease, kAfterLines, nullptr},
    {TOOL_INSERTION_POINT, &Dlg::PlacementToolPress, &Dlg::PlacementToolMove, kLate,
     &Dlg::PlacementToolReleaseInside, kAfterLines, nullptr},
    {TOOL_VIEW_BOX, &Dlg::ViewBoxToolPress, &Dlg::ViewBoxToolMove, kLate, &Dlg::ViewBoxToolRelease, kBeforeLines,
     &Dlg::AbandonViewBox},
    {TOOL_FRAME_SELECT, &Dlg::FrameSelectToolPress, &Dlg::FrameSelectToolMove, kLate, &Dlg::FrameSelectToolRelease,
     kBeforeLines, nullptr},
    {TOOL_EDGE_SELECT, &Dlg::EdgeSelectToolPress, &Dlg::EdgeSelectToolMove, kLate, &Dlg::EdgeSelectToolRelease,
     kBeforeLines, nullptr},
    {TOOL_SHAPE, &Dlg::ShapeToolPress, &Dlg::ShapeToolMove, kLate, &Dlg::ShapeToolRelease, kBeforeLines, nullptr},
    {TOOL_MOVE, &Dlg::MoveToolPress, &Dlg::MoveToolMove, kLate, &Dlg::MoveToolRelease, kBeforeLines,
     &Dlg::MoveToolReleaseOutside},
    {TOOL_SPLIT, &Dlg::SplitToolPress, &Dlg::SplitToolMove, kLate, &Dlg::SplitToolRelease, kBeforeLines, nullptr},
    {TOOL_ROTATE, &Dlg::RotateToolPress, &Dlg::RotateToolMove, kLate, &Dlg::RotateToolRelease, kBeforeLines,
     &Dlg::RotateToolReleaseOutside},
    {TOOL_MOVE_POINT, &Dlg::MovePointToolPress, &Dlg::MovePointToolMove, kLate, &Dlg::MovePointToolRelease,
     kBeforeLines, nullptr},
    {TOOL_ADD_DELETE_POINT, &Dlg::AddDeletePointToolPress, &Dlg::AddDeletePointToolMove, kLate,
     &Dlg::AddDeletePointToolRelease, kBeforeLines, nullptr},
    // The popup-menu tool's press in the drawing area opens the context menu
    // before this table is consulted; it hovers polygons as the edge select.
    {TOOL_POPUP_MENU, &Dlg::EdgeSelectToolPress, &Dlg::EdgeSelectToolMove, kLate, &Dlg::EdgeSelectToolRelease,
     kBeforeLines, nullptr},
    {TOOL_WALL, &Dlg::WallToolPress, nullptr, kLate, &Dlg::WallToolRelease, kBeforeLines, nullptr},
};

bool AlignmentLinesDown() { return g_Palette.AlignmentLinesButton == BUTTON_DOWN; }

}  // namespace

std::span<const ToolRow> ToolRows() { return kToolRows; }

const ToolRow* FindToolRow(int tool)
{
    const auto row = std::find_if(std::begin(kToolRows), std::end(kToolRows),
                                  [tool](const ToolRow& each) { return each.tool == tool; });
    return row == std::end(kToolRows) ? nullptr : row;
}

bool MoveCurrentTool(COrtavelDlg& dlg, MoveStep step, UINT flags, CPoint point)
{
    const ToolRow* row = FindToolRow(g_CurrentTool);
    if (row == nullptr || row->move == nullptr || row->moveStep != step)
        return false;
    return (dlg.*row->move)(flags, point);
}

void COrtavelDlg::DrawingAreaLButtonDown(UINT flags, CPoint point)
{
    const ToolRow* row = FindToolRow(g_CurrentTool);
    if (row != nullptr && row->press != nullptr)
        (this->*row->press)(flags, point);
}

void COrtavelDlg::DrawingAreaLButtonUp(UINT flags, CPoint point)
{
    const ToolRow* row = FindToolRow(g_CurrentTool);
    if (row == nullptr)
        return;
    if (!m_DrawingRect.PtInRect(point)) {
        if (row->releaseOutside != nullptr)
            (this->*row->releaseOutside)(flags, point);
        return;
    }
    if (row->releaseStep == kBeforeLines && !(this->*row->release)(flags, point))
        return;
    // The release wiped nothing, so the alignment lines of the next side
    // have to be drawn again.
    if (AlignmentLinesDown() && g_PolygonInProgress == 1)
        DrawPlacementCursor();
    if (row->releaseStep == kAfterLines)
        (this->*row->release)(flags, point);
}
