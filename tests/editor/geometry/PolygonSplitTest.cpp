// Splitting polygons between two of their vertices: which polygons are cut
// and into what, the refusals, what the halves carry over, the selection,
// the rubber line, and the tool driven by real mouse events.
#include "PolygonStreamFixture.h"

#include "shell/PointStream.h"
#include "shell/Capacity.h"

#include "platform/qt/testing/TestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::test::MouseAction;
using Outline = std::vector<int>;  // labels of a polygon's points, its closing point included

// The refusal texts are matched exactly. This one is expected when the two picks lie in different
// polygons and none holds both.
const char* const kNotOnePolygon = "Эти вершины не принадлежат одному полигону.";
// Expected when the picks are adjacent in the outline, the last point and the first included, and
// also when another polygon lacks the second pick.
const char* const kNeighbours = "Для деления надо выбрать две разные вершины не соедененных между собой.";
// Expected when the line between the picks leaves the polygon; the cut cases below trigger it in
// every plane.
const char* const kOutside = "Для деления линия между вершинами должна проходить внутри полигона.";

// Labelled points; label 0 is nowhere in any drawing below. In plane YX the
// view fixture draws a model point at the same window point.
const Point3 kLabelled[] = {{900.5, 900.5, 7}, {320, 250, 7}, {360, 250, 7}, {360, 290, 7},
                            {320, 290, 7},     {300, 270, 7}, {440, 250, 7}, {480, 250, 7}};
// LabelAt searches every label, label 0 included.
constexpr int kLabels = static_cast<int>(std::size(kLabelled));

// Builds polygons from labels and reads the stream back as labels, areas and window pixels, so
// each case can state its drawing as short lists.
class PolygonSplitTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        // The polygon attributes and drag state are globals that outlive a test, so they are reset
        // both before and after each one.
        ResetMarks();
    }
    void TearDown() override
    {
        ResetMarks();
        PolygonStreamFixture::TearDown();
    }
    // Clears the per-slot attributes the tests write directly: hidden, transparent, lit, lightmap
    // index and lightmap coordinates. The lightmap index goes to -1, the rest to VISIBLE or 0.
    static void ResetMarks()
    {
        for (int slot = 0; slot < kTouchedSlots; ++slot) {
            g_PolygonHidden[slot] = VISIBLE;
            g_PolygonTransparent[slot] = g_PolygonLit[slot] = 0;
            g_PolygonLightmap[slot] = -1;
            g_PointLightmapU[slot] = g_PointLightmapV[slot] = 0.0;
        }
        // Cleared so that a drag left open by one test cannot carry into the next.
        g_LeftDragState = DRAG_NONE;
    }

    // Appends each label's point with end flag 0, then repeats the first label as the closing
    // point with end flag 1. For example, {1, 2, 3, 4} on an empty stream fills slots 1..5 and
    // returns 1.
    static int AddLabelled(const Outline& labels)
    {
        const int first = g_PointCount + 1;
        for (const int label : labels) {
            const Point3& p = kLabelled[label];
            AddDrawingPoint(p.x, p.y, p.z);
            g_PolygonEnd[g_PointCount] = 0;
        }
        const Point3& p = kLabelled[labels.front()];
        AddDrawingPoint(p.x, p.y, p.z);
        g_PolygonEnd[g_PointCount] = 1;
        return first;
    }

    // Writes the two labels' coordinates into the split points that SplitPolygon reads; picking
    // label 0 gives a pick that lies on no polygon.
    static void Pick(int first, int second)
    {
        g_SplitPoint1X = kLabelled[first].x, g_SplitPoint1Y = kLabelled[first].y, g_SplitPoint1Z = kLabelled[first].z;
        g_SplitPoint2X = kLabelled[second].x, g_SplitPoint2Y = kLabelled[second].y,
        g_SplitPoint2Z = kLabelled[second].z;
    }

    // Maps a slot back to its label by exact coordinate match, which holds only while the split
    // copies coordinates unchanged. It returns -1 when no label matches.
    static int LabelAt(int p)
    {
        for (int label = 0; label < kLabels; ++label)
            if (g_PointX[p] == kLabelled[label].x && g_PointY[p] == kLabelled[label].y &&
                g_PointZ[p] == kLabelled[label].z)
                return label;
        return -1;
    }

    // The stream read back as outlines; a run without a closing point ends it.
    static std::vector<Outline> Outlines()
    {
        // Reads slots 1..g_PointCount and closes an outline after each end flag of 1, so an
        // outline keeps its closing point as in the expected results.
        std::vector<Outline> outlines;
        Outline current;
        for (int p = 1; p <= g_PointCount; ++p) {
            current.push_back(LabelAt(p));
            if (g_PolygonEnd[p] == 1) {
                outlines.push_back(current);
                current.clear();
            }
        }
        // A trailing run with no closing point is still reported, so an unfinished stream shows up
        // in the comparison instead of vanishing.
        if (!current.empty())
            outlines.push_back(current);
        return outlines;
    }

    // Writes the outlines as "(1 2 3 1 )(3 4 1 3 )", with a space before each parenthesis;
    // comparing this text prints both drawings whole on failure.
    static std::string Describe(const std::vector<Outline>& outlines)
    {
        std::string text;
        for (const Outline& outline : outlines) {
            text += "(";
            for (const int label : outline)
                text += std::to_string(label) + " ";
            text += ")";
        }
        return text;
    }


    // Each closed polygon's area, whatever plane it lies in: half the length
    // of the sum of its sides' cross products.
    static std::vector<double> PolygonAreas()
    {
        // The sum of a × b over a closed loop is twice the polygon's area vector, whatever the
        // origin. Its length is therefore twice the area in any plane: the square's diagonal
        // halves give 60 × 60 / 2 = 1800.
        std::vector<double> areas;
        double sx = 0, sy = 0, sz = 0;
        // Each step reads slot p + 1, so the loop stops one short of the last point.
        for (int p = 1; p < g_PointCount; ++p) {
            // A closing point ends a polygon: the sums restart, and the edge from it to the next
            // polygon's first point is never added.
            if (g_PolygonEnd[p] == 1) {
                sx = sy = sz = 0;
                continue;
            }
            const double ax = g_PointX[p], ay = g_PointY[p], az = g_PointZ[p];
            const double bx = g_PointX[p + 1], by = g_PointY[p + 1], bz = g_PointZ[p + 1];
            sx += ay * bz - az * by;
            sy += az * bx - ax * bz;
            sz += ax * by - ay * bx;
            // The edge into the closing point, which repeats the first, completes the loop, so the
            // area is taken there.
            if (g_PolygonEnd[p + 1] == 1)
                areas.push_back(std::sqrt(sx * sx + sy * sy + sz * sz) / 2);
        }
        return areas;
    }

    COLORREF PixelAt(CPoint p)
    {
        // Reads the dialog's client area, the same coordinates the mouse events and m_DrawingRect
        // use.
        CClientDC dc(dlg.get());
        return dc.GetPixel(p.x, p.y);
    }
};

TEST_F(PolygonSplitTest, PolygonsHoldingBothPicksAreReplacedByTheirHalvesAtTheEnd)
{
    // drawing lists outlines as AddLabelled takes them, without a closing point; result includes
    // it; a null message means no box may appear.
    struct SplitCase {
        const char* name;
        std::vector<Outline> drawing;
        int first, second;
        std::vector<Outline> result;
        const char* message;
    };
    // In each split the first half starts at whichever pick comes earlier in the outline. Pentagon
    // picks 4 and 2 give (2 3 4 2), then (4 5 1 2 4) wrapping through point 1. The halves replace
    // the polygon at the end of the stream.
    const SplitCase kCases[] = {
        {"quad 1-3", {{1, 2, 3, 4}}, 1, 3, {{1, 2, 3, 1}, {3, 4, 1, 3}}, nullptr},
        {"picks in either order", {{1, 2, 3, 4}}, 3, 1, {{1, 2, 3, 1}, {3, 4, 1, 3}}, nullptr},
        {"halves follow the last polygon", {{1, 2, 3, 4}, {6, 7, 2}}, 2, 4,
         {{6, 7, 2, 6}, {2, 3, 4, 2}, {4, 1, 2, 4}}, nullptr},
        {"pentagon wraps through its first point", {{1, 2, 3, 4, 5}}, 4, 2, {{2, 3, 4, 2}, {4, 5, 1, 2, 4}}, nullptr},
        {"coincident copies are both split", {{1, 2, 3, 4}, {1, 2, 3, 4}}, 1, 3,
         {{1, 2, 3, 1}, {3, 4, 1, 3}, {1, 2, 3, 1}, {3, 4, 1, 3}}, nullptr},
        {"a polygon lacking the second pick is passed over", {{1, 6, 7}, {1, 2, 3, 4}}, 1, 3,
         {{1, 6, 7, 1}, {1, 2, 3, 1}, {3, 4, 1, 3}}, nullptr},
        {"neighbours", {{1, 2, 3, 4}}, 1, 2, {{1, 2, 3, 4, 1}}, kNeighbours},
        {"first and last point", {{1, 2, 3, 4}}, 4, 1, {{1, 2, 3, 4, 1}}, kNeighbours},
        {"picks in two polygons", {{1, 2, 3}, {4, 6, 7}}, 1, 6, {{1, 2, 3, 1}, {4, 6, 7, 4}}, kNotOnePolygon},
        {"neighbours outrank a later polygon without the second pick", {{1, 2, 3}, {1, 6, 7}}, 1, 2,
         {{1, 2, 3, 1}, {1, 6, 7, 1}}, kNeighbours},
        {"neighbours outrank an earlier polygon without the second pick", {{1, 6, 7}, {1, 2, 3}}, 1, 2,
         {{1, 6, 7, 1}, {1, 2, 3, 1}}, kNeighbours},
        {"first pick off the drawing says nothing", {{1, 2, 3, 4}}, 0, 3, {{1, 2, 3, 4, 1}}, nullptr},
    };
    for (const SplitCase& c : kCases) {
        ResetDrawingState();
        for (const Outline& outline : c.drawing)
            AddLabelled(outline);
        Pick(c.first, c.second);
        // The box is answered with IDOK; AllConsumed then proves it was shown, and the size check
        // proves no other box appeared.
        if (c.message)
            responder.ExpectMessageBox(c.message, IDOK, MB_ICONSTOP);

        dlg->SplitPolygon(0);

        EXPECT_TRUE(responder.AllConsumed()) << c.name;
        EXPECT_EQ(responder.boxes.size(), c.message ? 1u : 0u) << c.name;
        // Cleared so the next case counts only its own boxes.
        responder.boxes.clear();
        EXPECT_EQ(Describe(Outlines()), Describe(c.result)) << c.name;
        // Slot 0 keeps end flag 1 before slot 1; Outlines never reads it, so it is checked
        // separately.
        EXPECT_EQ(g_PolygonEnd[0], 1) << c.name;
    }
}

// With pass 1, the adjacent picks that give kNeighbours on pass 0 show no box, and the five points
// stay.
TEST_F(PolygonSplitTest, RepeatedPassReportsNothing)
{
    AddLabelled({1, 2, 3, 4});
    Pick(1, 2);

    dlg->SplitPolygon(1);

    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_EQ(g_PointCount, 5);
}

TEST_F(PolygonSplitTest, HalvesCarryEveryPointFieldAndThePolygonsAttributes)
{
    const int first = AddLabelled({1, 2, 3, 4});
    // A polygon's attributes sit at the slot just before its first point.
    const int attribute = first - 1;
    // Point k of the quad holds values derived from k, its closing point those of point 1.
    for (int p = first; p <= first + 4; ++p) {
        // The closing point carries point 1's values, matching a stream where the closing point
        // repeats the first.
        const double k = p == first + 4 ? first : p;
        g_PointColorR[p] = k / 10, g_PointColorG[p] = k / 20, g_PointColorB[p] = k / 30;
        g_PointBlend[p] = k + 0.5;
        g_PointViewOffsetX[p] = k, g_PointViewOffsetY[p] = 2 * k, g_PointViewOffsetZ[p] = 3 * k;
        g_PointTexU[p] = k + 0.1, g_PointTexV[p] = k + 0.2;
        g_PointCellU[p] = k + 0.3, g_PointCellV[p] = k + 0.4;
        g_PointLightmapU[p] = k + 0.6, g_PointLightmapV[p] = k + 0.7;
        g_NeutralSnapshotX[p] = k + 10, g_NeutralSnapshotY[p] = k + 20, g_NeutralSnapshotZ[p] = k + 30;
    }
    // The whole stream is inside the neutral snapshot, so both halves' snapshot values are checked
    // and its count must grow with the stream.
    g_NeutralPointCount = g_PointCount;
    g_PolygonTransparent[attribute] = 1;
    g_PolygonLit[attribute] = 1;
    g_PolygonLightmap[attribute] = 1;
    g_PolygonTextured[attribute] = 1;
    g_PolygonTexture[attribute] = "stone.bmp";
    g_PolygonTextureId[attribute] = 7;
    constexpr int kJoint = 3;
    // Hidden and joint marks fill slots 0..4, the attribute slot and the four that follow.
    for (int slot = attribute; slot < first + 4; ++slot) {
        g_PolygonHidden[slot] = HIDDEN;
        g_PointJoint[slot] = kJoint;
    }
    Pick(1, 3);

    dlg->SplitPolygon(0);

    ASSERT_EQ(Describe(Outlines()), "(1 2 3 1 )(3 4 1 3 )");
    EXPECT_EQ(g_NeutralPointCount, g_PointCount);
    // Stream slot of each result point -> the original slot it copies.
    const int kSources[] = {0, 1, 2, 3, 1, 3, 4, 1, 3};
    // Each half's attributes sit before its first point, at slots 0 and 4.
    const int halfAttributes[] = {0, 4};
    for (int p = 1; p <= 8; ++p) {
        const int s = kSources[p];
        EXPECT_EQ(g_PointColorR[p], s / 10.0) << p;
        EXPECT_EQ(g_PointColorG[p], s / 20.0) << p;
        EXPECT_EQ(g_PointColorB[p], s / 30.0) << p;
        EXPECT_EQ(g_PointViewOffsetX[p], s) << p;
        EXPECT_EQ(g_PointViewOffsetY[p], 2.0 * s) << p;
        EXPECT_EQ(g_PointViewOffsetZ[p], 3.0 * s) << p;
        EXPECT_EQ(g_PointTexU[p], s + 0.1) << p;
        EXPECT_EQ(g_PointTexV[p], s + 0.2) << p;
        EXPECT_EQ(g_PointCellU[p], s + 0.3) << p;
        EXPECT_EQ(g_PointCellV[p], s + 0.4) << p;
        EXPECT_EQ(g_PointLightmapU[p], s + 0.6) << p;
        EXPECT_EQ(g_PointLightmapV[p], s + 0.7) << p;
        EXPECT_EQ(g_NeutralSnapshotX[p], s + 10.0) << p;
        EXPECT_EQ(g_NeutralSnapshotY[p], s + 20.0) << p;
        EXPECT_EQ(g_NeutralSnapshotZ[p], s + 30.0) << p;
        const bool firstOfHalf = p == 1 || p == 5;
        // Blend is the one field that differs: each half's first point takes point `first`'s
        // blend, so slot 5 holds 1.5 although its other fields come from point 3.
        EXPECT_EQ(g_PointBlend[p], firstOfHalf ? first + 0.5 : s + 0.5) << p;
    }
    for (const int a : halfAttributes) {
        EXPECT_EQ(g_PolygonTransparent[a], 1) << a;
        EXPECT_EQ(g_PolygonLit[a], 1) << a;
        EXPECT_EQ(g_PolygonLightmap[a], 1) << a;
        EXPECT_EQ(g_PolygonTextured[a], 1) << a;
        EXPECT_EQ(g_PolygonTexture[a], "stone.bmp") << a;
        EXPECT_EQ(g_PolygonTextureId[a], 7u) << a;
        for (int slot = a; slot <= a + 3; ++slot) {
            EXPECT_EQ(g_PolygonHidden[slot], HIDDEN) << slot;
            EXPECT_EQ(g_PointJoint[slot], kJoint) << slot;
        }
    }
}

TEST_F(PolygonSplitTest, SelectionSurvivesAndASelectedPolygonsHalvesAreSelected)
{
    struct SelectionCase {
        const char* name;
        bool quadSelected;
    };
    for (const SelectionCase c : {SelectionCase{"quad and triangle selected", true},
                                  SelectionCase{"only the triangle selected", false}}) {
        ResetDrawingState();
        const int quad = AddLabelled({1, 2, 3, 4});
        const int triangle = AddLabelled({5, 6, 7});
        // The triangle follows the quad, so its mark slots are 5..8; the quad's are 0..4.
        for (int slot = triangle - 1; slot < triangle + 3; ++slot)
            g_PolygonSelected[slot] = MARK_SELECTED;
        if (c.quadSelected)
            for (int slot = quad - 1; slot < quad + 4; ++slot)
                g_PolygonSelected[slot] = MARK_SELECTED;
        // After the split the triangle fills slots 1..4 and the first half starts at 5, so this
        // mark must reappear only at slot 6.
        g_PointSelected[quad + 1] = MARK_SELECTED;  // label 2, a vertex of the first half
        // The marks are written by hand, so the summary flags are set to match them.
        g_AnyPolygonSelected = g_AnyPointSelected = 1;
        Pick(1, 3);

        dlg->SplitPolygon(0);

        ASSERT_EQ(Describe(Outlines()), "(5 6 7 5 )(1 2 3 1 )(3 4 1 3 )") << c.name;
        const int quadMark = c.quadSelected ? MARK_SELECTED : MARK_NONE;
        // Mark slots: the triangle 0..3, the halves 4..7 and 8..11; 12 closes the stream.
        const int kExpected[] = {MARK_SELECTED, MARK_SELECTED, MARK_SELECTED, MARK_SELECTED, quadMark,
                                 quadMark,      quadMark,      quadMark,      quadMark,      quadMark,
                                 quadMark,      quadMark,      MARK_NONE};
        for (int slot = 0; slot < static_cast<int>(std::size(kExpected)); ++slot)
            EXPECT_EQ(g_PolygonSelected[slot], kExpected[slot]) << c.name << " slot " << slot;
        for (int p = 1; p <= g_PointCount; ++p)
            EXPECT_EQ(g_PointSelected[p], p == 6 ? MARK_SELECTED : MARK_NONE) << c.name << " point " << p;
        EXPECT_EQ(g_AnyPolygonSelected, 1) << c.name;
        EXPECT_EQ(g_AnyPointSelected, 1) << c.name;
    }
}

TEST_F(PolygonSplitTest, NoRoomForTheHalvesLeavesTheDrawingAsItWas)
{
    AddLabelled({1, 2, 3, 4});
    g_PolygonSelected[0] = MARK_SELECTED;
    // Room for three more points; the halves need the quad's four and four more.
    const int count = DrawingPointRoom() - 3;
    // Filler slots get end flag 0 so no stale closing flag breaks them into polygons.
    for (int slot = g_PointCount + 1; slot <= count; ++slot)
        g_PolygonEnd[slot] = 0;
    g_PointCount = count;
    Pick(1, 3);
    // The text comes from the same helper with the room and table name, so a change in capacity
    // does not break the test.
    responder.ExpectMessageBox(CapacityRefusalText(DrawingPointRoom(), kDrawingPointsTableName), IDOK, MB_ICONSTOP);

    dlg->SplitPolygon(0);

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(g_PointCount, count);
    EXPECT_EQ(g_PolygonSelected[0], MARK_SELECTED);
    // Shrinking the count back to the quad lets Outlines check that the quad survived unchanged.
    g_PointCount = 5;
    EXPECT_EQ(Describe(Outlines()), "(1 2 3 4 1 )");
}

TEST_F(PolygonSplitTest, RubberLineIsDrawnInsideTheDrawingAreaAndDrawingItAgainErasesIt)
{
    const CRect area = dlg->m_DrawingRect;
    const CPoint start = area.TopLeft() + CPoint(40, 40);
    g_GrabScreenX = start.x, g_GrabScreenY = start.y;
    // The line runs from 40 px below the area's top to 20 px above it, so part of it lies inside
    // the area and part outside.
    g_SplitLineEndX = start.x, g_SplitLineEndY = area.top - 20;  // up past the area's top edge
    const CPoint onLine(start.x, start.y - 20);
    const CPoint beyondArea(start.x, area.top - 10);
    // The point beyond the area needs the area at least 10 px below the window's top edge.
    ASSERT_GE(beyondArea.y, 0);
    const COLORREF lineBefore = PixelAt(onLine);
    const COLORREF beyondBefore = PixelAt(beyondArea);

    dlg->DrawSplitRubberBand();
    // The line is drawn by inverting pixels: inside the area a pixel flips, and outside it stays,
    // so the line is clipped to the area.
    EXPECT_EQ(PixelAt(onLine), lineBefore ^ RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(beyondArea), beyondBefore);

    // Inverting the same pixels again restores them, which is how the old line is erased before a
    // new one is drawn.
    dlg->DrawSplitRubberBand();
    EXPECT_EQ(PixelAt(onLine), lineBefore);
}

TEST_F(PolygonSplitTest, DraggingTheSplitToolFromVertexToVertexSplitsThePolygon)
{
    AddLabelled({1, 2, 3, 4});
    g_CurrentTool = TOOL_SPLIT;
    // In plane YX window and model coordinates match, so these are the window positions of labels
    // 1 and 3.
    const CPoint from(320, 250), to(360, 290);  // labels 1 and 3

    Send(MouseAction::Move, from);
    Send(MouseAction::LeftDown, from);
    Send(MouseAction::Move, to);
    Send(MouseAction::LeftUp, to);

    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_EQ(Describe(Outlines()), "(1 2 3 1 )(3 4 1 3 )");
    // A completed drag must leave neither drag state nor snapping behind.
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
    EXPECT_EQ(g_SnapActive, 0);
}

TEST_F(PolygonSplitTest, ACutWhoseLineLeavesThePolygonIsRefusedInEveryPlane)
{
    struct Corner {
        double u, v;
    };
    struct CutCase {
        const char* name;
        std::vector<Corner> outline;
        // Indices into outline, not labels.
        int from, to;  // corners of the outline
        bool cuts;
        // The halves' areas, on either side of the line, in the order the
        // stream holds them.
        double areas[2];
    };
    const std::vector<Corner> kSquare = {{300, 200}, {360, 200}, {360, 260}, {300, 260}};
    const std::vector<Corner> kL = {{300, 200}, {420, 200}, {420, 230}, {330, 230}, {330, 320}, {300, 320}};
    // An inner edge runs across the cut from corner 1 to corner 4.
    const std::vector<Corner> kC = {{300, 200}, {420, 200}, {420, 230}, {340, 230},
                                    {340, 260}, {420, 260}, {420, 290}, {300, 290}};
    // Open at the top: the line along it from corner 1 to corner 5 runs over
    // the gap first and along an edge after corner 4.
    const std::vector<Corner> kU = {{300, 200}, {330, 200}, {330, 260}, {370, 260},
                                    {370, 200}, {410, 200}, {410, 290}, {300, 290}};
    // A notch at the top whose tip, corner 3, lies on the line from corner
    // 8 to corner 5.
    const std::vector<Corner> kNotch = {{300, 200}, {340, 200}, {360, 240}, {380, 200}, {420, 200},
                                        {420, 240}, {420, 300}, {300, 300}, {300, 240}};
    // The line from corner 1 to corner 5 runs along the side from corner 1 to
    // the inner corner 2, then inside.
    const std::vector<Corner> kStep = {{300, 200}, {360, 200}, {360, 260}, {420, 260},
                                       {420, 320}, {360, 320}, {300, 320}};
    const CutCase kCases[] = {
        {"convex, a diagonal", kSquare, 0, 2, true, {1800, 1800}},
        {"concave, across the notch", kL, 2, 4, false, {}},
        {"concave, from the inner corner", kL, 3, 0, true, {3150, 3150}},
        {"concave, along an arm", kL, 3, 5, true, {1350, 4950}},
        {"across an inner edge", kC, 1, 4, false, {}},
        {"over a gap, then along an edge", kU, 1, 5, false, {}},
        {"touching the tip of a notch", kNotch, 8, 5, true, {7200, 4000}},
        {"along a side, then inside", kStep, 1, 5, true, {3600, 7200}},
    };
    enum Plane { kYX, kYZ, kZX };
    // Places corner (u, v) in the chosen plane with the third coordinate fixed at 7: YX gives (u,
    // v, 7), YZ (7, v, u), ZX (u, 7, v).
    const auto place = [](const Corner& c, Plane plane) {
        constexpr double kDepth = 7;
        return plane == kYX ? Point3{c.u, c.v, kDepth} : (plane == kYZ ? Point3{kDepth, c.v, c.u} : Point3{c.u, kDepth, c.v});
    };
    for (const CutCase& c : kCases) {
        for (const Plane plane : {kYX, kYZ, kZX}) {
            const std::string name = std::string(c.name) + " in plane " + std::to_string(plane);
            ResetDrawingState();
            std::vector<Point3> outline;
            for (const Corner& corner : c.outline)
                outline.push_back(place(corner, plane));
            AddClosedPolygon(outline);
            const int before = g_PointCount;
            if (!c.cuts)
                responder.ExpectMessageBox(kOutside, IDOK, MB_ICONSTOP);

            const Point3 from = outline[c.from], to = outline[c.to];
            // Only plane YX maps one to one onto the window, so only there is the tool driven by
            // the mouse; the other planes set the picks directly.
            if (plane == kYX) {
                // The view shows plane YX one to one: the tool is dragged over the window.
                g_CurrentTool = TOOL_SPLIT;
                // The corners are whole numbers, so the casts lose nothing.
                const CPoint start(static_cast<int>(from.x), static_cast<int>(from.y));
                const CPoint end(static_cast<int>(to.x), static_cast<int>(to.y));
                Send(MouseAction::Move, start);
                Send(MouseAction::LeftDown, start);
                Send(MouseAction::Move, start + CPoint((end.x - start.x) / 2, (end.y - start.y) / 2));
                Send(MouseAction::Move, end);
                Send(MouseAction::LeftUp, end);
            } else {
                g_SplitPoint1X = from.x, g_SplitPoint1Y = from.y, g_SplitPoint1Z = from.z;
                g_SplitPoint2X = to.x, g_SplitPoint2Y = to.y, g_SplitPoint2Z = to.z;
                dlg->SplitPolygon(0);
            }

            EXPECT_TRUE(responder.AllConsumed()) << name;
            EXPECT_EQ(responder.boxes.size(), c.cuts ? 0u : 1u) << name;
            responder.boxes.clear();
            // Two halves hold the polygon's points, the two picks twice, and
            // a closing point each.
            EXPECT_EQ(Outlines().size(), c.cuts ? 2u : 1u) << name;
            // The halves hold the n points plus both picks again and one closing point each, n + 4
            // in all against n + 1 before; the square's 5 become 8.
            EXPECT_EQ(g_PointCount, c.cuts ? before + 3 : before) << name;
            if (c.cuts) {
                const std::vector<double> areas = PolygonAreas();
                ASSERT_EQ(areas.size(), 2u) << name;
                EXPECT_NEAR(areas[0], c.areas[0], 1e-6) << name;
                EXPECT_NEAR(areas[1], c.areas[1], 1e-6) << name;
            }
        }
    }
}

}  // namespace
