// The skeleton and object-behaviour tables with their start values.
// A table with no value at its definition takes its start value from the
// resets at the end of this file, which run as the program starts.
#include "shell/SkeletonTables.h"
#include "shell/StartValues.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// Joints and poses

std::string g_JointName[kJointCapacity];
// Per-joint geometry kept in parallel arrays indexed by joint 0..kJointCapacity-1, each coordinate
// paired with an Offset array. Only entries 0..g_LastJoint mean anything. ClearJoint zeroes every
// one of these fields for a joint but leaves g_JointName as it was.
double g_JointPivotX[kJointCapacity];
double g_JointPivotY[kJointCapacity];
double g_JointPivotZ[kJointCapacity];
double g_JointPivotOffsetX[kJointCapacity];
double g_JointPivotOffsetY[kJointCapacity];
double g_JointPivotOffsetZ[kJointCapacity];
double g_JointHandleX[kJointCapacity];
double g_JointHandleY[kJointCapacity];
double g_JointHandleZ[kJointCapacity];
double g_JointHandleOffsetX[kJointCapacity];
double g_JointHandleOffsetY[kJointCapacity];
double g_JointHandleOffsetZ[kJointCapacity];
// ClearJointPose copies these into every action's start handle, so a joint's neutral handle must
// hold its final value before any of its poses is cleared.
double g_NeutralHandleX[kJointCapacity];
double g_NeutralHandleY[kJointCapacity];
double g_NeutralHandleZ[kJointCapacity];
int g_JointMovePlane[kJointCapacity];
int g_JointMovedTwoPlanes[kJointCapacity];

// These have static storage, so they start at zero. At program start ResetSkeletonObjects sets
// g_LastJoint and g_SelectedJoint to -1 and g_BindJoint to kNoJoint.
int g_LastJoint;
int g_SelectedJoint;
int g_BindJoint;
int g_LinkSkeleton;
int g_NeutralFixed;
int g_SkeletonAtNeutral;
int g_CurrentAction;
// ForgetNeutralPose and ResetSkeletonObjects both clear g_StartPending. Neither resets the joint
// and action recorded alongside it, so those two keep their last values.
int g_StartPending;
int g_StartPendingJoint = 0;
int g_StartPendingAction = 0;
int g_SilentDeleteJoints;

// One entry per action number 0..kJointActionCount-1, looked up by the JointAction value.
const char* const kJointActionText[kJointActionCount] = {
    "Стоять на месте", "Идти вперед", "Идти назад", "Поворот", "Шаг вправо", "Шаг влево", "Атака",
};

// Pose tables indexed [joint][action]. ResetPoseDefaults restores only state and frequency, across
// every cell. ClearJointPose restores every field, but only in one cell.
int g_PoseState[kJointCapacity][kJointActionCount];
double g_PoseFrequency[kJointCapacity][kJointActionCount];
double g_PoseAngleZY[kJointCapacity][kJointActionCount];
double g_PoseAngleXZ[kJointCapacity][kJointActionCount];
double g_PoseAngleXY[kJointCapacity][kJointActionCount];
double g_PosePivotX[kJointCapacity][kJointActionCount];
double g_PosePivotY[kJointCapacity][kJointActionCount];
double g_PosePivotZ[kJointCapacity][kJointActionCount];
double g_StartAngleXY[kJointCapacity][kJointActionCount];
double g_StartAngleZY[kJointCapacity][kJointActionCount];
double g_StartAngleXZ[kJointCapacity][kJointActionCount];
double g_StartHandleX[kJointCapacity][kJointActionCount];
double g_StartHandleY[kJointCapacity][kJointActionCount];
double g_StartHandleZ[kJointCapacity][kJointActionCount];

// Covers all kJointCapacity rows, not only 0..g_LastJoint. Angles, pivots and start values are
// left as they were.
void ResetPoseDefaults()
{
    for (int j = 0; j < kJointCapacity; ++j) {
        for (int k = 0; k < kJointActionCount; ++k) {
            g_PoseState[j][k] = POSE_NONE;
            g_PoseFrequency[j][k] = kDefaultPoseFrequency;
        }
    }
}

// Nothing checks the range: j must lie in 0..kJointCapacity-1 and k in 0..kJointActionCount-1. The
// start handle copies the joint's current neutral handle. For example, a neutral handle of (5, 2,
// 0) gives action k a start handle of (5, 2, 0).
void ClearJointPose(int j, int k)
{
    g_PoseState[j][k] = POSE_NONE;
    g_PoseFrequency[j][k] = kDefaultPoseFrequency;
    g_PoseAngleZY[j][k] = g_PoseAngleXZ[j][k] = g_PoseAngleXY[j][k] = 0.0;
    g_PosePivotX[j][k] = g_PosePivotY[j][k] = g_PosePivotZ[j][k] = 0.0;
    g_StartAngleXY[j][k] = g_StartAngleZY[j][k] = g_StartAngleXZ[j][k] = 0.0;
    g_StartHandleX[j][k] = g_NeutralHandleX[j];
    g_StartHandleY[j][k] = g_NeutralHandleY[j];
    g_StartHandleZ[j][k] = g_NeutralHandleZ[j];
}

namespace {

// Empties one joint's geometry and all its actions. The name and any points bound to the joint are
// not touched here.
void ClearJoint(int j)
{
    g_JointPivotX[j] = g_JointPivotY[j] = g_JointPivotZ[j] = 0.0;
    g_JointPivotOffsetX[j] = g_JointPivotOffsetY[j] = g_JointPivotOffsetZ[j] = 0.0;
    g_JointHandleX[j] = g_JointHandleY[j] = g_JointHandleZ[j] = 0.0;
    g_JointHandleOffsetX[j] = g_JointHandleOffsetY[j] = g_JointHandleOffsetZ[j] = 0.0;
    // Before the poses, whose start handles are taken from it.
    g_NeutralHandleX[j] = g_NeutralHandleY[j] = g_NeutralHandleZ[j] = 0.0;
    g_JointMovePlane[j] = 0;
    g_JointMovedTwoPlanes[j] = 0;
    for (int k = 0; k < kJointActionCount; ++k)
        ClearJointPose(j, k);
}

// Drops the neutral pose's snapshot of the points and the flags that depend on it. The joint
// tables are not touched.
void ForgetNeutralPose()
{
    // The snapshot is 1-based, so the highest usable index is kDrawingPointCapacity-1. Clamping
    // stops a count at or above capacity from writing past the end. With a count of 5, points 1..5
    // are zeroed and slot 0 is left alone.
    const int last = std::min(g_NeutralPointCount, kDrawingPointCapacity - 1);
    for (int p = 1; p <= last; ++p)
        g_NeutralSnapshotX[p] = g_NeutralSnapshotY[p] = g_NeutralSnapshotZ[p] = 0.0;
    g_NeutralPointCount = 0;
    g_NeutralFixed = 0;
    // Once the snapshot is gone, the skeleton counts as standing at neutral, with no neutral fixed
    // and no START waiting.
    g_SkeletonAtNeutral = 1;
    g_StartPending = 0;
}

}  // namespace

// The loop reads g_LastJoint before it is set to -1, so that order must be kept. If g_LastJoint is
// already -1 the loop does nothing and only the snapshot is forgotten.
void ClearSkeleton()
{
    for (int j = 0; j <= g_LastJoint && j < kJointCapacity; ++j)
        ClearJoint(j);
    g_LastJoint = -1;
    ForgetNeutralPose();
}

// The state of a handle drag. No function in this file resets these, so they hold whatever the
// last press left.
double g_JointDragCentreX = 0.0, g_JointDragCentreY = 0.0, g_JointDragCentreZ = 0.0;
double g_JointDragCentreOffsetX = 0.0, g_JointDragCentreOffsetY = 0.0, g_JointDragCentreOffsetZ = 0.0;
double g_JointDragRadius = 0.0;
double g_JointDragAngleX = 0.0, g_JointDragAngleY = 0.0, g_JointDragAngleZ = 0.0;
double g_JointDragStartAngleZ = 0.0;
double g_JointHandleScreenX = 0.0, g_JointHandleScreenY = 0.0;
double g_JointHandleValidX = 0.0, g_JointHandleValidY = 0.0;
// Set to kNoJoint by ResetSkeletonTools, which also runs at program start.
int g_PressedPivotJoint;

// Indexed by action number, the same way as kJointActionText.
const char* const kJointActionTitles[kJointActionCount] = {
    "СТОЯТЬ НА МЕСТЕ.", "ИДТИ ВПЕРЕД.", "ИДТИ НАЗАД.", "ПОВОРОТ.", "ШАГ ВПРАВО.", "ШАГ ВЛЕВО.", "АТАКА.",
};

// None of the reset functions in this file restores these; each fix overwrites them.
double g_FixStartPivotX = 0.0, g_FixStartPivotY = 0.0, g_FixStartPivotZ = 0.0;
double g_FixStartHandleX = 0.0, g_FixStartHandleY = 0.0, g_FixStartHandleZ = 0.0;
double g_FixEndPivotX = 0.0, g_FixEndPivotY = 0.0, g_FixEndPivotZ = 0.0;
double g_FixEndHandleX = 0.0, g_FixEndHandleY = 0.0, g_FixEndHandleZ = 0.0;

// Sized by kDrawingPointCapacity with slot 0 unused, so at most kDrawingPointCapacity-1 points
// fit. ForgetNeutralPose clamps to that limit.
double g_NeutralSnapshotX[kDrawingPointCapacity];
double g_NeutralSnapshotY[kDrawingPointCapacity];
double g_NeutralSnapshotZ[kDrawingPointCapacity];
int g_NeutralPointCount;

// ---------------------------------------------------------------------------
// Poses of the embedded objects

double g_ControlledPoseAngleZY[kJointCapacity][kJointActionCount];
double g_ControlledPoseAngleXZ[kJointCapacity][kJointActionCount];
double g_ControlledPoseAngleXY[kJointCapacity][kJointActionCount];
// ResetSkeletonObjects zeroes this table along with the rest, so its cells start at 0.0, not at
// kDefaultPoseFrequency like g_PoseFrequency.
double g_ControlledPoseFrequency[kJointCapacity][kJointActionCount];
double g_ControlledPoseOriginX[kJointCapacity][kJointActionCount];
double g_ControlledPoseOriginY[kJointCapacity][kJointActionCount];
double g_ControlledPoseOriginZ[kJointCapacity][kJointActionCount];
double g_ControlledStartAngleZY[kJointCapacity][kJointActionCount];
double g_ControlledStartAngleXZ[kJointCapacity][kJointActionCount];
double g_ControlledStartAngleXY[kJointCapacity][kJointActionCount];

// Indexed [joint][action][object], with the object index innermost. Every cell is zeroed at
// program start by ResetSkeletonObjects.
double g_AutonomousPoseAngleZY[kJointCapacity][kJointActionCount][kAutonomousObjectCapacity];
double g_AutonomousPoseAngleXZ[kJointCapacity][kJointActionCount][kAutonomousObjectCapacity];
double g_AutonomousPoseAngleXY[kJointCapacity][kJointActionCount][kAutonomousObjectCapacity];
double g_AutonomousPoseFrequency[kJointCapacity][kJointActionCount][kAutonomousObjectCapacity];
double g_AutonomousPoseOriginX[kJointCapacity][kJointActionCount][kAutonomousObjectCapacity];
double g_AutonomousPoseOriginY[kJointCapacity][kJointActionCount][kAutonomousObjectCapacity];
double g_AutonomousPoseOriginZ[kJointCapacity][kJointActionCount][kAutonomousObjectCapacity];

// ---------------------------------------------------------------------------
// Motion settings and bounds

int g_AutonomousAvoidWalls[kAutonomousObjectCapacity];
int g_AutonomousAvoidBounds[kAutonomousObjectCapacity];
int g_AutonomousHideFar[kAutonomousObjectCapacity];
double g_AutonomousHideBeyond[kAutonomousObjectCapacity];
int g_AutonomousHitControlled[kAutonomousObjectCapacity];
int g_AutonomousComputeLimitOn[kAutonomousObjectCapacity];
double g_AutonomousComputeBeyond[kAutonomousObjectCapacity];
int g_AutonomousLineOfSight[kAutonomousObjectCapacity];
int g_AutonomousAttackKind[kAutonomousObjectCapacity];
double g_AutonomousApproachDistance[kAutonomousObjectCapacity];
double g_AutonomousAttackDistance[kAutonomousObjectCapacity];
int g_AutonomousWallOwner[kAutonomousObjectCapacity];
int g_AutonomousOtherWallsOn[kAutonomousObjectCapacity];
// ResetAutonomousMotionDefaults does not touch these two. ResetSkeletonObjects sets them to 0.0.
double g_AutonomousSpeed[kAutonomousObjectCapacity];
double g_AutonomousStopClarity[kAutonomousObjectCapacity];

// ResetSkeletonObjects sets these to auto clarity 1, speed 2.0 and stop clarity 3.0.
double g_AutonomousOwnSpeed;
double g_AutonomousOwnStopClarity;
int g_AutonomousOwnAutoClarity;

// Laid out as [row][object], so one object's segments are spread across rows: segment m of object
// a sits at [m][a]. Row 0 stays unused.
int g_BoundCount[kAutonomousObjectCapacity];
double g_BoundEndX[kBoundSegmentRows][kAutonomousObjectCapacity];
double g_BoundEndY[kBoundSegmentRows][kAutonomousObjectCapacity];
double g_BoundEndZ[kBoundSegmentRows][kAutonomousObjectCapacity];
double g_BoundEndOffsetX[kBoundSegmentRows][kAutonomousObjectCapacity];
double g_BoundEndOffsetY[kBoundSegmentRows][kAutonomousObjectCapacity];
double g_BoundEndOffsetZ[kBoundSegmentRows][kAutonomousObjectCapacity];
double g_BoundStartX[kBoundSegmentRows][kAutonomousObjectCapacity];
double g_BoundStartY[kBoundSegmentRows][kAutonomousObjectCapacity];
double g_BoundStartZ[kBoundSegmentRows][kAutonomousObjectCapacity];
double g_BoundStartOffsetX[kBoundSegmentRows][kAutonomousObjectCapacity];
double g_BoundStartOffsetY[kBoundSegmentRows][kAutonomousObjectCapacity];
double g_BoundStartOffsetZ[kBoundSegmentRows][kAutonomousObjectCapacity];

// Setting g_BoundCount to 0 leaves the old segment rows in place but uncounted, so a new segment 1
// overwrites row 1. Every object's wall owner becomes kNoWallOwner.
void ResetAutonomousMotionDefaults()
{
    for (int a = 0; a < kAutonomousObjectCapacity; ++a) {
        g_BoundCount[a] = 0;
        g_AutonomousAvoidWalls[a] = kDefaultAvoidWalls;
        g_AutonomousAvoidBounds[a] = kDefaultAvoidBounds;
        g_AutonomousHideFar[a] = kDefaultHideFar;
        g_AutonomousHideBeyond[a] = kDefaultHideBeyond;
        g_AutonomousHitControlled[a] = kDefaultHitControlled;
        g_AutonomousComputeLimitOn[a] = kDefaultComputeLimitOn;
        g_AutonomousComputeBeyond[a] = kDefaultComputeBeyond;
        g_AutonomousLineOfSight[a] = kDefaultLineOfSight;
        g_AutonomousAttackKind[a] = kDefaultAttackKind;
        g_AutonomousApproachDistance[a] = kDefaultApproachDistance;
        g_AutonomousAttackDistance[a] = kDefaultAttackDistance;
        g_AutonomousWallOwner[a] = kNoWallOwner;
        g_AutonomousOtherWallsOn[a] = kDefaultOtherWallsOn;
    }
}

// ---------------------------------------------------------------------------
// Boxes of view

int g_LastViewBoxGroup;
// -1 in g_LastViewBox[g] marks group g as empty. Zero-initialisation alone would mean one box, so
// ResetViewBoxGroups must run before the tables are read.
int g_LastViewBox[kViewBoxGroupCapacity];
double g_ViewBoxGroupX[kViewBoxGroupCapacity];
double g_ViewBoxGroupY[kViewBoxGroupCapacity];
double g_ViewBoxGroupZ[kViewBoxGroupCapacity];
double g_ViewBoxGroupOffsetX[kViewBoxGroupCapacity];
double g_ViewBoxGroupOffsetY[kViewBoxGroupCapacity];
double g_ViewBoxGroupOffsetZ[kViewBoxGroupCapacity];
double g_ViewBoxCornerX[kViewBoxGroupCapacity][kViewBoxCornerCount][kViewBoxesPerGroup];
double g_ViewBoxCornerY[kViewBoxGroupCapacity][kViewBoxCornerCount][kViewBoxesPerGroup];
double g_ViewBoxCornerZ[kViewBoxGroupCapacity][kViewBoxCornerCount][kViewBoxesPerGroup];
double g_ViewBoxCornerOffsetX[kViewBoxGroupCapacity][kViewBoxCornerCount][kViewBoxesPerGroup];
double g_ViewBoxCornerOffsetY[kViewBoxGroupCapacity][kViewBoxCornerCount][kViewBoxesPerGroup];
double g_ViewBoxCornerOffsetZ[kViewBoxGroupCapacity][kViewBoxCornerCount][kViewBoxesPerGroup];
int g_NextViewBox;
int g_NextViewBoxGroup;
int g_CurrentViewBoxGroup;
int g_ShowViewBoxes;

// Covers all kViewBoxGroupCapacity groups, not only 0..g_LastViewBoxGroup, and leaves their
// corners untouched.
void ResetViewBoxGroups()
{
    for (int g = 0; g < kViewBoxGroupCapacity; ++g)
        g_LastViewBox[g] = -1;
}

void ClearAllViewBoxes()
{
    // Zeroes only groups 0..g_LastViewBoxGroup, but every box slot in each of them, whatever
    // g_LastViewBox[g] says. The capacity bound keeps an oversized count in range. This must run
    // before g_LastViewBoxGroup becomes -1 below.
    for (int g = 0; g <= g_LastViewBoxGroup && g < kViewBoxGroupCapacity; ++g) {
        for (int c = 0; c < kViewBoxCornerCount; ++c) {
            for (int b = 0; b < kViewBoxesPerGroup; ++b) {
                g_ViewBoxCornerX[g][c][b] = g_ViewBoxCornerY[g][c][b] = g_ViewBoxCornerZ[g][c][b] = 0.0;
                g_ViewBoxCornerOffsetX[g][c][b] = g_ViewBoxCornerOffsetY[g][c][b] = 0.0;
                g_ViewBoxCornerOffsetZ[g][c][b] = 0.0;
            }
        }
    }
    ResetViewBoxGroups();
    g_LastViewBoxGroup = -1;
    g_NextViewBox = g_NextViewBoxGroup = 0;
    g_ShowViewBoxes = 0;
    g_CurrentViewBoxGroup = 0;
}

// ---------------------------------------------------------------------------
// Weapon effects

std::string g_ShotTexture = NoTextureSentinel;
// ResetSkeletonObjects sets these frames to empty strings, not to NoTextureSentinel like the
// single names.
std::string g_ExplosionTexture[kExplosionFrameCapacity];
int g_ExplosionTextureCount;
std::string g_FlashTexture = NoTextureSentinel;
std::string g_ChosenShotTexture = NoTextureSentinel;
std::string g_ChosenExplosionTexture = NoTextureSentinel;
std::string g_ChosenFlashTexture = NoTextureSentinel;
std::string g_SpareWeaponTexture1 = NoTextureSentinel;
std::string g_SpareWeaponTexture2 = NoTextureSentinel;

// No initialiser, so these start at zero from static storage. ResetSkeletonObjects zeroes them
// again.
double g_FlashPointX, g_FlashPointY, g_FlashPointZ;
double g_FlashPointOffsetX, g_FlashPointOffsetY, g_FlashPointOffsetZ;
int g_FlashPointSet;

// ---------------------------------------------------------------------------
// Start values, by the groups a test begins again

void ResetSkeletonPointStream()
{
    // Clears the whole table, slot 0 included, where ForgetNeutralPose clears only the used
    // points. g_NeutralFixed and g_SkeletonAtNeutral are left as they are.
    FillTable(g_NeutralSnapshotX, 0.0);
    FillTable(g_NeutralSnapshotY, 0.0);
    FillTable(g_NeutralSnapshotZ, 0.0);
    g_NeutralPointCount = 0;
}

// The embedded objects' skeletons, bounds and weapon, which the level export
// writes whatever was left in them.
void ResetSkeletonObjects()
{
    // Each braced list holds pointers to arrays of a single type, as auto* deduction needs. A
    // table with a different shape cannot join a list and needs a loop of its own.
    for (auto* bounds : {&g_BoundEndX, &g_BoundEndY, &g_BoundEndZ, &g_BoundEndOffsetX, &g_BoundEndOffsetY,
                         &g_BoundEndOffsetZ, &g_BoundStartX, &g_BoundStartY, &g_BoundStartZ, &g_BoundStartOffsetX,
                         &g_BoundStartOffsetY, &g_BoundStartOffsetZ})
        FillCells(*bounds, 0.0);
    for (auto* table : {&g_ControlledPoseAngleZY, &g_ControlledPoseAngleXZ, &g_ControlledPoseAngleXY,
                        &g_ControlledPoseFrequency, &g_ControlledPoseOriginX, &g_ControlledPoseOriginY,
                        &g_ControlledPoseOriginZ, &g_ControlledStartAngleZY, &g_ControlledStartAngleXZ,
                        &g_ControlledStartAngleXY})
        FillCells(*table, 0.0);
    for (auto* table : {&g_AutonomousPoseAngleZY, &g_AutonomousPoseAngleXZ, &g_AutonomousPoseAngleXY,
                        &g_AutonomousPoseFrequency, &g_AutonomousPoseOriginX, &g_AutonomousPoseOriginY,
                        &g_AutonomousPoseOriginZ})
        FillCells(*table, 0.0);
    FillTable(g_AutonomousSpeed, 0.0);
    FillTable(g_AutonomousStopClarity, 0.0);
    FillTable(g_BoundCount, 0);

    // These seven names go back to NoTextureSentinel. The frame list is emptied to plain empty
    // strings and its count set to zero.
    for (std::string* name : {&g_ShotTexture, &g_FlashTexture, &g_ChosenShotTexture, &g_ChosenExplosionTexture,
                              &g_ChosenFlashTexture, &g_SpareWeaponTexture1, &g_SpareWeaponTexture2})
        *name = NoTextureSentinel;
    FillTable(g_ExplosionTexture, std::string());
    g_ExplosionTextureCount = 0;
    g_FlashPointX = g_FlashPointY = g_FlashPointZ = 0.0;
    g_FlashPointOffsetX = g_FlashPointOffsetY = g_FlashPointOffsetZ = 0.0;
    g_FlashPointSet = 0;

    // Only the view-box counters are reset here, with no zeroing of corners. ClearAllViewBoxes is
    // the function that also zeroes them.
    g_ShowViewBoxes = 0;
    g_LastViewBoxGroup = -1;
    g_CurrentViewBoxGroup = g_NextViewBoxGroup = g_NextViewBox = 0;
    ResetViewBoxGroups();
    // The joint count is reset directly instead of through ClearSkeleton, so joint coordinates,
    // names and neutral handles keep their old values. ResetPoseDefaults below restores only pose
    // state and frequency.
    g_LastJoint = -1;
    g_BindJoint = kNoJoint;
    g_LinkSkeleton = 0;
    g_NeutralFixed = 0;
    g_SkeletonAtNeutral = 1;
    g_SelectedJoint = -1;
    g_CurrentAction = ACTION_STAND;
    g_StartPending = 0;
    ResetPoseDefaults();
    // The motion dialog writes these; the editor sets them only when it starts.
    g_AutonomousOwnAutoClarity = 1;
    g_AutonomousOwnSpeed = 2.0;
    g_AutonomousOwnStopClarity = 3.0;
    g_SilentDeleteJoints = 0;
}

// The double click's record of the press before it.
void ResetSkeletonTools()
{
    g_PressedPivotJoint = kNoJoint;
}

namespace {

// The per-joint, per-object and per-group defaults hold from program start,
// not only once the main window has set them again.
struct StartValues {
    // ResetSkeletonObjects runs before ResetAutonomousMotionDefaults, and both zero g_BoundCount.
    // The second sets the per-object motion settings but leaves the speeds the first zeroed.
    StartValues()
    {
        ResetSkeletonPointStream();
        ResetSkeletonObjects();
        ResetSkeletonTools();
        ResetAutonomousMotionDefaults();
    }
};
// Last in the file: every table above is built before its start value is set.
const StartValues s_StartValues;

}  // namespace
