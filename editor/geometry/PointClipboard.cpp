// The point clipboard: copy of the selected polygons and their paste as new
// polygons at the end of the stream. The extrusion and the mirror half run
// the same copy and paste with their own switches set.
#include "shell/OrtavelDlg.h"

#include "shell/PointStream.h"
#include "geometry/GeometryTables.h"
#include "geometry/PointBox.h"

#include <cstddef>
#include <string>

namespace {

constexpr char kClosePolygonMessage[] = "Незавершенный полигон будет завершен автоматически.";

// One field the clipboard carries: the stream array and its clipboard twin.
template <class T>
struct Carried {
    T* stream;
    HeapTable1D<T>* clipboard;
};

const Carried<double> kPointValues[] = {
    {g_PointColorR, &g_ClipboardColorR}, {g_PointColorG, &g_ClipboardColorG}, {g_PointColorB, &g_ClipboardColorB},
    {g_PointBlend, &g_ClipboardBlend},   {g_PointTexU, &g_ClipboardTexU},     {g_PointTexV, &g_ClipboardTexV},
    {g_PointCellU, &g_ClipboardCellU},   {g_PointCellV, &g_ClipboardCellV},
};
const Carried<int> kPointFlags[] = {{g_PolygonEnd, &g_ClipboardEnd}};
// The coordinates and the view offsets: each paste mode places them itself.
const Carried<double> kCoordinates[] = {{g_PointX, &g_ClipboardX}, {g_PointY, &g_ClipboardY}, {g_PointZ, &g_ClipboardZ}};
const Carried<double> kViewOffsets[] = {{g_PointViewOffsetX, &g_ClipboardViewOffsetX},
                                        {g_PointViewOffsetY, &g_ClipboardViewOffsetY},
                                        {g_PointViewOffsetZ, &g_ClipboardViewOffsetZ}};
const Carried<int> kPolygonFlags[] = {{g_PolygonTransparent, &g_ClipboardTransparent},
                                      {g_PolygonLit, &g_ClipboardLit},
                                      {g_PolygonTextured, &g_ClipboardTextured}};
const Carried<unsigned int> kPolygonNames[] = {{g_PolygonTextureId, &g_ClipboardTextureId}};
const Carried<std::string> kPolygonPaths[] = {{g_PolygonTexture, &g_ClipboardTexture}};

template <class T, std::size_t N>
void Store(const Carried<T> (&fields)[N], int slot, int index)
{
    for (const Carried<T>& f : fields)
        (*f.clipboard)[index] = f.stream[slot];
}

template <class T, std::size_t N>
void Restore(const Carried<T> (&fields)[N], int index, int slot)
{
    for (const Carried<T>& f : fields)
        f.stream[slot] = (*f.clipboard)[index];
}

template <class T, std::size_t N>
void Reallocate(const Carried<T> (&fields)[N], int capacity)
{
    for (const Carried<T>& f : fields)
        f.clipboard->Reallocate(capacity);
}

void ReallocateClipboard(int capacity)
{
    Reallocate(kPointValues, capacity);
    Reallocate(kPointFlags, capacity);
    Reallocate(kCoordinates, capacity);
    Reallocate(kViewOffsets, capacity);
    Reallocate(kPolygonFlags, capacity);
    Reallocate(kPolygonNames, capacity);
    Reallocate(kPolygonPaths, capacity);
    g_ClipboardCapacity = capacity;
}

// A selected polygon marks its attribute slot and every slot before its
// closing point, so point `slot` belongs to one when the slot before it is marked.
bool InSelectedPolygon(int slot) { return g_PolygonSelected[slot - 1] == MARK_SELECTED; }

int CountSelectedPoints()
{
    int count = 0;
    for (g_PointIndex = 1; g_PointIndex <= g_PointCount; ++g_PointIndex)
        if (InSelectedPolygon(g_PointIndex))
            ++count;
    return count;
}

// Point `index` of the clipboard from stream point `slot`, with the values of
// the attribute slot before it.
void StoreClipboardPoint(int slot, int index)
{
    Store(kPointValues, slot, index);
    Store(kPointFlags, slot, index);
    Store(kCoordinates, slot, index);
    Store(kViewOffsets, slot, index);
    Store(kPolygonFlags, slot - 1, index - 1);
    Store(kPolygonNames, slot - 1, index - 1);
    Store(kPolygonPaths, slot - 1, index - 1);
}

enum class PasteMode { Plain, Extrude, Mirror };

PasteMode CurrentPasteMode()
{
    if (g_MirrorPasteActive == 1)
        return PasteMode::Mirror;
    if (g_KeepSelection == 1)
        return PasteMode::Extrude;
    return PasteMode::Plain;
}

double Reflect(double value, double face) { return 2.0 * face - value; }

void ReflectAboutMirrorFace(int slot)
{
    switch (g_MirrorAxis) {
    case MIRROR_X_PLUS: g_PointX[slot] = Reflect(g_PointX[slot], g_MirrorMaxX); break;
    case MIRROR_X_MINUS: g_PointX[slot] = Reflect(g_PointX[slot], g_MirrorMinX); break;
    case MIRROR_Y_PLUS: g_PointY[slot] = Reflect(g_PointY[slot], g_MirrorMinY); break;
    case MIRROR_Y_MINUS: g_PointY[slot] = Reflect(g_PointY[slot], g_MirrorMaxY); break;
    case MIRROR_Z_PLUS: g_PointZ[slot] = Reflect(g_PointZ[slot], g_MirrorMaxZ); break;
    case MIRROR_Z_MINUS: g_PointZ[slot] = Reflect(g_PointZ[slot], g_MirrorMinZ); break;
    default: break;
    }
}

// What the clipboard does not carry starts as on a freshly drawn polygon:
// visible, no image record, no lightmap, no joint, not selected.
void ResetUncarriedFields(int slot)
{
    g_PolygonHidden[slot - 1] = 0;
    g_PolygonImage[slot - 1] = nullptr;
    g_PolygonLightmap[slot - 1] = -1;
    g_PointLightmapU[slot] = g_PointLightmapV[slot] = 0.0;
    g_PointJoint[slot] = kNoJoint;
    g_PointSelected[slot] = MARK_NONE;
    g_PolygonSelected[slot] = MARK_NONE;
    g_PolygonHidden[slot] = 0;
}

// Appends clipboard point `index`; the room was checked before.
void PasteClipboardPoint(int index, PasteMode mode, PointBox& box)
{
    AppendStreamPoint(g_ClipboardX[index], g_ClipboardY[index], g_ClipboardZ[index]);
    const int slot = g_PointCount;
    Restore(kPointValues, index, slot);
    Restore(kPointFlags, index, slot);
    Restore(kPolygonFlags, index - 1, slot - 1);
    Restore(kPolygonNames, index - 1, slot - 1);
    Restore(kPolygonPaths, index - 1, slot - 1);
    ResetUncarriedFields(slot);
    switch (mode) {
    case PasteMode::Mirror:
        ReflectAboutMirrorFace(slot);
        g_PolygonSelected[slot - 1] = MARK_NONE;
        break;
    case PasteMode::Extrude:
        Restore(kViewOffsets, index, slot);
        g_PolygonSelected[slot - 1] = MARK_SELECTED;
        break;
    case PasteMode::Plain:
        box.Widen(slot);
        g_PolygonSelected[slot - 1] = MARK_SELECTED;
        break;
    }
}

// The block stands centred on the origin marker in x and z, with its largest
// y (its lowest point on the screen) at the marker's height.
void MoveBlockToOrigin(int firstSlot, const PointBox& box)
{
    const double dx = g_OriginMarkerX - (box.minX + (box.maxX - box.minX) / 2.0);
    const double dy = g_OriginMarkerY - box.maxY;
    const double dz = g_OriginMarkerZ - (box.minZ + (box.maxZ - box.minZ) / 2.0);
    for (g_PointIndex = firstSlot; g_PointIndex <= g_PointCount; ++g_PointIndex) {
        g_PointX[g_PointIndex] += dx;
        g_PointY[g_PointIndex] += dy;
        g_PointZ[g_PointIndex] += dz;
    }
}

}  // namespace

void COrtavelDlg::OnCopy()
{
    const int count = CountSelectedPoints();
    const int needed = count + kClipboardSpare;
    if (needed > g_ClipboardCapacity)
        ReallocateClipboard(needed);
    int index = 0;
    for (g_PointIndex = 1; g_PointIndex <= g_PointCount; ++g_PointIndex)
        if (InSelectedPolygon(g_PointIndex))
            StoreClipboardPoint(g_PointIndex, ++index);
    g_ClipboardCount = index;
}

void COrtavelDlg::OnPaste()
{
    const int count = g_ClipboardCount;
    if (count <= 0)
        return;
    const bool openPolygon = g_PolygonInProgress == 1;
    // The closing point of an open polygon needs its slot too.
    if (!CheckDrawingPointRoom(count + (openPolygon ? 1 : 0)))
        return;
    if (openPolygon) {
        MessageBox(kClosePolygonMessage, "", MB_OK);
        CloseOpenPolygon();
    }

    const PasteMode mode = CurrentPasteMode();
    OnClearSelection();
    const int firstSlot = g_PointCount + 1;
    PointBox box;
    for (int index = 1; index <= count; ++index)
        PasteClipboardPoint(index, mode, box);
    g_PolygonEnd[g_PointCount] = 1;
    if (mode == PasteMode::Mirror)
        return;

    g_AnyPolygonSelected = 1;
    if (mode == PasteMode::Extrude) {
        RedrawScene();
        return;
    }
    MoveBlockToOrigin(firstSlot, box);
    if (g_DrawingPlane == PLANE_FREE)
        ApplyPlanePreset(PLANE_ZX);
    TriangulateDrawing();
    UpdateViewOffsets();
}
