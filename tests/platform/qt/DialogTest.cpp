// Dialogs: the order of creation, the keys and the close box, the modal run,
// and data exchange with its number parsing.
#include "platform/qt/App.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/Resources.h"
#include "platform/qt/Surface.h"
#include "platform/qt/testing/TestSupport.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

using platform::test::PumpEvents;
using platform::test::SendKey;

// Template id of the form dialog. Ids 1101 to 1112 name its controls, which DoDataExchange binds
// by id.
constexpr UINT kFormDialog = 9201;
constexpr UINT kNameEdit = 1101;
constexpr UINT kCountEdit = 1102;
constexpr UINT kRangeEdit = 1103;
constexpr UINT kScaleEdit = 1104;
constexpr UINT kSmoothCheck = 1105;
constexpr UINT kFirstAxisRadio = 1106;  // three radios: 1106, 1107, 1108
constexpr UINT kFirstModeRadio = 1109;  // a second group: 1109, 1110
constexpr UINT kApplyButton = 1111;
constexpr UINT kIcon = 1112;
constexpr CSize kFormSize{320, 240};

// Registers four edits, a check box, two radio sets, an icon static and three buttons in a 320 by
// 240 client area. The WS_GROUP flags split the radios into 1106–1108 and 1109–1110. IDOK is the
// default push button.
void RegisterFormDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Свойства";
    dialog.clientSize = kFormSize;
    auto add = [&](ControlKind kind, UINT id, const char* text, CRect rect, DWORD style = 0) {
        dialog.controls.push_back({kind, id, text, rect, style});
    };
    add(ControlKind::Edit, kNameEdit, "", {10, 10, 150, 30});
    add(ControlKind::Edit, kCountEdit, "", {10, 40, 150, 60});
    add(ControlKind::Edit, kRangeEdit, "", {10, 70, 150, 90});
    add(ControlKind::Edit, kScaleEdit, "", {10, 100, 150, 120});
    add(ControlKind::CheckBox, kSmoothCheck, "Сглаживание", {160, 10, 300, 30});
    add(ControlKind::RadioButton, kFirstAxisRadio, "X", {160, 40, 200, 60}, WS_GROUP);
    add(ControlKind::RadioButton, kFirstAxisRadio + 1, "Y", {200, 40, 240, 60});
    add(ControlKind::RadioButton, kFirstAxisRadio + 2, "Z", {240, 40, 280, 60});
    add(ControlKind::RadioButton, kFirstModeRadio, "A", {160, 70, 200, 90}, WS_GROUP);
    add(ControlKind::RadioButton, kFirstModeRadio + 1, "B", {200, 70, 240, 90});
    add(ControlKind::IconStatic, kIcon, "", {10, 130, 42, 162});
    add(ControlKind::PushButton, kApplyButton, "Применить", {10, 200, 100, 225});
    add(ControlKind::DefPushButton, IDOK, "Принять", {110, 200, 200, 225});
    add(ControlKind::PushButton, IDCANCEL, "Закрыть", {210, 200, 300, 225});
    platform::RegisterDialogTemplate(kFormDialog, dialog);
}

class FormDialog : public CDialog {
public:
    // The template is registered in the constructor, before any BeginModal or DoModal can create
    // the window.
    explicit FormDialog(CWnd* parent = nullptr) : CDialog(kFormDialog, parent) { RegisterFormDialog(); }
    ~FormDialog() override { DestroyWindow(); }

    int OnCreate() override
    {
        calls.push_back("Create");
        // Returning -1 refuses creation. The test expects this to lead to OnDestroy with no OnSize
        // or OnInitDialog.
        return refuseCreate ? -1 : 0;
    }
    void OnSize(UINT type, int cx, int cy) override
    {
        // Logs as "Size <type> <cx>x<cy>", so the first call for this template reads "Size 0
        // 320x240".
        calls.push_back("Size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    BOOL OnInitDialog() override
    {
        calls.push_back("InitDialog");
        return CDialog::OnInitDialog();
    }
    void OnDestroy() override { calls.push_back("Destroy"); }
    void OnOK() override
    {
        calls.push_back("OK");
        // When keepOpenOnOK is set, the base is skipped: Enter still reaches this handler, but the
        // dialog stays open with result 0.
        if (!keepOpenOnOK)
            CDialog::OnOK();
    }
    void OnCancel() override
    {
        calls.push_back("Cancel");
        CDialog::OnCancel();
    }
    BOOL OnCommand(UINT id) override
    {
        // Any id other than the apply button returns FALSE, leaving IDOK and IDCANCEL to the
        // routing that reaches OnOK and OnCancel.
        if (id != kApplyButton)
            return FALSE;
        calls.push_back("Apply");
        return TRUE;
    }
    // Every timer, whatever its id, ends the dialog with timerResult.
    void OnTimer(UINT_PTR) override { EndDialog(timerResult); }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The calls run in this order, and a failed number stops the pass. A bad count therefore
        // leaves range, scale and the later members untouched.
        DDX_Text(pDX, kNameEdit, name);
        DDX_Text(pDX, kCountEdit, count);
        DDX_Text(pDX, kRangeEdit, range);
        DDX_Text(pDX, kScaleEdit, scale);
        DDX_Check(pDX, kSmoothCheck, smooth);
        // A radio set binds by its first id and takes the offset of the checked radio, so axis 2
        // checks 1108.
        DDX_Radio(pDX, kFirstAxisRadio, axis);
        DDX_Radio(pDX, kFirstModeRadio, mode);
        // Attaches the icon member to template control 1112, so GetDlgItem(kIcon) returns &icon.
        DDX_Control(pDX, kIcon, icon);
    }

    std::vector<std::string> calls;
    bool refuseCreate = false;
    bool keepOpenOnOK = false;
    int timerResult = IDOK;

    std::string name = "Лампа №1";
    int count = 12;
    double range = 0.1;
    float scale = 2.5f;
    int smooth = 1;
    int axis = 2;
    int mode = 0;
    CStatic icon;
};

TEST(DialogTest, BeginModalCreatesSizesThenInitialises)
{
    FormDialog dialog;
    ASSERT_TRUE(dialog.BeginModal());

    // The size is logged between creation and initialisation with type 0 and the template's client
    // size.
    const std::vector<std::string> expected = {"Create", "Size 0 320x240", "InitDialog"};
    EXPECT_EQ(dialog.calls, expected);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.GetWindowText(), "Свойства");
}

TEST(DialogTest, RefusedCreationMakesDoModalFailWithoutInitialising)
{
    FormDialog dialog;
    dialog.refuseCreate = true;

    // DoModal returns -1, only Create and Destroy are logged, and no window is left.
    EXPECT_EQ(dialog.DoModal(), -1);

    const std::vector<std::string> expected = {"Create", "Destroy"};
    EXPECT_EQ(dialog.calls, expected);
    EXPECT_FALSE(dialog.IsWindow());
}

struct KeyCase {
    int vk;
    bool keepOpenOnOK;
    const char* handler;
    bool ends;
    int result;
};

TEST(DialogTest, EscapeCancelsAndEnterAsksOnOK)
{
    // Escape runs OnCancel. Enter runs OnOK, which ends the dialog only when the base OnOK runs;
    // otherwise the result stays 0.
    const KeyCase kCases[] = {
        {VK_ESCAPE, false, "Cancel", true, IDCANCEL},
        {VK_RETURN, false, "OK", true, IDOK},
        {VK_RETURN, true, "OK", false, 0},
    };
    for (const KeyCase& c : kCases) {
        FormDialog dialog;
        dialog.keepOpenOnOK = c.keepOpenOnOK;
        ASSERT_TRUE(dialog.BeginModal());
        // The focus is on an edit, so no push button takes the Enter key.
        dialog.GetDlgItem(kNameEdit)->SetFocus();
        dialog.calls.clear();

        SendKey(dialog, c.vk);

        ASSERT_FALSE(dialog.calls.empty()) << c.vk;
        EXPECT_EQ(dialog.calls.front(), c.handler) << c.vk;
        EXPECT_EQ(dialog.IsModalEnded(), c.ends) << c.vk;
        EXPECT_EQ(dialog.GetModalResult(), c.result) << c.vk;
        EXPECT_EQ(dialog.IsWindowVisible(), !c.ends) << c.vk;
    }
}

TEST(DialogTest, EnterOnAFocusedPushButtonPressesThatButton)
{
    FormDialog dialog;
    ASSERT_TRUE(dialog.BeginModal());
    dialog.GetDlgItem(kApplyButton)->SetFocus();
    dialog.calls.clear();

    // With Apply focused, Enter presses that button through OnCommand instead of the default OK
    // button.
    SendKey(dialog, VK_RETURN);

    const std::vector<std::string> expected = {"Apply"};
    EXPECT_EQ(dialog.calls, expected);
    EXPECT_FALSE(dialog.IsModalEnded());
}

TEST(DialogTest, CloseBoxCancels)
{
    FormDialog dialog;
    ASSERT_TRUE(dialog.BeginModal());
    dialog.calls.clear();

    platform::test::RequestClose(dialog);

    const std::vector<std::string> expected = {"Cancel"};
    EXPECT_EQ(dialog.calls, expected);
    EXPECT_EQ(dialog.GetModalResult(), IDCANCEL);
    // Ending the dialog only hides the window; it still exists until DoModal destroys it.
    EXPECT_TRUE(dialog.IsWindow());  // ending hides; DoModal destroys
}

TEST(DialogTest, ModalLoopRunsTimersUntilEndDialog)
{
    FormDialog dialog;
    dialog.timerResult = 42;
    ASSERT_TRUE(dialog.BeginModal());
    // Timer 7 fires within the loop, OnTimer calls EndDialog(42), and RunModalLoop returns that
    // value.
    dialog.SetTimer(7, 10);

    EXPECT_EQ(dialog.RunModalLoop(), 42);
}

TEST(DialogTest, DialogsBelongToTheirParentOrElseToTheMainWindow)
{
    FormDialog main;
    CWinApp app;
    // A dialog with no parent is given m_pMainWnd as its parent, unless it is the main window
    // itself.
    app.m_pMainWnd = &main;
    ASSERT_TRUE(main.BeginModal());
    FormDialog other;
    ASSERT_TRUE(other.BeginModal());
    FormDialog withParent(&other);
    ASSERT_TRUE(withParent.BeginModal());

    EXPECT_EQ(main.GetParent(), nullptr);
    EXPECT_EQ(other.GetParent(), &main);
    EXPECT_EQ(withParent.GetParent(), &other);
}

TEST(DialogTest, OpensCentredOverItsOwnerWhereverTheOwnerStands)
{
    const CRect kOwnerPlaces[] = {{150, 100, 650, 500}, {20, 30, 420, 330}, {300, 200, 700, 560}};
    for (const CRect& place : kOwnerPlaces) {
        FormDialog owner;
        ASSERT_TRUE(owner.BeginModal());
        // The owner moves only after BeginModal, so the child must be centred on the owner's new
        // place, within a pixel.
        owner.MoveWindow(place);
        FormDialog child(&owner);
        ASSERT_TRUE(child.BeginModal());
        PumpEvents();

        CRect ownerRect;
        CRect childRect;
        owner.GetWindowRect(&ownerRect);
        child.GetWindowRect(&childRect);
        EXPECT_NEAR(childRect.CenterPoint().x, ownerRect.CenterPoint().x, 1) << place.left;
        EXPECT_NEAR(childRect.CenterPoint().y, ownerRect.CenterPoint().y, 1) << place.top;
    }
}

TEST(DialogTest, NestedModalLoopKeepsTheParentsTimerTicking)
{
    FormDialog parent;
    ASSERT_TRUE(parent.BeginModal());
    parent.timerResult = 5;
    // The parent's 10 ms timer fires while the child's loop is running and ends the parent with 5.
    // The child's loop goes on until its own 30 ms timer returns IDCANCEL.
    parent.SetTimer(1, 10);
    FormDialog child(&parent);
    child.timerResult = IDCANCEL;
    ASSERT_TRUE(child.BeginModal());
    child.SetTimer(1, 30);

    EXPECT_EQ(child.RunModalLoop(), IDCANCEL);
    EXPECT_TRUE(parent.IsModalEnded());  // its timer fired inside the child's loop
    EXPECT_EQ(parent.GetModalResult(), 5);
}

TEST(DialogTest, ResponderPlaysTheUserOfDoModal)
{
    FormDialog dialog;
    ScriptedResponder responder;
    // The responder runs this script when DoModal shows the dialog, standing in for the user. The
    // OK press runs the exchange, so the typed texts reach the members.
    responder.ExpectModalDialog([](CDialog& shown) {
        shown.SetDlgItemText(kNameEdit, "Лампа №2");
        shown.SetDlgItemText(kRangeEdit, "250.5");
        shown.PressButton(IDOK);
    });

    EXPECT_EQ(dialog.DoModal(), IDOK);

    EXPECT_EQ(dialog.name, "Лампа №2");
    EXPECT_EQ(dialog.range, 250.5);
    EXPECT_FALSE(dialog.IsWindow());
}

TEST(DialogTest, PressButtonRoutesThroughOnCommand)
{
    FormDialog dialog;
    ASSERT_TRUE(dialog.BeginModal(false));
    dialog.calls.clear();

    // Both presses go through OnCommand: Apply is claimed there, and IDCANCEL goes on to OnCancel.
    dialog.PressButton(kApplyButton);
    dialog.PressButton(IDCANCEL);

    const std::vector<std::string> expected = {"Apply", "Cancel"};
    EXPECT_EQ(dialog.calls, expected);
    EXPECT_EQ(dialog.GetModalResult(), IDCANCEL);
}

TEST(DialogMenuTest, MenuBarSitsAboveTheTemplatesClientArea)
{
    constexpr UINT kMenu = 9250;
    constexpr UINT kMenuDialog = 9251;
    MenuItemTemplate quit;
    quit.text = "&Выход";
    quit.id = 32900;
    MenuItemTemplate file;
    file.text = "&Файл";
    file.items = {quit};
    platform::RegisterMenu(kMenu, {file});
    DialogTemplate withMenu;
    withMenu.caption = "С меню";
    withMenu.clientSize = {260, 180};
    withMenu.menuId = kMenu;
    platform::RegisterDialogTemplate(kMenuDialog, withMenu);
    CDialog dialog(kMenuDialog);
    ASSERT_TRUE(dialog.BeginModal());

    CRect client;
    CRect window;
    dialog.GetClientRect(&client);
    dialog.GetWindowRect(&window);
    CPoint clientOrigin(0, 0);
    dialog.ClientToScreen(&clientOrigin);

    EXPECT_EQ(client, CRect(0, 0, 260, 180));
    // The window is taller than the client area because the menu bar sits above it, yet its bottom
    // lines up with the client bottom.
    EXPECT_GT(window.Height(), client.Height());
    EXPECT_EQ(window.bottom, clientOrigin.y + client.Height());
    // The surface covers the 180-pixel client height only, not the menu bar.
    EXPECT_EQ(dialog.GetSurface()->Height(), 180);
    dialog.DestroyWindow();
}

class ExchangeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.BeginModal(false)); }
    FormDialog dialog;
};

TEST_F(ExchangeTest, ValuesShowInTheControlsAndComeBack)
{
    EXPECT_EQ(dialog.GetDlgItemText(kNameEdit), "Лампа №1");
    EXPECT_EQ(dialog.GetDlgItemText(kCountEdit), "12");
    EXPECT_EQ(dialog.GetDlgItemText(kRangeEdit), "0.1");
    EXPECT_EQ(dialog.GetDlgItemText(kScaleEdit), "2.5");
    EXPECT_EQ(dialog.IsDlgButtonChecked(kSmoothCheck), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kFirstAxisRadio + 2), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kFirstAxisRadio), BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kFirstModeRadio), BST_CHECKED);

    dialog.SetDlgItemText(kNameEdit, "Новый");
    // The spaces around "-7" are accepted, and "1e-20" must come back as exactly that double.
    dialog.SetDlgItemText(kCountEdit, " -7 ");
    dialog.SetDlgItemText(kRangeEdit, "1e-20");
    dialog.SetDlgItemText(kScaleEdit, "0.125");
    dialog.CheckDlgButton(kSmoothCheck, BST_UNCHECKED);
    // Moving the check from the third axis radio to the second gives axis 1. The mode set is
    // untouched and stays 0.
    dialog.CheckDlgButton(kFirstAxisRadio + 2, BST_UNCHECKED);
    dialog.CheckDlgButton(kFirstAxisRadio + 1, BST_CHECKED);
    ASSERT_TRUE(dialog.UpdateData(TRUE));

    EXPECT_EQ(dialog.name, "Новый");
    EXPECT_EQ(dialog.count, -7);
    EXPECT_EQ(dialog.range, 1e-20);
    EXPECT_EQ(dialog.scale, 0.125f);
    EXPECT_EQ(dialog.smooth, 0);
    EXPECT_EQ(dialog.axis, 1);
    EXPECT_EQ(dialog.mode, 0);
}

TEST_F(ExchangeTest, DoublesAreWrittenWithFifteenDigitsInTheCLocale)
{
    struct FormatCase {
        double value;
        const char* text;
    };
    // Fifteen significant digits in the shortest form: 1/3 gives fifteen 3s, 1e20 switches to an
    // exponent, and 123456.789 shows no trailing digits.
    const FormatCase kCases[] = {
        {3.0, "3"}, {-0.5, "-0.5"}, {1.0 / 3.0, "0.333333333333333"}, {1e20, "1e+20"}, {123456.789, "123456.789"},
    };
    for (const FormatCase& c : kCases) {
        dialog.range = c.value;
        dialog.UpdateData(FALSE);
        EXPECT_EQ(dialog.GetDlgItemText(kRangeEdit), c.text) << c.value;
    }
}

TEST_F(ExchangeTest, NumberTextsAreParsedWhole)
{
    struct ParseCase {
        const char* text;
        bool accepted;
        double value;
    };
    // The whole text, apart from surrounding spaces, must be a finite number written with a point.
    // Commas, trailing letters, inf, nan and a doubled sign are refused with a message box, and
    // the member keeps -99.
    const ParseCase kCases[] = {
        {" 2.5 ", true, 2.5}, {"+1", true, 1.0}, {"-.5", true, -0.5}, {"1e3", true, 1000.0},
        {"", false, 0},       {"abc", false, 0}, {"1,5", false, 0},   {"2.5x", false, 0},
        {"inf", false, 0},    {"nan", false, 0}, {"--1", false, 0},
    };
    for (const ParseCase& c : kCases) {
        // A fresh responder for each case, so a refused text is expected to raise one message box
        // and an accepted text none.
        ScriptedResponder responder;
        if (!c.accepted)
            responder.ExpectMessageBox("Введите число.", IDOK, MB_ICONEXCLAMATION);
        dialog.range = -99.0;
        dialog.SetDlgItemText(kRangeEdit, c.text);

        EXPECT_EQ(dialog.UpdateData(TRUE) != FALSE, c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(dialog.range, c.accepted ? c.value : -99.0) << '"' << c.text << '"';
    }
}

TEST_F(ExchangeTest, ABadNumberStopsTheExchangeAndFocusesItsControl)
{
    ScriptedResponder responder;
    // The count field expects whole numbers, so its message box text differs from the one used for
    // range.
    responder.ExpectMessageBox("Введите целое число.", IDOK, MB_ICONEXCLAMATION);
    dialog.SetDlgItemText(kCountEdit, "12.5");
    dialog.SetDlgItemText(kRangeEdit, "7");

    EXPECT_FALSE(dialog.UpdateData(TRUE));

    EXPECT_EQ(dialog.count, 12);
    EXPECT_EQ(dialog.range, 0.1);  // later fields of the pass are left alone
    // After the failed pass, the focus is on the control whose text was refused.
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(kCountEdit));
}

TEST_F(ExchangeTest, OKWithABadNumberKeepsTheDialogOpen)
{
    ScriptedResponder responder;
    responder.ExpectMessageBox("Введите число.", IDOK, MB_ICONEXCLAMATION);
    dialog.SetDlgItemText(kScaleEdit, "много");

    // PressButton(IDOK) runs the exchange. The scale text fails to parse, so the dialog does not
    // end.
    dialog.PressButton(IDOK);

    EXPECT_FALSE(dialog.IsModalEnded());
}

TEST_F(ExchangeTest, NumbersIgnoreTheUsersDecimalComma)
{
    // The locale is restored before any expectation runs, so a failure cannot leave later tests in
    // the Russian locale.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"))
        GTEST_SKIP() << "the ru_RU.UTF-8 locale is not installed";
    dialog.range = 0.75;
    dialog.UpdateData(FALSE);
    const std::string shown = dialog.GetDlgItemText(kRangeEdit);
    dialog.SetDlgItemText(kRangeEdit, "1.25");
    const bool accepted = dialog.UpdateData(TRUE) != FALSE;
    std::setlocale(LC_NUMERIC, previous.c_str());

    // The number is written and read with a point even while the locale's decimal mark is a comma.
    EXPECT_EQ(shown, "0.75");
    EXPECT_TRUE(accepted);
    EXPECT_EQ(dialog.range, 1.25);
}

TEST_F(ExchangeTest, BoundControlObjectAddressesTheTemplateControl)
{
    EXPECT_EQ(dialog.GetDlgItem(kIcon), &dialog.icon);
    EXPECT_EQ(dialog.icon.GetDlgCtrlID(), static_cast<int>(kIcon));

    platform::IconImage image;
    // An image set through the member is seen through GetDlgItem, since both reach the same
    // object.
    dialog.icon.SetIcon(&image);
    EXPECT_EQ(static_cast<CStatic*>(dialog.GetDlgItem(kIcon))->GetIcon(), &image);
    dialog.UpdateData(FALSE);  // a second exchange keeps the binding
    EXPECT_EQ(dialog.GetDlgItem(kIcon), &dialog.icon);
}

}  // namespace
