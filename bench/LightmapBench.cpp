// Lighting a lightmap on levels as users build them (BenchLightmapLevel):
// - through the triangle index against testing every triangle for every
//   texel, on the same stretches of texels, the atlases matching byte for byte;
// - the whole bake's processor time against a floor that tests each ray only
//   against the triangle known to block it (found beforehand by testing every
//   triangle), or nothing when it is lit: what no index can beat;
// - the whole bake on 2 and 4 processors against one thread on each of
//   them, with the speedups, on processors as they are and with one of them
//   kept busy by another thread.
#include "BenchLightmapLevel.h"

#include "materials/LightmapTexels.h"
#include "platform/Shell.h"

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <unistd.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kLevelSide = 20;          // about 10,000 triangles
constexpr int kStretches = 2;           // per light
constexpr long long kStretchTexels = 2560;  // a tenth of a light's texels on the 10,000-triangle level
constexpr double kDirectTargetRatio = 20.0;
constexpr double kFloorTargetRatio = 3.0;
// Rays times triangles the floor's search for known blockers may test.
constexpr double kBlockerSearchTests = 4e8;
// A thread that ran less than this in a bake took no share of it.
constexpr double kIdleThreadSeconds = 1e-3;

double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Stretch `s` of `stretches` of each light's texels, spread over the atlas.
struct Stretch {
    long long first, last;
};

Stretch StretchOf(const LightmapBuild& build, int s, int stretches, long long texels)
{
    const long long first = (2 * s + 1) * build.texelCount / (2 * stretches);
    return {first, std::min(first + texels, build.texelCount)};
}

// Lights the same stretches of every light's texels; returns the wall time.
double TimedBake(const BenchLightmapLevel& level, const ShadowScene& scene, LightmapBuild& build, ShadowSearch search)
{
    const auto start = std::chrono::steady_clock::now();
    for (const LightmapLight& light : level.Lights())
        for (int s = 0; s < kStretches; ++s) {
            const Stretch stretch = StretchOf(build, s, kStretches, kStretchTexels);
            LightTexels(scene, light, build, stretch.first, stretch.last, search);
        }
    benchmark::ClobberMemory();
    return Since(start);
}

void BM_LightmapIndexedAgainstDirect(benchmark::State& state)
{
    const BenchLightmapLevel level(kLevelSide);
    const ShadowScene scene(level.Triangles());
    const LightmapBuild fresh = level.Build();
    double indexedSeconds = 0.0, directSeconds = 0.0;
    bool same = true;
    for (auto _ : state) {
        LightmapBuild indexed = fresh, direct = fresh;
        indexedSeconds += TimedBake(level, scene, indexed, ShadowSearch::Indexed);
        directSeconds += TimedBake(level, scene, direct, ShadowSearch::Direct);
        same = same && indexed.atlas == direct.atlas;
    }
    if (!same)
        state.SkipWithError("the indexed atlas differs from the direct one");
    state.counters["triangles"] = scene.TriangleCount();
    state.counters["texels"] = static_cast<double>(fresh.texelCount);
    state.counters["direct/indexed"] = indexedSeconds > 0 ? directSeconds / indexedSeconds : 0.0;
    state.counters["target"] = kDirectTargetRatio;
}
BENCHMARK(BM_LightmapIndexedAgainstDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each light's stretches with, for every texel in them, the triangle that
// blocks its ray, or -1.
class KnownBlockers {
public:
    KnownBlockers(const BenchLightmapLevel& level, const ShadowScene& scene, const LightmapBuild& fresh)
    {
        const double rays = kBlockerSearchTests / std::max(1, scene.TriangleCount());
        m_StretchTexels = std::clamp(static_cast<long long>(rays) / (kStretches * BenchLightmapLevel::kLights), 1LL,
                                     fresh.texelCount / kStretches);
        LightmapBuild scratch = fresh;
        for (const LightmapLight& light : level.Lights()) {
            std::vector<int>& blockers = m_Blockers.emplace_back(static_cast<std::size_t>(fresh.texelCount), -1);
            const auto find = [&](long long texel, const ShadowRay& ray, int owner, int polygon) {
                blockers[static_cast<std::size_t>(texel)] = scene.FirstBlocker(ray, owner, polygon);
                return blockers[static_cast<std::size_t>(texel)] >= 0;
            };
            for (int s = 0; s < kStretches; ++s) {
                const Stretch stretch = StretchOf(fresh, s, kStretches, m_StretchTexels);
                LightTexelsWith(find, light, scratch, stretch.first, stretch.last);
            }
        }
    }

    long long StretchTexels() const { return m_StretchTexels; }
    const std::vector<int>& Of(std::size_t light) const { return m_Blockers[light]; }

private:
    long long m_StretchTexels = 0;
    std::vector<std::vector<int>> m_Blockers;
};

// Lights every light's stretches, by the index or by the known blockers;
// returns the processor time of all threads.
double ProcessorTimedBake(const BenchLightmapLevel& level, const ShadowScene& scene, const KnownBlockers* known,
                          long long stretchTexels, LightmapBuild& build)
{
    const double start = ProcessorSeconds();
    for (std::size_t l = 0; l < level.Lights().size(); ++l)
        for (int s = 0; s < kStretches; ++s) {
            const Stretch stretch = StretchOf(build, s, kStretches, stretchTexels);
            if (!known) {
                LightTexels(scene, level.Lights()[l], build, stretch.first, stretch.last);
                continue;
            }
            const std::vector<int>& blockers = known->Of(l);
            const auto blocked = [&](long long texel, const ShadowRay& ray, int, int) {
                const int blocker = blockers[static_cast<std::size_t>(texel)];
                return blocker >= 0 && TriangleBlocksRay(scene.Triangle(blocker), ray);
            };
            LightTexelsWith(blocked, level.Lights()[l], build, stretch.first, stretch.last);
        }
    benchmark::ClobberMemory();
    return ProcessorSeconds() - start;
}

void BM_LightmapBakeAgainstKnownBlockerFloor(benchmark::State& state)
{
    const BenchLightmapLevel level(static_cast<int>(state.range(0)));
    const ShadowScene scene(level.Triangles());
    const LightmapBuild fresh = level.Build();
    const KnownBlockers known(level, scene, fresh);
    double bakeSeconds = 0.0, floorSeconds = 0.0;
    bool same = true;
    for (auto _ : state) {
        LightmapBuild baked = fresh, floor = fresh;
        bakeSeconds += ProcessorTimedBake(level, scene, nullptr, known.StretchTexels(), baked);
        floorSeconds += ProcessorTimedBake(level, scene, &known, known.StretchTexels(), floor);
        same = same && baked.atlas == floor.atlas;
    }
    if (!same)
        state.SkipWithError("the bake's atlas differs from the floor's");
    state.counters["triangles"] = scene.TriangleCount();
    state.counters["rays"] = static_cast<double>(known.StretchTexels() * kStretches * BenchLightmapLevel::kLights);
    state.counters["bake/floor"] = floorSeconds > 0 ? bakeSeconds / floorSeconds : 0.0;
    state.counters["target"] = kFloorTargetRatio;
}
BENCHMARK(BM_LightmapBakeAgainstKnownBlockerFloor)
    ->Arg(6)
    ->Arg(kLevelSide)
    ->Arg(62)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The whole level through the index, every texel of every light, as the
// editor bakes it in ten steps per light; returns the wall time.
double TimedWholeBake(const BenchLightmapLevel& level, const ShadowScene& scene, const LightmapBuild& fresh)
{
    LightmapBuild build = fresh;
    const auto start = std::chrono::steady_clock::now();
    for (const LightmapLight& light : level.Lights())
        for (int step = 0; step < kLightmapProgressSteps; ++step)
            LightTexels(scene, light, build, step * build.texelCount / kLightmapProgressSteps,
                        (step + 1) * build.texelCount / kLightmapProgressSteps);
    benchmark::DoNotOptimize(build.atlas.data());
    return Since(start);
}

void BM_LightmapWholeLevelIndexed(benchmark::State& state)
{
    const BenchLightmapLevel level(kLevelSide);
    const ShadowScene scene(level.Triangles());
    const LightmapBuild fresh = level.Build();
    for (auto _ : state)
        TimedWholeBake(level, scene, fresh);
    state.counters["texels"] = static_cast<double>(fresh.texelCount);
}
BENCHMARK(BM_LightmapWholeLevelIndexed)->Unit(benchmark::kMillisecond);

// Each thread that has lit texels for the bench, noted by its shadow test
// the first time it runs there, with the time the system says it has run
// and has waited for a processor, from /proc/self/task/ID/schedstat.
class ThreadTimes {
public:
    static ThreadTimes& Shared()
    {
        static ThreadTimes times;
        return times;
    }

    void Note()
    {
        thread_local bool noted = false;
        if (noted)
            return;
        noted = true;
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_Threads.push_back(static_cast<long>(gettid()));
    }

    // Per thread, seconds run or waiting to run.
    std::vector<double> Seconds()
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<double> seconds;
        for (const long thread : m_Threads) {
            std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/schedstat");
            double running = 0.0, waiting = 0.0;
            stat >> running >> waiting;
            seconds.push_back(1e-9 * (running + waiting));
        }
        return seconds;
    }

private:
    std::mutex m_Mutex;
    std::vector<long> m_Threads;
};

// The whole bake as TimedWholeBake lights it, through the index; returns
// how much of the wall time its threads were running or ready to run, on
// average: 1 when the work is split evenly and no thread waits for another.
double WholeBakeOccupancy(const BenchLightmapLevel& level, const ShadowScene& scene, const LightmapBuild& fresh)
{
    LightmapBuild build = fresh;
    ThreadTimes& times = ThreadTimes::Shared();
    times.Note();
    const auto shadowed = [&](long long, const ShadowRay& ray, int owner, int polygon) {
        times.Note();
        return scene.Shadowed(ray, owner, polygon, ShadowSearch::Indexed);
    };
    const std::vector<double> before = times.Seconds();
    const auto start = std::chrono::steady_clock::now();
    for (const LightmapLight& light : level.Lights())
        for (int step = 0; step < kLightmapProgressSteps; ++step)
            LightTexelsWith(shadowed, light, build, step * build.texelCount / kLightmapProgressSteps,
                            (step + 1) * build.texelCount / kLightmapProgressSteps);
    const double wall = Since(start);
    const std::vector<double> after = times.Seconds();
    double occupied = 0.0;
    int threads = 0;
    for (std::size_t t = 0; t < after.size(); ++t) {
        const double spent = after[t] - (t < before.size() ? before[t] : 0.0);
        if (spent < kIdleThreadSeconds)
            continue;
        occupied += spent;
        ++threads;
    }
    return threads > 0 && wall > 0.0 ? occupied / (threads * wall) : 0.0;
}

// The first `count` processors of `mask`, in order.
std::vector<int> FirstProcessors(const cpu_set_t& mask, int count)
{
    std::vector<int> processors;
    for (int cpu = 0; cpu < CPU_SETSIZE && static_cast<int>(processors.size()) < count; ++cpu)
        if (CPU_ISSET(cpu, &mask))
            processors.push_back(cpu);
    return processors;
}

cpu_set_t MaskOf(const std::vector<int>& processors, std::size_t count)
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    for (std::size_t i = 0; i < count; ++i)
        CPU_SET(processors[i], &mask);
    return mask;
}

// Narrows every thread of the process but `spared` to `mask`, the bake's
// helpers as well as the caller: a helper left where it started would run on
// a processor whose speed the baseline never measured. The pool only grows
// inside a bake, on the calling thread, so no thread starts while they are
// listed.
bool NarrowProcess(const cpu_set_t& mask, pid_t spared = 0)
{
    bool narrowed = true;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        const auto thread = static_cast<pid_t>(std::stol(task.path().filename().string()));
        if (thread != spared)
            narrowed = sched_setaffinity(thread, sizeof mask, &mask) == 0 && narrowed;
    }
    return narrowed;
}

// A thread that keeps one processor busy while it lives, as another
// program's would.
class BusyThread {
public:
    explicit BusyThread(int processor)
        : m_Thread([this, processor] {
              cpu_set_t one;
              CPU_ZERO(&one);
              CPU_SET(processor, &one);
              sched_setaffinity(0, sizeof one, &one);
              m_Id.store(gettid());
              while (!m_Stopping.load(std::memory_order_relaxed))
                  benchmark::ClobberMemory();
          })
    {
        while (m_Id.load() == 0)
            std::this_thread::yield();
    }
    ~BusyThread()
    {
        m_Stopping.store(true);
        m_Thread.join();
    }
    BusyThread(const BusyThread&) = delete;
    BusyThread& operator=(const BusyThread&) = delete;

    pid_t Id() const { return m_Id.load(); }

    // The processor time it has taken, which is not the bake's.
    double Seconds()
    {
        clockid_t clock{};
        timespec spent{};
        if (pthread_getcpuclockid(m_Thread.native_handle(), &clock) != 0 || clock_gettime(clock, &spent) != 0)
            return 0.0;
        return static_cast<double>(spent.tv_sec) + 1e-9 * static_cast<double>(spent.tv_nsec);
    }

private:
    std::atomic<bool> m_Stopping{false};
    std::atomic<pid_t> m_Id{0};
    std::thread m_Thread;
};

// One bake on every thread narrowed to a set of processors, summed over the
// iterations.
struct ProcessorRun {
    double wall = 0.0, processor = 0.0, occupancy = 0.0;
    int threads = 0;  // the bake's thread count, which follows the caller's mask

    void Add(const ProcessorRun& run)
    {
        wall += run.wall;
        processor += run.processor;
        occupancy += run.occupancy;
        threads = run.threads;
    }
};

ProcessorRun WholeBakeOn(const cpu_set_t& mask, const BenchLightmapLevel& level, const ShadowScene& scene,
                         const LightmapBuild& fresh, BusyThread* busy)
{
    ProcessorRun run;
    if (!NarrowProcess(mask, busy ? busy->Id() : 0))
        return run;
    run.threads = UsableProcessors();
    const auto bakeSeconds = [busy] { return ProcessorSeconds() - (busy ? busy->Seconds() : 0.0); };
    const double start = bakeSeconds();
    run.wall = TimedWholeBake(level, scene, fresh);
    run.processor = bakeSeconds() - start;
    run.occupancy = WholeBakeOccupancy(level, scene, fresh);
    return run;
}

// The whole bake on 4 and 2 of the process's processors against one thread
// on each of those processors. The processors of a shared host run at speeds
// of their own, changing from minute to minute, so a speedup over one of them
// says as much about that processor as about the sharing. Hence every thread
// is narrowed to the processors of a run, and the baseline of a run on N
// processors is the mean of the one-thread times on each of those N, taken
// in the same iteration: a bake that splits its work perfectly reaches at
// least N however unequal they are (the mean of the times is at least N over
// the sum of the speeds), one that shares badly falls below.
//
// Beside the speedups and each processor's one-thread time, each count's
// processor time over its wall time: as many as the threads when the work is
// split evenly and nothing runs alone, however loaded the machine; and its
// processor time over one thread's, the cost of sharing; and how much of the
// wall time the threads were running or ready to run. Waiting for a
// processor counts as ready, so load alone does not lower it, but a thread
// the system holds back still keeps the others waiting at the end of a step.
//
// With `busy` a processor's place among the four, a thread of the bench's own
// keeps that processor busy through every run, one-thread runs too, as
// another program does on a shared machine.
void BakeOnProcessors(benchmark::State& state, int busy)
{
    constexpr int kMostProcessors = 4;
    constexpr std::size_t kShared[] = {4, 2};
    const BenchLightmapLevel level(kLevelSide);
    const ShadowScene scene(level.Triangles());
    const LightmapBuild fresh = level.Build();
    cpu_set_t whole;
    CPU_ZERO(&whole);
    sched_getaffinity(0, sizeof whole, &whole);
    const std::vector<int> processors = FirstProcessors(whole, kMostProcessors);
    if (static_cast<int>(processors.size()) < kMostProcessors) {
        state.SkipWithError("fewer than 4 processors to run on");
        return;
    }
    std::optional<BusyThread> busyThread;
    if (busy >= 0)
        busyThread.emplace(processors[static_cast<std::size_t>(busy)]);
    BusyThread* const spared = busyThread ? &*busyThread : nullptr;
    // Starts the pool's helpers and notes the threads before their times are taken.
    WholeBakeOn(MaskOf(processors, processors.size()), level, scene, fresh, spared);
    ProcessorRun alone[kMostProcessors], shared[std::size(kShared)];
    bool followed = true;
    for (auto _ : state) {
        for (std::size_t p = 0; p < processors.size(); ++p) {
            alone[p].Add(WholeBakeOn(MaskOf({processors[p]}, 1), level, scene, fresh, spared));
            followed = followed && alone[p].threads == 1;
        }
        for (std::size_t i = 0; i < std::size(kShared); ++i) {
            shared[i].Add(WholeBakeOn(MaskOf(processors, kShared[i]), level, scene, fresh, spared));
            followed = followed && shared[i].threads == static_cast<int>(kShared[i]);
        }
    }
    NarrowProcess(whole, spared ? spared->Id() : 0);
    if (!followed)
        state.SkipWithError("the bake's threads were not narrowed to a run's processors, or did not follow them");
    const double iterations = static_cast<double>(state.iterations());
    // The mean over the first `count` processors of one thread's runs.
    const auto aloneMean = [&](std::size_t count, double ProcessorRun::*of) {
        double sum = 0.0;
        for (std::size_t p = 0; p < count; ++p)
            sum += alone[p].*of;
        return sum / static_cast<double>(count);
    };
    for (std::size_t p = 0; p < processors.size(); ++p)
        state.counters["1_core_ms_cpu" + std::to_string(processors[p])] = 1e3 * alone[p].wall / iterations;
    const double aloneWall = aloneMean(processors.size(), &ProcessorRun::wall);
    state.counters["cpu/wall_1_cores"] =
        aloneWall > 0 ? aloneMean(processors.size(), &ProcessorRun::processor) / aloneWall : 0.0;
    state.counters["1_core_ms"] = 1e3 * aloneWall / iterations;
    state.counters["cpu/cpu1_1_cores"] = 1.0;
    state.counters["occupancy_1_cores"] = aloneMean(processors.size(), &ProcessorRun::occupancy) / iterations;
    for (std::size_t i = 0; i < std::size(kShared); ++i) {
        const std::string cores = std::to_string(kShared[i]) + "_cores";
        const ProcessorRun& run = shared[i];
        state.counters["x" + cores] = run.wall > 0 ? aloneMean(kShared[i], &ProcessorRun::wall) / run.wall : 0.0;
        state.counters["cpu/wall_" + cores] = run.wall > 0 ? run.processor / run.wall : 0.0;
        const double oneProcessor = aloneMean(kShared[i], &ProcessorRun::processor);
        state.counters["cpu/cpu1_" + cores] = oneProcessor > 0 ? run.processor / oneProcessor : 0.0;
        state.counters["occupancy_" + cores] = run.occupancy / iterations;
    }
}
void BM_LightmapBakeOnProcessors(benchmark::State& state) { BakeOnProcessors(state, -1); }
BENCHMARK(BM_LightmapBakeOnProcessors)->Unit(benchmark::kMillisecond)->Iterations(5);

// The busy processor is the second of the four, shared by the runs on 2 and
// on 4, or the fourth, shared by the run on 4 alone.
void BM_LightmapBakeOnProcessorsOneBusy(benchmark::State& state)
{
    BakeOnProcessors(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_LightmapBakeOnProcessorsOneBusy)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
