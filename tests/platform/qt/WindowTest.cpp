// Windows: painting and presenting the surface, mouse dispatch, timers,
// maximising and resize listeners.
#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/Resources.h"
#include "platform/qt/Surface.h"
#include "platform/qt/testing/TestSupport.h"
#include "platform/qt/internal/WindowHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::test::MouseAction;
using platform::test::PumpEvents;
using platform::test::SendMouse;

constexpr UINT kWindowDialog = 9101;
constexpr UINT kIconControl = 1001;
constexpr CSize kClientSize{300, 200};
// 24 x 24 at (10,20); the click tests aim at (15,25), inside it.
constexpr CRect kIconRect{10, 20, 34, 44};

void RegisterWindowDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Окно";
    dialog.clientSize = kClientSize;
    dialog.controls.push_back({ControlKind::IconStatic, kIconControl, "", kIconRect});
    platform::RegisterDialogTemplate(kWindowDialog, dialog);
}

struct MouseCall {
    std::string what;
    UINT flags;
    CPoint point;
};

class RecordingWindow : public CDialog {
public:
    // The base constructor takes only the id. Each construction registers the template in the
    // body, before BeginModal uses it.
    RecordingWindow() : CDialog(kWindowDialog) { RegisterWindowDialog(); }
    ~RecordingWindow() override { DestroyWindow(); }

    void OnPaint() override
    {
        ++paints;
        platform::PixelSurface* surface = GetSurface();
        // Fills the whole surface, so a screen pixel shows paintColor only after this paint has
        // been presented.
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x)
                surface->SetPixelAt(x, y, paintColor);
    }
    void OnSize(UINT type, int cx, int cy) override { sizes.push_back({type, cx, cy}); }
    void OnTimer(UINT_PTR id) override { ticks.push_back(id); }
    void OnLButtonDown(UINT flags, CPoint p) override { mouse.push_back({"LDown", flags, p}); }
    void OnLButtonUp(UINT flags, CPoint p) override { mouse.push_back({"LUp", flags, p}); }
    void OnRButtonDown(UINT flags, CPoint p) override { mouse.push_back({"RDown", flags, p}); }
    void OnRButtonUp(UINT flags, CPoint p) override { mouse.push_back({"RUp", flags, p}); }
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override
    {
        // Kept apart from mouse. flags holds the message that caused the query, and the point is
        // left empty.
        cursorQueries.push_back({window == this && hitTest == HTCLIENT ? "Cursor" : "CursorElsewhere", message, {}});
        // FALSE leaves the cursor to default handling.
        return FALSE;
    }
    void OnMouseMove(UINT flags, CPoint p) override { mouse.push_back({"Move", flags, p}); }
    void OnContextMenu(CWnd* window, CPoint screen) override
    {
        // The point arrives in screen coordinates, not client ones.
        mouse.push_back({window == this ? "Context" : "ContextElsewhere", 0, screen});
    }

    struct SizeCall {
        UINT type;
        int cx, cy;
    };
    int paints = 0;
    COLORREF paintColor = RGB(10, 120, 200);
    std::vector<SizeCall> sizes;
    std::vector<UINT_PTR> ticks;
    std::vector<MouseCall> mouse;
    std::vector<MouseCall> cursorQueries;  // flags hold the mouse message
};

class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Shown, with its events pumped, so every test starts after the first show and paint have
        // finished.
        ASSERT_TRUE(window.BeginModal());
        PumpEvents();
    }
    RecordingWindow window;
};

TEST_F(WindowTest, FirstShowPaintsOnceAndPresentsTheSurface)
{
    EXPECT_EQ(window.paints, 1);
    EXPECT_EQ(platform::test::GetScreenPixel(window, {150, 100}), window.paintColor);
}

TEST_F(WindowTest, InvalidateThenUpdateWindowPaintsOnceSynchronously)
{
    // Reset so that only the paints this test causes are counted.
    window.paints = 0;
    window.paintColor = RGB(200, 30, 40);

    window.Invalidate();
    // UpdateWindow paints at once. The pump that follows must not paint again, which shows the
    // invalidation was used up.
    window.UpdateWindow();
    EXPECT_EQ(window.paints, 1);
    PumpEvents();

    EXPECT_EQ(window.paints, 1);
    EXPECT_EQ(platform::test::GetScreenPixel(window, {5, 5}), window.paintColor);
}

TEST_F(WindowTest, DrawingIntoTheSurfaceShowsWithoutAnotherPaint)
{
    window.paints = 0;
    platform::PixelSurface* surface = window.GetSurface();
    ASSERT_NE(surface, nullptr);

    // A changed pixel with its 1 x 1 rectangle marked dirty is presented by the pump without any
    // OnPaint.
    surface->SetPixelAt(100, 60, RGB(1, 2, 3));
    surface->MarkDirty(CRect(100, 60, 101, 61));
    PumpEvents();

    EXPECT_EQ(window.paints, 0);
    EXPECT_EQ(platform::test::GetScreenPixel(window, {100, 60}), RGB(1, 2, 3));
}

TEST_F(WindowTest, ClickOnIconStaticReachesParentInParentCoordinates)
{
    // Inside the icon static, yet the parent gets the same point: the control's origin is not
    // subtracted.
    SendMouse(window, MouseAction::LeftDown, {15, 25});
    SendMouse(window, MouseAction::LeftUp, {15, 25});

    ASSERT_EQ(window.mouse.size(), 2u);
    EXPECT_EQ(window.mouse[0].what, "LDown");
    EXPECT_EQ(window.mouse[0].point, CPoint(15, 25));
    // The press carries MK_LBUTTON and the release does not, since the flags describe the buttons
    // held after the event.
    EXPECT_EQ(window.mouse[0].flags & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(window.mouse[1].what, "LUp");
    EXPECT_EQ(window.mouse[1].flags & MK_LBUTTON, 0u);
}

TEST_F(WindowTest, ReleaseOutsideStillReachesTheWindowThatSawThePress)
{
    SendMouse(window, MouseAction::LeftDown, {50, 50});
    // The release lands far outside the client area and still goes to the window that got the
    // press, with its point unclipped, negative x included.
    SendMouse(window, MouseAction::LeftUp, {-40, 500});

    ASSERT_EQ(window.mouse.size(), 2u);
    EXPECT_EQ(window.mouse[1].what, "LUp");
    EXPECT_EQ(window.mouse[1].point, CPoint(-40, 500));
}

TEST_F(WindowTest, RightReleaseIsFollowedByContextMenuInScreenCoordinates)
{
    SendMouse(window, MouseAction::RightDown, {70, 80}, MK_SHIFT);
    SendMouse(window, MouseAction::RightUp, {70, 80}, MK_SHIFT);

    CPoint screen(70, 80);
    // The expected context-menu point is (70,80) converted to screen coordinates.
    window.ClientToScreen(&screen);
    ASSERT_EQ(window.mouse.size(), 3u);
    EXPECT_EQ(window.mouse[0].what, "RDown");
    // MK_RBUTTON is added to the MK_SHIFT passed in.
    EXPECT_EQ(window.mouse[0].flags, MK_RBUTTON | MK_SHIFT);
    EXPECT_EQ(window.mouse[1].what, "RUp");
    EXPECT_EQ(window.mouse[2].what, "Context");
    EXPECT_EQ(window.mouse[2].point, screen);
}

TEST_F(WindowTest, CursorIsAskedForOnlyWhileTheMouseIsNotCaptured)
{
    SendMouse(window, MouseAction::Move, {60, 60});
    SendMouse(window, MouseAction::LeftDown, {60, 60});
    SendMouse(window, MouseAction::Move, {80, 70});  // dragging: captured
    SendMouse(window, MouseAction::LeftUp, {80, 70});

    // Four events give two cursor queries, for the plain move and the press. The drag move and the
    // release ask for none while the press holds the capture.
    ASSERT_EQ(window.cursorQueries.size(), 2u);
    EXPECT_EQ(window.cursorQueries[0].what, "Cursor");
    EXPECT_EQ(window.cursorQueries[0].flags, WM_MOUSEMOVE);
    EXPECT_EQ(window.cursorQueries[1].flags, WM_LBUTTONDOWN);
    ASSERT_EQ(window.mouse.size(), 4u);
    EXPECT_EQ(window.mouse[2].what, "Move");
    // The drag move carries MK_LBUTTON.
    EXPECT_EQ(window.mouse[2].flags, MK_LBUTTON);
    EXPECT_EQ(window.mouse[2].point, CPoint(80, 70));
}

TEST_F(WindowTest, TimerTicksWhileEventsRunAndStopsWhenKilled)
{
    // SetTimer returns the id it was given.
    EXPECT_EQ(window.SetTimer(1, 10), 1u);
    PumpEvents(100);
    // 100 ms of events at a 10 ms period must give at least two ticks.
    ASSERT_GE(window.ticks.size(), 2u);
    EXPECT_EQ(window.ticks.front(), 1u);

    EXPECT_TRUE(window.KillTimer(1));
    const auto ticksAtKill = window.ticks.size();
    PumpEvents(60);

    EXPECT_EQ(window.ticks.size(), ticksAtKill);
    // A second kill of the same id returns FALSE.
    EXPECT_FALSE(window.KillTimer(1));
}

TEST(WindowSizeTest, ShowMaximizedDeliversTheMaximisedSizeOnceBeforeReturning)
{
    const CRect available = platform::test::AvailableScreenRect();
    // Whether the window was shown before or not, ShowWindow must deliver exactly one
    // SIZE_MAXIMIZED call before it returns. The client area, the surface width and the zoomed and
    // visible states must all match the available screen size.
    for (const bool shownFirst : {true, false}) {
        RecordingWindow window;
        ASSERT_TRUE(window.BeginModal(shownFirst));
        // Drops the size calls from creation, so only the maximise is counted.
        window.sizes.clear();

        window.ShowWindow(SW_SHOWMAXIMIZED);

        ASSERT_EQ(window.sizes.size(), 1u) << shownFirst;
        const auto& call = window.sizes.front();
        EXPECT_EQ(call.type, SIZE_MAXIMIZED);
        EXPECT_EQ(call.cx, available.Width());
        EXPECT_EQ(call.cy, available.Height());
        CRect client;
        window.GetClientRect(&client);
        EXPECT_EQ(client, CRect(0, 0, call.cx, call.cy));
        EXPECT_EQ(window.GetSurface()->Width(), call.cx);
        EXPECT_TRUE(window.IsZoomed());
        EXPECT_TRUE(window.IsWindowVisible());
    }
}

TEST_F(WindowTest, ChildResizeCallsResizeListenersWithTheNewSize)
{
    CStatic frame;
    // Created with an empty rectangle, so the first MoveWindow changes its size.
    ASSERT_TRUE(frame.Create("", WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME, CRect(0, 0, 0, 0), &window, 124));
    std::vector<CSize> seen;
    const int token = platform::internal::SubscribeResize(&frame, [&](CSize size) { seen.push_back(size); });

    frame.MoveWindow(40, 30, 120, 90);
    // A pure move, so listeners are not called and seen keeps one entry.
    frame.MoveWindow(50, 35, 120, 90);  // moved only
    // Read before the last move: the child draws into the parent's surface, as checked below, at
    // its position (50,35).
    const CPoint origin = frame.SurfaceOrigin();
    platform::internal::UnsubscribeResize(token);
    // After unsubscribing, this resize reaches no listener.
    frame.MoveWindow(0, 0, 10, 10);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], CSize(120, 90));
    EXPECT_EQ(origin, CPoint(50, 35));
    EXPECT_EQ(frame.GetSurface(), window.GetSurface());
}

TEST_F(WindowTest, TopLevelResizeReportsTheClientSizeToListenersAndOnSize)
{
    std::vector<CSize> seen;
    const int token = platform::internal::SubscribeResize(&window, [&](CSize size) { seen.push_back(size); });
    window.sizes.clear();

    // The 420 x 260 passed here becomes the client size, reported once to the listener and to
    // OnSize; the surface height follows it.
    window.MoveWindow(0, 0, 420, 260);
    platform::internal::UnsubscribeResize(token);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], CSize(420, 260));
    ASSERT_EQ(window.sizes.size(), 1u);
    EXPECT_EQ(window.sizes[0].cx, 420);
    EXPECT_EQ(window.GetSurface()->Height(), 260);
}

TEST(WindowLifeTest, DestroyedWindowHasNoSurfaceAndIgnoresCalls)
{
    RecordingWindow window;
    ASSERT_TRUE(window.BeginModal(false));
    CWnd* icon = window.GetDlgItem(kIconControl);
    ASSERT_NE(icon, nullptr);

    window.DestroyWindow();
    PumpEvents();

    EXPECT_FALSE(window.IsWindow());
    EXPECT_EQ(window.GetSurface(), nullptr);
    EXPECT_EQ(window.GetDlgItem(kIconControl), nullptr);
    // Calls on a destroyed window do nothing: no paint is counted and SetTimer returns 0.
    window.Invalidate();
    window.UpdateWindow();
    EXPECT_EQ(window.SetTimer(1, 10), 0u);
    EXPECT_EQ(window.paints, 0);
}

// Windows made and destroyed in turn get native widgets where earlier ones
// were: each control still answers for its own window, and a click on it
// reaches that window.
TEST(WindowLifeTest, WindowsMadeWhereDestroyedOnesWereKnowTheirOwnControls)
{
    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds; ++round) {
        RecordingWindow window;
        ASSERT_TRUE(window.BeginModal(false));
        CWnd* icon = window.GetDlgItem(kIconControl);
        ASSERT_NE(icon, nullptr) << "round " << round;
        // The control must map back to this round's window object, not to one destroyed in an
        // earlier round.
        EXPECT_EQ(icon->GetParent(), &window) << "round " << round;
        EXPECT_EQ(icon->GetDlgCtrlID(), static_cast<int>(kIconControl));
        SendMouse(window, MouseAction::LeftDown, {15, 25});
        ASSERT_EQ(window.mouse.size(), 1u) << "round " << round;
        EXPECT_EQ(window.mouse[0].point, CPoint(15, 25));
        window.DestroyWindow();
        PumpEvents();
        // After destruction the lookup returns null, so no later round can reach this round's
        // control.
        EXPECT_EQ(window.GetDlgItem(kIconControl), nullptr);
    }
}

}  // namespace
