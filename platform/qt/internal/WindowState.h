// Platform-internal: what a CWnd knows about its native window, and the
// functions the window, dialog and control sources share.
#pragma once

#include "platform/qt/Resources.h"
#include "platform/qt/Surface.h"
#include "platform/qt/Window.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QMenuBar;

namespace platform::internal {

struct WindowState {
    // A child control's widget, or a top-level window's outer widget.
    QPointer<QWidget> widget;
    // Where children live and mouse messages arrive: the top level's client
    // area, or the control itself.
    QPointer<QWidget> client;
    QPointer<QMenuBar> menuBar;
    std::unique_ptr<PixelSurface> surface;  // top level only

    bool topLevel = false;
    ControlKind kind = ControlKind::Static;
    UINT id = 0;
    DWORD style = 0;
    std::string text;  // the text of windows whose widget shows none

    bool needsPaint = false;
    bool maximized = false;
    CSize deliveredClientSize{-1, -1};  // the size OnSize last reported

    std::map<UINT_PTR, QPointer<QTimer>> timers;
    CFont* font = nullptr;
    HICON icon = nullptr;     // an icon static's image
    HICON bigIcon = nullptr;  // a top level's window icon
    HICON smallIcon = nullptr;

    // Set by dialogs: the keys a dialog handles itself (Esc, Enter) and the close box.
    std::function<bool(int vk)> dialogKey;
    std::function<void()> closeRequested;
};

// Creates the native top-level window of `window` with a client area of
// `clientSize` (hidden) and its surface. A parent makes it an owned window
// (modal over the parent when shown modally).
bool CreateTopLevelWindow(CWnd& window, CWnd* parent, const std::string& caption, CSize clientSize);
// Puts a menu bar above the client area; the client size stays.
void AttachMenuBar(CWnd& window, QMenuBar* menuBar);
// Places the top-level `window` with its frame's centre on the centre of its
// owner's frame, kept on the owner's screen; a window without an owner stays.
void CentreOverOwner(CWnd& window);
// Reports the client size to OnSize and to resize listeners; `force`
// reports it even when it did not change.
void DeliverClientSize(CWnd& window, UINT sizeType, bool force);

// The toolkit widget of a new control (Controls.cpp); its signals reach the
// parent's handlers through WindowFromNative.
QWidget* CreateControlWidget(ControlKind kind, const std::string& text, DWORD style, QWidget* parent);
void SetControlText(QWidget* widget, ControlKind kind, const std::string& text);
bool GetControlText(const QWidget* widget, ControlKind kind, std::string& text);

// Makes `window` the owner of the native widget `widget` (DDX_Control);
// the earlier owner lets go of it.
void AttachWindow(CWnd& window, QWidget* widget);

// Routes a button command: dialogs treat IDOK and IDCANCEL themselves.
void DispatchCommand(CWnd& target, UINT id);

// Calls every resize listener of `window`.
void NotifyResizeListeners(CWnd* window, CSize size);

// Controls of `parent` in creation order.
std::vector<CWnd*> ChildWindows(const CWnd& parent);
// The radio buttons of the group that holds control `memberId` of `parent`.
std::vector<CWnd*> RadioGroup(const CWnd& parent, int memberId);

QImage IconToImage(HICON icon);

// Virtual-key codes and the toolkit's key codes (0 when there is none).
int VirtualKeyFromQtKey(int qtKey);
int QtKeyFromVirtualKey(int vk);

}  // namespace platform::internal
