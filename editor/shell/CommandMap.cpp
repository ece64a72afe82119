// Menu commands reach the handler their menu row names (EditorMenuCommands);
// a row without one is grayed, so its command does nothing.
#include "shell/OrtavelDlg.h"

#include "resources/EditorResources.h"

BOOL COrtavelDlg::OnCommand(UINT id)
{
    const MenuCommand* command = FindMenuCommand(id);
    if (command == nullptr)
        return CDialog::OnCommand(id);
    if (command->handler != nullptr)
        (this->*command->handler)();
    return TRUE;
}
