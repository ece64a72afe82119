/*
 * Installs itself as the platform's modal responder for its lifetime and puts back whichever
 * responder was there before when destroyed. Each message box is answered with IDOK and stored in
 * boxes. At destruction, a count other than the expected one adds a test failure listing every
 * box's text. Any other dialog or popup menu adds a failure at once and returns false or 0.
 */
#include "runtime/BoxRecorder.h"

#include <gtest/gtest.h>

BoxRecorder::BoxRecorder(std::size_t expectedBoxes)
    : m_expected(expectedBoxes), m_previous(platform::GetModalResponder())
{
    platform::SetModalResponder(this);
}

BoxRecorder::~BoxRecorder()
{
    platform::SetModalResponder(m_previous);
    if (boxes.size() == m_expected)
        return;
    std::string shown;
    for (const platform::MessageBoxRequest& box : boxes)
        shown += "\n  \"" + box.text + "\"";
    ADD_FAILURE() << boxes.size() << " message box(es) instead of " << m_expected << ":" << shown;
}

int BoxRecorder::OnMessageBox(const platform::MessageBoxRequest& box)
{
    boxes.push_back(box);
    return IDOK;
}

bool BoxRecorder::OnFileDialog(CFileDialog&)
{
    ADD_FAILURE() << "Unexpected file dialog";
    return false;
}

bool BoxRecorder::OnColorDialog(CColorDialog&)
{
    ADD_FAILURE() << "Unexpected colour dialog";
    return false;
}

bool BoxRecorder::OnFolderDialog(const std::string& title, std::string&)
{
    ADD_FAILURE() << "Unexpected folder dialog \"" << title << "\"";
    return false;
}

void BoxRecorder::OnModalDialog(CDialog&) { ADD_FAILURE() << "Unexpected modal dialog"; }

UINT BoxRecorder::OnPopupMenu(CMenu&, CPoint)
{
    ADD_FAILURE() << "Unexpected popup menu";
    return 0;
}
