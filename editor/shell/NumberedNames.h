// Names the editor proposes for new things: the first name, or the first of
// "base №2", "base №3", … that no existing thing has.
#pragma once

#include <string>

inline constexpr char kNameNumberSign[] = " №";

// `first` when `taken` refuses it not, else numberedBase + n for the first
// n = firstNumber, firstNumber + 1, … that `taken` refuses not.
template <class Taken>
std::string FirstFreeName(const std::string& first, const std::string& numberedBase, int firstNumber, Taken taken)
{
    std::string candidate = first;
    for (int n = firstNumber; taken(candidate); ++n)
        candidate = numberedBase + std::to_string(n);
    return candidate;
}
