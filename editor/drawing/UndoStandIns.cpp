// The undo of the last polygon or view box: not built yet.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::UndoLastAction() {}
