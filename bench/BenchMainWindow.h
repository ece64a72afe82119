// The one main window the editor's benchmarks share; the benchmark program's
// main starts it before any benchmark runs.
#pragma once

class COrtavelDlg;

COrtavelDlg* BenchMainWindow();

// A menu command of the main window timed in two parts: its own work, and
// the one frame it ends with, drawn apart once the command has returned.
struct CommandSeconds {
    double work = 0.0;
    double frame = 0.0;
};
CommandSeconds TimeCommand(unsigned int commandId);
