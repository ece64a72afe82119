// Client positions as whole pixels for the XOR overlays over the drawing.
#pragma once

#include <algorithm>

// A far-off point (a huge zoom, a point behind the view) still becomes a
// pixel outside the window rather than an out-of-range conversion.
inline int OverlayPixel(double coordinate)
{
    constexpr double kLimit = 1.0e8;
    return static_cast<int>(std::clamp(coordinate, -kLimit, kLimit));
}
