// The lightmap settings command: the dialog on a copy of the settings, and a
// new blur of the present lightmap when its count changed.
#include "materials/Soistva_Kart_Osveshenia.h"
#include "shell/OrtavelDlg.h"

void COrtavelDlg::OnShadowProperties()
{
    CSoistva_Kart_Osveshenia dialog(this);
    dialog.m_Settings = g_LightmapSettings;
    if (dialog.DoModal() != IDOK)
        return;
    const bool blurChanged = dialog.m_Settings.BlurPasses != g_LightmapSettings.BlurPasses;
    g_LightmapSettings = dialog.m_Settings;
    if (blurChanged)
        BlurLightmap();
}
