// The object properties dialog (279): the size coefficient in its group box
// above the two buttons.
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

// The group box spans x 7..179 and y 4..40. The label is 16 units tall, enough for its caption to
// take two lines. The field sits beside the label at x 127 and ends 6 units inside the box.
DialogTemplate BuildObjectPropertiesDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Свойства объекта";
    // The 186-unit width is the group's right edge (179) plus a 7-unit margin. The buttons end at
    // 60, leaving 6 units at the bottom.
    dialog.clientSize = UnitsSize(186, 66);
    dialog.controls = {
        GroupBox("Размерность объекта", UnitsRect(7, 4, 172, 36)),
        Label("Коэфициент размера и приблежения к камере", UnitsRect(13, 18, 110, 16)),
        Field(IDC_SIZE_COEFFICIENT, UnitsRect(127, 18, 46, 13)),
        DefaultButton(IDOK, "Принять", UnitsRect(72, 46, 50, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(129, 46, 50, 14)),
    };
    return dialog;
}

}  // namespace

// Built once into a function-local static; every caller gets the same reference.
const DialogTemplate& ObjectPropertiesDialogTemplate()
{
    static const DialogTemplate dialog = BuildObjectPropertiesDialog();
    return dialog;
}

// Registers that template under IDD_SVOISTVA_OBEKTA.
void RegisterObjectPropertiesDialogTemplate()
{
    platform::RegisterDialogTemplate(IDD_SVOISTVA_OBEKTA, ObjectPropertiesDialogTemplate());
}
