// The camera tool (projects) and the insertion-point tool (object
// documents): the press picks a light source or one point of a placement
// pair and starts its drag, the release drops the light source or hands the
// dragged point to the handle commit.
#include "shell/InvertingOverlayDC.h"
#include "shell/PlacementPairs.h"
#include "shell/OrtavelDlg.h"

#include "shell/DragPoints.h"
#include "shell/ViewTransform.h"

#include "platform/Shell.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The picked light source is shown selected for a moment before its marker
// appears.
constexpr unsigned kLightSourcePickPauseMs = 100;
// A light-source marker moved less than this on both axes was not dragged.
constexpr double kMarkerStillTolerance = 5.0;

constexpr char kLightSourcePerspectiveMessage[] =
    "Установка источников света допускается только в паралельной проекции.";
constexpr char kLightSourceOffSnapMessage[] = "Установка источников света вне привязки допускается только в плоскости.";
constexpr char kDirectionPerspectiveMessage[] =
    "Установка направления взгляда камеры допускается только в паралельной проекции.";
constexpr char kDirectionPlaneQuestion[] =
    "Установка направления взгляда камеры допускается только в плоскости ZX.\nУстановить чертеж в плоскость ZX?";
constexpr char kPlacementPerspectiveMessage[] = "Установка камеры допускается только в паралельной проекции.";

bool PerspectiveOn() { return g_Palette.PerspectiveButton == BUTTON_DOWN; }
bool SnapOn() { return g_SnapActive == 1; }
bool AxisMagnetDown() { return g_Palette.AxisMagnetButton == BUTTON_DOWN; }
bool JointOnSphere() { return g_LinkSkeleton == 1 && g_HandleOwner == HANDLE_OWNER_JOINT; }

void SetOverlay(double x, double y)
{
    g_OverlayMouseX = x;
    g_OverlayMouseY = y;
}

// What a press found: nothing, a direction point (dragged only in plane ZX)
// or a point whose drag starts at once.
enum class Pick { Nothing, DirectionPoint, DragPoint };

// Takes the pair into the drag copy when one of its points is under the
// mouse, its position point before its direction point.
Pick TakePair(const PairSlots& pair, double heading, CPoint point)
{
    const bool position = PointUnderMouse(pair.position, point);
    if (!position && !PointUnderMouse(pair.direction, point))
        return Pick::Nothing;
    CopyPairToHandle(pair);
    g_HandleHeading = heading;
    g_GrabbedHandle = position ? HANDLE_POSITION : HANDLE_DIRECTION;
    return position ? Pick::DragPoint : Pick::DirectionPoint;
}

// An object's update turns its points by the change of heading since now.
void RememberObjectStart(const PairSlots& pair, double heading)
{
    g_HandleStartX = *pair.position.x;
    g_HandleStartY = *pair.position.y;
    g_HandleStartZ = *pair.position.z;
    g_HandleStartHeading = heading;
}

// ---------------------------------------------------------------------------
// The camera tool's candidates

Pick PickAutonomousObject(CPoint point)
{
    for (int a = 0; a <= g_LastAutonomousObject; ++a) {
        const PairSlots pair = AutonomousPair(a);
        const Pick pick = TakePair(pair, g_AutonomousHeading[a], point);
        if (pick == Pick::Nothing)
            continue;
        RememberObjectStart(pair, g_AutonomousHeading[a]);
        g_HandleOwner = a;
        if (pick == Pick::DragPoint)
            g_CurrentAutonomousObject = a;
        return pick;
    }
    return Pick::Nothing;
}

Pick PickStaticObject(CPoint point)
{
    if (g_StaticObjectsHidden != 0)
        return Pick::Nothing;
    for (int s = 0; s <= g_LastStaticObject; ++s) {
        const PairSlots pair = StaticPair(s);
        const Pick pick = TakePair(pair, g_StaticYaw[s], point);
        if (pick == Pick::Nothing)
            continue;
        RememberObjectStart(pair, g_StaticYaw[s]);
        g_HandleStaticObject = s;
        if (pick == Pick::DragPoint)
            g_SelectedStaticObject = s;
        return pick;
    }
    return Pick::Nothing;
}

Pick PickCameraToolPair(CPoint point)
{
    const Pick camera = TakePair(CameraPair(), g_CameraHeading, point);
    if (camera != Pick::Nothing) {
        g_HandleOwner = HANDLE_OWNER_CAMERA;
        return camera;
    }
    const Pick autonomous = PickAutonomousObject(point);
    if (autonomous != Pick::Nothing)
        return autonomous;
    return PickStaticObject(point);
}

// ---------------------------------------------------------------------------
// The insertion-point tool's candidates

// The bound joint is tried before all the others.
std::vector<int> JointsInPickOrder()
{
    std::vector<int> joints;
    if (g_BindJoint != kNoJoint)
        joints.push_back(g_BindJoint);
    for (int j = 0; j <= g_LastJoint; ++j)
        joints.push_back(j);
    return joints;
}

void TakeJoint(int j, int grabbed, const PointSlot& centre)
{
    CopyPairToHandle(JointPair(j));
    g_JointDragCentreX = *centre.x;
    g_JointDragCentreY = *centre.y;
    g_JointDragCentreZ = *centre.z;
    g_JointDragCentreOffsetX = *centre.dx;
    g_JointDragCentreOffsetY = *centre.dy;
    g_JointDragCentreOffsetZ = *centre.dz;
    g_GrabbedHandle = grabbed;
    g_HandleOwner = HANDLE_OWNER_JOINT;
    g_SelectedJoint = j;
    g_PressedPivotJoint = grabbed == HANDLE_POSITION ? j : kNoJoint;
}

// The angle whose sine is part / radius; a handle on its pivot has no
// direction, and rounding must not push the sine past 1.
double SphereAngle(double part, double radius)
{
    if (radius == 0.0)
        return 0.0;
    return std::asin(std::clamp(part / radius, -1.0, 1.0));
}

// The linked skeleton drags the handle on the sphere about its pivot.
void PrepareSphereDrag(const PairSlots& joint)
{
    const PointSlot& pivot = joint.position;
    const PointSlot& handle = joint.direction;
    g_DragStartX = *pivot.x;
    g_DragStartY = *pivot.y;
    g_DragStartZ = *pivot.z;
    g_PolygonFirstOffsetX = *pivot.dx;
    g_PolygonFirstOffsetY = *pivot.dy;
    g_PolygonFirstOffsetZ = *pivot.dz;
    g_CursorWorldX = *handle.x;
    g_CursorWorldY = *handle.y;
    g_CursorWorldZ = *handle.z;
    g_CursorWorldOffsetX = *handle.dx;
    g_CursorWorldOffsetY = *handle.dy;
    g_CursorWorldOffsetZ = *handle.dz;
    const double dx = *pivot.x - *handle.x;
    const double dy = *pivot.y - *handle.y;
    const double dz = *pivot.z - *handle.z;
    g_JointDragRadius = std::sqrt(dx * dx + dy * dy + dz * dz);
    g_JointDragAngleZ = SphereAngle(dz, g_JointDragRadius);
    g_JointDragStartAngleZ = g_JointDragAngleZ;
    g_JointDragAngleY = SphereAngle(dy, g_JointDragRadius);
    g_JointDragAngleX = SphereAngle(dx, g_JointDragRadius);
}

Pick PickJoint(CPoint point)
{
    const std::vector<int> joints = JointsInPickOrder();
    for (int j : joints) {
        const PairSlots joint = JointPair(j);
        if (PointUnderMouse(joint.position, point)) {
            TakeJoint(j, HANDLE_POSITION, joint.position);
            return Pick::DragPoint;
        }
    }
    for (int j : joints) {
        const PairSlots joint = JointPair(j);
        if (PointUnderMouse(joint.direction, point)) {
            if (g_LinkSkeleton == 1)
                PrepareSphereDrag(joint);
            TakeJoint(j, HANDLE_DIRECTION, joint.direction);
            return Pick::DragPoint;
        }
    }
    return Pick::Nothing;
}

// Only the object camera's eye is dragged; its target follows the insertion point.
Pick PickObjectCamera(CPoint point)
{
    const PairSlots eye = ObjectCameraPair();
    if (g_DocumentKind != DOC_CONTROLLED_OBJECT || !PointUnderMouse(eye.position, point))
        return Pick::Nothing;
    CopyPairToHandle(eye);
    g_GrabbedHandle = HANDLE_POSITION;
    g_HandleOwner = HANDLE_OWNER_OBJECT_CAMERA;
    return Pick::DragPoint;
}

Pick PickInsertionToolPair(CPoint point)
{
    const Pick insertion = TakePair(InsertionPair(), g_InsertionHeading, point);
    if (insertion != Pick::Nothing) {
        g_HandleOwner = HANDLE_OWNER_INSERTION;
        return insertion;
    }
    const Pick joint = PickJoint(point);
    if (joint != Pick::Nothing)
        return joint;
    return PickObjectCamera(point);
}

}  // namespace

// ---------------------------------------------------------------------------
// Press

namespace {

// True when a light source was under the mouse: it is taken, or refused.
bool PickLightSource(COrtavelDlg& dlg, CPoint point)
{
    for (int i = 0; i < g_LightSourceCount; ++i) {
        const LightSource& light = g_LightSource[i];
        if (!PointUnderMouse(light.X, light.Y, light.DX, light.DY, point.x, point.y))
            continue;
        // The perspective mirror has moved every X; a drop would land elsewhere.
        if (PerspectiveOn()) {
            dlg.MessageBox(kLightSourcePerspectiveMessage, "", MB_OK | MB_ICONSTOP);
            return true;
        }
        g_SelectedLightSource = i;
        dlg.RedrawScene();
        Sleep(kLightSourcePickPauseMs);
        g_MarkerStartX = g_MarkerScreenX = point.x;
        g_MarkerStartY = g_MarkerScreenY = point.y;
        dlg.DrawPlacementMarker();
        g_LightSourceGrabbed = 1;
        g_LeftDragState = DRAG_PRESSED;
        return true;
    }
    return false;
}

// A direction point is dragged only in plane ZX of the parallel projection;
// refused or asked about, the pair stays taken without a drag.
bool MayDragDirection(COrtavelDlg& dlg)
{
    if (PerspectiveOn()) {
        dlg.MessageBox(kDirectionPerspectiveMessage, "", MB_OK | MB_ICONSTOP);
        return false;
    }
    return dlg.EnsurePlaneZX(kDirectionPlaneQuestion);
}

void StartPairDrag(COrtavelDlg& dlg, CPoint point)
{
    if (PerspectiveOn()) {
        dlg.MessageBox(kPlacementPerspectiveMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    g_LeftDragState = DRAG_PRESSED;
    SetOverlay(point.x, point.y);
    if (JointOnSphere())
        dlg.ConstrainJointHandle();
    dlg.DrawPlacementCursor();
}

// A pair left taken by an earlier press (refused, or stopped at the plane
// question) must not receive this drag as well.
void ForgetTakenPair()
{
    g_HandleOwner = HANDLE_OWNER_NONE;
    g_HandleStaticObject = HANDLE_OWNER_NONE;
}

void DragPickedPair(COrtavelDlg& dlg, Pick pick, CPoint point)
{
    if (pick == Pick::Nothing)
        return;
    if (pick == Pick::DirectionPoint && !MayDragDirection(dlg))
        return;
    StartPairDrag(dlg, point);
}

}  // namespace

void COrtavelDlg::CameraToolPress(UINT, CPoint point)
{
    ForgetTakenPair();
    if (PickLightSource(*this, point))
        return;
    DragPickedPair(*this, PickCameraToolPair(point), point);
}

void COrtavelDlg::InsertionPointToolPress(UINT, CPoint point)
{
    ForgetTakenPair();
    DragPickedPair(*this, PickInsertionToolPair(point), point);
}

// ---------------------------------------------------------------------------
// Release

namespace {

bool MarkerStill()
{
    return std::abs(g_MarkerStartX - g_MarkerScreenX) < kMarkerStillTolerance &&
           std::abs(g_MarkerStartY - g_MarkerScreenY) < kMarkerStillTolerance;
}

void LetGoOfLightSource()
{
    g_LightSourceGrabbed = 0;
    g_LeftDragState = DRAG_NONE;
}

void DropLightSource(COrtavelDlg& dlg, CPoint point)
{
    if (MarkerStill()) {
        LetGoOfLightSource();
        dlg.DrawPlacementMarker();  // erases it
        return;
    }
    if (FreeView() && !SnapOn()) {
        g_LightSourceGrabbed = 0;
        dlg.DrawPlacementMarker();
        dlg.MessageBox(kLightSourceOffSnapMessage, "", MB_OK | MB_ICONSTOP);
        g_LeftDragState = DRAG_NONE;
        return;
    }
    const ModelPoint at = SnapOn() ? dlg.SnappedPoint() : dlg.WindowToModel(point.x, point.y);
    g_CursorWorldX = at.x;
    g_CursorWorldY = at.y;
    g_CursorWorldZ = at.z;
    LightSource& light = g_LightSource[g_SelectedLightSource];
    light.X = at.x;
    light.Y = at.y;
    light.Z = at.z;
    if (SnapOn()) {
        light.DX = g_CursorWorldOffsetX = g_SnapTargetOffsetX;
        light.DY = g_CursorWorldOffsetY = g_SnapTargetOffsetY;
        light.DZ = g_CursorWorldOffsetZ = g_SnapTargetOffsetZ;
    }
    if (!SnapOn() || !AxisMagnetDown())
        dlg.UpdateViewOffsets();
    LetGoOfLightSource();
    dlg.RedrawScene();
}

void DropPair(COrtavelDlg& dlg, CPoint point)
{
    g_LeftDragState = DRAG_NONE;
    SetOverlay(point.x, point.y);
    if (g_Palette.AlignmentLinesButton == BUTTON_DOWN) {
        if (JointOnSphere())
            dlg.ConstrainJointHandle();
        dlg.DrawPlacementCursor();  // erases it
    }
    const bool typed = g_DimensionFixedMask != 0;
    if (typed) {
        // A fixed field without a usable value has been reported.
        if (!dlg.ReadFixedDimensionFields())
            return;
        SetDragEnd(dlg.TypedReleasePoint(point));
        g_PlacementCursorPrimed = 0;
    } else {
        SetDragEnd(dlg.WindowToModel(point.x, point.y));
    }
    dlg.CommitPlacementHandle();
    if (typed)
        dlg.ReleaseCoordinateFields();
    SetOverlay(0.0, 0.0);
}

}  // namespace

void COrtavelDlg::PlacementToolRelease(UINT, CPoint point)
{
    if (g_LightSourceGrabbed == 1)
        DropLightSource(*this, point);
    else
        DropPair(*this, point);
}

// Nothing is placed, as on a release where the press was. A box may have
// repainted the window since the drag drew its mark, so a fresh frame, not
// a second inversion, takes the mark away.
void COrtavelDlg::PlacementToolReleaseOutside(UINT, CPoint)
{
    if (g_LeftDragState != DRAG_PRESSED)
        return;
    LetGoOfLightSource();
    RedrawScene();
}

// ---------------------------------------------------------------------------
// The carried light source's marker: a small block standing on a circle.

void COrtavelDlg::DrawPlacementMarker()
{
    constexpr double kRingRadius = 3.0;
    constexpr double kBlockHalfWidth = 2.0;
    constexpr double kBlockTop = 7.0;
    constexpr double kBlockBottom = 3.0;
    InvertingOverlayDC dc(*this);
    const double x = g_MarkerScreenX;
    const double y = g_MarkerScreenY;
    dc.Ellipse(OverlayPixel(x - kRingRadius), OverlayPixel(y - kRingRadius), OverlayPixel(x + kRingRadius),
               OverlayPixel(y + kRingRadius));
    dc.Rectangle(OverlayPixel(x - kBlockHalfWidth), OverlayPixel(y - kBlockTop), OverlayPixel(x + kBlockHalfWidth),
                 OverlayPixel(y - kBlockBottom));
}
