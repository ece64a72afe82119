// Opening a document: the reader over a project near capacity, against a
// bare std::from_chars pass over the same tokens in the same run; the whole
// open of a drawing whose polygons share a few pictures, against the same
// drawing with one textured polygon per picture (target: at most 1.3 times);
// and the whole "Открыть" of that 60,000-point project, and of ones of
// 10,000 and 1,000 points, one frame included, against reading its file,
// parsing every number and drawing its picture from one vertex array
// (target: at most 1.5 at every size).
#include "BenchMainWindow.h"
#include "BenchProject.h"
#include "VertexArrayFloor.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentImage.h"
#include "documents/DocumentModel.h"
#include "documents/TextFormat.h"
#include "platform/Responder.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "shell/SceneModel.h"
#include "shell/SceneRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr int kBenchPoints = 60000;

// A project of kBenchPoints points in triangles, each polygon named by texture.
const std::string& NearCapacityProject()
{
    static const std::string bytes = [] {
        ClearDocumentModel(ClearFor::New);
        g_PointCount = kBenchPoints;
        for (int i = 1; i <= kBenchPoints; ++i) {
            g_PointX[i] = i * 0.125;
            g_PointY[i] = i * 0.333;
            g_PointZ[i] = -i * 1.5;
            g_PointColorR[i] = g_PointColorG[i] = g_PointColorB[i] = 1.0;
            g_PolygonEnd[i] = i % 4 == 0 ? 1 : 0;
            g_PolygonTextured[i - 1] = (i - 1) % 4 == 0 ? 1 : 0;
            g_PolygonTexture[i - 1] = "C:\\textures\\stone wall " + std::to_string(i % 17) + ".bmp";
        }
        std::string out;
        TextWriter writer(out);
        WriteDocument(DOC_PROJECT, writer);
        ClearDocumentModel(ClearFor::New);
        return out;
    }();
    return bytes;
}

void BM_ParseProject(benchmark::State& state)
{
    const std::string& bytes = NearCapacityProject();
    for (auto _ : state) {
        DocumentImage image;
        std::string error;
        benchmark::DoNotOptimize(ParseDocument(bytes, DOC_PROJECT, image, error));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// Every blank- or line-separated token as a double, names as whole lines:
// the least any reader of this text must do.
double BareFromChars(std::string_view bytes)
{
    double sum = 0.0;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\r' || *p == '\n'))
            ++p;
        if (p < end && *p == '!') {
            while (p < end && *p != '\n')
                ++p;
            continue;
        }
        double v = 0.0;
        const auto r = std::from_chars(p, end, v);
        sum += v;
        p = r.ptr == p ? p + 1 : r.ptr;
    }
    return sum;
}

void BM_BareFromChars(benchmark::State& state)
{
    const std::string& bytes = NearCapacityProject();
    for (auto _ : state)
        benchmark::DoNotOptimize(BareFromChars(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

BENCHMARK(BM_BareFromChars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseProject)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// The open of a drawing whose polygons share a few pictures

constexpr int kSharedPolygons = 15000;
constexpr double kSharedTarget = 1.3;

namespace fs = std::filesystem;

// A 2 x 2 24-bit BMP of one colour: 14 + 40 header bytes, rows padded to 8.
void WritePicture(const fs::path& path, unsigned char shade)
{
    std::array<unsigned char, 70> bmp{};
    auto put32 = [&bmp](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            bmp[at + static_cast<std::size_t>(k)] = static_cast<unsigned char>(v >> (8 * k));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 2);
    bmp[26] = 1;
    bmp[28] = 24;
    put32(34, 16);
    for (std::size_t row = 0; row < 2; ++row)
        for (std::size_t texel = 0; texel < 6; ++texel)
            bmp[54 + row * 8 + texel] = shade;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), bmp.size());
}

double OpenSeconds(BenchFileResponder& responder, const fs::path& document)
{
    responder.file = document.string();
    const auto start = std::chrono::steady_clock::now();
    BenchMainWindow()->OnCommand(ID_OPEN_PROJECT);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A fresh folder of this process holding the kPictures pictures.
fs::path PictureFolder(const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (int k = 0; k < kPictures; ++k)
        WritePicture(folder / ("picture_" + std::to_string(k) + ".bmp"), static_cast<unsigned char>(k * 15));
    return folder;
}

void BM_OpenSharedPicturesAgainstOnePolygonPerPicture(benchmark::State& state)
{
    const fs::path folder = PictureFolder("ortavel-open-bench");
    const fs::path shared = folder / "shared.orv";
    const fs::path few = folder / "few.orv";
    WriteSharedProject(folder, shared, kSharedPolygons, kSharedPolygons);
    WriteSharedProject(folder, few, kSharedPolygons, kPictures);

    BenchFileResponder responder;
    platform::ModalResponder* previous = platform::GetModalResponder();
    platform::SetModalResponder(&responder);
    double sharedSeconds = 0.0, fewSeconds = 0.0;
    for (auto _ : state) {
        sharedSeconds += OpenSeconds(responder, shared);
        fewSeconds += OpenSeconds(responder, few);
    }
    platform::SetModalResponder(previous);
    BenchMainWindow()->OnNewProject();
    fs::remove_all(folder);

    const double ratio = fewSeconds > 0.0 ? sharedSeconds / fewSeconds : 0.0;
    state.counters["polygons"] = kSharedPolygons;
    state.counters["pictures"] = kPictures;
    state.counters["shared/few"] = ratio;
    state.counters["target"] = kSharedTarget;
    state.counters["unexpected"] = responder.unexpected;
    std::printf("open of %d polygons sharing %d pictures / %d textured: %.3f (target at most %.1f)\n",
                kSharedPolygons, kPictures, kPictures, ratio, kSharedTarget);
}
BENCHMARK(BM_OpenSharedPicturesAgainstOnePolygonPerPicture)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// The whole open of a project against reading and parsing it

constexpr double kWholeOpenTarget = 1.5;

// The floor: the file read whole in one read into room of its size, then
// every number in it parsed.
double ReadAndParseSeconds(const fs::path& document)
{
    const auto start = std::chrono::steady_clock::now();
    std::ifstream in(document, std::ios::binary | std::ios::ate);
    const auto size = static_cast<std::size_t>(in.tellg());
    in.seekg(0);
    const auto bytes = std::make_unique_for_overwrite<char[]>(size);
    in.read(bytes.get(), static_cast<std::streamsize>(size));
    benchmark::DoNotOptimize(BareFromChars(std::string_view(bytes.get(), size)));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double PictureSeconds(const VertexArrayFloor& picture)
{
    const auto start = std::chrono::steady_clock::now();
    picture.Draw();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sums of the timed opens and of their floor's parts.
struct WholeOpenSums {
    double work = 0.0, frame = 0.0, readAndParse = 0.0, picture = 0.0;
    double Open() const { return work + frame; }
    double Floor() const { return readAndParse + picture; }
};

// The floor of the whole open is what it cannot do without: read the file
// and parse every number, then draw the picture once, for which the fastest
// way is the same triangles from one vertex array. On a software renderer
// that picture costs about as much as the reading.
// The argument is the project's point count.
void BM_WholeOpenAgainstReadParseAndPicture(benchmark::State& state)
{
    const fs::path folder = PictureFolder("ortavel-whole-open");
    const fs::path document = folder / "project.orv";
    const int polygons = static_cast<int>(state.range(0)) / kTriangleSlots;
    WriteSharedProject(folder, document, polygons, polygons);

    BenchFileResponder responder;
    platform::ModalResponder* previous = platform::GetModalResponder();
    platform::SetModalResponder(&responder);
    responder.file = document.string();
    // The process's first open also pays for fresh pages and for the
    // renderer's first textured draws, which later opens reuse: it is shown
    // apart, and it lays out the picture the floor draws.
    const CommandSeconds first = TimeCommand(ID_OPEN_PROJECT);
    const double firstReadAndParse = ReadAndParseSeconds(document);
    const VertexArrayFloor picture;
    PictureSeconds(picture);

    WholeOpenSums sums;
    const int framesBefore = g_SceneFramesDrawn;
    for (auto _ : state) {
        const CommandSeconds command = TimeCommand(ID_OPEN_PROJECT);
        sums.work += command.work;
        sums.frame += command.frame;
        sums.readAndParse += ReadAndParseSeconds(document);
        sums.picture += PictureSeconds(picture);
    }
    const int frames = g_SceneFramesDrawn - framesBefore;
    const int points = g_PointCount;
    platform::SetModalResponder(previous);
    BenchMainWindow()->OnNewProject();
    fs::remove_all(folder);

    const double iterations = static_cast<double>(state.iterations());
    const double ratio = sums.Open() / sums.Floor();
    const double toReadAndParse = sums.Open() / sums.readAndParse;
    const double workToReadAndParse = sums.work / sums.readAndParse;
    const double frameToPicture = sums.frame / sums.picture;
    state.counters["points"] = points;
    state.counters["open_ms"] = 1000.0 * sums.Open() / iterations;
    state.counters["frame_ms"] = 1000.0 * sums.frame / iterations;
    state.counters["read_parse_ms"] = 1000.0 * sums.readAndParse / iterations;
    state.counters["picture_ms"] = 1000.0 * sums.picture / iterations;
    state.counters["open/floor"] = ratio;
    state.counters["open/read_parse"] = toReadAndParse;
    state.counters["work/read_parse"] = workToReadAndParse;
    state.counters["frame/picture"] = frameToPicture;
    state.counters["first_open_ms"] = 1000.0 * (first.work + first.frame);
    state.counters["first_read_parse_ms"] = 1000.0 * firstReadAndParse;
    state.counters["frames_per_open"] = frames / iterations;
    state.counters["target"] = kWholeOpenTarget;
    state.counters["unexpected"] = responder.unexpected;
    std::printf("whole open of %d points / (read + parse + its picture from one vertex array): %.3f (target at most "
                "%.1f); / read + parse alone: %.3f; its own work / read + parse: %.3f; its frame / the picture: %.3f; "
                "%.1f frames per open; the process's first open %.1f ms (its first read + parse %.1f ms)\n",
                points, ratio, kWholeOpenTarget, toReadAndParse, workToReadAndParse, frameToPicture,
                frames / iterations, 1000.0 * (first.work + first.frame), 1000.0 * firstReadAndParse);
}
// A small project's open is short: more of them make its sums as steady.
BENCHMARK(BM_WholeOpenAgainstReadParseAndPicture)->Arg(60000)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeOpenAgainstReadParseAndPicture)->Arg(10000)->Iterations(160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeOpenAgainstReadParseAndPicture)->Arg(1000)->Iterations(800)->Unit(benchmark::kMillisecond);

}  // namespace
