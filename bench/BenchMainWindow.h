// The one main window the editor's benchmarks share; the benchmark program's
// main starts it before any benchmark runs.
#pragma once

#include "platform/Responder.h"
#include "platform/qt/CommonDialogs.h"
#include "platform/qt/Dialog.h"

#include <string>

class COrtavelDlg;

COrtavelDlg* BenchMainWindow();

// A menu command of the main window timed in two parts: its own work, and
// the one frame it ends with, drawn apart once the command has returned.
struct CommandSeconds {
    double work = 0.0;
    double frame = 0.0;
};
CommandSeconds TimeCommand(unsigned int commandId);

// Answers every file dialog with `file`, and each other dialog with OK when
// `acceptDialogs` is set; anything else that asks is counted as unexpected.
class BenchFileResponder : public platform::ModalResponder {
public:
    std::string file;
    bool acceptDialogs = false;
    int unexpected = 0;
    int OnMessageBox(const platform::MessageBoxRequest&) override { return ++unexpected, IDCANCEL; }
    bool OnFileDialog(CFileDialog& dialog) override
    {
        dialog.SetPathForResponder(file);
        return true;
    }
    bool OnColorDialog(CColorDialog&) override { return ++unexpected, false; }
    bool OnFolderDialog(const std::string&, std::string&) override { return ++unexpected, false; }
    void OnModalDialog(CDialog& dialog) override
    {
        if (acceptDialogs)
            dialog.PressButton(IDOK);
        else
            ++unexpected;
    }
    UINT OnPopupMenu(CMenu&, CPoint) override { return ++unexpected, 0u; }
};
