#include "runtime/WallPointGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Cell indices stay within ±2^30, where a position in cells is known to a
// millionth of a cell: far finer than the margin below. The scan's rounding
// keeps a point it finds near strictly inside the test's square (a rounded
// difference never falls below the reach it exceeds), so such a point is
// always in a cell the test reads, however far the place or large the reach.
constexpr double kMaxCellIndex = 1073741824.0;
constexpr double kCellMargin = 1e-3;  // cells
constexpr std::int64_t kIndexBias = std::int64_t{1} << 31;
constexpr double kUnitCellSize = 1.0;
// Beyond these a cell size would make the span or the indices lose their precision.
constexpr double kMinCellSize = 1e-9;
constexpr double kMaxCellSize = 1e290;
// A run of tests keeps the points of at most this many cells; wider ones read the grid each time.
constexpr std::int64_t kMaxKeptCells = 64;
constexpr std::uint64_t kHashMultiplier = 0x9E3779B97F4A7C15ull;
constexpr int kSlotsPerPoint = 2;
constexpr int kEmptySlot = -1;

std::uint64_t CellKey(std::int64_t ix, std::int64_t iz)
{
    return (static_cast<std::uint64_t>(ix + kIndexBias) << 32) | static_cast<std::uint64_t>(iz + kIndexBias);
}

std::int64_t CellX(std::uint64_t key) { return static_cast<std::int64_t>(key >> 32) - kIndexBias; }
std::int64_t CellZ(std::uint64_t key) { return static_cast<std::int64_t>(key & 0xFFFFFFFFull) - kIndexBias; }

std::uint64_t Slot(std::uint64_t key, std::uint64_t mask)
{
    const std::uint64_t h = key * kHashMultiplier;
    return (h ^ (h >> 29)) & mask;
}

// The scan's own test of one point, which every answer applies unchanged.
bool PointNear(double x, double z, double px, double pz, double r)
{
    return std::fabs(x - px) < r && std::fabs(z - pz) < r;
}

bool AnyNearIn(const std::vector<double>& px, const std::vector<double>& pz, int first, int end, double x, double z,
               double r)
{
    for (int i = first; i < end; ++i)
        if (PointNear(x, z, px[i], pz[i], r))
            return true;
    return false;
}

// A test with no reach or from no place finds nothing, whatever the points:
// the scan's comparisons are false for them all.
bool NeverNear(double x, double z, double r) { return !(r > 0.0) || !std::isfinite(x) || !std::isfinite(z); }

double UsableCellSize(double cellSize)
{
    if (!(cellSize > 0.0) || !std::isfinite(cellSize))
        return kUnitCellSize;
    return std::clamp(cellSize, kMinCellSize, kMaxCellSize);
}

}  // namespace

void WallPointGrid::Clear() { *this = WallPointGrid(); }

void WallPointGrid::Build(const std::vector<double>& x, const std::vector<double>& z, int count, double cellSize)
{
    Clear();
    m_cellSize = UsableCellSize(cellSize);
    m_span = m_cellSize * kMaxCellIndex;
    // Points that are not finite are never near a finite place: they are left out.
    std::vector<std::uint64_t> pointKey;
    std::vector<int> binned;
    for (int p = 1; p <= count; ++p) {
        if (!std::isfinite(x[p]) || !std::isfinite(z[p]))
            continue;
        if (std::fabs(x[p]) > m_span || std::fabs(z[p]) > m_span) {
            m_looseX.push_back(x[p]);
            m_looseZ.push_back(z[p]);
            continue;
        }
        binned.push_back(p);
        pointKey.push_back(CellKey(static_cast<std::int64_t>(std::floor(x[p] / m_cellSize)),
                                   static_cast<std::int64_t>(std::floor(z[p] / m_cellSize))));
    }
    const std::size_t slots = std::bit_ceil(std::max<std::size_t>(binned.size() * kSlotsPerPoint, 1));
    m_slotMask = slots - 1;
    m_slotCell.assign(slots, kEmptySlot);
    std::vector<int> pointCell(binned.size());
    std::vector<int> cellCount;
    for (std::size_t i = 0; i < binned.size(); ++i) {
        std::uint64_t s = Slot(pointKey[i], m_slotMask);
        while (m_slotCell[s] != kEmptySlot && m_cellKey[m_slotCell[s]] != pointKey[i])
            s = (s + 1) & m_slotMask;
        if (m_slotCell[s] == kEmptySlot) {
            m_slotCell[s] = static_cast<int>(m_cellKey.size());
            m_cellKey.push_back(pointKey[i]);
            cellCount.push_back(0);
        }
        pointCell[i] = m_slotCell[s];
        ++cellCount[m_slotCell[s]];
    }
    m_cellStart.assign(m_cellKey.size() + 1, 0);
    for (std::size_t c = 0; c < m_cellKey.size(); ++c)
        m_cellStart[c + 1] = m_cellStart[c] + cellCount[c];
    // Within a cell the points keep the table's order.
    std::vector<int> next(m_cellStart.begin(), m_cellStart.end() - 1);
    m_x.resize(binned.size());
    m_z.resize(binned.size());
    for (std::size_t i = 0; i < binned.size(); ++i) {
        const int at = next[pointCell[i]]++;
        m_x[at] = x[binned[i]];
        m_z[at] = z[binned[i]];
    }
}

int WallPointGrid::FindCell(std::uint64_t key) const
{
    if (m_slotCell.empty())
        return kEmptySlot;
    for (std::uint64_t s = Slot(key, m_slotMask);; s = (s + 1) & m_slotMask) {
        const int cell = m_slotCell[s];
        if (cell == kEmptySlot || m_cellKey[cell] == key)
            return cell;
    }
}

WallPointGrid::CellRange WallPointGrid::CellsOf(double x, double z, double r) const
{
    // No binned point lies beyond index ±2^30, so ranges are cut just past it.
    const auto index = [&](double cells) {
        return static_cast<std::int64_t>(std::clamp(std::floor(cells), -kMaxCellIndex - 1, kMaxCellIndex + 1));
    };
    const auto first = [&](double low) { return index(low / m_cellSize - kCellMargin); };
    const auto last = [&](double high) { return index(high / m_cellSize + kCellMargin); };
    return {first(x - r), last(x + r), first(z - r), last(z + r)};
}

template <typename Visit>
bool WallPointGrid::ForEachCellIn(const CellRange& range, Visit visit) const
{
    const std::int64_t columns = range.x1 - range.x0 + 1, rows = range.z1 - range.z0 + 1;
    if (columns <= 0 || rows <= 0)
        return false;
    // A range of more cells than hold points is read by going through those that do.
    if (static_cast<double>(columns) * static_cast<double>(rows) > static_cast<double>(m_cellKey.size())) {
        for (std::size_t c = 0; c < m_cellKey.size(); ++c) {
            const std::int64_t ix = CellX(m_cellKey[c]), iz = CellZ(m_cellKey[c]);
            if (ix >= range.x0 && ix <= range.x1 && iz >= range.z0 && iz <= range.z1 &&
                visit(m_cellStart[c], m_cellStart[c + 1]))
                return true;
        }
        return false;
    }
    for (std::int64_t ix = range.x0; ix <= range.x1; ++ix)
        for (std::int64_t iz = range.z0; iz <= range.z1; ++iz) {
            const int cell = FindCell(CellKey(ix, iz));
            if (cell != kEmptySlot && visit(m_cellStart[cell], m_cellStart[cell + 1]))
                return true;
        }
    return false;
}

bool WallPointGrid::AnyNear(double x, double z, double r) const
{
    if (NeverNear(x, z, r))
        return false;
    if (AnyNearIn(m_looseX, m_looseZ, 0, static_cast<int>(m_looseX.size()), x, z, r))
        return true;
    return ForEachCellIn(CellsOf(x, z, r), [&](int first, int end) { return AnyNearIn(m_x, m_z, first, end, x, z, r); });
}

bool WallPointNeighbourhood::AnyNear(double x, double z, double r)
{
    if (NeverNear(x, z, r))
        return false;
    const WallPointGrid::CellRange range = m_grid.CellsOf(x, z, r);
    if (static_cast<double>(range.x1 - range.x0 + 1) * static_cast<double>(range.z1 - range.z0 + 1) > kMaxKeptCells)
        return m_grid.AnyNear(x, z, r);
    if (!m_filled || !(range == m_range)) {
        m_x = m_grid.m_looseX;
        m_z = m_grid.m_looseZ;
        m_grid.ForEachCellIn(range, [&](int first, int end) {
            m_x.insert(m_x.end(), m_grid.m_x.begin() + first, m_grid.m_x.begin() + end);
            m_z.insert(m_z.end(), m_grid.m_z.begin() + first, m_grid.m_z.begin() + end);
            return false;
        });
        m_range = range;
        m_filled = true;
    }
    return AnyNearIn(m_x, m_z, 0, static_cast<int>(m_x.size()), x, z, r);
}
