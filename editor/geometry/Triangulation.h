// Triangle lists of the drawing and of the static objects, cut by the rule
// of shell/PolygonTriangles.h, and the line of sight test of the solid view.
// The lists themselves are declared with the geometry tables
// (shell/GeometryTables.h).
#pragma once

#include "shell/PolygonTriangles.h"
#include "shell/SceneModel.h"

#include <cstdint>
#include <vector>

// The capacity a rebuild gives a list that must hold `count` triangles; the
// capacity it had when that is enough.
int RebuildTriangleCapacity(int capacity, int count);

// The points of static object s, bounded by the rows its tables hold.
int StaticPointLimit(int s);

// Point j of static object s's polygon whose first point is at row `first`.
inline auto StaticOutline(int s, int first)
{
    return [s, first](int j) {
        return OutlinePoint{g_StaticPointX[first + j][s], g_StaticPointY[first + j][s], g_StaticPointZ[first + j][s]};
    };
}

// Appends the triangles of the polygon whose attribute slot is `attribute` and
// whose closing point is `closing` to the drawing's list, keeping the entries
// already there.
void AppendPolygonFan(int attribute, int closing);

// Rebuild the lists from the point stream and from every static object.
// A run not ended by a closing point gives no triangles.
void RebuildDrawingTriangles();
void RebuildStaticTriangles();
// Adds the triangles of static object `s`, just inserted as the last one, to
// the list; the whole list is made again unless it was made through s - 1.
void AddStaticObjectTriangles(int s);

// A triangle corner in whole view units.
struct IntCorner {
    std::int64_t x, y, z;
};

// The plane n . p + d = 0 through three corners. 64-bit products keep it
// exact for every corner IntCornerOf can give.
struct TrianglePlane {
    std::int64_t nx, ny, nz, d;
};
TrianglePlane PlaneThrough(const IntCorner& a, const IntCorner& b, const IntCorner& c);

// A point truncated towards zero, clamped to the range the 64-bit plane
// products stay exact in.
IntCorner WholeCorner(double x, double y, double z);
// The view-space corner of drawing point `slot`, truncated towards zero.
IntCorner IntCornerOf(int slot);

// Whether (x, y, z) in the plane of triangle a, b, c lies inside it: the
// angles its corners subtend add up to a full turn. A point on a corner
// gives no angle there and counts as outside.
bool InsideByAngles(double x, double y, double z, const IntCorner& a, const IntCorner& b, const IntCorner& c);

// Whether the line of sight from the eye depth down to 1.5 units short of
// view-space point (x, y, z) passes through triangle a, b, c.
bool SightCrossesTriangle(const IntCorner& a, const IntCorner& b, const IntCorner& c, double x, double y, double z);
