// The editor-lamp dialogs: the properties (217) with the two colours'
// sliders, the list of lamps and their kind, and the name (218).
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

#include <vector>

namespace {

using namespace templates;

// One colour group: its caption, three labelled sliders from `top`, and the
// frame around the swatch the dialog paints beside them.
void AddColorGroup(std::vector<ControlTemplate>& controls, const char* caption, int top, const UINT (&sliders)[3])
{
    // The labels are matched to `sliders` by index, so callers must pass the ids in red, green,
    // blue order.
    static const char* const kLabels[] = {"Красный", "Зеленый", "Синий"};
    // Each row sits 18 units below the previous one. For a group at top 4 the sliders land at y
    // 14, 32 and 50, and each label sits 4 units lower than its slider.
    constexpr int kRowStep = 18;
    constexpr int kSwatchFrameHeight = 50;
    // The group box is 72 units tall, so a group at top 4 ends at 76. That is just above the
    // second group, which starts at 80.
    controls.push_back(GroupBox(caption, UnitsRect(7, top, 228, 72)));
    for (int row = 0; row < 3; ++row) {
        const int y = top + 10 + kRowStep * row;
        controls.push_back(Label(kLabels[row], UnitsRect(13, y + 4, 31, 8)));
        controls.push_back(Slider(sliders[row], UnitsRect(46, y, 95, 15)));
    }
    // kSwatchFrameBelowGroupTop comes from TemplateUnits.h and is shared with the light-source
    // dialog's frame. Each frame gets the id 0xFFFF, so the two frames added here cannot be told
    // apart by id.
    const int frameTop = top + kSwatchFrameBelowGroupTop;
    controls.push_back({ControlKind::Frame, 0xFFFF, "", UnitsRect(145, frameTop, 86, kSwatchFrameHeight)});
}

// Controls are appended in a fixed order: the light group, then the highlight group, then the
// right-hand column.
DialogTemplate BuildLampPropertiesDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Свойства лампы";
    dialog.clientSize = UnitsSize(342, 162);
    // The dialog paints each colour's swatch inside its group's frame, the
    // light's at (220, 32)-(344, 106) pixels.
    AddColorGroup(dialog.controls, "Цвет света лампы", 4,
                  {IDC_LAMP_LIGHT_RED, IDC_LAMP_LIGHT_GREEN, IDC_LAMP_LIGHT_BLUE});
    // Starts at 80 so that this group's box (80..152) clears the first one and its last slider row
    // (y 126..141) stays inside it.
    AddColorGroup(dialog.controls, "Цвет бликов от лампы", 80,
                  {IDC_LAMP_HIGHLIGHT_RED, IDC_LAMP_HIGHLIGHT_GREEN, IDC_LAMP_HIGHLIGHT_BLUE});
    // The right-hand column starts at x 241, and its 94-unit width ends at 335. That leaves 7
    // units to the 342-unit client edge, matching the 7-unit left margin of the colour groups.
    const std::vector<ControlTemplate> right = {
        {ControlKind::Static, IDC_LAMP_NAME, "", UnitsRect(241, 7, 94, 10), SS_LEFT},
        {ControlKind::ListBox, IDC_LAMPS, "", UnitsRect(241, 19, 94, 60), WS_TABSTOP | WS_BORDER},
        Button(IDC_ADD_LAMP, "Добавить лампу", UnitsRect(241, 82, 94, 14)),
        Button(IDC_DELETE_LAMP, "Удалить лампу", UnitsRect(241, 99, 94, 14)),
        CheckBox(IDC_LAMP_MOVABLE, "Подвижная", UnitsRect(241, 117, 94, 10)),
        CheckBox(IDC_LAMP_FIXED, "Фиксированная", UnitsRect(241, 129, 94, 10)),
        DefaultButton(IDOK, "Принять", UnitsRect(241, 144, 45, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(290, 144, 45, 14)),
    };
    // Appends the column after both colour groups, so its controls follow the sliders in the list.
    dialog.controls.insert(dialog.controls.end(), right.begin(), right.end());
    return dialog;
}

// Builds a single-line name editor over Accept and Close. The field's 170-unit width ends at 177,
// which lines up with Close's right edge (127 + 50).
DialogTemplate BuildLampNameDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Название лампы";
    dialog.clientSize = UnitsSize(184, 33);
    dialog.controls = {
        Field(IDC_LAMP_NAME_EDIT, UnitsRect(7, 3, 170, 13)),
        DefaultButton(IDOK, "Принять", UnitsRect(70, 18, 50, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(127, 18, 50, 14)),
    };
    return dialog;
}

// Built once into a function-local static, as with the name dialog below. Both accessors sit
// inside the unnamed namespace, so only this file can reach them.
const DialogTemplate& LampPropertiesDialogTemplate()
{
    static const DialogTemplate dialog = BuildLampPropertiesDialog();
    return dialog;
}

const DialogTemplate& LampNameDialogTemplate()
{
    static const DialogTemplate dialog = BuildLampNameDialog();
    return dialog;
}

}  // namespace

// Registers the properties template under IDD_SVET and the name template under IDD_NEM_LAMP.
void RegisterLampDialogTemplates()
{
    platform::RegisterDialogTemplate(IDD_SVET, LampPropertiesDialogTemplate());
    platform::RegisterDialogTemplate(IDD_NEM_LAMP, LampNameDialogTemplate());
}
