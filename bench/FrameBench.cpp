// The cost of one frame against the level's size, in a 1000 x 600 window:
// RunFrame on generated levels of quads, their blended ones in one colour or
// each in its own, against the floor, the same triangles drawn from one
// vertex array with one draw per run of the same state (blended behind,
// opaque, blended in front), cleared and swapped like the frame. Both sides
// end with glFinish and a read-back and are measured in turn within every
// iteration. The ratio is a counter. SDL's offscreen driver keeps the
// window's first surface: run it on a display (x11 driver) for the full
// size; the counter "width" tells the viewport's.
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include "bench/BenchLevel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 600;
constexpr int kSettleMessages = 100;

const double kCorners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
const double kCornerShades[4] = {0.5, 0.6, 0.7, 0.8};
constexpr double kCornerGreen = 0.6, kCornerBlue = 0.7;
constexpr int kBlendedEvery = 4;  // polygons: one quad in four is blended
constexpr double kBlendedTransparency = 0.5;

// The colours of the blended quads' first points, which colour their
// polygons: the first is the one colour of every blended quad, all of them
// are taken in turn when each quad has its own.
constexpr double kGlassColours[][3] = {{0.5, 0.6, 0.7}, {0.9, 0.3, 0.2}, {0.2, 0.8, 0.4}, {0.3, 0.4, 0.9},
                                       {0.8, 0.8, 0.2}, {0.6, 0.2, 0.7}, {0.1, 0.7, 0.8}};
constexpr int kGlassColourCount = static_cast<int>(std::size(kGlassColours));

enum class BlendedColours { One, Own };

bool IsBlended(int polygon) { return polygon % kBlendedEvery == 0; }

const double* GlassColour(int polygon, BlendedColours colours)
{
    return kGlassColours[colours == BlendedColours::One ? 0 : polygon / kBlendedEvery % kGlassColourCount];
}

// A point's colour: every corner its own shade, but a blended quad's first
// point the quad's glass colour.
std::array<double, 3> CornerColour(int polygon, int corner, BlendedColours colours)
{
    if (IsBlended(polygon) && corner == 0) {
        const double* glass = GlassColour(polygon, colours);
        return {glass[0], glass[1], glass[2]};
    }
    return {kCornerShades[corner % 4], kCornerGreen, kCornerBlue};
}

std::array<double, 2> QuadCorner(int polygon, int corner)
{
    const double* c = kCorners[corner % 4];
    return {-20.0 + polygon / 50 % 40 + c[0], -20.0 + polygon / 2000 + c[1]};
}

double QuadDepth(int polygon) { return -30 - polygon % 50; }

// Quads on a grid in front of the eye, one quad in four blended.
std::string GeneratedLevel(int points, BlendedColours colours)
{
    std::ostringstream out;
    WriteLevelPreamble(out, points, 1, 90);
    for (int p = 1; p <= points; ++p) {
        const int corner = (p - 1) % kPointsPerPolygon;
        const int polygon = (p - 1) / kPointsPerPolygon;
        const auto rgb = CornerColour(polygon, corner, colours);
        const auto yz = QuadCorner(polygon, corner);
        const int blended = IsBlended(polygon) && corner == 0;
        out << rgb[0] << ' ' << rgb[1] << ' ' << rgb[2] << ' ' << (IsBlended(polygon) ? kBlendedTransparency : 0)
            << ' ' << blended << ' ' << QuadDepth(polygon) << ' ' << yz[0] << ' ' << yz[1] << ' '
            << (corner == kPointsPerPolygon - 1) << " 0 0 0 \n!none\n";
    }
    return out.str();
}

struct FloorVertex {
    float x, y, z, r, g, b, a;
};

// The floor's triangles, made from the generated quads directly: two
// triangles a quad, the opaque ones with their corners' colours, the blended
// ones with their glass colour. One colour for all blended quads is drawn as
// the current colour, own colours from the array.
struct FloorScene {
    std::vector<FloorVertex> opaque, blended;
    bool blendedColourArray = false;
    float blendedColour[4] = {};
};

FloorVertex MakeFloorVertex(int polygon, int corner, const std::array<double, 3>& rgb, double alpha)
{
    const auto yz = QuadCorner(polygon, corner);
    return {static_cast<float>(QuadDepth(polygon)), static_cast<float>(yz[0]),        static_cast<float>(yz[1]),
            static_cast<float>(rgb[0]),            static_cast<float>(rgb[1]),       static_cast<float>(rgb[2]),
            static_cast<float>(alpha)};
}

FloorScene MakeFloorScene(int points, BlendedColours colours)
{
    FloorScene scene;
    const double* one = GlassColour(0, colours);
    const float glassAlpha = static_cast<float>(1.0 - kBlendedTransparency);
    scene.blendedColourArray = colours == BlendedColours::Own;
    std::copy(one, one + 3, scene.blendedColour);
    scene.blendedColour[3] = glassAlpha;
    const int quads = points / kPointsPerPolygon;
    const int fan[6] = {1, 2, 0, 2, 3, 0};
    for (int polygon = 0; polygon < quads; ++polygon) {
        const bool blended = IsBlended(polygon);
        auto& triangles = blended ? scene.blended : scene.opaque;
        for (const int corner : fan)
            triangles.push_back(blended ? MakeFloorVertex(polygon, corner, CornerColour(polygon, 0, colours), glassAlpha)
                                        : MakeFloorVertex(polygon, corner, CornerColour(polygon, corner, colours), 1.0));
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

void DrawFloorBlended(const FloorScene& scene)
{
    glEnable(GL_BLEND);
    glColor4fv(scene.blendedColour);
    DrawFloorTriangles(scene.blended, scene.blendedColourArray);
    glDisable(GL_BLEND);
}

void DrawFloorFrame(const FloorScene& scene)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    DrawFloorBlended(scene);
    glEnable(GL_DEPTH_TEST);
    DrawFloorTriangles(scene.opaque, true);
    DrawFloorBlended(scene);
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

void BM_FrameAgainstVertexArrayFloor(benchmark::State& state, BlendedColours colours)
{
    const int points = static_cast<int>(state.range(0));
    if (!StartBenchGame(GeneratedLevel(points, colours), "ortavel-frame-bench.tst")) {
        state.SkipWithError("no video driver");
        return;
    }
    SizeGameWindow();
    const FloorScene scene = MakeFloorScene(points, colours);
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
BENCHMARK_CAPTURE(BM_FrameAgainstVertexArrayFloor, one_blended_colour, BlendedColours::One)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameAgainstVertexArrayFloor, own_blended_colours, BlendedColours::Own)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
