/*
 * Defines the play-state globals declared in GamePlay.h, each with its start value, and
 * ResetGamePlayState puts them all back to those values for a freshly loaded level. It runs one
 * reset helper per block of the header, and resets the shot inline. The helpers write the same
 * values the definitions hold, so a reset level starts like the first load. Fog phase and the
 * normal fog colour are not touched here.
 */
#include "runtime/GamePlay.h"
#include "runtime/FrameRendering.h"

#include <algorithm>
#include <iterator>

namespace {

// Shared by the definitions and ResetControls, so that both give the chase camera's turn pull the
// same start.
constexpr double kChaseTurnPullStart = 3.0;

template <typename Table>
void Zero(Table& table)
{
    // Works for any fixed-size array; the 0 converts to the element type, int or double.
    std::fill(std::begin(table), std::end(table), 0);
}

void ResetControls()
{
    g_KeyForward = g_KeyBackward = g_KeyLeft = g_KeyRight = g_KeyStrafeLeft = g_KeyStrafeRight = 0;
    g_Moving = g_Turning = g_Strafing = 0;
    g_KeyF4Latch = g_KeyF5Latch = g_KeyF9Latch = 0;
    g_CursorPoint = CPoint();
    g_YawStep = 0.0;
    g_LeftButtonHeld = 0;
    g_GrabX = g_GrabY = 0;
    g_LastShotTime = 0.0;
    g_ViewCycleState = CYCLE_OBJECT_VIEW;
    g_WireframeOn = 0;
    g_ZoomFactor = 1.0;
    g_ZoomFactorExcess = 0.0;
    g_ChaseTurnPull = g_ChaseTurnPullBase = kChaseTurnPullStart;
}

void ResetWalking()
{
    g_ForwardSpeed = g_SideSpeed = 0.0;
    g_TurnRate = 0.0;
    g_MoveAngle = g_StepX = g_StepZ = 0.0;
    g_Blocked = 0;
    g_SlideAngle = g_ForwardSlideAngle = 0.0;
    // The slide directions start at 1, not 0, matching their definitions.
    g_SlideDirection = g_ForwardSlideDirection = 1;
    g_SpeedBeforeContact = g_TrialMoveAngle = 0.0;
    g_ForwardSpeedBeforeContact = g_ForwardTrialMoveAngle = 0.0;
    g_ContactDistance = 0.0;
    // The chase camera starts at the player and moves out.
    g_ChaseCameraWorkDistance = 0.0;
}

void ResetActors()
{
    // Zero fills every one of the kMaxActors slots, not only the objects the level uses.
    Zero(g_ActorOffsetX);
    Zero(g_ActorOffsetZ);
    Zero(g_ActorSpeed);
    Zero(g_ActorBlocked);
    Zero(g_ActorSlideAngle);
    Zero(g_ActorSpeedBeforeContact);
    g_ActorTargetYaw = g_ActorDistance = 0.0;
    g_Hurt = 0;
}

void ResetJoints()
{
    for (auto* table : {&g_PlayerPoseCurrentA1, &g_PlayerPoseCurrentB1, &g_PlayerPoseCurrentC1})
        std::fill(&(*table)[0][0], &(*table)[0][0] + kMaxJoints * kJointActions, 0.0);
    for (auto* table : {&g_ActorPoseCurrentA, &g_ActorPoseCurrentB, &g_ActorPoseCurrentC})
        std::fill(&(*table)[0][0][0], &(*table)[0][0][0] + kMaxJoints * kJointActions * kMaxActors, 0.0);
}

void ResetHealth()
{
    g_FogRed = g_FogGreenBlue = 0.0;
    g_FogDensity = kNormalFogDensity;
    g_DeathTime = 0.0;
}

}  // namespace

int g_KeyForward = 0, g_KeyBackward = 0, g_KeyLeft = 0, g_KeyRight = 0, g_KeyStrafeLeft = 0, g_KeyStrafeRight = 0;
int g_Moving = 0, g_Turning = 0, g_Strafing = 0;
int g_KeyF4Latch = 0, g_KeyF5Latch = 0, g_KeyF9Latch = 0;
CPoint g_CursorPoint;
double g_YawStep = 0.0;
int g_LeftButtonHeld = 0;
int g_GrabX = 0, g_GrabY = 0;
double g_LastShotTime = 0.0;
int g_ViewCycleState = CYCLE_OBJECT_VIEW;
int g_WireframeOn = 0;
double g_ZoomFactor = 1.0, g_ZoomFactorExcess = 0.0;
double g_ChaseTurnPull = kChaseTurnPullStart, g_ChaseTurnPullBase = kChaseTurnPullStart;

double g_ForwardSpeed = 0.0, g_SideSpeed = 0.0;
double g_TurnRate = 0.0;
double g_MoveAngle = 0.0, g_StepX = 0.0, g_StepZ = 0.0;
int g_Blocked = 0;
double g_SlideAngle = 0.0;
int g_SlideDirection = 1;
double g_ForwardSlideAngle = 0.0;
int g_ForwardSlideDirection = 1;
double g_SpeedBeforeContact = 0.0, g_TrialMoveAngle = 0.0;
double g_ForwardSpeedBeforeContact = 0.0, g_ForwardTrialMoveAngle = 0.0;
double g_ContactDistance = 0.0;

double g_ShotRayX = 0.0, g_ShotRayY = 0.0, g_ShotRayZ = 0.0;
int g_ShotSpreadIndex = 0;

double g_ActorOffsetX[kMaxActors], g_ActorOffsetZ[kMaxActors];
double g_ActorSpeed[kMaxActors];
int g_ActorBlocked[kMaxActors];
double g_ActorSlideAngle[kMaxActors];
double g_ActorSpeedBeforeContact[kMaxActors];
double g_ActorTargetYaw = 0.0, g_ActorDistance = 0.0;
int g_Hurt = 0;

PoseTable g_PlayerPoseCurrentA1, g_PlayerPoseCurrentB1, g_PlayerPoseCurrentC1;
ActorPoseTable g_ActorPoseCurrentA, g_ActorPoseCurrentB, g_ActorPoseCurrentC;

double g_FogRed = 0.0, g_FogGreenBlue = 0.0;
float g_FogDensity = kNormalFogDensity;
float g_NormalFogColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
double g_DeathTime = 0.0;

void ResetGamePlayState()
{
    // The helpers write disjoint sets of globals, so the order of these calls does not change the
    // result.
    ResetControls();
    ResetWalking();
    g_ShotRayX = g_ShotRayY = g_ShotRayZ = 0.0;
    g_ShotSpreadIndex = 0;
    ResetActors();
    ResetJoints();
    ResetHealth();
}
