// libFuzzer entry: any bytes as a BMP texture for the runtime's loader, the
// header checks and SDL's reader over the bytes in memory (see
// DecodedImageCheck.h for what must hold).
#include "DecodedImageCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckDecodedImage({reinterpret_cast<const char*>(data), size});
    return 0;
}
