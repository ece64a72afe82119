// The neutral pose and the recording of a joint's motion: what each press of
// "Зафиксировать позицию" asks and stores, what fixing the neutral pose again
// keeps, and how the skeleton goes back to the neutral and start poses.
#include "PlacementFixture.h"

#include "skeleton/PlaneAngles.h"

#include <cmath>
#include <string>

namespace {

// This action title is embedded in the expected box texts. Every recording in these tests is made
// for ACTION_STAND.
constexpr char kStandTitle[] = "СТОЯТЬ НА МЕСТЕ.";

class NeutralPoseTest : public ViewFixture {
protected:
    // All joints share this pivot. Handles and points are given as offsets from it, and
    // Handle/Point subtract it back out.
    static constexpr double kPivotX = 400, kPivotY = 300, kPivotZ = 10;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ViewFixture::SetUp());
        g_DocumentKind = DOC_AUTONOMOUS_OBJECT;
    }

    // Joint j named "Рука j" with its pivot at the common pivot and its
    // handle at `handle` from it.
    static void AddJoint(int j, const ModelPoint& handle)
    {
        // g_LastJoint is only ever raised, so adding joints in any order keeps the highest index.
        g_LastJoint = std::max(g_LastJoint, j);
        g_JointName[j] = "Рука " + std::to_string(j);
        g_JointPivotX[j] = kPivotX, g_JointPivotY[j] = kPivotY, g_JointPivotZ[j] = kPivotZ;
        // The handle is placed at pivot plus offset on each axis; for example, {0,100,0} puts it
        // at (400,400,10).
        MoveHandle(j, handle);
    }

    // As a drag of the handle would leave it.
    static void MoveHandle(int j, const ModelPoint& handle)
    {
        g_JointHandleX[j] = kPivotX + handle.x;
        g_JointHandleY[j] = kPivotY + handle.y;
        g_JointHandleZ[j] = kPivotZ + handle.z;
    }

    static ModelPoint Handle(int j)
    {
        // Undoes MoveHandle's offset, so a handle set with MoveHandle(j, h) reads back as h.
        return {g_JointHandleX[j] - kPivotX, g_JointHandleY[j] - kPivotY, g_JointHandleZ[j] - kPivotZ};
    }

    static void AddPoint(const ModelPoint& at, int joint)
    {
        // The point just appended sits at index g_PointCount-1 and is bound to the joint. The
        // tests read the first point added this way as Point(1).
        AddDrawingPoint(kPivotX + at.x, kPivotY + at.y, kPivotZ + at.z);
        g_PointJoint[g_PointCount - 1] = joint;
    }

    static ModelPoint Point(int p) { return {g_PointX[p] - kPivotX, g_PointY[p] - kPivotY, g_PointZ[p] - kPivotZ}; }

    static std::string StartFixedText(const std::string& name)
    {
        // The expected box text after a START press is 18 spaces, the joint name in parentheses, a
        // newline, the start-point line, a newline, then 24 spaces and the action title. It must
        // match exactly.
        return "                  Шарнир ( " + name + " )\nзафиксирован в НАЧАЛЬНОЙ точке движения:\n" +
               std::string(24, ' ') + kStandTitle;
    }
    static std::string EndFixedText(const std::string& name)
    {
        return "                  Шарнир ( " + name + " )\nзафиксирован в КОНЕЧНОЙ точке движения:\n" +
               std::string(24, ' ') + kStandTitle;
    }

    // One START and END of joint j, its handle moved from `start` to `end`.
    void RecordMotion(int j, const ModelPoint& start, const ModelPoint& end)
    {
        // Selects j, moves its handle to start and presses once, answering the START box. It then
        // moves the handle to end and presses again, answering the END box. The neutral pose must
        // already be set and no other joint's START may be pending, or a different box comes
        // first.
        g_SelectedJoint = j;
        MoveHandle(j, start);
        responder.ExpectMessageBox(StartFixedText(g_JointName[j]), IDOK, 0);
        dlg->OnFixPose();
        MoveHandle(j, end);
        responder.ExpectMessageBox(EndFixedText(g_JointName[j]), IDOK, 0);
        dlg->OnFixPose();
    }
};

TEST_F(NeutralPoseTest, StartThenEndRecordsTheMotionAndItsStartPose)
{
    AddJoint(0, {0, 100, 0});
    dlg->OnFixNeutralPose();
    g_SelectedJoint = 0;

    // After the first press, joint 0 is POSE_START_FIXED and the pending flag and pending joint
    // both name it.
    responder.ExpectMessageBox(StartFixedText("Рука 0"), IDOK, 0);
    dlg->OnFixPose();
    EXPECT_EQ(g_PoseState[0][ACTION_STAND], POSE_START_FIXED);
    EXPECT_EQ(g_StartPending, 1);
    EXPECT_EQ(g_StartPendingJoint, 0);

    MoveHandle(0, {100, 0, 0});
    responder.ExpectMessageBox(EndFixedText("Рука 0"), IDOK, 0);
    dlg->OnFixPose();

    EXPECT_EQ(g_PoseState[0][ACTION_STAND], POSE_FIXED);
    EXPECT_EQ(g_StartPending, 0);
    EXPECT_EQ(g_SkeletonAtNeutral, 0);
    // Going from above {0,100,0} to the right {100,0,0} is +π/2 in YX. The start angle, taken from
    // the neutral handle (also above) to END, is π/2 as well. The pose keeps the pivot, and the
    // start handle stores END's position (500,300).
    EXPECT_NEAR(g_PoseAngleXY[0][ACTION_STAND], M_PI / 2, 1e-12);
    EXPECT_NEAR(g_StartAngleXY[0][ACTION_STAND], M_PI / 2, 1e-12);
    EXPECT_EQ(g_PosePivotX[0][ACTION_STAND], kPivotX);
    EXPECT_EQ(g_PosePivotZ[0][ACTION_STAND], kPivotZ);
    EXPECT_EQ(g_StartHandleX[0][ACTION_STAND], kPivotX + 100);
    EXPECT_EQ(g_StartHandleY[0][ACTION_STAND], kPivotY);
}

TEST_F(NeutralPoseTest, StartAndEndWithoutAMoveStoreNoAngle)
{
    AddJoint(0, {0, 100, 0});
    dlg->OnFixNeutralPose();
    // Seeding a nonzero value shows that the recording writes 0.0 rather than leaving the old
    // angle in place.
    g_PoseAngleXY[0][ACTION_STAND] = 1.0;

    RecordMotion(0, {0, 100, 0}, {0, 100, 0});

    // START and END at the same handle give angle zero, and the start handle stays at (400,400).
    EXPECT_EQ(g_PoseAngleXY[0][ACTION_STAND], 0.0);
    EXPECT_EQ(g_StartAngleXY[0][ACTION_STAND], 0.0);
    EXPECT_EQ(g_StartHandleY[0][ACTION_STAND], kPivotY + 100);
}

// A quarter turn from the plane's second axis toward its first, in each
// plane: the runtime's motion angle runs the other way in plane ZX only.
TEST_F(NeutralPoseTest, PlaneZXStoresTheMotionNegatedAndTheStartPoseAsMeasured)
{
    struct PlaneCase {
        int plane;
        ModelPoint start, end;
        // Pointers to the plane's own motion table and start-angle table. motionSign is the
        // expected ratio of the stored motion to the measured angle.
        double (*motion)[kJointActionCount];
        double (*startAngle)[kJointActionCount];
        double motionSign;
    };
    const PlaneCase kCases[] = {
        {PLANE_YX, {0, 100, 0}, {100, 0, 0}, g_PoseAngleXY, g_StartAngleXY, 1.0},
        {PLANE_YZ, {0, 100, 0}, {0, 0, 100}, g_PoseAngleZY, g_StartAngleZY, 1.0},
        {PLANE_ZX, {0, 0, 100}, {100, 0, 0}, g_PoseAngleXZ, g_StartAngleXZ, -1.0},
    };
    for (const PlaneCase& c : kCases) {
        // Each plane starts from an empty scene with no neutral pose, so OnFixNeutralPose sets it
        // without asking.
        EmptyScene();
        g_NeutralFixed = 0;
        dlg->ApplyPlanePreset(c.plane);
        AddJoint(0, c.start);
        dlg->OnFixNeutralPose();
        // All three motion tables are seeded with 5.0. Afterwards their sum must equal the plane's
        // own value, which forces the other two to 0.
        for (auto* table : {g_PoseAngleXY, g_PoseAngleZY, g_PoseAngleXZ})
            table[0][ACTION_STAND] = 5.0;

        RecordMotion(0, c.start, c.end);

        // The vectors are pivot minus handle, i.e. the negated offsets. 100√2 is the in-plane
        // distance between two radius-100 handles at right angles, such as (0,100) and (100,0).
        // The measured angle is π/2 in every plane.
        const double measured = SignedPlaneAngle(c.plane, {-c.start.x, -c.start.y, -c.start.z},
                                                 {-c.end.x, -c.end.y, -c.end.z}, 100 * std::sqrt(2.0));
        EXPECT_NEAR(measured, M_PI / 2, 1e-12) << c.plane;
        EXPECT_NEAR(c.motion[0][ACTION_STAND], c.motionSign * measured, 1e-12) << c.plane;
        EXPECT_NEAR(c.startAngle[0][ACTION_STAND], measured, 1e-12) << c.plane;
        EXPECT_EQ(g_PoseAngleXY[0][ACTION_STAND] + g_PoseAngleZY[0][ACTION_STAND] +
                      g_PoseAngleXZ[0][ACTION_STAND],
                  c.motion[0][ACTION_STAND])
            << "the other two motion angles are cleared in plane " << c.plane;
    }
}

// The action starts where its END left the joint, and the start pose is
// played from the neutral pose: a START fixed away from the neutral handle
// must not shift where the start pose puts the joint.
TEST_F(NeutralPoseTest, AStartOffTheNeutralHandleStillStartsThePoseFromNeutral)
{
    // The neutral handle points up. START is to the left at {-100,0,0} and END to the right at
    // {100,0,0}.
    AddJoint(0, {0, 100, 0});
    AddPoint({0, 50, 3}, 0);
    dlg->OnFixNeutralPose();

    RecordMotion(0, {-100, 0, 0}, {100, 0, 0});

    // From left to right is a half turn, so only its magnitude π is checked. The start angle runs
    // from neutral (above) to END (right), which is π/2.
    EXPECT_NEAR(std::abs(g_PoseAngleXY[0][ACTION_STAND]), M_PI, 1e-12) << "a half turn from START to END";
    EXPECT_NEAR(g_StartAngleXY[0][ACTION_STAND], M_PI / 2, 1e-12) << "a quarter turn from neutral to END";
    // Going to neutral and then playing the start pose turns by π/2. The handle goes from above to
    // the right, and the point {0,50,3} goes to {50,0,3} with its depth 3 kept.
    dlg->OnSetNeutralPose();
    dlg->ApplyStartPose();
    ExpectNear(Handle(0), {100, 0, 0}, "handle");
    ExpectNear(Point(1), {50, 0, 3}, "bound point");
}

TEST_F(NeutralPoseTest, TheFreeViewStoresNoAngleButFixesTheMotion)
{
    AddJoint(0, {0, 100, 0});
    dlg->OnFixNeutralPose();
    g_DrawingPlane = PLANE_FREE;
    // Both seeds are nonzero so the test can see the free view leave them untouched, even while
    // the state becomes POSE_FIXED.
    g_PoseAngleXY[0][ACTION_STAND] = 0.25;
    g_StartAngleXZ[0][ACTION_STAND] = 0.5;

    RecordMotion(0, {0, 100, 0}, {70, 70, 10});

    EXPECT_EQ(g_PoseState[0][ACTION_STAND], POSE_FIXED);
    EXPECT_EQ(g_PoseAngleXY[0][ACTION_STAND], 0.25);
    EXPECT_EQ(g_StartAngleXZ[0][ACTION_STAND], 0.5);
    EXPECT_EQ(g_PosePivotY[0][ACTION_STAND], kPivotY);
    // The pose pivot and start handle are still stored in the free view; END's Z offset of 10
    // gives kPivotZ + 10.
    EXPECT_EQ(g_StartHandleZ[0][ACTION_STAND], kPivotZ + 10);
}

TEST_F(NeutralPoseTest, APendingStartOfAnotherJointIsGivenUpOnlyOnYes)
{
    AddJoint(0, {0, 100, 0});
    AddJoint(1, {100, 0, 0});
    dlg->OnFixNeutralPose();
    // Joint 1's START is made pending. Selecting joint 0 and pressing then brings up the question
    // first.
    g_SelectedJoint = 1;
    responder.ExpectMessageBox(StartFixedText("Рука 1"), IDOK, 0);
    dlg->OnFixPose();

    const std::string question = "   Шарнир ( Рука 1 ) зафиксирован на движение:\n" + std::string(29, ' ') +
                                 kStandTitle +
                                 "\nв НАЧАЛЬНОЙ точке движения. Смена шарнира приведет\n"
                                 "   к обнулению НАЧАЛЬНОЙ точки движения шарнира.\n" +
                                 std::string(31, ' ') + "Сменить шарнир?";
    g_SelectedJoint = 0;
    // Answering No keeps joint 1 pending and leaves joint 0 at POSE_NONE.
    responder.ExpectMessageBox(question, IDNO, MB_ICONEXCLAMATION);
    dlg->OnFixPose();
    EXPECT_EQ(g_PoseState[1][ACTION_STAND], POSE_START_FIXED);
    EXPECT_EQ(g_PoseState[0][ACTION_STAND], POSE_NONE);
    EXPECT_EQ(g_StartPendingJoint, 1);

    // Answering Yes drops joint 1 to POSE_NONE, and the same press goes on to record joint 0's
    // START, hence the second box.
    responder.ExpectMessageBox(question, IDYES, MB_ICONEXCLAMATION);
    responder.ExpectMessageBox(StartFixedText("Рука 0"), IDOK, 0);
    dlg->OnFixPose();
    EXPECT_EQ(g_PoseState[1][ACTION_STAND], POSE_NONE);
    EXPECT_EQ(g_PoseState[0][ACTION_STAND], POSE_START_FIXED);
    EXPECT_EQ(g_StartPending, 1);
    EXPECT_EQ(g_StartPendingJoint, 0);
    // g_FixStartHandleY holds joint 0's START handle Y, which is pivot + 100 from AddJoint.
    EXPECT_EQ(g_FixStartHandleY, kPivotY + 100);
}

TEST_F(NeutralPoseTest, FixingARecordedJointAgainAsksAndOnYesStartsAnew)
{
    AddJoint(0, {0, 100, 0});
    dlg->OnFixNeutralPose();
    RecordMotion(0, {0, 100, 0}, {100, 0, 0});
    const std::string question = "Шарнир ( Рука 0 )\nзафиксирован на движение:\n      " + std::string(kStandTitle) +
                                 "\nСнять фиксацию шарнира?";

    // Asking about a recorded joint: No keeps POSE_FIXED. Yes clears the joint, and the same press
    // records a new START.
    responder.ExpectMessageBox(question, IDNO, MB_ICONEXCLAMATION);
    dlg->OnFixPose();
    EXPECT_EQ(g_PoseState[0][ACTION_STAND], POSE_FIXED);

    responder.ExpectMessageBox(question, IDYES, MB_ICONEXCLAMATION);
    responder.ExpectMessageBox(StartFixedText("Рука 0"), IDOK, 0);
    dlg->OnFixPose();
    EXPECT_EQ(g_PoseState[0][ACTION_STAND], POSE_START_FIXED);
    EXPECT_EQ(g_StartPending, 1);
}

TEST_F(NeutralPoseTest, RecordingIsRefusedWithoutAJointOrANeutralPoseOrAfterTwoPlanes)
{
    const std::string twoPlanes =
        "           После фиксации нейтральной позиции остова,\nшарнир ( Рука 0 ) выполнил движение в разных "
        "плоскостях.\nВыбор НАЧАЛЬНОЙ и КОНЕЧНОЙ точки движения допускается\nтолько в одной плоскости, исходя из "
        "нейтральной позиции остова.\n              Установить остов в нейтральную позицию?";
    struct RefusalCase {
        int selected;
        int neutralFixed;
        int twoPlanes;
        std::string text;
        UINT icon;
    };
    // The cases are: no joint selected; index 2, beyond last joint 1; no neutral pose; and a joint
    // moved in two planes. Each one must leave no pending START and both joints at POSE_NONE.
    const RefusalCase kCases[] = {
        {-1, 1, 0, "Выберите шарнир, движение которого фиксируется.", MB_ICONSTOP},
        {2, 1, 0, "Выберите шарнир, движение которого фиксируется.", MB_ICONSTOP},  // deleted since picked
        {0, 0, 0, "Для задания движения необходимо зафиксировать нейтральную позицию остова.", MB_ICONSTOP},
        {0, 1, 1, twoPlanes, MB_ICONEXCLAMATION},
    };
    for (const RefusalCase& c : kCases) {
        AddJoint(0, {0, 100, 0});
        AddJoint(1, {100, 0, 0});
        g_NeutralFixed = c.neutralFixed;
        g_JointMovedTwoPlanes[0] = c.twoPlanes;
        g_SelectedJoint = c.selected;
        // Only the two-planes box is a yes/no question, and it is answered No; the other boxes are
        // answered OK.
        responder.ExpectMessageBox(c.text, c.twoPlanes ? IDNO : IDOK, c.icon);

        dlg->OnFixPose();

        EXPECT_EQ(g_StartPending, 0) << c.text;
        EXPECT_EQ(g_PoseState[0][ACTION_STAND], POSE_NONE) << c.text;
        EXPECT_EQ(g_PoseState[1][ACTION_STAND], POSE_NONE) << c.text;
        // AddJoint does not touch this flag, so it is cleared here before the next case.
        g_JointMovedTwoPlanes[0] = 0;
    }
}

TEST_F(NeutralPoseTest, MovedInTwoPlanesYesBringsTheSkeletonBackToNeutral)
{
    AddJoint(0, {0, 100, 0});
    AddPoint({0, 50, 0}, 0);
    dlg->OnFixNeutralPose();
    // The handle is moved into Z and point 1 raised by 40 in Z, with the two-planes flag set. Only
    // a fragment of the question's text is given here.
    MoveHandle(0, {0, 0, 100});
    g_PointZ[1] += 40;
    g_JointMovedTwoPlanes[0] = 1;
    g_SkeletonAtNeutral = 0;
    g_SelectedJoint = 0;
    responder.ExpectMessageBox("выполнил движение в разных плоскостях", IDYES, MB_ICONEXCLAMATION);

    dlg->OnFixPose();

    // With Yes, the handle and the point return to their neutral places, the flag is cleared, the
    // skeleton counts as at neutral, and no START is recorded.
    ExpectNear(Handle(0), {0, 100, 0}, "handle");
    ExpectNear(Point(1), {0, 50, 0}, "point");
    EXPECT_EQ(g_JointMovedTwoPlanes[0], 0);
    EXPECT_EQ(g_SkeletonAtNeutral, 1);
    EXPECT_EQ(g_PoseState[0][ACTION_STAND], POSE_NONE);
}

TEST_F(NeutralPoseTest, FixingTheNeutralPoseAgainKeepsMotionsOnlyWhileTheirJointsStandOnIt)
{
    const std::string atNeutral =
        "            Остов уже зафиксирован в нейтральной позиции.\n                           Повторить фиксацию?";
    const std::string offNeutral =
        "                                         Остов уже зафиксирован в нейтральной позиции.\n"
        "            Повторная фиксация, вне нейтральной позиции, потребует новой установки всех движений.\n"
        "Для повторной фиксации, без потери всех движений, необходимо установить остов в нейтральную позицию.\n"
        "                                     Повторить фиксацию с потерей всех движений?";
    struct RefixCase {
        bool recordedOnNeutral;
        int answer;
        bool motionKept;
        bool unrecordedTakesNewNeutral;
    };
    // The cases are {recordedOnNeutral, answer, motionKept, unrecordedTakesNewNeutral}. Joint 0 is
    // recorded and then either put back on its neutral handle or left at END. Joint 1's START is
    // left pending at {0,-100,0}, and point 1 moves +7 in Y. Yes on neutral keeps the motions; Yes
    // off neutral drops them all; No changes nothing.
    const RefixCase kCases[] = {
        {true, IDYES, true, true}, {true, IDNO, true, false}, {false, IDYES, false, true}, {false, IDNO, true, false}};
    for (const RefixCase& c : kCases) {
        EmptyScene();
        g_NeutralFixed = 0;
        ResetPoseDefaults();
        AddJoint(0, {0, 100, 0});
        AddJoint(1, {100, 0, 0});
        AddPoint({0, 50, 0}, 0);
        dlg->OnFixNeutralPose();
        RecordMotion(0, {0, 100, 0}, {100, 0, 0});
        if (c.recordedOnNeutral)
            MoveHandle(0, {0, 100, 0});
        MoveHandle(1, {0, -100, 0});
        g_SelectedJoint = 1;
        responder.ExpectMessageBox(StartFixedText("Рука 1"), IDOK, 0);
        dlg->OnFixPose();
        g_PointY[1] += 7;
        responder.ExpectMessageBox(c.recordedOnNeutral ? atNeutral : offNeutral, c.answer, 0);

        dlg->OnFixNeutralPose();

        const std::string what = std::string(c.recordedOnNeutral ? "on" : "off") + " neutral, answer " +
                                 (c.answer == IDYES ? "Yes" : "No");
        EXPECT_EQ(g_PoseState[0][ACTION_STAND], c.motionKept ? POSE_FIXED : POSE_NONE) << what;
        EXPECT_EQ(g_StartPending, c.motionKept ? 1 : 0) << "joint 1's waiting START: " << what;
        EXPECT_EQ(g_PoseState[1][ACTION_STAND], c.motionKept ? POSE_START_FIXED : POSE_NONE) << what;
        EXPECT_NEAR(g_PoseAngleXY[0][ACTION_STAND], c.motionKept ? M_PI / 2 : 0.0, 1e-12) << what;
        // Joint 1's neutral handle Y is pivot-100 where the new neutral is taken, and pivot (its
        // old handle, to the right) otherwise.
        EXPECT_EQ(g_NeutralHandleY[1], kPivotY + (c.unrecordedTakesNewNeutral ? -100 : 0)) << what;
        // In every case joint 1's ATTACK start handle follows its neutral handle.
        EXPECT_EQ(g_StartHandleY[1][ACTION_ATTACK], g_NeutralHandleY[1]) << what;
        // The snapshot of point 1 is pivot+50 in Y, plus the 7 moved whenever the answer is Yes.
        EXPECT_EQ(g_NeutralSnapshotY[1], kPivotY + 50 + (c.answer == IDYES ? 7 : 0)) << what;
        const bool allNewNeutral = !c.motionKept;
        // While the motions are kept, joint 0 keeps its neutral handle above even after Yes. Once
        // they are dropped, its new neutral is its END, to the right, with Y offset 0.
        EXPECT_EQ(g_NeutralHandleY[0], kPivotY + (allNewNeutral ? 0 : 100))
            << "a recorded joint keeps its neutral handle while its motion is kept: " << what;
    }
}

TEST_F(NeutralPoseTest, RestoringMovesOnlyThePointsTheSnapshotHolds)
{
    AddJoint(0, {0, 100, 0});
    AddPoint({0, 50, 0}, 0);
    AddPoint({10, 50, 0}, 0);
    dlg->OnFixNeutralPose();
    // Slot 3 is zeroed before point 3 is added, so the snapshot holds only points 1 and 2. All
    // three points are then raised by 30 in Z.
    g_NeutralSnapshotX[3] = g_NeutralSnapshotY[3] = g_NeutralSnapshotZ[3] = 0.0;  // past the snapshot
    AddPoint({20, 50, 0}, 0);
    for (int p = 1; p <= 3; ++p)
        g_PointZ[p] += 30;
    MoveHandle(0, {100, 0, 0});
    g_JointMovePlane[0] = PLANE_YX;

    dlg->OnSetNeutralPose();

    ExpectNear(Point(1), {0, 50, 0}, "point 1");
    ExpectNear(Point(2), {10, 50, 0}, "point 2");
    ExpectNear(Point(3), {20, 50, 30}, "point 3, drawn after the snapshot");
    ExpectNear(Handle(0), {0, 100, 0}, "handle");
    // Restoring also clears the joint's move plane and marks the skeleton as at neutral.
    EXPECT_EQ(g_JointMovePlane[0], 0);
    EXPECT_EQ(g_SkeletonAtNeutral, 1);
}

TEST_F(NeutralPoseTest, TheStartPoseTurnsBoundPointsOnlyForActionsWithMotions)
{
    struct ActionCase {
        int action;
        ModelPoint handle, point;
    };
    // STAND has a quarter turn recorded, so the handle goes to the right and the point to
    // {50,0,3}. ATTACK has nothing recorded: the handle moved left goes back to neutral above, and
    // the point is not turned.
    const ActionCase kCases[] = {
        {ACTION_STAND, {100, 0, 0}, {50, 0, 3}},   // recorded: a quarter turn
        {ACTION_ATTACK, {0, 100, 0}, {0, 50, 3}},  // nothing recorded: only the handle goes to neutral
    };
    for (const ActionCase& c : kCases) {
        EmptyScene();
        g_NeutralFixed = 0;
        ResetPoseDefaults();
        AddJoint(0, {0, 100, 0});
        AddPoint({0, 50, 3}, 0);
        dlg->OnFixNeutralPose();
        RecordMotion(0, {0, 100, 0}, {100, 0, 0});
        dlg->OnSetNeutralPose();
        MoveHandle(0, {-100, 0, 0});
        g_CurrentAction = c.action;

        dlg->ApplyStartPose();

        ExpectNear(Handle(0), c.handle, "handle");
        ExpectNear(Point(1), c.point, "bound point");
    }
}

}  // namespace
