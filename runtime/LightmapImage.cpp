#include "runtime/LightmapImage.h"

#include "runtime/LevelFile.h"

bool ReadLightmapImage(const std::string& path, LightmapImage& image, std::string* fault)
{
    std::string bytes;
    if (!ReadFileBytes(path, kMaxLightmapFileBytes, bytes))
        return false;
    return ParseLightmapImage(bytes, image, fault);
}
