// The polygons of the models in the order the frame draws them, and their
// fills: each concave polygon cut into triangles once at load, drawn by
// those triangles with only its sides as edges, so that it fills as it is
// outlined and the test build's outline view shows only its sides.
#pragma once

#include "runtime/RuntimeTables.h"

#include "platform/GL.h"

#include <cstddef>

// The polygons of the player model or an object's model: the points first ..
// closing - 1, closing being the next end point or the model's last point.
template <typename EndAt, typename Visit>
void ForEachModelPolygon(int count, EndAt endAt, Visit visit)
{
    for (int first = 1; first <= count;) {
        int closing = first;
        while (closing < count && endAt(closing) != 1)
            ++closing;
        visit(first, closing);
        first = closing + 1;
    }
}

// A collectable's polygons: each runs up to the next end point, which
// repeats its first point; points after the last end point form none.
template <typename EndAt, typename Visit>
void ForEachCollectablePolygon(int count, EndAt endAt, Visit visit)
{
    for (int first = 1; first <= count;) {
        int closing = first;
        while (closing <= count && endAt(closing) != 1)
            ++closing;
        if (closing > count)
            return;
        if (closing > first)
            visit(first, closing);
        first = closing + 1;
    }
}

// After the models are read and closed: the fills of every concave polygon
// of the player model, the objects and the collectables.
void BuildModelFills();

// The fills of one model's polygons, asked for in drawing order.
class FillFinder {
public:
    explicit FillFinder(const ModelFills& fills) : m_fills(fills) {}
    // The fill of the polygon first .. closing - 1; none for one drawn as one polygon.
    const PolygonFill* Find(int first, int closing)
    {
        const auto& polygons = m_fills.polygons;
        while (m_next < polygons.size() && polygons[m_next].first < first)
            ++m_next;
        if (m_next < polygons.size() && polygons[m_next].first == first && polygons[m_next].closing == closing)
            return &polygons[m_next];
        return nullptr;
    }

private:
    const ModelFills& m_fills;
    std::size_t m_next = 0;
};

// Draws a polygon of points first .. closing - 1 by its fill where it has
// one, else as one polygon; `emitPoint(p)` gives point p's colour, texture
// coordinates and vertex.
template <typename EmitPoint>
void DrawModelPolygonShape(const ModelFills& fills, const PolygonFill* fill, int first, int closing,
                           EmitPoint emitPoint)
{
    if (!fill) {
        glBegin(GL_POLYGON);
        for (int p = first; p < closing; ++p)
            emitPoint(p);
        glEnd();
        return;
    }
    glBegin(GL_TRIANGLES);
    for (int c = fill->firstCorner; c < fill->firstCorner + fill->cornerCount; ++c) {
        const FillCorner& corner = fills.corners[static_cast<std::size_t>(c)];
        glEdgeFlag(corner.side ? GL_TRUE : GL_FALSE);
        emitPoint(corner.point);
    }
    glEnd();
    glEdgeFlag(GL_TRUE);
}
