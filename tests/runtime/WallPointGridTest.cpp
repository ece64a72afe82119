// The wall-point grid against the scan of the whole table it stands for, on
// random point sets (spread, clustered along walls, with far and broken
// points among them) and tests of every reach, one by one and in marching
// runs as the chase camera makes them.
#include "runtime/WallPointGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Tables numbered 1..count, as the wall-point tables are.
struct Points {
    std::vector<double> x{0.0}, z{0.0};
    void Add(double px, double pz)
    {
        x.push_back(px);
        z.push_back(pz);
    }
    int Count() const { return static_cast<int>(x.size()) - 1; }
};

bool ScanNear(const Points& points, double x, double z, double r)
{
    for (int p = 1; p <= points.Count(); ++p)
        if (std::fabs(x - points.x[p]) < r && std::fabs(z - points.z[p]) < r)
            return true;
    return false;
}

enum class Layout { Spread, Walls, WithStrays };

// Wall points as the export lays them: runs along straight walls, some of
// them on top of each other.
void AddWalls(std::mt19937_64& rng, Points& points, int count)
{
    std::uniform_real_distribution<double> place(-800.0, 800.0), length(5.0, 200.0), angle(0.0, 6.3);
    std::uniform_real_distribution<double> spacing(0.05, 3.0);
    while (points.Count() < count) {
        const double x0 = place(rng), z0 = place(rng), a = angle(rng), step = spacing(rng);
        const int run = static_cast<int>(length(rng) / step);
        for (int k = 0; k < run && points.Count() < count; ++k)
            points.Add(x0 + std::cos(a) * step * k, z0 + std::sin(a) * step * k);
    }
}

// The cell sizes the grid makes of those asked for; 2^30 cells of them span
// the binned points.
const double kGridCellSizes[] = {1.0, 2.0, 0.01, 150.0, 1e-9, 1e290};
constexpr double kCellsSpanned = 1073741824.0;

// Points a grid could misplace: not numbers, infinite, far beyond any cell,
// just beyond the span a grid bins, tiny, and exactly on cell borders.
void AddStrays(std::mt19937_64& rng, Points& points, double cellSize)
{
    for (const double size : kGridCellSizes)
        points.Add(size * kCellsSpanned * (1 + 1e-6), -size * kCellsSpanned * (1 + 1e-6));
    const double strays[][2] = {{kNaN, 0},     {0, kNaN},    {kInf, 3},       {-kInf, -kInf}, {1e300, 2},
                                {-1e300, 1e300}, {1e15, -7},  {3e9, 3e9},      {1e-310, -1e-310},
                                {cellSize, -cellSize}, {2 * cellSize, 0}, {0, 0}, {0, 0}};
    std::uniform_int_distribution<int> cells(-50, 50);
    for (const auto& s : strays)
        points.Add(s[0], s[1]);
    for (int k = 0; k < 40; ++k)
        points.Add(cells(rng) * cellSize, cells(rng) * cellSize);
}

Points RandomPoints(std::mt19937_64& rng, Layout layout, int count, double cellSize)
{
    Points points;
    if (layout == Layout::Spread) {
        std::uniform_real_distribution<double> place(-600.0, 600.0);
        for (int p = 0; p < count; ++p)
            points.Add(place(rng), place(rng));
        return points;
    }
    AddWalls(rng, points, count);
    if (layout == Layout::WithStrays)
        AddStrays(rng, points, cellSize);
    return points;
}

const double kReaches[] = {0.0, -1.0, kNaN, kInf, 1e-12, 0.3, 1.0, 2.5, 7.0, 40.0, 1e6, 1e20, 1e300};

// Places to test from: on and just beside the points (one reach away, where
// the strict comparison decides), anywhere, far away and no place at all.
std::vector<std::pair<double, double>> RandomPlaces(std::mt19937_64& rng, const Points& points, double r)
{
    std::vector<std::pair<double, double>> places = {{kNaN, 0}, {0, kInf}, {1e300, 0}, {-2e9, 5}, {1e15, -7}, {1e20, 3}, {-1e20, 1e20}};
    std::uniform_int_distribution<int> pick(1, points.Count());
    std::uniform_real_distribution<double> anywhere(-900.0, 900.0), beside(-3.0, 3.0);
    const double reach = std::isfinite(r) && r > 0 ? r : 1.0;
    // Just inside the span, near the points just beyond it.
    for (int p = 1; p <= points.Count(); ++p)
        if (std::isfinite(points.x[p]) && std::fabs(points.x[p]) > 1e6)
            places.push_back({points.x[p] * (1 - 1e-6), points.z[p] * (1 - 1e-6)});
    for (int k = 0; k < 60; ++k) {
        const int p = pick(rng);
        places.push_back({points.x[p], points.z[p]});
        places.push_back({points.x[p] + reach, points.z[p] - reach});
        places.push_back({points.x[p] + beside(rng) * reach, points.z[p] + beside(rng) * reach});
        places.push_back({anywhere(rng), anywhere(rng)});
    }
    return places;
}

std::string Describe(int seed, Layout layout, double cellSize, double x, double z, double r)
{
    return "seed " + std::to_string(seed) + " layout " + std::to_string(static_cast<int>(layout)) + " cell " +
           std::to_string(cellSize) + " at " + std::to_string(x) + ", " + std::to_string(z) + " reach " +
           std::to_string(r);
}

const Layout kLayouts[] = {Layout::Spread, Layout::Walls, Layout::WithStrays};
const double kCellSizes[] = {2.0, 0.01, 150.0, 0.0, -3.0, kNaN, kInf, 1e-12, 1e300};
constexpr int kSeeds = 12;
constexpr int kPointsPerLevel = 1500;

}  // namespace

TEST(WallPointGrid, AnswersAsTheScanForEveryPlaceAndReach)
{
    for (int seed = 0; seed < kSeeds; ++seed)
        for (const Layout layout : kLayouts)
            for (const double cellSize : kCellSizes) {
                std::mt19937_64 rng(seed);
                const Points points = RandomPoints(rng, layout, kPointsPerLevel, cellSize);
                WallPointGrid grid;
                grid.Build(points.x, points.z, points.Count(), cellSize);
                for (const double r : kReaches)
                    for (const auto& [x, z] : RandomPlaces(rng, points, r))
                        ASSERT_EQ(grid.AnyNear(x, z, r), ScanNear(points, x, z, r))
                            << Describe(seed, layout, cellSize, x, z, r);
            }
}

// The chase camera's march: steps from a point outward, the distance added
// up step by step, each step tested.
TEST(WallPointGrid, MarchingRunAnswersAsTheScanAtEveryStep)
{
    for (int seed = 0; seed < kSeeds; ++seed)
        for (const Layout layout : kLayouts) {
            std::mt19937_64 rng(seed);
            const double cellSize = 2.0;
            const Points points = RandomPoints(rng, layout, kPointsPerLevel, cellSize);
            WallPointGrid grid;
            grid.Build(points.x, points.z, points.Count(), cellSize);
            std::uniform_real_distribution<double> anywhere(-700.0, 700.0), angle(0.0, 6.3), step(0.01, 2.0);
            for (int march = 0; march < 20; ++march) {
                const double x0 = anywhere(rng), z0 = anywhere(rng), a = angle(rng), s = step(rng);
                const double r = kReaches[march % std::size(kReaches)];
                WallPointNeighbourhood walls(grid);
                double d = s;
                for (int k = 0; k < 400; ++k, d += s) {
                    const double x = x0 - std::cos(a) * d, z = z0 + std::sin(a) * d;
                    ASSERT_EQ(walls.AnyNear(x, z, r), ScanNear(points, x, z, r))
                        << Describe(seed, layout, cellSize, x, z, r) << " step " << k;
                }
            }
        }
}

TEST(WallPointGrid, HoldsNoMoreCellsThanPointsInCellsOfAUsableSize)
{
    std::mt19937_64 rng(7);
    const Points points = RandomPoints(rng, Layout::Spread, 5000, 1.0);
    for (const double cellSize : kCellSizes) {
        WallPointGrid grid;
        grid.Build(points.x, points.z, points.Count(), cellSize);
        EXPECT_LE(grid.CellCount(), points.Count()) << cellSize;
        EXPECT_GT(grid.CellSize(), 0.0) << cellSize;
        EXPECT_TRUE(std::isfinite(grid.CellSize())) << cellSize;
    }
}
