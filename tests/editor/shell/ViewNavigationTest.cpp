// Right-button navigation: the zoom drag and its limits, the zoom frame, the
// pan by drawing plane and the orbit step, checked on the view tables.
#include "ViewFixture.h"

#include <cmath>
#include <numbers>

namespace {

// Allowed error for the orbit comparisons. The zoom and pan checks use their own bounds.
constexpr double kTolerance = 1e-9;

// The drawing area is fixed at 800 × 600, which the zoom frame cases replace per case.
class ViewNavigationTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        g_DrawingAreaWidth = 800;
        g_DrawingAreaHeight = 600;
    }

    // The displayed model point that the screen rule puts at client (x, y).
    static double ShownAtX(double x) { return (x - g_ScreenOffsetX - g_ScreenPanX) / g_Zoom; }
    static double ShownAtY(double y) { return (y - g_ScreenOffsetY - g_ScreenPanY) / g_Zoom; }
    static double ClientX(double shownX) { return shownX * g_Zoom + g_ScreenOffsetX + g_ScreenPanX; }
    static double ClientY(double shownY) { return shownY * g_Zoom + g_ScreenOffsetY + g_ScreenPanY; }

    // The glyph stays attached to the origin marker's screen position.
    static void ExpectGlyphOnMarker()
    {
        EXPECT_NEAR(DrawnGlyphX(0), ScreenX(g_OriginMarkerX, g_OriginMarkerOffsetX), 1e-6);
        EXPECT_NEAR(DrawnGlyphY(0), ScreenY(g_OriginMarkerY, g_OriginMarkerOffsetY), 1e-6);
        EXPECT_NEAR(DrawnGlyphZ(0), ScreenDepth(g_OriginMarkerZ, g_OriginMarkerOffsetZ), 1e-6);
    }

    // Origin marker away from the centre, glyph laid out on it.
    void PlaceOriginMarker()
    {
        // The marker is 120 pixels left of and 80 below the view centre, so a zoom or pan about
        // the centre must visibly move it and carry the glyph along.
        g_OriginMarkerX = kCx - 120;
        g_OriginMarkerY = kCy + 80;
        g_OriginMarkerZ = 0;
        // The flag is held at 0 only for the length of the preset call and set back to 1 after it.
        g_RedrawAfterReproject = 0;
        dlg->ApplyPlanePreset(PLANE_YX);
        g_RedrawAfterReproject = 1;
    }

    // The glyph put back on the marker after a test changed the view directly.
    void ReprojectQuietly()
    {
        g_RedrawAfterReproject = 0;
        dlg->UpdateViewOffsets();
        g_RedrawAfterReproject = 1;
    }
};

struct ZoomDragCase {
    double zoom;
    int pressY;
    double mouseY;
    double expectedZoom;
};
// Every case fits zoom × (1 + (pressY − mouseY) / 500), clamped to the range 0.01 to 100. For
// example, 60 × (1 + 300/500) = 96, while 90 gives 144 and is capped at 100.
const ZoomDragCase kZoomDrags[] = {
    {1.0, 300, 250, 1.1},     // 50 pixels up: a tenth larger
    {1.0, 300, 350, 0.9},     // 50 pixels down: a tenth smaller
    {2.0, 300, 800, 0.01},    // 500 pixels down would reach zero
    {2.0, 300, 1300, 0.01},   // beyond it the zoom would turn negative
    {60.0, 300, 0, 96.0},
    {90.0, 300, 0, 100.0},    // capped
    {0.01, 300, 310, 0.01},   // held at the lower limit
};

TEST_F(ViewNavigationTest, ZoomDragScalesByTheVerticalMovementWithinTheLimits)
{
    PlaceOriginMarker();
    for (const ZoomDragCase& c : kZoomDrags) {
        SCOPED_TRACE(c.mouseY);
        g_Zoom = c.zoom;
        // The screen offsets are recomputed for the case's zoom before the drag, so the centre
        // check compares against a consistent starting view.
        UpdateScreenOffsets();
        ReprojectQuietly();
        g_ViewDragY = c.pressY;
        g_OverlayMouseY = c.mouseY;
        dlg->ZoomByDrag();
        EXPECT_NEAR(g_Zoom, c.expectedZoom, 1e-12);
        // The drag's reference point moves to the mouse, truncated, so the next step scales only
        // by movement since this one.
        EXPECT_EQ(g_ViewDragY, static_cast<int>(c.mouseY));
        // Zooming scales about the view centre.
        EXPECT_NEAR(ClientX(kCx - g_ScreenPanX), kCx, 1e-9);
        EXPECT_NEAR(ClientY(kCy - g_ScreenPanY), kCy, 1e-9);
        ExpectGlyphOnMarker();
    }
}

struct ZoomFrameCase {
    const char* name;
    int pressX, pressY;
    double releaseX, releaseY;
    int areaWidth, areaHeight;
    double zoom;
    double expectedZoom;
    bool centred;  // the frame's centre ends at the view centre
};
// The cases fit zoom × min(areaWidth / frameWidth, areaHeight / frameHeight), skipping a zero
// side. For example, a 200 × 20 frame gives min(4, 30) = 4, and a 400 × 0 frame at zoom 0.5 gives
// 0.5 × 2 = 1.
const ZoomFrameCase kZoomFrames[] = {
    {"width decides", 100, 100, 300, 120, 800, 600, 1.0, 4.0, true},
    {"height decides", 100, 100, 140, 400, 800, 600, 1.0, 2.0, true},
    {"zero width: height alone", 200, 100, 200, 250, 800, 600, 1.0, 4.0, true},
    {"zero height: width alone", 100, 200, 500, 200, 800, 600, 0.5, 1.0, true},
    {"capped at 100 and still centred", 100, 100, 104, 103, 800, 600, 10.0, 100.0, true},
    {"a plain click changes nothing", 250, 260, 250, 260, 800, 600, 1.5, 1.5, false},
    {"no drawing area height changes nothing", 100, 100, 200, 200, 800, 0, 1.5, 1.5, false},
    {"negative drawing area height changes nothing", 100, 100, 200, 200, 800, -40, 1.5, 1.5, false},
    {"zero width and no area height changes nothing", 100, 100, 100, 200, 800, 0, 1.5, 1.5, false},
    {"larger than the area stops at the lower limit", 0, 0, 100000, 100000, 800, 600, 0.02, 0.01, true},
};

TEST_F(ViewNavigationTest, ZoomToFrameCentresTheFrameAndFillsTheArea)
{
    PlaceOriginMarker();
    for (const ZoomFrameCase& c : kZoomFrames) {
        SCOPED_TRACE(c.name);
        // Both pans are cleared so each frame is measured from the same unpanned view.
        g_ModelPanX = g_ModelPanY = 0.0;
        g_ScreenPanX = g_ScreenPanY = 0.0;
        g_Zoom = c.zoom;
        UpdateScreenOffsets();
        ReprojectQuietly();
        g_DrawingAreaWidth = c.areaWidth;
        g_DrawingAreaHeight = c.areaHeight;
        g_ViewDragX = c.pressX;
        g_ViewDragY = c.pressY;
        g_OverlayMouseX = c.releaseX;
        g_OverlayMouseY = c.releaseY;
        // The frame's centre is taken in shown coordinates before the zoom. If the view is centred
        // on it, ClientX maps it to kCx afterwards.
        const double centreShownX = ShownAtX((c.pressX + c.releaseX) / 2);
        const double centreShownY = ShownAtY((c.pressY + c.releaseY) / 2);
        const double panXBefore = g_ScreenPanX;

        dlg->ZoomToFrame();

        // Zero-width, zero-height and zero or negative area cases must not leave an infinite or
        // NaN zoom.
        EXPECT_TRUE(std::isfinite(g_Zoom));
        EXPECT_NEAR(g_Zoom, c.expectedZoom, 1e-12);
        if (c.centred) {
            EXPECT_NEAR(ClientX(centreShownX), kCx, 1e-6);
            EXPECT_NEAR(ClientY(centreShownY), kCy, 1e-6);
        } else {
            // The unchanged cases must not pan either.
            EXPECT_EQ(g_ScreenPanX, panXBefore);
        }
        ExpectGlyphOnMarker();
    }
}

// A mouse movement of (40, -19.5) pixels at zoom 2: (20, -9.75) displayed units.
struct PanCase {
    int plane;
    bool perspective;
    double modelPanX, modelPanY, modelPanZ;
    double screenPanX, screenPanY;
};
// Every case moves the mouse from (300, 200) to (340, 180.5) at zoom 2, giving (20, -9.75). In the
// free plane the depth pan is (20 - 9.75) / 2 = 5.125.
const PanCase kPans[] = {
    {PLANE_YX, false, 20, -9.75, 0, 20, -9.75},
    {PLANE_YZ, false, 0, -9.75, 20, 20, -9.75},
    {PLANE_ZX, false, 20, 0, -9.75, 20, -9.75},
    {PLANE_FREE, false, 20, -9.75, 5.125, 20, -9.75},  // depth by the mean of the two
    {PLANE_YX, true, -20, -9.75, 0, -20, -9.75},       // model +X runs left in perspective
};

TEST_F(ViewNavigationTest, PanMovesTheModelPansOfThePlaneAndTheGlyphWithTheDrawing)
{
    for (const PanCase& c : kPans) {
        SCOPED_TRACE(c.plane);
        // Each case starts from an empty scene with the view centred, so pans from one case do not
        // add to the next.
        EmptyScene();
        g_ViewCenterX = kCx;
        g_ViewCenterY = kCy;
        PlaceOriginMarker();
        g_DrawingPlane = c.plane;
        g_Palette.PerspectiveButton = c.perspective ? BUTTON_DOWN : BUTTON_UP;
        g_Palette.ParallelButton = c.perspective ? BUTTON_UP : BUTTON_DOWN;
        g_Zoom = 2.0;
        UpdateScreenOffsets();
        ReprojectQuietly();
        g_PanPrevX = 300;
        g_PanPrevY = 200;
        g_OverlayMouseX = 340;
        g_OverlayMouseY = 180.5;

        dlg->PanView();

        EXPECT_DOUBLE_EQ(g_ModelPanX, c.modelPanX);
        EXPECT_DOUBLE_EQ(g_ModelPanY, c.modelPanY);
        EXPECT_DOUBLE_EQ(g_ModelPanZ, c.modelPanZ);
        EXPECT_DOUBLE_EQ(g_ScreenPanX, c.screenPanX);
        EXPECT_DOUBLE_EQ(g_ScreenPanY, c.screenPanY);
        EXPECT_EQ(g_PanPrevX, 340);
        EXPECT_EQ(g_PanPrevY, 180);  // whole pixels
        // The screen pan moves the picture but not the view centre's own mapping.
        EXPECT_NEAR(ClientX(kCx - g_ScreenPanX), kCx, 1e-9);
        ExpectGlyphOnMarker();
    }
}

TEST_F(ViewNavigationTest, FreeViewPanIsShownAgainByTheDepthPlanes)
{
    // The free-plane pan stores a depth part, the mean of the two movements, which the YZ and ZX
    // presets then show on the axis where Z runs: (30 + 10) / 2 = 20.
    g_DrawingPlane = PLANE_FREE;
    g_PanPrevX = g_PanPrevY = 0;
    g_OverlayMouseX = 30;
    g_OverlayMouseY = 10;
    dlg->PanView();
    dlg->ApplyPlanePreset(PLANE_YZ);
    EXPECT_DOUBLE_EQ(g_ScreenPanX, 20.0);  // (30 + 10) / 2 along Z
    EXPECT_DOUBLE_EQ(g_ScreenPanY, 10.0);
    dlg->ApplyPlanePreset(PLANE_ZX);
    EXPECT_DOUBLE_EQ(g_ScreenPanX, 30.0);
    EXPECT_DOUBLE_EQ(g_ScreenPanY, 20.0);
}

// Orbit steps always start from the press (300, 200). Only the mouse position varies.
class OrbitTest : public ViewNavigationTest {
protected:
    // One orbit step from the press (300, 200) to the mouse position.
    void OrbitTo(double mouseX, double mouseY)
    {
        g_ViewDragX = 300;
        g_ViewDragY = 200;
        g_MouseX = mouseX;
        g_MouseY = mouseY;
        dlg->OrbitView();
    }
};

TEST_F(OrbitTest, StepWithoutMovementLeavesEveryOffsetUnchanged)
{
    // The offsets are recorded in a parallel list, three per entity, and compared in the same
    // order after the step.
    const auto slots = AddOneOfEachEntity();
    dlg->ApplyPlanePreset(PLANE_YZ);
    std::vector<double> before;
    for (const EntitySlot& s : slots)
        before.insert(before.end(), {*s.dx, *s.dy, *s.dz});
    g_DrawingPlane = PLANE_FREE;
    OrbitTo(300, 200);
    size_t i = 0;
    for (const EntitySlot& s : slots) {
        EXPECT_NEAR(*s.dx, before[i++], kTolerance) << s.name;
        EXPECT_NEAR(*s.dy, before[i++], kTolerance) << s.name;
        EXPECT_NEAR(*s.dz, before[i++], kTolerance) << s.name;
    }
}

TEST_F(OrbitTest, YawFollowsTheProjectionAndPitchDoesNot)
{
    const struct {
        bool perspective;
        double yaw;
    } kCases[] = {{false, -0.5}, {true, 0.5}};
    for (const auto& c : kCases) {
        g_Palette.PerspectiveButton = c.perspective ? BUTTON_DOWN : BUTTON_UP;
        g_Palette.ParallelButton = c.perspective ? BUTTON_UP : BUTTON_DOWN;
        OrbitTo(300 + 40, 200 + 80);
        EXPECT_DOUBLE_EQ(g_ViewYaw, c.yaw) << c.perspective;
        EXPECT_DOUBLE_EQ(g_ViewPitch, -1.0) << c.perspective;
    }
}

TEST_F(OrbitTest, QuarterTurnStepShowsWhatThePlaneYZPresetShows)
{
    const auto slots = AddOneOfEachEntity();
    dlg->ApplyPlanePreset(PLANE_YX);
    g_DrawingPlane = PLANE_FREE;
    // 80 · π/2 pixels to the right is a yaw of -π/2 at 80 pixels per radian.
    OrbitTo(300 + 80 * std::numbers::pi / 2, 200);  // yaw -pi/2
    for (const EntitySlot& s : slots) {
        if (!s.turnedByView)
            continue;
        // After the quarter turn, a shown point's screen x is kCx plus its former depth, and its
        // depth is the negated distance it had from kCx, as the YZ preset would show it.
        EXPECT_NEAR(*s.x - *s.dx, kCx + *s.z, 1e-9) << s.name;
        EXPECT_NEAR(*s.z - *s.dz, -(*s.x - kCx), 1e-9) << s.name;
    }
    ExpectGlyphOnMarker();
}

TEST_F(OrbitTest, PannedViewTurnsAboutThePointShownAtTheViewportCentre)
{
    // The pan and zoom move the view centre away from the model point at kCx, so a turn about the
    // wrong centre would shift point 1.
    g_ScreenPanX = 40;
    g_ScreenPanY = -30;
    g_Zoom = 1.5;
    UpdateScreenOffsets();
    g_DrawingPlane = PLANE_FREE;
    // One point shown at the view centre, one beside it.
    AddDrawingPoint(kCx - 40, kCy + 30, 0);
    AddDrawingPoint(kCx - 40 + 10, kCy + 30, 0);
    OrbitTo(300 + 80 * std::numbers::pi / 2, 200);
    // Point 1, the pivot, keeps its screen position through the turn.
    EXPECT_NEAR(ClientX(g_PointX[1] - g_PointViewOffsetX[1]), kCx, 1e-9);
    EXPECT_NEAR(ClientY(g_PointY[1] - g_PointViewOffsetY[1]), kCy, 1e-9);
    // The other swings into depth in front of it.
    EXPECT_NEAR(ClientX(g_PointX[2] - g_PointViewOffsetX[2]), kCx, 1e-9);
    // Point 2 was 10 to the right of the pivot, so the quarter turn moves it to depth -10.
    EXPECT_NEAR(g_PointZ[2] - g_PointViewOffsetZ[2], -10, 1e-9);
}

}  // namespace
