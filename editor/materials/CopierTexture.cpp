// The copier (tracing) texture: a picture shown behind the drawing so that
// the user can trace it, bound to the drawing plane it was traced in, whose
// place under each point then gives the point its texture coordinates; and
// the texture-cell view that shows how the coordinates run.
#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"
#include "documents/TextureLocator.h"
#include "shell/GeometryTables.h"
#include "shell/MaterialTables.h"
#include "shell/TextureUpload.h"
#include "platform/GL.h"
#include "platform/qt/CommonDialogs.h"
#include "shell/DragPoints.h"
#include "shell/OrtavelDlg.h"
#include "shell/PolygonRuns.h"

#include <algorithm>

namespace {

constexpr char kNoCopierTexture[] = "Текстура копира отсутствует.";
constexpr char kNoDrawing[] = "Чертеж отсутствует.";
constexpr char kBindInAPlane[] =
    "Для привязки текстуры копира с чертежом надо установить чертеж в плоскость,\n"
    "    по отношению к которой будут расчитываться текстурные координаты.";
constexpr char kBindFirst[] = "Свяжите текстура копира с чертежом.";
constexpr char kKeepColorQuestion[] = "Цвет рисунка отличается от белого.\nСохранить цвет рисунка?";
constexpr char kHiddenQuestion[] = "Присутствуют скрытые полигоны.\n Сделать их доступными для текстурирования?";

// Pixels of the drawing area left free around the fitted picture; a window
// smaller than that still gets a picture of at least one pixel.
constexpr double kFitMargin = 10.0;
constexpr double kSmallestFitSpan = 1.0;

constexpr double kWhite = 1.0;

// CopierTexture::ColorAnswer: whether the automatic coordinates whiten the points.
constexpr int kColorNotAsked = 0;
constexpr int kWhitenPoints = 1;
constexpr int kKeepPointColors = 2;

// The picture as large as the drawing area allows, centred on the view centre.
void FitCopierRectangle(CopierTexture& copier)
{
    const double w = copier.Image->sizeX, h = copier.Image->sizeY;
    const double across = std::max(g_DrawingAreaWidth - kFitMargin, kSmallestFitSpan);
    const double down = std::max(g_DrawingAreaHeight - kFitMargin, kSmallestFitSpan);
    const double scale = across / down < w / h ? across / w : down / h;
    copier.Left = g_ViewCenterX - w * scale / 2.0;
    copier.Right = g_ViewCenterX + w * scale / 2.0;
    copier.Top = g_ViewCenterY - h * scale / 2.0;
    copier.Bottom = g_ViewCenterY + h * scale / 2.0;
}

// The copier's rectangle with its sides in order.
struct CopierSpan {
    double left, top, width, height;
};

CopierSpan SpanOf(const CopierTexture& copier)
{
    const double left = std::min(copier.Left, copier.Right);
    const double top = std::min(copier.Top, copier.Bottom);
    return {left, top, std::max(copier.Left, copier.Right) - left, std::max(copier.Top, copier.Bottom) - top};
}

bool AnyPointColored()
{
    for (int p = 1; p <= g_PointCount; ++p)
        if (g_PointColorR[p] != kWhite || g_PointColorG[p] != kWhite || g_PointColorB[p] != kWhite)
            return true;
    return false;
}

bool AnyPolygonHidden()
{
    bool hidden = false;
    ForEachPolygonRun(
        g_PointCount, [](int row) { return g_PolygonEnd[row] == 1; },
        [&hidden](int attribute, int) { hidden = hidden || g_PolygonHidden[attribute] != VISIBLE; });
    return hidden;
}

// Slot `p` takes the texture coordinates of the place where it lies over the
// picture, and white when the user chose to whiten the points.
void PlaceOnCopier(int p, const CopierSpan& span)
{
    const CopierTexture& copier = g_CopierTexture;
    const ScreenPoint flat = PlaneToFlat(copier.BoundPlane, {g_PointX[p], g_PointY[p], g_PointZ[p]});
    g_PointTexU[p] = (flat.x - span.left) / span.width;
    // The picture's rows run upwards, the plane's downwards.
    g_PointTexV[p] = (span.top + span.height - flat.y) / span.height;
    if (copier.ColorAnswer == kWhitenPoints)
        g_PointColorR[p] = g_PointColorG[p] = g_PointColorB[p] = kWhite;
}

// A slot that holds a polygon's attributes takes the picture as its texture;
// the others are marked untextured, as polygon completion leaves them.
void TakeCopierTexture(int p, bool attributes)
{
    const CopierTexture& copier = g_CopierTexture;
    g_PolygonTexture[p] = attributes ? copier.Path : NoTextureName;
    g_PolygonTextured[p] = attributes ? 1 : 0;
    g_PolygonTextureId[p] = copier.TextureId;
    if (attributes)
        g_PolygonImage[p] = copier.Image;
}

}  // namespace

void COrtavelDlg::OnLoadCopierTexture()
{
    CFileDialog dialog(TRUE, kTextureFileExtension, kTextureFileInitialName, 0, kTextureFileFilter);
    if (dialog.DoModal() != IDOK)
        return;
    // The automatic coordinates give every polygon this path, which is saved.
    const std::string path = dialog.GetPathName();
    if (!CheckStorableName(path))
        return;
    // The image loader has said why a picture could not be read.
    const UploadedTexture texture = UploadTexture(path, ColorKey{});
    if (!texture.Valid())
        return;
    // Polygons textured from an earlier picture keep its name and image.
    CopierTexture& copier = g_CopierTexture;
    copier.Path = path;
    copier.Image = texture.image;
    copier.TextureId = texture.name;
    if (g_ObjectsPanelShown == 1)
        OnObjectsPanel();
    copier.Loaded = 1;
    copier.Shown = 1;
    FitCopierRectangle(copier);
    RedrawScene();
}

void COrtavelDlg::OnShowHideCopierTexture()
{
    CopierTexture& copier = g_CopierTexture;
    if (copier.Loaded != 1)
        return;
    if (copier.Shown == 0 && g_ObjectsPanelShown == 1)
        OnObjectsPanel();
    copier.Shown = 1 - copier.Shown;
    RedrawScene();
}

void COrtavelDlg::OnBindCopierTexture()
{
    const char* refusal = g_CopierTexture.Loaded != 1 ? kNoCopierTexture
                          : g_PointCount == 0         ? kNoDrawing
                          : FreeView()                ? kBindInAPlane
                                                      : nullptr;
    if (refusal != nullptr) {
        MessageBox(refusal, "", MB_OK | MB_ICONSTOP);
        return;
    }
    g_CopierTexture.BoundPlane = g_DrawingPlane;
}

void COrtavelDlg::OnAutoTextureCoordinates()
{
    CopierTexture& copier = g_CopierTexture;
    const char* refusal = g_PointCount == 0                      ? kNoDrawing
                          : copier.Loaded != 1                   ? kNoCopierTexture
                          : copier.BoundPlane == 0 && FreeView() ? kBindFirst
                                                                 : nullptr;
    if (refusal != nullptr) {
        MessageBox(refusal, "", MB_OK | MB_ICONSTOP);
        return;
    }
    if (copier.BoundPlane == 0)
        copier.BoundPlane = g_DrawingPlane;
    if (copier.ColorAnswer == kColorNotAsked && AnyPointColored())
        copier.ColorAnswer =
            MessageBox(kKeepColorQuestion, "", MB_YESNO) == IDYES ? kKeepPointColors : kWhitenPoints;
    const bool skipHidden =
        g_ShowHiddenPolygons == 0 && AnyPolygonHidden() && MessageBox(kHiddenQuestion, "", MB_YESNO) != IDYES;

    const CopierSpan span = SpanOf(copier);
    bool skipping = false;  // the points walked belong to a hidden polygon left as it was
    for (int p = 0; p <= g_PointCount; ++p) {
        if (!skipping)
            PlaceOnCopier(p, span);
        // A closing point holds the next polygon's attributes.
        const bool closes = g_PolygonEnd[p] == 1;
        if (closes)
            skipping = skipHidden && p < g_PointCount && g_PolygonHidden[p] != VISIBLE;
        if (!skipping)
            TakeCopierTexture(p, closes);
    }
    RedrawScene();
}

void COrtavelDlg::OnShowTextureCells()
{
    if (g_PointCount == 0)
        return;
    if (g_ShowTextureCells == 1) {
        g_BoundTextureId = kNoBoundTexture;
        g_ShowTextureCells = 0;
    } else {
        g_ShowTextureCells = 1;
        g_BoundTextureId = g_CellTextureId;
        glBindTexture(GL_TEXTURE_2D, g_CellTextureId);
    }
    RedrawScene();
}
