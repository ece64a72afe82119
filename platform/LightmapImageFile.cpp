/*
 * Reads and writes the lightmap atlas file. LightmapImageFault checks the header fields and the
 * exact length first, so ParseLightmapImage touches nothing until the file is known good; the
 * parser then turns the column-by-column B, G, R pixels into row-major RGBA. Writing runs the
 * other way: FormatLightmapImage sizes the buffer, writes the header and transposes every column.
 * A caller writing side by side writes the header once and then calls WriteLightmapImageColumns
 * for ranges of columns that do not overlap, since each range lands at its own offset.
 */
#include "platform/LightmapImageFile.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kTypeOffset = 2;
constexpr std::size_t kHeightOffset = 12;
constexpr std::size_t kWidthOffset = 14;
constexpr std::size_t kDepthOffset = 16;
constexpr unsigned char kTrueColorType = 2;  // uncompressed, no colour map
constexpr unsigned char kBitsPerPixel = 24;
constexpr int kRgbaBytes = 4;
constexpr unsigned char kOpaque = 255;
// Tied to the column block, so a piece that starts at a multiple of kLightmapImageColumnBlock is
// transposed in whole blocks.
constexpr int kTransposeBlock = kLightmapImageColumnBlock;  // texels across and down

unsigned char ByteAt(std::string_view bytes, std::size_t offset)
{
    return static_cast<unsigned char>(bytes[offset]);
}

int ReadLittleEndian16(std::string_view bytes, std::size_t offset)
{
    // Gives 0..65535. A width times a height can then pass the range of int, which is why the
    // product is taken as long long wherever it is formed.
    return ByteAt(bytes, offset) | (ByteAt(bytes, offset + 1) << 8);
}

void WriteLittleEndian16(char* bytes, std::size_t offset, int value)
{
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

std::string SizeText(int width, int height)
{
    return std::to_string(width) + " × " + std::to_string(height);
}

// Header plus three bytes per texel: a 4 × 2 atlas gives 18 + 8 * 3 = 42 bytes.
std::size_t FileBytesFor(long long texels)
{
    return kLightmapHeaderBytes + static_cast<std::size_t>(texels) * kLightmapStoredBytesPerTexel;
}

}  // namespace

std::string LightmapImageFault(std::string_view bytes)
{
    if (bytes.size() < kLightmapHeaderBytes)
        return "файл короче заголовка (" + std::to_string(bytes.size()) + " байт)";
    if (ByteAt(bytes, kTypeOffset) != kTrueColorType)
        return "тип изображения " + std::to_string(ByteAt(bytes, kTypeOffset)) + " вместо 2";
    if (ByteAt(bytes, kDepthOffset) != kBitsPerPixel)
        return "глубина цвета " + std::to_string(ByteAt(bytes, kDepthOffset)) + " бит вместо 24";
    const int height = ReadLittleEndian16(bytes, kHeightOffset);
    const int width = ReadLittleEndian16(bytes, kWidthOffset);
    // Zero is refused here, since 0 texels would otherwise pass with a bare 18-byte header.
    if (width == 0 || height == 0)
        return "нулевой размер " + SizeText(width, height);
    const long long texels = static_cast<long long>(width) * height;
    // 8192 × 8192 = 67,108,864 texels is the most accepted; 8193 × 8192 is refused.
    if (texels > kMaxLightmapTexels)
        return "размер " + SizeText(width, height) + " слишком велик";
    // The length must match exactly: trailing bytes are refused as well as missing ones.
    if (bytes.size() != FileBytesFor(texels))
        return "длина " + std::to_string(bytes.size()) + " байт вместо " + std::to_string(FileBytesFor(texels));
    return {};
}

bool ParseLightmapImage(std::string_view bytes, LightmapImage& image, std::string* fault)
{
    // Checking before anything is written keeps `image` untouched on every failure.
    std::string why = LightmapImageFault(bytes);
    if (!why.empty()) {
        if (fault)
            *fault = std::move(why);
        return false;
    }
    const int height = ReadLittleEndian16(bytes, kHeightOffset);
    const int width = ReadLittleEndian16(bytes, kWidthOffset);
    image.width = width;
    image.height = height;
    // Filling every byte with 255 sets alpha; the loop below overwrites only the colour bytes.
    image.rgba.assign(static_cast<std::size_t>(width) * height * kRgbaBytes, kOpaque);
    std::size_t in = kLightmapHeaderBytes;
    // Stored column by column: x outside, y inside.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            // Texel (x, y) of a row-major atlas: for width 4, (1, 2) starts at byte (2 * 4 + 1) *
            // 4 = 36. The stored order is B, G, R, so the first byte read goes to index 2.
            unsigned char* texel = &image.rgba[(static_cast<std::size_t>(y) * width + x) * kRgbaBytes];
            texel[2] = ByteAt(bytes, in++);
            texel[1] = ByteAt(bytes, in++);
            texel[0] = ByteAt(bytes, in++);
        }
    return true;
}

std::string FormatLightmapImage(const LightmapImage& image)
{
    return FormatLightmapImage(image.width, image.height, image.rgba.data());
}

std::string FormatLightmapImage(int width, int height, const unsigned char* rgba)
{
    std::string bytes(LightmapImageFileBytes(width, height), '\0');
    WriteLightmapImageHeader(bytes.data(), width, height);
    // Columns 0 .. width - 1: the whole atlas in one piece.
    WriteLightmapImageColumns(bytes.data(), width, height, rgba, 0, width);
    return bytes;
}

std::size_t LightmapImageFileBytes(int width, int height)
{
    return FileBytesFor(static_cast<long long>(width) * height);
}

void WriteLightmapImageHeader(char* file, int width, int height)
{
    // Zeroing first leaves every header field other than type, sizes and depth at 0.
    std::fill(file, file + kLightmapHeaderBytes, '\0');
    file[kTypeOffset] = static_cast<char>(kTrueColorType);
    WriteLittleEndian16(file, kHeightOffset, height);
    WriteLittleEndian16(file, kWidthOffset, width);
    file[kDepthOffset] = static_cast<char>(kBitsPerPixel);
}

void WriteLightmapImageColumns(char* file, int width, int height, const unsigned char* rgba, int firstColumn,
                               int lastColumn)
{
    // Skips the header and the earlier columns: for height 10 and firstColumn 64, pixels start at
    // 18 + 64 * 10 * 3 = 1938.
    WriteLightmapImagePixels(file + FileBytesFor(static_cast<long long>(firstColumn) * height), width, height, rgba,
                             firstColumn, lastColumn);
}

void WriteLightmapImagePixels(char* pixels, int width, int height, const unsigned char* rgba, int firstColumn,
                              int lastColumn)
{
    // The file holds the atlas column by column: it is transposed block by
    // block, so that the rows read and the columns written stay in cache.
    for (int x0 = firstColumn; x0 < lastColumn; x0 += kTransposeBlock)
        for (int y0 = 0; y0 < height; y0 += kTransposeBlock)
            for (int x = x0; x < std::min(x0 + kTransposeBlock, lastColumn); ++x) {
                // Start of column x's run for rows y0 onwards, counted from firstColumn. The loop
                // below writes that run contiguously while it reads texel x of successive rows.
                char* out = pixels + (static_cast<std::size_t>(x - firstColumn) * height + y0) *
                                         kLightmapStoredBytesPerTexel;
                for (int y = y0; y < std::min(y0 + kTransposeBlock, height); ++y) {
                    const unsigned char* texel = rgba + (static_cast<std::size_t>(y) * width + x) * kRgbaBytes;
                    *out++ = static_cast<char>(texel[2]);
                    *out++ = static_cast<char>(texel[1]);
                    *out++ = static_cast<char>(texel[0]);
                }
            }
}
