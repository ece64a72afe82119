// UTF-8, the text of both programs: the layer's one decoder, so that a name,
// a box's text and a code-page conversion read the same bytes the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// What a bad byte reads as.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

struct DecodedChar {
    char32_t codePoint;  // kReplacementCharacter for a bad byte
    bool valid;
};

// The character starting at text[at] (at < text.size()), moving `at` past it.
// A byte that does not start a whole well-formed sequence (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, a
// value beyond U+10FFFF) is one bad byte: it reads as kReplacementCharacter,
// not valid, and `at` moves past that byte alone.
DecodedChar DecodeUtf8Char(std::string_view text, std::size_t& at);

// Every character of `text`, each bad byte as kReplacementCharacter.
std::u32string DecodeUtf8(std::string_view text);

// Appends the UTF-8 form of the code point `cp` (at most U+10FFFF).
void AppendUtf8(char32_t cp, std::string& out);

}  // namespace platform
