// Animated-texture templates: the sat file as written and read, the timing
// rules, and the dialog a user composes, previews, saves and opens them in.
#include "MainWindowFixture.h"
#include "documents/TextFormat.h"
#include "materials/AnimatedTemplates.h"
#include "materials/Shablon_Anim_Textyr.h"
#include "shell/TextureUpload.h"
#include "platform/Cp1251.h"
#include "platform/qt/Surface.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"
#include "support/DialogInput.h"
#include "support/ScriptedResponder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Only the opening part of the missing-frame message is held here; the test appends the frame's
// name and the rest of the sentence.
constexpr char kMissingFrameBox[] = "Внимание! файл: ";
// The preview's place in the dialog and two points inside the picture's
// top-left and bottom-right quarters.
constexpr CPoint kPreviewOrigin(434, 3);
// Offsets from kPreviewOrigin, so PreviewPixel adds the two. The first point falls in the
// picture's upper-left quarter and the second in its lower-right quarter.
constexpr CPoint kTopLeftQuarter(40, 40);
constexpr CPoint kBottomRightQuarter(136, 140);
// quarters_16x16.bmp: red top left, yellow bottom right.
constexpr COLORREF kQuarterRed = RGB(200, 40, 40);
// Compared through Near, not exactly, so a preview that shifts a channel slightly still matches.
constexpr COLORREF kQuarterYellow = RGB(230, 200, 30);

// Opened in binary mode so each "\r\n" reaches the file unchanged. The stream is flushed and
// closed when `out` goes out of scope, before any reader opens the file.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The file form of a template: the last index, two name lines a frame (the
// names in Windows-1251), then the five values as written.
std::string TemplateText(const std::vector<std::pair<std::string, std::string>>& frames, const std::string& values)
{
    // The first line holds the last index, not the count. An empty list writes "-1 \r\n" and three
    // frames write "2 \r\n".
    std::string text = std::to_string(static_cast<int>(frames.size()) - 1) + " \r\n";
    for (const auto& [path, name] : frames) {
        std::string encoded;
        // Each path and name line starts with "!" and ends in CRLF. Both are converted together. A
        // text that Windows-1251 cannot hold fails the test here but still builds a file.
        EXPECT_TRUE(platform::Utf8ToCp1251("!" + path + "\r\n!" + name + "\r\n", encoded));
        text += encoded;
    }
    // The values are appended exactly as given, trailing space included, with no line break after
    // them.
    return text + values;
}

// Each of the three channels may differ by at most 12. For example, RGB(210, 45, 35) is near
// kQuarterRed (differences 10, 5, 5), but RGB(213, 40, 40) is not, because red is 13 away.
bool Near(COLORREF seen, COLORREF wanted)
{
    const int tolerance = 12;
    return std::abs(GetRValue(seen) - GetRValue(wanted)) <= tolerance &&
           std::abs(GetGValue(seen) - GetGValue(wanted)) <= tolerance &&
           std::abs(GetBValue(seen) - GetBValue(wanted)) <= tolerance;
}

// ---------------------------------------------------------------------------
// The file and the timing rules

TEST(AnimatedTemplateFile, IsTheLastIndexTwoNameLinesPerFrameAndFiveValues)
{
    // One case per frame count. It holds the fields to set and the exact bytes
    // WriteAnimatedTemplate must produce.
    struct WriteCase {
        int lastFrame;
        double period, cycleTime;
        int usePeriod, useCycleTime, pingPong;
        std::string expected;
    };
    // The second case shows that Period is written rounded to six significant digits (0.123457)
    // while CycleTime keeps every digit. This is why the round trip below compares bytes rather
    // than the original doubles.
    const WriteCase kCases[] = {
        {-1, 1.0, 1.0, 1, 0, 0, "-1 \r\n1 1 1 0 0 "},
        {0, 0.123456789, 0.123456789, 0, 1, 0, "0 \r\n!/t/a.bmp\r\n!a.bmp\r\n0.123457 0.123456789 0 1 0 "},
        {2, 0.5, 1.5, 1, 0, 1,
         "2 \r\n!/t/a.bmp\r\n!a.bmp\r\n!/t/b.bmp\r\n!b.bmp\r\n!/t/c.bmp\r\n!c.bmp\r\n0.5 1.5 1 0 1 "},
    };
    // Indexed by k, which never exceeds lastFrame (at most 2), so three names are enough.
    const char* const names[] = {"a.bmp", "b.bmp", "c.bmp"};
    // Each case checks the written text, then that parsing and writing again gives the same bytes.
    // A value that would drift on a second save fails the second check.
    for (const WriteCase& c : kCases) {
        AnimatedTextureTemplate tpl;
        tpl.LastFrame = c.lastFrame;
        for (int k = 0; k <= c.lastFrame; ++k) {
            tpl.FramePath[k] = std::string("/t/") + names[k];
            tpl.FrameName[k] = names[k];
        }
        tpl.Period = c.period, tpl.CycleTime = c.cycleTime;
        tpl.UsePeriod = c.usePeriod, tpl.UseCycleTime = c.useCycleTime, tpl.PingPong = c.pingPong;
        std::string bytes;
        TextWriter writer(bytes);
        WriteAnimatedTemplate(writer, tpl);
        EXPECT_EQ(bytes, c.expected) << c.lastFrame;

        AnimatedTextureTemplate back;
        std::string error;
        ASSERT_TRUE(ParseAnimatedTemplate(bytes, back, error)) << error;
        std::string again;
        TextWriter rewriter(again);
        WriteAnimatedTemplate(rewriter, back);
        EXPECT_EQ(again, bytes) << c.lastFrame;
    }
}

TEST(AnimatedTemplateFile, MoreFramesThanTheTablesHoldOrACutFileIsRefusedAndChangesNothing)
{
    // Index 20 followed by 21 frame pairs: one frame more than the tables hold.
    std::string twentyOne = "20 \r\n";
    for (int k = 0; k <= 20; ++k)
        twentyOne += "!/t/f.bmp\r\n!f.bmp\r\n";
    twentyOne += "1 21 1 0 0 ";
    struct BadCase {
        const char* what;
        std::string text;
        const char* reasonContains;
    };
    // Each case gives text that must be refused and a fragment its error message must contain. The
    // fragments check that the reason is named, not the full wording.
    const BadCase kCases[] = {
        {"21 frames", twentyOne, "21"},
        {"index below -1", "-2 \r\n1 1 1 0 0 ", "-1"},
        {"huge index", "2147483647 \r\n", "вне допустимых пределов"},
        {"cut after a path", "0 \r\n!/t/a.bmp\r\n", "конец файла"},
        {"cut in the values", "-1 \r\n1 1 1 ", "конец файла"},
        {"no number", "x", "целое"},
        {"empty", "", "конец файла"},
    };
    for (const BadCase& c : kCases) {
        AnimatedTextureTemplate tpl;
        // A non-default template is set before parsing so the last two checks can show a refused
        // file writes nothing into it, not even the frames read before the fault.
        tpl.LastFrame = 0;
        tpl.FramePath[0] = "kept";
        std::string error;
        EXPECT_FALSE(ParseAnimatedTemplate(c.text, tpl, error)) << c.what;
        EXPECT_NE(error.find(c.reasonContains), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(tpl.LastFrame, 0) << c.what;
        EXPECT_EQ(tpl.FramePath[0], "kept") << c.what;
    }
}

TEST(AnimatedTemplateFile, ATimeThatIsNoPositiveBoundedNumberIsRefusedNamingItsField)
{
    struct TimeCase {
        const char* values;  // period, cycle time, use period, use cycle time, ping-pong
        // The five values in file order. A null fragment marks a text that must be read.
        const char* reasonContains;  // nullptr: accepted
    };
    const TimeCase kCases[] = {
        {"0 1 1 0 0 ", "Частота смены одного кадра"},
        {"-1 1 1 0 0 ", "Частота смены одного кадра"},
        {"86401 1 1 0 0 ", "не больше 86400"},
        {"1e308 1 1 0 0 ", "не больше 86400"},
        {"nan 1 1 0 0 ", "ожидалось число"},
        {"inf 1 1 0 0 ", "ожидалось число"},
        {"1e400 1 1 0 0 ", "вне допустимых пределов"},
        {"1 86401 0 1 0 ", "Время обновления всей текстуры"},
        {"1 1e308 0 1 0 ", "Время обновления всей текстуры"},
        {"1 0 0 1 0 ", "Время обновления всей текстуры"},
        {"0.5 -3 1 0 0 ", "Время обновления всей текстуры"},  // the other time, though derived, must be a time
        {"86400 1 1 0 0 ", nullptr},
        {"0.25 1e300 1 0 0 ", nullptr},  // derived on opening: nothing multiplies it
    };
    // The literal index 19 matches the kTemplateFrameCapacity pairs below only while that capacity
    // is 20. A full table makes the derived cycle as large as it can get. For example, "86400" per
    // frame gives 20 × 86400 = 1728000 seconds.
    std::string frames = "19 \r\n";
    for (int k = 0; k < kTemplateFrameCapacity; ++k)
        frames += "!/t/f.bmp\r\n!f.bmp\r\n";
    for (const TimeCase& c : kCases) {
        AnimatedTextureTemplate tpl;
        std::string error;
        const bool read = ParseAnimatedTemplate(frames + c.values, tpl, error);
        if (c.reasonContains == nullptr) {
            ASSERT_TRUE(read) << c.values << ": " << error;
            // Accepted cases must also derive to a finite, positive cycle. With "0.25 1e300" and
            // period ticked, the cycle becomes 20 × 0.25 = 5, so the huge written cycle never
            // enters any product.
            ApplyTemplateTiming(tpl);
            EXPECT_TRUE(std::isfinite(tpl.CycleTime) && tpl.CycleTime > 0.0) << c.values;
            continue;
        }
        EXPECT_FALSE(read) << c.values;
        EXPECT_NE(error.find(c.reasonContains), std::string::npos) << c.values << ": " << error;
        // A refused time leaves the fresh template's LastFrame at kNoTemplateFrame, even though
        // twenty frames were read before the values.
        EXPECT_EQ(tpl.LastFrame, kNoTemplateFrame) << c.values;
    }
}

TEST(AnimatedTemplateFile, TheTickedValueDecidesTheOther)
{
    struct TimingCase {
        int lastFrame;
        int usePeriod;
        double period, cycleTime;
        double expectedPeriod, expectedCycle;
    };
    // The ticked value stays and the other is derived from the frame count. For lastFrame 2,
    // period 0.5 gives a cycle of 3 × 0.5 = 1.5, and cycle 3 gives a period of 3 / 3 = 1. With
    // lastFrame -1 neither changes.
    const TimingCase kCases[] = {
        {2, 1, 0.5, 9.0, 0.5, 1.5},   // three frames of half a second
        {2, 0, 9.0, 3.0, 1.0, 3.0},   // three frames in three seconds
        {0, 1, 0.7, 9.0, 0.7, 0.7},   // one frame: cycle is the period
        {0, 0, 9.0, 0.4, 0.4, 0.4},   // and the period the cycle
        {-1, 1, 0.5, 9.0, 0.5, 9.0},  // no frame: nothing changes
    };
    for (const TimingCase& c : kCases) {
        AnimatedTextureTemplate tpl;
        tpl.LastFrame = c.lastFrame;
        // Exactly one of the two use flags is set, the complement of the other.
        tpl.UsePeriod = c.usePeriod, tpl.UseCycleTime = 1 - c.usePeriod;
        tpl.Period = c.period, tpl.CycleTime = c.cycleTime;
        ApplyTemplateTiming(tpl);
        EXPECT_DOUBLE_EQ(tpl.Period, c.expectedPeriod) << c.lastFrame << " " << c.usePeriod;
        EXPECT_DOUBLE_EQ(tpl.CycleTime, c.expectedCycle) << c.lastFrame << " " << c.usePeriod;
    }
}

TEST(AnimatedTemplateFile, PingPongPlaysForwardThenBackAndPeriodsBecomeWholeMilliseconds)
{
    AnimatedTextureTemplate tpl;
    tpl.LastFrame = 2;
    // Without ping-pong the sequence is each index once, in order.
    EXPECT_EQ(AnimationSequence(tpl), (std::vector<int>{0, 1, 2}));
    tpl.PingPong = 1;
    // Ping-pong returns through the middle frames without repeating the last one, so three frames
    // give five steps. One frame gives just {0}, and no frame gives an empty sequence.
    EXPECT_EQ(AnimationSequence(tpl), (std::vector<int>{0, 1, 2, 1, 0}));
    tpl.LastFrame = 0;
    EXPECT_EQ(AnimationSequence(tpl), (std::vector<int>{0}));
    tpl.LastFrame = -1;
    EXPECT_TRUE(AnimationSequence(tpl).empty());

    // Seconds become milliseconds. 0.5 gives 500. 0.0019 (1.9 ms) gives 1, so the fraction is not
    // rounded up. A negative time gives 0, and 1e300 is capped at the largest unsigned value
    // rather than overflowing.
    EXPECT_EQ(FramePeriodMs(0.5), 500u);
    EXPECT_EQ(FramePeriodMs(0.0019), 1u);
    EXPECT_EQ(FramePeriodMs(-3.0), 0u);
    EXPECT_EQ(FramePeriodMs(1e300), std::numeric_limits<unsigned>::max());
}

// ---------------------------------------------------------------------------
// The dialog

class AnimatedTemplateDialogTest : public MainWindowFixture {
protected:
    // The main window must exist before the dialog, which takes it as parent.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        // The folder name includes the process id, so concurrent test processes do not share or
        // delete each other's files.
        folder = fs::temp_directory_path() / ("ortavel-templates-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The same picture is saved under three names. One Cyrillic name exercises the
        // Windows-1251 lines of the template file.
        for (const char* name : {"a.bmp", "b.bmp", "кадр.bmp"})
            fs::copy_file(fs::path(ORTAVEL_FIXTURES) / "pictures" / "quarters_16x16.bmp", folder / name);
    }
    // The dialog is closed first, then its pictures' folder is removed, then the parent window is
    // closed.
    void TearDown() override
    {
        CloseDialog();
        fs::remove_all(folder);
        CloseMainWindow();
    }

    // Any earlier dialog is destroyed first, so each call starts from a fresh template. Pumping
    // events lets the dialog finish its first painting and timers before the test looks at it.
    void OpenDialog()
    {
        CloseDialog();
        dialog = std::make_unique<CShablon_Anim_Textyr>(dlg.get());
        ASSERT_TRUE(dialog->BeginModal());
        platform::test::PumpEvents();
    }
    // The window may already be gone, for example after IDCANCEL ended it. It is destroyed only if
    // it still exists, and the pointer is dropped in either case.
    void CloseDialog()
    {
        if (dialog && dialog->IsWindow())
            dialog->DestroyWindow();
        dialog.reset();
    }

    std::string Path(const char* name) const { return (folder / name).string(); }

    // The answer must be queued before the press, because the button opens the file dialog during
    // PressButton.
    void AddFrame(const char* name)
    {
        responder.ExpectFileDialog(Path(name));
        dialog->PressButton(IDC_TEMPLATE_ADD_FRAME);
    }
    // The file chosen in the dialog, then the boxes `afterwards` expects.
    void OpenTemplate(const std::string& path, const std::function<void()>& afterwards = {})
    {
        responder.ExpectFileDialog(path);
        if (afterwards)
            afterwards();
        dialog->PressButton(IDC_TEMPLATE_OPEN);
    }
    // Works like OpenTemplate. `afterwards` typically queues the overwrite question or an error
    // box that follows the file choice.
    void SaveTemplate(const std::string& path, const std::function<void()>& afterwards = {})
    {
        responder.ExpectFileDialog(path);
        if (afterwards)
            afterwards();
        dialog->PressButton(IDC_TEMPLATE_SAVE);
    }
    // The rows as the list shows them, which are the frame names, not their paths.
    std::vector<std::string> ListRows()
    {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog->m_FrameList.GetCount(); ++i)
            rows.push_back(dialog->m_FrameList.GetText(i));
        return rows;
    }
    // `inside` is relative to the preview's corner. The surface pixel is read at kPreviewOrigin
    // plus that offset.
    COLORREF PreviewPixel(CPoint inside)
    {
        return dialog->GetSurface()->PixelAt(kPreviewOrigin.x + inside.x, kPreviewOrigin.y + inside.y);
    }

    // Scripted answers for the file dialogs and message boxes, consumed in order.
    ScriptedResponder responder;
    std::unique_ptr<CShablon_Anim_Textyr> dialog;
    fs::path folder;
};

TEST_F(AnimatedTemplateDialogTest, TemplatesOfNoneOneAndThreeFramesSaveAsTheyWereOpened)
{
    struct RoundTrip {
        const char* what;
        std::string text;
        std::vector<std::string> rows;
    };
    // Each text must be saved back byte for byte after opening. This includes the no-frame case,
    // whose times nothing derives.
    const RoundTrip kCases[] = {
        {"no frame", TemplateText({}, "2.5 7 0 1 1 "), {}},
        {"one frame", TemplateText({{Path("a.bmp"), "a.bmp"}}, "0.25 0.25 0 1 0 "), {"a.bmp"}},
        {"three frames",
         TemplateText({{Path("a.bmp"), "a.bmp"}, {Path("кадр.bmp"), "кадр.bmp"}, {Path("b.bmp"), "b.bmp"}},
                      "0.1 0.3 1 0 1 "),
         {"a.bmp", "кадр.bmp", "b.bmp"}},
    };
    for (const RoundTrip& c : kCases) {
        const fs::path original = folder / "original.sat";
        const fs::path saved = folder / "saved.sat";
        WriteBytes(original, c.text);
        // The old copy is removed so saving never meets an existing file. Meeting one would raise
        // the overwrite question that no case queues.
        fs::remove(saved);
        ASSERT_NO_FATAL_FAILURE(OpenDialog());
        OpenTemplate(original.string());
        EXPECT_EQ(ListRows(), c.rows) << c.what;
        // The title shows only the file's name, not its folder.
        EXPECT_EQ(dialog->GetWindowText(), "Шаблон анимированной текстуры  -  [  original.sat  ]") << c.what;
        SaveTemplate(saved.string());
        EXPECT_EQ(FileBytes(saved), c.text) << c.what;
        EXPECT_EQ(dialog->GetWindowText(), "Шаблон анимированной текстуры  -  [  saved.sat  ]") << c.what;
        EXPECT_TRUE(responder.AllConsumed()) << c.what;
    }
}

TEST_F(AnimatedTemplateDialogTest, ComposedFramesAndTimingAreSavedAsShownAndComeBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    EXPECT_EQ(dialog->GetWindowText(), "Шаблон анимированной текстуры  -  [  Новый  ]");
    // Typed before any frame exists, so no cycle can be derived yet.
    Type(*dialog, IDC_TEMPLATE_PERIOD, "0.5");
    for (const char* name : {"a.bmp", "кадр.bmp", "b.bmp"})
        AddFrame(name);
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"a.bmp", "кадр.bmp", "b.bmp"}));
    // After three frames the cycle shows 3 × 0.5 = 1.5, derived from the ticked period.
    EXPECT_EQ(dialog->GetDlgItemText(IDC_TEMPLATE_CYCLE_TIME), "1.5");

    // The cycle time given: the period follows when the timing is updated.
    Click(*dialog, IDC_TEMPLATE_USE_CYCLE_TIME);
    EXPECT_FALSE(IsTicked(*dialog, IDC_TEMPLATE_USE_PERIOD));
    EXPECT_TRUE(IsTicked(*dialog, IDC_TEMPLATE_USE_CYCLE_TIME));
    Type(*dialog, IDC_TEMPLATE_CYCLE_TIME, "3");
    Click(*dialog, IDC_TEMPLATE_PING_PONG);
    dialog->PressButton(IDC_TEMPLATE_ANIMATE);
    EXPECT_EQ(g_TemplatePlaying, 1);
    // Playing takes the typed cycle and derives the period: 3 s over three frames gives "1".
    EXPECT_EQ(dialog->GetDlgItemText(IDC_TEMPLATE_PERIOD), "1");
    dialog->PressButton(IDC_TEMPLATE_ANIMATE);
    // A second press of the same button stops playing.
    EXPECT_EQ(g_TemplatePlaying, 0);

    const fs::path saved = folder / "composed.sat";
    SaveTemplate(saved.string());
    // The values read 1 for period, 3 for cycle, 0 for use period, 1 for use cycle and 1 for
    // ping-pong: the dialog's state at saving.
    const std::string expected = TemplateText(
        {{Path("a.bmp"), "a.bmp"}, {Path("кадр.bmp"), "кадр.bmp"}, {Path("b.bmp"), "b.bmp"}}, "1 3 0 1 1 ");
    EXPECT_EQ(FileBytes(saved), expected);

    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    OpenTemplate(saved.string());
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"a.bmp", "кадр.bmp", "b.bmp"}));
    // The list shows names, but the template keeps each frame's full path.
    EXPECT_EQ(dialog->m_Template.FramePath[1], Path("кадр.bmp"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_TEMPLATE_PERIOD), "1");
    EXPECT_EQ(dialog->GetDlgItemText(IDC_TEMPLATE_CYCLE_TIME), "3");
    EXPECT_TRUE(IsTicked(*dialog, IDC_TEMPLATE_USE_CYCLE_TIME));
    EXPECT_TRUE(IsTicked(*dialog, IDC_TEMPLATE_PING_PONG));
    // Opened while not playing: one pass plays at once.
    EXPECT_TRUE(dialog->m_PlayOnce);
}

TEST_F(AnimatedTemplateDialogTest, TheTablesTakeTwentyFramesAndRefuseMore)
{
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    // Used to check that adding frames loads no texture into the drawing's own count.
    const int before = g_LoadedTextureCount;
    for (int k = 0; k < kTemplateFrameCapacity; ++k)
        AddFrame("a.bmp");
    // Twenty frames fill indices 0 to 19.
    EXPECT_EQ(dialog->m_Template.LastFrame, kTemplateFrameCapacity - 1);
    // The preview's frames are no textures of the drawing.
    EXPECT_EQ(g_LoadedTextureCount, before);

    // The twenty-first frame is refused with a stop box before any file dialog, so none is queued.
    responder.ExpectMessageBox("не более 20 кадров", IDOK, MB_ICONSTOP);
    dialog->PressButton(IDC_TEMPLATE_ADD_FRAME);
    EXPECT_EQ(dialog->m_Template.LastFrame, kTemplateFrameCapacity - 1);

    // Index 20 with 21 frames of b.bmp. Because b.bmp differs from the a.bmp frames already shown,
    // a partial load would show in FrameName[0].
    std::string twentyOne = "20 \r\n";
    for (int k = 0; k <= 20; ++k)
        twentyOne += "!" + Path("b.bmp") + "\r\n!b.bmp\r\n";
    const fs::path tooLong = folder / "long.sat";
    WriteBytes(tooLong, twentyOne + "1 21 1 0 0 ");
    OpenTemplate(tooLong.string(), [this] {
        responder.ExpectMessageBox("Шаблон анимированной текстуры не открыт", IDOK, MB_ICONSTOP);
    });
    // The refused file leaves the twenty frames already composed, with their names.
    EXPECT_EQ(dialog->m_Template.LastFrame, kTemplateFrameCapacity - 1);
    EXPECT_EQ(ListRows().size(), static_cast<std::size_t>(kTemplateFrameCapacity));
    EXPECT_EQ(dialog->m_Template.FrameName[0], "a.bmp");
    EXPECT_TRUE(responder.AllConsumed());
}

TEST_F(AnimatedTemplateDialogTest, APictureThatDoesNotLoadIsNoFrame)
{
    // A file with a picture's extension that does not load as one.
    fs::copy_file(fs::path(ORTAVEL_FIXTURES) / "pictures" / "not_an_image.bmp", folder / "text.bmp");
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    AddFrame("a.bmp");
    responder.ExpectFileDialog(Path("text.bmp"));
    // The box names the file, and the failed picture takes no slot.
    responder.ExpectMessageBox("text.bmp", IDOK);
    dialog->PressButton(IDC_TEMPLATE_ADD_FRAME);
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"a.bmp"}));
    EXPECT_EQ(dialog->m_Template.LastFrame, 0);
    // Slot 1 stays empty in both the path table and the image table, so the next frame added would
    // still go to index 1.
    EXPECT_TRUE(dialog->m_Template.FramePath[1].empty());
    EXPECT_EQ(g_TemplateFrameImage[1], nullptr);
    EXPECT_TRUE(responder.AllConsumed());
}

TEST_F(AnimatedTemplateDialogTest, AMissingFrameIsReportedAndTheAnimationSkipsIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    const fs::path file = folder / "missing.sat";
    // The second frame names a file that was never copied into the folder.
    WriteBytes(file, TemplateText({{Path("a.bmp"), "a.bmp"}, {Path("gone.bmp"), "gone.bmp"}}, "0.01 0.02 1 0 0 "));
    OpenTemplate(file.string(), [this] {
        // Reported once while opening, with a stop icon. The frame still keeps its row.
        responder.ExpectMessageBox(std::string(kMissingFrameBox) + "gone.bmp отсутствует.", IDOK, MB_ICONSTOP);
    });
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"a.bmp", "gone.bmp"}));
    EXPECT_NE(g_TemplateFrameImage[0], nullptr);
    // The missing frame has no image, so the animation and preview must step around this null
    // slot.
    EXPECT_EQ(g_TemplateFrameImage[1], nullptr);

    // The pass after opening ends on the last frame that has a picture.
    for (int wait = 0; wait < 100 && dialog->m_PlayOnce; ++wait)
        platform::test::PumpEvents(10);
    EXPECT_FALSE(dialog->m_PlayOnce);
    // The pass ends on frame 0, the last index whose image exists, not on the missing index 1.
    EXPECT_EQ(dialog->m_ShownFrame, 0);
    EXPECT_TRUE(Near(PreviewPixel(kTopLeftQuarter), kQuarterRed)) << std::hex << PreviewPixel(kTopLeftQuarter);

    // Playing on goes round the frame that has a picture, never the missing one.
    dialog->PressButton(IDC_TEMPLATE_ANIMATE);
    // Twenty ticks of 10 ms at a 0.01 s period pass several frame steps, yet frame 0 stays shown
    // every time.
    for (int tick = 0; tick < 20; ++tick) {
        platform::test::PumpEvents(10);
        EXPECT_EQ(dialog->m_ShownFrame, 0);
    }
    // A double click on the missing row shows the preview empty.
    dialog->PressButton(IDC_TEMPLATE_ANIMATE);
    dialog->m_FrameList.SetCurSel(1);
    // Called directly, as a double click on the row would call it.
    dialog->OnShowFrame();
    EXPECT_EQ(dialog->m_ShownFrame, kNoTemplateFrame);
    // With no frame shown, the preview is cleared to black.
    EXPECT_EQ(PreviewPixel(kTopLeftQuarter), RGB(0, 0, 0));
}

TEST_F(AnimatedTemplateDialogTest, ThePreviewShowsTheFrameUpright)
{
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    // Before any frame the preview is black.
    EXPECT_EQ(PreviewPixel(kTopLeftQuarter), RGB(0, 0, 0));
    AddFrame("a.bmp");
    platform::test::PumpEvents();
    // Red above and yellow below, as the picture itself has them, so the preview does not flip its
    // rows.
    EXPECT_TRUE(Near(PreviewPixel(kTopLeftQuarter), kQuarterRed)) << std::hex << PreviewPixel(kTopLeftQuarter);
    EXPECT_TRUE(Near(PreviewPixel(kBottomRightQuarter), kQuarterYellow))
        << std::hex << PreviewPixel(kBottomRightQuarter);
}

TEST_F(AnimatedTemplateDialogTest, DeletingTakesTheSelectedRowOrElseTheLastFrame)
{
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    for (const char* name : {"a.bmp", "кадр.bmp", "b.bmp"})
        AddFrame(name);
    // The third frame's image, expected to move down one slot when an earlier row is deleted.
    AUX_RGBImageRec* lastImage = g_TemplateFrameImage[2];

    dialog->m_FrameList.SetCurSel(0);
    dialog->PressButton(IDC_TEMPLATE_DELETE_FRAME);
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"кадр.bmp", "b.bmp"}));
    // Entries after the deleted row shift down. b.bmp moves from index 2 to 1 with its loaded
    // image, and index 2 is emptied.
    EXPECT_EQ(dialog->m_Template.FramePath[1], Path("b.bmp"));
    EXPECT_EQ(g_TemplateFrameImage[1], lastImage);
    EXPECT_EQ(g_TemplateFrameImage[2], nullptr);

    // With no row selected, the last frame is deleted.
    dialog->m_FrameList.SetCurSel(-1);
    dialog->PressButton(IDC_TEMPLATE_DELETE_FRAME);
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"кадр.bmp"}));
    dialog->PressButton(IDC_TEMPLATE_DELETE_FRAME);
    EXPECT_TRUE(ListRows().empty());
    EXPECT_EQ(dialog->m_Template.LastFrame, kNoTemplateFrame);
    EXPECT_EQ(PreviewPixel(kTopLeftQuarter), RGB(0, 0, 0));
    // Nothing left to delete: nothing happens.
    dialog->PressButton(IDC_TEMPLATE_DELETE_FRAME);
    EXPECT_EQ(dialog->m_Template.LastFrame, kNoTemplateFrame);
}

TEST_F(AnimatedTemplateDialogTest, TheUseBoxesExcludeEachOther)
{
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    // A fresh dialog ticks the period and leaves the cycle time unticked.
    EXPECT_TRUE(IsTicked(*dialog, IDC_TEMPLATE_USE_PERIOD));
    EXPECT_FALSE(IsTicked(*dialog, IDC_TEMPLATE_USE_CYCLE_TIME));
    struct ClickCase { UINT clicked; bool periodAfter; };
    // Clicking a ticked box unticks it and ticks the other. Each click flips both, so they never
    // agree.
    const ClickCase kClicks[] = {{IDC_TEMPLATE_USE_PERIOD, false}, {IDC_TEMPLATE_USE_PERIOD, true},
                                 {IDC_TEMPLATE_USE_CYCLE_TIME, false}, {IDC_TEMPLATE_USE_CYCLE_TIME, true}};
    for (const ClickCase& c : kClicks) {
        Click(*dialog, c.clicked);
        EXPECT_EQ(IsTicked(*dialog, IDC_TEMPLATE_USE_PERIOD), c.periodAfter) << c.clicked;
        EXPECT_EQ(IsTicked(*dialog, IDC_TEMPLATE_USE_CYCLE_TIME), !c.periodAfter) << c.clicked;
    }
}

TEST_F(AnimatedTemplateDialogTest, SavingOverAFileAsksAndNoLeavesItAlone)
{
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    const fs::path existing = folder / "existing.sat";
    WriteBytes(existing, "kept");
    const std::string question = existing.string() + "\nШаблон анимированной текстуры существует. Заменить его?";
    // Answering No leaves the file's bytes and the dialog's title untouched.
    SaveTemplate(existing.string(), [&] { responder.ExpectMessageBox(question, IDNO, MB_ICONEXCLAMATION); });
    EXPECT_EQ(FileBytes(existing), "kept");
    EXPECT_EQ(dialog->GetWindowText(), "Шаблон анимированной текстуры  -  [  Новый  ]");

    SaveTemplate(existing.string(), [&] { responder.ExpectMessageBox(question, IDYES, MB_ICONEXCLAMATION); });
    // The default template written: no frame, period 1, cycle 1, period ticked, no ping-pong.
    EXPECT_EQ(FileBytes(existing), "-1 \r\n1 1 1 0 0 ");

    // A period that is no number is refused by the exchange before any file is chosen.
    Type(*dialog, IDC_TEMPLATE_PERIOD, "abc");
    // Only this box is queued, so a file dialog opening after it would find no answer.
    responder.ExpectMessageBox("Введите число.", IDOK);
    dialog->PressButton(IDC_TEMPLATE_SAVE);
    EXPECT_TRUE(responder.AllConsumed());
}

TEST_F(AnimatedTemplateDialogTest, EnterSavesAsTheDefaultButtonDoes)
{
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    // Enter must open the save file dialog. Cancelling it must keep the dialog open rather than
    // ending it as OK would.
    responder.ExpectFileDialogCancel();
    platform::test::SendKey(*dialog, VK_RETURN);
    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_TRUE(dialog->IsWindow());
    EXPECT_FALSE(dialog->IsModalEnded());
}

TEST_F(AnimatedTemplateDialogTest, AFrameTimeThatIsNoPositiveBoundedNumberIsRefusedAndInfinityNeverShows)
{
    struct TypedCase {
        UINT field;
        const char* typed;
        const char* box;  // nullptr: taken
        UINT icon;
    };
    // Out-of-range numbers give a stop box naming the field. "1e-400" reads as 0 and is refused as
    // not above 0. Only "abc" is refused by the exchange itself, with an exclamation icon. The two
    // accepted periods must derive three times their value.
    const TypedCase kCases[] = {
        {IDC_TEMPLATE_PERIOD, "0", "«Частота смены одного кадра (сек.)»: введите число больше 0", MB_ICONSTOP},
        {IDC_TEMPLATE_PERIOD, "-1", "«Частота смены одного кадра (сек.)»", MB_ICONSTOP},
        {IDC_TEMPLATE_PERIOD, "1e308", "не больше 86400", MB_ICONSTOP},
        {IDC_TEMPLATE_PERIOD, "86401", "«Частота смены одного кадра (сек.)»: введите число больше 0 и не больше 86400",
         MB_ICONSTOP},
        {IDC_TEMPLATE_PERIOD, "nan", "«Частота смены одного кадра (сек.)»: введите число больше 0 и не больше 86400",
         MB_ICONSTOP},
        {IDC_TEMPLATE_PERIOD, "inf", "«Частота смены одного кадра (сек.)»", MB_ICONSTOP},
        {IDC_TEMPLATE_PERIOD, "-inf", "«Частота смены одного кадра (сек.)»", MB_ICONSTOP},
        {IDC_TEMPLATE_PERIOD, "+inf", "«Частота смены одного кадра (сек.)»", MB_ICONSTOP},
        {IDC_TEMPLATE_PERIOD, "1e-400", "«Частота смены одного кадра (сек.)»: введите число больше 0 и не больше 86400",
         MB_ICONSTOP},
        {IDC_TEMPLATE_PERIOD, "1e400", "«Частота смены одного кадра (сек.)»", MB_ICONSTOP},
        {IDC_TEMPLATE_PERIOD, "1e999", "«Частота смены одного кадра (сек.)»", MB_ICONSTOP},
        {IDC_TEMPLATE_PERIOD, "abc", "Введите число.", MB_ICONEXCLAMATION},
        {IDC_TEMPLATE_CYCLE_TIME, "1e308", "«Время обновления всей текстуры»", MB_ICONSTOP},
        {IDC_TEMPLATE_CYCLE_TIME, "86401", "«Время обновления всей текстуры»", MB_ICONSTOP},
        {IDC_TEMPLATE_CYCLE_TIME, "inf", "«Время обновления всей текстуры»", MB_ICONSTOP},
        {IDC_TEMPLATE_CYCLE_TIME, "nan", "«Время обновления всей текстуры»", MB_ICONSTOP},
        {IDC_TEMPLATE_CYCLE_TIME, "1e999", "«Время обновления всей текстуры»", MB_ICONSTOP},
        {IDC_TEMPLATE_CYCLE_TIME, "+inf", "«Время обновления всей текстуры»", MB_ICONSTOP},
        {IDC_TEMPLATE_CYCLE_TIME, "-1e-400", "«Время обновления всей текстуры»", MB_ICONSTOP},
        {IDC_TEMPLATE_CYCLE_TIME, "0", "«Время обновления всей текстуры»", MB_ICONSTOP},
        {IDC_TEMPLATE_PERIOD, "0.25", nullptr, 0},
        {IDC_TEMPLATE_PERIOD, "86400", nullptr, 0},
    };
    for (const TypedCase& c : kCases) {
        const std::string what = std::string(c.typed) + (c.field == IDC_TEMPLATE_PERIOD ? " per frame" : " a cycle");
        // Each case starts from a fresh dialog with three frames, so a derived time is always the
        // typed one multiplied or divided by 3.
        ASSERT_NO_FATAL_FAILURE(OpenDialog());
        for (const char* name : {"a.bmp", "b.bmp", "кадр.bmp"})
            AddFrame(name);
        if (c.field == IDC_TEMPLATE_CYCLE_TIME)
            Click(*dialog, IDC_TEMPLATE_USE_CYCLE_TIME);
        Type(*dialog, c.field, c.typed);
        if (c.box != nullptr)
            responder.ExpectMessageBox(c.box, IDOK, c.icon);

        // Playing reads and checks the fields, so this press brings up the box.
        dialog->PressButton(IDC_TEMPLATE_ANIMATE);

        EXPECT_TRUE(responder.AllConsumed()) << what;
        // A refused time must not start playing.
        EXPECT_EQ(g_TemplatePlaying, c.box == nullptr ? 1 : 0) << what;
        // The other field shows what the dialog derived or kept; the typed one what was typed.
        const UINT derived = c.field == IDC_TEMPLATE_PERIOD ? IDC_TEMPLATE_CYCLE_TIME : IDC_TEMPLATE_PERIOD;
        EXPECT_EQ(dialog->GetDlgItemText(derived).find("inf"), std::string::npos)
            << what << ": " << dialog->GetDlgItemText(derived);
        const AnimatedTextureTemplate& kept = dialog->m_Template;
        // After a refusal the template keeps its earlier, valid times, and after an acceptance its
        // new ones.
        EXPECT_TRUE(kept.Period > 0.0 && kept.Period <= kMaxTemplateSeconds) << what << ": " << kept.Period;
        EXPECT_TRUE(std::isfinite(kept.CycleTime) && kept.CycleTime > 0.0) << what << ": " << kept.CycleTime;
        if (c.box == nullptr) {
            // For example, "86400" per frame gives a cycle of 3 × 86400 = 259200.
            EXPECT_DOUBLE_EQ(kept.CycleTime, 3 * std::stod(c.typed)) << what;
            // Stops the playing that this accepted case started, before the next case.
            dialog->PressButton(IDC_TEMPLATE_ANIMATE);
            continue;
        }
        // Saving refuses it as well, before any file is chosen.
        responder.ExpectMessageBox(c.box, IDOK, c.icon);
        dialog->PressButton(IDC_TEMPLATE_SAVE);
        EXPECT_TRUE(responder.AllConsumed()) << what;
    }
}

TEST_F(AnimatedTemplateDialogTest, WithoutFramesABadTimeIsRefusedWhenSaved)
{
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    // With no frames, playing derives nothing, but saving still checks the period.
    for (const char* typed : {"0", "-1", "1e308"}) {
        Type(*dialog, IDC_TEMPLATE_PERIOD, typed);
        responder.ExpectMessageBox("«Частота смены одного кадра (сек.)»", IDOK, MB_ICONSTOP);
        dialog->PressButton(IDC_TEMPLATE_SAVE);
        EXPECT_TRUE(responder.AllConsumed()) << typed;
    }
}

TEST_F(AnimatedTemplateDialogTest, ATemplateFileWithAnAbsurdTimeIsRefusedAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    AddFrame("a.bmp");
    // A fixture file whose period is out of range.
    const fs::path file = fs::path(ORTAVEL_FIXTURES) / "templates" / "absurd_period.sat";
    OpenTemplate(file.string(), [this] {
        responder.ExpectMessageBox("Шаблон анимированной текстуры не открыт", IDOK, MB_ICONSTOP);
    });
    EXPECT_TRUE(responder.AllConsumed());
    // The last box shown must name the refused field, so the reason reaches the user.
    ASSERT_FALSE(responder.boxes.empty());
    EXPECT_NE(responder.boxes.back().text.find("«Частота смены одного кадра (сек.)»"), std::string::npos)
        << responder.boxes.back().text;
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"a.bmp"}));
    // The dialog keeps its one frame and its earlier times, with the period and cycle equal
    // because there is one frame.
    EXPECT_EQ(dialog->GetDlgItemText(IDC_TEMPLATE_PERIOD), "1");
    EXPECT_EQ(dialog->GetDlgItemText(IDC_TEMPLATE_CYCLE_TIME), "1");
}

TEST_F(AnimatedTemplateDialogTest, AHugePeriodLeavesTheDialogAnswering)
{
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    const fs::path file = folder / "slow.sat";
    // The longest period a template may have: a day.
    WriteBytes(file, TemplateText({{Path("a.bmp"), "a.bmp"}, {Path("b.bmp"), "b.bmp"}}, "86400 172800 1 0 1 "));
    OpenTemplate(file.string());
    // The pass shows the first frame and waits on the timer, not inside it.
    for (int wait = 0; wait < 200 && dialog->m_ShownFrame != 0; ++wait)
        platform::test::PumpEvents(10);
    platform::test::PumpEvents(30);
    // Still in its pass after the extra 30 ms. The next step waits for a timer a day away while
    // events keep being handled.
    EXPECT_TRUE(dialog->m_PlayOnce);
    EXPECT_EQ(dialog->m_ShownFrame, 0);
    // The click and the cancel below must both be handled, proving the dialog answers during the
    // long wait.
    Click(*dialog, IDC_TEMPLATE_PING_PONG);
    EXPECT_FALSE(IsTicked(*dialog, IDC_TEMPLATE_PING_PONG));
    dialog->PressButton(IDCANCEL);
    EXPECT_TRUE(dialog->IsModalEnded());
}

TEST_F(AnimatedTemplateDialogTest, TheCommandLeavesTheSceneItsOwnContext)
{
    HGLRC seenWhileOpen = nullptr;
    // Runs while the command's modal dialog is shown, before the command returns.
    responder.ExpectModalDialog([&](CDialog& shown) {
        EXPECT_EQ(shown.TemplateId(), IDD_SHABLON_ANIM_TEXTYR);
        auto& templates = dynamic_cast<CShablon_Anim_Textyr&>(shown);
        // Draws in the preview, then records which context is current.
        templates.DrawLastFrame();
        // The preview draws with its own context and gives the scene's back.
        seenWhileOpen = wglGetCurrentContext();
        // The scene redraws while the dialog is open, which needs its own context current again.
        dlg->RedrawScene();
        shown.PressButton(IDCANCEL);
    });
    dlg->OnCreateAnimatedTextureTemplate();
    // After drawing in the preview, the current context must already be the scene's.
    EXPECT_EQ(seenWhileOpen, dlg->m_GLContext);
    EXPECT_EQ(wglGetCurrentContext(), dlg->m_GLContext);
    EXPECT_TRUE(responder.AllConsumed());
}

TEST_F(AnimatedTemplateDialogTest, WithoutOpenGLTheCommandSaysSoAndOpensNothing)
{
    // Turned off again before the checks, so a failed check cannot leave later tests without
    // OpenGL.
    platform::test::SimulateMissingOpenGL(true);
    responder.ExpectMessageBox("Не удалось создать окно просмотра OpenGL", IDOK, MB_ICONSTOP);
    dlg->OnCreateAnimatedTextureTemplate();
    platform::test::SimulateMissingOpenGL(false);
    EXPECT_TRUE(responder.AllConsumed());
    // The failed attempt leaves the scene's context current.
    EXPECT_EQ(wglGetCurrentContext(), dlg->m_GLContext);
}

}  // namespace
