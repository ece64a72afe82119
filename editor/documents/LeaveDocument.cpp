// Leaving the open document: Esc and the close box end the editor, New and
// the open commands replace the document. Each goes ahead at once while the
// document is as it was filed, and otherwise only after the user chose to
// save it (and the save succeeded) or to drop the changes.
#include "documents/DocumentFile.h"

#include "shell/OrtavelDlg.h"

#include "platform/MessageBox.h"

namespace {

// A change, or a drag that may yet make one, or a lightmap image owed to the
// next save (the build's own, kept out of the saved pair by "Нет"), which
// leaving would lose.
bool HoldsUnsavedWork(const COrtavelDlg& dlg)
{
    SettleDrawingChange();
    return g_DocumentModified == 1 || DrawingChangeUnderWay() || dlg.SaveOwesLightmapImage(g_DocumentPath);
}

}  // namespace

bool COrtavelDlg::MayLeaveDocument()
{
    if (!HoldsUnsavedWork(*this))
        return true;
    const int answer = MessageBox(KindTexts(g_DocumentKind).saveQuestion, platform::kApplicationName,
                                  MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO)
        return true;
    if (answer != IDYES)
        return false;
    OnSave();
    return !HoldsUnsavedWork(*this);
}

void COrtavelDlg::OnCancel()
{
    if (!MayLeaveDocument())
        return;
    CDialog::OnCancel();
}
