// The mouse wheel through the platform: 24 pixels of the objects panel per
// notch within its ends, a grabbed lamp 8 units in depth per notch at zoom 1,
// and the selected vertices of the move-point tool one unit per whole notch
// along the depth axis of the drawing plane.
#include "PlacementFixture.h"

#include "shell/MaterialTables.h"

#include <gtest/gtest.h>

namespace {

using platform::test::MouseAction;

// One wheel notch as the signed delta carries it, 120 per notch as the Windows wheel messages
// count it. Half of it (60) is a partial notch, which the vertex cases expect to move nothing.
constexpr int kNotch = 120;

// The responder answers the editor's message boxes. Tests check its boxes or AllConsumed to tell
// whether the wheel was refused.
class MouseWheelTest : public PlacementFixture {
protected:
    // The mouse is moved there first, as a hand does.
    void Wheel(CPoint at, int delta)
    {
        Send(MouseAction::Move, at);
        // The wheel is sent with no button flags (0) and the signed delta. A negative delta
        // scrolls the panel forward, toward larger scroll values.
        platform::test::SendMouse(*dlg, MouseAction::Wheel, at, 0, delta);
    }
    // The centre of the drawing area, away from the objects panel, so the wheel goes to the vertex
    // and lamp handling.
    CPoint InDrawing() const { return dlg->m_DrawingRect.CenterPoint(); }

    ScriptedResponder responder;
};

// ---------------------------------------------------------------------------
// The objects panel

class PanelWheelTest : public MouseWheelTest {
protected:
    // `items` library items in the shown panel, the mouse over it.
    CPoint ShowPanelWith(int items)
    {
        g_PanelItemCount = items;
        g_ObjectsPanelShown = 1;
        // Setting the globals alone moves nothing; laying the window out again places the panel
        // and its cells, so m_ObjectPanelRect is read only after this call.
        dlg->OnSize(SIZE_RESTORED, g_ClientWidth, g_ClientHeight);
        return dlg->m_ObjectPanelRect.CenterPoint();
    }
};

TEST_F(PanelWheelTest, ANotchScrolls24PixelsAndStopsAtEitherEnd)
{
    // With 200 items the extent must pass three notches (72 pixels), so the middle cases stay
    // clear of both ends.
    const CPoint over = ShowPanelWith(200);
    const double extent = g_PanelScrollExtent;
    ASSERT_GT(extent, 3 * 24.0);
    // Read before any case scrolls. Each case then expects the cells shifted up by exactly the
    // scroll value.
    const int firstTop = g_PanelCell[0].top;

    struct ScrollCase {
        int delta;
        double before, after;
    };
    // Traced: -120 from 0 gives 24; -240 from 24 gives 72; +120 from 72 gives 48; +120 from 10
    // would reach -14 and stops at 0; -120 from extent-5 would pass the end and stops at extent.
    const ScrollCase kCases[] = {
        {-kNotch, 0, 24}, {-2 * kNotch, 24, 72}, {kNotch, 72, 48}, {kNotch, 10, 0}, {-kNotch, extent - 5, extent},
    };
    for (const ScrollCase& c : kCases) {
        // Each case sets the scroll itself, so no case depends on where the last one left it.
        g_PanelScroll = c.before;

        Wheel(over, c.delta);

        EXPECT_DOUBLE_EQ(g_PanelScroll, c.after) << c.delta << " from " << c.before;
        EXPECT_EQ(g_PanelCell[0].top, firstTop - static_cast<int>(c.after)) << c.delta << " from " << c.before;
    }
}

TEST_F(PanelWheelTest, APanelFilledLessThanHalfNeverScrolls)
{
    // Two items fill less than half the panel, so even a forward notch leaves the scroll at 0.
    const CPoint over = ShowPanelWith(2);

    Wheel(over, -kNotch);

    EXPECT_EQ(g_PanelScroll, 0.0);
}

// ---------------------------------------------------------------------------
// The selected vertices

class VertexWheelTest : public MouseWheelTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MouseWheelTest::SetUp());
        // Slots count from 1: this first point is slot 1, the selected one, and the next is slot
        // 2, 30 units to the right and unselected.
        AddDrawingPoint(kCx, kCy, 0);
        AddDrawingPoint(kCx + 30, kCy, 0);
        g_PointSelected[1] = MARK_SELECTED;
        g_AnyPolygonSelected = 1;
        g_CurrentTool = TOOL_MOVE_POINT;
    }
    static ModelPoint Point(int i) { return {g_PointX[i], g_PointY[i], g_PointZ[i]}; }
};

TEST_F(VertexWheelTest, WholeNotchesMoveTheSelectedVerticesAlongThePlanesDepthAxis)
{
    struct DepthCase {
        int plane;
        int delta;
        ModelPoint moved;  // of the selected vertex
    };
    // On YX the depth is Z, and a positive notch lowers it. On YZ a positive notch raises X; on ZX
    // a negative notch lowers Y. A half notch moves nothing.
    const DepthCase kCases[] = {
        {PLANE_YX, kNotch, {kCx, kCy, -1}},      {PLANE_YX, 2 * kNotch, {kCx, kCy, -2}},
        {PLANE_YX, -kNotch, {kCx, kCy, 1}},      {PLANE_YX, kNotch / 2, {kCx, kCy, 0}},
        {PLANE_YZ, kNotch, {kCx + 1, kCy, 0}},   {PLANE_ZX, -kNotch, {kCx, kCy - 1, 0}},
    };
    for (const DepthCase& c : kCases) {
        // The previous case moved the selected vertex, so it is put back before each case.
        g_PointX[1] = kCx, g_PointY[1] = kCy, g_PointZ[1] = 0;
        dlg->ApplyPlanePreset(c.plane);

        Wheel(InDrawing(), c.delta);

        ExpectNear(Point(1), c.moved, "selected");
        ExpectNear(Point(2), {kCx + 30, kCy, 0}, "not selected");
    }
    // Not one box appears across all the depth cases.
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(VertexWheelTest, ThePerspectiveAndTypedValuesInTheFreeViewRefuseTheMove)
{
    struct RefusalCase {
        const char* message;
        void (*arrange)();
    };
    // The first case presses perspective. The second picks the free plane with a nonzero fixed
    // mask.
    const RefusalCase kCases[] = {
        {"только в паралельной проекции", [] { g_Palette.PerspectiveButton = BUTTON_DOWN; }},
        {"при введенных значениях",
         [] {
             g_DrawingPlane = PLANE_FREE;
             g_DimensionFixedMask = 10;
         }},
    };
    for (const RefusalCase& c : kCases) {
        // The preset comes before arrange, so the second case's free plane is not overwritten by
        // it.
        dlg->ApplyPlanePreset(PLANE_YX);
        c.arrange();
        responder.ExpectMessageBox(c.message, IDOK, MB_ICONSTOP);

        Wheel(InDrawing(), kNotch);

        EXPECT_TRUE(responder.AllConsumed()) << c.message;
        ExpectNear(Point(1), {kCx, kCy, 0}, c.message);
        // Each case arranges only its own condition, so both are cleared before the next case.
        g_Palette.PerspectiveButton = BUTTON_UP;
        g_DimensionFixedMask = 0;
    }
}

// ---------------------------------------------------------------------------
// The grabbed lamp

class LampWheelTest : public VertexWheelTest {
protected:
    void SetUp() override
    {
        // Built on the vertex fixture, so slot 1 stays selected; the tests can then show the lamp
        // wheel leaves it alone.
        ASSERT_NO_FATAL_FAILURE(VertexWheelTest::SetUp());
        g_LastLampIndex = 0;
        g_CurrentLamp = 0;
        g_EditorLamp[0].X = kCx, g_EditorLamp[0].Y = kCy, g_EditorLamp[0].Z = 100;
        g_EditorLamp[0].Movable = 0;
        g_CurrentTool = TOOL_LAMPS;
        g_Palette.LightingButton = BUTTON_DOWN;
        g_LampGrabbed = 1;
        // On plane YX the lamp's depth is its Z.
        dlg->ApplyPlanePreset(PLANE_YX);
    }
    // The lamp table outlives the window.
    void TearDown() override
    {
        // A test that sets Movable to 1 would otherwise leave it set for the next test.
        g_EditorLamp[0].Movable = 0;
        VertexWheelTest::TearDown();
    }
};

TEST_F(LampWheelTest, ANotchMovesAFixedLampEightUnitsInDepthAtZoomOne)
{
    struct LampCase {
        double zoom;
        int delta;
        double z;
    };
    // Traced: zoom 1 and +120 gives 100-8 = 92; -120 gives 108. Zoom 2 halves the step: 100-4 =
    // 96.
    const LampCase kCases[] = {{1.0, kNotch, 92}, {1.0, -kNotch, 108}, {2.0, kNotch, 96}};
    for (const LampCase& c : kCases) {
        g_EditorLamp[0].Z = 100;
        g_Zoom = c.zoom;

        Wheel(InDrawing(), c.delta);

        EXPECT_DOUBLE_EQ(g_EditorLamp[0].Z, c.z) << c.zoom << " " << c.delta;
    }
    // g_Zoom is global and outlives this test.
    g_Zoom = 1.0;
    ExpectNear(Point(1), {kCx, kCy, 0}, "vertex");
}

TEST_F(LampWheelTest, AMovableLampIsRefusedWhileVerticesMoveWithTheirOwnTool)
{
    g_EditorLamp[0].Movable = 1;
    responder.ExpectMessageBox(
        "Позиция подвижной лампы может быть изменена\n    только прикреплением ее к точке привязки.", IDOK,
        MB_ICONSTOP);

    Wheel(InDrawing(), kNotch);

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(g_EditorLamp[0].Z, 100.0);

    // After switching to the move-point tool, the same notch moves vertex 1 by -1 in Z. The box
    // count stays at the one refusal.
    g_CurrentTool = TOOL_MOVE_POINT;
    Wheel(InDrawing(), kNotch);

    EXPECT_EQ(responder.boxes.size(), 1u);
    ExpectNear(Point(1), {kCx, kCy, -1}, "vertex");
}

}  // namespace
