// Selection, hiding and deletion: not built yet.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::OnDeleteSelection() {}
void COrtavelDlg::SelectInFrame() {}
void COrtavelDlg::HitTestPolygonEdge() { g_EdgeHoverActive = 0; }
