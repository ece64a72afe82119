/*
 * Exercises the LevelFile token reader on in-memory text: integer and double tokens, names that
 * follow a "!" marker, error text that carries a line number, and the conversion of level paths to
 * '/' separators. Each test builds a LevelFile from a string and calls its readers in the order
 * the text lays out. A refused read leaves the caller's variable untouched and marks the reader
 * failed, and later reads then fail as well.
 */
#include "runtime/LevelFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// One integer token, whether ReadInt must accept it, and the value it must then store.
struct IntCase {
    const char* text;
    bool ok;
    int value;
};

TEST(LevelFile, ReadsIntsAndRefusesOtherTokens)
{
    // Accepted tokens may follow blanks or empty lines, end in CR LF and carry a plus sign;
    // refused ones are a fraction, letters, empty input, a value beyond int range and digits glued
    // to letters.
    const IntCase kCases[] = {
        {"12 ", true, 12}, {"-3\r\n", true, -3}, {"  \n\n7", true, 7}, {"+5 ", true, 5},
        {"1.5 ", false, 0}, {"abc ", false, 0}, {"", false, 0}, {"99999999999 ", false, 0}, {"12x ", false, 0},
        // single digits, read without from_chars
        {"4", true, 4}, {"0\t", true, 0}, {"09 ", true, 9}, {"3x ", false, 0}, {"5.", false, 0},
    };
    for (const auto& c : kCases) {
        LevelFile file(c.text);
        // The -77 sentinel shows that a refused read leaves the output exactly as it was.
        int value = -77;
        EXPECT_EQ(file.ReadInt(value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -77) << c.text;
        // Failed() reports the outcome of the single read made on this reader.
        EXPECT_EQ(file.Failed(), !c.ok) << c.text;
    }
}

// One floating token, whether ReadDouble must accept it, and the value it must then hold.
struct DoubleCase {
    const char* text;
    bool ok;
    double value;
};

TEST(LevelFile, ReadsWindowsAndLinuxExponentsAndRefusesNonFinite)
{
    // Both exponent spellings, "1e-05" and "1e-005", must give 1e-5; infinities, NaN, an
    // overflowing 1e999 and a decimal comma are refused. The 27-character token is accepted and
    // the 31-character one refused, so token length is bounded between the two.
    const DoubleCase kCases[] = {
        {"1e-05 ", true, 1e-5},    {"1e-005\r\n", true, 1e-5}, {"-0.5 ", true, -0.5},
        {"100000 ", true, 100000}, {"3 ", true, 3.0},          {"1.#INF ", false, 0},
        {"nan ", false, 0},        {"inf ", false, 0},         {"1e999 ", false, 0},
        {"0.1234567890123456789012345 ", true, 0.1234567890123456789012345},  // 27 characters
        {"0.12345678901234567890123456789 ", false, 0},                       // 31 characters
        {"1,5 ", false, 0},
    };
    for (const auto& c : kCases) {
        LevelFile file(c.text);
        double value = -77;
        EXPECT_EQ(file.ReadDouble(value), c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        else
            EXPECT_EQ(value, -77) << c.text;
    }
}

TEST(LevelFile, ReadsNumbersTheSameUnderACommaLocale)
{
    // setlocale's returned name is copied at once, because the next setlocale call may overwrite
    // the buffer it points to.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    // Either locale uses a decimal comma; if neither is installed the test is skipped rather than
    // passing vacuously.
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    LevelFile file("2.5 ");
    double value = 0;
    EXPECT_TRUE(file.ReadDouble(value));
    // The saved locale is restored before the last check so that later tests run under the
    // original locale even when this one fails.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_DOUBLE_EQ(value, 2.5);
}

TEST(LevelFile, NameLineKeepsBlanksAndConvertsWindows1251)
{
    // "!Нет текстуры" in Windows-1251, ended by CR LF, then a path after a number on the same line.
    LevelFile file("\r\n!\xCD\xE5\xF2 \xF2\xE5\xEA\xF1\xF2\xF3\xF0\xFB\r\n3 !C:\\a b\\c.bmp\n");
    // The reads interleave: a name, an integer on the next line, then a name after that integer on
    // the same line. The leading empty line must be skipped, and the CR must not end up in the
    // name.
    std::string first, second;
    int number = 0;
    ASSERT_TRUE(file.ReadName(first));
    ASSERT_TRUE(file.ReadInt(number));
    ASSERT_TRUE(file.ReadName(second));
    EXPECT_EQ(first, "Нет текстуры");
    EXPECT_EQ(number, 3);
    EXPECT_EQ(second, "C:\\a b\\c.bmp");
    // The trailing newline alone counts as the end of the text.
    EXPECT_TRUE(file.AtEnd());
}

TEST(LevelFile, NameAlreadyInUtf8IsKept)
{
    // Bytes that are already UTF-8 must pass through without being converted a second time.
    LevelFile file("!текстуры/кирпич.bmp\n");
    std::string text;
    ASSERT_TRUE(file.ReadName(text));
    EXPECT_EQ(text, "текстуры/кирпич.bmp");
}

TEST(LevelFile, OverlongNameKeeps199Bytes)
{
    // The 250-byte name is cut to kMaxNameBytes, and the rest of its line must be skipped so that
    // the next ReadInt sees 5.
    const std::string line = "!" + std::string(250, 'a') + "\n5 ";
    LevelFile file(line);
    std::string text;
    int after = 0;
    ASSERT_TRUE(file.ReadName(text));
    EXPECT_EQ(text.size(), kMaxNameBytes);
    ASSERT_TRUE(file.ReadInt(after));
    EXPECT_EQ(after, 5);
}

TEST(LevelFile, NameWithoutMarkerFailsAndLaterReadsFailToo)
{
    LevelFile file("C:\\tex.bmp\n5 ");
    std::string text = "unchanged";
    int value = 0;
    // Without the marker the name read fails, the reader stays failed, and the following ReadInt
    // is refused too, so neither output changes.
    EXPECT_FALSE(file.ReadName(text));
    EXPECT_FALSE(file.ReadInt(value));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(value, 0);
    EXPECT_NE(file.Error().find("строка 1"), std::string::npos) << file.Error();
}

TEST(LevelFile, ErrorNamesTheLineOfTheBadToken)
{
    LevelFile file("1 \r\n2 \r\nx ");
    int value = 0;
    file.ReadInt(value);
    file.ReadInt(value);
    EXPECT_FALSE(file.ReadInt(value));
    EXPECT_NE(file.Error().find("строка 3"), std::string::npos) << file.Error();
}

TEST(LevelFile, PathsTakeEitherSeparator)
{
    // Single and doubled backslashes both become '/', and repeated slashes collapse to one.
    const std::pair<const char*, const char*> kCases[] = {
        {"Textyr\\\\brick.bmp", "Textyr/brick.bmp"},
        {"Textyr\\brick.bmp", "Textyr/brick.bmp"},
        {"/tmp//a/b.bmp", "/tmp/a/b.bmp"},
        {"plain.bmp", "plain.bmp"},
    };
    for (const auto& [in, out] : kCases)
        EXPECT_EQ(LevelPathToNative(in), out) << in;
}

}  // namespace
