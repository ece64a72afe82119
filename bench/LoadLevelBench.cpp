// Level loading without OpenGL against the level's size: reading, texture
// sharing by path, the level arrays, triangles and compaction must grow
// linearly with the point count and stay near the floor: the same text's
// numbers through std::from_chars into columns, its names as views, and the
// quads' triangles into one vertex array. The two sides are measured in turn
// within every iteration; the ratio is a counter.
#include "runtime/LevelArrays.h"
#include "runtime/LevelLoader.h"
#include "runtime/ModelFills.h"
#include "runtime/RuntimeTextures.h"

#include "bench/BenchLevel.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kLevelPointNumbers = 12;  // and a name line
constexpr int kCornersPerQuad = 4;

// A level of quads, every one with a texture path of its own, so that a
// search over earlier paths would show as quadratic time.
std::string GeneratedLevel(int points)
{
    std::ostringstream out;
    WriteLevelPreamble(out, points, 1, 60);
    for (int p = 1; p <= points; ++p) {
        const int corner = (p - 1) % kPointsPerPolygon;
        const int polygon = (p - 1) / kPointsPerPolygon;
        out << "0.5 0.5 0.5 0 " << (polygon % 3 == 0 && corner == 0) << " " << corner << " 0 " << polygon << " "
            << (corner == kPointsPerPolygon - 1) << " 0 1 1 \n!C:\\textures\\wall_" << polygon << ".bmp\n";
    }
    return out.str();
}

void LoadWithoutOpenGL(const std::string& text)
{
    std::string error;
    if (!ReadLevelText(text, error))
        std::abort();
    AssignPointTextures([](const std::string&, const ColorKey*) { return MadeTexture{1, nullptr}; });
    CloseModelPolygons();
    BuildModelFills();
    BuildLevelArrays();
    BuildLevelTriangles();
    CompactBlendedPolygons();
}

bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

struct FloorVertex {
    float x, y, z, r, g, b, u, v;
};

// The floor: every number of the text into one column per field, every
// name as a view, then two triangles a quad.
struct FloorLevel {
    std::vector<double> numbers;
    std::vector<std::string_view> names;
    std::vector<FloorVertex> triangles;
};

void ParseFloor(std::string_view text, FloorLevel& level)
{
    level.numbers.clear();
    level.names.clear();
    level.triangles.clear();
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        while (p < end && IsBlank(*p))
            ++p;
        if (p == end)
            break;
        if (*p == '!') {
            const char* lineEnd = p;
            while (lineEnd < end && *lineEnd != '\n')
                ++lineEnd;
            level.names.emplace_back(p + 1, static_cast<std::size_t>(lineEnd - p - 1));
            p = lineEnd;
            continue;
        }
        double value = 0;
        const auto result = std::from_chars(p, end, value);
        level.numbers.push_back(value);
        p = result.ptr == p ? p + 1 : result.ptr;
    }
}

// The level's points are the last numbers of the text, twelve each.
void MakeFloorTriangles(int points, FloorLevel& level)
{
    const double* point = level.numbers.data() + level.numbers.size() - static_cast<std::size_t>(points) * kLevelPointNumbers;
    const auto vertex = [point](int p) {
        const double* f = point + static_cast<std::size_t>(p) * kLevelPointNumbers;
        return FloorVertex{static_cast<float>(f[5]), static_cast<float>(f[6]), static_cast<float>(f[7]),
                           static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                           static_cast<float>(f[9]), static_cast<float>(f[10])};
    };
    for (int first = 0; first + kCornersPerQuad < points; first += kPointsPerPolygon)
        for (int k = 1; k + 1 < kCornersPerQuad; ++k) {
            level.triangles.push_back(vertex(first + k));
            level.triangles.push_back(vertex(first + k + 1));
            level.triangles.push_back(vertex(first));
        }
}

double Milliseconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void BM_LoadLevelAgainstFromChars(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const std::string text = GeneratedLevel(points);
    // Both sides once before timing: the tables and the floor's columns are
    // then as large as they get, so that no growth is timed on either side.
    FloorLevel floor;
    ParseFloor(text, floor);
    MakeFloorTriangles(points, floor);
    LoadWithoutOpenGL(text);
    double loadTotal = 0, floorTotal = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        LoadWithoutOpenGL(text);
        const auto t1 = std::chrono::steady_clock::now();
        ParseFloor(text, floor);
        MakeFloorTriangles(points, floor);
        benchmark::DoNotOptimize(floor.triangles.data());
        const auto t2 = std::chrono::steady_clock::now();
        loadTotal += Milliseconds(t0, t1);
        floorTotal += Milliseconds(t1, t2);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadTotal / n;
    state.counters["floor_ms"] = floorTotal / n;
    state.counters["ratio"] = floorTotal > 0 ? loadTotal / floorTotal : 0;
    state.counters["load_ns_per_point"] = loadTotal / n * 1e6 / points;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadLevelAgainstFromChars)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
