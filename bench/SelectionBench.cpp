// Frame selection over a full point stream, against a bare loop that does the
// same work (truncated window position, frame test, point and polygon marks)
// over the same arrays. Both run inside one benchmark, so the ratio
// comes from one run. The redraw is held off: only the selection is timed.
#include "BenchMainWindow.h"

#include "shell/OrtavelDlg.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kQuadSlots = 5;  // four corners and the closing copy
constexpr int kGridColumns = 120;
constexpr double kCellPitch = 6.0;
constexpr double kQuadSize = 5.0;
constexpr double kTargetRatio = 2.0;

// Quads on a grid filling the stream to its room; the frame takes about
// half of them.
void FillStreamToCapacity()
{
    const int room = kDrawingPointCapacity - 1;
    g_PointCount = 0;
    g_PolygonEnd[0] = 1;
    for (int q = 0; g_PointCount + kQuadSlots <= room; ++q) {
        const double left = 10.0 + (q % kGridColumns) * kCellPitch;
        const double top = 10.0 + (q / kGridColumns) * kCellPitch;
        const double cx[] = {left, left + kQuadSize, left + kQuadSize, left, left};
        const double cy[] = {top, top, top + kQuadSize, top + kQuadSize, top};
        for (int k = 0; k < kQuadSlots; ++k) {
            const int p = ++g_PointCount;
            g_PointX[p] = cx[k];
            g_PointY[p] = cy[k];
            g_PointZ[p] = 0.0;
            g_PointViewOffsetX[p] = g_PointViewOffsetY[p] = g_PointViewOffsetZ[p] = 0.0;
            g_PolygonEnd[p] = k == kQuadSlots - 1 ? 1 : 0;
        }
    }
    for (int p = 0; p <= g_PointCount; ++p)
        g_PolygonHidden[p] = g_PolygonSelected[p] = g_PointSelected[p] = 0;
}

void SetFrame()
{
    g_SelectionFrame[kSelectionFrameLeft] = 0;
    g_SelectionFrame[kSelectionFrameRight] = static_cast<int>(kGridColumns * kCellPitch / 2);
    g_SelectionFrame[kSelectionFrameTop] = 0;
    g_SelectionFrame[kSelectionFrameBottom] = 100000;
}

// The plain loop over the same arrays: every point's truncated window
// position against the frame; a point inside takes its whole polygon, marks
// the polygon's other points inside the frame and moves on past it.
int BareFrameSelect(std::vector<int>& pointMarks, std::vector<int>& polygonMarks)
{
    const double zoom = g_Zoom;
    const double originX = g_ScreenOffsetX + g_ScreenPanX;
    const double originY = g_ScreenOffsetY + g_ScreenPanY;
    const int left = g_SelectionFrame[kSelectionFrameLeft], right = g_SelectionFrame[kSelectionFrameRight];
    const int top = g_SelectionFrame[kSelectionFrameTop], bottom = g_SelectionFrame[kSelectionFrameBottom];
    const int count = g_PointCount;
    const auto inside = [&](int p) {
        const int x = static_cast<int>((g_PointX[p] - g_PointViewOffsetX[p]) * zoom + originX);
        const int y = static_cast<int>((g_PointY[p] - g_PointViewOffsetY[p]) * zoom + originY);
        return left <= x && x <= right && top <= y && y <= bottom;
    };
    int taken = 0;
    int first = 0;
    for (int p = 1; p <= count; ++p) {
        if (g_PolygonEnd[p - 1] == 1)
            first = p;
        if (!inside(p))
            continue;
        pointMarks[p] = 1;
        int closing = first + 1;
        while (closing < count && g_PolygonEnd[closing] != 1)
            ++closing;
        closing = std::min(closing, count);
        for (int slot = first - 1; slot < closing; ++slot)
            polygonMarks[slot] = 1;
        for (int q = first + 1; q <= closing; ++q)
            if (inside(q))
                pointMarks[q] = 1;
        ++taken;
        p = closing;
    }
    return taken;
}

// The polygon slots the selection marked, to hold both sides to the same work.
int MarkedSlots()
{
    int marked = 0;
    for (int slot = 0; slot <= g_PointCount; ++slot)
        marked += g_PolygonSelected[slot] == MARK_SELECTED ? 1 : 0;
    return marked;
}

double SecondsOf(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SelectInFrameAgainstBareLoop(benchmark::State& state)
{
    COrtavelDlg* dlg = BenchMainWindow();
    const int busyBefore = g_ModelBusy;
    FillStreamToCapacity();
    SetFrame();
    g_Zoom = 1.0;
    g_ScreenOffsetX = g_ScreenOffsetY = g_ScreenPanX = g_ScreenPanY = 0.0;
    g_ShowHiddenPolygons = 1;
    g_ModelBusy = 1;
    std::vector<int> pointMarks(kDrawingPointCapacity), polygonMarks(kDrawingPointCapacity);
    double selectSeconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        dlg->SelectInFrame();
        benchmark::DoNotOptimize(g_PointSelected);
        selectSeconds += SecondsOf(start);

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(BareFrameSelect(pointMarks, polygonMarks));
        bareSeconds += SecondsOf(start);
    }
    g_ModelBusy = busyBefore;
    state.counters["points"] = g_PointCount;
    state.counters["same_marks"] = MarkedSlots() == std::count(polygonMarks.begin(), polygonMarks.end(), 1) ? 1 : 0;
    state.counters["select/bare"] = bareSeconds > 0 ? selectSeconds / bareSeconds : 0.0;
    state.counters["target"] = kTargetRatio;
    g_PointCount = 0;
}
BENCHMARK(BM_SelectInFrameAgainstBareLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
