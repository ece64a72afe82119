// The triangles that fill a concave polygon as it is outlined. OpenGL fills
// one polygon, or the fan of its points, right only where it is convex, so
// the loader cuts each concave polygon of the models and of the lightmap
// layer ear by ear, once, in the polygon's own plane; a convex one is drawn
// as it always was.
#pragma once

#include <vector>

struct OutlinePoint {
    double x, y, z;
};
// Positions 0 .. k - 1 among the outline's points, turning the outline's way.
struct OutlineTriangle {
    int a, b, c;
};

// Fills `triangles` with the k - 2 triangles that cover a concave outline of
// k points exactly, also where points repeat or lie on one line (an outline
// with an opening runs in and out along one cut). Gives false, and no
// triangles, for an outline one polygon fills right (convex, fewer than
// four points, no area) and for one that no cutting fills, such as one that
// crosses itself: those are drawn as one polygon.
bool FillConcaveOutline(const std::vector<OutlinePoint>& outline, std::vector<OutlineTriangle>& triangles);
