/*
 * Pins down how RunFrame times a frame against a clock the tests set by hand. SetUp resets the
 * runtime tables to one autonomous object with fixed base speeds, points the frame clock at
 * g_fakeNow and starts it at kStart. FrameAt moves that time and runs one frame, and TearDown
 * removes the fake source. The tests cover paused and ended games, tick periods, the speed scale
 * and its cap, carried speeds, downed objects and the frame-rate digits.
 */
#include "runtime/GamePlay.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

double g_fakeNow = 0.0;
// The clock source the runtime reads each frame while the fixture runs.
double FakeClock() { return g_fakeNow; }

constexpr double kStart = 1000.0;
constexpr double kWalkSpeed = 6.0;
constexpr double kActorSpeed = 4.0;

// A loaded level's clock and speeds, one autonomous object, no window.
class FrameClockTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetRuntimeTables();
        g_BuiltGame = 1;  // no frame-rate digits
        g_GameEnded = false;
        g_PauseState = RUNNING;
        g_SpeedScale = 0.0;
        g_SlowedNearActor = 0;
        g_WalkMaxSpeedBase = kWalkSpeed;
        g_WalkAccelerationBase = 1.0;
        g_WalkTurnFactorBase = 17.0;
        g_LastActorIndex = 0;
        g_ActorMaxSpeedBase[0] = kActorSpeed;
        g_fakeNow = kStart;
        g_FrameStartTime = kStart;
        SetFrameClockSource(FakeClock);
        StartFrameClock(kStart);
    }
    void TearDown() override { SetFrameClockSource(nullptr); }

    static void FrameAt(double now)
    {
        g_fakeNow = now;
        RunFrame();
    }
};

TEST_F(FrameClockTest, PausedFrameComputesNothing)
{
    g_PauseState = PAUSED;
    FrameAt(kStart + 30);
    // Though 30 ms passed, a paused frame leaves g_Now at the clock start and the scale at SetUp's
    // 0.
    EXPECT_EQ(g_Now, kStart);
    EXPECT_EQ(g_SpeedScale, 0.0);
}

TEST_F(FrameClockTest, RedrawWhilePausedRunsAWholeFrameAndStaysPaused)
{
    g_PauseState = PAUSED;
    g_fakeNow = kStart + 30;
    // The scale is the frame time over 100 ms: 30 ms gives 0.3.
    RunFrameWhilePaused();
    EXPECT_EQ(g_Now, kStart + 30);
    EXPECT_EQ(g_FrameDuration, 30.0);
    EXPECT_DOUBLE_EQ(g_SpeedScale, 0.3);
    EXPECT_EQ(g_PauseState, PAUSED);
}

TEST_F(FrameClockTest, TicksNeedMoreThanTheirPeriod)
{
    struct Case {
        double elapsed;
        int tenMsTick;
        bool hundredMsTick;
    };
    // Each tick needs strictly more than its period: 10 ms brings no ten-ms tick and 11 one, 100
    // ms no hundred-ms tick and 101 one.
    const Case kCases[] = {{5, 0, false}, {10, 0, false}, {11, 1, false}, {100, 1, false}, {101, 1, true}};
    for (const Case& c : kCases) {
        // SetUp is rerun by hand so each case starts a fresh clock at kStart.
        SetUp();
        g_ActorDamage[0] = 20;  // down: counts once per 100-ms tick
        FrameAt(kStart + c.elapsed);
        EXPECT_EQ(g_TenMsTick, c.tenMsTick) << c.elapsed;
        EXPECT_EQ(g_ActorDamage[0], c.hundredMsTick ? 21 : 20) << c.elapsed;
    }
}

TEST_F(FrameClockTest, SpeedScaleFollowsTheTimeOfTheFrameItself)
{
    // The clock started at kStart, so the first frame already spans 20 ms; the next are 10 and 20
    // ms long, and each scale follows its own frame only.
    FrameAt(kStart + 20);
    EXPECT_DOUBLE_EQ(g_SpeedScale, 0.2) << "the first frame moves already";
    FrameAt(kStart + 30);
    EXPECT_DOUBLE_EQ(g_SpeedScale, 0.1);
    FrameAt(kStart + 50);
    EXPECT_DOUBLE_EQ(g_SpeedScale, 0.2);
    EXPECT_DOUBLE_EQ(g_WalkMaxSpeedScaled, kWalkSpeed * 0.2);
    EXPECT_DOUBLE_EQ(g_LevelControls.WalkMaxSpeed, kWalkSpeed * 0.2);
    EXPECT_DOUBLE_EQ(g_ActorMaxSpeed[0], kActorSpeed * 0.2);
    // The turn step is the turn factor times the scale over 3: 17 × 0.2 / 3.
    EXPECT_DOUBLE_EQ(g_TurnRateStep, 17.0 * 0.2 / 3);
}

// However long the program ran before the level loaded.
TEST_F(FrameClockTest, FirstFrameIsTimedFromTheClockStart)
{
    g_FrameStartTime = 0.0;
    StartFrameClock(kStart);
    // From g_FrameStartTime's 0 this frame would span 1020 ms; it spans 20, timed from
    // StartFrameClock's argument.
    FrameAt(kStart + 20);
    EXPECT_EQ(g_FrameDuration, 20.0);
    EXPECT_DOUBLE_EQ(g_SpeedScale, 0.2);
}

// Beyond a quarter second a frame is a stall: its time is played no longer.
TEST_F(FrameClockTest, LongFramesArePlayedAsAQuarterSecondAtMost)
{
    struct Case {
        double elapsed;
        double scale;
    };
    // The scale is elapsed over 100 up to 250 ms: 450 and 2000 ms both play as 2.5.
    const Case kCases[] = {{20, 0.2}, {100, 1.0}, {250, 2.5}, {450, 2.5}, {2000, 2.5}};
    for (const Case& c : kCases) {
        SetUp();
        FrameAt(kStart + c.elapsed);
        EXPECT_DOUBLE_EQ(g_SpeedScale, c.scale) << c.elapsed;
        EXPECT_FLOAT_EQ(g_ActorRoamTimer[0], static_cast<float>(c.scale)) << c.elapsed << ": so does the roam timer";
    }
}

// The speeds carried from frame to frame are per frame: they follow the frame
// time, up to the speeds' cap at 100 ms, and come back with it.
TEST_F(FrameClockTest, CarriedSpeedsFollowTheFrameTime)
{
    struct Case {
        double elapsed;
        double perFrame;  // of a speed of 1 per 100 ms
    };
    // Each case's time is added to a running clock: 40 ms doubles the speeds to 0.4, 450 ms stops
    // them at 1.0 rather than 2.5, and 10 then 20 ms bring them back.
    const Case kCases[] = {{20, 0.2}, {40, 0.4}, {450, 1.0}, {10, 0.1}, {20, 0.2}};
    FrameAt(kStart + 20);
    // Set after a first 20 ms frame, so 0.2 is already the per-frame value of a speed of 1 per 100
    // ms.
    g_ForwardSpeed = g_SideSpeed = g_ActorSpeed[0] = 0.2;
    double now = kStart + 20;
    for (const Case& c : kCases) {
        now += c.elapsed;
        FrameAt(now);
        EXPECT_DOUBLE_EQ(g_SideSpeed, c.perFrame) << c.elapsed;
        EXPECT_DOUBLE_EQ(g_ForwardSpeed, c.perFrame) << c.elapsed;
        EXPECT_DOUBLE_EQ(g_ActorSpeed[0], c.perFrame) << c.elapsed;
    }
}

TEST_F(FrameClockTest, SlowFramesLeaveSpeedsAtTheirBase)
{
    FrameAt(kStart + 150);  // one frame of 150 ms: scale 1.5
    FrameAt(kStart + 300);
    EXPECT_DOUBLE_EQ(g_SpeedScale, 1.5);
    // Above a scale of 1 the scaled speeds stay at their bases instead of growing with it.
    EXPECT_EQ(g_WalkMaxSpeedScaled, kWalkSpeed);
    EXPECT_EQ(g_LevelControls.WalkAcceleration, 1.0);
    EXPECT_EQ(g_ActorMaxSpeed[0], kActorSpeed);
}

TEST_F(FrameClockTest, SlowDownNearAMeleeObjectDividesTheWalkingSpeed)
{
    g_SlowedNearActor = 1;
    FrameAt(kStart + 100);  // scale 1
    EXPECT_DOUBLE_EQ(g_LevelControls.WalkMaxSpeed, kWalkSpeed / 1.8);
}

TEST_F(FrameClockTest, DownedObjectComesBackAfterThreeHundredCounts)
{
    struct Case {
        int damage;
        int after;
    };
    // Traced through one 101 ms frame: damage 0 and 10 stay, 11 becomes 12, 300 returns to 0, and
    // the hit flash is cleared each time.
    const Case kCases[] = {{0, 0}, {10, 10}, {11, 12}, {300, 0}};
    for (const Case& c : kCases) {
        SetUp();
        g_ActorDamage[0] = c.damage;
        g_ActorHitFlash[0] = 2.0;
        FrameAt(kStart + 101);
        EXPECT_EQ(g_ActorDamage[0], c.after) << c.damage;
        EXPECT_EQ(g_ActorHitFlash[0], 0.0);
    }
}

TEST_F(FrameClockTest, NoAutonomousObjectsIsFine)
{
    // With no autonomous object, slot 0 is not visited, so its damage stays 20 past a hundred-ms
    // tick.
    g_LastActorIndex = -1;
    g_ActorDamage[0] = 20;
    FrameAt(kStart + 101);
    EXPECT_EQ(g_ActorDamage[0], 20);
}

TEST_F(FrameClockTest, EndedGameRunsNoFrame)
{
    g_GameEnded = true;
    FrameAt(kStart + 30);
    EXPECT_EQ(g_Now, kStart);
}

TEST(FrameRateDigits, ShowUpToThreeWholeDigits)
{
    struct Case {
        double rate;
        std::vector<int> digits;
    };
    const double kInfinity = std::numeric_limits<double>::infinity();
    // Zero and infinity show nothing, rates of 1000 and above show 999, and 9.5 and 99.5 show a
    // leading zero before 9 and 99.
    const Case kCases[] = {
        {0.0, {}},        {kInfinity, {}},  {0.5, {0}},      {9.0, {9}},       {9.5, {0, 9}},
        {41.0, {4, 1}},   {99.0, {9, 9}},   {99.5, {0, 9, 9}}, {250.0, {2, 5, 0}}, {999.9, {9, 9, 9}},
        {1000.0, {9, 9, 9}}, {40000.0, {9, 9, 9}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(FrameRateDigits(c.rate), c.digits) << c.rate;
}

TEST(FrameRateDigits, FrameOfZeroMillisecondsShowsNoDigits)
{
    g_Now = 1000.0;
    g_FrameRateTime = 0.0;
    g_FrameDuration = 0.0;
    // A zero-length frame still moves g_FrameRateTime to g_Now but must leave a rate that shows no
    // digits.
    UpdateFrameRate();
    EXPECT_EQ(g_FrameRateTime, 1000.0);
    EXPECT_TRUE(FrameRateDigits(g_FrameRateValue).empty());
}

}  // namespace
