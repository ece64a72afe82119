// The motion bounds of the autonomous objects: a segment drawn with the
// mouse lands in the press and release tables, the hundred-and-first is
// refused, deleting asks first, and the bounds show in their pens' colours.
#include "RenderFixture.h"

#include "platform/qt/Surface.h"
#include "resources/ResourceIds.h"
#include "shell/ViewTransform.h"
#include "shell/SkeletonTables.h"

#include <cmath>
#include <string>

namespace {

using platform::test::MouseAction;

// Pixels are compared by exact equality, so these must be the very colours the renderer's pens
// use. The current object's bounds are expected in kCurrentPen, and so are those of the object
// named as its wall owner. All other objects' bounds are expected in kOtherPen.
constexpr COLORREF kCurrentPen = RGB(255, 0, 0);
constexpr COLORREF kOtherPen = RGB(150, 150, 50);
// Both ends of every drawn segment take this value as their Y. The first test checks g_BoundEndY
// and g_BoundStartY against it, so in plane ZX the segment's depth comes from the object's Y
// position.
constexpr double kObjectY = 12.5;

class MotionBoundsTest : public RenderFixture {
protected:
    // Each test starts in a project document. Object 0 is both the last and the current autonomous
    // object, placed at Y kObjectY, with the motion-bounds tool chosen and the camera button down.
    // The hidden-bounds test overrides the kind and the buttons case by case.
    void SetUp() override
    {
        // If the base fixture fails fatally, SetUp stops here, so the globals below are never
        // written over a half-built dialog.
        ASSERT_NO_FATAL_FAILURE(RenderFixture::SetUp());
        g_DocumentKind = DOC_PROJECT;
        g_LastAutonomousObject = 0;
        g_CurrentAutonomousObject = 0;
        g_AutonomousPositionY[0] = kObjectY;
        g_CurrentTool = TOOL_MOTION_BOUNDS;
        g_Palette.ShowCameraButton = BUTTON_DOWN;
    }

    // Where row m of one end's tables shows in the window.
    static CPoint Shown(double x, double y, double dx, double dy)
    {
        // Passes a stored coordinate and its offset through ScreenX/ScreenY and rounds to the
        // nearest pixel. A stored click point compares equal to its pixel only if the round trip
        // lands within half a pixel of it.
        return CPoint(static_cast<int>(std::lround(ScreenX(x, dx))), static_cast<int>(std::lround(ScreenY(y, dy))));
    }
    static CPoint PressShown(int m, int a)
    {
        // The press point lives in the End tables and the release point in the Start tables. Every
        // table is indexed [row][object], so the row comes first.
        return Shown(g_BoundEndX[m][a], g_BoundEndY[m][a], g_BoundEndOffsetX[m][a], g_BoundEndOffsetY[m][a]);
    }
    static CPoint ReleaseShown(int m, int a)
    {
        return Shown(g_BoundStartX[m][a], g_BoundStartY[m][a], g_BoundStartOffsetX[m][a], g_BoundStartOffsetY[m][a]);
    }

    // A horizontal segment of object a in plane YX, drawn as it is stored.
    static void PutSegment(int a, int m, CPoint from, CPoint to)
    {
        // Raises the object's count to m but never lowers it, so putting row 1 after row 2 leaves
        // the count at 2. The window points are stored directly as coordinates, with all four
        // offsets zero.
        g_BoundCount[a] = std::max(g_BoundCount[a], m);
        g_BoundEndX[m][a] = from.x, g_BoundEndY[m][a] = from.y;
        g_BoundStartX[m][a] = to.x, g_BoundStartY[m][a] = to.y;
        g_BoundEndOffsetX[m][a] = g_BoundEndOffsetY[m][a] = 0.0;
        g_BoundStartOffsetX[m][a] = g_BoundStartOffsetY[m][a] = 0.0;
    }

    // Counts the pixels of row y in the half-open range [fromX, toX) that exactly equal color.
    // This finds a line without depending on which of its pixels are set.
    int CountOnRow(int y, int fromX, int toX, COLORREF color)
    {
        int n = 0;
        for (int x = fromX; x < toX; ++x)
            n += SurfacePixel(x, y) == color;
        return n;
    }

    // Every test point is an offset from this centre of the dialog's drawing rectangle.
    CPoint Centre() const { return dlg->m_DrawingRect.CenterPoint(); }
};

TEST_F(MotionBoundsTest, AFirstSegmentIsRowOneFromItsPressToItsRelease)
{
    // The plane is set before any click, and the stored Y of both ends is then kObjectY, as
    // checked below.
    dlg->ApplyPlanePreset(PLANE_ZX);
    const CPoint p = Centre() + CPoint(30, 40);
    const CPoint q = Centre() + CPoint(110, 70);

    // The cursor is moved onto p first, as a real mouse would be, before the button goes down.
    Send(MouseAction::Move, p);
    Send(MouseAction::LeftDown, p);
    // The row already exists at the press, before any release, so the count is 1 while the drag is
    // in progress.
    EXPECT_EQ(g_BoundCount[0], 1) << "counted from the press on";
    EXPECT_EQ(PressShown(1, 0), p);
    EXPECT_EQ(g_BoundEndY[1][0], kObjectY);

    Send(MouseAction::Move, q);
    Send(MouseAction::LeftUp, q);
    EXPECT_EQ(g_BoundCount[0], 1);
    EXPECT_EQ(PressShown(1, 0), p) << "the release leaves the press point";
    EXPECT_EQ(ReleaseShown(1, 0), q);
    EXPECT_EQ(g_BoundStartY[1][0], kObjectY);
    // With p = c+(30,40) and q = c+(110,70), the midpoint is c+(70,55). Three rows around it, 16
    // pixels wide, are scanned, so a line passing one pixel above or below it still counts.
    const CPoint middle((p.x + q.x) / 2, (p.y + q.y) / 2);
    int red = 0;
    for (int dy = -1; dy <= 1; ++dy)
        red += CountOnRow(middle.y + dy, middle.x - 8, middle.x + 8, kCurrentPen);
    EXPECT_GT(red, 0) << "the segment is drawn at once, in the current object's pen";
}

TEST_F(MotionBoundsTest, TheHundredAndFirstSegmentIsRefusedAndTheDragEnds)
{
    dlg->ApplyPlanePreset(PLANE_ZX);
    // Object 0 starts full: its count is kMaxBoundSegments and that row is filled. The next press
    // therefore asks for one row past the limit. PutSegment's max leaves the count as set here.
    g_BoundCount[0] = kMaxBoundSegments;
    const CPoint last = Centre() + CPoint(-60, -60);
    PutSegment(0, kMaxBoundSegments, last, last + CPoint(5, 0));
    // The last row's release X is kept so the test can check that the refused drag's release does
    // not land in it.
    const double lastX = g_BoundStartX[kMaxBoundSegments][0];
    const CPoint p = Centre() + CPoint(30, 40);
    const CPoint q = Centre() + CPoint(110, 40);
    // This pixel is read before the drag and compared after it. An unchanged pixel shows that no
    // rubber band was drawn and left on the surface.
    const COLORREF onBandBefore = SurfacePixel((p.x + q.x) / 2, p.y);
    // The refusal box is expected once, with a stop icon, and answered OK. AllConsumed at the end
    // checks that it was actually shown.
    responder.ExpectMessageBox("Допускается установка не более ста границ движения для одного объекта.", IDOK,
                               MB_ICONSTOP);

    Send(MouseAction::Move, p);
    Send(MouseAction::LeftDown, p);
    // Right after the refusal the drag state is DRAG_NONE, so the Move and LeftUp that follow run
    // with no drag in progress.
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
    Send(MouseAction::Move, q);
    Send(MouseAction::LeftUp, q);

    EXPECT_EQ(g_BoundCount[0], kMaxBoundSegments);
    EXPECT_EQ(g_BoundStartX[kMaxBoundSegments][0], lastX) << "the last row keeps its release point";
    EXPECT_EQ(SurfacePixel((p.x + q.x) / 2, p.y), onBandBefore) << "no band is left behind";
    EXPECT_TRUE(responder.AllConsumed());
}

TEST_F(MotionBoundsTest, DeletingAsksAndOnlyYesClearsTheCurrentObjectsBounds)
{
    // There are two objects, and object 0 stays current from SetUp. The loop answers No first and
    // then Yes. Both objects' rows are rewritten at the start of each pass, so the Yes pass does
    // not depend on what the No pass left.
    g_LastAutonomousObject = 1;
    for (int answer : {IDNO, IDYES}) {
        for (int a = 0; a <= 1; ++a) {
            PutSegment(a, 1, Centre() + CPoint(10, 10), Centre() + CPoint(50, 10));
            PutSegment(a, 2, Centre() + CPoint(10, 30), Centre() + CPoint(50, 30));
        }
        // The expected text is the first line, a newline, 39 spaces and then the question, matched
        // as one string.
        responder.ExpectMessageBox("Границы движения будут удалены без возможности востановления.\n" +
                                       std::string(39, ' ') + "Продолжить?",
                                   answer, MB_ICONWARNING);

        dlg->OnCommand(ID_DELETE_MOTION_BOUNDS);

        const bool deleted = answer == IDYES;
        // With No, object 0 keeps count 2 and its coordinates. With Yes, its count becomes 0 and
        // its stored values read 0.0; for example g_BoundEndX[2][0] is 0.0 instead of
        // Centre().x+10.
        EXPECT_EQ(g_BoundCount[0], deleted ? 0 : 2) << answer;
        EXPECT_EQ(g_BoundEndX[2][0], deleted ? 0.0 : Centre().x + 10.0) << answer;
        EXPECT_EQ(g_BoundStartY[1][0], deleted ? 0.0 : Centre().y + 10.0) << answer;
        // Whatever the answer, object 1 keeps count 2 and its rows.
        EXPECT_EQ(g_BoundCount[1], 2) << "other objects keep their bounds";
        EXPECT_EQ(g_BoundEndX[2][1], Centre().x + 10.0);
    }
}

TEST_F(MotionBoundsTest, DeletingWithoutACurrentObjectOrSegmentsAsksNothing)
{
    struct QuietCase {
        int last, current, count;
    };
    // Each case is {last, current, count}: no current object (-1); no objects at all; a current
    // object with zero segments; and current index 5 past last index 0. In every case the command
    // leaves the count as it was.
    const QuietCase kCases[] = {{0, -1, 3}, {-1, -1, 3}, {0, 0, 0}, {0, 5, 3}};
    for (const QuietCase& c : kCases) {
        g_LastAutonomousObject = c.last;
        g_CurrentAutonomousObject = c.current;
        g_BoundCount[0] = c.count;

        dlg->OnCommand(ID_DELETE_MOTION_BOUNDS);

        EXPECT_EQ(g_BoundCount[0], c.count) << c.last << "/" << c.current;
    }
    // This single check after the loop covers all four cases: no box was shown for any of them.
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(MotionBoundsTest, TheCurrentObjectAndTheOwnerOfItsBoundsAreRedTheOthersOlive)
{
    // Three objects each get one segment on their own row, at y = c.y+40, +60 and +80, all running
    // from x = c.x+20 to c.x+100.
    g_LastAutonomousObject = 2;
    const CPoint c = Centre();
    for (int a = 0; a <= 2; ++a)
        PutSegment(a, 1, c + CPoint(20, 40 + 20 * a), c + CPoint(100, 40 + 20 * a));
    struct PenCase {
        int current, otherWallsOn, owner;
        COLORREF expected[3];
    };
    // Each case is {current, otherWallsOn[1], owner[1], colours}. With object 1 current, its flag
    // on and owner 2, objects 1 and 2 are red. With the flag off, only object 1 is red. With no
    // current object, all three are olive even though the flag and owner stay set.
    const PenCase kCases[] = {
        {1, 1, 2, {kOtherPen, kCurrentPen, kCurrentPen}},
        {1, 0, 2, {kOtherPen, kCurrentPen, kOtherPen}},
        {-1, 1, 2, {kOtherPen, kOtherPen, kOtherPen}},
    };
    for (const PenCase& pc : kCases) {
        g_CurrentAutonomousObject = pc.current;
        g_AutonomousOtherWallsOn[1] = pc.otherWallsOn;
        g_AutonomousWallOwner[1] = pc.owner;

        dlg->RedrawScene();

        for (int a = 0; a <= 2; ++a) {
            // The pen not expected for this object: finding zero of its pixels on the row shows
            // the segment is drawn in one pen only.
            const COLORREF other = pc.expected[a] == kCurrentPen ? kOtherPen : kCurrentPen;
            const int y = c.y + 40 + 20 * a;
            // Dash-dot lines: about half of the pixels are drawn, in the pen's colour only.
            EXPECT_GT(CountOnRow(y, c.x + 20, c.x + 100, pc.expected[a]), 30) << pc.current << " object " << a;
            EXPECT_EQ(CountOnRow(y, c.x + 20, c.x + 100, other), 0) << pc.current << " object " << a;
        }
    }
}

TEST_F(MotionBoundsTest, BoundsAreHiddenOutsideProjectsAndInPerspective)
{
    const CPoint c = Centre();
    // The single segment belongs to object 0, which is current, so whenever it is drawn it would
    // show red on row c.y+40.
    PutSegment(0, 1, c + CPoint(20, 40), c + CPoint(100, 40));
    struct HiddenCase {
        int kind, showCamera, parallel;
    };
    // Each case changes exactly one condition from a visible setup: an autonomous-object document,
    // the camera button up, or the parallel button up (perspective). In all three, no red pixel
    // may appear.
    const HiddenCase kCases[] = {{DOC_AUTONOMOUS_OBJECT, BUTTON_DOWN, BUTTON_DOWN},
                                 {DOC_PROJECT, BUTTON_UP, BUTTON_DOWN},
                                 {DOC_PROJECT, BUTTON_DOWN, BUTTON_UP}};
    for (const HiddenCase& h : kCases) {
        g_DocumentKind = h.kind;
        g_Palette.ShowCameraButton = h.showCamera;
        g_Palette.ParallelButton = h.parallel;

        dlg->RedrawScene();

        EXPECT_EQ(CountOnRow(c.y + 40, c.x + 20, c.x + 100, kCurrentPen), 0) << h.kind << h.showCamera << h.parallel;
    }
    // The last case leaves the parallel button up, so it is set back down before the test ends.
    g_Palette.ParallelButton = BUTTON_DOWN;
}

}  // namespace
