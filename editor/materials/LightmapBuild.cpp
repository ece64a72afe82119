// The build under way, the digest of the model it reads, and the step that
// stores a finished build in the scene.
#include "materials/LightmapBuild.h"

#include "shell/GeometryTables.h"
#include "shell/SceneModel.h"

#include <algorithm>
#include <cstring>
#include <utility>

// The one build under way, shared by whatever starts, steps, pauses and commits a build.
LightmapBuild g_LightmapBuild;

namespace {

// FNV-1a over the bytes of the values, in the order they are fed.
class Digest {
public:
    template <class T>
    void Add(const T& value)
    {
        // Hashes the value's object representation byte by byte, so two values compare equal here
        // only when their bytes match (0.0 and -0.0 give different digests).
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes)
            m_Hash = (m_Hash ^ b) * kPrime;
    }
    template <class Table>
    void AddFirst(const Table& table, int count)
    {
        // Feeds entries 0 .. count-1 in order; a count of zero or less feeds nothing.
        for (int i = 0; i < count; ++i)
            Add(table[i]);
    }
    std::uint64_t Value() const { return m_Hash; }

private:
    // The standard 64-bit FNV prime and offset basis; changing either changes every fingerprint,
    // so stored fingerprints would no longer match.
    static constexpr std::uint64_t kPrime = 1099511628211ULL;
    std::uint64_t m_Hash = 14695981039346656037ULL;
};

void AddDrawing(Digest& d)
{
    // Slots run 0 .. g_PointCount inclusive: with g_PointCount = 5 that is 6 slots. The clamp
    // keeps a negative count at 0 and a large one inside the tables.
    const int slots = std::clamp(g_PointCount + 1, 0, kDrawingPointCapacity);
    // The count is fed before the slots, so two drawings whose slot bytes match but whose counts
    // differ still give different digests.
    d.Add(g_PointCount);
    for (int p = 0; p < slots; ++p) {
        d.Add(g_PointX[p]);
        d.Add(g_PointY[p]);
        d.Add(g_PointZ[p]);
        d.Add(g_PolygonEnd[p]);
        d.Add(g_PolygonTransparent[p]);
    }
}

// Rows 0 .. g_StaticPointCount[s] inclusive, bounded by the table's row count.
int StaticRows(int s) { return std::clamp(g_StaticPointCount[s] + 1, 0, g_StaticPointX.Rows()); }

void AddStaticObjects(Digest& d)
{
    d.Add(g_LastStaticObject);
    // Stops at the last static object or at the end of either table, whichever comes first.
    for (int s = 0; s <= g_LastStaticObject && s < g_StaticPointCount.Size() && s < g_StaticPointX.Columns(); ++s) {
        d.Add(g_StaticPointCount[s]);
        for (int row = 0; row < StaticRows(s); ++row) {
            d.Add(g_StaticPointX[row][s]);
            d.Add(g_StaticPointY[row][s]);
            d.Add(g_StaticPointZ[row][s]);
            d.Add(g_StaticPointEnd[row][s]);
        }
    }
}

void AddTriangleLists(Digest& d)
{
    // Only the live triangles are hashed. Each table is fed whole before the next one, so the
    // feeding order is A, B, C, then polygon.
    const int drawing = std::clamp(g_TriangleCount, 0, g_TriangleA.Size());
    d.Add(g_TriangleCount);
    for (const auto* table : {&g_TriangleA, &g_TriangleB, &g_TriangleC, &g_TrianglePolygon})
        d.AddFirst(*table, drawing);
    const int statics = std::clamp(g_StaticTriangleCount, 0, g_StaticTriangleA.Size());
    d.Add(g_StaticTriangleCount);
    for (const auto* table :
         {&g_StaticTriangleA, &g_StaticTriangleB, &g_StaticTriangleC, &g_StaticTrianglePolygon, &g_StaticTriangleObject})
        d.AddFirst(*table, statics);
}

void AddLightSources(Digest& d)
{
    d.Add(g_LightSourceCount);
    // Hashes at most kLightSourceCapacity sources, even where the count is larger.
    for (int i = 0; i < std::clamp(g_LightSourceCount, 0, kLightSourceCapacity); ++i) {
        const LightSource& l = g_LightSource[i];
        for (double v : {l.X, l.Y, l.Z, l.Range})
            d.Add(v);
        for (int c : {l.ColorR, l.ColorG, l.ColorB})
            d.Add(c);
    }
}

void StoreRects(const LightmapBuild& build)
{
    const int count = static_cast<int>(build.rects.size());
    // Grows the table only when it is too small, and then to twice the count, so a later build
    // with a few more rectangles needs no new allocation.
    if (g_LightmapRectCapacity < 2 * count) {
        g_LightmapRectCapacity = 2 * count;
        g_LightmapRects.Reallocate(g_LightmapRectCapacity);
    }
    std::copy(build.rects.begin(), build.rects.end(), g_LightmapRects.Data());
    g_LightmapRectCount = count;
    g_LevelLightmapCount = build.levelCount;
    g_ObjectLightmapCount = build.objectCount;
}

void StoreLevelCoordinates(const LightmapBuild& build)
{
    // Stops at the table's capacity; slots beyond it are dropped.
    const int slots = std::min(static_cast<int>(build.levelState.size()), kDrawingPointCapacity);
    for (int p = 0; p < slots; ++p) {
        g_PolygonLightmap[p] = build.levelState[static_cast<std::size_t>(p)];
        g_PointLightmapU[p] = build.levelU[static_cast<std::size_t>(p)];
        g_PointLightmapV[p] = build.levelV[static_cast<std::size_t>(p)];
    }
}

void StoreStaticCoordinates(const LightmapBuild& build)
{
    const int objects = std::min(static_cast<int>(build.staticState.size()), g_StaticPolygonLightmap.Columns());
    for (int s = 0; s < objects; ++s) {
        const auto column = static_cast<std::size_t>(s);
        // Each object keeps its own row count, bounded by the scene table's rows.
        const int rows = std::min(static_cast<int>(build.staticState[column].size()), g_StaticPolygonLightmap.Rows());
        for (int row = 0; row < rows; ++row) {
            const auto r = static_cast<std::size_t>(row);
            g_StaticPolygonLightmap[row][s] = build.staticState[column][r];
            g_StaticPointLightmapU[row][s] = build.staticU[column][r];
            g_StaticPointLightmapV[row][s] = build.staticV[column][r];
        }
    }
}

}  // namespace

std::uint64_t LightmapModelFingerprint()
{
    Digest d;
    AddDrawing(d);
    AddStaticObjects(d);
    AddTriangleLists(d);
    AddLightSources(d);
    return d.Value();
}

void TakeLightmapModel(LightmapBuild& build)
{
    build.modelFingerprint = LightmapModelFingerprint();
    build.modelGeneration = g_ModelGeneration;
    build.verifyModel = false;
}

bool LightmapModelChanged(LightmapBuild& build)
{
    // This is the cheap path: with no pending verify, no write in progress and no new generation,
    // the model cannot have changed, so no digest is taken.
    if (!build.verifyModel && g_ModelWritesOpen == 0 && g_ModelGeneration == build.modelGeneration)
        return false;
    if (LightmapModelFingerprint() != build.modelFingerprint)
        return true;
    // The digest matched, so the model is adopted as seen at this generation, and later checks
    // take the cheap path again.
    build.modelGeneration = g_ModelGeneration;
    build.verifyModel = false;
    return false;
}

void CommitLightmapBuild(LightmapBuild& build)
{
    // The width and height are set before the atlas bytes are handed over, so the atlas and its
    // size change together.
    g_LightmapAtlasWidth = build.atlasWidth;
    g_LightmapAtlasHeight = build.atlasHeight;
    g_LightmapAtlas.Take(std::move(build.atlas));
    // Clearing the moved-from vector leaves it empty rather than in an unspecified state.
    build.atlas.clear();
    StoreRects(build);
    StoreLevelCoordinates(build);
    StoreStaticCoordinates(build);
}
