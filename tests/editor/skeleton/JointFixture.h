// An autonomous-object document in the running main window with an empty
// point stream and no joints, and the joint dialogs driven as a user does.
#pragma once

#include "PolygonStreamFixture.h"

#include "platform/qt/Controls.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"
#include "shell/SkeletonTables.h"
#include "support/DialogInput.h"

#include <string>

class JointFixture : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        ResetSkeleton();
        g_DocumentKind = DOC_AUTONOMOUS_OBJECT;
    }
    void TearDown() override
    {
        ResetSkeleton();
        PolygonStreamFixture::TearDown();
    }

    // No joints, every pose at its start, nothing chosen or pending.
    static void ResetSkeleton()
    {
        for (int j = 0; j < kJointCapacity; ++j) {
            g_JointName[j].clear();
            g_JointPivotX[j] = g_JointPivotY[j] = g_JointPivotZ[j] = 0.0;
            g_JointHandleX[j] = g_JointHandleY[j] = g_JointHandleZ[j] = 0.0;
            g_NeutralHandleX[j] = g_NeutralHandleY[j] = g_NeutralHandleZ[j] = 0.0;
            for (int k = 0; k < kJointActionCount; ++k)
                ClearJointPose(j, k);
        }
        g_LastJoint = g_SelectedJoint = -1;
        g_BindJoint = kNoJoint;
        g_CurrentAction = ACTION_STAND;
        g_StartPending = g_NeutralFixed = g_NeutralPointCount = 0;
        g_SkeletonAtNeutral = 1;
    }

    // Joints 0..n-1 with these names, their handles where the pose tests
    // can tell them apart.
    static void GiveJoints(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            const int j = ++g_LastJoint;
            g_JointName[j] = name;
            g_NeutralHandleX[j] = 10.0 * (j + 1);
        }
    }

    static CListBox& List(CDialog& d, UINT id) { return dynamic_cast<CListBox&>(*d.GetDlgItem(static_cast<int>(id))); }
    static CComboBox& Combo(CDialog& d, UINT id)
    {
        return dynamic_cast<CComboBox&>(*d.GetDlgItem(static_cast<int>(id)));
    }
    // Moves a list's or combo's selection with the arrow keys to `row`, as a
    // user does from the keyboard; each step notifies the dialog.
    static void StepTo(CDialog& d, UINT id, int row, int current)
    {
        d.GetDlgItem(static_cast<int>(id))->SetFocus();
        for (; current < row; ++current)
            platform::test::SendKey(d, VK_DOWN);
        for (; current > row; --current)
            platform::test::SendKey(d, VK_UP);
    }
    static void ChooseListRow(CDialog& d, UINT id, int row) { StepTo(d, id, row, List(d, id).GetCurSel()); }
    static void ChooseAction(CDialog& d, int action)
    {
        StepTo(d, IDC_JOINT_ACTION, action, Combo(d, IDC_JOINT_ACTION).GetCurSel());
    }

    // The naming dialog answered with `name` typed and "Принять".
    void ExpectNaming(const std::string& name)
    {
        responder.ExpectModalDialog([name](CDialog& d) {
            Type(d, IDC_JOINT_NAME, name);
            d.PressButton(IDOK);
        });
    }
};
