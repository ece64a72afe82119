// The joint properties dialog: every joint's name and, per action, its cycle
// frequency; renaming, and marking an action or one joint's motion in it
// for reset. It works on a copy that the command fills and reads back after
// "Принять".
#pragma once

#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"
#include "shell/SkeletonTables.h"

#include <string>
#include <vector>

class CSvoistvo_Charnir : public CDialog {
public:
    explicit CSvoistvo_Charnir(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Refuses a frequency below 1 in any action of any joint that is not
    // marked for reset, showing the first such joint and action.
    void OnOK() override;
    BOOL OnCommand(UINT id) override;
    void OnControlNotify(UINT id, UINT code, CWnd* control) override;

    // The copy of the skeleton.
    std::string m_Names[kJointCapacity];
    double m_Frequency[kJointCapacity][kJointActionCount] = {};
    int m_PoseState[kJointCapacity][kJointActionCount] = {};
    int m_LastJoint = -1;
    int m_CurrentJoint = 0;  // 0..m_LastJoint
    int m_ShownAction = ACTION_STAND;
    int m_ResetAction[kJointActionCount] = {};
    int m_ResetJoint[kJointCapacity][kJointActionCount] = {};

    CListBox m_AllJoints;
    CListBox m_ActionJoints;
    CComboBox m_Action;

private:
    void OnSelchangeAllJoints();
    void OnSelchangeActionJoints();
    void OnSelchangeAction();
    void OnRename();
    void OnResetAction();
    void OnResetJoint();

    void FillAllJoints();
    void FillActionJoints();
    // Both lists select the current joint (list 1099 nothing when it does not list it).
    void SelectCurrentJoint();
    // Takes the frequency field into the copy and tests the current joint's
    // frequency in the shown action; false (after the box) when refused.
    bool TakeAcceptableFrequency();
    void ChooseJoint(int j);
    void ShowJointInAction(int j, int action);
    bool NameTakenByAnotherJoint(const std::string& name) const;
    bool WillBeReset(int j, int action) const;
    // The first joint with a frequency below 1, in the shown action first
    // and then in the others; -1 when there is none.
    int FirstLowFrequency(int& action) const;

    // The joint of each row of list 1099: names may repeat, so a row is
    // never looked up by its text.
    std::vector<int> m_ActionJointRows;
};
