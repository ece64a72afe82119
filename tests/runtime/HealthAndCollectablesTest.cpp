// Health under attack, the hurt and death fog, the respawn, and the
// collectables: taken by the pickup test and drawn in the offscreen game.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"
#include "runtime/LevelLoader.h"

#include "runtime/LiveGameSupport.h"

#include <string>
#include <vector>

namespace {

using live::ExpectNear;
using live::Face;
using live::LiveGame;
using live::PixelOf;
using live::Rgb;
using live::WallAhead;

constexpr int kLastCollectableToken = 4;
// Positions on the level's first line; LevelWith writes the collectable count minus one and a row
// bound of 10 there.
constexpr int kCollectableRowBoundToken = 5;
constexpr int kTolerance = 3;
// Every collectable stands at this height, and the pixel probes look at the same height.
constexpr double kEyeY = -10.0;
constexpr double kFrameStep = 100.0;  // ms: a measuring window of such frames gives the scale 1

// A collectable standing at (x, z) with `face` as its model.
struct Collectable {
    Face face;
    double x = 0, z = 0;
};

// A square facing the eye at `depth` ahead, centred `side` to its right.
Face SquareAhead(double depth, double side, double half, std::array<double, 3> rgb)
{
    // Used with side -2 and 2 to set two squares apart at the same depth.
    Face face = WallAhead(depth, half, rgb);
    for (auto& corner : face.corners)
        corner[2] += side;
    return face;
}

std::string LevelWith(const std::vector<Face>& faces, const std::vector<Collectable>& collectables)
{
    // The count minus one is the index of the last collectable.
    std::string text = live::LevelText(faces, {{kLastCollectableToken, std::to_string(collectables.size() - 1)},
                                               {kCollectableRowBoundToken, "10"}});
    std::ostringstream out;
    for (const Collectable& c : collectables) {
        const auto& corners = c.face.corners;
        // Each collectable is a header line (point count plus one, x, kEyeY, z) followed by its
        // corners in a cycle. The extra point repeats the first corner and is the only one with
        // end flag 1. A four-corner square writes 5 points, the fifth a copy of the first.
        out << corners.size() + 1 << ' ' << c.x << ' ' << kEyeY << ' ' << c.z << " \n";
        for (std::size_t i = 0; i <= corners.size(); ++i) {
            const auto& p = corners[i % corners.size()];
            out << c.face.rgb[0] << ' ' << c.face.rgb[1] << ' ' << c.face.rgb[2] << " 0 0 " << p[0] << ' ' << p[1]
                << ' ' << p[2] << ' ' << (i == corners.size()) << " 0 0 0 \n!none\n";
        }
    }
    return text + out.str();
}

// The time the runtime reads through TestClock; only the test moves it forward.
double g_testClock = 1000.0;
double TestClock() { return g_testClock; }

void ResetPlay()
{
    // Clears rendering and gameplay state and the speed scale, so the health and fog start values
    // are the same for every case.
    ResetFrameRenderingState();
    ResetGamePlayState();
    g_SpeedScale = 0.0;
}

float FogDensityInGL()
{
    GLfloat density = 0;
    // Reads what the last glFog call left in GL, not the runtime's own variable.
    glGetFloatv(GL_FOG_DENSITY, &density);
    return density;
}

float FogRedInGL()
{
    GLfloat color[4] = {};
    glGetFloatv(GL_FOG_COLOR, color);
    return color[0];
}

Rgb BackPixelAt(int x, int y)
{
    unsigned char pixel[4] = {};
    // Reads the back buffer before any swap, so a frame that drew nothing leaves the marker colour
    // there.
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2]};
}

// Hurt frames of the health and fog step alone, as the objects' attacks leave them.
void RunHealthFrames(int hurt, int frames)
{
    for (int i = 0; i < frames; ++i) {
        g_Hurt = hurt;
        RunHealthAndFog();
    }
}

// The game running in the offscreen window, on a clock of the test's own.
class HealthInGame : public testing::Test {
protected:
    void SetUp() override
    {
        ResetPlay();
        g_testClock = 1000.0;
        // Frame times come from g_testClock, so the 100 ms steps of RunGameFrame are exact.
        SetFrameClockSource(TestClock);
    }
    void TearDown() override { ResetPlay(); }

    // A wall ahead and one small collectable where the player starts.
    bool Start() { return Start(LevelWith({WallAhead(20, 5, {1, 0, 0})}, {{WallAhead(1, 0.1, {0, 1, 0}), 0, 0}})); }
    bool Start(const std::string& text) { return m_game.StartText(text); }

    // A whole frame 100 ms after the last, under attack or not.
    static void RunGameFrame(int hurt)
    {
        g_testClock += kFrameStep;
        g_Hurt = hurt;
        RunFrame();
    }

    LiveGame m_game;
    // Collects any box the game shows during the test.
    BoxRecorder m_noBoxes;
};

TEST_F(HealthInGame, HurtFrameDrainsFixedHealthAndMovesTheFogByTheCappedScale)
{
    struct StepCase {
        double scale;
        double phase, red;
        float density;
    };
    // The drain is fixed: 0.5 - 0.0004 at every scale. The fog moves by the scale, capped at 1:
    // phase +0.15, red +0.1 and density +0.0015 per unit. Scale 0.2 gives 1.03, 0.02 and 0.0023;
    // scale 2.5 gives the same as 1.0.
    const StepCase kCases[] = {{0.0, 1.0, 0.0, 0.002f},
                               {0.2, 1.03, 0.02, 0.0023f},
                               {1.0, 1.15, 0.1, 0.0035f},
                               {2.5, 1.15, 0.1, 0.0035f}};
    ASSERT_TRUE(Start());
    for (const StepCase& c : kCases) {
        // Each case starts again from health 0.5 and fog phase 1.0, as the expectations show.
        ResetPlay();
        g_SpeedScale = c.scale;
        RunHealthFrames(1, 1);
        EXPECT_DOUBLE_EQ(g_Health, 0.5 - 0.0004) << "scale " << c.scale;
        EXPECT_DOUBLE_EQ(g_FogPhase, c.phase) << "scale " << c.scale;
        EXPECT_DOUBLE_EQ(g_FogRed, c.red) << "scale " << c.scale;
        EXPECT_FLOAT_EQ(g_FogDensity, c.density) << "scale " << c.scale;
        EXPECT_FLOAT_EQ(FogDensityInGL(), c.density) << "scale " << c.scale;
    }
}

TEST_F(HealthInGame, FrameThatEmptiesHealthLeavesItJustBelowZeroAndTheNextSetsZero)
{
    ASSERT_TRUE(Start());
    // 0.0003 minus the 0.0004 drain is -0.0001. One frame may leave health below zero, and the
    // next sets it to exactly 0.
    g_Health = 0.0003;
    RunHealthFrames(1, 1);
    EXPECT_LT(g_Health, 0.0);
    EXPECT_GT(g_Health, -0.0004);
    RunHealthFrames(1, 1);
    EXPECT_EQ(g_Health, 0.0);
}

TEST_F(HealthInGame, FogReachesTheHurtPlateauAndClearsBackToNormal)
{
    struct Stretch {
        int hurt;
        double phase, red;
        float density;
    };
    // Applied in turn, 15 frames each at the scale 0.2: enough for either way.
    const Stretch kStretches[] = {{1, 1.3, 0.2, 0.005f}, {0, 1.0, 0.0, 0.002f}};
    ASSERT_TRUE(Start());
    g_SpeedScale = 0.2;
    for (const Stretch& s : kStretches) {
        // At scale 0.2 the phase rises 0.03 a frame, so 15 frames would pass 1.3 after 10.
        // Stopping at exactly 1.3 shows a cap, and clearing lands exactly on 1.0.
        RunHealthFrames(s.hurt, 15);
        EXPECT_EQ(g_FogPhase, s.phase) << "hurt " << s.hurt;
        EXPECT_EQ(g_FogRed, s.red) << "hurt " << s.hurt;
        EXPECT_EQ(g_FogDensity, s.density) << "hurt " << s.hurt;
        EXPECT_EQ(g_FogGreenBlue, 0.0) << "hurt " << s.hurt;
        EXPECT_FLOAT_EQ(FogDensityInGL(), s.density) << "hurt " << s.hurt;
        EXPECT_FLOAT_EQ(FogRedInGL(), static_cast<float>(s.red)) << "hurt " << s.hurt;
    }
}

TEST_F(HealthInGame, CalmFrameMakesNoFogCallOnlyWhileTheFogIsExactlyNormal)
{
    struct CalmCase {
        int hurt;
        double phase;
        bool markerKept;
    };
    // Only a calm frame at phase exactly 1.0 skips the fog call and keeps the marker. Phase 1.01,
    // or any hurt frame, sets the fog again.
    const CalmCase kCases[] = {{0, 1.0, true}, {0, 1.01, false}, {1, 1.0, false}};
    constexpr float kMarker = 0.123f;
    ASSERT_TRUE(Start());
    g_SpeedScale = 0.2;
    for (const CalmCase& c : kCases) {
        // A density the step never sets, so if it survives, no glFog call was made.
        glFogf(GL_FOG_DENSITY, kMarker);
        g_FogPhase = c.phase;
        RunHealthFrames(c.hurt, 1);
        EXPECT_EQ(FogDensityInGL() == kMarker, c.markerKept) << "hurt " << c.hurt << ", phase " << c.phase;
    }
}

TEST_F(HealthInGame, DeathPlateauRespawnsAfterMoreThanTwoSecondsWithoutDrawingTheFrame)
{
    ASSERT_TRUE(Start());
    g_SpeedScale = 1.0;
    g_Health = 0.0;
    // At scale 1 the death plateau phase of 1.31 is reached within 10 hurt frames; the clock at
    // that moment becomes g_DeathTime.
    for (int i = 0; i < 10 && g_FogPhase != 1.31; ++i)
        RunGameFrame(1);
    ASSERT_EQ(g_FogPhase, 1.31);
    EXPECT_EQ(g_DeathTime, g_testClock);
    EXPECT_EQ(g_FogRed, 0.2);
    EXPECT_EQ(g_FogDensity, 0.05f);

    // Hurt frames up to exactly 2000 ms after reaching the plateau.
    while (g_testClock < g_DeathTime + 2000.0)
        RunGameFrame(1);
    // At exactly 2000 ms health is still 0, so a respawn needs strictly more than two seconds.
    ASSERT_EQ(g_testClock, g_DeathTime + 2000.0);
    EXPECT_EQ(g_Health, 0.0);

    ExpectNear(PixelOf(-20, kEyeY, 3), {255, 0, 0}, kTolerance, "the wall before the respawn");
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);  // a marker in the buffer the frame would draw into
    glClear(GL_COLOR_BUFFER_BIT);
    // The game's own clear colour is put back, so only the colour buffer holds the magenta marker.
    glClearColor(static_cast<GLfloat>(g_ClearColorR), static_cast<GLfloat>(g_ClearColorG),
                 static_cast<GLfloat>(g_ClearColorB), 1.0f);
    // State the respawn must reset, plus a pitch it must keep.
    g_EyeX = 7.0;
    g_PlayerOffsetX = 4.0;
    g_ShotMarkCount = 3;
    g_Pitch = 12.0;
    // This frame is 2100 ms after death. Health becomes 0.501, the eye and offset reset, the marks
    // clear, and the frame returns before clearing or drawing.
    RunGameFrame(1);

    EXPECT_EQ(g_Health, 0.501);
    EXPECT_EQ(g_EyeX, g_StartEyeX);
    EXPECT_EQ(g_PlayerOffsetX, 0.0);
    EXPECT_EQ(g_ShotMarkCount, 0);
    EXPECT_EQ(g_Pitch, 12.0) << "the view is kept";
    EXPECT_EQ(g_FogPhase, 1.31) << "the fog clears by itself";
    int viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    ExpectNear(BackPixelAt(viewport[2] / 2, viewport[3] / 2), {255, 0, 255}, 0, "nothing cleared or drawn");
    // The swap and the ticks after it: the frame ended before them.
    EXPECT_LT(g_TickTime100, g_Now);

    // 0.501 is above the 0.5 a pickup heals to, so the collectable at the start stays.
    RunPickupTest();
    EXPECT_EQ(g_CollectablePresent[0], 1) << "just above full health takes nothing";
    EXPECT_EQ(g_Health, 0.501);
}

TEST_F(HealthInGame, DrawnCollectableShowsAtItsPlaceAndATakenOneNot)
{
    const Face shown = SquareAhead(10, -2, 1, {0.4, 0.8, 0.4});
    const Face taken = SquareAhead(10, 2, 1, {1, 1, 1});
    ASSERT_TRUE(Start(LevelWith({WallAhead(20, 1, {0, 0, 1})}, {{shown, 0, 0}, {taken, 0, 0}})));
    // The second collectable is marked taken before any frame runs.
    g_CollectablePresent[1] = 0;
    RunGameFrame(0);
    RunGameFrame(0);  // the camera a frame sets is the next one's
    // Only the collectables on the cleared picture.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g_FogPhase = 1.3;  // no hurt tint on collectables
    DrawCollectables();
    SwapBuffers(g_GameDC);
    // The square's colour 0.4, 0.8, 0.4 in bytes is 0.4 × 255 = 102 and 0.8 × 255 = 204.
    ExpectNear(PixelOf(-10, kEyeY, -2), {102, 204, 102}, kTolerance, "the collectable");
    // Where the taken square would be, only the background colour shows.
    ExpectNear(PixelOf(-10, kEyeY, 2), {26, 51, 77}, kTolerance, "the taken one: background");
}

// ---- The pickup test on the loaded tables alone ----

class Pickup : public testing::Test {
protected:
    // Set as g_WideObstacleRadius; the pickup distance follows it, as the final g_ContactDistance
    // check shows.
    static constexpr double kRadius = 2.0;
    static constexpr double kX = -20.0, kZ = 5.0;

    void SetUp() override
    {
        ResetPlay();
        // Both collectables stand at the same place, so overlapping pickups can be tested.
        const Collectable at{SquareAhead(20, 5, 1, {0, 1, 0}), kX, kZ};
        std::string error;
        // ReadLevelText fills the tables without any window; only the pickup test runs on them.
        ASSERT_TRUE(ReadLevelText(LevelWith({WallAhead(30, 5, {1, 0, 0})}, {at, at}), error)) << error;
        g_WideObstacleRadius = kRadius;
    }
    void TearDown() override { ResetPlay(); }

    static void PickUpAt(double dx, double dz)
    {
        g_EyeX = kX + dx;
        g_EyeZ = kZ + dz;
        RunPickupTest();
    }
};

TEST_F(Pickup, CollectableHealsOnlyBelowFullAndStrictlyWithinTheRadius)
{
    struct PickupCase {
        double health, dx, dz;
        double healthAfter;
        int presentAfter;
    };
    // Healing adds 0.25 up to 0.5: 0.3 ends at 0.5 and 0.1 at 0.35. At 0.5 or above nothing is
    // taken. An offset of exactly the radius on one axis, or 2.5, misses. (1.99, -1.99) is about
    // 2.81 away in a straight line yet is taken.
    const PickupCase kCases[] = {
        {0.3, 0, 0, 0.5, 0},           {0.1, 1.99, -1.99, 0.35, 0}, {0.5, 0, 0, 0.5, 1},   {0.501, 0, 0, 0.501, 1},
        {0.3, kRadius, 0, 0.3, 1},     {0.3, 0, -kRadius, 0.3, 1},  {0.3, -2.5, 0, 0.3, 1},
    };
    // The second collectable stays taken throughout, so only the first is tested.
    g_CollectablePresent[1] = 0;
    for (const PickupCase& c : kCases) {
        g_CollectablePresent[0] = 1;
        g_Health = c.health;
        PickUpAt(c.dx, c.dz);
        const std::string what = "health " + std::to_string(c.health) + " at " + std::to_string(c.dx) + "," +
                                 std::to_string(c.dz);
        EXPECT_DOUBLE_EQ(g_Health, c.healthAfter) << what;
        EXPECT_EQ(g_CollectablePresent[0], c.presentAfter) << what;
    }
    EXPECT_EQ(g_ContactDistance, kRadius);
}

TEST_F(Pickup, OverlappingCollectablesAreTakenInOrderAndOnlyOnce)
{
    g_Health = 0.3;
    // The first heals 0.3 to 0.5 and is removed. The second is then skipped because health is
    // full, and a later pass at 0.1 takes only the second.
    PickUpAt(0, 0);
    EXPECT_EQ(g_Health, 0.5);
    EXPECT_EQ(g_CollectablePresent[0], 0);
    EXPECT_EQ(g_CollectablePresent[1], 1) << "full health leaves the second";

    g_Health = 0.1;
    PickUpAt(0, 0);
    EXPECT_DOUBLE_EQ(g_Health, 0.35) << "the first is gone for good";
    EXPECT_EQ(g_CollectablePresent[1], 0);
}

}  // namespace
