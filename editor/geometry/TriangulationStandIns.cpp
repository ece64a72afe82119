// Triangle lists and the solid view's occlusion test: not built yet.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::IsScreenPointOccluded(double, double, double) { g_OccluderHit = 0; }
void COrtavelDlg::TriangulateDrawing() {}
void COrtavelDlg::TriangulateStaticObjects() {}
