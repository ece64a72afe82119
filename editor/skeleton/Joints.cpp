// The joints of an object document: adding, deleting, binding the selected
// polygons to a joint, the joint properties command, and the double click
// that chooses the joint new points are bound to.
#include "shell/OrtavelDlg.h"

#include "documents/DocumentFile.h"
#include "shell/PaletteState.h"
#include "shell/PlacementPairs.h"
#include "skeleton/Nem_Charnir.h"
#include "shell/SkeletonTables.h"
#include "skeleton/Svoistvo_Charnir.h"
#include "shell/NumberedNames.h"

#include <algorithm>
#include <string>

namespace {

constexpr char kTooManyJointsMessage[] = "Допускается установка не более двадцати шарниров.";
constexpr char kDeleteJointsQuestion[] =
    "Шарниры будут удалены без возможности востановления.\n"
    "                                  Продолжить?";
constexpr char kProposedNamePrefix[] = "Шарнир №";
// A new joint's handle stands this far from its pivot.
constexpr double kNewHandleDistance = 100.0;

bool NameInUse(const std::string& name)
{
    for (int j = 0; j <= g_LastJoint; ++j)
        if (g_JointName[j] == name)
            return true;
    return false;
}

std::string ProposedJointName()
{
    return FirstFreeName(kProposedNamePrefix + std::string("1"), kProposedNamePrefix, 2, NameInUse);
}

// The pivot at the origin marker; the handle 100 units from it, along y in
// the planes that show y (drawn below the pivot, as the window's y grows
// downward), along -z on plane ZX (drawn above it).
void PlaceNewJoint(int j)
{
    g_JointPivotX[j] = g_OriginMarkerX;
    g_JointPivotY[j] = g_OriginMarkerY;
    g_JointPivotZ[j] = g_OriginMarkerZ;
    g_JointHandleX[j] = g_OriginMarkerX;
    g_JointHandleY[j] = g_OriginMarkerY;
    g_JointHandleZ[j] = g_OriginMarkerZ;
    if (g_DrawingPlane == PLANE_YX || g_DrawingPlane == PLANE_YZ)
        g_JointHandleY[j] += kNewHandleDistance;
    else
        g_JointHandleZ[j] -= kNewHandleDistance;
}

void ShowJointsWithTheirTool(COrtavelDlg& dlg)
{
    if (g_Palette.CameraToolButton == BUTTON_UP)
        ChoosePaletteTool(dlg, PALETTE_CAMERA_TOOL);
    PutPaletteButtonDown(dlg, PALETTE_SHOW_CAMERA);
}

// Slot 0 too: it governs the first point.
void UnbindEveryPoint()
{
    for (int slot = 0; slot <= g_PointCount; ++slot)
        g_PointJoint[slot] = kNoJoint;
}

// A reset motion cannot be ended any more.
void ResetJointPose(int j, int k)
{
    ClearJointPose(j, k);
    if (g_StartPending == 1 && g_StartPendingJoint == j && g_StartPendingAction == k)
        g_StartPending = 0;
}

void CopySkeletonInto(CSvoistvo_Charnir& dialog)
{
    dialog.m_LastJoint = g_LastJoint;
    dialog.m_CurrentJoint = g_SelectedJoint;
    dialog.m_ShownAction = g_CurrentAction;
    for (int j = 0; j <= g_LastJoint; ++j) {
        dialog.m_Names[j] = g_JointName[j];
        for (int k = 0; k < kJointActionCount; ++k) {
            dialog.m_Frequency[j][k] = g_PoseFrequency[j][k];
            dialog.m_PoseState[j][k] = g_PoseState[j][k];
        }
    }
}

// Names and frequencies come back; the states change only by the resets.
void TakeSkeletonFrom(const CSvoistvo_Charnir& dialog)
{
    g_SelectedJoint = dialog.m_CurrentJoint;
    for (int j = 0; j <= g_LastJoint; ++j) {
        g_JointName[j] = dialog.m_Names[j];
        for (int k = 0; k < kJointActionCount; ++k)
            g_PoseFrequency[j][k] = dialog.m_Frequency[j][k];
    }
    for (int j = 0; j <= g_LastJoint; ++j)
        for (int k = 0; k < kJointActionCount; ++k)
            if (dialog.m_ResetAction[k] == 1 || dialog.m_ResetJoint[j][k] == 1)
                ResetJointPose(j, k);
    g_CurrentAction = dialog.m_ShownAction;
    g_SkeletonAtNeutral = 0;
}

// The bound joint is tried first, as the press tries it.
int JointUnderMouse(CPoint point)
{
    if (g_BindJoint >= 0 && g_BindJoint <= g_LastJoint) {
        const PairSlots bound = JointPair(g_BindJoint);
        if (PointUnderMouse(bound.position, point) || PointUnderMouse(bound.direction, point))
            return g_BindJoint;
    }
    for (int j = 0; j <= g_LastJoint; ++j) {
        const PairSlots joint = JointPair(j);
        if (PointUnderMouse(joint.position, point) || PointUnderMouse(joint.direction, point))
            return j;
    }
    return kNoJoint;
}

void RestorePressedPivot()
{
    const int j = g_PressedPivotJoint;
    if (j == kNoJoint || j != g_SelectedJoint)
        return;
    g_JointPivotX[j] = g_JointDragCentreX;
    g_JointPivotY[j] = g_JointDragCentreY;
    g_JointPivotZ[j] = g_JointDragCentreZ;
    g_JointPivotOffsetX[j] = g_JointDragCentreOffsetX;
    g_JointPivotOffsetY[j] = g_JointDragCentreOffsetY;
    g_JointPivotOffsetZ[j] = g_JointDragCentreOffsetZ;
}

}  // namespace

void COrtavelDlg::OnAddJoint()
{
    if (!KindHasSkeleton(g_DocumentKind))
        return;
    if (g_LastJoint >= kJointCapacity - 1) {
        MessageBox(kTooManyJointsMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    CNem_Charnir naming(this);
    naming.m_Name = ProposedJointName();
    if (naming.DoModal() != IDOK)
        return;
    const int j = g_LastJoint + 1;
    g_JointName[j] = naming.m_Name;
    ShowJointsWithTheirTool(*this);
    g_LastJoint = j;
    PlaceNewJoint(j);
    CloseOpenPolygonAnnounced(g_DrawingPlane == PLANE_FREE);
    ShowStandardPlaneView();
}

void COrtavelDlg::OnDeleteJoints()
{
    if (g_LastJoint == -1)
        return;
    const bool silent = g_SilentDeleteJoints == 1;
    if (!silent && MessageBox(kDeleteJointsQuestion, "", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    ClearSkeleton();
    UnbindEveryPoint();
    // No later command may act on a joint that is gone.
    g_SelectedJoint = -1;
    g_BindJoint = kNoJoint;
    if (!silent)
        RedrawScene();
}

// A polygon's binding sits on its attribute slot and the slots up to the one
// before its closing point. The closing point's own slot is the attribute
// slot of the polygon after it, so it is cleared only at the stream's end.
void COrtavelDlg::OnBindSelectionToJoint()
{
    for (int slot = 0; slot < g_PointCount; ++slot) {
        if (g_PolygonSelected[slot] != MARK_SELECTED)
            continue;
        g_PointJoint[slot] = g_BindJoint;
        const int next = slot + 1;
        if (g_PolygonEnd[next] == 1 && next == g_PointCount)
            g_PointJoint[next] = kNoJoint;
    }
    OnClearSelection();
}

void COrtavelDlg::OnJointProperties()
{
    if (g_LastJoint < 0)
        return;
    if (g_SelectedJoint < 0 || g_SelectedJoint > g_LastJoint)
        g_SelectedJoint = g_LastJoint;
    CSvoistvo_Charnir dialog(this);
    CopySkeletonInto(dialog);
    if (dialog.DoModal() != IDOK)
        return;
    TakeSkeletonFrom(dialog);
    if (g_NeutralFixed == 1) {
        RestoreNeutralPose();
        ApplyStartPose();
    }
}

// The double click's first press may have dragged the pivot it grabbed; the
// bind gesture puts it back. A pivot some earlier press saved stays put.
void COrtavelDlg::ChooseBindJointAt(CPoint point)
{
    const int j = JointUnderMouse(point);
    if (j == kNoJoint)
        return;
    if (g_BindJoint == j) {
        g_BindJoint = kNoJoint;
    } else {
        g_BindJoint = j;
        RestorePressedPivot();
    }
    RedrawScene();
}
