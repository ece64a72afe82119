// Platform-internal: the parent widget of a message box, common dialog or
// popup menu that `owner` opens.
#pragma once

class CWnd;
class QWidget;

namespace platform::internal {

// The top-level widget of `owner`; without an owner (or a native window) the
// application's active window, which may be nullptr.
QWidget* ModalParent(const CWnd* owner);

}  // namespace platform::internal
