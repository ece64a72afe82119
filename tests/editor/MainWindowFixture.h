// The one editor fixture: the running main window, started on the state the
// editor starts with, for tests that drive the editor as a user would. A
// derived fixture's SetUp calls ASSERT_NO_FATAL_FAILURE(StartMainWindow())
// before its own scenario; its members (a ScriptedResponder, say) exist by
// then. Closing puts the program-wide state back, so no test sees what an
// earlier one left.
#pragma once

#include "EditorState.h"

#include "resources/EditorResources.h"
#include "platform/qt/testing/TestSupport.h"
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

    // The mouse as a hand moves it, through the platform's input.
    void Send(platform::test::MouseAction action, CPoint p) { platform::test::SendMouse(*dlg, action, p); }
    void Drag(CPoint from, CPoint to)
    {
        using platform::test::MouseAction;
        Send(MouseAction::Move, from);
        Send(MouseAction::LeftDown, from);
        Send(MouseAction::Move, to);
        Send(MouseAction::LeftUp, to);
    }
    void MouseClick(CPoint p)
    {
        using platform::test::MouseAction;
        Send(MouseAction::Move, p);
        Send(MouseAction::LeftDown, p);
        Send(MouseAction::LeftUp, p);
    }

    std::unique_ptr<COrtavelDlg> dlg;
};
