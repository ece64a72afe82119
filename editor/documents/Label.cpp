// "Создать этикетку": the drawing is zoomed so that its larger extent fills
// the label frame, drawn plain on the white label backing, and after the
// user agrees read back from the window and saved with the document. Also
// the reading of a library file's label for the objects panel.
#include "documents/Label.h"

#include "documents/DocumentFile.h"
#include "documents/Save_Etiketka.h"
#include "documents/TextFormat.h"
#include "platform/GL.h"
#include "platform/Shell.h"
#include "shell/OrtavelDlg.h"
#include "shell/SceneRenderer.h"
#include "shell/ViewTransform.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace {

// The drawing's box in client pixels at the current zoom.
struct ScreenBox {
    double minX = 999999.0, minY = 999999.0;
    double maxX = -999999.0, maxY = -999999.0;

    double Width() const { return maxX - minX; }
    double Height() const { return maxY - minY; }
    double Extent() const { return std::max(Width(), Height()); }
};

ScreenBox DrawingScreenBox()
{
    const WindowRule rule = CurrentWindowRule();
    ScreenBox box;
    for (int p = 1; p <= g_PointCount; ++p) {
        const double x = rule.X(g_PointX[p], g_PointViewOffsetX[p]);
        const double y = rule.Y(g_PointY[p], g_PointViewOffsetY[p]);
        box.minX = std::min(box.minX, x);
        box.maxX = std::max(box.maxX, x);
        box.minY = std::min(box.minY, y);
        box.maxY = std::max(box.maxY, y);
    }
    return box;
}

// What the label's drawing changes and puts back afterwards.
struct KeptView {
    ViewScale scale = CurrentViewScale();
    double backgroundR = g_BackgroundColorR, backgroundG = g_BackgroundColorG, backgroundB = g_BackgroundColorB;
};

// The columns and rows of the label left of and above the drawing: they lie
// on the white backing and are not read from the window.
struct LabelMargins {
    int left = 0, top = 0;
};

bool IsDown(int state) { return state == BUTTON_DOWN; }

// Zooms the drawing so that its larger extent is the label's edge, moves
// its box to end at the view centre plus half the label, and places the
// frame so that the smaller extent is centred in it.
LabelMargins FitDrawingIntoLabelFrame(double extent)
{
    const int half = g_LabelSize / 2;
    ZoomExtentTo(extent, g_LabelSize);
    const ScreenBox box = DrawingScreenBox();
    const double dx = (half + g_ViewCenterX) - box.maxX;
    const double dy = (half + g_ViewCenterY) - box.maxY;
    ShiftScreenOffsets(dx, dy);
    LabelMargins margins;
    if (box.Width() > box.Height())
        margins.top = static_cast<int>(half - box.Height() / 2);
    else
        margins.left = static_cast<int>(half - box.Width() / 2);
    g_LabelFrameX = box.minX + dx - margins.left;
    g_LabelFrameY = box.minY + dy - margins.top;
    return margins;
}

// The label is taken filled and unlit, whatever the view shows.
void EnterPlainDrawing()
{
    if (IsDown(g_Palette.WireframeButton))
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (IsDown(g_Palette.LightingButton))
        glDisable(GL_LIGHTING);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

void ClearWithBackground()
{
    glClearColor(static_cast<GLfloat>(g_BackgroundColorR), static_cast<GLfloat>(g_BackgroundColorG),
                 static_cast<GLfloat>(g_BackgroundColorB), 0.0f);
}

// The projection and display modes the view had, with its zoom, screen
// offsets and background colour.
void RestoreView(COrtavelDlg& dlg, const KeptView& kept)
{
    if (IsDown(g_Palette.PerspectiveButton))
        dlg.ApplyPerspectiveProjection();
    if (IsDown(g_Palette.LightingButton))
        glEnable(GL_LIGHTING);
    if (IsDown(g_Palette.WireframeButton))
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    RestoreViewScale(kept.scale);
    g_BackgroundColorR = kept.backgroundR;
    g_BackgroundColorG = kept.backgroundG;
    g_BackgroundColorB = kept.backgroundB;
}

void ReadLabelFromWindow(COrtavelDlg& dlg, const LabelMargins& margins)
{
    std::fill(std::begin(g_LabelPixels), std::end(g_LabelPixels), 255);
    CClientDC dc(&dlg);
    const int left = static_cast<int>(g_LabelFrameX), top = static_cast<int>(g_LabelFrameY);
    for (int i = margins.left; i < kLabelSize; ++i) {
        for (int j = margins.top; j < kLabelSize; ++j) {
            const COLORREF c = dc.GetPixel(left + i, top + j);
            unsigned char* pixel = &g_LabelPixels[LabelPixelOffset(i, j)];
            pixel[0] = static_cast<unsigned char>(c & 255);
            pixel[1] = static_cast<unsigned char>((c >> 8) & 255);
            pixel[2] = static_cast<unsigned char>((c >> 16) & 255);
            pixel[3] = 255;
        }
    }
}

// ---------------------------------------------------------------------------
// Thumbnails

constexpr unsigned char kPlaceholderGrey = 200;
constexpr unsigned char kPlaceholderAlpha = 200;
// A label of up to 10,000 numbers follows two short ones; a larger prefix
// than this is never needed, whatever the rest of the file holds.
constexpr std::streamsize kThumbnailPrefixBytes = 1 << 20;

bool OnPlaceholderLine(int x, int y)
{
    const int last = kLabelSize - 1;
    return x + y == kLabelSize || x == 0 || y == 0 || x == last || y == last || x == y;
}

std::string ReadPrefix(const std::string& path)
{
    std::ifstream in(NormalizeSeparators(path), std::ios::binary);
    if (!in)
        return {};
    std::string bytes(static_cast<std::size_t>(kThumbnailPrefixBytes), '\0');
    in.read(bytes.data(), kThumbnailPrefixBytes);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The label after a static object's size coefficient and point count, the
// low byte of each number kept; false when there is none or it is cut short.
bool ReadFileLabel(std::string_view bytes, unsigned char* rgba)
{
    TextReader in(bytes);
    in.Double();
    in.Double();
    if (in.Int() != LabelImageMarker || in.Failed())
        return false;
    for (int x = 0; x < kLabelSize; ++x)
        for (int y = 0; y < kLabelSize; ++y)
            for (int c = 0; c < kLabelChannels; ++c)
                rgba[LabelPixelOffset(x, y) + c] = static_cast<unsigned char>(in.Int() & 255);
    return !in.Failed();
}

}  // namespace

void DrawPlaceholderThumbnail(unsigned char* rgba50x50)
{
    for (int x = 0; x < kLabelSize; ++x) {
        for (int y = 0; y < kLabelSize; ++y) {
            unsigned char* pixel = &rgba50x50[LabelPixelOffset(x, y)];
            const bool red = OnPlaceholderLine(x, y);
            pixel[0] = red ? 255 : kPlaceholderGrey;
            pixel[1] = red ? 0 : kPlaceholderGrey;
            pixel[2] = red ? 0 : kPlaceholderGrey;
            pixel[3] = kPlaceholderAlpha;
        }
    }
}

bool LabelThumbnail(const std::string& path, unsigned char* rgba50x50)
{
    return LabelThumbnailFromBytes(ReadPrefix(path), rgba50x50);
}

bool LabelThumbnailFromBytes(std::string_view bytes, unsigned char* rgba50x50)
{
    std::array<unsigned char, kLabelPixelBytes> label{};
    if (!ReadFileLabel(bytes, label.data())) {
        DrawPlaceholderThumbnail(rgba50x50);
        return false;
    }
    std::copy(label.begin(), label.end(), rgba50x50);
    return true;
}

// ---------------------------------------------------------------------------
// The command

void COrtavelDlg::OnCreateLabel() { CreateLabel(); }

void COrtavelDlg::CreateLabel()
{
    // Without a picture there is nothing to take, and the zoom step would
    // divide by a zero extent.
    const double extent = DrawingScreenBox().Extent();
    if (m_GLContext == nullptr || g_PointCount <= 0 || !(extent > 0.0))
        return;
    if (IsDown(g_Palette.PerspectiveButton))
        ApplyParallelProjection();
    const int previousState = g_LabelState;
    g_LabelState = LABEL_DRAWING;
    const KeptView kept;
    const LabelMargins margins = FitDrawingIntoLabelFrame(extent);
    EnterPlainDrawing();
    RedrawScene();

    CSave_Etiketka question(this);
    question.m_ClientWidth = g_ClientWidth;
    question.m_ClientHeight = g_ClientHeight;
    const bool save = question.DoModal() == IDOK;
    if (save)
        ReadLabelFromWindow(*this, margins);
    RestoreView(*this, kept);
    g_LabelState = save || previousState == LABEL_PRESENT ? LABEL_PRESENT : LABEL_NONE;
    ClearWithBackground();
    RedrawScene();
    if (!save)
        return;
    // The label is the document's own: changed until the save succeeds.
    g_DocumentModified = 1;
    OnSave();
}
