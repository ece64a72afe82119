/*
 * Checks the desktop-style common dialogs built on Qt: parsing the filter strings, matching names,
 * adding a default extension, and the file, colour and folder dialogs and message boxes. Some
 * tests answer the dialogs through ScriptedResponder, which never shows a window; the real-dialog
 * tests start a ModalDriver before DoModal, and it acts on the window once it opens. The
 * real-dialog tests also check that every visible text is Russian whatever the locale.
 * RealFileDialogTest gives those tests a folder of this process's own.
 */
#include "platform/qt/CommonDialogs.h"
#include "platform/MessageBox.h"
#include "platform/qt/testing/ModalDriver.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::test::ModalDriver;

// Filters follow the desktop form of description and pattern pairs split by "|" and ended by "||";
// the spaces around the patterns are part of the test.
constexpr const char* kProjectFilter = "Проект (*.orv*)| *.orv* ||";
constexpr const char* kBitmapFilter = "Файлы с расширением (*.bmp*)| *.bmp* ||";

TEST(CommonDialogsTest, WindowsFiltersBecomeQtNameFilters)
{
    struct FilterCase {
        std::string filter;
        std::vector<std::string> qtFilters;
    };
    const FilterCase kCases[] = {
        {kProjectFilter, {"Проект (*.orv*)"}},
        {kBitmapFilter, {"Файлы с расширением (*.bmp*)"}},
        {"Проект (*.orv*)| *.orv* |Картинки|*.bmp; *.JPG |||", {"Проект (*.orv*)", "Картинки (*.bmp *.JPG)"}},
        {"Пустой| |Все файлы (*.*)|*.*||", {"Все файлы (*.*)"}},
        {"", {}},
    };
    for (const FilterCase& c : kCases) {
        std::vector<std::string> converted;
        for (const platform::FileFilter& entry : platform::ParseFileFilter(c.filter))
            converted.push_back(platform::QtNameFilter(entry));
        EXPECT_EQ(converted, c.qtFilters) << c.filter;
    }
}

// "*.orv*" keeps its trailing wildcard: it lists the project files in any
// case, and also names that merely begin their extension with "orv".
TEST(CommonDialogsTest, FilterPatternsMatchWholeNamesWithoutRegardToCase)
{
    struct MatchCase {
        const char* filter;
        const char* name;
        bool listed;
    };
    const MatchCase kCases[] = {
        {kProjectFilter, "a.orv", true},   {kProjectFilter, "A.ORV", true},  {kProjectFilter, "a.orvx", true},
        {kProjectFilter, "a.bmp", false},  {kProjectFilter, "orv", false},   {kProjectFilter, "a.orv/x", false},
        {kBitmapFilter, "Стена.BMP", true}, {kBitmapFilter, "a.orv", false},
    };
    for (const MatchCase& c : kCases) {
        const std::vector<platform::FileFilter> entries = platform::ParseFileFilter(c.filter);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(platform::FileFilterMatches(entries[0], c.name), c.listed) << c.filter << " / " << c.name;
    }
}

TEST(CommonDialogsTest, DefaultExtensionIsAppendedOnlyToNamesWithoutOne)
{
    struct ExtensionCase {
        const char* typed;
        const char* defaultExt;
        const char* result;
    };
    const ExtensionCase kCases[] = {
        {"/w/level", "orv", "/w/level.orv"},  {"/w/level.orv", "orv", "/w/level.orv"},
        {"/w/level.txt", "orv", "/w/level.txt"}, {"/w.d/level", "orv", "/w.d/level.orv"},
        {"/w/pic", "*", "/w/pic"},            {"/w/pic", "", "/w/pic"},
    };
    for (const ExtensionCase& c : kCases)
        EXPECT_EQ(platform::WithDefaultExtension(c.typed, c.defaultExt), c.result) << c.typed << " + " << c.defaultExt;
}

TEST(CommonDialogsTest, ResponderChoosesTheFileAndTheDialogSplitsItsPath)
{
    ScriptedResponder responder;
    responder.ExpectFileDialog("/home/user/levels/first");
    CFileDialog dialog(FALSE, "orv", "*.orv*", 0, kProjectFilter);

    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The responder's answer gets the default extension, and the getters split that final path:
    // the extension and title have no dot, and the folder has no trailing slash.
    EXPECT_EQ(dialog.GetPathName(), "/home/user/levels/first.orv");
    EXPECT_EQ(dialog.GetFileName(), "first.orv");
    EXPECT_EQ(dialog.GetFileExt(), "orv");
    EXPECT_EQ(dialog.GetFileTitle(), "first");
    EXPECT_EQ(dialog.GetFolderPath(), "/home/user/levels");
}

TEST(CommonDialogsTest, ResponderCancelsEveryKindOfDialog)
{
    ScriptedResponder responder;
    responder.ExpectFileDialogCancel();
    responder.ExpectColorDialogCancel();

    CFileDialog file(TRUE, "*", "*.bmp*", 0, kBitmapFilter);
    EXPECT_EQ(file.DoModal(), IDCANCEL);
    // A cancelled file dialog reports an empty path, and a cancelled colour dialog keeps the
    // colour it started with.
    EXPECT_EQ(file.GetPathName(), "");

    CColorDialog color(RGB(1, 2, 3));
    EXPECT_EQ(color.DoModal(), IDCANCEL);
    EXPECT_EQ(color.GetColor(), RGB(1, 2, 3));
}

TEST(CommonDialogsTest, ResponderChoosesColourAndFolder)
{
    ScriptedResponder responder;
    responder.ExpectColorDialog(RGB(10, 20, 30));
    responder.ExpectFolderDialog("/home/user/game");

    CColorDialog color(RGB(255, 255, 255));
    EXPECT_EQ(color.DoModal(), IDOK);
    EXPECT_EQ(color.GetColor(), RGB(10, 20, 30));

    // BrowseForFolder reads the string as the starting folder and overwrites it with the one
    // chosen.
    std::string folder = "/tmp";
    EXPECT_TRUE(BrowseForFolder(nullptr, "Папка игры", folder));
    EXPECT_EQ(folder, "/home/user/game");
}

class RealFileDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Of this run alone: the suite also runs beside itself under another locale.
        m_folder = std::filesystem::path(testing::TempDir()) / ("ortavel_file_dialog_" + std::to_string(getpid()));
        // Removing first clears anything an earlier run with the same process id left behind.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
};

TEST_F(RealFileDialogTest, SaveDialogAppendsTheDefaultExtensionToATypedName)
{
    ModalDriver driver;
    // The driver types the bare name into the real save dialog; the result shows the dialog's
    // title and the added ".orv".
    driver.ChooseFile((m_folder / "level").string());
    CFileDialog dialog(FALSE, "orv", "*.orv*", 0, kProjectFilter);

    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.Succeeded());
    EXPECT_EQ(driver.SeenTitle(), "Сохранить как");
    EXPECT_EQ(dialog.GetPathName(), (m_folder / "level.orv").string());
}

TEST_F(RealFileDialogTest, EscapeCancelsTheOpenDialog)
{
    ModalDriver driver;
    driver.PressKey(VK_ESCAPE);
    CFileDialog dialog(TRUE, "*", "*.bmp*", 0, kBitmapFilter);

    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.SeenTitle(), "Открыть");
    EXPECT_EQ(dialog.GetPathName(), "");
}

// Return on the pattern narrows the list and keeps the dialog open, so only
// the second driver's Escape ends it.
TEST_F(RealFileDialogTest, APatternStartsInTheNameFieldAndIsNeverTakenAsTheAnswer)
{
    ModalDriver accept;
    // Both drivers are set up before DoModal; `cancel` waits for `accept` to act, so Escape always
    // comes after Return.
    accept.PressKey(VK_RETURN);
    ModalDriver cancel;
    cancel.WaitFor([&] { return accept.Acted(); });
    cancel.PressKey(VK_ESCAPE);
    CFileDialog dialog(TRUE, "*", "*.bmp*", 0, kBitmapFilter);

    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // SeenText shows that the name field started out holding the pattern.
    EXPECT_EQ(accept.SeenText(), "*.bmp*");
    EXPECT_TRUE(cancel.Acted());
    EXPECT_EQ(dialog.GetPathName(), "");
}

// The file lists' details read in Russian whatever the system's locale (the
// suite also runs under an English one): a folder's type, a file's size and
// type, and each date, in the file dialogs and the folder browser. A size
// takes the next unit from its first whole one on: 1023 bytes stay bytes.
TEST_F(RealFileDialogTest, TheFileListsDetailsReadInRussian)
{
    std::tm stamp{};
    // The year is counted from 1900 and the month from zero, which gives the day and month shown
    // in the expected rows.
    stamp.tm_year = 2026 - 1900, stamp.tm_mon = 11, stamp.tm_mday = 16, stamp.tm_hour = 17, stamp.tm_min = 22;
    // -1 lets mktime decide on daylight saving itself, so the local time read back is 17:22.
    stamp.tm_isdst = -1;
    const std::time_t when = std::mktime(&stamp);
    const utimbuf times{when, when};
    const std::filesystem::path folder = m_folder / "textures";
    // The files are written beside this folder, not into it, so its stamp is not changed after
    // utime sets it.
    std::filesystem::create_directory(folder);
    ASSERT_EQ(utime(folder.c_str(), &times), 0);
    struct SizeCase {
        const char* name;
        std::size_t bytes;
        const char* shown;
    };
    // A size gets its unit once it reaches one whole unit, shown with two decimals and a comma:
    // 1536 / 1024 = 1.5 gives "1,50 КБ", while 1023 stays in bytes.
    const SizeCase kSizes[] = {
        {"stone.bmp", 1536, "1,50 КБ"},
        {"brick.bmp", 1024, "1,00 КБ"},
        {"sand.bmp", 1023, "1023 байт"},
        {"sky.bmp", 1024 * 1024, "1,00 МБ"},
    };
    using Rows = std::vector<std::vector<std::string>>;
    // A folder's row has an empty size column.
    const std::vector<std::string> kFolderRow = {"textures", "", "Папка", "16.12.2026 17:22"};
    Rows filesAndFolder = {kFolderRow};
    for (const SizeCase& size : kSizes) {
        const std::filesystem::path picture = m_folder / size.name;
        std::ofstream(picture, std::ios::binary) << std::string(size.bytes, 'B');
        ASSERT_EQ(utime(picture.c_str(), &times), 0);
        filesAndFolder.push_back({size.name, size.shown, "Изображение Windows BMP", "16.12.2026 17:22"});
    }
    // The expected rows are sorted because the rows seen are sorted before they are compared.
    std::sort(filesAndFolder.begin(), filesAndFolder.end());
    // A pattern with a full path opens the dialog in the test folder with that filter.
    const std::string pattern = (m_folder / "*.bmp*").string();
    struct DialogCase {
        const char* title;
        std::function<void()> run;
        Rows rows;
    };
    const DialogCase kCases[] = {
        {"Открыть", [&] { CFileDialog(TRUE, "bmp", pattern, 0, kBitmapFilter).DoModal(); }, filesAndFolder},
        {"Сохранить как", [&] { CFileDialog(FALSE, "bmp", pattern, 0, kBitmapFilter).DoModal(); }, filesAndFolder},
        {"Папка игры",
         [&] {
             std::string chosen = m_folder.string();
             BrowseForFolder(nullptr, "Папка игры", chosen);
         },
         {kFolderRow}},
    };
    for (const DialogCase& c : kCases) {
        ModalDriver driver;
        // Escape is held back until the list shows as many rows as expected, so the rows are read
        // only after the list is filled.
        driver.WaitForFileRows(static_cast<int>(c.rows.size()));
        driver.PressKey(VK_ESCAPE);

        // DoModal blocks while the driver reads the window and presses Escape.
        c.run();

        EXPECT_EQ(driver.SeenTitle(), c.title);
        // By name: the list may show its rows before it sorts them.
        Rows rows = driver.SeenFileRows();
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.rows) << c.title;
    }
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The toolkit's own texts are Russian like the rest of the interface,
// whatever the locale says (LANG=C included).
TEST(CommonDialogsTest, RealDialogsReadInRussian)
{
    struct RussianCase {
        const char* dialog;
        std::function<INT_PTR()> run;
        std::vector<std::string> buttons;
        std::vector<std::string> labels;
    };
    const RussianCase kCases[] = {
        {"open file", [] { return CFileDialog(TRUE, "*", "*.bmp*", 0, kBitmapFilter).DoModal(); },
         {"Открыть", "Отмена"}, {"Перейти к:", "Имя файла:", "Типы файлов:"}},
        {"colour", [] { return CColorDialog(RGB(0, 0, 0)).DoModal(); }, {"OK", "Отмена"},
         {"Основные цвета", "Пользовательские цвета", "Красный:"}},
        {"message box", [] { return static_cast<INT_PTR>(AfxMessageBox("Продолжить?", MB_OKCANCEL)); },
         {"OK", "Отмена"}, {}},
    };
    for (const RussianCase& c : kCases) {
        SCOPED_TRACE(c.dialog);
        ModalDriver driver;
        // Each dialog is ended by a button found by its Russian label, so pressing it already
        // proves that label, and each must return IDCANCEL.
        driver.PressButton("Отмена");

        EXPECT_EQ(c.run(), IDCANCEL);

        EXPECT_TRUE(driver.Succeeded());
        // Only presence is checked, so other buttons and labels the dialog shows do not fail the
        // test.
        for (const std::string& button : c.buttons)
            EXPECT_TRUE(Contains(driver.SeenButtons(), button)) << button;
        for (const std::string& label : c.labels)
            EXPECT_TRUE(Contains(driver.SeenLabels(), label)) << label;
    }
}

TEST(CommonDialogsTest, RealColourDialogReturnsTheChosenColour)
{
    ModalDriver driver;
    // The driver sets the colour in the real dialog and accepts it, and GetColor must return
    // exactly that colour.
    driver.ChooseColor(RGB(200, 100, 50));
    CColorDialog dialog(RGB(0, 0, 0));

    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(200, 100, 50));
}

}  // namespace
