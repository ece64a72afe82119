// The neutral pose of a skeleton and the recording of its motions: the
// snapshot every motion starts from, the START and END fixes of one joint's
// motion in one action, and the way back to the neutral pose and on to an
// action's start pose.
#include "shell/OrtavelDlg.h"

#include "platform/MessageBox.h"
#include "skeleton/PlaneAngles.h"

#include <algorithm>
#include <string>

namespace {

constexpr char kNotFixedMessage[] = "Остов не зафиксирован в нейтральной позиции.";
constexpr char kRecordWithoutNeutralMessage[] =
    "Для задания движения необходимо зафиксировать нейтральную позицию остова.";
constexpr char kNoJointMessage[] = "Выберите шарнир, движение которого фиксируется.";
constexpr char kRefixAtNeutralQuestion[] =
    "            Остов уже зафиксирован в нейтральной позиции.\n                           Повторить фиксацию?";
constexpr char kRefixOffNeutralQuestion[] =
    "                                         Остов уже зафиксирован в нейтральной позиции.\n"
    "            Повторная фиксация, вне нейтральной позиции, потребует новой установки всех движений.\n"
    "Для повторной фиксации, без потери всех движений, необходимо установить остов в нейтральную позицию.\n"
    "                                     Повторить фиксацию с потерей всех движений?";

// The action's title stands indented under the lines about the joint.
constexpr int kRecordedTitleIndent = 6;
// Each indent is a count of blanks that Blanks puts before the title or question line, so the line
// sits under the longer lines above it.
constexpr int kPendingTitleIndent = 29;
constexpr int kPendingQuestionIndent = 31;
constexpr int kFixedTitleIndent = 24;

std::string Blanks(int n) { return std::string(n, ' '); }

std::string TwoPlanesQuestion(const std::string& name)
{
    return "           После фиксации нейтральной позиции остова,\nшарнир ( " + name +
           " ) выполнил движение в разных плоскостях.\nВыбор НАЧАЛЬНОЙ и КОНЕЧНОЙ точки движения допускается\n"
           "только в одной плоскости, исходя из нейтральной позиции остова.\n"
           "              Установить остов в нейтральную позицию?";
}

// Asked when the joint and action already hold a finished motion; the title is the action's title
// from kJointActionTitles.
std::string ReleaseRecordedQuestion(const std::string& name, const std::string& title)
{
    return "Шарнир ( " + name + " )\nзафиксирован на движение:\n" + Blanks(kRecordedTitleIndent) + title +
           "\nСнять фиксацию шарнира?";
}

std::string ChangePendingQuestion(const std::string& pendingName, const std::string& title)
{
    return "   Шарнир ( " + pendingName + " ) зафиксирован на движение:\n" + Blanks(kPendingTitleIndent) + title +
           "\nв НАЧАЛЬНОЙ точке движения. Смена шарнира приведет\n"
           "   к обнулению НАЧАЛЬНОЙ точки движения шарнира.\n" +
           Blanks(kPendingQuestionIndent) + "Сменить шарнир?";
}

std::string FixedAtMessage(const std::string& name, const char* end, const std::string& title)
{
    return "                  Шарнир ( " + name + " )\nзафиксирован в " + end + " точке движения:\n" +
           Blanks(kFixedTitleIndent) + title;
}

// Pivot, Handle and NeutralHandle gather one joint's three parallel coordinate arrays into a
// ModelPoint, read at the moment of the call.
ModelPoint Pivot(int j) { return {g_JointPivotX[j], g_JointPivotY[j], g_JointPivotZ[j]}; }
ModelPoint Handle(int j) { return {g_JointHandleX[j], g_JointHandleY[j], g_JointHandleZ[j]}; }
ModelPoint NeutralHandle(int j) { return {g_NeutralHandleX[j], g_NeutralHandleY[j], g_NeutralHandleZ[j]}; }
// Callers pass pivot minus handle, the vector from handle to pivot; e.g. pivot (2, 0, 0) and
// handle (0, 1, 0) give (2, -1, 0).
ModelPoint Minus(const ModelPoint& p, const ModelPoint& q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }

// Writes a point back into three separate globals, the form in which every pose table here is
// stored.
void Store(const ModelPoint& p, double& x, double& y, double& z)
{
    x = p.x;
    y = p.y;
    z = p.z;
}

// Only a finished motion (POSE_FIXED) counts; a START still waiting for its END does not.
bool HasRecordedMotion(int j)
{
    for (int k = 0; k < kJointActionCount; ++k)
        if (g_PoseState[j][k] == POSE_FIXED)
            return true;
    return false;
}

// The exact comparison holds because a handle at neutral is a copy of the neutral handle; any turn
// that moves it even slightly makes this false.
bool OnNeutralHandle(int j)
{
    return g_JointHandleX[j] == g_NeutralHandleX[j] && g_JointHandleY[j] == g_NeutralHandleY[j] &&
           g_JointHandleZ[j] == g_NeutralHandleZ[j];
}

// Re-fixing keeps the motions only while every joint that has one stands
// where they were recorded from.
bool RecordedJointsOnNeutral()
{
    // With no joints, the loop body never runs and the motions count as kept.
    for (int j = 0; j <= g_LastJoint; ++j)
        if (HasRecordedMotion(j) && !OnNeutralHandle(j))
            return false;
    return true;
}

void ForgetMovePlanes()
{
    // Both the plane each joint moved in and its two-plane flag are cleared, so the next check in
    // OnFixPose starts from this pose.
    for (int j = 0; j <= g_LastJoint; ++j)
        g_JointMovePlane[j] = g_JointMovedTwoPlanes[j] = 0;
}

// The joint's handle becomes its neutral handle, and every action starts there.
void TakeNeutralHandle(int j)
{
    Store(Handle(j), g_NeutralHandleX[j], g_NeutralHandleY[j], g_NeutralHandleZ[j]);
    // The start handle of every action is overwritten too, so call this only for joints whose
    // recorded start poses may be lost.
    for (int k = 0; k < kJointActionCount; ++k)
        Store(Handle(j), g_StartHandleX[j][k], g_StartHandleY[j][k], g_StartHandleZ[j][k]);
}

void TakePointSnapshot()
{
    // Points are numbered from 1 through g_PointCount; the count is kept with the snapshot so
    // RestoreSnapshotPoints knows how far the copy reaches.
    for (int p = 1; p <= g_PointCount; ++p) {
        g_NeutralSnapshotX[p] = g_PointX[p];
        g_NeutralSnapshotY[p] = g_PointY[p];
        g_NeutralSnapshotZ[p] = g_PointZ[p];
    }
    g_NeutralPointCount = g_PointCount;
    g_SkeletonAtNeutral = 1;
}

void FixNeutralKeepingMotions()
{
    ForgetMovePlanes();
    // A joint with a motion keeps its old neutral handle, because its start angles were measured
    // from it.
    for (int j = 0; j <= g_LastJoint; ++j)
        if (!HasRecordedMotion(j))
            TakeNeutralHandle(j);
    TakePointSnapshot();
}

// A START waiting for its END is forgotten with the rest.
void FixNeutralForgettingMotions()
{
    ForgetMovePlanes();
    g_StartPending = 0;
    for (int j = 0; j <= g_LastJoint; ++j) {
        TakeNeutralHandle(j);
        for (int k = 0; k < kJointActionCount; ++k)
            ClearJointPose(j, k);
    }
    TakePointSnapshot();
}

// Only the points the snapshot holds go back: a point drawn past it has no
// neutral place.
void RestoreSnapshotPoints()
{
    // E.g. a snapshot of 10 points with 12 now drawn restores points 1 to 10 and leaves 11 and 12
    // where they are; with 8 now drawn, only 1 to 8 are restored.
    const int count = std::min(g_NeutralPointCount, g_PointCount);
    for (int p = 1; p <= count; ++p) {
        g_PointX[p] = g_NeutralSnapshotX[p];
        g_PointY[p] = g_NeutralSnapshotY[p];
        g_PointZ[p] = g_NeutralSnapshotZ[p];
    }
}

// ---------------------------------------------------------------------------
// Recording one motion

void FixStart(int j, int k)
{
    // Only one START can wait at a time: the joint and action are stored globally, and the pivot
    // and handle are copied for StoreMotionAngles to read at END.
    g_StartPendingJoint = j;
    g_StartPendingAction = k;
    g_StartPending = 1;
    g_PoseState[j][k] = POSE_START_FIXED;
    Store(Pivot(j), g_FixStartPivotX, g_FixStartPivotY, g_FixStartPivotZ);
    Store(Handle(j), g_FixStartHandleX, g_FixStartHandleY, g_FixStartHandleZ);
}

double* MotionAngleOfPlane(int plane, int j, int k)
{
    // PLANE_ZX falls to the default; callers pass only drawing planes.
    switch (plane) {
    case PLANE_YX: return &g_PoseAngleXY[j][k];
    case PLANE_YZ: return &g_PoseAngleZY[j][k];
    default: return &g_PoseAngleXZ[j][k];
    }
}

double* StartAngleOfPlane(int plane, int j, int k)
{
    switch (plane) {
    case PLANE_YX: return &g_StartAngleXY[j][k];
    case PLANE_YZ: return &g_StartAngleZY[j][k];
    default: return &g_StartAngleXZ[j][k];
    }
}

// The motion from START to END, and the start pose: the turn from the
// neutral handle to the END. The motion is stored in the sense the runtime
// turns by, which in plane ZX runs against the editor's own turn; the start
// pose is played by the editor's turn and keeps its sense.
void StoreMotionAngles(int plane, int j, int k)
{
    const ModelPoint startPivot{g_FixStartPivotX, g_FixStartPivotY, g_FixStartPivotZ};
    const ModelPoint startHandle{g_FixStartHandleX, g_FixStartHandleY, g_FixStartHandleZ};
    const ModelPoint endPivot{g_FixEndPivotX, g_FixEndPivotY, g_FixEndPivotZ};
    const ModelPoint endHandle{g_FixEndHandleX, g_FixEndHandleY, g_FixEndHandleZ};
    // The END vector is shared by both angles: the motion is measured from the START vector, and
    // the start pose from the neutral handle.
    const ModelPoint toEnd = Minus(endPivot, endHandle);

    // The distance is that of the START and END handles, which is the chord SignedPlaneAngle's
    // cosine rule needs.
    const double motion = SignedPlaneAngle(plane, Minus(startPivot, startHandle), toEnd,
                                           InPlaneDistance(plane, startHandle, endHandle));
    // The other two planes are zeroed, so only the plane the motion was drawn in carries it.
    g_PoseAngleXY[j][k] = g_PoseAngleZY[j][k] = g_PoseAngleXZ[j][k] = 0.0;
    *MotionAngleOfPlane(plane, j, k) = plane == PLANE_ZX ? -motion : motion;

    // The START pivot is paired with the neutral handle, so the start pose is measured as the turn
    // from the neutral handle to the END.
    const ModelPoint neutral = NeutralHandle(j);
    g_StartAngleXY[j][k] = g_StartAngleZY[j][k] = g_StartAngleXZ[j][k] = 0.0;
    *StartAngleOfPlane(plane, j, k) =
        SignedPlaneAngle(plane, Minus(startPivot, neutral), toEnd, InPlaneDistance(plane, neutral, endHandle));
}

// The free view measures no angle: the pair keeps the angles it had.
void FixEnd(int j, int k)
{
    g_PoseState[j][k] = POSE_FIXED;
    // The END pivot and handle must be stored before StoreMotionAngles, which reads them from
    // these globals.
    Store(Pivot(j), g_FixEndPivotX, g_FixEndPivotY, g_FixEndPivotZ);
    Store(Handle(j), g_FixEndHandleX, g_FixEndHandleY, g_FixEndHandleZ);
    if (IsDrawingPlane(g_DrawingPlane))
        StoreMotionAngles(g_DrawingPlane, j, k);
    Store(Pivot(j), g_PosePivotX[j][k], g_PosePivotY[j][k], g_PosePivotZ[j][k]);
    // The action's start handle becomes the END handle, so ApplyStartPose later puts the handle
    // where this END was fixed.
    Store(Handle(j), g_StartHandleX[j][k], g_StartHandleY[j][k], g_StartHandleZ[j][k]);
    g_SkeletonAtNeutral = 0;
    g_StartPending = 0;
}

// ---------------------------------------------------------------------------
// Applying an action's start pose

void TurnToStartPose(int j, int k)
{
    struct PlaneAngle {
        int plane;
        double angle;
    };
    // The planes are turned in the order YX, YZ, ZX, each about the joint's current pivot; after a
    // FixEnd in a drawing plane, at most one of the three is nonzero.
    const PlaneAngle kTurns[] = {
        {PLANE_YX, g_StartAngleXY[j][k]}, {PLANE_YZ, g_StartAngleZY[j][k]}, {PLANE_ZX, g_StartAngleXZ[j][k]}};
    for (const PlaneAngle& turn : kTurns)
        if (turn.angle != 0.0)
            RotateJointPoints(turn.plane, j, Pivot(j), turn.angle);
    // The handle is not turned with the points but set straight to the stored start handle.
    Store({g_StartHandleX[j][k], g_StartHandleY[j][k], g_StartHandleZ[j][k]}, g_JointHandleX[j], g_JointHandleY[j],
          g_JointHandleZ[j]);
}

}  // namespace

// First fix: every joint takes its neutral handle. Later fixes keep the motions only if every
// joint with a motion still stands on its neutral handle, and otherwise forget them all, each
// after a yes/no question.
void COrtavelDlg::OnFixNeutralPose()
{
    if (g_NeutralFixed == 0) {
        g_NeutralFixed = 1;
        ForgetMovePlanes();
        for (int j = 0; j <= g_LastJoint; ++j)
            TakeNeutralHandle(j);
        TakePointSnapshot();
        return;
    }
    if (RecordedJointsOnNeutral()) {
        if (MessageBox(kRefixAtNeutralQuestion, "", MB_YESNO) == IDYES)
            FixNeutralKeepingMotions();
        return;
    }
    if (MessageBox(kRefixOffNeutralQuestion, "", MB_YESNO) == IDYES)
        FixNeutralForgettingMotions();
}

void COrtavelDlg::OnSetNeutralPose()
{
    if (g_NeutralFixed == 0) {
        AfxMessageBox(kNotFixedMessage, MB_ICONSTOP);
        return;
    }
    // The skeleton is marked neutral before the restore, which itself does not set the mark.
    g_SkeletonAtNeutral = 1;
    RestoreNeutralPose();
}

void COrtavelDlg::RestoreNeutralPose()
{
    ForgetMovePlanes();
    for (int j = 0; j <= g_LastJoint; ++j)
        Store(NeutralHandle(j), g_JointHandleX[j], g_JointHandleY[j], g_JointHandleZ[j]);
    RestoreSnapshotPoints();
    // The flag says the view is free; ShowStandardPlaneView then switches to plane ZX, and the
    // message says so before an open polygon is closed.
    CloseOpenPolygonAnnounced(g_DrawingPlane == PLANE_FREE);
    ShowStandardPlaneView();
}

void COrtavelDlg::ApplyStartPose()
{
    // Each joint is turned to the current action's start pose, starting from wherever its points
    // stand now.
    for (int j = 0; j <= g_LastJoint; ++j)
        TurnToStartPose(j, g_CurrentAction);
    CloseOpenPolygonAnnounced(g_DrawingPlane == PLANE_FREE);
    ShowStandardPlaneView();
}

void COrtavelDlg::OnFixPose()
{
    const int j = g_SelectedJoint;
    const int k = g_CurrentAction;
    // A joint deleted since it was picked leaves its index behind.
    if (j < 0 || j > g_LastJoint) {
        MessageBox(kNoJointMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    const std::string& name = g_JointName[j];
    const std::string title = kJointActionTitles[k];
    // The two-plane check comes before the neutral check, and a yes only returns to the neutral
    // pose; nothing is fixed on this call.
    if (g_JointMovedTwoPlanes[j] == 1) {
        if (MessageBox(TwoPlanesQuestion(name).c_str(), "", MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
            RestoreNeutralPose();
            g_SkeletonAtNeutral = 1;
        }
        return;
    }
    if (g_NeutralFixed == 0) {
        MessageBox(kRecordWithoutNeutralMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    // After a confirmed release, the state is POSE_NONE and the call falls through to FixStart, so
    // the same press fixes a new START at the current pose.
    if (g_PoseState[j][k] == POSE_FIXED) {
        if (MessageBox(ReleaseRecordedQuestion(name, title).c_str(), "", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
        g_PoseState[j][k] = POSE_NONE;
    }
    // A second press on the joint and action whose START is waiting finishes the motion.
    if (g_PoseState[j][k] == POSE_START_FIXED) {
        FixEnd(j, k);
        MessageBox(FixedAtMessage(name, "КОНЕЧНОЙ", title).c_str(), "", MB_OK);
        return;
    }
    // A START waiting here belongs to another joint or action, because the same pair would have
    // been caught as POSE_START_FIXED above; confirming drops that START.
    if (g_StartPending == 1) {
        const std::string question = ChangePendingQuestion(g_JointName[g_StartPendingJoint], title);
        if (MessageBox(question.c_str(), "", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
        g_PoseState[g_StartPendingJoint][g_StartPendingAction] = POSE_NONE;
        g_StartPending = 0;
    }
    FixStart(j, k);
    MessageBox(FixedAtMessage(name, "НАЧАЛЬНОЙ", title).c_str(), "", MB_OK);
}
