#include "documents/Save_Etiketka.h"

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

namespace {

// The question's top-left corner lies this far left of and above the
// middle of the client size it is given.
constexpr int kOffsetLeft = 105;
constexpr int kOffsetUp = 100;

}  // namespace

CSave_Etiketka::CSave_Etiketka(CWnd* parent) : CDialog(IDD_SAVE_ETIKETKA, parent) {}

CSave_Etiketka::~CSave_Etiketka() = default;

BOOL CSave_Etiketka::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    CRect shown;
    GetWindowRect(&shown);
    MoveWindow(m_ClientWidth / 2 - kOffsetLeft, m_ClientHeight / 2 - kOffsetUp, shown.Width(), shown.Height());
    return TRUE;
}
