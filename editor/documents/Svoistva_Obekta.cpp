/*
 * A dialog that edits one size coefficient: DoDataExchange ties it to its field, and OnOK closes
 * only on a positive number.
 */
#include "documents/Svoistva_Obekta.h"

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

const char kSizeCoefficientNotPositiveMessage[] = "Коэфициент размера должен быть больше нуля.";

CSvoistva_Obekta::CSvoistva_Obekta(CWnd* parent) : CDialog(IDD_SVOISTVA_OBEKTA, parent) {}

void CSvoistva_Obekta::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SIZE_COEFFICIENT, m_SizeCoefficient);
}

BOOL CSvoistva_Obekta::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    return TRUE;
}

// The coefficient shown stays what it was until a valid one is accepted.
void CSvoistva_Obekta::OnOK()
{
    // Kept so that a refused value puts back what was shown.
    const double shown = m_SizeCoefficient;
    // Fails on text that is not a number, and the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    if (m_SizeCoefficient <= 0.0) {
        m_SizeCoefficient = shown;
        MessageBox(kSizeCoefficientNotPositiveMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    EndDialog(IDOK);
}
