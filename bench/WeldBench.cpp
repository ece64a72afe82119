// The weld of close points on clustered clouds, hashed against the pairwise
// rule on the same input in the same run. The two sides alternate, each
// starting from the same cloud, and the ratio pairwise / hashed is reported.
#include "geometry/PointWeld.h"
#include "shell/SceneModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

struct Cloud {
    std::vector<double> x, y, z;
};

// Clusters of a few points spread about a tenth of a unit: many lie within
// reach of a neighbour, most of the cloud does not.
Cloud ClusteredCloud(int count)
{
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> centre(-500.0, 500.0);
    std::normal_distribution<double> spread(0.0, 0.08);
    Cloud cloud;
    double cx = 0.0, cy = 0.0, cz = 0.0;
    for (int i = 0; i < count; ++i) {
        if (i % 5 == 0)
            cx = centre(random), cy = centre(random), cz = centre(random);
        cloud.x.push_back(cx + spread(random));
        cloud.y.push_back(cy + spread(random));
        cloud.z.push_back(cz + spread(random));
    }
    return cloud;
}

void Load(const Cloud& cloud)
{
    const int count = static_cast<int>(cloud.x.size());
    for (int p = 1; p <= count; ++p) {
        g_PointX[p] = cloud.x[p - 1];
        g_PointY[p] = cloud.y[p - 1];
        g_PointZ[p] = cloud.z[p - 1];
        g_PointViewOffsetX[p] = g_PointViewOffsetY[p] = g_PointViewOffsetZ[p] = 0.0;
    }
}

double TimedWeld(const Cloud& cloud, void (*weld)(int))
{
    Load(cloud);
    const auto start = std::chrono::steady_clock::now();
    weld(static_cast<int>(cloud.x.size()));
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WeldHashedAgainstPairwise(benchmark::State& state)
{
    const Cloud cloud = ClusteredCloud(static_cast<int>(state.range(0)));
    double hashed = 0.0;
    double pairwise = 0.0;
    for (auto _ : state) {
        hashed += TimedWeld(cloud, WeldStreamPoints);
        pairwise += TimedWeld(cloud, WeldStreamPointsPairwise);
    }
    state.counters["hashed_ms"] = 1000.0 * hashed / static_cast<double>(state.iterations());
    state.counters["pairwise_ms"] = 1000.0 * pairwise / static_cast<double>(state.iterations());
    state.counters["ratio"] = hashed > 0.0 ? pairwise / hashed : 0.0;
}

}  // namespace

BENCHMARK(BM_WeldHashedAgainstPairwise)->Arg(10000)->Arg(64995)->Iterations(2)->Unit(benchmark::kMillisecond);
