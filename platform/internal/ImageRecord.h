// Platform-internal: what both BMP loaders (Qt and SDL) share — the size an
// image may have and the making of the record they hand out.
#pragma once

#include "platform/AuxImage.h"

#include <cstddef>

namespace platform::internal {

constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImageBytes = 256LL * 1024 * 1024;  // of the RGB result
constexpr int kImageBytesPerPixel = 3;

// Checked before anything is allocated for the pixels.
inline bool IsAcceptableImageSize(long long width, long long height)
{
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return false;
    return width * height * kImageBytesPerPixel <= kMaxImageBytes;
}

// A record of `width` x `height` RGB pixels from rows that start at `topRow`
// (the picture's top) and lie `pitch` bytes apart; the record's rows run
// bottom-up and unpadded. nullptr when memory runs out.
AUX_RGBImageRec* NewImageRecord(int width, int height, const unsigned char* topRow, std::ptrdiff_t pitch);

}  // namespace platform::internal
