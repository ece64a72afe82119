// The left button in the drawing area for the tools that select and edit what
// is already drawn: the rubber frame, the click selection of whole polygons,
// moving, moving a vertex, extruding, splitting, rotating and adding or
// deleting a vertex. The press decides, the release commits; a refusal is a
// stop box that changes neither the drawing nor the selection.
#include "shell/ToolTable.h"
#include "shell/GeometryTables.h"
#include "shell/OrtavelDlg.h"

#include "shell/DragPoints.h"
#include "shell/PointStream.h"
#include "shell/ViewTransform.h"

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

constexpr char kAddDeletePerspectiveMessage[] = "Разбиение полигонов допускается только в паралельной проекции.";
constexpr char kSplitPerspectiveMessage[] = "Деление полигонов допускается только в паралельной проекции.";
constexpr char kSplitOffVertexMessage[] = "Деление полигонов допускается только по их вершинах.";
constexpr char kSplitSamePointMessage[] = "Для деления надо выбрать две разные вершины одного полигона.";
constexpr char kSplitOpenPolygonQuestion[] =
    "Для деления полигонов необходимо закончить полигон.\n"
    "                                 Закончить полигон автоматически?";

bool SnapOn() { return g_SnapActive == 1; }

// The drawing before the vertex tool's press put a vertex on an edge, while
// that vertex may yet be taken back.
KeptPointStream s_StreamBeforeInsertion;

constexpr char kExtrudeNothingMessage[] = "Выделите полигоны для создания объемности.";
constexpr char kExtrudeOffSnapMessage[] = "Объемность полигонов вне привязки допускается только в плоскости.";
constexpr char kExtrudePerspectiveMessage[] = "Объемность полигонов допускается только в паралельной проекции.";
constexpr char kExtrudeTypedMessage[] = "Объемность полигонов  при введенных значениях допускается только в плоскости.";
constexpr char kVertexPerspectiveMessage[] = "Перенос вершины допускается только в паралельной проекции.";
constexpr char kVertexTypedMessage[] = "Перенос вершины при введенных значениях допускается только в плоскости.";
constexpr char kVertexOffSnapMessage[] = "Перенос вершины вне привязки допускается только в плоскости.";
constexpr char kDeformNothingMessage[] = "Для деформации надо выделить деформированную область рамкой.";
constexpr char kTranslateNothingMessage[] = "Выделите переносимые полигоны.";

// The refusals that differ only in naming a deformation or a translation.
struct MoveMessages {
    const char* perspective;
    const char* offSnap;
    const char* typed;
};
constexpr MoveMessages kDeformMessages{"Деформация фигур допускается только в паралельной проекции.",
                                       "Деформация фигур вне привязки допускается только в плоскости.",
                                       "Деформация фигур при введенных значениях допускается только в плоскости."};
constexpr MoveMessages kTranslateMessages{"Перенос фигур допускается только в паралельной проекции.",
                                          "Перенос фигур вне привязки допускается только в плоскости.",
                                          "Перенос фигур при введенных значениях допускается только в плоскости."};

constexpr char kRotatePerspectiveMessage[] = "Вращение выделенного допускается только в паралельной проекции.";
constexpr char kRotateFreeViewMessage[] = "Вращение выделенного допускается только в одной из плоскостей.";
constexpr char kRotateNothingMessage[] = "Выделите вращаемые полигоны.";
constexpr char kRotateNoPointsMessage[] = "Для вращения полигонов надо выделить вращаемую область рамкой.";
constexpr char kRotateZeroAngleMessage[] = "Введенный угол вращения полигонов не может быть равен нулю.";

bool Extrudes() { return CurrentToolRow().extrudes; }
bool MovesVertices() { return CurrentToolRow().target == EditTarget::Vertices; }
bool FieldsTyped() { return g_DimensionFixedMask != 0; }
bool AllCoordinatesFixed() { return g_DimensionFixed[2] == 1 && g_DimensionFixed[3] == 1 && g_DimensionFixed[4] == 1; }
// The free view takes typed coordinates only for all three axes at once.
bool TypedOutsidePlane() { return FreeView() && FieldsTyped() && !AllCoordinatesFixed(); }

bool SamePoint(const ModelPoint& a, const ModelPoint& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

void ReplaceMarks(int* marks, int from, int to)
{
    std::replace(marks, marks + g_PointCount, from, to);
}

const char* ExtrusionRefusal()
{
    if (g_AnyPolygonSelected == 0)
        return kExtrudeNothingMessage;
    if (FreeView() && !SnapOn())
        return kExtrudeOffSnapMessage;
    if (PerspectiveOn())
        return kExtrudePerspectiveMessage;
    if (TypedOutsidePlane())
        return kExtrudeTypedMessage;
    return nullptr;
}

const char* MoveRefusal()
{
    const bool deform = MovesVertices();
    const MoveMessages& messages = deform ? kDeformMessages : kTranslateMessages;
    if (deform && g_AnyPointSelected == 0)
        return kDeformNothingMessage;
    if (!deform && g_AnyPolygonSelected == 0)
        return kTranslateNothingMessage;
    if (PerspectiveOn())
        return messages.perspective;
    if (FreeView() && !SnapOn())
        return messages.offSnap;
    if (TypedOutsidePlane())
        return messages.typed;
    return nullptr;
}

const char* VertexMoveRefusal()
{
    if (PerspectiveOn())
        return kVertexPerspectiveMessage;
    if (FreeView() && FieldsTyped())
        return kVertexTypedMessage;
    return nullptr;
}

const char* RotationRefusal()
{
    if (PerspectiveOn())
        return kRotatePerspectiveMessage;
    if (FreeView())
        return kRotateFreeViewMessage;
    if (g_AnyPolygonSelected == 0)
        return kRotateNothingMessage;
    if (MovesVertices() && g_AnyPointSelected == 0)
        return kRotateNoPointsMessage;
    return nullptr;
}

// One axis of a typed drag end: the typed offset from the drag start when
// its field is fixed, else what the mouse or the snap gives.
double TypedAxis(int field, double start, double typedSign, double untyped)
{
    return g_DimensionFixed[field] == 1 ? start + typedSign * g_DimensionValue[field] : untyped;
}

// The drawing before the insertion is kept with the selection the press
// clears, so that taking the vertex back leaves the polygons in their order.
bool InsertVertexToDrag(COrtavelDlg& dlg)
{
    if (g_AnyPolygonSelected == 1)
        dlg.OnClearSelection();
    s_StreamBeforeInsertion.Keep();
    if (dlg.InsertPointOnEdge())
        return true;
    s_StreamBeforeInsertion.Forget();
    return false;
}

// A release that moves nothing, or is refused: the vertex the press put on
// an edge goes with the drawing as it was, and the grabbed vertex is let go.
void LetGoOfUnmovedVertex(COrtavelDlg& dlg)
{
    if (s_StreamBeforeInsertion.PutBack())
        dlg.TriangulateDrawing();
    dlg.OnClearSelection();
}

// True, after the stop box, when there is a refusal.
bool Refuse(COrtavelDlg& dlg, const char* refusal)
{
    if (refusal == nullptr)
        return false;
    dlg.MessageBox(refusal, "", MB_OK | MB_ICONSTOP);
    return true;
}

bool RefusedInPerspective(COrtavelDlg& dlg, const char* message)
{
    return Refuse(dlg, PerspectiveOn() ? message : nullptr);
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

// A frame that selects nothing: it goes from the screen and stops following.
void COrtavelDlg::AbandonSelectionFrame(UINT, CPoint)
{
    if (g_FrameDragActive != 1)
        return;
    DrawSelectionFrame();  // erases the frame
    g_FrameDragActive = 0;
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

// ---------------------------------------------------------------------------
// Adding and deleting a vertex

void COrtavelDlg::AddDeletePointToolPress(UINT, CPoint)
{
    if (RefusedInPerspective(*this, kAddDeletePerspectiveMessage))
        return;
    g_EdgeMarkerX = g_EdgeMarkerY = 0.0;
    g_LastHoveredEdge = kNoHoveredEdge;
    if (g_EdgeCandidateFound == 1 && !SnapHoldsHoveredEdgeEnd())
        InsertPointOnEdge();
    else if (SnapOn())
        DeleteSnappedPoint();
    g_LeftDragState = DRAG_NONE;
}

bool COrtavelDlg::AddDeletePointToolRelease(UINT, CPoint)
{
    return true;  // the press started no drag, so there is nothing to commit
}

// ---------------------------------------------------------------------------
// Splitting a polygon between two of its vertices

void COrtavelDlg::SplitToolPress(UINT, CPoint)
{
    // The cut rebuilds the point stream, which an open polygon's run would
    // not survive.
    if (RefusedInPerspective(*this, kSplitPerspectiveMessage) || !EnsureNoOpenPolygon(kSplitOpenPolygonQuestion))
        return;
    if (Refuse(*this, SnapOn() ? nullptr : kSplitOffVertexMessage))
        return;
    g_SplitPoint1X = g_SnapTargetX;
    g_SplitPoint1Y = g_SnapTargetY;
    g_SplitPoint1Z = g_SnapTargetZ;
    g_PolygonStartedOnSnap = 0;
    g_GrabScreenX = g_SplitLineEndX = g_SnapScreenX;
    g_GrabScreenY = g_SplitLineEndY = g_SnapScreenY;
    DrawSplitRubberBand();
    g_LeftDragState = DRAG_PRESSED;
}

bool COrtavelDlg::SplitToolRelease(UINT, CPoint)
{
    g_LeftDragState = DRAG_NONE;
    DrawSplitRubberBand();  // erases the line
    const char* refusal = PerspectiveOn() ? kSplitPerspectiveMessage : !SnapOn() ? kSplitOffVertexMessage : nullptr;
    if (refusal == nullptr) {
        g_SplitPoint2X = g_SnapTargetX;
        g_SplitPoint2Y = g_SnapTargetY;
        g_SplitPoint2Z = g_SnapTargetZ;
        g_PolygonStartedOnSnap = 0;
        if (SamePoint({g_SplitPoint1X, g_SplitPoint1Y, g_SplitPoint1Z}, SnapTarget()))
            refusal = kSplitSamePointMessage;
    }
    if (Refuse(*this, refusal))
        return true;
    SplitPolygon(0);
    DropCursorSnap();
    g_PolygonFirstX = g_PolygonFirstY = g_PolygonFirstZ = 0.0;
    g_PolygonFirstOffsetX = g_PolygonFirstOffsetY = g_PolygonFirstOffsetZ = 0.0;
    return true;
}

void COrtavelDlg::AbandonSplitLine(UINT, CPoint)
{
    if (g_LeftDragState == DRAG_PRESSED)
        DrawSplitRubberBand();  // erases the line
}

// ---------------------------------------------------------------------------
// Moving, extruding and moving a vertex

bool COrtavelDlg::DuplicateForExtrusion()
{
    // The copy's run has to start after a finished polygon.
    if (g_PolygonInProgress == 1)
        CloseOpenPolygon();
    g_ExtrudeCopyStart = g_PointCount;
    OnCopy();
    // The sources are parked so that the pasted copy alone is selected.
    ReplaceMarks(g_PointSelected, MARK_SELECTED, MARK_KEPT);
    ReplaceMarks(g_PolygonSelected, MARK_SELECTED, MARK_KEPT);
    g_KeepSelection = 1;
    OnPaste();
    g_KeepSelection = 0;
    if (g_PointCount != g_ExtrudeCopyStart)
        return true;
    // No room for the copy: the paste has said so; the selection comes back.
    ReplaceMarks(g_PointSelected, MARK_KEPT, MARK_SELECTED);
    ReplaceMarks(g_PolygonSelected, MARK_KEPT, MARK_SELECTED);
    return false;
}

void COrtavelDlg::CancelExtrusion()
{
    DeleteSelectionSilently();  // the copy
    RestoreSelection(g_PointCount - 1);
    g_MoveDragMoved = 1;
    RedrawScene();
}

void COrtavelDlg::MoveToolPress(UINT, CPoint point)
{
    const bool extrude = Extrudes();
    if (extrude) {
        if (Refuse(*this, ExtrusionRefusal()) || !DuplicateForExtrusion())
            return;
    }
    if (Refuse(*this, MoveRefusal())) {
        if (extrude)
            CancelExtrusion();
        return;
    }
    if (extrude)
        g_MoveDragMoved = 0;
    StartMoveDrag(point);
    g_LeftDragState = DRAG_PRESSED;
}

void COrtavelDlg::MovePointToolPress(UINT, CPoint point)
{
    s_StreamBeforeInsertion.Forget();
    if (Refuse(*this, VertexMoveRefusal()))
        return;
    const bool typedEverywhere = FieldsTyped() && AllCoordinatesFixed();
    if (!SnapOn() && g_EdgeCandidateFound != 1 && !typedEverywhere) {
        g_GrabbedPointKind = SNAP_NONE;
        if (g_AnyPolygonSelected == 1)
            OnClearSelection();
        return;
    }
    g_MoveDragMoved = 1;
    g_EdgeMarkerX = g_EdgeMarkerY = 0.0;
    g_LastHoveredEdge = kNoHoveredEdge;
    // The insertion snaps to the new vertex; unless the mouse moves, the
    // release puts the drawing back as it was before the press.
    if (g_EdgeCandidateFound == 1 && InsertVertexToDrag(*this))
        g_MoveDragMoved = 0;
    StartMoveDrag(point);
    GrabVertex(typedEverywhere);
    g_LeftDragState = DRAG_PRESSED;
}

void COrtavelDlg::StartMoveDrag(CPoint point)
{
    g_MoveKind = MovesVertices() ? kMoveDeform : kMoveTranslate;
    g_GrabScreenX = SnapOn() ? g_SnapScreenX : point.x;
    g_GrabScreenY = SnapOn() ? g_SnapScreenY : point.y;
    SetDragStart(WindowToModel(point.x, point.y));
    g_PolygonStartedOnSnap = 0;
    if (SnapOn())
        SetDragStart(SnapTarget());
}

void COrtavelDlg::GrabVertex(bool typedEverywhere)
{
    g_GrabbedPointX = g_DragStartX;
    g_GrabbedPointY = g_DragStartY;
    g_GrabbedPointZ = g_DragStartZ;
    // Typed coordinates move the selection there is.
    if (g_AnyPolygonSelected == 1 && typedEverywhere)
        return;
    if (g_AnyPolygonSelected == 1)
        OnClearSelection();
    g_AnyPolygonSelected = 1;
    // A vertex shared by several polygons moves as one.
    const ModelPoint grabbed{g_GrabbedPointX, g_GrabbedPointY, g_GrabbedPointZ};
    for (int slot = 1; slot <= g_PointCount; ++slot)
        if (SamePoint({g_PointX[slot], g_PointY[slot], g_PointZ[slot]}, grabbed))
            g_PointSelected[slot] = MARK_SELECTED;
    if (g_SnapKind == SNAP_DRAWING_POINT)
        g_GrabbedPointKind = SNAP_DRAWING_POINT;
    else if (g_SnapKind == SNAP_SNAP_POINT && g_Palette.ShowSnapPointsButton == BUTTON_DOWN)
        g_GrabbedPointKind = SNAP_SNAP_POINT;
}

ModelPoint COrtavelDlg::MoveDragEnd(CPoint point) const
{
    const ModelPoint start = DragStart();
    if (FreeView()) {
        const ModelPoint snap = SnapTarget();
        if (!FieldsTyped())
            return snap;
        // Here a typed Y is added, as the free view has no screen-up.
        return {TypedAxis(2, start.x, 1.0, snap.x), TypedAxis(3, start.y, 1.0, snap.y),
                TypedAxis(4, start.z, 1.0, snap.z)};
    }
    const int depth = AxesOfPlane(g_DrawingPlane).depth;
    ModelPoint untyped = WindowToModel(point.x, point.y, Component(start, depth));
    if (SnapOn()) {
        untyped = SnapTarget();
        Component(untyped, depth) = Component(start, depth);
    }
    if (!FieldsTyped())
        return untyped;
    if (SnapOn())
        untyped = SnapTarget();  // a free axis follows the snap, depth included
    // Y is typed with screen-up positive.
    return {TypedAxis(2, start.x, 1.0, untyped.x), TypedAxis(3, start.y, -1.0, untyped.y),
            TypedAxis(4, start.z, 1.0, untyped.z)};
}

bool COrtavelDlg::MoveToolRelease(UINT, CPoint point)
{
    g_LeftDragState = DRAG_NONE;
    g_MoveKind = 0;
    const bool extrude = Extrudes();
    if (FreeView() && !SnapOn()) {
        if (extrude && g_AnyPolygonSelected == 0)
            return true;
        const char* refusal = extrude           ? kExtrudeOffSnapMessage
                              : MovesVertices() ? kDeformMessages.offSnap
                                                : kTranslateMessages.offSnap;
        Refuse(*this, refusal);
        if (extrude)
            CancelExtrusion();
        return true;
    }
    if (extrude && g_MoveDragMoved == 0) {
        CancelExtrusion();
        return true;
    }
    SetDragEnd(MoveDragEnd(point));
    if (extrude) {
        if (SamePoint({g_DragEndX, g_DragEndY, g_DragEndZ}, DragStart())) {
            CancelExtrusion();
            return true;
        }
        // The sources stay where they are, unselected; the copy moves.
        ReplaceMarks(g_PointSelected, MARK_KEPT, MARK_NONE);
        ReplaceMarks(g_PolygonSelected, MARK_KEPT, MARK_NONE);
    }
    CommitDrag();
    return true;
}

bool COrtavelDlg::MovePointToolRelease(UINT, CPoint point)
{
    g_LeftDragState = DRAG_NONE;
    g_MoveKind = 0;
    if (FreeView() && !SnapOn()) {
        Refuse(*this, kVertexOffSnapMessage);
        g_GrabbedPointKind = SNAP_NONE;
        LetGoOfUnmovedVertex(*this);
        return true;
    }
    if (g_MoveDragMoved == 0) {
        LetGoOfUnmovedVertex(*this);
        g_MoveDragMoved = 1;
        return true;
    }
    SetDragEnd(MoveDragEnd(point));
    if (!FieldsTyped() && SamePoint({g_DragEndX, g_DragEndY, g_DragEndZ}, DragStart())) {
        LetGoOfUnmovedVertex(*this);
        return true;
    }
    s_StreamBeforeInsertion.Forget();
    CommitDrag();
    return true;
}

void COrtavelDlg::CommitDrag()
{
    const ModelPoint start = DragStart();
    const ModelPoint end{g_DragEndX, g_DragEndY, g_DragEndZ};
    if (SamePoint(end, start)) {
        RedrawScene();
        UpdateCursorSnap();
        return;  // typed fields stay fixed
    }
    const bool oneVertex = CurrentToolRow().dragsOneVertex;
    if (!oneVertex || g_GrabbedPointKind == SNAP_DRAWING_POINT)
        CommitMoveDrag();
    if (g_GrabbedPointKind == SNAP_SNAP_POINT && oneVertex)
        MoveGrabbedSnapPoints(end.x - start.x, end.y - start.y, end.z - start.z);
    UpdateCursorSnap();
    if (FieldsTyped())
        ReleaseCoordinateFields();
}

void COrtavelDlg::MoveGrabbedSnapPoints(double dx, double dy, double dz)
{
    const ModelPoint grabbed{g_GrabbedPointX, g_GrabbedPointY, g_GrabbedPointZ};
    for (int k = 1; k <= g_SnapPointCount; ++k) {
        if (!SamePoint({g_SnapPointX[k], g_SnapPointY[k], g_SnapPointZ[k]}, grabbed))
            continue;
        g_SnapPointX[k] += dx;
        g_SnapPointY[k] += dy;
        g_SnapPointZ[k] += dz;
    }
}

void COrtavelDlg::ExtrudeToolReleaseOutside(UINT, CPoint)
{
    if (g_LeftDragState != DRAG_PRESSED)
        return;
    g_LeftDragState = DRAG_NONE;
    CancelExtrusion();
}

// ---------------------------------------------------------------------------
// Rotating the selection about the origin

void COrtavelDlg::RotateToolPress(UINT, CPoint point)
{
    if (Refuse(*this, RotationRefusal()))
        return;
    g_RotationPlane = g_DrawingPlane;
    if (FieldsTyped()) {
        if (g_DimensionValue[kAngleField] == 0.0) {
            Refuse(*this, kRotateZeroAngleMessage);
            ResetRotationFields();
            return;
        }
        RotateSelection();
    }
    g_RotationLastMouseX = point.x;
    g_LeftDragState = DRAG_PRESSED;
}

bool COrtavelDlg::RotateToolRelease(UINT flags, CPoint point)
{
    RotateToolReleaseOutside(flags, point);
    return true;
}

void COrtavelDlg::RotateToolReleaseOutside(UINT, CPoint)
{
    if (FieldsTyped())
        ResetRotationFields();
}

void COrtavelDlg::ResetRotationFields()
{
    // Only the angle field takes a value for a rotation.
    for (int field = 1; field <= kDimensionFieldCount; ++field) {
        g_DimensionFixed[field] = 0;
        g_Palette.DimensionFieldButton[field] = field == kAngleField ? BUTTON_UP : BUTTON_UNUSED;
    }
    if (g_DimensionPanelShown == 1)
        PaintLockBoxes(1, kDimensionFieldCount);
    g_DimensionFixedMask = 0;
}
