/*
 * Emulates Win32's window classes, windows and message loop on SDL. g_windows owns each
 * RuntimeWindow, and an HWND is a raw pointer into it, so every entry point checks IsLiveWindow
 * before using a handle. Messages collect in the single g_queue. PeekMessage first drains SDL's
 * events into it through TranslateEvent, then takes the oldest matching message, while PostMessage
 * and PostQuitMessage append to it directly. CreateWindow, DestroyWindow, ShowWindow, UpdateWindow
 * and SendMessage instead call the window procedure at once, and a procedure may destroy its
 * window inside such a call, which is why liveness is checked again afterwards.
 */
#include "platform/sdl/SdlState.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// Keyed by class name; registering a name again replaces its entry.
std::map<std::string, WNDCLASS> g_classes;
// Kept in creation order, so the front is the oldest live window, the one FirstWindow returns.
// Removing an entry frees the window, and its HWND must not be used after that.
std::vector<std::unique_ptr<RuntimeWindow>> g_windows;
// A null hwnd marks a message for no window; PeekMessage with a window filter passes over such
// messages unless they are WM_QUIT.
std::deque<MSG> g_queue;

// A WM_CREATE result of -1 makes CreateWindow destroy the window and return null.
constexpr LRESULT kCreationRefused = -1;

void SetDefaultGLAttributes()
{
    // GL attributes must be set before the window exists: some drivers pick
    // the window's visual from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

void PumpSystemEvents()
{
    if (!platform::sdl::EnsureVideo())
        return;
    // Everything queued, events put back by a box included: SDL_PollEvent
    // stops at the mark of its previous call.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        platform::sdl::TranslateEvent(event, g_queue);
}

void ForgetWindow(HWND window)
{
    // Queued messages for the window are removed before it is freed, so no later PeekMessage hands
    // out its handle.
    g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(), [window](const MSG& m) { return m.hwnd == window; }),
                  g_queue.end());
    g_windows.erase(std::remove_if(g_windows.begin(), g_windows.end(),
                                   [window](const std::unique_ptr<RuntimeWindow>& w) { return w.get() == window; }),
                    g_windows.end());
}

void DestroyWithoutMessage(HWND window)
{
    if (window->sdl)
        SDL_DestroyWindow(window->sdl);
    ForgetWindow(window);
}

}  // namespace

namespace platform::sdl {

bool EnsureVideo()
{
    // SDL_WasInit makes repeated calls return at once, so the X error handler is installed only on
    // the first successful start.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // After SDL's own start, which puts in a handler that ends the program.
        KeepXErrorsFromEndingTheGame();
        return true;
    }
    std::fprintf(stderr, "No video: %s\n", SDL_GetError());
    return false;
}

bool IsLiveWindow(HWND window)
{
    return window && std::any_of(g_windows.begin(), g_windows.end(),
                                 [window](const std::unique_ptr<RuntimeWindow>& w) { return w.get() == window; });
}

HWND WindowOfSdlId(Uint32 windowId)
{
    if (windowId == 0)
        return FirstWindow();
    for (const auto& window : g_windows) {
        if (window->sdl && SDL_GetWindowID(window->sdl) == windowId)
            return window.get();
    }
    return nullptr;
}

HWND FirstWindow() { return g_windows.empty() ? nullptr : g_windows.front().get(); }

WPARAM SizeKind(HWND window)
{
    return (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MAXIMIZED) != 0 ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

void TellClientSize(HWND window)
{
    CRect client;
    // toldSize is the same record TranslateWindowEvent checks, so a given size reaches the
    // procedure only once, whichever path sees it first.
    if (!GetClientRect(window, &client) || window->toldSize == client.Size())
        return;
    window->toldSize = client.Size();
    // The procedure is called directly, not through the queue, so it has its size before
    // ShowWindow returns.
    window->procedure(window, WM_SIZE, SizeKind(window), MAKELPARAM(client.Width(), client.Height()));
}

CPoint WindowOrigin(HWND window)
{
    CPoint origin;
    // A dead window yields (0, 0), so the coordinate arithmetic then leaves points unchanged.
    if (IsLiveWindow(window) && window->sdl)
        SDL_GetWindowPosition(window->sdl, &origin.x, &origin.y);
    return origin;
}

}  // namespace platform::sdl

ATOM RegisterClass(const WNDCLASS& windowClass)
{
    // An empty name or a missing procedure registers nothing and returns 0.
    if (windowClass.className.empty() || !windowClass.lpfnWndProc)
        return 0;
    g_classes[windowClass.className] = windowClass;
    // The atom is the class count after registering: registering A and then B gives 1 and 2, and
    // registering A again gives 2, with A replaced.
    return static_cast<ATOM>(g_classes.size());
}

HWND CreateWindow(const std::string& className, const std::string& title, DWORD style, int x, int y, int width,
                  int height, HWND)
{
    const auto found = g_classes.find(className);
    if (found == g_classes.end() || !platform::sdl::EnsureVideo())
        return nullptr;
    // The attributes are set each time, just before the window is made, so every window's visual
    // follows them.
    SetDefaultGLAttributes();
    // The window is created hidden; ShowWindow makes it visible and sends the first WM_SIZE.
    // WS_POPUP maps to no border and WS_THICKFRAME to a resizable window; no other style bit is
    // read.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (style & WS_POPUP)
        flags |= SDL_WINDOW_BORDERLESS;
    if (style & WS_THICKFRAME)
        flags |= SDL_WINDOW_RESIZABLE;
    // Sizes below 1 are raised to 1 for SDL; the last argument is not used.
    SDL_Window* sdlWindow = SDL_CreateWindow(title.c_str(), x, y, std::max(width, 1), std::max(height, 1), flags);
    if (!sdlWindow) {
        std::fprintf(stderr, "No window: %s\n", SDL_GetError());
        return nullptr;
    }
    auto window = std::make_unique<RuntimeWindow>();
    window->sdl = sdlWindow;
    window->procedure = found->second.lpfnWndProc;
    window->dc.window = window.get();
    HWND handle = window.get();
    // The window is registered before WM_CREATE, so the procedure can already use its handle.
    g_windows.push_back(std::move(window));

    // A refusal, or the procedure destroying the window during WM_CREATE, ends in nullptr.
    if (handle->procedure(handle, WM_CREATE, 0, 0) == kCreationRefused) {
        if (platform::sdl::IsLiveWindow(handle))
            DestroyWithoutMessage(handle);
        return nullptr;
    }
    return platform::sdl::IsLiveWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND window)
{
    if (!platform::sdl::IsLiveWindow(window))
        return FALSE;
    // WM_DESTROY is sent while the window still exists, so the procedure can still use it.
    window->procedure(window, WM_DESTROY, 0, 0);
    // The procedure may have destroyed the window itself.
    if (platform::sdl::IsLiveWindow(window))
        DestroyWithoutMessage(window);
    return TRUE;
}

BOOL IsWindow(HWND window) { return platform::sdl::IsLiveWindow(window) ? TRUE : FALSE; }

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM)
{
    // Closing destroys the window, so a procedure that passes WM_CLOSE on here receives
    // WM_DESTROY; every other message is ignored and gives 0.
    if (message == WM_CLOSE)
        DestroyWindow(window);
    return 0;
}

BOOL ShowWindow(HWND window, int command)
{
    if (!platform::sdl::IsLiveWindow(window))
        return FALSE;
    SDL_Window* sdlWindow = window->sdl;
    // The result is the visibility before this call, as Win32's ShowWindow returns.
    const bool wasVisible = (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN) != 0;
    switch (command) {
    case SW_HIDE: SDL_HideWindow(sdlWindow); break;
    case SW_SHOWMINIMIZED: SDL_ShowWindow(sdlWindow); SDL_MinimizeWindow(sdlWindow); break;
    // Showing comes first, then ApplyDisplayMode takes the stored game mode full screen or
    // maximises the window on the desktop.
    case SW_SHOWMAXIMIZED:
        SDL_ShowWindow(sdlWindow);
        platform::sdl::ApplyDisplayMode(window, true);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        // Full screen is left before showing, so a restored window does not appear in the game
        // mode.
        platform::sdl::ApplyDisplayMode(window, false);
        SDL_ShowWindow(sdlWindow);
        // Leaving full screen does not end SDL's maximised state.
        if (SDL_GetWindowFlags(sdlWindow) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
            SDL_RestoreWindow(sdlWindow);
        break;
    default:
        platform::sdl::ApplyDisplayMode(window, false);
        SDL_ShowWindow(sdlWindow);
        break;
    }
    // A window system tells a newly shown window its size; SDL reports only
    // changes, so the layer tells it here, before the first paint.
    if (command != SW_HIDE && platform::sdl::IsLiveWindow(window))
        platform::sdl::TellClientSize(window);
    return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window)
{
    if (!platform::sdl::IsLiveWindow(window))
        return FALSE;
    window->procedure(window, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    if (!platform::sdl::IsLiveWindow(window))
        return FALSE;
    // Position and size change independently according to the flags; sizes below 1 are raised to
    // 1.
    if (!(flags & SWP_NOMOVE))
        SDL_SetWindowPosition(window->sdl, x, y);
    if (!(flags & SWP_NOSIZE))
        SDL_SetWindowSize(window->sdl, std::max(width, 1), std::max(height, 1));
    // Only HWND_TOPMOST is acted on; any other insertAfter leaves the stacking as it was.
    if (insertAfter == HWND_TOPMOST)
        SDL_SetWindowAlwaysOnTop(window->sdl, SDL_TRUE);
    return TRUE;
}

BOOL GetClientRect(HWND window, CRect* rect)
{
    if (!platform::sdl::IsLiveWindow(window) || !rect)
        return FALSE;
    int width = 0, height = 0;
    // SDL's window size is the client area, so the rectangle always starts at (0, 0).
    SDL_GetWindowSize(window->sdl, &width, &height);
    *rect = CRect(0, 0, width, height);
    return TRUE;
}

BOOL PeekMessage(MSG* message, HWND window, UINT, UINT, UINT remove)
{
    // Pumps on every call, so new SDL events are in the queue before the search.
    PumpSystemEvents();
    // A null window takes any message; otherwise only the window's own messages and WM_QUIT match.
    // The message-range arguments are not used.
    const auto found = std::find_if(g_queue.begin(), g_queue.end(), [window](const MSG& m) {
        return !window || m.hwnd == window || m.message == WM_QUIT;
    });
    if (found == g_queue.end())
        return FALSE;
    if (message)
        *message = *found;
    // Without PM_REMOVE the message stays where it is, for the next call.
    if (remove & PM_REMOVE)
        g_queue.erase(found);
    return TRUE;
}

BOOL GetMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax)
{
    MSG taken;
    while (!PeekMessage(&taken, window, filterMin, filterMax, PM_REMOVE)) {
        // SDL_WaitEvent with null blocks until an event is pending without taking it, and the next
        // PeekMessage pumps that event into the queue.
        if (!platform::sdl::EnsureVideo() || SDL_WaitEvent(nullptr) != 1) {
            taken = MSG{nullptr, WM_QUIT, 1, 0};  // nothing can ever arrive
            break;
        }
    }
    if (message)
        *message = taken;
    // Returns FALSE for WM_QUIT, whether posted or made up above, which ends a standard message
    // loop.
    return taken.message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* message)
{
    // No character messages are generated; the call only reports whether the message was a key
    // message.
    return message && (message->message == WM_KEYDOWN || message->message == WM_KEYUP) ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* message)
{
    // Thread messages and messages for destroyed windows return 0 without calling anything.
    if (!message || !platform::sdl::IsLiveWindow(message->hwnd))
        return 0;
    return message->hwnd->procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!platform::sdl::IsLiveWindow(window))
        return 0;
    return window->procedure(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null window posts a message for no window; a handle that is not live is refused.
    if (window && !platform::sdl::IsLiveWindow(window))
        return FALSE;
    g_queue.push_back(MSG{window, message, wParam, lParam});
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    // The exit code travels in wParam, and GetMessage returns FALSE once this message is taken.
    g_queue.push_back(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0});
}
