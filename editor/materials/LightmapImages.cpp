// The end of a lightmap build and the finished lightmap's life: the border
// fill, the blur, the texture of the lightmap layer, and the two image files
// (the raw atlas beside the document, the blurred one for the export).
#include "materials/LightmapImages.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentModel.h"
#include "shell/OrtavelDlg.h"
#include "shell/SceneModel.h"

#include "materials/LightmapRenderer.h"

#include "platform/FileReplacement.h"
#include "platform/GL.h"
#include "platform/LightmapImageFile.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kTexelBytes = 4;      // R, G, B, A
constexpr int kColorBytes = 3;      // R, G, B: what the border fill and the blur touch
constexpr unsigned char kOpaque = 255;
// The atlas's alpha is always opaque, so the layer's texture may keep it:
// one laid out as the atlas is takes a plain copy, where one without alpha
// takes a conversion of every texel.
constexpr int kTextureComponents = 4;

constexpr char kReplaceQuestionFirstLine[] = "Данный проект имеет сохраненную карту освещения.";
constexpr char kReplaceQuestionSecondLine[] = "Сохранить новую?";
constexpr int kReplaceQuestionIndent = 27;  // blanks that centre the second line under the first
// A project never saved keeps its raw image in the editor's folder.
constexpr char kUnsavedProjectImage[] = "/new.tga";

std::size_t TexelOffset(int width, int x, int y)
{
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * kTexelBytes;
}

// The texels of one atlas, for the border fill: a copy to a place outside
// the atlas is dropped.
class AtlasTexels {
public:
    AtlasTexels(unsigned char* atlas, int width, int height) : m_Atlas(atlas), m_Width(width), m_Height(height) {}

    void CopyColor(int fromX, int fromY, int toX, int toY)
    {
        if (toX < 0 || toY < 0 || toX >= m_Width || toY >= m_Height)
            return;
        std::memcpy(m_Atlas + TexelOffset(m_Width, toX, toY), m_Atlas + TexelOffset(m_Width, fromX, fromY), kColorBytes);
    }

private:
    unsigned char* m_Atlas;
    int m_Width, m_Height;
};

// The rectangle's column x copied `padding` texels sideways (step -1 left, +1 right).
void PadColumn(AtlasTexels& t, const LightmapRect& r, int x, int step, int padding)
{
    for (int j = 1; j <= padding; ++j)
        for (int y = r.AtlasY; y < r.AtlasY + r.Height; ++y)
            t.CopyColor(x, y, x + step * j, y);
}

// The rectangle's row y copied `padding` texels up (step -1) or down (+1).
void PadRow(AtlasTexels& t, const LightmapRect& r, int y, int step, int padding)
{
    for (int j = 1; j <= padding; ++j)
        for (int x = r.AtlasX; x < r.AtlasX + r.Width; ++x)
            t.CopyColor(x, y, x, y + step * j);
}

// The corner texel (x, y) copied into the padding x padding square beyond it.
void PadCorner(AtlasTexels& t, int x, int y, int stepX, int stepY, int padding)
{
    for (int j = 1; j <= padding; ++j)
        for (int k = 1; k <= padding; ++k)
            t.CopyColor(x, y, x + stepX * j, y + stepY * k);
}

void PadRect(AtlasTexels& t, const LightmapRect& r, int padding)
{
    const int left = r.AtlasX, top = r.AtlasY;
    const int right = r.AtlasX + r.Width - 1, bottom = r.AtlasY + r.Height - 1;
    PadColumn(t, r, left, -1, padding);
    PadCorner(t, left, top, -1, -1, padding);
    PadRow(t, r, top, -1, padding);
    PadCorner(t, left, bottom, -1, +1, padding);
    PadRow(t, r, bottom, +1, padding);
    PadCorner(t, right, bottom, +1, +1, padding);
    PadColumn(t, r, right, +1, padding);
    PadCorner(t, right, top, +1, -1, padding);
}

// The averages of one rectangle into `averages` (R, G, B per texel, row by
// row), from the atlas as it is; then written back.
void BlurRect(unsigned char* atlas, int atlasWidth, const LightmapRect& r, std::vector<unsigned char>& averages)
{
    averages.resize(static_cast<std::size_t>(r.Width) * static_cast<std::size_t>(r.Height) * kColorBytes);
    auto average = averages.begin();
    for (int y = 0; y < r.Height; ++y)
        for (int x = 0; x < r.Width; ++x) {
            int sum[kColorBytes] = {};
            int count = 0;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, r.Height - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, r.Width - 1); ++nx) {
                    const unsigned char* texel = atlas + TexelOffset(atlasWidth, r.AtlasX + nx, r.AtlasY + ny);
                    for (int c = 0; c < kColorBytes; ++c)
                        sum[c] += texel[c];
                    ++count;
                }
            for (int c = 0; c < kColorBytes; ++c)
                *average++ = static_cast<unsigned char>(sum[c] / count);
        }
    average = averages.begin();
    for (int y = 0; y < r.Height; ++y)
        for (int x = 0; x < r.Width; ++x) {
            unsigned char* texel = atlas + TexelOffset(atlasWidth, r.AtlasX + x, r.AtlasY + y);
            for (int c = 0; c < kColorBytes; ++c)
                texel[c] = *average++;
            texel[kColorBytes] = kOpaque;
        }
}

// Whether `atlas` holds the whole of the scene's atlas size.
bool HoldsSceneAtlas(const HeapTable1D<unsigned char>& atlas)
{
    if (g_LightmapAtlasWidth <= 0 || g_LightmapAtlasHeight <= 0)
        return false;
    const long long texels = static_cast<long long>(g_LightmapAtlasWidth) * g_LightmapAtlasHeight;
    return texels <= kMaxLightmapTexels && atlas.Size() == texels * kTexelBytes;
}

// -- Image files ----------------------------------------------------------------

void ShowImageFault(const char* what, const std::string& path, const std::string& fault)
{
    AfxMessageBox(std::string(what) + "\n" + path + "\n" + fault, MB_ICONSTOP);
}

// The scene-sized `atlas` as an image file's bytes.
bool FormatAtlasImage(const HeapTable1D<unsigned char>& atlas, std::string& bytes, std::string& error)
{
    if (!HoldsSceneAtlas(atlas)) {
        error = "нет готовой карты освещения";
        return false;
    }
    const int width = g_LightmapAtlasWidth, height = g_LightmapAtlasHeight;
    // Every byte is written below, by the bake's threads, a block of
    // columns each: neither the clearing nor the fresh pages of a file near
    // a texture's side fall to one thread.
    bytes.resize_and_overwrite(LightmapImageFileBytes(width, height), [&](char* file, std::size_t size) {
        WriteLightmapImageHeader(file, width, height);
        const int blocks = (width + kLightmapImageColumnBlock - 1) / kLightmapImageColumnBlock;
        ShareLightmapWork(blocks, [&](int block) {
            const int first = block * kLightmapImageColumnBlock;
            WriteLightmapImageColumns(file, width, height, atlas.Data(), first,
                                      std::min(first + kLightmapImageColumnBlock, width));
        });
        return size;
    });
    return true;
}

std::size_t ColumnBytes(int height)
{
    return static_cast<std::size_t>(std::max(height, 1)) * kLightmapStoredBytesPerTexel;
}

// An atlas's image file made a piece at a time as it is written: the header,
// then blocks of columns, so that no file-sized buffer is filled and its
// fresh pages touched before the first byte goes out.
class AtlasImagePieces {
public:
    explicit AtlasImagePieces(const HeapTable1D<unsigned char>& atlas)
        : m_Atlas(atlas), m_Width(g_LightmapAtlasWidth), m_Height(g_LightmapAtlasHeight),
          m_Columns(std::max<std::size_t>(1, kLightmapImagePieceBytes / ColumnBytes(m_Height)))
    {
    }

    // Why the atlas has no image ("" when it has one).
    std::string Fault() const { return HoldsSceneAtlas(m_Atlas) ? "" : "нет готовой карты освещения"; }

    std::size_t Count() const { return 1 + (static_cast<std::size_t>(m_Width) + m_Columns - 1) / m_Columns; }

    std::string_view Piece(std::size_t piece)
    {
        if (piece == 0) {
            WriteLightmapImageHeader(m_Header, m_Width, m_Height);
            return {m_Header, kLightmapHeaderBytes};
        }
        const int first = static_cast<int>((piece - 1) * m_Columns);
        const int last = static_cast<int>(std::min<std::size_t>(first + m_Columns, static_cast<std::size_t>(m_Width)));
        if (!m_Buffer)
            m_Buffer.reset(new char[m_Columns * ColumnBytes(m_Height)]);
        WriteLightmapImagePixels(m_Buffer.get(), m_Width, m_Height, m_Atlas.Data(), first, last);
        return {m_Buffer.get(), static_cast<std::size_t>(last - first) * ColumnBytes(m_Height)};
    }

private:
    const HeapTable1D<unsigned char>& m_Atlas;
    int m_Width, m_Height;
    std::size_t m_Columns;
    char m_Header[kLightmapHeaderBytes] = {};
    std::unique_ptr<char[]> m_Buffer;  // every byte of a piece is written before it goes out
};

// Whether `atlas`'s image went to a file, and why not.
struct ImageWriteOutcome {
    bool written = false;
    std::string fault;
};

// Stages `atlas`'s image beside `path` in `file`; the outcome of a write
// that went no further.
ImageWriteOutcome StageImageFile(const std::string& path, const HeapTable1D<unsigned char>& atlas,
                                 StagedReplacement& file)
{
    AtlasImagePieces image(atlas);
    ImageWriteOutcome outcome{false, image.Fault()};
    if (path.empty())
        outcome.fault = "не задано имя файла";
    else if (outcome.fault.empty() &&
             file.Stage(image.Count(), [&](std::size_t piece) { return image.Piece(piece); }, outcome.fault))
        outcome.written = true;
    return outcome;
}

// A failed write is shown in a box.
bool ReportImageWrite(const std::string& path, const ImageWriteOutcome& outcome)
{
    if (!outcome.written)
        ShowImageFault("Карта освещения не записана в файл", path, outcome.fault);
    return outcome.written;
}

// An atlas's image file written on a thread of its own while the main thread
// makes the layer's texture and asks its question: a big one's write and
// flush to disk take as long as both. The atlas is only read meanwhile. The
// new file is put in place at once, or only when Finish asks for it (a file
// the answer decides on); unfinished, it is removed and the old file stays.
// Finish reports the outcome as a write made there would.
class ImageWriteAside {
public:
    ImageWriteAside(std::string path, const HeapTable1D<unsigned char>& atlas)
        : m_Path(std::move(path)), m_Atlas(atlas), m_File(NormalizeSeparators(m_Path))
    {
    }

    enum class Placing { AtOnce, OnFinish };

    void Start(Placing placing)
    {
        m_Outcome = std::async(std::launch::async, [this, placing] {
            ImageWriteOutcome outcome = StageImageFile(m_Path, m_Atlas, m_File);
            if (outcome.written && placing == Placing::AtOnce) {
                outcome.written = m_File.PutInPlace(outcome.fault);
                m_Placed = true;
            }
            return outcome;
        });
    }

    bool Finish()
    {
        ImageWriteOutcome outcome = m_Outcome.valid() ? m_Outcome.get() : StageImageFile(m_Path, m_Atlas, m_File);
        if (outcome.written && !m_Placed)
            outcome.written = m_File.PutInPlace(outcome.fault);
        return ReportImageWrite(m_Path, outcome);
    }

private:
    std::string m_Path;
    const HeapTable1D<unsigned char>& m_Atlas;
    StagedReplacement m_File;
    bool m_Placed = false;  // set by the writing thread before its outcome is ready
    // Declared last, so that a write never finished is waited for before
    // its file is removed.
    std::future<ImageWriteOutcome> m_Outcome;
};

bool ReadLightmapImageFile(const std::string& path, LightmapImage& image, std::string& fault)
{
    std::ifstream in(NormalizeSeparators(path), std::ios::binary | std::ios::ate);
    if (!in) {
        fault = "файл не открывается";
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > kMaxLightmapFileBytes) {
        fault = "файл слишком велик";
        return false;
    }
    in.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) {
        fault = "файл не читается";
        return false;
    }
    return ParseLightmapImage(bytes, image, &fault);
}

// The document's rectangles must lie in the image read for them: the border
// fill and the blur write inside them.
bool RectsFitImage(const LightmapImage& image, std::string& fault)
{
    LightmapLayout layout = SceneLightmapLayout();
    layout.width = image.width;
    layout.height = image.height;
    for (std::size_t r = 0; r < layout.rects.size(); ++r)
        if (!LightmapRectInside(layout.rects[r], layout)) {
            fault = "прямоугольник карты освещения " + std::to_string(r + 1) + " не лежит в изображении " +
                    std::to_string(image.width) + " × " + std::to_string(image.height);
            return false;
        }
    return true;
}

void StoreRawAtlas(const LightmapImage& image)
{
    g_LightmapAtlasWidth = image.width;
    g_LightmapAtlasHeight = image.height;
    g_LightmapAtlas.Reallocate(static_cast<int>(image.rgba.size()));
    std::copy(image.rgba.begin(), image.rgba.end(), g_LightmapAtlas.Data());
}

void CopyRawToBlurred()
{
    g_BlurredLightmapAtlas.Assign(g_LightmapAtlas.Data(), g_LightmapAtlas.Data() + g_LightmapAtlas.Size());
}

// The export's atlas from the scene's: a copy, blurred and its borders
// filled again when the settings ask for passes. Whether it was blurred.
bool MakeExportAtlas()
{
    CopyRawToBlurred();
    const int passes = std::max(g_LightmapSettings.BlurPasses, 0);
    if (passes == 0)
        return false;
    BlurLightmapRects(g_BlurredLightmapAtlas.Data(), SceneLightmapLayout(), passes);
    PadLightmapRects(g_BlurredLightmapAtlas.Data(), SceneLightmapLayout(), g_LightmapPadding);
    return true;
}

bool AskToReplaceSavedLightmap()
{
    const std::string question = std::string(kReplaceQuestionFirstLine) + "\n" +
                                 std::string(kReplaceQuestionIndent, ' ') + kReplaceQuestionSecondLine;
    return AfxMessageBox(question, MB_YESNO) == IDYES;
}

// Where the raw image goes when a build ends: beside the document, or in the
// editor's folder while the project has no file.
std::string RawImagePathForBuild()
{
    if (g_DocumentHasPath != 1)
        return g_EditorFolder + kUnsavedProjectImage;
    return LightmapImagePathFor(g_DocumentPath);
}

}  // namespace

LightmapLayout SceneLightmapLayout()
{
    const int count = std::clamp(g_LightmapRectCount, 0, g_LightmapRects.Size());
    return {g_LightmapAtlasWidth, g_LightmapAtlasHeight,
            std::span<const LightmapRect>(g_LightmapRects.Data(), static_cast<std::size_t>(count))};
}

bool LightmapRectInside(const LightmapRect& rect, const LightmapLayout& layout)
{
    const auto fits = [](long long start, long long size, long long limit) {
        return start >= 0 && size >= 1 && start + size <= limit;
    };
    return fits(rect.AtlasX, rect.Width, layout.width) && fits(rect.AtlasY, rect.Height, layout.height);
}

void PadLightmapRects(unsigned char* atlas, const LightmapLayout& layout, int padding)
{
    AtlasTexels texels(atlas, layout.width, layout.height);
    for (const LightmapRect& r : layout.rects)
        if (LightmapRectInside(r, layout))
            PadRect(texels, r, padding);
}

void BlurLightmapRects(unsigned char* atlas, const LightmapLayout& layout, int passes)
{
    std::vector<unsigned char> averages;
    for (int pass = 0; pass < passes; ++pass)
        for (const LightmapRect& r : layout.rects)
            if (LightmapRectInside(r, layout))
                BlurRect(atlas, layout.width, r, averages);
}

// -- The main window's lightmap members -----------------------------------------

bool COrtavelDlg::SaveOwesLightmapImage(const std::string& documentPath) const
{
    if (g_LightmapsPresent != 1)
        return false;
    // Reopening looks for the image beside the document, wherever it was saved.
    return LightmapImagePathFor(documentPath) != g_LightmapImagePath || g_RawLightmapUnsaved == 1;
}

bool COrtavelDlg::RawLightmapImageBeside(const std::string& documentPath, std::string& path, std::string& bytes,
                                         std::string& error) const
{
    path = NormalizeSeparators(LightmapImagePathFor(documentPath));
    return FormatAtlasImage(g_LightmapAtlas, bytes, error);
}

void COrtavelDlg::TakeSavedLightmapImage(const std::string& documentPath)
{
    g_LightmapImagePath = LightmapImagePathFor(documentPath);
    g_RawLightmapUnsaved = 0;
}

void COrtavelDlg::PadLightmapEdges(unsigned char* atlas)
{
    if (atlas == nullptr)
        return;
    PadLightmapRects(atlas, SceneLightmapLayout(), g_LightmapPadding);
}

void COrtavelDlg::UploadLightmapTexture(const unsigned char* atlas)
{
    if (atlas == nullptr || !m_ViewportDC || m_GLContext == nullptr)
        return;
    // A build may end, or a blur count change, while a dialog with a view of
    // its own is open: the texture belongs to the main window's context.
    wglMakeCurrent(m_ViewportDC->GetSafeHdc(), m_GLContext);
    // The texture of the previous lightmap is written over: one of the same
    // size keeps its storage.
    if (g_LightmapTextureId == 0 || glIsTexture(g_LightmapTextureId) != GL_TRUE)
        glGenTextures(1, &g_LightmapTextureId);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, g_LightmapTextureId);
    // The layer is filtered linearly at every distance (below), so its
    // texture needs no levels under the base one.
    const TextureCover cover =
        BuildUnscaledBaseLevel(kTextureComponents, g_LightmapAtlasWidth, g_LightmapAtlasHeight, GL_RGBA, atlas);
    g_LightmapTextureCoverU = cover.across;
    g_LightmapTextureCoverV = cover.down;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Filtering at the atlas's first row and column would otherwise wrap
    // round to the texture's far side and darken the outer texels of the
    // rectangles placed there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The next frame binds its textures afresh; none is known to be bound.
    g_BoundTextureId = kNoBoundTexture;
}

void COrtavelDlg::BlurLightmap()
{
    if (g_LightmapsPresent != 1 || !HoldsSceneAtlas(g_LightmapAtlas))
        return;
    const bool blurred = MakeExportAtlas();
    // Only the export's image follows the blur; the raw one is the build's.
    ImageWriteAside exportImage(g_ExportLightmapPath, g_BlurredLightmapAtlas);
    exportImage.Start(ImageWriteAside::Placing::AtOnce);
    ShowLightmapLayer(blurred ? g_BlurredLightmapAtlas.Data() : g_LightmapAtlas.Data());
    exportImage.Finish();
}

void COrtavelDlg::ShowLightmapLayer(const unsigned char* atlas)
{
    UploadLightmapTexture(atlas);
    g_ShowLightmap = 1;
    RedrawScene();
}

void COrtavelDlg::LoadLightmapImage()
{
    // Without the document's rectangles and coordinates an image pairs with nothing.
    if (g_LightmapsPresent != 1)
        return;
    LightmapImage image;
    std::string fault;
    if (!ReadLightmapImageFile(g_LightmapImagePath, image, fault) || !RectsFitImage(image, fault)) {
        ShowImageFault("Карта освещения не загружена из файла", g_LightmapImagePath, fault);
        LeaveFiledLightmapUnread();
        return;
    }
    StoreRawAtlas(image);
    g_RawLightmapUnsaved = 0;
    BlurLightmap();
}

void COrtavelDlg::FinishLightmapBuild()
{
    const bool holdsAtlas = HoldsSceneAtlas(g_LightmapAtlas);
    if (holdsAtlas)
        PadLightmapEdges(g_LightmapAtlas.Data());
    g_LightmapRendering = 0;
    g_LightmapPaused = 0;
    const bool replacesFiledLightmap = g_LightmapsPresent == 1 || g_FiledLightmapUnread == 1;
    g_LightmapsPresent = 1;
    // The document's file keeps the rectangles and coordinates that its image
    // is read with: the document is changed until a save writes them (also
    // where it was saved while the build ran), and an image that replaces
    // the one it has is saved with it.
    g_DocumentModified = 1;
    const bool savedWithDocument = replacesFiledLightmap && g_DocumentHasPath == 1;
    const bool blurred = holdsAtlas && MakeExportAtlas();
    // The images are written aside while the texture is made and the
    // question waits: the export's is put in place whatever the answer, a
    // raw one that the document's save does not write only when it is yes.
    const std::string rawPath = RawImagePathForBuild();
    ImageWriteAside exportImage(g_ExportLightmapPath, g_BlurredLightmapAtlas);
    std::optional<ImageWriteAside> rawImage;
    if (!savedWithDocument)
        rawImage.emplace(rawPath, g_LightmapAtlas);
    // Two images for one file are written one after the other, the raw one first.
    if (!NameOneFile(NormalizeSeparators(g_ExportLightmapPath), NormalizeSeparators(rawPath))) {
        exportImage.Start(ImageWriteAside::Placing::AtOnce);
        if (rawImage)
            rawImage->Start(ImageWriteAside::Placing::OnFinish);
    }
    if (holdsAtlas)
        ShowLightmapLayer(blurred ? g_BlurredLightmapAtlas.Data() : g_LightmapAtlas.Data());
    Invalidate(FALSE);
    if (replacesFiledLightmap && !AskToReplaceSavedLightmap()) {
        // The saved image stays beside the document until the document is
        // saved, which writes the new one with it; a test run must still see
        // the lightmap the editor shows.
        g_RawLightmapUnsaved = 1;
        exportImage.Finish();
        return;
    }
    if (savedWithDocument) {
        // A failed save keeps the old pair and leaves the new image owed to the next one.
        g_RawLightmapUnsaved = 1;
        OnSave();
        exportImage.Finish();
        return;
    }
    g_LightmapImagePath = rawPath;
    g_RawLightmapUnsaved = rawImage->Finish() ? 0 : 1;
    exportImage.Finish();
}
