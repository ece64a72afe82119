// State of the palette's hover highlight and of its owner-drawn parts (the
// two colour swatches and the four lock boxes of the dimension fields).
#pragma once

#include "platform/Types.h"
#include "shell/ToolState.h"

// Lock boxes 1..4 (element 0 unused). Callers set a repaint flag around a
// call of PaintDimensionFields and clear it after.
extern int g_DimensionRepaint[kDimensionFieldSlots];
extern int g_DimensionHover[kDimensionFieldSlots];

// 1 from a press on the undo button to the next release.
extern int g_UndoPressed;

// The status-line hint of a palette position; nullptr for one without a hint.
const char* PaletteHint(int paletteIndex);

// The top-left corner of a palette position's rectangle (a swatch's corner).
CPoint PaletteCorner(int paletteIndex);
