// Not built yet: the polygon popup commands replace these.
#include "shell/OrtavelDlg.h"

// With these bodies a right click opens no menu, and every popup command leaves the drawing, the
// current settings and the selection as they were.
void COrtavelDlg::OnContextMenu(CWnd*, CPoint) {}
void COrtavelDlg::OnUpdateMappingParameters() {}
void COrtavelDlg::OnUpdatePolygonColor() {}
void COrtavelDlg::OnUpdateSelectedPolygonsColor() {}
void COrtavelDlg::OnCopyTexture() {}
void COrtavelDlg::OnCopyMappingParameters() {}
void COrtavelDlg::OnCopyPolygonColor() {}
void COrtavelDlg::OnCopyAll() {}
void COrtavelDlg::OnTexturePolygon() {}
void COrtavelDlg::OnTextureSelectedPolygons() {}
