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
    // The face buttons are wide enough for "X+", the widest text, to keep
    // clear of their sides.
    constexpr int kLeftColumn = 5, kRightColumn = 94, kFaceButtonWidth = 86, kRightEdge = 180;
    dialog.clientSize = UnitsSize(kRightEdge + 5, 90 + kBottomMargin);
    dialog.controls = {
        Button(IDC_MIRROR_X_PLUS, "Создать зеркало по X+", UnitsRect(kLeftColumn, 5, kFaceButtonWidth, 14)),
        Button(IDC_MIRROR_X_MINUS, "Создать зеркало по X-", UnitsRect(kRightColumn, 4, kFaceButtonWidth, 14)),
        Button(IDC_MIRROR_Y_PLUS, "Создать зеркало по Y+", UnitsRect(kLeftColumn, 22, kFaceButtonWidth, 14)),
        Button(IDC_MIRROR_Y_MINUS, "Создать зеркало по Y-", UnitsRect(kRightColumn, 22, kFaceButtonWidth, 14)),
        Button(IDC_MIRROR_Z_PLUS, "Создать зеркало по Z+", UnitsRect(kLeftColumn, 40, kFaceButtonWidth, 14)),
        Button(IDC_MIRROR_Z_MINUS, "Создать зеркало по Z-", UnitsRect(kRightColumn, 40, kFaceButtonWidth, 14)),
        Label("Отступ", UnitsRect(kLeftColumn, 58, 26, 8)),
        Field(IDC_MIRROR_OFFSET, UnitsRect(32, 56, kRightEdge - 32, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(kLeftColumn, 72, kRightEdge - kLeftColumn, 14)),
    };
    return dialog;
}

}  // namespace

const DialogTemplate& MirrorHalfDialogTemplate()
{
    static const DialogTemplate dialog = BuildMirrorHalfDialog();
    return dialog;
}
