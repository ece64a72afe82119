// The weld of close points. Point i is compared in its updated position with
// the later points, which are still where they were; so once it has moved
// onto point a it walks on exactly as point a itself will. Going backwards,
// each point therefore only needs the first later point within reach of its
// own position, and ends where that point ends.
#include "geometry/PointWeld.h"

#include "shell/SceneModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// A hair wider than the tolerance, so that two points within reach never lie
// more than one cell apart on an axis, whatever the rounding of the division.
constexpr double kCellSize = kWeldTolerance * (1.0 + 1.0e-6);
// Beyond this the division's rounding could outgrow that margin; such
// points are compared one by one instead.
constexpr double kHashedRange = 1.0e8;

bool WithinReach(int i, int a)
{
    return std::abs(g_PointX[i] - g_PointX[a]) < kWeldTolerance &&
           std::abs(g_PointY[i] - g_PointY[a]) < kWeldTolerance &&
           std::abs(g_PointZ[i] - g_PointZ[a]) < kWeldTolerance;
}

void TakePlace(int i, int a)
{
    g_PointX[i] = g_PointX[a];
    g_PointY[i] = g_PointY[a];
    g_PointZ[i] = g_PointZ[a];
    g_PointViewOffsetX[i] = g_PointViewOffsetX[a];
    g_PointViewOffsetY[i] = g_PointViewOffsetY[a];
    g_PointViewOffsetZ[i] = g_PointViewOffsetZ[a];
}

// The smaller of two indices where 0 means none.
int Earlier(int a, int b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); }

bool Hashable(double v) { return std::isfinite(v) && std::abs(v) <= kHashedRange; }
bool Finite(int p) { return std::isfinite(g_PointX[p]) && std::isfinite(g_PointY[p]) && std::isfinite(g_PointZ[p]); }
bool Hashable(int p) { return Hashable(g_PointX[p]) && Hashable(g_PointY[p]) && Hashable(g_PointZ[p]); }

struct Cell {
    std::int64_t x, y, z;
    bool operator==(const Cell&) const = default;
};

struct CellHash {
    std::size_t operator()(const Cell& c) const
    {
        std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<std::uint64_t>(c.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(c.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

std::int64_t CellOf(double v) { return static_cast<std::int64_t>(std::floor(v / kCellSize)); }
Cell CellOf(int p) { return {CellOf(g_PointX[p]), CellOf(g_PointY[p]), CellOf(g_PointZ[p])}; }

// The later points seen so far, by cell. Points are added from the end of
// the stream backwards, so the last entry of a cell is its smallest index.
class LaterPoints {
public:
    explicit LaterPoints(int count) { m_Cells.reserve(static_cast<std::size_t>(count)); }

    void Add(int p)
    {
        if (!Finite(p))
            return;  // never within reach of anything
        if (Hashable(p))
            m_Cells[CellOf(p)].push_back(p);
        else
            m_Outliers.push_back(p);
    }

    // The smallest index among the added points within reach of point i, 0 when none.
    int FirstWithinReach(int i) const
    {
        if (!Finite(i))
            return 0;
        int best = FirstOutlierWithinReach(i);
        if (!Hashable(i))
            return Earlier(best, FirstHashedByScan(i));
        const Cell c = CellOf(i);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
                for (std::int64_t dz = -1; dz <= 1; ++dz) {
                    const auto found = m_Cells.find({c.x + dx, c.y + dy, c.z + dz});
                    if (found == m_Cells.end())
                        continue;
                    const std::vector<int>& points = found->second;
                    for (auto a = points.rbegin(); a != points.rend() && (best == 0 || *a < best); ++a)
                        if (WithinReach(i, *a)) {
                            best = *a;
                            break;
                        }
                }
        return best;
    }

private:
    int FirstOutlierWithinReach(int i) const
    {
        for (auto a = m_Outliers.rbegin(); a != m_Outliers.rend(); ++a)
            if (WithinReach(i, *a))
                return *a;
        return 0;
    }

    // A point out of the hashed range may still reach hashed points near its edge.
    int FirstHashedByScan(int i) const
    {
        int best = 0;
        for (const auto& [cell, points] : m_Cells)
            for (int a : points)
                if (Earlier(a, best) == a && WithinReach(i, a))
                    best = a;
        return best;
    }

    std::unordered_map<Cell, std::vector<int>, CellHash> m_Cells;
    std::vector<int> m_Outliers;
};

}  // namespace

void WeldStreamPoints(int count)
{
    if (count <= 1)
        return;
    std::vector<int> target(static_cast<std::size_t>(count) + 1);
    LaterPoints later(count);
    for (int i = count; i >= 1; --i) {
        const int first = later.FirstWithinReach(i);
        target[i] = first == 0 ? i : target[first];
        later.Add(i);
    }
    // Forwards: a target lies later in the stream, so it is still unmoved.
    for (int i = 1; i <= count; ++i)
        if (target[i] != i)
            TakePlace(i, target[i]);
}

void WeldStreamPointsPairwise(int count)
{
    for (int i = 1; i <= count; ++i)
        for (int a = i; a <= count; ++a)
            if (WithinReach(i, a))
                TakePlace(i, a);
}
