// Triangle lists of the drawing and of the static objects, their growth,
// the rebuild command, the solid view's occlusion test and the rule that cuts
// a polygon into triangles.
#include "PolygonStreamFixture.h"

#include "geometry/Triangulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace {

using Triangle = std::array<int, 4>;  // attribute slot, then the three corners

// Fixture over the global drawing and static-object state: SetUp saves the hidden-polygon view
// flag and the last static object index for TearDown to restore, and turns both triangulation
// views off so that no test starts with a list marked as shown.
class TriangulationTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        m_ShowHidden = g_ShowHiddenPolygons;
        m_LastStatic = g_LastStaticObject;
        g_ShowTriangulation = g_ShowStaticTriangulation = 0;
    }
    void TearDown() override
    {
        // The occlusion cases set hidden flags on the first slots; clearing them keeps a later
        // test's polygons visible.
        for (int slot = 0; slot < kTouchedSlots; ++slot)
            g_PolygonHidden[slot] = 0;
        g_ShowHiddenPolygons = m_ShowHidden;
        g_ShowTriangulation = g_ShowStaticTriangulation = 0;
        g_LastStaticObject = m_LastStatic;
        // Several tests reallocate the static point tables and fill the static list, so the count
        // is zeroed and the tables are shrunk back before the base fixture tears down.
        g_StaticTriangleCount = 0;
        AllocateEmbeddedObjectTablesAtSmallestSize();
        PolygonStreamFixture::TearDown();
    }

    // Appends points with end flag 0, so none of them closes a polygon; callers close a run by
    // setting g_PolygonEnd[g_PointCount] = 1 on its last point, which repeats the first.
    static void AddOpenRun(std::initializer_list<Point3> points)
    {
        for (const Point3& p : points) {
            AddDrawingPoint(p.x, p.y, p.z);
            g_PolygonEnd[g_PointCount] = 0;
        }
    }

    // Snapshot of the drawing's triangle list in index order as (attribute slot, A, B, C), so that
    // whole lists compare with a single EXPECT_EQ.
    static std::vector<Triangle> DrawingTriangles()
    {
        std::vector<Triangle> list;
        for (int t = 0; t < g_TriangleCount; ++t)
            list.push_back({g_TrianglePolygon[t], g_TriangleA[t], g_TriangleB[t], g_TriangleC[t]});
        return list;
    }

    int m_ShowHidden = 1;
    int m_LastStatic = -1;
};

// P, Q, R and S form a square of side 10; T sits above its top edge at (5, 15), so P, Q, R, T, S
// is a convex pentagon.
constexpr Point3 kP{0, 0, 0}, kQ{10, 0, 0}, kR{10, 10, 0}, kS{0, 10, 0}, kT{5, 15, 0};

TEST_F(TriangulationTest, RebuildCutsEveryClosedPolygonIntoFansFromItsFirstPoint)
{
    struct Case {
        const char* what;
        void (*draw)();
        std::vector<Triangle> expected;
    };
    // Corners are 1-based point slots, and the attribute slot is the point just before a polygon's
    // first corner. A triangle uses slots 1 to 4 with its closing repeat, so the next quad's
    // corners start at 5 and it carries slot 4.
    const Case cases[] = {
        {"empty drawing", [] {}, {}},
        {"one triangle", [] { AddClosedPolygon({kP, kQ, kR}); }, {{0, 1, 2, 3}}},
        {"triangle then quad",
         [] {
             AddClosedPolygon({kP, kQ, kR});
             AddClosedPolygon({kP, kQ, kR, kS});
         },
         {{0, 1, 2, 3}, {4, 5, 6, 7}, {4, 5, 7, 8}}},
        {"pentagon", [] { AddClosedPolygon({kP, kQ, kR, kT, kS}); }, {{0, 1, 2, 3}, {0, 1, 3, 4}, {0, 1, 4, 5}}},
        {"one and two points give nothing",
         [] {
             // The one-point polygon takes slots 1 and 2 and the two-point one takes 3 to 5.
             // Neither gives a triangle, so the triangle starts at 6 with slot 5.
             AddClosedPolygon({kP});
             AddClosedPolygon({kP, kQ});
             AddClosedPolygon({kP, kQ, kR});
         },
         {{5, 6, 7, 8}}},
        {"unfinished run after a triangle",
         [] {
             AddClosedPolygon({kP, kQ, kR});
             // Points 5 to 8 carry no end flag, so the rebuild leaves this run out and gives only
             // the first triangle.
             AddOpenRun({kP, kQ, kR, kS});
             g_PolygonEnd[g_PointCount + 1] = 1;  // a stale flag past the count
         },
         {{0, 1, 2, 3}}},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        c.draw();

        dlg->TriangulateDrawing();

        EXPECT_EQ(DrawingTriangles(), c.expected) << c.what;
        // The rebuild must leave g_ModelBusy at 0 after it runs, whatever the case.
        EXPECT_EQ(g_ModelBusy, 0) << c.what;
    }
}

TEST_F(TriangulationTest, CompletionWhileFanListsAreOnAddsWhatARebuildMakes)
{
    struct Case {
        int fanLists;
        int expectedCount;
    };
    // Finishing a triangle, a quad and a pentagon with fan lists on adds 1 + 2 + 3 = 6 triangles;
    // with them off, finishing adds none.
    const Case cases[] = {{1, 1 + 2 + 3}, {0, 0}};
    for (const Case& c : cases) {
        ResetDrawingState();
        g_CellsOnly = 1;
        g_FanListsEnabled = c.fanLists;
        // Each polygon is entered point by point with its first point repeated and flagged as the
        // end, then FinishPolygon runs on it.
        for (const auto& polygon : {std::vector<Point3>{kP, kQ, kR}, {kP, kQ, kR, kS}, {kP, kQ, kR, kT, kS}}) {
            for (const Point3& p : polygon)
                AddOpenRun({p});
            AddOpenRun({polygon.front()});
            g_PolygonEnd[g_PointCount] = 1;
            dlg->FinishPolygon();
        }
        ASSERT_EQ(g_TriangleCount, c.expectedCount) << c.fanLists;
        if (c.fanLists == 0)
            continue;
        // The triangles appended one polygon at a time must equal, in order and in attribute
        // slots, what a full rebuild makes from the same points.
        const std::vector<Triangle> appended = DrawingTriangles();
        dlg->TriangulateDrawing();
        EXPECT_EQ(DrawingTriangles(), appended);
    }
}

TEST_F(TriangulationTest, RebuildGrowsTheListOnlyWhenTheCountExceedsIt)
{
    struct Case {
        int capacity, count, expected;
    };
    // The cases pin the growth rule: a count that fits leaves the capacity as it is (0 for 0, 1000
    // for 1000). A count of 500 over 499 still gets kFirstTriangleCapacity, while 501 over 500
    // gets 2 × 501 = 1002 and 70000 gets 140000.
    const Case cases[] = {
        {0, 0, 0},          {0, 1, kFirstTriangleCapacity}, {499, 500, kFirstTriangleCapacity},
        {0, 70000, 140000}, {64999, 65000, 130000},         {500, 501, 1002},
        {1000, 1000, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RebuildTriangleCapacity(c.capacity, c.count), c.expected) << c.capacity << " for " << c.count;

    AddClosedPolygon({kP, kQ, kR});
    dlg->TriangulateDrawing();
    EXPECT_EQ(g_TriangleCapacity, kFirstTriangleCapacity);
    // Each triangle array holds one entry more than the capacity.
    EXPECT_EQ(g_TriangleA.Size(), kFirstTriangleCapacity + 1);
}

TEST_F(TriangulationTest, RebuildOutgrowingAnUsedListRefillsItWhole)
{
    constexpr int kCorners = 600;  // 598 triangles, more than a capacity of 500 holds
    // The list starts at the jump limit with one triangle already counted. The rebuild must grow
    // it and write from index 0, not append after the stale entry.
    ReallocateTriangleList(kTriangleCapacityJumpLimit);
    g_TriangleCount = 1;
    // Corners on a parabola: a convex outline, so its triangles are its fan.
    for (int k = 0; k < kCorners; ++k)
        AddOpenRun({{static_cast<double>(k), static_cast<double>(k * k), 0}});
    // The closing repeat of (0, 0) makes slot 601 the end, so corners 1 to 600 give a fan of 598
    // triangles and a capacity of 2 × 598 = 1196.
    AddOpenRun({{0, 0, 0}});
    g_PolygonEnd[g_PointCount] = 1;

    dlg->TriangulateDrawing();

    EXPECT_EQ(g_TriangleCapacity, 2 * (kCorners - 2));
    ASSERT_EQ(g_TriangleCount, kCorners - 2);
    for (int t = 0; t < g_TriangleCount; ++t)
        ASSERT_EQ((Triangle{g_TrianglePolygon[t], g_TriangleA[t], g_TriangleB[t], g_TriangleC[t]}),
                  (Triangle{0, 1, t + 2, t + 3}))
            << "triangle " << t;
    // This run sets end flags on slots from kTouchedSlots up to 601, so they are cleared here for
    // the tests that follow.
    for (int slot = kTouchedSlots; slot <= g_PointCount; ++slot)
        g_PolygonEnd[slot] = 0;
}

TEST_F(TriangulationTest, StaticListNumbersTheObjectsTrianglesConsecutively)
{
    // Object 0: a quad (rows 1-4, closing 5); object 1: a triangle then an
    // unfinished pair of rows.
    constexpr int kRows = 7;
    // Rows 0 to 6 for two objects. Row 0 is flagged as an end for both, so each object's first
    // polygon carries slot 0.
    ReallocateStaticPointTables(kRows, 2);
    g_StaticPointCount.Reallocate(2);
    g_LastStaticObject = 1;
    g_StaticPointCount[0] = 5;
    // Object 1 counts rows 1 to 6: a triangle on rows 1 to 3 closed at row 4, then rows 5 and 6
    // with no end flag, which give nothing.
    g_StaticPointCount[1] = 6;
    for (int s = 0; s < 2; ++s)
        g_StaticPointEnd[0][s] = 1;
    g_StaticPointEnd[5][0] = 1;
    g_StaticPointEnd[4][1] = 1;

    dlg->TriangulateStaticObjects();

    // Object 0's quad fans into two triangles and object 1's triangle follows as the third, so the
    // static list numbers triangles across objects without gaps.
    const std::vector<std::array<int, 5>> expected = {{0, 0, 1, 2, 3}, {0, 0, 1, 3, 4}, {1, 0, 1, 2, 3}};
    ASSERT_EQ(g_StaticTriangleCount, static_cast<int>(expected.size()));
    for (int t = 0; t < g_StaticTriangleCount; ++t) {
        const std::array<int, 5> got = {g_StaticTriangleObject[t], g_StaticTrianglePolygon[t], g_StaticTriangleA[t],
                                        g_StaticTriangleB[t], g_StaticTriangleC[t]};
        EXPECT_EQ(got, expected[t]) << "triangle " << t;
    }
    EXPECT_EQ(g_StaticTriangleCapacity, kFirstTriangleCapacity);
    EXPECT_EQ(g_ModelBusy, 0);
}

TEST_F(TriangulationTest, UpdateCommandRebuildsOnlyTheListsShown)
{
    struct Case {
        int showDrawing, showStatic;
        int drawingCount, staticCount;
    };
    // A stale count of 7 stays where the list is not shown.
    constexpr int kStale = 7;
    const Case cases[] = {{0, 0, kStale, kStale}, {1, 0, 1, kStale}, {0, 1, kStale, 1}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        ResetDrawingState();
        AddClosedPolygon({kP, kQ, kR});
        ReallocateStaticPointTables(5, 1);
        g_StaticPointCount.Reallocate(1);
        g_LastStaticObject = 0;
        g_StaticPointCount[0] = 4;
        // One static object holding a triangle on rows 1 to 3, closed at row 4, so a rebuild of
        // either list gives exactly one triangle.
        g_StaticPointEnd[0][0] = g_StaticPointEnd[4][0] = 1;
        g_TriangleCount = g_StaticTriangleCount = kStale;
        g_ShowTriangulation = c.showDrawing;
        g_ShowStaticTriangulation = c.showStatic;

        dlg->OnUpdateTriangulation();

        EXPECT_EQ(g_TriangleCount, c.drawingCount) << c.showDrawing << c.showStatic;
        EXPECT_EQ(g_StaticTriangleCount, c.staticCount) << c.showDrawing << c.showStatic;
    }
}

TEST_F(TriangulationTest, PlaneThroughFarCornersHoldsAllThree)
{
    struct Case {
        IntCorner a, b, c;
    };
    // In the last case the corner differences reach about 60000, so the normal's parts, as cross
    // products of such differences, pass 3e9. Every corner must still make the plane sum exactly
    // zero.
    const Case cases[] = {
        {{0, 0, 10}, {100, 0, 10}, {100, 100, 10}},
        {{2000, 2000, 2000}, {4000, 2000, 2000}, {4000, 4000, 2000}},
        {{-2000, 1500, 2000}, {2000, -1800, -1900}, {1700, 2000, 1999}},
        {{30000, -30000, 25000}, {-29000, 31000, -27000}, {28000, 29000, -30000}},
    };
    for (const Case& c : cases) {
        const TrianglePlane plane = PlaneThrough(c.a, c.b, c.c);
        for (const IntCorner& p : {c.a, c.b, c.c})
            EXPECT_EQ(plane.nx * p.x + plane.ny * p.y + plane.nz * p.z + plane.d, 0) << p.x << "," << p.y << "," << p.z;
        // The corners in each case are not on one line, so the normal must not vanish.
        EXPECT_TRUE(plane.nx != 0 || plane.ny != 0 || plane.nz != 0);
    }
}

TEST_F(TriangulationTest, PointBehindADrawnSquareIsOccluded)
{
    struct Case {
        const char* what;
        double squareAt;  // the square spans squareAt..squareAt + 100 in x and y, at depth squareAt
        Point3 point;
        int hidden;
        int showHidden;
        int occluded;
    };
    // The view runs along z, and lower z lies behind. The cases pin a margin: 1 unit behind is not
    // occluded but 2 units is. A point behind a corner is not occluded, while one behind an edge
    // or the fan's shared diagonal is. A hidden square occludes only while hidden polygons are
    // shown.
    const Case cases[] = {
        {"behind the middle", 0, {50, 50, -10}, 0, 1, 1},
        {"beside the square", 0, {150, 50, -10}, 0, 1, 0},
        {"in front of it", 0, {50, 50, 20}, 0, 1, 0},
        {"within 1.5 units behind", 0, {50, 50, -1}, 0, 1, 0},
        {"just over 1.5 units behind", 0, {50, 50, -2}, 0, 1, 1},
        {"behind a corner", 0, {0, 0, -10}, 0, 1, 0},
        {"behind an edge", 0, {50, 0, -10}, 0, 1, 1},
        {"behind the diagonal", 0, {30, 30, -10}, 0, 1, 1},
        {"behind a hidden square, hidden not shown", 0, {50, 50, -10}, 1, 0, 0},
        {"behind a hidden square, hidden shown", 0, {50, 50, -10}, 1, 1, 1},
        {"behind a square at 2000 units", 2000, {2050, 2050, 1900}, 0, 1, 1},
        {"in front of a square at 2000 units", 2000, {2050, 2050, 2100}, 0, 1, 0},
        {"beside a square at 2000 units", 2000, {2150, 2050, 1900}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        const double o = c.squareAt, z = c.squareAt;
        AddClosedPolygon({{o, o, z}, {o + 100, o, z}, {o + 100, o + 100, z}, {o, o + 100, z}});
        // The square's triangles carry attribute slot 0, which this loop covers along with its
        // corners.
        for (int slot = 0; slot < 4; ++slot)
            g_PolygonHidden[slot] = c.hidden;
        g_ShowHiddenPolygons = c.showHidden;
        dlg->TriangulateDrawing();

        dlg->IsScreenPointOccluded(c.point.x, c.point.y, c.point.z);

        EXPECT_EQ(g_OccluderHit, c.occluded) << c.what;
    }
}

TEST_F(TriangulationTest, TriangleSeenEdgeOnNeverOccludes)
{
    // A wall in the plane x = 50, standing along the line of sight.
    AddClosedPolygon({{50, 0, 100}, {50, 100, 100}, {50, 100, -100}, {50, 0, -100}});
    dlg->TriangulateDrawing();
    ASSERT_EQ(g_TriangleCount, 2);

    // The wall's triangles have zero area seen along z, so a point lying behind their line must
    // not count as covered.
    dlg->IsScreenPointOccluded(50, 50, -50);

    EXPECT_EQ(g_OccluderHit, 0);
}

TEST_F(TriangulationTest, ViewOffsetsMoveTheOccluderWithThePicture)
{
    AddClosedPolygon({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
    // Shown 200 units to the left: it now hides what lies behind x = -150.
    for (int slot = 1; slot <= g_PointCount; ++slot)
        g_PointViewOffsetX[slot] = 200.0;
    dlg->TriangulateDrawing();

    struct Case {
        double x;
        int occluded;
    };
    // With the offset the square spans -200 to -100 on screen, so -150 is behind it and 50, over
    // its unshifted place, is not.
    for (const Case& c : {Case{-150, 1}, Case{50, 0}}) {
        dlg->IsScreenPointOccluded(c.x, 50, -10);
        EXPECT_EQ(g_OccluderHit, c.occluded) << c.x;
    }
}

// ---------------------------------------------------------------------------
// The one rule for a polygon's triangles

using Outline = std::vector<OutlinePoint>;

// Runs the shared polygon rule on an outline and collects its triangles as 0-based indices into
// the outline.
std::vector<OutlineTriangle> TrianglesOf(const Outline& outline)
{
    std::vector<OutlineTriangle> triangles;
    ForEachPolygonTriangle(static_cast<int>(outline.size()), [&outline](int j) { return outline[j]; },
                           [&triangles](int a, int b, int c) { triangles.push_back({a, b, c}); });
    return triangles;
}

// Twice the area of a, b, c seen along z.
double TwiceAreaAlongZ(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c)
{
    // Positive when a, b, c turn counter-clockwise in x and y, negative when clockwise, and zero
    // when they lie on one line.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool StrictlyInside(double x, double y, const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c)
{
    const OutlinePoint p{x, y, 0};
    const double ab = TwiceAreaAlongZ(a, b, p), bc = TwiceAreaAlongZ(b, c, p), ca = TwiceAreaAlongZ(c, a, p);
    // All three signs must agree and none may be zero, so points on an edge count as outside, and
    // either winding of the triangle works.
    return (ab > 0 && bc > 0 && ca > 0) || (ab < 0 && bc < 0 && ca < 0);
}

// How often the outline winds round (x, y), seen along z.
int WindingAround(double x, double y, const Outline& outline)
{
    int winding = 0;
    for (std::size_t j = 0; j < outline.size(); ++j) {
        const OutlinePoint& p = outline[j];
        const OutlinePoint& q = outline[(j + 1) % outline.size()];
        const double side = TwiceAreaAlongZ(p, q, {x, y, 0});
        // Half-open crossing rule: an edge counts only when y lies in [p.y, q.y) or the reverse,
        // with a sign that depends on the side the point is on. An edge walked both ways, such as
        // a keyhole's cut, cancels out, and the hole, run clockwise, brings the count back to 0.
        if (p.y <= y && q.y > y && side > 0)
            ++winding;
        else if (p.y > y && q.y <= y && side < 0)
            --winding;
    }
    return winding;
}

Outline Square(double low, double high) { return {{low, low, 0}, {high, low, 0}, {high, high, 0}, {low, high, 0}}; }

// A square of 0..100 with a square hole, joined as a keyhole from the outer
// corner (0, 100) to the hole's corner (lowX, highY), the hole run the other way.
Outline Keyhole(double lowX, double highX, double lowY, double highY)
{
    // Outer square counter-clockwise (indices 0 to 3), a cut to the hole's corner, the hole
    // clockwise (4 to 8), then back to (0, 100). Ten points give eight triangles.
    return {{0, 0, 0},       {100, 0, 0},      {100, 100, 0},     {0, 100, 0},     {lowX, highY, 0},
            {highX, highY, 0}, {highX, lowY, 0}, {lowX, lowY, 0}, {lowX, highY, 0}, {0, 100, 0}};
}

Outline Reversed(Outline outline)
{
    // Keeps the first point and reverses the rest, so the outline starts at the same point but
    // runs the other way.
    std::reverse(outline.begin() + 1, outline.end());
    return outline;
}

struct OutlineCase {
    const char* what;
    Outline outline;
};

// Some outlines are degenerate (a repeated point, points on a side, all on one line, upright in
// ZX), and each must still give the plain fan with n − 2 triangles.
const OutlineCase kConvexOutlines[] = {
    {"square", Square(0, 10)},
    {"square run the other way", Reversed(Square(0, 10))},
    {"pentagon", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 15, 0}, {0, 10, 0}}},
    {"points on a side", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
    {"a repeated point", {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
    {"all on one line", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {20, 0, 0}}},
    {"upright in plane ZX", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}},
};

const OutlineCase kConcaveOutlines[] = {
    {"L", {{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}}},
    {"L from its inner corner", {{10, 10, 0}, {10, 20, 0}, {0, 20, 0}, {0, 0, 0}, {20, 0, 0}, {20, 10, 0}}},
    {"arrow", {{0, 0, 0}, {10, 5, 0}, {20, 0, 0}, {10, 20, 0}}},
    {"comb", {{0, 0, 0}, {30, 0, 0}, {30, 20, 0}, {25, 20, 0}, {25, 5, 0}, {20, 5, 0}, {20, 20, 0}, {10, 20, 0},
              {10, 5, 0}, {5, 5, 0}, {5, 20, 0}, {0, 20, 0}}},
    {"notch with points on its sides", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {20, 20, 0}, {15, 20, 0}, {10, 10, 0},
                                        {5, 20, 0}, {0, 20, 0}, {0, 10, 0}}},
    {"notch with a repeated point", {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {10, 10, 0}, {10, 10, 0}, {0, 20, 0}}},
    {"keyhole", Keyhole(40, 80, 20, 60)},
    {"keyhole with a long cut", Keyhole(60, 90, 10, 30)},
    {"keyhole with a thin hole", Keyhole(10, 90, 49, 51)},
    {"keyhole run the other way", Reversed(Keyhole(40, 80, 20, 60))},
    {"keyhole with its hole on the outline's corner line", Keyhole(20, 40, 60, 80)},
};

TEST_F(TriangulationTest, ConvexOutlinesKeepTheFanFromTheirFirstPoint)
{
    for (const OutlineCase& c : kConvexOutlines) {
        const std::vector<OutlineTriangle> triangles = TrianglesOf(c.outline);
        // Each convex case must give exactly n − 2 triangles (0, t + 1, t + 2), including those
        // with zero area.
        ASSERT_EQ(triangles.size(), c.outline.size() - 2) << c.what;
        for (std::size_t j = 0; j < triangles.size(); ++j) {
            const int t = static_cast<int>(j);
            EXPECT_EQ(triangles[j].a, 0) << c.what << " " << t;
            EXPECT_EQ(triangles[j].b, t + 1) << c.what << " " << t;
            EXPECT_EQ(triangles[j].c, t + 2) << c.what << " " << t;
        }
    }
}

TEST_F(TriangulationTest, ConcaveOutlinesAreCoveredExactlyOnceByTheirTriangles)
{
    for (const OutlineCase& c : kConcaveOutlines) {
        const Outline& o = c.outline;
        const std::vector<OutlineTriangle> triangles = TrianglesOf(o);
        ASSERT_EQ(triangles.size(), o.size() - 2) << c.what;
        double outlineArea = 0.0;
        // The fan's summed twice-areas give twice the outline's signed area; its sign is the
        // outline's winding.
        for (std::size_t j = 1; j + 1 < o.size(); ++j)
            outlineArea += TwiceAreaAlongZ(o[0], o[j], o[j + 1]);
        for (const OutlineTriangle& t : triangles)
            EXPECT_GE(TwiceAreaAlongZ(o[t.a], o[t.b], o[t.c]) * outlineArea, 0.0)
                << c.what << ": every triangle keeps the outline's winding";
        // Samples off every edge: inside the outline exactly one triangle
        // holds each, outside none.
        for (double y = 0.37; y < 100; y += 1.5) {
            for (double x = 0.29; x < 100; x += 1.5) {
                int holders = 0;
                for (const OutlineTriangle& t : triangles)
                    holders += StrictlyInside(x, y, o[t.a], o[t.b], o[t.c]) ? 1 : 0;
                // Exactly one holder inside and none outside means the triangles neither overlap
                // nor leave gaps at any sample.
                ASSERT_EQ(holders, WindingAround(x, y, o) != 0 ? 1 : 0) << c.what << " at " << x << "," << y;
            }
        }
    }
}

// Star-shaped outlines round (50, 50) with whole radii drawn at random and
// every fifth point repeated, and keyholes with holes anywhere inside.
std::vector<Outline> GeneratedOutlines()
{
    // A fixed seed gives the same 120 outlines on every run: 60 stars, each followed by a keyhole.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> corners(4, 24), radius(5, 45), side(1, 40);
    std::vector<Outline> outlines;
    for (int n = 0; n < 60; ++n) {
        const int k = corners(random);
        Outline star;
        for (int j = 0; j < k; ++j) {
            // Index 4, 9 and so on repeat the previous point; a repeat always has a point before
            // it, since j is at least 4.
            if (j % 5 == 4) {
                star.push_back(star.back());
                continue;
            }
            const double angle = 2.0 * std::numbers::pi * j / k, r = radius(random);
            // The angles rise with j and the radius stays between 5 and 45, so every star lies
            // within 5 to 95 around (50, 50) on whole coordinates.
            star.push_back({50.0 + std::round(r * std::cos(angle)), 50.0 + std::round(r * std::sin(angle)), 0});
        }
        outlines.push_back(star);
        const double lowX = side(random), lowY = side(random);
        // The hole starts at 1 to 40 and spans 6 to 45, so it ends at most at 85, inside the outer
        // square.
        outlines.push_back(Keyhole(lowX, lowX + side(random) + 5, lowY, lowY + side(random) + 5));
    }
    return outlines;
}

TEST_F(TriangulationTest, GeneratedOutlinesAreCoveredExactlyOnceByTheirTriangles)
{
    int outline = 0;
    for (const Outline& o : GeneratedOutlines()) {
        ++outline;
        const std::vector<OutlineTriangle> triangles = TrianglesOf(o);
        ASSERT_EQ(triangles.size(), o.size() - 2) << "outline " << outline;
        // Offsets no whole-numbered edge passes through.
        for (double y = 0.3183; y < 100; y += 2.3) {
            for (double x = 0.2718; x < 100; x += 2.3) {
                const int winding = WindingAround(x, y, o);
                int holders = 0;
                for (const OutlineTriangle& t : triangles)
                    holders += StrictlyInside(x, y, o[t.a], o[t.b], o[t.c]) ? 1 : 0;
                ASSERT_EQ(holders, winding != 0 ? 1 : 0) << "outline " << outline << " at " << x << "," << y;
            }
        }
    }
}

// The edges of an outline's triangles flagged as its sides, as corner pairs
// in the order the triangle runs them.
std::vector<std::pair<int, int>> SidesOf(const Outline& outline)
{
    std::vector<std::pair<int, int>> sides;
    // Flag n marks the edge from corners[n] to corners[(n + 1) % 3], so each side is recorded in
    // the direction its triangle runs it.
    ForEachPolygonTriangleWithSides(static_cast<int>(outline.size()), [&outline](int j) { return outline[j]; },
                                    [&sides](int a, int b, int c, const TriangleSides& flags) {
                                        const int corners[] = {a, b, c};
                                        for (int n = 0; n < 3; ++n)
                                            if (flags.side[n])
                                                sides.emplace_back(corners[n], corners[(n + 1) % 3]);
                                    });
    return sides;
}

// Whether the outline's area lies on one hand of the segment p-q only, seen
// a little to either side of its middle.
bool Parts(const Outline& outline, const OutlinePoint& p, const OutlinePoint& q)
{
    constexpr double kStep = 0.01;
    const double length = std::hypot(q.x - p.x, q.y - p.y);
    const double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
    // Unit normal of p-q scaled to 0.01. For the square's bottom side from (0, 0) to (10, 0), the
    // samples are (5, 0.01), which is inside, and (5, -0.01), which is outside, so it parts. A
    // keyhole's cut has inside on both hands and does not.
    const double nx = -(q.y - p.y) / length * kStep, ny = (q.x - p.x) / length * kStep;
    return (WindingAround(mx + nx, my + ny, outline) != 0) != (WindingAround(mx - nx, my - ny, outline) != 0);
}

// Drawn from its sides alone, a concave outline shows the lines between its
// inside and its outside and nothing else: no cut between two triangles, no
// keyhole's cut to its opening, and every edge that parts inside from
// outside once.
TEST_F(TriangulationTest, TheSidesOfAConcaveOutlinesTrianglesPartItsInsideFromItsOutside)
{
    for (const OutlineCase& c : kConcaveOutlines) {
        const Outline& o = c.outline;
        const int k = static_cast<int>(o.size());
        const std::vector<std::pair<int, int>> sides = SidesOf(o);
        for (const auto& [a, b] : sides)
            EXPECT_TRUE(Parts(o, o[a], o[b])) << c.what << ": side " << a << "-" << b;
        for (int j = 0; j < k; ++j) {
            const int next = (j + 1) % k;
            // Parts divides by the edge's length, so zero-length edges from repeated points are
            // ruled out first and must stay unflagged.
            const bool parts = (o[j].x != o[next].x || o[j].y != o[next].y) && Parts(o, o[j], o[next]);
            // A side may be flagged in either direction, since a triangle can run it either way
            // round.
            const auto flagged = std::count_if(sides.begin(), sides.end(), [&](const std::pair<int, int>& s) {
                return (s.first == j && s.second == next) || (s.first == next && s.second == j);
            });
            EXPECT_EQ(flagged, parts ? 1 : 0) << c.what << ": edge " << j;
        }
    }
}

TEST_F(TriangulationTest, AKeyholeInAnyPlaneIsCutIntoAsManyTrianglesAsAnyPolygon)
{
    // The keyhole turned into planes ZX and YZ keeps its triangles' corners.
    const Outline flat = Keyhole(40, 80, 20, 60);
    Outline zx, yz;
    for (const OutlinePoint& p : flat) {
        // The ZX copy maps (x, y) to (x, 7, y) and the YZ copy maps it to (-3, x, y). The indices
        // stay the same, so their triangles can be measured on the flat outline.
        zx.push_back({p.x, 7, p.y});
        yz.push_back({-3, p.x, p.y});
    }
    const std::vector<OutlineTriangle> inPlane = TrianglesOf(flat);
    for (const Outline* turned : {&zx, &yz}) {
        const std::vector<OutlineTriangle> triangles = TrianglesOf(*turned);
        ASSERT_EQ(triangles.size(), inPlane.size());
        double covered = 0.0;
        for (const OutlineTriangle& t : triangles) {
            const OutlinePoint &a = flat[t.a], &b = flat[t.b], &c = flat[t.c];
            covered += std::fabs(TwiceAreaAlongZ(a, b, c)) / 2;
        }
        // The summed triangle areas must equal the keyhole's area, 100 × 100 − 40 × 40 = 8400, so
        // the turned copies must neither lose nor double any part.
        EXPECT_DOUBLE_EQ(covered, 100.0 * 100.0 - 40.0 * 40.0);
    }
}

TEST_F(TriangulationTest, TheListsAndTheLineOfSightSeeThroughAKeyholesOpening)
{
    const Outline keyhole = Keyhole(40, 80, 20, 60);
    std::vector<Point3> points;
    for (const OutlinePoint& p : keyhole)
        points.push_back({p.x, p.y, 0});
    AddClosedPolygon(points);
    dlg->TriangulateDrawing();
    // The keyhole has 10 points, so the drawing list gets 8 triangles, the same count as any other
    // polygon.
    ASSERT_EQ(g_TriangleCount, static_cast<int>(keyhole.size()) - 2);

    struct SightCase {
        double x, y;
        int occluded;
    };
    // The first three points lie inside the hole (40 to 80 by 20 to 60) and are seen through it.
    // The last four lie behind the solid ring and are occluded.
    const SightCase kCases[] = {
        {60, 40, 0}, {45, 25, 0}, {75, 55, 0}, {20, 40, 1}, {90, 90, 1}, {60, 10, 1}, {60, 80, 1}};
    for (const SightCase& c : kCases) {
        dlg->IsScreenPointOccluded(c.x, c.y, -10);
        EXPECT_EQ(g_OccluderHit, c.occluded) << c.x << "," << c.y;
    }
}

}  // namespace
