// Polygon completion: the polygon just closed at the end of the point stream
// gets its fan triangles, colours, mapping box, texture coordinates and
// texture. Callers set the completion flags around the call and redraw.
#include "shell/TextureUpload.h"
#include "geometry/Triangulation.h"
#include "materials/TexturePlane.h"
#include "shell/OrtavelDlg.h"

#include "platform/MessageBox.h"

#include <algorithm>
#include <array>

namespace {

constexpr char kNoTextureMessage[] = "Не выбран рисунок для текстуры. Выберите BMP файл.";

// Texture cells are squares of this many drawing units.
constexpr double kCellSize = 10.0;

// The run being completed: attribute slot s, own points f .. e - 1, closing
// point e.
struct PolygonRun {
    int attribute = 0;
    int first = 0;
    int closing = 0;
};

using AxisValues = std::array<double, 3>;

PolygonRun LastRun()
{
    PolygonRun run;
    // Slot 0 counts as a closing point, so the first polygon starts at 1.
    int first = g_PointCount - 1;
    while (first > 1 && g_PolygonEnd[first - 1] != 1)
        --first;
    run.first = std::max(first, 1);
    run.attribute = run.first - 1;
    int closing = run.first;
    while (closing < g_PointCount && g_PolygonEnd[closing] != 1)
        ++closing;
    run.closing = closing;
    return run;
}

// A polygon of two points and their closing copy.
bool DropsTwoPointPolygon()
{
    const int n = g_PointCount;
    if (g_FinishInnerPolygon != 0 || n < 3 || g_PolygonEnd[n - 3] != 1)
        return false;
    // The freed slots get zero view offsets again, as every slot beyond the
    // count has: the next appended point turns its offsets from there.
    for (int slot = n - 2; slot <= n; ++slot)
        g_PointViewOffsetX[slot] = g_PointViewOffsetY[slot] = g_PointViewOffsetZ[slot] = 0.0;
    g_PointCount = n - 3;
    return true;
}

void ColorRun(const PolygonRun& run, double r, double g, double b)
{
    g_PointColorR[run.attribute] = r, g_PointColorG[run.attribute] = g, g_PointColorB[run.attribute] = b;
    for (int slot = run.first; slot <= run.closing; ++slot)
        g_PointColorR[slot] = r, g_PointColorG[slot] = g, g_PointColorB[slot] = b;
}

void ColorPolygon(const PolygonRun& run)
{
    // White lets a texture show its own colours; colour-key polygons keep
    // their key colour.
    const bool white = g_PointBlend[run.first] != kColorKeyBlend && g_TextureMapping.UseDrawingColor == 0 &&
                       g_CellsOnly == 0 && g_ReapplySavedMapping == 0;
    if (white)
        ColorRun(run, 1.0, 1.0, 1.0);
    else if (g_UseCurrentColor == 1)
        ColorRun(run, g_DrawingColorR, g_DrawingColorG, g_DrawingColorB);
}

// A point as the mapping sees it: on screen, or in the model.
AxisValues MappedPoint(int slot)
{
    if (g_TextureMapping.Positioning == POSITION_SCREEN)
        return {g_PointX[slot] - g_PointViewOffsetX[slot], g_PointY[slot] - g_PointViewOffsetY[slot],
                g_PointZ[slot] - g_PointViewOffsetZ[slot]};
    return {g_PointX[slot], g_PointY[slot], g_PointZ[slot]};
}

void MeasureBounds(const PolygonRun& run)
{
    MappingBounds box;
    for (int slot = run.first; slot < run.closing; ++slot) {
        const AxisValues p = MappedPoint(slot);
        box.MaxX = p[AXIS_X] > box.MaxX ? p[AXIS_X] : box.MaxX;
        box.MaxY = p[AXIS_Y] > box.MaxY ? p[AXIS_Y] : box.MaxY;
        box.MaxZ = p[AXIS_Z] > box.MaxZ ? p[AXIS_Z] : box.MaxZ;
        box.MinX = p[AXIS_X] < box.MinX ? p[AXIS_X] : box.MinX;
        box.MinY = p[AXIS_Y] < box.MinY ? p[AXIS_Y] : box.MinY;
        box.MinZ = p[AXIS_Z] < box.MinZ ? p[AXIS_Z] : box.MinZ;
    }
    g_MappingBounds = box;
    g_MappingExtent = {box.MaxX - box.MinX, box.MaxY - box.MinY, box.MaxZ - box.MinZ};
}

// All points on one line parallel to an axis.
bool IsDegenerate()
{
    const int flat = (g_MappingExtent.X == 0.0) + (g_MappingExtent.Y == 0.0) + (g_MappingExtent.Z == 0.0);
    return flat >= 2;
}

struct AxisRange {
    double min, max, extent;
};

AxisRange RangeOf(Axis axis)
{
    const MappingBounds& b = g_MappingBounds;
    switch (axis) {
    case AXIS_X:
        return {b.MinX, b.MaxX, g_MappingExtent.X};
    case AXIS_Y:
        return {b.MinY, b.MaxY, g_MappingExtent.Y};
    default:
        return {b.MinZ, b.MaxZ, g_MappingExtent.Z};
    }
}

// A share of a length; nothing of a length that is not there.
double Fraction(double part, double whole) { return whole != 0.0 ? part / whole : 0.0; }

double Replicated(double base, double extent, double count, double block)
{
    switch (g_TextureMapping.Replication) {
    case REPLICATE_BY_COUNT:
        return base * count;
    case REPLICATE_BY_SIZE:
        // A block of no size covers the polygon once, as a stretched copy does.
        return block > 0.0 ? base * extent / block : base;
    default:
        return base;  // stretched over the box
    }
}

// Texture coordinates (or, in colour fill, only the cell coordinates) of the
// polygon's own points; the closing point gets none.
void MapPolygon(const PolygonRun& run)
{
    const TexturePlane plane = ChooseTexturePlane(g_MappingExtent.X, g_MappingExtent.Y, g_MappingExtent.Z);
    const AxisRange ru = RangeOf(plane.u);
    const AxisRange rv = RangeOf(plane.v);
    const TextureMapping& m = g_TextureMapping;
    for (int slot = run.first; slot < run.closing; ++slot) {
        const AxisValues p = MappedPoint(slot);
        const double a = p[plane.u];
        const double b = p[plane.v];
        const double u = m.FlipHorizontal == 1 ? Fraction(a - ru.min, ru.extent) : Fraction(ru.max - a, ru.extent);
        const double v = m.FlipVertical == 1 ? Fraction(rv.max - b, rv.extent) : Fraction(b - rv.min, rv.extent);
        g_PointCellU[slot] = u * ru.extent / kCellSize;
        g_PointCellV[slot] = v * rv.extent / kCellSize;
        if (g_CellsOnly == 1)
            continue;
        g_PointTexU[slot] = Replicated(u, ru.extent, m.CountAcross, m.BlockWidth);
        g_PointTexV[slot] = Replicated(v, rv.extent, m.CountDown, m.BlockHeight);
    }
}

// The first polygon that already carries the texture of this path lends its
// texture name. Only textured polygons count, so a path left at a slot that
// holds no texture is never taken for one.
bool ShareTexture(int attribute)
{
    for (int k = 0; k < g_PointCount; ++k) {
        if (k == attribute || g_PolygonTextured[k] != 1 || g_PolygonTexture[k] != g_CurrentTexture)
            continue;
        g_PolygonTexture[attribute] = g_PolygonTexture[k];
        g_PolygonTextureId[attribute] = g_PolygonTextureId[k];
        g_PolygonTextured[attribute] = 1;
        return true;
    }
    return false;
}

// A picture that cannot be read leaves the polygon untextured, with no
// texture name and no path, so nothing later shares a name that never was.
void UploadPolygonTexture(const PolygonRun& run)
{
    ColorKey key;
    key.on = g_Material.ColorKeyOn == 1;
    // A colour-key polygon carries its key colour as 0..255.
    key.r = static_cast<int>(g_PointColorR[run.first]);
    key.g = static_cast<int>(g_PointColorG[run.first]);
    key.b = static_cast<int>(g_PointColorB[run.first]);
    const UploadedTexture texture = UploadTexture(g_CurrentTexture, key);
    if (!texture.Valid()) {
        g_PolygonTextured[run.attribute] = 0;
        return;
    }
    g_PolygonTextured[run.attribute] = 1;
    g_PolygonTexture[run.attribute] = g_CurrentTexture;
    g_PolygonImage[run.attribute] = texture.image;
    g_PolygonTextureId[run.attribute] = texture.name;
}

// Deleted silently through the selection, with the user's own selection
// parked meanwhile.
void DeleteDegeneratePolygon(COrtavelDlg& dlg, const PolygonRun& run)
{
    if (g_FinishInnerPolygon == 1)
        g_PointCount = g_SavedPointCount;
    g_FinishInnerPolygon = 0;
    const int parkedLast = g_PointCount;
    ParkSelection(parkedLast);
    g_PolygonSelected[run.attribute] = MARK_SELECTED;
    for (int slot = run.first; slot < run.closing; ++slot)
        g_PolygonSelected[slot] = MARK_SELECTED;
    g_AnyPolygonSelected = 1;
    dlg.DeleteSelectionSilently();
    RestoreSelection(parkedLast);
    // A caller that finished an inner polygon puts its saved count back
    // afterwards; that count must be the one after the deletion.
    g_SavedPointCount = g_PointCount;
}

}  // namespace

void COrtavelDlg::FinishPolygonInPlace(int closing)
{
    g_SavedPointCount = g_PointCount;
    g_PointCount = closing;
    g_FinishInnerPolygon = 1;
    FinishPolygon();
    g_FinishInnerPolygon = 0;
    // A deletion on the way has put the count after it here.
    g_PointCount = g_SavedPointCount;
}

void COrtavelDlg::FinishPolygon()
{
    if (DropsTwoPointPolygon())
        return;
    if (g_CellsOnly == 0 && g_CurrentTexture == NoTextureSentinel && g_ReapplySavedMapping == 0) {
        AfxMessageBox(kNoTextureMessage, MB_ICONSTOP);
        OnChooseTexture();
        if (g_CurrentTexture == NoTextureSentinel)
            return;
    }
    const PolygonRun run = LastRun();
    // A polygon re-mapped in place already has its fan in the list.
    if (g_FanListsEnabled == 1 && g_FinishInnerPolygon == 0)
        AppendPolygonFan(run.attribute, run.closing);
    ColorPolygon(run);
    MeasureBounds(run);
    if (IsDegenerate()) {
        DeleteDegeneratePolygon(*this, run);
        return;
    }
    MapPolygon(run);
    if (g_CellsOnly == 1)
        return;
    if (g_ReapplySavedMapping == 1) {
        RestoreSavedTextureMapping();
        return;
    }
    if (g_ShowTextureCells == 1) {
        g_ShowTextureCells = 0;
        g_BoundTextureId = kNoBoundTexture;
    }
    if (g_FinishInnerPolygon == 1)
        g_PointCount = g_SavedPointCount;
    if (!ShareTexture(run.attribute))
        UploadPolygonTexture(run);
}
