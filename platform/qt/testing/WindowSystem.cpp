#include "platform/qt/testing/WindowSystem.h"

#include "platform/qt/internal/WindowState.h"
#include "platform/qt/testing/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

// The toolkit's own entry for injected window-system key events (exported by
// Qt GUI for its test library): a press passes the shortcut map first, then
// both go through the application's modality checks as a real key would.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text = QString(), bool autoRepeat = false, ushort count = 1);

namespace platform::test {
namespace {

// A common keyboard's repeat rate.
constexpr int kKeyRepeatMs = 25;
// How long WaitForHeldKeyRepeats waits at most.
constexpr int kGiveUpMs = 5000;

QString KeyText(int vk)
{
    switch (vk) {
    case VK_RETURN: return QStringLiteral("\r");
    case VK_ESCAPE: return QStringLiteral("\x1b");
    case VK_SPACE: return QStringLiteral(" ");
    default: return {};
    }
}

// Where the window system sends keys: the window that has the keyboard.
QWindow* KeyboardWindow()
{
    if (QWindow* focus = QGuiApplication::focusWindow())
        return focus;
    if (QWidget* modal = QApplication::activeModalWidget())
        return NativeWindowOf(modal);
    return NativeWindowOf(QApplication::activeWindow());
}

void Deliver(QWindow* window, QEvent::Type type, int vk, bool autoRepeat)
{
    if (window)
        qt_handleKeyEvent(window, type, platform::internal::QtKeyFromVirtualKey(vk), Qt::NoModifier, KeyText(vk),
                          autoRepeat);
}

// The one key held down, repeated as release-press pairs marked as repeats.
struct HeldKey {
    int vk = 0;
    int repeats = 0;
    QPointer<QTimer> timer;  // the application owns it
};

HeldKey g_held;

void RepeatHeldKey()
{
    QWindow* window = KeyboardWindow();
    ++g_held.repeats;
    Deliver(window, QEvent::KeyRelease, g_held.vk, true);
    Deliver(KeyboardWindow(), QEvent::KeyPress, g_held.vk, true);
}

}  // namespace

QWindow* NativeWindowOf(QWidget* window)
{
    if (!window)
        return nullptr;
    window->winId();
    return window->windowHandle();
}

bool SendWindowKey(QWidget* window, int vk)
{
    QWindow* native = NativeWindowOf(window);
    if (!native || platform::internal::QtKeyFromVirtualKey(vk) == 0)
        return false;
    Deliver(native, QEvent::KeyPress, vk, false);
    // The press may have closed the window; the release goes where the keyboard is now.
    Deliver(native->isVisible() ? native : KeyboardWindow(), QEvent::KeyRelease, vk, false);
    return true;
}

bool HoldWindowKey(QWidget* window, int vk)
{
    QWindow* native = NativeWindowOf(window);
    if (!native || platform::internal::QtKeyFromVirtualKey(vk) == 0)
        return false;
    ReleaseHeldKey();
    g_held.vk = vk;
    g_held.repeats = 0;
    if (!g_held.timer) {
        g_held.timer = new QTimer(QCoreApplication::instance());
        QObject::connect(g_held.timer, &QTimer::timeout, &RepeatHeldKey);
    }
    Deliver(native, QEvent::KeyPress, vk, false);
    g_held.timer->start(kKeyRepeatMs);
    return true;
}

void ReleaseHeldKey()
{
    if (g_held.vk == 0)
        return;
    if (g_held.timer)
        g_held.timer->stop();
    Deliver(KeyboardWindow(), QEvent::KeyRelease, g_held.vk, false);
    g_held.vk = 0;
}

int HeldKeyRepeats() { return g_held.repeats; }

void WaitForHeldKeyRepeats(int count)
{
    const int target = g_held.repeats + count;
    QElapsedTimer waited;
    waited.start();
    while (g_held.repeats < target && g_held.vk != 0 && waited.elapsed() < kGiveUpMs)
        PumpEvents(kKeyRepeatMs);
}

}  // namespace platform::test
