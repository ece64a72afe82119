// The frame clock: the frame's time, the 10-ms and 100-ms ticks, and the
// speed scale that makes every per-100-ms speed independent of the frame rate.
#include "runtime/GamePlay.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr double kTenMsTick = 10.0;
constexpr double kHundredMsTick = 100.0;
// Speeds are given per this many milliseconds.
constexpr double kSpeedUnit = 100.0;
// A longer frame is a stall (a dragged window, a busy machine, a pause), not
// play: only this much of it is played, so that no step, roam timer or swing
// jumps after it. A quarter second still counts in full, so a machine at four
// frames a second keeps real time for everything but the speeds, which stop
// at their value at scale 1 anyway.
constexpr double kLongestPlayedFrame = 250.0;
// A frame that starts at the same instant as the one before still plays this
// little, so that the speeds carried over can follow its scale and back.
constexpr double kShortestPlayedFrame = 1e-6;
constexpr int kDownedDamage = 10;     // above it an object is down
constexpr int kComeBackDamage = 300;  // above it a downed object is back
constexpr double kTurnRateDivisor = 3.0;

FrameClockSource g_clockSource = nullptr;

// Never faster than at scale 1.
double Scaled(double base) { return base * g_SpeedScale > base ? base : base * g_SpeedScale; }
double SpeedsScale(double speedScale) { return std::min(speedScale, 1.0); }

// The speeds that movers carry from frame to frame are per frame: they follow
// a change of the frame time, so that their distance per second stays.
void RescaleCarriedSpeeds(double factor)
{
    g_ForwardSpeed *= factor;
    g_SideSpeed *= factor;
    g_TurnRate *= factor;
    for (int actor = 0; actor <= g_LastActorIndex; ++actor)
        g_ActorSpeed[actor] *= factor;
}

// Monotonic, and finer than a millisecond: fast frames would otherwise read
// 0 ms and 1 ms by turns and move by fits and starts.
double SystemMilliseconds()
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(sinceStart).count();
}

}  // namespace

void SetFrameClockSource(FrameClockSource source) { g_clockSource = source; }

double ReadFrameClock() { return g_clockSource ? g_clockSource() : SystemMilliseconds(); }

void StartFrameClock(double now)
{
    g_Now = now;
    g_FrameStartTime = now;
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

void FollowFrameTime()
{
    const double before = SpeedsScale(g_SpeedScale);
    g_SpeedScale = std::clamp(g_FrameDuration, kShortestPlayedFrame, kLongestPlayedFrame) / kSpeedUnit;
    // Before the first frame nothing moves, and there is no scale to follow.
    if (before > 0.0)
        RescaleCarriedSpeeds(SpeedsScale(g_SpeedScale) / before);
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
