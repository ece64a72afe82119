// The runtime's start-up: the window class "Test", the game window (whose
// creation loads the level) with its title, its place on the screen, and the
// message loop.
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include "platform/Shell.h"

#include <string_view>

namespace {

constexpr const char* kWindowClass = "Test";
constexpr const char* kTestBuildTitle = "Test";
// A built game is its name with this suffix, which its title leaves out.
constexpr std::string_view kGameExecutableSuffix = ".exe";
constexpr const char* kGameLevelFile = "maps.map";
constexpr const char* kTestLevelFile = "temp/Test.tst";
constexpr int kStartWidth = 200;
constexpr int kStartHeight = 150;
constexpr int kLevelRefused = 1;

bool RegisterGameWindowClass()
{
    WNDCLASS windowClass;
    windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = GameWindowProc;
    windowClass.className = kWindowClass;
    return RegisterClass(windowClass) != 0;
}

// Centred on the screen, whose size is already that of a changed display mode.
void CentreGameWindow()
{
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2 - kStartWidth / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2 - kStartHeight / 2;
    SetWindowPos(g_GameWindow, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
}

void ResetGameState(const std::string& levelPath)
{
    g_LevelFilePath = levelPath;
    g_GameEnded = false;
    g_GameWindow = nullptr;
    g_PauseState = RUNNING;
}

}  // namespace

std::string LevelFilePath(int builtGame, const std::string& programFolder)
{
    if (builtGame == 1)
        return kGameLevelFile;
    return programFolder + "/" + kTestLevelFile;
}

std::string GameWindowTitle(int builtGame, const std::string& executableName)
{
    if (builtGame != 1)
        return kTestBuildTitle;
    if (executableName.size() > kGameExecutableSuffix.size() && executableName.ends_with(kGameExecutableSuffix))
        return executableName.substr(0, executableName.size() - kGameExecutableSuffix.size());
    return executableName;
}

std::string RunningGameTitle() { return GameWindowTitle(g_BuiltGame, GetModuleName()); }

int RunMessageLoop()
{
    MSG message;
    for (;;) {
        while (PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!GetMessage(&message, nullptr, 0, 0))
                return static_cast<int>(message.wParam);
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
        RunFrame();
    }
}

bool StartGame(const std::string& levelPath, int showCommand)
{
    ResetGameState(levelPath);
    if (!RegisterGameWindowClass())
        return false;
    // The creation message loads the level and changes the display mode
    // before this call returns.
    if (!CreateWindow(kWindowClass, RunningGameTitle(), WS_POPUP | WS_THICKFRAME, 0, 0, kStartWidth, kStartHeight))
        return false;
    CentreGameWindow();
    // Only now is the window where the mouse messages will measure from.
    TakeMouseBaseline();
    ShowCursor(FALSE);
    ShowWindow(g_GameWindow, showCommand);
    UpdateWindow(g_GameWindow);
    if (g_LevelSettings.FullScreen == 1)
        ShowWindow(g_GameWindow, SW_SHOWMAXIMIZED);
    return true;
}

void CloseGameWindow()
{
    // A second exit, when the window was not destroyed yet; it does nothing.
    DestroyWindow(g_GameWindow);
    g_GameWindow = nullptr;
    ShowCursor(TRUE);
}

int RunGame(const std::string& levelPath, int showCommand)
{
    if (!StartGame(levelPath, showCommand))
        return kLevelRefused;
    const int result = RunMessageLoop();
    CloseGameWindow();
    return result;
}

int WinMain(int showCommand)
{
    return RunGame(LevelFilePath(g_BuiltGame, GetModuleFolder()), showCommand);
}
