/*
 * Drives game startup and shutdown through the runtime's entry points. Most tests write a level
 * into a scratch folder, start the game with a box recorder in place, and check the window, view,
 * display mode or error box. They then press Escape and run the message loop until it returns.
 * WriteLevel rewrites chosen numbers on the fixture level's first line, so settings such as full
 * screen or the resolution index can vary without extra fixtures. The tests share the runtime's
 * globals: SetUp marks the run as a built game and TearDown clears any frame clock a test
 * installed. The path, title and resolution helpers are checked apart from any window, against
 * tables of cases.
 */
#include "runtime/BoxRecorder.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include "platform/Shell.h"
#include "platform/sdl/testing/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>  // the program's own name
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Path of the fixture level that WriteLevel copies and edits.
const std::string kMinimalLevel = std::string(ORTAVEL_FIXTURES) + "/levels/minimal.tst";

// Positions of the game settings among the first line's numbers.
constexpr int kResolutionIndexToken = 6;
constexpr int kFullScreenToken = 11;
// In the tests both settings are 0 or 1, written as whole numbers into the level's first line.
constexpr int kChangeResolutionInWindowToken = 12;

// Binary mode keeps line ends as stored, so the rest of a rewritten level matches the fixture byte
// for byte. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A scratch folder of its own for each test, removed at the end.
class ScratchFolder {
public:
    // The folder is named only by the process id, so every ScratchFolder in one run has the same
    // path and tests use one at a time. Removing it first clears anything a previous run with the
    // same id left behind.
    ScratchFolder() : m_path(fs::temp_directory_path() / ("ortavel-runtime-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~ScratchFolder() { fs::remove_all(m_path); }
    std::string Path(const std::string& name) const { return (m_path / name).string(); }
    std::string Folder() const { return m_path.string(); }

private:
    fs::path m_path;
};

// The minimal level with some of its settings changed, by token position.
std::string WriteLevel(const ScratchFolder& folder, const std::map<int, int>& settings)
{
    // Only the first line is split into whitespace-separated tokens. Each setting replaces the
    // token at its position, so {{11, 1}} turns the twelfth number into 1, and a position past the
    // last token throws from at().
    std::string text = ReadAll(kMinimalLevel);
    const std::size_t lineEnd = text.find('\n');
    std::istringstream header(text.substr(0, lineEnd));
    std::vector<std::string> tokens;
    for (std::string token; header >> token;)
        tokens.push_back(token);
    for (const auto& [position, value] : settings)
        tokens.at(static_cast<std::size_t>(position)) = std::to_string(value);
    std::string line;
    for (const std::string& token : tokens)
        line += token + " ";
    const std::string path = folder.Path("level.tst");
    // substr(lineEnd) starts at the newline itself, so everything after the first line follows
    // unchanged.
    std::ofstream(path, std::ios::binary) << line << text.substr(lineEnd);
    return path;
}

// An ASSERT inside a void helper ends only the helper, not the calling test.
void PressEsc() { ASSERT_TRUE(platform::InjectKey(g_GameWindow, "Escape", true)); }

int g_frames = 0;
double CountingClock()
{
    // Each read of the clock adds 1 ms past 1000, so g_frames counts how often the runtime read
    // it; the first test takes that as the number of frames run.
    ++g_frames;
    return 1000.0 + g_frames;
}

class GameStartupTest : public testing::Test {
protected:
    void SetUp() override { g_BuiltGame = 1; }  // the test build would look for its font
    // Drops the clock a test installed so it cannot reach later tests.
    void TearDown() override { SetFrameClockSource(nullptr); }
};

TEST_F(GameStartupTest, EscEndsTheLoopAndNoFrameRunsAfterIt)
{
    ScratchFolder folder;
    const std::string level = WriteLevel(folder, {});
    BoxRecorder noBoxes;
    g_frames = 0;
    SetFrameClockSource(CountingClock);
    // The window must exist before PressEsc, which sends its key to g_GameWindow.
    ASSERT_TRUE(StartGame(level, SW_SHOWNORMAL));
    PressEsc();

    // The loop returns 0 after Escape and has already released the GL context by then.
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(g_GameGLContext, nullptr);
    // After the loop has ended, neither a direct RunFrame nor paint and size messages may read the
    // frame clock again.
    const int framesAtExit = g_frames;
    RunFrame();
    SendMessage(g_GameWindow, WM_PAINT, 0, 0);
    SendMessage(g_GameWindow, WM_SIZE, 0, MAKELPARAM(300, 200));
    EXPECT_EQ(g_frames, framesAtExit);

    ExitGame();      // the second exit
    CloseGameWindow();  // and the destroy message's
    MSG message;
    // Drains the whole queue; a WM_QUIT still in it would mean the repeated exit or the close
    // posted one more.
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        EXPECT_NE(message.message, WM_QUIT) << "a second exit posted a second quit";
}

TEST_F(GameStartupTest, RunGameAnswersZeroAfterEsc)
{
    ScratchFolder folder;
    const std::string level = WriteLevel(folder, {});
    BoxRecorder noBoxes;
    // Escape is injected before any window exists. RunGame must still return 0 and leave no live
    // window behind.
    platform::InjectKey(nullptr, "Escape", true);
    EXPECT_EQ(RunGame(level, SW_SHOWNORMAL), 0);
    EXPECT_FALSE(IsWindow(g_GameWindow));
}

TEST_F(GameStartupTest, AMissingOrDamagedLevelShowsAStopBoxNamingItsWholePathAndEndsWithAnError)
{
    // The box names where the file was looked for, even where the program
    // looks in its working folder, and is captioned as the window would have
    // been titled: a built game with its own name.
    struct Case {
        int builtGame;
        const char* levelText;  // nullptr: no file
        std::string text;
        std::string caption;
    };
    ScratchFolder folder;
    const std::string workingFolder = GetCurrentDirectory();
    // The scratch folder becomes the working folder, so a built game's relative maps.map is looked
    // for there.
    ASSERT_TRUE(SetCurrentDirectory(folder.Folder()));
    // canonical resolves links in the temp path, so the expected text matches the absolute path
    // the box reports.
    const std::string gameLevel = fs::canonical(folder.Folder()).string() + "/maps.map";
    // Three cases: the test build with no file, looked for under the module folder; a built game
    // with no file; and a built game with a file holding only "7" and a line end, which exists but
    // is damaged.
    const Case kCases[] = {
        {0, nullptr, "Не удаётся прочитать файл уровня " + GetModuleFolder() + "/temp/Test.tst.", "Test"},
        {1, nullptr, "Не удаётся прочитать файл уровня " + gameLevel + ".", program_invocation_short_name},
        {1, "7 \n",
         "Файл уровня " + gameLevel + " повреждён: раздел «заголовок»: точки уровня: файл обрывается раньше "
         "объявленных записей (строка 1).",
         program_invocation_short_name},
    };
    for (const Case& c : kCases) {
        // Every case starts with no file, so a file written for an earlier case cannot be read.
        fs::remove(folder.Path("maps.map"));
        if (c.levelText)
            std::ofstream(folder.Path("maps.map"), std::ios::binary) << c.levelText;
        g_BuiltGame = c.builtGame;
        // A fresh recorder for each case, so boxes holds only this case's box.
        BoxRecorder recorder(1);

        // WinMain must fail with a nonzero result and leave neither a window nor a GL context.
        EXPECT_NE(WinMain(SW_SHOWNORMAL), 0) << c.text;

        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].text, c.text);
        EXPECT_EQ(recorder.boxes[0].caption, c.caption);
        EXPECT_EQ(recorder.boxes[0].Icon(), MB_ICONSTOP);
        EXPECT_EQ(g_GameWindow, nullptr);
        EXPECT_EQ(g_GameGLContext, nullptr);
    }
    SetCurrentDirectory(workingFolder);
}

TEST(LevelFilePath, ComesFromTheExecutablesFolderOrTheWorkingFolder)
{
    // The test build joins the given folder with temp/Test.tst and keeps non-ASCII folder names
    // intact. A built game uses the relative maps.map, which is resolved against the working
    // folder.
    EXPECT_EQ(LevelFilePath(0, "/opt/Ortavel"), "/opt/Ortavel/temp/Test.tst");
    EXPECT_EQ(LevelFilePath(0, "/home/игрок/Ortavel"), "/home/игрок/Ortavel/temp/Test.tst");
    EXPECT_EQ(LevelFilePath(1, "/opt/Ortavel"), "maps.map");
}

TEST(GameWindowTitle, IsTestForTheTestBuildAndTheGamesNameForABuiltGame)
{
    struct TitleCase {
        int builtGame;
        const char* executable;
        const char* title;
    };
    // For a built game one trailing .exe is removed: Quest.exe.exe becomes Quest.exe, and shab.sha
    // keeps its whole name. The test build is titled Test whatever the executable is called.
    const TitleCase kCases[] = {
        {0, "Test.exe", "Test"},      {0, "runtime_tests", "Test"}, {1, "Quest.exe", "Quest"},
        {1, "Моя игра.exe", "Моя игра"}, {1, "shab.sha", "shab.sha"}, {1, "Quest.exe.exe", "Quest.exe"},
        // The suffix alone names no game: the title keeps it rather than being empty.
        {1, ".exe", ".exe"},          {1, ".exe.exe", ".exe"},
    };
    for (const TitleCase& c : kCases)
        EXPECT_EQ(GameWindowTitle(c.builtGame, c.executable), c.title) << c.builtGame << " " << c.executable;
}

// Run as a built game, this program is the game named after its executable.
TEST_F(GameStartupTest, ABuiltGamesWindowIsTitledWithTheGamesName)
{
    ScratchFolder folder;
    const std::string level = WriteLevel(folder, {});
    BoxRecorder noBoxes;

    ASSERT_TRUE(StartGame(level, SW_SHOWNORMAL));

    // SetUp made this a built game, so the title is the running executable's short name.
    EXPECT_EQ(platform::WindowTitle(g_GameWindow), program_invocation_short_name);
    // Each windowed test ends with Escape, the message loop and CloseGameWindow, in that order.
    PressEsc();
    RunMessageLoop();
    CloseGameWindow();
}

TEST_F(GameStartupTest, TestBuildLoadsItsFontFromTheWorkingFolder)
{
    ScratchFolder folder;
    const std::string level = WriteLevel(folder, {});
    // The font is copied beside the level and the folder is made current, because the test build
    // (g_BuiltGame 0) is expected to load it from the working folder.
    fs::copy_file(std::string(ORTAVEL_RUNTIME_RESOURCES) + "/Font.bmp", folder.Path("Font.bmp"));
    const std::string workingFolder = GetCurrentDirectory();
    ASSERT_TRUE(SetCurrentDirectory(folder.Folder()));
    g_BuiltGame = 0;
    BoxRecorder noBoxes;

    ASSERT_TRUE(StartGame(level, SW_SHOWNORMAL));
    PressEsc();
    RunMessageLoop();
    CloseGameWindow();
    SetCurrentDirectory(workingFolder);
}

struct DisplayCase {
    int fullScreen;
    int changeInWindow;
    bool changed;
};

TEST_F(GameStartupTest, OnlyAFullScreenGameChangesTheDisplayMode)
{
    // Only the full-screen flag decides; the in-window change flag never changes the mode.
    const DisplayCase kCases[] = {{0, 0, false}, {0, 1, false}, {1, 0, true}, {1, 1, true}};
    DEVMODE desktop;
    // The desktop mode is read first, so each case can check that the game put it back.
    ASSERT_TRUE(EnumDisplaySettings(nullptr, ENUM_CURRENT_SETTINGS, &desktop));
    for (const DisplayCase& c : kCases) {
        ScratchFolder folder;
        const std::string level = WriteLevel(
            folder, {{kFullScreenToken, c.fullScreen}, {kChangeResolutionInWindowToken, c.changeInWindow},
                     {kResolutionIndexToken, 3}});
        BoxRecorder noBoxes;
        ASSERT_TRUE(StartGame(level, SW_SHOWNORMAL));
        EXPECT_EQ(g_DisplayModeChanged, c.changed) << c.fullScreen << c.changeInWindow;
        PressEsc();
        RunMessageLoop();
        CloseGameWindow();

        DEVMODE after;
        ASSERT_TRUE(EnumDisplaySettings(nullptr, ENUM_CURRENT_SETTINGS, &after));
        EXPECT_EQ(after.dmPelsWidth, desktop.dmPelsWidth);
        EXPECT_EQ(after.dmPelsHeight, desktop.dmPelsHeight);
        // Once the window is closed the flag must be false again.
        EXPECT_FALSE(g_DisplayModeChanged);
    }
}

TEST_F(GameStartupTest, WindowedGameStartsSmallInTheMiddleOfTheScreen)
{
    ScratchFolder folder;
    // A windowed game gets a 200x150 client area, centred on the screen. On a 1920x1080 screen its
    // origin is (960 - 100, 540 - 75) = (860, 465).
    const std::string level = WriteLevel(folder, {{kFullScreenToken, 0}, {kChangeResolutionInWindowToken, 1}});
    BoxRecorder noBoxes;
    ASSERT_TRUE(StartGame(level, SW_SHOWNORMAL));

    CRect client;
    GetClientRect(g_GameWindow, &client);
    CPoint origin;
    ClientToScreen(g_GameWindow, &origin);
    EXPECT_EQ(client.Size(), CSize(200, 150));
    EXPECT_EQ(origin, CPoint(GetSystemMetrics(SM_CXSCREEN) / 2 - 100, GetSystemMetrics(SM_CYSCREEN) / 2 - 75));
    EXPECT_EQ(g_HalfClientWidth, 100.0);
    EXPECT_EQ(g_HalfClientHeight, 75.0);

    PressEsc();
    RunMessageLoop();
    CloseGameWindow();
}

TEST_F(GameStartupTest, ShownGameHasItsPerspectiveWithoutAnyResize)
{
    ScratchFolder folder;
    const std::string level = WriteLevel(folder, {});
    BoxRecorder noBoxes;
    // The halves are zeroed first, so the 100 and 75 seen after start can only come from setting
    // up the shown window, with no resize.
    g_HalfClientWidth = g_HalfClientHeight = 0.0;
    ASSERT_TRUE(StartGame(level, SW_SHOWNORMAL));

    GLdouble projection[16] = {};
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A perspective divides by depth: -1 where the identity holds 0.
    EXPECT_EQ(projection[11], -1.0);
    // The viewport covers the whole 200x150 client area.
    EXPECT_EQ(viewport[2], 200);
    EXPECT_EQ(viewport[3], 150);
    EXPECT_EQ(g_HalfClientWidth, 100.0);
    EXPECT_EQ(g_HalfClientHeight, 75.0);

    PressEsc();
    RunMessageLoop();
    CloseGameWindow();
}

TEST_F(GameStartupTest, MouseBaselineIsInClientCoordinates)
{
    ScratchFolder folder;
    const std::string level = WriteLevel(folder, {});
    BoxRecorder noBoxes;
    const CPoint screenCentre(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
    // The cursor is at the screen centre before start. On 1920x1080 with the client at (860, 465),
    // the expected baseline is (960, 540) - (860, 465) = (100, 75), the client's centre.
    SetCursorPos(screenCentre.x, screenCentre.y);

    ASSERT_TRUE(StartGame(level, SW_SHOWNORMAL));
    CPoint origin;
    ClientToScreen(g_GameWindow, &origin);
    EXPECT_EQ(CPoint(g_MouseLookX, g_MouseLookY), screenCentre - origin);
    EXPECT_EQ(CPoint(g_MouseLookPrevX, g_MouseLookPrevY), screenCentre - origin);

    PressEsc();
    RunMessageLoop();
    CloseGameWindow();
}

TEST_F(GameStartupTest, ResizeToZeroHeightKeepsTheHalfAtZero)
{
    ScratchFolder folder;
    const std::string level = WriteLevel(folder, {});
    BoxRecorder noBoxes;
    ASSERT_TRUE(StartGame(level, SW_SHOWNORMAL));

    // With height 0 the width still halves to 150, the stored half height stays 0, and the GL
    // viewport gets height 1 instead.
    ReshapeView(300, 0);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(g_HalfClientWidth, 150.0);
    EXPECT_EQ(g_HalfClientHeight, 0.0);
    EXPECT_EQ(viewport[3], 1);

    PressEsc();
    RunMessageLoop();
    CloseGameWindow();
}

TEST(ResolutionOfIndex, GivesTheTableSizesAndNothingOutsideIt)
{
    struct Case {
        int index;
        bool known;
        CSize size;
    };
    // Indices 0 through 6 are known; 7 and -1 return false, and the size is compared only for
    // known indices.
    const Case kCases[] = {{0, true, {320, 200}},  {3, true, {640, 480}}, {5, true, {1024, 768}},
                           {6, true, {1280, 1024}}, {7, false, {}},        {-1, false, {}}};
    for (const Case& c : kCases) {
        CSize size;
        EXPECT_EQ(ResolutionOfIndex(c.index, size), c.known) << c.index;
        if (c.known) {
            EXPECT_EQ(size, c.size) << c.index;
        }
    }
}

}  // namespace
