// The parallel and perspective projection set-ups of the viewport and the
// switch between them. While the perspective projection is on, every model X
// is held mirrored about the view centre: its camera, looking along -Z with
// the up vector (0, -1, -1), shows model +X to the left, and the mirror gives
// back the parallel projection's orientation.
#include "shell/OrtavelDlg.h"

#include "shell/ViewTransform.h"

#include "platform/GL.h"

namespace {
constexpr double kParallelDepth = 3500.0;
constexpr double kPerspectiveNear = 1.0;
constexpr double kPerspectiveFar = 3500.0;
constexpr double kPerspectiveEyeDistance = 780.0;
}  // namespace

void COrtavelDlg::ApplyParallelProjection()
{
    glViewport(0, 0, g_ClientWidth, g_ClientHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // y grows downwards, as client coordinates do.
    glOrtho(0, g_ClientWidth, g_ClientHeight, 0, -kParallelDepth, kParallelDepth);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void COrtavelDlg::ApplyPerspectiveProjection()
{
    // A window squeezed to no drawing area still gets a usable aspect.
    if (g_DrawingAreaHeight <= 0)
        g_DrawingAreaHeight = 1;
    glViewport(0, 0, g_ClientWidth, g_ClientHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float aspect = static_cast<float>(g_DrawingAreaWidth) / static_cast<float>(g_DrawingAreaHeight);
    gluPerspective(g_GameSettings.FieldOfView, aspect, kPerspectiveNear, kPerspectiveFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(g_ViewCenterX, g_ViewCenterY, kPerspectiveEyeDistance, g_ViewCenterX, g_ViewCenterY, g_ViewCenterZ, 0,
              -1, -1);
}

void COrtavelDlg::ApplyCurrentProjection()
{
    if (m_GLContext == nullptr)
        return;
    if (g_Palette.PerspectiveButton == BUTTON_DOWN)
        ApplyPerspectiveProjection();
    else
        ApplyParallelProjection();
}

namespace {

// X' = 2M - X, written as (M - X) + M; the offset beside it is negated so
// that the displayed x is mirrored as well.
void MirrorX(double& x, double& dx, double centre)
{
    x = (centre - x) + centre;
    dx = -dx;
}

void MirrorPlacementPair(double* x, double* dx, double centre)
{
    for (int k = 0; k < kPlacementPointCount; ++k)
        MirrorX(x[k], dx[k], centre);
}

void MirrorStaticObjects(double centre)
{
    MarkAllStaticOffsetsStale();
    for (g_StaticIndex = 0; g_StaticIndex <= g_LastStaticObject; ++g_StaticIndex) {
        const int s = g_StaticIndex;
        MirrorX(g_StaticPositionX[s], g_StaticPositionOffsetX[s], centre);
        MirrorX(g_StaticDirectionX[s], g_StaticDirectionOffsetX[s], centre);
        for (g_ObjectPointIndex = 1; g_ObjectPointIndex <= g_StaticPointCount[s]; ++g_ObjectPointIndex)
            MirrorX(g_StaticPointX[g_ObjectPointIndex][s], g_StaticPointOffsetX[g_ObjectPointIndex][s], centre);
    }
}

void MirrorAutonomousObjects(double centre)
{
    for (g_AutonomousIndex = 0; g_AutonomousIndex <= g_LastAutonomousObject; ++g_AutonomousIndex) {
        const int a = g_AutonomousIndex;
        for (g_AutonomousPointIndex = 1; g_AutonomousPointIndex <= g_AutonomousPointCount[a]; ++g_AutonomousPointIndex)
            MirrorX(g_AutonomousPointX[g_AutonomousPointIndex][a], g_AutonomousPointOffsetX[g_AutonomousPointIndex][a],
                    centre);
        for (g_BoundSegmentIndex = 1; g_BoundSegmentIndex <= g_BoundCount[a]; ++g_BoundSegmentIndex) {
            const int r = g_BoundSegmentIndex;
            MirrorX(g_BoundEndX[r][a], g_BoundEndOffsetX[r][a], centre);
            MirrorX(g_BoundStartX[r][a], g_BoundStartOffsetX[r][a], centre);
        }
        MirrorX(g_AutonomousPositionX[a], g_AutonomousPositionOffsetX[a], centre);
        MirrorX(g_AutonomousDirectionX[a], g_AutonomousDirectionOffsetX[a], centre);
    }
}

void MirrorControlledObject(double centre)
{
    for (g_ControlledPointIndex = 1; g_ControlledPointIndex <= g_ControlledPointCount; ++g_ControlledPointIndex)
        MirrorX(g_ControlledPointX[g_ControlledPointIndex], g_ControlledPointOffsetX[g_ControlledPointIndex], centre);
}

// The polygon being drawn keeps its first and last points apart from the
// stream; they are mirrored with it so that closing it after a switch lands
// on its first point.
void MirrorDrawing(double centre)
{
    for (g_PointIndex = 1; g_PointIndex <= g_PointCount; ++g_PointIndex)
        MirrorX(g_PointX[g_PointIndex], g_PointViewOffsetX[g_PointIndex], centre);
    if (g_PolygonInProgress != 1)
        return;
    MirrorX(g_PolygonFirstX, g_PolygonFirstOffsetX, centre);
    double noOffset = 0.0;
    MirrorX(g_PolygonLastX, noOffset, centre);
}

void MirrorJoints(double centre)
{
    for (g_JointIndex = 0; g_JointIndex <= g_LastJoint; ++g_JointIndex) {
        MirrorX(g_JointPivotX[g_JointIndex], g_JointPivotOffsetX[g_JointIndex], centre);
        MirrorX(g_JointHandleX[g_JointIndex], g_JointHandleOffsetX[g_JointIndex], centre);
    }
    g_GrabbedHandle = HANDLE_POSITION;
}

void MirrorSnapPoints(double centre)
{
    for (g_SnapPointIndex = 1; g_SnapPointIndex <= g_SnapPointCount; ++g_SnapPointIndex)
        MirrorX(g_SnapPointX[g_SnapPointIndex], g_SnapPointOffsetX[g_SnapPointIndex], centre);
}

void MirrorAxisGlyph(double centre)
{
    for (int k = 0; k < kAxisGlyphPointCount; ++k)
        MirrorX(g_AxisGlyphX[k], g_AxisGlyphShiftX[k], centre);
}

void MirrorLights(double centre)
{
    for (g_LightSourceIndex = 0; g_LightSourceIndex < g_LightSourceCount; ++g_LightSourceIndex)
        MirrorX(g_LightSource[g_LightSourceIndex].X, g_LightSource[g_LightSourceIndex].DX, centre);
    // Fixed lamps too: they are part of the model like the movable ones.
    for (g_LampIter = 0; g_LampIter <= g_LastLampIndex; ++g_LampIter)
        MirrorX(g_EditorLamp[g_LampIter].X, g_EditorLamp[g_LampIter].DX, centre);
}

// The flash point, the boxes of view and the coordinate origin stay as they
// are in both projections, also in documents saved in perspective.
void MirrorModel(double centre)
{
    MirrorPlacementPair(g_CameraX, g_CameraOffsetX, centre);
    MirrorPlacementPair(g_InsertionX, g_InsertionOffsetX, centre);
    MirrorPlacementPair(g_ObjectCameraX, g_ObjectCameraOffsetX, centre);
    MirrorStaticObjects(centre);
    MirrorAutonomousObjects(centre);
    MirrorControlledObject(centre);
    MirrorDrawing(centre);
    MirrorJoints(centre);
    MirrorSnapPoints(centre);
    MirrorAxisGlyph(centre);
    MirrorX(g_OriginMarkerX, g_OriginMarkerOffsetX, centre);
    MirrorLights(centre);
}

void ResetPan()
{
    g_ScreenPanX = g_ScreenPanY = 0.0;
    g_ModelPanX = g_ModelPanY = g_ModelPanZ = 0.0;
    g_OverlayMouseX = g_OverlayMouseY = 0.0;
    g_PanPrevX = g_PanPrevY = 0.0;
}

}  // namespace

void COrtavelDlg::SwitchProjection()
{
    const bool perspective = g_Palette.PerspectiveButton == BUTTON_DOWN;
    if (perspective) {
        ApplyPerspectiveProjection();
        RememberMirrorCentre();
    } else {
        ApplyParallelProjection();
    }
    // Both directions mirror about the centre remembered on entering the
    // perspective projection, so a resize in between cannot shift the model
    // against what is not mirrored.
    MirrorModel(g_PerspectiveMirrorCenterX);
    UpdateEditorLampPositions();
    // The test run's export switches and switches back unseen.
    if (g_ExportSwitchedProjection == 1)
        return;
    ResetPan();
    if (perspective) {
        if (g_Palette.ShowAxesButton == BUTTON_DOWN) {
            g_AxesReleasedForPerspective = 1;
            g_Palette.ShowAxesButton = BUTTON_UP;
            ShowPaletteButtonState(PALETTE_SHOW_AXES);
        }
    } else if (g_AxesReleasedForPerspective == 1) {
        g_AxesReleasedForPerspective = 0;
        g_Palette.ShowAxesButton = BUTTON_DOWN;
        ShowPaletteButtonState(PALETTE_SHOW_AXES);
    }
    // A pan of zero re-establishes the screen offsets, the glyph and the lamps
    // and redraws.
    PanView();
}
