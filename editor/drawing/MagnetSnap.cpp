// The magnet snap: the scan for a point under the cursor, its red marker and
// the snap state every point-placing tool reads; the user's snap points; and
// the XOR cursor mark of the point-placing tools.
#include "shell/OverlayPixels.h"
#include "shell/PointStream.h"
#include "shell/ToolTable.h"
#include "shell/OrtavelDlg.h"
#include "shell/ViewTransform.h"

#include "platform/MessageBox.h"

#include <algorithm>
#include <cmath>

namespace {

// A point is under the cursor inside a square of this half-size (strict).
constexpr double kSnapTolerance = 10.0;

constexpr int kSnapMarkerLead = 2;   // the marker spans x - 2 .. x + 4
constexpr int kSnapMarkerTrail = 4;
constexpr int kNewSnapMarkLead = 1;  // the blue mark of a new snap point: x - 1 .. x + 3
constexpr int kNewSnapMarkTrail = 3;
constexpr int kSnapCursorLead = 1;   // the snap-point tool's cursor: x - 1 .. x + 2
constexpr int kSnapCursorTrail = 2;
constexpr int kPositionMarkHalf = 5;
constexpr int kDirectionMarkHalf = 3;
constexpr int kJointHandleMarkHalf = 3;

constexpr char kDeleteSnapPointsQuestion[] =
    "Точки привязок будут удалены без возможности востановления.\n"
    "                                        Продолжить?";

struct SnapCandidate {
    double x, y, z;
    double dx, dy, dz;
};

bool UnderCursor(double screenX, double screenY)
{
    return std::fabs(g_MouseX - screenX) < kSnapTolerance && std::fabs(g_MouseY - screenY) < kSnapTolerance;
}

bool UnderCursor(const SnapCandidate& c) { return UnderCursor(ScreenX(c.x, c.dx), ScreenY(c.y, c.dy)); }

bool IsMarkedAlready(const SnapCandidate& c)
{
    return g_SnapActive == 1 && g_SnapMark.shown == 1 && ScreenX(c.x, c.dx) == g_SnapScreenX &&
           ScreenY(c.y, c.dy) == g_SnapScreenY;
}

// A vertex dragged by the vertex move does not snap to its own old place.
bool IsGrabbedPoint(double x, double y, double z)
{
    return CurrentToolRow().dragsOneVertex && g_GrabbedPointKind != SNAP_NONE && x == g_GrabbedPointX &&
           y == g_GrabbedPointY && z == g_GrabbedPointZ;
}

bool IsPolygonFirstPoint(double x, double y, double z)
{
    return x == g_PolygonFirstX && y == g_PolygonFirstY && z == g_PolygonFirstZ;
}

bool IsHiddenVertex(int point) { return g_PolygonHidden[point - 1] == 1 && g_ShowHiddenPolygons == 0; }

SnapCandidate DrawingPointCandidate(int i)
{
    return {g_PointX[i], g_PointY[i], g_PointZ[i], g_PointViewOffsetX[i], g_PointViewOffsetY[i], g_PointViewOffsetZ[i]};
}

SnapCandidate SnapPointCandidate(int k)
{
    return {g_SnapPointX[k],       g_SnapPointY[k],       g_SnapPointZ[k],
            g_SnapPointOffsetX[k], g_SnapPointOffsetY[k], g_SnapPointOffsetZ[k]};
}

SnapCandidate JointPivotCandidate(int j)
{
    return {g_JointPivotX[j],       g_JointPivotY[j],       g_JointPivotZ[j],
            g_JointPivotOffsetX[j], g_JointPivotOffsetY[j], g_JointPivotOffsetZ[j]};
}

SnapCandidate JointHandleCandidate(int j)
{
    return {g_JointHandleX[j],       g_JointHandleY[j],       g_JointHandleZ[j],
            g_JointHandleOffsetX[j], g_JointHandleOffsetY[j], g_JointHandleOffsetZ[j]};
}

SnapCandidate BoundEndCandidate(int s, int a)
{
    return {g_BoundEndX[s][a],       g_BoundEndY[s][a],       g_BoundEndZ[s][a],
            g_BoundEndOffsetX[s][a], g_BoundEndOffsetY[s][a], g_BoundEndOffsetZ[s][a]};
}

SnapCandidate BoundStartCandidate(int s, int a)
{
    return {g_BoundStartX[s][a],       g_BoundStartY[s][a],       g_BoundStartZ[s][a],
            g_BoundStartOffsetX[s][a], g_BoundStartOffsetY[s][a], g_BoundStartOffsetZ[s][a]};
}

void ClearSnapState()
{
    g_SnapActive = 0;
    g_SnapScreenX = g_SnapScreenY = 0.0;
    g_SnapTargetX = g_SnapTargetY = g_SnapTargetZ = 0.0;
}

// The red XOR mark: drawn twice at one place it is gone.
void InvertSnapMark(COrtavelDlg& dlg)
{
    CClientDC dc(&dlg);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectObject(&dlg.m_RedBrush);
    dc.IntersectClipRect(&dlg.m_DrawingRect);
    dc.SetROP2(R2_XORPEN);
    const int x = g_SnapMark.x, y = g_SnapMark.y;
    dc.Ellipse(x - kSnapMarkerLead, y - kSnapMarkerLead, x + kSnapMarkerTrail, y + kSnapMarkerTrail);
}

void HideSnapMark(COrtavelDlg& dlg)
{
    if (g_SnapMark.shown == 0)
        return;
    InvertSnapMark(dlg);
    g_SnapMark.shown = 0;
}

void ShowSnapMark(COrtavelDlg& dlg)
{
    HideSnapMark(dlg);
    g_SnapMark = {1, OverlayPixel(g_SnapScreenX), OverlayPixel(g_SnapScreenY)};
    InvertSnapMark(dlg);
}

// The scan of UpdateCursorSnap, one group of candidates after the other; the
// first candidate under the cursor ends it.
class SnapScan {
public:
    explicit SnapScan(COrtavelDlg& dlg) : m_Dlg(dlg) {}

    void Run();

private:
    bool ScanDrawingPoints(bool onlyFirstPoint);
    bool ScanSnapPoints();
    bool ScanJoints();
    bool ScanMotionBounds();
    // Marks the candidate unless it is marked already or, in the solid
    // view, hidden behind a polygon. The scan ends either way.
    void Offer(const SnapCandidate& c, bool testOcclusion);
    // A joint or bound end: no occlusion test.
    bool OfferUnderCursor(const SnapCandidate& c);
    void Take(const SnapCandidate& c);

    COrtavelDlg& m_Dlg;
};

void SnapScan::Run()
{
    g_SnapKind = SNAP_NONE;
    // Without the magnet only the first point of the open polygon pulls, so
    // the polygon can still be closed exactly.
    const bool magnetOff = g_Palette.SnapMagnetButton != BUTTON_DOWN;
    const bool nearFirstPoint =
        UnderCursor(ScreenX(g_PolygonFirstX, g_PolygonFirstOffsetX), ScreenY(g_PolygonFirstY, g_PolygonFirstOffsetY));
    if (!magnetOff || nearFirstPoint) {
        if (ScanDrawingPoints(magnetOff) || ScanSnapPoints() || ScanJoints() || ScanMotionBounds())
            return;
    }
    HideSnapMark(m_Dlg);
    ClearSnapState();
}

bool SnapScan::ScanDrawingPoints(bool onlyFirstPoint)
{
    const int count = std::min(g_PointCount, kDrawingPointCapacity - 1);
    for (int i = 1; i <= count; ++i) {
        if (IsHiddenVertex(i))
            continue;
        const SnapCandidate c = DrawingPointCandidate(i);
        if (!UnderCursor(c) || IsGrabbedPoint(c.x, c.y, c.z))
            continue;
        g_SnapKind = SNAP_DRAWING_POINT;
        if (onlyFirstPoint && !IsPolygonFirstPoint(c.x, c.y, c.z))
            continue;
        Offer(c, true);
        return true;
    }
    return false;
}

bool SnapScan::ScanSnapPoints()
{
    if (g_Palette.ShowSnapPointsButton != BUTTON_DOWN)
        return false;
    const int count = std::min(g_SnapPointCount, kSnapPointCapacity);
    for (int k = 1; k <= count; ++k) {
        const SnapCandidate c = SnapPointCandidate(k);
        if (!UnderCursor(c) || IsGrabbedPoint(c.x, c.y, c.z))
            continue;
        if (g_SnapKind == SNAP_NONE)
            g_SnapKind = SNAP_SNAP_POINT;
        Offer(c, true);
        return true;
    }
    return false;
}

bool SnapScan::ScanJoints()
{
    const bool objectDocument = g_DocumentKind == DOC_CONTROLLED_OBJECT || g_DocumentKind == DOC_AUTONOMOUS_OBJECT;
    if (!objectDocument || g_Palette.ShowCameraButton != BUTTON_DOWN)
        return false;
    const int lastJoint = std::min(g_LastJoint, kJointCapacity - 1);
    for (int j = 0; j <= lastJoint; ++j)
        if (OfferUnderCursor(JointPivotCandidate(j)))
            return true;
    for (int j = 0; j <= lastJoint; ++j)
        if (OfferUnderCursor(JointHandleCandidate(j)))
            return true;
    return false;
}

bool SnapScan::ScanMotionBounds()
{
    if (g_DocumentKind != DOC_PROJECT)
        return false;
    for (int a = 0; a <= g_LastAutonomousObject && a < kAutonomousObjectCapacity; ++a) {
        const int segments = std::min(g_BoundCount[a], kMaxBoundSegments);
        for (int s = 1; s <= segments; ++s)
            if (OfferUnderCursor(BoundEndCandidate(s, a)) || OfferUnderCursor(BoundStartCandidate(s, a)))
                return true;
    }
    return false;
}

bool SnapScan::OfferUnderCursor(const SnapCandidate& c)
{
    if (!UnderCursor(c))
        return false;
    Offer(c, false);
    return true;
}

void SnapScan::Offer(const SnapCandidate& c, bool testOcclusion)
{
    if (IsMarkedAlready(c))
        return;
    if (testOcclusion && g_Palette.SolidBodyButton == BUTTON_DOWN) {
        m_Dlg.IsScreenPointOccluded(c.x - c.dx, c.y - c.dy, c.z - c.dz);
        // A hidden point ends the scan; a marker shown elsewhere stays.
        if (g_OccluderHit == 1)
            return;
    }
    Take(c);
}

void SnapScan::Take(const SnapCandidate& c)
{
    g_SnapScreenX = ScreenX(c.x, c.dx);
    g_SnapScreenY = ScreenY(c.y, c.dy);
    ShowSnapMark(m_Dlg);
    g_SnapActive = 1;
    g_SnapTargetX = c.x;
    g_SnapTargetY = c.y;
    g_SnapTargetZ = c.z;
    g_SnapTargetOffsetX = c.dx;
    g_SnapTargetOffsetY = c.dy;
    g_SnapTargetOffsetZ = c.dz;
}

}  // namespace

void COrtavelDlg::UpdateCursorSnap()
{
    if (!CurrentToolRow().snaps)
        return;
    SnapScan(*this).Run();
}

void COrtavelDlg::DropCursorSnap()
{
    HideSnapMark(*this);
    ClearSnapState();
}

// Only a snap there was is looked for: a frame drawn while a tool borrows
// the snap state makes none.
void COrtavelDlg::RenewCursorSnap()
{
    g_SnapMark.shown = 0;
    if (g_SnapActive != 1)
        return;
    ClearSnapState();
    if (g_Palette.PerspectiveButton == BUTTON_UP)
        UpdateCursorSnap();
}

namespace {

// Without the axis magnet a snapped snap point keeps the drawing plane's depth.
void TakeInPlaneTarget()
{
    switch (g_DrawingPlane) {
    case PLANE_YX:
        g_DragEndX = g_SnapTargetX;
        g_DragEndY = g_SnapTargetY;
        g_DragEndZ = g_OriginZ;
        break;
    case PLANE_YZ:
        g_DragEndX = g_OriginX;
        g_DragEndY = g_SnapTargetY;
        g_DragEndZ = g_SnapTargetZ;
        break;
    case PLANE_ZX:
        g_DragEndX = g_SnapTargetX;
        g_DragEndY = g_OriginY;
        g_DragEndZ = g_SnapTargetZ;
        break;
    default:
        break;
    }
}

}  // namespace

void COrtavelDlg::AddSnapPoint()
{
    if (g_SnapActive == 1 && g_Palette.AxisMagnetButton != BUTTON_DOWN)
        TakeInPlaneTarget();
    // Offsets from zero: the turn below makes them the view's.
    if (!AppendSnapPoint(g_DragEndX, g_DragEndY, g_DragEndZ, 0.0, 0.0, 0.0))
        return;
    g_SnapPointIndex = g_SnapPointCount;
    UpdateSnapPointViewOffsets();

    CClientDC dc(this);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectObject(&m_BlueBrush);
    dc.IntersectClipRect(&m_DrawingRect);
    const int px = OverlayPixel(g_PlacedPointScreenX), py = OverlayPixel(g_PlacedPointScreenY);
    dc.Rectangle(px - kNewSnapMarkLead, py - kNewSnapMarkLead, px + kNewSnapMarkTrail, py + kNewSnapMarkTrail);

    // Re-projected without a redraw, so the blue mark stays until the next one.
    g_RedrawAfterReproject = 0;
    UpdateViewOffsets();
    g_RedrawAfterReproject = 1;
}

void COrtavelDlg::OnDeleteSnapPoints()
{
    if (g_SnapPointCount == 0)
        return;
    if (MessageBox(kDeleteSnapPointsQuestion, "", MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        return;
    for (int k = 1; k <= g_SnapPointCount; ++k)
        g_SnapPointOffsetX[k] = g_SnapPointOffsetY[k] = g_SnapPointOffsetZ[k] = 0.0;
    g_SnapPointIndex = 0;
    g_SnapPointCount = 0;
    RedrawScene();
}

namespace {

constexpr int kCoordinateFieldX = 2;

bool FieldFixed(int field) { return g_DimensionFixed[field] == 1; }

// The coordinate field of a model axis: X, Y and Z are fields 2, 3 and 4.
int CoordinateField(int axis) { return kCoordinateFieldX + axis; }

// A typed coordinate replaces the cursor's window coordinate that shows it;
// one on the plane's depth axis shows nowhere.
void ApplyFixedCoordinates()
{
    if (g_DrawingPlane == PLANE_FREE)
        return;
    // Y is shown upwards: a typed Y lies at origin - value.
    const ModelPoint typed{g_OriginX + g_DimensionValue[CoordinateField(kAxisX)],
                           g_OriginY - g_DimensionValue[CoordinateField(kAxisY)],
                           g_OriginZ + g_DimensionValue[CoordinateField(kAxisZ)]};
    const ScreenPoint shown = PlaneToScreen(typed);
    const PlaneAxes axes = AxesOfPlane(g_DrawingPlane);
    if (FieldFixed(CoordinateField(axes.across)))
        g_OverlayMouseX = shown.x;
    if (FieldFixed(CoordinateField(axes.down)))
        g_OverlayMouseY = shown.y;
}

// Both window coordinates of the cursor come from the panel.
bool BothWindowCoordinatesFixed()
{
    const bool x = FieldFixed(2), y = FieldFixed(3), z = FieldFixed(4);
    if (x && y && z)
        return g_DrawingPlane != PLANE_FREE;
    switch (g_DrawingPlane) {
    case PLANE_YX:
        return x && y && !z;
    case PLANE_ZX:
        return x && z && !y;
    case PLANE_YZ:
        return y && z && !x;
    default:
        return false;
    }
}

void MarkRect(CDC& dc, int x, int y, int lead, int trail) { dc.Rectangle(x - lead, y - lead, x + trail, y + trail); }

void Line(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

CPoint HandleScreenPoint(int which)
{
    return CPoint(OverlayPixel(ScreenX(g_HandleX[which], g_HandleOffsetX[which])),
                  OverlayPixel(ScreenY(g_HandleY[which], g_HandleOffsetY[which])));
}

void DrawPairMark(CDC& dc, int mx, int my)
{
    if (g_GrabbedHandle == HANDLE_DIRECTION) {
        MarkRect(dc, mx, my, kDirectionMarkHalf, kDirectionMarkHalf);
        const CPoint position = HandleScreenPoint(kPlacementPosition);
        Line(dc, mx, my, position.x, position.y);
        return;
    }
    MarkRect(dc, mx, my, kPositionMarkHalf, kPositionMarkHalf);
    if (g_LinkSkeleton == 1 && g_HandleOwner == HANDLE_OWNER_JOINT) {
        const int hx = OverlayPixel(g_JointHandleScreenX), hy = OverlayPixel(g_JointHandleScreenY);
        Line(dc, mx, my, hx, hy);
        MarkRect(dc, hx, hy, kJointHandleMarkHalf, kJointHandleMarkHalf);
    } else {
        const CPoint direction = HandleScreenPoint(kPlacementDirection);
        Line(dc, mx, my, direction.x, direction.y);
    }
    if (g_HandleOwner == HANDLE_OWNER_INSERTION && g_DocumentKind == DOC_CONTROLLED_OBJECT) {
        const int ex = OverlayPixel(ScreenX(g_ObjectCameraX[0], g_ObjectCameraOffsetX[0]));
        const int ey = OverlayPixel(ScreenY(g_ObjectCameraY[0], g_ObjectCameraOffsetY[0]));
        Line(dc, mx, my, ex, ey);
    }
}

}  // namespace

void COrtavelDlg::DrawPlacementCursor()
{
    CClientDC dc(this);
    dc.SelectObject(&g_DarkPen);
    dc.IntersectClipRect(&m_DrawingRect);
    dc.SetROP2(R2_XORPEN);
    const PlacementCursor cursor = CurrentToolRow().cursor;
    if (cursor != PlacementCursor::None) {
        if (g_DimensionFixedMask != 0) {
            WriteDimensionFields();
            ReadDimensionFields();
        }
        ApplyFixedCoordinates();
        if (BothWindowCoordinatesFixed() && g_PlacementCursorPrimed == 0) {
            g_PlacementCursorPrimed = 1;
            if (g_Palette.AlignmentLinesButton != BUTTON_DOWN)
                return;
        }
        const int mx = OverlayPixel(g_OverlayMouseX), my = OverlayPixel(g_OverlayMouseY);
        if (cursor == PlacementCursor::SnapPointMark)
            MarkRect(dc, mx, my, kSnapCursorLead, kSnapCursorTrail);
        else
            DrawPairMark(dc, mx, my);
    }
    if (g_Palette.AlignmentLinesButton == BUTTON_DOWN) {
        const int mx = OverlayPixel(g_OverlayMouseX), my = OverlayPixel(g_OverlayMouseY);
        Line(dc, 0, my, g_ClientWidth, my);
        Line(dc, mx, 0, mx, g_ClientHeight);
    }
}
