/*
 * Shows a message box either through an installed modal responder or as a QMessageBox, after
 * telling the owning window it is going idle. RunQtMessageBox adds the buttons that ButtonsOf
 * gives for the request, in that order, makes the first one the default and maps the clicked
 * button back to its result. A box closed without a button picked gives the result of
 * EscapeResultOf. ModalParent and NotifyOwnerIdle are shared with menus, which call them with
 * MSGF_MENU.
 */
#include "platform/MessageBox.h"

#include "platform/Responder.h"
#include "platform/internal/BoxButtons.h"
#include "platform/qt/App.h"
#include "platform/qt/Window.h"
#include "platform/qt/internal/ModalParent.h"
#include "platform/qt/internal/WindowAccess.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <vector>

namespace {

using platform::internal::BoxButton;
using platform::internal::ButtonsOf;
using platform::internal::EscapeResultOf;

// One role for all buttons: Qt then keeps them in the order they are added
// (OK before Отмена, Да before Нет) instead of the desktop's order of roles.
// Escape and the default button are set explicitly.
constexpr QMessageBox::ButtonRole kButtonRole = QMessageBox::ActionRole;

QMessageBox::Icon QtIconOf(UINT icon)
{
    switch (icon) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    // Any other icon code, zero included, shows no icon.
    default: return QMessageBox::NoIcon;
    }
}

int RunQtMessageBox(CWnd* owner, const platform::MessageBoxRequest& request)
{
    QMessageBox box(platform::internal::ModalParent(owner));
    box.setWindowTitle(QString::fromStdString(request.caption));
    // Plain text, so characters that look like markup show as written.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(request.text));
    box.setIcon(QtIconOf(request.Icon()));

    const std::vector<BoxButton> shown = ButtonsOf(request.Buttons());
    const int escapeResult = EscapeResultOf(request.Buttons());
    std::vector<QPushButton*> buttons;
    for (const BoxButton& each : shown) {
        QPushButton* button = box.addButton(QString::fromUtf8(each.text), kButtonRole);
        buttons.push_back(button);
        // The button whose result equals the escape result is the one that Esc picks.
        if (each.result == escapeResult)
            box.setEscapeButton(button);
    }
    // front() needs at least one button from ButtonsOf.
    box.setDefaultButton(buttons.front());

    box.exec();
    // When no added button was clicked, the escape result is returned.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i])
            return shown[i].result;
    }
    return escapeResult;
}

}  // namespace

namespace platform::internal {

void NotifyOwnerIdle(CWnd* owner, UINT why, CWnd* who)
{
    TakeMouseCapture();
    // Without an owner the main window is told; `who` itself is never told about itself.
    CWnd* window = owner != nullptr ? owner->GetTopLevel() : AfxGetMainWnd();
    if (window != nullptr && window != who && window->IsWindow())
        window->OnEnterIdle(why, who);
}

QWidget* ModalParent(const CWnd* owner)
{
    if (owner != nullptr) {
        if (QWidget* widget = NativeWidget(owner))
            return widget->window();
    }
    // With no owner widget, the application's active window is used, which may be null and leaves
    // the box without a parent.
    return QApplication::activeWindow();
}

}  // namespace platform::internal

int MessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type)
{
    // An empty caption is replaced by the application name.
    const platform::MessageBoxRequest request{text, caption.empty() ? platform::kApplicationName : caption, type};
    platform::internal::NotifyOwnerIdle(owner, MSGF_DIALOGBOX);
    if (platform::ModalResponder* responder = platform::GetModalResponder())
        return responder->OnMessageBox(request);
    return RunQtMessageBox(owner, request);
}

int AfxMessageBox(const std::string& text, UINT type)
{
    return MessageBox(nullptr, text, platform::kApplicationName, type);
}
