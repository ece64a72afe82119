// Menus built from registered menu templates, and popup menus.
//
// A CMenu is a tree of items held by the layer itself: loading a menu copies
// the registered template, so checking or graying an item changes this menu
// only. A loaded menu is a bar of popups (GetSubMenu(0) is the first popup),
// as the editor's menu templates describe them.
#pragma once

#include "platform/Types.h"

#include <memory>
#include <string>
#include <vector>

class CWnd;

// Flags of AppendMenu, CheckMenuItem, EnableMenuItem, GetMenuState and
// GetMenuString.
constexpr UINT MF_BYCOMMAND = 0x0;
constexpr UINT MF_BYPOSITION = 0x400;
constexpr UINT MF_STRING = 0x0;
constexpr UINT MF_UNCHECKED = 0x0;
constexpr UINT MF_CHECKED = 0x8;
constexpr UINT MF_ENABLED = 0x0;
constexpr UINT MF_GRAYED = 0x1;
constexpr UINT MF_DISABLED = 0x2;
constexpr UINT MF_POPUP = 0x10;
constexpr UINT MF_SEPARATOR = 0x800;

// Flags of TrackPopupMenu.
constexpr UINT TPM_LEFTALIGN = 0x0;
constexpr UINT TPM_LEFTBUTTON = 0x0;
constexpr UINT TPM_RIGHTBUTTON = 0x2;
constexpr UINT TPM_RETURNCMD = 0x100;

// Returned by GetMenuItemID for an item that opens a popup, and by
// CheckMenuItem, EnableMenuItem and GetMenuState for an item that is not there.
constexpr UINT kMenuItemNotFound = 0xFFFFFFFF;

class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Copies the menu registered under `resourceId`; FALSE when there is none
    // or this menu already holds one.
    BOOL LoadMenu(UINT resourceId);
    // An empty popup menu to fill with AppendMenu.
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    bool IsCreated() const { return m_created; }

    // nullptr when the item at `pos` does not open a popup.
    CMenu* GetSubMenu(int pos);
    const CMenu* GetSubMenu(int pos) const;
    int GetMenuItemCount() const;             // -1 for a menu not created
    UINT GetMenuItemID(int pos) const;        // 0 for a separator, kMenuItemNotFound for a popup
    // The item's text with its '&' marks; "" when the item is not there.
    std::string GetMenuString(UINT idOrPos, UINT flags) const;
    // MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR of the item.
    UINT GetMenuState(UINT idOrPos, UINT flags) const;

    // MF_STRING: a command `id` with `text`; MF_SEPARATOR: a separator;
    // MF_POPUP: `id` is the address of a CMenu whose items are copied into a
    // new popup item (the source menu stays the caller's). MF_CHECKED and
    // MF_GRAYED / MF_DISABLED set the new item's state.
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const std::string& text = "");
    // Both return the previous state (MF_CHECKED / MF_UNCHECKED, resp.
    // MF_ENABLED / MF_GRAYED / MF_DISABLED) or kMenuItemNotFound. By command
    // they change the first item with that id, searching the popups too.
    UINT CheckMenuItem(UINT idOrPos, UINT check);
    UINT EnableMenuItem(UINT idOrPos, UINT enable);

    // Shows the menu as a popup at (x, y) in screen coordinates and waits for
    // a choice. Without TPM_RETURNCMD the chosen command goes to
    // owner->OnCommand and the result is TRUE when something was chosen; with
    // it, the result is the chosen id (0 when the menu was dismissed).
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner);

    // Whether `id` is a command of this menu or its popups that the user can
    // choose (not grayed or disabled, and inside no disabled popup).
    bool IsCommandChoosable(UINT id) const;

    struct Item {
        std::string text;
        UINT id = 0;
        bool separator = false;
        bool checked = false;
        UINT enableState = MF_ENABLED;  // MF_ENABLED, MF_GRAYED or MF_DISABLED
        std::unique_ptr<CMenu> popup;   // set for an item that opens a popup
    };
    const std::vector<Item>& Items() const { return m_items; }

private:
    Item* FindItem(UINT idOrPos, UINT flags);
    const Item* FindItem(UINT idOrPos, UINT flags) const;
    const Item* FindCommand(UINT id) const;
    void CopyItemsFrom(const CMenu& source);

    std::vector<Item> m_items;
    bool m_created = false;
};
