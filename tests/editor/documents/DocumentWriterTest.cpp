// The document writer against hand-written documents of each kind, and the
// save commands through the running main window: dialog, replace question,
// title, the known path, and failed saves that leave the old file alone.
#include "EditorState.h"
#include "MainWindowFixture.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentImage.h"
#include "documents/TextFormat.h"
#include "platform/qt/testing/ModalDriver.h"
#include "resources/EditorResources.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "support/FileFaults.h"
#include "support/ScriptedResponder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A missing file reads as an empty string, because the stream fails and yields no characters.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before the next line reads or saves.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The document of the given kind is written from the current globals into memory. Files saved
// through the commands are compared against this text.
std::string WrittenDocument(int kind)
{
    std::string out;
    TextWriter w(out);
    WriteDocument(kind, w);
    return out;
}

// ---------------------------------------------------------------------------
// The model of the fixtures in tests/fixtures/documents (see README.md there).

struct Point3 { double x, y, z; };
// The closing point repeats the first, so four points make three sides. kObjectTriangle is the
// same shape at a tenth of the size.
const Point3 kTriangle[] = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 0}};
const Point3 kObjectTriangle[] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 0}};
const double kTriangleU[] = {0, 1, 0, 0};
const double kTriangleV[] = {0, 0, 1, 0};
// Points 1 to 3 of each embedded object hang on joint 0, and the closing point on none.
const int kObjectJoints[] = {0, 0, 0, kNoJoint};
constexpr int kTrianglePoints = 4;
// The point tables are indexed from 1 to kTrianglePoints. The two extra rows cover row 0 and one
// more, so indices 0 to 5 exist.
constexpr int kObjectRows = kTrianglePoints + 2;

// Index 0 holds the position and index 1 the point it faces. All six offsets are cleared.
void SetPlacement(double (&x)[2], double (&y)[2], double (&z)[2], double (&ox)[2], double (&oy)[2],
                  double (&oz)[2], Point3 position, Point3 direction)
{
    x[0] = position.x, y[0] = position.y, z[0] = position.z;
    x[1] = direction.x, y[1] = direction.y, z[1] = direction.z;
    ox[0] = oy[0] = oz[0] = ox[1] = oy[1] = oz[1] = 0.0;
}

void SetViewState()
{
    // Each axis glyph point gets its own X equal to k, so glyph points written out of order would
    // change the text.
    for (int k = 0; k < kAxisGlyphPointCount; ++k) {
        g_AxisGlyphX[k] = k;
        g_AxisGlyphY[k] = g_AxisGlyphZ[k] = 0.0;
        g_AxisGlyphShiftX[k] = g_AxisGlyphShiftY[k] = g_AxisGlyphShiftZ[k] = 0.0;
    }
    // The camera stands at height 200 and faces a point 50 lower, straight down the z axis.
    SetPlacement(g_CameraX, g_CameraY, g_CameraZ, g_CameraOffsetX, g_CameraOffsetY, g_CameraOffsetZ,
                 {400, 300, 200}, {400, 300, 150});
    g_CameraHeading = 90.0;
    SetPlacement(g_InsertionX, g_InsertionY, g_InsertionZ, g_InsertionOffsetX, g_InsertionOffsetY,
                 g_InsertionOffsetZ, {400, 300, 300}, {400, 300, 250});
    g_InsertionHeading = 0.0;
    g_ScreenPanX = g_ScreenPanY = 0.0;
    g_ModelPanX = g_ModelPanY = g_ModelPanZ = 0.0;
    g_ScreenOffsetX = g_ScreenOffsetY = 0.0;
    g_Zoom = 1.0;
    g_OriginX = 400, g_OriginY = 300, g_OriginZ = 0;
    g_DrawingPlane = PLANE_YX;
    g_Palette.ParallelButton = BUTTON_DOWN;
    g_ViewYaw = g_ViewPitch = 0.0;
    g_OriginMarkerX = 400, g_OriginMarkerY = 300, g_OriginMarkerZ = 0;
    g_OriginMarkerOffsetX = g_OriginMarkerOffsetY = g_OriginMarkerOffsetZ = 0;
    g_BackgroundColorR = g_BackgroundColorG = 0.0;
    g_BackgroundColorB = 0.5;
}

void SetDrawing()
{
    // The points fill slots 1 to 4. Slot 0 gets the polygon's texture and flags but no
    // coordinates, which is why the loop skips the rest for it. Flags are set on slots 0 to 3 and
    // the end mark on slot 4.
    g_PointCount = kTrianglePoints;
    for (int i = 0; i <= kTrianglePoints; ++i) {
        const bool inPolygon = i < kTrianglePoints;
        g_PointColorR[i] = 1.0, g_PointColorG[i] = 0.5, g_PointColorB[i] = 0.25;
        // Only slot 1 gets the colour-key blend, so a writer that mixes up slots would produce
        // different text.
        g_PointBlend[i] = i == 1 ? kColorKeyBlend : 1.0;
        // Slots 1 to 3 are joined to joint 0, and slots 0 and 4 to none.
        g_PointJoint[i] = i >= 1 && inPolygon ? 0 : kNoJoint;
        g_PolygonTransparent[i] = 0;
        g_PolygonLit[i] = inPolygon ? 1 : 0;
        g_PolygonHidden[i] = inPolygon ? 2 : 0;  // caught by a frame: saved as 1
        g_PolygonEnd[i] = i == kTrianglePoints ? 1 : 0;
        g_PolygonTextured[i] = i == 0 ? 1 : 0;
        // Untextured slots keep a stale path that must not be written.
        g_PolygonTexture[i] = i == 0 ? "/home/user/текстуры/стена.bmp" : "stale.bmp";
        if (i == 0)
            continue;
        g_PointX[i] = kTriangle[i - 1].x, g_PointY[i] = kTriangle[i - 1].y, g_PointZ[i] = kTriangle[i - 1].z;
        g_PointViewOffsetX[i] = g_PointViewOffsetY[i] = g_PointViewOffsetZ[i] = 0.0;
        g_PointTexU[i] = kTriangleU[i - 1], g_PointTexV[i] = kTriangleV[i - 1];
    }
}

void SetCommonState()
{
    // The settings are reset to their defaults and the object counts emptied, -1 meaning no last
    // object. The view and drawing are filled after that, so every Set*Model starts from the same
    // base.
    g_GameSettings = GameSettings{};
    g_ControlParameters = ControlParameters{};
    g_LabelState = 0;
    g_LightmapsPresent = 0;
    g_ControlledPointCount = 0;
    g_LastAutonomousObject = -1;
    g_LastStaticObject = -1;
    SetViewState();
    SetDrawing();
}

void SetLightsAndViewBoxes()
{
    g_LightSourceCount = 1;
    // The light's Cyrillic name has to be encoded to Windows-1251 on the way out. The
    // object-document test searches for those bytes.
    g_LightSource[0] = LightSource{100, 200, 1e-5, 0, 0, 0, 255, 128, 0, 1000.0, "Лампа 1"};
    g_LastViewBoxGroup = 0;
    g_ViewBoxGroupX[0] = 1, g_ViewBoxGroupY[0] = 2, g_ViewBoxGroupZ[0] = 3;
    g_ViewBoxGroupOffsetX[0] = g_ViewBoxGroupOffsetY[0] = g_ViewBoxGroupOffsetZ[0] = 0;
    g_LastViewBox[0] = 0;
    for (int c = 0; c < kViewBoxCornerCount; ++c) {
        // Each corner differs by c, so a corner written out of order would change the text.
        g_ViewBoxCornerX[0][c][0] = 10 + c, g_ViewBoxCornerY[0][c][0] = 20 + c, g_ViewBoxCornerZ[0][c][0] = 30 + c;
        g_ViewBoxCornerOffsetX[0][c][0] = g_ViewBoxCornerOffsetY[0][c][0] = g_ViewBoxCornerOffsetZ[0][c][0] = 0;
    }
}

// Rows 1..4 of an embedded object's tables hold the small triangle; its
// texture sits at row 0.
template <class Table2D, class TextTable>
void SetObjectTexture(Table2D& textured, TextTable& texture, int column)
{
    // Rows 0 to 3 of one column are filled. Only row 0 has a texture. The others keep a stale path
    // that must not appear in the file.
    for (int row = 0; row < kTrianglePoints; ++row) {
        textured[row][column] = row == 0 ? 1 : 0;
        texture[row][column] = row == 0 ? "tex/wood.bmp" : "stale.bmp";
    }
}

void SetControlledObject()
{
    g_ControlledPointCount = kTrianglePoints;
    // The tables are grown, with their spare rows, before points 1 to 4 are filled.
    ReallocateControlledPointTables(kTrianglePoints + kControlledTableSpare);
    for (int p = 1; p <= kTrianglePoints; ++p) {
        g_ControlledPointColorR[p] = g_ControlledPointColorG[p] = g_ControlledPointColorB[p] = 1.0;
        g_ControlledPointJoint[p] = kObjectJoints[p - 1];
        g_ControlledPointX[p] = kObjectTriangle[p - 1].x;
        g_ControlledPointY[p] = kObjectTriangle[p - 1].y;
        g_ControlledPointZ[p] = kObjectTriangle[p - 1].z;
        g_ControlledPointEnd[p] = p == kTrianglePoints ? 1 : 0;
        g_ControlledPointU[p] = kTriangleU[p - 1], g_ControlledPointV[p] = kTriangleV[p - 1];
    }
    for (int row = 0; row < kTrianglePoints; ++row) {
        g_ControlledPointTextured[row] = row == 0 ? 1 : 0;
        g_ControlledPointTexture[row] = row == 0 ? "tex/wood.bmp" : "stale.bmp";
    }
    g_ShotTexture = "shot.bmp";
    g_ExplosionTextureCount = 2;
    g_ExplosionTexture[0] = "boom1.bmp";
    g_ExplosionTexture[1] = "boom2.bmp";
    g_FlashTexture = NoTextureSentinel;
    g_ControlledName = "Танк";
    g_ControlledPath = "/levels/tank.yob";
    g_ControlledHeadingOffset = 45.0;
    g_ControlledLastJoint = 0;
    // Every action k of joint 0 gets its own ZY angle of k, so actions written out of order would
    // show.
    for (int k = 0; k < kJointActionCount; ++k) {
        g_ControlledPoseAngleZY[0][k] = k;
        g_ControlledPoseAngleXZ[0][k] = g_ControlledPoseAngleXY[0][k] = 0.0;
        g_ControlledPoseOriginX[0][k] = 1, g_ControlledPoseOriginY[0][k] = 2, g_ControlledPoseOriginZ[0][k] = 3;
        g_ControlledStartAngleZY[0][k] = g_ControlledStartAngleXZ[0][k] = g_ControlledStartAngleXY[0][k] = 0.0;
        g_ControlledPoseFrequency[0][k] = 10.0;
    }
    g_ControlledSizeCoefficient = 0.5;
}

void SetObjectCamera()
{
    SetPlacement(g_ObjectCameraX, g_ObjectCameraY, g_ObjectCameraZ, g_ObjectCameraOffsetX, g_ObjectCameraOffsetY,
                 g_ObjectCameraOffsetZ, {400, 250, 400}, {400, 300, 300});
}

void SetAutonomousPoints(int a)
{
    g_AutonomousPointCount[a] = kTrianglePoints;
    for (int p = 1; p <= kTrianglePoints; ++p) {
        g_AutonomousPointColorR[p][a] = g_AutonomousPointColorG[p][a] = g_AutonomousPointColorB[p][a] = 1.0;
        g_AutonomousPointJoint[p][a] = kObjectJoints[p - 1];
        g_AutonomousPointX[p][a] = kObjectTriangle[p - 1].x;
        g_AutonomousPointY[p][a] = kObjectTriangle[p - 1].y;
        g_AutonomousPointZ[p][a] = kObjectTriangle[p - 1].z;
        g_AutonomousPointEnd[p][a] = p == kTrianglePoints ? 1 : 0;
        g_AutonomousPointU[p][a] = kTriangleU[p - 1], g_AutonomousPointV[p][a] = kTriangleV[p - 1];
    }
    SetObjectTexture(g_AutonomousPointTextured, g_AutonomousPointTexture, a);
}

void SetAutonomousObject(int a)
{
    SetAutonomousPoints(a);
    // Object 0 stands at x 50 and object 1 at x 150. Each faces a point 50 lower on z.
    g_AutonomousPositionX[a] = g_AutonomousDirectionX[a] = 100.0 * a + 50;
    g_AutonomousPositionY[a] = g_AutonomousPositionZ[a] = g_AutonomousDirectionY[a] = 0.0;
    g_AutonomousDirectionZ[a] = -50.0;
    g_AutonomousPositionOffsetX[a] = g_AutonomousPositionOffsetY[a] = g_AutonomousPositionOffsetZ[a] = 0.0;
    g_AutonomousDirectionOffsetX[a] = g_AutonomousDirectionOffsetY[a] = g_AutonomousDirectionOffsetZ[a] = 0.0;
    g_AutonomousInsertHeading[a] = 0.0;
    g_AutonomousHeading[a] = 90.0;
    g_AutonomousSpeed[a] = 2.0;
    g_AutonomousStopClarity[a] = 3.0;
    g_AutonomousName[a] = "Робот " + std::to_string(a + 1);
    g_AutonomousPath[a] = "/levels/robot.aob";
}

void SetAutonomousObjects()
{
    constexpr int kObjects = 2;
    g_LastAutonomousObject = kObjects - 1;
    g_AutonomousRowCount = kTrianglePoints;
    // The count table is sized to the two objects and the point tables to kObjectRows rows per
    // object before any object is filled.
    g_AutonomousPointCount.Reallocate(kObjects);
    ReallocateAutonomousPointTables(kObjectRows, kObjects);
    // The motion defaults are set first, so the per-object speed and stop values below overwrite
    // them.
    ResetAutonomousMotionDefaults();
    for (int a = 0; a < kObjects; ++a)
        SetAutonomousObject(a);
    // Object 0: two bound segments in rows 1 and 2; rows 0 and 3 hold
    // leftovers that are not part of the file.
    g_BoundCount[0] = 2;
    for (int m = 0; m <= 3; ++m) {
        const bool used = m == 1 || m == 2;
        // The unused rows carry 99, so a writer that wrote them would show values that the used
        // rows 1 and 2 never have.
        g_BoundEndX[m][0] = g_BoundStartX[m][0] = used ? m : 99;
        g_BoundEndY[m][0] = g_BoundEndZ[m][0] = g_BoundStartY[m][0] = 0.0;
        g_BoundStartZ[m][0] = 10.0;
        g_BoundEndOffsetX[m][0] = g_BoundEndOffsetY[m][0] = g_BoundEndOffsetZ[m][0] = 0.0;
        g_BoundStartOffsetX[m][0] = g_BoundStartOffsetY[m][0] = g_BoundStartOffsetZ[m][0] = 0.0;
    }
    // Object 0 has one joint, object 1 none (and so no size coefficient).
    g_AutonomousLastJoint[0] = 0;
    g_AutonomousLastJoint[1] = -1;
    for (int k = 0; k < kJointActionCount; ++k) {
        g_AutonomousPoseAngleZY[0][k][0] = k;
        g_AutonomousPoseAngleXZ[0][k][0] = g_AutonomousPoseAngleXY[0][k][0] = 0.0;
        g_AutonomousPoseFrequency[0][k][0] = 10.0;
        g_AutonomousPoseOriginX[0][k][0] = 1, g_AutonomousPoseOriginY[0][k][0] = 2;
        g_AutonomousPoseOriginZ[0][k][0] = 3;
    }
    g_AutonomousSizeCoefficient[0] = 0.25;
    // Object 1 has no joint, yet its coefficient is set to 7, so the coefficient must be left out
    // of its section.
    g_AutonomousSizeCoefficient[1] = 7.0;
}

void SetStaticObject()
{
    g_LastStaticObject = 0;
    g_StaticRowCount = kTrianglePoints;
    g_StaticPointCount.Reallocate(1);
    ReallocateStaticPointTables(kObjectRows, 1);
    g_StaticPointCount[0] = kTrianglePoints;
    // These lightmap coordinates sit near 0.5 and differ per point.
    const double kLightmapU[] = {0.5, 0.6, 0.5, 0.5};
    const double kLightmapV[] = {0.5, 0.5, 0.6, 0.5};
    for (int p = 1; p <= kTrianglePoints; ++p) {
        g_StaticPointColorR[p][0] = g_StaticPointColorG[p][0] = g_StaticPointColorB[p][0] = 1.0;
        g_StaticPointX[p][0] = kObjectTriangle[p - 1].x;
        g_StaticPointY[p][0] = kObjectTriangle[p - 1].y;
        g_StaticPointZ[p][0] = kObjectTriangle[p - 1].z;
        g_StaticPointEnd[p][0] = p == kTrianglePoints ? 1 : 0;
        g_StaticPointU[p][0] = kTriangleU[p - 1], g_StaticPointV[p][0] = kTriangleV[p - 1];
        g_StaticPointLightmapU[p][0] = kLightmapU[p - 1], g_StaticPointLightmapV[p][0] = kLightmapV[p - 1];
    }
    SetObjectTexture(g_StaticPointTextured, g_StaticPointTexture, 0);
    g_StaticStatus[0] = STATIC_COLLECTABLE;
    g_StaticPositionX[0] = g_StaticDirectionX[0] = 300.0;
    g_StaticPositionY[0] = g_StaticPositionZ[0] = g_StaticDirectionY[0] = 0.0;
    g_StaticDirectionZ[0] = -50.0;
    g_StaticPositionOffsetX[0] = g_StaticPositionOffsetY[0] = g_StaticPositionOffsetZ[0] = 0.0;
    g_StaticDirectionOffsetX[0] = g_StaticDirectionOffsetY[0] = g_StaticDirectionOffsetZ[0] = 0.0;
    g_StaticYaw[0] = 30.0;
    g_StaticName[0] = "Ящик";
    g_StaticPath[0] = "/models/box.nob";
}

void SetLightmaps()
{
    g_LightmapsPresent = 1;
    g_LevelLightmapCount = 1;
    g_ObjectLightmapCount = 1;
    // Two rectangles are allocated, one for the single level lightmap and one for the single
    // object lightmap that the counts above declare.
    g_LightmapRects.Reallocate(2);
    g_LightmapRects[0] = LightmapRect{16, 8, 0, 0, 0.0, 0.0, 0.0, 0, -1};
    g_LightmapRects[1] = LightmapRect{8, 8, 16, 0, 0.0, 0.0, 0.0, 0, 0};
    const double kU[] = {0.1, 0.3, 0.1, 0.1};
    const double kV[] = {0.2, 0.2, 0.4, 0.2};
    // Each point slot from 1 to 4 gets its own level lightmap coordinates.
    for (int slot = 1; slot <= kTrianglePoints; ++slot)
        g_PointLightmapU[slot] = kU[slot - 1], g_PointLightmapV[slot] = kV[slot - 1];
}

void SetProjectModel()
{
    // The common state comes first, because it clears the object counts that the later steps set.
    SetCommonState();
    SetLightsAndViewBoxes();
    g_FlashPointSet = 1;
    // 1/3 has no short decimal form, so the fixture also fixes how such a value is printed.
    g_FlashPointX = 1.0 / 3, g_FlashPointY = 2, g_FlashPointZ = 3;
    g_FlashPointOffsetX = g_FlashPointOffsetY = g_FlashPointOffsetZ = 0;
    SetObjectCamera();
    SetControlledObject();
    SetAutonomousObjects();
    SetStaticObject();
    SetLightmaps();
}

void SetControlledModel()
{
    SetCommonState();
    SetObjectCamera();
    g_SizeCoefficient = 1.0 / 3;
    g_FlashPointSet = 0;
    g_FlashPointX = g_FlashPointY = g_FlashPointZ = 0;
    g_FlashPointOffsetX = g_FlashPointOffsetY = g_FlashPointOffsetZ = 0;
    g_CurrentAction = ACTION_STAND;
    g_NeutralPointCount = kTrianglePoints;
    g_NeutralFixed = 1;
    g_SkeletonAtNeutral = 1;
    for (int p = 1; p <= kTrianglePoints; ++p)
        g_NeutralSnapshotX[p] = kTriangle[p - 1].x, g_NeutralSnapshotY[p] = kTriangle[p - 1].y,
        g_NeutralSnapshotZ[p] = kTriangle[p - 1].z;
    g_LastJoint = 0;
    g_JointName[0] = "Рука";
    g_JointMovePlane[0] = PLANE_YX;
    g_JointMovedTwoPlanes[0] = 0;
    g_NeutralHandleX[0] = g_JointHandleX[0] = 0, g_NeutralHandleY[0] = g_JointHandleY[0] = 60;
    g_NeutralHandleZ[0] = g_JointHandleZ[0] = 0;
    g_JointPivotX[0] = 0, g_JointPivotY[0] = 50, g_JointPivotZ[0] = 0;
    g_JointPivotOffsetX[0] = g_JointPivotOffsetY[0] = g_JointPivotOffsetZ[0] = 0;
    g_JointHandleOffsetX[0] = g_JointHandleOffsetY[0] = g_JointHandleOffsetZ[0] = 0;
    for (int k = 0; k < kJointActionCount; ++k) {
        g_PoseAngleZY[0][k] = 0.5;
        g_PoseAngleXZ[0][k] = g_PoseAngleXY[0][k] = 0.0;
        g_PoseFrequency[0][k] = 10.0;
        g_PosePivotX[0][k] = 0, g_PosePivotY[0][k] = 50, g_PosePivotZ[0][k] = 0;
        g_StartAngleZY[0][k] = g_StartAngleXZ[0][k] = g_StartAngleXY[0][k] = 0.0;
        g_StartHandleX[0][k] = 0, g_StartHandleY[0][k] = 60, g_StartHandleZ[0][k] = 0;
        // Action 0 gets the fixed pose state, action 1 the start-fixed state, and every other
        // action none.
        g_PoseState[0][k] = k == 0 ? POSE_FIXED : k == 1 ? POSE_START_FIXED : POSE_NONE;
    }
}

void SetAutonomousModel()
{
    SetCommonState();
    g_SizeCoefficient = 2.0;
    g_AutonomousOwnSpeed = 2.0;
    g_AutonomousOwnStopClarity = 3.0;
    g_CurrentAction = ACTION_STAND;
    g_NeutralPointCount = 0;
    g_NeutralFixed = 0;
    g_SkeletonAtNeutral = 1;
    // -1 means no joint, so the autonomous document has no joint section.
    g_LastJoint = -1;
}

void SetStaticModel()
{
    SetCommonState();
    g_SizeCoefficient = 1.0;
    g_LabelState = 1;
    g_LabelSize = kLabelSize;
    for (int x = 0; x < kLabelSize; ++x)
        for (int y = 0; y < kLabelSize; ++y) {
            // Pixel (x, y) starts at byte (x + y * kLabelSize) * 4, in the order R, G, B, A. For
            // example x 2, y 1 gives 4 * (2 + kLabelSize). Blue is (5x + y) mod 256 and alpha is
            // 255.
            unsigned char* pixel = &g_LabelPixels[(x + y * kLabelSize) * 4];
            pixel[0] = static_cast<unsigned char>(x);
            pixel[1] = static_cast<unsigned char>(y);
            pixel[2] = static_cast<unsigned char>((x * 5 + y) % 256);
            pixel[3] = 255;
        }
}

// Leaves the embedded objects' tables as New leaves them for the next test.
void ClearEmbeddedObjects()
{
    // Objects and tables set by one test would otherwise be written by the next, because these
    // globals are shared across tests.
    g_ControlledPointCount = 0;
    g_LastAutonomousObject = -1;
    g_LastStaticObject = -1;
    g_LightmapsPresent = 0;
    g_LabelState = 0;
    g_LightSourceCount = 0;
    g_LastViewBoxGroup = -1;
    AllocateEmbeddedObjectTablesAtSmallestSize();
    ResetLightmaps();
}

class DocumentWriterTest : public ::testing::Test {
protected:
    // TearDown runs even after a failed test, so later tests never inherit embedded objects.
    void TearDown() override { ClearEmbeddedObjects(); }
};

TEST_F(DocumentWriterTest, EachKindIsWrittenByteForByteAsItsFixture)
{
    struct Case { int kind; void (*setUp)(); const char* fixture; };
    const Case kCases[] = {
        {DOC_PROJECT, SetProjectModel, "project.orv"},
        {DOC_CONTROLLED_OBJECT, SetControlledModel, "controlled.yob"},
        {DOC_AUTONOMOUS_OBJECT, SetAutonomousModel, "autonomous.aob"},
        {DOC_STATIC_OBJECT, SetStaticModel, "static.nob"},
    };
    // A model is set, its fixture read, and the text written from the model compared with the
    // fixture byte for byte. Each case is cleared before the next kind is set.
    for (const Case& c : kCases) {
        c.setUp();
        const std::string expected = ReadBytes(fs::path(ORTAVEL_FIXTURES) / "documents" / c.fixture);
        // A missing fixture reads as empty. This check reports it by name instead of as a wrong
        // document.
        ASSERT_FALSE(expected.empty()) << c.fixture;
        const std::string written = WrittenDocument(c.kind);
        EXPECT_EQ(written, expected) << c.fixture;
        ClearEmbeddedObjects();
    }
}

TEST_F(DocumentWriterTest, EmptyProjectHasNoPointsNoObjectsAndNoLightmaps)
{
    SetCommonState();
    g_PointCount = 0;
    g_LightSourceCount = 0;
    g_LastViewBoxGroup = -1;
    g_FlashPointSet = 0;
    g_FlashPointX = 0.5;
    const std::string written = WrittenDocument(DOC_PROJECT);
    // rfind at position 0 matches only at the start of the text, so this checks the prefix.
    EXPECT_EQ(written.rfind("0 0 0 -1 -1 0 0.5 ", 0), 0u) << written.substr(0, 40);
    // Nothing after the view state: it ends with the background colour.
    EXPECT_TRUE(written.ends_with(" 0 0 0.5 ")) << written.substr(written.size() - 20);
    // No '!' appears anywhere in the written text.
    EXPECT_EQ(written.find('!'), std::string::npos);
}

// Until an insertion grows the point tables, only the first object has a column.
TEST_F(DocumentWriterTest, EmbeddedObjectsBeyondThePointTablesAreWrittenWithoutPoints)
{
    SetCommonState();
    AllocateEmbeddedObjectTablesAtSmallestSize();
    // The last index is set to the table size, one past the last allocated column, so the last
    // object has no column to take points from.
    g_LastAutonomousObject = g_LastStaticObject = g_AutonomousPointCount.Size();
    DocumentImage image;
    std::string error;
    ASSERT_TRUE(ParseDocument(WrittenDocument(DOC_PROJECT), DOC_PROJECT, image, error)) << error;
    ASSERT_EQ(image.autonomous.size(), static_cast<std::size_t>(g_LastAutonomousObject + 1));
    ASSERT_EQ(image.statics.size(), static_cast<std::size_t>(g_LastStaticObject + 1));
    EXPECT_TRUE(image.autonomous.back().points.empty());
    EXPECT_TRUE(image.statics.back().points.empty());
}

TEST_F(DocumentWriterTest, ObjectDocumentLeavesOutTheProjectsSections)
{
    SetAutonomousModel();
    // Embedded objects held in memory belong to projects only.
    SetLightsAndViewBoxes();
    const std::string written = WrittenDocument(DOC_AUTONOMOUS_OBJECT);
    // The light's encoded name must be absent from the written autonomous document.
    EXPECT_EQ(written.find("\xCB\xE0\xEC\xEF\xE0"), std::string::npos);  // "Лампа" in Windows-1251
}

// ---------------------------------------------------------------------------
// Saving through the main window

class SaveCommandTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // Every test in this fixture reuses one folder name, so SetUp clears it first.
        folder = fs::temp_directory_path() / ("ortavel-save-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        // Every save test starts from an unsaved, empty project with no embedded objects.
        g_DocumentKind = DOC_PROJECT;
        g_DocumentHasPath = 0;
        g_SavePath.clear();
        g_PointCount = 0;
        ClearEmbeddedObjects();
    }
    void TearDown() override
    {
        CloseMainWindow();
        g_DocumentHasPath = 0;
        g_SavePath.clear();
        fs::remove_all(folder);
    }

    // Saves through "Сохранить как" into `name` in the test folder.
    void SaveAs(const std::string& name)
    {
        // The dialog is scripted to return a path in the test folder. OnCommand's result is not
        // checked here.
        responder.ExpectFileDialog((folder / name).string());
        dlg->OnCommand(ID_SAVE_AS);
    }

    ScriptedResponder responder;
    fs::path folder;
};

TEST_F(SaveCommandTest, SaveAsWritesTheDocumentAndNamesItInTheTitle)
{
    SaveAs("level.orv");
    const fs::path path = folder / "level.orv";
    EXPECT_EQ(ReadBytes(path), WrittenDocument(DOC_PROJECT));
    // The title names the kind and the file, and the save also records the file's name, path and
    // known path.
    EXPECT_EQ(dlg->GetWindowText(), "Ortavel ( проект )  -  [  level.orv  ]");
    EXPECT_EQ(g_DocumentFileName, "level.orv");
    EXPECT_EQ(g_DocumentPath, path.string());
    EXPECT_EQ(g_SavePath, path.string());
    EXPECT_EQ(g_DocumentHasPath, 1);
    EXPECT_EQ(g_StatusText, "") << "the save is over";
    EXPECT_EQ(g_SaveToKnownPath, 0);
}

// The status line tells of the save while the file is written, and shows
// what it showed before once it is.
TEST_F(SaveCommandTest, TitleAndStatusFollowTheDocumentKind)
{
    g_DocumentKind = DOC_STATIC_OBJECT;
    g_StatusText = "прежний текст";
    std::string whileWritten;
    // The flush replacement records the status text while the file is still being written and then
    // calls the original flush. The original is taken by value, so the wrapper does not call
    // itself.
    platform::test::FileReplacementCalls calls = platform::test::ReplacementCalls();
    calls.flush = [&whileWritten, flush = calls.flush](int fd) {
        whileWritten = g_StatusText;
        return flush(fd);
    };
    // The replacement calls stay in force until the end of this test.
    const platform::test::ScopedReplacementCalls watching(calls);

    SaveAs("box.nob");

    EXPECT_EQ(dlg->GetWindowText(), "Ortavel ( неподвижный объект )  -  [  box.nob  ]");
    EXPECT_EQ(whileWritten, "Сохранение неподвижного объекта...");
    EXPECT_EQ(g_StatusText, "прежний текст");
}

TEST_F(SaveCommandTest, AnsweringNoToReplaceKeepsTheFileTitleAndPath)
{
    const fs::path path = folder / "old.orv";
    WriteBytes(path, "old");
    const std::string title = dlg->GetWindowText();
    responder.ExpectFileDialog(path.string());
    // The replace question names the path. No keeps the old bytes, the old title and the
    // document's unsaved state.
    responder.ExpectMessageBox(path.string() + "\nФайл существует. Заменить его?", IDNO, MB_ICONEXCLAMATION);
    dlg->OnCommand(ID_SAVE_AS);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(dlg->GetWindowText(), title);
    EXPECT_EQ(g_DocumentHasPath, 0);
    EXPECT_TRUE(g_SavePath.empty());
}

TEST_F(SaveCommandTest, AnsweringYesToReplaceRewritesTheFile)
{
    const fs::path path = folder / "old.orv";
    WriteBytes(path, "old");
    responder.ExpectFileDialog(path.string());
    // Yes lets the save go ahead, so the file is rewritten and the document gains its path.
    responder.ExpectMessageBox("Файл существует. Заменить его?", IDYES, MB_ICONEXCLAMATION);
    dlg->OnCommand(ID_SAVE_AS);
    EXPECT_EQ(ReadBytes(path), WrittenDocument(DOC_PROJECT));
    EXPECT_EQ(g_DocumentHasPath, 1);
}

TEST_F(SaveCommandTest, CancellingTheDialogChangesNothing)
{
    const std::string title = dlg->GetWindowText();
    // Save on an unnamed document opens the dialog. Cancelling it writes nothing, so the folder
    // stays empty.
    responder.ExpectFileDialogCancel();
    dlg->OnCommand(ID_SAVE);
    EXPECT_EQ(dlg->GetWindowText(), title);
    EXPECT_EQ(g_DocumentHasPath, 0);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(SaveCommandTest, SaveRewritesTheKnownFileSilentlyEvenWhenItWasDeleted)
{
    SaveAs("level.orv");
    const fs::path path = folder / "level.orv";
    fs::remove(path);
    // The drawing and pan are changed after the first save. The file must hold the current state,
    // not a copy of the earlier save.
    g_PointCount = 0;
    g_ScreenPanX = 12.5;
    dlg->OnCommand(ID_SAVE);  // no dialog, no question
    EXPECT_EQ(ReadBytes(path), WrittenDocument(DOC_PROJECT));
    EXPECT_EQ(g_SaveToKnownPath, 0);
}

TEST_F(SaveCommandTest, NonFiniteNumberRefusesTheSaveAndKeepsTheOldFile)
{
    SaveAs("level.orv");
    const fs::path path = folder / "level.orv";
    const std::string before = ReadBytes(path);
    const double clipDepth = g_GameSettings.ClipDepth;
    // An infinite clip depth cannot be written, so the save is refused with an error box.
    g_GameSettings.ClipDepth = std::numeric_limits<double>::infinity();
    responder.ExpectMessageBox("недопустимое число", IDOK, MB_ICONSTOP);
    dlg->OnCommand(ID_SAVE);
    // The old value is put back right after the command, so the checks and later tests see a
    // finite clip depth.
    g_GameSettings.ClipDepth = clipDepth;
    EXPECT_EQ(ReadBytes(path), before);
    // Only the target file remains, so the refused save left no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST_F(SaveCommandTest, WriteErrorIsReportedAndTheDocumentStaysUnsaved)
{
    const std::string title = dlg->GetWindowText();
    // The folder "missing" does not exist, so the save cannot create its temporary file there.
    const std::string path = (folder / "missing" / "level.orv").string();
    responder.ExpectFileDialog(path);
    responder.ExpectMessageBox("Документ не сохранён в файл\n" + path +
                                   "\nНе удалось создать временный файл: путь ведёт в несуществующую папку",
                               IDOK, MB_ICONSTOP);
    dlg->OnCommand(ID_SAVE_AS);
    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(g_DocumentHasPath, 0);
    EXPECT_TRUE(g_SavePath.empty());
    EXPECT_EQ(dlg->GetWindowText(), title);
}

TEST_F(SaveCommandTest, AFileThatCannotBeFlushedIsAFailedSaveThatKeepsTheOldFile)
{
    SaveAs("level.orv");
    const fs::path path = folder / "level.orv";
    // The saved file is overwritten with known bytes, so its survival can be seen.
    WriteBytes(path, "old");
    g_DocumentModified = 1;
    const platform::test::ScopedReplacementCalls failing(FileFlushFailingFrom(1));
    // The error box names the path and a write error. The document must stay changed after the
    // failed flush.
    responder.ExpectMessageBox("Документ не сохранён в файл\n" + path.string() + "\nОшибка записи", IDOK, MB_ICONSTOP);

    dlg->OnCommand(ID_SAVE);

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(g_DocumentModified, 1);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"level.orv"}) << "no temporary file is left behind";
}

TEST_F(SaveCommandTest, UnstorableLightNameRefusesTheSave)
{
    g_LightSourceCount = 1;
    // The character 光 has no Windows-1251 code, so the save is refused before any file appears.
    g_LightSource[0].Name = "光";
    responder.ExpectFileDialog((folder / "level.orv").string());
    responder.ExpectMessageBox("Windows-1251", IDOK, MB_ICONSTOP);
    dlg->OnCommand(ID_SAVE_AS);
    // The light is removed again, so later tests write no lights.
    g_LightSourceCount = 0;
    EXPECT_FALSE(fs::exists(folder / "level.orv"));
    EXPECT_EQ(g_DocumentHasPath, 0);
}

TEST_F(SaveCommandTest, NamesUpToTheSystemsLimitAreSavedWithNothingLeftBeside)
{
    // Each name length counts the ".orv" suffix. 255 is the usual limit for one name on Linux file
    // systems.
    constexpr std::size_t kLengths[] = {248, 251, 255};
    for (std::size_t length : kLengths) {
        const std::string name = std::string(length - 4, 'a') + ".orv";
        SaveAs(name);
        EXPECT_EQ(ReadBytes(folder / name), WrittenDocument(DOC_PROJECT)) << length;
        // The folder must hold only the saved file, so no temporary file stays beside it, even for
        // the longest name.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << length;
        EXPECT_EQ(g_DocumentHasPath, 1) << length;
        fs::remove(folder / name);
        // The file and path are cleared, so the next length saves fresh and meets no replace
        // question.
        g_DocumentHasPath = 0;
    }
}

TEST_F(SaveCommandTest, SavingOverALinkRewritesItsTargetAndTheLinkStays)
{
    struct LinkCase { const char* name; std::vector<std::pair<const char*, std::string>> links; };
    fs::create_directories(folder / "real");
    const std::string absolute = (folder / "real" / "level.orv").string();
    // A relative link, an absolute link, and a chain of two links all lead to real/level.orv.
    const LinkCase kCases[] = {
        {"relative", {{"link.orv", "real/level.orv"}}},
        {"absolute", {{"link.orv", absolute}}},
        {"chain", {{"link.orv", "middle.orv"}, {"middle.orv", "real/level.orv"}}},
    };
    for (const LinkCase& c : kCases) {
        WriteBytes(folder / "real" / "level.orv", "old");
        for (const auto& [link, target] : c.links)
            fs::create_symlink(target, folder / link);
        responder.ExpectFileDialog((folder / "link.orv").string());
        responder.ExpectMessageBox("Файл существует. Заменить его?", IDYES, MB_ICONEXCLAMATION);

        dlg->OnCommand(ID_SAVE_AS);

        // The link stays a link, the target gets the written document, and the real folder holds
        // nothing but the target.
        EXPECT_TRUE(fs::is_symlink(folder / "link.orv")) << c.name;
        EXPECT_EQ(ReadBytes(absolute), WrittenDocument(DOC_PROJECT)) << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "real"), fs::directory_iterator()), 1) << c.name;
        // The links are removed, so the next case can create its own with the same names.
        for (const auto& [link, target] : c.links)
            fs::remove(folder / link);
    }
}

// No responder: the file dialogs are real.
class SaveDialogTest : public MainWindowFixture {};

TEST_F(SaveDialogTest, TheSaveDialogStartsWithTheKindsPatternInItsNameField)
{
    struct KindCase { UINT newCommand; const char* pattern; };
    const KindCase kKinds[] = {{ID_NEW_PROJECT, "*.orv*"},
                               {ID_NEW_CONTROLLED_OBJECT, "*.yob*"},
                               {ID_NEW_AUTONOMOUS_OBJECT, "*.aob*"},
                               {ID_NEW_STATIC_OBJECT, "*.nob*"}};
    // New sets the document's kind. The real Save As dialog must then offer that kind's pattern in
    // its name field.
    for (const KindCase& kind : kKinds) {
        ASSERT_TRUE(dlg->OnCommand(kind.newCommand));
        platform::test::ModalDriver driver;
        // The driver presses Esc in the next modal dialog and records its title and name-field
        // text.
        driver.PressKey(VK_ESCAPE);

        ASSERT_TRUE(dlg->OnCommand(ID_SAVE_AS));

        EXPECT_EQ(driver.SeenTitle(), "Сохранить как") << kind.pattern;
        EXPECT_EQ(driver.SeenText(), kind.pattern);
        // Esc cancels the dialog, so the document still has no path.
        EXPECT_EQ(g_DocumentHasPath, 0) << kind.pattern;
    }
}

}  // namespace
