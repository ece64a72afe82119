// The runtime's message box: its picture (text in lines, Russian glyphs,
// buttons) and the real box window answered through injected input.
#include "platform/MessageBox.h"
#include "platform/Responder.h"
#include "platform/sdl/BoxPicture.h"
#include "platform/sdl/RuntimePlatform.h"
#include "platform/sdl/testing/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::sdl::BoxGlyph;
using platform::sdl::BoxPicture;
using platform::sdl::DrawBoxPicture;
using platform::sdl::kBoxGlyphHeight;
using platform::sdl::kBoxGlyphWidth;

TEST(BoxText, LinesBreakAtTheirOwnBreaksAndBetweenWordsThatDoNotFit)
{
    struct Case {
        std::string text;
        int columns;
        std::vector<std::u32string> lines;
    };
    // Columns count characters, not UTF-8 bytes: "Файл уровня" is 11 letters but 21 bytes, and
    // still fits in 12. "\r\n" ends a line like "\n", so a trailing break leaves an empty last
    // line. A byte that is not UTF-8 becomes U+FFFD.
    const Case kCases[] = {
        {"Файл уровня", 20, {U"Файл уровня"}},
        {"Файл уровня повреждён", 12, {U"Файл уровня", U"повреждён"}},
        {"первая\nвторая\r\n", 20, {U"первая", U"вторая", U""}},
        {"abcdefghij", 4, {U"abcd", U"efgh", U"ij"}},  // a word longer than a line
        {"ab \xFF", 10, {U"ab \uFFFD"}},                 // not UTF-8
    };
    for (const Case& c : kCases)
        EXPECT_EQ(platform::sdl::WrapBoxText(c.text, c.columns), c.lines) << c.text;
}

TEST(BoxFont, EveryRussianLetterHasAGlyphOfItsOwn)
{
    std::u32string letters = U"ЁёАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя«»№";
    // A character without a glyph gets the same pointer as '?', so comparing pointers tells a real
    // glyph from the fallback.
    const std::uint16_t* unknown = BoxGlyph(U'?');
    for (const char32_t c : letters) {
        EXPECT_TRUE(platform::sdl::BoxFontHas(c)) << static_cast<unsigned>(c);
        EXPECT_NE(BoxGlyph(c), unknown) << static_cast<unsigned>(c);
    }
    // The euro sign stands for a character the font lacks.
    EXPECT_FALSE(platform::sdl::BoxFontHas(U'€'));
    EXPECT_EQ(BoxGlyph(U'€'), unknown);
}

// The cell at column `column` of the first line holds exactly the glyph.
bool CellShowsGlyph(const BoxPicture& picture, int column, char32_t c)
{
    const std::uint16_t* rows = BoxGlyph(c);
    for (int y = 0; y < kBoxGlyphHeight; ++y)
        for (int x = 0; x < kBoxGlyphWidth; ++x) {
            // Bit 15 is a glyph row's leftmost pixel: x = 0 tests 0x8000 and x = 3 tests 0x1000.
            const bool ink = (rows[y] & (0x8000 >> x)) != 0;
            // Cells sit side by side from textOrigin, kBoxGlyphWidth apart; y stays within the
            // first line.
            const CPoint at = picture.textOrigin + CPoint(column * kBoxGlyphWidth + x, y);
            // Pixels must match both ways: ink where the bit is set, and no ink where it is clear.
            if ((picture.At(at.x, at.y) == platform::sdl::kBoxInk) != ink)
                return false;
        }
    return true;
}

TEST(BoxPictureTest, ShowsTheTextLetterByLetterAndTheButtonsBelowIt)
{
    const BoxPicture picture = DrawBoxPicture({"Нет файла Test.tst", "Test", MB_OKCANCEL | MB_ICONSTOP});
    const std::u32string text = U"Нет файла Test.tst";
    // The test relies on this 18-character text staying on the first line, so column i holds
    // letter i.
    for (int column = 0; column < static_cast<int>(text.size()); ++column)
        EXPECT_TRUE(CellShowsGlyph(picture, column, text[static_cast<std::size_t>(column)])) << column;

    // MB_OKCANCEL gives two buttons, OK first and then Cancel.
    ASSERT_EQ(picture.buttons.size(), 2u);
    EXPECT_EQ(picture.buttons[0].result, IDOK);
    EXPECT_EQ(picture.buttons[1].result, IDCANCEL);
    for (const auto& button : picture.buttons) {
        // Buttons lie below the first text line and inside the picture's bounds.
        EXPECT_GE(button.rect.top, picture.textOrigin.y + kBoxGlyphHeight);
        EXPECT_LE(button.rect.bottom, picture.height);
        EXPECT_LE(button.rect.right, picture.width);
    }
    EXPECT_EQ(platform::sdl::ButtonAt(picture, picture.buttons[1].rect.CenterPoint()), IDCANCEL);
    // A point off every button gives 0 rather than a button result.
    EXPECT_EQ(platform::sdl::ButtonAt(picture, picture.textOrigin), 0);
}

TEST(BoxPictureTest, LongTextStaysInsideTheBox)
{
    const std::string word = "повреждён ";
    std::string text;
    // 30 copies of a 10-letter word give 300 characters, which must wrap onto several lines.
    for (int i = 0; i < 30; ++i)
        text += word;
    const BoxPicture picture = DrawBoxPicture({text, "Test", MB_OK});
    EXPECT_LE(picture.textOrigin.x + platform::sdl::kBoxLineColumns * kBoxGlyphWidth, picture.width);
    EXPECT_GT(picture.height, 5 * kBoxGlyphHeight) << "broken into several lines";
}

// ---- The box window, answered through the platform's input ----

struct Answer {
    const char* what;
    UINT type;
    // Runs before MessageBox is called and gets the picture the box will show, so a click can aim
    // at a button's centre.
    void (*press)(const BoxPicture& picture);
    int expected;
};

// The box answers on the press; a release would be left for the next window.
void PressKey(const char* key) { platform::InjectKey(nullptr, key, true); }

void ClickAt(CPoint point)
{
    // A full click, with button 1 pressed and released at the same point.
    platform::InjectMouseButton(nullptr, 1, true, point.x, point.y);
    platform::InjectMouseButton(nullptr, 1, false, point.x, point.y);
}

TEST(BoxWindow, AnswersWithTheButtonTheUserChose)
{
    // The box must not start with a modal responder already set.
    ASSERT_EQ(platform::GetModalResponder(), nullptr);
    // Enter picks the first button (OK or Yes) and Escape picks Cancel. A click off the buttons
    // answers nothing, so the Escape that follows decides. A quit on Yes/No gives IDNO.
    const Answer kAnswers[] = {
        {"Enter on OK", MB_OK | MB_ICONSTOP, [](const BoxPicture&) { PressKey("Return"); }, IDOK},
        {"Escape on OK/Cancel", MB_OKCANCEL, [](const BoxPicture&) { PressKey("Escape"); }, IDCANCEL},
        {"Enter on Yes/No", MB_YESNO, [](const BoxPicture&) { PressKey("Return"); }, IDYES},
        {"click on No", MB_YESNO, [](const BoxPicture& p) { ClickAt(p.buttons[1].rect.CenterPoint()); }, IDNO},
        {"click beside the buttons, then Escape", MB_YESNOCANCEL,
         [](const BoxPicture& p) {
             ClickAt(p.textOrigin);
             PressKey("Escape");
         },
         IDCANCEL},
        {"closed by the system", MB_YESNO, [](const BoxPicture&) { platform::InjectQuit(); }, IDNO},
    };
    for (const Answer& a : kAnswers) {
        const std::string text = "Файл уровня повреждён.";
        // The input is queued before the box opens. The picture uses the same text, caption and
        // type as the box, so its button rects are the ones clicked.
        a.press(DrawBoxPicture({text, "Test", a.type}));
        EXPECT_EQ(::MessageBox(nullptr, text, "Test", a.type), a.expected) << a.what;
    }
}

TEST(BoxWindow, CaptionAndTextAlsoGoToStandardError)
{
    // Queued first, so the box closes as soon as it opens.
    PressKey("Return");
    testing::internal::CaptureStderr();
    ::MessageBox(nullptr, "Нет файла уровня.", "Test", MB_OK | MB_ICONSTOP);
    // The caption and text appear as "caption: text".
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Test: Нет файла уровня."), std::string::npos);
}

TEST(BoxWindow, OtherWindowsInputWaitsUntilTheBoxIsAnswered)
{
    WNDCLASS waiting;
    waiting.lpfnWndProc = DefWindowProc;
    waiting.className = "Waiting";
    ASSERT_NE(RegisterClass(waiting), 0);
    HWND window = CreateWindow("Waiting", "", WS_POPUP, 0, 0, 100, 100);
    ASSERT_NE(window, nullptr);
    // A key for another window, queued before the box opens.
    platform::InjectKey(window, "W", true);
    PressKey("Return");

    EXPECT_EQ(::MessageBox(nullptr, "x", "Test", MB_OK), IDOK);

    MSG message;
    bool keyArrived = false;
    // After the box closes, the queue is drained. The earlier 'W' key must still be there for its
    // window.
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        keyArrived |= message.hwnd == window && message.message == WM_KEYDOWN && message.wParam == 'W';
    EXPECT_TRUE(keyArrived);
    DestroyWindow(window);
}

}  // namespace
