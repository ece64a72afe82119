// The owner-drawn parts of the palette: the drawing-colour and
// background-colour swatches, the texture button and the lock boxes of the
// dimension fields.
// A line from a to b covers a up to, not including, b, as LineTo draws it.
#include "shell/PalettePainting.h"

#include "shell/OrtavelDlg.h"
#include "shell/PaletteTable.h"

int g_DimensionRepaint[kDimensionFieldSlots] = {};
int g_DimensionHover[kDimensionFieldSlots] = {};

namespace {

struct Segment {
    CPen* pen;
    int x1, y1, x2, y2;
};

// Swatch lines relative to the swatch's corner. The upper part (rows 0..14)
// shows the colour inside a thin sunken frame; the lower part carries the
// swatches' slider glyph or the texture button's arrow.
const Segment kUpperSunkenFrame[] = {
    {&g_ShadowPen, 0, 0, 0, 14},
    {&g_ShadowPen, 0, 0, 31, 0},
    {&g_HighlightPen, 31, 0, 31, 15},
    {&g_HighlightPen, 0, 14, 31, 14},
};
const Segment kSliderGlyph[] = {
    {&g_SwatchHoverPen, 4, 19, 28, 19}, {&g_ShadowPen, 3, 18, 28, 18},    {&g_ShadowPen, 3, 18, 3, 20},
    {&g_HighlightPen, 3, 20, 28, 20},   {&g_HighlightPen, 28, 18, 28, 21}, {&g_SwatchHoverPen, 21, 18, 21, 21},
    {&g_ShadowPen, 20, 17, 20, 21},     {&g_ShadowPen, 20, 17, 22, 17},    {&g_HighlightPen, 22, 17, 22, 21},
    {&g_HighlightPen, 20, 21, 23, 21},
};
// A small downward arrow centred in the lower part: the properties open there.
const Segment kArrowGlyph[] = {
    {&g_ShadowPen, 12, 17, 21, 17},
    {&g_ShadowPen, 13, 18, 20, 18},
    {&g_ShadowPen, 14, 19, 19, 19},
    {&g_ShadowPen, 15, 20, 18, 20},
    {&g_ShadowPen, 16, 21, 17, 21},
};
const Segment kSwatchHover[] = {
    {&g_HighlightPen, 0, 0, 0, 14},  {&g_HighlightPen, 0, 15, 0, 23}, {&g_HighlightPen, 0, 15, 32, 15},
    {&g_HighlightPen, 0, 0, 31, 0},  {&g_ShadowPen, 31, 0, 31, 15},   {&g_ShadowPen, 31, 16, 31, 24},
    {&g_ShadowPen, 0, 14, 31, 14},   {&g_ShadowPen, 0, 23, 31, 23},
};
const Segment kSwatchUpperPressed[] = {
    {&g_ShadowPen, 1, 1, 1, 13},
    {&g_ShadowPen, 1, 1, 30, 1},
    {&g_HighlightPen, 30, 1, 30, 14},
    {&g_HighlightPen, 1, 13, 30, 13},
};
const Segment kSwatchLowerPressed[] = {
    {&g_ShadowPen, 0, 15, 0, 23},
    {&g_ShadowPen, 0, 15, 32, 15},
    {&g_HighlightPen, 31, 16, 31, 24},
    {&g_HighlightPen, 0, 23, 31, 23},
};

// Lock-box lines relative to the box's corner.
const Segment kLockSunkenFrame[] = {
    {&g_ShadowPen, 11, 0, 0, 0},      {&g_ShadowPen, 0, 0, 0, 12},
    {&g_HighlightPen, 0, 12, 12, 12}, {&g_HighlightPen, 12, 12, 12, -1},
};
const Segment kLockFixedMark[] = {
    // An inner bevel, then a tick.
    {&g_DarkPen, 10, 1, 1, 1},        {&g_DarkPen, 1, 1, 1, 11},
    {&g_HighlightPen, 1, 11, 11, 11}, {&g_HighlightPen, 11, 11, 11, 0},
    {&g_FieldPen, 2, 2, 6, 10},       {&g_FieldPen, 6, 10, 9, 2},
};
const Segment kLockRaisedFrame[] = {
    {&g_HighlightPen, 11, 0, 0, 0},  {&g_HighlightPen, 0, 0, 0, 12},
    {&g_ShadowPen, 0, 12, 12, 12},   {&g_ShadowPen, 12, 12, 12, -1},
};

constexpr int kSwatchWidth = 32;
constexpr int kSwatchHeight = 24;
constexpr CRect kSwatchColorPart(1, 1, 31, 14);
constexpr COLORREF kTextureButtonFace = RGB(255, 255, 255);

template <std::size_t N>
void DrawSegments(CDC& dc, CPoint origin, const Segment (&segments)[N])
{
    for (const Segment& s : segments) {
        dc.SelectObject(s.pen);
        dc.MoveTo(origin.x + s.x1, origin.y + s.y1);
        dc.LineTo(origin.x + s.x2, origin.y + s.y2);
    }
}

template <std::size_t N>
void PaintSwatch(COrtavelDlg& dlg, CPoint origin, COLORREF color, int state, const Segment (&glyph)[N])
{
    CClientDC dc(&dlg);
    CPen* previousPen = dc.SelectObject(&g_ShadowPen);
    if (state == SWATCH_NORMAL) {
        // Wipes the bevel a hover or a press left around the swatch.
        CRect frame(origin.x - 1, origin.y - 1, origin.x + kSwatchWidth + 1, origin.y + kSwatchHeight + 1);
        dc.FillRect(&frame, &dlg.m_FaceBrush);
    }
    CRect colorPart = kSwatchColorPart;
    colorPart.OffsetRect(origin.x, origin.y);
    dc.FillSolidRect(&colorPart, color);
    DrawSegments(dc, origin, glyph);
    DrawSegments(dc, origin, kUpperSunkenFrame);
    switch (state) {
    case SWATCH_HOVER:
        DrawSegments(dc, origin, kSwatchHover);
        break;
    case SWATCH_UPPER_PRESSED:
        DrawSegments(dc, origin, kSwatchUpperPressed);
        break;
    case SWATCH_LOWER_PRESSED:
        DrawSegments(dc, origin, kSwatchLowerPressed);
        break;
    default:
        break;
    }
    dc.SelectObject(previousPen);
}

void PaintLockBox(COrtavelDlg& dlg, CDC& dc, int field)
{
    const CPoint corner(g_DimensionLockX[field], g_DimensionLockY[field]);
    const int state = g_Palette.DimensionFieldButton[field];
    const bool hovered = g_DimensionHover[field] == 1;
    // A hovered box that is unused or fixed keeps its fill under the raised frame.
    if (!hovered || state == BUTTON_UP) {
        const CRect box(corner.x, corner.y, corner.x + kLockBoxSize, corner.y + kLockBoxSize);
        dc.FillSolidRect(&box, state == BUTTON_UNUSED ? dlg.m_LockUnusedColor : dlg.m_LockUsedColor);
    }
    DrawSegments(dc, corner, kLockSunkenFrame);
    if (state == BUTTON_DOWN)
        DrawSegments(dc, corner, kLockFixedMark);
    if (hovered)
        DrawSegments(dc, corner, kLockRaisedFrame);
}

}  // namespace

CPoint PaletteCorner(int paletteIndex)
{
    const PaletteButton* button = FindPaletteButton(paletteIndex);
    return button ? button->rect.TopLeft() : CPoint();
}

void COrtavelDlg::PaintDrawingColorSwatch()
{
    PaintSwatch(*this, PaletteCorner(PALETTE_DRAWING_COLOR), m_DrawingColor, g_DrawingSwatchState, kSliderGlyph);
}

void COrtavelDlg::PaintBackgroundColorSwatch()
{
    PaintSwatch(*this, PaletteCorner(PALETTE_BACKGROUND_COLOR), m_BackgroundColor, g_BackgroundSwatchState,
                kSliderGlyph);
}

// The texture split button: a white upper part that chooses the texture and
// a lower part with an arrow that opens the mapping properties.
void COrtavelDlg::PaintTextureButton()
{
    PaintSwatch(*this, PaletteCorner(PALETTE_TEXTURE), kTextureButtonFace, g_TextureButtonState, kArrowGlyph);
}

void COrtavelDlg::PaintLockBoxes(int first, int last)
{
    for (int k = first; k <= last; ++k)
        g_DimensionRepaint[k] = 1;
    PaintDimensionFields();
    for (int k = first; k <= last; ++k)
        g_DimensionRepaint[k] = 0;
}

void COrtavelDlg::PaintDimensionFields()
{
    CClientDC dc(this);
    CPen* previousPen = dc.SelectObject(&g_ShadowPen);
    for (int field = 1; field <= kDimensionFieldCount; ++field)
        if (g_DimensionRepaint[field] == 1)
            PaintLockBox(*this, dc, field);
    dc.SelectObject(previousPen);
}
