// Pixel formats and rendering contexts for a window's device context, as WGL
// offers them, over EGL.
//
// A window (or child control) gets a pixel format once; contexts made on its
// device context render into an offscreen picture of the window's client size
// that follows the window when it is resized. SwapBuffers copies that picture
// into the window's pixel surface at the window's place, which is how the 3-D
// view reaches the screen. Several contexts may exist at once (one per view);
// wglMakeCurrent switches between them.
#pragma once

#include "platform/GL.h"
#include "platform/Types.h"

class CDC;
using HDC = CDC*;
using HGLRC = struct GLContext*;

struct PIXELFORMATDESCRIPTOR {
    WORD nSize = 0;
    WORD nVersion = 0;
    DWORD dwFlags = 0;
    BYTE iPixelType = 0;
    BYTE cColorBits = 0;
    BYTE cRedBits = 0;
    BYTE cRedShift = 0;
    BYTE cGreenBits = 0;
    BYTE cGreenShift = 0;
    BYTE cBlueBits = 0;
    BYTE cBlueShift = 0;
    BYTE cAlphaBits = 0;
    BYTE cAlphaShift = 0;
    BYTE cAccumBits = 0;
    BYTE cAccumRedBits = 0;
    BYTE cAccumGreenBits = 0;
    BYTE cAccumBlueBits = 0;
    BYTE cAccumAlphaBits = 0;
    BYTE cDepthBits = 0;
    BYTE cStencilBits = 0;
    BYTE cAuxBuffers = 0;
    BYTE iLayerType = 0;
    BYTE bReserved = 0;
    DWORD dwLayerMask = 0;
    DWORD dwVisibleMask = 0;
    DWORD dwDamageMask = 0;
};
using LPPIXELFORMATDESCRIPTOR = PIXELFORMATDESCRIPTOR*;

// dwFlags.
constexpr DWORD PFD_DOUBLEBUFFER = 0x1;
constexpr DWORD PFD_STEREO = 0x2;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x4;
constexpr DWORD PFD_DRAW_TO_BITMAP = 0x8;
constexpr DWORD PFD_SUPPORT_GDI = 0x10;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x20;
// iPixelType and iLayerType.
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_TYPE_COLORINDEX = 1;
constexpr BYTE PFD_MAIN_PLANE = 0;

// The 1-based index of the format closest to `pfd`; 0 when there is none.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd);
// Gives the DC's window its pixel format. A window keeps its format: setting
// a different one while a context of the window lives fails.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* pfd);
// Fills `pfd` (when not null and `size` is large enough) with the description
// of `format`. Returns the number of formats, or 0 for a bad index.
int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* pfd);
// The format of the DC's window, 0 when it has none.
int GetPixelFormat(HDC dc);

// nullptr when the DC's window has no pixel format or no context can be made.
HGLRC wglCreateContext(HDC dc);
// Makes `context` current on this thread, drawing into the DC's window;
// a null context makes none current.
BOOL wglMakeCurrent(HDC dc, HGLRC context);
// A current context is released first.
BOOL wglDeleteContext(HGLRC context);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();

// Shows the picture of the DC's window: copies it into the window's surface.
BOOL SwapBuffers(HDC dc);
