// The level export as a user meets it: a room drawn through the mouse
// handlers becomes a level file the runtime can load; the file's sections for
// a tiny level; the refusals of levels the runtime cannot hold; a file that
// cannot be written; the missing test program; the status line's steps; the
// view put back.
#include "BoxFaces.h"
#include "ExportContract.h"
#include "PolygonStreamFixture.h"
#include "StoredRecordValues.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentImage.h"
#include "documents/DocumentModel.h"
#include "documents/TextFormat.h"
#include "shell/GameSettings.h"
#include "export/LevelExport.h"
#include "export/WallPoints.h"
#include "shell/MaterialTables.h"
#include "platform/Cp1251.h"
#include "platform/LightmapImageFile.h"
#include "resources/ResourceIds.h"
#include "shell/SkeletonTables.h"
#include "support/TestFiles.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr char kCrLf[] = "\r\n";
// The opening of the box shown when Test.exe is absent. The full text, checked in
// MissingTestProgramIsNamedWithTheEditorsFolder, goes on to name the program and the folder. Here,
// and in the limit cases, the responder is given only part of the expected box's text.
constexpr char kMissingProgramBox[] = "Не найдена тестовая программа";

// A name line as the file holds it: marker, Windows-1251 text, line end.
std::string NameLine(const std::string& utf8)
{
    // For example, NameLine("/tex/wall.bmp") is "!/tex/wall.bmp" followed by CR LF. Cyrillic text
    // is converted to its single-byte code page so it matches the file byte for byte.
    std::string line = "!";
    platform::AppendCp1251(utf8, line);
    return line + kCrLf;
}

// Remembers the status line at every box.
class StatusRecordingResponder : public ScriptedResponder {
public:
    // The status text is taken before the scripted answer is given, so it holds what the status
    // line showed while the box was up.
    int OnMessageBox(const platform::MessageBoxRequest& box) override
    {
        statusAtBox.push_back(g_StatusText);
        return ScriptedResponder::OnMessageBox(box);
    }
    std::vector<std::string> statusAtBox;
};

class LevelExportFixture : public PolygonStreamFixture {
protected:
    // The previous folder, settings and background colour are kept for TearDown. The folder name
    // carries the process id, so concurrent test processes get separate folders, and remove_all
    // clears what an earlier aborted run left there. The drag state and the mask are reset so the
    // mouse handlers start from no drag.
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        m_EditorFolder = g_EditorFolder;
        m_Settings = g_GameSettings;
        m_Background = {g_BackgroundColorR, g_BackgroundColorG, g_BackgroundColorB};
        folder = fs::temp_directory_path() / ("ortavel-export-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        g_EditorFolder = folder.string();
        g_StatusText.clear();
        g_LeftDragState = DRAG_NONE;
        g_DimensionFixedMask = 0;
    }
    // Build mode and the build folder are cleared as well, since several tests switch to a game
    // build.
    void TearDown() override
    {
        g_EditorFolder = m_EditorFolder;
        g_GameSettings = m_Settings;
        g_BackgroundColorR = m_Background[0], g_BackgroundColorG = m_Background[1];
        g_BackgroundColorB = m_Background[2];
        g_BuildMode = 0;
        g_BuildFolder.clear();
        fs::remove_all(folder);
        PolygonStreamFixture::TearDown();
    }

    // The file a test-run export writes, under temp in the editor's folder.
    fs::path TestLevel() const { return folder / "temp" / "Test.tst"; }

    // The export with the test program missing from the editor's folder.
    bool ExportExpectingMissingProgram()
    {
        // ExportLevel writes the level before it looks for Test.exe. With the program absent,
        // every successful export ends in this stop box and still returns true.
        responder.ExpectMessageBox(kMissingProgramBox, IDOK, MB_ICONSTOP);
        return dlg->ExportLevel();
    }

    // Appends a polygon to the stream through the tables: corners, then the
    // closing copy of the first.
    static void AddPolygon(const std::vector<Point3>& corners, double u = 0.0)
    {
        // Index 0 holds an end flag so that the first polygon starts at point 1. Each corner gets
        // end 0 and the closing copy gets end 1.
        g_PolygonEnd[0] = 1;
        for (const Point3& c : corners) {
            AddDrawingPoint(c.x, c.y, c.z);
            g_PolygonEnd[g_PointCount] = 0;
        }
        AddDrawingPoint(corners.front().x, corners.front().y, corners.front().z);
        g_PolygonEnd[g_PointCount] = 1;
        // The loop covers the n corners and the closing copy: for a triangle added to an empty
        // stream, points 1 to 4.
        for (int p = g_PointCount - static_cast<int>(corners.size()); p <= g_PointCount; ++p)
            g_PointTexU[p] = u;
    }

    // One static object of `status` whose points are the polygon's corners
    // and its closing copy of the first, in rows 1..n.
    static void PutStaticObject(int s, int status, const std::vector<contract::Corner>& corners,
                                const contract::Rgb& rgb, const contract::Corner& position)
    {
        // Rows run from 1 to count, where count is one more than the number of corners. The last
        // row wraps back to the first corner through the modulo and is the only one with the end
        // flag. The tables are indexed [row][object], and callers reallocate them to at least
        // count rows first.
        g_StaticStatus[s] = status;
        g_StaticPositionX[s] = position[0], g_StaticPositionY[s] = position[1], g_StaticPositionZ[s] = position[2];
        const int count = static_cast<int>(corners.size()) + 1;
        g_StaticPointCount[s] = count;
        for (int k = 1; k <= count; ++k) {
            const contract::Corner& c = corners[static_cast<std::size_t>(k - 1) % corners.size()];
            g_StaticPointX[k][s] = c[0], g_StaticPointY[k][s] = c[1], g_StaticPointZ[k][s] = c[2];
            g_StaticPointColorR[k][s] = rgb[0], g_StaticPointColorG[k][s] = rgb[1], g_StaticPointColorB[k][s] = rgb[2];
            g_StaticPointEnd[k][s] = k == count ? 1 : 0;
        }
    }

    StatusRecordingResponder responder;
    fs::path folder;
    std::string m_EditorFolder;
    GameSettings m_Settings;
    std::array<double, 3> m_Background{};
};

// ---------------------------------------------------------------------------
// The contract room, drawn with the mouse

static_assert(contract::kWalkEyeRise == kWalkEyesRise);

class ExportContract : public LevelExportFixture {
protected:
    // The contract's walls are cut at the walking eye and sampled at its
    // project's stop clarity, which the project documents keep.
    void SetUp() override
    {
        // The base fixture runs first so its folder is in place. The control parameters and the
        // lightmap path are saved before they change and are restored in TearDown.
        LevelExportFixture::SetUp();
        m_ControlParameters = g_ControlParameters;
        g_ControlParameters.ViewMode = VIEW_WALK_EYES;
        g_ControlParameters.StopClarity = contract::kProjectStopClarity;
        m_ExportLightmapPath = g_ExportLightmapPath;
    }
    void TearDown() override
    {
        g_ControlParameters = m_ControlParameters;
        g_ExportLightmapPath = m_ExportLightmapPath;
        // Emptying the model leaves the static objects' positions behind.
        for (int s = 0; s < kStaticObjects; ++s)
            g_StaticPositionX[s] = g_StaticPositionY[s] = g_StaticPositionZ[s] = 0.0;
        ClearDocumentModel(ClearFor::New);
        LevelExportFixture::TearDown();
    }

    static constexpr int kStaticObjects = 2;
    ControlParameters m_ControlParameters;
    std::string m_ExportLightmapPath;

    // The plain move puts the cursor on the start point before the press. The press begins the
    // side there, and the release at the end point finishes it.
    void Stroke(CPoint from, CPoint to)
    {
        dlg->OnMouseMove(0, from);
        dlg->OnLButtonDown(MK_LBUTTON, from);
        dlg->OnMouseMove(MK_LBUTTON, to);
        dlg->OnLButtonUp(0, to);
    }
    // The sides of a polygon through the window points of its corners,
    // ending on the first.
    void DrawPolygon(const std::vector<CPoint>& corners)
    {
        // The modulo makes the last stroke return to the first corner, so n corners give n sides
        // and the polygon closes.
        for (std::size_t i = 0; i < corners.size(); ++i)
            Stroke(corners[i], corners[(i + 1) % corners.size()]);
    }
    // The window point takes z, shifted by kCx, as x and y as y, cut to whole pixels.
    // ClickInPlaneZX likewise takes x, and z shifted by kCy.
    static CPoint ClickInPlaneYZ(const contract::Corner& c)
    {
        return {static_cast<int>(c[2] + kCx), static_cast<int>(c[1])};
    }
    static CPoint ClickInPlaneZX(const contract::Corner& c)
    {
        return {static_cast<int>(c[0]), static_cast<int>(c[2] + kCy)};
    }
    static void SetDrawingColor(const contract::Rgb& rgb)
    {
        g_DrawingColorR = rgb[0], g_DrawingColorG = rgb[1], g_DrawingColorB = rgb[2];
    }
    // Exactly one of the two fill buttons is down. A colour fill also sets the current texture to
    // the no-texture sentinel.
    static void SetFill(bool textured)
    {
        g_Palette.FillTextureButton = textured ? BUTTON_DOWN : BUTTON_UP;
        g_Palette.FillColorButton = textured ? BUTTON_UP : BUTTON_DOWN;
        g_CurrentTexture = textured ? contract::TexturePath() : std::string(NoTextureSentinel);
    }
    // The plane preset is applied before colour and fill are set and before any stroke, so every
    // side lands in that plane with the polygon's colour and fill.
    void DrawIn(int plane, CPoint (*click)(const contract::Corner&), const std::vector<contract::Corner>& polygon,
                const contract::Rgb& rgb, bool textured)
    {
        std::vector<CPoint> corners;
        for (const auto& c : polygon)
            corners.push_back(click(c));
        dlg->ApplyPlanePreset(plane);
        SetDrawingColor(rgb);
        SetFill(textured);
        DrawPolygon(corners);
    }
    void DrawRoom()
    {
        // The origin sits at the contract's wall x and floor y. The textured wall is drawn first,
        // then the plain wall in the same plane, then the floor in ZX. The fill is left as colour
        // afterwards, so later strokes are not textured.
        g_OriginX = contract::kWallX, g_OriginY = contract::kFloorY, g_OriginZ = 0.0;
        DrawIn(PLANE_YZ, ClickInPlaneYZ, contract::kTexturedWall, contract::kTexturedWallColor, true);
        DrawIn(PLANE_YZ, ClickInPlaneYZ, contract::kWall, contract::kWallColor, false);
        DrawIn(PLANE_ZX, ClickInPlaneZX, contract::kFloor, contract::kFloorColor, false);
        SetFill(false);
    }
    static void PlaceCamera()
    {
        // Slot kPlacementPosition takes the eye and kPlacementDirection takes the target.
        for (int k : {kPlacementPosition, kPlacementDirection}) {
            const contract::Corner& c = k == kPlacementPosition ? contract::kEye : contract::kTarget;
            g_CameraX[k] = c[0], g_CameraY[k] = c[1], g_CameraZ[k] = c[2];
        }
        g_CameraHeading = contract::kHeading;
    }

    // The project's static objects as a user has them: written with the
    // documents' writer, then read back into an emptied model as an open does.
    static void OpenProjectWithStaticObjects()
    {
        // The tables are sized for two objects of kRows rows before PutStaticObject fills them;
        // the fixed object is placed at its own first corner. Writing and parsing the project,
        // then clearing the model as an open does and storing the image, leaves the tables as a
        // user's opened project has them.
        constexpr int kRows = 5;
        g_LastStaticObject = kStaticObjects - 1;
        g_StaticRowCount = kRows;
        g_StaticPointCount.Reallocate(kStaticObjects);
        ReallocateStaticPointTables(kRows, kStaticObjects);
        PutStaticObject(0, STATIC_FIXED, contract::kFixedStatic, contract::kFixedStaticColor,
                        contract::kFixedStatic.front());
        PutStaticObject(1, STATIC_COLLECTABLE, contract::kCollectable, contract::kCollectableColor,
                        contract::kCollectablePosition);
        std::string project;
        TextWriter writer(project);
        WriteDocument(DOC_PROJECT, writer);

        DocumentImage image;
        std::string error;
        ASSERT_TRUE(ParseDocument(project, DOC_PROJECT, image, error)) << error;
        ASSERT_EQ(image.statics.size(), static_cast<std::size_t>(kStaticObjects));
        ClearDocumentModel(ClearFor::Open);
        StoreDocumentImage(image);
    }
};

// The lit polygons of the contract as a finished lightmap build leaves them,
// and the atlas image where the level file will name it.
void LightDrawnPolygon(int attribute, const contract::lit::LitPolygon& polygon)
{
    // The attribute slot is the index just before the polygon's first point, so its points run
    // from attribute + 1. The loop runs one past the corners to cover the closing copy, which
    // takes uv[0] again through the modulo.
    g_PolygonLightmap[attribute] = 1;
    for (std::size_t i = 0; i <= polygon.corners.size(); ++i) {
        const int p = attribute + 1 + static_cast<int>(i);
        g_PointLightmapU[p] = polygon.uv[i % polygon.uv.size()][0];
        g_PointLightmapV[p] = polygon.uv[i % polygon.uv.size()][1];
    }
}

void LightStaticPolygon(int s, const contract::lit::LitPolygon& polygon)
{
    // Row 0 of the static tables holds the polygon's lightmap flag, and rows 1..n+1 hold its
    // coordinates, the last row again taking the first corner's uv.
    g_StaticPolygonLightmap[0][s] = 1;
    for (std::size_t i = 0; i <= polygon.corners.size(); ++i) {
        const int k = 1 + static_cast<int>(i);
        g_StaticPointLightmapU[k][s] = polygon.uv[i % polygon.uv.size()][0];
        g_StaticPointLightmapV[k][s] = polygon.uv[i % polygon.uv.size()][1];
    }
}

// The atlas is filled row by row, x fastest, with TexelOf's channels for each texel, then written
// with FormatLightmapImage at the contract's image path. g_ExportLightmapPath is set to that path
// so the level names the image.
void LightRoom()
{
    namespace lit = contract::lit;
    LightDrawnPolygon(lit::WallAttributeSlot(), lit::kWallLit);
    LightDrawnPolygon(lit::FloorAttributeSlot(), lit::kFloorLit);
    constexpr int kCollectableObject = 1;  // of OpenProjectWithStaticObjects
    LightStaticPolygon(kCollectableObject, lit::kCollectableLit);
    g_LightmapsPresent = 1;

    LightmapImage atlas;
    atlas.width = lit::kAtlasWidth;
    atlas.height = lit::kAtlasHeight;
    for (int y = 0; y < atlas.height; ++y)
        for (int x = 0; x < atlas.width; ++x)
            for (unsigned char channel : lit::TexelOf(x, y))
                atlas.rgba.push_back(channel);
    fs::create_directories(fs::path(lit::ImagePath()).parent_path());
    std::ofstream(lit::ImagePath(), std::ios::binary) << FormatLightmapImage(atlas);
    g_ExportLightmapPath = lit::ImagePath();
}

// ---------------------------------------------------------------------------
// The contract's objects, put into the tables as the document keeps them

namespace objects = contract::objects;

void PutControlledObject()
{
    // Points are stored from 1, while the textured-flag and texture-name tables are indexed from
    // 0, hence p - 1. The point tables get kControlledTableSpare rows beyond the n points.
    const std::vector<objects::ModelPointRow> rows = objects::Rows(objects::kControlledPolygons);
    const int n = static_cast<int>(rows.size());
    g_ControlledPointCount = n;
    ReallocateControlledPointTables(n + kControlledTableSpare);
    for (int p = 1; p <= n; ++p) {
        const objects::ModelPointRow& row = rows[static_cast<std::size_t>(p - 1)];
        g_ControlledPointX[p] = row.at[0], g_ControlledPointY[p] = row.at[1], g_ControlledPointZ[p] = row.at[2];
        g_ControlledPointColorR[p] = row.rgb[0], g_ControlledPointColorG[p] = row.rgb[1];
        g_ControlledPointColorB[p] = row.rgb[2];
        g_ControlledPointJoint[p] = row.joint;
        g_ControlledPointEnd[p] = row.end;
        g_ControlledPointU[p] = row.u, g_ControlledPointV[p] = row.v;
        g_ControlledPointTextured[p - 1] = row.textured;
        g_ControlledPointTexture[p - 1] = row.textured == 1 ? contract::TexturePath() : std::string(NoTextureSentinel);
    }
    g_ControlledName = "игрок";
    g_ControlledHeadingOffset = objects::kControlledHeadingOffset;
    g_ControlledSizeCoefficient = objects::kControlledSize;
    g_ControlledLastJoint = objects::kControlledLastJoint;
    // Every joint up to the last gets a pose for each action from PoseOf with object number 0;
    // autonomous objects pass a + 1 instead.
    for (int j = 0; j <= objects::kControlledLastJoint; ++j)
        for (int k = 0; k < objects::kActions; ++k) {
            const objects::Pose pose = objects::PoseOf(0, j, k);
            g_ControlledPoseOriginX[j][k] = pose.origin[0], g_ControlledPoseOriginY[j][k] = pose.origin[1];
            g_ControlledPoseOriginZ[j][k] = pose.origin[2];
            g_ControlledPoseAngleXY[j][k] = pose.xy, g_ControlledPoseAngleXZ[j][k] = pose.xz;
            g_ControlledPoseAngleZY[j][k] = pose.zy;
            g_ControlledStartAngleXY[j][k] = pose.startXY, g_ControlledStartAngleXZ[j][k] = pose.startXZ;
            g_ControlledStartAngleZY[j][k] = pose.startZY;
            g_ControlledPoseFrequency[j][k] = pose.frequency;
        }
    g_FlashPointSet = 1;
    g_FlashPointX = objects::kFlashPoint[0], g_FlashPointY = objects::kFlashPoint[1];
    g_FlashPointZ = objects::kFlashPoint[2];
}

void PutAutonomousMotion(int a, const objects::Autonomous& o)
{
    g_AutonomousAvoidWalls[a] = o.avoidWalls, g_AutonomousAvoidBounds[a] = o.avoidBounds;
    g_AutonomousHitControlled[a] = o.hitControlled, g_AutonomousHideFar[a] = o.hideFar;
    g_AutonomousHideBeyond[a] = o.hideBeyond;
    g_AutonomousComputeLimitOn[a] = o.computeLimitOn, g_AutonomousComputeBeyond[a] = o.computeBeyond;
    g_AutonomousLineOfSight[a] = o.lineOfSight, g_AutonomousAttackKind[a] = o.attackKind;
    g_AutonomousApproachDistance[a] = o.approachDistance, g_AutonomousAttackDistance[a] = o.attackDistance;
    // Each object gets a single bound, kept in row 1 of the bound tables.
    g_BoundCount[a] = 1;
    g_BoundEndX[1][a] = o.boundFrom[0], g_BoundEndY[1][a] = o.boundFrom[1], g_BoundEndZ[1][a] = o.boundFrom[2];
    g_BoundStartX[1][a] = o.boundTo[0], g_BoundStartY[1][a] = o.boundTo[1], g_BoundStartZ[1][a] = o.boundTo[2];
    g_AutonomousOtherWallsOn[a] = o.otherWallsOn, g_AutonomousWallOwner[a] = o.wallOwner;
}

void PutAutonomousObject(int a, const objects::Autonomous& o)
{
    const std::vector<objects::ModelPointRow> rows = objects::Rows(o.polygons);
    g_AutonomousName[a] = o.name;
    g_AutonomousPointCount[a] = static_cast<int>(rows.size());
    for (int p = 1; p <= g_AutonomousPointCount[a]; ++p) {
        const objects::ModelPointRow& row = rows[static_cast<std::size_t>(p - 1)];
        g_AutonomousPointX[p][a] = row.at[0], g_AutonomousPointY[p][a] = row.at[1];
        g_AutonomousPointZ[p][a] = row.at[2];
        g_AutonomousPointColorR[p][a] = row.rgb[0], g_AutonomousPointColorG[p][a] = row.rgb[1];
        g_AutonomousPointColorB[p][a] = row.rgb[2];
        g_AutonomousPointJoint[p][a] = row.joint;
        g_AutonomousPointEnd[p][a] = row.end;
        g_AutonomousPointU[p][a] = row.u, g_AutonomousPointV[p][a] = row.v;
        g_AutonomousPointTextured[p - 1][a] = row.textured;
        g_AutonomousPointTexture[p - 1][a] = NoTextureSentinel;
    }
    g_AutonomousPositionX[a] = o.position[0], g_AutonomousPositionY[a] = o.position[1];
    g_AutonomousPositionZ[a] = o.position[2];
    g_AutonomousDirectionX[a] = o.direction[0], g_AutonomousDirectionY[a] = o.direction[1];
    g_AutonomousDirectionZ[a] = o.direction[2];
    g_AutonomousHeading[a] = o.heading, g_AutonomousInsertHeading[a] = o.insertHeading;
    g_AutonomousSizeCoefficient[a] = o.size;
    g_AutonomousSpeed[a] = o.speed, g_AutonomousStopClarity[a] = o.stopClarity;
    g_AutonomousLastJoint[a] = o.lastJoint;
    for (int j = 0; j <= o.lastJoint; ++j)
        for (int k = 0; k < objects::kActions; ++k) {
            const objects::Pose pose = objects::PoseOf(a + 1, j, k);
            g_AutonomousPoseOriginX[j][k][a] = pose.origin[0], g_AutonomousPoseOriginY[j][k][a] = pose.origin[1];
            g_AutonomousPoseOriginZ[j][k][a] = pose.origin[2];
            g_AutonomousPoseAngleXY[j][k][a] = pose.xy, g_AutonomousPoseAngleXZ[j][k][a] = pose.xz;
            g_AutonomousPoseAngleZY[j][k][a] = pose.zy;
            g_AutonomousPoseFrequency[j][k][a] = pose.frequency;
        }
    PutAutonomousMotion(a, o);
}

void PutAutonomousObjects()
{
    // The point tables take the largest point count of any object plus one, because point rows run
    // from 1, and one column per object.
    const int columns = static_cast<int>(objects::kAutonomous.size());
    int rows = 0;
    for (const objects::Autonomous& o : objects::kAutonomous)
        rows = std::max(rows, static_cast<int>(objects::Rows(o.polygons).size()));
    g_LastAutonomousObject = columns - 1;
    g_AutonomousRowCount = rows;
    g_AutonomousPointCount.Reallocate(columns);
    ReallocateAutonomousPointTables(rows + 1, columns);
    for (int a = 0; a < columns; ++a)
        PutAutonomousObject(a, objects::kAutonomous[static_cast<std::size_t>(a)]);
}

void PutViewBoxesAndWeapon()
{
    // A single group, 0, holds all the contract's view boxes, each with its two corners c = 0 and
    // c = 1.
    g_LastViewBoxGroup = 0;
    g_LastViewBox[0] = static_cast<int>(objects::kViewBoxes.size()) - 1;
    for (int b = 0; b <= g_LastViewBox[0]; ++b)
        for (int c = 0; c < 2; ++c) {
            const contract::Corner& at = objects::kViewBoxes[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)];
            g_ViewBoxCornerX[0][c][b] = at[0], g_ViewBoxCornerY[0][c][b] = at[1], g_ViewBoxCornerZ[0][c][b] = at[2];
        }
    // The shot and explosion frames take the contract's texture names; the flash gets the
    // no-texture sentinel.
    g_ShotTexture = objects::ShotTexture();
    const std::vector<std::string> frames = objects::ExplosionFrames();
    g_ExplosionTextureCount = static_cast<int>(frames.size());
    for (std::size_t k = 0; k < frames.size(); ++k)
        g_ExplosionTexture[k] = frames[k];
    g_FlashTexture = NoTextureSentinel;
}

// The whole project, written with the documents' writer and opened again.
void OpenProjectWithObjects()
{
    // This is the same round trip as OpenProjectWithStaticObjects, made after all object tables
    // are filled, so the export reads what an open leaves.
    PutControlledObject();
    PutAutonomousObjects();
    PutViewBoxesAndWeapon();
    std::string project;
    TextWriter writer(project);
    WriteDocument(DOC_PROJECT, writer);
    DocumentImage image;
    std::string error;
    ASSERT_TRUE(ParseDocument(project, DOC_PROJECT, image, error)) << error;
    ClearDocumentModel(ClearFor::Open);
    StoreDocumentImage(image);
}

// The point records of the level file, from the first level point on.
void ExpectLevelPointRecords(const std::string& bytes, const contract::ExportFrame& frame)
{
    // The header's first integer must be the level point count. The records begin after the first
    // CR LF, -1 and blank that follow the header line, those five characters skipped. Each record
    // holds colour, blend, the blended flag, position, end flag, two texture coordinates, the
    // textured flag and a name line. Only the record at TexturedWallFirstPoint() - 1, counted from
    // 0, carries flag 1 and the texture's name.
    TextReader reader(bytes);
    const std::vector<contract::LevelPoint> expected = contract::LevelPoints(frame);
    EXPECT_EQ(reader.Int(), static_cast<int>(expected.size()));
    const std::size_t header = bytes.find(kCrLf) + 2;
    // Lightmaps, walls, background, weapon textures, view boxes: then the points.
    const std::size_t points = bytes.find("\r\n-1 ", header) + 5;
    TextReader records(std::string_view(bytes).substr(points));
    const int texturedSlot = contract::TexturedWallFirstPoint() - 1;
    for (std::size_t p = 0; p < expected.size(); ++p) {
        for (double channel : expected[p].rgb)
            EXPECT_DOUBLE_EQ(records.Double(), channel) << "point " << p + 1;
        records.Double();  // blend
        records.Int();     // blended
        for (std::size_t axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(records.Double(), expected[p].at[axis], 1e-9) << "point " << p + 1 << " axis " << axis;
        EXPECT_EQ(records.Int(), expected[p].end) << "end flag of point " << p + 1;
        records.Double(), records.Double();
        const bool textured = static_cast<int>(p) == texturedSlot;
        EXPECT_EQ(records.Int(), textured ? 1 : 0) << "textured flag of point " << p + 1;
        EXPECT_EQ(records.Name(), textured ? contract::TexturePath() : std::string(kNoTextureName)) << p + 1;
    }
    EXPECT_FALSE(records.Failed()) << records.ErrorReason();
}

TEST_F(ExportContract, DrawnRoomIsWrittenWithItsPolygonsInLevelUnits)
{
    OpenProjectWithStaticObjects();
    DrawRoom();
    ASSERT_EQ(g_PointCount, contract::DrawnPointCount());
    ASSERT_EQ(g_PolygonTextured[contract::TexturedWallFirstPoint() - 1], 1);
    PlaceCamera();

    const std::map<std::string, int> planes = {{"YZ", PLANE_YZ}, {"YX", PLANE_YX}};
    // Each exported room of the contract is written from its own drawing plane into its own
    // folder, where the runtime side reads it. After each export, the plane, the point count and
    // an empty status line show that the view was restored and the drawing left alone.
    for (const contract::ExportedRoom& room : contract::ExportedRooms()) {
        SCOPED_TRACE(room.plane);
        const int plane = planes.at(room.plane);
        dlg->ApplyPlanePreset(plane);
        g_EditorFolder = room.folder;
        // The editor's whole run writes these files too, alongside the
        // runtime's reading: each export replaces its file whole, never
        // removes it.
        fs::create_directories(g_EditorFolder);

        ASSERT_TRUE(ExportExpectingMissingProgram());

        ExpectLevelPointRecords(FileBytes(room.LevelPath()), room.frame);
        // The user's view is back and the drawing untouched.
        EXPECT_EQ(g_DrawingPlane, plane);
        EXPECT_EQ(g_PointCount, contract::DrawnPointCount());
        EXPECT_EQ(g_StatusText, "");
    }
}

// The runtime's half reads the records and the image and shows the wall
// darkened by it.
TEST_F(ExportContract, LitRoomIsWrittenWithItsLightmapRecordsAndNamesItsImage)
{
    OpenProjectWithStaticObjects();
    DrawRoom();
    ASSERT_EQ(g_PointCount, contract::DrawnPointCount());
    PlaceCamera();
    LightRoom();
    dlg->ApplyPlanePreset(PLANE_YZ);
    g_EditorFolder = contract::lit::Folder();

    ASSERT_TRUE(ExportExpectingMissingProgram());

    const std::string bytes = FileBytes(contract::lit::LevelPath());
    ExpectLevelPointRecords(bytes, contract::kNeutralFrame);
    // After the header line the lightmap section opens with 1, followed by the number of lit
    // records the contract lists.
    TextReader lightmaps(std::string_view(bytes).substr(bytes.find(kCrLf) + 2));
    EXPECT_EQ(lightmaps.Int(), 1);
    EXPECT_EQ(lightmaps.Int(), static_cast<int>(contract::lit::Records().size()));
}

// The runtime's half compares its tables after loading with the values above.
TEST_F(ExportContract, ProjectObjectsAreWrittenForTheRuntimeToLoad)
{
    PlaceCamera();
    OpenProjectWithObjects();
    // These asserts confirm the project's round trip kept the skeleton, the object count, the stop
    // clarity and each object's wall borrowing, so a mismatch after the export lies in the export.
    ASSERT_EQ(g_ControlledLastJoint, objects::kControlledLastJoint) << "the document kept the skeleton";
    ASSERT_EQ(g_LastAutonomousObject, static_cast<int>(objects::kAutonomous.size()) - 1);
    ASSERT_EQ(g_ControlParameters.StopClarity, contract::kProjectStopClarity) << "the document kept the settings";
    for (int a = 0; a <= g_LastAutonomousObject; ++a) {
        const objects::Autonomous& o = objects::kAutonomous[static_cast<std::size_t>(a)];
        ASSERT_EQ(g_AutonomousOtherWallsOn[a], o.otherWallsOn) << "the document kept the borrowing of " << o.name;
        ASSERT_EQ(g_AutonomousWallOwner[a], o.wallOwner) << o.name;
    }
    DrawRoom();
    ASSERT_EQ(g_PointCount, contract::DrawnPointCount());
    dlg->ApplyPlanePreset(PLANE_YZ);
    g_EditorFolder = objects::Folder();
    fs::create_directories(g_EditorFolder);

    ASSERT_TRUE(ExportExpectingMissingProgram());

    EXPECT_TRUE(fs::exists(objects::LevelPath()));
    EXPECT_EQ(g_ControlledLastJoint, objects::kControlledLastJoint) << "the export changes no table";
    EXPECT_EQ(g_DrawingPlane, PLANE_YZ);
}

// The runtime's half starts the built game in its folder and sees the room.
TEST_F(ExportContract, RoomBuiltAsAGameHoldsTheRuntimeTheLevelAndThePicture)
{
    DrawRoom();
    ASSERT_EQ(g_PointCount, contract::DrawnPointCount());
    PlaceCamera();
    dlg->ApplyPlanePreset(PLANE_YZ);
    // The real game build of the runtime lies beside the real editor.
    g_EditorFolder = ORTAVEL_OUTPUT_DIR;
    fs::remove_all(contract::built::ParentFolder());
    fs::create_directories(contract::built::ParentFolder());
    // The responder fills the build dialog with the contract's game name and parent folder and
    // presses save.
    responder.ExpectModalDialog([](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_BUILD_NAME, contract::built::kGameName);
        dialog.SetDlgItemText(IDC_BUILD_FOLDER, contract::built::ParentFolder());
        dialog.PressButton(IDC_BUILD_SAVE);
    });

    dlg->OnBuildProject();

    const fs::path game = contract::built::GameFolder();
    // The streamed text is evaluated only when the check fails, so front() is read only when a box
    // was recorded.
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.front().text;
    EXPECT_TRUE(fs::exists(game / "maps.map"));
    EXPECT_TRUE(fs::exists(game / "Textyr" / fs::path(contract::TexturePath()).filename()));
    // The executable named after the game must exist and be executable by this process.
    EXPECT_EQ(::access((game / (std::string(contract::built::kGameName) + ".exe")).c_str(), X_OK), 0);
}

// ---------------------------------------------------------------------------
// Sections of a tiny level

class LevelExportTest : public LevelExportFixture {
protected:
    // A triangle, a fixed static object of one point (merged) and a
    // collectable one of one point (written apart), in plane YX at zoom 1.
    static void MakeTinyLevel()
    {
        // The triangle's four stream points share one colour, with texture coordinates (0,0),
        // (1,0), (1,1) and (0,0) for its corners and closing copy. The fixed object is one ending,
        // textured point at x 200. The collectable is one green point at y 100, placed at y 100.
        AddPolygon({{0, 0, 0}, {100, 0, 0}, {100, 100, 10}});
        for (int p = 1; p <= 4; ++p)
            g_PointColorR[p] = 0.5, g_PointColorG[p] = 0.25, g_PointColorB[p] = 1.0;
        g_PointTexU[2] = g_PointTexU[3] = 1.0;
        g_PointTexV[3] = 1.0;
        g_BackgroundColorR = 0.1, g_BackgroundColorG = 0.2, g_BackgroundColorB = 0.3;

        g_LastStaticObject = 1;
        g_StaticPointCount.Reallocate(2);
        ReallocateStaticPointTables(2, 2);
        g_StaticStatus[0] = STATIC_FIXED;
        g_StaticStatus[1] = STATIC_COLLECTABLE;
        g_StaticPointCount[0] = g_StaticPointCount[1] = 1;
        g_StaticPointX[1][0] = 200.0;
        g_StaticPointColorR[1][0] = g_StaticPointColorG[1][0] = g_StaticPointColorB[1][0] = 1.0;
        g_StaticPointEnd[1][0] = 1;
        g_StaticPointU[1][0] = g_StaticPointV[1][0] = 0.5;
        g_StaticPointTextured[0][0] = 1;
        g_StaticPointTexture[0][0] = "/tex/wall.bmp";
        g_StaticPositionY[1] = 100.0;
        g_StaticPointY[1][1] = 100.0;
        g_StaticPointColorG[1][1] = 1.0;
        g_StaticPointEnd[1][1] = 1;
    }
    // Undoes the texture name, the collectable's position and the object count that MakeTinyLevel
    // set.
    static void TearDownStatics()
    {
        g_StaticPointTexture[0][0].clear();
        g_StaticPositionY[1] = 0.0;
        g_LastStaticObject = -1;
    }
};

TEST_F(LevelExportTest, TinyLevelWritesItsSectionsInFileOrder)
{
    MakeTinyLevel();
    ASSERT_TRUE(ExportExpectingMissingProgram());
    const std::string bytes = FileBytes(TestLevel());
    TearDownStatics();

    const std::string noTexture = NameLine(kNoTextureName);
    // x = 2 * 400 - 0.27 x, y = 0.27 y, z = 0.27 z.
    const std::string expectedTail = std::string("0 \r\n") + "0 " + "0.1 0.2 0.3 " + "0 \r\n!!?\r\n0 \r\n0 \r\n!!?\r\n" +
                                     "-1 " + "0.5 0.25 1 0 0 800 0 0 0 0 0 0 \r\n" + noTexture +
                                     "0.5 0.25 1 0 0 773 0 0 0 1 0 0 \r\n" + noTexture +
                                     "0.5 0.25 1 0 0 773 27 2.7 0 1 1 0 \r\n" + noTexture +
                                     "0.5 0.25 1 0 0 800 0 0 1 0 0 0 \r\n" + noTexture +
                                     "1 1 1 0 0 746 0 0 1 0.5 0.5 1 \r\n" + NameLine("/tex/wall.bmp") +
                                     "1 800 27 0 " + "0 1 0 0 0 800 27 0 1 0 0 0 \r\n" + noTexture;
    const std::size_t headerEnd = bytes.find(kCrLf) + 2;
    EXPECT_EQ(bytes.substr(0, 13), "5 0 -1 0 0 1 ");
    EXPECT_EQ(bytes.substr(headerEnd), expectedTail);
}

using FilePolygons = std::vector<std::vector<ExportedPoint>>;

// `count` point records as the polygons they end: each one's corners in level
// units, without the closing copy.
FilePolygons ReadPolygons(TextReader& records, int count)
{
    // A first polygon is opened empty. A record with end 0 adds its point, and one with end 1, the
    // closing copy, starts the next polygon, so the trailing empty one is dropped. Four records of
    // a triangle give {{a, b, c}, {}} and then {{a, b, c}}. Reading stops early once the reader
    // fails.
    FilePolygons polygons(1);
    for (int p = 0; p < count && !records.Failed(); ++p) {
        for (int field = 0; field < 4; ++field)
            records.Double();  // colour and blend
        records.Int();
        const ExportedPoint at{records.Double(), records.Double(), records.Double()};
        const int end = records.Int();
        records.Double(), records.Double(), records.Int(), records.Name();
        if (end == 1)
            polygons.emplace_back();
        else
            polygons.back().push_back(at);
    }
    polygons.pop_back();
    return polygons;
}

// The view-box index -1 ends the header's last line; point 1 follows it on that line.
std::string_view FromFirstLevelPoint(const std::string& bytes)
{
    // The header line is skipped first so that only the -1 ending it is found; the + 5 steps over
    // the CR LF, the -1 and the blank.
    return std::string_view(bytes).substr(bytes.find("\r\n-1 ", bytes.find(kCrLf)) + 5);
}

// The level points' polygons: the drawing's with the fixed statics merged.
FilePolygons LevelPolygons(const std::string& bytes)
{
    TextReader header(bytes);
    TextReader records(FromFirstLevelPoint(bytes));
    // The count read is the header's first integer, the level point count.
    return ReadPolygons(records, header.Int());
}

double TwiceArea(const ExportedPoint& a, const ExportedPoint& b, const ExportedPoint& c)
{
    // Positive when c lies to the left of a→b: a (0,0), b (1,0), c (0,1) gives 1.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool StrictlyInside(const ExportedPoint& p, const ExportedPoint& a, const ExportedPoint& b, const ExportedPoint& c)
{
    // A point on any edge gives 0 and counts as outside, so the samples must stay off the
    // triangles' edges.
    const double ab = TwiceArea(a, b, p), bc = TwiceArea(b, c, p), ca = TwiceArea(c, a, p);
    return (ab > 0 && bc > 0 && ca > 0) || (ab < 0 && bc < 0 && ca < 0);
}

// The drawing planes a shape of the tests lies in, through the origin.
enum class ShapePlane { YX, ZX, YZ };

// Point (u, v) of a shape in its plane.
contract::Corner OnPlane(ShapePlane plane, double u, double v)
{
    // (u, v) becomes (x, y) in YX, (x, z) in ZX and (y, z) in YZ, with the remaining axis 0.
    switch (plane) {
    case ShapePlane::ZX: return {u, 0, v};
    case ShapePlane::YZ: return {0, u, v};
    default: return {u, v, 0};
    }
}

// An exported point of the plane seen across it, as x and y.
ExportedPoint SeenAcross(ShapePlane plane, const ExportedPoint& p)
{
    // Keeps the two axes the shape varies in as x and y, so triangles in ZX and YZ are tested as
    // flat ones in the same way as YX.
    switch (plane) {
    case ShapePlane::ZX: return {p.x, p.z, 0};
    case ShapePlane::YZ: return {p.y, p.z, 0};
    default: return p;
    }
}

// A sample of 0..200 x 0..200 in the plane that the polygons, each filled
// as a fan from its first corner as the test run does, fill other than once
// inside the shape or at all outside it; empty when there is none.
std::string FirstMisfilledSample(const FilePolygons& polygons, const std::function<bool(double, double)>& inShape,
                                 ShapePlane plane = ShapePlane::YX)
{
    // The grid starts at 0.37 and 0.29 and steps by 3.1, which never lands on a whole number,
    // giving 65 by 65 samples. Each sample is moved to level units by ExportTransform at a zero
    // position and seen in the polygons' plane. It is then counted in every fan triangle (0, j, j
    // + 1) of each polygon. Any count other than 1 inside the shape, or 0 outside it, is reported.
    for (double y = 0.37; y < 200; y += 3.1) {
        for (double x = 0.29; x < 200; x += 3.1) {
            const contract::Corner sample = OnPlane(plane, x, y);
            const ExportedPoint at = SeenAcross(plane, ExportTransform(sample[0], sample[1], sample[2], 0, 0, 0));
            int fills = 0;
            for (const std::vector<ExportedPoint>& polygon : polygons)
                for (std::size_t j = 1; j + 1 < polygon.size(); ++j)
                    fills += StrictlyInside(at, SeenAcross(plane, polygon[0]), SeenAcross(plane, polygon[j]),
                                            SeenAcross(plane, polygon[j + 1]))
                                 ? 1
                                 : 0;
            if (fills != (inShape(x, y) ? 1 : 0))
                return std::to_string(fills) + " fills at " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return {};
}

// A wall of 0..200 in plane YX with a box pushed through it, cut, and the box
// deleted; the test run fills each polygon of the file from its first point.
// Seen so, the exported wall covers every sample of the wall once and none
// of the opening.
TEST_F(LevelExportTest, ACutWallGoesAsTrianglesThatTheTestRunFillsExactlyAroundItsOpening)
{
    struct OpeningCase {
        double left, right, top, bottom;
    };
    const OpeningCase kCases[] = {{40, 80, 100, 140}, {60, 140, 60, 140}, {10, 30, 10, 190}, {150, 190, 5, 25}};
    for (const OpeningCase& c : kCases) {
        // Each opening starts from a reset drawing. The square wall and the six closed faces of a
        // box through it, from z -10 to 10, are selected and cut. The box is then deleted with no
        // confirmation, since g_ConfirmDelete is 0.
        ResetDrawingState();
        AddPolygon({{0, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}});
        for (const auto& face : BoxFaces<Point3>(c.left, c.right, c.top, c.bottom, -10, 10))
            SelectPolygon(AddClosedPolygon(face));
        dlg->OnCutBySelection();
        g_ConfirmDelete = 0;
        dlg->OnDeleteSelection();
        ASSERT_EQ(g_PointCount, 4 + 5 + 1 + 1) << "the keyhole wall alone";

        ASSERT_TRUE(ExportExpectingMissingProgram());
        const std::vector<std::vector<ExportedPoint>> polygons = LevelPolygons(FileBytes(TestLevel()));

        // A polygon of n corners fills as n - 2 triangles, so the keyhole's 10 corners give 8.
        ASSERT_EQ(polygons.size(), std::size_t{10 - 2}) << "one polygon per triangle of the wall";
        EXPECT_EQ(FirstMisfilledSample(polygons,
                                       [&c](double x, double y) {
                                           return !(x > c.left && x < c.right && y > c.top && y < c.bottom);
                                       }),
                  "")
            << c.left << ".." << c.right;
    }
}

TEST_F(LevelExportTest, HeaderWritesClipDepthAndTheNextDoubleShortAndTheRestInFull)
{
    g_GameSettings.ClipDepth = 1000.0;
    g_GameSettings.LocalLightLevel = 1.0 / 3.0;
    g_GameSettings.BackgroundLightLevel = 1.0 / 3.0;
    ASSERT_TRUE(ExportExpectingMissingProgram());
    const std::string bytes = FileBytes(TestLevel());
    // In the expected text, 0.333333 has the six significant digits of a stream's default output
    // and 0.333333333333333 has fifteen, so the match tells which light level took the short form.
    EXPECT_NE(bytes.find(" 1000 1000 0 1 1 0 0 0.333333 0.333333333333333 "), std::string::npos)
        << bytes.substr(0, bytes.find(kCrLf));
}

// The header's one line, split at its blanks.
std::vector<std::string> HeaderTokens(const std::string& bytes)
{
    std::istringstream line(bytes.substr(0, bytes.find(kCrLf)));
    std::vector<std::string> tokens;
    for (std::string token; line >> token;)
        tokens.push_back(token);
    return tokens;
}

// The corners of a shape drawn in a plane.
std::vector<contract::Corner> InPlane(ShapePlane plane, const std::vector<std::pair<double, double>>& shape)
{
    std::vector<contract::Corner> corners;
    for (const auto& [u, v] : shape)
        corners.push_back(OnPlane(plane, u, v));
    return corners;
}

// The same shape as a fixed static object (merged into the level points)
// and as a textured collectable one (written apart, its point count first):
// the test run fills each as exactly the shape, the header's and the
// record's counts are the points written, and every point of a triangle
// carries its polygon's texture. The L stands in each drawing plane, so that
// an object's points are cut by their own three coordinates.
TEST_F(LevelExportTest, ConcaveStaticObjectsGoAsTrianglesThatTheTestRunFillsExactly)
{
    constexpr char kTexture[] = "/tex/cut.bmp";
    constexpr std::size_t kLevelPointsToken = 0, kLastCollectableToken = 4, kCollectableRowsToken = 5;
    struct ShapeCase {
        const char* name;
        std::vector<contract::Corner> corners;
        std::function<bool(double, double)> inShape;
        std::size_t polygons;
        ShapePlane plane = ShapePlane::YX;
    };
    const std::vector<std::pair<double, double>> kL = {{0, 0}, {200, 0}, {200, 80}, {80, 80}, {80, 200}, {0, 200}};
    const auto inL = [](double x, double y) { return x < 80 || y < 80; };
    const ShapeCase kCases[] = {
        {"L", InPlane(ShapePlane::YX, kL), inL, 6 - 2},
        {"L in plane ZX", InPlane(ShapePlane::ZX, kL), inL, 6 - 2, ShapePlane::ZX},
        {"L in plane YZ", InPlane(ShapePlane::YZ, kL), inL, 6 - 2, ShapePlane::YZ},
        // In along the bridge from the outer first corner, round the hole the
        // other way, and back out along the same edge.
        {"keyhole",
         {{0, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}, {0, 0, 0}, {40, 100, 0}, {40, 140, 0}, {80, 140, 0},
          {80, 100, 0}, {40, 100, 0}},
         [](double x, double y) { return !(x > 40 && x < 80 && y > 100 && y < 140); }, 10 - 2},
        {"convex square", {{0, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}}, [](double, double) { return true; },
         1},
    };
    const int savedStatus[] = {g_StaticStatus[0], g_StaticStatus[1]};
    for (const ShapeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const int rows = static_cast<int>(c.corners.size()) + 1;
        g_LastStaticObject = 1;
        g_StaticPointCount.Reallocate(2);
        ReallocateStaticPointTables(rows + 1, 2);
        PutStaticObject(0, STATIC_FIXED, c.corners, {1, 1, 1}, {0, 0, 0});
        PutStaticObject(1, STATIC_COLLECTABLE, c.corners, {1, 1, 1}, {0, 0, 0});
        g_StaticPointTextured[0][1] = 1;
        g_StaticPointTexture[0][1] = kTexture;
        const bool concave = c.polygons > 1;
        // A concave shape is written as triangles of four records each, three corners and a
        // closing copy. The L's 6 corners give 4 triangles and 16 records, and the keyhole's 10
        // give 8 and 32. The convex square keeps its own 5 rows.
        const int written = concave ? 4 * static_cast<int>(c.polygons) : rows;

        ASSERT_TRUE(ExportExpectingMissingProgram());
        const std::string bytes = FileBytes(TestLevel());

        // Token 0 is the level point count, here the fixed object's points alone; token 4 is the
        // last collectable's index and token 5 is the collectable's row count.
        const std::vector<std::string> header = HeaderTokens(bytes);
        ASSERT_GT(header.size(), kCollectableRowsToken);
        EXPECT_EQ(header[kLevelPointsToken], std::to_string(written));
        EXPECT_EQ(header[kLastCollectableToken], "0");
        EXPECT_EQ(header[kCollectableRowsToken], std::to_string(written));
        TextReader records(FromFirstLevelPoint(bytes));
        const FilePolygons fixed = ReadPolygons(records, written);
        // After the merged points come the collectable's point count and its position, then its
        // records.
        const int collectablePoints = records.Int();
        records.Double(), records.Double(), records.Double();  // position
        const FilePolygons collectable = ReadPolygons(records, collectablePoints);
        EXPECT_EQ(collectablePoints, written);
        EXPECT_TRUE(records.AtEnd()) << "nothing after the collectable's points";
        EXPECT_FALSE(records.Failed()) << records.ErrorReason();
        for (const FilePolygons* polygons : {&fixed, &collectable}) {
            EXPECT_EQ(polygons->size(), c.polygons);
            EXPECT_EQ(FirstMisfilledSample(*polygons, c.inShape, c.plane), "");
        }
        std::size_t named = 0;
        for (std::size_t at = bytes.find(NameLine(kTexture)); at != std::string::npos;
             at = bytes.find(NameLine(kTexture), at + 1))
            ++named;
        // A triangulated object names the texture in every record it writes; the convex one names
        // it once.
        EXPECT_EQ(named, concave ? static_cast<std::size_t>(written) : 1u) << "records naming the texture";

        g_StaticPointTexture[0][1].clear();
        fs::remove(TestLevel());
    }
    // After the last shape the static tables are shrunk back and the two objects' statuses
    // restored.
    g_LastStaticObject = -1;
    AllocateEmbeddedObjectTablesAtSmallestSize();
    g_StaticStatus[0] = savedStatus[0], g_StaticStatus[1] = savedStatus[1];
}

TEST_F(LevelExportTest, ObstacleRadiusIsHalfTheStopClarityAndAHalf)
{
    // Counts, game settings and the light count come first, then three
    // doubles per light, the two light levels, eye, target and heading.
    constexpr std::size_t kLightCountToken = 19;
    constexpr std::size_t kRadiusAfterLights = 29;
    struct RadiusCase {
        double stopClarity;
        double radius;
    };
    // The radius is stop clarity / 2 + 0.5: 3 gives 2, 17 gives 9 and 0 gives 0.5.
    const RadiusCase kCases[] = {{0.0, 0.5}, {3.0, 2.0}, {4.0, 2.5}, {17.0, 9.0}};
    const ControlParameters saved = g_ControlParameters;
    for (const RadiusCase& c : kCases) {
        g_ControlParameters.StopClarity = c.stopClarity;
        ASSERT_TRUE(ExportExpectingMissingProgram());
        const std::vector<std::string> tokens = HeaderTokens(FileBytes(TestLevel()));
        ASSERT_GT(tokens.size(), kRadiusAfterLights);
        // The radius token moves three tokens further on for every light the header counts.
        const std::size_t radius = kRadiusAfterLights + 3 * std::stoul(tokens[kLightCountToken]);
        ASSERT_GT(tokens.size(), radius);
        EXPECT_DOUBLE_EQ(std::stod(tokens[radius]), c.radius) << c.stopClarity;
    }
    g_ControlParameters = saved;
}

TEST_F(LevelExportTest, FiftyCollectablesAreWrittenAndTheFiftyFirstIsRefused)
{
    constexpr std::size_t kLastCollectableToken = 4;
    const std::string refusal =
        "Уровень не записан: подбираемых объектов — 51, а тестовая программа вмещает не более 50.";
    // With the most collectables the runtime holds, the export succeeds and the last collectable
    // index is count - 1. One more makes ExportLevel return false with the refusal box.
    for (const int count : {kRuntimeMaxCollectables, kRuntimeMaxCollectables + 1}) {
        g_LastStaticObject = count - 1;
        g_StaticPointCount.Reallocate(count);
        for (int s = 0; s < count; ++s)
            g_StaticStatus[s] = STATIC_COLLECTABLE;
        const bool fits = count <= kRuntimeMaxCollectables;
        responder.ExpectMessageBox(fits ? kMissingProgramBox : refusal, IDOK, MB_ICONSTOP);
        EXPECT_EQ(dlg->ExportLevel(), fits) << count;
        if (fits)
            EXPECT_EQ(HeaderTokens(FileBytes(TestLevel())).at(kLastCollectableToken), std::to_string(count - 1));
        else
            EXPECT_EQ(responder.boxes.back().text, refusal);
        // The statuses go back to fixed after each count so the next count starts with no
        // collectables.
        fs::remove(TestLevel());
        for (int s = 0; s < count; ++s)
            g_StaticStatus[s] = STATIC_FIXED;
    }
    g_LastStaticObject = -1;
    AllocateEmbeddedObjectTablesAtSmallestSize();
}

TEST_F(LevelExportTest, HeaderTakesTheGameSettingsInTheLevelsOwnOrder)
{
    // Document order 300..311: the level swaps the lighting switches ahead of
    // smoothing and moves the light levels (305.5, 306.5) behind the lights.
    GiveEveryStoredSettingItsOwnValue();
    g_GameSettings.QualityFilter = 1, g_GameSettings.Fog = 1, g_GameSettings.HideBackFaces = 0;
    ASSERT_TRUE(ExportExpectingMissingProgram());
    const std::string bytes = FileBytes(TestLevel());
    EXPECT_NE(bytes.find(" 300 301 304 302 303 307 308 309.5 310 311 1 1 0 0 305.5 306.5 "), std::string::npos)
        << bytes.substr(0, bytes.find(kCrLf));
}

TEST_F(LevelExportTest, OpenPolygonIsLeftOutAndStaysInTheDrawing)
{
    // Two points added after the closed triangle, marked as a polygon in progress, form an
    // unfinished polygon. The file counts only the triangle's 4 points, while the drawing keeps
    // all 6 and the flag stays set.
    AddPolygon({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    AddDrawingPoint(300, 300, 0);
    AddDrawingPoint(350, 300, 0);
    g_PolygonInProgress = 1;
    ASSERT_TRUE(ExportExpectingMissingProgram());
    const std::string bytes = FileBytes(TestLevel());
    TextReader reader(bytes);
    EXPECT_EQ(reader.Int(), 4);
    EXPECT_EQ(g_PointCount, 6);
    EXPECT_EQ(g_PolygonInProgress, 1);
    g_PolygonInProgress = 0;
}

TEST_F(LevelExportTest, ImageNamesOfABuiltGameKeepOnlyTheFileName)
{
    struct NameCase {
        int buildMode;
        const char* path;
        const char* written;
    };
    // In build mode the name keeps only what follows the last slash or backslash, after Textyr and
    // two backslashes as the file holds them. A path ending in a backslash is kept whole. Outside
    // build mode a name is unchanged.
    const NameCase kCases[] = {
        {1, "C:\\game\\tex\\wall.bmp", "Textyr\\\\wall.bmp"}, {1, "/home/u/tex/wall.bmp", "Textyr\\\\wall.bmp"},
        {1, "wall.bmp", "Textyr\\\\wall.bmp"},                 {1, "C:\\game\\tex\\", "C:\\game\\tex\\"},
        {1, "Нет текстуры", "Textyr\\\\Нет текстуры"},         {1, "!?", "Textyr\\\\!?"},
        {0, "C:\\game\\tex\\wall.bmp", "C:\\game\\tex\\wall.bmp"},
    };
    for (const NameCase& c : kCases) {
        g_BuildMode = c.buildMode;
        EXPECT_EQ(BuildImageName(c.path), c.written) << c.path;
    }
}

TEST_F(LevelExportTest, GameBuildWritesMapsMapAndStartsNothing)
{
    AddPolygon({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    g_BuildMode = 1;
    g_BuildFolder = (folder / "game").string();
    fs::create_directories(g_BuildFolder);

    EXPECT_TRUE(dlg->ExportLevel());  // no box: nothing is started

    const std::string bytes = FileBytes(folder / "game" / "maps.map");
    // The file starts with the triangle's 4 points and names the no-texture entry under Textyr. No
    // test level appears and no box is shown, so no status was recorded.
    EXPECT_EQ(bytes.substr(0, 2), "4 ");
    EXPECT_NE(bytes.find(NameLine("Textyr\\\\Нет текстуры")), std::string::npos);
    EXPECT_FALSE(fs::exists(TestLevel()));
    EXPECT_TRUE(responder.statusAtBox.empty());
}

TEST_F(LevelExportTest, MissingTestProgramIsNamedWithTheEditorsFolder)
{
    ASSERT_TRUE(ExportExpectingMissingProgram());
    ASSERT_EQ(responder.boxes.size(), 1u);
    // The box names Test.exe and the editor's folder. The status line shows the missing program
    // while the box is up and is cleared afterwards.
    EXPECT_EQ(responder.boxes[0].text,
              "Не найдена тестовая программа ( Test.exe )\nпо адресу: ( " + folder.string() + " ).");
    EXPECT_EQ(responder.statusAtBox[0], "Отсутствует тестовая программа");
    EXPECT_EQ(g_StatusText, "");
    // The level was complete before the start was tried.
    EXPECT_TRUE(fs::exists(TestLevel()));
}

TEST_F(LevelExportTest, UnwritableLevelIsReportedAndNothingIsStarted)
{
    // A plain file named temp occupies the path where the export must make its folder, so writing
    // the level fails.
    std::ofstream(folder / "temp") << "a file where the folder should be";
    dlg->ApplyPlanePreset(PLANE_ZX);
    responder.ExpectMessageBox("Не удалось записать файл уровня", IDOK, MB_ICONSTOP);

    EXPECT_FALSE(dlg->ExportLevel());

    // Only the one box: the missing test program was never looked for.
    EXPECT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.statusAtBox.at(0), "");
    // The ZX plane and its pitch of -π/2 are put back even though the export failed.
    EXPECT_EQ(g_DrawingPlane, PLANE_ZX);
    EXPECT_DOUBLE_EQ(g_ViewPitch, -std::numbers::pi / 2.0);
}

TEST_F(LevelExportTest, LevelsBeyondTheRuntimesTablesAreRefusedNamingTheLimit)
{
    struct LimitCase {
        const char* what;
        std::function<void()> arrange;
        const char* limit;
    };
    // Each row pushes one count one past the runtime's limit and expects a box naming that limit.
    // The drawing case has the limit minus 10 points and an 11-point fixed object merged into
    // them, one over.
    const LimitCase kCases[] = {
        {"drawing points with a fixed static object merged",
         [] {
             g_PointCount = kRuntimeMaxLevelPoints - 10;
             g_PolygonEnd[g_PointCount] = 1;
             g_LastStaticObject = 0;
             g_StaticStatus[0] = STATIC_FIXED;
             g_StaticPointCount[0] = 11;
         },
         "65000"},
        {"controlled object", [] { g_ControlledPointCount = kRuntimeMaxControlledPoints + 1; }, "6500"},
        {"collectables",
         [] {
             g_LastStaticObject = kRuntimeMaxCollectables;
             g_StaticPointCount.Reallocate(kRuntimeMaxCollectables + 1);
             for (int s = 0; s <= g_LastStaticObject; ++s)
                 g_StaticStatus[s] = STATIC_COLLECTABLE;
         },
         "50"},
        {"collectable whose own rows fit but whose triangles do not",
         [] {
             // The floor, then a zigzag back along the top: concave at every tooth.
             constexpr int kTeeth = 510;
             // Two floor corners and 511 tooth corners make 513 corners and 514 rows, within the
             // object limit. As 511 triangles of four records each, though, they make 2044, past
             // the 2000 the box names.
             std::vector<contract::Corner> comb = {{0, 0, 0}, {1000, 0, 0}};
             for (int i = kTeeth; i >= 0; --i)
                 comb.push_back({i * 1000.0 / kTeeth, i % 2 == 1 ? 100.0 : 50.0, 0});
             ASSERT_LE(static_cast<int>(comb.size()) + 1, kRuntimeMaxObjectPoints);
             g_LastStaticObject = 0;
             ReallocateStaticPointTables(static_cast<int>(comb.size()) + 2, 1);
             PutStaticObject(0, STATIC_COLLECTABLE, comb, {1, 1, 1}, {0, 0, 0});
         },
         "2000"},
        {"autonomous object points",
         [] {
             g_LastAutonomousObject = 0;
             g_AutonomousPointCount[0] = kRuntimeMaxObjectPoints + 1;
         },
         "2000"},
        {"joints of the controlled object",
         [] {
             g_ControlledPointCount = 1;
             g_ControlledLastJoint = kRuntimeMaxJoints;
         },
         "шарниров управляемого объекта — 21"},
        {"joints of an autonomous object",
         [] {
             g_LastAutonomousObject = 0;
             g_AutonomousLastJoint[0] = kRuntimeMaxJoints;
         },
         "шарниров автономного объекта"},
        {"explosion frames", [] { g_ExplosionTextureCount = kRuntimeMaxExplosionFrames + 1; }, "кадров взрыва — 51"},
        {"view-box groups", [] { g_LastViewBoxGroup = kRuntimeMaxViewBoxGroups; }, "групп боксов видимости — 21"},
        {"boxes of a group",
         [] {
             g_LastViewBoxGroup = 0;
             g_LastViewBox[0] = kRuntimeMaxViewBoxes;
         },
         "боксов видимости в группе 1 — 21"},
    };
    for (const LimitCase& c : kCases) {
        c.arrange();
        responder.ExpectMessageBox(c.limit, IDOK, MB_ICONSTOP);
        EXPECT_FALSE(dlg->ExportLevel()) << c.what;
        EXPECT_FALSE(fs::exists(TestLevel())) << c.what;
        // The end flag the drawing case set on its last point is cleared while g_PointCount still
        // indexes it, and every counter an arrangement raised is set back before the next row.
        g_PolygonEnd[g_PointCount] = 0;
        g_PointCount = 0;
        g_ControlledPointCount = 0;
        g_ControlledLastJoint = g_AutonomousLastJoint[0] = -1;
        g_ExplosionTextureCount = 0;
        g_LastViewBoxGroup = g_LastViewBox[0] = -1;
        g_LastStaticObject = g_LastAutonomousObject = -1;
        AllocateEmbeddedObjectTablesAtSmallestSize();
        for (int s = 0; s <= kRuntimeMaxCollectables; ++s)
            g_StaticStatus[s] = STATIC_FIXED;
    }
}

TEST_F(LevelExportTest, NonFiniteNumberIsRefusedNamingTheFieldAndTheOldFileStays)
{
    struct FieldCase {
        std::function<void()> spoil;
        const char* field;
    };
    const FieldCase kCases[] = {
        {[] { g_GameSettings.ClipDepth = std::numeric_limits<double>::quiet_NaN(); }, "глубина отсечения"},
        {[] { g_PointY[2] = std::numeric_limits<double>::infinity(); }, "точка 2, точка чертежа"},
        {[] { g_ControlParameters.CarEngineShake = std::numeric_limits<double>::infinity(); }, "тряска двигателя"},
        {[] {
             g_LastAutonomousObject = 0;
             g_AutonomousName[0] = "страж";
             g_AutonomousPointCount[0] = 0;
             g_AutonomousSpeed[0] = std::numeric_limits<double>::quiet_NaN();
         },
         "автономный объект «страж», скорость и четкость остановки"},
    };
    for (const FieldCase& c : kCases) {
        g_PointCount = 0;
        AddPolygon({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
        fs::create_directories(folder / "temp");
        // Each case starts from a triangle and an earlier file, spoils one number with NaN or
        // infinity, and expects a box naming the field. The earlier file must keep its bytes.
        std::ofstream(TestLevel()) << "earlier level";
        const ControlParameters controls = g_ControlParameters;
        c.spoil();
        responder.ExpectMessageBox(c.field, IDOK, MB_ICONSTOP);
        EXPECT_FALSE(dlg->ExportLevel()) << c.field;
        EXPECT_EQ(FileBytes(TestLevel()), "earlier level") << c.field;
        // Settings, control parameters and the autonomous object are restored after each case, so
        // only one value is bad at a time.
        g_GameSettings = m_Settings;
        g_ControlParameters = controls;
        g_LastAutonomousObject = -1;
        g_AutonomousSpeed[0] = 0.0;
    }
}

TEST_F(LevelExportTest, UsersViewIsPutBackAfterTheExport)
{
    struct ViewCase {
        int plane;
        bool perspective;
        int planeAfter;
        double yawAfter, pitchAfter;
    };
    constexpr double kQuarter = std::numbers::pi / 2.0;
    // Each preset's view comes back after the export: YZ with yaw -π/2, ZX with pitch -π/2. A free
    // view at yaw 0.3 and pitch 0.2 comes back as the YX preset with zero angles and the YX button
    // down. A chosen perspective stays chosen, and the export's switched-projection flag is 0
    // again.
    const ViewCase kCases[] = {
        {PLANE_YX, false, PLANE_YX, 0.0, 0.0},
        {PLANE_YZ, false, PLANE_YZ, -kQuarter, 0.0},
        {PLANE_ZX, false, PLANE_ZX, 0.0, -kQuarter},
        {PLANE_FREE, false, PLANE_YX, 0.0, 0.0},
        {PLANE_YX, true, PLANE_YX, 0.0, 0.0},
    };
    for (const ViewCase& c : kCases) {
        dlg->ApplyPlanePreset(c.plane == PLANE_FREE ? PLANE_YX : c.plane);
        if (c.plane == PLANE_FREE) {
            g_DrawingPlane = PLANE_FREE;
            g_ViewYaw = 0.3, g_ViewPitch = 0.2;
        }
        if (c.perspective) {
            g_Palette.PerspectiveButton = BUTTON_DOWN, g_Palette.ParallelButton = BUTTON_UP;
            dlg->SwitchProjection();
        }
        ASSERT_TRUE(ExportExpectingMissingProgram()) << c.plane;
        EXPECT_EQ(g_DrawingPlane, c.planeAfter) << c.plane;
        EXPECT_DOUBLE_EQ(g_ViewYaw, c.yawAfter) << c.plane;
        EXPECT_DOUBLE_EQ(g_ViewPitch, c.pitchAfter) << c.plane;
        EXPECT_EQ(g_Palette.PerspectiveButton, c.perspective ? BUTTON_DOWN : BUTTON_UP) << c.plane;
        EXPECT_EQ(g_ExportSwitchedProjection, 0) << c.plane;
        if (c.plane == PLANE_FREE) {
            EXPECT_EQ(g_Palette.PlaneYXButton, BUTTON_DOWN);
        }
        // Perspective is switched back off so the next row starts in parallel projection.
        if (c.perspective) {
            g_Palette.PerspectiveButton = BUTTON_UP, g_Palette.ParallelButton = BUTTON_DOWN;
            dlg->SwitchProjection();
        }
    }
}

// ---------------------------------------------------------------------------
// The status line while the export runs

// The main window that notes what its status control shows after every push
// of the window's variables into the controls.
class StatusWatchingDlg : public COrtavelDlg {
public:
    // Only the direction that pushes variables into the controls is watched. A text equal to the
    // last one noted is skipped, so the list holds each change of the status control, in turn.
    void DoDataExchange(CDataExchange* pDX) override
    {
        COrtavelDlg::DoDataExchange(pDX);
        if (pDX->m_bSaveAndValidate)
            return;
        const std::string shown = GetDlgItemText(IDC_STATUS_LINE);
        if (shownTexts.empty() || shownTexts.back() != shown)
            shownTexts.push_back(shown);
    }
    std::vector<std::string> shownTexts;
};

class ExportStatusLine : public LevelExportFixture {
protected:
    // The fixture's main window is closed and replaced by the watching one, unless the base SetUp
    // already failed fatally.
    void SetUp() override
    {
        LevelExportFixture::SetUp();
        if (HasFatalFailure())
            return;
        CloseMainWindow();
        auto watching = std::make_unique<StatusWatchingDlg>();
        ASSERT_TRUE(watching->BeginModal()) << watching->StartupError();
        watched = watching.get();
        dlg = std::move(watching);
        // The new window's start set the editor's folder to the program's own.
        g_EditorFolder = folder.string();
    }
    // A stand-in test program that starts and ends at once.
    void PutTestProgram() { fs::create_symlink("/bin/true", folder / "Test.exe"); }
    StatusWatchingDlg* watched = nullptr;
};

TEST_F(ExportStatusLine, ShowsEachStepInTurnAndEndsCleared)
{
    constexpr char kProcessing[] = "Обработка проекта...";
    constexpr char kWriting[] = "Создание тестового файла...";
    constexpr char kLoading[] = "Загрузка проекта...";
    constexpr char kMissing[] = "Отсутствует тестовая программа";
    struct StatusCase {
        const char* name;
        bool buildMode;
        bool programPresent;
        std::vector<std::string> shown;
    };
    // With the program present, the run shows processing, writing and loading, then clears. With
    // it absent, the missing-program text appears before clearing. A game build shows only
    // processing, then clears, and starts nothing.
    const StatusCase kCases[] = {
        {"test run", false, true, {kProcessing, kWriting, kLoading, ""}},
        {"test program missing", false, false, {kProcessing, kWriting, kLoading, kMissing, ""}},
        {"game build", true, false, {kProcessing, ""}},
    };
    AddPolygon({{350, 250, 0}, {450, 250, 0}, {450, 350, 0}});
    for (const StatusCase& c : kCases) {
        // Test.exe is removed before each row, so a program put in by an earlier row cannot be
        // found.
        fs::remove(folder / "Test.exe");
        if (c.programPresent)
            PutTestProgram();
        else if (!c.buildMode)
            responder.ExpectMessageBox(kMissingProgramBox, IDOK, MB_ICONSTOP);
        g_BuildMode = c.buildMode ? 1 : 0;
        g_BuildFolder = folder.string();
        watched->shownTexts.clear();
        EXPECT_TRUE(dlg->ExportLevel()) << c.name;
        EXPECT_EQ(watched->shownTexts, c.shown) << c.name;
        EXPECT_EQ(dlg->GetDlgItemText(IDC_STATUS_LINE), "") << c.name;
    }
}

}  // namespace
