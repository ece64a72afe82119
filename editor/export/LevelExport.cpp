// The level file's sections, written in file order from the scene model.
// The lightmap records are LightmapExport's, the wall points and paths
// WallPoints', the embedded objects' sections ObjectExport's.
#include "export/LevelExport.h"

#include "documents/TextFormat.h"
#include "shell/GameSettings.h"
#include "export/LevelWriter.h"
#include "export/LightmapExport.h"
#include "export/ObjectExport.h"
#include "export/WallPoints.h"
#include "geometry/Triangulation.h"
#include "shell/MaterialTables.h"
#include "shell/ObjectFields.h"
#include "shell/SceneModel.h"
#include "shell/ViewTransform.h"
#include "shell/SkeletonTables.h"

#include <cmath>
#include <string>

int g_BuildMode = 0;
std::string g_BuildFolder;

namespace {

// Merged and collectable static points carry these two integers in place of
// the blend value and the blended flag.
constexpr int kStaticBlendFields = 0;
// A triangle of a concave polygon goes as its corners and a closing copy.
constexpr int kTrianglePoints = 4;

bool IsFixed(int s) { return g_StaticStatus[s] == STATIC_FIXED; }
bool IsCollectable(int s) { return g_StaticStatus[s] == STATIC_COLLECTABLE; }

// The two sources of level polygons: the drawing's point stream and one
// static object's rows. Both keep a polygon's fields on the row before its
// first point and end it with a closing copy of that point.
struct DrawingPolygons {
    auto Outline(int first) const { return DrawingOutline(first); }
    int End(int p) const { return g_PolygonEnd[p]; }
    bool Closes(int p) const { return End(p) == 1; }
};

struct StaticPolygons {
    int s;
    auto Outline(int first) const { return StaticOutline(s, first); }
    int End(int row) const { return g_StaticPointEnd[row][s]; }
    bool Closes(int row) const { return End(row) == 1; }
};

template <class Polygons>
bool GoesAsTriangles(const Polygons& source, int first, int closing)
{
    return !OutlineIsConvex(closing - first, source.Outline(first));
}

// Calls visit(attribute, closing) for each closed polygon of points
// 1..points; returns the last closing point, 0 when none closes.
template <class Polygons, class Visit>
int ForEachExportedPolygon(const Polygons& source, int points, Visit visit)
{
    int attribute = 0;
    for (int p = 1; p <= points; ++p) {
        if (!source.Closes(p))
            continue;
        visit(attribute, p);
        attribute = p;
    }
    return attribute;
}

// How many more points than its own rows a run of polygons takes in the
// file: a concave polygon of k own points and its closing copy go as k - 2
// triangles of four points.
template <class Polygons>
int ExtraTrianglePoints(const Polygons& source, int points)
{
    int extra = 0;
    ForEachExportedPolygon(source, points, [&](int attribute, int closing) {
        const int first = attribute + 1;
        if (GoesAsTriangles(source, first, closing))
            extra += kTrianglePoints * FanTriangleCount(closing - first) - (closing - attribute);
    });
    return extra;
}

int WrittenDrawingPoints(int drawingPoints)
{
    return drawingPoints + ExtraTrianglePoints(DrawingPolygons{}, drawingPoints);
}

// Only the rows the tables hold are looked at: the limits count a static
// object before anything is written.
int WrittenStaticPoints(int s)
{
    return g_StaticPointCount[s] + ExtraTrianglePoints(StaticPolygons{s}, StaticPointLimit(s));
}

struct LevelCounts {
    int drawingPoints = 0;
    int levelPoints = 0;      // with the fixed statics merged
    int lastCollectable = -1;
    int collectableRows = 0;  // the sum of their point counts
};

LevelCounts CountLevel()
{
    LevelCounts c;
    c.drawingPoints = ExportedDrawingPointCount();
    c.levelPoints = WrittenDrawingPoints(c.drawingPoints);
    for (int s = 0; s <= g_LastStaticObject; ++s) {
        if (IsFixed(s))
            c.levelPoints += WrittenStaticPoints(s);
        if (IsCollectable(s)) {
            ++c.lastCollectable;
            c.collectableRows += WrittenStaticPoints(s);
        }
    }
    return c;
}

// ---------------------------------------------------------------------------
// Header

ExportedPoint ExportPlacement(const double* x, const double* y, const double* z, const double* dx,
                              const double* dy, const double* dz, int which)
{
    return ExportTransform(x[which], y[which], z[which], dx[which], dy[which], dz[which]);
}

void WriteGameSettings(LevelWriter& w, LevelFilePart part)
{
    for (const StoredSettingField& f : kGameSettingFields) {
        if (f.levelPart != part)
            continue;
        if (f.whole)
            w.Int(g_GameSettings.*f.whole);
        else
            w.Double(g_GameSettings.*f.real, {f.label});
    }
}

void WriteLights(LevelWriter& w)
{
    w.Int(g_LightSourceCount);
    for (int i = 0; i < g_LightSourceCount; ++i) {
        const LightSource& light = g_LightSource[i];
        w.Point(ExportTransform(light.X, light.Y, light.Z, light.DX, light.DY, light.DZ),
                {"положение источника света", i + 1});
    }
    WriteGameSettings(w, LevelFilePart::AfterLights);
}

void WriteCameras(LevelWriter& w)
{
    w.Point(ExportPlacement(g_CameraX, g_CameraY, g_CameraZ, g_CameraOffsetX, g_CameraOffsetY, g_CameraOffsetZ,
                            kPlacementPosition),
            {"положение камеры"});
    w.Point(ExportPlacement(g_CameraX, g_CameraY, g_CameraZ, g_CameraOffsetX, g_CameraOffsetY, g_CameraOffsetZ,
                            kPlacementDirection),
            {"направление камеры"});
    w.Double(g_CameraHeading, {"курс камеры"});
    // The runtime keeps this far from the walls; half the stop clarity and a half.
    w.Double((g_ControlParameters.StopClarity + 1.0) / 2.0, {"четкость остановки"});
    const ControlParameters& c = g_ControlParameters;
    for (int v : {c.ViewMode, c.CameraFollowWalk, c.CameraFollowCar})
        w.Int(v);
    for (int which : {kPlacementPosition, kPlacementDirection})
        w.Point(ExportPlacement(g_ObjectCameraX, g_ObjectCameraY, g_ObjectCameraZ, g_ObjectCameraOffsetX,
                                g_ObjectCameraOffsetY, g_ObjectCameraOffsetZ, which),
                {"камера объекта"});
}

void WriteControlParameters(LevelWriter& w)
{
    w.Int(g_ControlParameters.Scheme);
    for (const StoredControlValue& f : kStoredControlValues)
        w.Double(g_ControlParameters.*f.value, {f.label});
}

void WriteLevelHeader(LevelWriter& w, const LevelCounts& c)
{
    for (int v : {c.levelPoints, g_ControlledPointCount, g_LastAutonomousObject, AutonomousRowBound(),
                  c.lastCollectable, c.collectableRows})
        w.Int(v);
    WriteGameSettings(w, LevelFilePart::Settings);
    WriteLights(w);
    WriteCameras(w);
    WriteControlParameters(w);
    w.LineEnd();
}

// ---------------------------------------------------------------------------
// The background and the objects apart from the level

void WriteBackgroundColor(LevelWriter& w)
{
    for (double v : {g_BackgroundColorR, g_BackgroundColorG, g_BackgroundColorB})
        w.Double(v, {"цвет фона"});
}

void WriteObjectSections(LevelWriter& w)
{
    WeaponTexturesSection(w);
    ControlledObjectSection(w);
    AutonomousModelsSection(w);
    AutonomousSkeletonsSection(w);
    ViewBoxesSection(w);
}

// ---------------------------------------------------------------------------
// Level points and static objects

void WriteTextureName(LevelWriter& w, int textured, const std::string& texture)
{
    w.LineEnd();
    w.ImageName(textured == 1 ? texture : std::string(kNoTextureName));
}

// Point p with the per-polygon fields of slot `polygon` and the end flag `end`.
void WriteDrawingPoint(LevelWriter& w, int p, int polygon, int end)
{
    const Field field{"точка чертежа", p};
    w.Double(g_PointColorR[p], field);
    w.Double(g_PointColorG[p], field);
    w.Double(g_PointColorB[p], field);
    w.Double(g_PointBlend[p], field);
    w.Int(g_PolygonTransparent[polygon]);
    w.Point(ExportTransform(g_PointX[p], g_PointY[p], g_PointZ[p], g_PointViewOffsetX[p], g_PointViewOffsetY[p],
                            g_PointViewOffsetZ[p]),
            field);
    w.Int(end);
    w.Double(g_PointTexU[p], field);
    w.Double(g_PointTexV[p], field);
    w.Int(g_PolygonTextured[polygon]);
    WriteTextureName(w, g_PolygonTextured[polygon], g_PolygonTexture[polygon]);
}

// Static points stand where the object stands in the project: its placement
// is already in them. Row k takes its polygon's fields from row `polygon`.
void WriteStaticPoint(LevelWriter& w, int s, int k, int polygon, int end)
{
    const Field field{"цвет, положение или текстура", k, s};
    const ObjectPointCells point = StaticPointCells(s, k);
    // The cells of the point after row `polygon` carry that row's texture.
    const ObjectPointCells owner = StaticPointCells(s, polygon + 1);
    w.Double(point.colorR, field);
    w.Double(point.colorG, field);
    w.Double(point.colorB, field);
    w.Int(kStaticBlendFields);
    w.Int(kStaticBlendFields);
    w.Point(ExportTransform(point.x, point.y, point.z, point.offsetX, point.offsetY, point.offsetZ), field);
    w.Int(end);
    w.Double(point.u, field);
    w.Double(point.v, field);
    w.Int(owner.textured);
    WriteTextureName(w, owner.textured, owner.texture);
}

// The runtime fills a polygon from its first point, which covers a concave
// one's notches and holes; such a polygon goes as its triangles, each closed
// by a copy of its first corner, with the polygon's own fields.
template <class Polygons, class WriteTriangleCorner>
void ForEachTrianglePoint(const Polygons& source, int first, int k, WriteTriangleCorner write)
{
    ForEachPolygonTriangle(k, source.Outline(first), [&](int a, int b, int c) {
        write(first + a, 0), write(first + b, 0), write(first + c, 0), write(first + a, 1);
    });
}

// Writes one polygon through write(point, polygon, end): as its own points,
// each with the fields of the row before it, or as its triangles.
template <class Polygons, class WritePoint>
void WritePolygon(const Polygons& source, int attribute, int closing, WritePoint write)
{
    const int first = attribute + 1;
    if (!GoesAsTriangles(source, first, closing)) {
        for (int p = first; p <= closing; ++p)
            write(p, p - 1, source.End(p));
        return;
    }
    ForEachTrianglePoint(source, first, closing - first, [&](int p, int end) { write(p, attribute, end); });
}

void WriteDrawingPolygon(LevelWriter& w, int attribute, int closing)
{
    WritePolygon(DrawingPolygons{}, attribute, closing,
                 [&w](int p, int polygon, int end) { WriteDrawingPoint(w, p, polygon, end); });
}

// Rows after the last closing one form no polygon and go as they are.
void WriteStaticPoints(LevelWriter& w, int s)
{
    const StaticPolygons source{s};
    const auto write = [&w, s](int k, int polygon, int end) { WriteStaticPoint(w, s, k, polygon, end); };
    const int lastClosing = ForEachExportedPolygon(source, StaticPointLimit(s), [&](int attribute, int closing) {
        WritePolygon(source, attribute, closing, write);
    });
    for (int k = lastClosing + 1; k <= g_StaticPointCount[s]; ++k)
        write(k, k - 1, source.End(k));
}

void WriteLevelPoints(LevelWriter& w, const LevelCounts& c)
{
    ForEachExportedPolygon(DrawingPolygons{}, c.drawingPoints,
                           [&w](int attribute, int closing) { WriteDrawingPolygon(w, attribute, closing); });
    for (int s = 0; s <= g_LastStaticObject; ++s)
        if (IsFixed(s))
            WriteStaticPoints(w, s);
}

void WriteStaticObjects(LevelWriter& w)
{
    for (int s = 0; s <= g_LastStaticObject; ++s) {
        if (!IsCollectable(s))
            continue;
        w.Int(WrittenStaticPoints(s));
        w.Point(ExportTransform(g_StaticPositionX[s], g_StaticPositionY[s], g_StaticPositionZ[s],
                                g_StaticPositionOffsetX[s], g_StaticPositionOffsetY[s], g_StaticPositionOffsetZ[s]),
                {"положение", 0, s});
        WriteStaticPoints(w, s);
    }
}

std::string LimitText(const std::string& what, int count, int limit)
{
    return "Уровень не записан: " + what + " — " + std::to_string(count) + ", а тестовая программа вмещает не более " +
           std::to_string(limit) + ".";
}

// The skeletons, boxes of view and explosion frames: their counts are the
// runtime's table sizes too.
std::string ObjectLimitProblem()
{
    if (g_ControlledPointCount != 0 && g_ControlledLastJoint + 1 > kRuntimeMaxJoints)
        return LimitText("шарниров управляемого объекта", g_ControlledLastJoint + 1, kRuntimeMaxJoints);
    for (int a = 0; a <= g_LastAutonomousObject; ++a)
        if (g_AutonomousLastJoint[a] + 1 > kRuntimeMaxJoints)
            return LimitText("шарниров автономного объекта «" + g_AutonomousName[a] + "»",
                             g_AutonomousLastJoint[a] + 1, kRuntimeMaxJoints);
    if (g_ExplosionTextureCount > kRuntimeMaxExplosionFrames)
        return LimitText("кадров взрыва", g_ExplosionTextureCount, kRuntimeMaxExplosionFrames);
    if (g_LastViewBoxGroup + 1 > kRuntimeMaxViewBoxGroups)
        return LimitText("групп боксов видимости", g_LastViewBoxGroup + 1, kRuntimeMaxViewBoxGroups);
    for (int g = 0; g <= g_LastViewBoxGroup; ++g)
        if (g_LastViewBox[g] + 1 > kRuntimeMaxViewBoxes)
            return LimitText("боксов видимости в группе " + std::to_string(g + 1), g_LastViewBox[g] + 1,
                             kRuntimeMaxViewBoxes);
    return {};
}

}  // namespace

ExportedPoint ExportTransform(double x, double y, double z, double dx, double dy, double dz)
{
    const WindowRule rule = CurrentWindowRule(kExportScale);
    return {MirroredAboutViewCentre(rule.X(x, dx)), rule.Y(y, dy), rule.Depth(z, dz)};
}

std::string BuildImageName(const std::string& path)
{
    if (g_BuildMode != 1)
        return path;
    const std::size_t separator = path.find_last_of("\\/");
    const std::string fileName = separator == std::string::npos ? path : path.substr(separator + 1);
    if (fileName.empty())
        return path;
    return kBuiltImageFolder + fileName;
}

int ExportedDrawingPointCount()
{
    for (int p = g_PointCount; p > 0; --p)
        if (g_PolygonEnd[p] == 1)
            return p;
    return 0;
}

std::string LevelFilePath()
{
    if (g_BuildMode == 1)
        return g_BuildFolder + "/" + kBuiltLevelFileName;
    return g_EditorFolder + kTestLevelFile;
}

std::string LevelLimitProblem()
{
    const LevelCounts c = CountLevel();
    if (c.levelPoints > kRuntimeMaxLevelPoints)
        return LimitText("точек уровня (с неподвижными объектами)", c.levelPoints, kRuntimeMaxLevelPoints);
    if (g_ControlledPointCount > kRuntimeMaxControlledPoints)
        return LimitText("точек управляемого объекта", g_ControlledPointCount, kRuntimeMaxControlledPoints);
    if (c.lastCollectable + 1 > kRuntimeMaxCollectables)
        return LimitText("подбираемых объектов", c.lastCollectable + 1, kRuntimeMaxCollectables);
    if (g_LastAutonomousObject + 1 > kRuntimeMaxAutonomousObjects)
        return LimitText("автономных объектов", g_LastAutonomousObject + 1, kRuntimeMaxAutonomousObjects);
    for (int a = 0; a <= g_LastAutonomousObject; ++a)
        if (g_AutonomousPointCount[a] > kRuntimeMaxObjectPoints)
            return LimitText("точек автономного объекта «" + g_AutonomousName[a] + "»", g_AutonomousPointCount[a],
                             kRuntimeMaxObjectPoints);
    for (int s = 0; s <= g_LastStaticObject; ++s)
        if (IsCollectable(s) && WrittenStaticPoints(s) > kRuntimeMaxObjectPoints)
            return LimitText("точек подбираемого объекта «" + g_StaticName[s] + "»", WrittenStaticPoints(s),
                             kRuntimeMaxObjectPoints);
    if (const int records = LightmapRecordCount(); records > kRuntimeMaxLightmapVertices)
        return LimitText("вершин карты освещения", records, kRuntimeMaxLightmapVertices);
    return ObjectLimitProblem();
}

bool WriteLevelFile(std::string& bytes, std::string& problem, std::vector<std::string>* images)
{
    WallAndPathSamples samples;
    if (!SampleWallsAndPaths(samples, problem))
        return false;
    const LevelCounts counts = CountLevel();
    LevelWriter w(bytes, images);
    WriteLevelHeader(w, counts);
    LightmapSection(w);
    WriteWallPointsSection(w, samples);
    WriteAutonomousMotionSection(w, samples);
    WriteAutonomousPathsSection(w, samples);
    WriteBackgroundColor(w);
    WriteObjectSections(w);
    WriteLevelPoints(w, counts);
    WriteStaticObjects(w);
    return !w.Problem(problem);
}

// The names come from the writer itself, so that a game build copies exactly
// the images its level file names.
bool LevelImagePaths(std::vector<std::string>& images, std::string& problem)
{
    images.clear();
    problem = LevelLimitProblem();
    if (!problem.empty())
        return false;
    std::string scratch;
    return WriteLevelFile(scratch, problem, &images);
}
