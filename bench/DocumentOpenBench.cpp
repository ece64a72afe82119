// Opening a document: the reader over a project near capacity, against a
// bare std::from_chars pass over the same tokens in the same run.
#include "documents/DocumentFile.h"
#include "documents/DocumentImage.h"
#include "documents/DocumentModel.h"
#include "documents/TextFormat.h"
#include "shell/SceneModel.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>

namespace {

constexpr int kBenchPoints = 60000;

// A project of kBenchPoints points in triangles, each polygon named by texture.
const std::string& NearCapacityProject()
{
    static const std::string bytes = [] {
        ClearDocumentModel(ClearFor::New);
        g_PointCount = kBenchPoints;
        for (int i = 1; i <= kBenchPoints; ++i) {
            g_PointX[i] = i * 0.125;
            g_PointY[i] = i * 0.333;
            g_PointZ[i] = -i * 1.5;
            g_PointColorR[i] = g_PointColorG[i] = g_PointColorB[i] = 1.0;
            g_PolygonEnd[i] = i % 4 == 0 ? 1 : 0;
            g_PolygonTextured[i - 1] = (i - 1) % 4 == 0 ? 1 : 0;
            g_PolygonTexture[i - 1] = "C:\\textures\\stone wall " + std::to_string(i % 17) + ".bmp";
        }
        std::string out;
        TextWriter writer(out);
        WriteDocument(DOC_PROJECT, writer);
        ClearDocumentModel(ClearFor::New);
        return out;
    }();
    return bytes;
}

void BM_ParseProject(benchmark::State& state)
{
    const std::string& bytes = NearCapacityProject();
    for (auto _ : state) {
        DocumentImage image;
        std::string error;
        benchmark::DoNotOptimize(ParseDocument(bytes, DOC_PROJECT, image, error));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// Every blank- or line-separated token as a double, names as whole lines:
// the least any reader of this text must do.
void BM_BareFromChars(benchmark::State& state)
{
    const std::string& bytes = NearCapacityProject();
    for (auto _ : state) {
        double sum = 0.0;
        const char* p = bytes.data();
        const char* end = p + bytes.size();
        while (p < end) {
            while (p < end && (*p == ' ' || *p == '\r' || *p == '\n'))
                ++p;
            if (p < end && *p == '!') {
                while (p < end && *p != '\n')
                    ++p;
                continue;
            }
            double v = 0.0;
            const auto r = std::from_chars(p, end, v);
            sum += v;
            p = r.ptr == p ? p + 1 : r.ptr;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

BENCHMARK(BM_BareFromChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseProject)->Unit(benchmark::kMillisecond);

}  // namespace
