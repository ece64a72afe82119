// Modal dialogs made from registered templates, and dialog data exchange.
//
// The modal run is split into BeginModal (create, lay out, initialise, show),
// RunModalLoop (wait for EndDialog) and DestroyWindow, so that tests can drive
// a dialog without a blocking loop.
#pragma once

#include "platform/qt/Window.h"

#include <memory>
#include <string>
#include <vector>

class CDataExchange;

class CDialog : public CWnd {
public:
    // Without a parent the dialog is owned by the application's main window
    // (when there is one), and modal over it.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Also ends a running modal loop (with IDCANCEL when nothing ended it).
    BOOL DestroyWindow() override;

    // With a modal responder installed (and this not the application's main
    // window) the responder plays the user; otherwise a real modal loop runs.
    // Returns the EndDialog result, or -1 when the window could not be made.
    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();  // UpdateData(FALSE), TRUE
    virtual void OnOK();          // UpdateData(TRUE), then EndDialog(IDOK)
    virtual void OnCancel();      // EndDialog(IDCANCEL)
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // As if the user clicked button `id`: IDOK -> OnOK, IDCANCEL -> OnCancel,
    // other ids -> OnCommand(id).
    void PressButton(int id);
    int GetModalResult() const;
    bool IsModalEnded() const;

    // Creates the window from its template: OnCreate (-1 refuses), the
    // controls, the menu bar, OnSize at the template size, OnInitDialog, and
    // shows it when `show` (unless OnInitDialog showed it already).
    BOOL BeginModal(bool show = true);
    // Waits in a nested event loop until EndDialog; returns the result.
    int RunModalLoop();

    UINT TemplateId() const { return m_templateId; }
    CWnd* ParentWindow() const { return m_parent; }

private:
    void CreateTemplateControls(const DialogTemplate& dialogTemplate);
    bool HandleDialogKey(int vk);
    CWnd* ModalOwner() const;
    int DefaultButtonId() const;

    UINT m_templateId;
    CWnd* m_parent;
    int m_modalResult = 0;
    bool m_modalEnded = false;
    void* m_loop = nullptr;  // the running QEventLoop, if any
    std::vector<std::unique_ptr<CWnd>> m_templateControls;
};

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    // Shows the box for a bad value in control `id`, focuses it and stops the exchange.
    void Fail(int id, const std::string& message);

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
    bool m_failed = false;
};

// Numbers are written and read in the "C" locale whatever the user's locale.
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);  // written with %.15g
void DDX_Text(CDataExchange* pDX, int id, float& value);   // written with %.6g
// The number a whole text gives as DDX_Text reads a double ("C" locale, an
// optional sign, no infinities or NaNs); false when the text is no number.
bool ParseExchangedNumber(const std::string& text, double& value);
void DDX_Check(CDataExchange* pDX, int id, int& value);
// The radio group that starts at `firstId`; -1 when none is checked.
void DDX_Radio(CDataExchange* pDX, int firstId, int& value);
// Makes `control` address the existing template control `id`.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
void DDX_Slider(CDataExchange* pDX, int id, int& value);
void DDX_LBIndex(CDataExchange* pDX, int id, int& value);
void DDX_CBIndex(CDataExchange* pDX, int id, int& value);
