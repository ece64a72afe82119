// The editor's registered resources: palette images, the main dialog
// template and the three menus with their commands.
#include "platform/qt/Resources.h"
#include "resources/EditorResources.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Every test reads resources from the registry, so registration runs before each one.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEditorResources(); }
};

// Both ends are included: PaletteImageIds walks from first through last.
struct IdRange {
    UINT first, last;
};

// Every palette image the main window loads.
const IdRange kPaletteImageRanges[] = {
    {157, 202}, {207, 216}, {220, 233}, {235, 241}, {243, 245}, {247, 256}, {259, 271}, {274, 276},
    {287, 292}, {294, 296}, {300, 302}, {304, 309}, {311, 313}, {315, 317}, {321, 326}, {330, 333},
};

// Expands each range in table order, e.g. {157, 202} yields the 46 ids 157 through 202.
std::vector<UINT> PaletteImageIds()
{
    std::vector<UINT> ids;
    for (const auto& range : kPaletteImageRanges)
        for (UINT id = range.first; id <= range.last; ++id)
            ids.push_back(id);
    return ids;
}

std::vector<std::uint32_t> PixelsOf(HICON icon)
{
    // Copies width*height pixels row by row into a vector, which std::set can compare by content.
    return {icon->pixels, icon->pixels + icon->width * icon->height};
}

TEST_F(ResourcesTest, EveryPaletteImageIsRegisteredAtPaletteSize)
{
    for (const UINT id : PaletteImageIds()) {
        const HICON icon = platform::FindIcon(id);
        ASSERT_NE(icon, nullptr) << id;
        EXPECT_EQ(icon->width, kPaletteImageSize) << id;
        EXPECT_EQ(icon->height, kPaletteImageSize) << id;
    }
}

// The icon control shows only the top-left button square, so the button must
// fill it entirely and nothing may be drawn outside it.
TEST_F(ResourcesTest, PaletteImagesFillTheButtonSquareOnly)
{
    for (const UINT id : PaletteImageIds()) {
        const HICON icon = platform::FindIcon(id);
        ASSERT_NE(icon, nullptr) << id;
        int misplaced = 0;
        for (int y = 0; y < icon->height; ++y)
            for (int x = 0; x < icon->width; ++x) {
                // The button square is the top-left corner, kPaletteButtonSize on each side.
                const bool inButton = x < kPaletteButtonSize && y < kPaletteButtonSize;
                // Alpha sits in the top byte of each 32-bit pixel, so shifting by 24 leaves only
                // it.
                const std::uint32_t alpha = icon->pixels[y * icon->width + x] >> 24;
                // A pixel counts as misplaced when inside the square it is not fully opaque, or
                // outside it not fully transparent.
                misplaced += inButton ? alpha != 0xFFu : alpha != 0u;
            }
        EXPECT_EQ(misplaced, 0) << id;
    }
}

TEST_F(ResourcesTest, PaletteImagesAreAllDifferent)
{
    std::set<std::vector<std::uint32_t>> seen;
    for (const UINT id : PaletteImageIds())
        EXPECT_TRUE(seen.insert(PixelsOf(platform::FindIcon(id))).second) << id << " repeats another image";
}

TEST_F(ResourcesTest, AppIconAndSplitterCursorAreRegistered)
{
    const HICON appIcon = platform::FindIcon(IDR_MAINFRAME);
    ASSERT_NE(appIcon, nullptr);
    EXPECT_EQ(appIcon->width, 32);
    EXPECT_EQ(appIcon->height, 32);

    // The cursor is checked for width only; its hotspot must sit at its centre, 16 by 16.
    const HCURSOR cursor = platform::FindCursor(IDC_SPLITTER_CURSOR);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->width, 32);
    EXPECT_EQ(cursor->hotspotX, 16);
    EXPECT_EQ(cursor->hotspotY, 16);
    // The hotspot lies on the arrow, not on the transparent background.
    EXPECT_EQ(cursor->pixels[16 * cursor->width + 16] >> 24, 0xFFu);
}

TEST_F(ResourcesTest, MainTemplateCarriesThePaletteIconControls)
{
    const DialogTemplate* dialog = platform::FindDialogTemplate(IDD_ORTAVEL_DIALOG);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, "Ortavel");
    EXPECT_EQ(dialog->menuId, IDR_MAINMENU);

    std::set<UINT> ids;
    for (const auto& control : dialog->controls) {
        EXPECT_EQ(control.kind, ControlKind::IconStatic) << control.id;
        EXPECT_EQ(control.rect.Size(), CSize(kPaletteButtonSize, kPaletteButtonSize)) << control.id;
        ids.insert(control.id);
    }
    // 43 controls and 43 distinct ids together show that no control id repeats.
    EXPECT_EQ(dialog->controls.size(), 43u);
    EXPECT_EQ(ids.size(), 43u);

    struct Corner { UINT id; CPoint topLeft; };
    // Spot checks of four controls by the top-left corner of their rectangle.
    const Corner kCorners[] = {{1001, {6, 7}}, {1120, {656, 7}}, {143, {454, 36}}, {1119, {682, 36}}};
    for (const auto& corner : kCorners) {
        const auto found = std::find_if(dialog->controls.begin(), dialog->controls.end(),
                                        [&](const ControlTemplate& c) { return c.id == corner.id; });
        ASSERT_NE(found, dialog->controls.end()) << corner.id;
        EXPECT_EQ(found->rect.TopLeft(), corner.topLeft) << corner.id;
    }
}

// ---- Menus -------------------------------------------------------------------

const MenuItemTemplate* FindPopupNamed(const std::vector<MenuItemTemplate>& items, const std::string& text)
{
    // A popup is a non-separator item with id 0; the first one with exactly this text is returned,
    // or null when none matches.
    for (const auto& item : items)
        if (!item.separator && item.id == 0 && item.text == text)
            return &item;
    return nullptr;
}

// Walks depth first in menu order, skipping separators, descending into id-0 popups and calling
// `f` on each item with a non-zero id.
void ForEachCommand(const std::vector<MenuItemTemplate>& items, const std::function<void(const MenuItemTemplate&)>& f)
{
    for (const auto& item : items) {
        if (item.separator)
            continue;
        if (item.id == 0)
            ForEachCommand(item.items, f);
        else
            f(item);
    }
}

// Compares the top-level popup texts of the bar as one ordered list.
TEST_F(ResourcesTest, MenuBarPopupsComeInTheirOrder)
{
    const MenuTemplate* bar = platform::FindMenu(IDR_MAINMENU);
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> texts;
    for (const auto& popup : *bar)
        texts.push_back(popup.text);
    const std::vector<std::string> expected = {"Файл",      "Правка", "Рисовать", "Действия",   "Свойства",    "Текстуры",
                                               "Освещение", "Игра",   "Статистика", "Панели", "Тестирование"};
    EXPECT_EQ(texts, expected);
}

TEST_F(ResourcesTest, CommandsSitUnderTheirPopupsWithTheirIds)
{
    // `path` names nested popups from the top level down; the command is then matched by its text
    // among the last popup's items.
    struct Placed { UINT menuId; std::vector<std::string> path; const char* text; UINT id; };
    const Placed kPlaced[] = {
        {IDR_MAINMENU, {"Панели"}, "Проводник", 32814},
        {IDR_MAINMENU, {"Панели"}, "Размерность", 32816},
        {IDR_MAINMENU, {"Файл"}, "Параметры", 32878},
        {IDR_MAINMENU, {"Правка"}, "Копировать", 32875},
        {IDR_MAINMENU, {"Правка"}, "Вставить", 32876},
        {IDR_MAINMENU, {"Файл", "Открыть"}, "Автономно управляемый объект", 32812},
        {IDR_MAINMENU, {"Действия"}, "Показать / скрыть треугонуляцию", 32918},
        {IDR_MAINMENU, {"Свойства"}, "Материал", 32774},
        {IDR_MAINMENU, {"Тестирование"}, "Запустить в тестовом режиме", 32781},
        {IDR_PANEL_MENU, {"Panel_Obekt"}, "Подписи", 32899},
        {IDR_VIEW_MENU, {"Lev_Kn", "Цвет"}, "Копировать цвет полигона", 32905},
    };
    for (const auto& placed : kPlaced) {
        const MenuTemplate* menu = platform::FindMenu(placed.menuId);
        ASSERT_NE(menu, nullptr) << placed.menuId;
        // A MenuTemplate serves as a vector of items, so the walk starts at the top level with the
        // same pointer type it descends with.
        const std::vector<MenuItemTemplate>* items = menu;
        for (const auto& level : placed.path) {
            const MenuItemTemplate* popup = FindPopupNamed(*items, level);
            ASSERT_NE(popup, nullptr) << level;
            items = &popup->items;
        }
        const auto found = std::find_if(items->begin(), items->end(),
                                        [&](const MenuItemTemplate& item) { return item.text == placed.text; });
        ASSERT_NE(found, items->end()) << placed.text;
        EXPECT_EQ(found->id, placed.id) << placed.text;
    }
}

TEST_F(ResourcesTest, EveryCommandAppearsOnceAcrossTheThreeMenus)
{
    // A multiset counts repeats; each listed command must occur exactly once, and the equal totals
    // leave no room for an unlisted command id.
    std::multiset<UINT> ids;
    for (const UINT menuId : {IDR_MAINMENU, IDR_PANEL_MENU, IDR_VIEW_MENU}) {
        const MenuTemplate* menu = platform::FindMenu(menuId);
        ASSERT_NE(menu, nullptr) << menuId;
        ForEachCommand(*menu, [&](const MenuItemTemplate& item) { ids.insert(item.id); });
    }
    for (const auto& command : EditorMenuCommands())
        EXPECT_EQ(ids.count(command.id), 1u) << command.text;
    EXPECT_EQ(ids.size(), EditorMenuCommands().size());
}

// Each popup menu is one popup; the drawing area's has two submenus among
// separators. Codes: a command id, 0 a separator, 1 a submenu.
TEST_F(ResourcesTest, PopupMenusKeepTheirItemOrder)
{
    struct Layout { UINT menuId; const char* popup; std::vector<UINT> items; };
    const Layout kLayouts[] = {
        {IDR_PANEL_MENU, "Panel_Obekt", {32896, 32897, 0, 32898, 32899}},
        {IDR_VIEW_MENU, "Lev_Kn", {32907, 32910, 32914, 0, 1, 1, 0, 32908, 0, 32909, 32913}},
    };
    for (const auto& layout : kLayouts) {
        const MenuTemplate* menu = platform::FindMenu(layout.menuId);
        ASSERT_NE(menu, nullptr);
        // Each of these menus must hold exactly one top-level popup before front() is read.
        ASSERT_EQ(menu->size(), 1u);
        EXPECT_EQ(menu->front().text, layout.popup);
        std::vector<UINT> codes;
        for (const auto& item : menu->front().items)
            codes.push_back(item.separator ? 0 : item.id == 0 ? 1 : item.id);
        EXPECT_EQ(codes, layout.items) << layout.popup;
    }
    // In the drawing-area menu, the popup with this text holds exactly two commands, in this
    // order.
    const MenuItemTemplate* textures = FindPopupNamed(platform::FindMenu(IDR_VIEW_MENU)->front().items, "Текстуры");
    ASSERT_NE(textures, nullptr);
    ASSERT_EQ(textures->items.size(), 2u);
    EXPECT_EQ(textures->items[0].id, 32906u);
    EXPECT_EQ(textures->items[1].id, 32903u);
}

// Separators only between items: never first, last or doubled.
void ExpectSeparatorsBetweenItems(const std::vector<MenuItemTemplate>& items, const std::string& where)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].separator) {
            EXPECT_NE(i, 0u) << where;
            EXPECT_NE(i, items.size() - 1) << where;
            // The i > 0 guard keeps the index in range; a separator at position 0 has already
            // failed above.
            if (i > 0) {
                EXPECT_FALSE(items[i - 1].separator) << where;
            }
        } else if (items[i].id == 0) {
            // Recurses into a submenu, extending `where` with its text so a failure names the full
            // path.
            ExpectSeparatorsBetweenItems(items[i].items, where + " → " + items[i].text);
        }
    }
}

TEST_F(ResourcesTest, SeparatorsOnlyStandBetweenItems)
{
    for (const UINT menuId : {IDR_MAINMENU, IDR_PANEL_MENU, IDR_VIEW_MENU})
        for (const auto& popup : *platform::FindMenu(menuId))
            ExpectSeparatorsBetweenItems(popup.items, popup.text);
}

// Registers a second time on top of the fixture's call; equal popup and control counts and equal
// pixels show a repeat call neither duplicates nor changes resources.
TEST_F(ResourcesTest, RegisteringAgainLeavesTheSameResources)
{
    const std::size_t popups = platform::FindMenu(IDR_MAINMENU)->size();
    const auto undoPixels = PixelsOf(platform::FindIcon(IDI_UNDO_UP));
    RegisterEditorResources();
    EXPECT_EQ(platform::FindMenu(IDR_MAINMENU)->size(), popups);
    EXPECT_EQ(platform::FindDialogTemplate(IDD_ORTAVEL_DIALOG)->controls.size(), 43u);
    EXPECT_EQ(PixelsOf(platform::FindIcon(IDI_UNDO_UP)), undoPixels);
}

}  // namespace
