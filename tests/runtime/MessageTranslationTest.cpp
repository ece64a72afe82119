/*
 * Tests how the SDL platform layer turns injected input into window messages. A probe window's
 * procedure records key and mouse messages into g_received; each test injects through the platform
 * functions, drains the queue with Deliver, and checks what arrived. Further tests check the
 * mapping of the cursor between client and screen positions, relative motion, a close request, and
 * ChooseClosestDisplayMode's pick among listed modes.
 */
#include "platform/sdl/RuntimePlatform.h"
#include "platform/sdl/testing/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test clears this before it injects, so the size it then sees counts the messages that one
// injection produced.
std::vector<MSG> g_received;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only key messages, moves and the button messages in this range are recorded; everything else
    // passes through unrecorded.
    const bool input = message == WM_KEYDOWN || message == WM_KEYUP || message == WM_MOUSEMOVE ||
                       (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONUP);
    if (input)
        g_received.push_back(MSG{window, message, wParam, lParam});
    // Every message still reaches the default procedure, which the close test relies on to destroy
    // the window.
    return DefWindowProc(window, message, wParam, lParam);
}

// A window of its own that records the input messages it is sent.
class MessageTranslationTest : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS probe;
        probe.lpfnWndProc = RecordingProc;
        probe.className = "Probe";
        ASSERT_NE(RegisterClass(probe), 0);
        m_window = CreateWindow("Probe", "", WS_POPUP, 40, 30, 200, 150);
        ASSERT_NE(m_window, nullptr);
        ShowWindow(m_window, SW_SHOWNORMAL);
        // Messages raised by showing the window are drained and then dropped, so each test starts
        // with nothing recorded.
        Deliver();
        g_received.clear();
    }
    void TearDown() override { DestroyWindow(m_window); }

    static void Deliver()
    {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Translating before dispatching matches a game's message loop.
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }

    HWND m_window = nullptr;
};

TEST_F(MessageTranslationTest, KeysArriveAsVirtualKeysWithTheirRepeatFlag)
{
    struct Case {
        const char* key;
        bool pressed;
        bool repeat;
        UINT message;
        int virtualKey;
    };
    const Case kCases[] = {
        {"W", true, false, WM_KEYDOWN, 'W'},         {"W", true, true, WM_KEYDOWN, 'W'},
        {"W", false, false, WM_KEYUP, 'W'},          {"Escape", true, false, WM_KEYDOWN, VK_ESCAPE},
        {"Left", true, false, WM_KEYDOWN, VK_LEFT},  {"Down", false, false, WM_KEYUP, VK_DOWN},
        {"F2", true, false, WM_KEYDOWN, VK_F2},      {"F4", true, true, WM_KEYDOWN, VK_F4},
        {"F9", true, false, WM_KEYDOWN, VK_F9},      {"Left Ctrl", true, false, WM_KEYDOWN, VK_CONTROL},
        {"5", true, false, WM_KEYDOWN, '5'},
    };
    for (const Case& c : kCases) {
        g_received.clear();
        ASSERT_TRUE(platform::InjectKey(m_window, c.key, c.pressed, c.repeat)) << c.key;
        Deliver();
        ASSERT_EQ(g_received.size(), 1u) << c.key;
        EXPECT_EQ(g_received[0].message, c.message) << c.key;
        EXPECT_EQ(g_received[0].wParam, static_cast<WPARAM>(c.virtualKey)) << c.key;
        // The flag is expected on any repeat and on every release, and off only on a first press.
        EXPECT_EQ(IsAutoRepeat(g_received[0].lParam), c.repeat || !c.pressed) << c.key;
    }
}

TEST_F(MessageTranslationTest, MouseMessagesCarryClientPositions)
{
    struct Case {
        int button;  // 0: a move
        bool pressed;
        UINT message;
    };
    const Case kCases[] = {{0, false, WM_MOUSEMOVE},    {1, true, WM_LBUTTONDOWN}, {1, false, WM_LBUTTONUP},
                           {3, true, WM_RBUTTONDOWN},   {3, false, WM_RBUTTONUP}};
    for (const Case& c : kCases) {
        g_received.clear();
        // Button 0 injects a move to (30, 45) with a relative step of (3, 4); buttons 1 and 3 give
        // the left and right button messages.
        if (c.button == 0)
            platform::InjectMouseMotion(m_window, 30, 45, 3, 4);
        else
            platform::InjectMouseButton(m_window, c.button, c.pressed, 30, 45);
        Deliver();
        ASSERT_EQ(g_received.size(), 1u) << c.message;
        EXPECT_EQ(g_received[0].message, c.message);
        EXPECT_EQ(GET_X_LPARAM(g_received[0].lParam), 30);
        EXPECT_EQ(GET_Y_LPARAM(g_received[0].lParam), 45);
    }
}

TEST_F(MessageTranslationTest, CursorFollowsTheMouseInScreenCoordinates)
{
    platform::InjectMouseMotion(m_window, 30, 45, 3, 4);
    Deliver();

    CPoint cursor;
    ASSERT_TRUE(GetCursorPos(&cursor));
    CPoint client = cursor;
    ScreenToClient(m_window, &client);
    // The cursor maps to client (30, 45) and back to the same screen point.
    EXPECT_EQ(client, CPoint(30, 45));
    ClientToScreen(m_window, &client);
    EXPECT_EQ(client, cursor);
}

TEST_F(MessageTranslationTest, RelativeMotionMovesTheLayersOwnCursor)
{
    CPoint start(100, 80);
    ClientToScreen(m_window, &start);
    platform::SetRelativeMouse(true);
    SetCursorPos(start.x, start.y);

    // In relative mode the layer moves its own cursor from start: client (100, 80) plus (5, -3)
    // gives (105, 77).
    platform::InjectMouseMotion(m_window, 0, 0, 5, -3);  // the position of such an event means nothing
    Deliver();
    // Relative mode is turned off before the assertions, so a failed one cannot leave it on for
    // later tests.
    platform::SetRelativeMouse(false);

    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(g_received[0].lParam), 105);
    EXPECT_EQ(GET_Y_LPARAM(g_received[0].lParam), 77);
    CPoint cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor, start + CPoint(5, -3));
}

TEST_F(MessageTranslationTest, CloseRequestDestroysTheWindowThroughTheDefaultProcedure)
{
    platform::InjectQuit();
    Deliver();
    EXPECT_FALSE(IsWindow(m_window));
}

TEST(ChooseClosestDisplayMode, TakesTheNearestSizeThenTheSameRefreshAndDepth)
{
    // Modes default to 60 Hz and 32 bits.
    auto Mode = [](DWORD w, DWORD h, DWORD hz = 60, DWORD bits = 32) {
        DEVMODE mode;
        mode.dmPelsWidth = w;
        mode.dmPelsHeight = h;
        mode.dmDisplayFrequency = hz;
        mode.dmBitsPerPel = bits;
        return mode;
    };
    const std::vector<DEVMODE> kModes = {Mode(1920, 1080), Mode(1280, 1024, 75), Mode(1280, 1024),
                                         Mode(1024, 768, 60, 16), Mode(1024, 768), Mode(800, 600)};
    struct Case {
        DEVMODE wanted;
        int chosen;
    };
    // 1100 x 800 lies between 1024 x 768 and 1280 x 1024 and takes the nearer; index 4 rather than
    // 3 is the one whose 32-bit depth matches, just as 1280 x 1024 at 60 Hz takes 2 over the 75 Hz
    // mode at 1.
    const Case kCases[] = {
        {Mode(1024, 768), 4},       // exact, with the same depth
        {Mode(1280, 1024), 2},      // exact, with the same refresh rate
        {Mode(1280, 1024, 75), 1},
        {Mode(640, 480), 5},        // smaller than any: the smallest
        {Mode(320, 200), 5},
        {Mode(1100, 800), 4},       // between two: the nearer
        {Mode(4000, 3000), 0},      // larger than any: the largest
    };
    for (const Case& c : kCases)
        EXPECT_EQ(platform::ChooseClosestDisplayMode(c.wanted, kModes), c.chosen)
            << c.wanted.dmPelsWidth << "x" << c.wanted.dmPelsHeight;
    // With no modes to choose from, the result is -1.
    EXPECT_EQ(platform::ChooseClosestDisplayMode(Mode(640, 480), {}), -1);
}

}  // namespace
