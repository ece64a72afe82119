// The polygon being drawn as the user sees it across full redraws: its sides
// and its first point's ring, drawn with the real mouse, are on screen again
// after every frame, after a save and open too, and the side dragged next
// still follows the mouse as one band that leaves the sides alone.
#include "PolygonStreamFixture.h"

#include "documents/DocumentFile.h"
#include "support/RealBox.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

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
        bool closedPolygonBefore = false;
    };
    const RedrawCase kCases[] = {
        {"frame on plane YX", PLANE_YX, 1.0, Redraw::Frame},
        {"paint on plane YZ", PLANE_YZ, 1.0, Redraw::Paint},
        {"frame on plane ZX zoomed", PLANE_ZX, 1.5, Redraw::Frame},
        // At this zoom the side at x = kCx + 90 comes back from the model a
        // hair to the left of its pixel.
        {"frame on plane YX zoomed", PLANE_YX, 1.1, Redraw::Frame},
        // The open polygon's run starts after the closed one's last point.
        {"frame on plane YX after a closed polygon", PLANE_YX, 1.0, Redraw::Frame, true},
    };
    for (const RedrawCase& k : kCases) {
        ResetDrawingState();
        g_PolygonInProgress = 0;
        dlg->ApplyPlanePreset(k.plane);
        SetZoom(k.zoom);
        if (k.closedPolygonBefore)
            AddClosedPolygon({{kCx - 150, kCy - 120, 0}, {kCx - 110, kCy - 120, 0}, {kCx - 130, kCy - 90, 0}});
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

// -- Drawn by hand ----------------------------------------------------------------

// The polygon tool driven as a hand drives it: the mouse goes from place to
// place in `steps` moves (none: the press or the click is the first the window
// hears of the place), the first side and a later one are dragged, the
// others clicked. After every step the whole drawing area shows the finished
// sides in green, the first point's ring, one band from the last corner to
// the mouse while a side is dragged, and nothing else; the same on a document
// made new after another, and on a half-drawn one opened again after a drag
// in another document.
class HandDrawnPolygonTest : public OpenPolygonOverlayTest {
protected:
    enum class Start { Fresh, AfterNew, AfterOpen };

    struct Segment {
        CPoint from, to;
    };
    // What the drawing area may show besides the background.
    struct Expected {
        std::vector<Segment> sides;
        std::vector<Segment> bands;  // at most one
        bool ring = false;
    };

    void TearDown() override
    {
        g_DocumentHasPath = 0;
        g_SavePath.clear();
        g_DocumentModified = 0;
        if (!file.empty())
            fs::remove(file);
        OpenPolygonOverlayTest::TearDown();
    }

    // Mouse moves from where the mouse is to `to`, the last one onto it.
    void MoveInSteps(CPoint to, int steps)
    {
        const CPoint from = mouse;
        for (int i = 1; i <= steps; ++i)
            Send(MouseAction::Move, from + CPoint((to.x - from.x) * i / steps, (to.y - from.y) * i / steps));
        mouse = to;
        platform::test::PumpEvents();
    }
    void ClickAt(CPoint p, int steps)
    {
        MoveInSteps(p, steps);
        Send(MouseAction::LeftDown, p);
        Send(MouseAction::LeftUp, p);
        platform::test::PumpEvents();
    }
    // Pressed where the mouse is, dragged to `to`; what the area shows just
    // before the release is checked against `whileDragged`.
    void DragTo(CPoint to, int steps, Expected whileDragged, const std::string& what)
    {
        Send(MouseAction::LeftDown, mouse);
        MoveInSteps(to, steps);
        if (steps == 0)
            whileDragged.bands.clear();  // no move drew one
        ExpectArea(whileDragged, what + ", dragged");
        Send(MouseAction::LeftUp, to);
        platform::test::PumpEvents();
    }

    static double Distance(CPoint p, const Segment& s)
    {
        const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
        const double length2 = dx * dx + dy * dy;
        double t = length2 == 0.0 ? 0.0 : ((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / length2;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(p.x - (s.from.x + t * dx), p.y - (s.from.y + t * dy));
    }
    static bool Near(CPoint p, const std::vector<Segment>& segments)
    {
        for (const Segment& s : segments)
            if (Distance(p, s) <= kLineSlack)
                return true;
        return false;
    }
    // Where two lines meet a pixel may belong to either.
    static bool AtCorner(CPoint p, const Expected& e)
    {
        for (const std::vector<Segment>* group : {&e.sides, &e.bands})
            for (const Segment& s : *group)
                for (const CPoint end : {s.from, s.to})
                    if (std::hypot(p.x - end.x, p.y - end.y) <= kLineSlack)
                        return true;
        return false;
    }
    // Inside the box of the first point's ring, a here.
    bool OnRing(CPoint p) const { return p.x >= a.x - 4 && p.x <= a.x + 5 && p.y >= a.y - 4 && p.y <= a.y + 5; }

    // Every pixel of the drawing area, and every line along its length.
    void ExpectArea(const Expected& e, const std::string& what)
    {
        const COLORREF side = background ^ kSideXor, band = background ^ kBandNot;
        const CRect& area = dlg->m_DrawingRect;
        int strays = 0;
        CPoint firstStray;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const CPoint p(x, y);
                const COLORREF c = dlg->GetSurface()->PixelAt(x, y);
                const bool expected = c == background || AtCorner(p, e) ||
                                      (c == side && (Near(p, e.sides) || (e.ring && OnRing(p)))) ||
                                      (c == band && Near(p, e.bands));
                if (!expected && strays++ == 0)
                    firstStray = p;
            }
        EXPECT_EQ(strays, 0) << what << ": pixels of nothing expected, the first at " << firstStray.x << ","
                             << firstStray.y;
        ExpectAlong(e.sides, side, what + ", side");
        ExpectAlong(e.bands, band, what + ", band");
    }
    void ExpectAlong(const std::vector<Segment>& segments, COLORREF colour, const std::string& what)
    {
        for (const Segment& s : segments) {
            const double length = std::hypot(s.to.x - s.from.x, s.to.y - s.from.y);
            int missing = 0;
            for (double d = kLineSlack + 1; d < length - kLineSlack - 1; d += 1.0) {
                const CPoint p(static_cast<int>(std::lround(s.from.x + (s.to.x - s.from.x) * d / length)),
                               static_cast<int>(std::lround(s.from.y + (s.to.y - s.from.y) * d / length)));
                bool shown = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        shown = shown || dlg->GetSurface()->PixelAt(p.x + dx, p.y + dy) == colour;
                missing += shown ? 0 : 1;
            }
            EXPECT_EQ(missing, 0) << what << " from " << s.from.x << "," << s.from.y << " to " << s.to.x << ","
                                  << s.to.y;
        }
    }

    // A half-drawn polygon left behind in the document given up.
    void DrawAnotherDocumentsPolygon(int steps)
    {
        MoveInSteps(other[0], steps);
        DragTo(other[1], steps, {{}, {{other[0], other[1]}}}, "the other document");
        ClickAt(other[2], steps);
        ASSERT_EQ(g_PolygonInProgress, 1);
    }
    void BeginDocument(Start start, int plane, int steps)
    {
        g_DocumentHasPath = 0;
        g_SavePath.clear();
        g_DocumentModified = 0;
        dlg->ApplyPlanePreset(plane);
        dlg->RedrawScene();
        if (start == Start::AfterNew) {
            DrawAnotherDocumentsPolygon(steps);
            responder.ExpectMessageBox(kSaveQuestion, IDNO, MB_ICONQUESTION);
            ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));
            dlg->ApplyPlanePreset(plane);
        }
        if (start != Start::AfterOpen)
            return;
        file = fs::temp_directory_path() / ("ortavel-hand-drawn-" + std::to_string(::getpid()) + ".orv");
        fs::remove(file);
        MoveInSteps(a, steps);
        DragTo(b, steps, {{}, {{a, b}}}, "before the save");
        ClickAt(c, steps);
        responder.ExpectFileDialog(file.string());
        ASSERT_TRUE(dlg->OnCommand(ID_SAVE_AS));
        ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));
        // A side of the new document dragged, then given up for the saved one.
        MoveInSteps(other[0], steps);
        DragTo(other[1], steps, {{}, {{other[0], other[1]}}}, "the new document");
        responder.ExpectMessageBox(kSaveQuestion, IDNO, MB_ICONQUESTION);
        responder.ExpectFileDialog(file.string());
        ASSERT_TRUE(dlg->OnCommand(ID_OPEN_PROJECT));
        ASSERT_EQ(g_PolygonInProgress, 1);
        ASSERT_EQ(g_DrawingPlane, plane);
    }

    static constexpr double kLineSlack = 1.5;
    static constexpr char kSaveQuestion[] = "Сохранить изменения в проекте?";
    const CPoint fifth = At(-140, 10), away = At(0, 20);
    const CPoint other[3] = {At(-160, -110), At(-110, -30), At(-180, 40)};
    CPoint mouse = At(0, 0);
    fs::path file;
};

TEST_F(HandDrawnPolygonTest, EveryStepShowsTheSidesOneBandWhileDraggedAndNothingElse)
{
    struct HandCase {
        const char* name;
        int plane;
        int steps;
        Start start;
    };
    const HandCase kCases[] = {
        {"plane YX, no moves", PLANE_YX, 0, Start::Fresh},
        {"plane YX, one move", PLANE_YX, 1, Start::Fresh},
        {"plane YZ, 4 moves", PLANE_YZ, 4, Start::Fresh},
        {"plane ZX, 9 moves", PLANE_ZX, 9, Start::Fresh},
        {"after New, plane YZ, no moves", PLANE_YZ, 0, Start::AfterNew},
        {"after New, plane ZX, 3 moves", PLANE_ZX, 3, Start::AfterNew},
        {"after Open, plane YX, no moves", PLANE_YX, 0, Start::AfterOpen},
        {"after Open, plane ZX, 5 moves", PLANE_ZX, 5, Start::AfterOpen},
    };
    for (const HandCase& k : kCases) {
        SCOPED_TRACE(k.name);
        ResetDrawingState();
        g_LeftDragState = DRAG_NONE;
        g_PolygonInProgress = 0;
        BeginDocument(k.start, k.plane, k.steps);
        if (HasFatalFailure())
            return;
        if (k.start != Start::AfterOpen) {
            MoveInSteps(a, k.steps);
            DragTo(b, k.steps, {{}, {{a, b}}}, "first side");
            ExpectArea({{{a, b}}, {}, true}, "first side placed");
            ClickAt(c, k.steps);
        }
        ExpectArea({{{a, b}, {b, c}}, {}, true}, "second corner clicked");
        ClickAt(d, k.steps);
        const Expected threeSides{{{a, b}, {b, c}, {c, d}}, {}, true};
        ExpectArea(threeSides, "third corner clicked");
        dlg->RedrawScene();
        ExpectArea(threeSides, "redrawn");

        DragTo(fifth, k.steps, {threeSides.sides, {{d, fifth}}, true}, "side from the last corner");
        ExpectArea({{{a, b}, {b, c}, {c, d}, {d, fifth}}, {}, true}, "dragged side placed");
        // Closing takes the first point's snap, which a move finds.
        ClickAt(a, std::max(k.steps, 1));
        EXPECT_EQ(g_PolygonInProgress, 0);
        MoveInSteps(away, k.steps);
        ExpectArea({}, "closed");
    }
}

// A press that comes while a side's band is shown, its release never heard
// (taken where the window does not see it): the side starts afresh from the
// last corner, with one band to the mouse and none where the old one was.
TEST_F(HandDrawnPolygonTest, APressWhileABandIsShownStartsTheSideAfresh)
{
    struct PressCase {
        int movesBefore, movesAfter;  // between the two presses, and after the second
    };
    const PressCase kCases[] = {{3, 0}, {1, 0}, {3, 2}};
    for (const PressCase& k : kCases) {
        SCOPED_TRACE(std::to_string(k.movesBefore) + " then " + std::to_string(k.movesAfter) + " moves");
        ResetDrawingState();
        g_LeftDragState = DRAG_NONE;
        g_PolygonInProgress = 0;
        dlg->RedrawScene();
        MoveInSteps(a, 1);
        DragTo(b, 1, {{}, {{a, b}}}, "first side");
        ClickAt(c, 1);
        Send(MouseAction::LeftDown, c);
        MoveInSteps(fifth, k.movesBefore);
        ExpectArea({{{a, b}, {b, c}}, {{c, fifth}}, true}, "the first press dragged");

        DragTo(d, k.movesAfter, {{{a, b}, {b, c}}, {{c, d}}, true}, "pressed again");
        ExpectArea({{{a, b}, {b, c}, {c, d}}, {}, true}, "released");
        EXPECT_EQ(g_PointCount, 4);
    }
}

// A question that opens while the side is dragged takes the mouse: answered
// at the real box, it leaves neither the band nor a drag that a later move or
// release would go on with.
TEST_F(HandDrawnPolygonTest, ABoxOpenedDuringADragEndsItAndItsBand)
{
    enum class Opener { LeavingByEscape, RotationByRightPress };
    struct BoxCase {
        const char* name;
        Opener opener;
        const char* button;
        int steps;
        bool closed;  // the answer finishes the polygon
        // A responder answers at once, so the release comes after the box,
        // where a shown box takes it.
        bool responder;
    };
    const BoxCase kCases[] = {
        {"Esc, Отмена, no moves", Opener::LeavingByEscape, "Отмена", 0, false, false},
        {"Esc, Отмена, 3 moves", Opener::LeavingByEscape, "Отмена", 3, false, false},
        {"right press, Да, no moves", Opener::RotationByRightPress, "Да", 0, true, false},
        {"right press, Да, 4 moves", Opener::RotationByRightPress, "Да", 4, true, false},
        {"Esc answered by a responder, 2 moves", Opener::LeavingByEscape, "Отмена", 2, false, true},
        {"right press answered by a responder, 2 moves", Opener::RotationByRightPress, "Да", 2, true, true},
    };
    const Expected twoSides{{{a, b}, {b, c}}, {}, true};
    for (const BoxCase& k : kCases) {
        SCOPED_TRACE(k.name);
        ResetDrawingState();
        g_LeftDragState = DRAG_NONE;
        g_PolygonInProgress = 0;
        g_ViewTool = VIEW_PAN;
        g_DocumentModified = 0;
        dlg->RedrawScene();
        MoveInSteps(a, k.steps);
        DragTo(b, k.steps, {{}, {{a, b}}}, "first side");
        ClickAt(c, k.steps);
        ASSERT_EQ(g_PointCount, 3);

        Send(MouseAction::LeftDown, c);
        MoveInSteps(fifth, k.steps);
        const double lengthShown = g_DimensionValue[1];
        const auto openTheBox = [&] {
            if (k.opener == Opener::LeavingByEscape) {
                platform::test::SendKey(*dlg, VK_ESCAPE);
            } else {
                g_ViewTool = VIEW_ROTATE;
                Send(MouseAction::RightDown, fifth);
            }
        };
        if (k.responder) {
            if (k.opener == Opener::LeavingByEscape)
                responder.ExpectMessageBox(kSaveQuestion, IDCANCEL, MB_ICONQUESTION);
            else
                responder.ExpectMessageBox("Для осуществления вращения", IDYES, 0);
            openTheBox();
            EXPECT_TRUE(responder.AllConsumed());
        } else {
            AnswerAtTheRealBox(k.button, openTheBox);
        }
        if (k.opener == Opener::RotationByRightPress)
            Send(MouseAction::RightUp, fifth);
        Send(MouseAction::LeftUp, fifth);
        platform::test::PumpEvents();
        ASSERT_TRUE(dlg->IsWindow());
        const Expected afterBox = k.closed ? Expected{} : twoSides;
        ExpectArea(afterBox, "the box answered");

        // No button is held: the mouse draws no band, and the field keeps its length.
        g_ViewTool = VIEW_PAN;
        MoveInSteps(away, std::max(k.steps, 1));
        ExpectArea(afterBox, "moved after the box");
        EXPECT_NEAR(g_DimensionValue[1], lengthShown, 1e-3);
        EXPECT_EQ(g_PointCount, k.closed ? 4 : 3);
        EXPECT_EQ(g_PolygonInProgress, k.closed ? 0 : 1);
        EXPECT_EQ(g_LeftDragState, DRAG_NONE);
    }
}

}  // namespace
