// Test-internal (for the testing library's own sources): what the window
// system does to the program's windows: their native windows, keys handed to
// them, and a key held down.
#pragma once

class QWidget;
class QWindow;

namespace platform::test {

// The native window of the top-level `window` (made if need be); nullptr
// without one.
QWindow* NativeWindowOf(QWidget* window);

// A press and a release of virtual key `vk` at the native window of the
// top-level `window`: through the toolkit's modality and shortcut handling to
// whatever takes the keyboard there. False when `vk` has no toolkit key.
bool SendWindowKey(QWidget* window, int vk);
// `vk` goes down at the native window of `window` and stays down: from then
// on the window system repeats it (see ReleaseHeldKey in TestSupport.h).
bool HoldWindowKey(QWidget* window, int vk);

}  // namespace platform::test
