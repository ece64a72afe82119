/*
 * Runs template-based modal dialogs and exchanges data between their controls and variables.
 * BeginModal finds the template, creates an owned top-level window, installs Esc/Enter and close
 * handlers, runs OnCreate, creates the template's controls, attaches any menu, sizes, centres,
 * calls OnInitDialog and shows the window. DoModal then either lets a registered responder answer
 * or spins a nested QEventLoop until EndDialog records a result and quits it, and finally destroys
 * the window. Button presses go through PressButton: OnCommand first, then OnOK or OnCancel. The
 * DDX functions read or write one control each; a failed parse marks the exchange failed and later
 * exchanges in that pass do nothing.
 */
#include "platform/qt/Dialog.h"

#include "platform/qt/App.h"
#include "platform/qt/Controls.h"
#include "platform/MessageBox.h"
#include "platform/Responder.h"
#include "platform/qt/internal/MenuBar.h"
#include "platform/qt/internal/ModalParent.h"
#include "platform/qt/internal/WindowAccess.h"
#include "platform/qt/internal/WindowState.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <charconv>
#include <string_view>

using namespace platform::internal;

namespace platform::internal {

// Dialogs take commands through PressButton, so IDOK and IDCANCEL reach OnOK and OnCancel when
// OnCommand declines them.
void DispatchCommand(CWnd& target, UINT id)
{
    if (auto* dialog = dynamic_cast<CDialog*>(&target)) {
        dialog->PressButton(static_cast<int>(id));
        return;
    }
    target.OnCommand(id);
}

}  // namespace platform::internal

namespace {

// Several template kinds share one wrapper class; an unlisted kind gets a plain CWnd.
std::unique_ptr<CWnd> MakeTemplateControl(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Static:
    case ControlKind::IconStatic:
    case ControlKind::Frame: return std::make_unique<CStatic>();
    case ControlKind::Edit: return std::make_unique<CEdit>();
    case ControlKind::GroupBox:
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return std::make_unique<CButton>();
    case ControlKind::ListBox: return std::make_unique<CListBox>();
    case ControlKind::ComboBox: return std::make_unique<CComboBox>();
    case ControlKind::Slider: return std::make_unique<CSliderCtrl>();
    case ControlKind::Tree: return std::make_unique<CTreeCtrl>();
    }
    return std::make_unique<CWnd>();
}

// A frame control of a template that names no frame kind is etched.
DWORD TemplateStyle(const ControlTemplate& control)
{
    // Every template control is forced to be a visible child. An icon static's type bits are
    // replaced by SS_ICON whatever the template says.
    DWORD style = control.style | WS_CHILD | WS_VISIBLE;
    if (control.kind == ControlKind::Frame && (style & SS_TYPEMASK) != SS_BLACKFRAME)
        style = (style & ~SS_TYPEMASK) | SS_ETCHEDFRAME;
    if (control.kind == ControlKind::IconStatic)
        style = (style & ~SS_TYPEMASK) | SS_ICON;
    return style;
}

}  // namespace

// Only stores the template id and parent; the window is made by BeginModal.
CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog()
{
    // A still-running modal loop is ended with IDCANCEL before the window goes.
    if (IsWindow())
        CDialog::DestroyWindow();
}

BOOL CDialog::DestroyWindow()
{
    if (!IsWindow())
        return FALSE;
    // Quitting the loop first makes RunModalLoop return IDCANCEL. Template controls are released
    // only after the base window is destroyed.
    if (m_loop && !m_modalEnded)
        EndDialog(IDCANCEL);
    const BOOL destroyed = CWnd::DestroyWindow();
    m_templateControls.clear();
    return destroyed;
}

void CDialog::CreateTemplateControls(const DialogTemplate& dialogTemplate)
{
    for (const ControlTemplate& control : dialogTemplate.controls) {
        std::unique_ptr<CWnd> window = MakeTemplateControl(control.kind);
        // A control whose creation fails is freed at once; the rest are owned until DestroyWindow.
        if (window->CreateControl(control.kind, control.text, TemplateStyle(control), control.rect, this, control.id))
            m_templateControls.push_back(std::move(window));
    }
}

BOOL CDialog::BeginModal(bool show)
{
    const DialogTemplate* dialogTemplate = platform::FindDialogTemplate(m_templateId);
    // Fails without a template or when the window already exists.
    if (!dialogTemplate || IsWindow())
        return FALSE;
    m_modalEnded = false;
    m_modalResult = 0;
    if (!CreateTopLevelWindow(*this, ModalOwner(), dialogTemplate->caption, dialogTemplate->clientSize))
        return FALSE;
    State().dialogKey = [this](int vk) { return HandleDialogKey(vk); };
    State().closeRequested = [this] { PressButton(IDCANCEL); };
    // OnCreate returning -1 tears the window down and fails.
    if (OnCreate() == -1) {
        DestroyWindow();
        return FALSE;
    }
    CreateTemplateControls(*dialogTemplate);
    if (dialogTemplate->menuId != 0) {
        if (QMenuBar* menuBar = CreateMenuBar(dialogTemplate->menuId, this, NativeWidget(this)))
            AttachMenuBar(*this, menuBar);
    }
    DeliverClientSize(*this, SIZE_RESTORED, true);
    // Delivering the client size can close the dialog, hence the check.
    if (!IsWindow())
        return FALSE;
    CentreOverOwner(*this);
    OnInitDialog();
    // A dialog already ended, for example by OnInitDialog, is not shown.
    if (show && IsWindow() && !IsWindowVisible() && !m_modalEnded)
        ShowWindow(SW_SHOW);
    return IsWindow() ? TRUE : FALSE;
}

// Without a parent a dialog belongs to the application's main window, so
// that it is modal over that window.
CWnd* CDialog::ModalOwner() const
{
    if (m_parent)
        return m_parent;
    CWnd* main = AfxGetMainWnd();
    // The main window qualifies only when it is not this dialog and exists.
    return main && main != this && main->IsWindow() ? main : nullptr;
}

int CDialog::RunModalLoop()
{
    // A dialog ended before the loop starts returns its result without entering the loop.
    if (!IsWindow() || m_modalEnded)
        return m_modalEnded ? m_modalResult : IDCANCEL;
    QEventLoop loop;
    // EndDialog quits the loop through this pointer, which is cleared once exec returns.
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    return m_modalEnded ? m_modalResult : IDCANCEL;
}

INT_PTR CDialog::DoModal()
{
    platform::ModalResponder* responder = platform::GetModalResponder();
    // A responder answers every dialog except the main window itself, and such a dialog is never
    // shown.
    const bool answeredByResponder = responder && AfxGetMainWnd() != this;
    if (!BeginModal(!answeredByResponder))
        return -1;
    platform::internal::NotifyOwnerIdle(ModalOwner(), MSGF_DIALOGBOX, this);
    int result = IDCANCEL;
    if (answeredByResponder) {
        responder->OnModalDialog(*this);
        // A responder that does not end the dialog yields IDCANCEL; a failed BeginModal yields -1.
        result = m_modalEnded ? m_modalResult : IDCANCEL;
    } else {
        result = RunModalLoop();
    }
    DestroyWindow();
    return result;
}

BOOL CDialog::OnInitDialog()
{
    // Loads the variables into the controls.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed validation keeps the dialog open.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result)
{
    // Hides but does not destroy; DoModal destroys afterwards.
    m_modalResult = result;
    m_modalEnded = true;
    if (QWidget* widget = NativeWidget(this))
        widget->hide();
    if (m_loop)
        static_cast<QEventLoop*>(m_loop)->quit();
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    // TRUE reads the controls into the variables and validates; FALSE writes the variables into
    // the controls.
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return exchange.m_failed ? FALSE : TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::PressButton(int id)
{
    // A true return from OnCommand means the command was handled.
    if (OnCommand(static_cast<UINT>(id)))
        return;
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

int CDialog::GetModalResult() const { return m_modalResult; }
bool CDialog::IsModalEnded() const { return m_modalEnded; }

int CDialog::DefaultButtonId() const
{
    // The first child of the default push button kind wins; with none, IDOK is used.
    for (CWnd* child : ChildWindows(*this)) {
        if (child->GetControlKind() == ControlKind::DefPushButton)
            return child->GetDlgCtrlID();
    }
    return IDOK;
}

// Esc cancels and Enter presses the default button, whatever has the focus;
// a focused push button takes Enter for itself.
bool CDialog::HandleDialogKey(int vk)
{
    if (vk == VK_ESCAPE) {
        PressButton(IDCANCEL);
        return true;
    }
    if (vk != VK_RETURN)
        return false;
    QWidget* top = NativeWidget(this);
    QWidget* focus = top ? top->focusWidget() : nullptr;
    // A focused, enabled push button presses its own id instead of the default.
    if (auto* button = qobject_cast<QPushButton*>(focus); button && button->isEnabled()) {
        if (CWnd* owner = WindowFromNative(button)) {
            PressButton(owner->GetDlgCtrlID());
            return true;
        }
    }
    PressButton(DefaultButtonId());
    return true;
}

// Data exchange ---------------------------------------------------------------

namespace {

// Shown on a parse failure: this for double and float fields, the next for int fields.
constexpr const char* kEnterNumber = "Введите число.";
constexpr const char* kEnterInteger = "Введите целое число.";
// Digits that give doubles and floats back unchanged in the common cases.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 6;
// On a to_chars error the formatters return an empty string.
constexpr std::size_t kNumberBufferSize = 64;

std::string_view Trimmed(std::string_view text)
{
    // Only spaces, tabs, CR and LF are trimmed; an all-blank text becomes empty.
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// The whole text must be one number in the "C" locale's notation (a leading
// '+' allowed, no infinities or NaNs); whatever the user's locale says.
template <typename Number>
bool ParseNumber(const std::string& text, Number& value)
{
    std::string_view digits = Trimmed(text);
    // from_chars rejects '+', so one is dropped; "+-5" keeps its '+' and fails the lead check.
    // Example: " -3.5 " trims to "-3.5" and its lead '3' passes.
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    const std::size_t signLength = !digits.empty() && digits[0] == '-' ? 1 : 0;
    if (digits.size() <= signLength)
        return false;
    const char lead = digits[signLength];
    // Requiring a digit or '.' rejects "inf" and "nan", which from_chars would otherwise parse.
    if (!(lead >= '0' && lead <= '9') && lead != '.')
        return false;
    Number parsed{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // Trailing text or an out-of-range value fails, and the value is left unchanged.
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    value = parsed;
    return true;
}

template <typename Number>
std::string FormatNumber(Number value, int digits)
{
    char buffer[kNumberBufferSize];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string FormatNumber(int value)
{
    char buffer[kNumberBufferSize];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Returns null after a failure or for an unknown id, so every later exchange in that pass is
// skipped.
CWnd* ExchangeControl(CDataExchange* pDX, int id)
{
    if (!pDX || pDX->m_failed || !pDX->m_pDlgWnd)
        return nullptr;
    return pDX->m_pDlgWnd->GetDlgItem(id);
}

template <typename Number>
void ExchangeNumber(CDataExchange* pDX, int id, Number& value, const char* message, std::string (*format)(Number))
{
    CWnd* control = ExchangeControl(pDX, id);
    if (!control)
        return;
    // Loading writes formatted text; saving parses, and on failure leaves the value unchanged and
    // reports it.
    if (!pDX->m_bSaveAndValidate) {
        control->SetWindowText(format(value));
        return;
    }
    if (!ParseNumber(control->GetWindowText(), value))
        pDX->Fail(id, message);
}

// Example: 0.1 formats as "0.1" with 15 digits.
std::string FormatDouble(double value) { return FormatNumber(value, kDoubleDigits); }
std::string FormatFloat(float value) { return FormatNumber(value, kFloatDigits); }
std::string FormatInt(int value) { return FormatNumber(value); }

}  // namespace

void CDataExchange::Fail(int id, const std::string& message)
{
    // Marks the exchange failed, shows the message, focuses the control and selects a line edit's
    // text.
    m_failed = true;
    ::MessageBox(m_pDlgWnd, message, "", MB_OK | MB_ICONEXCLAMATION);
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (!control)
        return;
    control->SetFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(NativeWidget(control)))
        edit->selectAll();
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value)
{
    CWnd* control = ExchangeControl(pDX, id);
    if (!control)
        return;
    // Text is copied unchanged in both directions.
    if (pDX->m_bSaveAndValidate)
        value = control->GetWindowText();
    else
        control->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value) { ExchangeNumber(pDX, id, value, kEnterInteger, FormatInt); }

void DDX_Text(CDataExchange* pDX, int id, double& value)
{
    ExchangeNumber(pDX, id, value, kEnterNumber, FormatDouble);
}

void DDX_Text(CDataExchange* pDX, int id, float& value) { ExchangeNumber(pDX, id, value, kEnterNumber, FormatFloat); }

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    CWnd* control = ExchangeControl(pDX, id);
    if (!control)
        return;
    // Loading any value other than BST_CHECKED unchecks the button.
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(pDX->m_pDlgWnd->IsDlgButtonChecked(id));
    else
        pDX->m_pDlgWnd->CheckDlgButton(id, value == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED);
}

void DDX_Radio(CDataExchange* pDX, int firstId, int& value)
{
    if (!ExchangeControl(pDX, firstId))
        return;
    // The value is the index within the radio group, or -1 when none is checked. Loading an
    // out-of-range value unchecks all of them.
    const std::vector<CWnd*> group = RadioGroup(*pDX->m_pDlgWnd, firstId);
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i) {
            auto* button = qobject_cast<QAbstractButton*>(NativeWidget(group[i]));
            if (button && button->isChecked()) {
                value = static_cast<int>(i);
                break;
            }
        }
        return;
    }
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (auto* button = qobject_cast<QAbstractButton*>(NativeWidget(group[i])))
            button->setChecked(static_cast<int>(i) == value);
    }
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    // Binds the wrapper to the existing control's native widget once; an already-bound wrapper is
    // left alone.
    if (control.IsWindow())
        return;
    if (CWnd* existing = ExchangeControl(pDX, id))
        AttachWindow(control, NativeWidget(existing));
}

void DDX_Slider(CDataExchange* pDX, int id, int& value)
{
    CWnd* control = ExchangeControl(pDX, id);
    auto* slider = control ? qobject_cast<QSlider*>(NativeWidget(control)) : nullptr;
    if (!slider)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = slider->value();
        return;
    }
    // Blocks signals so that loading does not emit value-change notifications.
    const QSignalBlocker blocker(slider);
    slider->setValue(value);
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& value)
{
    CWnd* control = ExchangeControl(pDX, id);
    auto* list = control ? dynamic_cast<CListBox*>(control) : nullptr;
    if (!list)
        return;
    // Indices pass through as given.
    if (pDX->m_bSaveAndValidate)
        value = list->GetCurSel();
    else
        list->SetCurSel(value);
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& value)
{
    CWnd* control = ExchangeControl(pDX, id);
    auto* combo = control ? dynamic_cast<CComboBox*>(control) : nullptr;
    if (!combo)
        return;
    // Indices pass through as given.
    if (pDX->m_bSaveAndValidate)
        value = combo->GetCurSel();
    else
        combo->SetCurSel(value);
}

// Gives other code the same strict parsing the double fields use.
bool ParseExchangedNumber(const std::string& text, double& value) { return ParseNumber(text, value); }
