// Welding points of the stream that lie within a tenth of a unit of each
// other on every axis, so that separately drawn polygons meet exactly.
#pragma once

// Closer than this on all three axes (strictly) counts as the same place.
constexpr double kWeldTolerance = 0.1;

// Point i = 1..count, in stream order, moves onto every later point within
// reach of where it stands at that moment, ending on the last it reached; it
// takes that point's coordinates and view offsets, nothing else. Non-finite
// coordinates never match. Runs in about linear time on a spatial hash.
void WeldStreamPoints(int count);

// The same result by comparing every pair, as the rule reads; kept as the
// yardstick the fast form is checked and measured against.
void WeldStreamPointsPairwise(int count);
