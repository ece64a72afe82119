/*
 * A dialog that carries one string, m_Name, between its opener and the light-source name edit
 * through the data exchange, and sets the template font when it opens.
 */
#include "materials/Nazvanie_Istochnik_Svet.h"

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

CNazvanie_Istochnik_Svet::CNazvanie_Istochnik_Svet(CWnd* parent) : CDialog(IDD_NAZVANIE_ISTOCHNIK_SVET, parent) {}

void CNazvanie_Istochnik_Svet::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LIGHT_SOURCE_NAME, m_Name);
}

BOOL CNazvanie_Istochnik_Svet::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    return TRUE;
}
