// The commands of the boxes of view: delete them all, show or hide them, and
// finish the group being drawn. The view-box tool itself draws the boxes.
#include "shell/OrtavelDlg.h"

#include "platform/MessageBox.h"
#include "shell/Capacity.h"
#include "shell/SkeletonTables.h"

namespace {

constexpr int kNoViewBoxGroup = -1;

constexpr char kDeleteViewBoxesQuestion[] =
    "Все боксы взгляда будут удалены без возможности востановления.\n"
    "                                         Продолжить?";

bool AnyViewBoxGroup() { return g_LastViewBoxGroup != kNoViewBoxGroup; }

// The tool's "No" or an earlier finish has already opened a group that holds
// no box yet.
bool NewGroupPending() { return g_CurrentViewBoxGroup > g_LastViewBoxGroup; }

}  // namespace

void COrtavelDlg::OnDeleteViewBoxes()
{
    if (!AnyViewBoxGroup())
        return;
    if (MessageBox(kDeleteViewBoxesQuestion, "", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    ClearAllViewBoxes();
    // The undo may still name a box, which is gone: it takes back the last
    // polygon instead, or nothing when there is none.
    if (g_PointCount == 0)
        SwitchUndoOff();
    else
        g_UndoKind = UNDO_POLYGON;
    RedrawScene();
}

void COrtavelDlg::OnShowViewBoxes()
{
    g_ShowViewBoxes = g_ShowViewBoxes == 0 ? 1 : 0;
    RedrawScene();
}

// The next group always follows the last one that holds a box, so a second
// finish in a row leaves no empty group behind: every group the level file
// carries has its viewpoint and at least one box.
void COrtavelDlg::OnFinishViewBox()
{
    if (!AnyViewBoxGroup() || NewGroupPending())
        return;
    if (!CheckCapacity(g_LastViewBoxGroup + 1, 1, kViewBoxGroupCapacity, kViewBoxGroupsTableName))
        return;
    g_NextViewBoxGroup = g_LastViewBoxGroup + 1;
    g_NextViewBox = 0;
    g_CurrentViewBoxGroup = g_NextViewBoxGroup;
    RedrawScene();
}
