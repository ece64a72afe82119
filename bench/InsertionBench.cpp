// Inserting one static object file of 10,000 points into a project again and
// again through the menu. The first insertion is timed against reading and
// parsing the same file (the least an insertion must do), and the last one
// against the first: an insertion must cost the same whatever the project
// already holds. The frame each insertion ends with is timed apart and left
// out of both. Each round starts from a new project.
// Target: the last insertion at most 1.1 times the first.
#include "BenchMainWindow.h"

#include "documents/DocumentCommands.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentImage.h"
#include "documents/DocumentModel.h"
#include "documents/TextFormat.h"
#include "platform/Responder.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "shell/SceneModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kObjectPoints = 10000;
constexpr int kInsertions = 16;
constexpr int kSlotsPerTriangle = 4;  // three corners and the closing copy
constexpr double kTarget = 1.1;

// A static object document of kObjectPoints points in triangles, untextured.
void WriteObjectFile(const fs::path& path)
{
    ClearDocumentModel(ClearFor::New);
    g_DocumentKind = DOC_STATIC_OBJECT;
    g_SizeCoefficient = 1.0;
    g_PointCount = kObjectPoints;
    for (int i = 1; i <= kObjectPoints; ++i) {
        const int triangle = (i - 1) / kSlotsPerTriangle, corner = (i - 1) % kSlotsPerTriangle;
        const double x = (triangle % 50) * 3.0, y = (triangle / 50) * 3.0;
        g_PointX[i] = x + (corner == 1 ? 2.0 : 0.0);
        g_PointY[i] = y + (corner == 2 ? 2.0 : 0.0);
        g_PointZ[i] = 0.5 * corner;
        g_PointColorR[i] = g_PointColorG[i] = g_PointColorB[i] = 0.75;
        g_PointBlend[i] = 1.0;
        g_PolygonEnd[i] = corner == kSlotsPerTriangle - 1 ? 1 : 0;
    }
    std::string bytes;
    TextWriter writer(bytes);
    WriteDocument(DOC_STATIC_OBJECT, writer);
    std::ofstream(path, std::ios::binary) << bytes;
    ClearDocumentModel(ClearFor::New);
    g_DocumentKind = DOC_PROJECT;
}

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ReadAndParseSeconds(const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    DocumentImage image;
    std::string error;
    benchmark::DoNotOptimize(ReadDocumentFile(path, DOC_STATIC_OBJECT, image, error));
    return Seconds(start);
}

// The insertions changed the document, and a round drops them as a user who
// answers "Нет" to the save question does.
void NewProjectDroppingInsertions()
{
    g_DocumentModified = 0;
    BenchMainWindow()->OnNewProject();
}

void BM_NthInsertionAgainstFirst(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("ortavel-insert-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path object = folder / "block.nob";
    WriteObjectFile(object);

    // The name dialog is answered with OK.
    BenchFileResponder responder;
    responder.file = object.string();
    responder.acceptDialogs = true;
    platform::ModalResponder* previous = platform::GetModalResponder();
    platform::SetModalResponder(&responder);
    // The least of each over the rounds: the machine is shared.
    constexpr double kUnset = 1e9;
    std::vector<double> nth(kInsertions, kUnset), frames(kInsertions, kUnset);
    double readAndParse = kUnset;
    for (auto _ : state) {
        NewProjectDroppingInsertions();
        for (std::size_t k = 0; k < nth.size(); ++k) {
            // The frame an insertion ends with draws the whole project, so it
            // grows with what the project holds: it is timed apart.
            const CommandSeconds insertion = TimeCommand(ID_INSERT_STATIC_OBJECT);
            nth[k] = std::min(nth[k], insertion.work);
            frames[k] = std::min(frames[k], insertion.frame);
            // The program's loop turns between two commands and deletes the
            // name dialog the insertion closed; without it every closed
            // dialog would stay and the later insertions would run in a
            // fuller heap than a user's do.
            platform::test::PumpEvents();
            if (k == 0)
                readAndParse = std::min(readAndParse, ReadAndParseSeconds(object.string()));
        }
    }
    const int inserted = g_LastStaticObject + 1;
    platform::SetModalResponder(previous);
    NewProjectDroppingInsertions();
    fs::remove_all(folder);

    const double first = nth.front(), last = nth.back();
    const double lastOverFirst = first > 0.0 ? last / first : 0.0;
    const double firstOverFloor = readAndParse > 0.0 ? first / readAndParse : 0.0;
    state.counters["first_ms"] = 1000.0 * first;
    state.counters["last_ms"] = 1000.0 * last;
    state.counters["first_frame_ms"] = 1000.0 * frames.front();
    state.counters["last_frame_ms"] = 1000.0 * frames.back();
    state.counters["last/first"] = lastOverFirst;
    state.counters["first/read+parse"] = firstOverFloor;
    state.counters["inserted"] = inserted;
    state.counters["unexpected"] = responder.unexpected;
    std::printf("insertion %d / insertion 1 of a %d-point object, frames aside: %.3f (target at most %.1f); "
                "insertion 1 / read + parse: %.2f\n",
                kInsertions, kObjectPoints, lastOverFirst, kTarget, firstOverFloor);
}
BENCHMARK(BM_NthInsertionAgainstFirst)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
