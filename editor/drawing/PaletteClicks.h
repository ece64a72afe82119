// The left button's clicks outside the drawing area: the palette, the lock
// boxes of the dimension fields, the lightmap progress panel and the objects
// panel's splitter. The main window's button handlers call these in order.
#pragma once

#include "platform/Types.h"

class COrtavelDlg;

// The palette position under `point` acts (at most one: the rectangles do
// not overlap); a press between the buttons does nothing.
void PressPalette(COrtavelDlg& dlg, CPoint point);
// The undo button's release: true when it undid (and ended the release).
bool ReleaseUndoButton(COrtavelDlg& dlg, CPoint point);

// The lock box under `point` toggles when the current tool uses it.
void PressLockBox(COrtavelDlg& dlg, CPoint point);

// While a lightmap build runs or is paused: true when the progress panel
// took the press (or, while the build runs, dropped it).
bool PressLightmapPanel(COrtavelDlg& dlg, CPoint point);

// Puts palette button `index` down, with its image, when it is up, and
// redraws so that what it shows appears.
void PutPaletteButtonDown(COrtavelDlg& dlg, int index);

// Chooses the tool of palette button `index` as a press on it does.
void ChoosePaletteTool(COrtavelDlg& dlg, int index);

// Puts the fill-mode button `index` (PALETTE_FILL_COLOR or PALETTE_FILL_TEXTURE)
// down and the other up, with their images, as a press on it does.
void SelectFillMode(COrtavelDlg& dlg, int index);
// The drawing-colour swatch's slider dialog opened on (red, green, blue),
// fractions 0..1, instead of on the drawing colour; the swatch shows its lower
// half pressed meanwhile and its normal look afterwards. True when the user
// accepted: the chosen colour is the drawing colour then.
bool ChooseDrawingColorFrom(COrtavelDlg& dlg, double red, double green, double blue);

void StartSplitterDrag(COrtavelDlg& dlg, CPoint point);
void EndSplitterDrag(COrtavelDlg& dlg, CPoint point);
