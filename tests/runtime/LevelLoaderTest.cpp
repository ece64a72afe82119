/*
 * Tests the level loader: reading level text into the global g_ tables, the values derived during
 * a load, building triangles, compacting blended polygons, and refusing damaged files. Text comes
 * either from fixtures or from generated levels (Header, LevelWithActors, LevelText of a
 * LevelShape). After ReadLevelText or LoadLevel, the tests call CloseModelPolygons, then
 * BuildLevelTriangles, then CompactBlendedPolygons, in the order the game runs them. Refused loads
 * go through LoadLevel, which must show exactly one stop box naming the file and the faulty
 * section, and must leave the point and actor counts reset. Several tests load a bigger level
 * first, to prove that nothing of it survives into the next load.
 */
#include "runtime/LevelLoader.h"

#include "runtime/Angles.h"
#include "runtime/LevelFile.h"
#include "runtime/LightmapImage.h"
#include "runtime/RuntimeTables.h"
#include "runtime/BoxRecorder.h"
#include "runtime/LevelTextBuilder.h"
#include "runtime/LiveGameSupport.h"

#include "fuzz/LevelFuzzInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ORTAVEL_FIXTURES comes from the build; every fixture file lives in its levels subdirectory.
const std::string kLevels = std::string(ORTAVEL_FIXTURES) + "/levels/";

// Reads a fixture of at most 1 << 20 bytes; a failed read records a non-fatal failure and returns
// whatever text then holds.
std::string FixtureText(const std::string& name)
{
    std::string text;
    EXPECT_TRUE(ReadFileBytes(kLevels + name, 1 << 20, text)) << name;
    return text;
}

// ASSERT_TRUE here only returns from this helper, so the calling test continues after a refused
// load with the failure already recorded.
void ReadOrFail(const std::string& text)
{
    std::string error;
    ASSERT_TRUE(ReadLevelText(text, error)) << error;
}

// The header of a level with the given counts and defaults elsewhere.
std::string Header(int levelPoints, int lastActor, int actorRows)
{
    // The three counts and the actor row count come first, in the order the loader reads them; the
    // fixed values after them keep every other header field valid. The header ends with the two
    // "0" lines that follow it.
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
    // An empty vector gives -1, the value the loader treats as having no autonomous objects.
    const int last = static_cast<int>(referenceX.size()) - 1;
    std::ostringstream out;
    out << Header(4, last, 5);
    for (std::size_t a = 0; a < referenceX.size(); ++a)
        out << "0 0 0 0 1 0 1 0 1 10 5 0 \n";
    out << "0 0 0 \n0 \n!!?\n0 \n0 \n!!?\n";
    for (double x : referenceX)
        out << "4 " << x << " 0 0 " << x + 1 << " 0 0 30 0 \n";
    // Four points per object; (p == 4) writes 1 only on the fourth point, marking it as the
    // closing point. Each point is followed by its "!x" name line.
    for (std::size_t a = 0; a < referenceX.size(); ++a)
        for (int p = 1; p <= 4; ++p)
            out << (p == 1 ? "1 1 1 " : "") << "-10 " << p << " 0 0 " << (p == 4) << " 0 0 0 \n!x\n";
    // Each object's skeleton is a "3 11 0" line followed by seven identical rows.
    for (std::size_t a = 0; a < referenceX.size(); ++a) {
        out << "3 11 0 \n";
        for (int k = 0; k < 7; ++k)
            out << "0 0 0 10 0 0 2 \n";
    }
    out << "-1 \n";
    // The four level points the header declares follow, the fourth again flagged as closing.
    for (int p = 1; p <= 4; ++p)
        out << "1 1 1 0 0 " << p << " 0 0 " << (p == 4) << " 0 0 0 \n!x\n";
    return out.str();
}

TEST(LevelLoader, MinimalLevelHoldsItsTriangle)
{
    ReadOrFail(FixtureText("minimal.tst"));
    // The -1 last indices below mean that the minimal level has no actors, no collectables and no
    // view groups.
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
    // Compaction keeps only blended polygons; the minimal level has none, so its point count drops
    // to zero.
    CompactBlendedPolygons();
    EXPECT_EQ(g_LevelPointCount, 0);
}

// actual is a lambda, so each global is read when the case is checked, after the load.
struct DerivedCase {
    const char* what;
    std::function<double()> actual;
    double expected;
};

TEST(LevelLoader, RoomGivesTheDerivedStartValues)
{
    ReadOrFail(FixtureText("room.tst"));
    // Each expected value is derived from the fixture rather than copied from it, for example
    // heading 90 giving yaw -90, and degrees converted to radians for the slide and actor angles.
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
    // A 1e-9 tolerance absorbs rounding in the trigonometric and division results.
    for (const auto& c : kCases)
        EXPECT_NEAR(c.actual(), c.expected, 1e-9) << c.what;
    // Stored paths keep their doubled backslashes; conversion to native separators happens only in
    // LevelPathToNative.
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

// The level fuzzer reads these seeds in two halves; both must be accepted,
// or the fuzzer never gets past the readers' first refusal.
TEST(LevelLoader, LitFuzzSeedsCarryALevelWithLightmapsAndItsPicture)
{
    // The counts a seed's level must declare, and the size its lightmap picture must have.
    struct SeedCase {
        const char* name;
        int records, width, height;
    };
    // The wide seed declares no lightmap records but carries a 300 by 1 picture, so the picture is
    // checked apart from the record count.
    const SeedCase kCases[] = {{"lit_quad.seed", 4, 2, 2}, {"lit_strips.seed", 7, 4, 3}, {"lit_wide.seed", 0, 300, 1}};
    for (const SeedCase& c : kCases) {
        const std::string bytes = FixtureText(c.name);
        // The seed's bytes are split into level text and lightmap picture bytes; each half goes to
        // its own reader.
        const LevelFuzzInput input = SplitLevelFuzzInput(bytes);
        ReadOrFail(std::string(input.level));
        EXPECT_EQ(g_LightmapPresent, 1) << c.name;
        EXPECT_EQ(g_LightmapVertexCount, c.records) << c.name;
        LightmapImage image;
        ASSERT_TRUE(ParseLightmapImage(input.lightmap, image)) << c.name;
        EXPECT_EQ(image.width, c.width) << c.name;
        EXPECT_EQ(image.height, c.height) << c.name;
    }
}

TEST(LevelLoader, RoamTimerSeedsDependOnTheActorsIndex)
{
    // The x values include a fraction, negative values and one large value, so that each branch of
    // the seed calculation is reached.
    const std::vector<double> x = {5000.7, 431, -431, 9000, -900, 100000};
    // Divisors 10, 5, 13, 7, then the index: halves 5, 2, 6, 3, 2, 2.
    const float expected[] = {200, 215, 71, 333, 225, 390};
    ReadOrFail(LevelWithActors(x));
    for (std::size_t a = 0; a < x.size(); ++a)
        EXPECT_FLOAT_EQ(g_ActorRoamTimer[a], expected[a]) << "actor " << a;
}

TEST(LevelLoader, NoActorsKeepsMinimalTables)
{
    // With no actors, the actor tables still keep one row, so index 0 stays valid for code that
    // reads it.
    ReadOrFail(FixtureText("minimal.tst"));
    EXPECT_EQ(g_ActorPointEnd.Rows(), 1);
    EXPECT_EQ(g_ActorPathCount.size(), 1u);
    EXPECT_EQ(g_ActorPointEnd[0][0], 1);
}

TEST(LevelLoader, ObjectsWithoutJointsLoadAndPlay)
{
    live::LiveGame game;
    // The recorder is only created; no box is checked here.
    BoxRecorder noBoxes;
    // StartFile loads the level and starts the game, so the frames below run on the loaded,
    // jointless models.
    ASSERT_TRUE(game.StartFile(kLevels + "jointless.tst"));
    EXPECT_EQ(g_PlayerLastJoint, -1);
    EXPECT_EQ(g_ActorLastJoint[0], -1);
    EXPECT_EQ(g_ActorPointCount[0], 4);
    // Two frames run before the pixel is sampled; the expected colour is allowed a tolerance of 3.
    RunFrame();
    RunFrame();
    // Off the line of sight, where the player's own model does not cover it.
    live::ExpectNear(live::PixelOf(-30, -16, 6), {255, 255, 0}, 3, "the wall ahead");
}

// Loads after a bigger one: the rows only the first filled must read as a
// fresh start, where the blended compaction and the joint animation look.
TEST(LevelLoader, NextLoadLeavesNoRowOfABiggerOneBehind)
{
    // The big level sets nonzero transparency, blending and pose values, so that any leftover
    // would show in the checks below.
    LevelShape big;
    big.levelPoints = 40;
    big.levelTransparency = 0.5;
    big.levelBlended = 1;
    big.lastActor = 2;
    big.actorLastJoint = 3;
    big.poseValue = 7;
    LevelShape small;
    small.lastActor = 0;
    struct Next {
        const char* what;
        std::string text;
        bool loads;
    };
    // The damaged text is the small level with one extra token, so the load is refused only after
    // the whole level has been read; both cases must clear the tables.
    const Next kNext[] = {{"smaller level", LevelText(small), true},
                          {"damaged level", LevelText(small) + "7 \n", false}};
    for (const Next& next : kNext) {
        ReadOrFail(LevelText(big));
        std::string error;
        EXPECT_EQ(ReadLevelText(next.text, error), next.loads) << next.what << ": " << error;

        // The check runs to kMaxLevelPoints + 1, beyond any loaded count, so it covers rows that
        // only the big level filled.
        for (int p = 0; p <= kMaxLevelPoints + 1; ++p) {
            ASSERT_EQ(g_LevelPointTransparency[p], 0.0) << next.what << ", point " << p;
            ASSERT_EQ(g_LevelPointBlended[p], 0) << next.what << ", point " << p;
        }
        // All nine pose tables are checked for every joint, action and actor slot, not just for
        // the small level's actor.
        for (const ActorPoseTable* table : {&g_ActorPoseOffsetX, &g_ActorPoseOffsetY, &g_ActorPoseOffsetZ,
                                            &g_ActorPoseAngleA, &g_ActorPoseAngleB, &g_ActorPoseAngleC,
                                            &g_ActorPoseStepA, &g_ActorPoseStepB, &g_ActorPoseStepC})
            for (int j = 0; j < kMaxJoints; ++j)
                for (int k = 0; k < kJointActions; ++k)
                    for (int a = 0; a < kMaxActors; ++a)
                        ASSERT_EQ((*table)[j][k][a], 0.0) << next.what << ", joint " << j << " actor " << a;
    }
}

// Everything a load leaves in the level's point columns (their whole
// length, slack included) and its triangle corners.
std::vector<double> LevelPointsAndTriangles()
{
    // Whole column lengths are taken, slack included, so that stale values past the point count
    // also change the result.
    std::vector<double> values;
    for (const auto* column : {&g_LevelPointX, &g_LevelPointY, &g_LevelPointZ, &g_LevelPointR, &g_LevelPointG,
                               &g_LevelPointB, &g_LevelPointU, &g_LevelPointV})
        values.insert(values.end(), column->begin(), column->end());
    values.insert(values.end(), g_LevelPointEnd.begin(), g_LevelPointEnd.end());
    values.insert(values.end(), g_LevelPointTextured.begin(), g_LevelPointTextured.end());
    values.push_back(g_LevelTriangleCount);
    for (const auto* table : {&g_LevelTriangleX, &g_LevelTriangleY, &g_LevelTriangleZ})
        for (int corner = 0; corner < 3; ++corner)
            for (int t = 1; t <= g_LevelTriangleCount; ++t)
                values.push_back((*table)[corner][t]);
    return values;
}

// Runs the same sequence the game uses before triangles exist, then snapshots the columns and
// triangle corners.
std::vector<double> LoadedWithTriangles(const std::string& text)
{
    ReadOrFail(text);
    CloseModelPolygons();
    BuildLevelTriangles();
    return LevelPointsAndTriangles();
}

// The columns are filled as the points are read and the triangle tables
// are sized without zeroing: nothing of a bigger level may show through.
TEST(LevelLoader, SmallerLevelAfterABiggerOneHoldsWhatAFreshLoadHolds)
{
    LevelShape big;
    big.levelPoints = 40;
    LevelShape small;
    small.levelPoints = 7;
    const std::vector<double> fresh = LoadedWithTriangles(LevelText(small));
    // Columns are sized to the point count plus kLevelTableSlack, and the row past the last point
    // reads zero.
    ASSERT_EQ(g_LevelPointX.size(), static_cast<std::size_t>(small.levelPoints + kLevelTableSlack));
    EXPECT_EQ(g_LevelPointEnd[0], 1);
    EXPECT_EQ(g_LevelPointX[small.levelPoints + 1], 0.0);
    LoadedWithTriangles(LevelText(big));
    // Exact vector equality: the small level loaded after the big one must match a fresh small
    // load value for value.
    EXPECT_EQ(LoadedWithTriangles(LevelText(small)), fresh);
}

// Replaces only the first occurrence; a missing pattern records a failure and returns the text
// unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Only flag 1 announces lightmap records: any other flag is the whole
// section, and the level has no lightmap, whatever the level before had.
TEST(LevelLoader, ALightmapFlagOtherThanOneEndsTheSectionWithNoLightmap)
{
    const std::string lit = FixtureText("lit_quad.seed");
    LevelShape shape;
    shape.wallPoints = 3;
    const int kOtherFlags[] = {0, 2, -1};
    for (const int flag : kOtherFlags) {
        // The lit seed sets a lightmap before each load, so a leftover would be visible.
        ReadOrFail(std::string(SplitLevelFuzzInput(lit).level));
        ASSERT_EQ(g_LightmapPresent, 1);
        // The first " \n0 \n" in the generated text is the flag line that follows the header, and
        // it receives the other flag.
        ReadOrFail(Replace(LevelText(shape), " \n0 \n", " \n" + std::to_string(flag) + " \n"));
        EXPECT_EQ(g_LightmapPresent, 0) << "flag " << flag;
        EXPECT_EQ(g_LightmapVertexCount, 0) << "flag " << flag;
        // The wall count shows that reading resumed at the right token after the short lightmap
        // section.
        EXPECT_EQ(g_WallPointCount, shape.wallPoints) << "the section after it, flag " << flag;
    }
}

// ---- Refused files ----

void ExpectOneStopBoxNaming(const BoxRecorder& responder, const std::string& path, const char* what)
{
    // Exactly one box must be shown; its text must hold the file path and it must use the stop
    // icon.
    ASSERT_EQ(responder.boxes.size(), 1u) << what;
    EXPECT_NE(responder.boxes[0].text.find(path), std::string::npos) << what << ": " << responder.boxes[0].text;
    EXPECT_EQ(responder.boxes[0].Icon(), MB_ICONSTOP) << what;
}

// A damaged file and the words its stop box must hold: the section and the
// field (or the token) that is wrong.
struct BadLevel {
    // what labels the case; text builds the file contents lazily; named holds the phrases the
    // message must contain.
    const char* what;
    std::function<std::string()> text;
    std::vector<std::string> named;
};

class RefusedLevel : public ::testing::Test {
protected:
    // Removes the temporary file after each test.
    void TearDown() override { std::remove(m_path.c_str()); }

    void ExpectRefused(const BadLevel& bad)
    {
        {
            // The inner scope closes the stream, so the file is complete on disk before LoadLevel
            // opens it.
            std::ofstream out(m_path, std::ios::binary);
            out << bad.text();
        }
        BoxRecorder responder(1);
        EXPECT_FALSE(LoadLevel(m_path)) << bad.what;
        ExpectOneStopBoxNaming(responder, m_path, bad.what);
        // Guarded against an empty list, since the failed ASSERT in the helper returns only from
        // the helper and execution reaches this line.
        const std::string shown = responder.boxes.empty() ? std::string() : responder.boxes[0].text;
        for (const std::string& words : bad.named)
            EXPECT_NE(shown.find(words), std::string::npos) << bad.what << ": \"" << words << "\" not in " << shown;
        // A refused load must reset the counts, so no partly read level is left behind.
        EXPECT_EQ(g_LevelPointCount, 0) << bad.what;
        EXPECT_EQ(g_LastActorIndex, -1) << bad.what;
        EXPECT_EQ(g_PlayerPointCount, 0) << bad.what;
    }

    std::string m_path = ::testing::TempDir() + "refused_level.tst";
};

TEST_F(RefusedLevel, TruncatedInEverySectionIsRefusedNamingTheSection)
{
    const std::string room = FixtureText("room.tst");
    // The header refuses a file too short for the level and player points it
    // declares; cuts before the player's section declare none, so that the
    // section cut is the one that notices.
    const std::string withoutPoints = Replace(room, "18 8 0 ", "0 0 0 ");
    struct Cut {
        const char* marker;
        const std::string& level;
        const char* section;
    };
    // Each cut keeps the text up to the first character of the marker, leaving a truncated token
    // inside the named section.
    const Cut kCuts[] = {
        {"1000 1000", room, "заголовок"},
        {"0 5 0 5 0 1", withoutPoints, "карты освещения"},
        {"3 -5 -5", withoutPoints, "точки стен"},
        {"1 0 1 0 500", withoutPoints, "движение автономных объектов"},
        {"!Textyr\\\\boom1", withoutPoints, "текстуры оружия"},
        {"1 0.5 -1.5 2", room, "управляемый объект"},
        {"4 5000.7", room, "модели автономных объектов"},
        {"3 11 0", room, "скелеты автономных объектов"},
        {"0 1 \r\n-10", room, "боксы видимости"},
        {"0 0 1 0.5 1", room, "точки уровня"},
        {"4 2 0 2", room, "отдельные объекты"},
        {"0 1 0 0 0 1 0 0", room, "отдельные объекты"},
    };
    for (const Cut& cut : kCuts) {
        const auto at = cut.level.find(cut.marker);
        ASSERT_NE(at, std::string::npos) << cut.marker;
        // The section name is wrapped in « », as the loader's messages show it.
        const std::string section = std::string("«") + cut.section + "»";
        // The lambda captures the loop's cut by reference; it is called inside ExpectRefused,
        // while the cut is still alive.
        ExpectRefused({cut.marker, [&] { return cut.level.substr(0, at + 1); }, {section}});
    }
}

// One count at its limit and one past it, in files complete for either.
struct LimitCase {
    // at and past a limit apply the same shape change, with the count raised by one; named lists
    // the phrases the refusal must contain.
    const char* what;
    std::function<void(LevelShape&)> atLimit;
    std::function<void(LevelShape&)> pastLimit;
    std::vector<std::string> named;
};

// Counts are checked both upward and downward (last indices of -1 and -2). Clip depth is given as
// text so the exact token is written; its message prints 1000000001 in exponent form as 1e+09.
const LimitCase kLimits[] = {
    {"level points", [](LevelShape& s) { s.levelPoints = 65000; }, [](LevelShape& s) { s.levelPoints = 65001; },
     {"«заголовок»", "число точек уровня 65001"}},
    {"player points", [](LevelShape& s) { s.playerPoints = 6500; }, [](LevelShape& s) { s.playerPoints = 6501; },
     {"«заголовок»", "число точек управляемого объекта 6501"}},
    {"last actor 50", [](LevelShape& s) { s.lastActor = 49; }, [](LevelShape& s) { s.lastActor = 50; },
     {"«заголовок»", "последний автономный объект 50"}},
    {"last actor -2", [](LevelShape& s) { s.lastActor = -1; }, [](LevelShape& s) { s.lastActor = -2; },
     {"«заголовок»", "последний автономный объект -2"}},
    {"last collectable 50", [](LevelShape& s) { s.lastCollectable = 49; },
     [](LevelShape& s) { s.lastCollectable = 50; }, {"«заголовок»", "последний отдельный объект 50"}},
    {"lights", [](LevelShape& s) { s.lights = 100; }, [](LevelShape& s) { s.lights = 101; },
     {"«заголовок»", "число источников света 101"}},
    {"explosion frames", [](LevelShape& s) { s.explosionFrames = 50; },
     [](LevelShape& s) { s.explosionFrames = 51; }, {"«текстуры оружия»", "число кадров взрыва 51"}},
    {"view groups", [](LevelShape& s) { s.lastViewGroup = 19; }, [](LevelShape& s) { s.lastViewGroup = 20; },
     {"«боксы видимости»", "последняя группа боксов 20"}},
    {"view boxes",
     [](LevelShape& s) {
         s.lastViewGroup = 0;
         s.lastViewBox = 19;
     },
     [](LevelShape& s) {
         s.lastViewGroup = 0;
         s.lastViewBox = 20;
     },
     {"«боксы видимости»", "последний бокс 20"}},
    {"player joints 20",
     [](LevelShape& s) {
         s.playerPoints = 4;
         s.playerLastJoint = 19;
     },
     [](LevelShape& s) {
         s.playerPoints = 4;
         s.playerLastJoint = 20;
     },
     {"«управляемый объект»", "последний шарнир 20"}},
    {"player joints -2",
     [](LevelShape& s) {
         s.playerPoints = 4;
         s.playerLastJoint = -1;
     },
     [](LevelShape& s) {
         s.playerPoints = 4;
         s.playerLastJoint = -2;
     },
     {"«управляемый объект»", "последний шарнир -2"}},
    {"actor joints 20",
     [](LevelShape& s) {
         s.lastActor = 0;
         s.actorLastJoint = 19;
     },
     [](LevelShape& s) {
         s.lastActor = 0;
         s.actorLastJoint = 20;
     },
     {"«скелеты автономных объектов»", "последний шарнир 20"}},
    {"actor joints -2",
     [](LevelShape& s) {
         s.lastActor = 0;
         s.actorLastJoint = -1;
     },
     [](LevelShape& s) {
         s.lastActor = 0;
         s.actorLastJoint = -2;
     },
     {"«скелеты автономных объектов»", "последний шарнир -2"}},
    {"model point joint",
     [](LevelShape& s) {
         s.playerPoints = 4;
         s.modelPointJoint = 19;
     },
     [](LevelShape& s) {
         s.playerPoints = 4;
         s.modelPointJoint = 20;
     },
     {"«управляемый объект»", "шарнир 20 вне пределов"}},
    {"actor points above M",
     [](LevelShape& s) {
         s.lastActor = 0;
         s.actorRowBound = 5;
         s.actorPoints = 5;
     },
     [](LevelShape& s) {
         s.lastActor = 0;
         s.actorRowBound = 5;
         s.actorPoints = 6;
     },
     {"«модели автономных объектов»", "число точек автономного объекта 6"}},
    {"actor points above capacity",
     [](LevelShape& s) {
         s.lastActor = 0;
         s.actorRowBound = 2001;
         s.actorPoints = 2000;
     },
     [](LevelShape& s) {
         s.lastActor = 0;
         s.actorRowBound = 2001;
         s.actorPoints = 2001;
     },
     {"«модели автономных объектов»", "число точек автономного объекта 2001"}},
    {"collectable points above T",
     [](LevelShape& s) {
         s.lastCollectable = 0;
         s.collectableRowBound = 4;
         s.collectablePoints = 4;
     },
     [](LevelShape& s) {
         s.lastCollectable = 0;
         s.collectableRowBound = 4;
         s.collectablePoints = 5;
     },
     {"«отдельные объекты»", "число точек отдельного объекта 5"}},
    {"path points",
     [](LevelShape& s) {
         s.lastActor = 0;
         s.actorPathPoints = 100000;
     },
     [](LevelShape& s) {
         s.lastActor = 0;
         s.actorPathPoints = 100001;
     },
     {"«движение автономных объектов»", "число точек пути 100001"}},
    {"wall points", [](LevelShape& s) { s.wallPoints = 1000000; }, [](LevelShape& s) { s.wallPoints = 1000001; },
     {"«точки стен»", "число точек стен 1000001"}},
    // The settings the editor's game settings dialog takes, at its bounds.
    {"widest field of view", [](LevelShape& s) { s.fieldOfView = 179; }, [](LevelShape& s) { s.fieldOfView = 180; },
     {"«заголовок»", "перспектива обзора 180 вне пределов 1..179", "(строка 1)"}},
    {"narrowest field of view", [](LevelShape& s) { s.fieldOfView = 1; }, [](LevelShape& s) { s.fieldOfView = 0; },
     {"«заголовок»", "перспектива обзора 0 вне пределов 1..179", "(строка 1)"}},
    {"deepest clip depth", [](LevelShape& s) { s.clipDepth = "1000000000"; },
     [](LevelShape& s) { s.clipDepth = "1000000001"; },
     {"«заголовок»", "глубина отсечения 1e+09 вне пределов (1; 1000000000]", "(строка 1)"}},
    {"clip depth at the near plane", [](LevelShape& s) { s.clipDepth = "1.00001"; },
     [](LevelShape& s) { s.clipDepth = "1"; },
     {"«заголовок»", "глубина отсечения 1 вне пределов (1; 1000000000]", "(строка 1)"}},
};

TEST(LevelLimits, CompleteFileAtEachLimitLoads)
{
    // Limits that load are read through ReadLevelText, with no file and no message box involved.
    for (const LimitCase& c : kLimits) {
        LevelShape shape;
        c.atLimit(shape);
        std::string error;
        EXPECT_TRUE(ReadLevelText(LevelText(shape), error)) << c.what << ": " << error;
    }
}

TEST_F(RefusedLevel, CompleteFilePastEachLimitIsRefusedNamingTheCount)
{
    // Refusals go through LoadLevel on a temporary file, so the box text and the reset counts are
    // checked as well.
    for (const LimitCase& c : kLimits) {
        LevelShape shape;
        c.pastLimit(shape);
        ExpectRefused({c.what, [&] { return LevelText(shape); }, c.named});
    }
}

TEST_F(RefusedLevel, BadTokensAndDeclaredRecordsBeyondTheFileAreRefusedNamingThem)
{
    const std::string minimal = FixtureText("minimal.tst");
    const std::string room = FixtureText("room.tst");
    // Each case edits the first match in a fixture. The declared counts that run past the file are
    // refused with "файл обрывается" (file ends) in the named section, and the empty file fails in
    // the header.
    const BadLevel kCases[] = {
        {"wall points beyond the file", [&] { return Replace(room, "3 -5 -5", "900000 -5 -5"); },
         {"«точки стен»", "точки стен: файл обрывается"}},
        {"lightmap records beyond the file", [&] { return Replace(room, "1 4 \r\n", "1 400000 \r\n"); },
         {"«карты освещения»", "вершины карт освещения: файл обрывается"}},
        {"double for a count", [&] { return Replace(minimal, "4 0 -1", "4.5 0 -1"); },
         {"«заголовок»", "вместо целого числа \"4.5\""}},
        {"letters for a number", [&] { return Replace(minimal, "0.1 0.2 0.3", "0.1 zz 0.3"); },
         {"«цвет фона»", "вместо числа \"zz\""}},
        {"infinity", [&] { return Replace(minimal, "0.1 0.2 0.3", "0.1 1.#INF 0.3"); },
         {"«цвет фона»", "вместо числа \"1.#INF\""}},
        {"missing name marker", [&] { return Replace(room, "!Textyr\\\\room.tga", "Textyr\\\\room.tga"); },
         {"«карты освещения»", "нет знака \"!\""}},
        {"actor far outside int range", [&] { return Replace(room, "4 5000.7", "4 1e300"); },
         {"«модели автономных объектов»", "положение автономного объекта вне пределов"}},
        {"field of view that draws upside down", [&] { return Replace(minimal, "1 0 60 0 0", "1 0 100000 0 0"); },
         {"«заголовок»", "перспектива обзора 100000 вне пределов 1..179", "(строка 1)"}},
        {"negative field of view", [&] { return Replace(minimal, "1 0 60 0 0", "1 0 -30 0 0"); },
         {"«заголовок»", "перспектива обзора -30 вне пределов 1..179", "(строка 1)"}},
        {"clip depth that draws nothing", [&] { return Replace(minimal, "0 0 1000 1000", "0 0 1e308 1000"); },
         {"«заголовок»", "глубина отсечения 1e+308 вне пределов (1; 1000000000]", "(строка 1)"}},
        {"clip depth before the near plane", [&] { return Replace(minimal, "0 0 1000 1000", "0 0 0.5 1000"); },
         {"«заголовок»", "глубина отсечения 0.5 вне пределов", "(строка 1)"}},
        {"negative clip depth", [&] { return Replace(room, "1000 1000", "-1000 1000"); },
         {"«заголовок»", "глубина отсечения -1000 вне пределов", "(строка 1)"}},
        {"trailing tokens", [&] { return minimal + "7 7 \n"; }, {"«конец файла»", "лишние данные"}},
        {"empty file", [] { return std::string(); }, {"«заголовок»", "файл кончается"}},
    };
    // Each case writes its own contents over the same temporary path.
    for (const auto& c : kCases)
        ExpectRefused(c);
}

TEST_F(RefusedLevel, MissingFileIsReportedByName)
{
    BoxRecorder responder(1);
    // The file is never created; the stop box must still name the path.
    const std::string path = ::testing::TempDir() + "no_such_level.tst";
    EXPECT_FALSE(LoadLevel(path));
    ExpectOneStopBoxNaming(responder, path, "missing file");
}

}  // namespace
