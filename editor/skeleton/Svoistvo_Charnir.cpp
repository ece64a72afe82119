/*
 * Edits a copy of the skeleton's joints: names and, per action, cycle frequencies, with marks for
 * resetting a whole action or one joint's motion in it. The single frequency field is bound to the
 * cell of the current joint and shown action. So every handler that changes either index first
 * takes the field into the old cell with UpdateData(TRUE), and afterwards shows the new cell with
 * UpdateData(FALSE). A refused field keeps both indices and puts the controls' selections back.
 * OnOK checks every action before closing.
 */
#include "skeleton/Svoistvo_Charnir.h"

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "skeleton/Nem_Charnir.h"

namespace {

// The lowest accepted cycle frequency; the test is >=, so exactly 1 passes.
constexpr double kMinPoseFrequency = 1.0;

std::string LowFrequencyMessage(const std::string& name)
{
    return "Частота цикла шарнира ( " + name + " ) не может быть меньше еденицы.";
}

// The acceptance names the action too, since the one at fault may be hidden.
std::string LowFrequencyInActionMessage(const std::string& name, int action)
{
    return LowFrequencyMessage(name) + "\nДействие: (" + kJointActionText[action] + ").";
}

std::string DuplicateNameMessage(const std::string& name)
{
    return "Шарнир с названием ( " + name + " ) уже существует. Задайте другое название шарнира.";
}

std::string NoJointToResetMessage(int action)
{
    return std::string("Не выбран обнуляемый шарнир для данного действия: (") + kJointActionText[action] + ").";
}

std::string ResetActionQuestion(int action)
{
    return std::string("Обнулить движение действия (") + kJointActionText[action] + ")?";
}

std::string ResetJointQuestion(const std::string& name, int action)
{
    return "Обнулить движение шарнира (" + name + ") в действии (" + kJointActionText[action] + ")?";
}

}  // namespace

CSvoistvo_Charnir::CSvoistvo_Charnir(CWnd* parent) : CDialog(IDD_SVOISTVO_CHARNIR, parent) {}

void CSvoistvo_Charnir::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ALL_JOINTS, m_AllJoints);
    DDX_Control(pDX, IDC_ACTION_JOINTS, m_ActionJoints);
    DDX_Control(pDX, IDC_JOINT_ACTION, m_Action);
    // The bound cell moves with m_CurrentJoint and m_ShownAction, so they may change only between
    // a take and a show; a take after the change would write the field into the new cell.
    DDX_Text(pDX, IDC_POSE_FREQUENCY, m_Frequency[m_CurrentJoint][m_ShownAction]);
}

BOOL CSvoistvo_Charnir::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    for (const char* text : kJointActionText)
        m_Action.AddString(text);
    // The combo's rows are added in kJointActionText's order, so m_ShownAction is also its row.
    m_Action.SetCurSel(m_ShownAction);
    // Reset marks are cleared at every opening, so none carries over from an earlier run of the
    // same object.
    for (int k = 0; k < kJointActionCount; ++k) {
        m_ResetAction[k] = 0;
        for (int j = 0; j < kJointCapacity; ++j)
            m_ResetJoint[j][k] = 0;
    }
    // The lists are built from the copy as it stands now, so it must be filled before the dialog
    // is shown.
    FillAllJoints();
    FillActionJoints();
    SelectCurrentJoint();
    return TRUE;
}

BOOL CSvoistvo_Charnir::OnCommand(UINT id)
{
    switch (id) {
    // Each button goes to its handler; every other id goes to the base dialog.
    case IDC_RENAME_JOINT: OnRename(); return TRUE;
    case IDC_RESET_ACTION: OnResetAction(); return TRUE;
    case IDC_RESET_JOINT: OnResetJoint(); return TRUE;
    default: return CDialog::OnCommand(id);
    }
}

void CSvoistvo_Charnir::OnControlNotify(UINT id, UINT code, CWnd* control)
{
    // Only selection changes of the two lists and the combo are handled here; every other
    // notification goes to the base.
    if (id == IDC_ALL_JOINTS && code == LBN_SELCHANGE)
        OnSelchangeAllJoints();
    else if (id == IDC_ACTION_JOINTS && code == LBN_SELCHANGE)
        OnSelchangeActionJoints();
    else if (id == IDC_JOINT_ACTION && code == CBN_SELCHANGE)
        OnSelchangeAction();
    else
        CDialog::OnControlNotify(id, code, control);
}

// ---------------------------------------------------------------------------
// The lists

void CSvoistvo_Charnir::FillAllJoints()
{
    m_AllJoints.ResetContent();
    for (int j = 0; j <= m_LastJoint; ++j)
        m_AllJoints.AddString(m_Names[j]);
}

// An action marked for reset lists nobody, whatever its states say.
void CSvoistvo_Charnir::FillActionJoints()
{
    m_ActionJoints.ResetContent();
    m_ActionJointRows.clear();
    if (m_ResetAction[m_ShownAction] == 1)
        return;
    // Only joints fixed in the shown action are listed, and each row's joint is pushed as the row
    // is added, so row r belongs to m_ActionJointRows[r].
    for (int j = 0; j <= m_LastJoint; ++j) {
        if (m_PoseState[j][m_ShownAction] != POSE_FIXED)
            continue;
        m_ActionJoints.AddString(m_Names[j]);
        m_ActionJointRows.push_back(j);
    }
}

void CSvoistvo_Charnir::SelectCurrentJoint()
{
    m_AllJoints.SetCurSel(m_CurrentJoint);
    // Stays -1, clearing the second list's selection, when the current joint has no row there,
    // e.g. after its reset or with another action shown.
    int row = -1;
    for (int r = 0; r < static_cast<int>(m_ActionJointRows.size()); ++r)
        if (m_ActionJointRows[r] == m_CurrentJoint)
            row = r;
    m_ActionJoints.SetCurSel(row);
}

// ---------------------------------------------------------------------------
// Choosing a joint or an action

bool CSvoistvo_Charnir::TakeAcceptableFrequency()
{
    if (!UpdateData(TRUE))
        return false;
    if (m_Frequency[m_CurrentJoint][m_ShownAction] >= kMinPoseFrequency)
        return true;
    MessageBox(LowFrequencyMessage(m_Names[m_CurrentJoint]), "", MB_OK | MB_ICONSTOP);
    return false;
}

void CSvoistvo_Charnir::ChooseJoint(int j)
{
    // A refused field leaves m_CurrentJoint as it was, and the list the user clicked is put back
    // on it.
    if (!TakeAcceptableFrequency()) {
        SelectCurrentJoint();
        return;
    }
    m_CurrentJoint = j;
    SelectCurrentJoint();
    // Only after the index moved: the field now shows the new joint's frequency.
    UpdateData(FALSE);
}

void CSvoistvo_Charnir::OnSelchangeAllJoints()
{
    const int chosen = m_AllJoints.GetCurSel();
    // No selection (-1) or a row past the last joint does nothing.
    if (chosen < 0 || chosen > m_LastJoint)
        return;
    ChooseJoint(chosen);
}

void CSvoistvo_Charnir::OnSelchangeActionJoints()
{
    const int row = m_ActionJoints.GetCurSel();
    if (row < 0 || row >= static_cast<int>(m_ActionJointRows.size()))
        return;
    ChooseJoint(m_ActionJointRows[row]);
}

// The field is not tested here: the acceptance tests every action.
void CSvoistvo_Charnir::OnSelchangeAction()
{
    const int chosen = m_Action.GetCurSel();
    if (chosen < 0 || chosen >= kJointActionCount)
        return;
    // A field that fails the exchange puts the combo back on the shown action, so combo and field
    // keep agreeing.
    if (!UpdateData(TRUE)) {
        m_Action.SetCurSel(m_ShownAction);
        return;
    }
    // Changed only after the take, so the edited value lands in the old action's cell.
    m_ShownAction = chosen;
    FillActionJoints();
    SelectCurrentJoint();
    UpdateData(FALSE);
}

void CSvoistvo_Charnir::ShowJointInAction(int j, int action)
{
    // No take here: the caller must already have stored the field, or the edit would be lost when
    // UpdateData(FALSE) shows the new cell.
    m_CurrentJoint = j;
    m_ShownAction = action;
    m_Action.SetCurSel(action);
    FillActionJoints();
    SelectCurrentJoint();
    UpdateData(FALSE);
}

// ---------------------------------------------------------------------------
// Renaming and the reset marks

bool CSvoistvo_Charnir::NameTakenByAnotherJoint(const std::string& name) const
{
    // The current joint is skipped, so keeping its own name is accepted.
    for (int j = 0; j <= m_LastJoint; ++j)
        if (j != m_CurrentJoint && m_Names[j] == name)
            return true;
    return false;
}

void CSvoistvo_Charnir::OnRename()
{
    // Each retry offers the name from before the rename, not the refused one; Cancel in any round
    // leaves the name unchanged.
    const std::string remembered = m_Names[m_CurrentJoint];
    for (;;) {
        CNem_Charnir naming(this);
        naming.m_Name = remembered;
        if (naming.DoModal() != IDOK)
            return;
        if (!NameTakenByAnotherJoint(naming.m_Name)) {
            m_Names[m_CurrentJoint] = naming.m_Name;
            break;
        }
        MessageBox(DuplicateNameMessage(naming.m_Name), "", MB_OK | MB_ICONSTOP);
    }
    // Both lists show names, so both are refilled and the selection restored.
    FillAllJoints();
    FillActionJoints();
    SelectCurrentJoint();
}

void CSvoistvo_Charnir::OnResetAction()
{
    if (MessageBox(ResetActionQuestion(m_ShownAction), "", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // Only a mark: the frequencies and pose states stay as they are in the copy.
    m_ResetAction[m_ShownAction] = 1;
    FillActionJoints();
}

void CSvoistvo_Charnir::OnResetJoint()
{
    // SelectCurrentJoint keeps this list's selection on the current joint, so a selection here
    // means the current joint is fixed in the shown action.
    if (m_ActionJoints.GetCurSel() < 0) {
        MessageBox(NoJointToResetMessage(m_ShownAction), "", MB_OK | MB_ICONSTOP);
        return;
    }
    const std::string question = ResetJointQuestion(m_Names[m_CurrentJoint], m_ShownAction);
    if (MessageBox(question, "", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    m_ResetJoint[m_CurrentJoint][m_ShownAction] = 1;
    // POSE_NONE takes the joint out of the action list when it is refilled below.
    m_PoseState[m_CurrentJoint][m_ShownAction] = POSE_NONE;
    FillActionJoints();
}

// ---------------------------------------------------------------------------
// Acceptance

// A motion about to be reset takes the default frequency, so what its
// field holds does not matter.
bool CSvoistvo_Charnir::WillBeReset(int j, int action) const
{
    return m_ResetAction[action] == 1 || m_ResetJoint[j][action] == 1;
}

int CSvoistvo_Charnir::FirstLowFrequency(int& action) const
{
    for (int step = 0; step < kJointActionCount; ++step) {
        // The shown action first, so that what is on screen is named first.
        const int k = step == 0 ? m_ShownAction : (step <= m_ShownAction ? step - 1 : step);
        for (int j = 0; j <= m_LastJoint; ++j) {
            if (m_Frequency[j][k] < kMinPoseFrequency && !WillBeReset(j, k)) {
                action = k;
                return j;
            }
        }
    }
    return -1;
}

void CSvoistvo_Charnir::OnOK()
{
    // Stores the shown field first, so the scan sees the value on screen.
    if (!UpdateData(TRUE))
        return;
    int action = m_ShownAction;
    const int j = FirstLowFrequency(action);
    if (j >= 0) {
        // The field was already taken above, so bringing the offending cell on screen loses
        // nothing.
        ShowJointInAction(j, action);
        MessageBox(LowFrequencyInActionMessage(m_Names[j], action), "", MB_OK | MB_ICONSTOP);
        return;
    }
    EndDialog(IDOK);
}
