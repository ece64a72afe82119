// Geometry editing's tables and switches with their start values.
#include "geometry/GeometryTables.h"
#include "shell/SceneModel.h"
#include "shell/ToolState.h"
#include "skeleton/SkeletonTables.h"

#include <utility>

int g_AnyPolygonSelected = 0;
int g_AnyPointSelected = 0;
int g_ConfirmDelete = 1;
int g_KeepSelection = 0;
int g_ExtrudeCopyStart = 0;
int g_PopupTargetValid = 0;
int g_EdgeMissRedraws = 0;

int g_HoveredPolygon = -1;
int g_EdgeHoverPolygon = -2;
int g_EdgeHoverActive = 0;
int g_LastHoveredEdge = -2;
int g_EdgeCandidateFound = 0;
int g_EdgeCandidatePoint[kEdgeCandidateSlots];
double g_EdgeMarkerX = 0.0, g_EdgeMarkerY = 0.0;
int g_OccluderHit = 0;

int NextTriangleCapacity(int capacity)
{
    // Any capacity below the jump limit, including the start value 0, goes straight to
    // kFirstTriangleCapacity; from there on each call doubles it, so a capacity c at or above the
    // limit gives 2c.
    if (capacity < kTriangleCapacityJumpLimit)
        return kFirstTriangleCapacity;
    return capacity * 2;
}

// The triangle tables hold nothing until the first ReallocateTriangleList; count and capacity both
// start at 0.
int g_TriangleCount = 0;
int g_TriangleCapacity = 0;
HeapTable1D<int> g_TriangleA;
HeapTable1D<int> g_TriangleB;
HeapTable1D<int> g_TriangleC;
HeapTable1D<int> g_TrianglePolygon;

int g_StaticTriangleCount = 0;
int g_StaticTriangleCapacity = 0;
HeapTable1D<int> g_StaticTriangleA;
HeapTable1D<int> g_StaticTriangleB;
HeapTable1D<int> g_StaticTriangleC;
HeapTable1D<int> g_StaticTrianglePolygon;
HeapTable1D<int> g_StaticTriangleObject;

void ReallocateTriangleList(int capacity)
{
    // The capacity counts the entries minus one.
    const int entries = capacity + 1;
    // The four tables are resized together, so an index valid in one is valid in all; the capacity
    // is recorded only after they are resized.
    g_TriangleA.Reallocate(entries);
    g_TriangleB.Reallocate(entries);
    g_TriangleC.Reallocate(entries);
    g_TrianglePolygon.Reallocate(entries);
    g_TriangleCapacity = capacity;
}

// Same scheme as ReallocateTriangleList, with an extra table that records each triangle's static
// object.
void ReallocateStaticTriangleList(int capacity)
{
    const int entries = capacity + 1;
    g_StaticTriangleA.Reallocate(entries);
    g_StaticTriangleB.Reallocate(entries);
    g_StaticTriangleC.Reallocate(entries);
    g_StaticTrianglePolygon.Reallocate(entries);
    g_StaticTriangleObject.Reallocate(entries);
    g_StaticTriangleCapacity = capacity;
}

int g_ShowTriangulation = 0;
int g_ShowStaticTriangulation = 0;
int g_ShowFrontHighlight = 0;
int g_ShowFrontOnly = 0;
// Hidden polygons start out shown, unlike the other display switches, which start off.
int g_ShowHiddenPolygons = 1;

int g_ClipboardCount = 0;
int g_ClipboardCapacity = 0;
HeapTable1D<double> g_ClipboardX;
HeapTable1D<double> g_ClipboardY;
HeapTable1D<double> g_ClipboardZ;
HeapTable1D<double> g_ClipboardViewOffsetX;
HeapTable1D<double> g_ClipboardViewOffsetY;
HeapTable1D<double> g_ClipboardViewOffsetZ;
HeapTable1D<double> g_ClipboardColorR;
HeapTable1D<double> g_ClipboardColorG;
HeapTable1D<double> g_ClipboardColorB;
HeapTable1D<double> g_ClipboardBlend;
HeapTable1D<double> g_ClipboardTexU;
HeapTable1D<double> g_ClipboardTexV;
HeapTable1D<double> g_ClipboardCellU;
HeapTable1D<double> g_ClipboardCellV;
HeapTable1D<int> g_ClipboardEnd;
HeapTable1D<int> g_ClipboardTransparent;
HeapTable1D<int> g_ClipboardLit;
HeapTable1D<int> g_ClipboardTextured;
HeapTable1D<unsigned int> g_ClipboardTextureId;
HeapTable1D<std::string> g_ClipboardTexture;
int g_MirrorPasteActive = 0;

int g_WallCount = 0;
// Fixed arrays with no growth; AddWallSegment checks kWallSegmentCapacity before each write.
double g_WallStartX[kWallSegmentCapacity];
double g_WallStartZ[kWallSegmentCapacity];
double g_WallEndX[kWallSegmentCapacity];
double g_WallEndZ[kWallSegmentCapacity];

namespace {
constexpr int kShapeCircle = 1;
constexpr int kStartShapeSegments = 12;
}

int g_ShapeKind = kShapeCircle;
int g_ShapeSegments = kStartShapeSegments;
double g_ShapeRadius = 0.0;
int g_CylinderStep = 0;
double g_CylinderRadius1 = 0.0, g_CylinderRadius2 = 0.0;
CylinderRing g_CylinderRings[kCylinderRings];

int g_MoveKind = 0;
double g_MoveDeltaX = 0.0, g_MoveDeltaY = 0.0;
int g_RotationTarget = ROTATE_POLYGONS;
int g_SilentWeld = 0;
int g_RotationPlane = 1;  // PLANE_YX
double g_RotationStep = 0.0;
double g_RotationAngle = 0.0;
double g_RotationTypedStep = 0.0;

double g_SplitPoint1X = 0.0, g_SplitPoint1Y = 0.0, g_SplitPoint1Z = 0.0;
double g_SplitPoint2X = 0.0, g_SplitPoint2Y = 0.0, g_SplitPoint2Z = 0.0;
double g_SplitLineEndX = 0.0, g_SplitLineEndY = 0.0;

int g_SelectionFrame[4];

int g_MirrorHalfPresent = 0;
int g_MirrorAxis = 0;
double g_MirrorOffset = 0.0;
double g_MirrorMinX = kMirrorBoxStart, g_MirrorMinY = kMirrorBoxStart, g_MirrorMinZ = kMirrorBoxStart;
double g_MirrorMaxX = -kMirrorBoxStart, g_MirrorMaxY = -kMirrorBoxStart, g_MirrorMaxZ = -kMirrorBoxStart;

// Resets only the polygon values kept on a slot: joint, texture, image, marks and visibility.
// Coordinates and the end flag stay, and the caller chooses the lightmap state.
void ClearPolygonAttributes(int slot, int lightmapState)
{
    g_PointJoint[slot] = kNoJoint;
    g_PolygonTransparent[slot] = 0;
    g_PolygonLit[slot] = 0;
    g_PolygonTextured[slot] = 0;
    g_PolygonTexture[slot].clear();
    g_PolygonTextureId[slot] = 0;
    g_PolygonImage[slot] = nullptr;
    g_PolygonLightmap[slot] = lightmapState;
    g_PolygonSelected[slot] = MARK_NONE;
    g_PolygonHidden[slot] = VISIBLE;
}

// Full reset of a slot: polygon values, point mark and end flag cleared, a fixed color set, and
// every coordinate, offset, blend, texture, cell and lightmap value set to zero.
void ClearVacatedSlot(int slot, int lightmapState)
{
    constexpr double kVacatedColor[3] = {1.0, 1.0, 0.0};
    ClearPolygonAttributes(slot, lightmapState);
    g_PointSelected[slot] = MARK_NONE;
    g_PolygonEnd[slot] = 0;
    g_PointColorR[slot] = kVacatedColor[0];
    g_PointColorG[slot] = kVacatedColor[1];
    g_PointColorB[slot] = kVacatedColor[2];
    g_PointX[slot] = g_PointY[slot] = g_PointZ[slot] = 0.0;
    g_PointViewOffsetX[slot] = g_PointViewOffsetY[slot] = g_PointViewOffsetZ[slot] = 0.0;
    g_PointBlend[slot] = 0.0;
    g_PointTexU[slot] = g_PointTexV[slot] = 0.0;
    g_PointCellU[slot] = g_PointCellV[slot] = 0.0;
    g_PointLightmapU[slot] = g_PointLightmapV[slot] = 0.0;
}

namespace {

// The fields each point carries with it wherever it goes.
double* const kPointDoubles[] = {
    g_PointColorR,    g_PointColorG,    g_PointColorB,    g_PointBlend,     g_PointX,         g_PointY,
    g_PointZ,         g_PointViewOffsetX, g_PointViewOffsetY, g_PointViewOffsetZ, g_PointLightmapU,
    g_PointLightmapV, g_PointTexU,      g_PointTexV,      g_PointCellU,     g_PointCellV,
};
// The end flag moves with its point because it marks the point that closes a polygon.
int* const kPointInts[] = {g_PointSelected, g_PolygonEnd};
// The marks a point reads one slot before its own.
int* const kMarkInts[] = {g_PolygonSelected, g_PolygonHidden, g_PointJoint};
// Snapshot coordinates, which MoveWholeSlot moves only for slots inside the snapshot's range.
double* const kNeutralDoubles[] = {g_NeutralSnapshotX, g_NeutralSnapshotY, g_NeutralSnapshotZ};

// Copies index from to index to in every listed array; the source keeps its values, and from equal
// to to changes nothing.
template <class Table>
void MoveFields(const Table& arrays, int from, int to)
{
    for (auto* array : arrays)
        array[to] = array[from];
}

template <class Table>
void SwapFields(const Table& arrays, int a, int b)
{
    for (auto* array : arrays)
        std::swap(array[a], array[b]);
}

}  // namespace

// Per-point values only; the polygon values on the slot stay behind unless MovePolygonFields or
// MoveWholeSlot is used.
void MovePointFields(int from, int to)
{
    MoveFields(kPointDoubles, from, to);
    MoveFields(kPointInts, from, to);
}

// The texture name is copied as a string, while the image is copied as a pointer, so afterwards
// both slots refer to the same image.
void MovePolygonFields(int from, int to)
{
    g_PolygonTransparent[to] = g_PolygonTransparent[from];
    g_PolygonLit[to] = g_PolygonLit[from];
    g_PolygonTextured[to] = g_PolygonTextured[from];
    g_PolygonTexture[to] = g_PolygonTexture[from];
    g_PolygonTextureId[to] = g_PolygonTextureId[from];
    g_PolygonImage[to] = g_PolygonImage[from];
    g_PolygonLightmap[to] = g_PolygonLightmap[from];
    MoveFields(kMarkInts, from, to);
}

void MoveNeutralPoint(int from, int to) { MoveFields(kNeutralDoubles, from, to); }

void SwapPointFields(int a, int b)
{
    SwapFields(kPointDoubles, a, b);
    SwapFields(kPointInts, a, b);
}

// Swaps only the three marks; texture, lighting and transparency stay on their slots.
void SwapMarkSlots(int a, int b) { SwapFields(kMarkInts, a, b); }

void SwapNeutralPoints(int a, int b) { SwapFields(kNeutralDoubles, a, b); }

// The snapshot moves only for a source at or below neutralCount: with neutralCount 10, slot 10
// takes its snapshot along but slot 11 does not.
void MoveWholeSlot(int from, int to, int neutralCount)
{
    MovePointFields(from, to);
    MovePolygonFields(from, to);
    if (from <= neutralCount)
        MoveNeutralPoint(from, to);
}

// Over slots 0 to lastSlot inclusive, MARK_SELECTED becomes MARK_KEPT and other marks are left as
// they are; the g_Any flags are not touched, and RestoreSelection over the same range reverses it.
void ParkSelection(int lastSlot)
{
    for (int slot = 0; slot <= lastSlot; ++slot) {
        if (g_PointSelected[slot] == MARK_SELECTED)
            g_PointSelected[slot] = MARK_KEPT;
        if (g_PolygonSelected[slot] == MARK_SELECTED)
            g_PolygonSelected[slot] = MARK_KEPT;
    }
}

void RestoreSelection(int lastSlot)
{
    for (int slot = 0; slot <= lastSlot; ++slot) {
        // A restored point raises both g_Any flags, while a restored polygon raises only the
        // polygon flag; the flags are never lowered here.
        if (g_PointSelected[slot] == MARK_KEPT) {
            g_PointSelected[slot] = MARK_SELECTED;
            g_AnyPolygonSelected = 1;
            g_AnyPointSelected = 1;
        }
        if (g_PolygonSelected[slot] == MARK_KEPT) {
            g_PolygonSelected[slot] = MARK_SELECTED;
            g_AnyPolygonSelected = 1;
        }
    }
}

int g_EdgeCandidateCount = 1;
int g_EdgeCandidatePolygon[kEdgeCandidateSlots];
int g_EdgeCandidateDirection[kEdgeCandidateSlots];
double g_HoveredEdgeDX = 0.0, g_HoveredEdgeDY = 0.0;
double g_HoveredEdgeProjection = 0.0;
