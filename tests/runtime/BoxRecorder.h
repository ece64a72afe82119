// A ModalResponder for the runtime's tests, which have no dialogs: it answers
// every message box with OK and keeps it. Installed while it lives; a box
// count other than the expected one when it ends fails the test, naming the
// boxes. Any other modal request fails the test at once.
#pragma once

#include "platform/Responder.h"

#include <string>
#include <vector>

class BoxRecorder : public platform::ModalResponder {
public:
    explicit BoxRecorder(std::size_t expectedBoxes = 0);
    ~BoxRecorder() override;
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<platform::MessageBoxRequest> boxes;

    int OnMessageBox(const platform::MessageBoxRequest& box) override;
    bool OnFileDialog(CFileDialog& dialog) override;
    bool OnColorDialog(CColorDialog& dialog) override;
    bool OnFolderDialog(const std::string& title, std::string& folder) override;
    void OnModalDialog(CDialog& dialog) override;
    UINT OnPopupMenu(CMenu& menu, CPoint at) override;

private:
    std::size_t m_expected;
    platform::ModalResponder* m_previous;
};
