// Locating moved texture files: the search folder, the boxes and the file dialog.
#include "documents/TextureLocator.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentModel.h"
#include "documents/TextFormat.h"
#include "platform/Shell.h"
#include "platform/qt/CommonDialogs.h"
#include "shell/OrtavelDlg.h"

#include <fstream>

namespace {

constexpr char kTextureNotFoundHead[] = "Файл:\n";
constexpr char kTextureNotFoundTail[] =
    "\nне найден. Укажите нахождения этого файла.\nПосле загрузки файла, сохраните его для сохранения путей текстур.";
constexpr char kAbandonQuestion[] = "Файл текстуры не определен.\nВыйти из загрузки файла?";

// This is shared by every locator and changed only through SetTextureFileCheck.
TextureFileCheck g_TextureFileCheck = FileReadable;

}  // namespace

bool FileReadable(const std::string& path)
{
    // The stream closes when `in` leaves scope, and only whether it opened is returned.
    std::ifstream in(NormalizeSeparators(path), std::ios::binary);
    return static_cast<bool>(in);
}

TextureFileCheck SetTextureFileCheck(TextureFileCheck check)
{
    const TextureFileCheck replaced = g_TextureFileCheck;
    // A null check restores FileReadable, so Readable never calls through a null pointer.
    g_TextureFileCheck = check ? check : FileReadable;
    return replaced;
}

// A document names the same few pictures over thousands of polygons.
bool TextureLocator::Readable(const std::string& path)
{
    // Results are cached by exact path string, false ones included: a file that appears later
    // still counts as unreadable for this locator.
    const auto known = m_Checked.find(path);
    if (known != m_Checked.end())
        return known->second;
    const bool readable = g_TextureFileCheck(path);
    m_Checked.emplace(path, readable);
    return readable;
}

bool NamesNoTexture(const std::string& path) { return path == NoTextureName || path == NoTextureSentinel; }

bool TextureLocator::Locate(const std::vector<std::string*>& entries, bool trySearchFolder)
{
    for (std::size_t k = 0; k < entries.size(); ++k) {
        std::string& entry = *entries[k];
        // Entries that name no texture are never checked and never asked about.
        if (NamesNoTexture(entry) || Readable(entry))
            continue;
        // The name is copied because `entry` itself is overwritten by the loop below, which starts
        // at k.
        const std::string missing = entry;
        std::string found;
        // On giving up, entries before k keep their new paths and the rest stay unchanged.
        if (!FindOrAsk(missing, trySearchFolder, found))
            return false;
        for (std::size_t later = k; later < entries.size(); ++later)
            if (*entries[later] == missing)
                *entries[later] = found;
    }
    return true;
}

bool TextureLocator::FindOrAsk(const std::string& missing, bool trySearchFolder, std::string& found)
{
    // While m_SearchFolder is still empty, this tries the bare file name of the missing path.
    const std::string nearby = m_SearchFolder + FileNameOfPath(missing);
    if (trySearchFolder && Readable(nearby)) {
        found = nearby;
        return true;
    }
    for (;;) {
        // The loop shows the box and the dialog again until a storable file is chosen or the user
        // agrees to abandon.
        m_Dlg.MessageBox(kTextureNotFoundHead + missing + kTextureNotFoundTail, "", MB_OK | MB_ICONSTOP);
        CFileDialog dialog(TRUE, kTextureFileExtension, kTextureFileInitialName, 0, kTextureFileFilter);
        if (dialog.DoModal() == IDOK) {
            // The chosen path is saved with the document later, so it must be storable.
            if (!CheckStorableName(dialog.GetPathName()))
                continue;
            found = dialog.GetPathName();
            // The chosen file is not checked for readability; its folder becomes the first place
            // tried for the next missing file.
            m_SearchFolder = FolderOfPath(found);
            return true;
        }
        // A cancelled dialog followed by No starts the loop over.
        if (m_Dlg.MessageBox(kAbandonQuestion, "", MB_YESNO) == IDYES)
            return false;
    }
}
