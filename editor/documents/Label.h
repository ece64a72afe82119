// The document's label: a picture of its drawing, g_LabelSize pixels square,
// taken from the screen and saved with the document; and the thumbnail the
// objects panel makes of a library file's label. Memory, file and thumbnail
// keep one order: pixel (x, y) at LabelPixelOffset(x, y) as R, G, B, A, and
// in the file x is the outer loop.
#pragma once

#include "shell/ModelCapacities.h"

#include <string>
#include <string_view>

constexpr int LabelPixelOffset(int x, int y) { return (x + y * kLabelSize) * kLabelChannels; }

// Fills `rgba50x50` (kLabelPixelBytes) from the label of the static-object
// file at `path` and returns true; a file that cannot be read, has no label
// or whose label is cut short gets the placeholder and false.
bool LabelThumbnail(const std::string& path, unsigned char* rgba50x50);
// The same from the bytes such a file begins with.
bool LabelThumbnailFromBytes(std::string_view bytes, unsigned char* rgba50x50);

// A grey square with a red border, its main diagonal and the line x + y = 50:
// the thumbnail of a library file without a label.
void DrawPlaceholderThumbnail(unsigned char* rgba50x50);
