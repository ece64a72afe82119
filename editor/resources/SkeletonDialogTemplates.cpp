// The joint dialogs: the joint's name (283) and the joint properties (280)
// with the joint lists, the action, its cycle frequency, renaming and resets.
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

// A list box with a border and a tab stop and no text. It lives only in this file's anonymous
// namespace because the two joint lists are the only list boxes these layouts use.
ControlTemplate List(UINT id, CRect rect) { return {ControlKind::ListBox, id, "", rect, WS_TABSTOP | WS_BORDER}; }

// A combo box with a tab stop but no border. The caller gives its full height (12 units for the
// action row), and that is what the template keeps.
ControlTemplate Combo(UINT id, CRect rect) { return {ControlKind::ComboBox, id, "", rect, WS_TABSTOP}; }

DialogTemplate BuildJointNameDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Название шарнира";
    // The two bottom buttons end at 45 + 14 = 59 units, so kBottomMargin brings the height to 66.
    // In pixels that is (66 * 13 + 4) / 8 = 107 high and (186 * 6 + 2) / 4 = 279 wide.
    dialog.clientSize = UnitsSize(186, 62 + kBottomMargin);
    dialog.controls = {
        GroupBox("Название шарнира", UnitsRect(7, 7, 172, 30)),
        Field(IDC_JOINT_NAME, UnitsRect(14, 18, 158, 13)),
        DefaultButton(IDOK, "Принять", UnitsRect(72, 45, 50, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(129, 45, 50, 14)),
    };
    return dialog;
}

DialogTemplate BuildJointPropertiesDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Свойства шарнира";
    // The three columns start at 7, 104 and 201 units. The first two are 90 wide and the third
    // 112, which leaves 7 units between columns and 7 at the right edge of 320. The lowest buttons
    // end at 178 + 14 = 192, and the margin gives 200.
    dialog.clientSize = UnitsSize(320, 196 + kBottomMargin);
    dialog.controls = {
        Label("Все шарниры", UnitsRect(7, 7, 90, 9)),
        List(IDC_ALL_JOINTS, UnitsRect(7, 18, 90, 110)),
        Label("Шарниры в действие", UnitsRect(104, 7, 90, 9)),
        List(IDC_ACTION_JOINTS, UnitsRect(104, 18, 90, 110)),
        Label("Действие", UnitsRect(201, 7, 112, 9)),
        Combo(IDC_JOINT_ACTION, UnitsRect(201, 18, 112, 12)),
        Label("Частота цикла", UnitsRect(201, 37, 112, 9)),
        Field(IDC_POSE_FREQUENCY, UnitsRect(201, 48, 112, 13)),
        GroupBox("Тип шарнира", UnitsRect(201, 68, 112, 42)),
        CheckBox(IDC_CLOSED_CYCLE, "Замкнутый цикл", UnitsRect(205, 80, 106, 10)),
        CheckBox(IDC_ACTIVATED_BY_ACTION, "Активируемый действием", UnitsRect(205, 94, 106, 10)),
        Button(IDC_RENAME_JOINT, "Переименовать", UnitsRect(7, 136, 90, 14)),
        Button(IDC_RESET_ACTION, "Обнулить действие", UnitsRect(104, 136, 90, 14)),
        Button(IDC_RESET_JOINT, "Обнулить шарнир", UnitsRect(104, 154, 90, 14)),
        DefaultButton(IDOK, "Принять", UnitsRect(206, 178, 50, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(263, 178, 50, 14)),
    };
    return dialog;
}

}  // namespace

const DialogTemplate& JointNameDialogTemplate()
{
    // A function-local static, so the layout is built once on the first call and every later call
    // returns the same object.
    static const DialogTemplate dialog = BuildJointNameDialog();
    return dialog;
}

const DialogTemplate& JointPropertiesDialogTemplate()
{
    static const DialogTemplate dialog = BuildJointPropertiesDialog();
    return dialog;
}

void RegisterSkeletonDialogTemplates()
{
    // Both templates are passed by reference to the function-local statics above. Those live until
    // the program exits, however long registration holds on to them.
    platform::RegisterDialogTemplate(IDD_NEM_CHARNIR, JointNameDialogTemplate());
    platform::RegisterDialogTemplate(IDD_SVOISTVO_CHARNIR, JointPropertiesDialogTemplate());
}
