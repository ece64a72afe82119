// Platform-internal: the parent widget of a message box, common dialog or
// popup menu that `owner` opens.
#pragma once

#include "platform/Types.h"

class CWnd;
class QWidget;

namespace platform::internal {

// The top-level widget of `owner`; without an owner (or a native window) the
// application's active window, which may be nullptr.
QWidget* ModalParent(const CWnd* owner);

// Tells the top-level window of `owner` (without one, the application's main
// window) that a box, dialog or menu it owns now waits for the user; a
// responder answering in the user's place is told the same. The box takes
// the mouse first (TakeMouseCapture), as it does from a window of the user's.
void NotifyOwnerIdle(CWnd* owner, UINT why, CWnd* who = nullptr);

// The window that holds the mouse (a button pressed in it still held) loses
// it and is told so (OnCancelMode).
void TakeMouseCapture();

}  // namespace platform::internal
