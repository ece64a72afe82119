/*
 * Asks which way a slope runs and keeps the answer in m_Direction. Each of the two slope buttons
 * sets the direction and closes the dialog the OK way, and every other command goes to the base
 * dialog. The question text is filled in through data exchange before the dialog shows.
 */
#include "drawing/Opredelenie_Naklona.h"

#include "platform/qt/Controls.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

COpredelenie_Naklona::COpredelenie_Naklona(CWnd* parent) : CDialog(IDD_OPREDELENIE_NAKLONA, parent) {}

COpredelenie_Naklona::~COpredelenie_Naklona() = default;

void COpredelenie_Naklona::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SLOPE_QUESTION_TEXT, m_Question);
}

BOOL COpredelenie_Naklona::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    if (auto* icon = dynamic_cast<CStatic*>(GetDlgItem(IDC_SLOPE_ICON)))
        icon->SetIcon(LoadIcon(IDI_SLOPE_QUESTION));
    // A second opening of the same object starts again from into the screen, so an earlier
    // from-screen answer does not carry over.
    m_Direction = SLOPE_INTO_SCREEN;
    return TRUE;
}

BOOL COpredelenie_Naklona::OnCommand(UINT id)
{
    switch (id) {
    case IDC_SLOPE_INTO_SCREEN:
        OnSlopeIntoScreen();
        return TRUE;
    case IDC_SLOPE_FROM_SCREEN:
        OnSlopeFromScreen();
        return TRUE;
    default:
        return CDialog::OnCommand(id);
    }
}

void COpredelenie_Naklona::OnSlopeIntoScreen()
{
    m_Direction = SLOPE_INTO_SCREEN;
    // The direction is set before the dialog closes, so the answer is in place when it ends.
    CDialog::OnOK();
}

void COpredelenie_Naklona::OnSlopeFromScreen()
{
    m_Direction = SLOPE_FROM_SCREEN;
    CDialog::OnOK();
}
