// The menu commands "Настройки игры" and "Параметры управления". Neither
// redraws: inside the editor only the field of view matters, and it takes
// effect when the projection is next set up.
#include "export/Nastr_Igri.h"
#include "export/Ypravlenie.h"
#include "shell/OrtavelDlg.h"

namespace {

// The game's two lighting switches are kept off whatever a document or the
// dialog says.
void SwitchGameLightingOff()
{
    g_GameSettings.LocalLighting = 0;
    g_GameSettings.BackgroundLighting = 0;
}

}  // namespace

void COrtavelDlg::OnGameSettings()
{
    CNastr_Igri dialog;
    SwitchGameLightingOff();
    dialog.m_Settings = g_GameSettings;
    if (dialog.DoModal() == IDOK)
        g_GameSettings = dialog.m_Settings;
    SwitchGameLightingOff();
}

void COrtavelDlg::OnControlParameters()
{
    CYpravlenie dialog;
    dialog.m_Parameters = g_ControlParameters;
    if (dialog.DoModal() == IDOK)
        g_ControlParameters = dialog.m_Parameters;
}
