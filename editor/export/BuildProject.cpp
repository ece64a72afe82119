// "Собрать проект": the image names are checked before anything is written;
// then the game folder, its images, the level file and the executable. A game
// folder that cannot be made stops the build; every later failure on the way
// is told in one box at the end.
#include "export/BuildProject.h"

#include "documents/DocumentModel.h"
#include "documents/TextureLocator.h"
#include "export/LevelExport.h"
#include "export/Sobrat_Proekt.h"
#include "shell/OrtavelDlg.h"
#include "shell/SceneModel.h"

#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/SystemErrorText.h"

#include <cerrno>
#include <filesystem>
#include <map>

std::string g_BuildName;
int g_RunAfterBuild = 0;

namespace {

namespace fs = std::filesystem;

constexpr char kCopyingStatus[] = "Копирование файлов...";
constexpr char kOpenVerb[] = "Open";
constexpr char kEnterName[] = "Введите имя проекта.";
constexpr char kUnusableName[] =
    "Имя проекта не может содержать символы «\\» и «/» и не может быть «.» или «..».";
constexpr char kFailuresHead[] = "Проект собран с ошибками:\n";
constexpr char kNotBuiltHead[] = "Проект не собран.\n";
constexpr char kNotInsideFolder[] = "Файл не скопирован: он оказался бы вне папки игры:\n";

bool IsDotName(const std::string& name) { return name == "." || name == ".."; }

class BuildFailures {
public:
    void Add(const std::string& text) { m_text += "\n" + text; }
    bool Empty() const { return m_text.empty(); }
    void Report() const
    {
        if (!m_text.empty())
            AfxMessageBox(kFailuresHead + m_text, MB_ICONSTOP);
    }

private:
    std::string m_text;
};

// An existing folder is reused. Empty when the folder is there afterwards,
// else why it is not.
std::string MakeFolder(const std::string& folder)
{
    // Taken at once: the check below may set the error number again.
    const int reason = CreateDirectory(folder) ? 0 : errno;
    if (FolderExists(folder))
        return {};
    return "Не удалось создать папку:\n" + folder + "\n" + SystemErrorText(reason);
}

void CopyInto(const std::string& from, const std::string& to, const std::string& folder, BuildFailures& failures)
{
    if (!LiesInsideFolder(to, folder)) {
        failures.Add(kNotInsideFolder + to);
        return;
    }
    if (!CopyFile(from, to, FALSE))
        failures.Add("Не удалось скопировать файл:\n" + from + "\nв " + to);
}

void CopyImages(const std::vector<ImageCopy>& copies, const std::string& gameFolder, BuildFailures& failures)
{
    const std::string imageFolder = gameFolder + "/" + kBuiltGameImageFolder;
    for (const ImageCopy& copy : copies)
        CopyInto(copy.from, imageFolder + "/" + copy.fileName, imageFolder, failures);
}

std::string GameExecutableName() { return g_BuildName + kBuiltGameSuffix; }

void CopyGameRuntime(const std::string& gameFolder, BuildFailures& failures)
{
    const std::string executable = gameFolder + "/" + GameExecutableName();
    CopyInto(g_EditorFolder + "/" + kGameRuntimeName, executable, gameFolder, failures);
    // The copy keeps the source's permissions; the game must run whatever they were.
    if (FileExists(executable) && !SetExecutable(executable))
        failures.Add("Не удалось сделать файл исполняемым:\n" + executable);
}

// As a player starts it: from its own folder, which holds maps.map.
void StartGame(COrtavelDlg& dlg, const std::string& gameFolder, BuildFailures& failures)
{
    if (ShellExecute(&dlg, kOpenVerb, GameExecutableName(), "", gameFolder, SW_SHOWNORMAL) <= kLastShellExecuteError)
        failures.Add("Не удалось запустить игру:\n" + gameFolder + "/" + GameExecutableName());
}

}  // namespace

std::string GameNameProblem(const std::string& name)
{
    if (name.empty())
        return kEnterName;
    if (name.find_first_of("\\/") != std::string::npos || IsDotName(name))
        return kUnusableName;
    return {};
}

std::string GameFolderPath(const std::string& folder, const std::string& name)
{
    std::string parent = NormalizeSeparators(folder);
    while (parent.size() > 1 && parent.back() == '/')
        parent.pop_back();
    if (parent == "/")
        return parent + name;
    return parent + "/" + name;
}

bool PlanImageCopies(const std::vector<std::string>& paths, std::vector<ImageCopy>& copies, std::string& problem)
{
    copies.clear();
    std::map<std::string, std::string> pathOfName;
    for (const std::string& path : paths) {
        if (NamesNoTexture(path))
            continue;
        const std::string name = FileNameOfPath(path);
        if (name.empty() || IsDotName(name)) {
            problem = "Проект не собран: путь рисунка\n" + path + "\nне оканчивается именем файла.";
            return false;
        }
        const auto [known, added] = pathOfName.emplace(name, path);
        if (added) {
            copies.push_back({path, name});
            continue;
        }
        // The same file written with other separators is still the same file.
        if (NormalizeSeparators(known->second) != NormalizeSeparators(path)) {
            problem = "Проект не собран: два разных рисунка легли бы в папку " + std::string(kBuiltGameImageFolder) +
                      " под одним именем «" + name + "»:\n" + known->second + "\n" + path;
            return false;
        }
    }
    return true;
}

bool LiesInsideFolder(const std::string& path, const std::string& folder)
{
    fs::path outer = fs::path(NormalizeSeparators(folder)).lexically_normal();
    if (!outer.has_filename())
        outer = outer.parent_path();
    const fs::path relative = fs::path(NormalizeSeparators(path)).lexically_normal().lexically_relative(outer);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

void COrtavelDlg::OnBuildProject()
{
    CSobrat_Proekt dialog(this);
    dialog.m_Name = g_BuildName;
    dialog.m_Folder = g_BuildFolder;
    dialog.m_RunAfterBuild = g_RunAfterBuild;
    if (dialog.DoModal() != IDOK)
        return;
    g_RunAfterBuild = dialog.m_RunAfterBuild;
    g_BuildName = dialog.m_Name;
    g_BuildFolder = GameFolderPath(dialog.m_Folder, dialog.m_Name);
    // Only a built game folder is worth offering: after a refusal or a
    // failure the user tries again with what was typed, and the game folder
    // offered instead would nest the game one folder deeper.
    if (!BuildGame())
        g_BuildFolder = dialog.m_Folder;
}

bool COrtavelDlg::BuildGame()
{
    std::vector<std::string> paths;
    std::vector<ImageCopy> copies;
    std::string problem;
    if (!LevelImagePaths(paths, problem) || !PlanImageCopies(paths, copies, problem)) {
        AfxMessageBox(problem, MB_ICONSTOP);
        return false;
    }
    ShowStatusText(kCopyingStatus);
    const std::string gameFolder = g_BuildFolder;
    // Without its own folder nothing of the game is written.
    const std::string folderProblem = MakeFolder(gameFolder);
    if (!folderProblem.empty()) {
        ShowStatusText("");
        AfxMessageBox(kNotBuiltHead + folderProblem, MB_ICONSTOP);
        return false;
    }
    BuildFailures failures;
    const std::string imageFolderProblem = MakeFolder(gameFolder + "/" + kBuiltGameImageFolder);
    if (imageFolderProblem.empty())
        CopyImages(copies, gameFolder, failures);
    else
        failures.Add(imageFolderProblem);

    g_BuildMode = 1;
    const bool exported = ExportLevel();  // tells its own refusal
    g_BuildMode = 0;
    if (exported)
        CopyGameRuntime(gameFolder, failures);
    ShowStatusText("");
    if (exported && g_RunAfterBuild == 1 && failures.Empty())
        StartGame(*this, gameFolder, failures);
    failures.Report();
    return exported && failures.Empty();
}

void ResetBuildChoices()
{
    g_BuildName.clear();
    g_BuildFolder.clear();
    g_RunAfterBuild = 0;
    g_BuildMode = 0;
}
