// The one main window the editor's benchmarks share; the benchmark program's
// main starts it before any benchmark runs.
#pragma once

class COrtavelDlg;

COrtavelDlg* BenchMainWindow();
