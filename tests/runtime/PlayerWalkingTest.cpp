// The player's walking and the chase camera on small levels read without
// GL: walls as wall points, speeds at their loaded values (speed scale 1),
// the held keys set as the window procedure sets them, one movement step of
// the frame at a time.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"
#include "runtime/LevelLoader.h"

#include "runtime/LevelTextBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct WallPoint {
    double x, z;
};

// The eye starts at x = 0, z = 0. A heading of 0 walks along -z, 90 along -x.
struct WalkLevel {
    int viewMode = VIEW_WALK_EYES;
    int scheme = SCHEME_MOUSE_TURN;
    double heading = 0;
    double radius = 1;  // the obstacle radius; 2.5 times it in the object view
    int cameraFollowWalk = 20;
    double walkMaxSpeed = 0.5;
    double acceleration = 0.25;
    double hitSpeedLoss = 2;
    double slideAngle = 70;  // degrees
    std::vector<WallPoint> walls;
    int actors = 0;
};

// The chase distance of every WalkLevel: its object camera stands 20 from its target.
constexpr double kChaseDistance = 20;

std::string WalkLevelText(const WalkLevel& level)
{
    constexpr int kModelPoints = 4;
    std::ostringstream out;
    out << "4 0 " << level.actors - 1 << ' ' << kModelPoints + 1 << " -1 0 "
        << "5 0 0 0 60 0 0 1000 1000 0 1 0 0 0 1 0.18 0 -10 0 10 -10 0 " << level.heading << ' ' << level.radius
        << ' ' << level.viewMode << ' ' << level.cameraFollowWalk << " 10 0 -20 -30 0 -20 -10 " << level.scheme << ' '
        << level.walkMaxSpeed << " 1.7 " << level.acceleration << " 70 70 6 20 " << level.hitSpeedLoss << ' ' << level.slideAngle
        << " 5 7 0.07 0.3 0.4 0.4 0.7 0.01 0.2 0.5 1.5 0.8 50 2 60 4 0.17 \n0 \n"
        << level.walls.size() << ' ';
    for (const WallPoint& p : level.walls)
        out << p.x << ' ' << p.z << ' ';
    out << '\n';
    for (int a = 0; a < level.actors; ++a)
        out << "0 0 1 0 1 0 1 0 1 10 5 0 \n";
    out << "0.1 0.2 0.3 \n0 \n!!?\n0 \n0 \n!!?\n";
    for (int a = 0; a < level.actors; ++a)
        out << kModelPoints << " 0 -10 30 0 -10 35 0 90 \n";
    for (int a = 0; a < level.actors; ++a)
        level_text::ModelPoints(out, kModelPoints, kNoJointIndex);
    for (int a = 0; a < level.actors; ++a)
        out << "3 11 -1 \n";
    out << "-1 \n";
    level_text::LevelPoints(out, 4, "0 0");
    return out.str();
}

class PlayerWalking : public testing::Test {
protected:
    void TearDown() override
    {
        ResetRuntimeTables();
        ResetGamePlayState();
        ResetFrameRenderingState();
    }

    static void Load(const WalkLevel& level)
    {
        std::string error;
        ASSERT_TRUE(ReadLevelText(WalkLevelText(level), error)) << error;
        ResetGamePlayState();
        ResetFrameRenderingState();
    }

    // The movement step of one frame, which starts every frame standing.
    static void MoveOneFrame()
    {
        g_PlayerAction = ACTION_STAND;
        MovePlayer();
    }

    static void HoldForward() { g_KeyForward = g_Moving = 1; }

    static bool NearAnyWallPoint(double distance)
    {
        for (int p = 1; p <= g_WallPointCount; ++p)
            if (std::fabs(g_EyeX - g_WallPointX[p]) < distance && std::fabs(g_EyeZ - g_WallPointZ[p]) < distance)
                return true;
        return false;
    }

    static bool EyeAt(double x, double z) { return g_EyeX == x && g_EyeZ == z; }
};

// A wall along z at x = -5, met at 45 degrees: the slide turns the step by
// about 0.8 radians, which costs speed only when the loss makes it more than 1.
TEST_F(PlayerWalking, WalkingIntoAWallSlidesAlongItAndNeverComesCloserThanTheRadius)
{
    constexpr double kWallX = -5;
    struct LossCase {
        double hitSpeedLoss;
        bool slower;
    };
    const LossCase kCases[] = {{2, true}, {0.5, false}};
    for (const LossCase& c : kCases) {
        WalkLevel level;
        level.heading = 45;
        level.hitSpeedLoss = c.hitSpeedLoss;
        for (double z = -40; z <= 10; z += 0.5)
            level.walls.push_back({kWallX, z});
        Load(level);
        HoldForward();
        for (int frame = 0; frame < 40; ++frame) {
            MoveOneFrame();
            ASSERT_FALSE(NearAnyWallPoint(g_ObstacleRadius)) << "frame " << frame;
            // The eye takes trial steps and back; the offsets take only the step that stays.
            EXPECT_NEAR(g_PlayerOffsetX, g_EyeX - g_StartEyeX, 1e-9) << "frame " << frame;
            EXPECT_NEAR(g_PlayerOffsetZ, g_EyeZ - g_StartEyeZ, 1e-9) << "frame " << frame;
        }
        EXPECT_GE(g_EyeX - kWallX, g_ObstacleRadius);
        EXPECT_LT(g_EyeX - kWallX, g_ObstacleRadius + level.walkMaxSpeed) << "beside the wall";
        // Straight on it would have stopped at z = -4; sliding it goes on along the wall.
        EXPECT_LT(g_EyeZ, -8.0) << "moved along the wall";
        EXPECT_GT(g_ForwardSpeed, 0.0);
        EXPECT_EQ(g_ForwardSpeed < level.walkMaxSpeed, c.slower) << "loss " << c.hitSpeedLoss;
    }
}

// Heading 0, the first frame's step is the acceleration: the eye lands on (0, -0.25).
TEST_F(PlayerWalking, LandingExactlyTheRadiusFromAWallPointInXOrZIsFree)
{
    struct RadiusCase {
        int viewMode;
        WallPoint wall;
        bool free;
    };
    const RadiusCase kCases[] = {
        {VIEW_WALK_EYES, {1, -0.25}, true},      {VIEW_WALK_EYES, {-1, -0.25}, true},
        {VIEW_WALK_EYES, {0, -1.25}, true},      {VIEW_WALK_EYES, {0.99, -0.25}, false},
        {VIEW_WALK_EYES, {0, -1.24}, false},     {VIEW_WALK_OBJECT, {2.5, -0.25}, true},
        {VIEW_WALK_OBJECT, {0, -2.75}, true},    {VIEW_WALK_OBJECT, {2.4, -0.25}, false},
    };
    for (const RadiusCase& c : kCases) {
        WalkLevel level;
        level.viewMode = c.viewMode;
        level.walls = {c.wall};
        Load(level);
        HoldForward();
        MoveOneFrame();
        EXPECT_EQ(EyeAt(0, -0.25), c.free)
            << "mode " << c.viewMode << " wall " << c.wall.x << "," << c.wall.z << ": eye " << g_EyeX << "," << g_EyeZ;
    }
}

// Eight wall points on a circle of the radius around the eye: every step and
// every trial direction touches one. Huge and zero slide angles end too.
TEST_F(PlayerWalking, EveryDirectionBlockedStopsBothSpeedsAndTheForwardMoveOfThatFrame)
{
    const double kSlideAngles[] = {70, 0, 1e300};
    for (double slideAngle : kSlideAngles) {
        WalkLevel level;
        level.scheme = SCHEME_KEY_TURN;
        level.slideAngle = slideAngle;
        for (int k = 0; k < 8; ++k)
            level.walls.push_back({std::cos(k * kPi / 4), std::sin(k * kPi / 4)});
        Load(level);
        g_Strafing = g_KeyStrafeRight = 1;
        HoldForward();
        g_SideSpeed = g_ForwardSpeed = 0.25;
        MoveOneFrame();
        EXPECT_EQ(g_SideSpeed, 0.0) << slideAngle;
        EXPECT_EQ(g_ForwardSpeed, 0.0) << slideAngle;
        EXPECT_EQ(g_PlayerAction, ACTION_STEP_RIGHT) << slideAngle << ": the forward move ran";
        EXPECT_TRUE(EyeAt(0, 0)) << slideAngle;
        EXPECT_EQ(g_PlayerOffsetX, 0.0) << slideAngle;
        EXPECT_EQ(g_Blocked, 1) << slideAngle;
        EXPECT_EQ(g_SlideAngle, 0.0) << slideAngle;
        EXPECT_EQ(g_SlideDirection, 1) << slideAngle;
    }
}

// An object right where the step lands: up and hit-controlled it blocks the
// forward move and the scheme-2 sideways move, never the arrows' sideways move.
TEST_F(PlayerWalking, OnlyObjectsThatAreUpAndHitControlledBlockTheFullTest)
{
    enum Move { FORWARD, STRAFE, ARROWS };
    struct ObjectCase {
        int damage, hitControlled;
        Move move;
        bool blocks;
    };
    const ObjectCase kCases[] = {
        {0, 1, FORWARD, true},  {10, 1, FORWARD, true}, {11, 1, FORWARD, false},
        {0, 0, FORWARD, false}, {0, 1, STRAFE, true},   {0, 1, ARROWS, false},
    };
    for (const ObjectCase& c : kCases) {
        WalkLevel level;
        level.scheme = c.move == STRAFE ? SCHEME_KEY_TURN : SCHEME_MOUSE_TURN;
        level.actors = 1;
        Load(level);
        // Sideways at heading 0 is along -x.
        const bool sideways = c.move != FORWARD;
        const double landX = sideways ? -0.25 : 0.0;
        const double landZ = sideways ? -std::cos(kPi / 2) * 0.25 : -0.25;
        g_ActorX[0] = landX;
        g_ActorZ[0] = landZ;
        g_ActorDamage[0] = c.damage;
        g_ActorHitControlled[0] = c.hitControlled;
        if (c.move == FORWARD)
            HoldForward();
        else if (c.move == STRAFE)
            g_Strafing = g_KeyStrafeRight = 1;
        else
            g_Turning = g_KeyRight = 1;
        MoveOneFrame();
        EXPECT_EQ(EyeAt(landX, landZ), !c.blocks)
            << "damage " << c.damage << " hit-controlled " << c.hitControlled << " move " << c.move;
    }
}

TEST_F(PlayerWalking, ForwardAndBackwardTogetherPlayBackwardAndRiseThenFall)
{
    struct BothKeysCase {
        double speed, after;
    };
    // Maximum 0.5, acceleration 0.25.
    const BothKeysCase kCases[] = {{0, 0}, {0.5, -0.25}, {-0.5, 0}};
    for (const BothKeysCase& c : kCases) {
        Load(WalkLevel{});
        g_KeyForward = g_KeyBackward = g_Moving = 1;
        g_ForwardSpeed = c.speed;
        MoveOneFrame();
        EXPECT_EQ(g_PlayerAction, ACTION_BACKWARD) << c.speed;
        EXPECT_EQ(g_ForwardSpeed, c.after) << c.speed;
    }
}

TEST_F(PlayerWalking, CarViewsMoveNothing)
{
    for (int mode : {VIEW_CAR_EYES, VIEW_CAR_OBJECT}) {
        WalkLevel level;
        level.viewMode = mode;
        Load(level);
        HoldForward();
        MoveOneFrame();
        EXPECT_TRUE(EyeAt(0, 0)) << mode;
        EXPECT_EQ(g_ForwardSpeed, 0.0) << mode;
        EXPECT_EQ(g_PlayerAction, ACTION_STAND) << mode;
    }
}

TEST_F(PlayerWalking, KeyTurnInTheObjectViewTurnsTheViewThroughTheLaggingChaseHeading)
{
    WalkLevel level;
    level.viewMode = VIEW_WALK_OBJECT;
    level.scheme = SCHEME_KEY_TURN;
    level.heading = 90;
    Load(level);
    const double startYaw = g_Yaw;
    const double startViewAngle = -(startYaw - 90) * kPi / 180;

    g_Turning = g_KeyLeft = 1;
    MoveOneFrame();
    EXPECT_EQ(g_PlayerAction, ACTION_TURN);
    EXPECT_DOUBLE_EQ(g_Yaw, startYaw + g_TurnRateStep);
    EXPECT_EQ(g_ChaseCameraYaw, startYaw) << "the chase heading turns a frame later";
    EXPECT_DOUBLE_EQ(g_ViewAngle, startViewAngle) << "the view waits for the chase heading";
    for (int frame = 0; frame < 3; ++frame)
        MoveOneFrame();
    EXPECT_LT(g_ChaseCameraYaw, g_Yaw) << "lags behind";
    EXPECT_GT(g_ChaseCameraYaw, startYaw) << "follows";

    g_Turning = g_KeyLeft = 0;
    const double yaw = g_Yaw;
    double chase = g_ChaseCameraYaw;
    for (int frame = 0; frame < 10 && g_ChaseCameraYaw != yaw; ++frame) {
        MoveOneFrame();
        EXPECT_GT(g_ChaseCameraYaw, chase) << "frame " << frame;
        EXPECT_LE(g_ChaseCameraYaw, yaw) << "frame " << frame;
        EXPECT_DOUBLE_EQ(g_ViewAngle, -(g_ChaseCameraYaw - 90) * kPi / 180) << "frame " << frame;
        chase = g_ChaseCameraYaw;
    }
    EXPECT_EQ(g_ChaseCameraYaw, yaw);
    EXPECT_EQ(g_Yaw, yaw) << "released, the player's heading stays";
    EXPECT_EQ(g_TurnRate, 0.0);
    EXPECT_TRUE(EyeAt(0, 0));
}

// Heading 90 looks along -x, so the camera stands behind the eye at +x.
TEST_F(PlayerWalking, ChaseCameraMarchesOutToTheNearestWallPointBehindOrTheChaseDistance)
{
    struct ChaseCase {
        std::vector<WallPoint> walls;
        double distance;
    };
    // Camera step 0.5 / 20; the wall point at x = 10 is touched past x = 9.
    const ChaseCase kCases[] = {{{}, kChaseDistance}, {{{10, 0}}, 9}, {{{0, 10}}, kChaseDistance}};
    for (const ChaseCase& c : kCases) {
        WalkLevel level;
        level.viewMode = VIEW_WALK_OBJECT;
        level.heading = 90;
        level.walls = c.walls;
        Load(level);
        double work = g_ChaseCameraWorkDistance;
        for (int frame = 0; frame < 100 && work != g_ChaseCameraDistance; ++frame) {
            MoveOneFrame();
            PositionChaseCamera();
            EXPECT_NEAR(g_ChaseCameraDistance, c.distance, g_CameraStep) << "frame " << frame;
            EXPECT_GT(g_ChaseCameraWorkDistance, work) << "frame " << frame;
            EXPECT_LE(g_ChaseCameraWorkDistance, work + g_CameraStepFast) << "frame " << frame;
            work = g_ChaseCameraWorkDistance;
        }
        EXPECT_EQ(g_ChaseCameraWorkDistance, g_ChaseCameraDistance) << "caught up";
        EXPECT_NEAR(g_ChaseCameraX, g_ChaseCameraWorkDistance, 1e-9);
        EXPECT_NEAR(g_ChaseCameraZ, 0, 1e-9);
    }
}

// The march over a few dozen random wall points behind the player, against
// the same march testing every point at every step.
TEST_F(PlayerWalking, ChaseCameraAmongRandomWallPointsStopsWhereAScanOfThemAllStops)
{
    constexpr int kLevels = 40;
    for (int seed = 0; seed < kLevels; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> behind(0.5, kChaseDistance + 2), aside(-4.0, 4.0);
        std::uniform_int_distribution<int> count(1, 40);
        WalkLevel level;
        level.viewMode = VIEW_WALK_OBJECT;
        level.heading = 90;
        for (int p = count(rng); p > 0; --p)
            level.walls.push_back({behind(rng), aside(rng)});
        Load(level);
        MoveOneFrame();
        PositionChaseCamera();
        double expected = kChaseDistance;
        for (double d = g_CameraStep;; d += g_CameraStep) {
            const double x = g_EyeX - std::cos(g_ViewAngle) * d, z = g_EyeZ + std::sin(g_ViewAngle) * d;
            const bool near = std::any_of(level.walls.begin(), level.walls.end(), [&](const WallPoint& w) {
                return std::fabs(x - w.x) < g_ObstacleRadius && std::fabs(z - w.z) < g_ObstacleRadius;
            });
            if (near || d >= kChaseDistance) {
                expected = near ? d - g_CameraStep : kChaseDistance;
                break;
            }
        }
        EXPECT_EQ(g_ChaseCameraDistance, expected) << "seed " << seed;
    }
}

// CameraFollowWalk 0 makes the step infinite (or not a number at speed 0),
// speed 0 makes it 0, a negative one negative: the camera stands at the chase
// distance at once. A step all but 0 still ends its march there.
TEST_F(PlayerWalking, ChaseCameraWithoutAUsableStepStandsAtTheChaseDistance)
{
    struct StepCase {
        int cameraFollowWalk;
        double walkMaxSpeed;
        bool standsThere;
    };
    const StepCase kCases[] = {{0, 0.5, true}, {20, 0, true}, {0, 0, true}, {-20, 0.5, true}, {2000000000, 0.5, false}};
    for (const StepCase& c : kCases) {
        WalkLevel level;
        level.viewMode = VIEW_WALK_OBJECT;
        level.heading = 90;
        level.cameraFollowWalk = c.cameraFollowWalk;
        level.walkMaxSpeed = c.walkMaxSpeed;
        Load(level);
        MoveOneFrame();
        PositionChaseCamera();
        const std::string what = std::to_string(c.cameraFollowWalk) + " " + std::to_string(c.walkMaxSpeed);
        EXPECT_EQ(g_ChaseCameraDistance, kChaseDistance) << what;
        EXPECT_EQ(g_ChaseCameraWorkDistance == kChaseDistance, c.standsThere) << what;
        EXPECT_NEAR(g_ChaseCameraX, g_ChaseCameraWorkDistance, 1e-9) << what;
    }
}

// Parts no longer than the reach; a reach or length that gives no count, one
// part; a count without bound, a bounded one.
TEST(StepParts, NoPartIsLongerThanTheReachAndTheCountIsBounded)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct PartsCase {
        double length, reach;
        int parts;
    };
    const PartsCase kCases[] = {
        {0, 1, 1},         {0.5, 1, 1},        {1, 1, 1},      {1.01, 1, 2},     {-6, 1, 6},  {6, 2.5, 3},
        {6, 0, 1},         {6, -1, 1},         {kNaN, 1, 1},   {6, kNaN, 1},     {6, kInfinity, 1},
        {kInfinity, 1, 1000}, {1e300, 1e-300, 1000},
    };
    for (const PartsCase& c : kCases)
        EXPECT_EQ(PartsOfStep(c.length, c.reach), c.parts) << c.length << " in " << c.reach;
}

// ---- Whole frames on a fake clock ----

double g_fakeNow = 0.0;
double FakeClock() { return g_fakeNow; }

constexpr double kFrameStart = 1000.0;
constexpr double kFrame = 20.0;  // ms: 50 frames a second
constexpr double kWallAhead = 108.0;

// Frames run by RunFrame on a fake clock: the speed scale, the carried
// speeds and the walking of each frame as the game has them.
class WalkingFrames : public PlayerWalking {
protected:
    void SetUp() override
    {
        g_BuiltGame = 1;  // no frame-rate digits
        g_GameEnded = false;
        g_PauseState = RUNNING;
        g_SlowedNearActor = 0;
    }
    void TearDown() override
    {
        SetFrameClockSource(nullptr);
        PlayerWalking::TearDown();
    }

    // After the level is loaded, as the game window starts its clock.
    static void StartClock()
    {
        g_SpeedScale = 0.0;
        g_fakeNow = kFrameStart;
        SetFrameClockSource(FakeClock);
        StartFrameClock(kFrameStart);
    }

    // One frame `ms` after the last; the distance the eye moved in it.
    static double FrameAfter(double ms)
    {
        const double x = g_EyeX, z = g_EyeZ;
        g_fakeNow += ms;
        RunFrame();
        return std::hypot(g_EyeX - x, g_EyeZ - z);
    }

    // The most a frame of `ms` may carry the player: the top speed, one
    // acceleration over it at most, for no more than 100 ms.
    static double LongestStep(double ms)
    {
        return (g_WalkMaxSpeedBase + g_WalkAccelerationBase) * std::min(ms, 100.0) / 100.0;
    }

    // Heading 0 walks along -z, toward a wall of points across the way.
    static WalkLevel WalkTowardAWall(double wallZ)
    {
        WalkLevel level;
        level.walkMaxSpeed = 6;  // 60 units a second
        level.acceleration = 1;
        for (double x = -20; x <= 20; x += 0.5)
            level.walls.push_back({x, wallZ});
        return level;
    }
};

// Steady 25-ms frames from rest: a quarter of the loaded speed and
// acceleration a frame (2 and 0.5), every step within the radius.
TEST_F(WalkingFrames, SteadyFramesStepByTheSpeedRuleFromTheFirstFrameOn)
{
    WalkLevel level;
    level.radius = 3;
    level.walkMaxSpeed = 8;
    level.acceleration = 2;
    Load(level);
    StartClock();
    HoldForward();
    const double kEyeZ[] = {-0.5, -1.5, -3.0, -5.0, -7.0, -9.0, -11.0};
    for (double z : kEyeZ) {
        FrameAfter(25);
        EXPECT_EQ(g_EyeZ, z);
        EXPECT_EQ(g_EyeX, 0.0);
        EXPECT_EQ(g_PlayerOffsetZ, z);
    }
}

// A stall of 450 ms or 2 s while walking toward a wall 108 units ahead,
// after a second or with the wall less than a stalled frame's step away, then
// walking on: no frame carries the player beyond the wall, nor farther than
// the top speed allows for its time.
TEST_F(WalkingFrames, StalledFrameNeverCarriesThePlayerThroughAWall)
{
    struct StallCase {
        double stall;
        double wallWithin;  // the stall comes once the wall's reachZ is this near
    };
    const StallCase kCases[] = {{450, kWallAhead - 55}, {2000, kWallAhead - 55}, {450, 5}, {2000, 5}};
    for (const StallCase& c : kCases) {
        const std::string what = "stall " + std::to_string(c.stall) + " within " + std::to_string(c.wallWithin);
        Load(WalkTowardAWall(-kWallAhead));
        StartClock();
        HoldForward();
        const double reachZ = -kWallAhead + g_ObstacleRadius;
        bool stalled = false;
        for (int frame = 0; frame < 300; ++frame) {
            const bool stallNow = !stalled && g_EyeZ - reachZ < c.wallWithin;
            stalled = stalled || stallNow;
            const double ms = stallNow ? c.stall : kFrame;
            const double moved = FrameAfter(ms);
            ASSERT_GE(g_EyeZ, reachZ) << what << " frame " << frame;
            ASSERT_LE(moved, LongestStep(ms) + 1e-9) << what << " frame " << frame;
        }
        EXPECT_TRUE(stalled) << what;
        EXPECT_LT(g_EyeZ, reachZ + LongestStep(kFrame)) << what << ": at the wall";
    }
}

// Half a second of 20-ms frames after each stall: at most the top speed
// (and one acceleration) for that time, however long the stall was.
TEST_F(WalkingFrames, TopSpeedHoldsAcrossStalls)
{
    const double kStalls[] = {60, 120, 450, 2000};
    for (double stall : kStalls) {
        Load(WalkTowardAWall(-1e6));
        StartClock();
        HoldForward();
        for (int frame = 0; frame < 50; ++frame)
            FrameAfter(kFrame);
        FrameAfter(stall);
        double moved = 0;
        for (int frame = 0; frame < 25; ++frame)
            moved += FrameAfter(kFrame);
        EXPECT_LE(moved, LongestStep(100) * 5 + 1e-9) << "stall " << stall;
        EXPECT_GE(moved, g_WalkMaxSpeedBase * 5 - 1e-9) << "stall " << stall << ": walking on at the top speed";
    }
}

// Two frames starting at the same instant play no time between them: the
// walk goes on as if the second were not there.
TEST_F(WalkingFrames, FrameAtTheSameInstantKeepsTheSpeed)
{
    Load(WalkTowardAWall(-1e6));
    StartClock();
    HoldForward();
    for (int frame = 0; frame < 10; ++frame)
        FrameAfter(kFrame);
    const double speed = g_ForwardSpeed;
    EXPECT_LT(FrameAfter(0), 1e-6);
    FrameAfter(kFrame);
    EXPECT_NEAR(g_ForwardSpeed, speed, 1e-9);
}

}  // namespace
