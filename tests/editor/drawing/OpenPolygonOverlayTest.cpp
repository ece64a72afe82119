// The polygon being drawn as the user sees it across full redraws: its sides
// and its first point's ring, drawn with the real mouse, are on screen again
// after every frame, after a save and open too, and the side dragged next
// still follows the mouse as one band that leaves the sides alone.
#include "PolygonStreamFixture.h"

#include "documents/DocumentFile.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::test::MouseAction;

constexpr COLORREF kSideXor = RGB(0, 255, 0);
constexpr COLORREF kBandNot = RGB(255, 255, 255);

// A full redraw: a frame of the scene alone, or the window's whole paint.
enum class Redraw { Frame, Paint };

class OpenPolygonOverlayTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        g_LeftDragState = DRAG_NONE;
        g_PolygonDragMoves = 1;
        g_PolygonInProgress = 0;
        // The axes glyph sits at the view centre, where the sides are drawn.
        g_Palette.ShowAxesButton = BUTTON_UP;
        dlg->RedrawScene();
        background = PixelAt(At(-150, 120));
    }

    // A point of the drawing area at (dx, dy) from the view centre.
    static CPoint At(int dx, int dy) { return CPoint(static_cast<int>(kCx) + dx, static_cast<int>(kCy) + dy); }

    static CPoint Middle(CPoint a, CPoint b) { return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2); }
    // The top of the first point's ring.
    static CPoint OnRing(CPoint first) { return first + CPoint(0, -3); }

    COLORREF PixelAt(CPoint p)
    {
        CClientDC dc(dlg.get());
        return dc.GetPixel(p.x, p.y);
    }

    void Press(CPoint p)
    {
        Send(MouseAction::Move, p);
        Send(MouseAction::LeftDown, p);
    }
    void Release(CPoint p)
    {
        Send(MouseAction::LeftUp, p);
        platform::test::PumpEvents();
    }
    // One side of the polygon tool: pressed at `from`, dragged to `to`, let go.
    void Side(CPoint from, CPoint to)
    {
        Press(from);
        Send(MouseAction::Move, to);
        Release(to);
    }

    void FullRedraw(Redraw redraw)
    {
        if (redraw == Redraw::Frame) {
            dlg->RedrawScene();
            return;
        }
        dlg->Invalidate(FALSE);
        dlg->UpdateWindow();
        platform::test::PumpEvents();
    }

    // What a side shows over the background, and what the rest shows.
    void ExpectSide(CPoint a, CPoint b, const char* what)
    {
        EXPECT_EQ(PixelAt(Middle(a, b)), background ^ kSideXor) << what;
    }
    void ExpectNothing(CPoint p, const char* what) { EXPECT_EQ(PixelAt(p), background) << what; }

    // A side pressed at `from` and dragged by way of `aside` to `to`: its
    // band reaches the mouse, and nothing of it stays where the mouse was.
    void DragBandByWayOfAside(CPoint from, CPoint to)
    {
        Press(from);
        Send(MouseAction::Move, aside);
        Send(MouseAction::Move, to);
        EXPECT_EQ(PixelAt(Middle(from, to)), background ^ kBandNot) << "band to the mouse";
        ExpectNothing(Middle(from, aside), "band left behind");
    }

    const CPoint a = At(-60, -40), b = At(90, -40), c = At(90, 60), d = At(-60, 60);
    const CPoint aside = At(-20, 100);
    COLORREF background = 0;
};

// -- Every full redraw --------------------------------------------------------

TEST_F(OpenPolygonOverlayTest, SidesAndFirstPointRingAreOnScreenAfterEveryFullRedraw)
{
    struct RedrawCase {
        const char* name;
        int plane;
        double zoom;
        Redraw redraw;
    };
    const RedrawCase kCases[] = {
        {"frame on plane YX", PLANE_YX, 1.0, Redraw::Frame},
        {"paint on plane YZ", PLANE_YZ, 1.0, Redraw::Paint},
        {"frame on plane ZX zoomed", PLANE_ZX, 1.5, Redraw::Frame},
        // At this zoom the side at x = kCx + 90 comes back from the model a
        // hair to the left of its pixel.
        {"frame on plane YX zoomed", PLANE_YX, 1.1, Redraw::Frame},
    };
    for (const RedrawCase& k : kCases) {
        ResetDrawingState();
        g_PolygonInProgress = 0;
        dlg->ApplyPlanePreset(k.plane);
        SetZoom(k.zoom);
        dlg->RedrawScene();
        Side(a, b);
        Side(b, c);
        ASSERT_EQ(g_PolygonInProgress, 1) << k.name;

        FullRedraw(k.redraw);

        ExpectSide(a, b, k.name);
        ExpectSide(b, c, k.name);
        EXPECT_EQ(PixelAt(OnRing(a)), background ^ kSideXor) << k.name;
        ExpectNothing(Middle(c, a), k.name);
    }
}

TEST_F(OpenPolygonOverlayTest, TheRingShowsOnlyWhileThePolygonToolIsChosen)
{
    Side(a, b);
    Side(b, c);
    g_CurrentTool = TOOL_FRAME_SELECT;
    dlg->RedrawScene();
    ExpectSide(a, b, "another tool");
    ExpectNothing(OnRing(a), "another tool");

    g_CurrentTool = TOOL_POLYGON;
    dlg->RedrawScene();
    EXPECT_EQ(PixelAt(OnRing(a)), background ^ kSideXor);
}

TEST_F(OpenPolygonOverlayTest, InATurnedViewTheSidesFollowTheirTurnedPoints)
{
    Side(a, b);
    Side(b, c);
    g_ViewYaw = 0.5;
    dlg->UpdateViewOffsets();

    // Whole pixels, truncated as every drawn point is.
    const auto shown = [](int slot) {
        return CPoint(static_cast<int>(ScreenX(g_PointX[slot], g_PointViewOffsetX[slot])),
                      static_cast<int>(ScreenY(g_PointY[slot], g_PointViewOffsetY[slot])));
    };
    ASSERT_LT(shown(2).x, b.x - 5) << "the turn moves the side";
    ExpectSide(shown(1), shown(2), "turned");
    ExpectSide(shown(2), shown(3), "turned");
    ExpectNothing(Middle(b, c), "where the side was before the turn");
}

// The perspective view shows the model mirrored and through its own
// projection, where no window pixel of a point is known; the sides wait for
// the parallel view.
TEST_F(OpenPolygonOverlayTest, ThePerspectiveViewLeavesTheSidesOutAndTheParallelOneShowsThemAgain)
{
    Side(a, b);
    Side(b, c);
    const auto mirrored = [](CPoint p) { return CPoint(2 * static_cast<int>(kCx) - p.x, p.y); };
    const auto project = [this](bool perspective) {
        g_Palette.PerspectiveButton = perspective ? BUTTON_DOWN : BUTTON_UP;
        g_Palette.ParallelButton = perspective ? BUTTON_UP : BUTTON_DOWN;
        dlg->SwitchProjection();
    };

    project(true);
    for (const CPoint p : {Middle(a, b), Middle(b, c), OnRing(a)}) {
        ExpectNothing(p, "perspective");
        ExpectNothing(mirrored(p), "perspective, mirrored");
    }

    project(false);
    ExpectSide(a, b, "parallel again");
    ExpectSide(b, c, "parallel again");
    EXPECT_EQ(PixelAt(OnRing(a)), background ^ kSideXor) << "parallel again";
}

// -- Saved half drawn ---------------------------------------------------------

TEST_F(OpenPolygonOverlayTest, AHalfDrawnPolygonOpenedAgainIsShownAndClosesAsBefore)
{
    const fs::path file = fs::temp_directory_path() / ("ortavel-open-sides-" + std::to_string(::getpid()) + ".orv");
    g_DocumentHasPath = 0;
    g_DocumentModified = 0;
    Side(a, b);
    Side(b, c);
    responder.ExpectFileDialog(file.string());
    ASSERT_TRUE(dlg->OnCommand(ID_SAVE_AS));
    ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));
    ExpectNothing(Middle(a, b), "new project");
    responder.ExpectFileDialog(file.string());
    ASSERT_TRUE(dlg->OnCommand(ID_OPEN_PROJECT));
    FullRedraw(Redraw::Paint);

    ExpectSide(a, b, "opened");
    ExpectSide(b, c, "opened");
    EXPECT_EQ(PixelAt(OnRing(a)), background ^ kSideXor) << "opened";

    Side(c, d);
    ExpectSide(c, d, "next side");
    Side(d, a);
    EXPECT_EQ(g_PolygonInProgress, 0);
    ASSERT_EQ(g_PointCount, 5);
    EXPECT_EQ(g_PolygonEnd[5], 1);
    EXPECT_EQ(g_PointX[5], g_PointX[1]);
    EXPECT_EQ(g_PointY[5], g_PointY[1]);
    // The closed polygon is drawn in the drawing colour, black here: no ring
    // and no green side is left over.
    ExpectNothing(OnRing(a), "closed");
    ExpectNothing(Middle(a, b), "closed");
    g_DocumentHasPath = 0;
    g_SavePath.clear();
    g_DocumentModified = 0;
    fs::remove(file);
}

// -- The band after a redraw ----------------------------------------------------

TEST_F(OpenPolygonOverlayTest, TheNextSidesBandIsDrawnOnceAndLeavesTheRedrawnSidesAlone)
{
    Side(a, b);
    Side(b, c);
    dlg->RedrawScene();

    DragBandByWayOfAside(c, d);
    ExpectSide(a, b, "while dragging");
    ExpectSide(b, c, "while dragging");

    // A frame drawn during the drag shows the band too, so that the next
    // move erases it rather than leaving it behind.
    dlg->RedrawScene();
    EXPECT_EQ(PixelAt(Middle(c, d)), background ^ kBandNot) << "band after a frame";
    const CPoint shorter = At(-20, 60);
    Send(MouseAction::Move, shorter);
    ExpectNothing(Middle(shorter, d), "band beyond the mouse");
    EXPECT_EQ(PixelAt(Middle(c, shorter)), background ^ kBandNot) << "band to the mouse after a frame";

    Send(MouseAction::Move, d);
    Release(d);
    ExpectSide(c, d, "placed side");
    ExpectSide(a, b, "after the release");
    ExpectSide(b, c, "after the release");
}

// The opening side's band follows the mouse as every later side's does: the
// first position it was drawn to is erased by the next move.
TEST_F(OpenPolygonOverlayTest, TheOpeningSidesBandLeavesNothingWhereTheMouseWasBefore)
{
    DragBandByWayOfAside(a, b);

    Release(b);
    ExpectSide(a, b, "placed side");
    ExpectNothing(Middle(a, aside), "band left behind after the release");
}

}  // namespace
