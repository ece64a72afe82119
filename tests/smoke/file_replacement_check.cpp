// The file replacement through the system's own flush, link and rename, as
// the programs make them: built without the test library, whose calls take
// their place in every other test program. Run by file_replacement_smoke.sh
// in a folder of its own:
//  1. a file replaced holds its new contents, and nothing else is left beside it;
//  2. two files replaced together, the second of which cannot be (a folder
//     stands at its name): the first gets its old contents back, and nothing
//     else is left beside them.
//   file_replacement_check FOLDER
#include "platform/FileReplacement.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

int g_failed = 0;

void Check(bool holds, const std::string& what)
{
    std::cout << (holds ? "ok: " : "FAIL: ") << what << "\n";
    g_failed += holds ? 0 : 1;
}

void ReplacedFileHoldsTheNewContents(const fs::path& folder)
{
    const fs::path level = folder / "level.orv";
    std::ofstream(level, std::ios::binary) << "old";
    std::string error;

    const bool replaced = ReplaceFileAtomically(level.string(), "new", error);

    Check(replaced, "a file is replaced" + (error.empty() ? "" : ": " + error));
    Check(Contents(level) == "new", "the file holds its new contents");
    Check(Names(folder) == std::set<std::string>{"level.orv"}, "nothing is left beside it");
}

void AFailedReplacementGivesTheOldFileBack(const fs::path& folder)
{
    const fs::path level = folder / "level.orv", image = folder / "level.bmp";
    fs::create_directory(image);
    std::ofstream(image / "inside", std::ios::binary) << "x";
    const FileContents files[] = {{level.string(), "newer"}, {image.string(), "picture"}};
    std::string error;

    const bool replaced = ReplaceFilesTogether(files, error);

    Check(!replaced && !error.empty(), "a folder at the second name fails the replacement");
    Check(Contents(level) == "new", "the first file has its old contents back");
    Check(Names(folder) == std::set<std::string>{"level.orv", "level.bmp"}, "nothing else is left beside them");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: file_replacement_check FOLDER\n";
        return 2;
    }
    const fs::path folder(argv[1]);
    ReplacedFileHoldsTheNewContents(folder);
    AFailedReplacementGivesTheOldFileBack(folder);
    return g_failed == 0 ? 0 : 1;
}
