// Selection, deletion, triangulation and the other geometry services the
// shell and the drawing tools call.
#include "shell/OrtavelDlg.h"

#include "shell/Capacity.h"

// Switching the tool is all this does; the drag that follows is what reaches AddWallSegment.
void COrtavelDlg::OnDrawWall() { g_CurrentTool = TOOL_WALL; }

void COrtavelDlg::AddWallSegment()
{
    // CheckCapacity asks for room for one more segment, and a full table returns before anything
    // is written, so g_WallCount never passes kWallSegmentCapacity.
    if (!CheckCapacity(g_WallCount, 1, kWallSegmentCapacity, "направляющие стен"))
        return;
    g_WallStartX[g_WallCount] = g_DragStartX;
    g_WallStartZ[g_WallCount] = g_DragStartZ;
    g_WallEndX[g_WallCount] = g_DragEndX;
    g_WallEndZ[g_WallCount] = g_DragEndZ;
    // g_WallCount is the next free index, so it is raised only after all four coordinates are
    // stored; only X and Z of the drag are kept.
    ++g_WallCount;
    RedrawScene();
}

void COrtavelDlg::ShowSnapPoints()
{
    // This only ever presses the button, never releases it; if it is already down, the palette is
    // not refreshed again.
    if (g_Palette.ShowSnapPointsButton == BUTTON_DOWN)
        return;
    g_Palette.ShowSnapPointsButton = BUTTON_DOWN;
    ShowPaletteButtonState(PALETTE_SHOW_SNAP_POINTS);
}

void COrtavelDlg::OnToggleTriangulation()
{
    g_ShowTriangulation = g_ShowTriangulation == 0 ? 1 : 0;
    // Triangulation runs only when the view is switched on, so the redraw shows triangles that
    // match the current drawing.
    if (g_ShowTriangulation == 1)
        TriangulateDrawing();
    RedrawScene();
}

void COrtavelDlg::OnToggleStaticTriangulation()
{
    g_ShowStaticTriangulation = g_ShowStaticTriangulation == 0 ? 1 : 0;
    if (g_ShowStaticTriangulation == 1)
        TriangulateStaticObjects();
    RedrawScene();
}

void COrtavelDlg::OnToggleFrontHighlight()
{
    // While the wireframe button is down, the switch is left unchanged and nothing is redrawn;
    // OnShowFrontOnly below does the same.
    if (g_Palette.WireframeButton == BUTTON_DOWN)
        return;
    g_ShowFrontHighlight = g_ShowFrontHighlight == 0 ? 1 : 0;
    RedrawScene();
}

void COrtavelDlg::OnShowFrontOnly()
{
    if (g_Palette.WireframeButton == BUTTON_DOWN)
        return;
    g_ShowFrontOnly = g_ShowFrontOnly == 0 ? 1 : 0;
    RedrawScene();
}
