// Where the editor's dialogs open: centred over the main window, whichever
// of them the user opens.
#include "MainWindowFixture.h"

#include "documents/Imy_Obekt.h"
#include "export/Nastr_Igri.h"
#include "export/Ypravlenie.h"
#include "geometry/Soistva_Figyri.h"
#include "geometry/Zerkalnay_polovina.h"
#include "materials/Svoistva_Tekstyra.h"
#include "materials/Svoistvo_Mat.h"
#include "platform/qt/App.h"
#include "shell/Parametri.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class DialogPlacementTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        // As the program's start makes it, the owner of dialogs opened without one.
        AfxGetApp()->m_pMainWnd = dlg.get();
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = nullptr;
        MainWindowFixture::TearDown();
    }

    CWinApp app;  // the program's own, when no other is there
    ScriptedResponder responder;
};

TEST_F(DialogPlacementTest, EveryDialogOpensCentredOverTheMainWindow)
{
    // Each made as the command that opens it makes it: with the main window
    // as its parent, or with none.
    struct DialogCase {
        const char* name;
        std::function<std::unique_ptr<CDialog>(CWnd* main)> make;
    };
    const DialogCase kCases[] = {
        {"Свойства текстуры", [](CWnd* main) { return std::make_unique<CSvoistva_Tekstyra>(main); }},
        {"Имя объекта", [](CWnd* main) { return std::make_unique<CImy_Obekt>(main); }},
        {"Настройки игры", [](CWnd*) { return std::make_unique<CNastr_Igri>(); }},
        {"Параметры управления", [](CWnd*) { return std::make_unique<CYpravlenie>(); }},
        {"Параметры", [](CWnd*) { return std::make_unique<CParametri>(); }},
        {"Свойства фигуры", [](CWnd* main) { return std::make_unique<CSoistva_Figyri>(main); }},
        {"Свйство материала", [](CWnd* main) { return std::make_unique<CSvoistvo_Mat>(main); }},
        {"Создать зеркальную половину", [](CWnd* main) { return std::make_unique<CZerkalnay_polovina>(main); }},
    };
    CRect mainRect;
    dlg->GetWindowRect(&mainRect);
    for (const DialogCase& c : kCases) {
        CRect shown;
        responder.ExpectModalDialog([&](CDialog& d) {
            d.GetWindowRect(&shown);
            d.PressButton(IDCANCEL);
        });
        c.make(dlg.get())->DoModal();

        EXPECT_NEAR(shown.CenterPoint().x, mainRect.CenterPoint().x, 1) << c.name;
        EXPECT_NEAR(shown.CenterPoint().y, mainRect.CenterPoint().y, 1) << c.name;
    }
}

}  // namespace
