// The cost of the game's simulation against the level's size, each side by
// side with the plainest loop that does the same work, the two measured in
// turn within every iteration so that both see the same machine:
//  - a frame's simulation (the player walking toward the walls with the
//    forward key held, the autonomous objects' pass with the objects out of
//    sight, a shot) for 0, 10 and 50 objects and 1,000 to 100,000 wall points,
//    against the plain scans of the wall points that the player and every
//    object make in that frame;
//  - the player walking into a wall that blocks every slide, counted in plain
//    scans of all the wall points;
//  - a frame's wall tests in a corridor of a level of 100,000 and 1,000,000
//    wall points (the player pushing into its walls, the chase camera
//    marching out behind him), against the same tests as plain scans of all
//    the wall points and as loops over only the points near each test;
//  - one shot's ray test against 1,000 to 60,000 level triangles, against a
//    plain loop computing the same planes, crossings and inside tests.
// The reported time is the game's side alone, so the fitted complexity is its
// growth; the ratios and the plain loops' times are counters.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include "platform/sdl/testing/RuntimeTestSupport.h"

#include "bench/BenchLevel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Corner = std::array<double, 3>;

// Walking as the editor's defaults have it: a speed of 6 per 100 ms, an
// acceleration of 1 and slides of up to 70 degrees; the car values do nothing.
const std::string kWalkingControls = "6 1.7 1 70 70 6 20 2 70 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1";

constexpr double kEyeY = -10.0;
constexpr double kWallRingRadius = 3000.0;  // around the eye, far beyond every step
constexpr double kActorSpacing = 100.0;     // beyond three stop clarities: no crowding
constexpr int kActorsPerRow = 10;
constexpr int kActorModelPoints = 4;  // a triangle and its closing point

struct PlayLevel {
    std::vector<std::pair<double, double>> wallPoints;  // x, z
    int actors = 0;
    std::vector<std::vector<Corner>> polygons;
};

void WritePoint(std::ostringstream& out, const Corner& c, int end)
{
    out << "0.5 0.5 0.5 0 0 " << c[0] << ' ' << c[1] << ' ' << c[2] << ' ' << end << " 0 0 0 \n!x\n";
}

// Keep away from the walls, block the player, attack in melee from 2 and
// approach from 5: far from the eye, the objects only wander. They are shown
// only within 1 of the player, that is never, so that the pass measures their
// decisions and not the drawing of their models.
void WriteActorMotion(std::ostringstream& out, int actors)
{
    for (int a = 0; a < actors; ++a)
        out << "1 0 1 1 1 0 1 0 1 5 2 0 \n";
}

// The objects stand on a grid to the right of the eye and out of the shot's
// way. Their top speed is 0, so every frame they make the same decisions from
// the same place: each scans the wall points and the other objects and stays.
void WriteActorModels(std::ostringstream& out, int actors)
{
    for (int a = 0; a < actors; ++a) {
        const double x = -kActorSpacing * (a % kActorsPerRow + 1);
        const double z = kActorSpacing * (a / kActorsPerRow + 1);
        out << kActorModelPoints << ' ' << x << ' ' << kEyeY << ' ' << z << ' ' << x - 1 << ' ' << kEyeY << ' ' << z
            << " 90 0 \n";
    }
    for (int a = 0; a < actors; ++a)
        out << "1 0 0 -10 0 0 0 0 0 0 0 \n!x\n-10 1 0 0 0 0 0 0 \n!x\n-10 1 1 0 0 0 0 0 \n!x\n"
            << "-10 0 0 0 1 0 0 0 \n!x\n";
    for (int a = 0; a < actors; ++a)
        out << "0 11 -1 \n";  // top speed 0, stop clarity 11, no joints
}

// The sections in the file's order; no controlled object, no collectables.
std::string PlayLevelText(const PlayLevel& level)
{
    int points = 0;
    for (const auto& polygon : level.polygons)
        points += static_cast<int>(polygon.size()) + 1;
    std::ostringstream out;
    WriteLevelHeader(out, {points, level.actors - 1, kActorModelPoints + 1}, 0, 90, kWalkingControls);
    out << "0 \n" << level.wallPoints.size() << ' ';  // no lightmap
    for (const auto& [x, z] : level.wallPoints)
        out << x << ' ' << z << ' ';
    out << '\n';
    WriteActorMotion(out, level.actors);
    WriteBackgroundAndWeapon(out);
    WriteActorModels(out, level.actors);
    out << "-1 \n";  // no view-box groups
    for (const auto& polygon : level.polygons) {
        for (const Corner& c : polygon)
            WritePoint(out, c, 0);
        WritePoint(out, polygon.front(), 1);
    }
    return out.str();
}

void AddWallRing(std::vector<std::pair<double, double>>& points, int count)
{
    for (int i = 0; i < count; ++i) {
        const double a = 2 * std::numbers::pi * i / count;
        points.emplace_back(kWallRingRadius * std::cos(a), kWallRingRadius * std::sin(a));
    }
}

// A quad far behind the eye: the level's one polygon, which no shot meets.
const std::vector<Corner> kQuadBehind = {{2000, -20, -5}, {2000, -20, 5}, {2000, 0, 5}, {2000, 0, -5}};

void DeliverMessages()
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

// The level in the offscreen window with the forward key held, pressed as
// the player presses it. The benchmarks run the frame's steps themselves.
bool StartWalking(benchmark::State& state, const PlayLevel& level)
{
    if (!StartBenchGame(PlayLevelText(level), "ortavel-play-bench.tst")) {
        state.SkipWithError("no video driver");
        return false;
    }
    platform::InjectKey(g_GameWindow, "Up", true);
    DeliverMessages();
    // Frames of 100 ms: every speed at its value as loaded.
    g_SpeedScale = 1.0;
    ScaleSpeeds();
    g_LevelControls.WalkMaxSpeed = g_WalkMaxSpeedScaled;
    return true;
}

double Microseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// Adds up both sides of the iterations and reports them.
struct SideBySide {
    double game = 0, bare = 0;

    void Add(benchmark::State& state, Clock::time_point t0, Clock::time_point t1, Clock::time_point t2)
    {
        game += Microseconds(t0, t1);
        bare += Microseconds(t1, t2);
        state.SetIterationTime(Microseconds(t0, t1) / 1e6);
    }
    void Report(benchmark::State& state, const char* ratioName) const
    {
        const auto n = static_cast<double>(state.iterations());
        state.counters["game_us"] = game / n;
        state.counters["bare_us"] = bare / n;
        state.counters[ratioName] = bare > 0 ? game / bare : 0;
    }
};

// ---- The wall scans ----

// The player's and the objects' wall test done plainly: every wall point
// against a square of half side r, both comparisons strict.
int BareWallScan(double x, double z, double r)
{
    int contacts = 0;
    for (int p = 1; p <= g_WallPointCount; ++p)
        // z only where x is near: most points are passed after one load and one comparison.
        if (std::fabs(x - g_WallPointX[p]) < r && std::fabs(z - g_WallPointZ[p]) < r)
            ++contacts;
    return contacts;
}

// The scans of one free frame: the player's from where it stepped, each
// object's at twice its stop clarity.
int BareFrameScans()
{
    int contacts = BareWallScan(g_EyeX, g_EyeZ, g_ObstacleRadius);
    for (int a = 0; a <= g_LastActorIndex; ++a)
        contacts += BareWallScan(g_ActorX[a], g_ActorZ[a], 2 * g_ActorStopClarity[a]);
    return contacts;
}

void ReturnPlayerToStart()
{
    g_EyeX = g_StartEyeX;
    g_EyeZ = g_StartEyeZ;
    g_PlayerOffsetX = 0;
    g_PlayerOffsetZ = 0;
}

// The steps of RunFrame that simulate, without the level's drawing: the
// player steps from the start every frame, so every frame is a free step at
// full speed toward the walls, and a shot is traced in every frame.
void SimulateFrame()
{
    ReturnPlayerToStart();
    MovePlayer();
    g_Hurt = 0;
    g_SlowedNearActor = 0;
    RunMeleeSlowDownTest();
    RunActorsAndCollectables();
    g_ShotPhase = SHOT_STARTED;
    RunShotAndMarks();
}

void BM_FrameSimulation(benchmark::State& state)
{
    PlayLevel level;
    level.actors = static_cast<int>(state.range(0));
    AddWallRing(level.wallPoints, static_cast<int>(state.range(1)));
    level.polygons = {kQuadBehind};
    if (!StartWalking(state, level))
        return;
    SideBySide sides;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        SimulateFrame();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(BareFrameScans());
        sides.Add(state, t0, t1, Clock::now());
    }
    sides.Report(state, "ratio");
    state.counters["wall_scans"] = 1 + level.actors;
    state.SetComplexityN(state.range(1) * (1 + state.range(0)));
    ExitGame();
    CloseGameWindow();
}
BENCHMARK(BM_FrameSimulation)
    ->ArgNames({"actors", "wall_points"})
    ->ArgsProduct({{0, 10, 50}, {1000, 10000, 100000}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// A wall across the way 11.5 ahead of the eye, just beyond the obstacle
// radius of 11: the first step forward touches it, and so does every slide
// up to 70 degrees to either side. Its points come last, so that every scan
// that finds them has looked at all the others first.
constexpr double kBlockingWallX = -11.5;
constexpr double kBlockingWallHalfWidth = 25.0;
constexpr double kBlockingWallStep = 0.5;

void AddBlockingWall(std::vector<std::pair<double, double>>& points)
{
    for (double z = -kBlockingWallHalfWidth; z <= kBlockingWallHalfWidth; z += kBlockingWallStep)
        points.emplace_back(kBlockingWallX, z);
}

// Every frame the player steps into the wall, tries every slide and gives
// up: one wall test per trial step, twice the slide limit over the
// 0.01-radian slide step, some 240 at 70 degrees. `full_scans` is that
// frame's cost in plain scans of all the wall points; reading only the
// points near each test, it falls as the level grows.
void BM_WalkIntoBlockingWall(benchmark::State& state)
{
    PlayLevel level;
    const int blocking = static_cast<int>(2 * kBlockingWallHalfWidth / kBlockingWallStep) + 1;
    AddWallRing(level.wallPoints, static_cast<int>(state.range(0)) - blocking);
    AddBlockingWall(level.wallPoints);
    level.polygons = {kQuadBehind};
    if (!StartWalking(state, level))
        return;
    SideBySide sides;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ReturnPlayerToStart();
        MovePlayer();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(BareWallScan(g_StartEyeX, g_StartEyeZ, g_ObstacleRadius));
        sides.Add(state, t0, t1, Clock::now());
    }
    sides.Report(state, "full_scans");
    state.SetComplexityN(state.range(0));
    ExitGame();
    CloseGameWindow();
}
BENCHMARK(BM_WalkIntoBlockingWall)
    ->ArgName("wall_points")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// ---- A frame's wall tests against the level's size ----

// Walls along x every 40 units of z, 2,000 long, their points spaced to make
// the count: the eye stands in the middle of a corridor 40 wide.
constexpr double kCorridorWidth = 40.0;
constexpr int kCorridorWalls = 50;
constexpr double kCorridorWallLength = 2000.0;
// The object view: the player's wide radius (27.5) reaches both walls, so
// every slide is blocked; the camera marches out 150 behind him in 0.3 steps.
constexpr double kFarChaseDistance = 150.0;

void AddCorridorWalls(std::vector<std::pair<double, double>>& points, int count)
{
    const int perWall = count / kCorridorWalls;
    for (int w = 0; w < kCorridorWalls; ++w) {
        const double z = kCorridorWidth / 2 + kCorridorWidth * (w - kCorridorWalls / 2);
        for (int k = 0; k < perWall; ++k)
            points.emplace_back(-kCorridorWallLength / 2 + kCorridorWallLength * k / perWall, z);
    }
}

struct WallTest {
    double x, z, r;
};

// The frame's wall tests in their order: the player's step and every trial
// step of the slides, then the chase camera's steps out to its distance.
std::vector<WallTest> FrameWallTests()
{
    std::vector<WallTest> tests;
    const double move = -g_Yaw * kDegreesToRadians;
    const double limit = g_LevelControls.WalkHitSlideAngle;
    const auto trial = [&](double angle, double length) {
        tests.push_back({g_StartEyeX - std::sin(move + angle) * length, g_StartEyeZ - std::cos(move + angle) * length,
                         g_WideObstacleRadius});
    };
    trial(0.0, g_LevelControls.WalkMaxSpeed);
    for (double a = 0.01; a < limit; a += 0.01)
        trial(a, g_InitialObstacleRadius);
    for (double a = -0.01; a > -limit; a -= 0.01)
        trial(a, g_InitialObstacleRadius);
    for (double d = g_CameraStep; d < g_ChaseCameraMaxDistance + g_CameraStep; d += g_CameraStep)
        tests.push_back({g_StartEyeX - std::cos(g_ViewAngle) * d, g_StartEyeZ + std::sin(g_ViewAngle) * d,
                         g_ObstacleRadius});
    return tests;
}

// The wall test as it was before the grid: every wall point until one is near.
bool FullScanNear(const WallTest& t)
{
    for (int p = 1; p <= g_WallPointCount; ++p)
        if (std::fabs(t.x - g_WallPointX[p]) < t.r && std::fabs(t.z - g_WallPointZ[p]) < t.r)
            return true;
    return false;
}

bool ScanNear(const std::vector<std::pair<double, double>>& points, const WallTest& t)
{
    for (const auto& [x, z] : points)
        if (std::fabs(t.x - x) < t.r && std::fabs(t.z - z) < t.r)
            return true;
    return false;
}

// For each test the points within its reach, in table order: all that an
// ideal index would hand it.
std::vector<std::vector<std::pair<double, double>>> PointsNearTests(const std::vector<WallTest>& tests)
{
    std::vector<std::vector<std::pair<double, double>>> near(tests.size());
    for (std::size_t i = 0; i < tests.size(); ++i)
        for (int p = 1; p <= g_WallPointCount; ++p)
            if (std::fabs(tests[i].x - g_WallPointX[p]) < tests[i].r &&
                std::fabs(tests[i].z - g_WallPointZ[p]) < tests[i].r)
                near[i].emplace_back(g_WallPointX[p], g_WallPointZ[p]);
    return near;
}

void BM_FrameWallTests(benchmark::State& state)
{
    PlayLevel level;
    AddCorridorWalls(level.wallPoints, static_cast<int>(state.range(0)));
    level.polygons = {kQuadBehind};
    if (!StartWalking(state, level))
        return;
    g_LevelControls.ViewMode = VIEW_WALK_OBJECT;
    g_ChaseCameraMaxDistance = kFarChaseDistance;
    // The start heading, whatever the pointer did, and the chase heading
    // caught up with it: the camera looks down the corridor.
    g_Yaw = g_ChaseCameraYaw = g_StartHeading;
    g_ViewAngle = ViewAngleOfHeading(g_Yaw);
    const std::vector<WallTest> tests = FrameWallTests();
    const auto near = PointsNearTests(tests);
    double game = 0, full = 0, nearby = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ReturnPlayerToStart();
        MovePlayer();
        PositionChaseCamera();
        const auto t1 = Clock::now();
        int contacts = 0;
        for (const WallTest& t : tests)
            contacts += FullScanNear(t);
        const auto t2 = Clock::now();
        for (std::size_t i = 0; i < tests.size(); ++i)
            contacts += ScanNear(near[i], tests[i]);
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(contacts);
        game += Microseconds(t0, t1);
        full += Microseconds(t1, t2);
        nearby += Microseconds(t2, t3);
        state.SetIterationTime(Microseconds(t0, t1) / 1e6);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["game_us"] = game / n;
    state.counters["full_scan_us"] = full / n;
    state.counters["nearby_us"] = nearby / n;
    state.counters["vs_full_scan"] = game / full;
    state.counters["vs_nearby"] = nearby > 0 ? game / nearby : 0;
    state.counters["wall_tests"] = static_cast<double>(tests.size());
    if (g_Blocked != 1 || g_ChaseCameraDistance != kFarChaseDistance)
        state.SkipWithError("the frame was not the one measured: a free step or a short march");
    ExitGame();
    CloseGameWindow();
}
// The plain scans take some tenths of a second a frame at a million points:
// a few iterations are enough.
BENCHMARK(BM_FrameWallTests)
    ->ArgName("wall_points")
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// ---- The shot's ray test ----

// Discs of 31 corners, fanned by the loader into 30 triangles each (the last
// without area), standing across the shot's way in planes x = const beside
// its line: the ray crosses the plane of every triangle and misses them all,
// so every triangle takes the whole test and no mark is left.
constexpr int kDiscCorners = 31;
constexpr int kTrianglesPerDisc = kDiscCorners - 1;
constexpr double kDiscRadius = 5.0;
constexpr int kDiscsPerRow = 900;

std::vector<std::vector<Corner>> DiscsBeside(int triangles)
{
    std::vector<std::vector<Corner>> discs;
    for (int i = 0; i < triangles / kTrianglesPerDisc; ++i) {
        const double x = -20.0 - i % kDiscsPerRow;
        const double z = 30.0 + 15.0 * (i / kDiscsPerRow);
        std::vector<Corner> disc;
        for (int k = 0; k < kDiscCorners; ++k) {
            const double a = 2 * std::numbers::pi * k / kDiscCorners;
            disc.push_back({x, kEyeY + kDiscRadius * std::sin(a), z + kDiscRadius * std::cos(a)});
        }
        discs.push_back(std::move(disc));
    }
    return discs;
}

struct Point {
    double x, y, z;
};

float Length(double x, double y, double z) { return static_cast<float>(std::sqrt(x * x + y * y + z * z)); }

// The angle at a point between two corners at distances a and b, with the
// side c opposite it.
double AngleAt(float a, float b, float c)
{
    return std::acos(std::clamp((a * a + b * b - c * c) / (2.0 * a * b), -1.0, 1.0));
}

// The wall test of one shot done plainly over the triangle tables: each
// triangle's plane, where the segment from the aim point m to the ray's end r
// crosses it, and whether that point lies inside by the sum of its angles.
// The distance to the nearest triangle hit, or a large value.
double BareRayTest(const Point& m, const Point& r)
{
    constexpr double kMiss = 99999.0;
    constexpr double kFullTurn = 6.28;
    const Point d{m.x - r.x, m.y - r.y, m.z - r.z};
    double nearest = kMiss;
    for (int t = 1; t <= g_LevelTriangleCount; ++t) {
        const double x1 = g_LevelTriangleX[0][t], y1 = g_LevelTriangleY[0][t], z1 = g_LevelTriangleZ[0][t];
        const double x2 = g_LevelTriangleX[1][t], y2 = g_LevelTriangleY[1][t], z2 = g_LevelTriangleZ[1][t];
        const double x3 = g_LevelTriangleX[2][t], y3 = g_LevelTriangleY[2][t], z3 = g_LevelTriangleZ[2][t];
        const double nx = y1 * (z2 - z3) + y2 * (z3 - z1) + y3 * (z1 - z2);
        const double ny = z1 * (x2 - x3) + z2 * (x3 - x1) + z3 * (x1 - x2);
        const double nz = x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2);
        const double w = -x1 * (y2 * z3 - y3 * z2) - x2 * (y3 * z1 - y1 * z3) - x3 * (y1 * z2 - y2 * z1);
        const double along = nx * d.x + ny * d.y + nz * d.z;
        if (along == 0)
            continue;
        const double u = (nx * m.x + ny * m.y + nz * m.z + w) / along;
        if (!(u > 0 && u < 1))
            continue;
        const Point i{m.x - u * d.x, m.y - u * d.y, m.z - u * d.z};
        const float ab = Length(x1 - x2, y1 - y2, z1 - z2), bc = Length(x2 - x3, y2 - y3, z2 - z3),
                    ca = Length(x3 - x1, y3 - y1, z3 - z1);
        const float ia = Length(i.x - x1, i.y - y1, i.z - z1), ib = Length(i.x - x2, i.y - y2, i.z - z2),
                    ic = Length(i.x - x3, i.y - y3, i.z - z3);
        if (AngleAt(ia, ib, ab) + AngleAt(ib, ic, bc) + AngleAt(ia, ic, ca) > kFullTurn)
            nearest = std::min(nearest, static_cast<double>(Length(i.x - m.x, i.y - m.y, i.z - m.z)));
    }
    return nearest;
}

void BM_ShotRayTest(benchmark::State& state)
{
    PlayLevel level;
    level.polygons = DiscsBeside(static_cast<int>(state.range(0)));
    if (!StartBenchGame(PlayLevelText(level), "ortavel-play-bench.tst")) {
        state.SkipWithError("no video driver");
        return;
    }
    SideBySide sides;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        g_ShotPhase = SHOT_STARTED;  // the frame after the click: the ray is tested
        RunShotAndMarks();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(
            BareRayTest({g_ShotAimX, g_ShotAimY, g_ShotAimZ}, {g_ShotRayX, g_ShotRayY, g_ShotRayZ}));
        sides.Add(state, t0, t1, Clock::now());
    }
    sides.Report(state, "ratio");
    state.counters["triangles"] = g_LevelTriangleCount;
    state.SetComplexityN(g_LevelTriangleCount);
    ExitGame();
    CloseGameWindow();
}
BENCHMARK(BM_ShotRayTest)
    ->ArgName("triangles")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
