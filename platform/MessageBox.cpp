/*
 * Shows a Windows-style message box through Qt. MessageBox builds a request, putting the
 * application name in place of an empty caption, and hands it to the modal responder when one is
 * set; otherwise a QMessageBox is run. The MB_ button set chooses the buttons, their order, the
 * default button and the answer for Escape. The ID of the clicked button is returned, and a box
 * left without a matching click gives the Escape answer.
 */
#include "platform/MessageBox.h"

#include "platform/Responder.h"
#include "platform/internal/ModalParent.h"
#include "platform/internal/WindowAccess.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <vector>

namespace {

// `result` is the ID returned when this button is pressed; `text` is its label.
struct BoxButton {
    int result;
    const char* text;
};

constexpr BoxButton kOk{IDOK, "OK"};
constexpr BoxButton kCancel{IDCANCEL, "Отмена"};
constexpr BoxButton kYes{IDYES, "Да"};
constexpr BoxButton kNo{IDNO, "Нет"};

// One role for all buttons: Qt then keeps them in the order they are added,
// the original's order, instead of the desktop's order of roles. Escape and
// the default button are set explicitly.
constexpr QMessageBox::ButtonRole kButtonRole = QMessageBox::ActionRole;

// In the order the box shows them; the first is the default button.
std::vector<BoxButton> ButtonsOf(UINT buttons)
{
    switch (buttons) {
    case MB_OKCANCEL: return {kOk, kCancel};
    case MB_YESNO: return {kYes, kNo};
    case MB_YESNOCANCEL: return {kYes, kNo, kCancel};
    // Any other set, MB_OK among them, shows OK alone.
    default: return {kOk};
    }
}

// What Escape (and the title bar's close box) answers.
int EscapeResultOf(UINT buttons)
{
    switch (buttons) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    // Yes/No has no Cancel, so Escape answers No.
    case MB_YESNO: return IDNO;
    default: return IDOK;
    }
}

QMessageBox::Icon QtIconOf(UINT icon)
{
    switch (icon) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    // Icon values not listed here show no icon.
    default: return QMessageBox::NoIcon;
    }
}

int RunQtMessageBox(CWnd* owner, const platform::MessageBoxRequest& request)
{
    // Parented to the owner's top-level window, so the box stays modal over it.
    QMessageBox box(platform::internal::ModalParent(owner));
    box.setWindowTitle(QString::fromStdString(request.caption));
    // Plain text, so angle brackets or ampersands in a message are shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(request.text));
    box.setIcon(QtIconOf(request.Icon()));

    const std::vector<BoxButton> shown = ButtonsOf(request.Buttons());
    const int escapeResult = EscapeResultOf(request.Buttons());
    std::vector<QPushButton*> buttons;
    for (const BoxButton& each : shown) {
        QPushButton* button = box.addButton(QString::fromUtf8(each.text), kButtonRole);
        buttons.push_back(button);
        // The button whose ID equals the Escape answer also answers Escape and the close box; for
        // MB_OK that is OK itself.
        if (each.result == escapeResult)
            box.setEscapeButton(button);
    }
    // ButtonsOf always returns at least one button, so front() is valid.
    box.setDefaultButton(buttons.front());

    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i])
            return shown[i].result;
    }
    // Reached when no added button was clicked; the answer is the same as for Escape.
    return escapeResult;
}

}  // namespace

namespace platform::internal {

QWidget* ModalParent(const CWnd* owner)
{
    if (owner != nullptr) {
        if (QWidget* widget = NativeWidget(owner))
            return widget->window();
    }
    // Without an owner, or without a widget for it, the active window is used, which may be null
    // and leave the box unparented.
    return QApplication::activeWindow();
}

}  // namespace platform::internal

int MessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type)
{
    const platform::MessageBoxRequest request{text, caption.empty() ? platform::kApplicationName : caption, type};
    // When a responder is installed, it gives the answer and no box is shown.
    if (platform::ModalResponder* responder = platform::GetModalResponder())
        return responder->OnMessageBox(request);
    return RunQtMessageBox(owner, request);
}

int AfxMessageBox(const std::string& text, UINT type)
{
    // No owner, so the box is parented to the active window.
    return MessageBox(nullptr, text, platform::kApplicationName, type);
}
