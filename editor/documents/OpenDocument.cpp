// Opening a document: the file is read and checked whole, its missing
// textures are located on the read copy, and only then does it replace the
// open document. A refused, cancelled or abandoned open changes nothing but
// what the user was shown.
#include "documents/DocumentCommands.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentModel.h"
#include "documents/TextFormat.h"
#include "documents/TextureEntries.h"
#include "documents/TextureLocator.h"
#include "shell/TextureUpload.h"
#include "platform/qt/CommonDialogs.h"
#include "platform/GL.h"
#include "platform/Shell.h"
#include "shell/OrtavelDlg.h"
#include "shell/ViewTransform.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kWaitForLightmaps[] = "Дождитесь конца рейдинга.";
constexpr char kCannotOpen[] = "Не удалось открыть файл:\n";
constexpr char kAnyExtension[] = "*";
constexpr char kProjectStatus[] = "Открытие проекта";
// Dots after kProjectStatus as a project's open goes on: locating the
// drawing's, the controlled, autonomous and static objects' textures, then uploading.
constexpr int kLocateDrawingDots = 4;
constexpr int kUploadStartDots = 8;
constexpr int kUploadsPerDot = 5;
constexpr int kLastCountedUpload = 75;
constexpr int kOpenFinishedDots = 24;
// Far above any document the tables can hold.
constexpr std::streamoff kMaxDocumentBytes = 1LL << 30;

// An open that was refused or given up ends as a finished one does, with an
// empty status line, so the opening text never outlives the open.
void AbandonOpen(COrtavelDlg& dlg)
{
    g_ModelBusy = 0;
    dlg.ShowStatusText("");
    g_DocumentKind = g_PreviousDocumentKind;
}

// A step of the open's progress changes the status line alone: the other
// fields of the window were written when the open began and are written
// again when it ends, so writing them all at every step only costs time.
void ShowProjectStatus(COrtavelDlg& dlg, int kind, int dots)
{
    if (kind != DOC_PROJECT)
        return;
    g_StatusText = kProjectStatus + std::string(static_cast<std::size_t>(dots), '.');
    dlg.m_StatusLine.SetWindowText(g_StatusText);
}


// The texture names of the object points 1 .. count - 1 (the last point closes
// its polygon and starts none).
void CollectObjectTextures(std::vector<ObjectPointImage>& points, std::vector<std::string*>& out)
{
    for (std::size_t p = 0; p + 1 < points.size(); ++p)
        out.push_back(&points[p].texture);
}

// The drawing's names for the locator: the table holds each distinct name
// of the points once, in order of first use, so each missing file is asked
// for where it was met first. Every point's name is searched for, the last
// one's too: a polygon still being drawn starts at the last point, and its
// texture is uploaded like any other.
std::vector<std::string*> DrawingTextureEntries(DocumentImage& image)
{
    std::vector<std::string*> entries;
    for (std::string& name : image.pointTextures)
        entries.push_back(&name);
    return entries;
}

bool LocateDocumentTextures(COrtavelDlg& dlg, DocumentImage& image)
{
    TextureLocator locator(dlg);
    ControlledObjectImage& controlled = image.controlled;
    if (image.hasControlledObject) {
        // The shot's file is always asked for, never taken from the search folder.
        std::vector<std::string*> explosions;
        for (std::string& frame : controlled.explosionTextures)
            explosions.push_back(&frame);
        if (!locator.Locate({&controlled.shotTexture}, false) || !locator.Locate(explosions) ||
            !locator.Locate({&controlled.flashTexture}))
            return false;
    }
    ShowProjectStatus(dlg, image.kind, kLocateDrawingDots);
    if (!locator.Locate(DrawingTextureEntries(image)))
        return false;

    ShowProjectStatus(dlg, image.kind, kLocateDrawingDots + 1);
    std::vector<std::string*> entries;
    CollectObjectTextures(controlled.points, entries);
    if (!locator.Locate(entries))
        return false;

    ShowProjectStatus(dlg, image.kind, kLocateDrawingDots + 2);
    entries.clear();
    for (AutonomousObjectImage& object : image.autonomous)
        CollectObjectTextures(object.points, entries);
    if (!locator.Locate(entries))
        return false;

    ShowProjectStatus(dlg, image.kind, kLocateDrawingDots + 3);
    entries.clear();
    for (StaticObjectImage& object : image.statics)
        CollectObjectTextures(object.points, entries);
    return locator.Locate(entries);
}

// -- Uploading -----------------------------------------------------------------

// Gives one textured entry its uploaded (or shared) texture; an image that
// could not be read leaves the entry untextured.
template <class Textured, class Name, class Image>
void TakeUpload(const UploadedTexture& texture, Textured& textured, Name& name, Image& image)
{
    if (!texture.Valid()) {
        textured = 0;
        return;
    }
    name = texture.name;
    image = texture.image;
}

class DocumentUploader {
public:
    DocumentUploader(COrtavelDlg& dlg, int kind) : m_Dlg(dlg), m_Kind(kind) {}

    void UploadAll()
    {
        ShowProjectStatus(m_Dlg, m_Kind, kUploadStartDots);
        UploadDrawing();
        UploadObjects();
        ShowProjectStatus(m_Dlg, m_Kind, kOpenFinishedDots);
    }

private:
    void UploadDrawing()
    {
        // The polygons of one picture mostly follow each other: a run of
        // them asks the share once.
        const std::string* runPath = nullptr;
        UploadedTexture runTexture;
        for (int s = 0; s < g_PointCount; ++s) {
            if (g_PolygonTextured[s] != 1)
                continue;
            // A colour-key polygon carries its key colour at its first point, as 0..255.
            const int first = s + 1;
            ColorKey key;
            key.on = g_PointBlend[first] == kColorKeyBlend;
            key.r = static_cast<int>(g_PointColorR[first]);
            key.g = static_cast<int>(g_PointColorG[first]);
            key.b = static_cast<int>(g_PointColorB[first]);
            if (!runPath || *runPath != g_PolygonTexture[s]) {
                runPath = &g_PolygonTexture[s];
                runTexture = m_Share.Obtain(*runPath, key);
            }
            TakeUpload(runTexture, g_PolygonTextured[s], g_PolygonTextureId[s], g_PolygonImage[s]);
            CountUpload();
        }
    }

    // Objects share by path with each other and with the drawing; their
    // polygons have no colour key.
    void UploadObjects()
    {
        const auto upload = [this](bool counted) -> EntryVisit {
            return [this, counted](const TextureEntry& entry) {
                if (entry.textured != 1)
                    return false;
                TakeUpload(m_Share.Obtain(entry.path, ColorKey{}), entry.textured, entry.id, entry.image);
                if (counted)
                    CountUpload();
                return false;
            };
        };
        VisitControlledEntries(upload(false));
        VisitAutonomousEntries(upload(true));
        VisitStaticEntries(upload(true));
    }

    // The status line counts the uploads of a project in fives.
    void CountUpload()
    {
        if (g_LoadedTextureCount == m_LastShownCount)
            return;
        m_LastShownCount = g_LoadedTextureCount;
        if (g_LoadedTextureCount % kUploadsPerDot == 0 && g_LoadedTextureCount <= kLastCountedUpload)
            ShowProjectStatus(m_Dlg, m_Kind, kUploadStartDots + g_LoadedTextureCount / kUploadsPerDot);
    }

    COrtavelDlg& m_Dlg;
    int m_Kind;
    TextureShare m_Share;
    int m_LastShownCount = 0;
};

// -- The view the document was saved in ----------------------------------------

void ApplySavedProjection(COrtavelDlg& dlg, int parallelButton)
{
    const bool perspective = parallelButton != BUTTON_DOWN;
    if (parallelButton != g_Palette.ParallelButton) {
        g_Palette.ParallelButton = parallelButton;
        g_Palette.PerspectiveButton = perspective ? BUTTON_DOWN : BUTTON_UP;
        dlg.ShowPaletteButtonState(PALETTE_PARALLEL);
        dlg.ShowPaletteButtonState(PALETTE_PERSPECTIVE);
        // The file holds the coordinates as they were in that projection: nothing is mirrored.
        if (perspective)
            dlg.ApplyPerspectiveProjection();
        else
            dlg.ApplyParallelProjection();
        if (perspective && g_Palette.ShowAxesButton == BUTTON_DOWN) {
            g_Palette.ShowAxesButton = BUTTON_UP;
            g_AxesReleasedForPerspective = 1;
            dlg.ShowPaletteButtonState(PALETTE_SHOW_AXES);
        }
    }
    // The drawing was mirrored about the centre of the view it was saved in,
    // which is the centre the switch back must use.
    if (perspective)
        RememberMirrorCentre();
}

void LoadLightmapBeside(COrtavelDlg& dlg, const std::string& documentPath)
{
    g_LightmapImagePath = LightmapImagePathFor(documentPath);
    if (FileReadable(g_LightmapImagePath))
        dlg.LoadLightmapImage();
    else if (g_LightmapsPresent == 1)
        LeaveFiledLightmapUnread();
}

// -- Texture cells ---------------------------------------------------------------

// Polygon completion in its cells-only mode gives every polygon of the
// drawing its texture-cell coordinates, which the file does not store. Each
// polygon is finished as if it ended the stream, and the fans are left to the
// full triangulation that follows.
void ComputeTextureCellsOfDrawing(COrtavelDlg& dlg)
{
    g_CellsOnly = 1;
    int previousEnd = 0;
    for (int i = 1; i <= g_PointCount; ++i) {
        if (g_PolygonEnd[i] != 1)
            continue;
        const int countBefore = g_PointCount;
        dlg.FinishPolygonInPlace(i);
        // A polygon on a line is deleted on the way; the next one has moved
        // into its place and starts right after the previous end.
        if (g_PointCount < countBefore)
            i = previousEnd;
        else
            previousEnd = i;
    }
    g_CellsOnly = 0;
}

// The rubber band of a resumed polygon starts at its last point.
void ResumePolygonBand()
{
    if (g_PolygonInProgress != 1)
        return;
    const int last = g_PointCount;
    g_PlacedPointScreenX = ScreenX(g_PointX[last], g_PointViewOffsetX[last]);
    g_PlacedPointScreenY = ScreenY(g_PointY[last], g_PointViewOffsetY[last]);
}

// The room of the point records of one open is lent to the next: a drawing
// of tens of thousands of points would otherwise take fresh pages, and free
// them, on every open.
class KeptPointRoom {
public:
    explicit KeptPointRoom(DocumentImage& image) : m_Image(image) { m_Image.points = std::move(Room()); }
    ~KeptPointRoom()
    {
        Room() = std::move(m_Image.points);
        Room().clear();
    }
    KeptPointRoom(const KeptPointRoom&) = delete;
    KeptPointRoom& operator=(const KeptPointRoom&) = delete;

private:
    static std::vector<DrawingPointImage>& Room()
    {
        static std::vector<DrawingPointImage> room;
        return room;
    }
    DocumentImage& m_Image;
};

}  // namespace

bool ChooseDocumentFile(int kind, std::string& path, std::string& fileName)
{
    if (kind == DOC_STATIC_OBJECT && g_PanelOpenItem >= 1 && g_PanelOpenItem <= kPanelItemCapacity) {
        path = g_PanelFilePath[g_PanelOpenItem - 1];
        fileName = g_PanelFileName[g_PanelOpenItem - 1];
        return true;
    }
    const DocumentKindTexts& texts = KindTexts(kind);
    CFileDialog dialog(TRUE, kAnyExtension, texts.initialName, 0, texts.saveFilter);
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    fileName = dialog.GetFileName();
    return true;
}

bool ReadDocumentFile(const std::string& path, int kind, DocumentImage& image, std::string& error)
{
    std::ifstream in(NormalizeSeparators(path), std::ios::binary | std::ios::ate);
    if (!in) {
        error = "файл не открывается";
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxDocumentBytes) {
        error = "файл слишком велик";
        return false;
    }
    in.seekg(0);
    // Read straight into room of the file's size, which is not zeroed first.
    const auto bytes = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
    if (!in.read(bytes.get(), size)) {
        error = "файл не читается";
        return false;
    }
    return ParseDocument(std::string_view(bytes.get(), static_cast<std::size_t>(size)), kind, image, error);
}

void ApplyDocument(COrtavelDlg& dlg, const DocumentImage& image, const std::string& documentPath)
{
    // A paused build belongs to the scene being replaced.
    dlg.CancelLightmapBuild();
    dlg.AbandonSideDrag();
    ClearDocumentModel(ClearFor::Open);
    ForgetDimensionFields(dlg);
    glDisable(GL_CULL_FACE);
    StoreDocumentImage(image);
    ShowDocumentPlaneButtons(dlg, g_DrawingPlane);
    g_ModelBusy = 0;
    DocumentUploader(dlg, image.kind).UploadAll();
    ShowDocumentBackground(dlg);
    ApplySavedProjection(dlg, image.view.parallelButton);
    ResumePolygonBand();
    ComputeTextureCellsOfDrawing(dlg);
    dlg.TriangulateStaticObjects();
    dlg.TriangulateDrawing();
    LoadLightmapBeside(dlg, documentPath);
    dlg.RedrawScene();
    dlg.ShowStatusText("");
    g_DocumentModified = 0;
    OweWrittenDocument();
}

void COrtavelDlg::OpenDocument()
{
    const int kind = g_DocumentKind;
    if (g_LightmapRendering == 1) {
        MessageBox(kWaitForLightmaps, "", MB_OK | MB_ICONSTOP);
        g_DocumentKind = g_PreviousDocumentKind;
        return;
    }
    std::string path, fileName;
    if (!ChooseDocumentFile(kind, path, fileName)) {
        g_DocumentKind = g_PreviousDocumentKind;
        return;
    }
    ShowStatusText(KindInfo(kind).openingStatus);
    // Boxes and dialogs below pump messages; the half-replaced model must not be drawn.
    g_ModelBusy = 1;
    DocumentImage image;
    const KeptPointRoom room(image);
    std::string error;
    const bool read = ReadDocumentFile(path, kind, image, error);
    if (!read)
        MessageBox(kCannotOpen + path + "\n" + error, "", MB_OK | MB_ICONSTOP);
    if (!read || !LocateDocumentTextures(*this, image)) {
        AbandonOpen(*this);
        return;
    }
    g_DocumentFileName = fileName;
    g_WindowTitle = DocumentTitle(kind, fileName);
    g_DocumentPath = path;
    g_DocumentHasPath = 1;
    g_SavePath = path;
    SetWindowText(g_WindowTitle);
    ApplyDocument(*this, image, path);
}

namespace {

// Asked before the kind and the tool change and before the file dialog, as
// the document still open is the one saved; an open refused while lightmaps
// are built asks nothing.
void OpenDocumentOfKind(COrtavelDlg& dlg, int kind)
{
    if (g_LightmapRendering != 1 && !dlg.MayLeaveDocument())
        return;
    g_PreviousDocumentKind = g_DocumentKind;
    g_DocumentKind = kind;
    SetPlacementToolForKind(dlg, kind);
    dlg.OpenDocument();
}

}  // namespace

void COrtavelDlg::OnOpenProject() { OpenDocumentOfKind(*this, DOC_PROJECT); }
void COrtavelDlg::OnOpenControlledObject() { OpenDocumentOfKind(*this, DOC_CONTROLLED_OBJECT); }
void COrtavelDlg::OnOpenAutonomousObject() { OpenDocumentOfKind(*this, DOC_AUTONOMOUS_OBJECT); }
void COrtavelDlg::OnOpenStaticObject() { OpenDocumentOfKind(*this, DOC_STATIC_OBJECT); }
