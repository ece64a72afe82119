#include "shell/Ortavel.h"

#include "platform/MessageBox.h"
#include "resources/EditorResources.h"
#include "shell/OrtavelDlg.h"

namespace {
constexpr int kStartupFailureExitCode = 1;
}

COrtavelApp theApp;

BOOL COrtavelApp::InitInstance()
{
    RegisterEditorResources();
    COrtavelDlg dlg;
    m_pMainWnd = &dlg;
    const INT_PTR result = dlg.DoModal();
    m_pMainWnd = nullptr;
    if (result == -1) {
        // Without a window there is nothing else to show the user.
        std::string text = "Не удалось запустить редактор.";
        if (!dlg.StartupError().empty())
            text += "\n" + dlg.StartupError();
        AfxMessageBox(text, MB_ICONSTOP);
        SetExitCode(kStartupFailureExitCode);
    }
    // No message pump after the dialog: returning ends the program.
    return FALSE;
}
