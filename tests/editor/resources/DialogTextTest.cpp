// The editor's dialog templates as a user sees them: every static text shows
// whole, wrapped as its control wraps it, and every button's text clear of
// its button's sides, in the font the dialogs set on themselves.
#include "MainWindowFixture.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DialogTextTest : public MainWindowFixture {
protected:
    ScriptedResponder responder;
};

TEST_F(DialogTextTest, EveryStaticAndButtonTextOfEveryDialogFitsItsControl)
{
    const UINT kDialogs[] = {
        IDD_COLOR_RIS, IDD_OPREDELENIE_NAKLONA, IDD_PARAMETRI, IDD_SOISTVA_FIGYRI, IDD_SVOISTVA_ORYJIYA,
        IDD_ZERKALNAY_POLOVINA, IDD_SVOISTVA_TEKSTYRA, IDD_IMY_OBEKT, IDD_SMENIT_STATYS, IDD_NASTR_IGRI,
        IDD_YPRAVLENIE, IDD_DVIJENIT_AVTONOM_OBEKT, IDD_SVOISTVO_MAT, IDD_SVOISTVO_CHARNIR, IDD_NEM_CHARNIR,
        IDD_SVOISTVA_ISTOCHNIK_SVETA, IDD_NAZVANIE_ISTOCHNIK_SVET, IDD_SVET, IDD_NEM_LAMP,
        IDD_SOISTVA_KART_OSVESHENIA, IDD_SAVE_ETIKETKA, IDD_SVOISTVA_OBEKTA, IDD_SHABLON_ANIM_TEXTYR,
        IDD_SOBRAT_PROEKT,
    };
    for (const UINT id : kDialogs) {
        ASSERT_NE(platform::FindDialogTemplate(id), nullptr) << id;
        CDialog dialog(id, dlg.get());
        std::vector<platform::test::CutText> cut;
        responder.ExpectModalDialog([&cut](CDialog& d) {
            d.SetFont(&TemplateFont());
            cut = platform::test::CutStaticTexts(d);
            const std::vector<platform::test::CutText> buttons = platform::test::CutButtonTexts(d);
            cut.insert(cut.end(), buttons.begin(), buttons.end());
            d.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        for (const platform::test::CutText& t : cut)
            ADD_FAILURE() << "dialog " << id << ": \"" << t.text << "\" needs " << t.needed.cx << " x "
                          << t.needed.cy << " pixels, its control has " << t.available.cx << " x "
                          << t.available.cy;
    }
}

}  // namespace
