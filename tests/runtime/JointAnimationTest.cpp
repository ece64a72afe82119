// The joints of the player model and of the autonomous objects: the swing of
// each frame, the poses the loader holds still, and where and in which
// colours the models are drawn, read back through GL feedback in the live
// game.
#include "runtime/BoxRecorder.h"
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"
#include "runtime/LevelLoader.h"
#include "runtime/LevelTextBuilder.h"
#include "runtime/LiveGameSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Point = std::array<double, 3>;
using Corners = std::vector<Point>;
using Rgb = std::array<double, 3>;

constexpr int kAngles = 3;  // A, B, C

// ---- The swing ----

// A level with a player model and one object, each with joints 0 and 1 and
// every pose angle at `poseAngle`, read and started.
void LoadPosedModels(double poseAngle, double poseDuration = 2)
{
    LevelShape shape;
    shape.playerPoints = 4;
    shape.playerLastJoint = 1;
    shape.lastActor = 0;
    shape.actorLastJoint = 1;
    shape.poseValue = poseAngle;
    shape.poseDuration = poseDuration;
    std::string error;
    ASSERT_TRUE(ReadLevelText(LevelText(shape), error)) << error;
    // State is reset after reading, so every current angle starts at 0 and the player stands.
    ResetGamePlayState();
    g_PlayerAction = ACTION_STAND;
}

// Lets the swing tests run the same cases on the player and on object 0. swing advances one frame;
// current reads a joint's three current angles for an action.
struct SwingModel {
    const char* name;
    void (*swing)();
    std::array<double, kAngles> (*current)(int joint, int action);
};

const SwingModel kSwingModels[] = {
    {"player", SwingPlayerJoints,
     [](int j, int k) -> std::array<double, kAngles> {
         // The player's current angles are indexed by joint and action; an object's add the object
         // index last.
         return {g_PlayerPoseCurrentA1[j][k], g_PlayerPoseCurrentB1[j][k], g_PlayerPoseCurrentC1[j][k]};
     }},
    {"object", [] { SwingActorJoints(0); },
     [](int j, int k) -> std::array<double, kAngles> {
         return {g_ActorPoseCurrentA[j][k][0], g_ActorPoseCurrentB[j][k][0], g_ActorPoseCurrentC[j][k][0]};
     }},
};

TEST(JointSwing, AngleRunsToThePoseInItsDurationRestsAFrameAndTurnsBack)
{
    struct SwingCase {
        double pose, scale;
        int frames;
        double current;
    };
    // 10-ms frames (scale 0.1) and a 200-ms pose: 1.5 degrees a frame, 20 frames to the end.
    const SwingCase kCases[] = {
        {30, 0.1, 1, 1.5},     {30, 0.1, 20, 30},    {30, 0.1, 21, 30},     {30, 0.1, 22, 28.5},
        {30, 0.1, 41, 0},      {30, 0.1, 42, 0},     {30, 0.1, 43, 1.5},    {-30, 0.1, 1, -1.5},
        {-30, 0.1, 20, -30},   {-30, 0.1, 21, -30},  {-30, 0.1, 22, -28.5}, {-30, 0.1, 42, 0},
        {-30, 0.1, 43, -1.5},  {30, 0.0, 10, 0},     {30, 1.0, 3, 30},      {30, 1.0, 4, 15},
    };
    for (const SwingModel& model : kSwingModels)
        for (const SwingCase& c : kCases) {
            LoadPosedModels(c.pose);
            g_SpeedScale = c.scale;
            const std::string what = std::string(model.name) + " pose " + std::to_string(c.pose) + " scale " +
                                     std::to_string(c.scale) + " frame " + std::to_string(c.frames);
            // Every frame must stay within the pose and on its side of 0, so an overshoot in any
            // frame fails even when the last frame is right.
            for (int frame = 1; frame <= c.frames; ++frame) {
                model.swing();
                for (double angle : model.current(1, ACTION_STAND)) {
                    EXPECT_LE(std::abs(angle), std::abs(c.pose) + 1e-9) << what << ": beyond the pose";
                    EXPECT_GE(angle * c.pose, -1e-9) << what << ": past 0";
                }
            }
            for (double angle : model.current(1, ACTION_STAND))
                EXPECT_NEAR(angle, c.current, 1e-9) << what;
        }
    // g_SpeedScale is shared with later tests.
    g_SpeedScale = 0;
}

TEST(JointSwing, EachActionKeepsItsSwingWhileAnotherPlays)
{
    LoadPosedModels(30);
    g_SpeedScale = 0.1;
    struct Run {
        int action, frames;
    };
    // Each action keeps its own angle. Forward runs 5 + 1 frames to 6 × 1.5 = 9 degrees, stand
    // runs 3 frames to 4.5, and backward, never played, stays 0.
    for (const Run& run : {Run{ACTION_FORWARD, 5}, Run{ACTION_STAND, 3}, Run{ACTION_FORWARD, 1}})
        for (int frame = 0; frame < run.frames; ++frame) {
            g_PlayerAction = run.action;
            SwingPlayerJoints();
        }
    EXPECT_NEAR(g_PlayerPoseCurrentB1[0][ACTION_FORWARD], 9.0, 1e-9);
    EXPECT_NEAR(g_PlayerPoseCurrentB1[0][ACTION_STAND], 4.5, 1e-9);
    EXPECT_EQ(g_PlayerPoseCurrentB1[0][ACTION_BACKWARD], 0.0);
    g_SpeedScale = 0;
}

TEST(JointPoses, DurationOfZeroOrAnOverflowingStepHoldsTheJointStill)
{
    struct StepCase {
        double angle, duration, step;
    };
    // The step is the angle over the duration: 30 / 2 = 15 and -30 / 0.5 = -60. A zero duration,
    // or a quotient such as 1e300 / 1e-300 that overflows, gives a step of 0.
    const StepCase kCases[] = {
        {30, 2, 15}, {30, 0, 0}, {1e300, 1e-300, 0}, {-1e300, 1e-300, 0}, {1e300, -1e-300, 0}, {-30, 0.5, -60},
    };
    for (const StepCase& c : kCases) {
        LoadPosedModels(c.angle, c.duration);
        const std::string what = std::to_string(c.angle) + " over " + std::to_string(c.duration);
        // Checked on the player's A and the object's C, for joint 1 and the attack action.
        EXPECT_EQ(g_PlayerPoseStepA1[1][ACTION_ATTACK], c.step) << what;
        EXPECT_EQ(g_ActorPoseStepC[1][ACTION_ATTACK][0], c.step) << what;
    }
}

// ---- The drawing ----

// One triangle of a model: the joint it is bound to and where its corners
// are drawn, in the model's frame.
struct Triangle {
    int joint;
    Corners corners;
    // Where the corners must appear once the joints are applied.
    Corners drawn;
};

constexpr int kPointsPerTriangle = 4;  // three corners and the closing point

struct JointSetting {
    int joint;
    // The joint's offset, about which its angles turn.
    Point pivot;
    std::array<double, kAngles> posed, current, start;  // A about z, B about y, C about x
};

using PointWriter = std::function<void(int p, const Point& at, int joint, int end)>;

// Triangle k takes points 4k + 1 .. 4k + 4; the end point before it carries
// its joint (for the first triangle, the place before point 1), the last
// end point `lastEndJoint`, which exported models leave at none.
void WriteTriangles(const std::vector<Triangle>& triangles, int lastEndJoint, const PointWriter& write)
{
    // Point 0 is written only as the end point before the first triangle, carrying that triangle's
    // joint.
    write(0, {}, triangles.front().joint, 1);
    const int count = static_cast<int>(triangles.size());
    for (int k = 0; k < count; ++k)
        for (int i = 0; i < kPointsPerTriangle; ++i) {
            const bool end = i == kPointsPerTriangle - 1;
            // With two triangles, points 1 to 3 are the first one's corners with its joint. Point
            // 4 repeats corner 0 as an end point carrying the second triangle's joint, and point 8
            // carries lastEndJoint.
            const int nextJoint = k + 1 < count ? triangles[k + 1].joint : lastEndJoint;
            write(kPointsPerTriangle * k + i + 1, triangles[k].corners[i % 3], end ? nextJoint : triangles[k].joint,
                  end ? 1 : 0);
        }
}

LevelShape ShapeFor(int playerTriangles, int actorTriangles)
{
    LevelShape shape;
    // Four points per triangle; both models have joints 0 to 2, and the object's row bound equals
    // its point count.
    shape.playerPoints = kPointsPerTriangle * playerTriangles;
    shape.playerLastJoint = 2;
    shape.lastActor = 0;
    shape.actorPoints = kPointsPerTriangle * actorTriangles;
    shape.actorRowBound = shape.actorPoints;
    shape.actorLastJoint = 2;
    return shape;
}

void SetPlayerModel(const std::vector<Triangle>& triangles, const std::vector<JointSetting>& joints,
                    int lastEndJoint = kNoJointIndex)
{
    // Overwrites the tables StartText loaded: first the points, then the stand pose of each listed
    // joint. Standing becomes the drawn action.
    WriteTriangles(triangles, lastEndJoint, [](int p, const Point& at, int joint, int end) {
        g_PlayerPointX[p] = at[0];
        g_PlayerPointY[p] = at[1];
        g_PlayerPointZ[p] = at[2];
        g_PlayerPointJoint[p] = joint;
        g_PlayerPointEnd[p] = end;
    });
    const int k = ACTION_STAND;
    for (const JointSetting& s : joints) {
        const int j = s.joint;
        g_PlayerPoseOffsetX[j][k] = s.pivot[0];
        g_PlayerPoseOffsetY[j][k] = s.pivot[1];
        g_PlayerPoseOffsetZ[j][k] = s.pivot[2];
        g_PlayerPoseAngleA1[j][k] = s.posed[0];
        g_PlayerPoseAngleB1[j][k] = s.posed[1];
        g_PlayerPoseAngleC1[j][k] = s.posed[2];
        g_PlayerPoseCurrentA1[j][k] = s.current[0];
        g_PlayerPoseCurrentB1[j][k] = s.current[1];
        g_PlayerPoseCurrentC1[j][k] = s.current[2];
        // Only the player has these start angles, which turn before the swing.
        g_PlayerPoseAngleA2[j][k] = s.start[0];
        g_PlayerPoseAngleB2[j][k] = s.start[1];
        g_PlayerPoseAngleC2[j][k] = s.start[2];
    }
    g_PlayerAction = k;
}

void SetActorModel(const std::vector<Triangle>& triangles, const std::vector<JointSetting>& joints,
                   int lastEndJoint = kNoJointIndex)
{
    // The same for object 0, which has no start angles.
    WriteTriangles(triangles, lastEndJoint, [](int p, const Point& at, int joint, int end) {
        g_ActorPointX[p][0] = at[0];
        g_ActorPointY[p][0] = at[1];
        g_ActorPointZ[p][0] = at[2];
        g_ActorPointJoint[p][0] = joint;
        g_ActorPointEnd[p][0] = end;
    });
    const int k = ACTION_STAND;
    for (const JointSetting& s : joints) {
        const int j = s.joint;
        g_ActorPoseOffsetX[j][k][0] = s.pivot[0];
        g_ActorPoseOffsetY[j][k][0] = s.pivot[1];
        g_ActorPoseOffsetZ[j][k][0] = s.pivot[2];
        g_ActorPoseAngleA[j][k][0] = s.posed[0];
        g_ActorPoseAngleB[j][k][0] = s.posed[1];
        g_ActorPoseAngleC[j][k][0] = s.posed[2];
        g_ActorPoseCurrentA[j][k][0] = s.current[0];
        g_ActorPoseCurrentB[j][k][0] = s.current[1];
        g_ActorPoseCurrentC[j][k][0] = s.current[2];
    }
    g_ActorAction[0] = k;
}

// The object standing at the origin with no heading: its model frame is the world's.
void PlaceActorAtOrigin()
{
    g_ActorRefX[0] = g_ActorRefY[0] = g_ActorRefZ[0] = 0;
    g_ActorOffsetX[0] = g_ActorOffsetZ[0] = 0;
    // A hit flash shifts where the object is drawn, so 0 keeps the model in place.
    g_ActorHitFlash[0] = 0;
    g_ActorYaw[0] = g_ActorHeadingOffset[0] = 0;
}

struct FedBackVertex {
    Point at;
    Rgb color;
};
using FedBackPolygon = std::vector<FedBackVertex>;

// The polygons a drawing emits, in model-frame coordinates: drawn under an
// identity modelview and a known orthographic projection in feedback mode,
// their window points taken back through that projection.
std::vector<FedBackPolygon> CapturePolygons(const std::function<void()>& draw)
{
    constexpr int kValuesPerVertex = 7;  // x y z r g b a
    constexpr double kHalfView = 50.0;
    // 16384 floats. On overflow glRenderMode returns a negative count, and the loop below then
    // reads nothing.
    std::vector<GLfloat> buffer(1 << 14);
    glPushAttrib(GL_ENABLE_BIT);
    // Culling is off so back-facing polygons still reach the buffer; PopAttrib restores it.
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // An orthographic ±50 cube keeps the mapping linear, so unprojecting gives model coordinates
    // up to float precision.
    glOrtho(-kHalfView, kHalfView, -kHalfView, kHalfView, -kHalfView, kHalfView);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    GLdouble identity[16], projection[16];
    GLint viewport[4];
    // The same matrices and viewport are kept for gluUnProject below.
    glGetDoublev(GL_MODELVIEW_MATRIX, identity);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written.
    const GLint used = glRenderMode(GL_RENDER);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();

    std::vector<FedBackPolygon> polygons;
    // Each record is a polygon token, a vertex count, then 7 floats per vertex. Any other token
    // ends parsing with a failure.
    for (GLint i = 0; i < used;) {
        if (buffer[i] != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << buffer[i];
            break;
        }
        const int n = static_cast<int>(buffer[i + 1]);
        i += 2;
        FedBackPolygon polygon;
        for (int v = 0; v < n; ++v, i += kValuesPerVertex) {
            FedBackVertex vertex;
            // Window points are mapped back through the capture's own matrices, so they read in
            // the model's frame.
            gluUnProject(buffer[i], buffer[i + 1], buffer[i + 2], identity, projection, viewport, &vertex.at[0],
                         &vertex.at[1], &vertex.at[2]);
            // Alpha is dropped.
            vertex.color = {buffer[i + 3], buffer[i + 4], buffer[i + 5]};
            polygon.push_back(vertex);
        }
        polygons.push_back(polygon);
    }
    return polygons;
}

void ExpectDrawnAt(const std::vector<FedBackPolygon>& drawn, const std::vector<Triangle>& triangles,
                   const std::string& model)
{
    constexpr double kTolerance = 1e-3;
    // Polygons are matched to triangles by order. Within each, corners are matched as a set to
    // within 0.001, and the vertex count must equal the drawn list's length.
    ASSERT_EQ(drawn.size(), triangles.size()) << model;
    for (std::size_t k = 0; k < triangles.size(); ++k) {
        ASSERT_EQ(drawn[k].size(), triangles[k].drawn.size()) << model << " triangle " << k;
        // Feedback may start a polygon at another corner.
        for (const Point& expected : triangles[k].drawn) {
            bool found = false;
            for (const FedBackVertex& v : drawn[k])
                found = found || (std::abs(v.at[0] - expected[0]) < kTolerance &&
                                  std::abs(v.at[1] - expected[1]) < kTolerance &&
                                  std::abs(v.at[2] - expected[2]) < kTolerance);
            EXPECT_TRUE(found) << model << " triangle " << k << " lacks corner " << expected[0] << " " << expected[1]
                               << " " << expected[2];
        }
    }
}

void ExpectIdentity(const std::string& what)
{
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // In the column-major 4×4, the diagonal sits at indices 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], i % 5 == 0 ? 1.0 : 0.0, 1e-5) << what << " element " << i;
}

// Quarter turns: -90 degrees about y takes (x, y, z) to (-z, y, x); about x
// to (x, z, -y).
const JointSetting kTurnAboutY{0, {2, 0, 0}, {0, 90, 0}, {0, 90, 0}, {0, 0, 0}};
// Corner (0, 5, 1) is (0, 0, 1) from the pivot (0, 5, 0); the x rule above takes it to (0, 1, 0),
// drawn at (0, 6, 0).
const JointSetting kTurnAboutX{1, {0, 5, 0}, {0, 0, 90}, {0, 0, 90}, {0, 0, 0}};
// Pose angles of 0 turn nothing, whatever the current angles say.
const JointSetting kStill{2, {7, 7, 7}, {0, 0, 0}, {45, 45, 45}, {0, 0, 0}};

// Joint 0 takes (3, 0, 0), which is (1, 0, 0) from pivot (2, 0, 0), to (2, 0, 1). Triangles with
// no joint stay as stored, joint 2 stays under kStill, and the last triangle repeats the first.
const std::vector<Triangle> kActorTriangles = {
    {0, {{3, 0, 0}, {2, 0, 1}, {2, 1, 0}}, {{2, 0, 1}, {1, 0, 0}, {2, 1, 0}}},  // the first polygon takes its joint
    {0, {{4, 0, 0}, {2, 0, 2}, {2, 2, 0}}, {{2, 0, 2}, {0, 0, 0}, {2, 2, 0}}},
    {1, {{0, 5, 1}, {1, 5, 0}, {0, 6, 0}}, {{0, 6, 0}, {1, 5, 0}, {0, 5, -1}}},
    {kNoJointIndex, {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}}, {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}}},
    {kNoJointIndex, {{1, 1, 2}, {2, 1, 2}, {1, 2, 2}}, {{1, 1, 2}, {2, 1, 2}, {1, 2, 2}}},
    {2, {{3, 3, 3}, {4, 3, 3}, {3, 4, 3}}, {{3, 3, 3}, {4, 3, 3}, {3, 4, 3}}},
    {0, {{3, 0, 0}, {2, 0, 1}, {2, 1, 0}}, {{2, 0, 1}, {1, 0, 0}, {2, 1, 0}}},
};

// The player's start rotation turns before the swing: -90 about y after
// -90 about x, about the pivot (0, 0, 3).
const JointSetting kStartThenSwing{1, {0, 0, 3}, {0, 0, 90}, {0, 0, 90}, {0, 90, 0}};

// (0, 0, 4) is (0, 0, 1) from the pivot (0, 0, 3). -90 about x gives (0, 1, 0), -90 about y keeps
// it, so it is drawn at (0, 1, 3).
const std::vector<Triangle> kPlayerTriangles = {
    {0, {{3, 0, 0}, {2, 0, 1}, {2, 1, 0}}, {{3, 0, 0}, {2, 0, 1}, {2, 1, 0}}},  // no joint before point 1
    {0, {{3, 0, 0}, {2, 0, 1}, {2, 1, 0}}, {{2, 0, 1}, {1, 0, 0}, {2, 1, 0}}},
    {1, {{0, 0, 4}, {1, 0, 3}, {0, 1, 3}}, {{0, 1, 3}, {0, 0, 4}, {1, 0, 3}}},
    {2, {{3, 3, 3}, {4, 3, 3}, {3, 4, 3}}, {{3, 3, 3}, {4, 3, 3}, {3, 4, 3}}},
    {kNoJointIndex, {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}}, {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}}},
};

class JointDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        // The level is sized to both triangle lists, so every point the setters write exists in
        // the tables.
        ASSERT_TRUE(m_game.StartText(LevelText(ShapeFor(static_cast<int>(kPlayerTriangles.size()),
                                                        static_cast<int>(kActorTriangles.size())))));
        g_SpeedScale = 0;  // the current angles stay as set
        SetPlayerModel(kPlayerTriangles, {kTurnAboutY, kStartThenSwing, kStill});
        SetActorModel(kActorTriangles, {kTurnAboutY, kTurnAboutX, kStill});
        PlaceActorAtOrigin();
        g_LevelControls.ViewMode = VIEW_CAR_EYES;  // the player model without a placement
    }

    void TearDown() override
    {
        ResetFrameRenderingState();  // the fog phase
        // The colour test sets the slowed flag, which later tests share.
        g_SlowedNearActor = 0;
    }

    live::LiveGame m_game;
    BoxRecorder m_noBoxes;
};

TEST_F(JointDrawing, PolygonsBoundToAJointTurnAboutItsPivotAndTheRestStayPut)
{
    ExpectDrawnAt(CapturePolygons([] { DrawActorModel(0); }), kActorTriangles, "object");
    ExpectDrawnAt(CapturePolygons(DrawEffectsAndPlayerModel), kPlayerTriangles, "player");
}

TEST_F(JointDrawing, HitObjectIsDrawnHigherAtItsPlaceAndHeading)
{
    const std::vector<Triangle> plain = {
        {kNoJointIndex, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{11, 18, 33}, {11, 19, 32}, {10, 18, 32}}}};
    SetActorModel(plain, {});
    // x is 10 + 1 = 11, z is 30 + 2 = 32, and y is 20 less the flash, 18. The quarter turn takes
    // (1, 0, 0) to (0, 0, 1), so that corner lands at (11, 18, 33).
    g_ActorRefX[0] = 10, g_ActorRefY[0] = 20, g_ActorRefZ[0] = 30;
    g_ActorOffsetX[0] = 1, g_ActorOffsetZ[0] = 2;
    g_ActorHitFlash[0] = 2;
    g_ActorYaw[0] = 60, g_ActorHeadingOffset[0] = 30;  // a quarter turn about y
    // Only this single triangle is drawn.
    g_ActorPointCount[0] = kPointsPerTriangle;
    ExpectDrawnAt(CapturePolygons([] { DrawActorModel(0); }), plain, "placed object");
}

TEST_F(JointDrawing, ModelLeavesTheMatrixAndItsStackAsItFoundThem)
{
    // Angles that no quarter turn hides.
    const JointSetting odd[] = {{0, {2, -1, 3}, {10, 20, 30}, {7, -13, 29}, {5, 11, -17}},
                                {1, {-4, 6, 1}, {-10, 40, 50}, {-3, 31, 8}, {-23, 0, 19}},
                                {2, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
    // The last end point carries a joint, which exported models never do:
    // the object's the joint of its last triangle, the player's another one.
    SetPlayerModel(kPlayerTriangles, {odd[0], odd[1], odd[2]}, 1);
    SetActorModel(kActorTriangles, {odd[0], odd[1], odd[2]}, kActorTriangles.back().joint);
    struct ModelCase {
        const char* name;
        std::function<void()> draw;
        std::function<void()> transformsAlone;  // every end point in turn, without the drawing's push and pop
    };
    const ModelCase kCases[] = {
        {"object", [] { DrawActorModel(0); },
         [] {
             // The object's end points start at 0, the point before its first triangle. The
             // player's start at 4, since its point 0 turns nothing.
             for (int p = 0; p <= g_ActorPointCount[0]; p += kPointsPerTriangle)
                 TransformActorJointAfter(0, p);
         }},
        {"player", DrawEffectsAndPlayerModel,
         [] {
             for (int p = kPointsPerTriangle; p <= g_PlayerPointCount; p += kPointsPerTriangle)
                 TransformPlayerJointAfter(p);
         }},
    };
    glMatrixMode(GL_MODELVIEW);
    for (const ModelCase& c : kCases) {
        glPushMatrix();
        glLoadIdentity();
        // Without the drawing's push and pop, the transforms from every end point must still bring
        // the matrix back to identity, even though the last end point names a joint.
        c.transformsAlone();
        ExpectIdentity(std::string(c.name) + ": each joint undone, the last at the model's end");
        glPopMatrix();

        GLint depthBefore = 0, depthAfter = 0;
        GLdouble before[16], after[16];
        // The real draw must then leave the stack depth and every matrix element exactly as they
        // were.
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
        glGetDoublev(GL_MODELVIEW_MATRIX, before);
        c.draw();
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        glGetDoublev(GL_MODELVIEW_MATRIX, after);
        EXPECT_EQ(depthAfter, depthBefore) << c.name;
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(after[i], before[i]) << c.name << " element " << i;
    }
}

TEST_F(JointDrawing, ColoursFollowTheLightAndTheSlowedTintAndOnlyThePlayersRedTheFog)
{
    struct ColourCase {
        bool lit;
        int slowed;
        double fogPhase;
        Rgb object, player;
    };
    // Colour (0.5, 0.4, 0.2); a light 50 units away shades red to 16.2 / 50 + 0.5 / 3.8.
    const double shadedRed = 16.2 / 50 + 0.5 / static_cast<float>(3.8);
    // Unlit, both models show the given colour, but a fog phase above 1 scales the player's red:
    // 0.5 × 1.25 = 0.625. A light changes red to about 0.324 + 0.132 = 0.456 (0.57 for the
    // player). Only when lit does the slowed tint scale green and blue by 0.8: 0.4 to 0.32 and 0.2
    // to 0.16.
    const ColourCase kCases[] = {
        {false, 0, 1.0, {0.5, 0.4, 0.2}, {0.5, 0.4, 0.2}},
        {false, 1, 1.25, {0.5, 0.4, 0.2}, {0.625, 0.4, 0.2}},  // no tint without lights
        {true, 0, 1.25, {shadedRed, 0.4, 0.2}, {shadedRed * 1.25, 0.4, 0.2}},
        {true, 1, 1.25, {shadedRed, 0.32, 0.16}, {shadedRed * 1.25, 0.32, 0.16}},
    };
    // Points are numbered from 1, and every point of both models gets the same colour.
    for (int p = 1; p <= g_PlayerPointCount; ++p) {
        g_PlayerPointColorR[p] = 0.5, g_PlayerPointColorG[p] = 0.4, g_PlayerPointColorB[p] = 0.2;
    }
    for (int p = 1; p <= g_ActorPointCount[0]; ++p) {
        g_ActorPointColorR[p][0] = 0.5, g_ActorPointColorG[p][0] = 0.4, g_ActorPointColorB[p][0] = 0.2;
    }
    for (const ColourCase& c : kCases) {
        g_LightCount = c.lit ? 1 : 0;
        g_LightX[0] = g_EyeX + 30, g_LightY[0] = g_EyeY, g_LightZ[0] = g_EyeZ + 40;  // 50 from the eye
        g_SlowedNearActor = c.slowed;
        g_FogPhase = c.fogPhase;
        const struct {
            const char* name;
            std::function<void()> draw;
            Rgb expected;
        } kModels[] = {{"object",
                        [] {
                            g_NearestLightDistance = 50;  // the object's own, found during its decisions
                            DrawActorModel(0);
                        },
                        c.object},
                       {"player", DrawEffectsAndPlayerModel, c.player}};
        for (const auto& model : kModels) {
            const std::vector<FedBackPolygon> polygons = CapturePolygons(model.draw);
            // An empty capture would let the colour loop pass with no checks.
            ASSERT_FALSE(polygons.empty()) << model.name;
            for (const FedBackPolygon& polygon : polygons)
                for (const FedBackVertex& v : polygon)
                    for (int i = 0; i < 3; ++i)
                        EXPECT_NEAR(v.color[i], model.expected[i], 0.005) << model.name << (c.lit ? " lit" : " unlit")
                                                                          << " slowed " << c.slowed << " component " << i;
        }
    }
}

}  // namespace
