// Platform-internal: what every start of the toolkit application needs, the
// program's and the tests' alike.
#pragma once

class QApplication;

namespace platform::internal {

// Loads the toolkit's Russian texts for its own dialogs and buttons, whatever
// the user's locale (English stays when they are not installed), and installs
// the held-key guard.
void PrepareApplication(QApplication& application);

}  // namespace platform::internal
