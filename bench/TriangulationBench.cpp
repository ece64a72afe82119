// Rebuilding the drawing's triangle list at the point stream's capacity (the
// whole of TriangulateDrawing but its closing redraw) against the plainest
// loop doing the same work: one walk over the closing flags that tells each
// polygon convex by the turns at its corners, seen in the plane its first
// corner shows, and writes its fan into arrays already large enough. Both
// run alternately inside one benchmark, so the ratio comes from one run.
#include "shell/GeometryTables.h"
#include "geometry/Triangulation.h"
#include "shell/SceneModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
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

// Point `corner` of a regular polygon of `corners` corners round a centre
// that moves with the polygon's number, lying in plane YX, ZX or YZ in turn.
void PlaceCorner(int slot, int polygon, int corner, int corners)
{
    constexpr double kRadius = 40.0, kSpacing = 7.0;
    const double angle = 2.0 * std::numbers::pi * corner / corners;
    const double u = kRadius * std::cos(angle), v = kRadius * std::sin(angle), centre = kSpacing * (polygon % 1000);
    const double along[3][3] = {{u, v, 0.0}, {u, 0.0, v}, {0.0, u, v}};
    const double* p = along[polygon % 3];
    g_PointX[slot] = centre + p[0], g_PointY[slot] = centre + p[1], g_PointZ[slot] = centre + p[2];
}

// Fills a stream to its last slot with closed polygons, convex as walls,
// floors and caps are; returns how many triangles their fans make.
int FillStreamToCapacity()
{
    int slot = 0;
    int triangles = 0;
    g_PolygonEnd[0] = 1;
    for (int polygon = 0;; ++polygon) {
        const int corners = kSmallestPolygon + polygon % kPolygonSizes;
        if (slot + corners + 1 > kDrawingPointCapacity - 1)
            break;
        for (int k = 1; k <= corners; ++k) {
            g_PolygonEnd[slot + k] = 0;
            PlaceCorner(slot + k, polygon, k - 1, corners);
        }
        slot += corners + 1;
        g_PolygonEnd[slot] = 1;
        PlaceCorner(slot, polygon, 0, corners);
        triangles += FanTriangleCount(corners);
    }
    g_PointCount = slot;
    return triangles;
}

struct BareLists {
    std::vector<int> polygon, a, b, c;
};

// Whether the polygon of points first..end - 1 turns one way at every
// corner, seen along the axis its normal at the first corner leans on most:
// one pass over its corners without branches.
bool BareIsConvex(int first, int end)
{
    const int last = end - 1;
    const double ix = g_PointX[first] - g_PointX[last], iy = g_PointY[first] - g_PointY[last],
                 iz = g_PointZ[first] - g_PointZ[last];
    const double ox = g_PointX[first + 1] - g_PointX[first], oy = g_PointY[first + 1] - g_PointY[first],
                 oz = g_PointZ[first + 1] - g_PointZ[first];
    const double nx = std::fabs(iy * oz - iz * oy), ny = std::fabs(iz * ox - ix * oz), nz = std::fabs(ix * oy - iy * ox);
    const double* u = g_PointX;
    const double* v = g_PointY;
    if (nx >= ny && nx >= nz)
        u = g_PointY, v = g_PointZ;
    else if (ny >= nz)
        u = g_PointZ, v = g_PointX;
    double hereU = u[first], hereV = v[first];
    double inU = hereU - u[last], inV = hereV - v[last];
    unsigned turns = 0;
    for (int p = first + 1; p <= end; ++p) {
        const int next = p < end ? p : first;
        const double outU = u[next] - hereU, outV = v[next] - hereV;
        const double turn = inU * outV - inV * outU;
        turns |= (turn > 0.0 ? 1u : 0u) | (turn < 0.0 ? 2u : 0u);
        inU = outU, inV = outV;
        hereU = u[next], hereV = v[next];
    }
    return turns != 3u;
}

// The same fans in one pass: each closing point ends the polygon that began
// after the previous one, which is fanned once its corners show it convex.
int BareFans(BareLists& lists)
{
    int t = 0;
    int first = 1;
    for (int slot = 1; slot <= g_PointCount; ++slot) {
        if (g_PolygonEnd[slot] != 1)
            continue;
        if (slot - first > 3 && !BareIsConvex(first, slot)) {
            first = slot + 1;
            continue;
        }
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
    StreamSnapshot()
        : m_Ends(g_PolygonEnd, g_PolygonEnd + kDrawingPointCapacity),
          m_X(g_PointX, g_PointX + kDrawingPointCapacity),
          m_Y(g_PointY, g_PointY + kDrawingPointCapacity),
          m_Z(g_PointZ, g_PointZ + kDrawingPointCapacity)
    {
    }
    ~StreamSnapshot()
    {
        std::copy(m_Ends.begin(), m_Ends.end(), g_PolygonEnd);
        std::copy(m_X.begin(), m_X.end(), g_PointX);
        std::copy(m_Y.begin(), m_Y.end(), g_PointY);
        std::copy(m_Z.begin(), m_Z.end(), g_PointZ);
        g_PointCount = m_PointCount;
        g_TriangleCount = m_TriangleCount;
    }

private:
    std::vector<int> m_Ends;
    std::vector<double> m_X, m_Y, m_Z;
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
    int bareTriangles = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        RebuildDrawingTriangles();
        benchmark::DoNotOptimize(g_TriangleA.Data());
        rebuildSeconds += SecondsOf(start);

        start = std::chrono::steady_clock::now();
        bareTriangles = BareFans(bare);
        benchmark::DoNotOptimize(bareTriangles);
        benchmark::DoNotOptimize(bare.a.data());
        bareSeconds += SecondsOf(start);
    }
    if (g_TriangleCount != triangles || bareTriangles != triangles)
        state.SkipWithError("the rebuild or the bare loop made a different number of triangles");
    state.counters["points"] = g_PointCount;
    state.counters["triangles"] = triangles;
    state.counters["rebuild/bare"] = bareSeconds > 0 ? rebuildSeconds / bareSeconds : 0.0;
    state.counters["target"] = kTargetRatio;
}
BENCHMARK(BM_TriangulateDrawingAgainstBareFans)->Unit(benchmark::kMicrosecond);

}  // namespace
