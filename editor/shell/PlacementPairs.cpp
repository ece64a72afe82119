// The placement pairs' points in their owners' tables.
#include "shell/PlacementPairs.h"

#include "shell/SceneModel.h"
#include "shell/ViewTransform.h"

// Only x, y and their view offsets reach the view's test, so z plays no part in picking a point.
bool PointUnderMouse(const PointSlot& p, CPoint mouse)
{
    return PointUnderMouse(*p.x, *p.y, *p.dx, *p.dy, mouse.x, mouse.y);
}

namespace {

// Both points come from the same six tables, at entries kPlacementPosition and
// kPlacementDirection. The camera, the insertion point and the object camera each keep their pair
// this way.
PairSlots PairOfTwo(double* x, double* y, double* z, double* dx, double* dy, double* dz)
{
    return {PointSlotAt(x, y, z, dx, dy, dz, kPlacementPosition),
            PointSlotAt(x, y, z, dx, dy, dz, kPlacementDirection)};
}

// The drag copy lives in the g_Handle tables, which hold one pair at the same two entries.
PointSlot DragCopyPoint(int which)
{
    return PointSlotAt(g_HandleX, g_HandleY, g_HandleZ, g_HandleOffsetX, g_HandleOffsetY, g_HandleOffsetZ, which);
}

}  // namespace

PairSlots CameraPair()
{
    return PairOfTwo(g_CameraX, g_CameraY, g_CameraZ, g_CameraOffsetX, g_CameraOffsetY, g_CameraOffsetZ);
}

PairSlots InsertionPair()
{
    return PairOfTwo(g_InsertionX, g_InsertionY, g_InsertionZ, g_InsertionOffsetX, g_InsertionOffsetY,
                     g_InsertionOffsetZ);
}

PairSlots ObjectCameraPair()
{
    return PairOfTwo(g_ObjectCameraX, g_ObjectCameraY, g_ObjectCameraZ, g_ObjectCameraOffsetX,
                     g_ObjectCameraOffsetY, g_ObjectCameraOffsetZ);
}

// The two points sit in separate table sets, both at index a. Static objects and joints are laid
// out the same way.
PairSlots AutonomousPair(int a)
{
    return {PointSlotAt(g_AutonomousPositionX, g_AutonomousPositionY, g_AutonomousPositionZ,
                        g_AutonomousPositionOffsetX, g_AutonomousPositionOffsetY, g_AutonomousPositionOffsetZ, a),
            PointSlotAt(g_AutonomousDirectionX, g_AutonomousDirectionY, g_AutonomousDirectionZ,
                        g_AutonomousDirectionOffsetX, g_AutonomousDirectionOffsetY, g_AutonomousDirectionOffsetZ, a)};
}

PairSlots StaticPair(int s)
{
    return {PointSlotAt(g_StaticPositionX, g_StaticPositionY, g_StaticPositionZ, g_StaticPositionOffsetX,
                        g_StaticPositionOffsetY, g_StaticPositionOffsetZ, s),
            PointSlotAt(g_StaticDirectionX, g_StaticDirectionY, g_StaticDirectionZ, g_StaticDirectionOffsetX,
                        g_StaticDirectionOffsetY, g_StaticDirectionOffsetZ, s)};
}

PairSlots JointPair(int j)
{
    return {PointSlotAt(g_JointPivotX, g_JointPivotY, g_JointPivotZ, g_JointPivotOffsetX, g_JointPivotOffsetY,
                        g_JointPivotOffsetZ, j),
            PointSlotAt(g_JointHandleX, g_JointHandleY, g_JointHandleZ, g_JointHandleOffsetX, g_JointHandleOffsetY,
                        g_JointHandleOffsetZ, j)};
}

// Copies all six values of both points, view offsets included. CopyHandleToPair runs the same two
// copies in the other direction.
void CopyPairToHandle(const PairSlots& pair)
{
    CopyPoint(pair.position, DragCopyPoint(kPlacementPosition));
    CopyPoint(pair.direction, DragCopyPoint(kPlacementDirection));
}

void CopyHandleToPair(const PairSlots& pair)
{
    CopyPoint(DragCopyPoint(kPlacementPosition), pair.position);
    CopyPoint(DragCopyPoint(kPlacementDirection), pair.direction);
}

// Copies the insertion point's position, offsets included, into the object camera's target. The
// camera's eye is left as it is.
void AimObjectCameraAtInsertion() { CopyPoint(InsertionPair().position, ObjectCameraPair().direction); }
