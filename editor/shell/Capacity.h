// The one refusal for a full fixed-size table.
#pragma once

#include <string>

// True when `adding` more entries fit beside `used` in a table of
// `capacity`. Otherwise shows a stop box that names the table (`what`, its
// Russian name) and its limit, and returns false; the caller then changes
// nothing.
bool CheckCapacity(int used, int adding, int capacity, const std::string& what);

// The text of that box.
std::string CapacityRefusalText(int capacity, const std::string& what);
