// The application object and the start of the program.
#pragma once

#include "platform/qt/Window.h"

#include <string>

class CWinApp;

namespace platform {
// Creates the toolkit application (kept for the whole run), records the
// executable's path, runs app.InitInstance() and returns app.ExitCode().
int RunApplication(int argc, char** argv, CWinApp& app);
}  // namespace platform

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The program's work; an editor runs its main dialog here and returns FALSE.
    virtual BOOL InitInstance();

    CWnd* m_pMainWnd = nullptr;

    HICON LoadIcon(UINT id) const;
    HCURSOR LoadCursor(UINT id) const;
    void SetExitCode(int code);
    int ExitCode() const;
    // The real path of the running executable.
    const std::string& ExecutablePath() const;

private:
    friend int platform::RunApplication(int argc, char** argv, CWinApp& app);
    int m_exitCode = 0;
    std::string m_executablePath;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
