// The two texture commands: the picture the next textured polygon receives,
// and the mapping its coordinates are laid out by. Neither loads an image
// nor redraws.
#include "documents/TextFormat.h"
#include "documents/TextureLocator.h"
#include "materials/Svoistva_Tekstyra.h"
#include "platform/qt/CommonDialogs.h"
#include "shell/OrtavelDlg.h"

void COrtavelDlg::OnChooseTexture()
{
    CFileDialog dialog(TRUE, kTextureFileExtension, kTextureFileInitialName, 0, kTextureFileFilter);
    if (dialog.DoModal() != IDOK)
        return;
    // The path is saved with every polygon that takes it.
    const std::string path = dialog.GetPathName();
    if (CheckStorableName(path))
        g_CurrentTexture = path;
}

void COrtavelDlg::OnTextureProperties()
{
    CSvoistva_Tekstyra dialog(this);
    dialog.m_Mapping = g_TextureMapping;
    g_MappingDialogAccepted = 0;
    if (dialog.DoModal() != IDOK)
        return;
    g_MappingDialogAccepted = 1;
    g_TextureMapping = dialog.m_Mapping;
}
