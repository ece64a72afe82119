// Reading what the user types into the dimension fields while the mouse
// moves: a number being typed is not an error yet.
#pragma once

#include <string>

// True for a text that is no number yet but can still become one by typing
// on: empty, a lone sign or point ("-", ".", "-."), or a mantissa whose
// exponent has no digits yet ("1e", "2.5E-").
bool IsNumberInProgress(const std::string& text);
