// Resources by id, as the editor registers them at start (before it creates
// any window): dialog templates, menus, icons and cursors.
#pragma once

#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ControlKind {
    Static,
    IconStatic,
    Frame,
    GroupBox,
    Edit,
    PushButton,
    DefPushButton,
    CheckBox,
    RadioButton,
    ListBox,
    ComboBox,
    Slider,
    Tree
};

// One control of a dialog template. Template controls are visible whatever
// `style` says, as a resource compiler makes them; the rectangle is in pixels
// of the dialog's client area.
struct ControlTemplate {
    ControlKind kind;
    UINT id;
    std::string text;
    CRect rect;
    DWORD style = 0;
};

struct DialogTemplate {
    std::string caption;
    CSize clientSize;
    UINT menuId = 0;
    std::vector<ControlTemplate> controls;
};

// A popup has items; a command has an id. A grayed command is shown but
// cannot be chosen.
struct MenuItemTemplate {
    std::string text;
    UINT id = 0;
    std::vector<MenuItemTemplate> items;
    bool separator = false;
    bool grayed = false;
};
// A menu bar, or a menu whose items are popups.
using MenuTemplate = std::vector<MenuItemTemplate>;

namespace platform {

// Registering an id again replaces the earlier resource; an icon or cursor
// handle given out before stays valid.
void RegisterDialogTemplate(UINT id, DialogTemplate dialog);
const DialogTemplate* FindDialogTemplate(UINT id);

void RegisterMenu(UINT id, MenuTemplate menu);
const MenuTemplate* FindMenu(UINT id);

// `argb`: width*height words 0xAARRGGBB, top row first; copied.
void RegisterIcon(UINT id, int width, int height, const std::uint32_t* argb);
// A PNG image; false when it does not decode or is larger than kMaxIconSide.
bool RegisterIconPng(UINT id, const unsigned char* data, std::size_t size);
void RegisterCursor(UINT id, int width, int height, const std::uint32_t* argb, int hotX, int hotY);
// A PNG cursor with its hotspot; false as for RegisterIconPng.
bool RegisterCursorPng(UINT id, const unsigned char* data, std::size_t size, int hotX, int hotY);
HICON FindIcon(UINT id);
HCURSOR FindCursor(UINT id);

constexpr int kMaxIconSide = 256;

}  // namespace platform
