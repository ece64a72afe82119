/*
 * Loads a level. The file's bytes are read whole, and LevelReader walks its sections in a fixed
 * order into the global runtime tables, sizing each table from a checked count before storing into
 * it. After a successful read, DeriveStartValues runs and the wall grid is built. A failed read
 * resets the tables and passes the section, message and line to ShowRuntimeError. LoadLevel then
 * runs the later steps in the order they depend on: polygons are closed before the arrays and
 * triangles are built from the level points, and CompactBlendedPolygons, which overwrites those
 * points, runs last.
 */
#include "runtime/LevelLoader.h"

#include "runtime/Angles.h"
#include "runtime/LevelArrays.h"
#include "runtime/LevelFile.h"
#include "runtime/ModelFills.h"
#include "runtime/NameMap.h"
#include "runtime/RuntimeErrors.h"
#include "runtime/RuntimeTables.h"
#include "runtime/RuntimeTextures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string_view>

namespace {

// A heading of 270 degrees looks along +x.
constexpr double kHeadingOfZeroAngle = 270.0;
// The joint of a model point tied to no joint. CheckJoint accepts it besides 0..kMaxJoints - 1,
// and a ModelPoint starts with it.
constexpr int kNoJoint = -10;
// The last joint index of an object without joints: its pose loop reads nothing.
constexpr int kNoJoints = -1;
// Only this flag value makes ReadLightmaps read vertex records. It is stored as g_LightmapPresent
// only after all of them are read.
constexpr int kLightmapsPresent = 1;
// A muzzle-flash flag of exactly 1 is followed by the three coordinates of the flash point.
constexpr int kFlagOn = 1;
// In these two view modes, DeriveStartValues puts the chase camera at the object camera's eye and
// aims at the start eye. Other modes aim at the start target.
constexpr int kViewWalkObject = 3;
constexpr int kViewCarObject = 4;
// DeriveStartValues multiplies the walk turn factor by 10 and takes a third of the result as the
// turn step. For example, 0.5 in the file gives 5 and a step of about 1.67.
constexpr double kTurnFactorScale = 10.0;
constexpr double kTurnRateDivisor = 3.0;
// The wide obstacle radius is 2.5 times the obstacle radius, and the fast camera step is 10 times
// the walk camera step.
constexpr double kWideObstacleFactor = 2.5;
constexpr double kFastCameraStepFactor = 10.0;
// The wall grid's cells are this many obstacle radii wide: a test reads a few
// more cells, but fewer of the points beside its square, such as a corridor's
// walls beside the chase camera's march.
constexpr double kWallGridCellRadii = 0.5;
// Roam timers start at most here; the seed's divisor comes from the actor's
// index (this table for the first four, the index itself for the others).
constexpr int kRoamTimerLimit = 430;
// RoamTimerSeed divides by half of each entry, using integer division: 5, 2, 6 and 3 for actors 0
// to 3.
constexpr int kRoamDivisors[] = {10, 5, 13, 7};
// A level file is a few megabytes; refuse to pull anything absurd into memory.
constexpr std::size_t kMaxLevelFileBytes = 512u * 1024 * 1024;

// Tokens per record, for the check that the file can hold what it declares.
constexpr int kLightmapRecordTokens = 6;
// Lower bounds on tokens per record, used by CheckFits. A level point is three colours,
// transparency, blend flag, three coordinates, end flag, u, v, textured flag and name, 13 in all.
// A pose is its offsets and angles plus the duration.
constexpr int kPathPointTokens = 2;
constexpr int kObjectPointMinTokens = 10;  // without the colour triple
constexpr int kLevelPointTokens = 13;
constexpr int kActorPoseTokens = 7;
constexpr int kPlayerPoseTokens = 10;

// One player or actor model record. The colour triple is read only at a polygon's first point. The
// reading loops reuse a single ModelPoint, so the later points of a polygon keep the colour read
// there.
struct ModelPoint {
    double r = 0, g = 0, b = 0;  // the running colour of the polygon
    int joint = kNoJoint;
    double x = 0, y = 0, z = 0;
    int end = 0;
    double u = 0, v = 0;
    int textured = 0;
    std::string texture;
};

// One level or collectable record. The texture name stays a view into the file text, so it is
// valid only while that text lives, and it is converted to UTF-8 when stored.
struct LevelPoint {
    double r = 0, g = 0, b = 0;
    double transparency = 0;
    int blended = 0;
    double x = 0, y = 0, z = 0;
    int end = 0;
    double u = 0, v = 0;
    int textured = 0;
    std::string_view textureBytes;  // as the file holds them
};

// Poses divide their angle by a duration. A duration of 0, or a quotient
// too large for a double, holds the joint still rather than swinging it to
// infinity.
double PoseStep(double angle, double duration)
{
    // For example, an angle of 90 over a duration of 30 gives a step of 3, while 1e300 over 1e-300
    // overflows to infinity and gives 0.
    if (duration == 0.0)
        return 0.0;
    const double step = angle / duration;
    return std::isfinite(step) ? step : 0.0;
}

int RoamTimerSeed(int actor, int wholeX)
{
    // Actors 0 to 3 take their table entry, and later actors use their own index. The divisor is
    // halved before use.
    const int divisor = actor < static_cast<int>(std::size(kRoamDivisors)) ? kRoamDivisors[actor] : actor;
    long long seed = std::llabs(static_cast<long long>(wholeX));
    // The absolute whole x is divided until it is at most 430. For actor 0 at x 12345, dividing by
    // 5 gives 2469, then 493, then 98, which is the seed.
    while (seed > kRoamTimerLimit)
        seed /= divisor / 2;
    return static_cast<int>(seed);
}

// A built game reads its level in the working folder: every box about the
// level file says which, whatever it found there.
std::string WholePath(const std::string& path)
{
    // When the absolute path cannot be formed, the path is shown as given.
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    return error ? path : whole.string();
}

template <typename T>
void Resize(std::vector<T>& table, int size, const T& fill = T{})
{
    // assign replaces every element, so no value from an earlier level survives the resize.
    table.assign(static_cast<std::size_t>(size), fill);
}

// Reads the sections in file order into the tables. Every count is checked
// against its table before anything is stored under it.
class LevelReader {
public:
    explicit LevelReader(std::string_view text) : m_file(text) {}

    bool ReadAll()
    {
        // The && chain stops at the first section that fails, so m_section still names that
        // section when Error is built.
        return ReadHeader() && ReadLightmaps() && ReadWallPoints() && ReadActorMotion() && ReadActorPaths() &&
               ReadBackground() && ReadWeapon() && ReadControlledObject() && ReadActorModels() &&
               ReadActorSkeletons() && ReadViewBoxes() && ReadLevelPoints() && ReadCollectables() && ReadEnd();
    }

    // Joins the failing section's name to the reader's message, which already carries the line
    // number.
    std::string Error() const { return std::string("раздел «") + m_section + "»: " + m_file.Error(); }

private:
    bool Int(int& value) { return m_file.ReadInt(value); }
    bool Double(double& value) { return m_file.ReadDouble(value); }
    bool Name(std::string& text) { return m_file.ReadName(text); }
    // Reads in list order and stops at the first failure, leaving the later targets untouched.
    bool Doubles(std::initializer_list<double*> values)
    {
        for (double* value : values)
            if (!Double(*value))
                return false;
        return true;
    }
    bool Ints(std::initializer_list<int*> values)
    {
        for (int* value : values)
            if (!Int(*value))
                return false;
        return true;
    }

    bool Fail(const std::string& message)
    {
        m_file.Fail(message);
        return false;
    }

    bool CheckRange(int value, int low, int high, const char* what)
    {
        // Both bounds are inclusive, so a last-actor index of -1, meaning no actors, passes the
        // check.
        if (value >= low && value <= high)
            return true;
        return Fail(std::string(what) + " " + std::to_string(value) + " вне пределов " + std::to_string(low) +
                    ".." + std::to_string(high));
    }

    // Nothing lies between the near plane and a clip depth at it or before
    // it, and a depth near the largest double overflows the projection.
    bool CheckClipDepth(double depth)
    {
        // The range is open at kNearPlane and closed at kMaxClipDepth.
        if (depth > kNearPlane && depth <= kMaxClipDepth)
            return true;
        std::ostringstream text;
        text << "глубина отсечения " << depth << " вне пределов (" << kNearPlane << "; " << std::fixed
             << std::setprecision(0) << kMaxClipDepth << "]";
        return Fail(text.str());
    }

    // A file too short for the records it declares is cut off: say so before
    // allocating for them.
    bool CheckFits(long long records, int tokensPerRecord, const char* what)
    {
        // A zero or negative count needs no bytes.
        if (records <= 0)
            return true;
        // Each token takes at least one byte plus a separator, except the last. For example, 100
        // wall points of 2 tokens need 100 × 2 × 2 - 1 = 399 bytes left. The long long product
        // keeps large declared counts from wrapping.
        const long long needed = records * tokensPerRecord * static_cast<long long>(kMinTokenBytes) - 1;
        if (needed <= static_cast<long long>(m_file.Remaining()))
            return true;
        return Fail(std::string(what) + ": файл обрывается раньше объявленных записей");
    }

    bool CheckJoint(int joint)
    {
        // -10 means no joint. -1 and kMaxJoints are refused.
        if (joint == kNoJoint || (joint >= 0 && joint < kMaxJoints))
            return true;
        return Fail("шарнир " + std::to_string(joint) + " вне пределов");
    }

    bool ReadHeader();
    bool ReadSettings();
    bool ReadCameras();
    bool ReadControls();
    bool ReadLightmaps();
    bool ReadWallPoints();
    bool ReadActorMotion();
    bool ReadActorPaths();
    bool ReadBackground();
    bool ReadWeapon();
    bool ReadControlledObject();
    bool ReadPlayerPoses();
    bool ReadActorModels();
    bool ReadActorHeader(int actor);
    bool ReadActorSkeletons();
    bool ReadViewBoxes();
    bool ReadLevelPoints();
    bool ReadCollectables();
    bool ReadCollectable(int object);
    bool ReadEnd();
    bool ReadModelPoint(bool polygonStart, ModelPoint& point);
    bool ReadLevelPoint(bool mergedFields, LevelPoint& point);
    int LevelNameIndex(std::string_view bytes);

    LevelFile m_file;
    // The level points' names: each distinct one is converted and stored
    // once, and a point names the one before it most of the time.
    NameMap<int> m_levelNames;
    std::string_view m_lastLevelName;
    int m_lastLevelNameIndex = -1;
    const char* m_section = "";
    int m_actorRowBound = 0;        // M
    int m_collectableRowBound = 0;  // T
};

bool LevelReader::ReadHeader()
{
    m_section = "заголовок";
    int levelPoints = 0;
    int playerPoints = 0;
    // Each count is range-checked and fitted to the remaining bytes before any table is sized by
    // it.
    if (!Int(levelPoints) || !CheckRange(levelPoints, 0, kMaxLevelPoints, "число точек уровня") ||
        !CheckFits(levelPoints, kLevelPointTokens, "точки уровня"))
        return false;
    if (!Int(playerPoints) || !CheckRange(playerPoints, 0, kMaxPlayerPoints, "число точек управляемого объекта") ||
        !CheckFits(playerPoints, kObjectPointMinTokens, "точки управляемого объекта"))
        return false;
    // The row bounds M and T are kept as read. ReadHeader clamps them when sizing rows, and the
    // model readers limit each count by the smaller of the bound and the capacity.
    if (!Int(g_LastActorIndex) || !CheckRange(g_LastActorIndex, -1, kMaxActors - 1, "последний автономный объект") ||
        !Int(m_actorRowBound))
        return false;
    if (!Int(g_LastCollectableIndex) ||
        !CheckRange(g_LastCollectableIndex, -1, kMaxCollectables - 1, "последний отдельный объект") ||
        !Int(m_collectableRowBound))
        return false;

    g_LevelPointCount = levelPoints;
    WidenFilledRows({levelPoints, 0, 0});
    if (levelPoints > 0) {
        // Level point tables get kLevelTableSlack entries beyond the count. ReadLevelPoints later
        // rebuilds the coordinate columns itself.
        const int size = levelPoints + kLevelTableSlack;
        g_LevelPointTextureName.assign(static_cast<std::size_t>(size));
        Resize(g_LevelPointTextureId, size);
        Resize(g_LevelPointImage, size);
    }
    g_PlayerPointCount = playerPoints;
    if (playerPoints > 0) {
        // Player tables start at index 0, so count + 1 entries hold points 1..count.
        const int size = playerPoints + 1;
        for (auto* table : {&g_PlayerPointX, &g_PlayerPointY, &g_PlayerPointZ, &g_PlayerPointColorR,
                            &g_PlayerPointColorG, &g_PlayerPointColorB, &g_PlayerPointU, &g_PlayerPointV})
            Resize(*table, size);
        Resize(g_PlayerPointJoint, size);
        Resize(g_PlayerPointEnd, size);
        Resize(g_PlayerPointTextured, size);
        Resize(g_PlayerPointTextureName, size);
        Resize(g_PlayerPointTextureId, size);
        Resize(g_PlayerPointImage, size);
        // Marks the row before point 1 as a polygon end, so the first point reads its colour
        // triple.
        g_PlayerPointEnd[0] = 1;
    }
    if (g_LastActorIndex >= 0) {
        // No model may exceed the smaller of M and the table's capacity.
        const int rows = std::clamp(m_actorRowBound, 0, kMaxActorPoints) + 2;
        const int actors = g_LastActorIndex + 1;
        Resize(g_ActorPointCount, actors);
        for (auto* table : {&g_ActorPointX, &g_ActorPointY, &g_ActorPointZ, &g_ActorPointColorR, &g_ActorPointColorG,
                            &g_ActorPointColorB, &g_ActorPointU, &g_ActorPointV})
            table->Assign(rows, actors);
        g_ActorPointJoint.Assign(rows, actors);
        g_ActorPointEnd.Assign(rows, actors);
        g_ActorPointTextured.Assign(rows, actors);
        g_ActorPointTextureName.Assign(rows, actors);
        g_ActorPointTextureId.Assign(rows, actors);
        g_ActorPointImage.Assign(rows, actors);
    }
    if (g_LastCollectableIndex >= 0) {
        // Collectables follow the same rule, using T and kMaxCollectablePoints.
        const int rows = std::clamp(m_collectableRowBound, 0, kMaxCollectablePoints) + 2;
        const int objects = g_LastCollectableIndex + 1;
        Resize(g_CollectablePointCount, objects);
        for (auto* table : {&g_CollectablePointX, &g_CollectablePointY, &g_CollectablePointZ, &g_CollectablePointR,
                            &g_CollectablePointG, &g_CollectablePointB, &g_CollectablePointU, &g_CollectablePointV})
            table->Assign(rows, objects);
        g_CollectablePointEnd.Assign(rows, objects);
        g_CollectablePointTextured.Assign(rows, objects);
        g_CollectablePointTextureName.Assign(rows, objects);
        g_CollectablePointTextureId.Assign(rows, objects);
        g_CollectablePointImage.Assign(rows, objects);
    }
    // Settings, cameras and controls follow the counts inside the header section, in this order.
    return ReadSettings() && ReadCameras() && ReadControls();
}

bool LevelReader::ReadSettings()
{
    auto& s = g_LevelSettings;
    // The file fixes this field order: five ints, the two screen flags, the clip depth, then five
    // more ints.
    if (!Ints({&s.ResolutionIndex, &s.LocalLighting, &s.BackgroundLighting, &s.Smoothing, &s.FieldOfView}) ||
        !CheckRange(s.FieldOfView, kMinFieldOfView, kMaxFieldOfView, "перспектива обзора") ||
        !Ints({&s.FullScreen, &s.ChangeResolutionInWindow}) || !Double(s.ClipDepth) || !CheckClipDepth(s.ClipDepth) ||
        !Ints({&s.ReadDistance, &s.LimitReadDistance, &s.QualityFilter, &s.Fog, &s.HideBackFaces}))
        return false;
    if (!Int(g_LightCount) || !CheckRange(g_LightCount, 0, kMaxLights, "число источников света"))
        return false;
    // Light positions go to indices 0..count-1.
    for (int light = 0; light < g_LightCount; ++light)
        if (!Doubles({&g_LightX[light], &g_LightY[light], &g_LightZ[light]}))
            return false;
    return Doubles({&s.LocalLightLevel, &s.BackgroundLightLevel});
}

bool LevelReader::ReadCameras()
{
    auto& c = g_LevelControls;
    return Doubles({&g_StartEyeX, &g_StartEyeY, &g_StartEyeZ, &g_StartTargetX, &g_StartTargetY, &g_StartTargetZ,
                    &g_StartHeading, &g_ObstacleRadius}) &&
           Ints({&c.ViewMode, &c.CameraFollowWalk, &c.CameraFollowCar}) &&
           Doubles({&g_ObjectCameraEyeX, &g_ObjectCameraEyeY, &g_ObjectCameraEyeZ, &g_ObjectCameraTargetX,
                    &g_ObjectCameraTargetY, &g_ObjectCameraTargetZ});
}

bool LevelReader::ReadControls()
{
    auto& c = g_LevelControls;
    return Int(c.Scheme) &&
           Doubles({&c.WalkMaxSpeed, &c.WalkTurnFactor, &c.WalkAcceleration, &c.WalkLookDown, &c.WalkLookUp,
                    &c.WalkCrouchDepth, &c.WalkJumpHeight, &c.WalkHitSpeedLoss, &c.WalkHitSlideAngle,
                    &c.CarMaxSpeed, &c.CarTurnFactor, &c.CarAcceleration, &c.CarFastAcceleration,
                    &c.CarSteeringReturn, &c.CarBrake, &c.CarReverseBrake, &c.CarInertia, &c.CarSteeringRate,
                    &c.CarFastSteeringRate, &c.CarFastTurnFactor, &c.CarRollFactor, &c.CarHitTurnaround,
                    &c.CarHitSpeedLoss, &c.CarHitSlideAngle, &c.CarMaxSway, &c.CarEngineShake});
}

bool LevelReader::ReadLightmaps()
{
    m_section = "карты освещения";
    int flag = 0;
    if (!Int(flag))
        return false;
    // Any flag but 1 ends the section after the flag.
    if (flag != kLightmapsPresent)
        return true;
    int count = 0;
    if (!Int(count) || !CheckRange(count, 0, kMaxLightmapVertices, "число вершин карт освещения") ||
        !CheckFits(count, kLightmapRecordTokens, "вершины карт освещения"))
        return false;
    // The tables get count + 1 entries, though the records fill only 0..count-1.
    Resize(g_LightmapFirst, count + 1);
    for (auto* table : {&g_LightmapX, &g_LightmapY, &g_LightmapZ, &g_LightmapU, &g_LightmapV})
        Resize(*table, count + 1);
    for (int i = 0; i < count; ++i)
        if (!Int(g_LightmapFirst[i]) ||
            !Doubles({&g_LightmapX[i], &g_LightmapY[i], &g_LightmapZ[i], &g_LightmapU[i], &g_LightmapV[i]}))
            return false;
    // The lightmap path follows the records. The flag and the count are stored only once the path
    // is read.
    if (!Name(g_LightmapPath))
        return false;
    g_LightmapPresent = flag;
    g_LightmapVertexCount = count;
    return true;
}

bool LevelReader::ReadWallPoints()
{
    m_section = "точки стен";
    int count = 0;
    if (!Int(count) || !CheckRange(count, 0, kMaxWallPoints, "число точек стен") ||
        !CheckFits(count, kPathPointTokens, "точки стен"))
        return false;
    Resize(g_WallPointX, count + 1);
    Resize(g_WallPointZ, count + 1);
    // Wall points fill indices 1..count, and index 0 stays zero.
    for (int p = 1; p <= count; ++p)
        if (!Doubles({&g_WallPointX[p], &g_WallPointZ[p]}))
            return false;
    g_WallPointCount = count;
    return true;
}

bool LevelReader::ReadActorMotion()
{
    m_section = "движение автономных объектов";
    if (g_LastActorIndex < 0)
        return true;
    Resize(g_ActorPathCount, g_LastActorIndex + 1);
    int longestPath = 0;
    long long allPathPoints = 0;
    // Each actor's motion settings are followed by its path length. The path points themselves
    // come in the next section.
    for (int a = 0; a <= g_LastActorIndex; ++a) {
        if (!Ints({&g_ActorAvoidWalls[a], &g_ActorAvoidBounds[a], &g_ActorHitControlled[a], &g_ActorHideFar[a]}) ||
            !Double(g_ActorHideBeyond[a]) || !Int(g_ActorComputeLimitOn[a]) || !Double(g_ActorComputeBeyond[a]) ||
            !Ints({&g_ActorLineOfSight[a], &g_ActorAttackKind[a]}) ||
            !Doubles({&g_ActorApproachDistance[a], &g_ActorAttackDistance[a]}))
            return false;
        int& pathCount = g_ActorPathCount[a];
        if (!Int(pathCount) || !CheckRange(pathCount, 0, kMaxPathPoints, "число точек пути"))
            return false;
        longestPath = std::max(longestPath, pathCount);
        allPathPoints += pathCount;
    }
    // One check covers the total of all actors' path points, because they are read back to back.
    if (!CheckFits(allPathPoints, kPathPointTokens, "точки путей"))
        return false;
    if (longestPath >= 1) {
        // The rows hold path points 1..longest and the columns are actors. With no path points,
        // the tables are left unsized and ReadActorPaths reads nothing.
        g_ActorPathX.Assign(longestPath + 2, g_LastActorIndex + 1);
        g_ActorPathZ.Assign(longestPath + 2, g_LastActorIndex + 1);
    }
    return true;
}

bool LevelReader::ReadActorPaths()
{
    m_section = "пути автономных объектов";
    // Points are read actor by actor, each from 1 to that actor's own count.
    for (int a = 0; a <= g_LastActorIndex; ++a)
        for (int k = 1; k <= g_ActorPathCount[a]; ++k)
            if (!Doubles({&g_ActorPathX[k][a], &g_ActorPathZ[k][a]}))
                return false;
    return true;
}

bool LevelReader::ReadBackground()
{
    m_section = "цвет фона";
    return Doubles({&g_ClearColorR, &g_ClearColorG, &g_ClearColorB});
}

bool LevelReader::ReadWeapon()
{
    m_section = "текстуры оружия";
    int frames = 0;
    if (!Int(g_ShotFlag) || !Name(g_ShotTextureName) || !Int(frames) ||
        !CheckRange(frames, 0, kMaxExplosionFrames, "число кадров взрыва"))
        return false;
    // Explosion texture names fill indices 0..frames-1.
    for (int frame = 0; frame < frames; ++frame)
        if (!Name(g_ExplosionTextureName[frame]))
            return false;
    g_ExplosionFrameCount = frames;
    return Int(g_FlashFlag) && Name(g_FlashTextureName);
}

bool LevelReader::ReadModelPoint(bool polygonStart, ModelPoint& point)
{
    // polygonStart is true when the point before has end flag 1, so only a polygon's first point
    // carries colour.
    if (polygonStart && !Doubles({&point.r, &point.g, &point.b}))
        return false;
    return Int(point.joint) && CheckJoint(point.joint) && Doubles({&point.x, &point.y, &point.z}) &&
           Int(point.end) && Doubles({&point.u, &point.v}) && Int(point.textured) && Name(point.texture);
}

bool LevelReader::ReadPlayerPoses()
{
    // kNoJoints (-1) gives zero joints, and so no pose records and a fit check of nothing.
    if (!Int(g_PlayerLastJoint) || !CheckRange(g_PlayerLastJoint, kNoJoints, kMaxJoints - 1, "последний шарнир") ||
        !CheckFits((g_PlayerLastJoint + 1) * kJointActions, kPlayerPoseTokens, "позы шарниров"))
        return false;
    for (int j = 0; j <= g_PlayerLastJoint; ++j)
        for (int k = 0; k < kJointActions; ++k) {
            // Every record overwrites the shared g_PoseDuration, so each step is taken at once
            // from its own record's duration. The second angle set gets no step here.
            if (!Doubles({&g_PlayerPoseOffsetX[j][k], &g_PlayerPoseOffsetY[j][k], &g_PlayerPoseOffsetZ[j][k],
                          &g_PlayerPoseAngleA1[j][k], &g_PlayerPoseAngleB1[j][k], &g_PlayerPoseAngleC1[j][k],
                          &g_PlayerPoseAngleA2[j][k], &g_PlayerPoseAngleB2[j][k], &g_PlayerPoseAngleC2[j][k],
                          &g_PoseDuration}))
                return false;
            g_PlayerPoseStepA1[j][k] = PoseStep(g_PlayerPoseAngleA1[j][k], g_PoseDuration);
            g_PlayerPoseStepB1[j][k] = PoseStep(g_PlayerPoseAngleB1[j][k], g_PoseDuration);
            g_PlayerPoseStepC1[j][k] = PoseStep(g_PlayerPoseAngleC1[j][k], g_PoseDuration);
        }
    return true;
}

bool LevelReader::ReadControlledObject()
{
    m_section = "управляемый объект";
    // With no player points, the whole section is absent from the file, including the heading
    // offset, the poses and the flash point.
    if (g_PlayerPointCount == 0)
        return true;
    int flashPoint = 0;
    if (!Double(g_PlayerHeadingOffset) || !ReadPlayerPoses() || !Int(flashPoint))
        return false;
    if (flashPoint == kFlagOn && !Doubles({&g_MuzzleFlashX, &g_MuzzleFlashY, &g_MuzzleFlashZ}))
        return false;
    ModelPoint point;
    for (int p = 1; p <= g_PlayerPointCount; ++p) {
        if (!ReadModelPoint(g_PlayerPointEnd[p - 1] == 1, point))
            return false;
        g_PlayerPointColorR[p] = point.r;
        g_PlayerPointColorG[p] = point.g;
        g_PlayerPointColorB[p] = point.b;
        g_PlayerPointJoint[p] = point.joint;
        g_PlayerPointX[p] = point.x;
        g_PlayerPointY[p] = point.y;
        g_PlayerPointZ[p] = point.z;
        g_PlayerPointEnd[p] = point.end;
        g_PlayerPointU[p] = point.u;
        g_PlayerPointV[p] = point.v;
        // The textured flag of point p is kept at p - 1, the same shift the level points' textured
        // column uses.
        g_PlayerPointTextured[p - 1] = point.textured;
        g_PlayerPointTextureName[p] = point.texture;
    }
    return true;
}

bool LevelReader::ReadActorHeader(int a)
{
    int& count = g_ActorPointCount[a];
    // A count above the smaller of M and the table capacity is refused, so the rows sized in
    // ReadHeader always cover the points.
    if (!Int(count) ||
        !CheckRange(count, 0, std::min(m_actorRowBound, kMaxActorPoints), "число точек автономного объекта") ||
        !Doubles({&g_ActorRefX[a], &g_ActorRefY[a], &g_ActorRefZ[a], &g_ActorDirPointX[a], &g_ActorDirPointY[a],
                  &g_ActorDirPointZ[a], &g_ActorHeading[a], &g_ActorHeadingOffset[a]}))
        return false;
    // A reference x at or beyond the int range is refused, because it is truncated to an int for
    // the roam seed.
    if (!(std::abs(g_ActorRefX[a]) < static_cast<double>(std::numeric_limits<int>::max())))
        return Fail("положение автономного объекта вне пределов");
    g_ActorPointEnd[0][a] = 1;
    // The actor starts at its reference point, heading for its direction point and moving
    // forwards.
    g_ActorYaw[a] = -g_ActorHeading[a];
    g_ActorX[a] = g_ActorRefX[a];
    g_ActorY[a] = g_ActorRefY[a];
    g_ActorZ[a] = g_ActorRefZ[a];
    g_ActorDirX[a] = g_ActorDirPointX[a];
    g_ActorDirY[a] = g_ActorDirPointY[a];
    g_ActorDirZ[a] = g_ActorDirPointZ[a];
    // The horizontal distance from the reference point to the direction point; y plays no part.
    g_ActorDirDistance[a] = std::hypot(g_ActorDirPointX[a] - g_ActorRefX[a], g_ActorDirPointZ[a] - g_ActorRefZ[a]);
    // A heading of 270 gives an angle of 0, and 360 gives π/2.
    g_ActorAngle[a] = (g_ActorHeading[a] - kHeadingOfZeroAngle) * kDegreesToRadians;
    g_ActorSlideDirection[a] = 1;
    g_ActorMoving[a] = 1;
    g_ActorForward[a] = 1;
    g_ActorBackward[a] = 0;
    g_ActorRoamTimer[a] = static_cast<float>(RoamTimerSeed(a, static_cast<int>(std::trunc(g_ActorRefX[a]))));
    return true;
}

bool LevelReader::ReadActorModels()
{
    m_section = "модели автономных объектов";
    // Every actor's header comes before any model point, in file order.
    for (int a = 0; a <= g_LastActorIndex; ++a)
        if (!ReadActorHeader(a))
            return false;
    long long allPoints = 0;
    for (int a = 0; a <= g_LastActorIndex; ++a)
        allPoints += g_ActorPointCount[a];
    if (!CheckFits(allPoints, kObjectPointMinTokens, "точки автономных объектов"))
        return false;
    ModelPoint point;
    for (int a = 0; a <= g_LastActorIndex; ++a) {
        for (int p = 1; p <= g_ActorPointCount[a]; ++p) {
            // As for the player, the end flag of the row before decides whether colour is read.
            if (!ReadModelPoint(g_ActorPointEnd[p - 1][a] == 1, point))
                return false;
            g_ActorPointColorR[p][a] = point.r;
            g_ActorPointColorG[p][a] = point.g;
            g_ActorPointColorB[p][a] = point.b;
            g_ActorPointJoint[p][a] = point.joint;
            g_ActorPointX[p][a] = point.x;
            g_ActorPointY[p][a] = point.y;
            g_ActorPointZ[p][a] = point.z;
            g_ActorPointEnd[p][a] = point.end;
            g_ActorPointU[p][a] = point.u;
            g_ActorPointV[p][a] = point.v;
            g_ActorPointTextured[p - 1][a] = point.textured;
            g_ActorPointTextureName[p][a] = point.texture;
        }
        // Where the first polygon's joint would be looked for.
        g_ActorPointJoint[0][a] = g_ActorPointJoint[1][a];
    }
    return true;
}

bool LevelReader::ReadActorSkeletons()
{
    m_section = "скелеты автономных объектов";
    for (int a = 0; a <= g_LastActorIndex; ++a) {
        // Damage and hit flash are reset for each actor as its skeleton is read.
        g_ActorDamage[a] = 0;
        g_ActorHitFlash[a] = 0.0;
        if (!Doubles({&g_ActorMaxSpeed[a], &g_ActorStopClarity[a]}) || !Int(g_ActorLastJoint[a]) ||
            !CheckRange(g_ActorLastJoint[a], kNoJoints, kMaxJoints - 1, "последний шарнир") ||
            !CheckFits((g_ActorLastJoint[a] + 1) * kJointActions, kActorPoseTokens, "позы шарниров"))
            return false;
        // A copy of the file's stop clarity is kept as the base value.
        g_ActorStopClarityBase[a] = g_ActorStopClarity[a];
        WidenFilledRows({0, a + 1, g_ActorLastJoint[a] + 1});
        for (int j = 0; j <= g_ActorLastJoint[a]; ++j)
            for (int k = 0; k < kJointActions; ++k) {
                if (!Doubles({&g_ActorPoseOffsetX[j][k][a], &g_ActorPoseOffsetY[j][k][a], &g_ActorPoseOffsetZ[j][k][a],
                              &g_ActorPoseAngleA[j][k][a], &g_ActorPoseAngleB[j][k][a], &g_ActorPoseAngleC[j][k][a],
                              &g_PoseDuration}))
                    return false;
                g_ActorPoseStepA[j][k][a] = PoseStep(g_ActorPoseAngleA[j][k][a], g_PoseDuration);
                g_ActorPoseStepB[j][k][a] = PoseStep(g_ActorPoseAngleB[j][k][a], g_PoseDuration);
                g_ActorPoseStepC[j][k][a] = PoseStep(g_ActorPoseAngleC[j][k][a], g_PoseDuration);
            }
    }
    return true;
}

bool LevelReader::ReadViewBoxes()
{
    m_section = "боксы видимости";
    if (!Int(g_LastViewGroup) || !CheckRange(g_LastViewGroup, -1, kMaxViewGroups - 1, "последняя группа боксов"))
        return false;
    // Each group lists its cells. Each cell has two corners, index 0 and index 1, each given as x
    // and z.
    for (int g = 0; g <= g_LastViewGroup; ++g) {
        if (!Int(g_LastViewCell[g]) || !CheckRange(g_LastViewCell[g], -1, kMaxViewCells - 1, "последний бокс"))
            return false;
        for (int c = 0; c <= g_LastViewCell[g]; ++c)
            if (!Doubles({&g_ViewCellX[g][0][c], &g_ViewCellZ[g][0][c], &g_ViewCellX[g][1][c], &g_ViewCellZ[g][1][c]}))
                return false;
    }
    return true;
}

bool LevelReader::ReadLevelPoint(bool mergedFields, LevelPoint& point)
{
    if (!Doubles({&point.r, &point.g, &point.b}))
        return false;
    // Level points carry transparency and a blend flag, while collectable points have two ints
    // there instead.
    if (mergedFields) {
        if (!Double(point.transparency) || !Int(point.blended))
            return false;
    } else {
        // Written as the integers 0 0 and ignored.
        int ignored = 0;
        if (!Ints({&ignored, &ignored}))
            return false;
    }
    return Doubles({&point.x, &point.y, &point.z}) && Int(point.end) && Doubles({&point.u, &point.v}) &&
           Int(point.textured) && m_file.ReadNameBytes(point.textureBytes);
}

int LevelReader::LevelNameIndex(std::string_view bytes)
{
    // Consecutive points with the same name reuse the last index without a lookup. For example,
    // 1000 points naming one texture convert it once and then compare 999 times.
    if (m_lastLevelNameIndex >= 0 && bytes == m_lastLevelName)
        return m_lastLevelNameIndex;
    m_lastLevelName = bytes;
    m_lastLevelNameIndex =
        m_levelNames.FindOrAdd(bytes, [bytes] { return g_LevelPointTextureName.AddText(NameText(bytes)); });
    return m_lastLevelNameIndex;
}

// The level's columns are appended to as the points are read: zeroed first,
// tens of thousands of points' columns were written twice.
template <typename T>
void StartLevelColumn(std::vector<T>& column, int points)
{
    column.clear();
    column.reserve(static_cast<std::size_t>(points + kLevelTableSlack));
}

// The points are in; the slack after them is zero.
template <typename T>
void EndLevelColumn(std::vector<T>& column, int points)
{
    // After reading, the points fill indices 0..count, so the resize adds kLevelTableSlack - 1
    // zeros.
    column.resize(static_cast<std::size_t>(points + kLevelTableSlack));
}

bool LevelReader::ReadLevelPoints()
{
    m_section = "точки уровня";
    const int count = g_LevelPointCount;
    if (count == 0)
        return true;
    // Element 0 of each column is pushed first, so point p lands at index p.
    const auto columns = {&g_LevelPointX, &g_LevelPointY, &g_LevelPointZ, &g_LevelPointR,
                          &g_LevelPointG, &g_LevelPointB, &g_LevelPointU, &g_LevelPointV};
    for (auto* column : columns) {
        StartLevelColumn(*column, count);
        column->push_back(0.0);  // element 0
    }
    StartLevelColumn(g_LevelPointEnd, count);
    g_LevelPointEnd.push_back(1);
    StartLevelColumn(g_LevelPointTextured, count);  // position p - 1
    LevelPoint point;
    for (int p = 1; p <= count; ++p) {
        if (!ReadLevelPoint(true, point))
            return false;
        g_LevelPointR.push_back(point.r);
        g_LevelPointG.push_back(point.g);
        g_LevelPointB.push_back(point.b);
        // The transparency and blend columns are written by index rather than appended.
        g_LevelPointTransparency[p] = point.transparency;
        g_LevelPointBlended[p] = point.blended;
        g_LevelPointX.push_back(point.x);
        g_LevelPointY.push_back(point.y);
        g_LevelPointZ.push_back(point.z);
        g_LevelPointEnd.push_back(point.end);
        g_LevelPointU.push_back(point.u);
        g_LevelPointV.push_back(point.v);
        g_LevelPointTextured.push_back(point.textured);
        // Stores the name's index for point p. The texture text itself is held once in the store.
        g_LevelPointTextureName.SetTextIndex(static_cast<std::size_t>(p), LevelNameIndex(point.textureBytes));
    }
    // Every column is closed to count + kLevelTableSlack.
    for (auto* column : columns)
        EndLevelColumn(*column, count);
    EndLevelColumn(g_LevelPointEnd, count);
    EndLevelColumn(g_LevelPointTextured, count);
    return true;
}

bool LevelReader::ReadCollectable(int o)
{
    int& count = g_CollectablePointCount[o];
    if (!Int(count) ||
        !CheckRange(count, 0, std::min(m_collectableRowBound, kMaxCollectablePoints), "число точек отдельного объекта") ||
        !CheckFits(count, kLevelPointTokens, "точки отдельного объекта") ||
        !Doubles({&g_CollectablePosX[o], &g_CollectablePosY[o], &g_CollectablePosZ[o]}))
        return false;
    // The object is marked present once its count and position have been read.
    g_CollectablePresent[o] = 1;
    LevelPoint point;
    for (int p = 1; p <= count; ++p) {
        if (!ReadLevelPoint(false, point))
            return false;
        g_CollectablePointR[p][o] = point.r;
        g_CollectablePointG[p][o] = point.g;
        g_CollectablePointB[p][o] = point.b;
        g_CollectablePointX[p][o] = point.x;
        g_CollectablePointY[p][o] = point.y;
        g_CollectablePointZ[p][o] = point.z;
        g_CollectablePointEnd[p][o] = point.end;
        g_CollectablePointU[p][o] = point.u;
        g_CollectablePointV[p][o] = point.v;
        g_CollectablePointTextured[p - 1][o] = point.textured;
        // Collectable names are converted point by point, with no cache.
        g_CollectablePointTextureName[p][o] = NameText(point.textureBytes);
    }
    return true;
}

bool LevelReader::ReadCollectables()
{
    m_section = "отдельные объекты";
    for (int o = 0; o <= g_LastCollectableIndex; ++o) {
        // Row 0's end flag marks point 1 as a polygon start.
        g_CollectablePointEnd[0][o] = 1;
        if (!ReadCollectable(o))
            return false;
    }
    return true;
}

// Anything after the last record means the counts and the records disagree.
bool LevelReader::ReadEnd()
{
    m_section = "конец файла";
    // AtEnd skips trailing white space, so closing newlines are accepted.
    if (!m_file.AtEnd())
        return Fail("лишние данные после последней записи");
    return true;
}

void DeriveStartValues()
{
    auto& c = g_LevelControls;
    // The yaw is the negated heading, as for actors.
    g_Yaw = -g_StartHeading;
    g_ChaseCameraYaw = g_Yaw;
    if (c.ViewMode == kViewWalkObject || c.ViewMode == kViewCarObject) {
        g_ChaseCameraX = g_ObjectCameraEyeX;
        g_ChaseCameraY = g_ObjectCameraEyeY;
        g_ChaseCameraZ = g_ObjectCameraEyeZ;
        g_TargetX = g_StartEyeX;
        g_TargetY = g_StartEyeY;
        g_TargetZ = g_StartEyeZ;
    } else {
        g_TargetX = g_StartTargetX;
        g_TargetY = g_StartTargetY;
        g_TargetZ = g_StartTargetZ;
    }
    g_EyeX = g_StartEyeX;
    g_EyeY = g_StartEyeY;
    g_EyeZ = g_StartEyeZ;
    // Only horizontal distances are used; y plays no part.
    g_EyeTargetDistance = std::hypot(g_StartEyeX - g_StartTargetX, g_StartEyeZ - g_StartTargetZ);
    g_ChaseCameraMaxDistance =
        std::hypot(g_ObjectCameraEyeX - g_ObjectCameraTargetX, g_ObjectCameraEyeZ - g_ObjectCameraTargetZ);
    g_ChaseCameraDistance = g_ChaseCameraMaxDistance;
    g_RadiansPerDegree = kDegreesToRadians;
    g_ViewAngle = (g_StartHeading - kHeadingOfZeroAngle) * kDegreesToRadians;

    // Builds a square of side 2h centred on the muzzle point. y spans ±h, and the horizontal
    // offsets turn with the view angle. At heading 270 the angle is 0, so s is 0 and the quad lies
    // in the plane x = muzzle x.
    const double h = kFlashHalfSize;
    const double s = std::sin(g_ViewAngle) * h;
    const double k = std::cos(g_ViewAngle) * h;
    const double corners[4][3] = {{-s, -h, -k}, {s, -h, -k}, {s, h, k}, {-s, h, k}};
    for (int i = 0; i < 4; ++i) {
        g_FlashQuad[i][0] = g_MuzzleFlashX + corners[i][0];
        g_FlashQuad[i][1] = g_MuzzleFlashY + corners[i][1];
        g_FlashQuad[i][2] = g_MuzzleFlashZ + corners[i][2];
    }

    // The camera step is the walk max speed divided by the camera follow value read in
    // ReadCameras.
    g_CameraStep = c.WalkMaxSpeed / c.CameraFollowWalk;
    g_CameraStepFast = kFastCameraStepFactor * g_CameraStep;
    g_WideObstacleRadius = kWideObstacleFactor * g_ObstacleRadius;
    g_WalkMaxSpeedScaled = g_WalkMaxSpeedBase = c.WalkMaxSpeed;
    g_WalkAccelerationBase = c.WalkAcceleration;
    for (int a = 0; a <= g_LastActorIndex; ++a)
        g_ActorMaxSpeedScaled[a] = g_ActorMaxSpeedBase[a] = g_ActorMaxSpeed[a];
    g_InitialEyeY = g_EyeY;
    // For example, at 45 degrees and a chase distance of 10, the look distance is 10.
    g_LookUpDistance = std::tan(c.WalkLookUp * kDegreesToRadians) * g_ChaseCameraMaxDistance;
    g_LookDownDistance = std::tan(c.WalkLookDown * kDegreesToRadians) * g_ChaseCameraMaxDistance;
    g_CameraFollowWalkInitial = c.CameraFollowWalk;
    g_ChaseCameraInitialDistance = g_ChaseCameraMaxDistance;
    for (int a = 0; a < kMaxActors; ++a)
        g_ActorCrowded[a] = 0;
    // The turn factor and the slide angle are changed in place, so a second call on the same
    // tables would scale them again. ReadLevelText calls this once per successful read.
    c.WalkTurnFactor *= kTurnFactorScale;
    g_TurnRateStep = c.WalkTurnFactor / kTurnRateDivisor;
    g_WalkTurnFactorBase = c.WalkTurnFactor;
    g_InitialObstacleRadius = g_ObstacleRadius;
    c.WalkHitSlideAngle *= kDegreesToRadians;
}

// Calls `visit(first, closing)` for every level polygon in level order, over
// points 1..count; a polygon starts after a point whose end flag is 1.
template <typename Visit>
void ForEachLevelPolygon(int count, Visit visit)
{
    // Points after the last end flag of 1 belong to no visited polygon. For example, end flags at
    // 4 and 7 visit (1, 4) and then (5, 7).
    int first = 1;
    for (int p = 1; p <= count; ++p) {
        if (g_LevelPointEnd[p] != 1)
            continue;
        visit(first, p);
        first = p + 1;
    }
}

}  // namespace

bool ReadLevelText(std::string_view text, std::string& error)
{
    // The tables are reset before reading and again after a failure, so no half-read level
    // remains.
    ResetRuntimeTables();
    LevelReader reader(text);
    if (!reader.ReadAll()) {
        error = reader.Error();
        ResetRuntimeTables();
        return false;
    }
    // The derived values and the wall grid depend on the obstacle radius and camera fields just
    // read.
    DeriveStartValues();
    BuildWallPointGrid();
    return true;
}

void BuildWallPointGrid()
{
    // For example, an obstacle radius of 2 gives grid cells 1 wide.
    g_WallPointGrid.Build(g_WallPointX, g_WallPointZ, g_WallPointCount, kWallGridCellRadii * g_ObstacleRadius);
}

void CloseModelPolygons()
{
    // Forcing the end flag at each model's last point closes a final polygon that the file left
    // open. The player count is saved first.
    g_PlayerPointCountSaved = g_PlayerPointCount;
    g_LevelPointEnd[g_LevelPointCount] = 1;
    g_PlayerPointEnd[g_PlayerPointCount] = 1;
    for (int a = 0; a <= g_LastActorIndex; ++a)
        g_ActorPointEnd[g_ActorPointCount[a]][a] = 1;
}

void BuildLevelTriangles()
{
    // A polygon of k points before its closing point gives k - 1 triangles;
    // the last ends at the closing point and has no area.
    int count = 0;
    // Counts closing - first - 1 triangles per polygon, the same number the fill loop below makes.
    ForEachLevelPolygon(g_LevelPointCount, [&](int first, int closing) { count += std::max(closing - first - 1, 0); });
    g_LevelTriangleCount = count;
    // Every corner of triangles 1..count is written below; triangle 0 is none.
    for (auto* table : {&g_LevelTriangleX, &g_LevelTriangleY, &g_LevelTriangleZ}) {
        table->Reshape(3, count + 1);
        for (int corner = 0; corner < 3; ++corner)
            (*table)[corner][0] = 0.0;
    }
    // Each plane cache gets count + 1 entries with entry 0 zeroed, matching the triangle index
    // range.
    for (auto& cache : g_TrianglePlaneCache) {
        cache.resize(static_cast<std::size_t>(count) + 1);
        cache[0] = 0.0;
    }
    int triangle = 0;
    ForEachLevelPolygon(g_LevelPointCount, [&](int first, int closing) {
        // A fan from the polygon's first point: polygon (1, 5) gives (1,2,3), (1,3,4) and (1,4,5).
        for (int second = first + 1; second + 1 <= closing; ++second) {
            ++triangle;
            const int corners[3] = {first, second, second + 1};
            for (int corner = 0; corner < 3; ++corner) {
                g_LevelTriangleX[corner][triangle] = g_LevelPointX[corners[corner]];
                g_LevelTriangleY[corner][triangle] = g_LevelPointY[corners[corner]];
                g_LevelTriangleZ[corner][triangle] = g_LevelPointZ[corners[corner]];
            }
        }
    });
}

void CompactBlendedPolygons()
{
    // Writing never overtakes reading, so the move is done in place. The
    // textured flag, texture name and image travel at position p - 1.
    int written = 0;
    ForEachLevelPolygon(g_LevelPointCount, [&](int first, int closing) {
        // A polygon is kept when its first point's blend flag is 1; all others are dropped.
        if (g_LevelPointBlended[first] != 1)
            return;
        for (int p = first; p <= closing; ++p) {
            // For example, with opaque (1, 4) and blended (5, 7), points 5..7 move to 1..3 and the
            // count becomes 3.
            const int w = ++written;
            g_LevelPointX[w] = g_LevelPointX[p];
            g_LevelPointY[w] = g_LevelPointY[p];
            g_LevelPointZ[w] = g_LevelPointZ[p];
            g_LevelPointR[w] = g_LevelPointR[p];
            g_LevelPointG[w] = g_LevelPointG[p];
            g_LevelPointB[w] = g_LevelPointB[p];
            g_LevelPointTransparency[w] = g_LevelPointTransparency[p];
            g_LevelPointBlended[w] = g_LevelPointBlended[p];
            g_LevelPointEnd[w] = g_LevelPointEnd[p];
            g_LevelPointU[w] = g_LevelPointU[p];
            g_LevelPointV[w] = g_LevelPointV[p];
            g_LevelPointTextureName.SetTextIndex(static_cast<std::size_t>(w),
                                                 g_LevelPointTextureName.TextIndex(static_cast<std::size_t>(p)));
            g_LevelPointTextured[w - 1] = g_LevelPointTextured[p - 1];
            g_LevelPointTextureId[w - 1] = g_LevelPointTextureId[p - 1];
            g_LevelPointImage[w - 1] = g_LevelPointImage[p - 1];
        }
    });
    // From here on, the level point tables hold only the blended polygons.
    g_LevelPointCount = written;
}

bool LoadLevel(const std::string& levelPath)
{
    std::string text;
    if (!ReadFileBytes(levelPath, kMaxLevelFileBytes, text)) {
        // A file that cannot be read also leaves empty tables, as a parse failure does inside
        // ReadLevelText.
        ResetRuntimeTables();
        ShowRuntimeError("Не удаётся прочитать файл уровня " + WholePath(levelPath) + ".");
        return false;
    }
    std::string error;
    if (!ReadLevelText(text, error)) {
        // error already holds the section, the message and the line.
        ShowRuntimeError("Файл уровня " + WholePath(levelPath) + " повреждён: " + error + ".");
        return false;
    }
    // Textures are loaded before polygons are closed and arrays are built. BuildLevelArrays and
    // BuildLevelTriangles read every level polygon, so they must run before
    // CompactBlendedPolygons, which keeps only the blended ones.
    SetLevelGlState();
    LoadLevelTextures();
    CloseModelPolygons();
    BuildModelFills();
    PrepareFirstFrame();
    BuildLevelArrays();
    BuildLevelTriangles();
    CompactBlendedPolygons();
    return true;
}
