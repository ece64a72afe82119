// Placing an inserted object: turned to its project heading, its reference
// point on its target, scaled by its size; and the common end of every
// placement, which closes an open polygon and returns to plane ZX.
#include "PlacementFixture.h"

#include <numbers>

namespace {

class ObjectPlacementTest : public PlacementFixture {};

TEST_F(ObjectPlacementTest, InsertedStaticObjectStandsOnTheMarkerTurnedToHeadingZeroAndScaled)
{
    // In its document the object's insertion point was (300, 0, 250), facing +x
    // (heading 90), at size 0.5.
    AddStaticObject({300, 0, 250}, {350, 0, 250}, 90.0, 0.5,
                    {{300, 0, 250}, {340, 0, 250}, {300, -20, 230}, {310, 6, 270}});
    g_OriginMarkerX = 120, g_OriginMarkerY = 40, g_OriginMarkerZ = -60;

    dlg->PlaceInsertedStaticObject();

    // P ends at marker + 0.5 * R(P - A), R the turn by -90 degrees: (u, v, w) -> (w, v, -u).
    ExpectNear(StaticPoint(1), {120, 40, -60}, "point on the insertion point");
    ExpectNear(StaticPoint(2), {120, 40, -80}, "point 40 along +x");
    ExpectNear(StaticPoint(3), {110, 30, -60}, "point below and toward -z");
    ExpectNear(StaticPoint(4), {130, 43, -65}, "point off every axis");
    ExpectNear(StaticPosition(), {120, 40, -60}, "position point");
    // Turned and moved, but not scaled: it keeps its distance of 50.
    ExpectNear(StaticDirection(), {120, 40, -110}, "direction point");
    EXPECT_EQ(g_StaticYaw[0], 0.0);
    EXPECT_EQ(g_DrawingPlane, PLANE_ZX);
    EXPECT_DOUBLE_EQ(g_ViewPitch, -std::numbers::pi / 2);
    EXPECT_EQ(g_Palette.PlaneZXButton, BUTTON_DOWN);
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(ObjectPlacementTest, InsertedAutonomousObjectAtHeadingZeroAndSizeOneIsOnlyMoved)
{
    g_LastAutonomousObject = 0;
    g_AutonomousPointCount.Reallocate(1);
    g_AutonomousPointCount[0] = 2;
    ReallocateAutonomousPointTables(3, 1);
    g_AutonomousPointX[1][0] = 10, g_AutonomousPointY[1][0] = 2, g_AutonomousPointZ[1][0] = -5;
    g_AutonomousPointX[2][0] = 30, g_AutonomousPointY[2][0] = 4, g_AutonomousPointZ[2][0] = 15;
    g_AutonomousPositionX[0] = 20, g_AutonomousPositionY[0] = 0, g_AutonomousPositionZ[0] = 5;
    g_AutonomousDirectionX[0] = 20, g_AutonomousDirectionY[0] = 0, g_AutonomousDirectionZ[0] = -45;
    g_AutonomousInsertHeading[0] = 0.0;
    g_AutonomousHeading[0] = 0.0;
    g_AutonomousSizeCoefficient[0] = 1.0;
    g_OriginMarkerX = 500, g_OriginMarkerY = 100, g_OriginMarkerZ = 50;

    dlg->PlaceInsertedAutonomousObject();

    const double dx = 480, dy = 100, dz = 45;  // marker - position
    EXPECT_NEAR(g_AutonomousPointX[1][0], 10 + dx, 1e-9);
    EXPECT_NEAR(g_AutonomousPointY[1][0], 2 + dy, 1e-9);
    EXPECT_NEAR(g_AutonomousPointZ[1][0], -5 + dz, 1e-9);
    EXPECT_NEAR(g_AutonomousPointX[2][0], 30 + dx, 1e-9);
    EXPECT_NEAR(g_AutonomousPointZ[2][0], 15 + dz, 1e-9);
    EXPECT_NEAR(g_AutonomousDirectionZ[0], -45 + dz, 1e-9);
    EXPECT_EQ(g_AutonomousHeading[0], 0.0);
}

// The closing point goes after the stream's last point, whatever slot the
// shared loop cursor was left on.
TEST_F(ObjectPlacementTest, PlacementClosesAnOpenPolygonAfterTheLastPointWithItsFirstPoint)
{
    struct PlaneCase {
        int plane;
        const char* message;
    };
    const PlaneCase kCases[] = {
        {PLANE_YX, "             Чертеж устанавливается в плоскость XZ.\n"
                   "Незавершенный полигон будет завершен автоматически."},
        {PLANE_ZX, "Незавершенный полигон будет завершен автоматически."},
    };
    for (const PlaneCase& c : kCases) {
        EmptyScene();
        responder.boxes.clear();
        dlg->ApplyPlanePreset(c.plane);
        AddStaticObject({0, 0, 0}, {0, 0, -50}, 0.0, 1.0, {{0, 0, 0}});
        StartOpenTriangle();
        g_PointIndex = 1;  // where some walk over the points left it
        responder.ExpectMessageBox("Незавершенный полигон", IDOK, 0);

        dlg->PlaceInsertedStaticObject();

        ASSERT_EQ(responder.boxes.size(), 1u) << c.plane;
        EXPECT_EQ(responder.boxes[0].text, c.message);
        EXPECT_EQ(g_PointCount, 4) << c.plane;
        EXPECT_EQ(g_PolygonEnd[4], 1) << c.plane;
        EXPECT_EQ(g_PointX[4], 400.0) << c.plane;
        EXPECT_EQ(g_PointY[4], 300.0) << c.plane;
        EXPECT_EQ(g_PointX[2], 460.0) << "an earlier point was overwritten, plane " << c.plane;
        EXPECT_EQ(g_PolygonInProgress, 0) << c.plane;
        EXPECT_EQ(g_DrawingPlane, PLANE_ZX) << c.plane;
    }
}

}  // namespace
