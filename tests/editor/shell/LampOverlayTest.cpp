// The editor lamps' marks that each frame draws over the swapped picture:
// in the parallel projection, while the lamp tool is chosen with the lamps lit.
#include "RenderFixture.h"

#include "shell/MaterialTables.h"
#include "platform/qt/Surface.h"
#include "shell/PaletteTable.h"

namespace {

constexpr COLORREF kFrame = RGB(200, 200, 0), kRay = RGB(200, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

class LampOverlayTest : public RenderFixture {
protected:
    void TearDown() override
    {
        g_LastLampIndex = -1;
        g_EditorLamp[0] = g_EditorLamp[1] = EditorLamp{};
        RenderFixture::TearDown();
    }

    static void PlaceLamp(int i, CPoint at, int movable)
    {
        g_EditorLamp[i] = EditorLamp{};
        g_EditorLamp[i].X = at.x;
        g_EditorLamp[i].Y = at.y;
        g_EditorLamp[i].Movable = movable;
    }
};

TEST_F(LampOverlayTest, EachLampGetsItsMarkAfterTheFrameOnlyWhereTheLampsAreShown)
{
    struct OverlayCase {
        int tool, lighting, parallel;
        bool drawn;
    };
    const OverlayCase kCases[] = {
        {TOOL_LAMPS, BUTTON_DOWN, BUTTON_DOWN, true},
        {TOOL_LAMPS, BUTTON_DOWN, BUTTON_UP, false},
        {TOOL_LAMPS, BUTTON_UP, BUTTON_DOWN, false},
        {TOOL_POLYGON, BUTTON_DOWN, BUTTON_DOWN, false},
    };
    const CPoint centre = dlg->m_DrawingRect.CenterPoint();
    const CPoint movable = centre + CPoint(-40, 0), fixed = centre + CPoint(40, 0);
    g_LastLampIndex = 1;
    PlaceLamp(0, movable, 1);
    PlaceLamp(1, fixed, 0);
    for (const OverlayCase& c : kCases) {
        g_CurrentTool = c.tool;
        g_Palette.LightingButton = c.lighting;
        g_Palette.ParallelButton = c.parallel;
        dlg->RedrawScene();

        // The 7 x 7 rectangle of a movable lamp and the 11 x 11 ellipse of a
        // fixed one, white inside, with rays of 10 pixels straight and 8
        // diagonal (the end pixel left out).
        const struct {
            CPoint at;
            COLORREF color;
        } kPixels[] = {
            {movable + CPoint(-3, 2), kFrame}, {movable + CPoint(3, -2), kFrame}, {movable + CPoint(2, -1), kWhite},
            {movable + CPoint(-9, 0), kRay},   {movable + CPoint(7, 7), kRay},    {movable + CPoint(0, -9), kRay},
            {fixed + CPoint(1, 5), kFrame},    {fixed + CPoint(-5, -1), kFrame},   {fixed + CPoint(3, -1), kWhite},
            {fixed + CPoint(9, 0), kRay},      {fixed + CPoint(-7, -7), kRay},
        };
        for (const auto& p : kPixels)
            EXPECT_EQ(SurfacePixel(p.at.x, p.at.y), c.drawn ? p.color : kBlack)
                << c.tool << " " << c.lighting << " " << c.parallel << " at " << p.at.x << "," << p.at.y;
        EXPECT_EQ(SurfacePixel(movable.x - 10, movable.y), kBlack) << "a ray ends before its end point";
        EXPECT_EQ(SurfacePixel(movable.x + 8, movable.y + 8), kBlack);
    }
}

}  // namespace
