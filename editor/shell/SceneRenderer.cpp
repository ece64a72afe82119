// Redraws the viewport. Until the drawing's renderer is in place this clears
// the view to the background colour and shows it.
#include "shell/OrtavelDlg.h"

#include "platform/GL.h"

void COrtavelDlg::RedrawScene()
{
    // A half-read model must not be drawn while a reader's boxes pump messages.
    if (g_ModelBusy == 1 || !m_ViewportDC || m_GLContext == nullptr)
        return;
    glClearColor(static_cast<GLfloat>(g_BackgroundColorR), static_cast<GLfloat>(g_BackgroundColorG),
                 static_cast<GLfloat>(g_BackgroundColorB), 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
    SwapBuffers(m_ViewportDC->GetSafeHdc());
}
