/*
 * Presents Win32's WGL and device-context calls over SDL's OpenGL support. Each window owns one
 * embedded RuntimeDC: GetDC hands out that object, and ReleaseDC only checks that the DC belongs
 * to the window. The calls must come in the Win32 order. SetPixelFormat stores the single format,
 * index 1, and only after that does wglCreateContext make an SDL context for the DC's window. A DC
 * is usable only while its window is live.
 */
#include "platform/sdl/SdlState.h"

#include <cstdio>

namespace {

constexpr int kOnlyFormat = 1;
constexpr int kFormatCount = 1;
constexpr BYTE kColorBits = 32;
constexpr BYTE kAlphaBits = 8;
constexpr BYTE kDepthBits = 24;
constexpr BYTE kStencilBits = 8;
constexpr int kNoVerticalSync = 0;

bool IsLiveDC(HDC dc) { return dc && platform::sdl::IsLiveWindow(dc->window); }

}  // namespace

HDC GetDC(HWND window) { return platform::sdl::IsLiveWindow(window) ? &window->dc : nullptr; }

int ReleaseDC(HWND window, HDC dc) { return platform::sdl::IsLiveWindow(window) && dc == &window->dc ? 1 : 0; }

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted)
{
    return IsLiveDC(dc) && wanted ? kOnlyFormat : 0;
}

int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* description)
{
    if (!IsLiveDC(dc) || format != kOnlyFormat)
        return 0;
    // The format count is returned even when no description is asked for or the buffer is too
    // small; the values match the GL attributes set before each window is created.
    if (description && size >= sizeof(PIXELFORMATDESCRIPTOR)) {
        *description = PIXELFORMATDESCRIPTOR{};
        description->dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        description->cColorBits = kColorBits;
        description->cAlphaBits = kAlphaBits;
        description->cDepthBits = kDepthBits;
        description->cStencilBits = kStencilBits;
    }
    return kFormatCount;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*)
{
    if (!IsLiveDC(dc) || format != kOnlyFormat)
        return FALSE;
    dc->pixelFormat = format;
    return TRUE;
}

HGLRC wglCreateContext(HDC dc)
{
    // A DC whose pixel format was never set gets no context.
    if (!IsLiveDC(dc) || dc->pixelFormat == 0)
        return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(dc->window->sdl);
    if (!context) {
        std::fprintf(stderr, "No OpenGL context: %s\n", SDL_GetError());
        return nullptr;
    }
    // Frames are paced by measured time, never by the display's refresh.
    SDL_GL_SetSwapInterval(kNoVerticalSync);
    return new RuntimeGLContext{context, dc->window};
}

BOOL wglMakeCurrent(HDC dc, HGLRC context)
{
    // A null context releases whatever context is current, with or without a live DC.
    if (!context)
        return SDL_GL_MakeCurrent(IsLiveDC(dc) ? dc->window->sdl : nullptr, nullptr) == 0 ? TRUE : FALSE;
    if (!IsLiveDC(dc))
        return FALSE;
    return SDL_GL_MakeCurrent(dc->window->sdl, context->sdl) == 0 ? TRUE : FALSE;
}

BOOL wglDeleteContext(HGLRC context)
{
    if (!context)
        return FALSE;
    // The context is unbound first when it is the current one, so a deleted context never stays
    // current.
    if (SDL_GL_GetCurrentContext() == context->sdl)
        SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(context->sdl);
    delete context;
    return TRUE;
}

BOOL SwapBuffers(HDC dc)
{
    if (!IsLiveDC(dc))
        return FALSE;
    SDL_GL_SwapWindow(dc->window->sdl);
    return TRUE;
}
