// The six faces of an axis-aligned box, as the extrusion of a rectangle
// makes them: x left..right, y top..bottom, z near..far, each face's corners
// in the order that turns its front outwards. Tests push such boxes through
// walls to cut openings.
#pragma once

#include <vector>

template <class Point>
std::vector<std::vector<Point>> BoxFaces(double l, double r, double t, double b, double n, double f)
{
    return {
        {{l, t, n}, {r, t, n}, {r, b, n}, {l, b, n}}, {{l, t, f}, {l, b, f}, {r, b, f}, {r, t, f}},
        {{l, t, n}, {l, t, f}, {r, t, f}, {r, t, n}}, {{r, t, n}, {r, t, f}, {r, b, f}, {r, b, n}},
        {{r, b, n}, {r, b, f}, {l, b, f}, {l, b, n}}, {{l, b, n}, {l, b, f}, {l, t, f}, {l, t, n}},
    };
}
