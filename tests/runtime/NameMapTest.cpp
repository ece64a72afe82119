/*
 * Checks that NameMap's FindOrAdd calls its maker only for a name not yet held, and returns the
 * held value for it afterwards, whether the table grows from empty or from a small Reserve.
 */
#include "runtime/NameMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Paths alike but for a number, one a prefix of another, and the empty one.
std::vector<std::string> ManyPaths(int count)
{
    // The empty path comes first, and the last path is a prefix of "wall_1.bmp"; both must stay
    // distinct names.
    std::vector<std::string> paths = {""};
    for (int i = 0; i < count; ++i)
        paths.push_back("C:\\textures\\wall_" + std::to_string(i) + ".bmp");
    paths.push_back("C:\\textures\\wall_1");
    return paths;
}

TEST(NameMap, EveryNameIsMadeOnceAndFoundAgainAfterTheTableGrew)
{
    const std::vector<std::string> paths = ManyPaths(3000);
    NameMap<int> map;
    int made = 0;
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < paths.size(); ++i)
            ASSERT_EQ(map.FindOrAdd(paths[i], [&] { return made++; }), static_cast<int>(i))
                << "round " << round << ", " << paths[i];
    // 3000 numbered paths plus the empty and prefix ones make 3002 maker calls, none in the second
    // round.
    EXPECT_EQ(made, static_cast<int>(paths.size()));
}

TEST(NameMap, ReservedMapTakesMoreNamesThanReserved)
{
    const std::vector<std::string> paths = ManyPaths(100);
    NameMap<int> map;
    map.Reserve(4);
    for (std::size_t i = 0; i < paths.size(); ++i)
        map.FindOrAdd(paths[i], [i] { return static_cast<int>(i); });
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(map.FindOrAdd(paths[i], [] { return -1; }), static_cast<int>(i)) << paths[i];
}

}  // namespace
