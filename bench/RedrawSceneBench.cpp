// RedrawScene of a drawing near the point stream's capacity, against a bare
// frame that issues the same OpenGL calls for the same polygons from
// precomputed arrays, on the same context in the same run. Prints the ratio.
#include "BenchMainWindow.h"
#include "platform/GL.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "shell/OrtavelDlg.h"
#include "shell/SceneRenderer.h"
#include "shell/ViewTransform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCornersPerQuad = 4;
constexpr int kSlotsPerQuad = kCornersPerQuad + 1;               // with the closing point
constexpr int kQuadCount = 12000;                                // 60,000 points
constexpr int kGridColumns = 150;
constexpr double kCellPitch = 6.0;
constexpr double kQuadSize = 5.0;
constexpr int kRunLength = 40;  // quads of one kind in a row, as a user colours whole walls
constexpr double kTargetRatio = 1.3;

COrtavelDlg* g_Dialog = nullptr;
GLuint g_SecondTexture = 0;

// One polygon of the bare frame, everything the renderer would compute.
struct BareQuad {
    bool textured;
    GLuint texture;
    double r, g, b;
    double x[kCornersPerQuad], y[kCornersPerQuad], z[kCornersPerQuad];
    double u[kCornersPerQuad], v[kCornersPerQuad];
};
std::vector<BareQuad> g_BareQuads;

void MakeSecondTexture()
{
    const GLubyte texels[2 * 2 * 4] = {200, 50, 50, 255, 50, 200, 50, 255, 50, 50, 200, 255, 200, 200, 50, 255};
    glGenTextures(1, &g_SecondTexture);
    glBindTexture(GL_TEXTURE_2D, g_SecondTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}

void FillDrawing()
{
    const CRect area = g_Dialog->m_DrawingRect;
    g_PointCount = 0;
    for (int q = 0; q < kQuadCount; ++q) {
        const int attribute = g_PointCount;
        const int run = q / kRunLength;
        const bool textured = run % 2 == 0;
        g_PolygonTextured[attribute] = textured ? 1 : 0;
        g_PolygonTextureId[attribute] = (run / 2) % 2 == 0 ? g_CellTextureId : g_SecondTexture;
        g_PolygonTransparent[attribute] = 0;
        g_PolygonSelected[attribute] = 0;
        g_PolygonHidden[attribute] = 0;
        const double left = area.left + 10 + (q % kGridColumns) * kCellPitch;
        const double top = area.top + 10 + (q / kGridColumns) * kCellPitch;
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

// The renderer's results, computed once, so that the bare frame only issues calls.
void PrepareBareQuads()
{
    g_BareQuads.clear();
    const ViewportRule rule = CurrentViewportRule();
    for (int attribute = 0; attribute < g_PointCount; attribute += kSlotsPerQuad) {
        const int first = attribute + 1;
        BareQuad quad{};
        quad.textured = g_PolygonTextured[attribute] == 1;
        quad.texture = g_PolygonTextureId[attribute];
        quad.r = g_PointColorR[first];
        quad.g = g_PointColorG[first];
        quad.b = g_PointColorB[first];
        for (int k = 0; k < kCornersPerQuad; ++k) {
            const int i = first + k;
            quad.x[k] = rule.X(g_PointX[i], g_PointViewOffsetX[i]);
            quad.y[k] = rule.Y(g_PointY[i], g_PointViewOffsetY[i]);
            quad.z[k] = rule.Depth(g_PointZ[i], g_PointViewOffsetZ[i]);
            quad.u[k] = g_PointTexU[i];
            quad.v[k] = g_PointTexV[i];
        }
        g_BareQuads.push_back(quad);
    }
}

// The other benchmarks of the program open and reset documents, so each of
// these two lays out its own drawing and view before it is timed.
void PrepareScene()
{
    g_ModelBusy = 0;
    g_LabelState = LABEL_NONE;
    g_Zoom = 1.0;
    g_ScreenPanX = g_ScreenPanY = 0.0;
    UpdateScreenOffsets();
    g_ShowTextureCells = 0;
    FillDrawing();
    PrepareBareQuads();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void BareOpaquePass()
{
    bool texturing = false;
    GLuint bound = 0;
    for (const BareQuad& quad : g_BareQuads) {
        if (quad.textured != texturing) {
            texturing = quad.textured;
            if (texturing)
                glEnable(GL_TEXTURE_2D);
            else
                glDisable(GL_TEXTURE_2D);
        }
        if (quad.textured && quad.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, quad.texture);
            bound = quad.texture;
        }
        glBegin(GL_POLYGON);
        glColor3d(quad.r, quad.g, quad.b);
        for (int k = 0; k < kCornersPerQuad; ++k) {
            if (quad.textured)
                glTexCoord2d(quad.u[k], quad.v[k]);
            glVertex3d(quad.x[k], quad.y[k], quad.z[k]);
        }
        glEnd();
    }
}

// The frame's state changes around the passes, as RedrawScene issues them.
void BareFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLineWidth(2.0f);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(2.0f);
    BareOpaquePass();
    glDisable(GL_TEXTURE_2D);
    glLineWidth(1.0f);
    glLineWidth(2.0f);
    glEnable(GL_BLEND);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(1.0f);
    glFlush();
    SwapBuffers(g_Dialog->m_ViewportDC->GetSafeHdc());
}

void BM_RedrawScene(benchmark::State& state)
{
    PrepareScene();
    for (auto _ : state)
        g_Dialog->RedrawScene();
    state.SetItemsProcessed(state.iterations() * g_PointCount);
}
BENCHMARK(BM_RedrawScene)->Unit(benchmark::kMillisecond);

void BM_BareFrame(benchmark::State& state)
{
    PrepareScene();
    for (auto _ : state)
        BareFrame();
    state.SetItemsProcessed(state.iterations() * g_PointCount);
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
                cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
};

}  // namespace

COrtavelDlg* BenchMainWindow() { return g_Dialog; }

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

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto scene = reporter.times.find("BM_RedrawScene");
    const auto bare = reporter.times.find("BM_BareFrame");
    if (scene != reporter.times.end() && bare != reporter.times.end() && bare->second > 0) {
        const double ratio = scene->second / bare->second;
        const double cpuRatio = reporter.cpuTimes[scene->first] / reporter.cpuTimes[bare->first];
        std::printf("RedrawScene / bare frame: %.3f real, %.3f CPU (%d points; target at most %.1f)\n", ratio,
                    cpuRatio, kQuadCount * kSlotsPerQuad, kTargetRatio);
    }
    benchmark::Shutdown();
    g_PointCount = 0;
    dialog->DestroyWindow();
    platform::ShutdownAfterTests();
    return 0;
}
