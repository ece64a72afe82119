// The scene model's tables with their values when the editor starts.
// A table with no value at its definition takes its start value from the
// resets at the end of this file, which run as the program starts.
#include "shell/SceneModel.h"
#include "shell/StartValues.h"

#include "shell/MaterialTables.h"
#include "shell/ObjectFields.h"
#include "shell/SceneRenderer.h"
#include "shell/ViewTransform.h"

#include <algorithm>
#include <utility>

// ---------------------------------------------------------------------------
// The point stream

int g_PointCount;
int g_PointIndex;
// g_PolygonInProgress and the first and last fields below have no initialiser, so they start at
// zero as namespace-scope variables; ResetScenePointStream sets them to zero again when the start
// values run.
int g_PolygonInProgress;
double g_PolygonFirstX, g_PolygonFirstY, g_PolygonFirstZ;
double g_PolygonFirstOffsetX, g_PolygonFirstOffsetY, g_PolygonFirstOffsetZ;
double g_PolygonLastX, g_PolygonLastY, g_PolygonLastZ;

// The point tables are indexed by stream row. A polygon takes an attribute row, its vertex rows,
// and an end row where g_PolygonEnd is 1; the end row repeats the first vertex. The array cut
// copies rows 0 .. g_PointCount inclusive, so kDrawingPointCapacity must stay above the largest
// point count for row g_PointCount to exist.
double g_PointX[kDrawingPointCapacity];
double g_PointY[kDrawingPointCapacity];
double g_PointZ[kDrawingPointCapacity];
// The coordinate rule takes each coordinate together with its view offset, as in
// m_Rule.X(g_PointX[i], g_PointViewOffsetX[i]), so an offset moves where a point is drawn without
// changing the point's coordinates.
double g_PointViewOffsetX[kDrawingPointCapacity];
double g_PointViewOffsetY[kDrawingPointCapacity];
double g_PointViewOffsetZ[kDrawingPointCapacity];
// The array cut compares g_PolygonEnd, the point count and the three coordinate tables byte for
// byte with its kept copy. A write to any of these makes the next frame cut the stream again; a
// write to the other tables does not.
int g_PolygonEnd[kDrawingPointCapacity];
// The array passes read colour and blend only from a polygon's first vertex row (attribute + 1). A
// transparent polygon takes alpha 1 - blend, so blend 0.25 gives alpha 0.75. The value
// kColorKeyBlend gives white at full alpha instead.
double g_PointColorR[kDrawingPointCapacity];
double g_PointColorG[kDrawingPointCapacity];
double g_PointColorB[kDrawingPointCapacity];
double g_PointBlend[kDrawingPointCapacity];
// The passes read TexU/TexV for a textured polygon, and CellU/CellV for every polygon when the
// view shows texture cells.
double g_PointTexU[kDrawingPointCapacity];
double g_PointTexV[kDrawingPointCapacity];
double g_PointCellU[kDrawingPointCapacity];
double g_PointCellV[kDrawingPointCapacity];
double g_PointLightmapU[kDrawingPointCapacity];
double g_PointLightmapV[kDrawingPointCapacity];
// A vertex is selected when its value equals MARK_SELECTED. Its selection colour then stays
// current for the vertices after it in the same pass, as it would with immediate calls.
int g_PointSelected[kDrawingPointCapacity];
int g_PointJoint[kDrawingPointCapacity];

// The polygon tables are read at a polygon's attribute row: a polygon is textured when
// g_PolygonTextured is 1, and g_PolygonTextureId gives the texture that run binds.
int g_PolygonTextured[kDrawingPointCapacity];
std::string g_PolygonTexture[kDrawingPointCapacity];
unsigned int g_PolygonTextureId[kDrawingPointCapacity];
AUX_RGBImageRec* g_PolygonImage[kDrawingPointCapacity];
int g_PolygonTransparent[kDrawingPointCapacity];
int g_PolygonLit[kDrawingPointCapacity];
int g_PolygonLightmap[kDrawingPointCapacity];

// The passes read g_PolygonSelected at row i - 1 for vertex i, so the mark for the first vertex
// sits on the attribute row. A polygon mark is applied before the point mark, so a selected
// point's colour wins.
int g_PolygonSelected[kDrawingPointCapacity];
int g_PolygonHidden[kDrawingPointCapacity];

// ---------------------------------------------------------------------------
// Shared loop cursors

int g_AutonomousIndex = 0;
int g_StaticIndex = 0;
int g_JointIndex = 0;
int g_LightSourceIndex = 0;
int g_ViewBoxIndex = 0;
int g_GroupBoxIndex = 0;
// g_SnapPointIndex and g_ExplosionTextureIndex have no initialiser, unlike their neighbours;
// ResetSceneObjects sets both to 0.
int g_SnapPointIndex;
int g_ControlledPointIndex = 0;
int g_AutonomousPointIndex = 0;
int g_ObjectPointIndex = 0;
int g_BoundSegmentIndex = 0;
int g_LampIter = 0;
int g_AxisGlyphIndex = 0;
int g_ExplosionTextureIndex;

// ---------------------------------------------------------------------------
// The controlled object. Its heap tables start as a single element each.

namespace {
// Each controlled heap table starts with one element. ShrinkEmbeddedObjectTables reallocates back
// to this same size.
constexpr int kControlledTableStartSize = 1;

// The point counts of `columns` objects, the first `kept` as they were.
void GrowPointCounts(HeapTable1D<int>& counts, int columns, int kept)
{
    // The new table holds one count per column. The first min(kept, columns) counts are copied
    // over, so a shrink to fewer columns than kept copies only `columns` of them. Example: kept 3
    // and columns 5 copy counts 0, 1 and 2; the others stay as the new table was built.
    HeapTable1D<int> grown(columns);
    for (int b = 0; b < kept && b < columns; ++b)
        grown[b] = counts[b];
    // The move replaces the caller's table. Callers therefore read the old counts only before this
    // call.
    counts = std::move(grown);
}
}  // namespace

int g_ControlledPointCount;
HeapTable1D<double> g_ControlledPointColorR(kControlledTableStartSize);
HeapTable1D<double> g_ControlledPointColorG(kControlledTableStartSize);
HeapTable1D<double> g_ControlledPointColorB(kControlledTableStartSize);
HeapTable1D<double> g_ControlledPointX(kControlledTableStartSize);
HeapTable1D<double> g_ControlledPointY(kControlledTableStartSize);
HeapTable1D<double> g_ControlledPointZ(kControlledTableStartSize);
HeapTable1D<double> g_ControlledPointOffsetX(kControlledTableStartSize);
HeapTable1D<double> g_ControlledPointOffsetY(kControlledTableStartSize);
HeapTable1D<double> g_ControlledPointOffsetZ(kControlledTableStartSize);
HeapTable1D<int> g_ControlledPointEnd(kControlledTableStartSize);
HeapTable1D<unsigned int> g_ControlledPointTextureId(kControlledTableStartSize);
HeapTable1D<AUX_RGBImageRec*> g_ControlledPointImage(kControlledTableStartSize);
HeapTable1D<double> g_ControlledPointU(kControlledTableStartSize);
HeapTable1D<double> g_ControlledPointV(kControlledTableStartSize);
HeapTable1D<int> g_ControlledPointTextured(kControlledTableStartSize);
// These two tables are fixed arrays of kControlledPointRowCapacity rows, unlike the heap tables
// above. ResetSceneObjects fills both.
int g_ControlledPointJoint[kControlledPointRowCapacity];
std::string g_ControlledPointTexture[kControlledPointRowCapacity];
std::string g_ControlledName;
std::string g_ControlledPath;
double g_ControlledSizeCoefficient;
double g_ControlledHeadingOffset;
int g_ControlledLastJoint;

// Every table that ForEachControlledPointTable visits is reallocated to `size` elements.
// ShrinkEmbeddedObjectTables passes the start size of 1.
void ReallocateControlledPointTables(int size)
{
    ForEachControlledPointTable([&](auto& table) { table.Reallocate(size); });
}

// ---------------------------------------------------------------------------
// Autonomous objects

int g_LastAutonomousObject;
int g_CurrentAutonomousObject;
std::string g_AutonomousName[kAutonomousObjectCapacity];
std::string g_AutonomousPath[kAutonomousObjectCapacity];
double g_AutonomousPositionX[kAutonomousObjectCapacity];
double g_AutonomousPositionY[kAutonomousObjectCapacity];
double g_AutonomousPositionZ[kAutonomousObjectCapacity];
double g_AutonomousDirectionX[kAutonomousObjectCapacity];
double g_AutonomousDirectionY[kAutonomousObjectCapacity];
double g_AutonomousDirectionZ[kAutonomousObjectCapacity];
double g_AutonomousPositionOffsetX[kAutonomousObjectCapacity];
double g_AutonomousPositionOffsetY[kAutonomousObjectCapacity];
double g_AutonomousPositionOffsetZ[kAutonomousObjectCapacity];
double g_AutonomousDirectionOffsetX[kAutonomousObjectCapacity];
double g_AutonomousDirectionOffsetY[kAutonomousObjectCapacity];
double g_AutonomousDirectionOffsetZ[kAutonomousObjectCapacity];
double g_AutonomousInsertHeading[kAutonomousObjectCapacity];
double g_AutonomousHeading[kAutonomousObjectCapacity];
double g_AutonomousSizeCoefficient[kAutonomousObjectCapacity];
int g_AutonomousLastJoint[kAutonomousObjectCapacity];

// The 2-D tables hold rows by object columns. g_AutonomousPointCount has one count per column, and
// GrowKeepingRows reads it to know how many rows of each column to keep.
HeapTable1D<int> g_AutonomousPointCount;
HeapTable2D<int> g_AutonomousPointJoint;
HeapTable2D<double> g_AutonomousPointColorR;
HeapTable2D<double> g_AutonomousPointColorG;
HeapTable2D<double> g_AutonomousPointColorB;
HeapTable2D<double> g_AutonomousPointX;
HeapTable2D<double> g_AutonomousPointY;
HeapTable2D<double> g_AutonomousPointZ;
HeapTable2D<double> g_AutonomousPointOffsetX;
HeapTable2D<double> g_AutonomousPointOffsetY;
HeapTable2D<double> g_AutonomousPointOffsetZ;
HeapTable2D<int> g_AutonomousPointEnd;
HeapTable2D<unsigned int> g_AutonomousPointTextureId;
HeapTable2D<AUX_RGBImageRec*> g_AutonomousPointImage;
HeapTable2D<double> g_AutonomousPointU;
HeapTable2D<double> g_AutonomousPointV;
HeapTable2D<int> g_AutonomousPointTextured;
HeapTable2D<std::string> g_AutonomousPointTexture;
// AllocateEmbeddedObjectTablesAtSmallestSize sets the row count to 0 and the old row count to 1,
// the highest row index of a two-row table.
int g_AutonomousRowCount = 0;
int g_AutonomousOldRowCount = 0;

void ReallocateAutonomousPointTables(int rows, int columns)
{
    ForEachAutonomousPointTable([&](auto& table) { table.Reallocate(rows, columns); });
}

void GrowAutonomousPointTables(int rows, int columns)
{
    // The objects to keep are those up to g_LastAutonomousObject, bounded by the count table's
    // size. Example: last object 2 with a count table of 5 keeps 3 columns. After
    // ResetSceneObjects the last object is -1, so nothing is kept.
    const int kept = std::min(g_LastAutonomousObject + 1, g_AutonomousPointCount.Size());
    // Every point table is grown while g_AutonomousPointCount still holds the old counts. Growing
    // the counts first would let GrowKeepingRows read the replaced table.
    ForEachAutonomousPointTable(
        [&](auto& table) { GrowKeepingRows(table, rows, columns, g_AutonomousPointCount, kept); });
    // The counts are grown last; kept columns keep their counts.
    GrowPointCounts(g_AutonomousPointCount, columns, kept);
}

// ---------------------------------------------------------------------------
// Static objects

int g_LastStaticObject;
int g_SelectedStaticObject;
int g_StaticStatus[kStaticObjectCapacity];
std::string g_StaticName[kStaticObjectCapacity];
std::string g_StaticPath[kStaticObjectCapacity];
double g_StaticPositionX[kStaticObjectCapacity];
double g_StaticPositionY[kStaticObjectCapacity];
double g_StaticPositionZ[kStaticObjectCapacity];
double g_StaticDirectionX[kStaticObjectCapacity];
double g_StaticDirectionY[kStaticObjectCapacity];
double g_StaticDirectionZ[kStaticObjectCapacity];
double g_StaticPositionOffsetX[kStaticObjectCapacity];
double g_StaticPositionOffsetY[kStaticObjectCapacity];
double g_StaticPositionOffsetZ[kStaticObjectCapacity];
double g_StaticDirectionOffsetX[kStaticObjectCapacity];
double g_StaticDirectionOffsetY[kStaticObjectCapacity];
double g_StaticDirectionOffsetZ[kStaticObjectCapacity];
double g_StaticYaw[kStaticObjectCapacity];
double g_StaticSizeCoefficient[kStaticObjectCapacity];

HeapTable1D<int> g_StaticPointCount;
HeapTable2D<double> g_StaticPointColorR;
HeapTable2D<double> g_StaticPointColorG;
HeapTable2D<double> g_StaticPointColorB;
HeapTable2D<double> g_StaticPointX;
HeapTable2D<double> g_StaticPointY;
HeapTable2D<double> g_StaticPointZ;
HeapTable2D<double> g_StaticPointOffsetX;
HeapTable2D<double> g_StaticPointOffsetY;
HeapTable2D<double> g_StaticPointOffsetZ;
HeapTable2D<int> g_StaticPointEnd;
HeapTable2D<unsigned int> g_StaticPointTextureId;
HeapTable2D<AUX_RGBImageRec*> g_StaticPointImage;
HeapTable2D<double> g_StaticPointU;
HeapTable2D<double> g_StaticPointV;
HeapTable2D<int> g_StaticPointTextured;
HeapTable2D<std::string> g_StaticPointTexture;
int g_StaticRowCount = 0;
int g_StaticOldRowCount = 0;

int g_InsertStatus;
int g_StaticObjectsHidden;

int g_SilentDeleteAutonomous;
int g_SilentDeleteControlled;
int g_SilentDeleteStatic;

// Every static point table is reallocated; the offsets are then marked stale once for all of them.
void ReallocateStaticPointTables(int rows, int columns)
{
    ForEachStaticPointTable([&](auto& table) { table.Reallocate(rows, columns); });
    MarkAllStaticOffsetsStale();
}

void GrowStaticPointTables(int rows, int columns)
{
    // This follows the same rule as GrowAutonomousPointTables: kept is bounded by
    // g_LastStaticObject + 1 and the count table's size. The tables are grown from the old counts
    // before the counts themselves.
    const int kept = std::min(g_LastStaticObject + 1, g_StaticPointCount.Size());
    ForEachStaticPointTable([&](auto& table) { GrowKeepingRows(table, rows, columns, g_StaticPointCount, kept); });
    GrowPointCounts(g_StaticPointCount, columns, kept);
}

// The controlled tables go back to one element, and the autonomous and static tables go to two
// rows of one column.
void ShrinkEmbeddedObjectTables()
{
    ReallocateControlledPointTables(kControlledTableStartSize);
    AllocateEmbeddedObjectTablesAtSmallestSize();
}

void AllocateEmbeddedObjectTablesAtSmallestSize()
{
    // Rows 0 and 1 of a single object column: room for the end flag at row 0
    // and one point, which is what the first insertion expects to free.
    constexpr int kSmallestRows = 2;
    constexpr int kSmallestColumns = 1;

    // The count tables are sized to the single column before the point tables.
    // ReallocateStaticPointTables also marks the static offsets stale.
    g_AutonomousPointCount.Reallocate(kSmallestColumns);
    g_StaticPointCount.Reallocate(kSmallestColumns);
    ReallocateAutonomousPointTables(kSmallestRows, kSmallestColumns);
    ReallocateStaticPointTables(kSmallestRows, kSmallestColumns);

    g_AutonomousRowCount = 0;
    g_StaticRowCount = 0;
    // The old row count of 1 is the last row index of the two rows allocated above.
    g_AutonomousOldRowCount = kSmallestRows - 1;
    g_StaticOldRowCount = kSmallestRows - 1;
}

// ---------------------------------------------------------------------------
// Placements, origin and the axes glyph

double g_CameraX[kPlacementPointCount];
double g_CameraY[kPlacementPointCount];
double g_CameraZ[kPlacementPointCount];
double g_CameraOffsetX[kPlacementPointCount];
double g_CameraOffsetY[kPlacementPointCount];
double g_CameraOffsetZ[kPlacementPointCount];
double g_CameraHeading;

double g_InsertionX[kPlacementPointCount];
double g_InsertionY[kPlacementPointCount];
double g_InsertionZ[kPlacementPointCount];
double g_InsertionOffsetX[kPlacementPointCount];
double g_InsertionOffsetY[kPlacementPointCount];
double g_InsertionOffsetZ[kPlacementPointCount];
double g_InsertionHeading;

double g_ObjectCameraX[kPlacementPointCount];
double g_ObjectCameraY[kPlacementPointCount];
double g_ObjectCameraZ[kPlacementPointCount];
double g_ObjectCameraOffsetX[kPlacementPointCount];
double g_ObjectCameraOffsetY[kPlacementPointCount];
double g_ObjectCameraOffsetZ[kPlacementPointCount];

int g_GrabbedHandle;
int g_HandleOwner;
double g_HandleX[kPlacementPointCount];
double g_HandleY[kPlacementPointCount];
double g_HandleZ[kPlacementPointCount];
double g_HandleOffsetX[kPlacementPointCount];
double g_HandleOffsetY[kPlacementPointCount];
double g_HandleOffsetZ[kPlacementPointCount];
double g_HandleHeading = 0.0;
int g_HandleStaticObject;
double g_HandleStartX = 0.0, g_HandleStartY = 0.0, g_HandleStartZ = 0.0;
double g_HandleStartHeading = 0.0;

// SetViewGeometryFromCentre sets the origin and its marker together; ResetSceneView zeroes both
// along with the marker offsets.
double g_OriginX, g_OriginY, g_OriginZ;
double g_OriginMarkerX, g_OriginMarkerY, g_OriginMarkerZ;
double g_OriginMarkerOffsetX, g_OriginMarkerOffsetY, g_OriginMarkerOffsetZ;

// LayOutAxisGlyph writes glyph points 0 .. 18. ResetSceneView zeroes the shift tables but leaves
// the points as they are.
double g_AxisGlyphX[kAxisGlyphPointCount];
double g_AxisGlyphY[kAxisGlyphPointCount];
double g_AxisGlyphZ[kAxisGlyphPointCount];
double g_AxisGlyphShiftX[kAxisGlyphPointCount];
double g_AxisGlyphShiftY[kAxisGlyphPointCount];
double g_AxisGlyphShiftZ[kAxisGlyphPointCount];
int g_AxisGlyphLast = kAxisGlyphPointCount - 1;

namespace {

// The glyph's arms, in client pixels from its centre: each axis runs from
// -kAxisTail to +kAxisLength, and its arrow head sits at kArrowBase with
// barbs kArrowBarb to either side.
constexpr double kAxisTail = 5.0;
// Example with centre (300, 200, 0): the X arm runs from x 295 to 400 and its head sits at x 392
// with barbs at y 196 and 204. The Y arm runs from y 205 up to y 100, with its head at y 108.
constexpr double kAxisLength = 100.0;
constexpr double kArrowBase = 92.0;
constexpr double kArrowBarb = 4.0;

void SetGlyphPoint(int k, double x, double y, double z)
{
    g_AxisGlyphX[k] = x;
    g_AxisGlyphY[k] = y;
    g_AxisGlyphZ[k] = z;
}

// The glyph as it lies in plane YX around (ox, oy, oz): X to the right, Y up
// the screen (client y decreasing), Z into depth.
void LayOutAxisGlyph(double ox, double oy, double oz)
{
    // Point 0 is the centre. Pairs 1-2, 3-4 and 5-6 are the X, Y and Z arms, tail first. The Y
    // tail lies at +kAxisTail and the Y tip at -kAxisLength because up the screen is decreasing y.
    SetGlyphPoint(0, ox, oy, oz);
    SetGlyphPoint(1, ox - kAxisTail, oy, oz);
    SetGlyphPoint(2, ox + kAxisLength, oy, oz);
    SetGlyphPoint(3, ox, oy + kAxisTail, oz);
    SetGlyphPoint(4, ox, oy - kAxisLength, oz);
    SetGlyphPoint(5, ox, oy, oz - kAxisTail);
    SetGlyphPoint(6, ox, oy, oz + kAxisLength);

    // Each arrow head takes four barb points, offset across the two other axes at kArrowBase along
    // its own axis: points 7-10 for X, 11-14 for Y and 15-18 for Z.
    const double ax = ox + kArrowBase;
    SetGlyphPoint(7, ax, oy - kArrowBarb, oz);
    SetGlyphPoint(8, ax, oy + kArrowBarb, oz);
    SetGlyphPoint(9, ax, oy, oz - kArrowBarb);
    SetGlyphPoint(10, ax, oy, oz + kArrowBarb);

    const double ay = oy - kArrowBase;
    SetGlyphPoint(11, ox - kArrowBarb, ay, oz);
    SetGlyphPoint(12, ox + kArrowBarb, ay, oz);
    SetGlyphPoint(13, ox, ay, oz - kArrowBarb);
    SetGlyphPoint(14, ox, ay, oz + kArrowBarb);

    const double az = oz + kArrowBase;
    SetGlyphPoint(15, ox - kArrowBarb, oy, az);
    SetGlyphPoint(16, ox + kArrowBarb, oy, az);
    SetGlyphPoint(17, ox, oy - kArrowBarb, az);
    SetGlyphPoint(18, ox, oy + kArrowBarb, az);

    // This restores the last index to the whole glyph after each layout.
    g_AxisGlyphLast = kAxisGlyphPointCount - 1;
}

void SetPlacementPair(double* xs, double* ys, double* zs, double px, double py, double pz, double dx,
                      double dy, double dz)
{
    xs[kPlacementPosition] = px;
    ys[kPlacementPosition] = py;
    zs[kPlacementPosition] = pz;
    xs[kPlacementDirection] = dx;
    ys[kPlacementDirection] = dy;
    zs[kPlacementDirection] = dz;
}

}  // namespace

// Example with centre (100, 50, 20): the origin is (100, 50, 0); the camera stands at z 220 with
// its direction point at z 170; the insertion point at z 320 with direction z 270; the object
// camera at (100, 0, 420) with direction (100, 50, 320).
void SetViewGeometryFromCentre(double cx, double cy, double cz)
{
    // The origin lies on the depth-0 plane whatever the centre's depth.
    g_OriginX = cx;
    g_OriginY = cy;
    g_OriginZ = 0.0;
    g_OriginMarkerX = g_OriginX;
    g_OriginMarkerY = g_OriginY;
    g_OriginMarkerZ = g_OriginZ;
    LayOutAxisGlyph(g_OriginX, g_OriginY, g_OriginZ);

    // Placements stand in front of the centre, each looking back towards it.
    SetPlacementPair(g_CameraX, g_CameraY, g_CameraZ, cx, cy, cz + 200.0, cx, cy, cz + 150.0);
    // Every pair puts its direction point between its position and the centre on the depth axis.
    // Moving either constant past cz would turn that placement away from the centre.
    SetPlacementPair(g_InsertionX, g_InsertionY, g_InsertionZ, cx, cy, cz + 300.0, cx, cy, cz + 250.0);
    SetPlacementPair(g_ObjectCameraX, g_ObjectCameraY, g_ObjectCameraZ, cx, cy - 50.0, cz + 400.0, cx, cy,
                     cz + 300.0);
}

// ---------------------------------------------------------------------------
// View state and layout

double g_Zoom;
double g_ScreenOffsetX, g_ScreenOffsetY;
double g_ScreenPanX, g_ScreenPanY;
double g_ModelPanX, g_ModelPanY, g_ModelPanZ;
double g_ViewYaw, g_ViewPitch;
double g_ViewCenterX, g_ViewCenterY, g_ViewCenterZ;
int g_ViewportShiftX = 0, g_ViewportShiftY = 0;
int g_RedrawAfterReproject;
double g_PerspectiveMirrorCenterX;
int g_AxesReleasedForPerspective;
double g_MouseX, g_MouseY;
int g_ViewDragX, g_ViewDragY;
double g_PanPrevX, g_PanPrevY;
// Multiply an angle in degrees by this constant to get radians: 90 * g_DegToRad gives pi / 2.
const double g_DegToRad = kPi / 180.0;

int g_ClientWidth = 0, g_ClientHeight = 0;
int g_ToolbarHeight = 75;
int g_ExplorerWidth;
int g_DimensionPanelShown;
int g_DimensionCaptionWidth = 0, g_DimensionValueWidth = 0;
int g_DrawingAreaWidth = 0, g_DrawingAreaHeight = 0;
int g_DimensionCaptionX[kDimensionFieldSlots];
int g_DimensionCaptionY[kDimensionFieldSlots];
int g_DimensionValueX[kDimensionFieldSlots];
int g_DimensionValueY[kDimensionFieldSlots];
int g_DimensionLockX[kDimensionFieldSlots];
int g_DimensionLockY[kDimensionFieldSlots];

// ---------------------------------------------------------------------------
// Tool state and the dimension fields

int g_CurrentTool;
int g_ViewTool;
int g_DrawingPlane;
int g_LeftDragState;
int g_RightDragState;
PaletteStates g_Palette;
int g_UndoAvailable;
int g_RedoAvailable;
int g_UndoKind;
int g_HoverButton;
int g_HighlightButton = PALETTE_NONE;
int g_PrevHighlightButton = PALETTE_NONE;
int g_DrawingSwatchState = SWATCH_NORMAL;
int g_BackgroundSwatchState = SWATCH_NORMAL;
int g_TextureButtonState = SWATCH_NORMAL;
int g_PolygonDragMoves;
int g_MoveWholePolygons;
int g_SuppressContextMenu = 0;

// Slot 0 has an empty caption. Slots past the four listed are value-initialised to empty strings,
// up to kDimensionFieldSlots.
std::string g_DimensionCaption[kDimensionFieldSlots] = {
    "",
    "Длина стороны полигона",
    "Угол к плоскости XZ",
    "Угол к плоскости YZ",
    "Угол к плоскости XY",
};
double g_DimensionValue[kDimensionFieldSlots];
int g_DimensionFixed[kDimensionFieldSlots];
int g_DimensionFixedMask;

double g_DragStartX = 0.0, g_DragStartY = 0.0, g_DragStartZ = 0.0;
double g_DragEndX = 0.0, g_DragEndY = 0.0, g_DragEndZ = 0.0;
double g_CursorWorldX = 0.0, g_CursorWorldY = 0.0, g_CursorWorldZ = 0.0;
double g_CursorWorldOffsetX = 0.0, g_CursorWorldOffsetY = 0.0, g_CursorWorldOffsetZ = 0.0;
double g_OverlayMouseX, g_OverlayMouseY;
double g_OverlayValidMouseX = 0.0, g_OverlayValidMouseY = 0.0;
double g_GrabScreenX = 0.0, g_GrabScreenY = 0.0;
double g_LastPointScreenX = 0.0, g_LastPointScreenY = 0.0;
double g_SideStartOffsetX = 0.0, g_SideStartOffsetY = 0.0, g_SideStartOffsetZ = 0.0;
double g_SideEndOffsetX = 0.0, g_SideEndOffsetY = 0.0, g_SideEndOffsetZ = 0.0;
double g_SideDepth = 0.0;
double g_SideEndScreenX = 0.0, g_SideEndScreenY = 0.0;
int g_SideEndDefined = 1;

double g_PressX = 0.0, g_PressY = 0.0;
double g_PlacedPointScreenX = 0.0, g_PlacedPointScreenY = 0.0;
int g_PolygonStartedOnSnap;
int g_ClosePolygonNow;
int g_SuppressPointRedraw;
int g_CellsOnly;
int g_UseCurrentColor;
int g_FinishInnerPolygon;
int g_SavedPointCount;
MappingBounds g_MappingBounds;
MappingExtent g_MappingExtent;
ShownLine g_SideBand;
ShownMark g_SnapMark;
int g_ShapeBandActive;
int g_FrameDragActive;
int g_PlacementCursorPrimed;
int g_PauseHover = 0, g_CancelHover = 0;
int g_MouseOverObjectPanel;
int g_OverPalette = 0;
int g_SplitterDragging = 0;
int g_MoveDragMoved;
double g_RotationLastMouseX = 0.0;
int g_LightSourceGrabbed;
double g_MarkerScreenX = 0.0, g_MarkerScreenY = 0.0;
double g_MarkerStartX = 0.0, g_MarkerStartY = 0.0;

// ---------------------------------------------------------------------------
// Snap points and the snap state

int g_SnapPointCount;
double g_SnapPointX[kSnapPointSlots];
double g_SnapPointY[kSnapPointSlots];
double g_SnapPointZ[kSnapPointSlots];
double g_SnapPointOffsetX[kSnapPointSlots];
double g_SnapPointOffsetY[kSnapPointSlots];
double g_SnapPointOffsetZ[kSnapPointSlots];

int g_SnapActive;
int g_SnapKind;
int g_GrabbedPointKind;
double g_GrabbedPointX = 0.0, g_GrabbedPointY = 0.0, g_GrabbedPointZ = 0.0;
double g_SnapTargetX, g_SnapTargetY, g_SnapTargetZ;
double g_SnapTargetOffsetX, g_SnapTargetOffsetY, g_SnapTargetOffsetZ;
double g_SnapScreenX, g_SnapScreenY;

// ---------------------------------------------------------------------------
// Document state and texts

int g_DocumentKind;
int g_PreviousDocumentKind = DOC_PROJECT;
std::string g_DocumentFileName = "Новый";
std::string g_DocumentPath;
std::string g_SavePath;
int g_DocumentModified = 0;
std::uint64_t g_ModelGeneration = 0;
int g_ModelWritesOpen = 0;
std::string g_WindowTitle;
std::string g_EditorFolder;
std::string g_ExportLightmapPath;
int g_ModelBusy;
std::string g_StatusText;
std::string g_CursorTextX = "Нет данных";
std::string g_CursorTextY = "Нет данных";
std::string g_CursorTextZ = "Нет данных";

// ---------------------------------------------------------------------------
// Colours and display settings

double g_DrawingColorR, g_DrawingColorG, g_DrawingColorB;
double g_BackgroundColorR = 0.0, g_BackgroundColorG = 0.0, g_BackgroundColorB = 0.0;
// g_SelectedPolygonColor and g_SelectedPointColor get their values in ResetSceneView: blue for
// polygons and (0, 1, 0.3) for points.
float g_SelectionLineColor[3] = {1.0f, 0.0f, 0.0f};
float g_SelectedPolygonColor[3];
float g_SelectedPointColor[3];
float g_CopierTint[3] = {0.5f, 0.5f, 0.5f};
float g_PolygonGridColor[3] = {0.4f, 0.0f, 0.0f};
float g_TriangulationColor[3] = {0.45f, 0.52f, 0.63f};
float g_BackSideColor[3] = {1.0f, 0.5f, 0.0f};
int g_WireframeLineWidth;
int g_GridLineWidth = 2;
int g_ShowPolygonGrid = 0;
int g_FanListsEnabled;
double g_SizeCoefficient;

// ---------------------------------------------------------------------------
// Label and objects panel

int g_LabelSize = kLabelSize;
int g_LabelState;
unsigned char g_LabelPixels[kLabelPixelBytes];
double g_LabelFrameX = 0.0, g_LabelFrameY = 0.0;

int g_PanelItemCount;
std::string g_PanelFileName[kPanelItemCapacity];
std::string g_PanelFilePath[kPanelItemCapacity];
unsigned int g_PanelThumbTexture[kPanelItemCapacity];
unsigned int g_PanelCaptionTexture[kPanelItemCapacity];
CRect g_PanelCell[kPanelItemCapacity];
double g_PanelThumbLeft[kPanelItemCapacity];
double g_PanelThumbTop[kPanelItemCapacity];
double g_PanelThumbRight[kPanelItemCapacity];
double g_PanelThumbBottom[kPanelItemCapacity];
double g_PanelCaptionLeft[kPanelItemCapacity];
double g_PanelCaptionTop[kPanelItemCapacity];
unsigned char g_PanelThumbPixels[kLabelPixelBytes];
double g_PanelLeft, g_PanelTop, g_PanelRight, g_PanelBottom;
double g_PanelScroll, g_PanelScrollExtent;
int g_ObjectsPanelShown;
int g_PanelTransparent;
int g_PanelCaptionsShown;
int g_PanelCaptionHeight;
int g_PanelColumns;
int g_PanelCellWidth;
int g_PanelCaptionImageWidth, g_PanelCaptionImageHeight;
int g_PanelWidth;
int g_PanelMenuItem;
int g_PanelOpenItem;
int g_PanelSplitterState;
int g_SplitterLineX1, g_SplitterLineX2, g_SplitterLineTop, g_SplitterLineBottom;

// ---------------------------------------------------------------------------
// Start values, by the groups a test begins again

void ResetSceneView()
{
    // The view group covers zoom, pans, angles, selection colours, the origin and the glyph
    // shifts. The glyph points themselves are laid out only by SetViewGeometryFromCentre.
    g_Palette = PaletteStates{};
    g_DrawingPlane = PLANE_YX;
    g_Zoom = 1.0;
    g_ScreenOffsetX = g_ScreenOffsetY = 0.0;
    g_ScreenPanX = g_ScreenPanY = 0.0;
    g_ModelPanX = g_ModelPanY = g_ModelPanZ = 0.0;
    g_ViewYaw = g_ViewPitch = 0.0;
    // The redraw-after-reproject flag starts set, where the other flags in this group start clear.
    g_RedrawAfterReproject = 1;
    g_AxesReleasedForPerspective = 0;
    g_PerspectiveMirrorCenterX = 0.0;
    g_OverlayMouseX = g_OverlayMouseY = 0.0;
    g_PanPrevX = g_PanPrevY = 0.0;
    g_MouseX = g_MouseY = 0.0;
    g_ViewDragX = g_ViewDragY = 0;
    g_ModelBusy = 0;
    g_WireframeLineWidth = 2;
    g_SelectedPolygonColor[0] = 0.0f, g_SelectedPolygonColor[1] = 0.0f, g_SelectedPolygonColor[2] = 1.0f;
    g_SelectedPointColor[0] = 0.0f, g_SelectedPointColor[1] = 1.0f, g_SelectedPointColor[2] = 0.3f;
    g_LabelState = LABEL_NONE;
    g_OriginX = g_OriginY = g_OriginZ = 0.0;
    g_OriginMarkerX = g_OriginMarkerY = g_OriginMarkerZ = 0.0;
    g_OriginMarkerOffsetX = g_OriginMarkerOffsetY = g_OriginMarkerOffsetZ = 0.0;
    FillTable(g_AxisGlyphShiftX, 0.0);
    FillTable(g_AxisGlyphShiftY, 0.0);
    FillTable(g_AxisGlyphShiftZ, 0.0);
}

// Every slot of the stream, not only those a caller remembers touching: a
// later reader may read any slot a full stream or a paste has written.
void ResetScenePointStream()
{
    // With count 0 the polygon walk visits nothing. A changed count also fails the array cut's
    // comparison, so the next frame cuts the stream again.
    g_PointCount = 0;
    g_PointIndex = 0;
    g_PolygonInProgress = 0;
    g_PolygonFirstX = g_PolygonFirstY = g_PolygonFirstZ = 0.0;
    g_PolygonFirstOffsetX = g_PolygonFirstOffsetY = g_PolygonFirstOffsetZ = 0.0;
    g_PolygonLastX = g_PolygonLastY = g_PolygonLastZ = 0.0;
    for (double* table : {g_PointX, g_PointY, g_PointZ, g_PointViewOffsetX, g_PointViewOffsetY, g_PointViewOffsetZ,
                          g_PointColorR, g_PointColorG, g_PointColorB, g_PointBlend, g_PointTexU, g_PointTexV,
                          g_PointCellU, g_PointCellV, g_PointLightmapU, g_PointLightmapV})
        std::fill(table, table + kDrawingPointCapacity, 0.0);
    // Zeroing g_PolygonEnd clears every end mark, so stale rows beyond a later, shorter stream
    // cannot close a polygon early.
    for (int* table : {g_PolygonEnd, g_PointSelected, g_PointJoint, g_PolygonTextured, g_PolygonTransparent,
                       g_PolygonLit, g_PolygonLightmap, g_PolygonSelected, g_PolygonHidden})
        std::fill(table, table + kDrawingPointCapacity, 0);
    // FillTable covers the tables that are not plain doubles or ints: texture ids become 0, image
    // pointers null and texture names empty.
    FillTable(g_PolygonTextureId, 0u);
    FillTable(g_PolygonImage, nullptr);
    FillTable(g_PolygonTexture, std::string());
    // Fan lists start enabled with each reset of the stream.
    g_FanListsEnabled = 1;
}

void ResetSceneCompletion()
{
    g_CellsOnly = g_UseCurrentColor = g_FinishInnerPolygon = 0;
    g_SavedPointCount = 0;
    // The drawing colour starts at (0.5, 0.5, 0); the background colour has its values at its
    // definition.
    g_DrawingColorR = 0.5, g_DrawingColorG = 0.5, g_DrawingColorB = 0.0;
}

// Where each object stood: the markers are drawn from these whatever the
// object count says.
void ResetSceneObjectPlaces()
{
    // Every slot up to each table's capacity is cleared, not only those of the objects counted,
    // because markers read these places regardless of the count.
    for (double* table :
         {g_AutonomousPositionX, g_AutonomousPositionY, g_AutonomousPositionZ, g_AutonomousDirectionX,
          g_AutonomousDirectionY, g_AutonomousDirectionZ, g_AutonomousPositionOffsetX, g_AutonomousPositionOffsetY,
          g_AutonomousPositionOffsetZ, g_AutonomousDirectionOffsetX, g_AutonomousDirectionOffsetY,
          g_AutonomousDirectionOffsetZ, g_AutonomousInsertHeading, g_AutonomousHeading, g_AutonomousSizeCoefficient})
        std::fill(table, table + kAutonomousObjectCapacity, 0.0);
    for (double* table :
         {g_StaticPositionX, g_StaticPositionY, g_StaticPositionZ, g_StaticDirectionX, g_StaticDirectionY,
          g_StaticDirectionZ, g_StaticPositionOffsetX, g_StaticPositionOffsetY, g_StaticPositionOffsetZ,
          g_StaticDirectionOffsetX, g_StaticDirectionOffsetY, g_StaticDirectionOffsetZ, g_StaticYaw,
          g_StaticSizeCoefficient})
        std::fill(table, table + kStaticObjectCapacity, 0.0);
    FillTable(g_AutonomousLastJoint, 0);
    FillTable(g_StaticStatus, 0);
    for (auto* names : {g_AutonomousName, g_AutonomousPath})
        std::fill(names, names + kAutonomousObjectCapacity, std::string());
    for (auto* names : {g_StaticName, g_StaticPath})
        std::fill(names, names + kStaticObjectCapacity, std::string());
}

void ResetSceneObjects()
{
    FillTable(g_ControlledPointJoint, 0);
    FillTable(g_ControlledPointTexture, std::string());
    // The last indices of -1 mean no joint and no object. GrowAutonomousPointTables and
    // GrowStaticPointTables then keep no column.
    g_ControlledLastJoint = -1;
    g_ControlledHeadingOffset = 0.0;
    // The controlled size coefficient and g_SizeCoefficient below both start at 0.1.
    g_ControlledSizeCoefficient = 0.1;
    g_ExplosionTextureIndex = 0;
    g_DocumentKind = DOC_PROJECT;
    g_SnapPointCount = 0;
    g_SnapPointIndex = 0;
    g_LightSourceGrabbed = 0;
    g_ControlledPointCount = 0;
    g_LastAutonomousObject = g_CurrentAutonomousObject = -1;
    g_LastStaticObject = g_SelectedStaticObject = -1;
    g_StaticObjectsHidden = 0;
    g_InsertStatus = STATIC_FIXED;
    g_SilentDeleteAutonomous = g_SilentDeleteControlled = g_SilentDeleteStatic = 0;
    g_SizeCoefficient = 0.1;
    g_CameraHeading = g_InsertionHeading = 0.0;
    // The pairs keep their places; their view offsets belong to the view
    // that was left behind.
    for (double* offsets : {g_CameraOffsetX, g_CameraOffsetY, g_CameraOffsetZ, g_InsertionOffsetX, g_InsertionOffsetY,
                            g_InsertionOffsetZ, g_ObjectCameraOffsetX, g_ObjectCameraOffsetY, g_ObjectCameraOffsetZ})
        std::fill_n(offsets, kPlacementPointCount, 0.0);
    // The handle owners start at HANDLE_OWNER_NONE, and the grabbed handle starts at its position
    // slot.
    g_HandleOwner = g_HandleStaticObject = HANDLE_OWNER_NONE;
    g_GrabbedHandle = HANDLE_POSITION;
}

void ResetSceneTools()
{
    // The polygon tool and the axis-moving view tool are the starting tools; both drag states are
    // cleared.
    g_CurrentTool = TOOL_POLYGON;
    g_ViewTool = VIEW_MOVE_AXES;
    g_LeftDragState = g_RightDragState = DRAG_NONE;
    g_SuppressContextMenu = 0;
    g_PolygonDragMoves = 1;
    g_SideBand = {};
    g_FrameDragActive = 0;
    g_ShapeBandActive = 0;
    g_MoveWholePolygons = 0;
    g_MoveDragMoved = 0;
    g_UndoAvailable = g_RedoAvailable = 0;
    g_UndoKind = 0;
    g_PolygonStartedOnSnap = g_ClosePolygonNow = g_SuppressPointRedraw = 0;
    g_HoverButton = PALETTE_NONE;
    // The panel the wheel scrolled.
    g_ObjectsPanelShown = 0;
    g_MouseOverObjectPanel = 0;
}

void ResetSceneSnapping()
{
    // Clearing the snap kind and the grabbed kind to SNAP_NONE, with zero targets, leaves no snap
    // carried into the next drawing.
    g_SnapActive = 0;
    g_SnapMark = {};
    g_SnapKind = SNAP_NONE;
    g_GrabbedPointKind = SNAP_NONE;
    g_SnapScreenX = g_SnapScreenY = 0.0;
    g_SnapTargetX = g_SnapTargetY = g_SnapTargetZ = 0.0;
    g_SnapTargetOffsetX = g_SnapTargetOffsetY = g_SnapTargetOffsetZ = 0.0;
    g_PlacementCursorPrimed = 0;
}

void ResetSceneDimensionFields()
{
    // The dimension panel starts shown with no field fixed; the mask and the per-field flags are
    // cleared together.
    g_DimensionPanelShown = 1;
    FillTable(g_DimensionFixed, 0);
    FillTable(g_DimensionValue, 0.0);
    g_DimensionFixedMask = 0;
}

// The explorer and the objects panel decide the window's layout when it starts.
void ResetScenePanels()
{
    // The panel starts with five columns, 32-pixel captions shown and no items; the cell width of
    // 0 is left for the layout to set.
    g_ExplorerWidth = 0;
    g_PanelItemCount = 0;
    g_PanelLeft = g_PanelTop = g_PanelRight = g_PanelBottom = 0.0;
    g_PanelScroll = g_PanelScrollExtent = 0.0;
    g_PanelTransparent = 0;
    g_PanelCaptionsShown = 1;
    g_PanelCaptionHeight = 32;
    g_PanelColumns = 5;
    g_PanelCellWidth = 0;
    g_PanelCaptionImageWidth = 64, g_PanelCaptionImageHeight = 32;
    g_PanelWidth = 58;
    g_PanelMenuItem = 0;
    g_PanelOpenItem = 0;
    g_PanelSplitterState = 0;
    g_SplitterLineX1 = g_SplitterLineX2 = g_SplitterLineTop = g_SplitterLineBottom = 0;
}

// The window's layout puts the centre in the drawing area when it starts.
void ResetViewCentre()
{
    g_ViewCenterX = g_ViewCenterY = g_ViewCenterZ = 0.0;
}

// This runs every group reset in turn; each group can also be called on its own.
void ResetSceneModel()
{
    ResetScenePanels();
    ResetViewCentre();
    ResetSceneView();
    ResetScenePointStream();
    ResetSceneCompletion();
    ResetSceneObjectPlaces();
    ResetSceneObjects();
    ResetSceneTools();
    ResetSceneSnapping();
    ResetSceneDimensionFields();
}

namespace {

// A namespace-scope object of this type makes the constructor run ResetSceneModel during dynamic
// initialisation, before main. Its place after every definition above means the strings and heap
// tables in this file are already built when the resets write them.
struct StartValues {
    StartValues() { ResetSceneModel(); }
};
// Last in the file: every table above is built before its start value is set.
const StartValues s_StartValues;

}  // namespace
