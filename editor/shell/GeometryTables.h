// Tables and switches of geometry editing: selection flags, the triangle
// lists, the point clipboard, the wall guide lines, the shape generators and
// the mirror half. They belong to the scene model (shell/SceneModel.h).
#pragma once

#include "shell/HeapTable.h"

#include <string>

// ---------------------------------------------------------------------------
// Selection and deletion

extern int g_AnyPolygonSelected;
extern int g_AnyPointSelected;
extern int g_ConfirmDelete;  // 0 only while an internal caller deletes silently
extern int g_KeepSelection;  // 1 while an extrusion keeps the copied selection
extern int g_ExtrudeCopyStart;  // the point count before an extrusion's copy

// g_PolygonHidden of a polygon's mark slots.
enum HiddenMark {
    VISIBLE = 0,
    HIDDEN = 1,
    // Hidden, but a frame selection was allowed to take it; the next
    // deselection hides it again.
    HIDDEN_SELECTABLE = 2,
};

// The lightmap state of a polygon without a lightmap rectangle.
constexpr int kNoLightmap = -1;

extern int g_PopupTargetValid;  // g_HoveredPolygon is a target for the polygon popup
extern int g_EdgeMissRedraws;   // redraws since the hover test last hit an edge

// ---------------------------------------------------------------------------
// Hover over edges and polygons

constexpr int kEdgeCandidateCapacity = 99;
constexpr int kEdgeCandidateSlots = kEdgeCandidateCapacity + 1;  // 1-based

extern int g_HoveredPolygon;     // first point of the polygon under the cursor, -1 none
extern int g_EdgeHoverPolygon;   // -2 until a hover test has hit
extern int g_EdgeHoverActive;
extern int g_LastHoveredEdge;    // kNoHoveredEdge forces the next redraw
constexpr int kNoHoveredEdge = -2;
extern int g_EdgeCandidateFound;
extern int g_EdgeCandidatePoint[kEdgeCandidateSlots];
extern double g_EdgeMarkerX, g_EdgeMarkerY;
extern int g_OccluderHit;

// ---------------------------------------------------------------------------
// Triangle lists. The capacity is the number of entries the arrays hold minus
// one (0 before any array exists); NextTriangleCapacity gives the next one.

// A capacity below this jumps straight to kFirstTriangleCapacity; above it, doubles.
constexpr int kTriangleCapacityJumpLimit = 500;
constexpr int kFirstTriangleCapacity = 64999;
int NextTriangleCapacity(int capacity);

extern int g_TriangleCount;
extern int g_TriangleCapacity;
extern HeapTable1D<int> g_TriangleA;
extern HeapTable1D<int> g_TriangleB;
extern HeapTable1D<int> g_TriangleC;
extern HeapTable1D<int> g_TrianglePolygon;  // attribute slot of the owning polygon

extern int g_StaticTriangleCount;
extern int g_StaticTriangleCapacity;
extern HeapTable1D<int> g_StaticTriangleA;  // point rows
extern HeapTable1D<int> g_StaticTriangleB;
extern HeapTable1D<int> g_StaticTriangleC;
extern HeapTable1D<int> g_StaticTrianglePolygon;
extern HeapTable1D<int> g_StaticTriangleObject;
// The last static object the list was made through (-1: none), so that an
// object inserted after it adds only its own triangles.
extern int g_StaticTrianglesThrough;

// Frees the drawing's four triangle arrays and gives each capacity + 1
// zeroed entries; sets g_TriangleCapacity.
void ReallocateTriangleList(int capacity);
// The same for the five static-object triangle arrays.
void ReallocateStaticTriangleList(int capacity);
// Gives the five static-object triangle arrays room for `capacity`
// triangles, keeping the entries they hold.
void GrowStaticTriangleList(int capacity);

extern int g_ShowTriangulation;
extern int g_ShowStaticTriangulation;
extern int g_ShowFrontHighlight;
extern int g_ShowFrontOnly;
extern int g_ShowHiddenPolygons;

// ---------------------------------------------------------------------------
// Point clipboard: copies of the copied points. A per-point array holds the
// k-th copied point at index k (1..g_ClipboardCount); a per-polygon array
// holds at k - 1 the attribute slot before that point, so the first point of
// each copied polygon finds its polygon's values there. Every array has
// g_ClipboardCapacity entries; the capacity only grows. The clipboard belongs
// to the whole run: New and Open leave it alone.

// A copy reserves this many entries beyond the points it holds.
constexpr int kClipboardSpare = 10;

extern int g_ClipboardCount;
extern int g_ClipboardCapacity;
// Per point.
extern HeapTable1D<double> g_ClipboardX;
extern HeapTable1D<double> g_ClipboardY;
extern HeapTable1D<double> g_ClipboardZ;
extern HeapTable1D<double> g_ClipboardViewOffsetX;
extern HeapTable1D<double> g_ClipboardViewOffsetY;
extern HeapTable1D<double> g_ClipboardViewOffsetZ;
extern HeapTable1D<double> g_ClipboardColorR;
extern HeapTable1D<double> g_ClipboardColorG;
extern HeapTable1D<double> g_ClipboardColorB;
extern HeapTable1D<double> g_ClipboardBlend;
extern HeapTable1D<double> g_ClipboardTexU;
extern HeapTable1D<double> g_ClipboardTexV;
extern HeapTable1D<double> g_ClipboardCellU;
extern HeapTable1D<double> g_ClipboardCellV;
extern HeapTable1D<int> g_ClipboardEnd;
// Per polygon.
extern HeapTable1D<int> g_ClipboardTransparent;
extern HeapTable1D<int> g_ClipboardLit;
extern HeapTable1D<int> g_ClipboardTextured;
extern HeapTable1D<unsigned int> g_ClipboardTextureId;
extern HeapTable1D<std::string> g_ClipboardTexture;

// The face of the mirror box a mirror paste reflects about (g_MirrorAxis).
// Model y grows downwards, so Y+ is the smallest y, the top on the screen.
enum MirrorAxis {
    MIRROR_X_PLUS = 1,   // largest x
    MIRROR_X_MINUS = 2,  // smallest x
    MIRROR_Y_PLUS = 3,   // smallest y
    MIRROR_Y_MINUS = 4,  // largest y
    MIRROR_Z_PLUS = 5,   // largest z
    MIRROR_Z_MINUS = 6,  // smallest z
};
extern int g_MirrorPasteActive;  // 1 while the mirror half pastes its reflection

// ---------------------------------------------------------------------------
// Wall guide lines (plane ZX, 0-based): shown only, never saved or exported.

constexpr int kWallSegmentCapacity = 1000;

extern int g_WallCount;
extern double g_WallStartX[kWallSegmentCapacity];
extern double g_WallStartZ[kWallSegmentCapacity];
extern double g_WallEndX[kWallSegmentCapacity];
extern double g_WallEndZ[kWallSegmentCapacity];

// ---------------------------------------------------------------------------
// Shapes, move, rotate and split

enum ShapeKind {
    SHAPE_CIRCLE = 1,
    SHAPE_BALL = 2,
    SHAPE_CYLINDER = 3,
    SHAPE_RECTANGLE = 4,
};
extern int g_ShapeKind;      // ShapeKind
extern int g_ShapeSegments;
// The radius of a circle or ball in drawing units, set by the shape tool's
// release from its drag.
extern double g_ShapeRadius;
extern int g_CylinderStep;   // 0..2: rings made so far
extern double g_CylinderRadius1, g_CylinderRadius2;
// The shape tool's radius in window pixels: from the band start to (x, y).
double ShapeDragRadius(double x, double y);

// The two rings of the cylinder being built, kept so that the sides join
// them only while they are still the last two polygons: the slot of each
// ring's first point (-1 while the ring is not made) and its segment count.
struct CylinderRing {
    int first = -1;
    int segments = 0;
};
constexpr int kCylinderRings = 2;
extern CylinderRing g_CylinderRings[kCylinderRings];

extern int g_MoveKind;       // kMoveTranslate or kMoveDeform while a move drags, else 0
constexpr int kMoveTranslate = 1, kMoveDeform = 2;
extern double g_MoveDeltaX, g_MoveDeltaY;
// What the rotation tool turns: the frame-selected points or whole polygons.
enum RotationTarget { ROTATE_POINTS = 0, ROTATE_POLYGONS = 1 };
extern int g_RotationTarget;
extern int g_RotationPlane;  // DrawingPlane the running rotation started in
extern double g_RotationStep;
extern double g_RotationAngle;  // radians, wrapped to +-2 pi
// Field 2 both takes a typed rotation step and shows the running angle; the
// step typed last is kept apart from what the field shows.
extern double g_RotationTypedStep;  // degrees, 0 before one is typed
extern int g_SilentWeld;        // the weld does not redraw while 1

extern double g_SplitPoint1X, g_SplitPoint1Y, g_SplitPoint1Z;
extern double g_SplitPoint2X, g_SplitPoint2Y, g_SplitPoint2Z;
extern double g_SplitLineEndX, g_SplitLineEndY;

// Frame of the selection tool: left x, right x, top y, bottom y (client pixels).
constexpr int kSelectionFrameLeft = 0;
constexpr int kSelectionFrameRight = 1;
constexpr int kSelectionFrameTop = 2;
constexpr int kSelectionFrameBottom = 3;
extern int g_SelectionFrame[4];

// ---------------------------------------------------------------------------
// Mirror half

extern int g_MirrorHalfPresent;
extern int g_MirrorAxis;
extern double g_MirrorOffset;
// The mirror box starts inverted so that the first point sets both ends.
constexpr double kMirrorBoxStart = 999999.0;
extern double g_MirrorMinX, g_MirrorMinY, g_MirrorMinZ;
extern double g_MirrorMaxX, g_MirrorMaxY, g_MirrorMaxZ;

// ---------------------------------------------------------------------------
// Parking the selection while an operation rebuilds the stream

// Every MARK_SELECTED of both mark arrays in slots 0..lastSlot becomes MARK_KEPT,
// so that a silent deletion spares it.
void ParkSelection(int lastSlot);
// Every MARK_KEPT in slots 0..lastSlot becomes MARK_SELECTED again, with the
// flags that say something is selected.
void RestoreSelection(int lastSlot);

// ---------------------------------------------------------------------------
// Cut by selection

// The most polygons one cut opens and the most piercing points one of them
// takes; a cut that needs more is refused whole.
constexpr int kCutHostCapacity = 200;
constexpr int kCutPiercingCapacity = 100;

// ---------------------------------------------------------------------------
// Adding and deleting a point

// The hover's candidate edges, numbered from 1
// like g_EdgeCandidatePoint, and the insertion marker on candidate 1's edge.

// How a candidate's edge runs on the screen against candidate 1's.
enum EdgeDirection {
    EDGE_SAME_DIRECTION = 1,
    EDGE_OPPOSITE_DIRECTION = 2,
};
extern int g_EdgeCandidateCount;  // one more than the candidates recorded
extern int g_EdgeCandidatePolygon[kEdgeCandidateSlots];    // first point of its polygon
extern int g_EdgeCandidateDirection[kEdgeCandidateSlots];  // EdgeDirection
extern double g_HoveredEdgeDX, g_HoveredEdgeDY;  // candidate 1's edge on the screen, pixels
extern double g_HoveredEdgeProjection;           // pixels from its start to the marker

// The tables' start values, by the groups a test begins again; each also
// runs when the program starts.
void ResetGeometryView();         // which polygons are shown
void ResetGeometryPointStream();  // selection marks, clipboard, triangle lists
void ResetGeometryObjects();      // the walls
void ResetGeometryTools();        // the hover, shape, move and rotation state
