// The control parameters dialog: the stop clarity slider coupled to the
// speed of the view mode, the silent clamps and the refused speeds on
// "Принять", the two "По умолчанию" buttons, and what the menu command
// keeps of it.
#include "MainWindowFixture.h"
#include "export/Ypravlenie.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "support/DialogInput.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>

namespace {


// Defaults with maximal off, so the given clarity is kept instead of being set from the speed.
ControlParameters NotMaximal(double clarity)
{
    ControlParameters parameters;
    parameters.StopClarityMaximal = 0;
    parameters.StopClarity = clarity;
    return parameters;
}

class ControlParametersDialogTest : public ::testing::Test {
protected:
    // The editor's resources are registered before any test opens the dialog.
    void SetUp() override { RegisterEditorResources(); }
    void TearDown() override
    {
        // The dialog is left modal and open at the end of most tests, so its window is destroyed
        // here.
        if (dialog && dialog->IsWindow())
            dialog->DestroyWindow();
    }
    // Any earlier dialog is destroyed first; the parameters are set before BeginModal so the
    // controls start from them. An ASSERT here leaves only this helper, hence the
    // ASSERT_NO_FATAL_FAILURE around each call.
    void Open(const ControlParameters& parameters = ControlParameters{})
    {
        if (dialog && dialog->IsWindow())
            dialog->DestroyWindow();
        dialog = std::make_unique<CYpravlenie>();
        dialog->m_Parameters = parameters;
        ASSERT_TRUE(dialog->BeginModal());
    }
    void ExpectSlider(int lower, int upper, int position, const std::string& what)
    {
        EXPECT_EQ(dialog->m_SliderLower, lower) << what;
        EXPECT_EQ(dialog->m_SliderUpper, upper) << what;
        EXPECT_EQ(dialog->m_StopClaritySlider.GetPos(), position) << what;
    }

    ScriptedResponder responder;
    std::unique_ptr<CYpravlenie> dialog;
};

TEST_F(ControlParametersDialogTest, DefaultsPutTheSliderAtTheTopOfTheWalkingRange)
{
    ASSERT_NO_FATAL_FAILURE(Open());

    // The defaults give a walking speed of 6: the range 7..11 runs from the speed plus one to
    // twice the speed less one, and maximal puts the slider at the top, relative position 1.0.
    ExpectSlider(7, 11, 11, "defaults");
    EXPECT_EQ(dialog->m_RelativePosition, 1.0f);
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_VIEW_WALK_EYES), BST_CHECKED);
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_STOP_CLARITY_MAXIMAL), BST_CHECKED);
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_SCHEME_MOUSE_TURN), BST_CHECKED);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CAMERA_FOLLOW), "0");
}

TEST_F(ControlParametersDialogTest, AViewBoxSetsTheModeAndMovesTheClarityIntoItsSpeedsRange)
{
    struct ModeCase {
        ControlParameters start;
        UINT box;
        int lower, upper, position;
        double clarity;
        const char* camera;
    };
    // The car range is 6..9. Clarity 9 sits half-way through 7..11, so car eyes takes 6 + 0.5 * 3
    // = 7.5, slider 7; maximal keeps the top, 9. The camera field shows the follow distance in
    // object views and 0 in eye views.
    const ModeCase kCases[] = {
        {ControlParameters{}, IDC_VIEW_CAR_OBJECT, 6, 9, 9, 9.0, "10"},
        {NotMaximal(9.0), IDC_VIEW_CAR_EYES, 6, 9, 7, 7.5, "0"},
        {NotMaximal(9.0), IDC_VIEW_WALK_OBJECT, 7, 11, 9, 9.0, "20"},
    };
    for (const ModeCase& c : kCases) {
        ASSERT_NO_FATAL_FAILURE(Open(c.start));
        Click(*dialog, c.box);

        const std::string what = "box " + std::to_string(c.box);
        ExpectSlider(c.lower, c.upper, c.position, what);
        EXPECT_EQ(dialog->m_Parameters.StopClarity, c.clarity) << what;
        EXPECT_EQ(dialog->GetDlgItemText(IDC_CAMERA_FOLLOW), c.camera) << what;
        // The four view boxes act as one choice: only the clicked one is checked.
        for (UINT box : {IDC_VIEW_WALK_EYES, IDC_VIEW_CAR_EYES, IDC_VIEW_WALK_OBJECT, IDC_VIEW_CAR_OBJECT})
            EXPECT_EQ(dialog->IsDlgButtonChecked(static_cast<int>(box)), box == c.box ? BST_CHECKED : BST_UNCHECKED)
                << what << " / " << box;
    }
}

TEST_F(ControlParametersDialogTest, MovingTheSliderTakesItsPositionAndUnticksMaximal)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    dialog->m_StopClaritySlider.SetFocus();
    // One Left step moves the slider from 11 to 10; the relative position becomes (10 - 7) / (11 -
    // 7) = 0.75.
    platform::test::SendKey(*dialog, VK_LEFT);

    EXPECT_EQ(dialog->m_Parameters.StopClarity, 10.0);
    EXPECT_EQ(dialog->m_RelativePosition, 0.75f);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_STOP_CLARITY), "10");
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_STOP_CLARITY_MAXIMAL), BST_UNCHECKED);
    EXPECT_EQ(dialog->m_Parameters.StopClarityMaximal, 0);
}

TEST_F(ControlParametersDialogTest, TickingMaximalPutsTheClarityAtTwiceTheSpeedLessOne)
{
    ASSERT_NO_FATAL_FAILURE(Open(NotMaximal(8.0)));
    Click(*dialog, IDC_STOP_CLARITY_MAXIMAL);

    EXPECT_EQ(dialog->m_Parameters.StopClarityMaximal, 1);
    // Twice the walking speed 6, less one, is 11; the slider follows.
    EXPECT_EQ(dialog->m_Parameters.StopClarity, 11.0);
    EXPECT_EQ(dialog->m_StopClaritySlider.GetPos(), 11);
}

TEST_F(ControlParametersDialogTest, ATypedClarityOutsideTheSpeedsBoundsGivesWayToThePreviousCut)
{
    struct TypedCase {
        double previous;
        const char* typed;
        double clarity;
        const char* shown;
    };
    // A typed value outside 7..11 falls back to the previous clarity cut to a whole number: 11
    // stays 11, 9.7 becomes 9; 8.5 lies inside and is kept, with the slider at 8.
    const TypedCase kCases[] = {
        {11.0, "20", 11.0, "11"}, {9.7, "20", 9.0, "9"}, {9.7, "5", 9.0, "9"}, {9.7, "8.5", 8.5, "8.5"},
    };
    for (const TypedCase& c : kCases) {
        ASSERT_NO_FATAL_FAILURE(Open(NotMaximal(c.previous)));
        Type(*dialog, IDC_STOP_CLARITY, c.typed);

        EXPECT_EQ(dialog->m_Parameters.StopClarity, c.clarity) << c.typed;
        EXPECT_EQ(dialog->GetDlgItemText(IDC_STOP_CLARITY), c.shown) << c.typed;
        EXPECT_EQ(dialog->m_StopClaritySlider.GetPos(), static_cast<int>(c.clarity)) << c.typed;
    }
}

TEST_F(ControlParametersDialogTest, ATypedSpeedCarriesTheClarityToTheSamePlaceInItsRange)
{
    // Relative position (9 - 7) / 4 = 0.5; speed 11 gives the range 12..21, so the clarity becomes
    // 12 + 0.5 * 9 = 16.5 and the slider 16.
    ASSERT_NO_FATAL_FAILURE(Open(NotMaximal(9.0)));  // half-way through 7..11
    Type(*dialog, IDC_WALK_MAX_SPEED, "11");

    ExpectSlider(12, 21, 16, "speed 11");
    EXPECT_EQ(dialog->m_Parameters.StopClarity, 16.5);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_STOP_CLARITY), "16.5");
}

TEST_F(ControlParametersDialogTest, AcceptanceClampsSilently)
{
    struct ClampCase {
        const char* what;
        int viewMode;
        bool maximal;
        double clarity;
        double walkSpeed;
        const char* camera;
        double walkAcceleration, carAcceleration, carFastAcceleration;
        double storedClarity;
        int cameraWalk, cameraCar;
    };
    // Only the active mode's accelerations are cut to its maximum speed (walking 6, car 5); the
    // clarity stored is maximal 11, 9 or 3, or 6 raised to 7; a follow distance below 1 becomes 1
    // for the active object view only.
    const ClampCase kCases[] = {
        {"walking accelerations", VIEW_WALK_EYES, true, 11.0, 6.0, "0", 6.0, 8.0, 8.0, 11.0, 20, 10},
        {"car accelerations", VIEW_CAR_EYES, true, 11.0, 6.0, "0", 8.0, 5.0, 5.0, 9.0, 20, 10},
        {"slow walker", VIEW_WALK_EYES, true, 11.0, 1.5, "0", 1.5, 8.0, 8.0, 3.0, 20, 10},
        {"clarity at the speed", VIEW_WALK_EYES, false, 6.0, 6.0, "0", 6.0, 8.0, 8.0, 7.0, 20, 10},
        {"walk camera", VIEW_WALK_OBJECT, false, 9.0, 6.0, "0", 6.0, 8.0, 8.0, 9.0, 1, 10},
        {"car camera", VIEW_CAR_OBJECT, false, 8.0, 6.0, "-5", 8.0, 5.0, 5.0, 8.0, 20, 1},
    };
    for (const ClampCase& c : kCases) {
        ControlParameters start = NotMaximal(c.clarity);
        start.StopClarityMaximal = c.maximal ? 1 : 0;
        start.ViewMode = c.viewMode;
        start.WalkMaxSpeed = c.walkSpeed;
        start.WalkAcceleration = 8.0;
        start.CarAcceleration = 8.0;
        start.CarFastAcceleration = 8.0;
        ASSERT_NO_FATAL_FAILURE(Open(start));
        // The camera field is typed directly, so no other control reacts before OK.
        platform::test::TypeText(*dialog->GetDlgItem(IDC_CAMERA_FOLLOW), c.camera);

        dialog->PressButton(IDOK);

        const ControlParameters& p = dialog->m_Parameters;
        EXPECT_EQ(dialog->GetModalResult(), IDOK) << c.what;
        EXPECT_EQ(p.WalkAcceleration, c.walkAcceleration) << c.what;
        EXPECT_EQ(p.CarAcceleration, c.carAcceleration) << c.what;
        EXPECT_EQ(p.CarFastAcceleration, c.carFastAcceleration) << c.what;
        EXPECT_EQ(p.StopClarity, c.storedClarity) << c.what;
        EXPECT_EQ(p.CameraFollowWalk, c.cameraWalk) << c.what;
        EXPECT_EQ(p.CameraFollowCar, c.cameraCar) << c.what;
    }
}

TEST_F(ControlParametersDialogTest, AMaximumSpeedBelowZeroIsRefusedNamingItsGroupAndTheDialogStays)
{
    struct SpeedCase {
        int viewMode;
        UINT field;
        const char* typed;
        const char* box;  // nullptr: accepted
    };
    constexpr const char* kWalkBelowZero = "Максимальная скорость пешком не может быть меньше 0.";
    constexpr const char* kCarBelowZero = "Максимальная скорость автомобиля не может быть меньше 0.";
    // A negative speed is refused in any view mode, the box naming the walking or car group; even
    // -1e-9 counts, while 0 is accepted. The field keeps the typed text either way.
    const SpeedCase kCases[] = {
        {VIEW_WALK_EYES, IDC_WALK_MAX_SPEED, "-6", kWalkBelowZero},
        {VIEW_CAR_EYES, IDC_WALK_MAX_SPEED, "-0.5", kWalkBelowZero},
        {VIEW_CAR_OBJECT, IDC_CAR_MAX_SPEED, "-5", kCarBelowZero},
        {VIEW_WALK_OBJECT, IDC_CAR_MAX_SPEED, "-1e-9", kCarBelowZero},
        {VIEW_WALK_EYES, IDC_WALK_MAX_SPEED, "0", nullptr},
        {VIEW_CAR_EYES, IDC_CAR_MAX_SPEED, "0", nullptr},
    };
    for (const SpeedCase& c : kCases) {
        ControlParameters start;
        start.ViewMode = c.viewMode;
        ASSERT_NO_FATAL_FAILURE(Open(start));
        Type(*dialog, c.field, c.typed);
        if (c.box)
            responder.ExpectMessageBox(c.box, IDOK, MB_ICONSTOP);

        dialog->PressButton(IDOK);

        const std::string what = std::string(c.typed) + (c.field == IDC_WALK_MAX_SPEED ? " walking" : " by car");
        EXPECT_TRUE(responder.AllConsumed()) << what;
        EXPECT_EQ(dialog->IsModalEnded(), c.box == nullptr) << what;
        EXPECT_EQ(dialog->GetDlgItemText(c.field), c.typed) << what;
    }
}

// Speeds whose slider range has no width, or whose bounds leave int range,
// still leave a finite clarity that a slider position can hold.
TEST_F(ControlParametersDialogTest, NoSpeedLeavesAClarityThatIsNoNumberOrBeyondInt)
{
    struct SpeedCase {
        const char* what;
        double walkSpeed;
        bool maximal;
        UINT box;               // clicked first, 0 for none
        const char* typedSpeed;  // typed next, nullptr for none
        double stored;
    };
    // With speed 2.2 the range is 3..3 and has no width; switching to car eyes gives 9, the top of
    // 6..9, and typing speed 6 gives 11. A huge speed leaves kMaxStopClarity on OK.
    const SpeedCase kCases[] = {
        {"range 3..3, walking mode switch", 2.2, false, IDC_VIEW_WALK_OBJECT, nullptr, 3.0},
        {"range 3..3, car mode switch", 2.2, false, IDC_VIEW_CAR_EYES, nullptr, 9.0},
        {"range 3..3, then speed 6", 2.2, false, 0, "6", 11.0},
        {"huge speed, maximal", 1e300, true, 0, nullptr, kMaxStopClarity},
        {"huge speed, clarity below it", 1e300, false, 0, nullptr, kMaxStopClarity},
        {"huge speed typed", 6.0, false, 0, "1e300", kMaxStopClarity},
    };
    for (const SpeedCase& c : kCases) {
        ControlParameters start = NotMaximal(3.0);
        start.StopClarityMaximal = c.maximal ? 1 : 0;
        start.WalkMaxSpeed = c.walkSpeed;
        ASSERT_NO_FATAL_FAILURE(Open(start));
        if (c.box)
            Click(*dialog, c.box);
        if (c.typedSpeed)
            Type(*dialog, IDC_WALK_MAX_SPEED, c.typedSpeed);
        // Checked before OK too, since the clarity is recomputed as soon as a box is clicked or a
        // speed typed.
        EXPECT_TRUE(std::isfinite(dialog->m_Parameters.StopClarity)) << c.what;

        dialog->PressButton(IDOK);

        EXPECT_EQ(dialog->m_Parameters.StopClarity, c.stored) << c.what;
        EXPECT_LE(dialog->m_Parameters.StopClarity, static_cast<double>(INT_MAX)) << c.what;
    }
}

TEST_F(ControlParametersDialogTest, EachDefaultsButtonRestoresOnlyItsOwnGroup)
{
    ControlParameters start = NotMaximal(9.5);
    start.WalkTurnFactor = 9.0;
    start.CarBrake = 9.0;
    ASSERT_NO_FATAL_FAILURE(Open(start));
    platform::test::TypeText(*dialog->GetDlgItem(IDC_CAR_INERTIA), "0.5");

    // The walking button restores the walking turn factor to 1.7 but leaves the car brake at 9 and
    // the typed car inertia.
    dialog->PressButton(IDC_WALK_DEFAULTS);

    EXPECT_EQ(dialog->GetDlgItemText(IDC_WALK_TURN_FACTOR), "1.7");
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CAR_BRAKE), "9");
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CAR_INERTIA), "0.5");

    // The car button restores brake 0.4 and inertia 0.01 and leaves the stop clarity at 9.5.
    dialog->PressButton(IDC_CAR_DEFAULTS);

    EXPECT_EQ(dialog->GetDlgItemText(IDC_CAR_BRAKE), "0.4");
    EXPECT_EQ(dialog->GetDlgItemText(IDC_CAR_INERTIA), "0.01");
    EXPECT_EQ(dialog->GetDlgItemText(IDC_STOP_CLARITY), "9.5");
}

TEST_F(ControlParametersDialogTest, TheSchemeBoxesActAsOneChoice)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Clicking one scheme box sets the scheme and unchecks the other.
    Click(*dialog, IDC_SCHEME_KEY_TURN);

    EXPECT_EQ(dialog->m_Parameters.Scheme, SCHEME_KEY_TURN);
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_SCHEME_MOUSE_TURN), BST_UNCHECKED);
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_SCHEME_KEY_TURN), BST_CHECKED);
}

// The command on the program-wide record.
class ControlParametersCommandTest : public MainWindowFixture {
protected:
    void TearDown() override
    {
        // saved is copied when the test object is built, before any test changes the program-wide
        // record, so each test leaves it as it found it.
        g_ControlParameters = saved;
        CloseMainWindow();
    }
    const ControlParameters saved = g_ControlParameters;
    ScriptedResponder responder;
};

TEST_F(ControlParametersCommandTest, OnlyAcceptedParametersReachTheRecord)
{
    struct CommandCase {
        int button;
        double walkSpeed;
    };
    // Cancel comes first, so the record still holds the default walking speed 6; OK then stores
    // the typed 8.
    for (const CommandCase& c : {CommandCase{IDCANCEL, 6.0}, CommandCase{IDOK, 8.0}}) {
        responder.ExpectModalDialog([&c](CDialog& d) {
            platform::test::TypeText(*d.GetDlgItem(IDC_WALK_MAX_SPEED), "8");
            d.PressButton(c.button);
        });

        dlg->OnCommand(ID_CONTROL_PARAMETERS);

        EXPECT_EQ(g_ControlParameters.WalkMaxSpeed, c.walkSpeed) << c.button;
    }
    // The accepted speed 8 with maximal on gives 2 * 8 - 1 = 15.
    EXPECT_EQ(g_ControlParameters.StopClarity, 15.0);
}

}  // namespace
