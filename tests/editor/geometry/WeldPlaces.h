// The six values a weld may change at each slot, and a cloud of them welded
// in place: the shared ground of the weld tests.
#pragma once

#include "shell/SceneModel.h"

#include <array>
#include <cstring>
#include <vector>

namespace weld_test {

using Place = std::array<double, 6>;

inline Place PlaceOf(int p)
{
    return {g_PointX[p], g_PointY[p], g_PointZ[p], g_PointViewOffsetX[p], g_PointViewOffsetY[p], g_PointViewOffsetZ[p]};
}

inline void SetPlace(int p, const Place& v)
{
    g_PointX[p] = v[0], g_PointY[p] = v[1], g_PointZ[p] = v[2];
    g_PointViewOffsetX[p] = v[3], g_PointViewOffsetY[p] = v[4], g_PointViewOffsetZ[p] = v[5];
}

inline bool SameBits(const Place& a, const Place& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }

// Puts the cloud at slots 1..n, welds it with `weld`, and returns what the
// slots hold then, leaving them zero.
inline std::vector<Place> Welded(const std::vector<Place>& cloud, void (*weld)(int))
{
    const int count = static_cast<int>(cloud.size());
    for (int p = 1; p <= count; ++p)
        SetPlace(p, cloud[p - 1]);
    weld(count);
    std::vector<Place> result;
    for (int p = 1; p <= count; ++p) {
        result.push_back(PlaceOf(p));
        SetPlace(p, {});
    }
    return result;
}

}  // namespace weld_test
