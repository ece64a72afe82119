// The palette's hover highlight and the status-line hints of its positions.
#include "shell/PalettePainting.h"

#include "shell/OrtavelDlg.h"
#include "shell/PaletteTable.h"

// Defined here. HoverImage reads it so that an undo button still held under the pointer shows its
// down image instead of its hover image.
int g_UndoPressed = 0;

namespace {

// Pairs a palette position with its status-line hint. PaletteHint scans kPaletteHints in order and
// takes the first matching index.
struct PaletteHintEntry {
    int index;
    const char* hint;
};

// The four lock boxes all report position 36, so 37-39 have no hint of their own.
const PaletteHintEntry kPaletteHints[] = {
    {PALETTE_UNDO, "Отменить"},
    {PALETTE_REDO, "Повторить"},
    {PALETTE_WIREFRAME, "Каркасное изображение"},
    {PALETTE_SOLID, "Цельное изображение"},
    {PALETTE_AXIS_MAGNET, "Магнит для привязки на уровне осей координат"},
    {PALETTE_SNAP_MAGNET, "Магнит к точкам привязок"},
    {PALETTE_MOVE_AXES, "Перенос координатных осей координат"},
    {PALETTE_ROTATE_VIEW, "Вращение чертежа"},
    {PALETTE_ZOOM, "Масштабирование"},
    {PALETTE_PAN, "Сдвиг чертежа"},
    {PALETTE_PLANE_YX, "Установить в плоскость YX"},
    {PALETTE_PLANE_YZ, "Установить в плоскость YZ"},
    {PALETTE_PLANE_ZX, "Установить в плоскость ZX"},
    {PALETTE_ZOOM_FRAME, "Увеличить во весь экран выделением рамкой"},
    {PALETTE_DRAWING_COLOR, "Выбор цвета рисунка"},
    {PALETTE_BACKGROUND_COLOR, "Выбор цвета фона"},
    {PALETTE_LIGHTING, "Подсветка чертежа лампами"},
    {PALETTE_LAMP_TOOL, "Передвижение ламп подсветки чертежа"},
    {PALETTE_POLYGON_TOOL, "Чертить полигоны"},
    {PALETTE_SNAP_POINT_TOOL, "Установить точки привязки"},
    {PALETTE_ALIGNMENT_LINES, "Показывать выравнивающие линии"},
    {PALETTE_SHOW_SNAP_POINTS, "Показывать установленные точки привязок"},
    {PALETTE_VIEW_BOX_TOOL, "Разбивать на отдельные боксы"},
    {PALETTE_SHOW_AXES, "Показывать координатные оси"},
    {PALETTE_MOVE_POLYGONS_TOOL, "Сдвиг выделеных полигонов"},
    {PALETTE_ROTATE_VERTICES_TOOL, "Вращение выделеных вершин вокруг координатных осей"},
    {PALETTE_SMOOTH_SHADING, "Повершинная закраска полигонов"},
    {PALETTE_PARALLEL, "Паралельная проекция"},
    {PALETTE_PERSPECTIVE, "Перспективная проекция"},
    {PALETTE_CAMERA_TOOL, "Перенос и разворот камеры, объектов и шарниров"},
    {PALETTE_SHOW_CAMERA, "Показать камеру, место вставки объектов и шарниры"},
    {PALETTE_FILL_COLOR, "Закрасить полигон цветом"},
    {PALETTE_FILL_TEXTURE, "Натянуть на полигон текстуру"},
    {PALETTE_TEXTURE, "Выбор текстуры и ее параметры"},
    {PALETTE_MOTION_BOUNDS_TOOL, "Установить границы движения AO"},
    {PALETTE_DIMENSION_FIELD_1, "Закрепить введенное значение"},
    {PALETTE_FRAME_SELECT_TOOL, "Выделить рамкой"},
    {PALETTE_EDGE_SELECT_TOOL, "Выделить наведением на ребро полигона"},
    {PALETTE_SHAPE_TOOL, "Чертить стандартную фигуру"},
    {PALETTE_DEFORM_TOOL, "Сдвиг выделеных вершин"},
    {PALETTE_SPLIT_TOOL, "Деление полигона по двум вершинам"},
    {PALETTE_ROTATE_POLYGONS_TOOL, "Вращение выделеных полигонов вокруг координатных осей"},
    {PALETTE_MOVE_VERTEX_TOOL, "Передвижение выделеной вершины"},
    {PALETTE_ADD_DELETE_VERTEX_TOOL, "Добавить / Удалить вершину"},
    {PALETTE_EXTRUDE_TOOL, "Вытянуть объемные полигоны"},
    {PALETTE_POPUP_MENU_TOOL, "Всплывающее меню"},
    {PALETTE_SOLID_BODY, "Твердотельный чертеж"},
};

// How a restored undo button looks when the drawing is empty.
enum class EmptyUndoLook { Inactive, Active };

// The lock boxes are the four consecutive positions 36-39, from the first dimension field's
// position to the fourth's.
bool IsLockBox(int index)
{
    return index >= PALETTE_DIMENSION_FIELD_1 && index <= PALETTE_DIMENSION_FIELD_4;
}

// Maps a lock-box position to its 1-based field, the index into g_DimensionHover and the lock-box
// arrays. For example, position 38 gives field 3.
int LockBoxField(int index)
{
    return index - PALETTE_DIMENSION_FIELD_1 + 1;
}

// Undo and redo have no state member, so they never count as down. For other buttons the
// pointer-to-member reads the button's flag in g_Palette.
bool IsDown(const PaletteButton& button)
{
    return button.state != nullptr && g_Palette.*button.state == BUTTON_DOWN;
}

// The hover flag must be set before painting because PaintLockBox reads g_DimensionHover. Passing
// the same field as first and last repaints only this box.
void RepaintLockBox(COrtavelDlg& dlg, int field, int hover)
{
    g_DimensionHover[field] = hover;
    dlg.PaintLockBoxes(field, field);
}

// Repaints an owner-drawn position (a swatch or the texture button) in `state`;
// false for the other positions.
bool PaintSplitButton(COrtavelDlg& dlg, int index, int state)
{
    // Each painter reads its state global, so the state is stored before the paint call.
    switch (index) {
    case PALETTE_DRAWING_COLOR:
        g_DrawingSwatchState = state;
        dlg.PaintDrawingColorSwatch();
        return true;
    case PALETTE_BACKGROUND_COLOR:
        g_BackgroundSwatchState = state;
        dlg.PaintBackgroundColorSwatch();
        return true;
    case PALETTE_TEXTURE:
        g_TextureButtonState = state;
        dlg.PaintTextureButton();
        return true;
    default:
        return false;
    }
}

// Worked case: undo with g_PointCount 0 gives inactiveImage when the look is Inactive and upImage
// when it is Active. A toggle that is down rests on downImage. Everything else rests on upImage.
UINT RestingImage(const PaletteButton& button, EmptyUndoLook emptyUndo)
{
    if (button.index == PALETTE_UNDO && emptyUndo == EmptyUndoLook::Inactive && g_PointCount <= 0)
        return button.inactiveImage;
    if (button.IsToggle() && IsDown(button))
        return button.downImage;
    return button.upImage;
}

// Undo held down keeps its down image under the pointer. A toggle that is down shows
// hoverDownImage. Non-toggles have 0 there and never reach that branch.
UINT HoverImage(const PaletteButton& button)
{
    if (button.index == PALETTE_UNDO && g_UndoPressed == 1)
        return button.downImage;
    if (button.IsToggle() && IsDown(button))
        return button.hoverDownImage;
    return button.hoverImage;
}

// Tried in order: a lock box loses its hover frame, an owner-drawn part goes back to
// SWATCH_NORMAL, and a table button gets its resting image. A position matching none of these is
// left unpainted.
void RestorePosition(COrtavelDlg& dlg, int index, EmptyUndoLook emptyUndo)
{
    if (IsLockBox(index)) {
        RepaintLockBox(dlg, LockBoxField(index), 0);
        return;
    }
    if (PaintSplitButton(dlg, index, SWATCH_NORMAL))
        return;
    if (const PaletteButton* button = FindPaletteButton(index))
        dlg.ShowPaletteImageFor(index, RestingImage(*button, emptyUndo));
}

// Same dispatch as RestorePosition but with the hover look: the raised frame on a lock box,
// SWATCH_HOVER on owner-drawn parts, and HoverImage on table buttons.
void ShowHover(COrtavelDlg& dlg, int index)
{
    if (IsLockBox(index)) {
        RepaintLockBox(dlg, LockBoxField(index), 1);
        return;
    }
    if (PaintSplitButton(dlg, index, SWATCH_HOVER))
        return;
    if (const PaletteButton* button = FindPaletteButton(index))
        dlg.ShowPaletteImageFor(index, HoverImage(*button));
}

}  // namespace

// Positions 37-39 and any position missing from kPaletteHints give nullptr.
const char* PaletteHint(int paletteIndex)
{
    for (const PaletteHintEntry& entry : kPaletteHints)
        if (entry.index == paletteIndex)
            return entry.hint;
    return nullptr;
}

// Does nothing while the pointer stays on the same position, so the palette is not repainted on
// every move. Otherwise the old position is restored first, with an empty-drawing undo shown
// inactive, and then the new one is painted hovered.
void COrtavelDlg::HighlightPaletteButton()
{
    if (g_PrevHighlightButton == g_HighlightButton)
        return;
    if (g_PrevHighlightButton != PALETTE_NONE)
        RestorePosition(*this, g_PrevHighlightButton, EmptyUndoLook::Inactive);
    g_PrevHighlightButton = g_HighlightButton;
    ShowHover(*this, g_HighlightButton);
}

// Unlike HighlightPaletteButton, this restores with the Active look, so an undo button on an empty
// drawing returns to its up image here. Both globals are reset so the next highlight has nothing
// stale to restore.
void COrtavelDlg::ClearPaletteHighlight()
{
    if (g_HighlightButton != PALETTE_NONE)
        RestorePosition(*this, g_HighlightButton, EmptyUndoLook::Active);
    g_HighlightButton = PALETTE_NONE;
    g_PrevHighlightButton = PALETTE_NONE;
}

// Reads g_HoverButton, not the highlight globals. When the position has no hint, the status text
// keeps its previous value.
void COrtavelDlg::ShowPaletteHint()
{
    if (const char* hint = PaletteHint(g_HoverButton))
        g_StatusText = hint;
}
