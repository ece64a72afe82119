// The tool palette's presses: undo, render modes, toggles, view tools,
// drawing planes, projections, fill modes, the colour swatches, the texture
// button and the editing tools with their dimension-panel set-up.
#include "drawing/PaletteClicks.h"

#include "shell/PointStream.h"
#include "shell/ToolTable.h"
#include "platform/qt/CommonDialogs.h"
#include "platform/GL.h"
#include "shell/Color_Ris.h"
#include "shell/OrtavelDlg.h"
#include "shell/PalettePainting.h"
#include "shell/PaletteTable.h"

#include <span>

namespace {

constexpr double kColorByteScale = 255.0;

constexpr char kFinishPolygonForPlaneQuestion[] =
    "Для осуществления выбора плоскости необходимо закончить полигон.\n"
    "                                 Закончить полигон автоматически?";
constexpr char kFlatShadingQuestion[] =
    "Присутствует выделение. Выключение повершинной закраски может\n"
    "привести к неверному отображению выделений. Продолжить?";
constexpr char kDrawingColorCaption[] = "Цвет рисунка";
constexpr char kBackgroundColorCaption[] = "Цвет фона";

// Radio groups: exactly one member is down.
constexpr int kRenderModeGroup[] = {PALETTE_WIREFRAME, PALETTE_SOLID};
constexpr int kViewToolGroup[] = {PALETTE_MOVE_AXES, PALETTE_ROTATE_VIEW, PALETTE_ZOOM, PALETTE_PAN,
                                  PALETTE_ZOOM_FRAME};
constexpr int kProjectionGroup[] = {PALETTE_PARALLEL, PALETTE_PERSPECTIVE};
constexpr int kFillModeGroup[] = {PALETTE_FILL_COLOR, PALETTE_FILL_TEXTURE};

int& ButtonState(int index) { return g_Palette.*(FindPaletteButton(index)->state); }
bool IsDown(int index) { return ButtonState(index) == BUTTON_DOWN; }

void SetButton(COrtavelDlg& dlg, int index, int state)
{
    ButtonState(index) = state;
    dlg.ShowPaletteButtonState(index);
}

void FlipButton(COrtavelDlg& dlg, int index)
{
    SetButton(dlg, index, IsDown(index) ? BUTTON_UP : BUTTON_DOWN);
}

// Puts a button down (with its image) when it is up, and redraws so that
// what it shows appears.
void EnsureButtonDown(COrtavelDlg& dlg, int index)
{
    if (IsDown(index))
        return;
    SetButton(dlg, index, BUTTON_DOWN);
    dlg.RedrawScene();
}

// A changed radio state must not be painted over by an old hover image.
void ForgetHighlight()
{
    g_HighlightButton = PALETTE_NONE;
    g_PrevHighlightButton = PALETTE_NONE;
}

void SelectInGroup(COrtavelDlg& dlg, std::span<const int> group, int index)
{
    for (int member : group)
        SetButton(dlg, member, member == index ? BUTTON_DOWN : BUTTON_UP);
    ForgetHighlight();
}

void PaintDimensionLockBoxes(COrtavelDlg& dlg)
{
    dlg.PaintLockBoxes(1, kDimensionFieldCount);
}

// ---------------------------------------------------------------------------
// Editing tools and the dimension panel

// A lamp taken by the lamp tool is let go when a tool whose row says so is
// chosen; with the lamps lit its marks vanish at once.
void LetGoOfLamp(COrtavelDlg& dlg)
{
    if (!CurrentToolRow().movesLamps || !IsDown(PALETTE_LIGHTING))
        return;
    g_LampGrabbed = 0;
    g_CurrentTool = TOOL_POLYGON;
    dlg.RedrawScene();
}

void SelectToolButton(COrtavelDlg& dlg, int index)
{
    for (const PaletteButton& button : PaletteButtons())
        if (IsToolButton(button.index))
            SetButton(dlg, button.index, button.index == index ? BUTTON_DOWN : BUTTON_UP);
    ForgetHighlight();
}

enum class LampRelease { Apply, Skip };

void SelectTool(COrtavelDlg& dlg, int button, LampRelease lampRelease)
{
    const ToolRow* row = ToolRowOfButton(button);
    if (row == nullptr)
        return;
    if (lampRelease == LampRelease::Apply && row->letsGoOfLamp)
        LetGoOfLamp(dlg);
    SelectToolButton(dlg, button);
    const int previousTool = g_CurrentTool;
    g_CurrentTool = CurrentToolValue(*row);
    dlg.SetUpDimensionFields(button, previousTool);
    if (row->movesLamps)
        dlg.DrawLampMarks();
}

// ---------------------------------------------------------------------------
// Colour swatches

struct SwatchTarget {
    int* state;
    void (COrtavelDlg::*paint)();
    COLORREF COrtavelDlg::*color;
    double* red;
    double* green;
    double* blue;
    const char* caption;
    bool isBackground;
};

const SwatchTarget kDrawingSwatch = {&g_DrawingSwatchState, &COrtavelDlg::PaintDrawingColorSwatch,
                                     &COrtavelDlg::m_DrawingColor, &g_DrawingColorR, &g_DrawingColorG,
                                     &g_DrawingColorB, kDrawingColorCaption, false};
const SwatchTarget kBackgroundSwatch = {&g_BackgroundSwatchState, &COrtavelDlg::PaintBackgroundColorSwatch,
                                        &COrtavelDlg::m_BackgroundColor, &g_BackgroundColorR, &g_BackgroundColorG,
                                        &g_BackgroundColorB, kBackgroundColorCaption, true};

int TruncatedByte(double fraction) { return static_cast<int>(fraction * kColorByteScale); }

void ShowSwatchPressed(COrtavelDlg& dlg, const SwatchTarget& target, bool upper)
{
    *target.state = SWATCH_NORMAL;
    (dlg.*target.paint)();
    *target.state = upper ? SWATCH_UPPER_PRESSED : SWATCH_LOWER_PRESSED;
    (dlg.*target.paint)();
}

// The system colour dialog gives bytes; the model keeps fractions.
bool ChooseWithColorDialog(COrtavelDlg& dlg, const SwatchTarget& target)
{
    CColorDialog dialog(dlg.*target.color, 0, &dlg);
    if (dialog.DoModal() != IDOK)
        return false;
    const COLORREF chosen = dialog.GetColor();
    dlg.*target.color = chosen;
    *target.red = GetRValue(chosen) / kColorByteScale;
    *target.green = GetGValue(chosen) / kColorByteScale;
    *target.blue = GetBValue(chosen) / kColorByteScale;
    return true;
}

struct ColorFractions {
    double red, green, blue;
};

ColorFractions CurrentColorOf(const SwatchTarget& target) { return {*target.red, *target.green, *target.blue}; }

bool ChooseWithSliders(COrtavelDlg& dlg, const SwatchTarget& target, ColorFractions start)
{
    CColor_Ris dialog(&dlg);
    dialog.m_Caption = target.caption;
    dialog.m_Red = start.red;
    dialog.m_Green = start.green;
    dialog.m_Blue = start.blue;
    if (dialog.DoModal() != IDOK)
        return false;
    *target.red = dialog.m_Red;
    *target.green = dialog.m_Green;
    *target.blue = dialog.m_Blue;
    dlg.*target.color = RGB(TruncatedByte(dialog.m_Red), TruncatedByte(dialog.m_Green), TruncatedByte(dialog.m_Blue));
    return true;
}

void ApplyBackgroundColor(COrtavelDlg& dlg)
{
    glClearColor(static_cast<GLfloat>(g_BackgroundColorR), static_cast<GLfloat>(g_BackgroundColorG),
                 static_cast<GLfloat>(g_BackgroundColorB), 0.0f);
    dlg.RedrawScene();
}

void PressSwatch(COrtavelDlg& dlg, const SwatchTarget& target, const COrtavelDlg::SplitButtonRects& rects,
                 CPoint point)
{
    const bool upper = rects.upper.PtInRect(point);
    ShowSwatchPressed(dlg, target, upper);
    const bool chosen =
        upper ? ChooseWithColorDialog(dlg, target) : ChooseWithSliders(dlg, target, CurrentColorOf(target));
    if (chosen && target.isBackground)
        ApplyBackgroundColor(dlg);
}

// ---------------------------------------------------------------------------
// The positions' press handlers; every tool button chooses its tool's row

using PressHandler = void (*)(COrtavelDlg& dlg, int index, CPoint point);

void PressUndo(COrtavelDlg& dlg, int, CPoint)
{
    if (g_UndoAvailable != 1)
        return;
    dlg.ShowPaletteImageFor(PALETTE_UNDO, FindPaletteButton(PALETTE_UNDO)->downImage);
    g_UndoPressed = 1;
}

// The redo position only acts while g_RedoAvailable is 1, which nothing sets.
void PressRedo(COrtavelDlg&, int, CPoint) {}

void PressRenderMode(COrtavelDlg& dlg, int index, CPoint)
{
    if (IsDown(index))
        return;
    SelectInGroup(dlg, kRenderModeGroup, index);
    glPolygonMode(GL_FRONT_AND_BACK, index == PALETTE_WIREFRAME ? GL_LINE : GL_FILL);
    dlg.RedrawScene();
}

// Toggles whose state the other parts read.
void PressPlainToggle(COrtavelDlg& dlg, int index, CPoint) { FlipButton(dlg, index); }

void PressRedrawingToggle(COrtavelDlg& dlg, int index, CPoint)
{
    FlipButton(dlg, index);
    dlg.RedrawScene();
}

void PressLighting(COrtavelDlg& dlg, int index, CPoint)
{
    FlipButton(dlg, index);
    if (IsDown(index)) {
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
    if (!IsDown(index) && IsDown(PALETTE_PERSPECTIVE))
        return;
    PressRedrawingToggle(dlg, index, {});
}

void PressSmoothShading(COrtavelDlg& dlg, int index, CPoint)
{
    if (!IsDown(index)) {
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
    FlipButton(dlg, index);
    if (!IsDown(index) && IsDown(PALETTE_MOTION_BOUNDS_TOOL))
        SelectTool(dlg, PALETTE_POLYGON_TOOL, LampRelease::Skip);
    dlg.RedrawScene();
}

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
    if (IsDown(index))
        return;
    SelectInGroup(dlg, kViewToolGroup, index);
    g_ViewTool = ViewToolOf(index);
}

int PlaneOf(int index)
{
    switch (index) {
    case PALETTE_PLANE_YZ: return PLANE_YZ;
    case PALETTE_PLANE_ZX: return PLANE_ZX;
    default: return PLANE_YX;
    }
}

void PressPlane(COrtavelDlg& dlg, int index, CPoint)
{
    if (IsDown(index))
        return;
    dlg.SelectDrawingPlane(PlaneOf(index));
}

void PressDrawingColor(COrtavelDlg& dlg, int, CPoint point)
{
    PressSwatch(dlg, kDrawingSwatch, dlg.m_DrawingSwatchRects, point);
}

void PressBackgroundColor(COrtavelDlg& dlg, int, CPoint point)
{
    PressSwatch(dlg, kBackgroundSwatch, dlg.m_BackgroundSwatchRects, point);
}

void PressTool(COrtavelDlg& dlg, int index, CPoint)
{
    // A button already down acts again only where each press restarts the
    // tool's panel.
    const ToolRow* row = ToolRowOfButton(index);
    if (IsDown(index) && !(row != nullptr && row->choosableAgain))
        return;
    SelectTool(dlg, index, LampRelease::Apply);
}

void PressProjection(COrtavelDlg& dlg, int index, CPoint)
{
    if (IsDown(index))
        return;
    SelectInGroup(dlg, kProjectionGroup, index);
    dlg.SwitchProjection();
}

void PressFillMode(COrtavelDlg& dlg, int index, CPoint)
{
    if (IsDown(index))
        return;
    SelectInGroup(dlg, kFillModeGroup, index);
}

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

struct PalettePress {
    int index;
    PressHandler handler;
};

const PalettePress kPressOrder[] = {
    {PALETTE_UNDO, PressUndo},
    {PALETTE_REDO, PressRedo},
    {PALETTE_WIREFRAME, PressRenderMode},
    {PALETTE_SOLID, PressRenderMode},
    {PALETTE_AXIS_MAGNET, PressPlainToggle},
    {PALETTE_SNAP_MAGNET, PressPlainToggle},
    {PALETTE_MOVE_AXES, PressViewTool},
    {PALETTE_ROTATE_VIEW, PressViewTool},
    {PALETTE_ZOOM, PressViewTool},
    {PALETTE_PAN, PressViewTool},
    {PALETTE_ZOOM_FRAME, PressViewTool},
    {PALETTE_PLANE_YX, PressPlane},
    {PALETTE_PLANE_YZ, PressPlane},
    {PALETTE_PLANE_ZX, PressPlane},
    {PALETTE_DRAWING_COLOR, PressDrawingColor},
    {PALETTE_BACKGROUND_COLOR, PressBackgroundColor},
    {PALETTE_LIGHTING, PressLighting},
    {PALETTE_ALIGNMENT_LINES, PressPlainToggle},
    {PALETTE_SHOW_SNAP_POINTS, PressRedrawingToggle},
    {PALETTE_SHOW_AXES, PressShowAxes},
    {PALETTE_SMOOTH_SHADING, PressSmoothShading},
    {PALETTE_PARALLEL, PressProjection},
    {PALETTE_PERSPECTIVE, PressProjection},
    {PALETTE_SHOW_CAMERA, PressShowCamera},
    {PALETTE_FILL_COLOR, PressFillMode},
    {PALETTE_FILL_TEXTURE, PressFillMode},
    {PALETTE_TEXTURE, PressTextureButton},
    {PALETTE_SOLID_BODY, PressPlainToggle},
};

bool SomethingLeftToUndo()
{
    return (g_PointCount != 0 && g_UndoKind == UNDO_POLYGON) ||
           (g_LastViewBoxGroup > -1 && g_UndoKind == UNDO_VIEW_BOX);
}

// The rotation display restarts when the plane changes under a rotation.
void ResetRotationDisplay(COrtavelDlg& dlg)
{
    static const int kRotationLocks[kDimensionFieldSlots] = {BUTTON_UNUSED, BUTTON_UNUSED, BUTTON_UP,
                                                             BUTTON_UNUSED, BUTTON_UNUSED};
    g_RotationAngle = 0;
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

PressHandler HandlerOf(int index)
{
    if (IsToolButton(index))
        return PressTool;
    for (const PalettePress& press : kPressOrder)
        if (press.index == index)
            return press.handler;
    return nullptr;
}

}  // namespace

void PressPalette(COrtavelDlg& dlg, CPoint point)
{
    for (const PaletteButton& button : PaletteButtons()) {
        if (!dlg.m_ButtonRects[button.index].PtInRect(point))
            continue;
        if (const PressHandler handler = HandlerOf(button.index))
            handler(dlg, button.index, point);
        return;
    }
}

void PutPaletteButtonDown(COrtavelDlg& dlg, int index) { EnsureButtonDown(dlg, index); }

void ChoosePaletteTool(COrtavelDlg& dlg, int index) { SelectTool(dlg, index, LampRelease::Apply); }

void SelectFillMode(COrtavelDlg& dlg, int index)
{
    PressFillMode(dlg, index, {});
}

bool ChooseDrawingColorFrom(COrtavelDlg& dlg, double red, double green, double blue)
{
    ShowSwatchPressed(dlg, kDrawingSwatch, false);
    const bool chosen = ChooseWithSliders(dlg, kDrawingSwatch, {red, green, blue});
    g_DrawingSwatchState = SWATCH_NORMAL;
    dlg.PaintDrawingColorSwatch();
    return chosen;
}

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

bool COrtavelDlg::SelectDrawingPlane(int plane, bool fromPalette)
{
    if (g_PolygonInProgress == 1) {
        if (MessageBox(kFinishPolygonForPlaneQuestion, "", MB_YESNO) != IDYES)
            return false;
        CloseOpenPolygon();
        if (g_PolygonInProgress == 1)  // the stream had no room for the closing point
            return false;
    }
    if (fromPalette) {
        g_GrabbedHandle = HANDLE_POSITION;
        if (CurrentToolRow().rotates && g_RotationPlane != plane)
            ResetRotationDisplay(*this);
    }
    ApplyPlanePreset(plane);
    ForgetHighlight();
    return true;
}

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
    g_PointViewOffsetX[slot] = g_PolygonFirstOffsetX;
    g_PointViewOffsetY[slot] = g_PolygonFirstOffsetY;
    g_PointViewOffsetZ[slot] = g_PolygonFirstOffsetZ;
    if (IsDown(PALETTE_FILL_TEXTURE)) {
        FinishPolygon();
    } else {
        g_PolygonTextured[slot] = 0;
        g_CellsOnly = 1;
        FinishPolygon();
        g_CellsOnly = 0;
    }
    g_PolygonInProgress = 0;
}

void COrtavelDlg::SetUpDimensionFields(int paletteIndex, int previousTool)
{
    const ToolRow* row = ToolRowOfButton(paletteIndex);
    if (row == nullptr)
        return;
    const ToolRow* previous = FindToolRow(previousTool);
    const bool keepsRotation = row->rotates && previous != nullptr && previous->rotates;
    for (int k = 1; k <= kDimensionFieldCount; ++k) {
        g_DimensionCaption[k] = row->captions[k - 1];
        if (!(keepsRotation && k == kAngleField))
            g_DimensionValue[k] = 0;
    }
    if (row->rotates && !keepsRotation)
        g_RotationAngle = 0;
    UpdateData(FALSE);
    for (int k = 1; k <= kDimensionFieldCount; ++k) {
        g_DimensionFixed[k] = 0;
        g_Palette.DimensionFieldButton[k] = row->locks[k - 1];
    }
    g_DimensionFixedMask = 0;
    if (g_DimensionPanelShown == 1)
        PaintDimensionLockBoxes(*this);
    if (row->chosen != nullptr)
        row->chosen(*this);
}
