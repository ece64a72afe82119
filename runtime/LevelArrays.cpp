#include "runtime/LevelArrays.h"

#include "runtime/RuntimeTables.h"
#include "runtime/RuntimeTextures.h"
#include "shared/OutlineTriangles.h"

#include <cstddef>
#include <vector>

namespace {

constexpr GLfloat kOpaqueAlpha = 1.0f;
constexpr int kLightmapRunFirst = 1;

GLboolean Flag(bool on) { return on ? GL_TRUE : GL_FALSE; }

// Appends polygons as fans and opens a run only where the state changes;
// runs never reach back over the start of the current range, so that every
// view cell keeps runs of its own.
class TriangleArrayBuilder {
public:
    explicit TriangleArrayBuilder(TriangleArrays& arrays) : m_arrays(arrays) {}

    void StartRange() { m_rangeFirstRun = static_cast<int>(m_arrays.runs.size()); }
    RunRange Range() const { return {m_rangeFirstRun, static_cast<int>(m_arrays.runs.size()) - m_rangeFirstRun}; }

    // The polygon of the points first..closing - 1; `vertexOf(p)` gives
    // point p's vertex. Fewer than three points make no triangle, as they
    // make no polygon.
    template <typename VertexOf>
    void Polygon(const TriangleRun& state, int first, int closing, VertexOf vertexOf)
    {
        const int corners = closing - first;
        if (corners < 3)
            return;
        TriangleRun& run = RunFor(state);
        m_arrays.polygons.push_back({static_cast<GLint>(m_arrays.vertices.size()), kFanPolygon});
        const LevelVertex apex = vertexOf(first);
        for (int p = first + 1; p + 1 < closing; ++p) {
            m_arrays.vertices.push_back(vertexOf(p));
            m_arrays.vertices.push_back(vertexOf(p + 1));
            m_arrays.vertices.push_back(apex);
        }
        run.count += 3 * (corners - 2);
    }

    // The polygon of the points first.. as the triangles given, positions
    // among its points.
    template <typename VertexOf>
    void Triangles(const TriangleRun& state, int first, const std::vector<OutlineTriangle>& triangles,
                   VertexOf vertexOf)
    {
        TriangleRun& run = RunFor(state);
        KeepCutSides(triangles);
        for (const OutlineTriangle& t : triangles)
            for (const int corner : {t.a, t.b, t.c})
                m_arrays.vertices.push_back(vertexOf(first + corner));
        run.count += 3 * static_cast<GLsizei>(triangles.size());
    }

private:
    // The cut's side flags for the outline view; k - 2 triangles cut k points.
    void KeepCutSides(const std::vector<OutlineTriangle>& triangles)
    {
        m_arrays.polygons.push_back(
            {static_cast<GLint>(m_arrays.vertices.size()), static_cast<int>(m_arrays.cutSides.size())});
        const int k = static_cast<int>(triangles.size()) + 2;
        for (const OutlineTriangle& t : triangles)
            for (const bool side : SidesOf(t, k))
                m_arrays.cutSides.push_back(Flag(side));
    }

    static bool SameState(const TriangleRun& a, const TriangleRun& b)
    {
        return a.textured == b.textured && a.texture == b.texture && a.transparency == b.transparency;
    }

    TriangleRun& RunFor(const TriangleRun& state)
    {
        auto& runs = m_arrays.runs;
        if (static_cast<int>(runs.size()) > m_rangeFirstRun && SameState(runs.back(), state))
            return runs.back();
        TriangleRun run = state;
        run.first = static_cast<GLint>(m_arrays.vertices.size());
        run.count = 0;
        runs.push_back(run);
        return runs.back();
    }

    TriangleArrays& m_arrays;
    int m_rangeFirstRun = 0;
};

GLfloat Single(double value) { return static_cast<GLfloat>(value); }

void Restart(TriangleArrays& arrays, std::size_t vertexBound)
{
    arrays.Clear();
    arrays.vertices.reserve(vertexBound);
}

// Every point's own colour; texture coordinates matter only where texturing is on.
LevelVertex OpaqueVertex(int p)
{
    return {Single(g_LevelPointX[p]), Single(g_LevelPointY[p]), Single(g_LevelPointZ[p]),
            Single(g_LevelPointR[p]), Single(g_LevelPointG[p]), Single(g_LevelPointB[p]),
            kOpaqueAlpha,             Single(g_LevelPointU[p]), Single(g_LevelPointV[p])};
}

int ClosingPoint(int first)
{
    int p = first;
    while (p < g_LevelPointCount && g_LevelPointEnd[p] != 1)
        ++p;
    return p;
}

TriangleRun TextureState(int first)
{
    TriangleRun state;
    state.textured = g_LevelPointTextured[first - 1] == 1;
    state.texture = state.textured ? g_LevelPointTextureId[first - 1] : 0;
    return state;
}

// A fan has three vertices for each point but two of a polygon.
std::size_t VertexBound(int points) { return 3 * static_cast<std::size_t>(points > 0 ? points : 0); }

void BuildViewCellArrays()
{
    const auto plan = PlanViewCellLists();
    std::size_t polygons = 0;
    for (const auto& cell : plan)
        polygons += cell.size();
    Restart(g_OpaqueTriangles, polygons == 0 ? 0 : VertexBound(g_LevelPointCount));
    TriangleArrayBuilder builder(g_OpaqueTriangles);
    const int groups = g_LastViewGroup < 0 ? 1 : g_LastViewGroup + 1;
    std::size_t list = 0;
    for (int g = 0; g < groups; ++g) {
        const int cells = g_LastViewGroup < 0 ? 1 : g_LastViewCell[g] + 1;
        for (int c = 0; c < cells; ++c, ++list) {
            builder.StartRange();
            for (const int first : plan[list])
                builder.Polygon(TextureState(first), first, ClosingPoint(first), OpaqueVertex);
            g_ViewCellRuns[g * kMaxViewCells + c] = builder.Range();
        }
    }
}

struct VertexColour {
    GLfloat r, g, b, a;
};

// One colour for the whole polygon: white over a colour-key texture,
// otherwise the first point's with the alpha of the second point's
// transparency.
VertexColour BlendedColour(int first, int closing)
{
    const int second = first + 1 < closing ? first + 1 : closing;
    if (g_LevelPointTransparency[first] == kColorKeyTransparency)
        return {1.0f, 1.0f, 1.0f, kOpaqueAlpha};
    return {Single(g_LevelPointR[first]), Single(g_LevelPointG[first]), Single(g_LevelPointB[first]),
            Single(1.0 - g_LevelPointTransparency[second])};
}

// Every corner carries its polygon's one colour, so that polygons of other
// colours share a run.
LevelVertex BlendedVertex(int p, const VertexColour& colour)
{
    return {Single(g_LevelPointX[p]), Single(g_LevelPointY[p]), Single(g_LevelPointZ[p]), colour.r, colour.g, colour.b,
            colour.a, Single(g_LevelPointU[p]), Single(g_LevelPointV[p])};
}

void BuildBlendedArrays()
{
    Restart(g_BlendedTriangles, VertexBound(g_LevelPointCount));
    TriangleArrayBuilder builder(g_BlendedTriangles);
    builder.StartRange();
    for (int first = 1; first <= g_LevelPointCount;) {
        const int closing = ClosingPoint(first);
        if (g_LevelPointBlended[first] == 1) {
            TriangleRun state = TextureState(first);
            state.transparency = g_LevelPointTransparency[first];
            const VertexColour colour = BlendedColour(first, closing);
            builder.Polygon(state, first, closing, [&colour](int p) { return BlendedVertex(p, colour); });
        }
        first = closing + 1;
    }
}

LevelVertex LightmapVertex(int i)
{
    return {Single(g_LightmapX[i]), Single(g_LightmapY[i]), Single(g_LightmapZ[i]), 0.0f, 0.0f, 0.0f, 0.0f,
            Single(g_LightmapU[i]), Single(g_LightmapV[i])};
}

// A run goes from a record flagged first up to the one before the next
// flagged record; its last record repeats its first point and is left out,
// except in the last run. The editor writes a concave polygon's records
// whole, so the layer fills it by its own triangles, not by a fan.
void BuildLightmapArrays()
{
    const int count = g_LightmapPresent == 1 ? g_LightmapVertexCount : 0;
    Restart(g_LightmapTriangles, VertexBound(count));
    TriangleArrayBuilder builder(g_LightmapTriangles);
    builder.StartRange();
    const TriangleRun atlas{0, 0, true, 0, 0.0};
    std::vector<OutlinePoint> outline;
    std::vector<OutlineTriangle> triangles;
    for (int from = 0; from < count;) {
        int next = from + 1;
        while (next < count && g_LightmapFirst[next] != kLightmapRunFirst)
            ++next;
        const int closing = next == count ? count : next - 1;
        outline.clear();
        for (int i = from; i < closing; ++i)
            outline.push_back({g_LightmapX[i], g_LightmapY[i], g_LightmapZ[i]});
        if (FillConcaveOutline(outline, triangles))
            builder.Triangles(atlas, from, triangles, LightmapVertex);
        else
            builder.Polygon(atlas, from, closing, LightmapVertex);
        from = next;
    }
}

}  // namespace

void BuildLevelArrays()
{
    BuildViewCellArrays();
    BuildBlendedArrays();
    BuildLightmapArrays();
}

const std::vector<GLboolean>& SideFlags(const TriangleArrays& arrays)
{
    std::vector<GLboolean>& flags = arrays.sideFlags;
    if (flags.size() == arrays.vertices.size())
        return flags;
    flags.clear();
    flags.reserve(arrays.vertices.size());
    const std::vector<ArrayPolygon>& polygons = arrays.polygons;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const ArrayPolygon& polygon = polygons[i];
        const GLint end = i + 1 < polygons.size() ? polygons[i + 1].first : static_cast<GLint>(arrays.vertices.size());
        if (polygon.cutSides != kFanPolygon) {
            const auto from = arrays.cutSides.begin() + polygon.cutSides;
            flags.insert(flags.end(), from, from + (end - polygon.first));
            continue;
        }
        // Each triangle (p, p + 1, first): its edge from p is a side, the one
        // to the first point only in the last triangle, the one back from it
        // only in the first.
        for (GLint v = polygon.first; v < end; v += 3)
            flags.insert(flags.end(), {GL_TRUE, Flag(v + 3 == end), Flag(v == polygon.first)});
    }
    return flags;
}
