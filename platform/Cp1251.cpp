/*
 * Converts text between UTF-8 and Windows-1251. Bytes below 0x80 map to themselves, 0xC0..0xFF map
 * by offset to one contiguous Cyrillic range, and 0x80..0xBF go through kUpperHalf, which encoding
 * searches linearly. Encoding stops at the first character that is invalid or has no byte, while
 * decoding never fails.
 */
#include "platform/Cp1251.h"

#include "platform/Utf8.h"

namespace platform {

namespace {

// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
// 0x98 is unassigned: it is carried as U+0098 so that every byte survives a
// trip through UTF-8.
constexpr char32_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
constexpr int kUpperHalfSize = 64;
constexpr unsigned char kUpperHalfFirstByte = 0x80;
constexpr unsigned char kCyrillicFirstByte = 0xC0;
constexpr char32_t kCyrillicFirst = 0x0410;  // А
constexpr char32_t kCyrillicLast = 0x044F;   // я
constexpr char32_t kAsciiLimit = 0x80;

// The byte for `cp`, or false when the code page has none.
bool EncodeCodePoint(char32_t cp, char& byte)
{
    if (cp < kAsciiLimit) {
        byte = static_cast<char>(cp);
        return true;
    }
    if (cp >= kCyrillicFirst && cp <= kCyrillicLast) {
        // E.g. U+0410 gives 0xC0, and U+044F gives 0xC0 + 0x3F = 0xFF.
        byte = static_cast<char>(kCyrillicFirstByte + (cp - kCyrillicFirst));
        return true;
    }
    // A code point in neither range is looked for in the table; its index i is the byte's offset
    // from 0x80.
    for (int i = 0; i < kUpperHalfSize; ++i) {
        if (kUpperHalf[i] == cp) {
            byte = static_cast<char>(kUpperHalfFirstByte + i);
            return true;
        }
    }
    return false;
}

char32_t DecodeByte(unsigned char b)
{
    if (b < kAsciiLimit)
        return b;
    if (b >= kCyrillicFirstByte)
        return kCyrillicFirst + (b - kCyrillicFirstByte);
    // Here b is 0x80..0xBF, so the index runs 0..63.
    return kUpperHalf[b - kUpperHalfFirstByte];
}

bool IsAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= kAsciiLimit)
            return false;
    return true;
}

}  // namespace

bool AppendCp1251(std::string_view utf8, std::string& out)
{
    // Pure ASCII is copied whole without decoding, since each such byte is the same in both
    // encodings.
    if (IsAscii(utf8)) {
        out += utf8;
        return true;
    }
    // The loop has no step of its own: `at` advances only through DecodeUtf8Char.
    for (std::size_t at = 0; at < utf8.size();) {
        const DecodedChar c = DecodeUtf8Char(utf8, at);
        char byte = 0;
        if (!c.valid || !EncodeCodePoint(c.codePoint, byte))
            return false;
        out += byte;
    }
    return true;
}

bool Utf8ToCp1251(std::string_view utf8, std::string& out)
{
    // Cleared first, so on failure `out` holds only the prefix converted before the bad character.
    out.clear();
    return AppendCp1251(utf8, out);
}

std::string Cp1251ToUtf8(std::string_view cp1251)
{
    std::string out;
    // A Cyrillic letter takes two UTF-8 bytes; the three-byte characters of the upper half just
    // grow the string.
    out.reserve(cp1251.size() * 2);
    for (char c : cp1251)
        AppendUtf8(DecodeByte(static_cast<unsigned char>(c)), out);
    return out;
}

bool IsUtf8(std::string_view bytes)
{
    // An empty input counts as valid.
    for (std::size_t at = 0; at < bytes.size();)
        if (!DecodeUtf8Char(bytes, at).valid)
            return false;
    return true;
}

}  // namespace platform
