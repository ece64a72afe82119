// The label question (318): whether to save the label just drawn.
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

// Lays out the prompt in dialog units. Save (IDOK, the default) and Cancel sit side by side at y
// 18. The question label above them spans 132 of the 138-unit client width, leaving 4 units on
// each side.
DialogTemplate BuildLabelQuestionDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Сохранение этикетки";
    dialog.clientSize = UnitsSize(138, 35);
    dialog.controls.push_back(DefaultButton(IDOK, "Сохранить", UnitsRect(4, 18, 62, 14)));
    dialog.controls.push_back(Button(IDCANCEL, "Отменить", UnitsRect(72, 18, 62, 14)));
    dialog.controls.push_back(Label("Сохранить этикетку для этого файла?", UnitsRect(4, 3, 132, 10)));
    return dialog;
}

}  // namespace

// Builds the template on the first call and keeps it in a function-local static, so every later
// call returns a reference to that same object.
const DialogTemplate& LabelQuestionDialogTemplate()
{
    static const DialogTemplate dialog = BuildLabelQuestionDialog();
    return dialog;
}

// Registers that one template under IDD_SAVE_ETIKETKA.
void RegisterLabelDialogTemplate()
{
    platform::RegisterDialogTemplate(IDD_SAVE_ETIKETKA, LabelQuestionDialogTemplate());
}
