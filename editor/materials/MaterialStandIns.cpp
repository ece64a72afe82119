// Not built yet: the material dialog replaces this.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::OnMaterial() {}
