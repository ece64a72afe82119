// A static object's drawing of triangles whose polygons name given textures,
// for the tests of how names are read, located and shared.
#pragma once

#include "shell/SceneModel.h"

#include <string>
#include <vector>

// Three corners and the closing copy.
inline constexpr int kNamedTriangleSlots = 4;

// One triangle a name, side by side; "" leaves its polygon untextured.
inline void DrawTrianglesNaming(const std::vector<std::string>& named)
{
    g_SizeCoefficient = 1.0;
    g_PointCount = 0;
    for (const std::string& name : named) {
        const int attribute = g_PointCount;
        for (int k = 0; k < kNamedTriangleSlots; ++k) {
            const int i = ++g_PointCount;
            g_PointX[i] = attribute * 10.0 + (k == 1 ? 5.0 : 0.0);
            g_PointY[i] = k == 2 ? 5.0 : 0.0;
            g_PointZ[i] = 0.0;
            g_PolygonEnd[i] = k + 1 == kNamedTriangleSlots ? 1 : 0;
            g_PolygonTextured[i - 1] = i - 1 == attribute && !name.empty() ? 1 : 0;
            g_PolygonTexture[i - 1] = i - 1 == attribute ? name : "";
        }
    }
}
