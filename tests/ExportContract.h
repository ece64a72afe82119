// The exported room that joins the editor's and the runtime's tests: the
// editor draws it, reads its static objects from a project document and
// exports it twice, from plane YZ and from plane YX; the runtime loads both
// files and finds the same geometry in its tables and on the screen.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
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

// ---- Wall points and paths --------------------------------------------------
// The runtime stops the player and the autonomous objects at points on the
// floor plane: the walls where they cross the eye's height and the objects'
// motion bounds, sampled `spacing` level units apart.

// A point of the floor plane in level units, x mirrored as the file holds it.
using FloorPoint = std::array<double, 2>;

// The project's stop clarity, set while the contract exports; the samples
// are spaced by it or by an autonomous object's when smaller.
constexpr double kProjectStopClarity = 7.0;
// The walking eye sits this far above the camera's point, in level units.
constexpr double kWalkEyeRise = 13.5;
inline double EyeHeight() { return kEye[1] + kWalkEyeRise / kExportScale; }

// The samples of a level line that runs along x or along z: its start, one
// every `spacing` while short of its end, then its end.
inline void AppendSamples(std::vector<FloorPoint>& samples, const Corner& from, const Corner& to, double spacing)
{
    const std::size_t axis = from[0] == to[0] ? 2 : 0;
    const double sign = to[axis] > from[axis] ? 1.0 : -1.0;
    samples.push_back({from[0], from[2]});
    for (int k = 1; sign * (to[axis] - (from[axis] + sign * k * spacing)) > 0.0; ++k) {
        FloorPoint inner = {from[0], from[2]};
        inner[axis == 0 ? 0 : 1] = from[axis] + sign * k * spacing;
        samples.push_back(inner);
    }
    samples.push_back({to[0], to[2]});
}

// Where the outline of `corners` (closed by its first) crosses height h, in
// the outline's order, each crossing found from the edge's lower end.
inline std::vector<Corner> CrossingsAt(const std::vector<Corner>& corners, double h)
{
    std::vector<Corner> crossings;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Corner& e1 = corners[i];
        const Corner& e2 = corners[(i + 1) % corners.size()];
        if (!((e1[1] < h && h < e2[1]) || (e1[1] > h && h > e2[1])))
            continue;
        const Corner& low = e1[1] < e2[1] ? e1 : e2;
        const Corner& high = e1[1] < e2[1] ? e2 : e1;
        const double t = (h - low[1]) / (high[1] - low[1]);
        crossings.push_back({low[0] + (high[0] - low[0]) * t, h, low[2] + (high[2] - low[2]) * t});
    }
    return crossings;
}

// The wall points of polygons, each meeting the eye's height twice at most:
// its wall runs from the crossing its outline meets first to the other.
inline std::vector<FloorPoint> WallPointsOf(const std::vector<std::vector<Corner>>& polygons,
                                            const ExportFrame& frame, double spacing)
{
    std::vector<FloorPoint> samples;
    for (const std::vector<Corner>& polygon : polygons) {
        const std::vector<Corner> crossings = CrossingsAt(polygon, EyeHeight());
        if (crossings.size() == 2)
            AppendSamples(samples, LevelOf(crossings[0], frame), LevelOf(crossings[1], frame), spacing);
    }
    return samples;
}

// The drawn walls in drawing order: the exports of the objects' project draw
// the room too.
inline std::vector<std::vector<Corner>> DrawnPolygons() { return {kTexturedWall, kWall, kFloor}; }

// The room's wall points: the drawn polygons', then the static objects' in
// their order, the collectable one's included.
inline std::vector<FloorPoint> RoomWallPoints(const ExportFrame& frame)
{
    std::vector<std::vector<Corner>> polygons = DrawnPolygons();
    polygons.push_back(kFixedStatic);
    polygons.push_back(kCollectable);
    return WallPointsOf(polygons, frame, kProjectStopClarity);
}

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

// ---- The built game ---------------------------------------------------------
// The room again, built as a game from plane YZ through "Собрать проект":
// the game's folder holds its executable, maps.map and Textyr with the
// textured wall's picture, and the runtime started there as a player starts
// it reads them from its working folder.
namespace built {

inline constexpr char kGameName[] = "Room";
inline std::string ParentFolder() { return ContractFolder() + "/built"; }
inline std::string GameFolder() { return ParentFolder() + "/" + kGameName; }

}  // namespace built

// ---- The lightmap -----------------------------------------------------------
// The room again, exported from plane YZ into a folder of its own, with its
// wall, its floor and its collectable object lit as a finished lightmap
// leaves them: the editor holds their atlas coordinates and the atlas image
// lies where the level file names it. The runtime reads the records and the
// image and lays the image over the wall that the eye sees. (A build lights
// only horizontal polygons; the level file takes whatever is marked lit.)
namespace lit {

using Uv = std::array<double, 2>;

// A lit polygon: its corners and their atlas coordinates (the closing copy
// repeats the first's), and where the drawing holds it.
struct LitPolygon {
    const std::vector<Corner>& corners;
    std::vector<Uv> uv;
};
inline const LitPolygon kWallLit = {kWall, {{0.1, 0.2}, {0.9, 0.15}, {0.85, 0.95}, {0.05, 0.8}}};
inline const LitPolygon kFloorLit = {kFloor, {{0.2, 0.1}, {0.7, 0.25}, {0.75, 0.6}, {0.15, 0.65}}};
inline const LitPolygon kCollectableLit = {kCollectable, {{0.3, 0.35}, {0.6, 0.4}, {0.45, 0.7}}};
// Attribute slots: the closing point of the polygon drawn before.
inline int WallAttributeSlot() { return static_cast<int>(kTexturedWall.size()) + 1; }
inline int FloorAttributeSlot() { return WallAttributeSlot() + static_cast<int>(kWall.size()) + 1; }

// A grey atlas wider than high, every texel and channel its own value, well
// below full light.
constexpr int kAtlasWidth = 3;
constexpr int kAtlasHeight = 2;
inline std::array<unsigned char, 4> TexelOf(int x, int y)
{
    const int v = 100 + 10 * (y * kAtlasWidth + x);
    return {static_cast<unsigned char>(v), static_cast<unsigned char>(v + 3), static_cast<unsigned char>(v + 6), 255};
}

// One lightmap record as the runtime holds it.
struct Record {
    int first;
    Corner at;
    Uv uv;
};

// The drawing's lit polygons in drawing order, then the static object's.
inline std::vector<Record> Records()
{
    std::vector<Record> records;
    for (const LitPolygon* polygon : {&kWallLit, &kFloorLit, &kCollectableLit})
        for (std::size_t i = 0; i <= polygon->corners.size(); ++i) {
            const std::size_t corner = i % polygon->corners.size();
            records.push_back({i == 0 ? 1 : 0, LevelOf(polygon->corners[corner]), polygon->uv[corner]});
        }
    return records;
}

inline std::string Folder() { return ContractFolder() + "/lit"; }
inline std::string LevelPath() { return Folder() + "/temp/Test.tst"; }
inline std::string ImagePath() { return Folder() + "/temp/Test.tga"; }

}  // namespace lit

// ---------------------------------------------------------------------------
// The objects' export: a project holding a controlled object with two joints,
// two autonomous objects with joints, poses, motion settings and bounds,
// boxes of view and the weapon's textures, exported from plane YZ (the
// neutral frame) with the room drawn. The runtime finds every value in its
// tables, the room's wall points and the objects' paths among them.
namespace objects {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr int kActions = 7;
constexpr int kNoJoint = -10;

// A model's points: polygons of corners, each with its colour and the joint
// its end point carries (the next polygon's, as the editor keeps them).
struct ModelPolygon {
    std::vector<Corner> corners;
    Rgb rgb;
    int joint;      // of its corners
    int endJoint;   // of its closing point
    bool textured;  // on the row before its first point
};
struct ModelPointRow {
    Corner at;
    Rgb rgb;
    int joint, end;
    double u, v;
    int textured;  // the flag of row p - 1
};
inline std::vector<ModelPointRow> Rows(const std::vector<ModelPolygon>& polygons)
{
    std::vector<ModelPointRow> rows;
    for (const ModelPolygon& polygon : polygons) {
        for (std::size_t i = 0; i <= polygon.corners.size(); ++i) {
            const bool closing = i == polygon.corners.size();
            const double u = 0.1 * static_cast<double>(rows.size() + 1);
            rows.push_back({polygon.corners[closing ? 0 : i], polygon.rgb, closing ? polygon.endJoint : polygon.joint,
                            closing ? 1 : 0, u, 1.0 - u, i == 0 && polygon.textured ? 1 : 0});
        }
    }
    return rows;
}

// One joint's pose in one action, as the editor keeps it (radians; the
// origin is the document's insertion point minus the pose's pivot).
struct Pose {
    Corner origin;
    double xy, xz, zy;
    double startXY, startXZ, startZY;  // the controlled object's only
    double frequency;
};
// Distinct values for every joint j, action k of model m.
inline Pose PoseOf(int m, int j, int k)
{
    const double base = 1.0 + m + 0.5 * j + 0.1 * k;
    return {{10.0 * base, -4.0 * base, 3.0 * base},
            0.1 * base,
            -0.05 * base,
            0.02 * base,
            0.3 * base,
            -0.2 * base,
            0.1 * base,
            4.0 + m + j + k};
}

// The controlled object: its heading in its own document and its points,
// placed about the camera's eye (kEye).
constexpr double kControlledHeadingOffset = 30.0;
constexpr double kControlledSize = 0.5;
constexpr int kControlledLastJoint = 1;
inline const std::vector<ModelPolygon> kControlledPolygons = {
    {{{360, 290, 10}, {380, 290, 10}, {370, 270, 20}}, {1.0, 0.5, 0.0}, 0, 1, true},
    {{{360, 310, -10}, {390, 320, -10}, {370, 330, -20}}, {0.0, 0.5, 1.0}, 1, kNoJoint, false},
};
constexpr Corner kFlashPoint = {395, 295, 5};

// The autonomous objects.
struct Autonomous {
    const char* name;
    Corner position, direction;
    double heading, insertHeading, size, speed, stopClarity;
    int lastJoint;
    std::vector<ModelPolygon> polygons;
    // Their motion, in the level file's order.
    int avoidWalls, avoidBounds, hitControlled, hideFar;
    double hideBeyond;
    int computeLimitOn;
    double computeBeyond;
    int lineOfSight, attackKind;
    double approachDistance, attackDistance;
    // One bound segment, press to release, in plane ZX.
    Corner boundFrom, boundTo;
    // Whether it also keeps to the bounds of the object `wallOwner`.
    int otherWallsOn, wallOwner;
};
constexpr int kNoWallOwner = -1;
inline const std::vector<Autonomous> kAutonomous = {
    {"страж", {450, 300, 60}, {450, 300, 100}, 45.0, 15.0, 1.5, 2.5, 6.0, 1,
     {{{{440, 280, 60}, {460, 280, 60}, {450, 260, 70}}, {0.2, 0.9, 0.2}, 0, 1, false},
      {{{440, 300, 50}, {460, 310, 50}, {450, 320, 40}}, {0.9, 0.2, 0.2}, 1, kNoJoint, false}},
     1, 0, 1, 0, 250.0, 1, 280.0, 1, 2, 90.0, 15.0, {420, 300, 20}, {480, 300, 20}, 0, kNoWallOwner},
    {"часовой", {300, 300, -60}, {340, 300, -60}, 20.0, 20.0, 1.0, 1.25, 3.0, 0,
     {{{{290, 290, -60}, {310, 290, -60}, {300, 270, -70}}, {0.5, 0.5, 0.5}, 0, kNoJoint, false}},
     0, 1, 0, 1, 120.0, 0, 300.0, 0, 1, 60.0, 25.0, {280, 300, -90}, {320, 300, -90}, 1, 0},
};

// Boxes of view: one group of two, the second drawn from its far corner.
inline const std::vector<std::array<Corner, 2>> kViewBoxes = {
    {Corner{300, 300, -100}, Corner{420, 300, 40}},
    {Corner{480, 300, 90}, Corner{430, 300, 50}},
};

// The weapon: a shot, two explosion frames of which the second is unset, no
// flash.
inline std::string ShotTexture() { return TexturePath(); }
inline std::vector<std::string> ExplosionFrames() { return {TexturePath(), "!?"}; }

// ---- What the level holds ------------------------------------------------

// A model point relative to the reference, turned by `degrees` about the
// vertical, in level units with x negated.
inline Corner RelativeOf(const Corner& p, const Corner& ref, double degrees)
{
    const double a = degrees / kDegreesPerRadian;
    const double dx = p[0] - ref[0], dz = p[2] - ref[2];
    return {-(dx * std::cos(a) - dz * std::sin(a)) * kExportScale, (p[1] - ref[1]) * kExportScale,
            (dx * std::sin(a) + dz * std::cos(a)) * kExportScale};
}
inline double ControlledAngle() { return kControlledHeadingOffset - kHeading; }
inline double AutonomousAngle(const Autonomous& o) { return o.insertHeading - o.heading; }

// The pose's origin in level units at the model's size, y and z turned.
inline Corner PoseOffsetOf(const Pose& pose, double size)
{
    const double s = kExportScale * size;
    return {pose.origin[0] * s, -(pose.origin[1] * s), -(pose.origin[2] * s)};
}
// The swing angles in degrees about z, y and x.
inline Corner ControlledSwingOf(const Pose& p)
{
    return {p.xy * kDegreesPerRadian, p.xz * kDegreesPerRadian, p.zy * kDegreesPerRadian};
}
inline Corner ControlledStartOf(const Pose& p)
{
    return {-p.startXY * kDegreesPerRadian, p.startXZ * kDegreesPerRadian, -p.startZY * kDegreesPerRadian};
}
inline Corner AutonomousSwingOf(const Pose& p)
{
    return {-p.xy * kDegreesPerRadian, -p.xz * kDegreesPerRadian, -p.zy * kDegreesPerRadian};
}

// A box's smaller and larger corner in level units (x mirrored).
inline std::array<double, 4> ViewBoxOf(const std::array<Corner, 2>& box)
{
    const Corner a = LevelOf(box[0]), b = LevelOf(box[1]);
    return {std::min(a[0], b[0]), std::min(a[2], b[2]), std::max(a[0], b[0]), std::max(a[2], b[2])};
}

// The samples' spacing: the project's stop clarity or a smaller one of an
// autonomous object.
inline double SampleSpacing()
{
    double spacing = kProjectStopClarity;
    for (const Autonomous& o : kAutonomous)
        spacing = std::min(spacing, o.stopClarity);
    return spacing;
}

// The wall points of the room the objects' project draws.
inline std::vector<FloorPoint> WallPoints() { return WallPointsOf(DrawnPolygons(), kNeutralFrame, SampleSpacing()); }

// An autonomous object's path: its bound from the press to the release, then
// those of the object whose bounds it borrows.
inline std::vector<FloorPoint> PathOf(std::size_t a)
{
    std::vector<FloorPoint> path;
    const Autonomous& o = kAutonomous[a];
    AppendSamples(path, LevelOf(o.boundFrom), LevelOf(o.boundTo), SampleSpacing());
    if (o.otherWallsOn == 1) {
        const Autonomous& owner = kAutonomous[static_cast<std::size_t>(o.wallOwner)];
        AppendSamples(path, LevelOf(owner.boundFrom), LevelOf(owner.boundTo), SampleSpacing());
    }
    return path;
}

inline std::string LevelPath() { return ContractFolder() + "/objects/temp/Test.tst"; }
inline std::string Folder() { return ContractFolder() + "/objects"; }

}  // namespace objects

}  // namespace contract
