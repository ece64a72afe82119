// Answers for modal interaction when nobody is at the screen.
//
// With no responder installed, message boxes, common dialogs, modal dialogs
// and popup menus are shown for real and wait for the user. A test installs a
// responder: every such request then goes to it instead, synchronously, and
// the code under test sees the answer as if the user had given it.
#pragma once

#include "platform/Types.h"

#include <string>

class CDialog;
class CFileDialog;
class CColorDialog;
class CMenu;
class CWnd;

namespace platform {

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    UINT type = MB_OK;  // buttons | icon
    UINT Buttons() const { return type & MB_TYPEMASK; }
    UINT Icon() const { return type & MB_ICONMASK; }
};

class ModalResponder {
public:
    virtual ~ModalResponder() = default;
    // Returns the pressed button (IDOK, IDYES, IDNO, IDCANCEL).
    virtual int OnMessageBox(const MessageBoxRequest& box) = 0;
    // Fill in the dialog's chosen path (SetPathForResponder) and return true for OK.
    virtual bool OnFileDialog(CFileDialog& dialog) = 0;
    // Set the chosen colour (SetColorForResponder) and return true for OK.
    virtual bool OnColorDialog(CColorDialog& dialog) = 0;
    // Set `folder` and return true for OK.
    virtual bool OnFolderDialog(const std::string& title, std::string& folder) = 0;
    // The dialog has run OnInitDialog; set its controls and press a button
    // (for example dialog.PressButton(IDOK)). Returns nothing: DoModal returns
    // the result with which the dialog ended (IDCANCEL if it did not end).
    virtual void OnModalDialog(CDialog& dialog) = 0;
    // Return the chosen command id, or 0 when the menu is dismissed.
    virtual UINT OnPopupMenu(CMenu& menu, CPoint at) = 0;
};

// nullptr switches back to real, interactive dialogs.
void SetModalResponder(ModalResponder* responder);
ModalResponder* GetModalResponder();

}  // namespace platform
