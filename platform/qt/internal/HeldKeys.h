// Platform-internal: which window a held key's repeats may reach.
#pragma once

class QCoreApplication;

namespace platform::internal {

// Lets a key's repeats reach only the window (or popup menu) where the key
// went down. The window system repeats a held key into whatever window has
// the keyboard; without this, the press that ends a box goes on to end the
// next box, the dialog behind it and the main window's open menus, one
// repeat each.
void InstallHeldKeyGuard(QCoreApplication& application);

}  // namespace platform::internal
