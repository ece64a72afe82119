// The animated-texture template dialog (299): the frame list and its buttons,
// the timing group, and the animation and file buttons. The preview right of
// them is a control the dialog makes itself.
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

ControlTemplate FrameList(CRect rect)
{
    return {ControlKind::ListBox, IDC_TEMPLATE_FRAMES, "", rect, WS_TABSTOP | WS_BORDER};
}

DialogTemplate BuildAnimatedTemplateDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Шаблон анимированной текстуры  -  [  Новый  ]";
    dialog.clientSize = UnitsSize(410, 118);
    dialog.controls = {
        FrameList(UnitsRect(7, 7, 100, 66)),
        Button(IDC_TEMPLATE_ADD_FRAME, "Добавить текстуру", UnitsRect(7, 78, 100, 14)),
        Button(IDC_TEMPLATE_DELETE_FRAME, "Удалить текстуру", UnitsRect(7, 97, 100, 14)),
        GroupBox("Скорость обновления анимированной текстуры", UnitsRect(114, 3, 172, 74)),
        Label("Частота смены одного кадра (сек.)", UnitsRect(120, 14, 160, 8)),
        Field(IDC_TEMPLATE_PERIOD, UnitsRect(120, 24, 60, 13)),
        CheckBox(IDC_TEMPLATE_USE_PERIOD, "", UnitsRect(186, 26, 10, 10)),
        Label("Время обновления всей текстуры", UnitsRect(120, 40, 160, 8)),
        Field(IDC_TEMPLATE_CYCLE_TIME, UnitsRect(120, 50, 60, 13)),
        CheckBox(IDC_TEMPLATE_USE_CYCLE_TIME, "", UnitsRect(186, 52, 10, 10)),
        CheckBox(IDC_TEMPLATE_PING_PONG, "Смена текстур (начало - конец , конец - начало)", UnitsRect(120, 65, 163, 10)),
        Button(IDC_TEMPLATE_ANIMATE, "Анимировать", UnitsRect(114, 82, 84, 14)),
        DefaultButton(IDC_TEMPLATE_SAVE, "Сохранить шаблон", UnitsRect(202, 82, 84, 14)),
        Button(IDC_TEMPLATE_OPEN, "Открыть шаблон", UnitsRect(114, 100, 84, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(202, 100, 84, 14)),
    };
    return dialog;
}

}  // namespace

const DialogTemplate& AnimatedTemplateDialogTemplate()
{
    static const DialogTemplate dialog = BuildAnimatedTemplateDialog();
    return dialog;
}

void RegisterAnimatedTemplateDialogTemplate()
{
    platform::RegisterDialogTemplate(IDD_SHABLON_ANIM_TEXTYR, AnimatedTemplateDialogTemplate());
}
