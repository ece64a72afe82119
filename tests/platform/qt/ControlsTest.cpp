// Controls: commands and notifications to the parent, radio groups, lists,
// trees, sliders, edits, and statics over the window's surface.
#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/Resources.h"
#include "platform/qt/Surface.h"
#include "platform/qt/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::test::MouseAction;
using platform::test::PumpEvents;
using platform::test::SendKey;
using platform::test::SendMouse;

constexpr UINT kHostDialog = 9301;
constexpr COLORREF kBackdrop = RGB(0, 90, 0);

void RegisterHostDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Элементы";
    dialog.clientSize = {400, 300};
    platform::RegisterDialogTemplate(kHostDialog, dialog);
}

// A window whose surface is one colour, recording what its controls tell it.
class Host : public CDialog {
public:
    Host() : CDialog(kHostDialog) { RegisterHostDialog(); }
    ~Host() override { DestroyWindow(); }

    void OnPaint() override
    {
        platform::PixelSurface* surface = GetSurface();
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x)
                surface->SetPixelAt(x, y, kBackdrop);
    }
    BOOL OnCommand(UINT id) override
    {
        commands.push_back(id);
        return TRUE;
    }
    void OnHScroll(UINT code, UINT position, CWnd* slider) override
    {
        scrolls.push_back({code, position, slider});
    }
    void OnControlNotify(UINT id, UINT code, CWnd*) override
    {
        notifications.push_back({id, code});
        if (onNotify)
            onNotify();
    }

    struct Scroll {
        UINT code;
        UINT position;
        CWnd* slider;
    };
    struct Notification {
        UINT id;
        UINT code;
        bool operator==(const Notification&) const = default;
    };
    std::vector<UINT> commands;
    std::vector<Scroll> scrolls;
    std::vector<Notification> notifications;
    std::function<void()> onNotify;  // what the parent does when told
};

class ControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.BeginModal());
        PumpEvents();
    }
    static CPoint Centre(const CRect& r) { return r.CenterPoint(); }
    // Sends a press and then a release at the same host point. Tests count on the pair reaching
    // whichever child lies under that point as one click.
    void Click(CPoint p)
    {
        SendMouse(host, MouseAction::LeftDown, p);
        SendMouse(host, MouseAction::LeftUp, p);
    }
    Host host;
};

TEST_F(ControlsTest, ButtonClickSendsItsIdToTheParent)
{
    // Click aims at the centre of this rect, which is (70, 32), well inside the button.
    const CRect rect(20, 20, 120, 45);
    CButton button;
    ASSERT_TRUE(button.Create("Применить", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rect, &host, 1201));
    EXPECT_EQ(button.GetWindowText(), "Применить");

    Click(Centre(rect));

    // Exactly one command must arrive, so the press alone must not count as a click.
    ASSERT_EQ(host.commands.size(), 1u);
    EXPECT_EQ(host.commands[0], 1201u);
}

// A BS_AUTOCHECKBOX flips its own check state on a click and still sends its id to the parent as a
// command.
TEST_F(ControlsTest, CheckBoxClickTogglesAndReportsToTheParent)
{
    const CRect rect(20, 60, 200, 80);
    CButton box;
    ASSERT_TRUE(box.Create("Туман", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, rect, &host, 1202));

    // Clicks 6 pixels in from the left edge and 10 pixels down, at (26, 70).
    Click(CPoint(rect.left + 6, rect.top + 10));

    EXPECT_EQ(box.GetCheck(), static_cast<int>(BST_CHECKED));
    // The parent finds the box by its id 1202, so the created control can be reached through the
    // host as well as through its own object.
    EXPECT_EQ(host.IsDlgButtonChecked(1202), BST_CHECKED);
    ASSERT_EQ(host.commands.size(), 1u);
    EXPECT_EQ(host.commands[0], 1202u);
}

TEST_F(ControlsTest, RadioClickUnchecksOnlyItsOwnGroup)
{
    // Five radios side by side, each 30 pixels wide and starting 40 pixels after the one before.
    CButton radios[5];
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
    for (int i = 0; i < 5; ++i) {
        // WS_GROUP on a radio starts a new group that runs up to the next WS_GROUP, which splits
        // the five into {0,1,2} and {3,4}.
        const DWORD group = (i == 0 || i == 3) ? WS_GROUP : 0;  // groups {0,1,2} and {3,4}
        ASSERT_TRUE(radios[i].Create("r", style | group, CRect(20 + 40 * i, 100, 50 + 40 * i, 120), &host, 1210 + i));
    }
    radios[0].SetCheck(BST_CHECKED);
    radios[3].SetCheck(BST_CHECKED);

    // The point x = 20 + 40*2 + 6 = 106, y = 110 falls inside radio 2, whose rect is
    // (100,100)-(130,120).
    Click(CPoint(20 + 40 * 2 + 6, 110));

    // Radio 2 takes the check from radio 0. Radio 3 keeps its check because it belongs to the
    // other group.
    const int expected[5] = {BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED, BST_CHECKED, BST_UNCHECKED};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(radios[i].GetCheck(), expected[i]) << i;
}

// An etched frame draws only a two-pixel edge around its rect and leaves the host's painted
// backdrop showing inside.
TEST_F(ControlsTest, EtchedFrameShowsTheSurfaceInsideAndItsEdgeAround)
{
    const CRect rect(100, 100, 200, 180);
    CStatic frame;
    ASSERT_TRUE(frame.Create("", WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME, rect, &host, 124));
    // The frame is created after the host has already painted. Invalidating the host and pumping
    // events repaints the backdrop and the frame before any pixel is read.
    host.Invalidate();
    PumpEvents();

    // The system colours are read at run time, so the expected values follow the current palette
    // instead of being fixed numbers.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const int midX = Centre(rect).x;
    const int midY = Centre(rect).y;
    struct EdgeCase {
        CPoint p;
        COLORREF color;
    };
    // Top and left edges run shadow, then highlight, going inward. Bottom and right edges run
    // highlight, then shadow, going inward. Right and bottom are exclusive, so rect.right - 1 is
    // the last column. The centre point and (102, 102) must still show kBackdrop.
    const EdgeCase kCases[] = {
        {{midX, rect.top}, shadow},          {{midX, rect.top + 1}, highlight},
        {{rect.left, midY}, shadow},         {{rect.left + 1, midY}, highlight},
        {{midX, rect.bottom - 1}, highlight}, {{midX, rect.bottom - 2}, shadow},
        {{rect.right - 1, midY}, highlight},  {{rect.right - 2, midY}, shadow},
        {{midX, midY}, kBackdrop},            {{rect.left + 2, rect.top + 2}, kBackdrop},
    };
    for (const EdgeCase& c : kCases)
        EXPECT_EQ(platform::test::GetScreenPixel(host, c.p), c.color) << c.p.x << "," << c.p.y;
}

TEST_F(ControlsTest, IconStaticPaintsItsImageFromTheTopLeft)
{
    // kClear pixels must let the host's backdrop show through, which the check at (31, 40)
    // expects.
    constexpr std::uint32_t kRed = 0xFFFF0000;
    constexpr std::uint32_t kClear = 0x00000000;
    // Row by row in a 2 by 2 image: red at (0,0) and (1,1), clear at (1,0) and (0,1).
    const std::uint32_t pixels[4] = {kRed, kClear, kClear, kRed};
    platform::RegisterIcon(9310, 2, 2, pixels);
    CStatic icon;
    ASSERT_TRUE(icon.Create("", WS_CHILD | WS_VISIBLE | SS_ICON, CRect(30, 40, 62, 72), &host, 1001));

    // The image is drawn at the static's top-left corner, (30, 40), and is not centred in its 32
    // by 32 rect.
    icon.SetIcon(LoadIcon(9310));
    PumpEvents();

    // GetIcon returns the same handle that the registry holds for id 9310.
    EXPECT_EQ(icon.GetIcon(), platform::FindIcon(9310));
    EXPECT_EQ(platform::test::GetScreenPixel(host, {30, 40}), RGB(255, 0, 0));
    EXPECT_EQ(platform::test::GetScreenPixel(host, {31, 40}), kBackdrop);
    EXPECT_EQ(platform::test::GetScreenPixel(host, {31, 41}), RGB(255, 0, 0));
}

TEST(IconRegistryTest, RegisteringAgainKeepsEarlierHandlesValid)
{
    const std::uint32_t first[4] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
    const std::uint32_t second[4] = {0xFF0000AA, 0xFF0000BB, 0xFF0000CC, 0xFF0000DD};
    const std::uint32_t larger[9] = {};
    platform::RegisterIcon(9320, 2, 2, first);
    // The handle returned here is checked again after each later registration under the same id.
    HICON handle = LoadIcon(9320);
    ASSERT_NE(handle, nullptr);

    // Registering again at the same size keeps the handle and overwrites its pixels in place. As a
    // result, the old handle now reads the second image's last pixel.
    platform::RegisterIcon(9320, 2, 2, second);
    EXPECT_EQ(LoadIcon(9320), handle);
    EXPECT_EQ(handle->pixels[3], 0xFF0000DDu);

    // A new size makes a new entry. The old handle still reads the 2 by 2 image, while LoadIcon
    // now returns the 3 by 3 one.
    platform::RegisterIcon(9320, 3, 3, larger);
    EXPECT_EQ(handle->pixels[3], 0xFF0000DDu);  // the old image lives on
    EXPECT_EQ(LoadIcon(9320)->width, 3);
}

TEST(IconRegistryTest, BadImagesAreRefused)
{
    const unsigned char notPng[] = {'B', 'M', 0, 0, 1, 2, 3};
    const std::uint32_t pixel = 0;
    // A buffer that is not a PNG is refused, and so is a null pointer given with a nonzero length.
    EXPECT_FALSE(platform::RegisterIconPng(9321, notPng, sizeof notPng));
    EXPECT_FALSE(platform::RegisterIconPng(9321, nullptr, 10));
    // RegisterIcon returns nothing. A zero side or a side of kMaxIconSide + 1 can therefore be
    // seen as refused only because FindIcon finds no entry.
    platform::RegisterIcon(9322, 0, 5, &pixel);
    platform::RegisterIcon(9323, platform::kMaxIconSide + 1, 1, &pixel);
    EXPECT_EQ(platform::FindIcon(9321), nullptr);
    EXPECT_EQ(platform::FindIcon(9322), nullptr);
    EXPECT_EQ(platform::FindIcon(9323), nullptr);
}

TEST_F(ControlsTest, StaticTextIsKeptAsWritten)
{
    CStatic label;
    // With SS_NOPREFIX the ampersand set below is plain text, and both the control and the
    // parent's GetDlgItemText return it unchanged.
    ASSERT_TRUE(label.Create("X", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, CRect(10, 250, 30, 265), &host, 126));
    label.SetWindowText("Y & Z");
    EXPECT_EQ(label.GetWindowText(), "Y & Z");
    EXPECT_EQ(host.GetDlgItemText(126), "Y & Z");
}

TEST_F(ControlsTest, EditSelectionIsReplaced)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 200, 25), &host, 119));
    edit.SetWindowText("Длина 100");

    // Start 6 with end -1 selects from character 6 to the end of the text. The 6 counts characters
    // and not bytes: the first five characters are Cyrillic letters and the sixth is a space.
    edit.SetSel(6, -1);
    edit.ReplaceSel("250");

    EXPECT_EQ(edit.GetWindowText(), "Длина 250");
}

// The caret goes where the view starts: a text set by the program shows its
// start, and what the user types next goes in front of it.
TEST_F(ControlsTest, EditShowsASetTextFromItsStart)
{
    // Each text is wider than the 30-pixel edit, so an auto-scrolling view could have ended up
    // anywhere in it.
    const char* const kTexts[] = {"-114.591559026164", "2.23606797749979", "Длина стороны 1234567890"};
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 40, 25), &host, 120));
    for (const char* text : kTexts) {
        edit.SetWindowText(text);
        // With nothing selected, ReplaceSel inserts at the caret. "|" landing in front of the text
        // shows that the caret was at 0 after SetWindowText.
        edit.ReplaceSel("|");
        EXPECT_EQ(edit.GetWindowText(), std::string("|") + text);
    }
}

// A parent that corrects the typed text, as a field refusing a value does.
class CorrectingHost : public Host {
public:
    // While handling EN_CHANGE, the parent rewrites a text of exactly "2" to "11", and only then
    // records the notification.
    void OnControlNotify(UINT id, UINT code, CWnd* control) override
    {
        if (code == EN_CHANGE && control->GetWindowText() == "2")
            control->SetWindowText("11");
        Host::OnControlNotify(id, code, control);
    }
};

TEST(EditCorrectionTest, TypingGoesOnAtTheEndOfATextThatCorrectsIt)
{
    CorrectingHost host;
    // This test builds its own correcting host and so does not use the ControlsTest fixture.
    ASSERT_TRUE(host.BeginModal());
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 40, 25), &host, 122));
    // Trace: typing '2' gives "2", which the parent corrects to "11" with the caret left at the
    // end. Typing '0' then gives "110", not "011".
    platform::test::TypeText(edit, "20");
    EXPECT_EQ(edit.GetWindowText(), "110");
}

TEST_F(ControlsTest, TemplateEditShowsItsFirstTextFromItsStart)
{
    CEdit edit;
    // CreateControl builds the edit as a template does, with its first text given at creation.
    // Like SetWindowText, this leaves the caret at the start.
    ASSERT_TRUE(edit.CreateControl(ControlKind::Edit, "-114.591559026164", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                                   CRect(10, 10, 40, 25), &host, 121));
    edit.ReplaceSel("|");
    EXPECT_EQ(edit.GetWindowText(), "|-114.591559026164");
}

TEST_F(ControlsTest, SliderReportsTheUsersMovesButNotTheProgramsOwn)
{
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(10, 200, 300, 230), &host, 1019));
    slider.SetRange(0, 255);
    // A position set by the program must not raise OnHScroll, as the empty check right after
    // confirms.
    slider.SetPos(100);
    EXPECT_TRUE(host.scrolls.empty());
    EXPECT_EQ(slider.GetPos(), 100);

    slider.SetFocus();
    // With the slider focused, one Right key moves it a single step, from 100 to 101. This move is
    // the user's, so it reaches the parent with the slider as sender.
    SendKey(host, VK_RIGHT);

    ASSERT_FALSE(host.scrolls.empty());
    EXPECT_EQ(host.scrolls.back().position, 101u);
    EXPECT_EQ(host.scrolls.back().slider, &slider);
    EXPECT_EQ(slider.GetPos(), 101);
}

TEST_F(ControlsTest, ListAndComboKeepTheirItemsAndSelection)
{
    CListBox list;
    CComboBox combo;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 100), &host, 1029));
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE, CRect(160, 10, 300, 30), &host, 1030));
    for (const char* text : {"Ходьба", "Бег", "Прыжок"}) {
        list.AddString(text);
        combo.AddString(text);
    }
    // Adding strings selects nothing, so both controls report their error value.
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);

    EXPECT_EQ(list.SetCurSel(2), 2);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    // Deleting row 0 returns the count left, which is 2, and the selected row 2 moves down to 1
    // with its item. An index past the end fails with LB_ERR and changes nothing.
    EXPECT_EQ(list.DeleteString(0), 2);
    EXPECT_EQ(list.DeleteString(5), LB_ERR);
    // An out-of-range index returns CB_ERR and also clears the combo's selection, as the later
    // GetCurSel check shows.
    EXPECT_EQ(combo.SetCurSel(7), CB_ERR);

    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetText(0), "Бег");
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(combo.GetLBText(2), "Прыжок");
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    // None of these calls by the program notifies the parent.
    EXPECT_TRUE(host.notifications.empty());
}

TEST_F(ControlsTest, AListRowTheParentChoosesWhenToldOfTheUsersChoiceStays)
{
    const CRect rect(10, 10, 150, 200);
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rect, &host, 1029));
    for (const char* text : {"Ходьба", "Бег", "Прыжок"})
        list.AddString(text);
    list.SetCurSel(0);
    PumpEvents();
    CRect row;
    // GetItemRect returns 0 for a real row and LB_ERR for index 3, one past the last row.
    ASSERT_EQ(list.GetItemRect(2, &row), 0);
    EXPECT_EQ(list.GetItemRect(3, &row), LB_ERR);
    list.GetItemRect(2, &row);
    // The row's centre is offset by the list's top-left to give a point in host coordinates for
    // Click.
    const CPoint third = rect.TopLeft() + row.CenterPoint();

    Click(third);
    // With no onNotify set, the click selects row 2 and sends a single LBN_SELCHANGE.
    EXPECT_EQ(list.GetCurSel(), 2) << "the user's row, left alone";
    ASSERT_EQ(host.notifications.size(), 1u);
    EXPECT_EQ(host.notifications[0], (Host::Notification{1029, LBN_SELCHANGE}));

    list.SetCurSel(0);
    // From here on the parent puts row 0 back while each notification is being delivered. The list
    // must keep that row and not re-apply the user's choice after the callback returns.
    host.onNotify = [&list] { list.SetCurSel(0); };
    Click(third);
    EXPECT_EQ(list.GetCurSel(), 0) << "the parent's row after a click";
    list.SetFocus();
    SendKey(host, VK_DOWN);
    EXPECT_EQ(list.GetCurSel(), 0) << "the parent's row after a key";
    // Three notifications in all, one for each user change: the first click, the second click and
    // the Down key.
    EXPECT_EQ(host.notifications.size(), 3u);
}

// What a parent reading the chosen row while it is told of the user's choice
// finds: each notification with the row GetCurSel gives then.
TEST_F(ControlsTest, AParentToldOfAUsersRowReadsThatRow)
{
    const CRect rect(10, 10, 150, 200);
    constexpr int kRows = 4;
    using Told = std::vector<std::pair<UINT, int>>;
    using RowPoint = std::function<CPoint(int)>;
    struct Gesture {
        const char* what;
        // -1 is passed to SetCurSel to start with no row selected.
        int startRow;  // -1: none chosen
        std::function<void(CListBox&, const RowPoint&)> make;
        // Expected pairs of notification code and the row GetCurSel reported while that
        // notification was being delivered.
        Told told;
    };
    // A double click arrives as press, release, double-click press and release, all at the same
    // point.
    const auto doubleClick = [this](CPoint at) {
        for (MouseAction action :
             {MouseAction::LeftDown, MouseAction::LeftUp, MouseAction::LeftDoubleClick, MouseAction::LeftUp})
            SendMouse(host, action, at);
    };
    // Builds a gesture that focuses the list and then sends vk to the host.
    const auto key = [this](int vk) {
        return [this, vk](CListBox& list, const RowPoint&) {
            list.SetFocus();
            SendKey(host, vk);
        };
    };
    // The white part of the list below its last row.
    const auto belowRows = [&rect](const RowPoint& row) { return CPoint(row(0).x, rect.bottom - 20); };
    // Rules the table holds: clicking the chosen row, with or without Ctrl, sends nothing. A drag
    // sends one change for each row it enters. A double click on another row first selects it and
    // then sends LBN_DBLCLK. Any gesture below the last row changes nothing. Down on the last row
    // sends nothing.
    const Gesture kGestures[] = {
        {"a click on a lower row", 0, [&](CListBox&, const RowPoint& row) { Click(row(2)); }, {{LBN_SELCHANGE, 2}}},
        {"a click on an upper row", 3, [&](CListBox&, const RowPoint& row) { Click(row(1)); }, {{LBN_SELCHANGE, 1}}},
        {"a click with no row chosen", -1, [&](CListBox&, const RowPoint& row) { Click(row(1)); },
         {{LBN_SELCHANGE, 1}}},
        {"a click on the chosen row", 2, [&](CListBox&, const RowPoint& row) { Click(row(2)); }, {}},
        {"a click with Ctrl on the chosen row", 2,
         [&](CListBox&, const RowPoint& row) {
             SendMouse(host, MouseAction::LeftDown, row(2), MK_CONTROL);
             SendMouse(host, MouseAction::LeftUp, row(2), MK_CONTROL);
         },
         {}},
        {"a click with the hand moving on the row", 0,
         [&](CListBox&, const RowPoint& row) {
             // Small moves just before and during the press stay within row 3, so the gesture
             // still counts as a click on it.
             const CPoint at = row(3);
             for (int dx : {-6, -3, 0})
                 SendMouse(host, MouseAction::Move, at + CPoint(dx, 0));
             SendMouse(host, MouseAction::LeftDown, at);
             for (int dx : {1, 2, 4})
                 SendMouse(host, MouseAction::Move, at + CPoint(dx, 1));
             SendMouse(host, MouseAction::LeftUp, at + CPoint(4, 1));
         },
         {{LBN_SELCHANGE, 3}}},
        {"a press dragged to another row", 0,
         [&](CListBox&, const RowPoint& row) {
             // The press selects row 1 at once. Moving onto row 2 selects that row too, and each
             // selection sends its own change.
             SendMouse(host, MouseAction::LeftDown, row(1));
             SendMouse(host, MouseAction::Move, row(1) + CPoint(0, 3));
             SendMouse(host, MouseAction::Move, row(2));
             SendMouse(host, MouseAction::LeftUp, row(2));
         },
         {{LBN_SELCHANGE, 1}, {LBN_SELCHANGE, 2}}},
        {"a double click on another row", 1, [&](CListBox&, const RowPoint& row) { doubleClick(row(3)); },
         {{LBN_SELCHANGE, 3}, {LBN_DBLCLK, 3}}},
        {"a double click on the chosen row", 2, [&](CListBox&, const RowPoint& row) { doubleClick(row(2)); },
         {{LBN_DBLCLK, 2}}},
        {"a click below the last row", 2, [&](CListBox&, const RowPoint& row) { Click(belowRows(row)); }, {}},
        {"a click below the last row with the hand moving", 1,
         [&](CListBox&, const RowPoint& row) {
             // belowRows gives a point in row 0's column, 20 pixels above the list's bottom edge.
             const CPoint at = belowRows(row);
             SendMouse(host, MouseAction::Move, at + CPoint(-5, -3));
             SendMouse(host, MouseAction::LeftDown, at);
             for (int dx : {1, 3})
                 SendMouse(host, MouseAction::Move, at + CPoint(dx, 1));
             SendMouse(host, MouseAction::LeftUp, at + CPoint(3, 1));
         },
         {}},
        {"a double click below the last row", 3, [&](CListBox&, const RowPoint& row) { doubleClick(belowRows(row)); },
         {}},
        {"a click below the last row with no row chosen", -1,
         [&](CListBox&, const RowPoint& row) { Click(belowRows(row)); }, {}},
        {"Down", 0, key(VK_DOWN), {{LBN_SELCHANGE, 1}}},
        {"Up", 2, key(VK_UP), {{LBN_SELCHANGE, 1}}},
        {"End", 0, key(VK_END), {{LBN_SELCHANGE, kRows - 1}}},
        {"Home", 2, key(VK_HOME), {{LBN_SELCHANGE, 0}}},
        {"Down on the last row", kRows - 1, key(VK_DOWN), {}},
    };
    for (const Gesture& g : kGestures) {
        // Each gesture gets a fresh list with the same id, destroyed at the end of the pass, so no
        // selection or press state carries over into the next gesture.
        CListBox list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rect, &host, 1031));
        for (int i = 1; i <= kRows; ++i)
            list.AddString("Лампа " + std::to_string(i));
        list.SetCurSel(g.startRow);
        PumpEvents();
        // Maps a row index to the centre of that row in host coordinates, computed from the
        // current list's own item rect.
        const RowPoint rowAt = [&list, &rect](int index) {
            CRect row;
            list.GetItemRect(index, &row);
            return rect.TopLeft() + row.CenterPoint();
        };
        Told told;
        host.notifications.clear();
        // Records the code just delivered together with the row the list reports at that very
        // moment.
        host.onNotify = [&] { told.push_back({host.notifications.back().code, list.GetCurSel()}); };

        g.make(list, rowAt);

        // Cleared before list and told go out of scope, because the callback holds references to
        // both.
        host.onNotify = nullptr;
        EXPECT_EQ(told, g.told) << g.what;
        // With nothing told, the selection must still be the starting row. Otherwise it must be
        // the last row told: the drag from 0 ends on 2.
        const int last = g.told.empty() ? g.startRow : g.told.back().second;
        EXPECT_EQ(list.GetCurSel(), last) << g.what;
        list.DestroyWindow();
    }
}

TEST_F(ControlsTest, TreeItemsKeepTheirOrderAndSelection)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES, CRect(3, 80, 197, 280), &host, 135));
    // Text alone inserts at the root. A parent alone appends at the end of its children. TVI_FIRST
    // puts the item at the front. An item as the last argument inserts right after that item.
    // Together these give the order first, middle, second.
    HTREEITEM level = tree.InsertItem("Уровень");
    HTREEITEM second = tree.InsertItem("Объект 2", level);
    HTREEITEM first = tree.InsertItem("Объект 1", level, TVI_FIRST);
    HTREEITEM middle = tree.InsertItem("Объект 1a", level, first);

    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.GetRootItem(), level);
    EXPECT_EQ(tree.GetChildItem(level), first);
    EXPECT_EQ(tree.GetNextSiblingItem(first), middle);
    EXPECT_EQ(tree.GetNextSiblingItem(middle), second);
    EXPECT_EQ(tree.GetParentItem(second), level);
    EXPECT_EQ(tree.GetItemText(middle), "Объект 1a");

    EXPECT_TRUE(tree.SelectItem(second));
    EXPECT_EQ(tree.GetSelectedItem(), second);
    // DeleteAllItems empties the tree, leaving every handle taken before it stale.
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetItemText(second), "");  // a stale handle is refused, not followed
}

TEST_F(ControlsTest, DisabledAndHiddenControlsFollowTheirStyle)
{
    CEdit edit;
    // Without WS_VISIBLE the edit starts hidden, and WS_DISABLED starts it disabled.
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_DISABLED, CRect(10, 10, 100, 25), &host, 140));
    EXPECT_FALSE(edit.IsWindowVisible());
    EXPECT_FALSE(edit.IsWindowEnabled());

    // EnableWindow returns nonzero here because the control was disabled before the call.
    EXPECT_TRUE(edit.EnableWindow(TRUE));  // it was disabled
    edit.ShowWindow(SW_SHOW);

    EXPECT_TRUE(edit.IsWindowEnabled());
    EXPECT_TRUE(edit.IsWindowVisible());
    EXPECT_EQ(edit.GetParent(), &host);
    // GetDlgItem returns the very object the test created for id 140.
    EXPECT_EQ(host.GetDlgItem(140), &edit);
}

}  // namespace
