/*
 * Builds a pixel format request for the editor's OpenGL views and sets the format that
 * ChoosePixelFormat picks on the DC's window, falling back to format 1.
 */
#include "shell/ViewPixelFormat.h"

#include "platform/qt/Gdi.h"

BOOL SetViewPixelFormat(CDC* dc)
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cRedBits = 8;
    pfd.cRedShift = 16;
    pfd.cGreenBits = 8;
    pfd.cGreenShift = 8;
    pfd.cBlueBits = 8;
    pfd.cBlueShift = 0;
    pfd.cAccumBits = 64;
    pfd.cAccumRedBits = 16;
    pfd.cAccumGreenBits = 16;
    pfd.cAccumBlueBits = 16;
    pfd.cDepthBits = 32;
    pfd.cStencilBits = 8;
    pfd.iLayerType = PFD_MAIN_PLANE;

    HDC hdc = dc->GetSafeHdc();
    int format = ChoosePixelFormat(hdc, &pfd);
    // When ChoosePixelFormat finds nothing, format 1 is taken, and DescribePixelFormat rewrites
    // pfd with its real layout before SetPixelFormat; if the describe fails, the function returns
    // FALSE.
    if (format == 0) {
        format = 1;
        if (DescribePixelFormat(hdc, format, sizeof(PIXELFORMATDESCRIPTOR), &pfd) == 0)
            return FALSE;
    }
    return SetPixelFormat(hdc, format, &pfd);
}
