/*
 * Binds the five lightmap values of m_Settings to their edits through the data exchange, so the
 * opener fills m_Settings before showing the dialog and reads it back afterwards.
 */
#include "materials/Soistva_Kart_Osveshenia.h"

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

CSoistva_Kart_Osveshenia::CSoistva_Kart_Osveshenia(CWnd* parent) : CDialog(IDD_SOISTVA_KART_OSVESHENIA, parent) {}

void CSoistva_Kart_Osveshenia::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GAME_SHADOW, m_Settings.GameShadow);
    DDX_Text(pDX, IDC_GAME_DETAIL, m_Settings.GameDetail);
    DDX_Text(pDX, IDC_BLUR_PASSES, m_Settings.BlurPasses);
    DDX_Text(pDX, IDC_TEST_SHADOW, m_Settings.TestShadow);
    DDX_Text(pDX, IDC_TEST_DETAIL, m_Settings.TestDetail);
}

BOOL CSoistva_Kart_Osveshenia::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    return TRUE;
}
