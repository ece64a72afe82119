#include "runtime/LevelFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>

namespace {

constexpr char kNameMarker = '!';
constexpr std::size_t kMaxIntTokenLength = 12;  // sign and ten digits, with room to spare

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Code points of the upper half of Windows-1251 (0x80..0xFF); 0x98 is unassigned.
constexpr char16_t kCp1251Upper[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C,
    0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A,
    0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9,
    0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0..0xFF: А..я in alphabetical order
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B,
    0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439,
    0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

void AppendUtf8(std::string& out, char16_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Length of the UTF-8 sequence that starts with `lead`, 0 when it cannot start one.
int Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Names written by Windows and names written by our own editor: a name that
// reads as UTF-8 is taken as such (Windows-1251 Cyrillic practically never
// forms valid UTF-8 sequences).
std::string NameToUtf8(std::string_view bytes)
{
    return IsUtf8(bytes) ? std::string(bytes) : Cp1251ToUtf8(bytes);
}

// A longer UTF-8 name is cut at a character boundary, so it stays UTF-8.
std::string_view KeepNameLength(std::string_view line)
{
    if (line.size() <= kMaxNameBytes)
        return line;
    std::size_t length = kMaxNameBytes;
    if (IsUtf8(line))
        while (length > 0 && (static_cast<unsigned char>(line[length]) & 0xC0) == 0x80)
            --length;
    return line.substr(0, length);
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        AppendUtf8(out, byte < 0x80 ? char16_t(byte) : kCp1251Upper[byte - 0x80]);
    }
    return out;
}

bool IsUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const int length = Utf8SequenceLength(static_cast<unsigned char>(bytes[i]));
        if (length == 0 || i + length > bytes.size())
            return false;
        for (int k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

std::string LevelPathToNative(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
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
    if (m_failed)
        return;
    m_failed = true;
    m_error = message + " (строка " + std::to_string(CurrentLine()) + ")";
}

int LevelFile::CurrentLine() const
{
    int line = 1;
    for (std::size_t i = 0; i < m_pos && i < m_text.size(); ++i)
        line += m_text[i] == '\n';
    return line;
}

bool LevelFile::AtEnd()
{
    SkipWhiteSpace();
    return m_pos == m_text.size();
}

void LevelFile::SkipWhiteSpace()
{
    while (m_pos < m_text.size() && IsWhiteSpace(m_text[m_pos]))
        ++m_pos;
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
        m_pos = start;
        Fail(std::string("слишком длинное ") + kind);
        return {};
    }
    return token;
}

bool LevelFile::ReadInt(int& value)
{
    if (m_failed)
        return false;
    const std::string_view token = TakeToken(kMaxIntTokenLength, "целое число");
    if (m_failed)
        return false;
    // from_chars takes no '+', the stream extraction the files were made for does.
    const std::string_view digits = token.front() == '+' ? token.substr(1) : token;
    int parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        m_pos = static_cast<std::size_t>(token.data() - m_text.data());
        Fail("вместо целого числа \"" + std::string(token) + "\"");
        return false;
    }
    value = parsed;
    return true;
}

bool LevelFile::ReadDouble(double& value)
{
    if (m_failed)
        return false;
    const std::string_view token = TakeToken(kMaxDoubleTokenLength, "число");
    if (m_failed)
        return false;
    const std::string_view digits = token.front() == '+' ? token.substr(1) : token;
    double parsed = 0.0;
    // from_chars reads in the "C" manner whatever the locale says.
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), parsed, std::chars_format::general);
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
    const std::size_t lineEnd = std::min(m_text.find('\n', m_pos), m_text.size());
    std::string_view line = m_text.substr(m_pos, lineEnd - m_pos);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    m_pos = lineEnd < m_text.size() ? lineEnd + 1 : lineEnd;
    text = NameToUtf8(KeepNameLength(line));
    return true;
}

bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > maxBytes)
        return false;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), size);
    return static_cast<std::streamoff>(in.gcount()) == size;
}
