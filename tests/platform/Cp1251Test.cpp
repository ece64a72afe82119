// The Windows-1251 conversion and the UTF-8 decoder both programs share.
#include "platform/Cp1251.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(Cp1251Test, EveryByteSurvivesATripThroughUtf8)
{
    std::string all;
    // Every byte value from 0 to 255, NUL and control bytes included, must convert to UTF-8 and
    // back unchanged.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string back;
    ASSERT_TRUE(platform::Utf8ToCp1251(platform::Cp1251ToUtf8(all), back));
    EXPECT_EQ(back, all);
}

TEST(Cp1251Test, KnownLettersMapBothWays)
{
    // Pairs of UTF-8 text and its Windows-1251 bytes, each checked in both directions. ASCII text
    // passes through unchanged.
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
    // Characters the code page lacks (CJK text, an emoji) and malformed UTF-8 (a lone lead byte,
    // an overlong form, a 0xFF byte) must all return false.
    const char* kRefused[] = {"日本", "smile \xF0\x9F\x98\x80", "\xC3", "\xC0\x80", "\xFF"};
    for (const char* text : kRefused) {
        std::string out;
        EXPECT_FALSE(platform::Utf8ToCp1251(text, out)) << text;
    }
}

TEST(Cp1251Test, Utf8IsToldFromWindows1251)
{
    // The empty string counts as UTF-8.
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

TEST(Utf8Test, EveryBadByteReadsAsOneReplacementAndValidTextAsItself)
{
    // Each bad byte decodes to its own U+FFFD. For example, the three bytes of a surrogate give
    // three replacements, not one.
    const std::pair<const char*, std::u32string> kCases[] = {
        {"Ёлка №1 \xF0\x9F\x98\x80", U"Ёлка №1 \U0001F600"},
        {"a\xFF" "b", U"a\uFFFDb"},                          // a byte that leads nothing
        {"\x80z", U"\uFFFDz"},                             // a stray continuation byte
        {"\xC0\x80", U"\uFFFD\uFFFD"},                    // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},          // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xE2\x82", U"\uFFFD\uFFFD"},                    // cut short at the end
        {"\xD0x", U"\uFFFDx"},                             // cut short by the next character
    };
    for (const auto& [bytes, decoded] : kCases)
        EXPECT_EQ(platform::DecodeUtf8(bytes), decoded) << bytes;
}

TEST(Utf8Test, EncodingGivesBackTheBytesOfEachLength)
{
    std::string encoded;
    // The U literal ends with a NUL, which the loop skips so that it is not appended. The code
    // points cover encodings of one to four bytes, up to U+10FFFF.
    for (const char32_t cp : U"A\u00E9\u0416\u20AC\U0001F600\U0010FFFF")
        if (cp != 0)
            platform::AppendUtf8(cp, encoded);
    EXPECT_EQ(encoded, "A\xC3\xA9\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
    EXPECT_EQ(platform::DecodeUtf8(encoded), U"A\u00E9\u0416\u20AC\U0001F600\U0010FFFF");
}

}  // namespace
