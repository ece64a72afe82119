// A user's hand on a dialog's controls, through the platform's own events.
#pragma once

#include "platform/qt/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

// A click on a control's left end, where a check box has its square.
inline void Click(CDialog& dialog, UINT id)
{
    CWnd* control = dialog.GetDlgItem(static_cast<int>(id));
    ASSERT_NE(control, nullptr) << id;
    platform::test::SendMouse(*control, platform::test::MouseAction::LeftDown, CPoint(5, 5));
    platform::test::SendMouse(*control, platform::test::MouseAction::LeftUp, CPoint(5, 5));
}

// Text typed into edit `id`, key by key, replacing what it held.
inline void Type(CDialog& dialog, UINT id, const std::string& text)
{
    CWnd* edit = dialog.GetDlgItem(static_cast<int>(id));
    ASSERT_NE(edit, nullptr) << id;
    platform::test::TypeText(*edit, text);
}

inline bool IsTicked(const CDialog& dialog, UINT id)
{
    return dialog.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED;
}
