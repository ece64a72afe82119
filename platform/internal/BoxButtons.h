// Platform-internal: the buttons of a message box by its MB_ type, shared by
// the editor's Qt box and the runtime's SDL box so both answer alike.
#pragma once

#include "platform/Types.h"

#include <vector>

namespace platform::internal {

struct BoxButton {
    int result;
    const char* text;
};

inline constexpr BoxButton kOkButton{IDOK, "OK"};
inline constexpr BoxButton kCancelButton{IDCANCEL, "Отмена"};
inline constexpr BoxButton kYesButton{IDYES, "Да"};
inline constexpr BoxButton kNoButton{IDNO, "Нет"};

// In the order the box shows them; the first is the default button.
inline std::vector<BoxButton> ButtonsOf(UINT buttons)
{
    switch (buttons) {
    case MB_OKCANCEL: return {kOkButton, kCancelButton};
    case MB_YESNO: return {kYesButton, kNoButton};
    case MB_YESNOCANCEL: return {kYesButton, kNoButton, kCancelButton};
    default: return {kOkButton};
    }
}

// What Escape (and closing the box) answers.
inline int EscapeResultOf(UINT buttons)
{
    switch (buttons) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
    }
}

}  // namespace platform::internal
