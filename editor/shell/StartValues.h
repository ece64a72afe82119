// Putting a table back to its start value: each table's source sets its own
// start values in one place, run when the program starts and by a test that
// begins again.
#pragma once

#include <algorithm>
#include <iterator>
#include <type_traits>

template <typename Table, typename Value>
void FillTable(Table& table, const Value& value)
{
    std::fill(std::begin(table), std::end(table), value);
}

// Every cell of a table of any rank.
template <typename Table, typename Value>
void FillCells(Table& table, const Value& value)
{
    using Cell = std::remove_all_extents_t<Table>;
    std::fill_n(reinterpret_cast<Cell*>(&table), sizeof(table) / sizeof(Cell), value);
}
