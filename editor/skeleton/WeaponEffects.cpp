// The weapon's effects: the pictures of the shot, of the explosion frames
// and of the muzzle flash, the flash point on the controlled object, and the
// weapon properties dialog. The editor stores them for the game and never
// draws them.
#include "shell/OrtavelDlg.h"

#include "documents/TextFormat.h"
#include "documents/TextureLocator.h"
#include "platform/AuxImage.h"
#include "platform/MessageBox.h"
#include "platform/qt/CommonDialogs.h"
#include "shell/Capacity.h"
#include "shell/SkeletonTables.h"
#include "skeleton/Svoistva_Oryjiya.h"

#include <optional>
#include <string>

namespace {

constexpr char kExplosionFrameAddedText[] =
    "Для отображения анимированной текстуры разрава на стенах от выстрела добавлена ";
constexpr char kExplosionFrameOrdinalText[] = "_я тестура:\n(";
constexpr char kExplosionFrameEndText[] = ")";

// A picture path asked for through the texture file dialog; nothing when the
// dialog is cancelled or the path cannot be stored in a document.
std::optional<std::string> AskWeaponPicture()
{
    CFileDialog dialog(TRUE, kTextureFileExtension, kTextureFileInitialName, 0, kTextureFileFilter);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    std::string path = dialog.GetPathName();
    if (!CheckStorableName(path))
        return std::nullopt;
    return path;
}

// Read once when chosen, so that a file the loader cannot read is reported
// now rather than when the game starts; the path stays chosen either way.
void ReadChosenPicture(const std::string& path) { auxFreeImage(auxDIBImageLoad(path)); }

std::string ExplosionFrameAddedText(int frames, const std::string& path)
{
    return kExplosionFrameAddedText + std::to_string(frames) + kExplosionFrameOrdinalText + path +
           kExplosionFrameEndText;
}

}  // namespace

void COrtavelDlg::OnChooseShotTexture()
{
    const std::optional<std::string> path = AskWeaponPicture();
    if (!path)
        return;
    g_ChosenShotTexture = *path;
    g_ShotTexture = *path;
    ReadChosenPicture(*path);
}

void COrtavelDlg::OnChooseFlashTexture()
{
    const std::optional<std::string> path = AskWeaponPicture();
    if (!path)
        return;
    g_ChosenFlashTexture = *path;
    g_FlashTexture = *path;
    ReadChosenPicture(*path);
}

void COrtavelDlg::OnChooseExplosionTexture()
{
    // Refused before the dialog: a full table takes no frame, whatever is picked.
    if (!CheckCapacity(g_ExplosionTextureCount, 1, kExplosionFrameCapacity, kExplosionFramesTableName))
        return;
    const std::optional<std::string> path = AskWeaponPicture();
    if (!path)
        return;
    g_ChosenExplosionTexture = *path;
    g_ExplosionTexture[g_ExplosionTextureCount] = *path;
    ++g_ExplosionTextureCount;
    MessageBox(ExplosionFrameAddedText(g_ExplosionTextureCount, *path), "", MB_OK);
    ReadChosenPicture(*path);
}

void COrtavelDlg::OnClearExplosionTextures()
{
    for (g_ExplosionTextureIndex = 0; g_ExplosionTextureIndex < g_ExplosionTextureCount; ++g_ExplosionTextureIndex)
        g_ExplosionTexture[g_ExplosionTextureIndex] = NoTextureSentinel;
    g_ChosenExplosionTexture = NoTextureSentinel;
    g_ExplosionTextureIndex = 0;
    g_ExplosionTextureCount = 0;
}

// The flash point is where the origin marker stands; the user moves the
// marker to the muzzle first.
void COrtavelDlg::OnSetFlashPoint()
{
    if (g_DocumentKind != DOC_CONTROLLED_OBJECT)
        return;
    g_FlashPointX = g_OriginMarkerX;
    g_FlashPointY = g_OriginMarkerY;
    g_FlashPointZ = g_OriginMarkerZ;
    g_FlashPointOffsetX = g_FlashPointOffsetY = g_FlashPointOffsetZ = 0.0;
    g_FlashPointSet = 1;
    CloseOpenPolygonAnnounced(g_DrawingPlane != PLANE_ZX);
    g_HighlightButton = PALETTE_NONE;
    g_PrevHighlightButton = PALETTE_NONE;
    ApplyPlanePreset(PLANE_ZX);
}

void COrtavelDlg::OnWeaponProperties()
{
    CSvoistva_Oryjiya dialog(this);
    dialog.DoModal();
}
