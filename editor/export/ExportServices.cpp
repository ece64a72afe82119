// The test run of the level. Not built yet: the level export replaces this.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::OnRunTestMode() {}
