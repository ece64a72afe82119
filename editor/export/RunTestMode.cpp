// "Запустить в тестовом режиме": the level export in the neutral view, the
// user's view put back, and the start of the test runtime on the file.
#include "documents/DocumentFile.h"
#include "shell/GameSettings.h"
#include "export/LevelExport.h"
#include "shell/OrtavelDlg.h"
#include "shell/ViewTransform.h"

#include "platform/FileReplacement.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <string>

namespace {

constexpr char kProcessingStatus[] = "Обработка проекта...";
constexpr char kWritingStatus[] = "Создание тестового файла...";
constexpr char kLoadingStatus[] = "Загрузка проекта...";
constexpr char kMissingRuntimeStatus[] = "Отсутствует тестовая программа";
constexpr char kTestRuntimeName[] = "Test.exe";
constexpr char kOpenVerb[] = "Open";

void PressProjectionButton(COrtavelDlg& dlg, bool perspective)
{
    g_Palette.PerspectiveButton = perspective ? BUTTON_DOWN : BUTTON_UP;
    g_Palette.ParallelButton = perspective ? BUTTON_UP : BUTTON_DOWN;
    dlg.ShowPaletteButtonState(PALETTE_PARALLEL);
    dlg.ShowPaletteButtonState(PALETTE_PERSPECTIVE);
    g_HighlightButton = g_PrevHighlightButton = 0;
    dlg.SwitchProjection();
}

// Positions are exported in the parallel projection only.
void SwitchToParallelForExport(COrtavelDlg& dlg)
{
    if (g_Palette.PerspectiveButton != BUTTON_DOWN)
        return;
    g_ExportSwitchedProjection = 1;
    PressProjectionButton(dlg, false);
}

void SwitchBackToPerspective(COrtavelDlg& dlg)
{
    if (g_ExportSwitchedProjection != 1)
        return;
    PressProjectionButton(dlg, true);
    g_ExportSwitchedProjection = 0;
}

void ReprojectWithoutRedraw(COrtavelDlg& dlg)
{
    g_RedrawAfterReproject = 0;
    dlg.UpdateViewOffsets();
    g_RedrawAfterReproject = 1;
}

// Plane YX unturned, at the export scale instead of the zoom. A view in plane
// YX already is left as it is: its pan and offsets shift every exported
// position alike.
void EnterNeutralExportView(COrtavelDlg& dlg, int userPlane)
{
    if (userPlane == PLANE_YX)
        return;
    SetPlaneView(PLANE_YX);
    g_GrabbedHandle = 0;
    // The export scale in place of the zoom, about the same centre.
    UpdateScreenOffsets(kExportScale);
    if (userPlane == PLANE_FREE) {
        // A free orbit is not restored: the view stays in plane YX.
        dlg.ShowPlaneButtons(PLANE_YX);
        g_HighlightButton = g_PrevHighlightButton = 0;
    }
    ReprojectWithoutRedraw(dlg);
}

void RestoreViewAfterExport(COrtavelDlg& dlg, int userPlane)
{
    SwitchBackToPerspective(dlg);
    if (userPlane != PLANE_FREE) {
        // The screen still shows this view: nothing to redraw.
        SetPlaneView(userPlane);
        g_GrabbedHandle = 0;
        ReprojectWithoutRedraw(dlg);
        return;
    }
    SetPlaneView(PLANE_YX);
    g_GrabbedHandle = 0;
    dlg.UpdateViewOffsets();
}

// The whole file in memory first, then put in place at once, so that the
// runtime never reads a half-written level.
bool WriteLevel(std::string& problem)
{
    std::string bytes;
    if (!WriteLevelFile(bytes, problem))
        return false;
    if (g_BuildMode != 1)
        CreateDirectory(g_EditorFolder + kTestLevelFolder);  // may exist already
    const std::string path = LevelFilePath();
    std::string error;
    if (ReplaceFileAtomically(path, bytes, error))
        return true;
    problem = "Не удалось записать файл уровня\n" + path + "\n" + error;
    return false;
}

void StartTestRuntime(COrtavelDlg& dlg)
{
    dlg.ShowStatusText(kLoadingStatus);
    if (ShellExecute(&dlg, kOpenVerb, kTestRuntimeName, "", g_EditorFolder, SW_SHOWNORMAL) > kLastShellExecuteError)
        return;
    dlg.ShowStatusText(kMissingRuntimeStatus);
    AfxMessageBox(std::string("Не найдена тестовая программа ( ") + kTestRuntimeName + " )\nпо адресу: ( " +
                      g_EditorFolder + " ).",
                  MB_ICONSTOP);
}

}  // namespace

void COrtavelDlg::OnRunTestMode() { ExportLevel(); }

bool COrtavelDlg::ExportLevel()
{
    const std::string limit = LevelLimitProblem();
    if (!limit.empty()) {
        AfxMessageBox(limit, MB_ICONSTOP);
        return false;
    }
    ShowStatusText(kProcessingStatus);
    SwitchToParallelForExport(*this);
    const int userPlane = g_DrawingPlane;
    EnterNeutralExportView(*this, userPlane);
    if (g_BuildMode != 1)
        ShowStatusText(kWritingStatus);
    std::string problem;
    const bool written = WriteLevel(problem);
    RestoreViewAfterExport(*this, userPlane);
    if (!written) {
        ShowStatusText("");
        AfxMessageBox(problem, MB_ICONSTOP);
        return false;
    }
    if (g_BuildMode != 1)
        StartTestRuntime(*this);
    ShowStatusText("");
    return true;
}
