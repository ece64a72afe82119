// Whether leaving the open document asks the save question, which is
// answered "Отмена" so that the document stays.
#pragma once

#include "documents/DocumentFile.h"
#include "platform/qt/testing/ModalDriver.h"
#include "shell/OrtavelDlg.h"
#include "shell/SceneModel.h"

#include <gtest/gtest.h>

inline bool LeavingAsks(COrtavelDlg& dlg)
{
    platform::test::ModalDriver question;
    question.ForWindow(KindTexts(g_DocumentKind).saveQuestion);
    question.PressButton("Отмена");
    const bool leaves = dlg.MayLeaveDocument();
    EXPECT_NE(leaves, question.Acted());
    return question.Acted();
}
