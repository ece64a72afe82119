// Platform-internal hooks between the window, GDI and GL parts of the layer.
#pragma once

#include "platform/Types.h"

#include <functional>

class CWnd;

namespace platform::internal {

// Calls `listener` with the new client size whenever `window` (a top-level
// window or a child control) is resized, also by MoveWindow. Returns a token.
int SubscribeResize(CWnd* window, std::function<void(CSize)> listener);
void UnsubscribeResize(int token);

}  // namespace platform::internal
