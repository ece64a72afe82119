// Every menu command against the changed mark: run on a small document
// where it does its work, its windows answered by a user who changes what
// can be changed, each command leaves the document marked changed (leaving
// it asks) exactly when a save would now write other than its file holds (a
// document without a file: other than New made), or the lightmap shown still
// owes its image to a save. Each command is tried too where it has nothing
// to act on: in a new document, and in a saved one with nothing selected,
// copied or hidden and no light, where leaving asks nothing unless the
// command acts all the same. The real dialogs are driven as a user drives them.
#include "RenderFixture.h"
#include "LeavingQuestion.h"

#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"
#include "platform/Responder.h"
#include "platform/qt/testing/ModalDriver.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"
#include "shell/MaterialTables.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectFields.h"
#include "shell/PaletteTable.h"
#include "shell/SkeletonTables.h"
#include "support/DesktopOpenerStandIn.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::test::ModalDriver;

// What the user does in one window the command opens.
struct UserStep {
    enum class Act { Press, Key, Type, File, Color } act;
    std::string text;
    int value = 0;                  // the key, the field typed in, or the colour
    const char* window = nullptr;   // the title of a window opened without an owner
};

UserStep Press(std::string button) { return {UserStep::Act::Press, std::move(button)}; }
UserStep Enter() { return {UserStep::Act::Key, {}, VK_RETURN}; }
UserStep Escape() { return {UserStep::Act::Key, {}, VK_ESCAPE}; }
UserStep Type(int field, std::string text) { return {UserStep::Act::Type, std::move(text), field}; }
UserStep File(const fs::path& path) { return {UserStep::Act::File, path.string()}; }
UserStep Color(COLORREF color) { return {UserStep::Act::Color, {}, static_cast<int>(color)}; }
UserStep In(const char* window, UserStep step)
{
    step.window = window;
    return step;
}

const fs::path kPicture = fs::path(ORTAVEL_FIXTURES) / "pictures/rgb24_3x2.bmp";
const std::string kReplaceQuestion =
    "Данный проект имеет сохраненную карту освещения.\n" + std::string(27, ' ') + "Сохранить новую?";

class CommandMarkTest : public RenderFixture {
protected:
    struct Case {
        const char* name;
        UINT command;
        int kind;
        std::function<void()> draw;     // what the document's file holds
        std::function<void()> prepare;  // what the editor holds besides, once it is open
        std::vector<UserStep> steps;
        bool changes;  // whether the command changes what a save writes
        bool filed = true;  // false: a document never saved, as drawn
    };
    // How the user answers each command that asks where it has nothing to
    // act on, and whether it acts there all the same (the saved document's
    // triangle, a light it adds); a command not here asks nothing there.
    struct BareAnswer {
        std::vector<UserStep> inNew, inSaved;
        bool actsInNew = false, actsInSaved = false;
    };

    void SetUp() override
    {
        RenderFixture::SetUp();
        platform::SetModalResponder(nullptr);
        folder = fs::temp_directory_path() / ("ortavel-command-mark-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        g_EditorFolder = folder.string();
        // The OpenGL listing goes to the current folder.
        startFolder = fs::current_path();
        fs::current_path(folder);
        for (const int kind : kKinds) {
            ResetScene();
            g_DocumentKind = kind;
            DrawTriangle();
            ASSERT_NO_FATAL_FAILURE(FileDocument(ObjectFile(kind)));
        }
        // What New makes in the window as a file left it.
        ResetScene();
        Command(ID_OPEN_PROJECT, {File(ObjectFile(DOC_PROJECT))});
        for (const int kind : kKinds) {
            ASSERT_TRUE(dlg->OnCommand(kNewCommand.at(kind)));
            newForms[kind] = WrittenNow().value_or("");
        }
    }
    void TearDown() override
    {
        dlg->CancelLightmapBuild();
        RenderFixture::TearDown();
        fs::current_path(startFolder);
        fs::remove_all(folder);
    }

    static constexpr int kKinds[] = {DOC_PROJECT, DOC_CONTROLLED_OBJECT, DOC_AUTONOMOUS_OBJECT, DOC_STATIC_OBJECT};
    static inline const std::map<int, UINT> kNewCommand = {{DOC_PROJECT, ID_NEW_PROJECT},
                                                          {DOC_CONTROLLED_OBJECT, ID_NEW_CONTROLLED_OBJECT},
                                                          {DOC_AUTONOMOUS_OBJECT, ID_NEW_AUTONOMOUS_OBJECT},
                                                          {DOC_STATIC_OBJECT, ID_NEW_STATIC_OBJECT}};
    static inline const std::map<int, UINT> kOpenCommand = {{DOC_PROJECT, ID_OPEN_PROJECT},
                                                           {DOC_CONTROLLED_OBJECT, ID_OPEN_CONTROLLED_OBJECT},
                                                           {DOC_AUTONOMOUS_OBJECT, ID_OPEN_AUTONOMOUS_OBJECT},
                                                           {DOC_STATIC_OBJECT, ID_OPEN_STATIC_OBJECT}};

    fs::path ObjectFile(int kind) const
    {
        return folder / ("object." + std::string(KindTexts(kind).extension));
    }

    // The document as a save writes it; none when it cannot be written.
    static std::optional<std::string> WrittenNow()
    {
        std::string bytes;
        TextWriter writer(bytes);
        WriteDocument(g_DocumentKind, writer);
        if (writer.Fault() != TextWriter::Problem::None)
            return std::nullopt;
        return bytes;
    }
    void FileDocument(const fs::path& path)
    {
        const std::optional<std::string> bytes = WrittenNow();
        ASSERT_TRUE(bytes.has_value());
        std::ofstream(path, std::ios::binary) << *bytes;
    }
    static std::string FileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // What a save wrote last, or the open read; for a document without a
    // file, what New made. A project's embedded objects' row counts are read
    // one larger than written, so an opened document is taken as the open
    // left it.
    std::string Filed() const
    {
        if (g_DocumentHasPath != 1)
            return newForms.at(g_DocumentKind);
        const std::string bytes = FileBytes(g_SavePath);
        return g_SavePath == opened.path && bytes == opened.file ? opened.form : bytes;
    }
    void RecordOpened()
    {
        opened = {g_SavePath, FileBytes(g_SavePath), WrittenNow().value_or("")};
    }
    bool SaveWouldWriteOtherwise() const
    {
        const std::optional<std::string> now = WrittenNow();
        return !now || *now != Filed() || g_RawLightmapUnsaved == 1;
    }

    // Plays each step on the window it opens, in turn, while `action` runs.
    static void Playing(const std::vector<UserStep>& steps, const std::function<void()>& action)
    {
        std::vector<std::unique_ptr<ModalDriver>> drivers;
        for (const UserStep& step : steps) {
            auto driver = std::make_unique<ModalDriver>();
            if (step.window != nullptr)
                driver->ForWindow(step.window);
            switch (step.act) {
            case UserStep::Act::Press: driver->PressButton(step.text); break;
            case UserStep::Act::Key: driver->PressKey(step.value); break;
            case UserStep::Act::Type: driver->TypeInField(step.value, step.text); break;
            case UserStep::Act::File: driver->ChooseFile(step.text); break;
            case UserStep::Act::Color: driver->ChooseColor(static_cast<COLORREF>(step.value)); break;
            }
            if (!drivers.empty())
                driver->WaitFor([previous = drivers.back().get()] { return previous->Acted(); });
            drivers.push_back(std::move(driver));
        }
        // A window no step expects is closed, and the case fails.
        ModalDriver unexpected;
        unexpected.CloseWindow();
        if (!drivers.empty())
            unexpected.WaitFor([last = drivers.back().get()] { return last->Acted(); });
        action();
        // A closed dialog's window goes at the next turn of the event loop.
        platform::test::PumpEvents();
        for (std::size_t k = 0; k < drivers.size(); ++k)
            EXPECT_TRUE(drivers[k]->Succeeded()) << "step " << k << " at " << drivers[k]->SeenTitle() << " "
                                                 << drivers[k]->SeenText();
        EXPECT_FALSE(unexpected.Acted()) << "unexpected " << unexpected.SeenTitle() << " " << unexpected.SeenText();
    }
    void Command(UINT id, const std::vector<UserStep>& steps = {})
    {
        Playing(steps, [this, id] { dlg->OnCommand(id); });
    }

    void WaitForLightmapBuild()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while ((g_LightmapRendering == 1 || g_LightmapStepPending == 1) && std::chrono::steady_clock::now() < giveUp)
            platform::test::PumpEvents(5);
        EXPECT_EQ(g_LightmapRendering, 0) << "the build did not end";
    }

    // The document of `kind` as `draw` leaves it, saved and opened again.
    void OpenFiled(int kind, const std::function<void()>& draw, bool otherWindow = false)
    {
        ResetScene();
        g_DocumentModified = 0;
        g_DocumentKind = kind;
        if (draw)
            draw();
        // The file's offsets are those of this view, as when saved in it.
        dlg->UpdateViewOffsets();
        if (otherWindow)
            ShiftScreenColumns();
        const fs::path file = folder / ("case." + std::string(KindTexts(kind).extension));
        ASSERT_NO_FATAL_FAILURE(FileDocument(file));
        ResetScene();
        g_DocumentModified = 0;  // what was drawn is in the file
        Command(kOpenCommand.at(kind), {File(file)});
        ASSERT_EQ(g_DocumentHasPath, 1);
        RecordOpened();
    }
    void StartNew(int kind)
    {
        ResetScene();
        g_DocumentModified = 0;
        ASSERT_TRUE(dlg->OnCommand(kNewCommand.at(kind)));
        newForms[kind] = WrittenNow().value_or("");  // in the window as it is now
    }
    // Runs `command` with the user's `steps` and checks that leaving asks
    // exactly when a save would write otherwise, and that it does when
    // `changes` says the command changes what a save writes.
    void Check(UINT command, const std::vector<UserStep>& steps, bool changes)
    {
        CheckAfter([this, command] { dlg->OnCommand(command); }, steps, changes);
    }
    // As Check, for what the user does besides a command: a press on the
    // palette, a click.
    void CheckAfter(const std::function<void()>& action, const std::vector<UserStep>& steps, bool changes)
    {
        Playing(steps, action);
        WaitForLightmapBuild();
        const bool otherwise = SaveWouldWriteOtherwise();
        EXPECT_EQ(otherwise, changes) << "what the command did to the document";
        EXPECT_EQ(LeavingAsks(*dlg), otherwise) << "the changed mark";
        dlg->CancelLightmapBuild();
        g_DocumentModified = 0;
        g_RawLightmapUnsaved = 0;
    }

    void Run(const Case& c)
    {
        SCOPED_TRACE(c.name);
        if (c.filed) {
            ASSERT_NO_FATAL_FAILURE(OpenFiled(c.kind, c.draw, c.name == std::string(kOtherWindowCase)));
        } else {
            ASSERT_NO_FATAL_FAILURE(StartNew(c.kind));
            if (c.draw)
                c.draw();
        }
        ASSERT_EQ(g_DocumentModified, 0);
        if (c.prepare)
            c.prepare();
        // A view turned is no change of the document, though a save writes it.
        if (c.name == std::string(kTurnedViewCase))
            opened.form = WrittenNow().value_or("");
        Check(c.command, c.steps, c.changes);
    }

    // The command where it has nothing to act on: in a new document of its
    // kind, and in a saved one with nothing selected, copied or hidden and
    // no light, the user answering as `bare` says.
    void RunWhereNothingToActOn(const Case& c, const BareAnswer& bare)
    {
        for (const bool filed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (filed ? ", nothing to act on in a saved document"
                                                      : ", nothing to act on in a new document"));
            if (filed)
                ASSERT_NO_FATAL_FAILURE(OpenFiled(c.kind, [] { DrawTriangle(); }));
            else
                ASSERT_NO_FATAL_FAILURE(StartNew(c.kind));
            ASSERT_EQ(g_DocumentModified, 0);
            g_ClipboardCount = 0;  // nothing copied
            Check(c.command, filed ? bare.inSaved : bare.inNew, filed ? bare.actsInSaved : bare.actsInNew);
        }
    }

    // ---------------------------------------------------------------------------
    // The documents the commands meet

    static constexpr char kOtherWindowCase[] = "Свойства → Объекта, accepted as it opened, saved in another window";
    static constexpr char kTurnedViewCase[] = "Свойства → Объекта, accepted as it opened after the view was turned";

    static void DrawTriangle()
    {
        PolygonSpec triangle{{{g_ViewCenterX - 60, g_ViewCenterY - 40, 0},
                              {g_ViewCenterX + 40, g_ViewCenterY - 40, 0},
                              {g_ViewCenterX - 60, g_ViewCenterY + 20, 0}}};
        triangle.r = 0.5;
        AddPolygon(triangle);
    }
    static void SelectAll()
    {
        for (int slot = 0; slot < g_PointCount; ++slot)
            g_PolygonSelected[slot] = MARK_SELECTED;
        g_AnyPolygonSelected = 1;
    }
    static void ShiftScreenColumns()
    {
        for (int i = 1; i <= g_PointCount; ++i)
            g_PointViewOffsetX[i] += 7.0;
    }
    void Insert(UINT command, int kind) { Command(command, {File(ObjectFile(kind)), Press("Принять")}); }
    void DrawWithStaticObject()
    {
        DrawTriangle();
        Insert(ID_INSERT_STATIC_OBJECT, DOC_STATIC_OBJECT);
    }
    void DrawWithControlledObject()
    {
        DrawTriangle();
        Insert(ID_INSERT_CONTROLLED_OBJECT, DOC_CONTROLLED_OBJECT);
    }
    void DrawWithAutonomousObject()
    {
        DrawTriangle();
        Insert(ID_INSERT_AUTONOMOUS_OBJECT, DOC_AUTONOMOUS_OBJECT);
    }
    void DrawWithLight()
    {
        DrawTriangle();
        Command(ID_ADD_LIGHT_SOURCE, {Press("Принять")});
    }
    void DrawWithJoint()
    {
        DrawTriangle();
        Command(ID_ADD_JOINT, {Press("Принять")});
    }
    void LoadCopierTexture() { Command(ID_LOAD_COPIER_TEXTURE, {File(kPicture)}); }
    // The triangle under the cursor as the popup menu's target.
    static void TargetTheTriangle()
    {
        g_HoveredPolygon = 1;
        g_PopupTargetValid = 1;
        g_DrawingColorR = 0.75;
        g_CurrentTexture = kPicture.string();
    }
    static void TextureTheTriangle()
    {
        g_PolygonTextured[0] = 1;
        g_PolygonTexture[0] = kPicture.string();
    }

    // ---------------------------------------------------------------------------
    // The palette and the drawing area under the user's hand

    CPoint InDrawing(int x, int y) const { return {dlg->m_DrawingRect.left + x, dlg->m_DrawingRect.top + y}; }
    void Click(CPoint at) const
    {
        using platform::test::MouseAction;
        platform::test::SendMouse(*dlg, MouseAction::Move, at);
        platform::test::SendMouse(*dlg, MouseAction::LeftDown, at);
        platform::test::SendMouse(*dlg, MouseAction::LeftUp, at);
    }
    void ClickPalette(int index) const { Click(dlg->m_ButtonRects[index].CenterPoint()); }
    void RightClick(CPoint at) const
    {
        using platform::test::MouseAction;
        platform::test::SendMouse(*dlg, MouseAction::Move, at);
        platform::test::SendMouse(*dlg, MouseAction::RightDown, at);
        platform::test::SendMouse(*dlg, MouseAction::RightUp, at);
    }
    // A side dragged and a corner clicked after it with the polygon tool,
    // away from the triangle, then saved: a polygon still being drawn, as
    // the file holds it.
    void DrawOpenPolygonAndSave()
    {
        using platform::test::MouseAction;
        platform::test::SendMouse(*dlg, MouseAction::Move, InDrawing(40, 40));
        platform::test::SendMouse(*dlg, MouseAction::LeftDown, InDrawing(40, 40));
        for (const int x : {60, 90, 120, 140})
            platform::test::SendMouse(*dlg, MouseAction::Move, InDrawing(x, 40), MK_LBUTTON);
        platform::test::SendMouse(*dlg, MouseAction::LeftUp, InDrawing(140, 40));
        Click(InDrawing(140, 110));
        ASSERT_EQ(g_PolygonInProgress, 1);
        dlg->OnSave();
        ASSERT_EQ(g_DocumentModified, 0);
    }
    // The palette pressed back to `before`, so that what its buttons set
    // besides their states (the modes of the renderer, the projection) is
    // undone with them.
    void PressPaletteBackTo(const PaletteStates& before) const
    {
        for (const PaletteButton& button : PaletteButtons()) {
            if (button.state == nullptr || g_Palette.*button.state == before.*button.state)
                continue;
            if (button.IsToggle() || before.*button.state == BUTTON_DOWN)
                ClickPalette(button.index);
        }
    }
    // The palette position where it has nothing to act on: in a new project
    // and in a saved one with nothing selected or drawn but not finished, the
    // window it opens closed. A plane or a projection not chosen yet is
    // chosen first: that only turns the view, which asks nothing.
    void RunPaletteWhereNothingToActOn(int index)
    {
        static const std::set<int> kTurnsTheView = {PALETTE_PLANE_YZ, PALETTE_PLANE_ZX, PALETTE_PERSPECTIVE};
        static const std::set<int> kOpensAWindow = {PALETTE_DRAWING_COLOR, PALETTE_BACKGROUND_COLOR, PALETTE_TEXTURE};
        for (const bool filed : {false, true}) {
            SCOPED_TRACE("palette position " + std::to_string(index) +
                         (filed ? ", nothing to act on in a saved document" : ", nothing to act on in a new document"));
            if (filed)
                ASSERT_NO_FATAL_FAILURE(OpenFiled(DOC_PROJECT, [] { DrawTriangle(); }));
            else
                ASSERT_NO_FATAL_FAILURE(StartNew(DOC_PROJECT));
            const PaletteStates before = g_Palette;
            if (kTurnsTheView.contains(index)) {
                ClickPalette(index);
                EXPECT_FALSE(LeavingAsks(*dlg)) << "a view turned";
                // A view turned is no change of the document, though a save writes it.
                (filed ? opened.form : newForms[DOC_PROJECT]) = WrittenNow().value_or("");
            }
            const std::vector<UserStep> closed = {Escape()};
            CheckAfter([this, index] { ClickPalette(index); }, kOpensAWindow.contains(index) ? closed
                                                                                           : std::vector<UserStep>{},
                       false);
            PressPaletteBackTo(before);
        }
    }

    std::vector<Case> Cases();
    std::map<UINT, BareAnswer> BareAnswers();

    fs::path folder;
    fs::path startFolder;
    std::map<int, std::string> newForms;
    struct {
        std::string path, file, form;
    } opened;
};

std::map<UINT, CommandMarkTest::BareAnswer> CommandMarkTest::BareAnswers()
{
    const auto both = [](std::vector<UserStep> steps) { return BareAnswer{steps, steps}; };
    const BareAnswer closed = both({Escape()});
    const BareAnswer told = both({Enter()});  // a box saying there is nothing to act on
    return {
        {ID_OPEN_PROJECT, closed},
        {ID_OPEN_CONTROLLED_OBJECT, closed},
        {ID_OPEN_AUTONOMOUS_OBJECT, closed},
        {ID_OPEN_STATIC_OBJECT, closed},
        {ID_SAVE, {{Escape()}, {}}},
        {ID_SAVE_AS, closed},
        {ID_INSERT_CONTROLLED_OBJECT, closed},
        {ID_INSERT_AUTONOMOUS_OBJECT, closed},
        {ID_INSERT_STATIC_OBJECT, closed},
        {ID_CHANGE_DOCUMENT_KIND, both({Press("Закрыть")})},
        {ID_CREATE_LABEL, {{}, {Press("Отменить")}}},
        {ID_PARAMETERS, both({In("Параметры", Escape())})},
        {ID_CHANGE_LAST_POLYGON_FRONT, {{}, {}, false, true}},
        {ID_CREATE_MIRROR_HALF, {{Enter()}, {Escape()}}},
        {ID_DELETE_MIRROR_HALF, told},
        {ID_TOGGLE_INSERT_STATUS, told},
        {ID_ADD_JOINT, closed},
        {ID_FIX_NEUTRAL_POSE, {{}, {}, true, true}},
        {ID_SET_NEUTRAL_POSE, told},
        {ID_FIX_POSE, told},
        {ID_GENERATE_OPENGL_CODE, told},
        {ID_BUILD_PROJECT, both({Press("Закрыть")})},
        {ID_MATERIAL, closed},
        {ID_EDITOR_LAMPS, closed},
        {ID_TEXTURE_PROPERTIES, closed},
        {ID_SHAPE_PROPERTIES, closed},
        {ID_LIGHT_SOURCE_PROPERTIES, told},
        {ID_SHADOW_PROPERTIES, closed},
        {ID_OBJECT_PROPERTIES, closed},
        {ID_WEAPON_PROPERTIES, closed},
        {ID_CHOOSE_TEXTURE, closed},
        {ID_LOAD_COPIER_TEXTURE, closed},
        {ID_BIND_COPIER_TEXTURE, told},
        {ID_AUTO_TEXTURE_COORDINATES, told},
        {ID_CREATE_ANIMATED_TEXTURE_TEMPLATE, both({Press("Закрыть")})},
        {ID_CHOOSE_SHOT_TEXTURE, closed},
        {ID_CHOOSE_EXPLOSION_TEXTURE, closed},
        {ID_CHOOSE_FLASH_TEXTURE, closed},
        {ID_ADD_LIGHT_SOURCE, {{Escape()}, {Escape()}, true, true}},
        {ID_GAME_SETTINGS, both({In("Настройки игры", Escape())})},
        {ID_CONTROL_PARAMETERS, both({In("Параметры управления", Press("Закрыть"))})},
        {ID_AUTONOMOUS_MOTION, told},
        {ID_SHOW_STATISTICS, told},
        {ID_RUN_TEST_MODE, told},
        // The panel's item chosen last holds a file.
        {ID_PANEL_INSERT, closed},
        {ID_PANEL_OPEN, closed},
    };
}

std::vector<CommandMarkTest::Case> CommandMarkTest::Cases()
{
    static constexpr char kMotionTitle[] = "Движение автономного объекта: (object).";
    constexpr int P = DOC_PROJECT, C = DOC_CONTROLLED_OBJECT, A = DOC_AUTONOMOUS_OBJECT, S = DOC_STATIC_OBJECT;
    const auto triangle = [] { DrawTriangle(); };
    const auto selected = [] { SelectAll(); };
    const auto changedByHand = [] {
        g_PointX[1] += 5.0;
        g_DocumentModified = 1;
    };
    const auto targeted = [] { TargetTheTriangle(); };
    // A comparing command keeps the form it wrote.
    const auto keepTheForm = [this] { Command(ID_OBJECT_PROPERTIES, {Press("Принять")}); };
    const auto textured = [] {
        DrawTriangle();
        TextureTheTriangle();
    };
    const auto withStatic = [this] { DrawWithStaticObject(); };
    const auto withControlled = [this] { DrawWithControlledObject(); };
    const auto withAutonomous = [this] { DrawWithAutonomousObject(); };
    const auto withLight = [this] { DrawWithLight(); };
    const auto withJoint = [this] { DrawWithJoint(); };
    const auto litFloor = [this] {
        AddPolygon({{{-50, -40, -50}, {50, -40, -50}, {50, -40, 50}, {-50, -40, 50}}});
        Command(ID_ADD_LIGHT_SOURCE, {Press("Принять")});
    };
    return {
        {"Новый проект", ID_NEW_PROJECT, P, triangle, nullptr, {}, false},
        {"Новый управляемый объект", ID_NEW_CONTROLLED_OBJECT, P, triangle, nullptr, {}, false},
        {"Новый автономный объект", ID_NEW_AUTONOMOUS_OBJECT, P, triangle, nullptr, {}, false},
        {"Новый неподвижный объект", ID_NEW_STATIC_OBJECT, P, triangle, nullptr, {}, false},
        {"Открыть проект", ID_OPEN_PROJECT, P, nullptr, nullptr, {File(ObjectFile(P))}, false},
        {"Открыть управляемый объект", ID_OPEN_CONTROLLED_OBJECT, P, nullptr, nullptr, {File(ObjectFile(C))}, false},
        {"Открыть автономный объект", ID_OPEN_AUTONOMOUS_OBJECT, P, nullptr, nullptr, {File(ObjectFile(A))}, false},
        {"Открыть неподвижный объект", ID_OPEN_STATIC_OBJECT, P, nullptr, nullptr, {File(ObjectFile(S))}, false},
        {"Сохранить", ID_SAVE, P, triangle, changedByHand, {}, false},
        {"Сохранить как", ID_SAVE_AS, P, triangle, changedByHand, {File(folder / "saved as.orv")}, false},
        {"Вставить управляемый объект", ID_INSERT_CONTROLLED_OBJECT, P, triangle, nullptr,
         {File(ObjectFile(C)), Press("Принять")}, true},
        {"Вставить автономный объект", ID_INSERT_AUTONOMOUS_OBJECT, P, triangle, nullptr,
         {File(ObjectFile(A)), Press("Принять")}, true},
        {"Вставить неподвижный объект", ID_INSERT_STATIC_OBJECT, P, triangle, nullptr,
         {File(ObjectFile(S)), Press("Принять")}, true},
        {"Сменить статус", ID_CHANGE_DOCUMENT_KIND, P, triangle, nullptr, {Press("Неподвижный объект")}, true},
        {"Создать этикетку, saved with the document", ID_CREATE_LABEL, P, triangle, nullptr, {Press("Сохранить")},
         false},
        {"Создать этикетку in a document never saved, its save cancelled", ID_CREATE_LABEL, P, triangle, nullptr,
         {Press("Сохранить"), Escape()}, true, false},
        {"Параметры", ID_PARAMETERS, P, triangle, nullptr, {In("Параметры", Press("Принять"))}, false},

        {"Копировать", ID_COPY, P, triangle, selected, {}, false},
        {"Вставить", ID_PASTE, P, triangle, [this] { SelectAll(), dlg->OnCopy(); }, {}, true},
        {"Удалить", ID_DELETE_SELECTION, P, triangle, selected, {Press("Да")}, true},
        {"Снять выделение", ID_CLEAR_SELECTION, P, triangle, selected, {}, false},
        {"Снять выделение with nothing selected", ID_CLEAR_SELECTION, P, triangle, nullptr, {}, false},
        {"Скрыть", ID_HIDE_SELECTION, P, triangle, selected, {}, true},
        {"Зеркало по X", ID_MIRROR_X, P, triangle, selected, {}, true},
        {"Зеркало по Y", ID_MIRROR_Y, P, triangle, selected, {}, true},
        {"Зеркало по Z", ID_MIRROR_Z, P, [] { DrawTriangle(), g_PointZ[2] = 30.0; }, selected, {}, true},
        {"Изменить фронт выделенных полигонов", ID_CHANGE_SELECTED_FRONTS, P, triangle, selected, {}, true},
        {"Изменить фронт последнего полигона", ID_CHANGE_LAST_POLYGON_FRONT, P, triangle, nullptr, {}, true},
        {"Удалить неподвижный объект", ID_DELETE_STATIC_OBJECT, P, withStatic, [] { g_SelectedStaticObject = 0; },
         {Press("Да")}, true},

        {"Окружность", ID_DRAW_CIRCLE, P, triangle, nullptr, {}, false},
        {"Шар", ID_DRAW_BALL, P, triangle, nullptr, {}, false},
        {"Цилиндр", ID_DRAW_CYLINDER, P, triangle, nullptr, {}, false},
        {"Прямоугольник", ID_DRAW_RECTANGLE, P, triangle, nullptr, {}, false},
        {"Стена", ID_DRAW_WALL, P, triangle, nullptr, {}, false},

        {"Показать / скрыть скрытые полигоны", ID_SHOW_HIDDEN_POLYGONS, P, triangle, nullptr, {}, false},
        {"Отмена скрытия полигонов", ID_CANCEL_HIDING, P,
         [] { DrawTriangle(), g_PolygonHidden[0] = HIDDEN; }, nullptr, {}, true},
        {"Показать / скрыть треугонуляцию", ID_TOGGLE_TRIANGULATION, P, triangle, nullptr, {}, false},
        {"Показать / скрыть треугонуляцию NO", ID_TOGGLE_STATIC_TRIANGULATION, P, withStatic, nullptr, {}, false},
        {"Обновить треугонуляцию", ID_UPDATE_TRIANGULATION, P, triangle, nullptr, {}, false},
        {"Подсветка фронта", ID_TOGGLE_FRONT_HIGHLIGHT, P, triangle, nullptr, {}, false},
        {"Только фронт", ID_SHOW_FRONT_ONLY, P, triangle, nullptr, {}, false},
        {"Сетка полигонов", ID_SHOW_POLYGON_GRID, P, triangle, nullptr, {}, false},
        {"Текстура копира", ID_SHOW_HIDE_COPIER_TEXTURE, P, triangle, [this] { LoadCopierTexture(); }, {}, false},
        {"Текстурные ячейки", ID_SHOW_TEXTURE_CELLS, P, triangle, nullptr, {}, false},
        {"Показать / скрыть освещения", ID_SHOW_LIGHTING, P, triangle, nullptr, {}, false},
        {"Показать / скрыть неподвижные объекты", ID_SHOW_STATIC_OBJECTS, P, withStatic, nullptr, {}, false},
        {"Создать зеркальную половину", ID_CREATE_MIRROR_HALF, P, triangle, nullptr,
         {Press("Создать зеркало по X+")}, true},
        {"Удалить зеркальную половину", ID_DELETE_MIRROR_HALF, P, triangle,
         [this] {
             Command(ID_CREATE_MIRROR_HALF, {Press("Создать зеркало по X+")});
             dlg->OnSave();
         },
         {Press("Да")}, true},
        {"Устранить разбежность координат", ID_ELIMINATE_COORDINATE_DISCREPANCY, P,
         [] { DrawTriangle(), g_PointX[2] = g_PointX[1] + 0.05, g_PointY[2] = g_PointY[1]; }, nullptr, {}, true},
        {"Устранить разбежность координат without polygons", ID_ELIMINATE_COORDINATE_DISCREPANCY, P, nullptr,
         nullptr, {}, false},
        {"Вырез по выделению", ID_CUT_BY_SELECTION, P,
         [] {
             AddPolygon({Square(g_ViewCenterX - 50, g_ViewCenterY - 50, 100)});
             AddPolygon({{{g_ViewCenterX, g_ViewCenterY - 20, -5},
                          {g_ViewCenterX, g_ViewCenterY - 20, 5},
                          {g_ViewCenterX, g_ViewCenterY + 10, 5}}});
         },
         [] {
             for (int slot = 5; slot < g_PointCount; ++slot)
                 g_PolygonSelected[slot] = MARK_SELECTED;
             g_AnyPolygonSelected = 1;
         },
         {}, true},
        {"Вырез по выделению with nothing selected", ID_CUT_BY_SELECTION, P, triangle, nullptr, {}, false},
        {"Удалить точки привязок", ID_DELETE_SNAP_POINTS, P, triangle,
         [] { g_SnapPointCount = 1, g_SnapPointX[1] = 5.0; }, {Press("Да")}, false},
        {"Удалить автономно управляемые объекты", ID_DELETE_AUTONOMOUS_OBJECTS, P, withAutonomous, nullptr,
         {Press("Да")}, true},
        {"Удалить управляемыей объект", ID_DELETE_CONTROLLED_OBJECT, P, withControlled, nullptr, {Press("Да")},
         true},
        {"Удалить неподвижные объекты", ID_DELETE_STATIC_OBJECTS, P, withStatic, nullptr, {Press("Да")}, true},
        {"Смена статуса неподвижного объекта", ID_TOGGLE_INSERT_STATUS, P, triangle, nullptr, {Enter()}, false},
        {"Добавить шарнир", ID_ADD_JOINT, A, triangle, nullptr, {Press("Принять")}, true},
        {"Связать остов", ID_LINK_SKELETON, A, withJoint, nullptr, {}, false},
        {"Удалить шарниры", ID_DELETE_JOINTS, A, withJoint, nullptr, {Press("Да")}, true},
        {"Связать выделеное с шарниром", ID_BIND_SELECTION_TO_JOINT, A, withJoint,
         [] { SelectAll(), g_BindJoint = 0; }, {}, true},
        {"Зафиксировать нейтральную позицию", ID_FIX_NEUTRAL_POSE, A, withJoint, nullptr, {}, true},
        {"Установить в нейтральную позицию", ID_SET_NEUTRAL_POSE, A,
         [this] { DrawWithJoint(), dlg->OnFixNeutralPose(), g_SkeletonAtNeutral = 0; }, nullptr, {}, true},
        {"Зафиксировать позицию", ID_FIX_POSE, A, [this] { DrawWithJoint(), dlg->OnFixNeutralPose(); },
         [this] { g_SelectedJoint = 0, Command(ID_FIX_POSE, {Enter()}); }, {Enter()}, true},
        {"Удалить границы движения обыекта", ID_DELETE_MOTION_BOUNDS, P,
         [this] {
             DrawWithAutonomousObject();
             g_BoundCount[0] = 1;
             g_BoundEndX[1][0] = 40.0;
         },
         [] { g_CurrentAutonomousObject = 0; }, {Press("Да")}, true},
        {"Удалить все боксы взглядов", ID_DELETE_VIEW_BOXES, P,
         [] { DrawTriangle(), g_LastViewBoxGroup = 0, g_LastViewBox[0] = 0; }, nullptr, {Press("Да")}, true},
        {"Показать / скрыть все боксы взглядов", ID_SHOW_VIEW_BOXES, P, triangle, nullptr, {}, false},
        {"Закончить бокс", ID_FINISH_VIEW_BOX, P,
         [] { DrawTriangle(), g_LastViewBoxGroup = 0, g_LastViewBox[0] = 0; },
         [] { g_CurrentViewBoxGroup = g_NextViewBoxGroup = 0; }, {}, false},
        // First: a project is where it has nothing to act on.
        {"Установить точку вспышки in a project", ID_SET_FLASH_POINT, P, triangle, nullptr, {}, false},
        {"Установить точку вспышки", ID_SET_FLASH_POINT, C, triangle, nullptr, {}, true},
        {"Генерировать код OpenGL", ID_GENERATE_OPENGL_CODE, P, triangle, nullptr, {Enter()}, false},
        {"Собрать проект", ID_BUILD_PROJECT, P, triangle, nullptr, {Press("Закрыть")}, false},

        {"Материал", ID_MATERIAL, P, triangle, nullptr, {Press("Включить прозрачность"), Press("Принять")}, false},
        {"Лампы подсветки чертежа", ID_EDITOR_LAMPS, P, triangle, nullptr, {Press("Принять")}, false},
        {"Свойства текстуры", ID_TEXTURE_PROPERTIES, P, triangle, nullptr,
         {Press("Сверху вниз"), Press("Принять")}, false},
        {"Свойства фигуры", ID_SHAPE_PROPERTIES, P, triangle, nullptr, {Press("Принять")}, false},
        {"Источника света", ID_LIGHT_SOURCE_PROPERTIES, P, withLight, nullptr,
         {Press("Да"), Type(0, "1234"), Press("Принять")}, true},
        {"Источника света, a name the document's letters lack", ID_LIGHT_SOURCE_PROPERTIES, P, withLight,
         [] { g_LightSource[0].Name = "Свет 日"; }, {Press("Да"), Press("Принять")}, true},
        {"Теней", ID_SHADOW_PROPERTIES, P, triangle, nullptr, {Press("Принять")}, false},
        {"Свойства → Объекта", ID_OBJECT_PROPERTIES, P, withControlled, nullptr, {Type(0, "2"), Press("Принять")},
         true},
        {"Свойства → Объекта, accepted as it opened", ID_OBJECT_PROPERTIES, P, withControlled, nullptr,
         {Press("Принять")}, false},
        {kOtherWindowCase, ID_OBJECT_PROPERTIES, P, withControlled, nullptr, {Press("Принять")}, false},
        {kTurnedViewCase, ID_OBJECT_PROPERTIES, P, withControlled,
         [this, keepTheForm] { keepTheForm(), dlg->SelectDrawingPlane(PLANE_YZ); }, {Press("Принять")}, false},
        {"Свойства → Объекта, accepted as it opened, the first command after a save", ID_OBJECT_PROPERTIES, P,
         withControlled, [this, keepTheForm, changedByHand] { keepTheForm(), changedByHand(), dlg->OnSave(); },
         {Press("Принять")}, false},
        {"Шарнира", ID_JOINT_PROPERTIES, A, withJoint, nullptr, {Press("Замкнутый цикл"), Press("Принять")}, true},
        {"Оружия", ID_WEAPON_PROPERTIES, P, withControlled, nullptr, {Press("Принять")}, false},

        {"Выбрать текстуру", ID_CHOOSE_TEXTURE, P, triangle, nullptr, {File(kPicture)}, false},
        {"Вывод текстуры копира", ID_LOAD_COPIER_TEXTURE, P, triangle, nullptr, {File(kPicture)}, false},
        {"Связать текстуру копира с чертежом", ID_BIND_COPIER_TEXTURE, P, triangle,
         [this] { LoadCopierTexture(); }, {}, false},
        {"Автогенерация текстурных координат", ID_AUTO_TEXTURE_COORDINATES, P, triangle,
         [this] { LoadCopierTexture(); }, {Press("Да")}, true},
        {"Создать шаблон анимированной текстуры", ID_CREATE_ANIMATED_TEXTURE_TEMPLATE, P, triangle, nullptr,
         {Press("Закрыть")}, false},
        {"Выбрать текстуру для выстрела", ID_CHOOSE_SHOT_TEXTURE, P, withControlled, nullptr, {File(kPicture)},
         true},
        {"Выбрать текстуру для анимации разрыва", ID_CHOOSE_EXPLOSION_TEXTURE, P, withControlled, nullptr,
         {File(kPicture), Enter()}, true},
        {"Выбрать текстуру для вспышки", ID_CHOOSE_FLASH_TEXTURE, P, withControlled, nullptr, {File(kPicture)},
         true},
        {"Обнулить текстуры анимации разрыва", ID_CLEAR_EXPLOSION_TEXTURES, P,
         [this] {
             DrawWithControlledObject();
             Command(ID_CHOOSE_EXPLOSION_TEXTURE, {File(kPicture), Enter()});
         },
         nullptr, {}, true},

        {"Добавить источник света", ID_ADD_LIGHT_SOURCE, P, triangle, nullptr, {Press("Принять")}, true},
        {"Удалить источник света", ID_DELETE_LIGHT_SOURCE, P, withLight, [] { g_SelectedLightSource = 0; },
         {Press("Да")}, true},
        {"Удалить все источники света", ID_DELETE_ALL_LIGHT_SOURCES, P, withLight, nullptr, {Press("Да")}, true},
        {"Создать карту освещения", ID_CREATE_LIGHTMAP, P, litFloor, nullptr, {}, true},
        {"Тест карты освещения", ID_TEST_LIGHTMAP, P, litFloor, nullptr, {}, true},

        {"Настройки игры", ID_GAME_SETTINGS, P, triangle, nullptr,
         {In("Настройки игры", Press("Включить сглаживание")), In("Настройки игры", Press("Принять"))}, true},
        // The build's "Да" saves the project with its new lightmap while the dialog is up.
        {"Настройки игры, closed after a build ended in it and saved the project", ID_GAME_SETTINGS, P, litFloor,
         [this] {
             Command(ID_CREATE_LIGHTMAP);
             WaitForLightmapBuild();
             dlg->OnSave();
             // A build of other texels, saved while it runs.
             Command(ID_TEST_LIGHTMAP);
             dlg->OnSave();
         },
         {In(kReplaceQuestion.c_str(), Press("Да")), In("Настройки игры", Escape())}, false},
        {"Параметры управления", ID_CONTROL_PARAMETERS, P, triangle, nullptr,
         {In("Параметры управления", Press("Максимальное")), In("Параметры управления", Press("Принять"))}, true},
        {"Движение автономного объекта", ID_AUTONOMOUS_MOTION, P, withAutonomous,
         [] { g_CurrentAutonomousObject = 0; },
         {In(kMotionTitle, Press("Рукопашная")), In(kMotionTitle, Press("Принять"))},
         true},

        {"Показать статистику", ID_SHOW_STATISTICS, P, triangle, nullptr, {Enter()}, false},
        {"Запустить в тестовом режиме", ID_RUN_TEST_MODE, P, triangle, nullptr, {Enter()}, false},

        {"Panel_Obekt → Вставить", ID_PANEL_INSERT, P, triangle,
         [this] {
             g_PanelFilePath[0] = ObjectFile(S).string();
             g_PanelFileName[0] = ObjectFile(S).filename().string();
             g_PanelMenuItem = 1;
         },
         {Press("Принять")}, true},
        {"Panel_Obekt → Открыть", ID_PANEL_OPEN, P, triangle,
         [this] {
             g_PanelFilePath[0] = ObjectFile(S).string();
             g_PanelFileName[0] = ObjectFile(S).filename().string();
             g_PanelMenuItem = 1;
         },
         {}, false},
        {"Прозрачность панели", ID_PANEL_TRANSPARENCY, P, triangle, nullptr, {}, false},
        {"Подписи", ID_PANEL_CAPTIONS, P, triangle, nullptr, {}, false},

        {"Обновить парамераметры наложения текстуры", ID_UPDATE_MAPPING_PARAMETERS, P, triangle, targeted,
         {Press("Да")}, true},
        {"Обновить цвет полигона", ID_UPDATE_POLYGON_COLOR, P, triangle, targeted, {}, true},
        {"Обновить цвет выделеных полигонов", ID_UPDATE_SELECTED_POLYGONS_COLOR, P, triangle,
         [] { SelectAll(), TargetTheTriangle(); }, {}, true},
        {"Копировать текстуру", ID_COPY_TEXTURE, P, textured, targeted, {}, false},
        {"Копировать параметры наложения", ID_COPY_MAPPING_PARAMETERS, P, textured, targeted, {Enter()},
         false},
        {"Копировать цвет полигона", ID_COPY_POLYGON_COLOR, P, triangle, targeted, {Press("Принять")}, false},
        {"Копировать все", ID_COPY_ALL, P, textured, targeted, {Enter(), Press("Принять")}, false},
        {"Текстурировать", ID_TEXTURE_POLYGON, P, triangle, targeted, {}, true},
        {"Текстурировать выделеные полигоны", ID_TEXTURE_SELECTED_POLYGONS, P, triangle,
         [] { SelectAll(), TargetTheTriangle(); }, {}, true},
        // Last: the panels stay as they are left.
        {"Проводник", ID_EXPLORER_PANEL, P, triangle, nullptr, {}, false},
        {"Размерность", ID_DIMENSION_PANEL, P, triangle, nullptr, {}, false},
        {"Панель объектов", ID_OBJECTS_PANEL, P, triangle, nullptr, {}, false},
    };
}

TEST_F(CommandMarkTest, EveryCommandMarksTheDocumentChangedExactlyWhenASaveWouldWriteOtherwise)
{
    const std::vector<Case> cases = Cases();
    const std::map<UINT, BareAnswer> bare = BareAnswers();
    std::set<UINT> covered;
    for (const Case& c : cases) {
        Run(c);
        if (covered.insert(c.command).second)
            RunWhereNothingToActOn(c, bare.contains(c.command) ? bare.at(c.command) : BareAnswer{});
    }
    for (const MenuCommand& row : EditorMenuCommands())
        EXPECT_TRUE(row.handler == nullptr || covered.contains(row.id))
            << row.menu << " → " << row.text << " has no case";
}

// Every palette position against the changed mark, as every command: where
// it changes what a save writes (leaving asks) and where it has nothing to
// act on (leaving asks nothing, a save writes the file's bytes); with the
// question that closes the polygon being drawn, whichever press asks it.
TEST_F(CommandMarkTest, EveryPaletteButtonMarksTheDocumentChangedExactlyWhenASaveWouldWriteOtherwise)
{
    struct PaletteCase {
        const char* name;
        std::function<void()> prepare;  // in a saved project of one triangle
        std::function<void()> press;
        std::vector<UserStep> steps;
        bool changes;
    };
    const auto drawing = [this] { DrawOpenPolygonAndSave(); };
    const auto palette = [this](int index) { return [this, index] { ClickPalette(index); }; };
    const PaletteCase kCases[] = {
        {"Установить в плоскость YZ, the polygon being drawn closed on Да", drawing, palette(PALETTE_PLANE_YZ),
         {Press("Да")}, true},
        {"Установить в плоскость ZX, the polygon being drawn closed on Да", drawing, palette(PALETTE_PLANE_ZX),
         {Press("Да")}, true},
        {"Установить в плоскость YX, the polygon being drawn closed on Да",
         [this] { ClickPalette(PALETTE_PLANE_YZ), DrawOpenPolygonAndSave(); }, palette(PALETTE_PLANE_YX),
         {Press("Да")}, true},
        {"Установить в плоскость YZ, the polygon being drawn kept on Нет", drawing, palette(PALETTE_PLANE_YZ),
         {Press("Нет")}, false},
        {"Цвет фона, another colour chosen", nullptr, palette(PALETTE_BACKGROUND_COLOR), {Color(RGB(200, 100, 50))},
         true},
        {"Отменить, the polygon being drawn taken back", drawing, palette(PALETTE_UNDO), {}, true},
        {"the pan tool's right press on the polygon being drawn, closed on Да",
         [this] { DrawOpenPolygonAndSave(), ClickPalette(PALETTE_PAN); }, [this] { RightClick(InDrawing(200, 150)); },
         {Press("Да")}, true},
        {"Выделить рамкой, a click while the polygon is being drawn, closed on Да",
         [this] { DrawOpenPolygonAndSave(), ClickPalette(PALETTE_FRAME_SELECT_TOOL); },
         [this] { Click(InDrawing(200, 150)); }, {Press("Да")}, true},
    };
    for (const PaletteCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenFiled(DOC_PROJECT, [] { DrawTriangle(); }));
        if (c.prepare)
            ASSERT_NO_FATAL_FAILURE(c.prepare());
        ASSERT_EQ(g_DocumentModified, 0);
        CheckAfter(c.press, c.steps, c.changes);
    }
    for (const PaletteButton& button : PaletteButtons())
        RunPaletteWhereNothingToActOn(button.index);
    for (int index = PALETTE_DIMENSION_FIELD_1; index <= PALETTE_DIMENSION_FIELD_4; ++index)
        RunPaletteWhereNothingToActOn(index);
}

// A press in the drawing area, and the drag it starts, or a turn of the
// wheel there, make leaving ask only where a save would now write
// otherwise, as a command does.
TEST_F(CommandMarkTest, APressOrAWheelTurnInTheDrawingAreaAsksOnLeavingOnlyWhereASaveWouldWriteOtherwise)
{
    enum class Input { Click, Wheel, ClickThenTurnedView };
    struct InputCase {
        const char* name;
        std::function<void()> choose;  // the tool, and what it acts on
        Input input;
        std::vector<UserStep> steps;
        bool changesNew, changesSaved;  // a new document has no point to select
    };
    const auto selectAll = [] {
        g_CurrentTool = TOOL_MOVE_POINT;
        SelectAll();
        for (int i = 1; i <= g_PointCount; ++i)
            g_PointSelected[i] = MARK_SELECTED;
    };
    const InputCase kCases[] = {
        {"Стена, a click answered Нет", [this] { Command(ID_DRAW_WALL); }, Input::Click, {Press("Нет")}, false, false},
        {"the polygon tool a document starts with, a click", [] { ASSERT_EQ(g_CurrentTool, TOOL_POLYGON); },
         Input::Click, {}, true, true},
        {"the vertex tool, the wheel over nothing selected", [] { g_CurrentTool = TOOL_MOVE_POINT; }, Input::Wheel,
         {}, false, false},
        {"the vertex tool, the wheel over the selection", selectAll, Input::Wheel, {}, false, true},
        // The drag's comparison is settled at its release, before the view
        // it was written with turns.
        {"the frame selection, a click, then the view turned", [] { g_CurrentTool = TOOL_FRAME_SELECT; },
         Input::ClickThenTurnedView, {}, false, false},
    };
    // A right-button drag of the view's rotation, as a hand makes it.
    const auto turnView = [this](CPoint from) {
        using platform::test::MouseAction;
        g_ViewTool = VIEW_ROTATE;
        platform::test::SendMouse(*dlg, MouseAction::RightDown, from);
        for (int step = 1; step <= 3; ++step)
            platform::test::SendMouse(*dlg, MouseAction::Move, from + CPoint(10 * step, 4 * step));
        platform::test::SendMouse(*dlg, MouseAction::RightUp, from + CPoint(30, 12));
    };
    for (const InputCase& c : kCases) {
        for (const bool filed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (filed ? ", in a saved document" : ", in a new document"));
            if (filed)
                ASSERT_NO_FATAL_FAILURE(OpenFiled(DOC_PROJECT, [] { DrawTriangle(); }));
            else
                ASSERT_NO_FATAL_FAILURE(StartNew(DOC_PROJECT));
            c.choose();
            const CPoint at(dlg->m_DrawingRect.left + 200, dlg->m_DrawingRect.top + 150);
            Playing(c.steps, [this, at, &c] {
                using platform::test::MouseAction;
                platform::test::SendMouse(*dlg, MouseAction::Move, at);
                if (c.input == Input::Wheel) {
                    platform::test::SendMouse(*dlg, MouseAction::Wheel, at, 0, 120);
                    return;
                }
                platform::test::SendMouse(*dlg, MouseAction::LeftDown, at);
                platform::test::SendMouse(*dlg, MouseAction::LeftUp, at);
            });
            const bool otherwise = SaveWouldWriteOtherwise();
            EXPECT_EQ(otherwise, filed ? c.changesSaved : c.changesNew) << "what the input did";
            if (c.input == Input::ClickThenTurnedView)
                turnView(at);  // no change of the document, though a save writes the view
            EXPECT_EQ(LeavingAsks(*dlg), otherwise) << "the changed mark";
            g_DocumentModified = 0;
        }
    }
}

}  // namespace
