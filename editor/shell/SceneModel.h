// The scene model: the program-wide tables every part of the editor reads,
// draws and saves — the point stream of the open document, the objects
// embedded in a project, the placements, the view and layout state, the tool
// state, the dimension fields, snap points, the objects panel and the
// document's own state. Their start values are defined in SceneModel.cpp.
//
// The tables that the geometry, materials, skeleton and export subsystems
// edit belong to the same model and stand beside it, each in a header of its
// own (GeometryTables.h, MaterialTables.h, SkeletonTables.h, GameSettings.h).
#pragma once

#include "shell/HeapTable.h"
#include "shell/ModelCapacities.h"
#include "shell/ToolState.h"

#include "platform/AuxImage.h"
#include "platform/Types.h"

#include <cstdint>
#include <numbers>
#include <string>

// ---------------------------------------------------------------------------
// The point stream (DrawingPoint): parallel arrays indexed by slot. Slot 0 is
// the sentinel before the first polygon; points occupy 1..g_PointCount, so the
// stream holds at most kDrawingPointCapacity - 1 points.

extern int g_PointCount;
extern int g_PointIndex;  // the one cursor every walk over the stream runs
extern int g_PolygonInProgress;
// The polygon being drawn: its first point with its view offsets (the closing
// point copies them) and the last point appended.
extern double g_PolygonFirstX, g_PolygonFirstY, g_PolygonFirstZ;
extern double g_PolygonFirstOffsetX, g_PolygonFirstOffsetY, g_PolygonFirstOffsetZ;
extern double g_PolygonLastX, g_PolygonLastY, g_PolygonLastZ;

// Per point.
extern double g_PointX[kDrawingPointCapacity];
extern double g_PointY[kDrawingPointCapacity];
extern double g_PointZ[kDrawingPointCapacity];
extern double g_PointViewOffsetX[kDrawingPointCapacity];
extern double g_PointViewOffsetY[kDrawingPointCapacity];
extern double g_PointViewOffsetZ[kDrawingPointCapacity];
extern int g_PolygonEnd[kDrawingPointCapacity];
extern double g_PointColorR[kDrawingPointCapacity];
extern double g_PointColorG[kDrawingPointCapacity];
extern double g_PointColorB[kDrawingPointCapacity];
extern double g_PointBlend[kDrawingPointCapacity];  // 2.0 marks a colour-key polygon
extern double g_PointTexU[kDrawingPointCapacity];
extern double g_PointTexV[kDrawingPointCapacity];
extern double g_PointCellU[kDrawingPointCapacity];
extern double g_PointCellV[kDrawingPointCapacity];
extern double g_PointLightmapU[kDrawingPointCapacity];
extern double g_PointLightmapV[kDrawingPointCapacity];
extern int g_PointSelected[kDrawingPointCapacity];  // SelectionMark
extern int g_PointJoint[kDrawingPointCapacity];     // kNoJoint when unbound

// Per polygon, at its attribute slot (the slot before its first point).
extern int g_PolygonTextured[kDrawingPointCapacity];
extern std::string g_PolygonTexture[kDrawingPointCapacity];
extern unsigned int g_PolygonTextureId[kDrawingPointCapacity];
extern AUX_RGBImageRec* g_PolygonImage[kDrawingPointCapacity];
extern int g_PolygonTransparent[kDrawingPointCapacity];
extern int g_PolygonLit[kDrawingPointCapacity];
extern int g_PolygonLightmap[kDrawingPointCapacity];  // 1 placed, 0 chosen, -1 none

// Per polygon, on its attribute slot and every slot up to the one before its
// closing point: vertex i reads its mark at slot i - 1.
extern int g_PolygonSelected[kDrawingPointCapacity];  // SelectionMark
extern int g_PolygonHidden[kDrawingPointCapacity];    // 0 visible, 1 hidden, 2 hidden but caught by a frame

// ---------------------------------------------------------------------------
// Shared loop cursors. RedrawScene, UpdateViewOffsets and friends run them and
// leave them changed, so no routine calls those from inside such a loop.

extern int g_AutonomousIndex;
extern int g_StaticIndex;
extern int g_JointIndex;
extern int g_LightSourceIndex;
extern int g_ViewBoxIndex;
extern int g_GroupBoxIndex;
extern int g_SnapPointIndex;
extern int g_ControlledPointIndex;
extern int g_AutonomousPointIndex;
extern int g_ObjectPointIndex;
extern int g_BoundSegmentIndex;
extern int g_LampIter;
extern int g_AxisGlyphIndex;
extern int g_ExplosionTextureIndex;

// ---------------------------------------------------------------------------
// The controlled object embedded in a project (present while
// g_ControlledPointCount > 0). Its heap tables are n + kControlledTableSpare
// long for n points; point p sits at index p, a polygon's own values at the
// index before its first point.

extern int g_ControlledPointCount;
extern HeapTable1D<double> g_ControlledPointColorR;
extern HeapTable1D<double> g_ControlledPointColorG;
extern HeapTable1D<double> g_ControlledPointColorB;
extern HeapTable1D<double> g_ControlledPointX;
extern HeapTable1D<double> g_ControlledPointY;
extern HeapTable1D<double> g_ControlledPointZ;
extern HeapTable1D<double> g_ControlledPointOffsetX;
extern HeapTable1D<double> g_ControlledPointOffsetY;
extern HeapTable1D<double> g_ControlledPointOffsetZ;
extern HeapTable1D<int> g_ControlledPointEnd;
extern HeapTable1D<unsigned int> g_ControlledPointTextureId;
extern HeapTable1D<AUX_RGBImageRec*> g_ControlledPointImage;
extern HeapTable1D<double> g_ControlledPointU;
extern HeapTable1D<double> g_ControlledPointV;
extern HeapTable1D<int> g_ControlledPointTextured;
extern int g_ControlledPointJoint[kControlledPointRowCapacity];
extern std::string g_ControlledPointTexture[kControlledPointRowCapacity];
extern std::string g_ControlledName;
extern std::string g_ControlledPath;
extern double g_ControlledSizeCoefficient;
extern double g_ControlledHeadingOffset;  // degrees, its heading in its own document
extern int g_ControlledLastJoint;         // -1 none
// Its pose tables are with the skeleton's (SkeletonTables.h).

// Frees the fifteen heap tables of the controlled object and makes each
// `size` zeroed elements long.
void ReallocateControlledPointTables(int size);

// ---------------------------------------------------------------------------
// Autonomous objects 0..g_LastAutonomousObject. Per-object settings of their
// behaviour (AutonomousMotion, motion bounds, poses) are in SkeletonTables.h.
// Point tables are [point row][object column], rows 0..g_AutonomousRowCount.

extern int g_LastAutonomousObject;     // -1 none
extern int g_CurrentAutonomousObject;  // -1 none
extern std::string g_AutonomousName[kAutonomousObjectCapacity];
extern std::string g_AutonomousPath[kAutonomousObjectCapacity];
extern double g_AutonomousPositionX[kAutonomousObjectCapacity];
extern double g_AutonomousPositionY[kAutonomousObjectCapacity];
extern double g_AutonomousPositionZ[kAutonomousObjectCapacity];
extern double g_AutonomousDirectionX[kAutonomousObjectCapacity];
extern double g_AutonomousDirectionY[kAutonomousObjectCapacity];
extern double g_AutonomousDirectionZ[kAutonomousObjectCapacity];
extern double g_AutonomousPositionOffsetX[kAutonomousObjectCapacity];
extern double g_AutonomousPositionOffsetY[kAutonomousObjectCapacity];
extern double g_AutonomousPositionOffsetZ[kAutonomousObjectCapacity];
extern double g_AutonomousDirectionOffsetX[kAutonomousObjectCapacity];
extern double g_AutonomousDirectionOffsetY[kAutonomousObjectCapacity];
extern double g_AutonomousDirectionOffsetZ[kAutonomousObjectCapacity];
extern double g_AutonomousInsertHeading[kAutonomousObjectCapacity];  // degrees, in its own document
extern double g_AutonomousHeading[kAutonomousObjectCapacity];        // degrees, in the project
extern double g_AutonomousSizeCoefficient[kAutonomousObjectCapacity];
extern int g_AutonomousLastJoint[kAutonomousObjectCapacity];

extern HeapTable1D<int> g_AutonomousPointCount;  // one per object column
extern HeapTable2D<int> g_AutonomousPointJoint;
extern HeapTable2D<double> g_AutonomousPointColorR;
extern HeapTable2D<double> g_AutonomousPointColorG;
extern HeapTable2D<double> g_AutonomousPointColorB;
extern HeapTable2D<double> g_AutonomousPointX;
extern HeapTable2D<double> g_AutonomousPointY;
extern HeapTable2D<double> g_AutonomousPointZ;
extern HeapTable2D<double> g_AutonomousPointOffsetX;
extern HeapTable2D<double> g_AutonomousPointOffsetY;
extern HeapTable2D<double> g_AutonomousPointOffsetZ;
extern HeapTable2D<int> g_AutonomousPointEnd;
extern HeapTable2D<unsigned int> g_AutonomousPointTextureId;
extern HeapTable2D<AUX_RGBImageRec*> g_AutonomousPointImage;
extern HeapTable2D<double> g_AutonomousPointU;
extern HeapTable2D<double> g_AutonomousPointV;
extern HeapTable2D<int> g_AutonomousPointTextured;
extern HeapTable2D<std::string> g_AutonomousPointTexture;  // per polygon, at its attribute row
extern int g_AutonomousRowCount;     // the largest point count among the objects
extern int g_AutonomousOldRowCount;  // rows the tables were last allocated with

// Frees the seventeen [row][object] point tables (ObjectFields.h lists them)
// and makes them rows x columns, zeroed. The point counts are not touched.
void ReallocateAutonomousPointTables(int rows, int columns);
// Makes the point tables rows x columns and the point counts `columns` long,
// keeping rows 0 .. count of every object 0 .. g_LastAutonomousObject and
// its count; the rest is zeroed.
void GrowAutonomousPointTables(int rows, int columns);

// ---------------------------------------------------------------------------
// Static objects 0..g_LastStaticObject. Their lightmap point tables are in
// MaterialTables.h; ReallocateStaticPointTables reallocates those too.

extern int g_LastStaticObject;      // -1 none
extern int g_SelectedStaticObject;  // -1 none
extern int g_StaticStatus[kStaticObjectCapacity];  // StaticStatus
extern std::string g_StaticName[kStaticObjectCapacity];
extern std::string g_StaticPath[kStaticObjectCapacity];
extern double g_StaticPositionX[kStaticObjectCapacity];
extern double g_StaticPositionY[kStaticObjectCapacity];
extern double g_StaticPositionZ[kStaticObjectCapacity];
extern double g_StaticDirectionX[kStaticObjectCapacity];
extern double g_StaticDirectionY[kStaticObjectCapacity];
extern double g_StaticDirectionZ[kStaticObjectCapacity];
extern double g_StaticPositionOffsetX[kStaticObjectCapacity];
extern double g_StaticPositionOffsetY[kStaticObjectCapacity];
extern double g_StaticPositionOffsetZ[kStaticObjectCapacity];
extern double g_StaticDirectionOffsetX[kStaticObjectCapacity];
extern double g_StaticDirectionOffsetY[kStaticObjectCapacity];
extern double g_StaticDirectionOffsetZ[kStaticObjectCapacity];
extern double g_StaticYaw[kStaticObjectCapacity];  // degrees
extern double g_StaticSizeCoefficient[kStaticObjectCapacity];

extern HeapTable1D<int> g_StaticPointCount;  // one per object column
extern HeapTable2D<double> g_StaticPointColorR;
extern HeapTable2D<double> g_StaticPointColorG;
extern HeapTable2D<double> g_StaticPointColorB;
extern HeapTable2D<double> g_StaticPointX;
extern HeapTable2D<double> g_StaticPointY;
extern HeapTable2D<double> g_StaticPointZ;
extern HeapTable2D<double> g_StaticPointOffsetX;
extern HeapTable2D<double> g_StaticPointOffsetY;
extern HeapTable2D<double> g_StaticPointOffsetZ;
extern HeapTable2D<int> g_StaticPointEnd;
extern HeapTable2D<unsigned int> g_StaticPointTextureId;
extern HeapTable2D<AUX_RGBImageRec*> g_StaticPointImage;
extern HeapTable2D<double> g_StaticPointU;
extern HeapTable2D<double> g_StaticPointV;
extern HeapTable2D<int> g_StaticPointTextured;
extern HeapTable2D<std::string> g_StaticPointTexture;  // per polygon, at its attribute row
extern int g_StaticRowCount;
extern int g_StaticOldRowCount;

extern int g_InsertStatus;          // StaticStatus given to the next inserted static object
extern int g_StaticObjectsHidden;   // 1: static objects are not drawn

// 1 only while a change of the document kind removes what the new kind
// cannot hold: the delete command then asks nothing and does not redraw.
extern int g_SilentDeleteAutonomous;
extern int g_SilentDeleteControlled;
extern int g_SilentDeleteStatic;

// Frees the nineteen [row][object] point tables (the texture paths and the
// lightmap ones included) and makes them rows x columns, zeroed. The point
// counts are not touched.
void ReallocateStaticPointTables(int rows, int columns);
// As GrowAutonomousPointTables, for objects 0 .. g_LastStaticObject.
void GrowStaticPointTables(int rows, int columns);

// The start state of the embedded objects' heap tables: the point counts one
// zero column, every point table two zeroed rows of one column, row counts 0
// and old row counts 1 (so the next reallocation frees rows 0..1). Called by
// the main window's initialisation and by New and Open.
void AllocateEmbeddedObjectTablesAtSmallestSize();
// The controlled object's tables at their start size as well.
void ShrinkEmbeddedObjectTables();

// ---------------------------------------------------------------------------
// Placements (PlacementPair): a position point and a direction point, each
// with its view offsets.

constexpr int kPlacementPosition = 0;
constexpr int kPlacementDirection = 1;
constexpr int kPlacementPointCount = 2;

extern double g_CameraX[kPlacementPointCount];
extern double g_CameraY[kPlacementPointCount];
extern double g_CameraZ[kPlacementPointCount];
extern double g_CameraOffsetX[kPlacementPointCount];
extern double g_CameraOffsetY[kPlacementPointCount];
extern double g_CameraOffsetZ[kPlacementPointCount];
extern double g_CameraHeading;  // degrees

extern double g_InsertionX[kPlacementPointCount];
extern double g_InsertionY[kPlacementPointCount];
extern double g_InsertionZ[kPlacementPointCount];
extern double g_InsertionOffsetX[kPlacementPointCount];
extern double g_InsertionOffsetY[kPlacementPointCount];
extern double g_InsertionOffsetZ[kPlacementPointCount];
extern double g_InsertionHeading;  // degrees

extern double g_ObjectCameraX[kPlacementPointCount];
extern double g_ObjectCameraY[kPlacementPointCount];
extern double g_ObjectCameraZ[kPlacementPointCount];
extern double g_ObjectCameraOffsetX[kPlacementPointCount];
extern double g_ObjectCameraOffsetY[kPlacementPointCount];
extern double g_ObjectCameraOffsetZ[kPlacementPointCount];

enum HandlePoint {
    HANDLE_POSITION = 0,
    HANDLE_DIRECTION = 1,
};
// Whose placement pair is dragged; an autonomous object's index (>= 0) names it instead.
enum HandleOwner {
    HANDLE_OWNER_NONE = -5,  // also g_HandleStaticObject's "none"
    HANDLE_OWNER_CAMERA = -10,
    HANDLE_OWNER_INSERTION = -20,
    HANDLE_OWNER_JOINT = -30,
    HANDLE_OWNER_OBJECT_CAMERA = -40,
};
extern int g_GrabbedHandle;         // HandlePoint of the placement handle being dragged
extern int g_HandleOwner;           // HandleOwner; -5 none
// The drag copy of the grabbed pair: [kPlacementPosition] and [kPlacementDirection].
extern double g_HandleX[kPlacementPointCount];
extern double g_HandleY[kPlacementPointCount];
extern double g_HandleZ[kPlacementPointCount];
extern double g_HandleOffsetX[kPlacementPointCount];
extern double g_HandleOffsetY[kPlacementPointCount];
extern double g_HandleOffsetZ[kPlacementPointCount];
extern double g_HandleHeading;  // degrees
extern int g_HandleStaticObject;    // static object whose handle is dragged; -5 none
// An object's position and heading (or yaw) when its handle was pressed: the
// update after the drag turns its points by the change of heading.
extern double g_HandleStartX, g_HandleStartY, g_HandleStartZ;
extern double g_HandleStartHeading;  // degrees

// ---------------------------------------------------------------------------
// Coordinate origin, its marker and the axes glyph

extern double g_OriginX, g_OriginY, g_OriginZ;
extern double g_OriginMarkerX, g_OriginMarkerY, g_OriginMarkerZ;
extern double g_OriginMarkerOffsetX, g_OriginMarkerOffsetY, g_OriginMarkerOffsetZ;

// Nineteen glyph points in client coordinates: 0 the centre, 1-2, 3-4, 5-6
// the X, Y and Z axes, 7-10, 11-14, 15-18 their arrow heads.
constexpr int kAxisGlyphPointCount = 19;
extern double g_AxisGlyphX[kAxisGlyphPointCount];
extern double g_AxisGlyphY[kAxisGlyphPointCount];
extern double g_AxisGlyphZ[kAxisGlyphPointCount];
extern double g_AxisGlyphShiftX[kAxisGlyphPointCount];
extern double g_AxisGlyphShiftY[kAxisGlyphPointCount];
extern double g_AxisGlyphShiftZ[kAxisGlyphPointCount];
extern int g_AxisGlyphLast;

// The start-up view geometry from the view centre (cx, cy, cz) of the first
// maximised layout: origin and marker at (cx, cy, 0), the glyph around them,
// and the camera, insertion point and object camera in front of the centre.
void SetViewGeometryFromCentre(double cx, double cy, double cz);

// ---------------------------------------------------------------------------
// View state

extern double g_Zoom;
extern double g_ScreenOffsetX, g_ScreenOffsetY;
extern double g_ScreenPanX, g_ScreenPanY;
extern double g_ModelPanX, g_ModelPanY, g_ModelPanZ;
extern double g_ViewYaw, g_ViewPitch;  // radians
extern double g_ViewCenterX, g_ViewCenterY, g_ViewCenterZ;
extern int g_ViewportShiftX, g_ViewportShiftY;
extern int g_RedrawAfterReproject;
// The view centre's x that the perspective projection mirrored the model
// about; the switch back mirrors about the same x, whatever the centre is then.
extern double g_PerspectiveMirrorCenterX;
extern int g_AxesReleasedForPerspective;  // 1: the axes button goes down again on leaving perspective
// Right-button navigation: the mouse now, the press (or the last orbit or zoom
// step) and the last pan step, in client pixels.
extern double g_MouseX, g_MouseY;
extern int g_ViewDragX, g_ViewDragY;
extern double g_PanPrevX, g_PanPrevY;
// The editor's one name for pi; g_DegToRad is pi / 180.
inline constexpr double kPi = std::numbers::pi;
extern const double g_DegToRad;

// ---------------------------------------------------------------------------
// Layout of the main window (client pixels)

extern int g_ClientWidth, g_ClientHeight;
extern int g_ToolbarHeight;
extern int g_ExplorerWidth;
extern int g_DimensionPanelShown;
extern int g_DimensionCaptionWidth, g_DimensionValueWidth;
extern int g_DrawingAreaWidth, g_DrawingAreaHeight;
// Dimension fields 1..4; element 0 unused.
extern int g_DimensionCaptionX[kDimensionFieldSlots];
extern int g_DimensionCaptionY[kDimensionFieldSlots];
extern int g_DimensionValueX[kDimensionFieldSlots];
extern int g_DimensionValueY[kDimensionFieldSlots];
extern int g_DimensionLockX[kDimensionFieldSlots];
extern int g_DimensionLockY[kDimensionFieldSlots];

// ---------------------------------------------------------------------------
// Tool state

extern int g_CurrentTool;      // ToolMode
extern int g_ViewTool;         // ViewTool
extern int g_DrawingPlane;     // DrawingPlane
extern int g_LeftDragState;    // DragState
extern int g_RightDragState;   // DragState
extern PaletteStates g_Palette;
extern int g_UndoAvailable;    // 0 grey, 1 active, 2 pressed
extern int g_RedoAvailable;
extern int g_UndoKind;         // UndoKind
extern int g_HoverButton;      // PaletteIndex
extern int g_HighlightButton;  // PaletteIndex
extern int g_PrevHighlightButton;
extern int g_DrawingSwatchState;     // SwatchState
extern int g_BackgroundSwatchState;  // SwatchState
extern int g_TextureButtonState;     // SwatchState
extern int g_PolygonDragMoves;
extern int g_MoveWholePolygons;
extern int g_SuppressContextMenu;

// The dimension fields 1..4 (element 0 unused) and their lock code
// g_DimensionFixedMask = 1000 f1 + 100 f2 + 10 f3 + f4.
extern std::string g_DimensionCaption[kDimensionFieldSlots];
extern int g_DimensionFixed[kDimensionFieldSlots];
// The lock code of the four fields' fixed flags.
inline int DimensionLockCode()
{
    return 1000 * g_DimensionFixed[1] + 100 * g_DimensionFixed[2] + 10 * g_DimensionFixed[3] + g_DimensionFixed[4];
}
extern double g_DimensionValue[kDimensionFieldSlots];
extern int g_DimensionFixedMask;

// Press, drag and cursor points of the mouse tools.
extern double g_DragStartX, g_DragStartY, g_DragStartZ;
extern double g_DragEndX, g_DragEndY, g_DragEndZ;
extern double g_CursorWorldX, g_CursorWorldY, g_CursorWorldZ;
extern double g_CursorWorldOffsetX, g_CursorWorldOffsetY, g_CursorWorldOffsetZ;
extern double g_OverlayMouseX, g_OverlayMouseY;
extern double g_OverlayValidMouseX, g_OverlayValidMouseY;
extern double g_GrabScreenX, g_GrabScreenY;
extern double g_LastPointScreenX, g_LastPointScreenY;
// The side being drawn (drawing/ConstrainedSide.h): the view offsets of its
// start and end, its depth and its end's client position. The joint handle's
// drag puts its cursor mark through the end's offsets too.
extern double g_SideStartOffsetX, g_SideStartOffsetY, g_SideStartOffsetZ;
extern double g_SideEndOffsetX, g_SideEndOffsetY, g_SideEndOffsetZ;
extern double g_SideDepth;
extern double g_SideEndScreenX, g_SideEndScreenY;
// 0 when the last computation found no direction; the release then refuses.
extern int g_SideEndDefined;

// Drawing: polygon completion and point appending.
extern double g_PressX, g_PressY;  // client pixels of the last press
extern double g_PlacedPointScreenX, g_PlacedPointScreenY;  // where the last release placed its point
extern int g_PolygonStartedOnSnap;  // the press that opened the polygon was on a snap target
extern int g_ClosePolygonNow;       // a shape generator's last call closes the polygon
extern int g_SuppressPointRedraw;   // the closing call does not redraw
// Flags a caller of FinishPolygon sets around the call.
extern int g_CellsOnly;             // colour fill: texture-cell coordinates only
extern int g_UseCurrentColor;       // a polygon not made white takes the drawing colour
extern int g_FinishInnerPolygon;    // the polygon lies inside the stream; the real count is saved
extern int g_SavedPointCount;
// The box and extents of the last completed polygon, in the coordinates its
// texture was mapped in.
struct MappingBounds {
    double MaxU = -1000000.0, MaxV = -1000000.0;
    double MinU = 1000000.0, MinV = 1000000.0;
    double MaxX = -1000000.0, MaxY = -1000000.0, MaxZ = -1000000.0;
    double MinX = 1000000.0, MinY = 1000000.0, MinZ = 1000000.0;
};
struct MappingExtent {
    double X = 0.0, Y = 0.0, Z = 0.0;
};
extern MappingBounds g_MappingBounds;
extern MappingExtent g_MappingExtent;
// Inverted marks as they stand on the window, in client pixels. Drawn again
// where it stands an inverted mark is erased, anywhere else it is left as a
// stray; so a mark is erased only while it is shown, and a frame, which
// wipes them, draws the shown ones again.
struct ShownLine {
    int shown = 0;
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
};
struct ShownMark {
    int shown = 0;
    int x = 0, y = 0;
};
extern ShownLine g_SideBand;  // the band of the side being dragged
extern ShownMark g_SnapMark;  // the magnet's red mark
// Drag flags of the drawing tools.
extern int g_ShapeBandActive;
extern int g_FrameDragActive;
extern int g_PlacementCursorPrimed;
// Mouse-move state: hover over the progress panel's buttons, the objects
// panel and the palette, and the live state of the move and rotate drags.
extern int g_PauseHover, g_CancelHover;
extern int g_MouseOverObjectPanel;
extern int g_OverPalette;
extern int g_SplitterDragging;
extern int g_MoveDragMoved;
extern double g_RotationLastMouseX;
// A light source carried by the camera tool: its marker's place, client pixels.
extern int g_LightSourceGrabbed;
extern double g_MarkerScreenX, g_MarkerScreenY;
extern double g_MarkerStartX, g_MarkerStartY;  // where the press took it

// ---------------------------------------------------------------------------
// Snap points (1-based) and the snap state

constexpr int kSnapPointCapacity = 1000;
constexpr int kSnapPointSlots = kSnapPointCapacity + 1;  // slot 0 unused

extern int g_SnapPointCount;
extern double g_SnapPointX[kSnapPointSlots];
extern double g_SnapPointY[kSnapPointSlots];
extern double g_SnapPointZ[kSnapPointSlots];
extern double g_SnapPointOffsetX[kSnapPointSlots];
extern double g_SnapPointOffsetY[kSnapPointSlots];
extern double g_SnapPointOffsetZ[kSnapPointSlots];

extern int g_SnapActive;
// What the last snap scan found near the cursor; also the kind of point the
// vertex move took at its press.
enum SnapKind {
    SNAP_NONE = 0,
    SNAP_DRAWING_POINT = 1,
    SNAP_SNAP_POINT = 2,
};
extern int g_SnapKind;  // SnapKind
extern int g_GrabbedPointKind;  // SnapKind
extern double g_GrabbedPointX, g_GrabbedPointY, g_GrabbedPointZ;
extern double g_SnapTargetX, g_SnapTargetY, g_SnapTargetZ;
extern double g_SnapTargetOffsetX, g_SnapTargetOffsetY, g_SnapTargetOffsetZ;
extern double g_SnapScreenX, g_SnapScreenY;

// ---------------------------------------------------------------------------
// Document state and the texts of the window

extern int g_DocumentKind;          // DocumentKind
extern int g_PreviousDocumentKind;  // DocumentKind
extern std::string g_DocumentFileName;
extern std::string g_DocumentPath;
extern std::string g_SavePath;
// 1 once the document may differ from its file (or, for a new one, from
// empty): set by the commands, undo and the drawing area's presses, cleared
// when the editor starts, by New, a finished open and a save.
extern int g_DocumentModified;
// Counts the model's writes, so that a reader holding what it read earlier (a
// lightmap build) can tell that it may be stale without comparing the whole
// model. Whatever marks the document modified (the commands, undo, the
// drawing area's presses) counts itself, and so do the dialogs a double click
// opens; a write under way is open, since a command may wait in a box, with
// the timer running, after writing part of the model. A write that escapes
// the count is left to the reader's own check.
extern std::uint64_t g_ModelGeneration;
extern int g_ModelWritesOpen;

// Held while a handler that may write the model runs; the generation moves on
// when it ends.
class ModelWrite {
public:
    ModelWrite() { ++g_ModelWritesOpen; }
    ~ModelWrite()
    {
        --g_ModelWritesOpen;
        ++g_ModelGeneration;
    }
    ModelWrite(const ModelWrite&) = delete;
    ModelWrite& operator=(const ModelWrite&) = delete;
};
extern std::string g_WindowTitle;
extern std::string g_EditorFolder;  // without a trailing separator
extern std::string g_ExportLightmapPath;
extern int g_ModelBusy;  // 1 while a file is read or triangles are rebuilt: no redraw
extern std::string g_StatusText;
extern std::string g_CursorTextX, g_CursorTextY, g_CursorTextZ;

// ---------------------------------------------------------------------------
// Colours and display settings

extern double g_DrawingColorR, g_DrawingColorG, g_DrawingColorB;
extern double g_BackgroundColorR, g_BackgroundColorG, g_BackgroundColorB;
extern float g_SelectionLineColor[3];
extern float g_SelectedPolygonColor[3];
extern float g_SelectedPointColor[3];
extern float g_CopierTint[3];
extern float g_PolygonGridColor[3];
extern float g_TriangulationColor[3];
extern float g_BackSideColor[3];
extern int g_WireframeLineWidth;
extern int g_GridLineWidth;
extern int g_ShowPolygonGrid;
extern int g_FanListsEnabled;
extern double g_SizeCoefficient;

// ---------------------------------------------------------------------------
// Label image and the objects panel

constexpr int kPanelItemCapacity = 1000;

extern int g_LabelSize;
extern int g_LabelState;  // LabelState
extern unsigned char g_LabelPixels[kLabelPixelBytes];  // pixel (x, y) at (x + y * 50) * 4
extern double g_LabelFrameX, g_LabelFrameY;

extern int g_PanelItemCount;
extern std::string g_PanelFileName[kPanelItemCapacity];
extern std::string g_PanelFilePath[kPanelItemCapacity];
extern unsigned int g_PanelThumbTexture[kPanelItemCapacity];
extern unsigned int g_PanelCaptionTexture[kPanelItemCapacity];
extern CRect g_PanelCell[kPanelItemCapacity];
extern double g_PanelThumbLeft[kPanelItemCapacity];
extern double g_PanelThumbTop[kPanelItemCapacity];
extern double g_PanelThumbRight[kPanelItemCapacity];
extern double g_PanelThumbBottom[kPanelItemCapacity];
extern double g_PanelCaptionLeft[kPanelItemCapacity];
extern double g_PanelCaptionTop[kPanelItemCapacity];
extern unsigned char g_PanelThumbPixels[kLabelPixelBytes];
extern double g_PanelLeft, g_PanelTop, g_PanelRight, g_PanelBottom;
extern double g_PanelScroll, g_PanelScrollExtent;
extern int g_ObjectsPanelShown;
extern int g_PanelTransparent;
extern int g_PanelCaptionsShown;
extern int g_PanelCaptionHeight;
extern int g_PanelColumns;
extern int g_PanelCellWidth;
extern int g_PanelCaptionImageWidth, g_PanelCaptionImageHeight;
extern int g_PanelWidth;
extern int g_PanelMenuItem;  // 1-based, 0 none
extern int g_PanelOpenItem;  // 1-based, 0: ask for a file
extern int g_PanelSplitterState;
extern int g_SplitterLineX1, g_SplitterLineX2, g_SplitterLineTop, g_SplitterLineBottom;

// ---------------------------------------------------------------------------
// The tables' start values, by the groups a test begins again; all of them
// run when the program starts.
void ResetSceneView();            // zoom, pans, angles, origin, display colours
void ResetScenePointStream();     // every slot of the stream
void ResetSceneCompletion();      // what the next polygon is finished with
void ResetSceneObjectPlaces();    // where each embedded object stands
void ResetSceneObjects();         // the objects' counts, the pairs' view offsets, the handles
void ResetSceneTools();           // the tool, the drags, undo
void ResetSceneSnapping();
void ResetSceneDimensionFields();
void ResetScenePanels();
void ResetViewCentre();
void ResetSceneModel();  // all of the above

// ---------------------------------------------------------------------------
// The tables the other subsystems edit belong to the same model; whoever includes the
// scene model sees them all.
#include "shell/GameSettings.h"
#include "shell/GeometryTables.h"
#include "shell/MaterialTables.h"
#include "shell/SkeletonTables.h"
