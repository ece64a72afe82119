// The wall points binned in square cells of the x-z plane, so that the
// player's, the chase camera's and the objects' wall tests read only the
// points of the cells around the place tested and a frame's cost follows the
// points nearby, not the level's size. Every answer is the one a scan of the
// whole table gives.
#pragma once

#include <cstdint>
#include <vector>

class WallPointGrid {
public:
    // Bins points 1..count of the tables, in cells about `cellSize` wide (a
    // size that is no positive number is replaced by a unit size).
    void Build(const std::vector<double>& x, const std::vector<double>& z, int count, double cellSize);
    void Clear();

    // Whether some wall point p has |x - X[p]| < r and |z - Z[p]| < r.
    bool AnyNear(double x, double z, double r) const;

    double CellSize() const { return m_cellSize; }
    int CellCount() const { return static_cast<int>(m_cellKey.size()); }

private:
    friend class WallPointNeighbourhood;

    struct CellRange {
        std::int64_t x0 = 0, x1 = -1, z0 = 0, z1 = -1;
        bool operator==(const CellRange&) const = default;
    };

    // The cells of the square of half side r about (x, z), r a positive number.
    CellRange CellsOf(double x, double z, double r) const;
    // Calls visit(first, end) for the run of binned points of each cell in the
    // range until a call returns true; whether one did.
    template <typename Visit>
    bool ForEachCellIn(const CellRange& range, Visit visit) const;
    int FindCell(std::uint64_t key) const;

    double m_cellSize = 1.0;
    double m_span = 0.0;  // points within ±m_span on both axes are binned, 2^30 cells
    std::vector<std::uint64_t> m_cellKey;
    std::vector<int> m_cellStart;  // the cell's points are m_x/m_z[start[c] .. start[c + 1] - 1]
    std::vector<double> m_x, m_z;  // binned points, cell by cell
    std::vector<double> m_looseX, m_looseZ;  // finite points beyond the span: tested by every test
    std::vector<int> m_slotCell;  // open-addressing hash of the cell keys, -1 empty
    std::uint64_t m_slotMask = 0;
};

// For a run of tests close to one another, as the steps of the chase
// camera's march: the points of the cells last read are kept and tested
// again while the next test needs the same cells.
class WallPointNeighbourhood {
public:
    explicit WallPointNeighbourhood(const WallPointGrid& grid) : m_grid(grid) {}

    // The same answer as WallPointGrid::AnyNear.
    bool AnyNear(double x, double z, double r);

private:
    const WallPointGrid& m_grid;
    WallPointGrid::CellRange m_range;
    bool m_filled = false;
    std::vector<double> m_x, m_z;
};
