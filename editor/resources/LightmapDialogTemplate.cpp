// The lightmap settings dialog (329): the full-shadow level and the detail of
// the game build and of the test build, and the blur shared by both.
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

// One build's group: its shadow level above its detail, `left` units in.
void AddBuildGroup(DialogTemplate& dialog, const char* caption, int left, UINT shadowId, UINT detailId)
{
    dialog.controls.push_back(GroupBox(caption, UnitsRect(left, 4, 126, 46)));
    dialog.controls.push_back(Label("Полная тень (0 - 255)", UnitsRect(left + 6, 18, 76, 8)));
    dialog.controls.push_back(Field(shadowId, UnitsRect(left + 84, 16, 36, 13)));
    dialog.controls.push_back(Label("Детализация", UnitsRect(left + 6, 34, 76, 8)));
    dialog.controls.push_back(Field(detailId, UnitsRect(left + 84, 32, 36, 13)));
}

DialogTemplate BuildLightmapPropertiesDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Свойство карт освещения";
    dialog.clientSize = UnitsSize(273, 75);
    AddBuildGroup(dialog, "Параметры игрового рендеринга", 7, IDC_GAME_SHADOW, IDC_GAME_DETAIL);
    AddBuildGroup(dialog, "Параметры тестового рендеринга", 140, IDC_TEST_SHADOW, IDC_TEST_DETAIL);
    dialog.controls.push_back(Label("Размытие теней", UnitsRect(7, 58, 56, 8)));
    dialog.controls.push_back(Field(IDC_BLUR_PASSES, UnitsRect(64, 56, 36, 13)));
    dialog.controls.push_back(DefaultButton(IDOK, "Принять", UnitsRect(159, 56, 50, 14)));
    dialog.controls.push_back(Button(IDCANCEL, "Закрыть", UnitsRect(216, 56, 50, 14)));
    return dialog;
}

}  // namespace

const DialogTemplate& LightmapPropertiesDialogTemplate()
{
    static const DialogTemplate dialog = BuildLightmapPropertiesDialog();
    return dialog;
}

void RegisterLightmapDialogTemplate()
{
    platform::RegisterDialogTemplate(IDD_SOISTVA_KART_OSVESHENIA, LightmapPropertiesDialogTemplate());
}
