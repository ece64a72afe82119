// The main window's layout by its size: palette strip, dimension panel,
// explorer, viewport and the bottom strip; and the two panel toggles.
#include "shell/LightmapProgress.h"
#include "shell/OrtavelDlg.h"

#include "resources/ResourceIds.h"
#include "shell/PaletteTable.h"
#include "shell/SceneRenderer.h"

#include <algorithm>

namespace {

// Room for the widest caption a tool gives the panel, "Установка границ
// движения", with the margins the field keeps beside its text.
constexpr int kCaptionWidth = 198;
constexpr int kWideValueWidth = 110;
constexpr int kNarrowValueWidth = 55;
constexpr int kNarrowLayoutMaxWidth = 1000;   // the fields go under the palette
constexpr int kWideValueMinWidth = 1200;       // from here the value edits are wide again
constexpr int kToolbarHeight = 75;
constexpr int kToolbarHeightWithFieldsBelow = 103;
constexpr int kExplorerWidth = 197;
constexpr int kFieldHeight = 15;
constexpr int kBottomStripHeight = 20;
constexpr int kViewportShiftY = 22;
constexpr int kPanelFillTop = 67;
constexpr int kStatusLineX = 5;
constexpr int kStatusLineHeight = 19;
constexpr int kStatusLineGap = 8;  // between the status line and the "X" of the first read-out

int ValueWidthFor(int width)
{
    // Wide edits fit both where the fields stand under the palette (width up to 1000) and where
    // the window is wide (1200 and up), so only 1001..1199 gets the narrow ones: 900 → 110, 1100 →
    // 55, 1300 → 110.
    return (width <= kNarrowLayoutMaxWidth || width >= kWideValueMinWidth) ? kWideValueWidth : kNarrowValueWidth;
}

void MoveControl(CWnd* parent, UINT id, int x, int y, int w, int h)
{
    // A dialog without this control has no item to move, so the call does nothing.
    if (CWnd* control = parent->GetDlgItem(static_cast<int>(id)))
        control->MoveWindow(x, y, w, h);
}

}  // namespace

void COrtavelDlg::PlaceDimensionPanel(int width, int captionWidth, int valueWidth)
{
    // Rows 16 pixels apart, one more than a field's height.
    static const int kRowY[kDimensionFieldCount] = {9, 25, 41, 57};
    // Under the palette the fields stand in two columns of two, each a
    // caption, its value and the gap before the next column's lock boxes.
    static const int kNarrowColumn[kDimensionFieldCount] = {0, 0, 1, 1};
    static const int kNarrowY[kDimensionFieldCount] = {69, 85, 69, 85};
    constexpr int kNarrowLeft = 29, kNarrowColumnGap = 27;
    // Wide layout: one column at the right edge. For width 1300, value 110 and caption 198,
    // captions start at 985 and end at 1183, values start at 1184 and end 6 pixels from the edge.
    if (width > kNarrowLayoutMaxWidth) {
        g_ToolbarHeight = kToolbarHeight;
        for (int k = 1; k <= kDimensionFieldCount; ++k) {
            g_DimensionCaptionX[k] = width - (valueWidth + captionWidth + 7);
            g_DimensionValueX[k] = width - (valueWidth + 6);
            g_DimensionCaptionY[k] = g_DimensionValueY[k] = kRowY[k - 1];
        }
        // The frame starts 20 pixels left of the captions, leaving room for the lock boxes, and 3
        // above the first row.
        MoveControl(this, IDC_DIMENSION_FRAME, g_DimensionCaptionX[1] - 20, 9 - 3, captionWidth + valueWidth + 25, 69);
    } else {
        g_ToolbarHeight = kToolbarHeightWithFieldsBelow;
        for (int k = 1; k <= kDimensionFieldCount; ++k) {
            // Narrow layout: with value 110, column 0 starts at 29 and column 1 at 29 + 198 + 1 +
            // 110 + 27 = 365.
            g_DimensionCaptionX[k] =
                kNarrowLeft + kNarrowColumn[k - 1] * (captionWidth + 1 + valueWidth + kNarrowColumnGap);
            g_DimensionValueX[k] = g_DimensionCaptionX[k] + captionWidth + 1;
            g_DimensionCaptionY[k] = g_DimensionValueY[k] = kNarrowY[k - 1];
        }
        // For value 110 the frame runs from x 9 to 678, just past column 1's value, which ends at
        // 674.
        MoveControl(this, IDC_DIMENSION_FRAME, 29 - 20, 69 - 3, 2 * valueWidth + 2 * captionWidth + 53, 37);
    }
    for (int k = 1; k <= kDimensionFieldCount; ++k) {
        // g_Dimension* arrays are 1-based while the edit arrays are 0-based. Each lock box sits 16
        // pixels left of its caption and one pixel lower, and its rectangle is kept among the
        // button rectangles from PALETTE_DIMENSION_FIELD_1 on.
        g_DimensionLockX[k] = g_DimensionCaptionX[k] - 16;
        g_DimensionLockY[k] = g_DimensionCaptionY[k] + 1;
        m_ButtonRects[PALETTE_DIMENSION_FIELD_1 + k - 1] =
            CRect(g_DimensionLockX[k], g_DimensionLockY[k], g_DimensionLockX[k] + kLockBoxSize,
                  g_DimensionLockY[k] + kLockBoxSize);
        m_DimensionCaptionEdits[k - 1].MoveWindow(g_DimensionCaptionX[k], g_DimensionCaptionY[k], captionWidth,
                                                  kFieldHeight);
        m_DimensionValueEdits[k - 1].MoveWindow(g_DimensionValueX[k], g_DimensionValueY[k], valueWidth, kFieldHeight);
    }
}

void COrtavelDlg::PlaceViewportAndExplorer()
{
    const int W = g_ClientWidth, H = g_ClientHeight, T = g_ToolbarHeight, E = g_ExplorerWidth;
    // The viewport frame starts just right of the explorer and leaves 21 pixels at the bottom for
    // the bottom strip.
    m_ViewportFrame.MoveWindow(E + 1, T, W - 1 - E, H - T - 21);
    g_ViewportShiftX = E + 1;
    g_ViewportShiftY = kViewportShiftY;
    // With no explorer the explorer and its frame are not placed here; OnExplorerPanel has already
    // shrunk them to nothing.
    if (E != 0) {
        m_Explorer.MoveWindow(3, T + 2, E - 3, H - T - 26);
        m_ExplorerFrame.MoveWindow(1, T, E + 2, H - T - 21);
    }
}

void COrtavelDlg::PlaceBottomStrip(int W, int H)
{
    const int y = H - 18;
    // The read-outs are placed from the right edge, the first one furthest left: for W = 1300 the
    // labels stand at 964, 1079 and 1194. Each edit starts 13 pixels right of its label, and its
    // frame starts 2 pixels left of the edit.
    static const int kLabelOffsets[kCursorReadoutCount] = {336, 221, 106};
    static const int kEditOffsets[kCursorReadoutCount] = {323, 208, 93};
    static const int kFrameOffsets[kCursorReadoutCount] = {325, 210, 95};
    for (int k = 0; k < kCursorReadoutCount; ++k) {
        m_CursorLabels[k].MoveWindow(W - kLabelOffsets[k], y, 10, kFieldHeight);
        m_CursorEdits[k].MoveWindow(W - kEditOffsets[k], y, 90, kFieldHeight);
        m_CursorFrames[k].MoveWindow(W - kFrameOffsets[k], H - 20, 94, 19);
    }
    // The status line takes the strip up to the read-outs: a text longer than
    // the line wraps onto a second line that its height hides.
    const int statusWidth = std::max(0, W - kLabelOffsets[0] - kStatusLineGap - kStatusLineX);
    m_StatusLine.MoveWindow(kStatusLineX, y, statusWidth, kStatusLineHeight);
}

void COrtavelDlg::SetDrawingAreaAndViewCentre()
{
    const int W = g_ClientWidth, H = g_ClientHeight, T = g_ToolbarHeight, E = g_ExplorerWidth;
    m_DrawingRect = CRect(E + 3, T + 2, W - 3, H - 24);
    g_DrawingAreaWidth = W - E;
    g_DrawingAreaHeight = H - T - kBottomStripHeight;
    // The centre lies in the area right of the explorer and below the toolbar, 10 pixels higher.
    // For W 1300, E 197, H 800, T 75 this gives (748, 427).
    g_ViewCenterX = W / 2 + E / 2;
    g_ViewCenterY = H / 2 + T / 2 - 10;
    g_ViewCenterZ = 0;
}

void COrtavelDlg::SetProgressPanelRects()
{
    // Outside a build or a pause the rectangles keep their last values.
    if (g_LightmapRendering != 1 && g_LightmapPaused != 1)
        return;
    // The buttons' window rectangles: their frames moved by the panel's inset.
    const int left = kPanelInset, top = g_ToolbarHeight + kPanelInset, bars = PanelBarsWidth(g_LightSourceCount);
    m_PauseRect = CRect(left + bars + kPanelButtonLeft, top + kPauseTop, left + bars + kPanelButtonRight,
                        top + kPauseBottom);
    m_CancelRect = CRect(left + bars + kPanelButtonLeft, top + kCancelTop, left + bars + kPanelButtonRight,
                         top + kCancelBottom);
    m_ProgressRect = CRect(left, top, left + PanelWidth(g_LightSourceCount), top + kPanelHeight);
}

void COrtavelDlg::OnSize(UINT type, int cx, int cy)
{
    SceneFrameHold frames(*this, SceneFrameHold::AtEnd::LeaveToOwedPaint);
    CDialog::OnSize(type, cx, cy);
    // A minimized window keeps the last client size and layout.
    if (type == SIZE_MINIMIZED)
        return;
    g_DimensionCaptionWidth = kCaptionWidth;
    g_DimensionValueWidth = ValueWidthFor(cx);
    const int valueWidth = g_DimensionValueWidth;
    // Taken before g_ClientHeight is overwritten below.
    const bool heightChanged = cy != g_ClientHeight;
    g_ClientWidth = cx;
    g_ClientHeight = cy;
    if (cx != g_DrawingAreaWidth || heightChanged) {
        if (g_DimensionPanelShown == 1) {
            CClientDC dc(this);
            // Clears everything below y 67 so that fields moved to new places leave no old image
            // behind.
            CRect fill(0, kPanelFillTop, cx + 1, cy + 1);
            dc.FillSolidRect(&fill, GetSysColor(COLOR_BTNFACE));
            PlaceDimensionPanel(cx, kCaptionWidth, valueWidth);
        }
        PlaceViewportAndExplorer();
        PlaceBottomStrip(cx, cy);
        Invalidate(FALSE);
    }
    // These run on every resize, even when the controls were not moved.
    SetDrawingAreaAndViewCentre();
    ApplyCurrentProjection();
    // Runs after g_ToolbarHeight is final, since the panel hangs below the toolbar.
    SetProgressPanelRects();
    if (g_ObjectsPanelShown == 1) {
        // Comes after SetDrawingAreaAndViewCentre because it narrows m_DrawingRect to end at the
        // panel.
        LayOutObjectsPanel();
    } else {
        m_ObjectPanelRect.SetRectEmpty();
        m_SplitterRect.SetRectEmpty();
    }
    // Runs after the layout, which sets g_PanelTop and g_PanelBottom.
    ClampPanelScroll();
    RedrawScene();
}

// A panel whose items fill less than half its height has an extent below 0
// and never scrolls.
void COrtavelDlg::ClampPanelScroll()
{
    // For 10 items, L 64, captions 16 and 2 columns, the items take 400; a panel 700 high takes
    // away 350, giving an extent of 50.
    g_PanelScrollExtent = (g_PanelItemCount * (g_LabelSize + g_PanelCaptionHeight)) / g_PanelColumns -
                          (g_PanelBottom - g_PanelTop) / 2;
    // The upper clamp comes first, so a negative extent still leaves the scroll at 0.
    if (g_PanelScroll > g_PanelScrollExtent)
        g_PanelScroll = g_PanelScrollExtent;
    if (g_PanelScroll < 0)
        g_PanelScroll = 0;
}

void COrtavelDlg::LayOutObjectsPanel()
{
    const int W = g_ClientWidth, H = g_ClientHeight, T = g_ToolbarHeight, E = g_ExplorerWidth;
    const int L = g_LabelSize;
    const bool captions = g_PanelCaptionsShown == 1;
    double rowOffset = 1;
    // Columns count from 1 at the right edge and fill each row right to left. Without captions,
    // with W 1300 and L 64, column 1 starts at 1234 and column 2 at 1168.
    int column = 1;
    for (int i = 0; i < g_PanelItemCount; ++i) {
        const double left = captions ? W - g_PanelCellWidth * column + 7 : W - L * column - 2 * column;
        // Every item moves up by the scroll. rowOffset grows by one thumb plus one caption each
        // time a row is full.
        const double top = T + rowOffset - 1 - g_PanelScroll;
        const double right = left + L;
        const double bottom = top + L;
        g_PanelThumbLeft[i] = left;
        g_PanelThumbTop[i] = top;
        g_PanelThumbRight[i] = right;
        g_PanelThumbBottom[i] = bottom;
        g_PanelCell[i] = CRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                               static_cast<int>(bottom));
        // With captions on, this is the left edge of the item's cell.
        g_PanelCaptionLeft[i] = left - 7;
        g_PanelCaptionTop[i] = bottom;
        if (++column > g_PanelColumns) {
            column = 1;
            rowOffset += L + g_PanelCaptionHeight;
        }
    }
    // Without captions, 2 columns of L 64 give 128 + 4 + 2 + 4 = 138.
    g_PanelWidth = (captions ? g_PanelCellWidth * g_PanelColumns + 2 : L * g_PanelColumns + 2 * g_PanelColumns + 2) + 4;
    g_PanelLeft = W - g_PanelWidth;
    g_PanelTop = T - 1;
    g_PanelRight = W;
    g_PanelBottom = H - 21;
    m_DrawingRect = CRect(E + 3, T + 2, W - g_PanelWidth, H - 24);
    m_ObjectPanelRect = CRect(static_cast<int>(g_PanelLeft), static_cast<int>(g_PanelTop),
                              static_cast<int>(g_PanelRight), static_cast<int>(g_PanelBottom));
    // The splitter is the panel's leftmost 6 pixels.
    m_SplitterRect = CRect(m_ObjectPanelRect.left, m_ObjectPanelRect.top, m_ObjectPanelRect.left + 6,
                           m_ObjectPanelRect.bottom);
}

void COrtavelDlg::OnExplorerPanel()
{
    // Hiding shrinks the explorer to nothing. Showing only sets the width, and
    // PlaceViewportAndExplorer then places it.
    if (g_ExplorerWidth != 0) {
        g_ExplorerWidth = 0;
        m_Explorer.MoveWindow(0, 0, 0, 0);
        m_ExplorerFrame.MoveWindow(0, 0, 0, 0);
    } else {
        g_ExplorerWidth = kExplorerWidth;
    }
    Invalidate(FALSE);
    PlaceViewportAndExplorer();
    SetDrawingAreaAndViewCentre();
    // Passing the current size with a type other than SIZE_MINIMIZED reruns the whole layout.
    OnSize(SIZE_MAXIMIZED, g_ClientWidth, g_ClientHeight);
}

void COrtavelDlg::OnDimensionPanel()
{
    // Showing the panel in the narrow layout raises the toolbar to 103, and hiding it sets 75.
    // This value detects whether the toolbar height changed.
    const int previousToolbarHeight = g_ToolbarHeight;
    g_DimensionCaptionWidth = kCaptionWidth;
    g_DimensionValueWidth = ValueWidthFor(g_ClientWidth);
    const int valueWidth = g_DimensionValueWidth;
    if (g_DimensionPanelShown == 0) {
        g_DimensionPanelShown = 1;
        CClientDC dc(this);
        CRect fill(0, kPanelFillTop, g_ClientWidth + 1, g_ClientHeight + 1);
        dc.FillSolidRect(&fill, GetSysColor(COLOR_BTNFACE));
        PlaceDimensionPanel(g_ClientWidth, kCaptionWidth, valueWidth);
    } else {
        // Hiding also drops every lock: fixed flags, button states and the mask, so hidden fields
        // fix no dimension.
        g_DimensionPanelShown = 0;
        g_ToolbarHeight = kToolbarHeight;
        m_DimensionFrame.MoveWindow(0, 0, 0, 0);
        for (int k = 0; k < kDimensionFieldCount; ++k) {
            m_DimensionCaptionEdits[k].MoveWindow(0, 0, 0, 0);
            m_DimensionValueEdits[k].MoveWindow(0, 0, 0, 0);
        }
        for (int k = 1; k <= kDimensionFieldCount; ++k) {
            m_ButtonRects[PALETTE_DIMENSION_FIELD_1 + k - 1].SetRectEmpty();
            g_DimensionFixed[k] = 0;
            g_Palette.DimensionFieldButton[k] = BUTTON_UP;
        }
        g_DimensionFixedMask = 0;
    }
    // In the wide layout the height stays 75, so the viewport stays where it is.
    if (g_ToolbarHeight != previousToolbarHeight) {
        PlaceViewportAndExplorer();
        SetDrawingAreaAndViewCentre();
    }
    SetProgressPanelRects();
    Invalidate(FALSE);
    OnSize(SIZE_MAXIMIZED, g_ClientWidth, g_ClientHeight);
}
