/*
 * A lamp-name dialog: m_Name moves between the opener and the name edit by data exchange, and OnOK
 * reads the edit itself to decide whether closing is allowed.
 */
#include "materials/Nem_Lamp.h"

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

namespace {

constexpr char kEmptyNameMessage[] = "Введите название лампы.";

}  // namespace

CNem_Lamp::CNem_Lamp(CWnd* parent) : CDialog(IDD_NEM_LAMP, parent) {}

void CNem_Lamp::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LAMP_NAME_EDIT, m_Name);
}

BOOL CNem_Lamp::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    return TRUE;
}

void CNem_Lamp::OnOK()
{
    // The edit is read directly, before any exchange. A name made only of spaces is not empty and
    // passes.
    if (GetDlgItemText(IDC_LAMP_NAME_EDIT).empty()) {
        MessageBox(kEmptyNameMessage, "", MB_OK);
        return;
    }
    CDialog::OnOK();
}
