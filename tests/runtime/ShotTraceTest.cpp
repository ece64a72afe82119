// The shot's ray test on hand-written levels of a wall or two and objects
// placed by hand, and the segment-against-triangle pieces it shares with the
// autonomous objects' line of sight.
#include "runtime/LiveGameSupport.h"

#include "runtime/FrameRendering.h"
#include "runtime/GamePlay.h"
#include "runtime/LevelLoader.h"
#include "runtime/LevelRayTests.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Degrees per radian. Heading is kept in radians and pitch in degrees.
constexpr double kDegrees = 180.0 / kPi;
// How far ahead of the eye Look puts the aim point, matching what a frame sets in g_ShotAim.
constexpr double kAimDistance = 5.0;
constexpr int kNoOffsetIndex = 3;  // a spread index whose ray has no offset
// From here with heading 0 and pitch 0 the view line is y = -10, z = 0, running toward +x.
const Vec3 kEye{0, -10, 0};
constexpr double kLookAlongX = 0.0;  // heading, radians

Vec3 Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Scale(const Vec3& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 Unit(const Vec3& a) { return Scale(a, 1.0 / std::sqrt(Dot(a, a))); }
Vec3 CornerOf(const double corner[3]) { return {corner[0], corner[1], corner[2]}; }

// The runtime's view: y points down, heading a in radians, pitch p in degrees.
Vec3 ViewDirection(double a, double pitch)
{
    const double p = pitch / kDegrees;
    // Heading 0 and pitch 0 give (1, 0, 0). Heading pi/2 gives (0, 0, -1). A positive pitch gives
    // a negative y, which is upward because y points down.
    return {std::cos(p) * std::cos(a), -std::sin(p), -std::cos(p) * std::sin(a)};
}

// The parallelogram of corners centre -+ u -+ v, whose triangles' normal
// points along u x v (the loader's fan takes the corners in this order).
live::Face Quad(const Vec3& centre, const Vec3& u, const Vec3& v)
{
    live::Face face;
    // The corners go round the parallelogram in order, so the loader's fan gives triangles that
    // face along u x v.
    for (const Vec3& c : {Sub(Sub(centre, u), v), Sub(Add(centre, u), v), Add(Add(centre, u), v),
                          Add(Sub(centre, u), v)})
        face.corners.push_back({c.x, c.y, c.z});
    return face;
}

// A square across the view line of kEye, at x, facing the eye.
live::Face WallAt(double x) { return Quad({x, -10, 0}, {0, 0, 5}, {0, 5, 0}); }

// Each test starts and ends with cleared runtime tables, spread index 3 and a zero frame time, so
// one test's shots, marks and actors never reach the next.
class ShotTrace : public testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll()
    {
        ResetRuntimeTables();
        ResetFrameRenderingState();
        ResetGamePlayState();
        // Set after the resets, so that every ray in a test starts without a spread offset.
        g_ShotSpreadIndex = kNoOffsetIndex;
        g_FrameDuration = 0.0;
    }

    // The level's triangles built from the faces as the loader builds them.
    static void LoadWalls(const std::vector<live::Face>& faces)
    {
        std::string error;
        ASSERT_TRUE(ReadLevelText(live::LevelText(faces), error)) << error;
        // Turns the polygons into the triangle list the shot is traced against. A quad gives three
        // triangles, the last of them with no area.
        BuildLevelTriangles();
    }

    // The eye at `eye` looking along (heading a, pitch), with the aim point
    // the frame would set.
    static void Look(const Vec3& eye, double a, double pitch)
    {
        g_EyeX = eye.x;
        g_EyeY = eye.y;
        g_EyeZ = eye.z;
        g_ViewAngle = a;
        g_Pitch = pitch;
        // Derived from the view just set, so Look must run after any change to the eye or the
        // angles.
        const Vec3 aim = Ahead(kAimDistance);
        g_ShotAimX = aim.x;
        g_ShotAimY = aim.y;
        g_ShotAimZ = aim.z;
    }
    static void LookAt(const Vec3& eye, const Vec3& target)
    {
        const Vec3 f = Unit(Sub(target, eye));
        // Inverts ViewDirection: heading from atan2(-z, x) and pitch from asin(-y), in degrees. A
        // target straight along +x gives heading 0 and pitch 0.
        Look(eye, std::atan2(-f.z, f.x), std::asin(-f.y) * kDegrees);
    }
    static Vec3 Ahead(double distance)
    {
        return Add({g_EyeX, g_EyeY, g_EyeZ}, Scale(ViewDirection(g_ViewAngle, g_Pitch), distance));
    }

    static void PlaceActor(int actor, const Vec3& at, int damage = 0)
    {
        // Raises the last index so that the trace looks at this actor; an actor placed at a lower
        // index leaves it as it is.
        g_LastActorIndex = std::max(g_LastActorIndex, actor);
        g_ActorX[actor] = at.x;
        g_ActorY[actor] = at.y;
        g_ActorZ[actor] = at.z;
        g_ActorDamage[actor] = damage;
        g_ActorHitFlash[actor] = 0.0;
    }

    // The click, then the frame that traces it.
    static void Shoot()
    {
        // Shoot reproduces the click, then one TraceShot runs the frame that traces the ray.
        g_ShotPhase = SHOT_STARTED;
        TraceShot();
    }

    static Vec3 Ray() { return {g_ShotRayX, g_ShotRayY, g_ShotRayZ}; }
};

void ExpectNear(const Vec3& actual, const Vec3& expected, double tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace

TEST_F(ShotTrace, ShotIsTracedInItsSecondFrameAndEndsAfterItsFourth)
{
    Look(kEye, kLookAlongX, 0);
    PlaceActor(0, Ahead(6));
    g_ShotPhase = SHOT_STARTED;
    // Started, then trace, then 3 and 4, then none. The damage stays 1 through the later calls, so
    // the ray is traced only once.
    const int phases[] = {SHOT_TRACE, 3, 4, SHOT_NONE};
    for (const int phase : phases) {
        TraceShot();
        EXPECT_EQ(g_ShotPhase, phase);
        EXPECT_EQ(g_ActorDamage[0], 1) << "after phase " << phase;
    }
}

TEST_F(ShotTrace, ObjectOnTheViewLineIsHitAtTheFirstStep)
{
    struct ViewCase {
        double a, pitch;
    };
    // Headings and pitches in several quadrants check that ViewDirection agrees with the runtime's
    // own view direction.
    const ViewCase kCases[] = {{kLookAlongX, 0}, {0.5, 10}, {3.6, -25}};
    for (const ViewCase& c : kCases) {
        ResetAll();
        Look({3, -7, 2}, c.a, c.pitch);
        PlaceActor(0, Ahead(6));
        Shoot();
        EXPECT_EQ(g_ActorDamage[0], 1) << c.a;
        // A hit sets the object's flash to 2.
        EXPECT_EQ(g_ActorHitFlash[0], 2.0) << c.a;
        ExpectNear(Ray(), Ahead(7), 1e-9, "the ray stops at J = 7");
        // With no walls loaded there is nothing to mark.
        EXPECT_EQ(g_ShotMarkCount, 0);
    }
}

TEST_F(ShotTrace, DownObjectIsPassedAsIfAbsent)
{
    struct DamageCase {
        int damage;
        bool hit;
    };
    // Damage up to 10 still takes hits. Above 10 the object is down and the ray runs on to its far
    // end at 1000.
    const DamageCase kCases[] = {{0, true}, {10, true}, {11, false}, {25, false}};
    for (const DamageCase& c : kCases) {
        ResetAll();
        Look(kEye, kLookAlongX, 0);
        PlaceActor(0, Ahead(6), c.damage);
        Shoot();
        EXPECT_EQ(g_ActorDamage[0], c.damage + (c.hit ? 1 : 0)) << c.damage;
        ExpectNear(Ray(), Ahead(c.hit ? 7 : 1000), 1e-9, "damage " + std::to_string(c.damage));
    }
}

TEST_F(ShotTrace, FirstObjectAlongTheRayTakesTheHit)
{
    Look(kEye, kLookAlongX, 0);
    // The farther object has the lower index, so the hit goes to the nearest object along the ray,
    // not to the first in the table.
    PlaceActor(0, Ahead(60));
    PlaceActor(1, Ahead(30));
    Shoot();
    EXPECT_EQ(g_ActorDamage[0], 0);
    EXPECT_EQ(g_ActorDamage[1], 1);
    ExpectNear(Ray(), Ahead(21), 1e-9, "the first step within reach of the nearer object");
}

TEST_F(ShotTrace, ShotIntoEmptySpaceEndsFarAwayAndRestartsTheExplosionWhereItWas)
{
    Look(kEye, 0.7, 15);
    // The explosion frame is reset to 0 even when nothing is struck. The quad keeps its old
    // corners, shown by the 42 that stays.
    g_ExplosionFrame = -1;
    g_ExplosionQuad[2][1] = 42.0;
    Shoot();
    ExpectNear(Ray(), Ahead(1000), 1e-9, "far end");
    EXPECT_EQ(g_ShotMarkCount, 0);
    EXPECT_EQ(g_ExplosionFrame, 0);
    EXPECT_EQ(g_ExplosionQuad[2][1], 42.0);
}

TEST_F(ShotTrace, SpreadOffsetMovesTheRayByForwardSpeed)
{
    struct SpeedCase {
        double speed;
        Vec3 offset;  // of spread index 1
    };
    // At spread index 1 each unit of forward speed adds 3 to each offset's size. Speed 2 gives 5 +
    // 6 = 11. Speed -4 gives 5 - 12 = -7, so every sign flips.
    const SpeedCase kCases[] = {{0, {-5, -5, 5}}, {2, {-11, -11, 11}}, {-4, {7, 7, -7}}};
    for (const SpeedCase& c : kCases) {
        ResetAll();
        Look(kEye, kLookAlongX, 0);
        g_ShotSpreadIndex = 1;
        g_ForwardSpeed = c.speed;
        Shoot();
        ExpectNear(Ray(), Add(Ahead(1000), c.offset), 1e-9, "speed " + std::to_string(c.speed));
    }
}

TEST_F(ShotTrace, SpreadIndexRunsOnAndStartsAgainFromTheFrameDuration)
{
    struct SpreadCase {
        int index;
        double frameMs;
        int next;
    };
    // The index advances by one until 15, then restarts from the frame time. The expected values
    // follow the whole milliseconds' remainder by 15, with 0 giving 15: 37 gives 7, 1234 gives 4,
    // 16.9 gives 1.
    const SpreadCase kCases[] = {{3, 37, 4}, {14, 37, 15}, {15, 37, 7}, {15, 1234, 4}, {15, 15, 15}, {15, 16.9, 1}};
    for (const SpreadCase& c : kCases) {
        ResetAll();
        Look(kEye, kLookAlongX, 0);
        g_ShotSpreadIndex = c.index;
        g_FrameDuration = c.frameMs;
        Shoot();
        EXPECT_EQ(g_ShotSpreadIndex, c.next) << c.index << " after a frame of " << c.frameMs << " ms";
    }
}

TEST_F(ShotTrace, WallBetweenTakesBackTheHitAndKeepsTheMark)
{
    // The object stands 8 beyond the wall; the march reaches it at J = 21,
    // past the wall at 20.
    LoadWalls({WallAt(20)});
    Look(kEye, kLookAlongX, 0);
    // Damage 3 stays and the flash stays 0: the wall behind the object takes the whole hit back.
    PlaceActor(0, {28, -10, 0}, 3);
    Shoot();
    EXPECT_EQ(g_ActorDamage[0], 3);
    EXPECT_EQ(g_ActorHitFlash[0], 0.0);
    ExpectNear(Ray(), {21, -10, 0}, 1e-9, "the ray still ends at the object");
    ASSERT_EQ(g_ShotMarkCount, 1);
    // The mark sits where the view line crosses the wall, at x = 20.
    ExpectNear({g_ShotMarkCenterX[0], g_ShotMarkCenterY[0], g_ShotMarkCenterZ[0]}, {20, -10, 0}, 1e-9, "mark centre");
    EXPECT_EQ(g_ExplosionFrame, 0);
}

TEST_F(ShotTrace, ObjectBeforeTheWallKeepsItsHit)
{
    LoadWalls({WallAt(30)});
    Look(kEye, kLookAlongX, 0);
    // The object at 20 is nearer than the wall at 30, so the march ends there first.
    PlaceActor(0, {20, -10, 0});
    Shoot();
    EXPECT_EQ(g_ActorDamage[0], 1);
    EXPECT_EQ(g_ShotMarkCount, 0) << "the ray ended at the object, short of the wall";
}

TEST_F(ShotTrace, NearestWallAlongTheShotIsMarked)
{
    // The far wall is listed first, so marking the wall at 25 shows that distance decides, not
    // level order.
    LoadWalls({WallAt(40), WallAt(25)});
    // Moves the view line off the diagonal where the square's two triangles meet, so exactly one
    // triangle of each wall is crossed.
    Look(Add(kEye, {0, 0, 1.5}), kLookAlongX, 0);  // off the squares' diagonals
    Shoot();
    ASSERT_EQ(g_ShotMarkCount, 1);
    EXPECT_NEAR(g_ShotMarkCenterX[0], 25, 1e-9);
    // Both walls' crossings stay in the cache: the distance from the aim
    // point, the crossing, |n|² and the aim point's plane value with n.
    int crossed = 0;
    for (int t = 1; t <= g_LevelTriangleCount; ++t) {
        // The test treats entries of 99990 or more as triangles the ray did not cross.
        if (g_TrianglePlaneCache[0][t] >= 99990.0)
            continue;
        ++crossed;
        const Vec3 n{g_TrianglePlaneCache[6][t], g_TrianglePlaneCache[7][t], g_TrianglePlaneCache[8][t]};
        const double wallX = g_TrianglePlaneCache[1][t];
        // The aim point is at x = 5, so the wall at 25 is 20 from it.
        EXPECT_NEAR(g_TrianglePlaneCache[0][t], wallX - 5, 1e-9) << t;
        EXPECT_NEAR(g_TrianglePlaneCache[4][t], Dot(n, n), 1e-9) << t;
        // The plane value divided by |n.x| is positive and equals the distance, which shows that
        // the normal faces the shooter.
        EXPECT_NEAR(g_TrianglePlaneCache[5][t] / std::abs(n.x), wallX - 5, 1e-9) << "facing the shooter " << t;
        EXPECT_EQ(n.y, 0.0) << t;
        EXPECT_EQ(n.z, 0.0) << t;
    }
    EXPECT_EQ(crossed, 2) << "one triangle of each wall holds the view line";
}

TEST_F(ShotTrace, OfTwoWallsCrossedAtTheSameDistanceTheFirstInLevelOrderIsMarked)
{
    // Both walls hold the view line's crossing at x = 20 and face the shooter
    // differently: the mark lies flat on the wall that took the shot.
    const Vec3 crossing{20, -10, 0};
    const live::Face upright = WallAt(crossing.x);
    // Tilted about the y axis and still holding the crossing point, so only the order of the two
    // walls decides which one is marked.
    const live::Face slanted = Quad(crossing, {0, 5, 0}, {3.5, 0, -3.5});
    struct OrderCase {
        const char* name;
        std::vector<live::Face> walls;
        Vec3 firstNormal;
    };
    const OrderCase kCases[] = {{"upright first", {upright, slanted}, {1, 0, 0}},
                                {"slanted first", {slanted, upright}, Unit({1, 0, 1})}};
    for (const OrderCase& c : kCases) {
        ResetAll();
        LoadWalls(c.walls);
        Look(kEye, kLookAlongX, 0);
        Shoot();
        ASSERT_EQ(g_ShotMarkCount, 1) << c.name;
        // The lift compares the corners with each other, so the sign of the given normal does not
        // matter. Equal lifts mean the mark lies flat on the wall that took the shot.
        const auto lift = [&](const double corner[3]) { return Dot(c.firstNormal, Sub(CornerOf(corner), crossing)); };
        for (int k = 1; k < kQuadCorners; ++k)
            EXPECT_NEAR(lift(g_ShotMarkCorner[0][k]), lift(g_ShotMarkCorner[0][0]), 1e-9) << c.name << " corner " << k + 1;
    }
}

TEST_F(ShotTrace, ShotsWithinTwoMarkSizesShareOneMark)
{
    struct SpotCase {
        double sideStep;  // of the second shot
        int marks;
    };
    // Both shots have no offset (indices 14 and 15); the second's mark is
    // 0.3 across half (index 3 after the re-seed), so marks closer than 0.6
    // in every axis are one.
    const SpotCase kCases[] = {{0, 1}, {0.5, 1}, {0.7, 2}, {-3, 2}};
    for (const SpotCase& c : kCases) {
        ResetAll();
        LoadWalls({WallAt(20)});
        g_ShotSpreadIndex = 14;
        g_FrameDuration = 3;
        Look(kEye, kLookAlongX, 0);
        Shoot();
        // The second shot is moved sideways along z. 0.5 is within the 0.6 shared range, 0.7 and
        // -3 are not.
        Look(Add(kEye, {0, 0, c.sideStep}), kLookAlongX, 0);
        Shoot();
        EXPECT_EQ(g_ShotMarkCount, c.marks) << "second shot " << c.sideStep << " aside";
    }
}

TEST_F(ShotTrace, FullMarkTableKeepsItsMarksAndAddsNoMore)
{
    struct FillCase {
        int before, after;
    };
    const FillCase kCases[] = {{kMaxShotMarks - 1, kMaxShotMarks}, {kMaxShotMarks, kMaxShotMarks}};
    for (const FillCase& c : kCases) {
        ResetAll();
        LoadWalls({WallAt(20)});
        Look(kEye, kLookAlongX, 0);
        // Existing marks are put far from the wall, so none of them merges with the new mark and
        // the count alone decides.
        std::fill_n(g_ShotMarkCenterX, kMaxShotMarks, -1000.0);  // far from this wall
        std::fill_n(g_ShotMarkCenterY, kMaxShotMarks, -1000.0);
        std::fill_n(g_ShotMarkCenterZ, kMaxShotMarks, -1000.0);
        // 7 marks every corner slot, so any slot the shot writes shows up.
        std::fill_n(&g_ShotMarkCorner[0][0][0], kMaxShotMarks * kQuadCorners * 3, 7.0);
        g_ShotMarkCount = c.before;
        Shoot();
        EXPECT_EQ(g_ShotMarkCount, c.after) << c.before;
        EXPECT_EQ(g_ShotMarkCorner[0][0][0], 7.0) << "the first mark stays";
        EXPECT_EQ(g_ShotMarkCorner[kMaxShotMarks - 2][3][2], 7.0) << "the one before the last slot stays";
        const bool lastSlotWritten = g_ShotMarkCorner[kMaxShotMarks - 1][0][0] != 7.0;
        EXPECT_EQ(lastSlotWritten, c.before < kMaxShotMarks) << c.before;
        // The explosion restarts even when the full table refuses the mark.
        EXPECT_EQ(g_ExplosionFrame, 0);
    }
}

TEST_F(ShotTrace, ShotThroughAWallCornerHitsIt)
{
    // The square is off the view axis. Aiming straight at each corner from three eyes checks that
    // a crossing on a corner counts as a hit.
    const live::Face wall = Quad({20, -10, 3}, {0, 0, 4}, {0, 4, 0});
    const Vec3 eyes[] = {{0, -10, 0}, {-3, -14, 7}, {1.3, -6.1, -2.9}};
    for (const Vec3& eye : eyes)
        for (const auto& corner : wall.corners) {
            ResetAll();
            LoadWalls({wall});
            LookAt(eye, {corner[0], corner[1], corner[2]});
            Shoot();
            EXPECT_EQ(g_ShotMarkCount, 1) << "corner " << corner[0] << " " << corner[1] << " " << corner[2]
                                          << " from " << eye.x << " " << eye.y << " " << eye.z;
        }
}

TEST_F(ShotTrace, MarkAndExplosionLieOnTheWallLiftedTowardTheShooter)
{
    struct WallCase {
        const char* name;
        Vec3 u, v;  // the wall's half sides; u x v faces the shooter
        double markLift, explosionLift;  // toward the shooter; 0: only alike for all corners
    };
    // Only the axis-aligned walls check the exact lifts of 0.1 and 0.25. The slopes check just
    // that all corners share one lift.
    const WallCase kCases[] = {
        {"facing +x", {0, 6, 0}, {0, 0, 6}, 0.1, 0.25},
        {"facing -z", {0, 6, 0}, {6, 0, 0}, 0.1, 0.25},
        {"facing -x", {0, 0, 6}, {0, 6, 0}, 0.1, 0.25},
        {"floor", {6, 0, 0}, {0, 0, 6}, 0.1, 0.25},
        {"slope (+, -, -)", {3, 3, 0}, {3, -3, 6}, 0, 0},
        {"slope (-, -, +)", {3, -3, 0}, {3, 3, 6}, 0, 0},
        {"slope (+, +, +)", {3, -3, 0}, {3, 3, -6}, 0, 0},
        {"slope (-, -, -)", {3, -3, 0}, {-6, -6, 6}, 0, 0},
    };
    const Vec3 wallCentre{7, -3, 11};
    for (const WallCase& c : kCases) {
        ResetAll();
        LoadWalls({Quad(wallCentre, c.u, c.v)});
        const Vec3 n = Unit(Cross(c.u, c.v));
        // The eye stands 25 along the wall's normal, plus a small offset, so the shot does not run
        // exactly along the normal.
        LookAt(Add(wallCentre, Add(Scale(n, 25), {0.4, -0.3, 0.2})), wallCentre);
        Shoot();
        ASSERT_EQ(g_ShotMarkCount, 1) << c.name;
        // From the spread index 3 the mark is drawn at index 4: 0.3 / 1.3 across half.
        const double side = 2 * 0.3 / 1.3;
        EXPECT_NEAR(Distance(CornerOf(g_ShotMarkCorner[0][0]), CornerOf(g_ShotMarkCorner[0][1])), side, 1e-9)
            << c.name;
        EXPECT_NEAR(Distance(CornerOf(g_ShotMarkCorner[0][1]), CornerOf(g_ShotMarkCorner[0][2])), side, 1e-9)
            << c.name;
        const auto lift = [&](const double corner[3]) { return Dot(n, Sub(CornerOf(corner), wallCentre)); };
        const double markLift = lift(g_ShotMarkCorner[0][0]);
        const double explosionLift = lift(g_ExplosionQuad[0]);
        EXPECT_GT(markLift, 0.05) << c.name;
        EXPECT_GT(explosionLift, markLift) << c.name;
        for (int k = 0; k < kQuadCorners; ++k) {
            EXPECT_NEAR(lift(g_ShotMarkCorner[0][k]), markLift, 1e-9) << c.name << " mark corner " << k + 1;
            EXPECT_NEAR(lift(g_ExplosionQuad[k]), explosionLift, 1e-9) << c.name << " explosion corner " << k + 1;
        }
        if (c.markLift != 0) {
            EXPECT_NEAR(markLift, c.markLift, 1e-9) << c.name;
            EXPECT_NEAR(explosionLift, c.explosionLift, 1e-9) << c.name;
        }
    }
}

TEST_F(ShotTrace, NearlyLevelFloorKeepsItsMarkFinite)
{
    // A floor whose far side lies a hair lower: the sine of its tilt rounds
    // past 1 for some heights of the eye.
    const double tilts[] = {1e-7, 3e-7, 2e-8};
    const double eyeHeights[] = {-5.81, -6.18, -8.4, -11.36, -11.73};
    for (const double tilt : tilts)
        for (const double eyeY : eyeHeights) {
            ResetAll();
            live::Face floor;
            // Only the x = 20 edge is moved by the tilt, which makes the floor almost, but not
            // quite, level.
            floor.corners = {{-20, 0, -20}, {20, tilt, -20}, {20, tilt, 20}, {-20, 0, 20}};
            LoadWalls({floor});
            LookAt({0.3, eyeY, 0.7}, {1.1, 0, 0.2});
            Shoot();
            ASSERT_EQ(g_ShotMarkCount, 1) << tilt << " " << eyeY;
            for (int k = 0; k < kQuadCorners; ++k)
                for (int axis = 0; axis < 3; ++axis) {
                    // Every corner of both the mark and the explosion must be a finite number.
                    EXPECT_TRUE(std::isfinite(g_ShotMarkCorner[0][k][axis])) << tilt << " " << eyeY;
                    EXPECT_TRUE(std::isfinite(g_ExplosionQuad[k][axis])) << tilt << " " << eyeY;
                }
        }
}

TEST_F(ShotTrace, ShotInARunningGameMarksTheWallAtTheCrosshair)
{
    live::LiveGame game;
    BoxRecorder noBoxes;
    ASSERT_TRUE(game.StartText(live::LevelText({live::WallAhead(20, 5, {1, 0, 0})})));
    g_ShotSpreadIndex = kNoOffsetIndex;
    g_ShotPhase = SHOT_STARTED;
    // Four frames take the shot from started back to none, as in the phase test.
    for (int frame = 0; frame < 4; ++frame)
        RunFrame();
    EXPECT_EQ(g_ShotPhase, SHOT_NONE);
    ASSERT_EQ(g_ShotMarkCount, 1);
    ExpectNear({g_ShotMarkCenterX[0], g_ShotMarkCenterY[0], g_ShotMarkCenterZ[0]}, {-20, -10, 0}, 1e-6,
               "the wall's point on the view line");
}

// ---- The shared segment and triangle pieces ----

TEST_F(ShotTrace, SegmentCrossesAPlaneOnlyStrictlyBetweenItsEnds)
{
    // The square lies in the plane x = 20, and its first triangle gives the plane.
    LoadWalls({Quad({20, 0, 0}, {0, 0, 5}, {0, 5, 0})});
    const TrianglePlane plane = LevelTrianglePlane(1);
    struct SegmentCase {
        Vec3 from, to;
        bool crosses;
        double crossingY;
    };
    // A segment from x = 0 to x = 40 crosses halfway, so y goes from 0 to 4 and the crossing is at
    // y = 2. An end lying on the plane, a segment stopping short, a segment parallel to the plane
    // and a segment in the plane do not count.
    const SegmentCase kCases[] = {
        {{0, 0, 0}, {40, 4, 0}, true, 2},     {{40, 4, 0}, {0, 0, 0}, true, 2},
        {{0, 0, 0}, {20, 3, 0}, false, 0},    {{20, 3, 0}, {40, 0, 0}, false, 0},
        {{0, 0, 0}, {19.9, 0, 0}, false, 0},  {{0, 0, 0}, {0, 10, 3}, false, 0},
        {{20, 1, 1}, {20, 5, 0}, false, 0},
    };
    for (const SegmentCase& c : kCases) {
        // Filled with -1, and read only when a crossing is reported.
        Vec3 crossing{-1, -1, -1};
        EXPECT_EQ(SegmentCrossesPlane(plane, c.from, c.to, crossing), c.crosses)
            << c.from.x << " " << c.from.y << " to " << c.to.x << " " << c.to.y;
        if (c.crosses)
            ExpectNear(crossing, {20, c.crossingY, 0}, 1e-12, "crossing");
    }
}

TEST_F(ShotTrace, PointOnATriangleCornerOrEdgeIsInside)
{
    live::Face triangle;
    triangle.corners = {{0, 0, 0}, {0, 3.7, 0}, {0, 0, 5.3}};
    LoadWalls({triangle});
    const Vec3 a{0, 0, 0}, b{0, 3.7, 0}, c{0, 0, 5.3};
    const auto between = [](const Vec3& p, const Vec3& q, double k) { return Add(p, Scale(Sub(q, p), k)); };
    struct PointCase {
        const char* name;
        Vec3 p;
        bool inside;
    };
    // Points a rounding step outside a corner still count as inside.
    const PointCase kCases[] = {
        {"centroid", Scale(Add(Add(a, b), c), 1.0 / 3), true},
        {"corner a", a, true},
        {"corner b", b, true},
        {"corner c", c, true},
        {"a rounding step off corner b", {0, 3.7 + 4e-16, 1e-15}, true},
        {"a rounding step off corner c", {0, -1e-15, 5.3 - 8e-16}, true},
        {"on edge ab", between(a, b, 0.37), true},
        {"on edge bc near b", between(b, c, 0.1), true},
        {"on edge bc near c", between(b, c, 0.77), true},
        {"on edge ca", between(c, a, 0.5), true},
        {"just outside edge bc", Add(between(b, c, 0.5), {0, 0.05, 0.05}), false},
        {"beyond corner c", {0, 0, 5.5}, false},
        {"far away", {0, -20, -20}, false},
    };
    for (const PointCase& k : kCases)
        EXPECT_EQ(PointInsideLevelTriangle(1, k.p), k.inside) << k.name;
}

TEST_F(ShotTrace, TriangleOfNoAreaIsNeverCrossed)
{
    // The loader's fan closes every polygon with a triangle of no area.
    LoadWalls({WallAt(20)});
    // The four corners fan into two triangles, plus the closing third one with no area.
    ASSERT_EQ(g_LevelTriangleCount, 3);
    const TrianglePlane closing = LevelTrianglePlane(3);
    // A triangle with no area has a zero normal.
    EXPECT_EQ(Dot(closing.n, closing.n), 0.0);
    Vec3 crossing;
    // This segment passes through the closing triangle's points, and it is still not crossed.
    EXPECT_FALSE(SegmentCrossesPlane(closing, {0, -10, 0}, {40, -10, 0}, crossing));
}
