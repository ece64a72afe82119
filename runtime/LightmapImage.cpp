#include "runtime/LightmapImage.h"

#include "runtime/LevelFile.h"

namespace {

constexpr std::size_t kHeightOffset = 12;
constexpr std::size_t kWidthOffset = 14;
constexpr int kStoredBytesPerTexel = 3;  // B, G, R
constexpr int kRgbaBytes = 4;
constexpr unsigned char kOpaque = 255;
constexpr std::size_t kMaxLightmapFileBytes =
    kLightmapHeaderBytes + static_cast<std::size_t>(kStoredBytesPerTexel) * kMaxLightmapTexels;

int ReadLittleEndian16(std::string_view bytes, std::size_t offset)
{
    return static_cast<unsigned char>(bytes[offset]) | (static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

}  // namespace

bool ParseLightmapImage(std::string_view bytes, LightmapImage& image)
{
    if (bytes.size() < kLightmapHeaderBytes)
        return false;
    const int height = ReadLittleEndian16(bytes, kHeightOffset);
    const int width = ReadLittleEndian16(bytes, kWidthOffset);
    const long long texels = static_cast<long long>(width) * height;
    if (width <= 0 || height <= 0 || texels > kMaxLightmapTexels)
        return false;
    if (bytes.size() != kLightmapHeaderBytes + static_cast<std::size_t>(texels) * kStoredBytesPerTexel)
        return false;

    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(texels) * kRgbaBytes, kOpaque);
    std::size_t in = kLightmapHeaderBytes;
    // Stored column by column: x outside, y inside.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            unsigned char* texel = &image.rgba[(static_cast<std::size_t>(y) * width + x) * kRgbaBytes];
            texel[2] = static_cast<unsigned char>(bytes[in++]);
            texel[1] = static_cast<unsigned char>(bytes[in++]);
            texel[0] = static_cast<unsigned char>(bytes[in++]);
        }
    return true;
}

bool ReadLightmapImage(const std::string& path, LightmapImage& image)
{
    std::string bytes;
    return ReadFileBytes(path, kMaxLightmapFileBytes, bytes) && ParseLightmapImage(bytes, image);
}
