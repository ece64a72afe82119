/*
 * Reads a lightmap atlas file under a byte cap and passes the bytes to the shared parser; a failed
 * read is explained only when the file is too long.
 */
#include "runtime/LightmapImage.h"

#include "runtime/LevelFile.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace {

// A file too long for any atlas is refused before it is read.
bool LongerThanAnyAtlas(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A file_size error, as for a missing file, yields false, so `fault` stays empty.
    return !error && size > kMaxLightmapFileBytes;
}

}  // namespace

bool ReadLightmapImage(const std::string& path, LightmapImage& image, std::string* fault)
{
    std::string bytes;
    if (!ReadFileBytes(path, kMaxLightmapFileBytes, bytes)) {
        if (fault && LongerThanAnyAtlas(path))
            *fault = "файл длиннее " + std::to_string(kMaxLightmapFileBytes) + " байт";
        return false;
    }
    return ParseLightmapImage(bytes, image, fault);
}
