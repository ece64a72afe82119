// The joint properties dialog as a user meets it: the lists and the action,
// choosing joints (two may share a name), the frequency refusals on a joint
// change and at the acceptance in any action, renaming, the reset marks, and
// what the command keeps of it.
#include "JointFixture.h"

#include "skeleton/Svoistvo_Charnir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// "Рука" and "Нога" fixed in "Стоять на месте", "Рука" also in "Атака";
// each frequency tells its joint and action apart.
class JointPropertiesTest : public JointFixture {
protected:
    // Each test first gets the fixture's empty skeleton and then the three joints below, so every
    // test opens the dialog on the same data.
    void SetUp() override
    {
        JointFixture::SetUp();
        GiveSkeleton();
    }

    // GiveSkeleton resets the skeleton itself, so a looping test can call it again to rebuild the
    // same starting data between cases. GiveJoints sets the neutral handle X of joints 0, 1 and 2
    // to 10, 20 and 30.
    static void GiveSkeleton()
    {
        ResetSkeleton();
        GiveJoints({"Рука", "Голова", "Нога"});
        // Frequency = 2 + joint + 0.25 × action index, so no two cells hold the same value. Joint
        // 2 in "Стоять на месте" reads "4", which means that action adds nothing. Joint 0 in
        // "Атака" reads "3.5", so that action adds 1.5.
        for (int j = 0; j <= g_LastJoint; ++j)
            for (int k = 0; k < kJointActionCount; ++k)
                g_PoseFrequency[j][k] = 2.0 + j + 0.25 * k;
        // Only these three motions are fixed. Joint 1, "Голова", has none, so it never appears in
        // the action list.
        FixPose(0, ACTION_STAND);
        FixPose(2, ACTION_STAND);
        FixPose(0, ACTION_ATTACK);
    }

    // FixPose gives the pose a nonzero angle, pivot X and start handle X, so a reset can be seen
    // clearing them. The start handle X of 99 differs from every neutral handle X, so a reset back
    // to neutral shows.
    static void FixPose(int j, int k)
    {
        g_PoseState[j][k] = POSE_FIXED;
        g_PoseAngleXY[j][k] = 0.5;
        g_PosePivotX[j][k] = 7.0;
        g_StartHandleX[j][k] = 99.0;
    }

    // RowsOf returns the rows from top to bottom, ready to compare with an expected vector.
    static std::vector<std::string> RowsOf(CListBox& list)
    {
        std::vector<std::string> rows;
        for (int r = 0; r < list.GetCount(); ++r)
            rows.push_back(list.GetText(r));
        return rows;
    }

    // The command run with the dialog played by `play`.
    void RunProperties(std::function<void(CDialog&)> play)
    {
        // The answer is queued before the command opens the dialog. AllConsumed then proves the
        // dialog really came up and was played.
        responder.ExpectModalDialog(std::move(play));
        dlg->OnCommand(ID_JOINT_PROPERTIES);
        EXPECT_TRUE(responder.AllConsumed());
    }
};

using Texts = std::vector<std::string>;

// Joint 2 is row 2 of the full list but row 1 of the action list, because the action list holds
// only the joints fixed in that action. Its "4" is 2 + 2.
TEST_F(JointPropertiesTest, TheDialogShowsTheSelectedJointInTheCurrentAction)
{
    g_SelectedJoint = 2;
    g_CurrentAction = ACTION_STAND;
    RunProperties([](CDialog& d) {
        EXPECT_EQ(RowsOf(List(d, IDC_ALL_JOINTS)), (Texts{"Рука", "Голова", "Нога"}));
        EXPECT_EQ(RowsOf(List(d, IDC_ACTION_JOINTS)), (Texts{"Рука", "Нога"}));
        EXPECT_EQ(List(d, IDC_ALL_JOINTS).GetCurSel(), 2);
        EXPECT_EQ(List(d, IDC_ACTION_JOINTS).GetCurSel(), 1);
        EXPECT_EQ(Combo(d, IDC_JOINT_ACTION).GetCount(), kJointActionCount);
        EXPECT_EQ(Combo(d, IDC_JOINT_ACTION).GetCurSel(), ACTION_STAND);
        EXPECT_EQ(d.GetDlgItemText(IDC_POSE_FREQUENCY), "4");
        d.PressButton(IDCANCEL);
    });
}

// -1 means no joint, and 3 and 19 lie past the last joint. Each falls back to joint 2, and OK
// writes that back into g_SelectedJoint.
TEST_F(JointPropertiesTest, AnUnknownSelectedJointOpensOnTheLastOne)
{
    for (int selected : {-1, 3, 19}) {
        g_SelectedJoint = selected;
        RunProperties([](CDialog& d) {
            EXPECT_EQ(List(d, IDC_ALL_JOINTS).GetCurSel(), 2);
            d.PressButton(IDOK);
        });
        EXPECT_EQ(g_SelectedJoint, 2) << selected;
    }
}

// Accepting in "Атака" keeps that action current and marks the skeleton as no longer at its
// neutral pose.
TEST_F(JointPropertiesTest, ChoosingAnotherActionShowsItsJointsAndFrequency)
{
    g_SelectedJoint = 0;
    RunProperties([](CDialog& d) {
        ChooseAction(d, ACTION_ATTACK);
        EXPECT_EQ(RowsOf(List(d, IDC_ACTION_JOINTS)), (Texts{"Рука"}));
        EXPECT_EQ(List(d, IDC_ACTION_JOINTS).GetCurSel(), 0);
        EXPECT_EQ(d.GetDlgItemText(IDC_POSE_FREQUENCY), "3.5");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(g_CurrentAction, ACTION_ATTACK);
    EXPECT_EQ(g_SkeletonAtNeutral, 0);
}

// Both rows of the action list now read "Рука". Row 1 must still mean joint 2: full-list row 2,
// frequency "4". The typed 6 must land on joint 2, not on joint 0, which has the same name.
TEST_F(JointPropertiesTest, AJointOfTheActionListIsTakenByItsRowNotItsName)
{
    g_JointName[2] = "Рука";
    g_SelectedJoint = 0;
    RunProperties([](CDialog& d) {
        ChooseListRow(d, IDC_ACTION_JOINTS, 1);
        EXPECT_EQ(List(d, IDC_ALL_JOINTS).GetCurSel(), 2);
        EXPECT_EQ(d.GetDlgItemText(IDC_POSE_FREQUENCY), "4");
        Type(d, IDC_POSE_FREQUENCY, "6");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(g_SelectedJoint, 2);
    EXPECT_EQ(g_PoseFrequency[2][ACTION_STAND], 6.0);
    EXPECT_EQ(g_PoseFrequency[0][ACTION_STAND], 2.0);
}

// A joint clicked in either list is the one shown, in both lists, with its
// own frequency; a frequency typed stays with the joint it was typed for.
TEST_F(JointPropertiesTest, AJointClickedInEitherListIsTheOneShown)
{
    g_SelectedJoint = 0;
    g_CurrentAction = ACTION_STAND;
    RunProperties([](CDialog& d) {
        const auto shows = [&d](int all, int inAction, const std::string& frequency) {
            EXPECT_EQ(List(d, IDC_ALL_JOINTS).GetCurSel(), all);
            EXPECT_EQ(List(d, IDC_ACTION_JOINTS).GetCurSel(), inAction) << all;
            EXPECT_EQ(d.GetDlgItemText(IDC_POSE_FREQUENCY), frequency) << all;
        };
        // Trace: joint 2 shows "4". After typing 7, joint 0 shows its own "2". "Голова" has no row
        // in the action list, hence -1. Going back to joint 2 shows the 7 that was typed for it.
        ClickListRow(d, IDC_ALL_JOINTS, 2);
        shows(2, 1, "4");
        Type(d, IDC_POSE_FREQUENCY, "7");
        ClickListRow(d, IDC_ACTION_JOINTS, 0);
        shows(0, 0, "2");
        ClickListRow(d, IDC_ALL_JOINTS, 1);
        shows(1, -1, "3");
        ClickListRow(d, IDC_ACTION_JOINTS, 1);
        shows(2, 1, "7");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(g_SelectedJoint, 2);
    EXPECT_EQ(g_PoseFrequency[2][ACTION_STAND], 7.0);
    EXPECT_EQ(g_PoseFrequency[0][ACTION_STAND], 2.0);
}

// Keyboard and mouse take the same path. Leaving joint 0 with 0.5 typed brings up the refusal and
// keeps joint 0 and its typed text. Cancel then leaves the stored 2.0.
TEST_F(JointPropertiesTest, AFrequencyBelowOneKeepsTheCurrentJoint)
{
    for (bool byMouse : {false, true}) {
        g_SelectedJoint = 0;
        responder.ExpectModalDialog([byMouse](CDialog& d) {
            Type(d, IDC_POSE_FREQUENCY, "0.5");
            if (byMouse)
                ClickListRow(d, IDC_ALL_JOINTS, 1);
            else
                ChooseListRow(d, IDC_ALL_JOINTS, 1);
            EXPECT_EQ(List(d, IDC_ALL_JOINTS).GetCurSel(), 0);
            EXPECT_EQ(List(d, IDC_ACTION_JOINTS).GetCurSel(), 0);
            EXPECT_EQ(d.GetDlgItemText(IDC_POSE_FREQUENCY), "0.5");
            d.PressButton(IDCANCEL);
        });
        responder.ExpectMessageBox("Частота цикла шарнира ( Рука ) не может быть меньше еденицы.", IDOK,
                                   MB_ICONSTOP);

        dlg->OnCommand(ID_JOINT_PROPERTIES);

        EXPECT_TRUE(responder.AllConsumed()) << byMouse;
        EXPECT_EQ(g_PoseFrequency[0][ACTION_STAND], 2.0) << byMouse;
    }
}

// Changing the action runs no check. OK checks every action, finds "Стоять на месте" below one,
// keeps the dialog open, switches back to that action and names it in the message. The 1 typed
// next passes, since it is not below one.
TEST_F(JointPropertiesTest, TheAcceptanceRefusesAFrequencyBelowOneInAHiddenAction)
{
    g_SelectedJoint = 0;
    responder.ExpectModalDialog([](CDialog& d) {
        Type(d, IDC_POSE_FREQUENCY, "0.5");
        ChooseAction(d, ACTION_TURN);  // no test here
        // "2.75" is joint 0 in the turning action: 2 + 0 + 0.75.
        EXPECT_EQ(d.GetDlgItemText(IDC_POSE_FREQUENCY), "2.75");
        d.PressButton(IDOK);
        EXPECT_FALSE(d.IsModalEnded());
        EXPECT_EQ(Combo(d, IDC_JOINT_ACTION).GetCurSel(), ACTION_STAND) << "the action at fault is shown";
        EXPECT_EQ(d.GetDlgItemText(IDC_POSE_FREQUENCY), "0.5");
        Type(d, IDC_POSE_FREQUENCY, "1");
        d.PressButton(IDOK);
    });
    responder.ExpectMessageBox(
        "Частота цикла шарнира ( Рука ) не может быть меньше еденицы.\nДействие: (Стоять на месте).", IDOK,
        MB_ICONSTOP);

    dlg->OnCommand(ID_JOINT_PROPERTIES);

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(g_PoseFrequency[0][ACTION_STAND], 1.0);
    EXPECT_EQ(g_CurrentAction, ACTION_STAND);
}

// Renaming to another joint's name is refused and the naming dialog is offered again with the old
// name "Голова". The second name is accepted, and the list shows it while the properties dialog is
// still open.
TEST_F(JointPropertiesTest, RenamingRefusesAnotherJointsNameAndAsksAgain)
{
    g_SelectedJoint = 1;
    std::vector<std::string> offered;
    auto rename = [&offered](const char* typed) {
        return [&offered, typed](CDialog& naming) {
            offered.push_back(naming.GetDlgItemText(IDC_JOINT_NAME));
            Type(naming, IDC_JOINT_NAME, typed);
            naming.PressButton(IDOK);
        };
    };
    // The responder answers in queue order, so the naming dialog, the box and the second naming
    // dialog answer while the click inside this dialog is being handled.
    responder.ExpectModalDialog([](CDialog& d) {
        Click(d, IDC_RENAME_JOINT);
        EXPECT_EQ(RowsOf(List(d, IDC_ALL_JOINTS)), (Texts{"Рука", "Шея", "Нога"}));
        EXPECT_EQ(List(d, IDC_ALL_JOINTS).GetCurSel(), 1);
        d.PressButton(IDOK);
    });
    responder.ExpectModalDialog(rename("Нога"));
    responder.ExpectMessageBox(
        "Шарнир с названием ( Нога ) уже существует. Задайте другое название шарнира.", IDOK, MB_ICONSTOP);
    responder.ExpectModalDialog(rename("Шея"));

    dlg->OnCommand(ID_JOINT_PROPERTIES);

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(offered, (std::vector<std::string>{"Голова", "Голова"}));
    EXPECT_EQ(g_JointName[1], "Шея");
}

// Both resets are answered yes and empty the action list at once. Yet Cancel keeps every fixed
// pose, its angle, and the neutral flag.
TEST_F(JointPropertiesTest, ResetMarksThenClosingChangesNothing)
{
    g_SelectedJoint = 0;
    responder.ExpectModalDialog([](CDialog& d) {
        Click(d, IDC_RESET_JOINT);
        Click(d, IDC_RESET_ACTION);
        EXPECT_EQ(List(d, IDC_ACTION_JOINTS).GetCount(), 0);
        d.PressButton(IDCANCEL);
    });
    responder.ExpectMessageBox("Обнулить движение шарнира (Рука) в действии (Стоять на месте)?", IDYES,
                               MB_ICONEXCLAMATION);
    responder.ExpectMessageBox("Обнулить движение действия (Стоять на месте)?", IDYES, MB_ICONEXCLAMATION);

    dlg->OnCommand(ID_JOINT_PROPERTIES);

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(g_PoseState[0][ACTION_STAND], POSE_FIXED);
    EXPECT_EQ(g_PoseState[2][ACTION_STAND], POSE_FIXED);
    EXPECT_EQ(g_PoseAngleXY[0][ACTION_STAND], 0.5);
    EXPECT_EQ(g_SkeletonAtNeutral, 1);
}

// Resetting the joint clears only "Рука" in "Стоять на месте", and resetting the action clears
// "Рука" and "Нога" there. Each cleared pose gets state POSE_NONE, zero angle and pivot, its start
// handle back at the neutral handle, and the default frequency. A pending START is dropped.
TEST_F(JointPropertiesTest, AcceptedResetsForgetTheMarkedMotionsOnly)
{
    struct ResetCase {
        UINT button;
        const char* question;
        std::vector<int> resetJoints;  // in "Стоять на месте"
    };
    const ResetCase kCases[] = {
        {IDC_RESET_JOINT, "Обнулить движение шарнира (Рука)", {0}},
        {IDC_RESET_ACTION, "Обнулить движение действия (Стоять на месте)?", {0, 2}},
    };
    for (const ResetCase& c : kCases) {
        GiveSkeleton();
        g_SelectedJoint = 0;
        g_PoseFrequency[0][ACTION_STAND] = 0.5;  // no matter: it is reset
        g_StartPending = 1;  // a START of the reset motion cannot be ended any more
        g_StartPendingJoint = 0;
        g_StartPendingAction = ACTION_STAND;
        // The button is copied out of the case so the lambda holds its own value.
        const UINT button = c.button;
        responder.ExpectModalDialog([button](CDialog& d) {
            Click(d, button);
            d.PressButton(IDOK);
        });
        responder.ExpectMessageBox(c.question, IDYES, MB_ICONEXCLAMATION);

        dlg->OnCommand(ID_JOINT_PROPERTIES);

        EXPECT_TRUE(responder.AllConsumed()) << c.question;
        for (int j : {0, 2}) {
            // A joint counts as reset only if the case lists it.
            const bool reset = std::find(c.resetJoints.begin(), c.resetJoints.end(), j) != c.resetJoints.end();
            EXPECT_EQ(g_PoseState[j][ACTION_STAND], reset ? POSE_NONE : POSE_FIXED) << c.question << " " << j;
            EXPECT_EQ(g_PoseAngleXY[j][ACTION_STAND], reset ? 0.0 : 0.5) << c.question << " " << j;
            EXPECT_EQ(g_PosePivotX[j][ACTION_STAND], reset ? 0.0 : 7.0) << c.question << " " << j;
            EXPECT_EQ(g_StartHandleX[j][ACTION_STAND], reset ? g_NeutralHandleX[j] : 99.0) << c.question << " " << j;
        }
        EXPECT_EQ(g_PoseFrequency[0][ACTION_STAND], kDefaultPoseFrequency) << c.question;
        EXPECT_EQ(g_PoseState[0][ACTION_ATTACK], POSE_FIXED) << "another action is left alone";
        EXPECT_EQ(g_StartPending, 0) << c.question;
    }
}

TEST_F(JointPropertiesTest, ResettingAJointNeedsOneChosenInTheActionList)
{
    // The message box is expected inside the dialog because the refusal appears while the dialog
    // is still open. Nothing is reset.
    g_SelectedJoint = 1;  // "Голова" is not fixed in "Стоять на месте"
    RunProperties([this](CDialog& d) {
        responder.ExpectMessageBox("Не выбран обнуляемый шарнир для данного действия: (Стоять на месте).", IDOK,
                                   MB_ICONSTOP);
        Click(d, IDC_RESET_JOINT);
        d.PressButton(IDOK);
    });
    EXPECT_EQ(g_PoseState[0][ACTION_STAND], POSE_FIXED);
}

}  // namespace
