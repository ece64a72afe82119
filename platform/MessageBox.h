// Message boxes: a text, a caption, buttons and an icon, answered by the user
// (or by the installed ModalResponder in tests).
#pragma once

#include "platform/Types.h"

#include <string>

class CWnd;

namespace platform {
// The caption of boxes that name none: the application's name.
inline constexpr const char* kApplicationName = "Ortavel";
}  // namespace platform

// `type` is MB_OK, MB_OKCANCEL, MB_YESNO or MB_YESNOCANCEL combined with one
// MB_ICON* flag. Returns IDOK, IDCANCEL, IDYES or IDNO. The text is shown as
// it is (no markup, no format directives). An empty caption shows the
// application's name. `owner` may be nullptr.
int MessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type);

// A box with the application's name as its caption.
int AfxMessageBox(const std::string& text, UINT type = MB_OK);
