// Preparing a lightmap build: which polygons are chosen, their sizes in
// texels, the packing that never overlaps, the atlas at the full-shadow
// level, the coordinates and the rectangle list, the progress thresholds and
// the refusals; and that the scene's own lightmap is left alone.
#include "EditorState.h"

#include "materials/LightmapAtlas.h"
#include "shell/SceneModel.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The packings levels have always had, written by the packer before it
// learnt to keep within a texture's side: a mixed level's atlas, rectangles
// and coordinates, and the placements of random sets of rectangles.
const fs::path kPackingFixture = fs::path(ORTAVEL_FIXTURES) / "lightmaps" / "packings_that_fit.txt";

// A side from `low` to `high` drawn straight from the engine, whose output the
// language fixes, so that the sets are the same wherever the test runs.
int Side(std::mt19937& random, int low, int high)
{
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
}

// 1 to `maxCount` rectangles whose sides run from 5 to `largest`, itself
// drawn first, from 5 to 120.
struct RandomSet {
    std::vector<PackingRect> rects;
    int largest = 0;
};
RandomSet RandomRects(std::mt19937& random, int maxCount)
{
    RandomSet set;
    set.largest = Side(random, 5, 120);
    set.rects.resize(static_cast<std::size_t>(Side(random, 1, maxCount)));
    for (PackingRect& r : set.rects)
        r.width = Side(random, 5, set.largest), r.height = Side(random, 5, set.largest);
    return set;
}

struct Corner {
    double x, y, z;
};
using Outline = std::vector<Corner>;

// A horizontal rectangle from (x, z) spanning `across` in x and `deep` in z.
Outline Rectangle(double x, double z, double across, double deep, double y = 0.0)
{
    return {{x, y, z}, {x + across, y, z}, {x + across, y, z + deep}, {x, y, z + deep}};
}

// A wall 10 across and 10 high at depth z.
Outline Wall(double z) { return {{0, 0, z}, {10, 0, z}, {10, 10, z}, {0, 10, z}}; }

class LightmapAtlasTest : public ::testing::Test {
protected:
    int m_SideLimit = 0;

    void SetUp() override
    {
        ResetEditorState();
        g_LightSourceCount = 1;
        g_LightmapShadow = 110;
        g_LightmapDetail = 0.5;
        // The sizes below are those of a card that takes 8,192 texels a side,
        // whatever this machine's OpenGL takes.
        m_SideLimit = g_LightmapSideLimit;
        g_LightmapSideLimit = kLightmapTextureSide;
    }
    void TearDown() override
    {
        g_LightmapSideLimit = m_SideLimit;
        ResetEditorState();
    }

    // Appends a closed polygon to the drawing; returns its attribute slot.
    static int AddLevelPolygon(const Outline& outline)
    {
        const int attribute = g_PointCount;
        for (std::size_t k = 0; k <= outline.size(); ++k) {
            const Corner& c = outline[k % outline.size()];
            const int p = ++g_PointCount;
            g_PointX[p] = c.x, g_PointY[p] = c.y, g_PointZ[p] = c.z;
            g_PolygonEnd[p] = k == outline.size() ? 1 : 0;
        }
        return attribute;
    }

    // Static objects with room for `rows` rows each, all empty.
    static void MakeStaticObjects(int objects, int rows)
    {
        g_LastStaticObject = objects - 1;
        g_StaticRowCount = rows;
        g_StaticPointCount.Reallocate(objects);
        ReallocateStaticPointTables(rows, objects);
    }
    // Appends a closed polygon to static object s; returns its attribute row.
    static int AddStaticPolygon(int s, const Outline& outline)
    {
        const int attribute = g_StaticPointCount[s];
        for (std::size_t k = 0; k <= outline.size(); ++k) {
            const Corner& c = outline[k % outline.size()];
            const int row = ++g_StaticPointCount[s];
            g_StaticPointX[row][s] = c.x, g_StaticPointY[row][s] = c.y, g_StaticPointZ[row][s] = c.z;
            g_StaticPointEnd[row][s] = k == outline.size() ? 1 : 0;
        }
        return attribute;
    }

    static void BuildMixedLevel(std::mt19937& random);

    LightmapPreparation Prepare() { return PrepareLightmapBuild(build, refusal); }

    const LightmapRect* RectOf(int owner, int start) const
    {
        for (const LightmapRect& r : build.rects)
            if (r.Owner == owner && r.Start == start)
                return &r;
        return nullptr;
    }

    LightmapBuild build;
    std::string refusal;
};

TEST_F(LightmapAtlasTest, ATenUnitSquareAtHalfDetailFillsAFiveTexelAtlasCornerToCorner)
{
    const int square = AddLevelPolygon(Rectangle(0, 0, 10, 10));

    ASSERT_EQ(Prepare(), LightmapPreparation::Prepared) << refusal;

    EXPECT_EQ(build.atlasWidth, 5);
    EXPECT_EQ(build.atlasHeight, 5);
    EXPECT_EQ(build.texelSize, 2.0);
    EXPECT_EQ(g_LightmapTexelSize, 2.0);
    EXPECT_EQ(g_LightmapMargin, 4);
    EXPECT_EQ(g_LightmapPadding, 2);
    EXPECT_EQ(build.modelFingerprint, LightmapModelFingerprint());
    ASSERT_EQ(build.rects.size(), 1u);
    const LightmapRect& r = build.rects[0];
    EXPECT_EQ(r.Width, 5);
    EXPECT_EQ(r.Height, 5);
    EXPECT_EQ(r.AtlasX, 0);
    EXPECT_EQ(r.AtlasY, 0);
    EXPECT_EQ(r.Start, square);
    EXPECT_EQ(r.Owner, -1);
    EXPECT_EQ(build.levelCount, 1);
    EXPECT_EQ(build.objectCount, 0);
    EXPECT_EQ(build.levelState[static_cast<std::size_t>(square)], 1);
    // Corners (0,0), (10,0), (10,10), (0,10), and the closing copy of the first.
    const double kU[] = {0, 1, 1, 0, 0};
    const double kV[] = {0, 0, 1, 1, 0};
    for (int k = 0; k < 5; ++k) {
        const auto p = static_cast<std::size_t>(square + 1 + k);
        EXPECT_EQ(build.levelU[p], kU[k]) << k;
        EXPECT_EQ(build.levelV[p], kV[k]) << k;
    }
}

TEST_F(LightmapAtlasTest, ASinglePolygonsAtlasIsExactlyItsOwnSize)
{
    struct SizeCase {
        double across, deep;
        int width, height;
    };
    const SizeCase kCases[] = {
        {10, 10, 5, 5},
        {14, 6, 7, 3},
        {0.5, 10, 1, 5},   // less than a texel across still gets one
        {10, 1.9, 5, 1},
        {33.3, 2.5, 16, 1},
    };
    for (const SizeCase& c : kCases) {
        ResetPointStream();
        AddLevelPolygon(Rectangle(3, -7, c.across, c.deep, 12.5));

        ASSERT_EQ(Prepare(), LightmapPreparation::Prepared) << refusal;

        ASSERT_EQ(build.rects.size(), 1u) << c.across;
        EXPECT_EQ(build.rects[0].Width, c.width) << c.across;
        EXPECT_EQ(build.rects[0].Height, c.height) << c.across;
        EXPECT_EQ(build.atlasWidth, c.width) << c.across;
        EXPECT_EQ(build.atlasHeight, c.height) << c.across;
        EXPECT_EQ(build.rects[0].MinX, 3.0) << c.across;
        EXPECT_EQ(build.rects[0].MinZ, -7.0) << c.across;
        EXPECT_EQ(build.rects[0].PlaneY, 12.5) << c.across;
    }
}

// Each case puts the polygon under test first and a plain square after it,
// so that a build is prepared either way.
TEST_F(LightmapAtlasTest, OnlyClosedHorizontalPolygonsWithAnAreaAreChosen)
{
    struct ChoiceCase {
        const char* what;
        Outline outline;
        bool chosen;
    };
    const ChoiceCase kCases[] = {
        {"rising 0.009 a step", {{0, 0, 0}, {10, 0.009, 0}, {10, 0.018, 10}, {0, 0.027, 10}}, true},
        {"one step of 0.01", {{0, 0, 0}, {10, 0, 0}, {10, 0.01, 10}, {0, 0.01, 10}}, false},
        {"one step of -0.01", {{0, 0, 0}, {10, 0, 0}, {10, -0.01, 10}, {0, -0.01, 10}}, false},
        {"upright", Wall(0), false},
        {"no extent in x", {{5, 0, 0}, {5, 0, 10}, {5, 0, 4}}, false},
        {"no extent in z", {{0, 0, 5}, {10, 0, 5}, {4, 0, 5}}, false},
    };
    for (const ChoiceCase& c : kCases) {
        ResetPointStream();
        const int tested = AddLevelPolygon(c.outline);
        const int plain = AddLevelPolygon(Rectangle(20, 0, 10, 10));

        ASSERT_EQ(Prepare(), LightmapPreparation::Prepared) << c.what << ": " << refusal;

        EXPECT_EQ(build.levelState[static_cast<std::size_t>(tested)], c.chosen ? 1 : -1) << c.what;
        EXPECT_EQ(RectOf(-1, tested) != nullptr, c.chosen) << c.what;
        EXPECT_EQ(build.levelState[static_cast<std::size_t>(plain)], 1) << c.what;
        EXPECT_EQ(build.levelCount, c.chosen ? 2 : 1) << c.what;
    }
}

TEST_F(LightmapAtlasTest, APolygonStillBeingDrawnIsNotChosen)
{
    const int closed = AddLevelPolygon(Rectangle(0, 0, 10, 10));
    for (const Corner& c : Rectangle(20, 0, 10, 10)) {
        const int p = ++g_PointCount;
        g_PointX[p] = c.x, g_PointY[p] = c.y, g_PointZ[p] = c.z;
    }

    ASSERT_EQ(Prepare(), LightmapPreparation::Prepared) << refusal;

    ASSERT_EQ(build.rects.size(), 1u);
    EXPECT_EQ(build.rects[0].Start, closed);
}

TEST_F(LightmapAtlasTest, OfEquallyTallRectanglesTheFirstInScanOrderTakesTheCorner)
{
    struct TieCase {
        const char* what;
        bool staticFirst;  // the static object's polygon is added before the drawing's
    };
    for (const TieCase& c : {TieCase{"drawing then static", false}, TieCase{"static then drawing", true}}) {
        ResetEditorState();
        g_LightSourceCount = 1;
        MakeStaticObjects(1, 8);
        int staticRow = 0;
        if (c.staticFirst)
            staticRow = AddStaticPolygon(0, Rectangle(0, 0, 30, 10));
        const int first = AddLevelPolygon(Rectangle(0, 0, 10, 10));
        const int second = AddLevelPolygon(Rectangle(50, 50, 20, 10));
        if (!c.staticFirst)
            staticRow = AddStaticPolygon(0, Rectangle(0, 0, 30, 10));

        ASSERT_EQ(Prepare(), LightmapPreparation::Prepared) << c.what << ": " << refusal;

        ASSERT_NE(RectOf(-1, first), nullptr) << c.what;
        EXPECT_EQ(RectOf(-1, first)->AtlasX, 0) << c.what;
        EXPECT_EQ(RectOf(-1, first)->AtlasY, 0) << c.what;
        // Then the columns by width: the static object's 15 texels, the drawing's 10.
        ASSERT_NE(RectOf(0, staticRow), nullptr) << c.what;
        EXPECT_EQ(RectOf(0, staticRow)->AtlasX, 9) << c.what;
        ASSERT_NE(RectOf(-1, second), nullptr) << c.what;
        EXPECT_EQ(RectOf(-1, second)->AtlasX, 9 + 19) << c.what;
    }
}

TEST_F(LightmapAtlasTest, StaticObjectsPolygonsFollowTheDrawingsInTheList)
{
    MakeStaticObjects(2, 12);
    const int level = AddLevelPolygon(Rectangle(0, 0, 10, 10));
    AddStaticPolygon(0, Wall(0));
    const int row0 = AddStaticPolygon(0, Rectangle(0, 0, 40, 20, 3));
    const int row1 = AddStaticPolygon(1, Rectangle(-4, 6, 8, 8));

    ASSERT_EQ(Prepare(), LightmapPreparation::Prepared) << refusal;

    ASSERT_EQ(build.rects.size(), 3u);
    EXPECT_EQ(build.rects[0].Owner, -1);
    EXPECT_EQ(build.rects[0].Start, level);
    EXPECT_EQ(build.rects[1].Owner, 0);
    EXPECT_EQ(build.rects[1].Start, row0);
    EXPECT_EQ(build.rects[1].PlaneY, 3.0);
    EXPECT_EQ(build.rects[2].Owner, 1);
    EXPECT_EQ(build.rects[2].Start, row1);
    EXPECT_EQ(build.rects[2].MinX, -4.0);
    EXPECT_EQ(build.levelCount, 1);
    EXPECT_EQ(build.objectCount, 2);
    EXPECT_EQ(build.staticState[0][static_cast<std::size_t>(row0)], 1);
    EXPECT_EQ(build.staticState[0][0], -1);
    EXPECT_EQ(build.staticState[1][static_cast<std::size_t>(row1)], 1);
    // Static object 1's square: its far corner at the far corner of its rectangle.
    const LightmapRect& r = build.rects[2];
    const auto corner = static_cast<std::size_t>(row1 + 3);
    EXPECT_DOUBLE_EQ(build.staticU[1][corner], static_cast<double>(r.AtlasX + r.Width) / build.atlasWidth);
    EXPECT_DOUBLE_EQ(build.staticV[1][corner], static_cast<double>(r.AtlasY + r.Height) / build.atlasHeight);
}

TEST_F(LightmapAtlasTest, ThresholdsMarkEachTenthAndTheLastTexelButOne)
{
    struct ThresholdCase {
        Outline outline;
        int steps[kLightmapProgressSteps];
    };
    const ThresholdCase kCases[] = {
        // 3 x 3 = 9 texels: the first threshold is 0, which the counter never meets.
        {Rectangle(0, 0, 6, 6), {0, 1, 2, 3, 4, 5, 6, 7, 8, 8}},
        // 5 x 5 = 25 texels.
        {Rectangle(0, 0, 10, 10), {2, 5, 7, 10, 12, 15, 17, 20, 22, 24}},
    };
    for (const ThresholdCase& c : kCases) {
        ResetPointStream();
        AddLevelPolygon(c.outline);

        ASSERT_EQ(Prepare(), LightmapPreparation::Prepared) << refusal;

        for (int k = 0; k < kLightmapProgressSteps; ++k) {
            EXPECT_EQ(build.progressStep[k], c.steps[k]) << k;
            EXPECT_EQ(g_LightmapProgressStep[k], c.steps[k]) << k;
        }
    }
}

TEST_F(LightmapAtlasTest, TheAtlasStartsAtTheLowEightBitsOfTheShadowLevel)
{
    struct ShadowCase {
        int shadow;
        unsigned char texel;
    };
    for (const ShadowCase& c : {ShadowCase{110, 110}, ShadowCase{300, 44}, ShadowCase{-1, 255}}) {
        ResetPointStream();
        AddLevelPolygon(Rectangle(0, 0, 10, 10));
        AddLevelPolygon(Rectangle(0, 0, 4, 30));
        g_LightmapShadow = c.shadow;

        ASSERT_EQ(Prepare(), LightmapPreparation::Prepared) << refusal;

        EXPECT_EQ(build.shadow, c.shadow);
        ASSERT_EQ(build.atlas.size(), static_cast<std::size_t>(build.atlasWidth * build.atlasHeight * 4));
        for (std::size_t t = 0; t < build.atlas.size(); t += 4) {
            ASSERT_EQ(build.atlas[t], c.texel) << t;
            ASSERT_EQ(build.atlas[t + 1], c.texel) << t;
            ASSERT_EQ(build.atlas[t + 2], c.texel) << t;
            ASSERT_EQ(build.atlas[t + 3], 255) << t;
        }
    }
}

TEST_F(LightmapAtlasTest, PreparingLeavesTheScenesLightmapAndKeepsUnlitCoordinates)
{
    const int lit = AddLevelPolygon(Rectangle(0, 0, 10, 10));
    const int upright = AddLevelPolygon(Wall(5));
    g_PolygonLightmap[upright] = 1;
    g_PointLightmapU[upright + 1] = 0.25;
    g_PointLightmapV[upright + 1] = 0.75;
    g_LightmapAtlas.Reallocate(4);
    g_LightmapAtlas[0] = 7;
    g_LightmapAtlasWidth = g_LightmapAtlasHeight = 1;

    ASSERT_EQ(Prepare(), LightmapPreparation::Prepared) << refusal;

    EXPECT_EQ(g_PolygonLightmap[lit], 0);
    EXPECT_EQ(g_PolygonLightmap[upright], 1);
    EXPECT_EQ(g_PointLightmapU[lit + 3], 0.0);
    EXPECT_EQ(g_LightmapAtlas[0], 7);
    EXPECT_EQ(g_LightmapAtlasWidth, 1);
    EXPECT_EQ(build.levelState[static_cast<std::size_t>(upright)], -1);
    EXPECT_EQ(build.levelU[static_cast<std::size_t>(upright + 1)], 0.25);
    EXPECT_EQ(build.levelV[static_cast<std::size_t>(upright + 1)], 0.75);
}

TEST_F(LightmapAtlasTest, NothingToLightSaysNothing)
{
    struct NothingCase {
        const char* what;
        int lights;
        bool drawing;
        bool staticObject;
    };
    const NothingCase kCases[] = {
        {"no light source", 0, true, true},
        {"no points, no static object", 1, false, false},
    };
    for (const NothingCase& c : kCases) {
        ResetEditorState();
        g_LightSourceCount = c.lights;
        if (c.drawing)
            AddLevelPolygon(Rectangle(0, 0, 10, 10));
        if (c.staticObject) {
            MakeStaticObjects(1, 8);
            AddStaticPolygon(0, Rectangle(0, 0, 10, 10));
        }

        EXPECT_EQ(Prepare(), LightmapPreparation::NothingToDo) << c.what;
        EXPECT_EQ(refusal, "") << c.what;
    }
}

TEST_F(LightmapAtlasTest, WhatCannotBeBuiltIsRefusedBeforeAnythingChanges)
{
    struct RefusalCase {
        const char* what;
        std::vector<Outline> polygons;
        double detail;
        std::string message;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string detailMessage = "Детализация карты освещения должна быть больше нуля.";
    const RefusalCase kCases[] = {
        {"no horizontal polygon", {Wall(0)}, 0.5, "Нет горизонтальных полигонов для карты освещения."},
        {"detail 0", {Rectangle(0, 0, 10, 10)}, 0.0, detailMessage},
        {"detail below 0", {Rectangle(0, 0, 10, 10)}, -0.5, detailMessage},
        {"detail not a number", {Rectangle(0, 0, 10, 10)}, nan, detailMessage},
        {"a side of 65536 texels", {Rectangle(0, 0, 65536, 1)}, 1.0,
         "Полигон размером 65536 × 1 текселей не помещается в карту освещения."},
        {"one polygon's area", {Rectangle(0, 0, 8193, 8192)}, 1.0, "Полигон размером 8193 × 8192 текселей"},
        {"an atlas taller than a texture even in bands", {Rectangle(0, 0, 8000, 8000), Rectangle(0, 0, 8000, 8000)},
         1.0, "Карта освещения размером 8000 × 16004 текселей слишком велика."},
    };
    for (const RefusalCase& c : kCases) {
        ResetPointStream();
        for (const Outline& outline : c.polygons)
            AddLevelPolygon(outline);
        g_LightmapDetail = c.detail;
        build = LightmapBuild{};
        refusal.clear();
        g_LightmapTexelSize = 0.0;

        EXPECT_EQ(Prepare(), LightmapPreparation::Refused) << c.what;

        EXPECT_NE(refusal.find(c.message), std::string::npos) << c.what << ": " << refusal;
        EXPECT_TRUE(build.atlas.empty()) << c.what;
        EXPECT_TRUE(build.rects.empty()) << c.what;
        EXPECT_EQ(g_LightmapTexelSize, 0.0) << c.what;
    }
}

// Floors, steps and ledges of many sizes, a few walls among them, and more
// of them in two static objects.
void LightmapAtlasTest::BuildMixedLevel(std::mt19937& random)
{
    constexpr int kLevelPolygons = 60, kObjectPolygons = 12, kObjects = 2;
    for (int i = 0; i < kLevelPolygons; ++i) {
        const double x = Side(random, -400, 400), z = Side(random, -400, 400);
        const double across = Side(random, 1, 90) + 0.5 * Side(random, 0, 1);
        const double deep = Side(random, 1, 90) + 0.25 * Side(random, 0, 3);
        if (i % 7 == 3)
            AddLevelPolygon(Wall(z));
        AddLevelPolygon(Rectangle(x, z, across, deep, Side(random, 0, 30)));
    }
    MakeStaticObjects(kObjects, kObjectPolygons * 6 + 1);
    for (int s = 0; s < kObjects; ++s)
        for (int i = 0; i < kObjectPolygons; ++i) {
            // Drawn last to first, in the order the fixture was written with:
            // the order of a call's arguments is the compiler's to choose.
            const double y = Side(random, 0, 20), deep = Side(random, 2, 60), across = Side(random, 2, 60);
            const double z = Side(random, -50, 50), x = Side(random, -50, 50);
            AddStaticPolygon(s, Rectangle(x, z, across, deep, y));
        }
}

// Everything of a prepared build that the document and the image keep, the
// coordinates to the last bit.
std::string DescribeBuild(const LightmapBuild& build)
{
    std::ostringstream text;
    text << std::hexfloat << "atlas " << build.atlasWidth << " " << build.atlasHeight << "\n";
    for (const LightmapRect& r : build.rects)
        text << "rect " << r.Owner << " " << r.Start << " " << r.AtlasX << " " << r.AtlasY << " " << r.Width << " "
             << r.Height << "\n";
    for (std::size_t p = 0; p < build.levelU.size(); ++p)
        text << "point " << p << " " << build.levelState[p] << " " << build.levelU[p] << " " << build.levelV[p]
             << "\n";
    for (std::size_t s = 0; s < build.staticU.size(); ++s)
        for (std::size_t row = 0; row < build.staticU[s].size(); ++row)
            text << "row " << s << " " << row << " " << build.staticState[s][row] << " " << build.staticU[s][row]
                 << " " << build.staticV[s][row] << "\n";
    return text.str();
}

// Random sets as in the overlap test, and one row of equal squares just
// narrower than a texture.
std::vector<std::vector<PackingRect>> SetsThatFit()
{
    constexpr int kSets = 30;
    std::vector<std::vector<PackingRect>> sets;
    for (int seed = 1; seed <= kSets; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        sets.push_back(RandomRects(random, 80).rects);
    }
    constexpr int kSquaresInARow = 409;  // 409 x 20 less the margin: 8,176 texels
    sets.emplace_back(static_cast<std::size_t>(kSquaresInARow), PackingRect{20, 20});
    return sets;
}

std::string DescribePacking(std::vector<PackingRect> rects)
{
    const PackedSize size = PackLightmapRects(rects, kLightmapTextureSide + 4);
    std::ostringstream text;
    text << "set " << rects.size() << " " << size.width << " " << size.height << "\n";
    for (const PackingRect& r : rects)
        text << r.width << " " << r.height << " " << r.x << " " << r.y << "\n";
    return text.str();
}

TEST_F(LightmapAtlasTest, WhatFitsATexturePacksAsLevelsAlwaysHave)
{
    std::mt19937 random(2024);
    BuildMixedLevel(random);
    ASSERT_EQ(Prepare(), LightmapPreparation::Prepared) << refusal;
    std::string packings = DescribeBuild(build);
    for (const std::vector<PackingRect>& set : SetsThatFit())
        packings += DescribePacking(set);

    if (std::getenv("ORTAVEL_WRITE_FIXTURES") != nullptr)
        std::ofstream(kPackingFixture, std::ios::binary) << packings;
    EXPECT_EQ(FileBytes(kPackingFixture), packings) << "a packing that fits a texture changed";
}

// Whether every rectangle of the build lies inside its atlas and no two share a texel.
::testing::AssertionResult RectsApart(const LightmapBuild& build)
{
    std::vector<LightmapRect> rects = build.rects;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const LightmapRect& r = rects[i];
        if (r.AtlasX < 0 || r.AtlasY < 0 || r.AtlasX + r.Width > build.atlasWidth ||
            r.AtlasY + r.Height > build.atlasHeight)
            return ::testing::AssertionFailure() << "rectangle " << i << " outside " << build.atlasWidth << " x "
                                                 << build.atlasHeight;
    }
    // Sorted by x, each rectangle only meets those that start before it ends.
    std::sort(rects.begin(), rects.end(), [](const LightmapRect& a, const LightmapRect& b) { return a.AtlasX < b.AtlasX; });
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size() && rects[j].AtlasX < rects[i].AtlasX + rects[i].Width; ++j)
            if (rects[j].AtlasY < rects[i].AtlasY + rects[i].Height && rects[i].AtlasY < rects[j].AtlasY + rects[j].Height)
                return ::testing::AssertionFailure() << "rectangles at " << rects[i].AtlasX << "," << rects[i].AtlasY
                                                     << " and " << rects[j].AtlasX << "," << rects[j].AtlasY
                                                     << " overlap";
    return ::testing::AssertionSuccess();
}

// Separate floors of equal squares: in one row they would make an atlas as
// wide as all of them together.
TEST_F(LightmapAtlasTest, ManySquaresPackWithinATextureInBandsBelowOneAnother)
{
    struct SquaresCase {
        int squares;
        double detail;
        int texels;  // a square's side
        int bands;
    };
    const SquaresCase kCases[] = {
        {400, 0.5, 16, 1},     // 7,996 across: fits, one row as ever
        {409, 0.5, 16, 1},     // 8,176
        {410, 0.5, 16, 2},     // 8,196 would not fit
        {1000, 0.5, 16, 3},    // 19,996 in one row, shown scaled down
        {4600, 1.25, 40, 25},  // 202,396 in one row, refused
    };
    constexpr double kSide = 32.0;
    for (const SquaresCase& c : kCases) {
        ResetPointStream();
        for (int i = 0; i < c.squares; ++i)
            AddLevelPolygon(Rectangle(i % 100 * 50.0, i / 100 * 50.0, kSide, kSide));
        g_LightmapDetail = c.detail;

        ASSERT_EQ(Prepare(), LightmapPreparation::Prepared) << c.squares << ": " << refusal;

        ASSERT_EQ(build.rects.size(), static_cast<std::size_t>(c.squares));
        EXPECT_EQ(build.rects[0].Width, c.texels) << c.squares;
        EXPECT_LE(build.atlasWidth, kLightmapTextureSide) << c.squares;
        EXPECT_LE(build.atlasHeight, kLightmapTextureSide) << c.squares;
        EXPECT_EQ(build.atlasHeight, c.bands * (c.texels + 4) - 4) << c.squares;
        EXPECT_TRUE(RectsApart(build)) << c.squares;
        EXPECT_EQ(build.atlas.size(), static_cast<std::size_t>(build.atlasWidth) * build.atlasHeight * 4);
        // The far corner of the last square at the far corner of its rectangle.
        const LightmapRect& last = build.rects.back();
        const auto corner = static_cast<std::size_t>(last.Start + 3);
        EXPECT_DOUBLE_EQ(build.levelU[corner], static_cast<double>(last.AtlasX + last.Width) / build.atlasWidth);
        EXPECT_DOUBLE_EQ(build.levelV[corner], static_cast<double>(last.AtlasY + last.Height) / build.atlasHeight);
    }
}

// The editor's OpenGL may take less than the usual side; the atlas keeps within it.
TEST_F(LightmapAtlasTest, ASmallerTextureSideOfTheEditorsOpenGLNarrowsTheBands)
{
    g_LightmapSideLimit = 1000;
    for (int i = 0; i < 200; ++i)
        AddLevelPolygon(Rectangle(i * 50.0, 0, 32, 32));

    ASSERT_EQ(Prepare(), LightmapPreparation::Prepared) << refusal;
    EXPECT_EQ(build.atlasWidth, 50 * 20 - 4) << "50 squares of 16 texels and their margins to a band";
    EXPECT_EQ(build.atlasHeight, 4 * 20 - 4);
    EXPECT_TRUE(RectsApart(build));
}

// No band can hold a polygon wider than a texture; it is baked all the same,
// in a band of its own, and shown scaled.
TEST_F(LightmapAtlasTest, APolygonWiderThanATextureIsStillBakedInABandOfItsOwn)
{
    g_LightmapDetail = 1.0;
    AddLevelPolygon(Rectangle(0, 0, 8193, 1));
    AddLevelPolygon(Rectangle(0, 10, 16, 16));

    ASSERT_EQ(Prepare(), LightmapPreparation::Prepared) << refusal;
    EXPECT_EQ(build.atlasWidth, 8193);
    EXPECT_EQ(build.atlasHeight, 16 + 4 + 1);
    EXPECT_TRUE(RectsApart(build));
}

// Within a texture's side across, the bands may still run deeper than one:
// the atlas then keeps within the side both ways where its rectangles fit,
// and the build is refused where they cannot.
TEST_F(LightmapAtlasTest, TheAtlasKeepsWithinTheTextureBothWaysOrIsRefused)
{
    struct SquareCase {
        const char* what;
        std::vector<Outline> polygons;
        bool prepared;
        int width, height;
    };
    const Outline fourSquares[] = {Rectangle(0, 0, 20, 20), Rectangle(30, 0, 20, 20), Rectangle(60, 0, 20, 20),
                                   Rectangle(90, 0, 20, 20)};
    // Bands take the 36 x 56 and the 56 x 36 side by side, the 56 x 56 below
    // them: 96 x 116. All four fill 96 x 96 exactly.
    const std::vector<Outline> fillTheSquare = {Rectangle(0, 0, 36, 56), Rectangle(0, 100, 56, 36),
                                                Rectangle(100, 0, 56, 56), Rectangle(100, 100, 36, 36)};
    // With their margins 50 x 70, 50 x 60, 50 x 30 and 50 x 40: bands put the
    // 40 below a band of 70. Filled tallest first the square holds the 70 and
    // the 30 on the left, the 60 and the 40 on the right; shortest first, the
    // 70 finds no room below the 30 and the 40.
    const std::vector<Outline> tallestFirst = {Rectangle(0, 0, 46, 66), Rectangle(0, 100, 46, 56),
                                               Rectangle(100, 0, 46, 26), Rectangle(100, 100, 46, 36)};
    const SquareCase kCases[] = {
        {"one band, as ever", {std::begin(fourSquares), std::end(fourSquares)}, true, 4 * 24 - 4, 20},
        {"bands deeper than the side", fillTheSquare, true, 96, 96},
        {"a square filled tallest first", tallestFirst, true, 96, 96},
        // Baked all the same, and shown scaled, as one wider than a texture.
        {"a polygon taller than a texture", {Rectangle(0, 0, 10, 100)}, true, 10, 100},
        {"more than the square holds", std::vector<Outline>(5, Rectangle(0, 0, 46, 46)), false, 0, 0},
    };
    g_LightmapSideLimit = 96;
    g_LightmapDetail = 1.0;
    for (const SquareCase& c : kCases) {
        ResetPointStream();
        for (const Outline& outline : c.polygons)
            AddLevelPolygon(outline);
        build = LightmapBuild{};
        refusal.clear();

        const LightmapPreparation prepared = Prepare();

        EXPECT_EQ(build.atlasWidth, c.width) << c.what;
        EXPECT_EQ(build.atlasHeight, c.height) << c.what;
        EXPECT_TRUE(RectsApart(build)) << c.what;
        if (c.prepared) {
            EXPECT_EQ(prepared, LightmapPreparation::Prepared) << c.what << ": " << refusal;
            EXPECT_EQ(build.rects.size(), c.polygons.size()) << c.what;
            continue;
        }
        EXPECT_EQ(prepared, LightmapPreparation::Refused) << c.what;
        EXPECT_NE(refusal.find("Карта освещения размером 96 × 146 текселей не помещается в текстуру редактора 96 × 96."),
                  std::string::npos)
            << c.what << ": " << refusal;
        EXPECT_TRUE(build.rects.empty()) << c.what;
    }
}

// ---------------------------------------------------------------------------
// The packer

bool Overlap(const PackingRect& a, const PackingRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Whether every rectangle lies inside the packed size and no two share a texel.
::testing::AssertionResult PackedApart(const std::vector<PackingRect>& rects, PackedSize size)
{
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const PackingRect& r = rects[i];
        if (r.x < 0 || r.y < 0 || r.x + r.width > size.width || r.y + r.height > size.height)
            return ::testing::AssertionFailure() << "rectangle " << i << " outside " << size.width << " x "
                                                 << size.height;
        for (std::size_t j = 0; j < i; ++j)
            if (Overlap(r, rects[j]))
                return ::testing::AssertionFailure() << "rectangles " << j << " and " << i << " overlap";
    }
    return ::testing::AssertionSuccess();
}

TEST(LightmapPackingTest, RandomSetsNeverOverlapAndStayInsideThePackedSize)
{
    constexpr int kSets = 400;
    for (int seed = 1; seed <= kSets; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        const int count = std::uniform_int_distribution<int>(1, 80)(random);
        // Mostly small rectangles under a few large ones, as floors and
        // steps of a level give.
        const int largest = std::uniform_int_distribution<int>(5, 120)(random);
        std::uniform_int_distribution<int> side(5, largest);
        std::vector<PackingRect> rects(static_cast<std::size_t>(count));
        for (PackingRect& r : rects)
            r.width = side(random), r.height = side(random);

        const PackedSize size = PackLightmapRects(rects);

        ASSERT_TRUE(PackedApart(rects, size)) << "seed " << seed;
    }
}

TEST(LightmapPackingTest, RandomSetsInBandsNeverOverlapAndKeepWithinTheWidth)
{
    constexpr int kSets = 300;
    for (int seed = 1; seed <= kSets; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        auto [rects, largest] = RandomRects(random, 150);
        const long long maxWidth = Side(random, largest, 4 * largest);

        const PackedSize size = PackLightmapRects(rects, maxWidth);

        ASSERT_TRUE(PackedApart(rects, size)) << "seed " << seed;
        EXPECT_LE(size.width, maxWidth) << "seed " << seed;
    }
}

// Squares just large enough for the rectangles' area and a fifth more: bands
// often run deeper than such a square, and the square filled from its top
// takes them instead.
TEST(LightmapPackingTest, RandomSetsWithinASquareNeverOverlapAndKeepWithinItWhereTheyFit)
{
    constexpr int kSets = 300;
    int filledFromTheTop = 0;
    for (int seed = 1; seed <= kSets; ++seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        auto [rects, largest] = RandomRects(random, 150);
        long long area = 0;
        for (const PackingRect& r : rects)
            area += static_cast<long long>(r.width) * r.height;
        const long long side = std::max<long long>(largest, std::llround(std::sqrt(1.2 * static_cast<double>(area))));
        std::vector<PackingRect> banded = rects;
        const PackedSize bands = PackLightmapRects(banded, side);

        const PackedSize size = PackLightmapRectsWithin(rects, side);

        ASSERT_TRUE(PackedApart(rects, size)) << "seed " << seed;
        EXPECT_LE(size.width, side) << "seed " << seed;
        if (size.height > side) {
            EXPECT_EQ(size.height, bands.height) << "seed " << seed << ": the bands are kept";
        }
        filledFromTheTop += bands.height > side && size.height <= side ? 1 : 0;
    }
    EXPECT_GT(filledFromTheTop, kSets / 10) << "sets that only the square filled from its top holds";
}

TEST(LightmapPackingTest, ATallerRectangleLaterInARowKeepsTheNextRowBelowIt)
{
    // The second column stacks 60 x 10, 40 x 20 and 30 x 65. The row right of
    // the 30 x 65 takes the 6 x 10 and then the taller 4 x 60; the row right
    // of the 40 x 20 takes nothing. The next sweep's row, as wide as both,
    // takes the 25 x 10: it must go below the 4 x 60, not below the 6 x 10.
    std::vector<PackingRect> rects = {{10, 100}, {60, 10}, {40, 20}, {30, 65}, {6, 10}, {4, 60}, {25, 10}};

    const PackedSize size = PackLightmapRects(rects);

    EXPECT_TRUE(PackedApart(rects, size));
    EXPECT_EQ(size.width, 70);
    EXPECT_EQ(size.height, 100);
}

TEST(LightmapPackingTest, NothingToPackGivesNoSize)
{
    std::vector<PackingRect> rects;
    const PackedSize size = PackLightmapRects(rects);
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
}

}  // namespace
