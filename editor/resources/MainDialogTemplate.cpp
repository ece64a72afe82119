// Dialog IDD_ORTAVEL_DIALOG, the main window, with the palette's icon controls
// that its template carries. The other child controls are created in code by
// the window itself.
#include "editor/resources/EditorResources.h"
#include "editor/resources/ResourceIds.h"
#include "shell/PaletteTable.h"

namespace {

// The window opens maximised; this is only the size it restores to.
constexpr CSize kRestoredClientSize(1024, 700);

constexpr const char* kMainWindowCaption = "Ortavel";

DialogTemplate BuildMainDialogTemplate()
{
    DialogTemplate dialog;
    dialog.caption = kMainWindowCaption;
    dialog.clientSize = kRestoredClientSize;
    dialog.menuId = IDR_MAINMENU;
    for (const PaletteButton& button : PaletteButtons())
        if (button.HasIconControl())
            dialog.controls.push_back({ControlKind::IconStatic, button.controlId, "", button.rect});
    return dialog;
}

}  // namespace

const DialogTemplate& MainDialogTemplate()
{
    static const DialogTemplate dialog = BuildMainDialogTemplate();
    return dialog;
}
