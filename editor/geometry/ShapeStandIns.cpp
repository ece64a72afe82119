// Shape generators: not built yet.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::DrawShapeRubberBand() {}
void COrtavelDlg::GenerateCircle() {}
void COrtavelDlg::GenerateBall() {}
void COrtavelDlg::GenerateCylinderSides() {}
void COrtavelDlg::GenerateRectangle() {}
