/*
 * Tests menus built from registered templates. Command, Separator and Popup build MenuItemTemplate
 * trees, RegisterTestMenu registers one bar under kMenuId, and the MenuTest fixture re-registers
 * and loads that bar before every test. A test that overwrites the template therefore does not
 * affect the next one. Loaded menus are checked for structure and per-menu check and enable state.
 * They are then popped up either through ScriptedResponder, which answers with a scripted id, or
 * for real through ModalDriver, and finally turned into a menu bar whose commands reach the
 * owner's OnCommand.
 */
#include "platform/qt/Dialog.h"
#include "platform/qt/Menu.h"
#include "platform/qt/testing/ModalDriver.h"
#include "platform/qt/Resources.h"
#include "platform/qt/internal/MenuBar.h"
#include "platform/qt/internal/WindowAccess.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::test::ModalDriver;

constexpr UINT kMenuId = 9401;
constexpr UINT kOpen = 32801;
constexpr UINT kSave = 32802;
constexpr UINT kGrid = 32803;
constexpr UINT kDeeper = 32804;

// Sets only text and id; every other template field keeps its default.
MenuItemTemplate Command(const char* text, UINT id)
{
    MenuItemTemplate item;
    item.text = text;
    item.id = id;
    return item;
}

MenuItemTemplate Separator()
{
    MenuItemTemplate item;
    item.separator = true;
    return item;
}

MenuItemTemplate Popup(const char* text, std::vector<MenuItemTemplate> items)
{
    MenuItemTemplate item;
    item.text = text;
    item.items = std::move(items);
    return item;
}

// Builds a bar with two popups. "&Файл" holds Open, a separator and Save; "&Вид" holds Grid and a
// nested popup containing Deeper, two levels below the bar.
void RegisterTestMenu()
{
    platform::RegisterMenu(
        kMenuId, {Popup("&Файл", {Command("&Открыть", kOpen), Separator(), Command("Сохранить", kSave)}),
                  Popup("&Вид", {Command("Сетка", kGrid), Popup("Ещё", {Command("Глубже", kDeeper)})})});
}

// Records every command id it receives, in order, and reports each one as handled.
class CommandRecorder : public CWnd {
public:
    BOOL OnCommand(UINT id) override
    {
        commands.push_back(id);
        return TRUE;
    }
    std::vector<UINT> commands;
};

class MenuTest : public testing::Test {
protected:
    // Re-registering here restores the standard template even after a test has overwritten
    // kMenuId.
    void SetUp() override
    {
        RegisterTestMenu();
        ASSERT_TRUE(m_menu.LoadMenu(kMenuId));
    }
    CMenu m_menu;
};

TEST_F(MenuTest, LoadedMenuIsABarOfPopupsWithTheTemplatesItems)
{
    ASSERT_EQ(m_menu.GetMenuItemCount(), 2);
    // A popup entry on the bar has no command id, so position 0 reports kMenuItemNotFound, while
    // the separator at file position 1 reports 0.
    EXPECT_EQ(m_menu.GetMenuItemID(0), kMenuItemNotFound);
    EXPECT_EQ(m_menu.GetMenuString(1, MF_BYPOSITION), "&Вид");

    CMenu* file = m_menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetMenuItemCount(), 3);
    EXPECT_EQ(file->GetMenuItemID(0), kOpen);
    EXPECT_EQ(file->GetMenuItemID(1), 0u);
    EXPECT_EQ(file->GetMenuState(1, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(file->GetMenuItemID(2), kSave);
    EXPECT_EQ(file->GetMenuString(kOpen, MF_BYCOMMAND), "&Открыть");
    EXPECT_EQ(file->GetSubMenu(0), nullptr);
    // Position 2 is past the bar's two items, so it yields nullptr.
    EXPECT_EQ(m_menu.GetSubMenu(2), nullptr);

    ASSERT_NE(m_menu.GetSubMenu(1)->GetSubMenu(1), nullptr);
    EXPECT_EQ(m_menu.GetSubMenu(1)->GetSubMenu(1)->GetMenuItemID(0), kDeeper);
}

TEST_F(MenuTest, UnknownMenuDoesNotLoad)
{
    CMenu menu;
    EXPECT_FALSE(menu.LoadMenu(kMenuId + 1));
    // A failed load leaves the menu empty, and its count reads -1.
    EXPECT_EQ(menu.GetMenuItemCount(), -1);
}

TEST_F(MenuTest, CheckAndEnableByCommandReachNestedPopupsAndReturnThePreviousState)
{
    // CheckMenuItem returns the state from before the call, so the second identical call returns
    // MF_CHECKED. Lookup by command reaches Deeper two popups down.
    EXPECT_EQ(m_menu.CheckMenuItem(kDeeper, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(m_menu.CheckMenuItem(kDeeper, MF_BYCOMMAND | MF_CHECKED), MF_CHECKED);
    EXPECT_EQ(m_menu.GetMenuState(kDeeper, MF_BYCOMMAND), MF_CHECKED);

    EXPECT_EQ(m_menu.EnableMenuItem(kSave, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(m_menu.GetSubMenu(0)->GetMenuState(2, MF_BYPOSITION), MF_GRAYED);
    EXPECT_EQ(m_menu.EnableMenuItem(kSave, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);

    // Without MF_BYPOSITION the lookup is by command, so the unknown id 12345 and the out-of-range
    // position 5 both return kMenuItemNotFound.
    EXPECT_EQ(m_menu.CheckMenuItem(12345, MF_CHECKED), kMenuItemNotFound);
    EXPECT_EQ(m_menu.EnableMenuItem(5, MF_BYPOSITION | MF_GRAYED), kMenuItemNotFound);
}

TEST_F(MenuTest, EachLoadedMenuKeepsItsOwnStates)
{
    CMenu other;
    ASSERT_TRUE(other.LoadMenu(kMenuId));
    // The second copy loaded from the same template must not see this check.
    m_menu.CheckMenuItem(kGrid, MF_CHECKED);
    EXPECT_EQ(other.GetMenuState(kGrid, MF_BYCOMMAND), MF_UNCHECKED);
}

TEST_F(MenuTest, TrackPopupMenuSendsTheChoiceToTheOwnerOrReturnsIt)
{
    struct TrackCase {
        UINT flags;
        UINT chosen;
        BOOL result;
        std::vector<UINT> ownerSees;
    };
    // Without TPM_RETURNCMD the choice goes to owner.OnCommand and the result is TRUE. With it,
    // the id itself is returned and the owner sees nothing. Choosing 0 picks nothing, so the
    // result is FALSE or 0 and no command is sent.
    const TrackCase kCases[] = {
        {TPM_LEFTALIGN | TPM_RIGHTBUTTON, kSave, TRUE, {kSave}},
        {TPM_LEFTALIGN | TPM_RETURNCMD, kSave, static_cast<BOOL>(kSave), {}},
        {TPM_LEFTALIGN, 0, FALSE, {}},
        {TPM_RETURNCMD, 0, 0, {}},
    };
    for (const TrackCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", chosen " << c.chosen);
        ScriptedResponder responder;
        responder.ExpectPopupMenu(c.chosen);
        CommandRecorder owner;
        EXPECT_EQ(m_menu.GetSubMenu(0)->TrackPopupMenu(c.flags, 100, 200, &owner), c.result);
        EXPECT_EQ(owner.commands, c.ownerSees);
    }
}

TEST_F(MenuTest, ScriptedResponderRefusesAGrayedCommand)
{
    m_menu.EnableMenuItem(kSave, MF_GRAYED);
    CommandRecorder owner;
    BOOL result = TRUE;
    // Asked to choose a grayed command, ScriptedResponder raises a nonfatal failure containing "no
    // enabled command", and TrackPopupMenu returns FALSE.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedResponder responder;
            responder.ExpectPopupMenu(kSave);
            result = m_menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner);
        },
        "no enabled command");
    EXPECT_FALSE(result);
    EXPECT_TRUE(owner.commands.empty());
}

TEST(PopupMenuTest, AppendedMenuPopsUpForRealAndAGrayedItemCannotBeChosen)
{
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    ASSERT_TRUE(popup.AppendMenu(MF_STRING | MF_CHECKED, kOpen, "Открыть"));
    ASSERT_TRUE(popup.AppendMenu(MF_SEPARATOR));
    ASSERT_TRUE(popup.AppendMenu(MF_STRING | MF_GRAYED, kSave, "Сохранить"));
    CommandRecorder owner;

    {
        ModalDriver driver;
        driver.ChooseMenuCommand(kOpen);
        EXPECT_TRUE(popup.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &owner));
        EXPECT_TRUE(driver.Succeeded());
    }
    {
        ModalDriver driver;
        driver.ChooseMenuCommand(kSave);
        // A grayed item cannot be chosen on a real popup: the result is 0 and the driver reports
        // failure.
        EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner), 0);
        EXPECT_FALSE(driver.Succeeded());
    }
    // Only the first, enabled choice reached the owner.
    EXPECT_EQ(owner.commands, std::vector<UINT>{kOpen});
}

constexpr UINT kBarDialogId = 9402;

class BarOwner : public CDialog {
public:
    BarOwner() : CDialog(kBarDialogId) {}
    BOOL OnCommand(UINT id) override
    {
        commands.push_back(id);
        return TRUE;
    }
    std::vector<UINT> commands;
};

TEST_F(MenuTest, MenuBarSendsCommandsOfNestedPopupsToItsOwner)
{
    // Registers an empty dialog for the menu bar to attach to.
    platform::RegisterDialogTemplate(kBarDialogId, DialogTemplate{"Меню", CSize(200, 100), 0, {}});
    BarOwner owner;
    ASSERT_TRUE(owner.BeginModal(false));
    QMenuBar* bar = platform::internal::CreateMenuBar(kMenuId, &owner, platform::internal::NativeWidget(&owner));
    ASSERT_NE(bar, nullptr);

    // Triggering works for the nested Deeper as well as a top-level item. An unknown id returns
    // false without calling the owner.
    EXPECT_TRUE(platform::internal::TriggerMenuBarCommand(bar, kDeeper));
    EXPECT_TRUE(platform::internal::TriggerMenuBarCommand(bar, kOpen));
    EXPECT_FALSE(platform::internal::TriggerMenuBarCommand(bar, 12345));
    EXPECT_EQ(owner.commands, (std::vector<UINT>{kDeeper, kOpen}));
    // A menu id with no registered template yields no bar.
    EXPECT_EQ(platform::internal::CreateMenuBar(kMenuId + 1, &owner, nullptr), nullptr);
    owner.DestroyWindow();
}

TEST_F(MenuTest, AGrayedTemplateItemIsGrayedInTheMenuAndOnTheBarAndSendsNothing)
{
    MenuItemTemplate grayed = Command("Сохранить", kSave);
    grayed.grayed = true;
    // Overwrites the kMenuId template for this test only, after SetUp has already loaded m_menu
    // from the standard one.
    platform::RegisterMenu(kMenuId, {Popup("Файл", {Command("Открыть", kOpen), grayed})});
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenuId));
    EXPECT_EQ(menu.GetMenuState(kSave, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(menu.GetMenuState(kOpen, MF_BYCOMMAND), MF_ENABLED);

    platform::RegisterDialogTemplate(kBarDialogId, DialogTemplate{"Меню", CSize(200, 100), 0, {}});
    BarOwner owner;
    ASSERT_TRUE(owner.BeginModal(false));
    QMenuBar* bar = platform::internal::CreateMenuBar(kMenuId, &owner, platform::internal::NativeWidget(&owner));
    ASSERT_NE(bar, nullptr);

    // A grayed item on the bar cannot be triggered, so the owner receives only Open.
    EXPECT_FALSE(platform::internal::TriggerMenuBarCommand(bar, kSave));
    EXPECT_TRUE(platform::internal::TriggerMenuBarCommand(bar, kOpen));
    EXPECT_EQ(owner.commands, std::vector<UINT>{kOpen});
    owner.DestroyWindow();
}

}  // namespace
