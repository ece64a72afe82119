// A point of the model's tables seen through one view: its x, y, z and view
// offsets by reference into six parallel tables. The placement pairs are two
// such points; the placement tools, the handle commit, the placement of
// embedded objects and every copy of a placed point go through this view.
#pragma once

#include "platform/Types.h"

// One point of an owner's tables, with its view offsets.
struct PointSlot {
    double *x, *y, *z, *dx, *dy, *dz;
};

// Entry i of six parallel tables.
inline PointSlot PointSlotAt(double* x, double* y, double* z, double* dx, double* dy, double* dz, int i)
{
    return {&x[i], &y[i], &z[i], &dx[i], &dy[i], &dz[i]};
}

inline void CopyPoint(const PointSlot& from, const PointSlot& to)
{
    *to.x = *from.x;
    *to.y = *from.y;
    *to.z = *from.z;
    *to.dx = *from.dx;
    *to.dy = *from.dy;
    *to.dz = *from.dz;
}

// A position point and a direction point.
struct PairSlots {
    PointSlot position, direction;
};

PairSlots CameraPair();
PairSlots InsertionPair();
PairSlots ObjectCameraPair();  // eye, target
PairSlots AutonomousPair(int a);
PairSlots StaticPair(int s);
PairSlots JointPair(int j);  // pivot, handle

// The drag copy (g_HandleX ...) from a pair, and back to it.
void CopyPairToHandle(const PairSlots& pair);
void CopyHandleToPair(const PairSlots& pair);

// A controlled object's own camera looks at its insertion point.
void AimObjectCameraAtInsertion();

// Whether the point shows under the mouse (PointUnderMouse of the view).
bool PointUnderMouse(const PointSlot& p, CPoint mouse);
