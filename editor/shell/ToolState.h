// The enumerations of the editor's tool state and the palette's button states.
// They are plain ints in the program-wide variables (g_CurrentTool, ...), so
// the enumerations are unscoped and their values are fixed.
#pragma once

// The editing tool of the left button, g_CurrentTool. The value 4 is unused;
// TOOL_WALL has no palette button (the menu selects it). TOOL_DEFORM,
// TOOL_EXTRUDE and TOOL_ROTATE_VERTICES name the rows of buttons that leave
// TOOL_MOVE or TOOL_ROTATE in g_CurrentTool (see CurrentToolRow).
enum ToolMode {
    TOOL_LAMPS = 1,
    TOOL_POLYGON = 2,
    TOOL_SNAP_POINT = 3,
    TOOL_CAMERA = 5,
    TOOL_MOTION_BOUNDS = 6,
    TOOL_INSERTION_POINT = 7,
    TOOL_VIEW_BOX = 8,
    TOOL_FRAME_SELECT = 9,
    TOOL_EDGE_SELECT = 10,
    TOOL_SHAPE = 11,
    TOOL_MOVE = 12,
    TOOL_SPLIT = 13,
    TOOL_ROTATE = 14,
    TOOL_MOVE_POINT = 15,
    TOOL_ADD_DELETE_POINT = 16,
    TOOL_POPUP_MENU = 17,
    TOOL_DEFORM = 18,
    TOOL_EXTRUDE = 19,
    TOOL_ROTATE_VERTICES = 20,
    TOOL_WALL = 100,
};

// Every ToolMode, for the tables that must hold each tool once.
constexpr ToolMode kToolModes[] = {
    TOOL_LAMPS,     TOOL_POLYGON,      TOOL_SNAP_POINT,  TOOL_CAMERA,     TOOL_MOTION_BOUNDS,    TOOL_INSERTION_POINT,
    TOOL_VIEW_BOX,  TOOL_FRAME_SELECT, TOOL_EDGE_SELECT, TOOL_SHAPE,      TOOL_MOVE,             TOOL_SPLIT,
    TOOL_ROTATE,    TOOL_MOVE_POINT,   TOOL_ADD_DELETE_POINT, TOOL_POPUP_MENU, TOOL_WALL,
    TOOL_DEFORM,    TOOL_EXTRUDE,      TOOL_ROTATE_VERTICES,
};

// The right button's navigation tool, g_ViewTool.
enum ViewTool {
    VIEW_MOVE_AXES = 1,
    VIEW_ROTATE = 2,
    VIEW_ZOOM = 3,
    VIEW_PAN = 4,
    VIEW_ZOOM_FRAME = 5,
};

// g_DrawingPlane. PLANE_FREE follows a free orbit; no button stands for it.
enum DrawingPlane {
    PLANE_YX = 1,
    PLANE_YZ = 2,
    PLANE_ZX = 3,
    PLANE_FREE = 4,
};

// BUTTON_UNUSED only for the dimension lock boxes of fields the tool ignores.
enum ButtonState {
    BUTTON_UNUSED = 0,
    BUTTON_UP = 1,
    BUTTON_DOWN = 2,
};

// g_LeftDragState; g_RightDragState uses DRAG_NONE and DRAG_PRESSED only.
enum DragState {
    DRAG_FRAME = 0,
    DRAG_NONE = 1,
    DRAG_PRESSED = 2,
};

// The look of the two colour swatches and the texture split button.
enum SwatchState {
    SWATCH_NORMAL = 0,
    SWATCH_HOVER = 1,
    SWATCH_UPPER_PRESSED = 2,
    SWATCH_LOWER_PRESSED = 3,
};

// The 50 palette positions as hover, highlight and hints number them; 0 none.
enum PaletteIndex {
    PALETTE_NONE = 0,
    PALETTE_UNDO = 1,
    PALETTE_REDO = 2,
    PALETTE_WIREFRAME = 3,
    PALETTE_SOLID = 4,
    PALETTE_AXIS_MAGNET = 5,
    PALETTE_SNAP_MAGNET = 6,
    PALETTE_MOVE_AXES = 7,
    PALETTE_ROTATE_VIEW = 8,
    PALETTE_ZOOM = 9,
    PALETTE_PAN = 10,
    PALETTE_PLANE_YX = 11,
    PALETTE_PLANE_YZ = 12,
    PALETTE_PLANE_ZX = 13,
    PALETTE_ZOOM_FRAME = 14,
    PALETTE_DRAWING_COLOR = 15,
    PALETTE_BACKGROUND_COLOR = 16,
    PALETTE_LIGHTING = 17,
    PALETTE_LAMP_TOOL = 18,
    PALETTE_POLYGON_TOOL = 19,
    PALETTE_SNAP_POINT_TOOL = 20,
    PALETTE_ALIGNMENT_LINES = 21,
    PALETTE_SHOW_SNAP_POINTS = 22,
    PALETTE_VIEW_BOX_TOOL = 23,
    PALETTE_SHOW_AXES = 24,
    PALETTE_MOVE_POLYGONS_TOOL = 25,
    PALETTE_ROTATE_VERTICES_TOOL = 26,
    PALETTE_SMOOTH_SHADING = 27,
    PALETTE_PARALLEL = 28,
    PALETTE_PERSPECTIVE = 29,
    PALETTE_CAMERA_TOOL = 30,
    PALETTE_SHOW_CAMERA = 31,
    PALETTE_FILL_COLOR = 32,
    PALETTE_FILL_TEXTURE = 33,
    PALETTE_TEXTURE = 34,
    PALETTE_MOTION_BOUNDS_TOOL = 35,
    PALETTE_DIMENSION_FIELD_1 = 36,
    PALETTE_DIMENSION_FIELD_2 = 37,
    PALETTE_DIMENSION_FIELD_3 = 38,
    PALETTE_DIMENSION_FIELD_4 = 39,
    PALETTE_FRAME_SELECT_TOOL = 40,
    PALETTE_EDGE_SELECT_TOOL = 41,
    PALETTE_SHAPE_TOOL = 42,
    PALETTE_DEFORM_TOOL = 43,
    PALETTE_SPLIT_TOOL = 44,
    PALETTE_ROTATE_POLYGONS_TOOL = 45,
    PALETTE_MOVE_VERTEX_TOOL = 46,
    PALETTE_ADD_DELETE_VERTEX_TOOL = 47,
    PALETTE_EXTRUDE_TOOL = 48,
    PALETTE_POPUP_MENU_TOOL = 49,
    PALETTE_SOLID_BODY = 50,
};
constexpr int kPalettePositionCount = 50;

// What the palette's undo button takes back, g_UndoKind.
enum UndoKind {
    UNDO_POLYGON = 1,
    UNDO_VIEW_BOX = 2,
};

// Selection mark of a point (g_PointSelected) or a polygon (g_PolygonSelected).
// MARK_KEPT parks a selection while an operation rebuilds the point stream.
enum SelectionMark {
    MARK_NONE = 0,
    MARK_SELECTED = 1,
    MARK_KEPT = 5,
};

enum DocumentKind {
    DOC_PROJECT = 1,
    DOC_CONTROLLED_OBJECT = 2,
    DOC_AUTONOMOUS_OBJECT = 3,
    DOC_STATIC_OBJECT = 4,
};

enum StaticStatus {
    STATIC_FIXED = 0,
    STATIC_COLLECTABLE = 1,
};

// The dimension panel has four fields, numbered 1..4; the arrays that hold
// them keep element 0 unused.
constexpr int kDimensionFieldCount = 4;
constexpr int kDimensionFieldSlots = kDimensionFieldCount + 1;
// The field that takes a rotation's step and shows its running angle.
constexpr int kAngleField = 2;

// One ButtonState per two-state palette position. The member initialisers
// are the states the palette starts with; the two swatches and the texture
// button stay BUTTON_UP for good and show their look through SwatchState.
struct PaletteStates {
    int WireframeButton = BUTTON_DOWN;
    int SolidButton = BUTTON_UP;
    int AxisMagnetButton = BUTTON_DOWN;
    int SnapMagnetButton = BUTTON_DOWN;
    int MoveAxesButton = BUTTON_DOWN;
    int RotateViewButton = BUTTON_UP;
    int ZoomButton = BUTTON_UP;
    int PanButton = BUTTON_UP;
    int PlaneYXButton = BUTTON_DOWN;
    int PlaneYZButton = BUTTON_UP;
    int PlaneZXButton = BUTTON_UP;
    int ZoomFrameButton = BUTTON_UP;
    int DrawingColorButton = BUTTON_UP;
    int BackgroundColorButton = BUTTON_UP;
    int LightingButton = BUTTON_UP;
    int LampToolButton = BUTTON_UP;
    int PolygonToolButton = BUTTON_DOWN;
    int SnapPointToolButton = BUTTON_UP;
    int AlignmentLinesButton = BUTTON_UP;
    int ShowSnapPointsButton = BUTTON_UP;
    int ViewBoxToolButton = BUTTON_UP;
    int ShowAxesButton = BUTTON_DOWN;
    int MovePolygonsToolButton = BUTTON_UP;
    int RotateVerticesToolButton = BUTTON_UP;
    int SmoothShadingButton = BUTTON_DOWN;
    int ParallelButton = BUTTON_DOWN;
    int PerspectiveButton = BUTTON_UP;
    int CameraToolButton = BUTTON_UP;
    int ShowCameraButton = BUTTON_UP;
    int FillColorButton = BUTTON_DOWN;
    int FillTextureButton = BUTTON_UP;
    int TextureButton = BUTTON_UP;
    int MotionBoundsToolButton = BUTTON_UP;
    // The lock boxes of dimension fields 1..4; element 0 unused.
    int DimensionFieldButton[kDimensionFieldSlots] = {BUTTON_UNUSED, BUTTON_UP, BUTTON_UP, BUTTON_UP, BUTTON_UP};
    int FrameSelectToolButton = BUTTON_UP;
    int EdgeSelectToolButton = BUTTON_UP;
    int ShapeToolButton = BUTTON_UP;
    int DeformToolButton = BUTTON_UP;
    int SplitToolButton = BUTTON_UP;
    int RotatePolygonsToolButton = BUTTON_UP;
    int MoveVertexToolButton = BUTTON_UP;
    int AddDeleteVertexToolButton = BUTTON_UP;
    int ExtrudeToolButton = BUTTON_UP;
    int PopupMenuToolButton = BUTTON_UP;
    int SolidBodyButton = BUTTON_UP;
};
