/*
 * Runs the build dialog. The data exchange ties the name, the folder and the run-after-build check
 * to the public members. The browse button refills only the folder, while Save and Enter both
 * reach OnOK, which checks the name and folder before closing with IDOK.
 */
#include "export/Sobrat_Proekt.h"

#include "export/BuildProject.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

#include "platform/MessageBox.h"
#include "platform/qt/CommonDialogs.h"

namespace {

constexpr char kChooseFolder[] = "Выберите каталог для сохранения.";
constexpr char kBrowseTitle[] = "Выбор каталога для сохранения проекта";

}  // namespace

CSobrat_Proekt::CSobrat_Proekt(CWnd* parent) : CDialog(IDD_SOBRAT_PROEKT, parent) {}

void CSobrat_Proekt::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_BUILD_NAME, m_Name);
    DDX_Text(pDX, IDC_BUILD_FOLDER, m_Folder);
    DDX_Check(pDX, IDC_RUN_AFTER_BUILD, m_RunAfterBuild);
}

BOOL CSobrat_Proekt::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    return TRUE;
}

BOOL CSobrat_Proekt::OnCommand(UINT id)
{
    switch (id) {
    case IDC_BUILD_BROWSE: OnBrowse(); return TRUE;
    // Save goes through OnOK, so it gets the same checks as Enter.
    case IDC_BUILD_SAVE: OnOK(); return TRUE;
    default: return CDialog::OnCommand(id);
    }
}

void CSobrat_Proekt::OnOK()
{
    // The fields are read in first; an empty text from GameNameProblem means the name is usable.
    UpdateData(TRUE);
    if (const std::string problem = GameNameProblem(m_Name); !problem.empty()) {
        AfxMessageBox(problem, MB_ICONSTOP);
        return;
    }
    // The folder is only checked for being non-empty, not for existing.
    if (m_Folder.empty()) {
        AfxMessageBox(kChooseFolder, MB_ICONSTOP);
        return;
    }
    EndDialog(IDOK);
}

// What was typed into the other fields stays: they are taken before the
// browser runs and shown again with the chosen folder.
void CSobrat_Proekt::OnBrowse()
{
    UpdateData(TRUE);
    std::string folder;  // empty: the browser starts at the desktop
    // A cancelled browse leaves m_Folder and the shown fields as they were.
    if (!BrowseForFolder(nullptr, kBrowseTitle, folder))
        return;
    m_Folder = folder;
    // Every member is written back here, which is why they were all read in at the start of
    // OnBrowse.
    UpdateData(FALSE);
}
