// The editor's use of the one rule that cuts a polygon into triangles
// (shared/OutlineTriangles.h): the solid view, the triangle lists, the line
// of sight and the level export all cut a polygon by it, and the outline
// view draws the sides of its triangles.
#pragma once

#include "shared/OutlineTriangles.h"
#include "shell/SceneModel.h"

#include <vector>

// A polygon of `points` own points (its closing copy not counted) is cut into
// this many triangles; a run of one or two points gives none.
constexpr int FanTriangleCount(int points) { return points > 2 ? points - 2 : 0; }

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
    static std::vector<OutlineTriangle> triangles;
    outline.resize(static_cast<std::size_t>(k));
    for (int j = 0; j < k; ++j)
        outline[static_cast<std::size_t>(j)] = at(j);
    ClipEars(outline, triangles);
    for (const OutlineTriangle& t : triangles)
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
