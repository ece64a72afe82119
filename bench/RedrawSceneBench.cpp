// RedrawScene of drawings of 1,000, 10,000 and 60,000 points against the
// floor this machine draws the same picture at: the same triangles from one
// vertex array made beforehand, one draw per texture run, with the frame's
// clear, swap and read-back. Both sides run alternately in one benchmark on
// the same context, so the ratio comes from one run.
#include "BenchMainWindow.h"
#include "VertexArrayFloor.h"
#include "platform/GL.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "shell/OrtavelDlg.h"
#include "shell/SceneRenderer.h"
#include "shell/ViewTransform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

constexpr int kCornersPerQuad = 4;
constexpr int kSlotsPerQuad = kCornersPerQuad + 1;  // with the closing point
constexpr int kGridColumns = 150;
constexpr double kCellPitch = 6.0;
constexpr double kQuadSize = 5.0;
constexpr int kRunLength = 40;  // quads of one kind in a row, as a user colours whole walls
constexpr double kTargetRatio = 1.15;

COrtavelDlg* g_Dialog = nullptr;
GLuint g_SecondTexture = 0;

void MakeSecondTexture()
{
    const GLubyte texels[2 * 2 * 4] = {200, 50, 50, 255, 50, 200, 50, 255, 50, 50, 200, 255, 200, 200, 50, 255};
    glGenTextures(1, &g_SecondTexture);
    glBindTexture(GL_TEXTURE_2D, g_SecondTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}

// Quads in rows across the drawing area, in runs of textured and plain ones
// with two textures in turn, at a few depths.
void FillDrawing(int quads)
{
    const CRect area = g_Dialog->m_DrawingRect;
    g_PointCount = 0;
    for (int q = 0; q < quads; ++q) {
        const int attribute = g_PointCount;
        const int run = q / kRunLength;
        g_PolygonTextured[attribute] = run % 2 == 0 ? 1 : 0;
        g_PolygonTextureId[attribute] = (run / 2) % 2 == 0 ? g_CellTextureId : g_SecondTexture;
        g_PolygonTransparent[attribute] = 0;
        g_PolygonSelected[attribute] = 0;
        g_PolygonHidden[attribute] = 0;
        const double left = area.left + 10 + (q % kGridColumns) * kCellPitch;
        const double top = area.top + 10 + (q / kGridColumns % 80) * kCellPitch;
        const double cx[kCornersPerQuad] = {left, left + kQuadSize, left + kQuadSize, left};
        const double cy[kCornersPerQuad] = {top, top, top + kQuadSize, top + kQuadSize};
        for (int k = 0; k <= kCornersPerQuad; ++k) {
            const int i = ++g_PointCount;
            const int c = k % kCornersPerQuad;
            g_PointX[i] = cx[c];
            g_PointY[i] = cy[c];
            g_PointZ[i] = q % 7;
            g_PointViewOffsetX[i] = g_PointViewOffsetY[i] = g_PointViewOffsetZ[i] = 0.0;
            g_PointColorR[i] = (q % 3) / 2.0;
            g_PointColorG[i] = (q % 5) / 4.0;
            g_PointColorB[i] = 0.5;
            g_PointBlend[i] = 0.0;
            g_PointTexU[i] = c == 1 || c == 2 ? 1.0 : 0.0;
            g_PointTexV[i] = c >= 2 ? 1.0 : 0.0;
            g_PolygonEnd[i] = k == kCornersPerQuad ? 1 : 0;
            g_PolygonSelected[i] = g_PolygonHidden[i] = g_PointSelected[i] = 0;
        }
    }
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The other benchmarks of the program open and reset documents, so this one
// lays out its own drawing and view before it is timed.
void PrepareScene(int points)
{
    g_ModelBusy = 0;
    g_LabelState = LABEL_NONE;
    g_Zoom = 1.0;
    g_ScreenPanX = g_ScreenPanY = 0.0;
    UpdateScreenOffsets();
    g_ShowTextureCells = 0;
    FillDrawing(points / kSlotsPerQuad);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void BM_RedrawSceneAgainstVertexArrayFloor(benchmark::State& state)
{
    PrepareScene(static_cast<int>(state.range(0)));
    const VertexArrayFloor floor;
    g_Dialog->RedrawScene();  // the arrays' first allocation is not what is measured
    double redrawWall = 0, floorWall = 0, redrawCpu = 0, floorCpu = 0;
    for (auto _ : state) {
        const double w0 = WallSeconds(), c0 = ThreadSeconds();
        g_Dialog->RedrawScene();
        const double w1 = WallSeconds(), c1 = ThreadSeconds();
        floor.Draw();
        const double w2 = WallSeconds(), c2 = ThreadSeconds();
        redrawWall += w1 - w0, redrawCpu += c1 - c0;
        floorWall += w2 - w1, floorCpu += c2 - c1;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["points"] = g_PointCount;
    state.counters["redraw_ms"] = 1e3 * redrawWall / n;
    state.counters["floor_ms"] = 1e3 * floorWall / n;
    state.counters["ratio"] = floorWall > 0 ? redrawWall / floorWall : 0;
    state.counters["cpu_ratio"] = floorCpu > 0 ? redrawCpu / floorCpu : 0;
    state.counters["target"] = kTargetRatio;
    g_PointCount = 0;
}
BENCHMARK(BM_RedrawSceneAgainstVertexArrayFloor)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace

COrtavelDlg* BenchMainWindow() { return g_Dialog; }

CommandSeconds TimeCommand(unsigned int commandId)
{
    using Clock = std::chrono::steady_clock;
    CommandSeconds seconds;
    Clock::time_point start = Clock::now();
    {
        // The command's own hold is inside this one, so its closing frame
        // waits for the end of this block.
        const SceneFrameHold hold(*g_Dialog);
        g_Dialog->OnCommand(commandId);
        seconds.work = std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
    }
    seconds.frame = std::chrono::duration<double>(Clock::now() - start).count();
    return seconds;
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    platform::InitForTests(argc, argv);
    RegisterEditorResources();
    auto dialog = std::make_unique<COrtavelDlg>();
    if (!dialog->BeginModal()) {
        std::fprintf(stderr, "The main window could not start: %s\n", dialog->StartupError().c_str());
        return 1;
    }
    g_Dialog = dialog.get();
    MakeSecondTexture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_PointCount = 0;
    dialog->DestroyWindow();
    platform::ShutdownAfterTests();
    return 0;
}
