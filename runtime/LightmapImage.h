// The lightmap atlas image: an uncompressed 24-bit TGA with an 18-byte header
// whose pixels hold the atlas transposed (column by column).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kLightmapHeaderBytes = 18;
// The atlas is uploaded as one texture; bigger ones are refused.
constexpr long long kMaxLightmapTexels = 8192LL * 8192LL;

struct LightmapImage {
    int width = 0;   // W, atlas texels across
    int height = 0;  // H
    // Row-major RGBA, texel (x, y) at (y * width + x) * 4, alpha 255.
    std::vector<unsigned char> rgba;
};

// Accepts the bytes only when their length is exactly 18 + 3 * W * H with
// W, H > 0 (H at offset 12, W at offset 14, little-endian).
bool ParseLightmapImage(std::string_view bytes, LightmapImage& image);
// Reads and parses the file at `path`; false when it cannot be read or is refused.
bool ReadLightmapImage(const std::string& path, LightmapImage& image);
