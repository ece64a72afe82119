// libFuzzer entry: any bytes, read as a document of every kind, must be either
// refused with a reason or read whole, never crash or read out of bounds.
#include "documents/DocumentImage.h"
#include "shell/ToolState.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The bytes unchanged as every kind, so that each seed document is read to
    // its end by its own kind and mutations start from deep inside the reader.
    for (const int kind : {DOC_PROJECT, DOC_CONTROLLED_OBJECT, DOC_AUTONOMOUS_OBJECT, DOC_STATIC_OBJECT}) {
        DocumentImage image;
        std::string error;
        if (!ParseDocument(bytes, kind, image, error) && error.empty())
            __builtin_trap();
    }
    return 0;
}
