// Inserting object files into a project: not built yet.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::OnInsertControlledObject() {}
void COrtavelDlg::OnInsertAutonomousObject() {}
void COrtavelDlg::OnInsertStaticObject() {}
