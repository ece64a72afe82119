// The lightmap settings command: the dialog shows the five settings, keeps
// what "Принять" takes, whatever the numbers, and "Закрыть" changes nothing.
#include "MainWindowFixture.h"

#include "shell/MaterialTables.h"
#include "materials/Soistva_Kart_Osveshenia.h"
#include "resources/ResourceIds.h"
#include "support/DialogInput.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests the lightmap settings command (ID_SHADOW_PROPERTIES). Each test sets g_LightmapSettings to
// known values, queues a scripted reply that drives the modal dialog, runs the command, then reads
// the global back. The tests check that OK stores whatever numbers were typed, even negative ones,
// that cancel keeps the old values, and that text that is not a number brings up a message box and
// keeps the dialog open until a valid value is typed.
constexpr UINT kFields[] = {IDC_GAME_SHADOW, IDC_GAME_DETAIL, IDC_BLUR_PASSES, IDC_TEST_SHADOW, IDC_TEST_DETAIL};

// Every value differs from the others and from the typed ones, so a field read into the wrong
// setting fails. The doubles are exact binary fractions, so the exact EXPECT_EQ holds.
LightmapSettings Distinct()
{
    LightmapSettings s;
    s.GameShadow = 120;
    s.GameDetail = 0.25;
    s.BlurPasses = 3;
    s.TestShadow = 90;
    s.TestDetail = 0.125;
    return s;
}

void ExpectSettings(const LightmapSettings& got, const LightmapSettings& want)
{
    EXPECT_EQ(got.GameShadow, want.GameShadow);
    EXPECT_EQ(got.GameDetail, want.GameDetail);
    EXPECT_EQ(got.BlurPasses, want.BlurPasses);
    EXPECT_EQ(got.TestShadow, want.TestShadow);
    EXPECT_EQ(got.TestDetail, want.TestDetail);
}

class LightmapSettingsTest : public MainWindowFixture {
protected:
    ScriptedResponder responder;
};

TEST_F(LightmapSettingsTest, TheDialogShowsTheSettingsAndAcceptsAnyNumbers)
{
    g_LightmapSettings = Distinct();
    // The responder runs this when the command opens its modal dialog, so it must be queued before
    // OnCommand.
    responder.ExpectModalDialog([](CDialog& d) {
        EXPECT_NE(dynamic_cast<CSoistva_Kart_Osveshenia*>(&d), nullptr);
        EXPECT_EQ(d.GetWindowText(), "Свойство карт освещения");
        EXPECT_EQ(d.GetDlgItemText(IDOK), "Принять");
        EXPECT_EQ(d.GetDlgItemText(IDCANCEL), "Закрыть");
        const char* kShown[] = {"120", "0.25", "3", "90", "0.125"};
        const char* kTyped[] = {"300", "-1.5", "-2", "7", "0"};
        // kFields, kShown and kTyped are read by the same index, so their orders must match.
        for (std::size_t k = 0; k < std::size(kFields); ++k) {
            EXPECT_EQ(d.GetDlgItemText(static_cast<int>(kFields[k])), kShown[k]) << kFields[k];
            Type(d, kFields[k], kTyped[k]);
        }
        d.PressButton(IDOK);
    });

    ASSERT_TRUE(dlg->OnCommand(ID_SHADOW_PROPERTIES));

    // Shows that the scripted dialog really opened and was driven.
    EXPECT_TRUE(responder.AllConsumed());
    LightmapSettings accepted;
    accepted.GameShadow = 300;
    accepted.GameDetail = -1.5;
    accepted.BlurPasses = -2;
    accepted.TestShadow = 7;
    accepted.TestDetail = 0.0;
    ExpectSettings(g_LightmapSettings, accepted);
}

TEST_F(LightmapSettingsTest, ClosingChangesNothing)
{
    g_LightmapSettings = Distinct();
    responder.ExpectModalDialog([](CDialog& d) {
        for (UINT id : kFields)
            Type(d, id, "5");
        d.PressButton(IDCANCEL);
    });

    ASSERT_TRUE(dlg->OnCommand(ID_SHADOW_PROPERTIES));

    EXPECT_TRUE(responder.AllConsumed());
    ExpectSettings(g_LightmapSettings, Distinct());
}

TEST_F(LightmapSettingsTest, AFieldThatHoldsNoNumberKeepsTheDialogOpen)
{
    struct TextCase {
        UINT id;
        const char* typed;
        const char* message;
    };
    const TextCase kCases[] = {
        {IDC_GAME_SHADOW, "много", "Введите целое число."},
        {IDC_BLUR_PASSES, "1.5", "Введите целое число."},
        {IDC_TEST_DETAIL, "", "Введите число."},
    };
    for (const TextCase& c : kCases) {
        // Reset on each pass so the "4" stored by one case does not carry into the next.
        g_LightmapSettings = Distinct();
        responder.ExpectModalDialog([&c](CDialog& d) {
            Type(d, c.id, c.typed);
            d.PressButton(IDOK);
            // The first OK must leave the dialog open. "4" is then valid in both integer and
            // decimal fields, so the second OK closes it.
            EXPECT_FALSE(d.IsModalEnded()) << c.id;
            Type(d, c.id, "4");
            d.PressButton(IDOK);
        });
        responder.ExpectMessageBox(c.message, IDOK);

        ASSERT_TRUE(dlg->OnCommand(ID_SHADOW_PROPERTIES));

        EXPECT_TRUE(responder.AllConsumed()) << c.id;
        // Only the retyped field changes. In the IDC_BLUR_PASSES case, GameShadow stays 120 and
        // TestDetail stays 0.125.
        EXPECT_EQ(g_LightmapSettings.GameShadow, c.id == IDC_GAME_SHADOW ? 4 : 120) << c.id;
        EXPECT_EQ(g_LightmapSettings.TestDetail, c.id == IDC_TEST_DETAIL ? 4.0 : 0.125) << c.id;
    }
}

}  // namespace
