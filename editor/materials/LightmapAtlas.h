// Preparing a lightmap build: choosing the horizontal polygons of the drawing
// and of the static objects, sizing and packing their rectangles into one
// atlas, and the atlas coordinates of their points.
#pragma once

#include "materials/LightmapBuild.h"

#include <string>
#include <vector>

enum class LightmapPreparation {
    Prepared,     // `build` holds the new atlas at the full-shadow level
    NothingToDo,  // no light source, or no drawing and no static object: say nothing
    Refused,      // `refusal` says why, for a message box
};

// Fills `build` from the scene, g_LightmapShadow and g_LightmapDetail; sets
// g_LightmapTexelSize, g_LightmapMargin, g_LightmapPadding and
// g_LightmapProgressStep. Leaves the scene's lightmap tables untouched; a
// refusal leaves `build` and those settings untouched too.
LightmapPreparation PrepareLightmapBuild(LightmapBuild& build, std::string& refusal);

// ---------------------------------------------------------------------------
// The packer, on its own so that its one promise can be checked: rectangles
// never overlap and all lie inside the packed size.

// A rectangle to pack, its size including the margin; the packer sets its place.
struct PackingRect {
    int width = 0, height = 0;
    long long x = 0, y = 0;
};
struct PackedSize {
    long long width = 0, height = 0;
};

constexpr long long kUnboundedPackingWidth = 1LL << 62;

// Packs every rectangle, in columns from the left: each search takes the
// first rectangle in the order given whose key is strictly the largest among
// those that fit. Where the columns would grow wider than `maxWidth`, the
// rest go into bands below, each as wide as `maxWidth` at most (or as its
// widest rectangle); a packing within `maxWidth` is the one a single band
// gives. Returns the packed width and height (0 x 0 for none).
PackedSize PackLightmapRects(std::vector<PackingRect>& rects, long long maxWidth = kUnboundedPackingWidth);

// Packs every rectangle within `side` x `side` wherever it finds a way: the
// packing above within `side` when it also keeps within it downwards, else
// one that fills the square from its top, the tallest rectangles first.
// Where neither keeps within the square, or a rectangle alone is wider or
// taller than `side`, returns the packing above within `side`.
PackedSize PackLightmapRectsWithin(std::vector<PackingRect>& rects, long long side);
