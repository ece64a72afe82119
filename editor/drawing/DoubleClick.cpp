// The left double click in the drawing area: a shown viewpoint of a group of
// boxes of view under it makes that group current; elsewhere the current
// tool's row says what it does (a light source's properties, the joint new
// points are bound to, the lamp dialog).
#include "documents/DocumentFile.h"
#include "shell/PlacementPairs.h"
#include "shell/OrtavelDlg.h"
#include "shell/SkeletonTables.h"

namespace {

// The next box drawn joins the group whose viewpoint was hit.
bool PickViewBoxGroupAt(COrtavelDlg& dlg, CPoint point)
{
    if (g_Palette.ShowCameraButton != BUTTON_DOWN || g_ShowViewBoxes != 1)
        return false;
    for (int g = 0; g <= g_LastViewBoxGroup; ++g) {
        if (!PointUnderMouse(g_ViewBoxGroupX[g], g_ViewBoxGroupY[g], g_ViewBoxGroupOffsetX[g],
                             g_ViewBoxGroupOffsetY[g], point.x, point.y))
            continue;
        g_CurrentViewBoxGroup = g;
        g_NextViewBox = g_LastViewBox[g] + 1;
        dlg.RedrawScene();
        return true;
    }
    return false;
}

}  // namespace

void COrtavelDlg::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (m_DrawingRect.PtInRect(point)) {
        // The light source's and the lamps' dialogs write the model, and a
        // lightmap build runs on while they are up.
        const ModelWrite write;
        MarkByWrittenChange([this, point] {
            if (!PickViewBoxGroupAt(*this, point))
                DrawingAreaDoubleClick(point);
        });
    }
    CDialog::OnLButtonDblClk(flags, point);
}
