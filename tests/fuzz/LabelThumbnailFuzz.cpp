// libFuzzer entry: any bytes as the start of a library file, read by the
// objects panel for its thumbnail. The reader must not read outside the
// bytes, and a file it refuses must get exactly the placeholder.
#include "documents/Label.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::array<unsigned char, kLabelPixelBytes> thumbnail{};
    if (LabelThumbnailFromBytes(bytes, thumbnail.data()))
        return 0;
    std::array<unsigned char, kLabelPixelBytes> placeholder{};
    DrawPlaceholderThumbnail(placeholder.data());
    if (thumbnail != placeholder)
        std::abort();
    return 0;
}
