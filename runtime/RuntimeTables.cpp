/*
 * Defines every scene table of the runtime and puts them back to their start values between loads.
 * ResetRuntimeTables runs one reset per area, then empties g_filled. Heap tables shrink to their
 * single element 0, and fixed arrays are zeroed by byte fills. The three largest fixed tables, the
 * level's transparency and blended columns and the actors' pose tables, are cleared only as far as
 * g_filled says a load wrote. Anything writing those rows must widen g_filled first, or a later
 * reset leaves them set.
 */
#include "runtime/RuntimeTables.h"

#include "runtime/Angles.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>

// Both start at their member defaults. ResetCamerasAndSettings assigns fresh default structs
// rather than zeroing bytes, so any non-zero default given to a field survives a reset.
LevelGameSettings g_LevelSettings;
LevelControlParameters g_LevelControls;

// Counts start at 0 and the heap tables start empty, until a reset gives each its element 0.
int g_LevelPointCount = 0;
std::vector<double> g_LevelPointX, g_LevelPointY, g_LevelPointZ;
std::vector<double> g_LevelPointR, g_LevelPointG, g_LevelPointB;
// Unlike the other level columns, transparency and blended keep 65,002 rows once made (see
// ClearLevelColumn).
std::vector<double> g_LevelPointTransparency;
std::vector<int> g_LevelPointBlended;
std::vector<int> g_LevelPointEnd;
std::vector<double> g_LevelPointU, g_LevelPointV;
std::vector<int> g_LevelPointTextured;
// One row per point at position p, each naming a text in a shared list. A reset drops every text
// but the fill text at index 0.
NameColumn g_LevelPointTextureName;
std::vector<GLuint> g_LevelPointTextureId;
std::vector<ImageHandle> g_LevelPointImage;

int g_PlayerPointCount = 0;
int g_PlayerPointCountSaved = 0;
std::vector<double> g_PlayerPointX, g_PlayerPointY, g_PlayerPointZ;
std::vector<double> g_PlayerPointColorR, g_PlayerPointColorG, g_PlayerPointColorB;
std::vector<int> g_PlayerPointJoint;
std::vector<int> g_PlayerPointEnd;
std::vector<double> g_PlayerPointU, g_PlayerPointV;
std::vector<int> g_PlayerPointTextured;
std::vector<std::string> g_PlayerPointTextureName;
std::vector<GLuint> g_PlayerPointTextureId;
std::vector<ImageHandle> g_PlayerPointImage;
double g_PlayerHeadingOffset = 0.0;
int g_PlayerLastJoint = 0;
// Fixed [joint][action] tables of 20 × 7 doubles, zeroed whole on each reset.
PoseTable g_PlayerPoseOffsetX, g_PlayerPoseOffsetY, g_PlayerPoseOffsetZ;
PoseTable g_PlayerPoseAngleA1, g_PlayerPoseAngleB1, g_PlayerPoseAngleC1;
PoseTable g_PlayerPoseAngleA2, g_PlayerPoseAngleB2, g_PlayerPoseAngleC2;
PoseTable g_PlayerPoseStepA1, g_PlayerPoseStepB1, g_PlayerPoseStepC1;
double g_PoseDuration = 0.0;
double g_MuzzleFlashX = 0.0, g_MuzzleFlashY = 0.0, g_MuzzleFlashZ = 0.0;
double g_FlashQuad[4][3];

// -1 while no actor has been read; actor indices run 0..this value.
int g_LastActorIndex = -1;
// The fixed per-actor arrays hold kMaxActors (50) entries each and are zeroed whole on reset. Only
// the pose tables below are cleared in part.
int g_ActorAvoidWalls[kMaxActors], g_ActorAvoidBounds[kMaxActors], g_ActorHitControlled[kMaxActors];
int g_ActorHideFar[kMaxActors], g_ActorComputeLimitOn[kMaxActors], g_ActorLineOfSight[kMaxActors];
int g_ActorAttackKind[kMaxActors];
double g_ActorHideBeyond[kMaxActors], g_ActorComputeBeyond[kMaxActors];
double g_ActorApproachDistance[kMaxActors], g_ActorAttackDistance[kMaxActors];
// Per-actor path and point counts. On reset these heap tables shrink to one element, like the
// grids that follow.
std::vector<int> g_ActorPathCount;
HeapGrid<double> g_ActorPathX, g_ActorPathZ;
std::vector<int> g_ActorPointCount;
double g_ActorRefX[kMaxActors], g_ActorRefY[kMaxActors], g_ActorRefZ[kMaxActors];
double g_ActorDirPointX[kMaxActors], g_ActorDirPointY[kMaxActors], g_ActorDirPointZ[kMaxActors];
double g_ActorHeading[kMaxActors], g_ActorHeadingOffset[kMaxActors];
HeapGrid<double> g_ActorPointX, g_ActorPointY, g_ActorPointZ;
HeapGrid<double> g_ActorPointColorR, g_ActorPointColorG, g_ActorPointColorB;
HeapGrid<double> g_ActorPointU, g_ActorPointV;
HeapGrid<int> g_ActorPointJoint, g_ActorPointEnd;
HeapGrid<int> g_ActorPointTextured;
HeapGrid<std::string> g_ActorPointTextureName;
HeapGrid<GLuint> g_ActorPointTextureId;
HeapGrid<ImageHandle> g_ActorPointImage;
double g_ActorMaxSpeed[kMaxActors], g_ActorStopClarity[kMaxActors];
double g_ActorMaxSpeedBase[kMaxActors], g_ActorMaxSpeedScaled[kMaxActors];
double g_ActorStopClarityBase[kMaxActors];
int g_ActorLastJoint[kMaxActors];
// Each pose table is 20 × 7 × 50 = 7,000 doubles with the actor index innermost, so the first n
// actors of one [joint][action] row are contiguous. ResetActors clears just those.
ActorPoseTable g_ActorPoseOffsetX, g_ActorPoseOffsetY, g_ActorPoseOffsetZ;
ActorPoseTable g_ActorPoseAngleA, g_ActorPoseAngleB, g_ActorPoseAngleC;
ActorPoseTable g_ActorPoseStepA, g_ActorPoseStepB, g_ActorPoseStepC;
double g_ActorX[kMaxActors], g_ActorY[kMaxActors], g_ActorZ[kMaxActors];
double g_ActorDirX[kMaxActors], g_ActorDirY[kMaxActors], g_ActorDirZ[kMaxActors];
double g_ActorDirDistance[kMaxActors];
double g_ActorYaw[kMaxActors];
double g_ActorAngle[kMaxActors];
int g_ActorSlideDirection[kMaxActors], g_ActorMoving[kMaxActors];
int g_ActorForward[kMaxActors], g_ActorBackward[kMaxActors];
int g_ActorDamage[kMaxActors];
double g_ActorHitFlash[kMaxActors];
int g_ActorAction[kMaxActors];
// A float table, so it cannot join the double pointer lists of ResetActors and is zeroed on its
// own.
float g_ActorRoamTimer[kMaxActors];
int g_ActorCrowded[kMaxActors];

// -1 while no collectable has been read.
int g_LastCollectableIndex = -1;
int g_CollectablePresent[kMaxCollectables];
double g_CollectablePosX[kMaxCollectables], g_CollectablePosY[kMaxCollectables], g_CollectablePosZ[kMaxCollectables];
std::vector<int> g_CollectablePointCount;
HeapGrid<double> g_CollectablePointX, g_CollectablePointY, g_CollectablePointZ;
HeapGrid<double> g_CollectablePointR, g_CollectablePointG, g_CollectablePointB;
HeapGrid<double> g_CollectablePointU, g_CollectablePointV;
HeapGrid<int> g_CollectablePointEnd;
HeapGrid<int> g_CollectablePointTextured;
HeapGrid<std::string> g_CollectablePointTextureName;
HeapGrid<GLuint> g_CollectablePointTextureId;
HeapGrid<ImageHandle> g_CollectablePointImage;

ModelFills g_PlayerFills;
ModelFills g_ActorFills[kMaxActors];
ModelFills g_CollectableFills[kMaxCollectables];

int g_LastViewGroup = -1;
int g_LastViewCell[kMaxViewGroups];
// [group][0][cell] holds a cell's minimum and [group][1][cell] its maximum; all are zeroed whole
// on reset.
double g_ViewCellX[kMaxViewGroups][2][kMaxViewCells];
double g_ViewCellZ[kMaxViewGroups][2][kMaxViewCells];

TriangleArrays g_OpaqueTriangles;
// 400 entries, indexed group * 20 + cell. A reset sets each to first 0, count 0.
RunRange g_ViewCellRuns[kMaxViewGroups * kMaxViewCells];
TriangleArrays g_BlendedTriangles;
TriangleArrays g_LightmapTriangles;

// Empties every list, the mutable side flags too. clear keeps each vector's capacity, so a later
// load can refill them without growing again.
void TriangleArrays::Clear()
{
    vertices.clear();
    runs.clear();
    polygons.clear();
    cutSides.clear();
    sideFlags.clear();
}

int g_LevelTriangleCount = 0;
TriangleCornerTable g_LevelTriangleX, g_LevelTriangleY, g_LevelTriangleZ;
// Nine columns that the hit tests write before they read; a reset cuts each to one element.
UnsetColumn g_TrianglePlaneCache[kTrianglePlaneCaches];

int g_LightCount = 0;
double g_LightX[kMaxLights], g_LightY[kMaxLights], g_LightZ[kMaxLights];
int g_WallPointCount = 0;
std::vector<double> g_WallPointX, g_WallPointZ;
WallPointGrid g_WallPointGrid;
int g_LightmapPresent = 0;
int g_LightmapVertexCount = 0;
std::vector<int> g_LightmapFirst;
std::vector<double> g_LightmapX, g_LightmapY, g_LightmapZ, g_LightmapU, g_LightmapV;
std::string g_LightmapPath;
int g_ShotFlag = 0, g_FlashFlag = 0;
std::string g_ShotTextureName;
int g_ExplosionFrameCount = 0;
std::string g_ExplosionTextureName[kMaxExplosionFrames];
std::string g_FlashTextureName;
double g_ClearColorR = 0.0, g_ClearColorG = 0.0, g_ClearColorB = 0.0;

double g_StartEyeX = 0.0, g_StartEyeY = 0.0, g_StartEyeZ = 0.0;
double g_StartTargetX = 0.0, g_StartTargetY = 0.0, g_StartTargetZ = 0.0;
double g_StartHeading = 0.0;
double g_ObstacleRadius = 0.0;
double g_ObjectCameraEyeX = 0.0, g_ObjectCameraEyeY = 0.0, g_ObjectCameraEyeZ = 0.0;
double g_ObjectCameraTargetX = 0.0, g_ObjectCameraTargetY = 0.0, g_ObjectCameraTargetZ = 0.0;

// The derived values from here down are not touched by ResetRuntimeTables and keep whatever was
// last written to them.
double g_Yaw = 0.0;
double g_ChaseCameraYaw = 0.0;
double g_ChaseCameraX = 0.0, g_ChaseCameraY = 0.0, g_ChaseCameraZ = 0.0;
double g_TargetX = 0.0, g_TargetY = 0.0, g_TargetZ = 0.0;
double g_EyeX = 0.0, g_EyeY = 0.0, g_EyeZ = 0.0;
double g_EyeTargetDistance = 0.0;
double g_ChaseCameraMaxDistance = 0.0, g_ChaseCameraDistance = 0.0;
// Starts as the degree-to-radian factor from Angles.h; no reset changes it.
double g_RadiansPerDegree = kDegreesToRadians;
double g_ViewAngle = 0.0;
double g_CameraStep = 0.0, g_CameraStepFast = 0.0;
double g_WideObstacleRadius = 0.0;
double g_WalkMaxSpeedScaled = 0.0, g_WalkMaxSpeedBase = 0.0, g_WalkAccelerationBase = 0.0;
double g_InitialEyeY = 0.0;
double g_LookUpDistance = 0.0, g_LookDownDistance = 0.0;
double g_CameraFollowWalkInitial = 0.0;
double g_ChaseCameraInitialDistance = 0.0;
double g_TurnRateStep = 0.0;
double g_WalkTurnFactorBase = 0.0;
double g_InitialObstacleRadius = 0.0;

namespace {

// Every heap table keeps element 0, so that a count of 0 still finds it.
constexpr int kMinimalTableSize = 1;
// The level's fixed columns hold points 1..65,000 and the one after the last.
constexpr std::size_t kLevelColumnSize = kMaxLevelPoints + 2;

// How far loads have written the large fixed tables since the last reset. WidenFilledRows widens
// it, ClearLevelColumn and ZeroFilledPoses read it, and ResetRuntimeTables empties it last.
FilledRows g_filled;

// Cuts a heap column to its single element 0, holding fill. The Allocator parameter lets
// UnsetColumn use it too; its construct with an argument still copies fill, so element 0 is set.
template <typename T, typename Allocator>
void Minimal(std::vector<T, Allocator>& table, const T& fill = T{})
{
    // assign drops every other element. With fill 1, an end table's element 0 holds 1, as the
    // numbering rule needs.
    table.assign(kMinimalTableSize, fill);
}

// Leaves one row pointing at text 0 and cuts the text list back to that one default text, so texts
// an earlier load added are dropped.
void Minimal(NameColumn& table) { table.assign(kMinimalTableSize); }

// A 1 × 1 grid: row 0, column 0 is its only cell, so table[0][0] stays addressable.
template <typename T, typename Allocator>
void Minimal(HeapGrid<T, Allocator>& table, const T& fill = T{})
{
    table.Assign(kMinimalTableSize, kMinimalTableSize, fill);
}

// A fixed table of numbers (of any rank) to zero, as one byte fill: zero
// bytes are 0 and 0.0, and one call stays cheap where every loop iteration
// is instrumented (the fuzzer resets the tables on every run).
template <typename Table>
void Zero(Table& table)
{
    // is_array_v rejects a pointer, whose sizeof would cover the pointer and not the table.
    // Trivially copyable rules out arrays of strings or other objects that a byte fill would
    // break.
    static_assert(std::is_trivially_copyable_v<Table> && std::is_array_v<Table>);
    std::memset(&table, 0, sizeof table);
}

// For a run of count numbers behind a pointer, where Zero cannot take the size from the type; the
// caller must keep count within the table.
template <typename T>
void ZeroFirst(T* table, std::size_t count)
{
    static_assert(std::is_arithmetic_v<T>);
    std::memset(table, 0, count * sizeof(T));
}

// Cells [joint][action][actor] of the joints and actors a load filled.
void ZeroFilledPoses(ActorPoseTable& table, const FilledRows& filled)
{
    // With actors innermost, each [j][k] row's first filled.actors cells are contiguous. Example:
    // actors = 3 and actorJoints = 2 give 2 × 7 = 14 fills of 3 doubles, 42 values instead of
    // 7,000.
    for (int j = 0; j < filled.actorJoints; ++j)
        for (int k = 0; k < kJointActions; ++k)
            ZeroFirst(&table[j][k][0], static_cast<std::size_t>(filled.actors));
}

// The first reset makes the columns; later ones clear the rows a load filled.
template <typename T>
void ClearLevelColumn(std::vector<T>& column, int filledPoints)
{
    // At the first reset, or at any other size, the column gets all 65,002 zero rows. The assign
    // makes it exactly kLevelColumnSize, so later resets take the cheaper path.
    if (column.size() != kLevelColumnSize) {
        column.assign(kLevelColumnSize, T{});
        return;
    }
    // Covers rows 0 through filledPoints + 1 (the one after the last point), capped at the
    // column's size. Example: 100 zeroes 102 rows; 0 zeroes rows 0 and 1; 65,000 zeroes all
    // 65,002.
    const std::size_t rows = std::min(static_cast<std::size_t>(filledPoints) + 2, kLevelColumnSize);
    ZeroFirst(column.data(), rows);
}

// Empties the level's point tables. Transparency and blended keep their fixed size and are cleared
// only over the filled rows; the rest drop to element 0.
void ResetLevelMesh()
{
    g_LevelPointCount = 0;
    // All eight are std::vector<double>, so one braced list of pointers reaches them with the same
    // fill of 0.0.
    for (auto* table : {&g_LevelPointX, &g_LevelPointY, &g_LevelPointZ, &g_LevelPointR, &g_LevelPointG,
                        &g_LevelPointB, &g_LevelPointU, &g_LevelPointV})
        Minimal(*table);
    ClearLevelColumn(g_LevelPointTransparency, g_filled.levelPoints);
    ClearLevelColumn(g_LevelPointBlended, g_filled.levelPoints);
    Minimal(g_LevelPointEnd, 1);
    Minimal(g_LevelPointTextured);
    Minimal(g_LevelPointTextureName);
    Minimal(g_LevelPointTextureId);
    Minimal(g_LevelPointImage);
}

// Zeroes the player's counts, cuts its point columns to element 0 (end flag 1), and zeroes the
// twelve pose tables and the muzzle-flash values whole.
void ResetPlayerModel()
{
    g_PlayerPointCount = 0;
    g_PlayerPointCountSaved = 0;
    for (auto* table : {&g_PlayerPointX, &g_PlayerPointY, &g_PlayerPointZ, &g_PlayerPointColorR,
                        &g_PlayerPointColorG, &g_PlayerPointColorB, &g_PlayerPointU, &g_PlayerPointV})
        Minimal(*table);
    Minimal(g_PlayerPointJoint);
    Minimal(g_PlayerPointEnd, 1);
    Minimal(g_PlayerPointTextured);
    Minimal(g_PlayerPointTextureName);
    Minimal(g_PlayerPointTextureId);
    Minimal(g_PlayerPointImage);
    g_PlayerHeadingOffset = 0.0;
    g_PlayerLastJoint = 0;
    // Each PoseTable is a fixed 20 × 7 array, so Zero's byte fill clears 140 doubles per table.
    for (auto* table : {&g_PlayerPoseOffsetX, &g_PlayerPoseOffsetY, &g_PlayerPoseOffsetZ, &g_PlayerPoseAngleA1,
                        &g_PlayerPoseAngleB1, &g_PlayerPoseAngleC1, &g_PlayerPoseAngleA2, &g_PlayerPoseAngleB2,
                        &g_PlayerPoseAngleC2, &g_PlayerPoseStepA1, &g_PlayerPoseStepB1, &g_PlayerPoseStepC1})
        Zero(*table);
    g_PoseDuration = 0.0;
    g_MuzzleFlashX = g_MuzzleFlashY = g_MuzzleFlashZ = 0.0;
    Zero(g_FlashQuad);
}

// Clears every actor table: fixed arrays whole, heap tables to element 0, and the nine pose tables
// only over the filled joints and actors.
void ResetActors()
{
    g_LastActorIndex = -1;
    // The arrays decay to int*, one pointer type for the whole list, and ZeroFirst with kMaxActors
    // covers each array end to end.
    for (auto* table : {g_ActorAvoidWalls, g_ActorAvoidBounds, g_ActorHitControlled, g_ActorHideFar,
                        g_ActorComputeLimitOn, g_ActorLineOfSight, g_ActorAttackKind, g_ActorLastJoint,
                        g_ActorSlideDirection, g_ActorMoving, g_ActorForward, g_ActorBackward, g_ActorDamage,
                        g_ActorAction, g_ActorCrowded})
        ZeroFirst(table, kMaxActors);
    // The double arrays need their own list, since a braced list holds one element type.
    for (auto* table : {g_ActorHideBeyond, g_ActorComputeBeyond, g_ActorApproachDistance, g_ActorAttackDistance,
                        g_ActorRefX, g_ActorRefY, g_ActorRefZ, g_ActorDirPointX, g_ActorDirPointY,
                        g_ActorDirPointZ, g_ActorHeading, g_ActorHeadingOffset, g_ActorMaxSpeed,
                        g_ActorStopClarity, g_ActorMaxSpeedBase, g_ActorMaxSpeedScaled, g_ActorStopClarityBase,
                        g_ActorX, g_ActorY, g_ActorZ, g_ActorDirX, g_ActorDirY, g_ActorDirZ, g_ActorDirDistance,
                        g_ActorYaw, g_ActorAngle, g_ActorHitFlash})
        ZeroFirst(table, kMaxActors);
    Zero(g_ActorRoamTimer);
    Minimal(g_ActorPathCount);
    Minimal(g_ActorPathX);
    Minimal(g_ActorPathZ);
    Minimal(g_ActorPointCount);
    for (auto* table : {&g_ActorPointX, &g_ActorPointY, &g_ActorPointZ, &g_ActorPointColorR, &g_ActorPointColorG,
                        &g_ActorPointColorB, &g_ActorPointU, &g_ActorPointV})
        Minimal(*table);
    Minimal(g_ActorPointJoint);
    Minimal(g_ActorPointEnd, 1);
    Minimal(g_ActorPointTextured);
    Minimal(g_ActorPointTextureName);
    Minimal(g_ActorPointTextureId);
    Minimal(g_ActorPointImage);
    // Reads g_filled, so this must run before ResetRuntimeTables empties it.
    for (auto* table : {&g_ActorPoseOffsetX, &g_ActorPoseOffsetY, &g_ActorPoseOffsetZ, &g_ActorPoseAngleA,
                        &g_ActorPoseAngleB, &g_ActorPoseAngleC, &g_ActorPoseStepA, &g_ActorPoseStepB,
                        &g_ActorPoseStepC})
        ZeroFilledPoses(*table, g_filled);
}

// The collectable arrays are fixed at 50 and cleared whole. The heap tables drop to element 0,
// with the end table's element holding 1.
void ResetCollectables()
{
    g_LastCollectableIndex = -1;
    Zero(g_CollectablePresent);
    Zero(g_CollectablePosX);
    Zero(g_CollectablePosY);
    Zero(g_CollectablePosZ);
    Minimal(g_CollectablePointCount);
    for (auto* table : {&g_CollectablePointX, &g_CollectablePointY, &g_CollectablePointZ, &g_CollectablePointR,
                        &g_CollectablePointG, &g_CollectablePointB, &g_CollectablePointU, &g_CollectablePointV})
        Minimal(*table);
    Minimal(g_CollectablePointEnd, 1);
    Minimal(g_CollectablePointTextured);
    Minimal(g_CollectablePointTextureName);
    Minimal(g_CollectablePointTextureId);
    Minimal(g_CollectablePointImage);
}

// Each of the 1 + 50 + 50 fill sets becomes an empty pair of lists, so no polygon keeps a fill
// from the previous level.
void ResetModelFills()
{
    g_PlayerFills = ModelFills{};
    std::fill(std::begin(g_ActorFills), std::end(g_ActorFills), ModelFills{});
    std::fill(std::begin(g_CollectableFills), std::end(g_CollectableFills), ModelFills{});
}

void ResetViewCellsAndTriangles()
{
    g_LastViewGroup = -1;
    Zero(g_LastViewCell);
    Zero(g_ViewCellX);
    Zero(g_ViewCellZ);
    for (auto* arrays : {&g_OpaqueTriangles, &g_BlendedTriangles, &g_LightmapTriangles})
        arrays->Clear();
    // All 400 ranges become first 0, count 0.
    std::fill(std::begin(g_ViewCellRuns), std::end(g_ViewCellRuns), RunRange{});
    g_LevelTriangleCount = 0;
    // The corner tables use UnsetAllocator, but Assign passes a fill, so the single 1 × 1 cell is
    // still set to 0.0.
    Minimal(g_LevelTriangleX);
    Minimal(g_LevelTriangleY);
    Minimal(g_LevelTriangleZ);
    // Each of the nine plane caches drops to one element through the allocator-generic Minimal.
    for (auto& cache : g_TrianglePlaneCache)
        Minimal(cache);
}

// Lights are fixed at 100 and zeroed whole. The wall and lightmap columns drop to element 0, and
// every texture name and path is emptied.
void ResetLightsWallsAndWeapon()
{
    g_LightCount = 0;
    Zero(g_LightX);
    Zero(g_LightY);
    Zero(g_LightZ);
    g_WallPointCount = 0;
    Minimal(g_WallPointX);
    Minimal(g_WallPointZ);
    g_WallPointGrid.Clear();
    g_LightmapPresent = 0;
    g_LightmapVertexCount = 0;
    Minimal(g_LightmapFirst);
    for (auto* table : {&g_LightmapX, &g_LightmapY, &g_LightmapZ, &g_LightmapU, &g_LightmapV})
        Minimal(*table);
    g_LightmapPath.clear();
    g_ShotFlag = g_FlashFlag = 0;
    g_ShotTextureName.clear();
    g_ExplosionFrameCount = 0;
    for (auto& name : g_ExplosionTextureName)
        name.clear();
    g_FlashTextureName.clear();
    g_ClearColorR = g_ClearColorG = g_ClearColorB = 0.0;
}

// Fresh default structs set every settings field to zero as declared, and the start and object
// cameras go to the origin.
void ResetCamerasAndSettings()
{
    g_LevelSettings = LevelGameSettings{};
    g_LevelControls = LevelControlParameters{};
    g_StartEyeX = g_StartEyeY = g_StartEyeZ = 0.0;
    g_StartTargetX = g_StartTargetY = g_StartTargetZ = 0.0;
    g_StartHeading = g_ObstacleRadius = 0.0;
    g_ObjectCameraEyeX = g_ObjectCameraEyeY = g_ObjectCameraEyeZ = 0.0;
    g_ObjectCameraTargetX = g_ObjectCameraTargetY = g_ObjectCameraTargetZ = 0.0;
}

}  // namespace

// Takes the larger extent per field, so several writes within one load add up to the widest, and
// it never narrows until ResetRuntimeTables. Example: levelPoints 500 then 300 leaves 500, and the
// next reset clears 502 rows.
void WidenFilledRows(const FilledRows& written)
{
    g_filled.levelPoints = std::max(g_filled.levelPoints, written.levelPoints);
    g_filled.actors = std::max(g_filled.actors, written.actors);
    g_filled.actorJoints = std::max(g_filled.actorJoints, written.actorJoints);
}

// The area resets run first because ResetLevelMesh and ResetActors read g_filled.
void ResetRuntimeTables()
{
    ResetLevelMesh();
    ResetPlayerModel();
    ResetActors();
    ResetCollectables();
    ResetModelFills();
    ResetViewCellsAndTriangles();
    ResetLightsWallsAndWeapon();
    ResetCamerasAndSettings();
    // This comes only after the clears that use it. Emptying it earlier would leave the rows the
    // last load wrote still set for the next load.
    g_filled = FilledRows{};
}
