// Level loading against the level's size: reading, texture sharing by path,
// triangles and compaction must grow linearly with the point count. The
// baseline reads the same number of tokens with strtod alone.
#include "runtime/LevelLoader.h"
#include "runtime/RuntimeTextures.h"

#include "bench/BenchLevel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// A level of quads, every one with a texture path of its own, so that a
// search over earlier paths would show as quadratic time.
std::string GeneratedLevel(int points)
{
    std::ostringstream out;
    WriteLevelPreamble(out, points, 1, 60);
    for (int p = 1; p <= points; ++p) {
        const int corner = (p - 1) % kPointsPerPolygon;
        const int polygon = (p - 1) / kPointsPerPolygon;
        out << "0.5 0.5 0.5 0 " << (polygon % 3 == 0 && corner == 0) << " " << corner << " 0 " << polygon << " "
            << (corner == kPointsPerPolygon - 1) << " 0 1 1 \n!C:\\textures\\wall_" << polygon << ".bmp\n";
    }
    return out.str();
}

void LoadWithoutOpenGL(const std::string& text)
{
    std::string error;
    if (!ReadLevelText(text, error))
        std::abort();
    AssignPointTextures([](const std::string&, const ColorKey*) { return MadeTexture{1, nullptr}; });
    CloseModelPolygons();
    BuildLevelTriangles();
    CompactBlendedPolygons();
}

void BM_LoadLevel(benchmark::State& state)
{
    const std::string text = GeneratedLevel(static_cast<int>(state.range(0)));
    for (auto _ : state)
        LoadWithoutOpenGL(text);
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadLevel)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Bare baseline: every blank-separated token of the same text through strtod.
void BM_StrtodSameText(benchmark::State& state)
{
    const std::string text = GeneratedLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double sum = 0;
        const char* p = text.c_str();
        char* end = nullptr;
        while (*p) {
            sum += std::strtod(p, &end);
            p = end == p ? p + 1 : end;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StrtodSameText)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
