// The left button in the drawing area for the tools that select and edit what
// is already drawn: the rubber frame, the click selection of whole polygons,
// moving, moving a vertex, extruding, splitting, rotating and adding or
// deleting a vertex. The press decides, the release commits; a refusal is a
// stop box that changes neither the drawing nor the selection.
#include "geometry/GeometryTables.h"
#include "shell/OrtavelDlg.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char kSelectPerspectiveMessage[] = "Выделение допускается только в паралельной проекции.";
constexpr char kSelectOpenPolygonQuestion[] =
    "Для выделения необходимо закончить полигон.\n"
    "                                 Закончить полигон автоматически?";

bool PerspectiveOn() { return g_Palette.PerspectiveButton == BUTTON_DOWN; }

void SetOverlay(CPoint point)
{
    g_OverlayMouseX = point.x;
    g_OverlayMouseY = point.y;
}

bool AnyMarkIn(const int* marks, int from, int to)
{
    return std::any_of(marks + from, marks + to + 1, [](int mark) { return mark == MARK_SELECTED; });
}

// The slot of the point that closes the polygon whose first point is `first`.
int ClosingSlot(int first)
{
    int slot = first;
    while (slot < g_PointCount && g_PolygonEnd[slot] != 1)
        ++slot;
    return slot;
}

void TogglePolygonMark(int slot, int first, int closing)
{
    if (g_PolygonSelected[slot] != MARK_SELECTED) {
        g_PolygonSelected[slot] = MARK_SELECTED;
        return;
    }
    g_PolygonSelected[slot] = MARK_NONE;
    // A deselected polygon lets go of its vertices too.
    std::fill(g_PointSelected + first, g_PointSelected + closing + 1, MARK_NONE);
    if (!AnyMarkIn(g_PointSelected, 1, g_PointCount))
        g_AnyPointSelected = 0;
}

// True, after the stop box, while the perspective projection is on.
bool RefusedInPerspective(COrtavelDlg& dlg, const char* message)
{
    if (!PerspectiveOn())
        return false;
    dlg.MessageBox(message, "", MB_OK | MB_ICONSTOP);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Rubber-frame selection

void COrtavelDlg::FrameSelectToolPress(UINT, CPoint point)
{
    if (RefusedInPerspective(*this, kSelectPerspectiveMessage) || !EnsureNoOpenPolygon(kSelectOpenPolygonQuestion))
        return;
    if (g_AnyPolygonSelected == 1)
        RedrawScene();
    g_LeftDragState = DRAG_FRAME;
    g_FrameDragActive = 1;
    SetOverlay(point);
    g_SelectionFrame[kSelectionFrameLeft] = point.x;
    g_SelectionFrame[kSelectionFrameTop] = point.y;
    g_PressX = g_OverlayMouseX;
    g_PressY = g_OverlayMouseY;
    DrawSelectionFrame();
}

bool COrtavelDlg::FrameSelectToolRelease(UINT, CPoint point)
{
    g_LeftDragState = DRAG_NONE;
    g_FrameDragActive = 0;
    SetOverlay(point);
    // A frame dragged up or to the left selects what the same frame dragged
    // the other way does.
    g_SelectionFrame[kSelectionFrameRight] = point.x;
    if (g_SelectionFrame[kSelectionFrameRight] < g_SelectionFrame[kSelectionFrameLeft])
        std::swap(g_SelectionFrame[kSelectionFrameRight], g_SelectionFrame[kSelectionFrameLeft]);
    g_SelectionFrame[kSelectionFrameBottom] = point.y;
    if (g_SelectionFrame[kSelectionFrameBottom] < g_SelectionFrame[kSelectionFrameTop])
        std::swap(g_SelectionFrame[kSelectionFrameBottom], g_SelectionFrame[kSelectionFrameTop]);
    g_PressX = g_OverlayMouseX;
    g_PressY = g_OverlayMouseY;
    SelectInFrame();
    DrawSelectionFrame();
    return true;
}

// ---------------------------------------------------------------------------
// Click selection of the hovered polygon

void COrtavelDlg::EdgeSelectToolPress(UINT, CPoint)
{
    if (g_EdgeHoverActive != 1 || RefusedInPerspective(*this, kSelectPerspectiveMessage))
        return;
    const int first = g_HoveredPolygon;
    const int closing = ClosingSlot(first);
    for (int slot = first - 1; slot <= closing - 1 && slot <= g_PointCount; ++slot)
        TogglePolygonMark(slot, first, closing);
    g_AnyPolygonSelected = AnyMarkIn(g_PolygonSelected, 0, g_PointCount) ? 1 : 0;
    g_EdgeHoverActive = 0;
    RedrawScene();
}

bool COrtavelDlg::EdgeSelectToolRelease(UINT, CPoint)
{
    return true;  // the press started no drag, so there is nothing to commit
}
