// The records both BMP loaders hand out: made here, freed here.
#include "platform/internal/ImageRecord.h"

#include <cstdlib>
#include <cstring>

namespace platform::internal {

AUX_RGBImageRec* NewImageRecord(int width, int height, const unsigned char* topRow, std::ptrdiff_t pitch)
{
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kImageBytesPerPixel;
    const std::size_t rows = static_cast<std::size_t>(height);
    // malloc, so that code freeing them with free() works too.
    auto* data = static_cast<unsigned char*>(std::malloc(rowBytes * rows));
    auto* record = static_cast<AUX_RGBImageRec*>(std::malloc(sizeof(AUX_RGBImageRec)));
    if (!data || !record) {
        std::free(data);
        std::free(record);
        return nullptr;
    }
    for (std::size_t row = 0; row < rows; ++row)
        std::memcpy(data + row * rowBytes, topRow + static_cast<std::ptrdiff_t>(rows - 1 - row) * pitch, rowBytes);
    record->sizeX = width;
    record->sizeY = height;
    record->data = data;
    return record;
}

}  // namespace platform::internal

void auxFreeImage(AUX_RGBImageRec* image)
{
    if (!image)
        return;
    std::free(image->data);
    std::free(image);
}
