// Finding the texture files a document or an object file names when they
// have moved: the folder of the last file the user located is tried first,
// then the user is asked, and may give up.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class COrtavelDlg;

// How every dialog that asks for a BMP texture file opens.
inline constexpr char kTextureFileFilter[] = "Файлы с расширением (*.bmp*)| *.bmp* ||";
inline constexpr char kTextureFileInitialName[] = "*.bmp*";
inline constexpr char kTextureFileExtension[] = "*";

// A file exists for the editor when it can be opened for reading.
bool FileReadable(const std::string& path);

// The check a locator makes of a texture file, FileReadable unless replaced;
// returns the check it replaces. Tests count the checks of an open through it.
using TextureFileCheck = bool (*)(const std::string& path);
TextureFileCheck SetTextureFileCheck(TextureFileCheck check);
// The texture lines that name no file.
bool NamesNoTexture(const std::string& path);

// Asks the user for the moved files of one command; the folder of the last
// file the user found is tried first for the next missing one.
class TextureLocator {
public:
    explicit TextureLocator(COrtavelDlg& dlg) : m_Dlg(dlg) {}

    // Every entry that names a missing file gets a path that exists, and so
    // does every later entry naming the same missing file. False when the
    // user gave up. Each distinct path is checked once for the locator's
    // life, however many entries name it.
    bool Locate(const std::vector<std::string*>& entries, bool trySearchFolder = true);

private:
    bool FindOrAsk(const std::string& missing, bool trySearchFolder, std::string& found);
    bool Readable(const std::string& path);

    COrtavelDlg& m_Dlg;
    std::string m_SearchFolder;
    std::unordered_map<std::string, bool> m_Checked;
};
