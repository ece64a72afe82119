// The palette's state as the model keeps it (g_Palette and the swatch
// colours), changed together with the images that show it: a button's state,
// the radio groups, the choice of an editing tool, the fill mode and the
// colour swatches. The palette's presses and every command that puts a button
// down or chooses a tool go through these.
#pragma once

#include "platform/Types.h"

#include <span>

class COrtavelDlg;

bool PaletteButtonDown(int index);
void SetPaletteButton(COrtavelDlg& dlg, int index, int state);
void FlipPaletteButton(COrtavelDlg& dlg, int index);
// Exactly one member of the radio group is down: `index`.
void SelectInPaletteGroup(COrtavelDlg& dlg, std::span<const int> group, int index);
// A changed radio state must not be painted over by an old hover image.
void ForgetPaletteHighlight();

// Puts palette button `index` down, with its image, when it is up, and
// redraws so that what it shows appears.
void PutPaletteButtonDown(COrtavelDlg& dlg, int index);

// Chooses the tool of palette button `index`, sets up its dimension fields
// and, where its row says so and `lampRelease` allows, lets go of a lamp the
// lamp tool holds.
enum class LampRelease { Apply, Skip };
void SelectPaletteTool(COrtavelDlg& dlg, int button, LampRelease lampRelease);
// Chooses the tool of palette button `index` as a press on it does.
void ChoosePaletteTool(COrtavelDlg& dlg, int index);

// Puts the fill-mode button `index` (PALETTE_FILL_COLOR or PALETTE_FILL_TEXTURE)
// down and the other up, with their images, as a press on it does.
void SelectFillMode(COrtavelDlg& dlg, int index);

// A press at `point` on a colour swatch: its upper half chooses in the system
// colour dialog, its lower half in the slider dialog. A new background colour
// is cleared to and drawn at once.
enum class Swatch { Drawing, Background };
void PressColorSwatch(COrtavelDlg& dlg, Swatch swatch, CPoint point);
// The drawing-colour swatch's slider dialog opened on (red, green, blue),
// fractions 0..1, instead of on the drawing colour; the swatch shows its lower
// half pressed meanwhile and its normal look afterwards. True when the user
// accepted: the chosen colour is the drawing colour then.
bool ChooseDrawingColorFrom(COrtavelDlg& dlg, double red, double green, double blue);
