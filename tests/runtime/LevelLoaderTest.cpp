#include "runtime/LevelLoader.h"

#include "runtime/LevelFile.h"
#include "runtime/RuntimeTables.h"
#include "runtime/BoxRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

const std::string kLevels = std::string(ORTAVEL_FIXTURES) + "/levels/";
constexpr double kPi = 3.14159265358979323846;

std::string FixtureText(const std::string& name)
{
    std::string text;
    EXPECT_TRUE(ReadFileBytes(kLevels + name, 1 << 20, text)) << name;
    return text;
}

void ReadOrFail(const std::string& text)
{
    std::string error;
    ASSERT_TRUE(ReadLevelText(text, error)) << error;
}

// The header of a level with the given counts and defaults elsewhere.
std::string Header(int levelPoints, int lastActor, int actorRows)
{
    std::ostringstream out;
    out << levelPoints << " 0 " << lastActor << " " << actorRows << " -1 0 "
        << "5 0 0 1 60 0 0 1000 1000 0 1 1 0 0 1 0.18 0 -10 0 10 -10 0 90 11 1 20 10 0 -20 -30 0 -20 -10 1";
    for (int i = 0; i < 26; ++i)
        out << " 1";
    out << " \n0 \n0 \n";
    return out.str();
}

// A level of one untextured triangle and one autonomous object per x, each
// a single triangle with the given reference x.
std::string LevelWithActors(const std::vector<double>& referenceX)
{
    const int last = static_cast<int>(referenceX.size()) - 1;
    std::ostringstream out;
    out << Header(4, last, 5);
    for (std::size_t a = 0; a < referenceX.size(); ++a)
        out << "0 0 0 0 1 0 1 0 1 10 5 0 \n";
    out << "0 0 0 \n0 \n!!?\n0 \n0 \n!!?\n";
    for (double x : referenceX)
        out << "4 " << x << " 0 0 " << x + 1 << " 0 0 30 0 \n";
    for (std::size_t a = 0; a < referenceX.size(); ++a)
        for (int p = 1; p <= 4; ++p)
            out << (p == 1 ? "1 1 1 " : "") << "-10 " << p << " 0 0 " << (p == 4) << " 0 0 0 \n!x\n";
    for (std::size_t a = 0; a < referenceX.size(); ++a) {
        out << "3 11 0 \n";
        for (int k = 0; k < 7; ++k)
            out << "0 0 0 10 0 0 2 \n";
    }
    out << "-1 \n";
    for (int p = 1; p <= 4; ++p)
        out << "1 1 1 0 0 " << p << " 0 0 " << (p == 4) << " 0 0 0 \n!x\n";
    return out.str();
}

TEST(LevelLoader, MinimalLevelHoldsItsTriangle)
{
    ReadOrFail(FixtureText("minimal.tst"));
    EXPECT_EQ(g_LevelPointCount, 4);
    EXPECT_EQ(g_PlayerPointCount, 0);
    EXPECT_EQ(g_LastActorIndex, -1);
    EXPECT_EQ(g_LastCollectableIndex, -1);
    EXPECT_EQ(g_LastViewGroup, -1);
    EXPECT_DOUBLE_EQ(g_LevelPointG[2], 0.5);
    EXPECT_EQ(g_LevelPointTextureName[1], "Нет текстуры");
    EXPECT_DOUBLE_EQ(g_ClearColorB, 0.3);
    CloseModelPolygons();
    BuildLevelTriangles();
    // Three corners and the closing point: two triangles, the second without area.
    ASSERT_EQ(g_LevelTriangleCount, 2);
    EXPECT_DOUBLE_EQ(g_LevelTriangleX[2][2], g_LevelPointX[4]);
    EXPECT_DOUBLE_EQ(g_LevelTriangleZ[1][2], g_LevelPointZ[3]);
    CompactBlendedPolygons();
    EXPECT_EQ(g_LevelPointCount, 0);
}

struct DerivedCase {
    const char* what;
    std::function<double()> actual;
    double expected;
};

TEST(LevelLoader, RoomGivesTheDerivedStartValues)
{
    ReadOrFail(FixtureText("room.tst"));
    const DerivedCase kCases[] = {
        {"yaw from heading 90", [] { return g_Yaw; }, -90.0},
        {"view angle", [] { return g_ViewAngle; }, -kPi},
        {"turn factor x10", [] { return g_LevelControls.WalkTurnFactor; }, 17.0},
        {"turn rate step", [] { return g_TurnRateStep; }, 17.0 / 3.0},
        {"slide angle in radians", [] { return g_LevelControls.WalkHitSlideAngle; }, 70.0 * kPi / 180.0},
        {"car inertia 1e-002", [] { return g_LevelControls.CarInertia; }, 0.01},
        {"wide obstacle radius", [] { return g_WideObstacleRadius; }, 27.5},
        {"eye-target distance", [] { return g_EyeTargetDistance; }, 10.0},
        {"chase camera distance", [] { return g_ChaseCameraMaxDistance; }, 20.0},
        {"camera step", [] { return g_CameraStep; }, 6.0 / 20.0},
        {"actor 0 yaw", [] { return g_ActorYaw[0]; }, -45.0},
        {"actor 0 angle", [] { return g_ActorAngle[0]; }, (45.0 - 270.0) * kPi / 180.0},
        {"actor 0 direction distance", [] { return g_ActorDirDistance[0]; }, 5.0},
        {"actor 0 roam seed", [] { return g_ActorRoamTimer[0]; }, 200.0},
        {"actor 0 pose step", [] { return g_ActorPoseStepB[0][3][0]; }, 5.0},
        {"player pose step", [] { return g_PlayerPoseStepA1[0][2]; }, 30.0 / 4.0},
        {"flash quad corner 3 z", [] { return g_FlashQuad[2][2]; }, 2.0 + std::cos(-kPi) * 1.5},
        {"player point 3 red", [] { return g_PlayerPointColorR[3]; }, 1.0},
        {"player point 5 green", [] { return g_PlayerPointColorG[5]; }, 1.0},
        {"player point 8 red", [] { return g_PlayerPointColorR[8]; }, 0.0},
        {"actor joint copy", [] { return g_ActorPointJoint[0][0]; }, 0.0},
        {"path point 2 z", [] { return g_ActorPathZ[2][0]; }, 3.0},
        {"wall point 3 z", [] { return g_WallPointZ[3]; }, 5.0},
        {"lightmap vertices", [] { return g_LightmapVertexCount; }, 4.0},
        {"view cell 1 max x", [] { return g_ViewCellX[0][1][1]; }, 10.0},
        {"collectable point 2 x", [] { return g_CollectablePointX[2][0]; }, 1.0},
        {"collectable present", [] { return g_CollectablePresent[0]; }, 1.0},
    };
    for (const auto& c : kCases)
        EXPECT_NEAR(c.actual(), c.expected, 1e-9) << c.what;
    EXPECT_EQ(g_LightmapPath, "Textyr\\\\room.tga");
    EXPECT_EQ(g_ExplosionFrameCount, 2);
    EXPECT_EQ(g_ExplosionTextureName[1], "Textyr\\\\boom2.bmp");
}

TEST(LevelLoader, RoomTrianglesAndBlendedCompaction)
{
    ReadOrFail(FixtureText("room.tst"));
    CloseModelPolygons();
    BuildLevelTriangles();
    // Quad 3, triangle 2, quad 3, triangle 2.
    EXPECT_EQ(g_LevelTriangleCount, 10);
    CompactBlendedPolygons();
    // The glass (points 6..9) and the sign (15..18) remain, closing points included.
    ASSERT_EQ(g_LevelPointCount, 8);
    EXPECT_DOUBLE_EQ(g_LevelPointB[1], 1.0);
    EXPECT_DOUBLE_EQ(g_LevelPointTransparency[5], 1.0);
    EXPECT_EQ(g_LevelPointEnd[4], 1);
    EXPECT_EQ(g_LevelPointEnd[8], 1);
    // The textured flag moves with its point at p - 1.
    EXPECT_EQ(g_LevelPointTextured[0], 0);
    EXPECT_EQ(g_LevelPointTextured[4], 1);
    EXPECT_EQ(g_LevelPointTextureName[5], "Textyr\\\\brick.bmp");
}

TEST(LevelLoader, RoamTimerSeedsDependOnTheActorsIndex)
{
    const std::vector<double> x = {5000.7, 431, -431, 9000, -900, 100000};
    // Divisors 10, 5, 13, 7, then the index: halves 5, 2, 6, 3, 2, 2.
    const float expected[] = {200, 215, 71, 333, 225, 390};
    ReadOrFail(LevelWithActors(x));
    for (std::size_t a = 0; a < x.size(); ++a)
        EXPECT_FLOAT_EQ(g_ActorRoamTimer[a], expected[a]) << "actor " << a;
}

TEST(LevelLoader, NoActorsKeepsMinimalTables)
{
    ReadOrFail(FixtureText("minimal.tst"));
    EXPECT_EQ(g_ActorPointEnd.Rows(), 1);
    EXPECT_EQ(g_ActorPathCount.size(), 1u);
    EXPECT_EQ(g_ActorPointEnd[0][0], 1);
}

// ---- Refused files ----

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

void ExpectOneStopBoxNaming(const BoxRecorder& responder, const std::string& path, const char* what)
{
    ASSERT_EQ(responder.boxes.size(), 1u) << what;
    EXPECT_NE(responder.boxes[0].text.find(path), std::string::npos) << what << ": " << responder.boxes[0].text;
    EXPECT_EQ(responder.boxes[0].Icon(), MB_ICONSTOP) << what;
}

struct BadLevel {
    const char* what;
    std::function<std::string()> text;
};

class RefusedLevel : public ::testing::Test {
protected:
    void TearDown() override { std::remove(m_path.c_str()); }

    void ExpectRefused(const BadLevel& bad)
    {
        {
            std::ofstream out(m_path, std::ios::binary);
            out << bad.text();
        }
        BoxRecorder responder(1);
        EXPECT_FALSE(LoadLevel(m_path)) << bad.what;
        ExpectOneStopBoxNaming(responder, m_path, bad.what);
        EXPECT_EQ(g_LevelPointCount, 0) << bad.what;
        EXPECT_EQ(g_LastActorIndex, -1) << bad.what;
        EXPECT_EQ(g_PlayerPointCount, 0) << bad.what;
    }

    std::string m_path = ::testing::TempDir() + "refused_level.tst";
};

TEST_F(RefusedLevel, TruncatedInEverySectionIsRefused)
{
    const std::string room = FixtureText("room.tst");
    // Cuts that land in the header, lightmap, walls, motion, weapon, player,
    // actor, skeleton, view boxes, level points and collectable sections.
    for (const char* marker : {"1000 1000", "0 5 0 5 0 1", "3 -5 -5", "1 0 1 0 500", "!Textyr\\\\boom1",
                               "1 0.5 -1.5 2", "4 5000.7", "3 11 0", "0 1 \r\n-10", "0 0 1 0.5 1",
                               "4 2 0 2", "0 1 0 0 0 1 0 0"}) {
        const auto at = room.find(marker);
        ASSERT_NE(at, std::string::npos) << marker;
        ExpectRefused({marker, [&] { return room.substr(0, at + 1); }});
    }
}

TEST_F(RefusedLevel, OverCapacityCountsAndBadTokensAreRefused)
{
    const std::string minimal = FixtureText("minimal.tst");
    const std::string room = FixtureText("room.tst");
    const BadLevel kCases[] = {
        {"65001 level points", [&] { return Replace(minimal, "4 0 -1", "65001 0 -1"); }},
        {"6501 player points", [&] { return Replace(minimal, "4 0 -1", "4 6501 -1"); }},
        {"51 actors", [&] { return Replace(minimal, "4 0 -1", "4 0 50"); }},
        {"51 collectables", [&] { return Replace(minimal, "0 -1 0", "0 50 0"); }},
        {"101 lights", [&] { return Replace(minimal, "1000 0 1 1 0 0", "1000 0 1 1 0 101"); }},
        {"51 explosion frames", [&] { return Replace(minimal, "!!?\n0 \n0", "!!?\n51 \n0"); }},
        {"20 view groups", [&] { return Replace(minimal, "-1 \n1 0.5", "20 \n1 0.5"); }},
        {"21 boxes", [&] { return Replace(room, "0 1 \r\n-10", "0 20 \r\n-10"); }},
        {"20 joints", [&] { return Replace(room, "180 0 ", "180 20 "); }},
        {"actor points above M", [&] { return Replace(room, "4 5000.7", "6 5000.7"); }},
        {"collectable points above T", [&] { return Replace(room, "4 2 0 2", "5 2 0 2"); }},
        {"joint out of range", [&] { return Replace(room, "\r\n1 0 0 0 0 0 0 0 0 0 1 ", "\r\n1 0 0 25 0 0 0 0 0 0 1 "); }},
        {"wall points beyond the file", [&] { return Replace(room, "3 -5 -5", "900000 -5 -5"); }},
        {"lightmap records beyond the file", [&] { return Replace(room, "1 4 \r\n", "1 400000 \r\n"); }},
        {"path points over capacity", [&] { return Replace(room, "40 8 2 ", "40 8 100001 "); }},
        {"double for a count", [&] { return Replace(minimal, "4 0 -1", "4.5 0 -1"); }},
        {"letters for a number", [&] { return Replace(minimal, "0.1 0.2 0.3", "0.1 zz 0.3"); }},
        {"infinity", [&] { return Replace(minimal, "0.1 0.2 0.3", "0.1 1.#INF 0.3"); }},
        {"missing name marker", [&] { return Replace(room, "!Textyr\\\\room.tga", "Textyr\\\\room.tga"); }},
        {"actor far outside int range", [&] { return Replace(room, "4 5000.7", "4 1e300"); }},
        {"trailing tokens", [&] { return minimal + "7 7 \n"; }},
        {"empty file", [] { return std::string(); }},
    };
    for (const auto& c : kCases)
        ExpectRefused(c);
}

TEST_F(RefusedLevel, MissingFileIsReportedByName)
{
    BoxRecorder responder(1);
    const std::string path = ::testing::TempDir() + "no_such_level.tst";
    EXPECT_FALSE(LoadLevel(path));
    ExpectOneStopBoxNaming(responder, path, "missing file");
}

}  // namespace
