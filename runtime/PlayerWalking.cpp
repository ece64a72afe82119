// The player's walking in the two walking views: the sideways moves, the key
// turn and the forward or backward move, each step tested against the wall
// points (and, for the full test, the collectables and the objects) with a
// slide along whatever it hit; and the chase camera of the object view, whose
// heading lags behind the player's and whose distance is marched out from
// the player until a wall point is near.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"

#include <algorithm>
#include <cmath>

namespace {

// Sideways is a quarter turn from the heading.
constexpr double kSidewaysOffset = 90.0;

constexpr double kSlideAngleStep = 0.01;  // radians per trial direction
// Past a full turn every trial direction repeats one already tried from the
// same place, so a larger limit only makes a blocked frame longer.
constexpr double kFullTurn = 2.0 * kPi;
constexpr int kSlideGrowing = 1;
constexpr int kSlideShrinking = 2;

// The object contact distance is this fraction of the wide wall distance.
constexpr double kObjectContactDivisor = 1.5;

// A step of any length is taken in at most this many parts: bad level values
// must not stall the frame.
constexpr int kMaxStepParts = 1000;

// However small the camera step, the march takes no more steps than this to
// reach the chase distance: a tiny step would stall the frame.
constexpr double kMaxCameraMarchSteps = 10000.0;

enum class Obstacles { WallsOnly, Full };
enum class StepEnd { Free, Slid, GaveUp };

// The slide state of one kind of move: the two sideways moves share one, the
// forward and backward move has its own.
struct SlideState {
    double& angle;
    int& direction;
    double& speedBeforeContact;
    double& trialMoveAngle;
};

SlideState SidewaysSlide() { return {g_SlideAngle, g_SlideDirection, g_SpeedBeforeContact, g_TrialMoveAngle}; }

SlideState ForwardSlide()
{
    return {g_ForwardSlideAngle, g_ForwardSlideDirection, g_ForwardSpeedBeforeContact, g_ForwardTrialMoveAngle};
}

bool IsPositiveFinite(double value) { return value > 0.0 && std::isfinite(value); }


// ---- Speeds ----

// A reversal starts at once from the small value of the new direction.
void AccelerateUp(double& speed)
{
    const auto& c = g_LevelControls;
    if (speed < c.WalkMaxSpeed)
        speed += c.WalkAcceleration;
    if (speed < 0.0)
        speed = c.WalkAcceleration;
}

void AccelerateDown(double& speed)
{
    const auto& c = g_LevelControls;
    if (speed > -c.WalkMaxSpeed)
        speed -= c.WalkAcceleration;
    if (speed > 0.0)
        speed = -c.WalkAcceleration;
}

// ---- Steps and obstacles ----

void TakeStep(double angle, double speed)
{
    g_StepX = std::sin(angle) * speed;
    g_StepZ = std::cos(angle) * speed;
    g_EyeX -= g_StepX;
    g_EyeZ -= g_StepZ;
}

void TakeStepBack()
{
    g_EyeX += g_StepX;
    g_EyeZ += g_StepZ;
}

bool NearWallPoint(double x, double z, double distance) { return g_WallPointGrid.AnyNear(x, z, distance); }

bool TouchesObject()
{
    for (int a = 0; a <= g_LastActorIndex; ++a) {
        if (g_ActorDamage[a] > kActorDownDamage || g_ActorHitControlled[a] != 1)
            continue;
        if (std::fabs(g_EyeX - g_ActorX[a]) < g_ContactDistance && std::fabs(g_EyeZ - g_ActorZ[a]) < g_ContactDistance)
            return true;
    }
    return false;
}

double WallDistance()
{
    return g_LevelControls.ViewMode == VIEW_WALK_OBJECT ? g_WideObstacleRadius : g_ObstacleRadius;
}

bool TouchesObstacle(Obstacles obstacles)
{
    if (obstacles == Obstacles::Full) {
        g_ContactDistance = g_PickupRadiusFactor * g_WideObstacleRadius;
        RunPickupTest();
        g_ContactDistance = g_WideObstacleRadius / kObjectContactDivisor;
        if (TouchesObject())
            return true;
    }
    return NearWallPoint(g_EyeX, g_EyeZ, WallDistance());
}

// +0.01, +0.02, ... below the limit, then -0.01, -0.02, ... above -limit;
// false once the negative side is used up too.
bool NextSlideAngle(const SlideState& slide)
{
    const double limit = std::min(g_LevelControls.WalkHitSlideAngle, kFullTurn);
    if (slide.direction == kSlideGrowing) {
        slide.angle += kSlideAngleStep;
        if (slide.angle >= limit) {
            slide.direction = kSlideShrinking;
            slide.angle = 0.0;
        }
    }
    if (slide.direction == kSlideShrinking) {
        slide.angle -= kSlideAngleStep;
        if (slide.angle <= -limit)
            return false;
    }
    return true;
}

// The free trial direction found: the move goes that way at a speed cut by
// the angle it had to turn.
void FinishSlide(double& speed, const SlideState& slide)
{
    TakeStepBack();
    const double loss = std::max(std::fabs(slide.angle) * g_LevelControls.WalkHitSpeedLoss, 1.0);
    speed = slide.speedBeforeContact / loss;
    TakeStep(slide.trialMoveAngle, speed);
    g_Blocked = 0;
    slide.angle = 0.0;
    slide.direction = kSlideGrowing;
}

void GiveUp(const SlideState& slide)
{
    slide.direction = kSlideGrowing;
    slide.angle = 0.0;
    g_ForwardSpeed = 0.0;
    g_SideSpeed = 0.0;
    g_Blocked = 1;
}

// One step along g_MoveAngle with `speed`, sliding on contact; a give-up
// leaves the player standing.
StepEnd StepOrSlide(double& speed, const SlideState& slide, Obstacles obstacles)
{
    TakeStep(g_MoveAngle, speed);
    slide.speedBeforeContact = speed;
    while (TouchesObstacle(obstacles)) {
        TakeStepBack();
        g_Blocked = 1;
        // Trial steps are as long as the obstacle distance, whatever the speed.
        speed = slide.speedBeforeContact < 0.0 ? -g_InitialObstacleRadius : g_InitialObstacleRadius;
        if (!NextSlideAngle(slide)) {
            GiveUp(slide);
            return StepEnd::GaveUp;
        }
        slide.trialMoveAngle = g_MoveAngle + slide.angle;
        TakeStep(slide.trialMoveAngle, speed);
    }
    StepEnd end = StepEnd::Free;
    // Also after a give-up of an earlier frame: the first free step goes the
    // last trial direction of this kind of move.
    if (g_Blocked == 1) {
        FinishSlide(speed, slide);
        end = StepEnd::Slid;
    }
    g_PlayerOffsetX -= g_StepX;
    g_PlayerOffsetZ -= g_StepZ;
    return end;
}

// One move's step of the frame, in parts when it is longer than the wall
// distance (after a stall), each part tested. false when every trial
// direction is blocked: the player stands and the movement of the frame ends.
bool StepWithSlide(double& speed, const SlideState& slide, Obstacles obstacles)
{
    const int parts = PartsOfStep(speed, WallDistance());
    double part = speed / parts;
    for (int k = 0; k < parts; ++k) {
        const StepEnd end = StepOrSlide(part, slide, obstacles);
        if (end == StepEnd::GaveUp)
            return false;  // both speeds are 0 now
        if (end == StepEnd::Slid) {
            // The obstacle ends the move of this frame; the speed keeps the slide's loss.
            speed = part * parts;
            return true;
        }
    }
    return true;
}

// ---- The moves, in their order ----

bool MovingSideways()
{
    const int scheme = g_LevelControls.Scheme;
    return (scheme == SCHEME_MOUSE_TURN && g_Turning == 1) || (scheme == SCHEME_KEY_TURN && g_Strafing == 1);
}

double SidewaysAngle() { return (kSidewaysOffset - g_Yaw) * kDegreesToRadians; }

// With the mouse turning, the arrows step sideways, tested against walls only.
bool MoveSidewaysByArrows()
{
    if (g_LevelControls.Scheme != SCHEME_MOUSE_TURN || g_Turning != 1)
        return true;
    g_PlayerAction = ACTION_STEP_RIGHT;
    g_MoveAngle = SidewaysAngle();
    if (g_KeyRight == 1)
        AccelerateUp(g_SideSpeed);
    if (g_KeyLeft == 1)
        AccelerateDown(g_SideSpeed);
    return StepWithSlide(g_SideSpeed, SidewaysSlide(), Obstacles::WallsOnly);
}

// In the object view only g_Yaw turns here; the chase heading turns the view.
void TurnByKeys()
{
    const auto& c = g_LevelControls;
    g_PlayerAction = ACTION_TURN;
    g_TurnRate = std::min(g_TurnRate + g_TurnRateStep, c.WalkTurnFactor);
    g_YawStep = g_KeyRight == 1 ? -g_TurnRate : g_TurnRate;
    if (g_KeyBackward == 1)
        g_YawStep = -g_YawStep;
    g_Yaw += g_YawStep;
    if (c.ViewMode != VIEW_WALK_EYES)
        return;
    g_Yaw = WrapHeading(g_Yaw);
    g_ViewAngle = ViewAngleOfHeading(g_Yaw);
}

bool StrafeByKeys()
{
    g_PlayerAction = ACTION_STEP_RIGHT;
    g_MoveAngle = SidewaysAngle();
    if (g_KeyStrafeRight == 1)
        AccelerateUp(g_SideSpeed);
    if (g_KeyStrafeLeft == 1)
        AccelerateDown(g_SideSpeed);
    return StepWithSlide(g_SideSpeed, SidewaysSlide(), Obstacles::Full);
}

bool TurnOrStrafeByKeys()
{
    if (g_LevelControls.Scheme != SCHEME_KEY_TURN)
        return true;
    if (g_Turning == 1) {
        TurnByKeys();
        return true;
    }
    if (g_Strafing != 1)
        return true;
    return StrafeByKeys();
}

// Both keys held: both apply, backward last.
void MoveForwardOrBackward()
{
    if (g_Moving != 1)
        return;
    g_MoveAngle = -g_Yaw * kDegreesToRadians;
    if (g_KeyForward == 1) {
        g_PlayerAction = ACTION_FORWARD;
        AccelerateUp(g_ForwardSpeed);
    }
    if (g_KeyBackward == 1) {
        g_PlayerAction = ACTION_BACKWARD;
        AccelerateDown(g_ForwardSpeed);
    }
    StepWithSlide(g_ForwardSpeed, ForwardSlide(), Obstacles::Full);
}

// The chase heading closes half the gap per frame, at least the minimum step,
// and snaps to the player's heading once within it.
void FollowWithChaseHeading()
{
    if (g_Yaw != g_ChaseCameraYaw) {
        const double difference = g_Yaw - g_ChaseCameraYaw;
        const double step = std::max(std::fabs(std::trunc(difference / g_ChaseYawDivisor)), g_ChaseYawMinStep);
        if (step > std::fabs(difference)) {
            g_Yaw = WrapHeading(g_Yaw);
            g_ChaseCameraYaw = g_Yaw;
        } else {
            g_ChaseCameraYaw += difference > 0.0 ? step : -step;
        }
    }
    g_ViewAngle = ViewAngleOfHeading(g_ChaseCameraYaw);
}

// ---- The chase camera ----

void PlaceChaseCamera(double distance)
{
    g_ChaseCameraX = g_EyeX - std::cos(g_ViewAngle) * distance;
    g_ChaseCameraZ = g_EyeZ + std::sin(g_ViewAngle) * distance;
}

// Out from the player step by step; the last step clear of the wall points,
// or the chase distance when none comes near.
double MarchChaseCamera()
{
    const double farthest = g_ChaseCameraMaxDistance;
    // A step of 0 or less, or not a number, would never end the march; an
    // infinite one has no steps to take.
    if (!IsPositiveFinite(g_CameraStep))
        return farthest;
    const double step = std::max(g_CameraStep, farthest / kMaxCameraMarchSteps);
    WallPointNeighbourhood walls(g_WallPointGrid);
    for (double d = step;; d += step) {
        PlaceChaseCamera(d);
        if (walls.AnyNear(g_ChaseCameraX, g_ChaseCameraZ, g_ObstacleRadius))
            return d - step;
        if (d >= farthest)
            return farthest;
    }
}

// The camera moves out at the fast step and comes in the faster the more
// the chase heading lags behind the player's.
void FollowMarchedDistance(double marched)
{
    double& work = g_ChaseCameraWorkDistance;
    if (marched > work) {
        // A rise that is no step at all would leave the camera at the player.
        work = IsPositiveFinite(g_CameraStepFast) ? std::min(work + g_CameraStepFast, marched) : marched;
        return;
    }
    if (marched < work) {
        double lag = std::fabs(g_ChaseCameraYaw - g_Yaw);
        if (g_ZoomFactor > 1.0 && lag < g_ZoomFactorExcess)
            lag = g_ZoomFactorExcess;
        work = std::max(work - (lag * g_ChaseTurnPull + g_LevelControls.WalkMaxSpeed), marched);
    }
}

}  // namespace

int PartsOfStep(double length, double reach)
{
    const double parts = std::ceil(std::fabs(length) / reach);
    // Also a reach of 0 or less, or a length or reach that is not a number.
    if (!IsPositiveFinite(reach) || !(parts > 1.0))
        return 1;
    return parts < kMaxStepParts ? static_cast<int>(parts) : kMaxStepParts;
}

void MovePlayer()
{
    const int mode = g_LevelControls.ViewMode;
    if (mode != VIEW_WALK_EYES && mode != VIEW_WALK_OBJECT)
        return;
    if (mode == VIEW_WALK_OBJECT) {
        if (g_Turning == 0)
            g_TurnRate = 0.0;
        FollowWithChaseHeading();
    }
    if (!MoveSidewaysByArrows() || !TurnOrStrafeByKeys())
        return;
    MoveForwardOrBackward();
}

void PositionChaseCamera()
{
    const double marched = MarchChaseCamera();
    g_ChaseCameraDistance = marched;
    // Stepping sideways the camera keeps its distance without lag.
    if (MovingSideways())
        g_ChaseCameraWorkDistance = marched;
    else
        FollowMarchedDistance(marched);
    PlaceChaseCamera(g_ChaseCameraWorkDistance);
}
