// Moving, rotating, welding and extruding in the running main window: the
// tools driven by real mouse events where their path matters, the weld
// checked against the pairwise rule, and the removal of points a vertex move
// lays onto their successors.
#include "PolygonStreamFixture.h"
#include "WeldPlaces.h"

#include "shell/PointStream.h"
#include "geometry/PointWeld.h"
#include "platform/qt/testing/TestSupport.h"
#include "shell/Capacity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::test::MouseAction;

// ---------------------------------------------------------------------------
// The weld against the pairwise rule

using namespace weld_test;

// Clusters of points spread about a tenth of a unit, so that many but not
// all lie within reach, with a few non-finite and far-away points.
std::vector<Place> ClusteredCloud(int count, unsigned seed)
{
    // Every seventh point starts a new cluster centre, so points come in runs of seven scattered
    // with a 0.08 deviation on each axis. oddOne draws 0..99, so each of the three odd cases hits
    // about one point in a hundred.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> centre(-50.0, 50.0);
    std::normal_distribution<double> spread(0.0, 0.08);
    std::uniform_int_distribution<int> oddOne(0, 99);
    std::vector<Place> cloud;
    // Only read after the first pass sets it, because i = 0 always satisfies i % 7 == 0.
    Place c{};
    for (int i = 0; i < count; ++i) {
        if (i % 7 == 0)
            c = {centre(random), centre(random), centre(random), 0.0, 0.0, 0.0};
        // The last three components carry the point's index, so every point differs from the
        // others there even when its first three coincide.
        Place p{c[0] + spread(random), c[1] + spread(random), c[2] + spread(random), double(i), -double(i), 0.5};
        const int odd = oddOne(random);
        if (odd == 0)
            p[1] = std::numeric_limits<double>::quiet_NaN();
        else if (odd == 1)
            p[0] = std::numeric_limits<double>::infinity();
        else if (odd == 2)
            p[2] = 3.0e8 + spread(random);  // beyond the hashed range, with neighbours
        cloud.push_back(p);
    }
    return cloud;
}

// Each cloud is welded twice, once by the pairwise rule and once by the hashed weld, and every
// point must come out with the same bits. The moved count makes the comparison meaningful: it must
// be neither zero nor the whole cloud.
TEST(WeldTest, TheHashedWeldGivesEveryPointWhereThePairwiseRulePutsIt)
{
    struct CloudCase {
        int count;
        unsigned seed;
    };
    for (const CloudCase c : {CloudCase{60, 1}, CloudCase{700, 2}, CloudCase{3000, 3}}) {
        const std::vector<Place> cloud = ClusteredCloud(c.count, c.seed);
        const std::vector<Place> pairwise = Welded(cloud, WeldStreamPointsPairwise);
        const std::vector<Place> hashed = Welded(cloud, WeldStreamPoints);
        int moved = 0;
        for (int i = 0; i < c.count; ++i) {
            // The message numbers points from 1.
            EXPECT_TRUE(SameBits(hashed[i], pairwise[i])) << "point " << i + 1 << " of " << c.count;
            // A point counts as moved when the pairwise weld changed any bit of it.
            moved += SameBits(pairwise[i], cloud[i]) ? 0 : 1;
        }
        EXPECT_GT(moved, 0) << c.count << ": the cloud has points within reach";
        EXPECT_LT(moved, c.count) << c.count;
    }
}

// ---------------------------------------------------------------------------

class MoveRotateWeldTest : public PolygonStreamFixture {
protected:
    // Tool state is reset after the fixture's own setup, so every test begins from the same tool
    // defaults.
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        ResetTools();
    }
    // Also called at the top of each case loop, because a drag in an earlier case leaves these
    // globals changed. Only field 2 gets a live button; the rotation tests read and lock that
    // field.
    void ResetTools()
    {
        g_LeftDragState = DRAG_NONE;
        g_Palette.ExtrudeToolButton = BUTTON_UP;
        g_MoveWholePolygons = 1;
        g_MoveDragMoved = 1;
        g_RotationTarget = ROTATE_POLYGONS;
        g_RotationAngle = 0.0;
        g_RotationTypedStep = 0.0;
        g_OriginMarkerX = g_OriginMarkerY = g_OriginMarkerZ = 0.0;
        g_ClipboardCount = 0;
        g_ExtrudeCopyStart = 0;
        g_DimensionPanelShown = 1;
        // Dimension fields are numbered from 1 up to and including kDimensionFieldCount.
        for (int field = 1; field <= kDimensionFieldCount; ++field) {
            g_DimensionFixed[field] = 0;
            g_DimensionValue[field] = 0.0;
            g_Palette.DimensionFieldButton[field] = field == 2 ? BUTTON_UP : BUTTON_UNUSED;
            dlg->m_ReportedDimensionText[field].clear();
        }
        g_DimensionFixedMask = 0;
        // Writes the zeroed values back into the edit controls, so the shown text matches the
        // cleared state.
        dlg->WriteDimensionFields();
        // Clears the per-slot flags that FillDistinctFields sets, so they cannot leak into the
        // next test.
        for (int slot = 0; slot < kTouchedSlots; ++slot) {
            g_PolygonHidden[slot] = VISIBLE;
            g_PolygonTransparent[slot] = g_PolygonLit[slot] = 0;
            g_PolygonLightmap[slot] = -1;
            g_PointLightmapU[slot] = g_PointLightmapV[slot] = 0.0;
        }
    }

    // field is 1-based. The press and release land one pixel inside the top-left corner of that
    // field's lock box.
    void ClickLockBox(int field)
    {
        const CRect& r = dlg->m_ButtonRects[PALETTE_DIMENSION_FIELD_1 + field - 1];
        Send(MouseAction::LeftDown, CPoint(r.left + 1, r.top + 1));
        Send(MouseAction::LeftUp, CPoint(r.left + 1, r.top + 1));
    }

    // In plane YX at zoom 1 a model point is drawn at the same window point.
    static int Square(double left, double top, double size = 40.0)
    {
        // Corners run top-left, top-right, bottom-right, bottom-left. For example, Square(320,
        // 250) spans x 320..360 and y 250..290.
        return AddClosedPolygon({{left, top, 0}, {left + size, top, 0}, {left + size, top + size, 0}, {left, top + size, 0}});
    }
    // Walks forward from first to the slot whose end flag is 1. The count returned includes that
    // closing slot.
    static int ClosingOffset(int first)
    {
        int closing = first;
        while (g_PolygonEnd[closing] != 1)
            ++closing;
        return closing - first + 1;
    }
    // Earlier marks are not cleared, so repeated calls add to the selection.
    static void SelectPoints(std::initializer_list<int> slots)
    {
        for (int slot : slots)
            g_PointSelected[slot] = MARK_SELECTED;
        g_AnyPointSelected = 1;
    }
};

// ---------------------------------------------------------------------------
// The weld command

TEST_F(MoveRotateWeldTest, WeldTakesEachPointOntoTheLastLaterPointWithinReachOfWhereItStands)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct WeldCase {
        const char* name;
        std::vector<Point3> points;
        std::vector<int> placeOf;  // the point whose place each ends on
    };
    // Reach is strictly under a tenth on each axis. In the fourth case point 1 moves onto point 2
    // at 0.05 and is then compared from there: it is 0.1 from point 3, so it stays. Point 2 is
    // also 0.1 from point 3, so it stays too.
    const WeldCase kCases[] = {
        {"close on every axis", {{0, 0, 0}, {0.05, -0.09, 0.02}}, {2, 2}},
        {"a tenth is too far", {{0, 0, 0}, {0.1, 0, 0}}, {1, 2}},
        {"a chain carries the first point along", {{0, 0, 0}, {0.08, 0, 0}, {0.16, 0, 0}}, {3, 3, 3}},
        {"compared where it has moved to", {{0, 0, 0}, {0.05, 0, 0}, {-0.05, 0, 0}}, {2, 2, 3}},
        {"nothing close", {{0, 0, 0}, {5, 0, 0}, {0, 5, 0}}, {1, 2, 3}},
        {"not a number", {{nan, 0, 0}, {nan, 0, 0}}, {1, 2}},
    };
    // The drawing is reset for every case, so points from earlier cases cannot weld with these.
    for (const WeldCase& c : kCases) {
        ResetDrawingState();
        for (const Point3& p : c.points) {
            AddDrawingPoint(p.x, p.y, p.z);
            // Each point's view offset is set to its own 1-based index. After the weld, the offset
            // shows whose place the point took.
            g_PointViewOffsetX[g_PointCount] = g_PointCount;  // offsets go with the place taken
        }

        dlg->OnEliminateCoordinateDiscrepancy();

        for (std::size_t k = 0; k < c.placeOf.size(); ++k) {
            const int p = static_cast<int>(k) + 1;
            const Point3& e = c.points[c.placeOf[k] - 1];
            // NaN never compares equal, so a NaN expectation is checked with isnan instead.
            EXPECT_TRUE(std::isnan(e.x) ? std::isnan(g_PointX[p]) : g_PointX[p] == e.x) << c.name << " point " << p;
            EXPECT_EQ(g_PointY[p], e.y) << c.name << " point " << p;
            EXPECT_EQ(g_PointZ[p], e.z) << c.name << " point " << p;
            EXPECT_EQ(g_PointViewOffsetX[p], c.placeOf[k]) << c.name << " point " << p;
        }
    }
}

// ---------------------------------------------------------------------------
// Duplicate removal

// Every field a slot holds, so that a moved slot can be compared whole.
struct SlotFields {
    // Every numeric field is widened to double and stored in a fixed order. The defaulted ==
    // compares the numbers, the texture name and the image pointer together.
    std::vector<double> values;
    std::string texture;
    AUX_RGBImageRec* image;
    bool operator==(const SlotFields&) const = default;
};

// Order matters: index 10 of values is g_PointBlend, the entry the duplicate test singles out.
SlotFields FieldsOf(int s)
{
    return {{g_PointX[s], g_PointY[s], g_PointZ[s], g_PointViewOffsetX[s], g_PointViewOffsetY[s],
             g_PointViewOffsetZ[s], double(g_PolygonEnd[s]), g_PointColorR[s], g_PointColorG[s], g_PointColorB[s],
             g_PointBlend[s], g_PointTexU[s], g_PointTexV[s], g_PointCellU[s], g_PointCellV[s], g_PointLightmapU[s],
             g_PointLightmapV[s], double(g_PointSelected[s]), double(g_PointJoint[s]), double(g_PolygonTextured[s]),
             double(g_PolygonTextureId[s]), double(g_PolygonTransparent[s]), double(g_PolygonLit[s]),
             double(g_PolygonLightmap[s]), double(g_PolygonSelected[s]), double(g_PolygonHidden[s]),
             g_NeutralSnapshotX[s], g_NeutralSnapshotY[s], g_NeutralSnapshotZ[s]},
            g_PolygonTexture[s],
            g_PolygonImage[s]};
}

// Each filled slot takes the address of its own element. Slots up to last must therefore stay
// within this array's size.
AUX_RGBImageRec g_Images[kDrawingPointCapacity > 64 ? 64 : 1];

// Every field but the coordinates and end flags a value of its own.
void FillDistinctFields(int last)
{
    // Slot 0 is filled too, so the untouched slot before a removal has known values.
    for (int s = 0; s <= last; ++s) {
        g_PointViewOffsetX[s] = s + 0.1, g_PointViewOffsetY[s] = s + 0.2, g_PointViewOffsetZ[s] = s + 0.3;
        g_PointColorR[s] = s / 100.0, g_PointColorG[s] = s / 200.0, g_PointColorB[s] = s / 300.0;
        g_PointBlend[s] = s + 0.5;
        g_PointTexU[s] = s + 0.6, g_PointTexV[s] = s + 0.7, g_PointCellU[s] = s + 0.8, g_PointCellV[s] = s + 0.9;
        g_PointLightmapU[s] = s + 0.11, g_PointLightmapV[s] = s + 0.12;
        g_PointJoint[s] = s;
        g_PolygonTextured[s] = s % 2;
        g_PolygonTextureId[s] = 100 + s;
        g_PolygonTexture[s] = "t" + std::to_string(s) + ".bmp";
        g_PolygonImage[s] = &g_Images[s];
        g_PolygonTransparent[s] = s % 2, g_PolygonLit[s] = (s + 1) % 2;
        // Cycles through -1, 0 and 1.
        g_PolygonLightmap[s] = s % 3 - 1;
        g_PolygonHidden[s] = s % 2;
        g_NeutralSnapshotX[s] = s + 0.13, g_NeutralSnapshotY[s] = s + 0.14, g_NeutralSnapshotZ[s] = s + 0.15;
    }
    // Making every filled slot part of the neutral snapshot means the removal must shrink this
    // count as well.
    g_NeutralPointCount = last;
}

TEST_F(MoveRotateWeldTest, RemovedPointTakesEveryFieldOfTheLaterSlotsDownWithIt)
{
    struct DuplicateCase {
        const char* name;
        std::vector<Point3> first;  // the polygon with a duplicate, closing copy left out
        int removed;                // the slot that leaves
        int removedCount;
    };
    const DuplicateCase kCases[] = {
        {"first point", {{0, 0, 0}, {0, 0, 0}, {9, 0, 0}, {9, 9, 0}, {0, 9, 0}}, 1, 1},
        {"middle", {{0, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 9, 0}, {0, 9, 0}}, 2, 1},
        {"onto the closing point", {{0, 0, 0}, {9, 0, 0}, {9, 9, 0}, {0, 9, 0}, {0, 0, 0}}, 4, 1},
        {"three in a row", {{0, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 9, 0}, {0, 9, 0}}, 2, 2},
    };
    for (const DuplicateCase& c : kCases) {
        ResetDrawingState();
        AddClosedPolygon(c.first);
        // A small second square (x 20..25) follows the first polygon, so its slots must shift down
        // when a point leaves.
        const int second = Square(20, 0, 5);
        const int last = g_PointCount;
        FillDistinctFields(last);
        // Marks on the second polygon show whether selection moves along with the shifted slots.
        g_PolygonSelected[second] = MARK_SELECTED;  // a mark slot of the second polygon
        g_PointSelected[second + 1] = MARK_SELECTED;
        std::vector<SlotFields> before;
        for (int s = 0; s <= last; ++s)
            before.push_back(FieldsOf(s));

        dlg->RemoveDuplicatePoints();

        const int n = c.removedCount;
        // ASSERT stops the case here, because the slot checks below depend on the new count.
        ASSERT_EQ(g_PointCount, last - n) << c.name;
        EXPECT_EQ(g_NeutralPointCount, last - n) << c.name;
        // Every surviving slot after the removal must now hold exactly what slot s + n held
        // before, field for field.
        for (int s = c.removed + 1; s <= last - n; ++s) {
            SlotFields expected = before[s + n];
            if (s == c.removed && c.removed == 1)
                expected.values[10] = before[1].values[10];  // the first point's blend
            EXPECT_TRUE(FieldsOf(s) == expected) << c.name << ": slot " << s;
        }
        // The slot just before the removed one keeps all its fields.
        EXPECT_TRUE(FieldsOf(c.removed - 1) == before[c.removed - 1]) << c.name << ": attributes stay";
        // The n slots freed at the top must be emptied, not left as copies.
        for (int s = last - n + 1; s <= last; ++s) {
            EXPECT_EQ(g_PolygonImage[s], nullptr) << c.name << ": vacated " << s;
            EXPECT_EQ(g_PointJoint[s], kNoJoint) << c.name << ": vacated " << s;
            EXPECT_EQ(g_NeutralSnapshotX[s], 0.0) << c.name << ": vacated " << s;
        }
        EXPECT_EQ(g_PolygonSelected[second - n], MARK_SELECTED) << c.name << ": the mark moved with its slot";
    }
    // Drops the pointers into g_Images so later tests do not see them.
    for (int s = 0; s < kTouchedSlots; ++s)
        g_PolygonImage[s] = nullptr;
}

// ---------------------------------------------------------------------------
// Moving vertices with the deform tool

TEST_F(MoveRotateWeldTest, VertexMovedOntoItsNeighbourDropsItOrThePolygonAndKeepsTheSelection)
{
    // A quad that loses a corner keeps three. A triangle would keep only two, so the whole polygon
    // goes.
    struct OntoCase {
        const char* name;
        int corners;
        int keptCount;  // points of the moved polygon afterwards, 0 gone
    };
    for (const OntoCase c : {OntoCase{"quad", 4, 3}, OntoCase{"triangle", 3, 0}}) {
        ResetDrawingState();
        ResetTools();
        const int moved = c.corners == 4 ? Square(320, 250)
                                         : AddClosedPolygon({{320, 250, 0}, {360, 250, 0}, {320, 290, 0}});
        const int other = Square(500, 250);
        SelectPolygon(moved);
        SelectPolygon(other);
        // The last corner goes onto the one before it.
        const int vertex = moved + c.corners - 1;
        SelectPoints({vertex});
        // By the Square comment, model coordinates serve directly as window coordinates here.
        const CPoint from(static_cast<int>(g_PointX[vertex]), static_cast<int>(g_PointY[vertex]));
        const CPoint to(static_cast<int>(g_PointX[vertex - 1]), static_cast<int>(g_PointY[vertex - 1]));
        g_CurrentTool = TOOL_MOVE;
        // With whole-polygon moving off, the move tool drags the selected vertex instead.
        g_MoveWholePolygons = 0;

        Drag(from, to);

        // If the moved polygon is gone, the other polygon starts at slot 1. Otherwise it starts
        // after the kept corners and their closing copy: for the quad, 3 + 1 + 1 = 5.
        const int otherFirst = c.keptCount == 0 ? 1 : c.keptCount + 2;
        ASSERT_EQ(g_PointCount, otherFirst + 4) << c.name;
        EXPECT_EQ(g_PointX[otherFirst], 500.0) << c.name;
        // Polygon marks run from the slot before each polygon's first point. Both polygons must
        // stay marked, the other one at its shifted slots.
        std::vector<int> expected = c.keptCount == 0 ? std::vector<int>{} : Range(0, c.keptCount);
        for (int slot : Range(otherFirst - 1, otherFirst + 3))
            expected.push_back(slot);
        EXPECT_EQ(SlotsMarked(g_PolygonSelected), expected) << c.name;
        EXPECT_EQ(g_AnyPolygonSelected, 1) << c.name;
    }
}

TEST_F(MoveRotateWeldTest, DeformedTexturedPolygonKeepsOrReadsBackItsMapping)
{
    struct MappingCase {
        const char* name;
        std::vector<int> moved;  // corners 1..4
        double slot3U;           // texture u of the third corner afterwards
    };
    // Moving every corner keeps the coordinates; moving the second and fourth
    // 20 units right maps again by the two copies across read off the
    // polygon: the third corner at x 360 of 320..380 gets 2 * 40 / 60.
    const MappingCase kCases[] = {
        {"all corners", {1, 2, 3, 4, 5}, 2.0},
        {"two corners", {2, 4}, 2.0 * 40.0 / 60.0},
    };
    for (const MappingCase& c : kCases) {
        ResetDrawingState();
        ResetTools();
        // Square 320..360 by 250..290. With two copies across, FinishPolygon gives the far corner
        // u = 2.
        const int first = Square(320, 250);
        g_CurrentTexture = kTextureBmp;
        g_TextureMapping.Replication = REPLICATE_BY_COUNT;
        g_TextureMapping.CountAcross = g_TextureMapping.CountDown = 2.0;
        dlg->FinishPolygon();
        ASSERT_EQ(g_PolygonTextured[0], 1);
        ASSERT_EQ(g_PointTexU[first + 2], 2.0);
        // What the texture dialog shows now: another mapping altogether.
        TextureMapping dialog;
        dialog.Replication = REPLICATE_NONE;
        dialog.CountAcross = 5.0;
        dialog.CountDown = 7.0;
        g_TextureMapping = dialog;
        SelectPolygon(first);
        // Listing 5 includes the closing copy, so the whole outline moves as a plain translation.
        for (int corner : c.moved)
            SelectPoints({first + corner - 1});
        g_CurrentTool = TOOL_MOVE;
        g_MoveWholePolygons = 0;

        // Drags from inside the square, 20 units to the right.
        Drag({340, 270}, {360, 270});

        EXPECT_NEAR(g_PointTexU[first + 2], c.slot3U, 1e-12) << c.name;
        EXPECT_EQ(g_TextureMapping.Replication, REPLICATE_NONE) << c.name;
        EXPECT_EQ(g_TextureMapping.CountAcross, 5.0) << c.name;
        EXPECT_EQ(g_TextureMapping.CountDown, 7.0) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Extrusion

TEST_F(MoveRotateWeldTest, TwoAdjacentSquaresExtrudedGetSevenWallsJoiningSourceAndCopy)
{
    struct OrderCase {
        const char* name;
        std::vector<Point3> left, right;
    };
    // In the second order the pair that joins the two polygons (the left
    // one's closing point, the right one's first) equals a later edge of the
    // right square, which still needs its wall.
    const OrderCase kCases[] = {
        {"corners from the top left", {{320, 250, 0}, {360, 250, 0}, {360, 290, 0}, {320, 290, 0}},
         {{360, 250, 0}, {400, 250, 0}, {400, 290, 0}, {360, 290, 0}}},
        {"closing pair equal to an edge", {{360, 250, 0}, {360, 290, 0}, {320, 290, 0}, {320, 250, 0}},
         {{400, 250, 0}, {400, 290, 0}, {360, 290, 0}, {360, 250, 0}}},
    };
    // The drag's offset: 370 - 340 = 30 and 200 - 270 = -70.
    const double dx = 30.0, dy = -70.0;
    for (const OrderCase& c : kCases) {
        ResetDrawingState();
        ResetTools();
        g_DrawingColorR = 0.25, g_DrawingColorG = 0.5, g_DrawingColorB = 0.75;
        const int left = AddClosedPolygon(c.left);
        const int right = AddClosedPolygon(c.right);
        SelectPolygon(left);
        SelectPolygon(right);
        g_CurrentTool = TOOL_MOVE;
        // With the extrude button down, a move-tool drag copies the selection and builds walls.
        g_Palette.ExtrudeToolButton = BUTTON_DOWN;

        Drag({340, 270}, {370, 200});

        // Two five-slot polygons fill slots 1..10, and their copy fills 11..20.
        const int copyEnd = 20;
        // Eight square edges share one between them, leaving seven distinct edges. Each edge gets
        // a five-slot wall.
        ASSERT_EQ(g_PointCount, copyEnd + 7 * 5) << c.name;
        EXPECT_EQ(g_PointX[11], c.left[0].x + dx) << c.name << ": the copy moved";
        std::set<std::pair<std::pair<double, double>, std::pair<double, double>>> edges;
        // A wall runs: source point p, its copy, the copy of p + 3, source point p + 3, then a
        // closing copy of p. Its polygon flags sit at s, the slot before p.
        for (int s = copyEnd; s < g_PointCount; s += 5) {
            const int p = s + 1;
            EXPECT_EQ(g_PointX[p + 1], g_PointX[p] + dx) << c.name << " wall at " << s;
            EXPECT_EQ(g_PointY[p + 1], g_PointY[p] + dy) << c.name << " wall at " << s;
            EXPECT_EQ(g_PointX[p + 2], g_PointX[p + 3] + dx) << c.name << " wall at " << s;
            EXPECT_EQ(g_PointY[p + 2], g_PointY[p + 3] + dy) << c.name << " wall at " << s;
            EXPECT_EQ(g_PointX[p + 4], g_PointX[p]) << c.name << " wall at " << s;
            EXPECT_EQ(g_PolygonEnd[p + 4], 1) << c.name << " wall at " << s;
            for (int q = p; q < p + 4; ++q)
                EXPECT_EQ(g_PolygonEnd[q], 0) << c.name << " wall at " << s;
            // Walls take the drawing colour set above.
            EXPECT_EQ(g_PointColorG[p + 2], 0.5) << c.name << " wall at " << s;
            EXPECT_EQ(g_PolygonTextured[s], 0) << c.name << " wall at " << s;
            auto a = std::make_pair(g_PointX[p], g_PointY[p]);
            auto b = std::make_pair(g_PointX[p + 3], g_PointY[p + 3]);
            // Each edge is stored with its smaller end first, so a wall's direction does not
            // matter. Seven distinct entries means no edge got two walls and none was missed.
            edges.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
        }
        EXPECT_EQ(edges.size(), 7u) << c.name << ": every outline edge once, the shared one too";
    }
}

TEST_F(MoveRotateWeldTest, TextureFillTexturesTheWallsAndColourFillGivesThemCellsOnly)
{
    for (const bool texture : {true, false}) {
        ResetDrawingState();
        ResetTools();
        const int first = Square(320, 250);
        SelectPolygon(first);
        g_CurrentTexture = kTextureBmp;
        g_Palette.FillTextureButton = texture ? BUTTON_DOWN : BUTTON_UP;
        g_Palette.FillColorButton = texture ? BUTTON_UP : BUTTON_DOWN;
        g_CurrentTool = TOOL_MOVE;
        g_Palette.ExtrudeToolButton = BUTTON_DOWN;

        Drag({340, 270}, {370, 200});

        // Five source slots plus five copy slots, then four five-slot walls.
        ASSERT_EQ(g_PointCount, 10 + 4 * 5) << texture;
        for (int s = 10; s < g_PointCount; s += 5) {
            EXPECT_EQ(g_PolygonTextured[s], texture ? 1 : 0) << texture << " wall at " << s;
            double maxU = 0.0, maxCellU = 0.0;
            for (int p = s + 1; p <= s + 4; ++p)
                maxU = std::max(maxU, g_PointTexU[p]), maxCellU = std::max(maxCellU, g_PointCellU[p]);
            // Textured walls span u up to 1. Colour-filled walls keep u at 0 but still get cell
            // coordinates.
            EXPECT_EQ(maxU, texture ? 1.0 : 0.0) << texture << " wall at " << s;
            EXPECT_GT(maxCellU, 0.0) << texture << " wall at " << s;
        }
    }
}

TEST_F(MoveRotateWeldTest, ExtrusionWithoutRoomForItsWallsIsRefusedAndWritesNothing)
{
    Square(320, 250);
    SelectPolygon(1);
    // Puts the square on the clipboard, which the extrusion copies from.
    dlg->OnCopy();
    g_ExtrudeCopyStart = 0;
    // Four walls need twenty slots; nineteen are left.
    const int room = DrawingPointRoom();
    // Leaves exactly 19 free slots.
    g_PointCount = room - 19;
    // A marker in the first free slot reveals any write.
    g_PointX[room - 18] = -1.0;
    // The refusal box must show the capacity text with a stop icon and be answered with OK.
    responder.ExpectMessageBox(CapacityRefusalText(room, kDrawingPointsTableName), IDOK, MB_ICONSTOP);

    dlg->ExtrudeSelection();

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(g_PointCount, room - 19);
    EXPECT_EQ(g_PointX[room - 18], -1.0);
    // Restores the marker and the count, so the fixture sees an empty drawing afterwards.
    g_PointX[room - 18] = 0.0;
    g_PointCount = 0;
}

// ---------------------------------------------------------------------------
// Rotation

TEST_F(MoveRotateWeldTest, RotationDragTurnsFiftyPixelsARadianAndWrapsTheShownAngle)
{
    struct TurnCase {
        const char* name;
        std::vector<int> leftMoves;  // pixels of each mouse move after the press
        double angle;                // accumulated, radians
    };
    const double turn = 2.0 * std::numbers::pi;
    // Fifty pixels to the left make one radian. 400 pixels give 8 radians, which wraps to 8 - 2π ≈
    // 1.717. Moving right turns negative.
    const TurnCase kCases[] = {
        {"100 pixels left", {100}, 2.0},
        {"on past a full turn", {100, 300}, 8.0 - turn},
        {"back to the right", {-100}, -2.0},
    };
    for (const TurnCase& c : kCases) {
        ResetDrawingState();
        ResetTools();
        const int first = Square(320, 250);
        SelectPolygon(first);
        // The marker sits at the square's centre, so corners turn about (340, 270).
        g_OriginMarkerX = 340.0, g_OriginMarkerY = 270.0;
        g_CurrentTool = TOOL_ROTATE;
        CPoint at(600, 300);
        // The pointer is moved to the press point first, then pressed there.
        Send(MouseAction::Move, at);
        Send(MouseAction::LeftDown, at);
        for (int dx : c.leftMoves) {
            at.x -= dx;
            Send(MouseAction::Move, at);
        }
        Send(MouseAction::LeftUp, at);

        EXPECT_NEAR(g_RotationAngle, c.angle, 1e-12) << c.name;
        // The field shows degrees with the opposite sign: 2 radians show as about -114.59.
        EXPECT_NEAR(g_DimensionValue[2], -c.angle * 180.0 / std::numbers::pi, 1e-9) << c.name;
        // The corner (320, 250) turned about the marker by the whole angle.
        const double a = c.angle;
        // The corner starts at offset (-20, -20) from the marker, and this is that offset turned
        // by a.
        EXPECT_NEAR(g_PointX[first], 340.0 - 20.0 * std::cos(a) - 20.0 * std::sin(a), 1e-9) << c.name;
        EXPECT_NEAR(g_PointY[first], 270.0 + 20.0 * std::sin(a) - 20.0 * std::cos(a), 1e-9) << c.name;
        EXPECT_EQ(g_PointZ[first], 0.0) << c.name;
    }
    ResetDrawingState();
    ResetTools();
    Square(320, 250);
    SelectPolygon(1);
    g_CurrentTool = TOOL_ROTATE;
    // A 100-pixel drag is 2 radians. Edit index 1 holds field 2's text, checked to two decimals.
    Drag({600, 300}, {500, 300});
    EXPECT_EQ(dlg->m_DimensionValueEdits[1].GetWindowText().substr(0, 7), "-114.59");
}

TEST_F(MoveRotateWeldTest, RotationLeavesTheViewAtItsPlanePreset)
{
    for (const int plane : {PLANE_YX, PLANE_ZX}) {
        ResetDrawingState();
        ResetTools();
        // The preset sets the view angles the rotation must leave alone.
        dlg->ApplyPlanePreset(plane);
        const double yaw = g_ViewYaw, pitch = g_ViewPitch;
        Square(320, 250);
        SelectPolygon(1);
        g_CurrentTool = TOOL_ROTATE;

        Drag({600, 300}, {550, 300});

        EXPECT_NE(g_RotationAngle, 0.0) << plane;
        EXPECT_EQ(g_ViewYaw, yaw) << plane;
        EXPECT_EQ(g_ViewPitch, pitch) << plane;
        EXPECT_EQ(g_DrawingPlane, plane);
        if (plane == PLANE_YX)
            EXPECT_EQ(yaw, 0.0);
        else
            EXPECT_EQ(g_PointY[1], 250.0) << "a turn in plane ZX keeps y";
    }
    // Puts the YX preset back for the tests that follow.
    dlg->ApplyPlanePreset(PLANE_YX);
}

TEST_F(MoveRotateWeldTest, EveryFixedPressTurnsByTheTypedStepNotByTheShownAngle)
{
    Square(320, 250);
    SelectPolygon(1);
    g_CurrentTool = TOOL_ROTATE;
    // Sets the shown angle to something unlike the step typed next.
    Drag({600, 300}, {500, 300});  // two radians, shown as -114.59
    // 30 degrees typed into field 2.
    dlg->m_DimensionValueEdits[1].SetWindowText("30");
    const double step = 30.0 * std::numbers::pi / 180.0;
    for (int press = 1; press <= 2; ++press) {
        // Locking field 2 must set the mask before the press can use the typed step.
        ClickLockBox(2);
        ASSERT_EQ(g_DimensionFixedMask, 100) << press;
        // A press and release without moving turns by the step alone. It is subtracted, so the
        // second press reaches 2 - 2 · 30°.
        Send(MouseAction::Move, {600, 300});
        Send(MouseAction::LeftDown, {600, 300});
        Send(MouseAction::LeftUp, {600, 300});

        EXPECT_NEAR(g_RotationAngle, 2.0 - press * step, 1e-9) << press;
        // The release clears the lock, so each fixed turn needs a fresh click on the box.
        EXPECT_EQ(g_DimensionFixedMask, 0) << press << ": the release lets the field go";
    }
}

}  // namespace
