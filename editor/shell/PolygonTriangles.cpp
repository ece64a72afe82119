// Which edges an outline runs back, so that the sides of its triangles are
// the lines the user drew.
#include "shell/PolygonTriangles.h"

#include <algorithm>
#include <numeric>
#include <tuple>

void FindEdgesRunBack(const std::vector<OutlinePoint>& outline, std::vector<char>& runBack)
{
    const int k = static_cast<int>(outline.size());
    runBack.assign(outline.size(), 0);
    const auto place = [&outline](int j) {
        const OutlinePoint& p = outline[static_cast<std::size_t>(j)];
        return std::tie(p.x, p.y, p.z);
    };
    const auto before = [&place](int a, int b) { return place(a) < place(b); };
    // The points in order of place, so that the points at an edge's far end
    // are found without a walk over the whole outline for every edge.
    static std::vector<int> byPlace;
    byPlace.resize(outline.size());
    std::iota(byPlace.begin(), byPlace.end(), 0);
    std::sort(byPlace.begin(), byPlace.end(), before);
    for (int j = 0; j < k; ++j) {
        const auto [from, to] = std::equal_range(byPlace.begin(), byPlace.end(), (j + 1) % k, before);
        runBack[static_cast<std::size_t>(j)] =
            std::any_of(from, to, [&](int m) { return place((m + 1) % k) == place(j); }) ? 1 : 0;
    }
}
