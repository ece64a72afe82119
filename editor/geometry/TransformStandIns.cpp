// Not built yet: move, rotate, weld and extrude replace these.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::CommitMoveDrag() {}
void COrtavelDlg::RemoveDuplicatePoints() {}
void COrtavelDlg::ExtrudeSelection() {}
void COrtavelDlg::RotateSelection() {}
void COrtavelDlg::OnEliminateCoordinateDiscrepancy() {}
