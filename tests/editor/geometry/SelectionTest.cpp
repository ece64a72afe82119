// Selection, hiding and deletion: the deletion that squeezes selected polygons
// out of the point stream with every field of the survivors, the frame
// selection with its question about hidden polygons, deselection, hiding and
// the edge hover test.
#include "PolygonStreamFixture.h"

#include <vector>

namespace {

// Fixture for the selection tests: it resets the per-slot hidden, transparent, lit and lightmap
// fields and the global hover and selection switches before and after each test, so one test's
// marks never reach the next.
class SelectionTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        // This runs after the base SetUp, so the values set here are the ones each test starts
        // from, whatever the base leaves behind.
        ClearSelectionState();
    }
    void TearDown() override
    {
        ClearSelectionState();
        // This is cleared before the base teardown runs, so the next test finds visible, unlit
        // slots with no lightmap, whichever fixture it uses.
        PolygonStreamFixture::TearDown();
    }
    static void ClearSelectionState()
    {
        // Only slots below kTouchedSlots are reset. A lightmap of -1 is the empty value that
        // ExpectVacated and ExpectLastSlotEndsTheStream also require.
        for (int slot = 0; slot < kTouchedSlots; ++slot) {
            g_PolygonHidden[slot] = VISIBLE;
            g_PolygonTransparent[slot] = g_PolygonLit[slot] = 0;
            g_PolygonLightmap[slot] = -1;
        }
        // Defaults: hidden polygons are shown, the selection is not kept, no polygon is hovered,
        // no edge hover is active, the miss counter is zero and there is no popup target.
        g_ShowHiddenPolygons = 1;
        g_KeepSelection = 0;
        g_HoveredPolygon = -1;
        g_EdgeHoverActive = 0;
        g_EdgeHoverPolygon = -2;
        g_EdgeMissRedraws = 0;
        g_PopupTargetValid = 0;
    }
};

// ---------------------------------------------------------------------------
// Deletion with every field

// The per-point doubles deletion carries, and the neutral snapshot beside them.
double* const kPointDoubles[] = {
    g_PointX,         g_PointY,         g_PointZ,        g_PointViewOffsetX, g_PointViewOffsetY, g_PointViewOffsetZ,
    g_PointColorR,    g_PointColorG,    g_PointColorB,   g_PointBlend,       g_PointTexU,        g_PointTexV,
    g_PointCellU,     g_PointCellV,     g_PointLightmapU, g_PointLightmapV,  g_NeutralSnapshotX, g_NeutralSnapshotY,
    g_NeutralSnapshotZ};
// There are 19 arrays in kPointDoubles, so field indices run from 0 to 18, which keeps every field
// below the 40 that PointTag steps each point by.
constexpr int kPointDoubleCount = static_cast<int>(std::size(kPointDoubles));

// Indexed by polygon id, so a tagged stream may hold at most 8 polygons. The largest case below
// has 4.
AUX_RGBImageRec g_Images[8];  // only their addresses are compared

// A value no other point or field shares.
double PointTag(int polygon, int k, int field) { return polygon * 1000.0 + k * 40.0 + field; }

// One polygon of a tagged stream: its vertex count and whether deletion should remove it.
struct StreamPolygon {
    // A polygon with `points` vertices takes points+1 point slots, because it also has a closing
    // copy.
    int points;  // without the closing point
    bool selected;
};

// Builds the stream, each polygon's fields its own; the polygon's id is its
// index in `polygons`.
void BuildTaggedStream(const std::vector<StreamPolygon>& polygons)
{
    // Each polygon's attribute slot is the current g_PointCount, which is the previous polygon's
    // closing slot or 0. Its points go in the slots after it. Example: {3,true},{4,false} puts
    // polygon 0 at attribute 0 with points 1..4 and polygon 1 at attribute 4 with points 5..9.
    for (int id = 0; id < static_cast<int>(polygons.size()); ++id) {
        const int attribute = g_PointCount;
        const int slots = polygons[id].points + 1;
        g_PolygonTransparent[attribute] = id % 2;
        g_PolygonLit[attribute] = 1 - id % 2;
        g_PolygonTextured[attribute] = 1;
        g_PolygonTexture[attribute] = "tex" + std::to_string(id) + ".bmp";
        g_PolygonTextureId[attribute] = 100u + id;
        g_PolygonImage[attribute] = &g_Images[id];
        g_PolygonLightmap[attribute] = id % 3 - 1;
        // Per-slot marks cover the attribute slot and every vertex but not the closing point,
        // whose slot becomes the next polygon's attribute slot.
        for (int slot = attribute; slot < attribute + slots; ++slot) {
            // Unselected odd polygons carry MARK_KEPT and even ones MARK_NONE, so survivors with
            // either mark show that deletion removes only MARK_SELECTED polygons.
            g_PolygonSelected[slot] = polygons[id].selected ? MARK_SELECTED : (id % 2 ? MARK_KEPT : MARK_NONE);
            // Every third polygon (id 2, 5, ...) is hidden, so hidden state must also move with
            // the survivors.
            g_PolygonHidden[slot] = id % 3 == 2 ? HIDDEN : VISIBLE;
            g_PointJoint[slot] = 10 + id;
        }
        for (int k = 1; k <= slots; ++k) {
            const int p = attribute + k;
            for (int f = 0; f < kPointDoubleCount; ++f)
                kPointDoubles[f][p] = PointTag(id, k, f);
            g_PolygonEnd[p] = k == slots ? 1 : 0;
            // Even vertices get MARK_KEPT. The closing point (k == slots) never carries a point
            // mark.
            g_PointSelected[p] = k < slots && k % 2 == 0 ? MARK_KEPT : MARK_NONE;
        }
        g_PointCount = attribute + slots;
    }
    // The closing point's own slot carries no polygon's attributes.
    g_PointJoint[g_PointCount] = kNoJoint;
    // After the loop, g_PointCount is the last closing slot. It is reset so it holds no polygon's
    // attributes.
    g_PolygonSelected[g_PointCount] = MARK_NONE;
    g_PolygonHidden[g_PointCount] = VISIBLE;
    // The neutral count follows the stream, so deletion has to shrink it together with
    // g_PointCount.
    g_NeutralPointCount = g_PointCount;
}

// Checks polygon `id` now starting after `attribute`; returns its closing slot.
int ExpectPolygonAt(int attribute, int id, const StreamPolygon& polygon, const std::string& label)
{
    // The same formulas as BuildTaggedStream, applied at the survivor's new attribute slot. A
    // mismatch shows which field was lost or moved wrongly.
    const int slots = polygon.points + 1;
    EXPECT_EQ(g_PolygonTransparent[attribute], id % 2) << label;
    EXPECT_EQ(g_PolygonLit[attribute], 1 - id % 2) << label;
    EXPECT_EQ(g_PolygonTextured[attribute], 1) << label;
    EXPECT_EQ(g_PolygonTexture[attribute], "tex" + std::to_string(id) + ".bmp") << label;
    EXPECT_EQ(g_PolygonTextureId[attribute], 100u + id) << label;
    EXPECT_EQ(g_PolygonImage[attribute], &g_Images[id]) << label;
    EXPECT_EQ(g_PolygonLightmap[attribute], id % 3 - 1) << label;
    for (int slot = attribute; slot < attribute + slots; ++slot) {
        EXPECT_EQ(g_PolygonSelected[slot], id % 2 ? MARK_KEPT : MARK_NONE) << label << " slot " << slot;
        EXPECT_EQ(g_PolygonHidden[slot], id % 3 == 2 ? HIDDEN : VISIBLE) << label << " slot " << slot;
        EXPECT_EQ(g_PointJoint[slot], 10 + id) << label << " slot " << slot;
    }
    for (int k = 1; k <= slots; ++k) {
        const int p = attribute + k;
        for (int f = 0; f < kPointDoubleCount; ++f)
            EXPECT_EQ(kPointDoubles[f][p], PointTag(id, k, f)) << label << " point " << k << " field " << f;
        EXPECT_EQ(g_PolygonEnd[p], k == slots ? 1 : 0) << label << " point " << k;
        // The closing point's selection mark is not checked.
        if (k < slots) {
            EXPECT_EQ(g_PointSelected[p], k % 2 == 0 ? MARK_KEPT : MARK_NONE) << label << " point " << k;
        }
    }
    // The closing slot returned here is where the next survivor's attributes should start.
    return attribute + slots;
}

// The new final slot must end the stream yet look like an empty attribute slot. When every polygon
// is deleted, `last` is 0, so slot 0 itself must carry the end mark.
void ExpectLastSlotEndsTheStream(int last, const std::string& label)
{
    EXPECT_EQ(g_PolygonEnd[last], 1) << label;
    EXPECT_EQ(g_PolygonTransparent[last], 0) << label;
    EXPECT_EQ(g_PolygonLit[last], 0) << label;
    EXPECT_EQ(g_PolygonTextured[last], 0) << label;
    EXPECT_EQ(g_PolygonImage[last], nullptr) << label;
    EXPECT_EQ(g_PolygonSelected[last], MARK_NONE) << label;
    EXPECT_EQ(g_PointSelected[last], MARK_NONE) << label;
    EXPECT_EQ(g_PolygonHidden[last], VISIBLE) << label;
    EXPECT_EQ(g_PolygonLightmap[last], -1) << label;
    EXPECT_EQ(g_PointJoint[last], kNoJoint) << label;
}

// A slot freed by deletion must return to empty values: point colour (1,1,0), zero coordinates and
// snapshot, no joint, no flags or marks, lightmap -1 and no image.
void ExpectVacated(int slot, const std::string& label)
{
    EXPECT_EQ(g_PolygonEnd[slot], 0) << label << " slot " << slot;
    EXPECT_EQ(g_PointColorR[slot], 1.0) << label << " slot " << slot;
    EXPECT_EQ(g_PointColorG[slot], 1.0) << label << " slot " << slot;
    EXPECT_EQ(g_PointColorB[slot], 0.0) << label << " slot " << slot;
    for (double* coordinate : {g_PointX, g_PointY, g_PointZ, g_PointViewOffsetX, g_PointViewOffsetY,
                               g_PointViewOffsetZ, g_NeutralSnapshotX, g_NeutralSnapshotY, g_NeutralSnapshotZ})
        EXPECT_EQ(coordinate[slot], 0.0) << label << " slot " << slot;
    EXPECT_EQ(g_PointJoint[slot], kNoJoint) << label << " slot " << slot;
    // Three flags are checked as one sum that must be zero.
    EXPECT_EQ(g_PolygonTransparent[slot] + g_PolygonLit[slot] + g_PolygonTextured[slot], 0) << label << " slot " << slot;
    EXPECT_EQ(g_PolygonSelected[slot] + g_PointSelected[slot] + g_PolygonHidden[slot], 0) << label << " slot " << slot;
    EXPECT_EQ(g_PolygonLightmap[slot], -1) << label << " slot " << slot;
    EXPECT_EQ(g_PolygonImage[slot], nullptr) << label << " slot " << slot;
}

TEST_F(SelectionTest, DeletionSqueezesSelectedPolygonsOutAndTheRestKeepEveryField)
{
    struct Case {
        const char* label;
        std::vector<StreamPolygon> polygons;
    };
    const Case cases[] = {
        {"only", {{3, true}}},
        {"first", {{3, true}, {4, false}, {3, false}}},
        {"middle", {{3, false}, {4, true}, {5, false}}},
        {"last", {{3, false}, {4, false}, {5, true}}},
        {"adjacent run in the middle", {{3, false}, {4, true}, {3, true}, {5, false}}},
        {"adjacent run at the start", {{4, true}, {3, true}, {5, false}, {3, false}}},
        {"adjacent run at the end", {{3, false}, {5, false}, {4, true}, {3, true}}},
        {"two apart", {{3, true}, {4, false}, {3, true}, {5, false}}},
        {"all", {{3, true}, {4, true}, {5, true}}},
        {"none", {{3, false}, {4, false}}},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        ClearSelectionState();
        BuildTaggedStream(c.polygons);
        const int oldCount = g_PointCount;
        // With confirmation off, no message box is scripted. It is switched back on afterwards
        // because DeletionAsksFirst relies on the box being asked.
        g_ConfirmDelete = 0;
        // Both any-selected flags are raised so the test can check that deletion lowers them.
        g_AnyPolygonSelected = g_AnyPointSelected = 1;

        dlg->OnDeleteSelection();
        g_ConfirmDelete = 1;

        // Survivors are walked in order, and each is expected to start at the previous survivor's
        // closing slot. Example "middle": polygon 0 fills 0..4 and polygon 2 moves to attribute 4,
        // ending at 10. The old count was 15, so slots 11..15 must be vacated.
        int attribute = 0;
        for (int id = 0; id < static_cast<int>(c.polygons.size()); ++id)
            if (!c.polygons[id].selected)
                attribute = ExpectPolygonAt(attribute, id, c.polygons[id], c.label);
        EXPECT_EQ(g_PointCount, attribute) << c.label;
        EXPECT_EQ(g_NeutralPointCount, attribute) << c.label;
        EXPECT_EQ(g_AnyPolygonSelected + g_AnyPointSelected, 0) << c.label;
        ExpectLastSlotEndsTheStream(attribute, c.label);
        // Every slot between the new end and the old count must be emptied, not left holding stale
        // points.
        for (int slot = attribute + 1; slot <= oldCount; ++slot)
            ExpectVacated(slot, c.label);
    }
}

// Two triangles of four slots each give a count of 8. Marking slots 4..7 selects the second
// triangle, and answering Yes leaves the first triangle's 4 slots. This test relies on
// g_ConfirmDelete being 1.
TEST_F(SelectionTest, DeletionAsksFirstAndNoOrNothingSelectedLeavesTheDrawing)
{
    struct Case {
        const char* label;
        int anySelected;
        int answer;  // 0: no box is expected
        int expectedCount;
    };
    // With g_AnyPolygonSelected at 0, nothing is deleted and no box appears, even though slots
    // 4..7 are marked.
    const Case cases[] = {{"nothing selected", 0, 0, 8}, {"answered No", 1, IDNO, 8}, {"answered Yes", 1, IDYES, 4}};
    for (const Case& c : cases) {
        ResetDrawingState();
        AddClosedPolygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
        AddClosedPolygon({{20, 0, 0}, {30, 0, 0}, {30, 10, 0}});
        for (int slot = 4; slot < 8; ++slot)
            g_PolygonSelected[slot] = MARK_SELECTED;
        g_AnyPolygonSelected = c.anySelected;
        ScriptedResponder responder;
        // A case with answer 0 scripts no box, so AllConsumed only confirms the scripted one was
        // shown.
        if (c.answer != 0)
            responder.ExpectMessageBox("Выделение будет удалено без возможности востановления.", c.answer,
                                       MB_ICONEXCLAMATION);

        dlg->OnDeleteSelection();

        EXPECT_EQ(g_PointCount, c.expectedCount) << c.label;
        EXPECT_TRUE(responder.AllConsumed()) << c.label;
    }
}

// ---------------------------------------------------------------------------
// Frame selection

TEST_F(SelectionTest, FrameTakesWholePolygonsAndMarksTheVerticesInsideByTruncatedPosition)
{
    // AddClosedPolygon returns the first vertex slot, and the attribute slot is the one before it.
    // Only the first vertex and its closing copy, both at x 10.6, fall in a frame whose right edge
    // is 10.
    const int inside = AddClosedPolygon({{10.6, 10, 0}, {40, 10, 0}, {40, 40, 0}});
    const int outside = AddClosedPolygon({{100, 100, 0}, {120, 100, 0}, {120, 120, 0}});
    g_SelectionFrame[kSelectionFrameLeft] = 0;
    g_SelectionFrame[kSelectionFrameRight] = 10;  // 10.6 truncates to 10: inside
    g_SelectionFrame[kSelectionFrameTop] = 0;
    g_SelectionFrame[kSelectionFrameBottom] = 50;
    g_Palette.SmoothShadingButton = BUTTON_UP;

    // A single vertex inside the frame is enough for the whole polygon to be marked, including its
    // attribute slot.
    dlg->SelectInFrame();

    for (int slot = inside - 1; slot < inside + 3; ++slot)
        EXPECT_EQ(g_PolygonSelected[slot], MARK_SELECTED) << slot;
    const int expectedVertex[] = {MARK_SELECTED, MARK_NONE, MARK_NONE, MARK_SELECTED};  // the closing copy too
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(g_PointSelected[inside + k], expectedVertex[k]) << k;
    for (int slot = outside; slot < outside + 3; ++slot)
        EXPECT_EQ(g_PolygonSelected[slot], MARK_NONE) << slot;
    EXPECT_EQ(g_AnyPolygonSelected, 1);
    // Making a selection is expected to push the smooth shading button down.
    EXPECT_EQ(g_Palette.SmoothShadingButton, BUTTON_DOWN);
}

TEST_F(SelectionTest, HiddenPolygonInTheFrameIsTakenOnlyWhenTheUserSaysSo)
{
    struct Case {
        const char* label;
        int showHidden;
        int answer;  // 0: no question
        bool hiddenTaken;
    };
    // The question is asked only while hidden polygons are not shown. When they are shown, the
    // hidden polygon is taken without asking.
    const Case cases[] = {{"answered Yes", 0, IDYES, true},
                          {"answered No", 0, IDNO, false},
                          {"hidden polygons shown", 1, 0, true}};
    for (const Case& c : cases) {
        ResetDrawingState();
        ClearSelectionState();
        const int visible = AddClosedPolygon({{10, 10, 0}, {20, 10, 0}, {20, 20, 0}});
        const int hidden = AddClosedPolygon({{30, 10, 0}, {40, 10, 0}, {40, 20, 0}});
        for (int slot = hidden - 1; slot < hidden + 3; ++slot)
            g_PolygonHidden[slot] = HIDDEN;
        g_ShowHiddenPolygons = c.showHidden;
        g_SelectionFrame[kSelectionFrameLeft] = 0;
        g_SelectionFrame[kSelectionFrameRight] = 50;
        g_SelectionFrame[kSelectionFrameTop] = 0;
        g_SelectionFrame[kSelectionFrameBottom] = 50;
        ScriptedResponder responder;
        if (c.answer != 0)
            responder.ExpectMessageBox("Выделенная область содержит скрытае полигоны.", c.answer, 0);

        dlg->SelectInFrame();

        EXPECT_TRUE(responder.AllConsumed()) << c.label;
        EXPECT_EQ(g_PolygonSelected[visible], MARK_SELECTED) << c.label;
        EXPECT_EQ(g_PointSelected[visible], MARK_SELECTED) << c.label;
        for (int slot = hidden - 1; slot < hidden + 3; ++slot) {
            EXPECT_EQ(g_PolygonSelected[slot], c.hiddenTaken ? MARK_SELECTED : MARK_NONE) << c.label << " " << slot;
            // A hidden polygon that is taken is marked HIDDEN_SELECTABLE, not made visible, and
            // OnClearSelection turns it back into HIDDEN.
            EXPECT_EQ(g_PolygonHidden[slot], c.hiddenTaken ? HIDDEN_SELECTABLE : HIDDEN) << c.label << " " << slot;
        }
        EXPECT_EQ(g_PointSelected[hidden], c.hiddenTaken ? MARK_SELECTED : MARK_NONE) << c.label;

        dlg->OnClearSelection();

        EXPECT_EQ(g_PolygonHidden[hidden], HIDDEN) << c.label << ": deselection hides it again";
    }
}

// ---------------------------------------------------------------------------
// Deselection and hiding

TEST_F(SelectionTest, DeselectionKeepsParkedMarksAndDuringAnExtrusionEveryMark)
{
    struct Case {
        int keepSelection;
        int selectedAfter;
    };
    // With g_KeepSelection at 1, MARK_SELECTED marks survive deselection. MARK_KEPT marks survive
    // in both cases.
    const Case cases[] = {{0, MARK_NONE}, {1, MARK_SELECTED}};
    for (const Case& c : cases) {
        ResetDrawingState();
        ClearSelectionState();
        AddClosedPolygon({{10, 10, 0}, {20, 10, 0}, {20, 20, 0}});
        // Slot 0 is the polygon's attribute slot and slot 1 its first vertex, so polygon and point
        // marks are set side by side.
        g_PolygonSelected[0] = g_PointSelected[1] = MARK_SELECTED;
        g_PolygonSelected[1] = g_PointSelected[2] = MARK_KEPT;
        g_PolygonHidden[0] = HIDDEN_SELECTABLE;
        g_AnyPolygonSelected = g_AnyPointSelected = 1;
        g_KeepSelection = c.keepSelection;

        dlg->OnClearSelection();

        EXPECT_EQ(g_PolygonSelected[0], c.selectedAfter) << c.keepSelection;
        EXPECT_EQ(g_PointSelected[1], c.selectedAfter) << c.keepSelection;
        EXPECT_EQ(g_PolygonSelected[1], MARK_KEPT) << c.keepSelection;
        EXPECT_EQ(g_PointSelected[2], MARK_KEPT) << c.keepSelection;
        // Deselection turns HIDDEN_SELECTABLE back into HIDDEN even when the selection is kept.
        EXPECT_EQ(g_PolygonHidden[0], HIDDEN) << c.keepSelection;
        EXPECT_EQ(g_AnyPolygonSelected + g_AnyPointSelected, 0) << c.keepSelection;
    }
}

// Hiding makes the selected polygon HIDDEN and deselects it. It also turns off showing hidden
// polygons, so the polygon disappears at once. Cancelling makes every slot VISIBLE and shows
// hidden polygons again.
TEST_F(SelectionTest, HidingHidesTheSelectionAtOnceAndCancellingShowsEverything)
{
    const int first = AddClosedPolygon({{10, 10, 0}, {20, 10, 0}, {20, 20, 0}});
    const int second = AddClosedPolygon({{30, 10, 0}, {40, 10, 0}, {40, 20, 0}});
    for (int slot = second - 1; slot < second + 3; ++slot)
        g_PolygonSelected[slot] = MARK_SELECTED;
    g_AnyPolygonSelected = 1;

    dlg->OnHideSelection();

    EXPECT_EQ(g_ShowHiddenPolygons, 0);
    EXPECT_EQ(g_AnyPolygonSelected, 0);
    EXPECT_EQ(g_PolygonHidden[first], VISIBLE);
    for (int slot = second - 1; slot < second + 3; ++slot) {
        EXPECT_EQ(g_PolygonHidden[slot], HIDDEN) << slot;
        EXPECT_EQ(g_PolygonSelected[slot], MARK_NONE) << slot;
    }

    dlg->OnCancelHiding();

    EXPECT_EQ(g_ShowHiddenPolygons, 1);
    for (int slot = second - 1; slot < second + 3; ++slot)
        EXPECT_EQ(g_PolygonHidden[slot], VISIBLE) << slot;
}

// ---------------------------------------------------------------------------
// Edge hover

TEST_F(SelectionTest, HoverFindsThePolygonWhoseEdgeIsUnderTheCursor)
{
    struct Case {
        const char* label;
        double mouseX, mouseY;
        int perspective;
        int hiddenSecond;  // the second polygon hidden while hidden ones are not shown
        int expectedHovered;  // 0 first, 1 second, -1 none
    };
    // The mouse is taken in the same coordinates as the points here. Point (25,12) is 2 from the
    // square's bottom edge at y 10. Point (110,110) lies on the triangle's edge from (100,100) to
    // (140,140). Point (25,30) is at least 15 from every edge.
    const Case cases[] = {
        {"on the first's bottom edge", 25, 12, 0, 0, 0},
        {"on the second's slanted edge", 110, 110, 0, 0, 1},
        {"between the edges", 25, 30, 0, 0, -1},
        {"in perspective", 25, 12, 1, 0, -1},
        {"on a hidden polygon", 110, 110, 0, 1, -1},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        ClearSelectionState();
        const int polygons[] = {AddClosedPolygon({{10, 10, 0}, {50, 10, 0}, {50, 50, 0}, {10, 50, 0}}),
                                AddClosedPolygon({{100, 100, 0}, {140, 140, 0}, {100, 140, 0}})};
        if (c.hiddenSecond == 1) {
            for (int slot = polygons[1] - 1; slot < polygons[1] + 3; ++slot)
                g_PolygonHidden[slot] = HIDDEN;
            g_ShowHiddenPolygons = 0;
        }
        // In perspective, no hover is found even on an edge.
        g_Palette.PerspectiveButton = c.perspective == 1 ? BUTTON_DOWN : BUTTON_UP;
        g_MouseX = c.mouseX;
        g_MouseY = c.mouseY;

        dlg->HitTestPolygonEdge();

        const bool hit = c.expectedHovered >= 0;
        // A hit records the polygon's returned slot, turns edge hover on and makes the popup
        // target valid. A miss leaves all three unset.
        EXPECT_EQ(g_HoveredPolygon, hit ? polygons[c.expectedHovered] : -1) << c.label;
        EXPECT_EQ(g_EdgeHoverActive, hit ? 1 : 0) << c.label;
        EXPECT_EQ(g_PopupTargetValid, hit ? 1 : 0) << c.label;
    }
}

TEST_F(SelectionTest, LeavingEveryEdgeRedrawsOnlyAFewTimesAndKeepsTheLastPolygon)
{
    const int first = AddClosedPolygon({{10, 10, 0}, {50, 10, 0}, {50, 50, 0}});
    // (30,10) lies on the triangle's bottom edge, so the first call hovers it.
    g_MouseX = 30;
    g_MouseY = 10;
    dlg->HitTestPolygonEdge();
    ASSERT_EQ(g_HoveredPolygon, first);

    // At x 200, every following call misses.
    g_MouseX = 200;
    for (int move = 0; move < 30; ++move)
        dlg->HitTestPolygonEdge();

    EXPECT_EQ(g_EdgeHoverActive, 0);
    // After 30 misses, the counter stands at 20, so the misses stop being counted after the 20th.
    // The last hovered polygon is kept.
    EXPECT_EQ(g_EdgeMissRedraws, 20);
    EXPECT_EQ(g_HoveredPolygon, first);
}

}  // namespace
