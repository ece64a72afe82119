// The skeleton and object-behaviour services the shell and the drawing tools
// call: closing an unfinished polygon before a command that needs the drawing
// whole, and the standard plane view those commands return to.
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

void COrtavelDlg::OnLinkSkeleton()
{
    g_LinkSkeleton = g_LinkSkeleton == 0 ? 1 : 0;
    RedrawScene();
}
