// Windows of the platform layer: `CWnd` with child controls by id, geometry,
// texts, timers, invalidation and painting, and the message handlers as
// virtual functions; cursors and icons by resource id.
//
// A top-level window (a dialog) owns a PixelSurface the size of its client
// area; device contexts on it or on any of its child controls draw into that
// surface, and the window shows it with the real child controls on top.
#pragma once

#include "platform/qt/Resources.h"
#include "platform/Types.h"

#include <memory>
#include <string>

class CFont;

namespace platform {
class PixelSurface;
namespace internal {
struct WindowState;
}
}  // namespace platform

// Window and control styles.
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;

constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_NUMBER = 0x2000;

constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_BLACKFRAME = 0x0007;
constexpr DWORD SS_ETCHEDFRAME = 0x0012;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_TYPEMASK = 0x000F;

constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;

// Button check states.
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;

// What OnSetCursor is told (hit-test code and the mouse message).
constexpr UINT HTCLIENT = 1;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;

// Notification codes OnControlNotify receives.
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT TVN_SELCHANGED = 0xFFFFFE6E;  // -402
constexpr UINT NM_DBLCLK = 0xFFFFFFFD;       // -3

// What OnEnterIdle is told is waiting for the user.
constexpr UINT MSGF_DIALOGBOX = 0;
constexpr UINT MSGF_MENU = 2;

// Scroll codes OnHScroll receives from a slider.
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_ENDSCROLL = 8;

// Standard cursors for LoadStandardCursor.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_IBEAM = 32513;
constexpr int IDC_WAIT = 32514;
constexpr int IDC_CROSS = 32515;
constexpr int IDC_SIZEWE = 32644;
constexpr int IDC_SIZENS = 32645;
constexpr int IDC_HAND = 32649;

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Creates a child control of `parent` (the control classes' Create call it).
    BOOL CreateControl(ControlKind kind, const std::string& text, DWORD style, const CRect& rect, CWnd* parent,
                       UINT id);
    // Calls OnDestroy (this window's, then its children's) and deletes the native window.
    virtual BOOL DestroyWindow();
    // True while the native window exists.
    bool GetSafeHwnd() const;
    bool IsWindow() const;

    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    CWnd* GetTopLevel();
    ControlKind GetControlKind() const;
    DWORD GetStyle() const;

    // Children: in the parent's client coordinates. Top-level windows: the
    // whole window (menu bar and client area) in screen coordinates.
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const CRect& rect, BOOL repaint = TRUE);
    void GetClientRect(CRect* rect) const;  // (0, 0, width, height)
    void GetWindowRect(CRect* rect) const;  // screen coordinates
    void ClientToScreen(CPoint* point) const;
    void ClientToScreen(CRect* rect) const;
    void ScreenToClient(CPoint* point) const;
    void ScreenToClient(CRect* rect) const;

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void GetWindowText(std::string& text) const;
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;

    // SW_SHOWMAXIMIZED sizes a top-level window to the available screen area
    // itself and delivers OnSize(SIZE_MAXIMIZED, ...) before returning.
    BOOL ShowWindow(int showCommand);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL IsWindowVisible() const;

    // Marks the window for a paint (OnPaint then presenting the surface).
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
    // Runs a pending paint now.
    void UpdateWindow();
    // Whether a paint is pending; `rect`, when given, receives the area
    // to be painted (the whole client area) or an empty one.
    BOOL GetUpdateRect(CRect* rect, BOOL erase = FALSE) const;

    // Each tick calls OnTimer(id), also inside nested modal loops. Setting an
    // existing id restarts it with the new period.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);

    void SetFocus();
    static CWnd* GetFocus();
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;

    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON icon, BOOL bigIcon);

    int MessageBox(const std::string& text, const std::string& caption = "", UINT type = MB_OK);

    // The pixel image this window draws into: the top-level window's surface;
    // nullptr when there is no native window.
    platform::PixelSurface* GetSurface();
    // This window's client-area offset inside GetSurface(); (0, 0) for the top level.
    CPoint SurfaceOrigin() const;

    // Message handlers, called with client coordinates of this window.
    virtual int OnCreate();  // -1 refuses the window
    virtual void OnDestroy();
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnPaint();
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual BOOL OnMouseWheel(UINT flags, short zDelta, CPoint screenPoint);
    virtual void OnTimer(UINT_PTR id);
    // Follows every right-button release; (-1, -1) when asked from the keyboard.
    virtual void OnContextMenu(CWnd* window, CPoint screenPoint);
    // FALSE lets the layer show the arrow.
    virtual BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    // Menu and button commands; TRUE when handled.
    virtual BOOL OnCommand(UINT id);
    virtual void OnKeyDown(UINT vk, UINT repeatCount, UINT flags);
    // A child slider moved.
    virtual void OnHScroll(UINT code, UINT position, CWnd* slider);
    // A child control tells what the user did (a list selection changed, a
    // row was double-clicked, an edit's text was typed).
    virtual void OnControlNotify(UINT id, UINT code, CWnd* control);
    // A dialog, message box or popup menu this window owns is about to wait
    // for the user (`who` is the dialog, when it is one).
    virtual void OnEnterIdle(UINT why, CWnd* who);
    // A box, dialog or menu took the mouse while a button pressed in this
    // window was held (WM_CANCELMODE): the drag that press began is over,
    // and the release, if it comes at all, is no part of it.
    virtual void OnCancelMode();

    // Platform-internal state of the native window.
    platform::internal::WindowState& State() const { return *m_state; }

private:
    std::unique_ptr<platform::internal::WindowState> m_state;
};

// Cursors and icons by resource id (see Resources.h) or standard cursor id.
HCURSOR LoadCursor(UINT resourceId);
HCURSOR LoadStandardCursor(int idc);
// Sets the cursor of the window under the mouse (or the active window);
// returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HICON LoadIcon(UINT resourceId);
