// Heap tables: program-wide tables whose size follows the open document.
//
// They are freed and allocated anew, zero-filled, whenever a document is read
// or created; nothing is carried over by Reallocate, so a caller that needs
// the old content copies it first. An inserted object grows the object
// tables and the static triangle list with Resize, which keeps what fits.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>
#include <utility>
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
    // Makes `size` elements keeping those that fit; new ones are zero.
    void Resize(int size) { m_Cells.resize(size > 0 ? static_cast<std::size_t>(size) : 0, T{}); }
    void Free() { std::vector<T>().swap(m_Cells); }
    // Makes a copy of [first, last) the elements, in the storage already held when
    // it is big enough (a big table's fresh pages cost more than the copy).
    void Assign(const T* first, const T* last) { m_Cells.assign(first, last); }
    // Makes `cells` the elements, without copying them.
    void Take(std::vector<T>&& cells) { m_Cells = std::move(cells); }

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
// Each column is held apart, so that an object added as a new column leaves
// the others where they are.
template <class T>
class HeapTable2D {
    using Column = std::vector<T>;

public:
    // One row of the table; checks the column in debug builds.
    template <class Cell>
    class RowRef {
        using Columns = std::conditional_t<std::is_const_v<Cell>, const Column, Column>;

    public:
        RowRef(Columns* columns, int row, int count) : m_Columns(columns), m_Row(row), m_Count(count) {}
        Cell& operator[](int column) const
        {
            assert(column >= 0 && column < m_Count);
            return m_Columns[column][static_cast<std::size_t>(m_Row)];
        }

    private:
        Columns* m_Columns;
        int m_Row;
        int m_Count;
    };

    HeapTable2D() = default;
    HeapTable2D(int rows, int columns) { Reallocate(rows, columns); }

    // Frees the old cells and makes rows x columns zeroed ones; a table with
    // no rows or no columns holds nothing.
    void Reallocate(int rows, int columns)
    {
        std::vector<Column>().swap(m_Columns);
        m_Rows = 0;
        Resize(rows, columns);
    }
    void Free() { Reallocate(0, 0); }

    // Makes the table rows x columns keeping the cells inside both sizes;
    // new cells are zero. Only the columns that change are touched, unless
    // the rows do.
    void Resize(int rows, int columns)
    {
        if (rows <= 0 || columns <= 0)
            rows = columns = 0;
        m_Columns.resize(static_cast<std::size_t>(columns));
        for (Column& column : m_Columns)
            if (column.size() != static_cast<std::size_t>(rows))
                column.resize(static_cast<std::size_t>(rows), T{});
        m_Rows = rows;
    }

    int Rows() const { return m_Rows; }
    int Columns() const { return static_cast<int>(m_Columns.size()); }

    RowRef<T> operator[](int row)
    {
        assert(row >= 0 && row < m_Rows);
        return RowRef<T>(m_Columns.data(), row, Columns());
    }
    RowRef<const T> operator[](int row) const
    {
        assert(row >= 0 && row < m_Rows);
        return RowRef<const T>(m_Columns.data(), row, Columns());
    }

private:
    std::vector<Column> m_Columns;
    int m_Rows = 0;
};
