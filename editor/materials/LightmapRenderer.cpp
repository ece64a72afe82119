// Lighting a lightmap build's texels. Each texel in a light's range gets the
// light's colour, weakened linearly with distance, unless a triangle of the
// drawing or of a static object blocks the segment between them. The
// triangles sit in a bounding-volume hierarchy whose boxes are grown enough
// that every triangle whose test could block is visited; since any one
// blocker is enough, the index answers exactly as testing every triangle
// does. The hierarchy follows the triangles sorted along a space-filling
// curve, so that building it costs about a sort, shared among threads. The
// texels are searched a tile at a time: a tile's rays all meet at the light,
// so a box can be met only by the rays of the texels in its shadow. Each
// texel depends only on itself, so the texels of a call are shared among
// threads without changing a byte.
#include "materials/LightmapRenderer.h"
#include "materials/LightmapTexels.h"

#include "shell/GeometryTables.h"
#include "shell/SceneModel.h"

#include "platform/Shell.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <bit>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <tuple>

namespace {

constexpr int kLeafTriangles = 4;
// The angle-sum test passes only within a small fraction of a triangle's
// size of the triangle itself (half a thousandth of the edge beside it, under
// two hundredths of the longest edge above its inside); a box grown by this
// fraction of the longest edge holds every point that can pass, with room
// to spare.
constexpr double kBoxGrowthPerLength = 0.05;
constexpr double kBoxGrowth = 1e-3;
// In the triangle's plane the test passes only where one edge is seen under
// more than 3.14 of a half turn's 3.1416, within 0.0004 of that edge's
// length of it; five times that is the reach turned away without the angles.
constexpr double kPlaneReachPerLength = 0.002;
// The meeting point L - t d is off the segment only by rounding, a few units
// in the last place of the coordinates involved.
constexpr double kRoundingPerMagnitude = 1e-9;
// A thread's share of lighting: a tile as wide as a cache line of the atlas
// (16 texels of 4 bytes) and low enough to even out texels that test many
// triangles against those that test none.
constexpr int kTileColumns = 16;
constexpr int kTileRows = 8;
// A tile's rays are found inside a box's shadow with room for rounding
// this many times the coordinates' size.
constexpr double kShadowSlackPerMagnitude = 1e-6;
// Each level of the tree parts its keys at a lower bit of their 64, and
// keys alike are halved, so no path is longer than 64 + 31 nodes.
constexpr int kStackDepth = 128;
// The least share of the index's build worth a thread of its own.
constexpr int kSharedTriangles = 4096;
// Subtrees of the index per usable processor, so that big and small ones
// even out among the threads building them.
constexpr int kSubtreesPerThread = 4;
constexpr std::size_t kCacheLine = 64;

// ---------------------------------------------------------------------------
// Sharing work among threads

// Eases a watching thread's spin on the processor, without giving the
// processor up.
inline void SpinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Threads kept from the first use to the end of the program, so that a
// build's step, a few milliseconds of work, does not pay for starting them.
// Each helper is handed a job of its own: a job wakes only the helpers it
// asks for, not every thread the pool has grown to. A helper that has done
// its share watches for the next job a short while before it sleeps, since
// the bake's steps follow each other closely and waking a sleeping thread
// takes longer than a step's share of many texels.
class Workers {
public:
    static Workers& Shared()
    {
        static Workers workers;
        return workers;
    }

    // Runs work(0) on the calling thread and work(1) .. work(helpers) on
    // those of the others that come before work(0) has returned, and returns
    // when every run has returned. `work` takes its share itself, and work(0)
    // leaves nothing undone when no helper comes.
    void Run(int helpers, const std::function<void(int)>& work)
    {
        const std::lock_guard<std::mutex> oneJob(m_JobMutex);
        while (static_cast<int>(m_Helpers.size()) < helpers) {
            m_Helpers.push_back(std::make_unique<Helper>());
            Helper& helper = *m_Helpers.back();
            helper.index = static_cast<int>(m_Helpers.size());
            helper.thread = std::thread([this, &helper] { Serve(helper); });
        }
        m_Work = &work;
        ++m_Job;
        m_Admission.store(std::uint64_t{m_Job} << kJobShift, std::memory_order_release);
        for (int i = 0; i < helpers; ++i)
            Hand(*m_Helpers[static_cast<std::size_t>(i)]);
        work(0);
        // A helper the system has not run by now finds the job closed, so
        // that the call does not wait for it to start.
        m_Admission.fetch_or(kClosed, std::memory_order_acq_rel);
        AwaitHelpers();
        m_Work = nullptr;
    }

    ~Workers()
    {
        m_Stopping.store(true, std::memory_order_relaxed);
        ++m_Job;
        for (const auto& helper : m_Helpers) {
            Hand(*helper);
            helper->thread.join();
        }
    }

private:
    struct alignas(kCacheLine) Helper {
        std::atomic<unsigned> job{0};
        std::atomic<bool> asleep{false};
        std::binary_semaphore wake{0};
        std::thread thread;
        int index = 0;
    };

    Workers() = default;

    // The job is published before the helper's sleep is looked at, and the
    // helper announces its sleep before it looks at the job a last time, so
    // that one of them sees the other: a helper never sleeps through a job.
    void Hand(Helper& helper)
    {
        helper.job.store(m_Job);
        if (helper.asleep.exchange(false))
            helper.wake.release();
    }

    // Whether `ready` turns true within the watch before sleeping, `between`
    // run between looks.
    template <class Ready, class Between>
    static bool Watch(const Ready& ready, const Between& between)
    {
        const auto until = std::chrono::steady_clock::now() + kWatchBeforeSleep;
        do {
            for (int i = 0; i < kWatchesPerClockRead; ++i) {
                if (ready())
                    return true;
                between();
            }
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }

    // The last helper to finish is mostly a tile's time behind the caller.
    // The caller keeps its processor meanwhile: the next step waits for it,
    // and where another program's thread shares the processor, a yield hands
    // it over for that thread's whole turn, some milliseconds.
    void AwaitHelpers()
    {
        if (Watch([this] { return (m_Admission.load(std::memory_order_acquire) & kRunningMask) == 0; }, SpinPause))
            return;
        for (std::uint64_t admission = m_Admission.load(std::memory_order_acquire); admission & kRunningMask;
             admission = m_Admission.load(std::memory_order_acquire))
            m_Admission.wait(admission, std::memory_order_acquire);
    }

    // Whether the helper joins `job`, which it was handed: not once another
    // has begun or the job is closed.
    bool Join(unsigned job)
    {
        std::uint64_t admission = m_Admission.load(std::memory_order_acquire);
        do {
            if ((admission >> kJobShift) != job || (admission & kClosed))
                return false;
        } while (!m_Admission.compare_exchange_weak(admission, admission + 1, std::memory_order_acq_rel,
                                                    std::memory_order_acquire));
        return true;
    }

    void Leave()
    {
        if (((m_Admission.fetch_sub(1, std::memory_order_acq_rel) - 1) & kRunningMask) == 0)
            m_Admission.notify_one();
    }

    static unsigned AwaitJob(Helper& helper, unsigned done)
    {
        unsigned job = done;
        // A helper yields, on the other hand: where its processor is shared,
        // it had better miss a few steps than be held back in the midst of
        // one, which would keep the caller waiting.
        const auto yield = [] { std::this_thread::yield(); };
        if (Watch([&] { return (job = helper.job.load(std::memory_order_acquire)) != done; }, yield))
            return job;
        helper.asleep.store(true);
        job = helper.job.load();
        // A job handed meanwhile either found the helper awake, or
        // signalled it, and the signal is taken so that it does not wake it
        // for a later job.
        if (job != done && helper.asleep.exchange(false))
            return job;
        helper.wake.acquire();
        return helper.job.load(std::memory_order_acquire);
    }

    void Serve(Helper& helper)
    {
        for (unsigned done = 0;;) {
            done = AwaitJob(helper, done);
            if (m_Stopping.load(std::memory_order_relaxed))
                return;
            if (!Join(done))
                continue;
            (*m_Work)(helper.index);
            Leave();
        }
    }

    static constexpr auto kWatchBeforeSleep = std::chrono::microseconds(200);
    static constexpr int kWatchesPerClockRead = 16;

    std::mutex m_JobMutex;
    std::vector<std::unique_ptr<Helper>> m_Helpers;
    const std::function<void(int)>* m_Work = nullptr;
    // The job's number above kJobShift, kClosed once it takes no more
    // helpers, and below it how many helpers run it.
    static constexpr int kJobShift = 32;
    static constexpr std::uint64_t kClosed = std::uint64_t{1} << (kJobShift - 1);
    static constexpr std::uint64_t kRunningMask = kClosed - 1;
    std::atomic<std::uint64_t> m_Admission{0};
    unsigned m_Job = 0;
    // Read by a helper after its job, which orders it; atomic since a
    // helper turned away from a job reads it without a later signal back.
    std::atomic<bool> m_Stopping{false};
};

// A thread's own stretch of a job's tasks, which others may take from
// once theirs is done.
struct alignas(kCacheLine) TaskStretch {
    std::atomic<int> next{0};
    int end = 0;

    int Left() const { return end - next.load(std::memory_order_relaxed); }
};

// The stretch with the most tasks left, or none when all are taken.
TaskStretch* MostLeft(TaskStretch* stretches, int count)
{
    TaskStretch* most = nullptr;
    for (int s = 0; s < count; ++s)
        if (stretches[s].Left() > (most ? most->Left() : 0))
            most = &stretches[s];
    return most;
}

// Runs task(0) .. task(tasks - 1) on as many of the usable processors as
// there are tasks, each task on one thread. Each thread starts on a stretch
// of neighbouring tasks, whose texels' rays meet the same triangles, so that
// those stay in its processor's cache; one that has run out takes from the
// stretch with the most left.
void ShareTasks(int tasks, const std::function<void(int)>& task)
{
    if (tasks <= 0)
        return;
    const int threads = std::min(tasks, UsableProcessors());
    const auto bound = [&](int t) { return static_cast<int>(static_cast<long long>(tasks) * t / threads); };
    const std::unique_ptr<TaskStretch[]> stretches(new TaskStretch[static_cast<std::size_t>(threads)]);
    for (int t = 0; t < threads; ++t) {
        stretches[t].next.store(bound(t), std::memory_order_relaxed);
        stretches[t].end = bound(t + 1);
    }
    const std::function<void(int)> work = [&](int thread) {
        for (TaskStretch* from = &stretches[thread]; from; from = MostLeft(stretches.get(), threads))
            for (int t = from->next.fetch_add(1, std::memory_order_relaxed); t < from->end;
                 t = from->next.fetch_add(1, std::memory_order_relaxed))
                task(t);
    };
    Workers::Shared().Run(threads - 1, work);
}

// Runs `part(from, to)` over 0 .. count - 1 cut into pieces of at least
// kSharedTriangles, one piece per usable processor at most.
void ShareRange(int count, const std::function<void(int, int)>& part)
{
    const int pieces = std::clamp(count / kSharedTriangles, 1, UsableProcessors());
    ShareTasks(pieces, [&](int p) {
        part(static_cast<int>(static_cast<long long>(count) * p / pieces),
             static_cast<int>(static_cast<long long>(count) * (p + 1) / pieces));
    });
}

// ---------------------------------------------------------------------------
// Taking the triangles from the scene

bool CornerInDrawing(int slot) { return slot >= 0 && slot < kDrawingPointCapacity; }

IntCorner DrawingCorner(int slot) { return WholeCorner(g_PointX[slot], g_PointY[slot], g_PointZ[slot]); }

IntCorner StaticCorner(int row, int s)
{
    return WholeCorner(g_StaticPointX[row][s], g_StaticPointY[row][s], g_StaticPointZ[row][s]);
}

bool Degenerate(const ShadowTriangle& t) { return t.plane.nx == 0 && t.plane.ny == 0 && t.plane.nz == 0; }

// A triangle whose plane has no normal meets no ray (den is always 0).
void Keep(std::vector<ShadowTriangle>& triangles, const ShadowTriangle& t)
{
    if (!Degenerate(t))
        triangles.push_back(t);
}

void CaptureDrawing(std::vector<ShadowTriangle>& triangles)
{
    const int count = std::clamp(g_TriangleCount, 0,
                                 std::min({g_TriangleA.Size(), g_TriangleB.Size(), g_TriangleC.Size(),
                                           g_TrianglePolygon.Size()}));
    for (int t = 0; t < count; ++t) {
        const int a = g_TriangleA[t], b = g_TriangleB[t], c = g_TriangleC[t], polygon = g_TrianglePolygon[t];
        if (!CornerInDrawing(a) || !CornerInDrawing(b) || !CornerInDrawing(c) || !CornerInDrawing(polygon))
            continue;
        if (g_PolygonTransparent[polygon] == 1)
            continue;
        Keep(triangles, ShadowTriangleOf(DrawingCorner(a), DrawingCorner(b), DrawingCorner(c), -1, polygon));
    }
}

void CaptureStaticObjects(std::vector<ShadowTriangle>& triangles)
{
    const int count = std::clamp(g_StaticTriangleCount, 0,
                                 std::min({g_StaticTriangleA.Size(), g_StaticTriangleB.Size(),
                                           g_StaticTriangleC.Size(), g_StaticTrianglePolygon.Size(),
                                           g_StaticTriangleObject.Size()}));
    const int rows = std::min({g_StaticPointX.Rows(), g_StaticPointY.Rows(), g_StaticPointZ.Rows()});
    const int objects = std::min({g_StaticPointX.Columns(), g_StaticPointY.Columns(), g_StaticPointZ.Columns()});
    const auto rowHeld = [rows](int row) { return row >= 0 && row < rows; };
    for (int t = 0; t < count; ++t) {
        const int s = g_StaticTriangleObject[t];
        const int a = g_StaticTriangleA[t], b = g_StaticTriangleB[t], c = g_StaticTriangleC[t];
        if (s < 0 || s >= objects || !rowHeld(a) || !rowHeld(b) || !rowHeld(c))
            continue;
        Keep(triangles, ShadowTriangleOf(StaticCorner(a, s), StaticCorner(b, s), StaticCorner(c, s), s,
                                         g_StaticTrianglePolygon[t]));
    }
}

// ---------------------------------------------------------------------------
// The index

std::array<double, 3> Coordinates(const IntCorner& p)
{
    return {static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)};
}

double LengthSquared(const IntCorner& p, const IntCorner& q)
{
    const double dx = static_cast<double>(p.x - q.x), dy = static_cast<double>(p.y - q.y),
                 dz = static_cast<double>(p.z - q.z);
    return dx * dx + dy * dy + dz * dz;
}

ShadowBox EmptyBox()
{
    ShadowBox box;
    for (int axis = 0; axis < 3; ++axis) {
        box.low[axis] = HUGE_VAL;
        box.high[axis] = -HUGE_VAL;
    }
    return box;
}

void Enclose(ShadowBox& into, const ShadowBox& box)
{
    for (int axis = 0; axis < 3; ++axis) {
        into.low[axis] = std::min(into.low[axis], box.low[axis]);
        into.high[axis] = std::max(into.high[axis], box.high[axis]);
    }
}

double Centre(const ShadowBox& box, int axis) { return 0.5 * (box.low[axis] + box.high[axis]); }

// One square root: the root of the largest square is the largest root.
double LongestEdge(const ShadowTriangle& t)
{
    return std::sqrt(std::max({LengthSquared(t.a, t.b), LengthSquared(t.b, t.c), LengthSquared(t.c, t.a)}));
}

double Magnitude(const IntCorner& p)
{
    return static_cast<double>(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}));
}

// How far off its triangle's plane rounding may put the point tested.
double RoundingReach(const ShadowTriangle& t)
{
    const double magnitude = std::max({Magnitude(t.a), Magnitude(t.b), Magnitude(t.c)});
    return kBoxGrowth + kRoundingPerMagnitude * magnitude;
}

// How far from its triangle a point can still pass the angle-sum test, at
// most, with `perLength` the fraction of the longest edge allowed: a box
// grown by the reach in space holds every such point.
double Reach(const ShadowTriangle& t, double perLength) { return perLength * LongestEdge(t) + RoundingReach(t); }

// How far a disc of radius 1 in the triangle's plane reaches along each
// axis: nothing across a floor, all of it along the floor.
std::array<double, 3> InPlaneShares(const ShadowTriangle& t)
{
    const double n[3] = {static_cast<double>(t.plane.nx), static_cast<double>(t.plane.ny),
                         static_cast<double>(t.plane.nz)};
    const double normalSquared = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    std::array<double, 3> shares{};
    for (int axis = 0; axis < 3; ++axis)
        shares[static_cast<std::size_t>(axis)] = std::sqrt(std::max(0.0, 1.0 - n[axis] * n[axis] / normalSquared));
    return shares;
}

// The test's meeting point lies in the triangle's plane, off it only by
// rounding, so the box grows by the in-plane reach only as far as the plane
// spreads along each axis: a floor's boxes stay as thin as the floor, and a
// ray leaving the floor does not run through its neighbours' boxes.
ShadowBox GrownBox(const ShadowTriangle& t)
{
    const auto a = Coordinates(t.a), b = Coordinates(t.b), c = Coordinates(t.c);
    const double offPlane = RoundingReach(t);
    const double inPlane = kBoxGrowthPerLength * LongestEdge(t);
    const std::array<double, 3> shares = InPlaneShares(t);
    ShadowBox box;
    for (int axis = 0; axis < 3; ++axis) {
        const double reach = inPlane * shares[static_cast<std::size_t>(axis)] + offPlane;
        box.low[axis] = std::min({a[axis], b[axis], c[axis]}) - reach;
        box.high[axis] = std::max({a[axis], b[axis], c[axis]}) + reach;
    }
    return box;
}

using ShadowBoxes = std::vector<ShadowBox, UninitializedAllocator<ShadowBox>>;

ShadowBoxes GrownBoxes(const std::vector<ShadowTriangle>& triangles)
{
    ShadowBoxes boxes(triangles.size());
    ShareRange(static_cast<int>(triangles.size()), [&](int from, int to) {
        for (int i = from; i < to; ++i)
            boxes[static_cast<std::size_t>(i)] = GrownBox(triangles[static_cast<std::size_t>(i)]);
    });
    return boxes;
}

// Whether the point (x, y, z) of the triangle's plane lies more than the
// triangle's reach in its plane outside the line through one of its edges, where the
// angle sum cannot pass: most near misses are turned away here without the
// arc cosines. The plane's normal is (b - a) x (c - a), so the inside lies
// to the left of a -> b -> c seen along it; all products are compared
// squared, so that no square root is taken per edge.
bool BeyondAnEdge(const ShadowTriangle& t, double x, double y, double z)
{
    const double n[3] = {static_cast<double>(t.plane.nx), static_cast<double>(t.plane.ny),
                         static_cast<double>(t.plane.nz)};
    const double normalSquared = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    const IntCorner* corners[3] = {&t.a, &t.b, &t.c};
    const double reachSquared = t.planeReach * t.planeReach;
    for (int e = 0; e < 3; ++e) {
        const IntCorner& u = *corners[e];
        const IntCorner& v = *corners[(e + 1) % 3];
        const double ex = static_cast<double>(v.x - u.x), ey = static_cast<double>(v.y - u.y),
                     ez = static_cast<double>(v.z - u.z);
        const double wx = x - static_cast<double>(u.x), wy = y - static_cast<double>(u.y),
                     wz = z - static_cast<double>(u.z);
        const double side = n[0] * (ey * wz - ez * wy) + n[1] * (ez * wx - ex * wz) + n[2] * (ex * wy - ey * wx);
        if (side < 0.0 && side * side > reachSquared * (ex * ex + ey * ey + ez * ez) * normalSquared)
            return true;
    }
    return false;
}

// Each axis of a key holds this many bits of the box centre's place between
// the lowest and the highest centre of the level.
constexpr int kKeyBitsPerAxis = 20;
constexpr double kKeySteps = static_cast<double>((1 << kKeyBitsPerAxis) - 1);
// Above the curve's bits a key holds its box's size class: how many times
// the box's longest side halves into the level's extent, in steps of
// kSizeClassHalvings. Triangles of one class share subtrees, so that a
// floor's large squares do not swell the small boxes of the pillars
// standing on them, which every ray from the floor would then enter.
constexpr int kSizeClassShift = 3 * kKeyBitsPerAxis;
constexpr int kSizeClasses = 1 << (64 - kSizeClassShift);
constexpr int kSizeClassHalvings = 2;

// The bits of `v` three places apart, so that three axes interleave.
std::uint64_t Spread(std::uint64_t v)
{
    v &= 0x1fffff;
    v = (v | v << 32) & 0x1f00000000ffffULL;
    v = (v | v << 16) & 0x1f0000ff0000ffULL;
    v = (v | v << 8) & 0x100f00f00f00f00fULL;
    v = (v | v << 4) & 0x10c30c30c30c30c3ULL;
    v = (v | v << 2) & 0x1249249249249249ULL;
    return v;
}

std::uint64_t KeyStep(double centre, double low, double scale)
{
    return static_cast<std::uint64_t>(std::clamp((centre - low) * scale, 0.0, kKeySteps));
}

std::uint64_t SizeClass(const ShadowBox& box, double extent)
{
    double side = 0.0;
    for (int axis = 0; axis < 3; ++axis)
        side = std::max(side, box.high[axis] - box.low[axis]);
    if (!(side > 0.0) || !(extent > side))
        return 0;
    const int halvings = std::ilogb(extent / side) / kSizeClassHalvings;
    return static_cast<std::uint64_t>(std::min(halvings, kSizeClasses - 1));
}

bool KeyBefore(const ShadowKey& p, const ShadowKey& q)
{
    return p.code != q.code ? p.code < q.code : p.triangle < q.triangle;
}

// Sorts the keys on the shared threads: pieces sorted side by side, then
// merged pairwise, so that the result is the one order KeyBefore gives.
void SortKeys(ShadowKeys& keys)
{
    const int n = static_cast<int>(keys.size());
    const int pieces = std::clamp(n / kSharedTriangles, 1, UsableProcessors());
    std::vector<int> bounds(static_cast<std::size_t>(pieces) + 1);
    for (int p = 0; p <= pieces; ++p)
        bounds[static_cast<std::size_t>(p)] = static_cast<int>(static_cast<long long>(n) * p / pieces);
    ShareTasks(pieces, [&](int p) {
        std::sort(keys.begin() + bounds[static_cast<std::size_t>(p)], keys.begin() + bounds[static_cast<std::size_t>(p) + 1],
                  KeyBefore);
    });
    ShadowKeys merged(keys.size());
    for (int width = 1; width < pieces; width *= 2) {
        const int pairs = (pieces + 2 * width - 1) / (2 * width);
        ShareTasks(pairs, [&](int pair) {
            const auto at = [&](int piece) { return bounds[static_cast<std::size_t>(std::min(piece, pieces))]; };
            const int from = at(2 * pair * width), middle = at((2 * pair + 1) * width), to = at((2 * pair + 2) * width);
            std::merge(keys.begin() + from, keys.begin() + middle, keys.begin() + middle, keys.begin() + to,
                       merged.begin() + from, KeyBefore);
        });
        keys.swap(merged);
    }
}

// The children of a node over keys first .. first + count - 1 part where
// their codes first differ, the highest bit, so that each child is one
// cell of the curve; keys with one code are halved. Returns the size of the
// first child, never 0 nor `count` for two keys or more.
int SplitOf(const ShadowKeys& keys, int first, int count)
{
    const std::uint64_t low = keys[static_cast<std::size_t>(first)].code;
    const std::uint64_t high = keys[static_cast<std::size_t>(first + count - 1)].code;
    if (low == high)
        return count / 2;
    const int bit = std::bit_width(low ^ high) - 1;
    const auto begin = keys.begin() + first;
    const auto split = std::partition_point(begin, begin + count,
                                            [bit](const ShadowKey& k) { return ((k.code >> bit) & 1) == 0; });
    return static_cast<int>(split - begin);
}

// The segment from texel to light as the index tests it against boxes, each
// box grown by `margin` for rounding.
struct Segment {
    double from[3], along[3], inverse[3];
    double margin;
};

Segment SegmentOf(const ShadowRay& ray)
{
    Segment s;
    const double light[3] = {ray.lightX, ray.lightY, ray.lightZ};
    s.from[0] = ray.texelX, s.from[1] = ray.texelY, s.from[2] = ray.texelZ;
    double magnitude = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        s.along[axis] = light[axis] - s.from[axis];
        s.inverse[axis] = s.along[axis] != 0.0 ? 1.0 / s.along[axis] : 0.0;
        magnitude = std::max({magnitude, std::fabs(light[axis]), std::fabs(s.from[axis])});
    }
    s.margin = kRoundingPerMagnitude * magnitude;
    return s;
}

// Whether the segment (parameters 0 .. 1) meets the box, and where it
// enters it.
bool SegmentEntersBox(const Segment& s, const ShadowBox& box, double& enter)
{
    enter = 0.0;
    double leave = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double lo = box.low[axis] - s.margin, hi = box.high[axis] + s.margin;
        if (s.along[axis] == 0.0) {
            if (s.from[axis] < lo || s.from[axis] > hi)
                return false;
            continue;
        }
        double t0 = (lo - s.from[axis]) * s.inverse[axis], t1 = (hi - s.from[axis]) * s.inverse[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}

bool SegmentMeetsBox(const Segment& s, const ShadowBox& box)
{
    double enter = 0.0;
    return SegmentEntersBox(s, box, enter);
}

bool SameBox(const ShadowBox& p, const ShadowBox& q)
{
    for (int axis = 0; axis < 3; ++axis)
        if (p.low[axis] != q.low[axis] || p.high[axis] != q.high[axis])
            return false;
    return true;
}

bool Finite(const ShadowRay& r)
{
    for (double v : {r.texelX, r.texelY, r.texelZ, r.lightX, r.lightY, r.lightZ})
        if (!std::isfinite(v))
            return false;
    return true;
}

// One bit per texel of a tile, row by row: bit kTileColumns r + c for the
// tile's column c and row r.
class TileBits {
public:
    static constexpr int kRowsPerWord = 64 / kTileColumns;

    static TileBits Rows(std::uint64_t rows, std::uint64_t columns)
    {
        TileBits bits;
        for (int r = 0; r < kTileRows; ++r)
            if ((rows >> r) & 1U)
                bits.m_Words[r / kRowsPerWord] |= columns << (kTileColumns * (r % kRowsPerWord));
        return bits;
    }

    void Set(int slot) { m_Words[slot / 64] |= std::uint64_t{1} << (slot % 64); }
    void Clear(int slot) { m_Words[slot / 64] &= ~(std::uint64_t{1} << (slot % 64)); }
    bool None() const { return (m_Words[0] | m_Words[1]) == 0; }
    TileBits operator&(const TileBits& other) const
    {
        TileBits bits;
        bits.m_Words[0] = m_Words[0] & other.m_Words[0];
        bits.m_Words[1] = m_Words[1] & other.m_Words[1];
        return bits;
    }

    // Calls visit(slot) for each bit set, lowest first.
    template <class Visit>
    void ForEach(const Visit& visit) const
    {
        for (int w = 0; w < 2; ++w)
            for (std::uint64_t word = m_Words[w]; word != 0; word &= word - 1)
                visit(64 * w + std::countr_zero(word));
    }

private:
    std::uint64_t m_Words[2] = {};
};
static_assert(kTileColumns * kTileRows == 128 && 64 % kTileColumns == 0, "a tile's bits fill two words");

}  // namespace

// A tile's rays all leave its plane and meet at the light, so a box can only
// be met by the rays of the texels inside its shadow, cast from the light on
// the plane: those are found for each box at once, and only their rays are
// tested against it. The rays still open are those no triangle tested so far
// blocks.
struct ShadowTile {
    TileBits open;
    ShadowRay rays[kTileColumns * kTileRows];
    Segment segments[kTileColumns * kTileRows];
    double xs[kTileColumns], zs[kTileRows];
    int columns = 0, rows = 0;
    double light[3];
    double planeY = 0.0;
    // The box every ray lies in, grown by `margin` for rounding: this many
    // times the coordinates' size, far above what a ray's box test allows,
    // so that no ray meets a box whose shadow misses its texel.
    ShadowBox sweep;
    double margin = 0.0;

    static int Slot(int column, int row) { return kTileColumns * row + column; }

    // The texels whose rays may meet the box: those in its shadow, bounded
    // along x and along z.
    TileBits Shadow(const ShadowBox& box) const
    {
        // Every ray lies in the sweep's box, which also keeps the values
        // below the coordinates' size that the margin follows.
        double low[3], high[3];
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::max(box.low[axis] - margin, sweep.low[axis]);
            high[axis] = std::min(box.high[axis] + margin, sweep.high[axis]);
            if (!(low[axis] <= high[axis]))
                return {};
        }
        // A ray stands at texel + s (light - texel), which is at height y
        // for s = (y - planeY) / rise.
        const double rise = light[1] - planeY;
        if (rise == 0.0)
            return open;
        double s0 = (low[1] - planeY) / rise, s1 = (high[1] - planeY) / rise;
        if (s0 > s1)
            std::swap(s0, s1);
        s0 = std::max(s0, 0.0);
        s1 = std::min(s1, 1.0);
        if (!(s0 <= s1))
            return {};
        return TileBits::Rows(Within(zs, rows, Span(low[2], high[2], light[2], s0, s1)),
                              Within(xs, columns, Span(low[0], high[0], light[0], s0, s1)));
    }

private:
    struct Interval {
        double from, to;
    };

    // The places p along one axis from which a ray, at some s between s0
    // and s1, stands at p (1 - s) + l s within low .. high: p within
    // (low - l s) / (1 - s) .. (high - l s) / (1 - s), whose ends move one
    // way with s, so that the ends of s bound them, or reach to infinity
    // where s reaches the light.
    static Interval Span(double low, double high, double l, double s0, double s1)
    {
        if (s0 > kNearLight)
            return {-HUGE_VAL, HUGE_VAL};
        Interval span{(low - l * s0) / (1.0 - s0), (high - l * s0) / (1.0 - s0)};
        if (s1 > kNearLight) {
            if (l > low)
                span.from = -HUGE_VAL;
            if (l < high)
                span.to = HUGE_VAL;
            return span;
        }
        span.from = std::min(span.from, (low - l * s1) / (1.0 - s1));
        span.to = std::max(span.to, (high - l * s1) / (1.0 - s1));
        return span;
    }

    // The places of `places` within the interval, one bit each; an end that
    // is not a number bounds nothing.
    static std::uint64_t Within(const double* places, int count, const Interval& span)
    {
        std::uint64_t bits = 0;
        for (int i = 0; i < count; ++i)
            if (!(places[i] < span.from) && !(places[i] > span.to))
                bits |= std::uint64_t{1} << i;
        return bits;
    }

    // Near the light the shadow's bounds grow past what rounding keeps
    // within the margin: beyond this s they are taken as unbounded.
    static constexpr double kNearLight = 1.0 - 1e-3;
};

namespace {

// Sets up the tile's rays for the texels of `tile` that texels first ..
// last - 1 hold and the light reaches; false where a coordinate is not
// finite.
bool ShadowTileOf(const TexelTile& tile, const LightmapLight& light, LightmapBuild& build, long long first,
                  long long last, ShadowTile& shadow, unsigned char** atlas, double* dists)
{
    const LightmapRect& rect = *tile.rect;
    shadow.columns = tile.tx1 - tile.tx0;
    shadow.rows = tile.tz1 - tile.tz0;
    shadow.planeY = rect.PlaneY;
    shadow.light[0] = light.x, shadow.light[1] = light.y, shadow.light[2] = light.z;
    shadow.open = {};
    double magnitude = 1.0;
    for (int axis = 0; axis < 3; ++axis)
        shadow.sweep.low[axis] = shadow.sweep.high[axis] = shadow.light[axis];
    const auto enclose = [&](const ShadowRay& ray) {
        const double texel[3] = {ray.texelX, ray.texelY, ray.texelZ};
        for (int axis = 0; axis < 3; ++axis) {
            shadow.sweep.low[axis] = std::min(shadow.sweep.low[axis], texel[axis]);
            shadow.sweep.high[axis] = std::max(shadow.sweep.high[axis], texel[axis]);
        }
    };
    const long long height = rect.Height;
    for (int c = 0; c < shadow.columns; ++c) {
        const long long column = tile.start + (tile.tx0 + c) * height;
        for (int r = 0; r < shadow.rows; ++r) {
            const TexelPlace place{&rect, tile.tx0 + c, tile.tz0 + r};
            double dist = 0.0;
            const ShadowRay ray = TexelRay(light, build, place, dist);
            shadow.xs[c] = ray.texelX;
            shadow.zs[r] = ray.texelZ;
            const long long number = column + tile.tz0 + r;
            if (number < first || number >= last)
                continue;
            const int slot = ShadowTile::Slot(c, r);
            atlas[slot] = AtlasTexel(build, place);
            if (!atlas[slot] || dist > light.range)
                continue;
            if (!Finite(ray))
                return false;
            enclose(ray);
            shadow.rays[slot] = ray;
            shadow.segments[slot] = SegmentOf(ray);
            dists[slot] = dist;
            shadow.open.Set(slot);
        }
    }
    for (int axis = 0; axis < 3; ++axis)
        magnitude = std::max({magnitude, std::fabs(shadow.sweep.low[axis]), std::fabs(shadow.sweep.high[axis])});
    shadow.margin = kShadowSlackPerMagnitude * magnitude;
    for (int axis = 0; axis < 3; ++axis) {
        shadow.sweep.low[axis] -= shadow.margin;
        shadow.sweep.high[axis] += shadow.margin;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Lighting

// Where each rectangle's texels start in the numbering; the last entry is
// the total.
std::vector<long long> RectStarts(const LightmapBuild& build)
{
    std::vector<long long> starts;
    starts.reserve(build.rects.size() + 1);
    long long total = 0;
    for (const LightmapRect& r : build.rects) {
        starts.push_back(total);
        total += static_cast<long long>(std::max(r.Width, 0)) * std::max(r.Height, 0);
    }
    starts.push_back(total);
    return starts;
}

int ColumnsToLineEnd(long long atlasX)
{
    const long long into = ((atlasX % kTileColumns) + kTileColumns) % kTileColumns;
    return static_cast<int>(kTileColumns - into);
}

// The tiles holding texels first .. last - 1, which both lie in the numbering.
std::vector<TexelTile> TilesOf(const LightmapBuild& build, const std::vector<long long>& starts, long long first,
                               long long last)
{
    std::vector<TexelTile> tiles;
    auto r = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end() - 1, first) - starts.begin() - 1);
    for (; r < build.rects.size() && starts[r] < last; ++r) {
        const LightmapRect& rect = build.rects[r];
        if (starts[r + 1] == starts[r])
            continue;
        const long long start = starts[r], height = rect.Height;
        const int firstColumn = static_cast<int>(std::max(0LL, (first - start) / height));
        const int lastColumn = static_cast<int>(std::min<long long>(rect.Width, (last - 1 - start) / height + 1));
        for (int tx0 = firstColumn, tx1 = 0; tx0 < lastColumn; tx0 = tx1) {
            tx1 = std::min(lastColumn, tx0 + ColumnsToLineEnd(static_cast<long long>(rect.AtlasX) + tx0));
            for (int tz0 = 0; tz0 < rect.Height; tz0 += kTileRows) {
                const int tz1 = std::min(rect.Height, tz0 + kTileRows);
                const long long lowest = start + tx0 * height + tz0, highest = start + (tx1 - 1) * height + tz1 - 1;
                if (highest >= first && lowest < last)
                    tiles.push_back({&rect, start, tx0, tx1, tz0, tz1});
            }
        }
    }
    return tiles;
}

}  // namespace

// ---------------------------------------------------------------------------

LightmapLight LightmapLightOf(const LightSource& source)
{
    LightmapLight light;
    light.x = source.X, light.y = source.Y, light.z = source.Z;
    light.colorR = source.ColorR, light.colorG = source.ColorG, light.colorB = source.ColorB;
    light.range = source.Range;
    light.lights = source.Range > 0.0 && std::isfinite(source.Range) && std::isfinite(source.X) &&
                   std::isfinite(source.Y) && std::isfinite(source.Z);
    if (light.lights) {
        light.factorR = light.colorR / light.range;
        light.factorG = light.colorG / light.range;
        light.factorB = light.colorB / light.range;
    }
    return light;
}

ShadowTriangle ShadowTriangleOf(const IntCorner& a, const IntCorner& b, const IntCorner& c, int owner, int polygon)
{
    ShadowTriangle t;
    t.a = a, t.b = b, t.c = c;
    t.plane = PlaneThrough(a, b, c);
    t.owner = owner;
    t.polygon = polygon;
    t.planeReach = Reach(t, kPlaneReachPerLength);
    return t;
}

bool TriangleBlocksRay(const ShadowTriangle& triangle, const ShadowRay& ray)
{
    const double a = static_cast<double>(triangle.plane.nx), b = static_cast<double>(triangle.plane.ny),
                 c = static_cast<double>(triangle.plane.nz), e = static_cast<double>(triangle.plane.d);
    const double dx = ray.lightX - ray.texelX, dy = ray.lightY - ray.texelY, dz = ray.lightZ - ray.texelZ;
    const double den = a * dx + b * dy + c * dz;
    if (den == 0.0)
        return false;
    const double t = (a * ray.lightX + b * ray.lightY + c * ray.lightZ + e) / den;
    if (!(t > 0.0 && t < 1.0))
        return false;
    const double x = ray.lightX - t * dx, y = ray.lightY - t * dy, z = ray.lightZ - t * dz;
    return !BeyondAnEdge(triangle, x, y, z) && InsideByAngles(x, y, z, triangle.a, triangle.b, triangle.c);
}

namespace {

// The keys of triangles with these boxes.
ShadowKeys KeysOfBoxes(const ShadowBoxes& boxes)
{
    const int n = static_cast<int>(boxes.size());
    std::array<double, 3> low{HUGE_VAL, HUGE_VAL, HUGE_VAL}, high{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const ShadowBox& box : boxes)
        for (int axis = 0; axis < 3; ++axis) {
            const double c = Centre(box, axis);
            low[static_cast<std::size_t>(axis)] = std::min(low[static_cast<std::size_t>(axis)], c);
            high[static_cast<std::size_t>(axis)] = std::max(high[static_cast<std::size_t>(axis)], c);
        }
    // One scale for all three axes keeps the curve's cells cubes: a flat
    // level's few bits of height then part nodes only once they are as small
    // across as the level is high, not at every third level of the tree.
    double extent = 0.0;
    for (std::size_t axis = 0; axis < 3; ++axis)
        extent = std::max(extent, high[axis] - low[axis]);
    const double scale = extent > 0.0 ? kKeySteps / extent : 0.0;
    ShadowKeys keys(boxes.size());
    ShareRange(n, [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const ShadowBox& box = boxes[static_cast<std::size_t>(i)];
            std::uint64_t code = SizeClass(box, extent) << kSizeClassShift;
            for (int axis = 0; axis < 3; ++axis)
                code |= Spread(KeyStep(Centre(box, axis), low[static_cast<std::size_t>(axis)], scale)) << axis;
            keys[static_cast<std::size_t>(i)] = {code, i};
        }
    });
    return keys;
}

}  // namespace

ShadowKeys ShadowKeysOf(const std::vector<ShadowTriangle>& triangles)
{
    return KeysOfBoxes(GrownBoxes(triangles));
}

ShadowScene::ShadowScene(std::vector<ShadowTriangle> triangles)
{
    if (triangles.empty())
        return;
    const ShadowBoxes boxes = GrownBoxes(triangles);
    ShadowKeys keys = KeysOfBoxes(boxes);
    SortKeys(keys);
    m_Triangles.resize(triangles.size());
    m_Boxes.resize(triangles.size());
    ShareRange(static_cast<int>(keys.size()), [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const auto from = static_cast<std::size_t>(keys[static_cast<std::size_t>(i)].triangle);
            m_Triangles[static_cast<std::size_t>(i)] = triangles[from];
            m_Boxes[static_cast<std::size_t>(i)] = boxes[from];
        }
    });
    BuildNodes(keys);
}

namespace {

// The nodes a subtree over keys first .. first + count - 1 takes.
int NodeCount(const ShadowKeys& keys, int first, int count)
{
    if (count <= kLeafTriangles)
        return 1;
    const int split = SplitOf(keys, first, count);
    return 1 + NodeCount(keys, first, split) + NodeCount(keys, first + split, count - split);
}

}  // namespace

// The top of the tree is laid out on this thread down to subtrees of at
// most `shared` triangles; their sizes, counted side by side, give each its
// place, and they are then written there side by side. Every node stands
// where a build on one thread puts it.
void ShadowScene::BuildNodes(const ShadowKeys& keys)
{
    const int n = static_cast<int>(keys.size());
    Top top;
    top.shared = std::max(kSharedTriangles, n / (kSubtreesPerThread * UsableProcessors()));
    CollectSubtrees(keys, 0, n, top);
    const int subtrees = static_cast<int>(top.subtrees.size());
    top.subtreeNodes.resize(top.subtrees.size());
    top.subtreeStarts.resize(top.subtrees.size());
    ShareTasks(subtrees, [&](int s) {
        const auto [first, count] = top.subtrees[static_cast<std::size_t>(s)];
        top.subtreeNodes[static_cast<std::size_t>(s)] = NodeCount(keys, first, count);
    });
    int total = subtrees - 1;  // the top's nodes
    for (int size : top.subtreeNodes)
        total += size;
    m_Nodes.resize(static_cast<std::size_t>(total));
    int next = 0;
    std::size_t subtree = 0;
    PlaceTop(keys, 0, n, top, next, subtree);
    ShareTasks(subtrees, [&](int s) {
        const auto [first, count] = top.subtrees[static_cast<std::size_t>(s)];
        int at = top.subtreeStarts[static_cast<std::size_t>(s)];
        EmitNodes(keys, first, count, at);
    });
    // Children follow their parents, so from the last node back each
    // child's box is whole before its parent's.
    for (auto it = top.nodes.rbegin(); it != top.nodes.rend(); ++it) {
        Node& node = m_Nodes[static_cast<std::size_t>(*it)];
        node.box = m_Nodes[static_cast<std::size_t>(*it + 1)].box;
        Enclose(node.box, m_Nodes[static_cast<std::size_t>(node.second)].box);
    }
}

void ShadowScene::CollectSubtrees(const ShadowKeys& keys, int first, int count, Top& top)
{
    if (count <= top.shared) {
        top.subtrees.emplace_back(first, count);
        return;
    }
    const int split = SplitOf(keys, first, count);
    CollectSubtrees(keys, first, split, top);
    CollectSubtrees(keys, first + split, count - split, top);
}

// Writes the top's nodes from `next` on, depth first, all but their boxes,
// and notes where each subtree starts.
void ShadowScene::PlaceTop(const ShadowKeys& keys, int first, int count, Top& top, int& next, std::size_t& subtree)
{
    if (count <= top.shared) {
        top.subtreeStarts[subtree] = next;
        next += top.subtreeNodes[subtree++];
        return;
    }
    const int index = next++;
    top.nodes.push_back(index);
    Node node;
    node.first = first;
    const int split = SplitOf(keys, first, count);
    PlaceTop(keys, first, split, top, next, subtree);
    node.second = next;
    PlaceTop(keys, first + split, count - split, top, next, subtree);
    m_Nodes[static_cast<std::size_t>(index)] = node;
}

// Writes the nodes over keys first .. first + count - 1 from `next` on,
// depth first; returns their box.
ShadowBox ShadowScene::EmitNodes(const ShadowKeys& keys, int first, int count, int& next)
{
    const int index = next++;
    Node node;
    node.first = first;
    if (count <= kLeafTriangles) {
        node.count = count;
        node.box = EmptyBox();
        for (int i = first; i < first + count; ++i)
            Enclose(node.box, m_Boxes[static_cast<std::size_t>(i)]);
    } else {
        const int split = SplitOf(keys, first, count);
        node.box = EmitNodes(keys, first, split, next);
        node.second = next;
        Enclose(node.box, EmitNodes(keys, first + split, count - split, next));
    }
    m_Nodes[static_cast<std::size_t>(index)] = node;
    return node.box;
}

ShadowScene ShadowScene::Capture()
{
    std::vector<ShadowTriangle> triangles;
    CaptureDrawing(triangles);
    CaptureStaticObjects(triangles);
    return ShadowScene(std::move(triangles));
}

bool ShadowScene::Shadowed(const ShadowRay& ray, int owner, int polygon, ShadowSearch search) const
{
    // Where a coordinate is not finite, den or t is never a number and
    // nothing blocks.
    if (!Finite(ray) || m_Triangles.empty())
        return false;
    return search == ShadowSearch::Indexed ? ShadowedIndexed(ray, owner, polygon) : FirstBlocker(ray, owner, polygon) >= 0;
}

int ShadowScene::FirstBlocker(const ShadowRay& ray, int owner, int polygon) const
{
    if (!Finite(ray))
        return -1;
    for (std::size_t i = 0; i < m_Triangles.size(); ++i) {
        const ShadowTriangle& t = m_Triangles[i];
        if ((t.owner != owner || t.polygon != polygon) && TriangleBlocksRay(t, ray))
            return static_cast<int>(i);
    }
    return -1;
}

bool ShadowScene::ShadowedIndexed(const ShadowRay& ray, int owner, int polygon) const
{
    const Segment segment = SegmentOf(ray);
    if (!SegmentMeetsBox(segment, m_Nodes.front().box))
        return false;
    int stack[kStackDepth];
    int top = 0;
    // The child the segment enters first, from the texel, is searched first:
    // most blockers stand near the texel, and one is enough.
    for (int index = 0;;) {
        const Node& node = m_Nodes[static_cast<std::size_t>(index)];
        if (node.count == 0) {
            const int children[2] = {index + 1, node.second};
            double enter[2];
            const bool meets[2] = {
                SegmentEntersBox(segment, m_Nodes[static_cast<std::size_t>(children[0])].box, enter[0]),
                SegmentEntersBox(segment, m_Nodes[static_cast<std::size_t>(children[1])].box, enter[1])};
            if (meets[0] && meets[1]) {
                const int nearer = enter[1] < enter[0] ? 1 : 0;
                stack[top++] = children[1 - nearer];
                index = children[nearer];
                continue;
            }
            if (meets[0] || meets[1]) {
                index = children[meets[0] ? 0 : 1];
                continue;
            }
        } else {
            for (int i = node.first; i < node.first + node.count; ++i) {
                const ShadowTriangle& t = m_Triangles[static_cast<std::size_t>(i)];
                if ((t.owner != owner || t.polygon != polygon) &&
                    SegmentMeetsBox(segment, m_Boxes[static_cast<std::size_t>(i)]) && TriangleBlocksRay(t, ray))
                    return true;
            }
        }
        if (top == 0)
            return false;
        index = stack[--top];
    }
}

// The tile is searched as one: a node is entered only where its box's
// shadow holds an open ray, and a triangle's box is tested only against the
// open rays in its shadow.
void ShadowScene::CloseBlockedRays(ShadowTile& tile, int owner, int polygon) const
{
    if (m_Nodes.empty())
        return;
    int stack[kStackDepth];
    int top = 0;
    for (int index = 0;;) {
        const Node& node = m_Nodes[static_cast<std::size_t>(index)];
        if (!(tile.Shadow(node.box) & tile.open).None()) {
            if (node.count == 0) {
                stack[top++] = node.second;
                ++index;
                continue;
            }
            CloseRaysInLeaf(tile, node, owner, polygon);
            if (tile.open.None())
                return;
        }
        if (top == 0)
            return;
        index = stack[--top];
    }
}

// The two triangles of a quad have one box and stand side by side in the
// index, so the rays meeting a box are found once for both.
void ShadowScene::CloseRaysInLeaf(ShadowTile& tile, const Node& leaf, int owner, int polygon) const
{
    const ShadowBox* last = nullptr;
    TileBits meeting;
    for (int i = leaf.first; i < leaf.first + leaf.count; ++i) {
        const ShadowTriangle& t = m_Triangles[static_cast<std::size_t>(i)];
        if (t.owner == owner && t.polygon == polygon)
            continue;
        const ShadowBox& box = m_Boxes[static_cast<std::size_t>(i)];
        if (!last || !SameBox(*last, box)) {
            meeting = {};
            (tile.Shadow(box) & tile.open).ForEach([&](int slot) {
                if (SegmentMeetsBox(tile.segments[slot], box))
                    meeting.Set(slot);
            });
            last = &box;
        }
        (meeting & tile.open).ForEach([&](int slot) {
            if (TriangleBlocksRay(t, tile.rays[slot]))
                tile.open.Clear(slot);
        });
    }
}

unsigned char AddedChannel(unsigned char current, double color, double factor, double dist)
{
    double add = std::trunc(color - dist * factor);
    if (!(add > 0.0))
        add = 0.0;
    return static_cast<unsigned char>(std::min(static_cast<double>(kFullTexelChannel), add + current));
}

unsigned char* AtlasTexel(LightmapBuild& build, const TexelPlace& place)
{
    const long long x = static_cast<long long>(place.rect->AtlasX) + place.tx;
    const long long y = static_cast<long long>(place.rect->AtlasY) + place.tz;
    if (x < 0 || y < 0 || x >= build.atlasWidth || y >= build.atlasHeight)
        return nullptr;
    const auto offset = static_cast<std::size_t>((y * build.atlasWidth + x) * 4);
    return offset + 4 <= build.atlas.size() ? build.atlas.data() + offset : nullptr;
}

std::vector<TexelTile> TexelTilesOf(const LightmapBuild& build, long long& first, long long& last)
{
    const std::vector<long long> starts = RectStarts(build);
    first = std::max(first, 0LL);
    last = std::min(last, starts.back());
    if (first >= last)
        return {};
    return TilesOf(build, starts, first, last);
}

void ShareTexelTiles(int tiles, const std::function<void(int)>& light) { ShareTasks(tiles, light); }

void ShareLightmapWork(int tasks, const std::function<void(int)>& task) { ShareTasks(tasks, task); }

namespace {

// Lights a tile's texels through the index, searched for the whole tile at
// once, or for each ray where a coordinate is not finite.
void LightTileThroughIndex(const ShadowScene& scene, const LightmapLight& light, LightmapBuild& build,
                           const TexelTile& tile, long long first, long long last)
{
    thread_local ShadowTile shadow;
    unsigned char* atlas[kTileColumns * kTileRows];
    double dists[kTileColumns * kTileRows];
    if (ShadowTileOf(tile, light, build, first, last, shadow, atlas, dists)) {
        if (shadow.open.None())
            return;
        scene.CloseBlockedRays(shadow, tile.rect->Owner, tile.rect->Start);
        shadow.open.ForEach([&](int slot) { AddLight(atlas[slot], light, dists[slot]); });
        return;
    }
    const auto searched = [&](long long, const ShadowRay& ray, int owner, int polygon) {
        return scene.Shadowed(ray, owner, polygon, ShadowSearch::Indexed);
    };
    LightTile(searched, light, build, tile, first, last);
}

}  // namespace

void LightTexels(const ShadowScene& scene, const LightmapLight& light, LightmapBuild& build, long long first,
                 long long last, ShadowSearch search)
{
    if (search == ShadowSearch::Direct) {
        const auto shadowed = [&](long long, const ShadowRay& ray, int owner, int polygon) {
            return scene.Shadowed(ray, owner, polygon, ShadowSearch::Direct);
        };
        LightTexelsWith(shadowed, light, build, first, last);
        return;
    }
    if (!light.lights)
        return;
    const std::vector<TexelTile> tiles = TexelTilesOf(build, first, last);
    ShareTexelTiles(static_cast<int>(tiles.size()), [&](int t) {
        LightTileThroughIndex(scene, light, build, tiles[static_cast<std::size_t>(t)], first, last);
    });
}
