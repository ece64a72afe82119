// The parallel and perspective projection set-ups of the viewport.
#include "shell/OrtavelDlg.h"

#include "platform/GL.h"

namespace {
constexpr double kParallelDepth = 3500.0;
constexpr double kPerspectiveNear = 1.0;
constexpr double kPerspectiveFar = 3500.0;
constexpr double kPerspectiveEyeDistance = 780.0;
}  // namespace

void COrtavelDlg::ApplyParallelProjection()
{
    glViewport(0, 0, g_ClientWidth, g_ClientHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // y grows downwards, as client coordinates do.
    glOrtho(0, g_ClientWidth, g_ClientHeight, 0, -kParallelDepth, kParallelDepth);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void COrtavelDlg::ApplyPerspectiveProjection()
{
    if (g_DrawingAreaHeight == 0)
        g_DrawingAreaHeight = 1;
    glViewport(0, 0, g_ClientWidth, g_ClientHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float aspect = static_cast<float>(g_DrawingAreaWidth) / static_cast<float>(g_DrawingAreaHeight);
    gluPerspective(g_GameSettings.FieldOfView, aspect, kPerspectiveNear, kPerspectiveFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(g_ViewCenterX, g_ViewCenterY, kPerspectiveEyeDistance, g_ViewCenterX, g_ViewCenterY, g_ViewCenterZ, 0,
              -1, -1);
}

void COrtavelDlg::ApplyCurrentProjection()
{
    if (m_GLContext == nullptr)
        return;
    if (g_Palette.PerspectiveButton == BUTTON_DOWN)
        ApplyPerspectiveProjection();
    else
        ApplyParallelProjection();
}
