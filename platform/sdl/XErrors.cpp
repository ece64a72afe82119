// Xlib ends a program at the first protocol error unless it is told
// otherwise. The runtime's windows come and go quickly (a box for each of a
// level's missing pictures), and a late request about one that is already
// gone is no reason to end the game: the error is reported and left.
#include "platform/sdl/SdlState.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

namespace platform::sdl {

namespace {

constexpr const char* kX11Driver = "x11";
constexpr int kErrorTextSize = 256;

int ReportXError(Display* display, XErrorEvent* error)
{
    char text[kErrorTextSize] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error left without effect: %s (request %d.%d, resource 0x%lx)\n", text,
                 error->request_code, error->minor_code, error->resourceid);
    return 0;
}

}  // namespace

void KeepXErrorsFromEndingTheGame()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, kX11Driver) == 0)
        XSetErrorHandler(ReportXError);
}

}  // namespace platform::sdl
