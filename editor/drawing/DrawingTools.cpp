// The left button in the drawing area for the tools that put new things
// into the scene: polygon sides, shapes, wall guide lines, snap points,
// editor lamps, boxes of view and motion bounds. The press decides, the
// release commits; a refusal is a stop box that changes nothing else.
#include "drawing/ConstrainedSide.h"
#include "materials/EditorLamps.h"
#include "shell/Capacity.h"
#include "shell/OrtavelDlg.h"

#include "shell/DragPoints.h"
#include "shell/PalettePainting.h"
#include "shell/ToolTable.h"
#include "shell/ViewTransform.h"

#include "resources/ResourceIds.h"

#include <algorithm>
#include <cmath>

namespace {

// Field 1 holds the side length and fields 2..kDimensionFieldCount come after it, so unlocking
// from kFirstCoordinateField upward leaves field 1's lock flag and lock box as they were.
constexpr int kLengthFieldNumber = 1;
constexpr int kFirstCoordinateField = 2;

// Refusals of the presses and releases.
constexpr char kZeroLengthMessage[] = "Введенная длина стороны полигона не может быть равна нулю.";
// Every text named Message below goes to MessageBox with MB_OK | MB_ICONSTOP. Every text named
// Question goes with MB_YESNO: a Yes runs the offered remedy, but the press that asked still ends
// without drawing.
constexpr char kAnglesOnlyInPlaneMessage[] = "Чертеж при введенных значениях углов допускается только в плоскости.";
constexpr char kPolygonPerspectiveMessage[] = "Чертеж допускается только в паралельной проекции.";
constexpr char kOffSnapMessage[] = "Чертеж вне привязки допускается только в плоскости.";
constexpr char kNeutralPoseQuestion[] =
    "При зафиксированном остове, чертеж допускается только в нейтральной позиции.\n"
    "                         Установить остов в нейтральную позицию?";
constexpr char kShapePerspectiveMessage[] = "Рисование фигур допускается только в паралельной проекции.";
constexpr char kShapeOffSnapMessage[] = "Рисование фигур вне привязки допускается только в плоскости.";
constexpr char kShapeOpenPolygonQuestion[] =
    "Для рисование фигур необходимо закончить полигон.\n              Закончить полигон автоматически?";
constexpr char kWallPlaneQuestion[] =
    "Строение стен допускается только в плоскости ZX. Установить чертеж в плоскость ZX?";
constexpr char kSnapPointPerspectiveMessage[] = "Установка точки привязки допускается только в паралельной проекции.";
constexpr char kSnapPointFreeViewMessage[] = "Установка точки привязки допускается только в плоскости.";
constexpr char kSnapOnSnapMessage[] = "Ставить привязку на привязке нет смысла.";
constexpr char kViewBoxPerspectiveMessage[] = "Обозначение бокса допускается только в паралельной проекции.";
constexpr char kViewBoxPlaneQuestion[] =
    "Обозначение бокса допускается только в плоскости ZX.\nУстановить чертеж в плоскость ZX?";
constexpr char kViewBoxOpenPolygonQuestion[] =
    "Для обозначения бокса необходимо закончить полигон.\n"
    "                                 Закончить полигон автоматически?";
constexpr char kMoreViewBoxesQuestion[] = "Добавить к этому боксу еще боксы для взгляда с этого места?";
constexpr char kNoAutonomousObjectMessage[] =
    "Для нанесения границы движения необходим автономно управляемый объект.";
constexpr char kBoundPlaneQuestion[] =
    "Чертеж границы движения допускается только в плоскости ZX.\nУстановить чертеж в плоскость ZX?";

// While g_SnapActive is 1, g_SnapScreenX/Y hold the marker's pixel and g_SnapTarget* hold its
// model point. PointOrSnap, WallPoint, PlaneZXPoint and the presses read these in place of the
// mouse.
bool SnapOn() { return g_SnapActive == 1; }
bool PerspectiveOn() { return g_Palette.PerspectiveButton == BUTTON_DOWN; }
bool AxisMagnetDown() { return g_Palette.AxisMagnetButton == BUTTON_DOWN; }
bool AlignmentLinesDown() { return g_Palette.AlignmentLinesButton == BUTTON_DOWN; }

// Converts the integer window pixel to the double screen point that ScreenToPlane and the band
// positions use.
ScreenPoint PixelOf(CPoint point) { return {static_cast<double>(point.x), static_cast<double>(point.y)}; }

// g_OverlayMouseX/Y is the moving end that the band, frame and crosshair drawing read. Each tool
// sets it just before it draws.
void SetOverlay(double x, double y)
{
    g_OverlayMouseX = x;
    g_OverlayMouseY = y;
}

// The press or release point, or the snap marker while a target is marked.
ScreenPoint PointOrSnap(CPoint point) { return SnapOn() ? ScreenPoint{g_SnapScreenX, g_SnapScreenY} : PixelOf(point); }

void SetOverlayToPointOrSnap(CPoint point)
{
    const ScreenPoint p = PointOrSnap(point);
    SetOverlay(p.x, p.y);
}

// g_LastPointScreenX/Y is the band's fixed end. PolygonToolPress overwrites it with the last
// placed point while a polygon is open.
void SetBandStartToPointOrSnap(CPoint point)
{
    const ScreenPoint p = PointOrSnap(point);
    g_LastPointScreenX = p.x;
    g_LastPointScreenY = p.y;
}

// The same target offsets go to both the polygon's first point and the current side's start,
// because a polygon begun on a snap starts its first side at that point.
void SetFirstAndSideStartOffsetsToTarget()
{
    g_PolygonFirstOffsetX = g_SideStartOffsetX = g_SnapTargetOffsetX;
    g_PolygonFirstOffsetY = g_SideStartOffsetY = g_SnapTargetOffsetY;
    g_PolygonFirstOffsetZ = g_SideStartOffsetZ = g_SnapTargetOffsetZ;
}

// All three target components are kept as they are. SnappedPoint, by contrast, may replace the
// depth component.
ModelPoint WholeSnapTarget() { return {g_SnapTargetX, g_SnapTargetY, g_SnapTargetZ}; }

// The angle field whose value says how far a side leaves the drawing plane.
int OutOfPlaneAngleField(int plane)
{
    // Gives the angle field to the drawing plane itself. Plane YX gives field 4 (the angle to XY),
    // YZ gives field 3 and ZX gives field 2. Any other plane gives 0, which PolygonToolRelease
    // reads as having no such field.
    switch (plane) {
    case PLANE_YX: return 4;
    case PLANE_YZ: return 3;
    case PLANE_ZX: return 2;
    default: return 0;
    }
}

// Takes the lock code modulo 1000, which drops the length digit. For example, 1100 % 1000 = 100,
// so field 2 is locked; 1000 % 1000 = 0, so only the length is locked.
bool AngleFieldFixed() { return g_DimensionFixedMask % kLengthLockCode != 0; }

// Wall guide lines keep window-plane coordinates: z follows the window's y
// as in plane YX, not the view centre.
ModelPoint WallPoint(CPoint point)
{
    // With a snap, x and z come from the target's x and y less their offsets, so the wall point
    // does not depend on the target's depth.
    if (SnapOn())
        return {g_SnapTargetX - g_SnapTargetOffsetX, g_OriginY, g_SnapTargetY - g_SnapTargetOffsetY};
    // Without a snap, the pixel is mapped into plane YX at depth g_OriginZ, and its y becomes the
    // wall point's z. Every wall point sits at height g_OriginY.
    const ModelPoint inWindowPlane = ScreenToPlane(PLANE_YX, PixelOf(point), g_OriginZ);
    return {inWindowPlane.x, g_OriginY, inWindowPlane.y};
}

// A point in plane ZX at height y: the window point, or with a snap the
// target's x and z.
ModelPoint PlaneZXPoint(CPoint point, double y)
{
    // The snap replaces only x and z; the height is always the caller's y.
    if (SnapOn())
        return {g_SnapTargetX, y, g_SnapTargetZ};
    return ScreenToPlane(PLANE_ZX, PixelOf(point), y);
}

// The view-box slot a press fills, kept so that an abandoned frame can give
// it back.
struct ViewBoxSlot {
    // lastGroup is g_LastViewBoxGroup before the press, group is the group the press filled, and
    // lastBoxOfGroup is that group's g_LastViewBox before the press.
    int lastGroup = -1;
    int group = 0;
    int lastBoxOfGroup = -1;
};
// One saved slot is enough because only one frame drag runs at a time. ViewBoxToolPress writes it
// and AbandonViewBox reads it back.
ViewBoxSlot s_ViewBoxBeforePress;

}  // namespace

// ---------------------------------------------------------------------------
// Window points and snapping

ModelPoint COrtavelDlg::WindowToModel(double x, double y, double depth) const
{
    // In the free view the window point and the depth are ignored; the cursor's tracked world
    // position is the point.
    if (FreeView())
        return {g_CursorWorldX, g_CursorWorldY, g_CursorWorldZ};
    return ScreenToPlane({x, y}, depth);
}

ModelPoint COrtavelDlg::WindowToModel(double x, double y) const
{
    // Uses the origin's component along the drawing plane's depth axis, so the point lies in the
    // plane through the origin.
    return WindowToModel(x, y, OriginDepth(g_DrawingPlane));
}

ModelPoint COrtavelDlg::SnappedPoint(double depth) const
{
    // Without the axis magnet and outside the free view, the target is pressed into the drawing
    // plane at `depth`. With the magnet, the full three-dimensional target is kept.
    ModelPoint target = WholeSnapTarget();
    if (!AxisMagnetDown() && !FreeView())
        Component(target, AxesOfPlane(g_DrawingPlane).depth) = depth;
    return target;
}

ModelPoint COrtavelDlg::SnappedPoint() const { return SnappedPoint(OriginDepth(g_DrawingPlane)); }

ModelPoint COrtavelDlg::TypedReleasePoint(CPoint point) const
{
    // Each locked field 2, 3 or 4 sets one coordinate as an offset from the origin; unlocked axes
    // keep the window point. Y is subtracted: with g_OriginY 10 and a typed 3, y is 7.
    const ModelPoint free = WindowToModel(point.x, point.y);
    // Y is typed with screen-up positive.
    return {g_DimensionFixed[2] == 1 ? g_OriginX + g_DimensionValue[2] : free.x,
            g_DimensionFixed[3] == 1 ? g_OriginY - g_DimensionValue[3] : free.y,
            g_DimensionFixed[4] == 1 ? g_OriginZ + g_DimensionValue[4] : free.z};
}

// ---------------------------------------------------------------------------
// The camera and insertion-point tools' release in the tool table's form.

bool COrtavelDlg::PlacementToolReleaseInside(UINT flags, CPoint point)
{
    // The release is always taken as handled inside the drawing area, so the caller does nothing
    // more with it.
    PlacementToolRelease(flags, point);
    return true;
}

// ---------------------------------------------------------------------------
// Questions and the dimension fields shared by the tools

bool COrtavelDlg::EnsurePlaneZX(const char* question)
{
    // Returns false even after a Yes. The plane is switched, but this press stops, and the next
    // click works in plane ZX.
    if (g_DrawingPlane == PLANE_ZX)
        return true;
    if (MessageBox(question, "", MB_YESNO) == IDYES)
        SelectDrawingPlane(PLANE_ZX, false);
    return false;
}

bool COrtavelDlg::EnsureNoOpenPolygon(const char* question)
{
    // As with EnsurePlaneZX: a Yes closes the polygon, yet the caller still stops for this click.
    if (g_PolygonInProgress != 1)
        return true;
    if (MessageBox(question, "", MB_YESNO) == IDYES)
        CloseOpenPolygon();
    return false;
}

namespace {

// Unlocks fields `first` through kDimensionFieldCount, lifts their buttons, and repaints the lock
// boxes only while the panel is shown.
void ReleaseDimensionFields(COrtavelDlg& dlg, int first)
{
    for (int field = first; field <= kDimensionFieldCount; ++field) {
        g_DimensionFixed[field] = 0;
        g_Palette.DimensionFieldButton[field] = BUTTON_UP;
    }
    if (g_DimensionPanelShown == 1)
        dlg.PaintLockBoxes(first, kDimensionFieldCount);
    g_DimensionFixedMask = 0;
}

}  // namespace

// Unlocks fields 2..4; field 1's lock flag and button stay as they were.
void COrtavelDlg::ReleaseCoordinateFields() { ReleaseDimensionFields(*this, kFirstCoordinateField); }

void COrtavelDlg::ReleaseAllDimensionFields() { ReleaseDimensionFields(*this, kLengthFieldNumber); }

// ---------------------------------------------------------------------------
// Polygon sides

namespace {

void EndPolygonDrag()
{
    // Every early return of the polygon press and every release passes through here, so
    // DRAG_PRESSED never outlives a refusal.
    g_LeftDragState = DRAG_NONE;
    g_PolygonDragMoves = 1;
}

}  // namespace

// Its band goes, and the release places nothing in the next document.
void COrtavelDlg::AbandonSideDrag()
{
    // The drag state is ended only for tools whose row shows an open polygon, and only in the
    // middle of a press.
    EraseSideBand();
    if (CurrentToolRow().showsOpenPolygon && g_LeftDragState == DRAG_PRESSED)
        EndPolygonDrag();
}

void COrtavelDlg::PolygonToolPress(UINT, CPoint point)
{
    // Shows the stop box and ends the drag. Both return void, so `return refuse(...)` ends the
    // press in one statement.
    const auto refuse = [this](const char* text) {
        MessageBox(text, "", MB_OK | MB_ICONSTOP);
        EndPolygonDrag();
    };
    // The old band is erased before its start moves. While a polygon is open, the band starts at
    // the last placed point instead of the press point.
    EraseSideBand();
    SetBandStartToPointOrSnap(point);
    if (g_PolygonInProgress == 1) {
        g_LastPointScreenX = g_PlacedPointScreenX;
        g_LastPointScreenY = g_PlacedPointScreenY;
    }
    // The checks on typed values run only when at least one field is locked.
    if (g_DimensionFixedMask != 0) {
        // A fixed field without a usable value has been reported; no old
        // value stands in for it.
        if (!ReadFixedDimensionFields()) {
            EndPolygonDrag();
            return;
        }
        if (g_DimensionFixed[kLengthFieldNumber] == 1) {
            double& length = g_DimensionValue[kLengthFieldNumber];
            // A zero length unlocks only the length field. The mask is rebuilt from the locks that
            // remain, and only the length's lock box is repainted.
            if (length == 0.0) {
                MessageBox(kZeroLengthMessage, "", MB_OK | MB_ICONSTOP);
                g_DimensionFixed[kLengthFieldNumber] = 0;
                g_Palette.DimensionFieldButton[kLengthFieldNumber] = BUTTON_UP;
                g_DimensionFixedMask = DimensionLockCode();
                if (g_DimensionPanelShown == 1)
                    PaintLockBoxes(kLengthFieldNumber, kLengthFieldNumber);
                EndPolygonDrag();
                return;
            }
            // A negative length is turned into its magnitude and written back, so the field shows
            // 5 after -5 was typed.
            if (length < 0.0) {
                length = -length;
                WriteDimensionFields();
            }
        }
        // The free view computes only length-locked sides, so any lock code other than 1000 is
        // refused there.
        if (FreeView() && g_DimensionFixedMask != kLengthLockCode)
            return refuse(kAnglesOnlyInPlaneMessage);
    }
    if (PerspectiveOn())
        return refuse(kPolygonPerspectiveMessage);
    // In the free view, only a polygon's first point needs a snap. Later sides start from the last
    // vertex.
    if (FreeView() && !SnapOn() && g_PolygonInProgress == 0)
        return refuse(kOffSnapMessage);
    // In documents other than projects, a fixed skeleton away from its neutral pose blocks
    // drawing. A Yes sets the neutral pose, but this press still ends.
    if (g_DocumentKind != DOC_PROJECT && g_NeutralFixed == 1 && g_SkeletonAtNeutral == 0) {
        if (MessageBox(kNeutralPoseQuestion, "", MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
            OnSetNeutralPose();
        EndPolygonDrag();
        return;
    }
    // In the free view the start is set below, from the snap or the last vertex, never from the
    // window.
    if (!FreeView())
        SetDragStart(WindowToModel(point.x, point.y));
    g_PolygonStartedOnSnap = 0;
    // A first point on a snap starts at the snapped point. The target's offsets are copied only
    // with the axis magnet down or in the free view.
    if (g_PolygonInProgress == 0 && SnapOn()) {
        g_PolygonStartedOnSnap = 1;
        SetDragStart(SnappedPoint());
        if (AxisMagnetDown() || FreeView())
            SetFirstAndSideStartOffsetsToTarget();
    }
    // The order matters: for an open polygon, this last assignment overrides the window and snap
    // starts with the previous vertex.
    if (g_PolygonInProgress == 1)
        SetDragStart({g_PolygonLastX, g_PolygonLastY, g_PolygonLastZ});
    g_LeftDragState = DRAG_PRESSED;
}

bool COrtavelDlg::PolygonToolRelease(UINT, CPoint point)
{
    // The drag is ended first, so every return below leaves it ended.
    EndPolygonDrag();
    EraseSideBand();
    // With no locks, the end is the window point. The screen position kept for the next band is
    // the snap marker when one is marked.
    if (g_DimensionFixedMask == 0) {
        SetDragEnd(WindowToModel(point.x, point.y));
        g_PlacedPointScreenX = SnapOn() ? g_SnapScreenX : point.x;
        g_PlacedPointScreenY = SnapOn() ? g_SnapScreenY : point.y;
        AppendDrawingPoint();
        return true;
    }
    // The end is computed even when a fixed field failed to read. The release then returns false
    // and appends no point.
    const bool fieldsRead = ReadFixedDimensionFields();
    if (FreeView())
        PlaceConstrainedSideEndFree();
    else
        PlaceConstrainedSideEnd();
    if (!fieldsRead || !AcceptComputedSide())
        return false;
    // The computed end's screen position becomes the start of the next press's band.
    g_PlacedPointScreenX = g_SideEndScreenX;
    g_PlacedPointScreenY = g_SideEndScreenY;
    // The next side starts at this end.
    g_SideStartOffsetX = g_SideEndOffsetX;
    g_SideStartOffsetY = g_SideEndOffsetY;
    g_SideStartOffsetZ = g_SideEndOffsetZ;
    // The slope question comes only when an angle is locked, the plane has an out-of-plane field,
    // and that field is non-zero.
    const int depthField = OutOfPlaneAngleField(g_DrawingPlane);
    if (AngleFieldFixed() && depthField != 0 && g_DimensionValue[depthField] != 0.0)
        AskSideSlope();
    AppendDrawingPoint();
    // All locks are released after each typed side, so every typed side needs its fields locked
    // anew.
    ReleaseAllDimensionFields();
    return true;
}

void COrtavelDlg::PolygonToolReleaseOutside(UINT, CPoint)
{
    EndPolygonDrag();
    EraseSideBand();
}

// ---------------------------------------------------------------------------
// Shapes

void COrtavelDlg::ShapeToolPress(UINT, CPoint point)
{
    // The refusals return before DRAG_PRESSED is set, so the drag state stays as it was.
    if (PerspectiveOn()) {
        MessageBox(kShapePerspectiveMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    if (FreeView() && !SnapOn()) {
        MessageBox(kShapeOffSnapMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    if (!EnsureNoOpenPolygon(kShapeOpenPolygonQuestion))
        return;
    // The window point is the default start. In the free view, where a snap is required above, the
    // start is the whole target with its offsets; in a plane, a snap gives the depth-adjusted
    // SnappedPoint.
    SetBandStartToPointOrSnap(point);
    SetDragStart(WindowToModel(point.x, point.y));
    g_PolygonStartedOnSnap = 0;
    if (FreeView()) {
        g_PolygonStartedOnSnap = 1;
        SetDragStart(WholeSnapTarget());
        SetFirstAndSideStartOffsetsToTarget();
    } else if (SnapOn()) {
        SetDragStart(SnappedPoint());
    }
    // The overlay is placed at the band start so the first band drawn has zero length.
    g_ShapeBandActive = 1;
    SetOverlay(g_LastPointScreenX, g_LastPointScreenY);
    DrawShapeRubberBand();
    g_LeftDragState = DRAG_PRESSED;
}

bool COrtavelDlg::ShapeToolRelease(UINT, CPoint point)
{
    // If the snap was lost by the time of a free-view release, the band is erased, the drag ends
    // and the scene is redrawn, without making a shape.
    if (FreeView() && !SnapOn()) {
        MessageBox(kShapeOffSnapMessage, "", MB_OK | MB_ICONSTOP);
        g_ShapeBandActive = 0;
        DrawShapeRubberBand();
        g_LeftDragState = DRAG_NONE;
        RedrawScene();
        return false;
    }
    SetDragEnd(SnapOn() ? WholeSnapTarget() : WindowToModel(point.x, point.y));
    g_ShapeBandActive = 0;
    DrawShapeRubberBand();  // erases the band
    const ScreenPoint end = PointOrSnap(point);
    // The radius is the screen distance from the press to the end, converted into model units.
    g_ShapeRadius = PixelsToModel(ShapeDragRadius(end.x, end.y));
    switch (g_ShapeKind) {
    case SHAPE_CIRCLE: GenerateCircle(); break;
    case SHAPE_BALL: GenerateBall(); break;
    case SHAPE_RECTANGLE: GenerateRectangle(); break;
    // Example: rings of radius 3 and 5 give sides with radius 5, since the larger radius is kept.
    // The step then returns to 0 for the next cylinder.
    case SHAPE_CYLINDER:
        // Three strokes: the two rings, then the sides between them.
        if (g_CylinderStep == 0) {
            GenerateCircle();
            g_CylinderRadius1 = g_ShapeRadius;
            g_CylinderStep = 1;
        } else if (g_CylinderStep == 1) {
            GenerateCircle();
            g_CylinderRadius2 = g_ShapeRadius;
            g_CylinderStep = 2;
        } else {
            g_CylinderStep = 0;
            g_CylinderRadius1 = std::max(g_CylinderRadius1, g_CylinderRadius2);
            GenerateCylinderSides();
        }
        break;
    default: break;
    }
    g_LeftDragState = DRAG_NONE;
    return true;
}

// A shape that is not made: its band goes from the screen and stops following.
void COrtavelDlg::AbandonShape(UINT, CPoint)
{
    // Does nothing unless a band is active, so a repeated abandon never draws the band back.
    if (g_ShapeBandActive != 1)
        return;
    g_ShapeBandActive = 0;
    DrawShapeRubberBand();  // erases the band
}

// ---------------------------------------------------------------------------
// Wall guide lines

void COrtavelDlg::WallToolPress(UINT, CPoint point)
{
    // Whether the answer is Yes or No, there is no drag, so the matching release adds nothing.
    if (!EnsurePlaneZX(kWallPlaneQuestion)) {
        g_LeftDragState = DRAG_NONE;
        return;
    }
    SetDragStart(WallPoint(point));
    g_PolygonStartedOnSnap = 0;
    g_LeftDragState = DRAG_PRESSED;
}

bool COrtavelDlg::WallToolRelease(UINT, CPoint point)
{
    g_LeftDragState = DRAG_NONE;
    // A plane that changed before the release adds no segment, but the release still counts as
    // handled.
    if (g_DrawingPlane != PLANE_ZX)
        return true;
    SetDragEnd(WallPoint(point));
    g_PolygonStartedOnSnap = 0;
    AddWallSegment();
    return true;
}

// ---------------------------------------------------------------------------
// Snap points

void COrtavelDlg::SnapPointToolPress(UINT, CPoint point)
{
    // Perspective is checked before the free view, so only one box appears.
    const char* refusal = PerspectiveOn() ? kSnapPointPerspectiveMessage
                          : FreeView()    ? kSnapPointFreeViewMessage
                                          : nullptr;
    if (refusal) {
        MessageBox(refusal, "", MB_OK | MB_ICONSTOP);
        g_LeftDragState = DRAG_NONE;
        return;
    }
    g_LeftDragState = DRAG_PRESSED;
    // The crosshair is drawn at the press point; the release draws it again to erase it.
    if (AlignmentLinesDown()) {
        SetOverlay(point.x, point.y);
        DrawPlacementCursor();
    }
}

bool COrtavelDlg::SnapPointToolRelease(UINT, CPoint point)
{
    if (AlignmentLinesDown())
        DrawPlacementCursor();  // erases the crosshair
    // Any lock makes the release a typed point that ignores the mouse position.
    const bool typed = g_DimensionFixedMask != 0;
    if (!typed) {
        SetDragEnd(WindowToModel(point.x, point.y));
        g_PlacedPointScreenX = point.x;
        g_PlacedPointScreenY = point.y;
        // A snap with the axis magnet down is refused. A plain snap is allowed and moves the
        // placed screen point onto the marker.
        if (SnapOn() && AxisMagnetDown()) {
            MessageBox(kSnapOnSnapMessage, "", MB_OK | MB_ICONSTOP);
            g_LeftDragState = DRAG_NONE;
            return false;
        }
        if (SnapOn()) {
            g_PlacedPointScreenX = g_SnapScreenX;
            g_PlacedPointScreenY = g_SnapScreenY;
        }
    } else {
        // Every locked field must give a usable value. Then the point comes from
        // TypedReleasePoint, and its screen position comes from the overlay rather than the mouse.
        if (!ReadFixedDimensionFields()) {
            g_LeftDragState = DRAG_NONE;
            return false;
        }
        SetDragEnd(TypedReleasePoint(point));
        g_PlacedPointScreenX = g_OverlayMouseX;
        g_PlacedPointScreenY = g_OverlayMouseY;
        g_PlacementCursorPrimed = 0;
    }
    AddSnapPoint();
    // Only the coordinate fields are unlocked after a typed point.
    if (typed)
        ReleaseCoordinateFields();
    SetOverlay(0.0, 0.0);
    return true;
}

// ---------------------------------------------------------------------------
// Editor lamps

void COrtavelDlg::LampToolPress(UINT, CPoint point)
{
    g_LeftDragState = DRAG_PRESSED;
    SetOverlay(point.x, point.y);
    // The first lamp in index order under the mouse becomes current and is grabbed.
    for (int lamp = 0; lamp <= g_LastLampIndex; ++lamp) {
        const EditorLamp& each = g_EditorLamp[lamp];
        if (PointUnderMouse(each.X, each.Y, each.DX, each.DY, point.x, point.y)) {
            g_CurrentLamp = lamp;
            g_LampGrabbed = 1;
            break;
        }
    }
    // Without a hit, a lamp taken by an earlier press is moved again; with
    // no lamp at all there is nothing to move.
    if (g_LampGrabbed == 0 || !HasCurrentLamp())
        return;
    const EditorLamp& lamp = g_EditorLamp[g_CurrentLamp];
    // Records the lamp's position and offsets at the grab, before the first drag step moves it.
    g_LampGrabPosition = {lamp.X, lamp.Y, lamp.Z, lamp.DX, lamp.DY, lamp.DZ};
    DragEditorLamp();
}

bool COrtavelDlg::LampToolRelease(UINT, CPoint)
{
    // g_LampDropPending is 1 only during this DragEditorLamp call, which is the release's last
    // step for a grabbed lamp.
    g_LampDropPending = 1;
    if (g_LampGrabbed == 1 && g_Palette.LightingButton == BUTTON_DOWN)
        DragEditorLamp();
    g_LampDropPending = 0;
    g_LeftDragState = DRAG_NONE;
    return true;
}

// ---------------------------------------------------------------------------
// Boxes of view

void COrtavelDlg::ViewBoxToolPress(UINT, CPoint point)
{
    if (PerspectiveOn()) {
        MessageBox(kViewBoxPerspectiveMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    if (!EnsurePlaneZX(kViewBoxPlaneQuestion) || !EnsureNoOpenPolygon(kViewBoxOpenPolygonQuestion))
        return;
    // A press on a group's viewpoint is the first half of the double-click
    // that chooses the group.
    for (int group = 0; group <= g_LastViewBoxGroup; ++group)
        if (PointUnderMouse(g_ViewBoxGroupX[group], g_ViewBoxGroupY[group], g_ViewBoxGroupOffsetX[group],
                            g_ViewBoxGroupOffsetY[group], point.x, point.y))
            return;
    // The group index is checked against the larger of the current and next group, and the box
    // index against the per-group capacity. A failure leaves every table unchanged.
    const int group = g_CurrentViewBoxGroup;
    if (!CheckCapacity(std::max(group, g_NextViewBoxGroup), 1, kViewBoxGroupCapacity, kViewBoxGroupsTableName) ||
        !CheckCapacity(g_NextViewBox, 1, kViewBoxesPerGroup, kViewBoxesTableName))
        return;
    // Saved before the slot is taken, so AbandonViewBox can restore both counters.
    s_ViewBoxBeforePress = {g_LastViewBoxGroup, group, g_LastViewBox[group]};
    g_LeftDragState = DRAG_FRAME;
    g_FrameDragActive = 1;
    // The press claims the slot at once: the next group becomes the last group, and the next box
    // becomes this group's last box.
    g_LastViewBoxGroup = g_NextViewBoxGroup;
    g_LastViewBox[group] = g_NextViewBox;
    // Corner 0 lies in plane ZX at origin height, taken from the window point or the snap target.
    const ModelPoint corner = PlaneZXPoint(point, g_OriginY);
    g_ViewBoxCornerX[group][0][g_NextViewBox] = corner.x;
    g_ViewBoxCornerY[group][0][g_NextViewBox] = corner.y;
    g_ViewBoxCornerZ[group][0][g_NextViewBox] = corner.z;
    SetOverlayToPointOrSnap(point);
    g_PressX = g_OverlayMouseX;
    g_PressY = g_OverlayMouseY;
    DrawSelectionFrame();
}

bool COrtavelDlg::ViewBoxToolRelease(UINT, CPoint point)
{
    g_LeftDragState = DRAG_NONE;
    g_FrameDragActive = 0;
    const int group = g_CurrentViewBoxGroup;
    const int box = g_NextViewBox;
    const ModelPoint c0{g_ViewBoxCornerX[group][0][box], g_OriginY, g_ViewBoxCornerZ[group][0][box]};
    const ModelPoint c1 = PlaneZXPoint(point, g_OriginY);
    SetOverlayToPointOrSnap(point);
    // The two drag corners plus the two opposite ones: c0 (0,_,0) and c1 (4,_,2) add (0,_,2) and
    // (4,_,0). Corner 0 is already stored, so the loop starts at 1.
    const ModelPoint corners[kViewBoxCornerCount] = {
        c0, c1, {c0.x, g_OriginY, c1.z}, {c1.x, g_OriginY, c0.z}};
    for (int corner = 1; corner < kViewBoxCornerCount; ++corner) {
        g_ViewBoxCornerX[group][corner][box] = corners[corner].x;
        g_ViewBoxCornerY[group][corner][box] = corners[corner].y;
        g_ViewBoxCornerZ[group][corner][box] = corners[corner].z;
    }
    // The group is seen from the centre of its first box.
    if (box == 0) {
        // The midpoint of the first box: with the example corners, x is (4-0)/2+0 = 2 and z is 1.
        g_ViewBoxGroupX[group] = (c1.x - c0.x) / 2.0 + c0.x;
        g_ViewBoxGroupY[group] = g_OriginY;
        g_ViewBoxGroupZ[group] = (c1.z - c0.z) / 2.0 + c0.z;
    }
    g_PressX = g_OverlayMouseX;
    g_PressY = g_OverlayMouseY;
    DrawSelectionFrame();
    // The camera button is pressed down so the new box is shown.
    if (g_Palette.ShowCameraButton == BUTTON_UP) {
        g_Palette.ShowCameraButton = BUTTON_DOWN;
        ShowPaletteButtonState(PALETTE_SHOW_CAMERA);
    }
    if (g_LastViewBoxGroup == 0)
        g_ShowViewBoxes = 1;
    g_UndoKind = UNDO_VIEW_BOX;
    if (g_UndoAvailable == 0) {
        g_UndoAvailable = 1;
        ShowPaletteImageFor(PALETTE_UNDO, IDI_UNDO_UP);
    }
    // Yes keeps the same group for another box. No closes the group, and the next group index
    // advances only when the current group is the last one.
    if (MessageBox(kMoreViewBoxesQuestion, "", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        ++g_NextViewBox;
    } else {
        if (g_CurrentViewBoxGroup == g_LastViewBoxGroup)
            ++g_NextViewBoxGroup;
        g_NextViewBox = 0;
        g_CurrentViewBoxGroup = g_NextViewBoxGroup;
    }
    UpdateViewOffsets();
    return true;
}

// A frame released outside the drawing area has no second corner: the slot
// its press took is given back, so no box with stale corners stays.
void COrtavelDlg::AbandonViewBox(UINT, CPoint)
{
    // Acts only during a frame drag begun by ViewBoxToolPress, so a stray release restores
    // nothing.
    if (g_FrameDragActive != 1 || g_LeftDragState != DRAG_FRAME)
        return;
    DrawSelectionFrame();  // erases the frame
    g_FrameDragActive = 0;
    g_LastViewBoxGroup = s_ViewBoxBeforePress.lastGroup;
    g_LastViewBox[s_ViewBoxBeforePress.group] = s_ViewBoxBeforePress.lastBoxOfGroup;
}

// ---------------------------------------------------------------------------
// Motion bounds

void COrtavelDlg::MotionBoundsToolPress(UINT, CPoint point)
{
    // A value of -1 in either index means there is no autonomous object to bound.
    if (g_CurrentAutonomousObject == -1 || g_LastAutonomousObject == -1) {
        MessageBox(kNoAutonomousObjectMessage, "", MB_OK | MB_ICONSTOP);
        g_LeftDragState = DRAG_NONE;
        return;
    }
    // The question takes the mouse with this click's release: after a Yes
    // the next click places the point.
    if (g_DrawingPlane != PLANE_ZX) {
        if (MessageBox(kBoundPlaneQuestion, "", MB_YESNO) == IDYES)
            SelectDrawingPlane(PLANE_ZX, false);
        g_LeftDragState = DRAG_NONE;
        return;
    }
    // The band starts at the press or snap, the point lies in plane ZX at the object's height, and
    // the band is drawn before the point is placed.
    g_LeftDragState = DRAG_PRESSED;
    SetBandStartToPointOrSnap(point);
    SetDragStart(PlaneZXPoint(point, g_AutonomousPositionY[g_CurrentAutonomousObject]));
    SetOverlay(g_LastPointScreenX, g_LastPointScreenY);
    DrawSideRubberBand();
    PlaceBoundPoint();
}

bool COrtavelDlg::MotionBoundsToolRelease(UINT, CPoint point)
{
    // Only a release after an accepted press places anything; a refused press left the state at
    // DRAG_NONE.
    if (g_LeftDragState != DRAG_PRESSED)
        return true;
    g_LeftDragState = DRAG_NONE;
    SetOverlayToPointOrSnap(point);
    // The release point is set as the drag start at the object's height, and then the band is
    // drawn and the point placed a second time.
    SetDragStart(PlaneZXPoint(point, g_AutonomousPositionY[g_CurrentAutonomousObject]));
    DrawSideRubberBand();
    PlaceBoundPoint();
    return true;
}

// A drag ended without its release (outside the drawing area, or a box took
// the mouse) has no second end: the segment its press opened is given back.
void COrtavelDlg::MotionBoundsToolReleaseOutside(UINT, CPoint)
{
    EraseSideBand();
    // A segment is given back only if its press was accepted; otherwise only the band is erased.
    if (g_LeftDragState == DRAG_PRESSED)
        AbandonBoundSegment();
}
