// What the SDL side of the layer keeps between calls: the video subsystem,
// the windows with their own device contexts, the message queue, the cursor
// and the display mode in force. Seen only by platform/sdl/.
#pragma once

#include "platform/sdl/RuntimePlatform.h"

#include <SDL.h>

#include <deque>
#include <optional>
#include <string>

struct RuntimeDC {
    RuntimeWindow* window = nullptr;
    int pixelFormat = 0;
};

struct RuntimeWindow {
    SDL_Window* sdl = nullptr;
    WNDPROC procedure = nullptr;
    RuntimeDC dc;
    // The client size the procedure last heard in a size message: a window
    // made at its final size gets no size change from SDL, yet its program
    // sets up its view on the first size message.
    std::optional<CSize> toldSize;
};

struct RuntimeGLContext {
    SDL_GLContext sdl = nullptr;
    RuntimeWindow* window = nullptr;
};

namespace platform::sdl {

// Starts SDL's video subsystem once; false (with SDL's error on stderr) when
// there is no video driver at all.
bool EnsureVideo();
// On an X display: a protocol error is reported on stderr instead of
// ending the program (XErrors.cpp).
void KeepXErrorsFromEndingTheGame();

// Only windows made by CreateWindow and not yet destroyed.
bool IsLiveWindow(HWND window);
// The window of an SDL window id; events without a window (id 0) belong to
// the first window, events of windows the layer did not make (a box's, one
// destroyed) to none: nullptr.
HWND WindowOfSdlId(Uint32 windowId);
// The window that SetCursorPos and the display mode act on: the first live one.
HWND FirstWindow();

// Sends WM_SIZE when the window's client size is not the one its procedure
// last heard of (or it heard none yet).
void TellClientSize(HWND window);
// SIZE_MAXIMIZED or SIZE_RESTORED, the wParam of the window's size message.
WPARAM SizeKind(HWND window);

// Turns one SDL event into messages at the end of the queue.
void TranslateEvent(const SDL_Event& event, std::deque<MSG>& queue);
// SDL's scan code as a Win32 virtual-key code; 0 for keys the layer does not name.
int VirtualKeyOf(SDL_Scancode scancode);

// The cursor as the layer follows it, in screen coordinates.
CPoint TrackedCursor();
void TrackCursor(CPoint screen);
CPoint WindowOrigin(HWND window);

// The mode a full-screen window takes, when ChangeDisplaySettings set one.
std::optional<SDL_DisplayMode> GameDisplayMode();
void ApplyDisplayMode(HWND window, bool maximised);

}  // namespace platform::sdl
