// Appending drawing points: the polygon being drawn grows point by point and
// closes on its first point. Also the GDI marks of that polygon, which every
// frame draws again, and the GDI rubber bands of the mouse tools.
#include "shell/PointStream.h"

#include "drawing/ConstrainedSide.h"
#include "shell/InvertingOverlayDC.h"
#include "shell/ToolTable.h"
#include "shell/Capacity.h"
#include "shell/OrtavelDlg.h"

#include "platform/MessageBox.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kOutsideSnapMessage[] = "Чертеж вне привязки допускается только в плоскости.";

// A release this close to the first point on screen (strictly, on both axes)
// closes the polygon.
constexpr double kCloseDistance = 10.0;
// Values this small are rounding noise of a side along an axis.
constexpr double kDimensionNoise = 1e-7;
// The first-point mark: a circle from (x - 3, y - 3) to (x + 4, y + 4).
constexpr int kFirstPointMarkBefore = 3;
constexpr int kFirstPointMarkAfter = 4;
// A point placed at a pixel comes back from the model as much as a rounding
// error below it; it is shown on that pixel, where its side was drawn.
constexpr double kPixelRoundingSlack = 1e-6;

// Room a call needs so that the polygon it leaves open can always be closed:
// the opening call its two points and the closing copy, an adding call its
// point and the closing copy, the closing call the copy alone.
constexpr int kOpeningRoom = 3;
constexpr int kAddingRoom = 2;
constexpr int kClosingRoom = 1;

bool IsObjectDocument()
{
    return g_DocumentKind == DOC_CONTROLLED_OBJECT || g_DocumentKind == DOC_AUTONOMOUS_OBJECT;
}

bool AxisMagnetDown() { return g_Palette.AxisMagnetButton == BUTTON_DOWN; }

bool RefusesFreeViewPoint()
{
    if (g_DrawingPlane != PLANE_FREE)
        return false;
    return g_SnapActive == 0 || (g_PolygonStartedOnSnap == 0 && g_PolygonInProgress == 0);
}

bool MouseOnFirstPoint()
{
    const double sx = ScreenX(g_PolygonFirstX, g_PolygonFirstOffsetX);
    const double sy = ScreenY(g_PolygonFirstY, g_PolygonFirstOffsetY);
    return std::fabs(g_MouseX - sx) < kCloseDistance && std::fabs(g_MouseY - sy) < kCloseDistance;
}

bool ClosesPolygon()
{
    return g_ClosePolygonNow == 1 || (g_SnapActive == 1 && MouseOnFirstPoint());
}

// Colour-key polygons carry their key colour as 0..255; others the drawing
// colour as 0..1. Every point takes the material's blend; only the first
// point's is read when drawing, but all of them reach the files.
void StampPointMaterial(int slot)
{
    g_PointBlend[slot] = g_Material.BlackTransparency;
    if (g_Material.ColorKeyOn == 1) {
        g_PointColorR[slot] = g_Material.KeyRed;
        g_PointColorG[slot] = g_Material.KeyGreen;
        g_PointColorB[slot] = g_Material.KeyBlue;
    } else {
        g_PointColorR[slot] = g_DrawingColorR;
        g_PointColorG[slot] = g_DrawingColorG;
        g_PointColorB[slot] = g_DrawingColorB;
    }
    g_PointSelected[slot] = MARK_NONE;
}

void StampOwnPoint(int slot)
{
    StampPointMaterial(slot);
    g_PolygonEnd[slot] = 0;
    g_PolygonTextured[slot] = 0;
    if (IsObjectDocument())
        g_PointJoint[slot] = g_BindJoint;
}

void StampAttributeSlot(int slot)
{
    g_PolygonTransparent[slot] = g_Material.TransparencyOn == 1 ? 1 : 0;
    g_PolygonLit[slot] = g_Material.ConsiderLighting;
    g_PolygonSelected[slot] = MARK_NONE;
    g_PolygonHidden[slot] = 0;
    if (IsObjectDocument())
        g_PointJoint[slot] = g_BindJoint;
}

// With the axis magnet up a snap target lends only its in-plane coordinates;
// the depth stays on the origin's plane.
void TakeSnapTargetInPlane()
{
    switch (g_DrawingPlane) {
    case PLANE_YX:
        g_DragEndX = g_SnapTargetX, g_DragEndY = g_SnapTargetY, g_DragEndZ = g_OriginZ;
        break;
    case PLANE_YZ:
        g_DragEndY = g_SnapTargetY, g_DragEndZ = g_SnapTargetZ, g_DragEndX = g_OriginX;
        break;
    case PLANE_ZX:
        g_DragEndX = g_SnapTargetX, g_DragEndZ = g_SnapTargetZ, g_DragEndY = g_OriginY;
        break;
    default:
        break;
    }
}

void ClearFirstPoint()
{
    g_PolygonFirstX = g_PolygonFirstY = g_PolygonFirstZ = 0.0;
    g_PolygonFirstOffsetX = g_PolygonFirstOffsetY = g_PolygonFirstOffsetZ = 0.0;
}

void RememberLastPoint(int slot)
{
    g_PolygonLastX = g_PointX[slot];
    g_PolygonLastY = g_PointY[slot];
    g_PolygonLastZ = g_PointZ[slot];
}

double AngleToPlane(double component, double length)
{
    // Rounding can put |component| / length a hair above 1, where asin has no value.
    const double sine = std::clamp(component / length, -1.0, 1.0);
    return std::fabs(std::asin(sine)) / g_DegToRad;
}

void ShowSideValues()
{
    const double dx = g_CursorWorldX - g_DragStartX;
    const double dy = g_CursorWorldY - g_DragStartY;
    const double dz = g_CursorWorldZ - g_DragStartZ;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    g_DimensionValue[1] = length;
    if (length == 0.0) {
        g_DimensionValue[2] = g_DimensionValue[3] = g_DimensionValue[4] = 0.0;
        return;
    }
    g_DimensionValue[2] = AngleToPlane(dy, length);
    g_DimensionValue[3] = AngleToPlane(dx, length);
    g_DimensionValue[4] = AngleToPlane(dz, length);
    for (int field = 1; field <= kDimensionFieldCount; ++field)
        if (g_DimensionValue[field] < kDimensionNoise)
            g_DimensionValue[field] = 0.0;
}

}  // namespace

// ---------------------------------------------------------------------------
// AppendDrawingPoint

namespace {

// The point a release places: the constrained end, the mouse point or the
// snap target, by the placement rule.
void AppendReleasePoint(COrtavelDlg& dlg)
{
    if (g_DimensionFixedMask == 0 && g_SnapActive == 1 && !AxisMagnetDown() && g_DrawingPlane != PLANE_FREE)
        TakeSnapTargetInPlane();
    const bool wholeTarget =
        g_DimensionFixedMask == 0 && g_SnapActive == 1 && (AxisMagnetDown() || g_DrawingPlane == PLANE_FREE);
    if (wholeTarget)
        AppendStreamPoint(g_SnapTargetX, g_SnapTargetY, g_SnapTargetZ);
    else
        AppendStreamPoint(g_DragEndX, g_DragEndY, g_DragEndZ);
    const int slot = g_PointIndex;
    if (g_DimensionFixedMask != 0)
        SetPointOffsets(slot, g_SideEndOffsetX, g_SideEndOffsetY, g_SideEndOffsetZ);
    else if (wholeTarget)
        SetPointOffsets(slot, g_SnapTargetOffsetX, g_SnapTargetOffsetY, g_SnapTargetOffsetZ);
    else
        dlg.UpdatePointViewOffsets();
    StampOwnPoint(slot);
    RecordNeutralPoint(slot);
    RememberLastPoint(slot);
}

void AppendFirstPoint(COrtavelDlg& dlg)
{
    AppendStreamPoint(g_DragStartX, g_DragStartY, g_DragStartZ);
    const int slot = g_PointIndex;
    StampOwnPoint(slot);
    if (g_Material.ColorKeyOn == 1)
        g_PointBlend[slot] = kColorKeyBlend;
    g_PolygonFirstX = g_PointX[slot];
    g_PolygonFirstY = g_PointY[slot];
    g_PolygonFirstZ = g_PointZ[slot];
    // A start on a snap target keeps the target's offsets, which the press
    // put into the first point's offsets.
    if ((g_PolygonStartedOnSnap == 1 && AxisMagnetDown()) || g_DrawingPlane == PLANE_FREE)
        SetPointOffsets(slot, g_PolygonFirstOffsetX, g_PolygonFirstOffsetY, g_PolygonFirstOffsetZ);
    else
        dlg.UpdatePointViewOffsets();
    g_PolygonFirstOffsetX = g_PointViewOffsetX[slot];
    g_PolygonFirstOffsetY = g_PointViewOffsetY[slot];
    g_PolygonFirstOffsetZ = g_PointViewOffsetZ[slot];
    RecordNeutralPoint(slot);
}

// The open polygon's sides are green XOR lines over the drawing, and its
// first point is ringed with the same pen.
class OpenSideDC : public DrawingAreaDC {
public:
    explicit OpenSideDC(COrtavelDlg& dlg) : DrawingAreaDC(dlg)
    {
        SelectObject(&g_GreenPen);
        SetROP2(R2_XORPEN);
    }

    void Side(CPoint from, CPoint to) { Line(from.x, from.y, to.x, to.y); }

    void RingFirstPoint(CPoint p)
    {
        SelectStockObject(NULL_BRUSH);
        Ellipse(p.x - kFirstPointMarkBefore, p.y - kFirstPointMarkBefore, p.x + kFirstPointMarkAfter,
                p.y + kFirstPointMarkAfter);
    }
};

// The side just placed, from the band start to the placed point; the
// opening side also rings the first point.
void DrawPlacedSide(COrtavelDlg& dlg, bool markFirstPoint)
{
    OpenSideDC dc(dlg);
    const CPoint start(OverlayPixel(g_LastPointScreenX), OverlayPixel(g_LastPointScreenY));
    dc.Side(start, CPoint(OverlayPixel(g_PlacedPointScreenX), OverlayPixel(g_PlacedPointScreenY)));
    if (markFirstPoint)
        dc.RingFirstPoint(start);
}

// Where drawing point `slot` shows, as whole client pixels.
CPoint ShownPointPixel(int slot)
{
    return CPoint(OverlayPixel(ScreenX(g_PointX[slot], g_PointViewOffsetX[slot]) + kPixelRoundingSlack),
                  OverlayPixel(ScreenY(g_PointY[slot], g_PointViewOffsetY[slot]) + kPixelRoundingSlack));
}

// The open polygon's points follow the last closing point.
int OpenPolygonFirstSlot()
{
    int first = g_PointCount;
    while (first > 1 && g_PolygonEnd[first - 1] != 1)
        --first;
    return first;
}

void InvertSideBand(COrtavelDlg& dlg)
{
    InvertingOverlayDC dc(dlg);
    dc.MoveTo(g_SideBand.fromX, g_SideBand.fromY);
    dc.LineTo(g_SideBand.toX, g_SideBand.toY);
}

// A NOT-drawn rectangle from (fromX, fromY) to the overlay point.
void DrawOverlayFrame(COrtavelDlg& dlg, double fromX, double fromY)
{
    InvertingOverlayDC dc(dlg);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(OverlayPixel(fromX), OverlayPixel(fromY), OverlayPixel(g_OverlayMouseX), OverlayPixel(g_OverlayMouseY));
}

int AppendClosingPoint()
{
    AppendStreamPoint(g_PolygonFirstX, g_PolygonFirstY, g_PolygonFirstZ);
    const int slot = g_PointIndex;
    SetPointOffsets(slot, g_PolygonFirstOffsetX, g_PolygonFirstOffsetY, g_PolygonFirstOffsetZ);
    StampPointMaterial(slot);
    g_PolygonEnd[slot] = 1;
    if (IsObjectDocument())
        g_PointJoint[slot] = kNoJoint;
    RecordNeutralPoint(slot);
    return slot;
}

}  // namespace

void COrtavelDlg::AppendDrawingPoint()
{
    if (g_PointCount == 0)
        g_PolygonEnd[0] = 1;
    g_PointIndex = g_PointCount;
    if (RefusesFreeViewPoint()) {
        AfxMessageBox(kOutsideSnapMessage, MB_ICONSTOP);
        return;
    }
    const bool opening = g_PolygonInProgress == 0;
    const bool closing = !opening && ClosesPolygon();
    if (!CheckDrawingPointRoom(opening ? kOpeningRoom : closing ? kClosingRoom : kAddingRoom))
        return;

    g_UndoKind = UNDO_POLYGON;
    if (g_UndoAvailable == 0) {
        g_UndoAvailable = 1;
        ShowPaletteImageFor(PALETTE_UNDO, IDI_UNDO_UP);
    }
    const bool feedback = CurrentToolRow().drawsPlacedSides;

    if (opening) {
        StampAttributeSlot(g_PointCount);
        AppendFirstPoint(*this);
        AppendReleasePoint(*this);
        g_PolygonInProgress = 1;
        if (feedback)
            DrawPlacedSide(*this, true);
        return;
    }
    if (!closing) {
        AppendReleasePoint(*this);
        g_PolygonInProgress = 1;
        if (feedback)
            DrawPlacedSide(*this, false);
        return;
    }

    const int closingSlot = AppendClosingPoint();
    if (feedback)
        DrawPlacedSide(*this, false);
    g_PolygonInProgress = 0;
    if (g_Palette.FillTextureButton == BUTTON_DOWN)
        FinishPolygon();
    else
        g_PolygonTextured[closingSlot] = 0;
    if (g_Palette.FillColorButton == BUTTON_DOWN) {
        g_CellsOnly = 1;
        FinishPolygon();
        g_CellsOnly = 0;
    }
    if (g_SuppressPointRedraw != 1)
        RedrawScene();
    DropCursorSnap();
    ClearFirstPoint();
}

// ---------------------------------------------------------------------------
// Rubber bands

void COrtavelDlg::DrawSideRubberBand()
{
    if (g_DimensionFixedMask != 0) {
        // The constrained side draws its own band.
        if (g_DrawingPlane == PLANE_FREE)
            ComputeConstrainedSideFree();
        else
            ComputeConstrainedSide();
        return;
    }
    DrawSideBandLine();
    if (!CurrentToolRow().showsSideValues)
        return;
    if (g_DrawingPlane == PLANE_FREE && g_SnapActive == 0) {
        for (int field = 1; field <= kDimensionFieldCount; ++field)
            g_DimensionValue[field] = 0.0;
        return;
    }
    ShowSideValues();
}

// NOT drawing from the band start to the overlay point; a band shown is
// erased where it stands instead, wherever these points have gone since.
void COrtavelDlg::DrawSideBandLine()
{
    if (g_SideBand.shown == 1) {
        EraseSideBand();
        return;
    }
    g_SideBand = {1, OverlayPixel(g_LastPointScreenX), OverlayPixel(g_LastPointScreenY), OverlayPixel(g_OverlayMouseX),
                  OverlayPixel(g_OverlayMouseY)};
    InvertSideBand(*this);
}

void COrtavelDlg::EraseSideBand()
{
    if (g_SideBand.shown == 0)
        return;
    InvertSideBand(*this);
    g_SideBand.shown = 0;
}

void COrtavelDlg::RestoreWipedMarks()
{
    if (g_SideBand.shown == 1)
        InvertSideBand(*this);
    RenewCursorSnap();
}

// Every frame wipes the GDI marks of the polygon being drawn, so each draws
// them again as they were: its sides and its first point's ring while the
// polygon tool is chosen.
void COrtavelDlg::DrawOpenPolygonOverlay()
{
    if (g_Palette.ParallelButton != BUTTON_DOWN || g_PolygonInProgress != 1)
        return;
    OpenSideDC dc(*this);
    const int first = OpenPolygonFirstSlot();
    for (int slot = first; slot < g_PointCount; ++slot)
        dc.Side(ShownPointPixel(slot), ShownPointPixel(slot + 1));
    if (CurrentToolRow().showsOpenPolygon)
        dc.RingFirstPoint(ShownPointPixel(first));
}

void COrtavelDlg::DrawZoomRectangle() { DrawOverlayFrame(*this, g_ViewDragX, g_ViewDragY); }

void COrtavelDlg::DrawSelectionFrame() { DrawOverlayFrame(*this, g_PressX, g_PressY); }
