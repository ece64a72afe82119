/*
 * Emulates the Win32 display-mode calls on SDL's first display. ChangeDisplaySettings does not
 * switch the screen itself. It picks the closest mode SDL offers and stores it in g_gameMode, and
 * ApplyDisplayMode puts that mode into force when a window is shown maximised. EnumDisplaySettings
 * and GetSystemMetrics report the stored mode when there is one and the desktop mode otherwise, so
 * the program sees the size it asked for before any window goes full screen. Passing null, or
 * asking for the desktop size, clears the stored mode and leaves full screen.
 */
#include "platform/sdl/SdlState.h"

#include <cstdlib>
#include <limits>

namespace {

constexpr int kDisplay = 0;  // the runtime plays on the first display
// Set by ChangeDisplaySettings and empty while the desktop mode is in use; the current-settings
// query, GetSystemMetrics and ApplyDisplayMode all read it.
std::optional<SDL_DisplayMode> g_gameMode;

// Only the four fields named in dmFields are written, and the bit depth is taken from SDL's pixel
// format.
DEVMODE ToDevMode(const SDL_DisplayMode& mode)
{
    DEVMODE result;
    result.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    result.dmBitsPerPel = SDL_BITSPERPIXEL(mode.format);
    result.dmPelsWidth = static_cast<DWORD>(mode.w);
    result.dmPelsHeight = static_cast<DWORD>(mode.h);
    result.dmDisplayFrequency = static_cast<DWORD>(mode.refresh_rate);
    return result;
}

// Modes whose lookup fails are skipped, so a position in the result can differ from SDL's own mode
// index; EnumDisplaySettings and ChangeDisplaySettings both index this same list.
std::vector<SDL_DisplayMode> DisplayModes()
{
    std::vector<SDL_DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(kDisplay);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(kDisplay, i, &mode) == 0)
            modes.push_back(mode);
    }
    return modes;
}

bool IsDesktopSize(const DEVMODE& mode)
{
    SDL_DisplayMode desktop;
    return SDL_GetDesktopDisplayMode(kDisplay, &desktop) == 0 && static_cast<int>(mode.dmPelsWidth) == desktop.w &&
           static_cast<int>(mode.dmPelsHeight) == desktop.h;
}

// Subtracts in long long so that a smaller a does not wrap round as DWORD subtraction would: 640
// against 800 gives 160.
long long Difference(DWORD a, DWORD b) { return std::llabs(static_cast<long long>(a) - static_cast<long long>(b)); }

// The runtime has one window; the mode is its own.
void LeaveFullScreen()
{
    if (HWND window = platform::sdl::FirstWindow())
        SDL_SetWindowFullscreen(window->sdl, 0);
}

}  // namespace

namespace platform {

// Size distance ranks first and the match score only breaks ties; the strict comparisons keep the
// earliest of equal modes, and an empty list yields -1. Example: wanting 800x600 at 60 Hz and 32
// bits, 800x600 at 75 Hz and 32 bits scores 1 while 800x600 at 60 Hz and 16 bits scores 2, so the
// second wins; 1024x768 at 60 Hz and 32 bits loses to both with distance 224 + 168 = 392.
int ChooseClosestDisplayMode(const DEVMODE& wanted, const std::vector<DEVMODE>& modes)
{
    int best = -1;
    long long bestDistance = std::numeric_limits<long long>::max();
    int bestMatches = -1;
    for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
        const DEVMODE& mode = modes[static_cast<std::size_t>(i)];
        const long long distance =
            Difference(mode.dmPelsWidth, wanted.dmPelsWidth) + Difference(mode.dmPelsHeight, wanted.dmPelsHeight);
        // The refresh rate weighs more than the colour depth.
        const int matches = (mode.dmDisplayFrequency == wanted.dmDisplayFrequency ? 2 : 0) +
                            (mode.dmBitsPerPel == wanted.dmBitsPerPel ? 1 : 0);
        if (distance < bestDistance || (distance == bestDistance && matches > bestMatches)) {
            best = i;
            bestDistance = distance;
            bestMatches = matches;
        }
    }
    return best;
}

}  // namespace platform

namespace platform::sdl {

std::optional<SDL_DisplayMode> GameDisplayMode() { return g_gameMode; }

// A window that is not maximised always leaves full screen. Maximised without a stored mode, it is
// only maximised on the desktop; with one, the mode is set on the window before full screen is
// entered, so the switch uses it.
void ApplyDisplayMode(HWND window, bool maximised)
{
    if (!maximised) {
        SDL_SetWindowFullscreen(window->sdl, 0);
        return;
    }
    if (!g_gameMode) {
        SDL_MaximizeWindow(window->sdl);
        return;
    }
    SDL_DisplayMode mode = *g_gameMode;
    SDL_SetWindowDisplayMode(window->sdl, &mode);
    SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN);
}

}  // namespace platform::sdl

BOOL EnumDisplaySettings(const char*, DWORD modeNumber, DEVMODE* mode)
{
    if (!mode || !platform::sdl::EnsureVideo())
        return FALSE;
    // The current settings are the stored game mode whenever there is one, even before any window
    // has entered full screen.
    if (modeNumber == ENUM_CURRENT_SETTINGS) {
        SDL_DisplayMode current;
        if (g_gameMode)
            current = *g_gameMode;
        else if (SDL_GetDesktopDisplayMode(kDisplay, &current) != 0)
            return FALSE;
        *mode = ToDevMode(current);
        return TRUE;
    }
    const std::vector<SDL_DisplayMode> modes = DisplayModes();
    // modeNumber is unsigned, so any index past the list, or an empty list, ends the enumeration
    // with FALSE.
    if (modeNumber >= modes.size())
        return FALSE;
    *mode = ToDevMode(modes[modeNumber]);
    return TRUE;
}

LONG ChangeDisplaySettings(const DEVMODE* mode, DWORD)
{
    if (!platform::sdl::EnsureVideo())
        return DISP_CHANGE_FAILED;
    // The desktop size counts as a return to the desktop whatever refresh rate or depth was asked
    // for.
    if (!mode || IsDesktopSize(*mode)) {
        g_gameMode.reset();
        LeaveFullScreen();
        return DISP_CHANGE_SUCCESSFUL;
    }
    const std::vector<SDL_DisplayMode> modes = DisplayModes();
    std::vector<DEVMODE> offered;
    for (const SDL_DisplayMode& each : modes)
        offered.push_back(ToDevMode(each));
    const int chosen = platform::ChooseClosestDisplayMode(*mode, offered);
    if (chosen < 0)
        return DISP_CHANGE_FAILED;
    // The mode is only stored here; the screen changes when ShowWindow maximises a window.
    g_gameMode = modes[static_cast<std::size_t>(chosen)];
    return DISP_CHANGE_SUCCESSFUL;
}

int GetSystemMetrics(int index)
{
    if (!platform::sdl::EnsureVideo())
        return 0;
    SDL_DisplayMode mode;
    if (g_gameMode)
        mode = *g_gameMode;
    else if (SDL_GetDesktopDisplayMode(kDisplay, &mode) != 0)
        return 0;
    // Any other metric reads as 0, as does a failure to start video or to read the desktop mode.
    switch (index) {
    case SM_CXSCREEN: return mode.w;
    case SM_CYSCREEN: return mode.h;
    default: return 0;
    }
}
