// The point clipboard: copy of the selected polygons and their paste as new
// polygons at the end of the stream. The extrusion and the mirror half run
// the same copy and paste with their own switches set.
#include "shell/OrtavelDlg.h"

#include "shell/PointStream.h"
#include "shell/GeometryTables.h"
#include "geometry/PointBox.h"

namespace {

constexpr char kClosePolygonMessage[] = "Незавершенный полигон будет завершен автоматически.";

enum class PasteMode { Plain, Extrude, Mirror };

// A point's own values sit at its index, its polygon's and marks' at the
// index before, as in the stream.
int ClipboardOffset(StreamFieldPlace place) { return place == StreamFieldPlace::Point ? 0 : -1; }

// The coordinates come with the appended point, and only an extrusion keeps
// the view offsets; each other paste mode places the point itself.
bool PasteRestores(StreamFieldRole role, PasteMode mode)
{
    if (role == StreamFieldRole::Position)
        return false;
    if (role == StreamFieldRole::ViewOffset)
        return mode == PasteMode::Extrude;
    return true;
}

void ReallocateClipboard(int capacity)
{
    ForEachStreamField([capacity](const auto& f) {
        if (f.clipboard)
            f.clipboard->Reallocate(capacity);
    });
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
    ForEachStreamField([slot, index](const auto& f) {
        if (!f.clipboard)
            return;
        const int offset = ClipboardOffset(f.place);
        (*f.clipboard)[index + offset] = f.slots[slot + offset];
    });
}

void RestoreClipboardPoint(int index, int slot, PasteMode mode)
{
    ForEachStreamField([index, slot, mode](const auto& f) {
        if (!f.clipboard || !PasteRestores(f.role, mode))
            return;
        const int offset = ClipboardOffset(f.place);
        f.slots[slot + offset] = (*f.clipboard)[index + offset];
    });
}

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
// visible, no image record, no lightmap, no joint, not selected. Marks are
// cleared in both slots beside the point: the one it reads and the one the
// next point, or after the closing point the next polygon, reads.
void ResetUncarriedFields(int slot)
{
    ForEachStreamField([slot](const auto& f) {
        if (f.clipboard)
            return;
        if (f.place != StreamFieldPlace::Point)
            f.slots[slot - 1] = f.vacant;
        if (f.place != StreamFieldPlace::Polygon)
            f.slots[slot] = f.vacant;
    });
}

// Appends clipboard point `index`; the room was checked before.
void PasteClipboardPoint(int index, PasteMode mode, PointBox& box)
{
    AppendStreamPoint(g_ClipboardX[index], g_ClipboardY[index], g_ClipboardZ[index]);
    const int slot = g_PointCount;
    RestoreClipboardPoint(index, slot, mode);
    ResetUncarriedFields(slot);
    switch (mode) {
    case PasteMode::Mirror:
        ReflectAboutMirrorFace(slot);
        g_PolygonSelected[slot - 1] = MARK_NONE;
        break;
    case PasteMode::Extrude:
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
