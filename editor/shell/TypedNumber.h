// Text typed into a number field, read while it is being typed: the dimension
// fields and the dialogs' number fields wait for a number in progress before
// they call it an error.
#pragma once

#include <optional>
#include <string>

// True for a text that is no number yet but can still become one by typing
// on: empty, a lone sign or point ("-", ".", "-."), or a mantissa whose
// exponent has no digits yet ("1e", "2.5E-").
bool IsNumberInProgress(const std::string& text);

// The value of a text that reads as a number no double holds: an infinity
// or a NaN as itself ("inf", "-nan"), one beyond the range of doubles as the
// infinity of its sign ("1e999"), and one too small for the least of them
// as the zero of its sign ("1e-400"). Empty for every other text. A number
// field refuses such a number as no number at all; a field with limits of
// its own can refuse it as out of them instead.
std::optional<double> UnheldNumberValue(const std::string& text);
