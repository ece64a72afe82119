/*
 * Checks, without a GL context, how the texture pass gives names to the level's, player's and
 * actors' points, and how the view-cell lists are planned. A fake maker stands in for the upload.
 * AssignPointTextures asks it for each distinct path and writes the names it returns into the
 * global point tables, which the tests then read back. ReadRoom or ReadLevelText must fill the
 * level tables before either pass runs. The cell-list tests also call CloseModelPolygons before
 * PlanViewCellLists.
 */
#include "runtime/RuntimeTextures.h"

#include "runtime/LevelFile.h"
#include "runtime/LevelLoader.h"
#include "runtime/LevelTextBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kLevels = std::string(ORTAVEL_FIXTURES) + "/levels/";
// The paths as the maker receives them, with two backslash characters between the folder and the
// file name.
const std::string kBrick = "Textyr\\\\brick.bmp";
const std::string kStone = "Textyr\\\\stone.bmp";

// Reads the room fixture, up to 1 MiB of it, into the level tables that AssignPointTextures and
// PlanViewCellLists read.
void ReadRoom()
{
    std::string text, error;
    ASSERT_TRUE(ReadFileBytes(kLevels + "room.tst", 1 << 20, text));
    ASSERT_TRUE(ReadLevelText(text, error)) << error;
}

// Stands in for the upload: hands out names 1, 2, ... and remembers each
// request, failing the paths it is told to.
struct FakeMaker {
    // One call to the maker; keyed records whether a colour key came with it.
    struct Request {
        std::string path;
        bool keyed;
    };
    std::vector<Request> requests;
    std::vector<std::string> failing;

    // The name handed out is the count of requests so far, so the n-th request gets name n. A
    // failing path still counts, so the name after it skips a number.
    TextureMaker Maker()
    {
        return [this](const std::string& path, const ColorKey* key) {
            requests.push_back({path, key != nullptr});
            MadeTexture made;
            // A listed path returns the default MadeTexture, which the texture pass treats as an
            // unreadable image.
            if (std::find(failing.begin(), failing.end(), path) != failing.end())
                return made;
            made.id = static_cast<GLuint>(requests.size());
            made.image = ImageHandle(static_cast<AUX_RGBImageRec*>(nullptr), auxFreeImage);
            return made;
        };
    }
};

TEST(RuntimeTextures, EachPathIsMadeOnceAndSharedAcrossLevelAndModels)
{
    ReadRoom();
    FakeMaker fake;
    // Many points name these two paths, so exactly two requests shows that each path is made once
    // and its name reused.
    AssignPointTextures(fake.Maker());
    // Brick first by the floor (plain), stone first by the colour-key wall (keyed).
    ASSERT_EQ(fake.requests.size(), 2u);
    EXPECT_EQ(fake.requests[0].path, kBrick);
    EXPECT_FALSE(fake.requests[0].keyed);
    EXPECT_EQ(fake.requests[1].path, kStone);
    EXPECT_TRUE(fake.requests[1].keyed);
    const GLuint brick = g_LevelPointTextureId[0];
    const GLuint stone = g_LevelPointTextureId[9];
    EXPECT_EQ(g_LevelPointTextureId[14], brick);   // the blended sign
    EXPECT_EQ(g_PlayerPointTextureId[0], brick);   // the player's first triangle
    EXPECT_EQ(g_ActorPointTextureId[0][0], stone);  // the actor shares the keyed wall texture
    EXPECT_EQ(g_PlayerPointTextureId[4], 0u);       // untextured triangle
}

// A level of one polygon whose textured points name `names` in turn.
std::string LevelNaming(const std::vector<std::string>& names)
{
    // LevelText writes each point with the placeholder below. The loop rewrites successive
    // placeholders, so it needs at least one point per name.
    LevelShape shape;
    shape.levelPoints = static_cast<int>(names.size());
    std::string text = LevelText(shape);
    const std::string untextured = " 0 0 0 \n!x\n";  // u, v, textured flag and name
    std::size_t at = 0;
    for (const std::string& name : names) {
        at = text.find(untextured, at);
        text.replace(at, untextured.size(), " 0 0 1 \n!" + name + "\n");
        // Steps past the placeholder just rewritten, so the next find starts at the following
        // point.
        ++at;
    }
    return text;
}

TEST(RuntimeTextures, PathRepeatedLaterOrSpelledInBothEncodingsIsMadeOnce)
{
    const std::string house = "Дом.bmp";
    const std::string houseCp1251 = "\xc4\xee\xec.bmp";
    // The made order expected below is first appearance: the later repeats and the byte spelling
    // are not requested again. That spelling is stored under `house`, as the check on the names
    // table shows.
    const std::vector<std::string> names = {"a.bmp", "b.bmp", "a.bmp", houseCp1251, "b.bmp", house, "c.bmp", "a.bmp"};
    std::string error;
    ASSERT_TRUE(ReadLevelText(LevelNaming(names), error)) << error;
    FakeMaker fake;
    AssignPointTextures(fake.Maker());
    std::vector<std::string> made;
    for (const auto& request : fake.requests)
        made.push_back(request.path);
    EXPECT_EQ(made, (std::vector<std::string>{"a.bmp", "b.bmp", house, "c.bmp"}));
    std::map<std::string, GLuint> idOf;
    // The fake names requests in order, so the i-th made path has name i + 1.
    for (std::size_t i = 0; i < made.size(); ++i)
        idOf[made[i]] = static_cast<GLuint>(i + 1);
    // The names table is read from slot 1, the id table from slot 0, for the same point.
    for (std::size_t p = 1; p <= names.size(); ++p) {
        const std::string& text = g_LevelPointTextureName[p];
        EXPECT_EQ(text, names[p - 1] == houseCp1251 ? house : names[p - 1]) << p;
        EXPECT_EQ(g_LevelPointTextureId[p - 1], idOf[text]) << p;
    }
}

TEST(RuntimeTextures, UnreadableImageLeavesItsPolygonsUntexturedAndIsNotRetried)
{
    ReadRoom();
    FakeMaker fake;
    // Brick fails. Stone is still requested, and brick is not asked for again by the blended sign
    // or the player's triangle, so there are only two requests.
    fake.failing = {kBrick};
    AssignPointTextures(fake.Maker());
    EXPECT_EQ(fake.requests.size(), 2u);
    for (int slot : {0, 14})
        EXPECT_EQ(g_LevelPointTextured[slot], 0) << slot;
    EXPECT_EQ(g_PlayerPointTextured[0], 0);
    // Slot 9 is the stone wall, which still has its texture.
    EXPECT_EQ(g_LevelPointTextured[9], 1);
}

TEST(RuntimeTextures, ColorKeyMakesOnlyTheKeyTexelsTransparent)
{
    // Three texels: the exact key, one off by one in blue, and black. Only the first matches the
    // key.
    unsigned char rgb[] = {255, 0, 255, 255, 0, 254, 0, 0, 0};
    AUX_RGBImageRec image{3, 1, rgb};
    const auto pixels = MakeColorKeyPixels(image, ColorKey{255, 0, 255});
    // RGB becomes RGBA, so 3 texels give 12 bytes.
    ASSERT_EQ(pixels.size(), 12u);
    EXPECT_EQ(pixels[3], 0);
    EXPECT_EQ(pixels[7], 255);
    EXPECT_EQ(pixels[11], 255);
    // The colour channels pass through unchanged: byte 6 is the second texel's blue.
    EXPECT_EQ(pixels[6], 254);
}

TEST(RuntimeTextures, PolygonGoesOnlyIntoTheFirstCellThatReachesIt)
{
    ReadRoom();
    // Model polygons are closed first, as the planning pass expects. List entries are the
    // polygons' first points, counted from 1.
    CloseModelPolygons();
    const auto lists = PlanViewCellLists();
    // Floor (first point 1) spans both cells; the keyed wall (10) lies in cell 1
    // only; the blended glass and sign are in no list.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], std::vector<int>({1}));
    EXPECT_EQ(lists[1], std::vector<int>({10}));
}

TEST(RuntimeTextures, LevelWithoutGroupsHasOneListOfAllOpaquePolygons)
{
    ReadRoom();
    // With no view groups the plan falls back to a single list, in level order.
    g_LastViewGroup = -1;
    CloseModelPolygons();
    const auto lists = PlanViewCellLists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0], std::vector<int>({1, 10}));
}

}  // namespace
