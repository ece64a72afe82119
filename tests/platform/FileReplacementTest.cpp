// Replacing files so that a failure never loses the old one: a flush that
// fails. The failures are made through the replacement's calls, since the
// tests run as root, whom no permission stops.
#include "platform/FileReplacement.h"
#include "platform/testing/FileReplacementCalls.h"
#include "support/FileFaults.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::test::FileReplacementCalls;
using platform::test::ScopedReplacementCalls;

namespace {

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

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

}  // namespace
