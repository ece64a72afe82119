// The cost of one frame against the level's size, in a 1000 x 600 window:
// RunFrame on generated levels of quads against the floor, the same
// triangles drawn from one vertex array with one draw per run of the same
// state (blended behind, opaque, blended in front), cleared and swapped like
// the frame. Both sides end with glFinish and a read-back and are measured in
// turn within every iteration. The ratio is a counter. SDL's offscreen
// driver keeps the window's first surface: run it on a display (x11 driver)
// for the full size; the counter "width" tells the viewport's.
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include "bench/BenchLevel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 600;
constexpr int kSettleMessages = 100;

const double kCorners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
const double kCornerShades[4] = {0.5, 0.6, 0.7, 0.8};

// Quads on a grid in front of the eye, each corner its own shade, one quad
// in four blended.
std::string GeneratedLevel(int points)
{
    std::ostringstream out;
    WriteLevelPreamble(out, points, 1, 90);
    for (int p = 1; p <= points; ++p) {
        const int corner = (p - 1) % kPointsPerPolygon;
        const int polygon = (p - 1) / kPointsPerPolygon;
        const double* c = kCorners[corner % 4];
        const double shade = kCornerShades[corner % 4];
        const int blended = polygon % 4 == 0 && corner == 0;
        out << shade << " 0.6 0.7 " << (polygon % 4 == 0 ? 0.5 : 0) << ' ' << blended << ' ' << -30 - polygon % 50
            << ' ' << -20 + (polygon / 50 % 40) + c[0] << ' ' << -20 + polygon / 2000 + c[1] << ' '
            << (corner == kPointsPerPolygon - 1) << " 0 0 0 \n!none\n";
    }
    return out.str();
}

struct FloorVertex {
    float x, y, z, r, g, b, a;
};

// The floor's triangles, made from the generated quads directly: two
// triangles a quad, the opaque ones with their corners' colours, the blended
// ones in one colour.
struct FloorScene {
    std::vector<FloorVertex> opaque, blended;
    float blendedColour[4] = {0.5f, 0.6f, 0.7f, 0.5f};
};

FloorScene MakeFloorScene(int points)
{
    FloorScene scene;
    const int quads = points / kPointsPerPolygon;
    const int fan[6] = {1, 2, 0, 2, 3, 0};
    for (int polygon = 0; polygon < quads; ++polygon) {
        const bool blended = polygon % 4 == 0;
        auto& triangles = blended ? scene.blended : scene.opaque;
        for (const int corner : fan) {
            const double* c = kCorners[corner];
            triangles.push_back({static_cast<float>(-30 - polygon % 50),
                                 static_cast<float>(-20 + (polygon / 50 % 40) + c[0]),
                                 static_cast<float>(-20 + polygon / 2000 + c[1]), static_cast<float>(kCornerShades[corner]),
                                 0.6f, 0.7f, 1.0f});
        }
    }
    return scene;
}

void DrawFloorTriangles(const std::vector<FloorVertex>& triangles, bool withColours)
{
    if (triangles.empty())
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(FloorVertex), &triangles[0].x);
    if (withColours) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, sizeof(FloorVertex), &triangles[0].r);
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void FinishAndReadBack()
{
    glFinish();
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    benchmark::DoNotOptimize(pixel);
}

void DrawFloorFrame(const FloorScene& scene)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glColor4fv(scene.blendedColour);
    DrawFloorTriangles(scene.blended, false);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    DrawFloorTriangles(scene.opaque, true);
    glEnable(GL_BLEND);
    glColor4fv(scene.blendedColour);
    DrawFloorTriangles(scene.blended, false);
    glDisable(GL_BLEND);
    SwapBuffers(g_GameDC);
    FinishAndReadBack();
}

// The window at the size the frames are compared in, once its size message
// has reached the game.
void SizeGameWindow()
{
    SetWindowPos(g_GameWindow, nullptr, 0, 0, kWindowWidth, kWindowHeight, SWP_NOMOVE);
    GLint viewport[4] = {};
    for (int i = 0; i < kSettleMessages && viewport[2] != kWindowWidth; ++i) {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&message);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
}

double Milliseconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void BM_FrameAgainstVertexArrayFloor(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    if (!StartBenchGame(GeneratedLevel(points), "ortavel-frame-bench.tst")) {
        state.SkipWithError("no video driver");
        return;
    }
    SizeGameWindow();
    const FloorScene scene = MakeFloorScene(points);
    double frameTotal = 0, floorTotal = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        RunFrame();
        FinishAndReadBack();
        const auto t1 = std::chrono::steady_clock::now();
        DrawFloorFrame(scene);
        const auto t2 = std::chrono::steady_clock::now();
        frameTotal += Milliseconds(t0, t1);
        floorTotal += Milliseconds(t1, t2);
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const auto n = static_cast<double>(state.iterations());
    state.counters["width"] = viewport[2];
    state.counters["frame_ms"] = frameTotal / n;
    state.counters["floor_ms"] = floorTotal / n;
    state.counters["ratio"] = floorTotal > 0 ? frameTotal / floorTotal : 0;
    ExitGame();
    CloseGameWindow();
}
BENCHMARK(BM_FrameAgainstVertexArrayFloor)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
