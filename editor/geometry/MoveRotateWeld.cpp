// Committing a move of whole polygons or of frame-selected points, removing
// the points a vertex move lays onto their successors, one step of the
// rotation about the origin marker, and the weld of close points.
#include "shell/OrtavelDlg.h"

#include "shell/DragPoints.h"
#include "shell/ToolTable.h"
#include "geometry/PointWeld.h"
#include "shell/PointStream.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Mouse pixels per radian of rotation at zoom 1.
constexpr double kPixelsPerRadian = 50.0;
constexpr double kFullTurn = 2.0 * kPi;
// A typed rotation that comes back round shows 0 rather than a rounding rest.
constexpr double kShownAngleNoise = 0.001;
// A polygon left with this many points or fewer by a duplicate is no area.
constexpr int kSmallestKeptPolygon = 3;

// ---------------------------------------------------------------------------
// Moving

ModelPoint MoveDelta()
{
    return {g_DragEndX - g_DragStartX, g_DragEndY - g_DragStartY, g_DragEndZ - g_DragStartZ};
}

void AddDelta(int slot, const ModelPoint& d)
{
    g_PointX[slot] += d.x;
    g_PointY[slot] += d.y;
    g_PointZ[slot] += d.z;
}

bool SnappedVertexInFreeView()
{
    return CurrentToolRow().dragsOneVertex && g_SnapActive == 1 && FreeView();
}

// The slot that closes the polygon holding `slot`, or the stream's last.
int ClosingSlotFrom(int slot)
{
    while (slot < g_PointCount && g_PolygonEnd[slot] != 1)
        ++slot;
    return slot;
}

// The attribute slot of the polygon holding point `slot`.
int AttributeSlotOf(int slot)
{
    int attribute = slot - 1;
    while (attribute > 0 && g_PolygonEnd[attribute] != 1)
        --attribute;
    return attribute;
}

void MoveSelectedPolygons(const ModelPoint& d)
{
    for (int i = 1; i <= g_PointCount; ++i) {
        if (g_PolygonSelected[i - 1] != MARK_SELECTED)
            continue;
        const int closing = ClosingSlotFrom(i);
        for (int slot = i; slot <= closing; ++slot)
            AddDelta(slot, d);
        i = closing;
    }
}

void PutOnSnapTarget(int slot)
{
    g_PointX[slot] = g_SnapTargetX;
    g_PointY[slot] = g_SnapTargetY;
    g_PointZ[slot] = g_SnapTargetZ;
    g_PointViewOffsetX[slot] = g_SnapTargetOffsetX;
    g_PointViewOffsetY[slot] = g_SnapTargetOffsetY;
    g_PointViewOffsetZ[slot] = g_SnapTargetOffsetZ;
}

// What the points walk knows of the polygon it is in.
struct MovedPolygon {
    int attribute = 0;
    int moved = 0;
    bool inferred = false;
};

// The two in-plane coordinate arrays a rotation turns, with the centre on them.
struct PlanePair {
    double* s;
    double* c;
    double s0, c0;
};

PlanePair PairOfPlane(int plane)
{
    switch (plane) {
    case PLANE_YZ: return {g_PointZ, g_PointY, g_OriginMarkerZ, g_OriginMarkerY};
    case PLANE_ZX: return {g_PointX, g_PointZ, g_OriginMarkerX, g_OriginMarkerZ};
    default: return {g_PointX, g_PointY, g_OriginMarkerX, g_OriginMarkerY};
    }
}

bool AnyDimensionFixed()
{
    for (int field = 1; field <= kDimensionFieldCount; ++field)
        if (g_DimensionFixed[field] == 1)
            return true;
    return false;
}

// The value a number shows as in a field and is read back as.
double AsFieldShowsIt(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return std::strtod(text, nullptr);
}

double ShownRotationAngle() { return -g_RotationAngle / g_DegToRad; }

// The typed step of a fixed rotation in degrees. The field shows the running
// angle after every step; only a value other than the one shown is a newly
// typed step.
double TypedRotationStep()
{
    const double field = g_DimensionValue[kAngleField];
    if (field != AsFieldShowsIt(ShownRotationAngle()) || g_RotationTypedStep == 0.0)
        g_RotationTypedStep = field;
    return g_RotationTypedStep;
}

double WrappedAngle(double angle)
{
    if (angle > kFullTurn)
        return angle - kFullTurn;
    if (angle < -kFullTurn)
        return angle + kFullTurn;
    return angle;
}

// ---------------------------------------------------------------------------
// Duplicate removal

bool SameCoordinates(int a, int b)
{
    return g_PointX[a] == g_PointX[b] && g_PointY[a] == g_PointY[b] && g_PointZ[a] == g_PointZ[b];
}

// Parks every selection mark of slots 0..g_PointCount; true when any was parked.
bool ParkMarks(int* marks)
{
    bool parked = false;
    for (int slot = 0; slot <= g_PointCount; ++slot)
        if (marks[slot] == MARK_SELECTED) {
            marks[slot] = MARK_KEPT;
            parked = true;
        }
    return parked;
}

void RestoreMarks(int* marks)
{
    for (int slot = 0; slot <= g_PointCount; ++slot)
        marks[slot] = marks[slot] == MARK_KEPT ? MARK_SELECTED : MARK_NONE;
}

void MarkPolygonForDeletion(int first, int closing)
{
    for (int slot = first - 1; slot < closing; ++slot)
        g_PolygonSelected[slot] = MARK_SELECTED;
    g_AnyPolygonSelected = 1;
}

// Point `i` leaves the stream; every later slot moves down one with all its
// fields. The first point's blend value speaks for its polygon.
void RemovePoint(int i, int first)
{
    const double firstBlend = g_PointBlend[first];
    const int count = g_PointCount;
    const int neutralCount = std::min(g_NeutralPointCount, kDrawingPointCapacity - 1);
    for (int slot = i + 1; slot <= count; ++slot)
        MoveWholeSlot(slot, slot - 1, neutralCount);
    if (i == first)
        g_PointBlend[i] = firstBlend;
    ClearVacatedSlot(count, -1);
    if (i <= neutralCount && neutralCount > 0) {
        g_NeutralSnapshotX[neutralCount] = g_NeutralSnapshotY[neutralCount] = g_NeutralSnapshotZ[neutralCount] = 0.0;
        g_NeutralPointCount = neutralCount - 1;
    }
    g_PointCount = count - 1;
}

void StartMovedPolygon(COrtavelDlg& dlg, int i, MovedPolygon& polygon)
{
    polygon.attribute = AttributeSlotOf(i);
    g_MappingPolygonStart = polygon.attribute;
    // The mapping is read off the polygon before any of its points moves.
    if (g_PolygonTextured[polygon.attribute] == 1) {
        dlg.InferTextureMapping();
        polygon.inferred = true;
    }
}

// At the polygon's closing slot: a polygon moved whole, or one whose mapping
// could not be read, keeps its coordinates; any other is mapped again in
// place. Returns the slot the walk goes on from.
int FinishMovedPolygon(COrtavelDlg& dlg, int closing, const MovedPolygon& polygon)
{
    const bool allMoved = polygon.moved == closing - polygon.attribute;
    if (allMoved || g_TextureMapping.Replication == REPLICATE_UNDETERMINED) {
        if (polygon.inferred)
            RestoreSavedTextureMapping();
        return closing;
    }
    const int count = g_PointCount;
    int& mode = polygon.inferred ? g_ReapplySavedMapping : g_CellsOnly;
    mode = 1;
    dlg.FinishPolygonInPlace(closing);
    mode = 0;
    // A polygon the move left on a line is gone; the walk goes on with the
    // one that took its place.
    return g_PointCount < count ? polygon.attribute : closing;
}

void MoveSelectedPoints(COrtavelDlg& dlg, const ModelPoint& d)
{
    const bool onSnap = SnappedVertexInFreeView();
    MovedPolygon polygon;
    for (int i = 1; i <= g_PointCount; ++i) {
        if (g_PointSelected[i] == MARK_SELECTED) {
            if (polygon.moved == 0)
                StartMovedPolygon(dlg, i, polygon);
            if (onSnap)
                PutOnSnapTarget(i);
            else
                AddDelta(i, d);
            ++polygon.moved;
        }
        if (g_PolygonEnd[i] != 1 && i != g_PointCount)
            continue;
        if (polygon.moved > 0)
            i = FinishMovedPolygon(dlg, i, polygon);
        polygon = MovedPolygon{};
    }
}

}  // namespace

// ---------------------------------------------------------------------------

void COrtavelDlg::CommitMoveDrag()
{
    const ModelPoint d = MoveDelta();
    const ToolRow& tool = CurrentToolRow();
    if (tool.target == EditTarget::Polygons) {
        MoveSelectedPolygons(d);
    } else {
        MoveSelectedPoints(*this, d);
        RemoveDuplicatePoints();
        TriangulateDrawing();
    }
    if (tool.extrudes)
        ExtrudeSelection();
    const bool stayFree = SnappedVertexInFreeView();
    if (FreeView() && !stayFree)
        ApplyPlanePreset(PLANE_ZX);
    g_SilentWeld = 1;
    OnEliminateCoordinateDiscrepancy();
    g_SilentWeld = 0;
    if (stayFree)
        RedrawScene();
    else
        UpdateViewOffsets();
}

void COrtavelDlg::RemoveDuplicatePoints()
{
    bool polygonsParked = false;
    bool pointsParked = false;
    if (g_AnyPolygonSelected == 1) {
        polygonsParked = ParkMarks(g_PolygonSelected);
        pointsParked = ParkMarks(g_PointSelected);
    }
    g_AnyPolygonSelected = 0;
    int first = 1;
    for (int i = 1; i < g_PointCount; ++i) {
        if (g_PolygonEnd[i - 1] == 1)
            first = i;
        if (g_PolygonEnd[i] == 1 || !SameCoordinates(i, i + 1))
            continue;
        const int closing = ClosingSlotFrom(i);
        if (closing - first <= kSmallestKeptPolygon) {
            MarkPolygonForDeletion(first, closing);
            continue;
        }
        RemovePoint(i, first);
        --i;  // the survivor meets its new successor too
    }
    if (g_AnyPolygonSelected == 1)
        DeleteSelectionSilently();
    if (!polygonsParked && !pointsParked)
        return;
    RestoreMarks(g_PolygonSelected);
    RestoreMarks(g_PointSelected);
    g_AnyPolygonSelected = 1;
    if (pointsParked)
        g_AnyPointSelected = 1;
}

// ---------------------------------------------------------------------------

void COrtavelDlg::RotateSelection()
{
    const bool typed = AnyDimensionFixed();
    const double step = typed ? -TypedRotationStep() * g_DegToRad : PixelsToModel(g_RotationStep / kPixelsPerRadian);
    g_RotationAngle = WrappedAngle(g_RotationAngle + step);
    double shown = ShownRotationAngle();
    if (typed && std::abs(shown) < kShownAngleNoise)
        shown = 0.0;
    g_DimensionValue[kAngleField] = shown;
    WriteDimensionFields();

    const PlanePair pair = PairOfPlane(g_DrawingPlane);
    const double cosine = std::cos(step);
    const double sine = std::sin(step);
    const bool wholePolygons = CurrentToolRow().target == EditTarget::Polygons;
    for (g_PointIndex = 1; g_PointIndex <= g_PointCount; ++g_PointIndex) {
        const int p = g_PointIndex;
        if (g_PolygonSelected[p - 1] != MARK_SELECTED || (!wholePolygons && g_PointSelected[p] != MARK_SELECTED))
            continue;
        const double ds = pair.s[p] - pair.s0;
        const double dc = pair.c[p] - pair.c0;
        pair.s[p] = pair.s0 + ds * cosine + dc * sine;
        pair.c[p] = pair.c0 - ds * sine + dc * cosine;
    }
    if (g_DrawingPlane == PLANE_YX)
        RedrawScene();
    else
        UpdateViewOffsets();
}

// ---------------------------------------------------------------------------

void COrtavelDlg::OnEliminateCoordinateDiscrepancy()
{
    WeldStreamPoints(g_PointCount);
    if (g_SilentWeld != 1)
        RedrawScene();
}
