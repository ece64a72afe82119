// The frame clock: the frame's time, the 10-ms and 100-ms ticks, and the
// speed scale that makes every per-100-ms speed independent of the frame rate.
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include "platform/Shell.h"

namespace {

constexpr double kTenMsTick = 10.0;
constexpr double kHundredMsTick = 100.0;
// A measuring window closes after more than this many milliseconds.
constexpr double kScaleWindow = 50.0;
// Speeds are given per this many milliseconds.
constexpr double kSpeedUnit = 100.0;
constexpr int kDownedDamage = 10;     // above it an object is down
constexpr int kComeBackDamage = 300;  // above it a downed object is back
constexpr double kTurnRateDivisor = 3.0;

FrameClockSource g_clockSource = nullptr;

// Never faster than at scale 1.
double Scaled(double base) { return base * g_SpeedScale > base ? base : base * g_SpeedScale; }

}  // namespace

void SetFrameClockSource(FrameClockSource source) { g_clockSource = source; }

double ReadFrameClock()
{
    // The system's clock is 64-bit and monotonic: no wrap after 49 days.
    return g_clockSource ? g_clockSource() : static_cast<double>(GetTickCount());
}

void StartFrameClock(double now)
{
    g_Now = now;
    g_ScaleWindowStart = now;
    g_TenMsTickTime = now;
    g_TickTime100 = now;
}

void AdvanceFrameClock(double now)
{
    g_Now = now;
    g_FrameDuration = g_Now - g_FrameStartTime;
    g_FrameStartTime = g_Now;
    g_TenMsTick = 0;
    if (g_Now - g_TenMsTickTime > kTenMsTick) {
        g_TenMsTick = 1;
        g_TenMsTickTime = g_Now;
    }
}

void ScaleSpeeds()
{
    g_WalkMaxSpeedScaled = Scaled(g_WalkMaxSpeedBase);
    g_LevelControls.WalkAcceleration = Scaled(g_WalkAccelerationBase);
    g_LevelControls.WalkTurnFactor = Scaled(g_WalkTurnFactorBase);
    g_TurnRateStep = g_LevelControls.WalkTurnFactor / kTurnRateDivisor;
    for (int actor = 0; actor <= g_LastActorIndex; ++actor) {
        g_ActorMaxSpeedScaled[actor] = Scaled(g_ActorMaxSpeedBase[actor]);
        g_ActorMaxSpeed[actor] = g_ActorMaxSpeedScaled[actor];
    }
}

void CloseSpeedScaleWindow()
{
    ++g_FramesInWindow;
    if (g_Now - g_ScaleWindowStart > kScaleWindow) {
        g_SpeedScale = (g_Now - g_ScaleWindowStart) / (g_FramesInWindow * kSpeedUnit);
        g_FramesInWindow = 0;
        g_ScaleWindowStart = g_Now;
    }
}

void RunHundredMsTick()
{
    if (g_Now - g_TickTime100 <= kHundredMsTick)
        return;
    g_TickTime100 = g_Now;
    for (int actor = 0; actor <= g_LastActorIndex; ++actor) {
        g_ActorHitFlash[actor] = 0;
        if (g_ActorDamage[actor] > kDownedDamage)
            ++g_ActorDamage[actor];
        if (g_ActorDamage[actor] > kComeBackDamage)
            g_ActorDamage[actor] = 0;
    }
}
