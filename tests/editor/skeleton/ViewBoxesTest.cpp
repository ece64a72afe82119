// The commands of the boxes of view in the running window: deleting them all
// with the undo made safe, showing and hiding, finishing a group, and the
// capacities of groups and boxes, with boxes drawn by the view-box tool.
#include "PolygonStreamFixture.h"

#include "resources/ResourceIds.h"
#include "shell/Capacity.h"
#include "shell/SkeletonTables.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// The deletion prompt exactly as the window shows it: the question, then 41 spaces before the last
// word on its second line. ExpectMessageBox compares the whole text, so any change in that spacing
// fails the delete test.
const std::string kDeleteQuestion =
    "Все боксы взгляда будут удалены без возможности востановления.\n" + std::string(41, ' ') + "Продолжить?";
// Asked after each box the tool draws. DrawBox answers it, and the answer decides whether the next
// box joins the current group.
constexpr char kMoreBoxesQuestion[] = "Добавить к этому боксу еще боксы для взгляда с этого места?";

// The bookkeeping of the boxes that the commands change.
struct BoxState {
    // The fields follow the order in which BoxesNow reads the globals, so a brace list such as
    // {-1, 0, 0, 0, 0} reads as last group, current group, next group, next box, show flag.
    int last, current, nextGroup, next, show;
    // Defaulted equality compares all five fields, so one EXPECT_EQ checks the whole bookkeeping.
    bool operator==(const BoxState&) const = default;
};

// Lets gtest print both BoxState values when an EXPECT_EQ on them fails.
std::ostream& operator<<(std::ostream& out, const BoxState& s)
{
    return out << "last " << s.last << " current " << s.current << " nextGroup " << s.nextGroup << " next "
               << s.next << " show " << s.show;
}

// Returns a snapshot by value, so a test can keep it and compare it after a command has run.
BoxState BoxesNow()
{
    return {g_LastViewBoxGroup, g_CurrentViewBoxGroup, g_NextViewBoxGroup, g_NextViewBox, g_ShowViewBoxes};
}

class ViewBoxesTest : public PolygonStreamFixture {
protected:
    // Every test starts with the camera button down, the view-box tool chosen and the ZX plane
    // preset, so each Drag below acts with that tool on that plane.
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        g_Palette.ShowCameraButton = BUTTON_DOWN;
        g_CurrentTool = TOOL_VIEW_BOX;
        dlg->ApplyPlanePreset(PLANE_ZX);
    }

    // Gives an offset from the point (kCx, kCy), truncated to int. At(0, 0) is that point itself.
    CPoint At(int dx, int dy) const { return {static_cast<int>(kCx) + dx, static_cast<int>(kCy) + dy}; }

    // A box drawn with the tool from `from` to `to`; `more` answers whether
    // the next box joins the same group.
    void DrawBox(CPoint from, CPoint to, bool more)
    {
        // A fatal assertion here returns only from this helper. That is why callers wrap DrawBox
        // in ASSERT_NO_FATAL_FAILURE, so the test stops too.
        ASSERT_TRUE(dlg->m_DrawingRect.PtInRect(from) && dlg->m_DrawingRect.PtInRect(to));
        // The answer is queued before the drag because the question comes while Drag runs. IDYES
        // adds the next box to this group; after IDNO the next box starts a new group.
        responder.ExpectMessageBox(kMoreBoxesQuestion, more ? IDYES : IDNO, MB_ICONEXCLAMATION);
        Drag(from, to);
        // Fails when the question was never asked, for instance when the drag was refused.
        ASSERT_TRUE(responder.AllConsumed());
    }

    // Every group 0..last has its boxes and the viewpoint of its first one.
    static void ExpectEveryGroupHoldsABox()
    {
        // Covers groups 0 through g_LastViewBoxGroup inclusive. With no groups (-1) the loop does
        // not run.
        for (int g = 0; g <= g_LastViewBoxGroup; ++g) {
            // -1 marks an empty group, so 0 or more means the group holds at least one box.
            EXPECT_GE(g_LastViewBox[g], 0) << "group " << g;
            // The group's X must be the midpoint of the two corner X values of box 0. For example,
            // corners at 2 and 4 give 3.
            EXPECT_DOUBLE_EQ(g_ViewBoxGroupX[g], (g_ViewBoxCornerX[g][0][0] + g_ViewBoxCornerX[g][1][0]) / 2.0)
                << "group " << g;
        }
    }
};

// With no box drawn, finishing a group must leave all five values and group 0's box index as they
// were.
TEST_F(ViewBoxesTest, FinishingBeforeAnyBoxChangesNothing)
{
    const BoxState before = BoxesNow();
    dlg->OnCommand(ID_FINISH_VIEW_BOX);  // the responder fails on any box
    EXPECT_EQ(BoxesNow(), before);
    // -1 shows that group 0 is still empty.
    EXPECT_EQ(g_LastViewBox[0], -1);
}

TEST_F(ViewBoxesTest, DeletingWithoutBoxesAsksNothing)
{
    // Nothing is queued on the responder, so the command must return without asking anything when
    // no group exists.
    dlg->OnCommand(ID_DELETE_VIEW_BOXES);
    EXPECT_EQ(g_LastViewBoxGroup, -1);
}

TEST_F(ViewBoxesTest, DeletingAllBoxesEmptiesEveryGroupAndLeavesAnUndoThatTakesAPolygonOrNothing)
{
    struct DeleteCase {
        const char* name;
        // Whether two closed triangles are drawn before the boxes.
        bool polygons;
        // The reply given to the deletion question.
        int answer;
    };
    const DeleteCase kCases[] = {
        {"empty drawing", false, IDYES},
        {"two polygons", true, IDYES},
        {"answered no", true, IDNO},
    };
    for (const DeleteCase& c : kCases) {
        // Every case starts from a cleared drawing and no boxes, with the view-box tool chosen
        // again.
        ResetDrawingState();
        g_CurrentTool = TOOL_VIEW_BOX;
        ClearAllViewBoxes();
        if (c.polygons) {
            AddClosedPolygon({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}});
            AddClosedPolygon({{20, 0, 0}, {30, 0, 0}, {20, 0, 10}});
        }
        // The first box is answered yes and the second no, so together they make group 0 with
        // boxes 0 and 1. The third box, answered no, makes group 1 alone. This gives the last
        // group 1 and g_LastViewBox[0] == 1 checked below.
        ASSERT_NO_FATAL_FAILURE(DrawBox(At(-40, -20), At(60, 30), true));
        ASSERT_NO_FATAL_FAILURE(DrawBox(At(-80, -60), At(-50, -30), false));
        ASSERT_NO_FATAL_FAILURE(DrawBox(At(100, 40), At(150, 90), false));
        ASSERT_EQ(g_LastViewBoxGroup, 1) << c.name;
        // Drawing a box leaves the box kind of undo, which a confirmed deletion must replace.
        ASSERT_EQ(g_UndoKind, UNDO_VIEW_BOX) << c.name;
        const BoxState drawn = BoxesNow();
        // The question is queued only now because the command asks it only when boxes exist.
        responder.ExpectMessageBox(kDeleteQuestion, c.answer, MB_ICONEXCLAMATION);

        dlg->OnCommand(ID_DELETE_VIEW_BOXES);

        EXPECT_TRUE(responder.AllConsumed()) << c.name;
        if (c.answer == IDNO) {
            // Answering no keeps every value as drawn and the box undo in place.
            EXPECT_EQ(BoxesNow(), drawn) << c.name;
            EXPECT_EQ(g_LastViewBox[0], 1) << c.name;
            EXPECT_EQ(g_UndoKind, UNDO_VIEW_BOX) << c.name;
            continue;
        }
        // After yes: no groups (-1), the current group, next group and next box back to 0, and the
        // boxes hidden.
        EXPECT_EQ(BoxesNow(), (BoxState{-1, 0, 0, 0, 0})) << c.name;
        // Every group up to the capacity is emptied, not only the two that were used.
        for (int g = 0; g < kViewBoxGroupCapacity; ++g)
            EXPECT_EQ(g_LastViewBox[g], -1) << c.name << " group " << g;
        // The corners of box 1 in group 0, the second box drawn, are zeroed as well.
        for (int c2 = 0; c2 < kViewBoxCornerCount; ++c2)
            EXPECT_EQ(g_ViewBoxCornerX[0][c2][1], 0.0) << c.name << " corner " << c2;
        if (!c.polygons) {
            // Without polygons, no undo is left after the deletion.
            EXPECT_EQ(g_UndoAvailable, 0) << c.name;
            continue;
        }
        // With polygons, the undo falls back to the polygon kind, so undoing cannot bring the
        // deleted boxes back.
        EXPECT_EQ(g_UndoKind, UNDO_POLYGON) << c.name;
        dlg->UndoLastAction();
        // A closed triangle takes four points: its three corners and a closing point. The two
        // polygons give 8 points, and undoing the second leaves 4.
        EXPECT_EQ(g_PointCount, 4) << c.name << ": the last polygon goes, the first stays";
        EXPECT_EQ(g_LastViewBoxGroup, -1) << c.name;
    }
}

TEST_F(ViewBoxesTest, HidingThenDrawingTheFirstGroupShowsTheBoxesAgain)
{
    ASSERT_NO_FATAL_FAILURE(DrawBox(At(-40, -20), At(60, 30), true));
    // Boxes are shown once one is drawn, so this command turns the flag to 0.
    dlg->OnCommand(ID_SHOW_VIEW_BOXES);
    ASSERT_EQ(g_ShowViewBoxes, 0);

    // This box joins group 0 after the earlier yes. Drawing it must turn showing back on.
    ASSERT_NO_FATAL_FAILURE(DrawBox(At(70, -20), At(90, 30), false));

    EXPECT_EQ(g_LastViewBox[0], 1);
    EXPECT_EQ(g_ShowViewBoxes, 1);
}

// A second or third finish, or a finish right after the answer no, must not open an empty group.
// In every case the next box lands at index 0 of group 1.
TEST_F(ViewBoxesTest, FinishingTwiceLeavesNoEmptyGroupForTheNextBox)
{
    struct FinishCase {
        const char* name;
        bool moreAfterFirstBox;
        int finishes;
    };
    const FinishCase kCases[] = {
        {"one finish", true, 1},
        {"two finishes", true, 2},
        {"finish after the answer no", false, 1},
        {"three finishes after no", false, 3},
    };
    for (const FinishCase& c : kCases) {
        ClearAllViewBoxes();
        ASSERT_NO_FATAL_FAILURE(DrawBox(At(-40, -20), At(60, 30), c.moreAfterFirstBox));
        for (int k = 0; k < c.finishes; ++k)
            dlg->OnCommand(ID_FINISH_VIEW_BOX);
        // Last group 0, current and next group 1, next box 0, boxes shown.
        EXPECT_EQ(BoxesNow(), (BoxState{0, 1, 1, 0, 1})) << c.name;

        ASSERT_NO_FATAL_FAILURE(DrawBox(At(-80, -60), At(-50, -30), false));

        EXPECT_EQ(g_LastViewBoxGroup, 1) << c.name;
        EXPECT_EQ(g_LastViewBox[1], 0) << c.name;
        // Catches a skipped group left without any box.
        ExpectEveryGroupHoldsABox();
    }
}

// Twenty groups of one box each, the last still growing.
void FillEveryGroup()
{
    for (int g = 0; g < kViewBoxGroupCapacity; ++g) {
        g_LastViewBox[g] = 0;
        // Box 0's two corners and the group X all equal g, so the midpoint check holds: (g + g) /
        // 2 = g.
        g_ViewBoxCornerX[g][0][0] = g_ViewBoxCornerX[g][1][0] = g_ViewBoxGroupX[g] = g;
    }
    // Every group is in use and the last is current, with one box taken (next box 1).
    g_LastViewBoxGroup = g_CurrentViewBoxGroup = g_NextViewBoxGroup = kViewBoxGroupCapacity - 1;
    g_NextViewBox = 1;
    g_ShowViewBoxes = 1;
}

TEST_F(ViewBoxesTest, GroupsAndBoxesBeyondTheirCapacityAreRefusedBeforeAnythingIsWritten)
{
    struct FullCase {
        const char* name;
        void (*fill)();
        bool byFinish;  // else by the tool
        std::string refusal;
    };
    const FullCase kCases[] = {
        {"a 21st group by finishing", FillEveryGroup, true,
         CapacityRefusalText(kViewBoxGroupCapacity, kViewBoxGroupsTableName)},
        {"a 21st group by the tool after the answer no",
         [] {
             FillEveryGroup();
             // As after the answer no in the last group: the current and next group are one past
             // the last index, so the next box would need a new group.
             g_CurrentViewBoxGroup = g_NextViewBoxGroup = kViewBoxGroupCapacity;
             g_NextViewBox = 0;
         },
         false, CapacityRefusalText(kViewBoxGroupCapacity, kViewBoxGroupsTableName)},
        {"a 21st box of a group by the tool",
         [] {
             FillEveryGroup();
             // Group 3 has its last box slot taken, and the next box index equals the per-group
             // capacity.
             g_LastViewBox[3] = kViewBoxesPerGroup - 1;
             g_CurrentViewBoxGroup = 3;
             g_NextViewBox = kViewBoxesPerGroup;
         },
         false, CapacityRefusalText(kViewBoxesPerGroup, kViewBoxesTableName)},
    };
    for (const FullCase& c : kCases) {
        ClearAllViewBoxes();
        c.fill();
        const BoxState before = BoxesNow();
        // std::min brings a current group one past the table, as in the second case, back to the
        // last index, so the read stays in range. For example, current 20 with capacity 20 reads
        // group 19.
        const int lastBoxOfCurrent = g_LastViewBox[std::min(g_CurrentViewBoxGroup, kViewBoxGroupCapacity - 1)];
        // The refusal is a stop-icon box answered OK. Its text comes from CapacityRefusalText with
        // the capacity and the table name.
        responder.ExpectMessageBox(c.refusal, IDOK, MB_ICONSTOP);

        if (c.byFinish)
            dlg->OnCommand(ID_FINISH_VIEW_BOX);
        else
            Drag(At(-80, -60), At(-50, -30));

        EXPECT_TRUE(responder.AllConsumed()) << c.name;
        EXPECT_EQ(BoxesNow(), before) << c.name;
        EXPECT_EQ(g_LastViewBox[std::min(g_CurrentViewBoxGroup, kViewBoxGroupCapacity - 1)], lastBoxOfCurrent)
            << c.name;
        // A refused drag must leave no drag in progress.
        EXPECT_EQ(g_LeftDragState, DRAG_NONE) << c.name;
        ExpectEveryGroupHoldsABox();
    }
}

TEST_F(ViewBoxesTest, FinishingTheNineteenthGroupStillOpensTheLastOne)
{
    FillEveryGroup();
    // Groups 0 to capacity - 2 are in use, and the last group is marked empty with -1.
    g_LastViewBoxGroup = g_CurrentViewBoxGroup = g_NextViewBoxGroup = kViewBoxGroupCapacity - 2;
    g_LastViewBox[kViewBoxGroupCapacity - 1] = -1;

    // Finishing one below the capacity is allowed and moves on to the last group, unlike the full
    // case above.
    dlg->OnCommand(ID_FINISH_VIEW_BOX);

    EXPECT_EQ(g_CurrentViewBoxGroup, kViewBoxGroupCapacity - 1);
    EXPECT_EQ(g_NextViewBoxGroup, kViewBoxGroupCapacity - 1);
    EXPECT_EQ(g_NextViewBox, 0);
}

}  // namespace
