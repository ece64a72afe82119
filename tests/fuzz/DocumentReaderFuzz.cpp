// libFuzzer entry: any bytes, read as a document of each kind, must be either
// refused with a reason or read whole, never crash or read out of bounds.
#include "documents/DocumentImage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the kind, so one corpus covers all four.
    const int kind = 1 + data[0] % 4;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    DocumentImage image;
    std::string error;
    if (!ParseDocument(bytes, kind, image, error) && error.empty())
        __builtin_trap();
    return 0;
}
