// The whole "Создать карту освещения" command against the bare bake of the
// same level, at 2,000 and 10,000 points and at the drawing's maximum
// (target: at most 1.2 times at every size).
//
// The command is timed from the menu command to the end of its last step,
// its steps run one after another as the window's timer runs them: the
// preparation, the progress panel, the steps with their checks of the model,
// the commit, the border fill, the texture, the image files and the frame
// it ends with. The bare bake is what no build can do without, on the same
// level: preparing the atlas (choosing, sizing and packing the polygons,
// the atlas at the full-shadow level and the coordinates), capturing the
// shadow casters, and lighting every texel by every light, one call per
// light. The two alternate within one run, and their atlases must match
// byte for byte once the bare one has its border fill.
//
// Beside them, the least any command writing the same two image files can
// take: their bytes written and flushed to disk side by side, with nothing
// else, which the command must do beyond the bare bake (the bytes formatted
// untimed).
//
// The level is one users make: rooms of their own sizes side by side, each
// with a floor of a few tiles, four walls, crates, a flight of steps and
// pillars, and a few lights over the rooms.
#include "BenchMainWindow.h"

#include "materials/LightmapAtlas.h"
#include "materials/LightmapImages.h"
#include "materials/LightmapRenderer.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "shell/SceneModel.h"

#include "platform/LightmapImageFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kCommandTarget = 1.2;
constexpr int kSlotsPerQuad = 5;  // four corners and the closing copy

// A room: its cell on the level's grid, its floor's height (up is -y) and size.
constexpr double kCellSize = 400.0;
constexpr int kMinRoomSide = 220, kMaxRoomSide = 360;
constexpr int kFloorLevels = 3;
constexpr double kFloorStep = 20.0;
constexpr double kWallHeight = 120.0;
constexpr int kFloorTiles = 3;
constexpr int kCrates = 3;
constexpr int kMinCrate = 20, kMaxCrate = 60;
constexpr int kSteps = 4;
constexpr double kTreadDepth = 30.0, kTreadWidth = 60.0, kRiserHeight = 15.0;
constexpr int kPillars = 2;
constexpr double kPillarSide = 20.0;
constexpr double kLightHeight = 90.0;  // over its room's floor
constexpr double kLightRange = 500.0;

struct Corner {
    double x, y, z;
};

// Writes the level into the drawing, the lights into the light sources.
class UserLevel {
public:
    UserLevel(int points, int lights) : m_Random(20260114), m_Budget(points)
    {
        g_PointCount = 0;
        const int rooms = m_Budget / (kSlotsPerQuad * QuadsPerRoom()) + 1;
        m_Columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(rooms))));
        for (int room = 0; room < rooms; ++room)
            AddRoom(room);
        AddLights(rooms, lights);
    }

private:
    static int QuadsPerRoom() { return kFloorTiles + 4 + 5 * kCrates + 2 * kSteps + 4 * kPillars; }

    double Pick(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_Random); }
    int PickInt(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_Random); }

    void AddQuad(Corner a, Corner b, Corner c, Corner d)
    {
        if (g_PointCount + kSlotsPerQuad > m_Budget)
            return;
        const Corner corners[kSlotsPerQuad] = {a, b, c, d, a};
        for (int k = 0; k < kSlotsPerQuad; ++k) {
            const int p = ++g_PointCount;
            g_PointX[p] = corners[k].x, g_PointY[p] = corners[k].y, g_PointZ[p] = corners[k].z;
            g_PolygonEnd[p] = k == kSlotsPerQuad - 1 ? 1 : 0;
        }
    }

    void AddHorizontal(double x0, double z0, double x1, double z1, double y)
    {
        AddQuad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1});
    }

    // The four sides of a box from `bottom` up to `top`, its top too when asked.
    void AddBox(double x0, double z0, double x1, double z1, double bottom, double top, bool withTop)
    {
        AddQuad({x0, bottom, z0}, {x1, bottom, z0}, {x1, top, z0}, {x0, top, z0});
        AddQuad({x1, bottom, z0}, {x1, bottom, z1}, {x1, top, z1}, {x1, top, z0});
        AddQuad({x1, bottom, z1}, {x0, bottom, z1}, {x0, top, z1}, {x1, top, z1});
        AddQuad({x0, bottom, z1}, {x0, bottom, z0}, {x0, top, z0}, {x0, top, z1});
        if (withTop)
            AddHorizontal(x0, z0, x1, z1, top);
    }

    void AddRoom(int room)
    {
        const double x0 = (room % m_Columns) * kCellSize, z0 = (room / m_Columns) * kCellSize;
        const double x1 = x0 + PickInt(kMinRoomSide, kMaxRoomSide), z1 = z0 + PickInt(kMinRoomSide, kMaxRoomSide);
        const double floor = -kFloorStep * PickInt(0, kFloorLevels - 1);
        m_Rooms.push_back({(x0 + x1) / 2, floor, (z0 + z1) / 2});
        // Tiles of their own widths across the floor.
        double from = x0;
        for (int t = 0; t < kFloorTiles; ++t) {
            const double to = t + 1 == kFloorTiles ? x1 : from + (x1 - from) * Pick(0.25, 0.6);
            AddHorizontal(from, z0, to, z1, floor);
            from = to;
        }
        AddBox(x0, z0, x1, z1, floor, floor - kWallHeight, false);
        for (int c = 0; c < kCrates; ++c) {
            const double side = PickInt(kMinCrate, kMaxCrate), height = PickInt(kMinCrate, kMaxCrate);
            const double cx = Pick(x0 + 10, x1 - side - 10), cz = Pick(z0 + 10, (z0 + z1) / 2 - side);
            AddBox(cx, cz, cx + side, cz + side, floor, floor - height, true);
        }
        const double stairX = x1 - kTreadWidth - 10, stairZ = z1 - kSteps * kTreadDepth - 10;
        for (int s = 0; s < kSteps; ++s) {
            const double z = stairZ + s * kTreadDepth, y = floor - (s + 1) * kRiserHeight;
            AddQuad({stairX, y + kRiserHeight, z}, {stairX + kTreadWidth, y + kRiserHeight, z},
                    {stairX + kTreadWidth, y, z}, {stairX, y, z});
            AddHorizontal(stairX, z, stairX + kTreadWidth, z + kTreadDepth, y);
        }
        for (int p = 0; p < kPillars; ++p) {
            const double px = Pick(x0 + 20, x1 - 100), pz = Pick((z0 + z1) / 2, z1 - 20 - kPillarSide);
            AddBox(px, pz, px + kPillarSide, pz + kPillarSide, floor, floor - kWallHeight, false);
        }
    }

    void AddLights(int rooms, int lights)
    {
        g_LightSourceCount = lights;
        for (int i = 0; i < lights; ++i) {
            const Corner& room = m_Rooms[static_cast<std::size_t>((2 * i + 1) * rooms / (2 * lights))];
            LightSource& light = g_LightSource[i];
            light = LightSource{};
            light.X = room.x, light.Y = room.y - kLightHeight, light.Z = room.z;
            light.ColorR = PickInt(120, 255), light.ColorG = PickInt(120, 255), light.ColorB = PickInt(120, 255);
            light.Range = kLightRange;
        }
    }

    std::mt19937 m_Random;
    int m_Budget;
    int m_Columns = 1;
    std::vector<Corner> m_Rooms;  // each one's centre on its floor
};

// Says yes to keeping the new lightmap, which every build but the first
// asks, and no to saving the level, which is the benchmark's own, when the
// benchmark leaves it.
class KeepNewLightmapResponder : public BenchFileResponder {
public:
    int OnMessageBox(const platform::MessageBoxRequest& box) override
    {
        if (box.text.find("Сохранить новую?") != std::string::npos)
            return IDYES;
        if (leaving && box.text.find("Сохранить изменения") != std::string::npos)
            return IDNO;
        return ++unexpected, IDCANCEL;
    }
    bool leaving = false;
};

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double CommandSeconds()
{
    COrtavelDlg* dlg = BenchMainWindow();
    const auto start = std::chrono::steady_clock::now();
    dlg->OnCommand(ID_CREATE_LIGHTMAP);
    while (g_LightmapStepPending == 1)
        dlg->RenderLightmapStep();
    return Since(start);
}

double BareSeconds(LightmapBuild& build)
{
    const auto start = std::chrono::steady_clock::now();
    g_LightmapShadow = g_LightmapSettings.GameShadow;
    g_LightmapDetail = g_LightmapSettings.GameDetail;
    std::string refusal;
    if (PrepareLightmapBuild(build, refusal) != LightmapPreparation::Prepared)
        return 0.0;
    const ShadowScene scene = ShadowScene::Capture();
    for (int i = 0; i < g_LightSourceCount; ++i)
        LightTexels(scene, LightmapLightOf(g_LightSource[i]), build, 0, build.texelCount);
    benchmark::ClobberMemory();
    return Since(start);
}

// Writes and flushes `bytes` to a new file at `path`; false when it could not.
bool WriteAndFlush(const fs::path& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// The two image files of the scene's lightmap written and flushed side by
// side into `folder`, as files of their own.
double FilesSeconds(const fs::path& folder, bool& written)
{
    const std::string raw = FormatLightmapImage(g_LightmapAtlasWidth, g_LightmapAtlasHeight, g_LightmapAtlas.Data());
    const std::string exported =
        FormatLightmapImage(g_LightmapAtlasWidth, g_LightmapAtlasHeight, g_BlurredLightmapAtlas.Data());
    const fs::path rawPath = folder / "floor-raw.tga", exportPath = folder / "floor-export.tga";
    bool rawWritten = false;
    const auto start = std::chrono::steady_clock::now();
    std::thread rawWriter([&] { rawWritten = WriteAndFlush(rawPath, raw); });
    const bool exportWritten = WriteAndFlush(exportPath, exported);
    rawWriter.join();
    const double seconds = Since(start);
    written = written && rawWritten && exportWritten;
    fs::remove(rawPath);
    fs::remove(exportPath);
    return seconds;
}

// Whether the bare atlas, with the border fill the build ends with, is the scene's.
bool SameAsTheScenes(LightmapBuild& bare)
{
    PadLightmapRects(bare.atlas.data(), {bare.atlasWidth, bare.atlasHeight, bare.rects}, g_LightmapPadding);
    return g_LightmapAtlasWidth == bare.atlasWidth && g_LightmapAtlasHeight == bare.atlasHeight &&
           std::equal(bare.atlas.begin(), bare.atlas.end(), g_LightmapAtlas.Data(),
                      g_LightmapAtlas.Data() + g_LightmapAtlas.Size());
}

// The argument is the level's point count; the lights grow with it.
void BM_LightmapCommandAgainstBareBake(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const int lights = static_cast<int>(state.range(1));
    COrtavelDlg* dlg = BenchMainWindow();
    dlg->OnNewProject();
    const fs::path folder = fs::temp_directory_path() / ("ortavel-lightmap-command-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string editorFolder = g_EditorFolder, exportPath = g_ExportLightmapPath;
    g_EditorFolder = folder.string();
    g_ExportLightmapPath = (folder / "Test.tga").string();
    const UserLevel level(points, lights);
    dlg->TriangulateDrawing();

    KeepNewLightmapResponder responder;
    platform::ModalResponder* previous = platform::GetModalResponder();
    platform::SetModalResponder(&responder);
    // The first build starts the bake's threads and asks nothing; the
    // timed ones all find a lightmap to replace.
    CommandSeconds();
    double commandSeconds = 0.0, bareSeconds = 0.0, filesSeconds = 0.0;
    bool same = true, written = true;
    LightmapBuild bare;
    for (auto _ : state) {
        commandSeconds += CommandSeconds();
        filesSeconds += FilesSeconds(folder, written);
        bare = LightmapBuild{};
        bareSeconds += BareSeconds(bare);
        same = same && SameAsTheScenes(bare);
    }
    if (!same || g_LightmapsPresent != 1)
        state.SkipWithError("the command's atlas differs from the bare bake's");
    if (!written)
        state.SkipWithError("the image files could not be written beside the command's");

    const double iterations = static_cast<double>(state.iterations());
    const double ratio = bareSeconds > 0.0 ? commandSeconds / bareSeconds : 0.0;
    state.counters["points"] = g_PointCount;
    state.counters["lights"] = g_LightSourceCount;
    state.counters["rects"] = static_cast<double>(bare.rects.size());
    state.counters["texels"] = static_cast<double>(bare.texelCount);
    state.counters["command_ms"] = 1000.0 * commandSeconds / iterations;
    state.counters["bare_ms"] = 1000.0 * bareSeconds / iterations;
    state.counters["command/bare"] = ratio;
    state.counters["files_ms"] = 1000.0 * filesSeconds / iterations;
    state.counters["command/(bare+files)"] =
        bareSeconds + filesSeconds > 0.0 ? commandSeconds / (bareSeconds + filesSeconds) : 0.0;
    state.counters["target"] = kCommandTarget;
    state.counters["unexpected"] = responder.unexpected;
    std::printf("lightmap command on %d points, %d lights, %zu rectangles, %lld texels / bare bake: %.3f (target at "
                "most %.1f); writing and flushing its two files alone: %.1f ms\n",
                g_PointCount, g_LightSourceCount, bare.rects.size(), bare.texelCount, ratio, kCommandTarget,
                1000.0 * filesSeconds / iterations);

    responder.leaving = true;
    dlg->OnNewProject();
    platform::SetModalResponder(previous);
    g_LightSourceCount = 0;
    g_EditorFolder = editorFolder;
    g_ExportLightmapPath = exportPath;
    fs::remove_all(folder);
}
BENCHMARK(BM_LightmapCommandAgainstBareBake)->Args({2000, 3})->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LightmapCommandAgainstBareBake)->Args({10000, 6})->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LightmapCommandAgainstBareBake)
    ->Args({kDrawingPointCapacity - 1, 10})
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace
