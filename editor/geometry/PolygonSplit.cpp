// Splitting polygons along the diagonal between two of their vertices: the
// split tool's rubber line and the split itself. Every polygon that holds
// both picked points is replaced by two halves appended at the end of the
// stream; the old polygon goes through the silent deletion.
#include "shell/OrtavelDlg.h"

#include "shell/InvertingOverlayDC.h"
#include "shell/PointStream.h"
#include "shell/PolygonTriangles.h"

#include <algorithm>
#include <vector>

namespace {

const char* const kNotOnePolygonMessage = "Эти вершины не принадлежат одному полигону.";
const char* const kNeighboursMessage = "Для деления надо выбрать две разные вершины не соедененных между собой.";
const char* const kOutsideMessage = "Для деления линия между вершинами должна проходить внутри полигона.";

constexpr int kNoLightmap = -1;
// Both halves together hold every point of the polygon, the two picked points
// twice, and a closing point each.
constexpr int kExtraSplitSlots = 4;

// What one pass over the stream came to. Of the refusals, a later one
// outranks an earlier one: a polygon that holds both picks says more than
// one that holds only the first.
enum class SplitFinding {
    NoFirstPoint,   // the first pick is no point of the drawing
    NotOnePolygon,  // no polygon holding the first pick holds the second
    Neighbours,     // a polygon holds both, joined by an edge
    Outside,        // a polygon holds both, and the line between them leaves it
    Split,
    NoRoom,         // the stream cannot take the halves; the box has said so
};

bool IsAt(int p, double x, double y, double z) { return g_PointX[p] == x && g_PointY[p] == y && g_PointZ[p] == z; }
bool IsFirstPick(int p) { return IsAt(p, g_SplitPoint1X, g_SplitPoint1Y, g_SplitPoint1Z); }
bool IsSecondPick(int p) { return IsAt(p, g_SplitPoint2X, g_SplitPoint2Y, g_SplitPoint2Z); }

// A finished polygon: its attribute slot (its first point follows it) and its
// closing point.
struct PolygonRun {
    int attribute;
    int closing;
    int First() const { return attribute + 1; }
    int Last() const { return closing - 1; }
    int Points() const { return closing - attribute - 1; }
};

// The polygon around point p; closing is -1 when the run reaches the end of
// the stream without a closing point.
PolygonRun PolygonAround(int p)
{
    int attribute = p - 1;
    while (attribute > 0 && g_PolygonEnd[attribute] != 1)
        --attribute;
    for (int slot = p + 1; slot <= g_PointCount; ++slot)
        if (g_PolygonEnd[slot] == 1)
            return {attribute, slot};
    return {attribute, -1};
}

int SecondPickIn(const PolygonRun& run)
{
    for (int p = run.First(); p < run.closing; ++p)
        if (IsSecondPick(p))
            return p;
    return -1;
}

// Joined by an edge, the closing edge included.
bool AreNeighbours(const PolygonRun& run, int a, int b)
{
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    return hi - lo == 1 || (lo == run.First() && hi == run.Last());
}

// The straight line from a to b stays inside the polygon: a cut across a
// notch would fill it with a half lying outside the outline.
bool LineStaysInside(const PolygonRun& run, int a, int b)
{
    std::vector<OutlinePoint> outline;
    for (int p = run.First(); p <= run.Last(); ++p)
        outline.push_back({g_PointX[p], g_PointY[p], g_PointZ[p]});
    return CutStaysInside(outline, a - run.First(), b - run.First());
}

// A copy of point `source` at `slot`. A selected vertex is parked so that
// the deletion of the old polygon cannot take the copy's mark away.
void CopyVertex(int source, int slot, int closing, bool withNeutral)
{
    MovePointFields(source, slot);
    g_PolygonEnd[slot] = closing;
    g_PointSelected[slot] = g_PointSelected[source] == MARK_SELECTED ? MARK_KEPT : MARK_NONE;
    if (withNeutral)
        MoveNeutralPoint(source, slot);
}

// The marks the old polygon holds on its attribute slot, on one mark slot of
// a half. The hidden mark and the joint binding go to every mark slot, since
// a reader tests the slot before each point.
void CopyPolygonMarks(int oldAttribute, int slot)
{
    g_PolygonSelected[slot] = g_PolygonSelected[oldAttribute] == MARK_SELECTED ? MARK_KEPT : MARK_NONE;
    g_PolygonHidden[slot] = g_PolygonHidden[oldAttribute];
    g_PointJoint[slot] = g_PointJoint[oldAttribute];
}

// Appends one half: copies of `sources`, then the closing copy of the first.
void AppendHalf(const std::vector<int>& sources, const PolygonRun& old, bool withNeutral)
{
    const int attribute = g_PointCount;
    MovePolygonFields(old.attribute, attribute);
    CopyPolygonMarks(old.attribute, attribute);
    for (const int source : sources) {
        const int slot = ++g_PointCount;
        CopyVertex(source, slot, 0, withNeutral);
        ClearPolygonAttributes(slot, kNoLightmap);
        CopyPolygonMarks(old.attribute, slot);
    }
    CopyVertex(sources.front(), ++g_PointCount, 1, withNeutral);
    g_PointBlend[attribute + 1] = g_PointBlend[old.First()];
}

std::vector<int> SlotRange(int from, int to)
{
    std::vector<int> slots;
    for (int slot = from; slot <= to; ++slot)
        slots.push_back(slot);
    return slots;
}

// Replaces the polygon by its two halves along the diagonal a-b; false when
// the stream has no room for them.
bool SplitAlongDiagonal(COrtavelDlg& dlg, const PolygonRun& old, int a, int b)
{
    if (!CheckDrawingPointRoom(old.Points() + kExtraSplitSlots))
        return false;
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    std::vector<int> secondHalf = SlotRange(hi, old.Last());
    const std::vector<int> wrapped = SlotRange(old.First(), lo);
    secondHalf.insert(secondHalf.end(), wrapped.begin(), wrapped.end());

    // A snapshot that holds the whole stream keeps holding it.
    const bool withNeutral = g_NeutralPointCount >= g_PointCount;
    AppendHalf(SlotRange(lo, hi), old, withNeutral);
    AppendHalf(secondHalf, old, withNeutral);
    if (withNeutral)
        g_NeutralPointCount = g_PointCount;

    ParkSelection(g_PointCount);
    for (int slot = old.attribute; slot < old.closing; ++slot)
        g_PolygonSelected[slot] = MARK_SELECTED;
    dlg.DeleteSelectionSilently();
    RestoreSelection(g_PointCount);
    return true;
}

// One pass from point 1: splits the first polygon that holds both picks with
// a diagonal between them.
SplitFinding SplitNextPolygon(COrtavelDlg& dlg)
{
    SplitFinding finding = SplitFinding::NoFirstPoint;
    for (int p = 1; p <= g_PointCount; ++p) {
        if (g_PolygonEnd[p] == 1 || !IsFirstPick(p))
            continue;
        const PolygonRun run = PolygonAround(p);
        if (run.closing < 0)
            break;  // an unfinished polygon is never split
        const int b = SecondPickIn(run);
        if (b < 0)
            finding = std::max(finding, SplitFinding::NotOnePolygon);
        else if (AreNeighbours(run, p, b))
            finding = std::max(finding, SplitFinding::Neighbours);
        else if (!LineStaysInside(run, p, b))
            finding = std::max(finding, SplitFinding::Outside);
        else
            return SplitAlongDiagonal(dlg, run, p, b) ? SplitFinding::Split : SplitFinding::NoRoom;
        p = run.closing;
    }
    return finding;
}

}  // namespace

void COrtavelDlg::DrawSplitRubberBand()
{
    InvertingOverlayDC(*this).Line(g_GrabScreenX, g_GrabScreenY, g_SplitLineEndX, g_SplitLineEndY);
}

void COrtavelDlg::SplitPolygon(int recursion)
{
    // Each pass splits one polygon and starts over, until a pass finds none:
    // the halves never qualify again, since in each the picks are joined by
    // its closing edge. Only a first pass that split nothing is reported.
    SplitFinding finding = SplitNextPolygon(*this);
    const bool reported = recursion == 0 && finding != SplitFinding::Split;
    while (finding == SplitFinding::Split) {
        RedrawScene();
        finding = SplitNextPolygon(*this);
    }
    if (!reported)
        return;
    if (finding == SplitFinding::NotOnePolygon)
        MessageBox(kNotOnePolygonMessage, "", MB_OK | MB_ICONSTOP);
    else if (finding == SplitFinding::Neighbours)
        MessageBox(kNeighboursMessage, "", MB_OK | MB_ICONSTOP);
    else if (finding == SplitFinding::Outside)
        MessageBox(kOutsideMessage, "", MB_OK | MB_ICONSTOP);
}
