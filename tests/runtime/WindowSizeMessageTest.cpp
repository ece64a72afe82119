/*
 * Checks when a window created through the platform layer's window calls is told its size. The
 * window procedure appends each WM_SIZE, with its size, and each WM_PAINT to one shared log, and
 * the fixture clears that log before each window is made. The tests read the log after showing,
 * painting and resizing, pumping queued messages with Deliver.
 */
#include "platform/sdl/RuntimePlatform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Heard {
    UINT message;
    CSize size;
};
// Written only by SizeRecordingProc and read by the tests.
std::vector<Heard> g_heard;

LRESULT SizeRecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE)
        g_heard.push_back({message, CSize(LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam)))});
    else if (message == WM_PAINT)
        g_heard.push_back({message, {}});
    return DefWindowProc(window, message, wParam, lParam);
}

void Deliver()
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&message);
}

std::vector<CSize> SizesHeard()
{
    std::vector<CSize> sizes;
    for (const Heard& h : g_heard)
        if (h.message == WM_SIZE)
            sizes.push_back(h.size);
    return sizes;
}

class WindowSizeMessage : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS sized;
        sized.lpfnWndProc = SizeRecordingProc;
        sized.className = "Sized";
        ASSERT_NE(RegisterClass(sized), 0);
        g_heard.clear();
        m_window = CreateWindow("Sized", "", WS_POPUP | WS_THICKFRAME, 10, 20, 200, 150);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override
    {
        // Delivering after destroying runs any messages still queued for this window.
        DestroyWindow(m_window);
        Deliver();
    }
    HWND m_window = nullptr;
};

TEST_F(WindowSizeMessage, ShownWindowHearsItsSizeBeforeItsFirstPaint)
{
    Deliver();
    EXPECT_TRUE(SizesHeard().empty()) << "a hidden window has no size to tell";

    ShowWindow(m_window, SW_SHOWNORMAL);
    // Checked before any Deliver, so the size must come inside ShowWindow itself.
    ASSERT_EQ(SizesHeard(), std::vector<CSize>{CSize(200, 150)}) << "told inside ShowWindow";
    UpdateWindow(m_window);
    Deliver();
    ShowWindow(m_window, SW_SHOWNORMAL);
    Deliver();

    EXPECT_EQ(SizesHeard(), std::vector<CSize>{CSize(200, 150)}) << "told once, not again for the same size";
    // The log's first entry is the size, so it came before any paint.
    EXPECT_EQ(g_heard.front().message, WM_SIZE);
}

TEST_F(WindowSizeMessage, LaterResizeIsToldWithTheNewSize)
{
    ShowWindow(m_window, SW_SHOWNORMAL);
    Deliver();
    // SWP_NOMOVE leaves the window at 10, 20; only its size changes.
    SetWindowPos(m_window, nullptr, 0, 0, 320, 240, SWP_NOMOVE);
    Deliver();
    EXPECT_EQ(SizesHeard(), (std::vector<CSize>{CSize(200, 150), CSize(320, 240)}));
}

}  // namespace
