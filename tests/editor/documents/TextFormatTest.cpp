// The text formats' core: number tokens with the precision switch, name
// lines in Windows-1251, and the reader's acceptance and error state.
#include "documents/TextFormat.h"

#include "platform/Cp1251.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

// `utf8` as it stands in a file.
std::string InFile(const std::string& utf8)
{
    // Converts test text to the Windows-1251 bytes a file holds; the expectation fails when the
    // text has a character that encoding lacks, so a bad fixture is reported instead of silently
    // giving a shorter string.
    std::string out;
    EXPECT_TRUE(platform::Utf8ToCp1251(utf8, out)) << utf8;
    return out;
}

// Runs one writing callback on a fresh writer and returns all it produced, so each test sees only
// its own tokens.
std::string Written(void (*write)(TextWriter&))
{
    std::string out;
    TextWriter w(out);
    write(w);
    return out;
}

TEST(TextWriterTest, FirstDoubleHasSixDigitsAndLaterOnesFifteen)
{
    const std::string out = Written([](TextWriter& w) {
        w.Double(1.0 / 3);
        w.Double(1.0 / 3);
        w.Double(0.1);
    });
    // Only a writer's first double gets six significant digits: 1/3 written again gets fifteen,
    // and 0.1 at fifteen digits is "0.1" because the general form drops trailing zeros. Every
    // token, the last included, ends with one blank.
    EXPECT_EQ(out, "0.333333 0.333333333333333 0.1 ");
}

TEST(TextWriterTest, DoublesUseGeneralFormWithThreeExponentDigits)
{
    struct Case { double v; int digits; const char* text; };
    // The form is chosen as %g chooses it: 1e-5 has exponent -5, below -4, so it becomes "1e-005",
    // while 0.0001 stays fixed; 123456789 at six digits has exponent 8, not below the precision,
    // so it turns into "1.23457e+008", yet at fifteen digits it prints whole.
    const Case kCases[] = {
        {0.0, 15, "0"},           {-2.5, 15, "-2.5"},      {1000.0, 15, "1000"},
        {1e-5, 15, "1e-005"},     {-1.5e20, 15, "-1.5e+020"}, {1e100, 15, "1e+100"},
        {123456789.0, 6, "1.23457e+008"}, {123456789.0, 15, "123456789"},
        {1e15, 15, "1e+015"},     {0.0001, 15, "0.0001"},  {2.0 / 3, 6, "0.666667"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(FormatDouble(c.v, c.digits), c.text) << c.v << " with " << c.digits << " digits";
}

// The "C" library's %g with the exponent padded to three digits is what a
// double token must read, at both precisions, on both sides of every place
// where the form changes (rounding that carries into a new power of ten
// included) and over a spread of magnitudes.
TEST(TextWriterTest, DoublesMatchPrintfGeneralFormAroundEveryFormChange)
{
    // Builds the expected token from snprintf's %g, then pads the exponent with zeros just after
    // its sign until it has three digits, so "1e-05" becomes "1e-005".
    const auto reference = [](double v, int digits) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
        std::string text = buffer;
        const std::size_t e = text.find('e');
        if (e != std::string::npos)
            while (text.size() - (e + 2) < 3)
                text.insert(e + 2, "0");
        return text;
    };
    // 99999.95 and 999999.5 round up at six digits into the next power of ten, giving "1e+005" and
    // "1e+006", and the two fifteen-digit values do the same at fifteen digits; the plain powers
    // sit right on a change of form.
    std::vector<double> values = {1e-4, 99999.95, 999999.5, 99999999999999.95, 999999999999999.5, 1e14, 1e5};
    for (double edge : {1e-4, 1e5, 1e6, 1e14, 1e15}) {
        // One step below and one above each boundary, found with nextafter, pin the switch of form
        // exactly between neighbouring doubles.
        values.push_back(std::nextafter(edge, 0.0));
        values.push_back(std::nextafter(edge, 1e300));
    }
    // A mantissa with more digits than either precision, scaled from 1e-30 to 1e30, so every value
    // needs rounding at both precisions.
    for (int k = -30; k <= 30; ++k)
        values.push_back(1.2345678901234567 * std::pow(10.0, k));
    for (int digits : {kFirstDoubleDigits, kLaterDoubleDigits})
        for (double v : values)
            for (double sign : {1.0, -1.0})
                EXPECT_EQ(FormatDouble(sign * v, digits), reference(sign * v, digits))
                    << sign * v << " with " << digits << " digits";
}

TEST(TextWriterTest, IntegersAreFollowedByOneBlank)
{
    const std::string out = Written([](TextWriter& w) {
        w.Int(-50);
        w.Int(0);
        // Unsigned takes a value past int's range; LineEnd writes the CR LF pair after the last
        // token's blank.
        w.Unsigned(4000000000u);
        w.LineEnd();
    });
    EXPECT_EQ(out, "-50 0 4000000000 \r\n");
}

TEST(TextWriterTest, NameLineIsMarkerNameInWindows1251AndCrLf)
{
    // The name follows its marker with no blank, is stored one byte per Cyrillic letter, and the
    // line is closed with CR LF.
    const std::string out = Written([](TextWriter& w) { w.NameLine(kJointNameMarker, "Рука 2"); });
    EXPECT_EQ(out, "@\xD0\xF3\xEA\xE0 2\r\n");
}

TEST(TextWriterTest, NonFiniteDoubleIsRecordedWithItsOffset)
{
    std::string out;
    TextWriter w(out);
    w.Double(1.0);
    EXPECT_TRUE(w.Finite());
    w.Double(std::numeric_limits<double>::quiet_NaN());
    w.Double(std::numeric_limits<double>::infinity());
    EXPECT_FALSE(w.Finite());
    EXPECT_EQ(w.Fault(), TextWriter::Problem::NonFiniteNumber);
    // The offset is where the first non-finite token would start: "1 " fills bytes 0 and 1, so the
    // NaN lands at 2, and the infinity written after it leaves the recorded fault as it was.
    EXPECT_EQ(w.FaultOffset(), 2u);
}

TEST(TextWriterTest, NamesNoReaderCouldTakeBackAreRecorded)
{
    // Each name fails in its own way: characters Windows-1251 lacks, one byte past kMaxNameBytes,
    // a line break inside, and a name given as a raw byte.
    const std::string kUnstorable[] = {"日本", std::string(kMaxNameBytes + 1, 'a'), "a\nb", "\xFF"};
    for (const std::string& name : kUnstorable) {
        std::string out;
        TextWriter w(out);
        w.NameLine(kNameMarker, name);
        EXPECT_EQ(w.Fault(), TextWriter::Problem::UnstorableName) << name;
    }
}

// A writer remembers the names it encoded; a name sequence through one writer
// must read exactly as each name written alone, and every unstorable one must
// still be caught, however names repeat and alternate.
TEST(TextWriterTest, RepeatedAndAlternatingNamesAreWrittenAsEachAlone)
{
    const std::string kTooLong(kMaxNameBytes + 1, 'a');
    const std::vector<std::vector<std::string>> kSequences = {
        {"Нет текстуры", "Нет текстуры", "Нет текстуры"},
        {"wall_1.bmp", "Нет текстуры", "wall_2.bmp", "Нет текстуры", "wall_1.bmp", "Нет текстуры"},
        {"", "Нет текстуры", "", "", "Лампа"},
        {"a", "b", "c", "a", "b", "c"},
        {"wall_1.bmp", "wall_2.bmp", "wall_1.bmp"},
        {"Нет текстуры", "日本", "Нет текстуры", "日本"},
        {kTooLong, "Нет текстуры", kTooLong},
        {"ok", "a\nb", "ok"},
    };
    for (const std::vector<std::string>& names : kSequences) {
        std::string expected;
        // firstFault is where the first unstorable name's fault falls in the combined output: the
        // length of everything written before that name plus the offset its own writer reported.
        std::size_t firstFault = std::string::npos;
        for (const std::string& name : names) {
            std::string alone;
            TextWriter single(alone);
            single.NameLine(kNameMarker, name);
            if (single.Fault() != TextWriter::Problem::None && firstFault == std::string::npos)
                firstFault = expected.size() + single.FaultOffset();
            expected += alone;
        }
        std::string out;
        TextWriter w(out);
        for (const std::string& name : names)
            w.NameLine(kNameMarker, name);
        // names[1] identifies the failing sequence in the message.
        EXPECT_EQ(out, expected) << names[1];
        if (firstFault == std::string::npos) {
            EXPECT_EQ(w.Fault(), TextWriter::Problem::None) << names[1];
        } else {
            EXPECT_EQ(w.Fault(), TextWriter::Problem::UnstorableName) << names[1];
            // The combined writer must report the first faulty name's offset, not a later one's.
            EXPECT_EQ(w.FaultOffset(), firstFault) << names[1];
        }
    }
}

TEST(StorableNameTest, NamesAreMeasuredInEncodedBytes)
{
    struct Case { std::string name; bool storable; };
    const Case kCases[] = {
        {"", true},
        {"Текстуры/стена.bmp", true},
        {std::string(kMaxNameBytes, 'a'), true},
        {std::string(kMaxNameBytes + 1, 'a'), false},
        // 199 Cyrillic letters are 398 UTF-8 bytes but 199 in the file.
        [] { std::string s; for (int i = 0; i < kMaxNameBytes; ++i) s += "ж"; return Case{s, true}; }(),
        {"a\r\nb", false},
        {"日本", false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(IsStorableName(c.name), c.storable) << c.name;
        // UnstorableNameReason gives empty text exactly for storable names, so both calls must
        // agree in every case.
        EXPECT_EQ(UnstorableNameReason(c.name).empty(), c.storable) << c.name;
    }
}

TEST(TextReaderTest, ReadsTokensAcrossBlanksAndEitherLineEnd)
{
    // The buffer mixes leading blanks, a tab, CR LF and a bare LF between tokens, plus a leading
    // plus on 3; the trailing blank is skipped, so AtEnd holds after the last token.
    TextReader r("  12 -7\r\n+3\n4000000000 \t 0.5 ");
    EXPECT_EQ(r.Int(), 12);
    EXPECT_EQ(r.Int(), -7);
    EXPECT_EQ(r.Int(), 3);
    EXPECT_EQ(r.Unsigned(), 4000000000u);
    EXPECT_EQ(r.Double(), 0.5);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.Failed());
}

TEST(TextReaderTest, DoublesAcceptBothExponentWidthsAndStreamForms)
{
    struct Case { const char* text; double v; };
    const Case kCases[] = {
        {"1e-05", 1e-5},  {"1e-005", 1e-5}, {"-1.5e+020", -1.5e20}, {"1E3", 1000.0},
        {".25", 0.25},    {"+2", 2.0},      {"-50", -50.0},         {"0.333333333333333", 0.333333333333333},
        {"1e-400", 0.0},
    };
    // Two- and three-digit exponents both read, and "1e-400" underflows to zero and is accepted,
    // unlike an overflow, which the next test refuses.
    for (const Case& c : kCases) {
        TextReader r(c.text);
        EXPECT_EQ(r.Double(), c.v) << c.text;
        EXPECT_FALSE(r.Failed()) << c.text;
    }
}

TEST(TextReaderTest, BadTokensStopTheReaderAtTheirOffset)
{
    struct Case { const char* text; bool asDouble; std::size_t offset; };
    // Offsets are token starts: in "1 2 x" the third token starts at 4, and in "1 2 " the missing
    // third token is reported at 4, the end of the buffer; out-of-range integers, non-finite or
    // overflowing doubles and a lone sign fail at their own first byte.
    const Case kCases[] = {
        {"1 2 x", false, 4},         {"1 2 ", false, 4},           {"5 99999999999", false, 2},
        {"5 -2147483649", false, 2}, {"1 inf", true, 2},           {"nan", true, 0},
        {"1 1e999", true, 2},        {"  -", true, 2},             {"1 12345678901234567890123456789", true, 2},
    };
    for (const Case& c : kCases) {
        TextReader r(c.text);
        // Reads up to three tokens and stops once failed, so each case fails at its bad token
        // wherever that stands.
        for (int k = 0; k < 3 && !r.Failed(); ++k)
            c.asDouble ? (void)r.Double() : (void)r.Int();
        ASSERT_TRUE(r.Failed()) << c.text;
        EXPECT_EQ(r.ErrorOffset(), c.offset) << c.text;
        EXPECT_FALSE(r.ErrorReason().empty());
        // The state sticks: later reads give nothing.
        EXPECT_EQ(r.Int(), 0);
        EXPECT_EQ(r.Name(), "");
    }
}

TEST(TextReaderTest, IntLimitsAreReadExactly)
{
    // "-0" reads as plain 0.
    TextReader r("-2147483648 2147483647 -0");
    EXPECT_EQ(r.Int(), std::numeric_limits<int>::min());
    EXPECT_EQ(r.Int(), std::numeric_limits<int>::max());
    EXPECT_EQ(r.Int(), 0);
    EXPECT_FALSE(r.Failed());
}

// One past each limit, and digit runs far past any integer, are refused at
// the token's start; signs and leading zeros are taken as stream extraction
// takes them.
TEST(TextReaderTest, IntegersJustPastTheirLimitsAreRefusedAtTheirStart)
{
    struct IntCase {
        const char* text;
        bool isUnsigned;
        long long value;  // when read
        bool refused;
    };
    const IntCase kCases[] = {
        {"2147483648", false, 0, true},          {"-2147483649", false, 0, true},
        {"99999999999999999999999", false, 0, true}, {"+7", false, 7, false},
        {"00012", false, 12, false},             {"4294967295", true, 4294967295LL, false},
        {"4294967296", true, 0, true},           {"-1", true, 0, true},
        {"-0", true, 0, false},                  {"184467440737095516160", true, 0, true},
    };
    for (const IntCase& c : kCases) {
        // Two leading blanks put every token at offset 2, and the trailing " 5" checks that a
        // token taken whole leaves the reader on the next one.
        const std::string file = std::string("  ") + c.text + " 5";
        TextReader r(file);
        // Unsigned results are widened to long long so 4294967295 compares exactly alongside the
        // int results.
        const long long value = c.isUnsigned ? static_cast<long long>(r.Unsigned()) : r.Int();
        EXPECT_EQ(r.Failed(), c.refused) << c.text;
        if (c.refused) {
            EXPECT_EQ(r.ErrorOffset(), 2u) << c.text;
        } else {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(r.Int(), 5) << c.text;
        }
    }
}

// Tokens at the edges of the reader's short paths: doubles filling their
// window or ending the buffer, integers of nine digits and longer.
TEST(TextReaderTest, TokensAtTheEdgesOfTheirWindowReadAsTheyStand)
{
    // Its last digit lies far below double precision, so the token reads as exactly 1.0.
    const std::string filling = "1.00000000000000000000000005";  // kMaxDoubleChars characters
    ASSERT_EQ(filling.size(), static_cast<std::size_t>(kMaxDoubleChars));
    struct Case { std::string text; bool asDouble; double v; bool refused; std::size_t offset; };
    // One more digit makes the token longer than kMaxDoubleChars and it is refused at its start,
    // offset 2; with a minus the token keeps kMaxDoubleChars characters by dropping the last
    // digit. Integer reading stops at the first non-digit, so "12x" gives 12 without failing, and
    // "-1e-400" must come back as negative zero.
    const Case kCases[] = {
        {"7 " + filling, true, 1.0, false, 0},          {"7 " + filling + " 3", true, 1.0, false, 0},
        {"7 " + filling + "5", true, 0.0, true, 2},     {"7 -" + filling.substr(0, kMaxDoubleChars - 1), true, -1.0, false, 0},
        {"7 0.5", true, 0.5, false, 0},                 {"7 -.5\n", true, -0.5, false, 0},
        {"7 +.5 ", true, 0.5, false, 0},                {"7 -", true, 0.0, true, 2},
        {"7 .e5", true, 0.0, true, 2},                  {"7 -1e-400 ", true, -0.0, false, 0},
        {"7 123456789", false, 123456789, false, 0},    {"7 0000000012 ", false, 12, false, 0},
        {"7 1234567890 ", false, 1234567890, false, 0}, {"7 12x", false, 12, false, 0},
        {"7 -123456789", false, -123456789, false, 0},
    };
    for (const Case& c : kCases) {
        TextReader r(c.text);
        // The leading "7 " puts the tested token after one successful read, at offset 2.
        ASSERT_EQ(r.Int(), 7) << c.text;
        const double v = c.asDouble ? r.Double() : r.Int();
        EXPECT_EQ(r.Failed(), c.refused) << c.text;
        if (c.refused) {
            EXPECT_EQ(r.ErrorOffset(), c.offset) << c.text;
            continue;
        }
        EXPECT_EQ(v, c.v) << c.text;
        // signbit separates -0.0 from 0.0, which EXPECT_EQ treats as equal.
        EXPECT_EQ(std::signbit(v), std::signbit(c.v)) << c.text;
    }
}

TEST(TextReaderTest, NameTakesTheRestOfTheLineAfterAnyMarker)
{
    // The file holds Windows-1251 bytes, built with InFile, while Name returns UTF-8; after the
    // Int, Name moves past the rest of the number's line to the next line's marker.
    const std::string file = InFile("3 \r\n!C:\\Мои текстуры\\a.bmp\r\n@Рука\n#last");
    TextReader r(file);
    EXPECT_EQ(r.Int(), 3);
    // Name accepts any marker and reports which one opened the line through this character.
    char marker = 0;
    EXPECT_EQ(r.Name(&marker), "C:\\Мои текстуры\\a.bmp");
    EXPECT_EQ(marker, '!');
    EXPECT_EQ(r.Name(&marker), "Рука");
    EXPECT_EQ(marker, '@');
    // The last line has no line end and still reads whole.
    EXPECT_EQ(r.Name(&marker), "last");
    EXPECT_EQ(marker, '#');
    EXPECT_TRUE(r.AtEnd());
}

TEST(TextReaderTest, NameFollowsNumbersOnTheSameLineAndMayBeEmpty)
{
    // A name may start on the same line right after a number, keeps its inner blank, and "!" alone
    // on a line gives an empty name.
    const std::string file = InFile("1000 !Лампа 1\r\n!\r\n7 ");
    TextReader r(file);
    EXPECT_EQ(r.Double(), 1000.0);
    EXPECT_EQ(r.Name(), "Лампа 1");
    EXPECT_EQ(r.Name(), "");
    EXPECT_EQ(r.Int(), 7);
    EXPECT_FALSE(r.Failed());
}

TEST(TextReaderTest, NameOf199BytesIsReadAndOf200IsAnError)
{
    const std::string longest = std::string(kMaxNameBytes, 'n');
    const std::string file = "!" + longest + "\r\n";
    TextReader ok(file);
    EXPECT_EQ(ok.Name(), longest);
    EXPECT_FALSE(ok.Failed());

    const std::string tooLong = "1 !" + std::string(kMaxNameBytes + 1, 'n') + "\r\n";
    TextReader bad(tooLong);
    bad.Int();
    bad.Name();
    EXPECT_TRUE(bad.Failed());
    // The error is reported at the marker, offset 2 after "1 ", not at the byte past the limit.
    EXPECT_EQ(bad.ErrorOffset(), 2u);
}

// A reader remembers the lines it decoded; names that repeat, alternate or
// differ in one byte from a remembered one must each read as they stand.
TEST(TextReaderTest, RepeatedAndAlternatingNameLinesReadAsTheyStand)
{
    // "Нет текстурь" differs from "Нет текстуры" only in its last letter, a single byte in the
    // file.
    const std::vector<std::string> kNames = {
        "Нет текстуры", "wall_1.bmp", "Нет текстуры", "wall_1.bmp", "wall_2.bmp", "Нет текстуры", "",
        "Нет текстуры", "Нет текстурь", "wall_2.bmp", "wall_2.bmp", "C:\\Мои текстуры\\кирпич.bmp", "",
    };
    std::string file;
    for (std::size_t k = 0; k < kNames.size(); ++k)
        file += std::to_string(k) + " " + (k % 2 ? "\r\n" : "\n") + "!" + InFile(kNames[k]) + "\r\n";
    TextReader r(file);
    for (std::size_t k = 0; k < kNames.size(); ++k) {
        EXPECT_EQ(r.Int(), static_cast<int>(k));
        EXPECT_EQ(r.Name(), kNames[k]) << k;
    }
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.Failed());
}

TEST(TextReaderTest, MissingNameAtTheEndIsAnError)
{
    // Nothing follows the number's line, so Name finds no marker and fails.
    TextReader r("5 \r\n");
    r.Int();
    r.Name();
    EXPECT_TRUE(r.Failed());
}

TEST(TextFormatRoundTripTest, WrittenTokensReadBackEqual)
{
    // Values that 15 significant digits hold exactly.
    const double kDoubles[] = {0.1, -1e-5, 1.5e20, 123.456, 0.0, -0.333333333333333};
    std::string out;
    TextWriter w(out);
    // The first double gets only six digits, and 0.25 is exact at six.
    w.Double(0.25);  // the six-digit one
    for (double v : kDoubles)
        w.Double(v);
    w.Int(-10);
    // The name goes out in Windows-1251 and Name turns it back into the same UTF-8.
    w.NameLine(kNameMarker, "Нет текстуры");
    TextReader r(out);
    EXPECT_EQ(r.Double(), 0.25);
    for (double v : kDoubles)
        EXPECT_EQ(r.Double(), v);
    EXPECT_EQ(r.Int(), -10);
    EXPECT_EQ(r.Name(), "Нет текстуры");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.Failed());
}

}  // namespace
