// The cost of one frame against the level's size: RunFrame on generated
// levels of quads, against a bare loop that clears, draws the same polygons
// in immediate mode with the same GL state and swaps. The ratio is a counter.
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include "bench/BenchLevel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Quads on a grid in front of the eye, one in four blended.
std::string GeneratedLevel(int points)
{
    std::ostringstream out;
    WriteLevelPreamble(out, points, 0, 90);
    const double corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int p = 1; p <= points; ++p) {
        const int corner = (p - 1) % kPointsPerPolygon;
        const int polygon = (p - 1) / kPointsPerPolygon;
        const double* c = corners[corner % 4];
        const int blended = polygon % 4 == 0 && corner == 0;
        out << "0.5 0.6 0.7 " << (polygon % 4 == 0 ? 0.5 : 0) << ' ' << blended << ' ' << -30 - polygon % 50 << ' '
            << -20 + (polygon / 50 % 40) + c[0] << ' ' << -20 + polygon / 2000 + c[1] << ' '
            << (corner == kPointsPerPolygon - 1) << " 0 0 0 \n!none\n";
    }
    return out.str();
}

// The level's polygons as the loader read them, kept before compaction.
struct Polygon {
    std::vector<double> xyz;
    double r, g, b, alpha;
    bool blended;
};
std::vector<Polygon> ParsePolygons(int points)
{
    std::istringstream in(GeneratedLevel(points));
    std::string line;
    for (int i = 0; i < 10; ++i)
        std::getline(in, line);
    std::vector<Polygon> polygons;
    Polygon current{};
    for (int p = 1; p <= points; ++p) {
        double r, g, b, t, x, y, z, u, v;
        int blended, end, textured;
        in >> r >> g >> b >> t >> blended >> x >> y >> z >> end >> u >> v >> textured;
        std::getline(in, line);
        std::getline(in, line);
        if (current.xyz.empty())
            current = {{}, r, g, b, 1.0 - t, blended == 1};
        if (end == 1) {
            polygons.push_back(current);
            current = {};
            continue;
        }
        current.xyz.insert(current.xyz.end(), {x, y, z});
    }
    return polygons;
}

void DrawBare(const std::vector<Polygon>& polygons, bool blended)
{
    for (const Polygon& polygon : polygons) {
        if (polygon.blended != blended)
            continue;
        glColor4d(polygon.r, polygon.g, polygon.b, polygon.alpha);
        glBegin(GL_POLYGON);
        for (std::size_t i = 0; i < polygon.xyz.size(); i += 3)
            glVertex3d(polygon.xyz[i], polygon.xyz[i + 1], polygon.xyz[i + 2]);
        glEnd();
    }
}

void DrawBareFrame(const std::vector<Polygon>& polygons)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    DrawBare(polygons, true);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    DrawBare(polygons, false);
    glEnable(GL_BLEND);
    DrawBare(polygons, true);
    glDisable(GL_BLEND);
    SwapBuffers(g_GameDC);
    glFinish();
}

double Milliseconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Each iteration runs one game frame and one bare frame of the same
// polygons (blended behind, opaque, blended in front) with the same state,
// so that both see the same machine; the ratio is frame / bare.
void BM_FrameAgainstBareLoop(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    if (!StartBenchGame(GeneratedLevel(points), "ortavel-frame-bench.tst")) {
        state.SkipWithError("no video driver");
        return;
    }
    const auto polygons = ParsePolygons(points);
    double frameTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        RunFrame();
        glFinish();
        const auto t1 = std::chrono::steady_clock::now();
        DrawBareFrame(polygons);
        const auto t2 = std::chrono::steady_clock::now();
        frameTotal += Milliseconds(t0, t1);
        bareTotal += Milliseconds(t1, t2);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameTotal / n;
    state.counters["bare_ms"] = bareTotal / n;
    state.counters["ratio"] = bareTotal > 0 ? frameTotal / bareTotal : 0;
    ExitGame();
    CloseGameWindow();
}
BENCHMARK(BM_FrameAgainstBareLoop)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
