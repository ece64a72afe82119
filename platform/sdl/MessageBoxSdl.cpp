// The message box of platform/MessageBox.h for the runtime: a small SDL
// window of the layer's own that shows the box's picture (BoxPicture.h) and
// waits for a button. SDL's own box needs a desktop helper program or X core
// fonts with Russian glyphs, which a plain X server lacks; this one needs
// nothing but a window. The caption and text also go to standard error, for
// whoever started the program without looking at its screen.
#include "platform/MessageBox.h"

#include "platform/Responder.h"
#include "platform/internal/BoxButtons.h"
#include "platform/sdl/BoxPicture.h"
#include "platform/sdl/SdlState.h"

#include <cstdio>
#include <vector>

namespace {

using platform::sdl::BoxPicture;

constexpr Uint32 kNoWindow = 0;

// The window an event is addressed to; kNoWindow for one addressed to none.
Uint32 WindowOf(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTEDITING: return event.edit.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE: return event.drop.windowID;
    default: return event.type >= SDL_USEREVENT ? event.user.windowID : kNoWindow;
    }
}

bool IsForLiveWindow(const SDL_Event& event)
{
    const Uint32 window = WindowOf(event);
    return window == kNoWindow || SDL_GetWindowFromID(window) != nullptr;
}

// The window showing a box, and what it must put back when it goes: the
// OpenGL context current before it, and the events meant for other windows.
class BoxWindow {
public:
    BoxWindow(const platform::MessageBoxRequest& request, const BoxPicture& picture)
        : m_picture(picture),
          m_escapeResult(platform::internal::EscapeResultOf(request.Buttons())),
          m_glWindow(SDL_GL_GetCurrentWindow()),
          m_glContext(SDL_GL_GetCurrentContext())
    {
        // A plain framebuffer: an accelerated one would take the OpenGL context.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_window = SDL_CreateWindow(request.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    picture.width, picture.height, SDL_WINDOW_ALWAYS_ON_TOP);
        if (!m_window)
            std::fprintf(stderr, "No box window: %s\n", SDL_GetError());
    }
    ~BoxWindow()
    {
        if (m_window)
            SDL_DestroyWindow(m_window);
        PutBackOthersEvents();
        if (m_glContext)
            SDL_GL_MakeCurrent(m_glWindow, m_glContext);
    }
    BoxWindow(const BoxWindow&) = delete;
    BoxWindow& operator=(const BoxWindow&) = delete;

    int Run()
    {
        if (!m_window)
            return m_escapeResult;
        SDL_RaiseWindow(m_window);
        Paint();
        SDL_Event event;
        while (SDL_WaitEvent(&event) == 1) {
            if (const int answer = Answer(event))
                return answer;
        }
        return m_escapeResult;
    }

private:
    bool IsMine(Uint32 windowId) const { return windowId == kNoWindow || windowId == SDL_GetWindowID(m_window); }

    // The button the event presses, 0 for none.
    int Answer(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_QUIT: return m_escapeResult;  // closing the box's window
        case SDL_KEYDOWN: return IsMine(event.key.windowID) ? KeyAnswer(event.key.keysym.scancode) : Keep(event);
        case SDL_MOUSEBUTTONUP:
            if (!IsMine(event.button.windowID))
                return Keep(event);
            return event.button.button == SDL_BUTTON_LEFT
                       ? platform::sdl::ButtonAt(m_picture, CPoint(event.button.x, event.button.y))
                       : 0;
        case SDL_WINDOWEVENT: return WindowAnswer(event);
        case SDL_KEYUP: return IsMine(event.key.windowID) ? 0 : Keep(event);
        case SDL_MOUSEMOTION: return IsMine(event.motion.windowID) ? 0 : Keep(event);
        case SDL_MOUSEBUTTONDOWN: return IsMine(event.button.windowID) ? 0 : Keep(event);
        default: return Keep(event);
        }
    }

    int KeyAnswer(SDL_Scancode key) const
    {
        switch (key) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE: return m_picture.buttons.front().result;
        case SDL_SCANCODE_ESCAPE: return m_escapeResult;
        default: return 0;
        }
    }

    int WindowAnswer(const SDL_Event& event)
    {
        if (!IsMine(event.window.windowID))
            return Keep(event);
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            return m_escapeResult;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN)
            Paint();
        return 0;
    }

    // Another window's event waits until the box is answered; one for a
    // window already gone (an earlier box's late input) is dropped.
    int Keep(const SDL_Event& event)
    {
        if (IsForLiveWindow(event))
            m_othersEvents.push_back(event);
        return 0;
    }

    // Back to the game's queue, behind what came meanwhile, except what was
    // meant for a window that went while the box waited.
    void PutBackOthersEvents()
    {
        std::erase_if(m_othersEvents, [](const SDL_Event& event) { return !IsForLiveWindow(event); });
        if (!m_othersEvents.empty())
            SDL_PeepEvents(m_othersEvents.data(), static_cast<int>(m_othersEvents.size()), SDL_ADDEVENT,
                           SDL_FIRSTEVENT, SDL_LASTEVENT);
        m_othersEvents.clear();
    }

    void Paint()
    {
        SDL_Surface* target = SDL_GetWindowSurface(m_window);
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(m_picture.pixels.data()), m_picture.width, m_picture.height, 32,
            m_picture.width * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_RGB888);
        if (target && source && SDL_BlitSurface(source, nullptr, target, nullptr) == 0)
            SDL_UpdateWindowSurface(m_window);
        else
            std::fprintf(stderr, "The box cannot be drawn: %s\n", SDL_GetError());
        SDL_FreeSurface(source);
    }

    const BoxPicture& m_picture;
    const int m_escapeResult;
    SDL_Window* m_glWindow;
    SDL_GLContext m_glContext;
    SDL_Window* m_window = nullptr;
    std::vector<SDL_Event> m_othersEvents;
};

int RunBoxWindow(const platform::MessageBoxRequest& request)
{
    if (!platform::sdl::EnsureVideo())
        return platform::internal::EscapeResultOf(request.Buttons());
    const BoxPicture picture = platform::sdl::DrawBoxPicture(request);
    BoxWindow box(request, picture);
    return box.Run();
}

}  // namespace

int MessageBox(CWnd*, const std::string& text, const std::string& caption, UINT type)
{
    const platform::MessageBoxRequest request{text, caption.empty() ? platform::kApplicationName : caption, type};
    std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    std::fflush(stderr);
    if (platform::ModalResponder* responder = platform::GetModalResponder())
        return responder->OnMessageBox(request);
    return RunBoxWindow(request);
}

int AfxMessageBox(const std::string& text, UINT type)
{
    return MessageBox(nullptr, text, platform::kApplicationName, type);
}
