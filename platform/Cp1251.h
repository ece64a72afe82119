// The Windows-1251 code page, in which documents and level files keep their
// names, and UTF-8, in which both programs work.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends `utf8` in Windows-1251 to `out`; false at the first character that
// is not valid UTF-8 or that the code page cannot hold (what was appended
// before it stays).
bool AppendCp1251(std::string_view utf8, std::string& out);

// `utf8` in Windows-1251. False (and `out` unspecified) when the text is not
// valid UTF-8 or holds a character the code page cannot hold.
bool Utf8ToCp1251(std::string_view utf8, std::string& out);

// Every byte has a meaning (0x98, unassigned, maps to U+0098 and back), so
// this never fails.
std::string Cp1251ToUtf8(std::string_view cp1251);

// True when `bytes` is well-formed UTF-8 (plain ASCII included).
bool IsUtf8(std::string_view bytes);

}  // namespace platform
