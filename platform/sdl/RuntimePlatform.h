// The runtime's side of the platform layer, in the manner of the Win32 API:
// window classes and windows with a window procedure, the message queue,
// keyboard and mouse messages with virtual-key codes, the cursor, display
// modes, pixel formats and OpenGL contexts on a window's own device context,
// and SwapBuffers. It stands on SDL2; no SDL header shows here.
//
// Coordinates: the screen is the desktop (or the display in its changed
// mode); client coordinates are relative to a window's top-left corner.
#pragma once

#include "platform/GL.h"
#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <vector>

using LRESULT = std::intptr_t;
using ATOM = WORD;

struct RuntimeWindow;
struct RuntimeDC;
struct RuntimeGLContext;
using HWND = RuntimeWindow*;
using HDC = RuntimeDC*;
using HGLRC = RuntimeGLContext*;
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Messages (Win32 values) ----
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;

// The function keys the Types.h vocabulary leaves out.
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;

constexpr LPARAM MAKELPARAM(int low, int high)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(low) & 0xFFFF) | ((static_cast<std::uint32_t>(high) & 0xFFFF) << 16));
}
constexpr int LOWORD(std::uintptr_t value) { return static_cast<int>(value & 0xFFFF); }
constexpr int HIWORD(std::uintptr_t value) { return static_cast<int>((value >> 16) & 0xFFFF); }
// Signed client coordinates of a mouse message.
constexpr int GET_X_LPARAM(LPARAM lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }

// Key messages: lParam bit 30 is set when the key was already down, which is
// how an auto-repeat shows; bit 31 is set on a release.
constexpr LPARAM KF_REPEAT_BIT = LPARAM(1) << 30;
constexpr bool IsAutoRepeat(LPARAM keyData) { return (keyData & KF_REPEAT_BIT) != 0; }

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// PeekMessage's removal flag.
constexpr UINT PM_NOREMOVE = 0x0;
constexpr UINT PM_REMOVE = 0x1;

// ---- Window classes and windows ----
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_OWNDC = 0x0020;

constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_THICKFRAME = 0x00040000;  // a sizing border

// A window's picture is the program's OpenGL drawing; there is no brush,
// icon or menu to register.
struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    std::string className;
};

// 0 when the class has no name or no window procedure.
ATOM RegisterClass(const WNDCLASS& windowClass);
// Creates a hidden window of a registered class and sends it WM_CREATE before
// returning. When the procedure answers WM_CREATE with -1 the window is
// destroyed again (without WM_DESTROY) and nullptr is returned.
HWND CreateWindow(const std::string& className, const std::string& title, DWORD style, int x, int y, int width,
                  int height, HWND parent = nullptr);
// Sends WM_DESTROY, then destroys the window. FALSE for a window that is gone.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// SW_SHOWNORMAL, SW_SHOW, SW_SHOWMAXIMIZED (full screen while a display mode
// set by ChangeDisplaySettings is in force), SW_SHOWMINIMIZED, SW_HIDE;
// SW_SHOWNORMAL and SW_RESTORE also bring a maximised or minimised window
// back to its normal size.
BOOL ShowWindow(HWND window, int command);
// Sends WM_PAINT.
BOOL UpdateWindow(HWND window);

inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL GetClientRect(HWND window, CRect* rect);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
int GetSystemMetrics(int index);

// ---- The message queue ----
// Fills `message` with the first waiting message, removing it with PM_REMOVE.
// FALSE when nothing waits. Window, keyboard and mouse events of the system
// are turned into messages here.
BOOL PeekMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT remove);
// Waits for a message; FALSE when it is WM_QUIT.
BOOL GetMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax);
// Nothing to translate: key messages already carry their virtual-key codes.
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessage(const MSG* message);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// ---- The cursor ----
// The display counter of Win32: the cursor shows while it is 0 or more.
int ShowCursor(BOOL show);
BOOL GetCursorPos(CPoint* point);
BOOL SetCursorPos(int x, int y);
BOOL ScreenToClient(HWND window, CPoint* point);
BOOL ClientToScreen(HWND window, CPoint* point);

namespace platform {
// Where the windowing system cannot move the cursor, the layer follows the
// mouse's relative motion instead: a cursor position of its own moves by each
// motion and SetCursorPos sets it, so mouse messages and GetCursorPos read the
// same as with a real cursor. Switched on by the layer itself when needed.
void SetRelativeMouse(bool on);
bool IsRelativeMouse();
}  // namespace platform

// ---- Display modes ----
constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;

struct DEVMODE {
    DWORD dmFields = 0;
    DWORD dmBitsPerPel = 0;
    DWORD dmPelsWidth = 0;
    DWORD dmPelsHeight = 0;
    DWORD dmDisplayFrequency = 0;
};

constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFF;
// Mode `modeNumber` of the display (0, 1, ...), or the current mode. FALSE
// past the last mode.
BOOL EnumDisplaySettings(const char* device, DWORD modeNumber, DEVMODE* mode);

constexpr DWORD CDS_FULLSCREEN = 0x4;
constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_FAILED = -1;
// A display mode belongs to a full-screen window here: the requested size
// becomes the closest mode the display offers, taken by every window shown
// maximised. nullptr, or the desktop's own size, gives the desktop back.
LONG ChangeDisplaySettings(const DEVMODE* mode, DWORD flags);

namespace platform {
// The index in `modes` of the mode closest in size to `wanted` (least sum of
// the width and height differences; among equal sizes one with the same
// refresh rate, then the same colour depth, then the first); -1 when empty.
int ChooseClosestDisplayMode(const DEVMODE& wanted, const std::vector<DEVMODE>& modes);
}  // namespace platform

// ---- Pixel formats, OpenGL contexts ----
constexpr DWORD PFD_DOUBLEBUFFER = 0x1;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x4;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x20;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_MAIN_PLANE = 0;

struct PIXELFORMATDESCRIPTOR {
    WORD nSize = sizeof(PIXELFORMATDESCRIPTOR);
    WORD nVersion = 1;
    DWORD dwFlags = 0;
    BYTE iPixelType = PFD_TYPE_RGBA;
    BYTE cColorBits = 0;
    BYTE cAlphaBits = 0;
    BYTE cDepthBits = 0;
    BYTE cStencilBits = 0;
    BYTE iLayerType = PFD_MAIN_PLANE;
};

// A window's own device context: the same one for every call.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// Windows here offer one format, 1: double-buffered RGBA with 8 bits per
// channel, a 24-bit depth and an 8-bit stencil buffer.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted);
int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* description);
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* description);
// A compatibility-profile context (OpenGL 1.1 calls), made current, with
// vertical sync off. nullptr without a pixel format or a context.
HGLRC wglCreateContext(HDC dc);
BOOL wglMakeCurrent(HDC dc, HGLRC context);
BOOL wglDeleteContext(HGLRC context);
BOOL SwapBuffers(HDC dc);
