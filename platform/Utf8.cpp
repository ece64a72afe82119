/*
 * Decodes UTF-8 one character at a time. ReadLead turns the first byte into a sequence length, its
 * payload bits and the smallest code point that length may carry. DecodeUtf8Char gathers the
 * continuation bytes and rejects overlong, surrogate or too-large values, and DecodeUtf8 repeats
 * it over a whole string. AppendUtf8 encodes in the other direction.
 */
#include "platform/Utf8.h"

namespace platform {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

struct LeadByte {
    int continuations;  // -1: the byte leads nothing
    char32_t bits;      // the code point's bits the lead byte carries
    char32_t least;     // the smallest code point this length may carry
};

LeadByte ReadLead(unsigned char lead)
{
    if (lead < 0x80)
        return {0, lead, 0};
    if ((lead & 0xE0) == 0xC0)
        return {1, lead & 0x1Fu, 0x80};
    if ((lead & 0xF0) == 0xE0)
        return {2, lead & 0x0Fu, 0x800};
    if ((lead & 0xF8) == 0xF0)
        return {3, lead & 0x07u, 0x10000};
    return {-1, 0, 0};
}

bool IsScalarValue(char32_t cp, char32_t least)
{
    return cp >= least && cp <= kLastCodePoint && !(cp >= kFirstSurrogate && cp <= kLastSurrogate);
}

}  // namespace

DecodedChar DecodeUtf8Char(std::string_view text, std::size_t& at)
{
    const LeadByte lead = ReadLead(static_cast<unsigned char>(text[at]));
    const auto length = static_cast<std::size_t>(lead.continuations + 1);
    char32_t cp = lead.bits;
    // Comparing the remaining count, instead of adding to `at`, checks for enough bytes without
    // overflow, given at < text.size().
    bool valid = lead.continuations >= 0 && text.size() - at >= length;
    for (std::size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        valid = (next & 0xC0) == 0x80;
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // Bytes C0 80 decode to 0, below `least` of 0x80, so the form is overlong: one replacement
    // character, and `at` moves by one; the lone 80 then fails as another bad byte.
    if (!valid || !IsScalarValue(cp, lead.least)) {
        ++at;
        return {kReplacementCharacter, false};
    }
    at += length;
    return {cp, true};
}

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    // Every byte yields at most one character, so this size always suffices.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
        out.push_back(DecodeUtf8Char(text, at).codePoint);
    return out;
}

void AppendUtf8(char32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // U+1F600, for example, becomes F0 9F 98 80.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace platform
