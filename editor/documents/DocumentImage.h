// A document file as read, before it replaces the open document: every
// section's values in plain records, names in UTF-8. The reader fills it and
// checks every count against the table that will hold it, so that the model
// is only touched once the whole file has been read and found sound.
#pragma once

#include "shell/GameSettings.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The capacities a file is checked against; each is the room of the
// program-wide table the value lands in.
constexpr int kMaxDocumentPoints = 64998;        // slots 1..64,998 of the point stream
constexpr int kMaxObjectPoints = 10001;          // points of one autonomous or static object
constexpr int kMaxControlledPoints = 64998;
constexpr int kMaxDocumentJoints = 20;
constexpr int kMaxDocumentLightSources = 30;
constexpr int kMaxDocumentViewBoxGroups = 20;
constexpr int kMaxDocumentViewBoxes = 20;        // per group
constexpr int kMaxDocumentAutonomousObjects = 50;
constexpr int kMaxDocumentStaticObjects = 150;
constexpr int kMaxDocumentBoundSegments = 100;   // per autonomous object
constexpr int kMaxDocumentExplosionFrames = 50;
constexpr int kMaxNeutralSnapshotPoints = 64998;
constexpr int kDocumentActionCount = 7;
constexpr int kDocumentGlyphPoints = 19;
// The row count of the object tables grows by one on every save and open, so
// a file may carry far more than the points need; beyond this it is garbage.
constexpr int kMaxStoredRowCount = 1000000;
constexpr int kDocumentLabelValues = 50 * 50 * 4;

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
    bool operator==(const Vec3&) const = default;
};

// A point with its view offsets.
struct PlacedPoint {
    Vec3 at;
    Vec3 offset;
    bool operator==(const PlacedPoint&) const = default;
};

// PlacementPair without its heading: the position point, then the direction point.
struct PlacementImage {
    PlacedPoint position;
    PlacedPoint direction;
    bool operator==(const PlacementImage&) const = default;
};

struct JointPoseImage {
    double angleZY = 0.0, angleXZ = 0.0, angleXY = 0.0;
    double frequency = 0.0;
    // The insertion point minus the pivot when written: an open recomputes
    // it, an insertion takes it as the pose's origin in the project.
    Vec3 insertionOffset;
    Vec3 pivot;
    double startZY = 0.0, startXZ = 0.0, startXY = 0.0;
    Vec3 startHandle;
    int state = 0;
    bool operator==(const JointPoseImage&) const = default;
};

struct JointImage {
    int movePlane = 0;
    int movedTwoPlanes = 0;
    Vec3 neutralHandle;
    PlacedPoint pivot;
    PlacedPoint handle;
    std::array<JointPoseImage, kDocumentActionCount> poses{};
    std::string name;
    bool operator==(const JointImage&) const = default;
};

struct LightSourceImage {
    PlacedPoint point;
    int colorR = 0, colorG = 0, colorB = 0;
    double range = 0.0;
    std::string name;
    bool operator==(const LightSourceImage&) const = default;
};

struct ViewBoxImage {
    std::array<PlacedPoint, 4> corners{};
    bool operator==(const ViewBoxImage&) const = default;
};

struct ViewBoxGroupImage {
    PlacedPoint viewpoint;
    std::vector<ViewBoxImage> boxes;
    bool operator==(const ViewBoxGroupImage&) const = default;
};

struct ViewStateImage {
    std::array<Vec3, kDocumentGlyphPoints> glyph{};
    std::array<Vec3, kDocumentGlyphPoints> glyphShift{};
    PlacementImage camera;
    double cameraHeading = 0.0;
    PlacementImage insertion;
    double insertionHeading = 0.0;
    double screenPanX = 0.0, screenPanY = 0.0;
    Vec3 modelPan;
    double screenOffsetX = 0.0, screenOffsetY = 0.0;
    double zoom = 1.0;
    Vec3 origin;
    int drawingPlane = 1;
    int parallelButton = 2;
    double viewYaw = 0.0, viewPitch = 0.0;
    PlacedPoint originMarker;
    Vec3 background;
    bool operator==(const ViewStateImage&) const = default;
};

// One point record of the document's own drawing. `textured` and `texture`
// belong to the polygon whose attribute slot is the slot before this point;
// `texture` is the index of its name in DocumentImage::pointTextures, since
// a drawing names the same few pictures on thousands of points.
struct DrawingPointImage {
    double colorR = 0.0, colorG = 0.0, colorB = 0.0, blend = 0.0;
    int joint = -10;
    int transparent = 0, lit = 0, hidden = 0;  // of the polygon whose attribute slot is this point
    PlacedPoint point;
    int end = 0;
    double u = 0.0, v = 0.0;
    int textured = 0;
    int texture = 0;
    bool operator==(const DrawingPointImage&) const = default;
};

// One point record of an embedded object; `textured` and `texture` sit at row p - 1.
struct ObjectPointImage {
    double colorR = 0.0, colorG = 0.0, colorB = 0.0;
    int joint = -10;
    PlacedPoint point;
    int end = 0;
    double u = 0.0, v = 0.0;
    int textured = 0;
    std::string texture;
    bool operator==(const ObjectPointImage&) const = default;
};

// The pose copy of an embedded object's joint in one action.
struct ObjectPoseImage {
    double angleZY = 0.0, angleXZ = 0.0, angleXY = 0.0;
    Vec3 origin;
    double startZY = 0.0, startXZ = 0.0, startXY = 0.0;
    double frequency = 0.0;
    bool operator==(const ObjectPoseImage&) const = default;
};
using ObjectJointPoses = std::array<ObjectPoseImage, kDocumentActionCount>;

struct ControlledObjectImage {
    std::string shotTexture;
    std::vector<std::string> explosionTextures;
    std::string flashTexture;
    std::string name, path;
    double headingOffset = 0.0;
    std::vector<ObjectJointPoses> joints;  // joints 0..last
    PlacementImage objectCamera;
    double sizeCoefficient = 0.0;
    std::vector<ObjectPointImage> points;  // points 1..n at 0..n-1
    bool operator==(const ControlledObjectImage&) const = default;
};

struct MotionBoundImage {
    PlacedPoint end;    // written first
    PlacedPoint start;
    bool operator==(const MotionBoundImage&) const = default;
};

struct AutonomousMotionImage {
    int hideFar = 0;
    double hideBeyond = 0.0;
    int avoidBounds = 0, avoidWalls = 0, hitControlled = 0, computeLimitOn = 0;
    double computeBeyond = 0.0;
    int lineOfSight = 0, attackKind = 0;
    double approachDistance = 0.0, attackDistance = 0.0;
    int wallOwner = -1, otherWallsOn = 0;
    bool operator==(const AutonomousMotionImage&) const = default;
};

struct AutonomousObjectImage {
    AutonomousMotionImage motion;
    std::vector<MotionBoundImage> bounds;  // segments 1..count at 0..count-1
    PlacementImage placement;
    double insertHeading = 0.0, heading = 0.0;
    double speed = 0.0, stopClarity = 0.0;
    std::vector<ObjectJointPoses> joints;  // 7 doubles each: no start angles
    bool hasSizeCoefficient = false;       // written once per joint, so none without joints
    double sizeCoefficient = 0.0;
    std::string name, path;
    std::vector<ObjectPointImage> points;
    bool operator==(const AutonomousObjectImage&) const = default;
};

struct StaticObjectImage {
    int status = 0;
    PlacementImage placement;
    double yaw = 0.0;
    std::string name, path;
    std::vector<ObjectPointImage> points;
    bool operator==(const StaticObjectImage&) const = default;
};

struct LightmapRectImage {
    int width = 0, height = 0, x = 0, y = 0, start = 0, owner = 0;
    std::vector<double> uv;  // u, v of each of its points in turn
    bool operator==(const LightmapRectImage&) const = default;
};

// The stored fields of the game settings and control parameters; the others
// keep whatever the records hold and take no part in comparisons.
struct StoredGameSettings {
    GameSettings value;
    bool operator==(const StoredGameSettings& other) const;
};
struct StoredControl {
    ControlParameters value;
    bool operator==(const StoredControl& other) const;
};

struct DocumentImage {
    int kind = 1;

    // Preamble.
    double sizeCoefficient = 0.0;
    bool hasLabel = false;
    std::array<unsigned char, kDocumentLabelValues> label{};
    int lightmapsPresent = 0;
    int controlledPointCount = 0;
    int lastAutonomousObject = -1;
    int autonomousRowCount = 0;  // as stored
    int lastStaticObject = -1;
    int staticRowCount = 0;      // as stored
    double ownSpeed = 0.0, ownStopClarity = 0.0;
    PlacementImage objectCamera;
    int flashPointSet = 0;
    PlacedPoint flashPoint;

    // Skeleton.
    int currentAction = 0;
    int neutralFixed = 0;
    int skeletonAtNeutral = 1;
    int neutralPointCount = 0;
    std::vector<Vec3> neutralSnapshot;  // points 1..K at 0..K-1, only when fixed
    std::vector<JointImage> joints;

    StoredGameSettings gameSettings;
    StoredControl control;  // projects
    std::vector<LightSourceImage> lightSources;
    std::vector<ViewBoxGroupImage> viewBoxGroups;
    ViewStateImage view;

    bool hasControlledObject = false;
    ControlledObjectImage controlled;
    std::vector<AutonomousObjectImage> autonomous;
    std::vector<StaticObjectImage> statics;

    // Points: the leading group of slot 0, then points 1..N at 0..N-1, and
    // the distinct texture names they index, in order of first appearance.
    int slot0Joint = -10, slot0Transparent = 0, slot0Lit = 0, slot0Hidden = 0;
    std::vector<DrawingPointImage> points;
    std::vector<std::string> pointTextures;
    const std::string& TextureOf(const DrawingPointImage& p) const
    {
        return pointTextures[static_cast<std::size_t>(p.texture)];
    }

    int levelLightmapCount = 0;
    int objectLightmapCount = 0;
    std::vector<LightmapRectImage> lightmapRects;

    bool operator==(const DocumentImage&) const = default;
};

// Reads a whole document file of `kind` (its bytes) into `image`. False with
// `error` (Russian, naming what was wrong and where) when the file ends
// early, holds a bad token or a count above its table's capacity; `image` is
// then of no use. Touches nothing but its arguments.
bool ParseDocument(std::string_view bytes, int kind, DocumentImage& image, std::string& error);
