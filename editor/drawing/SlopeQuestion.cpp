// The question which way a constrained side leaves the drawing plane, and
// the depth of its end point from the answer.
#include "drawing/ConstrainedSide.h"
#include "drawing/Opredelenie_Naklona.h"
#include "shell/OrtavelDlg.h"

namespace {

// Per plane: the question and the end's depth coordinate. "Into the screen"
// is towards -Z in plane YX but towards +X and +Y in planes YZ and ZX,
// because those planes show their depth axis negated.
struct SlopePlane {
    int plane;
    const char* question;
    double* endDepth;
    const double* startDepth;
    double intoScreenSign;
};

const SlopePlane kSlopePlanes[] = {
    {PLANE_YX, "Не определен наклон относительно плоскости  XY.\n\n              Выберите направление наклона.",
     &g_DragEndZ, &g_DragStartZ, -1.0},
    {PLANE_YZ, "Не определен наклон относительно плоскости  YZ.\n\n              Выберите направление наклона.",
     &g_DragEndX, &g_DragStartX, +1.0},
    {PLANE_ZX, "Не определен наклон относительно плоскости  XZ.\n\n              Выберите направление наклона.",
     &g_DragEndY, &g_DragStartY, +1.0},
};

const SlopePlane* SlopePlaneOf(int plane)
{
    for (const SlopePlane& entry : kSlopePlanes)
        if (entry.plane == plane)
            return &entry;
    return nullptr;
}

}  // namespace

void COrtavelDlg::AskSideSlope()
{
    const SlopePlane* plane = SlopePlaneOf(g_DrawingPlane);
    if (!plane)
        return;
    COpredelenie_Naklona dialog;
    dialog.m_Question = plane->question;
    // The answer, not the way the dialog ended, decides: Enter and Esc leave
    // the answer it started with.
    dialog.DoModal();
    const double sign = dialog.m_Direction == SLOPE_FROM_SCREEN ? -plane->intoScreenSign : plane->intoScreenSign;
    *plane->endDepth = *plane->startDepth + sign * g_SideDepth;
    SetSideEndOffsets();
}
