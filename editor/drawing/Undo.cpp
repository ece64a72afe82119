// The palette's undo: takes back the last polygon of the drawing or the last
// box of view, whichever was drawn last. Nothing taken back can be restored.
#include "shell/OrtavelDlg.h"

#include "editor/resources/ResourceIds.h"
#include "shell/PaletteTable.h"
#include "shell/GeometryTables.h"
#include "shell/PlacementPairs.h"
#include "shell/PointStream.h"
#include "shell/SkeletonTables.h"

namespace {

constexpr int kNoViewBox = -1;
constexpr int kNoViewBoxGroup = -1;

// A polygon not yet given a lightmap rectangle.
constexpr int kLightmapNotChosen = 0;

// The per-polygon values and marks an attribute slot carries.
void ClearAttributeSlot(int slot)
{
    ClearPolygonAttributes(slot, kLightmapNotChosen);
    g_PointSelected[slot] = MARK_NONE;
}

void ClearFreedSlot(int slot) { ClearVacatedSlot(slot, kLightmapNotChosen); }

// Removes slots from the end down to the closing point of the polygon before
// (or the sentinel slot 0), whether the last polygon was closed or still open.
void RemoveLastPolygon()
{
    while (g_PointCount > 0) {
        ClearFreedSlot(g_PointCount);
        const int last = --g_PointCount;
        ClearAttributeSlot(last);
        if (g_PolygonEnd[last] == 1) {
            g_PolygonInProgress = 0;
            return;
        }
    }
    g_PolygonInProgress = 0;
}

// A point selection means both kinds; a polygon selection alone only one.
void RecountSelection()
{
    g_AnyPointSelected = 0;
    g_AnyPolygonSelected = 0;
    for (g_PointIndex = 1; g_PointIndex <= g_PointCount; ++g_PointIndex) {
        if (g_PointSelected[g_PointIndex] == MARK_SELECTED) {
            g_AnyPointSelected = 1;
            g_AnyPolygonSelected = 1;
            return;
        }
        if (g_PolygonSelected[g_PointIndex] == MARK_SELECTED)
            g_AnyPolygonSelected = 1;
    }
}

bool GroupEmpty(int group) { return g_LastViewBox[group] <= kNoViewBox; }

// The group's last box goes; its index is the next to be drawn again.
void DropLastBox(int group)
{
    --g_NextViewBox;
    g_LastViewBox[group] = g_NextViewBox - 1;
}

PointSlot ViewBoxGroupPoint(int group)
{
    return PointSlotAt(g_ViewBoxGroupX, g_ViewBoxGroupY, g_ViewBoxGroupZ, g_ViewBoxGroupOffsetX,
                       g_ViewBoxGroupOffsetY, g_ViewBoxGroupOffsetZ, group);
}

PointSlot ViewBoxCornerPoint(int group, int corner, int box)
{
    return PointSlotAt(g_ViewBoxCornerX[group][corner], g_ViewBoxCornerY[group][corner],
                       g_ViewBoxCornerZ[group][corner], g_ViewBoxCornerOffsetX[group][corner],
                       g_ViewBoxCornerOffsetY[group][corner], g_ViewBoxCornerOffsetZ[group][corner], box);
}

// Group `to` takes everything of group `from`: its viewpoint and its boxes.
void MoveViewBoxGroup(int from, int to)
{
    g_LastViewBox[to] = g_LastViewBox[from];
    CopyPoint(ViewBoxGroupPoint(from), ViewBoxGroupPoint(to));
    for (int box = 0; box <= g_LastViewBox[to]; ++box)
        for (int corner = 0; corner < kViewBoxCornerCount; ++corner)
            CopyPoint(ViewBoxCornerPoint(from, corner, box), ViewBoxCornerPoint(to, corner, box));
}

// The last group grows again: the next box is drawn after its last one.
void ReopenLastGroup()
{
    g_CurrentViewBoxGroup = g_LastViewBoxGroup;
    g_NextViewBoxGroup = g_LastViewBoxGroup;
    g_NextViewBox = g_LastViewBox[g_LastViewBoxGroup] + 1;
}

void GreyUndoButton(COrtavelDlg& dlg)
{
    g_UndoAvailable = 0;
    dlg.ShowPaletteImageFor(PALETTE_UNDO, FindPaletteButton(PALETTE_UNDO)->inactiveImage);
    g_HighlightButton = PALETTE_NONE;
}

void ResetViewBoxUndo(COrtavelDlg& dlg)
{
    g_NextViewBox = 0;
    g_NextViewBoxGroup = 0;
    g_ShowViewBoxes = 0;
    g_CurrentViewBoxGroup = 0;
    GreyUndoButton(dlg);
}

// The emptied group goes: the last group grows again, or, when it was the
// only one, the view boxes start afresh.
void DropEmptiedGroup(COrtavelDlg& dlg)
{
    --g_LastViewBoxGroup;
    if (g_LastViewBoxGroup <= kNoViewBoxGroup) {
        ResetViewBoxUndo(dlg);
        return;
    }
    ReopenLastGroup();
}

void UndoInGrowingGroup(COrtavelDlg& dlg, int group)
{
    if (GroupEmpty(group))
        return;
    DropLastBox(group);
    if (GroupEmpty(group))
        DropEmptiedGroup(dlg);
}

void UndoInOlderGroup(COrtavelDlg& dlg, int group)
{
    g_NextViewBox = g_LastViewBox[group] + 1;
    if (!GroupEmpty(group))
        DropLastBox(group);
    if (!GroupEmpty(group))
        return;
    // The later groups close the gap; the slot of the old last group is freed.
    const int oldLast = g_LastViewBoxGroup;
    for (int g = group; g < oldLast; ++g)
        MoveViewBoxGroup(g + 1, g);
    g_LastViewBox[oldLast] = kNoViewBox;
    DropEmptiedGroup(dlg);
}

void UndoLastViewBox(COrtavelDlg& dlg)
{
    const int current = g_CurrentViewBoxGroup;
    const int last = g_LastViewBoxGroup;
    // With no group left there is nothing to read: the button is grey, but a
    // caller may still get here.
    if (last <= kNoViewBoxGroup || current < 0) {
        dlg.RedrawScene();
        return;
    }
    if (current == last)
        UndoInGrowingGroup(dlg, current);
    else if (current < last)
        UndoInOlderGroup(dlg, current);
    else
        ReopenLastGroup();  // a new group was pending: no box goes yet
    dlg.RedrawScene();
}

void UndoLastPolygon(COrtavelDlg& dlg)
{
    RemoveLastPolygon();
    if (g_PointCount == 0)
        GreyUndoButton(dlg);
    RecountSelection();
    dlg.TriangulateDrawing();
}

}  // namespace

void COrtavelDlg::SwitchUndoOff() { GreyUndoButton(*this); }

void COrtavelDlg::UndoLastAction()
{
    const ModelWrite write;
    g_DocumentModified = 1;
    if (g_UndoKind == UNDO_VIEW_BOX)
        UndoLastViewBox(*this);
    else if (g_UndoKind == UNDO_POLYGON)
        UndoLastPolygon(*this);
}
