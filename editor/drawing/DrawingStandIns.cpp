// What the left button and the panel clicks call that is not built yet. Each
// does nothing until it is built.
#include "shell/OrtavelDlg.h"

