// The lightmap atlas image file both programs read and the editor writes: an
// uncompressed 24-bit TGA with an 18-byte header whose pixels hold the atlas
// transposed (column by column). One reader for both, so that a file the
// editor accepts is never one the runtime refuses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kLightmapHeaderBytes = 18;
// The atlas is uploaded as one texture; bigger ones are refused.
constexpr long long kMaxLightmapTexels = 8192LL * 8192LL;
constexpr int kLightmapStoredBytesPerTexel = 3;  // B, G, R
constexpr std::size_t kMaxLightmapFileBytes =
    kLightmapHeaderBytes + static_cast<std::size_t>(kLightmapStoredBytesPerTexel) * kMaxLightmapTexels;

struct LightmapImage {
    int width = 0;   // W, atlas texels across
    int height = 0;  // H
    // Row-major RGBA, texel (x, y) at (y * width + x) * 4, alpha 255.
    std::vector<unsigned char> rgba;
};

// Why `bytes` are no lightmap image, as a phrase for a message ("" when they
// are one): the header must say type 2 and 24 bits per pixel, H at offset 12
// and W at offset 14 (little-endian) must be above 0 and their product within
// kMaxLightmapTexels, and the length must be exactly 18 + 3 * W * H.
std::string LightmapImageFault(std::string_view bytes);

// Fills `image` only when `bytes` pass LightmapImageFault; otherwise leaves it
// untouched and, when `fault` is given, says why there.
bool ParseLightmapImage(std::string_view bytes, LightmapImage& image, std::string* fault = nullptr);

// The file's bytes for `image` (alpha is not stored). The image must hold
// width * height * 4 bytes with both sizes in 1..65535.
std::string FormatLightmapImage(const LightmapImage& image);
// The same for an atlas held elsewhere: `rgba` row-major, width * height * 4 bytes.
std::string FormatLightmapImage(int width, int height, const unsigned char* rgba);

// The same in pieces that may be written side by side, into `file` of
// LightmapImageFileBytes(width, height) bytes: the header, and the pixels of
// columns firstColumn .. lastColumn - 1, which the file holds together.
// Pieces of kLightmapImageColumnBlock columns keep what they read in cache.
constexpr int kLightmapImageColumnBlock = 64;
std::size_t LightmapImageFileBytes(int width, int height);
void WriteLightmapImageHeader(char* file, int width, int height);
void WriteLightmapImageColumns(char* file, int width, int height, const unsigned char* rgba, int firstColumn,
                               int lastColumn);
// The pixels of columns firstColumn .. lastColumn - 1 alone, into `pixels`
// of (lastColumn - firstColumn) * height * 3 bytes: the part of the file
// that follows the header and the columns before firstColumn.
void WriteLightmapImagePixels(char* pixels, int width, int height, const unsigned char* rgba, int firstColumn,
                              int lastColumn);
