// The left button's clicks outside the drawing area: the palette, the lock
// boxes of the dimension fields, the lightmap progress panel and the objects
// panel's splitter. The main window's button handlers call these in order.
#pragma once

#include "platform/Types.h"

class COrtavelDlg;

// The palette position under `point` acts (at most one: the rectangles do
// not overlap), its change marked by the menu commands' rule; a press
// between the buttons does nothing.
void PressPalette(COrtavelDlg& dlg, CPoint point);
// The undo button's release: true when it undid (and ended the release).
bool ReleaseUndoButton(COrtavelDlg& dlg, CPoint point);

// The lock box under `point` toggles when the current tool uses it.
void PressLockBox(COrtavelDlg& dlg, CPoint point);

// While a lightmap build runs or is paused: true when the progress panel
// took the press (or, while the build runs, dropped it).
bool PressLightmapPanel(COrtavelDlg& dlg, CPoint point);

void StartSplitterDrag(COrtavelDlg& dlg, CPoint point);
void EndSplitterDrag(COrtavelDlg& dlg, CPoint point);
// The splitter's line goes and the panel keeps its columns.
void AbandonSplitterDrag(COrtavelDlg& dlg);
