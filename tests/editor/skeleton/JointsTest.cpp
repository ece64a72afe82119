// Adding joints (the name proposal and acceptance, the capacity, where the
// handle goes), deleting them, binding the selected polygons, and the double
// click that chooses the joint new points bind to.
#include "JointFixture.h"

#include "shell/PlacementPairs.h"
#include "shell/ViewTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::test::MouseAction;

// Maps a model point through PlaneToScreen and truncates it to whole pixels for mouse messages.
CPoint WindowPointOf(const ModelPoint& p)
{
    const ScreenPoint s = PlaneToScreen(p);
    return CPoint(static_cast<int>(s.x), static_cast<int>(s.y));
}

class JointsTest : public JointFixture {};

// With №1 and №3 in use, the proposal fills the gap with №2. Accepting it unchanged adds joint 2
// under that name.
TEST_F(JointsTest, TheProposedNameSkipsTheNumbersInUse)
{
    GiveJoints({"Шарнир №1", "Шарнир №3"});
    std::string proposed;
    responder.ExpectModalDialog([&proposed](CDialog& d) {
        proposed = d.GetDlgItemText(IDC_JOINT_NAME);
        d.PressButton(IDOK);
    });

    dlg->OnCommand(ID_ADD_JOINT);

    EXPECT_EQ(proposed, "Шарнир №2");
    EXPECT_EQ(g_LastJoint, 2);
    EXPECT_EQ(g_JointName[2], "Шарнир №2");
}

// Adding takes a name an existing joint already has, and takes blanks as typed. Only the empty
// name is refused with a box, and the dialog then stays open.
TEST_F(JointsTest, AnyNameButAnEmptyOneIsTakenAsTyped)
{
    struct NameCase {
        const char* typed;
        bool accepted;
    };
    const NameCase kCases[] = {{"Шарнир №1", true}, {"   ", true}, {"", false}};
    for (const NameCase& c : kCases) {
        ResetSkeleton();
        GiveJoints({"Шарнир №1"});
        const std::string typed = c.typed;
        responder.ExpectModalDialog([typed](CDialog& d) {
            Type(d, IDC_JOINT_NAME, typed);
            d.PressButton(IDOK);
            // After a refusal the dialog is still up, so it is cancelled to let the command
            // return.
            if (!d.IsModalEnded())
                d.PressButton(IDCANCEL);
        });
        if (!c.accepted)
            responder.ExpectMessageBox("Введите название шарнира.", IDOK, 0);

        dlg->OnCommand(ID_ADD_JOINT);

        EXPECT_TRUE(responder.AllConsumed()) << '"' << typed << '"';
        EXPECT_EQ(g_LastJoint, c.accepted ? 1 : 0) << '"' << typed << '"';
        if (c.accepted) {
            EXPECT_EQ(g_JointName[1], typed);
        }
    }
}

TEST_F(JointsTest, ClosingTheNamingDialogAddsNothing)
{
    responder.ExpectModalDialog([](CDialog& d) { d.PressButton(IDCANCEL); });

    dlg->OnCommand(ID_ADD_JOINT);

    EXPECT_EQ(g_LastJoint, -1);
}

// Each GiveJoints call here adds one joint, so the loop fills the capacity. The next add is
// refused before any naming dialog, and no modal answer is queued.
TEST_F(JointsTest, TheTwentyFirstJointIsRefused)
{
    for (int j = 0; j < kJointCapacity; ++j)
        GiveJoints({"Шарнир"});
    responder.ExpectMessageBox("Допускается установка не более двадцати шарниров.", IDOK, MB_ICONSTOP);

    dlg->OnCommand(ID_ADD_JOINT);

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(g_LastJoint, kJointCapacity - 1);
}

// No dialog is queued, so any naming dialog would fail the test. These kinds add nothing.
TEST_F(JointsTest, DocumentsWithoutSkeletonsGetNoJoint)
{
    for (int kind : {DOC_PROJECT, DOC_STATIC_OBJECT}) {
        g_DocumentKind = kind;
        dlg->OnCommand(ID_ADD_JOINT);  // no dialog: the responder would fail
        EXPECT_EQ(g_LastJoint, -1) << kind;
    }
}

// The pivot is taken from the origin marker (10, 20, 30). In YX and YZ the handle stands 100 above
// it in Y. In ZX it stands 100 behind, at Z 30 − 100 = −60. The free view is switched to ZX and
// treated the same way.
TEST_F(JointsTest, TheHandleStandsAboveThePivotOrBehindItByPlane)
{
    struct PlaneCase {
        int plane;
        double dy, dz;
        int planeAfter;
    };
    const PlaneCase kCases[] = {
        {PLANE_YX, 100.0, 0.0, PLANE_YX},
        {PLANE_YZ, 100.0, 0.0, PLANE_YZ},
        {PLANE_ZX, 0.0, -100.0, PLANE_ZX},
        {PLANE_FREE, 0.0, -100.0, PLANE_ZX},
    };
    for (const PlaneCase& c : kCases) {
        ResetSkeleton();
        // The free view starts from the YX preset and gets a yaw, so it matches no preset plane.
        if (c.plane == PLANE_FREE) {
            dlg->ApplyPlanePreset(PLANE_YX);
            g_DrawingPlane = PLANE_FREE;
            g_ViewYaw = 0.3;
        } else {
            dlg->ApplyPlanePreset(c.plane);
        }
        g_OriginMarkerX = 10.0, g_OriginMarkerY = 20.0, g_OriginMarkerZ = 30.0;
        ExpectNaming("Локоть");

        dlg->OnCommand(ID_ADD_JOINT);

        ASSERT_EQ(g_LastJoint, 0) << c.plane;
        EXPECT_EQ(g_JointPivotX[0], 10.0);
        EXPECT_EQ(g_JointPivotY[0], 20.0);
        EXPECT_EQ(g_JointPivotZ[0], 30.0);
        EXPECT_EQ(g_JointHandleX[0], 10.0) << c.plane;
        EXPECT_EQ(g_JointHandleY[0], 20.0 + c.dy) << c.plane;
        EXPECT_EQ(g_JointHandleZ[0], 30.0 + c.dz) << c.plane;
        EXPECT_EQ(g_DrawingPlane, c.planeAfter) << c.plane;
        EXPECT_EQ(g_CurrentTool, TOOL_INSERTION_POINT);
        EXPECT_EQ(g_Palette.CameraToolButton, BUTTON_DOWN);
        EXPECT_EQ(g_Palette.ShowCameraButton, BUTTON_DOWN);
    }
}

// Adding a joint first closes an open triangle. The three points plus the closing copy make 4, and
// point 4 ends the polygon. The free view also announces that the drawing is set into XZ.
TEST_F(JointsTest, AnOpenPolygonIsClosedFirstWithAWordOnThePlane)
{
    struct PlaneCase {
        int plane;
        const char* message;
    };
    const PlaneCase kCases[] = {
        {PLANE_FREE, "             Чертеж устанавливается в плоскость XZ.\n"
                     "Незавершенный полигон будет завершен автоматически."},
        {PLANE_YX, "Незавершенный полигон будет завершен автоматически."},
    };
    for (const PlaneCase& c : kCases) {
        ResetDrawingState();
        ResetSkeleton();
        g_DocumentKind = DOC_CONTROLLED_OBJECT;
        dlg->ApplyPlanePreset(PLANE_YX);
        g_DrawingPlane = c.plane;
        StartOpenTriangle();
        // Clears the boxes recorded while the triangle was drawn, so only this command's box is
        // counted.
        responder.boxes.clear();
        ExpectNaming("Кисть");
        responder.ExpectMessageBox("Незавершенный полигон", IDOK, 0);

        dlg->OnCommand(ID_ADD_JOINT);

        ASSERT_EQ(responder.boxes.size(), 1u) << c.plane;
        EXPECT_EQ(responder.boxes[0].text, c.message);
        EXPECT_EQ(g_PolygonInProgress, 0);
        EXPECT_EQ(g_PointCount, 4) << c.plane;
        EXPECT_EQ(g_PolygonEnd[4], 1) << c.plane;
        EXPECT_EQ(g_LastJoint, 0) << c.plane;
    }
}

// Two joints with recorded motions, two bound polygons, the neutral pose
// fixed and a START pending.
class DeleteJointsTest : public JointFixture {
protected:
    // Motions are recorded in two actions, and every slot before the second polygon is bound to
    // joint 0, the rest to joint 1. Neutral snapshots equal their point number, so a cleared
    // snapshot sums to zero.
    void SetUp() override
    {
        JointFixture::SetUp();
        GiveJoints({"Плечо", "Локоть"});
        g_PoseState[1][ACTION_ATTACK] = POSE_FIXED;
        g_PoseFrequency[1][ACTION_ATTACK] = 3.0;
        g_PoseAngleXY[1][ACTION_ATTACK] = 0.5;
        g_PoseState[0][ACTION_FORWARD] = POSE_START_FIXED;
        first = AddClosedPolygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
        second = AddClosedPolygon({{20, 0, 0}, {30, 0, 0}, {30, 10, 0}});
        for (int slot = 0; slot <= g_PointCount; ++slot)
            g_PointJoint[slot] = slot < second ? 0 : 1;
        for (int p = 1; p <= g_PointCount; ++p)
            g_NeutralSnapshotX[p] = g_NeutralSnapshotY[p] = g_NeutralSnapshotZ[p] = p;
        g_NeutralPointCount = g_PointCount;
        g_NeutralFixed = 1;
        g_SkeletonAtNeutral = 0;
        g_StartPending = 1;
        g_SelectedJoint = 1;
        g_BindJoint = 1;
    }

    int first = 0, second = 0;
};

TEST_F(DeleteJointsTest, DeletingLeavesEveryPointUnboundAndTheNeutralPoseUnfixed)
{
    const int points = g_PointCount;
    responder.ExpectMessageBox("Шарниры будут удалены без возможности востановления.", IDYES, MB_ICONEXCLAMATION);

    dlg->OnCommand(ID_DELETE_JOINTS);

    EXPECT_EQ(g_LastJoint, -1);
    for (int slot = 0; slot <= points; ++slot)
        EXPECT_EQ(g_PointJoint[slot], kNoJoint) << slot;
    for (int p = 1; p <= points; ++p)
        EXPECT_EQ(g_NeutralSnapshotX[p] + g_NeutralSnapshotY[p] + g_NeutralSnapshotZ[p], 0.0) << p;
    EXPECT_EQ(g_NeutralPointCount, 0);
    EXPECT_EQ(g_NeutralFixed, 0);
    EXPECT_EQ(g_SkeletonAtNeutral, 1);
    EXPECT_EQ(g_StartPending, 0);
    EXPECT_EQ(g_SelectedJoint, -1);
    EXPECT_EQ(g_BindJoint, kNoJoint);
}

// Deleting and then adding two joints reuses slots 0 and 1. Neither may keep the deleted joints'
// motions or frequencies in any action.
TEST_F(DeleteJointsTest, TheNextJointStartsWithEveryActionEmpty)
{
    responder.ExpectMessageBox("Продолжить?", IDYES, MB_ICONEXCLAMATION);
    dlg->OnCommand(ID_DELETE_JOINTS);
    ExpectNaming("Новый");
    ExpectNaming("Второй");

    dlg->OnCommand(ID_ADD_JOINT);
    dlg->OnCommand(ID_ADD_JOINT);

    ASSERT_EQ(g_LastJoint, 1);
    for (int j = 0; j <= 1; ++j) {
        for (int k = 0; k < kJointActionCount; ++k) {
            EXPECT_EQ(g_PoseState[j][k], POSE_NONE) << j << " " << k;
            EXPECT_EQ(g_PoseFrequency[j][k], kDefaultPoseFrequency) << j << " " << k;
            EXPECT_EQ(g_PoseAngleXY[j][k], 0.0) << j << " " << k;
        }
    }
}

// With g_LastJoint at -1 the command asks nothing and leaves bindings and the neutral pose as they
// were.
TEST_F(DeleteJointsTest, AnsweringNoOrHavingNoJointsChangesNothing)
{
    responder.ExpectMessageBox("Продолжить?", IDNO, MB_ICONEXCLAMATION);
    dlg->OnCommand(ID_DELETE_JOINTS);

    EXPECT_EQ(g_LastJoint, 1);
    EXPECT_EQ(g_PointJoint[second], 1);
    EXPECT_EQ(g_NeutralFixed, 1);

    g_LastJoint = -1;
    dlg->OnCommand(ID_DELETE_JOINTS);  // no question
    EXPECT_EQ(g_PointJoint[second], 1);
    EXPECT_EQ(g_NeutralFixed, 1);
}

TEST_F(DeleteJointsTest, TheSilentDeletionAsksNothing)
{
    // The silent flag is set back right after the call, so the next deletions ask again.
    g_SilentDeleteJoints = 1;
    dlg->OnDeleteJoints();
    g_SilentDeleteJoints = 0;

    EXPECT_EQ(g_LastJoint, -1);
    EXPECT_EQ(g_PointJoint[0], kNoJoint);
}

// Three polygons one after another, bound to joints 0, 1 and 2 as drawing
// binds them: each from its attribute slot to the slot before its closing
// point; the last closing point's slot unbound.
class BindSelectionTest : public JointFixture {
protected:
    void SetUp() override
    {
        JointFixture::SetUp();
        BuildPolygons();
    }

    // Point p's joint sits in slot p-1. So polygon n binds slots firsts[n]-1 up to closings[n]-1,
    // and the slot of the last closing point is set unbound.
    void BuildPolygons()
    {
        ResetDrawingState();
        ResetSkeleton();
        g_DocumentKind = DOC_AUTONOMOUS_OBJECT;
        GiveJoints({"А", "Б", "В", "Г"});
        for (int n = 0; n < 3; ++n) {
            const double x = 20.0 * n;
            firsts[n] = AddClosedPolygon({{x, 0, 0}, {x + 10, 0, 0}, {x + 10, 10, 0}});
            closings[n] = g_PointCount;
            for (int slot = firsts[n] - 1; slot < closings[n]; ++slot)
                g_PointJoint[slot] = n;
        }
        g_PointJoint[g_PointCount] = kNoJoint;
    }

    // The joint that moves each point 1..g_PointCount.
    static std::vector<int> JointOfEachPoint()
    {
        std::vector<int> joints;
        for (int p = 1; p <= g_PointCount; ++p)
            joints.push_back(g_PointJoint[p - 1]);
        return joints;
    }
    // Every point of polygon n, its closing copy too.
    std::vector<int> Points(int n) const { return Range(firsts[n], closings[n]); }

    int firsts[3] = {}, closings[3] = {};
};

// Binding covers every point of each selected polygon, closing copy included. Neighbours keep
// their joints, kNoJoint unbinds, and the selection is cleared afterwards.
TEST_F(BindSelectionTest, SelectedPolygonsAreBoundWholeAndTheirNeighboursKeepTheirs)
{
    struct BindCase {
        std::vector<int> selected;
        int bindJoint;
        int expected[3];  // the joint of every point of each polygon afterwards
    };
    const BindCase kCases[] = {
        {{1}, 3, {0, 3, 2}},
        {{0, 1}, 3, {3, 3, 2}},
        {{2}, 3, {0, 1, 3}},
        {{1, 2}, kNoJoint, {0, kNoJoint, kNoJoint}},
    };
    for (const BindCase& c : kCases) {
        BuildPolygons();
        for (int n : c.selected)
            SelectPolygon(firsts[n]);
        g_BindJoint = c.bindJoint;

        dlg->OnCommand(ID_BIND_SELECTION_TO_JOINT);

        const std::vector<int> joints = JointOfEachPoint();
        for (int n = 0; n < 3; ++n)
            for (int p : Points(n))
                EXPECT_EQ(joints[p - 1], c.expected[n]) << "polygon " << n << " point " << p << " bound to "
                                                        << c.bindJoint;
        EXPECT_TRUE(SlotsMarked(g_PolygonSelected).empty());
        EXPECT_EQ(g_PointJoint[g_PointCount], kNoJoint);
    }
}

TEST_F(BindSelectionTest, ADoubleClickOnAJointChoosesItForNewPointsAndASecondGivesItUp)
{
    dlg->ApplyPlanePreset(PLANE_YX);
    g_CurrentTool = TOOL_INSERTION_POINT;
    // Joint 2's handle stands 100 above its pivot in Y, so the pivot and the handle are separate
    // click targets.
    g_JointPivotX[2] = kCx + 40.0, g_JointPivotY[2] = kCy + 30.0;
    g_JointHandleX[2] = kCx + 40.0, g_JointHandleY[2] = kCy + 130.0;
    for (int k = 0; k < kPlacementPointCount; ++k)
        g_InsertionX[k] = -6000.0;  // nothing but the joint under the mouse
    dlg->UpdateViewOffsets();
    const CPoint pivot = WindowPointOf({g_JointPivotX[2], g_JointPivotY[2], g_JointPivotZ[2]});
    const CPoint handle = WindowPointOf({g_JointHandleX[2], g_JointHandleY[2], g_JointHandleZ[2]});
    const CPoint empty(pivot.x + 60, pivot.y - 60);

    struct ClickCase {
        CPoint at;
        int bindJoint;
    };
    // Trace: an empty spot leaves no joint chosen. The pivot chooses joint 2. Joint 2's handle,
    // while joint 2 is chosen, gives it up. The handle again chooses it.
    const ClickCase kCases[] = {{empty, kNoJoint}, {pivot, 2}, {handle, kNoJoint}, {handle, 2}};
    for (const ClickCase& c : kCases) {
        // Each case sends the full sequence a system double click delivers: move, down, up, double
        // click, up.
        Send(MouseAction::Move, c.at);
        Send(MouseAction::LeftDown, c.at);
        Send(MouseAction::LeftUp, c.at);
        Send(MouseAction::LeftDoubleClick, c.at);
        Send(MouseAction::LeftUp, c.at);

        EXPECT_EQ(g_BindJoint, c.bindJoint) << c.at.x << "," << c.at.y;
    }
}

}  // namespace
