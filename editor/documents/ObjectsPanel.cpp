// The objects panel: showing and hiding it, loading the object library the
// first time it shows, its popup commands, and the splitter's cursor and
// XOR line.
#include "documents/PanelLibrary.h"
#include "platform/GL.h"
#include "shell/OrtavelDlg.h"
#include "shell/PolygonRuns.h"

#include <vector>

namespace {

constexpr char kParallelOnly[] = "Панель объектов показывается только в паралельной проекции.";
constexpr int kCaptionBandHeight = 32;
constexpr int kBareBandHeight = 2;
constexpr int kRgbComponents = 3;  // the panel's textures drop the alpha bytes

bool PanelMayShow() { return g_Palette.PerspectiveButton != BUTTON_DOWN; }

// A texture of `pixels` (RGBA) as the panel draws it, its name into `name`.
void UploadPanelTexture(unsigned int& name, int width, int height, const unsigned char* pixels)
{
    glGenTextures(1, &name);
    BindSceneTexture(name);
    BuildMipmaps(kRgbComponents, width, height, GL_RGBA, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace

void COrtavelDlg::OnObjectsPanel()
{
    if (g_ObjectsPanelShown == 1 || g_CopierTexture.Shown == 1) {
        g_ObjectsPanelShown = 0;
        m_DrawingRect = CRect(g_ExplorerWidth + 3, g_ToolbarHeight + 2, g_ClientWidth - 3, g_ClientHeight - 24);
        m_ObjectPanelRect.SetRectEmpty();
        m_SplitterRect.SetRectEmpty();
        RedrawScene();
        return;
    }
    if (!PanelMayShow()) {
        MessageBox(kParallelOnly, "", MB_OK | MB_ICONSTOP);
        return;
    }
    g_ObjectsPanelShown = 1;
    if (g_PanelItemCount == 0)
        LoadPanelLibrary();
    LayOutObjectsPanel();
    RedrawScene();
}

void COrtavelDlg::LoadPanelLibrary()
{
    const PanelFont font = ReadPanelFont(g_EditorFolder + kPanelFontFile);
    const std::string folder = g_EditorFolder + kLibraryFolder;
    const std::vector<std::string> names = ListLibraryFiles(folder);
    std::vector<unsigned char> caption(kCaptionImageBytes);
    g_PanelItemCount = 0;
    for (const std::string& name : names) {
        const int i = g_PanelItemCount++;
        g_PanelFileName[i] = name;
        g_PanelFilePath[i] = folder + name;
        LabelThumbnail(g_PanelFilePath[i], g_PanelThumbPixels);
        DrawCaptionImage(font, name, caption.data());
        UploadPanelTexture(g_PanelThumbTexture[i], kLabelSize, kLabelSize, g_PanelThumbPixels);
        UploadPanelTexture(g_PanelCaptionTexture[i], kCaptionImageWidth, kCaptionImageHeight, caption.data());
    }
}

// The two item commands hand the item under the right press to the insert
// and open routines, which take it in place of a file dialog.
void COrtavelDlg::OnPanelInsert()
{
    g_PanelOpenItem = g_PanelMenuItem;
    OnInsertStaticObject();
    g_PanelOpenItem = 0;
    g_PanelMenuItem = 0;
}

// As "Открыть → Неподвижный объект": the kind it leaves is kept, so that a
// refused or cancelled open returns to it, and the tool follows the kind.
void COrtavelDlg::OnPanelOpen()
{
    g_PanelOpenItem = g_PanelMenuItem;
    OnOpenStaticObject();
    g_PanelOpenItem = 0;
    g_PanelMenuItem = 0;
}

void COrtavelDlg::OnPanelTransparency()
{
    if (g_ObjectsPanelShown != 1)
        return;
    g_PanelTransparent = 1 - g_PanelTransparent;
    RedrawScene();
}

// Also lays the panel out again after the splitter changed the columns: the
// splitter inverts the caption flag first, so that it stays as it was.
void COrtavelDlg::OnPanelCaptions()
{
    if (g_PanelItemCount <= 0)
        return;
    g_PanelCaptionsShown = 1 - g_PanelCaptionsShown;
    g_PanelCaptionHeight = g_PanelCaptionsShown == 1 ? kCaptionBandHeight : kBareBandHeight;
    ClampPanelScroll();
    // Inverted so that the panel command turns it back: a shown panel is
    // laid out again, a hidden one stays hidden.
    g_ObjectsPanelShown = 1 - g_ObjectsPanelShown;
    OnObjectsPanel();
}

BOOL COrtavelDlg::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (g_PanelSplitterState != 1)
        return CDialog::OnSetCursor(window, hitTest, message);
    SetCursor(m_SplitterCursor);
    g_PanelSplitterState = 100;
    return TRUE;
}

// Inverts the pixels under the line: drawn twice at one place, it is gone.
void COrtavelDlg::DrawPanelSplitter()
{
    CClientDC dc(this);
    dc.SetROP2(R2_NOT);
    dc.MoveTo(g_SplitterLineX1, g_SplitterLineBottom - 1);
    dc.LineTo(g_SplitterLineX2, g_SplitterLineTop);
}
