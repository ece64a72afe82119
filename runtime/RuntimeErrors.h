// Stop boxes of the runtime.
#pragma once

#include <string>

// Shows `text` in a box with the stop icon, captioned as the game window is
// titled, and waits for OK (in tests the installed modal responder answers it).
void ShowRuntimeError(const std::string& text);
