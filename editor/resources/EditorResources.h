// The editor's resources: the main dialog template, the three menus, the
// palette images, the application icon and the splitter cursor. They are
// registered with the platform layer once at start-up, before any window is
// created.
#pragma once

#include "platform/qt/Resources.h"
#include "platform/Types.h"
#include "shell/MenuCommands.h"

#include <span>

// The menu template of IDR_MAINMENU, IDR_PANEL_MENU or IDR_VIEW_MENU, built
// from EditorMenuCommands; empty for any other id.
MenuTemplate EditorMenuTemplate(UINT menuId);

// A palette image is kPaletteImageSize pixels square. The button it shows
// fills its top-left kPaletteButtonSize square, which is also the size of its
// icon control and of the button's hit rectangle; the rest is transparent.
constexpr int kPaletteImageSize = 32;
constexpr int kPaletteButtonSize = 24;

// Dialog IDD_ORTAVEL_DIALOG: the main window's caption, menu and the icon
// controls of the palette (those of PaletteButtons() that have one).
const DialogTemplate& MainDialogTemplate();

void RegisterEditorMenus();
void RegisterPaletteIcons();

// Registers all of the above; calling it again registers the same again.
void RegisterEditorResources();
