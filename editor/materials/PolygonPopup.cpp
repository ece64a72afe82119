// The drawing area's popup menu and its commands: a polygon's texture, mapping
// and colour copied into the current settings, and the current ones applied
// back to the polygon under the cursor or to the selected polygons.
#include "shell/PaletteState.h"
#include "shell/GeometryTables.h"
#include "shell/OrtavelDlg.h"

#include <algorithm>

namespace {

constexpr char kUntexturedMessage[] = "Данный полигон не текстурирован.";
constexpr char kUndeterminedMessage[] = "Параметры наложения текстуры для данного полигона не определены.";
constexpr char kTextureItQuestion[] = "Данный полигон не текстурирован. Текстурировать его?";

// A colour-key polygon keeps its key colour as bytes, not fractions.
constexpr double kColorByteScale = 255.0;

// The keyboard's context menu carries no point to aim at.
constexpr CPoint kNoMenuPoint(-1, -1);

// The hovered polygon as a target: a first point with at least its closing
// point after it.
bool HasTarget()
{
    return g_PointCount != 0 && g_PopupTargetValid == 1 && g_HoveredPolygon >= 1 && g_HoveredPolygon < g_PointCount;
}

bool HasSelection() { return g_PointCount != 0 && g_AnyPolygonSelected == 1; }

int TargetAttribute() { return g_HoveredPolygon - 1; }

bool IsTextured(int attribute) { return g_PolygonTextured[attribute] == 1; }

// The polygon marks sit on its attribute slot up to the slot before its
// closing point; the one among them that is an end is the attribute slot.
bool IsSelectedAttribute(int slot) { return g_PolygonSelected[slot] == MARK_SELECTED && g_PolygonEnd[slot] == 1; }

// The first point after `first` with an end flag, or the drawing's last point.
int ClosingPointOf(int first)
{
    int slot = first + 1;
    while (slot < g_PointCount && g_PolygonEnd[slot] != 1)
        ++slot;
    return std::min(slot, g_PointCount);
}

void GiveDrawingColor(int first)
{
    const int closing = ClosingPointOf(first);
    for (int slot = first; slot < closing; ++slot) {
        g_PointColorR[slot] = g_DrawingColorR;
        g_PointColorG[slot] = g_DrawingColorG;
        g_PointColorB[slot] = g_DrawingColorB;
    }
}

// Shows the first popup of `menu` at a screen point.
void ShowPopup(CMenu& menu, UINT flags, CPoint screenPoint, CWnd* owner)
{
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(flags, screenPoint.x, screenPoint.y, owner);
}

}  // namespace

// The message brings a screen point, and so does the popup-menu tool, which
// turns its click into one: the menus open there, and the window's areas are
// tested in client coordinates.
void COrtavelDlg::OnContextMenu(CWnd*, CPoint screenPoint)
{
    if (g_SuppressContextMenu == 1) {
        g_SuppressContextMenu = 0;
        return;
    }
    if (screenPoint == kNoMenuPoint)
        return;
    CPoint client = screenPoint;
    ScreenToClient(&client);
    if (m_ObjectPanelRect.PtInRect(client))
        ShowPopup(m_PanelMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint, this);
    if (m_DrawingRect.PtInRect(client))
        ShowPopup(m_ViewMenu, TPM_LEFTALIGN | TPM_LEFTBUTTON, screenPoint, this);
}

void COrtavelDlg::OnUpdateMappingParameters()
{
    if (!HasTarget())
        return;
    const int attribute = TargetAttribute();
    const bool asked = g_TextureWithoutQuestion != 1;
    if (!IsTextured(attribute) && asked && MessageBox(kTextureItQuestion, "", MB_YESNO) != IDYES)
        return;
    // Asked on a textured polygon, the user wants new coordinates only: it
    // keeps its texture and colours.
    if (IsTextured(attribute) && asked) {
        SaveTextureMapping();
        g_ReapplySavedMapping = 1;
    }
    if (!asked)
        g_UseCurrentColor = 1;
    g_MappingPolygonStart = attribute;
    FinishPolygonInPlace(ClosingPointOf(g_HoveredPolygon));
    g_UseCurrentColor = 0;
    g_ReapplySavedMapping = 0;
    RedrawScene();
}

void COrtavelDlg::OnUpdatePolygonColor()
{
    if (!HasTarget())
        return;
    GiveDrawingColor(g_HoveredPolygon);
    RedrawScene();
}

void COrtavelDlg::OnUpdateSelectedPolygonsColor()
{
    if (!HasSelection())
        return;
    for (int slot = 0; slot < g_PointCount; ++slot) {
        if (!IsSelectedAttribute(slot))
            continue;
        g_HoveredPolygon = slot + 1;
        GiveDrawingColor(g_HoveredPolygon);
    }
    OnClearSelection();
}

void COrtavelDlg::OnCopyTexture()
{
    if (!HasTarget())
        return;
    const int attribute = TargetAttribute();
    if (!IsTextured(attribute)) {
        MessageBox(kUntexturedMessage, "", MB_ICONSTOP);
        g_CopyAllActive = 1;
        return;
    }
    g_CurrentTexture = g_PolygonTexture[attribute];
    if (g_Palette.FillTextureButton == BUTTON_UP)
        SelectFillMode(*this, PALETTE_FILL_TEXTURE);
}

// The source polygon's coordinates are only read: copying its mapping leaves
// it as it was.
void COrtavelDlg::OnCopyMappingParameters()
{
    if (!HasTarget())
        return;
    const int attribute = TargetAttribute();
    if (!IsTextured(attribute)) {
        MessageBox(kUntexturedMessage, "", MB_ICONSTOP);
        return;
    }
    g_MappingPolygonStart = attribute;
    InferTextureMapping();
    if (g_TextureMapping.Replication == REPLICATE_UNDETERMINED) {
        RestoreSavedTextureMapping();
        MessageBox(kUndeterminedMessage, "", MB_ICONSTOP);
    } else {
        OnTextureProperties();
        if (g_MappingDialogAccepted != 1)
            RestoreSavedTextureMapping();
    }
    g_MappingDialogAccepted = 0;
}

void COrtavelDlg::OnCopyPolygonColor()
{
    if (!HasTarget())
        return;
    const int first = g_HoveredPolygon;
    const double scale = g_PointBlend[first] == kColorKeyBlend ? kColorByteScale : 1.0;
    ChooseDrawingColorFrom(*this, g_PointColorR[first] / scale, g_PointColorG[first] / scale,
                           g_PointColorB[first] / scale);
}

void COrtavelDlg::OnCopyAll()
{
    g_CopyAllActive = 0;
    OnCopyTexture();
    if (g_CopyAllActive == 0)
        OnCopyMappingParameters();
    OnCopyPolygonColor();
}

void COrtavelDlg::OnTexturePolygon()
{
    g_TextureWithoutQuestion = 1;
    OnUpdateMappingParameters();
    g_TextureWithoutQuestion = 0;
}

// Re-mapping may delete a polygon that has become degenerate, which pulls
// the polygons after it down: each slot is tested against the stream as it
// is now, and a slot whose polygon went is tested again.
void COrtavelDlg::OnTextureSelectedPolygons()
{
    if (!HasSelection())
        return;
    g_PopupTargetValid = 1;
    int slot = 0;
    while (slot < g_PointCount) {
        if (!IsSelectedAttribute(slot)) {
            ++slot;
            continue;
        }
        const int countBefore = g_PointCount;
        g_HoveredPolygon = slot + 1;
        OnTexturePolygon();
        // No texture chosen even when asked: asking for every polygon again
        // would not change that.
        if (g_CurrentTexture == NoTextureSentinel)
            break;
        if (g_PointCount == countBefore)
            ++slot;
    }
    OnClearSelection();
}
