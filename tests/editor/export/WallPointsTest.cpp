// The walls the runtime stops at and the paths of the autonomous objects: the
// sampler's steps, the cuts at the eye's height polygon by polygon, and the
// three sections as the export writes them, with its refusals.
#include "AutonomousMotionTokens.h"
#include "PolygonStreamFixture.h"

#include "shell/GameSettings.h"
#include "export/LevelExport.h"
#include "export/WallPoints.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Tests how the export turns the drawing into floor-plane samples and writes them.
// `SegmentSampler` steps from p toward q at a given spacing, along x or z when the other axis
// differs by less than half a unit and along the segment otherwise; it always ends on q and fails
// past a sample limit. `WallSegments` cuts drawing polygons and static objects at the eye's height
// into x1 spans, and `SampleWallsAndPaths` samples each autonomous object's bounds into a path,
// optionally adding another object's bounds. `ExportLevel` writes these sections after the header,
// and `ReadSections` parses them back. `WallPointsTest` saves and restores the clarity table, the
// control parameters and the editor folder around each test, pointing the editor folder at a
// per-process temporary folder.
constexpr double kNear = 1e-9;
// In these tests a successful export ends with this stop box while `ExportLevel` still returns
// true, so the written level can be read back.
constexpr char kMissingProgramBox[] = "Не найдена тестовая программа";
// The motion record's tokens; its last is the object's path point count.
constexpr std::size_t kMotionTokens = 12;

// The size is checked with ASSERT, which returns only from this helper, so the caller's other
// cases still run.
void ExpectSamples(const std::vector<FloorSample>& got, const std::vector<FloorSample>& expected,
                   const std::string& what)
{
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x1, expected[i].x1, kNear) << what << ", sample " << i + 1;
        EXPECT_NEAR(got[i].z, expected[i].z, kNear) << what << ", sample " << i + 1;
    }
}

std::vector<FloorSample> Sampled(const SamplePoint& p, const SamplePoint& q, double spacing)
{
    std::vector<FloorSample> samples;
    // Uses the runtime's wall point limit, which none of the shown cases comes near.
    EXPECT_TRUE(SegmentSampler(p, q, spacing, kRuntimeMaxWallPoints, samples));
    return samples;
}

struct SamplerCase {
    const char* what;
    SamplePoint p, q;
    double spacing;
    std::vector<FloorSample> samples;
};

TEST(SegmentSampler, StepsAlongTheAxisOrTheSegmentAndEndsOnItsSecondPoint)
{
    // Worked values for the cases below. From (0,0) to (33,44) the segment is 55 long, so a step
    // of 10 moves (6,8). From (0,0,0) to (44,33,0) the bound rises: its length is 55 and the
    // cosine of the elevation is 44/55 = 0.8, so x steps by 8. Ends that are straight above each
    // other share a floor point and give one sample. Stepping 11 along 50 gives 0, 11, 22, 33, 44
    // and then the end point, 50.
    const SamplerCase kCases[] = {
        {"a wall of 50 along x at 11", {0, 0, 0}, {50, 0, 0}, 11, {{0, 0}, {11, 0}, {22, 0}, {33, 0}, {44, 0}, {50, 0}}},
        {"the same wall backwards", {50, 0, 0}, {0, 0, 0}, 11, {{50, 0}, {39, 0}, {28, 0}, {17, 0}, {6, 0}, {0, 0}}},
        {"z off by less than a half: along x, the end keeps its z", {0, 0, 1}, {25, 0, 1.4}, 10,
         {{0, 1}, {10, 1}, {20, 1}, {25, 1.4}}},
        {"x off by less than a half: along z", {2, 0, 0}, {2.3, 0, 25}, 10, {{2, 0}, {2, 10}, {2, 20}, {2.3, 25}}},
        {"z off by 0.45: still along x", {0, 0, 0}, {25, 0, 0.45}, 10, {{0, 0}, {10, 0}, {20, 0}, {25, 0.45}}},
        {"x off by 0.45: still along z", {0, 0, 0}, {0.45, 0, 25}, 10, {{0, 0}, {0, 10}, {0, 20}, {0.45, 25}}},
        {"along z backwards", {2, 0, 25}, {2, 0, 0}, 10, {{2, 25}, {2, 15}, {2, 5}, {2, 0}}},
        {"+x +z along the segment", {0, 0, 0}, {33, 0, 44}, 10,
         {{0, 0}, {6, 8}, {12, 16}, {18, 24}, {24, 32}, {30, 40}, {33, 44}}},
        {"-x +z", {33, 0, 0}, {0, 0, 44}, 10, {{33, 0}, {27, 8}, {21, 16}, {15, 24}, {9, 32}, {3, 40}, {0, 44}}},
        {"-x -z", {33, 0, 44}, {0, 0, 0}, 10, {{33, 44}, {27, 36}, {21, 28}, {15, 20}, {9, 12}, {3, 4}, {0, 0}}},
        {"+x -z", {0, 0, 44}, {33, 0, 0}, 10, {{0, 44}, {6, 36}, {12, 28}, {18, 20}, {24, 12}, {30, 4}, {33, 0}}},
        {"a rising bound steps S cos e", {0, 0, 0}, {44, 33, 0}, 10,
         {{0, 0}, {8, 0}, {16, 0}, {24, 0}, {32, 0}, {40, 0}, {44, 0}}},
        {"shorter than the spacing: its ends", {0, 0, 0}, {5, 0, 0}, 11, {{0, 0}, {5, 0}}},
        {"ends one above the other: the first alone", {3, 7, 4}, {3, -7, 4}, 11, {{3, 4}}},
    };
    for (const SamplerCase& c : kCases)
        ExpectSamples(Sampled(c.p, c.q, c.spacing), c.samples, c.what);
}

TEST(SegmentSampler, EndsHalfAUnitOrMoreApartOnTheOtherAxisAreSampledAlongTheSegment)
{
    // Segments of slope 5/12 (and 12/5): a step of 13/13 along the segment
    // moves 12/13 on the long axis and 5/13 on the short one, which an axis
    // step would leave where it started.
    const SamplerCase kCases[] = {
        {"z differs by 0.5", {0, 0, 0}, {1.2, 0, 0.5}, 0.5,
         {{0, 0}, {6.0 / 13, 2.5 / 13}, {12.0 / 13, 5.0 / 13}, {1.2, 0.5}}},
        {"z differs by 1.0", {0, 0, 1}, {2.4, 0, 2}, 1.0, {{0, 1}, {12.0 / 13, 1 + 5.0 / 13}, {24.0 / 13, 1 + 10.0 / 13}, {2.4, 2}}},
        {"x differs by 0.5", {0, 0, 0}, {0.5, 0, 1.2}, 0.5,
         {{0, 0}, {2.5 / 13, 6.0 / 13}, {5.0 / 13, 12.0 / 13}, {0.5, 1.2}}},
        {"x differs by 1.0", {1, 0, 0}, {2, 0, 2.4}, 1.0, {{1, 0}, {1 + 5.0 / 13, 12.0 / 13}, {1 + 10.0 / 13, 24.0 / 13}, {2, 2.4}}},
    };
    // In the first case the segment from (0,0) to (1.2,0.5) is 1.3 long, so a step of 0.5 moves
    // 0.5·12/13 = 6/13 on x and 2.5/13 on z.
    for (const SamplerCase& c : kCases)
        ExpectSamples(Sampled(c.p, c.q, c.spacing), c.samples, c.what);
}

TEST(SegmentSampler, RefusesToGiveMoreSamplesThanTheLimit)
{
    std::vector<FloorSample> samples;
    // From 0 to 1000 at a spacing of 1 there are 1001 samples, both ends included. A limit of 1001
    // is enough, and 1000 is one short.
    EXPECT_TRUE(SegmentSampler({0, 0, 0}, {1000, 0, 0}, 1.0, 1001, samples));
    EXPECT_EQ(samples.size(), 1001u);
    EXPECT_FALSE(SegmentSampler({0, 0, 0}, {1000, 0, 0}, 1.0, 1000, samples));
    // Far from the origin a step no longer moves x: the limit still ends it.
    EXPECT_FALSE(SegmentSampler({1e20, 0, 0}, {2e20, 0, 0}, 1.0, 1000, samples));
}

// ---------------------------------------------------------------------------
// Cuts at the eye's height, in plane YX at zoom 1: level units are drawing
// units times 0.27, x unmirrored.

class WallPointsTest : public PolygonStreamFixture {
protected:
    // SetUp: saves the globals the tests change and points the editor folder at a fresh temporary
    // folder.
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        // The whole per-object clarity table is copied, so that TearDown can restore it after
        // `PutAutonomousObjects` overwrites it.
        std::copy(std::begin(g_AutonomousStopClarity), std::end(g_AutonomousStopClarity), m_Clarity);
        m_Controls = g_ControlParameters;
        m_EditorFolder = g_EditorFolder;
        // The process id keeps concurrent runs apart. The removal clears anything a crashed run
        // left behind.
        folder = fs::temp_directory_path() / ("ortavel-walls-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        g_EditorFolder = folder.string();
        // The eye at drawing height 150 (camera 100 and the walking eye's 13.5
        // level units): walls from 0 to 300 cross it.
        g_CameraY[kPlacementPosition] = 100;
    }
    // TearDown: puts the saved globals back, resets the object counts and tables, and removes the
    // temporary folder.
    void TearDown() override
    {
        std::copy(std::begin(m_Clarity), std::end(m_Clarity), g_AutonomousStopClarity);
        g_ControlParameters = m_Controls;
        ResetAutonomousMotionDefaults();
        // The object counts are reset before the tables are shrunk back, which undoes the
        // reallocations made by `PutAutonomousObjects` and `PutStaticObject`.
        g_LastAutonomousObject = -1;
        g_LastStaticObject = -1;
        AllocateEmbeddedObjectTablesAtSmallestSize();
        g_EditorFolder = m_EditorFolder;
        fs::remove_all(folder);
        PolygonStreamFixture::TearDown();
    }

    // The eye's height at drawing height y, as the export computes it.
    static double HeightOf(double y) { return y * kExportScale; }
    static double Level(double v) { return v * kExportScale; }

    // The x1 spans of the wall segments, each smaller end first, in order.
    static std::vector<std::pair<double, double>> Spans(double h)
    {
        std::vector<std::pair<double, double>> spans;
        for (const SampleSegment& s : WallSegments(h))
            spans.emplace_back(std::min(s.from.x1, s.to.x1), std::max(s.from.x1, s.to.x1));
        std::sort(spans.begin(), spans.end());
        return spans;
    }

    // Each object's clarity is copied from the project's current value, so a test that changes
    // `StopClarity` must do so before calling this.
    static void PutAutonomousObjects(int count)
    {
        g_LastAutonomousObject = count - 1;
        // Objects of no points: the tables one column each.
        g_AutonomousPointCount.Reallocate(count);
        ReallocateAutonomousPointTables(1, count);
        for (int a = 0; a < count; ++a) {
            g_AutonomousName[a] = "Объект " + std::to_string(a);
            g_AutonomousStopClarity[a] = g_ControlParameters.StopClarity;
        }
    }

    // A bound of object a drawn from `first` to `second` on the floor plane.
    static void AddBound(int a, const Point3& first, const Point3& second)
    {
        // The bound count is pre-incremented, so the first bound goes in row 1. The tables are
        // indexed [row][object].
        const int m = ++g_BoundCount[a];
        g_BoundStartX[m][a] = first.x, g_BoundStartY[m][a] = first.y, g_BoundStartZ[m][a] = first.z;
        g_BoundEndX[m][a] = second.x, g_BoundEndY[m][a] = second.y, g_BoundEndZ[m][a] = second.z;
    }

    // One static object of `status` whose rows are the polygon and its closing copy.
    static void PutStaticObject(int s, int status, const std::vector<Point3>& corners)
    {
        g_LastStaticObject = s;
        // A triangle gives 4 rows, the fourth repeating corner 0 through the modulo. The tables
        // get `rows + 1` rows so that index `rows` is in range, with row 0 unused.
        const int rows = static_cast<int>(corners.size()) + 1;
        g_StaticPointCount.Reallocate(s + 1);
        ReallocateStaticPointTables(rows + 1, s + 1);
        g_StaticStatus[s] = status;
        g_StaticPointCount[s] = rows;
        for (int k = 1; k <= rows; ++k) {
            const Point3& c = corners[static_cast<std::size_t>(k - 1) % corners.size()];
            g_StaticPointX[k][s] = c.x, g_StaticPointY[k][s] = c.y, g_StaticPointZ[k][s] = c.z;
            g_StaticPointEnd[k][s] = k == rows ? 1 : 0;
        }
    }

    // The level file the export writes under the editor folder.
    fs::path TestLevel() const { return folder / "temp" / "Test.tst"; }

    bool ExportExpectingMissingProgram()
    {
        responder.ExpectMessageBox(kMissingProgramBox, IDOK, MB_ICONSTOP);
        return dlg->ExportLevel();
    }

    ScriptedResponder responder;
    fs::path folder;

private:
    double m_Clarity[kAutonomousObjectCapacity] = {};
    ControlParameters m_Controls;
    std::string m_EditorFolder;
};

// Both outlines cross y = 100 at x 0, 100, 200 and 300. Pairing along the cut gives the spans
// 0..27 and 54..81 in level units.
TEST_F(WallPointsTest, ConcaveWallIsPairedAlongItsCutNeverAcrossItsOpening)
{
    struct ShapeCase {
        const char* what;
        std::vector<Point3> outline;
    };
    // Both cut at y = 100 cross four edges, at x = 0, 100, 200 and 300, in
    // an outline order that pairs 100 with 200 across the opening.
    const ShapeCase kCases[] = {
        {"a U", {{0, 0, 0}, {100, 0, 0}, {100, 200, 0}, {200, 200, 0}, {200, 0, 0}, {300, 0, 0}, {300, 300, 0},
                 {0, 300, 0}}},
        {"a wall with a doorway", {{100, 300, 0}, {100, 50, 0}, {200, 50, 0}, {200, 300, 0}, {300, 300, 0},
                                   {300, 0, 0}, {0, 0, 0}, {0, 300, 0}}},
    };
    for (const ShapeCase& c : kCases) {
        // The drawing is reset between cases so that each outline is cut alone.
        ResetDrawingState();
        AddClosedPolygon(c.outline);
        const std::vector<std::pair<double, double>> expected = {{0, Level(100)}, {Level(200), Level(300)}};
        EXPECT_EQ(Spans(HeightOf(100)), expected) << c.what;
    }
}

TEST_F(WallPointsTest, ALonelyCrossingIsDroppedAndNeverJoinsTheNextPolygon)
{
    // The triangle's corner sits exactly at the eye: of its edges only the
    // upright one crosses. The wall after it crosses twice.
    AddClosedPolygon({{400, 100, 0}, {500, 0, 0}, {500, 300, 0}});
    AddClosedPolygon({{700, 0, 0}, {800, 0, 0}, {800, 300, 0}, {700, 300, 0}});
    const std::vector<std::pair<double, double>> expected = {{Level(700), Level(800)}};
    EXPECT_EQ(Spans(HeightOf(100)), expected);
}

TEST_F(WallPointsTest, ATriangleWithACornerExactlyAtTheEyeAddsNoWall)
{
    // The corner at the eye lies between a corner above it and one below:
    // only the edge between those two crosses, and a lone crossing is no
    // wall. Either winding, the corner at the eye first, second or last.
    struct CornerCase {
        const char* what;
        std::vector<Point3> outline;
    };
    const Point3 atEye = {400, 100, 0}, above = {500, 300, 0}, below = {500, 0, 0};
    const CornerCase kCases[] = {
        {"at the eye, above, below", {atEye, above, below}},
        {"above, below, at the eye", {above, below, atEye}},
        {"below, at the eye, above", {below, atEye, above}},
        {"at the eye, below, above", {atEye, below, above}},
        {"below, above, at the eye", {below, above, atEye}},
        {"above, at the eye, below", {above, atEye, below}},
    };
    for (const CornerCase& c : kCases) {
        ResetDrawingState();
        AddClosedPolygon(c.outline);
        EXPECT_TRUE(WallSegments(HeightOf(100)).empty()) << c.what;
        ResetDrawingState();
        PutStaticObject(0, STATIC_FIXED, c.outline);
        EXPECT_TRUE(WallSegments(HeightOf(100)).empty()) << c.what << ", a static object's";
        // The static object is cleared so that the next case's drawing holds none.
        g_LastStaticObject = -1;
    }
}

TEST_F(WallPointsTest, PolygonsThatOnlyReachTheEyeAddNothing)
{
    struct NothingCase {
        const char* what;
        std::vector<Point3> outline;
    };
    const NothingCase kCases[] = {
        {"a floor at the eye", {{0, 100, 0}, {100, 100, 0}, {100, 100, 100}, {0, 100, 100}}},
        {"a wall whose edge touches the eye", {{0, 100, 0}, {100, 100, 0}, {100, 300, 0}, {0, 300, 0}}},
        {"a wall whose corner touches the eye", {{50, 100, 0}, {100, 300, 0}, {0, 300, 0}}},
        {"a wall below the eye", {{0, 150, 0}, {100, 150, 0}, {100, 300, 0}, {0, 300, 0}}},
    };
    for (const NothingCase& c : kCases) {
        ResetDrawingState();
        AddClosedPolygon(c.outline);
        EXPECT_TRUE(WallSegments(HeightOf(100)).empty()) << c.what;
    }
}

TEST_F(WallPointsTest, StaticObjectsOfBothKindsAndHiddenPolygonsAreCut)
{
    const std::vector<Point3> wall = {{0, 0, 0}, {100, 0, 0}, {100, 300, 0}, {0, 300, 0}};
    const std::vector<std::pair<double, double>> expected = {{0, Level(100)}};
    for (const int status : {STATIC_FIXED, STATIC_COLLECTABLE}) {
        // Both calls use slot 0, so the second replaces the first.
        PutStaticObject(0, status, wall);
        EXPECT_EQ(Spans(HeightOf(100)), expected) << "static status " << status;
    }
    g_LastStaticObject = -1;
    const int first = AddClosedPolygon(wall);
    // Every slot from the polygon's own attribute slot through its last point is marked hidden,
    // and the polygon is still cut.
    for (int slot = first - 1; slot <= g_PointCount; ++slot)
        g_PolygonHidden[slot] = 1;
    EXPECT_EQ(Spans(HeightOf(100)), expected) << "a hidden polygon";
}

TEST_F(WallPointsTest, EyeHeightFollowsTheViewMode)
{
    struct EyeCase {
        int viewMode;
        double height;
    };
    // Camera height 100 is 27 level units. The walking eye adds 13.5, the walking object subtracts
    // 2, and both car modes stay at the camera.
    const EyeCase kCases[] = {{VIEW_WALK_EYES, 27 + 13.5}, {VIEW_CAR_EYES, 27}, {VIEW_WALK_OBJECT, 27 - 2.0},
                              {VIEW_CAR_OBJECT, 27}};
    g_CameraY[kPlacementPosition] = 100;
    for (const EyeCase& c : kCases) {
        g_ControlParameters.ViewMode = c.viewMode;
        EXPECT_NEAR(EyeHeight(), c.height, kNear) << "view mode " << c.viewMode;
    }
}

TEST_F(WallPointsTest, PathsRunFromEachBoundsSecondPointAndBorrowAnotherObjectsBounds)
{
    g_ControlParameters.StopClarity = 11;
    PutAutonomousObjects(4);
    AddBound(0, {100, 0, 0}, {0, 0, 0});
    AddBound(1, {0, 0, 240}, {0, 0, 200});
    // 1 borrows 0's bounds; 2 names itself, 3 has the switch off: their own only.
    g_AutonomousOtherWallsOn[1] = 1, g_AutonomousWallOwner[1] = 0;
    g_AutonomousOtherWallsOn[2] = 1, g_AutonomousWallOwner[2] = 2;
    g_AutonomousOtherWallsOn[3] = 0, g_AutonomousWallOwner[3] = 0;

    WallAndPathSamples samples;
    std::string problem;
    ASSERT_TRUE(SampleWallsAndPaths(samples, problem)) << problem;
    ASSERT_EQ(samples.paths.size(), 4u);
    // Object 0's bound runs from 100 back to 0, so its path starts at 0 and steps 11 up to 27 (100
    // × 0.27). Object 1's bound from 240 to 200 gives 54 to 64.8, which is closer than 11, so only
    // its two ends are kept before object 0's samples are appended.
    const std::vector<FloorSample> ownOf0 = {{0, 0}, {11, 0}, {22, 0}, {27, 0}};
    std::vector<FloorSample> of1 = {{0, 54}, {0, 64.8}};
    of1.insert(of1.end(), ownOf0.begin(), ownOf0.end());
    ExpectSamples(samples.paths[0], ownOf0, "object 0, from the second point to the first");
    ExpectSamples(samples.paths[1], of1, "object 1, its own then object 0's");
    ExpectSamples(samples.paths[2], {}, "object 2, its own walls");
    ExpectSamples(samples.paths[3], {}, "object 3, borrowing off");
}

// ---------------------------------------------------------------------------
// The sections in the written file

struct WrittenSections {
    // One exported level as read back, each section in file order.
    std::vector<std::string> header;
    std::vector<FloorSample> walls;  // x as written
    std::vector<std::string> motion;
    std::vector<std::vector<FloorSample>> paths;
};

// The header's tokens, then the walls, motion and paths of `objects` objects
// after the lightmap flag.
WrittenSections ReadSections(const fs::path& path, int objects)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const std::string bytes = text.str();
    const std::size_t headerEnd = bytes.find("\r\n");
    WrittenSections s;
    std::istringstream header(bytes.substr(0, headerEnd));
    for (std::string token; header >> token;)
        s.header.push_back(token);
    std::istringstream in(bytes.substr(headerEnd + 2));
    std::string lightmaps;
    int walls = 0;
    in >> lightmaps >> walls;
    const auto readSample = [&in] {
        FloorSample sample;
        in >> sample.x1 >> sample.z;
        return sample;
    };
    for (int k = 0; k < walls; ++k)
        s.walls.push_back(readSample());
    s.motion.resize(kMotionTokens * static_cast<std::size_t>(objects));
    for (std::string& token : s.motion)
        in >> token;
    for (int a = 0; a < objects; ++a) {
        s.paths.emplace_back();
        // The path sample count is the last of the object's motion tokens.
        const int count = std::stoi(s.motion[kMotionTokens * static_cast<std::size_t>(a) + kMotionTokens - 1]);
        for (int k = 0; k < count; ++k)
            s.paths.back().push_back(readSample());
    }
    return s;
}

// Every token, including the last, is followed by a space.
std::string Joined(const std::vector<std::string>& tokens)
{
    std::string text;
    for (const std::string& t : tokens)
        text += t + " ";
    return text;
}

TEST_F(WallPointsTest, ObjectsSmallerStopClaritySpacesTheWallsWhileTheHeaderKeepsTheProjects)
{
    // Counts, game settings, light count, the two light levels, eye, target
    // and heading come before the obstacle radius (no lights here).
    constexpr std::size_t kRadiusToken = 29;
    g_ControlParameters.StopClarity = 11;
    g_CameraY[kPlacementPosition] = 100;
    g_ControlParameters.ViewMode = VIEW_CAR_EYES;  // the eye at the camera
    AddClosedPolygon({{100, 0, 0}, {300, 0, 0}, {300, 300, 0}, {100, 300, 0}});
    PutAutonomousObjects(1);
    // The object's clarity of 5 is below the project's 11, and it is the one that spaces the wall
    // samples.
    g_AutonomousStopClarity[0] = 5;

    ASSERT_TRUE(ExportExpectingMissingProgram());
    const WrittenSections s = ReadSections(TestLevel(), 1);
    // The wall runs 27..81, sampled from its first crossing, the upright
    // edge at 81: every 5, then its other end.
    std::vector<FloorSample> expected;
    for (double x1 = 81; x1 > 27; x1 -= 5)
        expected.push_back({2 * kCx - x1, 0});
    expected.push_back({2 * kCx - 27, 0});
    ExpectSamples(s.walls, expected, "wall points, x mirrored");
    ASSERT_GT(s.header.size(), kRadiusToken);
    // The header's radius token does not follow the object's 5.
    EXPECT_EQ(s.header[kRadiusToken], "6");
    EXPECT_EQ(s.motion.back(), "0") << "an object without bounds has no path";
    EXPECT_TRUE(s.paths[0].empty());
    // Sampling has left the user's value alone.
    EXPECT_EQ(g_ControlParameters.StopClarity, 11);
}

TEST_F(WallPointsTest, BoundsAreWrittenAsPathPointsWithXMirrored)
{
    g_ControlParameters.StopClarity = 11;
    PutAutonomousObjects(2);
    AddBound(1, {100, 0, 0}, {0, 0, 0});

    ASSERT_TRUE(ExportExpectingMissingProgram());
    const WrittenSections s = ReadSections(TestLevel(), 2);
    EXPECT_TRUE(s.walls.empty());
    EXPECT_EQ(s.motion[kMotionTokens - 1], "0");
    // Object 0 has no bounds and writes a count of 0. Object 1's bound gives 4 points, from its
    // second point, 0, up to 27 in steps of 11, all mirrored.
    EXPECT_EQ(s.motion[2 * kMotionTokens - 1], "4");
    ExpectSamples(s.paths[1], {{2 * kCx, 0}, {2 * kCx - 11, 0}, {2 * kCx - 22, 0}, {2 * kCx - 27, 0}},
                  "object 1's path");
}

TEST_F(WallPointsTest, MotionSwitchesTakeTheirTokenPositions)
{
    PutAutonomousObjects(motion_tokens::kObjects);
    for (int a = 0; a < motion_tokens::kObjects; ++a) {
        const motion_tokens::ObjectMotion& m = motion_tokens::kMotion[a];
        g_AutonomousAvoidWalls[a] = m.avoidWalls;
        g_AutonomousAvoidBounds[a] = m.avoidBounds;
        g_AutonomousHitControlled[a] = m.hitControlled;
        g_AutonomousHideFar[a] = m.hideFar;
        g_AutonomousHideBeyond[a] = m.hideBeyond;
        g_AutonomousComputeLimitOn[a] = m.computeLimitOn;
        g_AutonomousComputeBeyond[a] = m.computeBeyond;
        g_AutonomousLineOfSight[a] = m.lineOfSight;
        g_AutonomousAttackKind[a] = m.attackKind;
        g_AutonomousApproachDistance[a] = m.approachDistance;
        g_AutonomousAttackDistance[a] = m.attackDistance;
    }
    ASSERT_TRUE(ExportExpectingMissingProgram());
    // Every switch comes from `motion_tokens::kMotion`, and the joined section must match
    // `motion_tokens::kSection` token for token, which pins each switch to its position.
    EXPECT_EQ(Joined(ReadSections(TestLevel(), motion_tokens::kObjects).motion), motion_tokens::kSection);
}

TEST_F(WallPointsTest, NoWallAtTheEyeWritesAnEmptySection)
{
    // A flat triangle at drawing height 400 does not cross the eye, so no wall points are written.
    AddClosedPolygon({{0, 400, 0}, {100, 400, 0}, {100, 400, 100}});
    ASSERT_TRUE(ExportExpectingMissingProgram());
    std::ifstream file(TestLevel(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t headerEnd = bytes.find("\r\n") + 2;
    // After the header come the lightmap flag "0", a space, CR LF and a wall count of 0. The count
    // is followed by a space.
    EXPECT_EQ(bytes.substr(headerEnd, 5), "0 \r\n0") << "no lightmaps, then a wall count of 0";
    EXPECT_EQ(bytes.substr(headerEnd + 4, 2), "0 ");
}

TEST_F(WallPointsTest, UnusableStopClarityRefusesTheExportNamingWhose)
{
    struct ClarityCase {
        double project, object;
        const char* box;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The project's value is checked first. An object's value that is zero, negative or NaN is
    // refused naming the object.
    const ClarityCase kCases[] = {
        {0, 11, "четкость упора в преграду проекта должна быть больше нуля"},
        {-1, 11, "четкость упора в преграду проекта должна быть больше нуля"},
        {11, 0, "четкость упора в преграду автономного объекта «Объект 0» должна быть больше нуля"},
        {11, -3, "четкость упора в преграду автономного объекта «Объект 0» должна быть больше нуля"},
        {11, nan, "четкость упора в преграду автономного объекта «Объект 0» должна быть больше нуля"},
    };
    AddClosedPolygon({{0, 0, 0}, {100, 0, 0}, {100, 300, 0}, {0, 300, 0}});
    PutAutonomousObjects(1);
    for (const ClarityCase& c : kCases) {
        g_ControlParameters.StopClarity = c.project;
        g_AutonomousStopClarity[0] = c.object;
        responder.ExpectMessageBox(c.box, IDOK, MB_ICONSTOP);
        EXPECT_FALSE(dlg->ExportLevel()) << c.box;
        // The refusal comes before anything is written or started: no file exists and no other box
        // was shown.
        EXPECT_FALSE(fs::exists(TestLevel())) << "nothing is written";
        EXPECT_TRUE(responder.AllConsumed()) << "only the one box: nothing was started";
    }
}

TEST_F(WallPointsTest, ABoundThatIsNoNumberRefusesTheExportNamingThePathPoint)
{
    PutAutonomousObjects(1);
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        ResetAutonomousMotionDefaults();
        // Paths begin at a bound's second point, so a bad value there is path point 1, as the box
        // names it.
        AddBound(0, {100, 0, 0}, {bad, 0, 0});
        responder.ExpectMessageBox("не число в поле «точка 1, путь автономного объекта»", IDOK, MB_ICONSTOP);
        EXPECT_FALSE(dlg->ExportLevel()) << bad;
        EXPECT_FALSE(fs::exists(TestLevel())) << bad;
    }
}

TEST_F(WallPointsTest, SamplesBeyondTheRuntimesTablesAreRefused)
{
    struct TooManyCase {
        const char* what;
        bool wall;
        const char* box;
    };
    const TooManyCase kCases[] = {
        {"a long wall", true, "точек стен больше 1000000"},
        {"a long bound", false, "точек пути автономного объекта «Объект 0» больше 100000"},
    };
    for (const TooManyCase& c : kCases) {
        ResetDrawingState();
        ResetAutonomousMotionDefaults();
        PutAutonomousObjects(1);
        // At a spacing of 0.0005, the 4000-unit wall (1080 level units) needs about 2,160,000
        // samples, over the 1,000,000 wall limit. The 400-unit bound (108 level units) needs about
        // 216,000, over the 100,000 path limit.
        g_AutonomousStopClarity[0] = 0.0005;
        if (c.wall)
            AddClosedPolygon({{0, 0, 0}, {4000, 0, 0}, {4000, 300, 0}, {0, 300, 0}});
        else
            AddBound(0, {0, 0, 0}, {400, 0, 0});
        responder.ExpectMessageBox(c.box, IDOK, MB_ICONSTOP);
        EXPECT_FALSE(dlg->ExportLevel()) << c.what;
        EXPECT_FALSE(fs::exists(TestLevel())) << c.what;
    }
}

}  // namespace
