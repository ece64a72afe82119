// The autonomous objects' part of every frame: the melee slow-down before the
// pass, then each object in index order walks, attacks, turns to the player,
// wanders on its roam timer, slides around obstacles, and is drawn right
// after its decisions; the collectables follow the last object.
//
// Positions move by steps that are subtracted from them (the shared
// g_MoveAngle, g_StepX, g_StepZ), so "taking a step back" adds the last step
// again. Headings are degrees, slide angles radians.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"
#include "runtime/LevelRayTests.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHalfTurnDegrees = 180.0;
constexpr double kQuarterTurnDegrees = 90.0;

// A melee object this much beyond its attack distance already slows the player.
constexpr double kMeleeSlowReach = 5.0;

// The turn toward the player is a tenth of the distance, a third when close.
constexpr double kFarTurnDivisor = 10.0;
constexpr double kNearTurnDivisor = 3.0;

// Crowded objects spread out toward headings of their own, a degree a frame.
constexpr double kCrowdTurnStep = 1.0;
constexpr double kCrowdSnap = 2.0;

// The roam cycle: a left turn, a pause, a right turn, then from the start.
constexpr float kLeftTurnAfter = 150.0f;
constexpr float kLeftTurnBefore = 220.0f;
constexpr float kRightTurnFrom = 370.0f;
constexpr float kRightTurnBefore = 440.0f;
constexpr float kRoamCycleEnd = 438.0f;
constexpr double kWanderTurn = 2.0;  // degrees per 100 ms

// Obstacle reach in stop clarities: path and wall points, other objects, the
// retry after a slide.
constexpr double kPointReach = 2.0;
constexpr double kCrowdReach = 3.0;
constexpr double kRetryReach = 1.0;

// Slide tries: +0.4, +0.8, +1.2, then -0.4, -0.8, -1.2 radians.
constexpr double kSlideStep = 0.4;
constexpr double kSlideLimit = kPi / 2.0;
constexpr int kSlideGrowing = 1;
constexpr int kSlideShrinking = 2;
// The tries above end in at most a few dozen; this bounds a slide state that
// no frame could have produced (a huge or NaN angle) so the frame still ends.
constexpr int kMaxSlideTries = 64;

// After a slide the heading turns away by this much and the speed drops.
constexpr double kSlideTurnAway = 10.0;
constexpr double kSlideSpeedLoss = 2.5;

// Facing the player inside the attack distance.
constexpr double kFaceTurnStep = 7.0;
constexpr double kFaceSnap = 8.0;
constexpr double kFaceMinDistance = 5.0;  // closer, the object stops turning

constexpr double kNoCrossing = 99999.0;  // plane cache [0] of a triangle not crossed

enum class SlideEnd { Free, GaveUp };

Vec3 ActorPosition(int a) { return {g_ActorX[a], g_ActorY[a], g_ActorZ[a]}; }
Vec3 EyePosition() { return {g_EyeX, g_EyeY, g_EyeZ}; }
double DistanceToEye(int a) { return Distance(ActorPosition(a), EyePosition()); }

bool IsUp(int a) { return g_ActorDamage[a] <= kActorDownDamage; }

// The model's placement (reference plus completed displacement) within
// `reach` of the player in both x and z.
bool NearPlayer(int a, double reach)
{
    return std::abs(g_ActorRefX[a] + g_ActorOffsetX[a] - (g_StartEyeX + g_PlayerOffsetX)) < reach &&
           std::abs(g_ActorRefZ[a] + g_ActorOffsetZ[a] - (g_StartEyeZ + g_PlayerOffsetZ)) < reach;
}

bool IsSimulated(int a) { return g_ActorComputeLimitOn[a] == 0 || NearPlayer(a, g_ActorComputeBeyond[a]); }
bool IsShown(int a) { return g_ActorHideFar[a] == 0 || NearPlayer(a, g_ActorHideBeyond[a]); }

double HeadingAngle(int a) { return -g_ActorYaw[a] * kDegreesToRadians; }

void Step(int a, double angle, double speed)
{
    g_MoveAngle = angle;
    g_StepX = std::sin(angle) * speed;
    g_StepZ = std::cos(angle) * speed;
    g_ActorX[a] -= g_StepX;
    g_ActorZ[a] -= g_StepZ;
}

void StepAlongHeading(int a) { Step(a, HeadingAngle(a), g_ActorSpeed[a]); }

void TakeStepBack(int a)
{
    g_ActorX[a] += g_StepX;
    g_ActorZ[a] += g_StepZ;
}

void CompleteStep(int a)
{
    g_ActorOffsetX[a] -= g_StepX;
    g_ActorOffsetZ[a] -= g_StepZ;
}

// The turning rule: by `step` toward `target`, the short way round, where
// e is how far apart they were.
void TurnToward(int a, double target, double e, double step)
{
    if (target < g_ActorYaw[a])
        g_ActorYaw[a] += e < kHalfTurnDegrees ? -step : step;
    else if (target > g_ActorYaw[a])
        g_ActorYaw[a] += e < kHalfTurnDegrees ? step : -step;
}

// Toward ±max speed by the walking acceleration; a reversal starts at once.
void Accelerate(int a)
{
    const double acceleration = g_LevelControls.WalkAcceleration;
    double& speed = g_ActorSpeed[a];
    if (g_ActorForward[a] == 1) {
        if (speed < g_ActorMaxSpeed[a])
            speed += acceleration;
        if (speed < 0.0)
            speed = acceleration;
    }
    if (g_ActorBackward[a] == 1) {
        if (speed > -g_ActorMaxSpeed[a])
            speed -= acceleration;
        if (speed > 0.0)
            speed = -acceleration;
    }
}

bool Attacks(int a, double d)
{
    if (g_ActorLineOfSight[a] == 0)
        return d < g_ActorAttackDistance[a];
    if (g_ActorLineOfSight[a] == 1)
        return d <= g_ActorAttackDistance[a] && ActorSeesEye(a);
    return false;
}

// Spreads crowded objects over headings of their own, one per index.
void CrowdingTurn(int a)
{
    // With one object nothing can crowd it, and there is no spread to divide.
    if (g_ActorCrowded[a] != 1 || g_LastActorIndex <= 0)
        return;
    const double own = (static_cast<int>(kFullTurnDegrees) / g_LastActorIndex) * a;
    const double e = std::abs(own - g_ActorYaw[a]);
    if (e < kCrowdSnap)
        g_ActorYaw[a] = own;
    else
        TurnToward(a, own, e, kCrowdTurnStep);
}

void RedoStepTurnedBy(int a, double turn)
{
    TakeStepBack(a);
    g_ActorYaw[a] = WrapHeading(g_ActorYaw[a] + turn);
    StepAlongHeading(a);
}

void Wander(int a, double d)
{
    if (!(d > g_ActorApproachDistance[a]))
        return;
    float& timer = g_ActorRoamTimer[a];
    if (timer > kLeftTurnAfter && timer < kLeftTurnBefore)
        RedoStepTurnedBy(a, -kWanderTurn * g_SpeedScale);
    if (timer >= kRightTurnFrom && timer < kRightTurnBefore)
        RedoStepTurnedBy(a, kWanderTurn * g_SpeedScale);
    // Also past the cycle's end, which a timer run on near the player reaches:
    // it would never wander again.
    if (timer > kRoamCycleEnd)
        timer = 0.0f;
}

bool NearPoint(int a, double x, double z, double reach)
{
    return std::abs(g_ActorX[a] - x) < reach && std::abs(g_ActorZ[a] - z) < reach;
}

bool TouchesPath(int a, double reach)
{
    if (g_ActorAvoidBounds[a] != 1)
        return false;
    for (int k = 1; k <= g_ActorPathCount[a]; ++k)
        if (NearPoint(a, g_ActorPathX[k][a], g_ActorPathZ[k][a], reach))
            return true;
    return false;
}

bool TouchesWalls(int a, double reach)
{
    if (g_ActorAvoidWalls[a] != 1)
        return false;
    return g_WallPointGrid.AnyNear(g_ActorX[a], g_ActorZ[a], reach);
}

// The first other object that is up and too close; it learns it is crowded.
bool TouchesOtherActor(int a, double reach)
{
    for (int b = 0; b <= g_LastActorIndex; ++b)
        if (b != a && IsUp(b) && NearPoint(a, g_ActorX[b], g_ActorZ[b], reach)) {
            g_ActorCrowded[b] = 1;
            return true;
        }
    return false;
}

// Tries directions beside the heading until the position is free or every
// try is used up.
SlideEnd SlideAroundObstacles(int a)
{
    const double clarity = g_ActorStopClarity[a];
    bool metOtherActor = false;
    for (int tries = 0; tries < kMaxSlideTries; ++tries) {
        const bool onPoint = TouchesPath(a, kPointReach * clarity) || TouchesWalls(a, kPointReach * clarity);
        const bool onActor = !onPoint && TouchesOtherActor(a, kCrowdReach * clarity);
        metOtherActor = metOtherActor || onActor;
        if (!onPoint && !onActor) {
            // Away from the others now: it no longer needs to spread out.
            if (!metOtherActor)
                g_ActorCrowded[a] = 0;
            return SlideEnd::Free;
        }
        TakeStepBack(a);
        g_ActorBlocked[a] = 1;
        g_ActorSpeed[a] = g_ActorSpeedBeforeContact[a] < 0.0 ? -g_ActorStopClarityBase[a] : g_ActorStopClarityBase[a];
        double& angle = g_ActorSlideAngle[a];
        if (g_ActorSlideDirection[a] == kSlideGrowing) {
            angle += kSlideStep;
            if (angle >= kSlideLimit) {
                g_ActorSlideDirection[a] = kSlideShrinking;
                angle = 0.0;
            }
        }
        if (g_ActorSlideDirection[a] != kSlideGrowing) {
            angle -= kSlideStep;
            if (angle <= -kSlideLimit)
                return SlideEnd::GaveUp;
        }
        Step(a, HeadingAngle(a) + angle, g_ActorSpeed[a]);
    }
    TakeStepBack(a);
    return SlideEnd::GaveUp;
}

// Turns away from the side the slide went to and tries once along the new
// heading, slower; only a free try completes the step.
void TurnAwayAndRetry(int a, SlideEnd end)
{
    if (end == SlideEnd::Free)
        TakeStepBack(a);
    double& angle = g_ActorSlideAngle[a];
    g_ActorYaw[a] = WrapHeading(g_ActorYaw[a] + (angle >= 0.0 ? -kSlideTurnAway : kSlideTurnAway));
    angle = std::max(std::abs(angle) * kSlideSpeedLoss, 1.0);
    g_ActorSpeed[a] = g_ActorSpeedBeforeContact[a] / angle;
    StepAlongHeading(a);
    const double reach = kRetryReach * g_ActorStopClarity[a];
    if (TouchesPath(a, reach) || TouchesWalls(a, reach)) {
        TakeStepBack(a);
        return;
    }
    g_ActorBlocked[a] = 0;
    angle = 0.0;
    g_ActorSlideDirection[a] = kSlideGrowing;
    CompleteStep(a);
}

void Finish(int a, SlideEnd end)
{
    if (g_ActorBlocked[a] == 1)
        TurnAwayAndRetry(a, end);
    else
        CompleteStep(a);
}

// The heading that looks from the object at the eye; along the z axis
// (dx = 0) there is no arctangent and the last one is kept.
void AimAtEye(double dx, double dz)
{
    if (dx > 0.0)
        g_ActorTargetYaw = std::atan(dz / dx) * kRadiansToDegrees - kQuarterTurnDegrees;
    else if (dx < 0.0)
        g_ActorTargetYaw = std::atan(dz / dx) * kRadiansToDegrees + kQuarterTurnDegrees;
    g_ActorTargetYaw = WrapHeading(g_ActorTargetYaw);
}

// Faces the player. Within the attack distance the object stands and turns
// on the spot and its completed displacement stays; false then, true when
// the frame goes on to its finish.
bool FacePlayer(int a, double d, double turnStep)
{
    AimAtEye(g_ActorX[a] - g_EyeX, g_ActorZ[a] - g_EyeZ);
    TakeStepBack(a);
    const double target = g_ActorTargetYaw;
    const double e = std::abs(target - g_ActorYaw[a]);
    if (d < g_ActorAttackDistance[a]) {
        g_ActorAction[a] = ACTION_STAND;
        g_ActorRoamTimer[a] = 0.0f;
        TakeStepBack(a);
        if (d > kFaceMinDistance) {
            if (e < kFaceSnap)
                g_ActorYaw[a] = target;
            else
                TurnToward(a, target, e, kFaceTurnStep);
        }
        g_ActorYaw[a] = WrapHeading(g_ActorYaw[a]);
        StepAlongHeading(a);
        return false;
    }
    if (e < turnStep + 1.0)
        g_ActorYaw[a] = target;
    else
        TurnToward(a, target, e, turnStep);
    g_ActorYaw[a] = WrapHeading(g_ActorYaw[a]);
    StepAlongHeading(a);
    return true;
}

// A step longer than the wall reach (after a stall) is walked in parts along
// the heading, each tested against the bounds and the walls, up to the last
// part or the first that touches; the frame's decisions take the last part.
// Returns the count of parts, the object's speed cut to that of one.
int WalkLeadingParts(int a)
{
    if (g_ActorAvoidWalls[a] != 1 && g_ActorAvoidBounds[a] != 1)
        return 1;
    const double reach = kPointReach * g_ActorStopClarity[a];
    const int parts = PartsOfStep(g_ActorSpeed[a], reach);
    if (parts == 1)
        return 1;
    g_ActorSpeed[a] /= parts;
    for (int k = 1; k < parts; ++k) {
        StepAlongHeading(a);
        if (TouchesPath(a, reach) || TouchesWalls(a, reach)) {
            TakeStepBack(a);
            break;
        }
        CompleteStep(a);
    }
    return parts;
}

// The step along the heading, the attack, and the turns and slides that
// follow from where it landed.
void StepAndDecide(int a)
{
    StepAlongHeading(a);
    g_ActorSpeedBeforeContact[a] = g_ActorSpeed[a];
    const double d = g_ActorDistance = DistanceToEye(a);
    const double closeRange = (g_ActorApproachDistance[a] + g_ActorAttackDistance[a]) / 2.0;
    const double turnStep = d < closeRange ? d / kNearTurnDivisor : d / kFarTurnDivisor;

    if (Attacks(a, d)) {
        g_Hurt = 1;
        if (FacePlayer(a, d, turnStep))
            Finish(a, SlideEnd::Free);
        return;
    }
    CrowdingTurn(a);
    Wander(a, d);
    const SlideEnd end = SlideAroundObstacles(a);
    if (end == SlideEnd::Free && d < g_ActorApproachDistance[a] && g_ActorBlocked[a] == 0) {
        if (FacePlayer(a, d, turnStep))
            Finish(a, end);
        return;
    }
    Finish(a, end);
}

// One object's decisions and movement of this frame.
void DecideAndMove(int a)
{
    g_NearestLightDistance = NearestLightDistance(g_ActorX[a], g_ActorY[a], g_ActorZ[a]);
    // A hit object stands frozen until the next 100-ms tick clears its flash.
    if (g_ActorMoving[a] != 1 || g_ActorHitFlash[a] != 0.0)
        return;
    g_ActorAction[a] = ACTION_FORWARD;
    Accelerate(a);
    const int parts = WalkLeadingParts(a);
    StepAndDecide(a);
    if (parts > 1)
        g_ActorSpeed[a] *= parts;  // per frame again, with whatever the slide cost
}

}  // namespace

void RunMeleeSlowDownTest()
{
    for (int a = 0; a <= g_LastActorIndex; ++a) {
        if (!IsUp(a))
            continue;
        if (DistanceToEye(a) < g_ActorAttackDistance[a] + kMeleeSlowReach && g_ActorAttackKind[a] == ATTACK_MELEE) {
            g_SlowedNearActor = 1;
            return;
        }
    }
}

void RunActorsAndCollectables()
{
    for (int a = 0; a <= g_LastActorIndex; ++a) {
        if (!IsUp(a))
            continue;
        if (IsSimulated(a)) {
            DecideAndMove(a);
            g_ActorRoamTimer[a] += static_cast<float>(g_SpeedScale);
        }
        if (IsShown(a))
            DrawActorModel(a);
    }
    DrawCollectables();
}

bool ActorSeesEye(int actor)
{
    const Vec3 object = ActorPosition(actor);
    const Vec3 eye = EyePosition();
    for (int t = 1; t <= g_LevelTriangleCount; ++t) {
        g_TrianglePlaneCache[0][t] = kNoCrossing;
        Vec3 crossing;
        if (SegmentCrossesPlane(LevelTrianglePlane(t), object, eye, crossing) && PointInsideLevelTriangle(t, crossing))
            return false;
    }
    return true;
}
