// The drawing's polygons from arrays: the kept cut of the stream, the gather
// of one pass into the arrays and its draw in runs.
#include "shell/PolygonArrays.h"

#include "shell/PolygonTriangles.h"

#include "shell/OrtavelDlg.h"

#include <cstring>
#include <vector>

namespace {

// One closed polygon of the cut: rows attribute .. end, and for a concave one
// its triangles as slots in `corners` from `firstCorner`, with whether the
// edge from each corner is a side at the same place in `sides`.
struct CutPolygon {
    int attribute;
    int end;
    bool convex;
    int firstCorner;
    int cornerCount;
};

// What a cut was made from: the polygon ends and coordinates of rows
// 0 .. count, compared byte for byte, so that any change to them shows.
class StreamCopy {
public:
    void Take()
    {
        m_Count = g_PointCount;
        const std::size_t rows = Rows();
        m_Ends.assign(g_PolygonEnd, g_PolygonEnd + rows);
        m_X.assign(g_PointX, g_PointX + rows);
        m_Y.assign(g_PointY, g_PointY + rows);
        m_Z.assign(g_PointZ, g_PointZ + rows);
    }

    bool Matches() const
    {
        return m_Count == g_PointCount && Same(m_Ends, g_PolygonEnd) && Same(m_X, g_PointX) &&
               Same(m_Y, g_PointY) && Same(m_Z, g_PointZ);
    }

private:
    static std::size_t Rows() { return static_cast<std::size_t>(g_PointCount) + 1; }

    template <class T>
    static bool Same(const std::vector<T>& kept, const T* table)
    {
        return std::memcmp(kept.data(), table, kept.size() * sizeof(T)) == 0;
    }

    int m_Count = -1;
    std::vector<int> m_Ends;
    std::vector<double> m_X, m_Y, m_Z;
};

struct StreamCut {
    std::vector<CutPolygon> polygons;
    std::vector<int> corners;  // the concave polygons' triangles, as slots
    std::vector<GLboolean> sides;
    int mostVertices = 0;      // the array room the whole stream can need
    StreamCopy source;
    bool valid = false;
    // Set while a frame draws: the frame changes no point, so the cut checked
    // at its start holds for all its passes.
    bool checkedForFrame = false;
    std::uint64_t made = 0;
};

StreamCut g_Cut;

void CutStream()
{
    StreamCut& cut = g_Cut;
    cut.polygons.clear();
    cut.corners.clear();
    cut.sides.clear();
    cut.mostVertices = 0;
    ForEachPolygonRun(
        g_PointCount, [](int i) { return g_PolygonEnd[i] == 1; },
        [&](int attribute, int end) {
            const int first = attribute + 1, k = end - first;
            const bool convex = OutlineIsConvex(k, DrawingOutline(first));
            const int firstCorner = static_cast<int>(cut.corners.size());
            if (!convex)
                ForEachPolygonTriangleWithSides(
                    k, DrawingOutline(first), [&](int a, int b, int c, const TriangleSides& triangle) {
                        cut.corners.insert(cut.corners.end(), {first + a, first + b, first + c});
                        for (const bool side : triangle.side)
                            cut.sides.push_back(side ? GL_TRUE : GL_FALSE);
                    });
            const int cornerCount = static_cast<int>(cut.corners.size()) - firstCorner;
            cut.polygons.push_back({attribute, end, convex, firstCorner, cornerCount});
            cut.mostVertices += convex ? 3 * FanTriangleCount(k) : cornerCount;
        });
    cut.source.Take();
    cut.valid = true;
    ++cut.made;
}

const StreamCut& CurrentCut()
{
    if (!g_Cut.valid || (!g_Cut.checkedForFrame && !g_Cut.source.Matches()))
        CutStream();
    return g_Cut;
}

// One vertex as OpenGL takes it from immediate calls: single precision
// position, colour and texture coordinates.
struct ArrayVertex {
    GLfloat x, y, z;
    GLfloat r, g, b, a;
    GLfloat u, v;
};

// A run of polygons drawn with the same texturing, texture and blend, and
// the vertices they gave. A run of hidden polygons may give none; it still
// makes its state changes, as the polygons sent one by one would.
struct ArrayRun {
    bool textured;
    unsigned int texture;
    double blend;
    int first;
    int count;
};

// What immediate calls leave current after a pass, set again after the
// arrays so that the layers after it find it as they would.
struct CurrentValues {
    GLfloat color[4];
    GLfloat texCoord[2];
    bool colorSet = false;
    bool texCoordSet = false;
};

// The arrays of the pass being drawn, kept between frames so that a frame
// allocates nothing once the stream has stopped growing.
struct PassBuffers {
    std::vector<ArrayVertex> vertices;
    // Whether the edge that starts at each vertex is an edge of its polygon;
    // only outlines (the wireframe view) need them.
    std::vector<GLboolean> edges;
    std::vector<ArrayRun> runs;
    std::vector<ArrayVertex> fan;  // the polygon being cut
};

PassBuffers g_PassBuffers;

class PassGather {
public:
    PassGather(bool transparentPass, const PolygonPassView& view, bool edges)
        : m_TransparentPass(transparentPass), m_View(view), m_Edges(edges)
    {
    }

    void Gather(const StreamCut& cut)
    {
        const auto room = static_cast<std::size_t>(cut.mostVertices);
        if (m_Vertices.size() < room)
            m_Vertices.resize(room);
        if (m_Edges && m_EdgeFlags.size() < room)
            m_EdgeFlags.resize(room);
        m_Next = m_Vertices.data();
        m_Runs.clear();
        for (const CutPolygon& polygon : cut.polygons)
            if (InPolygonPass(m_TransparentPass, polygon.attribute))
                GatherPolygon(polygon, cut);
        CloseRun();
    }

    const std::vector<ArrayVertex>& Vertices() const { return m_Vertices; }
    const std::vector<GLboolean>& EdgeFlags() const { return m_EdgeFlags; }
    const std::vector<ArrayRun>& Runs() const { return m_Runs; }
    const CurrentValues& Current() const { return m_Current; }

private:
    void GatherPolygon(const CutPolygon& polygon, const StreamCut& cut)
    {
        const int attribute = polygon.attribute, first = attribute + 1;
        m_Textured = g_PolygonTextured[attribute] == 1 || m_View.cells;
        const unsigned int texture = m_View.cells ? g_CellTextureId : g_PolygonTextureId[attribute];
        const double blend = m_TransparentPass ? g_PointBlend[first] : 0.0;
        UseRun(m_Textured, texture, blend);
        SetPolygonColor(first, blend);
        if (polygon.convex)
            GatherFan(first, polygon.end);
        else
            GatherTriangles(cut.corners.data() + polygon.firstCorner, cut.sides.data() + polygon.firstCorner,
                            polygon.cornerCount);
    }

    void UseRun(bool textured, unsigned int texture, double blend)
    {
        if (!m_Runs.empty()) {
            const ArrayRun& last = m_Runs.back();
            const bool sameTexture = !textured || last.texture == texture;
            if (last.textured == textured && sameTexture && (!m_TransparentPass || last.blend == blend))
                return;
        }
        CloseRun();
        m_Runs.push_back({textured, texture, blend, static_cast<int>(m_Next - m_Vertices.data()), 0});
    }

    void CloseRun()
    {
        if (!m_Runs.empty())
            m_Runs.back().count = static_cast<int>(m_Next - m_Vertices.data()) - m_Runs.back().first;
    }

    void SetPolygonColor(int first, double blend)
    {
        if (!m_TransparentPass)
            SetColor(g_PointColorR[first], g_PointColorG[first], g_PointColorB[first], 1.0f);
        else if (blend == kColorKeyBlend)
            SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        else
            SetColor(g_PointColorR[first], g_PointColorG[first], g_PointColorB[first],
                     static_cast<GLfloat>(1.0 - blend));
    }

    void SetColor(double r, double g, double b, GLfloat a)
    {
        GLfloat* color = m_Current.color;
        color[0] = static_cast<GLfloat>(r), color[1] = static_cast<GLfloat>(g), color[2] = static_cast<GLfloat>(b);
        color[3] = a;
        m_Current.colorSet = true;
    }

    // The selection colours stay current for the vertices after a selected one.
    void ApplySelectionColor(int i)
    {
        if (m_View.plain)
            return;
        if (g_PolygonSelected[i - 1] == MARK_SELECTED)
            SetColor(g_SelectedPolygonColor[0], g_SelectedPolygonColor[1], g_SelectedPolygonColor[2], 1.0f);
        if (g_PointSelected[i] == MARK_SELECTED)
            SetColor(g_SelectedPointColor[0], g_SelectedPointColor[1], g_SelectedPointColor[2], 1.0f);
    }

    ArrayVertex MakeVertex(int i)
    {
        double x = m_Rule.X(g_PointX[i], g_PointViewOffsetX[i]);
        double y = m_Rule.Y(g_PointY[i], g_PointViewOffsetY[i]);
        const double z = m_Rule.Z(g_PointZ[i], g_PointViewOffsetZ[i]);
        if (!m_View.plain && m_View.Displaced(i)) {
            x += g_MoveDeltaX;
            y += g_MoveDeltaY;
        }
        if (m_Textured) {
            const bool cells = m_View.cells;
            m_Current.texCoord[0] = static_cast<GLfloat>(cells ? g_PointCellU[i] : g_PointTexU[i]);
            m_Current.texCoord[1] = static_cast<GLfloat>(cells ? g_PointCellV[i] : g_PointTexV[i]);
            m_Current.texCoordSet = true;
        }
        const GLfloat* color = m_Current.color;
        return {static_cast<GLfloat>(x), static_cast<GLfloat>(y), static_cast<GLfloat>(z), color[0], color[1],
                color[2], color[3], m_Current.texCoord[0], m_Current.texCoord[1]};
    }

    // A convex polygon is one polygon of the vertices not left out, which
    // OpenGL cuts into the triangles (j + 1, j + 2, 0) with only the
    // outline's edges flagged; the same triangles give the same pixels.
    void GatherFan(int first, int end)
    {
        m_Fan.clear();
        for (int i = first; i < end; ++i) {
            ApplySelectionColor(i);
            if (!m_View.LeftOut(i))
                m_Fan.push_back(MakeVertex(i));
        }
        const int m = static_cast<int>(m_Fan.size());
        for (int j = 0; j + 2 < m; ++j) {
            Emit(m_Fan[j + 1], GL_TRUE);
            Emit(m_Fan[j + 2], j + 3 == m);
            Emit(m_Fan[0], j == 0);
        }
    }

    // A triangle with a left-out corner is left out whole, so that the
    // following ones keep their corners.
    void GatherTriangles(const int* corners, const GLboolean* sides, int count)
    {
        for (int t = 0; t + 2 < count; t += 3) {
            const int* corner = corners + t;
            if (m_View.LeftOut(corner[0]) || m_View.LeftOut(corner[1]) || m_View.LeftOut(corner[2]))
                continue;
            for (int c = 0; c < 3; ++c) {
                ApplySelectionColor(corner[c]);
                Emit(MakeVertex(corner[c]), sides[t + c] == GL_TRUE);
            }
        }
    }

    void Emit(const ArrayVertex& vertex, bool edge)
    {
        if (m_Edges)
            m_EdgeFlags[static_cast<std::size_t>(m_Next - m_Vertices.data())] = edge ? GL_TRUE : GL_FALSE;
        *m_Next++ = vertex;
    }

    const bool m_TransparentPass;
    const PolygonPassView& m_View;
    const bool m_Edges;
    const CoordinateRule m_Rule;
    bool m_Textured = false;
    CurrentValues m_Current{};
    std::vector<ArrayVertex>& m_Vertices = g_PassBuffers.vertices;
    std::vector<GLboolean>& m_EdgeFlags = g_PassBuffers.edges;
    std::vector<ArrayRun>& m_Runs = g_PassBuffers.runs;
    std::vector<ArrayVertex>& m_Fan = g_PassBuffers.fan;
    ArrayVertex* m_Next = nullptr;
};

// Edge flags matter only where polygons are drawn as outlines; filled ones
// go without them, which spares OpenGL an attribute per vertex.
bool OutlinesDrawn()
{
    GLint modes[2] = {GL_FILL, GL_FILL};
    g_SceneGL.GetIntegerv(GL_POLYGON_MODE, modes);
    return modes[0] != GL_FILL || modes[1] != GL_FILL;
}

void PointArraysAt(const ArrayVertex* vertices, const GLboolean* edgeFlags)
{
    const SceneGL& gl = g_SceneGL;
    constexpr GLsizei kStride = sizeof(ArrayVertex);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_COLOR_ARRAY);
    gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.VertexPointer(3, GL_FLOAT, kStride, &vertices->x);
    gl.ColorPointer(4, GL_FLOAT, kStride, &vertices->r);
    gl.TexCoordPointer(2, GL_FLOAT, kStride, &vertices->u);
    if (edgeFlags != nullptr) {
        gl.EnableClientState(GL_EDGE_FLAG_ARRAY);
        gl.EdgeFlagPointer(0, edgeFlags);
    }
}

void ReleaseArrays(bool edgeFlags)
{
    const SceneGL& gl = g_SceneGL;
    if (edgeFlags)
        gl.DisableClientState(GL_EDGE_FLAG_ARRAY);
    gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.DisableClientState(GL_COLOR_ARRAY);
    gl.DisableClientState(GL_VERTEX_ARRAY);
}

void RestoreCurrentValues(const CurrentValues& current)
{
    if (current.colorSet)
        g_SceneGL.Color4f(current.color[0], current.color[1], current.color[2], current.color[3]);
    if (current.texCoordSet)
        g_SceneGL.TexCoord2d(current.texCoord[0], current.texCoord[1]);
}

}  // namespace

bool PolygonPassesUseArrays()
{
    return g_SceneGL.DrawArrays != nullptr;
}

void DrawPolygonPassFromArrays(bool transparentPass, const PolygonPassView& view)
{
    const bool edgeFlags = OutlinesDrawn();
    PassGather gather(transparentPass, view, edgeFlags);
    gather.Gather(CurrentCut());
    if (gather.Runs().empty())
        return;
    PointArraysAt(gather.Vertices().data(), edgeFlags ? gather.EdgeFlags().data() : nullptr);
    // Every pass starts after a layer that left texturing off.
    TexturingSwitch texturing{TexturingSwitch::Start::Off};
    for (const ArrayRun& run : gather.Runs()) {
        texturing.Use(run.textured, run.texture);
        if (transparentPass)
            UseBlendValue(run.blend);
        if (run.count > 0)
            g_SceneGL.DrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    ReleaseArrays(edgeFlags);
    RestoreCurrentValues(gather.Current());
}

void InvalidatePolygonArrays()
{
    g_Cut.valid = false;
}

PolygonArraysFrame::PolygonArraysFrame()
{
    // A frame drawn inside another (events handled mid-frame) checks afresh:
    // the model may have changed since the outer frame's check.
    g_Cut.checkedForFrame = false;
    if (PolygonPassesUseArrays())
        CurrentCut();
    g_Cut.checkedForFrame = g_Cut.valid;
}

PolygonArraysFrame::~PolygonArraysFrame()
{
    g_Cut.checkedForFrame = false;
}

std::uint64_t PolygonArraysCutCount()
{
    return g_Cut.made;
}
