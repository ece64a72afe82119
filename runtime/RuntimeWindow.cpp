// The game window's procedure: creation with the OpenGL context and the
// level, resizing, painting, the display mode and the exit.
#include "runtime/FrameSteps.h"
#include "runtime/FrameRendering.h"
#include "runtime/GamePlay.h"
#include "runtime/LevelLoader.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"
#include "runtime/RuntimeTextures.h"

#include <cmath>
#include <iterator>

namespace {

// Returning -1 from WM_CREATE makes window creation fail, so the caller gets no window.
constexpr LRESULT kRefuseCreation = -1;
// The test build's frame-rate digits, from the working folder.
constexpr const char* kFrameRateFontFile = "Font.bmp";
// The format the game asks for; the system gives the closest it has.
constexpr BYTE kWantedColorBits = 32;
constexpr BYTE kWantedDepthBits = 32;
constexpr BYTE kWantedStencilBits = 32;
// If no format matches the request, format 1 is used, and its own description, written into
// `wanted`, is what SetPixelFormat receives.
constexpr int kFallbackPixelFormat = 1;

// By ResolutionIndex, RES_320_200 to RES_1280_1024.
constexpr CSize kResolutions[] = {{320, 200}, {400, 300}, {512, 384}, {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
// Used by ResolutionOfIndex to reject indexes outside the table.
constexpr int kResolutionCount = static_cast<int>(std::size(kResolutions));

void LookThroughCamera()
{
    // View modes 3 and 4 look from the chase camera at a target that is not changed here. The
    // other modes derive the target from the view angle.
    const bool chaseCamera = g_LevelControls.ViewMode == 3 || g_LevelControls.ViewMode == 4;
    if (chaseCamera) {
        gluLookAt(g_ChaseCameraX, g_ChaseCameraY, g_ChaseCameraZ, g_TargetX, g_TargetY, g_TargetZ, 0.0, -1.0, 0.0);
        return;
    }
    g_TargetX = std::cos(g_ViewAngle) * g_EyeTargetDistance + g_EyeX;
    // With an angle of 0, a distance of 10 and an eye at x=5, z=20, the target is x=15, z=20; with
    // an angle of π/2 it is x=5, z=10. The target's y is not changed here.
    g_TargetZ = g_EyeZ - std::sin(g_ViewAngle) * g_EyeTargetDistance;
    // The world's y axis points down.
    gluLookAt(g_EyeX, g_EyeY, g_EyeZ, g_TargetX, g_TargetY, g_TargetZ, 0.0, -1.0, 0.0);
}

void ReleaseGameContext()
{
    if (g_GameGLContext) {
        // The context is made non-current before it is deleted, and the device context is released
        // only after both.
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(g_GameGLContext);
        g_GameGLContext = nullptr;
    }
    if (g_GameDC) {
        ReleaseDC(g_GameWindow, g_GameDC);
        g_GameDC = nullptr;
    }
}

LRESULT OnCreate(HWND window)
{
    g_GameWindow = window;
    g_GameDC = GetDC(window);
    // The pixel format must be set on the DC before wglCreateContext, and the context must be
    // current before LoadLevel, which creates textures and GL state.
    SetGamePixelFormat();
    g_GameGLContext = wglCreateContext(g_GameDC);
    wglMakeCurrent(g_GameDC, g_GameGLContext);
    if (!LoadLevel(g_LevelFilePath)) {
        ReleaseGameContext();
        // The window handle is cleared so that nothing keeps using a window whose creation is
        // being refused.
        g_GameWindow = nullptr;
        return kRefuseCreation;
    }
    ResetFrameRenderingState();
    ResetGamePlayState();
    StartFrameClock(ReadFrameClock());
    ApplyLevelDisplayMode();
    // Only a build with g_BuiltGame at 0 loads and shows the frame-rate digits.
    if (g_BuiltGame == 0)
        LoadFrameRateFont(kFrameRateFontFile);
    return 0;
}

LRESULT OnKeyDown(int virtualKey, LPARAM keyData)
{
    if (virtualKey == VK_ESCAPE)
        ExitGame();
    else
        OnGameKeyDown(virtualKey, keyData);
    return 0;
}

}  // namespace

void TakeMouseBaseline()
{
    CPoint cursor;
    GetCursorPos(&cursor);
    // Moving the cursor to where it already is keeps the position. Setting the current and
    // previous look positions equal gives the next move a starting point with no jump.
    SetCursorPos(cursor.x, cursor.y);
    ScreenToClient(g_GameWindow, &cursor);
    g_MouseLookX = g_MouseLookPrevX = cursor.x;
    g_MouseLookY = g_MouseLookPrevY = cursor.y;
}

bool ResolutionOfIndex(int resolutionIndex, CSize& size)
{
    // Only indexes 0..6 are valid; on false, `size` is left unchanged.
    if (resolutionIndex < 0 || resolutionIndex >= kResolutionCount)
        return false;
    size = kResolutions[resolutionIndex];
    return true;
}

void ApplyLevelDisplayMode()
{
    if (g_LevelSettings.ChangeResolutionInWindow != 1 && g_LevelSettings.FullScreen != 1)
        return;
    // The desktop mode is saved first, so that ExitGame can restore it. An unknown ResolutionIndex
    // keeps the desktop's own size in the game mode.
    EnumDisplaySettings(nullptr, ENUM_CURRENT_SETTINGS, &g_SavedDisplayMode);
    g_GameDisplayMode = g_SavedDisplayMode;
    CSize size;
    if (ResolutionOfIndex(g_LevelSettings.ResolutionIndex, size)) {
        g_GameDisplayMode.dmPelsWidth = static_cast<DWORD>(size.cx);
        g_GameDisplayMode.dmPelsHeight = static_cast<DWORD>(size.cy);
    }
    // Only a full-screen game can have a display mode of its own here: a
    // windowed game leaves the desktop's mode alone.
    if (g_LevelSettings.FullScreen != 1)
        return;
    ChangeDisplaySettings(&g_GameDisplayMode, CDS_FULLSCREEN);
    // This flag is what makes ExitGame restore the saved mode.
    g_DisplayModeChanged = true;
}

BOOL SetGamePixelFormat()
{
    PIXELFORMATDESCRIPTOR wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = kWantedColorBits;
    wanted.cDepthBits = kWantedDepthBits;
    wanted.cStencilBits = kWantedStencilBits;
    wanted.iLayerType = PFD_MAIN_PLANE;
    int format = ChoosePixelFormat(g_GameDC, &wanted);
    if (format == 0) {
        format = kFallbackPixelFormat;
        if (DescribePixelFormat(g_GameDC, format, sizeof(wanted), &wanted) == 0)
            return FALSE;
    }
    return SetPixelFormat(g_GameDC, format, &wanted);
}

void ReshapeView(int width, int height)
{
    // After ExitGame the context is gone, so no GL call may run.
    if (g_GameEnded)
        return;
    // The half sizes are taken before the zero-height guard, so a minimized window gives a half
    // height of 0. The guard keeps the aspect finite: 800x600 gives 1.333, and 800x0 gives 800.
    g_HalfClientWidth = width / 2;
    g_HalfClientHeight = height / 2;
    if (height == 0)
        height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(g_LevelSettings.FieldOfView, static_cast<float>(width) / static_cast<float>(height), kNearPlane,
                   g_LevelSettings.ClipDepth);
    FitHealthBarToView(g_LevelSettings.FieldOfView, width, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    LookThroughCamera();
    RunFrameWhilePaused();
}

void RunFrameWhilePaused()
{
    if (g_PauseState != PAUSED) {
        RunFrame();
        return;
    }
    // A paused game still redraws once, for example after a resize, under PAUSED_REDRAW, and is
    // then set back to PAUSED.
    g_PauseState = PAUSED_REDRAW;
    RunFrame();
    g_PauseState = PAUSED;
}

void ExitGame()
{
    // A second call, such as WM_DESTROY after Escape has already ended the game, does nothing.
    if (g_GameEnded)
        return;
    g_GameEnded = true;
    ReleaseGameContext();
    PostQuitMessage(0);
    if (g_DisplayModeChanged) {
        ChangeDisplaySettings(&g_SavedDisplayMode, 0);
        g_DisplayModeChanged = false;
    }
}

LRESULT GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The position is decoded for every message but used only by the mouse cases.
    const CPoint client(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_CREATE: return OnCreate(window);
    case WM_SIZE: ReshapeView(LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam))); return 0;
    case WM_PAINT: RunFrame(); return 0;
    case WM_DESTROY: ExitGame(); return 0;
    case WM_KEYDOWN: return OnKeyDown(static_cast<int>(wParam), lParam);
    case WM_KEYUP:
        OnGameKeyUp(static_cast<int>(wParam), lParam);
        // Key releases also go to the default procedure after the game has seen them.
        return DefWindowProc(window, message, wParam, lParam);
    case WM_MOUSEMOVE: OnGameMouseMove(client); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: OnGameButton(message, client); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
