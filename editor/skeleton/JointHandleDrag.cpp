// A linked skeleton's handle dragged like a bone: it keeps its distance from
// the pivot and its depth across the drawing plane, and when it is let go
// every point bound to its joint turns with it about the pivot.
#include "shell/OrtavelDlg.h"

#include "shell/ViewTransform.h"
#include "skeleton/PlaneAngles.h"

#include <cmath>

namespace {

// Per plane: the two coordinates across it and the one along its depth.
struct DragAxes {
    int u, v, w;
};

DragAxes DragAxesOfPlane(int plane)
{
    switch (plane) {
    case PLANE_YZ: return {kAxisZ, kAxisY, kAxisX};
    case PLANE_ZX: return {kAxisX, kAxisZ, kAxisY};
    default: return {kAxisX, kAxisY, kAxisZ};
    }
}

// The handle's slope out of the plane, taken at the press, per depth axis.
double PressAngle(int axis)
{
    switch (axis) {
    case kAxisX: return g_JointDragAngleX;
    case kAxisY: return g_JointDragAngleY;
    default: return g_JointDragAngleZ;
    }
}

// Where the handle may go for the cursor: on the circle about the pivot that
// the handle's sphere cuts in the plane at its press depth, toward the
// cursor. A cursor on the pivot gives no direction; the handle stays as it
// was pressed.
ModelPoint HandleOnCircle(int plane, const ModelPoint& pivot, const ModelPoint& cursor, const ModelPoint& pressed)
{
    const DragAxes axes = DragAxesOfPlane(plane);
    const double du = Component(cursor, axes.u) - Component(pivot, axes.u);
    const double dv = Component(cursor, axes.v) - Component(pivot, axes.v);
    if (du == 0.0 && dv == 0.0)
        return pressed;
    const double slope = PressAngle(axes.w);
    const double rho = g_JointDragRadius * std::cos(slope);
    const double toCursor = std::hypot(du, dv);
    ModelPoint handle;
    Component(handle, axes.u) = Component(pivot, axes.u) + rho * du / toCursor;
    Component(handle, axes.v) = Component(pivot, axes.v) + rho * dv / toCursor;
    Component(handle, axes.w) = Component(pivot, axes.w) - g_JointDragRadius * std::sin(slope);
    return handle;
}

// The XOR cursor's place is erased at the next move.
void AcceptCursorMark()
{
    g_OverlayValidMouseX = g_OverlayMouseX;
    g_OverlayValidMouseY = g_OverlayMouseY;
}

// The XOR cursor stands on the handle.
void PutCursorOnHandle()
{
    CurrentViewTurn().FromModel(g_DragEndX, g_DragEndY, g_DragEndZ, g_SideEndOffsetX, g_SideEndOffsetY,
                                g_SideEndOffsetZ);
    g_OverlayMouseX = ScreenX(g_DragEndX, g_SideEndOffsetX);
    g_OverlayMouseY = ScreenY(g_DragEndY, g_SideEndOffsetY);
    AcceptCursorMark();
}

// A dragged pivot carries its handle's mark along at the same distance.
void CarryHandleMark(int j)
{
    AcceptCursorMark();
    if (j < 0 || j > g_LastJoint)
        return;
    g_JointHandleScreenX = g_OverlayMouseX + ModelToPixels(g_JointHandleX[j] - g_JointHandleOffsetX[j]) -
                           ModelToPixels(g_JointPivotX[j] - g_JointPivotOffsetX[j]);
    g_JointHandleScreenY = g_OverlayMouseY + ModelToPixels(g_JointHandleY[j] - g_JointHandleOffsetY[j]) -
                           ModelToPixels(g_JointPivotY[j] - g_JointPivotOffsetY[j]);
    g_JointHandleValidX = g_JointHandleScreenX;
    g_JointHandleValidY = g_JointHandleScreenY;
}

}  // namespace

void COrtavelDlg::ConstrainJointHandle()
{
    if (g_GrabbedHandle == HANDLE_POSITION) {
        CarryHandleMark(g_SelectedJoint);
        return;
    }
    // The free view has no plane to keep the handle in; the cursor mark
    // follows the mouse, so that it is erased where it was drawn.
    if (!IsDrawingPlane(g_DrawingPlane)) {
        AcceptCursorMark();
        return;
    }
    const ModelPoint pivot{g_DragStartX, g_DragStartY, g_DragStartZ};
    const ModelPoint cursor{g_CursorWorldX, g_CursorWorldY, g_CursorWorldZ};
    const ModelPoint pressed{g_JointDragCentreX, g_JointDragCentreY, g_JointDragCentreZ};
    const ModelPoint handle = HandleOnCircle(g_DrawingPlane, pivot, cursor, pressed);
    g_DragEndX = handle.x;
    g_DragEndY = handle.y;
    g_DragEndZ = handle.z;
    PutCursorOnHandle();
}

void COrtavelDlg::RotateBoundPoints()
{
    const int j = g_SelectedJoint;
    if (g_GrabbedHandle != HANDLE_DIRECTION || j < 0 || j > g_LastJoint || !IsDrawingPlane(g_DrawingPlane))
        return;
    const int plane = g_DrawingPlane;
    const ModelPoint pivot{g_JointPivotX[j], g_JointPivotY[j], g_JointPivotZ[j]};
    const ModelPoint before{g_JointDragCentreX, g_JointDragCentreY, g_JointDragCentreZ};
    const ModelPoint after{g_JointHandleX[j], g_JointHandleY[j], g_JointHandleZ[j]};
    const ModelPoint fromBefore{pivot.x - before.x, pivot.y - before.y, pivot.z - before.z};
    const ModelPoint fromAfter{pivot.x - after.x, pivot.y - after.y, pivot.z - after.z};
    const double angle = SignedPlaneAngle(plane, fromBefore, fromAfter, InPlaneDistance(plane, before, after));
    RotateJointPoints(plane, j, pivot, angle);
    ShowStandardPlaneView();
}
