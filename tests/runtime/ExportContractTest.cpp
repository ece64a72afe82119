// The runtime's half of the contract with the editor: the room the editor's
// test exported from two planes (ctest runs that first) loads into the
// runtime's tables with the same geometry, its fixed static object merged into
// the level and its collectable one apart, and one frame shows its wall and
// reads its texture.
#include "ExportContract.h"
#include "runtime/LiveGameSupport.h"
#include "runtime/LevelLoader.h"

#include "editor/export/LevelExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The editor refuses levels beyond these tables; both sides must agree.
static_assert(kRuntimeMaxLevelPoints == kMaxLevelPoints);
static_assert(kRuntimeMaxControlledPoints == kMaxPlayerPoints);
static_assert(kRuntimeMaxCollectables == kMaxCollectables);
static_assert(kRuntimeMaxAutonomousObjects == kMaxActors);
static_assert(kRuntimeMaxObjectPoints == kMaxActorPoints && kRuntimeMaxObjectPoints == kMaxCollectablePoints);

class ExportContract : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const contract::ExportedRoom& room : contract::ExportedRooms())
            if (!std::filesystem::exists(room.LevelPath()))
                GTEST_SKIP() << "the editor's export_contract_write test writes " << room.LevelPath();
    }
};

void ExpectPoint(double x, double y, double z, const contract::Corner& at, const std::string& what)
{
    EXPECT_NEAR(x, at[0], 1e-9) << what;
    EXPECT_NEAR(y, at[1], 1e-9) << what;
    EXPECT_NEAR(z, at[2], 1e-9) << what;
}

void ExpectLevelPoints(const contract::ExportFrame& frame)
{
    const std::vector<contract::LevelPoint> expected = contract::LevelPoints(frame);
    ASSERT_EQ(g_LevelPointCount, static_cast<int>(expected.size()));
    for (int p = 1; p <= g_LevelPointCount; ++p) {
        const contract::LevelPoint& e = expected[static_cast<std::size_t>(p - 1)];
        const std::string what = "level point " + std::to_string(p);
        ExpectPoint(g_LevelPointX[p], g_LevelPointY[p], g_LevelPointZ[p], e.at, what);
        EXPECT_EQ(g_LevelPointEnd[p], e.end) << what;
        EXPECT_DOUBLE_EQ(g_LevelPointR[p], e.rgb[0]) << what;
        EXPECT_DOUBLE_EQ(g_LevelPointG[p], e.rgb[1]) << what;
        EXPECT_DOUBLE_EQ(g_LevelPointB[p], e.rgb[2]) << what;
        const bool textured = p == contract::TexturedWallFirstPoint();
        EXPECT_EQ(g_LevelPointTextured[static_cast<std::size_t>(p - 1)], textured ? 1 : 0) << what;
        if (textured) {
            EXPECT_EQ(g_LevelPointTextureName[static_cast<std::size_t>(p)], contract::TexturePath());
        }
    }
}

void ExpectCollectable(const contract::ExportFrame& frame)
{
    ASSERT_EQ(g_LastCollectableIndex, 0);
    EXPECT_EQ(g_CollectablePresent[0], 1);
    ExpectPoint(g_CollectablePosX[0], g_CollectablePosY[0], g_CollectablePosZ[0],
                contract::LevelOf(contract::kCollectablePosition, frame), "collectable's position");
    const std::vector<contract::LevelPoint> expected = contract::CollectablePoints(frame);
    ASSERT_EQ(g_CollectablePointCount[0], static_cast<int>(expected.size()));
    for (int p = 1; p <= g_CollectablePointCount[0]; ++p) {
        const contract::LevelPoint& e = expected[static_cast<std::size_t>(p - 1)];
        const std::string what = "collectable point " + std::to_string(p);
        ExpectPoint(g_CollectablePointX[p][0], g_CollectablePointY[p][0], g_CollectablePointZ[p][0], e.at, what);
        EXPECT_EQ(g_CollectablePointEnd[p][0], e.end) << what;
        EXPECT_DOUBLE_EQ(g_CollectablePointR[p][0], e.rgb[0]) << what;
        EXPECT_DOUBLE_EQ(g_CollectablePointG[p][0], e.rgb[1]) << what;
        EXPECT_DOUBLE_EQ(g_CollectablePointB[p][0], e.rgb[2]) << what;
    }
}

TEST_F(ExportContract, ExportedRoomLoadsWithTheDrawnGeometry)
{
    for (const contract::ExportedRoom& room : contract::ExportedRooms()) {
        SCOPED_TRACE(std::string("exported from plane ") + room.plane);
        const std::string text = live::ReadAll(room.LevelPath());
        std::string error;
        ASSERT_TRUE(ReadLevelText(text, error)) << error;

        ExpectLevelPoints(room.frame);
        ExpectCollectable(room.frame);
        EXPECT_EQ(g_PlayerPointCount, 0);
        EXPECT_EQ(g_LastActorIndex, -1);
        const contract::Corner eye = contract::LevelOf(contract::kEye, room.frame);
        EXPECT_NEAR(g_StartEyeX, eye[0], 1e-9);
        EXPECT_NEAR(g_StartEyeY, eye[1], 1e-9);
        EXPECT_DOUBLE_EQ(g_StartHeading, contract::kHeading);
    }
}

TEST_F(ExportContract, OneFrameOfTheExportedRoomShowsTheWallAndLoadsItsTexture)
{
    for (const contract::ExportedRoom& room : contract::ExportedRooms()) {
        SCOPED_TRACE(std::string("exported from plane ") + room.plane);
        live::LiveGame game;
        BoxRecorder noBoxes;
        ASSERT_TRUE(game.StartFile(room.LevelPath()));
        RunFrame();
        RunFrame();
        // The middle of the wall, in level units.
        const contract::Corner centre = contract::LevelOf(
            {contract::kWallX, (contract::kWall[0][1] + contract::kWall[2][1]) / 2.0, 0.0}, room.frame);
        const live::Rgb pixel = live::PixelOf(centre[0], centre[1], centre[2]);
        EXPECT_GT(pixel.r, 150) << pixel.g << " " << pixel.b;
        EXPECT_LT(pixel.g, 80);
        EXPECT_LT(pixel.b, 80);
        // The textured wall's picture was read: a 16x16 image under a name.
        const auto slot = static_cast<std::size_t>(contract::TexturedWallFirstPoint() - 1);
        EXPECT_EQ(g_LevelPointTextured[slot], 1);
        EXPECT_NE(g_LevelPointTextureId[slot], 0u);
        ASSERT_TRUE(g_LevelPointImage[slot]);
        EXPECT_EQ(g_LevelPointImage[slot]->sizeX, 16);
    }
}

}  // namespace
