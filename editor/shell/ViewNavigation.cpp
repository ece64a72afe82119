// Right-button navigation of the view: orbit, pan, zoom by a vertical drag
// and zoom to a frame. The mouse handlers keep the press and mouse positions
// (g_ViewDragX/Y, g_MouseX/Y, g_OverlayMouseX/Y, g_PanPrevX/Y) and call these
// once per step.
#include "shell/OrtavelDlg.h"

#include "shell/ViewTransform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kOrbitPixelsPerRadian = 80.0;

// In the perspective projection model +X runs to the left of the screen.
double ScreenToModelX(double dx)
{
    return g_Palette.PerspectiveButton == BUTTON_DOWN ? -dx : dx;
}

struct ClientPoint {
    double x, y, depth;
};

ClientPoint OriginMarkerOnScreen()
{
    return {ScreenX(g_OriginMarkerX, g_OriginMarkerOffsetX), ScreenY(g_OriginMarkerY, g_OriginMarkerOffsetY),
            ScreenDepth(g_OriginMarkerZ, g_OriginMarkerOffsetZ)};
}

// The glyph keeps its size in pixels and follows the origin marker from
// `before` to where the marker is shown now.
void MoveAxisGlyphWithMarker(const ClientPoint& before)
{
    const ClientPoint after = OriginMarkerOnScreen();
    for (g_AxisGlyphIndex = 0; g_AxisGlyphIndex <= g_AxisGlyphLast; ++g_AxisGlyphIndex) {
        g_AxisGlyphShiftX[g_AxisGlyphIndex] += before.x - after.x;
        g_AxisGlyphShiftY[g_AxisGlyphIndex] += before.y - after.y;
        g_AxisGlyphShiftZ[g_AxisGlyphIndex] += before.depth - after.depth;
    }
}

// The glyph lives in client coordinates; it turns about the view centre,
// which is where the orbit's pivot is shown.
void TurnAxisGlyph(double yaw, double pitch)
{
    const ViewTurn turn(g_ViewCenterX, g_ViewCenterY, g_ViewCenterZ, yaw, pitch);
    for (g_AxisGlyphIndex = 0; g_AxisGlyphIndex <= g_AxisGlyphLast; ++g_AxisGlyphIndex) {
        const int k = g_AxisGlyphIndex;
        turn.Further(g_AxisGlyphX[k], g_AxisGlyphY[k], g_AxisGlyphZ[k], g_AxisGlyphShiftX[k], g_AxisGlyphShiftY[k],
                     g_AxisGlyphShiftZ[k]);
    }
}

// How much a zoom frame of w x h pixels enlarges the view: the drawing area
// over the frame, the tighter side deciding. A side of zero length does not
// constrain; a frame with no length at all, or an area with no room, gives no
// factor (0).
double ZoomFrameFactor(double w, double h)
{
    double factor = 0.0;
    bool constrained = false;
    auto constrain = [&](double area, double side) {
        if (side <= 0.0)
            return;
        const double ratio = area / side;
        factor = constrained ? std::min(factor, ratio) : ratio;
        constrained = true;
    };
    constrain(g_DrawingAreaWidth, w);
    constrain(g_DrawingAreaHeight, h);
    return std::isfinite(factor) && factor > 0.0 ? factor : 0.0;
}

}  // namespace

void COrtavelDlg::OrbitView()
{
    const double dragX = g_MouseX - g_ViewDragX;
    g_ViewYaw = g_Palette.PerspectiveButton == BUTTON_DOWN ? dragX / kOrbitPixelsPerRadian
                                                           : -dragX / kOrbitPixelsPerRadian;
    g_ViewPitch = -(g_MouseY - g_ViewDragY) / kOrbitPixelsPerRadian;
    // A panned view turns about what the user sees in the middle.
    const ModelPoint pivot = ShownAtViewCentre();
    const ViewTurn step(pivot.x, pivot.y, pivot.z, g_ViewYaw, g_ViewPitch);
    UpdateOriginMarkerOffsets(step, TurnFrom::Displayed);
    UpdateEntityGroupOffsets(step, TurnFrom::Displayed);
    TurnAxisGlyph(g_ViewYaw, g_ViewPitch);
    RedrawScene();
}

void COrtavelDlg::PanView()
{
    const ScreenPoint before = ScreenOrigin();
    PanBy(ScreenToModelX(PixelsToModel(g_OverlayMouseX - g_PanPrevX)), PixelsToModel(g_OverlayMouseY - g_PanPrevY));
    g_PanPrevX = std::trunc(g_OverlayMouseX);
    g_PanPrevY = std::trunc(g_OverlayMouseY);
    // The glyph moves with the drawing; its depth does not change.
    const ScreenPoint after = ScreenOrigin();
    const double shiftX = before.x - after.x;
    const double shiftY = before.y - after.y;
    for (g_AxisGlyphIndex = 0; g_AxisGlyphIndex <= g_AxisGlyphLast; ++g_AxisGlyphIndex) {
        g_AxisGlyphShiftX[g_AxisGlyphIndex] += shiftX;
        g_AxisGlyphShiftY[g_AxisGlyphIndex] += shiftY;
    }
    UpdateEditorLampPositions();
    RedrawScene();
}

void COrtavelDlg::ZoomByDrag()
{
    const ClientPoint marker = OriginMarkerOnScreen();
    // Moving the mouse up enlarges, down reduces.
    ZoomByVerticalDrag(g_ViewDragY - g_OverlayMouseY);
    g_ViewDragY = static_cast<int>(g_OverlayMouseY);
    MoveAxisGlyphWithMarker(marker);
    UpdateEditorLampPositions();
    RedrawScene();
}

void COrtavelDlg::ZoomToFrame()
{
    const double w = std::abs(g_OverlayMouseX - g_ViewDragX);
    const double h = std::abs(g_OverlayMouseY - g_ViewDragY);
    const double factor = ZoomFrameFactor(w, h);
    if (factor == 0.0) {
        // A plain click, or nowhere to show the frame: the view stays as it is.
        RedrawScene();
        return;
    }
    const ClientPoint marker = OriginMarkerOnScreen();
    const double frameCentreX = (g_ViewDragX + g_OverlayMouseX) / 2.0;
    const double frameCentreY = (g_ViewDragY + g_OverlayMouseY) / 2.0;
    PanBy(ScreenToModelX(PixelsToModel(g_ViewCenterX - frameCentreX)), PixelsToModel(g_ViewCenterY - frameCentreY));
    // The frame is centred first, so the zoom about the view centre keeps it
    // there; a zoom past a limit stops at the limit, still centred.
    ZoomBy(factor);
    MoveAxisGlyphWithMarker(marker);
    UpdateEditorLampPositions();
    RedrawScene();
}
