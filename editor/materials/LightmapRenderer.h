// Lighting a lightmap build's texels: a ray from each texel to a light, tested
// against the triangles of the drawing and of the static objects.
#pragma once

#include "materials/LightmapBuild.h"

struct LightmapLight {
    double x = 0.0, y = 0.0, z = 0.0;
    double colorR = 0.0, colorG = 0.0, colorB = 0.0;    // 0 .. 255
    double factorR = 0.0, factorG = 0.0, factorB = 0.0;  // colour / range
    double range = 0.0;
    bool lights = false;  // a range of 0 or less lights nothing
};
LightmapLight LightmapLightOf(const LightSource& source);

enum class ShadowSearch { Indexed, Direct };

// The shadow casters as the build sees them, taken once when it is prepared:
// its own copy of the triangles, so that nothing a build reads can go stale.
class ShadowScene {
public:
    // The drawing's and the static objects' triangle lists with their point
    // tables, as they are now.
    static ShadowScene Capture();
};

// Lights texels first .. last - 1 of `build` by `light`. Texels are numbered
// through the rectangles in list order, inside each by columns, inside those
// by rows; the work is shared across the machine's cores.
void LightTexels(const ShadowScene& scene, const LightmapLight& light, LightmapBuild& build, long long first,
                 long long last, ShadowSearch search = ShadowSearch::Indexed);
