/*
 * Registers the editor's resources in one pass: the main dialog's template goes in directly under
 * IDD_ORTAVEL_DIALOG, then the menus, the palette icons and each group of dialog templates are
 * added through their own register functions, called one after another.
 */
#include "editor/resources/DialogTemplates.h"
#include "editor/resources/EditorResources.h"
#include "editor/resources/ResourceIds.h"

void RegisterEditorResources()
{
    platform::RegisterDialogTemplate(IDD_ORTAVEL_DIALOG, MainDialogTemplate());
    RegisterEditorMenus();
    RegisterPaletteIcons();
    RegisterPropertyDialogTemplates();
    RegisterExportDialogTemplates();
    RegisterMotionDialogTemplate();
    RegisterSkeletonDialogTemplates();
    RegisterLightSourceDialogTemplates();
    RegisterLightmapDialogTemplate();
    RegisterKindChangeDialogTemplate();
    RegisterLabelDialogTemplate();
    RegisterObjectPropertiesDialogTemplate();
    RegisterAnimatedTemplateDialogTemplate();
    RegisterLampDialogTemplates();
    RegisterBuildDialogTemplate();
}
