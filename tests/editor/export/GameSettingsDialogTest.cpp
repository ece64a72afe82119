// The game settings dialog: the field of view and clip depth refusals, the
// read distance kept beyond the clip depth, the light sliders, the boxes,
// and what the menu command keeps of it.
#include "MainWindowFixture.h"
#include "export/Nastr_Igri.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "support/DialogInput.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


// Drives the game settings dialog and the main window's game settings command as a user would. It
// checks what each leaves in the dialog's controls, in the dialog's m_Settings copy and in the
// program-wide g_GameSettings. Each dialog case opens a fresh modal CNastr_Igri through Open,
// types into its fields, clicks its boxes or moves a slider, presses a button and inspects the
// result. The ScriptedResponder answers each message box and must be told of each one in advance;
// afterwards it is asked whether every expected box appeared. The constants below are the exact
// texts of the stop boxes the dialog raises.
constexpr const char* kAbove179 = "Перспектива обзора не может быть больше 179 градусов.";
constexpr const char* kBelow1 = "Перспектива обзора не может быть меньше 1 градуса.";
constexpr const char* kClipTooDeep = "Глубина отсечения Open GL не может быть больше 1000000000.";
constexpr const char* kClipAtNearPlane = "Глубина отсечения Open GL должна быть больше 1.";
constexpr const char* kReadDistance = "Глубина чтение графики не должна быть меньше глубины отсечения Open GL.\n"
                                      "       Она автомотически приравневается к глубине отсечения Open GL.";

class GameSettingsDialogTest : public ::testing::Test {
protected:
    // Resources are registered before any dialog is created from them in a test body.
    void SetUp() override { RegisterEditorResources(); }
    // A refused OK leaves the dialog on screen, so whatever dialog a test last opened is destroyed
    // here.
    void TearDown() override
    {
        if (dialog && dialog->IsWindow())
            dialog->DestroyWindow();
    }
    // Each call destroys the previous dialog first, which lets a case loop open a new one per row.
    // The settings are copied in before BeginModal so the controls start from them. A failed
    // BeginModal ends only this helper, hence the callers' ASSERT_NO_FATAL_FAILURE.
    void Open(const GameSettings& settings = GameSettings{})
    {
        if (dialog && dialog->IsWindow())
            dialog->DestroyWindow();
        dialog = std::make_unique<CNastr_Igri>();
        dialog->m_Settings = settings;
        ASSERT_TRUE(dialog->BeginModal());
    }

    ScriptedResponder responder;
    std::unique_ptr<CNastr_Igri> dialog;
};

// The bound is shown where it is allowed itself; else the value as typed.
TEST_F(GameSettingsDialogTest, ValuesOutOfBoundsAreRefusedWithTheDialogOpen)
{
    // shownField and shown name the control read back after OK and the text it must then hold.
    struct RefusalCase {
        const char* fieldOfView;
        const char* clipDepth;
        const char* message;  // nullptr: accepted
        int shownField;
        const char* shown;
    };
    // For example, 180 is refused and the field is set to 179, which is allowed. A clip depth of
    // 0.5 is refused and left as typed, because the bound 1 is itself refused. 1e12 becomes
    // 1000000000, the largest depth accepted.
    const RefusalCase kCases[] = {
        {"180", "1000", kAbove179, IDC_FIELD_OF_VIEW, "179"},
        {"0", "1000", kBelow1, IDC_FIELD_OF_VIEW, "1"},
        {"-40", "1000", kBelow1, IDC_FIELD_OF_VIEW, "1"},
        {"179", "1000", nullptr, IDC_FIELD_OF_VIEW, "179"},
        {"1", "1000", nullptr, IDC_FIELD_OF_VIEW, "1"},
        {"60", "1e12", kClipTooDeep, IDC_CLIP_DEPTH, "1000000000"},
        {"60", "1000000000", nullptr, IDC_CLIP_DEPTH, "1000000000"},
        {"60", "1", kClipAtNearPlane, IDC_CLIP_DEPTH, "1"},
        {"60", "0.5", kClipAtNearPlane, IDC_CLIP_DEPTH, "0.5"},
        {"60", "-1000", kClipAtNearPlane, IDC_CLIP_DEPTH, "-1000"},
        {"60", "1.001", nullptr, IDC_CLIP_DEPTH, "1.001"},
    };
    for (const RefusalCase& c : kCases) {
        ASSERT_NO_FATAL_FAILURE(Open());
        platform::test::TypeText(*dialog->GetDlgItem(IDC_FIELD_OF_VIEW), c.fieldOfView);
        platform::test::TypeText(*dialog->GetDlgItem(IDC_CLIP_DEPTH), c.clipDepth);
        if (c.message)
            responder.ExpectMessageBox(c.message, IDOK, MB_ICONSTOP);

        dialog->PressButton(IDOK);

        // Only an accepted row ends the modal loop; after a refusal the dialog stays open for a
        // correction.
        EXPECT_EQ(dialog->IsModalEnded(), c.message == nullptr) << c.fieldOfView << " " << c.clipDepth;
        EXPECT_EQ(dialog->GetDlgItemText(c.shownField), c.shown) << c.fieldOfView << " " << c.clipDepth;
        EXPECT_TRUE(responder.AllConsumed()) << c.fieldOfView << " " << c.clipDepth;
    }
}

TEST_F(GameSettingsDialogTest, ReadDistanceBelowTheClipDepthIsRaisedPastItWhenLimited)
{
    struct ReadCase {
        bool tickLimit;
        const char* clipDepth;
        const char* readDistance;
        int stored;
        bool message;
    };
    // With the limit box ticked, a read distance below the clip depth is raised to one more than
    // the clip depth's whole part, and a box reports it. So 1000.5 gives 1001, 1.5 gives 2 and
    // 1000000000 gives 1000000001. A distance equal to a whole clip depth stays as it is, and with
    // the box unticked 1000 stays below 1000.5.
    const ReadCase kCases[] = {
        {true, "1000.5", "1000", 1001, true},
        {false, "1000.5", "1000", 1000, false},
        {true, "1000", "1000", 1000, false},
        {true, "1000000000", "5", 1000000001, true},
        {true, "1.5", "1", 2, true},
    };
    for (const ReadCase& c : kCases) {
        ASSERT_NO_FATAL_FAILURE(Open());
        if (c.tickLimit)
            Click(*dialog, IDC_LIMIT_READ_DISTANCE);
        platform::test::TypeText(*dialog->GetDlgItem(IDC_CLIP_DEPTH), c.clipDepth);
        platform::test::TypeText(*dialog->GetDlgItem(IDC_READ_DISTANCE), c.readDistance);
        if (c.message)
            responder.ExpectMessageBox(kReadDistance, IDOK, MB_ICONSTOP);

        dialog->PressButton(IDOK);

        // The box only informs: every row still ends with IDOK, and the stored integer and the
        // field's text agree.
        EXPECT_EQ(dialog->GetModalResult(), IDOK) << c.clipDepth;
        EXPECT_EQ(dialog->m_Settings.ReadDistance, c.stored) << c.clipDepth;
        EXPECT_EQ(dialog->GetDlgItemText(IDC_READ_DISTANCE), std::to_string(c.stored)) << c.clipDepth;
        EXPECT_TRUE(responder.AllConsumed()) << c.clipDepth;
    }
}

TEST_F(GameSettingsDialogTest, LightSlidersShowTruncatedLevelsAndAMoveTakesBothFromThem)
{
    struct SliderCase {
        double level;
        int position;
    };
    // The slider runs 0..255 and shows level × 255 with the fraction dropped: 0.18 gives 45.9 and
    // so 45, and 0.5 gives 127. Levels beyond 0..1, even ±1e300, are held at the two ends.
    const SliderCase kCases[] = {{0.18, 45}, {1.0, 255}, {0.0, 0}, {0.5, 127}, {1e300, 255}, {-1e300, 0}};
    for (const SliderCase& c : kCases) {
        GameSettings settings;
        settings.LocalLightLevel = c.level;
        ASSERT_NO_FATAL_FAILURE(Open(settings));
        EXPECT_EQ(dialog->m_LocalLightSlider.GetRangeMax(), 255);
        EXPECT_EQ(dialog->m_LocalLightSlider.GetPos(), c.position) << c.level;
    }

    ASSERT_NO_FATAL_FAILURE(Open());
    dialog->m_LocalLightSlider.SetFocus();
    // One step left from the default settings moves the local slider to 254. The move then
    // rewrites both levels from the sliders' positions, so the background level becomes its
    // position 45 over 255 rather than the level it held.
    platform::test::SendKey(*dialog, VK_LEFT);

    EXPECT_EQ(dialog->m_Settings.LocalLightLevel, 254 / 255.0);
    EXPECT_EQ(dialog->m_Settings.BackgroundLightLevel, 45 / 255.0);
}

TEST_F(GameSettingsDialogTest, FilterFogBackFacesAndLimitChangeAtOnceTheOthersOnlyOnAccept)
{
    // Fog and hiding back faces are written into m_Settings at the click: Fog goes from set to 0
    // and back faces from 0 to 1. Full screen and smoothing still read 1 after their clicks and
    // take the boxes' unchecked state 0 only when OK saves the controls.
    ASSERT_NO_FATAL_FAILURE(Open());
    Click(*dialog, IDC_FOG);
    Click(*dialog, IDC_HIDE_BACK_FACES);
    Click(*dialog, IDC_FULL_SCREEN);
    Click(*dialog, IDC_SMOOTHING);

    EXPECT_EQ(dialog->m_Settings.Fog, 0);
    EXPECT_EQ(dialog->m_Settings.HideBackFaces, 1);
    EXPECT_EQ(dialog->m_Settings.FullScreen, 1);
    EXPECT_EQ(dialog->m_Settings.Smoothing, 1);

    dialog->PressButton(IDOK);

    EXPECT_EQ(dialog->m_Settings.FullScreen, 0);
    EXPECT_EQ(dialog->m_Settings.Smoothing, 0);
}

TEST_F(GameSettingsDialogTest, ResolutionListOffersTheSevenModesWithTheCurrentOneChosen)
{
    GameSettings settings;
    settings.ResolutionIndex = RES_640_480;
    ASSERT_NO_FATAL_FAILURE(Open(settings));

    // The entries are compared as the control holds them, in the order of the RES_ indices. The
    // current index therefore selects its entry, and the selection made before OK is stored back
    // as an index.
    const std::vector<std::string> kTexts = {"320 -200",  "400 - 300",  "512 - 384",  "640 - 480",
                                             "800 - 600", "1024 - 768", "1280 - 1024"};
    ASSERT_EQ(dialog->m_Resolution.GetCount(), static_cast<int>(kTexts.size()));
    for (std::size_t k = 0; k < kTexts.size(); ++k)
        EXPECT_EQ(dialog->m_Resolution.GetLBText(static_cast<int>(k)), kTexts[k]);
    EXPECT_EQ(dialog->m_Resolution.GetCurSel(), RES_640_480);

    dialog->m_Resolution.SetCurSel(RES_1280_1024);
    dialog->PressButton(IDOK);
    EXPECT_EQ(dialog->m_Settings.ResolutionIndex, RES_1280_1024);
}

// The command on the program-wide record.
class GameSettingsCommandTest : public MainWindowFixture {
protected:
    // The record is copied when the fixture is built, before the test body changes it, and is put
    // back here so later tests see the original settings.
    void TearDown() override
    {
        g_GameSettings = saved;
        CloseMainWindow();
    }
    const GameSettings saved = g_GameSettings;
    ScriptedResponder responder;
};

TEST_F(GameSettingsCommandTest, ClosingKeepsTheRecordButTheLightingIsSwitchedOff)
{
    g_GameSettings.LocalLighting = 1;
    g_GameSettings.BackgroundLighting = 1;
    g_GameSettings.FieldOfView = 90;
    // The dialog opens with both lighting boxes unchecked even though the record has them set.
    responder.ExpectModalDialog([](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_LOCAL_LIGHTING), BST_UNCHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_BACKGROUND_LIGHTING), BST_UNCHECKED);
        platform::test::TypeText(*d.GetDlgItem(IDC_FIELD_OF_VIEW), "45");
        d.PressButton(IDCANCEL);
    });

    dlg->OnCommand(ID_GAME_SETTINGS);

    // Cancel keeps the record's field of view of 90 rather than the typed 45, yet both lighting
    // flags come back cleared.
    EXPECT_EQ(g_GameSettings.FieldOfView, 90);
    EXPECT_EQ(g_GameSettings.LocalLighting, 0);
    EXPECT_EQ(g_GameSettings.BackgroundLighting, 0);
}

TEST_F(GameSettingsCommandTest, AcceptedSettingsReplaceTheRecordWithTheLightingStillOff)
{
    // Both lighting boxes are clicked before OK. Even so, the command stores both flags as 0,
    // while it takes the typed field of view and the fractional clip depth 250.5 unchanged.
    responder.ExpectModalDialog([](CDialog& d) {
        Click(d, IDC_LOCAL_LIGHTING);
        Click(d, IDC_BACKGROUND_LIGHTING);
        platform::test::TypeText(*d.GetDlgItem(IDC_FIELD_OF_VIEW), "45");
        platform::test::TypeText(*d.GetDlgItem(IDC_CLIP_DEPTH), "250.5");
        d.PressButton(IDOK);
    });

    dlg->OnCommand(ID_GAME_SETTINGS);

    EXPECT_EQ(g_GameSettings.FieldOfView, 45);
    EXPECT_EQ(g_GameSettings.ClipDepth, 250.5);
    EXPECT_EQ(g_GameSettings.LocalLighting, 0);
    EXPECT_EQ(g_GameSettings.BackgroundLighting, 0);
}

}  // namespace
