/*
 * Tests the lightmap atlas reader. LightmapBytes builds an 18-byte header and 24-bit texels in
 * memory; ParseLightmapImage turns such bytes into a row-major RGBA image, and ReadLightmapImage
 * does the same from a file, optionally writing a reason when it refuses. The cases check header
 * layout and texel order, refusal of any length that disagrees with the stated sizes, a fixture
 * read from disk, and that a damaged file reports a reason while a missing one leaves the reason
 * empty.
 */
#include "runtime/LightmapImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string kRoomAtlas = std::string(ORTAVEL_FIXTURES) + "/levels/Textyr/room.tga";

// A lightmap file of W x H texels as the editor writes it: H at byte 12, W at
// 14, then the texels column by column as B, G, R.
std::string LightmapBytes(int width, int height, long long pixelBytesDelta = 0)
{
    // Byte 2 holds 2 and byte 16 holds 24, the bits per texel; every other header byte stays zero.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    // Each size is written low byte first, so a width of 300 (0x012C) becomes 0x2C then 0x01.
    bytes[12] = static_cast<char>(height & 0xFF);
    bytes[13] = static_cast<char>(height >> 8);
    bytes[14] = static_cast<char>(width & 0xFF);
    bytes[15] = static_cast<char>(width >> 8);
    bytes[16] = 24;
    // With x as the outer loop, the texels go out column by column, so a reader that ignored the
    // transposition would put red and blue in the wrong places.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            bytes += static_cast<char>(y);      // blue
            bytes += static_cast<char>(7);      // green
            // Red wraps as a char above 255: x = 299 stores 43, which is why the check casts x to
            // unsigned char.
            bytes += static_cast<char>(x);      // red
        }
    // A negative delta cuts that many texel bytes and a positive one appends zeros, so the file
    // disagrees with its header by exactly that much.
    if (pixelBytesDelta < 0)
        bytes.resize(bytes.size() + pixelBytesDelta);
    else
        bytes.append(static_cast<std::size_t>(pixelBytesDelta), '\0');
    return bytes;
}

TEST(LightmapImage, AtlasOf300By70HasTransposedHeaderAndTexels)
{
    const std::string bytes = LightmapBytes(300, 70);
    // 18 + 3 * 300 * 70 = 63018 bytes.
    EXPECT_EQ(bytes.size(), 18u + 3u * 300u * 70u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[12]), 0x46);
    EXPECT_EQ(static_cast<unsigned char>(bytes[13]), 0x00);
    EXPECT_EQ(static_cast<unsigned char>(bytes[14]), 0x2C);
    EXPECT_EQ(static_cast<unsigned char>(bytes[15]), 0x01);
    LightmapImage image;
    ASSERT_TRUE(ParseLightmapImage(bytes, image));
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.height, 70);
    // Texel (x, y) is red x, blue y, alpha opaque.
    for (const auto& [x, y] : {std::pair{0, 0}, {299, 0}, {5, 69}, {250, 33}}) {
        // Four bytes per texel, row by row: (250, 33) starts at (33 * 300 + 250) * 4 = 40600.
        const unsigned char* texel = &image.rgba[(static_cast<std::size_t>(y) * 300 + x) * 4];
        EXPECT_EQ(texel[0], static_cast<unsigned char>(x)) << x << "," << y;
        EXPECT_EQ(texel[1], 7);
        EXPECT_EQ(texel[2], y);
        EXPECT_EQ(texel[3], 255);
    }
}

TEST(LightmapImage, RefusesFilesWhoseLengthDoesNotMatchTheSizes)
{
    // The zero sizes give header-only files; the last case claims 65535 x 65535 with no texels at
    // all.
    const std::pair<const char*, std::string> kCases[] = {
        {"short header", std::string(10, '\0')},
        {"zero width", LightmapBytes(0, 4)},
        {"zero height", LightmapBytes(4, 0)},
        {"one byte missing", LightmapBytes(4, 3, -1)},
        {"one byte extra", LightmapBytes(4, 3, 1)},
        {"header claims 65535 x 65535", LightmapBytes(0, 0) .replace(12, 4, "\xFF\xFF\xFF\xFF")},
    };
    for (const auto& [what, bytes] : kCases) {
        LightmapImage image;
        EXPECT_FALSE(ParseLightmapImage(bytes, image)) << what;
    }
}

TEST(LightmapImage, ReadsTheRoomsAtlasFromDisk)
{
    LightmapImage image;
    ASSERT_TRUE(ReadLightmapImage(kRoomAtlas, image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // Texel (2, 1) of the fixture is (20, 101, 7).
    const unsigned char* texel = &image.rgba[(1 * 3 + 2) * 4];
    EXPECT_EQ(texel[0], 20);
    EXPECT_EQ(texel[1], 101);
    EXPECT_EQ(texel[2], 7);
    EXPECT_FALSE(ReadLightmapImage(kRoomAtlas + ".missing", image));
}

TEST(LightmapImage, DamagedFileOnDiskIsRefusedWithAReasonAndAMissingOneWithout)
{
    const std::string path = ::testing::TempDir() + "/damaged_lightmap.tga";
    {
        std::string bytes = LightmapBytes(3, 2);
        // The length still matches 24-bit texels; only the stated depth is wrong.
        bytes[16] = 32;
        std::ofstream(path, std::ios::binary) << bytes;
    }
    LightmapImage image;
    std::string fault;
    EXPECT_FALSE(ReadLightmapImage(path, image, &fault));
    EXPECT_NE(fault.find("глубина цвета 32"), std::string::npos) << fault;
    // A refused read leaves the image without a width.
    EXPECT_EQ(image.width, 0);
    // Longer than any atlas (a sparse file): refused before it is read.
    std::filesystem::resize_file(path, kMaxLightmapFileBytes + 1);
    EXPECT_FALSE(ReadLightmapImage(path, image, &fault));
    EXPECT_NE(fault.find("файл длиннее"), std::string::npos) << fault;
    fault.clear();
    EXPECT_FALSE(ReadLightmapImage(path + ".missing", image, &fault));
    // A missing file is refused, but no reason is written.
    EXPECT_EQ(fault, "");
    std::remove(path.c_str());
}

}  // namespace
