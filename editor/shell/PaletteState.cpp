// The palette's state operations: buttons, radio groups, the editing tool and
// the colour swatches, each change shown on the palette as it is made.
#include "shell/PaletteState.h"

#include "platform/qt/CommonDialogs.h"
#include "platform/GL.h"
#include "shell/Color_Ris.h"
#include "shell/OrtavelDlg.h"
#include "shell/PaletteTable.h"
#include "shell/ToolTable.h"

namespace {

// Converts between the 0..255 channels of COLORREF and the 0..1 fractions the model keeps. For
// example, 128 becomes about 0.502, and 0.502 times 255 is 128.01, which truncates back to 128.
constexpr double kColorByteScale = 255.0;

// Title given to the slider dialog through SwatchTarget::caption, one per swatch.
constexpr char kDrawingColorCaption[] = "Цвет рисунка";
constexpr char kBackgroundColorCaption[] = "Цвет фона";

// The fill-colour and fill-texture buttons form a radio group: SelectFillMode puts exactly one of
// them down.
constexpr int kFillModeGroup[] = {PALETTE_FILL_COLOR, PALETTE_FILL_TEXTURE};

// Returns a reference into g_Palette through the table row's pointer-to-member, so assigning to it
// changes the model's state directly.
int& PaletteButtonState(int index) { return g_Palette.*(FindPaletteButton(index)->state); }

// ---------------------------------------------------------------------------
// Editing tools

// A lamp taken by the lamp tool is let go when a tool whose row says so is
// chosen; with the lamps lit its marks vanish at once.
void LetGoOfLamp(COrtavelDlg& dlg)
{
    // Acts only when the current tool's row moves lamps and lighting is on. Resetting
    // g_CurrentTool here is temporary: SelectPaletteTool overwrites it with the new tool right
    // after.
    if (!CurrentToolRow().movesLamps || !PaletteButtonDown(PALETTE_LIGHTING))
        return;
    g_LampGrabbed = 0;
    g_CurrentTool = TOOL_POLYGON;
    dlg.RedrawScene();
}

// Every tool button is written, not just the old and new ones, so exactly one tool button ends up
// down.
void SelectToolButton(COrtavelDlg& dlg, int index)
{
    for (const PaletteButton& button : PaletteButtons())
        if (IsToolButton(button.index))
            SetPaletteButton(dlg, button.index, button.index == index ? BUTTON_DOWN : BUTTON_UP);
    ForgetPaletteHighlight();
}

// ---------------------------------------------------------------------------
// Colour swatches

struct SwatchTarget {
    // Each field points at the global or member one swatch uses. This lets ShowSwatchPressed, both
    // choose functions and PressColorSwatch serve either swatch through one SwatchTarget.
    int* state;
    // Called as (dlg.*paint)(). The painter reads *state, so state must be set first.
    void (COrtavelDlg::*paint)();
    // The COLORREF the painter fills with. It and the red/green/blue fractions must both change on
    // every choice or the swatch and model disagree.
    COLORREF COrtavelDlg::*color;
    COrtavelDlg::SplitButtonRects COrtavelDlg::*rects;
    double* red;
    double* green;
    double* blue;
    const char* caption;
    // Only the background needs glClearColor and an immediate redraw after a choice.
    bool isBackground;
};

const SwatchTarget kDrawingSwatch = {&g_DrawingSwatchState,
                                     &COrtavelDlg::PaintDrawingColorSwatch,
                                     &COrtavelDlg::m_DrawingColor,
                                     &COrtavelDlg::m_DrawingSwatchRects,
                                     &g_DrawingColorR,
                                     &g_DrawingColorG,
                                     &g_DrawingColorB,
                                     kDrawingColorCaption,
                                     false};
const SwatchTarget kBackgroundSwatch = {&g_BackgroundSwatchState,
                                        &COrtavelDlg::PaintBackgroundColorSwatch,
                                        &COrtavelDlg::m_BackgroundColor,
                                        &COrtavelDlg::m_BackgroundSwatchRects,
                                        &g_BackgroundColorR,
                                        &g_BackgroundColorG,
                                        &g_BackgroundColorB,
                                        kBackgroundColorCaption,
                                        true};

// Any value other than Swatch::Drawing selects the background target.
const SwatchTarget& TargetOf(Swatch swatch) { return swatch == Swatch::Drawing ? kDrawingSwatch : kBackgroundSwatch; }

// Truncates rather than rounds. For example, 0.999 times 255 is 254.745, which gives 254, while
// 1.0 gives 255.
int TruncatedByte(double fraction) { return static_cast<int>(fraction * kColorByteScale); }

// The normal paint comes first because PaintSwatch wipes the surrounding bevel only in
// SWATCH_NORMAL, which clears a hover frame left from before the press. The pressed half is then
// drawn on top.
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
    // The system dialog opens on the swatch's current COLORREF. On cancel, neither the colour nor
    // the fractions change.
    CColorDialog dialog(dlg.*target.color, 0, &dlg);
    if (dialog.DoModal() != IDOK)
        return false;
    // Each byte is divided by 255 for the model: 255 gives 1.0 and 0 gives 0.0.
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

// `start` may differ from the target's current colour, as in ChooseDrawingColorFrom. On cancel the
// target is untouched.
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
    // The fractions stay exact in the model, but the swatch's COLORREF gets truncated bytes.
    dlg.*target.color = RGB(TruncatedByte(dialog.m_Red), TruncatedByte(dialog.m_Green), TruncatedByte(dialog.m_Blue));
    return true;
}

// The new fractions are set as the GL clear colour with alpha 0, then the scene is redrawn so the
// background shows at once.
void ApplyBackgroundColor(COrtavelDlg& dlg)
{
    glClearColor(static_cast<GLfloat>(g_BackgroundColorR), static_cast<GLfloat>(g_BackgroundColorG),
                 static_cast<GLfloat>(g_BackgroundColorB), 0.0f);
    dlg.RedrawScene();
}

}  // namespace

// ---------------------------------------------------------------------------
// Buttons and radio groups

bool PaletteButtonDown(int index) { return PaletteButtonState(index) == BUTTON_DOWN; }

// The model is written before the image is shown, so ShowPaletteButtonState displays the new
// state.
void SetPaletteButton(COrtavelDlg& dlg, int index, int state)
{
    PaletteButtonState(index) = state;
    dlg.ShowPaletteButtonState(index);
}

void FlipPaletteButton(COrtavelDlg& dlg, int index)
{
    SetPaletteButton(dlg, index, PaletteButtonDown(index) ? BUTTON_UP : BUTTON_DOWN);
}

// Clears both globals without repainting. The next HighlightPaletteButton then has no previous
// position to restore over a state just changed.
void ForgetPaletteHighlight()
{
    g_HighlightButton = PALETTE_NONE;
    g_PrevHighlightButton = PALETTE_NONE;
}

// Every member is repainted, including those already in the right state.
void SelectInPaletteGroup(COrtavelDlg& dlg, std::span<const int> group, int index)
{
    for (int member : group)
        SetPaletteButton(dlg, member, member == index ? BUTTON_DOWN : BUTTON_UP);
    ForgetPaletteHighlight();
}

// An already-down button is left alone and causes no redraw.
void PutPaletteButtonDown(COrtavelDlg& dlg, int index)
{
    if (PaletteButtonDown(index))
        return;
    SetPaletteButton(dlg, index, BUTTON_DOWN);
    dlg.RedrawScene();
}

// A press on the mode already down returns early, so nothing is repainted and the hover highlight
// survives.
void SelectFillMode(COrtavelDlg& dlg, int index)
{
    if (PaletteButtonDown(index))
        return;
    SelectInPaletteGroup(dlg, kFillModeGroup, index);
}

// ---------------------------------------------------------------------------
// Editing tools

void SelectPaletteTool(COrtavelDlg& dlg, int button, LampRelease lampRelease)
{
    // Buttons without a tool row are ignored entirely.
    const ToolRow* row = ToolRowOfButton(button);
    if (row == nullptr)
        return;
    // Must run before the tool changes, because LetGoOfLamp checks the row of the tool still
    // current.
    if (lampRelease == LampRelease::Apply && row->letsGoOfLamp)
        LetGoOfLamp(dlg);
    SelectToolButton(dlg, button);
    // Captured before the change so SetUpDimensionFields can tell whether both the old and new
    // tools rotate.
    const int previousTool = g_CurrentTool;
    g_CurrentTool = CurrentToolValue(*row);
    dlg.SetUpDimensionFields(button, previousTool);
    // Lamp marks are drawn only after the lamp-moving tool has become current.
    if (row->movesLamps)
        dlg.DrawLampMarks();
}

void ChoosePaletteTool(COrtavelDlg& dlg, int index) { SelectPaletteTool(dlg, index, LampRelease::Apply); }

// Worked case: going from one rotating tool to another keeps field kAngleField's value and
// g_RotationAngle. Going from a non-rotating tool to a rotating one zeroes every field and the
// rotation angle. All captions, lock states and fixed flags come from the new row.
void COrtavelDlg::SetUpDimensionFields(int paletteIndex, int previousTool)
{
    const ToolRow* row = ToolRowOfButton(paletteIndex);
    if (row == nullptr)
        return;
    const ToolRow* previous = FindToolRow(previousTool);
    const bool keepsRotation = row->rotates && previous != nullptr && previous->rotates;
    // Fields are numbered 1..kDimensionFieldCount while the row's captions and locks are 0-based,
    // hence k - 1.
    for (int k = 1; k <= kDimensionFieldCount; ++k) {
        g_DimensionCaption[k] = row->captions[k - 1];
        if (!(keepsRotation && k == kAngleField))
            g_DimensionValue[k] = 0;
    }
    if (row->rotates && !keepsRotation)
        g_RotationAngle = 0;
    // Pushes the new captions and values into the dialog's controls before the lock states are
    // reset.
    UpdateData(FALSE);
    for (int k = 1; k <= kDimensionFieldCount; ++k) {
        g_DimensionFixed[k] = 0;
        g_Palette.DimensionFieldButton[k] = row->locks[k - 1];
    }
    // The new tool starts with no field fixed. Lock boxes are repainted only while the dimension
    // panel is shown.
    g_DimensionFixedMask = 0;
    if (g_DimensionPanelShown == 1)
        PaintLockBoxes(1, kDimensionFieldCount);
    // The row's hook runs last, after the fields and lock boxes are set up.
    if (row->chosen != nullptr)
        row->chosen(*this);
}

// ---------------------------------------------------------------------------
// Colour swatches

void PressColorSwatch(COrtavelDlg& dlg, Swatch swatch, CPoint point)
{
    // Only a point inside the upper rectangle opens the system dialog. Any other point opens the
    // slider dialog on the current colour.
    const SwatchTarget& target = TargetOf(swatch);
    const bool upper = (dlg.*target.rects).upper.PtInRect(point);
    ShowSwatchPressed(dlg, target, upper);
    const bool chosen =
        upper ? ChooseWithColorDialog(dlg, target) : ChooseWithSliders(dlg, target, CurrentColorOf(target));
    // A drawing-colour choice only updates the stored colour. A background choice is also applied
    // to GL and redrawn.
    if (chosen && target.isBackground)
        ApplyBackgroundColor(dlg);
}

// The swatch goes back to its normal look whether the dialog was accepted or cancelled.
bool ChooseDrawingColorFrom(COrtavelDlg& dlg, double red, double green, double blue)
{
    ShowSwatchPressed(dlg, kDrawingSwatch, false);
    const bool chosen = ChooseWithSliders(dlg, kDrawingSwatch, {red, green, blue});
    g_DrawingSwatchState = SWATCH_NORMAL;
    dlg.PaintDrawingColorSwatch();
    return chosen;
}
