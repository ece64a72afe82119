// The point stream's own operations: appending a point, a snap point and a
// neutral position with their room checked, and moving, swapping and
// clearing slots field by field.
#include "shell/PointStream.h"

#include "shell/Capacity.h"
#include "shell/SceneModel.h"

#include <algorithm>
#include <utility>

void SetPointOffsets(int slot, double x, double y, double z)
{
    g_PointViewOffsetX[slot] = x;
    g_PointViewOffsetY[slot] = y;
    g_PointViewOffsetZ[slot] = z;
}

// ---------------------------------------------------------------------------
// Checked appenders

int DrawingPointRoom() { return kDrawingPointCapacity - 1; }

// The room given is the highest usable slot, because slot 0 is the sentinel and points start at
// slot 1.
bool CheckDrawingPointRoom(int points)
{
    return CheckCapacity(g_PointCount, points, DrawingPointRoom(), kDrawingPointsTableName);
}

bool AppendStreamPoint(double x, double y, double z)
{
    if (!CheckDrawingPointRoom(1))
        return false;
    // The count is incremented first, so a count of 5 puts the new point in slot 6 and leaves both
    // the count and g_PointIndex at 6.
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
    // Snap points are numbered from 1 in the same way, so the first one lands at index 1.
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
    // Nothing happens while the snapshot already covers every point, so a second call at the same
    // count copies nothing.
    if (g_NeutralPointCount == g_PointCount)
        return;
    // An out-of-range slot is not copied, yet the counts are still made equal below.
    if (slot >= 0 && slot < kDrawingPointCapacity) {
        g_NeutralSnapshotX[slot] = g_PointX[slot];
        g_NeutralSnapshotY[slot] = g_PointY[slot];
        g_NeutralSnapshotZ[slot] = g_PointZ[slot];
    }
    g_NeutralPointCount = g_PointCount;
}


// ---------------------------------------------------------------------------
// Moving, swapping and clearing slots

namespace {

// Only Point fields move with a point. Polygon and Mark fields count as staying with the polygon.
bool TravelsWithPoint(StreamFieldPlace place) { return place == StreamFieldPlace::Point; }

template <class T>
void MoveValue(T* slots, int from, int to)
{
    slots[to] = slots[from];
}

template <class T>
void SwapValues(T* slots, int a, int b)
{
    std::swap(slots[a], slots[b]);
}

}  // namespace

void ClearPolygonAttributes(int slot, int lightmapState)
{
    // Clears the Polygon and Mark fields and leaves the per-point fields. The lightmap field first
    // takes its vacant value, then the line below overrides it with lightmapState.
    ForEachStreamField([slot](const auto& f) {
        if (!TravelsWithPoint(f.place))
            f.slots[slot] = f.vacant;
    });
    g_PolygonLightmap[slot] = lightmapState;
}

void ClearVacatedSlot(int slot, int lightmapState)
{
    ForEachStreamField([slot](const auto& f) { f.slots[slot] = f.vacant; });
    g_PolygonLightmap[slot] = lightmapState;
}

void MovePointFields(int from, int to)
{
    ForEachStreamField([from, to](const auto& f) {
        if (TravelsWithPoint(f.place))
            MoveValue(f.slots, from, to);
    });
}

void MovePolygonFields(int from, int to)
{
    ForEachStreamField([from, to](const auto& f) {
        if (!TravelsWithPoint(f.place))
            MoveValue(f.slots, from, to);
    });
}

void MoveNeutralPoint(int from, int to)
{
    ForEachNeutralField([from, to](double* slots) { MoveValue(slots, from, to); });
}

void SwapPointFields(int a, int b)
{
    ForEachStreamField([a, b](const auto& f) {
        if (TravelsWithPoint(f.place))
            SwapValues(f.slots, a, b);
    });
}

void SwapMarkSlots(int a, int b)
{
    ForEachStreamField([a, b](const auto& f) {
        // Only Mark fields are swapped. Polygon-place attributes stay at the attribute slot.
        if (f.place == StreamFieldPlace::Mark)
            SwapValues(f.slots, a, b);
    });
}

void SwapNeutralPoints(int a, int b)
{
    ForEachNeutralField([a, b](double* slots) { SwapValues(slots, a, b); });
}

void MoveWholeSlot(int from, int to, int neutralCount)
{
    MovePointFields(from, to);
    MovePolygonFields(from, to);
    // The neutral position moves only for slots the snapshot holds, from 1 up to neutralCount.
    if (from <= neutralCount)
        MoveNeutralPoint(from, to);
}

// ---------------------------------------------------------------------------
// Keeping the stream whole

namespace {

template <class T>
std::function<void()> WriterOfKept(T* slots, int count)
{
    // The vector copies the first count entries when the writer is made. Edits made afterwards do
    // not change what the writer puts back.
    return [slots, kept = std::vector<T>(slots, slots + count)] { std::copy(kept.begin(), kept.end(), slots); };
}

}  // namespace

void KeptPointStream::Keep()
{
    // Dropping the earlier writers first keeps an older Keep from running again on PutBack.
    Forget();
    m_PointCount = g_PointCount;
    m_NeutralCount = g_NeutralPointCount;
    // Slots 0 to the count: the last, a closing point, holds the attributes
    // the next polygon starts with too.
    const int slots = std::min(m_PointCount + 1, kDrawingPointCapacity);
    ForEachStreamField([&](const auto& f) { m_Writers.push_back(WriterOfKept(f.slots, slots)); });
    // The clamp keeps a negative neutral count from giving a negative length; a count of -1 keeps
    // no slots.
    const int neutralSlots = std::clamp(m_NeutralCount + 1, 0, kDrawingPointCapacity);
    ForEachNeutralField([&](double* f) { m_Writers.push_back(WriterOfKept(f, neutralSlots)); });
}

bool KeptPointStream::PutBack()
{
    if (m_Writers.empty())
        return false;
    // Slots past the kept count, up to the present count, return to their vacant values. For
    // example, kept 10 and now 14 clears slots 11..14.
    for (int slot = m_PointCount + 1; slot <= g_PointCount; ++slot)
        ClearVacatedSlot(slot, kNoLightmap);
    const int neutralSlots = std::min(g_NeutralPointCount, kDrawingPointCapacity - 1);
    for (int slot = m_NeutralCount + 1; slot <= neutralSlots; ++slot)
        g_NeutralSnapshotX[slot] = g_NeutralSnapshotY[slot] = g_NeutralSnapshotZ[slot] = 0.0;
    // The writers restore slots 0 through the kept count, field by field.
    for (const std::function<void()>& write : m_Writers)
        write();
    g_PointCount = m_PointCount;
    g_NeutralPointCount = m_NeutralCount;
    // Forgetting after the restore makes a second PutBack return false until Keep runs again.
    Forget();
    return true;
}

void KeptPointStream::Forget() { m_Writers.clear(); }
