// Geometry editing's tables and switches with their start values.
// A table with no value at its definition takes its start value from the
// resets at the end of this file, which run as the program starts.
#include "shell/GeometryTables.h"
#include "shell/StartValues.h"
#include "shell/SceneModel.h"
#include "shell/ToolState.h"
#include "shell/SkeletonTables.h"

// Cleared by ResetGeometryPointStream and set to 1 by RestoreSelection whenever a kept mark comes
// back.
int g_AnyPolygonSelected;
int g_AnyPointSelected;
int g_ConfirmDelete;
int g_KeepSelection = 0;
int g_ExtrudeCopyStart;
int g_PopupTargetValid = 0;
int g_EdgeMissRedraws = 0;

int g_HoveredPolygon;
int g_EdgeHoverPolygon = -2;
int g_EdgeHoverActive;
int g_LastHoveredEdge = -2;
int g_EdgeCandidateFound;
int g_EdgeCandidatePoint[kEdgeCandidateSlots];
double g_EdgeMarkerX = 0.0, g_EdgeMarkerY = 0.0;
int g_OccluderHit = 0;

// Any capacity below kTriangleCapacityJumpLimit, including 0 after a reset, jumps straight to
// kFirstTriangleCapacity. From the limit on, the capacity doubles, so C becomes 2C.
int NextTriangleCapacity(int capacity)
{
    if (capacity < kTriangleCapacityJumpLimit)
        return kFirstTriangleCapacity;
    return capacity * 2;
}

int g_TriangleCount;
int g_TriangleCapacity;
HeapTable1D<int> g_TriangleA;
HeapTable1D<int> g_TriangleB;
HeapTable1D<int> g_TriangleC;
HeapTable1D<int> g_TrianglePolygon;

int g_StaticTriangleCount;
int g_StaticTriangleCapacity;
HeapTable1D<int> g_StaticTriangleA;
HeapTable1D<int> g_StaticTriangleB;
HeapTable1D<int> g_StaticTriangleC;
HeapTable1D<int> g_StaticTrianglePolygon;
HeapTable1D<int> g_StaticTriangleObject;
int g_StaticTrianglesThrough;

// The four tables are always given the same length, so index k in each describes the same
// triangle. With capacity 0 each table holds one entry.
void ReallocateTriangleList(int capacity)
{
    // The capacity counts the entries minus one.
    const int entries = capacity + 1;
    g_TriangleA.Reallocate(entries);
    g_TriangleB.Reallocate(entries);
    g_TriangleC.Reallocate(entries);
    g_TrianglePolygon.Reallocate(entries);
    g_TriangleCapacity = capacity;
}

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

// Same entry count and capacity rule as ReallocateStaticTriangleList, but done through Resize on
// all five tables.
void GrowStaticTriangleList(int capacity)
{
    const int entries = capacity + 1;
    g_StaticTriangleA.Resize(entries);
    g_StaticTriangleB.Resize(entries);
    g_StaticTriangleC.Resize(entries);
    g_StaticTrianglePolygon.Resize(entries);
    g_StaticTriangleObject.Resize(entries);
    g_StaticTriangleCapacity = capacity;
}

int g_ShowTriangulation = 0;
int g_ShowStaticTriangulation = 0;
int g_ShowFrontHighlight = 0;
int g_ShowFrontOnly;
int g_ShowHiddenPolygons;

// The count goes back to 0 with the point stream; the capacity is set only here, to 0.
int g_ClipboardCount;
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

int g_WallCount;
// Fixed-size arrays; g_WallCount says how many leading entries are in use.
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
int g_CylinderStep;
double g_CylinderRadius1, g_CylinderRadius2;
CylinderRing g_CylinderRings[kCylinderRings];

int g_MoveKind;
double g_MoveDeltaX, g_MoveDeltaY;
int g_RotationTarget;
int g_SilentWeld = 0;
int g_RotationPlane = 1;  // PLANE_YX
double g_RotationStep = 0.0;
double g_RotationAngle;
double g_RotationTypedStep;

double g_SplitPoint1X = 0.0, g_SplitPoint1Y = 0.0, g_SplitPoint1Z = 0.0;
double g_SplitPoint2X = 0.0, g_SplitPoint2Y = 0.0, g_SplitPoint2Z = 0.0;
double g_SplitLineEndX = 0.0, g_SplitLineEndY = 0.0;

int g_SelectionFrame[4];

int g_MirrorHalfPresent = 0;
int g_MirrorAxis = 0;
double g_MirrorOffset = 0.0;
double g_MirrorMinX = kMirrorBoxStart, g_MirrorMinY = kMirrorBoxStart, g_MirrorMinZ = kMirrorBoxStart;
double g_MirrorMaxX = -kMirrorBoxStart, g_MirrorMaxY = -kMirrorBoxStart, g_MirrorMaxZ = -kMirrorBoxStart;

// The same slot index runs through both mark tables, and lastSlot is inclusive. Only MARK_SELECTED
// changes to MARK_KEPT; every other mark stays as it is.
void ParkSelection(int lastSlot)
{
    for (int slot = 0; slot <= lastSlot; ++slot) {
        if (g_PointSelected[slot] == MARK_SELECTED)
            g_PointSelected[slot] = MARK_KEPT;
        if (g_PolygonSelected[slot] == MARK_SELECTED)
            g_PolygonSelected[slot] = MARK_KEPT;
    }
}

// A restored point sets both selection flags, while a restored polygon sets only
// g_AnyPolygonSelected. The flags are never cleared here, so with no kept marks they keep their
// earlier values. Example: only point slot 2 is kept, so after the call both flags are 1.
void RestoreSelection(int lastSlot)
{
    for (int slot = 0; slot <= lastSlot; ++slot) {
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

int g_EdgeCandidateCount;
int g_EdgeCandidatePolygon[kEdgeCandidateSlots];
int g_EdgeCandidateDirection[kEdgeCandidateSlots];
double g_HoveredEdgeDX = 0.0, g_HoveredEdgeDY = 0.0;
double g_HoveredEdgeProjection = 0.0;

// ---------------------------------------------------------------------------
// Start values, by the groups a test begins again

void ResetGeometryView()
{
    g_ShowHiddenPolygons = 1;
    g_ShowFrontOnly = 0;
}

// The triangle lists go with the point stream they were cut from.
void ResetGeometryPointStream()
{
    // Nothing is selected and the clipboard is empty. g_ClipboardCapacity is not touched.
    g_AnyPolygonSelected = g_AnyPointSelected = 0;
    g_ClipboardCount = 0;
    g_ExtrudeCopyStart = 0;

    g_TriangleCount = 0;
    // The call leaves one entry per table and capacity 0; Free then releases the drawing's four
    // tables, and the capacity is written as 0 again.
    ReallocateTriangleList(0);
    g_TriangleA.Free(), g_TriangleB.Free(), g_TriangleC.Free(), g_TrianglePolygon.Free();
    g_TriangleCapacity = 0;

    g_StaticTriangleCount = 0;
    // Unlike the drawing's list, the five static tables are not freed, so each keeps its single
    // entry.
    ReallocateStaticTriangleList(0);
    g_StaticTriangleCapacity = 0;
    g_StaticTrianglesThrough = -1;
}

void ResetGeometryObjects()
{
    g_WallCount = 0;
}

void ResetGeometryTools()
{
    g_EdgeHoverActive = 0;
    g_HoveredPolygon = -1;
    g_ShapeKind = kShapeCircle;
    g_ShapeSegments = kStartShapeSegments;
    // Every cylinder ring goes back to a value-initialised CylinderRing.
    for (CylinderRing& ring : g_CylinderRings)
        ring = CylinderRing{};
    g_CylinderStep = 0;
    g_CylinderRadius1 = g_CylinderRadius2 = 0.0;
    g_MoveKind = 0;
    g_MoveDeltaX = g_MoveDeltaY = 0.0;
    g_RotationTarget = ROTATE_POLYGONS;
    g_RotationAngle = 0.0;
    g_RotationTypedStep = 0.0;
    // Deletion asks for confirmation again after each reset of the tools.
    g_ConfirmDelete = 1;
    g_EdgeCandidateFound = 0;
    g_EdgeCandidateCount = 1;
}

namespace {

// The constructor runs the four resets in this order. Each reset can also be called on its own
// later, when a test begins that group again.
struct StartValues {
    StartValues()
    {
        ResetGeometryView();
        ResetGeometryPointStream();
        ResetGeometryObjects();
        ResetGeometryTools();
    }
};
// Last in the file: every table above is built before its start value is set.
const StartValues s_StartValues;

}  // namespace
