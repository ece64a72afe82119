// Angles and turns in one drawing plane, as a skeleton's motions are recorded
// and played: each plane names a first (a) and a second (b) coordinate — YX
// (x, y), YZ (z, y), ZX (x, z) — and a positive angle turns b toward a. The
// free view is no plane here: it measures no angle and turns nothing.
#pragma once

#include "shell/ViewTransform.h"

// PLANE_YX, PLANE_YZ or PLANE_ZX.
bool IsDrawingPlane(int plane);

// The distance of p and q counted in the plane only.
double InPlaneDistance(int plane, const ModelPoint& p, const ModelPoint& q);

// The signed angle from `first` to `second`, each a vector from a handle to
// its pivot, with `distance` the in-plane distance of the two handles. Turning
// the first handle about its pivot by the result (RotateInPlane) carries it
// onto the second when both lie at the same distance from the pivot.
double SignedPlaneAngle(int plane, const ModelPoint& first, const ModelPoint& second, double distance);

// `point` turned about `pivot` by `angle` in the plane; its depth is kept.
ModelPoint RotateInPlane(int plane, const ModelPoint& pivot, const ModelPoint& point, double angle);

// Every drawing point bound to joint j (binding slot p - 1 holds j for
// point p) turned about `pivot` by `angle` in the plane.
void RotateJointPoints(int plane, int j, const ModelPoint& pivot, double angle);
