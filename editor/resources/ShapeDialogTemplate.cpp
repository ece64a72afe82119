// The shape properties dialog (297): the segment count of the shape tool.
// Its caption is set when it opens, after the shape it describes.
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

DialogTemplate BuildShapePropertiesDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Свойства";
    dialog.clientSize = UnitsSize(170, 62);
    dialog.controls = {
        GroupBox("Число граней", UnitsRect(7, 7, 156, 30)),
        Field(IDC_SHAPE_SEGMENTS, UnitsRect(14, 18, 60, 13)),
        DefaultButton(IDOK, "Принять", UnitsRect(56, 43, 50, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(113, 43, 50, 14)),
    };
    return dialog;
}

}  // namespace

const DialogTemplate& ShapePropertiesDialogTemplate()
{
    static const DialogTemplate dialog = BuildShapePropertiesDialog();
    return dialog;
}
