// libFuzzer entry: any bytes as a lightmap image file. The shared reader must
// refuse or accept without reading outside the bytes, give a reason exactly
// when it refuses, and what it accepts must write back to a file it reads as
// the same image.
#include "platform/LightmapImageFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LightmapImage image;
    std::string fault;
    const bool accepted = ParseLightmapImage(bytes, image, &fault);
    if (accepted != fault.empty())
        std::abort();
    if (!accepted)
        return 0;
    LightmapImage again;
    if (!ParseLightmapImage(FormatLightmapImage(image), again) || again.width != image.width ||
        again.height != image.height || again.rgba != image.rgba)
        std::abort();
    return 0;
}
