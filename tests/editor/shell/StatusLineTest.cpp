// Every text the editor writes into its status line shows whole there, in the
// line's font, at the size the maximised window has on a 1280 x 1024 screen,
// and the line ends before the cursor read-outs begin.
#include "MainWindowFixture.h"

#include "shell/PalettePainting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The client area of the window maximised on a 1280 x 1024 screen, below its
// title and menu bars; the test screen is smaller, so the size is given to
// the window's layout directly.
constexpr int kMaximisedClientWidth = 1280, kMaximisedClientHeight = 980;

std::vector<std::string> EveryStatusText()
{
    std::vector<std::string> texts = {
        "Построение карты освещения отменено: сцена изменилась. Оставлена прежняя карта освещения.",
        "Обработка проекта...",
        "Создание тестового файла...",
        "Загрузка проекта...",
        "Отсутствует тестовая программа",
        "Копирование файлов...",
        "Открытие проекта" + std::string(24, '.'),  // the dots an open ends with
        "Открытие упр. объекта...",
        "Открытие авт. упр. объекта...",
        "Открытие неподвижного объекта...",
        "Сохранение проекта...",
        "Сохранение упр. объекта...",
        "Сохранение авт. упр. объекта...",
        "Сохранение неподвижного объекта...",
        "Чтение упр. объекта...",
        "Обработка упр. объекта...",
        "Чтение авт. упр. объекта...",
        "Обработка авт. упр. объекта...",
        "Чтение неподвижного объекта...",
        "Обработка неподвижного объекта...",
    };
    for (int index = PALETTE_NONE; index <= PALETTE_SOLID_BODY; ++index)
        if (const char* hint = PaletteHint(index))
            texts.push_back(hint);
    return texts;
}

using StatusLineTest = MainWindowFixture;

// A child of the main window, in its client's pixels.
CRect PlaceOf(const COrtavelDlg& window, const CWnd& child)
{
    CRect place;
    child.GetWindowRect(&place);
    window.ScreenToClient(&place);
    return place;
}

TEST_F(StatusLineTest, EveryStatusTextShowsWholeInTheMaximisedWindow)
{
    dlg->OnSize(SIZE_MAXIMIZED, kMaximisedClientWidth, kMaximisedClientHeight);
    for (const std::string& text : EveryStatusText()) {
        dlg->ShowStatusText(text);
        for (const platform::test::CutText& cut : platform::test::CutStaticTexts(*dlg))
            EXPECT_NE(cut.text, text) << "needs " << cut.needed.cx << " x " << cut.needed.cy << ", has "
                                      << cut.available.cx << " x " << cut.available.cy;
    }
    // Its text would otherwise run under the read-outs' "X", values and frames.
    const CRect line = PlaceOf(*dlg, dlg->m_StatusLine);
    for (int k = 0; k < kCursorReadoutCount; ++k)
        for (const CWnd* readout : {static_cast<const CWnd*>(&dlg->m_CursorLabels[k]),
                                    static_cast<const CWnd*>(&dlg->m_CursorEdits[k]),
                                    static_cast<const CWnd*>(&dlg->m_CursorFrames[k])})
            EXPECT_LT(line.right, PlaceOf(*dlg, *readout).left) << "read-out " << k;
}

}  // namespace
