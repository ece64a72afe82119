// The motion bounds of the autonomous objects: the storage step of the
// motion-bound tool, deleting the current object's bounds, and drawing them
// over the scene.
#include "platform/MessageBox.h"
#include "shell/DragPoints.h"
#include "shell/OrtavelDlg.h"
#include "shell/OverlayPixels.h"
#include "shell/SkeletonTables.h"

#include <algorithm>

namespace {

constexpr char kTooManyBoundsMessage[] = "Допускается установка не более ста границ движения для одного объекта.";
constexpr char kDeleteBoundsQuestion[] =
    "Границы движения будут удалены без возможности востановления.\n"
    "                                       Продолжить?";  // 39 blanks

using BoundTable = double[kBoundSegmentRows][kAutonomousObjectCapacity];

// The six tables of one end of the segments: coordinates and view offsets.
struct BoundPointTables {
    BoundTable* x;
    BoundTable* y;
    BoundTable* z;
    BoundTable* dx;
    BoundTable* dy;
    BoundTable* dz;
};

const BoundPointTables kPressPoints = {&g_BoundEndX,       &g_BoundEndY,       &g_BoundEndZ,
                                       &g_BoundEndOffsetX, &g_BoundEndOffsetY, &g_BoundEndOffsetZ};
const BoundPointTables kReleasePoints = {&g_BoundStartX,       &g_BoundStartY,       &g_BoundStartZ,
                                         &g_BoundStartOffsetX, &g_BoundStartOffsetY, &g_BoundStartOffsetZ};

bool IsObject(int a) { return a >= 0 && a <= std::min(g_LastAutonomousObject, kAutonomousObjectCapacity - 1); }

int SegmentCount(int a) { return std::clamp(g_BoundCount[a], 0, kMaxBoundSegments); }

CPoint GdiPoint(const BoundPointTables& end, int m, int a)
{
    return CPoint(OverlayPixel(ScreenX((*end.x)[m][a], (*end.dx)[m][a])),
                  OverlayPixel(ScreenY((*end.y)[m][a], (*end.dy)[m][a])));
}

void DrawSegment(CDC& dc, int m, int a)
{
    dc.MoveTo(GdiPoint(kPressPoints, m, a));
    dc.LineTo(GdiPoint(kReleasePoints, m, a));
}

void StoreDragStart(COrtavelDlg& dlg, const BoundPointTables& end, int m, int a)
{
    (*end.x)[m][a] = g_DragStartX;
    (*end.y)[m][a] = g_DragStartY;
    (*end.z)[m][a] = g_DragStartZ;
    dlg.ComputeBoundPointOffsets(g_DragStartX, g_DragStartY, g_DragStartZ, (*end.dx)[m][a], (*end.dy)[m][a],
                                 (*end.dz)[m][a]);
}

// Rows from..to of one end of object a's segments.
void ClearRows(const BoundPointTables& end, int from, int to, int a)
{
    for (BoundTable* table : {end.x, end.y, end.z, end.dx, end.dy, end.dz}) {
        for (int m = from; m <= to; ++m)
            (*table)[m][a] = 0.0;
    }
}

// The press's band is taken away and the drag ends, so that neither the
// mouse's moves nor its release act on a segment that was never opened.
void RefuseSegment(COrtavelDlg& dlg)
{
    dlg.DrawSideRubberBand();
    g_LeftDragState = DRAG_NONE;
    dlg.MessageBox(kTooManyBoundsMessage, "", MB_OK | MB_ICONSTOP);
}

void OpenSegment(COrtavelDlg& dlg, int a)
{
    if (g_BoundCount[a] >= kMaxBoundSegments) {
        RefuseSegment(dlg);
        return;
    }
    const int m = ++g_BoundCount[a];
    StoreDragStart(dlg, kPressPoints, m, a);
}

// A release whose press opened no segment (it switched the view to plane
// ZX) ends the segment the object has last, if any.
void CloseSegment(COrtavelDlg& dlg, int a)
{
    const int m = SegmentCount(a);
    if (m < 1)
        return;
    StoreDragStart(dlg, kReleasePoints, m, a);
    CClientDC dc(&dlg);
    dc.IntersectClipRect(&dlg.m_DrawingRect);
    dc.SelectObject(&g_CurrentPathPen);
    DrawSegment(dc, m, a);
}

// The current object's bounds are red, and so are those of the object whose
// bounds it uses.
bool DrawnAsCurrent(int a)
{
    const int c = g_CurrentAutonomousObject;
    if (a == c)
        return true;
    return IsObject(c) && g_AutonomousOtherWallsOn[c] == 1 && g_AutonomousWallOwner[c] == a;
}

void DrawBoundSegments(CDC& dc, int a)
{
    const int count = SegmentCount(a);
    for (g_BoundSegmentIndex = 1; g_BoundSegmentIndex <= count; ++g_BoundSegmentIndex)
        DrawSegment(dc, g_BoundSegmentIndex, a);
}

}  // namespace

void COrtavelDlg::PlaceBoundPoint()
{
    const int a = g_CurrentAutonomousObject;
    if (!IsObject(a))
        return;
    if (g_LeftDragState == DRAG_PRESSED)
        OpenSegment(*this, a);
    else
        CloseSegment(*this, a);
}

void COrtavelDlg::AbandonBoundSegment()
{
    const int a = g_CurrentAutonomousObject;
    if (!IsObject(a) || SegmentCount(a) < 1)
        return;
    const int m = SegmentCount(a);
    ClearRows(kPressPoints, m, m, a);
    ClearRows(kReleasePoints, m, m, a);
    g_BoundCount[a] = m - 1;
}

void COrtavelDlg::ComputeBoundPointOffsets(double x, double y, double z, double& dx, double& dy, double& dz)
{
    CurrentViewTurn().FromModel(x, y, z, dx, dy, dz);
}

void COrtavelDlg::OnDeleteMotionBounds()
{
    const int a = g_CurrentAutonomousObject;
    if (!IsObject(a) || g_BoundCount[a] == 0)
        return;
    if (MessageBox(kDeleteBoundsQuestion, "", MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    const int count = SegmentCount(a);
    ClearRows(kPressPoints, 1, count, a);
    ClearRows(kReleasePoints, 1, count, a);
    g_BoundCount[a] = 0;
    g_BoundSegmentIndex = 0;
    RedrawScene();
}

void COrtavelDlg::DrawMotionBoundsOverlay()
{
    if (g_DocumentKind != DOC_PROJECT || g_Palette.ShowCameraButton != BUTTON_DOWN ||
        g_Palette.ParallelButton != BUTTON_DOWN)
        return;
    CClientDC dc(this);
    dc.IntersectClipRect(&m_DrawingRect);
    for (g_AutonomousIndex = 0; IsObject(g_AutonomousIndex); ++g_AutonomousIndex) {
        dc.SelectObject(DrawnAsCurrent(g_AutonomousIndex) ? &g_CurrentPathPen : &g_PathPen);
        DrawBoundSegments(dc, g_AutonomousIndex);
    }
}
