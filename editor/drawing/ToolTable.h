// Every tool of the left button as one row: what its press in the drawing
// area, its part of the mouse move and its release do, side by side. The
// main window's mouse handlers run the row of g_CurrentTool at their fixed
// places; adding a tool is adding a row.
#pragma once

#include "shell/OrtavelDlg.h"

#include <span>

// Where a tool's move runs among the steps of the mouse move. The polygon
// side and the snap-point cursor follow the mouse before the palette hover
// and the view drags, so that they keep following during a right drag; the
// other tools follow it after the view drags.
enum class MoveStep { BeforePalette, AfterViewDrag };

// Where a tool's release runs beside the step that every release inside the
// drawing area shares: drawing the open polygon's alignment lines again.
enum class ReleaseStep { BeforeAlignmentLines, AfterAlignmentLines };

struct ToolRow {
    ToolMode tool;
    void (COrtavelDlg::*press)(UINT flags, CPoint point);
    // True when the move's handling ends with it.
    bool (COrtavelDlg::*move)(UINT flags, CPoint point);
    MoveStep moveStep;
    // Inside the drawing area; false when it refused, which ends the release.
    bool (COrtavelDlg::*release)(UINT flags, CPoint point);
    ReleaseStep releaseStep;
    // Outside the drawing area, where a drag commits nothing.
    void (COrtavelDlg::*releaseOutside)(UINT flags, CPoint point);
};

std::span<const ToolRow> ToolRows();
// The row of `tool`; nullptr for a value that is no tool.
const ToolRow* FindToolRow(int tool);

// The current tool's part of the mouse move when it runs at `step`; true
// when it ends the move's handling.
bool MoveCurrentTool(COrtavelDlg& dlg, MoveStep step, UINT flags, CPoint point);
