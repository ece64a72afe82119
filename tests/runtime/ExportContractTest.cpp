// The runtime's half of the contract with the editor: the room the editor's
// test exported (ctest runs that first) loads into the runtime's tables with
// the same geometry, and one frame shows its wall.
#include "ExportContract.h"
#include "runtime/LiveGameSupport.h"
#include "runtime/LevelLoader.h"

#include "editor/export/LevelExport.h"

#include <gtest/gtest.h>

#include <filesystem>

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
        if (!std::filesystem::exists(contract::ContractLevelPath()))
            GTEST_SKIP() << "the editor's export_contract_write test writes " << contract::ContractLevelPath();
    }
};

TEST_F(ExportContract, ExportedRoomLoadsWithTheDrawnGeometry)
{
    const std::string text = live::ReadAll(contract::ContractLevelPath());
    std::string error;
    ASSERT_TRUE(ReadLevelText(text, error)) << error;

    const std::vector<contract::Corner> expected = contract::LevelPoints();
    ASSERT_EQ(g_LevelPointCount, static_cast<int>(expected.size()));
    for (int p = 1; p <= g_LevelPointCount; ++p) {
        const contract::Corner& c = expected[static_cast<std::size_t>(p - 1)];
        EXPECT_NEAR(g_LevelPointX[p], c[0], 1e-9) << p;
        EXPECT_NEAR(g_LevelPointY[p], c[1], 1e-9) << p;
        EXPECT_NEAR(g_LevelPointZ[p], c[2], 1e-9) << p;
        EXPECT_EQ(g_LevelPointEnd[p], p % 5 == 0 ? 1 : 0) << p;
        EXPECT_DOUBLE_EQ(g_LevelPointR[p], p <= 5 ? contract::kWallColor[0] : contract::kFloorColor[0]) << p;
    }
    EXPECT_EQ(g_PlayerPointCount, 0);
    EXPECT_EQ(g_LastActorIndex, -1);
    EXPECT_EQ(g_LastCollectableIndex, -1);
    const contract::Corner eye = contract::LevelOf(contract::kEye);
    EXPECT_NEAR(g_StartEyeX, eye[0], 1e-9);
    EXPECT_NEAR(g_StartEyeY, eye[1], 1e-9);
    EXPECT_DOUBLE_EQ(g_StartHeading, contract::kHeading);
}

TEST_F(ExportContract, OneFrameOfTheExportedRoomShowsTheWall)
{
    live::LiveGame game;
    BoxRecorder noBoxes;
    ASSERT_TRUE(game.StartFile(contract::ContractLevelPath()));
    RunFrame();
    RunFrame();
    // The middle of the wall, in level units.
    const contract::Corner centre =
        contract::LevelOf({contract::kWallX, (contract::kWall[0][1] + contract::kWall[2][1]) / 2.0, 0.0});
    const live::Rgb pixel = live::PixelOf(centre[0], centre[1], centre[2]);
    EXPECT_GT(pixel.r, 150) << pixel.g << " " << pixel.b;
    EXPECT_LT(pixel.g, 80);
    EXPECT_LT(pixel.b, 80);
}

}  // namespace
