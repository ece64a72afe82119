// Shell and file-system services in the manner of the Win32 API: starting
// programs and opening files, folders, copying and listing files, the
// program's own folder and the millisecond clock. Paths are UTF-8 and may use
// '\' or '/' as separator.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <vector>

class CWnd;

// ShellExecute's results at or below kLastShellExecuteError are errors
// (Win32 values).
constexpr int kLastShellExecuteError = 32;
constexpr int SE_ERR_OOM = 0;  // the program could not be started
constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int SE_ERR_NOASSOC = 31;  // nothing to open the file with

// Verb "open" (any case) or empty. "c:/windows/notepad.exe" shows the text
// file named by `parameters`; an executable file is started with `parameters`
// as its one argument (when not empty) in `directory` (when not empty); any
// other file or folder is opened with the desktop's default application.
// A relative `file` is looked for in `directory` first. Does not wait for the
// started program. Returns a value above 32 on success.
int ShellExecute(CWnd* owner, const std::string& verb, const std::string& file,
                 const std::string& parameters, const std::string& directory, int showCmd);

// FALSE when the folder exists already or cannot be made.
BOOL CreateDirectory(const std::string& path, void* unused = nullptr);
// Copies bytes and permissions. FALSE on any error (then the target is left
// as it was), and when `to` exists and `failIfExists` is TRUE.
BOOL CopyFile(const std::string& from, const std::string& to, BOOL failIfExists);
// Adds the run bit wherever the read bit is (the owner's always); FALSE on error.
BOOL SetExecutable(const std::string& path);
bool FileExists(const std::string& path);    // a regular file
bool FolderExists(const std::string& path);
// Names (not paths) of the regular files in `folder` matching `pattern`
// ('*' any run, '?' one character, case-insensitive), sorted without regard
// to case. Empty for a missing folder.
std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern);

std::string GetCurrentDirectory();
BOOL SetCurrentDirectory(const std::string& path);
// The folder of the running executable, without a trailing '/'.
std::string GetModuleFolder();
// The running executable's file name, without its folder.
std::string GetModuleName();
std::string NormalizeSeparators(std::string path);  // every '\' becomes '/'

// Milliseconds of a monotonic clock.
std::uint64_t GetTickCount();
void Sleep(unsigned milliseconds);

// The processors the calling thread may run on (its CPU mask, which a user or
// a container may narrow below the machine's count); at least 1.
int UsableProcessors();
