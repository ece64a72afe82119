/*
 * Defines the runtime's program-wide state declared in Runtime.h with its starting values: no
 * window or contexts yet, a game that is neither paused nor ended, a zeroed frame clock and a
 * standing player.
 */
#include "runtime/Runtime.h"

int g_BuiltGame = 0;

HWND g_GameWindow = nullptr;
HDC g_GameDC = nullptr;
HGLRC g_GameGLContext = nullptr;
double g_HalfClientWidth = 0.0, g_HalfClientHeight = 0.0;
DEVMODE g_SavedDisplayMode;
DEVMODE g_GameDisplayMode;
bool g_DisplayModeChanged = false;
std::string g_LevelFilePath;
// With the game not ended and the pause state RUNNING, RunFrame's pause gate lets the first frame
// through.
bool g_GameEnded = false;
int g_PauseState = RUNNING;

double g_Now = 0.0;
double g_FrameStartTime = 0.0;
double g_FrameDuration = 0.0;
double g_TenMsTickTime = 0.0;
int g_TenMsTick = 0;
double g_SpeedScale = 0.0;
double g_TickTime100 = 0.0;
int g_SlowedNearActor = 0;
double g_FrameRateValue = 0.0, g_FrameRateTime = 0.0;

int g_PlayerAction = ACTION_STAND;
GLuint g_CurrentTextureId = 0;

int g_MouseLookX = 0, g_MouseLookY = 0;
int g_MouseLookPrevX = 0, g_MouseLookPrevY = 0;
