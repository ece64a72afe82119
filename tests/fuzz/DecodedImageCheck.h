// What either BMP loader must give for any bytes: nothing, or a record of an
// acceptable size whose every byte can be read and which the same bytes give
// again. Both fuzzers free what they get, so that nothing grows from one
// input to the next.
#pragma once

#include "platform/internal/ImageRecord.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

inline void CheckDecodedImage(std::string_view bytes)
{
    using platform::internal::DecodeBmpBytes;
    AUX_RGBImageRec* image = DecodeBmpBytes(bytes);
    if (!image)
        return;
    if (!image->data || !platform::internal::IsAcceptableImageSize(image->sizeX, image->sizeY))
        std::abort();
    const std::size_t size =
        static_cast<std::size_t>(image->sizeX) * image->sizeY * platform::internal::kImageBytesPerPixel;
    // A second decoding reads every byte of both records, and a pixel the
    // decoder left undefined would likely differ between the two.
    AUX_RGBImageRec* again = DecodeBmpBytes(bytes);
    if (!again || again->sizeX != image->sizeX || again->sizeY != image->sizeY ||
        std::memcmp(again->data, image->data, size) != 0)
        std::abort();
    auxFreeImage(again);
    auxFreeImage(image);
}
