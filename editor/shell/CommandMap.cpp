// Menu commands reach the handler their menu row names (EditorMenuCommands);
// a row without one is grayed, so its command does nothing.
#include "shell/OrtavelDlg.h"

#include "resources/EditorResources.h"
#include "resources/ResourceIds.h"
#include "shell/SceneRenderer.h"

#include <algorithm>
#include <iterator>

namespace {

// Commands after which the document is as it was: the file commands keep
// g_DocumentModified themselves, the others only read the model or change
// how it is shown. Every other command counts as a change, so that no change
// can end the editor unasked.
constexpr UINT kCommandsKeepingTheDocument[] = {
    ID_NEW_PROJECT,           ID_NEW_CONTROLLED_OBJECT,  ID_NEW_AUTONOMOUS_OBJECT,
    ID_NEW_STATIC_OBJECT,     ID_OPEN_PROJECT,           ID_OPEN_CONTROLLED_OBJECT,
    ID_OPEN_AUTONOMOUS_OBJECT, ID_OPEN_STATIC_OBJECT,    ID_PANEL_OPEN,
    ID_SAVE,                  ID_SAVE_AS,                ID_PARAMETERS,             ID_COPY,
    ID_TOGGLE_TRIANGULATION,  ID_TOGGLE_STATIC_TRIANGULATION, ID_UPDATE_TRIANGULATION,
    ID_TOGGLE_FRONT_HIGHLIGHT, ID_SHOW_FRONT_ONLY,       ID_SHOW_POLYGON_GRID,
    ID_SHOW_VIEW_BOXES,       ID_SHOW_STATISTICS,        ID_EXPLORER_PANEL,
    ID_DIMENSION_PANEL,       ID_OBJECTS_PANEL,          ID_PANEL_TRANSPARENCY,
    ID_PANEL_CAPTIONS,        ID_RUN_TEST_MODE,
    ID_LOAD_COPIER_TEXTURE,   ID_SHOW_HIDE_COPIER_TEXTURE, ID_BIND_COPIER_TEXTURE,
    ID_SHOW_TEXTURE_CELLS,    ID_GENERATE_OPENGL_CODE,   ID_CREATE_ANIMATED_TEXTURE_TEMPLATE,
};

bool KeepsTheDocument(UINT id)
{
    return std::find(std::begin(kCommandsKeepingTheDocument), std::end(kCommandsKeepingTheDocument), id) !=
           std::end(kCommandsKeepingTheDocument);
}

}  // namespace

BOOL COrtavelDlg::OnCommand(UINT id)
{
    const MenuCommand* command = FindMenuCommand(id);
    if (command == nullptr)
        return CDialog::OnCommand(id);
    if (command->handler == nullptr)
        return TRUE;
    // However many times the command asks for a redraw, its end draws once.
    SceneFrameHold frames(*this);
    // Even a command that keeps the document may write the model: the
    // triangulation's rebuild the triangle lists, New and Open all of it.
    const ModelWrite write;
    (this->*command->handler)();
    if (!KeepsTheDocument(id))
        g_DocumentModified = 1;
    return TRUE;
}
