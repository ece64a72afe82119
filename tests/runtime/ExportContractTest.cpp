// The runtime's half of the contract with the editor: the room the editor's
// test exported from two planes (ctest runs that first) loads into the
// runtime's tables with the same geometry, its fixed static object merged into
// the level and its collectable one apart, its walls sampled into wall points,
// and one frame shows its wall and reads its texture; the room with a
// lightmap loads its records and image and shows the wall darkened by it.
#include "ExportContract.h"
#include "runtime/LiveGameSupport.h"
#include "runtime/LevelFile.h"
#include "runtime/LevelLoader.h"
#include "runtime/LightmapImage.h"
#include "runtime/RuntimeTextures.h"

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
// In the runtime, autonomous and collectable objects share one per-object point limit, so the
// editor's actor and collectable limits must both equal it.
static_assert(kRuntimeMaxObjectPoints == kMaxActorPoints && kRuntimeMaxObjectPoints == kMaxCollectablePoints);
static_assert(kRuntimeMaxJoints == kMaxJoints);
// The runtime's view-box group and box limits pair with the editor's view groups and view cells
// respectively.
static_assert(kRuntimeMaxViewBoxGroups == kMaxViewGroups && kRuntimeMaxViewBoxes == kMaxViewCells);
static_assert(kRuntimeMaxExplosionFrames == kMaxExplosionFrames);
static_assert(kRuntimeMaxLightmapVertices == kMaxLightmapVertices);

class ExportContract : public ::testing::Test {
protected:
    // GTEST_SKIP in SetUp also skips the test body, so a missing exported room turns each test of
    // this fixture into a skip rather than a failure; the lit, built and objects tests then check
    // their own files the same way.
    void SetUp() override
    {
        for (const contract::ExportedRoom& room : contract::ExportedRooms())
            if (!std::filesystem::exists(room.LevelPath()))
                GTEST_SKIP() << "the editor's export_contract_write test writes " << room.LevelPath();
    }
};

// Compares a loaded x, y, z with a contract corner to within 1e-9, tagging each failure with what.
void ExpectPoint(double x, double y, double z, const contract::Corner& at, const std::string& what)
{
    EXPECT_NEAR(x, at[0], 1e-9) << what;
    EXPECT_NEAR(y, at[1], 1e-9) << what;
    EXPECT_NEAR(z, at[2], 1e-9) << what;
}

// Wall or path points 1..count as loaded, against the contract's samples,
// of which there are always some.
template <class PointAt>
void ExpectFloorPoints(const std::vector<contract::FloorPoint>& expected, int count, PointAt at,
                       const std::string& what)
{
    ASSERT_FALSE(expected.empty()) << what;
    ASSERT_EQ(count, static_cast<int>(expected.size())) << what;
    // Loaded tables count points from 1, so loaded point p meets expected[p - 1]; the count is
    // asserted first so the loop cannot run past the expected samples.
    for (int p = 1; p <= count; ++p) {
        const contract::FloorPoint loaded = at(p);
        const contract::FloorPoint& e = expected[static_cast<std::size_t>(p - 1)];
        EXPECT_NEAR(loaded[0], e[0], 1e-9) << what << " point " << p << " x";
        // Floor points hold x and z only, so index 1 of the pair is z.
        EXPECT_NEAR(loaded[1], e[1], 1e-9) << what << " point " << p << " z";
    }
}

void ExpectWallPoints(const std::vector<contract::FloorPoint>& expected)
{
    ExpectFloorPoints(expected, g_WallPointCount,
                      [](int p) {
                          // The wall arrays are read at the same 1-based index the loop passes in.
                          const auto i = static_cast<std::size_t>(p);
                          return contract::FloorPoint{g_WallPointX[i], g_WallPointZ[i]};
                      },
                      "wall");
}

void ExpectLevelPoints(const contract::ExportFrame& frame)
{
    // Expected level points come in load order for this room's export frame, so point p pairs with
    // expected[p - 1].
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
        // Only the textured wall's first point carries the textured flag.
        const bool textured = p == contract::TexturedWallFirstPoint();
        // The textured flags sit one slot lower than the other point arrays: point p's flag is at
        // p - 1, while its texture name is at p.
        EXPECT_EQ(g_LevelPointTextured[static_cast<std::size_t>(p - 1)], textured ? 1 : 0) << what;
        if (textured) {
            EXPECT_EQ(g_LevelPointTextureName[static_cast<std::size_t>(p)], contract::TexturePath());
        }
    }
}

void ExpectCollectable(const contract::ExportFrame& frame)
{
    // One collectable, at index 0, so the last index is 0; its point tables are indexed
    // [point][object] with points counted from 1.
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
        // The trace names the plane, so a failure says which export differs.
        SCOPED_TRACE(std::string("exported from plane ") + room.plane);
        const std::string text = live::ReadAll(room.LevelPath());
        std::string error;
        // ReadLevelText fills the runtime's global tables, which the checks below read directly;
        // error carries the reader's message when it fails.
        ASSERT_TRUE(ReadLevelText(text, error)) << error;

        ExpectLevelPoints(room.frame);
        ExpectCollectable(room.frame);
        ExpectWallPoints(contract::RoomWallPoints(room.frame));
        // The room has no controlled object and no autonomous ones: zero player points and a last
        // actor index of -1.
        EXPECT_EQ(g_PlayerPointCount, 0);
        EXPECT_EQ(g_LastActorIndex, -1);
        // Only the eye's first two coordinates are compared after going through the frame; the
        // heading is compared with the contract's as it stands.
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
        // Expects no message box: declared after game, it is destroyed first, so its count is
        // checked once the level has started and drawn.
        BoxRecorder noBoxes;
        ASSERT_TRUE(game.StartFile(room.LevelPath()));
        RunFrame();
        RunFrame();
        // The middle of the wall, in level units.
        const contract::Corner centre = contract::LevelOf(
            {contract::kWallX, (contract::kWall[0][1] + contract::kWall[2][1]) / 2.0, 0.0}, room.frame);
        // The centre is kWallX, midway between kWall[0] and kWall[2] on the second axis and 0 on
        // the third, taken through this room's frame; the pixel drawn there is read back.
        const live::Rgb pixel = live::PixelOf(centre[0], centre[1], centre[2]);
        // The wall must show strongly red: red above 150, green and blue below 80; a low red
        // prints green and blue too.
        EXPECT_GT(pixel.r, 150) << pixel.g << " " << pixel.b;
        EXPECT_LT(pixel.g, 80);
        EXPECT_LT(pixel.b, 80);
        // The textured wall's picture was read: a 16x16 image under a name.
        const auto slot = static_cast<std::size_t>(contract::TexturedWallFirstPoint() - 1);
        EXPECT_EQ(g_LevelPointTextured[slot], 1);
        // A nonzero id shows a texture object was made for the picture.
        EXPECT_NE(g_LevelPointTextureId[slot], 0u);
        ASSERT_TRUE(g_LevelPointImage[slot]);
        EXPECT_EQ(g_LevelPointImage[slot]->sizeX, 16);
    }
}

// ---------------------------------------------------------------------------
// The lit room

namespace lit = contract::lit;

// The lit room's tests each skip on their own when its file is missing.
bool LitRoomWritten() { return std::filesystem::exists(lit::LevelPath()); }

TEST_F(ExportContract, LitRoomsLightmapRecordsAndImageLoadAsTheEditorHeldThem)
{
    if (!LitRoomWritten())
        GTEST_SKIP() << "the editor's export_contract_write test writes " << lit::LevelPath();
    std::string error;
    ASSERT_TRUE(ReadLevelText(live::ReadAll(lit::LevelPath()), error)) << error;

    EXPECT_EQ(g_LightmapPresent, 1);
    const std::vector<lit::Record> expected = lit::Records();
    // Lightmap records are indexed from 0, unlike the level's point tables, and the record count
    // is asserted before the loop reads them.
    ASSERT_EQ(g_LightmapVertexCount, static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string what = "record " + std::to_string(i);
        EXPECT_EQ(g_LightmapFirst[i], expected[i].first) << what;
        ExpectPoint(g_LightmapX[i], g_LightmapY[i], g_LightmapZ[i], expected[i].at, what);
        // Texture coordinates are held to 1e-12, tighter than positions.
        EXPECT_NEAR(g_LightmapU[i], expected[i].uv[0], 1e-12) << what;
        EXPECT_NEAR(g_LightmapV[i], expected[i].uv[1], 1e-12) << what;
    }
    EXPECT_EQ(g_LightmapPath, lit::ImagePath());

    LightmapImage atlas;
    std::string fault;
    // The stored path is in the level's form; LevelPathToNative turns it into one the image reader
    // opens, and fault carries the reason if reading fails.
    ASSERT_TRUE(ReadLightmapImage(LevelPathToNative(g_LightmapPath), atlas, &fault)) << fault;
    ASSERT_EQ(atlas.width, lit::kAtlasWidth);
    ASSERT_EQ(atlas.height, lit::kAtlasHeight);
    for (int y = 0; y < atlas.height; ++y)
        for (int x = 0; x < atlas.width; ++x) {
            const auto texel = lit::TexelOf(x, y);
            // The atlas is RGBA, four bytes a texel, row after row: texel (x, y) starts at (y *
            // width + x) * 4, so in a 4-wide atlas texel (1, 2) starts at byte 36.
            const auto at = atlas.rgba.begin() + (y * atlas.width + x) * 4;
            // Every element of the contract's texel must equal the bytes from that offset on.
            EXPECT_TRUE(std::equal(texel.begin(), texel.end(), at)) << "texel " << x << "," << y;
        }
}

// The same room from the same plane, without and with its lightmap.
TEST_F(ExportContract, OneFrameOfTheLitRoomShowsTheWallDarkenedByItsLightmap)
{
    if (!LitRoomWritten())
        GTEST_SKIP() << "the editor's export_contract_write test writes " << lit::LevelPath();
    // What one started level shows: its lightmap atlas id and the wall centre's pixel.
    struct Shown {
        GLuint atlas;
        live::Rgb wall;
    };
    // Each call starts its own game with its own BoxRecorder; it uses EXPECT rather than ASSERT
    // because gtest's ASSERT macros only compile in functions returning void.
    const auto show = [](const std::string& level) {
        live::LiveGame game;
        BoxRecorder noBoxes;
        EXPECT_TRUE(game.StartFile(level)) << level;
        RunFrame();
        RunFrame();
        const contract::Corner centre =
            contract::LevelOf({contract::kWallX, (contract::kWall[0][1] + contract::kWall[2][1]) / 2.0, 0.0});
        // The atlas id is read after the frames; the plain level's is expected to be 0.
        return Shown{g_LightmapAtlasId, live::PixelOf(centre[0], centre[1], centre[2])};
    };
    const Shown plain = show(contract::ContractLevelPath());
    const Shown lit = show(lit::LevelPath());

    EXPECT_EQ(plain.atlas, 0u);
    EXPECT_NE(lit.atlas, 0u);
    // Asserted so the ratios below start from a clearly red wall.
    ASSERT_GT(plain.wall.r, 150);
    // The atlas's red lies between 100 and 150 of 255: the wall's own red
    // times that, no darker (the level's lights must not darken it again),
    // and the layer leaves the wall red.
    EXPECT_LT(lit.wall.r, plain.wall.r * 150 / 255 + 3);
    EXPECT_GT(lit.wall.r, plain.wall.r * 100 / 255 - 3);
    EXPECT_GT(lit.wall.r, 2 * std::max(lit.wall.g, lit.wall.b));
}

// ---------------------------------------------------------------------------
// The room built as a game

// As a player starts the game: in its own folder, whose maps.map it reads,
// with its pictures named below Textyr there.
TEST_F(ExportContract, BuiltGameStartedInItsFolderShowsTheRoomAndReadsItsPicture)
{
    const std::string gameFolder = contract::built::GameFolder();
    if (!std::filesystem::exists(gameFolder + "/maps.map"))
        GTEST_SKIP() << "the editor's export_contract_write test builds " << gameFolder;
    live::LiveGame game;
    BoxRecorder noBoxes;
    // The start is made with the game folder, where maps.map was found, as the current directory.
    std::filesystem::current_path(gameFolder);
    // Level 1's path is built with "/elsewhere" rather than the game folder; the checks below pass
    // only if the room is still found and drawn.
    ASSERT_TRUE(StartGame(LevelFilePath(1, "/elsewhere"), SW_SHOWNORMAL));
    RunFrame();
    RunFrame();

    const contract::Corner centre =
        contract::LevelOf({contract::kWallX, (contract::kWall[0][1] + contract::kWall[2][1]) / 2.0, 0.0});
    const live::Rgb pixel = live::PixelOf(centre[0], centre[1], centre[2]);
    EXPECT_GT(pixel.r, 150) << pixel.g << " " << pixel.b;
    EXPECT_LT(pixel.g, 80);
    EXPECT_LT(pixel.b, 80);
    // Same offset as above: the picture's slot is the textured point's number minus 1.
    const auto slot = static_cast<std::size_t>(contract::TexturedWallFirstPoint() - 1);
    EXPECT_EQ(g_LevelPointTextured[slot], 1);
    ASSERT_TRUE(g_LevelPointImage[slot]) << "the picture below Textyr was not read";
    EXPECT_EQ(g_LevelPointImage[slot]->sizeX, 16);
}

// ---------------------------------------------------------------------------
// The project's objects

namespace objects = contract::objects;

// Tolerance of the object checks' near comparisons.
constexpr double kClose = 1e-9;

// A model's points as loaded: position relative to the reference, the
// polygon's colour on every point, joint, end, texture coordinates and the
// textured flag of the row before.
template <class PointAt>
void ExpectModelPoints(const std::vector<objects::ModelPointRow>& rows, const contract::Corner& reference,
                       double degrees, PointAt at, const std::string& model)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // p counts from 1, as the loaded tables do; row i is point i + 1.
        const int p = static_cast<int>(i) + 1;
        const objects::ModelPointRow& row = rows[i];
        const std::string what = model + " point " + std::to_string(p);
        const auto loaded = at(p);
        // Expected positions are the row's point made relative to the reference and turned by
        // degrees through objects::RelativeOf.
        ExpectPoint(loaded.x, loaded.y, loaded.z, objects::RelativeOf(row.at, reference, degrees), what);
        EXPECT_DOUBLE_EQ(loaded.r, row.rgb[0]) << what;
        EXPECT_DOUBLE_EQ(loaded.g, row.rgb[1]) << what;
        EXPECT_DOUBLE_EQ(loaded.b, row.rgb[2]) << what;
        EXPECT_EQ(loaded.joint, row.joint) << what;
        EXPECT_EQ(loaded.end, row.end) << what;
        EXPECT_NEAR(loaded.u, row.u, kClose) << what;
        EXPECT_NEAR(loaded.v, row.v, kClose) << what;
        EXPECT_EQ(loaded.textured, row.textured) << what;
        // Untextured points still carry a name, kNoTextureName; textured ones carry the contract's
        // texture path.
        EXPECT_EQ(loaded.texture, row.textured == 1 ? contract::TexturePath() : std::string(kNoTextureName)) << what;
    }
}

// One model point gathered from the runtime's parallel arrays, so controlled and autonomous points
// share ExpectModelPoints.
struct LoadedPoint {
    double x, y, z, r, g, b;
    int joint, end;
    double u, v;
    int textured;
    std::string texture;
};

LoadedPoint PlayerPoint(int p)
{
    // Point p's textured flag is read at p - 1 and its texture name at p, the same split as the
    // level points.
    const auto i = static_cast<std::size_t>(p);
    return {g_PlayerPointX[i],     g_PlayerPointY[i],   g_PlayerPointZ[i], g_PlayerPointColorR[i],
            g_PlayerPointColorG[i], g_PlayerPointColorB[i], g_PlayerPointJoint[i], g_PlayerPointEnd[i],
            g_PlayerPointU[i],     g_PlayerPointV[i],   g_PlayerPointTextured[i - 1], g_PlayerPointTextureName[i]};
}

// Autonomous tables are indexed [point][actor], points from 1, with the textured flag again one
// point lower.
LoadedPoint ActorPoint(int a, int p)
{
    return {g_ActorPointX[p][a],      g_ActorPointY[p][a],      g_ActorPointZ[p][a],   g_ActorPointColorR[p][a],
            g_ActorPointColorG[p][a], g_ActorPointColorB[p][a], g_ActorPointJoint[p][a], g_ActorPointEnd[p][a],
            g_ActorPointU[p][a],      g_ActorPointV[p][a],      g_ActorPointTextured[p - 1][a],
            g_ActorPointTextureName[p][a]};
}

void ExpectTriple(double a, double b, double c, const contract::Corner& expected, const std::string& what)
{
    EXPECT_NEAR(a, expected[0], kClose) << what;
    EXPECT_NEAR(b, expected[1], kClose) << what;
    EXPECT_NEAR(c, expected[2], kClose) << what;
}

// The swing steps per 100 ms: each angle over the pose's frequency.
void ExpectSteps(double a, double b, double c, const contract::Corner& swing, double frequency,
                 const std::string& what)
{
    // For example, a swing of 30 at a frequency of 10 gives steps of 3.
    ExpectTriple(a, b, c, {swing[0] / frequency, swing[1] / frequency, swing[2] / frequency}, what + " steps");
}

void ExpectControlledObject()
{
    const std::vector<objects::ModelPointRow> rows = objects::Rows(objects::kControlledPolygons);
    ASSERT_EQ(g_PlayerPointCount, static_cast<int>(rows.size()));
    EXPECT_DOUBLE_EQ(g_PlayerHeadingOffset, objects::kControlledHeadingOffset);
    // Asserted, since the pose loop below runs to this last joint.
    ASSERT_EQ(g_PlayerLastJoint, objects::kControlledLastJoint);
    for (int j = 0; j <= g_PlayerLastJoint; ++j)
        for (int k = 0; k < objects::kActions; ++k) {
            // Pose row 0 is the controlled object; autonomous object a reads row a + 1.
            const objects::Pose pose = objects::PoseOf(0, j, k);
            const std::string what = "controlled joint " + std::to_string(j) + " action " + std::to_string(k);
            // The pivot is the pose offset for kControlledSize; the A1/B1/C1 angles hold the
            // swing, A2/B2/C2 the start, and the steps come from the swing alone.
            ExpectTriple(g_PlayerPoseOffsetX[j][k], g_PlayerPoseOffsetY[j][k], g_PlayerPoseOffsetZ[j][k],
                         objects::PoseOffsetOf(pose, objects::kControlledSize), what + " pivot");
            ExpectTriple(g_PlayerPoseAngleA1[j][k], g_PlayerPoseAngleB1[j][k], g_PlayerPoseAngleC1[j][k],
                         objects::ControlledSwingOf(pose), what + " swing");
            ExpectTriple(g_PlayerPoseAngleA2[j][k], g_PlayerPoseAngleB2[j][k], g_PlayerPoseAngleC2[j][k],
                         objects::ControlledStartOf(pose), what + " start");
            ExpectSteps(g_PlayerPoseStepA1[j][k], g_PlayerPoseStepB1[j][k], g_PlayerPoseStepC1[j][k],
                        objects::ControlledSwingOf(pose), pose.frequency, what);
        }
    // The controlled object is placed about kEye as given, not through a frame: the flash point
    // and model points use it as reference and ControlledAngle as turn.
    const contract::Corner eye = contract::kEye;
    ExpectTriple(g_MuzzleFlashX, g_MuzzleFlashY, g_MuzzleFlashZ,
                 objects::RelativeOf(objects::kFlashPoint, eye, objects::ControlledAngle()), "flash point");
    ExpectModelPoints(rows, eye, objects::ControlledAngle(), PlayerPoint, "controlled");
}

void ExpectActorMotion(int a, const objects::Autonomous& o)
{
    EXPECT_EQ(g_ActorAvoidWalls[a], o.avoidWalls);
    EXPECT_EQ(g_ActorAvoidBounds[a], o.avoidBounds);
    EXPECT_EQ(g_ActorHitControlled[a], o.hitControlled);
    EXPECT_EQ(g_ActorHideFar[a], o.hideFar);
    EXPECT_DOUBLE_EQ(g_ActorHideBeyond[a], o.hideBeyond);
    EXPECT_EQ(g_ActorComputeLimitOn[a], o.computeLimitOn);
    EXPECT_DOUBLE_EQ(g_ActorComputeBeyond[a], o.computeBeyond);
    EXPECT_EQ(g_ActorLineOfSight[a], o.lineOfSight);
    EXPECT_EQ(g_ActorAttackKind[a], o.attackKind);
    EXPECT_DOUBLE_EQ(g_ActorApproachDistance[a], o.approachDistance);
    EXPECT_DOUBLE_EQ(g_ActorAttackDistance[a], o.attackDistance);
}

void ExpectActor(int a, const objects::Autonomous& o)
{
    // The trace names the object, so failures in its many checks say which one.
    SCOPED_TRACE(o.name);
    const std::vector<objects::ModelPointRow> rows = objects::Rows(o.polygons);
    ASSERT_EQ(g_ActorPointCount[a], static_cast<int>(rows.size()));
    // Reference and direction points go through LevelOf, while the model points are made relative
    // to o.position as the contract holds it.
    ExpectPoint(g_ActorRefX[a], g_ActorRefY[a], g_ActorRefZ[a], contract::LevelOf(o.position), "position");
    ExpectPoint(g_ActorDirPointX[a], g_ActorDirPointY[a], g_ActorDirPointZ[a], contract::LevelOf(o.direction),
                "direction");
    EXPECT_DOUBLE_EQ(g_ActorHeading[a], o.heading);
    EXPECT_DOUBLE_EQ(g_ActorHeadingOffset[a], o.insertHeading);
    ExpectModelPoints(rows, o.position, objects::AutonomousAngle(o), [a](int p) { return ActorPoint(a, p); },
                      "autonomous");
    EXPECT_DOUBLE_EQ(g_ActorMaxSpeed[a], o.speed);
    EXPECT_DOUBLE_EQ(g_ActorStopClarity[a], o.stopClarity);
    // Asserted before the pose loop, which runs to the contract's last joint.
    ASSERT_EQ(g_ActorLastJoint[a], o.lastJoint);
    for (int j = 0; j <= o.lastJoint; ++j)
        for (int k = 0; k < objects::kActions; ++k) {
            const objects::Pose pose = objects::PoseOf(a + 1, j, k);
            const std::string what = "joint " + std::to_string(j) + " action " + std::to_string(k);
            // Autonomous poses are indexed [joint][action][actor] and carry one angle set, the
            // swing, whose steps are checked as for the controlled object.
            ExpectTriple(g_ActorPoseOffsetX[j][k][a], g_ActorPoseOffsetY[j][k][a], g_ActorPoseOffsetZ[j][k][a],
                         objects::PoseOffsetOf(pose, o.size), what + " pivot");
            ExpectTriple(g_ActorPoseAngleA[j][k][a], g_ActorPoseAngleB[j][k][a], g_ActorPoseAngleC[j][k][a],
                         objects::AutonomousSwingOf(pose), what + " swing");
            ExpectSteps(g_ActorPoseStepA[j][k][a], g_ActorPoseStepB[j][k][a], g_ActorPoseStepC[j][k][a],
                        objects::AutonomousSwingOf(pose), pose.frequency, what);
        }
    ExpectActorMotion(a, o);
    // Path counts are per actor, and path points are read at [k][a] with k from 1.
    ExpectFloorPoints(objects::PathOf(static_cast<std::size_t>(a)), g_ActorPathCount[static_cast<std::size_t>(a)],
                      [a](int k) { return contract::FloorPoint{g_ActorPathX[k][a], g_ActorPathZ[k][a]}; }, "path");
}

void ExpectViewBoxesAndWeapon()
{
    // The objects level has one view group, index 0, with one cell per contract view box.
    ASSERT_EQ(g_LastViewGroup, 0);
    ASSERT_EQ(g_LastViewCell[0], static_cast<int>(objects::kViewBoxes.size()) - 1);
    for (int c = 0; c <= g_LastViewCell[0]; ++c) {
        // ViewBoxOf gives x and z of one corner, then of the other; the runtime keeps the two
        // corners at [0][0] and [0][1].
        const std::array<double, 4> box = objects::ViewBoxOf(objects::kViewBoxes[static_cast<std::size_t>(c)]);
        EXPECT_NEAR(g_ViewCellX[0][0][c], box[0], kClose) << "box " << c;
        EXPECT_NEAR(g_ViewCellZ[0][0][c], box[1], kClose) << "box " << c;
        EXPECT_NEAR(g_ViewCellX[0][1][c], box[2], kClose) << "box " << c;
        EXPECT_NEAR(g_ViewCellZ[0][1][c], box[3], kClose) << "box " << c;
    }
    // Shots are on with the contract's shot texture, and the explosion frames match in count and
    // order; the muzzle flash is off.
    EXPECT_EQ(g_ShotFlag, 1);
    EXPECT_EQ(g_ShotTextureName, objects::ShotTexture());
    const std::vector<std::string> frames = objects::ExplosionFrames();
    ASSERT_EQ(g_ExplosionFrameCount, static_cast<int>(frames.size()));
    for (std::size_t k = 0; k < frames.size(); ++k)
        EXPECT_EQ(g_ExplosionTextureName[k], frames[k]) << "frame " << k;
    EXPECT_EQ(g_FlashFlag, 0);
    EXPECT_EQ(g_FlashTextureName, "!?");
}

TEST_F(ExportContract, ProjectObjectsLoadWithEveryValueTheEditorHeld)
{
    if (!std::filesystem::exists(objects::LevelPath()))
        GTEST_SKIP() << "the editor's export_contract_write test writes " << objects::LevelPath();
    std::string error;
    ASSERT_TRUE(ReadLevelText(live::ReadAll(objects::LevelPath()), error)) << error;

    ExpectControlledObject();
    // Asserted so the loop reads exactly one contract entry per loaded autonomous object.
    ASSERT_EQ(g_LastActorIndex, static_cast<int>(objects::kAutonomous.size()) - 1);
    for (int a = 0; a <= g_LastActorIndex; ++a)
        ExpectActor(a, objects::kAutonomous[static_cast<std::size_t>(a)]);
    ExpectWallPoints(objects::WallPoints());
    ExpectViewBoxesAndWeapon();
}

}  // namespace
