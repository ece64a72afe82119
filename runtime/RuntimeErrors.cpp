/*
 * Shows a runtime error in a stop box titled like the running game.
 */
#include "runtime/RuntimeErrors.h"

#include "runtime/Runtime.h"

#include "platform/MessageBox.h"

void ShowRuntimeError(const std::string& text)
{
    ::MessageBox(nullptr, text, RunningGameTitle(), MB_OK | MB_ICONSTOP);
}
