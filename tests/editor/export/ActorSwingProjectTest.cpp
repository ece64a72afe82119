// The project of the real-window test of a walking, swinging character
// (tests/smoke/actor_swing_smoke.sh, tests/fixtures/documents/actor_swing.orv):
// a floor, the camera, and one autonomous object of a body and two legs on
// two joints whose walking and standing motions are recorded. The fixture is
// the editor's own writer's output for the tables below (run this suite with
// ORTAVEL_WRITE_FIXTURES=1 to write it again), and the editor opens it with
// the character's joints and poses.
#include "PolygonStreamFixture.h"

#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"
#include "export/LevelExport.h"
#include "resources/ResourceIds.h"
#include "shell/SceneModel.h"
#include "shell/SkeletonTables.h"
#include "support/TestFiles.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kFixture = fs::path(ORTAVEL_FIXTURES) / "documents" / "actor_swing.orv";

using Corner = std::array<double, 3>;
using Rgb = std::array<double, 3>;

// The camera's eye at the origin looks along +x (heading 90); the floor lies
// below it; the character stands 900 units ahead, inside its approach
// distance in level units, so that it turns to the player and walks toward
// the eye along the middle of the view, in sight for the whole walk.
constexpr Corner kEye = {0, 0, 0};
constexpr Corner kTarget = {100, 0, 0};
constexpr double kCameraHeading = 90.0;
constexpr double kFloorY = 100.0;
constexpr Rgb kFloorColor = {0.1, 0.1, 0.5};
constexpr Corner kPosition = {900, 0, 0};
constexpr Corner kDirection = {860, 0, 0};
constexpr double kHeading = 270.0;  // toward the camera
constexpr double kSpeed = 0.5;
constexpr double kApproachDistance = 300.0;
constexpr double kAttackDistance = 10.0;
constexpr Rgb kBodyColor = {0.9, 0.1, 0.1};
constexpr Rgb kLegColor = {0.1, 0.8, 0.1};

struct Part {
    std::vector<Corner> corners;
    Rgb rgb;
    int joint;     // of its corners
    int endJoint;  // of its closing point: the next polygon's joint
};

// A box of a body, seen from every side, and two legs of two crossed quads
// each, hanging from their hips.
std::vector<Part> CharacterParts()
{
    std::vector<Part> parts = {
        {{{890, -60, -20}, {890, -60, 20}, {890, 40, 20}, {890, 40, -20}}, kBodyColor, kNoJoint, kNoJoint},
        {{{910, -60, -20}, {910, -60, 20}, {910, 40, 20}, {910, 40, -20}}, kBodyColor, kNoJoint, kNoJoint},
        {{{890, -60, -20}, {910, -60, -20}, {910, 40, -20}, {890, 40, -20}}, kBodyColor, kNoJoint, kNoJoint},
        {{{890, -60, 20}, {910, -60, 20}, {910, 40, 20}, {890, 40, 20}}, kBodyColor, kNoJoint, 0},
    };
    for (int leg = 0; leg < 2; ++leg) {
        const double z = leg == 0 ? -12.0 : 12.0;
        const int next = leg == 0 ? 1 : kNoJoint;
        parts.push_back({{{900, 40, z - 6}, {900, 40, z + 6}, {900, 100, z + 6}, {900, 100, z - 6}}, kLegColor, leg, leg});
        parts.push_back({{{894, 40, z}, {906, 40, z}, {906, 100, z}, {894, 100, z}}, kLegColor, leg, next});
    }
    return parts;
}

// Each leg's hip, and its swing in the planes XY and ZY while walking and
// standing; the legs swing against each other.
constexpr Corner kHips[2] = {{900, 40, -12}, {900, 40, 12}};
struct Swing {
    int action;
    double xy, zy, frequency;
};
constexpr Swing kSwings[] = {{ACTION_FORWARD, 0.5, 0.3, 4.0}, {ACTION_STAND, 0.15, 0.0, 6.0}};
double Sign(int leg) { return leg == 0 ? 1.0 : -1.0; }

class ActorSwingProject : public PolygonStreamFixture {
protected:
    void TearDown() override
    {
        for (int k : {kPlacementPosition, kPlacementDirection})
            g_CameraX[k] = g_CameraY[k] = g_CameraZ[k] = 0.0;
        PolygonStreamFixture::TearDown();
    }

    static void PutFloorAndCamera()
    {
        const int first = AddClosedPolygon(
            {{-100, kFloorY, -400}, {1500, kFloorY, -400}, {1500, kFloorY, 400}, {-100, kFloorY, 400}});
        for (int p = first; p <= g_PointCount; ++p)
            g_PointColorR[p] = kFloorColor[0], g_PointColorG[p] = kFloorColor[1], g_PointColorB[p] = kFloorColor[2];
        g_CameraX[kPlacementPosition] = kEye[0], g_CameraY[kPlacementPosition] = kEye[1];
        g_CameraZ[kPlacementPosition] = kEye[2];
        g_CameraX[kPlacementDirection] = kTarget[0], g_CameraY[kPlacementDirection] = kTarget[1];
        g_CameraZ[kPlacementDirection] = kTarget[2];
        g_CameraHeading = kCameraHeading;
        // The placements as a new project has them: no view offsets, the
        // insertion point at the origin.
        for (int k : {kPlacementPosition, kPlacementDirection}) {
            g_CameraOffsetX[k] = g_CameraOffsetY[k] = g_CameraOffsetZ[k] = 0.0;
            g_InsertionX[k] = g_InsertionY[k] = g_InsertionZ[k] = 0.0;
            g_InsertionOffsetX[k] = g_InsertionOffsetY[k] = g_InsertionOffsetZ[k] = 0.0;
        }
        g_InsertionHeading = 0.0;
    }

    static void PutCharacterPoints(const std::vector<Part>& parts)
    {
        int p = 0;
        for (const Part& part : parts)
            for (std::size_t i = 0; i <= part.corners.size(); ++i) {
                ++p;
                const bool closing = i == part.corners.size();
                const Corner& c = part.corners[closing ? 0 : i];
                g_AutonomousPointX[p][0] = c[0], g_AutonomousPointY[p][0] = c[1], g_AutonomousPointZ[p][0] = c[2];
                g_AutonomousPointColorR[p][0] = part.rgb[0], g_AutonomousPointColorG[p][0] = part.rgb[1];
                g_AutonomousPointColorB[p][0] = part.rgb[2];
                g_AutonomousPointJoint[p][0] = closing ? part.endJoint : part.joint;
                g_AutonomousPointEnd[p][0] = closing ? 1 : 0;
                g_AutonomousPointTexture[p - 1][0] = NoTextureSentinel;
            }
    }

    static void PutCharacterSkeleton()
    {
        g_AutonomousLastJoint[0] = 1;
        for (int leg = 0; leg < 2; ++leg)
            for (int k = 0; k < kJointActionCount; ++k) {
                // The pose's point: the object's own insertion point minus the hip.
                g_AutonomousPoseOriginX[leg][k][0] = kPosition[0] - kHips[leg][0];
                g_AutonomousPoseOriginY[leg][k][0] = kPosition[1] - kHips[leg][1];
                g_AutonomousPoseOriginZ[leg][k][0] = kPosition[2] - kHips[leg][2];
                g_AutonomousPoseFrequency[leg][k][0] = kDefaultPoseFrequency;
            }
        for (const Swing& s : kSwings)
            for (int leg = 0; leg < 2; ++leg) {
                g_AutonomousPoseAngleXY[leg][s.action][0] = Sign(leg) * s.xy;
                g_AutonomousPoseAngleZY[leg][s.action][0] = Sign(leg) * s.zy;
                g_AutonomousPoseFrequency[leg][s.action][0] = s.frequency;
            }
    }

    static void PutCharacter()
    {
        const std::vector<Part> parts = CharacterParts();
        const int points = static_cast<int>(parts.size()) * 5;
        g_LastAutonomousObject = 0;
        ResetAutonomousMotionDefaults();
        g_AutonomousApproachDistance[0] = kApproachDistance;
        g_AutonomousAttackDistance[0] = kAttackDistance;
        g_AutonomousRowCount = points;
        g_AutonomousPointCount.Reallocate(1);
        ReallocateAutonomousPointTables(points + 1, 1);
        g_AutonomousPointCount[0] = points;
        g_AutonomousName[0] = "шагающий";
        g_AutonomousPath[0] = "walker.aob";
        g_AutonomousPositionX[0] = kPosition[0], g_AutonomousPositionY[0] = kPosition[1];
        g_AutonomousPositionZ[0] = kPosition[2];
        g_AutonomousDirectionX[0] = kDirection[0], g_AutonomousDirectionY[0] = kDirection[1];
        g_AutonomousDirectionZ[0] = kDirection[2];
        g_AutonomousHeading[0] = g_AutonomousInsertHeading[0] = kHeading;
        g_AutonomousSizeCoefficient[0] = 1.0;
        g_AutonomousSpeed[0] = kSpeed;
        g_AutonomousStopClarity[0] = 5.0;
        PutCharacterPoints(parts);
        PutCharacterSkeleton();
    }

    static std::string WrittenProject()
    {
        PutFloorAndCamera();
        PutCharacter();
        std::string bytes;
        TextWriter writer(bytes);
        WriteDocument(DOC_PROJECT, writer);
        return bytes;
    }

    ScriptedResponder responder;
};

TEST_F(ActorSwingProject, FixtureIsTheWritersOutputForTheCharacterProject)
{
    const std::string written = WrittenProject();
    if (std::getenv("ORTAVEL_WRITE_FIXTURES") != nullptr)
        std::ofstream(kFixture, std::ios::binary) << written;
    EXPECT_EQ(FileBytes(kFixture), written) << "write it again with ORTAVEL_WRITE_FIXTURES=1";
}

TEST_F(ActorSwingProject, EditorOpensTheCharacterWithItsTwoJointsAndTheirMotions)
{
    const fs::path copy = fs::temp_directory_path() / ("ortavel-actor-swing-" + std::to_string(::getpid()) + ".orv");
    fs::copy_file(kFixture, copy, fs::copy_options::overwrite_existing);
    responder.ExpectFileDialog(copy.string());

    ASSERT_TRUE(dlg->OnCommand(ID_OPEN_PROJECT));
    fs::remove(copy);

    EXPECT_EQ(g_DocumentKind, DOC_PROJECT);
    ASSERT_EQ(g_LastAutonomousObject, 0);
    EXPECT_EQ(g_AutonomousPointCount[0], static_cast<int>(CharacterParts().size()) * 5);
    ASSERT_EQ(g_AutonomousLastJoint[0], 1);
    for (const Swing& s : kSwings)
        for (int leg = 0; leg < 2; ++leg) {
            EXPECT_DOUBLE_EQ(g_AutonomousPoseAngleXY[leg][s.action][0], Sign(leg) * s.xy) << leg;
            EXPECT_DOUBLE_EQ(g_AutonomousPoseAngleZY[leg][s.action][0], Sign(leg) * s.zy) << leg;
            EXPECT_DOUBLE_EQ(g_AutonomousPoseFrequency[leg][s.action][0], s.frequency) << leg;
            EXPECT_DOUBLE_EQ(g_AutonomousPoseOriginY[leg][s.action][0], kPosition[1] - kHips[leg][1]) << leg;
        }
    EXPECT_DOUBLE_EQ(g_AutonomousSpeed[0], kSpeed);
    EXPECT_GT(g_AutonomousApproachDistance[0] / kExportScale, kPosition[0] - kEye[0])
        << "the character starts within its approach distance of the eye";
    EXPECT_DOUBLE_EQ(g_CameraHeading, kCameraHeading);
}

}  // namespace
