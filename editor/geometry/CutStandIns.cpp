// Not built yet: the cut by selection replaces this.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::OnCutBySelection() {}
