/*
 * A modal joint-name dialog: data exchange moves the name field into m_Name, start-up applies the
 * template font, and "OK" while the name is empty shows a message and leaves the dialog open.
 */
#include "skeleton/Nem_Charnir.h"

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

namespace {

constexpr char kEmptyNameMessage[] = "Введите название шарнира.";

}  // namespace

CNem_Charnir::CNem_Charnir(CWnd* parent) : CDialog(IDD_NEM_CHARNIR, parent) {}

void CNem_Charnir::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_JOINT_NAME, m_Name);
}

BOOL CNem_Charnir::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    return TRUE;
}

void CNem_Charnir::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_Name.empty()) {
        MessageBox(kEmptyNameMessage, "", MB_OK);
        return;
    }
    CDialog::OnOK();
}
