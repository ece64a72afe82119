// Numbers of the settings dialogs that end up as ints: slider bounds and
// positions, and read distances taken from a clip depth.
#pragma once

#include <climits>
#include <cmath>

// Truncation towards zero that saturates at the ends of int range instead of
// overflowing; a value that is not a number gives 0.
inline int TruncatedToInt(double value)
{
    constexpr double kAboveIntMax = 2147483648.0;   // INT_MAX + 1
    constexpr double kBelowIntMin = -2147483649.0;  // INT_MIN - 1
    if (std::isnan(value))
        return 0;
    if (value >= kAboveIntMax)
        return INT_MAX;
    if (value <= kBelowIntMin)
        return INT_MIN;
    return static_cast<int>(value);
}
