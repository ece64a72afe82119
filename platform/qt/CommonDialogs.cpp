/*
 * Runs the file, colour and folder dialogs on Qt's own non-native dialogs, or hands each one to
 * the installed ModalResponder, which then answers in the user's place. A file dialog's filter
 * text is split into FileFilter entries, and each entry becomes one Qt name filter. The chosen
 * path is kept in m_path, and GetFileName, GetFileExt, GetFileTitle and GetFolderPath each take
 * their part of it with std::filesystem. PatternFileDialog keeps a typed wildcard as the list's
 * pattern instead of taking it as the answer. RussianFileDetails rewrites the list's size and date
 * columns under the default locale.
 */
#include "platform/qt/CommonDialogs.h"

#include "platform/Responder.h"
#include "platform/qt/Window.h"
#include "platform/qt/internal/ModalParent.h"

#include <QAbstractItemView>
#include <QColor>
#include <QColorDialog>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <array>
#include <filesystem>

namespace {

// '|' separates a description from its patterns and one entry from the next; ';' separates
// patterns within one entry.
constexpr char kFilterSeparator = '|';
constexpr char kPatternSeparator = ';';
constexpr const char* kBlanks = " \t";
constexpr const char* kWildcards = "*?";

// The dialogs' Russian titles.
constexpr const char* kOpenTitle = "Открыть";
constexpr const char* kSaveTitle = "Сохранить как";
constexpr const char* kColorTitle = "Цвет";

// Strips spaces and tabs from both ends: "  *.bmp\t" becomes "*.bmp". A text made only of blanks
// becomes empty.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Every separator yields a field, so empty fields are kept: "a||" splits into "a", "" and "". A
// text with no separator gives one field, and an empty text gives one empty field.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// Blank patterns are dropped, so "*.a; ;*.b" gives "*.a" and "*.b". A field holding only blanks
// gives no pattern, and ParseFileFilter then drops its entry.
std::vector<std::string> ParsePatterns(const std::string& text)
{
    std::vector<std::string> patterns;
    for (const std::string& part : Split(text, kPatternSeparator)) {
        std::string pattern = Trimmed(part);
        if (!pattern.empty())
            patterns.push_back(std::move(pattern));
    }
    return patterns;
}

// "Проект (*.orv*)" -> "Проект": the dialog writes the patterns itself.
std::string WithoutPatternList(const std::string& description)
{
    const std::string trimmed = Trimmed(description);
    // Only a description that ends in ')' loses its tail. "Проект" has no ')' and comes back
    // trimmed but otherwise unchanged.
    if (trimmed.empty() || trimmed.back() != ')')
        return trimmed;
    const std::size_t open = trimmed.rfind('(');
    if (open == std::string::npos)
        return trimmed;
    // Cuts at the last '(', so "Карта (старая) (*.map)" keeps "Карта (старая)".
    return Trimmed(trimmed.substr(0, open));
}

bool HasWildcards(const std::string& text) { return text.find_first_of(kWildcards) != std::string::npos; }

// An empty or unparsable filter gives an empty list, and RunQtDialog then leaves the dialog's own
// filter in place.
QStringList QtNameFilters(const std::string& filter)
{
    QStringList filters;
    for (const platform::FileFilter& entry : platform::ParseFileFilter(filter))
        filters.append(QString::fromStdString(platform::QtNameFilter(entry)));
    return filters;
}

// A name with wildcards ("*.orv*") stands in the name field as the pattern of
// the list; its folder, if it names one, is where the dialog starts.
void SelectInitialFile(QFileDialog& dialog, const std::string& fileName)
{
    if (fileName.empty())
        return;
    // A plain name, with or without a folder, is handed to the dialog unchanged.
    if (!HasWildcards(fileName)) {
        dialog.selectFile(QString::fromStdString(fileName));
        return;
    }
    const std::filesystem::path path(fileName);
    if (path.has_parent_path())
        dialog.setDirectory(QString::fromStdString(path.parent_path().string()));
    dialog.selectFile(QString::fromStdString(path.filename().string()));
}

// Accepting a pattern in the name field narrows the list to it and keeps the
// dialog open: a pattern names no file to answer with.
class PatternFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        // A typed "*.orv*" for which no file exists becomes the list's filter and the dialog stays
        // open. A real file whose name holds '*' or '?' is still accepted as the answer.
        const QString typed = selectedFiles().value(0);
        const QString name = QFileInfo(typed).fileName();
        if (HasWildcards(name.toStdString()) && !QFileInfo::exists(typed)) {
            setNameFilter(name);
            return;
        }
        QFileDialog::accept();
    }

    // A completion list still open when the dialog ends would outlive it
    // and take the user's next click in the editor to close itself.
    void done(int result) override
    {
        // Any completer popup still visible is hidden before the base class ends the dialog.
        for (const QCompleter* completer : findChildren<QCompleter*>())
            if (QAbstractItemView* list = completer->popup(); list && list->isVisible())
                list->hide();
        QFileDialog::done(result);
    }
};

// "1,50 КБ": the toolkit's precision with Russian units.
QString RussianDataSize(qint64 bytes)
{
    static constexpr std::array kUnits = {"КБ", "МБ", "ГБ", "ТБ", "ПБ", "ЭБ"};
    constexpr double kStep = 1024;
    constexpr int kDecimals = 2;
    // Below 1024 the count is shown whole: 512 gives "512 байт". From 1024 up, the value is
    // divided by 1024 until it is under 1024 or the last unit is reached: 1536 gives 1.5, shown as
    // "1,50 КБ" under the Russian default locale that PrepareApplication sets.
    if (bytes < kStep)
        return QString::fromUtf8("%1 байт").arg(bytes);
    double value = static_cast<double>(bytes) / kStep;
    std::size_t unit = 0;
    while (value >= kStep && unit + 1 < kUnits.size()) {
        value /= kStep;
        ++unit;
    }
    return QLocale().toString(value, 'f', kDecimals) + QLatin1Char(' ') + QString::fromUtf8(kUnits[unit]);
}

// The file list's sizes and dates in Russian, as the rest of the dialog: the
// toolkit writes these two in the language of the system's locale.
class RussianFileDetails final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the display text of the size and date columns is replaced. Every other role and column,
    // and any model that is not a QFileSystemModel, goes through unchanged.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        // Folders show no size.
        if (index.column() == kSizeColumn)
            return files->isDir(source) ? QString() : RussianDataSize(files->size(source));
        if (index.column() == kDateColumn)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    // The toolkit's file list's columns.
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
};

// The proxy is parented to the dialog, so it is deleted along with it.
void ShowDetailsInRussian(QFileDialog& dialog) { dialog.setProxyModel(new RussianFileDetails(&dialog)); }

// Only red, green and blue are carried across each way; Qt's alpha is dropped.
QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

COLORREF FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

}  // namespace

namespace platform {

std::vector<FileFilter> ParseFileFilter(const std::string& filter)
{
    std::vector<FileFilter> entries;
    const std::vector<std::string> fields = Split(filter, kFilterSeparator);
    // The fields are read in pairs, so a trailing field without a partner is ignored. "Проект
    // (*.orv*)|*.orv*||" splits into four fields and gives one entry; at the third field the
    // description is empty and the loop stops.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        const std::string description = Trimmed(fields[i]);
        // An empty description is the "||" that ends the list.
        if (description.empty())
            break;
        std::vector<std::string> patterns = ParsePatterns(fields[i + 1]);
        if (!patterns.empty())
            entries.push_back({description, std::move(patterns)});
    }
    return entries;
}

std::string QtNameFilter(const FileFilter& entry)
{
    std::string patterns;
    // Patterns are joined by single spaces, the form a Qt name filter expects: {"*.a","*.b"} with
    // "Карты" gives "Карты (*.a *.b)".
    for (const std::string& pattern : entry.patterns)
        patterns += (patterns.empty() ? "" : " ") + pattern;
    const std::string description = WithoutPatternList(entry.description);
    // A description that was only a pattern list, such as "(*.x)", leaves nothing, and the entry
    // shows its patterns alone.
    if (description.empty())
        return "(" + patterns + ")";
    return description + " (" + patterns + ")";
}

bool FileFilterMatches(const FileFilter& entry, const std::string& fileName)
{
    const QString name = QString::fromStdString(fileName);
    // Each pattern is compiled afresh on every call, and the first match ends the search. An entry
    // with no patterns matches nothing.
    for (const std::string& pattern : entry.patterns) {
        // The same wildcard rules and case folding as the dialog's file list.
        const QRegularExpression expression(
            QRegularExpression::wildcardToRegularExpression(QString::fromStdString(pattern)),
            QRegularExpression::CaseInsensitiveOption);
        if (expression.match(name).hasMatch())
            return true;
    }
    return false;
}

std::string WithDefaultExtension(const std::string& fileName, const std::string& defaultExt)
{
    std::string extension = defaultExt;
    // The leading dot is optional: ".orv" and "orv" both give "map" -> "map.orv". A name that
    // already has an extension, such as "map.txt", is kept as it is.
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    if (extension.empty() || HasWildcards(extension))
        return fileName;
    if (std::filesystem::path(fileName).has_extension())
        return fileName;
    return fileName + "." + extension;
}

}  // namespace platform

// Only stores the arguments; nothing is shown until DoModal.
CFileDialog::CFileDialog(BOOL openFileDialog, const std::string& defExt, const std::string& fileName, DWORD flags,
                         const std::string& filter, CWnd* parent)
    : m_open(openFileDialog != FALSE),
      m_defExt(defExt),
      m_initialFileName(fileName),
      m_flags(flags),
      m_filter(filter),
      m_parent(parent)
{
}

INT_PTR CFileDialog::DoModal()
{
    // Clearing first means a cancelled or refused dialog leaves GetPathName empty, not the
    // previous answer.
    m_path.clear();
    platform::internal::NotifyOwnerIdle(m_parent, MSGF_DIALOGBOX);
    // When a responder is installed it answers through SetPathForResponder and no window is
    // opened.
    if (platform::ModalResponder* responder = platform::GetModalResponder())
        return responder->OnFileDialog(*this) ? IDOK : IDCANCEL;
    return RunQtDialog() ? IDOK : IDCANCEL;
}

void CFileDialog::SetPathForResponder(const std::string& path)
{
    m_path = m_open ? path : platform::WithDefaultExtension(path, m_defExt);
}

bool CFileDialog::RunQtDialog()
{
    // The non-native dialog is needed for the accept and done overrides and for the proxy model to
    // take effect.
    PatternFileDialog dialog(platform::internal::ModalParent(m_parent),
                             QString::fromUtf8(m_open ? kOpenTitle : kSaveTitle), QDir::currentPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // An open dialog without OFN_FILEMUSTEXIST accepts a name that does not exist yet.
    const bool mustExist = m_open && (m_flags & OFN_FILEMUSTEXIST);
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!m_open && !(m_flags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QtNameFilters(m_filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // A wildcard default extension adds no suffix; a plain one is appended by both Qt and
    // WithDefaultExtension, and the second leaves an extension already present alone.
    if (!m_open && !HasWildcards(m_defExt))
        dialog.setDefaultSuffix(QString::fromStdString(m_defExt));
    SelectInitialFile(dialog, m_initialFileName);
    ShowDetailsInRussian(dialog);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    const std::string path = chosen.front().toStdString();
    // Only the first of the selected files is kept.
    m_path = m_open ? path : platform::WithDefaultExtension(path, m_defExt);
    return true;
}

std::string CFileDialog::GetPathName() const { return m_path; }

std::string CFileDialog::GetFileName() const { return std::filesystem::path(m_path).filename().string(); }

std::string CFileDialog::GetFileExt() const
{
    const std::string extension = std::filesystem::path(m_path).extension().string();
    // "/d/a.orv" has the extension ".orv", returned as "orv"; a path without an extension gives
    // "".
    return extension.empty() ? extension : extension.substr(1);
}

std::string CFileDialog::GetFileTitle() const { return std::filesystem::path(m_path).stem().string(); }

std::string CFileDialog::GetFolderPath() const { return std::filesystem::path(m_path).parent_path().string(); }

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
    : m_initial(initial), m_color(initial), m_flags(flags), m_parent(parent)
{
}

INT_PTR CColorDialog::DoModal()
{
    // Resetting to the initial colour keeps an earlier run's choice out of this one, whether it is
    // answered by the responder or cancelled.
    m_color = m_initial;
    platform::internal::NotifyOwnerIdle(m_parent, MSGF_DIALOGBOX);
    if (platform::ModalResponder* responder = platform::GetModalResponder())
        return responder->OnColorDialog(*this) ? IDOK : IDCANCEL;

    QColorDialog dialog(ToQColor(m_initial), platform::internal::ModalParent(m_parent));
    dialog.setWindowTitle(QString::fromUtf8(kColorTitle));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // On cancel m_color stays the initial colour, so GetColor still gives that colour.
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    m_color = FromQColor(dialog.currentColor());
    return IDOK;
}

BOOL BrowseForFolder(CWnd* owner, const std::string& title, std::string& folder)
{
    platform::internal::NotifyOwnerIdle(owner, MSGF_DIALOGBOX);
    if (platform::ModalResponder* responder = platform::GetModalResponder()) {
        // The responder works on a copy, so a refusal leaves the caller's folder untouched.
        std::string chosen = folder;
        if (!responder->OnFolderDialog(title, chosen))
            return FALSE;
        folder = chosen;
        return TRUE;
    }
    QString start = QString::fromStdString(folder);
    // An empty folder starts at the desktop; when no desktop folder exists, the home folder is
    // used instead.
    if (start.isEmpty()) {
        // A desktop that has no folder of its own starts the browser at home.
        start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (!QDir(start).exists())
            start = QDir::homePath();
    }
    QFileDialog dialog(platform::internal::ModalParent(owner), QString::fromStdString(title), start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    ShowDetailsInRussian(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return FALSE;
    // On acceptance `folder` is overwritten; on cancel or an empty choice it keeps its value.
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty())
        return FALSE;
    folder = chosen.toStdString();
    return TRUE;
}
