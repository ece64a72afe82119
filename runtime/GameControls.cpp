// The keyboard and the mouse of the game. Keys and buttons only set the held
// flags and requests that the frame reads; the mouse turns and tilts the view
// by measuring how far the hidden cursor left the centre of the window and
// putting it back there. The function keys pause, switch window and maximised
// window, cycle the view, zoom the chase camera and, in the test build,
// switch wireframe drawing.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace {

// Motion below the centre tilts four times as fast as motion above it; the
// levels' look limits are tuned to it.
constexpr double kPitchDivisorBelowCentre = 5.0;

// A second shot needs this many milliseconds since the last one.
constexpr double kShotInterval = 300.0;

// The eye views stand the eye this much higher (y points down).
constexpr double kEyeViewRaise = 4.0;
constexpr double kWideObstacleFactor = 2.5;

constexpr double kZoomStep = 2.0;
constexpr double kMaxZoomFactor = 3.0;
constexpr double kMinChaseDistance = 20.0;
constexpr double kFastCameraStepFactor = 10.0;

constexpr int kKeyW = 'W';
constexpr int kKeyS = 'S';
constexpr int kKeyA = 'A';
constexpr int kKeyD = 'D';

bool InWalkingView()
{
    const int mode = g_LevelControls.ViewMode;
    return mode == VIEW_WALK_EYES || mode == VIEW_WALK_OBJECT;
}

bool InObjectView()
{
    const int mode = g_LevelControls.ViewMode;
    return mode == VIEW_WALK_OBJECT || mode == VIEW_CAR_OBJECT;
}

// ---- Held keys ----

void PressForward()
{
    g_KeyForward = 1;
    g_Moving = 1;
}

void PressBackward()
{
    g_KeyBackward = 1;
    g_Moving = 1;
}

void StopMovingUnlessHeld(int otherKey)
{
    if (otherKey)
        return;
    g_Moving = 0;
    if (InWalkingView())
        g_ForwardSpeed = 0.0;
}

void ReleaseForward()
{
    g_KeyForward = 0;
    StopMovingUnlessHeld(g_KeyBackward);
}

void ReleaseBackward()
{
    g_KeyBackward = 0;
    StopMovingUnlessHeld(g_KeyForward);
}

void PressLeft()
{
    g_KeyLeft = 1;
    g_Turning = 1;
}

void PressRight()
{
    g_KeyRight = 1;
    g_Turning = 1;
}

void StopTurningUnlessHeld(int otherKey)
{
    if (otherKey)
        return;
    g_Turning = 0;
    g_SideSpeed = 0.0;
}

void ReleaseLeft()
{
    g_KeyLeft = 0;
    StopTurningUnlessHeld(g_KeyRight);
}

void ReleaseRight()
{
    g_KeyRight = 0;
    StopTurningUnlessHeld(g_KeyLeft);
}

// A side step never starts while an arrow turns the player.
void PressStrafe(int& key)
{
    if (g_Turning)
        return;
    g_Strafing = 1;
    key = 1;
}

void PressStrafeLeft() { PressStrafe(g_KeyStrafeLeft); }
void PressStrafeRight() { PressStrafe(g_KeyStrafeRight); }

void StopStrafingUnlessHeld(int otherKey)
{
    if (otherKey)
        return;
    g_Strafing = 0;
    g_SideSpeed = 0.0;
}

void ReleaseStrafeLeft()
{
    g_KeyStrafeLeft = 0;
    StopStrafingUnlessHeld(g_KeyStrafeRight);
}

void ReleaseStrafeRight()
{
    g_KeyStrafeRight = 0;
    StopStrafingUnlessHeld(g_KeyStrafeLeft);
}

// ---- Pause and window ----

void TogglePause()
{
    switch (g_PauseState) {
    case RUNNING:
        g_PauseState = PAUSED;
        ShowCursor(TRUE);
        break;
    case PAUSED:
        g_PauseState = RUNNING;
        ShowCursor(FALSE);
        RunFrame();
        break;
    default: break;  // a frame drawn while paused is under way
    }
}

void ToggleWindow()
{
    if (g_LevelSettings.FullScreen == 0) {
        ShowWindow(g_GameWindow, SW_SHOWMAXIMIZED);
        g_LevelSettings.FullScreen = 1;
        return;
    }
    ShowWindow(g_GameWindow, SW_SHOWNORMAL);
    g_LevelSettings.FullScreen = 0;
}

// ---- View cycle ----

void SetEyeHeight(double y)
{
    g_EyeY = y;
    g_TargetY = y;
}

void StepViewCycle()
{
    switch (g_ViewCycleState) {
    case CYCLE_OBJECT_VIEW:
        g_ViewCycleState = CYCLE_EYE_VIEW;
        g_LevelControls.ViewMode = VIEW_WALK_EYES;
        SetEyeHeight(g_InitialEyeY - kEyeViewRaise);
        g_ObstacleRadius = g_WideObstacleRadius;
        break;
    case CYCLE_EYE_VIEW:
        g_ViewCycleState = CYCLE_EYE_VIEW_NO_MODEL;
        g_LevelControls.ViewMode = VIEW_WALK_EYES;
        g_PlayerPointCount = 0;  // hidden, and nothing to fire with
        SetEyeHeight(g_InitialEyeY - kEyeViewRaise);
        break;
    default:
        g_ViewCycleState = CYCLE_OBJECT_VIEW;
        g_LevelControls.ViewMode = VIEW_WALK_OBJECT;
        g_PlayerPointCount = g_PlayerPointCountSaved;
        SetEyeHeight(g_InitialEyeY);
        g_ObstacleRadius /= kWideObstacleFactor;
        break;
    }
}

// The new view shows at once, its walking step run even when no key moves.
void DrawChangedView()
{
    const int wasMoving = g_Moving;
    g_Moving = 1;
    RunFrame();
    g_Moving = wasMoving;
}

void PressViewCycle()
{
    if (g_KeyF4Latch)
        return;
    g_KeyF4Latch = 1;
    StepViewCycle();
    DrawChangedView();
}

void PressChaseCameraInside()
{
    if (g_KeyF5Latch || !InObjectView())
        return;
    g_KeyF5Latch = 1;
    g_ChaseCameraInside = 1 - g_ChaseCameraInside;
}

// ---- Zoom of the chase camera ----

// A level whose chase camera stands on the player has nothing to zoom from:
// its distances count as unzoomed.
double ZoomFactorOf(double distance)
{
    if (g_ChaseCameraInitialDistance == 0.0)
        return 1.0;
    return distance / g_ChaseCameraInitialDistance;
}

// The follow speed divides the walking speed into camera steps: at least one
// step, or the camera's march out would never advance.
int FollowStepsAt(double zoomFactor)
{
    const double steps = std::trunc(g_CameraFollowWalkInitial / zoomFactor);
    return static_cast<int>(std::clamp(steps, 1.0, static_cast<double>(INT_MAX)));
}

void SetCameraSteps()
{
    // Before the first frame the walking speed in force may be 0; the camera
    // then steps by the speed as loaded.
    const double speed = g_LevelControls.WalkMaxSpeed > 0.0 ? g_LevelControls.WalkMaxSpeed : g_WalkMaxSpeedBase;
    g_CameraStep = speed / g_LevelControls.CameraFollowWalk;
    g_CameraStepFast = kFastCameraStepFactor * g_CameraStep;
}

// The chase camera keeps the same vertical reach at every distance.
void SetLookLimits()
{
    auto& c = g_LevelControls;
    // atan2, not atan of the quotient: a camera distance of 0 gives 0 or a
    // right angle, never NaN.
    c.WalkLookDown = std::atan2(g_LookDownDistance, g_ChaseCameraMaxDistance) / kDegreesToRadians;
    c.WalkLookUp = std::atan2(g_LookUpDistance, g_ChaseCameraMaxDistance) / kDegreesToRadians;
    if (g_Pitch < -c.WalkLookUp)
        g_Pitch = -c.WalkLookUp;
    if (g_Pitch > c.WalkLookDown)
        g_Pitch = c.WalkLookDown;
}

void UpdateZoom()
{
    g_ZoomFactor = ZoomFactorOf(g_ChaseCameraMaxDistance);
    g_ZoomFactorExcess = g_ZoomFactor - 1.0;
    SetLookLimits();
    g_LevelControls.CameraFollowWalk = FollowStepsAt(g_ZoomFactor);
    SetCameraSteps();
    g_ChaseTurnPull = g_ChaseTurnPullBase * g_ZoomFactor;
}

void ZoomOut()
{
    if (g_ChaseCameraMaxDistance > kMaxZoomFactor * g_ChaseCameraInitialDistance)
        return;
    g_ChaseCameraMaxDistance += kZoomStep;
    UpdateZoom();
}

void ZoomIn()
{
    g_ChaseCameraMaxDistance = std::max(g_ChaseCameraMaxDistance - kZoomStep, kMinChaseDistance);
    UpdateZoom();
}

void ResetZoom()
{
    g_ChaseCameraMaxDistance = g_ChaseCameraInitialDistance;
    g_LevelControls.CameraFollowWalk = FollowStepsAt(1.0);
    g_ChaseTurnPull = g_ChaseTurnPullBase;
    g_ZoomFactor = 1.0;
    g_ZoomFactorExcess = 0.0;
    SetLookLimits();
    SetCameraSteps();
}

// ---- Wireframe (test build) ----

void PressWireframe()
{
    if (g_BuiltGame != 0 || g_KeyF9Latch)
        return;
    g_KeyF9Latch = 1;
    g_WireframeOn = 1 - g_WireframeOn;
    glPolygonMode(GL_FRONT_AND_BACK, g_WireframeOn ? GL_LINE : GL_FILL);
}

void ReleaseViewCycle() { g_KeyF4Latch = 0; }
void ReleaseChaseCameraInside() { g_KeyF5Latch = 0; }

void ReleaseWireframe()
{
    if (g_BuiltGame == 0)
        g_KeyF9Latch = 0;
}

// ---- The key table ----

struct KeyRow {
    int virtualKey;
    void (*press)();    // every press, auto-repeats included
    void (*release)();  // nullptr: nothing
};

const KeyRow kKeyRows[] = {
    {VK_UP, PressForward, ReleaseForward},
    {kKeyW, PressForward, ReleaseForward},
    {VK_DOWN, PressBackward, ReleaseBackward},
    {kKeyS, PressBackward, ReleaseBackward},
    {VK_LEFT, PressLeft, ReleaseLeft},
    {VK_RIGHT, PressRight, ReleaseRight},
    {kKeyA, PressStrafeLeft, ReleaseStrafeLeft},
    {kKeyD, PressStrafeRight, ReleaseStrafeRight},
    {VK_F2, TogglePause, nullptr},
    {VK_F3, ToggleWindow, nullptr},
    {VK_F4, PressViewCycle, ReleaseViewCycle},
    {VK_F5, PressChaseCameraInside, ReleaseChaseCameraInside},
    {VK_F6, ZoomOut, nullptr},
    {VK_F7, ZoomIn, nullptr},
    {VK_F8, ResetZoom, nullptr},
    {VK_F9, PressWireframe, ReleaseWireframe},
};

const KeyRow* RowOfKey(int virtualKey)
{
    const auto found = std::find_if(std::begin(kKeyRows), std::end(kKeyRows),
                                    [virtualKey](const KeyRow& row) { return row.virtualKey == virtualKey; });
    return found == std::end(kKeyRows) ? nullptr : found;
}

// ---- Mouse look ----

void ClampPitch()
{
    if (g_Pitch > g_LevelControls.WalkLookDown)
        g_Pitch = g_LevelControls.WalkLookDown;
    if (g_Pitch < -g_LevelControls.WalkLookUp)
        g_Pitch = -g_LevelControls.WalkLookUp;
}

void WarpCursorTo(double clientX, double clientY)
{
    CPoint point(static_cast<int>(clientX), static_cast<int>(clientY));
    ClientToScreen(g_GameWindow, &point);
    SetCursorPos(point.x, point.y);
}

void MeasureYaw() { g_YawStep = (g_MouseLookPrevX - g_MouseLookX) / g_MouseYawDivisor; }

void TiltBy(double divisor)
{
    g_Pitch += (g_MouseLookPrevY - g_MouseLookY) / divisor;
    ClampPitch();
}

void TurnToCentreLine(CPoint cursor)
{
    WarpCursorTo(g_HalfClientWidth, cursor.y);
    MeasureYaw();
    g_MouseLookPrevX = static_cast<int>(g_HalfClientWidth);
}

void TiltToCentreLine(CPoint cursor, double divisor)
{
    WarpCursorTo(cursor.x, g_HalfClientHeight);
    TiltBy(divisor);
    g_MouseLookPrevY = static_cast<int>(g_HalfClientHeight);
}

// The first offset of the cursor from the centre, in this order, is measured
// and the cursor put back on that centre line; at the centre both are.
void MeasureMouseMotion(CPoint cursor)
{
    if (cursor.x > g_HalfClientWidth)
        return TurnToCentreLine(cursor);
    if (cursor.y > g_HalfClientHeight)
        return TiltToCentreLine(cursor, kPitchDivisorBelowCentre);
    if (cursor.x < g_HalfClientWidth)
        return TurnToCentreLine(cursor);
    if (cursor.y < g_HalfClientHeight)
        return TiltToCentreLine(cursor, g_MousePitchDivisor);
    MeasureYaw();
    g_MouseLookPrevX = g_MouseLookX;
    TiltBy(g_MousePitchDivisor);
    g_MouseLookPrevY = g_MouseLookY;
}

// A vertical motion turns by the last yaw step measured, as the walking's
// key turn also leaves it.
void TurnByYawStep()
{
    g_Yaw += g_YawStep;
    if (g_LevelControls.ViewMode == VIEW_WALK_OBJECT) {
        g_PlayerAction = ACTION_TURN;  // the frame turns the view through the chase heading
        return;
    }
    g_Yaw = WrapHeading(g_Yaw);
    g_ViewAngle = ViewAngleOfHeading(g_Yaw);
}

void LookWithMouse(CPoint client)
{
    g_MouseLookX = client.x;
    g_MouseLookY = client.y;
    GetCursorPos(&g_CursorPoint);
    ScreenToClient(g_GameWindow, &g_CursorPoint);
    MeasureMouseMotion(g_CursorPoint);
    TurnByYawStep();
}

bool MouseLooks()
{
    const int mode = g_LevelControls.ViewMode;
    return (mode == VIEW_WALK_EYES && g_Health > 0.0) || mode == VIEW_WALK_OBJECT;
}

// ---- Buttons ----

void Fire()
{
    if (g_FrameStartTime - g_LastShotTime < kShotInterval || g_Health == 0.0)
        return;
    g_LastShotTime = g_FrameStartTime;
    if (g_PlayerPointCount > 0 && g_ShotPhase == SHOT_NONE)
        g_ShotPhase = SHOT_STARTED;
}

void PressLeftButton(CPoint client)
{
    g_LeftButtonHeld = 1;
    g_GrabX = client.x;
    g_GrabY = client.y;
    Fire();
}

void ReleaseLeftButton()
{
    g_LeftButtonHeld = 0;
    if (g_PauseState != RUNNING)
        RunFrameWhilePaused();
}

}  // namespace

void OnGameKeyDown(int virtualKey, LPARAM)
{
    if (const KeyRow* row = RowOfKey(virtualKey))
        row->press();
}

void OnGameKeyUp(int virtualKey, LPARAM)
{
    const KeyRow* row = RowOfKey(virtualKey);
    if (row && row->release)
        row->release();
}

void OnGameMouseMove(CPoint client)
{
    if (g_PauseState != RUNNING) {
        if (g_LeftButtonHeld)
            DragPausedWindow();
        return;
    }
    if (MouseLooks())
        LookWithMouse(client);
}

void OnGameButton(UINT message, CPoint client)
{
    switch (message) {
    case WM_LBUTTONDOWN: PressLeftButton(client); break;
    case WM_LBUTTONUP: ReleaseLeftButton(); break;
    case WM_RBUTTONDOWN: PressForward(); break;
    case WM_RBUTTONUP: ReleaseForward(); break;
    default: break;
    }
}

void DragPausedWindow()
{
    GetCursorPos(&g_CursorPoint);
    SetWindowPos(g_GameWindow, HWND_TOPMOST, g_CursorPoint.x - g_GrabX, g_CursorPoint.y - g_GrabY, 0, 0, SWP_NOSIZE);
}
