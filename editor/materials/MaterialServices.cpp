// The lightmap timer, the editor lamps' light positions and the other
// material and lighting services the shell calls. The commands that are not
// built yet are marked as such.
#include "shell/OrtavelDlg.h"

#include "shell/ViewTransform.h"

void COrtavelDlg::OnTimer(UINT_PTR id)
{
    // Every tick counts, whatever the timer: the build advances on this thread.
    if (g_LightmapStepPending == 1)
        RenderLightmapStep();
    CDialog::OnTimer(id);
}

void COrtavelDlg::ShowStatusText(const std::string& text)
{
    g_StatusText = text;
    UpdateData(FALSE);
}

void COrtavelDlg::UpdateEditorLampPositions()
{
    for (int i = 0; i <= g_LastLampIndex; ++i)
        SendEditorLampPosition(i);
}

// Not built yet: the lamp commands replace this.
void COrtavelDlg::DragEditorLamp() {}
