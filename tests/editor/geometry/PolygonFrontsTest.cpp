// Reversing polygon fronts: the point order, every field a point carries,
// the selected polygons only, polygons of any size, the open polygon at the
// end, the two display switches in wireframe mode, and what the solid view
// shows of a reversed polygon.
#include "PolygonStreamFixture.h"
#include "RenderFixture.h"

#include "shell/PointStream.h"

#include <string>
#include <vector>

namespace {

// Slots the large polygon reaches; cleared after every test.
constexpr int kLargeSlots = 160;

// Values point `label` carries, so that a point can be recognised by every
// field wherever it lands.
double Tag(int label, int field) { return label * 100.0 + field; }

// The per-point doubles a point must take along.
const std::vector<double*>& CarriedDoubles()
{
    static const std::vector<double*> fields = {
        g_PointColorR, g_PointColorG, g_PointColorB,  g_PointBlend,     g_PointViewOffsetX, g_PointTexU,
        g_PointTexV,   g_PointCellU,  g_PointCellV,   g_PointLightmapU, g_PointLightmapV,   g_NeutralSnapshotX};
    return fields;
}

class PolygonFrontsTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        m_Wireframe = g_Palette.WireframeButton;
    }
    void TearDown() override
    {
        ClearSlots(0, kLargeSlots);
        for (int slot = 0; slot < kLargeSlots; ++slot) {
            g_PolygonHidden[slot] = VISIBLE;
            g_PolygonTransparent[slot] = g_PolygonLit[slot] = 0;
            g_PointLightmapU[slot] = g_PointLightmapV[slot] = 0.0;
        }
        g_Palette.WireframeButton = m_Wireframe;
        g_ShowFrontHighlight = g_ShowFrontOnly = 0;
        PolygonStreamFixture::TearDown();
    }

    // A polygon of `count` points on a zigzag; point k lies at x = 10 k.
    static int AddPolygonOf(int count)
    {
        std::vector<Point3> points;
        for (int k = 0; k < count; ++k)
            points.push_back({10.0 * k, k % 2 == 0 ? 0.0 : 5.0, 1.0});
        return AddClosedPolygon(points);
    }

    // Gives point `slot` its own value in every per-point field and in the
    // marks it reads at slot - 1.
    static void Stamp(int slot)
    {
        const std::vector<double*>& fields = CarriedDoubles();
        for (int f = 0; f < static_cast<int>(fields.size()); ++f)
            fields[static_cast<size_t>(f)][slot] = Tag(slot, f);
        g_PointSelected[slot] = slot % 2 == 0 ? MARK_SELECTED : MARK_NONE;
        g_PointJoint[slot - 1] = slot;
        g_PolygonHidden[slot - 1] = (slot + 1) % 2;
    }

    // What the point at `slot` carries, as text.
    static std::string Carried(int slot)
    {
        std::string text;
        for (const double* field : CarriedDoubles())
            text += std::to_string(field[slot]) + " ";
        return text + "sel " + std::to_string(g_PointSelected[slot]) + " joint " +
               std::to_string(g_PointJoint[slot - 1]) + " hidden " + std::to_string(g_PolygonHidden[slot - 1]) +
               " x " + std::to_string(g_PointX[slot]);
    }

    // Every point's carried values, slot by slot, closing points included.
    static std::vector<std::string> Stream()
    {
        std::vector<std::string> stream;
        for (int slot = 1; slot <= g_PointCount; ++slot)
            stream.push_back(Carried(slot) + " end " + std::to_string(g_PolygonEnd[slot]));
        return stream;
    }

    // The x of each point of the polygon from `first` to its closing point, divided by 10.
    static std::vector<int> Order(int first)
    {
        std::vector<int> order;
        int slot = first;
        do
            order.push_back(static_cast<int>(g_PointX[slot] / 10.0));
        while (g_PolygonEnd[slot++] != 1);
        return order;
    }

    int m_Wireframe = 0;
};

TEST_F(PolygonFrontsTest, LastPolygonKeepsItsFirstPointAndRunsTheOthersBackwards)
{
    struct OrderCase {
        int points;
        std::vector<int> reversed;
    };
    const OrderCase kCases[] = {
        {3, {0, 2, 1, 0}},
        {4, {0, 3, 2, 1, 0}},
        {5, {0, 4, 3, 2, 1, 0}},
    };
    for (const OrderCase& c : kCases) {
        ResetDrawingState();
        AddPolygonOf(3);
        const int last = AddPolygonOf(c.points);

        dlg->OnChangeLastPolygonFront();

        EXPECT_EQ(Order(1), (std::vector<int>{0, 1, 2, 0})) << "the first polygon stays";
        EXPECT_EQ(Order(last), c.reversed) << c.points << " points";
    }
}

TEST_F(PolygonFrontsTest, EveryFieldOfAPointTravelsWithItAndTheAttributeSlotStays)
{
    const int first = AddPolygonOf(4);
    const int closing = first + 4;
    g_NeutralPointCount = closing;
    for (int slot = first; slot < closing; ++slot)
        Stamp(slot);
    g_PolygonTexture[0] = kTextureBmp;
    g_PolygonTextured[0] = g_PolygonLit[0] = g_PolygonTransparent[0] = 1;
    std::vector<std::string> before;
    for (int slot = first; slot < closing; ++slot)
        before.push_back(Carried(slot));

    dlg->OnChangeLastPolygonFront();

    const int kFrom[] = {1, 4, 3, 2};  // slot each point came from
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Carried(first + k), before[kFrom[k] - first]) << "slot " << first + k;
    EXPECT_EQ(g_PolygonEnd[closing], 1);
    EXPECT_EQ(g_PointX[closing], g_PointX[first]) << "the closing point still repeats the first";
    EXPECT_EQ(g_PolygonTexture[0], kTextureBmp);
    EXPECT_EQ(g_PolygonTextured[0] + g_PolygonLit[0] + g_PolygonTransparent[0], 3);
}

// The neutral snapshot covers slots 1..N. A pair of points both within it
// swaps their neutral positions; a pair straddling its end leaves the outer
// one's alone and gives the inner one the position it now has; a pair beyond
// it keeps both. Each case names, for slots 2..5 of a polygon of five points,
// where its neutral position comes from: +s the old neutral of slot s, -p the
// position of the point that was at slot p.
TEST_F(PolygonFrontsTest, NeutralPositionsFollowTheReversalOnlyWithinTheSnapshot)
{
    struct NeutralCase {
        int neutralCount;
        std::vector<int> from;
    };
    const NeutralCase kCases[] = {
        {0, {2, 3, 4, 5}},   {1, {2, 3, 4, 5}},   {2, {-5, 3, 4, 5}}, {3, {-5, -4, 4, 5}},
        {4, {-5, 4, 3, 5}}, {5, {5, 4, 3, 2}}, {6, {5, 4, 3, 2}},
    };
    const auto neutral = [](int slot) { return Point3{1000.0 + slot, 2000.0 + slot, 3000.0 + slot}; };
    for (const NeutralCase& c : kCases) {
        ResetDrawingState();
        const int first = AddPolygonOf(5);
        ASSERT_EQ(first, 1);
        std::vector<Point3> positions(7);
        for (int slot = 1; slot <= 6; ++slot) {
            positions[slot] = {g_PointX[slot], g_PointY[slot], g_PointZ[slot]};
            const Point3 n = neutral(slot);
            g_NeutralSnapshotX[slot] = n.x, g_NeutralSnapshotY[slot] = n.y, g_NeutralSnapshotZ[slot] = n.z;
        }
        g_NeutralPointCount = c.neutralCount;

        dlg->OnChangeLastPolygonFront();

        for (int slot = 2; slot <= 5; ++slot) {
            const int from = c.from[static_cast<std::size_t>(slot - 2)];
            const Point3 expected = from > 0 ? neutral(from) : positions[static_cast<std::size_t>(-from)];
            EXPECT_EQ(g_NeutralSnapshotX[slot], expected.x) << "N " << c.neutralCount << " slot " << slot;
            EXPECT_EQ(g_NeutralSnapshotY[slot], expected.y) << "N " << c.neutralCount << " slot " << slot;
            EXPECT_EQ(g_NeutralSnapshotZ[slot], expected.z) << "N " << c.neutralCount << " slot " << slot;
        }
        EXPECT_EQ(g_NeutralSnapshotX[1], neutral(1).x) << "the first point stays, and its neutral with it";
    }
}

// A wall of 0..100 with an opening of 40..80 x 20..60, as a cut leaves it.
TEST_F(PolygonFrontsTest, AReversedKeyholeWallStillHidesOnlyWhatLiesBehindItsWall)
{
    using Command = void (COrtavelDlg::*)();
    const Command kCommands[] = {&COrtavelDlg::OnChangeLastPolygonFront, &COrtavelDlg::OnChangeSelectedFronts};
    struct SightCase {
        double x, y;
        int occluded;
    };
    const SightCase kSights[] = {
        {60, 40, 0}, {45, 25, 0}, {75, 55, 0}, {20, 40, 1}, {90, 90, 1}, {60, 10, 1}, {60, 80, 1}};
    for (const Command command : kCommands) {
        ResetDrawingState();
        const int first = AddClosedPolygon({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {40, 60, 0},
                                            {80, 60, 0}, {80, 20, 0}, {40, 20, 0}, {40, 60, 0}, {0, 100, 0}});
        dlg->TriangulateDrawing();
        SelectPolygon(first);

        (dlg.get()->*command)();

        for (const SightCase& c : kSights) {
            dlg->IsScreenPointOccluded(c.x, c.y, -10);
            EXPECT_EQ(g_OccluderHit, c.occluded) << c.x << "," << c.y;
        }
    }
}

TEST_F(PolygonFrontsTest, ReversingTwiceRestoresTheStream)
{
    using Command = void (COrtavelDlg::*)();
    const Command kCommands[] = {&COrtavelDlg::OnChangeLastPolygonFront, &COrtavelDlg::OnChangeSelectedFronts};
    for (const Command command : kCommands) {
        ResetDrawingState();
        const int first = AddPolygonOf(6);
        for (int slot = first; slot < first + 6; ++slot) {
            Stamp(slot);
            g_PointSelected[slot] = MARK_NONE;  // clearing the selection would take these
        }
        const std::vector<std::string> before = Stream();

        for (int pass = 0; pass < 2; ++pass) {
            SelectPolygon(first);
            (dlg.get()->*command)();
        }

        EXPECT_EQ(Stream(), before);
    }
}

TEST_F(PolygonFrontsTest, OnlySelectedPolygonsTurnAndTheSelectionIsCleared)
{
    const int a = AddPolygonOf(3);
    const int b = AddPolygonOf(4);
    const int c = AddPolygonOf(5);
    SelectPolygon(a);
    SelectPolygon(c);

    dlg->OnChangeSelectedFronts();

    EXPECT_EQ(Order(a), (std::vector<int>{0, 2, 1, 0}));
    EXPECT_EQ(Order(b), (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(Order(c), (std::vector<int>{0, 4, 3, 2, 1, 0}));
    EXPECT_TRUE(SlotsMarked(g_PolygonSelected).empty());
    EXPECT_EQ(g_AnyPolygonSelected, 0);
}

TEST_F(PolygonFrontsTest, PolygonsOfAnySizeAreReversedWhole)
{
    constexpr int kPoints = 150;
    const int first = AddPolygonOf(kPoints);
    SelectPolygon(first);

    dlg->OnChangeSelectedFronts();

    const std::vector<int> order = Order(first);
    ASSERT_EQ(order.size(), static_cast<size_t>(kPoints + 1));
    EXPECT_EQ(order[1], kPoints - 1);
    EXPECT_EQ(order[kPoints - 1], 1);
}

TEST_F(PolygonFrontsTest, OpenPolygonAtTheEndIsTheLastAndDrawingGoesOnFromItsNewEnd)
{
    AddPolygonOf(3);
    g_PolygonInProgress = 1;
    for (const double x : {100.0, 110.0, 120.0}) {
        AddDrawingPoint(x, 0, 0);
        g_PolygonEnd[g_PointCount] = 0;
    }
    g_PolygonLastX = 120.0;

    dlg->OnChangeLastPolygonFront();

    EXPECT_EQ(g_PointX[5], 100.0);
    EXPECT_EQ(g_PointX[6], 120.0);
    EXPECT_EQ(g_PointX[7], 110.0);
    EXPECT_EQ(g_PolygonLastX, 110.0);
    EXPECT_EQ(Order(1), (std::vector<int>{0, 1, 2, 0})) << "the closed polygon before it stays";
}

TEST_F(PolygonFrontsTest, EmptyDrawingIsLeftAlone)
{
    dlg->OnChangeLastPolygonFront();
    dlg->OnChangeSelectedFronts();

    EXPECT_EQ(g_PointCount, 0);
    EXPECT_EQ(g_PolygonEnd[0], 1);
}

TEST_F(PolygonFrontsTest, DisplaySwitchesChangeNothingInWireframeMode)
{
    using Command = void (COrtavelDlg::*)();
    struct SwitchCase {
        Command command;
        int* flag;
        int wireframe;
        int expected;
    };
    const SwitchCase kCases[] = {
        {&COrtavelDlg::OnToggleFrontHighlight, &g_ShowFrontHighlight, BUTTON_DOWN, 0},
        {&COrtavelDlg::OnShowFrontOnly, &g_ShowFrontOnly, BUTTON_DOWN, 0},
        {&COrtavelDlg::OnToggleFrontHighlight, &g_ShowFrontHighlight, BUTTON_UP, 1},
        {&COrtavelDlg::OnShowFrontOnly, &g_ShowFrontOnly, BUTTON_UP, 1},
    };
    for (const SwitchCase& c : kCases) {
        *c.flag = 0;
        g_Palette.WireframeButton = c.wireframe;

        (dlg.get()->*c.command)();

        EXPECT_EQ(*c.flag, c.expected);
    }
}

// ---------------------------------------------------------------------------
// The solid view's front displays on the real OpenGL

class FrontPictureTest : public RenderFixture {
protected:
    void TearDown() override
    {
        g_ShowFrontHighlight = g_ShowFrontOnly = 0;
        RenderFixture::TearDown();
    }
};

TEST_F(FrontPictureTest, ReversingAPolygonChangesWhatTheFrontDisplaysShowOfIt)
{
    const COLORREF kGreen = RGB(0, 255, 0);
    int* const kFlags[] = {&g_ShowFrontHighlight, &g_ShowFrontOnly};
    for (int* flag : kFlags) {
        ResetScene();
        g_Palette.WireframeButton = BUTTON_UP;
        g_Palette.SolidButton = BUTTON_DOWN;
        g_ShowFrontHighlight = g_ShowFrontOnly = 0;
        *flag = 1;
        const CPoint centre = dlg->m_DrawingRect.CenterPoint();
        AddPolygon({Square(centre.x - 20, centre.y - 20, 40), 0, 1, 0});
        dlg->RedrawScene();
        const COLORREF before = SurfacePixel(centre.x, centre.y);

        dlg->OnChangeLastPolygonFront();

        const COLORREF after = SurfacePixel(centre.x, centre.y);
        EXPECT_NE(before, after);
        EXPECT_TRUE(before == kGreen || after == kGreen) << "one side shows the polygon as it is";
    }
}

}  // namespace
