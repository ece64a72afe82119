// Reading what the user types into the dimension fields: while the mouse
// moves a number being typed is not an error yet; when a value is used (a
// lock-box click, a press, a release) the fixed fields must hold numbers the
// drawing can keep.
#pragma once

#include <string>

// The largest coordinate magnitude, and so side length, the drawing takes
// from typed values. OpenGL draws in single precision, whose steps stay
// below a tenth of a unit only up to about 1e6, and the drawing area at the
// smallest zoom (0.01) spans some 1e5 units.
constexpr double kMaxModelCoordinate = 1.0e6;
// Typed angles in degrees: beyond a turn they only repeat, and far beyond it
// their sines and cosines keep no digit of the angle.
constexpr double kMaxTypedAngle = 360.0;

// The largest magnitude field 1..4 takes for the chosen tool: the polygon
// tool's angles and the rotation a turn, lengths and coordinates the
// drawing's range.
double DimensionFieldLimit(int field);
