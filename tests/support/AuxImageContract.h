// The contract both BMP loaders keep (the editor's over Qt, the runtime's over
// SDL): the same fixtures give the same bytes, and an unreadable file gives
// nothing and one "Error" box. Each loader's test runs these checks with its
// own way of catching boxes.
#pragma once

#include "platform/AuxImage.h"
#include "platform/Responder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace aux_contract {

inline std::string Fixture(const std::string& name) { return std::string(ORTAVEL_FIXTURES) + "/pictures/" + name; }

using Bytes = std::vector<unsigned char>;

inline Bytes ImageBytes(const AUX_RGBImageRec& image)
{
    return Bytes(image.data, image.data + static_cast<std::size_t>(image.sizeX) * image.sizeY * 3);
}

// The 3x2 test picture, bottom row first.
inline const Bytes kPictureBottomUp = {1, 2, 3, 250, 128, 7, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255};

inline void CheckRgbRowsBottomUp()
{
    struct Case {
        std::string file;
        int width, height;
        Bytes bytes;
    };
    const Case kCases[] = {
        {"rgb24_3x2.bmp", 3, 2, kPictureBottomUp},
        {"rgb24_3x2_topdown.bmp", 3, 2, kPictureBottomUp},
        {"paletted8_2x2.bmp", 2, 2, {0, 255, 128, 10, 20, 30, 10, 20, 30, 200, 100, 50}},
        {"rle8_4x2.bmp", 4, 2, {10, 20, 30, 0, 255, 128, 0, 255, 128, 10, 20, 30,
                                200, 100, 50, 200, 100, 50, 200, 100, 50, 0, 255, 128}},
        {"rle8_gaps_4x2.bmp", 4, 2, {0, 255, 128, 0, 255, 128, 10, 20, 30, 200, 100, 50,
                                     10, 20, 30, 10, 20, 30, 10, 20, 30, 10, 20, 30}},
        {"core12_3x2.bmp", 3, 2, kPictureBottomUp},
    };
    for (const Case& c : kCases) {
        AUX_RGBImageRec* image = auxDIBImageLoad(Fixture(c.file));
        ASSERT_NE(image, nullptr) << c.file;
        EXPECT_EQ(image->sizeX, c.width) << c.file;
        EXPECT_EQ(image->sizeY, c.height) << c.file;
        EXPECT_EQ(ImageBytes(*image), c.bytes) << c.file;
        auxFreeImage(image);
    }
}

inline void CheckBackslashPath()
{
    std::string path = Fixture("rgb24_3x2.bmp");
    std::replace(path.begin(), path.end(), '/', '\\');
    AUX_RGBImageRec* image = auxDIBImageLoad(path.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ImageBytes(*image), kPictureBottomUp);
    auxFreeImage(image);
}

inline const std::vector<std::string>& UnreadablePaths()
{
    static const std::vector<std::string> kPaths = {
        Fixture("missing.bmp"),
        Fixture("truncated.bmp"),
        Fixture("not_an_image.bmp"),
        Fixture("huge_header.bmp"),
        Fixture("offset_past_end.bmp"),
        Fixture("%s%n%d.bmp"),  // a path is text, never a format
    };
    return kPaths;
}

// `boxes` are the boxes shown while loading `path`.
inline void CheckUnreadable(const std::string& path, const std::vector<platform::MessageBoxRequest>& boxes)
{
    ASSERT_EQ(boxes.size(), 1u) << path;
    EXPECT_EQ(boxes[0].text, "Failed to open DIB file " + path + ".");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].Buttons(), MB_OK);
}

}  // namespace aux_contract
