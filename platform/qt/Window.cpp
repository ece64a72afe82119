/*
 * Backs CWnd with Qt widgets. A top-level window is a TopLevelWindow with an optional menu bar
 * above a ClientArea, which paints the window's PixelSurface; a control is one widget that is both
 * widget and client. A hash from widget to CWnd (Owners) leads Qt's events to the window's
 * handlers, and handlers look the owner up again after any call that could destroy the widget.
 * Mouse capture, the client under a mouse message and the last focused widget live in file-level
 * QPointers. Size changes go through DeliverClientSize, which resizes the surface, tells resize
 * subscribers and then calls OnSize.
 */
#include "platform/qt/Window.h"

#include "platform/MessageBox.h"
#include "platform/qt/internal/FontAccess.h"
#include "platform/qt/internal/ModalParent.h"
#include "platform/qt/internal/SurfaceImage.h"
#include "platform/qt/internal/WindowAccess.h"
#include "platform/qt/internal/WindowHooks.h"
#include "platform/qt/internal/WindowState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <unordered_map>
#include <utility>

using platform::internal::WindowState;

namespace platform::internal {
namespace {

// The shortest timer period: shorter ones would flood the event loop.
constexpr UINT kMinimumTimerMs = 10;

// The CWnd behind each native widget. Looked up on every control access
// (a dialog's data exchange asks for each control by id), so a hash lookup
// rather than a property search; a widget's entry goes with the widget,
// before its address can be given to another.
std::unordered_map<const QObject*, CWnd*>& Owners()
{
    // Never destroyed: widgets may still go after the program's statics.
    static auto* owners = new std::unordered_map<const QObject*, CWnd*>;
    return *owners;
}

// Gives nullptr for a null or unregistered widget, and also for an entry that SetOwner has set to
// nullptr.
CWnd* OwnerOf(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    const auto found = Owners().find(widget);
    return found == Owners().end() ? nullptr : found->second;
}

// insert_or_assign reports whether the key was new, and only then is a destroyed hook connected,
// so re-owning a widget (as AttachWindow does) adds no second hook. Setting nullptr keeps the
// entry with a null value instead of erasing it.
void SetOwner(QWidget* widget, CWnd* owner)
{
    if (!widget)
        return;
    const auto [entry, added] = Owners().insert_or_assign(widget, owner);
    if (added)
        QObject::connect(widget, &QObject::destroyed, [](QObject* gone) { Owners().erase(gone); });
}

// Builds the MK_ mask from the buttons held at the event and the Shift and Control modifiers. For
// example, the left button with Shift gives MK_LBUTTON | MK_SHIFT. Alt has no flag and is dropped.
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

CPoint ToCPoint(QPoint p) { return {p.x(), p.y()}; }
QPoint ToQPoint(CPoint p) { return {p.x, p.y}; }
// QRect takes a width and height, so CRect(0, 0, 10, 5) becomes QRect(0, 0, 10, 5), covering
// pixels 0..9 by 0..4.
QRect ToQRect(const CRect& r) { return {r.left, r.top, r.Width(), r.Height()}; }

// The client area whose mouse message is being handled: SetCursor applies there.
QPointer<QWidget> g_mouseClient;
// The widget last focused through CWnd::SetFocus. GetFocus falls back to it when the application
// reports no focus widget, but only while its window still focuses it.
QPointer<QWidget> g_lastFocus;

// Sets g_mouseClient for the length of a handler and puts back the previous value on exit, so a
// dispatch nested inside another leaves the outer one's client in place afterwards.
class MouseClientScope {
public:
    explicit MouseClientScope(QWidget* client) : m_previous(g_mouseClient) { g_mouseClient = client; }
    ~MouseClientScope() { g_mouseClient = m_previous; }
    MouseClientScope(const MouseClientScope&) = delete;
    MouseClientScope& operator=(const MouseClientScope&) = delete;

private:
    QPointer<QWidget> m_previous;
};

// The client area that saw a press whose button is still held: it has the
// mouse until the last button goes up, or until a box, dialog or menu takes it.
QPointer<QWidget> g_mouseCapture;

// Only the first press takes capture; later presses while another client holds it change nothing.
void CaptureMouse(QWidget* client)
{
    if (!g_mouseCapture)
        g_mouseCapture = client;
}

// Capture is released only when no button is still held and this client holds it. Letting go of
// the left button while the right is down keeps it.
void EndCapture(QWidget* client, Qt::MouseButtons stillHeld)
{
    if (stillHeld == Qt::NoButton && g_mouseCapture == client)
        g_mouseCapture = nullptr;
}

// While a button is held the mouse is captured, and a captured mouse gets no
// cursor queries: a drag keeps the cursor it started with.
void QueryCursor(CWnd& window, QWidget* client, Qt::MouseButtons heldBefore, UINT message)
{
    if (heldBefore != Qt::NoButton)
        return;
    // A FALSE answer means the handler set no cursor, so the arrow is put back instead of keeping
    // whatever an earlier SetCursor chose.
    if (!window.OnSetCursor(&window, HTCLIENT, message))
        client->setCursor(Qt::ArrowCursor);
}

// The client area of a top-level window: shows the surface, and turns the
// toolkit's mouse events into the window's handlers.
class ClientArea final : public QWidget {
public:
    explicit ClientArea(QWidget* parent) : QWidget(parent)
    {
        // Mouse tracking delivers moves with no button held, which the cursor queries and
        // OnMouseMove need. The opaque-paint attribute skips erasing, because paintEvent covers
        // the damaged area itself. NoFocus leaves keys to the top-level widget's keyPressEvent.
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // OnPaint may destroy this widget or detach it from its window, so both the widget guard
        // and the owner are checked again after it.
        QPointer<QWidget> self(this);
        CWnd* window = OwnerOf(this);
        if (window && window->State().needsPaint) {
            // Cleared before OnPaint, so an InvalidateRect inside the handler sets it again and
            // earns another paint.
            window->State().needsPaint = false;
            window->OnPaint();
        }
        if (!self)
            return;
        window = OwnerOf(this);
        QPainter painter(this);
        // A released window, or one without a surface, shows the button-face colour instead.
        if (!window || !window->State().surface) {
            painter.fillRect(event->rect(), QColor(ToQRgb(GetSysColor(COLOR_BTNFACE))));
            return;
        }
        // Only the damaged rectangle is copied, at the same place in both, because the client
        // widget and the surface share client coordinates.
        painter.drawImage(event->rect(), NativeImage(*window->State().surface), event->rect());
    }

    void mousePressEvent(QMouseEvent* event) override { Dispatch(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Dispatch(event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { Dispatch(event); }
    void mouseMoveEvent(QMouseEvent* event) override { Dispatch(event); }

    void wheelEvent(QWheelEvent* event) override
    {
        CWnd* window = OwnerOf(this);
        if (!window)
            return;
        MouseClientScope scope(this);
        const UINT flags = MouseFlags(event->buttons(), event->modifiers());
        // Only the vertical wheel is reported. angleDelta is in eighths of a degree, so a common
        // notch is 120, the same unit as the wheel message.
        const auto delta = static_cast<short>(event->angleDelta().y());
        // A FALSE answer ignores the event, which lets Qt pass the wheel on to the parent widget.
        if (!window->OnMouseWheel(flags, delta, ToCPoint(event->globalPosition().toPoint())))
            event->ignore();
    }

    // Mouse-made context menus follow the right-button release (see Dispatch);
    // the keyboard's one is reported at (-1, -1), which handlers take as "no point".
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        // Accepted in every case, so Qt does not pass the request on to parent widgets.
        event->accept();
        if (event->reason() != QContextMenuEvent::Keyboard)
            return;
        if (CWnd* window = OwnerOf(this))
            window->OnContextMenu(window, CPoint(-1, -1));
    }

private:
    void Dispatch(QMouseEvent* event)
    {
        CWnd* window = OwnerOf(this);
        if (!window)
            return;
        MouseClientScope scope(this);
        QPointer<QWidget> self(this);
        // Client coordinates, since position() is relative to this widget, which is the window's
        // client area.
        const CPoint point = ToCPoint(event->position().toPoint());
        const UINT flags = MouseFlags(event->buttons(), event->modifiers());
        const Qt::MouseButton button = event->button();
        // The buttons held apart from the one this event is about. For a press, a nonzero value
        // means another button was already down: capture is already active and no cursor query is
        // made.
        const Qt::MouseButtons heldBefore = event->buttons() & ~button;
        switch (event->type()) {
        case QEvent::MouseMove:
            // A move with any button held is a drag, so no cursor query is made.
            QueryCursor(*window, this, event->buttons(), WM_MOUSEMOVE);
            // QueryCursor runs a handler that may destroy the widget or attach it to another CWnd,
            // so both are checked before OnMouseMove.
            if (self && OwnerOf(this) == window)
                window->OnMouseMove(flags, point);
            break;
        case QEvent::MouseButtonPress:
            // Middle and other buttons are queried as a left press, take capture, but reach no
            // handler below.
            QueryCursor(*window, this, heldBefore, button == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
            if (!self || OwnerOf(this) != window)
                break;
            // Before the handler: a box its press opens takes the mouse from it.
            CaptureMouse(this);
            if (button == Qt::LeftButton)
                window->OnLButtonDown(flags, point);
            else if (button == Qt::RightButton)
                window->OnRButtonDown(flags, point);
            break;
        case QEvent::MouseButtonDblClick:
            // Qt sends a double click in place of the second press, so capture is taken here just
            // as a press would take it.
            CaptureMouse(this);
            // Only the left button has a double-click handler; the second
            // right press of a double click is lost, as in a dialog there.
            if (button == Qt::LeftButton)
                window->OnLButtonDblClk(flags, point);
            break;
        case QEvent::MouseButtonRelease:
            // Before the handler: a box its release opens takes nothing from it.
            EndCapture(this, event->buttons());
            if (button == Qt::LeftButton) {
                window->OnLButtonUp(flags, point);
            } else if (button == Qt::RightButton) {
                window->OnRButtonUp(flags, point);
                // OnRButtonUp may tear down the window, so the context menu follows only if the
                // widget and its owner survived. Its point is in screen coordinates, unlike the
                // button handlers' points.
                if (self && OwnerOf(this) == window)
                    window->OnContextMenu(window, ToCPoint(event->globalPosition().toPoint()));
            }
            break;
        default:
            break;
        }
    }
};

// Prefers the height for the given width, which counts wrapped rows when the items do not fit on
// one line. A non-positive answer falls back to the size hint.
int MenuBarHeight(QMenuBar* menuBar, int width)
{
    if (!menuBar)
        return 0;
    const int forWidth = menuBar->heightForWidth(width);
    return forWidth > 0 ? forWidth : menuBar->sizeHint().height();
}

// Stacks the menu bar across the top and gives the client the rest. For example, a 400x300 window
// with a 22-pixel bar gets a 400x278 client at y 22. A window shorter than the bar gets a
// zero-height client, not a negative one.
void LayoutTopLevel(QWidget* top, WindowState& state)
{
    const int menuHeight = MenuBarHeight(state.menuBar, top->width());
    if (state.menuBar)
        state.menuBar->setGeometry(0, 0, top->width(), menuHeight);
    if (state.client)
        state.client->setGeometry(0, menuHeight, top->width(), std::max(0, top->height() - menuHeight));
}

bool IsDialogKey(int vk) { return vk == VK_ESCAPE || vk == VK_RETURN; }

// The outer widget of a top-level window: the menu bar above the client area.
class TopLevelWindow final : public QWidget {
public:
    TopLevelWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        CWnd* window = OwnerOf(this);
        if (!window)
            return;
        LayoutTopLevel(this, window->State());
        // A minimised window keeps its delivered size. changeEvent reports the minimise, and the
        // restore delivers the size again because deliveredClientSize was zeroed there.
        if (!isMinimized())
            DeliverClientSize(*window, window->IsZoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED, false);
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange)
            return;
        CWnd* window = OwnerOf(this);
        if (!window)
            return;
        if (isMinimized()) {
            // Zeroed so that the restore, which usually comes back at the same size, still differs
            // from it and gets delivered.
            window->State().deliveredClientSize = CSize(0, 0);
            window->OnSize(SIZE_MINIMIZED, 0, 0);
            return;
        }
        DeliverClientSize(*window, window->IsZoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED, false);
    }

    // The close box asks the window (a dialog cancels); the toolkit never closes it by itself.
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        CWnd* window = OwnerOf(this);
        if (window && window->State().closeRequested)
            window->State().closeRequested();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        CWnd* window = OwnerOf(this);
        // Keys with no virtual-key equivalent are ignored and go on to Qt.
        const int vk = VirtualKeyFromQtKey(event->key());
        if (!window || vk == 0) {
            event->ignore();
            return;
        }
        WindowState& state = window->State();
        // Escape and Return go first to the dialog's handler when one is installed; a true answer
        // consumes the key.
        if (IsDialogKey(vk) && state.dialogKey && state.dialogKey(vk))
            return;
        QWidget* focus = focusWidget();
        // A focused control keeps its own keys. Only the top-level widget itself or its client
        // area passes keys to OnKeyDown.
        if (focus && focus != this && focus != state.client) {
            event->ignore();
            return;
        }
        // The repeat count is always 1. 0x4000 is the previous-key-state bit of the flags, set
        // here for an auto-repeat.
        window->OnKeyDown(static_cast<UINT>(vk), 1, event->isAutoRepeat() ? 0x4000 : 0);
    }
};

// A subscriber to one window's client size, stored under a token so that unsubscribing needs no
// comparison of std::function values.
struct ResizeListener {
    CWnd* window;
    std::function<void(CSize)> listener;
};

std::map<int, ResizeListener>& ResizeListeners()
{
    static std::map<int, ResizeListener> listeners;
    return listeners;
}

// Drops every subscription of a window. The CWnd destructor calls it, so no listener outlives the
// window it watches.
void ForgetResizeListeners(CWnd* window)
{
    auto& listeners = ResizeListeners();
    std::erase_if(listeners, [window](const auto& entry) { return entry.second.window == window; });
}

// The state of the CWnd that owns the widget's top-level window, which holds the surface that
// controls draw into. Gives nullptr for a released window, or when the top-level widget has no
// owner.
WindowState* TopLevelState(const CWnd& window)
{
    QWidget* widget = window.State().widget;
    if (!widget)
        return nullptr;
    CWnd* top = OwnerOf(widget->window());
    return top ? &top->State() : nullptr;
}

// Lets go of the native widgets without calling any handler: no message
// reaches the window from here on, and the widgets go at the next turn of the
// event loop (this may run inside one of their own event handlers).
void ReleaseNative(WindowState& state)
{
    // Kept in a QPointer because the state's fields below are cleared before the widget is used.
    QPointer<QWidget> widget = state.widget;
    // Timers are stopped now. They are children of the widget and go with it when it is deleted.
    for (auto& [id, timer] : state.timers) {
        if (timer)
            timer->stop();
    }
    state.timers.clear();
    state.widget = nullptr;
    state.client = nullptr;
    state.menuBar = nullptr;
    state.surface.reset();
    if (!widget)
        return;
    // A child that is its owner's own widget is released as a window in turn. Every child's entry
    // is cleared, so no late event reaches a CWnd.
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        if (CWnd* owner = OwnerOf(child); owner && owner->State().widget == child)
            ReleaseNative(owner->State());
        SetOwner(child, nullptr);
    }
    SetOwner(widget, nullptr);
    widget->hide();
    widget->deleteLater();
}

// Calls OnDestroy on the window before its controls, depth first. The widgets are released only
// afterwards, by ReleaseNative.
void DestroyWithHandlers(CWnd& window)
{
    window.OnDestroy();
    for (CWnd* child : ChildWindows(window))
        DestroyWithHandlers(*child);
}

}  // namespace

QWidget* NativeWidget(const CWnd* window) { return window ? window->State().widget.data() : nullptr; }

QWidget* NativeClientWidget(const CWnd* window) { return window ? window->State().client.data() : nullptr; }

CWnd* WindowFromNative(const QWidget* widget) { return OwnerOf(widget); }

// Capture is cleared before OnCancelMode, so a handler that captures again starts clean. With no
// capture, OwnerOf gives nullptr and nothing is called.
void TakeMouseCapture()
{
    QPointer<QWidget> client = g_mouseCapture;
    g_mouseCapture = nullptr;
    if (CWnd* window = OwnerOf(client))
        window->OnCancelMode();
}

namespace {

// The control of `parent` whose widget `object` is, if any.
CWnd* ControlOf(const CWnd& parent, QObject* object)
{
    // Accepts only a widget whose owner is a different CWnd and is that owner's own widget. A
    // top-level's client area, owned by the window itself, is skipped this way.
    auto* widget = qobject_cast<QWidget*>(object);
    CWnd* owner = OwnerOf(widget);
    return owner && owner != &parent && owner->State().widget == widget ? owner : nullptr;
}

}  // namespace

// Lists only the direct children of the client area, in Qt's child order. Controls nested inside
// other widgets are not found.
std::vector<CWnd*> ChildWindows(const CWnd& parent)
{
    std::vector<CWnd*> children;
    QWidget* client = parent.State().client;
    if (!client)
        return children;
    for (QObject* object : client->children()) {
        if (CWnd* control = ControlOf(parent, object))
            children.push_back(control);
    }
    return children;
}

bool CreateTopLevelWindow(CWnd& window, CWnd* parent, const std::string& caption, CSize clientSize)
{
    WindowState& state = window.State();
    if (state.widget)
        return false;
    // An owned window is parented to the owner's top-level widget as a window-modal Qt::Dialog,
    // which blocks input to that window. An ownerless one is a plain Qt::Window.
    CWnd* owner = parent ? parent->GetTopLevel() : nullptr;
    QWidget* parentWidget = NativeWidget(owner);
    auto* top = new TopLevelWindow(parentWidget, parentWidget ? Qt::Dialog : Qt::Window);
    if (parentWidget)
        top->setWindowModality(Qt::WindowModal);
    top->setWindowTitle(QString::fromStdString(caption));
    auto* client = new ClientArea(top);
    state.topLevel = true;
    state.widget = top;
    state.client = client;
    state.text = caption;
    state.needsPaint = true;
    // The surface is made at the requested client size before layout. DeliverClientSize later
    // resizes it to the client's real size.
    state.surface = std::make_unique<PixelSurface>(clientSize.cx, clientSize.cy, GetSysColor(COLOR_BTNFACE));
    QPointer<QWidget> clientGuard(client);
    // The guard stops a late MarkDirty from touching the client widget after it is gone.
    state.surface->onDirty = [clientGuard](const CRect& area) {
        if (clientGuard)
            clientGuard->update(ToQRect(area));
    };
    SetOwner(top, &window);
    SetOwner(client, &window);
    // With no menu bar yet, the client fills the whole widget, so this sets the client size, at
    // least 1x1.
    top->resize(std::max(1, clientSize.cx), std::max(1, clientSize.cy));
    LayoutTopLevel(top, state);
    return true;
}

// Reads the client size first, then grows the window by the bar's height so the client keeps its
// size. For example, a 640x480 client with a 24-pixel bar makes the window 640x504.
void AttachMenuBar(CWnd& window, QMenuBar* menuBar)
{
    WindowState& state = window.State();
    if (!state.widget || !state.client || !menuBar)
        return;
    const QSize clientSize = state.client->size();
    state.menuBar = menuBar;
    menuBar->setParent(state.widget);
    menuBar->show();
    const int menuHeight = MenuBarHeight(menuBar, clientSize.width());
    state.widget->resize(clientSize.width(), clientSize.height() + menuHeight);
    LayoutTopLevel(state.widget, state);
}

namespace {

// Keeps a window of `size` whose corner is at `corner` inside `area` as far
// as it fits; a window larger than the area shows its top-left part.
QPoint KeptInside(QPoint corner, QSize size, const QRect& area)
{
    // right and bottom are the largest corner positions that still fit; the max pins an oversize
    // window to the top-left. For example, an area 0..1919 wide and a 400-wide window give right
    // 1520, so a corner x of 1700 becomes 1520.
    const int right = std::max(area.left(), area.right() + 1 - size.width());
    const int bottom = std::max(area.top(), area.bottom() + 1 - size.height());
    return {std::clamp(corner.x(), area.left(), right), std::clamp(corner.y(), area.top(), bottom)};
}

}  // namespace

// Without a window manager (Xvfb, offscreen) a new window opens at the
// screen's corner, over the owner's menu bar; nobody else would place it.
void CentreOverOwner(CWnd& window)
{
    QWidget* top = window.State().widget;
    QWidget* owner = top && window.State().topLevel ? top->parentWidget() : nullptr;
    if (!owner)
        return;
    const QRect ownerFrame = owner->window()->frameGeometry();
    const QSize frame = top->frameGeometry().size();
    // The owner's frame centre minus half the new frame centres one frame over the other. For
    // example, a centre of (500, 400) and a 200x100 frame give a corner of (400, 350).
    QPoint corner = ownerFrame.center() - QPoint(frame.width() / 2, frame.height() / 2);
    if (QScreen* screen = owner->screen())
        corner = KeptInside(corner, frame, screen->availableGeometry());
    top->move(corner);
}

// Reads the size from the client widget, so the layout must run first. Nothing happens when the
// size equals the last delivered one, unless forced.
void DeliverClientSize(CWnd& window, UINT sizeType, bool force)
{
    WindowState& state = window.State();
    if (!state.client || !state.surface)
        return;
    const CSize size(state.client->width(), state.client->height());
    if (!force && size == state.deliveredClientSize)
        return;
    state.deliveredClientSize = size;
    // Resize keeps the old pixels in the overlap and fills new area with the button face until
    // OnPaint draws it.
    state.surface->Resize(size.cx, size.cy, GetSysColor(COLOR_BTNFACE));
    state.needsPaint = true;
    state.client->update();
    // Listeners run before OnSize, so anything they resize is ready when the handler draws.
    NotifyResizeListeners(&window, size);
    window.OnSize(sizeType, size.cx, size.cy);
}

// Moves a widget to another CWnd. The previous owner's identity fields, font and timers pass to
// the new one, and it loses its widget pointers, so it no longer counts as a window.
void AttachWindow(CWnd& window, QWidget* widget)
{
    CWnd* previous = OwnerOf(widget);
    if (!widget || previous == &window)
        return;
    WindowState& state = window.State();
    if (previous) {
        WindowState& old = previous->State();
        state.kind = old.kind;
        state.id = old.id;
        state.style = old.style;
        state.text = old.text;
        state.icon = old.icon;
        state.font = old.font;
        state.timers = std::move(old.timers);
        // A moved-from map is valid but unspecified, hence the explicit clear.
        old.timers.clear();
        old.widget = nullptr;
        old.client = nullptr;
    }
    state.widget = widget;
    // An attached widget is its own client area, as a control's is.
    state.client = widget;
    SetOwner(widget, &window);
}

// Matching listeners are copied out first, so a listener that subscribes or unsubscribes during
// its call cannot disturb the loop.
void NotifyResizeListeners(CWnd* window, CSize size)
{
    std::vector<std::function<void(CSize)>> calls;
    for (const auto& [token, entry] : ResizeListeners()) {
        if (entry.window == window)
            calls.push_back(entry.listener);
    }
    for (const auto& call : calls)
        call(size);
}

int SubscribeResize(CWnd* window, std::function<void(CSize)> listener)
{
    // Tokens start at 1 and increase by one per call.
    static int nextToken = 1;
    const int token = nextToken++;
    ResizeListeners()[token] = ResizeListener{window, std::move(listener)};
    return token;
}

void UnsubscribeResize(int token) { ResizeListeners().erase(token); }

QImage IconToImage(HICON icon)
{
    if (!icon || !icon->pixels || icon->width <= 0 || icon->height <= 0)
        return {};
    // 0xAARRGGBB words are the toolkit's non-premultiplied ARGB32 layout.
    const QImage view(reinterpret_cast<const uchar*>(icon->pixels), icon->width, icon->height, icon->width * 4,
                      QImage::Format_ARGB32);
    // The view only borrows the icon's words; copy() gives the returned image pixels of its own.
    return view.copy();
}

int VirtualKeyFromQtKey(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;  // letters and digits share their codes
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VK_F1 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Enter)
        return VK_RETURN;
    // Any other key is found by asking QtKeyFromVirtualKey about every code below 0x100. For
    // example, Key_Escape finds VK_ESCAPE. The result is 0 when nothing matches.
    for (int vk = 1; vk < 0x100; ++vk) {
        if (QtKeyFromVirtualKey(vk) == qtKey)
            return vk;
    }
    return 0;
}

// The inverse mapping, covering the letter, digit and F1..F12 ranges and the codes in kKeys. Any
// other code gives 0.
int QtKeyFromVirtualKey(int vk)
{
    struct KeyPair {
        int vk;
        int qt;
    };
    static constexpr KeyPair kKeys[] = {
        {VK_BACK, Qt::Key_Backspace}, {VK_TAB, Qt::Key_Tab},        {VK_RETURN, Qt::Key_Return},
        {VK_SHIFT, Qt::Key_Shift},    {VK_CONTROL, Qt::Key_Control}, {VK_MENU, Qt::Key_Alt},
        {VK_PAUSE, Qt::Key_Pause},    {VK_ESCAPE, Qt::Key_Escape},   {VK_SPACE, Qt::Key_Space},
        {VK_PRIOR, Qt::Key_PageUp},   {VK_NEXT, Qt::Key_PageDown},   {VK_END, Qt::Key_End},
        {VK_HOME, Qt::Key_Home},      {VK_LEFT, Qt::Key_Left},       {VK_UP, Qt::Key_Up},
        {VK_RIGHT, Qt::Key_Right},    {VK_DOWN, Qt::Key_Down},       {VK_INSERT, Qt::Key_Insert},
        {VK_DELETE, Qt::Key_Delete},
    };
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return vk;
    if (vk >= VK_F1 && vk <= VK_F12)
        return Qt::Key_F1 + (vk - VK_F1);
    for (const KeyPair& key : kKeys) {
        if (key.vk == vk)
            return key.qt;
    }
    return 0;
}

}  // namespace platform::internal

using namespace platform::internal;

CWnd::CWnd() : m_state(std::make_unique<WindowState>()) {}

// Only a window that still owns its widget releases it. One whose widget passed to another CWnd is
// left alone.
CWnd::~CWnd()
{
    ForgetResizeListeners(this);
    if (m_state->widget && OwnerOf(m_state->widget) == this)
        ReleaseNative(*m_state);
}

// Fails when this CWnd already has a widget or the parent has none. The widget is parented to the
// parent's client area, where ChildWindows and GetDlgItem look for it.
BOOL CWnd::CreateControl(ControlKind kind, const std::string& text, DWORD style, const CRect& rect, CWnd* parent,
                         UINT id)
{
    if (IsWindow() || !parent || !parent->IsWindow())
        return FALSE;
    QWidget* widget = CreateControlWidget(kind, text, style, parent->State().client);
    if (!widget)
        return FALSE;
    WindowState& state = *m_state;
    state.topLevel = false;
    state.kind = kind;
    state.id = id;
    state.style = style;
    state.text = text;
    state.widget = widget;
    state.client = widget;
    SetOwner(widget, this);
    // Negative extents are clamped to zero.
    widget->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    widget->setEnabled((style & WS_DISABLED) == 0);
    // Unlike template controls, a control made here is shown only when WS_VISIBLE is in its style.
    widget->setVisible((style & WS_VISIBLE) != 0);
    // An OnCreate answer of -1 rejects creation: the window is torn down, OnDestroy included, and
    // FALSE is returned.
    if (OnCreate() == -1) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

// Handlers run first, while the widgets still exist, and then the widgets are released. A second
// call finds no widget and returns FALSE.
BOOL CWnd::DestroyWindow()
{
    if (!IsWindow())
        return FALSE;
    DestroyWithHandlers(*this);
    ReleaseNative(*m_state);
    return TRUE;
}

bool CWnd::GetSafeHwnd() const { return IsWindow(); }
bool CWnd::IsWindow() const { return m_state->widget != nullptr; }

// A dialog's data exchange asks for each of its controls by id: the search
// stops at the first match instead of listing every control first.
CWnd* CWnd::GetDlgItem(int id) const
{
    QWidget* client = m_state->client;
    if (!client)
        return nullptr;
    for (QObject* object : client->children()) {
        // Only direct children of the client area are searched, and when ids repeat the first in
        // child order wins.
        CWnd* control = ControlOf(*this, object);
        if (control && control->GetDlgCtrlID() == id)
            return control;
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const { return static_cast<int>(m_state->id); }

// Walks up the widget parents to the first one with an owner. A control's parent is the CWnd whose
// client area holds it, an owned top-level's parent is its owner, and an ownerless top-level gives
// nullptr.
CWnd* CWnd::GetParent() const
{
    if (!m_state->widget)
        return nullptr;
    for (QWidget* up = m_state->widget->parentWidget(); up; up = up->parentWidget()) {
        if (CWnd* owner = OwnerOf(up))
            return owner;
    }
    return nullptr;
}

// The owner of the widget's window. For an owned top-level this is the window itself, since a
// Qt::Dialog widget is a window of its own.
CWnd* CWnd::GetTopLevel()
{
    if (!m_state->widget)
        return nullptr;
    return OwnerOf(m_state->widget->window());
}

ControlKind CWnd::GetControlKind() const { return m_state->kind; }
DWORD CWnd::GetStyle() const { return m_state->style; }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL /*repaint*/)
{
    QWidget* widget = m_state->widget;
    if (!widget)
        return;
    width = std::max(0, width);
    height = std::max(0, height);
    // For a top-level window the rectangle sets the whole widget, menu bar included, at least 1x1,
    // and the client size is then delivered. A control gets no OnSize; only resize listeners hear
    // of a real size change.
    if (m_state->topLevel) {
        widget->setGeometry(x, y, std::max(1, width), std::max(1, height));
        LayoutTopLevel(widget, *m_state);
        DeliverClientSize(*this, IsZoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED, false);
        return;
    }
    const QSize before = widget->size();
    widget->setGeometry(x, y, width, height);
    if (widget->size() != before)
        NotifyResizeListeners(this, CSize(width, height));
}

void CWnd::MoveWindow(const CRect& rect, BOOL repaint)
{
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

void CWnd::GetClientRect(CRect* rect) const
{
    if (!rect)
        return;
    QWidget* client = m_state->client;
    *rect = client ? CRect(0, 0, client->width(), client->height()) : CRect();
}

void CWnd::GetWindowRect(CRect* rect) const
{
    if (!rect)
        return;
    QWidget* widget = m_state->widget;
    if (!widget) {
        *rect = CRect();
        return;
    }
    // The widget's origin in screen coordinates; for a top-level window this excludes the frame.
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    *rect = CRect(CPoint(origin.x(), origin.y()), CSize(widget->width(), widget->height()));
}

void CWnd::ClientToScreen(CPoint* point) const
{
    QWidget* client = m_state->client;
    if (point && client)
        *point = ToCPoint(client->mapToGlobal(ToQPoint(*point)));
}

void CWnd::ClientToScreen(CRect* rect) const
{
    if (!rect)
        return;
    // Only the corner is mapped, and the rect is shifted by the corner's move, so width and height
    // stay the same.
    CPoint topLeft = rect->TopLeft();
    ClientToScreen(&topLeft);
    rect->OffsetRect(topLeft.x - rect->left, topLeft.y - rect->top);
}

void CWnd::ScreenToClient(CPoint* point) const
{
    QWidget* client = m_state->client;
    if (point && client)
        *point = ToCPoint(client->mapFromGlobal(ToQPoint(*point)));
}

void CWnd::ScreenToClient(CRect* rect) const
{
    if (!rect)
        return;
    CPoint topLeft = rect->TopLeft();
    ScreenToClient(&topLeft);
    rect->OffsetRect(topLeft.x - rect->left, topLeft.y - rect->top);
}

void CWnd::SetWindowText(const std::string& text)
{
    m_state->text = text;
    QWidget* widget = m_state->widget;
    if (!widget)
        return;
    // The text is stored first so that a window without a widget still answers GetWindowText. A
    // top-level window shows it as its title; a control goes through SetControlText for its kind.
    if (m_state->topLevel)
        widget->setWindowTitle(QString::fromStdString(text));
    else
        SetControlText(widget, m_state->kind, text);
}

std::string CWnd::GetWindowText() const
{
    std::string text;
    GetWindowText(text);
    return text;
}

void CWnd::GetWindowText(std::string& text) const
{
    QWidget* widget = m_state->widget;
    if (widget && m_state->topLevel) {
        text = widget->windowTitle().toStdString();
        return;
    }
    // Falls back to the stored text when there is no widget, or when GetControlText cannot read
    // one for this kind.
    if (!widget || !GetControlText(widget, m_state->kind, text))
        text = m_state->text;
}

void CWnd::SetDlgItemText(int id, const std::string& text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

std::string CWnd::GetDlgItemText(int id) const
{
    CWnd* item = GetDlgItem(id);
    return item ? item->GetWindowText() : std::string();
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    CWnd* item = GetDlgItem(id);
    // Only button widgets can be checked. Any value but BST_CHECKED unchecks the button.
    if (auto* button = item ? qobject_cast<QAbstractButton*>(item->State().widget) : nullptr)
        button->setChecked(check == BST_CHECKED);
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    CWnd* item = GetDlgItem(id);
    auto* button = item ? qobject_cast<QAbstractButton*>(item->State().widget) : nullptr;
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

namespace {

// Lays a top-level window over the available screen area itself: without a
// window manager nobody else would.
void Maximize(CWnd& window, QWidget* top)
{
    // maximized is set before showMaximized, so IsZoomed is already true for any size report the
    // show makes on the way.
    WindowState& state = window.State();
    state.maximized = true;
    QScreen* screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : top->geometry();
    const CSize before = state.deliveredClientSize;
    top->showMaximized();
    // Forced onto the available area when the toolkit did not put it there.
    if (top->geometry() != available)
        top->setGeometry(available);
    LayoutTopLevel(top, state);
    // A visible window may have reported its new size already on the way.
    DeliverClientSize(window, SIZE_MAXIMIZED, state.deliveredClientSize == before);
}

}  // namespace

BOOL CWnd::ShowWindow(int showCommand)
{
    QWidget* widget = m_state->widget;
    if (!widget)
        return FALSE;
    // The return value says whether the window was visible before, not whether the call succeeded.
    const BOOL wasVisible = widget->isVisible() ? TRUE : FALSE;
    if (showCommand == SW_HIDE) {
        widget->hide();
        return wasVisible;
    }
    // Controls ignore the show state: any command other than SW_HIDE just shows them.
    if (!m_state->topLevel) {
        widget->show();
        return wasVisible;
    }
    switch (showCommand) {
    case SW_SHOWMAXIMIZED:
        Maximize(*this, widget);
        break;
    case SW_SHOWMINIMIZED:
        widget->showMinimized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        // Cleared before showNormal, so the resize it may cause reports SIZE_RESTORED.
        m_state->maximized = false;
        widget->showNormal();
        break;
    default:
        widget->show();
        break;
    }
    return wasVisible;
}

BOOL CWnd::IsIconic() const
{
    QWidget* widget = m_state->widget;
    return widget && m_state->topLevel && widget->isMinimized() ? TRUE : FALSE;
}

BOOL CWnd::IsZoomed() const
{
    QWidget* widget = m_state->widget;
    // maximized covers a window laid over the screen by Maximize, which the toolkit may not itself
    // report as maximised.
    return widget && m_state->topLevel && (m_state->maximized || widget->isMaximized()) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    QWidget* widget = m_state->widget;
    return widget && widget->isVisible() ? TRUE : FALSE;
}

void CWnd::Invalidate(BOOL erase) { InvalidateRect(nullptr, erase); }

// The erase flag has no effect, because the client repaints from the surface.
void CWnd::InvalidateRect(const CRect* rect, BOOL /*erase*/)
{
    QWidget* target = m_state->client;
    if (!target)
        return;
    // Controls paint themselves; only a top-level window has an OnPaint of its own.
    if (m_state->topLevel)
        m_state->needsPaint = true;
    // Without a rect the whole client is scheduled for repainting.
    if (rect)
        target->update(ToQRect(*rect));
    else
        target->update();
}

// When a paint is pending, runs OnPaint at once and then repaints synchronously, so the surface
// reaches the screen before this returns. The guard covers an OnPaint that destroys the client.
void CWnd::UpdateWindow()
{
    QWidget* client = m_state->client;
    if (!client || !m_state->topLevel || !m_state->needsPaint)
        return;
    m_state->needsPaint = false;
    QPointer<QWidget> guard(client);
    OnPaint();
    if (guard && guard->isVisible())
        guard->repaint();
}

// Reports only whether a paint is pending. The rect is then the whole client, since no smaller
// damaged area is kept.
BOOL CWnd::GetUpdateRect(CRect* rect, BOOL /*erase*/) const
{
    const bool pending = m_state->client && m_state->topLevel && m_state->needsPaint;
    if (rect) {
        rect->SetRectEmpty();
        if (pending)
            GetClientRect(rect);
    }
    return pending ? TRUE : FALSE;
}

// Setting an id again restarts its timer with the new period instead of adding a second timer.
// Periods below kMinimumTimerMs are raised, so 1 ms runs every 10 ms. Returns 0 when there is no
// widget.
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void* /*unused*/)
{
    QWidget* widget = m_state->widget;
    if (!widget)
        return 0;
    QPointer<QTimer>& timer = m_state->timers[id];
    if (!timer) {
        timer = new QTimer(widget);
        QPointer<QWidget> guard(widget);
        // The callback looks the owner up on each tick, so a timer whose widget passed to another
        // CWnd fires that window's OnTimer.
        QObject::connect(timer, &QTimer::timeout, widget, [guard, id] {
            if (CWnd* window = OwnerOf(guard))
                window->OnTimer(id);
        });
    }
    timer->start(static_cast<int>(std::max(elapseMs, kMinimumTimerMs)));
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    auto found = m_state->timers.find(id);
    if (found == m_state->timers.end())
        return FALSE;
    // deleteLater, because this may be called from the timer's own timeout through OnTimer.
    if (QTimer* timer = found->second) {
        timer->stop();
        timer->deleteLater();
    }
    m_state->timers.erase(found);
    return TRUE;
}

void CWnd::SetFocus()
{
    // A top-level window is activated and focused as a whole; a control focuses its own widget.
    // The widget is remembered for GetFocus.
    QWidget* widget = m_state->topLevel ? m_state->widget.data() : m_state->client.data();
    if (!widget)
        return;
    if (m_state->topLevel)
        widget->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    g_lastFocus = widget;
}

CWnd* CWnd::GetFocus()
{
    // Tries the application's focus widget, then the active window's, then the last one set here
    // if its window still focuses it. The first widget up the parent chain with an owner gives the
    // CWnd, so a focused inner part of a control reports the control.
    QWidget* focus = QApplication::focusWidget();
    if (!focus && QApplication::activeWindow())
        focus = QApplication::activeWindow()->focusWidget();
    if (!focus && g_lastFocus && g_lastFocus->window()->focusWidget() == g_lastFocus)
        focus = g_lastFocus;
    for (; focus; focus = focus->parentWidget()) {
        if (CWnd* owner = OwnerOf(focus))
            return owner;
    }
    return nullptr;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    QWidget* widget = m_state->widget;
    if (!widget)
        return FALSE;
    // Reports whether the window was disabled before the change.
    const BOOL wasDisabled = widget->isEnabled() ? FALSE : TRUE;
    widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    QWidget* widget = m_state->widget;
    return widget && widget->isEnabled() ? TRUE : FALSE;
}

void CWnd::SetFont(CFont* font, BOOL /*redraw*/)
{
    // The CFont is kept by pointer and returned by GetFont; the widget gets a QFont converted from
    // it.
    m_state->font = font;
    QWidget* widget = m_state->widget;
    if (widget && font)
        widget->setFont(ToQFont(*font));
}

CFont* CWnd::GetFont() const { return m_state->font; }

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    HICON& slot = bigIcon ? m_state->bigIcon : m_state->smallIcon;
    const HICON previous = slot;
    slot = icon;
    QWidget* widget = m_state->widget;
    if (!widget || !m_state->topLevel)
        return previous;
    QIcon windowIcon;
    // The Qt window icon is rebuilt from both slots, so setting one size keeps the other.
    for (HICON image : {m_state->bigIcon, m_state->smallIcon}) {
        if (image)
            windowIcon.addPixmap(QPixmap::fromImage(IconToImage(image)));
    }
    widget->setWindowIcon(windowIcon);
    return previous;
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT type)
{
    return ::MessageBox(this, text, caption, type);
}

platform::PixelSurface* CWnd::GetSurface()
{
    // A control has no surface of its own: it draws into its top-level window's surface, at
    // SurfaceOrigin.
    WindowState* top = TopLevelState(*this);
    return top ? top->surface.get() : nullptr;
}

// A control's offset within its top-level's client area, found by mapping the control's origin. It
// is zero for a top-level window, or when the control is not inside that client.
CPoint CWnd::SurfaceOrigin() const
{
    QWidget* widget = m_state->widget;
    if (!widget || m_state->topLevel)
        return {};
    WindowState* top = TopLevelState(*this);
    if (!top || !top->client || !top->client->isAncestorOf(widget))
        return {};
    return ToCPoint(widget->mapTo(top->client.data(), QPoint(0, 0)));
}

// The default handlers do nothing. The BOOL ones answer FALSE for unhandled, which makes
// ClientArea ignore the wheel and put back the arrow cursor.
int CWnd::OnCreate() { return 0; }
void CWnd::OnDestroy() {}
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnPaint() {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonUp(UINT, CPoint) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return FALSE; }
void CWnd::OnTimer(UINT_PTR) {}
void CWnd::OnContextMenu(CWnd*, CPoint) {}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
BOOL CWnd::OnCommand(UINT) { return FALSE; }
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
void CWnd::OnHScroll(UINT, UINT, CWnd*) {}
void CWnd::OnControlNotify(UINT, UINT, CWnd*) {}
void CWnd::OnEnterIdle(UINT, CWnd*) {}
void CWnd::OnCancelMode() {}

// Cursors -------------------------------------------------------------------

namespace {

struct StandardCursor {
    int idc;
    Qt::CursorShape shape;
};

constexpr StandardCursor kStandardCursors[] = {
    {IDC_ARROW, Qt::ArrowCursor}, {IDC_IBEAM, Qt::IBeamCursor},     {IDC_WAIT, Qt::WaitCursor},
    {IDC_CROSS, Qt::CrossCursor}, {IDC_SIZEWE, Qt::SizeHorCursor}, {IDC_SIZENS, Qt::SizeVerCursor},
    {IDC_HAND, Qt::PointingHandCursor},
};
constexpr std::size_t kStandardCursorCount = std::size(kStandardCursors);

// Stand-ins with no pixels: their addresses are the handles of the standard cursors.
platform::IconImage g_standardCursorHandles[kStandardCursorCount];

// The handle last given to SetCursor, returned as the previous one on the next call.
HCURSOR g_currentCursor = nullptr;

// A null handle hides the cursor, and a standard handle is recognised by its address. Any other
// handle is drawn from its pixels with its hotspot, falling back to the arrow when it has none.
QCursor ToQCursor(HCURSOR cursor)
{
    if (!cursor)
        return QCursor(Qt::BlankCursor);
    for (std::size_t i = 0; i < kStandardCursorCount; ++i) {
        if (cursor == &g_standardCursorHandles[i])
            return QCursor(kStandardCursors[i].shape);
    }
    const QImage image = IconToImage(cursor);
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(image), cursor->hotspotX, cursor->hotspotY);
}

QWidget* ClientOfWindowContaining(QWidget* widget)
{
    CWnd* owner = widget ? OwnerOf(widget->window()) : nullptr;
    return owner ? owner->State().client.data() : nullptr;
}

// Prefers the client whose mouse message is being handled, then the client of the window under the
// pointer, then the active window's. A window with no owner gives none.
QWidget* CursorTarget()
{
    if (g_mouseClient)
        return g_mouseClient;
    if (QWidget* under = ClientOfWindowContaining(QApplication::widgetAt(QCursor::pos())))
        return under;
    return ClientOfWindowContaining(QApplication::activeWindow());
}

}  // namespace

HCURSOR LoadCursor(UINT resourceId)
{
    // A cursor resource comes first; otherwise an icon with the same id serves.
    if (HCURSOR cursor = platform::FindCursor(resourceId))
        return cursor;
    return platform::FindIcon(resourceId);
}

HCURSOR LoadStandardCursor(int idc)
{
    for (std::size_t i = 0; i < kStandardCursorCount; ++i) {
        if (kStandardCursors[i].idc == idc)
            return &g_standardCursorHandles[i];
    }
    // Unknown ids give nullptr, which SetCursor turns into a hidden cursor.
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = g_currentCursor;
    g_currentCursor = cursor;
    // The cursor is set on the target widget, so it applies while the pointer is over that client.
    // With no target, only the stored handle changes.
    if (QWidget* target = CursorTarget())
        target->setCursor(ToQCursor(cursor));
    return previous;
}

HICON LoadIcon(UINT resourceId) { return platform::FindIcon(resourceId); }
