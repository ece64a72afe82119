// The mouse wheel: it scrolls the objects panel, and elsewhere does what the
// current tool's row says: the lamp tool moves the lamp it holds in depth,
// the move-point tool moves the selected vertices along the depth axis of
// the drawing plane, one unit per notch.
#include "documents/DocumentFile.h"
#include "materials/EditorLamps.h"
#include "shell/OrtavelDlg.h"
#include "shell/ViewTransform.h"

namespace {

constexpr int kWheelNotch = 120;
// A notch scrolls the panel 120 / 5 = 24 pixels.
constexpr int kPanelScrollDivisor = 5;
// A notch moves a lamp 120 / 15 = 8 model units at zoom 1.
constexpr int kLampDepthDivisor = 15;

constexpr char kMovableLampMessage[] =
    "Позиция подвижной лампы может быть изменена\n    только прикреплением ее к точке привязки.";
constexpr char kVertexPerspectiveMessage[] = "Перенос вершины допускается только в паралельной проекции.";
constexpr char kVertexTypedMessage[] = "Перенос вершины при введенных значениях допускается только в плоскости.";

bool OverScrollablePanel() { return g_MouseOverObjectPanel == 1 && g_Palette.ParallelButton == BUTTON_DOWN; }

bool LampGrabbed() { return g_Palette.LightingButton == BUTTON_DOWN && g_LampGrabbed == 1 && HasCurrentLamp(); }

// The model coordinate across each drawing plane, and the way a forward
// turn moves along it.
struct DepthAxis {
    int plane;
    double* coordinate;  // indexed by point
    int sign;
};

const DepthAxis kDepthAxes[] = {
    {PLANE_YX, g_PointZ, -1},
    {PLANE_YZ, g_PointX, +1},
    {PLANE_ZX, g_PointY, +1},
};

const DepthAxis* DepthAxisOf(int plane)
{
    for (const DepthAxis& axis : kDepthAxes)
        if (axis.plane == plane)
            return &axis;
    return nullptr;  // the free view has no depth axis
}

}  // namespace

BOOL COrtavelDlg::OnMouseWheel(UINT flags, short zDelta, CPoint screenPoint)
{
    if (g_LightmapRendering != 1) {
        if (OverScrollablePanel())
            ScrollObjectsPanel(zDelta);
        else
            ToolWheel(zDelta);
    }
    return CDialog::OnMouseWheel(flags, zDelta, screenPoint);
}

// A forward turn (positive delta) shows the items above.
void COrtavelDlg::ScrollObjectsPanel(short zDelta)
{
    g_PanelScroll -= zDelta / kPanelScrollDivisor;
    ClampPanelScroll();
    if (g_ObjectsPanelShown == 1)
        LayOutObjectsPanel();
    RedrawScene();
}

// A forward turn moves the lamp toward -Z.
void COrtavelDlg::MoveLampInDepth(short zDelta)
{
    if (!LampGrabbed())
        return;
    const int lamp = g_CurrentLamp;
    if (g_EditorLamp[lamp].Movable == 1) {
        MessageBox(kMovableLampMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    g_EditorLamp[lamp].Z -= PixelsToModel(zDelta / kLampDepthDivisor);
    SendEditorLampPosition(lamp);
    RedrawScene();
}

// The points are re-projected but not drawn: they show at the next redraw.
void COrtavelDlg::MoveSelectedPointsInDepth(short zDelta)
{
    if (g_AnyPolygonSelected != 1)
        return;
    if (g_Palette.PerspectiveButton == BUTTON_DOWN) {
        MessageBox(kVertexPerspectiveMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    if (g_DrawingPlane == PLANE_FREE && g_DimensionFixedMask != 0) {
        MessageBox(kVertexTypedMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    const int notches = zDelta / kWheelNotch;
    const DepthAxis* axis = DepthAxisOf(g_DrawingPlane);
    // The only wheel that reaches the document; a turn of less than a notch,
    // or in the free view, moves nothing.
    MarkByWrittenChange([this, notches, axis] {
        if (axis != nullptr)
            for (int i = 1; i <= g_PointCount; ++i)
                if (g_PointSelected[i] == MARK_SELECTED)
                    axis->coordinate[i] += axis->sign * notches;
        g_RedrawAfterReproject = 0;
        UpdateViewOffsets();
        g_RedrawAfterReproject = 1;
    });
}
