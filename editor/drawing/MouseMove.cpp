// The mouse move: hover over the progress panel, the splitter and the
// palette, the right-button view drags, the live feedback of the left-button
// tools, the magnet snap and the cursor read-out.
#include "shell/LightmapProgress.h"
#include "shell/OverlayPixels.h"
#include "shell/ToolTable.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "shell/PaletteTable.h"
#include "shell/PalettePainting.h"

#include <cstdio>
#include <string>
#include <utility>

namespace {

// Shown in all three cursor read-outs when ShowCursorReadout has no point to show: the perspective
// view is on, or the free view has no marked snap target.
constexpr char kNoReadout[] = "Нет данных";

// Fields 2, 3 and 4 of g_DimensionFixed and g_DimensionValue hold X, Y and Z. ShowInFreeFields and
// DepthField rely on these three being consecutive.
constexpr int kCoordinateFieldX = 2;
constexpr int kCoordinateFieldY = 3;
constexpr int kCoordinateFieldZ = 4;

// Positions whose hover image exists for both of their states.
constexpr int kAlwaysHoveredToggles[] = {PALETTE_AXIS_MAGNET,      PALETTE_SNAP_MAGNET,    PALETTE_LIGHTING,
                                         PALETTE_ALIGNMENT_LINES,  PALETTE_SHOW_SNAP_POINTS, PALETTE_SMOOTH_SHADING,
                                         PALETTE_SHOW_CAMERA,      PALETTE_SOLID_BODY};

// Three values for the coordinate fields 2, 3 and 4 (X, Y shown upwards, Z).
struct ShownPoint {
    // The zero defaults are what ShownMouse returns in the free view, where all three fields read
    // 0.
    double x = 0.0, y = 0.0, z = 0.0;
};

// Only DRAG_PRESSED counts as held. Any other drag state that is not DRAG_NONE leaves the tools'
// move handlers idle.
bool LeftDown() { return g_LeftDragState == DRAG_PRESSED; }

ScreenPoint MousePoint() { return {g_MouseX, g_MouseY}; }

// The field that shows the drawing plane's depth axis.
int DepthField()
{
    // The free view, and any other plane value, gives 0. ZeroField ignores 0, so there nothing is
    // zeroed.
    switch (g_DrawingPlane) {
    case PLANE_YX:
        return kCoordinateFieldZ;
    case PLANE_YZ:
        return kCoordinateFieldX;
    case PLANE_ZX:
        return kCoordinateFieldY;
    default:
        return 0;
    }
}

// A field outside 2..4, such as DepthField's 0, leaves the point unchanged.
void ZeroField(ShownPoint& p, int field)
{
    if (field == kCoordinateFieldX)
        p.x = 0.0;
    else if (field == kCoordinateFieldY)
        p.y = 0.0;
    else if (field == kCoordinateFieldZ)
        p.z = 0.0;
}

ShownPoint Shown(double x, double y, double z, double refX, double refY, double refZ)
{
    // Y is flipped so that it reads upwards. For example, ref (10, 20, 0) and point (13, 15, 2)
    // give (3, 5, 2).
    return {x - refX, refY - y, z - refZ};
}

// The mouse relative to a reference point, its depth field 0; all three 0
// in the free view, where the window gives no model point.
ShownPoint ShownMouse(double refX, double refY, double refZ)
{
    if (g_DrawingPlane == PLANE_FREE)
        return {};
    // The depth passed here does not matter, since that coordinate's field is zeroed right after.
    const ModelPoint mouse = ScreenToPlane(MousePoint(), 0.0);
    ShownPoint p = Shown(mouse.x, mouse.y, mouse.z, refX, refY, refZ);
    ZeroField(p, DepthField());
    return p;
}

ShownPoint ShownTarget(double refX, double refY, double refZ)
{
    return Shown(g_SnapTargetX, g_SnapTargetY, g_SnapTargetZ, refX, refY, refZ);
}

ShownPoint ShownTargetInPlane(double refX, double refY, double refZ)
{
    ShownPoint p = ShownTarget(refX, refY, refZ);
    ZeroField(p, DepthField());
    return p;
}

// Fields the user fixed keep what was typed.
void ShowInFreeFields(const ShownPoint& p)
{
    // values[0..2] line up with fields 2..4 through field - kCoordinateFieldX.
    const double values[] = {p.x, p.y, p.z};
    for (int field = kCoordinateFieldX; field <= kCoordinateFieldZ; ++field)
        if (g_DimensionFixed[field] != 1)
            g_DimensionValue[field] = values[field - kCoordinateFieldX];
}

std::string Fixed6(double value)
{
    char text[64];
    // "%f" prints six digits after the point, so 1.5 becomes "1.500000".
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// PtInRect returns a BOOL, which is turned into bool here.
bool InRect(const CRect& rect, CPoint point) { return rect.PtInRect(point) != FALSE; }

bool IsAlwaysHoveredToggle(int index)
{
    for (int toggle : kAlwaysHoveredToggles)
        if (toggle == index)
            return true;
    return false;
}

bool IsLockBox(int index) { return index >= PALETTE_DIMENSION_FIELD_1 && index <= PALETTE_DIMENSION_FIELD_4; }

// Whether the position under the mouse shows its hover image.
bool TakesHoverImage(int index)
{
    // Undo and redo light up only while there is something to undo or redo.
    if (index == PALETTE_UNDO)
        return g_UndoAvailable == 1;
    if (index == PALETTE_REDO)
        return g_RedoAvailable == 1;
    if (IsAlwaysHoveredToggle(index))
        return true;
    // The axes toggle lights up only while the perspective view is off.
    if (index == PALETTE_SHOW_AXES)
        return g_Palette.PerspectiveButton == BUTTON_UP;
    const PaletteButton* button = FindPaletteButton(index);
    // Any other position looks up its state member in g_Palette. A position without a table row or
    // a state member never lights up.
    return button != nullptr && button->state != nullptr && g_Palette.*(button->state) == BUTTON_UP;
}

}  // namespace

void COrtavelDlg::UpdateCursorWorld()
{
    // The free view has no plane: the cursor keeps the point it was given.
    if (g_DrawingPlane != PLANE_FREE) {
        // The cursor is projected onto the drawing plane at the origin's depth on that plane's
        // depth axis.
        const ModelPoint mouse = ScreenToPlane(MousePoint(), OriginDepth(g_DrawingPlane));
        g_CursorWorldX = mouse.x;
        g_CursorWorldY = mouse.y;
        g_CursorWorldZ = mouse.z;
    }
    if (g_SnapActive != 1)
        return;
    // With the axis magnet down, or in the free view, all three coordinates come from the target.
    // Otherwise the plane's depth axis keeps the cursor's plane value: for PLANE_YX, X and Y are
    // taken and Z stays. The offsets are always copied.
    const bool wholeTarget = g_Palette.AxisMagnetButton == BUTTON_DOWN || g_DrawingPlane == PLANE_FREE;
    if (wholeTarget || g_DrawingPlane != PLANE_YZ)
        g_CursorWorldX = g_SnapTargetX;
    if (wholeTarget || g_DrawingPlane != PLANE_ZX)
        g_CursorWorldY = g_SnapTargetY;
    if (wholeTarget || g_DrawingPlane != PLANE_YX)
        g_CursorWorldZ = g_SnapTargetZ;
    g_CursorWorldOffsetX = g_SnapTargetOffsetX;
    g_CursorWorldOffsetY = g_SnapTargetOffsetY;
    g_CursorWorldOffsetZ = g_SnapTargetOffsetZ;
}

namespace {

// The point the overlays follow: the snap marker while a target is marked.
void SetOverlayToPointOrSnap(CPoint point)
{
    // While a target is marked, the overlays stick to the marker rather than the raw mouse.
    if (g_SnapActive == 1) {
        g_OverlayMouseX = g_SnapScreenX;
        g_OverlayMouseY = g_SnapScreenY;
    } else {
        g_OverlayMouseX = point.x;
        g_OverlayMouseY = point.y;
    }
}

void SetOverlayToPoint(CPoint point)
{
    g_OverlayMouseX = point.x;
    g_OverlayMouseY = point.y;
}

}  // namespace

// Returns true while a running build keeps the move to the panel's hover.
bool COrtavelDlg::TrackProgressPanelHover(CPoint point)
{
    // Nothing to track unless a lightmap build is running or paused.
    if (g_LightmapRendering != 1 && g_LightmapPaused != 1)
        return false;
    UpdateStripButtonHover(InRect(m_PauseRect, point), g_PauseHover, kPauseTop, kPauseBottom);
    UpdateStripButtonHover(InRect(m_CancelRect, point), g_CancelHover, kCancelTop, kCancelBottom);
    // A paused build updates the hovers but lets the rest of the move run. Only a running build
    // swallows it.
    return g_LightmapRendering == 1;
}

void COrtavelDlg::UpdateStripButtonHover(bool inside, int& hover, int top, int bottom)
{
    // The outline is redrawn only when the hover state changes, not on every move inside or
    // outside the button.
    if (inside == (hover == 1))
        return;
    // Raised while hovered, flat again when left.
    OutlinePanelButton(*this, top, bottom, inside);
    hover = inside ? 1 : 0;
    CopyProgressPanel(*this);
}

void COrtavelDlg::TrackSplitterHover(CPoint point)
{
    // The hover state follows the rectangle. A drag in progress overrides it to 1, since the mouse
    // can leave the rectangle while dragging.
    g_PanelSplitterState = InRect(m_SplitterRect, point) ? 1 : 0;
    if (g_SplitterDragging != 1)
        return;
    g_PanelSplitterState = 1;
    // DrawPanelSplitter is called once at the old line x and once at the new one, so the line
    // follows the mouse.
    DrawPanelSplitter();
    g_SplitterLineX1 = g_SplitterLineX2 = point.x;
    DrawPanelSplitter();
}

// ---------------------------------------------------------------------------
// The tools' part of the move (their rows in the tool table)

bool COrtavelDlg::SnapPointToolMove(UINT, CPoint point)
{
    // Returns false even when it acts, so OnMouseMove goes on to the palette hover and the
    // read-out.
    if (!LeftDown() || !InRect(m_DrawingRect, point))
        return false;
    // In a plane view a marked target is shown with its depth field zeroed. Otherwise the fields
    // show the mouse on the plane.
    const bool inPlaneTarget = g_SnapActive == 1 && g_DrawingPlane != PLANE_FREE;
    ShowInFreeFields(inPlaneTarget ? ShownTargetInPlane(g_OriginX, g_OriginY, g_OriginZ)
                                   : ShownMouse(g_OriginX, g_OriginY, g_OriginZ));
    // DrawPlacementCursor draws with R2_XORPEN. The first call erases the mark at the old overlay
    // point, and the second draws it at the new one. Moving the overlay between the two calls is
    // what makes the mark follow.
    DrawPlacementCursor();
    SetOverlayToPointOrSnap(point);
    DrawPlacementCursor();
    return false;
}

bool COrtavelDlg::PolygonToolMove(UINT, CPoint point)
{
    if (!LeftDown())
        return false;
    const bool alignmentLines = g_Palette.AlignmentLinesButton == BUTTON_DOWN;
    // The first two moves of a polygon drag only prime the XOR overlays, so that the erase below
    // finds something to take away.
    if (g_PolygonDragMoves < 2) {
        ++g_PolygonDragMoves;
        // The alignment lines' first erase must find them where this move
        // draws them: at the constrained end, or at the band's start.
        if (g_DimensionFixedMask != 0) {
            UpdateCursorWorld();
            DrawSideRubberBand();
        } else {
            g_OverlayMouseX = g_LastPointScreenX;
            g_OverlayMouseY = g_LastPointScreenY;
        }
        if (alignmentLines)
            DrawPlacementCursor();
    }
    // Outside the drawing area the band and lines stay where they were last drawn.
    if (!InRect(m_DrawingRect, point))
        return false;
    // The order matters: erase the band and the lines at the old point, move the cursor and
    // overlay, then draw both again at the new point.
    EraseSideBand();
    if (alignmentLines)
        DrawPlacementCursor();
    UpdateCursorWorld();
    SetOverlayToPointOrSnap(point);
    DrawSideRubberBand();
    if (alignmentLines)
        DrawPlacementCursor();
    return false;
}

bool COrtavelDlg::LampToolMove(UINT, CPoint point)
{
    // The lamp is dragged only with lighting on and the lamp grabbed. Returning true ends the
    // move, so no palette hover or read-out is updated.
    if (!LeftDown() || g_Palette.LightingButton != BUTTON_DOWN || g_LampGrabbed != 1 ||
        !InRect(m_DrawingRect, point))
        return false;
    SetOverlayToPoint(point);
    DragEditorLamp();
    return true;
}

namespace {

// The rubber frame of the view-box and frame-selection tools, to `end`.
void DragSelectionFrame(COrtavelDlg& dlg, void (*setOverlay)(CPoint), CPoint end)
{
    // With no frame being dragged, neither call happens. Otherwise the first XOR-erases and the
    // second draws at `end`.
    if (g_FrameDragActive != 1)
        return;
    dlg.DrawSelectionFrame();
    setOverlay(end);
    dlg.DrawSelectionFrame();
}

}  // namespace

bool COrtavelDlg::ViewBoxToolMove(UINT, CPoint point)
{
    // The view box follows a snap target, while FrameSelectToolMove below always follows the raw
    // mouse.
    DragSelectionFrame(*this, SetOverlayToPointOrSnap, point);
    return false;
}

bool COrtavelDlg::FrameSelectToolMove(UINT, CPoint point)
{
    DragSelectionFrame(*this, SetOverlayToPoint, point);
    return false;
}

bool COrtavelDlg::EdgeSelectToolMove(UINT, CPoint)
{
    // The edge under the cursor is searched only while no right-button view drag is going on.
    if (g_RightDragState == DRAG_NONE)
        HitTestPolygonEdge();
    return false;
}

bool COrtavelDlg::ShapeToolMove(UINT, CPoint point)
{
    if (g_ShapeBandActive != 1)
        return false;
    DrawShapeRubberBand();
    SetOverlayToPointOrSnap(point);
    DrawShapeRubberBand();
    return false;
}

bool COrtavelDlg::MoveToolMove(UINT, CPoint point)
{
    if (!LeftDown())
        return false;
    // The whole scene is redrawn on every move so the moved selection can be shown.
    PreviewMove(point);
    RedrawScene();
    return false;
}

bool COrtavelDlg::MovePointToolMove(UINT flags, CPoint point)
{
    // The edge search runs only before a drag starts. Once dragging, this tool behaves exactly as
    // the move tool.
    if (g_LeftDragState == DRAG_NONE)
        FindEdgeUnderCursor();
    return MoveToolMove(flags, point);
}

bool COrtavelDlg::AddDeletePointToolMove(UINT, CPoint)
{
    if (g_LeftDragState == DRAG_NONE)
        FindEdgeUnderCursor();
    return false;
}

bool COrtavelDlg::SplitToolMove(UINT, CPoint point)
{
    if (!LeftDown())
        return false;
    DrawSplitRubberBand();
    // The split line's end takes the marker's screen point while a target is marked.
    g_SplitLineEndX = g_SnapActive == 1 ? g_SnapScreenX : point.x;
    g_SplitLineEndY = g_SnapActive == 1 ? g_SnapScreenY : point.y;
    DrawSplitRubberBand();
    return false;
}

bool COrtavelDlg::RotateToolMove(UINT, CPoint point)
{
    // Typed dimension values stop mouse rotation altogether.
    if (!LeftDown() || g_DimensionFixedMask != 0)
        return false;
    // The step is the horizontal travel since the last move. For example, from x 100 to x 94 the
    // step is 6, and the opposite direction gives a negative step.
    g_RotationStep = g_RotationLastMouseX - point.x;
    RotateSelection();
    g_RotationLastMouseX = point.x;
    return false;
}

bool COrtavelDlg::PlacementToolMove(UINT, CPoint point)
{
    if (LeftDown())
        DragPlacement(point);
    return false;
}

bool COrtavelDlg::MotionBoundsToolMove(UINT, CPoint point)
{
    if (!LeftDown())
        return false;
    DrawSideRubberBand();
    SetOverlayToPointOrSnap(point);
    DrawSideRubberBand();
    return false;
}

// ---------------------------------------------------------------------------
// Palette hover

void COrtavelDlg::TrackPaletteHover(CPoint point)
{
    // The status text and palette flag are reset on every move. A position under the mouse sets
    // them again below.
    g_StatusText.clear();
    g_OverPalette = 0;
    bool overLockBox = false;
    for (int index = PALETTE_DIMENSION_FIELD_1; index <= PALETTE_DIMENSION_FIELD_4; ++index)
        overLockBox = overLockBox || InRect(m_ButtonRects[index], point);
    if (InRect(m_PaletteRect, point) || overLockBox) {
        g_HoverButton = PALETTE_NONE;
        // Each position containing the point is taken in turn, so where rectangles overlap the
        // last index wins.
        for (int index = 1; index <= kPalettePositionCount; ++index) {
            if (!InRect(m_ButtonRects[index], point))
                continue;
            TakeHoveredPosition(index);
        }
        if (g_OverPalette == 1)
            HighlightPaletteButton();
        if (g_HoverButton != PALETTE_NONE)
            ShowPaletteHint();
    }
    // Leaving the palette removes a highlight left from an earlier move.
    if (g_OverPalette == 0 && g_HighlightButton != PALETTE_NONE)
        ClearPaletteHighlight();
}

void COrtavelDlg::TakeHoveredPosition(int index)
{
    if (!IsLockBox(index)) {
        g_HoverButton = index;
        if (TakesHoverImage(index)) {
            g_OverPalette = 1;
            g_HighlightButton = index;
        }
        return;
    }
    // Dimension boxes 1..4 map to fields 1..4 of DimensionFieldButton.
    const int field = index - PALETTE_DIMENSION_FIELD_1 + 1;
    // A hidden dimension panel, or an unused box, gives no hover and no highlight.
    if (g_DimensionPanelShown != 1 || g_Palette.DimensionFieldButton[field] == BUTTON_UNUSED)
        return;
    // The four boxes share one hint.
    g_HoverButton = PALETTE_DIMENSION_FIELD_1;
    g_OverPalette = 1;
    g_HighlightButton = index;
}

// Returns true when the drag's step ends the move's handling.
bool COrtavelDlg::TrackViewDrag(CPoint point)
{
    // Only a right-button drag in the pressed state moves the view.
    if (g_RightDragState != DRAG_PRESSED)
        return false;
    switch (g_ViewTool) {
    case VIEW_ROTATE:
        OrbitView();
        // The anchor is moved to this point only after OrbitView has run.
        g_ViewDragX = point.x;
        g_ViewDragY = point.y;
        // Rotate, pan and zoom end the move. The zoom frame and the axes move return false, so the
        // tools' second pass and the read-out still run.
        return true;
    case VIEW_PAN:
        SetOverlayToPoint(point);
        PanView();
        return true;
    case VIEW_ZOOM:
        g_OverlayMouseY = point.y;
        ZoomByDrag();
        return true;
    case VIEW_ZOOM_FRAME:
        DrawZoomRectangle();
        SetOverlayToPoint(point);
        DrawZoomRectangle();
        return false;
    case VIEW_MOVE_AXES:
        DrawOriginCrosshair();
        SetOverlayToPoint(point);
        DrawOriginCrosshair();
        return false;
    default:
        return false;
    }
}

void COrtavelDlg::PreviewMove(CPoint point)
{
    // The flag is set even when there is nothing to move.
    g_MoveDragMoved = 1;
    if (g_MoveKind == 0)
        return;
    // The delta is measured from the grab point in pixels, taken from the marker while one is
    // marked.
    g_MoveDeltaX = (g_SnapActive == 1 ? g_SnapScreenX : point.x) - g_GrabScreenX;
    g_MoveDeltaY = (g_SnapActive == 1 ? g_SnapScreenY : point.y) - g_GrabScreenY;
    const auto fixed = [](int field) { return g_DimensionFixed[field] == 1; };
    const double* value = g_DimensionValue;
    // Typed displacements are model units; the preview moves in pixels.
    if (g_DrawingPlane == PLANE_YX || g_DrawingPlane == PLANE_ZX) {
        // A fixed field replaces the mouse delta with the typed value in pixels. Screen x carries
        // X in the YX and ZX planes and Z in the YZ plane. Screen y carries Y, negated because it
        // is shown upwards, or Z in the ZX plane.
        if (fixed(kCoordinateFieldX))
            g_MoveDeltaX = ModelToPixels(value[kCoordinateFieldX]);
    } else if (g_DrawingPlane == PLANE_YZ && fixed(kCoordinateFieldZ)) {
        g_MoveDeltaX = ModelToPixels(value[kCoordinateFieldZ]);
    }
    if ((g_DrawingPlane == PLANE_YX || g_DrawingPlane == PLANE_YZ) && fixed(kCoordinateFieldY))
        g_MoveDeltaY = ModelToPixels(-value[kCoordinateFieldY]);
    else if (g_DrawingPlane == PLANE_ZX && fixed(kCoordinateFieldZ))
        g_MoveDeltaY = ModelToPixels(value[kCoordinateFieldZ]);

    // Without a snap, the fields show the mouse relative to the drag's start point.
    if (g_SnapActive != 1) {
        ShowInFreeFields(ShownMouse(g_DragStartX, g_DragStartY, g_DragStartZ));
        return;
    }
    ShownPoint shown = ShownTarget(g_DragStartX, g_DragStartY, g_DragStartZ);
    // In every plane view the depth field is zeroed. In the free view DepthField gives 0 and all
    // three values stay.
    if (g_Palette.AxisMagnetButton != BUTTON_DOWN || g_DrawingPlane != PLANE_FREE)
        ZeroField(shown, DepthField());
    ShowInFreeFields(shown);
}

void COrtavelDlg::DragPlacement(CPoint point)
{
    // A grabbed light source moves only its marker. The first call erases it at the old point, the
    // second draws it at the new one.
    if (g_LightSourceGrabbed == 1) {
        DrawPlacementMarker();
        g_MarkerScreenX = g_SnapActive == 1 ? g_SnapScreenX : point.x;
        g_MarkerScreenY = g_SnapActive == 1 ? g_SnapScreenY : point.y;
        DrawPlacementMarker();
        return;
    }
    // The free fields show the target or the mouse relative to the origin.
    if (g_SnapActive == 1)
        ShowInFreeFields(ShownTarget(g_OriginX, g_OriginY, g_OriginZ));
    else
        ShowInFreeFields(ShownMouse(g_OriginX, g_OriginY, g_OriginZ));
    // With the skeleton linked, a joint's handle is erased at its last accepted position before
    // ConstrainJointHandle adjusts the new point. The mark is then drawn where the constraint
    // leaves it.
    if (g_LinkSkeleton == 1 && g_HandleOwner == HANDLE_OWNER_JOINT) {
        UpdateCursorWorld();
        // The cursor mark is erased where the sphere last accepted it.
        g_OverlayMouseX = g_OverlayValidMouseX;
        g_OverlayMouseY = g_OverlayValidMouseY;
        if (g_GrabbedHandle == HANDLE_POSITION) {
            g_JointHandleScreenX = g_JointHandleValidX;
            g_JointHandleScreenY = g_JointHandleValidY;
        }
        DrawPlacementCursor();
        SetOverlayToPointOrSnap(point);
        ConstrainJointHandle();
        DrawPlacementCursor();
        return;
    }
    DrawPlacementCursor();
    SetOverlayToPointOrSnap(point);
    DrawPlacementCursor();
}

void COrtavelDlg::ShowCursorReadout()
{
    // With the perspective view on, the snap is not updated and the read-outs show kNoReadout.
    if (g_Palette.PerspectiveButton == BUTTON_UP) {
        // The snap is rescanned on every move, before the read-out picks the target or the mouse.
        UpdateCursorSnap();
        if (g_SnapActive == 1) {
            const ShownPoint p = ShownTarget(g_OriginX, g_OriginY, g_OriginZ);
            SetReadout(Fixed6(p.x), Fixed6(p.y), Fixed6(p.z));
            return;
        }
        if (g_DrawingPlane != PLANE_FREE) {
            const ShownPoint p = ShownMouse(g_OriginX, g_OriginY, g_OriginZ);
            SetReadout(Fixed6(p.x), Fixed6(p.y), Fixed6(p.z));
            return;
        }
    }
    SetReadout(kNoReadout, kNoReadout, kNoReadout);
}

void COrtavelDlg::SetReadout(const std::string& x, const std::string& y, const std::string& z)
{
    g_CursorTextX = x;
    g_CursorTextY = y;
    g_CursorTextZ = z;
}

// The move's texts into their edits. The dimension values go through their
// own writer, which leaves a number being typed alone.
void COrtavelDlg::PushMouseMoveTexts()
{
    // Pairs each edit's control id with the global text it shows. GetDlgItem may return null, and
    // such an edit is skipped.
    const std::pair<UINT, const std::string*> texts[] = {{IDC_CURSOR_X, &g_CursorTextX},
                                                         {IDC_CURSOR_Y, &g_CursorTextY},
                                                         {IDC_CURSOR_Z, &g_CursorTextZ},
                                                         {IDC_STATUS_LINE, &g_StatusText}};
    for (const auto& [id, text] : texts) {
        CWnd* edit = GetDlgItem(static_cast<int>(id));
        // Rewriting an unchanged text would only make the edits flicker.
        if (edit != nullptr && edit->GetWindowText() != *text)
            edit->SetWindowText(*text);
    }
    WriteDimensionFields();
}

void COrtavelDlg::OnMouseMove(UINT flags, CPoint point)
{
    // While a build is running, nothing else of the move runs.
    if (TrackProgressPanelHover(point))
        return;
    TrackSplitterHover(point);
    g_MouseOverObjectPanel = InRect(m_ObjectPanelRect, point) ? 1 : 0;
    // The dimension fields are read before any tool reacts, so typed values apply to this move.
    ReadDimensionFields();
    // The mouse point is stored before the tools run, because UnderCursor and MousePoint read
    // these globals.
    g_MouseX = point.x;
    g_MouseY = point.y;
    // Tools get two chances: before the palette hover, and after the view drag. A true return ends
    // the move at that point.
    if (MoveCurrentTool(*this, MoveStep::BeforePalette, flags, point))
        return;
    TrackPaletteHover(point);
    if (TrackViewDrag(point))
        return;
    if (MoveCurrentTool(*this, MoveStep::AfterViewDrag, flags, point))
        return;
    // The read-out and the edit texts are reached only when no tool and no view drag ended the
    // move.
    ShowCursorReadout();
    PushMouseMoveTexts();
    CDialog::OnMouseMove(flags, point);
}
