// Replacing files so that a failure never loses the old one: a flush that
// fails, an old file that cannot be given back, and the folder flushed after
// the renames. The failures are made through the replacement's calls, since
// the tests run as root, whom no permission stops.
#include "platform/FileReplacement.h"
#include "platform/testing/FileReplacementCalls.h"
#include "support/FileFaults.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::test::FileReplacementCalls;
using platform::test::ScopedReplacementCalls;

namespace {

constexpr char kLeftUnder[] = " оставлен как ";

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The replacement's calls with the system's rename for the first `working`
// renames, and a failure for every later one.
FileReplacementCalls RenamesFailingAfter(int working)
{
    FileReplacementCalls calls = platform::test::ReplacementCalls();
    auto left = std::make_shared<int>(working);
    calls.rename = [left, rename = calls.rename](const char* from, const char* to) {
        if ((*left)-- > 0)
            return rename(from, to);
        errno = EIO;
        return -1;
    };
    return calls;
}

// The path an error names for an old file it could not give back; empty
// when it names none.
std::string PathLeftIn(const std::string& error)
{
    const std::size_t at = error.find(kLeftUnder);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + std::string(kLeftUnder).size();
    return error.substr(start, error.find('\n', start) - start);
}

// The folder an open descriptor stands for, empty for anything else.
std::string FolderOfDescriptor(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode))
        return {};
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
}

TEST(FileReplacement, AFileWhoseFlushFailsIsNotPutInPlaceAndLeavesNothingBeside)
{
    struct FlushCase {
        const char* what;
        int failingFile;  // the first file whose flush fails, from 1
        std::function<bool(const TempFolder&, std::string&)> replace;
    };
    const auto pair = [](const TempFolder& folder, std::string& error) {
        const FileContents files[] = {{folder / "a.orv", "new a"}, {folder / "b.tga", "new b"}};
        return ReplaceFilesTogether(files, error);
    };
    const FlushCase kCases[] = {
        {"one file", 1, [](const TempFolder& folder, std::string& error) {
             return ReplaceFileAtomically(folder / "a.orv", "new a", error);
         }},
        {"a pair, its first file", 1, pair},
        {"a pair, its second file", 2, pair},
        {"staged", 1, [](const TempFolder& folder, std::string& error) {
             StagedReplacement file(folder / "a.orv");
             return file.Stage("new a", error) && file.PutInPlace(error);
         }},
    };
    for (const FlushCase& c : kCases) {
        TempFolder folder;
        WriteFile(folder / "a.orv", "old a");
        WriteFile(folder / "b.tga", "old b");
        const ScopedReplacementCalls failing(FileFlushFailingFrom(c.failingFile));
        std::string error;

        EXPECT_FALSE(c.replace(folder, error)) << c.what;

        EXPECT_NE(error.find("Ошибка записи"), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(FileBytes(folder / "a.orv"), "old a") << c.what;
        EXPECT_EQ(FileBytes(folder / "b.tga"), "old b") << c.what;
        EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.orv", "b.tga"})) << c.what;
    }
}

TEST(FileReplacement, AnOldFileThatCannotBeGivenBackStaysWhereTheErrorSays)
{
    struct KeepCase {
        const char* what;
        bool hardLinks;          // whether the old file is kept by a second link or steps aside
        const char* firstAfter;  // what the first target holds afterwards
    };
    // With a second link the first file is in place when the second fails;
    // without one, the first's own rename fails once its old file stepped aside.
    const KeepCase kCases[] = {{"kept by a second link", true, "new a"}, {"stepped aside", false, ""}};
    for (const KeepCase& c : kCases) {
        TempFolder folder;
        WriteFile(folder / "a.tga", "old a");
        WriteFile(folder / "b.orv", "old b");
        FileReplacementCalls calls = RenamesFailingAfter(1);
        if (!c.hardLinks)
            calls.link = [](const char*, const char*) {
                errno = EPERM;
                return -1;
            };
        const ScopedReplacementCalls failing(calls);
        const FileContents files[] = {{folder / "a.tga", "new a"}, {folder / "b.orv", "new b"}};
        std::string error;

        EXPECT_FALSE(ReplaceFilesTogether(files, error)) << c.what;

        const std::string left = PathLeftIn(error);
        EXPECT_NE(error.find("прежний файл " + folder / "a.tga" + kLeftUnder), std::string::npos) << c.what << ": "
                                                                                                     << error;
        EXPECT_EQ(FileBytes(left), "old a") << c.what << ": " << error;
        EXPECT_EQ(FileBytes(folder / "a.tga"), c.firstAfter) << c.what;
        EXPECT_EQ(FileBytes(folder / "b.orv"), "old b") << c.what;
        const std::vector<std::string> names = NamesIn(folder.Path());
        EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& name) { return name.starts_with("."); }),
                  1)
            << c.what << ": only the old file is left beside";
    }
}

TEST(FileReplacement, TheFoldersAreFlushedAfterTheRenamesWhetherOrNotTheyCanBe)
{
    TempFolder folder;
    fs::create_directory(folder / "images");
    WriteFile(folder / "images/a.tga", "old a");
    std::vector<std::string> steps;
    FileReplacementCalls calls = platform::test::ReplacementCalls();
    calls.rename = [&steps, rename = calls.rename](const char* from, const char* to) {
        steps.push_back("rename " + fs::path(to).filename().string());
        return rename(from, to);
    };
    // A folder that refuses its flush, as some file systems do, fails nothing.
    const fs::path top = fs::canonical(folder.Path());
    calls.flush = [&steps, &top, flush = calls.flush](int fd) {
        const std::string folderFlushed = FolderOfDescriptor(fd);
        if (folderFlushed.empty())
            return flush(fd);
        steps.push_back("flush " + fs::relative(folderFlushed, top).string());
        errno = EINVAL;
        return -1;
    };
    const ScopedReplacementCalls recording(calls);
    const FileContents files[] = {{folder / "images/a.tga", "new a"}, {folder / "b.orv", "new b"}};
    std::string error;

    ASSERT_TRUE(ReplaceFilesTogether(files, error)) << error;
    StagedReplacement staged(folder / "c.orv");
    ASSERT_TRUE(staged.Stage("new c", error) && staged.PutInPlace(error)) << error;

    EXPECT_EQ(steps, (std::vector<std::string>{"rename a.tga", "rename b.orv", "flush images", "flush .",
                                               "rename c.orv", "flush ."}));
    EXPECT_EQ(FileBytes(folder / "images/a.tga"), "new a");
    EXPECT_EQ(FileBytes(folder / "b.orv"), "new b");
    EXPECT_EQ(FileBytes(folder / "c.orv"), "new c");
}

// A lightmap image is written on a thread of its own: a test's calls that
// end while that write is in a call must not end under it.
TEST(FileReplacement, ACallInFlightOnAnotherThreadKeepsTheCallsItStartedWith)
{
    TempFolder folder;
    WriteFile(folder / "a.tga", "old a");
    std::promise<void> flushing, replaced;
    std::future<void> flushStarted = flushing.get_future();
    std::shared_future<void> callsReplaced = replaced.get_future().share();
    std::future<std::string> outcome;
    {
        FileReplacementCalls calls = platform::test::ReplacementCalls();
        calls.flush = [&flushing, callsReplaced, failure = std::make_shared<int>(EIO)](int) {
            flushing.set_value();
            callsReplaced.wait();
            errno = *failure;
            return -1;
        };
        const ScopedReplacementCalls failing(calls);
        outcome = std::async(std::launch::async, [&folder] {
            StagedReplacement file(folder / "a.tga");
            std::string error;
            return file.Stage("new a", error) ? std::string() : error;
        });
        flushStarted.wait();
    }
    replaced.set_value();

    EXPECT_NE(outcome.get().find("Ошибка записи"), std::string::npos);
    EXPECT_EQ(FileBytes(folder / "a.tga"), "old a");
    std::string error;
    EXPECT_TRUE(ReplaceFileAtomically(folder / "a.tga", "new a", error)) << "the system's calls are back: " << error;
    EXPECT_EQ(FileBytes(folder / "a.tga"), "new a");
}

}  // namespace
