// The level file's token reader: ints, doubles and name lines, read from the
// whole file held in memory.
//
// Files may have been written on Windows or on Linux: line ends are CR LF or
// LF, exponents have two or three digits ("1e-05", "1e-005"), numbers are
// read the same whatever the user's locale, and names are Windows-1251 bytes
// (kept as they are when they already form UTF-8) handed out as UTF-8.
//
// The first token that cannot be read as its kind fails the reader: Error()
// says what and where, and every later read fails too without touching its
// argument.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

// The longest name text kept, in bytes of the file.
constexpr std::size_t kMaxNameBytes = 199;
// The longest double token the reader takes.
constexpr std::size_t kMaxDoubleTokenLength = 28;
// The longest int token: sign and ten digits, with room to spare.
constexpr std::size_t kMaxIntTokenLength = 12;

class LevelFile {
public:
    explicit LevelFile(std::string_view text);

    // An integer: optional sign and decimal digits, ended by white space or
    // the end of the file.
    bool ReadInt(int& value)
    {
        return !m_failed && (ReadDigit(value) || ReadPlainNumber(value, kMaxIntTokenLength) || ReadIntToken(value));
    }
    // A floating-point number of at most 28 characters, ended like an int.
    // Infinities and NaNs are refused.
    bool ReadDouble(double& value)
    {
        return !m_failed && (ReadPlainNumber(value, kMaxDoubleTokenLength, std::chars_format::general) ||
                             ReadDoubleToken(value));
    }
    // A name line: the marker '!' and the text up to the line end (at most
    // 199 bytes kept; the rest of a longer line is dropped).
    bool ReadName(std::string& text);
    // The same line as the file holds it (at most 199 bytes), for a caller
    // that converts each distinct name once with NameText.
    bool ReadNameBytes(std::string_view& bytes);

    // True when only white space is left.
    bool AtEnd();

    bool Failed() const { return m_failed; }
    const std::string& Error() const { return m_error; }
    // Bytes not yet read: a bound on how many more tokens the file can hold.
    std::size_t Remaining() const { return m_text.size() - m_pos; }
    // Fails the reader with `message` unless it has failed already.
    void Fail(const std::string& message);

private:
    // ' ', '\t', '\n', '\v', '\f' and '\r' (the last five are adjacent codes).
    static bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    // A token that from_chars reads whole, within `maxLength`; false, having
    // read nothing, for any other. Nearly every token is such a number, read
    // inline here; the rest ('+' signs, faults) go the token way.
    template <typename Number, typename... Format>
    bool ReadPlainNumber(Number& value, std::size_t maxLength, Format... format)
    {
        const char* const start = SkipWhiteSpace();
        const char* const end = m_text.data() + m_text.size();
        Number parsed{};
        const auto [stop, error] = std::from_chars(start, end, parsed, format...);
        if (error != std::errc() || static_cast<std::size_t>(stop - start) > maxLength ||
            (stop != end && !IsWhiteSpace(*stop)))
            return false;
        if constexpr (std::is_floating_point_v<Number>)
            if (!std::isfinite(parsed))
                return false;
        m_pos = static_cast<std::size_t>(stop - m_text.data());
        value = parsed;
        return true;
    }
    // Flags and small counts, most of a file's ints, are a single digit.
    bool ReadDigit(int& value)
    {
        const char* const at = SkipWhiteSpace();
        if (m_text.data() + m_text.size() - at < 2 || *at < '0' || *at > '9' || !IsWhiteSpace(at[1]))
            return false;
        value = *at - '0';
        ++m_pos;
        return true;
    }
    // Passes over white space; gives where the reader now stands.
    const char* SkipWhiteSpace()
    {
        const char* const text = m_text.data();
        std::size_t pos = m_pos;
        while (pos < m_text.size() && IsWhiteSpace(text[pos]))
            ++pos;
        m_pos = pos;
        return text + pos;
    }
    bool ReadIntToken(int& value);
    bool ReadDoubleToken(double& value);
    std::string_view TakeToken(std::size_t maxLength, const char* kind);
    int CurrentLine() const;

    std::string_view m_text;
    std::size_t m_pos = 0;
    bool m_failed = false;
    std::string m_error;
};

// Every token is at least one character and a separator.
constexpr std::size_t kMinTokenBytes = 2;

// A name's bytes as ReadNameBytes gave them, as UTF-8.
std::string NameText(std::string_view bytes);

// A path from a level file as this system opens it: '\' turned into '/' and
// runs of separators made one.
std::string LevelPathToNative(std::string_view path);

// Reads the file at `path` whole into `bytes`; false when it cannot be opened
// or is longer than `maxBytes`.
bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes);
