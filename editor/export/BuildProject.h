// The game build ("Собрать проект"): a folder named after the game holding the
// game build of the runtime as <name>.exe, the level file maps.map and the
// folder Textyr with a copy of every image the level names.
#pragma once

#include <string>
#include <vector>

// The last build's choices, offered again by the next one. g_BuildFolder
// (LevelExport.h) is the game folder itself while a build runs, and stays it
// only when the build succeeds; otherwise it is the folder typed again.
extern std::string g_BuildName;
extern int g_RunAfterBuild;

inline constexpr char kBuiltGameImageFolder[] = "Textyr";
inline constexpr char kBuiltGameSuffix[] = ".exe";
// The game build of the runtime, beside the editor.
inline constexpr char kGameRuntimeName[] = "shab.sha";

// Empty when `name` can name the game's folder and executable; otherwise the
// refusal for a stop box. A separator, "." or ".." would put the game
// somewhere else than a folder of that name.
std::string GameNameProblem(const std::string& name);

// `folder` (either separator, trailing ones dropped) and `name` joined by '/'.
std::string GameFolderPath(const std::string& folder, const std::string& name);

// One image of the level and its name inside Textyr.
struct ImageCopy {
    std::string from;
    std::string fileName;
};

// The copies for the image paths a level names: the two names of no image
// are left out and a path named twice is copied once. False, with the
// refusal (Russian, for a stop box), when a file name would leave Textyr or
// two different paths would land on the same file.
bool PlanImageCopies(const std::vector<std::string>& paths, std::vector<ImageCopy>& copies, std::string& problem);

// True when `path` names something strictly below `folder`, with "." and
// ".." resolved by their text.
bool LiesInsideFolder(const std::string& path, const std::string& folder);

// No last build to offer again.
void ResetBuildChoices();
