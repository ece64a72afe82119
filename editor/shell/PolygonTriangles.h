// The one rule that cuts a polygon into triangles: the fan of a convex
// outline, ear clipping of a concave one. The solid view, the triangle
// lists, the line of sight and the level export all cut a polygon by it.
#pragma once

#include "shell/SceneModel.h"

#include <vector>

// A polygon of `points` own points (its closing copy not counted) is cut into
// this many triangles; a run of one or two points gives none.
constexpr int FanTriangleCount(int points) { return points > 2 ? points - 2 : 0; }

// One of a polygon's own points, and one of its triangles as positions
// 0 .. k - 1 among them.
struct OutlinePoint {
    double x, y, z;
};
struct CornerTriangle {
    int a, b, c;
};

// Whether the outline turns the same way at every point, so that the fan
// from its first point covers it exactly. A straight run, a repeated point
// or a turn back on the same line turns neither way.
template <class PointAt>
bool OutlineIsConvex(int k, PointAt at);

// The k - 2 triangles of a concave outline of k > 3 points, cut ear by ear
// in the outline's own plane; together they cover exactly its area, also
// when points repeat or lie on one line (a keyhole outline goes in and out
// along the same edge). Each keeps the outline's winding.
void ClipEars(const std::vector<OutlinePoint>& outline, std::vector<CornerTriangle>& triangles);

// Whether the straight cut between points a and b of an outline runs inside
// it, in the outline's own plane: it crosses no edge and no stretch of it lies
// outside. Stretches along the outline's own edges count as inside; an
// outline that encloses no area has no outside to leave.
bool CutStaysInside(const std::vector<OutlinePoint>& outline, int a, int b);

// The one rule for the triangles of a polygon of k own points, point j at
// at(j): calls emit(a, b, c) k - 2 times. A convex outline gives its fan
// (0, j, j + 1); only a concave one is clipped ear by ear.
template <class PointAt, class Emit>
void ForEachPolygonTriangle(int k, PointAt at, Emit emit);

// Which edges of a triangle of a polygon's cut are its sides, the lines the
// user drew: side[n] for the edge from corner n to the next corner.
struct TriangleSides {
    bool side[3];
};

// The triangles of the one rule, each with its sides: an edge between
// neighbouring points of the outline is a side unless the outline also runs
// it back, as a keyhole runs in to its opening and out again along one cut.
// The cuts between the triangles are no sides either, so an outline drawn
// from the sides alone is the one the user drew, openings and all.
template <class PointAt, class Emit>
void ForEachPolygonTriangleWithSides(int k, PointAt at, Emit emit);

// runBack[j] tells whether the outline runs the edge from its point j to the
// next back elsewhere, from that point's place to this one's.
void FindEdgesRunBack(const std::vector<OutlinePoint>& outline, std::vector<char>& runBack);

// Point j of the drawing polygon whose first point is at slot `first`.
inline auto DrawingOutline(int first)
{
    return [first](int j) { return OutlinePoint{g_PointX[first + j], g_PointY[first + j], g_PointZ[first + j]}; };
}

// The triangles of the drawing polygon of k own points from slot `first`,
// as slots, by the rule above: the solid view, the lists, the line of sight
// and the level export all cut a polygon the same way.
template <class Emit>
void ForEachDrawingPolygonTriangle(int first, int k, Emit emit)
{
    ForEachPolygonTriangle(k, DrawingOutline(first),
                           [&](int a, int b, int c) { emit(first + a, first + b, first + c); });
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

enum TurnSeen : unsigned { kLeftTurn = 1, kRightTurn = 2, kRepeatedPoint = 4 };

// The ways the outline turns seen along the axis other than U and V, and
// whether a point repeats there, in one pass without branches.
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
        seen |= (turn > 0.0 ? kLeftTurn : 0u) | (turn < 0.0 ? kRightTurn : 0u) |
                (outU == 0.0 && outV == 0.0 ? kRepeatedPoint : 0u);
        inU = outU, inV = outV;
        hereU = Along<U>(next), hereV = Along<V>(next);
    }
    return seen;
}

}  // namespace triangulation_detail

template <class PointAt>
bool OutlineIsConvex(int k, PointAt at)
{
    using namespace triangulation_detail;
    if (k < 4)
        return true;
    // The rebuild decides this for every polygon of the drawing, so the
    // common case is one pass in two coordinates without branches: a plane
    // outline seen along an axis its plane does not contain turns the same
    // ways as in its plane. The turn at the first point shows such an axis;
    // an outline whose points there lie on one line, or that repeats a point
    // when seen so, takes the careful walk.
    const OutlinePoint origin = at(0);
    const Turn normal = Cross(Edge(at(k - 1), origin), Edge(origin, at(1)));
    const double ax = normal.x < 0.0 ? -normal.x : normal.x, ay = normal.y < 0.0 ? -normal.y : normal.y,
                 az = normal.z < 0.0 ? -normal.z : normal.z;
    unsigned seen = kRepeatedPoint;
    if (az > 0.0 && az >= ax && az >= ay)
        seen = TurnsSeen<0, 1>(k, at);
    else if (ay > 0.0 && ay >= ax)
        seen = TurnsSeen<2, 0>(k, at);
    else if (ax > 0.0)
        seen = TurnsSeen<1, 2>(k, at);
    if (seen & kRepeatedPoint)
        return OutlineTurnsOneWay(k, at);
    return (seen & (kLeftTurn | kRightTurn)) != (kLeftTurn | kRightTurn);
}

template <class PointAt, class Emit>
void ForEachPolygonTriangle(int k, PointAt at, Emit emit)
{
    if (k < 3)
        return;
    if (OutlineIsConvex(k, at)) {
        for (int j = 1; j + 1 < k; ++j)
            emit(0, j, j + 1);
        return;
    }
    // The rebuild runs on the interface thread alone; the buffers keep
    // their room from one concave polygon to the next.
    static std::vector<OutlinePoint> outline;
    static std::vector<CornerTriangle> triangles;
    outline.resize(static_cast<std::size_t>(k));
    for (int j = 0; j < k; ++j)
        outline[static_cast<std::size_t>(j)] = at(j);
    ClipEars(outline, triangles);
    for (const CornerTriangle& t : triangles)
        emit(t.a, t.b, t.c);
}

template <class PointAt, class Emit>
void ForEachPolygonTriangleWithSides(int k, PointAt at, Emit emit)
{
    if (k < 3)
        return;
    // Interface thread only, as the cut itself.
    static std::vector<OutlinePoint> outline;
    static std::vector<char> runBack;
    outline.resize(static_cast<std::size_t>(k));
    for (int j = 0; j < k; ++j)
        outline[static_cast<std::size_t>(j)] = at(j);
    FindEdgesRunBack(outline, runBack);
    const auto isSide = [k](int a, int b) {
        const int from = (a + 1) % k == b ? a : ((b + 1) % k == a ? b : -1);
        return from >= 0 && !runBack[static_cast<std::size_t>(from)];
    };
    ForEachPolygonTriangle(
        k, [](int j) { return outline[static_cast<std::size_t>(j)]; },
        [&](int a, int b, int c) { emit(a, b, c, TriangleSides{{isSide(a, b), isSide(b, c), isSide(c, a)}}); });
}
