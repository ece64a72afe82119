// "Сохранить" and "Сохранить как": choosing the file, the replace question,
// and committing the written document, with the lightmap image its
// coordinates belong to, so that a failed save never damages the files that
// were there before.
#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"

#include "shell/OrtavelDlg.h"

#include "platform/FileReplacement.h"
#include "platform/qt/CommonDialogs.h"
#include "platform/MessageBox.h"

#include <cstdio>
#include <vector>

namespace {

constexpr char kReplaceQuestion[] = "\nФайл существует. Заменить его?";

// A file exists for the editor when it can be opened for reading.
bool FileExists(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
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
    const bool withImage = SaveOwesLightmapImage(path);

    DropSelectionBeforeSave(*this);
    std::string bytes;
    TextWriter writer(bytes);
    WriteDocument(g_DocumentKind, writer);
    if (writer.Fault() != TextWriter::Problem::None) {
        ShowSaveFailure(target, WriterFaultText(writer));
        return;
    }
    std::vector<FileContents> files;
    std::string imagePath, image, error;
    if (withImage) {
        if (!RawLightmapImageBeside(path, imagePath, image, error)) {
            ShowSaveFailure(target, error);
            return;
        }
        files.push_back({imagePath, image});
    }
    // The document last: until it is in place the image can still be given
    // back, so that a failure leaves the old pair.
    files.push_back({target, bytes});

    // The status line tells of the save only while the files are written.
    const std::string previousStatus = g_StatusText;
    ShowStatusText(texts.savingStatus);
    const bool saved = ReplaceFilesTogether(files, error);
    ShowStatusText(previousStatus);
    if (!saved) {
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
    KeepWrittenDocument(g_DocumentKind, bytes);
    // The file now keeps the lightmap the editor shows, or none.
    g_FiledLightmapUnread = 0;
    if (withImage)
        TakeSavedLightmapImage(path);
}
