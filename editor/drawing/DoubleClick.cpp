// The left double click in the drawing area: it makes a group of boxes of
// view current, opens a light source's properties, chooses the joint new
// points are bound to, or opens the lamp dialog. The first hit in that order
// wins.
#include "drawing/PlacementHandles.h"
#include "shell/OrtavelDlg.h"
#include "skeleton/SkeletonTables.h"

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

// With the lamps lit, on the lamp the tool holds, or anywhere while there is
// no lamp to hold.
bool WantsLampDialog()
{
    return g_CurrentTool == TOOL_LAMPS && g_Palette.LightingButton == BUTTON_DOWN &&
           (g_LampGrabbed == 1 || g_LastLampIndex < 0);
}

}  // namespace

void COrtavelDlg::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (m_DrawingRect.PtInRect(point)) {
        // The light source's and the lamps' dialogs write the model, and a
        // lightmap build runs on while they are up.
        const ModelWrite write;
        if (PickViewBoxGroupAt(*this, point))
            return;
        if (g_CurrentTool == TOOL_CAMERA && OpenLightSourceAt(point))
            return;
        if (g_CurrentTool == TOOL_INSERTION_POINT)
            ChooseBindJointAt(point);
        else if (WantsLampDialog())
            RunLampDialog();
    }
    CDialog::OnLButtonDblClk(flags, point);
}
