// The autonomous object's motion dialog (281), in dialog units
// (TemplateUnits.h).
#include "editor/resources/DialogTemplates.h"
#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

// Lays out one flat list of controls in dialog units. Labels and check boxes start at x 7, and
// their number fields share the column at x 120, 40 units wide. Each label is drawn 2 units lower
// than its field so their texts line up.
DialogTemplate BuildAutonomousMotionDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Движение автономного объекта";
    // Accept and Close end at 210 + 14 = 224, so kBottomMargin from TemplateUnits.h is the only
    // space left below them.
    dialog.clientSize = UnitsSize(330, 224 + kBottomMargin);
    // The wall-owner check box is narrowed to 194 units (ending at 201) so the combo box at x 204
    // fits beside it within the 330-unit width (204 + 119 = 323). The "Атака" group box spans y
    // 140..202 and encloses both distance rows at 152 and 168 and the three check boxes. The
    // buttons sit below the box at 210.
    dialog.controls = {
        Label("Максимальная скорость", UnitsRect(7, 9, 110, 8)),
        Field(IDC_MOTION_SPEED, UnitsRect(120, 7, 40, 12)),
        Label("Четкость упора в преграду", UnitsRect(7, 25, 110, 8)),
        Field(IDC_MOTION_STOP_CLARITY, UnitsRect(120, 23, 40, 12)),
        CheckBox(IDC_MOTION_AUTO_CLARITY, "Включить авторасчет четкости упора в преграду", UnitsRect(7, 39, 220, 10)),
        CheckBox(IDC_MOTION_REAL_WALLS, "Учитывать упор в реальные стены", UnitsRect(7, 53, 220, 10)),
        CheckBox(IDC_MOTION_VIRTUAL_WALLS, "Учитывать упор в виртуальные стены", UnitsRect(7, 66, 220, 10)),
        CheckBox(IDC_MOTION_OTHER_WALLS, "Использовать  упор в виртуальные стены обыекта:", UnitsRect(7, 79, 194, 10)),
        {ControlKind::ComboBox, IDC_MOTION_WALL_OWNER, "", UnitsRect(204, 77, 119, 12), WS_TABSTOP},
        CheckBox(IDC_MOTION_HIDE_BEYOND, "Не показывати более", UnitsRect(7, 95, 110, 10)),
        Field(IDC_MOTION_HIDE_DISTANCE, UnitsRect(120, 93, 40, 12)),
        CheckBox(IDC_MOTION_COMPUTE_LIMIT, "Не просчитывать более", UnitsRect(7, 110, 110, 10)),
        Field(IDC_MOTION_COMPUTE_DISTANCE, UnitsRect(120, 108, 40, 12)),
        CheckBox(IDC_MOTION_HIT_CONTROLLED, "Учитывать упор в управляемый объект", UnitsRect(7, 125, 220, 10)),
        GroupBox("Атака", UnitsRect(7, 140, 316, 62)),
        Label("Наступать на растоянии", UnitsRect(14, 154, 100, 8)),
        Field(IDC_MOTION_APPROACH_DISTANCE, UnitsRect(120, 152, 40, 12)),
        Label("Атаковать на растоянии", UnitsRect(14, 170, 100, 8)),
        Field(IDC_MOTION_ATTACK_DISTANCE, UnitsRect(120, 168, 40, 12)),
        CheckBox(IDC_MOTION_LINE_OF_SIGHT, "Только в пределах прямой видимости", UnitsRect(170, 154, 150, 10)),
        CheckBox(IDC_MOTION_MELEE, "Рукопашная", UnitsRect(170, 170, 70, 10)),
        CheckBox(IDC_MOTION_FIREARM, "Огнестрельная", UnitsRect(245, 170, 75, 10)),
        DefaultButton(IDOK, "Принять", UnitsRect(217, 210, 50, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(273, 210, 50, 14)),
    };
    // Returns by value; AutonomousMotionDialogTemplate keeps the single copy.
    return dialog;
}

}  // namespace

// Built on the first call and reused afterwards.
const DialogTemplate& AutonomousMotionDialogTemplate()
{
    static const DialogTemplate dialog = BuildAutonomousMotionDialog();
    return dialog;
}

// Registers the template under IDD_DVIJENIT_AVTONOM_OBEKT.
void RegisterMotionDialogTemplate()
{
    platform::RegisterDialogTemplate(IDD_DVIJENIT_AVTONOM_OBEKT, AutonomousMotionDialogTemplate());
}
