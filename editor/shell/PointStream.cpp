// The point stream's own operations: appending a point, a snap point and a
// neutral position with their room checked.
#include "shell/PointStream.h"

#include "shell/Capacity.h"
#include "shell/SceneModel.h"

void SetPointOffsets(int slot, double x, double y, double z)
{
    g_PointViewOffsetX[slot] = x;
    g_PointViewOffsetY[slot] = y;
    g_PointViewOffsetZ[slot] = z;
}

// ---------------------------------------------------------------------------
// Checked appenders

int DrawingPointRoom() { return kDrawingPointCapacity - 1; }

bool CheckDrawingPointRoom(int points)
{
    return CheckCapacity(g_PointCount, points, DrawingPointRoom(), kDrawingPointsTableName);
}

bool AppendStreamPoint(double x, double y, double z)
{
    if (!CheckDrawingPointRoom(1))
        return false;
    const int slot = ++g_PointCount;
    g_PointIndex = slot;
    g_PointX[slot] = x;
    g_PointY[slot] = y;
    g_PointZ[slot] = z;
    // The view offsets are turned from zero (see UpdatePointViewOffsets).
    SetPointOffsets(slot, 0.0, 0.0, 0.0);
    return true;
}

bool AppendSnapPoint(double x, double y, double z, double offsetX, double offsetY, double offsetZ)
{
    if (!CheckCapacity(g_SnapPointCount, 1, kSnapPointCapacity, kSnapPointsTableName))
        return false;
    const int k = ++g_SnapPointCount;
    g_SnapPointX[k] = x;
    g_SnapPointY[k] = y;
    g_SnapPointZ[k] = z;
    g_SnapPointOffsetX[k] = offsetX;
    g_SnapPointOffsetY[k] = offsetY;
    g_SnapPointOffsetZ[k] = offsetZ;
    return true;
}

void RecordNeutralPoint(int slot)
{
    if (g_NeutralPointCount == g_PointCount)
        return;
    if (slot >= 0 && slot < kDrawingPointCapacity) {
        g_NeutralSnapshotX[slot] = g_PointX[slot];
        g_NeutralSnapshotY[slot] = g_PointY[slot];
        g_NeutralSnapshotZ[slot] = g_PointZ[slot];
    }
    g_NeutralPointCount = g_PointCount;
}

