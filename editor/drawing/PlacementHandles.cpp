// The end of a placement handle's drag: the dragged point of the drag copy
// takes its place, the pair's heading is worked out again, and the pair goes
// back to its owner, whose points follow it. A joint's handle first passes
// the guard of its recorded motions.
#include "shell/OrtavelDlg.h"

#include "shell/DragPoints.h"
#include "shell/PlacementPairs.h"
#include "shell/ViewTransform.h"

#include <cmath>
#include <string>

namespace {

constexpr double kHeadingEast = 90.0;
constexpr double kHeadingSouth = 180.0;  // toward +z
constexpr double kHeadingWest = 270.0;

constexpr char kOffSnapMessage[] = "Установка камеры вне привязки допускается только в плоскости.";

constexpr char kTwoPlanesQuestion[] =
    "Выбор НАЧАЛЬНОЙ и КОНЕЧНОЙ точки движения допускается\n"
    "только в одной плоскости, исходя из нейтральной позиции остова.\n"
    "Отменить Выбор НАЧАЛЬНОЙ точки движения данного шарнира,\n"
    "            и установить остов в нейтральную позицию?";

bool SnapOn() { return g_SnapActive == 1; }
bool AxisMagnetDown() { return g_Palette.AxisMagnetButton == BUTTON_DOWN; }
bool Linked() { return g_LinkSkeleton == 1; }

// A point of the drag copy: where it lies and its view offsets.
struct PlacedPoint {
    ModelPoint at;
    ModelPoint offset;
};

PlacedPoint WithViewOffsets(const ModelPoint& p)
{
    PlacedPoint placed{p, {}};
    CurrentViewTurn().FromModel(p.x, p.y, p.z, placed.offset.x, placed.offset.y, placed.offset.z);
    return placed;
}

PlacedPoint PlacedSnapTarget()
{
    return {{g_SnapTargetX, g_SnapTargetY, g_SnapTargetZ},
            {g_SnapTargetOffsetX, g_SnapTargetOffsetY, g_SnapTargetOffsetZ}};
}

void SetHandlePoint(int which, const PlacedPoint& p)
{
    g_HandleX[which] = p.at.x;
    g_HandleY[which] = p.at.y;
    g_HandleZ[which] = p.at.z;
    g_HandleOffsetX[which] = p.offset.x;
    g_HandleOffsetY[which] = p.offset.y;
    g_HandleOffsetZ[which] = p.offset.z;
}

// The release lies on the grabbed point as it was pressed: a click, no drag.
bool ReleasedOnHandle(int which)
{
    return PointUnderMouse(g_HandleX[which], g_HandleY[which], g_HandleOffsetX[which], g_HandleOffsetY[which],
                           g_MouseX, g_MouseY);
}

// ---------------------------------------------------------------------------
// Heading of a pair, in degrees: 0 toward -z, 90 toward +x, 180 toward +z,
// 270 toward -x.

double PairHeading(double dx, double dz)
{
    if (dx == 0.0)
        return dz > 0.0 ? kHeadingSouth : 0.0;
    const double turn = std::atan(dz / dx) / g_DegToRad;
    return dx > 0.0 ? turn + kHeadingEast : turn + kHeadingWest;
}

double DragCopyHeading()
{
    return PairHeading(g_HandleX[kPlacementDirection] - g_HandleX[kPlacementPosition],
                       g_HandleZ[kPlacementDirection] - g_HandleZ[kPlacementPosition]);
}

// ---------------------------------------------------------------------------
// The dragged point's new place

PlacedPoint NewPositionPoint(const COrtavelDlg& dlg)
{
    if (SnapOn() && (AxisMagnetDown() || FreeView()))
        return PlacedSnapTarget();
    if (SnapOn())
        return WithViewOffsets(dlg.SnappedPoint());
    return WithViewOffsets(DragEnd());
}

// A joint's handle may go anywhere its link allows; every other direction
// point stays level with its position point and ignores the snap.
PlacedPoint NewDirectionPoint(COrtavelDlg& dlg)
{
    if (g_HandleOwner != HANDLE_OWNER_JOINT)
        return WithViewOffsets({g_DragEndX, g_HandleY[kPlacementPosition], g_DragEndZ});
    if (SnapOn() && (AxisMagnetDown() || FreeView())) {
        if (!Linked())
            return PlacedSnapTarget();
        SetDragEnd(PlacedSnapTarget().at);
    } else if (SnapOn()) {
        SetDragEnd(dlg.SnappedPoint());
    }
    if (Linked())
        dlg.ConstrainJointHandle();
    return WithViewOffsets(DragEnd());
}

// ---------------------------------------------------------------------------
// Writing the drag copy back

// The autonomous object's motion bounds lie at the height of its position.
void LevelMotionBounds(int a)
{
    const double y = g_AutonomousPositionY[a];
    for (int segment = 1; segment <= g_BoundCount[a]; ++segment) {
        g_BoundStartY[segment][a] = y;
        g_BoundEndY[segment][a] = y;
    }
}

// The owners other than a joint. At most one of them holds the grab, since
// every pick lets go of the one before.
void WritePairBack(COrtavelDlg& dlg, int grabbed)
{
    const bool position = grabbed == HANDLE_POSITION;
    if (g_HandleOwner == HANDLE_OWNER_CAMERA) {
        CopyHandleToPair(CameraPair());
        g_CameraHeading = g_HandleHeading;
        if (g_ControlledPointCount > 0)
            dlg.UpdateControlledPlacement();
    }
    if (g_HandleOwner >= 0) {
        const int a = g_HandleOwner;
        CopyHandleToPair(AutonomousPair(a));
        g_AutonomousHeading[a] = g_HandleHeading;
        if (position)
            LevelMotionBounds(a);
        dlg.UpdateAutonomousPlacement();
    }
    if (g_HandleStaticObject >= 0) {
        const int s = g_HandleStaticObject;
        CopyHandleToPair(StaticPair(s));
        g_StaticYaw[s] = g_HandleHeading;
        dlg.UpdateStaticPlacement();
    }
    if (g_HandleOwner == HANDLE_OWNER_INSERTION) {
        CopyHandleToPair(InsertionPair());
        g_InsertionHeading = g_HandleHeading;
        if (position && g_DocumentKind == DOC_CONTROLLED_OBJECT)
            AimObjectCameraAtInsertion();
    }
    // The object camera's direction is its target, which follows the
    // insertion point; only its eye is dragged.
    if (g_HandleOwner == HANDLE_OWNER_OBJECT_CAMERA && position)
        CopyHandleToPair(ObjectCameraPair());
}

// ---------------------------------------------------------------------------
// Joints

// In a linked skeleton the handle keeps its place relative to the pivot.
void CarryJointHandleWithPivot(int j)
{
    g_JointHandleX[j] += g_JointPivotX[j] - g_JointDragCentreX;
    g_JointHandleY[j] += g_JointPivotY[j] - g_JointDragCentreY;
    g_JointHandleZ[j] += g_JointPivotZ[j] - g_JointDragCentreZ;
    const PlacedPoint handle = WithViewOffsets({g_JointHandleX[j], g_JointHandleY[j], g_JointHandleZ[j]});
    g_JointHandleOffsetX[j] = handle.offset.x;
    g_JointHandleOffsetY[j] = handle.offset.y;
    g_JointHandleOffsetZ[j] = handle.offset.z;
}

void CommitJointPivot(COrtavelDlg& dlg)
{
    const int j = g_SelectedJoint;
    CopyHandleToPair(JointPair(j));
    if (!Linked())
        return;
    CarryJointHandleWithPivot(j);
    dlg.RotateBoundPoints();
}

std::string RecordedMotionQuestion(int j)
{
    const std::string name = g_JointName[j];
    const std::string action = kJointActionTitles[g_CurrentAction];
    if (g_SkeletonAtNeutral == 0)
        return "     Шарнир ( " + name + " )\n     зафиксирован на движение:\n          " + action +
               "\n     Его передвижение приведет к\n     снятию фиксации на движение\n                   этого "
               "шарнира.\n  Установить остов в нейтральное\nположение и снять фиксацию шарнира?";
    return "Шарнир ( " + name + " )\nзафиксирован на движение:\n      " + action +
           "\nЕго передвижение приведет к\nснятию фиксации на движение\n   этого шарнира.\nСнять фиксацию шарнира?";
}

void ClearRecordedMotion(int j)
{
    const int action = g_CurrentAction;
    g_PoseState[j][action] = POSE_NONE;
    g_PoseAngleZY[j][action] = g_PoseAngleXZ[j][action] = g_PoseAngleXY[j][action] = 0.0;
    g_PoseFrequency[j][action] = kDefaultPoseFrequency;
    g_PosePivotX[j][action] = g_PosePivotY[j][action] = g_PosePivotZ[j][action] = 0.0;
    g_StartAngleXY[j][action] = g_StartAngleZY[j][action] = g_StartAngleXZ[j][action] = 0.0;
    g_StartHandleX[j][action] = g_JointHandleX[j];
    g_StartHandleY[j][action] = g_JointHandleY[j];
    g_StartHandleZ[j][action] = g_JointHandleZ[j];
}

// A motion is recorded from the neutral pose in one plane; a handle moved
// in a second plane can no longer give the motion's end.
bool MoveKeepsOnePlane(COrtavelDlg& dlg, int j)
{
    if (g_JointMovePlane[j] == 0 || g_JointMovePlane[j] == g_DrawingPlane) {
        g_JointMovePlane[j] = g_DrawingPlane;
        return true;
    }
    g_JointMovedTwoPlanes[j] = 1;
    if (g_StartPending != 1 || g_StartPendingJoint != j) {
        g_JointMovePlane[j] = g_DrawingPlane;
        return true;
    }
    if (dlg.MessageBox(kTwoPlanesQuestion, "", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        g_PoseState[g_StartPendingJoint][g_StartPendingAction] = POSE_NONE;
        g_StartPending = 0;
        dlg.RestoreNeutralPose();
    }
    return false;
}

// Whether the dragged handle of joint j may be applied.
bool JointMoveAllowed(COrtavelDlg& dlg, int j)
{
    if (g_PoseState[j][g_CurrentAction] == POSE_FIXED) {
        if (dlg.MessageBox(RecordedMotionQuestion(j), "", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
            if (g_SkeletonAtNeutral == 0)
                dlg.RestoreNeutralPose();
            ClearRecordedMotion(j);
        }
        return false;
    }
    if (g_NeutralFixed == 1)
        return MoveKeepsOnePlane(dlg, j);
    return true;
}

void CommitJointHandle(COrtavelDlg& dlg)
{
    const int j = g_SelectedJoint;
    if (!JointMoveAllowed(dlg, j))
        return;
    CopyHandleToPair(JointPair(j));
    if (!Linked())
        return;
    dlg.RotateBoundPoints();
    g_SkeletonAtNeutral = 0;
}

// ---------------------------------------------------------------------------
// The two commits

void LetGoOfPair()
{
    g_HandleOwner = HANDLE_OWNER_NONE;
    g_HandleStaticObject = HANDLE_OWNER_NONE;
}

void CommitPosition(COrtavelDlg& dlg)
{
    if (ReleasedOnHandle(kPlacementPosition)) {
        dlg.RedrawScene();
        return;
    }
    SetHandlePoint(kPlacementPosition, NewPositionPoint(dlg));
    g_HandleHeading = DragCopyHeading();
    if (g_HandleOwner == HANDLE_OWNER_JOINT)
        CommitJointPivot(dlg);
    else
        WritePairBack(dlg, HANDLE_POSITION);
    LetGoOfPair();
    dlg.RedrawScene();
}

void CommitDirection(COrtavelDlg& dlg)
{
    if (ReleasedOnHandle(kPlacementDirection)) {
        dlg.RedrawScene();
        return;
    }
    SetHandlePoint(kPlacementDirection, NewDirectionPoint(dlg));
    g_HandleHeading = DragCopyHeading();
    if (g_HandleOwner == HANDLE_OWNER_JOINT)
        CommitJointHandle(dlg);
    else
        WritePairBack(dlg, HANDLE_DIRECTION);
    LetGoOfPair();
    g_GrabbedHandle = HANDLE_POSITION;
    dlg.RedrawScene();
}

}  // namespace

void COrtavelDlg::CommitPlacementHandle()
{
    if (FreeView() && !SnapOn()) {
        DrawPlacementCursor();  // erases the cursor mark
        MessageBox(kOffSnapMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    if (g_GrabbedHandle == HANDLE_POSITION)
        CommitPosition(*this);
    else
        CommitDirection(*this);
}
