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
#include "BenchProject.h"

#include "documents/DocumentFile.h"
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
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr double kCommandTarget = 1.2;
constexpr int kLookAtOpenedMs = 200;

// Answers the open's file dialog with the project and closes every dialog.
class ClosingResponder : public BenchFileResponder {
public:
    void OnModalDialog(CDialog& dialog) override { dialog.PressButton(IDCANCEL); }
};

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
    // As many untextured triangles as the point table holds.
    WriteSharedProject(folder, document, (kDrawingPointCapacity - 1) / kTriangleSlots, 0);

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
