// The weld of close points on clustered clouds, against its floor: a bare
// flat open-addressing hash over plain arrays that gives the same result
// (checked each run). The two sides alternate, each starting from the same
// cloud, and the ratio weld / floor is reported. Target: at most 1.2.
#include "geometry/PointWeld.h"
#include "shell/SceneModel.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr double kTargetRatio = 1.2;

struct Cloud {
    std::vector<double> x, y, z;
    int Count() const { return static_cast<int>(x.size()); }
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
    for (int p = 1; p <= cloud.Count(); ++p) {
        g_PointX[p] = cloud.x[p - 1];
        g_PointY[p] = cloud.y[p - 1];
        g_PointZ[p] = cloud.z[p - 1];
        g_PointViewOffsetX[p] = g_PointViewOffsetY[p] = g_PointViewOffsetZ[p] = 0.0;
    }
}

// The floor: every point's cell of twice the reach in one flat table, the
// cells' points in ascending runs, and backwards through the cloud the first
// later point within reach among the eight cells about each point. Finite,
// bounded input only; the result lands in `target`.
void FloorWeldTargets(const Cloud& cloud, std::vector<int>& target)
{
    const int n = cloud.Count();
    const double size = 2.0 * kWeldTolerance * (1.0 + 1.0e-6);
    struct Key {
        std::int32_t c[3], lean[3];
    };
    std::vector<Key> keys(static_cast<std::size_t>(n));
    const double* axes[3] = {cloud.x.data(), cloud.y.data(), cloud.z.data()};
    for (int p = 0; p < n; ++p)
        for (int a = 0; a < 3; ++a) {
            const double s = axes[a][p] / size, f = std::floor(s);
            keys[p].c[a] = static_cast<std::int32_t>(f);
            keys[p].lean[a] = keys[p].c[a] + (s - f < 0.5 ? -1 : 1);
        }
    auto hash = [](std::int32_t x, std::int32_t y, std::int32_t z) {
        std::uint64_t h = static_cast<std::uint32_t>(x) * 0x9E3779B97F4A7C15ull ^
                          static_cast<std::uint32_t>(y) * 0xC2B2AE3D27D4EB4Full ^
                          static_cast<std::uint32_t>(z) * 0x165667B19E3779F9ull;
        return h ^ (h >> 29);
    };
    const std::size_t mask = std::bit_ceil(static_cast<std::size_t>(n) * 2 + 2) - 1;
    std::vector<std::int32_t> slots(mask + 1, -1), cellOf(static_cast<std::size_t>(n)), first;
    std::vector<const Key*> cellKey;
    auto find = [&](std::int32_t x, std::int32_t y, std::int32_t z) -> std::size_t {
        std::size_t s = hash(x, y, z) & mask;
        while (slots[s] >= 0 && !(cellKey[slots[s]]->c[0] == x && cellKey[slots[s]]->c[1] == y &&
                                  cellKey[slots[s]]->c[2] == z))
            s = (s + 1) & mask;
        return s;
    };
    for (int p = 0; p < n; ++p) {
        const std::size_t s = find(keys[p].c[0], keys[p].c[1], keys[p].c[2]);
        if (slots[s] < 0) {
            slots[s] = static_cast<std::int32_t>(cellKey.size());
            cellKey.push_back(&keys[p]);
            first.push_back(0);
        }
        cellOf[p] = slots[s];
        ++first[slots[s]];
    }
    std::int32_t total = 0;
    for (std::int32_t& f : first)
        f = total += f;
    const std::vector<std::int32_t> end = first;
    std::vector<std::int32_t> runs(static_cast<std::size_t>(n));
    for (int p = n - 1; p >= 0; --p)
        runs[--first[cellOf[p]]] = p;
    first = end;
    target.assign(static_cast<std::size_t>(n), 0);
    for (int i = n - 1; i >= 0; --i) {
        int best = -1;
        for (int corner = 0; corner < 8; ++corner) {
            const Key& k = keys[i];
            const std::int32_t slot = slots[find(corner & 1 ? k.lean[0] : k.c[0], corner & 2 ? k.lean[1] : k.c[1],
                                                 corner & 4 ? k.lean[2] : k.c[2])];
            if (slot < 0)
                continue;
            for (std::int32_t r = first[slot]; r < end[slot]; ++r) {
                const int a = runs[r];
                if (best >= 0 && a >= best)
                    break;
                if (std::abs(cloud.x[i] - cloud.x[a]) < kWeldTolerance &&
                    std::abs(cloud.y[i] - cloud.y[a]) < kWeldTolerance &&
                    std::abs(cloud.z[i] - cloud.z[a]) < kWeldTolerance) {
                    best = a;
                    break;
                }
            }
        }
        target[i] = best < 0 ? i : target[best];
        --first[cellOf[i]];
    }
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// True when the weld put every point where the floor's targets say.
bool SameAsFloor(const Cloud& cloud, const std::vector<int>& target)
{
    for (int p = 1; p <= cloud.Count(); ++p) {
        const int t = target[p - 1];
        if (g_PointX[p] != cloud.x[t] || g_PointY[p] != cloud.y[t] || g_PointZ[p] != cloud.z[t])
            return false;
    }
    return true;
}

void BM_WeldAgainstFlatHashFloor(benchmark::State& state)
{
    const Cloud cloud = ClusteredCloud(static_cast<int>(state.range(0)));
    std::vector<int> target;
    double weldSeconds = 0.0, floorSeconds = 0.0;
    bool same = true;
    for (auto _ : state) {
        Load(cloud);
        auto start = std::chrono::steady_clock::now();
        WeldStreamPoints(cloud.Count());
        benchmark::ClobberMemory();
        weldSeconds += SecondsSince(start);

        start = std::chrono::steady_clock::now();
        FloorWeldTargets(cloud, target);
        benchmark::DoNotOptimize(target.data());
        floorSeconds += SecondsSince(start);
        same = same && SameAsFloor(cloud, target);
    }
    const double iterations = static_cast<double>(state.iterations());
    const double ratio = floorSeconds > 0.0 ? weldSeconds / floorSeconds : 0.0;
    state.counters["weld_ms"] = 1000.0 * weldSeconds / iterations;
    state.counters["floor_ms"] = 1000.0 * floorSeconds / iterations;
    state.counters["weld/floor"] = ratio;
    state.counters["target"] = kTargetRatio;
    state.counters["same"] = same ? 1 : 0;
    std::printf("weld of %d points: %.3f of the flat-hash floor (target at most %.1f)%s\n", cloud.Count(), ratio,
                kTargetRatio, same ? "" : "; RESULTS DIFFER");
}

}  // namespace

BENCHMARK(BM_WeldAgainstFlatHashFloor)->Arg(10000)->Arg(64995)->Iterations(8)->Unit(benchmark::kMillisecond);
