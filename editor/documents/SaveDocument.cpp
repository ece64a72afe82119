// "Сохранить" and "Сохранить как": choosing the file, the replace question,
// and committing the written document so that a failed save never damages
// the file that was there before.
#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"

#include "materials/LightmapImages.h"
#include "shell/OrtavelDlg.h"

#include "platform/qt/CommonDialogs.h"
#include "platform/MessageBox.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kReplaceQuestion[] = "\nФайл существует. Заменить его?";
// mkstemp's pattern, short and fixed so that a file name near the system's
// limit still leaves room for it.
constexpr char kTempName[] = ".ortavel-save.XXXXXX";
// As many links as the system itself follows before it gives up.
constexpr int kMaxLinkHops = 40;

// A file exists for the editor when it can be opened for reading.
bool FileExists(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save to `path` must replace: the end of its chain of symbolic
// links, so that the link stays a link and its target gets the document. A
// dangling link yields the missing file it names; a loop the link itself.
std::string FinalLinkTarget(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            return current;
        target.resize(static_cast<std::size_t>(length));
        current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    return path;
}

// The mode a new file gets, or the old file's when it is replaced.
mode_t TargetMode(const std::string& path)
{
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0)
        return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string SystemError(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

std::string WriterFaultText(const TextWriter& w)
{
    if (w.Fault() == TextWriter::Problem::NonFiniteNumber)
        return "В документе есть недопустимое число (бесконечность или не число).";
    return "В документе есть имя, которое нельзя записать в файл\n"
           "(знаки вне кодировки Windows-1251, перевод строки или более 199 знаков).";
}

// Whether clearing the selection would change a mark. A document never holds
// a hidden polygon made selectable, so those are cleared too.
bool ClearingSelectionChangesMarks()
{
    const auto marked = [](int mark) { return g_KeepSelection != 1 && mark != MARK_NONE && mark != MARK_KEPT; };
    for (int slot = 0; slot <= g_PointCount; ++slot)
        if (g_PolygonHidden[slot] == HIDDEN_SELECTABLE || marked(g_PointSelected[slot]) ||
            marked(g_PolygonSelected[slot]))
            return true;
    return false;
}

// The save drops the selection first; without one the picture stays as it
// is and is not drawn again.
void DropSelectionBeforeSave(COrtavelDlg& dlg)
{
    if (ClearingSelectionChangesMarks()) {
        dlg.OnClearSelection();
        return;
    }
    g_AnyPolygonSelected = 0;
    g_AnyPointSelected = 0;
}

void ShowSaveFailure(const std::string& path, const std::string& reason)
{
    AfxMessageBox("Документ не сохранён в файл\n" + path + "\n" + reason, MB_ICONSTOP);
}

}  // namespace

bool ReplaceFileAtomically(const std::string& requestedPath, const std::string& bytes, std::string& error)
{
    const std::string path = FinalLinkTarget(requestedPath);
    // Beside the target, so that the rename stays within one file system.
    std::string temp = FolderOf(path) + "/" + kTempName;
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = SystemError("Не удалось создать временный файл");
        return false;
    }
    bool ok = ::fchmod(fd, TargetMode(path)) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok)
        error = SystemError("Ошибка записи");
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = SystemError("Ошибка записи");
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = SystemError("Не удалось заменить файл");
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

void COrtavelDlg::OnSave()
{
    g_SaveToKnownPath = 1;
    OnSaveAs();
    g_SaveToKnownPath = 0;
}

void COrtavelDlg::OnSaveAs()
{
    const DocumentKindTexts& texts = KindTexts(g_DocumentKind);
    std::string target = g_SavePath;
    std::string fileName = g_DocumentFileName;
    std::string path = g_DocumentPath;
    std::string title = g_WindowTitle;

    if (g_DocumentHasPath != 1 || g_SaveToKnownPath != 1) {
        CFileDialog dialog(FALSE, texts.extension, texts.initialName, 0, texts.saveFilter, this);
        if (dialog.DoModal() != IDOK)
            return;
        target = dialog.GetPathName();
        fileName = dialog.GetFileName();
        path = target;
        title = DocumentTitle(g_DocumentKind, fileName);
        if (FileExists(target) && AfxMessageBox(target + kReplaceQuestion, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
    }
    const LightmapImageOnSave lightmap = DecideLightmapImageOnSave(*this, path);
    if (lightmap == LightmapImageOnSave::Cancel)
        return;

    DropSelectionBeforeSave(*this);
    std::string bytes;
    TextWriter writer(bytes);
    WriteDocument(g_DocumentKind, writer);
    if (writer.Fault() != TextWriter::Problem::None) {
        ShowSaveFailure(target, WriterFaultText(writer));
        return;
    }

    const std::string previousStatus = g_StatusText;
    g_StatusText = texts.savingStatus;
    UpdateData(FALSE);
    std::string error;
    if (!ReplaceFileAtomically(target, bytes, error)) {
        g_StatusText = previousStatus;
        UpdateData(FALSE);
        ShowSaveFailure(target, error);
        return;
    }

    g_DocumentFileName = fileName;
    g_DocumentPath = path;
    g_WindowTitle = title;
    SetWindowText(g_WindowTitle);
    g_DocumentHasPath = 1;
    g_SavePath = target;
    g_DocumentModified = 0;
    if (lightmap == LightmapImageOnSave::Write)
        WriteRawLightmapBeside(path);
}
