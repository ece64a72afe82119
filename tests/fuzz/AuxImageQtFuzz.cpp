// libFuzzer entry: any bytes as a BMP texture for the editor's loader, decoded
// from memory as the editor decodes every picture file up to 16 MiB (see
// DecodedImageCheck.h for what must hold).
#include "DecodedImageCheck.h"

#include "platform/qt/testing/TestSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The editor decodes with its application object up, on the offscreen
    // display here; it goes before the toolkit's own statics at exit.
    platform::test::InitForTests(*argc, *argv);
    std::atexit(platform::test::ShutdownAfterTests);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckDecodedImage({reinterpret_cast<const char*>(data), size});
    return 0;
}
