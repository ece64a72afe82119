// The finished lightmap: the border fill around its rectangles, the blur, the
// two image files and what a save of the document owes the raw one.
#pragma once

#include "materials/MaterialTables.h"

#include <span>
#include <string>

class COrtavelDlg;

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

// What saving the document to `documentPath` owes the raw lightmap image.
enum class LightmapImageOnSave {
    Nothing,  // no lightmap, or the image beside that path already holds it
    Write,    // write it beside the document once the document is saved
    Cancel,   // the user kept the saved image: the document must not be saved either
};
// Asks the replace question when the image beside that path is an older one;
// a cancelled save says so in the status line.
LightmapImageOnSave DecideLightmapImageOnSave(COrtavelDlg& dlg, const std::string& documentPath);

// Writes the raw atlas beside `documentPath`; false (after a box) when that
// failed. On success that image is the scene's and no longer unsaved.
bool WriteRawLightmapBeside(const std::string& documentPath);
