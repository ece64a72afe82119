// Adding a point into a polygon edge and deleting a vertex: the hover that
// finds the edge under the cursor with its insertion marker, the insertion
// that keeps neighbouring polygons joined, and the deletion of every vertex at
// the snap target.
#include "shell/InvertingOverlayDC.h"
#include "shell/OrtavelDlg.h"

#include "shell/PointStream.h"
#include "shell/ToolTable.h"
#include "shell/GeometryTables.h"
#include "shell/ViewTransform.h"

#include "platform/Shell.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

const char* const kDeletePointQuestion =
    "Вершина будет удалена без возможности востановления\n"
    "                                  Продолжить?";

constexpr double kEdgeSampleStep = 5.0;  // pixels between samples along an edge
constexpr double kEdgeHitRadius = 5.0;   // pixels from the cursor on each axis
constexpr unsigned kHoverRedrawPauseMs = 100;
// How far (model units) a point may stray from an edge and still join it.
constexpr double kJoinTolerance = 0.1;
constexpr int kMarkerBefore = 1;  // the marker box spans mx - 1 .. mx + 1
constexpr int kMarkerAfter = 2;
constexpr int kMinimumPolygonPoints = 3;  // before the closing point

bool PerspectiveOn() { return g_Palette.PerspectiveButton == BUTTON_DOWN; }
bool RightDragging() { return g_RightDragState == DRAG_PRESSED; }

struct ScreenPoint2 {
    double x, y;
    bool operator==(const ScreenPoint2&) const = default;
};

ScreenPoint2 ScreenOf(int p)
{
    return {ScreenX(g_PointX[p], g_PointViewOffsetX[p]), ScreenY(g_PointY[p], g_PointViewOffsetY[p])};
}

ModelPoint ShownPosition(int p)
{
    return {g_PointX[p] - g_PointViewOffsetX[p], g_PointY[p] - g_PointViewOffsetY[p],
            g_PointZ[p] - g_PointViewOffsetZ[p]};
}

bool IsAt(int p, const ModelPoint& q) { return g_PointX[p] == q.x && g_PointY[p] == q.y && g_PointZ[p] == q.z; }

double Distance(const ModelPoint& a, const ModelPoint& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

ModelPoint PositionOf(int p) { return {g_PointX[p], g_PointY[p], g_PointZ[p]}; }

// The closing point of the polygon that starts at `first`, or the last point
// of a polygon still being drawn.
int ClosingPointOf(int first)
{
    int p = first;
    while (p < g_PointCount && g_PolygonEnd[p] != 1)
        ++p;
    return p;
}

// Rebuilt polygons go to the end of the stream, where they would join a
// polygon still being drawn: with one open, nothing is inserted.
bool StreamEndsClosed() { return g_PolygonEnd[g_PointCount] == 1; }

bool EdgeShown(int p) { return g_PolygonHidden[p - 1] == VISIBLE || g_ShowHiddenPolygons == 1; }

// Where along the edge from `a` to `b` the samples fall, as fractions of its
// length: every 5 pixels from `a`, or once at the middle of a short edge.
std::vector<double> SampleFractions(double length)
{
    std::vector<double> fractions;
    if (length <= 0.0)
        return fractions;
    if (length <= kEdgeSampleStep) {
        fractions.push_back(0.5);
        return fractions;
    }
    for (double t = kEdgeSampleStep; t < length; t += kEdgeSampleStep)
        fractions.push_back(t / length);
    return fractions;
}

// A sample of the edge from p to p + 1 lies under the cursor and, in solid
// mode, the first such sample is not hidden behind a polygon.
bool EdgeUnderCursor(COrtavelDlg& dlg, int p, bool solid)
{
    // Sampled from the end with the smaller screen x, so an edge is hit alike
    // whichever way its polygon runs.
    int a = p, b = p + 1;
    if (ScreenOf(a).x > ScreenOf(b).x)
        std::swap(a, b);
    const ScreenPoint2 sa = ScreenOf(a), sb = ScreenOf(b);
    for (const double f : SampleFractions(std::hypot(sb.x - sa.x, sb.y - sa.y))) {
        const double x = sa.x + (sb.x - sa.x) * f;
        const double y = sa.y + (sb.y - sa.y) * f;
        if (std::abs(g_MouseX - x) >= kEdgeHitRadius || std::abs(g_MouseY - y) >= kEdgeHitRadius)
            continue;
        if (!solid)
            return true;
        const ModelPoint ea = ShownPosition(a), eb = ShownPosition(b);
        dlg.IsScreenPointOccluded(ea.x + (eb.x - ea.x) * f, ea.y + (eb.y - ea.y) * f, ea.z + (eb.z - ea.z) * f);
        return g_OccluderHit != 1;
    }
    return false;
}

// How the edge from p to p + 1 lies against candidate 1's on the screen;
// 0 when it does not coincide.
int DirectionAgainstFirstCandidate(int p)
{
    const int c = g_EdgeCandidatePoint[1];
    if (ScreenOf(p) == ScreenOf(c) && ScreenOf(p + 1) == ScreenOf(c + 1))
        return EDGE_SAME_DIRECTION;
    if (ScreenOf(p) == ScreenOf(c + 1) && ScreenOf(p + 1) == ScreenOf(c))
        return EDGE_OPPOSITE_DIRECTION;
    return 0;
}

// The marker goes to the point of candidate 1's edge line nearest the cursor.
void PlaceMarkerOnFirstCandidate()
{
    const int c = g_EdgeCandidatePoint[1];
    const ScreenPoint2 a = ScreenOf(c), b = ScreenOf(c + 1);
    g_HoveredEdgeDX = b.x - a.x;
    g_HoveredEdgeDY = b.y - a.y;
    const double length = std::hypot(g_HoveredEdgeDX, g_HoveredEdgeDY);
    g_HoveredEdgeProjection = ((g_MouseX - a.x) * g_HoveredEdgeDX + (g_MouseY - a.y) * g_HoveredEdgeDY) / length;
    g_EdgeMarkerX = a.x + g_HoveredEdgeDX / length * g_HoveredEdgeProjection;
    g_EdgeMarkerY = a.y + g_HoveredEdgeDY / length * g_HoveredEdgeProjection;
}

// Records the hit edge from p; candidate 1 moves the marker to the cursor.
void RecordEdgeCandidate(COrtavelDlg& dlg, int p, int first)
{
    const int k = g_EdgeCandidateCount;
    // One point per polygon; and the table has its room.
    if ((k > 1 && g_EdgeCandidatePolygon[k - 1] == first) || k > kEdgeCandidateCapacity)
        return;
    g_EdgeCandidatePoint[k] = p;
    g_EdgeCandidatePolygon[k] = first;
    g_EdgeCandidateFound = 1;
    if (k > 1) {
        g_EdgeCandidateDirection[k] = DirectionAgainstFirstCandidate(p);
        if (g_EdgeCandidateDirection[k] != 0)
            ++g_EdgeCandidateCount;
        return;
    }
    g_EdgeCandidateDirection[1] = EDGE_SAME_DIRECTION;
    g_EdgeCandidateCount = 2;
    if (p != g_LastHoveredEdge) {
        g_LastHoveredEdge = p;
        if (!RightDragging())
            dlg.RedrawScene();
        Sleep(kHoverRedrawPauseMs);
        g_EdgeMarkerX = g_EdgeMarkerY = 0.0;
    }
    if (!RightDragging())
        dlg.DrawEdgePointMarker();
    PlaceMarkerOnFirstCandidate();
    if (!RightDragging())
        dlg.DrawEdgePointMarker();
}

// ---------------------------------------------------------------------------
// Insertion

// Every field a new point on an edge takes from the edge's two ends.
bool TakenFromEdge(StreamFieldRole role)
{
    return role == StreamFieldRole::Position || role == StreamFieldRole::ViewOffset ||
           role == StreamFieldRole::Surface;
}
// The fields a copy joined into another edge interpolates; it takes the
// position itself from the new point.
bool TakenFromJoinedEdge(StreamFieldRole role) { return role == StreamFieldRole::Surface; }

double Between(double from, double to, double f) { return from + (to - from) * f; }

template <class Takes>
void Interpolate(Takes takes, int slot, int from, int to, double f)
{
    ForEachStreamField([&](const auto& field) {
        using Value = std::remove_pointer_t<decltype(field.slots)>;
        if constexpr (std::is_floating_point_v<Value>) {
            if (!takes(field.role))
                return;
            double* v = field.slots;
            v[slot] = Between(v[from], v[to], f);
        }
    });
}

// The ends of candidate k's edge in the order its new point is taken between.
std::pair<int, int> CandidateEnds(int k)
{
    const int start = g_EdgeCandidatePoint[k];
    const bool same = g_EdgeCandidateDirection[k] == EDGE_SAME_DIRECTION;
    return same ? std::pair{start, start + 1} : std::pair{start + 1, start};
}

// A fraction a hair inside the edge can still round onto one of its ends,
// which would give the polygon a side of no length.
bool LandsOnAnEnd(int k, double f)
{
    const auto [from, to] = CandidateEnds(k);
    const ModelPoint p{Between(g_PointX[from], g_PointX[to], f), Between(g_PointY[from], g_PointY[to], f),
                       Between(g_PointZ[from], g_PointZ[to], f)};
    return IsAt(from, p) || IsAt(to, p);
}

struct NewPoint {
    double x, y, z, offsetX, offsetY, offsetZ;
};

NewPoint NewPointAt(int slot)
{
    return {g_PointX[slot], g_PointY[slot], g_PointZ[slot],
            g_PointViewOffsetX[slot], g_PointViewOffsetY[slot], g_PointViewOffsetZ[slot]};
}

// Appends slot `source` as a new point of a rebuilt polygon; its mark slot
// takes the source's.
int AppendCopyOf(int source, int markSource)
{
    const int slot = ++g_PointCount;
    MovePointFields(source, slot);
    MovePolygonFields(markSource, slot - 1);
    g_PointSelected[slot] = MARK_NONE;
    g_PolygonSelected[slot - 1] = MARK_NONE;
    g_PolygonEnd[slot] = 0;
    return slot;
}

// Appends a copy of candidate k's polygon with the new point after the
// candidate's start point; returns the new point's values.
NewPoint AppendPolygonWithPoint(int k, double f)
{
    const int first = g_EdgeCandidatePolygon[k];
    const int start = g_EdgeCandidatePoint[k];
    const int closing = ClosingPointOf(first);
    NewPoint added{};
    for (int s = first; s <= closing; ++s) {
        AppendCopyOf(s, s - 1);
        if (s != start)
            continue;
        const int slot = AppendCopyOf(start + 1, start);
        const auto [from, to] = CandidateEnds(k);
        Interpolate(TakenFromEdge, slot, from, to, f);
        added = NewPointAt(slot);
    }
    g_PolygonEnd[g_PointCount] = 1;
    for (int slot = first - 1; slot < closing; ++slot)
        g_PolygonSelected[slot] = MARK_SELECTED;
    return added;
}

// The hover's candidates still name edges of the stream.
bool CandidatesInStream(int candidates)
{
    for (int k = 1; k <= candidates; ++k) {
        const int first = g_EdgeCandidatePolygon[k], start = g_EdgeCandidatePoint[k];
        if (first < 1 || start < first || start >= ClosingPointOf(first))
            return false;
    }
    return true;
}

bool AnyLandsOnAnEnd(int candidates, double f)
{
    for (int k = 1; k <= candidates; ++k)
        if (LandsOnAnEnd(k, f))
            return true;
    return false;
}

// Room for every rebuilt polygon with its new point.
int PointsNeededForCandidates(int candidates)
{
    int needed = 0;
    for (int k = 1; k <= candidates; ++k)
        needed += ClosingPointOf(g_EdgeCandidatePolygon[k]) - g_EdgeCandidatePolygon[k] + 2;
    return needed;
}

// Every later slot moves up one place; the new slot m + 1 takes the joined
// point with point m's colour and polygon and the surface values of the edge
// at fraction f.
void InsertCopyAfter(int m, const NewPoint& p, double f)
{
    const int neutralCount = std::min(g_NeutralPointCount, kDrawingPointCapacity - 1);
    for (int s = g_PointCount; s > m; --s)
        MoveWholeSlot(s, s + 1, neutralCount);
    ++g_PointCount;
    const int slot = m + 1;
    MovePointFields(m, slot);
    MovePolygonFields(m, slot);
    g_PointX[slot] = p.x, g_PointY[slot] = p.y, g_PointZ[slot] = p.z;
    g_PointViewOffsetX[slot] = p.offsetX, g_PointViewOffsetY[slot] = p.offsetY, g_PointViewOffsetZ[slot] = p.offsetZ;
    Interpolate(TakenFromJoinedEdge, slot, m, m + 2, f);
    g_PointSelected[slot] = MARK_NONE;
    g_PolygonSelected[slot] = MARK_NONE;
    if (slot > neutralCount || neutralCount >= kDrawingPointCapacity - 1)
        return;
    g_NeutralSnapshotX[slot] = p.x, g_NeutralSnapshotY[slot] = p.y, g_NeutralSnapshotZ[slot] = p.z;
    g_NeutralPointCount = neutralCount + 1;
}

// The first edge of the stream the point lies on without being one of its
// ends; 0 when none.
int EdgeThrough(const NewPoint& p, double& f)
{
    const ModelPoint q{p.x, p.y, p.z};
    for (int m = 1; m < g_PointCount; ++m) {
        if (g_PolygonEnd[m] == 1 || IsAt(m, q) || IsAt(m + 1, q))
            continue;
        const double d1 = Distance(q, PositionOf(m));
        const double d2 = Distance(q, PositionOf(m + 1));
        const double d3 = Distance(PositionOf(m + 1), PositionOf(m));
        // A zero-length edge has no place along it for the point.
        if (d3 == 0.0 || d1 + d2 - d3 >= kJoinTolerance)
            continue;
        f = d1 / d3;
        return m;
    }
    return 0;
}

// Puts the point into every edge it lies on, so that neighbouring polygons
// stay joined; each insertion shifts the stream, so the walk starts over.
void JoinPointIntoEdges(const NewPoint& p)
{
    double f = 0.0;
    for (int m = EdgeThrough(p, f); m != 0; m = EdgeThrough(p, f)) {
        if (!CheckDrawingPointRoom(1))
            return;
        InsertCopyAfter(m, p, f);
    }
}

// ---------------------------------------------------------------------------
// Deletion

// Writes the rebuilt stream from slot 0 up while reading ahead of it, so a
// slot is always read before it is written.
class StreamRebuild {
public:
    explicit StreamRebuild(const ModelPoint& target) : m_Target(target) {}

    // Rebuilds every polygon; returns true when one was left too small.
    bool Run()
    {
        const int oldCount = g_PointCount;
        for (int first = 1; first <= oldCount;) {
            const int closing = ClosingPointOf(first);
            RebuildPolygon(first, closing);
            first = closing + 1;
        }
        FinishNeutralSnapshot();
        g_PointCount = m_Written;
        ClearPolygonAttributes(m_Written, kNoLightmap);
        for (int slot = m_Written + 1; slot <= oldCount; ++slot)
            ClearVacatedSlot(slot, kNoLightmap);
        if (g_PointCount == 0)
            g_PolygonEnd[0] = 1;
        return m_AnyTooSmall;
    }

private:
    void RebuildPolygon(int first, int closing)
    {
        const bool closed = g_PolygonEnd[closing] == 1;
        std::vector<int> kept;
        // A polygon still being drawn stays as it is.
        for (int s = first; s <= (closed ? closing - 1 : closing); ++s)
            if (!closed || !IsAt(s, m_Target))
                kept.push_back(s);
        if (kept.empty())
            return;
        const int attribute = m_Written;
        const double firstBlend = g_PointBlend[first];
        const int firstJoint = g_PointJoint[kept.front() - 1];
        for (const int s : kept)
            WriteVertex(s, s == kept.front() ? first - 1 : s - 1);
        if (!closed)
            return;
        const bool firstDropped = kept.front() != first;
        if (firstDropped) {
            g_PointBlend[attribute + 1] = firstBlend;
            g_PointJoint[attribute] = firstJoint;
        }
        WriteVertex(firstDropped ? attribute + 1 : closing, closing - 1);
        g_PolygonEnd[m_Written] = 1;
        const bool tooSmall = static_cast<int>(kept.size()) < kMinimumPolygonPoints;
        for (int slot = attribute; slot < m_Written; ++slot)
            g_PolygonSelected[slot] = tooSmall ? MARK_SELECTED : MARK_NONE;
        m_AnyTooSmall = m_AnyTooSmall || tooSmall;
    }

    void WriteVertex(int source, int markSource)
    {
        const int slot = ++m_Written;
        if (source != slot)
            MovePointFields(source, slot);
        if (markSource != slot - 1)
            MovePolygonFields(markSource, slot - 1);
        g_PointSelected[slot] = MARK_NONE;
        g_PolygonSelected[slot - 1] = MARK_NONE;
        g_PolygonEnd[slot] = 0;
        if (source > m_NeutralCount)
            return;
        MoveNeutralPoint(source, slot);
        m_NewNeutralCount = slot;
    }

    void FinishNeutralSnapshot()
    {
        for (int slot = m_NewNeutralCount + 1; slot <= m_NeutralCount; ++slot)
            g_NeutralSnapshotX[slot] = g_NeutralSnapshotY[slot] = g_NeutralSnapshotZ[slot] = 0.0;
        if (m_NeutralCount > 0)
            g_NeutralPointCount = m_NewNeutralCount;
    }

    ModelPoint m_Target;
    int m_Written = 0;
    bool m_AnyTooSmall = false;
    int m_NeutralCount = std::min(g_NeutralPointCount, kDrawingPointCapacity - 1);
    int m_NewNeutralCount = 0;
};

bool AnyPointAt(const ModelPoint& q)
{
    for (int p = 1; p <= g_PointCount; ++p)
        if (IsAt(p, q))
            return true;
    return false;
}

void RemoveSnapPointAt(const ModelPoint& q)
{
    const int count = std::min(g_SnapPointCount, kSnapPointCapacity);
    for (int k = 1; k <= count; ++k) {
        if (g_SnapPointX[k] != q.x || g_SnapPointY[k] != q.y || g_SnapPointZ[k] != q.z)
            continue;
        for (int j = k; j < count; ++j) {
            g_SnapPointX[j] = g_SnapPointX[j + 1], g_SnapPointY[j] = g_SnapPointY[j + 1];
            g_SnapPointZ[j] = g_SnapPointZ[j + 1];
            g_SnapPointOffsetX[j] = g_SnapPointOffsetX[j + 1], g_SnapPointOffsetY[j] = g_SnapPointOffsetY[j + 1];
            g_SnapPointOffsetZ[j] = g_SnapPointOffsetZ[j + 1];
        }
        g_SnapPointCount = count - 1;
        return;
    }
}

// The new point becomes a snap point, and snap points are shown.
void ShowInsertedSnapPoint(COrtavelDlg& dlg, const NewPoint& p)
{
    if (AppendSnapPoint(p.x, p.y, p.z, p.offsetX, p.offsetY, p.offsetZ))
        dlg.ShowSnapPoints();
}

}  // namespace

// ---------------------------------------------------------------------------

void COrtavelDlg::FindEdgeUnderCursor()
{
    if (PerspectiveOn())
        return;
    g_EdgeCandidateFound = 0;
    g_EdgeCandidateCount = 1;
    const bool solid = g_Palette.SolidBodyButton == BUTTON_DOWN;
    int first = 1;
    // A local index: the occlusion test and the redraw run loops of their own.
    for (int p = 1; p < g_PointCount && StreamEndsClosed(); ++p) {
        if (g_PolygonEnd[p - 1] == 1)
            first = p;
        if (!EdgeShown(p) || g_PolygonEnd[p] == 1 || !EdgeUnderCursor(*this, p, solid))
            continue;
        RecordEdgeCandidate(*this, p, first);
    }
    if (g_EdgeCandidateFound == 1 || g_LastHoveredEdge == kNoHoveredEdge)
        return;
    g_EdgeMarkerX = g_EdgeMarkerY = 0.0;
    g_LastHoveredEdge = kNoHoveredEdge;
    if (!RightDragging())
        RedrawScene();
    Sleep(kHoverRedrawPauseMs);
    DropCursorSnap();
    UpdateCursorSnap();
}

void COrtavelDlg::DrawEdgePointMarker()
{
    if (g_EdgeMarkerX == 0.0 && g_EdgeMarkerY == 0.0)
        return;
    InvertingOverlayDC dc(*this);
    const int x = static_cast<int>(g_EdgeMarkerX);
    const int y = static_cast<int>(g_EdgeMarkerY);
    dc.Rectangle(x - kMarkerBefore, y - kMarkerBefore, x + kMarkerAfter, y + kMarkerAfter);
}

bool COrtavelDlg::SnapHoldsHoveredEdgeEnd()
{
    if (g_SnapActive != 1 || g_EdgeCandidateFound != 1)
        return false;
    const int start = g_EdgeCandidatePoint[1];
    const ModelPoint target{g_SnapTargetX, g_SnapTargetY, g_SnapTargetZ};
    return start >= 1 && start < g_PointCount && (IsAt(start, target) || IsAt(start + 1, target));
}

bool COrtavelDlg::InsertPointOnEdge()
{
    if (g_AnyPolygonSelected == 1)
        OnClearSelection();
    g_EdgeCandidateFound = 0;
    const int candidates = std::min(g_EdgeCandidateCount - 1, kEdgeCandidateCapacity);
    const double length = std::hypot(g_HoveredEdgeDX, g_HoveredEdgeDY);
    if (candidates < 1 || length == 0.0 || !StreamEndsClosed() || !CandidatesInStream(candidates))
        return false;
    // The cursor may sit a little beyond an end of the edge; a point on or
    // past an end would only double that vertex.
    const double f = g_HoveredEdgeProjection / length;
    if (f <= 0.0 || f >= 1.0 || AnyLandsOnAnEnd(candidates, f) ||
        !CheckDrawingPointRoom(PointsNeededForCandidates(candidates)))
        return false;
    NewPoint firstAdded{}, lastAdded{};
    for (int k = 1; k <= candidates; ++k) {
        lastAdded = AppendPolygonWithPoint(k, f);
        if (k == 1)
            firstAdded = lastAdded;
    }
    DeleteSelectionSilently();
    JoinPointIntoEdges(lastAdded);
    if (CurrentToolRow().addsAndDeletesVertices)
        ShowInsertedSnapPoint(*this, firstAdded);
    TriangulateDrawing();
    RedrawScene();
    Sleep(kHoverRedrawPauseMs);
    DropCursorSnap();
    UpdateCursorSnap();
    return true;
}

void COrtavelDlg::RenewEdgeHover()
{
    g_EdgeCandidateFound = 0;
    g_EdgeMarkerX = g_EdgeMarkerY = 0.0;
    g_LastHoveredEdge = kNoHoveredEdge;
    RedrawScene();  // the snap is looked for again with it
    FindEdgeUnderCursor();
}

void COrtavelDlg::DeleteSnappedPoint()
{
    const bool addDeleteTool = CurrentToolRow().addsAndDeletesVertices;
    if (addDeleteTool && MessageBox(kDeletePointQuestion, "", MB_YESNO) != IDYES) {
        RenewEdgeHover();
        return;
    }
    const ModelPoint target{g_SnapTargetX, g_SnapTargetY, g_SnapTargetZ};
    const bool inDrawing = AnyPointAt(target);
    if (inDrawing && StreamRebuild(target).Run()) {
        g_AnyPolygonSelected = 1;
        DeleteSelectionSilently();
    }
    if (inDrawing)
        g_AnyPolygonSelected = g_AnyPointSelected = 0;
    if (addDeleteTool)
        RemoveSnapPointAt(target);
    TriangulateDrawing();
    if (addDeleteTool)
        RenewEdgeHover();
    else
        RedrawScene();
}
