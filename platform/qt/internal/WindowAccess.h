// Platform-internal: the native widgets behind a CWnd, for the other parts of
// the layer (message boxes and menus need a parent widget).
#pragma once

class CWnd;
class QWidget;

namespace platform::internal {

// A child control's widget, or a top-level window's outer widget; nullptr
// when the window has no native window.
QWidget* NativeWidget(const CWnd* window);
// The widget of the client area (the control itself for a child control).
QWidget* NativeClientWidget(const CWnd* window);
// The CWnd a native widget belongs to (also for a top-level's client area),
// or nullptr.
CWnd* WindowFromNative(const QWidget* widget);

}  // namespace platform::internal
