// Rebuilding the drawing's triangle list at the point stream's capacity (the
// whole of TriangulateDrawing but its closing redraw) against the plainest
// loop doing the same fan work: one walk over the closing flags writing into
// arrays already large enough. Both run alternately inside one benchmark, so
// the ratio comes from one run.
#include "geometry/GeometryTables.h"
#include "geometry/Triangulation.h"
#include "shell/SceneModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Polygons of 3 to 8 corners in turn, as walls, floors and caps mix.
constexpr int kSmallestPolygon = 3;
constexpr int kPolygonSizes = 6;
constexpr double kTargetRatio = 1.5;

double SecondsOf(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Fills the closing flags of a stream filled to its last slot with closed
// polygons; returns how many triangles their fans make.
int FillStreamToCapacity()
{
    int slot = 0;
    int triangles = 0;
    g_PolygonEnd[0] = 1;
    for (int polygon = 0;; ++polygon) {
        const int corners = kSmallestPolygon + polygon % kPolygonSizes;
        if (slot + corners + 1 > kDrawingPointCapacity - 1)
            break;
        for (int k = 1; k <= corners; ++k)
            g_PolygonEnd[slot + k] = 0;
        slot += corners + 1;
        g_PolygonEnd[slot] = 1;
        triangles += FanTriangleCount(corners);
    }
    g_PointCount = slot;
    return triangles;
}

struct BareLists {
    std::vector<int> polygon, a, b, c;
};

// The same fans in one pass: each closing point ends the polygon that began
// after the previous one.
int BareFans(BareLists& lists)
{
    int t = 0;
    int first = 1;
    for (int slot = 1; slot <= g_PointCount; ++slot) {
        if (g_PolygonEnd[slot] != 1)
            continue;
        for (int third = first + 2; third < slot; ++third) {
            lists.polygon[t] = first - 1;
            lists.a[t] = first;
            lists.b[t] = third - 1;
            lists.c[t] = third;
            ++t;
        }
        first = slot + 1;
    }
    return t;
}

// The other benchmarks of this program draw a drawing of their own.
class StreamSnapshot {
public:
    StreamSnapshot() : m_Ends(g_PolygonEnd, g_PolygonEnd + kDrawingPointCapacity) {}
    ~StreamSnapshot()
    {
        std::copy(m_Ends.begin(), m_Ends.end(), g_PolygonEnd);
        g_PointCount = m_PointCount;
        g_TriangleCount = m_TriangleCount;
    }

private:
    std::vector<int> m_Ends;
    int m_PointCount = g_PointCount;
    int m_TriangleCount = g_TriangleCount;
};

void BM_TriangulateDrawingAgainstBareFans(benchmark::State& state)
{
    const StreamSnapshot snapshot;
    const int triangles = FillStreamToCapacity();
    BareLists bare;
    for (std::vector<int>* list : {&bare.polygon, &bare.a, &bare.b, &bare.c})
        list->assign(static_cast<std::size_t>(triangles), 0);
    RebuildDrawingTriangles();  // the list's first allocation is not what is measured
    double rebuildSeconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        RebuildDrawingTriangles();
        benchmark::DoNotOptimize(g_TriangleA.Data());
        rebuildSeconds += SecondsOf(start);

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(BareFans(bare));
        benchmark::DoNotOptimize(bare.a.data());
        bareSeconds += SecondsOf(start);
    }
    if (g_TriangleCount != triangles)
        state.SkipWithError("the rebuild made a different number of triangles");
    state.counters["points"] = g_PointCount;
    state.counters["triangles"] = triangles;
    state.counters["rebuild/bare"] = bareSeconds > 0 ? rebuildSeconds / bareSeconds : 0.0;
    state.counters["target"] = kTargetRatio;
}
BENCHMARK(BM_TriangulateDrawingAgainstBareFans)->Unit(benchmark::kMicrosecond);

}  // namespace
