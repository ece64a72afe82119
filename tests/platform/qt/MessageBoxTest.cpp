/*
 * Tests MessageBox and AfxMessageBox in two ways. A ScriptedResponder in scope answers each box
 * from its queue of expectations and records what it saw. A ModalDriver armed before the call
 * works a real box's widgets from inside that box's own loop. The scripted tests check answers,
 * recorded text, caption, buttons and icon, and that unqueued, mismatched or leftover boxes are
 * reported as test failures, which FailuresOf intercepts so they can be counted. The real-box
 * tests check plain-text display, button labels, Esc and Enter answers, and that window timers
 * keep firing while a box is open.
 */
#include "platform/qt/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/qt/testing/ModalDriver.h"
#include "platform/qt/Resources.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::test::ModalDriver;

TEST(MessageBoxTest, ResponderAnswersAndSeesTextCaptionAndIcon)
{
    ScriptedResponder responder;
    // The expectation gives only a fragment of the box's text, which begins with a path; the
    // mismatch cases below also use an empty text and still get past the text check to the icon or
    // button check.
    responder.ExpectMessageBox("Файл существует", IDNO, MB_ICONEXCLAMATION);

    const int answer = MessageBox(nullptr, "/tmp/a.orv\nФайл существует. Заменить его?", "Сохранение",
                                  MB_YESNO | MB_ICONEXCLAMATION);

    EXPECT_EQ(answer, IDNO);
    // boxes records every box shown, in order; Buttons() and Icon() split its type flags back into
    // the button set and the icon.
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "/tmp/a.orv\nФайл существует. Заменить его?");
    EXPECT_EQ(responder.boxes[0].caption, "Сохранение");
    EXPECT_EQ(responder.boxes[0].Buttons(), MB_YESNO);
    EXPECT_EQ(responder.boxes[0].Icon(), MB_ICONEXCLAMATION);
}

TEST(MessageBoxTest, BoxesWithoutCaptionShowTheApplicationName)
{
    ScriptedResponder responder;
    responder.ExpectMessageBox("первый", IDOK);
    responder.ExpectMessageBox("второй", IDOK);

    // Neither call supplies a caption: AfxMessageBox takes none and MessageBox gets an empty
    // string, and both must end up with the application name.
    AfxMessageBox("первый", MB_ICONSTOP);
    MessageBox(nullptr, "второй", "", MB_OK);

    ASSERT_EQ(responder.boxes.size(), 2u);
    EXPECT_EQ(responder.boxes[0].caption, "Ortavel");
    EXPECT_EQ(responder.boxes[1].caption, "Ortavel");
}

// The failures that `action` reports, kept from failing this test.
std::vector<std::string> FailuresOf(const std::function<void()>& action)
{
    // Reports are intercepted only on this thread and only while reporter lives, so the inner
    // scope must close, after the responder destroyed inside action has made its leftover checks,
    // before the results are read.
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        action();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i)
        messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

TEST(MessageBoxTest, ScriptedResponderReportsBoxesItWasNotToldAbout)
{
    struct MismatchCase {
        const char* name;
        std::function<void(ScriptedResponder&)> script;
        UINT type;
        const char* firstFailureMentions;
        std::size_t failures;  // a box of another kind also leaves its expectation over
    };
    // Each case shows a box the script does not cover, and the first failure must name the cause:
    // the text, the icon it got, or the missing button.
    const MismatchCase kCases[] = {
        {"nothing queued", [](ScriptedResponder&) {}, MB_OK, "Неожиданный вопрос", 1},
        {"other text", [](ScriptedResponder& r) { r.ExpectMessageBox("Другой", IDOK); }, MB_OK,
         "Неожиданный вопрос", 1},
        {"other icon", [](ScriptedResponder& r) { r.ExpectMessageBox("", IDOK, MB_ICONSTOP); }, MB_ICONQUESTION,
         "MB_ICONQUESTION", 1},
        {"no such button", [](ScriptedResponder& r) { r.ExpectMessageBox("", IDYES); }, MB_OKCANCEL,
         "no button for IDYES", 1},
        {"another kind", [](ScriptedResponder& r) { r.ExpectFileDialog("/tmp/x.orv"); }, MB_OK,
         "expected file dialog", 2},
    };
    for (const MismatchCase& c : kCases) {
        SCOPED_TRACE(c.name);
        int answer = 0;
        const std::vector<std::string> failures = FailuresOf([&] {
            ScriptedResponder responder;
            c.script(responder);
            // The responder lives inside the lambda so that its check for leftover expectations on
            // destruction is also caught by FailuresOf.
            answer = MessageBox(nullptr, "Неожиданный вопрос", "", c.type);
        });
        ASSERT_EQ(failures.size(), c.failures);
        EXPECT_NE(failures[0].find(c.firstFailureMentions), std::string::npos) << failures[0];
        // Every mismatch answers IDCANCEL, even for an MB_OK box that has no Cancel button.
        EXPECT_EQ(answer, IDCANCEL);
    }
}

TEST(MessageBoxTest, ScriptedResponderReportsExpectationsLeftOver)
{
    // The responder reports the unused expectation when the block ends, and the failure must be
    // non-fatal and mention the box's text.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedResponder responder;
            responder.ExpectMessageBox("Сохранить изменения?", IDYES);
        },
        "Сохранить изменения?");
}

// The real box, driven through its widgets by a timer in its own nested loop.
TEST(MessageBoxTest, RealBoxShowsPlainTextAndRussianButtons)
{
    // The driver is armed first because MessageBox blocks in its own nested loop; the driver acts
    // from inside that loop.
    ModalDriver driver;
    driver.PressButton("Да");
    // Markup and printf-style sequences must be shown as they are, neither rendered nor formatted.
    const std::string text = "Удалить <b>все</b> объекты? 100% %s";

    const int answer = MessageBox(nullptr, text, "Вопрос", MB_YESNO | MB_ICONQUESTION);

    EXPECT_TRUE(driver.Succeeded());
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(driver.SeenTitle(), "Вопрос");
    EXPECT_EQ(driver.SeenText(), text);
    EXPECT_EQ(driver.SeenButtons(), (std::vector<std::string>{"Да", "Нет"}));
}

TEST(MessageBoxTest, RealBoxEscapeAndEnterAnswerByItsButtons)
{
    struct KeyCase {
        UINT buttons;
        int vk;
        int answer;
        std::vector<std::string> shown;
    };
    // Esc answers with the box's way out: IDOK when OK is alone, IDNO for Yes/No, and IDCANCEL
    // where there is a Cancel button. Enter gives the first button in these cases.
    const KeyCase kCases[] = {
        {MB_OK, VK_ESCAPE, IDOK, {"OK"}},
        {MB_OKCANCEL, VK_ESCAPE, IDCANCEL, {"OK", "Отмена"}},
        {MB_YESNO, VK_ESCAPE, IDNO, {"Да", "Нет"}},
        {MB_YESNOCANCEL, VK_ESCAPE, IDCANCEL, {"Да", "Нет", "Отмена"}},
        {MB_YESNOCANCEL, VK_RETURN, IDYES, {"Да", "Нет", "Отмена"}},
        {MB_OKCANCEL, VK_RETURN, IDOK, {"OK", "Отмена"}},
    };
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << ", key " << c.vk);
        ModalDriver driver;
        driver.PressKey(c.vk);
        EXPECT_EQ(AfxMessageBox("Продолжить?", c.buttons), c.answer);
        // AfxMessageBox passes no caption, so the title is the application name.
        EXPECT_EQ(driver.SeenTitle(), "Ortavel");
        EXPECT_EQ(driver.SeenButtons(), c.shown);
    }
}

constexpr UINT kTimerDialogId = 9301;
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTimerPeriodMs = 10;
constexpr int kTicksWanted = 3;

// Counts only ticks of kTimerId, so that the test can see whether timers fire while another
// window's loop runs.
class TickingDialog : public CDialog {
public:
    TickingDialog() : CDialog(kTimerDialogId) {}
    void OnTimer(UINT_PTR id) override
    {
        if (id == kTimerId)
            ++ticks;
    }
    int ticks = 0;
};

TEST(MessageBoxTest, WindowTimersKeepTickingWhileTheBoxIsOpen)
{
    platform::RegisterDialogTemplate(kTimerDialogId, DialogTemplate{"Таймер", CSize(120, 80), 0, {}});
    TickingDialog window;
    // BeginModal returns at once here, so the window exists and can own a timer while the box runs
    // below.
    ASSERT_TRUE(window.BeginModal(false));
    window.SetTimer(kTimerId, kTimerPeriodMs);

    ModalDriver driver;
    // OK is pressed only after three ticks, so the box stays open until at least three 10 ms timer
    // periods have been delivered to the window behind it.
    driver.WaitFor([&] { return window.ticks >= kTicksWanted; });
    driver.PressButton("OK");
    AfxMessageBox("Ждём таймер");

    EXPECT_GE(window.ticks, kTicksWanted);
    // The timer is killed before the window is destroyed.
    window.KillTimer(kTimerId);
    window.DestroyWindow();
}

}  // namespace
