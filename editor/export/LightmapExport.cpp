#include "export/LightmapExport.h"

#include "export/LevelExport.h"
#include "export/LevelWriter.h"
#include "geometry/Triangulation.h"
#include "shell/MaterialTables.h"
#include "shell/ModelCapacities.h"
#include "shell/SceneModel.h"

#include <algorithm>

namespace {

constexpr int kLightmapsPresent = 1;
constexpr int kPlacedInAtlas = 1;  // a polygon's lightmap state: it has a rectangle
constexpr int kFirstVertex = 1;
constexpr int kLaterVertex = 0;

// The lit polygons of the drawing's point stream, read at slots 0..Rows().
struct DrawingLightmaps {
    int Rows() const { return std::clamp(g_PointCount, 0, kDrawingPointCapacity - 1); }
    bool Lit(int p) const { return g_PolygonLightmap[p] == kPlacedInAtlas; }
    bool Closes(int p) const { return g_PolygonEnd[p] != 0; }
    ExportedPoint At(int p) const
    {
        return ExportTransform(g_PointX[p], g_PointY[p], g_PointZ[p], g_PointViewOffsetX[p], g_PointViewOffsetY[p],
                               g_PointViewOffsetZ[p]);
    }
    double U(int p) const { return g_PointLightmapU[p]; }
    double V(int p) const { return g_PointLightmapV[p]; }
    Field FieldOf(int p) const { return {"вершина карты освещения", p}; }
};

// Rows 0..count of a table that holds column s, clamped to the rows it has;
// -1 when it has no such column.
template <class Table>
int RowsHeld(const Table& table, int s, int count)
{
    if (s >= table.Columns())
        return -1;
    return std::min(count, table.Rows() - 1);
}

// The lit polygons of static object s, read at rows 0..Rows(): the lightmap
// tables live apart from the point tables, so both bound the walk.
struct StaticLightmaps {
    int s;
    int Rows() const
    {
        int rows = StaticPointLimit(s);
        for (int held : {RowsHeld(g_StaticPolygonLightmap, s, rows), RowsHeld(g_StaticPointLightmapU, s, rows),
                         RowsHeld(g_StaticPointLightmapV, s, rows), RowsHeld(g_StaticPointX, s, rows),
                         RowsHeld(g_StaticPointOffsetX, s, rows)})
            rows = std::min(rows, held);
        return std::max(rows, 0);
    }
    bool Lit(int k) const { return g_StaticPolygonLightmap[k][s] == kPlacedInAtlas; }
    bool Closes(int k) const { return g_StaticPointEnd[k][s] != 0; }
    ExportedPoint At(int k) const
    {
        return ExportTransform(g_StaticPointX[k][s], g_StaticPointY[k][s], g_StaticPointZ[k][s],
                               g_StaticPointOffsetX[k][s], g_StaticPointOffsetY[k][s], g_StaticPointOffsetZ[k][s]);
    }
    double U(int k) const { return g_StaticPointLightmapU[k][s]; }
    double V(int k) const { return g_StaticPointLightmapV[k][s]; }
    Field FieldOf(int k) const { return {"вершина карты освещения", k, s}; }
};

// Calls visit(q) for every point of every lit polygon, its closing point
// included. A lit state marks a polygon's attribute slot; the walk goes on
// from the polygon's closing point, which is the next one's attribute slot.
// A run that does not close within the rows is no polygon and ends the walk.
template <class Source, class Visit>
void ForEachLitVertex(const Source& source, Visit visit)
{
    const int rows = source.Rows();
    int p = 0;
    while (p < rows) {
        if (!source.Lit(p)) {
            ++p;
            continue;
        }
        int closing = p + 1;
        while (closing <= rows && !source.Closes(closing))
            ++closing;
        if (closing > rows)
            return;
        for (int q = p + 1; q <= closing; ++q)
            visit(q);
        p = closing;
    }
}

template <class Visit>
void ForEachSourceVertex(Visit visit)
{
    const DrawingLightmaps drawing;
    ForEachLitVertex(drawing, [&](int q) { visit(drawing, q); });
    for (int s = 0; s <= g_LastStaticObject; ++s) {
        const StaticLightmaps object{s};
        ForEachLitVertex(object, [&](int q) { visit(object, q); });
    }
}

template <class Source>
void WriteVertexRecord(LevelWriter& w, const Source& source, int q)
{
    const Field field = source.FieldOf(q);
    w.Int(source.Lit(q - 1) ? kFirstVertex : kLaterVertex);
    w.Point(source.At(q), field);
    w.Double(source.U(q), field);
    w.Double(source.V(q), field);
}

}  // namespace

int LightmapRecordCount()
{
    if (g_LightmapsPresent != kLightmapsPresent)
        return 0;
    int count = 0;
    ForEachSourceVertex([&count](const auto&, int) { ++count; });
    return count;
}

void LightmapSection(LevelWriter& w)
{
    w.Int(g_LightmapsPresent);
    if (g_LightmapsPresent == kLightmapsPresent) {
        w.Int(LightmapRecordCount());
        ForEachSourceVertex([&w](const auto& source, int q) { WriteVertexRecord(w, source, q); });
        w.LineEnd();
        w.ImageName(g_ExportLightmapPath);
    }
    w.LineEnd();
}
