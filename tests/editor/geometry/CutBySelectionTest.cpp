// The cut by selection in the running main window: which cutter edges pierce
// a wall and where, the keyhole outline that replaces the wall, the values
// the rebuilt wall keeps, and the refusals when a table has no room.
#include "BoxFaces.h"
#include "PolygonStreamFixture.h"

#include "shell/PointStream.h"
#include "shell/Capacity.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A square wall in plane z = 0 with its diagonal along y = x.
constexpr double kWallHalf = 50.0;

// The opening a box x 40..80, y 100..140 makes in a 200 x 200 wall; no corner
// lies on the wall's diagonal.
constexpr double kBoxLeft = 40.0, kBoxRight = 80.0, kBoxTop = 100.0, kBoxBottom = 140.0;
constexpr int kBoxPoints = 6 * 5;
// Four own points, the opening's corner, three hops and the corner again, a
// second copy of the bridge point and the closing point.
constexpr int kRebuiltBigWallPoints = 4 + 5 + 1 + 1;

Point3 AsGiven(const Point3& p) { return p; }
// The same figure with the wall in plane ZX: its depth runs along y.
Point3 InPlaneZX(const Point3& p) { return {p.x, p.z, p.y}; }

class CutBySelectionTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        m_SnapButton = g_Palette.ShowSnapPointsButton;
        g_Palette.ShowSnapPointsButton = BUTTON_UP;
    }
    void TearDown() override
    {
        // The keyhole test marks its wall; the cut carries the marks along.
        for (int slot = 0; slot < kTouchedSlots; ++slot) {
            g_PolygonHidden[slot] = VISIBLE;
            g_PolygonTransparent[slot] = g_PolygonLit[slot] = 0;
        }
        g_Palette.ShowSnapPointsButton = m_SnapButton;
        g_SnapPointCount = 0;
        PolygonStreamFixture::TearDown();
    }

    static int AddSquareWall(double low, double high)
    {
        return AddClosedPolygon({{low, low, 0}, {high, low, 0}, {high, high, 0}, {low, high, 0}});
    }

    // The six faces of a box through z = 0 from z = -10 to z = 10, selected,
    // each point placed by `place`. Returns the first point of its first face.
    static int AddSelectedBox(double l = kBoxLeft, double r = kBoxRight, double t = kBoxTop, double b = kBoxBottom,
                              Point3 (*place)(const Point3&) = AsGiven)
    {
        std::vector<std::vector<Point3>> faces = BoxFaces<Point3>(l, r, t, b, -10, 10);
        const int first = g_PointCount + 1;
        for (auto& face : faces) {
            for (Point3& p : face)
                p = place(p);
            const int start = AddClosedPolygon({face[0], face[1], face[2], face[3]});
            SelectPolygon(start);
        }
        return first;
    }

    static Point3 PointAt(int slot) { return {g_PointX[slot], g_PointY[slot], g_PointZ[slot]}; }
    static bool Same(const Point3& a, const Point3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    static int SnapPointsAt(const Point3& p)
    {
        int count = 0;
        for (int k = 1; k <= g_SnapPointCount; ++k)
            count += Same({g_SnapPointX[k], g_SnapPointY[k], g_SnapPointZ[k]}, p) ? 1 : 0;
        return count;
    }

    int m_SnapButton = BUTTON_UP;
};

// ---------------------------------------------------------------------------
// Piercing points: one selected triangle against a wall of +-50

struct PiercingCase {
    const char* name;
    std::vector<Point3> cutter;
    std::vector<Point3> piercings;  // the snap points the cut adds before the wall's corners
};

TEST_F(CutBySelectionTest, OnlyEdgesStrictlyThroughTheWallAndInsideItsTrianglesPierceIt)
{
    const std::vector<PiercingCase> cases = {
        {"beside the wall", {{10, 20, 5}, {10, 20, 15}, {10, 30, 15}}, {}},
        {"ends on the plane", {{10, 20, 0}, {10, 20, 6}, {10, 30, 6}}, {}},
        // Tested as the edge from (0, 5, -3) to (0, 5, 3).
        {"truncated first", {{0.9, 5, -3}, {0.9, 5, 3}, {0.9, 20, 3}}, {{0, 5, 0}, {0, 12.5, 0}}},
        // (10, 10) lies on the diagonal both fan triangles share.
        {"on the diagonal", {{10, 10, -3}, {10, 10, 3}, {10, 30, 3}}, {{10, 10, 0}, {10, 10, 0}, {10, 20, 0}}},
        // (-50, -50) is a wall corner: no angle there.
        {"through a corner", {{-50, -50, -3}, {-50, -50, 3}, {-30, -50, 3}}, {{-40, -50, 0}}},
    };
    for (const PiercingCase& c : cases) {
        ResetDrawingState();
        g_SnapPointCount = 0;
        AddSquareWall(-kWallHalf, kWallHalf);
        const int cutter = AddClosedPolygon({c.cutter[0], c.cutter[1], c.cutter[2]});
        SelectPolygon(cutter);

        dlg->OnCutBySelection();

        const int n = static_cast<int>(c.piercings.size());
        ASSERT_EQ(g_SnapPointCount, n == 0 ? 0 : n + 4) << c.name;
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(g_SnapPointX[k + 1], c.piercings[k].x) << c.name << " piercing " << k;
            EXPECT_EQ(g_SnapPointY[k + 1], c.piercings[k].y) << c.name << " piercing " << k;
            EXPECT_EQ(g_SnapPointZ[k + 1], c.piercings[k].z) << c.name << " piercing " << k;
        }
        // The cutter moved up to the front and is still selected.
        EXPECT_TRUE(Same(PointAt(1), n == 0 ? Point3{-kWallHalf, -kWallHalf, 0} : c.cutter[0])) << c.name;
        const int cutterAttribute = n == 0 ? 5 : 0;
        EXPECT_EQ(g_PolygonSelected[cutterAttribute], MARK_SELECTED) << c.name;
        EXPECT_EQ(g_AnyPolygonSelected, 1) << c.name;
        EXPECT_EQ(g_Palette.ShowSnapPointsButton, n == 0 ? BUTTON_UP : BUTTON_DOWN) << c.name;
        EXPECT_EQ(g_DrawingPlane, PLANE_YX) << c.name << ": a view in a plane stays";
        if (n == 0) {
            EXPECT_EQ(g_PointCount, 9) << c.name << ": nothing changes";
        }
    }
}

// ---------------------------------------------------------------------------
// The keyhole

TEST_F(CutBySelectionTest, BoxThroughAWallLeavesAKeyholeWallBehindTheSelectedBox)
{
    const int wall = AddSquareWall(0, 200);
    g_PolygonTransparent[wall - 1] = 1;
    g_PolygonLit[wall - 1] = 1;
    for (int p = wall; p <= wall + 4; ++p)
        g_PointColorR[p] = 0.2, g_PointColorG[p] = 0.4, g_PointColorB[p] = 0.6, g_PointBlend[p] = 0.5;
    // A hidden wall is cut too, and its rebuilt copy stays hidden.
    for (int slot = wall - 1; slot < wall + 4; ++slot)
        g_PolygonHidden[slot] = HIDDEN;
    AddSelectedBox();
    g_DrawingPlane = PLANE_FREE;

    dlg->OnCutBySelection();

    ASSERT_EQ(g_PointCount, kBoxPoints + kRebuiltBigWallPoints);
    for (int slot = 0; slot < kBoxPoints; ++slot) {
        if (g_PolygonEnd[slot + 1] != 1) {
            EXPECT_EQ(g_PolygonSelected[slot], MARK_SELECTED) << "box slot " << slot;
        }
    }
    EXPECT_TRUE(Same(PointAt(1), {kBoxLeft, kBoxTop, -10}));

    // Wall corner (0, 200) is nearest to the opening corner (40, 140).
    const int first = kBoxPoints + 1;
    const std::vector<Point3> own = {{0, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}};
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(Same(PointAt(first + k), own[k])) << "own point " << k;
    // The opening runs against the wall's own winding, so that the outline
    // leaves it out.
    const std::vector<Point3> opening = {
        {kBoxLeft, kBoxBottom, 0}, {kBoxRight, kBoxBottom, 0}, {kBoxRight, kBoxTop, 0},
        {kBoxLeft, kBoxTop, 0},    {kBoxLeft, kBoxBottom, 0},
    };
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(Same(PointAt(first + 4 + k), opening[k])) << "opening point " << k;
    EXPECT_TRUE(Same(PointAt(first + 9), own[3]));
    EXPECT_TRUE(Same(PointAt(first + 10), own[0]));

    for (int p = first; p <= g_PointCount; ++p) {
        EXPECT_EQ(g_PolygonEnd[p], p == g_PointCount ? 1 : 0) << p;
        EXPECT_EQ(g_PointSelected[p], MARK_NONE) << p;
        EXPECT_EQ(g_PolygonSelected[p - 1], MARK_NONE) << p;
        EXPECT_EQ(g_PolygonHidden[p - 1], HIDDEN) << p;
        EXPECT_EQ(g_PointColorB[p], 0.6) << p;
        EXPECT_EQ(g_PointBlend[p], 0.5) << p;
        EXPECT_GE(g_PointCellU[p], 0.0) << p;
        EXPECT_LE(g_PointCellU[p], 20.0) << p;
    }
    double maxCellU = 0.0, maxCellV = 0.0;
    for (int p = first; p <= g_PointCount; ++p)
        maxCellU = std::max(maxCellU, g_PointCellU[p]), maxCellV = std::max(maxCellV, g_PointCellV[p]);
    EXPECT_EQ(maxCellU, 20.0) << "one cell per 10 units";
    EXPECT_EQ(maxCellV, 20.0) << "one cell per 10 units";
    EXPECT_EQ(g_PolygonTransparent[first - 1], 1);
    EXPECT_EQ(g_PolygonLit[first - 1], 1);
    EXPECT_EQ(g_PolygonTextured[first - 1], 0);
    EXPECT_EQ(g_PolygonLightmap[first - 1], -1);

    // Every opening corner twice (two box faces meet there), every wall corner once.
    EXPECT_EQ(g_SnapPointCount, 8 + 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(SnapPointsAt(opening[k]), 2);
    for (const Point3& corner : own)
        EXPECT_EQ(SnapPointsAt(corner), 1);
    EXPECT_EQ(g_TriangleCount, 6 * 2 + (kRebuiltBigWallPoints - 1 - 2));
    EXPECT_EQ(g_DrawingPlane, PLANE_ZX) << "a free view turns to plane ZX";
}

// Boxes of many sizes and places through a wall of 0..200: some corners lie
// on the diagonal the wall's two triangles share, where a cutter edge
// pierces both and its corner is listed twice.
struct BoxCase {
    double left, right, top, bottom;
    Point3 (*place)(const Point3&);
};
const BoxCase kBoxes[] = {
    {40, 80, 100, 140, AsGiven},    {10, 30, 10, 190, AsGiven},    {150, 190, 5, 25, AsGiven},
    {60, 140, 60, 140, AsGiven},    {40, 80, 80, 120, AsGiven},    {100, 160, 40, 100, AsGiven},
    {120, 121, 30, 31, AsGiven},    {5, 195, 90, 110, AsGiven},    {60, 140, 60, 140, InPlaneZX},
    {130, 170, 20, 130, InPlaneZX}, {20, 60, 60, 100, InPlaneZX},  {100, 140, 110, 150, AsGiven},
};

// Twice the area of triangle a, b, c along the wall's normal.
double TwiceArea(const Point3& a, const Point3& b, const Point3& c, const Point3& normal)
{
    const Point3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
    return normal.x * (u.y * v.z - u.z * v.y) + normal.y * (u.z * v.x - u.x * v.z) + normal.z * (u.x * v.y - u.y * v.x);
}

TEST_F(CutBySelectionTest, EveryBoxThroughAWallLeavesAnOutlineRoundAllItsCornersAndExactlyTheRestOfTheWall)
{
    for (const BoxCase& c : kBoxes) {
        const std::string name = std::to_string(c.left) + ".." + std::to_string(c.right) + " x " +
                                 std::to_string(c.top) + ".." + std::to_string(c.bottom);
        ResetDrawingState();
        g_SnapPointCount = 0;
        const Point3 o = c.place({0, 0, 0}), x = c.place({200, 0, 0}), xy = c.place({200, 200, 0}),
                     y = c.place({0, 200, 0});
        AddClosedPolygon({o, x, xy, y});
        AddSelectedBox(c.left, c.right, c.top, c.bottom, c.place);

        dlg->OnCutBySelection();

        ASSERT_EQ(g_PointCount, kBoxPoints + kRebuiltBigWallPoints) << name;
        const int attribute = kBoxPoints, first = attribute + 1;
        const Point3 corners[] = {
            {c.left, c.top, 0}, {c.right, c.top, 0}, {c.right, c.bottom, 0}, {c.left, c.bottom, 0}};
        for (const Point3& corner : corners) {
            int visits = 0;
            for (int p = first; p < g_PointCount; ++p)
                visits += Same(PointAt(p), c.place(corner)) ? 1 : 0;
            EXPECT_GE(visits, 1) << name << ": corner " << corner.x << "," << corner.y;
        }

        const Point3 normal = c.place({0, 0, 1});
        double covered = 0.0, signedSum = 0.0;
        int triangles = 0;
        for (int t = 0; t < g_TriangleCount; ++t) {
            if (g_TrianglePolygon[t] != attribute)
                continue;
            ++triangles;
            const double area =
                TwiceArea(PointAt(g_TriangleA[t]), PointAt(g_TriangleB[t]), PointAt(g_TriangleC[t]), normal) / 2;
            covered += std::fabs(area);
            signedSum += area;
        }
        EXPECT_EQ(triangles, kRebuiltBigWallPoints - 1 - 2) << name;
        const double expected = 200.0 * 200.0 - (c.right - c.left) * (c.bottom - c.top);
        EXPECT_NEAR(covered, expected, 1e-6) << name;
        EXPECT_NEAR(std::fabs(signedSum), covered, 1e-6) << name << ": no triangle overlaps another";
    }
}

TEST_F(CutBySelectionTest, TexturedWallKeepsItsTextureItsLayoutAndTheMappingParameters)
{
    g_CurrentTexture = kTextureBmp;
    g_TextureMapping.Replication = REPLICATE_BY_COUNT;
    g_TextureMapping.CountAcross = 2.0;
    g_TextureMapping.CountDown = 3.0;
    const int wall = AddSquareWall(0, 200);
    dlg->FinishPolygon();
    ASSERT_EQ(g_PolygonTextured[wall - 1], 1);
    std::vector<std::pair<double, double>> before;
    for (int p = wall; p < wall + 4; ++p)
        before.emplace_back(g_PointTexU[p], g_PointTexV[p]);
    const unsigned int texture = g_PolygonTextureId[wall - 1];
    // The dialog's parameters now differ from the wall's.
    g_TextureMapping = TextureMapping{};
    const TextureMapping dialog = g_TextureMapping;
    AddSelectedBox();

    dlg->OnCutBySelection();

    ASSERT_EQ(g_PointCount, kBoxPoints + kRebuiltBigWallPoints);
    const int first = kBoxPoints + 1;
    EXPECT_EQ(g_PolygonTextured[first - 1], 1);
    EXPECT_EQ(g_PolygonTexture[first - 1], kTextureBmp);
    EXPECT_EQ(g_PolygonTextureId[first - 1], texture);
    EXPECT_EQ(g_LoadedTextureCount, 1) << "no second upload";
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(g_PointTexU[first + k], before[k].first) << k;
        EXPECT_DOUBLE_EQ(g_PointTexV[first + k], before[k].second) << k;
    }
    // The coordinates run linearly across the wall: the opening corner
    // (40, 140) lies a fifth across and seven tenths down.
    const int bridge = first + 4;
    EXPECT_DOUBLE_EQ(g_PointTexU[bridge], before[0].first + 0.2 * (before[1].first - before[0].first));
    EXPECT_DOUBLE_EQ(g_PointTexV[bridge], before[0].second + 0.7 * (before[3].second - before[0].second));
    EXPECT_EQ(g_TextureMapping.Replication, dialog.Replication);
    EXPECT_EQ(g_TextureMapping.CountAcross, dialog.CountAcross);
    EXPECT_EQ(g_TextureMapping.CountDown, dialog.CountDown);
}

// ---------------------------------------------------------------------------
// Refusals

TEST_F(CutBySelectionTest, CutWithoutRoomInATableIsRefusedWithItsBoxAndChangesNothing)
{
    struct Case {
        const char* name;
        int snapPointsBefore;
        int pointCountBefore;  // 0: the wall and the box alone
        std::string box;
    };
    const int room = DrawingPointRoom();
    const std::vector<Case> cases = {
        // Twelve snap points are needed, eleven are free.
        {"snap points", kSnapPointCapacity - 11, 0, CapacityRefusalText(kSnapPointCapacity, kSnapPointsTableName)},
        {"stream", 0, room - kRebuiltBigWallPoints + 1, CapacityRefusalText(room, kDrawingPointsTableName)},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        g_SnapPointCount = c.snapPointsBefore;
        const int wall = AddSquareWall(0, 200);
        const int box = AddSelectedBox();
        // Slots behind the box stay an unclosed run, which no walk enters.
        if (c.pointCountBefore != 0)
            g_PointCount = c.pointCountBefore;
        const int before = g_PointCount;
        responder.ExpectMessageBox(c.box, IDOK, MB_ICONSTOP);

        dlg->OnCutBySelection();

        EXPECT_TRUE(responder.AllConsumed()) << c.name;
        EXPECT_EQ(g_PointCount, before) << c.name;
        EXPECT_EQ(g_SnapPointCount, c.snapPointsBefore) << c.name;
        EXPECT_EQ(g_PolygonSelected[wall - 1], MARK_NONE) << c.name;
        EXPECT_EQ(g_PolygonSelected[box - 1], MARK_SELECTED) << c.name;
        EXPECT_EQ(g_Palette.ShowSnapPointsButton, BUTTON_UP) << c.name;
        g_PointCount = 0;
    }
}

// A wall of +-50 and a zigzag that passes through it at each of its edges;
// returns the zigzag's first point.
int AddZigzagThroughOneWall()
{
    CutBySelectionTest::AddClosedPolygon({{-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}});
    std::vector<Point3> zigzag;
    for (int i = 0; i <= kCutPiercingCapacity + 1; ++i)
        zigzag.push_back({5.0, -40.0 + 0.7 * i, i % 2 == 0 ? -1.0 : 1.0});
    return CutBySelectionTest::AddClosedPolygon(zigzag);
}

// One more small wall than a cut opens, stacked along z, and an upright
// triangle through all of them; returns the triangle's first point.
int AddTriangleThroughStackedWalls()
{
    const int walls = kCutHostCapacity + 1;
    for (int k = 1; k <= walls; ++k)
        CutBySelectionTest::AddClosedPolygon({{-10, -10, double(k)}, {10, -10, double(k)}, {0, 10, double(k)}});
    return CutBySelectionTest::AddClosedPolygon({{0, 0, 0}, {0, 0, walls + 1.0}, {0, 5, walls + 1.0}});
}

TEST_F(CutBySelectionTest, CutNeedingMoreThanItsWorkingTablesHoldIsRefusedWhole)
{
    struct Case {
        const char* name;
        int (*build)();
        std::string box;
    };
    const std::vector<Case> cases = {
        {"piercing points", AddZigzagThroughOneWall,
         CapacityRefusalText(kCutPiercingCapacity, "точки выреза в одном полигоне")},
        {"hosts", AddTriangleThroughStackedWalls, CapacityRefusalText(kCutHostCapacity, "прорезаемые полигоны")},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        const int cutter = c.build();
        SelectPolygon(cutter);
        const int before = g_PointCount;
        responder.ExpectMessageBox(c.box, IDOK, MB_ICONSTOP);

        dlg->OnCutBySelection();

        EXPECT_TRUE(responder.AllConsumed()) << c.name;
        EXPECT_EQ(g_PointCount, before) << c.name;
        EXPECT_EQ(g_SnapPointCount, 0) << c.name;
        EXPECT_EQ(g_PolygonSelected[cutter - 1], MARK_SELECTED) << c.name;
        EXPECT_EQ(g_PolygonSelected[0], MARK_NONE) << c.name << ": no wall is marked for deletion";
        ClearSlots(0, g_PointCount + 1);
        g_PointCount = 0;
    }
}

}  // namespace
