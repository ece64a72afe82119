// Tables of skeletons and object behaviour: joints and their poses, the
// neutral snapshot, the embedded objects' poses, the autonomous objects'
// motion settings and motion bounds, boxes of view and the weapon's effects.
// They belong to the scene model (shell/SceneModel.h).
#pragma once

#include "shell/ModelCapacities.h"

#include <string>

// ---------------------------------------------------------------------------
// Joints 0..g_LastJoint and their poses, one per joint and action

constexpr int kJointCapacity = 20;
constexpr int kJointActionCount = 7;
constexpr double kDefaultPoseFrequency = 10.0;

enum JointAction {
    ACTION_STAND = 0,
    ACTION_FORWARD = 1,
    ACTION_BACKWARD = 2,
    ACTION_TURN = 3,
    ACTION_STEP_RIGHT = 4,
    ACTION_STEP_LEFT = 5,
    ACTION_ATTACK = 6,
};

// The actions' names as the motion messages show them: upper case with a
// full stop.
extern const char* const kJointActionTitles[kJointActionCount];
// The actions as the joint properties dialog and its messages name them.
extern const char* const kJointActionText[kJointActionCount];

enum PoseState {
    POSE_NONE = 0,
    POSE_START_FIXED = 1,
    POSE_FIXED = 2,
};

extern std::string g_JointName[kJointCapacity];
extern double g_JointPivotX[kJointCapacity];
extern double g_JointPivotY[kJointCapacity];
extern double g_JointPivotZ[kJointCapacity];
extern double g_JointPivotOffsetX[kJointCapacity];
extern double g_JointPivotOffsetY[kJointCapacity];
extern double g_JointPivotOffsetZ[kJointCapacity];
extern double g_JointHandleX[kJointCapacity];
extern double g_JointHandleY[kJointCapacity];
extern double g_JointHandleZ[kJointCapacity];
extern double g_JointHandleOffsetX[kJointCapacity];
extern double g_JointHandleOffsetY[kJointCapacity];
extern double g_JointHandleOffsetZ[kJointCapacity];
extern double g_NeutralHandleX[kJointCapacity];
extern double g_NeutralHandleY[kJointCapacity];
extern double g_NeutralHandleZ[kJointCapacity];
extern int g_JointMovePlane[kJointCapacity];  // DrawingPlane of the first move, 0 none
extern int g_JointMovedTwoPlanes[kJointCapacity];

extern int g_LastJoint;      // -1 none
extern int g_SelectedJoint;  // -1 none
extern int g_BindJoint;      // kNoJoint when new points bind to none
extern int g_LinkSkeleton;
extern int g_NeutralFixed;
extern int g_SkeletonAtNeutral;
extern int g_CurrentAction;  // JointAction
extern int g_StartPending;
extern int g_StartPendingJoint;
extern int g_StartPendingAction;
extern int g_SilentDeleteJoints;

// [joint][action]
extern int g_PoseState[kJointCapacity][kJointActionCount];  // PoseState
extern double g_PoseFrequency[kJointCapacity][kJointActionCount];
extern double g_PoseAngleZY[kJointCapacity][kJointActionCount];  // radians
extern double g_PoseAngleXZ[kJointCapacity][kJointActionCount];
extern double g_PoseAngleXY[kJointCapacity][kJointActionCount];
extern double g_PosePivotX[kJointCapacity][kJointActionCount];
extern double g_PosePivotY[kJointCapacity][kJointActionCount];
extern double g_PosePivotZ[kJointCapacity][kJointActionCount];
extern double g_StartAngleXY[kJointCapacity][kJointActionCount];
extern double g_StartAngleZY[kJointCapacity][kJointActionCount];
extern double g_StartAngleXZ[kJointCapacity][kJointActionCount];
extern double g_StartHandleX[kJointCapacity][kJointActionCount];
extern double g_StartHandleY[kJointCapacity][kJointActionCount];
extern double g_StartHandleZ[kJointCapacity][kJointActionCount];

// Every joint's every action: state POSE_NONE, frequency kDefaultPoseFrequency.
void ResetPoseDefaults();
// Joint j's motion in action k forgotten: no state, no angles, the default
// frequency, and the action starts from the joint's neutral handle.
void ClearJointPose(int j, int k);
// No joints: every joint 0..g_LastJoint emptied with all its motions, the
// neutral snapshot forgotten and no START waiting. Bindings are left alone.
void ClearSkeleton();

// The drag of a joint handle on its sphere, captured at the press.
extern double g_JointDragCentreX, g_JointDragCentreY, g_JointDragCentreZ;
extern double g_JointDragCentreOffsetX, g_JointDragCentreOffsetY, g_JointDragCentreOffsetZ;
extern double g_JointDragRadius;
extern double g_JointDragAngleX, g_JointDragAngleY, g_JointDragAngleZ;
extern double g_JointDragStartAngleZ;
extern double g_JointHandleScreenX, g_JointHandleScreenY;
extern double g_JointHandleValidX, g_JointHandleValidY;
// The joint whose pivot the last left press grabbed (and saved as the drag
// centre), kNoJoint when that press grabbed none.
extern int g_PressedPivotJoint;

// A motion's two ends as they were fixed: the joint's pivot and handle at
// its START and at its END. One set for the whole editor, since one START
// at a time may wait for its END.
extern double g_FixStartPivotX, g_FixStartPivotY, g_FixStartPivotZ;
extern double g_FixStartHandleX, g_FixStartHandleY, g_FixStartHandleZ;
extern double g_FixEndPivotX, g_FixEndPivotY, g_FixEndPivotZ;
extern double g_FixEndHandleX, g_FixEndHandleY, g_FixEndHandleZ;

// ---------------------------------------------------------------------------
// Neutral snapshot: the neutral pose of the open object document's points,
// 1-based by point. It is written at every point index, so it is sized like
// the point stream.

extern double g_NeutralSnapshotX[kDrawingPointCapacity];
extern double g_NeutralSnapshotY[kDrawingPointCapacity];
extern double g_NeutralSnapshotZ[kDrawingPointCapacity];
extern int g_NeutralPointCount;

// ---------------------------------------------------------------------------
// Poses of the embedded objects' skeletons

// The controlled object: [joint][action].
extern double g_ControlledPoseAngleZY[kJointCapacity][kJointActionCount];
extern double g_ControlledPoseAngleXZ[kJointCapacity][kJointActionCount];
extern double g_ControlledPoseAngleXY[kJointCapacity][kJointActionCount];
extern double g_ControlledPoseFrequency[kJointCapacity][kJointActionCount];
extern double g_ControlledPoseOriginX[kJointCapacity][kJointActionCount];
extern double g_ControlledPoseOriginY[kJointCapacity][kJointActionCount];
extern double g_ControlledPoseOriginZ[kJointCapacity][kJointActionCount];
extern double g_ControlledStartAngleZY[kJointCapacity][kJointActionCount];
extern double g_ControlledStartAngleXZ[kJointCapacity][kJointActionCount];
extern double g_ControlledStartAngleXY[kJointCapacity][kJointActionCount];

// The autonomous objects: [joint][action][object].
extern double g_AutonomousPoseAngleZY[kJointCapacity][kJointActionCount][kAutonomousObjectCapacity];
extern double g_AutonomousPoseAngleXZ[kJointCapacity][kJointActionCount][kAutonomousObjectCapacity];
extern double g_AutonomousPoseAngleXY[kJointCapacity][kJointActionCount][kAutonomousObjectCapacity];
extern double g_AutonomousPoseFrequency[kJointCapacity][kJointActionCount][kAutonomousObjectCapacity];
extern double g_AutonomousPoseOriginX[kJointCapacity][kJointActionCount][kAutonomousObjectCapacity];
extern double g_AutonomousPoseOriginY[kJointCapacity][kJointActionCount][kAutonomousObjectCapacity];
extern double g_AutonomousPoseOriginZ[kJointCapacity][kJointActionCount][kAutonomousObjectCapacity];

// ---------------------------------------------------------------------------
// Motion settings of the autonomous objects (AutonomousMotion), per object

enum AttackKind {
    ATTACK_MELEE = 1,
    ATTACK_FIREARM = 2,
};

// The values every object's settings are reset to.
constexpr double kDefaultHideBeyond = 300.0;
constexpr int kDefaultAvoidWalls = 1;
constexpr int kDefaultAvoidBounds = 1;
constexpr int kDefaultHitControlled = 1;
constexpr int kDefaultComputeLimitOn = 1;
constexpr double kDefaultComputeBeyond = 300.0;
constexpr int kDefaultLineOfSight = 0;
constexpr int kDefaultAttackKind = ATTACK_MELEE;
constexpr double kDefaultApproachDistance = 100.0;
constexpr double kDefaultAttackDistance = 20.0;
constexpr int kNoWallOwner = -1;
constexpr int kDefaultOtherWallsOn = 0;
constexpr int kDefaultHideFar = 1;

// The three switches of an object's motion: keep away from the level's walls,
// keep away from its motion bounds, and hide beyond the hide distance.
extern int g_AutonomousAvoidWalls[kAutonomousObjectCapacity];
extern int g_AutonomousAvoidBounds[kAutonomousObjectCapacity];
extern int g_AutonomousHideFar[kAutonomousObjectCapacity];
extern double g_AutonomousHideBeyond[kAutonomousObjectCapacity];   // hide distance
extern int g_AutonomousHitControlled[kAutonomousObjectCapacity];
extern int g_AutonomousComputeLimitOn[kAutonomousObjectCapacity];
extern double g_AutonomousComputeBeyond[kAutonomousObjectCapacity];
extern int g_AutonomousLineOfSight[kAutonomousObjectCapacity];
extern int g_AutonomousAttackKind[kAutonomousObjectCapacity];  // AttackKind
extern double g_AutonomousApproachDistance[kAutonomousObjectCapacity];
extern double g_AutonomousAttackDistance[kAutonomousObjectCapacity];
extern int g_AutonomousWallOwner[kAutonomousObjectCapacity];   // kNoWallOwner or an object
extern int g_AutonomousOtherWallsOn[kAutonomousObjectCapacity];
// Saved with each object, never reset.
extern double g_AutonomousSpeed[kAutonomousObjectCapacity];
extern double g_AutonomousStopClarity[kAutonomousObjectCapacity];

// An autonomous-object document's own settings.
extern double g_AutonomousOwnSpeed;
extern double g_AutonomousOwnStopClarity;
extern int g_AutonomousOwnAutoClarity;

// ---------------------------------------------------------------------------
// Motion bounds: segment m = 1..g_BoundCount[a] of object a uses row m of the
// [row][object] tables; row 0 is not used.

constexpr int kMaxBoundSegments = 100;
constexpr int kBoundSegmentRows = kMaxBoundSegments + 1;

extern int g_BoundCount[kAutonomousObjectCapacity];
// Where the segment was begun (the press).
extern double g_BoundEndX[kBoundSegmentRows][kAutonomousObjectCapacity];
extern double g_BoundEndY[kBoundSegmentRows][kAutonomousObjectCapacity];
extern double g_BoundEndZ[kBoundSegmentRows][kAutonomousObjectCapacity];
extern double g_BoundEndOffsetX[kBoundSegmentRows][kAutonomousObjectCapacity];
extern double g_BoundEndOffsetY[kBoundSegmentRows][kAutonomousObjectCapacity];
extern double g_BoundEndOffsetZ[kBoundSegmentRows][kAutonomousObjectCapacity];
// Where it was ended (the release).
extern double g_BoundStartX[kBoundSegmentRows][kAutonomousObjectCapacity];
extern double g_BoundStartY[kBoundSegmentRows][kAutonomousObjectCapacity];
extern double g_BoundStartZ[kBoundSegmentRows][kAutonomousObjectCapacity];
extern double g_BoundStartOffsetX[kBoundSegmentRows][kAutonomousObjectCapacity];
extern double g_BoundStartOffsetY[kBoundSegmentRows][kAutonomousObjectCapacity];
extern double g_BoundStartOffsetZ[kBoundSegmentRows][kAutonomousObjectCapacity];

// Every one of the 50 objects: no bound segments and the default settings
// above (speed and stop clarity are left alone).
void ResetAutonomousMotionDefaults();

// ---------------------------------------------------------------------------
// Boxes of view: groups 0..g_LastViewBoxGroup, boxes 0..g_LastViewBox[g] of
// four corners each; corner tables are [group][corner][box].

constexpr int kViewBoxGroupCapacity = 20;
constexpr int kViewBoxesPerGroup = 20;
constexpr int kViewBoxCornerCount = 4;

extern int g_LastViewBoxGroup;  // -1 none
extern int g_LastViewBox[kViewBoxGroupCapacity];  // -1 none
extern double g_ViewBoxGroupX[kViewBoxGroupCapacity];
extern double g_ViewBoxGroupY[kViewBoxGroupCapacity];
extern double g_ViewBoxGroupZ[kViewBoxGroupCapacity];
extern double g_ViewBoxGroupOffsetX[kViewBoxGroupCapacity];
extern double g_ViewBoxGroupOffsetY[kViewBoxGroupCapacity];
extern double g_ViewBoxGroupOffsetZ[kViewBoxGroupCapacity];
extern double g_ViewBoxCornerX[kViewBoxGroupCapacity][kViewBoxCornerCount][kViewBoxesPerGroup];
extern double g_ViewBoxCornerY[kViewBoxGroupCapacity][kViewBoxCornerCount][kViewBoxesPerGroup];
extern double g_ViewBoxCornerZ[kViewBoxGroupCapacity][kViewBoxCornerCount][kViewBoxesPerGroup];
extern double g_ViewBoxCornerOffsetX[kViewBoxGroupCapacity][kViewBoxCornerCount][kViewBoxesPerGroup];
extern double g_ViewBoxCornerOffsetY[kViewBoxGroupCapacity][kViewBoxCornerCount][kViewBoxesPerGroup];
extern double g_ViewBoxCornerOffsetZ[kViewBoxGroupCapacity][kViewBoxCornerCount][kViewBoxesPerGroup];
extern int g_NextViewBox;
extern int g_NextViewBoxGroup;
extern int g_CurrentViewBoxGroup;
extern int g_ShowViewBoxes;

// The last box index of every group := -1.
void ResetViewBoxGroups();

// The names the capacity refusals give these tables.
inline constexpr char kViewBoxGroupsTableName[] = "группы боксов";
inline constexpr char kViewBoxesTableName[] = "боксы группы";

// No box and no group left, every used corner at 0, nothing pending and the
// boxes hidden; the viewpoints stay, as nothing reads them without a box.
void ClearAllViewBoxes();

// ---------------------------------------------------------------------------
// Weapon effects and the flash point of the controlled object

constexpr int kExplosionFrameCapacity = 50;
inline constexpr char kExplosionFramesTableName[] = "кадры анимации разрыва";

extern std::string g_ShotTexture;
extern std::string g_ExplosionTexture[kExplosionFrameCapacity];
extern int g_ExplosionTextureCount;
extern std::string g_FlashTexture;
extern std::string g_ChosenShotTexture;
extern std::string g_ChosenExplosionTexture;
extern std::string g_ChosenFlashTexture;
// Two more texture names that opening and New reset with the others; no
// file carries them.
extern std::string g_SpareWeaponTexture1;
extern std::string g_SpareWeaponTexture2;

extern double g_FlashPointX, g_FlashPointY, g_FlashPointZ;
extern double g_FlashPointOffsetX, g_FlashPointOffsetY, g_FlashPointOffsetZ;
extern int g_FlashPointSet;

// The tables' start values, by the groups a test begins again; each also
// runs when the program starts.
void ResetSkeletonPointStream();  // the neutral pose's snapshot of the points
void ResetSkeletonObjects();      // joints, poses, bounds, view boxes, weapon
void ResetSkeletonTools();        // the double click's pivot
