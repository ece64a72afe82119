// The skeleton and object-behaviour services the shell and the drawing tools
// call. The commands that are not built yet are marked as such.
#include "shell/OrtavelDlg.h"

#include "platform/MessageBox.h"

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

void COrtavelDlg::OnLinkSkeleton() { g_LinkSkeleton = g_LinkSkeleton == 0 ? 1 : 0; }

// Not built yet: the joint, pose, motion-bound, view-box and weapon commands replace these.
void COrtavelDlg::ConstrainJointHandle() {}
void COrtavelDlg::RotateBoundPoints() {}
void COrtavelDlg::RestoreNeutralPose() {}
void COrtavelDlg::PlaceBoundPoint() {}
