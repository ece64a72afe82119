// Platform-internal: the menu bar of a dialog whose template names a menu.
#pragma once

#include "platform/Types.h"

class CWnd;
class QMenuBar;
class QWidget;

namespace platform::internal {

// A Qt menu bar (child of `parent`) built from the menu registered under
// `menuId`: its popups, commands and separators with their texts ('&' marks
// the mnemonic letter). Choosing a command calls owner->OnCommand(id).
// nullptr when no such menu is registered.
QMenuBar* CreateMenuBar(UINT menuId, CWnd* owner, QWidget* parent);

// As if the user chose command `id` from `bar`: false when the bar has no
// enabled command `id`.
bool TriggerMenuBarCommand(QMenuBar* bar, UINT id);

}  // namespace platform::internal
