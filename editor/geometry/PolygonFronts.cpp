// Reversing polygons, which turns their front to the other side: the
// selected ones, or the last one of the drawing.
#include "shell/GeometryTables.h"
#include "geometry/Triangulation.h"
#include "shell/OrtavelDlg.h"
#include "shell/PointStream.h"

#include <algorithm>

namespace {

int StreamLimit() { return std::clamp(g_PointCount, 0, kDrawingPointCapacity - 1); }

// The closing point of the run that starts at `first`, or one past the
// stream when the run is still open.
int ClosingPointAfter(int first)
{
    const int count = StreamLimit();
    int slot = first;
    while (slot <= count && g_PolygonEnd[slot] != 1)
        ++slot;
    return slot;
}

// A point that arrives within the neutral snapshot without a neutral
// position of its own takes the one it has now.
void TakeNeutralFromPosition(int slot)
{
    g_NeutralSnapshotX[slot] = g_PointX[slot];
    g_NeutralSnapshotY[slot] = g_PointY[slot];
    g_NeutralSnapshotZ[slot] = g_PointZ[slot];
}

// Points first + 1 .. last in reverse order. The first point stays, and with
// it the attribute slot and the closing point; every other point takes all
// its own fields along, the marks it reads one slot before it included.
void ReverseRun(int first, int last)
{
    const int neutralCount = std::min(g_NeutralPointCount, kDrawingPointCapacity - 1);
    for (int low = first + 1, high = last; low < high; ++low, --high) {
        SwapPointFields(low, high);
        SwapMarkSlots(low - 1, high - 1);
        if (high <= neutralCount)
            SwapNeutralPoints(low, high);
        else if (low <= neutralCount)
            TakeNeutralFromPosition(low);
    }
}

// A convex polygon's fan names the same triangles after the reversal; a
// concave one's triangles must be cut anew.
struct Reversal {
    int closing;
    bool concave;
};

// Reverses the polygon after attribute slot `attribute`.
Reversal ReversePolygonAfter(int attribute)
{
    const int first = attribute + 1;
    const int closing = ClosingPointAfter(first);
    ReverseRun(first, closing - 1);
    const bool closed = closing <= StreamLimit();
    return {closing, closed && !OutlineIsConvex(closing - first, DrawingOutline(first))};
}

// The polygon being drawn goes on from whatever point now ends the stream.
void FollowOpenPolygonEnd()
{
    const int count = StreamLimit();
    if (g_PolygonInProgress != 1 || count == 0)
        return;
    g_PolygonLastX = g_PointX[count];
    g_PolygonLastY = g_PointY[count];
    g_PolygonLastZ = g_PointZ[count];
}

}  // namespace

void COrtavelDlg::OnChangeSelectedFronts()
{
    const int count = StreamLimit();
    int slot = 0;
    bool concave = false;
    while (slot < count) {
        if (g_PolygonEnd[slot] == 1 && g_PolygonSelected[slot] == MARK_SELECTED) {
            const Reversal reversal = ReversePolygonAfter(slot);
            slot = reversal.closing;
            concave = concave || reversal.concave;
        } else {
            ++slot;
        }
    }
    FollowOpenPolygonEnd();
    if (concave)
        RebuildDrawingTriangles();
    OnClearSelection();
    RedrawScene();
}

void COrtavelDlg::OnChangeLastPolygonFront()
{
    const int count = StreamLimit();
    if (count == 0)
        return;
    int attribute = count - 1;
    while (attribute > 0 && g_PolygonEnd[attribute] != 1)
        --attribute;
    const Reversal reversal = ReversePolygonAfter(attribute);
    FollowOpenPolygonEnd();
    if (reversal.concave)
        RebuildDrawingTriangles();
    RedrawScene();
}
