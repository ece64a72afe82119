#include "platform/qt/internal/HeldKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <map>

namespace platform::internal {
namespace {

// An open popup menu takes the keyboard from the window it was opened over.
QObject* KeyboardTarget(QObject* window)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return window;
}

// What the guard knows of one key.
struct KeyRecord {
    QPointer<QObject> wentDownIn;
    quint64 releasedAt = 0;
};

// Watches the key events the window system hands to the program's native
// windows (the widgets get their copies from there). A repeat comes as a
// release and a press with one timestamp; the toolkit marks it as a repeat
// only when it sees both at once, so the timestamps decide too.
class HeldKeyGuard final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !receiver->isWindowType())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        KeyRecord& record = m_keys[key->key()];
        if (type == QEvent::KeyRelease) {
            record.releasedAt = key->timestamp();
            return false;
        }
        QObject* target = KeyboardTarget(receiver);
        const bool repeat = key->isAutoRepeat() || (key->timestamp() != 0 && key->timestamp() == record.releasedAt);
        if (!repeat) {
            record.wentDownIn = target;
            return false;
        }
        return record.wentDownIn != target;
    }

private:
    std::map<int, KeyRecord> m_keys;
};

}  // namespace

void InstallHeldKeyGuard(QCoreApplication& application)
{
    application.installEventFilter(new HeldKeyGuard(&application));
}

}  // namespace platform::internal
