// Lighting a lightmap through the triangle index against testing every
// triangle for every texel, on a seeded level of about 10,000 triangles
// (a floor of 400 lit squares and pillars standing on it), 10 lights and
// 102,400 texels. Testing every triangle takes minutes for the whole level,
// so both sides light the same few stretches of texels, each as large as a
// build's step, with the same threads; they alternate within one run, and
// the ratio direct / indexed is reported. The atlases must match byte for byte.
#include "materials/LightmapRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr int kFloorSquares = 20;       // per side
constexpr std::int64_t kSquareSize = 100;
constexpr int kTexelsPerSide = 16;      // per square
constexpr int kPillars = 770;           // 12 triangles each
constexpr int kLights = 10;
constexpr double kLightRange = 900.0;
constexpr int kStretches = 2;           // per light
constexpr long long kStretchTexels = 2560;  // a tenth of a light's texels, as a build's step
constexpr double kTargetRatio = 20.0;

// The level's triangles and its lit floor, with a light list, from one seed.
class BenchLightmapLevel {
public:
    BenchLightmapLevel() : m_Random(20261215)
    {
        AddFloor();
        for (int i = 0; i < kPillars; ++i)
            AddPillar();
        AddLights();
    }

    const std::vector<ShadowTriangle>& Triangles() const { return m_Triangles; }
    const std::vector<LightmapLight>& Lights() const { return m_Lights; }

    // The floor's squares as rectangles tiling the atlas, at the full-shadow level.
    LightmapBuild Build() const
    {
        LightmapBuild build;
        const double texel = static_cast<double>(kSquareSize) / kTexelsPerSide;
        build.texelSize = texel;
        build.atlasWidth = build.atlasHeight = kFloorSquares * kTexelsPerSide;
        build.atlas.assign(static_cast<std::size_t>(build.atlasWidth) * build.atlasHeight * 4, 110);
        for (int i = 0; i < kFloorSquares; ++i)
            for (int k = 0; k < kFloorSquares; ++k) {
                LightmapRect rect;
                rect.Width = rect.Height = kTexelsPerSide;
                rect.AtlasX = i * kTexelsPerSide, rect.AtlasY = k * kTexelsPerSide;
                rect.MinX = static_cast<double>(i * kSquareSize) - 0.5 * texel;
                rect.MinZ = static_cast<double>(k * kSquareSize) - 0.5 * texel;
                rect.PlaneY = 0.0;
                rect.Start = i * kFloorSquares + k;
                build.rects.push_back(rect);
                build.texelCount += kTexelsPerSide * kTexelsPerSide;
            }
        return build;
    }

private:
    std::int64_t Pick(std::int64_t low, std::int64_t high)
    {
        return std::uniform_int_distribution<std::int64_t>(low, high)(m_Random);
    }

    void AddQuad(IntCorner a, IntCorner b, IntCorner c, IntCorner d, int polygon)
    {
        m_Triangles.push_back(ShadowTriangleOf(a, b, c, -1, polygon));
        m_Triangles.push_back(ShadowTriangleOf(a, c, d, -1, polygon));
    }

    void AddFloor()
    {
        for (std::int64_t i = 0; i < kFloorSquares; ++i)
            for (std::int64_t k = 0; k < kFloorSquares; ++k) {
                const std::int64_t x = i * kSquareSize, z = k * kSquareSize, e = kSquareSize;
                AddQuad({x, 0, z}, {x + e, 0, z}, {x + e, 0, z + e}, {x, 0, z + e},
                        static_cast<int>(i * kFloorSquares + k));
            }
    }

    // A box standing on the floor, or a slab floating over it, its six faces
    // each a polygon of its own.
    void AddPillar()
    {
        const std::int64_t extent = kFloorSquares * kSquareSize;
        const std::int64_t x = Pick(0, extent), z = Pick(0, extent), w = Pick(5, 40), d = Pick(5, 40);
        const bool slab = Pick(0, 3) == 0;
        const std::int64_t bottom = slab ? Pick(60, 200) : 0, top = bottom + (slab ? 4 : Pick(20, 250));
        const IntCorner p[8] = {{x, bottom, z},     {x + w, bottom, z},     {x + w, bottom, z + d}, {x, bottom, z + d},
                                {x, top, z},        {x + w, top, z},        {x + w, top, z + d},    {x, top, z + d}};
        constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
        for (const auto& f : kFaces)
            AddQuad(p[f[0]], p[f[1]], p[f[2]], p[f[3]], m_NextPolygon++);
    }

    void AddLights()
    {
        const std::int64_t extent = kFloorSquares * kSquareSize;
        for (int i = 0; i < kLights; ++i) {
            LightSource source;
            source.X = static_cast<double>(Pick(0, extent));
            source.Y = static_cast<double>(Pick(150, 400));
            source.Z = static_cast<double>(Pick(0, extent));
            source.ColorR = static_cast<int>(Pick(100, 255));
            source.ColorG = static_cast<int>(Pick(100, 255));
            source.ColorB = static_cast<int>(Pick(100, 255));
            source.Range = kLightRange;
            m_Lights.push_back(LightmapLightOf(source));
        }
    }

    std::mt19937_64 m_Random;
    std::vector<ShadowTriangle> m_Triangles;
    std::vector<LightmapLight> m_Lights;
    int m_NextPolygon = kFloorSquares * kFloorSquares;
};

// Lights the same stretches of every light's texels, spread over the atlas.
double TimedBake(const BenchLightmapLevel& level, const ShadowScene& scene, LightmapBuild& build, ShadowSearch search)
{
    const auto start = std::chrono::steady_clock::now();
    for (const LightmapLight& light : level.Lights())
        for (int s = 0; s < kStretches; ++s) {
            const long long first = (2 * s + 1) * build.texelCount / (2 * kStretches);
            LightTexels(scene, light, build, first, std::min(first + kStretchTexels, build.texelCount), search);
        }
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LightmapIndexedAgainstDirect(benchmark::State& state)
{
    const BenchLightmapLevel level;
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
    state.counters["target"] = kTargetRatio;
}
BENCHMARK(BM_LightmapIndexedAgainstDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole level through the index, every texel of every light, as the
// editor bakes it in ten steps per light.
void BM_LightmapWholeLevelIndexed(benchmark::State& state)
{
    const BenchLightmapLevel level;
    const ShadowScene scene(level.Triangles());
    const LightmapBuild fresh = level.Build();
    for (auto _ : state) {
        LightmapBuild build = fresh;
        for (const LightmapLight& light : level.Lights())
            for (int step = 0; step < kLightmapProgressSteps; ++step)
                LightTexels(scene, light, build, step * build.texelCount / kLightmapProgressSteps,
                            (step + 1) * build.texelCount / kLightmapProgressSteps);
        benchmark::DoNotOptimize(build.atlas.data());
    }
    state.counters["texels"] = static_cast<double>(fresh.texelCount);
}
BENCHMARK(BM_LightmapWholeLevelIndexed)->Unit(benchmark::kMillisecond);

}  // namespace
