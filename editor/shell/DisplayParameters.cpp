// The menu commands "Параметры" and "Показать / скрыть сетку полигонов".
#include "shell/OrtavelDlg.h"
#include "shell/Parametri.h"

#include <algorithm>

namespace {

using Rgb = float[3];

// Each program-wide display colour with the dialog member that edits it.
struct DisplayColor {
    Rgb* global;
    Rgb CParametri::*member;
};

const DisplayColor kDisplayColors[] = {
    {&g_SelectionLineColor, &CParametri::m_SelectionLineColor},
    {&g_SelectedPolygonColor, &CParametri::m_SelectedPolygonColor},
    {&g_SelectedPointColor, &CParametri::m_SelectedPointColor},
    {&g_CopierTint, &CParametri::m_CopierTint},
    {&g_PolygonGridColor, &CParametri::m_PolygonGridColor},
    {&g_TriangulationColor, &CParametri::m_TriangulationColor},
    {&g_BackSideColor, &CParametri::m_BackSideColor},
};

void CopyColor(const Rgb& from, Rgb& to) { std::copy(std::begin(from), std::end(from), std::begin(to)); }

}  // namespace

void COrtavelDlg::OnParameters()
{
    CParametri dialog;
    for (const DisplayColor& color : kDisplayColors)
        CopyColor(*color.global, dialog.*color.member);
    dialog.m_WireframeLineWidth = g_WireframeLineWidth;
    dialog.m_GridLineWidth = g_GridLineWidth;
    if (dialog.DoModal() != IDOK)
        return;
    for (const DisplayColor& color : kDisplayColors)
        CopyColor(dialog.*color.member, *color.global);
    g_WireframeLineWidth = dialog.m_WireframeLineWidth;
    g_GridLineWidth = dialog.m_GridLineWidth;
    RedrawScene();
}

// The grid is drawn over the solid view only; the flag keeps its value for
// the return from the wireframe view.
void COrtavelDlg::OnShowPolygonGrid()
{
    if (g_Palette.WireframeButton == BUTTON_DOWN)
        return;
    g_ShowPolygonGrid = g_ShowPolygonGrid == 0 ? 1 : 0;
    RedrawScene();
}
