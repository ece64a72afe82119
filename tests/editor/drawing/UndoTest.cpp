// The palette's undo: the last polygon or the last box of view goes, with
// every field of the slots it frees, and an undo with nothing left changes
// nothing.
#include "PolygonStreamFixture.h"

#include "platform/qt/testing/TestSupport.h"
#include "shell/PaletteTable.h"
#include "shell/SkeletonTables.h"

#include <ostream>

namespace {

using platform::test::MouseAction;

// The view-box state an undo leaves.
struct ViewBoxState {
    // Mirrors, in order, the last group, the current group, the next box, the next group, the show
    // flag and undo availability. The defaulted == compares every member, so expectations can be
    // written as brace lists in this order.
    int last, current, next, nextGroup, show, undoAvailable;
    bool operator==(const ViewBoxState&) const = default;
};

// Lets gtest failure messages name each field of the state.
std::ostream& operator<<(std::ostream& out, const ViewBoxState& s)
{
    return out << "last " << s.last << " current " << s.current << " next " << s.next << " nextGroup "
               << s.nextGroup << " show " << s.show << " undo " << s.undoAvailable;
}

class UndoTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        // View boxes are reset in both SetUp and TearDown, so group state never passes from one
        // test to another.
        ResetViewBoxes();
    }
    void TearDown() override
    {
        ResetViewBoxes();
        // Clears the flags and lightmap coordinates that UndoClearsEveryFieldOfTheSlotsItFrees
        // writes into low slots.
        for (int slot = 0; slot < kTouchedSlots; ++slot) {
            g_PolygonHidden[slot] = g_PolygonTransparent[slot] = g_PolygonLit[slot] = g_PolygonLightmap[slot] = 0;
            g_PointLightmapU[slot] = g_PointLightmapV[slot] = 0.0;
        }
        PolygonStreamFixture::TearDown();
    }

    static void ResetViewBoxes()
    {
        // A last group of -1 means there is no group.
        g_LastViewBoxGroup = -1;
        g_CurrentViewBoxGroup = g_NextViewBoxGroup = g_NextViewBox = 0;
        g_ShowViewBoxes = 0;
        ResetViewBoxGroups();
    }

    // Groups 0..n-1 with boxes[g] boxes each; the viewpoint of group g is at x = g.
    static void MakeViewBoxGroups(std::initializer_list<int> boxes)
    {
        // For example, {2, 1} gives group 0 boxes 0 and 1 with corner x 0 and 1, and group 1 box 0
        // with corner x 10. Each corner is 10·group + box, so a box can be traced after groups
        // shift.
        int group = 0;
        for (int count : boxes) {
            g_LastViewBox[group] = count - 1;
            g_ViewBoxGroupX[group] = group;
            for (int box = 0; box < count; ++box)
                g_ViewBoxCornerX[group][2][box] = 10.0 * group + box;
            ++group;
        }
        g_LastViewBoxGroup = group - 1;
        g_ShowViewBoxes = 1;
        // Marks view boxes as the thing the next undo takes back.
        g_UndoKind = UNDO_VIEW_BOX;
        g_UndoAvailable = 1;
    }

    static ViewBoxState ViewBoxesNow()
    {
        return {g_LastViewBoxGroup, g_CurrentViewBoxGroup, g_NextViewBox, g_NextViewBoxGroup, g_ShowViewBoxes,
                g_UndoAvailable};
    }

    // Two closed triangles, slots 1..4 and 5..8.
    static void DrawTwoTriangles()
    {
        AddClosedPolygon({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}});
        AddClosedPolygon({{20, 0, 0}, {30, 0, 0}, {20, 10, 0}});
        g_UndoKind = UNDO_POLYGON;
        g_UndoAvailable = 1;
    }
};

TEST_F(UndoTest, UndoRemovesExactlyTheLastPolygon)
{
    struct PolygonCase {
        const char* name;
        int openPoints;  // points of a polygon still being drawn after the two triangles
        int undos;
        int count, inProgress, undoAvailable;
    };
    // Two triangles hold 8 points. Undoing the closed second one leaves 4. With 2 open points
    // after them, one undo drops only the open points: back to 8, no longer in progress. Two undos
    // remove both triangles, leave 0 points and turn undo off.
    const PolygonCase kCases[] = {
        {"closed last polygon", 0, 1, 4, 0, 1},
        {"polygon being drawn", 2, 1, 8, 0, 1},
        {"both polygons", 0, 2, 0, 0, 0},
    };
    for (const PolygonCase& c : kCases) {
        ResetDrawingState();
        DrawTwoTriangles();
        for (int k = 0; k < c.openPoints; ++k)
            AddDrawingPoint(50.0 + k, 0, 0);
        // Set to match whether open points were added.
        g_PolygonInProgress = c.openPoints > 0 ? 1 : 0;

        for (int k = 0; k < c.undos; ++k)
            dlg->UndoLastAction();

        EXPECT_EQ(g_PointCount, c.count) << c.name;
        EXPECT_EQ(g_PolygonInProgress, c.inProgress) << c.name;
        EXPECT_EQ(g_UndoAvailable, c.undoAvailable) << c.name;
        // Slot 0 must keep its end mark in every case.
        EXPECT_EQ(g_PolygonEnd[0], 1) << c.name << ": the sentinel keeps its end mark";
        if (c.count > 0) {
            EXPECT_EQ(g_PolygonEnd[c.count], 1) << c.name << ": the earlier polygon stays closed";
        }
    }
}

TEST_F(UndoTest, UndoClearsEveryFieldOfTheSlotsItFrees)
{
    DrawTwoTriangles();
    // The second triangle carries something in every field; slot 4 is its
    // attribute slot.
    AUX_RGBImageRec image{};
    for (int slot = 4; slot <= 8; ++slot) {
        const bool attribute = slot == 4;
        if (!attribute) {
            g_PointViewOffsetX[slot] = g_PointViewOffsetY[slot] = g_PointViewOffsetZ[slot] = 2.0;
            g_PointColorR[slot] = g_PointColorG[slot] = g_PointColorB[slot] = 0.25;
            g_PointBlend[slot] = 0.5;
            g_PointTexU[slot] = g_PointTexV[slot] = g_PointCellU[slot] = g_PointCellV[slot] = 0.75;
            g_PointLightmapU[slot] = g_PointLightmapV[slot] = 0.125;
        }
        g_PointJoint[slot] = 2;
        g_PointSelected[slot] = MARK_SELECTED;
        g_PolygonSelected[slot] = MARK_SELECTED;
        g_PolygonHidden[slot] = 1;
        g_PolygonTransparent[slot] = g_PolygonLit[slot] = g_PolygonTextured[slot] = 1;
        g_PolygonTexture[slot] = "wall.bmp";
        g_PolygonTextureId[slot] = 9;
        g_PolygonImage[slot] = &image;
        g_PolygonLightmap[slot] = 1;
    }

    dlg->UndoLastAction();

    ASSERT_EQ(g_PointCount, 4);
    for (int slot = 4; slot <= 8; ++slot) {
        // Slot 4 stays as the first triangle's closing point. Only its polygon attributes are
        // cleared, while slots 5 to 8 lose every field.
        const bool freed = slot > 4;
        EXPECT_EQ(g_PointJoint[slot], kNoJoint) << slot;
        EXPECT_EQ(g_PointSelected[slot], MARK_NONE) << slot;
        EXPECT_EQ(g_PolygonSelected[slot], MARK_NONE) << slot;
        EXPECT_EQ(g_PolygonHidden[slot], 0) << slot;
        EXPECT_EQ(g_PolygonTransparent[slot], 0) << slot;
        EXPECT_EQ(g_PolygonLit[slot], 0) << slot;
        EXPECT_EQ(g_PolygonTextured[slot], 0) << slot;
        EXPECT_EQ(g_PolygonTexture[slot], "") << slot;
        EXPECT_EQ(g_PolygonTextureId[slot], 0u) << slot;
        EXPECT_EQ(g_PolygonImage[slot], nullptr) << slot;
        EXPECT_EQ(g_PolygonLightmap[slot], 0) << slot;
        if (!freed)
            continue;
        EXPECT_EQ(g_PointX[slot], 0.0) << slot;
        EXPECT_EQ(g_PolygonEnd[slot], 0) << slot;
        EXPECT_EQ(g_PointViewOffsetX[slot], 0.0) << slot;
        EXPECT_EQ(g_PointViewOffsetZ[slot], 0.0) << slot;
        // The colour channels do not reset to the same value: red goes back to 1.0 while blue goes
        // to 0.0.
        EXPECT_EQ(g_PointColorR[slot], 1.0) << slot;
        EXPECT_EQ(g_PointColorB[slot], 0.0) << slot;
        EXPECT_EQ(g_PointBlend[slot], 0.0) << slot;
        EXPECT_EQ(g_PointTexU[slot], 0.0) << slot;
        EXPECT_EQ(g_PointCellV[slot], 0.0) << slot;
        EXPECT_EQ(g_PointLightmapU[slot], 0.0) << slot;
        EXPECT_EQ(g_PointLightmapV[slot], 0.0) << slot;
    }
    EXPECT_EQ(g_PolygonEnd[4], 1) << "the earlier polygon keeps its closing point";
    EXPECT_EQ(g_PointX[4], 0.0);
    EXPECT_EQ(g_PointY[4], 0.0);
}

TEST_F(UndoTest, SelectionFlagsCountOnlyWhatRemains)
{
    struct SelectionCase {
        const char* name;
        int markedSlot;  // g_PolygonSelected before the undo
        int anyPolygon;
    };
    // If the only selected polygon is the undone one, the any-polygon flag must drop to 0. A
    // selection on the earlier triangle must keep it at 1.
    const SelectionCase kCases[] = {
        {"undone polygon selected", 5, 0},
        {"earlier polygon selected", 1, 1},
    };
    for (const SelectionCase& c : kCases) {
        ResetDrawingState();
        DrawTwoTriangles();
        g_PolygonSelected[c.markedSlot] = MARK_SELECTED;
        g_AnyPolygonSelected = 1;

        dlg->UndoLastAction();

        EXPECT_EQ(g_AnyPolygonSelected, c.anyPolygon) << c.name;
        EXPECT_EQ(g_AnyPointSelected, 0) << c.name;
    }
}

TEST_F(UndoTest, UndoOfViewBoxesFollowsTheGroupBeingDrawn)
{
    struct BoxCase {
        const char* name;
        std::initializer_list<int> boxes;  // per group
        int current, next, nextGroup;      // before the undo
        ViewBoxState after;
        int lastBoxOfGroup0;
    };
    // First case: group 0's only box goes, so no group is left and showing and undo turn off.
    // Second: group 0 keeps box 0, and box 1 is the next to draw. Third: group 1's only box goes,
    // and group 0's two boxes make the next box 2. Fourth: a group is pending with no box yet, so
    // no box goes and the pending group falls back to group 0.
    const BoxCase kCases[] = {
        {"first box of group 0", {1}, 0, 1, 0, {-1, 0, 0, 0, 0, 0}, -1},
        {"second box of group 0", {2}, 0, 2, 0, {0, 0, 1, 0, 1, 1}, 0},
        {"only box of group 1", {2, 1}, 1, 1, 1, {0, 0, 2, 0, 1, 1}, 1},
        {"new group pending: none goes", {2}, 1, 0, 1, {0, 0, 2, 0, 1, 1}, 1},
    };
    for (const BoxCase& c : kCases) {
        ResetViewBoxes();
        MakeViewBoxGroups(c.boxes);
        g_CurrentViewBoxGroup = c.current;
        g_NextViewBox = c.next;
        g_NextViewBoxGroup = c.nextGroup;

        dlg->UndoLastAction();

        EXPECT_EQ(ViewBoxesNow(), c.after) << c.name;
        EXPECT_EQ(g_LastViewBox[0], c.lastBoxOfGroup0) << c.name;
    }
}

TEST_F(UndoTest, EmptiedOlderGroupMakesTheLaterGroupsMoveDown)
{
    // Groups hold 1, 2 and 3 boxes. The undo works on group 0, the current one, whose only box
    // goes.
    MakeViewBoxGroups({1, 2, 3});
    g_CurrentViewBoxGroup = 0;  // chosen by a double-click on its viewpoint

    dlg->UndoLastAction();

    // Groups 1 and 2 move down to 0 and 1 and keep their boxes. The last group and the current
    // group become 1, whose three boxes make the next box 3.
    EXPECT_EQ(ViewBoxesNow(), (ViewBoxState{1, 1, 3, 1, 1, 1}));
    EXPECT_EQ(g_LastViewBox[0], 1);
    EXPECT_EQ(g_LastViewBox[1], 2);
    EXPECT_EQ(g_LastViewBox[2], -1) << "the old last group's slot is freed";
    EXPECT_EQ(g_ViewBoxGroupX[0], 1.0);
    EXPECT_EQ(g_ViewBoxGroupX[1], 2.0);
    // Old group 1 box 1 (11) and old group 2 box 2 (22) show the corners moved with their groups.
    EXPECT_EQ(g_ViewBoxCornerX[0][2][1], 11.0);
    EXPECT_EQ(g_ViewBoxCornerX[1][2][2], 22.0);
}

TEST_F(UndoTest, UndoWithNothingLeftChangesNothing)
{
    struct EmptyCase {
        const char* name;
        int kind;
    };
    // Both undo kinds are tried with nothing drawn. Each must leave the points and the view-box
    // state at their reset values.
    const EmptyCase kCases[] = {{"polygons", UNDO_POLYGON}, {"view boxes", UNDO_VIEW_BOX}};
    for (const EmptyCase& c : kCases) {
        ResetDrawingState();
        ResetViewBoxes();
        g_UndoKind = c.kind;

        dlg->UndoLastAction();

        EXPECT_EQ(g_PointCount, 0) << c.name;
        EXPECT_EQ(g_PolygonEnd[0], 1) << c.name;
        EXPECT_EQ(ViewBoxesNow(), (ViewBoxState{-1, 0, 0, 0, 0, 0})) << c.name;
    }
}

TEST_F(UndoTest, ReleasingThePressedUndoButtonTakesBackTheLastPolygon)
{
    DrawTwoTriangles();
    const CRect& undo = FindPaletteButton(PALETTE_UNDO)->rect;
    // The release comes at the same point as the press, so undo runs once. The first triangle
    // remains, so undo stays available.
    const CPoint on(undo.left + 3, undo.top + 3);

    platform::test::SendMouse(*dlg, MouseAction::LeftDown, on);
    platform::test::SendMouse(*dlg, MouseAction::LeftUp, on);

    EXPECT_EQ(g_PointCount, 4);
    EXPECT_EQ(g_UndoAvailable, 1);
}

}  // namespace
