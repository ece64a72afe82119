// The kind change dialog (286): the prompt on the left and "Закрыть" under
// it; the three kind buttons on the right are made by the dialog itself, in
// client pixels, so this layout is in pixels too. The prompt is sized for the
// longest of the four kinds' prompts, three lines of up to 360 pixels in the
// template font.
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

constexpr int kMargin = 10;
constexpr int kPromptTop = 8;
constexpr int kPromptBottom = 56;

DialogTemplate BuildKindChangeDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Смена статуса";
    dialog.clientSize = CSize(kKindButtonRight + kMargin, 94);
    dialog.controls = {
        {ControlKind::Static, IDC_KIND_PROMPT, "", CRect(kMargin, kPromptTop, kKindButtonLeft - kMargin, kPromptBottom),
         SS_LEFT},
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
