// Building the lightmap's triangle index against sorting the same triangles:
// std::sort of the triangle records by the key the index orders them by, on
// one thread, is the bare baseline; the index builds on the threads the
// process may use. Levels of about 1,000, 10,000 and 100,000 triangles; the
// ratio build / sort is reported with its target. Each is the best of its
// repeats, which other work on a loaded machine can only slow down.
#include "BenchLightmapLevel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr double kTargetRatio = 2.0;
constexpr int kRepeats = 15;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The triangle records in the order of their keys, as the index leaves them.
double TimedSort(const std::vector<ShadowTriangle>& triangles)
{
    const auto start = std::chrono::steady_clock::now();
    ShadowKeys keys = ShadowKeysOf(triangles);
    std::sort(keys.begin(), keys.end(), [](const ShadowKey& p, const ShadowKey& q) { return p.code < q.code; });
    std::vector<ShadowTriangle> sorted;
    sorted.reserve(triangles.size());
    for (const ShadowKey& k : keys)
        sorted.push_back(triangles[static_cast<std::size_t>(k.triangle)]);
    benchmark::DoNotOptimize(sorted.data());
    return Seconds(start);
}

double TimedBuild(const std::vector<ShadowTriangle>& triangles)
{
    std::vector<ShadowTriangle> copy = triangles;  // the scene takes its own copy; not part of the build
    const auto start = std::chrono::steady_clock::now();
    const ShadowScene scene(std::move(copy));
    benchmark::DoNotOptimize(scene.TriangleCount());
    return Seconds(start);
}

void BM_ShadowIndexBuildAgainstSort(benchmark::State& state)
{
    const BenchLightmapLevel level(static_cast<int>(state.range(0)));
    double build = HUGE_VAL, sort = HUGE_VAL;
    for (auto _ : state)
        for (int r = 0; r < kRepeats; ++r) {
            sort = std::min(sort, TimedSort(level.Triangles()));
            build = std::min(build, TimedBuild(level.Triangles()));
        }
    state.counters["triangles"] = static_cast<double>(level.Triangles().size());
    state.counters["build_ms"] = 1e3 * build;
    state.counters["sort_ms"] = 1e3 * sort;
    state.counters["build/sort"] = sort > 0 ? build / sort : 0.0;
    state.counters["target"] = kTargetRatio;
}
BENCHMARK(BM_ShadowIndexBuildAgainstSort)->Arg(6)->Arg(20)->Arg(62)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
