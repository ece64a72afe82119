// One frame of the game: the pause gate, the clock and speed scale, the
// steps of the game in their order, the buffer swap and the ticks.
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

namespace {

// Near a melee object the player walks this much slower.
constexpr double kSlowedWalkDivisor = 1.8;

void StartFrameState()
{
    g_PlayerAction = ACTION_STAND;
    g_CurrentTextureId = 0;
    g_LevelControls.WalkMaxSpeed = g_WalkMaxSpeedScaled;
    if (g_SlowedNearActor == 1)
        g_LevelControls.WalkMaxSpeed /= kSlowedWalkDivisor;
}

// From the clearing of the buffers to the swap.
void RunFrameSteps()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawBlendedPassBehind();
    // The test of this frame decides the slow-down of the next one.
    g_Hurt = 0;
    g_SlowedNearActor = 0;
    RunMeleeSlowDownTest();
    RunActorsAndCollectables();
    DrawViewCells();
    RunShotAndMarks();
    DrawLightmapLayer();
    DrawBlendedPassInFront();
    DrawEffectsAndPlayerModel();
    UpdateCameraForNextFrame();
    DrawHealthBar();
    if (g_BuiltGame == 0)
        UpdateFrameRate();
    SwapBuffers(g_GameDC);
}

}  // namespace

void RunFrame()
{
    if (g_PauseState == PAUSED || g_GameEnded)
        return;
    AdvanceFrameClock(ReadFrameClock());
    FollowFrameTime();
    ScaleSpeeds();
    StartFrameState();
    if (!RunHealthAndFog())
        return;  // the respawn: nothing drawn, no swap, no ticks
    MovePlayer();
    RunFrameSteps();
    RunHundredMsTick();
}
