// The exported room that joins the editor's and the runtime's tests: the
// editor draws it, reads its static objects from a project document and
// exports it twice, from plane YZ and from plane YX; the runtime loads both
// files and finds the same geometry in its tables and on the screen.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace contract {

using Corner = std::array<double, 3>;
using Rgb = std::array<double, 3>;

// The editor's view while it draws and exports: centre (400, 300), zoom 1, no
// pan.
constexpr double kCentreX = 400.0;
constexpr double kCentreY = 300.0;
constexpr double kExportScale = 0.27;

// The screen offsets the export adds to every scaled x and y. From plane YZ
// or ZX it works in its neutral view, whose offsets scale about the centre;
// from plane YX it keeps the view's own offsets, those of zoom 1 without pan,
// so the whole level moves by the difference.
struct ExportFrame {
    double offsetX, offsetY;
};
constexpr ExportFrame kNeutralFrame = {kCentreX * (1.0 - kExportScale), kCentreY * (1.0 - kExportScale)};
constexpr ExportFrame kPlaneYXFrame = {0.0, 0.0};

// Model coordinates, as drawn: a wall across the eye's line of sight in
// plane YZ (x = 500), a textured wall beside it in the same plane and a floor
// below the eye in plane ZX (y = 380), kept off each other's corners so that
// no click snaps to them.
constexpr double kWallX = 500.0;
constexpr double kFloorY = 380.0;
inline const std::vector<Corner> kWall = {{kWallX, 220, -80}, {kWallX, 220, 80}, {kWallX, 380, 80}, {kWallX, 380, -80}};
inline const std::vector<Corner> kTexturedWall = {
    {kWallX, 220, 100}, {kWallX, 220, 180}, {kWallX, 380, 180}, {kWallX, 380, 100}};
inline const std::vector<Corner> kFloor = {
    {300, kFloorY, -80}, {480, kFloorY, -80}, {480, kFloorY, 80}, {300, kFloorY, 80}};
constexpr Rgb kWallColor = {1.0, 0.0, 0.0};
constexpr Rgb kTexturedWallColor = {1.0, 1.0, 1.0};
constexpr Rgb kFloorColor = {0.0, 0.0, 1.0};
// The textured wall's picture, a file of the test fixtures.
inline std::string TexturePath() { return std::string(ORTAVEL_FIXTURES) + "/pictures/quarters_16x16.bmp"; }

// The static objects of the project document, one triangle each: a fixed
// one the level takes in, off the wall's middle, and a collectable one
// standing on the floor.
inline const std::vector<Corner> kFixedStatic = {{490, 230, -70}, {490, 230, -40}, {490, 260, -55}};
inline const std::vector<Corner> kCollectable = {{420, 340, 30}, {420, 340, 60}, {420, 370, 45}};
constexpr Corner kCollectablePosition = {420, 370, 45};
constexpr Rgb kFixedStaticColor = {0.0, 1.0, 0.0};
constexpr Rgb kCollectableColor = {1.0, 1.0, 0.0};

// The camera stands in front of the wall and looks at it: a heading of 90
// degrees looks along the runtime's -x, which is the editor's +x mirrored.
constexpr Corner kEye = {350, 300, 0};
constexpr Corner kTarget = {450, 300, 0};
constexpr double kHeading = 90.0;

// Where a model point lands in the level: scaled, moved by the frame's
// offsets, x mirrored about the view centre, y down as in the editor.
inline Corner LevelOf(const Corner& p, const ExportFrame& frame = kNeutralFrame)
{
    const double x1 = kExportScale * p[0] + frame.offsetX;
    return {2.0 * kCentreX - x1, kExportScale * p[1] + frame.offsetY, kExportScale * p[2]};
}

// One level point as the runtime's tables hold it.
struct LevelPoint {
    Corner at;
    Rgb rgb;
    int end;
};

// A polygon's corners and the closing copy of its first.
inline void AppendPolygon(std::vector<LevelPoint>& points, const std::vector<Corner>& corners, const Rgb& rgb,
                          const ExportFrame& frame)
{
    for (const Corner& c : corners)
        points.push_back({LevelOf(c, frame), rgb, 0});
    points.push_back({LevelOf(corners.front(), frame), rgb, 1});
}

// The level points in file order: the drawn polygons in drawing order, then
// the fixed static object's points merged after them. The textured wall is
// drawn first: a textured polygon whitens its attribute slot, which is the
// closing point of the polygon before it.
inline std::vector<LevelPoint> LevelPoints(const ExportFrame& frame = kNeutralFrame)
{
    std::vector<LevelPoint> points;
    AppendPolygon(points, kTexturedWall, kTexturedWallColor, frame);
    AppendPolygon(points, kWall, kWallColor, frame);
    AppendPolygon(points, kFloor, kFloorColor, frame);
    AppendPolygon(points, kFixedStatic, kFixedStaticColor, frame);
    return points;
}

// The collectable object's points, written apart from the level's.
inline std::vector<LevelPoint> CollectablePoints(const ExportFrame& frame = kNeutralFrame)
{
    std::vector<LevelPoint> points;
    AppendPolygon(points, kCollectable, kCollectableColor, frame);
    return points;
}

// The drawn points alone, before the fixed static object's are merged.
inline int DrawnPointCount() { return static_cast<int>(kWall.size() + kTexturedWall.size() + kFloor.size()) + 3; }
// The textured wall's first level point: a polygon's texture travels with
// its first point only.
inline int TexturedWallFirstPoint() { return 1; }

// The two exports: the editor writes each into temp/Test.tst below its own
// folder, so the export from plane YX gets a folder of its own.
struct ExportedRoom {
    const char* plane;
    ExportFrame frame;
    std::string folder;
    std::string LevelPath() const { return folder + "/temp/Test.tst"; }
};
inline std::string ContractFolder() { return ORTAVEL_CONTRACT_DIR; }
inline std::vector<ExportedRoom> ExportedRooms()
{
    return {{"YZ", kNeutralFrame, ContractFolder()}, {"YX", kPlaneYXFrame, ContractFolder() + "/plane-yx"}};
}
inline std::string ContractLevelPath() { return ExportedRooms().front().LevelPath(); }

}  // namespace contract
