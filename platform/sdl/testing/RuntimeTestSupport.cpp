/*
 * Lets tests drive the layer without a display. InitRuntimeForTests starts video on the offscreen
 * driver, unless SDL_VIDEODRIVER is already set. The Inject functions push synthetic SDL events,
 * which the next PeekMessage or GetMessage translates into messages. A handle that is not live
 * becomes window id 0, and translation gives that id to the first window.
 */
#include "platform/sdl/testing/RuntimeTestSupport.h"

#include "platform/sdl/SdlState.h"

#include <cstdlib>

namespace {

Uint32 SdlIdOf(HWND window)
{
    return platform::sdl::IsLiveWindow(window) ? SDL_GetWindowID(window->sdl) : 0;
}

}  // namespace

namespace platform {

bool InitRuntimeForTests()
{
    // setenv's last argument, 0, leaves a driver chosen by the environment in place.
    constexpr int kKeepExisting = 0;
    setenv("SDL_VIDEODRIVER", "offscreen", kKeepExisting);
    return sdl::EnsureVideo();
}

void ShutdownRuntimeAfterTests() { SDL_Quit(); }

bool InjectKey(HWND window, const char* keyName, bool pressed, bool autoRepeat)
{
    // Keys are named as SDL names scan codes; an unknown name pushes nothing and returns false.
    const SDL_Scancode scancode = SDL_GetScancodeFromName(keyName);
    if (scancode == SDL_SCANCODE_UNKNOWN)
        return false;
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SdlIdOf(window);
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = autoRepeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    return SDL_PushEvent(&event) == 1;
}

void InjectMouseMotion(HWND window, int x, int y, int dx, int dy)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SdlIdOf(window);
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    SDL_PushEvent(&event);
}

void InjectMouseButton(HWND window, int button, bool pressed, int x, int y)
{
    SDL_Event event{};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SdlIdOf(window);
    event.button.button = static_cast<Uint8>(button);
    event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void InjectQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

std::string WindowTitle(HWND window)
{
    // A handle that is not live gives an empty title.
    return sdl::IsLiveWindow(window) ? SDL_GetWindowTitle(window->sdl) : std::string();
}

}  // namespace platform
