// The tool table and the dispatch through it of the left button's press,
// release and double click in the drawing area, of the tools' part of the
// mouse move and of the wheel.
#include "shell/ToolTable.h"

#include "shell/PaletteState.h"

#include <algorithm>

namespace {

using Dlg = COrtavelDlg;

// Short names for the two non-default steps that the rows below use.
constexpr MoveStep kEarly = MoveStep::BeforePalette;
constexpr ReleaseStep kAfterLines = ReleaseStep::AfterAlignmentLines;

constexpr char kCameraCaption[] = "Установка камеры";
constexpr char kInsertionPointCaption[] = "Точка вставки в проект";
// The three axis captions are shared by the snap-point, camera and insertion-point rows.
constexpr char kAxisXCaption[] = "Координата по оси X";
constexpr char kAxisYCaption[] = "Координата по оси Y";
constexpr char kAxisZCaption[] = "Координата по оси Z";
constexpr char kRotationCaption[] = "Поворот на угол";

using Captions = std::array<const char*, kDimensionFieldCount>;
using Locks = std::array<int, kDimensionFieldCount>;
using AngleFields = std::array<bool, kDimensionFieldCount>;

// Element i of these arrays is dimension field i + 1. kAllLocks makes all four boxes usable, as
// the polygon tool needs for a side length and three angles.
constexpr Locks kAllLocks = {BUTTON_UP, BUTTON_UP, BUTTON_UP, BUTTON_UP};
// Field 1 only carries the tool's title, so its box is BUTTON_UNUSED. Fields 2 to 4 take X, Y and
// Z.
constexpr Locks kCoordinateLocks = {BUTTON_UNUSED, BUTTON_UP, BUTTON_UP, BUTTON_UP};
// Only element 1, which is field 2 (kAngleField), takes the rotation step.
constexpr Locks kAngleLock = {BUTTON_UNUSED, BUTTON_UP, BUTTON_UNUSED, BUTTON_UNUSED};
// Field 1 takes the side length in model units, and fields 2 to 4 take the three angles in
// degrees.
constexpr AngleFields kSideAngleFields = {false, true, true, true};
constexpr AngleFields kRotationAngleField = {false, true, false, false};

constexpr Captions kCameraCaptions = {kCameraCaption, kAxisXCaption, kAxisYCaption, kAxisZCaption};
constexpr Captions kInsertionPointCaptions = {kInsertionPointCaption, kAxisXCaption, kAxisYCaption, kAxisZCaption};

// What choosing a tool sets up beside its panel.

void ResetOverlayPoint(Dlg&)
{
    // The Dlg& parameter lets this function fill the row's chosen pointer directly. It is also
    // called from the snap-point and view-box set-ups.
    g_OverlayMouseX = 0;
    g_OverlayMouseY = 0;
}

void ChooseSnapPointTool(Dlg& dlg)
{
    ResetOverlayPoint(dlg);
    PutPaletteButtonDown(dlg, PALETTE_SHOW_SNAP_POINTS);
}

// The view-box tool's lock code is 1 with nothing fixed, a quirk kept on
// purpose, and its boxes are painted even over a hidden panel.
void ChooseViewBoxTool(Dlg& dlg)
{
    g_DimensionFixedMask = 1;
    if (g_DimensionPanelShown != 1)
        dlg.PaintLockBoxes(1, kDimensionFieldCount);
    ResetOverlayPoint(dlg);
}

void ChooseMotionBoundsTool(Dlg& dlg) { PutPaletteButtonDown(dlg, PALETTE_SHOW_CAMERA); }

void ForgetHoveredPolygon(Dlg&)
{
    // Clears any polygon or edge hover left over from an earlier use of the tool. The edge-select,
    // shape and popup-menu rows rely on this.
    g_HoveredPolygon = -1;
    g_EdgeHoverActive = 0;
    g_EdgeHoverPolygon = -2;
}

// ChosenRowTool reads g_MoveWholePolygons to tell the move row from the deform row while both
// leave TOOL_MOVE in g_CurrentTool.
void SetMoveMode(int kind, int wholePolygons)
{
    g_MoveKind = kind;
    g_MoveWholePolygons = wholePolygons;
}

// The extrude row also uses this set-up. Its row is then told apart from the move row only by the
// extrude button being down.
void ChooseWholePolygonMove(Dlg&) { SetMoveMode(kMoveTranslate, 1); }
void ChooseVertexMove(Dlg&) { SetMoveMode(kMoveDeform, 0); }
// ChosenRowTool reads g_RotationTarget to pick between the two rotate rows under TOOL_ROTATE.
void ChoosePolygonRotation(Dlg&) { g_RotationTarget = ROTATE_POLYGONS; }
void ChooseVertexRotation(Dlg&) { g_RotationTarget = ROTATE_POINTS; }
void ForgetHoveredEdge(Dlg&) { g_LastHoveredEdge = kNoHoveredEdge; }
// Sets only g_MoveWholePolygons, leaving g_MoveKind as it was.
void ChoosePopupMenuTool(Dlg&) { g_MoveWholePolygons = 1; }

// FindToolRow returns the first row with a given tool, and ToolRowOfButton the first that matches
// both button and document. The camera and insertion-point rows share PALETTE_CAMERA_TOOL and are
// told apart only by documents. The wall row has no button, so the palette can never choose it.
const ToolRow kToolRows[] = {
    {.tool = TOOL_LAMPS,
     .button = PALETTE_LAMP_TOOL,
     .captions = {"Установка лампы", "", "", ""},
     .press = &Dlg::LampToolPress,
     .move = &Dlg::LampToolMove,
     .release = &Dlg::LampToolRelease,
     .doubleClick = &Dlg::LampToolDoubleClick,
     .wheel = &Dlg::MoveLampInDepth,
     .movesLamps = true},
    {.tool = TOOL_POLYGON,
     .button = PALETTE_POLYGON_TOOL,
     .captions = {"Длина стороны полигона", "Угол к плоскости XZ", "Угол к плоскости YZ", "Угол к плоскости XY"},
     .locks = kAllLocks,
     .press = &Dlg::PolygonToolPress,
     .move = &Dlg::PolygonToolMove,
     .moveStep = kEarly,
     .release = &Dlg::PolygonToolRelease,
     .releaseOutside = &Dlg::PolygonToolReleaseOutside,
     .panelLocks = PanelLocks::SideAngles,
     .angleFields = kSideAngleFields,
     .letsGoOfLamp = true,
     .showsOpenPolygon = true},
    {.tool = TOOL_SNAP_POINT,
     .button = PALETTE_SNAP_POINT_TOOL,
     .captions = {"Точка привязки", kAxisXCaption, kAxisYCaption, kAxisZCaption},
     .locks = kCoordinateLocks,
     .chosen = ChooseSnapPointTool,
     .press = &Dlg::SnapPointToolPress,
     .move = &Dlg::SnapPointToolMove,
     .moveStep = kEarly,
     .release = &Dlg::SnapPointToolRelease,
     .releaseStep = kAfterLines,
     .releaseOutside = &Dlg::PlacementToolReleaseOutside,
     .cursor = PlacementCursor::SnapPointMark,
     .panelLocks = PanelLocks::Coordinates,
     .letsGoOfLamp = true},
    {.tool = TOOL_CAMERA,
     .button = PALETTE_CAMERA_TOOL,
     .documents = DocumentUse::Project,
     .captions = kCameraCaptions,
     .locks = kCoordinateLocks,
     .chosen = ResetOverlayPoint,
     .press = &Dlg::CameraToolPress,
     .move = &Dlg::PlacementToolMove,
     .release = &Dlg::PlacementToolReleaseInside,
     .releaseStep = kAfterLines,
     .releaseOutside = &Dlg::PlacementToolReleaseOutside,
     .doubleClick = &Dlg::OpenLightSourceAt,
     .cursor = PlacementCursor::HandlePair,
     .panelLocks = PanelLocks::Coordinates},
    {.tool = TOOL_MOTION_BOUNDS,
     .button = PALETTE_MOTION_BOUNDS_TOOL,
     .captions = {"Установка границ движения", "", "", ""},
     .chosen = ChooseMotionBoundsTool,
     .press = &Dlg::MotionBoundsToolPress,
     .move = &Dlg::MotionBoundsToolMove,
     .release = &Dlg::MotionBoundsToolRelease,
     .releaseStep = kAfterLines,
     .releaseOutside = &Dlg::MotionBoundsToolReleaseOutside,
     .letsGoOfLamp = true,
     .showsSideValues = false},
    {.tool = TOOL_INSERTION_POINT,
     .button = PALETTE_CAMERA_TOOL,
     .documents = DocumentUse::Object,
     .captions = kInsertionPointCaptions,
     .locks = kCoordinateLocks,
     .chosen = ResetOverlayPoint,
     .press = &Dlg::InsertionPointToolPress,
     .move = &Dlg::PlacementToolMove,
     .release = &Dlg::PlacementToolReleaseInside,
     .releaseStep = kAfterLines,
     .releaseOutside = &Dlg::PlacementToolReleaseOutside,
     .doubleClick = &Dlg::ChooseBindJointAt,
     .cursor = PlacementCursor::HandlePair,
     .panelLocks = PanelLocks::Coordinates},
    {.tool = TOOL_VIEW_BOX,
     .button = PALETTE_VIEW_BOX_TOOL,
     .captions = {"Координата по оси X1", "Координата по оси Z1", "Координата по оси X2", "Координата по оси Z2"},
     .locks = kCoordinateLocks,
     .chosen = ChooseViewBoxTool,
     .press = &Dlg::ViewBoxToolPress,
     .move = &Dlg::ViewBoxToolMove,
     .release = &Dlg::ViewBoxToolRelease,
     .releaseOutside = &Dlg::AbandonViewBox,
     .showsPreviousViewBox = true},
    {.tool = TOOL_FRAME_SELECT,
     .button = PALETTE_FRAME_SELECT_TOOL,
     .captions = {"Выделение рамкой", "", "", ""},
     .press = &Dlg::FrameSelectToolPress,
     .move = &Dlg::FrameSelectToolMove,
     .release = &Dlg::FrameSelectToolRelease,
     .releaseOutside = &Dlg::AbandonSelectionFrame,
     .snaps = false},
    {.tool = TOOL_EDGE_SELECT,
     .button = PALETTE_EDGE_SELECT_TOOL,
     .captions = {"Выделение полигона", "", "", ""},
     .chosen = ForgetHoveredPolygon,
     .press = &Dlg::EdgeSelectToolPress,
     .move = &Dlg::EdgeSelectToolMove,
     .release = &Dlg::EdgeSelectToolRelease,
     .snaps = false,
     .guide = HoverGuide::PolygonOutline},
    {.tool = TOOL_SHAPE,
     .button = PALETTE_SHAPE_TOOL,
     .captions = {"Рисовать фигуру", "", "", ""},
     .chosen = ForgetHoveredPolygon,
     .press = &Dlg::ShapeToolPress,
     .move = &Dlg::ShapeToolMove,
     .release = &Dlg::ShapeToolRelease,
     .releaseOutside = &Dlg::AbandonShape,
     .drawsPlacedSides = false},
    {.tool = TOOL_MOVE,
     .button = PALETTE_MOVE_POLYGONS_TOOL,
     .captions = {"Перенос полигонов", "Перенос по X", "Перенос по Y", "Перенос по Z"},
     .locks = kCoordinateLocks,
     .chosen = ChooseWholePolygonMove,
     .press = &Dlg::MoveToolPress,
     .move = &Dlg::MoveToolMove,
     .release = &Dlg::MoveToolRelease,
     .panelLocks = PanelLocks::Coordinates,
     .target = EditTarget::Polygons,
     .previewsMove = true},
    {.tool = TOOL_DEFORM,
     .button = PALETTE_DEFORM_TOOL,
     .captions = {"Деформация вершин", "Деформация по X", "Деформация по Y", "Деформация по Z"},
     .locks = kCoordinateLocks,
     .chosen = ChooseVertexMove,
     .press = &Dlg::MoveToolPress,
     .move = &Dlg::MoveToolMove,
     .release = &Dlg::MoveToolRelease,
     .panelLocks = PanelLocks::Coordinates,
     .target = EditTarget::Vertices,
     .previewsMove = true},
    {.tool = TOOL_EXTRUDE,
     .button = PALETTE_EXTRUDE_TOOL,
     .captions = {"Объемность полигонов", "Объемность по X", "Объемность по Y", "Объемность по Z"},
     .locks = kCoordinateLocks,
     .chosen = ChooseWholePolygonMove,
     .press = &Dlg::MoveToolPress,
     .move = &Dlg::MoveToolMove,
     .release = &Dlg::MoveToolRelease,
     .releaseOutside = &Dlg::ExtrudeToolReleaseOutside,
     .panelLocks = PanelLocks::Coordinates,
     .target = EditTarget::Polygons,
     .extrudes = true,
     .previewsMove = true},
    {.tool = TOOL_SPLIT,
     .button = PALETTE_SPLIT_TOOL,
     .captions = {"Деление полигона", "", "", ""},
     .press = &Dlg::SplitToolPress,
     .move = &Dlg::SplitToolMove,
     .release = &Dlg::SplitToolRelease,
     .releaseOutside = &Dlg::AbandonSplitLine},
    {.tool = TOOL_ROTATE,
     .button = PALETTE_ROTATE_POLYGONS_TOOL,
     .captions = {"Вращение полигонов", kRotationCaption, "", ""},
     .locks = kAngleLock,
     .chosen = ChoosePolygonRotation,
     .press = &Dlg::RotateToolPress,
     .move = &Dlg::RotateToolMove,
     .release = &Dlg::RotateToolRelease,
     .releaseOutside = &Dlg::RotateToolReleaseOutside,
     .panelLocks = PanelLocks::Coordinates,
     .angleFields = kRotationAngleField,
     .target = EditTarget::Polygons,
     .rotates = true},
    {.tool = TOOL_ROTATE_VERTICES,
     .button = PALETTE_ROTATE_VERTICES_TOOL,
     .captions = {"Вращение вершин", kRotationCaption, "", ""},
     .locks = kAngleLock,
     .chosen = ChooseVertexRotation,
     .choosableAgain = true,
     .press = &Dlg::RotateToolPress,
     .move = &Dlg::RotateToolMove,
     .release = &Dlg::RotateToolRelease,
     .releaseOutside = &Dlg::RotateToolReleaseOutside,
     .panelLocks = PanelLocks::Coordinates,
     .angleFields = kRotationAngleField,
     .target = EditTarget::Vertices,
     .rotates = true},
    {.tool = TOOL_MOVE_POINT,
     .button = PALETTE_MOVE_VERTEX_TOOL,
     .captions = {"Передвижение вершины", "Передвижение по X", "Передвижение по Y", "Передвижение по Z"},
     .locks = kCoordinateLocks,
     .chosen = ChooseVertexMove,
     .press = &Dlg::MovePointToolPress,
     .move = &Dlg::MovePointToolMove,
     .release = &Dlg::MovePointToolRelease,
     .wheel = &Dlg::MoveSelectedPointsInDepth,
     .guide = HoverGuide::CandidateEdge,
     .panelLocks = PanelLocks::Coordinates,
     .target = EditTarget::Vertices,
     .previewsMove = true,
     .dragsOneVertex = true},
    {.tool = TOOL_ADD_DELETE_POINT,
     .button = PALETTE_ADD_DELETE_VERTEX_TOOL,
     .captions = {"Добавить/Удалить вершину", "", "", ""},
     .chosen = ForgetHoveredEdge,
     .press = &Dlg::AddDeletePointToolPress,
     .move = &Dlg::AddDeletePointToolMove,
     .release = &Dlg::AddDeletePointToolRelease,
     .guide = HoverGuide::CandidateEdge,
     .addsAndDeletesVertices = true},
    // Its press in the drawing area opens the context menu before the row's
    // press would run; it hovers polygons as the edge select.
    {.tool = TOOL_POPUP_MENU,
     .button = PALETTE_POPUP_MENU_TOOL,
     .captions = {"Всплывающее меню", "", "", ""},
     .chosen = ChoosePopupMenuTool,
     .press = &Dlg::EdgeSelectToolPress,
     .move = &Dlg::EdgeSelectToolMove,
     .release = &Dlg::EdgeSelectToolRelease,
     .snaps = false,
     .guide = HoverGuide::PolygonOutline,
     .opensContextMenu = true},
    {.tool = TOOL_WALL, .press = &Dlg::WallToolPress, .release = &Dlg::WallToolRelease},
};

// What a value that is no tool reads: nothing runs, and it snaps, as every
// tool that does not say otherwise.
const ToolRow kNoToolRow{.tool = ToolMode{}};

bool AlignmentLinesDown() { return g_Palette.AlignmentLinesButton == BUTTON_DOWN; }

// Any accepts every document kind. Object accepts every kind except DOC_PROJECT: controlled,
// autonomous and static objects.
bool InDocument(DocumentUse use, int documentKind)
{
    switch (use) {
    case DocumentUse::Project: return documentKind == DOC_PROJECT;
    case DocumentUse::Object: return documentKind != DOC_PROJECT;
    default: return true;
    }
}

// The row's own value of a tool whose buttons share one g_CurrentTool.
int ChosenRowTool()
{
    // The extrude button is checked first because choosing extrude also sets g_MoveWholePolygons
    // to 1. Without this order, extrude would read as TOOL_MOVE. For example, with the extrude
    // button down and g_MoveWholePolygons at 1, the result is TOOL_EXTRUDE; with the button up, it
    // is TOOL_MOVE.
    switch (g_CurrentTool) {
    case TOOL_MOVE:
        if (g_Palette.ExtrudeToolButton == BUTTON_DOWN)
            return TOOL_EXTRUDE;
        return g_MoveWholePolygons == 1 ? TOOL_MOVE : TOOL_DEFORM;
    case TOOL_ROTATE: return g_RotationTarget == ROTATE_POINTS ? TOOL_ROTATE_VERTICES : TOOL_ROTATE;
    default: return g_CurrentTool;
    }
}

}  // namespace

std::span<const ToolRow> ToolRows() { return kToolRows; }

// A linear search over the table. Values that name no row, such as 0 or the unused 4, give
// nullptr.
const ToolRow* FindToolRow(int tool)
{
    const auto row = std::find_if(std::begin(kToolRows), std::end(kToolRows),
                                  [tool](const ToolRow& each) { return each.tool == tool; });
    return row == std::end(kToolRows) ? nullptr : row;
}

const ToolRow& CurrentToolRow()
{
    const ToolRow* row = FindToolRow(ChosenRowTool());
    // kNoToolRow has every handler null, so each dispatcher below does nothing for an unknown
    // tool.
    return row != nullptr ? *row : kNoToolRow;
}

// Reverses ChosenRowTool. Deform and extrude store TOOL_MOVE, and vertex rotation stores
// TOOL_ROTATE, so CurrentToolValue(*FindToolRow(ChosenRowTool())) gives back g_CurrentTool.
int CurrentToolValue(const ToolRow& row)
{
    switch (row.tool) {
    case TOOL_DEFORM:
    case TOOL_EXTRUDE: return TOOL_MOVE;
    case TOOL_ROTATE_VERTICES: return TOOL_ROTATE;
    default: return row.tool;
    }
}

bool IsToolButton(int button)
{
    // PALETTE_NONE must be excluded because the wall row carries it as its button.
    return button != PALETTE_NONE && std::any_of(std::begin(kToolRows), std::end(kToolRows),
                                                 [button](const ToolRow& row) { return row.button == button; });
}

const ToolRow* ToolRowOfButton(int button) { return ToolRowOfButton(button, g_DocumentKind); }

const ToolRow* ToolRowOfButton(int button, int documentKind)
{
    // For example, PALETTE_CAMERA_TOOL in a DOC_PROJECT document gives the camera row, and in any
    // other kind gives the insertion-point row. PALETTE_NONE always gives nullptr.
    for (const ToolRow& row : kToolRows)
        if (row.button == button && button != PALETTE_NONE && InDocument(row.documents, documentKind))
            return &row;
    return nullptr;
}

bool MoveCurrentTool(COrtavelDlg& dlg, MoveStep step, UINT flags, CPoint point)
{
    const ToolRow& row = CurrentToolRow();
    // Returning false lets the caller's mouse-move handling continue. Only the polygon and
    // snap-point rows run at BeforePalette; every other row with a move runs at AfterViewDrag.
    if (row.move == nullptr || row.moveStep != step)
        return false;
    return (dlg.*row.move)(flags, point);
}

// Runs the current row's press, if the row has one.
void COrtavelDlg::DrawingAreaLButtonDown(UINT flags, CPoint point)
{
    const ToolRow& row = CurrentToolRow();
    if (row.press != nullptr)
        (this->*row.press)(flags, point);
}

// Only the lamp, camera and insertion-point rows have a double-click handler, so for the other
// tools this does nothing.
void COrtavelDlg::DrawingAreaDoubleClick(CPoint point)
{
    const ToolRow& row = CurrentToolRow();
    if (row.doubleClick != nullptr)
        (this->*row.doubleClick)(point);
}

// Only the lamp and move-point rows have a wheel handler; it moves the lamp or the selected points
// in depth.
void COrtavelDlg::ToolWheel(short zDelta)
{
    const ToolRow& row = CurrentToolRow();
    if (row.wheel != nullptr)
        (this->*row.wheel)(zDelta);
}

// Runs the row's releaseOutside handler. A row without one leaves its drag state as it is.
void COrtavelDlg::AbandonToolDrag(UINT flags, CPoint point)
{
    const ToolRow& row = CurrentToolRow();
    if (row.releaseOutside != nullptr)
        (this->*row.releaseOutside)(flags, point);
}

void COrtavelDlg::DrawingAreaLButtonUp(UINT flags, CPoint point)
{
    const ToolRow& row = CurrentToolRow();
    // A row with no release handler ignores the release wherever it happens, including outside the
    // drawing area.
    if (row.release == nullptr)
        return;
    // A release outside the drawing rectangle never reaches the row's release handler; only
    // releaseOutside can run there.
    if (!m_DrawingRect.PtInRect(point)) {
        AbandonToolDrag(flags, point);
        return;
    }
    // For BeforeAlignmentLines rows, a false result ends the release before the lines are redrawn.
    if (row.releaseStep == ReleaseStep::BeforeAlignmentLines && !(this->*row.release)(flags, point))
        return;
    // The release wiped nothing, so the alignment lines of the next side
    // have to be drawn again.
    if (AlignmentLinesDown() && g_PolygonInProgress == 1)
        DrawPlacementCursor();
    // The snap-point, camera, motion-bounds and insertion-point rows release after the redraw.
    // Their boolean result is not used.
    if (row.releaseStep == kAfterLines)
        (this->*row.release)(flags, point);
}
