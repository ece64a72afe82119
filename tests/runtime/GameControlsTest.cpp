// The game's keyboard and mouse, played through the platform: keys, buttons
// and motions injected at the bottom and the message loop pumped, so that
// every case also takes the road from the system's events to the window
// procedure.
#include "runtime/BoxRecorder.h"
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"
#include "runtime/LevelTextBuilder.h"
#include "runtime/LiveGameSupport.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include "platform/sdl/testing/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The button numbers InjectMouseButton takes for the left and right mouse buttons.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 3;

// The clock of the frames: it counts the frames drawn and notes whether the
// player was moving when each began.
double g_clockNow = 1000.0;
// Zeroed at the end of SetUp and again by cases that count the frames one action draws.
int g_framesDrawn = 0;
// Stays -1 until the first frame reads the clock; afterwards it holds g_Moving as it was when the
// latest frame began.
int g_movingInFrame = -1;
// Installed by SetFrameClockSource in SetUp, so each frame counts itself here. It returns
// g_clockNow unchanged, so a case sets the time by assigning g_clockNow before RunFrame, as the
// shot case does with 5000 and then 5000 plus the gap.
double CountingClock()
{
    ++g_framesDrawn;
    g_movingInFrame = g_Moving;
    return g_clockNow;
}

// Drains the queue with PM_REMOVE, translating and dispatching each message, so the window
// procedure has handled every injected event before the caller checks any state. Messages posted
// while dispatching, such as the motion a cursor warp produces, are handled in the same call,
// because the loop runs until the queue is empty.
void Deliver()
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

// Injects into g_GameWindow and then delivers, so the held-key flags are already set when Key
// returns. autoRepeat marks the event as a repeat of a held key, which the F2, F3, F4, F5 and F9
// cases treat differently from a fresh press.
void Key(const char* name, bool pressed, bool autoRepeat = false)
{
    ASSERT_TRUE(platform::InjectKey(g_GameWindow, name, pressed, autoRepeat)) << name;
    Deliver();
}
void Press(const char* name) { Key(name, true); }
void Repeat(const char* name) { Key(name, true, true); }
void Release(const char* name) { Key(name, false); }

void MoveMouse(CPoint client)
{
    platform::InjectMouseMotion(g_GameWindow, client.x, client.y, 0, 0);
    Deliver();
}

// The default point (30, 40) serves every case where the click position does not matter.
void Button(int button, bool pressed, CPoint client = CPoint(30, 40))
{
    platform::InjectMouseButton(g_GameWindow, button, pressed, client.x, client.y);
    Deliver();
}

// Truncates half the client size to whole pixels. Mouse look measures offsets from this point, and
// the cases expect the cursor to be warped back to it.
CPoint Centre() { return CPoint(static_cast<int>(g_HalfClientWidth), static_cast<int>(g_HalfClientHeight)); }

// GetCursorPos gives screen coordinates; converting them to the client area lets the result be
// compared with Centre().
CPoint CursorInClient()
{
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(g_GameWindow, &cursor);
    return cursor;
}

// ClientToScreen turns the point into screen coordinates, so comparing the result before and after
// a drag shows how far the window moved.
CPoint WindowOrigin()
{
    CPoint origin;
    ClientToScreen(g_GameWindow, &origin);
    return origin;
}

// The cursor's display counter: it shows from 0 on.
int CursorCounter()
{
    // ShowCursor returns the counter after its own change, so showing once and subtracting 1 gives
    // the current value. Hiding again restores it; for example, a counter of -1 gives 0 - 1 = -1
    // and is then set back to -1.
    const int counter = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    return counter;
}

// The held-key flags in one row: forward, backward, left, right, strafe
// left, strafe right, moving, turning, strafing.
using HeldFlags = std::array<int, 9>;
// The order of the flags matches the row described above; the expected rows in the cases are
// written in the same order.
HeldFlags Held()
{
    return {g_KeyForward, g_KeyBackward, g_KeyLeft, g_KeyRight, g_KeyStrafeLeft, g_KeyStrafeRight,
            g_Moving,     g_Turning,     g_Strafing};
}

// Concatenates the flags, so {0,1,0,0,0,0,1,0,0} reads "010000100" and a failed comparison shows
// all nine flags at once.
std::string Describe(const HeldFlags& flags)
{
    std::string text;
    for (int flag : flags)
        text += std::to_string(flag);
    return text;
}

// A live game on a small level whose player has a model, the mouse at the
// centre of the 200 x 150 window and the look limits wide open.
class GameControls : public testing::Test {
protected:
    // The four player points give the player a model, which shots and the view cycle need. The
    // clock is reset and installed before any frame is drawn, and messages left over from the
    // start are drained. Both look limits are set to 70 so the tilt cases are not clamped unless
    // they ask to be. The frame count is zeroed last, after the centring move, so counting starts
    // at each case's first action.
    void SetUp() override
    {
        LevelShape shape;
        shape.playerPoints = 4;
        ASSERT_TRUE(m_game.StartText(LevelText(shape)));
        g_clockNow = 1000.0;
        SetFrameClockSource(CountingClock);
        Deliver();
        g_LevelControls.WalkLookDown = g_LevelControls.WalkLookUp = 70.0;
        MoveMouse(Centre());
        g_framesDrawn = 0;
    }

    // The mouse moved from the centre by (dx, dy); the yaw and pitch it gave.
    void LookBy(int dx, int dy, double& yawTurned, double& pitchTilted)
    {
        // Centring first makes the next move's offset exactly (dx, dy). Example: dx 16 turns the
        // yaw by -2.
        MoveMouse(Centre());
        const double yaw = g_Yaw, pitch = g_Pitch;
        MoveMouse(Centre() + CPoint(dx, dy));
        yawTurned = g_Yaw - yaw;
        pitchTilted = g_Pitch - pitch;
    }

    // Declared before m_game, so it is constructed first and destroyed after the game.
    BoxRecorder m_noBoxes;
    live::LiveGame m_game;
};

TEST_F(GameControls, KeySequencesSetTheHeldFlagsAndStopTheSpeeds)
{
    struct Step {
        const char* key;
        bool pressed;
    };
    struct Case {
        const char* what;
        int viewMode;
        std::vector<Step> steps;
        HeldFlags held;
        double forwardSpeed, sideSpeed;  // from 1 each
    };
    // The view modes here are plain numbers. The expected speeds start from 1, so 0 means a
    // release stopped that speed, and view 2 keeps its forward speed.
    const Case kCases[] = {
        {"Up while Down is held keeps moving", 1, {{"Up", true}, {"Down", true}, {"Up", false}},
         {0, 1, 0, 0, 0, 0, 1, 0, 0}, 1, 1},
        {"releasing the last of them stops", 1, {{"Up", true}, {"Down", true}, {"Up", false}, {"Down", false}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1},
        {"W and S are Up and Down", 3, {{"W", true}, {"S", true}, {"S", false}, {"W", false}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1},
        {"a car view keeps its forward speed", 2, {{"Up", true}, {"Up", false}}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 1},
        {"D while an arrow turns does nothing", 1, {{"Left", true}, {"D", true}}, {0, 0, 1, 0, 0, 0, 0, 1, 0}, 1, 1},
        {"one of two arrows released turns on", 1, {{"Left", true}, {"Right", true}, {"Left", false}},
         {0, 0, 0, 1, 0, 0, 0, 1, 0}, 1, 1},
        {"the last arrow released stops sideways", 1,
         {{"Left", true}, {"Right", true}, {"Left", false}, {"Right", false}}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0},
        {"A and D, A released, still steps", 1, {{"A", true}, {"D", true}, {"A", false}},
         {0, 0, 0, 0, 0, 1, 0, 0, 1}, 1, 1},
        {"the last side step released stops sideways", 1, {{"D", true}, {"D", false}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0},
        {"Ctrl and other keys do nothing", 1, {{"Left Ctrl", true}, {"Space", true}, {"Left Ctrl", false}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 1},
    };
    // Resetting before each case keeps held flags from the previous case's keys out of this one.
    for (const Case& c : kCases) {
        ResetGamePlayState();
        g_LevelControls.ViewMode = c.viewMode;
        g_ForwardSpeed = g_SideSpeed = 1.0;
        for (const Step& step : c.steps)
            Key(step.key, step.pressed);
        EXPECT_EQ(Describe(Held()), Describe(c.held)) << c.what;
        EXPECT_EQ(g_ForwardSpeed, c.forwardSpeed) << c.what;
        EXPECT_EQ(g_SideSpeed, c.sideSpeed) << c.what;
    }
}

// The right button sets the forward and moving flags just as Up does, and releasing it zeroes the
// forward speed.
TEST_F(GameControls, RightButtonWalksForwardLikeTheUpArrow)
{
    g_ForwardSpeed = 1.0;
    Button(kRightButton, true);
    EXPECT_EQ(Describe(Held()), Describe({1, 0, 0, 0, 0, 0, 1, 0, 0}));
    Button(kRightButton, false);
    EXPECT_EQ(Describe(Held()), Describe({0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g_ForwardSpeed, 0.0);
}

TEST_F(GameControls, HeldF2TogglesThePauseWithEveryRepeatAndDrawsOnResuming)
{
    struct Case {
        bool repeat;
        int pauseState;
        bool cursorShown;
        int framesDrawn;
    };
    // Run in order from the running state. A fresh press pauses and shows the cursor without
    // drawing. A repeat resumes, hides the cursor and draws one frame. The next repeat pauses
    // again, so every repeat toggles.
    const Case kCases[] = {{false, PAUSED, true, 0}, {true, RUNNING, false, 1}, {true, PAUSED, true, 0}};
    // Measured while running, when the cursor is hidden, so the counter must be below 0.
    const int hidden = CursorCounter();
    ASSERT_LT(hidden, 0);
    for (const Case& c : kCases) {
        g_framesDrawn = 0;
        Key("F2", true, c.repeat);
        EXPECT_EQ(g_PauseState, c.pauseState);
        EXPECT_EQ(CursorCounter(), c.cursorShown ? hidden + 1 : hidden);
        EXPECT_EQ(g_framesDrawn, c.framesDrawn);
    }
    // The loop ends paused, so one more press resumes the game.
    Press("F2");  // the cursor hidden again for the next game
}

TEST_F(GameControls, HeldF4ChangesTheViewOnceAndDrawsItMoving)
{
    // Sets the game time itself; what reads g_Now here is not shown.
    g_Now = 1000.0;
    // The press advances the view cycle once and the two repeats are ignored. The single frame
    // drawn sees g_Moving as 1, yet the flag is back to 0 afterwards because no movement key is
    // held.
    Press("F4");
    Repeat("F4");
    Repeat("F4");
    EXPECT_EQ(g_ViewCycleState, CYCLE_EYE_VIEW);
    EXPECT_EQ(g_framesDrawn, 1);
    EXPECT_EQ(g_movingInFrame, 1);
    EXPECT_EQ(g_Moving, 0);

    Release("F4");
    // With W held, the next F4 advances the cycle again, and g_Moving remains 1 after the frame.
    Press("W");
    Press("F4");
    EXPECT_EQ(g_ViewCycleState, CYCLE_EYE_VIEW_NO_MODEL);
    EXPECT_EQ(g_framesDrawn, 2);
    EXPECT_EQ(g_Moving, 1);
}

TEST_F(GameControls, ViewCycleGoesEyeViewThenWithoutModelThenObjectView)
{
    // The values from the level load, captured before any F4, so the expected eye height and radii
    // are absolute.
    const double eyeY = g_InitialEyeY, loadedRadius = g_ObstacleRadius, wideRadius = g_WideObstacleRadius;
    ASSERT_GT(g_PlayerPointCount, 0);
    struct Case {
        int cycleState, viewMode;
        double eyeY, obstacleRadius;
        int playerPoints;
    };
    // Each press and release moves one step. Both eye views lower the eye and the target by 4 and
    // use the wide obstacle radius, and the second view drops the player's points to 0. The object
    // view restores the loaded height, radius and points.
    const Case kCases[] = {
        {CYCLE_EYE_VIEW, VIEW_WALK_EYES, eyeY - 4, wideRadius, 4},
        {CYCLE_EYE_VIEW_NO_MODEL, VIEW_WALK_EYES, eyeY - 4, wideRadius, 0},
        {CYCLE_OBJECT_VIEW, VIEW_WALK_OBJECT, eyeY, loadedRadius, 4},
    };
    for (const Case& c : kCases) {
        Press("F4");
        Release("F4");
        EXPECT_EQ(g_ViewCycleState, c.cycleState);
        EXPECT_EQ(g_LevelControls.ViewMode, c.viewMode);
        EXPECT_EQ(g_EyeY, c.eyeY);
        EXPECT_EQ(g_TargetY, c.eyeY);
        EXPECT_DOUBLE_EQ(g_ObstacleRadius, c.obstacleRadius);
        EXPECT_EQ(g_PlayerPointCount, c.playerPoints);
    }
}

TEST_F(GameControls, F3SwitchesBetweenMaximisedAndNormalWindow)
{
    g_LevelSettings.FullScreen = 0;
    // Unlike F4 and F5, a repeat of F3 toggles the setting again.
    Press("F3");
    EXPECT_EQ(g_LevelSettings.FullScreen, 1);
    Repeat("F3");
    EXPECT_EQ(g_LevelSettings.FullScreen, 0);
}

TEST_F(GameControls, F5TogglesTheChaseCameraOncePerPressInObjectViews)
{
    struct Case {
        int viewMode;
        int insideAfterHoldingF5;
    };
    // In the eye views F5 changes nothing. In the object views a press clears the flag, and the
    // repeat that follows does not set it back.
    const Case kCases[] = {{VIEW_WALK_EYES, 1}, {VIEW_CAR_EYES, 1}, {VIEW_WALK_OBJECT, 0}, {VIEW_CAR_OBJECT, 0}};
    for (const Case& c : kCases) {
        g_LevelControls.ViewMode = c.viewMode;
        g_ChaseCameraInside = 1;
        Press("F5");
        Repeat("F5");
        EXPECT_EQ(g_ChaseCameraInside, c.insideAfterHoldingF5) << "view mode " << c.viewMode;
        Release("F5");
    }
    // The loop ends in VIEW_CAR_OBJECT with the flag cleared, so a fresh press sets it again.
    Press("F5");
    EXPECT_EQ(g_ChaseCameraInside, 1) << "pressed again";
}

TEST_F(GameControls, ShotsAreGatedBy300MsHealthModelAndTheShotUnderWay)
{
    struct Case {
        const char* what;
        double gap;  // ms since the last shot
        int phaseBefore;
        int playerPoints;
        double health;
        bool shotTimeMoves;
        int phaseAfter;
    };
    const Case kCases[] = {
        {"200 ms after", 200, SHOT_NONE, 4, 0.5, false, SHOT_NONE},
        {"300 ms after, shot under way", 300, SHOT_TRACE, 4, 0.5, true, SHOT_TRACE},
        {"300 ms after, shot over", 300, SHOT_NONE, 4, 0.5, true, SHOT_STARTED},
        {"no model", 300, SHOT_NONE, 0, 0.5, true, SHOT_NONE},
        {"health 0", 1000, SHOT_NONE, 4, 0.0, false, SHOT_NONE},
    };
    // Each case first fires a priming shot at 5000 ms to set g_LastShotTime. The clock is then
    // moved by the gap, and a frame is run so the game reads the new time before the click.
    for (const Case& c : kCases) {
        g_LastShotTime = 0.0;
        g_clockNow = 5000.0;
        RunFrame();
        Button(kLeftButton, true);
        Button(kLeftButton, false);
        ASSERT_EQ(g_LastShotTime, 5000.0) << c.what;
        g_clockNow = 5000.0 + c.gap;
        RunFrame();
        g_ShotPhase = c.phaseBefore;
        g_PlayerPointCount = c.playerPoints;
        g_Health = c.health;

        // The grab point and the held flag are set on every click, whether the shot is allowed or
        // not. A 200 ms gap or zero health leaves the shot time unchanged. With a shot under way
        // or without a model the time moves, but the phase does not change.
        Button(kLeftButton, true, CPoint(12, 34));
        EXPECT_EQ(g_LastShotTime, c.shotTimeMoves ? 5000.0 + c.gap : 5000.0) << c.what;
        EXPECT_EQ(g_ShotPhase, c.phaseAfter) << c.what;
        EXPECT_EQ(CPoint(g_GrabX, g_GrabY), CPoint(12, 34)) << c.what;
        EXPECT_EQ(g_LeftButtonHeld, 1) << c.what;
        Button(kLeftButton, false);
        EXPECT_EQ(g_LeftButtonHeld, 0) << c.what;
        // Health and player points are put back so the next case's priming shot can fire.
        g_Health = 0.5;
        g_PlayerPointCount = g_PlayerPointCountSaved;
    }
}

TEST_F(GameControls, MouseTurnsAndTiltsByTheFirstOffsetAndWarpsBackToTheCentreLine)
{
    struct Case {
        const char* what;
        int dx, dy;
        double lookDown, lookUp;
        double yaw, pitch;
    };
    // 16 pixels sideways turn the yaw by 2 degrees against the motion. 20 pixels up tilt by +1 and
    // 20 pixels down by -4. WalkLookDown caps the upward tilt and WalkLookUp caps the downward
    // one.
    const Case kCases[] = {
        {"right of the centre", 16, 0, 70, 70, -2, 0},
        {"left of the centre", -16, 0, 70, 70, 2, 0},
        {"above the centre", 0, -20, 70, 70, 0, 1},
        {"below: four times as far", 0, 20, 70, 70, 0, -4},
        {"above, clamped down", 0, -20, 0.5, 70, 0, 0.5},
        {"below, clamped up", 0, 20, 70, 2, 0, -2},
    };
    for (const Case& c : kCases) {
        g_Pitch = 0.0;
        g_LevelControls.WalkLookDown = c.lookDown;
        g_LevelControls.WalkLookUp = c.lookUp;
        double yaw = 0, pitch = 0;
        LookBy(c.dx, c.dy, yaw, pitch);
        EXPECT_DOUBLE_EQ(yaw, c.yaw) << c.what;
        EXPECT_DOUBLE_EQ(pitch, c.pitch) << c.what;
        EXPECT_EQ(CursorInClient(), Centre()) << c.what;
        // A yaw of 90 gives a view angle of 0; each degree more turns it by one degree's worth of
        // radians the other way.
        EXPECT_DOUBLE_EQ(g_ViewAngle, -(g_Yaw - 90) * kDegreesToRadians) << c.what;
    }
}

TEST_F(GameControls, MotionBelowAndLeftTiltsFirstAndTurnsWhenTheWarpArrives)
{
    MoveMouse(Centre());
    const double yaw = g_Yaw, pitch = g_Pitch;
    // Only one message is pulled and dispatched, so the state between the first motion and the
    // warp can be seen. The first motion applies only the tilt and leaves the cursor 16 pixels
    // left of the centre.
    platform::InjectMouseMotion(g_GameWindow, Centre().x - 16, Centre().y + 20, 0, 0);
    MSG message;
    ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(message.message, WM_MOUSEMOVE);
    DispatchMessage(&message);
    EXPECT_DOUBLE_EQ(g_Pitch - pitch, -4.0);
    EXPECT_EQ(g_Yaw, yaw);
    EXPECT_EQ(CursorInClient(), Centre() + CPoint(-16, 0));

    // The turn of 2 degrees arrives only with the later motions, after which the cursor is back at
    // the centre.
    Deliver();  // the warp's own motion, then the next warp's
    EXPECT_DOUBLE_EQ(g_Yaw - yaw, 2.0);
    EXPECT_DOUBLE_EQ(g_Pitch - pitch, -4.0);
    EXPECT_EQ(CursorInClient(), Centre());
}

TEST_F(GameControls, EyeViewWrapsTheYawAndObjectViewTurnsThePlayerModel)
{
    struct Case {
        int viewMode;
        double yawAfter;
        int action;
    };
    // In the eye view, 359 + 2 wraps to 1. In the object view the yaw is left at 361 and the
    // player model's action becomes ACTION_TURN.
    const Case kCases[] = {{VIEW_WALK_EYES, 1, ACTION_STAND}, {VIEW_WALK_OBJECT, 361, ACTION_TURN}};
    for (const Case& c : kCases) {
        g_LevelControls.ViewMode = c.viewMode;
        MoveMouse(Centre());
        g_Yaw = 359.0;
        g_PlayerAction = ACTION_STAND;
        MoveMouse(Centre() + CPoint(-16, 0));
        EXPECT_DOUBLE_EQ(g_Yaw, c.yawAfter) << "view mode " << c.viewMode;
        EXPECT_EQ(g_PlayerAction, c.action) << "view mode " << c.viewMode;
    }
}

TEST_F(GameControls, WithoutHealthOnlyTheObjectViewStillTurns)
{
    g_Health = 0.0;
    struct Case {
        int viewMode;
        double yawTurned;
    };
    // With zero health, a 16-pixel move turns the yaw by 2 only in VIEW_WALK_OBJECT.
    const Case kCases[] = {{VIEW_WALK_EYES, 0}, {VIEW_WALK_OBJECT, 2}, {VIEW_CAR_EYES, 0}};
    for (const Case& c : kCases) {
        g_LevelControls.ViewMode = c.viewMode;
        double yaw = 0, pitch = 0;
        LookBy(-16, 0, yaw, pitch);
        EXPECT_DOUBLE_EQ(yaw, c.yawTurned) << "view mode " << c.viewMode;
    }
}

TEST_F(GameControls, PausedWindowFollowsTheCursorWhileTheLeftButtonIsHeld)
{
    Press("F2");
    const CPoint origin = WindowOrigin();
    const double yaw = g_Yaw;
    // While paused and the left button is held, the window moves by the cursor's offset from the
    // press: (50, 60) - (10, 20) = (40, 40). Mouse look stays off.
    Button(kLeftButton, true, CPoint(10, 20));
    MoveMouse(CPoint(50, 60));
    EXPECT_EQ(WindowOrigin(), origin + CPoint(40, 40));
    EXPECT_EQ(g_Yaw, yaw) << "no mouse look while paused";

    g_framesDrawn = 0;
    // Releasing draws one frame but keeps the pause; later motion no longer moves the window.
    Button(kLeftButton, false);
    EXPECT_EQ(g_framesDrawn, 1);
    EXPECT_EQ(g_PauseState, PAUSED);
    MoveMouse(CPoint(80, 90));
    EXPECT_EQ(WindowOrigin(), origin + CPoint(40, 40)) << "released";
    // Resumes, so the cursor is hidden again for the next case.
    Press("F2");
}

TEST_F(GameControls, LeftButtonReleaseDrawsNoExtraFrameWhileRunning)
{
    Button(kLeftButton, true);
    g_framesDrawn = 0;
    // While running, a release draws no frame, unlike the release while paused.
    Button(kLeftButton, false);
    EXPECT_EQ(g_framesDrawn, 0);
}

TEST_F(GameControls, ZoomKeysMoveTheChaseCameraWithinItsLimits)
{
    const double initial = g_ChaseCameraInitialDistance;
    ASSERT_EQ(initial, 20.0);
    struct Case {
        const char* key;
        double distanceBefore, distanceAfter;
    };
    // F6 adds 2 at 2.9 times the initial distance and does nothing at 3.1 times. F7 takes off 2,
    // but never below the initial 20, so 21 gives 20. F8 returns to the initial distance.
    const Case kCases[] = {
        {"F6", 2.9 * initial, 2.9 * initial + 2}, {"F6", 3.1 * initial, 3.1 * initial},
        {"F7", 23, 21},                           {"F7", 21, 20},
        {"F7", 20, 20},                           {"F8", 50, initial},
    };
    for (const Case& c : kCases) {
        g_ChaseCameraMaxDistance = c.distanceBefore;
        Press(c.key);
        Release(c.key);
        EXPECT_DOUBLE_EQ(g_ChaseCameraMaxDistance, c.distanceAfter) << c.key << " at " << c.distanceBefore;
    }
}

TEST_F(GameControls, ZoomOutScalesTheLookLimitsFollowSpeedAndTurnPull)
{
    auto& c = g_LevelControls;
    g_LevelControls.WalkMaxSpeed = 6.0;
    g_Pitch = 60.0;
    // The distance goes from 20 to 22, so the zoom factor is 22 / 20 = 1.1. Both look limits
    // become atan(distance / 22) in degrees, and the pitch of 60 is clamped to the new down limit.
    // The camera step is the walk speed divided by the follow value, the fast step is ten times
    // that, and the turn pull is 3 times the zoom.
    Press("F6");  // 20 to 22: 1.1 times
    EXPECT_DOUBLE_EQ(g_ZoomFactor, 1.1);
    EXPECT_NEAR(g_ZoomFactorExcess, 0.1, 1e-12);
    EXPECT_DOUBLE_EQ(c.WalkLookDown, std::atan(g_LookDownDistance / 22.0) / kDegreesToRadians);
    EXPECT_DOUBLE_EQ(c.WalkLookUp, std::atan(g_LookUpDistance / 22.0) / kDegreesToRadians);
    EXPECT_EQ(g_Pitch, c.WalkLookDown);
    EXPECT_EQ(c.CameraFollowWalk, 18);  // trunc(20 / 1.1)
    EXPECT_DOUBLE_EQ(g_CameraStep, 6.0 / 18);
    EXPECT_DOUBLE_EQ(g_CameraStepFast, 60.0 / 18);
    EXPECT_DOUBLE_EQ(g_ChaseTurnPull, 3.0 * 1.1);

    // F8 returns the factor to 1, the follow value to 20 and the turn pull to 3.
    Press("F8");
    EXPECT_EQ(g_ZoomFactor, 1.0);
    EXPECT_EQ(g_ZoomFactorExcess, 0.0);
    EXPECT_EQ(c.CameraFollowWalk, 20);
    EXPECT_DOUBLE_EQ(g_CameraStep, 6.0 / 20);
    EXPECT_EQ(g_ChaseTurnPull, 3.0);
}

TEST_F(GameControls, ZoomKeepsTheChaseCameraStepFiniteAndMoving)
{
    struct Case {
        const char* what;
        double initialDistance, followInitial, walkSpeed;
        const char* keys;  // function-key digits, pressed in turn
    };
    // The cases are a follow value that repeated zooms would cut below 1, a zero distance that
    // puts the camera on the player, and a zero walk speed. After every key, the follow value must
    // stay at least 1 and each value must stay finite, with a positive step.
    const Case kCases[] = {
        {"follow speed below the zoom", 20, 2, 6, "66666666666666666666666"},
        {"camera on the player", 0, 20, 6, "6678"},
        {"before the speed scale's first window", 20, 20, 0, "6"},
    };
    for (const Case& c : kCases) {
        g_ChaseCameraMaxDistance = g_ChaseCameraInitialDistance = c.initialDistance;
        g_LookDownDistance = g_LookUpDistance = c.initialDistance;
        g_CameraFollowWalkInitial = c.followInitial;
        g_LevelControls.WalkMaxSpeed = c.walkSpeed;
        // Each character names a function key: "6678" presses F6, F6, F7 and then F8.
        for (const char* digit = c.keys; *digit; ++digit) {
            const std::string key = std::string("F") + *digit;
            Press(key.c_str());
            Release(key.c_str());
            EXPECT_GE(g_LevelControls.CameraFollowWalk, 1) << c.what << " " << key;
            EXPECT_TRUE(std::isfinite(g_CameraStep) && g_CameraStep > 0) << c.what << " " << key;
            EXPECT_TRUE(std::isfinite(g_ZoomFactor) && std::isfinite(g_LevelControls.WalkLookDown) &&
                        std::isfinite(g_LevelControls.WalkLookUp) && std::isfinite(g_Pitch))
                << c.what << " " << key;
        }
    }
}

TEST_F(GameControls, F9SwitchesOutlinesOnlyInTheTestBuild)
{
    // Reads the front and back polygon modes and expects them to match.
    auto PolygonMode = [] {
        GLint modes[2] = {};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        EXPECT_EQ(modes[0], modes[1]);
        return modes[0];
    };
    struct Case {
        int builtGame;
        bool pressed, repeat;
        GLint mode;
    };
    // With g_BuiltGame at 1, F9 leaves the fill mode alone. Otherwise a press switches to
    // outlines, a repeat or a release leaves them, and the next fresh press switches back to fill.
    const Case kCases[] = {
        {1, true, false, GL_FILL}, {1, false, false, GL_FILL},  // the game build
        {0, true, false, GL_LINE}, {0, true, true, GL_LINE},    // held
        {0, false, false, GL_LINE}, {0, true, false, GL_FILL},
    };
    for (const Case& c : kCases) {
        g_BuiltGame = c.builtGame;
        Key("F9", c.pressed, c.repeat);
        EXPECT_EQ(PolygonMode(), c.mode) << "build " << c.builtGame << (c.pressed ? " press" : " release")
                                         << (c.repeat ? " repeated" : "");
    }
    // Restored so later cases run as the game build.
    g_BuiltGame = 1;
}

}  // namespace
