// The weld's flat cell table against the pairwise rule where cells meet:
// lattices spaced right at the tolerance and a hair inside it, about cell
// borders, on both sides of zero and at the edge of the hashed range.
#include "WeldPlaces.h"
#include "geometry/PointWeld.h"
#include "shell/SceneModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace weld_test;

// Builds side³ points, each coordinate origin + index × step nudged by up to ±jitter. Its fourth
// value is the point's creation index, so no two points are equal; side 7 gives 343 points.
std::vector<Place> Lattice(double origin, double step, int side, double jitter, unsigned seed)
{
    // One engine drives both the nudges and the shuffle, so a seed fixes the whole cloud,
    // positions and order alike.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> nudge(-jitter, jitter);
    std::vector<Place> cloud;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            for (int k = 0; k < side; ++k)
                cloud.push_back({origin + i * step + nudge(random), origin + j * step + nudge(random),
                                 origin + k * step + nudge(random), double(cloud.size()), 1.0, -1.0});
    // Shuffling makes input order unrelated to position, so neighbours across a cell border reach
    // the weld far apart.
    std::shuffle(cloud.begin(), cloud.end(), random);
    return cloud;
}

TEST(PointWeldTest, LatticesAboutCellBordersWeldAsThePairwiseRuleSays)
{
    struct LatticeCase {
        const char* what;
        double origin, step, jitter;
    };
    const LatticeCase kCases[] = {
        {"spaced at the tolerance", 0.0, kWeldTolerance, 0.0},
        {"a hair inside the tolerance", -0.4, kWeldTolerance * (1.0 - 1.0e-9), 0.0},
        {"a hair outside the tolerance", -0.4, kWeldTolerance * (1.0 + 1.0e-9), 0.0},
        {"on cell borders", -1.0, 2.0 * kWeldTolerance, 1.0e-12},
        {"half cells about zero", -0.55, 0.5 * kWeldTolerance, 0.03},
        {"at the edge of the hashed range", 1.0e8 - 0.3, 0.07, 0.02},
        {"across the edge of the hashed range", -1.0e8 - 0.3, 0.09, 0.02},
    };
    unsigned seed = 1;
    for (const LatticeCase& c : kCases) {
        // Each case takes the next seed, so no two cases share nudges or order.
        const std::vector<Place> cloud = Lattice(c.origin, c.step, 7, c.jitter, seed++);
        const std::vector<Place> pairwise = Welded(cloud, WeldStreamPointsPairwise);
        const std::vector<Place> hashed = Welded(cloud, WeldStreamPoints);
        // memcmp over the whole Place demands bit-identical results, so a last-bit difference or a
        // zero of the other sign fails; both results are read at every input index.
        for (std::size_t i = 0; i < cloud.size(); ++i)
            ASSERT_EQ(std::memcmp(hashed[i].data(), pairwise[i].data(), sizeof(Place)), 0)
                << c.what << ": point " << i + 1;
    }
}

}  // namespace
