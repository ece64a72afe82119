// The game's play state between frames: the held keys and the mouse look,
// the player's walking and the chase camera, the shot, the autonomous
// objects' working values, the joints' swing, health and fog. Each block
// belongs to the source named above it; GamePlay.cpp holds the values and
// their start.
#pragma once

#include "runtime/Angles.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include "platform/sdl/RuntimePlatform.h"

enum ControlScheme { SCHEME_MOUSE_TURN = 1, SCHEME_KEY_TURN = 2 };
enum AttackKind { ATTACK_MELEE = 1, ATTACK_FIREARM = 2 };

constexpr double kFullTurnDegrees = 360.0;

// A heading more than a full turn either way loses or gains one turn.
double WrapHeading(double heading);
// The view angle (radians) of a heading (degrees): a heading of 90 looks along +x.
double ViewAngleOfHeading(double heading);

// An object with more hits than this is down.
constexpr int kActorDownDamage = 10;
constexpr int kNoJointIndex = -10;

// ---- Keyboard and mouse (GameControls.cpp) ----
extern int g_KeyForward, g_KeyBackward, g_KeyLeft, g_KeyRight, g_KeyStrafeLeft, g_KeyStrafeRight;
extern int g_Moving, g_Turning, g_Strafing;
extern int g_KeyF4Latch, g_KeyF5Latch, g_KeyF9Latch;
extern CPoint g_CursorPoint;
extern double g_YawStep;  // degrees
constexpr double g_MouseYawDivisor = 8.0;     // pixels per degree of yaw
constexpr double g_MousePitchDivisor = 20.0;  // pixels per degree of pitch
extern int g_LeftButtonHeld;
extern int g_GrabX, g_GrabY;
extern double g_LastShotTime;
enum ViewCycleState { CYCLE_OBJECT_VIEW = 1, CYCLE_EYE_VIEW = 2, CYCLE_EYE_VIEW_NO_MODEL = 3 };
extern int g_ViewCycleState;
extern int g_WireframeOn;
extern double g_ZoomFactor, g_ZoomFactorExcess;
extern double g_ChaseTurnPull, g_ChaseTurnPullBase;

// Moves the paused window so that its grab point lies under the cursor.
void DragPausedWindow();

// ---- Walking and the chase camera (PlayerWalking.cpp) ----
extern double g_ForwardSpeed, g_SideSpeed;
extern double g_TurnRate;
extern double g_MoveAngle, g_StepX, g_StepZ;  // radians; a step is subtracted from the position
extern int g_Blocked;
extern double g_SlideAngle;
extern int g_SlideDirection;
extern double g_ForwardSlideAngle;
extern int g_ForwardSlideDirection;
extern double g_SpeedBeforeContact, g_TrialMoveAngle;  // of the two sideways moves
extern double g_ForwardSpeedBeforeContact, g_ForwardTrialMoveAngle;
extern double g_ContactDistance;
constexpr double g_ChaseYawDivisor = 2.0;
constexpr double g_ChaseYawMinStep = 3.0;

// The parts a step of `length` is taken in, none longer than `reach`, so that
// no part passes a wall point untested: 1 for a step within the reach.
int PartsOfStep(double length, double reach);

// ---- The shot (ShotTrace.cpp) ----
extern double g_ShotRayX, g_ShotRayY, g_ShotRayZ;
extern int g_ShotSpreadIndex;

// ---- Autonomous objects (Actors.cpp) ----
extern double g_ActorOffsetX[kMaxActors], g_ActorOffsetZ[kMaxActors];
extern double g_ActorSpeed[kMaxActors];
extern int g_ActorBlocked[kMaxActors];
extern double g_ActorSlideAngle[kMaxActors];
extern double g_ActorSpeedBeforeContact[kMaxActors];
extern double g_ActorTargetYaw, g_ActorDistance;  // of the object being processed
extern int g_Hurt;

// The object's model where its simulation left it, its joints swinging.
void DrawActorModel(int actor);
// Whether the segment from the object to the eye crosses no level triangle.
bool ActorSeesEye(int actor);

// ---- Joint animation (JointAnimation.cpp) ----
extern PoseTable g_PlayerPoseCurrentA1, g_PlayerPoseCurrentB1, g_PlayerPoseCurrentC1;
extern ActorPoseTable g_ActorPoseCurrentA, g_ActorPoseCurrentB, g_ActorPoseCurrentC;

// The object's joints: the swing of this frame for its action, then the
// transform after the polygon that ends at `endPoint` (0: before the first
// polygon, which takes the joint the loader keeps there).
void SwingActorJoints(int actor);
void TransformActorJointAfter(int actor, int endPoint);

// ---- Health, fog and collectables (HealthAndCollectables.cpp) ----
extern double g_FogRed, g_FogGreenBlue;
extern float g_FogDensity;
constexpr float kNormalFogDensity = 0.002f;
extern float g_NormalFogColor[4];
extern double g_DeathTime;
constexpr int g_PickupRadiusFactor = 1;

// The pickup test at the eye's position, run by the player's moves.
void RunPickupTest();
void DrawCollectables();
// Back to the start: health, eye, target, offsets and the shot marks.
void Respawn();

// Every value above at its start, for a level just loaded.
void ResetGamePlayState();
