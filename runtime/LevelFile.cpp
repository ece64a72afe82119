/*
 * Reads tokens from a level file held whole in memory. LevelFile walks one position through the
 * text: single digits and plain numbers are read inline, and '+' signs and faults fall back to the
 * token path. Name lines are cut after the '!' marker and decoded from Windows-1251 or UTF-8. The
 * first failure records one message with its line number, and every later read then stops. Paths
 * from the file are turned into '/' form, and ReadFileBytes loads the bytes that the reader walks.
 */
#include "runtime/LevelFile.h"

#include "platform/Cp1251.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>
#include <type_traits>

namespace {

// After any white space, a name line must start with this character, or ReadNameBytes fails the
// reader.
constexpr char kNameMarker = '!';

// A longer UTF-8 name is cut at a character boundary, so it stays UTF-8.
std::string_view KeepNameLength(std::string_view line)
{
    if (line.size() <= kMaxNameBytes)
        return line;
    std::size_t length = kMaxNameBytes;
    // Only a name that is valid UTF-8 is backed off past continuation bytes (10xxxxxx). If byte
    // 199 continues a two-byte letter that begins at 198, the cut falls at 198. Windows-1251 bytes
    // are single characters and are cut at 199 as they stand.
    if (platform::IsUtf8(line))
        while (length > 0 && (static_cast<unsigned char>(line[length]) & 0xC0) == 0x80)
            --length;
    return line.substr(0, length);
}

}  // namespace

std::string LevelPathToNative(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    // Each '\' becomes '/', and a separator right after another is dropped, so maps\\a.bmp with
    // two backslashes becomes maps/a.bmp.
    for (const char c : path) {
        const char native = c == '\\' ? '/' : c;
        if (native == '/' && !out.empty() && out.back() == '/')
            continue;
        out += native;
    }
    return out;
}

LevelFile::LevelFile(std::string_view text) : m_text(text) {}

void LevelFile::Fail(const std::string& message)
{
    // Only the first fault is kept. A later call, such as a caller's Fail after a read has already
    // failed, leaves the message and its line as they were.
    if (m_failed)
        return;
    m_failed = true;
    m_error = message + " (строка " + std::to_string(CurrentLine()) + ")";
}

int LevelFile::CurrentLine() const
{
    int line = 1;
    // Counts the newlines before the position, so a fault on the first line reports 1. The scan
    // runs only once, because Fail records a single message.
    for (std::size_t i = 0; i < m_pos && i < m_text.size(); ++i)
        line += m_text[i] == '\n';
    return line;
}

bool LevelFile::AtEnd()
{
    SkipWhiteSpace();
    return m_pos == m_text.size();
}

std::string_view LevelFile::TakeToken(std::size_t maxLength, const char* kind)
{
    SkipWhiteSpace();
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && !IsWhiteSpace(m_text[m_pos]))
        ++m_pos;
    const std::string_view token = m_text.substr(start, m_pos - start);
    if (token.empty()) {
        Fail(std::string("файл кончается там, где ожидается ") + kind);
        return {};
    }
    if (token.size() > maxLength) {
        // The position goes back to the token's start, so the reported line is the one that holds
        // the token.
        m_pos = start;
        Fail(std::string("слишком длинное ") + kind);
        return {};
    }
    return token;
}

bool LevelFile::ReadIntToken(int& value)
{
    const std::string_view token = TakeToken(kMaxIntTokenLength, "целое число");
    if (m_failed)
        return false;
    // from_chars takes no '+', the stream extraction the files were made for does.
    const std::string_view digits = token.front() == '+' ? token.substr(1) : token;
    int parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        // A token that is not a whole int, such as "12a", a lone "+" or a value out of int range,
        // rewinds to its start before failing, so the message names its line.
        m_pos = static_cast<std::size_t>(token.data() - m_text.data());
        Fail("вместо целого числа \"" + std::string(token) + "\"");
        return false;
    }
    value = parsed;
    return true;
}

bool LevelFile::ReadDoubleToken(double& value)
{
    const std::string_view token = TakeToken(kMaxDoubleTokenLength, "число");
    if (m_failed)
        return false;
    const std::string_view digits = token.front() == '+' ? token.substr(1) : token;
    double parsed = 0.0;
    // from_chars reads in the "C" manner whatever the locale says.
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), parsed, std::chars_format::general);
    // Refuses a token that from_chars leaves partly unread or cannot hold, such as "1e999". It
    // also refuses infinities and NaN, such as "inf".
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(parsed)) {
        m_pos = static_cast<std::size_t>(token.data() - m_text.data());
        Fail("вместо числа \"" + std::string(token) + "\"");
        return false;
    }
    value = parsed;
    return true;
}

bool LevelFile::ReadName(std::string& text)
{
    std::string_view bytes;
    if (!ReadNameBytes(bytes))
        return false;
    text = NameText(bytes);
    return true;
}

bool LevelFile::ReadNameBytes(std::string_view& bytes)
{
    if (m_failed)
        return false;
    SkipWhiteSpace();
    if (m_pos >= m_text.size()) {
        Fail("файл кончается там, где ожидается имя");
        return false;
    }
    if (m_text[m_pos] != kNameMarker) {
        Fail("нет знака \"!\" в начале строки имени");
        return false;
    }
    ++m_pos;
    // A name runs to the newline or to the end of the file. A CR before the newline is dropped, so
    // CR LF files give the same text, and the position moves past the newline.
    const std::size_t lineEnd = std::min(m_text.find('\n', m_pos), m_text.size());
    std::string_view line = m_text.substr(m_pos, lineEnd - m_pos);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    m_pos = lineEnd < m_text.size() ? lineEnd + 1 : lineEnd;
    bytes = KeepNameLength(line);
    return true;
}

// Names in Windows-1251 (files written on Windows) and in UTF-8: a name that
// reads as UTF-8 is taken as such (Windows-1251 Cyrillic practically never
// forms valid UTF-8 sequences).
std::string NameText(std::string_view bytes)
{
    // Most paths are ASCII, which both readings leave as it is.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    return ascii || platform::IsUtf8(bytes) ? std::string(bytes) : platform::Cp1251ToUtf8(bytes);
}


bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // The size comes from seeking to the end. A failed tellg gives -1 and is refused, as is a file
    // over maxBytes, before any memory is taken.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > maxBytes)
        return false;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), size);
    // Binary mode keeps CR bytes, which the reader treats as white space. A short read returns
    // false.
    return static_cast<std::streamoff>(in.gcount()) == size;
}
