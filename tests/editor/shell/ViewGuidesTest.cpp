// The frame's view guides and editing feedback, seen in the picture the
// running main window shows on the real (offscreen) OpenGL.
#include "RenderFixture.h"

#include <cstdlib>

namespace {

// Expected colour with channels from 0 to 255, matched against surface pixels by Near.
struct Rgb {
    int r, g, b;
};

// Colours the guides are expected to be drawn in. Each is matched within Near's tolerance rather
// than exactly.
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kPaleGreen{178, 255, 178};
constexpr Rgb kGridRed{102, 0, 0};
constexpr Rgb kTriangulationBlue{115, 133, 161};

// Every test draws the running window's scene and counts pixels of a colour in a rectangle. Guide
// globals are reset both before and after each test, so one test's guides never show in another's
// picture.
class ViewGuidesTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        centre = dlg->m_DrawingRect.CenterPoint();
        ResetGuides();
    }

    void TearDown() override
    {
        ResetGuides();
        // Several tests switch to GL_FILL. This puts the polygon mode back to lines before the
        // next test renders.
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        RenderFixture::TearDown();
    }

    static void ResetGuides()
    {
        g_WallCount = 0;
        g_LastViewBoxGroup = -1;
        g_CurrentViewBoxGroup = 0;
        g_ShowViewBoxes = 0;
        g_DocumentKind = DOC_PROJECT;
        g_EdgeHoverActive = 0;
        g_HoveredPolygon = -1;
        g_ShowPolygonGrid = 0;
        g_ShowTriangulation = 0;
        g_TriangleCount = 0;
        g_RightDragState = DRAG_NONE;
    }

    // Each channel may differ by up to 2. For example, pixel (100, 0, 1) matches kGridRed (102, 0,
    // 0), but (99, 0, 0) does not.
    static bool Near(COLORREF pixel, const Rgb& c)
    {
        constexpr int kTolerance = 2;
        return std::abs(GetRValue(pixel) - c.r) <= kTolerance && std::abs(GetGValue(pixel) - c.g) <= kTolerance &&
               std::abs(GetBValue(pixel) - c.b) <= kTolerance;
    }

    // Pixels of colour `c` in the rectangle (right and bottom excluded).
    int Count(const CRect& area, const Rgb& c)
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += Near(SurfacePixel(x, y), c) ? 1 : 0;
        return count;
    }

    // Square of side 2 * half + 1 centred on p, with right and bottom exclusive as Count expects.
    // For example, half = 3 gives a 7 × 7 square of 49 pixels.
    CRect Around(CPoint p, int half) { return CRect(p.x - half, p.y - half, p.x + half + 1, p.y + half + 1); }

    CPoint centre;
};

TEST_F(ViewGuidesTest, TheAxesGlyphShowsOnlyWhileItsButtonIsDownAndNeverOverTheLabel)
{
    struct GlyphCase {
        int button;
        int labelState;
        bool glyph;
    };
    const GlyphCase kCases[] = {
        {BUTTON_DOWN, LABEL_NONE, true}, {BUTTON_UP, LABEL_NONE, false}, {BUTTON_DOWN, LABEL_DRAWING, false}};
    // The glyph's first coordinates less their shift, truncated to whole pixels.
    const CPoint glyphCentre(static_cast<int>(g_AxisGlyphX[0] - g_AxisGlyphShiftX[0]),
                             static_cast<int>(g_AxisGlyphY[0] - g_AxisGlyphShiftY[0]));
    CRect glyphArea;
    // Clipped to the drawing rectangle, so Count never reads pixels outside it when the glyph lies
    // near an edge.
    glyphArea.IntersectRect(Around(glyphCentre, 120), dlg->m_DrawingRect);
    // All three glyph colours must appear when the glyph is expected and none otherwise. The third
    // case has the button down but a label being drawn, so the label state must hide the glyph.
    for (const GlyphCase& c : kCases) {
        g_Palette.ShowAxesButton = c.button;
        g_LabelState = c.labelState;
        dlg->RedrawScene();
        EXPECT_EQ(Count(glyphArea, kCyan) > 0, c.glyph) << c.button << " " << c.labelState;
        EXPECT_EQ(Count(glyphArea, kMagenta) > 0, c.glyph) << c.button << " " << c.labelState;
        EXPECT_EQ(Count(glyphArea, kYellow) > 0, c.glyph) << c.button << " " << c.labelState;
    }
}

TEST_F(ViewGuidesTest, TheLabelFrameGetsAWhiteBackingTwoPixelsWiderOnEverySide)
{
    g_LabelState = LABEL_DRAWING;
    g_LabelFrameX = centre.x - 100;
    g_LabelFrameY = centre.y - 100;
    dlg->RedrawScene();
    // The backing starts 2 pixels left of and above the frame and extends 2 pixels past it on the
    // far sides, so its side is kLabelSize + 4.
    const int left = centre.x - 100 - 2, top = centre.y - 100 - 2, size = kLabelSize + 4;
    // Exactly a 54-pixel square, allowing the picture's one-pixel rounding.
    EXPECT_EQ(Count(CRect(left - 1, top - 1, left + size + 1, top + size + 1), kWhite), size * size);
    // The outer count, taken over a rectangle one pixel larger on every side, allows no more white
    // than the square. This inner count requires the square shrunk by one pixel per side to be
    // entirely white. Together they pin the backing within the one-pixel margin.
    EXPECT_EQ(Count(CRect(left + 1, top + 1, left + size - 1, top + size - 1), kWhite), (size - 2) * (size - 2));
}

TEST_F(ViewGuidesTest, WallGuideLinesAreYellowAndThinOnlyWhileZoomedOut)
{
    struct WallCase {
        double zoom;
        int width;
        int perspective;
    };
    // Zoom 1 in parallel and zoom 2 in perspective both give 5-pixel lines. Only zoom 0.5 gives 2.
    const WallCase kCases[] = {{1.0, 5, BUTTON_UP}, {2.0, 5, BUTTON_DOWN}, {0.5, 2, BUTTON_UP}};
    for (const WallCase& c : kCases) {
        g_Zoom = c.zoom;
        g_Palette.PerspectiveButton = c.perspective;
        g_WallCount = 1;
        // A line across the centre in plane ZX: model z is the screen's vertical.
        g_WallStartX[0] = (centre.x - 60) / c.zoom;
        g_WallEndX[0] = (centre.x + 60) / c.zoom;
        g_WallStartZ[0] = g_WallEndZ[0] = centre.y / c.zoom;
        dlg->RedrawScene();
        // A one-pixel column 20 rows high across the line, so the yellow count is the line's
        // thickness.
        EXPECT_EQ(Count(CRect(centre.x, centre.y - 10, centre.x + 1, centre.y + 10), kYellow), c.width) << c.zoom;
    }
}

TEST_F(ViewGuidesTest, WithoutShowingAllBoxesTheCurrentGroupAndWhileAddingTheOneBeforeAreDrawn)
{
    struct GroupCase {
        int showAll;
        int tool;
        bool drawn[4];
    };
    // Group 3 is both the last and the current group. Without show-all, the view box tool also
    // draws group 2, the one before it. The polygon tool draws only group 3.
    const GroupCase kCases[] = {
        {0, TOOL_VIEW_BOX, {false, false, true, true}},
        {0, TOOL_POLYGON, {false, false, false, true}},
        {1, TOOL_POLYGON, {true, true, true, true}},
    };
    g_Palette.ShowCameraButton = BUTTON_DOWN;
    g_LastViewBoxGroup = 3;
    g_CurrentViewBoxGroup = 3;
    // Group g: one box, 30 pixels wide, in its own column; its right edge runs at xRight(g).
    auto xLeft = [&](int g) { return centre.x - 200 + 100 * g; };
    for (int g = 0; g <= 3; ++g) {
        g_LastViewBox[g] = 0;
        const double x0 = xLeft(g), x1 = xLeft(g) + 30, y0 = centre.y - 15, y1 = centre.y + 15;
        const double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y1, y1, y0};
        for (int corner = 0; corner < 4; ++corner) {
            g_ViewBoxCornerX[g][corner][0] = xs[corner];
            g_ViewBoxCornerY[g][corner][0] = ys[corner];
            g_ViewBoxCornerOffsetX[g][corner][0] = g_ViewBoxCornerOffsetY[g][corner][0] = 0;
        }
        g_ViewBoxGroupX[g] = x0 + 15;
        g_ViewBoxGroupY[g] = centre.y;
        g_ViewBoxGroupOffsetX[g] = g_ViewBoxGroupOffsetY[g] = 0;
    }
    for (const GroupCase& c : kCases) {
        g_ShowViewBoxes = c.showAll;
        g_CurrentTool = c.tool;
        dlg->RedrawScene();
        for (int g = 0; g <= 3; ++g) {
            // The box's 30-pixel square widened by 2 pixels on each side to take in its outline.
            // The current group 3 is looked for in red and the others in pale green.
            const CRect box(xLeft(g) - 2, centre.y - 17, xLeft(g) + 33, centre.y + 18);
            const Rgb& colour = g == 3 ? kRed : kPaleGreen;
            EXPECT_EQ(Count(box, colour) > 0, c.drawn[g]) << "group " << g << " tool " << c.tool;
        }
    }
    // ResetGuides does not reset the tool, so the test puts it back itself.
    g_CurrentTool = TOOL_POLYGON;
}

TEST_F(ViewGuidesTest, TheHoveredEdgeOutlineStopsAtTheLastPointOfTheStream)
{
    g_CurrentTool = TOOL_EDGE_SELECT;
    g_EdgeHoverActive = 1;
    // An open polygon: three points and no closing copy yet. The slot after
    // the stream holds a stale point far to the right.
    const double x = centre.x - 50, y = centre.y - 50;
    const double points[3][2] = {{x, y}, {x + 40, y}, {x, y + 40}};
    for (const auto& p : points) {
        // Pre-incremented, so starting from an empty stream the points take slots 1 to 3, leaving
        // the stale point at slot 4.
        const int i = ++g_PointCount;
        g_PointX[i] = p[0];
        g_PointY[i] = p[1];
        g_PointZ[i] = 0;
        g_PolygonEnd[i] = 0;
    }
    g_PointX[4] = centre.x + 150;
    g_PointY[4] = y + 40;
    // The stale slot also carries an end flag, so an outline that read one slot past the stream
    // would find a polygon end there and draw an edge out to it.
    g_PolygonEnd[4] = 1;
    g_HoveredPolygon = 1;
    dlg->RedrawScene();
    // The first edge runs from (x, y) to (x + 40, y); its middle must be outlined.
    EXPECT_GT(Count(CRect(int(x) + 10, int(y) - 3, int(x) + 30, int(y) + 4), kRed), 0);
    // This region lies between the last point (x, y + 40) and the stale point at centre.x + 150 on
    // the same row. A line drawn to the stale point would cross it.
    EXPECT_EQ(Count(CRect(centre.x + 20, int(y) + 20, centre.x + 140, int(y) + 60), kRed), 0);
    g_CurrentTool = TOOL_POLYGON;
}

TEST_F(ViewGuidesTest, ThePolygonGridOutlinesTheSolidViewOnly)
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    AddPolygon({Square(centre.x - 40, centre.y - 40, 80), 0, 0, 1});
    g_ShowPolygonGrid = 1;
    struct GridCase {
        int wireframe;
        bool grid;
    };
    for (const GridCase& c : {GridCase{BUTTON_UP, true}, GridCase{BUTTON_DOWN, false}}) {
        g_Palette.WireframeButton = c.wireframe;
        // Solid and wireframe are kept opposite, so each case is a solid view or a wireframe view
        // and never both.
        g_Palette.SolidButton = c.wireframe == BUTTON_DOWN ? BUTTON_UP : BUTTON_DOWN;
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        dlg->RedrawScene();
        // The check is taken around the midpoint of the square's top edge.
        EXPECT_EQ(Count(Around(CPoint(centre.x, centre.y - 40), 3), kGridRed) > 0, c.grid) << c.wireframe;
    }
}

TEST_F(ViewGuidesTest, TheTriangulationIsOutlinedOnlyWhileShown)
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    g_Palette.WireframeButton = BUTTON_UP;
    g_Palette.SolidButton = BUTTON_DOWN;
    const int first = AddPolygon({{{double(centre.x - 40), double(centre.y - 40), 0},
                                   {double(centre.x + 40), double(centre.y - 40), 0},
                                   {double(centre.x), double(centre.y + 40), 0}},
                                  0, 0, 0});
    // Room for triangles is made before triangle 0 is written.
    ReallocateTriangleList(4);
    g_TriangleCount = 1;
    // The triangle uses the polygon's own three points, which start at the slot AddPolygon
    // returned.
    g_TriangleA[0] = first;
    g_TriangleB[0] = first + 1;
    g_TriangleC[0] = first + 2;
    for (int shown : {1, 0}) {
        g_ShowTriangulation = shown;
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        dlg->RedrawScene();
        EXPECT_EQ(Count(Around(CPoint(centre.x, centre.y - 40), 3), kTriangulationBlue) > 0, shown == 1) << shown;
    }
    // The shared count is cleared so the triangle drawn here does not reach later redraws.
    g_TriangleCount = 0;
}

}  // namespace
