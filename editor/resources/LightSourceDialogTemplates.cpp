// The light-source dialogs: the properties (334) with the colour sliders,
// the range and the list of sources, and the name (335).
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

// A list box with a tab stop and a border, the same styles the lamp dialog gives its lamp list.
ControlTemplate List(UINT id, CRect rect) { return {ControlKind::ListBox, id, "", rect, WS_TABSTOP | WS_BORDER}; }

DialogTemplate BuildLightSourcePropertiesDialog()
{
    // The group and frame heights come from subtracting their tops from these bottoms. The group
    // is 78 − 4 = 74 units tall, and the frame ends at 74, 4 units above the group's bottom.
    constexpr int kGroupTop = 4, kGroupBottom = 78, kSwatchFrameBottom = 74;
    constexpr int kSwatchFrameTop = kGroupTop + kSwatchFrameBelowGroupTop;
    DialogTemplate dialog;
    dialog.caption = "Свойство источника света";
    // The 333-unit width gives the source list (251 + 75 = 326) a 7-unit right margin.
    dialog.clientSize = UnitsSize(333, 110);
    // The slider rows repeat the lamp dialog's spacing: sliders at y 14, 32 and 50, 18 apart, with
    // each label 4 units lower. The sliders here are 100 units wide rather than 95.
    dialog.controls = {
        GroupBox("Цвет освещения источника света", UnitsRect(7, kGroupTop, 238, kGroupBottom - kGroupTop)),
        Label("Красный", UnitsRect(13, 18, 31, 8)),
        Slider(IDC_LIGHT_RED, UnitsRect(46, 14, 100, 15)),
        Label("Зеленый", UnitsRect(13, 36, 31, 8)),
        Slider(IDC_LIGHT_GREEN, UnitsRect(46, 32, 100, 15)),
        Label("Синий", UnitsRect(13, 54, 31, 8)),
        Slider(IDC_LIGHT_BLUE, UnitsRect(46, 50, 100, 15)),
        // Around the swatch the dialog paints, at (227, 32)-(350, 117) pixels.
        {ControlKind::Frame, 0xFFFF, "", UnitsRect(150, kSwatchFrameTop, 85, kSwatchFrameBottom - kSwatchFrameTop)},
        Label("Дальность освещения", UnitsRect(7, 88, 80, 8)),
        Field(IDC_LIGHT_RANGE, UnitsRect(88, 86, 60, 13)),
        List(IDC_LIGHT_SOURCES, UnitsRect(251, 7, 75, 72)),
        DefaultButton(IDOK, "Принять", UnitsRect(219, 88, 50, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(276, 88, 50, 14)),
    };
    // Returns the template by value; the accessor below stores it in a static.
    return dialog;
}

// A name field over a single default Accept button. The button is centred under the field: 61 + 25
// = 86, about half of 173.
DialogTemplate BuildLightSourceNameDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Название источника света";
    dialog.clientSize = UnitsSize(173, 38);
    dialog.controls = {
        Field(IDC_LIGHT_SOURCE_NAME, UnitsRect(7, 4, 159, 13)),
        DefaultButton(IDOK, "Принять", UnitsRect(61, 21, 50, 14)),
    };
    return dialog;
}

}  // namespace

// Built on the first call and kept for the life of the program; every caller shares the reference.
const DialogTemplate& LightSourcePropertiesDialogTemplate()
{
    static const DialogTemplate dialog = BuildLightSourcePropertiesDialog();
    return dialog;
}

// Same one-time construction, for the name dialog.
const DialogTemplate& LightSourceNameDialogTemplate()
{
    static const DialogTemplate dialog = BuildLightSourceNameDialog();
    return dialog;
}

// Registers both templates with the platform under their dialog ids.
void RegisterLightSourceDialogTemplates()
{
    platform::RegisterDialogTemplate(IDD_SVOISTVA_ISTOCHNIK_SVETA, LightSourcePropertiesDialogTemplate());
    platform::RegisterDialogTemplate(IDD_NAZVANIE_ISTOCHNIK_SVET, LightSourceNameDialogTemplate());
}
