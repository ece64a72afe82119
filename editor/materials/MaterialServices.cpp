// The lightmap timer and the status line, which the material and lighting
// services share with the shell.
#include "documents/DocumentFile.h"
#include "shell/OrtavelDlg.h"

void COrtavelDlg::OnTimer(UINT_PTR id)
{
    // Every tick counts, whatever the timer: the build advances on this thread.
    if (g_LightmapStepPending == 1)
        RenderLightmapStep();
    KeepOwedWrittenDocument();
    CDialog::OnTimer(id);
}

void COrtavelDlg::ShowStatusText(const std::string& text)
{
    g_StatusText = text;
    UpdateData(FALSE);
}
