#include "shell/TypedNumber.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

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
    if (i == number.size())
        return !mantissaDigits;
    if (!mantissaDigits || (number[i] != 'e' && number[i] != 'E'))
        return false;
    ++i;
    if (i < number.size() && IsSign(number[i]))
        ++i;
    return i == number.size();
}

bool IsUnboundedNumberText(const std::string& text)
{
    std::string_view number = Trimmed(text);
    if (number.size() > 1 && number[0] == '+' && number[1] != '-')
        number.remove_prefix(1);
    if (number.empty())
        return false;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (stop != number.data() + number.size())
        return false;
    return error == std::errc::result_out_of_range || (error == std::errc() && !std::isfinite(value));
}
