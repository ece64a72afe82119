// Preparing a lightmap build: choosing the horizontal polygons of the drawing
// and of the static objects, sizing and packing their rectangles into one
// atlas, and the atlas coordinates of their points.
#pragma once

#include "materials/LightmapBuild.h"

#include <string>

enum class LightmapPreparation {
    Prepared,     // `build` holds the new atlas at the full-shadow level
    NothingToDo,  // no light source, or no drawing and no static object: say nothing
    Refused,      // `refusal` says why, for a message box
};

// Fills `build` from the scene, g_LightmapShadow and g_LightmapDetail; sets
// g_LightmapTexelSize, g_LightmapMargin, g_LightmapPadding and
// g_LightmapProgressStep. Leaves the scene's lightmap tables untouched.
LightmapPreparation PrepareLightmapBuild(LightmapBuild& build, std::string& refusal);
