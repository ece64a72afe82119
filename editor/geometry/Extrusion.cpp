// The side walls of an extrusion: one quadrilateral per outline edge of the
// copied polygons, joining the edge where it was (in the clipboard) to its
// moved copy (in the stream after g_ExtrudeCopyStart).
#include "shell/OrtavelDlg.h"

#include "shell/PointStream.h"

namespace {

// A wall is its four corners and the closing copy of the first; its
// attribute slot is the stream's last slot before it.
constexpr int kWallPoints = 5;

bool SameClipboardPoint(int a, int b)
{
    return g_ClipboardX[a] == g_ClipboardX[b] && g_ClipboardY[a] == g_ClipboardY[b] &&
           g_ClipboardZ[a] == g_ClipboardZ[b];
}

// The edge from clipboard point j to j + 1 equals the one from k to k + 1,
// either way round.
bool SameEdge(int j, int k)
{
    return (SameClipboardPoint(j, k) && SameClipboardPoint(j + 1, k + 1)) ||
           (SameClipboardPoint(j, k + 1) && SameClipboardPoint(j + 1, k));
}

// An edge shared by two copied polygons gets its wall once, at its first
// occurrence. A pair that starts at a closing point joins two polygons and
// is no edge.
bool NeedsWall(int k)
{
    if (g_ClipboardEnd[k] != 0)
        return false;
    for (int j = 1; j <= k - 2; ++j)
        if (g_ClipboardEnd[j] == 0 && SameEdge(j, k))
            return false;
    return true;
}

void PaintDrawingColor(int slot)
{
    g_PointColorR[slot] = g_DrawingColorR;
    g_PointColorG[slot] = g_DrawingColorG;
    g_PointColorB[slot] = g_DrawingColorB;
}

// The wall's polygon values on its attribute slot, in the current material.
void StartWall(int attribute)
{
    ClearPolygonAttributes(attribute, kNoLightmap);
    g_PolygonSelected[attribute] = MARK_SELECTED;
    g_PolygonTransparent[attribute] = g_Material.TransparencyOn == 1 ? 1 : 0;
    g_PolygonLit[attribute] = g_Material.ConsiderLighting;
    PaintDrawingColor(attribute);
}

struct WallCorner {
    double x, y, z, offsetX, offsetY, offsetZ;
};

WallCorner SourceCorner(int k)
{
    return {g_ClipboardX[k],           g_ClipboardY[k],           g_ClipboardZ[k],
            g_ClipboardViewOffsetX[k], g_ClipboardViewOffsetY[k], g_ClipboardViewOffsetZ[k]};
}

WallCorner MovedCorner(int k)
{
    const int slot = g_ExtrudeCopyStart + k;
    return {g_PointX[slot],           g_PointY[slot],           g_PointZ[slot],
            g_PointViewOffsetX[slot], g_PointViewOffsetY[slot], g_PointViewOffsetZ[slot]};
}

// Appends one wall point; the room was checked for the whole extrusion.
void AppendWallPoint(const WallCorner& c, bool closing)
{
    AppendStreamPoint(c.x, c.y, c.z);
    const int slot = g_PointCount;
    ClearVacatedSlot(slot, kNoLightmap);
    g_PointX[slot] = c.x;
    g_PointY[slot] = c.y;
    g_PointZ[slot] = c.z;
    g_PointViewOffsetX[slot] = c.offsetX;
    g_PointViewOffsetY[slot] = c.offsetY;
    g_PointViewOffsetZ[slot] = c.offsetZ;
    PaintDrawingColor(slot);
    g_PolygonEnd[slot] = closing ? 1 : 0;
    if (!closing)
        g_PolygonSelected[slot] = MARK_SELECTED;
}

void AppendWall(int k)
{
    const int attribute = g_PointCount;
    StartWall(attribute);
    AppendWallPoint(SourceCorner(k), false);
    g_PointBlend[g_PointCount] = g_Material.ColorKeyOn == 1 ? kColorKeyBlend : g_Material.BlackTransparency;
    AppendWallPoint(MovedCorner(k), false);
    AppendWallPoint(MovedCorner(k + 1), false);
    AppendWallPoint(SourceCorner(k + 1), false);
    AppendWallPoint(SourceCorner(k), true);
}

}  // namespace

void COrtavelDlg::ExtrudeSelection()
{
    int walls = 0;
    for (int k = 1; k < g_ClipboardCount; ++k)
        walls += NeedsWall(k) ? 1 : 0;
    if (!CheckDrawingPointRoom(walls * kWallPoints))
        return;
    const bool textureFill = g_Palette.FillTextureButton == BUTTON_DOWN;
    const bool colorFill = g_Palette.FillColorButton == BUTTON_DOWN;
    for (int k = 1; k < g_ClipboardCount; ++k) {
        if (!NeedsWall(k))
            continue;
        AppendWall(k);
        if (textureFill) {
            FinishPolygon();
        } else if (colorFill) {
            g_CellsOnly = 1;
            FinishPolygon();
            g_CellsOnly = 0;
        }
    }
    TriangulateDrawing();
}
