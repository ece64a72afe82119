// The weapon properties dialog (298): its two buttons only.
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

DialogTemplate BuildWeaponPropertiesDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Свойства оружия";
    // The two 50-unit buttons at 5 and 65 leave 5 units on each side of the 120-unit width and 5
    // below their 14-unit height.
    dialog.clientSize = UnitsSize(120, 24);
    dialog.controls = {
        DefaultButton(IDOK, "Принять", UnitsRect(5, 5, 50, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(65, 5, 50, 14)),
    };
    return dialog;
}

}  // namespace

const DialogTemplate& WeaponPropertiesDialogTemplate()
{
    // The template is built once on the first call and reused after that.
    static const DialogTemplate dialog = BuildWeaponPropertiesDialog();
    return dialog;
}
