// Child controls, each a real toolkit widget behind the layer's small control API.
#pragma once

#include "platform/qt/Window.h"

#include <string>

struct _TREEITEM;
using HTREEITEM = _TREEITEM*;
// Positions of InsertItem: the root, and the first or last child of a parent.
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));

constexpr int LB_ERR = -1;
constexpr int CB_ERR = -1;

// Text label, icon (SS_ICON), or frame (SS_ETCHEDFRAME, SS_BLACKFRAME).
// Statics are transparent to the mouse: the parent sees clicks on them.
class CStatic : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const CRect& rect, CWnd* parent, UINT id = 0xFFFF);
    // Shows the image at its own size from the top-left corner; returns the previous one.
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
};

class CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
    // Selects characters [start, end); end -1 selects to the end.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void ReplaceSel(const std::string& text, BOOL canUndo = FALSE);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
};

// Push button, default push button, check box, radio button or group box by style.
class CButton : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const CRect& rect, CWnd* parent, UINT id);
    int GetCheck() const;
    void SetCheck(int check);
};

class CTreeCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
    HTREEITEM InsertItem(const std::string& text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();
    std::string GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, const std::string& text);
    BOOL SelectItem(HTREEITEM item);
    HTREEITEM GetSelectedItem() const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    UINT GetCount() const;
    BOOL Expand(HTREEITEM item, BOOL expand = TRUE);
};

class CListBox : public CWnd {
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
    int AddString(const std::string& text);
    int DeleteString(UINT index);  // the count left, LB_ERR for a bad index
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);  // -1 clears the selection
    int GetText(int index, std::string& text) const;
    std::string GetText(int index) const;
    // Where row `index` shows, in the list's client coordinates; LB_ERR for a bad index.
    int GetItemRect(int index, CRect* rect) const;
};

class CComboBox : public CWnd {
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
    int AddString(const std::string& text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetLBText(int index, std::string& text) const;
    std::string GetLBText(int index) const;
    std::string GetText(int index) const;
};

// A horizontal track bar; moving it calls the parent's OnHScroll.
class CSliderCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    void SetRangeMin(int minimum, BOOL redraw = FALSE);
    void SetRangeMax(int maximum, BOOL redraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetPos(int position);
    int GetPos() const;
};
