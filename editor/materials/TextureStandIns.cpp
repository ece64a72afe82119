// Not built yet: the texture choice and mapping dialog replace these.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::OnChooseTexture() {}
void COrtavelDlg::OnTextureProperties() {}
