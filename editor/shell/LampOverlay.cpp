// The editor lamps' marks after each frame: in the parallel projection only,
// while the paint draws its own in either projection.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::DrawLampOverlay()
{
    if (g_Palette.ParallelButton != BUTTON_DOWN)
        return;
    DrawLampMarks();
}
