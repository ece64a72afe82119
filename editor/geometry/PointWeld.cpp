// The weld of close points. Point i is compared in its updated position with
// the later points, which are still where they were; so once it has moved
// onto point a it walks on exactly as point a itself will. Going backwards,
// each point therefore only needs the first later point within reach of its
// own position, and ends where that point ends.
#include "geometry/PointWeld.h"

#include "shell/PlacementPairs.h"
#include "shell/SceneModel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A hair wider than twice the tolerance: whatever lies within reach of a
// point is in its own cell or in the neighbour on the side of the cell's
// half it stands in, on every axis, whatever the rounding of the division.
// So eight cells are looked at, not twenty-seven.
constexpr double kCellSize = 2.0 * kWeldTolerance * (1.0 + 1.0e-6);
// Beyond this the division's rounding could outgrow that margin; such
// points are compared one by one instead.
constexpr double kHashedRange = 1.0e8;
// Cell coordinates of hashed points fit 32 bits with room for a neighbour.
static_assert(kHashedRange / kCellSize < 2.0e9);

bool WithinReach(int i, int a)
{
    return std::abs(g_PointX[i] - g_PointX[a]) < kWeldTolerance &&
           std::abs(g_PointY[i] - g_PointY[a]) < kWeldTolerance &&
           std::abs(g_PointZ[i] - g_PointZ[a]) < kWeldTolerance;
}

PointSlot StreamPoint(int slot)
{
    return PointSlotAt(g_PointX, g_PointY, g_PointZ, g_PointViewOffsetX, g_PointViewOffsetY, g_PointViewOffsetZ,
                       slot);
}

void TakePlace(int i, int a) { CopyPoint(StreamPoint(a), StreamPoint(i)); }

// The smaller of two indices where 0 means none.
int Earlier(int a, int b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); }

bool Hashable(double v) { return std::isfinite(v) && std::abs(v) <= kHashedRange; }
bool Finite(int p) { return std::isfinite(g_PointX[p]) && std::isfinite(g_PointY[p]) && std::isfinite(g_PointZ[p]); }
bool Hashable(int p) { return Hashable(g_PointX[p]) && Hashable(g_PointY[p]) && Hashable(g_PointZ[p]); }

struct Cell {
    std::int32_t x, y, z;
    bool operator==(const Cell&) const = default;
};

std::uint64_t HashOf(const Cell& c)
{
    std::uint64_t h = static_cast<std::uint32_t>(c.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint32_t>(c.y) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<std::uint32_t>(c.z) * 0x165667B19E3779F9ull;
    return h ^ (h >> 29);
}

// One axis of a point: its cell and the neighbour on the side it leans to.
struct AxisCell {
    std::int32_t cell, neighbour;
};

AxisCell AxisCellOf(double v)
{
    const double scaled = v / kCellSize;
    const double cell = std::floor(scaled);
    const auto c = static_cast<std::int32_t>(cell);
    return {c, scaled - cell < 0.5 ? c - 1 : c + 1};
}

// The cells of the hashed points in one open-addressed table, and each
// cell's points as one ascending run of a single flat array.
class CellTable {
public:
    static constexpr std::int32_t kNoCell = -1;

    explicit CellTable(int points)
    {
        const std::size_t slots = std::bit_ceil(static_cast<std::size_t>(points) * 2 + 2);
        m_Slots.assign(slots, kNoCell);
        m_Mask = slots - 1;
        m_Keys.reserve(static_cast<std::size_t>(points));
    }

    std::int32_t Find(const Cell& c) const
    {
        for (std::size_t s = HashOf(c) & m_Mask;; s = (s + 1) & m_Mask) {
            const std::int32_t id = m_Slots[s];
            if (id == kNoCell || m_Keys[static_cast<std::size_t>(id)] == c)
                return id;
        }
    }

    std::int32_t Insert(const Cell& c)
    {
        std::size_t s = HashOf(c) & m_Mask;
        for (; m_Slots[s] != kNoCell; s = (s + 1) & m_Mask)
            if (m_Keys[static_cast<std::size_t>(m_Slots[s])] == c)
                return m_Slots[s];
        m_Slots[s] = static_cast<std::int32_t>(m_Keys.size());
        m_Keys.push_back(c);
        return m_Slots[s];
    }

    std::size_t CellCount() const { return m_Keys.size(); }

private:
    std::vector<std::int32_t> m_Slots;
    std::vector<Cell> m_Keys;
    std::size_t m_Mask = 0;
};

// The later points seen so far. Every point's cell is known before the walk
// backwards starts, so a cell's run is laid out once; the points already
// seen are the tail of the run from the cell's cursor on, smallest first.
class LaterPoints {
public:
    explicit LaterPoints(int count)
        : m_Count(count), m_Table(count), m_CellOf(static_cast<std::size_t>(count) + 1, CellTable::kNoCell),
          m_Leans(static_cast<std::size_t>(count) + 1)
    {
        for (int p = 1; p <= count; ++p)
            if (Hashable(p))
                PlaceInCell(p);
        LayOutRuns();
    }

    // Point p, and every later point, is now seen.
    void Add(int p)
    {
        const std::int32_t cell = m_CellOf[static_cast<std::size_t>(p)];
        if (cell != CellTable::kNoCell)
            --m_Cursor[static_cast<std::size_t>(cell)];
        else if (Finite(p))
            m_Outliers.push_back(p);  // a non-finite point is never within reach of anything
    }

    // The smallest index among the seen points within reach of point i, 0 when none.
    int FirstWithinReach(int i) const
    {
        if (!Finite(i))
            return 0;
        int best = FirstOutlierWithinReach(i);
        if (m_CellOf[static_cast<std::size_t>(i)] == CellTable::kNoCell)
            return Earlier(best, FirstHashedByScan(i));
        const Cell& lean = m_Leans[static_cast<std::size_t>(i)];
        const Cell& own = m_Own[static_cast<std::size_t>(m_CellOf[static_cast<std::size_t>(i)])];
        for (int corner = 0; corner < 8; ++corner) {
            const Cell c{corner & 1 ? lean.x : own.x, corner & 2 ? lean.y : own.y, corner & 4 ? lean.z : own.z};
            const std::int32_t cell = corner == 0 ? m_CellOf[static_cast<std::size_t>(i)] : m_Table.Find(c);
            if (cell != CellTable::kNoCell)
                best = FirstInRun(i, cell, best);
        }
        return best;
    }

private:
    void PlaceInCell(int p)
    {
        const AxisCell x = AxisCellOf(g_PointX[p]), y = AxisCellOf(g_PointY[p]), z = AxisCellOf(g_PointZ[p]);
        const Cell own{x.cell, y.cell, z.cell};
        const std::int32_t cell = m_Table.Insert(own);
        if (static_cast<std::size_t>(cell) == m_Own.size())
            m_Own.push_back(own);
        m_CellOf[static_cast<std::size_t>(p)] = cell;
        m_Leans[static_cast<std::size_t>(p)] = {x.neighbour, y.neighbour, z.neighbour};
    }

    // Counting sort by cell: ascending indices within each run; every
    // cursor starts at its run's end, since nothing is seen yet.
    void LayOutRuns()
    {
        const std::size_t cells = m_Table.CellCount();
        m_RunEnd.assign(cells, 0);
        for (int p = 1; p <= m_Count; ++p)
            if (const std::int32_t cell = m_CellOf[static_cast<std::size_t>(p)]; cell != CellTable::kNoCell)
                ++m_RunEnd[static_cast<std::size_t>(cell)];
        std::int32_t total = 0;
        for (std::int32_t& end : m_RunEnd)
            end = total += end;
        m_Runs.resize(static_cast<std::size_t>(total));
        m_Cursor = m_RunEnd;
        for (int p = m_Count; p >= 1; --p)
            if (const std::int32_t cell = m_CellOf[static_cast<std::size_t>(p)]; cell != CellTable::kNoCell)
                m_Runs[static_cast<std::size_t>(--m_Cursor[static_cast<std::size_t>(cell)])] = p;
        m_Cursor = m_RunEnd;
    }

    int FirstInRun(int i, std::int32_t cell, int best) const
    {
        const std::int32_t end = m_RunEnd[static_cast<std::size_t>(cell)];
        for (std::int32_t k = m_Cursor[static_cast<std::size_t>(cell)]; k < end; ++k) {
            const int a = m_Runs[static_cast<std::size_t>(k)];
            if (best != 0 && a >= best)
                break;
            if (WithinReach(i, a))
                return a;
        }
        return best;
    }

    int FirstOutlierWithinReach(int i) const
    {
        for (auto a = m_Outliers.rbegin(); a != m_Outliers.rend(); ++a)
            if (WithinReach(i, *a))
                return *a;
        return 0;
    }

    // A point out of the hashed range may still reach hashed points near its
    // edge; the seen hashed points are exactly the later ones.
    int FirstHashedByScan(int i) const
    {
        for (int a = i + 1; a <= m_Count; ++a)
            if (m_CellOf[static_cast<std::size_t>(a)] != CellTable::kNoCell && WithinReach(i, a))
                return a;
        return 0;
    }

    int m_Count;
    CellTable m_Table;
    std::vector<std::int32_t> m_CellOf;  // by point; kNoCell when not hashed
    std::vector<Cell> m_Leans;           // by point: the neighbour cell on each axis
    std::vector<Cell> m_Own;             // by cell id
    std::vector<std::int32_t> m_RunEnd;  // by cell id, into m_Runs
    std::vector<std::int32_t> m_Cursor;  // by cell id: the first seen point of the run
    std::vector<int> m_Runs;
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
        target[static_cast<std::size_t>(i)] = first == 0 ? i : target[static_cast<std::size_t>(first)];
        later.Add(i);
    }
    // Forwards: a target lies later in the stream, so it is still unmoved.
    for (int i = 1; i <= count; ++i)
        if (target[static_cast<std::size_t>(i)] != i)
            TakePlace(i, target[static_cast<std::size_t>(i)]);
}

void WeldStreamPointsPairwise(int count)
{
    for (int i = 1; i <= count; ++i)
        for (int a = i; a <= count; ++a)
            if (WithinReach(i, a))
                TakePlace(i, a);
}
