// The message box of platform/MessageBox.h for the runtime, over SDL's box.
#include "platform/MessageBox.h"

#include "platform/Responder.h"
#include "platform/internal/BoxButtons.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

namespace {

using platform::internal::BoxButton;
using platform::internal::ButtonsOf;
using platform::internal::EscapeResultOf;


Uint32 SdlIconOf(UINT icon)
{
    switch (icon) {
    case MB_ICONSTOP: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONEXCLAMATION: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

int RunSdlMessageBox(const platform::MessageBoxRequest& request)
{
    const std::vector<BoxButton> shown = ButtonsOf(request.Buttons());
    const int escapeResult = EscapeResultOf(request.Buttons());
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Uint32 flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        if (shown[i].result == escapeResult)
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back(SDL_MessageBoxButtonData{flags, shown[i].result, shown[i].text});
    }
    const SDL_MessageBoxData box{SdlIconOf(request.Icon()), nullptr, request.caption.c_str(), request.text.c_str(),
                                 static_cast<int>(buttons.size()), buttons.data(), nullptr};
    int pressed = escapeResult;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        // No desktop to show it on: the text still reaches whoever started us.
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        return escapeResult;
    }
    return pressed < 0 ? escapeResult : pressed;
}

}  // namespace

int MessageBox(CWnd*, const std::string& text, const std::string& caption, UINT type)
{
    const platform::MessageBoxRequest request{text, caption.empty() ? platform::kApplicationName : caption, type};
    if (platform::ModalResponder* responder = platform::GetModalResponder())
        return responder->OnMessageBox(request);
    return RunSdlMessageBox(request);
}

int AfxMessageBox(const std::string& text, UINT type)
{
    return MessageBox(nullptr, text, platform::kApplicationName, type);
}
