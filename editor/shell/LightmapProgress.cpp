// Drawing the lightmap build's progress panel.
#include "shell/LightmapProgress.h"

#include "shell/OrtavelDlg.h"

namespace {

constexpr char kCancelCaption[] = "Отменить";
constexpr COLORREF kBarColor = RGB(255, 0, 0);
constexpr COLORREF kProgressColor = RGB(0, 255, 0);
constexpr COLORREF kCaptionColor = RGB(0, 0, 0);
constexpr int kOuterFrameRight = 89, kOuterFrameBottom = 54;
constexpr int kBarTop = 3, kBarBottom = 53, kBarInset = 3;
// A tenth of a light's texels fills five more pixels of its bar, upwards.
constexpr int kProgressBase = 54, kProgressTenthHeight = 5, kProgressBottom = 52;
constexpr int kProgressLeftInset = 4, kProgressRightInset = 22;
constexpr int kCancelCaptionX = 19, kCancelCaptionY = 34;

// A sunken or raised outline: `first` pen on the left and top, `second` on
// the right and bottom.
void Outline(CDC& dc, int left, int top, int right, int bottom, CPen& first, CPen& second)
{
    dc.SelectObject(&first);
    dc.MoveTo(left, bottom);
    dc.LineTo(left, top);
    dc.LineTo(right, top);
    dc.SelectObject(&second);
    dc.MoveTo(right, top);
    dc.LineTo(right, bottom);
    dc.LineTo(left, bottom);
}

void DrawCaptions(COrtavelDlg& dlg, int bars, COLORREF face)
{
    CDC& dc = dlg.m_StripDC;
    CFont* previousFont = dc.SelectObject(&dlg.m_StripFont);
    dc.SetBkColor(face);
    dc.SetTextColor(kCaptionColor);
    dc.TextOut(bars + kPauseCaptionX, kCaptionY, kPauseCaption);
    dc.TextOut(bars + kCancelCaptionX, kCancelCaptionY, kCancelCaption);
    dc.SelectObject(previousFont);
}

// Copies the part of the panel from (left, top), width x height, as it
// stands in the memory surface to the window.
void CopyPanelPart(COrtavelDlg& dlg, int left, int top, int width, int height)
{
    CClientDC dc(&dlg);
    dc.BitBlt(kPanelInset + left, g_ToolbarHeight + kPanelInset + top, width, height, &dlg.m_StripDC, left, top,
              SRCCOPY);
}

}  // namespace

void SetLightmapBuildFlags(int rendering, int paused, int stepPending)
{
    g_LightmapRendering = rendering;
    g_LightmapPaused = paused;
    g_LightmapStepPending = stepPending;
}

void CopyProgressPanel(COrtavelDlg& dlg) { CopyPanelPart(dlg, 0, 0, PanelWidth(g_LightSourceCount), kPanelHeight); }

void OutlinePanelButton(COrtavelDlg& dlg, int top, int bottom, bool raised)
{
    const int bars = PanelBarsWidth(g_LightSourceCount);
    Outline(dlg.m_StripDC, bars + kPanelButtonLeft, top, bars + kPanelButtonRight, bottom,
            raised ? g_HighlightPen : g_PanelDarkPen, raised ? g_ShadowPen : g_PanelLightPen);
}

void FillProgressBar(COrtavelDlg& dlg, int light, int tenths)
{
    const int left = PanelBarsWidth(light) + kProgressLeftInset;
    const int top = kProgressBase - kProgressTenthHeight * tenths;
    const int width = kProgressRightInset - kProgressLeftInset, height = kProgressBottom - top;
    dlg.m_StripDC.FillSolidRect(left, top, width, height, kProgressColor);
    // A step changes nothing else of the panel.
    CopyPanelPart(dlg, left, top, width, height);
}

void COrtavelDlg::PaintLightmapProgress()
{
    const int lights = g_LightSourceCount;
    const int bars = PanelBarsWidth(lights);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    CDC& dc = m_StripDC;
    CPen* previousPen = dc.SelectObject(&g_ShadowPen);
    dc.FillSolidRect(0, 0, PanelWidth(lights), kPanelHeight, face);
    Outline(dc, 1, 1, bars + kOuterFrameRight, kOuterFrameBottom, g_ShadowPen, g_HighlightPen);
    for (int i = 0; i < lights; ++i)
        dc.FillSolidRect(PanelBarsWidth(i) + kBarInset, kBarTop, kPanelBarWidth - kBarInset, kBarBottom - kBarTop,
                         kBarColor);
    OutlinePanelButton(*this, kPauseTop, kPauseBottom, false);
    OutlinePanelButton(*this, kCancelTop, kCancelBottom, false);
    // The captions sit on the face colour the surface really holds.
    DrawCaptions(*this, bars, dc.GetPixel(0, 0));
    dc.SelectObject(previousPen);
    SetProgressPanelRects();
    CopyProgressPanel(*this);
}

// A paused build's panel stays over every redraw of the scene.
void COrtavelDlg::DrawLightmapStripOverlay()
{
    if (g_LightmapPaused == 1)
        CopyProgressPanel(*this);
}
