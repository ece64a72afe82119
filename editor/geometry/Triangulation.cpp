// Triangle lists of the drawing and of the static objects, the commands that
// show and rebuild the lists, and the solid view's occlusion test.
#include "geometry/Triangulation.h"

#include "shell/OrtavelDlg.h"

#include <algorithm>
#include <cmath>

namespace {

// The eye of the occlusion test sits at this fixed depth; the line of sight
// stops this far short of the tested point so that its own polygons do not
// hide it.
constexpr double kEyeDepth = 9999.0;
constexpr double kSightShortfall = 1.5;
// Angles at a point inside a triangle add up to a full turn.
constexpr double kFullTurnThreshold = 6.28;
// Corners are clamped to this many units so that the 64-bit plane products
// cannot overflow; no drawing reaches that far.
constexpr double kCornerLimit = 1000000.0;

// One closed polygon of a run of points: attribute slot, first point and
// closing point.
struct ClosedRun {
    int attribute;
    int first;
    int closing;
};

// Calls visit(run) for each polygon of points 1..count in order, walking the
// closing flags; points after the last closing point form no polygon.
template <class IsClosing, class Visit>
void ForEachClosedRun(int count, IsClosing isClosing, Visit visit)
{
    int first = 1;
    while (first <= count) {
        int closing = first;
        while (closing <= count && !isClosing(closing))
            ++closing;
        if (closing > count)
            return;
        visit(ClosedRun{first - 1, first, closing});
        first = closing + 1;
    }
}

// Writes the triangles of `run`, whose point j is at(j), from entry t on
// through `write(t, attribute, a, b, c)`; returns the entry after the last.
template <class PointAt, class Write>
int WriteTriangles(const ClosedRun& run, int t, PointAt at, Write write)
{
    ForEachPolygonTriangle(run.closing - run.first, at, [&](int a, int b, int c) {
        write(t++, run.attribute, run.first + a, run.first + b, run.first + c);
    });
    return t;
}

int DrawingPointLimit() { return std::clamp(g_PointCount, 0, kDrawingPointCapacity - 1); }

template <class Visit>
void ForEachDrawingPolygon(Visit visit)
{
    ForEachClosedRun(DrawingPointLimit(), [](int slot) { return g_PolygonEnd[slot] == 1; }, visit);
}

template <class Visit>
void ForEachStaticPolygon(int s, Visit visit)
{
    ForEachClosedRun(StaticPointLimit(s), [s](int row) { return g_StaticPointEnd[row][s] == 1; }, visit);
}

void WriteDrawingTriangle(int t, int attribute, int a, int b, int c)
{
    g_TrianglePolygon[t] = attribute;
    g_TriangleA[t] = a;
    g_TriangleB[t] = b;
    g_TriangleC[t] = c;
}

// Completion grows the list by its own rule and keeps what it holds.
void GrowDrawingTrianglesKeeping(int needed)
{
    if (g_TriangleCount + needed <= g_TriangleA.Size())
        return;
    int capacity = NextTriangleCapacity(g_TriangleCapacity);
    while (capacity + 1 < g_TriangleCount + needed)
        capacity = NextTriangleCapacity(capacity);
    const int kept = g_TriangleCount;
    const HeapTable1D<int> a = g_TriangleA, b = g_TriangleB, c = g_TriangleC, polygon = g_TrianglePolygon;
    ReallocateTriangleList(capacity);
    for (int t = 0; t < kept; ++t)
        WriteDrawingTriangle(t, polygon[t], a[t], b[t], c[t]);
}

// Writes the fans of the whole stream into the drawing's list as far as its
// arrays reach; returns how many triangles the stream makes.
int FillDrawingTriangles()
{
    const int room = std::min({g_TriangleA.Size(), g_TriangleB.Size(), g_TriangleC.Size(), g_TrianglePolygon.Size()});
    int* const polygon = g_TrianglePolygon.Data();
    int* const a = g_TriangleA.Data();
    int* const b = g_TriangleB.Data();
    int* const c = g_TriangleC.Data();
    int t = 0;
    ForEachDrawingPolygon([&](const ClosedRun& run) {
        const auto write = [=](int entry, int attribute, int first, int second, int third) {
            if (entry >= room)
                return;
            polygon[entry] = attribute, a[entry] = first, b[entry] = second, c[entry] = third;
        };
        t = WriteTriangles(run, t, DrawingOutline(run.first), write);
    });
    return t;
}

double Distance(double x, double y, double z, const IntCorner& p)
{
    return std::sqrt((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y) + (z - p.z) * (z - p.z));
}

double Distance(const IntCorner& p, const IntCorner& q)
{
    const double dx = static_cast<double>(p.x - q.x), dy = static_cast<double>(p.y - q.y),
                 dz = static_cast<double>(p.z - q.z);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The angle at the apex between two sides of lengths p and q facing a side
// of length opposite.
double AngleBetween(double p, double q, double opposite)
{
    return std::acos(std::clamp((p * p + q * q - opposite * opposite) / (2.0 * p * q), -1.0, 1.0));
}

bool IsDrawingSlot(int slot) { return slot >= 0 && slot < kDrawingPointCapacity; }

bool TriangleIsUsable(int t)
{
    return IsDrawingSlot(g_TrianglePolygon[t]) && IsDrawingSlot(g_TriangleA[t]) && IsDrawingSlot(g_TriangleB[t]) &&
           IsDrawingSlot(g_TriangleC[t]);
}

bool TriangleIsSkippedAsHidden(int t) { return g_PolygonHidden[g_TrianglePolygon[t]] != 0 && g_ShowHiddenPolygons != 1; }

bool AnyDrawingTriangleHides(double x, double y, double z)
{
    const int count = std::min({g_TriangleCount, g_TriangleA.Size(), g_TriangleB.Size(), g_TriangleC.Size(),
                                g_TrianglePolygon.Size()});
    for (int t = 0; t < count; ++t) {
        if (!TriangleIsUsable(t) || TriangleIsSkippedAsHidden(t))
            continue;
        if (SightCrossesTriangle(IntCornerOf(g_TriangleA[t]), IntCornerOf(g_TriangleB[t]), IntCornerOf(g_TriangleC[t]),
                                 x, y, z))
            return true;
    }
    return false;
}

}  // namespace

int RebuildTriangleCapacity(int capacity, int count)
{
    if (count <= capacity)
        return capacity;
    const int grown = capacity < kTriangleCapacityJumpLimit ? kFirstTriangleCapacity : 2 * count;
    return grown < count ? 2 * count : grown;
}

void AppendPolygonFan(int attribute, int closing)
{
    const ClosedRun run{attribute, attribute + 1, closing};
    GrowDrawingTrianglesKeeping(FanTriangleCount(run.closing - run.first));
    g_TriangleCount = WriteTriangles(run, g_TriangleCount, DrawingOutline(run.first), WriteDrawingTriangle);
}

void RebuildDrawingTriangles()
{
    g_ModelBusy = 1;
    // One walk counts and writes what fits; only a list that was too small
    // is grown and walked again, which after the first rebuild never happens
    // since the first capacity holds every fan the stream can make.
    int count = FillDrawingTriangles();
    const int capacity = RebuildTriangleCapacity(g_TriangleCapacity, count);
    if (capacity != g_TriangleCapacity) {
        ReallocateTriangleList(capacity);
        count = FillDrawingTriangles();
    }
    g_TriangleCount = count;
    g_ModelBusy = 0;
}

int StaticTriangleCount(int s)
{
    int count = 0;
    ForEachStaticPolygon(s, [&](const ClosedRun& run) { count += FanTriangleCount(run.closing - run.first); });
    return count;
}

int WriteStaticTriangles(int s, int t)
{
    const auto write = [s](int entry, int attribute, int a, int b, int c) {
        g_StaticTriangleObject[entry] = s;
        g_StaticTrianglePolygon[entry] = attribute;
        g_StaticTriangleA[entry] = a;
        g_StaticTriangleB[entry] = b;
        g_StaticTriangleC[entry] = c;
    };
    ForEachStaticPolygon(s, [&](const ClosedRun& run) { t = WriteTriangles(run, t, StaticOutline(s, run.first), write); });
    return t;
}

void RebuildStaticTriangles()
{
    g_ModelBusy = 1;
    int count = 0;
    for (int s = 0; s <= g_LastStaticObject; ++s)
        count += StaticTriangleCount(s);
    const int capacity = RebuildTriangleCapacity(g_StaticTriangleCapacity, count);
    if (capacity != g_StaticTriangleCapacity)
        ReallocateStaticTriangleList(capacity);
    int t = 0;
    for (int s = 0; s <= g_LastStaticObject; ++s)
        t = WriteStaticTriangles(s, t);
    g_StaticTriangleCount = count;
    g_StaticTrianglesThrough = g_LastStaticObject;
    g_ModelBusy = 0;
}

void AddStaticObjectTriangles(int s)
{
    if (s != g_LastStaticObject || g_StaticTrianglesThrough != s - 1) {
        RebuildStaticTriangles();
        return;
    }
    g_ModelBusy = 1;
    const int added = StaticTriangleCount(s);
    const int capacity = RebuildTriangleCapacity(g_StaticTriangleCapacity, g_StaticTriangleCount + added);
    if (capacity != g_StaticTriangleCapacity)
        GrowStaticTriangleList(capacity);
    WriteStaticTriangles(s, g_StaticTriangleCount);
    g_StaticTriangleCount += added;
    g_StaticTrianglesThrough = s;
    g_ModelBusy = 0;
}

int StaticPointLimit(int s)
{
    if (s >= g_StaticPointCount.Size() || s >= g_StaticPointEnd.Columns())
        return 0;
    return std::clamp(g_StaticPointCount[s], 0, g_StaticPointEnd.Rows() - 1);
}

TrianglePlane PlaneThrough(const IntCorner& a, const IntCorner& b, const IntCorner& c)
{
    TrianglePlane plane;
    plane.nx = a.y * (b.z - c.z) + b.y * (c.z - a.z) + c.y * (a.z - b.z);
    plane.ny = a.z * (b.x - c.x) + b.z * (c.x - a.x) + c.z * (a.x - b.x);
    plane.nz = a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y);
    plane.d = -(a.x * (b.y * c.z - c.y * b.z) + b.x * (c.y * a.z - a.y * c.z) + c.x * (a.y * b.z - b.y * a.z));
    return plane;
}

IntCorner WholeCorner(double x, double y, double z)
{
    const auto whole = [](double v) { return static_cast<std::int64_t>(std::clamp(v, -kCornerLimit, kCornerLimit)); };
    return {whole(x), whole(y), whole(z)};
}

IntCorner IntCornerOf(int slot)
{
    return WholeCorner(g_PointX[slot] - g_PointViewOffsetX[slot], g_PointY[slot] - g_PointViewOffsetY[slot],
                       g_PointZ[slot] - g_PointViewOffsetZ[slot]);
}

bool InsideByAngles(double x, double y, double z, const IntCorner& a, const IntCorner& b, const IntCorner& c)
{
    const double pa = Distance(x, y, z, a), pb = Distance(x, y, z, b), pc = Distance(x, y, z, c);
    if (pa == 0.0 || pb == 0.0 || pc == 0.0)
        return false;
    const double sum =
        AngleBetween(pa, pb, Distance(a, b)) + AngleBetween(pb, pc, Distance(b, c)) + AngleBetween(pa, pc, Distance(c, a));
    return sum > kFullTurnThreshold;
}

bool SightCrossesTriangle(const IntCorner& a, const IntCorner& b, const IntCorner& c, double x, double y, double z)
{
    const TrianglePlane plane = PlaneThrough(a, b, c);
    const double nx = static_cast<double>(plane.nx), ny = static_cast<double>(plane.ny),
                 nz = static_cast<double>(plane.nz), d = static_cast<double>(plane.d);
    // The sight runs from the eye E straight down the depth axis, so only the
    // normal's depth part meets it.
    const double depth = kEyeDepth - z - kSightShortfall;  // E - Q
    const double den = nz * depth;
    if (den == 0.0)
        return false;
    const double tau = (nx * x + ny * y + nz * kEyeDepth + d) / den;
    if (!(tau > 0.0 && tau < 1.0))
        return false;
    return InsideByAngles(x, y, kEyeDepth - tau * depth, a, b, c);
}

void COrtavelDlg::TriangulateDrawing()
{
    RebuildDrawingTriangles();
    RedrawScene();
}

void COrtavelDlg::TriangulateStaticObjects() { RebuildStaticTriangles(); }

void COrtavelDlg::OnUpdateTriangulation()
{
    if (g_ShowTriangulation == 1)
        TriangulateDrawing();
    if (g_ShowStaticTriangulation == 1)
        TriangulateStaticObjects();
}

void COrtavelDlg::IsScreenPointOccluded(double x, double y, double z)
{
    g_OccluderHit = AnyDrawingTriangleHides(x, y, z) ? 1 : 0;
}
