// A polygon side of exact length and exact angles to the coordinate planes:
// the end point from the start point, the cursor and the locked dimension
// fields (field 1 the length, fields 2, 3, 4 the angles in degrees to the
// planes XZ, YZ and XY, so that they fix |Dy|, |Dx| and |Dz|).
#pragma once

#include "shell/ToolState.h"

#include <array>

using SideVector = std::array<double, 3>;  // X, Y, Z
using SideFields = std::array<double, kDimensionFieldSlots>;  // element 0 unused

// The lock codes 1000 f1 + 100 f2 + 10 f3 + f4 that matter here.
constexpr int kLengthLockCode = 1000;
constexpr double kRightAngle = 90.0;

struct ConstrainedSide {
    // False when the locks and the cursor give the side no direction (the
    // cursor on the start point, where only 0/0 could say which way to go);
    // the end then stays on the start point.
    bool defined = true;
    SideVector end{};
    double depth = 0.0;  // extent along the drawing plane's depth axis, >= 0
    SideFields fields{};
};

// The side in drawing plane `plane` (PLANE_YX, PLANE_YZ or PLANE_ZX) for a
// non-zero lock code; `fields` are the values the panel holds.
ConstrainedSide ComputeSideEnd(int plane, int lockCode, const SideFields& fields, const SideVector& start,
                               const SideVector& cursor);

struct FreeViewSide {
    bool defined = true;
    SideVector end{};
    SideVector endOffsets{};
    double angles[3] = {};  // fields 2, 3, 4
};

// The free view's length-only side: the end lies `length` from the start
// towards the cursor in model space, and is shown on the line from the start
// towards the cursor as they are displayed.
FreeViewSide ComputeFreeViewSideEnd(double length, const SideVector& start, const SideVector& startOffsets,
                                    const SideVector& cursor, const SideVector& cursorOffsets);

// An angle to a coordinate plane the panel accepts for a lock: 0..90 degrees.
bool SideAngleInRange(double degrees);

// The angle to the third coordinate plane of a side whose angles to the
// other two are p and q (both in range, p + q <= 90), in degrees.
double ThirdSideAngle(double p, double q);

// The two locked angle fields and the third one for a code with two locked
// angles; `valid` is false for any other code.
struct AnglePair {
    bool valid = false;
    int first = 0, second = 0, third = 0;
};
AnglePair LockedAnglePair(int lockCode);
