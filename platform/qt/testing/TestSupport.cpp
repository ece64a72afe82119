/*
 * Starts the toolkit application for tests, pumps its event loop and injects mouse, key and
 * menu-bar input by sending toolkit events straight to a window's native QWindow, so they pass
 * through the same dispatch a device's events would. It also measures controls for text layout
 * faults: texts that need more room than the style gives them, line edits whose drawn ink loses
 * pixel rows against the same text drawn with space around it, and texts whose word gaps render
 * narrower than a space. Mouse button state carries over between SendMouse calls in g_heldButtons,
 * and the application InitForTests creates lives in g_testApplication until ShutdownAfterTests.
 */
#include "platform/qt/testing/TestSupport.h"

#include "platform/qt/internal/ApplicationSetup.h"
#include "platform/qt/internal/SurfaceImage.h"
#include "platform/qt/internal/WindowAccess.h"
#include "platform/qt/internal/WindowState.h"
#include "platform/qt/testing/WindowSystem.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

using namespace platform::internal;

namespace platform::test {
namespace {

constexpr const char* kDisplayVariable = "ORTAVEL_TEST_DISPLAY";

// Where a button's style puts its text: a push button's inside its frame,
// less the margin its size hint leaves beside a text; a check box's or a
// radio button's right of its box.
QRect ButtonTextRoom(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QStyle* style = button.style();
    if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        // The default flag is set so the style lays out the button as it draws it, since a default
        // button may get a different frame.
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
        const QRect inside = style->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        // The margin is split unevenly so an odd margin loses no pixel: a margin of 7 takes 3 off
        // the left and 4 off the right.
        return inside.adjusted(margin / 2, 0, -(margin - margin / 2), 0);
    }
    const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    // Any button that is not a push button is measured as a check box unless it is a radio button.
    return style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option,
                                 &button);
}

// The toolkit's own margin on either side of a line edit's text, within its
// contents.
constexpr int kLineEditTextMargin = 2;

QRect LineEditTextRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // The option is built from the contents rect, and given a frame width only when the edit draws
    // a frame, so the style subtracts exactly the frame that is shown.
    option.rect = edit.contentsRect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    // Margins set on the edit with setTextMargins are removed as well, before the toolkit's own
    // margin.
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).marginsRemoved(edit.textMargins());
    // For example, contents 100 pixels wide leave 96 for the text.
    return contents.adjusted(kLineEditTextMargin, 0, -kLineEditTextMargin, 0);
}

// Every shown `Control` of `window` whose text does not fit, by `measure`:
// the size the control's text needs and the room it has.
template <class Control, class Measure>
std::vector<CutText> CutTextsOf(CWnd& window, Measure measure)
{
    std::vector<CutText> cut;
    QWidget* client = NativeClientWidget(&window);
    if (!client)
        return cut;
    // findChildren searches all descendants, so controls inside group boxes or nested panels are
    // checked too.
    for (const Control* control : client->findChildren<Control*>()) {
        if (control->isHidden() || control->text().isEmpty())
            continue;
        const auto [needed, room] = measure(*control);
        // Either dimension overflowing counts: a text needing 120x16 in a room of 110x20 is
        // reported.
        if (needed.width() > room.width() || needed.height() > room.height())
            cut.push_back({control->text().toStdString(), {needed.width(), needed.height()}, {room.width(), room.height()}});
    }
    return cut;
}

// The text a control draws, its mnemonic marks taken out.
QString DrawnText(const QWidget& control)
{
    // Widgets of any other type give an empty text, which the caller skips.
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        text = button->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(&control))
        text = group->title();
    else if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        return edit->text();
    // A line edit returned its text above untouched, since an '&' typed into an edit is text, not
    // a mnemonic mark.
    return text.remove(QLatin1Char('&'));
}

// How many rows of `image` hold a pixel other than `background`.
int InkRows(const QImage& image, QRgb background)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The break counts a row once at its first inked pixel; rows need not be contiguous.
            if (image.pixel(x, y) != background) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// The colour most pixels of `image` have: what a control shows behind its text.
QRgb CommonestColour(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    // The map iterates in key order and max_element keeps the first maximum, so a tie goes to the
    // lowest colour value.
    const auto commonest = std::max_element(counts.begin(), counts.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    // An empty image has no counts and yields white.
    return commonest == counts.end() ? qRgb(255, 255, 255) : commonest->first;
}

// `text` in `font`, black on white, with a line's height of room on every side.
QImage WholeTextImage(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    const int room = metrics.height();
    // Width is the text's advance plus a line height on each side, height three line heights, so
    // no glyph overhang can reach an edge.
    QImage image(metrics.horizontalAdvance(text) + 2 * room, 3 * room, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The baseline sits one line height down plus the ascent, putting the text's line in the
    // middle band.
    painter.drawText(room, room + metrics.ascent(), text);
    return image;
}

// The blank columns around column `x` of `image`, none when it has ink.
int BlankRunAt(const QImage& image, int x)
{
    const auto blank = [&image](int column) {
        // Columns outside the image count as inked, so a run stops at the image's edges.
        if (column < 0 || column >= image.width())
            return false;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(column, y) != qRgb(255, 255, 255))
                return false;
        return true;
    };
    if (!blank(x))
        return 0;
    int left = x, right = x;
    while (blank(left - 1))
        --left;
    while (blank(right + 1))
        ++right;
    // For example, if columns 10 to 13 are white and x is 12, the run is 4 wide.
    return right - left + 1;
}

// The fewest blank columns that show between two words of `text` drawn on one
// line in `font`, as a control draws it (a wrap breaks a line at a space, so
// no space needs more room than it has on one line); INT_MAX when it has one
// word.
int NarrowestWordGap(const QString& text, const QFont& font)
{
    // The padding leaves room for glyphs that overhang the start or end of the text's advance.
    constexpr int kPad = 8;
    const QFontMetricsF metrics(font);
    QImage image(static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 2 * kPad,
                 static_cast<int>(std::ceil(metrics.height())), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(kPad, QFontMetrics(font).ascent()), text);
    painter.end();
    int narrowest = INT_MAX;
    for (qsizetype first = 1; first < text.size(); ++first) {
        // Only the first space of a run of spaces starts a gap; a run at the very start of the
        // text is never measured.
        if (text[first] != QLatin1Char(' ') || text[first - 1] == QLatin1Char(' '))
            continue;
        qsizetype end = first;
        while (end < text.size() && text[end] == QLatin1Char(' '))
            ++end;
        // Spaces running to the end of the text have no word after them, so the scan stops.
        if (end == text.size())
            break;
        const double from = metrics.horizontalAdvance(text.left(first));
        const double to = metrics.horizontalAdvance(text.left(end));
        // The gap is probed at the middle of the spaces' advance: from 30.4 to 34.6 probes column
        // kPad + 32, and an inked column there gives 0.
        narrowest = std::min(narrowest, BlankRunAt(image, kPad + static_cast<int>((from + to) / 2)));
    }
    return narrowest;
}

bool DisplayRequested()
{
    const char* value = std::getenv(kDisplayVariable);
    // Only the exact value "1" asks for a real display; any other value or none keeps the
    // offscreen one.
    return value && std::strcmp(value, "1") == 0;
}

// Flags other than MK_SHIFT and MK_CONTROL are ignored.
Qt::KeyboardModifiers ModifiersFrom(UINT keyFlags)
{
    Qt::KeyboardModifiers modifiers;
    if (keyFlags & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (keyFlags & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

struct MouseStep {
    QEvent::Type type;
    Qt::MouseButton button;
    Qt::MouseButtons buttonsAfter;
};

MouseStep StepFor(MouseAction action)
{
    switch (action) {
    case MouseAction::LeftDown: return {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton};
    case MouseAction::LeftUp: return {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton};
    case MouseAction::LeftDoubleClick: return {QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton};
    case MouseAction::RightDown: return {QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton};
    case MouseAction::RightUp: return {QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton};
    // Move and any other action become a plain move; SendMouse handles Wheel before calling this.
    default: return {QEvent::MouseMove, Qt::NoButton, Qt::NoButton};
    }
}

// Buttons held between a press and its release, as a real mouse reports them.
Qt::MouseButtons g_heldButtons;

// Owned here and destroyed by ShutdownAfterTests, before main returns: at
// exit-handler time Qt's per-thread storage is already gone.
std::unique_ptr<QApplication> g_testApplication;

}  // namespace

void InitForTests(int& argc, char** argv)
{
    // A second call returns here; so does a call when some other QApplication already exists,
    // which leaves g_testApplication empty and ShutdownAfterTests doing nothing.
    if (QApplication::instance())
        return;
    // The platform plugin is chosen when the application is constructed, so the variable must be
    // set before it.
    if (!DisplayRequested())
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_testApplication = std::make_unique<QApplication>(argc, argv);
    // Tests open and close many windows; without this, closing the last one would end the
    // application.
    QApplication::setQuitOnLastWindowClosed(false);
    PrepareApplication(*g_testApplication);
}

void ShutdownAfterTests()
{
    if (!g_testApplication)
        return;
    // Objects queued with deleteLater are destroyed while the application still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_testApplication.reset();
}

void PumpEvents(int milliseconds)
{
    // The nested loop runs until its single-shot timer quits it, so timers and posted events fire
    // during the wait.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (milliseconds > 0) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Deferred deletes are sent explicitly, since processEvents alone may leave them pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SendMouse(CWnd& window, MouseAction action, CPoint clientPoint, UINT keyFlags, int wheelDelta)
{
    QWidget* client = NativeClientWidget(&window);
    QWidget* top = client ? client->window() : nullptr;
    if (!top)
        return;
    QWindow* native = NativeWindowOf(top);  // it receives the event, as a real mouse's would
    if (!native)
        return;
    // The point is mapped into top-level coordinates because the event goes to the top-level's
    // native window, not to the client widget.
    const QPointF local = client->mapTo(top, QPoint(clientPoint.x, clientPoint.y));
    const QPointF global = top->mapToGlobal(local.toPoint());
    const Qt::KeyboardModifiers modifiers = ModifiersFrom(keyFlags);
    if (action == MouseAction::Wheel) {
        // The wheel carries only a vertical angle delta, with no pixel delta, and reports any
        // buttons still held.
        QWheelEvent wheel(local, global, QPoint(), QPoint(0, wheelDelta), g_heldButtons, modifiers, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(native, &wheel);
        return;
    }
    const MouseStep step = StepFor(action);
    // A double click leaves the button held like a press; only the matching release clears it, so
    // LeftDown followed by Move reports the left button down.
    if (step.type == QEvent::MouseButtonPress || step.type == QEvent::MouseButtonDblClick)
        g_heldButtons |= step.button;
    else if (step.type == QEvent::MouseButtonRelease)
        g_heldButtons &= ~step.button;
    QMouseEvent event(step.type, local, local, global, step.button, g_heldButtons, modifiers);
    QCoreApplication::sendEvent(native, &event);
}

void SendKey(CWnd& window, int vk)
{
    QWidget* widget = NativeWidget(&window);
    QWidget* top = widget ? widget->window() : nullptr;
    const int key = QtKeyFromVirtualKey(vk);
    // A key the platform cannot map to a toolkit key gives 0 and nothing is sent.
    if (!top || key == 0)
        return;
    QWindow* native = NativeWindowOf(top);
    if (!native)
        return;
    // Only Return and Escape carry a text; other keys send an empty one.
    const QString text = vk == VK_RETURN ? QStringLiteral("\r") : vk == VK_ESCAPE ? QStringLiteral("\x1b") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(native, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(native, &release);
}

namespace {

void SendKeyStroke(QWindow* native, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(native, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(native, &release);
}

}  // namespace

void TypeText(CWnd& edit, const std::string& utf8)
{
    // A point three pixels in from the corner lands inside the edit, so the click gives it focus.
    constexpr CPoint kInside(3, 3);
    SendMouse(edit, MouseAction::LeftDown, kInside);
    SendMouse(edit, MouseAction::LeftUp, kInside);
    QWidget* widget = NativeWidget(&edit);
    QWindow* native = widget ? NativeWindowOf(widget->window()) : nullptr;
    if (!native)
        return;
    // Select-all then Backspace empties the edit whatever it held, before typing starts.
    SendKeyStroke(native, Qt::Key_A, Qt::ControlModifier, QString());
    SendKeyStroke(native, Qt::Key_Backspace, Qt::NoModifier, QString());
    for (const QChar c : QString::fromStdString(utf8))
        SendKeyStroke(native, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

namespace {

void SendMouseButton(QWidget* top, QEvent::Type type, QPoint local)
{
    QWindow* native = NativeWindowOf(top);
    if (!native)
        return;
    // The press reports the left button down and the release reports none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, local, top->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(native, &event);
}

QAction* MenuBarTitle(QMenuBar& bar, const std::string& title)
{
    const QString wanted = QString::fromStdString(title);
    for (QAction* action : bar.actions()) {
        // Mnemonic marks are stripped from the action's text only; `title` must match exactly.
        if (action->text().remove(QLatin1Char('&')) == wanted)
            return action;
    }
    return nullptr;
}

}  // namespace

bool ClickMenuBarTitle(CWnd& window, const std::string& title)
{
    QMenuBar* bar = window.State().menuBar;
    QAction* action = bar ? MenuBarTitle(*bar, title) : nullptr;
    if (!action)
        return false;
    QWidget* top = bar->window();
    const QPoint local = bar->mapTo(top, bar->actionGeometry(action).center());
    SendMouseButton(top, QEvent::MouseButtonPress, local);
    SendMouseButton(top, QEvent::MouseButtonRelease, local);
    // The result reports whether the click opened a menu, not whether the title was clicked.
    return IsPopupMenuOpen();
}

bool IsPopupMenuOpen() { return QApplication::activePopupWidget() != nullptr; }

void ClosePopupMenus()
{
    // Closing a popup can make a parent popup active, so the loop continues until none is left.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

void RequestClose(CWnd& window)
{
    // The whole top-level window is closed, even when `window` is a child control.
    if (QWidget* widget = NativeWidget(&window))
        widget->window()->close();
}

bool IsHeadless() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

COLORREF GetScreenPixel(CWnd& window, CPoint clientPoint)
{
    QWidget* client = NativeClientWidget(&window);
    QWidget* top = client ? client->window() : nullptr;
    QScreen* screen = top ? top->screen() : nullptr;
    // A hidden window has nothing on screen to read, so it gives CLR_INVALID.
    if (!screen || !top->isVisible())
        return CLR_INVALID;
    const QPoint inTop = client->mapTo(top, QPoint(clientPoint.x, clientPoint.y));
    // A one-pixel grab at the point's top-level coordinates is taken from the top-level window's
    // native id.
    const QImage pixel = screen->grabWindow(top->winId(), inTop.x(), inTop.y(), 1, 1).toImage();
    if (pixel.isNull() || pixel.width() < 1 || pixel.height() < 1)
        return CLR_INVALID;
    return FromQRgb(pixel.pixel(0, 0));
}

CRect AvailableScreenRect()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    // Right and bottom are left plus width and top plus height, so they lie one past the last
    // pixel.
    return CRect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
}

std::vector<CutText> CutStaticTexts(CWnd& window)
{
    return CutTextsOf<QLabel>(window, [](const QLabel& label) {
        const QRect room = label.contentsRect();
        const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
        // The room's width with an enormous height lets only the width limit wrapping, so the
        // needed height is the wrapped text's full height.
        const QRect needed =
            QFontMetrics(label.font()).boundingRect(QRect(0, 0, room.width(), INT_MAX / 2), flags, label.text());
        return std::pair(needed.size(), room.size());
    });
}

std::vector<CutText> CutButtonTexts(CWnd& window)
{
    return CutTextsOf<QAbstractButton>(window, [](const QAbstractButton& button) {
        // Measuring with mnemonics shown keeps an '&' mark from adding width.
        const QSize needed = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, button.text());
        return std::pair(needed, ButtonTextRoom(button).size());
    });
}

std::vector<CutText> CutLineEditTexts(CWnd& window)
{
    return CutTextsOf<QLineEdit>(window, [](const QLineEdit& edit) {
        // The edit scrolls a text that needs one column more than the text's
        // advance; it centres its one line whatever its height.
        const QRect room = LineEditTextRoom(edit);
        const double advance = QFontMetricsF(edit.font()).horizontalAdvance(edit.text());
        // The needed height is set to the room's height, so only width can report a cut.
        return std::pair(QSize(static_cast<int>(std::ceil(advance)) + 1, room.height()), room.size());
    });
}

std::vector<InkCutText> InkCutLineEditTexts(CWnd& window)
{
    std::vector<InkCutText> cut;
    QWidget* client = NativeClientWidget(&window);
    if (!client)
        return cut;
    for (QLineEdit* edit : client->findChildren<QLineEdit*>()) {
        if (edit->isHidden() || edit->text().isEmpty())
            continue;
        const QImage shown = edit->grab().toImage();
        // The grab's most common colour is taken as the edit's background, so ink rows are those
        // holding any other colour.
        const int shownRows = InkRows(shown, CommonestColour(shown));
        const int wholeRows = InkRows(WholeTextImage(edit->text(), edit->font()), qRgb(255, 255, 255));
        // For example, a text whose ink spans 12 rows drawn freely but 9 rows in the edit is
        // reported.
        if (shownRows < wholeRows)
            cut.push_back({edit->text().toStdString(), shownRows, wholeRows});
    }
    return cut;
}

std::vector<RunTogetherText> RunTogetherTexts(CWnd& window)
{
    std::vector<RunTogetherText> found;
    QWidget* client = NativeClientWidget(&window);
    if (!client)
        return found;
    for (const QWidget* control : client->findChildren<QWidget*>()) {
        const QString text = DrawnText(*control);
        if (control->isHidden() || text.isEmpty())
            continue;
        // The space width is truncated to whole pixels before comparing.
        const int space = static_cast<int>(QFontMetricsF(control->font()).horizontalAdvance(QLatin1Char(' ')));
        const int gap = NarrowestWordGap(text, control->font());
        // A single-word text gives INT_MAX and is never reported; a gap of 2 against a space of 4
        // is.
        if (gap < space)
            found.push_back({text.toStdString(), gap, space});
    }
    return found;
}

}  // namespace platform::test
