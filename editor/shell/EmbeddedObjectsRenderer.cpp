// The frame's layers of the objects embedded in a project: the polygons of
// the controlled, autonomous and static objects, drawn with their own colours
// and textures right after the drawing's opaque pass, and the lightmap layer,
// which multiplies the baked atlas over the lit polygons of the drawing and
// of the static objects.
#include "shell/OrtavelDlg.h"
#include "shell/OutlinedPolygon.h"
#include "shell/PolygonRuns.h"
#include "shell/SceneRenderer.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The rows of one object in a [row][object] table.
template <class T>
class ObjectColumn {
public:
    ObjectColumn(const HeapTable2D<T>& table, int column) : m_Table(&table), m_Column(column) {}
    const T& operator[](int row) const { return (*m_Table)[row][m_Column]; }
    // Rows this object can be read at: none when its column is not held.
    int RowsHeld() const { return m_Column >= 0 && m_Column < m_Table->Columns() ? m_Table->Rows() : 0; }

private:
    const HeapTable2D<T>* m_Table;
    int m_Column;
};

// The rows of the controlled object, whose tables hold one object.
template <class T>
class WholeTable {
public:
    WholeTable(const HeapTable1D<T>& table, int /*column*/) : m_Table(&table) {}
    const T& operator[](int row) const { return (*m_Table)[row]; }
    int RowsHeld() const { return m_Table->Size(); }

private:
    const HeapTable1D<T>* m_Table;
};

// What the renderer reads of one embedded object's point rows.
template <template <class> class Rows>
struct ObjectPointRows {
    Rows<double> x, y, z, offsetX, offsetY, offsetZ, colorR, colorG, colorB, u, v;
    Rows<int> end, textured;
    Rows<unsigned int> textureId;

    // Point j of the polygon whose first point is at row `first`, as its
    // triangles are cut by.
    auto Outline(int first) const
    {
        return [this, first](int j) { return OutlinePoint{x[first + j], y[first + j], z[first + j]}; };
    }

    // The last row that every table holds; a count beyond it is not read.
    int LastUsableRow(int count) const
    {
        int held = textureId.RowsHeld();
        for (int rows : {x.RowsHeld(), y.RowsHeld(), z.RowsHeld(), offsetX.RowsHeld(), offsetY.RowsHeld(),
                         offsetZ.RowsHeld(), colorR.RowsHeld(), colorG.RowsHeld(), colorB.RowsHeld(), u.RowsHeld(),
                         v.RowsHeld(), end.RowsHeld(), textured.RowsHeld()})
            held = std::min(held, rows);
        return std::min(count, held - 1);
    }
};

ObjectPointRows<WholeTable> ControlledRows()
{
    return {{g_ControlledPointX, 0},         {g_ControlledPointY, 0},       {g_ControlledPointZ, 0},
            {g_ControlledPointOffsetX, 0},   {g_ControlledPointOffsetY, 0}, {g_ControlledPointOffsetZ, 0},
            {g_ControlledPointColorR, 0},    {g_ControlledPointColorG, 0},  {g_ControlledPointColorB, 0},
            {g_ControlledPointU, 0},         {g_ControlledPointV, 0},       {g_ControlledPointEnd, 0},
            {g_ControlledPointTextured, 0},  {g_ControlledPointTextureId, 0}};
}

ObjectPointRows<ObjectColumn> AutonomousRows(int a)
{
    return {{g_AutonomousPointX, a},        {g_AutonomousPointY, a},       {g_AutonomousPointZ, a},
            {g_AutonomousPointOffsetX, a},  {g_AutonomousPointOffsetY, a}, {g_AutonomousPointOffsetZ, a},
            {g_AutonomousPointColorR, a},   {g_AutonomousPointColorG, a},  {g_AutonomousPointColorB, a},
            {g_AutonomousPointU, a},        {g_AutonomousPointV, a},       {g_AutonomousPointEnd, a},
            {g_AutonomousPointTextured, a}, {g_AutonomousPointTextureId, a}};
}

ObjectPointRows<ObjectColumn> StaticRows(int s)
{
    return {{g_StaticPointX, s},        {g_StaticPointY, s},       {g_StaticPointZ, s},
            {g_StaticPointOffsetX, s},  {g_StaticPointOffsetY, s}, {g_StaticPointOffsetZ, s},
            {g_StaticPointColorR, s},   {g_StaticPointColorG, s},  {g_StaticPointColorB, s},
            {g_StaticPointU, s},        {g_StaticPointV, s},       {g_StaticPointEnd, s},
            {g_StaticPointTextured, s}, {g_StaticPointTextureId, s}};
}

int PointCountOf(const HeapTable1D<int>& counts, int object)
{
    return object >= 0 && object < counts.Size() ? counts[object] : 0;
}

// The controlled and autonomous objects take a polygon's colour from its
// first point; the static objects colour every vertex, so their polygons
// show the colours blended across them.
enum class Coloring { PerPolygon, PerVertex };

// One object's polygons in the walk every polygon layer shares.
template <class Rows>
void DrawObjectPolygons(const Rows& rows, int count, Coloring coloring, TexturingSwitch& texturing,
                        const CoordinateRule& rule)
{
    const SceneGL& gl = g_SceneGL;
    ForEachPolygonRun(
        rows.LastUsableRow(count), [&rows](int i) { return rows.end[i] == 1; },
        [&](int attribute, int end) {
            const bool textured = rows.textured[attribute] == 1;
            texturing.Use(textured, rows.textureId[attribute]);
            const int first = attribute + 1;
            if (coloring == Coloring::PerPolygon)
                gl.Color3d(rows.colorR[first], rows.colorG[first], rows.colorB[first]);
            SendOutlinedPolygon(end - first, rows.Outline(first), [&](int j) {
                const int i = first + j;
                if (coloring == Coloring::PerVertex)
                    gl.Color3d(rows.colorR[i], rows.colorG[i], rows.colorB[i]);
                if (textured)
                    gl.TexCoord2d(rows.u[i], rows.v[i]);
                rule.Vertex(rows.x[i], rows.y[i], rows.z[i], rows.offsetX[i], rows.offsetY[i], rows.offsetZ[i]);
            });
        });
}

// A group of objects, culled as the drawing is while only fronts are shown.
template <class DrawGroup>
void CulledGroup(DrawGroup draw)
{
    const bool cull = g_ShowFrontOnly == 1 && g_Palette.SolidButton == BUTTON_DOWN;
    if (cull)
        g_SceneGL.Enable(GL_CULL_FACE);
    draw();
    if (cull)
        g_SceneGL.Disable(GL_CULL_FACE);
}

// A polygon of the lightmap layer: its vertices with their atlas coordinates.
template <class PointAt, class LightmapU, class LightmapV, class Vertex>
void LightmapPolygon(int attribute, int end, PointAt outline, LightmapU u, LightmapV v, Vertex vertex)
{
    const int first = attribute + 1;
    SendOutlinedPolygon(end - first, outline, [&](int j) {
        g_SceneGL.TexCoord2d(u(first + j), v(first + j));
        vertex(first + j);
    });
}

void DrawingLightmaps(const CoordinateRule& rule)
{
    ForEachPolygonRun(
        g_PointCount, [](int i) { return g_PolygonEnd[i] == 1; },
        [&rule](int attribute, int end) {
            if (g_PolygonLightmap[attribute] != 1)
                return;
            LightmapPolygon(
                attribute, end, DrawingOutline(attribute + 1), [](int i) { return g_PointLightmapU[i]; },
                [](int i) { return g_PointLightmapV[i]; },
                [&rule](int i) {
                    rule.Vertex(g_PointX[i], g_PointY[i], g_PointZ[i], g_PointViewOffsetX[i], g_PointViewOffsetY[i],
                                g_PointViewOffsetZ[i]);
                });
        });
}

void StaticObjectLightmaps(int s, const CoordinateRule& rule)
{
    const ObjectPointRows<ObjectColumn> rows = StaticRows(s);
    const ObjectColumn<int> lit(g_StaticPolygonLightmap, s);
    const ObjectColumn<double> u(g_StaticPointLightmapU, s), v(g_StaticPointLightmapV, s);
    const int count = std::min({rows.LastUsableRow(PointCountOf(g_StaticPointCount, s)), lit.RowsHeld() - 1,
                                u.RowsHeld() - 1, v.RowsHeld() - 1});
    ForEachPolygonRun(
        count, [&rows](int i) { return rows.end[i] == 1; },
        [&](int attribute, int end) {
            if (lit[attribute] != 1)
                return;
            LightmapPolygon(
                attribute, end, rows.Outline(attribute + 1), [&u](int i) { return u[i]; },
                [&v](int i) { return v[i]; },
                [&](int i) {
                    rule.Vertex(rows.x[i], rows.y[i], rows.z[i], rows.offsetX[i], rows.offsetY[i], rows.offsetZ[i]);
                });
        });
}

}  // namespace

void COrtavelDlg::DrawEmbeddedObjects()
{
    const CoordinateRule rule;
    // The opaque pass before may leave texturing either way.
    TexturingSwitch texturing(TexturingSwitch::Start::Unknown);
    if (g_ControlledPointCount > 0)
        CulledGroup([&] { DrawObjectPolygons(ControlledRows(), g_ControlledPointCount, Coloring::PerPolygon,
                                             texturing, rule); });
    const int lastAutonomous = std::min(g_LastAutonomousObject, kAutonomousObjectCapacity - 1);
    if (lastAutonomous > -1)
        CulledGroup([&] {
            for (g_AutonomousIndex = 0; g_AutonomousIndex <= lastAutonomous; ++g_AutonomousIndex) {
                const int count = PointCountOf(g_AutonomousPointCount, g_AutonomousIndex);
                if (count > 0)
                    DrawObjectPolygons(AutonomousRows(g_AutonomousIndex), count, Coloring::PerPolygon, texturing,
                                       rule);
            }
        });
    const int lastStatic = std::min(g_LastStaticObject, kStaticObjectCapacity - 1);
    if (g_StaticObjectsHidden == 0 && lastStatic > -1)
        CulledGroup([&] {
            for (g_StaticIndex = 0; g_StaticIndex <= lastStatic; ++g_StaticIndex) {
                const int count = PointCountOf(g_StaticPointCount, g_StaticIndex);
                if (count > 0)
                    DrawObjectPolygons(StaticRows(g_StaticIndex), count, Coloring::PerVertex, texturing, rule);
            }
        });
    texturing.TurnOff();
}

void COrtavelDlg::DrawLightmapLayer()
{
    if (g_LightmapsPresent != 1 || g_ShowLightmap != 1)
        return;
    const SceneGL& gl = g_SceneGL;
    // Pulled towards the viewer so that the atlas wins the depth test over
    // the polygons it lies on.
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    // The atlas multiplies what is already drawn.
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_DST_COLOR, GL_ZERO);
    g_LastBlendValue = kUnknownBlendValue;
    gl.Enable(GL_TEXTURE_2D);
    gl.Color3d(1.0, 1.0, 1.0);
    BindSceneTexture(g_LightmapTextureId);
    const CoveredTextureCoordinates cover({g_LightmapTextureCoverU, g_LightmapTextureCoverV});

    const CoordinateRule rule;
    DrawingLightmaps(rule);
    // Hidden static objects keep their lightmaps.
    const int lastStatic = std::min(g_LastStaticObject, kStaticObjectCapacity - 1);
    for (g_StaticIndex = 0; g_StaticIndex <= lastStatic; ++g_StaticIndex)
        StaticObjectLightmaps(g_StaticIndex, rule);

    gl.Disable(GL_TEXTURE_2D);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
}
