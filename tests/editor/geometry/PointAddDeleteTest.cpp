// The add/delete-point tool driven by real mouse events in the running main
// window: the hover over edges, the insertion that keeps neighbours joined,
// and the deletion of a vertex from every polygon that has it.
#include "PolygonStreamFixture.h"

#include "shell/PaletteTable.h"
#include "shell/PointStream.h"
#include "support/RealBox.h"
#include "platform/qt/testing/TestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::test::MouseAction;

class PointAddDeleteTest : public PolygonStreamFixture {
protected:
    // Slots the larger streams of these tests reach.
    static constexpr int kUsedSlots = 600;

    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        m_Palette = g_Palette;
        ResetTool();
        // A move to where the last test left the cursor would not count as one.
        Send(MouseAction::Move, {5, 5});
    }
    void TearDown() override
    {
        ResetTool();
        ClearSlots(0, kUsedSlots);
        g_Palette = m_Palette;
        PolygonStreamFixture::TearDown();
    }
    static void ResetTool()
    {
        g_LeftDragState = g_RightDragState = DRAG_NONE;
        g_LastHoveredEdge = -2;
        g_EdgeCandidateFound = 0;
        g_EdgeMarkerX = g_EdgeMarkerY = 0.0;
        g_SnapPointCount = 0;
        g_ShowHiddenPolygons = 1;
        g_DrawingPlane = PLANE_YX;
        g_CurrentTool = TOOL_ADD_DELETE_POINT;
        for (int slot = 0; slot < kUsedSlots; ++slot)
            g_PolygonHidden[slot] = VISIBLE;
    }


    // The points of the stream, closing points included.
    static std::vector<std::vector<double>> Stream()
    {
        std::vector<std::vector<double>> points;
        for (int p = 1; p <= g_PointCount; ++p)
            points.push_back({g_PointX[p], g_PointY[p], g_PointZ[p], static_cast<double>(g_PolygonEnd[p])});
        return points;
    }

    // Two squares in plane YX sharing the edge x = 360, drawn at their own
    // window pixels: the left one runs down that edge, the right one up it.
    static void SharedEdgeSquares()
    {
        AddClosedPolygon({{320, 250, 0}, {360, 250, 0}, {360, 290, 0}, {320, 290, 0}});
        AddClosedPolygon({{360, 250, 0}, {400, 250, 0}, {400, 290, 0}, {360, 290, 0}});
    }

    COLORREF SurfacePixel(CPoint p) { return dlg->GetSurface()->PixelAt(p.x, p.y); }

    PaletteStates m_Palette{};
};

TEST_F(PointAddDeleteTest, HoverFindsTheFirstEdgeUnderTheCursor)
{
    struct HoverCase {
        const char* name;
        std::vector<Point3> polygon;
        CPoint cursor;
        int candidate;  // start point of candidate 1, 0 for none
    };
    const HoverCase kCases[] = {
        {"on a long edge", {{300, 300, 0}, {340, 300, 0}, {340, 340, 0}}, {320, 302}, 1},
        {"5 pixels off a long edge", {{300, 300, 0}, {340, 300, 0}, {340, 340, 0}}, {320, 305}, 0},
        {"a short edge, at its middle", {{400, 300, 0}, {404, 300, 0}, {402, 400, 0}}, {402, 297}, 1},
        {"a zero-length edge", {{400, 300, 0}, {400, 300, 0}, {440, 300, 0}, {420, 340, 0}}, {400, 296}, 0},
    };
    for (const HoverCase& c : kCases) {
        ResetDrawingState();
        ResetTool();
        const int first = g_PointCount + 1;
        for (const Point3& p : c.polygon)
            AddDrawingPoint(p.x, p.y, p.z);
        AddDrawingPoint(c.polygon[0].x, c.polygon[0].y, c.polygon[0].z);
        g_PolygonEnd[g_PointCount] = 1;

        Send(MouseAction::Move, c.cursor);

        EXPECT_EQ(g_EdgeCandidateFound, c.candidate != 0 ? 1 : 0) << c.name;
        if (c.candidate != 0) {
            EXPECT_EQ(g_EdgeCandidatePoint[1], first + c.candidate - 1) << c.name;
        }
    }
}

TEST_F(PointAddDeleteTest, SolidModeOffersNoEdgeHiddenBehindAPolygon)
{
    struct SolidCase {
        CPoint cursor;
        int solid;
        int found;
    };
    const SolidCase kCases[] = {{{370, 282}, BUTTON_DOWN, 0}, {{370, 282}, BUTTON_UP, 1}, {{430, 282}, BUTTON_DOWN, 1}};
    for (const SolidCase& c : kCases) {
        ResetDrawingState();
        ResetTool();
        AddClosedPolygon({{300, 250, 0}, {400, 250, 0}, {400, 350, 0}, {300, 350, 0}});
        const int behind = AddClosedPolygon({{340, 280, -10}, {460, 280, -10}, {460, 320, -10}, {340, 320, -10}});
        dlg->TriangulateDrawing();
        g_Palette.SolidBodyButton = c.solid;

        Send(MouseAction::Move, c.cursor);

        EXPECT_EQ(g_EdgeCandidateFound, c.found) << c.cursor.x << " solid " << c.solid;
        if (c.found == 1) {
            EXPECT_EQ(g_EdgeCandidatePoint[1], behind);
        }
    }
}

TEST_F(PointAddDeleteTest, PointInASharedEdgeGoesIntoBothSquaresWithTheirFields)
{
    SharedEdgeSquares();
    // Each square's own values, to see that they travel with its points.
    static AUX_RGBImageRec image{};
    g_PolygonTexture[5] = "stone.bmp", g_PolygonTextured[5] = 1, g_PolygonTextureId[5] = 7;
    g_PolygonLit[5] = 1, g_PolygonTransparent[5] = 1, g_PolygonImage[5] = &image, g_PointJoint[5] = 3;
    for (int p = 1; p <= 5; ++p)
        g_PointTexU[p] = g_PointX[p] / 100.0, g_PointTexV[p] = g_PointY[p] / 100.0, g_PointColorR[p] = 0.1;
    for (int p = 6; p <= 10; ++p)
        g_PointTexU[p] = g_PointX[p] / 10.0, g_PointTexV[p] = g_PointY[p] / 10.0, g_PointColorR[p] = 0.2;
    g_PointColorR[8] = 0.7;  // the right square's point after its shared edge
    g_PolygonSelected[2] = MARK_SELECTED, g_AnyPolygonSelected = 1;

    MouseClick({360, 272});

    // Both squares are rebuilt at the end as pentagons, in the stream's order.
    const std::vector<std::vector<double>> expected = {
        {320, 250, 0, 0}, {360, 250, 0, 0}, {360, 272, 0, 0}, {360, 290, 0, 0}, {320, 290, 0, 0}, {320, 250, 0, 1},
        {360, 250, 0, 0}, {400, 250, 0, 0}, {400, 290, 0, 0}, {360, 290, 0, 0}, {360, 272, 0, 0}, {360, 250, 0, 1},
    };
    EXPECT_EQ(Stream(), expected);
    // The new points' texture coordinates lie between their edge's ends,
    // whichever way the edge runs; colour comes from the point after them.
    EXPECT_DOUBLE_EQ(g_PointTexU[3], 3.6);
    EXPECT_DOUBLE_EQ(g_PointTexV[3], 2.72);
    EXPECT_DOUBLE_EQ(g_PointColorR[3], 0.1);
    EXPECT_DOUBLE_EQ(g_PointTexV[11], 27.2);
    EXPECT_DOUBLE_EQ(g_PointColorR[11], 0.2);
    EXPECT_DOUBLE_EQ(g_PointColorR[9], 0.7);
    EXPECT_DOUBLE_EQ(g_PointTexU[8], 40.0);
    // The right square's values sit on its new attribute slot.
    EXPECT_EQ(g_PolygonTexture[6], "stone.bmp");
    EXPECT_EQ(g_PolygonTextured[6], 1);
    EXPECT_EQ(g_PolygonTextureId[6], 7u);
    EXPECT_EQ(g_PolygonLit[6], 1);
    EXPECT_EQ(g_PolygonTransparent[6], 1);
    EXPECT_EQ(g_PolygonImage[6], &image);
    EXPECT_EQ(g_PointJoint[6], 3);
    EXPECT_EQ(g_PolygonTexture[0], "");
    EXPECT_EQ(g_PolygonImage[0], nullptr);
    for (int slot = 0; slot <= g_PointCount; ++slot) {
        EXPECT_EQ(g_PolygonSelected[slot], MARK_NONE) << slot;
        EXPECT_EQ(g_PointSelected[slot], MARK_NONE) << slot;
    }
    EXPECT_EQ(g_AnyPolygonSelected, 0);
    EXPECT_EQ(g_EdgeCandidateFound, 0);
    // The new point becomes a snap point, and snap points are shown.
    ASSERT_EQ(g_SnapPointCount, 1);
    EXPECT_DOUBLE_EQ(g_SnapPointX[1], 360.0);
    EXPECT_DOUBLE_EQ(g_SnapPointY[1], 272.0);
    EXPECT_EQ(g_Palette.ShowSnapPointsButton, BUTTON_DOWN);
    EXPECT_GT(g_TriangleCount, 0);
}

TEST_F(PointAddDeleteTest, AnEdgeThroughTheNewPointAlsoTakesIt)
{
    struct JoinCase {
        double offset;  // of the crossing edge from the new point, in x
        bool joined;
    };
    const JoinCase kCases[] = {{0.0, true}, {0.04, true}, {3.0, false}};
    for (const JoinCase& c : kCases) {
        ResetDrawingState();
        ResetTool();
        SharedEdgeSquares();
        // Seen edge-on, its edge through the new point is no edge on the screen.
        const double x = 360.0 + c.offset;
        const int third = AddClosedPolygon({{x, 272, -20}, {x, 272, 20}, {200, 272, 20}, {200, 272, -20}});
        g_PointTexU[third] = 0.0, g_PointTexU[third + 1] = 1.0;

        MouseClick({360, 272});

        // The squares move to the end, so it now comes first.
        ASSERT_EQ(g_PointCount, 5 + (c.joined ? 1 : 0) + 12) << c.offset;
        EXPECT_DOUBLE_EQ(g_PointZ[2], c.joined ? 0.0 : 20.0) << c.offset;
        if (!c.joined)
            continue;
        EXPECT_DOUBLE_EQ(g_PointX[2], 360.0);
        EXPECT_NEAR(g_PointTexU[2], 0.5, 1e-5);
        EXPECT_DOUBLE_EQ(g_PointZ[3], 20.0);
        EXPECT_EQ(g_PolygonEnd[2], 0);
        EXPECT_EQ(g_PolygonEnd[6], 1);
        EXPECT_DOUBLE_EQ(g_PointX[7], 320.0);  // the left square's first point
    }
}

TEST_F(PointAddDeleteTest, ACursorAtOrBeyondAnEndOfTheEdgeAddsNothing)
{
    struct EndCase {
        CPoint cursor;
        bool added;
    };
    // The diagonal runs from (300, 300) to (340, 340), 56.6 pixels.
    const EndCase kCases[] = {
        {{299, 301}, false}, {{299, 300}, false}, {{341, 340}, false}, {{342, 339}, false}, {{301, 303}, true}};
    for (const EndCase& c : kCases) {
        ResetDrawingState();
        ResetTool();
        // The magnet would hold the corner, and a press there deletes it.
        g_Palette.SnapMagnetButton = BUTTON_UP;
        AddClosedPolygon({{300, 300, 0}, {340, 340, 0}, {300, 340, 0}});

        MouseClick(c.cursor);

        EXPECT_EQ(g_PointCount, c.added ? 5 : 4) << c.cursor.x << "," << c.cursor.y;
    }
}

TEST_F(PointAddDeleteTest, APressOnAVertexReachedAlongAnEdgeDeletesItAndNoPointLandsOnOne)
{
    // The slanted edge runs from the first corner into the second, (300, 300):
    // a cursor right on that corner lies a rounding short of the edge's end.
    const std::vector<Point3> quad = {{360, 356, 0}, {300, 300, 0}, {360, 270, 0}, {420, 310, 0}};
    struct PressCase {
        const char* name;
        CPoint pressed;
        bool magnet;
        int answer;   // to the deletion's question; 0 when none comes
        int points;   // of the stream afterwards, closing points included
    };
    const PressCase kCases[] = {
        {"on the corner", {300, 300}, true, IDYES, 4},
        {"3 pixels short of the corner, snapped to it", {302, 302}, true, IDNO, 5},
        {"on the edge's middle", {330, 328}, true, 0, 6},
        {"on the corner, the magnet off", {300, 300}, false, 0, 5},
    };
    for (const PressCase& c : kCases) {
        ResetDrawingState();
        ResetTool();
        g_Palette.SnapMagnetButton = c.magnet ? BUTTON_DOWN : BUTTON_UP;
        AddClosedPolygon(quad);
        if (c.answer != 0)
            responder.ExpectMessageBox("Вершина будет удалена", c.answer, 0);

        // Along the edge from its middle, in steps, as a hand slides to the corner.
        for (const double f : {0.0, 0.5, 0.8})
            Send(MouseAction::Move, {static_cast<int>(330 + (c.pressed.x - 330) * f),
                                     static_cast<int>(328 + (c.pressed.y - 328) * f)});
        MouseClick(c.pressed);

        EXPECT_TRUE(responder.AllConsumed()) << c.name;
        EXPECT_EQ(responder.boxes.size(), c.answer != 0 ? 1u : 0u) << c.name;
        responder.boxes.clear();
        EXPECT_EQ(g_PointCount, c.points) << c.name;
        for (int p = 1; p < g_PointCount; ++p)
            EXPECT_FALSE(g_PointX[p] == g_PointX[p + 1] && g_PointY[p] == g_PointY[p + 1]) << c.name << " side " << p;
    }
}

TEST_F(PointAddDeleteTest, MoreCoincidentEdgesThanTheCandidateTableHoldsAllTakeThePoint)
{
    constexpr int kTriangles = kEdgeCandidateCapacity + 1;
    for (int k = 0; k < kTriangles; ++k)
        AddClosedPolygon({{300, 300, 0}, {340, 300, 0}, {320, 340, 0}});

    MouseClick({320, 302});

    ASSERT_EQ(g_PointCount, kTriangles * 5);
    for (int first = 1; first < g_PointCount; first += 5) {
        EXPECT_DOUBLE_EQ(g_PointX[first + 1], 320.0) << first;
        EXPECT_DOUBLE_EQ(g_PointY[first + 1], 300.0) << first;
        EXPECT_EQ(g_PolygonEnd[first + 4], 1) << first;
    }
}

TEST_F(PointAddDeleteTest, VertexMoveClickOnAnEdgeTakesItsPointBackWithoutAsking)
{
    SharedEdgeSquares();
    const std::vector<std::vector<double>> before = Stream();
    g_CurrentTool = TOOL_MOVE_POINT;

    // The press puts a point on the edge and grabs it; the release without a
    // move deletes it again, with no question.
    Send(MouseAction::Move, {360, 272});
    Send(MouseAction::LeftDown, {360, 272});
    EXPECT_EQ(g_PointCount, 12);
    Send(MouseAction::LeftUp, {360, 272});

    EXPECT_EQ(Stream(), before);
    EXPECT_EQ(g_SnapPointCount, 0);
}

// A click of the vertex move on a corner with typed coordinates moves the
// corner by them; typed as nothing, it stays where it is, and is not taken
// for a point the press put on an edge.
TEST_F(PointAddDeleteTest, VertexMoveClickWithTypedCoordinatesKeepsItsVertex)
{
    struct TypedField {
        int field;  // 2 X, 3 Y, 4 Z
        const char* text;
    };
    struct TypedCase {
        const char* name;
        std::vector<TypedField> typed;
        double dx;
    };
    const TypedCase kCases[] = {
        {"X typed 0", {{2, "0"}}, 0.0},
        {"X typed 25", {{2, "25"}}, 25.0},
        {"X, Y and Z typed 0", {{2, "0"}, {3, "0"}, {4, "0"}}, 0.0},
    };
    const CPoint corner{400, 250};
    for (const TypedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ResetDrawingState();
        ResetTool();
        g_Palette = m_Palette;  // the tool's button up, so that a click chooses it
        MouseClick(FindPaletteButton(PALETTE_MOVE_VERTEX_TOOL)->rect.CenterPoint());
        ASSERT_EQ(g_CurrentTool, TOOL_MOVE_POINT);
        AddClosedPolygon({{300, 250, 0}, {400, 250, 0}, {400, 350, 0}, {300, 350, 0}});
        for (const TypedField& t : c.typed) {
            dlg->m_DimensionValueEdits[t.field - 1].SetWindowText(t.text);
            MouseClick(dlg->m_ButtonRects[PALETTE_DIMENSION_FIELD_1 + t.field - 1].TopLeft() + CPoint(1, 1));
            ASSERT_EQ(g_DimensionFixed[t.field], 1);
        }
        for (const CPoint p : {CPoint(380, 280), CPoint(395, 262), corner})
            Send(MouseAction::Move, p);
        MouseClick(corner);

        ASSERT_EQ(g_PointCount, 5);
        EXPECT_DOUBLE_EQ(g_PointX[2], 400.0 + c.dx);
        EXPECT_DOUBLE_EQ(g_PointY[2], 250.0);
        EXPECT_DOUBLE_EQ(g_PointX[1], 300.0);
        for (int field = 2; field <= kDimensionFieldCount; ++field)
            g_DimensionFixed[field] = 0;
        g_DimensionFixedMask = 0;
    }
}

TEST_F(PointAddDeleteTest, InsertionIntoAFullStreamIsRefusedWithoutAChange)
{
    struct RoomCase {
        int room;  // free slots before the click; the two pentagons need 12
        bool inserted;
    };
    const RoomCase kCases[] = {{11, false}, {12, true}};
    for (const RoomCase& c : kCases) {
        ResetDrawingState();
        ResetTool();
        // One degenerate polygon fills the stream up to the two squares.
        const int filler = DrawingPointRoom() - c.room - 10;
        for (int p = 1; p <= filler; ++p)
            AddDrawingPoint(0, 0, 0);
        g_PolygonEnd[filler] = 1;
        SharedEdgeSquares();
        const int before = g_PointCount;
        if (!c.inserted)
            responder.ExpectMessageBox("точки чертежа", IDOK, MB_ICONSTOP);

        MouseClick({360, 272});

        EXPECT_EQ(g_PointCount, before + (c.inserted ? 2 : 0)) << c.room;
        EXPECT_DOUBLE_EQ(g_PointY[filler + 3], c.inserted ? 272.0 : 290.0) << c.room;
        ClearSlots(0, kDrawingPointCapacity);
    }
}

TEST_F(PointAddDeleteTest, APolygonBeingDrawnKeepsItsPointsAndBlocksInsertion)
{
    SharedEdgeSquares();
    // Rebuilt polygons would land after its points and join it.
    AddDrawingPoint(360, 250, 0);
    AddDrawingPoint(360, 150, 0);
    g_PolygonInProgress = 1;

    Send(MouseAction::Move, {360, 272});
    EXPECT_EQ(g_EdgeCandidateFound, 0);

    Send(MouseAction::Move, {360, 250});
    responder.ExpectMessageBox("Вершина будет удалена", IDYES, 0);
    Send(MouseAction::LeftDown, {360, 250});
    Send(MouseAction::LeftUp, {360, 250});

    ASSERT_EQ(g_PointCount, 4 + 4 + 2);
    EXPECT_DOUBLE_EQ(g_PointY[9], 250.0);
    EXPECT_DOUBLE_EQ(g_PointY[10], 150.0);
    EXPECT_EQ(g_PolygonEnd[8], 1);
    EXPECT_EQ(g_PolygonEnd[10], 0);
}

// A square's top edge takes a vertex in its middle; the mouse then glides
// along the edge's right half onto the corner, which the press offers to
// delete. Whatever the answer at the real box, the picture then shows what
// lies under the mouse: the edge, its marker and the snap it found go with
// the mouse, and a frame drawn afresh shows the same.
TEST_F(PointAddDeleteTest, AfterTheDeletionQuestionOnlyWhatIsUnderTheMouseIsMarked)
{
    const CPoint middle{400, 252}, nearCorner{496, 252}, inside{400, 350};
    constexpr COLORREF kRed = RGB(255, 0, 0);
    struct AnswerCase {
        const char* button;
        int moves;            // along the way, and between the press and its release
        int pointsAfter;      // of the stream, closing points included
    };
    const AnswerCase kCases[] = {{"Да", 0, 5}, {"Да", 4, 5}, {"Нет", 0, 6}, {"Нет", 3, 6}};
    for (const AnswerCase& c : kCases) {
        SCOPED_TRACE(std::string(c.button) + ", " + std::to_string(c.moves) + " moves");
        ResetDrawingState();
        ResetTool();
        g_Palette.WireframeButton = BUTTON_DOWN;
        AddClosedPolygon({{300, 250, 0}, {500, 250, 0}, {500, 450, 0}, {300, 450, 0}});
        dlg->RedrawScene();
        const auto glide = [&](CPoint from, CPoint to) {
            const int steps = c.moves + 1;
            for (int i = 1; i < steps; ++i)
                Send(MouseAction::Move, from + CPoint((to.x - from.x) * i / steps, (to.y - from.y) * i / steps));
            Send(MouseAction::Move, to);
        };
        glide(inside, middle);
        MouseClick(middle);
        ASSERT_EQ(g_PointCount, 6);
        glide(middle, nearCorner);
        ASSERT_EQ(g_SnapActive, 1);
        ASSERT_EQ(SurfacePixel({450, 250}), kRed) << "the hovered edge";

        AnswerAtTheRealBox(c.button, [&] { Send(MouseAction::LeftDown, nearCorner); });
        const CPoint released = c.moves > 0 ? nearCorner + CPoint(1, 1) : nearCorner;
        if (c.moves > 0)
            glide(nearCorner, released);
        Send(MouseAction::LeftUp, released);
        EXPECT_EQ(g_PointCount, c.pointsAfter);

        glide(released, inside);
        EXPECT_EQ(g_EdgeCandidateFound, 0);
        EXPECT_EQ(g_SnapActive, 0);
        const std::vector<COLORREF> shown = DrawingAreaPixels();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), kRed), 0) << "red left in the drawing area";
        dlg->RedrawScene();
        EXPECT_TRUE(DrawingAreaPixels() == shown) << "marks a fresh frame does not draw";
    }
}

// A vertex shared by two squares and a triangle; the right square and the
// triangle start at it.
class PointDeletionTest : public PointAddDeleteTest {
protected:
    void SetUp() override
    {
        PointAddDeleteTest::SetUp();
        SharedEdgeSquares();
        AddClosedPolygon({{360, 250, 0}, {360, 210, 0}, {320, 250, 0}});
        g_PointBlend[6] = 2.0;  // the right square is colour-keyed on its first point
        g_PointColorR[7] = 0.5;
        g_PolygonTexture[5] = "brick.bmp";
        AddSnapPoint(10, 10, 0);
        AddSnapPoint(360, 250, 0);
        AddSnapPoint(20, 20, 0);
    }
    const CPoint kSharedVertex{360, 250};
    const char* const kQuestion = "Вершина будет удалена без возможности востановления";
};

TEST_F(PointDeletionTest, DeletingASharedVertexRemovesItEverywhereAndDropsTheTriangle)
{
    responder.ExpectMessageBox(kQuestion, IDYES, 0);

    MouseClick(kSharedVertex);

    const std::vector<std::vector<double>> expected = {
        {320, 250, 0, 0}, {360, 290, 0, 0}, {320, 290, 0, 0}, {320, 250, 0, 1},
        {400, 250, 0, 0}, {400, 290, 0, 0}, {360, 290, 0, 0}, {400, 250, 0, 1},
    };
    EXPECT_EQ(Stream(), expected);
    // The right square lost its first point: the next one starts it, with the
    // polygon's values and the colour key, and the closing point copies it.
    EXPECT_EQ(g_PolygonTexture[4], "brick.bmp");
    EXPECT_DOUBLE_EQ(g_PointBlend[5], 2.0);
    EXPECT_DOUBLE_EQ(g_PointColorR[5], 0.5);
    EXPECT_DOUBLE_EQ(g_PointColorR[8], 0.5);
    EXPECT_EQ(g_PolygonTexture[8], "");
    for (int slot = 0; slot <= g_PointCount; ++slot)
        EXPECT_EQ(g_PolygonSelected[slot], MARK_NONE) << slot;
    ASSERT_EQ(g_SnapPointCount, 2);
    EXPECT_DOUBLE_EQ(g_SnapPointX[1], 10.0);
    EXPECT_DOUBLE_EQ(g_SnapPointX[2], 20.0);
}

TEST_F(PointDeletionTest, AnsweringNoLeavesTheDrawingAsItWas)
{
    const std::vector<std::vector<double>> before = Stream();
    responder.ExpectMessageBox(kQuestion, IDNO, 0);

    MouseClick(kSharedVertex);

    EXPECT_EQ(Stream(), before);
    EXPECT_EQ(g_SnapPointCount, 3);
}

}  // namespace
