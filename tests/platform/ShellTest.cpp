/*
 * Checks the desktop-style file and process calls on POSIX: wildcard searches in folders, copying,
 * run bits, folder creation, file and folder queries, the working folder, timing, processor counts
 * and ShellExecute. Each test builds its own TempFolder and writes files through WriteFile, so
 * none shares state with another. ShellExecute is checked two ways: scripts it runs record their
 * arguments and working folder in a file, and documents and folders it hands to the desktop are
 * caught by DesktopOpenerStandIn.
 */
#include "platform/Shell.h"
#include "support/DesktopOpenerStandIn.h"
#include "support/OneProcessor.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The permissions replace the file's mode rather than add to it, so by default a file is
// read-write for its owner alone and is never executable unless kExecutable is passed.
void WriteFile(const std::string& path, const std::string& content, fs::perms perms = fs::perms::owner_read |
                                                                                         fs::perms::owner_write)
{
    std::ofstream(path, std::ios::binary) << content;
    fs::permissions(path, perms);
}

// Read, write and run for the owner only; group and others get nothing.
constexpr fs::perms kExecutable = fs::perms::owner_all;

// Sorting ignores case as matching does, so "C.NOB" falls between "b.nob" and "d.nobx", and the
// Cyrillic name sorts after the Latin ones.
TEST(FindFiles, MatchesPatternsWithoutRegardToCaseAndSortsLikewise)
{
    TempFolder folder;
    for (const char* name : {"b.nob", "a.nob", "C.NOB", "d.nobx", "e.txt", "Ёлка.nob", "f.nob.bak"})
        WriteFile(folder / name, "x");
    // A folder whose name fits "*.nob*" shows that only files are listed.
    fs::create_directory(folder / "folder.nob");

    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    // A pattern must match the whole name, so "*.NOB" leaves out "d.nobx" and "f.nob.bak" while
    // "*.nob*" takes both; "ёЛКА.*" shows that case is ignored beyond ASCII too.
    const Case kCases[] = {
        {"*.nob*", {"a.nob", "b.nob", "C.NOB", "d.nobx", "f.nob.bak", "Ёлка.nob"}},
        {"*.NOB", {"a.nob", "b.nob", "C.NOB", "Ёлка.nob"}},
        {"?.nob", {"a.nob", "b.nob", "C.NOB"}},
        {"ёЛКА.*", {"Ёлка.nob"}},
        {"*.txt", {"e.txt"}},
        {"*.bmp", {}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(FindFiles(folder.Path().string(), c.pattern), c.names) << c.pattern;
}

TEST(FindFiles, NamesThatAreNotUtf8AreFoundByTheirValidPart)
{
    TempFolder folder;
    // "Ёлка" in Windows-1251, and a name with one byte that leads nothing.
    for (const char* name : {"\xA8\xEB\xEA\xE0.nob", "\xFFx.NOB", "y.nob"})
        WriteFile(folder / name, "x");

    // The names come back with their bytes unchanged, not converted or dropped.
    EXPECT_EQ(FindFiles(folder.Path().string(), "*.nob"),
              (std::vector<std::string>{"y.nob", "\xFFx.NOB", "\xA8\xEB\xEA\xE0.nob"}));
    // "?x.nob" finds the name with the stray byte, so that byte counts as the single character "?"
    // stands for.
    EXPECT_EQ(FindFiles(folder.Path().string(), "?x.nob"), std::vector<std::string>{"\xFFx.NOB"});
}

TEST(FindFiles, MissingFolderGivesNothing)
{
    TempFolder folder;
    // A folder that does not exist gives an empty list, not a failure.
    EXPECT_TRUE(FindFiles(folder / "missing", "*").empty());
}

TEST(FindFiles, AcceptsBackslashesInTheFolder)
{
    TempFolder folder;
    fs::create_directory(folder / "Models");
    WriteFile(folder / "Models/x.nob", "x");
    // Backslashes and a trailing separator in the folder are both accepted.
    EXPECT_EQ(FindFiles(folder.Path().string() + "\\Models\\", "*.nob*"), std::vector<std::string>{"x.nob"});
}

TEST(CopyFile, KeepsTheExecutableBitAndTheBytes)
{
    TempFolder folder;
    // The explicit length keeps the embedded NUL and the bytes after it, which a plain C string
    // would cut off.
    const std::string bytes("#!/bin/sh\n\0\xff tail", 16);
    WriteFile(folder / "tool", bytes, kExecutable);

    // TRUE is fail-if-exists; the target is new here, so the copy goes ahead.
    ASSERT_TRUE(CopyFile(folder / "tool", folder / "copy", TRUE));
    EXPECT_EQ(FileBytes(folder / "copy"), bytes);
    EXPECT_EQ(fs::status(folder / "copy").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
}

TEST(SetExecutable, GivesTheRunBitWhereTheReadBitIsAndRefusesWhatIsNoFile)
{
    struct ModeCase {
        fs::perms before, after;
    };
    // The owner gains the run bit in every case, even 0200 with no read bit, which becomes 0300,
    // while group and others gain it only where they can read: 0644 becomes 0755. A mode that
    // already has it stays as it is.
    const ModeCase kCases[] = {
        {fs::perms(0644), fs::perms(0755)}, {fs::perms(0600), fs::perms(0700)},
        {fs::perms(0200), fs::perms(0300)}, {fs::perms(0755), fs::perms(0755)},
    };
    TempFolder folder;
    WriteFile(folder / "game", "x");
    // One file is reused, its mode set afresh before each case.
    for (const ModeCase& c : kCases) {
        fs::permissions(folder / "game", c.before);
        EXPECT_TRUE(SetExecutable(folder / "game"));
        EXPECT_EQ(fs::status(folder / "game").permissions(), c.after) << static_cast<int>(c.before);
    }
    fs::create_directory(folder / "dir");
    // A folder and a missing path are both refused.
    EXPECT_FALSE(SetExecutable(folder / "dir"));
    EXPECT_FALSE(SetExecutable(folder / "missing"));
}

TEST(CopyFile, FailIfExistsLeavesTheTargetAlone)
{
    TempFolder folder;
    WriteFile(folder / "from", "new");
    WriteFile(folder / "to", "old");

    // With fail-if-exists TRUE an existing target is kept untouched; with FALSE it is overwritten.
    EXPECT_FALSE(CopyFile(folder / "from", folder / "to", TRUE));
    EXPECT_EQ(FileBytes(folder / "to"), "old");
    EXPECT_TRUE(CopyFile(folder / "from", folder / "to", FALSE));
    EXPECT_EQ(FileBytes(folder / "to"), "new");
    // Nothing else is left in the folder after the copies.
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"from", "to"}));
}

TEST(CopyFile, FailureLeavesNoFileBehind)
{
    TempFolder folder;
    fs::create_directory(folder / "dir");
    WriteFile(folder / "from", "data");

    // Each failure, whether the source is missing or a folder, the target is a folder, or the
    // target's parent is missing, leaves no file behind.
    EXPECT_FALSE(CopyFile(folder / "missing", folder / "to", FALSE));
    EXPECT_FALSE(CopyFile(folder / "dir", folder / "to", FALSE));      // not a file
    EXPECT_FALSE(CopyFile(folder / "from", folder / "dir", FALSE));    // a folder is in the way
    EXPECT_FALSE(CopyFile(folder / "from", folder / "no/such/to", FALSE));
    // The folder in the way stays a folder, and no parent folders are made for the last copy.
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"dir", "from"}));
}

TEST(CreateDirectory, SecondCreationFails)
{
    TempFolder folder;
    // The path mixes backslashes with a trailing one; the folder is still created as "temp".
    const std::string path = folder.Path().string() + "\\temp\\";
    EXPECT_TRUE(CreateDirectory(path));
    EXPECT_TRUE(FolderExists(folder / "temp"));
    // Creating a folder that already exists fails.
    EXPECT_FALSE(CreateDirectory(path));
    EXPECT_FALSE(CreateDirectory(folder / "a/b"));  // no parents are made
}

TEST(FileQueries, TellFilesFromFolders)
{
    TempFolder folder;
    WriteFile(folder / "file", "x");
    EXPECT_TRUE(FileExists(folder / "file"));
    // FileExists is true only for files and FolderExists only for folders, so each is false for
    // the other kind.
    EXPECT_FALSE(FileExists(folder.Path().string()));
    EXPECT_TRUE(FolderExists(folder.Path().string()));
    EXPECT_FALSE(FolderExists(folder / "file"));
    EXPECT_FALSE(FileExists(folder / "missing"));
}

TEST(CurrentDirectory, ChangesAndComesBack)
{
    TempFolder folder;
    const std::string before = GetCurrentDirectory();
    ASSERT_TRUE(SetCurrentDirectory(folder.Path().string()));
    // Both paths are made canonical because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(fs::canonical(GetCurrentDirectory()), fs::canonical(folder.Path()));
    EXPECT_FALSE(SetCurrentDirectory(folder / "missing"));
    // The old working folder is restored so later tests do not run inside the removed temporary
    // folder.
    ASSERT_TRUE(SetCurrentDirectory(before));
}

TEST(ModuleFolder, IsTheFolderOfThisTestProgram)
{
    const std::string folder = GetModuleFolder();
    ASSERT_FALSE(folder.empty());
    // The folder comes without a trailing slash, so it can be joined with "/" and a file name.
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(fs::is_regular_file(folder + "/platform_tests"));
}

TEST(NormalizeSeparators, TurnsBackslashesIntoSlashes)
{
    // Only the separators change; the drive letter and the names stay.
    EXPECT_EQ(NormalizeSeparators("C:\\Tools\\Editor/x.bmp"), "C:/Tools/Editor/x.bmp");
}

TEST(TickCount, NeverGoesBackAndCountsMilliseconds)
{
    constexpr unsigned kPauseMs = 20;
    const std::uint64_t first = GetTickCount();
    Sleep(kPauseMs);
    const std::uint64_t second = GetTickCount();
    // After a 20 ms pause the 64-bit count must have moved on by at least 20.
    EXPECT_GE(second, first + kPauseMs);
}

// A thread narrowed to one processor may use one, whatever the machine has.
TEST(UsableProcessors, FollowTheThreadsProcessorMask)
{
    int whole = 0, narrowed = 0;
    {
        // The thread is held to one processor only while `one` lives; WholeCount is read inside
        // the same scope.
        const OnOneProcessor one;
        whole = one.WholeCount();
        narrowed = UsableProcessors();
    }
    EXPECT_EQ(narrowed, 1);
    // Once the scope ends the mask is given back, and the count matches the one read before.
    EXPECT_EQ(UsableProcessors(), whole);
}

// A program that records its arguments and working folder.
constexpr const char* kRecorderScript =
    "#!/bin/sh\n"
    "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; pwd; } > record.tmp\n"
    "mv record.tmp record.txt\n";

TEST(ShellExecute, StartsAProgramWithItsParameterAsOneArgument)
{
    TempFolder folder;
    WriteFile(folder / "run.sh", kRecorderScript, kExecutable);

    // The parameters are one argument, not split on spaces or a semicolon, so the script records a
    // count of 1 and the whole string. "run.sh" is found in the given directory, and ShellExecute
    // reports success with a value above 32.
    const int result = ShellExecute(nullptr, "Open", "run.sh", "level one; two", folder.Path().string(), SW_SHOWNORMAL);

    EXPECT_GT(result, 32);
    // pwd gives the resolved path of the working folder, hence the canonical form.
    const std::string expected = "1\nlevel one; two\n" + fs::canonical(folder.Path()).string() + "\n";
    // The program runs apart from the test, so the record is awaited; the script writes record.tmp
    // and then renames it, so record.txt only ever appears whole.
    EXPECT_EQ(WaitForWholeFile(folder / "record.txt"), expected);
}

TEST(ShellExecute, StartsAProgramWithoutArgumentsWhenParametersAreEmpty)
{
    TempFolder folder;
    WriteFile(folder / "run.sh", kRecorderScript, kExecutable);

    // The verb is matched without regard to case, and empty parameters give the program no
    // arguments at all, so the count is 0.
    EXPECT_GT(ShellExecute(nullptr, "open", folder / "run.sh", "", folder.Path().string(), SW_SHOWNORMAL), 32);
    EXPECT_EQ(WaitForWholeFile(folder / "record.txt"), "0\n" + fs::canonical(folder.Path()).string() + "\n");
}

TEST(ShellExecute, RefusesMissingFilesAndOtherVerbs)
{
    TempFolder folder;
    WriteFile(folder / "run.sh", kRecorderScript, kExecutable);
    // A program that cannot be found gives 2, the file-not-found code, rather than just any
    // failure.
    EXPECT_EQ(ShellExecute(nullptr, "Open", "NoSuchProgram.exe", "", folder.Path().string(), SW_SHOWNORMAL), 2);
    // Verbs other than open are refused, as is a notepad call whose document does not exist.
    EXPECT_LE(ShellExecute(nullptr, "Print", folder / "run.sh", "", "", SW_SHOWNORMAL), 32);
    EXPECT_LE(ShellExecute(nullptr, "Open", "c:/windows/notepad.exe", folder / "missing.txt", "", SW_SHOWNORMAL), 32);
}

TEST(ShellExecute, OpensDocumentsAndFoldersWithTheDesktop)
{
    TempFolder folder;
    DesktopOpenerStandIn opener(folder.Path());
    WriteFile(folder / "Kod_OpenGL.txt", "glBegin");
    WriteFile(folder / "wall.bmp", "BM");
    fs::create_directory(folder / "Game");
    const std::string root = fs::canonical(folder.Path()).string();

    struct Case {
        std::string file, parameters, directory, opened;
    };
    // A notepad path, in any case and with either separator, opens its document parameter through
    // the desktop; a relative document or file is resolved against the directory, and backslashes
    // become slashes.
    const Case kCases[] = {
        {"c:/windows/notepad.exe", "Kod_OpenGL.txt", root, root + "/Kod_OpenGL.txt"},
        {"C:\\WINDOWS\\Notepad.exe", root + "\\Kod_OpenGL.txt", "", root + "/Kod_OpenGL.txt"},
        {root + "/wall.bmp", "", "", root + "/wall.bmp"},
        {"Game", "", root, root + "/Game"},
    };
    for (const Case& c : kCases) {
        EXPECT_GT(ShellExecute(nullptr, "Open", c.file, c.parameters, c.directory, SW_SHOWNORMAL), 32) << c.file;
        // TakeOpened gives what was opened since the last call, one line per path, so each case
        // sees only its own.
        EXPECT_EQ(opener.TakeOpened(), c.opened + "\n") << c.file;
    }
}

}  // namespace
