// The tool palette's presses: undo, render modes, toggles, view tools,
// drawing planes, projections, fill modes, the colour swatches, the texture
// button and the editing tools with their dimension-panel set-up.
#include "drawing/PaletteClicks.h"

#include "documents/DocumentFile.h"

#include "shell/MenuCommands.h"
#include "shell/PointStream.h"
#include "shell/ToolTable.h"
#include "platform/GL.h"
#include "shell/OrtavelDlg.h"
#include "shell/PalettePainting.h"
#include "shell/PaletteState.h"
#include "shell/PaletteTable.h"

#include <span>

namespace {

// The yes/no question SelectDrawingPlane asks while a polygon is open; any answer but Yes leaves
// the plane unchanged.
constexpr char kFinishPolygonForPlaneQuestion[] =
    "Для осуществления выбора плоскости необходимо закончить полигон.\n"
    "                                 Закончить полигон автоматически?";
// Asked by PressSmoothShading only when turning per-vertex shading off while g_AnyPointSelected is
// 1.
constexpr char kFlatShadingQuestion[] =
    "Присутствует выделение. Выключение повершинной закраски может\n"
    "привести к неверному отображению выделений. Продолжить?";

// Radio groups: exactly one member is down.
constexpr int kRenderModeGroup[] = {PALETTE_WIREFRAME, PALETTE_SOLID};
// PressViewTool keeps one of these down, and ViewToolOf turns the chosen index into the g_ViewTool
// value that the right-button handlers read.
constexpr int kViewToolGroup[] = {PALETTE_MOVE_AXES, PALETTE_ROTATE_VIEW, PALETTE_ZOOM, PALETTE_PAN,
                                  PALETTE_ZOOM_FRAME};
constexpr int kProjectionGroup[] = {PALETTE_PARALLEL, PALETTE_PERSPECTIVE};

// Repaints lock boxes 1 through kDimensionFieldCount; ResetRotationDisplay calls it only while the
// dimension panel is shown.
void PaintDimensionLockBoxes(COrtavelDlg& dlg)
{
    dlg.PaintLockBoxes(1, kDimensionFieldCount);
}

// ---------------------------------------------------------------------------
// The positions' press handlers; every tool button chooses its tool's row

using PressHandler = void (*)(COrtavelDlg& dlg, int index, CPoint point);

// Only arms the button: the undo itself runs in ReleaseUndoButton, which acts only while
// g_UndoPressed is 1, so a release with no press here does nothing.
void PressUndo(COrtavelDlg& dlg, int, CPoint)
{
    if (g_UndoAvailable != 1)
        return;
    dlg.ShowPaletteImageFor(PALETTE_UNDO, FindPaletteButton(PALETTE_UNDO)->downImage);
    g_UndoPressed = 1;
}

// The redo position only acts while g_RedoAvailable is 1, which nothing sets.
void PressRedo(COrtavelDlg&, int, CPoint) {}

// A press on the mode already down returns before the redraw, so choosing the current mode again
// costs nothing.
void PressRenderMode(COrtavelDlg& dlg, int index, CPoint)
{
    if (PaletteButtonDown(index))
        return;
    SelectInPaletteGroup(dlg, kRenderModeGroup, index);
    glPolygonMode(GL_FRONT_AND_BACK, index == PALETTE_WIREFRAME ? GL_LINE : GL_FILL);
    dlg.RedrawScene();
}

// Toggles whose state the other parts read.
void PressPlainToggle(COrtavelDlg& dlg, int index, CPoint) { FlipPaletteButton(dlg, index); }

// Shared by PressShowAxes and PressSmoothShading, which make their checks first and then flip and
// redraw through this.
void PressRedrawingToggle(COrtavelDlg& dlg, int index, CPoint)
{
    FlipPaletteButton(dlg, index);
    dlg.RedrawScene();
}

// The button is flipped first, so the state read below is the new one; lamp positions are
// refreshed only when lighting is switched on.
void PressLighting(COrtavelDlg& dlg, int index, CPoint)
{
    FlipPaletteButton(dlg, index);
    if (PaletteButtonDown(index)) {
        glEnable(GL_LIGHTING);
        dlg.UpdateEditorLampPositions();
    } else {
        glDisable(GL_LIGHTING);
    }
    dlg.RedrawScene();
}

// The axes are only switched on in the parallel projection.
void PressShowAxes(COrtavelDlg& dlg, int index, CPoint)
{
    // The state is read before the flip: a button that is up is about to go down and is refused
    // under perspective, while switching the axes off always goes through.
    if (!PaletteButtonDown(index) && PaletteButtonDown(PALETTE_PERSPECTIVE))
        return;
    PressRedrawingToggle(dlg, index, {});
}

// The state is read before the flip: up means smooth shading is being switched on, down means flat
// shading. Answering No to the question returns before the flip, so the button stays down and the
// shade model is unchanged.
void PressSmoothShading(COrtavelDlg& dlg, int index, CPoint)
{
    if (!PaletteButtonDown(index)) {
        glShadeModel(GL_SMOOTH);
    } else {
        if (g_AnyPointSelected == 1 &&
            dlg.MessageBox(kFlatShadingQuestion, "", MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
            return;
        glShadeModel(GL_FLAT);
    }
    PressRedrawingToggle(dlg, index, {});
}

// Hiding the markers leaves the motion-bound tool nothing to show its work on.
void PressShowCamera(COrtavelDlg& dlg, int index, CPoint)
{
    // The flip comes first. If the markers have just been hidden while the motion-bounds tool is
    // down, the polygon tool is chosen, skipping the lamp release.
    FlipPaletteButton(dlg, index);
    if (!PaletteButtonDown(index) && PaletteButtonDown(PALETTE_MOTION_BOUNDS_TOOL))
        SelectPaletteTool(dlg, PALETTE_POLYGON_TOOL, LampRelease::Skip);
    dlg.RedrawScene();
}

// Any index not listed, PALETTE_MOVE_AXES among them, maps to VIEW_MOVE_AXES.
int ViewToolOf(int index)
{
    switch (index) {
    case PALETTE_ROTATE_VIEW: return VIEW_ROTATE;
    case PALETTE_ZOOM: return VIEW_ZOOM;
    case PALETTE_PAN: return VIEW_PAN;
    case PALETTE_ZOOM_FRAME: return VIEW_ZOOM_FRAME;
    default: return VIEW_MOVE_AXES;
    }
}

void PressViewTool(COrtavelDlg& dlg, int index, CPoint)
{
    if (PaletteButtonDown(index))
        return;
    SelectInPaletteGroup(dlg, kViewToolGroup, index);
    g_ViewTool = ViewToolOf(index);
}

// PALETTE_PLANE_YX and any other index fall to PLANE_YX.
int PlaneOf(int index)
{
    switch (index) {
    case PALETTE_PLANE_YZ: return PLANE_YZ;
    case PALETTE_PLANE_ZX: return PLANE_ZX;
    default: return PLANE_YX;
    }
}

// Pressing the plane already down is ignored; otherwise SelectDrawingPlane may still refuse if the
// open polygon is not closed.
void PressPlane(COrtavelDlg& dlg, int index, CPoint)
{
    if (PaletteButtonDown(index))
        return;
    dlg.SelectDrawingPlane(PlaneOf(index));
}

void PressDrawingColor(COrtavelDlg& dlg, int, CPoint point) { PressColorSwatch(dlg, Swatch::Drawing, point); }

void PressBackgroundColor(COrtavelDlg& dlg, int, CPoint point) { PressColorSwatch(dlg, Swatch::Background, point); }

// When the button has no tool row, a press on it while it is down is ignored.
void PressTool(COrtavelDlg& dlg, int index, CPoint)
{
    // A button already down acts again only where each press restarts the
    // tool's panel.
    const ToolRow* row = ToolRowOfButton(index);
    if (PaletteButtonDown(index) && !(row != nullptr && row->choosableAgain))
        return;
    SelectPaletteTool(dlg, index, LampRelease::Apply);
}

// The group is settled before SwitchProjection runs, so the projection switch sees the new button
// down.
void PressProjection(COrtavelDlg& dlg, int index, CPoint)
{
    if (PaletteButtonDown(index))
        return;
    SelectInPaletteGroup(dlg, kProjectionGroup, index);
    dlg.SwitchProjection();
}

void PressFillMode(COrtavelDlg& dlg, int index, CPoint) { SelectFillMode(dlg, index); }

// The upper half opens the texture choice and the lower half opens the properties. The button is
// painted in its normal state and then with the pressed half before either dialog opens.
void PressTextureButton(COrtavelDlg& dlg, int, CPoint point)
{
    const bool upper = dlg.m_TextureButtonRects.upper.PtInRect(point);
    // The properties part answers only while the button is in use.
    if (!upper && g_Palette.TextureButton != BUTTON_UP)
        return;
    g_TextureButtonState = SWATCH_NORMAL;
    dlg.PaintTextureButton();
    g_TextureButtonState = upper ? SWATCH_UPPER_PRESSED : SWATCH_LOWER_PRESSED;
    dlg.PaintTextureButton();
    if (upper)
        dlg.OnChooseTexture();
    else
        dlg.OnTextureProperties();
}

// A press runs as its effect says, by the rule of the menu commands: the
// positions that change nothing a document keeps, or only turn the view
// (the planes and projections, as a right-button drag does; a plane's
// question closes the open polygon on its own mark), keep the mark.

struct PalettePress {
    // Compared with the pressed button's index by PressOf.
    int index;
    PressHandler handler;
    // Only the background colour and texture entries in kPressOrder keep this default; every other
    // entry, and kToolPress, passes kKeepsDocument.
    DocumentEffect effect = DocumentEffect::ComparesWritten;
};

// PressOf searches this linearly and takes the first match; tool buttons never reach it because
// IsToolButton is checked first, and an index found nowhere gets no handler, so its press does
// nothing.
const PalettePress kPressOrder[] = {
    {PALETTE_UNDO, PressUndo, kKeepsDocument},  // its release undoes and marks the document itself
    {PALETTE_REDO, PressRedo, kKeepsDocument},
    {PALETTE_WIREFRAME, PressRenderMode, kKeepsDocument},
    {PALETTE_SOLID, PressRenderMode, kKeepsDocument},
    {PALETTE_AXIS_MAGNET, PressPlainToggle, kKeepsDocument},
    {PALETTE_SNAP_MAGNET, PressPlainToggle, kKeepsDocument},
    {PALETTE_MOVE_AXES, PressViewTool, kKeepsDocument},
    {PALETTE_ROTATE_VIEW, PressViewTool, kKeepsDocument},
    {PALETTE_ZOOM, PressViewTool, kKeepsDocument},
    {PALETTE_PAN, PressViewTool, kKeepsDocument},
    {PALETTE_ZOOM_FRAME, PressViewTool, kKeepsDocument},
    {PALETTE_PLANE_YX, PressPlane, kKeepsDocument},
    {PALETTE_PLANE_YZ, PressPlane, kKeepsDocument},
    {PALETTE_PLANE_ZX, PressPlane, kKeepsDocument},
    {PALETTE_DRAWING_COLOR, PressDrawingColor, kKeepsDocument},
    {PALETTE_BACKGROUND_COLOR, PressBackgroundColor},
    {PALETTE_LIGHTING, PressLighting, kKeepsDocument},
    {PALETTE_ALIGNMENT_LINES, PressPlainToggle, kKeepsDocument},
    {PALETTE_SHOW_SNAP_POINTS, PressRedrawingToggle, kKeepsDocument},
    {PALETTE_SHOW_AXES, PressShowAxes, kKeepsDocument},
    {PALETTE_SMOOTH_SHADING, PressSmoothShading, kKeepsDocument},
    {PALETTE_PARALLEL, PressProjection, kKeepsDocument},
    {PALETTE_PERSPECTIVE, PressProjection, kKeepsDocument},
    {PALETTE_SHOW_CAMERA, PressShowCamera, kKeepsDocument},
    {PALETTE_FILL_COLOR, PressFillMode, kKeepsDocument},
    {PALETTE_FILL_TEXTURE, PressFillMode, kKeepsDocument},
    {PALETTE_TEXTURE, PressTextureButton},
    {PALETTE_SOLID_BODY, PressPlainToggle, kKeepsDocument},
};

// Every tool button chooses its tool's row.
constexpr PalettePress kToolPress = {PALETTE_NONE, PressTool, kKeepsDocument};

// After an undo, the button goes back to its up image only when this holds; otherwise it keeps the
// down image.
bool SomethingLeftToUndo()
{
    return (g_PointCount != 0 && g_UndoKind == UNDO_POLYGON) ||
           (g_LastViewBoxGroup > -1 && g_UndoKind == UNDO_VIEW_BOX);
}

// The rotation display restarts when the plane changes under a rotation.
void ResetRotationDisplay(COrtavelDlg& dlg)
{
    // Indexed from 1 by the loop below, so entry 0 is never read; of the fields set, only field 2
    // gets an up lock button.
    static const int kRotationLocks[kDimensionFieldSlots] = {BUTTON_UNUSED, BUTTON_UNUSED, BUTTON_UP,
                                                             BUTTON_UNUSED, BUTTON_UNUSED};
    g_RotationAngle = 0;
    // Field 2 holds the rotation value; UpdateData(FALSE) then pushes the zeroed values into the
    // dialog's controls.
    g_DimensionValue[2] = 0;
    dlg.UpdateData(FALSE);
    for (int k = 1; k <= kDimensionFieldCount; ++k) {
        g_DimensionFixed[k] = 0;
        g_Palette.DimensionFieldButton[k] = kRotationLocks[k];
    }
    if (g_DimensionPanelShown == 1)
        PaintDimensionLockBoxes(dlg);
    g_DimensionFixedMask = 0;
}

const PalettePress* PressOf(int index)
{
    if (IsToolButton(index))
        return &kToolPress;
    for (const PalettePress& press : kPressOrder)
        if (press.index == index)
            return &press;
    return nullptr;
}

}  // namespace

// Only the first button whose rectangle holds the point is considered; the loop returns even when
// that button has no press. Each handler runs inside RunByDocumentEffect with its entry's effect.
void PressPalette(COrtavelDlg& dlg, CPoint point)
{
    for (const PaletteButton& button : PaletteButtons()) {
        if (!dlg.m_ButtonRects[button.index].PtInRect(point))
            continue;
        const PalettePress* press = PressOf(button.index);
        if (press != nullptr)
            dlg.RunByDocumentEffect(press->effect,
                                [&dlg, press, index = button.index, point] { press->handler(dlg, index, point); });
        return;
    }
}

// Returns true only when the release consumed the undo. The down image is shown during the undo
// and replaced by the up image only if something is left to undo.
bool ReleaseUndoButton(COrtavelDlg& dlg, CPoint point)
{
    const bool onUndo = dlg.m_PaletteRect.PtInRect(point) && dlg.m_ButtonRects[PALETTE_UNDO].PtInRect(point);
    if (!onUndo || g_UndoAvailable != 1 || g_UndoPressed != 1)
        return false;
    const PaletteButton* undo = FindPaletteButton(PALETTE_UNDO);
    dlg.ShowPaletteImageFor(PALETTE_UNDO, undo->downImage);
    dlg.UndoLastAction();
    if (SomethingLeftToUndo())
        dlg.ShowPaletteImageFor(PALETTE_UNDO, undo->upImage);
    g_UndoPressed = 0;
    return true;
}

// Returns false when the user declines or when the closing point could not be added, since
// g_PolygonInProgress then stays 1. For a palette press, a rotating tool restarts its display only
// if the plane actually changes.
bool COrtavelDlg::SelectDrawingPlane(int plane, bool fromPalette)
{
    if (g_PolygonInProgress == 1) {
        if (MessageBox(kFinishPolygonForPlaneQuestion, "", MB_YESNO) != IDYES)
            return false;
        CloseOpenPolygonOnAnswer();
        if (g_PolygonInProgress == 1)  // the stream had no room for the closing point
            return false;
    }
    if (fromPalette) {
        g_GrabbedHandle = HANDLE_POSITION;
        if (CurrentToolRow().rotates && g_RotationPlane != plane)
            ResetRotationDisplay(*this);
    }
    ApplyPlanePreset(plane);
    ForgetPaletteHighlight();
    return true;
}

// Closes the polygon with a copy of its first point. If the stream cannot take it, the method
// returns early with g_PolygonInProgress still 1, which callers test.
void COrtavelDlg::CloseOpenPolygon()
{
    if (!AppendStreamPoint(g_PolygonFirstX, g_PolygonFirstY, g_PolygonFirstZ))
        return;
    const int slot = g_PointCount;
    RecordNeutralPoint(slot);
    g_PolygonEnd[slot] = 1;
    g_PointColorR[slot] = g_DrawingColorR;
    g_PointColorG[slot] = g_DrawingColorG;
    g_PointColorB[slot] = g_DrawingColorB;
    // The closing point takes the first point's view offsets, so under screen positioning it maps
    // where the first point does.
    g_PointViewOffsetX[slot] = g_PolygonFirstOffsetX;
    g_PointViewOffsetY[slot] = g_PolygonFirstOffsetY;
    g_PointViewOffsetZ[slot] = g_PolygonFirstOffsetZ;
    // Without texture fill, FinishPolygon runs with g_CellsOnly set to 1: it skips the texture
    // prompt and stores only cell coordinates. The flag is cleared afterwards so that later
    // completions texture normally.
    if (PaletteButtonDown(PALETTE_FILL_TEXTURE)) {
        FinishPolygon();
    } else {
        g_PolygonTextured[slot] = 0;
        g_CellsOnly = 1;
        FinishPolygon();
        g_CellsOnly = 0;
    }
    g_PolygonInProgress = 0;
}

// Used where a yes/no answer closes the open polygon: in SelectDrawingPlane and in the
// right-button press.
void COrtavelDlg::CloseOpenPolygonOnAnswer()
{
    MarkByWrittenChange([this] { CloseOpenPolygon(); });
}
