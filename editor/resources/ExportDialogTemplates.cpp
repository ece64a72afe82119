// The game's dialogs: the game settings (257) and the control parameters
// (272), in dialog units (TemplateUnits.h).
#include "editor/resources/DialogTemplates.h"
#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

#include <vector>

namespace {

using namespace templates;

// The resolution, lighting and polygon-drawing groups run full width, from y 3 down to y 119.
// Below them, the perspective and texture groups take the left column (x 7..107) and the
// draw-depth group the right one (x 113..246).
DialogTemplate BuildGameSettingsDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Настройки игры";
    // 193 clears the texture group's bottom (151 + 38 = 189).
    dialog.clientSize = UnitsSize(253, 193 + kBottomMargin);
    dialog.controls = {
        DefaultButton(IDOK, "Принять", UnitsRect(140, 175, 50, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(196, 175, 50, 14)),
        GroupBox("Разрешение экрана", UnitsRect(7, 3, 239, 38)),
        {ControlKind::ComboBox, IDC_RESOLUTION, "", UnitsRect(14, 14, 66, 12), WS_TABSTOP},
        CheckBox(IDC_FULL_SCREEN, "Полноэкранный", UnitsRect(90, 15, 100, 10)),
        CheckBox(IDC_CHANGE_RESOLUTION_IN_WINDOW, "Менять разрешение в оконном режиме", UnitsRect(14, 27, 200, 10)),
        GroupBox("Освещение", UnitsRect(7, 44, 239, 50)),
        CheckBox(IDC_LOCAL_LIGHTING, "Включить местное освещение", UnitsRect(14, 55, 124, 10)),
        Slider(IDC_LOCAL_LIGHT_SLIDER, UnitsRect(140, 53, 100, 14)),
        CheckBox(IDC_BACKGROUND_LIGHTING, "Включить фоновое освещение", UnitsRect(14, 69, 124, 10)),
        Slider(IDC_BACKGROUND_LIGHT_SLIDER, UnitsRect(140, 67, 100, 14)),
        CheckBox(IDC_SMOOTHING, "Включить сглаживание", UnitsRect(14, 81, 124, 10)),
        GroupBox("Прорисовка полигонов", UnitsRect(7, 97, 239, 22)),
        CheckBox(IDC_HIDE_BACK_FACES, "Запретить рисовать задние стороны полигонов", UnitsRect(14, 107, 225, 10)),
        GroupBox("Перспектива обзора", UnitsRect(7, 122, 100, 26)),
        Field(IDC_FIELD_OF_VIEW, UnitsRect(14, 133, 40, 12)),
        GroupBox("Текстуры", UnitsRect(7, 151, 100, 38)),
        CheckBox(IDC_QUALITY_FILTER, "Качественный фильтр", UnitsRect(14, 162, 91, 10)),
        CheckBox(IDC_FOG, "Туман", UnitsRect(14, 175, 90, 10)),
        GroupBox("Глубина прорисовки", UnitsRect(113, 122, 133, 50)),
        Label("Отсечение Open GL", UnitsRect(120, 135, 70, 8)),
        Field(IDC_CLIP_DEPTH, UnitsRect(190, 133, 50, 12)),
        CheckBox(IDC_LIMIT_READ_DISTANCE, "Не читать графику далее:", UnitsRect(120, 147, 120, 10)),
        Field(IDC_READ_DISTANCE, UnitsRect(120, 158, 50, 12)),
    };
    return dialog;
}

// One labelled number field of the control parameters.
struct ParameterRow {
    // The edit's control id; the label gets no id of its own.
    UINT id;
    const char* label;
};

// Nine rows exactly fill one column of kRowsPerColumn, so the walk block stays in a single column.
const ParameterRow kWalkRows[] = {
    {IDC_WALK_MAX_SPEED, "Максимальная скорость"},
    {IDC_WALK_TURN_FACTOR, "Коэфициент макс поворота"},
    {IDC_WALK_ACCELERATION, "Ускорение"},
    {IDC_WALK_LOOK_DOWN, "Обзор по вертикали вниз"},
    {IDC_WALK_LOOK_UP, "Обзор по вертикали вверх"},
    {IDC_WALK_CROUCH_DEPTH, "Глубина приседания"},
    {IDC_WALK_JUMP_HEIGHT, "Высота прыжка"},
    {IDC_WALK_HIT_SPEED_LOSS, "Потеря скорости при упоре"},
    {IDC_WALK_HIT_SLIDE_ANGLE, "Угол скольжения при упоре"},
};

// With 17 rows, rows 0..8 fill the first column and rows 9..16 the second. For this block the
// second column starts at x = 170 + 140 = 310.
const ParameterRow kCarRows[] = {
    {IDC_CAR_MAX_SPEED, "Максимальная скорость"},
    {IDC_CAR_TURN_FACTOR, "Коэфициент макс поворота"},
    {IDC_CAR_ACCELERATION, "Обычное ускорение"},
    {IDC_CAR_FAST_ACCELERATION, "Быстрое ускорение"},
    {IDC_CAR_STEERING_RETURN, "Коэфициент возврата руля"},
    {IDC_CAR_BRAKE, "Тормоз"},
    {IDC_CAR_REVERSE_BRAKE, "Тормоз обратным ходом"},
    {IDC_CAR_INERTIA, "Инерция хода"},
    {IDC_CAR_STEERING_RATE, "Резвость поворота руля"},
    {IDC_CAR_FAST_STEERING_RATE, "Резвость быстрого поворота руля"},
    {IDC_CAR_FAST_TURN_FACTOR, "Коэфициент быстрого поворота"},
    {IDC_CAR_ROLL_FACTOR, "Коэфициент крена при повороте"},
    {IDC_CAR_HIT_TURNAROUND, "Коэфициент разворота при упоре"},
    {IDC_CAR_HIT_SPEED_LOSS, "Потеря скорости при упоре"},
    {IDC_CAR_HIT_SLIDE_ANGLE, "Угол скольжения при упоре"},
    {IDC_CAR_MAX_SWAY, "Максимальная раскачка"},
    {IDC_CAR_ENGINE_SHAKE, "Дрожь мотора"},
};

// The fields run down in columns of kRowsPerColumn rows; a label may take
// two lines beside its field, so it is as high as its row: two lines of the
// template font's eight units.
constexpr int kFirstRowY = 42;
// A row's step is also its label's height: 16 units, two lines of 8.
constexpr int kRowStep = 16;
constexpr int kRowsPerColumn = 9;
constexpr int kLabelWidth = 96;
constexpr int kFieldWidth = 38;
// A column is 140 units wide: label 96, gap 2 and field 38 make 136, leaving 4 units before the
// next column.
constexpr int kColumnStep = 140;

// Each row adds its label and then its field, so the controls alternate label and field. k divided
// by the row count picks the column, and the remainder picks the row. Example: car row k = 10
// lands in column 1, row 1, so x = 310 and y = 42 + 16 = 58. The field then runs from x 408 to
// 446, inside the car group's right edge at 469.
template <std::size_t N>
void AddParameterRows(std::vector<ControlTemplate>& controls, const ParameterRow (&rows)[N], int left)
{
    for (std::size_t k = 0; k < N; ++k) {
        const int column = static_cast<int>(k) / kRowsPerColumn;
        const int x = left + column * kColumnStep;
        // The walk block's last row (k = 8) is at y 170 and ends at 186, above the defaults button
        // at y 192.
        const int y = kFirstRowY + static_cast<int>(k) % kRowsPerColumn * kRowStep;
        controls.push_back(Label(rows[k].label, UnitsRect(x, y, kLabelWidth, kRowStep)));
        // The field is 12 units high and aligned with the top of its taller label.
        controls.push_back(Field(rows[k].id, UnitsRect(x + kLabelWidth + 2, y, kFieldWidth, 12)));
    }
}

// The walk group (x 7..157) and the car group (x 163..469) sit side by side above the
// control-scheme group and the stop-clarity controls.
DialogTemplate BuildControlParametersDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Параметры управления";
    dialog.clientSize = UnitsSize(476, 335 + kBottomMargin);
    // The reference makes the pushes and the insert below append straight into dialog.controls.
    std::vector<ControlTemplate>& controls = dialog.controls;
    controls = {
        GroupBox("Пешком", UnitsRect(7, 3, 150, 210)),
        CheckBox(IDC_VIEW_WALK_EYES, "Выбрать (вид с глаз)", UnitsRect(14, 14, 130, 10)),
        CheckBox(IDC_VIEW_WALK_OBJECT, "Выбрать (вид на объект)", UnitsRect(14, 26, 130, 10)),
    };
    // The walk rows are added after the walk check boxes, so they follow them in the template's
    // order.
    AddParameterRows(controls, kWalkRows, 14);
    controls.push_back(Button(IDC_WALK_DEFAULTS, "По умолчанию", UnitsRect(14, 192, 60, 14)));
    controls.push_back(GroupBox("Автомобиль", UnitsRect(163, 3, 306, 210)));
    controls.push_back(CheckBox(IDC_VIEW_CAR_EYES, "Выбрать (вид с глаз)", UnitsRect(170, 14, 130, 10)));
    controls.push_back(CheckBox(IDC_VIEW_CAR_OBJECT, "Выбрать (вид на объект)", UnitsRect(170, 26, 130, 10)));
    AddParameterRows(controls, kCarRows, 170);
    // Inserting at end() appends the rest of the controls in the listed order, after the car rows.
    controls.insert(controls.end(), {
        Button(IDC_CAR_DEFAULTS, "По умолчанию", UnitsRect(170, 192, 60, 14)),
        GroupBox("Органы управления", UnitsRect(7, 218, 300, 74)),
        CheckBox(IDC_SCHEME_MOUSE_TURN,
                 "Поворот - мышью,  вперед - клавиша вверх,  назад - клавиша вниз,\n"
                 "шаг вправо - клавиша вправо,  шаг влево - клавиша влево.",
                 UnitsRect(14, 229, 288, 20)),
        CheckBox(IDC_SCHEME_KEY_TURN,
                 "Поворот влево - клавиша влево,  поворот вправо - клавиша вправо,\n"
                 "вперед - клавиша вверх,  назад - клавиша вниз,\n"
                 "шаг вправо - клавиша \"a\",  шаг влево - клавиша \"d\".",
                 UnitsRect(14, 255, 288, 30)),
        Label("Четкость упора в преграду", UnitsRect(315, 222, 100, 8)),
        Field(IDC_STOP_CLARITY, UnitsRect(420, 220, 44, 12)),
        Label("Ближе", UnitsRect(315, 240, 26, 8)),
        Slider(IDC_STOP_CLARITY_SLIDER, UnitsRect(342, 237, 90, 14)),
        Label("Дальше", UnitsRect(434, 240, 32, 8)),
        CheckBox(IDC_STOP_CLARITY_MAXIMAL, "Максимальное", UnitsRect(315, 255, 90, 10)),
        Label("Коэфициент скорости слежения камеры за объектом", UnitsRect(315, 270, 100, 24)),
        Field(IDC_CAMERA_FOLLOW, UnitsRect(420, 273, 44, 12)),
        DefaultButton(IDOK, "Принять", UnitsRect(363, 321, 50, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(419, 321, 50, 14)),
    });
    return dialog;
}

}  // namespace

// Built once on first use; both getters then return the same static object.
const DialogTemplate& GameSettingsDialogTemplate()
{
    static const DialogTemplate dialog = BuildGameSettingsDialog();
    return dialog;
}

const DialogTemplate& ControlParametersDialogTemplate()
{
    static const DialogTemplate dialog = BuildControlParametersDialog();
    return dialog;
}

// Registers the game settings template under IDD_NASTR_IGRI and the control parameters template
// under IDD_YPRAVLENIE.
void RegisterExportDialogTemplates()
{
    platform::RegisterDialogTemplate(IDD_NASTR_IGRI, GameSettingsDialogTemplate());
    platform::RegisterDialogTemplate(IDD_YPRAVLENIE, ControlParametersDialogTemplate());
}
