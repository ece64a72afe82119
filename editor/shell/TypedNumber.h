// Text typed into a number field, read while it is being typed: the dimension
// fields and the dialogs' number fields wait for a number in progress before
// they call it an error.
#pragma once

#include <string>

// True for a text that is no number yet but can still become one by typing
// on: empty, a lone sign or point ("-", ".", "-."), or a mantissa whose
// exponent has no digits yet ("1e", "2.5E-").
bool IsNumberInProgress(const std::string& text);

// True for a text that reads as a number with no finite value: an infinity,
// a NaN, or one beyond the range of doubles ("inf", "-nan", "1e999"). A
// number field refuses it as no number at all; a field with limits of its
// own can refuse it as out of them instead.
bool IsUnboundedNumberText(const std::string& text);
