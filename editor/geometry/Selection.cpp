// Selection, hiding and deletion of the drawing's polygons: the edge hover
// test, the rubber-frame selection, deselection, hiding, and the deletion that
// compacts the point stream.
#include "shell/OrtavelDlg.h"

#include "platform/GL.h"
#include "shell/ViewTransform.h"
#include "shell/PointStream.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kDeleteQuestion =
    "Выделение будет удалено без возможности востановления.\n"
    "                                         Продолжить?";
const char* const kHiddenInFrameQuestion =
    "Выделенная область содержит скрытае полигоны.\n Сделать их доступными для выделения?";

constexpr double kEdgeSampleStep = 5.0;  // pixels between samples along an edge
constexpr double kEdgeHitRadius = 5.0;   // pixels either side of a sample on both axes
// Redraws after the cursor left every edge; enough to wipe the highlight
// without redrawing on every idle move.
constexpr int kEdgeMissRedrawLimit = 20;


// ---------------------------------------------------------------------------
// Deletion

bool IsSkippedMark(int mark) { return mark != MARK_NONE && mark != MARK_KEPT; }

// Squeezes the selected polygons out of slots 0..g_PointCount; returns the new
// last slot. Runs of adjacent selected polygons go in one skip.
int CompactStream()
{
    const int count = g_PointCount;
    const int neutralCount = std::min(g_NeutralPointCount, kDrawingPointCapacity - 1);
    int newNeutralCount = 0;
    int r = 0;
    int w = 0;
    while (r < count) {
        if (g_PolygonSelected[r] == MARK_SELECTED) {
            while (r < count && IsSkippedMark(g_PolygonSelected[r]))
                ++r;
            if (r == count) {
                g_PolygonEnd[w] = 1;
                break;
            }
        }
        ++r;
        ++w;
        if (r != w) {
            MovePointFields(r, w);
            MovePolygonFields(r - 1, w - 1);
            if (r <= neutralCount)
                MoveNeutralPoint(r, w);
        }
        if (r <= neutralCount)
            newNeutralCount = w;
    }
    for (int slot = newNeutralCount + 1; slot <= neutralCount; ++slot)
        g_NeutralSnapshotX[slot] = g_NeutralSnapshotY[slot] = g_NeutralSnapshotZ[slot] = 0.0;
    if (neutralCount > 0)
        g_NeutralPointCount = newNeutralCount;
    return w;
}

// ---------------------------------------------------------------------------
// Frame selection

enum class HiddenMode { Ask, MakeSelectable, LeaveHidden };

// The frame with the view's rule read once: a frame over a full stream tests
// every point, and the rule's copy inlines into this loop.
struct FrameBounds {
    int left, right, top, bottom;
    WindowRule rule;
    bool Contains(int p) const
    {
        const int x = static_cast<int>(rule.X(g_PointX[p], g_PointViewOffsetX[p]));
        const int y = static_cast<int>(rule.Y(g_PointY[p], g_PointViewOffsetY[p]));
        return left <= x && x <= right && top <= y && y <= bottom;
    }
};

FrameBounds CurrentFrame()
{
    return {g_SelectionFrame[kSelectionFrameLeft],
            g_SelectionFrame[kSelectionFrameRight],
            g_SelectionFrame[kSelectionFrameTop],
            g_SelectionFrame[kSelectionFrameBottom],
            CurrentWindowRule()};
}

// The closing point of the polygon that starts at `first`, or the last point
// of a polygon still being drawn.
int ClosingPointOf(int first)
{
    int p = first + 1;
    while (p < g_PointCount && g_PolygonEnd[p] != 1)
        ++p;
    return std::min(p, g_PointCount);
}

void TakePolygon(int first, const FrameBounds& frame, HiddenMode mode, int closing)
{
    for (int slot = first - 1; slot < closing; ++slot) {
        g_PolygonSelected[slot] = MARK_SELECTED;
        if (mode == HiddenMode::MakeSelectable && g_PolygonHidden[slot] == HIDDEN)
            g_PolygonHidden[slot] = HIDDEN_SELECTABLE;
    }
    for (int p = first + 1; p <= closing; ++p)
        if (frame.Contains(p))
            g_PointSelected[p] = MARK_SELECTED;
}

// ---------------------------------------------------------------------------
// Edge hover

// One edge in window pixels, its ends ordered so that x1 <= x2, with the model
// positions (minus view offsets) of the same ends.
struct ScreenEdge {
    double x1, y1, x2, y2;
    ModelPoint e1, e2;
};

ModelPoint ShownPosition(int p)
{
    return {g_PointX[p] - g_PointViewOffsetX[p], g_PointY[p] - g_PointViewOffsetY[p],
            g_PointZ[p] - g_PointViewOffsetZ[p]};
}

ScreenEdge EdgeFrom(int p)
{
    ScreenEdge edge{ScreenX(g_PointX[p], g_PointViewOffsetX[p]),         ScreenY(g_PointY[p], g_PointViewOffsetY[p]),
                    ScreenX(g_PointX[p + 1], g_PointViewOffsetX[p + 1]), ScreenY(g_PointY[p + 1], g_PointViewOffsetY[p + 1]),
                    ShownPosition(p),                                    ShownPosition(p + 1)};
    if (edge.x1 > edge.x2) {
        std::swap(edge.x1, edge.x2);
        std::swap(edge.y1, edge.y2);
        std::swap(edge.e1, edge.e2);
    }
    return edge;
}

// The model point under window position (x, y) of the edge, interpolated
// along its longer window extent.
ModelPoint ModelPointOnEdge(const ScreenEdge& edge, double x, double y)
{
    const bool alongY = std::abs(edge.y2 - edge.y1) > std::abs(edge.x2 - edge.x1);
    const double f = alongY ? (edge.y2 - y) / (edge.y2 - edge.y1) : (edge.x2 - x) / (edge.x2 - edge.x1);
    return {edge.e2.x - f * (edge.e2.x - edge.e1.x), edge.e2.y - f * (edge.e2.y - edge.e1.y),
            edge.e2.z - f * (edge.e2.z - edge.e1.z)};
}

}  // namespace

// ---------------------------------------------------------------------------

void COrtavelDlg::DeleteSelectionSilently()
{
    const int confirm = g_ConfirmDelete;
    g_ConfirmDelete = 0;
    OnDeleteSelection();
    g_ConfirmDelete = confirm;
}

void COrtavelDlg::OnDeleteSelection()
{
    if (g_ConfirmDelete == 1) {
        if (g_AnyPolygonSelected == 0)
            return;
        if (MessageBox(kDeleteQuestion, "", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
    }
    const int oldCount = g_PointCount;
    const int last = CompactStream();
    g_AnyPolygonSelected = 0;
    g_AnyPointSelected = 0;
    g_PointSelected[last] = MARK_NONE;
    ClearPolygonAttributes(last, kNoLightmap);
    for (int slot = last + 1; slot <= oldCount; ++slot)
        ClearVacatedSlot(slot, kNoLightmap);
    g_PointCount = last;
    if (g_PointCount == 0)
        g_PolygonEnd[0] = 1;
    TriangulateDrawing();
    if (g_ConfirmDelete == 1)
        RedrawScene();
}

void COrtavelDlg::OnClearSelection()
{
    for (int slot = 0; slot <= g_PointCount; ++slot) {
        // The extrude press pastes its copy with the source still marked.
        if (g_KeepSelection != 1) {
            if (g_PointSelected[slot] != MARK_KEPT)
                g_PointSelected[slot] = MARK_NONE;
            if (g_PolygonSelected[slot] != MARK_KEPT)
                g_PolygonSelected[slot] = MARK_NONE;
        }
        if (g_PolygonHidden[slot] == HIDDEN_SELECTABLE)
            g_PolygonHidden[slot] = HIDDEN;
    }
    g_AnyPolygonSelected = 0;
    g_AnyPointSelected = 0;
    RedrawScene();
}

void COrtavelDlg::OnHideSelection()
{
    for (int slot = 0; slot <= g_PointCount; ++slot)
        if (g_PolygonSelected[slot] == MARK_SELECTED)
            g_PolygonHidden[slot] = HIDDEN;
    g_ShowHiddenPolygons = 0;
    OnClearSelection();
}

void COrtavelDlg::OnShowHiddenPolygons()
{
    g_ShowHiddenPolygons = g_ShowHiddenPolygons == 0 ? 1 : 0;
    g_HoveredPolygon = -1;
    RedrawScene();
}

void COrtavelDlg::OnCancelHiding()
{
    for (int slot = 0; slot <= g_PointCount; ++slot)
        g_PolygonHidden[slot] = VISIBLE;
    g_ShowHiddenPolygons = 1;
    RedrawScene();
}

void COrtavelDlg::SelectInFrame()
{
    const FrameBounds frame = CurrentFrame();
    const bool solid = g_Palette.SolidBodyButton == BUTTON_DOWN;
    HiddenMode mode = g_ShowHiddenPolygons == 1 ? HiddenMode::MakeSelectable : HiddenMode::Ask;
    int first = 0;
    // A local index: the occlusion test runs loops of its own.
    int p = 1;
    for (; p <= g_PointCount; ++p) {
        if (g_PolygonEnd[p - 1] == 1)
            first = p;
        if (!frame.Contains(p))
            continue;
        if (solid) {
            const ModelPoint shown = ShownPosition(p);
            IsScreenPointOccluded(shown.x, shown.y, shown.z);
            if (g_OccluderHit == 1)
                continue;
        }
        if (g_PolygonHidden[p - 1] == HIDDEN) {
            if (mode == HiddenMode::LeaveHidden)
                continue;
            if (mode == HiddenMode::Ask) {
                const bool yes = MessageBox(kHiddenInFrameQuestion, "", MB_YESNO) == IDYES;
                mode = yes ? HiddenMode::MakeSelectable : HiddenMode::LeaveHidden;
                first = 0;
                p = 0;  // the scan starts again from point 1
                continue;
            }
            g_PolygonHidden[p - 1] = HIDDEN_SELECTABLE;
        }
        g_PointSelected[p] = MARK_SELECTED;
        g_AnyPolygonSelected = 1;
        g_AnyPointSelected = 1;
        const int closing = ClosingPointOf(first);
        TakePolygon(first, frame, mode, closing);
        p = closing;
    }
    g_PointIndex = p;
    if (g_AnyPointSelected == 1) {
        g_Palette.SmoothShadingButton = BUTTON_DOWN;
        ShowPaletteButtonState(PALETTE_SMOOTH_SHADING);
        glShadeModel(GL_SMOOTH);
    }
    RedrawScene();
}

void COrtavelDlg::HitTestPolygonEdge()
{
    if (g_Palette.PerspectiveButton == BUTTON_DOWN)
        return;
    g_PopupTargetValid = 0;
    const bool solid = g_Palette.SolidBodyButton == BUTTON_DOWN;
    bool again = false;
    int first = 0;
    // The last point of a polygon still being drawn starts no edge either.
    // A local index: the occlusion test runs loops of its own.
    for (int p = 1; p < g_PointCount; ++p) {
        if (g_PolygonHidden[p - 1] != VISIBLE && g_ShowHiddenPolygons != 1)
            continue;
        if (g_PolygonEnd[p - 1] == 1)
            first = p;
        if (g_PolygonEnd[p] == 1)
            continue;
        const ScreenEdge edge = EdgeFrom(p);
        const double length = std::hypot(edge.x2 - edge.x1, edge.y2 - edge.y1);
        const double theta =
            edge.y2 == edge.y1 ? kPi / 2.0 : std::abs(std::atan((edge.x2 - edge.x1) / (edge.y2 - edge.y1)));
        const double stepY = edge.y2 > edge.y1 ? std::cos(theta) : -std::cos(theta);
        for (double t = 0.0; t < length; t += kEdgeSampleStep) {
            const double x = edge.x1 + t * std::sin(theta);
            const double y = edge.y1 + t * stepY;
            if (std::abs(g_MouseX - x) >= kEdgeHitRadius || std::abs(g_MouseY - y) >= kEdgeHitRadius)
                continue;
            if (solid) {
                const ModelPoint q = ModelPointOnEdge(edge, x, y);
                IsScreenPointOccluded(q.x, q.y, q.z);
                if (g_OccluderHit == 1)
                    break;
            }
            g_PopupTargetValid = 1;
            g_EdgeMissRedraws = 0;
            g_EdgeHoverPolygon = first == 0 ? 1 : first;
            if (g_EdgeHoverActive == 1)
                return;
            if (g_EdgeHoverPolygon != g_HoveredPolygon) {
                g_HoveredPolygon = g_EdgeHoverPolygon;
                g_EdgeHoverActive = 1;
                RedrawScene();
                return;
            }
            again = true;
        }
    }
    g_EdgeHoverActive = 0;
    if (again) {
        // Only the polygon already hovered lies under the cursor: take it anew.
        g_HoveredPolygon = -1;
        HitTestPolygonEdge();
        return;
    }
    if (g_EdgeMissRedraws < kEdgeMissRedrawLimit) {
        ++g_EdgeMissRedraws;
        RedrawScene();
    }
}
