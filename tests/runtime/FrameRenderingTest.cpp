// One frame of the game drawn offscreen and read back: opaque and blended
// polygons, fog, view cells, the health bar, and the matrices the frame
// leaves behind.
#include "runtime/Angles.h"
#include "runtime/FrameRendering.h"
#include "runtime/RuntimeTextures.h"

#include "runtime/LiveGameSupport.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using live::ExpectNear;
using live::Face;
using live::LiveGame;
using live::PixelOf;
using live::Rgb;
using live::WallAhead;

constexpr Rgb kClearColor{26, 51, 77};  // the minimal fixture's background
constexpr int kTolerance = 3;
constexpr double kEyeY = -10.0;

// Where pixels of one colour lie in the frame last swapped: their bounding
// box in window pixels from the bottom left, and how many there are.
struct PixelBox {
    int left = INT_MAX, bottom = INT_MAX, right = -1, top = -1;
    int count = 0;
    int Width() const { return right - left + 1; }
    int Height() const { return top - bottom + 1; }
};

PixelBox BoxOfColour(const Rgb& colour)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2], height = viewport[3];
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glReadBuffer(GL_FRONT);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    PixelBox box;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            if (std::abs(p[0] - colour.r) > kTolerance || std::abs(p[1] - colour.g) > kTolerance ||
                std::abs(p[2] - colour.b) > kTolerance)
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.bottom = std::min(box.bottom, y);
            box.top = std::max(box.top, y);
            ++box.count;
        }
    return box;
}

// The pixels whose centres lie between two window points.
PixelBox BoxBetween(live::WindowPoint lower, live::WindowPoint upper)
{
    const auto firstCentreFrom = [](double edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
    PixelBox box;
    box.left = firstCentreFrom(lower.x);
    box.bottom = firstCentreFrom(lower.y);
    box.right = firstCentreFrom(upper.x) - 1;
    box.top = firstCentreFrom(upper.y) - 1;
    return box;
}

// The health bar at its own place, in eye space.
constexpr double kBarDepth = -1.1, kBarTop = 0.75, kBarBottom = 0.72;

class FrameRendering : public testing::Test {
protected:
    void SetUp() override { ResetFrameRenderingState(); }
    void TearDown() override { ResetFrameRenderingState(); }

    // Two frames: the eye-view camera a frame sets is the next frame's.
    static void RunFrames(int count = 2)
    {
        for (int i = 0; i < count; ++i)
            RunFrame();
    }
};

TEST_F(FrameRendering, OpaqueWallShowsItsColourWithTheBackgroundAroundIt)
{
    LiveGame game;
    BoxRecorder noBoxes;
    ASSERT_TRUE(game.StartText(live::LevelText({WallAhead(20, 5, {1, 0, 0})})));
    RunFrames();
    ExpectNear(PixelOf(-20, kEyeY, 0), {255, 0, 0}, kTolerance, "wall centre");
    ExpectNear(PixelOf(-20, kEyeY - 8, 8), kClearColor, kTolerance, "beside the wall");
}

TEST_F(FrameRendering, BlendedPolygonIsLaidOverTheOpaqueOneBehindIt)
{
    Face glass = WallAhead(10, 2, {0, 0, 1});
    glass.transparency = 0.5;
    glass.blended = 1;
    Face hidden = WallAhead(30, 2, {0, 1, 0});  // behind the wall: the depth test hides it
    hidden.corners = {{-30, kEyeY - 2, -12}, {-30, kEyeY - 2, -8}, {-30, kEyeY + 2, -8}, {-30, kEyeY + 2, -12}};
    hidden.transparency = 0.5;
    hidden.blended = 1;
    Face wall = WallAhead(20, 20, {1, 0, 0});
    LiveGame game;
    BoxRecorder noBoxes;
    ASSERT_TRUE(game.StartText(live::LevelText({glass, hidden, wall})));
    RunFrames();
    // (0, 0, 1) at alpha 0.5 over red with (1, 1 - alpha): drawn after the wall.
    ExpectNear(PixelOf(-10, kEyeY, 0), {128, 0, 255}, kTolerance, "glass over the wall");
    ExpectNear(PixelOf(-30, kEyeY, -10), {255, 0, 0}, kTolerance, "blended polygon behind the wall");
}

TEST_F(FrameRendering, FogDarkensTheFarWallAndHardlyTheNearOne)
{
    struct FogCase {
        const char* fog;
        int farRedAtMost, farRedAtLeast;
    };
    const FogCase kCases[] = {{"0", 255, 252}, {"1", 110, 40}};
    for (const FogCase& c : kCases) {
        Face nearWall = WallAhead(20, 3, {1, 0, 0});
        Face farWall = WallAhead(600, 900, {1, 0, 0});
        LiveGame game;
        BoxRecorder noBoxes;
        ASSERT_TRUE(game.StartText(live::LevelText({nearWall, farWall}, {{live::kFogToken, c.fog}})));
        RunFrames();
        const Rgb farPixel = PixelOf(-600, kEyeY - 200, 200);
        EXPECT_LE(farPixel.r, c.farRedAtMost) << "fog " << c.fog;
        EXPECT_GE(farPixel.r, c.farRedAtLeast) << "fog " << c.fog;
        EXPECT_GE(PixelOf(-20, kEyeY, 0).r, 235) << "near wall, fog " << c.fog;
    }
}

TEST_F(FrameRendering, HealthBarIsGreenForHealthAndRedForTheRest)
{
    struct BarCase {
        double health;
        double x;  // eye space
        Rgb expected;
    };
    // Red adds (0.5, 0, 0) to the background behind it.
    const BarCase kCases[] = {{0.5, -0.75, {0, 128, 0}},
                              {0.25, -0.9, {0, 128, 0}},
                              {0.25, -0.6, {kClearColor.r + 128, kClearColor.g, kClearColor.b}},
                              {0.0, -0.9, {kClearColor.r + 128, kClearColor.g, kClearColor.b}}};
    LiveGame game;
    BoxRecorder noBoxes;
    ASSERT_TRUE(game.StartText(live::LevelText({WallAhead(20, 1, {1, 1, 1})})));
    for (const BarCase& c : kCases) {
        g_Health = c.health;
        RunFrames(1);
        ExpectNear(PixelOf(c.x, 0.735, -1.1, true), c.expected, kTolerance,
                   "health " + std::to_string(c.health) + " at " + std::to_string(c.x));
    }
}

TEST_F(FrameRendering, HealthBarShowsWholeAtEveryFieldOfViewAndWhereItDidAtItsOwnPlace)
{
    struct ViewCase {
        const char* fieldOfView;
        bool ownPlace;  // else fitted into the view's top left corner
    };
    // At its own place the bar lies inside the view of the 200 × 150 window
    // from 69 degrees on, and is less than a pixel row thick from 128 on.
    const ViewCase kCases[] = {{"1", false},  {"30", false},  {"60", false},  {"68", false}, {"69", true},
                               {"90", true},  {"127", true},  {"128", false}, {"179", false}};
    constexpr Rgb kFullHealthGreen{0, 128, 0};
    for (const ViewCase& c : kCases) {
        LiveGame game;
        BoxRecorder noBoxes;
        ASSERT_TRUE(game.StartText(
            live::LevelText({WallAhead(20, 1, {1, 1, 1})}, {{live::kFieldOfViewToken, c.fieldOfView}})));
        RunFrames(1);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        const double width = viewport[2], height = viewport[3];
        ASSERT_EQ(width * 3, height * 4);
        // Fitted into a 4:3 view the bar touches its top and its left edge,
        // as long as a quarter of the width.
        const PixelBox expected =
            c.ownPlace ? BoxBetween(live::WindowPointOf(-1.0, kBarBottom, kBarDepth, true),
                                    live::WindowPointOf(-0.5, kBarTop, kBarDepth, true))
                       : BoxBetween({0.0, height / 2 * (1 + kBarBottom / kBarTop)}, {width / 4, height});

        const PixelBox bar = BoxOfColour(kFullHealthGreen);

        const std::string what = std::string("field of view ") + c.fieldOfView;
        EXPECT_EQ(bar.left, expected.left) << what;
        EXPECT_EQ(bar.bottom, expected.bottom) << what;
        EXPECT_EQ(bar.right, expected.right) << what;
        EXPECT_EQ(bar.top, expected.top) << what;
        EXPECT_EQ(bar.count, expected.Width() * expected.Height()) << what;
        EXPECT_GT(bar.count, 0) << what;
    }
}

// The offscreen window keeps its first 4:3 size, where the view's top and
// left edges meet the fitted bar's corner alike; other shapes are drawn in
// real windows (tests/smoke/health_bar_smoke.sh). Here: which edge the corner
// of the fitted bar lies on, by the view a window of each shape shows.
TEST_F(FrameRendering, FittedHealthBarsCornerLiesOnTheEdgeTheViewReachesFirst)
{
    struct ShapeCase {
        double fieldOfView;
        int width, height;
        bool leftEdge;  // else the top edge
    };
    const ShapeCase kCases[] = {{1, 250, 200, true},  {30, 250, 200, true},  {60, 250, 200, true},
                                {1, 150, 200, true},  {60, 150, 200, true},  {90, 150, 200, true},
                                {179, 150, 200, true}, {60, 320, 180, false}, {30, 200, 150, true}};
    constexpr double kBarLeft = -1.0;
    for (const ShapeCase& c : kCases) {
        FitHealthBarToView(c.fieldOfView, c.width, c.height);
        const double halfHeight = -kBarDepth * std::tan(c.fieldOfView * kDegreesToRadians / 2.0);
        const double halfWidth = halfHeight * c.width / c.height;
        const double left = kBarLeft * g_HealthBarScale, top = kBarTop * g_HealthBarScale;
        const std::string what = std::to_string(c.fieldOfView) + " degrees in " + std::to_string(c.width) + " x " +
                                 std::to_string(c.height);
        EXPECT_LE(-left, halfWidth * (1 + 1e-12)) << what;
        EXPECT_LE(top, halfHeight * (1 + 1e-12)) << what;
        if (c.leftEdge)
            EXPECT_NEAR(-left, halfWidth, halfWidth * 1e-12) << what;
        else
            EXPECT_NEAR(top, halfHeight, halfHeight * 1e-12) << what;
    }
    g_HealthBarScale = 1.0;  // as the next start's first size sets it
}

TEST_F(FrameRendering, RoomFloorShowsOnlyWhileTheEyeIsInAGroupsFirstBox)
{
    struct EyeCase {
        double eyeX, sampleX;  // the sample is a floor point in view below the eye
        bool floorShown;
    };
    // The room's one group: first box x -10..0, z -10..10 (ends included).
    const EyeCase kCases[] = {{-1, -4, true}, {0, -3, true}, {1, -2, false}, {6, 2, false}};
    LiveGame game;
    BoxRecorder boxes(4);  // the room's weapon images are not in the fixture
    ASSERT_TRUE(game.StartFile(live::FixturePath("room.tst")));
    g_LightmapPresent = 0;  // the layer would tint the background too
    g_PlayerPointCount = 0;  // the model, hidden as F4 hides it
    for (const EyeCase& c : kCases) {
        g_EyeX = c.eyeX;
        g_EyeZ = 0;
        g_Pitch = -60.0;  // looking down at the floor
        RunFrames();
        const Rgb floor = PixelOf(c.sampleX, 0, 0);
        const bool shown = std::abs(floor.r - kClearColor.r) > kTolerance || std::abs(floor.g - kClearColor.g) > kTolerance ||
                           std::abs(floor.b - kClearColor.b) > kTolerance;
        EXPECT_EQ(shown, c.floorShown) << "eye at x " << c.eyeX << ": " << floor.r << " " << floor.g << " " << floor.b;
    }
}

TEST_F(FrameRendering, FrameLeavesOnlyTheCameraOnTheMatrixStack)
{
    for (const int viewMode : {VIEW_WALK_EYES, VIEW_CAR_EYES, VIEW_WALK_OBJECT, VIEW_CAR_OBJECT}) {
        LiveGame game;
        BoxRecorder boxes(4);
        ASSERT_TRUE(game.StartFile(live::FixturePath("room.tst")));
        g_LevelControls.ViewMode = viewMode;
        RunFrames();
        GLdouble camera[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, camera);
        // A shot and its recoil, then frames until the recoil is gone.
        g_ShotPhase = SHOT_STARTED;
        RunFrames(4);
        g_ShotPhase = SHOT_NONE;
        const double pitchBefore = g_Pitch;
        RunFrames(20);
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1) << "view mode " << viewMode;
        EXPECT_EQ(g_RecoilAngle, 0.0) << "view mode " << viewMode;
        if (viewMode != VIEW_WALK_EYES) {
            GLdouble after[16];
            glGetDoublev(GL_MODELVIEW_MATRIX, after);
            for (int i = 0; i < 16; ++i)
                EXPECT_DOUBLE_EQ(after[i], camera[i]) << "view mode " << viewMode << " element " << i;
        } else {
            EXPECT_GT(g_Pitch, pitchBefore) << "the recoil lifts the view while it falls back";
        }
    }
}

TEST(ExplosionFrames, FrameAtOrPastTheCountEndsTheSprite)
{
    struct FrameCase {
        int frame, count, drawn;
    };
    const FrameCase kCases[] = {{-1, 2, -1}, {0, 2, 0}, {1, 2, 1}, {2, 2, -1}, {7, 2, -1}, {0, 0, -1}};
    for (const FrameCase& c : kCases)
        EXPECT_EQ(ExplosionFrameToDraw(c.frame, c.count), c.drawn) << c.frame << " of " << c.count;
}

TEST(ModelShading, LightDistanceDimsTheColour)
{
    struct ShadeCase {
        double c, distance;
        bool lit;
        double expected;
    };
    const double dim = static_cast<float>(3.8);
    const ShadeCase kCases[] = {{0.6, 50, false, 0.6},
                                {0.6, 50, true, std::min(0.6, 16.2 / 50 + 0.6 / dim)},
                                {0.2, 20, true, 0.2},  // never brighter than the colour
                                {0.6, 189, true, 0.6 / dim},
                                {0.0, 300, true, 0.0}};
    for (const ShadeCase& c : kCases)
        EXPECT_DOUBLE_EQ(ShadeByLightDistance(c.c, c.distance, c.lit), c.expected) << c.c << " at " << c.distance;
}

}  // namespace
