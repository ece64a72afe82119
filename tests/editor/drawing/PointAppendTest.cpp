// Appending drawing points: opening, adding to and closing a polygon, the
// values each point takes, the checked appenders and the side's live values.
#include "PolygonStreamFixture.h"

#include "shell/PointStream.h"

#include <cmath>

namespace {

// Each test here sets the globals that AppendDrawingPoint reads and then checks the point stream
// directly, without going through the window's mouse. In these tests, per-polygon values such as
// the end flag, transparency, lighting and joint sit in slot 0, and the points are in slots 1 and
// on.
class PointAppendTest : public PolygonStreamFixture {
protected:
    // A release at model point p in plane YX with zoom 1: the mouse is there too.
    void ReleaseAt(double x, double y)
    {
        g_DragEndX = x, g_DragEndY = y, g_DragEndZ = 0.0;
        // The mouse is set to the same spot as the drag end, so any check made in window pixels
        // sees the release where the model point is.
        g_MouseX = x, g_MouseY = y;
        dlg->AppendDrawingPoint();
    }

    // A polygon's first release appends both the press point and the release point, so this helper
    // sets the press and then releases once.
    void StartPolygon(double x0, double y0, double x1, double y1)
    {
        g_DragStartX = x0, g_DragStartY = y0, g_DragStartZ = 0.0;
        ReleaseAt(x1, y1);
    }
};

// Material and colour are set to values other than the defaults, so each one can be seen copied
// onto both new points and onto the polygon's slot 0.
TEST_F(PointAppendTest, FirstReleaseAppendsPressAndReleasePoints)
{
    g_DrawingColorR = 0.5;
    g_Material.BlackTransparency = 0.25f;
    g_Material.TransparencyOn = 1;
    g_Material.ConsiderLighting = 1;

    StartPolygon(100, 100, 150, 100);

    ASSERT_EQ(g_PointCount, 2);
    EXPECT_EQ(g_PointX[1], 100.0);
    EXPECT_EQ(g_PointX[2], 150.0);
    // The end flag in slot 0 and clear flags in slots 1 and 2 show that the polygon is open and
    // still being drawn.
    EXPECT_EQ(g_PolygonEnd[0], 1);
    EXPECT_EQ(g_PolygonEnd[1], 0);
    EXPECT_EQ(g_PolygonEnd[2], 0);
    EXPECT_EQ(g_PolygonTransparent[0], 1);
    EXPECT_EQ(g_PolygonLit[0], 1);
    EXPECT_EQ(g_PointBlend[1], 0.25);
    EXPECT_EQ(g_PointBlend[2], 0.25);
    EXPECT_EQ(g_PointColorR[1], 0.5);
    EXPECT_EQ(g_PointColorR[2], 0.5);
    EXPECT_EQ(g_PolygonInProgress, 1);
    // The first and last x are kept while the polygon is drawn. A release near the first point is
    // what can close it.
    EXPECT_EQ(g_PolygonFirstX, 100.0);
    EXPECT_EQ(g_PolygonLastX, 150.0);
    EXPECT_EQ(g_UndoKind, UNDO_POLYGON);
    EXPECT_EQ(g_UndoAvailable, 1);
    // The neutral snapshot holds a copy of the stream as it is after the append, slot for slot.
    EXPECT_EQ(g_NeutralPointCount, 2);
    EXPECT_EQ(g_NeutralSnapshotX[2], 150.0);
}

// The nine-pixel limit applies to each axis separately. (-9, 9) is about 12.7 pixels away in a
// straight line and still closes, while (10, 0) and (-10, -3) do not.
TEST_F(PointAppendTest, ReleaseNearTheFirstPointClosesOnlyWithinNinePixels)
{
    struct Case {
        double dx, dy;
        bool closes;
    };
    const Case cases[] = {{9, 0, true}, {-9, 9, true}, {0, 0, true}, {10, 0, false}, {0, 10, false}, {-10, -3, false}};
    for (const Case& c : cases) {
        ResetDrawingState();
        // After these two lines the open polygon holds (100,100), (200,100) and (200,200).
        StartPolygon(100, 100, 200, 100);
        ReleaseAt(200, 200);
        // Closing needs the snap to be active and the axis magnet to be down. The snap target is
        // placed at (200,200), away from the first point, to show that the target's position plays
        // no part in the test.
        g_SnapActive = 1;
        g_SnapTargetX = 200, g_SnapTargetY = 200;  // a target elsewhere does not matter
        g_Palette.AxisMagnetButton = BUTTON_DOWN;
        g_DragEndX = 100 + c.dx, g_DragEndY = 100 + c.dy;
        g_MouseX = 100 + c.dx, g_MouseY = 100 + c.dy;

        dlg->AppendDrawingPoint();

        const std::string at = std::to_string(c.dx) + "," + std::to_string(c.dy);
        if (c.closes) {
            // A close appends a copy of the first point in slot 4 and marks the end there. Three
            // distinct corners make one triangle, and the snap is cleared.
            ASSERT_EQ(g_PointCount, 4) << at;
            EXPECT_EQ(g_PolygonEnd[4], 1) << at;
            EXPECT_EQ(g_PointX[4], 100.0) << at;
            EXPECT_EQ(g_PointY[4], 100.0) << at;
            EXPECT_EQ(g_PolygonInProgress, 0) << at;
            EXPECT_EQ(g_TriangleCount, 1) << at;
            EXPECT_EQ(g_SnapActive, 0) << at;
        } else {
            // Outside the limit, the release is still appended as a fourth point, and the polygon
            // stays open.
            EXPECT_EQ(g_PointCount, 4) << at;
            EXPECT_EQ(g_PolygonEnd[4], 0) << at;
            EXPECT_EQ(g_PolygonInProgress, 1) << at;
            EXPECT_EQ(g_TriangleCount, 0) << at;
        }
    }
}

// The same release onto the first point as in the closing test only adds a point when the snap is
// not active.
TEST_F(PointAppendTest, WithoutSnapTheFirstPointDoesNotClose)
{
    StartPolygon(100, 100, 200, 100);
    ReleaseAt(200, 200);
    ReleaseAt(100, 100);

    EXPECT_EQ(g_PointCount, 4);
    EXPECT_EQ(g_PolygonInProgress, 1);
}

TEST_F(PointAppendTest, ClosingAfterTheFirstSideLeavesTheStreamAsBefore)
{
    StartPolygon(100, 100, 200, 100);
    // Forcing a close after a single side drops the two-point polygon, so the count goes back to
    // zero. The flag is a global, so it is cleared again at once.
    g_ClosePolygonNow = 1;
    ReleaseAt(300, 300);
    g_ClosePolygonNow = 0;

    EXPECT_EQ(g_PointCount, 0);
    EXPECT_EQ(g_PolygonInProgress, 0);
}

TEST_F(PointAppendTest, FreeViewWithoutSnapRefusesAndChangesNothing)
{
    // In the free view, a point may only be placed on a snap target. The first attempt is refused
    // with a message box and leaves the stream and undo untouched.
    g_DrawingPlane = PLANE_FREE;
    const char* kRefusal = "Чертеж вне привязки допускается только в плоскости.";
    responder.ExpectMessageBox(kRefusal, IDOK, MB_ICONSTOP);
    StartPolygon(100, 100, 200, 100);
    EXPECT_EQ(g_PointCount, 0);
    EXPECT_EQ(g_UndoAvailable, 0);

    // Continuing in progress still needs a target.
    g_SnapActive = 1;
    // With a target, the polygon opens. Once the snap is cleared, the next release is refused in
    // the same way, and the polygon stays open with its two points.
    g_PolygonStartedOnSnap = 1;
    StartPolygon(100, 100, 200, 100);
    ASSERT_EQ(g_PointCount, 2);
    g_SnapActive = 0;
    responder.ExpectMessageBox(kRefusal, IDOK, MB_ICONSTOP);
    ReleaseAt(300, 300);
    EXPECT_EQ(g_PointCount, 2);
    EXPECT_EQ(g_PolygonInProgress, 1);
}

// The four rules: a non-zero fixed mask takes the computed side end and its offset (4). With no
// snap, the release point is taken. A snap with the axis magnet down takes the whole target, with
// depth 80 and offset 9. A snap with the magnet up takes the target's x and y, and takes the depth
// from the origin (3).
TEST_F(PointAppendTest, ReleasePointFollowsThePlacementRule)
{
    struct Case {
        const char* what;
        int fixedMask, snap, axisMagnet;
        Point3 expected;
        double expectedOffsetX;
    };
    const Point3 release{150, 120, 0};
    const Point3 target{60, 70, 80};
    const Case cases[] = {
        {"fixed fields take the computed end", 1000, 1, BUTTON_DOWN, release, 4.0},
        {"no snap takes the release point", 0, 0, BUTTON_DOWN, release, 0.0},
        {"axis magnet takes the whole target", 0, 1, BUTTON_DOWN, target, 9.0},
        {"without the axis magnet the depth stays on the origin", 0, 1, BUTTON_UP, {60, 70, 3}, 0.0},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        // The origin depth of 3 differs from the release depth (0) and the target depth (80), so
        // each case shows which source gave z.
        g_OriginZ = 3.0;
        g_DimensionFixedMask = c.fixedMask;
        g_SideEndOffsetX = 4.0;
        g_SnapActive = c.snap;
        g_SnapTargetX = target.x, g_SnapTargetY = target.y, g_SnapTargetZ = target.z;
        g_SnapTargetOffsetX = 9.0;
        g_Palette.AxisMagnetButton = c.axisMagnet;
        g_DragStartX = 0, g_DragStartY = 0, g_DragStartZ = 3.0;
        g_DragEndX = release.x, g_DragEndY = release.y, g_DragEndZ = release.z;
        // The mouse is put far from the press point, so that no release can be taken as closing
        // the polygon.
        g_MouseX = 500, g_MouseY = 500;

        dlg->AppendDrawingPoint();

        ASSERT_EQ(g_PointCount, 2) << c.what;
        EXPECT_EQ(g_PointX[2], c.expected.x) << c.what;
        EXPECT_EQ(g_PointY[2], c.expected.y) << c.what;
        EXPECT_EQ(g_PointZ[2], c.expected.z) << c.what;
        EXPECT_EQ(g_PointViewOffsetX[2], c.expectedOffsetX) << c.what;
        EXPECT_EQ(g_PolygonLastX, c.expected.x) << c.what;
    }
    // These two globals are set back to zero so that later tests start as if they had never been
    // set.
    g_OriginZ = 0.0;
    g_DimensionFixedMask = 0;
}

// With the colour key on, the stored colour is the raw key (255, ..., 128) instead of the drawing
// colour 0.5. Slot 1 carries the colour-key blend mark in place of the material's blend.
TEST_F(PointAppendTest, ColourKeyPolygonCarriesTheKeyColourAndItsBlendMark)
{
    g_Material.ColorKeyOn = 1;
    g_Material.KeyRed = 255, g_Material.KeyGreen = 0, g_Material.KeyBlue = 128;
    g_DrawingColorR = 0.5;

    StartPolygon(100, 100, 200, 100);

    EXPECT_EQ(g_PointBlend[1], kColorKeyBlend);
    for (int slot : {1, 2}) {
        EXPECT_EQ(g_PointColorR[slot], 255.0);
        EXPECT_EQ(g_PointColorB[slot], 128.0);
    }
}

TEST_F(PointAppendTest, ObjectDocumentsBindPointsToTheJointAndTheClosingPointToNone)
{
    struct Case {
        int kind;
        int attributeJoint, pointJoint, closingJoint;
    };
    // Every slot is first filled with 42, so any slot the append writes shows a different value.
    const int kUntouched = 42;
    const Case cases[] = {
        {DOC_CONTROLLED_OBJECT, 3, 3, kNoJoint},
        {DOC_AUTONOMOUS_OBJECT, 3, 3, kNoJoint},
        {DOC_PROJECT, kUntouched, kUntouched, kUntouched},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        for (int slot = 0; slot <= 4; ++slot)
            g_PointJoint[slot] = kUntouched;
        g_DocumentKind = c.kind;
        // In object documents, slot 0 and points 1 to 3 take the bound joint 3, and the closing
        // copy in slot 4 takes kNoJoint. A project document writes no joint at all.
        g_BindJoint = 3;
        StartPolygon(100, 100, 200, 100);
        ReleaseAt(200, 200);
        g_ClosePolygonNow = 1;
        ReleaseAt(0, 0);
        g_ClosePolygonNow = 0;

        ASSERT_EQ(g_PointCount, 4) << c.kind;
        EXPECT_EQ(g_PointJoint[0], c.attributeJoint) << c.kind;
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(g_PointJoint[slot], c.pointJoint) << c.kind << ", slot " << slot;
        EXPECT_EQ(g_PointJoint[4], c.closingJoint) << c.kind;
    }
}

TEST_F(PointAppendTest, FullPointStreamRefusesToOpenAPolygon)
{
    // Opening needs room for two points plus the closing copy, which is three slots. With only two
    // free, the polygon is refused, and nothing changes.
    g_PointCount = DrawingPointRoom() - 2;  // room for two points, not for the closing copy
    responder.ExpectMessageBox("точки чертежа", IDOK, MB_ICONSTOP);

    StartPolygon(100, 100, 200, 100);

    EXPECT_EQ(g_PointCount, DrawingPointRoom() - 2);
    EXPECT_EQ(g_PolygonInProgress, 0);
    EXPECT_EQ(g_UndoAvailable, 0);
}

TEST_F(PointAppendTest, AnOpenPolygonCanAlwaysBeClosed)
{
    // Opening at room - 3 uses two slots and leaves exactly one, which is kept for the closing
    // copy. So the next ordinary point is refused, but a forced close still succeeds.
    const int start = DrawingPointRoom() - 3;
    g_PointCount = start;
    // The end flag marks slot `start` as the end of the stream before the new polygon. The loop at
    // the end clears every flag from there on, so they do not carry into later tests.
    g_PolygonEnd[start] = 1;
    StartPolygon(100, 100, 200, 100);
    ASSERT_EQ(g_PointCount, start + 2);
    responder.ExpectMessageBox("точки чертежа", IDOK, MB_ICONSTOP);
    ReleaseAt(200, 200);  // would leave no room for the closing copy
    ASSERT_EQ(g_PointCount, start + 2);

    g_ClosePolygonNow = 1;
    ReleaseAt(0, 0);
    g_ClosePolygonNow = 0;

    EXPECT_EQ(g_PointCount, start);  // the closed two-point polygon is dropped again
    EXPECT_EQ(g_PolygonInProgress, 0);
    for (int slot = start; slot <= DrawingPointRoom(); ++slot)
        g_PolygonEnd[slot] = 0;
}

// Snap points are 1-based, so the last one that fits is stored at index kSnapPointCapacity. One
// more returns false, shows a message box and leaves the count at capacity.
TEST_F(PointAppendTest, SnapPointsBeyondTheirRoomAreRefused)
{
    g_SnapPointCount = kSnapPointCapacity - 1;
    EXPECT_TRUE(AppendSnapPoint(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(g_SnapPointCount, kSnapPointCapacity);
    EXPECT_EQ(g_SnapPointZ[kSnapPointCapacity], 3.0);
    EXPECT_EQ(g_SnapPointOffsetZ[kSnapPointCapacity], 6.0);

    responder.ExpectMessageBox("точки привязки", IDOK, MB_ICONSTOP);
    EXPECT_FALSE(AppendSnapPoint(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(g_SnapPointCount, kSnapPointCapacity);
    g_SnapPointCount = 0;
}

// Field 1 is the side's length, and fields 2 to 4 are its angles to the XZ, YZ and XY planes in
// degrees. For (3,4,0) the length is 5, the angle to XZ is asin(4/5), about 53.13, and the angle
// to YZ is asin(3/5), about 36.87. (0,-10,0) gives 90, so the sign of a coordinate does not
// matter. A zero-length side gives zeros rather than NaN.
TEST_F(PointAppendTest, SideBandShowsLengthAndAnglesToTheCoordinatePlanes)
{
    struct Case {
        Point3 cursor;
        double length, toXZ, toYZ, toXY;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 0, 0, 0},
        {{10, 0, 0}, 10, 0, 90, 0},
        {{0, -10, 0}, 10, 90, 0, 0},
        {{0, 0, 5}, 5, 0, 0, 90},
        {{3, 4, 0}, 5, std::asin(0.8) / g_DegToRad, std::asin(0.6) / g_DegToRad, 0},
    };
    for (const Case& c : cases) {
        g_DragStartX = g_DragStartY = g_DragStartZ = 0.0;
        g_CursorWorldX = c.cursor.x, g_CursorWorldY = c.cursor.y, g_CursorWorldZ = c.cursor.z;

        dlg->DrawSideRubberBand();

        EXPECT_NEAR(g_DimensionValue[1], c.length, 1e-9) << c.cursor.x << "," << c.cursor.y << "," << c.cursor.z;
        EXPECT_NEAR(g_DimensionValue[2], c.toXZ, 1e-9);
        EXPECT_NEAR(g_DimensionValue[3], c.toYZ, 1e-9);
        EXPECT_NEAR(g_DimensionValue[4], c.toXY, 1e-9);
    }
}

// In the free view without a snap, every field is cleared, including the length of 7 that was
// preset there.
TEST_F(PointAppendTest, SideBandInTheFreeViewWithoutSnapShowsNoValues)
{
    g_DrawingPlane = PLANE_FREE;
    g_DimensionValue[1] = 7.0;
    g_CursorWorldX = 10.0;

    dlg->DrawSideRubberBand();

    for (int field = 1; field <= kDimensionFieldCount; ++field)
        EXPECT_EQ(g_DimensionValue[field], 0.0) << field;
}

}  // namespace

namespace {

class RubberBandTest : public PolygonStreamFixture {
protected:
    // The pixel is read from the dialog's client DC, which is how these tests see what was drawn.
    COLORREF PixelAt(int x, int y)
    {
        CClientDC dc(dlg.get());
        return dc.GetPixel(x, y);
    }
};

// Both frames are drawn so that a second draw undoes the first. The pixel on the outline changes
// and then comes back, and the pixel inside never changes.
TEST_F(RubberBandTest, FramesDrawnTwiceRestoreTheirPixels)
{
    const CPoint from = dlg->m_DrawingRect.TopLeft() + CPoint(40, 40);
    const CPoint to = from + CPoint(60, 30);
    g_PressX = from.x, g_PressY = from.y;
    g_ViewDragX = from.x, g_ViewDragY = from.y;
    g_OverlayMouseX = to.x, g_OverlayMouseY = to.y;
    const CPoint onFrame = from + CPoint(20, 0);
    const CPoint inside = from + CPoint(20, 10);
    for (auto draw : {&COrtavelDlg::DrawSelectionFrame, &COrtavelDlg::DrawZoomRectangle}) {
        const COLORREF before = PixelAt(onFrame.x, onFrame.y);
        const COLORREF insideBefore = PixelAt(inside.x, inside.y);
        ((*dlg).*draw)();
        EXPECT_NE(PixelAt(onFrame.x, onFrame.y), before);
        EXPECT_EQ(PixelAt(inside.x, inside.y), insideBefore) << "the frame is not filled";
        ((*dlg).*draw)();
        EXPECT_EQ(PixelAt(onFrame.x, onFrame.y), before);
    }
}

TEST_F(RubberBandTest, OpeningSideIsDrawnAndItsStartRinged)
{
    const CPoint start = dlg->m_DrawingRect.TopLeft() + CPoint(40, 40);
    g_LastPointScreenX = start.x, g_LastPointScreenY = start.y;
    g_PlacedPointScreenX = start.x + 50, g_PlacedPointScreenY = start.y;
    const CPoint onLine(start.x + 25, start.y);
    const CPoint onRing(start.x, start.y - 3);
    const COLORREF lineBefore = PixelAt(onLine.x, onLine.y);
    const COLORREF ringBefore = PixelAt(onRing.x, onRing.y);

    g_DragStartX = 1, g_DragStartY = 1;
    g_DragEndX = 2, g_DragEndY = 1;
    dlg->AppendDrawingPoint();

    // The side is drawn by XOR with green, so the pixel halfway along equals its old value XOR
    // RGB(0,255,0). The pixel three above the start lies on the ring drawn around the side's
    // start.
    EXPECT_EQ(PixelAt(onLine.x, onLine.y), lineBefore ^ RGB(0, 255, 0));
    EXPECT_NE(PixelAt(onRing.x, onRing.y), ringBefore);
}

}  // namespace
