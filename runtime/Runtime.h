// The runtime's program-wide state outside the scene tables: the build
// switch, the game window with its device and rendering contexts, the display
// modes, the pause, and the frame clock with its speed scale. The scene
// tables are in RuntimeTables.h.
#pragma once

#include "platform/sdl/RuntimePlatform.h"

#include <string>
#include <vector>

// 1 in the game build (shab.sha), 0 in the test build (Test.exe); set by the
// program's entry before anything else runs.
extern int g_BuiltGame;

// ---- Window, contexts, display mode ----
extern HWND g_GameWindow;
extern HDC g_GameDC;
extern HGLRC g_GameGLContext;
extern double g_HalfClientWidth, g_HalfClientHeight;  // integer halves of the client size
extern DEVMODE g_SavedDisplayMode;
extern DEVMODE g_GameDisplayMode;
extern bool g_DisplayModeChanged;
extern std::string g_LevelFilePath;
// Set by the exit; from then on no frame runs and a second exit does nothing.
extern bool g_GameEnded;

enum PauseState {
    RUNNING = 0,
    PAUSED = 1,
    PAUSED_REDRAW = 3,  // one frame drawn while paused
};
extern int g_PauseState;

// ---- Frame clock (milliseconds) ----
extern double g_Now;
extern double g_FrameStartTime;
extern double g_FrameDuration;
extern double g_TenMsTickTime;
extern int g_TenMsTick;
extern double g_SpeedScale;  // this frame's time / 100 ms, the time bounded; 0 before the first frame
extern double g_TickTime100;
extern int g_SlowedNearActor;
extern double g_FrameRateValue, g_FrameRateTime;  // test build: the rate shown and when it was taken

// ---- Per-frame values that the frame resets ----
// The actions a model's joints swing for, in the order of their poses.
enum JointAction {
    ACTION_STAND = 0,
    ACTION_FORWARD = 1,
    ACTION_BACKWARD = 2,
    ACTION_TURN = 3,
    ACTION_STEP_RIGHT = 4,
    ACTION_STEP_LEFT = 5,
    ACTION_ATTACK = 6,
};
extern int g_PlayerAction;
extern GLuint g_CurrentTextureId;

// ---- Mouse look: the baseline taken after loading (client coordinates) ----
extern int g_MouseLookX, g_MouseLookY;
extern int g_MouseLookPrevX, g_MouseLookPrevY;

// ---- Start-up and window (RuntimeMain.cpp, RuntimeWindow.cpp) ----
// The level file of a build: the game build reads "maps.map" in the working
// folder, the test build "temp/Test.tst" below the folder of its executable.
std::string LevelFilePath(int builtGame, const std::string& programFolder);
// The game window's title: "Test" for the test build; a built game's name,
// which is its executable's without the suffix the editor gives it.
std::string GameWindowTitle(int builtGame, const std::string& executableName);
// That title for this program: its window's and its boxes' caption.
std::string RunningGameTitle();
// The program: window, level, message loop. 0 after Esc; non-zero when the
// level cannot be loaded (its loader has shown why).
int WinMain(int showCommand);
// The same for a given level file.
int RunGame(const std::string& levelPath, int showCommand);
// Its start: the window up with the level loaded and shown; false when the
// level was refused (no window is left then).
bool StartGame(const std::string& levelPath, int showCommand);
// Its end, after the message loop: the window goes and the cursor shows.
void CloseGameWindow();
// The message loop: a frame whenever no message waits; returns the quit code.
int RunMessageLoop();

LRESULT GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetGamePixelFormat();
void ReshapeView(int width, int height);
// The mouse-look baseline: the cursor where it is, in the client coordinates
// of the window at its place on the screen, as every mouse message has them.
void TakeMouseBaseline();
// Restores the display mode and ends the message loop; only the first call acts.
void ExitGame();

// The requested screen size of a ResolutionIndex; false for an index outside
// the table (the current size then stays).
bool ResolutionOfIndex(int resolutionIndex, CSize& size);
// At the end of loading: the display mode the level's settings ask for.
void ApplyLevelDisplayMode();

// ---- The frame (RunFrame.cpp, FrameClock.cpp) ----
void RunFrame();
// A frame drawn while paused, for a resize or a click.
void RunFrameWhilePaused();

// Where the frame reads the time; tests put a clock of their own here.
using FrameClockSource = double (*)();
void SetFrameClockSource(FrameClockSource source);  // nullptr: the system's millisecond clock
double ReadFrameClock();
// The loader's start of the clock: the first frame's time is counted from now.
void StartFrameClock(double now);
void AdvanceFrameClock(double now);  // the frame's time and the 10-ms tick
// The speed scale of this frame's time, the speeds carried over following it.
void FollowFrameTime();
void ScaleSpeeds();
void RunHundredMsTick();

// The digits of the frame-rate counter for a rate in frames per second, first
// digit first: none for no rate (a frame of 0 ms), 999 from 1000 on.
std::vector<int> FrameRateDigits(double rate);
void UpdateFrameRate();
