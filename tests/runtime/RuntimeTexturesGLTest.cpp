// Textures and the cells' level arrays made on a live context from the room
// fixture and from written levels.
#include "runtime/RuntimeTextures.h"

#include "runtime/LevelFile.h"
#include "runtime/LightmapImage.h"
#include "runtime/LiveGameSupport.h"
#include "runtime/RuntimeErrors.h"

#include <algorithm>

namespace {

constexpr std::size_t kRoomMissingWeaponImages = 4;  // shot, two explosion frames, flash

TEST(RuntimeTexturesGL, RoomMakesOneTexturePerPathSharedByLevelAndModels)
{
    live::LiveGame game;
    BoxRecorder boxes(kRoomMissingWeaponImages);
    ASSERT_TRUE(game.StartFile(live::FixturePath("room.tst")));
    // After loading, the level's points are the blended ones: the glass, then
    // the brick sign at points 5..8.
    const GLuint brick = g_LevelPointTextureId[4];
    const GLuint stone = g_ActorPointTextureId[0][0];
    EXPECT_NE(brick, 0u);
    EXPECT_NE(stone, 0u);
    EXPECT_NE(brick, stone);
    EXPECT_TRUE(glIsTexture(brick));
    EXPECT_TRUE(glIsTexture(stone));
    EXPECT_EQ(g_PlayerPointTextureId[0], brick);
    // The colour-key wall named the stone first, so the actor shares its keyed
    // texture: magenta texels transparent, grey ones opaque.
    glBindTexture(GL_TEXTURE_2D, stone);
    unsigned char rgba[2 * 2 * 4] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[3], 0) << "texel (0, 0) is the key";
    EXPECT_EQ(rgba[7], 255) << "texel (1, 0) is grey";
    EXPECT_EQ(g_ShotTextureId, 0u);
    EXPECT_EQ(g_FlashTextureId, 0u);
    for (const auto& box : boxes.boxes)
        EXPECT_EQ(box.caption, "Error");
}

TEST(RuntimeTexturesGL, RoomAtlasAndCellArraysAreLive)
{
    live::LiveGame game;
    BoxRecorder boxes(kRoomMissingWeaponImages);
    ASSERT_TRUE(game.StartFile(live::FixturePath("room.tst")));
    ASSERT_EQ(g_LightmapPresent, 1);
    ASSERT_TRUE(glIsTexture(g_LightmapAtlasId));
    glBindTexture(GL_TEXTURE_2D, g_LightmapAtlasId);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    // The 3 x 2 atlas, unscaled, in the corner of a 4 x 2 texture whose last
    // column repeats the atlas's; the layer's coordinates cover its part.
    ASSERT_EQ(width, 4);
    ASSERT_EQ(height, 2);
    EXPECT_DOUBLE_EQ(g_LightmapAtlasCover.across, 0.75);
    EXPECT_DOUBLE_EQ(g_LightmapAtlasCover.down, 1.0);
    // Filtering at the atlas's edges never reaches round to the opposite edge.
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        GLint mode = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, wrap, &mode);
        EXPECT_EQ(mode, GL_CLAMP_TO_EDGE) << wrap;
    }
    LightmapImage atlas;
    ASSERT_TRUE(ReadLightmapImage(LevelPathToNative(g_LightmapPath), atlas));
    unsigned char texels[4 * 2 * 4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(texels[(y * 4 + x) * 4 + c], atlas.rgba[static_cast<std::size_t>((y * 3 + std::min(x, 2)) * 4 + c)])
                    << "texel " << x << ", " << y << " channel " << c;
    // Each cell draws its own textured polygon: the floor, then the keyed wall.
    for (int cell = 0; cell < 2; ++cell) {
        ASSERT_EQ(g_ViewCellRuns[cell].count, 1) << "cell " << cell;
        const TriangleRun& run = g_OpaqueTriangles.runs[static_cast<std::size_t>(g_ViewCellRuns[cell].first)];
        EXPECT_TRUE(run.textured) << "cell " << cell;
        EXPECT_TRUE(glIsTexture(run.texture)) << "cell " << cell;
    }
    EXPECT_NE(g_ViewCellRuns[0].first, g_ViewCellRuns[1].first);
}

TEST(RuntimeTexturesGL, DamagedAtlasShowsOneBoxAndTheLevelRunsWithoutTheLayer)
{
    // The room with its images beside it, the atlas cut short by one byte.
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("ortavel-damaged-atlas-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(fs::path(live::FixturePath("room.tst")).parent_path(), folder, fs::copy_options::recursive);
    fs::resize_file(folder / "Textyr" / "room.tga", fs::file_size(folder / "Textyr" / "room.tga") - 1);
    {
        live::LiveGame game;
        BoxRecorder boxes(kRoomMissingWeaponImages + 1);
        ASSERT_TRUE(game.StartFile((folder / "room.tst").string()));
        EXPECT_EQ(g_LightmapPresent, 0);
        EXPECT_EQ(g_LightmapAtlasId, 0u);
        std::size_t atlasBoxes = 0;
        for (const auto& box : boxes.boxes)
            if (box.caption == RunningGameTitle()) {
                ++atlasBoxes;
                EXPECT_NE(box.text.find("room.tga повреждён: длина"), std::string::npos) << box.text;
            }
        EXPECT_EQ(atlasBoxes, 1u);
    }
    fs::remove_all(folder);
}

TEST(RuntimeTexturesGL, MissingImageGivesNameZeroAndAnUntexturedPolygon)
{
    live::Face wall = live::WallAhead(20, 5, {0, 1, 0});
    wall.textured = 1;
    wall.texture = "missing.bmp";
    wall.blended = 1;  // kept in the level's tables after loading
    wall.transparency = 0.5;
    live::LiveGame game;
    BoxRecorder boxes(1);
    ASSERT_TRUE(game.StartText(live::LevelText({wall})));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("missing.bmp"), std::string::npos);
    EXPECT_EQ(g_LevelPointTextureId[0], 0u);
    EXPECT_EQ(g_LevelPointTextured[0], 0);
    RunFrame();
    // Green at alpha 0.5 drawn twice over the background, untextured.
    const live::Rgb pixel = live::PixelOf(-20, -10, 0);
    EXPECT_GT(pixel.g, 150);
}

}  // namespace
