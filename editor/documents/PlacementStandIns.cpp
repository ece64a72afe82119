// Placing embedded objects and committing their handles: not built yet.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::PlaceInsertedControlledObject() {}
void COrtavelDlg::PlaceInsertedAutonomousObject() {}
void COrtavelDlg::PlaceInsertedStaticObject() {}
void COrtavelDlg::UpdateControlledPlacement() {}
void COrtavelDlg::UpdateAutonomousPlacement() {}
void COrtavelDlg::UpdateStaticPlacement() {}
void COrtavelDlg::CommitPlacementHandle() {}
