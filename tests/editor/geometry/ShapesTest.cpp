// The shape generators: the points each shape puts into the stream, the
// ball's quadrilaterals, the cylinder's sides and when it refuses them, the
// texture of the quadrilaterals, the refusals that leave the stream alone,
// the shape tool's band radius, the wall table and the properties dialog.
#include "PolygonStreamFixture.h"

#include "shell/PointStream.h"
#include "geometry/Soistva_Figyri.h"
#include "platform/qt/testing/ModalDriver.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::test::MouseAction;

// Tolerance for points that the generators compute with trigonometry.
constexpr double kTolerance = 1e-9;
// Passed to ExpectMessageBox as a fragment of the capacity refusal, as are several shorter texts
// below.
constexpr char kCapacityBox[] = "точки чертежа";

// Fixture for shape tests: it selects the shape tool and clears the cylinder state. On teardown it
// empties the whole drawing and restores the shape kind and segment count that were read when the
// fixture was constructed.
class ShapesTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        g_CurrentTool = TOOL_SHAPE;
        g_CylinderStep = 0;
        for (CylinderRing& ring : g_CylinderRings)
            ring = CylinderRing{};
    }

    void TearDown() override
    {
        // The full capacity is cleared because the capacity test builds the stream up to its end.
        ClearSlots(0, kDrawingPointCapacity);
        // m_Kind and m_Segments are read by member initialisers, before SetUp or any test changes
        // the globals.
        g_ShapeKind = m_Kind, g_ShapeSegments = m_Segments, g_ShapeRadius = 0.0;
        g_CylinderStep = 0;
        g_CylinderRadius1 = g_CylinderRadius2 = 0.0;
        g_WallCount = 0;
        PolygonStreamFixture::TearDown();
    }

    // The drag start serves as each shape's centre, or as a rectangle's first corner.
    static void SetCentre(double x, double y, double z) { g_DragStartX = x, g_DragStartY = y, g_DragStartZ = z; }

    static void ExpectPoints(int first, const std::vector<Point3>& expected, const char* what)
    {
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const int slot = first + static_cast<int>(k);
            EXPECT_NEAR(g_PointX[slot], expected[k].x, kTolerance) << what << ", point " << k;
            EXPECT_NEAR(g_PointY[slot], expected[k].y, kTolerance) << what << ", point " << k;
            EXPECT_NEAR(g_PointZ[slot], expected[k].z, kTolerance) << what << ", point " << k;
        }
    }

    // Each closed polygon has exactly one end mark, so counting end marks from slot 1 counts the
    // polygons.
    static int ClosedPolygons()
    {
        int count = 0;
        for (int slot = 1; slot <= g_PointCount; ++slot)
            count += g_PolygonEnd[slot] == 1 ? 1 : 0;
        return count;
    }

    // One cylinder ring as the shape release makes it: a circle of `radius`
    // pixels about `centre`, then the next step.
    void MakeRing(Point3 centre, double radius)
    {
        // The first ring's radius goes to g_CylinderRadius1 and the second's to g_CylinderRadius2.
        // The step advances even when GenerateCircle refuses the ring.
        SetCentre(centre.x, centre.y, centre.z);
        g_ShapeRadius = radius;
        dlg->GenerateCircle();
        if (g_CylinderStep == 0)
            g_CylinderRadius1 = g_ShapeRadius;
        else
            g_CylinderRadius2 = g_ShapeRadius;
        ++g_CylinderStep;
    }

    // The third stroke of the cylinder.
    void MakeSides()
    {
        g_CylinderStep = 0;
        // The larger radius is moved into g_CylinderRadius1 before the sides are made. The by-size
        // test takes the girth from that radius.
        g_CylinderRadius1 = std::max(g_CylinderRadius1, g_CylinderRadius2);
        dlg->GenerateCylinderSides();
    }

    // Two rings of `segments` about the Z axis, 50 apart, radii 10 and 20.
    void MakeRings(int segments)
    {
        // With 4 segments, each ring takes six slots (five points and a closing copy), so two
        // rings leave a count of 12.
        g_ShapeKind = SHAPE_CYLINDER;
        g_ShapeSegments = segments;
        MakeRing({0, 0, 0}, 10);
        MakeRing({0, 0, 50}, 20);
    }

    const int m_Kind = g_ShapeKind;
    const int m_Segments = g_ShapeSegments;
};

TEST_F(ShapesTest, CircleHasItsPointsOnTheRingInEachPlane)
{
    struct PlaneCase {
        int plane;
        std::vector<Point3> points;  // at 0, 90, 180, 270 and 360 degrees
    };
    // With 4 segments, points fall at 0, 90, 180, 270 and 360 degrees, starting 10 below the
    // centre on the plane's first axis. PLANE_FREE lays the circle out exactly as PLANE_YX does.
    const PlaneCase kCases[] = {
        {PLANE_YX, {{100, 190, 300}, {110, 200, 300}, {100, 210, 300}, {90, 200, 300}, {100, 190, 300}}},
        {PLANE_YZ, {{100, 190, 300}, {100, 200, 310}, {100, 210, 300}, {100, 200, 290}, {100, 190, 300}}},
        {PLANE_ZX, {{100, 200, 290}, {110, 200, 300}, {100, 200, 310}, {90, 200, 300}, {100, 200, 290}}},
        // Started on a snap target in the free view: plane YX through it.
        {PLANE_FREE, {{100, 190, 300}, {110, 200, 300}, {100, 210, 300}, {90, 200, 300}, {100, 190, 300}}},
    };
    g_ShapeSegments = 4;
    g_Zoom = 2.0;
    for (const PlaneCase& c : kCases) {
        g_DrawingPlane = c.plane;
        const int first = g_PointCount + 1;
        SetCentre(100, 200, 300);
        // At zoom 2 the radius stays 10 units: the generator neither scales it nor changes it.
        g_ShapeRadius = 10.0;  // units, whatever the zoom

        dlg->GenerateCircle();

        // Points occupy first..first+5, and the closing copy at first+5 repeats the first point.
        ASSERT_EQ(g_PointCount, first + 5) << c.plane;  // five points and the closing copy
        ExpectPoints(first, c.points, "circle");
        ExpectPoints(first + 5, {c.points.front()}, "closing copy");
        EXPECT_EQ(g_PolygonEnd[first + 5], 1) << c.plane;
        EXPECT_DOUBLE_EQ(g_ShapeRadius, 10.0) << c.plane;
        EXPECT_EQ(g_PolygonInProgress, 0) << c.plane;
        // The free plane is not switched to the plane the circle was drawn in.
        EXPECT_EQ(g_DrawingPlane, c.plane);
    }
}

TEST_F(ShapesTest, RectangleHasFourCornersInEachPlaneWhateverTheSegmentCount)
{
    struct PlaneCase {
        int plane;
        std::vector<Point3> corners;
    };
    const PlaneCase kCases[] = {
        {PLANE_YX, {{1, 2, 3}, {7, 2, 3}, {7, 8, 3}, {1, 8, 3}, {1, 2, 3}}},
        {PLANE_YZ, {{1, 2, 3}, {1, 2, 9}, {1, 8, 9}, {1, 8, 3}, {1, 2, 3}}},
        {PLANE_ZX, {{1, 2, 3}, {7, 2, 3}, {7, 2, 9}, {1, 2, 9}, {1, 2, 3}}},
    };
    // Nine segments are ignored: a rectangle always has four corners and a closing copy.
    g_ShapeSegments = 9;
    for (const PlaneCase& c : kCases) {
        g_DrawingPlane = c.plane;
        const int first = g_PointCount + 1;
        SetCentre(1, 2, 3);
        // The corners run from the centre (1,2,3) to the drag end (7,8,9), using the two axes of
        // the plane.
        g_DragEndX = 7, g_DragEndY = 8, g_DragEndZ = 9;

        dlg->GenerateRectangle();

        ASSERT_EQ(g_PointCount, first + 4) << c.plane;
        ExpectPoints(first, c.corners, "rectangle");
        EXPECT_EQ(g_PolygonEnd[first + 4], 1) << c.plane;
    }
}

TEST_F(ShapesTest, BallHasOneQuadrilateralPerLongitudeBandAndLatitudeRow)
{
    struct BallCase {
        int segments;
        // Example: N=7 gives steps of 51 and 25 degrees. That makes 8 bands (51*7=357, so an
        // eighth band reaches past 360) and 8 rows, 64 quads in all. N=12 gives 12*12=144.
        int quads;  // (360 div N, 180 div N) whole-degree steps, the last reaching past
    };
    const BallCase kCases[] = {{12, 144}, {7, 64}, {4, 16}, {5, 25}};
    for (const BallCase& c : kCases) {
        ClearSlots(0, g_PointCount + 1);
        g_PointCount = 0;
        g_ShapeSegments = c.segments;
        SetCentre(10, 20, 30);
        g_ShapeRadius = 40.0;

        dlg->GenerateBall();

        EXPECT_EQ(ClosedPolygons(), c.quads) << c.segments;
        // Each quad takes five slots (four corners and a closing copy), so the count is quads*5.
        EXPECT_EQ(g_PointCount, c.quads * 5) << c.segments;
        // The first point is the south pole: the centre's z of 30 minus the radius of 40.
        ExpectPoints(1, {{10, 20, -10}}, "south pole");  // the poles lie on Z through the centre
        for (int slot = 1; slot <= g_PointCount; ++slot) {
            const double r = std::hypot(g_PointX[slot] - 10, g_PointY[slot] - 20, g_PointZ[slot] - 30);
            ASSERT_NEAR(r, 40.0, 1e-6) << c.segments << ", slot " << slot;
        }
    }
}

TEST_F(ShapesTest, SegmentCountsOutsideTheShapesRangeAreRefusedWithNothingMade)
{
    struct RefusalCase {
        void (COrtavelDlg::*generator)();
        int segments;
        const char* message;
    };
    // A ball must have 4 to 180 segments, and a circle at least 3. A refusal shows a stop box,
    // adds no points, makes no undo and keeps the radius.
    const RefusalCase kCases[] = {
        {&COrtavelDlg::GenerateBall, 3, "Шар не может состоять менене чем из четырех граней."},
        {&COrtavelDlg::GenerateBall, 181, "Шар не может состоять более чем из 180 граней."},
        {&COrtavelDlg::GenerateBall, 100000, "Шар не может состоять более чем из 180 граней."},
        {&COrtavelDlg::GenerateCircle, 2, "Окружность не может состоять менене чем из трех граней."},
    };
    for (const RefusalCase& c : kCases) {
        g_ShapeSegments = c.segments;
        g_ShapeRadius = 40.0;
        responder.ExpectMessageBox(c.message, IDOK, MB_ICONSTOP);

        ((*dlg).*c.generator)();

        EXPECT_TRUE(responder.AllConsumed()) << c.segments;
        EXPECT_EQ(g_PointCount, 0) << c.segments;
        EXPECT_EQ(g_UndoAvailable, 0) << c.segments;
        EXPECT_DOUBLE_EQ(g_ShapeRadius, 40.0) << c.segments;
    }
}

TEST_F(ShapesTest, ShapeThatDoesNotFitIsRefusedBeforeAnyPointIsAppended)
{
    struct CapacityCase {
        const char* shape;
        void (COrtavelDlg::*generator)();
        int segments;
        int freeSlots;  // one short of what the shape needs
    };
    // Most free counts are one short of need. A 12-segment circle needs 14 slots (13 points and a
    // closing copy), a 4-segment ball needs 80 and a rectangle needs 5. The huge circle and the
    // 180-segment ball need far more than the room given.
    const CapacityCase kCases[] = {
        {"circle", &COrtavelDlg::GenerateCircle, 12, 13},
        {"circle of a huge count", &COrtavelDlg::GenerateCircle, 2147483647, 100},
        {"ball", &COrtavelDlg::GenerateBall, 4, 79},
        {"ball of 180", &COrtavelDlg::GenerateBall, 180, DrawingPointRoom()},
        {"rectangle", &COrtavelDlg::GenerateRectangle, 4, 4},
    };
    for (const CapacityCase& c : kCases) {
        const int start = DrawingPointRoom() - c.freeSlots;
        g_PointCount = start;
        // The starting slot is marked as a closing point so the stream before it looks complete.
        // It is unmarked again at the end of each case.
        g_PolygonEnd[start] = 1;
        g_ShapeSegments = c.segments;
        SetCentre(0, 0, 0);
        g_DragEndX = g_DragEndY = 5.0;
        g_ShapeRadius = 40.0;
        responder.ExpectMessageBox(kCapacityBox, IDOK, MB_ICONSTOP);

        ((*dlg).*c.generator)();

        EXPECT_TRUE(responder.AllConsumed()) << c.shape;
        EXPECT_EQ(g_PointCount, start) << c.shape;
        // No end mark past the start shows that no point was appended before the refusal.
        EXPECT_EQ(g_PolygonEnd[start + 1], 0) << c.shape;
        EXPECT_EQ(g_PolygonInProgress, 0) << c.shape;
        EXPECT_EQ(g_UndoAvailable, 0) << c.shape;
        EXPECT_DOUBLE_EQ(g_ShapeRadius, 40.0) << c.shape;
        g_PolygonEnd[start] = 0;
    }
}

TEST_F(ShapesTest, CylinderSidesJoinEachRingPointToItsPartner)
{
    MakeRings(4);
    ASSERT_EQ(g_PointCount, 12);  // two rings of five points and a closing copy

    MakeSides();

    // Four sides of five slots each are added. The first side starts at slot 13.
    ASSERT_EQ(g_PointCount, 12 + 4 * 5);
    EXPECT_EQ(ClosedPolygons(), 2 + 4);
    // The first side: ring points 1 and 2, then their partners 8 and 7.
    ExpectPoints(13, {{0, -10, 0}, {10, 0, 0}, {20, 0, 50}, {0, -20, 50}, {0, -10, 0}}, "first side");
    // Stretched: a quarter of the texture across each side, 1.0 down.
    const double kU[] = {1.0, 0.75, 0.75, 1.0, 1.0};
    const double kV[] = {0.0, 0.0, 1.0, 1.0, 0.0};
    for (int k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(g_PointTexU[13 + k], kU[k]) << k;
        EXPECT_DOUBLE_EQ(g_PointTexV[13 + k], kV[k]) << k;
    }
    EXPECT_EQ(g_CylinderStep, 0);
}

TEST_F(ShapesTest, CylinderReplicatedBySizeSetsTheMappingCountsFromGirthAndHeight)
{
    g_TextureMapping.Replication = REPLICATE_BY_SIZE;
    g_TextureMapping.BlockWidth = 10.0;
    g_TextureMapping.BlockHeight = 25.0;
    MakeRings(4);

    MakeSides();

    // CountAcross is the larger ring's girth over the block width, 2π·20/10, about 12.57.
    // CountDown is the 50 between the rings over 25, which is 2, and the second ring's V takes
    // that value.
    EXPECT_NEAR(g_TextureMapping.CountAcross, 2 * 20 * 3.14159265359 / 10.0, 1e-9);  // the larger ring
    EXPECT_DOUBLE_EQ(g_TextureMapping.CountDown, 2.0);                               // 50 between the rings
    EXPECT_DOUBLE_EQ(g_PointTexV[13 + 2], 2.0);
}

TEST_F(ShapesTest, CylinderWhoseRingsAreNoLongerTheLastTwoPolygonsMakesNoSides)
{
    struct StaleCase {
        const char* what;
        int secondRingSegments;
        std::function<void()> between;
        const char* box;  // the refusal the user sees, if any
    };
    // The lambda captures the window pointer, so it can call the generator when the case runs.
    COrtavelDlg* window = dlg.get();
    // Sides are made only while the last two polygons are two rings of the same count. A second
    // ring refused by the circle generator leaves only one ring, and no sides box appears.
    const StaleCase kCases[] = {
        {"a rectangle drawn after the rings", 4,
         [window] {
             g_DragEndX = g_DragEndY = 30.0;
             window->GenerateRectangle();
         },
         "Кольца цилиндра"},
        {"the second ring taken away", 4, [] { g_PointCount -= 6; }, "Кольца цилиндра"},
        {"rings of different counts", 5, nullptr, "Кольца цилиндра"},
        {"a second ring of too few segments", 2, nullptr, nullptr},
    };
    for (const StaleCase& c : kCases) {
        ClearSlots(0, g_PointCount + 1);
        g_PointCount = 0;
        g_ShapeKind = SHAPE_CYLINDER;
        g_ShapeSegments = 4;
        MakeRing({0, 0, 0}, 10);
        g_ShapeSegments = c.secondRingSegments;
        if (c.secondRingSegments < 3)
            responder.ExpectMessageBox("Окружность не может", IDOK, MB_ICONSTOP);
        MakeRing({0, 0, 50}, 20);
        if (c.between)
            c.between();
        const int before = g_PointCount;
        if (c.box)
            responder.ExpectMessageBox(c.box, IDOK, MB_ICONSTOP);

        MakeSides();

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        // A stale cylinder adds no sides and still resets the step to 0.
        EXPECT_EQ(g_PointCount, before) << c.what;
        EXPECT_EQ(g_CylinderStep, 0) << c.what;
    }
}

TEST_F(ShapesTest, BallQuadrilateralsShareOneTextureOrAllStayUntexturedWithOneBox)
{
    struct TextureCase {
        const std::string* picture;
        int textured;
        int uploads;
        const char* box;  // the one box of a picture that cannot be read
    };
    // With texture fill on, a readable picture is uploaded once and its id is shared by all 16
    // quads. A missing picture shows a single box naming the file, leaves every quad untextured
    // and uploads nothing.
    const TextureCase kCases[] = {{&kTextureBmp, 1, 1, nullptr}, {&kMissingBmp, 0, 0, "no_such_picture.bmp"}};
    g_ShapeSegments = 4;
    for (const TextureCase& c : kCases) {
        ClearSlots(0, g_PointCount + 1);
        g_PointCount = 0;
        g_LoadedTextureCount = 0;
        g_Palette.FillTextureButton = BUTTON_DOWN;
        g_CurrentTexture = *c.picture;
        SetCentre(0, 0, 0);
        g_ShapeRadius = 40.0;
        if (c.box)
            responder.ExpectMessageBox(c.box, IDOK);

        dlg->GenerateBall();

        ASSERT_EQ(g_PointCount, 16 * 5) << *c.picture;
        EXPECT_TRUE(responder.AllConsumed()) << *c.picture;
        // Attribute slots sit every five slots, starting at 0.
        for (int attribute = 0; attribute < g_PointCount; attribute += 5) {
            EXPECT_EQ(g_PolygonTextured[attribute], c.textured) << *c.picture << ", quad at " << attribute;
            EXPECT_EQ(g_PolygonTextureId[attribute], g_PolygonTextureId[0]) << *c.picture;
        }
        EXPECT_EQ(g_LoadedTextureCount, c.uploads) << *c.picture;
        // A failed picture does not release the texture fill button.
        EXPECT_EQ(g_Palette.FillTextureButton, BUTTON_DOWN) << *c.picture;
    }
}

TEST_F(ShapesTest, BandRadiusIsTheDistanceFromThePressToTheCursorAndLeavesTheShapeRadiusAlone)
{
    struct BandCase {
        int kind;
        int cylinderStep;
    };
    const BandCase kCases[] = {
        {SHAPE_CIRCLE, 0}, {SHAPE_BALL, 0}, {SHAPE_CYLINDER, 1},
        {SHAPE_CYLINDER, 2},  // the sides' stroke shows no band
        {SHAPE_RECTANGLE, 0},
    };
    g_LastPointScreenX = 100.0, g_LastPointScreenY = 100.0;
    // The cursor (103,104) lies 3 and 4 from the last point (100,100), so the band radius is 5.
    EXPECT_DOUBLE_EQ(ShapeDragRadius(103.0, 104.0), 5.0);
    for (const BandCase& c : kCases) {
        g_ShapeKind = c.kind;
        g_CylinderStep = c.cylinderStep;
        g_ShapeRadius = 7.0;
        g_OverlayMouseX = 103.0, g_OverlayMouseY = 104.0;

        dlg->DrawShapeRubberBand();

        // Drawing the band, whatever the shape and cylinder step, leaves g_ShapeRadius at 7.
        EXPECT_DOUBLE_EQ(g_ShapeRadius, 7.0) << c.kind << ", step " << c.cylinderStep;
    }
}

// The release takes the radius from the drag itself: released with no move
// after the press, no band was ever drawn out to the release point.
TEST_F(ShapesTest, CircleTakesItsRadiusFromTheDragEvenWithNoBandDrawnToItsEnd)
{
    struct DragCase {
        const char* name;
        bool moveFirst;
    };
    const DragCase kCases[] = {{"moved, then released", true}, {"released with no move", false}};
    const CPoint press(static_cast<int>(kCx), static_cast<int>(kCy));
    // The release is 24 right and 32 up of the press, which is 40 pixels and so 20 units at zoom
    // 2.
    const CPoint release(press.x + 24, press.y - 32);  // 40 pixels, 20 units at zoom 2
    for (const DragCase& c : kCases) {
        ResetDrawingState();
        g_CurrentTool = TOOL_SHAPE;
        g_ShapeKind = SHAPE_CIRCLE;
        g_ShapeSegments = 4;
        g_ShapeRadius = 0.0;
        g_Zoom = 2.0;
        // The offsets are recomputed after the zoom change so that ScreenToPlane matches the
        // mapping the window uses.
        UpdateScreenOffsets();

        platform::test::SendMouse(*dlg, MouseAction::Move, press);
        platform::test::SendMouse(*dlg, MouseAction::LeftDown, press);
        if (c.moveFirst)
            platform::test::SendMouse(*dlg, MouseAction::Move, release);
        platform::test::SendMouse(*dlg, MouseAction::LeftUp, release);
        // Queued mouse events are processed before the result is checked.
        platform::test::PumpEvents();

        ASSERT_EQ(g_PointCount, 6) << c.name;  // five points and the closing copy
        EXPECT_DOUBLE_EQ(g_ShapeRadius, 20.0) << c.name;
        // The five points (four and the repeat) must lie 20 units from the press, measured in x
        // and y.
        const ModelPoint centre = ScreenToPlane(press);
        for (int slot = 1; slot <= 5; ++slot)
            EXPECT_NEAR(std::hypot(g_PointX[slot] - centre.x, g_PointY[slot] - centre.y), 20.0, kTolerance)
                << c.name << ", point " << slot;
    }
}

TEST_F(ShapesTest, WallTableRefusesTheSegmentBeyondItsRoom)
{
    // With the table full, one more segment is refused with a stop box and the count stays at
    // capacity.
    g_WallCount = kWallSegmentCapacity;
    responder.ExpectMessageBox("направляющие стен", IDOK, MB_ICONSTOP);

    dlg->AddWallSegment();

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(g_WallCount, kWallSegmentCapacity);
}

// ---------------------------------------------------------------------------
// The properties dialog

class ShapePropertiesDialogTest : public ::testing::Test {
protected:
    // The editor's resources are registered so the properties dialog can be built from them.
    void SetUp() override { RegisterEditorResources(); }

    ScriptedResponder responder;
};

TEST_F(ShapePropertiesDialogTest, EachShapeRefusesItsOwnCountsAndNamesItselfInTheCaption)
{
    struct CountCase {
        int kind;
        const char* typed;
        const char* refusal;  // nullptr: accepted
    };
    // Circle and cylinder need at least 3 segments, and the ball 4 to 180. A rectangle refuses 5
    // and accepts 4.
    const CountCase kCases[] = {
        {SHAPE_CIRCLE, "2", "Окружность не может состоять менене чем из трех граней."},
        {SHAPE_CIRCLE, "3", nullptr},
        {SHAPE_CIRCLE, "500", nullptr},
        {SHAPE_BALL, "3", "Шар не может состоять менене чем из четырех граней."},
        {SHAPE_BALL, "181", "Шар не может состоять более чем из 180 граней."},
        {SHAPE_BALL, "180", nullptr},
        {SHAPE_CYLINDER, "2", "Цилиндр не может состоять менене чем из трех граней."},
        {SHAPE_CYLINDER, "3", nullptr},
        {SHAPE_RECTANGLE, "5", "Прямоугольник должен содержать четыре вершины."},
        {SHAPE_RECTANGLE, "4", nullptr},
    };
    // Indexed directly by the shape kind, with entry 0 unused.
    const char* kCaptions[] = {"", "Свойства Окружности", "Свойства Шара", "Свойства Цилиндра",
                               "Свойства Прямоугольника"};
    for (const CountCase& c : kCases) {
        CSoistva_Figyri dialog;
        dialog.m_Kind = c.kind;
        dialog.m_Segments = 12;
        // The dialog is opened without blocking so the test can type in it and press its buttons.
        ASSERT_TRUE(dialog.BeginModal());
        EXPECT_EQ(dialog.GetWindowText(), kCaptions[c.kind]);
        dialog.SetDlgItemText(IDC_SHAPE_SEGMENTS, c.typed);
        if (c.refusal)
            responder.ExpectMessageBox(c.refusal, IDOK, MB_ICONSTOP);

        dialog.PressButton(IDOK);

        EXPECT_TRUE(responder.AllConsumed()) << c.kind << " " << c.typed;
        // A refused count keeps the dialog open. An accepted one closes it and stores the typed
        // count in m_Segments.
        EXPECT_EQ(dialog.IsModalEnded(), c.refusal == nullptr) << c.kind << " " << c.typed;
        if (c.refusal == nullptr) {
            EXPECT_EQ(dialog.m_Segments, std::stoi(c.typed)) << c.kind;
        }
        // A dialog left open by a refusal is destroyed before the next case.
        if (dialog.IsWindow())
            dialog.DestroyWindow();
    }
}

// Fixture that opens the main window and restores the shape kind and segment count that were read
// when it was constructed.
class ShapePropertiesCommandTest : public MainWindowFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartMainWindow()); }
    void TearDown() override
    {
        g_ShapeKind = m_Kind, g_ShapeSegments = m_Segments;
        CloseMainWindow();
    }

    ScriptedResponder responder;
    const int m_Kind = g_ShapeKind;
    const int m_Segments = g_ShapeSegments;
};

TEST_F(ShapePropertiesCommandTest, AcceptedCountBecomesTheSharedCountAndClosingKeepsIt)
{
    struct CommandCase {
        int kind;
        UINT button;
        int segments;  // g_ShapeSegments afterwards, from 12
    };
    // OK on the rectangle's dialog stores 4 even from 12, because that dialog opens with four.
    // Cancel keeps 12. The ball accepts the 12 it opened with.
    const CommandCase kCases[] = {
        {SHAPE_RECTANGLE, IDOK, 4},  // the rectangle's dialog opens with four
        {SHAPE_RECTANGLE, IDCANCEL, 12},
        {SHAPE_BALL, IDOK, 12},
    };
    for (const CommandCase& c : kCases) {
        g_ShapeKind = c.kind;
        g_ShapeSegments = 12;
        // The button is copied into a local so the lambda captures it by value.
        const UINT button = c.button;
        responder.ExpectModalDialog([button](CDialog& d) { d.PressButton(button); });

        dlg->OnCommand(ID_SHAPE_PROPERTIES);

        EXPECT_TRUE(responder.AllConsumed()) << c.kind;
        EXPECT_EQ(g_ShapeSegments, c.segments) << c.kind << " " << c.button;
        EXPECT_EQ(g_ShapeKind, c.kind);
    }
}

}  // namespace
