/*
 * Cuts the polygons of the player model, each actor and each collectable into triangles once,
 * keeping one ModelFills per model. FillBuilder empties its model's fills when it is built, then
 * takes each polygon the model's walker visits. For each one it copies the outline, asks
 * FillConcaveOutline for triangles, and appends their corners as model point numbers with a
 * SidesOf flag that drawing uses as the edge flag.
 */
#include "runtime/ModelFills.h"

#include "shared/OutlineTriangles.h"

#include <array>
#include <vector>

namespace {

// The fills of one model, whose point p lies at pointAt(p).
class FillBuilder {
public:
    explicit FillBuilder(ModelFills& fills) : m_fills(fills) { m_fills = ModelFills{}; }

    template <typename PointAt>
    void Polygon(int first, int closing, PointAt pointAt)
    {
        // k is the outline's length: first 4 and closing 9 give points 4..8 and k 5. Triangle
        // corners index the outline, so first + index is the model point.
        const int k = closing - first;
        m_outline.clear();
        for (int p = first; p < closing; ++p)
            m_outline.push_back(pointAt(p));
        // A refused outline records nothing, so FillFinder finds no fill and the polygon is drawn
        // as one GL_POLYGON.
        if (!FillConcaveOutline(m_outline, m_triangles))
            return;
        PolygonFill fill;
        fill.first = first;
        fill.closing = closing;
        // The corners of all polygons share one array; each fill keeps its own slice, three
        // corners per triangle.
        fill.firstCorner = static_cast<int>(m_fills.corners.size());
        for (const OutlineTriangle& t : m_triangles) {
            const std::array<bool, 3> sides = SidesOf(t, k);
            const int corners[3] = {t.a, t.b, t.c};
            for (int i = 0; i < 3; ++i)
                m_fills.corners.push_back({first + corners[i], sides[i]});
        }
        fill.cornerCount = static_cast<int>(m_fills.corners.size()) - fill.firstCorner;
        // Fills are appended in visiting order, so first only grows, which FillFinder's
        // forward-only scan needs.
        m_fills.polygons.push_back(fill);
    }

private:
    ModelFills& m_fills;
    std::vector<OutlinePoint> m_outline;
    std::vector<OutlineTriangle> m_triangles;
};

void BuildPlayerFills()
{
    FillBuilder builder(g_PlayerFills);
    ForEachModelPolygon(
        g_PlayerPointCount, [](int p) { return g_PlayerPointEnd[p]; },
        [&builder](int first, int closing) {
            builder.Polygon(first, closing, [](int p) {
                return OutlinePoint{g_PlayerPointX[p], g_PlayerPointY[p], g_PlayerPointZ[p]};
            });
        });
}

void BuildActorFills(int a)
{
    FillBuilder builder(g_ActorFills[a]);
    ForEachModelPolygon(
        g_ActorPointCount[a], [a](int p) { return g_ActorPointEnd[p][a]; },
        [&builder, a](int first, int closing) {
            builder.Polygon(first, closing, [a](int p) {
                return OutlinePoint{g_ActorPointX[p][a], g_ActorPointY[p][a], g_ActorPointZ[p][a]};
            });
        });
}

void BuildCollectableFills(int o)
{
    FillBuilder builder(g_CollectableFills[o]);
    ForEachCollectablePolygon(
        g_CollectablePointCount[o], [o](int p) { return g_CollectablePointEnd[p][o]; },
        [&builder, o](int first, int closing) {
            builder.Polygon(first, closing, [o](int p) {
                return OutlinePoint{g_CollectablePointX[p][o], g_CollectablePointY[p][o], g_CollectablePointZ[p][o]};
            });
        });
}

}  // namespace

void BuildModelFills()
{
    BuildPlayerFills();
    for (int a = 0; a <= g_LastActorIndex; ++a)
        BuildActorFills(a);
    for (int o = 0; o <= g_LastCollectableIndex; ++o)
        BuildCollectableFills(o);
}
