// Not built yet: the polygon split replaces these.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::SplitPolygon(int) {}
void COrtavelDlg::DrawSplitRubberBand() {}
