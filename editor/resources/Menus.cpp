// The three menus of the main window: the menu bar (133), the objects panel's
// popup (320) and the drawing area's popup (328), built from the main
// window's command table (shell/CommandMap.cpp).
#include "editor/resources/EditorResources.h"
#include "editor/resources/ResourceIds.h"
#include "shell/MenuCommands.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// A separator line goes before each of these items; an item that opens a new
// popup gets its separator in front of that popup.
constexpr std::array kSeparatorBefore = {
    ID_SAVE, ID_INSERT_CONTROLLED_OBJECT, ID_PARAMETERS,
    ID_DELETE_SELECTION, ID_MIRROR_X, ID_CHANGE_SELECTED_FRONTS, ID_DELETE_STATIC_OBJECT,
    ID_DRAW_WALL, ID_LANDSCAPE_WIZARD,
    ID_TOGGLE_TRIANGULATION, ID_TOGGLE_FRONT_HIGHLIGHT, ID_SHOW_POLYGON_GRID, ID_CREATE_MIRROR_HALF,
    ID_DELETE_AUTONOMOUS_OBJECTS, ID_ADD_JOINT, ID_FIX_NEUTRAL_POSE, ID_DELETE_MOTION_BOUNDS,
    ID_SET_FLASH_POINT, ID_GENERATE_OPENGL_CODE,
    ID_TEXTURE_PROPERTIES, ID_LIGHT_SOURCE_PROPERTIES, ID_OBJECT_PROPERTIES,
    ID_LOAD_COPIER_TEXTURE, ID_CREATE_ANIMATED_TEXTURE_TEMPLATE, ID_CHOOSE_SHOT_TEXTURE,
    ID_CREATE_LIGHTMAP,
    ID_AUTONOMOUS_MOTION,
    ID_OBJECTS_PANEL,
    ID_PANEL_TRANSPARENCY,
    ID_COPY_TEXTURE, ID_COPY_ALL, ID_TEXTURE_POLYGON,
};

constexpr std::string_view kLevelSeparator = " → ";

struct PopupMenuResource {
    std::string_view popup;
    UINT menuId;
};

// The popup menus are menus of one popup each; every other top-level popup
// belongs to the menu bar.
constexpr PopupMenuResource kPopupMenuResources[] = {
    {"Panel_Obekt", IDR_PANEL_MENU},
    {"Lev_Kn", IDR_VIEW_MENU},
};

std::vector<std::string_view> SplitMenuPath(std::string_view path)
{
    std::vector<std::string_view> levels;
    for (;;) {
        const auto cut = path.find(kLevelSeparator);
        levels.push_back(path.substr(0, cut));
        if (cut == std::string_view::npos)
            return levels;
        path.remove_prefix(cut + kLevelSeparator.size());
    }
}

UINT MenuResourceOf(std::string_view topPopup)
{
    for (const auto& popupMenu : kPopupMenuResources)
        if (popupMenu.popup == topPopup)
            return popupMenu.menuId;
    return IDR_MAINMENU;
}

bool HasSeparatorBefore(UINT id)
{
    return std::find(kSeparatorBefore.begin(), kSeparatorBefore.end(), id) != kSeparatorBefore.end();
}

MenuItemTemplate Separator()
{
    MenuItemTemplate item;
    item.separator = true;
    return item;
}

MenuItemTemplate* FindPopup(std::vector<MenuItemTemplate>& items, std::string_view text)
{
    for (auto& item : items)
        if (!item.separator && item.id == 0 && item.text == text)
            return &item;
    return nullptr;
}

// Walks down to the popup at `levels`, creating what is missing; the
// separator, when asked for, goes in front of the first popup created or, if
// all exist, at the end of the innermost one.
std::vector<MenuItemTemplate>& ReachPopup(std::vector<MenuItemTemplate>& bar,
                                                    const std::vector<std::string_view>& levels, bool separator)
{
    std::vector<MenuItemTemplate>* items = &bar;
    for (const auto level : levels) {
        MenuItemTemplate* popup = FindPopup(*items, level);
        if (!popup) {
            if (separator && !items->empty())
                items->push_back(Separator());
            separator = false;
            MenuItemTemplate created;
            created.text = std::string(level);
            items->push_back(std::move(created));
            popup = &items->back();
        }
        items = &popup->items;
    }
    if (separator && !items->empty())
        items->push_back(Separator());
    return *items;
}

}  // namespace

MenuTemplate EditorMenuTemplate(UINT menuId)
{
    MenuTemplate bar;
    for (const auto& command : EditorMenuCommands()) {
        const auto levels = SplitMenuPath(command.menu);
        if (MenuResourceOf(levels.front()) != menuId)
            continue;
        auto& items = ReachPopup(bar, levels, HasSeparatorBefore(command.id));
        MenuItemTemplate item;
        item.text = command.text;
        item.id = command.id;
        item.grayed = command.handler == nullptr;
        items.push_back(std::move(item));
    }
    return bar;
}

void RegisterEditorMenus()
{
    for (const UINT menuId : {IDR_MAINMENU, IDR_PANEL_MENU, IDR_VIEW_MENU})
        platform::RegisterMenu(menuId, EditorMenuTemplate(menuId));
}
