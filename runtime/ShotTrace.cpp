// The shot, traced once in the frame after the click: a ray marched from the
// eye along the view hits the first standing autonomous object it passes
// near; the segment from the aim point to the ray's end is then tested
// against every level triangle, and the nearest wall it crosses takes back
// that hit, receives a mark and the explosion. Each shot's ray is moved by
// its own offset of a small spread sequence.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"
#include "runtime/LevelRayTests.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHalfTurn = kPi / 2.0;

// A shot runs through the phases 1..4, one per frame; the test is in phase 2.
constexpr int kLastShotPhase = 4;

constexpr double kRayStep = 7.0;
constexpr double kRayMarchEnd = 500.0;  // the march runs while J stays below
constexpr double kRayFarEnd = 1000.0;   // where a ray that hit nothing ends
constexpr double kActorHitRadius = 10.0;
constexpr double kHitFlash = 2.0;
constexpr int kNoActor = -1;

constexpr int kSpreadIndices = 16;
// The frame duration that re-seeds the sequence is folded into 0..15 by
// these steps, largest first.
constexpr int kSpreadFoldSteps[] = {1000, 100, 15};

// The ray offset of each spread index: every component c stands for
// sign(c) · (3v + |c|) with v the forward speed, so that a running player
// shoots wider; 0 means no offset on that axis.
constexpr double kSpreadOffsetSpeedFactor = 3.0;
constexpr double kSpreadOffset[kSpreadIndices][3] = {
    {8, -7, -4}, {-5, -5, 5}, {-2, 5, -5}, {0, 0, 0}, {-5, 9, 7}, {0, 0, 0}, {5, -4, -3},  {9, 9, 3},
    {0, 0, 0},   {-3, -1, 1}, {-5, 8, 7},  {0, 0, 0}, {1, -4, -4}, {-4, 6, -2}, {0, 0, 0}, {0, 0, 0},
};
// The mark of a shot is 0.3 / this, by the index after it advanced.
constexpr double kMarkSizeDivisor[kSpreadIndices] = {1.0, 1.1, 0.9, 1.0, 1.3, 1.0, 1.1, 0.8,
                                                     1.0, 1.2, 1.1, 1.0, 0.9, 1.2, 0.7, 1.0};

// The slots of g_TrianglePlaneCache.
enum PlaneCacheSlot {
    CACHE_DISTANCE = 0,  // aim point to crossing, kNoCrossing for none
    CACHE_CROSSING_X = 1,
    CACHE_CROSSING_Y = 2,
    CACHE_CROSSING_Z = 3,
    CACHE_NORMAL_SQUARED = 4,
    CACHE_AIM_PLANE_VALUE = 5,  // n · aim + d
    CACHE_NORMAL_X = 6,
    CACHE_NORMAL_Y = 7,
    CACHE_NORMAL_Z = 8,
};
constexpr double kNoCrossing = 99999.0;
constexpr double kCrossingBelow = 99990.0;
constexpr int kNoWall = 0;

// Marks and the explosion sit in front of the wall so that its depth does not
// hide them.
constexpr double kMarkLift = 0.1;
constexpr double kExplosionLift = 0.15;  // beyond the mark's
constexpr double kMarkHalfSize = 0.3;
constexpr double kExplosionHalfSize = 3.0;
constexpr double kMarkSpacing = 2.0;  // in mark half sizes

struct RayResult {
    Vec3 end;
    int actor = kNoActor;  // the object hit
};

// The orientation of a quad on a wall: its heading α and tilt β, and the
// sign σ that turns the tilt the wall's way.
struct WallFrame {
    double c1 = 1.0, s1 = 0.0;  // cos α, sin α
    double c2 = 1.0, s2 = 0.0;  // cos β, sin β
    double sigma = 1.0;
};

Vec3 ViewDirection()
{
    const double p = g_Pitch * kDegreesToRadians;
    const double a = g_ViewAngle;
    return {std::cos(p) * std::cos(a), -std::sin(p), -std::cos(p) * std::sin(a)};
}

double SpreadComponent(double c, double speed)
{
    if (c == 0.0)
        return 0.0;
    return (c > 0.0 ? 1.0 : -1.0) * (kSpreadOffsetSpeedFactor * speed + std::abs(c));
}

Vec3 SpreadOffset(int index)
{
    const double* c = kSpreadOffset[index];
    return {SpreadComponent(c[0], g_ForwardSpeed), SpreadComponent(c[1], g_ForwardSpeed),
            SpreadComponent(c[2], g_ForwardSpeed)};
}

Vec3 RayPoint(const Vec3& eye, const Vec3& direction, double along, const Vec3& offset)
{
    return {eye.x + along * direction.x + offset.x, eye.y + along * direction.y + offset.y,
            eye.z + along * direction.z + offset.z};
}

int ActorNear(const Vec3& point)
{
    for (int a = 0; a <= g_LastActorIndex; ++a) {
        if (g_ActorDamage[a] > kActorDownDamage)
            continue;
        if (Distance({g_ActorX[a], g_ActorY[a], g_ActorZ[a]}, point) < kActorHitRadius)
            return a;
    }
    return kNoActor;
}

// The first standing object the ray passes within reach of takes the hit and
// ends the ray there; a ray that meets none runs to its far end.
RayResult MarchRay()
{
    const Vec3 eye{g_EyeX, g_EyeY, g_EyeZ};
    const Vec3 direction = ViewDirection();
    const Vec3 offset = SpreadOffset(g_ShotSpreadIndex);
    RayResult ray;
    for (double j = kRayStep; j < kRayMarchEnd; j += kRayStep) {
        ray.end = RayPoint(eye, direction, j, offset);
        ray.actor = ActorNear(ray.end);
        if (ray.actor == kNoActor)
            continue;
        g_ActorDamage[ray.actor] += 1;
        g_ActorHitFlash[ray.actor] = kHitFlash;
        return ray;
    }
    ray.end = RayPoint(eye, direction, kRayFarEnd, offset);
    return ray;
}

// Past the last index the sequence starts again from the last frame's
// duration, so that the order of offsets does not repeat.
void AdvanceSpreadIndex()
{
    if (++g_ShotSpreadIndex < kSpreadIndices)
        return;
    int n = static_cast<int>(g_FrameDuration);
    for (const int step : kSpreadFoldSteps)
        while (n > step)
            n -= step;
    g_ShotSpreadIndex = std::max(n, 0);
}

void FillPlaneCache(int t, const Vec3& aim, const Vec3& end)
{
    g_TrianglePlaneCache[CACHE_DISTANCE][t] = kNoCrossing;
    const TrianglePlane plane = LevelTrianglePlane(t);
    Vec3 crossing;
    if (!SegmentCrossesPlane(plane, aim, end, crossing) || !PointInsideLevelTriangle(t, crossing))
        return;
    g_TrianglePlaneCache[CACHE_DISTANCE][t] = Distance(aim, crossing);
    g_TrianglePlaneCache[CACHE_CROSSING_X][t] = crossing.x;
    g_TrianglePlaneCache[CACHE_CROSSING_Y][t] = crossing.y;
    g_TrianglePlaneCache[CACHE_CROSSING_Z][t] = crossing.z;
    g_TrianglePlaneCache[CACHE_NORMAL_SQUARED][t] =
        plane.n.x * plane.n.x + plane.n.y * plane.n.y + plane.n.z * plane.n.z;
    g_TrianglePlaneCache[CACHE_AIM_PLANE_VALUE][t] = PlaneValue(plane, aim);
    g_TrianglePlaneCache[CACHE_NORMAL_X][t] = plane.n.x;
    g_TrianglePlaneCache[CACHE_NORMAL_Y][t] = plane.n.y;
    g_TrianglePlaneCache[CACHE_NORMAL_Z][t] = plane.n.z;
}

// Every triangle's crossing with the segment into the cache; the nearest
// one crossed, the first on a tie, or kNoWall.
int NearestWall(const Vec3& aim, const Vec3& end)
{
    int wall = kNoWall;
    double nearest = kCrossingBelow;
    for (int t = 1; t <= g_LevelTriangleCount; ++t) {
        FillPlaneCache(t, aim, end);
        if (g_TrianglePlaneCache[CACHE_DISTANCE][t] < nearest) {
            nearest = g_TrianglePlaneCache[CACHE_DISTANCE][t];
            wall = t;
        }
    }
    return wall;
}

Vec3 CachedNormal(int t)
{
    return {g_TrianglePlaneCache[CACHE_NORMAL_X][t], g_TrianglePlaneCache[CACHE_NORMAL_Y][t],
            g_TrianglePlaneCache[CACHE_NORMAL_Z][t]};
}

// The normal's signs for which the tilt turns the other way.
bool TiltTurnsBack(const Vec3& n)
{
    const auto sign = [](double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); };
    constexpr int kBackSigns[][3] = {{-1, -1, -1}, {-1, -1, 0}, {-1, 1, -1}, {1, -1, -1}, {1, 1, -1}};
    for (const auto& signs : kBackSigns)
        if (sign(n.x) == signs[0] && sign(n.y) == signs[1] && sign(n.z) == signs[2])
            return true;
    return false;
}

// The quad orientation from the foot F of the aim point M on the wall's
// plane. The arguments are clamped and zero divisors avoided, so that
// rounding never turns a hit into a quad of NaN.
WallFrame FrameOnWall(int t, const Vec3& aim)
{
    const Vec3 n = CachedNormal(t);
    const double normalSquared = g_TrianglePlaneCache[CACHE_NORMAL_SQUARED][t];
    const double aimValue = g_TrianglePlaneCache[CACHE_AIM_PLANE_VALUE][t];
    const double k = aimValue / normalSquared;
    const Vec3 foot{aim.x - k * n.x, aim.y - k * n.y, aim.z - k * n.z};
    const double height = aimValue / std::sqrt(normalSquared);

    double alpha = 0.0;
    if (aim.z != foot.z)
        alpha = std::atan((aim.x - foot.x) / (aim.z - foot.z)) - kHalfTurn;
    double beta = -kHalfTurn;
    if ((aim.x != foot.x || aim.z != foot.z) && height != 0.0)
        beta = std::asin(std::clamp((aim.y - foot.y) / height, -1.0, 1.0));

    WallFrame frame;
    frame.c1 = std::cos(alpha);
    frame.s1 = std::sin(alpha);
    frame.c2 = std::cos(beta);
    frame.s2 = std::sin(beta);
    frame.sigma = TiltTurnsBack(n) ? -1.0 : 1.0;
    return frame;
}

double Toward(double from, double to, double step) { return from < to ? from + step : from - step; }

// The point moved toward the shooter on each axis by the wall's share of it.
Vec3 LiftTowardAim(const Vec3& p, const Vec3& aim, const WallFrame& f, double lift)
{
    return {Toward(p.x, aim.x, lift * std::abs(f.c1)), Toward(p.y, aim.y, lift * std::abs(f.s2)),
            Toward(p.z, aim.z, lift * std::abs(f.s1))};
}

void QuadOnWall(const Vec3& c, const WallFrame& f, double half, double quad[kQuadCorners][3])
{
    const double across = half * f.s1, along = half * f.c1;  // the quad's level side
    const double tiltX = half * f.s2 * f.c1, tiltZ = half * f.s2 * f.s1;
    const double rise = f.sigma * half * f.c2;
    const double corners[kQuadCorners][3] = {
        {c.x - across + tiltX, c.y - rise, c.z - along - tiltZ},
        {c.x + across + tiltX, c.y - rise, c.z + along - tiltZ},
        {c.x + across - tiltX, c.y + rise, c.z + along + tiltZ},
        {c.x - across - tiltX, c.y + rise, c.z - along + tiltZ},
    };
    std::copy(&corners[0][0], &corners[0][0] + kQuadCorners * 3, &quad[0][0]);
}

bool MarkNear(const Vec3& centre, double half)
{
    const double reach = kMarkSpacing * half;
    for (int m = 0; m < g_ShotMarkCount; ++m)
        if (std::abs(g_ShotMarkCenterX[m] - centre.x) < reach && std::abs(g_ShotMarkCenterY[m] - centre.y) < reach &&
            std::abs(g_ShotMarkCenterZ[m] - centre.z) < reach)
            return true;
    return false;
}

// A full table keeps the marks it has: the oldest are as visible as the new.
void AddMark(const Vec3& centre, const double quad[kQuadCorners][3], double half)
{
    if (g_ShotMarkCount >= kMaxShotMarks || MarkNear(centre, half))
        return;
    const int m = g_ShotMarkCount++;
    g_ShotMarkCenterX[m] = centre.x;
    g_ShotMarkCenterY[m] = centre.y;
    g_ShotMarkCenterZ[m] = centre.z;
    std::copy(&quad[0][0], &quad[0][0] + kQuadCorners * 3, &g_ShotMarkCorner[m][0][0]);
}

void MarkWall(int wall, const Vec3& aim, const RayResult& ray)
{
    const Vec3 hit{g_TrianglePlaneCache[CACHE_CROSSING_X][wall], g_TrianglePlaneCache[CACHE_CROSSING_Y][wall],
                   g_TrianglePlaneCache[CACHE_CROSSING_Z][wall]};
    const WallFrame frame = FrameOnWall(wall, aim);
    const double half = kMarkHalfSize / kMarkSizeDivisor[g_ShotSpreadIndex];
    const Vec3 markCentre = LiftTowardAim(hit, aim, frame, kMarkLift);
    double markQuad[kQuadCorners][3];
    QuadOnWall(markCentre, frame, half, markQuad);
    QuadOnWall(LiftTowardAim(markCentre, aim, frame, kExplosionLift), frame, kExplosionHalfSize, g_ExplosionQuad);
    if (ray.actor != kNoActor) {
        // The wall stood between the shooter and the object.
        g_ActorDamage[ray.actor] -= 1;
        g_ActorHitFlash[ray.actor] = 0.0;
    }
    AddMark(hit, markQuad, half);
}

}  // namespace

void TraceShot()
{
    if (++g_ShotPhase > kLastShotPhase)
        g_ShotPhase = SHOT_NONE;
    if (g_ShotPhase != SHOT_TRACE)
        return;
    const RayResult ray = MarchRay();
    g_ShotRayX = ray.end.x;
    g_ShotRayY = ray.end.y;
    g_ShotRayZ = ray.end.z;
    AdvanceSpreadIndex();
    g_ExplosionFrame = 0;
    const Vec3 aim{g_ShotAimX, g_ShotAimY, g_ShotAimZ};
    const int wall = NearestWall(aim, ray.end);
    if (wall != kNoWall)
        MarkWall(wall, aim, ray);
}
