// Not built yet: adding and deleting points replace these.
#include "shell/OrtavelDlg.h"

void COrtavelDlg::FindEdgeUnderCursor() { g_EdgeCandidateFound = 0; }
void COrtavelDlg::InsertPointOnEdge() {}
void COrtavelDlg::DeleteSnappedPoint() {}
