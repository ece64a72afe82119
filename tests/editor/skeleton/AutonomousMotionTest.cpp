// The motion settings of an autonomous object: the dialog's stop clarity
// rules, its exclusive attack kinds and mirrored flags, the wall owner, and
// what the command takes back in a project and in an object's own document.
#include "MainWindowFixture.h"

#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "resources/ResourceIds.h"
#include "skeleton/Dvijenit_Avtonom_Obekt.h"
#include "shell/SkeletonTables.h"
#include "support/DialogInput.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {


AutonomousMotionSettings Defaults()
{
    AutonomousMotionSettings s;
    s.speed = 2.0;
    s.stopClarity = 3.0;
    s.attackKind = ATTACK_MELEE;
    return s;
}

class MotionDialogTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEditorResources(); }
    void TearDown() override
    {
        if (dialog && dialog->IsWindow())
            dialog->DestroyWindow();
    }
    // Open destroys any earlier window before building a new dialog, so each case in a loop starts
    // fresh. It offers two object names and sets m_LastObject and m_OwnIndex to 1, so the dialog
    // edits the second name. ASSERT_TRUE here only leaves Open, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void Open(const AutonomousMotionSettings& settings = Defaults())
    {
        if (dialog && dialog->IsWindow())
            dialog->DestroyWindow();
        dialog = std::make_unique<CDvijenit_Avtonom_Obekt>();
        dialog->m_Settings = settings;
        dialog->m_Names = {"Страж", "Пёс"};
        dialog->m_LastObject = 1;
        dialog->m_OwnIndex = 1;
        ASSERT_TRUE(dialog->BeginModal());
    }

    ScriptedResponder responder;
    std::unique_ptr<CDvijenit_Avtonom_Obekt> dialog;
};

TEST_F(MotionDialogTest, AcceptingAppliesTheStopClarityRules)
{
    struct ClarityCase {
        const char* speed;
        const char* clarity;
        int automatic;
        double accepted;
    };
    // Each row is speed, typed clarity, automatic flag, accepted clarity. Automatic gives twice
    // the speed less one: speed 5 gives 9. A typed value not above the speed is raised the same
    // way: 4 under speed 10 gives 11. 6.5 over speed 4 stays. Anything below the floor becomes 3:
    // automatic at speed 1 gives 1, which becomes 3, and -9 also becomes 3.
    const ClarityCase kCases[] = {
        {"1", "8", 1, 3.0},   {"5", "4", 1, 9.0},  {"10", "4", 0, 11.0}, {"1", "2", 0, 3.0},
        {"4", "6.5", 0, 6.5}, {"0", "2", 1, 3.0},  {"0", "-9", 0, 3.0}, {"0.5", "0", 0, 3.0},
    };
    for (const ClarityCase& c : kCases) {
        AutonomousMotionSettings settings = Defaults();
        settings.autoClarity = c.automatic;
        ASSERT_NO_FATAL_FAILURE(Open(settings));
        Type(*dialog, IDC_MOTION_SPEED, c.speed);
        Type(*dialog, IDC_MOTION_STOP_CLARITY, c.clarity);
        dialog->PressButton(IDOK);

        EXPECT_EQ(dialog->m_Settings.stopClarity, c.accepted) << c.speed << " / " << c.clarity << " / " << c.automatic;
        // This holds whichever rule produced the value.
        EXPECT_GE(dialog->m_Settings.stopClarity, kMinAutonomousStopClarity);
    }
}

TEST_F(MotionDialogTest, ASpeedThatCannotWorkIsRefusedAndTheDialogStays)
{
    struct SpeedCase {
        const char* speed;
        const char* box;  // nullptr: accepted
    };
    // A refused speed shows a stop box; 0 and -0 pass because only values below 0 or too large are
    // refused.
    const SpeedCase kCases[] = {
        {"1e308", "Максимальная скорость слишком велика."},
        {"-7", "Максимальная скорость не может быть меньше 0."},
        {"-0.001", "Максимальная скорость не может быть меньше 0."},
        {"0", nullptr},
        {"-0", nullptr},
    };
    for (const SpeedCase& c : kCases) {
        ASSERT_NO_FATAL_FAILURE(Open());
        Type(*dialog, IDC_MOTION_SPEED, c.speed);
        // The box is scripted only for refused rows, so AllConsumed checks that exactly that box
        // was shown.
        if (c.box)
            responder.ExpectMessageBox(c.box, IDOK, MB_ICONSTOP);
        dialog->PressButton(IDOK);

        EXPECT_TRUE(responder.AllConsumed()) << c.speed;
        // A refused speed leaves the dialog open with the typed text untouched.
        EXPECT_EQ(dialog->IsModalEnded(), c.box == nullptr) << c.speed;
        EXPECT_EQ(dialog->GetDlgItemText(IDC_MOTION_SPEED), c.speed) << c.speed;
    }
}

TEST_F(MotionDialogTest, TickingAutomaticClarityShowsTwiceTheSpeedLessOneAndClearingKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Speed 6 ticked gives 2 * 6 - 1 = 11.
    Type(*dialog, IDC_MOTION_SPEED, "6");
    Click(*dialog, IDC_MOTION_AUTO_CLARITY);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_MOTION_STOP_CLARITY), "11");
    EXPECT_EQ(dialog->m_Settings.autoClarity, 1);

    Type(*dialog, IDC_MOTION_SPEED, "1");
    // Clearing the box keeps the shown 11 even though the speed is now 1.
    Click(*dialog, IDC_MOTION_AUTO_CLARITY);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_MOTION_STOP_CLARITY), "11");
    EXPECT_EQ(dialog->m_Settings.autoClarity, 0);
    // Ticking again recomputes from speed 1 (2 * 1 - 1 = 1), which the floor raises to 3.
    Click(*dialog, IDC_MOTION_AUTO_CLARITY);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_MOTION_STOP_CLARITY), "3") << "1 is raised to 3";
}

TEST_F(MotionDialogTest, EachCheckBoxKeepsItsFlag)
{
    struct FlagCase {
        UINT id;
        int AutonomousMotionSettings::*flag;
    };
    // Each check box is paired with a member pointer so one loop can read and toggle any flag.
    const FlagCase kCases[] = {
        {IDC_MOTION_REAL_WALLS, &AutonomousMotionSettings::avoidWalls},
        {IDC_MOTION_VIRTUAL_WALLS, &AutonomousMotionSettings::avoidBounds},
        {IDC_MOTION_HIDE_BEYOND, &AutonomousMotionSettings::hideFar},
        {IDC_MOTION_OTHER_WALLS, &AutonomousMotionSettings::otherWallsOn},
        {IDC_MOTION_COMPUTE_LIMIT, &AutonomousMotionSettings::computeLimitOn},
        {IDC_MOTION_LINE_OF_SIGHT, &AutonomousMotionSettings::lineOfSight},
        {IDC_MOTION_HIT_CONTROLLED, &AutonomousMotionSettings::hitControlled},
    };
    AutonomousMotionSettings settings = Defaults();
    // Three flags start at 1 and the rest at 0, so both starting states are toggled.
    settings.avoidWalls = settings.hideFar = settings.lineOfSight = 1;
    ASSERT_NO_FATAL_FAILURE(Open(settings));
    for (const FlagCase& c : kCases) {
        const int before = settings.*c.flag;
        EXPECT_EQ(IsTicked(*dialog, c.id), before == 1) << c.id << " shows its flag";
        Click(*dialog, c.id);
        // A click flips the stored flag between 0 and 1.
        EXPECT_EQ(dialog->m_Settings.*c.flag, 1 - before) << c.id;
        EXPECT_EQ(IsTicked(*dialog, c.id), before == 0) << c.id;
    }
}

TEST_F(MotionDialogTest, MeleeAndFirearmAreOneChoiceAndClickingTheTickedOneSwitches)
{
    struct KindCase {
        UINT clicked;
        int kind;
    };
    // The clicks run in order from melee: ticking firearm selects it, and clicking the ticked box
    // again moves the choice to the other kind. Each kind is reached both ways.
    const KindCase kClicks[] = {
        {IDC_MOTION_FIREARM, ATTACK_FIREARM},
        {IDC_MOTION_FIREARM, ATTACK_MELEE},
        {IDC_MOTION_MELEE, ATTACK_FIREARM},
        {IDC_MOTION_MELEE, ATTACK_MELEE},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(IsTicked(*dialog, IDC_MOTION_MELEE));
    EXPECT_FALSE(IsTicked(*dialog, IDC_MOTION_FIREARM));
    for (const KindCase& c : kClicks) {
        Click(*dialog, c.clicked);
        EXPECT_EQ(dialog->m_Settings.attackKind, c.kind) << c.clicked;
        // Exactly one of the two boxes is ticked after every click.
        EXPECT_EQ(IsTicked(*dialog, IDC_MOTION_MELEE), c.kind == ATTACK_MELEE) << c.clicked;
        EXPECT_EQ(IsTicked(*dialog, IDC_MOTION_FIREARM), c.kind == ATTACK_FIREARM) << c.clicked;
    }
}

TEST_F(MotionDialogTest, TheCaptionNamesTheObjectAndTheComboListsEveryObject)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // The caption uses the name at m_OwnIndex.
    EXPECT_EQ(dialog->GetWindowText(), "Движение автономного объекта: (Пёс).");
    ASSERT_EQ(dialog->m_WallOwner.GetCount(), 2);
    EXPECT_EQ(dialog->m_WallOwner.GetLBText(0), "Страж");
    // With no owner chosen, the combo selects the object's own index.
    EXPECT_EQ(dialog->m_WallOwner.GetCurSel(), 1) << "no owner shows the object itself";
}

// ---------------------------------------------------------------------------
// The command

class AutonomousMotionCommandTest : public MainWindowFixture {
protected:
    // Builds a project with objects 0 to 2, each with speed 4 and clarity 6, and makes 1 current.
    // The command tests can then tell which entry a command wrote and which it left alone.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        g_DocumentKind = DOC_PROJECT;
        g_LastAutonomousObject = 2;
        g_CurrentAutonomousObject = 1;
        for (int a = 0; a <= 2; ++a) {
            g_AutonomousName[a] = "Объект " + std::to_string(a);
            g_AutonomousSpeed[a] = 4.0;
            g_AutonomousStopClarity[a] = 6.0;
        }
    }

    ScriptedResponder responder;
};

TEST_F(AutonomousMotionCommandTest, AWallOwnerIsTheChosenObjectOnlyWhileItsBoxIsTicked)
{
    struct OwnerCase {
        bool tickOtherWalls;
        int chosen;
        int stored;
    };
    // Rows are: tick other walls, combo index to pick (-1 for none), owner expected. Without the
    // tick the owner stays the object itself (1) even when 2 is picked. With the tick the picked
    // index is stored, including 0.
    const OwnerCase kCases[] = {{false, -1, 1}, {false, 2, 1}, {true, 2, 2}, {true, 0, 0}};
    for (const OwnerCase& c : kCases) {
        // The globals outlive each pass, so every row starts from no owner and the box off.
        g_AutonomousWallOwner[1] = kNoWallOwner;
        g_AutonomousOtherWallsOn[1] = 0;
        // The responder runs this lambda as the user when the command opens its modal dialog.
        responder.ExpectModalDialog([&c](CDialog& d) {
            auto& dialog = dynamic_cast<CDvijenit_Avtonom_Obekt&>(d);
            EXPECT_EQ(dialog.m_WallOwner.GetCurSel(), 1) << "no owner shows the object itself";
            if (c.tickOtherWalls)
                Click(dialog, IDC_MOTION_OTHER_WALLS);
            if (c.chosen >= 0)
                dialog.m_WallOwner.SetCurSel(c.chosen);
            dialog.PressButton(IDOK);
        });

        dlg->OnCommand(ID_AUTONOMOUS_MOTION);

        EXPECT_EQ(g_AutonomousWallOwner[1], c.stored) << c.tickOtherWalls << "/" << c.chosen;
        EXPECT_EQ(g_AutonomousOtherWallsOn[1], c.tickOtherWalls ? 1 : 0);
    }
}

TEST_F(AutonomousMotionCommandTest, AcceptingWritesTheObjectsEntryAndClosingChangesNothing)
{
    // Cancel runs first, so its expectations are the fixture's starting values. OK then writes
    // over them.
    for (int button : {IDCANCEL, IDOK}) {
        responder.ExpectModalDialog([button](CDialog& d) {
            Type(d, IDC_MOTION_SPEED, "10");
            Type(d, IDC_MOTION_HIDE_DISTANCE, "450");
            Click(d, IDC_MOTION_AUTO_CLARITY);  // on at start: now off
            Click(d, IDC_MOTION_REAL_WALLS);
            Click(d, IDC_MOTION_FIREARM);
            d.PressButton(button);
        });

        dlg->OnCommand(ID_AUTONOMOUS_MOTION);

        const bool accepted = button == IDOK;
        EXPECT_EQ(g_AutonomousSpeed[1], accepted ? 10.0 : 4.0) << button;
        // Typed clarity 6 is not above speed 10, so it is raised to 2 * 10 - 1 = 11.
        EXPECT_EQ(g_AutonomousStopClarity[1], accepted ? 11.0 : 6.0) << button << ": 6 is not above 10";
        EXPECT_EQ(g_AutonomousHideBeyond[1], accepted ? 450.0 : kDefaultHideBeyond) << button;
        EXPECT_EQ(g_AutonomousAvoidWalls[1], accepted ? 0 : 1) << button;
        EXPECT_EQ(g_AutonomousAttackKind[1], accepted ? ATTACK_FIREARM : ATTACK_MELEE) << button;
        // The automatic flag is written to the single own-document global even in a project, and
        // starts at 1.
        EXPECT_EQ(g_AutonomousOwnAutoClarity, accepted ? 0 : 1) << button;
        EXPECT_EQ(g_AutonomousSpeed[0], 4.0) << "other objects keep theirs";
        EXPECT_EQ(g_AutonomousAvoidWalls[2], 1);
    }
}

TEST_F(AutonomousMotionCommandTest, AnObjectsOwnDocumentKeepsItsSpeedAndClarityApart)
{
    // An object's own document has no project list (last and current -1).
    g_DocumentKind = DOC_AUTONOMOUS_OBJECT;
    g_LastAutonomousObject = -1;
    g_CurrentAutonomousObject = -1;
    g_AutonomousOwnSpeed = 5.0;
    g_AutonomousOwnStopClarity = 7.0;
    g_AutonomousOwnAutoClarity = 0;
    responder.ExpectModalDialog([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_MOTION_SPEED), "5");
        EXPECT_EQ(d.GetDlgItemText(IDC_MOTION_STOP_CLARITY), "7");
        Type(d, IDC_MOTION_SPEED, "6");
        Click(d, IDC_MOTION_VIRTUAL_WALLS);
        d.PressButton(IDOK);
    });

    dlg->OnCommand(ID_AUTONOMOUS_MOTION);

    // The command makes entry 0 current, and speed and clarity go to the own globals. The flags,
    // such as virtual walls, go to entry 0.
    EXPECT_EQ(g_CurrentAutonomousObject, 0);
    EXPECT_EQ(g_AutonomousOwnSpeed, 6.0);
    EXPECT_EQ(g_AutonomousOwnStopClarity, 7.0);
    EXPECT_EQ(g_AutonomousSpeed[0], 4.0) << "the project's entry keeps its speed";
    EXPECT_EQ(g_AutonomousStopClarity[0], 6.0);
    // After one click, the virtual walls box is expected to leave entry 0 at 0.
    EXPECT_EQ(g_AutonomousAvoidBounds[0], 0) << "the other settings live in entry 0";
    EXPECT_EQ(g_AutonomousWallOwner[0], 0);
}

TEST_F(AutonomousMotionCommandTest, DocumentsWithoutACurrentObjectOpenNoDialogAndWriteNothing)
{
    struct NoObjectCase {
        int kind, last, current;
        bool refused;  // with the stop box
    };
    // In a project the stop box appears when no object is current, when there are no objects, or
    // when the current index is past the last one. Controlled and static object documents return
    // without a box.
    const NoObjectCase kCases[] = {
        {DOC_PROJECT, 2, -1, true},          {DOC_PROJECT, -1, -1, true},
        {DOC_PROJECT, 2, 3, true},           {DOC_CONTROLLED_OBJECT, 2, 1, false},
        {DOC_STATIC_OBJECT, -1, -1, false},
    };
    for (const NoObjectCase& c : kCases) {
        g_DocumentKind = c.kind;
        g_LastAutonomousObject = c.last;
        g_CurrentAutonomousObject = c.current;
        if (c.refused)
            responder.ExpectMessageBox("Не выбран никакой автономно управляемый объект.", IDOK, MB_ICONSTOP);

        dlg->OnCommand(ID_AUTONOMOUS_MOTION);

        EXPECT_TRUE(responder.AllConsumed()) << c.kind << "/" << c.current;
        // A refused or ignored command leaves the current index and the automatic flag as they
        // were.
        EXPECT_EQ(g_CurrentAutonomousObject, c.current);
        EXPECT_EQ(g_AutonomousOwnAutoClarity, 1);
    }
}

}  // namespace
