// The material dialog (219): the reflectance sliders on the left, the blend
// of new polygons on the right and the colour key below. The swatches under
// the key group are painted by the dialog itself, so the rows here leave
// their band (client pixels 260..300) free.
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

#include <iterator>
#include <vector>

namespace {

using namespace templates;

// A caption above a slider of the reflectance column.
struct SliderRow {
    UINT id;
    const char* label;
};

const SliderRow kReflectanceRows[] = {
    {IDC_DIFFUSE_SLIDER, "Диффузия"},
    {IDC_SPECULAR_SLIDER, "Зеркальность"},
    {IDC_SHININESS_SLIDER, "Блеск"},
    {IDC_EMISSION_SLIDER, "Излучение"},
};

constexpr int kColumnLeft = 7;
constexpr int kColumnWidth = 105;
constexpr int kFirstRowY = 5;
constexpr int kRowStep = 25;

DialogTemplate BuildMaterialDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Свйство материала";
    dialog.clientSize = UnitsSize(233, 231);
    std::vector<ControlTemplate>& controls = dialog.controls;
    for (std::size_t k = 0; k < std::size(kReflectanceRows); ++k) {
        const int y = kFirstRowY + static_cast<int>(k) * kRowStep;
        controls.push_back(Label(kReflectanceRows[k].label, UnitsRect(kColumnLeft, y, kColumnWidth, 8)));
        controls.push_back(Slider(kReflectanceRows[k].id, UnitsRect(kColumnLeft, y + 9, kColumnWidth, 14)));
    }
    const ControlTemplate rest[] = {
        GroupBox("Общая прозрачность", UnitsRect(118, 3, 108, 100)),
        CheckBox(IDC_TRANSPARENCY_ON, "Включить прозрачность", UnitsRect(124, 14, 98, 10)),
        CheckBox(IDC_SHADOW, "Тень", UnitsRect(124, 26, 98, 10)),
        CheckBox(IDC_LIGHTING_BLEND, "Освещение", UnitsRect(124, 38, 98, 10)),
        CheckBox(IDC_CONSIDER_LIGHTING, "Учитывать освещение", UnitsRect(124, 50, 98, 10)),
        Label("Прозрачность черного", UnitsRect(124, 65, 98, 8)),
        Slider(IDC_BLACK_TRANSPARENCY_SLIDER, UnitsRect(124, 75, 98, 14)),
        GroupBox("Прозрачность по определенному цвету", UnitsRect(7, 108, 219, 44)),
        CheckBox(IDC_COLOR_KEY_ON, "Включить прозрачность по определенному цвету", UnitsRect(13, 120, 205, 10)),
        Label("Красный", UnitsRect(13, 136, 34, 8)),
        Field(IDC_KEY_RED, UnitsRect(48, 134, 26, 12)),
        Label("Зеленый", UnitsRect(82, 136, 34, 8)),
        Field(IDC_KEY_GREEN, UnitsRect(117, 134, 26, 12)),
        Label("Синий", UnitsRect(151, 136, 30, 8)),
        Field(IDC_KEY_BLUE, UnitsRect(182, 134, 26, 12)),
        DefaultButton(IDOK, "Принять", UnitsRect(120, 211, 50, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(176, 211, 50, 14)),
    };
    controls.insert(controls.end(), std::begin(rest), std::end(rest));
    return dialog;
}

}  // namespace

const DialogTemplate& MaterialDialogTemplate()
{
    static const DialogTemplate dialog = BuildMaterialDialog();
    return dialog;
}
