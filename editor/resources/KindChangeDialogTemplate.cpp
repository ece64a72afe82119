// The kind change dialog (286): the prompt on the left and "Закрыть" under
// it; the three kind buttons on the right are made by the dialog itself, in
// client pixels, so this layout is in pixels too.
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

DialogTemplate BuildKindChangeDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Смена статуса";
    dialog.clientSize = CSize(560, 94);
    dialog.controls = {
        {ControlKind::Static, IDC_KIND_PROMPT, "", CRect(10, 8, 345, 56), SS_LEFT},
        Button(IDCANCEL, "Закрыть", CRect(10, 62, 90, 86)),
    };
    return dialog;
}

}  // namespace

const DialogTemplate& KindChangeDialogTemplate()
{
    static const DialogTemplate dialog = BuildKindChangeDialog();
    return dialog;
}

void RegisterKindChangeDialogTemplate()
{
    platform::RegisterDialogTemplate(IDD_SMENIT_STATYS, KindChangeDialogTemplate());
}
