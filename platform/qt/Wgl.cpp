#include "platform/qt/Wgl.h"

#include "platform/qt/Gdi.h"
#include "platform/qt/Surface.h"
#include "platform/qt/Window.h"
#include "platform/qt/internal/OpenGLPresence.h"
#include "platform/qt/internal/WindowHooks.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// A rendering context: the EGL context and the format it was made for.
struct GLContext {
    EGLContext egl = EGL_NO_CONTEXT;
    int format = 0;
    CWnd* home = nullptr;  // the window whose DC made it
};

namespace {

// Offscreen targets are EGL pbuffers rather than framebuffer objects: the
// system's code then sees a plain default framebuffer (GL_BACK and all), and a
// resize only swaps the EGL surface under the context, with no GL state of the
// system's code to save or rebind.

constexpr DWORD kFormatFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
constexpr WORD kDescriptorVersion = 1;
// Formats with these channel depths are offered; deeper or float buffers have
// no place in an 8-bit-per-channel descriptor and would only be read back narrowed.
constexpr int kMaxChannelBits = 8;
constexpr int kRgbColourBits = 24;  // what a request for 32 colour bits means without alpha
constexpr std::uint32_t kOpaqueAlpha = 0xFF000000u;

struct PixelFormat {
    EGLConfig config = nullptr;
    int red = 0, green = 0, blue = 0, alpha = 0;
    int depth = 0, stencil = 0;
    int bufferSize = 0;
    int ColourBits() const { return red + green + blue; }
};

// The offscreen picture of a window that has a pixel format.
struct Drawable {
    CWnd* window = nullptr;
    int format = 0;
    CSize size;
    EGLSurface surface = EGL_NO_SURFACE;
    int resizeToken = 0;
    int liveContexts = 0;              // contexts made on this window
    GLContext* lastBound = nullptr;    // a context that can read the surface back
    std::vector<std::uint32_t> readback;
};

struct CurrentBinding {
    GLContext* context = nullptr;
    HDC dc = nullptr;
};
thread_local CurrentBinding t_current;

int ConfigAttribute(EGLDisplay display, EGLConfig config, EGLint attribute)
{
    EGLint value = 0;
    eglGetConfigAttrib(display, config, attribute, &value);
    return value;
}

bool ClientSupports(const char* extension)
{
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions)
        return false;
    const std::string list = std::string(" ") + extensions + " ";
    return list.find(std::string(" ") + extension + " ") != std::string::npos;
}

// Mesa's surfaceless platform needs no display server; the default display is
// the fallback where that platform is missing.
EGLDisplay OpenDisplay()
{
    if (ClientSupports("EGL_MESA_platform_surfaceless")) {
        EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
            return display;
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
        return display;
    return EGL_NO_DISPLAY;
}

bool IsEightBitFormat(const PixelFormat& f)
{
    const int channels[] = {f.red, f.green, f.blue};
    for (int bits : channels)
        if (bits < 1 || bits > kMaxChannelBits)
            return false;
    return f.alpha <= kMaxChannelBits;
}

std::vector<PixelFormat> ListFormats(EGLDisplay display)
{
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                             EGL_COLOR_BUFFER_TYPE, EGL_RGB_BUFFER, EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(display, wanted, nullptr, 0, &count) || count <= 0)
        return {};
    std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
    if (!eglChooseConfig(display, wanted, configs.data(), count, &count))
        return {};
    configs.resize(static_cast<std::size_t>(std::max(count, 0)));

    std::vector<PixelFormat> formats;
    for (EGLConfig config : configs) {
        // A pixel format describes no multisampling, so such configs are left out.
        if (ConfigAttribute(display, config, EGL_SAMPLES) != 0)
            continue;
        PixelFormat f;
        f.config = config;
        f.red = ConfigAttribute(display, config, EGL_RED_SIZE);
        f.green = ConfigAttribute(display, config, EGL_GREEN_SIZE);
        f.blue = ConfigAttribute(display, config, EGL_BLUE_SIZE);
        f.alpha = ConfigAttribute(display, config, EGL_ALPHA_SIZE);
        f.depth = ConfigAttribute(display, config, EGL_DEPTH_SIZE);
        f.stencil = ConfigAttribute(display, config, EGL_STENCIL_SIZE);
        f.bufferSize = ConfigAttribute(display, config, EGL_BUFFER_SIZE);
        if (IsEightBitFormat(f))
            formats.push_back(f);
    }
    return formats;
}

// The process-wide EGL state: the display, the formats it offers, the windows
// that have a pixel format and the live contexts.
class GLState {
public:
    static GLState& Instance()
    {
        static GLState state;
        return state;
    }

    bool Ready() const { return m_display != EGL_NO_DISPLAY; }
    EGLDisplay Display() const { return m_display; }
    int FormatCount() const { return static_cast<int>(m_formats.size()); }
    bool ValidFormat(int format) const { return format >= 1 && format <= FormatCount(); }
    const PixelFormat& Format(int format) const { return m_formats[static_cast<std::size_t>(format - 1)]; }
    const std::vector<PixelFormat>& Formats() const { return m_formats; }

    Drawable* FindDrawable(CWnd* window)
    {
        auto it = m_drawables.find(window);
        return it == m_drawables.end() ? nullptr : it->second.get();
    }
    Drawable& AddDrawable(CWnd* window, int format);
    void ReleaseDrawable(CWnd* window);
    bool RecreateSurface(Drawable& drawable);
    bool EnsureSurface(Drawable& drawable)
    {
        return drawable.surface != EGL_NO_SURFACE || RecreateSurface(drawable);
    }

    bool IsLive(GLContext* context) const { return context && m_contexts.count(context) != 0; }
    GLContext* CreateContext(Drawable& drawable);
    void DestroyContext(GLContext* context);

private:
    GLState() : m_display(OpenDisplay())
    {
        if (Ready())
            m_formats = ListFormats(m_display);
    }

    EGLDisplay m_display;
    std::vector<PixelFormat> m_formats;
    std::map<CWnd*, std::unique_ptr<Drawable>> m_drawables;
    std::set<GLContext*> m_contexts;
};

CSize ClientSize(CWnd* window)
{
    CRect client;
    window->GetClientRect(&client);
    return client.Size();
}

Drawable& GLState::AddDrawable(CWnd* window, int format)
{
    auto drawable = std::make_unique<Drawable>();
    drawable->window = window;
    drawable->format = format;
    drawable->size = ClientSize(window);
    Drawable* raw = drawable.get();
    raw->resizeToken = platform::internal::SubscribeResize(window, [this, raw](CSize size) {
        raw->size = size;
        if (raw->surface != EGL_NO_SURFACE)
            RecreateSurface(*raw);
    });
    m_drawables[window] = std::move(drawable);
    return *raw;
}

void GLState::ReleaseDrawable(CWnd* window)
{
    auto it = m_drawables.find(window);
    if (it == m_drawables.end())
        return;
    Drawable& drawable = *it->second;
    platform::internal::UnsubscribeResize(drawable.resizeToken);
    // A surface still current is only marked for deletion by EGL and goes
    // when it is released.
    if (drawable.surface != EGL_NO_SURFACE)
        eglDestroySurface(m_display, drawable.surface);
    m_drawables.erase(it);
}

// Makes a surface of the drawable's current size; a context drawing into the
// old surface moves to the new one, so the next frame renders at the new size.
bool GLState::RecreateSurface(Drawable& drawable)
{
    const EGLint attributes[] = {EGL_WIDTH, std::max(drawable.size.cx, 1), EGL_HEIGHT,
                                 std::max(drawable.size.cy, 1), EGL_NONE};
    EGLSurface fresh = eglCreatePbufferSurface(m_display, Format(drawable.format).config, attributes);
    if (fresh == EGL_NO_SURFACE)
        return false;
    EGLSurface old = drawable.surface;
    drawable.surface = fresh;
    if (old == EGL_NO_SURFACE)
        return true;
    if (eglGetCurrentSurface(EGL_DRAW) == old)
        eglMakeCurrent(m_display, fresh, fresh, eglGetCurrentContext());
    eglDestroySurface(m_display, old);
    return true;
}

GLContext* GLState::CreateContext(Drawable& drawable)
{
    eglBindAPI(EGL_OPENGL_API);
    // No attributes: EGL then gives the newest compatibility profile, which
    // runs OpenGL 1.1 code unchanged.
    EGLContext egl = eglCreateContext(m_display, Format(drawable.format).config, EGL_NO_CONTEXT, nullptr);
    if (egl == EGL_NO_CONTEXT)
        return nullptr;
    auto* context = new GLContext{egl, drawable.format, drawable.window};
    m_contexts.insert(context);
    ++drawable.liveContexts;
    return context;
}

void GLState::DestroyContext(GLContext* context)
{
    m_contexts.erase(context);
    for (auto& entry : m_drawables)
        if (entry.second->lastBound == context)
            entry.second->lastBound = nullptr;
    eglDestroyContext(m_display, context->egl);
    // The window's offscreen picture goes with its last context, so that a
    // later window at the same address starts without a format.
    if (Drawable* home = FindDrawable(context->home); home && --home->liveContexts <= 0)
        ReleaseDrawable(context->home);
    delete context;
}

Drawable* DrawableOf(HDC dc)
{
    if (!dc || !dc->GetWindow())
        return nullptr;
    return GLState::Instance().FindDrawable(dc->GetWindow());
}

// Lower is a better match; compared in order, so a missing buffer weighs more
// than any difference in size.
auto MatchKey(const PixelFormat& f, const PIXELFORMATDESCRIPTOR& want, int index)
{
    const int wantedChannels = want.cRedBits + want.cGreenBits + want.cBlueBits;
    const int wantedColour = wantedChannels > 0 ? wantedChannels : std::min<int>(want.cColorBits, kRgbColourBits);
    auto missing = [](int wanted, int have) { return wanted > 0 && have == 0 ? 1 : 0; };
    auto shortfall = [](int wanted, int have) { return std::max(wanted - have, 0); };
    auto excess = [](int wanted, int have) { return std::max(have - wanted, 0); };
    return std::make_tuple(missing(want.cDepthBits, f.depth), missing(want.cStencilBits, f.stencil),
                           missing(want.cAlphaBits, f.alpha), std::abs(f.ColourBits() - wantedColour),
                           shortfall(want.cDepthBits, f.depth), shortfall(want.cStencilBits, f.stencil),
                           excess(want.cDepthBits, f.depth), excess(want.cStencilBits, f.stencil),
                           std::abs(f.alpha - want.cAlphaBits), index);
}

PIXELFORMATDESCRIPTOR Describe(const PixelFormat& f)
{
    PIXELFORMATDESCRIPTOR pfd;
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = kDescriptorVersion;
    // The picture reaches the window only at SwapBuffers: double-buffered.
    pfd.dwFlags = kFormatFlags;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = static_cast<BYTE>(f.bufferSize);
    pfd.cRedBits = static_cast<BYTE>(f.red);
    pfd.cGreenBits = static_cast<BYTE>(f.green);
    pfd.cBlueBits = static_cast<BYTE>(f.blue);
    pfd.cAlphaBits = static_cast<BYTE>(f.alpha);
    // Shifts of the usual little-endian BGRA layout.
    pfd.cBlueShift = 0;
    pfd.cGreenShift = static_cast<BYTE>(f.blue);
    pfd.cRedShift = static_cast<BYTE>(f.blue + f.green);
    pfd.cAlphaShift = static_cast<BYTE>(f.alpha ? f.blue + f.green + f.red : 0);
    pfd.cDepthBits = static_cast<BYTE>(f.depth);
    pfd.cStencilBits = static_cast<BYTE>(f.stencil);
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

// Keeps `drawable`'s surface current for the lifetime of the guard, with a
// context that can read it, and restores the previous binding afterwards.
class ScopedReadBinding {
public:
    ScopedReadBinding(EGLDisplay display, const Drawable& drawable)
        : m_display(display), m_context(eglGetCurrentContext()), m_draw(eglGetCurrentSurface(EGL_DRAW)),
          m_read(eglGetCurrentSurface(EGL_READ))
    {
        if (m_draw == drawable.surface) {
            m_ok = true;
            return;
        }
        if (!drawable.lastBound)
            return;
        eglBindAPI(EGL_OPENGL_API);
        m_switched = eglMakeCurrent(display, drawable.surface, drawable.surface, drawable.lastBound->egl);
        m_ok = m_switched;
    }
    ~ScopedReadBinding()
    {
        if (m_switched)
            eglMakeCurrent(m_display, m_draw, m_read, m_context);
    }
    ScopedReadBinding(const ScopedReadBinding&) = delete;
    ScopedReadBinding& operator=(const ScopedReadBinding&) = delete;
    bool Ok() const { return m_ok; }

private:
    EGLDisplay m_display;
    EGLContext m_context;
    EGLSurface m_draw;
    EGLSurface m_read;
    bool m_switched = false;
    bool m_ok = false;
};

// Sets the pack state a plain tightly packed read needs, and puts the system's
// own state back afterwards.
class ScopedPackState {
public:
    ScopedPackState()
    {
        for (std::size_t i = 0; i < kCount; ++i)
            glGetIntegerv(kNames[i], &m_saved[i]);
        glGetIntegerv(GL_READ_BUFFER, &m_readBuffer);
        GLint drawBuffer = GL_BACK;
        glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
        const GLint plain[kCount] = {4, 0, 0, 0, GL_FALSE, GL_FALSE};
        for (std::size_t i = 0; i < kCount; ++i)
            glPixelStorei(kNames[i], plain[i]);
        // What was drawn is what the window shows.
        glReadBuffer(static_cast<GLenum>(drawBuffer));
    }
    ~ScopedPackState()
    {
        for (std::size_t i = 0; i < kCount; ++i)
            glPixelStorei(kNames[i], m_saved[i]);
        glReadBuffer(static_cast<GLenum>(m_readBuffer));
    }
    ScopedPackState(const ScopedPackState&) = delete;
    ScopedPackState& operator=(const ScopedPackState&) = delete;

private:
    static constexpr std::size_t kCount = 6;
    static constexpr GLenum kNames[kCount] = {GL_PACK_ALIGNMENT,  GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS,
                                              GL_PACK_SKIP_PIXELS, GL_PACK_SWAP_BYTES, GL_PACK_LSB_FIRST};
    GLint m_saved[kCount] = {};
    GLint m_readBuffer = GL_BACK;
};

// Reads `area` (in the drawable's top-down coordinates) of the current surface
// into `target` at `at`, turning GL's bottom-up rows over.
void CopyPicture(Drawable& drawable, const CRect& area, platform::PixelSurface& target, CPoint at)
{
    const int width = area.Width();
    const int height = area.Height();
    drawable.readback.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    {
        ScopedPackState pack;
        glFinish();
        // BGRA as 8_8_8_8_REV words is 0xAARRGGBB on every byte order: the
        // surface's own pixel layout, so each row needs only its alpha forced.
        glReadPixels(area.left, drawable.size.cy - area.bottom, width, height, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, drawable.readback.data());
    }
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* from = drawable.readback.data() + static_cast<std::size_t>(height - 1 - row) * width;
        std::uint32_t* to = target.Row(at.y + row) + at.x;
        for (int x = 0; x < width; ++x)
            to[x] = from[x] | kOpaqueAlpha;
    }
}

}  // namespace

int ChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR* pfd)
{
    GLState& gl = GLState::Instance();
    if (!pfd || !platform::internal::OpenGLOffered() || !gl.Ready() || gl.FormatCount() == 0)
        return 0;
    int best = 1;
    for (int index = 2; index <= gl.FormatCount(); ++index)
        if (MatchKey(gl.Format(index), *pfd, index) < MatchKey(gl.Format(best), *pfd, best))
            best = index;
    return best;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*)
{
    GLState& gl = GLState::Instance();
    if (!dc || !dc->GetWindow() || !gl.ValidFormat(format))
        return FALSE;
    CWnd* window = dc->GetWindow();
    if (Drawable* existing = gl.FindDrawable(window)) {
        if (existing->format == format)
            return TRUE;
        if (existing->liveContexts > 0)
            return FALSE;
        gl.ReleaseDrawable(window);
    }
    gl.AddDrawable(window, format);
    return TRUE;
}

int DescribePixelFormat(HDC, int format, UINT size, PIXELFORMATDESCRIPTOR* pfd)
{
    GLState& gl = GLState::Instance();
    if (!platform::internal::OpenGLOffered() || !gl.Ready() || !gl.ValidFormat(format))
        return 0;
    if (pfd && size >= sizeof(PIXELFORMATDESCRIPTOR))
        *pfd = Describe(gl.Format(format));
    return gl.FormatCount();
}

int GetPixelFormat(HDC dc)
{
    const Drawable* drawable = DrawableOf(dc);
    return drawable ? drawable->format : 0;
}

HGLRC wglCreateContext(HDC dc)
{
    Drawable* drawable = DrawableOf(dc);
    if (!drawable)
        return nullptr;
    return GLState::Instance().CreateContext(*drawable);
}

BOOL wglMakeCurrent(HDC dc, HGLRC context)
{
    GLState& gl = GLState::Instance();
    if (!context) {
        if (gl.Ready())
            eglMakeCurrent(gl.Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        t_current = {};
        return TRUE;
    }
    Drawable* drawable = DrawableOf(dc);
    if (!gl.IsLive(context) || !drawable || drawable->format != context->format)
        return FALSE;
    if (!gl.EnsureSurface(*drawable))
        return FALSE;
    eglBindAPI(EGL_OPENGL_API);
    if (!eglMakeCurrent(gl.Display(), drawable->surface, drawable->surface, context->egl))
        return FALSE;
    drawable->lastBound = context;
    t_current = {context, dc};
    return TRUE;
}

BOOL wglDeleteContext(HGLRC context)
{
    GLState& gl = GLState::Instance();
    if (!gl.IsLive(context))
        return FALSE;
    if (eglGetCurrentContext() == context->egl) {
        eglMakeCurrent(gl.Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        t_current = {};
    }
    gl.DestroyContext(context);
    return TRUE;
}

HGLRC wglGetCurrentContext() { return t_current.context; }

HDC wglGetCurrentDC() { return t_current.dc; }

BOOL SwapBuffers(HDC dc)
{
    Drawable* drawable = DrawableOf(dc);
    platform::PixelSurface* target = dc ? dc->Surface() : nullptr;
    if (!drawable || drawable->surface == EGL_NO_SURFACE || !target)
        return FALSE;
    const CPoint origin = dc->Origin();
    CRect shown;
    if (!shown.IntersectRect(CRect(origin, drawable->size), CRect(0, 0, target->Width(), target->Height())))
        return TRUE;
    ScopedReadBinding binding(GLState::Instance().Display(), *drawable);
    if (!binding.Ok())
        return FALSE;
    CRect area = shown;
    area.OffsetRect(-origin.x, -origin.y);
    CopyPicture(*drawable, area, *target, shown.TopLeft());
    target->MarkDirty(shown);
    return TRUE;
}
