// A dialog command on an unchanged project of the format's largest size:
// "Свойства → Объекта" closed with "Закрыть", whose changed mark compares
// what a save would write, against one write of the same document (the
// least such a comparison can cost), in the same run with the two sides
// alternating, each side's best run against the other's.
// Target: the command at most 1.2 times the write. The editor keeps the
// opened form in the idle moment after the open's picture, so the first
// command writes once too; it is shown apart, as it also pays the first
// allocations of a document's size.
#include "BenchMainWindow.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentModel.h"
#include "documents/TextFormat.h"
#include "platform/Responder.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"
#include "shell/ModelCapacities.h"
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

namespace {

namespace fs = std::filesystem;

constexpr double kCommandTarget = 1.2;
constexpr int kTriangleSlots = 4;  // three corners and the closing copy
constexpr int kPictures = 17;
constexpr int kLookAtOpenedMs = 200;

// Answers the open's file dialog with the project and closes every dialog.
class ClosingResponder : public BenchFileResponder {
public:
    void OnModalDialog(CDialog& dialog) override { dialog.PressButton(IDCANCEL); }
};

// A project of as many triangles as the point table holds, like walls drawn
// one surface after another, each run of them naming one of a few pictures.
void WriteLargestProject(const fs::path& document)
{
    ClearDocumentModel(ClearFor::New);
    const int polygons = (kDrawingPointCapacity - 1) / kTriangleSlots;
    g_PointCount = polygons * kTriangleSlots;
    for (int polygon = 0; polygon < polygons; ++polygon) {
        const int attribute = polygon * kTriangleSlots;
        const double x = (polygon % 120) * 12.5, y = (polygon / 120) * 12.5;
        const double corners[3][2] = {{x, y}, {x + 10.0, y}, {x, y + 10.0}};
        for (int k = 1; k <= kTriangleSlots; ++k) {
            const int i = attribute + k;
            g_PointX[i] = corners[(k - 1) % 3][0];
            g_PointY[i] = corners[(k - 1) % 3][1];
            g_PointZ[i] = polygon * 0.01;
            g_PointColorR[i] = g_PointColorG[i] = g_PointColorB[i] = 0.75;
            g_PointBlend[i] = 1.0;
            g_PolygonEnd[i] = k == kTriangleSlots ? 1 : 0;
        }
        g_PolygonTextured[attribute] = 0;
        g_PolygonTexture[attribute] = "C:\\textures\\wall " + std::to_string(polygon % kPictures) + ".bmp";
    }
    std::string bytes;
    TextWriter writer(bytes);
    WriteDocument(DOC_PROJECT, writer);
    std::ofstream(document, std::ios::binary) << bytes;
    ClearDocumentModel(ClearFor::New);
}

double WriteSeconds()
{
    const auto start = std::chrono::steady_clock::now();
    std::string bytes;
    TextWriter writer(bytes);
    WriteDocument(g_DocumentKind, writer);
    benchmark::DoNotOptimize(bytes.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DialogCommandOnUnchangedProjectAgainstOneWrite(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("ortavel-dialog-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path document = folder / "largest.orv";
    WriteLargestProject(document);

    ClosingResponder responder;
    responder.file = document.string();
    platform::ModalResponder* previous = platform::GetModalResponder();
    platform::SetModalResponder(&responder);
    BenchMainWindow()->OnCommand(ID_OPEN_PROJECT);
    // A user looks at the opened picture for longer than the editor's idle tick.
    platform::test::PumpEvents(kLookAtOpenedMs);
    const int points = g_PointCount;
    const CommandSeconds first = TimeCommand(ID_OBJECT_PROPERTIES);

    double command = 1e9, write = 1e9, commandTotal = 0.0, writeTotal = 0.0;
    bool unchanged = true;
    for (auto _ : state) {
        const CommandSeconds seconds = TimeCommand(ID_OBJECT_PROPERTIES);
        command = std::min(command, seconds.work + seconds.frame);
        commandTotal += seconds.work + seconds.frame;
        unchanged = unchanged && g_DocumentModified == 0;
        const double written = WriteSeconds();
        write = std::min(write, written);
        writeTotal += written;
    }
    platform::SetModalResponder(previous);
    BenchMainWindow()->OnNewProject();
    fs::remove_all(folder);

    const double ratio = command / write;
    state.counters["points"] = points;
    state.counters["command_ms"] = 1000.0 * command;
    state.counters["write_ms"] = 1000.0 * write;
    state.counters["command/write"] = ratio;
    state.counters["command/write_mean"] = writeTotal > 0.0 ? commandTotal / writeTotal : 0.0;
    state.counters["first_command_ms"] = 1000.0 * (first.work + first.frame);
    state.counters["target"] = kCommandTarget;
    state.counters["unchanged"] = unchanged ? 1 : 0;
    state.counters["unexpected"] = responder.unexpected;
    std::printf("dialog command on an unchanged project of %d points / one write of it: %.3f (target at most %.1f)\n",
                points, ratio, kCommandTarget);
}
BENCHMARK(BM_DialogCommandOnUnchangedProjectAgainstOneWrite)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
