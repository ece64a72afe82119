// What the left button and the panel clicks call that is not built yet. Each
// does nothing until it is built.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::DrawPanelSplitter() {}                     // not built yet: the objects panel's XOR splitter line
// Not built yet: the objects panel's caption toggle and layout; the toggle
// alone, since the splitter release relies on it to invert its flag back.
void COrtavelDlg::OnPanelCaptions() { g_PanelCaptionsShown = g_PanelCaptionsShown == 0 ? 1 : 0; }
