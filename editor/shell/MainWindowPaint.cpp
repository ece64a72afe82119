// The main window's paint: palette separators, then the scene.
#include "shell/OrtavelDlg.h"

#include "platform/GL.h"

namespace {

struct Separator {
    int x, top, bottom;
};
// A dark line at x and a light one at x + 1 between the palette's groups.
constexpr Separator kPaletteSeparators[] = {
    {63, 9, 29},  {125, 9, 29}, {188, 9, 29}, {337, 9, 29},
    {428, 9, 29}, {507, 9, 29}, {119, 38, 57}, {211, 38, 57},
};

}  // namespace

void COrtavelDlg::OnPaint()
{
    CPaintDC dc(this);
    if (IsIconic()) {
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        dc.DrawIcon((client.Width() - 32 + 1) / 2, (client.Height() - 32 + 1) / 2, m_AppIcon);
        return;
    }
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
    glFlush();
    SwapBuffers(m_ViewportDC->GetSafeHdc());
    RedrawScene();
}
