#include "platform/qt/App.h"

#include "platform/qt/internal/ApplicationSetup.h"
#include "platform/qt/internal/HeldKeys.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

CWinApp* g_app = nullptr;

// The interface is Russian, so the toolkit's own texts are too ("Отмена",
// "Имя файла:"), even under LANG=C.
constexpr const char* kToolkitTranslations[] = {"qtbase_ru"};

// Texts the toolkit's Russian translation lacks: the file list's type of a
// folder, a drive and a file.
class MissingToolkitTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char*, int) const override
    {
        static constexpr const char* kFileKinds[][2] = {{"Folder", "Папка"}, {"Drive", "Диск"}, {"File", "Файл"}};
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        for (const auto& [english, russian] : kFileKinds)
            if (qstrcmp(source, english) == 0)
                return QString::fromUtf8(russian);
        return {};
    }
};

void LoadToolkitTranslations(QApplication& application)
{
    QCoreApplication::installTranslator(new MissingToolkitTexts(&application));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* name : kToolkitTranslations) {
        auto* translator = new QTranslator(&application);
        if (translator->load(QString::fromLatin1(name), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

std::string RealExecutablePath(const char* argv0)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.string();
    return argv0 ? std::string(argv0) : std::string();
}

}  // namespace

CWinApp::CWinApp()
{
    if (!g_app)
        g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return FALSE; }

HICON CWinApp::LoadIcon(UINT id) const { return ::LoadIcon(id); }
HCURSOR CWinApp::LoadCursor(UINT id) const { return ::LoadCursor(id); }
void CWinApp::SetExitCode(int code) { m_exitCode = code; }
int CWinApp::ExitCode() const { return m_exitCode; }
const std::string& CWinApp::ExecutablePath() const { return m_executablePath; }

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

namespace platform::internal {

void PrepareApplication(QApplication& application)
{
    static QPointer<QApplication> prepared;
    if (prepared == &application)
        return;
    prepared = &application;
    LoadToolkitTranslations(application);
    // The toolkit's own descriptions (a file's type) in Russian too. The
    // program reads and writes every number itself, never through the
    // toolkit's locale, so no number changes with it.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    InstallHeldKeyGuard(application);
}

}  // namespace platform::internal

namespace platform {

int RunApplication(int argc, char** argv, CWinApp& app)
{
    // The toolkit keeps a reference to the argument count for its whole life.
    int toolkitArgc = argc;
    std::unique_ptr<QApplication> application;
    if (!QApplication::instance())
        application = std::make_unique<QApplication>(toolkitArgc, argv);
    // Windows come and go under the program's control, not the toolkit's.
    QApplication::setQuitOnLastWindowClosed(false);
    internal::PrepareApplication(*qApp);
    g_app = &app;
    app.m_executablePath = RealExecutablePath(argc > 0 ? argv[0] : nullptr);
    app.InitInstance();
    // Widgets destroyed by the program are deleted on the next turn of the
    // loop; let that happen, then end the toolkit before exit handlers run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    application.reset();
    return app.ExitCode();
}

}  // namespace platform
