// The dialog commands and the question before a document is left: a dialog
// closed with "Закрыть" or Esc, accepted as it opened, or accepted with
// settings a document does not keep leaves a freshly opened project
// unchanged, so leaving it asks nothing; one that changed what the project
// file keeps asks. The real dialogs are driven as a user drives them.
#include "RenderFixture.h"
#include "DocumentWrites.h"
#include "LeavingQuestion.h"

#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"
#include "platform/Responder.h"
#include "platform/qt/testing/ModalDriver.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::test::ModalDriver;

// What the user does in the dialog: presses the button showing `button`, or
// else the key `key`.
struct UserStep {
    const char* button;
    int key = 0;
};
const UserStep kPressEscape{nullptr, VK_ESCAPE};

struct DialogCase {
    const char* name;
    UINT command;
    std::vector<UserStep> steps;
    bool asks;
    // The title of a dialog that opens without an owner, and so is not the
    // program's modal window; nullptr for the others.
    const char* ownerless = nullptr;
};

class DialogCommandChangeTest : public RenderFixture {
protected:
    // A project of one square: enough for a label to picture.
    void SetUp() override
    {
        RenderFixture::SetUp();
        // The real dialogs show, for the drivers to play the user at.
        platform::SetModalResponder(nullptr);
        folder = fs::temp_directory_path() / ("ortavel-dialog-change-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        AddPolygon({Square(g_ViewCenterX - 50, g_ViewCenterY - 50, 100)});
        // Saved in this window: its offsets are this view's.
        dlg->UpdateViewOffsets();
        std::string bytes;
        TextWriter writer(bytes);
        WriteDocument(DOC_PROJECT, writer);
        std::ofstream(Project(), std::ios::binary) << bytes;
    }
    void TearDown() override
    {
        RenderFixture::TearDown();
        fs::remove_all(folder);
    }

    std::string Project() const { return (folder / "level.orv").string(); }

    void OpenProject()
    {
        ModalDriver choose;
        choose.ChooseFile(Project());
        ASSERT_TRUE(dlg->OnCommand(ID_OPEN_PROJECT));
        ASSERT_TRUE(choose.Succeeded());
        ASSERT_EQ(g_DocumentModified, 0);
    }

    // Runs the case's command with each step done in turn on the dialog it opens.
    void RunWithSteps(const DialogCase& c)
    {
        std::vector<std::unique_ptr<ModalDriver>> drivers;
        for (const UserStep& step : c.steps) {
            auto driver = std::make_unique<ModalDriver>();
            if (c.ownerless != nullptr)
                driver->ForWindow(c.ownerless);
            if (step.button != nullptr)
                driver->PressButton(step.button);
            else
                driver->PressKey(step.key);
            if (!drivers.empty())
                driver->WaitFor([previous = drivers.back().get()] { return previous->Acted(); });
            drivers.push_back(std::move(driver));
        }
        dlg->OnCommand(c.command);
        // The closed dialog's window goes at the next turn of the event loop,
        // as it does between two commands of a user.
        platform::test::PumpEvents();
        for (const auto& driver : drivers)
            EXPECT_TRUE(driver->Succeeded()) << "the dialog's " << driver->SeenTitle();
    }

    fs::path folder;
};

TEST_F(DialogCommandChangeTest, OnlyADialogThatChangedWhatTheProjectKeepsMakesLeavingAsk)
{
    constexpr char kGameSettings[] = "Настройки игры";
    const DialogCase kCases[] = {
        {"Лампы подсветки чертежа, Закрыть", ID_EDITOR_LAMPS, {{"Закрыть"}}, false},
        {"Лампы подсветки чертежа, Esc", ID_EDITOR_LAMPS, {kPressEscape}, false},
        {"Лампы подсветки чертежа, Принять", ID_EDITOR_LAMPS, {{"Принять"}}, false},
        {"Теней, Esc", ID_SHADOW_PROPERTIES, {kPressEscape}, false},
        {"Теней, Принять", ID_SHADOW_PROPERTIES, {{"Принять"}}, false},
        {"Материал, Esc", ID_MATERIAL, {kPressEscape}, false},
        {"Материал, transparency on", ID_MATERIAL, {{"Включить прозрачность"}, {"Принять"}}, false},
        {"Собрать проект, Закрыть", ID_BUILD_PROJECT, {{"Закрыть"}}, false},
        {"Сменить статус, Закрыть", ID_CHANGE_DOCUMENT_KIND, {{"Закрыть"}}, false},
        {"Создать этикетку, Отменить", ID_CREATE_LABEL, {{"Отменить"}}, false},
        // The label is saved with the document at once.
        {"Создать этикетку, Сохранить", ID_CREATE_LABEL, {{"Сохранить"}}, false},
        {"Настройки игры, Esc", ID_GAME_SETTINGS, {kPressEscape}, false, kGameSettings},
        {"Настройки игры, Принять", ID_GAME_SETTINGS, {{"Принять"}}, false, kGameSettings},
        {"Настройки игры, fog on", ID_GAME_SETTINGS, {{"Туман"}, {"Принять"}}, false, kGameSettings},
        {"Настройки игры, smoothing on", ID_GAME_SETTINGS, {{"Включить сглаживание"}, {"Принять"}}, true,
         kGameSettings},
        {"Параметры управления, Закрыть", ID_CONTROL_PARAMETERS, {{"Закрыть"}}, false, "Параметры управления"},
        {"Выбрать текстуру для выстрела, Esc", ID_CHOOSE_SHOT_TEXTURE, {kPressEscape}, false},
        {"Вставить неподвижный объект, Esc", ID_INSERT_STATIC_OBJECT, {kPressEscape}, false},
        {"Добавить источник света, Принять", ID_ADD_LIGHT_SOURCE, {{"Принять"}}, true},
    };
    for (const DialogCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenProject());
        RunWithSteps(c);
        EXPECT_EQ(LeavingAsks(*dlg), c.asks);
        g_DocumentModified = 0;  // the next case opens the project afresh
    }
}

// The document a command compares is written once a command: the form an
// open keeps at its first idle tick serves the first command after it, and
// the form a command wrote serves the next, also where the command turned
// the view. A view the user turned is written anew by the first command
// after it, which then writes its own form too.
TEST_F(DialogCommandChangeTest, ACommandOnAnUnchangedProjectWritesTheProjectOnce)
{
    constexpr int kLookAtOpenedMs = 200;  // longer than the editor's idle tick
    const DialogCase kSettingsClosed{"Настройки игры, Esc", ID_GAME_SETTINGS, {kPressEscape}, false, "Настройки игры"};
    // Mirroring nothing re-projects the view.
    const DialogCase kMirrorNothing{"Зеркало по X, nothing selected", ID_MIRROR_X, {}, false};
    struct CountCase {
        const char* name;
        std::function<void()> before;  // after the open
        std::vector<DialogCase> commands;
        std::vector<unsigned long long> writes;  // of each command
    };
    const CountCase kCases[] = {
        {"after an open", nullptr, {kSettingsClosed, kSettingsClosed}, {1, 1}},
        {"after a command that turned the view", nullptr, {kMirrorNothing, kSettingsClosed, kSettingsClosed},
         {1, 1, 1}},
        {"after the user turned the view", [this] { dlg->SelectDrawingPlane(PLANE_YZ); },
         {kSettingsClosed, kSettingsClosed}, {2, 1}},
    };
    for (const CountCase& c : kCases) {
        SCOPED_TRACE(c.name);
        g_DocumentModified = 0;  // each case opens the project afresh
        ASSERT_NO_FATAL_FAILURE(OpenProject());
        platform::test::PumpEvents(kLookAtOpenedMs);
        if (c.before)
            c.before();
        for (std::size_t k = 0; k < c.commands.size(); ++k) {
            const unsigned long long before = DocumentWrites();
            RunWithSteps(c.commands[k]);
            EXPECT_EQ(DocumentWrites() - before, c.writes[k]) << c.commands[k].name << ", command " << k;
            EXPECT_EQ(g_DocumentModified, 0) << c.commands[k].name << ", command " << k;
        }
    }
}

}  // namespace
