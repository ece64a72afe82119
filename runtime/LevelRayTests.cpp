#include "runtime/LevelRayTests.h"

#include "runtime/RuntimeTables.h"

#include <algorithm>
#include <cmath>

namespace {

// A full turn, less what single-precision sides lose.
constexpr double kFullTurn = 6.28;
// Closer to a corner than this share of the longest side, the single-precision
// distances cannot tell the angles there; such a point is the corner's.
constexpr float kCornerShare = 1e-4f;

double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The angle at the point between two corners at distances a and b, with the
// side between the corners c: by the law of cosines, its cosine clamped so
// that rounding never makes it NaN.
double AngleAtPoint(float a, float b, float c)
{
    const double cosine = (static_cast<double>(a) * a + static_cast<double>(b) * b - static_cast<double>(c) * c) /
                          (2.0 * a * b);
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

float SingleDistance(const Vec3& a, const Vec3& b) { return static_cast<float>(Distance(a, b)); }

}  // namespace

double Distance(const Vec3& a, const Vec3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

Vec3 LevelTriangleCorner(int t, int corner)
{
    return {g_LevelTriangleX[corner][t], g_LevelTriangleY[corner][t], g_LevelTriangleZ[corner][t]};
}

TrianglePlane LevelTrianglePlane(int t)
{
    const Vec3 a = LevelTriangleCorner(t, 0), b = LevelTriangleCorner(t, 1), c = LevelTriangleCorner(t, 2);
    TrianglePlane plane;
    plane.n.x = a.y * (b.z - c.z) + b.y * (c.z - a.z) + c.y * (a.z - b.z);
    plane.n.y = a.z * (b.x - c.x) + b.z * (c.x - a.x) + c.z * (a.x - b.x);
    plane.n.z = a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y);
    plane.d = -a.x * (b.y * c.z - c.y * b.z) - b.x * (c.y * a.z - a.y * c.z) - c.x * (a.y * b.z - b.y * a.z);
    return plane;
}

double PlaneValue(const TrianglePlane& plane, const Vec3& p) { return Dot(plane.n, p) + plane.d; }

bool SegmentCrossesPlane(const TrianglePlane& plane, const Vec3& from, const Vec3& to, Vec3& crossing)
{
    const Vec3 along{from.x - to.x, from.y - to.y, from.z - to.z};
    const double w = Dot(plane.n, along);
    if (w == 0.0)
        return false;
    const double u = PlaneValue(plane, from) / w;
    if (!(u > 0.0 && u < 1.0))
        return false;
    crossing = {from.x - u * along.x, from.y - u * along.y, from.z - u * along.z};
    return true;
}

bool PointInsideLevelTriangle(int t, const Vec3& p)
{
    const Vec3 a = LevelTriangleCorner(t, 0), b = LevelTriangleCorner(t, 1), c = LevelTriangleCorner(t, 2);
    const float pa = SingleDistance(p, a), pb = SingleDistance(p, b), pc = SingleDistance(p, c);
    const float ab = SingleDistance(a, b), bc = SingleDistance(b, c), ca = SingleDistance(a, c);
    // On a corner there is no angle, and a crossing computed onto a corner
    // lands a rounding step beside it.
    if (std::min({pa, pb, pc}) <= kCornerShare * std::max({ab, bc, ca}))
        return true;
    const double sum = AngleAtPoint(pa, pb, ab) + AngleAtPoint(pb, pc, bc) + AngleAtPoint(pa, pc, ca);
    return sum > kFullTurn;
}
