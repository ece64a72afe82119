// The placement pairs as the placement tools, the handle commit and the
// placement of embedded objects see them: each point of a pair by reference
// into its owner's tables, the drag copy filled from a pair and written back
// to it, and whether a drawn point lies under the mouse.
#pragma once

#include "platform/Types.h"

// One point of an owner's tables, with its view offsets.
struct PointSlot {
    double *x, *y, *z, *dx, *dy, *dz;
};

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

// A point shows under the mouse when its window point, truncated to whole
// pixels, lies less than this from it on both axes.
constexpr double kHandleHitTolerance = 10.0;

// The model point (x, y) with view offsets (dx, dy) by the screen rule.
bool PointUnderMouse(double x, double y, double dx, double dy, double mouseX, double mouseY);
bool PointUnderMouse(const PointSlot& p, CPoint mouse);
