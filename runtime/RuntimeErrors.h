// Stop boxes of the runtime.
#pragma once

#include <string>

// The caption of the runtime's boxes.
inline constexpr const char* kRuntimeErrorCaption = "Test";

// Shows `text` in a box with the stop icon and waits for OK (in tests the
// installed modal responder answers it).
void ShowRuntimeError(const std::string& text);
