// The right button: the press starts the view drag of the chosen view tool
// (or remembers the objects-panel item for its menu), the release ends it,
// zooming to the frame or setting the coordinate origin.
#include "shell/InvertingOverlayDC.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "shell/ViewTransform.h"

#include "platform/MessageBox.h"


namespace {

constexpr char kFinishForPan[] =
    "Для осуществления сдвига необходимо закончить полигон.\n"
    "                      Закончить полигон автоматически?";
constexpr char kFinishForZoom[] =
    "Для осуществления маштабирования необходимо закончить полигон.\n"
    "                              Закончить полигон автоматически?";
constexpr char kFinishForRotation[] =
    "Для осуществления вращения необходимо закончить полигон.\n"
    "                       Закончить полигон автоматически?";
constexpr char kOriginOnlyInParallel[] = "Установка нуля допускается только в паралельной проекции.";
constexpr char kOriginOnlyInPlane[] = "Установка нуля вне привязки допускается только в плоскости.";

// The question that asks to finish the open polygon before a view drag, or
// nullptr for a tool that can work beside it.
const char* FinishPolygonQuestion(int viewTool)
{
    switch (viewTool) {
    case VIEW_PAN:
        return kFinishForPan;
    case VIEW_ZOOM:
    case VIEW_ZOOM_FRAME:
        return kFinishForZoom;
    case VIEW_ROTATE:
        return kFinishForRotation;
    default:
        return nullptr;
    }
}

bool InRect(const CRect& rect, CPoint point) { return rect.PtInRect(point) != FALSE; }

// The objects-panel item under the point, 1-based; 0 none.
int PanelItemAt(CPoint point)
{
    for (int item = 0; item < g_PanelItemCount && item < kPanelItemCapacity; ++item)
        if (InRect(g_PanelCell[item], point))
            return item + 1;
    return 0;
}

void MarkerToOrigin()
{
    g_OriginMarkerX = g_OriginX;
    g_OriginMarkerY = g_OriginY;
    g_OriginMarkerZ = g_OriginZ;
}

// The glyph follows the marker by the marker's displacement on the screen.
void MoveGlyphWithMarker(double oldX, double oldY, double oldZ, double oldDX, double oldDY, double oldDZ)
{
    for (int k = 0; k <= g_AxisGlyphLast && k < kAxisGlyphPointCount; ++k) {
        g_AxisGlyphX[k] -= ModelToPixels(oldX - g_OriginMarkerX);
        g_AxisGlyphY[k] -= ModelToPixels(oldY - g_OriginMarkerY);
        g_AxisGlyphZ[k] -= ModelToPixels(oldZ - g_OriginMarkerZ);
        g_AxisGlyphShiftX[k] -= ModelToPixels(oldDX - g_OriginMarkerOffsetX);
        g_AxisGlyphShiftY[k] -= ModelToPixels(oldDY - g_OriginMarkerOffsetY);
        g_AxisGlyphShiftZ[k] -= ModelToPixels(oldDZ - g_OriginMarkerOffsetZ);
    }
}

}  // namespace

void COrtavelDlg::OnRButtonDown(UINT flags, CPoint point)
{
    if (g_LightmapRendering == 1)
        return;
    if (InRect(m_ObjectPanelRect, point) && g_Palette.ParallelButton == BUTTON_DOWN) {
        const int item = PanelItemAt(point);
        if (item != 0)
            g_PanelMenuItem = item;
        // Its release brings the panel's menu, also after a press whose
        // question box took the release that cleared the hold.
        g_SuppressContextMenu = 0;
        return;
    }
    g_SuppressContextMenu = 1;
    if (InRect(m_DrawingRect, point)) {
        if (CWnd* focus = GetDlgItem(IDC_FOCUS_BUTTON))
            focus->SetFocus();
    }
    g_ViewDragX = point.x;
    g_ViewDragY = point.y;
    if (g_PolygonInProgress == 1) {
        if (const char* question = FinishPolygonQuestion(g_ViewTool)) {
            if (MessageBox(question, "", MB_YESNO) != IDYES)
                return;
            // The drag does not start: the user presses again on the finished polygon.
            CloseOpenPolygonOnAnswer();
            g_RightDragState = DRAG_NONE;
            RedrawScene();
            return;
        }
    }
    if (g_ViewTool == VIEW_PAN) {
        g_PanPrevX = point.x;
        g_PanPrevY = point.y;
    }
    if (g_ViewTool == VIEW_ROTATE && g_DrawingPlane != PLANE_FREE)
        LeaveDrawingPlaneForOrbit();
    g_RightDragState = DRAG_PRESSED;
    if (g_ViewTool == VIEW_MOVE_AXES) {
        g_OverlayMouseX = point.x;
        g_OverlayMouseY = point.y;
        DrawOriginCrosshair();
    } else if (g_ViewTool == VIEW_ZOOM_FRAME) {
        // The first move draws the frame.
        g_OverlayMouseX = point.x;
        g_OverlayMouseY = point.y;
    }
    CDialog::OnRButtonDown(flags, point);
}

void COrtavelDlg::AbandonViewDrag()
{
    if (g_RightDragState != DRAG_PRESSED)
        return;
    g_RightDragState = DRAG_NONE;
    if (g_ViewTool == VIEW_ZOOM_FRAME)
        DrawZoomRectangle();  // erases the frame
    else if (g_ViewTool == VIEW_MOVE_AXES)
        DrawOriginCrosshair();  // erases the crosshair
}

// The orbit turns the view out of its plane; the angles stay, the orbit
// turns on from them.
void COrtavelDlg::LeaveDrawingPlaneForOrbit()
{
    g_DrawingPlane = PLANE_FREE;
    g_GrabbedHandle = HANDLE_POSITION;
    struct PlaneButton {
        int* state;
        int paletteIndex;
    };
    const PlaneButton buttons[] = {{&g_Palette.PlaneYXButton, PALETTE_PLANE_YX},
                                   {&g_Palette.PlaneYZButton, PALETTE_PLANE_YZ},
                                   {&g_Palette.PlaneZXButton, PALETTE_PLANE_ZX}};
    for (const PlaneButton& button : buttons) {
        if (*button.state != BUTTON_DOWN)
            continue;
        *button.state = BUTTON_UP;
        ShowPaletteButtonState(button.paletteIndex);
    }
}

void COrtavelDlg::OnRButtonUp(UINT flags, CPoint point)
{
    if (g_LightmapRendering == 1)
        return;
    // A drag a box ended has nothing left to zoom to or to set.
    const bool dragged = g_RightDragState == DRAG_PRESSED;
    g_RightDragState = DRAG_NONE;
    if (dragged && !InRect(m_ObjectPanelRect, point)) {
        if (g_ViewTool == VIEW_ZOOM_FRAME)
            ZoomToFrame();
        if (g_ViewTool == VIEW_MOVE_AXES)
            SetOriginAtRelease(point);
    }
    CDialog::OnRButtonUp(flags, point);
}

void COrtavelDlg::SetOriginAtRelease(CPoint point)
{
    DrawOriginCrosshair();
    if (g_Palette.PerspectiveButton == BUTTON_DOWN) {
        MessageBox(kOriginOnlyInParallel, "", MB_ICONSTOP);
        return;
    }
    if (g_SnapActive == 1) {
        SetOriginOnSnapTarget();
        return;
    }
    if (g_DrawingPlane == PLANE_FREE) {
        MessageBox(kOriginOnlyInPlane, "", MB_ICONSTOP);
        return;
    }
    // The origin keeps its coordinate along the plane's depth axis.
    const ModelPoint origin = ScreenToPlane(point);
    g_OriginX = origin.x;
    g_OriginY = origin.y;
    g_OriginZ = origin.z;
    SetPlaneAngles(g_DrawingPlane);
    MarkerToOrigin();
    UpdateViewOffsets();
}

void COrtavelDlg::SetOriginOnSnapTarget()
{
    const double oldX = g_OriginMarkerX, oldY = g_OriginMarkerY, oldZ = g_OriginMarkerZ;
    const double oldDX = g_OriginMarkerOffsetX, oldDY = g_OriginMarkerOffsetY, oldDZ = g_OriginMarkerOffsetZ;
    g_OriginX = g_SnapTargetX;
    g_OriginY = g_SnapTargetY;
    g_OriginZ = g_SnapTargetZ;
    MarkerToOrigin();
    g_OriginMarkerOffsetX = g_SnapTargetOffsetX;
    g_OriginMarkerOffsetY = g_SnapTargetOffsetY;
    g_OriginMarkerOffsetZ = g_SnapTargetOffsetZ;
    MoveGlyphWithMarker(oldX, oldY, oldZ, oldDX, oldDY, oldDZ);
    RedrawScene();
    // A fresh scan on the redrawn scene, held or not.
    DropCursorSnap();
    UpdateCursorSnap();
}

void COrtavelDlg::DrawOriginCrosshair()
{
    InvertingOverlayDC dc(*this);
    dc.Line(0, g_OverlayMouseY, g_ClientWidth, g_OverlayMouseY);
    dc.Line(g_OverlayMouseX, 0, g_OverlayMouseX, g_ClientHeight);
}
