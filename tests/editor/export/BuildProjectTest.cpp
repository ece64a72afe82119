// "Собрать проект" as a user meets it: the game folder named after the game
// with its executable, maps.map and exactly the pictures the level names; the
// dialog's refusals, by "Сохранить" and by Enter alike; picture names that
// would leave Textyr or collide refused before anything is written; failures
// told together in one box; the game started in its own folder.
#include "PolygonStreamFixture.h"

#include "export/BuildProject.h"
#include "export/LevelExport.h"
#include "export/Sobrat_Proekt.h"
#include "shell/MaterialTables.h"
#include "platform/Cp1251.h"
#include "platform/Shell.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"
#include "shell/SceneModel.h"
#include "shell/SkeletonTables.h"
#include "support/TestFiles.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The name typed into the dialog; a build under it is expected to give the folder games/Quest and
// the executable Quest.exe inside it.
constexpr char kGameName[] = "Quest";
// A level line that starts with this character carries one picture name in the rest of the line;
// NamedImages keeps only such lines.
constexpr char kNameLineMarker = '!';
// In the C++ literal the four backslashes make two characters, so each picture name in the level
// file starts with Textyr followed by two backslashes.
constexpr char kBuiltNamePrefix[] = "Textyr\\\\";
// How long GameStartsAfterTheBuildInItsOwnFolder waits, in milliseconds, for the started runtime
// to write its file before the comparison runs anyway.
constexpr int kStartWaitMs = 10000;

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // Parents come first, so a picture under a folder that does not exist yet, such as
    // tex/wall.bmp, is written in one call.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The image names of a level file: its name lines, back in UTF-8.
std::vector<std::string> NamedImages(const std::string& level)
{
    std::vector<std::string> names;
    std::istringstream lines(level);
    for (std::string line; std::getline(lines, line);) {
        // Drops a trailing carriage return, so a level written with CRLF line ends yields the same
        // names as one with LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The marker is cut off before converting from CP1251, so the names compare with the UTF-8
        // strings the tests expect.
        if (!line.empty() && line.front() == kNameLineMarker)
            names.push_back(platform::Cp1251ToUtf8(line.substr(1)));
    }
    return names;
}

// Keeps only the bare names of the direct entries, folders included, so the set compares with
// plain names such as wall.bmp or Textyr.
std::set<std::string> FileNamesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Full paths of every entry at any depth; comparing snapshots taken before and after a build finds
// anything written outside the game folder.
std::set<std::string> FilesBelow(const fs::path& folder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files.insert(entry.path().string());
    return files;
}

// Asks the system whether the current user may execute the file; the runtime starts at mode 0644,
// so true shows the build set an execute bit on the copy.
bool Executable(const fs::path& path) { return ::access(path.c_str(), X_OK) == 0; }

class BuildProjectTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        // The working folder and g_EditorFolder are saved here because tests change both, and
        // TearDown puts them back.
        m_EditorFolder = g_EditorFolder;
        m_WorkingFolder = fs::current_path();
        // The process id in the name keeps concurrent runs apart; remove_all clears whatever an
        // earlier run left under that name.
        folder = fs::temp_directory_path() / ("ortavel-build-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "editor");
        fs::create_directories(folder / "games");
        // The build takes its runtime from g_EditorFolder, so pointing it at the temporary editor
        // folder makes every build copy the file written next.
        g_EditorFolder = (folder / "editor").string();
        // A stand-in for the runtime, without its run bit: the build gives it one.
        WriteFile(folder / "editor" / kGameRuntimeName, "the game\n");
        fs::permissions(folder / "editor" / kGameRuntimeName, fs::perms(0644));
    }
    void TearDown() override
    {
        // The working folder is restored before remove_all, because a test may have moved it
        // inside the folder being removed.
        fs::current_path(m_WorkingFolder);
        g_EditorFolder = m_EditorFolder;
        fs::remove_all(folder);
        PolygonStreamFixture::TearDown();
    }

    // A picture file of the test's own, under `relative`; its path.
    std::string Picture(const std::string& relative)
    {
        // The content names its own relative path, so the bytes of a copy show which source file
        // it came from.
        WriteFile(folder / relative, "picture " + relative);
        return (folder / relative).string();
    }

    static void AddTexturedTriangle(const std::string& texture, double x = 0.0)
    {
        // The texture flag and name are stored one slot below the first point number that
        // AddClosedPolygon returns.
        const int first = AddClosedPolygon({{x, 0, 0}, {x + 100, 0, 0}, {x + 100, 100, 0}});
        g_PolygonTextured[first - 1] = 1;
        g_PolygonTexture[first - 1] = texture;
    }

    // A fixed static object: one triangle with `texture` in rows 1..4.
    static void AddTexturedStaticTriangle(const std::string& texture)
    {
        // Row 0 carries the object's texture flag and name; rows 1..4 hold the points, the fourth
        // repeating the first with end mark 1 to close the triangle.
        constexpr int kRows = 5;
        const double corners[][3] = {{0, 0, 50}, {50, 0, 50}, {50, 50, 50}, {0, 0, 50}};
        g_LastStaticObject = 0;
        g_StaticRowCount = kRows;
        g_StaticPointCount.Reallocate(1);
        ReallocateStaticPointTables(kRows, 1);
        g_StaticStatus[0] = STATIC_FIXED;
        g_StaticPointCount[0] = 4;
        for (int k = 1; k <= 4; ++k) {
            g_StaticPointX[k][0] = corners[k - 1][0], g_StaticPointY[k][0] = corners[k - 1][1];
            g_StaticPointZ[k][0] = corners[k - 1][2];
            g_StaticPointEnd[k][0] = k == 4 ? 1 : 0;
        }
        g_StaticPointTextured[0][0] = 1;
        g_StaticPointTexture[0][0] = texture;
    }

    // The dialog filled and accepted with "Сохранить".
    void ExpectDialogAccepted(const std::string& name, const std::string& parent, int runAfter = 0)
    {
        // Everything is captured by value because the lambda runs later, when OnBuildProject opens
        // the dialog; the EXPECT inside fails if Save did not end the dialog.
        responder.ExpectModalDialog([=](CDialog& dialog) {
            dialog.SetDlgItemText(IDC_BUILD_NAME, name);
            dialog.SetDlgItemText(IDC_BUILD_FOLDER, parent);
            dialog.CheckDlgButton(IDC_RUN_AFTER_BUILD, runAfter);
            dialog.PressButton(IDC_BUILD_SAVE);
            EXPECT_TRUE(dialog.IsModalEnded()) << "the dialog refused " << name << " in " << parent;
        });
    }

    // The folder a build is expected to create: the typed parent games joined with the game's
    // name.
    fs::path GameFolder() const { return folder / "games" / kGameName; }

    fs::path folder;
    std::string m_EditorFolder;
    fs::path m_WorkingFolder;
};

TEST_F(BuildProjectTest, BuiltFolderHoldsTheGameTheLevelAndExactlyTheImagesItNames)
{
    const std::string wall = Picture("tex/wall.bmp");
    AddTexturedTriangle(wall);
    // Two polygons naming one picture must still give a single copy in Textyr.
    AddTexturedTriangle(wall, 200);  // one copy, however many polygons name it
    // An untextured polygon; the level still writes a name line for it, which the check below
    // filters out.
    AddClosedPolygon({{0, 200, 0}, {100, 200, 0}, {100, 300, 0}});
    AddTexturedStaticTriangle(Picture("objects/crate.bmp"));
    // Weapon pictures without a controlled object: the level names them all
    // the same, and the game loads those whose flag is set.
    g_ShotTexture = Picture("weapon/shot.bmp");
    // Two explosion slots, the second holding NoTextureSentinel, which must not be copied or
    // counted as a picture.
    g_ExplosionTextureCount = 2;
    g_ExplosionTexture[0] = Picture("weapon/boom1.bmp");
    g_ExplosionTexture[1] = NoTextureSentinel;
    g_FlashTexture = Picture("weapon/flash.bmp");
    ExpectDialogAccepted(kGameName, (folder / "games").string());

    dlg->OnBuildProject();

    // gtest streams the message only on failure, so front() is read only when boxes holds at least
    // one entry.
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.front().text;
    const fs::path game = GameFolder();
    EXPECT_EQ(g_BuildFolder, game.string());
    EXPECT_EQ(g_BuildMode, 0);
    EXPECT_EQ(g_StatusText, "");
    EXPECT_EQ(FileBytes(game / "Quest.exe"), "the game\n");
    EXPECT_TRUE(Executable(game / "Quest.exe"));

    std::set<std::string> named;
    for (const std::string& name : NamedImages(FileBytes(game / kBuiltLevelFileName))) {
        // rfind with position 0 is a starts-with test: every named picture must carry the Textyr
        // prefix.
        ASSERT_EQ(name.rfind(kBuiltNamePrefix, 0), 0u) << name;
        const std::string file = name.substr(std::string(kBuiltNamePrefix).size());
        // The sentinel and kNoTextureName stand for no picture, so they are not counted among the
        // copied files.
        if (file != NoTextureSentinel && file != kNoTextureName)
            named.insert(file);
    }
    const std::set<std::string> expected = {"wall.bmp", "crate.bmp", "shot.bmp", "boom1.bmp", "flash.bmp"};
    // Exactly five: wall.bmp once despite two polygons, no entry for the sentinel slot, nothing
    // for the untextured polygon.
    EXPECT_EQ(named, expected);
    EXPECT_EQ(FileNamesIn(game / "Textyr"), expected);
    // The bytes prove that crate.bmp was copied from objects/crate.bmp.
    EXPECT_EQ(FileBytes(game / "Textyr" / "crate.bmp"), "picture objects/crate.bmp");
}

// The suffix alone is a name like any other: the game's folder takes it and
// its executable gets the suffix once more, which the game's title drops.
TEST_F(BuildProjectTest, AGameNamedTheSuffixAloneIsBuiltInAFolderOfThatName)
{
    ExpectDialogAccepted(kBuiltGameSuffix, (folder / "games").string());

    dlg->OnBuildProject();

    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.front().text;
    const fs::path game = folder / "games" / kBuiltGameSuffix;
    EXPECT_EQ(g_BuildFolder, game.string());
    // The game folder must hold exactly these three entries: the executable, the level and Textyr.
    EXPECT_EQ(FileNamesIn(game), (std::set<std::string>{".exe.exe", kBuiltLevelFileName, "Textyr"}));
    EXPECT_TRUE(Executable(game / ".exe.exe"));
}

TEST_F(BuildProjectTest, NextBuildOffersTheLastGameFolderAndNameAndBuildsInsideIt)
{
    // The trailing separator on the parent must not show in g_BuildFolder, which has to equal
    // GameFolder exactly.
    ExpectDialogAccepted(kGameName, (folder / "games").string() + "/");
    dlg->OnBuildProject();
    ASSERT_TRUE(fs::is_directory(GameFolder()));
    EXPECT_EQ(g_BuildFolder, GameFolder().string());

    // The second dialog offers the last game folder itself as the parent, so pressing Save builds
    // one level deeper, in Quest/Quest.
    responder.ExpectModalDialog([this](CDialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(IDC_BUILD_NAME), kGameName);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_BUILD_FOLDER), GameFolder().string());
        dialog.PressButton(IDC_BUILD_SAVE);
    });
    dlg->OnBuildProject();

    EXPECT_TRUE(fs::exists(GameFolder() / kGameName / "Quest.exe"));
    EXPECT_TRUE(fs::exists(GameFolder() / kGameName / kBuiltLevelFileName));
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.front().text;
}

TEST_F(BuildProjectTest, AfterARefusedOrFailedBuildTheDialogOffersTheTypedFolderAndTheRetryBuildsThere)
{
    struct UnbuiltCase {
        const char* what;
        std::function<void()> spoil;  // makes the first build refused or failed
        std::function<void()> mend;
        std::string box;
    };
    // Taken by reference in the third case's lambdas; it outlives the loop that calls them.
    const fs::path runtime = folder / "editor" / kGameRuntimeName;
    const UnbuiltCase kCases[] = {
        {"not built: the folder to hold the game's is gone", [this] { fs::remove_all(folder / "games"); },
         [this] { fs::create_directories(folder / "games"); },
         "Проект не собран.\nНе удалось создать папку:\n" + GameFolder().string() +
             "\nпуть ведёт в несуществующую папку"},
        {"refused: two pictures of one name",
         [this] {
             // Two different files both named wall.bmp would land on one name in Textyr, so the
             // build is refused.
             AddTexturedTriangle(Picture("one/wall.bmp"));
             AddTexturedTriangle(Picture("two/wall.bmp"), 200);
         },
         [] { ResetDrawingState(); }, "Проект не собран"},
        {"failed: no runtime to copy", [&runtime] { fs::rename(runtime, runtime.string() + ".away"); },
         [&runtime] { fs::rename(runtime.string() + ".away", runtime); }, "Проект собран с ошибками"},
    };
    const std::string parent = (folder / "games").string();
    for (const UnbuiltCase& c : kCases) {
        // Each case starts from an empty games folder and no remembered name or folder, so
        // whatever the second dialog offers comes from that case's first attempt only.
        fs::remove_all(folder / "games");
        fs::create_directories(folder / "games");
        g_BuildName.clear();
        g_BuildFolder.clear();
        c.spoil();
        ExpectDialogAccepted(kGameName, parent);
        responder.ExpectMessageBox(c.box, IDOK, MB_ICONSTOP);
        dlg->OnBuildProject();
        // All expectations consumed means both the dialog and the box were shown.
        ASSERT_TRUE(responder.AllConsumed()) << c.what;
        c.mend();

        // After a refused or failed build the dialog offers the typed parent, not the game folder
        // as after a success.
        responder.ExpectModalDialog([&](CDialog& dialog) {
            EXPECT_EQ(dialog.GetDlgItemText(IDC_BUILD_NAME), kGameName) << c.what;
            EXPECT_EQ(dialog.GetDlgItemText(IDC_BUILD_FOLDER), parent) << c.what;
            dialog.PressButton(IDC_BUILD_SAVE);
        });
        dlg->OnBuildProject();

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        EXPECT_TRUE(fs::exists(GameFolder() / "Quest.exe")) << c.what;
        // Had the retry been offered the game folder, it would have built in Quest/Quest.
        EXPECT_FALSE(fs::exists(GameFolder() / kGameName)) << c.what << ": built one folder too deep";
        EXPECT_EQ(g_BuildFolder, GameFolder().string()) << c.what;
    }
}

TEST_F(BuildProjectTest, DialogRefusesANameOrFolderThatCannotHoldTheGameWithSaveAndEnterAlike)
{
    struct RefusedCase {
        const char* name;
        const char* parent;
        const char* box;
    };
    const std::string unusable = "не может содержать символы";
    const RefusedCase kCases[] = {
        {"", "/tmp", "Введите имя проекта."},       {"Quest", "", "Выберите каталог для сохранения."},
        {"a/b", "/tmp", unusable.c_str()},          {"a\\b", "/tmp", unusable.c_str()},
        {".", "/tmp", unusable.c_str()},            {"..", "/tmp", unusable.c_str()},
    };
    // Each refusal is tried with Save and with IDOK, which Enter triggers; the cast gives the
    // braced list one element type, int.
    for (const int button : {static_cast<int>(IDC_BUILD_SAVE), IDOK}) {
        for (const RefusedCase& c : kCases) {
            responder.ExpectModalDialog([&](CDialog& dialog) {
                dialog.SetDlgItemText(IDC_BUILD_NAME, c.name);
                dialog.SetDlgItemText(IDC_BUILD_FOLDER, c.parent);
                // The box is expected inside the dialog lambda, right before the press, so each
                // case matches its own box; Cancel then closes the dialog still open.
                responder.ExpectMessageBox(c.box, IDOK, MB_ICONSTOP);
                dialog.PressButton(button);
                EXPECT_FALSE(dialog.IsModalEnded()) << "accepted " << c.name << " in " << c.parent;
                dialog.PressButton(IDCANCEL);
            });
            dlg->OnBuildProject();
            EXPECT_TRUE(responder.AllConsumed()) << c.name << " in " << c.parent << " by " << button;
        }
    }
    // After all twelve refusals nothing has been remembered as the last name or folder.
    EXPECT_EQ(g_BuildName, "");
    EXPECT_EQ(g_BuildFolder, "");
}

TEST_F(BuildProjectTest, BrowsingKeepsTheTypedNameAndPutsTheChosenFolderInTheField)
{
    responder.ExpectModalDialog([this](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_BUILD_NAME, kGameName);
        // The folder dialog's answer is queued before Browse is pressed, which consumes it.
        responder.ExpectFolderDialog((folder / "games").string());
        dialog.PressButton(IDC_BUILD_BROWSE);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_BUILD_NAME), kGameName);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_BUILD_FOLDER), (folder / "games").string());
        dialog.PressButton(IDC_BUILD_SAVE);
    });

    dlg->OnBuildProject();

    // Save after browsing builds in the chosen folder.
    EXPECT_TRUE(fs::exists(GameFolder() / kBuiltLevelFileName));
}

TEST_F(BuildProjectTest, CraftedTexturePathCannotWriteOutsideTheGameFolder)
{
    // "..\..\x.bmp" from the folder a/b/c names a/x.bmp.
    const std::string outside = Picture("a/x.bmp");
    fs::create_directories(folder / "a" / "b" / "c");
    // The texture path is relative and uses backslashes; from a/b/c it resolves to a/x.bmp, which
    // the build must copy into Textyr as x.bmp.
    fs::current_path(folder / "a" / "b" / "c");
    AddTexturedTriangle("..\\..\\x.bmp");
    // Snapshot of every path before the build; afterwards each path must be in it or start with
    // the game folder's path.
    const std::set<std::string> before = FilesBelow(folder);
    ExpectDialogAccepted(kGameName, (folder / "games").string());

    dlg->OnBuildProject();

    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.front().text;
    EXPECT_EQ(FileBytes(GameFolder() / "Textyr" / "x.bmp"), "picture a/x.bmp");
    for (const std::string& file : FilesBelow(folder))
        EXPECT_TRUE(before.count(file) || file.rfind(GameFolder().string(), 0) == 0) << "written outside: " << file;
}

TEST_F(BuildProjectTest, PicturesThatWouldCollideOrLeaveTextyrAreRefusedBeforeAnythingIsWritten)
{
    struct RefusedCase {
        std::vector<std::string> textures;
        std::vector<std::string> named;  // in the box
    };
    // Cases: one base name in two folders, with either separator; a path ending in a separator,
    // with no file name; a last part of .. or ., which would name a folder instead of a file in
    // Textyr.
    const RefusedCase kCases[] = {
        {{"/one/wall.bmp", "/two/wall.bmp"}, {"/one/wall.bmp", "/two/wall.bmp"}},
        {{"C:\\tex\\wall.bmp", "C:/other/wall.bmp"}, {"C:\\tex\\wall.bmp", "C:/other/wall.bmp"}},
        {{"C:\\tex\\"}, {"C:\\tex\\"}},
        {{"C:\\tex\\.."}, {"C:\\tex\\.."}},
        {{"/tex/."}, {"/tex/."}},
    };
    // With the name and folder set directly, BuildGame runs without the dialog.
    g_BuildName = kGameName;
    g_BuildFolder = GameFolder().string();
    for (const RefusedCase& c : kCases) {
        // Clears the previous case's polygons, so each case is refused for its own textures only.
        ResetDrawingState();
        for (std::size_t k = 0; k < c.textures.size(); ++k)
            AddTexturedTriangle(c.textures[k], 200.0 * static_cast<double>(k));
        responder.ExpectMessageBox("Проект не собран", IDOK, MB_ICONSTOP);

        EXPECT_FALSE(dlg->BuildGame()) << c.textures.front();

        ASSERT_FALSE(responder.boxes.empty());
        for (const std::string& path : c.named)
            EXPECT_NE(responder.boxes.back().text.find(path), std::string::npos) << path;
        // A refusal happens before anything is written, so the game folder is never created.
        EXPECT_FALSE(fs::exists(GameFolder())) << c.textures.front();
    }
    // The same file written with either separator is one picture.
    ResetDrawingState();
    AddTexturedTriangle(Picture("tex/wall.bmp"));
    // The same file with its separators normalized counts as one picture, so this build succeeds.
    AddTexturedTriangle(NormalizeSeparators(Picture("tex/wall.bmp")), 200);
    EXPECT_TRUE(dlg->BuildGame());
}

TEST_F(BuildProjectTest, FailuresAreToldTogetherInOneBoxAndTheGameIsNotStarted)
{
    const std::string missing = (folder / "tex" / "gone.bmp").string();
    AddTexturedTriangle(missing);
    // Two failures at once: a missing picture and no runtime to copy.
    fs::remove(folder / "editor" / kGameRuntimeName);
    g_BuildName = kGameName;
    g_BuildFolder = GameFolder().string();
    // The run option is on, yet the game must not start after a failed build.
    g_RunAfterBuild = 1;
    responder.ExpectMessageBox("Проект собран с ошибками", IDOK, MB_ICONSTOP);

    EXPECT_FALSE(dlg->BuildGame());

    ASSERT_EQ(responder.boxes.size(), 1u);
    const std::string& box = responder.boxes.front().text;
    EXPECT_NE(box.find(missing), std::string::npos) << box;
    EXPECT_NE(box.find(kGameRuntimeName), std::string::npos) << box;
    // The level is still written although other parts failed.
    EXPECT_TRUE(fs::exists(GameFolder() / kBuiltLevelFileName)) << "what could be built was built";
    EXPECT_EQ(g_StatusText, "");
}

TEST_F(BuildProjectTest, GameStartsAfterTheBuildInItsOwnFolder)
{
    // A runtime that tells where it was started.
    WriteFile(folder / "editor" / kGameRuntimeName, "#!/bin/sh\npwd -P > started.txt\n");
    ExpectDialogAccepted(kGameName, (folder / "games").string(), 1);

    dlg->OnBuildProject();

    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.front().text;
    const fs::path started = GameFolder() / "started.txt";
    // The game starts on its own, so the loop pumps events in 10 ms steps until started.txt has
    // content or the deadline passes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartWaitMs);
    while (FileBytes(started).empty() && std::chrono::steady_clock::now() < deadline)
        platform::test::PumpEvents(10);
    // pwd -P resolves symbolic links, so the expected path is the canonical game folder.
    EXPECT_EQ(FileBytes(started), fs::canonical(GameFolder()).string() + "\n");
    EXPECT_EQ(g_RunAfterBuild, 1);
}

TEST(BuildPaths, ACopyLiesStrictlyBelowItsFolder)
{
    struct InsideCase {
        const char* path;
        const char* folder;
        bool inside;
    };
    // A trailing separator on the folder changes nothing; .. leading out, the folder itself and a
    // sibling such as Textyr2 whose name starts the same are outside; . segments are ignored;
    // backslashes count as separators.
    const InsideCase kCases[] = {
        {"/g/Quest/Textyr/x.bmp", "/g/Quest/Textyr", true},  {"/g/Quest/Textyr/x.bmp", "/g/Quest/Textyr/", true},
        {"/g/Quest/Textyr/../x.bmp", "/g/Quest/Textyr", false}, {"/g/Quest/Textyr", "/g/Quest/Textyr", false},
        {"/g/Quest/Textyr2/x.bmp", "/g/Quest/Textyr", false},  {"/g/Quest/Textyr/./x.bmp", "/g/Quest/Textyr", true},
        {"\\g\\Quest\\Quest.exe", "/g/Quest", true},
    };
    for (const InsideCase& c : kCases)
        EXPECT_EQ(LiesInsideFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

TEST(BuildPaths, GameFolderJoinsTheParentAndTheNameWithOneSeparator)
{
    // Backslashes become forward slashes, the parent's trailing separators collapse into one, and
    // the root / is not doubled.
    EXPECT_EQ(GameFolderPath("D:\\Games", "Quest"), "D:/Games/Quest");
    EXPECT_EQ(GameFolderPath("/games//", "Quest"), "/games/Quest");
    EXPECT_EQ(GameFolderPath("/", "Quest"), "/Quest");
}

}  // namespace
