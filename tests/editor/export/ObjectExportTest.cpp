// The level file's sections of the objects: the weapon's textures, the
// controlled object with its poses and flash point, the autonomous objects'
// models and skeletons and the boxes of view, read back token by token as the
// test program reads them.
#include "MainWindowFixture.h"

#include "documents/TextFormat.h"
#include "export/LevelExport.h"
#include "export/LevelWriter.h"
#include "export/ObjectExport.h"
#include "shell/SceneModel.h"
#include "shell/SkeletonTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A quarter turn in radians; the cases below use it, its half and its third as angles, which show
// up in the written poses as 90, 45 and 30 degrees.
constexpr double kQuarter = std::numbers::pi / 2.0;
// Every written line ends in a carriage return and line feed, so searches for the start of a line
// include this pair.
constexpr char kCrLf[] = "\r\n";

using Corner = std::array<double, 3>;

// What a section writer appends, on its own.
template <class Section>
std::string Written(Section section)
{
    // The writer appends to an empty string, so the result is exactly what the one section wrote;
    // any problem the writer records is not checked here.
    std::string bytes;
    LevelWriter w(bytes);
    section(w);
    return bytes;
}

class ObjectExportTest : public MainWindowFixture {
protected:
    // The helpers move the eye at the placement slot and some tests switch to a game build, so
    // both are reset before the base teardown to keep later tests independent.
    void TearDown() override
    {
        g_CameraX[kPlacementPosition] = g_CameraY[kPlacementPosition] = g_CameraZ[kPlacementPosition] = 0.0;
        g_BuildMode = 0;
        MainWindowFixture::TearDown();
    }

    // A controlled object of one polygon (its corners and the closing copy of
    // the first) bound to joint 0, the camera's eye at `eye`.
    static void PutControlledObject(const std::vector<Corner>& corners, const Corner& eye)
    {
        // Points are numbered from 1, and the last one repeats the first as the closing point. For
        // example, a triangle gives n = 4, and only point 4 carries the end flag.
        const int n = static_cast<int>(corners.size()) + 1;
        g_ControlledPointCount = n;
        ReallocateControlledPointTables(n + kControlledTableSpare);
        for (int p = 1; p <= n; ++p) {
            const Corner& c = corners[static_cast<std::size_t>(p - 1) % corners.size()];
            g_ControlledPointX[p] = c[0], g_ControlledPointY[p] = c[1], g_ControlledPointZ[p] = c[2];
            // Every point gets the same colour, but the records carry it only on the first point,
            // as the reader in the pose test expects.
            g_ControlledPointColorR[p] = 0.25, g_ControlledPointColorG[p] = 0.5, g_ControlledPointColorB[p] = 0.75;
            g_ControlledPointEnd[p] = p == n ? 1 : 0;
            g_ControlledPointJoint[p] = 0;
        }
        // A single joint, numbered 0. A size coefficient of 1 leaves the pose origins at the plain
        // 0.27 scale unless a test changes it.
        g_ControlledLastJoint = 0;
        g_ControlledSizeCoefficient = 1.0;
        // The eye goes into the camera's placement slot, and the section writes points and the
        // flash point relative to it.
        g_CameraX[kPlacementPosition] = eye[0], g_CameraY[kPlacementPosition] = eye[1];
        g_CameraZ[kPlacementPosition] = eye[2];
    }

    // Autonomous objects with these point counts, each point at x = 10 * row.
    static void PutAutonomousObjects(const std::vector<int>& counts)
    {
        // Expects at least one count. The tables take the largest count plus one row, because rows
        // start at 1; for example, {4, 0, 7} gives tables of 8 rows by 3 columns.
        const int columns = static_cast<int>(counts.size());
        const int rows = *std::max_element(counts.begin(), counts.end());
        g_LastAutonomousObject = columns - 1;
        g_AutonomousRowCount = rows;
        g_AutonomousPointCount.Reallocate(columns);
        ReallocateAutonomousPointTables(rows + 1, columns);
        for (int a = 0; a < columns; ++a) {
            g_AutonomousName[a] = "объект " + std::to_string(a + 1);
            g_AutonomousPointCount[a] = counts[static_cast<std::size_t>(a)];
            // A last joint of -1 means no skeleton, and the skeleton section then writes no poses
            // for that object.
            g_AutonomousLastJoint[a] = -1;
            for (int p = 1; p <= counts[static_cast<std::size_t>(a)]; ++p) {
                g_AutonomousPointX[p][a] = 10.0 * p;
                g_AutonomousPointJoint[p][a] = kNoJoint;
                // Only the last point of each object ends its run; an object with a count of 0
                // gets no points.
                g_AutonomousPointEnd[p][a] = p == counts[static_cast<std::size_t>(a)] ? 1 : 0;
            }
        }
    }
};

// ---------------------------------------------------------------------------
// The object-relative transform

TEST_F(ObjectExportTest, ObjectRelativeTransformScalesTurnsAndMirrorsAboutTheReference)
{
    struct TransformCase {
        const char* what;
        Corner point, reference;
        double angle;
        Corner written;
    };
    // Case one: point minus eye is (10, -10, 20), and times 0.27 that is (2.7, -2.7, 5.4);
    // negating x gives the expected (-2.7, -2.7, 5.4).
    const TransformCase kCases[] = {
        {"angle 0: 0.27 (point - eye), x negated", {110, 50, 30}, {100, 60, 10}, 0.0, {-2.7, -2.7, 5.4}},
        {"a quarter turn: +x goes to +z", {10, 0, 0}, {0, 0, 0}, kQuarter, {0.0, 0.0, 2.7}},
        {"a quarter turn: +z goes to -x, written +x", {0, 0, 10}, {0, 0, 0}, kQuarter, {2.7, 0.0, 0.0}},
        {"half a turn about a reference off the origin", {60, 5, 20}, {50, 5, 20}, 2.0 * kQuarter, {2.7, 0.0, 0.0}},
    };
    for (const TransformCase& c : kCases) {
        // The arguments are the point, then the reference, then the angle in radians.
        const ExportedPoint p = ObjectRelativeTransform(c.point[0], c.point[1], c.point[2], c.reference[0],
                                                        c.reference[1], c.reference[2], c.angle);
        EXPECT_NEAR(p.x, c.written[0], 1e-12) << c.what;
        EXPECT_NEAR(p.y, c.written[1], 1e-12) << c.what;
        EXPECT_NEAR(p.z, c.written[2], 1e-12) << c.what;
    }
}

// ---------------------------------------------------------------------------
// The controlled object

TEST_F(ObjectExportTest, ControlledObjectWritesItsPosesFlashPointAndPointsRelativeToTheEye)
{
    // The eye 10 units left of the model's first corner, at its height; a
    // heading 90 degrees off the camera's.
    PutControlledObject({{10, 0, 0}, {10, -20, 0}, {10, 0, 30}}, {0, 0, 0});
    // The first value written is this offset as given, 120; relative to the camera heading of 30
    // it is the quarter turn that the expected points assume.
    g_ControlledHeadingOffset = 120.0;
    g_CameraHeading = 30.0;
    // This doubles the pose origins only: (10, 20, -30) at 0.27 × 2 = 0.54 gives 5.4, 10.8 and
    // 16.2 in size. The points below stay at the plain 0.27 scale.
    g_ControlledSizeCoefficient = 2.0;
    g_ControlledPointTextured[0] = 1;
    g_ControlledPointTexture[0] = "/tex/skin.bmp";
    g_ControlledPoseOriginX[0][ACTION_FORWARD] = 10.0;
    g_ControlledPoseOriginY[0][ACTION_FORWARD] = 20.0;
    g_ControlledPoseOriginZ[0][ACTION_FORWARD] = -30.0;
    g_ControlledPoseAngleXY[0][ACTION_FORWARD] = kQuarter;
    g_ControlledPoseAngleXZ[0][ACTION_FORWARD] = -kQuarter / 2.0;
    g_ControlledPoseAngleZY[0][ACTION_FORWARD] = kQuarter / 3.0;
    // Start angles are written in degrees: 0.5, 0.2 and 0.1 radians give 28.648, 11.459 and 5.730,
    // with the XY and ZY values negated in the output.
    g_ControlledStartAngleXY[0][ACTION_FORWARD] = 0.5;
    g_ControlledStartAngleXZ[0][ACTION_FORWARD] = 0.2;
    g_ControlledStartAngleZY[0][ACTION_FORWARD] = 0.1;
    for (int k = 0; k < kJointActionCount; ++k)
        g_ControlledPoseFrequency[0][k] = 10.0 + k;
    g_FlashPointSet = 1;
    g_FlashPointX = 0, g_FlashPointY = 0, g_FlashPointZ = 10;
    // Nonzero view angles let the test show that the section leaves them as they were.
    g_ViewYaw = 0.3, g_ViewPitch = -0.2;

    const std::string bytes = Written(ControlledObjectSection);

    EXPECT_DOUBLE_EQ(g_ViewYaw, 0.3) << "the user's yaw is put back";
    EXPECT_DOUBLE_EQ(g_ViewPitch, -0.2);
    TextReader r(bytes);
    EXPECT_DOUBLE_EQ(r.Double(), 120.0);
    EXPECT_EQ(r.Int(), 0) << "last joint";
    // Each action's pose is ten values: origin, pose angles, start angles and frequency.
    for (int k = 0; k < kJointActionCount; ++k) {
        std::vector<double> pose(10);
        for (double& v : pose)
            v = r.Double();
        EXPECT_DOUBLE_EQ(pose[9], 10.0 + k) << "frequency of action " << k;
        if (k != ACTION_FORWARD)
            continue;
        // Origin at 0.27 x the size, y and z turned; angles in degrees XY, XZ, ZY.
        const std::vector<double> expected = {5.4,  -10.8,   16.2,   90.0,  -45.0, 30.0,
                                              -28.648, 11.459, -5.730, 11.0};
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(pose[i], expected[i], i >= 6 && i < 9 ? 5e-4 : 1e-9) << "pose value " << i;
    }
    EXPECT_EQ(r.Int(), 1) << "flash point set";
    // A quarter turn: the model's +z is the level's +x, its +x the level's +z.
    const Corner flash = {r.Double(), r.Double(), r.Double()};
    // The flash point is 10 along the model's +z; a quarter turn and the 0.27 scale put it at
    // level x = 2.7.
    EXPECT_NEAR(flash[0], 2.7, 1e-12);
    EXPECT_NEAR(flash[1], 0.0, 1e-12);
    EXPECT_NEAR(flash[2], 0.0, 1e-12);

    struct PointRecord {
        bool colour;
        Corner at;
        int end;
        int textured;
        std::string name;
    };
    // With the eye at the origin and a quarter turn: (10, 0, 0) becomes z = 2.7, (10, -20, 0) adds
    // y = -5.4, and (10, 0, 30) gives x = 8.1. Only the first record has a colour and the texture
    // flag.
    const std::vector<PointRecord> kPoints = {
        {true, {0.0, 0.0, 2.7}, 0, 1, "/tex/skin.bmp"},
        {false, {0.0, -5.4, 2.7}, 0, 0, kNoTextureName},
        {false, {8.1, 0.0, 2.7}, 0, 0, kNoTextureName},
        {false, {0.0, 0.0, 2.7}, 1, 0, kNoTextureName},
    };
    for (std::size_t p = 0; p < kPoints.size(); ++p) {
        const PointRecord& e = kPoints[p];
        if (e.colour) {
            EXPECT_DOUBLE_EQ(r.Double(), 0.25);
            EXPECT_DOUBLE_EQ(r.Double(), 0.5);
            EXPECT_DOUBLE_EQ(r.Double(), 0.75);
        }
        EXPECT_EQ(r.Int(), 0) << "joint of point " << p + 1;
        for (double axis : e.at)
            EXPECT_NEAR(r.Double(), axis, 1e-12) << "point " << p + 1;
        EXPECT_EQ(r.Int(), e.end) << "point " << p + 1;
        // Two values between the end flag and the texture flag are skipped unchecked.
        r.Double(), r.Double();
        EXPECT_EQ(r.Int(), e.textured) << "point " << p + 1;
        EXPECT_EQ(r.Name(), e.name) << "point " << p + 1;
    }
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.Failed()) << r.ErrorReason();
}

TEST_F(ObjectExportTest, ControlledPointWithoutTextureReadsTheBuiltNameInAGameBuild)
{
    PutControlledObject({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {0, 0, 0});
    g_BuildMode = 1;
    const std::string bytes = Written(ControlledObjectSection);
    // In a game build, the name of a point without a texture gets the build's folder prefix.
    EXPECT_NE(bytes.find(std::string(kCrLf) + "!Textyr\\\\"), std::string::npos) << bytes;
    TextReader r(bytes);
    // The tokens skipped are the heading offset, the last joint and then every action's ten pose
    // values.
    r.Double(), r.Int();
    for (int k = 0; k < kJointActionCount * 10; ++k)
        r.Double();
    EXPECT_EQ(r.Int(), 0) << "no flash point";
    // Eleven tokens: three colour values, the joint, three coordinates, the end flag, two more
    // values and the texture flag.
    for (int field = 0; field < 3 + 1 + 3 + 1 + 2 + 1; ++field)
        r.Double();
    EXPECT_EQ(r.Name(), std::string("Textyr\\\\") + kNoTextureName);
}

TEST_F(ObjectExportTest, ProjectWithoutControlledObjectWritesNothingBetweenTheFlashNameAndTheAutonomousCount)
{
    g_FlashTexture = "/tex/flash.bmp";
    PutAutonomousObjects({3});
    // Without controlled points the section writes nothing at all, not even its own header values.
    EXPECT_EQ(Written(ControlledObjectSection), "");

    std::string bytes, problem;
    ASSERT_TRUE(WriteLevelFile(bytes, problem)) << problem;
    const std::string flashLine = "!/tex/flash.bmp" + std::string(kCrLf);
    const std::size_t after = bytes.find(flashLine);
    ASSERT_NE(after, std::string::npos);
    // The token right after the flash texture's name line is the lone autonomous object's 3.
    EXPECT_EQ(bytes.substr(after + flashLine.size(), 2), "3 ");
}

// ---------------------------------------------------------------------------
// The weapon

TEST_F(ObjectExportTest, WeaponTexturesCarryFlagsButExplosionFramesOnlyTheirNames)
{
    // The sentinel is written as text after the name marker. Shot and flash textures get a flag
    // first (0 for the sentinel, 1 for a file), while explosion frames get only a shared count.
    g_ShotTexture = NoTextureSentinel;
    g_ExplosionTextureCount = 2;
    g_ExplosionTexture[0] = "/tex/boom1.bmp";
    g_ExplosionTexture[1] = NoTextureSentinel;
    g_FlashTexture = "/tex/flash.bmp";
    EXPECT_EQ(Written(WeaponTexturesSection),
              "0 \r\n!!?\r\n2 \r\n!/tex/boom1.bmp\r\n!!?\r\n1 \r\n!/tex/flash.bmp\r\n");
    // A game build keeps only each file's name, behind the folder prefix.
    g_BuildMode = 1;
    EXPECT_EQ(Written(WeaponTexturesSection),
              "0 \r\n!Textyr\\\\!?\r\n2 \r\n!Textyr\\\\boom1.bmp\r\n!Textyr\\\\!?\r\n1 \r\n!Textyr\\\\flash.bmp\r\n");
}

// ---------------------------------------------------------------------------
// The autonomous objects

TEST_F(ObjectExportTest, AutonomousObjectsGoPlacementsFirstThenTheirPointsAnEmptyOneWithNone)
{
    // Object 0 has no points and object 1 has two. Relative to position (5, 7, 3), its points (10,
    // 7, 3) and (20, 17, 13) become -1.35 and (-4.05, 2.7, 2.7) after scaling by 0.27 and
    // mirroring x.
    PutAutonomousObjects({0, 2});
    g_AutonomousPositionX[1] = 5.0, g_AutonomousPositionY[1] = 7.0, g_AutonomousPositionZ[1] = 3.0;
    g_AutonomousPointY[1][1] = 7.0, g_AutonomousPointZ[1][1] = 3.0;
    g_AutonomousPointY[2][1] = 17.0, g_AutonomousPointZ[2][1] = 13.0;
    // Object 0's two headings differ and are written back as they were given.
    g_AutonomousHeading[0] = 11.0, g_AutonomousInsertHeading[0] = 12.0;
    // Heading and insertion heading equal: unturned, relative to the position.
    g_AutonomousHeading[1] = g_AutonomousInsertHeading[1] = 40.0;
    g_ViewYaw = 0.5;

    const std::string bytes = Written(AutonomousModelsSection);

    EXPECT_DOUBLE_EQ(g_ViewYaw, 0.5);
    TextReader r(bytes);
    // Every object's placement comes first: its point count, its position taken with no reference,
    // three direction values, and its two headings.
    for (int a = 0; a <= 1; ++a) {
        EXPECT_EQ(r.Int(), g_AutonomousPointCount[a]) << "object " << a;
        const ExportedPoint position =
            ExportTransform(g_AutonomousPositionX[a], g_AutonomousPositionY[a], g_AutonomousPositionZ[a], 0, 0, 0);
        EXPECT_DOUBLE_EQ(r.Double(), position.x);
        EXPECT_DOUBLE_EQ(r.Double(), position.y);
        EXPECT_DOUBLE_EQ(r.Double(), position.z);
        for (int i = 0; i < 3; ++i)
            r.Double();  // the direction point
        EXPECT_DOUBLE_EQ(r.Double(), g_AutonomousHeading[a]);
        EXPECT_DOUBLE_EQ(r.Double(), g_AutonomousInsertHeading[a]);
    }
    // Only object 2's two points follow.
    const std::vector<Corner> kPoints = {{-1.35, 0.0, 0.0}, {-4.05, 2.7, 2.7}};
    for (std::size_t p = 0; p < kPoints.size(); ++p) {
        // As with the controlled object, only the first point carries three colour values.
        if (p == 0)
            r.Double(), r.Double(), r.Double();
        EXPECT_EQ(r.Int(), kNoJoint);
        for (double axis : kPoints[p])
            EXPECT_NEAR(r.Double(), axis, 1e-12) << "point " << p + 1;
        EXPECT_EQ(r.Int(), p == 1 ? 1 : 0);
        // Two values and the texture flag are skipped before each point's name.
        r.Double(), r.Double(), r.Int();
        EXPECT_EQ(r.Name(), kNoTextureName);
    }
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.Failed()) << r.ErrorReason();
}

TEST_F(ObjectExportTest, AutonomousSkeletonsWriteTheirPosesNegatedInDegreesAtTheObjectsSize)
{
    PutAutonomousObjects({2, 2});
    g_AutonomousSpeed[0] = 3.5, g_AutonomousStopClarity[0] = 9.0;
    g_AutonomousSpeed[1] = 1.5, g_AutonomousStopClarity[1] = 4.0;
    g_AutonomousLastJoint[1] = 1;
    g_AutonomousSizeCoefficient[1] = 0.5;
    g_AutonomousPoseOriginX[1][ACTION_ATTACK][1] = 100.0;
    g_AutonomousPoseOriginY[1][ACTION_ATTACK][1] = 20.0;
    g_AutonomousPoseOriginZ[1][ACTION_ATTACK][1] = -40.0;
    g_AutonomousPoseAngleXY[1][ACTION_ATTACK][1] = kQuarter;
    g_AutonomousPoseAngleXZ[1][ACTION_ATTACK][1] = 0.5;
    g_AutonomousPoseAngleZY[1][ACTION_ATTACK][1] = -kQuarter / 3.0;
    g_AutonomousPoseFrequency[1][ACTION_ATTACK][1] = 6.0;

    // Each object writes its speed, stop clarity and last joint. When the last joint is 0 or more,
    // 7 values follow for each joint and each action.
    const std::string bytes = Written(AutonomousSkeletonsSection);
    TextReader r(bytes);

    EXPECT_DOUBLE_EQ(r.Double(), 3.5);
    EXPECT_DOUBLE_EQ(r.Double(), 9.0);
    EXPECT_EQ(r.Int(), -1) << "no joints, no poses";
    EXPECT_DOUBLE_EQ(r.Double(), 1.5);
    EXPECT_DOUBLE_EQ(r.Double(), 4.0);
    EXPECT_EQ(r.Int(), 1);
    std::vector<double> poses;
    for (int i = 0; i < 2 * kJointActionCount * 7; ++i)
        poses.push_back(r.Double());
    EXPECT_TRUE(r.AtEnd());
    // Joint 1's block starts after joint 0's kJointActionCount poses, and the attack pose sits
    // ACTION_ATTACK poses into that block.
    const std::size_t attack = (kJointActionCount + ACTION_ATTACK) * 7;
    // The origin (100, 20, -40) at 0.27 × 0.5 = 0.135 gives (13.5, 2.7, -5.4), written with y and
    // z negated. The angles are negated degrees, and the frequency is unchanged.
    const std::vector<double> expected = {13.5, -2.7, 5.4, -90.0, -0.5 * 180.0 / std::numbers::pi, 30.0, 6.0};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(poses[attack + i], expected[i], 1e-9) << "attack pose value " << i;
}

TEST_F(ObjectExportTest, HeaderCountsTheControlledPointsTheLastObjectAndRowsAboveEveryObjectsPoints)
{
    PutControlledObject({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {0, 0, 0});
    PutAutonomousObjects({4, 0, 7});
    std::string bytes, problem;
    ASSERT_TRUE(WriteLevelFile(bytes, problem)) << problem;
    TextReader r(bytes);
    r.Int();
    // A triangle has three corners plus the closing copy, so 4 controlled points.
    EXPECT_EQ(r.Int(), 4) << "controlled points";
    EXPECT_EQ(r.Int(), 2) << "last autonomous object";
    // With counts {4, 0, 7}, the row count must be at least 8, which covers point numbering from
    // 1.
    const int rows = r.Int();
    for (int a = 0; a <= g_LastAutonomousObject; ++a)
        EXPECT_GE(rows, g_AutonomousPointCount[a] + 1) << "object " << a;
    EXPECT_LE(rows, kRuntimeMaxObjectPoints + 1);
}

// ---------------------------------------------------------------------------
// Boxes of view

TEST_F(ObjectExportTest, ViewBoxIsWrittenSmallerCornerFirstOnEachAxis)
{
    struct BoxCase {
        const char* what;
        double x0, z0, x1, z1;
    };
    const BoxCase kCases[] = {
        {"corner 1 right of and behind corner 0", 100, 10, 300, 50},
        {"corner 1 left of corner 0", 300, 10, 100, 50},
        {"corner 1 in front of corner 0", 100, 50, 300, 10},
        {"both swapped", 300, 50, 100, 10},
    };
    for (const BoxCase& c : kCases) {
        // One group holding one box. Zeroed heights and offsets leave only the x and z of the two
        // corners to compare.
        g_LastViewBoxGroup = 0;
        g_LastViewBox[0] = 0;
        for (int corner : {0, 1}) {
            g_ViewBoxCornerY[0][corner][0] = 0.0;
            g_ViewBoxCornerOffsetX[0][corner][0] = g_ViewBoxCornerOffsetY[0][corner][0] = 0.0;
            g_ViewBoxCornerOffsetZ[0][corner][0] = 0.0;
        }
        g_ViewBoxCornerX[0][0][0] = c.x0, g_ViewBoxCornerZ[0][0][0] = c.z0;
        g_ViewBoxCornerX[0][1][0] = c.x1, g_ViewBoxCornerZ[0][1][0] = c.z1;
        const std::string bytes = Written(ViewBoxesSection);
        TextReader r(bytes);
        // Two integers come before the corners, and both are 0 for this single box.
        EXPECT_EQ(r.Int(), 0);
        EXPECT_EQ(r.Int(), 0);
        // Level x is mirrored: the editor's right corner is the level's left.
        const double right = ExportTransform(300, 0, 0, 0, 0, 0).x;
        const double left = ExportTransform(100, 0, 0, 0, 0, 0).x;
        EXPECT_DOUBLE_EQ(r.Double(), right) << c.what;
        // z is only scaled, not mirrored, so 10 comes before 50.
        EXPECT_DOUBLE_EQ(r.Double(), 10 * kExportScale) << c.what;
        EXPECT_DOUBLE_EQ(r.Double(), left) << c.what;
        EXPECT_DOUBLE_EQ(r.Double(), 50 * kExportScale) << c.what;
        EXPECT_TRUE(r.AtEnd()) << c.what;
    }
}

}  // namespace
