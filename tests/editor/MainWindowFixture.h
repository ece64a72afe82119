// The running main window for tests that drive the editor as a user would.
// A derived fixture's SetUp calls ASSERT_NO_FATAL_FAILURE(StartMainWindow())
// before its own set-up; its members (a ScriptedResponder, say) exist by then.
#pragma once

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
        RegisterEditorResources();
        dlg = std::make_unique<COrtavelDlg>();
        ASSERT_TRUE(dlg->BeginModal()) << dlg->StartupError();
    }
    void CloseMainWindow()
    {
        if (dlg && dlg->IsWindow())
            dlg->DestroyWindow();
    }

    std::unique_ptr<COrtavelDlg> dlg;
};
