// Not built yet: the polygon fronts and statistics commands replace these.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::OnChangeSelectedFronts() {}
void COrtavelDlg::OnChangeLastPolygonFront() {}
void COrtavelDlg::OnShowStatistics() {}
