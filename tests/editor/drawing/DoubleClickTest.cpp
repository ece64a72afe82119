// The left double click through the platform: it makes the group of boxes of
// view whose viewpoint it hits current, while they are shown; with the
// insertion-point tool it binds new points to a joint or releases the bound
// one, and puts back only the pivot that its own first press grabbed.
#include "PlacementFixture.h"

#include "shell/SkeletonTables.h"

#include <gtest/gtest.h>

namespace {

using platform::test::MouseAction;

class DoubleClickTest : public PlacementFixture {
protected:
    // Press, release, double click and release at one place, as a hand does.
    void DoubleClick(CPoint at)
    {
        Mouse(MouseAction::Move, at);
        Mouse(MouseAction::LeftDown, at);
        Mouse(MouseAction::LeftUp, at);
        Mouse(MouseAction::LeftDoubleClick, at);
        Mouse(MouseAction::LeftUp, at);
    }
    static CPoint At(double x, double y) { return Shown(x, y, 0, 0); }
};

// ---------------------------------------------------------------------------
// Boxes of view

class ViewBoxDoubleClickTest : public DoubleClickTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DoubleClickTest::SetUp());
        g_LastViewBoxGroup = 1;
        for (int g = 0; g <= 1; ++g) {
            g_ViewBoxGroupX[g] = kCx + 100.0 * g, g_ViewBoxGroupY[g] = kCy;
            g_LastViewBox[g] = 2 + g;
        }
        dlg->ApplyPlanePreset(PLANE_YX);
    }
};

TEST_F(ViewBoxDoubleClickTest, AShownViewpointMakesItsGroupCurrent)
{
    struct GroupCase {
        int showCamera, showBoxes;
        CPoint at;
        int group, nextBox;
    };
    const GroupCase kCases[] = {
        {BUTTON_DOWN, 1, At(kCx + 100, kCy), 1, 4},
        {BUTTON_DOWN, 1, At(kCx + 3, kCy - 4), 0, 3},
        {BUTTON_DOWN, 1, At(kCx + 50, kCy), -1, -1},
        {BUTTON_DOWN, 0, At(kCx + 100, kCy), -1, -1},
        {BUTTON_UP, 1, At(kCx + 100, kCy), -1, -1},
    };
    for (const GroupCase& c : kCases) {
        g_Palette.ShowCameraButton = c.showCamera;
        g_ShowViewBoxes = c.showBoxes;
        g_CurrentViewBoxGroup = g_NextViewBox = -1;

        DoubleClick(c.at);

        EXPECT_EQ(g_CurrentViewBoxGroup, c.group) << c.at.x << "," << c.at.y << " boxes " << c.showBoxes;
        EXPECT_EQ(g_NextViewBox, c.nextBox) << c.at.x << "," << c.at.y << " boxes " << c.showBoxes;
    }
}

// ---------------------------------------------------------------------------
// The bind joint

class JointDoubleClickTest : public DoubleClickTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DoubleClickTest::SetUp());
        g_DocumentKind = DOC_AUTONOMOUS_OBJECT;
        g_CurrentTool = TOOL_INSERTION_POINT;
        g_LastJoint = 2;
        g_SelectedJoint = -1;
        for (int j = 0; j <= g_LastJoint; ++j)
            PutJointAt(j, {kCx + 100.0 * j, kCy, 0});
        dlg->ApplyPlanePreset(PLANE_YX);
    }
    static void PutJointAt(int j, ModelPoint pivot)
    {
        g_JointPivotX[j] = pivot.x, g_JointPivotY[j] = pivot.y, g_JointPivotZ[j] = pivot.z;
        g_JointHandleX[j] = pivot.x, g_JointHandleY[j] = pivot.y + 60, g_JointHandleZ[j] = pivot.z;
    }
    static ModelPoint Pivot(int j) { return {g_JointPivotX[j], g_JointPivotY[j], g_JointPivotZ[j]}; }
};

TEST_F(JointDoubleClickTest, TheBoundJointIsReleasedWithoutBindingAnotherAtTheSamePlace)
{
    PutJointAt(1, Pivot(0));  // joints 0 and 1 share their pivot
    dlg->UpdateViewOffsets();
    const CPoint shared = At(g_JointPivotX[0], g_JointPivotY[0]);

    struct BindCase {
        int before;
        int after;
    };
    const BindCase kCases[] = {{kNoJoint, 0}, {0, kNoJoint}, {1, kNoJoint}, {2, 0}};
    for (const BindCase& c : kCases) {
        g_BindJoint = c.before;

        DoubleClick(shared);

        EXPECT_EQ(g_BindJoint, c.after) << "bound before: " << c.before;
    }
}

// The first press of a double click may land the pivot elsewhere (on a snap
// target, say); binding puts it back where that press found it.
TEST_F(JointDoubleClickTest, BindingPutsBackThePivotItsOwnPressMoved)
{
    const CPoint pivot = At(g_JointPivotX[1], g_JointPivotY[1]);
    const CPoint nudged(pivot.x + 16, pivot.y + 12);
    Mouse(MouseAction::Move, pivot);
    Mouse(MouseAction::LeftDown, pivot);
    Mouse(MouseAction::Move, nudged);
    Mouse(MouseAction::LeftUp, nudged);
    ASSERT_NE(g_JointPivotX[1], kCx + 100.0);
    Mouse(MouseAction::LeftDoubleClick, nudged);
    Mouse(MouseAction::LeftUp, nudged);

    EXPECT_EQ(g_BindJoint, 1);
    ExpectNear(Pivot(1), {kCx + 100, kCy, 0}, "pivot of the bound joint");
}

// A pivot dragged by an earlier press stays where it was dropped when a
// double click on its handle binds the joint.
TEST_F(JointDoubleClickTest, BindingByTheHandleLeavesADraggedPivotWhereItWasDropped)
{
    const CPoint from = At(g_JointPivotX[2], g_JointPivotY[2]);
    Drag(from, CPoint(from.x + 40, from.y + 30));
    const ModelPoint dropped = Pivot(2);
    ASSERT_NE(dropped.x, kCx + 200.0);
    dlg->UpdateViewOffsets();

    DoubleClick(At(g_JointHandleX[2], g_JointHandleY[2]));

    EXPECT_EQ(g_BindJoint, 2);
    ExpectNear(Pivot(2), dropped, "pivot of the bound joint");
}

}  // namespace
