// The axis-aligned box of some stream points, as the paste and the mirror
// commands measure them.
#pragma once

#include "shell/SceneModel.h"

// Starts inverted so that the first point sets both ends.
constexpr double kPointBoxStart = 9999999.0;

struct PointBox {
    double minX = kPointBoxStart, minY = kPointBoxStart, minZ = kPointBoxStart;
    double maxX = -kPointBoxStart, maxY = -kPointBoxStart, maxZ = -kPointBoxStart;

    // Widens the box by the coordinates of stream slot `slot`.
    void Widen(int slot)
    {
        if (g_PointX[slot] < minX) minX = g_PointX[slot];
        if (g_PointY[slot] < minY) minY = g_PointY[slot];
        if (g_PointZ[slot] < minZ) minZ = g_PointZ[slot];
        if (g_PointX[slot] > maxX) maxX = g_PointX[slot];
        if (g_PointY[slot] > maxY) maxY = g_PointY[slot];
        if (g_PointZ[slot] > maxZ) maxZ = g_PointZ[slot];
    }
};
