// The one rule that cuts a polygon's outline into triangles, shared by the
// editor and the runtime: the fan of a convex outline, ear clipping of a
// concave one in the outline's own plane. The editor's exported triangles
// come from it, and the runtime fills the concave polygons of its models and
// of the lightmap layer by the same cut, so both programs fill a polygon
// alike. It knows neither program's tables: a caller hands it the points.
#pragma once

#include <array>
#include <vector>

// One of a polygon's own points, and one of its triangles as positions
// 0 .. k - 1 among them, turning the outline's way.
struct OutlinePoint {
    double x, y, z;
};
struct OutlineTriangle {
    int a, b, c;
};

// Whether the outline turns the same way at every point, so that the fan
// from its first point covers it exactly. A straight run, a repeated point
// or a turn back on the same line turns neither way; fewer than four points
// are always convex.
template <class PointAt>
bool OutlineIsConvex(int k, PointAt at);

// The k - 2 triangles of a concave outline of k > 3 points, cut ear by ear
// in the outline's own plane; together they cover exactly its area, also
// when points repeat or lie on one line (a keyhole outline goes in and out
// along the same edge). An outline that encloses no area gets the fan from
// its first point, and one that crosses itself k - 2 triangles all the same.
void ClipEars(const std::vector<OutlinePoint>& outline, std::vector<OutlineTriangle>& triangles);

// The same cut for an outline from outside input: fills `triangles` and
// gives true for a concave outline its triangles cover exactly. Gives
// false, and no triangles, for an outline one polygon fills right (convex,
// fewer than four points, no area, numbers out of range) and for one that
// no cutting fills, such as one that crosses itself or one too tangled to
// cut in a bounded time: those are drawn as one polygon.
bool FillConcaveOutline(const std::vector<OutlinePoint>& outline, std::vector<OutlineTriangle>& triangles);

// Whether the straight cut between points a and b of an outline runs inside
// it, in the outline's own plane: it crosses no edge and no stretch of it lies
// outside. Stretches along the outline's own edges count as inside; an
// outline that encloses no area has no outside to leave.
bool CutStaysInside(const std::vector<OutlinePoint>& outline, int a, int b);

// Whether each edge of a triangle of an outline of k points, from its corner
// a, b and c to the next, is one of the outline's sides: the sides an outline
// view shows, where the edges between its triangles stay unseen.
inline std::array<bool, 3> SidesOf(const OutlineTriangle& t, int k)
{
    const auto isSide = [k](int from, int to) { return to == (from + 1) % k || from == (to + 1) % k; };
    return {isSide(t.a, t.b), isSide(t.b, t.c), isSide(t.c, t.a)};
}

// ---------------------------------------------------------------------------

namespace triangulation_detail {

struct Turn {
    double x, y, z;
};

inline Turn Edge(const OutlinePoint& from, const OutlinePoint& to)
{
    return {to.x - from.x, to.y - from.y, to.z - from.z};
}
inline bool IsZero(const Turn& t) { return t.x == 0.0 && t.y == 0.0 && t.z == 0.0; }
inline Turn Cross(const Turn& a, const Turn& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Dot(const Turn& a, const Turn& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace triangulation_detail

// Repeated points give no edge: the turn is taken between the edges around
// them, and the first turn that is one sets the way.
template <class PointAt>
bool OutlineTurnsOneWay(int k, PointAt at)
{
    using namespace triangulation_detail;
    Turn firstEdge{}, lastEdge{}, way{};
    bool anyEdge = false, anyWay = false;
    const auto sameWay = [&](const Turn& from, const Turn& to) {
        const Turn turn = Cross(from, to);
        if (IsZero(turn))
            return true;
        if (!anyWay) {
            way = turn, anyWay = true;
            return true;
        }
        return Dot(turn, way) >= 0.0;
    };
    OutlinePoint here = at(0);
    for (int j = 1; j <= k; ++j) {
        const OutlinePoint next = at(j == k ? 0 : j);
        const Turn edge = Edge(here, next);
        here = next;
        if (IsZero(edge))
            continue;
        if (!anyEdge)
            firstEdge = edge, anyEdge = true;
        else if (!sameWay(lastEdge, edge))
            return false;
        lastEdge = edge;
    }
    return !anyEdge || sameWay(lastEdge, firstEdge);
}

namespace triangulation_detail {

template <int Axis>
double Along(const OutlinePoint& p)
{
    return Axis == 0 ? p.x : (Axis == 1 ? p.y : p.z);
}

enum TurnSeen : unsigned { kLeftTurn = 1, kRightTurn = 2, kNoTurn = 4 };

// The ways the outline turns seen along the axis other than U and V, and
// whether it turns neither way at some point (along a straight run or at a
// repeated point), in one pass without branches.
template <int U, int V, class PointAt>
unsigned TurnsSeen(int k, PointAt at)
{
    const OutlinePoint origin = at(0);
    double hereU = Along<U>(origin), hereV = Along<V>(origin);
    const OutlinePoint last = at(k - 1);
    double inU = hereU - Along<U>(last), inV = hereV - Along<V>(last);
    unsigned seen = 0;
    for (int j = 1; j <= k; ++j) {
        const OutlinePoint next = j < k ? at(j) : origin;
        const double outU = Along<U>(next) - hereU, outV = Along<V>(next) - hereV;
        const double turn = inU * outV - inV * outU;
        seen |= turn > 0.0 ? kLeftTurn : (turn < 0.0 ? kRightTurn : kNoTurn);
        inU = outU, inV = outV;
        hereU = Along<U>(next), hereV = Along<V>(next);
    }
    return seen;
}

// Whether a point of the outline repeats seen along that axis.
template <int U, int V, class PointAt>
bool RepeatsSeen(int k, PointAt at)
{
    for (int j = 0; j < k; ++j) {
        const OutlinePoint here = at(j), next = at(j + 1 < k ? j + 1 : 0);
        if (Along<U>(next) - Along<U>(here) == 0.0 && Along<V>(next) - Along<V>(here) == 0.0)
            return true;
    }
    return false;
}

// Whether the outline is convex as seen along that axis: 1 or 0, or -1
// when a point repeats there and only the careful walk can tell. A repeated
// point turns neither way, so the common outline, which turns at every
// point, is decided by the one pass.
template <int U, int V, class PointAt>
int ConvexSeen(int k, PointAt at)
{
    const unsigned seen = TurnsSeen<U, V>(k, at);
    if ((seen & kNoTurn) && RepeatsSeen<U, V>(k, at))
        return -1;
    return (seen & (kLeftTurn | kRightTurn)) != (kLeftTurn | kRightTurn) ? 1 : 0;
}

}  // namespace triangulation_detail

template <class PointAt>
bool OutlineIsConvex(int k, PointAt at)
{
    using namespace triangulation_detail;
    if (k < 4)
        return true;
    // The editor's rebuild decides this for every polygon of the drawing, so
    // the common case is one pass in two coordinates without branches: a
    // plane outline seen along an axis its plane does not contain turns the
    // same ways as in its plane. The turn at the first point shows such an
    // axis; an outline whose points there lie on one line, or that repeats a
    // point when seen so, takes the careful walk.
    const OutlinePoint origin = at(0);
    const Turn normal = Cross(Edge(at(k - 1), origin), Edge(origin, at(1)));
    const double ax = normal.x < 0.0 ? -normal.x : normal.x, ay = normal.y < 0.0 ? -normal.y : normal.y,
                 az = normal.z < 0.0 ? -normal.z : normal.z;
    int convex = -1;
    if (az > 0.0 && az >= ax && az >= ay)
        convex = ConvexSeen<0, 1>(k, at);
    else if (ay > 0.0 && ay >= ax)
        convex = ConvexSeen<2, 0>(k, at);
    else if (ax > 0.0)
        convex = ConvexSeen<1, 2>(k, at);
    return convex < 0 ? OutlineTurnsOneWay(k, at) : convex == 1;
}
