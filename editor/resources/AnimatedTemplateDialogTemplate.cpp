// The animated-texture template dialog (299): the frame list and its buttons,
// the timing group, and the animation and file buttons. The preview right of
// them is a control the dialog makes itself.
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

// The frame list is written out as a plain ControlTemplate: a list box that takes tab focus, draws
// a border and has no text.
ControlTemplate FrameList(CRect rect)
{
    return {ControlKind::ListBox, IDC_TEMPLATE_FRAMES, "", rect, WS_TABSTOP | WS_BORDER};
}

// All rectangles are in dialog units. The frame column spans x 7..86 and the timing group x
// 92..286, so of the 410-unit client width the 124 units right of x 286 stay free for the preview
// the dialog makes itself.
DialogTemplate BuildAnimatedTemplateDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Шаблон анимированной текстуры  -  [  Новый  ]";
    dialog.clientSize = UnitsSize(410, 118);
    // The controls go in the template's order. Saving is the default button, so Enter saves the
    // template. Закрыть carries IDCANCEL, so Esc closes the dialog too. Each time field ends at x
    // 158, and the check box at x 164 beside it marks whether that field is used.
    dialog.controls = {
        FrameList(UnitsRect(7, 7, 79, 66)),
        Button(IDC_TEMPLATE_ADD_FRAME, "Добавить текстуру", UnitsRect(7, 78, 79, 14)),
        Button(IDC_TEMPLATE_DELETE_FRAME, "Удалить текстуру", UnitsRect(7, 97, 79, 14)),
        GroupBox("Скорость обновления анимированной текстуры", UnitsRect(92, 3, 194, 74)),
        Label("Частота смены одного кадра (сек.)", UnitsRect(98, 14, 180, 8)),
        Field(IDC_TEMPLATE_PERIOD, UnitsRect(98, 24, 60, 13)),
        CheckBox(IDC_TEMPLATE_USE_PERIOD, "", UnitsRect(164, 26, 10, 10)),
        Label("Время обновления всей текстуры", UnitsRect(98, 40, 180, 8)),
        Field(IDC_TEMPLATE_CYCLE_TIME, UnitsRect(98, 50, 60, 13)),
        CheckBox(IDC_TEMPLATE_USE_CYCLE_TIME, "", UnitsRect(164, 52, 10, 10)),
        CheckBox(IDC_TEMPLATE_PING_PONG, "Смена текстур (начало - конец , конец - начало)", UnitsRect(98, 65, 188, 10)),
        Button(IDC_TEMPLATE_ANIMATE, "Анимировать", UnitsRect(92, 82, 95, 14)),
        DefaultButton(IDC_TEMPLATE_SAVE, "Сохранить шаблон", UnitsRect(191, 82, 95, 14)),
        Button(IDC_TEMPLATE_OPEN, "Открыть шаблон", UnitsRect(92, 100, 95, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(191, 100, 95, 14)),
    };
    return dialog;
}

}  // namespace

// Built on the first call and kept in a function-local static, so later calls and repeated
// registration return the same object.
const DialogTemplate& AnimatedTemplateDialogTemplate()
{
    static const DialogTemplate dialog = BuildAnimatedTemplateDialog();
    return dialog;
}

// Hands the template to the platform layer under the resource id IDD_SHABLON_ANIM_TEXTYR.
void RegisterAnimatedTemplateDialogTemplate()
{
    platform::RegisterDialogTemplate(IDD_SHABLON_ANIM_TEXTYR, AnimatedTemplateDialogTemplate());
}
