// The text formats' token reader and writer.
#include "documents/TextFormat.h"

#include "platform/Cp1251.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>

namespace {

bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// ---------------------------------------------------------------------------
// Numbers

// Room for any int, unsigned or %.15g double token.
constexpr int kTokenBufferSize = 40;
// Documents carry exponents of at least three digits ("1e-005"); writing
// them so keeps a re-saved file byte for byte as it was.
constexpr std::ptrdiff_t kExponentDigits = 3;

// Blank, or one of tab, line feed, vertical tab, form feed and carriage
// return, which stand together in ASCII.
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr unsigned char kFirstNonAscii = 0x80;
constexpr unsigned long long kDecimalBase = 10;
// Digits any int holds.
constexpr std::size_t kPlainIntDigits = 9;

bool IsAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= kFirstNonAscii)
            return false;
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Pads the exponent of the token in [first, last) to kExponentDigits digits;
// returns the new end. The buffer has room behind `last`.
char* WidenExponent(char* first, char* last)
{
    char* e = static_cast<char*>(std::memchr(first, 'e', static_cast<std::size_t>(last - first)));
    if (!e)
        return last;
    char* digits = e + 2;  // past 'e' and its sign, which to_chars always writes
    const std::ptrdiff_t count = last - digits;
    if (count >= kExponentDigits)
        return last;
    const std::ptrdiff_t pad = kExponentDigits - count;
    for (char* p = last - 1; p >= digits; --p)
        p[pad] = *p;
    for (std::ptrdiff_t k = 0; k < pad; ++k)
        digits[k] = '0';
    return last + pad;
}

// %g writes an exponent below 1e-4 and from 10^digits on; rounding to
// `digits` digits can carry a magnitude just under 10^digits over, so only
// magnitudes under 10^(digits - 1) are sure to be written without one.
constexpr double kSmallestPlain = 1e-4;
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                   1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};

bool WrittenWithoutExponent(double v, int digits)
{
    const double magnitude = std::fabs(v);
    const int sureDigits = std::clamp(digits - 1, 0, static_cast<int>(std::size(kPowersOfTen)) - 1);
    return magnitude == 0.0 || (magnitude >= kSmallestPlain && magnitude < kPowersOfTen[sureDigits]);
}

// Writes `v` with `digits` significant digits in the "C" locale's %g form;
// returns the end.
char* FormatDoubleInto(char* first, double v, int digits)
{
    // Leaves room for the exponent padding.
    const auto result = std::to_chars(first, first + kTokenBufferSize - kExponentDigits, v,
                                      std::chars_format::general, digits);
    return WrittenWithoutExponent(v, digits) ? result.ptr : WidenExponent(first, result.ptr);
}

// Formats a token straight onto the end of `out`, followed by its blank:
// `format` writes fewer than kTokenBufferSize characters where it is told
// and returns their end. A file is millions of tokens, and a copy of each
// from a buffer of its own would cost a call apiece.
template <class Format>
void AppendToken(std::string& out, Format format)
{
    const std::size_t size = out.size();
    out.resize_and_overwrite(size + kTokenBufferSize, [&](char* data, std::size_t) {
        char* end = format(data + size);
        *end++ = ' ';
        return static_cast<std::size_t>(end - data);
    });
}

template <class Whole>
void AppendWholeToken(std::string& out, Whole v)
{
    AppendToken(out, [v](char* at) { return std::to_chars(at, at + kTokenBufferSize - 1, v).ptr; });
}

}  // namespace

std::string UnstorableNameReason(const std::string& utf8)
{
    std::string encoded;
    if (!platform::Utf8ToCp1251(utf8, encoded))
        return "Имя «" + utf8 +
               "» содержит знаки, которые нельзя сохранить в файле:\nдопускаются только буквы кодировки Windows-1251.";
    if (HasLineBreak(utf8))
        return "Имя не может содержать перевод строки.";
    if (encoded.size() > static_cast<std::size_t>(kMaxNameBytes))
        return "Имя «" + utf8 + "» слишком длинное:\nв файле допускается не более " +
               std::to_string(kMaxNameBytes) + " знаков.";
    return {};
}

bool IsStorableName(const std::string& utf8)
{
    return UnstorableNameReason(utf8).empty();
}

bool CheckStorableName(const std::string& utf8)
{
    const std::string reason = UnstorableNameReason(utf8);
    if (reason.empty())
        return true;
    AfxMessageBox(reason, MB_ICONSTOP);
    return false;
}

// ---------------------------------------------------------------------------
// TextWriter

std::string FormatDouble(double v, int digits)
{
    char buffer[kTokenBufferSize];
    return std::string(buffer, FormatDoubleInto(buffer, v, digits));
}

void TextWriter::Record(Problem p, std::size_t offset)
{
    if (m_problem != Problem::None)
        return;
    m_problem = p;
    m_faultOffset = offset;
}

void TextWriter::Int(int v) { AppendWholeToken(m_out, v); }

void TextWriter::Unsigned(unsigned v) { AppendWholeToken(m_out, v); }

void TextWriter::Double(double v)
{
    if (!std::isfinite(v))
        Record(Problem::NonFiniteNumber, m_out.size());
    const int digits = m_firstDoubleWritten ? kLaterDoubleDigits : kFirstDoubleDigits;
    m_firstDoubleWritten = true;
    AppendToken(m_out, [v, digits](char* at) { return FormatDoubleInto(at, v, digits); });
}

const TextWriter::EncodedName& TextWriter::Encoded(const std::string& utf8Name)
{
    for (const EncodedName& known : m_names)
        if (known.utf8 == utf8Name)
            return known;
    EncodedName& name = m_names[m_nextName];
    m_nextName = (m_nextName + 1) % kRememberedNames;
    name.utf8 = utf8Name;
    name.cp1251.clear();
    const bool encoded = platform::AppendCp1251(utf8Name, name.cp1251);
    name.storable = encoded && name.cp1251.size() <= static_cast<std::size_t>(kMaxNameBytes) &&
                    !HasLineBreak(utf8Name);
    return name;
}

void TextWriter::NameLine(char marker, const std::string& utf8Name)
{
    m_out += marker;
    const EncodedName& name = Encoded(utf8Name);
    // A file no reader could take back is never committed.
    if (!name.storable)
        Record(Problem::UnstorableName, m_out.size());
    m_out.append(name.cp1251);
    LineEnd();
}

void TextWriter::LineEnd()
{
    m_out.append(kLineEnd, sizeof kLineEnd - 1);
}

// ---------------------------------------------------------------------------
// TextReader

void TextReader::SkipSpace()
{
    const char* data = m_bytes.data();
    const std::size_t size = m_bytes.size();
    std::size_t pos = m_pos;
    while (pos < size && IsSpace(data[pos]))
        ++pos;
    m_pos = pos;
}

void TextReader::Fail(std::size_t offset, const char* reason)
{
    if (m_failed)
        return;
    m_failed = true;
    m_errorOffset = offset;
    m_errorReason = reason;
}

bool TextReader::AtEnd()
{
    SkipSpace();
    return m_pos >= m_bytes.size();
}

bool TextReader::ReadInteger(long long& v, long long lo, long long hi)
{
    if (m_failed)
        return false;
    SkipSpace();
    const char* const data = m_bytes.data();
    const std::size_t size = m_bytes.size();
    const std::size_t start = m_pos;
    if (start >= size) {
        Fail(start, "неожиданный конец файла");
        return false;
    }
    const bool negative = data[start] == '-';
    std::size_t pos = negative || data[start] == '+' ? start + 1 : start;
    if (pos >= size || !IsDigit(data[pos])) {
        Fail(start, "ожидалось целое число");
        return false;
    }
    const unsigned long long limit = negative ? static_cast<unsigned long long>(-(lo + 1)) + 1
                                              : static_cast<unsigned long long>(hi);
    // The limits lie within 2^32, so the magnitude is only grown while it
    // is within them and cannot overflow; the digits after are still taken.
    unsigned long long magnitude = 0;
    for (; pos < size && IsDigit(data[pos]); ++pos)
        if (magnitude <= limit)
            magnitude = magnitude * kDecimalBase + static_cast<unsigned>(data[pos] - '0');
    m_pos = pos;
    if (magnitude > limit) {
        Fail(start, "целое число вне допустимых пределов");
        return false;
    }
    v = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
}

int TextReader::Int()
{
    if (m_failed)
        return 0;
    SkipSpace();
    // The common token: a few plain digits, which no int overflows; a sign,
    // a long number or an error is left to the full reading.
    const char* const data = m_bytes.data();
    const std::size_t size = m_bytes.size();
    const std::size_t first = m_pos;
    const std::size_t stop = std::min(size, first + kPlainIntDigits);
    std::size_t pos = first;
    unsigned value = 0;
    for (; pos < stop && IsDigit(data[pos]); ++pos)
        value = value * kDecimalBase + static_cast<unsigned>(data[pos] - '0');
    if (pos > first && (pos == size || !IsDigit(data[pos]))) {
        m_pos = pos;
        return static_cast<int>(value);
    }
    long long v = 0;
    if (!ReadInteger(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(v);
}

unsigned TextReader::Unsigned()
{
    long long v = 0;
    if (!ReadInteger(v, 0, std::numeric_limits<unsigned>::max()))
        return 0;
    return static_cast<unsigned>(v);
}

double TextReader::Double()
{
    if (m_failed)
        return 0.0;
    SkipSpace();
    // The common token, one that begins with a digit, a point or a minus
    // and ends inside the window, is taken here; anything else, sound or
    // not, is sorted out apart.
    const char* const data = m_bytes.data();
    const std::size_t size = m_bytes.size();
    const std::size_t start = m_pos;
    const std::size_t window = std::min(size, start + kMaxDoubleChars);
    const std::size_t body = start < size && data[start] == '-' ? start + 1 : start;
    if (body < window && (IsDigit(data[body]) || data[body] == '.')) {
        double v = 0.0;
        const auto result = std::from_chars(data + start, data + window, v, std::chars_format::general);
        if (result.ec == std::errc() && result.ptr != data + window) {
            m_pos = static_cast<std::size_t>(result.ptr - data);
            return v;
        }
    }
    return UncommonDouble(start);
}

double TextReader::UncommonDouble(std::size_t start)
{
    const char* const data = m_bytes.data();
    const std::size_t size = m_bytes.size();
    if (start >= size) {
        Fail(start, "неожиданный конец файла");
        return 0.0;
    }
    // Stream extraction takes an explicit plus; from_chars does not.
    const std::size_t p = data[start] == '+' ? start + 1 : start;
    const std::size_t window = std::min(size, start + kMaxDoubleChars);
    // Only a digit or a point may begin the number: from_chars would also
    // take "inf" and "nan", which no writer of ours emits.
    const std::size_t body = p < window && data[p] == '-' ? p + 1 : p;
    if (body >= window || !(IsDigit(data[body]) || data[body] == '.')) {
        Fail(start, "ожидалось число");
        return 0.0;
    }
    double v = 0.0;
    const auto result = std::from_chars(data + p, data + window, v, std::chars_format::general);
    const auto end = static_cast<std::size_t>(result.ptr - data);
    if (end == window && window < size && !IsSpace(data[window]) && result.ec != std::errc::invalid_argument) {
        Fail(start, "слишком длинное число");
        return 0.0;
    }
    if (result.ec == std::errc()) {
        m_pos = end;
        return v;
    }
    return OutOfRangeDouble(start, p, end, result.ec);
}

double TextReader::OutOfRangeDouble(std::size_t start, std::size_t first, std::size_t end, std::errc ec)
{
    if (ec == std::errc::invalid_argument) {
        Fail(start, "ожидалось число");
        return 0.0;
    }
    m_pos = end;
    // Too small to hold is zero, as the stream library took it; too large
    // has no value.
    const std::string_view token = m_bytes.substr(first, end - first);
    const std::size_t e = token.find_first_of("eE");
    if (e == std::string_view::npos || e + 1 >= token.size() || token[e + 1] != '-') {
        Fail(start, "число вне допустимых пределов");
        return 0.0;
    }
    return token[0] == '-' ? -0.0 : 0.0;
}

std::string TextReader::Name(char* marker)
{
    const std::string_view text = NameBytes(marker);
    if (m_failed)
        return {};
    return Decoded(text);
}

std::string_view TextReader::NameBytes(char* marker)
{
    if (m_failed)
        return {};
    SkipSpace();
    const std::size_t start = m_pos;
    if (m_pos >= m_bytes.size()) {
        Fail(start, "неожиданный конец файла: ожидалось имя");
        return {};
    }
    if (marker)
        *marker = m_bytes[m_pos];
    ++m_pos;
    std::size_t lineEnd = m_bytes.find('\n', m_pos);
    const std::size_t next = lineEnd == std::string_view::npos ? m_bytes.size() : lineEnd + 1;
    if (lineEnd == std::string_view::npos)
        lineEnd = m_bytes.size();
    std::size_t textEnd = lineEnd;
    if (textEnd > m_pos && m_bytes[textEnd - 1] == '\r')
        --textEnd;
    if (textEnd - m_pos > static_cast<std::size_t>(kMaxNameBytes)) {
        Fail(start, "имя длиннее 199 знаков");
        return {};
    }
    const std::string_view text = m_bytes.substr(m_pos, textEnd - m_pos);
    m_pos = next;
    return text;
}

std::string NameToUtf8(std::string_view cp1251)
{
    // Paths are mostly plain ASCII, the same in both encodings.
    if (IsAscii(cp1251))
        return std::string(cp1251);
    return platform::Cp1251ToUtf8(cp1251);
}

const std::string& TextReader::Decoded(std::string_view cp1251)
{
    for (const DecodedName& known : m_names)
        if (known.cp1251 == cp1251)
            return known.utf8;
    DecodedName& name = m_names[m_nextName];
    m_nextName = (m_nextName + 1) % kRememberedNames;
    name.cp1251 = cp1251;
    name.utf8 = NameToUtf8(cp1251);
    return name.utf8;
}
