// The main window's left button: which area of the window a press or a
// release belongs to, tested in a fixed order, and the drag state every
// release ends with; and the end of every drag when a box takes the mouse.
#include "drawing/PaletteClicks.h"

#include "documents/DocumentFile.h"

#include "shell/ToolTable.h"
#include "shell/OrtavelDlg.h"
#include "shell/PalettePainting.h"

namespace {

// Presses on the bottom strip (status line and cursor read-outs) are not the
// drawing's, even where the drawing rectangle reaches down to them.
constexpr int kBottomStripHeight = 24;

bool InLockBox(const COrtavelDlg& dlg, CPoint point)
{
    for (int index = PALETTE_DIMENSION_FIELD_1; index <= PALETTE_DIMENSION_FIELD_4; ++index)
        if (dlg.m_ButtonRects[index].PtInRect(point))
            return true;
    return false;
}

}  // namespace

void COrtavelDlg::OnLButtonDown(UINT flags, CPoint point)
{
    g_PressedPivotJoint = kNoJoint;  // until this press grabs one
    if (PressLightmapPanel(*this, point))
        return;
    const bool inDrawing = m_DrawingRect.PtInRect(point);
    if (CurrentToolRow().opensContextMenu && inDrawing) {
        CPoint screenPoint = point;
        ClientToScreen(&screenPoint);
        g_SuppressContextMenu = 0;  // the hold is a right press's, for its own release
        OnContextMenu(this, screenPoint);
        return;
    }
    if (m_SplitterRect.PtInRect(point)) {
        StartSplitterDrag(*this, point);
        return;
    }
    // Away from the dimension and cursor edits, so typing there ends.
    if (inDrawing)
        m_FocusButton.SetFocus();
    g_PressX = point.x;
    g_PressY = point.y;
    if (m_PaletteRect.PtInRect(point) || InLockBox(*this, point)) {
        PressPalette(*this, point);
        PressLockBox(*this, point);
        return;
    }
    if (point.y <= g_ToolbarHeight)
        return;
    if (point.y < g_ClientHeight - kBottomStripHeight && inDrawing) {
        const ModelWrite write;
        // Any tool's press, and the drag it starts, may change the document.
        StartDrawingChange();
        DrawingAreaLButtonDown(flags, point);
        SettleDrawingChange();
    }
    CDialog::OnLButtonDown(flags, point);
}

void COrtavelDlg::OnLButtonUp(UINT flags, CPoint point)
{
    ReleaseLeftButton(flags, point);
    SettleDrawingChange();
}

void COrtavelDlg::ReleaseLeftButton(UINT flags, CPoint point)
{
    if (g_LightmapRendering == 1)
        return;
    if (g_LightmapPaused == 1 && m_ProgressRect.PtInRect(point))
        return;
    if (g_SplitterDragging == 1) {
        EndSplitterDrag(*this, point);
        return;
    }
    if (ReleaseUndoButton(*this, point))
        return;
    g_UndoPressed = 0;
    if (g_LeftDragState == DRAG_NONE)
        return;
    // The tools commit only inside the drawing area; a release elsewhere (the
    // platform delivers one outside the window too) just ends the drag.
    DrawingAreaLButtonUp(flags, point);
    g_LeftDragState = DRAG_NONE;
    CDialog::OnLButtonUp(flags, point);
}

// The box took the release with the mouse: what each drag shows goes now,
// and a release that still comes finds no drag to commit.
void COrtavelDlg::OnCancelMode()
{
    if (g_SplitterDragging == 1)
        AbandonSplitterDrag(*this);
    g_UndoPressed = 0;
    if (g_LeftDragState != DRAG_NONE) {
        AbandonToolDrag(0, CPoint(static_cast<int>(g_MouseX), static_cast<int>(g_MouseY)));
        g_LeftDragState = DRAG_NONE;
        // A moved selection is shown only while its drag lasts.
        if (CurrentToolRow().previewsMove)
            RedrawScene();
    }
    AbandonViewDrag();
}
