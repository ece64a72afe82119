// The selection and editing tools driven by real mouse events in the running
// main window: the rubber frame, the click selection of the hovered polygon,
// its deletion from the menu, and the split tool's open-polygon question.
#include "PolygonStreamFixture.h"

#include "platform/qt/testing/TestSupport.h"

#include <string>
#include <vector>

namespace {

using platform::test::MouseAction;

class EditingToolsTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        ResetTools();
    }
    void TearDown() override
    {
        ResetTools();
        PolygonStreamFixture::TearDown();
    }
    static void ResetTools()
    {
        g_LeftDragState = g_RightDragState = DRAG_NONE;
        g_FrameDragActive = 0;
        g_EdgeHoverActive = 0;
        g_HoveredPolygon = -1;
        g_ShowHiddenPolygons = 1;
        for (int slot = 0; slot < kTouchedSlots; ++slot)
            g_PolygonHidden[slot] = VISIBLE;
    }

    void Send(MouseAction action, CPoint p) { platform::test::SendMouse(*dlg, action, p); }
    void Drag(CPoint from, CPoint to)
    {
        Send(MouseAction::Move, from);
        Send(MouseAction::LeftDown, from);
        Send(MouseAction::Move, to);
        Send(MouseAction::LeftUp, to);
    }
    void Click(CPoint p)
    {
        Send(MouseAction::Move, p);
        Send(MouseAction::LeftDown, p);
        Send(MouseAction::LeftUp, p);
    }

    // Two squares side by side in plane YX, where a model point is drawn at
    // the same window point; returns the first slots.
    static std::pair<int, int> TwoSquares()
    {
        const int left = AddClosedPolygon({{320, 250, 0}, {360, 250, 0}, {360, 290, 0}, {320, 290, 0}});
        const int right = AddClosedPolygon({{440, 250, 0}, {480, 250, 0}, {480, 290, 0}, {440, 290, 0}});
        return {left, right};
    }

    static std::vector<int> SlotsMarked(const int* marks)
    {
        std::vector<int> slots;
        for (int slot = 0; slot <= g_PointCount; ++slot)
            if (marks[slot] == MARK_SELECTED)
                slots.push_back(slot);
        return slots;
    }
    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> slots;
        for (int slot = from; slot <= to; ++slot)
            slots.push_back(slot);
        return slots;
    }
};

TEST_F(EditingToolsTest, FrameSelectsExactlyTheSquareInsideItWhicheverWayItIsDragged)
{
    struct FrameCase {
        const char* name;
        CPoint from, to;
        bool leftSquare;
    };
    const FrameCase kCases[] = {
        {"left, down-right", {300, 230}, {380, 310}, true},
        {"left, up-left", {380, 310}, {300, 230}, true},
        {"right, down-left", {500, 230}, {420, 310}, false},
    };
    for (const FrameCase& c : kCases) {
        ResetDrawingState();
        ResetTools();
        const auto [left, right] = TwoSquares();
        g_CurrentTool = TOOL_FRAME_SELECT;
        const int first = c.leftSquare ? left : right;

        Drag(c.from, c.to);

        EXPECT_EQ(g_LeftDragState, DRAG_NONE) << c.name;
        EXPECT_EQ(g_FrameDragActive, 0) << c.name;
        // The polygon's marks sit on its attribute slot up to the one before
        // its closing point; the vertex marks on its points with the closing
        // copy, which lies in the frame too.
        EXPECT_EQ(SlotsMarked(g_PolygonSelected), Range(first - 1, first + 3)) << c.name;
        EXPECT_EQ(SlotsMarked(g_PointSelected), Range(first, first + 4)) << c.name;
        EXPECT_EQ(g_AnyPolygonSelected, 1) << c.name;
    }
}

TEST_F(EditingToolsTest, FrameSelectRefusesInPerspective)
{
    TwoSquares();
    g_CurrentTool = TOOL_FRAME_SELECT;
    g_Palette.PerspectiveButton = BUTTON_DOWN;
    responder.ExpectMessageBox("Выделение допускается только в паралельной проекции.", IDOK, MB_ICONSTOP);
    Drag({300, 230}, {380, 310});
    g_Palette.PerspectiveButton = BUTTON_UP;
    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_TRUE(SlotsMarked(g_PolygonSelected).empty());
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
}

TEST_F(EditingToolsTest, EdgeClickTogglesTheHoveredPolygonAndTheMenuDeletesIt)
{
    const auto [left, right] = TwoSquares();
    g_CurrentTool = TOOL_EDGE_SELECT;
    const CPoint onRightTopEdge(460, 250);

    Click(onRightTopEdge);
    ASSERT_EQ(g_HoveredPolygon, right);
    EXPECT_EQ(SlotsMarked(g_PolygonSelected), Range(right - 1, right + 3));
    EXPECT_EQ(g_AnyPolygonSelected, 1);

    // A second click lets the polygon go again.
    Click(onRightTopEdge);
    EXPECT_TRUE(SlotsMarked(g_PolygonSelected).empty());
    EXPECT_EQ(g_AnyPolygonSelected, 0);

    Click(onRightTopEdge);
    responder.ExpectMessageBox("Выделение будет удалено без возможности востановления.", IDYES, MB_ICONEXCLAMATION);
    dlg->OnDeleteSelection();
    // Only the left square is left, untouched.
    ASSERT_EQ(g_PointCount, 5);
    EXPECT_DOUBLE_EQ(g_PointX[left], 320.0);
    EXPECT_DOUBLE_EQ(g_PointX[left + 1], 360.0);
    EXPECT_EQ(g_PolygonEnd[5], 1);
    EXPECT_TRUE(SlotsMarked(g_PolygonSelected).empty());
}

}  // namespace
