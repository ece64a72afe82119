/*
 * Implements the Win32-style shell and file services with POSIX calls. ShellExecute resolves a
 * path against the given folder, then either hands a Notepad request or a non-executable file to
 * the desktop opener or starts the executable directly; both go through Spawn, which uses
 * posix_spawn and reaps the child on a detached thread. CopyFile streams bytes into a temporary
 * file beside the target and renames it into place only when the copy is whole. FindFiles matches
 * names as case-folded code points with a backtracking wildcard matcher and sorts on the same
 * folded keys. The remaining functions are thin wrappers that first turn '\' into '/'.
 */
#include "platform/Shell.h"

#include "platform/Utf8.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>
#include <tuple>

// The process environment, handed unchanged to every child that Spawn starts.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Evaluates to 42, so callers that test for a result above 32 see success.
constexpr int kShellSuccess = kLastShellExecuteError + 10;  // any value above it means success
constexpr const char* kNotepad = "/windows/notepad.exe";
constexpr const char* kDriveC = "c:";
constexpr const char* kDesktopOpener = "xdg-open";
constexpr std::size_t kCopyChunk = 64 * 1024;
constexpr mode_t kPermissionBits = 07777;
// With the common umask 022 the new folder gets 0755.
constexpr mode_t kNewFolderMode = 0777;  // narrowed by the umask

// ---- case-insensitive names -------------------------------------------------

// Folds Latin and Cyrillic capitals, the letters file names here are made of.
char32_t FoldCase(char32_t c)
{
    // Each range is shifted onto its lower-case block: 'Д' becomes 'д', and Ё (U+0401) becomes ё
    // (U+0451), because that block sits 0x50 below its lower case. Digits, '*' and '?' come back
    // unchanged, so wildcards survive folding.
    if (c >= U'A' && c <= U'Z')
        return c + (U'a' - U'A');
    if (c >= U'\u0410' && c <= U'\u042F')  // А..Я
        return c + (U'\u0430' - U'\u0410');
    if (c >= U'\u0400' && c <= U'\u040F')  // Ѐ..Џ, Ё among them
        return c + (U'\u0450' - U'\u0400');
    return c;
}

std::u32string Folded(const std::string& text)
{
    // A name that is not UTF-8 still matches by its valid part; the names
    // themselves break ties in FindFiles.
    std::u32string s = platform::DecodeUtf8(text);
    std::transform(s.begin(), s.end(), s.begin(), FoldCase);
    return s;
}

// '*' matches any run (also an empty one), '?' one character.
bool WildcardMatch(const std::u32string& pattern, const std::u32string& name)
{
    // starAt remembers the last '*' seen, and resumeAt the name position where it began to match.
    // On a mismatch, the star swallows one more character and matching restarts just after it. For
    // example, "*.txt" against "a.txt": the star is recorded, 'a' fails against '.', the star
    // takes 'a', and ".txt" then matches.
    std::size_t p = 0, n = 0;
    std::size_t starAt = std::u32string::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::u32string::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Once the name is used up, only trailing stars may remain, each matching empty: "a*" matches
    // "a", but "a?" does not.
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

std::string ToLowerAscii(std::string text)
{
    // Only 'A'..'Z' change; UTF-8 bytes pass through as they are.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// ---- starting programs ------------------------------------------------------

bool IsOpenVerb(const std::string& verb) { return verb.empty() || ToLowerAscii(verb) == "open"; }

// The editor names Notepad by its Windows path to show a text file.
bool IsNotepad(const std::string& file)
{
    // "C:\Windows\Notepad.exe" becomes "c:/windows/notepad.exe", then loses "c:" and matches; a
    // bare "/windows/notepad.exe" matches as well.
    std::string path = ToLowerAscii(NormalizeSeparators(file));
    if (path.rfind(kDriveC, 0) == 0)
        path.erase(0, std::char_traits<char>::length(kDriveC));
    return path == kNotepad;
}

// A relative path is looked for in `directory` first, then in the current folder.
fs::path Resolve(const std::string& file, const std::string& directory)
{
    // When the path is not found in `directory`, or `directory` is empty, absolute() joins it to
    // the current folder whether or not anything is there, so callers check existence themselves.
    const fs::path path(NormalizeSeparators(file));
    std::error_code error;
    if (path.is_relative() && !directory.empty()) {
        const fs::path inDirectory = fs::path(NormalizeSeparators(directory)) / path;
        if (fs::exists(inDirectory, error))
            return fs::absolute(inDirectory, error);
    }
    return fs::absolute(path, error);
}

// Waits for the child on a thread of its own, so the caller never blocks and
// no zombie is left behind.
void ReapInBackground(pid_t child)
{
    // Retries on EINTR so that an interrupted wait does not leave the child unreaped.
    std::thread([child] {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// Starts argv[0] (searched on PATH when `searchPath`) without a shell; false
// when it cannot be started.
bool Spawn(const std::vector<std::string>& args, const std::string& directory, bool searchPath)
{
    // The pointers borrow the buffers of `args`, which outlive the spawn call. The const_cast only
    // fits posix_spawn's char* const[] parameter.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The change of folder happens in the child before exec, so the caller's current folder stays
    // as it is.
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    // A program started from here should not inherit our blocked signals or
    // an ignored SIGPIPE.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    // The empty set becomes the child's mask, so no signal starts blocked; SIGPIPE alone is then
    // added for SETSIGDEF, which resets its disposition to default.
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    // posix_spawnp searches PATH for a bare name such as xdg-open, while posix_spawn needs the
    // path itself. Both return an error number instead of setting errno.
    const int result = searchPath ? posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ)
                                  : posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        return false;
    // Only after a successful start is there a child to reap.
    ReapInBackground(child);
    return true;
}

int OpenWithDesktop(const fs::path& path)
{
    // Success means that the opener started, not that it found an application. The path travels as
    // one argument without a shell, so spaces need no quoting.
    return Spawn({kDesktopOpener, path.string()}, "", true) ? kShellSuccess : SE_ERR_NOASSOC;
}

bool IsExecutableFile(const fs::path& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a runnable file counts. A folder fails S_ISREG and
    // goes to the desktop opener.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// ---- copying ----------------------------------------------------------------

class FileDescriptor {
public:
    // Owns one descriptor and closes it on destruction. An early Close reports whether close
    // succeeded; after that, Close does nothing and returns true.
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    bool Close()
    {
        const bool ok = m_fd < 0 || close(m_fd) == 0;
        m_fd = -1;
        return ok;
    }

private:
    // -1 means no descriptor is held.
    int m_fd;
};

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes while data remains counts as failure, so the loop cannot spin
        // forever.
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool CopyContents(int from, int to)
{
    std::vector<char> buffer(kCopyChunk);
    for (;;) {
        const ssize_t got = read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        // A read of zero bytes is end of file: the copy is complete.
        if (got == 0)
            return true;
        if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(got)))
            return false;
    }
}

// Writes the copy beside the target under a temporary name; only a complete
// copy is renamed into place.
bool CopyThroughTemporary(int source, mode_t mode, const std::string& target)
{
    // mkstemp replaces the six X's with a unique suffix and creates the file with owner-only
    // permissions; fchmod then gives it the source's bits.
    std::string temporary = target + ".XXXXXX";
    FileDescriptor out(mkstemp(temporary.data()));
    if (!out.Valid())
        return false;
    const bool written = CopyContents(source, out.Get()) && fchmod(out.Get(), mode & kPermissionBits) == 0;
    // Close is checked because a failed close can report a lost write. The temporary sits in the
    // target's folder, so rename stays on one file system and replaces the target in a single
    // step.
    if (out.Close() && written && rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    // On any failure the partial temporary is removed, and the target stays untouched.
    unlink(temporary.c_str());
    return false;
}

}  // namespace

int ShellExecute(CWnd*, const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& directory, int)
{
    // The show command has no counterpart: programs and viewers show themselves.
    if (!IsOpenVerb(verb))
        return SE_ERR_NOASSOC;
    if (file.empty())
        return ERROR_FILE_NOT_FOUND;
    std::error_code error;
    // For Notepad, `parameters` names the text file, and it is looked up in `directory` like any
    // other file.
    if (IsNotepad(file)) {
        const fs::path text = Resolve(parameters, directory);
        if (parameters.empty() || !fs::exists(text, error))
            return ERROR_FILE_NOT_FOUND;
        return OpenWithDesktop(text);
    }
    const fs::path target = Resolve(file, directory);
    if (!fs::exists(target, error))
        return ERROR_FILE_NOT_FOUND;
    // A folder or a file without run permission goes to the desktop's default application.
    if (!IsExecutableFile(target))
        return OpenWithDesktop(target);
    // `parameters` is passed as one argument, not split at spaces: "a b" arrives as a single argv
    // entry.
    std::vector<std::string> args = {target.string()};
    if (!parameters.empty())
        args.push_back(parameters);
    // The target is absolute already, so no PATH search is done. SE_ERR_OOM stands for any failure
    // to start.
    return Spawn(args, NormalizeSeparators(directory), false) ? kShellSuccess : SE_ERR_OOM;
}

BOOL CreateDirectory(const std::string& path, void*)
{
    // mkdir makes only the last component, so parents must exist; an existing folder fails with
    // EEXIST and yields FALSE too.
    return mkdir(NormalizeSeparators(path).c_str(), kNewFolderMode) == 0 ? TRUE : FALSE;
}

BOOL CopyFile(const std::string& from, const std::string& to, BOOL failIfExists)
{
    const std::string target = NormalizeSeparators(to);
    // O_CLOEXEC keeps this descriptor out of any program that another thread spawns while the copy
    // runs.
    FileDescriptor source(open(NormalizeSeparators(from).c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    // Only regular files are copied; a folder or a device yields FALSE.
    if (!source.Valid() || fstat(source.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return FALSE;
    struct stat existing {};
    // lstat makes even a dangling symbolic link at `to` count as existing. Without failIfExists,
    // an existing target or link is replaced by the rename rather than written through.
    if (failIfExists && lstat(target.c_str(), &existing) == 0)
        return FALSE;
    return CopyThroughTemporary(source.Get(), info.st_mode, target) ? TRUE : FALSE;
}

BOOL SetExecutable(const std::string& path)
{
    const std::string native = NormalizeSeparators(path);
    struct stat info {};
    if (stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return FALSE;
    constexpr int kReadToRunShift = 2;  // r-- becomes --x in each of the three groups
    // For example, 0644 gives read bits 0444, which shifted by two become 0111, so the mode is
    // 0755. A 0200 file still gains the owner's bit and becomes 0300.
    const mode_t mode = info.st_mode | ((info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) >> kReadToRunShift) | S_IXUSR;
    // The mask drops the file-type bits of st_mode before chmod.
    return chmod(native.c_str(), mode & kPermissionBits) == 0 ? TRUE : FALSE;
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    // The error_code form returns false instead of throwing for a missing or unreadable path.
    return fs::is_regular_file(NormalizeSeparators(path), error);
}

bool FolderExists(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(NormalizeSeparators(path), error);
}

std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern)
{
    struct Match {
        std::u32string key;
        std::string name;
    };
    const std::u32string wanted = Folded(pattern);
    std::vector<Match> matches;
    std::error_code error;
    // The error_code constructor and increment set `error` instead of throwing. A missing folder
    // ends the loop before it starts, and an error midway returns what was found so far.
    for (fs::directory_iterator it(NormalizeSeparators(folder), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        // is_regular_file follows links: a link to a file is kept, while folders and broken links
        // are skipped.
        if (!it->is_regular_file(typeError))
            continue;
        std::string name = it->path().filename().string();
        std::u32string key = Folded(name);
        if (WildcardMatch(wanted, key))
            matches.push_back({std::move(key), std::move(name)});
    }
    // "A.txt" and "a.txt" fold to the same key and are then ordered by their raw bytes, 'A' before
    // 'a', so the order never depends on the folder's listing order.
    std::sort(matches.begin(), matches.end(),
              [](const Match& a, const Match& b) { return std::tie(a.key, a.name) < std::tie(b.key, b.name); });
    std::vector<std::string> names;
    names.reserve(matches.size());
    for (Match& m : matches)
        names.push_back(std::move(m.name));
    return names;
}

std::string GetCurrentDirectory()
{
    std::error_code error;
    // On error current_path gives an empty path, so the result is an empty string.
    return fs::current_path(error).string();
}

BOOL SetCurrentDirectory(const std::string& path)
{
    return chdir(NormalizeSeparators(path).c_str()) == 0 ? TRUE : FALSE;
}

std::string GetModuleFolder()
{
    std::error_code error;
    // On Linux this link names the running executable, and canonical resolves it to the real file.
    const fs::path executable = fs::canonical("/proc/self/exe", error);
    // Without /proc, the current folder stands in for the executable's folder.
    if (error)
        return GetCurrentDirectory();
    return executable.parent_path().string();
}

std::string GetModuleName()
{
    std::error_code error;
    const fs::path executable = fs::canonical("/proc/self/exe", error);
    return error ? std::string() : executable.filename().string();
}

std::string NormalizeSeparators(std::string path)
{
    // Only backslashes change; drive letters and doubled separators stay.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::uint64_t GetTickCount()
{
    // The steady clock's epoch is unspecified, so only differences between two readings mean
    // anything; the value never goes backward.
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

void Sleep(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

int UsableProcessors()
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    // Process id 0 asks for the calling thread's own mask.
    if (::sched_getaffinity(0, sizeof mask, &mask) != 0)
        return std::max(1U, std::thread::hardware_concurrency());
    return std::max(1, CPU_COUNT(&mask));
}
