// The common dialogs: choosing a file to open or save, a colour, a folder.
// Each runs its own nested event loop (window timers keep ticking), or asks
// the installed ModalResponder.
#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

class CWnd;

// CFileDialog flags. OFN_HIDEREADONLY has no read-only box to
// hide here and is accepted for compatibility.
constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;

// CColorDialog flags; the dialog always starts on the initial
// colour and always shows its full form.
constexpr DWORD CC_RGBINIT = 0x1;
constexpr DWORD CC_FULLOPEN = 0x2;
constexpr DWORD CC_ANYCOLOR = 0x100;

namespace platform {

// One entry of a file-type filter: "Проект (*.orv*)" with its patterns.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;  // wildcards: '*' any run, '?' one character
};

// Reads the filter form "description|pattern[;pattern]|...|" ending in
// "||": pairs separated by '|', blanks around patterns ignored. An entry with
// no pattern is dropped. An empty text gives no entries.
std::vector<FileFilter> ParseFileFilter(const std::string& filter);

// The Qt name filter the file dialog offers for `entry`: its description
// (without a trailing parenthesised pattern list) followed by its patterns,
// e.g. "Проект (*.orv*)".
std::string QtNameFilter(const FileFilter& entry);

// Whether the dialog lists `fileName` under `entry`. Patterns are wildcards
// over the whole name, without regard to case, so "*.orv*" matches "a.orv",
// "A.ORV" and also "a.orvx": the trailing '*' stays a wildcard, so names
// whose extension merely begins with "orv" are listed too.
bool FileFilterMatches(const FileFilter& entry, const std::string& fileName);

// `fileName` with ".ext" appended when it has no extension and `defaultExt`
// is a plain extension (a wildcard such as "*" appends nothing).
std::string WithDefaultExtension(const std::string& fileName, const std::string& defaultExt);

}  // namespace platform

class CFileDialog {
public:
    // `fileName` preselects a file; a name with wildcards ("*.orv*") starts
    // in the name field as the list's pattern and is never taken as the answer.
    CFileDialog(BOOL openFileDialog, const std::string& defExt = "", const std::string& fileName = "",
                DWORD flags = 0, const std::string& filter = "", CWnd* parent = nullptr);

    // IDOK when a file was chosen, IDCANCEL otherwise.
    INT_PTR DoModal();

    std::string GetPathName() const;    // "/dir/name.ext"
    std::string GetFileName() const;    // "name.ext"
    std::string GetFileExt() const;     // "ext" (no dot; "" when none)
    std::string GetFileTitle() const;   // "name"
    std::string GetFolderPath() const;  // "/dir" (no trailing separator)

    bool IsOpenDialog() const { return m_open; }
    const std::string& Filter() const { return m_filter; }
    const std::string& InitialFileName() const { return m_initialFileName; }
    const std::string& DefaultExtension() const { return m_defExt; }
    DWORD Flags() const { return m_flags; }
    // The responder's answer, as if the user had typed it: a save dialog
    // still appends the default extension.
    void SetPathForResponder(const std::string& path);

private:
    bool RunQtDialog();

    bool m_open;
    std::string m_defExt;
    std::string m_initialFileName;
    DWORD m_flags;
    std::string m_filter;
    CWnd* m_parent;
    std::string m_path;
};

class CColorDialog {
public:
    CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    // IDOK when a colour was chosen, IDCANCEL otherwise.
    INT_PTR DoModal();
    // The chosen colour; the initial one until a choice is made.
    COLORREF GetColor() const { return m_color; }
    COLORREF InitialColor() const { return m_initial; }
    void SetColorForResponder(COLORREF color) { m_color = color; }

private:
    COLORREF m_initial;
    COLORREF m_color;
    DWORD m_flags;
    CWnd* m_parent;
};

// Lets the user choose a file-system folder; `folder` gives the starting
// folder (empty: the desktop) and receives the choice. TRUE when a folder
// was chosen.
BOOL BrowseForFolder(CWnd* owner, const std::string& title, std::string& folder);
