// A user's hand on a dialog's controls, through the platform's own events.
#pragma once

#include "platform/qt/Controls.h"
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

// Where row `row` of list `id` shows, in the list's own coordinates.
inline CPoint ListRowPoint(CDialog& dialog, UINT id, int row)
{
    auto* list = dynamic_cast<CListBox*>(dialog.GetDlgItem(static_cast<int>(id)));
    CRect rect;
    if (list == nullptr || list->GetItemRect(row, &rect) == LB_ERR) {
        ADD_FAILURE() << "no row " << row << " in list " << id;
        return CPoint(-1, -1);
    }
    return CPoint(rect.left + rect.Width() / 3, rect.top + rect.Height() / 2);
}

// A click on a list's row as a hand makes it: the pointer comes onto the
// row, presses, slips a pixel or two and lets go.
inline void ClickListRow(CDialog& dialog, UINT id, int row)
{
    using platform::test::MouseAction;
    CWnd& list = *dialog.GetDlgItem(static_cast<int>(id));
    const CPoint at = ListRowPoint(dialog, id, row);
    for (int dx : {-4, -2, 0})
        platform::test::SendMouse(list, MouseAction::Move, at + CPoint(dx, 0));
    platform::test::SendMouse(list, MouseAction::LeftDown, at);
    for (int dx : {1, 2})
        platform::test::SendMouse(list, MouseAction::Move, at + CPoint(dx, 1));
    platform::test::SendMouse(list, MouseAction::LeftUp, at + CPoint(2, 1));
}

// A double click on a list's row with a still hand: press, release, the
// second press and its release.
inline void DoubleClickListRow(CDialog& dialog, UINT id, int row)
{
    using platform::test::MouseAction;
    CWnd& list = *dialog.GetDlgItem(static_cast<int>(id));
    const CPoint at = ListRowPoint(dialog, id, row);
    for (MouseAction action :
         {MouseAction::LeftDown, MouseAction::LeftUp, MouseAction::LeftDoubleClick, MouseAction::LeftUp})
        platform::test::SendMouse(list, action, at);
}
