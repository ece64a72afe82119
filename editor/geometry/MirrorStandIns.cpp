// Not built yet: the mirror commands replace these.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::OnMirrorX() {}
void COrtavelDlg::OnMirrorY() {}
void COrtavelDlg::OnMirrorZ() {}
void COrtavelDlg::OnCreateMirrorHalf() {}
void COrtavelDlg::OnDeleteMirrorHalf() {}
