// The point stream's own operations. Appending: the one way new entries
// enter the point stream, the snap points and the neutral snapshot; each
// appender checks its table's room first, so a full table refuses with a box
// instead of writing past its end. The stream's fields, each named once with
// what travels where, and the slot moves, swaps and clears that walk them.
#pragma once

#include "shell/SceneModel.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The names the capacity box gives the two user-visible tables.
inline constexpr char kDrawingPointsTableName[] = "точки чертежа";
inline constexpr char kSnapPointsTableName[] = "точки привязки";

// Points occupy slots 1..g_PointCount, slot 0 is the sentinel before the
// first polygon.
int DrawingPointRoom();

// True when `points` more points fit in the point stream; otherwise shows
// the capacity box and returns false.
bool CheckDrawingPointRoom(int points);

// The view offsets of stream slot `slot`.
void SetPointOffsets(int slot, double x, double y, double z);

// Puts a point at slot g_PointCount + 1 with zero view offsets, makes it the
// count and g_PointIndex. Returns false (after the capacity box) when the
// stream is full; nothing is written then.
bool AppendStreamPoint(double x, double y, double z);

// Appends a snap point with its view offsets as number g_SnapPointCount + 1.
// Returns false (after the capacity box) when there is no room.
bool AppendSnapPoint(double x, double y, double z, double offsetX, double offsetY, double offsetZ);

// Copies the coordinates of stream slot `slot` into the neutral snapshot at
// the same index when g_NeutralPointCount lags behind g_PointCount, and makes
// them equal. A slot beyond the snapshot's room is not copied.
void RecordNeutralPoint(int slot);

// ---------------------------------------------------------------------------
// The stream's fields

// Where the value of a field that point i uses sits.
enum class StreamFieldPlace {
    Point,    // at slot i, travelling with the point
    Polygon,  // at the polygon's attribute slot, the slot before its first point
    Mark,     // at slot i - 1: the attribute slot up to the one before the closing point
};

// What a field is to the operations that treat kinds of value apart.
enum class StreamFieldRole {
    Position,    // the model coordinates
    ViewOffset,  // the view offsets beside them
    Surface,     // texture, cell and lightmap coordinates, which a point on an edge interpolates
    Look,        // colour and blend
    State,       // flags, marks, the joint binding, the texture and its image
};

// Whether a document's point record carries the field, and for which kinds.
enum class StreamFieldStored {
    Never,        // the selection, the texture cells, what an open rebuilds, the lightmaps' own section
    Always,
    JointKinds,   // documents whose points bind to joints
    MarkedKinds,  // documents that keep polygons' lighting and hiding
};

template <class T>
struct StreamField {
    const char* name;
    T* slots;  // kDrawingPointCapacity entries
    StreamFieldPlace place;
    StreamFieldRole role;
    StreamFieldStored stored;
    HeapTable1D<T>* clipboard;  // its copy on the point clipboard; nullptr when a paste starts it afresh
    T vacant;                   // on a slot past the stream's end
};

template <class T>
StreamField<T> Field(const char* name, T* slots, StreamFieldPlace place, StreamFieldRole role,
                     StreamFieldStored stored, HeapTable1D<std::type_identity_t<T>>* clipboard,
                     std::type_identity_t<T> vacant)
{
    return {name, slots, place, role, stored, clipboard, std::move(vacant)};
}

// The colour a vacated slot takes stands out if a stale point is ever drawn.
constexpr double kVacantColor[3] = {1.0, 1.0, 0.0};

// Calls visit(field) for every field of the stream. The stored ones come in
// the order of a document's point record; a polygon's textured flag and path
// are stored with the point after its attribute slot, its other values with
// the point on it.
template <class Visit>
void ForEachStreamField(Visit&& visit)
{
    using P = StreamFieldPlace;
    using R = StreamFieldRole;
    using S = StreamFieldStored;
    visit(Field("ColorR",          g_PointColorR,        P::Point,   R::Look,       S::Always,      &g_ClipboardColorR,      kVacantColor[0]));
    visit(Field("ColorG",          g_PointColorG,        P::Point,   R::Look,       S::Always,      &g_ClipboardColorG,      kVacantColor[1]));
    visit(Field("ColorB",          g_PointColorB,        P::Point,   R::Look,       S::Always,      &g_ClipboardColorB,      kVacantColor[2]));
    visit(Field("Blend",           g_PointBlend,         P::Point,   R::Look,       S::Always,      &g_ClipboardBlend,       0.0));
    visit(Field("Joint",           g_PointJoint,         P::Mark,    R::State,      S::JointKinds,  nullptr,                 kNoJoint));
    visit(Field("Transparent",     g_PolygonTransparent, P::Polygon, R::State,      S::Always,      &g_ClipboardTransparent, 0));
    visit(Field("Lit",             g_PolygonLit,         P::Polygon, R::State,      S::MarkedKinds, &g_ClipboardLit,         0));
    visit(Field("Hidden",          g_PolygonHidden,      P::Mark,    R::State,      S::MarkedKinds, nullptr,                 VISIBLE));
    visit(Field("X",               g_PointX,             P::Point,   R::Position,   S::Always,      &g_ClipboardX,           0.0));
    visit(Field("Y",               g_PointY,             P::Point,   R::Position,   S::Always,      &g_ClipboardY,           0.0));
    visit(Field("Z",               g_PointZ,             P::Point,   R::Position,   S::Always,      &g_ClipboardZ,           0.0));
    visit(Field("ViewOffsetX",     g_PointViewOffsetX,   P::Point,   R::ViewOffset, S::Always,      &g_ClipboardViewOffsetX, 0.0));
    visit(Field("ViewOffsetY",     g_PointViewOffsetY,   P::Point,   R::ViewOffset, S::Always,      &g_ClipboardViewOffsetY, 0.0));
    visit(Field("ViewOffsetZ",     g_PointViewOffsetZ,   P::Point,   R::ViewOffset, S::Always,      &g_ClipboardViewOffsetZ, 0.0));
    visit(Field("End",             g_PolygonEnd,         P::Point,   R::State,      S::Always,      &g_ClipboardEnd,         0));
    visit(Field("TexU",            g_PointTexU,          P::Point,   R::Surface,    S::Always,      &g_ClipboardTexU,        0.0));
    visit(Field("TexV",            g_PointTexV,          P::Point,   R::Surface,    S::Always,      &g_ClipboardTexV,        0.0));
    visit(Field("Textured",        g_PolygonTextured,    P::Polygon, R::State,      S::Always,      &g_ClipboardTextured,    0));
    visit(Field("Texture",         g_PolygonTexture,     P::Polygon, R::State,      S::Always,      &g_ClipboardTexture,     {}));

    visit(Field("Selected",        g_PointSelected,      P::Point,   R::State,      S::Never,       nullptr,                 MARK_NONE));
    visit(Field("CellU",           g_PointCellU,         P::Point,   R::Surface,    S::Never,       &g_ClipboardCellU,       0.0));
    visit(Field("CellV",           g_PointCellV,         P::Point,   R::Surface,    S::Never,       &g_ClipboardCellV,       0.0));
    visit(Field("LightmapU",       g_PointLightmapU,     P::Point,   R::Surface,    S::Never,       nullptr,                 0.0));
    visit(Field("LightmapV",       g_PointLightmapV,     P::Point,   R::Surface,    S::Never,       nullptr,                 0.0));
    visit(Field("TextureId",       g_PolygonTextureId,   P::Polygon, R::State,      S::Never,       &g_ClipboardTextureId,   0u));
    visit(Field("Image",           g_PolygonImage,       P::Polygon, R::State,      S::Never,       nullptr,                 nullptr));
    visit(Field("Lightmap",        g_PolygonLightmap,    P::Polygon, R::State,      S::Never,       nullptr,                 kNoLightmap));
    visit(Field("PolygonSelected", g_PolygonSelected,    P::Mark,    R::State,      S::Never,       nullptr,                 MARK_NONE));
}

// The neutral snapshot's coordinates, which travel with a point while the
// snapshot holds it.
template <class Visit>
void ForEachNeutralField(Visit&& visit)
{
    visit(g_NeutralSnapshotX);
    visit(g_NeutralSnapshotY);
    visit(g_NeutralSnapshotZ);
}

// ---------------------------------------------------------------------------
// Moving, swapping and clearing slots

// A slot that carries no polygon any more: its per-polygon values, marks,
// texture, image and joint cleared, its lightmap state `lightmapState`.
void ClearPolygonAttributes(int slot, int lightmapState);
// Every field of a slot past the stream's end, so that a later append starts
// clean; its colour stands out if a stale point is ever drawn.
void ClearVacatedSlot(int slot, int lightmapState);

// Moving slot `from` to slot `to` when the stream is compacted or a point
// leaves it. The per-point fields travel with the point; the per-polygon
// fields and marks of the attribute and mark slots travel with the polygon
// (the joint binding is a mark, the image belongs to the texture path beside
// it); the neutral snapshot of a point travels with it while the snapshot
// holds it (the caller knows its room).
void MovePointFields(int from, int to);
void MovePolygonFields(int from, int to);
void MoveNeutralPoint(int from, int to);
// Every field of the slot: a point that moves down within its polygon takes
// its marks and attributes along, and its neutral position when `from` lies
// within the snapshot's `neutralCount`.
void MoveWholeSlot(int from, int to, int neutralCount);

// Exchanging two points of one polygon: their per-point fields, the marks
// they read (pass the slots before them), their neutral positions.
void SwapPointFields(int a, int b);
void SwapMarkSlots(int a, int b);
void SwapNeutralPoints(int a, int b);

// ---------------------------------------------------------------------------
// Keeping the stream whole

// The stream and its neutral snapshot as they stood, so that an edit taken
// back leaves every slot as it was, the polygons' order included, where an
// edit undone by another edit would leave the rebuilt polygons at the end.
class KeptPointStream {
public:
    // Keeps the stream as it is now, in place of what was kept before.
    void Keep();
    // Puts the kept stream back and forgets it; false when none is kept.
    bool PutBack();
    void Forget();

private:
    int m_PointCount = 0;
    int m_NeutralCount = 0;
    // Each writes one field's kept slots back.
    std::vector<std::function<void()>> m_Writers;
};
