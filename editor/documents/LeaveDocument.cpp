// Leaving the editor: Esc and the close box end it at once while the
// document is as it was filed, and otherwise only after the user chose to
// save it (and the save succeeded) or to drop the changes.
#include "documents/DocumentFile.h"

#include "shell/OrtavelDlg.h"

#include "platform/MessageBox.h"

namespace {

// True when the editor may end: the changes were saved, or the user agreed
// to lose them. A cancelled or failed save keeps the editor open.
bool SavedOrDropped(COrtavelDlg& dlg)
{
    const int answer = dlg.MessageBox(KindTexts(g_DocumentKind).saveQuestion, platform::kApplicationName,
                                      MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO)
        return true;
    if (answer != IDYES)
        return false;
    dlg.OnSave();
    return g_DocumentModified == 0;
}

}  // namespace

void COrtavelDlg::OnCancel()
{
    if (g_DocumentModified == 1 && !SavedOrDropped(*this))
        return;
    CDialog::OnCancel();
}
