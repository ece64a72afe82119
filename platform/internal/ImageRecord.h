// Platform-internal: what both BMP loaders (Qt and SDL) share — the size an
// image may have, the making of the record they hand out, and their decoding
// of bytes already in memory.
#pragma once

#include "platform/AuxImage.h"

#include <cstddef>
#include <string_view>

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

// The BMP held in `bytes`, decoded as the program's loader decodes a file of
// these bytes; nullptr, and no box, when it is unreadable. Each toolkit side
// defines it over its own decoder.
AUX_RGBImageRec* DecodeBmpBytes(std::string_view bytes);

}  // namespace platform::internal
