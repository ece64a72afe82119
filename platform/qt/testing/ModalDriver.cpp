/*
 * Drives the modal windows a test opens, as if a user answered them. A timer, started when the
 * driver is built, polls every few milliseconds. Each tick looks for the target: the active popup
 * menu for menu commands, otherwise the active modal window or the visible top-level window with a
 * given title or text. Once the target is ready, or the give-up time has passed, the driver
 * records what the window shows and performs the one configured action, just once. If the action
 * fails while the window stays visible, the driver asks the window to close. The setters only
 * store the action and conditions; the accessors report whether it acted, whether it succeeded,
 * and what it saw.
 */
#include "platform/qt/testing/ModalDriver.h"

#include "platform/qt/testing/WindowSystem.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

namespace platform::test {

namespace {

// A QTimer also fires inside the nested event loop that a modal exec() runs, so polling reaches
// windows that block the test's own code.
constexpr int kPollMs = 5;

// One value per action setter; None, the initial value, makes Tick do nothing.
enum class Action {
    None,
    PressButton,
    PressKey,
    SendKeyToWindow,
    HoldKey,
    CloseWindow,
    TypeInField,
    ChooseFile,
    ChooseColor,
    ChooseMenuCommand
};

// Removes every '&', so a button labelled "&Yes" compares equal to "Yes".
QString WithoutMnemonics(QString text) { return text.remove(QLatin1Char('&')); }

// Only Esc, Enter and Space have a Qt key here; any other vk gives 0, and Perform then fails
// PressKey.
int QtKeyOf(int vk)
{
    switch (vk) {
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_RETURN: return Qt::Key_Return;
    case VK_SPACE: return Qt::Key_Space;
    default: return 0;
    }
}

// sendEvent delivers synchronously to `widget` itself: a press and then a release, with no
// modifiers.
void SendKeyTo(QWidget* widget, int qtKey)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

// The box's text as the user reads it: markup, if the box took the text as
// markup, is rendered away.
QString DisplayedText(const QMessageBox& box)
{
    // The label is found by its object name; without it the box's own text() stands.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr)
        return box.text();
    // Follows QLabel's choice: RichText, or AutoText that mightBeRichText accepts. For example,
    // "<b>Saved</b>" reads as "Saved".
    const bool markup = label->textFormat() == Qt::RichText ||
                        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return markup ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

// The exact title is tried first; only message boxes can also match by their displayed text.
bool Shows(const QWidget& window, const QString& titleOrText)
{
    if (window.windowTitle() == titleOrText)
        return true;
    const auto* box = qobject_cast<const QMessageBox*>(&window);
    return box != nullptr && DisplayedText(*box) == titleOrText;
}

// A message box's buttons in its own order; a dialog's push buttons in the
// order of its widgets.
std::vector<std::string> ButtonTexts(const QWidget& window)
{
    std::vector<std::string> texts;
    if (const auto* box = qobject_cast<const QMessageBox*>(&window)) {
        for (const QAbstractButton* button : box->buttons())
            texts.push_back(WithoutMnemonics(button->text()).toStdString());
        return texts;
    }
    // isVisibleTo skips buttons hidden inside the window, even while the window itself is not yet
    // shown.
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->isVisibleTo(&window))
            texts.push_back(WithoutMnemonics(button->text()).toStdString());
    }
    return texts;
}

std::vector<std::string> LabelTexts(const QWidget& window)
{
    std::vector<std::string> texts;
    // Labels with empty text are skipped.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&window) && !label->text().isEmpty())
            texts.push_back(WithoutMnemonics(label->text()).toStdString());
    }
    return texts;
}

// Through the native window, as the window system asks: a window may refuse
// (a dialog cancels instead), so the request itself is the success.
bool RequestWindowClose(QWidget* window)
{
    QWindow* native = NativeWindowOf(window);
    if (native == nullptr)
        return false;
    native->close();
    return true;
}

// The detailed list of a widget-based file dialog, as the user reads it.
std::vector<std::vector<std::string>> FileRows(const QWidget& window)
{
    std::vector<std::vector<std::string>> rows;
    // A window without the view named "treeView", or whose view has no model, gives no rows.
    const auto* view = window.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr || view->model() == nullptr)
        return rows;
    const QAbstractItemModel& model = *view->model();
    // Reads only the entries of the folder the view shows (its root index), one display string per
    // column.
    const QModelIndex folder = view->rootIndex();
    for (int row = 0; row < model.rowCount(folder); ++row) {
        std::vector<std::string> texts;
        for (int column = 0; column < model.columnCount(folder); ++column)
            texts.push_back(model.index(row, column, folder).data().toString().toStdString());
        rows.push_back(std::move(texts));
    }
    return rows;
}

// Every row has its type: the list has read each entry's details.
bool ShowsFileRows(const QWidget& window, int count)
{
    // Index 2 is the type column. Fewer rows than `count`, or any row with a short or empty type,
    // means the list is not ready yet.
    constexpr std::size_t kTypeColumn = 2;
    const std::vector<std::vector<std::string>> rows = FileRows(window);
    if (static_cast<int>(rows.size()) < count)
        return false;
    for (const std::vector<std::string>& row : rows)
        if (row.size() <= kTypeColumn || row[kTypeColumn].empty())
            return false;
    return true;
}

// Returns the first plain command whose data holds `id`; separators and submenu entries never
// match.
QAction* FindCommand(const QMenu& menu, UINT id)
{
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator() && action->menu() == nullptr && action->data().toUInt() == id)
            return action;
    }
    return nullptr;
}

}  // namespace

// Holds what the setters configured, the polling state, and what Record saw on the window.
struct ModalDriver::Impl {
    Action action = Action::None;
    std::string text;
    int vk = 0;
    COLORREF color = 0;
    UINT command = 0;
    int field = 0;
    std::function<bool()> ready;
    QString wantedWindow;  // empty: the active modal window

    QTimer poll;
    // Stays invalid until ReadyToAct first sees the target, so the give-up time counts from the
    // window's appearance.
    QElapsedTimer waiting;  // since the window was first seen
    // Once set, Tick returns at once; the action is never performed twice.
    bool acted = false;
    bool succeeded = false;
    std::string seenTitle;
    std::string seenText;
    std::vector<std::string> seenButtons;
    std::vector<std::string> seenLabels;
    // 0 means no wait for file rows.
    int fileRows = 0;
    std::vector<std::vector<std::string>> seenFileRows;

    void Tick();
    QWidget* Target() const;
    bool ReadyToAct(const QWidget& window);
    void Record(QWidget* window);
    bool Perform(QWidget* window);
    bool PressButtonOn(QWidget* window);
    bool TypeInFieldOf(QWidget* window);
    bool ChooseFileIn(QWidget* window);
    bool ChooseColorIn(QWidget* window);
    bool ChooseCommandIn(QWidget* window);
};

QWidget* ModalDriver::Impl::Target() const
{
    // A popup menu is not a modal widget, so menus are looked up separately; wantedWindow is not
    // used for them.
    if (action == Action::ChooseMenuCommand)
        return QApplication::activePopupWidget();
    if (wantedWindow.isEmpty())
        return QApplication::activeModalWidget();
    // Returns the first visible match; a hidden window, even one that still exists, is skipped.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && Shows(*window, wantedWindow))
            return window;
    }
    return nullptr;
}

bool ModalDriver::Impl::ReadyToAct(const QWidget& window)
{
    if (!waiting.isValid())
        waiting.start();
    // After kGiveUpMs the driver acts anyway, ignoring `ready` and `fileRows`, so a window that
    // never becomes ready cannot hang the test.
    if (waiting.elapsed() >= kGiveUpMs)
        return true;
    // With no predicate and no row count, the driver acts on the first tick that finds the window.
    return (!ready || ready()) && (fileRows == 0 || ShowsFileRows(window, fileRows));
}

void ModalDriver::Impl::Tick()
{
    if (acted || action == Action::None)
        return;
    QWidget* window = Target();
    if (window == nullptr || !ReadyToAct(*window))
        return;
    // These are set before Perform because Perform can run handlers that start their own event
    // loop, and the timer would otherwise fire Tick again inside it.
    acted = true;
    poll.stop();
    // Recording happens before the action, which may close or delete the window.
    Record(window);
    // The QPointer becomes null if Perform deletes the window, so the close request below never
    // touches a deleted widget.
    QPointer<QWidget> guard(window);
    succeeded = Perform(window);
    // A window the action could not end (no such button) is closed, so that
    // the test fails instead of waiting for it.
    if (!succeeded && guard && guard->isVisible())
        RequestWindowClose(guard);
}

void ModalDriver::Impl::Record(QWidget* window)
{
    seenTitle = window->windowTitle().toStdString();
    seenButtons = ButtonTexts(*window);
    seenLabels = LabelTexts(*window);
    seenFileRows = FileRows(*window);
    if (const auto* box = qobject_cast<QMessageBox*>(window))
        seenText = DisplayedText(*box).toStdString();
    // The name field of the widget-based file dialog, as it opened.
    if (const auto* files = qobject_cast<QFileDialog*>(window))
        if (const auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            seenText = name->text().toStdString();
}

bool ModalDriver::Impl::Perform(QWidget* window)
{
    switch (action) {
    case Action::PressButton: return PressButtonOn(window);
    // The key goes to the window widget itself, not to its focus child.
    case Action::PressKey:
        if (QtKeyOf(vk) == 0)
            return false;
        SendKeyTo(window, QtKeyOf(vk));
        return true;
    case Action::SendKeyToWindow: return SendWindowKey(window, vk);
    case Action::HoldKey: return HoldWindowKey(window, vk);
    case Action::CloseWindow: return RequestWindowClose(window);
    case Action::TypeInField: return TypeInFieldOf(window);
    case Action::ChooseFile: return ChooseFileIn(window);
    case Action::ChooseColor: return ChooseColorIn(window);
    case Action::ChooseMenuCommand: return ChooseCommandIn(window);
    case Action::None: return false;
    }
    return false;
}

bool ModalDriver::Impl::PressButtonOn(QWidget* window)
{
    // The first enabled button of any kind whose text matches, without mnemonics, is clicked. A
    // disabled match is passed over and the search goes on.
    const QString wanted = QString::fromStdString(text);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (WithoutMnemonics(button->text()) == wanted && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

// Selected whole and typed over, as a user's keys replace it: the field
// reports an edit, as it does for typing.
bool ModalDriver::Impl::TypeInFieldOf(QWidget* window)
{
    // `field` counts line edits in findChildren order. An index out of range, or a disabled field,
    // fails.
    const QList<QLineEdit*> fields = window->findChildren<QLineEdit*>();
    if (field < 0 || field >= fields.size() || !fields[field]->isEnabled())
        return false;
    QLineEdit* edit = fields[field];
    edit->setFocus();
    // Because the whole text is selected first, insert replaces it.
    edit->selectAll();
    edit->insert(QString::fromStdString(text));
    return true;
}

bool ModalDriver::Impl::ChooseFileIn(QWidget* window)
{
    auto* dialog = qobject_cast<QFileDialog*>(window);
    if (dialog == nullptr)
        return false;
    // The name goes into the dialog's name field, relative to its folder, as typed.
    const QFileInfo path(QString::fromStdString(text));
    // For example, "docs/a.txt" opens the folder that QFileInfo resolves for "docs" and puts
    // "a.txt" in the name field.
    dialog->setDirectory(path.absolutePath());
    dialog->selectFile(path.fileName());
    // QFileDialog keeps its override protected; the press of its Open/Save button comes here.
    static_cast<QDialog*>(dialog)->accept();
    return true;
}

bool ModalDriver::Impl::ChooseColorIn(QWidget* window)
{
    auto* dialog = qobject_cast<QColorDialog*>(window);
    if (dialog == nullptr)
        return false;
    // The COLORREF is split into its red, green and blue parts for the dialog.
    dialog->setCurrentColor(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    dialog->accept();
    return true;
}

bool ModalDriver::Impl::ChooseCommandIn(QWidget* window)
{
    auto* menu = qobject_cast<QMenu*>(window);
    if (menu == nullptr)
        return false;
    // Command 0 means dismiss the menu; sending Esc counts as success.
    if (command == 0) {
        SendKeyTo(menu, Qt::Key_Escape);
        return true;
    }
    QAction* chosen = FindCommand(*menu, command);
    // A command that is missing or disabled still dismisses the menu, but the action reports
    // failure.
    if (chosen == nullptr || !chosen->isEnabled()) {
        SendKeyTo(menu, Qt::Key_Escape);
        return false;
    }
    // The command is highlighted and then chosen with Return, as a keyboard user would do.
    menu->setActiveAction(chosen);
    SendKeyTo(menu, Qt::Key_Return);
    return true;
}

ModalDriver::ModalDriver() : m_impl(std::make_unique<Impl>())
{
    // The lambda keeps the raw Impl pointer. This works because `poll` is a member of Impl and is
    // destroyed along with it.
    m_impl->poll.setInterval(kPollMs);
    QObject::connect(&m_impl->poll, &QTimer::timeout, [impl = m_impl.get()] { impl->Tick(); });
    m_impl->poll.start();
}

ModalDriver::~ModalDriver() = default;

// Each setter only stores values. The last action set is the one performed, and it may be set at
// any time before a tick acts.
void ModalDriver::PressButton(const std::string& text)
{
    m_impl->action = Action::PressButton;
    m_impl->text = text;
}

void ModalDriver::PressKey(int vk)
{
    m_impl->action = Action::PressKey;
    m_impl->vk = vk;
}

void ModalDriver::SendKeyToWindow(int vk)
{
    m_impl->action = Action::SendKeyToWindow;
    m_impl->vk = vk;
}

void ModalDriver::HoldKey(int vk)
{
    m_impl->action = Action::HoldKey;
    m_impl->vk = vk;
}

void ModalDriver::CloseWindow() { m_impl->action = Action::CloseWindow; }

// When this is never called, the target is whichever modal window is active.
void ModalDriver::ForWindow(const std::string& titleOrText)
{
    m_impl->wantedWindow = QString::fromStdString(titleOrText);
}

void ModalDriver::TypeInField(int field, const std::string& text)
{
    m_impl->action = Action::TypeInField;
    m_impl->field = field;
    m_impl->text = text;
}

void ModalDriver::ChooseFile(const std::string& path)
{
    m_impl->action = Action::ChooseFile;
    m_impl->text = path;
}

void ModalDriver::ChooseColor(COLORREF color)
{
    m_impl->action = Action::ChooseColor;
    m_impl->color = color;
}

void ModalDriver::ChooseMenuCommand(UINT id)
{
    m_impl->action = Action::ChooseMenuCommand;
    m_impl->command = id;
}

// The predicate is asked on each tick once the target window is found, until it returns true or
// the give-up time passes.
void ModalDriver::WaitFor(std::function<bool()> ready) { m_impl->ready = std::move(ready); }
void ModalDriver::WaitForFileRows(int rows) { m_impl->fileRows = rows; }

// Stays false while no target window has appeared.
bool ModalDriver::Acted() const { return m_impl->acted; }
bool ModalDriver::Succeeded() const { return m_impl->succeeded; }
std::string ModalDriver::SeenTitle() const { return m_impl->seenTitle; }
std::string ModalDriver::SeenText() const { return m_impl->seenText; }
std::vector<std::string> ModalDriver::SeenButtons() const { return m_impl->seenButtons; }
std::vector<std::string> ModalDriver::SeenLabels() const { return m_impl->seenLabels; }
std::vector<std::vector<std::string>> ModalDriver::SeenFileRows() const { return m_impl->seenFileRows; }

}  // namespace platform::test
