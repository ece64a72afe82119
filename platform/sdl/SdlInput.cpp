/*
 * Turns SDL keyboard, mouse, window and quit events into Win32 messages at the end of the layer's
 * queue, and emulates the cursor calls. The cursor is followed in g_cursor, in screen coordinates.
 * Mouse events, SetCursorPos and TrackCursor update it, and GetCursorPos reads the system pointer
 * only while none of them has yet. In relative mode g_cursor moves by each event's deltas instead
 * of taking the event's position, and button messages take their position from it. ShowCursor
 * keeps Win32's display counter and, on Wayland, turns relative mode on while the cursor is
 * hidden.
 */
#include "platform/sdl/SdlState.h"

#include <cstring>

namespace {

CPoint g_cursor;  // screen coordinates
// Until the first mouse event or warp, the cursor is wherever the system's
// pointer was when the program started, not at the screen's corner.
bool g_cursorTracked = false;
// Win32's display counter: the cursor shows while it is 0 or more. It starts at 0, so one
// ShowCursor(FALSE) hides the cursor and one ShowCursor(TRUE) brings it back.
int g_cursorCounter = 0;
// Mirrors SDL's relative mode as set through SetRelativeMouse; motion and button translation both
// branch on it.
bool g_relativeMouse = false;

struct KeyName {
    SDL_Scancode scancode;
    int virtualKey;
};

// Keys by position, not by the layout's letters, so that W A S D stay where
// the player's fingers are on any keyboard layout.
constexpr KeyName kNamedKeys[] = {
    {SDL_SCANCODE_BACKSPACE, VK_BACK}, {SDL_SCANCODE_TAB, VK_TAB},       {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN}, {SDL_SCANCODE_LSHIFT, VK_SHIFT}, {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},  {SDL_SCANCODE_RCTRL, VK_CONTROL}, {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},      {SDL_SCANCODE_PAUSE, VK_PAUSE},   {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, VK_SPACE},    {SDL_SCANCODE_PAGEUP, VK_PRIOR},  {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_END, VK_END},        {SDL_SCANCODE_HOME, VK_HOME},     {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},          {SDL_SCANCODE_RIGHT, VK_RIGHT},   {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_INSERT, VK_INSERT},  {SDL_SCANCODE_DELETE, VK_DELETE},
};

constexpr int kFunctionKeys = 12;
// Bits 16 to 23 of a key message's lParam hold the scan code, and bit 31 marks a release.
constexpr LPARAM kReleaseBit = LPARAM(1) << 31;
constexpr int kScancodeShift = 16;

// Repeat count 1 and the scan code, as Win32 packs a key message's lParam.
LPARAM KeyData(const SDL_KeyboardEvent& key, bool pressed)
{
    // The scan code is cut to 8 bits. Example: a first press of scan code 26 gives 1 | 26 << 16.
    // Its release adds the repeat flag and bit 31, and an auto-repeated press adds the repeat flag
    // alone.
    LPARAM data = 1 | (static_cast<LPARAM>(key.keysym.scancode & 0xFF) << kScancodeShift);
    if (!pressed)
        data |= KF_REPEAT_BIT | kReleaseBit;
    else if (key.repeat)
        data |= KF_REPEAT_BIT;
    return data;
}

void TranslateKey(const SDL_KeyboardEvent& key, bool pressed, std::deque<MSG>& queue)
{
    const int virtualKey = platform::sdl::VirtualKeyOf(key.keysym.scancode);
    HWND window = platform::sdl::WindowOfSdlId(key.windowID);
    // Keys the layer does not name, and events for windows it did not make, are dropped.
    if (virtualKey == 0 || !window)
        return;
    queue.push_back(MSG{window, pressed ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(virtualKey), KeyData(key, pressed)});
}

// Button and modifier state are read from SDL at translation time, not taken from the event.
WPARAM MouseKeyFlags()
{
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    WPARAM flags = 0;
    if (buttons & SDL_BUTTON_LMASK)
        flags |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK)
        flags |= MK_RBUTTON;
    if (buttons & SDL_BUTTON_MMASK)
        flags |= MK_MBUTTON;
    const SDL_Keymod modifiers = SDL_GetModState();
    if (modifiers & KMOD_SHIFT)
        flags |= MK_SHIFT;
    if (modifiers & KMOD_CTRL)
        flags |= MK_CONTROL;
    return flags;
}

// The client point a mouse event stands for, and the cursor moved there.
CPoint FollowMouse(HWND window, int x, int y, int dx, int dy)
{
    // Example: with the window at (100, 50), an absolute event at (10, 20) puts the cursor at
    // (110, 70) and returns (10, 20). A relative move of (5, -3) then puts it at (115, 67) and
    // returns (15, 17).
    const CPoint origin = platform::sdl::WindowOrigin(window);
    g_cursorTracked = true;
    if (g_relativeMouse)
        g_cursor = g_cursor + CPoint(dx, dy);
    else
        g_cursor = origin + CPoint(x, y);
    return g_cursor - origin;
}

void TranslateMotion(const SDL_MouseMotionEvent& motion, std::deque<MSG>& queue)
{
    HWND window = platform::sdl::WindowOfSdlId(motion.windowID);
    if (!window)
        return;
    const CPoint client = FollowMouse(window, motion.x, motion.y, motion.xrel, motion.yrel);
    queue.push_back(MSG{window, WM_MOUSEMOVE, MouseKeyFlags(), MAKELPARAM(client.x, client.y)});
}

UINT ButtonMessage(Uint8 button, bool pressed)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return pressed ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case SDL_BUTTON_RIGHT: return pressed ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case SDL_BUTTON_MIDDLE: return pressed ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    // Any other button gives 0, and the caller drops it.
    default: return 0;
    }
}

void TranslateButton(const SDL_MouseButtonEvent& press, bool pressed, std::deque<MSG>& queue)
{
    const UINT message = ButtonMessage(press.button, pressed);
    HWND window = platform::sdl::WindowOfSdlId(press.windowID);
    if (message == 0 || !window)
        return;
    // In relative motion the event's own position is not the cursor's.
    const CPoint client = g_relativeMouse ? g_cursor - platform::sdl::WindowOrigin(window) : CPoint(press.x, press.y);
    queue.push_back(MSG{window, message, MouseKeyFlags(), MAKELPARAM(client.x, client.y)});
}

void TranslateWindowEvent(const SDL_WindowEvent& change, std::deque<MSG>& queue)
{
    HWND window = platform::sdl::WindowOfSdlId(change.windowID);
    if (!window)
        return;
    switch (change.event) {
    // toldSize is shared with TellClientSize, so a size already sent when the window was shown is
    // not queued again; a new size is queued with the maximised or restored kind.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (window->toldSize == CSize(change.data1, change.data2))
            break;  // told already, when the window was shown
        window->toldSize = CSize(change.data1, change.data2);
        queue.push_back(MSG{window, WM_SIZE, platform::sdl::SizeKind(window), MAKELPARAM(change.data1, change.data2)});
        break;
    case SDL_WINDOWEVENT_EXPOSED: queue.push_back(MSG{window, WM_PAINT, 0, 0}); break;
    case SDL_WINDOWEVENT_CLOSE: queue.push_back(MSG{window, WM_CLOSE, 0, 0}); break;
    default: break;
    }
}

}  // namespace

namespace platform::sdl {

int VirtualKeyOf(SDL_Scancode scancode)
{
    // Relies on SDL's letter, digit and F1 to F12 scan codes each being consecutive; SDL places 0
    // after 9, hence its own case. Example: SDL_SCANCODE_C is two past A and gives 'C'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0)
        return '0';
    if (scancode >= SDL_SCANCODE_F1 && scancode < SDL_SCANCODE_F1 + kFunctionKeys)
        return VK_F1 + (scancode - SDL_SCANCODE_F1);
    for (const KeyName& key : kNamedKeys) {
        if (key.scancode == scancode)
            return key.virtualKey;
    }
    return 0;
}

void TranslateEvent(const SDL_Event& event, std::deque<MSG>& queue)
{
    // With no window at all, every event is ignored; a quit passes this check but finds no window
    // to close below.
    if (!FirstWindow() && event.type != SDL_QUIT)
        return;
    switch (event.type) {
    case SDL_KEYDOWN: TranslateKey(event.key, true, queue); break;
    case SDL_KEYUP: TranslateKey(event.key, false, queue); break;
    case SDL_MOUSEMOTION: TranslateMotion(event.motion, queue); break;
    case SDL_MOUSEBUTTONDOWN: TranslateButton(event.button, true, queue); break;
    case SDL_MOUSEBUTTONUP: TranslateButton(event.button, false, queue); break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(event.window, queue); break;
    // A quit request becomes WM_CLOSE to the first window, not WM_QUIT, so the window procedure
    // decides whether the program ends.
    case SDL_QUIT:
        if (HWND window = FirstWindow())
            queue.push_back(MSG{window, WM_CLOSE, 0, 0});
        break;
    default: break;
    }
}

CPoint TrackedCursor() { return g_cursor; }
// Marks the cursor as known, so GetCursorPos stops asking the system.
void TrackCursor(CPoint screen)
{
    g_cursor = screen;
    g_cursorTracked = true;
}

}  // namespace platform::sdl

namespace platform {

void SetRelativeMouse(bool on)
{
    // The flag is set even without video, so the translation of later events still follows it.
    g_relativeMouse = on;
    if (sdl::EnsureVideo())
        SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

bool IsRelativeMouse() { return g_relativeMouse; }

}  // namespace platform

namespace {
// Wayland lets no client move the pointer.
bool CursorCannotBeWarped()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "wayland") == 0;
}
}  // namespace

int ShowCursor(BOOL show)
{
    // The counter changes even when video cannot start, so the returned count stays Win32's.
    g_cursorCounter += show ? 1 : -1;
    if (platform::sdl::EnsureVideo()) {
        const bool visible = g_cursorCounter >= 0;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        // Where the pointer cannot be warped, hiding the cursor switches to relative mode, so
        // motion still arrives as deltas.
        if (CursorCannotBeWarped())
            platform::SetRelativeMouse(!visible);
    }
    return g_cursorCounter;
}

BOOL GetCursorPos(CPoint* point)
{
    if (!point)
        return FALSE;
    // A driver without a pointer of its own (offscreen) reports (0, 0).
    if (!g_cursorTracked && !g_relativeMouse && platform::sdl::EnsureVideo()) {
        // Read only once; after that, events and warps keep g_cursor current, and in relative mode
        // the system pointer does not stand for the cursor.
        SDL_GetGlobalMouseState(&g_cursor.x, &g_cursor.y);
        g_cursorTracked = true;
    }
    *point = g_cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    // The position is recorded first, so GetCursorPos returns it even when no warp happens.
    g_cursor = CPoint(x, y);
    g_cursorTracked = true;
    // In relative mode the pointer is not moved; only the followed position changes.
    if (g_relativeMouse)
        return TRUE;
    HWND window = platform::sdl::FirstWindow();
    if (!window)
        return TRUE;
    // SDL warps in client coordinates, so the window's origin is taken off first.
    const CPoint client = g_cursor - platform::sdl::WindowOrigin(window);
    SDL_WarpMouseInWindow(window->sdl, client.x, client.y);
    return TRUE;
}

BOOL ScreenToClient(HWND window, CPoint* point)
{
    if (!platform::sdl::IsLiveWindow(window) || !point)
        return FALSE;
    *point = *point - platform::sdl::WindowOrigin(window);
    return TRUE;
}

BOOL ClientToScreen(HWND window, CPoint* point)
{
    if (!platform::sdl::IsLiveWindow(window) || !point)
        return FALSE;
    *point = *point + platform::sdl::WindowOrigin(window);
    return TRUE;
}
