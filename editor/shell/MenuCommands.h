// The main window's command table, defined beside its command routing
// (CommandMap.cpp): the menus are built from its rows and every command is
// routed through them.
#pragma once

#include "platform/Types.h"

#include <span>

class COrtavelDlg;

// The main window's member that runs a menu command.
using CommandHandler = void (COrtavelDlg::*)();

// What a menu command or a palette press does to the document's changed
// mark (g_DocumentModified); COrtavelDlg::RunByDocumentEffect applies it.
enum class DocumentEffect {
    // Marks the document changed when a save would now write it otherwise
    // than before: a dialog or question closed without a change, or accepted
    // as it opened, changes nothing, nor does a command or button that found
    // nothing to act on.
    ComparesWritten,
    // Leaves the mark as it is: it changes nothing a document keeps (or only
    // turns the view), or sets the mark itself (the file commands).
    Keeps,
};
inline constexpr DocumentEffect kKeepsDocument = DocumentEffect::Keeps;

// One command of menus 133, 320 and 328. `menu` is the path of the popup that
// holds the item, its levels joined by " → " ("Файл → Создать"); the popups
// of menus 320 and 328 are "Panel_Obekt" and "Lev_Kn". A row without a
// handler (nullptr: the landscape wizard, which the editor does not have)
// shows its item grayed. `effect` says how the command leaves the document's
// changed mark.
struct MenuCommand {
    UINT id;
    const char* menu;
    const char* text;
    CommandHandler handler;
    DocumentEffect effect = DocumentEffect::ComparesWritten;
};

// Every menu command in menu order: the main menu's, then menu 320's, then 328's.
std::span<const MenuCommand> EditorMenuCommands();
// The row of command `id`; nullptr for an id that no menu item has.
const MenuCommand* FindMenuCommand(UINT id);
