// The mirror half dialog (314): one button per face of the drawing's box,
// each choosing it and accepting, and the gap between drawing and image.
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

DialogTemplate BuildMirrorHalfDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Создать зеркальную половину";
    dialog.clientSize = UnitsSize(180, 90 + kBottomMargin);
    dialog.controls = {
        Button(IDC_MIRROR_X_PLUS, "Создать зеркало по X+", UnitsRect(5, 5, 83, 14)),
        Button(IDC_MIRROR_X_MINUS, "Создать зеркало по X-", UnitsRect(92, 4, 83, 14)),
        Button(IDC_MIRROR_Y_PLUS, "Создать зеркало по Y+", UnitsRect(5, 22, 83, 14)),
        Button(IDC_MIRROR_Y_MINUS, "Создать зеркало по Y-", UnitsRect(92, 22, 83, 14)),
        Button(IDC_MIRROR_Z_PLUS, "Создать зеркало по Z+", UnitsRect(5, 40, 83, 14)),
        Button(IDC_MIRROR_Z_MINUS, "Создать зеркало по Z-", UnitsRect(92, 40, 83, 14)),
        Label("Отступ", UnitsRect(6, 58, 24, 8)),
        Field(IDC_MIRROR_OFFSET, UnitsRect(32, 56, 143, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(5, 72, 170, 14)),
    };
    return dialog;
}

}  // namespace

const DialogTemplate& MirrorHalfDialogTemplate()
{
    static const DialogTemplate dialog = BuildMirrorHalfDialog();
    return dialog;
}
