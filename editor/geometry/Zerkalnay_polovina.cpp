/*
 * Runs the mirror half dialog. A face button stores its axis in m_Axis and then calls OnOK. OnOK
 * closes with OK only when m_Axis is one of the face values. The gap is exchanged through the
 * offset edit.
 */
#include "geometry/Zerkalnay_polovina.h"

#include "shell/GeometryTables.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

namespace {

struct FaceButton {
    UINT id;
    int axis;
};

const FaceButton kFaceButtons[] = {
    {IDC_MIRROR_X_PLUS, MIRROR_X_PLUS}, {IDC_MIRROR_X_MINUS, MIRROR_X_MINUS}, {IDC_MIRROR_Y_PLUS, MIRROR_Y_PLUS},
    {IDC_MIRROR_Y_MINUS, MIRROR_Y_MINUS}, {IDC_MIRROR_Z_PLUS, MIRROR_Z_PLUS}, {IDC_MIRROR_Z_MINUS, MIRROR_Z_MINUS},
};

// Counts as a face only from MIRROR_X_PLUS through MIRROR_Z_MINUS inclusive.
bool IsMirrorFace(int axis) { return axis >= MIRROR_X_PLUS && axis <= MIRROR_Z_MINUS; }

}  // namespace

CZerkalnay_polovina::CZerkalnay_polovina(CWnd* parent) : CDialog(IDD_ZERKALNAY_POLOVINA, parent) {}

void CZerkalnay_polovina::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MIRROR_OFFSET, m_Offset);
}

BOOL CZerkalnay_polovina::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    return TRUE;
}

BOOL CZerkalnay_polovina::OnCommand(UINT id)
{
    for (const FaceButton& button : kFaceButtons) {
        if (button.id != id)
            continue;
        m_Axis = button.axis;
        OnOK();
        return TRUE;
    }
    // Ids that are not face buttons go to the base handling.
    return CDialog::OnCommand(id);
}

void CZerkalnay_polovina::OnOK()
{
    if (!IsMirrorFace(m_Axis))
        return;
    CDialog::OnOK();
}
