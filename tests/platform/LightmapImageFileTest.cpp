// The lightmap image file both programs read: the writer's layout, the round
// trip, and the damaged files the shared reader refuses.
#include "platform/LightmapImageFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Texel (x, y) of a test atlas: red x, green 7, blue y (low bytes).
LightmapImage PatternImage(int width, int height)
{
    LightmapImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* texel = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            texel[0] = static_cast<unsigned char>(x);
            texel[1] = 7;
            texel[2] = static_cast<unsigned char>(y);
            texel[3] = 255;
        }
    return image;
}

std::string WithByte(std::string bytes, std::size_t offset, unsigned char value)
{
    bytes[offset] = static_cast<char>(value);
    return bytes;
}

// A header that claims W x H (H at 12, W at 14) over the pixels of `bytes`.
std::string WithSizes(std::string bytes, int width, int height)
{
    bytes = WithByte(bytes, 12, static_cast<unsigned char>(height & 0xFF));
    bytes = WithByte(bytes, 13, static_cast<unsigned char>(height >> 8));
    bytes = WithByte(bytes, 14, static_cast<unsigned char>(width & 0xFF));
    return WithByte(bytes, 15, static_cast<unsigned char>(width >> 8));
}

TEST(LightmapImageFile, AtlasOf300By70WritesTransposedHeaderAndLength)
{
    const std::string bytes = FormatLightmapImage(PatternImage(300, 70));
    ASSERT_EQ(bytes.size(), 18u + 3u * 300u * 70u);
    const unsigned char kHeader[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x46, 0x00, 0x2C, 0x01, 24, 0};
    for (std::size_t i = 0; i < sizeof kHeader; ++i)
        EXPECT_EQ(static_cast<unsigned char>(bytes[i]), kHeader[i]) << "byte " << i;
    // Column by column, B G R: the second stored pixel is texel (0, 1).
    EXPECT_EQ(bytes.substr(18, 6), std::string("\x00\x07\x00\x01\x07\x00", 6));
}

TEST(LightmapImageFile, RoundTripKeepsSizesAndTexelsWhenWidthAndHeightDiffer)
{
    const std::pair<int, int> kSizes[] = {{300, 70}, {70, 300}, {1, 5}, {5, 1}, {1, 1}};
    for (const auto& [width, height] : kSizes) {
        const LightmapImage written = PatternImage(width, height);
        LightmapImage read;
        std::string fault;
        ASSERT_TRUE(ParseLightmapImage(FormatLightmapImage(written), read, &fault)) << width << "x" << height << ": " << fault;
        EXPECT_EQ(read.width, width);
        EXPECT_EQ(read.height, height);
        EXPECT_EQ(read.rgba, written.rgba) << width << "x" << height;
    }
}

TEST(LightmapImageFile, RefusesDamagedFilesWithAReasonAndLeavesTheImageUntouched)
{
    const std::string good = FormatLightmapImage(PatternImage(4, 3));
    struct DamageCase {
        const char* what;
        std::string bytes;
        const char* reasonPart;
    };
    const DamageCase kCases[] = {
        {"empty file", "", "короче заголовка"},
        {"truncated header", good.substr(0, 17), "короче заголовка"},
        {"run-length type", WithByte(good, 2, 10), "тип изображения 10"},
        {"colour-mapped type", WithByte(good, 2, 1), "тип изображения 1"},
        {"32-bit depth", WithByte(good, 16, 32), "глубина цвета 32"},
        {"16-bit depth", WithByte(good, 16, 16), "глубина цвета 16"},
        {"zero width", WithSizes(good, 0, 3), "нулевой размер 0 × 3"},
        {"zero height", WithSizes(good, 4, 0), "нулевой размер 4 × 0"},
        {"truncated pixels", good.substr(0, good.size() - 1), "длина"},
        {"header only", good.substr(0, 18), "длина"},
        {"one byte extra", good + '\0', "длина"},
        {"sizes swapped beyond the pixels", WithSizes(good, 4, 4), "длина"},
        {"huge W x H", WithSizes(good, 65535, 65535), "слишком велик"},
        {"just over the texel limit", WithSizes(good, 8193, 8192), "слишком велик"},
    };
    for (const auto& c : kCases) {
        LightmapImage image = PatternImage(2, 2);
        const LightmapImage before = image;
        std::string fault;
        EXPECT_FALSE(ParseLightmapImage(c.bytes, image, &fault)) << c.what;
        EXPECT_NE(fault.find(c.reasonPart), std::string::npos) << c.what << ": " << fault;
        EXPECT_EQ(LightmapImageFault(c.bytes), fault) << c.what;
        EXPECT_EQ(image.width, before.width) << c.what;
        EXPECT_EQ(image.height, before.height) << c.what;
        EXPECT_EQ(image.rgba, before.rgba) << c.what;
    }
}

}  // namespace
