// The runtime's program-wide scene tables: what LoadLevel reads from the level
// file and the working values it derives, in which the whole game then runs.
//
// Numbering: level and model points run 1..count; element 0 of every end-flag
// table exists and holds 1; the textured flag, the texture name (GL) and the
// loaded image of point p sit at position p - 1, every other per-point value at
// position p. Objects, joints, view groups and cells run 0..last index.
#pragma once

#include "runtime/WallPointGrid.h"

#include "platform/AuxImage.h"
#include "platform/GL.h"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Capacities. The loader refuses a level whose counts exceed them.
constexpr int kMaxLevelPoints = 65000;
constexpr int kLevelTableSlack = 10;  // level heap tables hold N + 10 elements
constexpr int kMaxPlayerPoints = 6500;
constexpr int kMaxActors = 50;
constexpr int kMaxActorPoints = 2000;
constexpr int kMaxCollectables = 50;
constexpr int kMaxCollectablePoints = 2000;
constexpr int kMaxJoints = 20;
constexpr int kJointActions = 7;
constexpr int kMaxViewGroups = 20;
constexpr int kMaxViewCells = 20;
constexpr int kMaxLights = 100;
constexpr int kMaxExplosionFrames = 50;
// The format sets no limit on these; they bound what one level may allocate.
constexpr int kMaxWallPoints = 1000000;
constexpr int kMaxPathPoints = 100000;  // per autonomous object
constexpr int kMaxLightmapVertices = 1000000;

constexpr double kFlashHalfSize = 1.5;  // g_FlashHalfSize: half side of the muzzle-flash quad

// An allocator whose vectors leave the numbers they grow by unset, for the
// large tables that are written whole right after they are sized: zeroing
// them first doubled the memory a load of tens of thousands of points wrote.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <typename U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
// A column of numbers that its users write before they read.
using UnsetColumn = std::vector<double, UnsetAllocator<double>>;

// A table of [row][column] cells on the heap, addressed as table[row][column]
// like the two-dimensional tables it stands for.
template <typename T, typename Allocator = std::allocator<T>>
class HeapGrid {
public:
    void Assign(int rows, int columns, const T& fill = T{})
    {
        m_rows = rows;
        m_columns = columns;
        m_cells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), fill);
    }
    // The shape of Assign, for a caller that writes every cell it reads:
    // with an UnsetAllocator the cells beyond the old size are left unset.
    void Reshape(int rows, int columns)
    {
        m_rows = rows;
        m_columns = columns;
        m_cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    }
    T* operator[](int row) { return m_cells.data() + static_cast<std::size_t>(row) * m_columns; }
    const T* operator[](int row) const { return m_cells.data() + static_cast<std::size_t>(row) * m_columns; }
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }

private:
    std::vector<T, Allocator> m_cells;
    int m_rows = 0;
    int m_columns = 0;
};

// A column of texts that repeat from row to row, such as the texture path of
// every point of a level: each row holds the index of its text in one list
// of distinct texts, so the points naming one texture share one copy of it.
class NameColumn {
public:
    // `rows` rows, all holding `fill` (text index 0).
    void assign(std::size_t rows, const std::string& fill = {})
    {
        m_texts.assign(1, fill);
        m_rows.assign(rows, 0);
    }
    const std::string& operator[](std::size_t row) const { return m_texts[static_cast<std::size_t>(m_rows[row])]; }
    std::size_t size() const { return m_rows.size(); }

    // Adds a text to the list (without looking for an equal one) and gives its index.
    int AddText(std::string text)
    {
        m_texts.push_back(std::move(text));
        return static_cast<int>(m_texts.size()) - 1;
    }
    int TextIndex(std::size_t row) const { return m_rows[row]; }
    int TextCount() const { return static_cast<int>(m_texts.size()); }
    void SetTextIndex(std::size_t row, int text) { m_rows[row] = text; }

private:
    std::vector<std::string> m_texts;
    std::vector<int> m_rows;
};

// An image as the BMP loader gave it, kept for the whole run once a texture
// was made from it.
using ImageHandle = std::shared_ptr<AUX_RGBImageRec>;

// The game's near plane, and the settings the editor writes: a field of
// view within 1..179 degrees and a clip depth beyond the near plane up to
// 1e9. A level file holding any other is refused.
inline constexpr double kNearPlane = 1.0;
inline constexpr int kMinFieldOfView = 1;
inline constexpr int kMaxFieldOfView = 179;
inline constexpr double kMaxClipDepth = 1.0e9;

// The GameSettings values of the level file, under their field names.
struct LevelGameSettings {
    int ResolutionIndex = 0;
    int LocalLighting = 0;
    int BackgroundLighting = 0;
    int Smoothing = 0;
    int FieldOfView = 0;  // degrees
    int FullScreen = 0;
    int ChangeResolutionInWindow = 0;
    double ClipDepth = 0.0;
    int ReadDistance = 0;  // kept, unused by the runtime
    int LimitReadDistance = 0;
    int QualityFilter = 0;
    int Fog = 0;
    int HideBackFaces = 0;
    double LocalLightLevel = 0.0;
    double BackgroundLightLevel = 0.0;
};

// The ControlParameters values of the level file. After loading,
// WalkTurnFactor holds ten times the file's value and WalkHitSlideAngle is in
// radians; the other angles stay in degrees.
struct LevelControlParameters {
    int ViewMode = 0;
    int CameraFollowWalk = 0;
    int CameraFollowCar = 0;
    int Scheme = 0;
    double WalkMaxSpeed = 0.0;
    double WalkTurnFactor = 0.0;
    double WalkAcceleration = 0.0;
    double WalkLookDown = 0.0;
    double WalkLookUp = 0.0;
    double WalkCrouchDepth = 0.0;
    double WalkJumpHeight = 0.0;
    double WalkHitSpeedLoss = 0.0;
    double WalkHitSlideAngle = 0.0;
    double CarMaxSpeed = 0.0;
    double CarTurnFactor = 0.0;
    double CarAcceleration = 0.0;
    double CarFastAcceleration = 0.0;
    double CarSteeringReturn = 0.0;
    double CarBrake = 0.0;
    double CarReverseBrake = 0.0;
    double CarInertia = 0.0;
    double CarSteeringRate = 0.0;
    double CarFastSteeringRate = 0.0;
    double CarFastTurnFactor = 0.0;
    double CarRollFactor = 0.0;
    double CarHitTurnaround = 0.0;
    double CarHitSpeedLoss = 0.0;
    double CarHitSlideAngle = 0.0;
    double CarMaxSway = 0.0;
    double CarEngineShake = 0.0;
};

extern LevelGameSettings g_LevelSettings;
extern LevelControlParameters g_LevelControls;

// ---- LevelMesh ----
// While loading N of the file; after loading the points of the blended polygons.
// A transparency value of exactly 2 marks a colour-key polygon.
constexpr double kColorKeyTransparency = 2.0;
extern int g_LevelPointCount;
extern std::vector<double> g_LevelPointX, g_LevelPointY, g_LevelPointZ;
extern std::vector<double> g_LevelPointR, g_LevelPointG, g_LevelPointB;
extern std::vector<double> g_LevelPointTransparency;
extern std::vector<int> g_LevelPointBlended;
extern std::vector<int> g_LevelPointEnd;
extern std::vector<double> g_LevelPointU, g_LevelPointV;
extern std::vector<int> g_LevelPointTextured;            // position p - 1
extern NameColumn g_LevelPointTextureName;               // position p
extern std::vector<GLuint> g_LevelPointTextureId;         // position p - 1
extern std::vector<ImageHandle> g_LevelPointImage;        // position p - 1

// ---- PlayerModel ----
extern int g_PlayerPointCount;  // F4 sets it to 0 to hide the model
extern int g_PlayerPointCountSaved;
extern std::vector<double> g_PlayerPointX, g_PlayerPointY, g_PlayerPointZ;
extern std::vector<double> g_PlayerPointColorR, g_PlayerPointColorG, g_PlayerPointColorB;
extern std::vector<int> g_PlayerPointJoint;
extern std::vector<int> g_PlayerPointEnd;
extern std::vector<double> g_PlayerPointU, g_PlayerPointV;
extern std::vector<int> g_PlayerPointTextured;  // position p - 1
extern std::vector<std::string> g_PlayerPointTextureName;
extern std::vector<GLuint> g_PlayerPointTextureId;   // position p - 1
extern std::vector<ImageHandle> g_PlayerPointImage;  // position p - 1
extern double g_PlayerHeadingOffset;                 // degrees
extern int g_PlayerLastJoint;
using PoseTable = double[kMaxJoints][kJointActions];
extern PoseTable g_PlayerPoseOffsetX, g_PlayerPoseOffsetY, g_PlayerPoseOffsetZ;
extern PoseTable g_PlayerPoseAngleA1, g_PlayerPoseAngleB1, g_PlayerPoseAngleC1;  // degrees
extern PoseTable g_PlayerPoseAngleA2, g_PlayerPoseAngleB2, g_PlayerPoseAngleC2;  // degrees
extern PoseTable g_PlayerPoseStepA1, g_PlayerPoseStepB1, g_PlayerPoseStepC1;     // first triple / duration
extern double g_PoseDuration;  // scratch: the duration of the record just read
extern double g_MuzzleFlashX, g_MuzzleFlashY, g_MuzzleFlashZ;
extern double g_FlashQuad[4][3];

// ---- Actor (autonomous objects) ----
extern int g_LastActorIndex;
extern int g_ActorAvoidWalls[kMaxActors], g_ActorAvoidBounds[kMaxActors], g_ActorHitControlled[kMaxActors];
extern int g_ActorHideFar[kMaxActors], g_ActorComputeLimitOn[kMaxActors], g_ActorLineOfSight[kMaxActors];
extern int g_ActorAttackKind[kMaxActors];
extern double g_ActorHideBeyond[kMaxActors], g_ActorComputeBeyond[kMaxActors];
extern double g_ActorApproachDistance[kMaxActors], g_ActorAttackDistance[kMaxActors];
extern std::vector<int> g_ActorPathCount;
extern HeapGrid<double> g_ActorPathX, g_ActorPathZ;  // [path point][actor]
extern std::vector<int> g_ActorPointCount;
extern double g_ActorRefX[kMaxActors], g_ActorRefY[kMaxActors], g_ActorRefZ[kMaxActors];
extern double g_ActorDirPointX[kMaxActors], g_ActorDirPointY[kMaxActors], g_ActorDirPointZ[kMaxActors];
extern double g_ActorHeading[kMaxActors], g_ActorHeadingOffset[kMaxActors];  // degrees
// [point][actor]; row 0 of the end table holds 1, row 0 of the joint table a copy of point 1's joint.
extern HeapGrid<double> g_ActorPointX, g_ActorPointY, g_ActorPointZ;
extern HeapGrid<double> g_ActorPointColorR, g_ActorPointColorG, g_ActorPointColorB;
extern HeapGrid<double> g_ActorPointU, g_ActorPointV;
extern HeapGrid<int> g_ActorPointJoint, g_ActorPointEnd;
extern HeapGrid<int> g_ActorPointTextured;  // row p - 1
extern HeapGrid<std::string> g_ActorPointTextureName;
extern HeapGrid<GLuint> g_ActorPointTextureId;   // row p - 1
extern HeapGrid<ImageHandle> g_ActorPointImage;  // row p - 1
extern double g_ActorMaxSpeed[kMaxActors], g_ActorStopClarity[kMaxActors];
extern double g_ActorMaxSpeedBase[kMaxActors], g_ActorMaxSpeedScaled[kMaxActors];
extern double g_ActorStopClarityBase[kMaxActors];
extern int g_ActorLastJoint[kMaxActors];
using ActorPoseTable = double[kMaxJoints][kJointActions][kMaxActors];
extern ActorPoseTable g_ActorPoseOffsetX, g_ActorPoseOffsetY, g_ActorPoseOffsetZ;
extern ActorPoseTable g_ActorPoseAngleA, g_ActorPoseAngleB, g_ActorPoseAngleC;  // degrees
extern ActorPoseTable g_ActorPoseStepA, g_ActorPoseStepB, g_ActorPoseStepC;     // angle / duration
// Working state the loader starts; the frame owns it afterwards.
extern double g_ActorX[kMaxActors], g_ActorY[kMaxActors], g_ActorZ[kMaxActors];
extern double g_ActorDirX[kMaxActors], g_ActorDirY[kMaxActors], g_ActorDirZ[kMaxActors];
extern double g_ActorDirDistance[kMaxActors];
extern double g_ActorYaw[kMaxActors];    // degrees
extern double g_ActorAngle[kMaxActors];  // radians
extern int g_ActorSlideDirection[kMaxActors], g_ActorMoving[kMaxActors];
extern int g_ActorForward[kMaxActors], g_ActorBackward[kMaxActors];
extern int g_ActorDamage[kMaxActors];       // hits taken
extern double g_ActorHitFlash[kMaxActors];
extern int g_ActorAction[kMaxActors];
extern float g_ActorRoamTimer[kMaxActors];
extern int g_ActorCrowded[kMaxActors];

// ---- Collectable (separate static objects) ----
extern int g_LastCollectableIndex;
extern int g_CollectablePresent[kMaxCollectables];
extern double g_CollectablePosX[kMaxCollectables], g_CollectablePosY[kMaxCollectables], g_CollectablePosZ[kMaxCollectables];
extern std::vector<int> g_CollectablePointCount;
extern HeapGrid<double> g_CollectablePointX, g_CollectablePointY, g_CollectablePointZ;  // [point][object]
extern HeapGrid<double> g_CollectablePointR, g_CollectablePointG, g_CollectablePointB;
extern HeapGrid<double> g_CollectablePointU, g_CollectablePointV;
extern HeapGrid<int> g_CollectablePointEnd;
extern HeapGrid<int> g_CollectablePointTextured;  // row p - 1
extern HeapGrid<std::string> g_CollectablePointTextureName;
extern HeapGrid<GLuint> g_CollectablePointTextureId;   // row p - 1
extern HeapGrid<ImageHandle> g_CollectablePointImage;  // row p - 1

// ---- ModelFill ----
// The triangles of every concave polygon of the player model, the objects
// and the collectables, cut at load (shared/OutlineTriangles.h) from the
// polygon's own points, so that a joint turning the points turns its
// triangles too.
// A polygon without a fill is drawn as one polygon.
struct FillCorner {
    int point = 0;      // the model's point number
    bool side = false;  // the edge to the triangle's next corner is a side of the polygon
};
struct PolygonFill {
    int first = 0, closing = 0;  // the polygon of the points first .. closing - 1
    int firstCorner = 0, cornerCount = 0;
};
struct ModelFills {
    std::vector<PolygonFill> polygons;  // in point order
    std::vector<FillCorner> corners;    // three per triangle
};
extern ModelFills g_PlayerFills;
extern ModelFills g_ActorFills[kMaxActors];
extern ModelFills g_CollectableFills[kMaxCollectables];

// ---- ViewCell ----
extern int g_LastViewGroup;
extern int g_LastViewCell[kMaxViewGroups];
extern double g_ViewCellX[kMaxViewGroups][2][kMaxViewCells];  // [g][0][c] minimum, [g][1][c] maximum
extern double g_ViewCellZ[kMaxViewGroups][2][kMaxViewCells];

// ---- LevelArrays ----
// What the frame draws of the level, made once at load as triangles in the
// single precision OpenGL keeps anyway. A polygon of the points f..e - 1 is
// the fan (f + i, f + i + 1, f): its first point comes last in each triangle,
// so that flat shading takes that point's colour as the polygon took it.
// Only the opaque polygons' vertices use their colour.
struct LevelVertex {
    GLfloat x, y, z;
    GLfloat r, g, b, a;
    GLfloat u, v;
};
// Consecutive triangles drawn under one state: one texture and, blended,
// one blend function. The colours are the vertices': a blended polygon's
// corners all carry its one colour, which the blended passes draw flat
// where unlit, so that it comes out exactly as it did as the current colour.
struct TriangleRun {
    GLint first = 0;    // first vertex
    GLsizei count = 0;  // vertices, three per triangle
    bool textured = false;
    GLuint texture = 0;
    double transparency = 0.0;  // blended runs: the value that picks the blend function
};
// Where one polygon's triangles begin among the vertices. The outline view
// shows only a polygon's sides: those of a fan follow from its place, those
// of a polygon cut ear by ear are kept from the cut, one flag a vertex.
constexpr int kFanPolygon = -1;
struct ArrayPolygon {
    GLint first = 0;             // first vertex
    int cutSides = kFanPolygon;  // else its first flag in TriangleArrays::cutSides
};
struct TriangleArrays {
    std::vector<LevelVertex> vertices;
    std::vector<TriangleRun> runs;
    std::vector<ArrayPolygon> polygons;  // in vertex order
    std::vector<GLboolean> cutSides;
    // The outline view's edge flags, one a vertex: whether the edge to the
    // triangle's next corner is a side of its polygon. Made on the view's
    // first frame (SideFlags), so that the filled game never pays for them.
    mutable std::vector<GLboolean> sideFlags;

    void Clear();
};
// The runs of one view cell (or of the whole level without view groups).
struct RunRange {
    int first = 0;
    int count = 0;
};
extern TriangleArrays g_OpaqueTriangles;  // the non-blended polygons, cell after cell
extern RunRange g_ViewCellRuns[kMaxViewGroups * kMaxViewCells];  // group * 20 + cell
extern TriangleArrays g_BlendedTriangles;                        // the blended polygons in level order
extern TriangleArrays g_LightmapTriangles;                       // one run, the atlas's

// ---- LevelTriangle ----
extern int g_LevelTriangleCount;
using TriangleCornerTable = HeapGrid<double, UnsetAllocator<double>>;
extern TriangleCornerTable g_LevelTriangleX, g_LevelTriangleY, g_LevelTriangleZ;  // [corner 0..2][triangle 1..count]
constexpr int kTrianglePlaneCaches = 9;
extern UnsetColumn g_TrianglePlaneCache[kTrianglePlaneCaches];  // written and read by the hit tests

// ---- Lights, walls, lightmap, weapon, background ----
extern int g_LightCount;
extern double g_LightX[kMaxLights], g_LightY[kMaxLights], g_LightZ[kMaxLights];
extern int g_WallPointCount;
extern std::vector<double> g_WallPointX, g_WallPointZ;  // 1..W
extern WallPointGrid g_WallPointGrid;  // the wall points by place, built after reading
extern int g_LightmapPresent;
extern int g_LightmapVertexCount;
extern std::vector<int> g_LightmapFirst;  // records at 0..C - 1
extern std::vector<double> g_LightmapX, g_LightmapY, g_LightmapZ, g_LightmapU, g_LightmapV;
extern std::string g_LightmapPath;
extern int g_ShotFlag, g_FlashFlag;  // the weapon texture flags, kept for the texture step
extern std::string g_ShotTextureName;
extern int g_ExplosionFrameCount;
extern std::string g_ExplosionTextureName[kMaxExplosionFrames];
extern std::string g_FlashTextureName;
extern double g_ClearColorR, g_ClearColorG, g_ClearColorB;

// ---- Start camera and object camera ----
extern double g_StartEyeX, g_StartEyeY, g_StartEyeZ;
extern double g_StartTargetX, g_StartTargetY, g_StartTargetZ;
extern double g_StartHeading;  // degrees
extern double g_ObstacleRadius;
extern double g_ObjectCameraEyeX, g_ObjectCameraEyeY, g_ObjectCameraEyeZ;
extern double g_ObjectCameraTargetX, g_ObjectCameraTargetY, g_ObjectCameraTargetZ;

// ---- Values derived at load, the frame's starting point ----
extern double g_Yaw;  // degrees
extern double g_ChaseCameraYaw;
extern double g_ChaseCameraX, g_ChaseCameraY, g_ChaseCameraZ;
extern double g_TargetX, g_TargetY, g_TargetZ;
extern double g_EyeX, g_EyeY, g_EyeZ;
extern double g_EyeTargetDistance;
extern double g_ChaseCameraMaxDistance, g_ChaseCameraDistance;
extern double g_RadiansPerDegree;
extern double g_ViewAngle;  // radians
extern double g_CameraStep, g_CameraStepFast;
extern double g_WideObstacleRadius;
extern double g_WalkMaxSpeedScaled, g_WalkMaxSpeedBase, g_WalkAccelerationBase;
extern double g_InitialEyeY;
extern double g_LookUpDistance, g_LookDownDistance;
extern double g_CameraFollowWalkInitial;
extern double g_ChaseCameraInitialDistance;
extern double g_TurnRateStep;
extern double g_WalkTurnFactorBase;
extern double g_InitialObstacleRadius;

// How far loading wrote into the largest fixed-capacity tables (the level's
// transparency and blended columns, the actors' pose tables), so that a reset
// clears those rows and not the whole capacity. The loader widens it before
// it writes there; nothing else writes those tables.
struct FilledRows {
    int levelPoints = 0;  // points 1..levelPoints
    int actors = 0;       // actors 0..actors - 1
    int actorJoints = 0;  // joints 0..actorJoints - 1
};
void WidenFilledRows(const FilledRows& written);

// Puts every table back to its start value: counts at 0 or -1, every heap
// table at its minimal size (element 0 only), texts empty.
void ResetRuntimeTables();
