// The runtime's half of the motion section's token order: the text the
// editor's export writes for four autonomous objects (its test checks the
// writing) puts each setting into the table of the same name.
#include "AutonomousMotionTokens.h"
#include "runtime/LevelTextBuilder.h"

#include "runtime/LevelLoader.h"
#include "runtime/RuntimeTables.h"

#include "editor/export/LevelExport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The editor refuses walls and paths beyond these tables.
static_assert(kRuntimeMaxWallPoints == kMaxWallPoints);
static_assert(kRuntimeMaxPathPoints == kMaxPathPoints);

// A level of the four objects whose motion section is the exported text.
std::string LevelWithExportedMotion()
{
    LevelShape shape;
    shape.lastActor = motion_tokens::kObjects - 1;
    std::string text = LevelText(shape);
    const std::string builderRecord = "0 0 0 0 1 0 1 0 1 10 5 0 \n";
    const std::size_t first = text.find(builderRecord);
    EXPECT_NE(first, std::string::npos);
    text.replace(first, builderRecord.size() * motion_tokens::kObjects, motion_tokens::kSection);
    return text;
}

TEST(MotionSectionRead, EachSettingOfTheExportedTextReachesItsOwnTable)
{
    std::string error;
    ASSERT_TRUE(ReadLevelText(LevelWithExportedMotion(), error)) << error;
    ASSERT_EQ(g_LastActorIndex, motion_tokens::kObjects - 1);
    for (int a = 0; a < motion_tokens::kObjects; ++a) {
        const motion_tokens::ObjectMotion& m = motion_tokens::kMotion[a];
        SCOPED_TRACE("object " + std::to_string(a));
        EXPECT_EQ(g_ActorAvoidWalls[a], m.avoidWalls);
        EXPECT_EQ(g_ActorAvoidBounds[a], m.avoidBounds);
        EXPECT_EQ(g_ActorHitControlled[a], m.hitControlled);
        EXPECT_EQ(g_ActorHideFar[a], m.hideFar);
        EXPECT_DOUBLE_EQ(g_ActorHideBeyond[a], m.hideBeyond);
        EXPECT_EQ(g_ActorComputeLimitOn[a], m.computeLimitOn);
        EXPECT_DOUBLE_EQ(g_ActorComputeBeyond[a], m.computeBeyond);
        EXPECT_EQ(g_ActorLineOfSight[a], m.lineOfSight);
        EXPECT_EQ(g_ActorAttackKind[a], m.attackKind);
        EXPECT_DOUBLE_EQ(g_ActorApproachDistance[a], m.approachDistance);
        EXPECT_DOUBLE_EQ(g_ActorAttackDistance[a], m.attackDistance);
        EXPECT_EQ(g_ActorPathCount[static_cast<std::size_t>(a)], 0);
    }
}

}  // namespace
