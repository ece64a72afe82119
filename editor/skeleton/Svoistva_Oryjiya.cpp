/*
 * Creates the weapon properties dialog from its template, then sets the template font after the
 * base initialization.
 */
#include "skeleton/Svoistva_Oryjiya.h"

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

CSvoistva_Oryjiya::CSvoistva_Oryjiya(CWnd* parent) : CDialog(IDD_SVOISTVA_ORYJIYA, parent) {}

BOOL CSvoistva_Oryjiya::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    return TRUE;
}
