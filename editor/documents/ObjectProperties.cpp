// The object properties command and the two switches of the static objects:
// the status the next inserted one gets, and whether they are drawn.
#include "documents/Svoistva_Obekta.h"
#include "shell/OrtavelDlg.h"

namespace {

constexpr char kFixedStatusMessage[] = "Статус неподвижного объекта\n\n НЕПОДВИЖНЫЙ ОБЪЕКТ";
constexpr char kCollectableStatusMessage[] = "Статус неподвижного объекта\n\n СОБИРАТЕЛЬНЫЙ ОБЪЕКТ";

double Rescaled(double insertion, double p, double ratio) { return insertion - (insertion - p) * ratio; }

// The controlled object stands at the insertion point; its camera pair and
// the flash point keep their places.
void RescaleControlledObject(double ratio)
{
    const int k = kPlacementPosition;
    const double ix = g_InsertionX[k], iy = g_InsertionY[k], iz = g_InsertionZ[k];
    for (g_ControlledPointIndex = 1; g_ControlledPointIndex <= g_ControlledPointCount; ++g_ControlledPointIndex) {
        const int p = g_ControlledPointIndex;
        g_ControlledPointX[p] = Rescaled(ix, g_ControlledPointX[p], ratio);
        g_ControlledPointY[p] = Rescaled(iy, g_ControlledPointY[p], ratio);
        g_ControlledPointZ[p] = Rescaled(iz, g_ControlledPointZ[p], ratio);
    }
}

}  // namespace

// An object document only keeps the coefficient: it is applied when the
// object is inserted into a project.
void COrtavelDlg::OnObjectProperties()
{
    const bool project = g_DocumentKind == DOC_PROJECT;
    if (project)
        g_SizeCoefficient = g_ControlledSizeCoefficient;
    const double old = g_SizeCoefficient;
    CSvoistva_Obekta dialog(this);
    dialog.m_SizeCoefficient = old;
    if (dialog.DoModal() != IDOK)
        return;
    const double coefficient = dialog.m_SizeCoefficient;
    // Accepted as it opened, the dialog leaves the objects where they stand
    // and the view as it is.
    if (coefficient == old)
        return;
    g_SizeCoefficient = coefficient;
    g_ControlledSizeCoefficient = coefficient;
    if (!project)
        return;
    // A coefficient of 0 read from a file gives no ratio to scale by.
    if (old > 0.0)
        RescaleControlledObject(coefficient / old);
    FinishObjectPlacement();
}

void COrtavelDlg::OnToggleInsertStatus()
{
    const bool toFixed = g_InsertStatus == STATIC_COLLECTABLE;
    g_InsertStatus = toFixed ? STATIC_FIXED : STATIC_COLLECTABLE;
    MessageBox(toFixed ? kFixedStatusMessage : kCollectableStatusMessage, "", MB_OK);
}

void COrtavelDlg::OnShowStaticObjects()
{
    g_StaticObjectsHidden = g_StaticObjectsHidden == 0 ? 1 : 0;
    RedrawScene();
}
