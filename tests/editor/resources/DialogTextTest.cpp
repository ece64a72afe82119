// The editor's dialog templates as a user sees them: every static text shows
// whole, wrapped as its control wraps it, every button's text clear of its
// button's sides, and every space between two words as a space, in the font
// the dialogs set on themselves.
#include "MainWindowFixture.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const UINT kDialogs[] = {
    IDD_COLOR_RIS, IDD_OPREDELENIE_NAKLONA, IDD_PARAMETRI, IDD_SOISTVA_FIGYRI, IDD_SVOISTVA_ORYJIYA,
    IDD_ZERKALNAY_POLOVINA, IDD_SVOISTVA_TEKSTYRA, IDD_IMY_OBEKT, IDD_SMENIT_STATYS, IDD_NASTR_IGRI,
    IDD_YPRAVLENIE, IDD_DVIJENIT_AVTONOM_OBEKT, IDD_SVOISTVO_MAT, IDD_SVOISTVO_CHARNIR, IDD_NEM_CHARNIR,
    IDD_SVOISTVA_ISTOCHNIK_SVETA, IDD_NAZVANIE_ISTOCHNIK_SVET, IDD_SVET, IDD_NEM_LAMP,
    IDD_SOISTVA_KART_OSVESHENIA, IDD_SAVE_ETIKETKA, IDD_SVOISTVA_OBEKTA, IDD_SHABLON_ANIM_TEXTYR,
    IDD_SOBRAT_PROEKT,
};

class DialogTextTest : public MainWindowFixture {
protected:
    // Opens every dialog in the font the dialogs set on themselves and hands
    // it, shown, to `look`.
    void LookAtEveryDialog(const std::function<void(UINT, CDialog&)>& look)
    {
        for (const UINT id : kDialogs) {
            ASSERT_NE(platform::FindDialogTemplate(id), nullptr) << id;
            CDialog dialog(id, dlg.get());
            responder.ExpectModalDialog([&look, id](CDialog& d) {
                d.SetFont(&TemplateFont());
                look(id, d);
                d.EndDialog(IDCANCEL);
            });
            dialog.DoModal();
        }
    }

    ScriptedResponder responder;
};

TEST_F(DialogTextTest, EveryStaticAndButtonTextOfEveryDialogFitsItsControl)
{
    LookAtEveryDialog([](UINT id, CDialog& d) {
        std::vector<platform::test::CutText> cut = platform::test::CutStaticTexts(d);
        const std::vector<platform::test::CutText> buttons = platform::test::CutButtonTexts(d);
        cut.insert(cut.end(), buttons.begin(), buttons.end());
        for (const platform::test::CutText& t : cut)
            ADD_FAILURE() << "dialog " << id << ": \"" << t.text << "\" needs " << t.needed.cx << " x "
                          << t.needed.cy << " pixels, its control has " << t.available.cx << " x "
                          << t.available.cy;
    });
}

TEST_F(DialogTextTest, EveryTextOfEveryDialogShowsEachSpaceBetweenItsWords)
{
    LookAtEveryDialog([](UINT id, CDialog& d) {
        for (const platform::test::RunTogetherText& t : platform::test::RunTogetherTexts(d))
            ADD_FAILURE() << "dialog " << id << ": \"" << t.text << "\" shows " << t.narrowestGap
                          << " blank pixels between two words, its font's space is " << t.spaceWidth;
    });
}

}  // namespace
