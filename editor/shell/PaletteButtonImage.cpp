// The image a palette position shows, in the icon control made for it.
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

void COrtavelDlg::ShowPaletteImageFor(int paletteIndex, UINT iconId)
{
    ShowPaletteImage(IconControlIndex(paletteIndex), iconId);
}

void COrtavelDlg::ShowPaletteButtonState(int paletteIndex)
{
    const PaletteButton* button = FindPaletteButton(paletteIndex);
    if (button == nullptr || button->state == nullptr || !button->HasIconControl())
        return;
    const bool down = g_Palette.*(button->state) == BUTTON_DOWN;
    ShowPaletteImageFor(paletteIndex, down ? button->downImage : button->upImage);
}
