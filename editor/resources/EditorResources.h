// The editor's resources: the main dialog template, the three menus, the
// palette images, the application icon and the splitter cursor. They are
// registered with the platform layer once at start-up, before any window is
// created.
#pragma once

#include "platform/qt/Resources.h"
#include "platform/Types.h"

#include <span>

class COrtavelDlg;

// The main window's member that runs a menu command.
using CommandHandler = void (COrtavelDlg::*)();

// One command of menus 133, 320 and 328: the menus are built from these rows
// and the main window routes each command to the row's handler. `menu` is the
// path of the popup that holds the item, its levels joined by " → " ("Файл →
// Создать"); the popups of menus 320 and 328 are "Panel_Obekt" and "Lev_Kn".
// A row without a handler (nullptr: the landscape wizard, which the editor
// does not have) shows its item grayed.
struct MenuCommand {
    UINT id;
    const char* menu;
    const char* text;
    CommandHandler handler;
};

// Every menu command in menu order: the main menu's, then menu 320's, then 328's.
std::span<const MenuCommand> EditorMenuCommands();
// The row of command `id`; nullptr for an id that no menu item has.
const MenuCommand* FindMenuCommand(UINT id);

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
