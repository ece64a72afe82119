// Inserting object files into a project and placing them: not built yet.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::OnInsertControlledObject() {}
void COrtavelDlg::OnInsertAutonomousObject() {}
void COrtavelDlg::OnInsertStaticObject() {}
void COrtavelDlg::PlaceInsertedControlledObject() {}
void COrtavelDlg::PlaceInsertedAutonomousObject() {}
void COrtavelDlg::PlaceInsertedStaticObject() {}
void COrtavelDlg::UpdateControlledPlacement() {}
void COrtavelDlg::UpdateAutonomousPlacement() {}
void COrtavelDlg::UpdateStaticPlacement() {}
void COrtavelDlg::CommitPlacementHandle() {}
