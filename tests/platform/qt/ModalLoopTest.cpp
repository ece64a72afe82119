// Boxes and dialogs run inside a dialog's modal loop: however one ends, only
// its own loop unwinds, the dialog behind it goes on, and the main window gets
// its input and menus back. A key held down acts only in the window where it
// went down.
#include "platform/MessageBox.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/Resources.h"
#include "platform/qt/testing/ModalDriver.h"
#include "platform/qt/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::test::HeldKeyRepeats;
using platform::test::ModalDriver;

constexpr UINT kMainTemplate = 9301;
constexpr UINT kMainMenu = 9302;
constexpr UINT kOuterTemplate = 9303;
constexpr UINT kInnerTemplate = 9304;
constexpr UINT kCheckButton = 1201;
constexpr UINT kMenuCommand = 9311;
constexpr CSize kMainSize{400, 300};
constexpr CSize kDialogSize{300, 120};
constexpr CPoint kClientPoint{50, 50};

constexpr const char* kMenuTitle = "Файл";
constexpr const char* kOuterCaption = "Поправки";
constexpr const char* kInnerCaption = "Уточнение";
constexpr const char* kQuestion = "Продолжить проверку?";
constexpr const char* kFirstCorrection = "Значение не может быть меньше нуля.";
constexpr const char* kSecondCorrection = "Значение не может быть больше 20.";
// Repeats of a held key that a window gets to ignore before the test goes on.
constexpr int kRepeatsPerWindow = 4;

DialogTemplate ButtonDialog(const char* caption, bool withCheckButton)
{
    DialogTemplate dialog;
    dialog.caption = caption;
    dialog.clientSize = kDialogSize;
    if (withCheckButton)
        dialog.controls.push_back({ControlKind::PushButton, kCheckButton, "Проверить", {10, 80, 90, 105}});
    dialog.controls.push_back({ControlKind::DefPushButton, IDOK, "Принять", {100, 80, 190, 105}});
    dialog.controls.push_back({ControlKind::PushButton, IDCANCEL, "Закрыть", {200, 80, 290, 105}});
    return dialog;
}

void RegisterTemplates()
{
    DialogTemplate main;
    main.caption = "Главное окно";
    main.clientSize = kMainSize;
    main.menuId = kMainMenu;
    platform::RegisterDialogTemplate(kMainTemplate, main);

    MenuItemTemplate command;
    command.text = "Команда";
    command.id = kMenuCommand;
    MenuItemTemplate file;
    file.text = kMenuTitle;
    file.items = {command};
    platform::RegisterMenu(kMainMenu, {file});

    platform::RegisterDialogTemplate(kOuterTemplate, ButtonDialog(kOuterCaption, true));
    platform::RegisterDialogTemplate(kInnerTemplate, ButtonDialog(kInnerCaption, false));
}

// The main window counts the clicks, keys and menu commands that reach it.
class MainWindow : public CDialog {
public:
    MainWindow() : CDialog(kMainTemplate) {}
    ~MainWindow() override { DestroyWindow(); }

    void OnLButtonDown(UINT, CPoint) override { ++clicks; }
    void OnKeyDown(UINT vk, UINT, UINT) override { keys.push_back(vk); }
    BOOL OnCommand(UINT id) override
    {
        if (id != kMenuCommand)
            return CDialog::OnCommand(id);
        ++commands;
        return TRUE;
    }

    int clicks = 0;
    int commands = 0;
    std::vector<UINT> keys;
};

// "Проверить" runs `check` (a box or a dialog) inside this dialog's loop.
// The first "Принять" corrects the input with two boxes and stays open, as a
// dialog that corrects what the user typed does; the next one ends it.
class OuterDialog : public CDialog {
public:
    explicit OuterDialog(CWnd* parent) : CDialog(kOuterTemplate, parent) {}
    ~OuterDialog() override { DestroyWindow(); }

    BOOL OnCommand(UINT id) override
    {
        if (id != kCheckButton)
            return CDialog::OnCommand(id);
        if (check)
            checkResults.push_back(check(*this));
        return TRUE;
    }
    void OnOK() override
    {
        ++accepts;
        if (corrected) {
            CDialog::OnOK();
            return;
        }
        corrected = true;
        MessageBox(kFirstCorrection, "", MB_OK | MB_ICONSTOP);
        MessageBox(kSecondCorrection, "", MB_OK | MB_ICONSTOP);
    }

    std::function<int(CDialog&)> check;
    std::vector<int> checkResults;
    int accepts = 0;
    bool corrected = false;
};

class ModalLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTemplates();
        ASSERT_TRUE(main.BeginModal());
    }
    void TearDown() override
    {
        platform::test::ReleaseHeldKey();
        platform::test::ClosePopupMenus();
    }

    // The dialog's "Проверить" opens `check`, `end` ends what opened, and then
    // the dialog's own "Принять" must still end its loop, once, with IDOK.
    void RunCheckEndedBy(const std::function<int(CDialog&)>& check, const char* opened,
                         const std::function<void(ModalDriver&)>& end, int expectedResult)
    {
        OuterDialog outer(&main);
        outer.corrected = true;
        outer.check = check;
        ModalDriver pressCheck;
        pressCheck.ForWindow(kOuterCaption);
        pressCheck.PressButton("Проверить");
        ModalDriver ending;
        ending.ForWindow(opened);
        end(ending);
        ModalDriver accept;
        accept.ForWindow(kOuterCaption);
        accept.WaitFor([&] { return ending.Acted(); });
        accept.PressButton("Принять");

        EXPECT_EQ(outer.DoModal(), IDOK);

        EXPECT_TRUE(ending.Succeeded());
        EXPECT_TRUE(accept.Succeeded());
        EXPECT_EQ(outer.checkResults, std::vector<int>{expectedResult});
        EXPECT_EQ(outer.accepts, 1);
        ExpectMainWindowResponds();
    }

    // A click on the menu bar opens its menu and never reaches the client
    // area; a click on the client area reaches the window.
    void ExpectMainWindowResponds()
    {
        const int clicks = main.clicks;
        EXPECT_TRUE(platform::test::ClickMenuBarTitle(main, kMenuTitle));
        EXPECT_EQ(main.clicks, clicks);
        platform::test::ClosePopupMenus();
        platform::test::SendMouse(main, platform::test::MouseAction::LeftDown, kClientPoint);
        platform::test::SendMouse(main, platform::test::MouseAction::LeftUp, kClientPoint);
        EXPECT_EQ(main.clicks, clicks + 1);
    }

    MainWindow main;
};

// Esc closes the menu, a second Esc leaves the bar; from then on the keys are
// the window's again, Esc included.
TEST_F(ModalLoopTest, KeysReachTheWindowAgainOnceEscHasLeftTheMenuBar)
{
    ASSERT_TRUE(platform::test::ClickMenuBarTitle(main, kMenuTitle));
    platform::test::SendKey(main, VK_ESCAPE);
    ASSERT_FALSE(platform::test::IsPopupMenuOpen());
    platform::test::SendKey(main, VK_ESCAPE);

    platform::test::SendKey(main, VK_DELETE);
    platform::test::SendKey(main, VK_ESCAPE);

    EXPECT_EQ(main.keys, std::vector<UINT>{VK_DELETE});
    EXPECT_TRUE(main.IsModalEnded());
    EXPECT_EQ(main.GetModalResult(), IDCANCEL);
}

struct EndingCase {
    const char* how;
    std::function<void(ModalDriver&)> end;
    int result;
};

TEST_F(ModalLoopTest, BoxEndedAnyWayLeavesItsDialogRunning)
{
    const EndingCase kCases[] = {
        {"its button", [](ModalDriver& d) { d.PressButton("Отмена"); }, IDCANCEL},
        {"Enter", [](ModalDriver& d) { d.PressKey(VK_RETURN); }, IDOK},
        {"Esc", [](ModalDriver& d) { d.PressKey(VK_ESCAPE); }, IDCANCEL},
        {"a key sent to its window", [](ModalDriver& d) { d.SendKeyToWindow(VK_RETURN); }, IDOK},
        {"the window system closing it", [](ModalDriver& d) { d.CloseWindow(); }, IDCANCEL},
    };
    const auto askQuestion = [](CDialog& owner) { return owner.MessageBox(kQuestion, "", MB_OKCANCEL); };
    for (const EndingCase& c : kCases) {
        SCOPED_TRACE(c.how);
        RunCheckEndedBy(askQuestion, kQuestion, c.end, c.result);
    }
}

TEST_F(ModalLoopTest, NestedDialogEndedAnyWayLeavesItsParentRunning)
{
    const EndingCase kCases[] = {
        {"its button", [](ModalDriver& d) { d.PressButton("Закрыть"); }, IDCANCEL},
        {"Enter", [](ModalDriver& d) { d.PressKey(VK_RETURN); }, IDOK},
        {"Esc", [](ModalDriver& d) { d.PressKey(VK_ESCAPE); }, IDCANCEL},
        {"a key sent to its window", [](ModalDriver& d) { d.SendKeyToWindow(VK_ESCAPE); }, IDCANCEL},
        {"the window system closing it", [](ModalDriver& d) { d.CloseWindow(); }, IDCANCEL},
    };
    const auto openInner = [](CDialog& owner) { return static_cast<int>(CDialog(kInnerTemplate, &owner).DoModal()); };
    for (const EndingCase& c : kCases) {
        SCOPED_TRACE(c.how);
        RunCheckEndedBy(openInner, kInnerCaption, c.end, c.result);
    }
}

// Enter goes down at the first correction box and stays down: its repeats
// reach the second box, the dialog and the main window's menu, and none of
// them may act on it.
TEST_F(ModalLoopTest, HeldEnterEndsOnlyTheBoxWhereItWentDown)
{
    OuterDialog outer(&main);
    ModalDriver accept;
    accept.ForWindow(kOuterCaption);
    accept.PressButton("Принять");
    ModalDriver first;
    first.ForWindow(kFirstCorrection);
    first.HoldKey(VK_RETURN);
    ModalDriver second;
    second.ForWindow(kSecondCorrection);
    second.WaitFor([] { return HeldKeyRepeats() >= kRepeatsPerWindow; });
    second.PressButton("OK");
    ModalDriver acceptAgain;
    acceptAgain.ForWindow(kOuterCaption);
    acceptAgain.WaitFor([&] { return second.Acted() && HeldKeyRepeats() >= 2 * kRepeatsPerWindow; });
    acceptAgain.PressButton("Принять");

    EXPECT_EQ(outer.DoModal(), IDOK);

    EXPECT_TRUE(first.Succeeded());
    EXPECT_TRUE(second.Succeeded()) << "the held key ended the second box";
    EXPECT_TRUE(acceptAgain.Succeeded()) << "the held key ended the dialog";
    EXPECT_EQ(outer.accepts, 2);
    ASSERT_TRUE(platform::test::ClickMenuBarTitle(main, kMenuTitle));
    platform::test::WaitForHeldKeyRepeats(kRepeatsPerWindow);
    EXPECT_TRUE(platform::test::IsPopupMenuOpen());
    EXPECT_EQ(main.commands, 0);
}

}  // namespace
