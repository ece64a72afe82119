#include "runtime/RuntimeErrors.h"

#include "platform/MessageBox.h"

void ShowRuntimeError(const std::string& text)
{
    ::MessageBox(nullptr, text, kRuntimeErrorCaption, MB_OK | MB_ICONSTOP);
}
