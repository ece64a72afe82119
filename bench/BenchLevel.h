// The start of the generated levels the runtime's benchmarks read: the
// header, settings and controls, background and empty player and view
// sections, up to the level's points, which each benchmark writes its own way.
#pragma once

#include <sstream>

constexpr int kPointsPerPolygon = 5;  // a quad and its closing point

// `smoothing` and `fieldOfView` are the two settings the benchmarks vary.
inline void WriteLevelPreamble(std::ostringstream& out, int points, int smoothing, int fieldOfView)
{
    constexpr int kControlDoubles = 26;
    out << points << " 0 -1 0 -1 0 5 0 0 " << smoothing << ' ' << fieldOfView
        << " 0 0 1000 1000 0 1 1 0 0 1 0.18 0 -10 0 10 -10 0 90 11 1 20 10 "
        << "0 -20 -30 0 -20 -10 1";
    for (int i = 0; i < kControlDoubles; ++i)
        out << " 1";
    out << " \n0 \n0 \n0.1 0.2 0.3 \n0 \n!!?\n0 \n0 \n!!?\n-1 \n";
}
