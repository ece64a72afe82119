// Heap tables: program-wide tables whose size follows the open document.
//
// They are freed and allocated anew, zero-filled, whenever a document is read
// or created or an inserted object outgrows them; nothing is carried over by
// Reallocate, so a caller that needs the old content copies it first.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

// A one-column table: the controlled object's point tables, the triangle
// lists, the point clipboard. Indexed t[i], i = 0 .. Size() - 1.
template <class T>
class HeapTable1D {
public:
    HeapTable1D() = default;
    explicit HeapTable1D(int size) { Reallocate(size); }

    // Frees the old elements and makes `size` zeroed ones (none for size <= 0).
    void Reallocate(int size)
    {
        std::vector<T> fresh(size > 0 ? static_cast<std::size_t>(size) : 0, T{});
        m_Cells.swap(fresh);
    }
    void Free() { std::vector<T>().swap(m_Cells); }

    int Size() const { return static_cast<int>(m_Cells.size()); }

    T& operator[](int i)
    {
        assert(i >= 0 && i < Size());
        return m_Cells[static_cast<std::size_t>(i)];
    }
    const T& operator[](int i) const
    {
        assert(i >= 0 && i < Size());
        return m_Cells[static_cast<std::size_t>(i)];
    }

    T* Data() { return m_Cells.data(); }
    const T* Data() const { return m_Cells.data(); }

private:
    std::vector<T> m_Cells;
};

// A rows x columns table indexed t[row][column]: the per-point tables of the
// autonomous and static objects, one row per point, one column per object.
template <class T>
class HeapTable2D {
public:
    // One row of the table; checks the column in debug builds.
    template <class Cell>
    class RowRef {
    public:
        RowRef(Cell* cells, int columns) : m_Cells(cells), m_Columns(columns) {}
        Cell& operator[](int column) const
        {
            assert(column >= 0 && column < m_Columns);
            return m_Cells[column];
        }

    private:
        Cell* m_Cells;
        int m_Columns;
    };

    HeapTable2D() = default;
    HeapTable2D(int rows, int columns) { Reallocate(rows, columns); }

    // Frees the old cells and makes rows x columns zeroed ones; a table with
    // no rows or no columns holds nothing.
    void Reallocate(int rows, int columns)
    {
        if (rows <= 0 || columns <= 0)
            rows = columns = 0;
        std::vector<T> fresh(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), T{});
        m_Cells.swap(fresh);
        m_Rows = rows;
        m_Columns = columns;
    }
    void Free() { Reallocate(0, 0); }

    int Rows() const { return m_Rows; }
    int Columns() const { return m_Columns; }

    RowRef<T> operator[](int row)
    {
        assert(row >= 0 && row < m_Rows);
        return RowRef<T>(m_Cells.data() + static_cast<std::size_t>(row) * m_Columns, m_Columns);
    }
    RowRef<const T> operator[](int row) const
    {
        assert(row >= 0 && row < m_Rows);
        return RowRef<const T>(m_Cells.data() + static_cast<std::size_t>(row) * m_Columns, m_Columns);
    }

private:
    std::vector<T> m_Cells;
    int m_Rows = 0;
    int m_Columns = 0;
};
