// Reading a polygon's texture mapping back off its texture coordinates: the
// replication and its counts or block sizes that would give them.
#include "materials/TexturePlane.h"
#include "shell/OrtavelDlg.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsWhole(double value) { return value == std::trunc(value); }

// The box of the polygon's own points and of their texture coordinates, read
// as magnitudes: a mirrored mapping gives the same counts and sizes.
void MeasureMappedPolygon(int attribute)
{
    MappingBounds box;
    for (int slot = attribute + 1; slot <= g_PointCount; ++slot) {
        if (g_PolygonEnd[slot] == 1 || slot == g_PointCount)
            break;
        const double u = std::fabs(g_PointTexU[slot]);
        const double v = std::fabs(g_PointTexV[slot]);
        box.MaxU = std::max(box.MaxU, u), box.MinU = std::min(box.MinU, u);
        box.MaxV = std::max(box.MaxV, v), box.MinV = std::min(box.MinV, v);
        box.MaxX = std::max(box.MaxX, g_PointX[slot]), box.MinX = std::min(box.MinX, g_PointX[slot]);
        box.MaxY = std::max(box.MaxY, g_PointY[slot]), box.MinY = std::min(box.MinY, g_PointY[slot]);
        box.MaxZ = std::max(box.MaxZ, g_PointZ[slot]), box.MinZ = std::min(box.MinZ, g_PointZ[slot]);
    }
    g_MappingBounds = box;
    g_MappingExtent = {box.MaxX - box.MinX, box.MaxY - box.MinY, box.MaxZ - box.MinZ};
}

double ExtentAlong(Axis axis)
{
    switch (axis) {
    case AXIS_X:
        return g_MappingExtent.X;
    case AXIS_Y:
        return g_MappingExtent.Y;
    default:
        return g_MappingExtent.Z;
    }
}

}  // namespace

// The coordinates are read, never written: the polygon stays as it was.
void COrtavelDlg::InferTextureMapping()
{
    MeasureMappedPolygon(g_MappingPolygonStart);
    SaveTextureMapping();
    const MappingBounds& b = g_MappingBounds;
    TextureMapping& m = g_TextureMapping;
    if (b.MaxU < 0.0) {  // a polygon without points of its own
        m.Replication = REPLICATE_UNDETERMINED;
        return;
    }
    if (b.MaxU == 1.0 && b.MaxV == 1.0 && b.MinU == 0.0 && b.MinV == 0.0) {
        m.Replication = REPLICATE_NONE;
        return;
    }
    if (IsWhole(b.MaxU) && IsWhole(b.MaxV) && !(b.MaxU == 1.0 && b.MaxV == 1.0)) {
        m.Replication = REPLICATE_BY_COUNT;
        m.CountAcross = b.MaxU;
        m.CountDown = b.MaxV;
        return;
    }
    // A zero maximum would make a block of endless size.
    const bool noBlockSize = b.MaxU == 0.0 || b.MaxV == 0.0;
    if (b.MaxU == 1.0 || b.MaxV == 1.0 || (b.MinU != 0.0 && b.MinV != 0.0) || noBlockSize) {
        m.Replication = REPLICATE_UNDETERMINED;
        return;
    }
    const TexturePlane plane = ChooseTexturePlane(g_MappingExtent.X, g_MappingExtent.Y, g_MappingExtent.Z);
    m.Replication = REPLICATE_BY_SIZE;
    m.BlockWidth = ExtentAlong(plane.u) / b.MaxU;
    m.BlockHeight = ExtentAlong(plane.v) / b.MaxV;
}
