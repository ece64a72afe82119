// The image a two-state palette button shows for its current state.
#include "shell/OrtavelDlg.h"

#include "shell/PaletteTable.h"

namespace {

// The icon controls were created in table order, one per button that has one.
int IconControlIndex(int paletteIndex)
{
    int control = 0;
    for (const PaletteButton& button : PaletteButtons()) {
        if (!button.HasIconControl())
            continue;
        if (button.index == paletteIndex)
            return control;
        ++control;
    }
    return -1;
}

}  // namespace

void COrtavelDlg::ShowPaletteButtonState(int paletteIndex)
{
    const PaletteButton* button = FindPaletteButton(paletteIndex);
    if (button == nullptr || button->state == nullptr || !button->HasIconControl())
        return;
    const bool down = g_Palette.*(button->state) == BUTTON_DOWN;
    ShowPaletteImage(IconControlIndex(paletteIndex), down ? button->downImage : button->upImage);
}
