// The build dialog (303): the game's name, the folder the game's folder goes
// into with its browse button, the start after the build, and the two buttons.
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

DialogTemplate BuildBuildDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Собрать проект";
    dialog.clientSize = UnitsSize(200, 76);
    dialog.controls = {
        Field(IDC_BUILD_NAME, UnitsRect(7, 7, 128, 13)),
        Label("Имя проекта", UnitsRect(141, 9, 52, 8)),
        Field(IDC_BUILD_FOLDER, UnitsRect(7, 26, 128, 13)),
        Button(IDC_BUILD_BROWSE, "Обзор", UnitsRect(141, 25, 52, 14)),
        CheckBox(IDC_RUN_AFTER_BUILD, "Запустить после сборки", UnitsRect(7, 44, 128, 10)),
        Button(IDC_BUILD_SAVE, "Сохранить", UnitsRect(84, 58, 52, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(141, 58, 52, 14)),
    };
    return dialog;
}

}  // namespace

const DialogTemplate& BuildProjectDialogTemplate()
{
    static const DialogTemplate dialog = BuildBuildDialog();
    return dialog;
}

void RegisterBuildDialogTemplate() { platform::RegisterDialogTemplate(IDD_SOBRAT_PROEKT, BuildProjectDialogTemplate()); }
