/*
 * Ties the object-naming dialog to its template: message and name pass between members and
 * controls, and the dialog takes the template font on opening.
 */
#include "documents/Imy_Obekt.h"

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

CImy_Obekt::CImy_Obekt(CWnd* parent) : CDialog(IDD_IMY_OBEKT, parent) {}

CImy_Obekt::~CImy_Obekt() = default;

void CImy_Obekt::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_OBJECT_NAME_MESSAGE, m_Message);
    DDX_Text(pDX, IDC_OBJECT_NAME, m_Name);
}

BOOL CImy_Obekt::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    return TRUE;
}
