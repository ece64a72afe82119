// The magnet snap through the running main window: which point a mouse
// move marks, its red marker, the snap points the user adds and deletes,
// and the cursor mark of the point-placing tools.
#include "RenderFixture.h"

#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"

namespace {

using platform::test::MouseAction;

class MagnetSnapTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        ResetSnap();
        centre = dlg->m_DrawingRect.CenterPoint();
    }


    // Puts every global the snap code reads back to its idle value. It is static because the
    // table-driven tests call it between cases as well as from SetUp.
    static void ResetSnap()
    {
        g_SnapActive = 0;
        g_SnapKind = SNAP_NONE;
        g_SnapScreenX = g_SnapScreenY = 0.0;
        g_SnapTargetX = g_SnapTargetY = g_SnapTargetZ = 0.0;
        g_SnapPointCount = 0;
        g_GrabbedPointKind = SNAP_NONE;
        // Far from every test's points, so the polygon's first point pulls nowhere.
        g_PolygonFirstX = g_PolygonFirstY = -10000.0;
        g_PolygonFirstZ = 0.0;
        g_PolygonFirstOffsetX = g_PolygonFirstOffsetY = g_PolygonFirstOffsetZ = 0.0;
        // The baseline is a project with no autonomous object. The joint and bound-end test
        // changes these two per case.
        g_DocumentKind = DOC_PROJECT;
        g_LastAutonomousObject = -1;
        g_OriginX = g_OriginY = g_OriginZ = 0.0;
        // The fixed mask and the per-field flags and values hold typed coordinates. Zero
        // everywhere means no field holds the placement cursor; the typed-coordinate test writes
        // 100, 10 or 1 into the mask for field 2, 3 or 4.
        g_DimensionFixedMask = 0;
        for (int field = 0; field < kDimensionFieldSlots; ++field) {
            g_DimensionFixed[field] = 0;
            g_DimensionValue[field] = 0.0;
        }
        // Cleared so each DrawPlacementCursor case in the typed-coordinate test starts unprimed.
        g_PlacementCursorPrimed = 0;
    }

    // Sends the move through the platform test support rather than setting the mouse globals. The
    // window's move handling then updates the snap globals and draws the marker itself.
    void MoveTo(CPoint p) { platform::test::SendMouse(*dlg, MouseAction::Move, p); }
    void MoveTo(int x, int y) { MoveTo(CPoint(x, y)); }

    // A triangle whose first corner is (x, y); its other corners lie 30
    // pixels away, beyond the tolerance.
    static int AddCornerAt(double x, double y, int hidden = 0)
    {
        // For a corner at (500, 300) the others land at (530, 360) and (470, 360). Both are
        // farther than the 10-pixel tolerance on each axis, so near (x, y) only the first corner
        // can be the target.
        PolygonSpec polygon{{{x, y, 0}, {x + 30, y + 60, 0}, {x - 30, y + 60, 0}}};
        polygon.hidden = hidden;
        return AddPolygon(polygon);
    }

    static void AddSnapPointAt(double x, double y, double z)
    {
        // Pre-increment makes the slots 1-based: the first call fills slot 1, which the
        // AddSnapPoint test reads as g_SnapPointX[1].
        const int k = ++g_SnapPointCount;
        g_SnapPointX[k] = x;
        g_SnapPointY[k] = y;
        g_SnapPointZ[k] = z;
        // Offsets are zeroed so no value left in this slot by an earlier test carries over.
        g_SnapPointOffsetX[k] = g_SnapPointOffsetY[k] = g_SnapPointOffsetZ[k] = 0.0;
    }

    CPoint centre;
};

TEST_F(MagnetSnapTest, APointSnapsOnlyInsideTheStrictSquareTolerance)
{
    struct ToleranceCase {
        double shift;  // of the vertex from the centre, both axes
        int dx, dy;    // of the mouse from the centre
        bool snapped;
    };
    const ToleranceCase kCases[] = {
        {0, 0, 0, true},     {0, 9, 9, true},     {0, -9, -9, true},  {0, 10, 0, false},
        {0, 0, 10, false},   {0, -10, 5, false},  {0, 9, -10, false}, {0.1, 10, 10, true},
        {-0.1, -10, 0, true}, {0, 12, 12, false},
    };
    for (const ToleranceCase& c : kCases) {
        // Each case rebuilds the scene and the snap state, so the previous case's triangle and
        // marker cannot pull.
        ResetScene();
        ResetSnap();
        AddCornerAt(centre.x + c.shift, centre.y + c.shift);
        MoveTo(centre.x + c.dx, centre.y + c.dy);
        EXPECT_EQ(g_SnapActive, c.snapped ? 1 : 0) << c.shift << " " << c.dx << "," << c.dy;
        if (c.snapped) {
            // X is checked on the model target and Y on the screen position. In this view both
            // equal the vertex's pixel coordinates, fraction included.
            EXPECT_DOUBLE_EQ(g_SnapTargetX, centre.x + c.shift);
            EXPECT_DOUBLE_EQ(g_SnapScreenY, centre.y + c.shift);
            EXPECT_EQ(g_SnapKind, SNAP_DRAWING_POINT);
        }
    }
}

// Both vertices and the snap point lie within tolerance, and the mouse sits exactly on the second
// vertex and on the snap point. Yet the first-added vertex, 6 pixels off on each axis, wins. The
// search therefore takes the lowest slot in range rather than the nearest, and it takes drawing
// points before snap points.
TEST_F(MagnetSnapTest, TheLowerSlotWinsOverANearerPointAndAVertexOverASnapPoint)
{
    // Snap points are shown, so the snap point loses because of its order and not because it is
    // hidden.
    g_Palette.ShowSnapPointsButton = BUTTON_DOWN;
    AddCornerAt(centre.x, centre.y);
    AddCornerAt(centre.x + 6, centre.y + 6);
    AddSnapPointAt(centre.x + 6, centre.y + 6, 0);
    MoveTo(centre.x + 6, centre.y + 6);
    EXPECT_EQ(g_SnapActive, 1);
    EXPECT_DOUBLE_EQ(g_SnapTargetX, centre.x);
    EXPECT_DOUBLE_EQ(g_SnapTargetY, centre.y);
    EXPECT_EQ(g_SnapKind, SNAP_DRAWING_POINT);
}

// The point at +100 has depth 7 and the mouse at (+103, -4) is inside tolerance. With the button
// down the snap is of kind SNAP_SNAP_POINT and takes z 7. With the button up nothing snaps and the
// target z stays 0.
TEST_F(MagnetSnapTest, SnapPointsPullOnlyWhileTheyAreShown)
{
    AddSnapPointAt(centre.x + 100, centre.y, 7);
    struct ShownCase {
        int button;
        int active;
    };
    for (const ShownCase& c : {ShownCase{BUTTON_DOWN, 1}, ShownCase{BUTTON_UP, 0}}) {
        g_Palette.ShowSnapPointsButton = c.button;
        MoveTo(centre.x + 103, centre.y - 4);
        EXPECT_EQ(g_SnapActive, c.active) << c.button;
        EXPECT_EQ(g_SnapKind, c.active ? SNAP_SNAP_POINT : SNAP_NONE) << c.button;
        EXPECT_DOUBLE_EQ(g_SnapTargetZ, c.active ? 7.0 : 0.0) << c.button;
        // Moving far off between cases drops the snap, so the next case starts unmarked.
        MoveTo(centre.x - 200, centre.y - 200);
    }
}

// With the magnet button up, neither triangle's vertex pulls, even with the mouse exactly on it.
// Only the stored first point of the polygon being drawn still pulls, here from 3 pixels away.
TEST_F(MagnetSnapTest, WithTheMagnetOffOnlyThePolygonsFirstPointPulls)
{
    g_Palette.SnapMagnetButton = BUTTON_UP;
    const int first = AddCornerAt(centre.x, centre.y);
    AddCornerAt(centre.x + 100, centre.y);
    g_PolygonFirstX = g_PointX[first + 1];
    g_PolygonFirstY = g_PointY[first + 1];

    MoveTo(centre.x + 100, centre.y);  // a vertex, but not the first point
    EXPECT_EQ(g_SnapActive, 0);
    MoveTo(centre.x, centre.y);
    EXPECT_EQ(g_SnapActive, 0);
    // MoveTo takes whole pixels, but the target must still equal the stored double exactly.
    MoveTo(static_cast<int>(g_PolygonFirstX) + 3, static_cast<int>(g_PolygonFirstY) - 3);
    EXPECT_EQ(g_SnapActive, 1);
    EXPECT_DOUBLE_EQ(g_SnapTargetX, g_PolygonFirstX);
    EXPECT_DOUBLE_EQ(g_SnapTargetY, g_PolygonFirstY);
}

// The triangle is added hidden. From 2 pixels away it pulls only while g_ShowHiddenPolygons is 1,
// so g_SnapActive equals that flag in both cases.
TEST_F(MagnetSnapTest, HiddenPolygonsPullOnlyWhileHiddenPolygonsAreShown)
{
    AddCornerAt(centre.x, centre.y, 1);
    for (int shown : {0, 1}) {
        g_ShowHiddenPolygons = shown;
        MoveTo(centre.x + 2, centre.y + 2);
        EXPECT_EQ(g_SnapActive, shown) << shown;
        MoveTo(centre.x - 200, centre.y - 200);
    }
}

TEST_F(MagnetSnapTest, TheMarkerStaysWhileMovingOverItsPointAndGoesWithTheTarget)
{
    AddCornerAt(centre.x, centre.y);
    // Redrawn first so that plain is read from a scene without a marker.
    dlg->RedrawScene();
    const CPoint inMarker(centre.x + 1, centre.y + 1);
    // The pixel one right of and one below the corner lies inside the marker, so it differs from
    // plain only while that corner is marked.
    const COLORREF plain = SurfacePixel(inMarker.x, inMarker.y);

    MoveTo(centre.x + 4, centre.y);
    const COLORREF marked = SurfacePixel(inMarker.x, inMarker.y);
    EXPECT_NE(marked, plain);
    MoveTo(centre.x + 5, centre.y + 1);  // the same point: no second XOR
    // A second XOR would restore the plain pixel, so equality with marked shows that a move over
    // the same target draws nothing.
    EXPECT_EQ(SurfacePixel(inMarker.x, inMarker.y), marked);

    // Straight onto another target close by: the mark moves with the snap.
    const CPoint other(centre.x + 15, centre.y);
    // The second corner is 15 pixels right, outside the first one's tolerance. The moves at
    // centre+1 and other+1 therefore switch cleanly between the two targets.
    AddCornerAt(other.x, other.y);
    // The redraw wipes the marker, and the move to centre+1 marks the first target again before
    // the pixel at the other corner is sampled.
    dlg->RedrawScene();
    MoveTo(centre.x + 1, centre.y);
    const COLORREF plainAtOther = SurfacePixel(other.x + 1, other.y + 1);
    MoveTo(other.x + 1, other.y);
    EXPECT_DOUBLE_EQ(g_SnapTargetX, other.x);
    EXPECT_EQ(SurfacePixel(inMarker.x, inMarker.y), plain) << "the mark left on the first target";
    EXPECT_NE(SurfacePixel(other.x + 1, other.y + 1), plainAtOther);
    // Switching back must erase the second mark and redraw the first one with the same colour as
    // before.
    MoveTo(centre.x + 1, centre.y);
    EXPECT_EQ(SurfacePixel(other.x + 1, other.y + 1), plainAtOther) << "the mark left on the second target";
    EXPECT_EQ(SurfacePixel(inMarker.x, inMarker.y), marked);

    // Moving 40 pixels off every target erases the mark. It also zeroes the target and the screen
    // position, not just the active flag.
    MoveTo(centre.x + 40, centre.y - 40);
    EXPECT_EQ(SurfacePixel(inMarker.x, inMarker.y), plain);
    EXPECT_EQ(g_SnapActive, 0);
    EXPECT_EQ(g_SnapTargetX, 0.0);
    EXPECT_EQ(g_SnapTargetY, 0.0);
    EXPECT_EQ(g_SnapScreenX, 0.0);
}

// A joint pivot pulls only in the controlled-object document with the camera shown. It does not
// pull in an autonomous-object document with the camera hidden, nor in a project even with the
// camera shown. A motion-bound end pulls in a project and not in a static-object document. In
// every case the kind stays SNAP_NONE, and z takes the candidate's depth 4 only when it pulls.
TEST_F(MagnetSnapTest, JointsPullInObjectDocumentsAndMotionBoundEndsInProjects)
{
    struct OwnerCase {
        int documentKind;
        int showCamera;
        bool joint;  // the candidate is a joint pivot, else a motion-bound end
        int active;
    };
    const OwnerCase kCases[] = {
        {DOC_CONTROLLED_OBJECT, BUTTON_DOWN, true, 1}, {DOC_AUTONOMOUS_OBJECT, BUTTON_UP, true, 0},
        {DOC_PROJECT, BUTTON_DOWN, true, 0},           {DOC_PROJECT, BUTTON_UP, false, 1},
        {DOC_STATIC_OBJECT, BUTTON_UP, false, 0},
    };
    for (const OwnerCase& c : kCases) {
        ResetSnap();
        g_DocumentKind = c.documentKind;
        g_Palette.ShowCameraButton = c.showCamera;
        // The joint flag decides which candidate a case sets up: a joint pivot in slot 0, or the
        // bound end of autonomous object 0.
        g_LastJoint = c.joint ? 0 : -1;
        g_JointPivotX[0] = centre.x;
        g_JointPivotY[0] = centre.y;
        g_JointPivotZ[0] = 4;
        g_JointPivotOffsetX[0] = g_JointPivotOffsetY[0] = g_JointPivotOffsetZ[0] = 0;
        g_LastAutonomousObject = c.joint ? -1 : 0;
        // The end sits in [1][0], and a bound count of 1 for object 0 brings it into range.
        g_BoundCount[0] = c.joint ? 0 : 1;
        g_BoundEndX[1][0] = centre.x;
        g_BoundEndY[1][0] = centre.y;
        g_BoundEndZ[1][0] = 4;
        g_BoundEndOffsetX[1][0] = g_BoundEndOffsetY[1][0] = g_BoundEndOffsetZ[1][0] = 0;
        MoveTo(centre.x + 8, centre.y - 8);
        EXPECT_EQ(g_SnapActive, c.active) << c.documentKind << " " << c.joint;
        EXPECT_EQ(g_SnapKind, SNAP_NONE) << c.documentKind;
        EXPECT_EQ(g_SnapTargetZ, c.active ? 4.0 : 0.0) << c.documentKind;
        MoveTo(centre.x - 200, centre.y - 200);
    }
    // ResetSnap does not clear these globals, so they are restored here before later tests run.
    g_LastJoint = -1;
    g_BoundCount[0] = 0;
    g_Palette.ShowCameraButton = BUTTON_UP;
}

// With the move-point tool and a vertex grabbed at the centre, a mouse 1 pixel off skips the
// grabbed vertex's own place. It snaps instead to the other corner, 5 pixels right and still in
// tolerance.
TEST_F(MagnetSnapTest, ADraggedVertexSnapsToOtherPointsButNotToItsOwnPlace)
{
    g_CurrentTool = TOOL_MOVE_POINT;
    AddCornerAt(centre.x, centre.y);
    AddCornerAt(centre.x + 5, centre.y);
    g_GrabbedPointKind = SNAP_DRAWING_POINT;
    g_GrabbedPointX = centre.x;
    g_GrabbedPointY = centre.y;
    g_GrabbedPointZ = 0;
    MoveTo(centre.x + 1, centre.y);
    EXPECT_EQ(g_SnapActive, 1);
    EXPECT_DOUBLE_EQ(g_SnapTargetX, centre.x + 5);
    // ResetSnap leaves the tool alone, so it is put back here.
    g_CurrentTool = TOOL_POLYGON;
}

// For these tools a move leaves g_SnapActive at 0 even with the mouse exactly on a vertex.
TEST_F(MagnetSnapTest, SelectionToolsLeaveTheSnapStateAlone)
{
    AddCornerAt(centre.x, centre.y);
    for (int tool : {TOOL_FRAME_SELECT, TOOL_EDGE_SELECT, TOOL_POPUP_MENU}) {
        g_CurrentTool = tool;
        MoveTo(centre.x, centre.y);
        EXPECT_EQ(g_SnapActive, 0) << tool;
    }
    g_CurrentTool = TOOL_POLYGON;
}

// In YX the new point takes the target's x and y and the origin's z, giving (1, 2, 30). In YZ it
// takes the origin's x, giving (10, 2, 3), and in ZX the origin's y, giving (1, 20, 3). With the
// axis magnet down, or in the free plane, it takes the release point (4, 5, 6) whole.
TEST_F(MagnetSnapTest, ANewSnapPointTakesTheTargetInPlaneAndTheOriginsDepth)
{
    struct AddCase {
        int plane;
        int axisMagnet;
        double x, y, z;
    };
    // Target (1, 2, 3), origin (10, 20, 30), release point (4, 5, 6).
    const AddCase kCases[] = {
        {PLANE_YX, BUTTON_UP, 1, 2, 30},   {PLANE_YZ, BUTTON_UP, 10, 2, 3}, {PLANE_ZX, BUTTON_UP, 1, 20, 3},
        {PLANE_YZ, BUTTON_DOWN, 4, 5, 6},  {PLANE_FREE, BUTTON_UP, 4, 5, 6},
    };
    for (const AddCase& c : kCases) {
        ResetSnap();
        g_DrawingPlane = c.plane;
        g_Palette.AxisMagnetButton = c.axisMagnet;
        g_OriginX = 10;
        g_OriginY = 20;
        g_OriginZ = 30;
        // The snap is faked directly and AddSnapPoint is called without any mouse event, so only
        // the choice of coordinates is under test.
        g_SnapActive = 1;
        g_SnapTargetX = 1;
        g_SnapTargetY = 2;
        g_SnapTargetZ = 3;
        g_DragEndX = 4;
        g_DragEndY = 5;
        g_DragEndZ = 6;
        dlg->AddSnapPoint();
        ASSERT_EQ(g_SnapPointCount, 1) << c.plane;
        EXPECT_EQ(g_SnapPointX[1], c.x) << c.plane << " " << c.axisMagnet;
        EXPECT_EQ(g_SnapPointY[1], c.y) << c.plane << " " << c.axisMagnet;
        EXPECT_EQ(g_SnapPointZ[1], c.z) << c.plane << " " << c.axisMagnet;
    }
    g_DrawingPlane = PLANE_YX;
}

// At capacity the add shows a stop box, answered OK, and the count stays unchanged.
TEST_F(MagnetSnapTest, TheThousandFirstSnapPointIsRefused)
{
    g_SnapPointCount = kSnapPointCapacity;
    responder.ExpectMessageBox("точки привязки", IDOK, MB_ICONSTOP);
    dlg->AddSnapPoint();
    EXPECT_EQ(g_SnapPointCount, kSnapPointCapacity);
}

TEST_F(MagnetSnapTest, DeletingSnapPointsAsksOnlyWhenThereAreSome)
{
    // No box is expected, so any question raised here would fail the empty check below.
    dlg->OnCommand(ID_DELETE_SNAP_POINTS);  // none: no question
    EXPECT_TRUE(responder.boxes.empty());

    AddSnapPointAt(1, 2, 3);
    AddSnapPointAt(4, 5, 6);
    // A nonzero offset in slot 2 shows that the clearing reaches the offsets and not only the
    // count.
    g_SnapPointOffsetX[2] = 9;
    responder.ExpectMessageBox("Точки привязок будут удалены без возможности востановления.\n", IDNO,
                               MB_ICONEXCLAMATION);
    // The answer is No, so both points survive.
    dlg->OnCommand(ID_DELETE_SNAP_POINTS);
    EXPECT_EQ(g_SnapPointCount, 2);

    responder.ExpectMessageBox("Продолжить?", IDYES, MB_ICONEXCLAMATION);
    dlg->OnCommand(ID_DELETE_SNAP_POINTS);
    EXPECT_EQ(g_SnapPointCount, 0);
    EXPECT_EQ(g_SnapPointOffsetX[2], 0.0);
}

// In YX with X fixed at 5, the screen x is (5 + 10) * 2 + 100 + 3 = 133. With Y fixed it is (20 -
// 5) * 2 + 50 + 4 = 84, because Y runs upward and is subtracted. In YZ and ZX the pan is added
// before the zoom and the result is measured from the view centre. Fixing the plane's depth axis,
// or working in the free plane, leaves the mouse where it is.
TEST_F(MagnetSnapTest, TypedCoordinatesHoldThePlacementCursorOnTheirLines)
{
    struct FixedCase {
        int plane;
        int field;  // 2 X, 3 Y, 4 Z
        double expectX, expectY;  // where the cursor mark goes; NAN where the mouse stays
    };
    // Origin (10, 20, 30), typed value 5, zoom 2, offsets 100/50, pans 3/4, centre from the window.
    g_Zoom = 2;
    g_ScreenOffsetX = 100;
    g_ScreenOffsetY = 50;
    g_ScreenPanX = 3;
    g_ScreenPanY = 4;
    const double cx = g_ViewCenterX, cy = g_ViewCenterY;
    const double mouseX = 333, mouseY = 444;
    const FixedCase kCases[] = {
        {PLANE_YX, 2, (5 + 10) * 2 + 100 + 3, mouseY},
        {PLANE_YX, 3, mouseX, (20 - 5) * 2 + 50 + 4},
        {PLANE_YX, 4, mouseX, mouseY},  // the depth of the plane: nothing moves
        {PLANE_YZ, 4, (5 + 30 + 3) * 2 + cx, mouseY},
        {PLANE_ZX, 4, mouseX, (5 + 30 + 4) * 2 + cy},
        {PLANE_ZX, 3, mouseX, mouseY},
        {PLANE_FREE, 2, mouseX, mouseY},
    };
    g_CurrentTool = TOOL_SNAP_POINT;
    for (const FixedCase& c : kCases) {
        ResetSnap();
        g_OriginX = 10;
        g_OriginY = 20;
        g_OriginZ = 30;
        g_DrawingPlane = c.plane;
        g_DimensionFixed[c.field] = 1;
        // The mask marks only the case's own field: 100 for X, 10 for Y, 1 for Z.
        g_DimensionFixedMask = c.field == 2 ? 100 : (c.field == 3 ? 10 : 1);
        g_DimensionValue[c.field] = 5;
        g_OverlayMouseX = mouseX;
        g_OverlayMouseY = mouseY;
        // Called directly, with the mouse already in the overlay globals, which it rewrites with
        // the mark's position.
        dlg->DrawPlacementCursor();
        EXPECT_DOUBLE_EQ(g_OverlayMouseX, c.expectX) << c.plane << " field " << c.field;
        EXPECT_DOUBLE_EQ(g_OverlayMouseY, c.expectY) << c.plane << " field " << c.field;
    }
    ResetSnap();
    g_CurrentTool = TOOL_POLYGON;
    g_DrawingPlane = PLANE_YX;
}

}  // namespace
