// The finished lightmap: the border fill around its rectangles, the blur, the
// two image files.
#pragma once

#include "shell/MaterialTables.h"

#include <cstddef>
#include <span>
#include <string>

// An atlas of width x height RGBA texels and the rectangles placed in it.
struct LightmapLayout {
    int width = 0;
    int height = 0;
    std::span<const LightmapRect> rects;
};

// The scene's atlas size with its rectangle list.
LightmapLayout SceneLightmapLayout();

// Whether `rect` is at least one texel and lies wholly inside `layout`'s atlas.
bool LightmapRectInside(const LightmapRect& rect, const LightmapLayout& layout);

// Copies each rectangle's outer texels `padding` texels outward (R, G, B
// only), rectangle after rectangle in list order; targets outside the atlas
// are skipped, and so is a rectangle that does not lie inside it.
void PadLightmapRects(unsigned char* atlas, const LightmapLayout& layout, int padding);

// `passes` rounds (none when below 1) in which every texel of a rectangle
// becomes the truncated average of itself and its neighbours inside the same
// rectangle, with alpha 255; each rectangle is averaged from its texels as
// they were before it was started.
void BlurLightmapRects(unsigned char* atlas, const LightmapLayout& layout, int passes);

// The image files are made and written in pieces of at most this many bytes
// of columns (at least one column each), a piece while the disk takes the
// one before.
constexpr std::size_t kLightmapImagePieceBytes = std::size_t{1} << 20;

