/*
 * Reads a number field's text while it is still being typed. IsNumberInProgress walks the trimmed
 * text through an optional sign, digits, a point, more digits and an exponent marker, and accepts
 * only a prefix that could still grow into a number. UnheldNumberValue hands the trimmed text to
 * std::from_chars. When from_chars reports the value out of range, IsBelowOne reads the digits to
 * choose between zero and infinity. Both functions trim the same blanks first, so surrounding
 * spaces never change the answer.
 */
#include "shell/TypedNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // A text of only blanks has already returned empty, so the last non-blank is at or after the
    // first.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

// For a decimal without a sign that is not zero: whether it is below 1, by
// the power of ten of its first significant digit, however long the text.
bool IsBelowOne(std::string_view number)
{
    const std::size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
    const std::string_view mantissa = number.substr(0, exponentAt);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    // The power of ten of the first nonzero digit: "123.4" has the point at 3 and the digit at 0,
    // giving 2; "0.005" has the point at 1 and the digit at 4, giving -3.
    const long long place =
        first < point ? static_cast<long long>(point - first) - 1 : -static_cast<long long>(first - point);
    std::string_view exponent = number.substr(std::min(exponentAt + 1, number.size()));
    if (!exponent.empty() && exponent[0] == '+')
        exponent.remove_prefix(1);
    // With no exponent the parse fails on empty text and power stays 0.
    long long power = 0;
    const std::errc error = std::from_chars(exponent.data(), exponent.data() + exponent.size(), power).ec;
    if (error == std::errc::result_out_of_range)
        return exponent[0] == '-';  // beyond any place a text can give
    // The value is the first digit times ten to place + power, so it is below one exactly when
    // that sum is negative: "0.005e2" gives -3 + 2 = -1, which is true.
    return power < -place;
}

}  // namespace

bool IsNumberInProgress(const std::string& text)
{
    const std::string_view number = Trimmed(text);
    std::size_t i = 0;
    const auto skipDigits = [&] {
        bool any = false;
        for (; i < number.size() && IsDigit(number[i]); ++i)
            any = true;
        return any;
    };
    if (i < number.size() && IsSign(number[i]))
        ++i;
    bool mantissaDigits = skipDigits();
    if (i < number.size() && number[i] == '.') {
        ++i;
        mantissaDigits = skipDigits() || mantissaDigits;
    }
    // Reaching the end with no digits leaves an empty text, a lone sign or a lone point; reaching
    // it with digits means the number is already whole, not in progress.
    if (i == number.size())
        return !mantissaDigits;
    if (!mantissaDigits || (number[i] != 'e' && number[i] != 'E'))
        return false;
    ++i;
    if (i < number.size() && IsSign(number[i]))
        ++i;
    // Only the marker and an optional sign may follow the digits, so "1e5" is complete and gives
    // false.
    return i == number.size();
}

std::optional<double> UnheldNumberValue(const std::string& text)
{
    std::string_view number = Trimmed(text);
    // std::from_chars takes no leading plus, so one is dropped; "+-" keeps it, and the parse then
    // fails.
    if (number.size() > 1 && number[0] == '+' && number[1] != '-')
        number.remove_prefix(1);
    if (number.empty())
        return std::nullopt;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (stop != number.data() + number.size())
        return std::nullopt;
    // A finite success fits a double and falls through to empty below; only an infinity or a NaN
    // that is spelled out comes back as itself.
    if (error == std::errc() && !std::isfinite(value))
        return value;
    if (error != std::errc::result_out_of_range)
        return std::nullopt;
    // Out of range leaves value unset, so the sign and size come from the text: "1e999" is not
    // below one and gives infinity, and "-1e-400" gives negative zero.
    const bool negative = number[0] == '-';
    if (negative)
        number.remove_prefix(1);
    const double magnitude = IsBelowOne(number) ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -magnitude : magnitude;
}
