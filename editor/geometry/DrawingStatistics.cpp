// The size of the open document: polygons, fan triangles and points of the
// drawing and of the static objects, and the textures loaded.
#include "shell/TextureUpload.h"
#include "geometry/Triangulation.h"
#include "shell/OrtavelDlg.h"
#include "shell/PolygonRuns.h"

#include <algorithm>
#include <string>

namespace {

struct PolygonCounts {
    int polygons = 0;
    int triangles = 0;
    int points = 0;
};

// Fan triangles of the closed runs among rows 1..count; an open run at the
// end gives none.
template <class IsEnd>
int FanTriangles(int count, IsEnd isEnd)
{
    int triangles = 0;
    ForEachPolygonRun(count, isEnd,
                      [&](int attribute, int end) { triangles += FanTriangleCount(end - attribute - 1); });
    return triangles;
}

PolygonCounts DrawingCounts()
{
    const int count = std::clamp(g_PointCount, 0, kDrawingPointCapacity - 1);
    const auto isEnd = [](int slot) { return g_PolygonEnd[slot] == 1; };
    PolygonCounts c;
    // Every polygon has an end flag on the slot before it: slot 0 for the
    // first, the closing point of the one before for the others; so a
    // polygon still being drawn counts too.
    for (int slot = 0; slot < count; ++slot)
        c.polygons += isEnd(slot) ? 1 : 0;
    c.triangles = FanTriangles(count, isEnd);
    // Only closing points repeat a point; those of a polygon still being
    // drawn are all its own.
    int closingPoints = 0;
    for (int slot = 1; slot <= count; ++slot)
        closingPoints += isEnd(slot) ? 1 : 0;
    c.points = count - closingPoints;
    return c;
}

// The rows of static object s, bounded by the rows its tables hold.
int StaticRowLimit(int s)
{
    if (s >= g_StaticPointEnd.Columns())
        return 0;
    return std::clamp(g_StaticPointCount[s], 0, g_StaticPointEnd.Rows() - 1);
}

PolygonCounts StaticCounts()
{
    PolygonCounts c;
    const int last = std::min(g_LastStaticObject, g_StaticPointCount.Size() - 1);
    for (int s = 0; s <= last; ++s) {
        const int count = StaticRowLimit(s);
        const auto isEnd = [s](int row) { return g_StaticPointEnd[row][s] == 1; };
        int polygons = 0;
        for (int row = 1; row <= count; ++row)
            polygons += isEnd(row) ? 1 : 0;
        c.polygons += polygons;
        c.triangles += FanTriangles(count, isEnd);
        c.points += count - polygons;
    }
    return c;
}

// A label padded with `blanks` blanks, its number and what follows it.
std::string Line(const char* label, int blanks, int value, const char* after)
{
    return label + std::string(static_cast<std::size_t>(blanks), ' ') + std::to_string(value) + after;
}

// Polygons, fan triangles and points of the drawing, of the static objects
// and in total, and the textures loaded since the last new or open.
std::string StatisticsText()
{
    const PolygonCounts d = DrawingCounts();
    const PolygonCounts s = StaticCounts();
    return std::string("Проект содержит:\n\n") +
           Line("Количество полигонов основной графики:", 27, d.polygons, "\n") +
           Line("Количество треугольников основной графики:", 19, d.triangles, "\n") +
           Line("Количество вершин полигонов основной графики:", 13, d.points, "\n\n") +
           Line("Количество полигонов неподвижных объектов:", 17, s.polygons, "\n") +
           Line("Количество треугольников неподвижных объектов:", 9, s.triangles, "\n") +
           Line("Количество вершин полигонов неподвижных объектов:", 3, s.points, "\n\n") +
           Line("Общее количество полигонов:", 47, d.polygons + s.polygons, "\n") +
           Line("Общее количество треугольников:", 39, d.triangles + s.triangles, "\n") +
           Line("Общее количество вершин полигонов:", 33, d.points + s.points, "\n\n") +
           Line("Общее количество текстур:", 42, g_LoadedTextureCount, "\n\n");
}

}  // namespace

void COrtavelDlg::OnShowStatistics() { MessageBox(StatisticsText(), "", MB_OK); }
