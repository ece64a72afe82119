// The pixel format every OpenGL view of the editor asks for: the main
// window's viewport and the template dialog's preview alike.
#pragma once

#include "platform/qt/Wgl.h"

// Gives the DC's window a double-buffered RGBA format with 8 bits a colour,
// 32 depth and 8 stencil bits, or the system's first format when none comes
// close. FALSE when the window cannot take a format.
BOOL SetViewPixelFormat(CDC* dc);
