// The texture commands: the picture chosen through the file dialog, and the
// mapping properties dialog played through its controls.
#include "MainWindowFixture.h"
#include "materials/Svoistva_Tekstyra.h"
#include "platform/qt/CommonDialogs.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"
#include "support/DialogInput.h"
#include "support/RecordingResponder.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::test::MouseAction;

// A mapping opened with this block width must come back as 1 on accept, like the NaN count beside
// it.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Ids of each group in the order TickedOf reports them, so expected vectors must list ticked ids
// in this same order.
constexpr UINT kPositionIds[] = {IDC_POSITION_SCREEN, IDC_POSITION_XY, IDC_POSITION_ZY, IDC_POSITION_XZ};
constexpr UINT kReplicationIds[] = {IDC_REPLICATE_NONE, IDC_REPLICATE_BY_COUNT, IDC_REPLICATE_BY_SIZE};
// All four numeric entries, each given the same text in the entry test, so one case checks every
// field's rule at once.
constexpr UINT kEntryIds[] = {IDC_COUNT_ACROSS, IDC_COUNT_DOWN, IDC_BLOCK_WIDTH, IDC_BLOCK_HEIGHT};

// The ids of `ids` whose boxes are ticked.
template <std::size_t N>
std::vector<UINT> TickedOf(const CDialog& dialog, const UINT (&ids)[N])
{
    // Keeps the order of `ids`; an empty result means no box of the group is ticked, and two ids
    // mean the group broke its one-tick rule.
    std::vector<UINT> ticked;
    for (UINT id : ids)
        if (IsTicked(dialog, id))
            ticked.push_back(id);
    return ticked;
}

// ---------------------------------------------------------------------------
// The dialog on its own

class TexturePropertiesDialogTest : public ::testing::Test {
protected:
    // Each test opens dialogs built from the editor resources, so registration runs before every
    // test.
    void SetUp() override { RegisterEditorResources(); }
    void TearDown() override
    {
        // Closes a dialog still open when a test ends, including one left open after a failed
        // assertion; IsWindow skips one already destroyed.
        if (dialog && dialog->IsWindow())
            dialog->DestroyWindow();
    }
    // Replaces any earlier dialog, seeds it with `mapping` and starts it; the ASSERT_TRUE only
    // returns from Open, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Open(const TextureMapping& mapping = TextureMapping{})
    {
        if (dialog && dialog->IsWindow())
            dialog->DestroyWindow();
        // A fresh instance for each call, so no control state carries over from an earlier loop
        // case.
        dialog = std::make_unique<CSvoistva_Tekstyra>();
        // Set before BeginModal, so the controls start from this mapping.
        dialog->m_Mapping = mapping;
        ASSERT_TRUE(dialog->BeginModal());
    }

    // With nothing scripted, a message box the dialog raises fails the test; only the non-numeric
    // test scripts one.
    ScriptedResponder responder;
    // Held here so TearDown can close whatever dialog the last Open made.
    std::unique_ptr<CSvoistva_Tekstyra> dialog;
};

TEST_F(TexturePropertiesDialogTest, OpeningTicksOneBoxPerGroupAndTheSetSwitches)
{
    struct TickCase {
        int positioning, replication, useColor, flipH, flipV;
        std::vector<UINT> positionTicked, replicationTicked;
        bool colorTicked, flipHTicked, flipVTicked;
    };
    // Flips tick on -1 and stay clear on 1, and UseDrawingColor ticks on 1: case two ticks
    // FLIP_HORIZONTAL for -1 and leaves FLIP_VERTICAL clear for 1. REPLICATE_UNDETERMINED leaves
    // the replication group with no tick at all.
    const TickCase kCases[] = {
        {POSITION_SCREEN, REPLICATE_NONE, 0, 1, 1, {IDC_POSITION_SCREEN}, {IDC_REPLICATE_NONE}, false, false, false},
        {POSITION_XY, REPLICATE_BY_COUNT, 1, -1, 1, {IDC_POSITION_XY}, {IDC_REPLICATE_BY_COUNT}, true, true, false},
        {POSITION_ZY, REPLICATE_BY_SIZE, 0, 1, -1, {IDC_POSITION_ZY}, {IDC_REPLICATE_BY_SIZE}, false, false, true},
        {POSITION_XZ, REPLICATE_UNDETERMINED, 0, -1, -1, {IDC_POSITION_XZ}, {}, false, true, true},
    };
    for (const TickCase& c : kCases) {
        TextureMapping mapping;
        mapping.Positioning = c.positioning;
        mapping.Replication = c.replication;
        mapping.UseDrawingColor = c.useColor;
        mapping.FlipHorizontal = c.flipH;
        mapping.FlipVertical = c.flipV;
        // Open destroys the previous case's dialog, so each case reads only its own mapping.
        ASSERT_NO_FATAL_FAILURE(Open(mapping));

        // The streamed field value names the failing case in the message.
        EXPECT_EQ(TickedOf(*dialog, kPositionIds), c.positionTicked) << c.positioning;
        EXPECT_EQ(TickedOf(*dialog, kReplicationIds), c.replicationTicked) << c.replication;
        EXPECT_EQ(IsTicked(*dialog, IDC_USE_DRAWING_COLOR), c.colorTicked) << c.positioning;
        EXPECT_EQ(IsTicked(*dialog, IDC_FLIP_HORIZONTAL), c.flipHTicked) << c.positioning;
        EXPECT_EQ(IsTicked(*dialog, IDC_FLIP_VERTICAL), c.flipVTicked) << c.positioning;
    }
}

TEST_F(TexturePropertiesDialogTest, ClicksKeepExactlyOneBoxTickedPerGroupAndAcceptTakesEveryBox)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Click(*dialog, IDC_POSITION_ZY);
    EXPECT_EQ(TickedOf(*dialog, kPositionIds), std::vector<UINT>{IDC_POSITION_ZY});
    Click(*dialog, IDC_POSITION_ZY);  // the ticked box stays ticked
    EXPECT_EQ(TickedOf(*dialog, kPositionIds), std::vector<UINT>{IDC_POSITION_ZY});
    Click(*dialog, IDC_REPLICATE_BY_SIZE);
    EXPECT_EQ(TickedOf(*dialog, kReplicationIds), std::vector<UINT>{IDC_REPLICATE_BY_SIZE});
    // From the default mapping, these clicks set UseDrawingColor to 1 and FlipVertical to -1,
    // while the two horizontal clicks cancel out, leaving FlipHorizontal at 1.
    Click(*dialog, IDC_USE_DRAWING_COLOR);
    Click(*dialog, IDC_FLIP_VERTICAL);
    Click(*dialog, IDC_FLIP_HORIZONTAL);
    Click(*dialog, IDC_FLIP_HORIZONTAL);  // toggled back

    // Accepting ends the modal loop and reads every group and switch back into m_Mapping, which is
    // checked below.
    dialog->PressButton(IDOK);

    ASSERT_EQ(dialog->GetModalResult(), IDOK);
    const TextureMapping& m = dialog->m_Mapping;
    EXPECT_EQ(m.Positioning, POSITION_ZY);
    EXPECT_EQ(m.Replication, REPLICATE_BY_SIZE);
    EXPECT_EQ(m.UseDrawingColor, 1);
    EXPECT_EQ(m.FlipHorizontal, 1);
    EXPECT_EQ(m.FlipVertical, -1);
}

TEST_F(TexturePropertiesDialogTest, UnusableCountsAndBlockSizesBecomeOneOnAccept)
{
    struct EntryCase {
        const char* typed;
        double taken;
    };
    // Zero, negatives, infinities, NaN and exponents too large for a double (1e999 overflows to
    // infinity) all come back as 1; a positive finite value passes through however small, as 0.001
    // does.
    const EntryCase kCases[] = {
        {"0", 1.0}, {"-3", 1.0}, {"inf", 1.0}, {"nan", 1.0}, {"1e999", 1.0}, {"-1e999", 1.0}, {"2.5", 2.5},
        {"0.001", 0.001},
    };
    for (const EntryCase& c : kCases) {
        ASSERT_NO_FATAL_FAILURE(Open());
        for (UINT id : kEntryIds)
            Type(*dialog, id, c.typed);

        dialog->PressButton(IDOK);

        ASSERT_EQ(dialog->GetModalResult(), IDOK) << c.typed;
        const TextureMapping& m = dialog->m_Mapping;
        // Doubles are compared exactly, so 2.5 and 0.001 must come back exactly as parsed.
        for (double value : {m.CountAcross, m.CountDown, m.BlockWidth, m.BlockHeight})
            EXPECT_EQ(value, c.taken) << c.typed;
    }
}

TEST_F(TexturePropertiesDialogTest, NonFiniteValuesItOpensWithAreAcceptedAsOne)
{
    TextureMapping mapping;
    mapping.BlockWidth = kInfinity;
    mapping.CountDown = std::numeric_limits<double>::quiet_NaN();
    ASSERT_NO_FATAL_FAILURE(Open(mapping));

    dialog->PressButton(IDOK);  // the fixture fails on any box

    ASSERT_EQ(dialog->GetModalResult(), IDOK);
    EXPECT_EQ(dialog->m_Mapping.BlockWidth, 1.0);
    EXPECT_EQ(dialog->m_Mapping.CountDown, 1.0);
    // CountAcross was left at its default and keeps 2, so only the non-finite fields are replaced.
    EXPECT_EQ(dialog->m_Mapping.CountAcross, 2.0);
}

TEST_F(TexturePropertiesDialogTest, TextThatIsNoNumberKeepsTheDialogOpen)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Type(*dialog, IDC_BLOCK_HEIGHT, "abc");
    // The non-numeric height must raise one exclamation box, answered with OK.
    responder.ExpectMessageBox("", IDOK, MB_ICONEXCLAMATION);

    dialog->PressButton(IDOK);

    // The dialog is still modal after the box, so the accept was refused rather than the text
    // taken.
    EXPECT_FALSE(dialog->IsModalEnded());
    EXPECT_TRUE(responder.AllConsumed());
}

// ---------------------------------------------------------------------------
// The two commands in the running window

class TextureCommandsTest : public MainWindowFixture {
protected:
    // Saves the globals the commands change, so TearDown can put them back for the tests that
    // follow.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        m_Texture = g_CurrentTexture;
        m_Mapping = g_TextureMapping;
        m_Accepted = g_MappingDialogAccepted;
    }
    void TearDown() override
    {
        g_CurrentTexture = m_Texture;
        g_TextureMapping = m_Mapping;
        g_MappingDialogAccepted = m_Accepted;
        CloseMainWindow();
    }

    // Scripts the file and modal dialogs and records in `seen` what each file dialog was asked to
    // show.
    RecordingResponder responder;

private:
    std::string m_Texture;
    TextureMapping m_Mapping;
    int m_Accepted = 0;
};

TEST_F(TextureCommandsTest, ChoosingATextureTakesAStorableConfirmedPathOnly)
{
    const std::string kPrevious = "/textures/previous.bmp";
    struct ChooseCase {
        const char* what;
        std::string answer;  // empty: cancelled
        bool unstorable;
        std::string expected;
    };
    // The third path holds characters a document can't store, so after the scripted stop box the
    // previous texture must stay.
    const ChooseCase kCases[] = {
        {"confirmed", "/textures/камень.bmp", false, "/textures/камень.bmp"},
        {"cancelled", "", false, kPrevious},
        {"not storable in a document", "/textures/\xe4\xb8\xad.bmp", true, kPrevious},
    };
    for (const ChooseCase& c : kCases) {
        // Each case starts from the same previous path, so finding it unchanged proves the choice
        // was not taken.
        g_CurrentTexture = kPrevious;
        if (c.answer.empty())
            responder.ExpectFileDialogCancel();
        else
            responder.ExpectFileDialog(c.answer);
        // An unstorable path must raise exactly one stop box, answered with OK.
        if (c.unstorable)
            responder.ExpectMessageBox("", IDOK, MB_ICONSTOP);

        dlg->OnChooseTexture();

        EXPECT_EQ(g_CurrentTexture, c.expected) << c.what;
        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        // `seen` grows across cases, so back() is the file dialog of this case.
        ASSERT_FALSE(responder.seen.empty());
        const RecordingResponder::Seen& seen = responder.seen.back();
        // Whether the case confirms, cancels or is refused, the dialog opens for reading with the
        // same name pattern, extension and filter.
        EXPECT_TRUE(seen.open);
        EXPECT_EQ(seen.initialName, "*.bmp*");
        EXPECT_EQ(seen.extension, "*");
        EXPECT_EQ(seen.filter, "Файлы с расширением (*.bmp*)| *.bmp* ||");
    }
}

TEST_F(TextureCommandsTest, PropertiesChangeTheMappingOnlyOnAccept)
{
    struct PropertiesCase {
        int button;
        int expectedAccepted;
        double expectedBlockWidth;
        int expectedPositioning;
    };
    // The default mapping shows a block width of 128 and XY positioning; the script types -3 and
    // clicks screen, so OK stores width 1 (the unusable -3 becomes 1) and screen, while Cancel
    // keeps 128 and XY.
    const PropertiesCase kCases[] = {
        {IDCANCEL, 0, 128.0, POSITION_XY},
        {IDOK, 1, 1.0, POSITION_SCREEN},
    };
    for (const PropertiesCase& c : kCases) {
        g_TextureMapping = TextureMapping{};
        // Seeded with the opposite of the expected value, so the check proves the command wrote
        // the flag itself.
        g_MappingDialogAccepted = 1 - c.expectedAccepted;
        // Runs while the dialog is shown and ends it with the case's button; the ASSERT_NE only
        // leaves the lambda.
        responder.ExpectModalDialog([button = c.button](CDialog& shown) {
            ASSERT_NE(dynamic_cast<CSvoistva_Tekstyra*>(&shown), nullptr);
            EXPECT_EQ(shown.GetDlgItemText(IDC_BLOCK_WIDTH), "128");
            Type(shown, IDC_BLOCK_WIDTH, "-3");
            Click(shown, IDC_POSITION_SCREEN);
            shown.PressButton(button);
        });

        dlg->OnTextureProperties();

        EXPECT_EQ(g_MappingDialogAccepted, c.expectedAccepted) << c.button;
        EXPECT_EQ(g_TextureMapping.BlockWidth, c.expectedBlockWidth) << c.button;
        EXPECT_EQ(g_TextureMapping.Positioning, c.expectedPositioning) << c.button;
        EXPECT_TRUE(responder.AllConsumed()) << c.button;
    }
}

// The split button under real clicks: the upper part (rows 36..50) chooses,
// the lower part (rows 51..59) opens the properties while the button is up.
TEST_F(TextureCommandsTest, TheButtonsUpperPartChoosesAndItsLowerPartOpensTheProperties)
{
    struct PressCase {
        CPoint at;
        int buttonState;
        bool fileDialog, propertiesDialog;
        int pressedLook;
    };
    // Rows 36 and 50 bound the upper part and 51 and 59 the lower; with the button down a lower
    // press opens nothing and keeps the normal look, while an upper press still chooses.
    const PressCase kCases[] = {
        {{389, 36}, BUTTON_UP, true, false, SWATCH_UPPER_PRESSED},
        {{420, 50}, BUTTON_UP, true, false, SWATCH_UPPER_PRESSED},
        {{389, 51}, BUTTON_UP, false, true, SWATCH_LOWER_PRESSED},
        {{420, 59}, BUTTON_UP, false, true, SWATCH_LOWER_PRESSED},
        {{400, 55}, BUTTON_DOWN, false, false, SWATCH_NORMAL},
        {{400, 40}, BUTTON_DOWN, true, false, SWATCH_UPPER_PRESSED},
    };
    // The palette's button state is changed per case and restored after the loop.
    const int kept = g_Palette.TextureButton;
    for (const PressCase& c : kCases) {
        g_Palette.TextureButton = c.buttonState;
        // Reset for each case, so the look checked below comes from this press alone.
        g_TextureButtonState = SWATCH_NORMAL;
        if (c.fileDialog)
            responder.ExpectFileDialogCancel();
        if (c.propertiesDialog)
            responder.ExpectModalDialog([](CDialog& shown) {
                EXPECT_NE(dynamic_cast<CSvoistva_Tekstyra*>(&shown), nullptr);
                shown.PressButton(IDCANCEL);
            });

        // A press is a down then an up at the same point, as a real click sends them.
        platform::test::SendMouse(*dlg, MouseAction::LeftDown, c.at);
        platform::test::SendMouse(*dlg, MouseAction::LeftUp, c.at);

        EXPECT_TRUE(responder.AllConsumed()) << c.at.x << "," << c.at.y;
        EXPECT_EQ(g_TextureButtonState, c.pressedLook) << c.at.x << "," << c.at.y;
    }
    // Restores the palette state and look the loop changed, for the tests that follow.
    g_Palette.TextureButton = kept;
    g_TextureButtonState = SWATCH_NORMAL;
}

}  // namespace
