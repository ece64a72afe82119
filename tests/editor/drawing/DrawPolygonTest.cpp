// Drawing in the running main window through its mouse handlers: polygons on
// the three drawing planes, closing near the first point, and the presses and
// releases of the other drawing tools with their refusals and questions.
#include "PolygonStreamFixture.h"

#include "shell/ViewTransform.h"

#include <set>
#include <utility>

namespace {

constexpr double kNoOffset = 0.0;

// Calls the dialog's mouse handlers directly, with no platform mouse sending in between, and puts
// the tool globals back to idle before each test.
class DrawPolygonTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        // The tool globals outlive a test, so without this a test would start with the drag,
        // polygon or locks that the previous one left.
        ResetTools();
    }


    // Test loops call this again for each case, because each case leaves behind what it changed,
    // such as a started polygon, a view box group or a locked field.
    static void ResetTools()
    {
        // With no drag state, the next Press is taken as a fresh press and not as part of a drag.
        g_LeftDragState = DRAG_NONE;
        g_PolygonDragMoves = 1;
        g_PolygonInProgress = 0;
        g_WallCount = 0;
        // A last group of -1 means no view box exists. The view box tests rely on it: the first
        // box makes it 0, and a box dropped outside the area puts it back to -1.
        g_LastViewBoxGroup = -1;
        g_CurrentViewBoxGroup = g_NextViewBoxGroup = g_NextViewBox = 0;
        // Each group's last box at -1 marks that group empty.
        for (int group = 0; group < kViewBoxGroupCapacity; ++group)
            g_LastViewBox[group] = -1;
        g_FrameDragActive = 0;
        g_ShapeBandActive = 0;
        g_CylinderStep = 0;
        g_CylinderRadius1 = g_CylinderRadius2 = 0.0;
        g_LampGrabbed = 0;
        g_CurrentLamp = 0;
        // No autonomous object exists, so the motion bounds tool refuses its press.
        g_LastAutonomousObject = g_CurrentAutonomousObject = -1;
        // Fields are counted from 1, so the loop runs up to kDimensionFieldCount inclusive.
        for (int field = 1; field <= kDimensionFieldCount; ++field) {
            g_DimensionFixed[field] = 0;
            g_DimensionValue[field] = 0.0;
        }
        // The tests set the mask with one decimal digit per field: 1000 for field 1, and 110 for
        // fields 2 and 3. Zero matches every g_DimensionFixed entry being cleared.
        g_DimensionFixedMask = 0;
        // With the neutral pose not fixed and the skeleton at neutral, the polygon tool asks
        // nothing about the neutral pose. The fixed skeleton test sets both the other way.
        g_NeutralFixed = 0;
        g_SkeletonAtNeutral = 1;
    }

    // A point of the drawing area, well below the palette, at (dx, dy) from
    // the view centre.
    CPoint At(int dx, int dy) const
    {
        // The checks catch an offset that leaves the drawing area or reaches up into the palette.
        // A press or release there would go to other handling, and a release outside the area
        // drops the point.
        const CPoint p(static_cast<int>(kCx) + dx, static_cast<int>(kCy) + dy);
        EXPECT_TRUE(dlg->m_DrawingRect.PtInRect(p)) << p.x << "," << p.y;
        EXPECT_GT(p.y, g_ToolbarHeight);
        return p;
    }

    // Sends the button flag only while a drag is active, as a real mouse reports it while the
    // button is held.
    void Move(CPoint p) { dlg->OnMouseMove(g_LeftDragState == DRAG_NONE ? 0 : MK_LBUTTON, p); }
    void Press(CPoint p) { dlg->OnLButtonDown(MK_LBUTTON, p); }
    void Release(CPoint p) { dlg->OnLButtonUp(0, p); }

    // The mouse comes to `from`, is pressed, dragged to `to` and let go.
    void Stroke(CPoint from, CPoint to)
    {
        // The move before the press lets the handler see the cursor at `from` first. The single
        // move to `to` means the drag passes no points in between.
        Move(from);
        Press(from);
        Move(to);
        Release(to);
    }

    // The sides of a polygon through `corners`; the last stroke ends at `end`.
    void DrawSides(const std::vector<CPoint>& corners, CPoint end)
    {
        // Strokes each corner to the next. With Square() that gives three sides, and the last
        // stroke runs from the fourth corner to `end`. Passing the first corner as `end` closes
        // the polygon; a point near it may or may not close it.
        for (std::size_t i = 0; i + 1 < corners.size(); ++i)
            Stroke(corners[i], corners[i + 1]);
        Stroke(corners.back(), end);
    }

    // A 100 by 100 pixel square around the view centre, in screen order top-left, top-right,
    // bottom-right, bottom-left.
    std::vector<CPoint> Square() const { return {At(-60, -40), At(40, -40), At(40, 60), At(-60, 60)}; }
};

// Where a click at window point p puts the point, by drawing plane, with the
// origin at (5, 7, 11) and the view centre at (kCx, kCy).
struct PlaneCase {
    int plane;
    const char* name;
    // Each function maps a window point to the model coordinate the click must produce on that
    // plane.
    double (*x)(CPoint);
    double (*y)(CPoint);
    double (*z)(CPoint);
};

// The three origin values differ, so a coordinate taken from the wrong axis of the origin fails
// the test.
constexpr double kOriginX = 5.0, kOriginY = 7.0, kOriginZ = 11.0;

// On each plane two coordinates come from the pixels and the third is the origin's. For example,
// on YX a click at window (340, 260) gives (340, 260, 11). On YZ and ZX the third window-driven
// axis is the pixel shifted by a fixed amount.
const PlaneCase kPlaneCases[] = {
    {PLANE_YX, "YX", [](CPoint p) { return double(p.x); }, [](CPoint p) { return double(p.y); },
     [](CPoint) { return kOriginZ; }},
    {PLANE_YZ, "YZ", [](CPoint) { return kOriginX; }, [](CPoint p) { return double(p.y); },
     [](CPoint p) { return p.x - 400.0; }},
    {PLANE_ZX, "ZX", [](CPoint p) { return double(p.x); }, [](CPoint) { return kOriginY; },
     [](CPoint p) { return p.y - 300.0; }},
};

TEST_F(DrawPolygonTest, SquareOnEachPlaneLandsUnderTheClicksAndIsCompleted)
{
    for (const PlaneCase& c : kPlaneCases) {
        // The previous case left a closed square behind, so each case clears the drawing and
        // counts from zero.
        ResetDrawingState();
        ResetTools();
        g_PointCount = 0;
        g_OriginX = kOriginX, g_OriginY = kOriginY, g_OriginZ = kOriginZ;
        // Distinct colour parts, so a swapped channel fails the test.
        g_DrawingColorR = 0.25, g_DrawingColorG = 0.5, g_DrawingColorB = 0.75;
        dlg->ApplyPlanePreset(c.plane);
        const std::vector<CPoint> corners = Square();
        DrawSides(corners, corners.front());

        // Four corners in slots 1 to 4, and slot 5 holding the copy of the first corner that
        // closes the polygon.
        ASSERT_EQ(g_PointCount, 5) << c.name;
        EXPECT_EQ(g_PolygonInProgress, 0) << c.name;
        for (int slot = 1; slot <= 4; ++slot) {
            const CPoint p = corners[slot - 1];
            EXPECT_DOUBLE_EQ(g_PointX[slot], c.x(p)) << c.name << " slot " << slot;
            EXPECT_DOUBLE_EQ(g_PointY[slot], c.y(p)) << c.name << " slot " << slot;
            EXPECT_DOUBLE_EQ(g_PointZ[slot], c.z(p)) << c.name << " slot " << slot;
            // The view shows the point where it was clicked.
            EXPECT_NEAR(ScreenX(g_PointX[slot], g_PointViewOffsetX[slot]), p.x, 1e-6) << c.name << " slot " << slot;
            EXPECT_NEAR(ScreenY(g_PointY[slot], g_PointViewOffsetY[slot]), p.y, 1e-6) << c.name << " slot " << slot;
            // Only the closing copy in slot 5 carries the polygon's end mark.
            EXPECT_EQ(g_PolygonEnd[slot], 0) << c.name;
        }
        EXPECT_EQ(g_PolygonEnd[5], 1) << c.name;
        EXPECT_DOUBLE_EQ(g_PointX[5], g_PointX[1]) << c.name;
        EXPECT_DOUBLE_EQ(g_PointY[5], g_PointY[1]) << c.name;
        EXPECT_DOUBLE_EQ(g_PointZ[5], g_PointZ[1]) << c.name;
        // The closing copy takes the drawing colour as well.
        for (int slot = 1; slot <= 5; ++slot) {
            EXPECT_DOUBLE_EQ(g_PointColorR[slot], 0.25) << c.name;
            EXPECT_DOUBLE_EQ(g_PointColorG[slot], 0.5) << c.name;
            EXPECT_DOUBLE_EQ(g_PointColorB[slot], 0.75) << c.name;
        }
        // A fan from the first corner, owned by slot 0: two triangles over
        // the four corners, none through the closing copy.
        ASSERT_EQ(g_TriangleCount, 2) << c.name;
        // A fan from vertex 1 over corners 2, 3 and 4 gives the triangles (1,2,3) and (1,3,4).
        // Together they use {2,3,4}, and the second triangle's C is 4.
        std::set<int> used;
        for (int t = 0; t < g_TriangleCount; ++t) {
            EXPECT_EQ(g_TrianglePolygon[t], 0) << c.name;
            EXPECT_EQ(g_TriangleA[t], 1) << c.name;
            for (int v : {g_TriangleB[t], g_TriangleC[t]})
                used.insert(v);
        }
        EXPECT_EQ(used, (std::set<int>{2, 3, 4})) << c.name;
        EXPECT_EQ(g_TriangleC[1], 4) << c.name;
        EXPECT_EQ(g_UndoKind, UNDO_POLYGON) << c.name;
        EXPECT_EQ(g_UndoAvailable, 1) << c.name;
    }
}

TEST_F(DrawPolygonTest, TexturedSquareTakesTheTextureAndCornerCoordinates)
{
    // The texture button is down and the colour button up, so the polygon is filled from
    // kTextureBmp.
    g_Palette.FillTextureButton = BUTTON_DOWN;
    g_Palette.FillColorButton = BUTTON_UP;
    g_CurrentTexture = kTextureBmp;
    const std::vector<CPoint> corners = Square();
    DrawSides(corners, corners.front());

    ASSERT_EQ(g_PointCount, 5);
    EXPECT_EQ(g_PolygonTextured[0], 1);
    EXPECT_EQ(g_PolygonTexture[0], kTextureBmp);
    EXPECT_NE(g_PolygonTextureId[0], 0u);
    // Stretched over the square, each corner takes its own corner of the image.
    std::set<std::pair<double, double>> uv;
    // Every u and v is 0 or 1, and all four pairs differ, so each corner gets a different corner
    // of the image.
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_TRUE(g_PointTexU[slot] == 0.0 || g_PointTexU[slot] == 1.0) << g_PointTexU[slot];
        EXPECT_TRUE(g_PointTexV[slot] == 0.0 || g_PointTexV[slot] == 1.0) << g_PointTexV[slot];
        uv.insert({g_PointTexU[slot], g_PointTexV[slot]});
    }
    EXPECT_EQ(uv.size(), 4u);
}

TEST_F(DrawPolygonTest, ReleaseWithinNinePixelsOfTheFirstPointClosesAndAtTenAddsAPoint)
{
    struct CloseCase {
        int dx, dy;
        bool closes;
    };
    // (9, 9) lies about 12.7 pixels from the first point and still closes, while (9, -10) does
    // not. The nearness is therefore checked on each axis separately, up to 9 pixels, not as a
    // straight distance.
    const CloseCase kCases[] = {{9, 0, true}, {0, -9, true}, {9, 9, true}, {10, 0, false}, {0, 10, false}, {9, -10, false}};
    for (const CloseCase& c : kCases) {
        ResetDrawingState();
        ResetTools();
        g_PointCount = 0;
        std::vector<CPoint> corners = Square();
        // The end is offset from the first corner, so the last stroke ends near where the polygon
        // began.
        const CPoint end(corners.front().x + c.dx, corners.front().y + c.dy);
        DrawSides(corners, end);
        const std::string at = std::to_string(c.dx) + "," + std::to_string(c.dy);
        if (c.closes) {
            ASSERT_EQ(g_PointCount, 5) << at;
            EXPECT_EQ(g_PolygonEnd[5], 1) << at;
            EXPECT_DOUBLE_EQ(g_PointX[5], g_PointX[1]) << at;
            EXPECT_DOUBLE_EQ(g_PointY[5], g_PointY[1]) << at;
            EXPECT_EQ(g_PolygonInProgress, 0) << at;
        } else {
            // Both branches end with 5 points: either the closing copy of slot 1 or a new point.
            // The end mark and the coordinates tell them apart.
            ASSERT_EQ(g_PointCount, 5) << at;
            EXPECT_EQ(g_PolygonEnd[5], 0) << at;
            // After the reset the plane is YX, so the new point lands at the pixel itself, as in
            // the first test.
            EXPECT_DOUBLE_EQ(g_PointX[5], end.x) << at;
            EXPECT_DOUBLE_EQ(g_PointY[5], end.y) << at;
            EXPECT_EQ(g_PolygonInProgress, 1) << at;
        }
    }
}

TEST_F(DrawPolygonTest, FirstReleaseAppendsPressAndReleasePointsAndLaterOnesOnePoint)
{
    // The first stroke adds both its press point and its release point.
    Stroke(At(-50, 0), At(50, 0));
    ASSERT_EQ(g_PointCount, 2);
    EXPECT_DOUBLE_EQ(g_PointX[1], At(-50, 0).x);
    EXPECT_DOUBLE_EQ(g_PointX[2], At(50, 0).x);
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
    // The next press starts at the last point, wherever it is pressed.
    Move(At(0, 80));
    Press(At(0, 80));
    EXPECT_DOUBLE_EQ(g_DragStartX, g_PointX[2]);
    EXPECT_DOUBLE_EQ(g_DragStartY, g_PointY[2]);
    Move(At(0, 90));
    Release(At(0, 90));
    EXPECT_EQ(g_PointCount, 3);
}

TEST_F(DrawPolygonTest, ReleaseOutsideTheDrawingAreaEndsTheDragWithoutAPoint)
{
    Move(At(0, 0));
    Press(At(0, 0));
    // The press alone only starts the drag and adds no point.
    ASSERT_EQ(g_LeftDragState, DRAG_PRESSED);
    Release(CPoint(dlg->m_DrawingRect.right + 5, dlg->m_DrawingRect.bottom + 5));
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
    EXPECT_EQ(g_PointCount, 0);
}

TEST_F(DrawPolygonTest, EveryDrawingToolButTheLampRefusesAPressInPerspective)
{
    struct RefusalCase {
        int tool;
        const char* message;
    };
    // Each tool has its own refusal text, given with a stop icon.
    const RefusalCase kCases[] = {
        {TOOL_POLYGON, "Чертеж допускается только в паралельной проекции."},
        {TOOL_SHAPE, "Рисование фигур допускается только в паралельной проекции."},
        {TOOL_SNAP_POINT, "Установка точки привязки допускается только в паралельной проекции."},
        {TOOL_VIEW_BOX, "Обозначение бокса допускается только в паралельной проекции."},
    };
    for (const RefusalCase& c : kCases) {
        ResetTools();
        g_CurrentTool = c.tool;
        g_Palette.PerspectiveButton = BUTTON_DOWN;
        responder.ExpectMessageBox(c.message, IDOK, MB_ICONSTOP);
        Press(At(0, 0));
        // The refusal comes at the press, so no drag starts and the release that follows adds
        // nothing.
        EXPECT_EQ(g_LeftDragState, DRAG_NONE) << c.tool;
        Release(At(0, 0));
        EXPECT_EQ(g_PointCount, 0) << c.tool;
        // Each case checks the output of every tool, so an accepted press by any of them would
        // show.
        EXPECT_EQ(g_SnapPointCount, 0) << c.tool;
        EXPECT_EQ(g_LastViewBoxGroup, -1) << c.tool;
    }
    // The palette button is not reset by ResetTools, so it is put back up here. Otherwise later
    // tests would find every tool refused.
    g_Palette.PerspectiveButton = BUTTON_UP;
}

TEST_F(DrawPolygonTest, FreeViewPolygonNeedsASnapTarget)
{
    g_DrawingPlane = PLANE_FREE;
    // No point or snap target exists under the press, so free view drawing is refused at once.
    responder.ExpectMessageBox("Чертеж вне привязки допускается только в плоскости.", IDOK, MB_ICONSTOP);
    Press(At(0, 0));
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
    EXPECT_EQ(g_PointCount, 0);
}

TEST_F(DrawPolygonTest, FixedLengthOfZeroIsRefusedAndLetsGoOfTheLengthLock)
{
    g_DimensionFixed[1] = 1;
    g_Palette.DimensionFieldButton[1] = BUTTON_DOWN;
    g_DimensionFixedMask = 1000;
    // Edit control 0 belongs to field 1, as the edits are indexed from field 1 minus one.
    dlg->m_DimensionValueEdits[0].SetWindowText("0");
    responder.ExpectMessageBox("Введенная длина стороны полигона не может быть равна нулю.", IDOK, MB_ICONSTOP);
    Press(At(0, 0));
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
    // After the zero length is refused, the lock on field 1 is cleared, along with its button and
    // its digit in the mask.
    EXPECT_EQ(g_DimensionFixed[1], 0);
    EXPECT_EQ(g_Palette.DimensionFieldButton[1], BUTTON_UP);
    EXPECT_EQ(g_DimensionFixedMask, 0);
}

TEST_F(DrawPolygonTest, NegativeFixedLengthIsUsedAsPositive)
{
    g_DimensionFixed[1] = 1;
    // Only the fixed flag and the mask are set here, with the button left up, yet the press still
    // reads the typed length.
    g_DimensionFixedMask = 1000;
    dlg->m_DimensionValueEdits[0].SetWindowText("-30");
    Press(At(0, 0));
    EXPECT_EQ(g_LeftDragState, DRAG_PRESSED);
    EXPECT_DOUBLE_EQ(g_DimensionValue[1], 30.0);
    Move(At(80, 0));
    Release(At(80, 0));
    ASSERT_EQ(g_PointCount, 2);
    // The cursor went 80 pixels to the right, but the side is 30 long in that direction: the
    // locked length sets the distance and the cursor only the direction.
    EXPECT_NEAR(g_PointX[2] - g_PointX[1], 30.0, 1e-9);
    EXPECT_NEAR(g_PointY[2] - g_PointY[1], 0.0, 1e-9);
    // A committed side lets go of every lock.
    EXPECT_EQ(g_DimensionFixedMask, 0);
    EXPECT_EQ(g_DimensionFixed[1], 0);
}

TEST_F(DrawPolygonTest, ObjectWithFixedSkeletonAsksForTheNeutralPoseAndDrawsNothing)
{
    g_DocumentKind = DOC_STATIC_OBJECT;
    g_NeutralFixed = 1;
    g_SkeletonAtNeutral = 0;
    // Answering No leaves the skeleton as it is, and the press draws nothing.
    responder.ExpectMessageBox("Установить остов в нейтральную позицию?", IDNO, MB_ICONEXCLAMATION);
    Press(At(0, 0));
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
    Release(At(0, 0));
    EXPECT_EQ(g_PointCount, 0);
}

TEST_F(DrawPolygonTest, WallToolAsksForPlaneZXThenDrawsTheNextStroke)
{
    g_CurrentTool = TOOL_WALL;
    responder.ExpectMessageBox("Строение стен допускается только в плоскости ZX.", IDYES, 0);
    // Answering Yes switches the plane to ZX, but this stroke only asks. No wall is built until
    // the next stroke.
    Stroke(At(-20, -10), At(30, 40));
    EXPECT_EQ(g_DrawingPlane, PLANE_ZX);
    EXPECT_EQ(g_WallCount, 0);

    Stroke(At(-20, -10), At(30, 40));
    ASSERT_EQ(g_WallCount, 1);
    // Window-plane coordinates: x and the window's y as z, which at zoom 1
    // without pan are the pixels themselves.
    EXPECT_DOUBLE_EQ(g_WallStartX[0], kCx - 20);
    // The window's y becomes the wall's z.
    EXPECT_DOUBLE_EQ(g_WallStartZ[0], kCy - 10);
    EXPECT_DOUBLE_EQ(g_WallEndX[0], kCx + 30);
    EXPECT_DOUBLE_EQ(g_WallEndZ[0], kCy + 40);
}

TEST_F(DrawPolygonTest, WallToolAnsweredNoStaysInItsPlane)
{
    g_CurrentTool = TOOL_WALL;
    responder.ExpectMessageBox("Строение стен допускается только в плоскости ZX.", IDNO, 0);
    Stroke(At(-20, -10), At(30, 40));
    // After No the plane stays YX and no drag is left open.
    EXPECT_EQ(g_DrawingPlane, PLANE_YX);
    EXPECT_EQ(g_WallCount, 0);
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
}

TEST_F(DrawPolygonTest, CylinderTakesThreeStrokesAndTheLargerRingRadius)
{
    g_CurrentTool = TOOL_SHAPE;
    g_ShapeKind = SHAPE_CYLINDER;
    // The band's radius in pixels, at zoom 1 the ring's radius too.
    const int kRadii[] = {30, 50};
    // The first two strokes each set one ring radius from the band's length in pixels.
    for (int radius : kRadii)
        Stroke(At(0, 0), At(radius, 0));
    EXPECT_EQ(g_CylinderStep, 2);
    EXPECT_DOUBLE_EQ(g_CylinderRadius1, 30.0);
    EXPECT_DOUBLE_EQ(g_CylinderRadius2, 50.0);
    Stroke(At(0, 0), At(20, 0));
    EXPECT_EQ(g_CylinderStep, 0);
    // After the third stroke the step goes back to 0, and radius 1 holds 50, the larger of the two
    // radii.
    EXPECT_DOUBLE_EQ(g_CylinderRadius1, 50.0);
    // Two rings of 12 segments (13 points and the closing copy each), then
    // 12 side quadrilaterals of five slots.
    EXPECT_EQ(g_PointCount, 2 * 14 + 12 * 5);
    EXPECT_EQ(g_ShapeBandActive, 0);
}

TEST_F(DrawPolygonTest, ShapeOnAnOpenPolygonClosesItAndEndsThePress)
{
    // Two strokes leave an open polygon of three points.
    Stroke(At(-50, 0), At(50, 0));
    Stroke(At(50, 0), At(0, 50));
    ASSERT_EQ(g_PolygonInProgress, 1);
    g_CurrentTool = TOOL_SHAPE;
    responder.ExpectMessageBox("Для рисование фигур необходимо закончить полигон.", IDYES, 0);
    Press(At(100, 100));
    EXPECT_EQ(g_PolygonInProgress, 0);
    // Answering Yes closes the polygon, so its last slot carries the end mark, and the press
    // starts no shape band.
    EXPECT_EQ(g_PolygonEnd[g_PointCount], 1);
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
    EXPECT_EQ(g_ShapeBandActive, 0);
}

TEST_F(DrawPolygonTest, SnapPointOnASnapTargetIsRefusedWithTheAxisMagnetDown)
{
    g_CurrentTool = TOOL_SNAP_POINT;
    // Only shown snap points attract, so the button must be down for the second press to land on
    // the first snap point.
    g_Palette.ShowSnapPointsButton = BUTTON_DOWN;  // only shown snap points attract
    Stroke(At(10, 10), At(10, 10));
    ASSERT_EQ(g_SnapPointCount, 1);
    EXPECT_DOUBLE_EQ(g_SnapPointX[1], At(10, 10).x);
    EXPECT_DOUBLE_EQ(g_SnapPointY[1], At(10, 10).y);

    responder.ExpectMessageBox("Ставить привязку на привязке нет смысла.", IDOK, MB_ICONSTOP);
    // (12, 13) is 2 and 3 pixels away from the first snap point, close enough to hit it, so the
    // second snap point is refused.
    Stroke(At(12, 13), At(12, 13));
    EXPECT_EQ(g_SnapPointCount, 1);
}

TEST_F(DrawPolygonTest, SnapPointWithTypedCoordinatesTakesThemAndLetsGoOfTheLocks)
{
    g_CurrentTool = TOOL_SNAP_POINT;
    g_OriginX = kOriginX, g_OriginY = kOriginY, g_OriginZ = kOriginZ;
    g_DimensionFixed[2] = 1;
    g_DimensionFixed[3] = 1;
    // 110 locks fields 2 and 3, the same as the two g_DimensionFixed flags.
    g_DimensionFixedMask = 110;
    dlg->m_DimensionValueEdits[1].SetWindowText("20");
    dlg->m_DimensionValueEdits[2].SetWindowText("30");
    // The click's own place is overridden: x and y come from the typed values added to the origin,
    // and z stays at the origin's.
    Stroke(At(-70, 40), At(-70, 40));
    ASSERT_EQ(g_SnapPointCount, 1);
    EXPECT_DOUBLE_EQ(g_SnapPointX[1], kOriginX + 20.0);
    // Typed upwards: a typed 30 moves the point 30 down in model y.
    EXPECT_DOUBLE_EQ(g_SnapPointY[1], kOriginY - 30.0);  // typed upwards
    EXPECT_DOUBLE_EQ(g_SnapPointZ[1], kOriginZ);
    EXPECT_EQ(g_DimensionFixedMask, 0);
    EXPECT_EQ(g_DimensionFixed[2], 0);
    EXPECT_EQ(g_DimensionFixed[3], 0);
}

TEST_F(DrawPolygonTest, ViewBoxStrokeMakesABoxWhoseGroupIsSeenFromItsCentre)
{
    dlg->ApplyPlanePreset(PLANE_ZX);
    g_CurrentTool = TOOL_VIEW_BOX;
    // Answering No to adding more boxes means this box closes its group.
    responder.ExpectMessageBox("Добавить к этому боксу еще боксы", IDNO, MB_ICONEXCLAMATION);
    const CPoint from = At(-40, -20), to = At(60, 30);
    Stroke(from, to);

    ASSERT_EQ(g_LastViewBoxGroup, 0);
    EXPECT_EQ(g_LastViewBox[0], 0);
    // On plane ZX the origin's y is the fixed coordinate for the conversion from window to model.
    const auto model = [&](CPoint p) { return dlg->WindowToModel(p.x, p.y, g_OriginY); };
    // The four corners are the stroke's two ends plus the two mixed pairs, so the box spans the
    // rectangle from `from` to `to`.
    EXPECT_DOUBLE_EQ(g_ViewBoxCornerX[0][0][0], model(from).x);
    EXPECT_DOUBLE_EQ(g_ViewBoxCornerZ[0][0][0], model(from).z);
    EXPECT_DOUBLE_EQ(g_ViewBoxCornerX[0][1][0], model(to).x);
    EXPECT_DOUBLE_EQ(g_ViewBoxCornerZ[0][1][0], model(to).z);
    EXPECT_DOUBLE_EQ(g_ViewBoxCornerX[0][2][0], model(from).x);
    EXPECT_DOUBLE_EQ(g_ViewBoxCornerZ[0][2][0], model(to).z);
    EXPECT_DOUBLE_EQ(g_ViewBoxCornerX[0][3][0], model(to).x);
    EXPECT_DOUBLE_EQ(g_ViewBoxCornerZ[0][3][0], model(from).z);
    // The group's viewpoint is the rectangle's centre, halfway between the ends on x and on z.
    EXPECT_DOUBLE_EQ(g_ViewBoxGroupX[0], (model(from).x + model(to).x) / 2.0);
    EXPECT_DOUBLE_EQ(g_ViewBoxGroupZ[0], (model(from).z + model(to).z) / 2.0);
    EXPECT_EQ(g_ShowViewBoxes, 1);
    EXPECT_EQ(g_UndoKind, UNDO_VIEW_BOX);
    EXPECT_EQ(g_UndoAvailable, 1);
    // No: the next box opens a new group.
    EXPECT_EQ(g_CurrentViewBoxGroup, 1);
    EXPECT_EQ(g_NextViewBoxGroup, 1);
    EXPECT_EQ(g_NextViewBox, 0);
}

TEST_F(DrawPolygonTest, ViewBoxReleasedOutsideTheDrawingAreaLeavesNoBox)
{
    dlg->ApplyPlanePreset(PLANE_ZX);
    g_CurrentTool = TOOL_VIEW_BOX;
    Move(At(-40, -20));
    Press(At(-40, -20));
    // The press creates group 0 at once and starts a frame drag.
    ASSERT_EQ(g_LeftDragState, DRAG_FRAME);
    ASSERT_EQ(g_LastViewBoxGroup, 0);
    Release(CPoint(dlg->m_DrawingRect.left - 1, dlg->m_DrawingRect.top - 1));
    // Releasing outside the area removes the group the press created.
    EXPECT_EQ(g_LastViewBoxGroup, -1);
    EXPECT_EQ(g_LastViewBox[0], -1);
    EXPECT_EQ(g_FrameDragActive, 0);
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
}

TEST_F(DrawPolygonTest, TwentyFirstViewBoxGroupOrBoxIsRefused)
{
    struct FullCase {
        int currentGroup, nextGroup, nextBox;
    };
    // One case has the group index at capacity; the other has group 3 with its box index at the
    // per-group capacity. Either must refuse the press.
    const FullCase kCases[] = {{kViewBoxGroupCapacity, kViewBoxGroupCapacity, 0},
                               {3, 3, kViewBoxesPerGroup}};
    dlg->ApplyPlanePreset(PLANE_ZX);
    g_CurrentTool = TOOL_VIEW_BOX;
    for (const FullCase& c : kCases) {
        ResetTools();
        g_LastViewBoxGroup = -1;  // no viewpoint to hit
        g_CurrentViewBoxGroup = c.currentGroup;
        g_NextViewBoxGroup = c.nextGroup;
        g_NextViewBox = c.nextBox;
        responder.ExpectMessageBox("бокс", IDOK, MB_ICONSTOP);
        Press(At(0, 0));
        EXPECT_EQ(g_LeftDragState, DRAG_NONE) << c.nextGroup << "/" << c.nextBox;
        EXPECT_EQ(g_LastViewBoxGroup, -1) << c.nextGroup << "/" << c.nextBox;
    }
}

TEST_F(DrawPolygonTest, MotionBoundsNeedAnAutonomousObject)
{
    g_CurrentTool = TOOL_MOTION_BOUNDS;
    responder.ExpectMessageBox("Для нанесения границы движения необходим автономно управляемый объект.", IDOK,
                               MB_ICONSTOP);
    // After ResetTools no autonomous object exists, so the press is refused.
    Press(At(0, 0));
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
}

TEST_F(DrawPolygonTest, LampPressTakesTheLampUnderTheMouseAndKeepsItForLaterPresses)
{
    g_CurrentTool = TOOL_LAMPS;
    // Lamp 0 and the last lamp index are global and shared with other tests, so they are saved
    // here and put back at the end.
    const int savedLast = g_LastLampIndex;
    g_LastLampIndex = 0;
    EditorLamp& lamp = g_EditorLamp[0];
    const EditorLamp saved = lamp;
    lamp.X = At(30, 30).x, lamp.Y = At(30, 30).y, lamp.Z = 4.0;
    lamp.DX = lamp.DY = lamp.DZ = kNoOffset;

    // (60, 60) is 30 pixels from the lamp on each axis, too far to take it.
    Press(At(60, 60));  // away from every lamp, none taken yet
    EXPECT_EQ(g_LampGrabbed, 0);
    Release(At(60, 60));

    // (39, 21) is 9 pixels off the lamp's (30, 30) on each axis, which is near enough to take it.
    Press(At(39, 21));
    EXPECT_EQ(g_LampGrabbed, 1);
    EXPECT_EQ(g_CurrentLamp, 0);
    // The grab position records the lamp's z of 4.
    EXPECT_DOUBLE_EQ(g_LampGrabPosition.Z, 4.0);
    Release(At(39, 21));
    EXPECT_EQ(g_LampGrabbed, 1);  // stays taken after the release
    lamp = saved;
    g_LastLampIndex = savedLast;
}

}  // namespace
