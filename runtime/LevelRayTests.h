// Segments against the level's triangles: the shot's wall test and the
// autonomous objects' line of sight both ask where a segment crosses a
// triangle's plane and whether that point lies inside the triangle.
#pragma once

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

// The plane n · p + d = 0 of a level triangle, n unnormalised: zero for a
// triangle of no area.
struct TrianglePlane {
    Vec3 n;
    double d = 0.0;
};

// Of level triangle t (1..g_LevelTriangleCount).
TrianglePlane LevelTrianglePlane(int t);
Vec3 LevelTriangleCorner(int t, int corner);

// n · p + d: zero on the plane, its sign telling the side.
double PlaneValue(const TrianglePlane& plane, const Vec3& p);

// Where the segment from `from` to `to` crosses the plane strictly between
// its ends; false when it runs parallel to the plane or crosses it outside.
bool SegmentCrossesPlane(const TrianglePlane& plane, const Vec3& from, const Vec3& to, Vec3& crossing);

// Whether a point of the triangle's plane lies inside it: the angles the
// three sides subtend at the point add up to a full turn. A point on a
// corner or an edge counts as inside.
bool PointInsideLevelTriangle(int t, const Vec3& p);

double Distance(const Vec3& a, const Vec3& b);
