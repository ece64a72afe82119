// "Сменить статус" through the menu and its dialog: which kind each button
// gives, what the new kind drops without asking, the title, the placement
// tool and the file the next save asks for. Fixture files: tests/fixtures/objects.
#include "MainWindowFixture.h"
#include "documents/DocumentFile.h"
#include "documents/Smenit_Statys.h"
#include "shell/MaterialTables.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "shell/SkeletonTables.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Fixture object files under the ORTAVEL_FIXTURES directory, which Insert hands to the file dialog
// by name.
const fs::path kObjects = fs::path(ORTAVEL_FIXTURES) / "objects";

// The three kind buttons are consecutive ids, and their captions follow the current kind: the
// dialog offers the three kinds the document is not. From a project the first button is
// "Управляемый объект"; from any object it is "Проект".
constexpr UINT kButton139 = IDC_KIND_BUTTON_FIRST;
constexpr UINT kButton140 = IDC_KIND_BUTTON_FIRST + 1;
constexpr UINT kButton141 = IDC_KIND_BUTTON_FIRST + 2;

class KindChangeTest : public MainWindowFixture {
protected:
    // Every test starts from a fresh main window holding a new project, so the kind is DOC_PROJECT
    // unless a test changes it.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        dlg->OnNewProject();
    }
    // The name and path flag are globals that tests set directly, so they are reset here or they
    // would carry into the next test.
    void TearDown() override
    {
        CloseMainWindow();
        g_DocumentFileName = "Новый";
        g_DocumentHasPath = 0;
    }

    // The command, answered by pressing `button` (IDCANCEL: "Закрыть").
    void ChangeKind(UINT button)
    {
        // The answer is queued before the command is sent, because the responder answers the modal
        // dialog the command opens. AllConsumed then proves that the dialog was actually shown.
        responder.ExpectModalDialog([button](CDialog& d) { d.PressButton(static_cast<int>(button)); });
        ASSERT_TRUE(dlg->OnCommand(ID_CHANGE_DOCUMENT_KIND));
        ASSERT_TRUE(responder.AllConsumed());
    }
    void Insert(UINT command, const char* fixture)
    {
        // Two prompts are answered in this order: the file dialog gets the fixture path, then the
        // modal dialog that follows is confirmed with OK.
        responder.ExpectFileDialog((kObjects / fixture).string());
        responder.ExpectModalDialog([](CDialog& d) { d.PressButton(IDOK); });
        ASSERT_TRUE(dlg->OnCommand(command));
    }
    // An object document of `kind` with one joint and a triangle bound to it.
    void StartObjectWithJoint(int kind)
    {
        // Any kind other than the controlled one starts an autonomous object.
        if (kind == DOC_CONTROLLED_OBJECT)
            dlg->OnNewControlledObject();
        else
            dlg->OnNewAutonomousObject();
        // The skeleton is built by hand. Joint 0 is the last joint, points 0 to 4 are bound to it,
        // and only points 0 and 4 carry the polygon end flag.
        g_LastJoint = 0;
        g_PointCount = 4;
        for (int p = 0; p <= g_PointCount; ++p) {
            g_PolygonEnd[p] = p == 0 || p == g_PointCount ? 1 : 0;
            g_PointJoint[p] = 0;
        }
    }

    // Holds the scripted answers. Its boxes list must stay empty in tests that expect changes made
    // without a question.
    ScriptedResponder responder;
};

// Four starting kinds times three buttons gives all twelve changes the dialog can make.
TEST_F(KindChangeTest, EachButtonGivesTheKindItNames)
{
    struct ButtonCase { int from; UINT button; const char* caption; int to; };
    const ButtonCase kCases[] = {
        {DOC_PROJECT, kButton139, "Управляемый объект", DOC_CONTROLLED_OBJECT},
        {DOC_PROJECT, kButton140, "Автономно управляемый объект", DOC_AUTONOMOUS_OBJECT},
        {DOC_PROJECT, kButton141, "Неподвижный объект", DOC_STATIC_OBJECT},
        {DOC_CONTROLLED_OBJECT, kButton139, "Проект", DOC_PROJECT},
        {DOC_CONTROLLED_OBJECT, kButton140, "Автономно управляемый объект", DOC_AUTONOMOUS_OBJECT},
        {DOC_CONTROLLED_OBJECT, kButton141, "Неподвижный объект", DOC_STATIC_OBJECT},
        {DOC_AUTONOMOUS_OBJECT, kButton139, "Проект", DOC_PROJECT},
        {DOC_AUTONOMOUS_OBJECT, kButton140, "Управляемый объект", DOC_CONTROLLED_OBJECT},
        {DOC_AUTONOMOUS_OBJECT, kButton141, "Неподвижный объект", DOC_STATIC_OBJECT},
        {DOC_STATIC_OBJECT, kButton139, "Проект", DOC_PROJECT},
        {DOC_STATIC_OBJECT, kButton140, "Управляемый объект", DOC_CONTROLLED_OBJECT},
        {DOC_STATIC_OBJECT, kButton141, "Автономно управляемый объект", DOC_AUTONOMOUS_OBJECT},
    };
    // The heads are indexed by c.from - DOC_PROJECT, which relies on the four DOC_ kinds being
    // consecutive in this order. rfind(head, 0) == 0 checks that the prompt starts with the head.
    const char* const kPromptHeads[] = {"Смените статус (ПРОЕКТ)", "Смените статус (УПРАВЛЯЕМЫЙ ОБЪЕКТ)",
                                        "Смените статус (АВТОНОМНО УПРАВЛЯЕМЫЙ ОБЪЕКТ)",
                                        "Смените статус (НЕПОДВИЖНЫЙ ОБЪЕКТ)"};
    for (const ButtonCase& c : kCases) {
        // The kind global is set directly instead of using a New command, so the captions checked
        // below depend on this value alone.
        g_DocumentKind = c.from;
        responder.ExpectModalDialog([&](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), "Смена статуса");
            EXPECT_EQ(d.GetDlgItemText(IDC_KIND_PROMPT).rfind(kPromptHeads[c.from - DOC_PROJECT], 0), 0u)
                << d.GetDlgItemText(IDC_KIND_PROMPT);
            EXPECT_EQ(d.GetDlgItemText(static_cast<int>(c.button)), c.caption);
            d.PressButton(static_cast<int>(c.button));
        });
        ASSERT_TRUE(dlg->OnCommand(ID_CHANGE_DOCUMENT_KIND));
        // Each case resets the kind first, so no case depends on the result of the one before it.
        EXPECT_EQ(g_DocumentKind, c.to) << c.from << " " << c.caption;
    }
}

TEST_F(KindChangeTest, AProjectBecomesAStaticObjectWithoutItsObjectsAndAsksForAFile)
{
    // One controlled, two autonomous and five static objects: becoming a static object must drop
    // all eight.
    ASSERT_NO_FATAL_FAILURE(Insert(ID_INSERT_CONTROLLED_OBJECT, "tank.yob"));
    for (int k = 0; k < 2; ++k)
        ASSERT_NO_FATAL_FAILURE(Insert(ID_INSERT_AUTONOMOUS_OBJECT, "walker10.aob"));
    for (int k = 0; k < 5; ++k)
        ASSERT_NO_FATAL_FAILURE(Insert(ID_INSERT_STATIC_OBJECT, "box.nob"));
    g_DocumentFileName = "level.orv";
    g_DocumentHasPath = 1;
    // The camera tool is set so the test can see it replaced by the insertion-point tool.
    g_CurrentTool = TOOL_CAMERA;
    // The last box lit: its rectangle names an object the new kind drops.
    g_LightmapRects.Reallocate(1);
    g_LightmapRectCapacity = 1;
    g_LightmapRects[0].Owner = 4;
    g_LevelLightmapCount = 0;
    // With no level lightmaps, the single rectangle is counted both as an object lightmap and in
    // the total, so both counts must fall to 0.
    g_ObjectLightmapCount = g_LightmapRectCount = 1;
    g_LightmapsPresent = 1;

    ASSERT_NO_FATAL_FAILURE(ChangeKind(kButton141));

    EXPECT_EQ(g_DocumentKind, DOC_STATIC_OBJECT);
    EXPECT_EQ(g_ControlledPointCount, 0);
    // -1 means the list is empty.
    EXPECT_EQ(g_LastAutonomousObject, -1);
    EXPECT_EQ(g_LastStaticObject, -1);
    EXPECT_EQ(g_ObjectLightmapCount, 0);
    EXPECT_EQ(g_LightmapRectCount, 0);
    EXPECT_TRUE(responder.boxes.empty()) << "removed without a question";
    // The title shows the new kind and the name with .nob in place of .orv, while
    // g_DocumentFileName itself keeps "level.orv".
    EXPECT_EQ(dlg->GetWindowText(), "Ortavel ( неподвижный объект )  -  [  level.nob  ]");
    EXPECT_EQ(g_WindowTitle, dlg->GetWindowText());
    EXPECT_EQ(g_DocumentFileName, "level.orv");
    EXPECT_EQ(g_CurrentTool, TOOL_INSERTION_POINT);
    EXPECT_EQ(g_DimensionCaption[1], "Точка вставки в проект");

    // Cancelling the file dialog keeps the save from writing anything. AllConsumed shows that the
    // save asked for a file rather than reusing the old path.
    responder.ExpectFileDialogCancel();
    dlg->OnSave();
    EXPECT_TRUE(responder.AllConsumed()) << "the save asks for a file";
}

// A never-saved document keeps the title name "Новый" and gets no extension.
TEST_F(KindChangeTest, TheTitleKeepsNewForANeverSavedDocument)
{
    g_DocumentFileName = "Новый";
    ASSERT_NO_FATAL_FAILURE(ChangeKind(kButton140));
    EXPECT_EQ(dlg->GetWindowText(), "Ortavel ( автономно управляемый объект )  -  [  Новый  ]");
}

TEST_F(KindChangeTest, TheSkeletonStaysBetweenObjectKindsAndGoesInAProject)
{
    ASSERT_NO_FATAL_FAILURE(StartObjectWithJoint(DOC_CONTROLLED_OBJECT));
    // Between two object kinds, the last joint and point 1's binding are both kept.
    ASSERT_NO_FATAL_FAILURE(ChangeKind(kButton140));  // autonomous object
    EXPECT_EQ(g_LastJoint, 0);
    EXPECT_EQ(g_PointJoint[1], 0);

    // The insertion-point tool is set so the test can see the project kind switch it to the camera
    // tool.
    g_CurrentTool = TOOL_INSERTION_POINT;
    ASSERT_NO_FATAL_FAILURE(ChangeKind(kButton139));  // project
    EXPECT_TRUE(responder.boxes.empty()) << "the joints go without a question";
    // -1 means no joints remain, and every point, including 0 and 4, must lose its binding.
    EXPECT_EQ(g_LastJoint, -1);
    for (int p = 0; p <= g_PointCount; ++p)
        EXPECT_EQ(g_PointJoint[p], kNoJoint) << p;
    EXPECT_EQ(g_CurrentTool, TOOL_CAMERA);
    EXPECT_EQ(g_DimensionCaption[1], "Установка камеры");
}

TEST_F(KindChangeTest, AStaticObjectBecomingAControlledOneDropsItsBindingsAndAimsItsCamera)
{
    dlg->OnNewStaticObject();
    // Points 0 to 4 are bound to joint 3, a binding the new kind must clear.
    g_PointCount = 4;
    for (int p = 0; p <= g_PointCount; ++p)
        g_PointJoint[p] = 3;
    // These placement-position values must reappear in the camera's direction slot: 12.0 for X and
    // 0.5 for the Z offset.
    g_InsertionX[kPlacementPosition] = 12.0;
    g_InsertionOffsetZ[kPlacementPosition] = 0.5;

    ASSERT_NO_FATAL_FAILURE(ChangeKind(kButton140));  // controlled object
    EXPECT_EQ(g_PointJoint[2], kNoJoint);
    EXPECT_EQ(g_ObjectCameraX[kPlacementDirection], 12.0);
    EXPECT_EQ(g_ObjectCameraOffsetZ[kPlacementDirection], 0.5);
}

TEST_F(KindChangeTest, ClosingTheDialogChangesNothing)
{
    // A static object and a set path flag give a cancelled change three places to show up: the
    // object list, the flag and the title.
    ASSERT_NO_FATAL_FAILURE(Insert(ID_INSERT_STATIC_OBJECT, "box.nob"));
    g_DocumentHasPath = 1;
    const std::string title = dlg->GetWindowText();
    ASSERT_NO_FATAL_FAILURE(ChangeKind(IDCANCEL));
    EXPECT_EQ(g_DocumentKind, DOC_PROJECT);
    EXPECT_EQ(g_LastStaticObject, 0);
    EXPECT_EQ(g_DocumentHasPath, 1);
    EXPECT_EQ(dlg->GetWindowText(), title);
}

TEST_F(KindChangeTest, EveryKindsPromptAndButtonsShowWholeInTheDialog)
{
    // A pointer to the New command that starts each kind's document.
    struct PromptCase { const char* what; void (COrtavelDlg::*newDocument)(); };
    const PromptCase kCases[] = {
        {"project", &COrtavelDlg::OnNewProject},
        {"controlled object", &COrtavelDlg::OnNewControlledObject},
        {"autonomous object", &COrtavelDlg::OnNewAutonomousObject},
        {"static object", &COrtavelDlg::OnNewStaticObject},
    };
    for (const PromptCase& c : kCases) {
        // The last case's command counted as a change; New would ask to save it.
        g_DocumentModified = 0;
        (dlg.get()->*c.newDocument)();
        // Every entry collected from the two Cut calls is reported as a failure, so both calls
        // must return only the texts that do not fit their control.
        std::vector<platform::test::CutText> cut;
        std::string prompt;
        responder.ExpectModalDialog([&](CDialog& d) {
            prompt = d.GetDlgItemText(static_cast<int>(IDC_KIND_PROMPT));
            cut = platform::test::CutStaticTexts(d);
            const std::vector<platform::test::CutText> buttons = platform::test::CutButtonTexts(d);
            cut.insert(cut.end(), buttons.begin(), buttons.end());
            d.PressButton(IDCANCEL);
        });
        ASSERT_TRUE(dlg->OnCommand(ID_CHANGE_DOCUMENT_KIND));
        // Each kind's prompt must name the close button as "(Закрыть).".
        EXPECT_NE(prompt.find("(Закрыть)."), std::string::npos) << c.what;
        for (const platform::test::CutText& t : cut)
            ADD_FAILURE() << c.what << ": \"" << t.text << "\" needs " << t.needed.cx << " x " << t.needed.cy
                          << " pixels, its control has " << t.available.cx << " x " << t.available.cy;
    }
}

}  // namespace
