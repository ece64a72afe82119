// Text typed into a number field, read while it is being typed: the dimension
// fields and the dialogs' number fields wait for a number in progress before
// they call it an error.
#pragma once

#include <string>

// True for a text that is no number yet but can still become one by typing
// on: empty, a lone sign or point ("-", ".", "-."), or a mantissa whose
// exponent has no digits yet ("1e", "2.5E-").
bool IsNumberInProgress(const std::string& text);
