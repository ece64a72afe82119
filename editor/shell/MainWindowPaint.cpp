// The main window's paint: palette separators, the owner-drawn palette
// parts, the scene, and the GDI marks over the scene.
#include "shell/LightmapProgress.h"
#include "shell/OrtavelDlg.h"

#include "shell/ToolTable.h"
#include "platform/GL.h"
#include "shell/PalettePainting.h"

namespace {

struct Separator {
    int x, top, bottom;
};
// A dark line at x and a light one at x + 1 between the palette's groups.
constexpr Separator kPaletteSeparators[] = {
    {63, 9, 29},  {125, 9, 29}, {188, 9, 29}, {337, 9, 29},
    {428, 9, 29}, {507, 9, 29}, {119, 38, 57}, {211, 38, 57},
};

// The eight rays of a lamp mark, from its centre.
constexpr CPoint kLampRayEnds[] = {{-10, 0}, {-8, -8}, {0, -10}, {8, -8}, {10, 0}, {8, 8}, {0, 10}, {-8, 8}};
constexpr int kMinimisedIconSize = 32;

// Client pixels of a model point, without the viewport shifts, truncated.
CPoint ClientPoint(double x, double y, double dx, double dy)
{
    return CPoint(static_cast<int>(ScreenX(x, dx)), static_cast<int>(ScreenY(y, dy)));
}

bool IsDown(int state) { return state == BUTTON_DOWN; }

// A client DC of the window clipped to the drawing area, as every overlay uses.
class OverlayDC : public CClientDC {
public:
    explicit OverlayDC(COrtavelDlg& dlg) : CClientDC(&dlg) { IntersectClipRect(&dlg.m_DrawingRect); }
};

// The band above the drawing area holds nothing but what this paint draws
// again, so it starts from the face colour: the lock boxes of a layout the
// window has left (another width, a hidden panel) do not stay behind.
void WipePaletteBand(COrtavelDlg& dlg)
{
    CClientDC dc(&dlg);
    CRect band;
    dlg.GetClientRect(&band);
    band.bottom = g_ToolbarHeight;
    dc.FillSolidRect(&band, GetSysColor(COLOR_BTNFACE));
}

void PaintSeparators(COrtavelDlg& dlg)
{
    CClientDC dc(&dlg);
    CPen* previousPen = dc.SelectObject(&g_DarkPen);
    for (const Separator& s : kPaletteSeparators) {
        dc.SelectObject(&g_DarkPen);
        dc.MoveTo(s.x, s.top);
        dc.LineTo(s.x, s.bottom);
        dc.SelectObject(&g_SeparatorPen);
        dc.MoveTo(s.x + 1, s.top);
        dc.LineTo(s.x + 1, s.bottom);
    }
    dc.SelectObject(previousPen);
}

void PaintAllLockBoxes(COrtavelDlg& dlg)
{
    dlg.PaintLockBoxes(1, kDimensionFieldCount);
}

void PaintSnapPointMarks(COrtavelDlg& dlg)
{
    if (!IsDown(g_Palette.ShowSnapPointsButton) || !IsDown(g_Palette.ParallelButton))
        return;
    OverlayDC dc(dlg);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectObject(&dlg.m_BlueBrush);
    for (int k = 1; k <= g_SnapPointCount; ++k) {
        const CPoint p = ClientPoint(g_SnapPointX[k], g_SnapPointY[k], g_SnapPointOffsetX[k], g_SnapPointOffsetY[k]);
        dc.Ellipse(p.x - 2, p.y - 2, p.x + 4, p.y + 4);
    }
}

void PaintProgressPanel(COrtavelDlg& dlg)
{
    if (g_LightmapRendering != 1 && g_LightmapPaused != 1)
        return;
    CopyProgressPanel(dlg);
}

}  // namespace

void COrtavelDlg::DrawLampMarks()
{
    if (!CurrentToolRow().movesLamps || !IsDown(g_Palette.LightingButton))
        return;
    OverlayDC dc(*this);
    for (int i = 0; i <= g_LastLampIndex; ++i) {
        const EditorLamp& lamp = g_EditorLamp[i];
        const CPoint c = ClientPoint(lamp.X, lamp.Y, lamp.DX, lamp.DY);
        dc.SelectObject(&g_LampFramePen);
        if (lamp.Movable == 1)
            dc.Rectangle(c.x - 3, c.y - 3, c.x + 4, c.y + 4);
        else
            dc.Ellipse(c.x - 5, c.y - 5, c.x + 6, c.y + 6);
        dc.SelectObject(&g_LampRayPen);
        for (const CPoint& ray : kLampRayEnds) {
            dc.MoveTo(c.x, c.y);
            dc.LineTo(c.x + ray.x, c.y + ray.y);
        }
    }
}

void COrtavelDlg::OnPaint()
{
    if (IsIconic()) {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        dc.DrawIcon((client.Width() - kMinimisedIconSize + 1) / 2, (client.Height() - kMinimisedIconSize + 1) / 2,
                    m_AppIcon);
        return;
    }
    CDialog::OnPaint();
    WipePaletteBand(*this);
    PaintSeparators(*this);
    PaintDrawingColorSwatch();
    PaintBackgroundColorSwatch();
    PaintTextureButton();
    if (g_DimensionPanelShown == 1)
        PaintAllLockBoxes(*this);
    if (m_ViewportDC) {
        glFlush();
        SwapBuffers(m_ViewportDC->GetSafeHdc());
        // The frame below draws nothing while a document is being read.
        RestoreWipedMarks();
    }
    // The marks below go over this frame, so it is drawn now, even inside a command.
    DrawSceneFrame();
    DrawLampMarks();
    PaintSnapPointMarks(*this);
    DrawMotionBoundsOverlay();
    PaintProgressPanel(*this);
}
