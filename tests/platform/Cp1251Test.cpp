// The Windows-1251 conversion both programs share.
#include "platform/Cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(Cp1251Test, EveryByteSurvivesATripThroughUtf8)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string back;
    ASSERT_TRUE(platform::Utf8ToCp1251(platform::Cp1251ToUtf8(all), back));
    EXPECT_EQ(back, all);
}

TEST(Cp1251Test, KnownLettersMapBothWays)
{
    struct Case { const char* utf8; const char* cp1251; };
    const Case kCases[] = {
        {"Нет текстуры", "\xCD\xE5\xF2 \xF2\xE5\xEA\xF1\xF2\xF3\xF0\xFB"},
        {"Ёё№€", "\xA8\xB8\xB9\x88"},
        {"path/a.bmp", "path/a.bmp"},
    };
    for (const Case& c : kCases) {
        std::string encoded;
        ASSERT_TRUE(platform::Utf8ToCp1251(c.utf8, encoded)) << c.utf8;
        EXPECT_EQ(encoded, c.cp1251) << c.utf8;
        EXPECT_EQ(platform::Cp1251ToUtf8(c.cp1251), c.utf8);
    }
}

TEST(Cp1251Test, TextsTheCodePageCannotHoldAreRefused)
{
    const char* kRefused[] = {"日本", "smile \xF0\x9F\x98\x80", "\xC3", "\xC0\x80", "\xFF"};
    for (const char* text : kRefused) {
        std::string out;
        EXPECT_FALSE(platform::Utf8ToCp1251(text, out)) << text;
    }
}

TEST(Cp1251Test, Utf8IsToldFromWindows1251)
{
    const std::pair<const char*, bool> kCases[] = {
        {"Нет", true}, {"plain", true}, {"", true},
        {"\xCD\xE5\xF2", false},      // "Нет" in Windows-1251
        {"\xC0\x80", false},           // overlong
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xE2\x82", false},           // truncated
    };
    for (const auto& [bytes, utf8] : kCases)
        EXPECT_EQ(platform::IsUtf8(bytes), utf8) << bytes;
}

}  // namespace
