// The autonomous objects' pass on small levels: attacks with and without a
// line of sight, the melee slow-down, crowding, wandering, slides around
// points, the compute limit, the hit freeze and the return of a downed
// object through whole frames.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"
#include "runtime/LevelLoader.h"
#include "runtime/LevelTextBuilder.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Corner = std::array<double, 3>;

// The eye the level text starts at; objects stand at its height.
constexpr double kEyeY = -10.0;
constexpr double kMaxSpeed = 3.0;  // of every object in the level text
constexpr double kFar = 300.0;     // beyond every approach distance used here

double g_fakeNow = 0.0;
double FakeClock() { return g_fakeNow; }

// One level polygon in the loader's point format, closed on its first corner.
std::string PolygonPoints(const std::vector<Corner>& corners)
{
    std::ostringstream out;
    for (std::size_t i = 0; i <= corners.size(); ++i) {
        const Corner& c = corners[i % corners.size()];
        out << "1 1 0 0 0 " << c[0] << ' ' << c[1] << ' ' << c[2] << ' ' << (i == corners.size()) << " 0 0 0 \n!x\n";
    }
    return out.str();
}

// A wall square across the line from the eye to (20, kEyeY, 0), in the plane
// x = 10; its fan diagonal misses that line.
const std::vector<Corner> kWallBetween = {
    {10, -20, -10}, {10, -20, 6}, {10, 0, 6}, {10, 0, -10}};

class ActorsTest : public testing::Test {
protected:
    // Also after a failed assertion in a test that ran whole frames.
    void TearDown() override { SetFrameClockSource(nullptr); }

    // `shape` gives the counts; `polygon`, when not empty, replaces the level's points.
    void Load(LevelShape shape, const std::vector<Corner>& polygon = {})
    {
        if (!polygon.empty())
            shape.levelPoints = static_cast<int>(polygon.size()) + 1;
        std::string text = LevelText(shape);
        if (!polygon.empty())
            text = text.substr(0, text.rfind("-1 \n") + 4) + PolygonPoints(polygon);
        std::string error;
        ASSERT_TRUE(ReadLevelText(text, error)) << error;
        CloseModelPolygons();
        BuildLevelTriangles();
        ResetFrameRenderingState();
        ResetGamePlayState();
        ASSERT_EQ(g_EyeX, 0.0);
        ASSERT_EQ(g_EyeY, kEyeY);
        ASSERT_EQ(g_EyeZ, 0.0);
        g_SpeedScale = 1.0;
        ScaleSpeeds();
        for (int a = 0; a <= g_LastActorIndex; ++a)
            Place(a, kFar + 100.0 * a, kFar, 0.0);
    }

    // Where loading would have put it, at full speed and the start of its roam cycle.
    static void Place(int a, double x, double z, double yaw)
    {
        g_ActorRefX[a] = g_ActorX[a] = x;
        g_ActorRefZ[a] = g_ActorZ[a] = z;
        g_ActorOffsetX[a] = g_ActorOffsetZ[a] = 0.0;
        g_ActorYaw[a] = yaw;
        g_ActorSpeed[a] = kMaxSpeed;
        g_ActorRoamTimer[a] = 0.0f;
    }

    static double MovedFrom(int a, double x, double z) { return std::hypot(g_ActorX[a] - x, g_ActorZ[a] - z); }

    static void Pass()
    {
        g_Hurt = 0;
        RunActorsAndCollectables();
    }
};

TEST_F(ActorsTest, AttackNeedsTheDistanceAndTheLineOfSightItsSettingsAskFor)
{
    struct Case {
        const char* what;
        int lineOfSight;
        double attackDistance;
        bool wall;
        int hurt;
        bool stands;
    };
    // The object's step brings it to exactly 20 from the eye.
    const Case kCases[] = {
        {"seen at exactly the distance: attacks, still approaches", 1, 20.0, false, 1, false},
        {"a wall between", 1, 20.0, true, 0, false},
        {"needing no sight, exactly at the distance", 0, 20.0, false, 0, false},
        {"needing no sight, inside the distance: attacks standing", 0, 20.5, false, 1, true},
        {"a wall between, inside the distance", 1, 20.5, true, 0, true},
        {"an unknown sight setting", 2, 25.0, false, 0, true},
    };
    for (const Case& c : kCases) {
        Load({.lastActor = 0}, c.wall ? kWallBetween : std::vector<Corner>{});
        Place(0, 20.0, kMaxSpeed, 0.0);
        g_ActorLineOfSight[0] = c.lineOfSight;
        g_ActorAttackDistance[0] = c.attackDistance;
        g_ActorApproachDistance[0] = 100.0;
        Pass();
        EXPECT_EQ(g_Hurt, c.hurt) << c.what;
        EXPECT_EQ(g_ActorAction[0] == ACTION_STAND, c.stands) << c.what;
        if (c.stands) {
            EXPECT_DOUBLE_EQ(g_ActorYaw[0], -7.0) << c.what << ": turns on the spot";
            EXPECT_EQ(g_ActorOffsetX[0], 0.0) << c.what;
            EXPECT_EQ(g_ActorOffsetZ[0], 0.0) << c.what;
            EXPECT_EQ(g_ActorRoamTimer[0], 1.0f) << c.what << ": the roam cycle starts over";
        } else {
            EXPECT_DOUBLE_EQ(g_ActorYaw[0], -20.0 / 3) << c.what << ": turns by a third of the distance";
            EXPECT_NEAR(std::hypot(g_ActorOffsetX[0], g_ActorOffsetZ[0]), kMaxSpeed, 1e-12) << c.what;
        }
    }
}

TEST_F(ActorsTest, ObjectOnTheEyesZLineKeepsItsLastTarget)
{
    struct Case {
        const char* what;
        double z;  // before its step of 3 toward -z
        double yawAfter;
    };
    // Inside the attack distance the object turns 7 degrees toward the target.
    const Case kCases[] = {
        {"ahead along z", 23.0, 7.0},
        {"behind along z", -17.0, 7.0},
        {"at the eye: too close to turn", 3.0, 0.0},
    };
    for (const Case& c : kCases) {
        Load({.lastActor = 0});
        Place(0, 0.0, c.z, 0.0);
        g_ActorLineOfSight[0] = 1;
        g_ActorAttackDistance[0] = 25.0;
        g_ActorTargetYaw = 33.0;  // the previous object's
        Pass();
        EXPECT_EQ(g_Hurt, 1) << c.what;
        EXPECT_DOUBLE_EQ(g_ActorTargetYaw, 33.0) << c.what;
        EXPECT_DOUBLE_EQ(g_ActorYaw[0], c.yawAfter) << c.what;
    }
}

TEST_F(ActorsTest, LineOfSightIsBlockedByATriangleTheSegmentCrossesAnywhereOnIt)
{
    struct Case {
        const char* what;
        std::vector<Corner> triangle;
        bool sees;
    };
    // The segment runs from (20, kEyeY, 0) to the eye and meets x = 10 at (10, kEyeY, 0).
    const Case kCases[] = {
        {"inside", {{10, -20, -10}, {10, -20, 10}, {10, 0, 0}}, false},
        {"on a corner", {{10, kEyeY, 0}, {10, -20, 10}, {10, -20, -10}}, false},
        {"on an edge", {{10, kEyeY, -10}, {10, kEyeY, 10}, {10, -20, 0}}, false},
        {"beside", {{10, -20, 5}, {10, -20, 15}, {10, 0, 10}}, true},
        {"behind the eye", {{-10, -20, -10}, {-10, -20, 10}, {-10, 0, 0}}, true},
        {"behind the object", {{30, -20, -10}, {30, -20, 10}, {30, 0, 0}}, true},
        {"along the segment", {{5, kEyeY, 0}, {15, kEyeY, 0}, {10, kEyeY, 10}}, true},
    };
    for (const Case& c : kCases) {
        Load({.lastActor = 0}, c.triangle);
        g_ActorX[0] = 20.0;
        g_ActorZ[0] = 0.0;
        for (int t = 1; t <= g_LevelTriangleCount; ++t)
            g_TrianglePlaneCache[0][t] = 0.0;
        EXPECT_EQ(ActorSeesEye(0), c.sees) << c.what;
        if (!c.sees)
            continue;
        for (int t = 1; t <= g_LevelTriangleCount; ++t)
            EXPECT_EQ(g_TrianglePlaneCache[0][t], 99999.0) << c.what << ", triangle " << t;
    }
}

TEST_F(ActorsTest, MeleeObjectNearTheEyeSlowsThePlayerEvenBehindAWall)
{
    struct Case {
        int kind;
        double x;
        int damage;
        int slowed;
    };
    // Attack distance 20: the slow-down reaches to 25; the wall stands at x = 10.
    const Case kCases[] = {
        {ATTACK_MELEE, 24.9, 0, 1},  {ATTACK_MELEE, 25.0, 0, 0},  {ATTACK_MELEE, 15.0, 10, 1},
        {ATTACK_MELEE, 15.0, 11, 0}, {ATTACK_FIREARM, 15.0, 0, 0},
    };
    for (const Case& c : kCases) {
        Load({.lastActor = 0}, kWallBetween);
        Place(0, c.x, 0.0, 0.0);
        ASSERT_FALSE(ActorSeesEye(0)) << c.x;
        g_ActorAttackKind[0] = c.kind;
        g_ActorAttackDistance[0] = 20.0;
        g_ActorDamage[0] = c.damage;
        g_SlowedNearActor = 0;
        RunMeleeSlowDownTest();
        EXPECT_EQ(g_SlowedNearActor, c.slowed) << c.kind << " at " << c.x << ", damage " << c.damage;
    }
}

TEST_F(ActorsTest, CrowdedObjectTurnsTowardAHeadingOfItsOwn)
{
    struct Case {
        int lastActor;
        int actor;
        double yaw;
        int crowded;
        double yawAfter;
    };
    // With three objects object 1's own heading is 180.
    const Case kCases[] = {
        {2, 1, 179.0, 1, 180.0}, {2, 1, 100.0, 1, 101.0}, {2, 1, 0.0, 1, -1.0},
        {2, 1, 100.0, 0, 100.0}, {0, 0, 100.0, 1, 100.0},  // alone: nothing to spread from
    };
    for (const Case& c : kCases) {
        Load({.lastActor = c.lastActor});
        g_ActorYaw[c.actor] = c.yaw;
        g_ActorCrowded[c.actor] = c.crowded;
        Pass();
        EXPECT_DOUBLE_EQ(g_ActorYaw[c.actor], c.yawAfter) << c.lastActor << ": " << c.yaw << ", crowded " << c.crowded;
    }
}

TEST_F(ActorsTest, CrowdingFlagsFollowWhichObjectsAreNear)
{
    struct Case {
        const char* what;
        double gap;  // between the two objects along x
        int secondDamage;
        int flagsBefore;
        std::array<int, 2> flagsAfter;
    };
    // Stop clarity 11: other objects count within 33.
    const Case kCases[] = {
        {"near each other", 10.0, 0, 0, {1, 1}},
        {"apart: each clears its own flag", 200.0, 0, 1, {0, 0}},
        {"the near one is down", 10.0, 11, 1, {0, 1}},
    };
    for (const Case& c : kCases) {
        Load({.lastActor = 1});
        Place(1, kFar + c.gap, kFar, 0.0);
        g_ActorDamage[1] = c.secondDamage;
        g_ActorCrowded[0] = g_ActorCrowded[1] = c.flagsBefore;
        Pass();
        EXPECT_EQ(g_ActorCrowded[0], c.flagsAfter[0]) << c.what;
        EXPECT_EQ(g_ActorCrowded[1], c.flagsAfter[1]) << c.what;
    }
}

TEST_F(ActorsTest, FarObjectWandersLeftThenRightOnItsRoamTimer)
{
    struct Case {
        float timer;
        double yawAfter;
        float timerAfter;
    };
    // At speed scale 1 a turn is 2 degrees a frame; the timer grows by 1.
    const Case kCases[] = {
        {150, 0, 151}, {151, -2, 152}, {219, -2, 220}, {220, 0, 221}, {369, 0, 370}, {370, 2, 371},
        {438, 2, 439}, {439, 2, 1},    {1000, 0, 1},  // run on while near the player: starts over
    };
    for (const Case& c : kCases) {
        Load({.lastActor = 0});
        g_ActorRoamTimer[0] = c.timer;
        Pass();
        EXPECT_DOUBLE_EQ(g_ActorYaw[0], c.yawAfter) << c.timer;
        EXPECT_EQ(g_ActorRoamTimer[0], c.timerAfter) << c.timer;
        EXPECT_NEAR(MovedFrom(0, kFar, kFar), kMaxSpeed, 1e-12) << c.timer << ": one step along the new heading";
    }
}

TEST_F(ActorsTest, BlockedObjectSlidesThenTurnsTenDegreesAwayAndRetries)
{
    struct Case {
        const char* what;
        double dx, dz;  // of the obstacle point from the object
        bool onPath;
        double yawAfter;
        int blockedAfter;
        double moved;
    };
    // Heading 0 steps toward -z; stop clarity 10; speed 3 before the contact.
    const Case kCases[] = {
        {"a free slide at +1.2 rad, then a third of the speed", 12, -3, false, -10, 0, 1.0},
        {"every slide blocked, the slower retry free", 0, -15, false, 10, 0, 0.75},
        {"the same beside its path", 0, -15, true, 10, 0, 0.75},
        {"the retry blocked too", 0, -5, false, 10, 1, 0.0},
    };
    for (const Case& c : kCases) {
        Load({.lastActor = 0, .actorPathPoints = 1, .wallPoints = 1});
        g_ActorStopClarity[0] = g_ActorStopClarityBase[0] = 10.0;
        (c.onPath ? g_ActorAvoidBounds : g_ActorAvoidWalls)[0] = 1;
        (c.onPath ? g_ActorPathX[1][0] : g_WallPointX[1]) = kFar + c.dx;
        (c.onPath ? g_ActorPathZ[1][0] : g_WallPointZ[1]) = kFar + c.dz;
        BuildWallPointGrid();
        Pass();
        EXPECT_DOUBLE_EQ(g_ActorYaw[0], c.yawAfter) << c.what;
        EXPECT_EQ(g_ActorBlocked[0], c.blockedAfter) << c.what;
        EXPECT_NEAR(MovedFrom(0, kFar, kFar), c.moved, 1e-9) << c.what;
        EXPECT_NEAR(std::hypot(g_ActorOffsetX[0], g_ActorOffsetZ[0]), c.moved, 1e-9) << c.what;
        EXPECT_EQ(g_ActorSlideAngle[0] == 0.0, c.blockedAfter == 0) << c.what;
    }
}

TEST_F(ActorsTest, ObstacleSearchEndsWhateverTheStopClarityOrSlideState)
{
    struct Case {
        double clarity;
        double slideAngle;
        int slideDirection;
    };
    // A wall point one unit ahead of the object.
    const Case kCases[] = {{0.0, 0.0, 1}, {-4.0, 0.0, 1}, {10.0, 1e300, 2}};
    for (const Case& c : kCases) {
        Load({.lastActor = 0, .wallPoints = 1});
        g_ActorAvoidWalls[0] = 1;
        g_WallPointX[1] = kFar;
        g_WallPointZ[1] = kFar - 1.0;
        BuildWallPointGrid();
        g_ActorStopClarity[0] = g_ActorStopClarityBase[0] = c.clarity;
        g_ActorSlideAngle[0] = c.slideAngle;
        g_ActorSlideDirection[0] = c.slideDirection;
        Pass();
        EXPECT_TRUE(std::isfinite(g_ActorX[0]) && std::isfinite(g_ActorZ[0])) << c.clarity;
        if (c.clarity <= 0.0) {
            EXPECT_NEAR(MovedFrom(0, kFar, kFar), kMaxSpeed, 1e-12) << c.clarity << ": nothing is near at no reach";
        }
    }
}

TEST_F(ActorsTest, ComputeLimitKeepsAnOutOfRangeObjectAsItWas)
{
    struct Case {
        double dx, dz;  // from the player's start
        bool simulated;
    };
    const Case kCases[] = {{49.9, 0, true}, {50, 0, false}, {0, -50, false}, {-49.9, -49.9, true}};
    for (const Case& c : kCases) {
        Load({.lastActor = 0, .lights = 2});  // lights at (0, -20, 0) and (0, -20, 1)
        g_ActorComputeLimitOn[0] = 1;
        g_ActorComputeBeyond[0] = 50.0;
        g_ActorApproachDistance[0] = 1.0;
        g_ActorAttackDistance[0] = 0.0;
        Place(0, g_StartEyeX + c.dx, g_StartEyeZ + c.dz, 30.0);
        g_NearestLightDistance = -1.0;  // as the previous model left it
        Pass();
        const double moved = MovedFrom(0, g_StartEyeX + c.dx, g_StartEyeZ + c.dz);
        if (c.simulated) {
            EXPECT_GT(moved, 0.0) << c.dx << ", " << c.dz;
            EXPECT_EQ(g_ActorRoamTimer[0], 1.0f) << c.dx << ", " << c.dz;
            EXPECT_DOUBLE_EQ(g_NearestLightDistance, std::hypot(c.dx, kEyeY + 20.0, c.dz)) << c.dx << ", " << c.dz;
        } else {
            EXPECT_EQ(moved, 0.0) << c.dx << ", " << c.dz;
            EXPECT_EQ(g_ActorYaw[0], 30.0) << c.dx << ", " << c.dz;
            EXPECT_EQ(g_ActorRoamTimer[0], 0.0f) << c.dx << ", " << c.dz;
            EXPECT_EQ(g_NearestLightDistance, -1.0) << c.dx << ", " << c.dz;
        }
    }
}

TEST_F(ActorsTest, HitObjectStandsStillUntilItsFlashIsCleared)
{
    Load({.lastActor = 0});
    g_ActorHitFlash[0] = 2.0;
    g_ActorRoamTimer[0] = 151.0f;  // would turn it, were it free
    Pass();
    EXPECT_EQ(MovedFrom(0, kFar, kFar), 0.0);
    EXPECT_EQ(g_ActorYaw[0], 0.0);
    EXPECT_EQ(g_ActorOffsetX[0], 0.0);
    EXPECT_EQ(g_ActorOffsetZ[0], 0.0);
    EXPECT_EQ(g_ActorRoamTimer[0], 152.0f) << "its roam timer still runs";
    g_ActorHitFlash[0] = 0.0;
    Pass();
    EXPECT_GT(MovedFrom(0, kFar, kFar), 0.0);
}

TEST_F(ActorsTest, DownedObjectComesBackAfterTwoHundredNinetyTicksWhereItFell)
{
    constexpr double kStart = 1000.0;
    constexpr double kTick = 101.0;  // each frame one 100-ms tick
    Load({.lastActor = 0});
    g_BuiltGame = 1;
    g_GameEnded = false;
    g_PauseState = RUNNING;
    g_SpeedScale = 0.0;
    g_ActorSpeed[0] = 0.0;
    g_ActorDamage[0] = 11;
    g_fakeNow = g_FrameStartTime = kStart;
    SetFrameClockSource(FakeClock);
    StartFrameClock(kStart);
    for (int tick = 1; tick <= 289; ++tick) {
        g_fakeNow = kStart + tick * kTick;
        RunFrame();
    }
    EXPECT_EQ(g_ActorDamage[0], 300);
    EXPECT_EQ(MovedFrom(0, kFar, kFar), 0.0) << "a downed object is not simulated";
    g_fakeNow += kTick;
    RunFrame();
    EXPECT_EQ(g_ActorDamage[0], 0);
    EXPECT_EQ(MovedFrom(0, kFar, kFar), 0.0) << "it comes back at the end of the frame";
    g_fakeNow += kTick;
    RunFrame();
    SetFrameClockSource(nullptr);
    EXPECT_NEAR(MovedFrom(0, kFar, kFar), g_LevelControls.WalkAcceleration, 1e-12)
        << "one step from where it fell, speeding up from rest";
}

// An object walking at 50 frames a second toward a wall of points 108 units
// ahead, with a stall of 450 ms or 2 s after a second or with the wall less
// than a stalled frame's step away: no frame carries it beyond the wall, nor,
// on its way there, farther than its top speed allows for the frame's time.
// At the wall it slides and turns away.
TEST_F(ActorsTest, StalledFrameNeverCarriesAnObjectThroughAWall)
{
    constexpr double kWallZ = kFar - 108.0;
    constexpr double kFrame = 20.0;
    constexpr double kStart = 1000.0;
    constexpr double kWallHalfWidth = 60.0;
    constexpr double kWallSpacing = 0.5;
    constexpr int kWallPoints = static_cast<int>(2 * kWallHalfWidth / kWallSpacing) + 1;
    struct StallCase {
        double stall;
        double wallWithin;  // the stall comes once the wall's reachZ is this near
    };
    const StallCase kCases[] = {{450, 80}, {2000, 80}, {450, 1}, {2000, 1}};
    for (const StallCase& c : kCases) {
        const std::string what = "stall " + std::to_string(c.stall) + " within " + std::to_string(c.wallWithin);
        Load({.lastActor = 0, .wallPoints = kWallPoints});
        for (int p = 1; p <= kWallPoints; ++p) {
            g_WallPointX[p] = kFar - kWallHalfWidth + (p - 1) * kWallSpacing;
            g_WallPointZ[p] = kWallZ;
        }
        BuildWallPointGrid();
        g_ActorAvoidWalls[0] = 1;
        g_ActorStopClarity[0] = g_ActorStopClarityBase[0] = 0.5;
        const double reachZ = kWallZ + 2 * g_ActorStopClarity[0];
        g_ActorSpeed[0] = 0.0;
        g_BuiltGame = 1;
        g_GameEnded = false;
        g_PauseState = RUNNING;
        g_SpeedScale = 0.0;
        g_fakeNow = kStart;
        SetFrameClockSource(FakeClock);
        StartFrameClock(kStart);
        const double longestStep = g_ActorMaxSpeedBase[0] + g_WalkAccelerationBase;  // per 100 ms
        double nearest = kFar;
        bool stalled = false;
        for (int frame = 0; frame < 300; ++frame) {
            const bool stallNow = !stalled && g_ActorZ[0] - reachZ < c.wallWithin;
            stalled = stalled || stallNow;
            const double ms = stallNow ? c.stall : kFrame;
            const double x = g_ActorX[0], z = g_ActorZ[0];
            g_fakeNow += ms;
            RunFrame();
            ASSERT_GT(g_ActorZ[0], kWallZ) << what << " frame " << frame;
            // Away from the wall, where no slide turns it.
            if (z > reachZ + 5.0) {
                ASSERT_LE(MovedFrom(0, x, z), longestStep * std::min(ms, 100.0) / 100.0 + 1e-9)
                    << what << " frame " << frame;
            }
            nearest = std::min(nearest, g_ActorZ[0]);
        }
        EXPECT_TRUE(stalled) << what;
        EXPECT_LT(nearest, reachZ + 1.0) << what << ": walked up to the wall";
    }
}

}  // namespace
