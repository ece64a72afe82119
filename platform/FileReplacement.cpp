// Replacing files: the new contents are written whole into a temporary file
// beside the target and only then renamed over it, within one file system.
// Files saved together are all written before the first rename; the old file
// of each one put in place is kept aside until the last is in place too, so
// that a rename that fails can give the earlier targets their old files back.
// An old file that cannot be given back stays under the name it was kept by.
#include "platform/FileReplacement.h"
#include "platform/internal/FileCalls.h"

#include "platform/SystemErrorText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The flush, link and rename every replacement makes.
constexpr platform::internal::FileCalls System() { return {}; }

// mkstemp's pattern, short and fixed so that a file name near the system's
// limit still leaves room for it.
constexpr char kTempName[] = ".ortavel-save.XXXXXX";
// As many links as the system itself follows before it gives up.
constexpr int kMaxLinkHops = 40;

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

bool WriteAll(int fd, std::string_view bytes)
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
    return std::string(what) + ": " + SystemErrorText(errno);
}

// A new empty file of a fresh `name` beside `path`, open; -1 when the folder
// takes no new file. Beside its target, so that a rename stays within one
// file system.
int CreateFileBeside(const std::string& path, std::string& name)
{
    name = FolderOf(path) + "/" + kTempName;
    return ::mkstemp(name.data());
}

// A fresh name beside `path`, free at the moment it is returned; empty when
// the folder takes no new file.
std::string FreeNameBeside(const std::string& path)
{
    std::string name;
    const int fd = CreateFileBeside(path, name);
    if (fd < 0)
        return {};
    ::close(fd);
    ::unlink(name.c_str());
    return name;
}

// A rename is kept through a crash only once its folder is on disk too. A
// folder that cannot be flushed fails no replacement: its files are already
// in place, read so by every program and their old files gone, and some file
// systems refuse every folder's flush.
void FlushFolders(const std::vector<std::string>& targets)
{
    std::vector<std::string> folders;
    for (const std::string& target : targets) {
        const std::string folder = FolderOf(target);
        if (std::find(folders.begin(), folders.end(), folder) != folders.end())
            continue;
        folders.push_back(folder);
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            continue;
        System().flush(fd);
        ::close(fd);
    }
}

// One target of a replacement. Its new contents wait in a temporary file
// until Commit renames them in; the old file may be kept aside until the
// replacement is settled. Whatever is left aside when it ends is removed.
class StagedFile {
public:
    explicit StagedFile(const std::string& requestedPath) : m_Target(FinalLinkTarget(requestedPath)) {}
    ~StagedFile()
    {
        if (!m_Staged.empty())
            ::unlink(m_Staged.c_str());
        if (!m_Kept.empty())
            ::unlink(m_Kept.c_str());
    }
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const std::string& Target() const { return m_Target; }

    bool Stage(std::string_view bytes, std::string& error)
    {
        return Stage(1, [bytes](std::size_t) { return bytes; }, error);
    }

    bool Stage(std::size_t pieces, const StagedReplacement::Piece& piece, std::string& error)
    {
        std::string temp;
        const int fd = CreateFileBeside(m_Target, temp);
        if (fd < 0) {
            error = SystemError("Не удалось создать временный файл");
            return false;
        }
        m_Staged = temp;
        bool ok = ::fchmod(fd, TargetMode(m_Target)) == 0;
        off_t written = 0;
        for (std::size_t p = 0; ok && p < pieces; ++p) {
            const std::string_view bytes = piece(p);
            ok = WriteAll(fd, bytes);
            // The disk starts on each piece while the next is made, so that
            // the flush below waits for little more than the last.
            if (ok && pieces > 1)
                ::sync_file_range(fd, written, static_cast<off_t>(bytes.size()), SYNC_FILE_RANGE_WRITE);
            written += static_cast<off_t>(bytes.size());
        }
        ok = ok && System().flush(fd) == 0;
        if (!ok)
            error = SystemError("Ошибка записи");
        if (::close(fd) != 0 && ok) {
            ok = false;
            error = SystemError("Ошибка записи");
        }
        return ok;
    }

    // Renames the new contents over the target; with `keepOld` the old file
    // is first kept aside for Undo.
    bool Commit(bool keepOld, std::string& error)
    {
        if (keepOld && !KeepOld(error))
            return false;
        if (System().rename(m_Staged.c_str(), m_Target.c_str()) != 0) {
            error = SystemError("Не удалось заменить файл");
            if (m_SteppedAside && !GiveOldBack())
                error += "\n" + OldFileLeft();
            return false;
        }
        m_Staged.clear();
        return true;
    }

    // After Commit: the target's old file back, or no file where there was
    // none. False when the old file could not be given back: OldFileLeft
    // then says where it is.
    bool Undo()
    {
        if (!m_Kept.empty())
            return GiveOldBack();
        if (!m_HadOld)
            ::unlink(m_Target.c_str());
        return true;
    }

    // For the stop box: the name the old file was left under.
    std::string OldFileLeft() const { return "прежний файл " + m_Target + " оставлен как " + m_Left; }

private:
    // An old file that cannot be renamed back is the user's only copy: it is
    // left under its kept name instead of being removed with the rest.
    bool GiveOldBack()
    {
        if (System().rename(m_Kept.c_str(), m_Target.c_str()) == 0) {
            m_Kept.clear();
            return true;
        }
        m_Left = std::exchange(m_Kept, {});
        return false;
    }

    // Only a plain file is kept: anything else the rename cannot replace, or
    // there is nothing a save could give back.
    bool KeepOld(std::string& error)
    {
        struct stat info {};
        m_HadOld = ::lstat(m_Target.c_str(), &info) == 0;
        if (!m_HadOld || !S_ISREG(info.st_mode))
            return true;
        const std::string kept = FreeNameBeside(m_Target);
        if (kept.empty()) {
            error = SystemError("Не удалось создать временный файл");
            return false;
        }
        // A second link leaves the target in place until the rename replaces
        // it; on a file system without hard links the old file steps aside.
        if (System().link(m_Target.c_str(), kept.c_str()) != 0) {
            if (System().rename(m_Target.c_str(), kept.c_str()) != 0) {
                error = SystemError("Не удалось отложить прежний файл");
                return false;
            }
            m_SteppedAside = true;
        }
        m_Kept = kept;
        return true;
    }

    std::string m_Target;
    std::string m_Staged;        // the new contents until they are renamed in
    std::string m_Kept;          // the old file, kept for Undo
    std::string m_Left;          // the old file, where it stays when it could not be given back
    bool m_HadOld = true;
    bool m_SteppedAside = false;  // the old file left the target's name for m_Kept
};

}  // namespace

bool NameOneFile(const std::string& first, const std::string& second)
{
    std::error_code firstError, secondError;
    const std::filesystem::path a = std::filesystem::weakly_canonical(first, firstError);
    const std::filesystem::path b = std::filesystem::weakly_canonical(second, secondError);
    // A path that cannot be resolved is compared as its links leave it.
    if (firstError || secondError)
        return FinalLinkTarget(first) == FinalLinkTarget(second);
    return a == b;
}

bool ReplaceFilesTogether(std::span<const FileContents> files, std::string& error)
{
    const auto failed = [&](const StagedFile& file) {
        if (files.size() > 1)
            error = file.Target() + ": " + error;
        return false;
    };
    std::deque<StagedFile> staged;
    for (const FileContents& file : files) {
        staged.emplace_back(file.path);
        for (std::size_t k = 0; k + 1 < staged.size(); ++k)
            if (NameOneFile(staged[k].Target(), staged.back().Target())) {
                error = "два записываемых файла совпадают";
                return failed(staged.back());
            }
        if (!staged.back().Stage(file.bytes, error))
            return failed(staged.back());
    }
    // The last file needs nothing kept: once it is in place, all are.
    for (std::size_t k = 0; k < staged.size(); ++k) {
        if (staged[k].Commit(k + 1 < staged.size(), error))
            continue;
        for (std::size_t done = 0; done < k; ++done)
            if (!staged[done].Undo())
                error += "\n" + staged[done].OldFileLeft();
        return failed(staged[k]);
    }
    std::vector<std::string> targets;
    for (const StagedFile& file : staged)
        targets.push_back(file.Target());
    FlushFolders(targets);
    return true;
}

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string& error)
{
    const FileContents file{path, bytes};
    return ReplaceFilesTogether(std::span(&file, 1), error);
}

struct StagedReplacement::File {
    StagedFile staged;
};

StagedReplacement::StagedReplacement(const std::string& path) : m_File(new File{StagedFile(path)}) {}

StagedReplacement::~StagedReplacement() = default;

bool StagedReplacement::Stage(std::string_view bytes, std::string& error) { return m_File->staged.Stage(bytes, error); }

bool StagedReplacement::Stage(std::size_t pieces, const Piece& piece, std::string& error)
{
    return m_File->staged.Stage(pieces, piece, error);
}

bool StagedReplacement::PutInPlace(std::string& error)
{
    if (!m_File->staged.Commit(false, error))
        return false;
    FlushFolders({m_File->staged.Target()});
    return true;
}
