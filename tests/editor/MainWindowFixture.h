// The one editor fixture: the running main window, started on the state the
// editor starts with, for tests that drive the editor as a user would. A
// derived fixture's SetUp calls ASSERT_NO_FATAL_FAILURE(StartMainWindow())
// before its own scenario; its members (a ScriptedResponder, say) exist by
// then. Closing puts the program-wide state back, so no test sees what an
// earlier one left.
#pragma once

#include "EditorState.h"

#include "resources/EditorResources.h"
#include "shell/OrtavelDlg.h"

#include <gtest/gtest.h>

#include <memory>

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartMainWindow()); }
    void TearDown() override { CloseMainWindow(); }

    void StartMainWindow()
    {
        ResetEditorState();
        RegisterEditorResources();
        dlg = std::make_unique<COrtavelDlg>();
        ASSERT_TRUE(dlg->BeginModal()) << dlg->StartupError();
    }
    void CloseMainWindow()
    {
        if (dlg && dlg->IsWindow())
            dlg->DestroyWindow();
        ResetEditorState();
    }

    std::unique_ptr<COrtavelDlg> dlg;
};
