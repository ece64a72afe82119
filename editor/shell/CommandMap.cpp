// Menu commands routed to the main window's handlers. A command whose
// handler is not built yet is simply not in the table and does nothing.
#include "shell/OrtavelDlg.h"

#include "resources/ResourceIds.h"

namespace {

struct CommandEntry {
    UINT id;
    void (COrtavelDlg::*handler)();
};

const CommandEntry kCommandMap[] = {
    {ID_EXPLORER_PANEL, &COrtavelDlg::OnExplorerPanel},
    {ID_DIMENSION_PANEL, &COrtavelDlg::OnDimensionPanel},
    {ID_COPY, &COrtavelDlg::OnCopy},
    {ID_PASTE, &COrtavelDlg::OnPaste},
    {ID_DELETE_SELECTION, &COrtavelDlg::OnDeleteSelection},
    {ID_CLEAR_SELECTION, &COrtavelDlg::OnClearSelection},
    {ID_CUT_BY_SELECTION, &COrtavelDlg::OnCutBySelection},
    {ID_DRAW_WALL, &COrtavelDlg::OnDrawWall},
    {ID_SHOW_HIDDEN_POLYGONS, &COrtavelDlg::OnShowHiddenPolygons},
    {ID_TOGGLE_TRIANGULATION, &COrtavelDlg::OnToggleTriangulation},
    {ID_TOGGLE_STATIC_TRIANGULATION, &COrtavelDlg::OnToggleStaticTriangulation},
    {ID_TOGGLE_FRONT_HIGHLIGHT, &COrtavelDlg::OnToggleFrontHighlight},
    {ID_SHOW_FRONT_ONLY, &COrtavelDlg::OnShowFrontOnly},
    {ID_CHOOSE_TEXTURE, &COrtavelDlg::OnChooseTexture},
    {ID_TEXTURE_PROPERTIES, &COrtavelDlg::OnTextureProperties},
    {ID_SHOW_TEXTURE_CELLS, &COrtavelDlg::OnShowTextureCells},
    {ID_EDITOR_LAMPS, &COrtavelDlg::OnEditorLamps},
    {ID_LIGHT_SOURCE_PROPERTIES, &COrtavelDlg::OnLightSourceProperties},
    {ID_LINK_SKELETON, &COrtavelDlg::OnLinkSkeleton},
    {ID_DELETE_JOINTS, &COrtavelDlg::OnDeleteJoints},
    {ID_SET_NEUTRAL_POSE, &COrtavelDlg::OnSetNeutralPose},
    {ID_DELETE_VIEW_BOXES, &COrtavelDlg::OnDeleteViewBoxes},
    {ID_SHOW_VIEW_BOXES, &COrtavelDlg::OnShowViewBoxes},
    {ID_FINISH_VIEW_BOX, &COrtavelDlg::OnFinishViewBox},
    {ID_SET_FLASH_POINT, &COrtavelDlg::OnSetFlashPoint},
    {ID_RUN_TEST_MODE, &COrtavelDlg::OnRunTestMode},
    {ID_PARAMETERS, &COrtavelDlg::OnParameters},
    {ID_SHOW_POLYGON_GRID, &COrtavelDlg::OnShowPolygonGrid},
    {ID_DELETE_SNAP_POINTS, &COrtavelDlg::OnDeleteSnapPoints},
    {ID_NEW_PROJECT, &COrtavelDlg::OnNewProject},
    {ID_NEW_CONTROLLED_OBJECT, &COrtavelDlg::OnNewControlledObject},
    {ID_NEW_AUTONOMOUS_OBJECT, &COrtavelDlg::OnNewAutonomousObject},
    {ID_NEW_STATIC_OBJECT, &COrtavelDlg::OnNewStaticObject},
    {ID_OPEN_PROJECT, &COrtavelDlg::OnOpenProject},
    {ID_OPEN_CONTROLLED_OBJECT, &COrtavelDlg::OnOpenControlledObject},
    {ID_OPEN_AUTONOMOUS_OBJECT, &COrtavelDlg::OnOpenAutonomousObject},
    {ID_OPEN_STATIC_OBJECT, &COrtavelDlg::OnOpenStaticObject},
    {ID_SAVE, &COrtavelDlg::OnSave},
    {ID_SAVE_AS, &COrtavelDlg::OnSaveAs},
};

}  // namespace

BOOL COrtavelDlg::OnCommand(UINT id)
{
    for (const CommandEntry& entry : kCommandMap) {
        if (entry.id == id) {
            (this->*entry.handler)();
            return TRUE;
        }
    }
    return CDialog::OnCommand(id);
}
