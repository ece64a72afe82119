// The layers of the frame that are not built yet. RedrawScene calls each at
// its place; each will leave texturing off and blending, culling and polygon
// offset as it found them.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::DrawLampOverlay() {}         // not built yet: the editor lamps' GDI marks
