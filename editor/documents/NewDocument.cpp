// The four document kinds and the New commands, which empty the model and
// start a document of a kind once the open one may be left.
#include "documents/DocumentCommands.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentModel.h"
#include "shell/ToolTable.h"
#include "platform/GL.h"
#include "shell/OrtavelDlg.h"
#include "shell/PaletteTable.h"
#include "shell/PalettePainting.h"

namespace {

// The title name that a new document of any kind shows until it is saved.
constexpr char kNewFileName[] = "Новый";
// The autonomous object's own speed and stop clarity; NewObjectDocument sets them after the
// project's New has run.
constexpr double kNewAutonomousSpeed = 2.0;
constexpr double kNewAutonomousStopClarity = 3.0;

// KindInfo reads this table at kind - DOC_PROJECT, so its four rows follow the kinds in order,
// from the project to the static object.
const DocumentKindInfo kKindInfo[] = {
    {"Открытие проекта..."},
    {"Открытие упр. объекта..."},
    {"Открытие авт. упр. объекта..."},
    {"Открытие неподвижного объекта..."},
};

// Writes the state into the g_Palette member that the button's table row points to, then repaints
// that button so the screen matches.
void SetPaletteButton(COrtavelDlg& dlg, int index, int state)
{
    g_Palette.*(FindPaletteButton(index)->state) = state;
    dlg.ShowPaletteButtonState(index);
}

// Copies the polygon tool's captions and lock states into fields 1..kDimensionFieldCount; the tool
// row's arrays start at 0. UpdateData(FALSE) pushes the zeroed values to the controls. The lock
// boxes are repainted only while the dimension panel is shown.
void ResetDimensionFieldsForPolygonTool(COrtavelDlg& dlg)
{
    const ToolRow& polygon = *FindToolRow(TOOL_POLYGON);
    for (int k = 1; k <= kDimensionFieldCount; ++k) {
        g_DimensionCaption[k] = polygon.captions[k - 1];
        g_DimensionValue[k] = 0.0;
    }
    dlg.UpdateData(FALSE);
    for (int k = 1; k <= kDimensionFieldCount; ++k) {
        g_DimensionFixed[k] = 0;
        g_Palette.DimensionFieldButton[k] = polygon.locks[k - 1];
    }
    g_DimensionFixedMask = 0;
    if (g_DimensionPanelShown != 1)
        return;
    dlg.PaintLockBoxes(1, kDimensionFieldCount);
}

// A New that arrives in the middle of a rubber-frame drag ends the drag and
// starts over with the polygon tool; otherwise the tool stays.
void ResetToolDuringFrameDrag(COrtavelDlg& dlg)
{
    if (g_FrameDragActive != 1)
        return;
    g_FrameDragActive = 0;
    // A grabbed lamp is dropped only when the current tool moves lamps and lighting is on; the
    // redraw shows the lamp released.
    if (CurrentToolRow().movesLamps && g_Palette.LightingButton == BUTTON_DOWN) {
        g_LampGrabbed = 0;
        dlg.RedrawScene();
    }
    // Leaves exactly one tool button down: the polygon tool's.
    for (const PaletteButton& button : PaletteButtons())
        if (IsToolButton(button.index))
            SetPaletteButton(dlg, button.index, button.index == PALETTE_POLYGON_TOOL ? BUTTON_DOWN : BUTTON_UP);
    g_HighlightButton = PALETTE_NONE;
    g_PrevHighlightButton = PALETTE_NONE;
    g_CurrentTool = TOOL_POLYGON;
    ResetDimensionFieldsForPolygonTool(dlg);
}

// The New commands of the object kinds run the project's New without its
// title, tool and redraw, and finish those themselves.
int g_ResetForNewObject = 0;

// Asks about unsaved work once, and does so before changing the tool. The flag then stops
// OnNewProject from asking again and from setting the title, tool and redraw. This function does
// those itself, after setting the document kind.
void NewObjectDocument(COrtavelDlg& dlg, int kind)
{
    if (!dlg.MayLeaveDocument())
        return;
    SetPlacementToolForKind(dlg, kind);
    g_ResetForNewObject = 1;
    dlg.OnNewProject();
    // Cleared right away, so a later project New asks and sets its own title again.
    g_ResetForNewObject = 0;
    g_DocumentKind = kind;
    if (kind == DOC_AUTONOMOUS_OBJECT) {
        g_AutonomousOwnSpeed = kNewAutonomousSpeed;
        g_AutonomousOwnStopClarity = kNewAutonomousStopClarity;
    }
    dlg.SetWindowText(DocumentTitle(kind, kNewFileName));
    dlg.RedrawScene();
}

}  // namespace

void ForgetDimensionFields(COrtavelDlg& dlg)
{
    for (int k = 1; k <= kDimensionFieldCount; ++k)
        g_DimensionValue[k] = 0.0;
    dlg.UpdateData(FALSE);
    dlg.ReleaseAllDimensionFields();
}

// An out-of-range kind falls back to the project's row; for example DOC_STATIC_OBJECT + 1 gets the
// project's texts.
const DocumentKindInfo& KindInfo(int kind)
{
    if (kind < DOC_PROJECT || kind > DOC_STATIC_OBJECT)
        kind = DOC_PROJECT;
    return kKindInfo[kind - DOC_PROJECT];
}

void SetPlacementToolForKind(COrtavelDlg& dlg, int kind)
{
    const ToolRow& current = CurrentToolRow();
    // This is the same palette button's row for the new kind. Nothing changes when the kind has no
    // such row or the row is already current.
    const ToolRow* placement = ToolRowOfButton(current.button, kind);
    if (placement == nullptr || placement == &current)
        return;
    // The captions are copied before UpdateData(FALSE) so that the dialog shows the placement
    // tool's captions.
    for (int k = 1; k <= kDimensionFieldCount; ++k)
        g_DimensionCaption[k] = placement->captions[k - 1];
    g_CurrentTool = CurrentToolValue(*placement);
    dlg.UpdateData(FALSE);
}

void ShowDocumentPlaneButtons(COrtavelDlg& dlg, int plane)
{
    dlg.ShowPlaneButtons(plane);
    g_HighlightButton = PALETTE_NONE;
    g_PrevHighlightButton = PALETTE_NONE;
}

// The view centre itself is kept. The dependent geometry is rebuilt from it after pan, zoom, plane
// and angles are reset.
void ResetViewForNew()
{
    g_ScreenPanX = g_ScreenPanY = 0.0;
    g_ModelPanX = g_ModelPanY = g_ModelPanZ = 0.0;
    g_ScreenOffsetX = g_ScreenOffsetY = 0.0;
    g_Zoom = 1.0;
    g_DrawingPlane = PLANE_YX;
    g_ViewYaw = g_ViewPitch = 0.0;
    g_BackgroundColorR = g_BackgroundColorG = g_BackgroundColorB = 0.0;
    // Origin, marker, glyph and placements as at start-up; headings keep their values.
    SetViewGeometryFromCentre(g_ViewCenterX, g_ViewCenterY, g_ViewCenterZ);
    for (int k = 0; k < kAxisGlyphPointCount; ++k)
        g_AxisGlyphShiftX[k] = g_AxisGlyphShiftY[k] = g_AxisGlyphShiftZ[k] = 0.0;
    g_OriginMarkerOffsetX = g_OriginMarkerOffsetY = g_OriginMarkerOffsetZ = 0.0;
}

void ShowDocumentBackground(COrtavelDlg& dlg)
{
    constexpr double kChannelScale = 255.0;
    // Colour channels run from 0 to 1 and are truncated to bytes; for example 0.5 gives 127. After
    // ResetViewForNew all three are 0, so the swatch is black.
    dlg.m_BackgroundColor = RGB(static_cast<int>(g_BackgroundColorR * kChannelScale),
                                static_cast<int>(g_BackgroundColorG * kChannelScale),
                                static_cast<int>(g_BackgroundColorB * kChannelScale));
    dlg.PaintBackgroundColorSwatch();
    glClearColor(static_cast<GLfloat>(g_BackgroundColorR), static_cast<GLfloat>(g_BackgroundColorG),
                 static_cast<GLfloat>(g_BackgroundColorB), 0.0f);
}

void COrtavelDlg::OnNewProject()
{
    // An object kind's New has asked before it changed the tool.
    if (g_ResetForNewObject == 0 && !MayLeaveDocument())
        return;
    // The lightmap build is cancelled and any drag ended before the model is cleared, so no work
    // in progress touches the emptied tables.
    CancelLightmapBuild();
    g_DocumentHasPath = 0;
    g_SavePath.clear();
    ResetToolDuringFrameDrag(*this);
    AbandonSideDrag();
    if (g_ResetForNewObject == 0) {
        SetWindowText(DocumentTitle(DOC_PROJECT, kNewFileName));
        g_DocumentKind = DOC_PROJECT;
        SetPlacementToolForKind(*this, DOC_PROJECT);
    }
    ClearDocumentModel(ClearFor::New);
    ForgetDimensionFields(*this);
    g_DocumentModified = 0;
    glDisable(GL_CULL_FACE);
    ResetViewForNew();
    ShowDocumentPlaneButtons(*this, PLANE_YX);
    ShowDocumentBackground(*this);
    // Only a project New redraws here; an object New redraws after it sets its own title and kind.
    if (g_ResetForNewObject == 0)
        RedrawScene();
}

void COrtavelDlg::OnNewControlledObject() { NewObjectDocument(*this, DOC_CONTROLLED_OBJECT); }
void COrtavelDlg::OnNewAutonomousObject() { NewObjectDocument(*this, DOC_AUTONOMOUS_OBJECT); }
void COrtavelDlg::OnNewStaticObject() { NewObjectDocument(*this, DOC_STATIC_OBJECT); }

