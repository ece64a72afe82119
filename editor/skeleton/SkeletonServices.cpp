// The skeleton and object-behaviour services the shell and the drawing tools
// call. The commands that are not built yet are marked as such.
#include "shell/OrtavelDlg.h"

#include "platform/MessageBox.h"
#include "shell/ViewTransform.h"

namespace {

constexpr char kClosePolygonMessage[] = "Незавершенный полигон будет завершен автоматически.";
constexpr char kPlaneAndClosePolygonMessage[] =
    "             Чертеж устанавливается в плоскость XZ.\nНезавершенный полигон будет завершен автоматически.";

}  // namespace

void COrtavelDlg::CloseOpenPolygonAnnounced(bool toPlaneZX)
{
    if (g_PolygonInProgress == 0)
        return;
    MessageBox(toPlaneZX ? kPlaneAndClosePolygonMessage : kClosePolygonMessage, "", MB_OK);
    CloseOpenPolygon();
}

void COrtavelDlg::ShowStandardPlaneView()
{
    g_HighlightButton = PALETTE_NONE;
    g_PrevHighlightButton = PALETTE_NONE;
    ApplyPlanePreset(g_DrawingPlane == PLANE_FREE ? PLANE_ZX : g_DrawingPlane);
}

void COrtavelDlg::OnSetNeutralPose()
{
    if (g_NeutralFixed == 0) {
        AfxMessageBox("Остов не зафиксирован в нейтральной позиции.", MB_ICONSTOP);
        return;
    }
    g_SkeletonAtNeutral = 1;
    RestoreNeutralPose();
}

void COrtavelDlg::OnShowViewBoxes()
{
    g_ShowViewBoxes = g_ShowViewBoxes == 0 ? 1 : 0;
    RedrawScene();
}

void COrtavelDlg::OnLinkSkeleton()
{
    g_LinkSkeleton = g_LinkSkeleton == 0 ? 1 : 0;
    RedrawScene();
}

// Not built yet: the joint, pose, motion-bound, view-box and weapon commands replace these.
void COrtavelDlg::ConstrainJointHandle() {}
void COrtavelDlg::RotateBoundPoints() {}
void COrtavelDlg::RestoreNeutralPose() {}
void COrtavelDlg::ApplyStartPose() {}
void COrtavelDlg::PlaceBoundPoint() {}
