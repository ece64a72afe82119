// The menus as a user meets them: every item that can be chosen runs its own
// handler, and the items whose handler is not built yet are grayed and can
// not be chosen.
#include "MainWindowFixture.h"
#include "documents/DocumentFile.h"
#include "documents/Smenit_Statys.h"
#include "documents/Save_Etiketka.h"
#include "documents/Svoistva_Obekta.h"
#include "export/BuildProject.h"
#include "export/Nastr_Igri.h"
#include "export/Sobrat_Proekt.h"
#include "shell/GeometryTables.h"
#include "export/Ypravlenie.h"
#include "geometry/Soistva_Figyri.h"
#include "geometry/Zerkalnay_polovina.h"
#include "materials/Shablon_Anim_Textyr.h"
#include "materials/Soistva_Kart_Osveshenia.h"
#include "materials/Svet.h"
#include "materials/Svoistvo_Mat.h"
#include "materials/Svoistva_Tekstyra.h"
#include "platform/qt/CommonDialogs.h"
#include "platform/qt/Menu.h"
#include "platform/qt/testing/ModalDriver.h"
#include "resources/EditorResources.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "shell/SceneRenderer.h"
#include "shell/Color_Ris.h"
#include "shell/Parametri.h"
#include "skeleton/Svoistva_Oryjiya.h"
#include "skeleton/Nem_Charnir.h"
#include "skeleton/Svoistvo_Charnir.h"
#include "support/DesktopOpenerStandIn.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr char kUntexturedMessage[] = "Данный полигон не текстурирован.";

// Where an item sits: the popups from the menu's top down, then its text.
using MenuPath = std::vector<std::string>;

// Joins the levels with " → " between them, so {"Файл", "Открыть", "Проект"} reads "Файл → Открыть
// → Проект"; an empty path gives an empty text.
std::string Describe(const MenuPath& path)
{
    std::string text;
    for (const auto& level : path)
        text += (text.empty() ? "" : " → ") + level;
    return text;
}

// Looks only at the direct items of `menu`, not into nested popups, and returns the first popup
// whose text matches. Commands with the same text are passed over; nullptr when nothing matches.
CMenu* FindPopup(const CMenu& menu, const std::string& text)
{
    for (const CMenu::Item& item : menu.Items())
        if (item.popup && item.text == text)
            return item.popup.get();
    return nullptr;
}

// The counterpart of FindPopup for commands: separators and popups are skipped, so only a leaf
// item can match. The result 0 also means "not found", and Choose treats it that way.
UINT FindCommandId(const CMenu& menu, const std::string& text)
{
    for (const CMenu::Item& item : menu.Items())
        if (!item.popup && !item.separator && item.text == text)
            return item.id;
    return 0;
}

// The paths of the commands of `menu` that can be chosen.
void CollectChoosable(const CMenu& menu, MenuPath& path, std::set<MenuPath>& out)
{
    // `path` always holds the texts from the top menu down to the current item. Each level pushes
    // one text and pops it before the next sibling, so the caller's path is unchanged on return.
    for (const CMenu::Item& item : menu.Items()) {
        // Separators push no text, so they never appear in a path.
        if (item.separator)
            continue;
        path.push_back(item.text);
        // A popup is walked whatever its own state. Only leaf commands are tested for being
        // choosable, and each is asked of the menu that directly holds it.
        if (item.popup)
            CollectChoosable(*item.popup, path, out);
        else if (menu.IsCommandChoosable(item.id))
            out.insert(path);
        // Undoing the push keeps sibling paths from growing: without it the second item of a popup
        // would carry the first item's text too.
        path.pop_back();
    }
}

// Remembers what each file dialog was asked to show before answering it.
class RecordingResponder : public ScriptedResponder {
public:
    // What one file dialog showed: whether it was an open dialog rather than a save dialog, and
    // the file name it started with.
    struct SeenFileDialog {
        bool open;
        std::string initialName;
    };
    // Records the dialog before passing it to the scripted answer. A cancelled dialog is therefore
    // recorded too, and ExpectLastFileDialog can still check it.
    bool OnFileDialog(CFileDialog& dialog) override
    {
        fileDialogs.push_back({dialog.IsOpenDialog(), dialog.InitialFileName()});
        return ScriptedResponder::OnFileDialog(dialog);
    }
    // Filled in the order the dialogs appeared and never cleared here, so it grows across cases.
    // Checks only look at its last entry.
    std::vector<SeenFileDialog> fileDialogs;
};

// Each test gets a started main window, a fresh project and its own scratch folder. The globals
// that the cases change are saved in SetUp and put back in TearDown.
class MenuCommandsTest : public MainWindowFixture {
protected:
    // Each step depends on the ones before it: the window must exist before OnNewProject, and the
    // flags are saved only after the new project has set them.
    void SetUp() override
    {
        // If the window fails to start, SetUp stops here instead of driving a missing window.
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        // The process id in the folder name keeps test processes that run at the same time from
        // sharing a folder.
        folder = fs::temp_directory_path() / ("ortavel-menus-" + std::to_string(::getpid()));
        // Clears anything left by an earlier run that had the same process id.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Every test starts from a fresh project. Cases such as "Сменить статус" expect
        // DOC_PROJECT without setting it.
        dlg->OnNewProject();
        // Saves the values in the order of switchedFlags; TearDown restores them by index, so the
        // two vectors must stay aligned.
        for (int* flag : switchedFlags)
            savedFlags.push_back(*flag);
        // The two panels and the editor folder are saved on their own because they are restored
        // differently from the flags.
        explorerWidth = g_ExplorerWidth;
        dimensionPanelShown = g_DimensionPanelShown;
        editorFolder = g_EditorFolder;
    }
    // The tables outlive the window: what the commands switched is switched
    // back for the tests that follow.
    void TearDown() override
    {
        // The panels are switched back through the window's own handlers rather than by writing
        // the globals, so whatever the handler changed in the window is reverted as well. One call
        // is relied on to bring the value back.
        if (g_ExplorerWidth != explorerWidth)
            dlg->OnExplorerPanel();
        if (g_DimensionPanelShown != dimensionPanelShown)
            dlg->OnDimensionPanel();
        // Writes back every flag that a case's arrange or handler may have changed, including the
        // current tool and the wireframe button.
        for (std::size_t k = 0; k < savedFlags.size(); ++k)
            *switchedFlags[k] = savedFlags[k];
        // The window closes before the save path is cleared and the folder is removed, so nothing
        // it does while closing reaches a deleted file.
        CloseMainWindow();
        // The Save case points the document at a file in the scratch folder; clearing the path
        // keeps later tests from saving there.
        g_DocumentHasPath = 0;
        g_SavePath.clear();
        // Some cases point the editor folder into the scratch folder, which is about to be
        // removed.
        g_EditorFolder = editorFolder;
        // Removed last, after everything that could write into it has finished.
        fs::remove_all(folder);
    }

    // Shows the popup of the menu bar that holds `path` and chooses the item
    // there, as a user would; the platform sends its command to the window.
    // `arrange` runs once the popup is expected. False when the item is not
    // there or nothing was sent.
    bool Choose(const MenuPath& path, const std::function<void()>& arrange)
    {
        // One CMenu is reused for every menu resource that is tried. DestroyMenu drops the
        // previous one before the next is loaded.
        CMenu bar;
        // The first resource whose top-level popups include `path.front()` wins. If none has it,
        // FindPopup below returns nullptr and the item counts as missing.
        for (const UINT menuId : {IDR_MAINMENU, IDR_PANEL_MENU, IDR_VIEW_MENU}) {
            bar.DestroyMenu();
            if (bar.LoadMenu(menuId) && FindPopup(bar, path.front()) != nullptr)
                break;
        }
        // `shown` is always the top-level popup, even for a nested item. It is the one tracked,
        // and the scripted answer picks the command id wherever it sits.
        CMenu* shown = FindPopup(bar, path.front());
        const CMenu* holder = shown;
        // The middle levels are submenu texts. For {"Lev_Kn", "Текстуры", "Копировать текстуру"}
        // the loop runs once (level 1) and stops at level 2 because 3 < 3 fails. A two-level path
        // skips the loop.
        for (std::size_t level = 1; holder != nullptr && level + 1 < path.size(); ++level)
            holder = FindPopup(*holder, path[level]);
        // A submenu that cannot be found gives id 0, the same as a command that cannot be found.
        const UINT id = holder != nullptr ? FindCommandId(*holder, path.back()) : 0;
        // Returning before `arrange` means a missing item queues no boxes or dialogs for the next
        // case.
        if (id == 0)
            return false;
        // The popup answer is queued first, and the boxes and dialogs that the handler will open
        // are queued after it by `arrange`.
        responder.ExpectPopupMenu(id);
        arrange();
        // Nonzero only when the platform sent a command to the window, which is the owner passed
        // here.
        return shown->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, dlg.get()) != FALSE;
    }

    // One menu item and what its handler does. `check` may be null; those cases rely on
    // AllConsumed to show that the handler opened the box or dialog that `arrange` queued.
    struct RoutedCase {
        MenuPath path;
        std::function<void()> arrange;  // the state and the boxes the handler meets
        std::function<void()> check;    // what only this handler does
    };

    // A display switch whose handler turns `flag` on from off.
    static RoutedCase Switch(MenuPath path, int& flag)
    {
        // The text is copied before `path` is moved into the result; reading path.back() after the
        // move would not be valid.
        const std::string text = path.back();
        // Both lambdas hold a reference to a global flag, so they stay valid for as long as the
        // test runs. Only the off-to-on direction is checked, and TearDown puts the flag back.
        return {std::move(path), [&flag] { flag = 0; }, [&flag, text] { EXPECT_EQ(flag, 1) << text; }};
    }
    // A switch of the solid view, which the wireframe view leaves alone.
    static RoutedCase SolidViewSwitch(MenuPath path, int& flag)
    {
        // Takes the plain Switch case and replaces only its arrange step; WireframeButton is in
        // switchedFlags, so TearDown restores it.
        RoutedCase routed = Switch(std::move(path), flag);
        routed.arrange = [&flag] {
            g_Palette.WireframeButton = BUTTON_UP;
            flag = 0;
        };
        return routed;
    }
    // A "Рисовать" shape item only chooses what the shape tool draws.
    static RoutedCase ShapeKindCase(const char* item, int kind)
    {
        // Always starts from a kind other than the expected one, so the check shows that the
        // handler set it. SHAPE_CIRCLE starts from SHAPE_BALL; every other kind starts from
        // SHAPE_CIRCLE.
        const int other = kind == SHAPE_CIRCLE ? SHAPE_BALL : SHAPE_CIRCLE;
        return {{"Рисовать", item}, [other] { g_ShapeKind = other; }, [kind] { EXPECT_EQ(g_ShapeKind, kind); }};
    }
    static RoutedCase NewDocument(const char* kind, int expected)
    {
        // The same pattern as ShapeKindCase: DOC_PROJECT starts from DOC_STATIC_OBJECT, every
        // other kind starts from DOC_PROJECT.
        const int other = expected == DOC_PROJECT ? DOC_STATIC_OBJECT : DOC_PROJECT;
        return {{"Файл", "Создать", kind},
                [other] {
                    g_DocumentKind = other;
                    g_DocumentModified = 0;  // nothing to ask about
                },
                [expected] { EXPECT_EQ(g_DocumentKind, expected); }};
    }
    // `pattern` is the file name the open dialog is expected to start with. The dialog is
    // cancelled, so no file is read.
    RoutedCase OpenDialog(const char* kind, const char* pattern)
    {
        return {{"Файл", "Открыть", kind},
                [this] {
                    g_DocumentModified = 0;  // nothing to ask about
                    responder.ExpectFileDialogCancel();
                },
                [this, pattern] { ExpectLastFileDialog(true, pattern); }};
    }
    // Sets up a project document before the handler runs, then cancels the dialog and checks the
    // open dialog's starting name.
    RoutedCase InsertDialog(const char* kind, const char* pattern)
    {
        return {{"Файл", "Вставить", kind},
                [this] {
                    g_DocumentKind = DOC_PROJECT;
                    responder.ExpectFileDialogCancel();
                },
                [this, pattern] { ExpectLastFileDialog(true, pattern); }};
    }
    // An ASSERT here returns only from this helper; the case that calls it goes on, and EveryItem…
    // carries on to the next case.
    void ExpectLastFileDialog(bool open, const std::string& initialName)
    {
        ASSERT_FALSE(responder.fileDialogs.empty());
        EXPECT_EQ(responder.fileDialogs.back().open, open);
        EXPECT_EQ(responder.fileDialogs.back().initialName, initialName);
    }

    // A triangle, selected, as the only polygon of the drawing.
    static void SelectOneTriangle()
    {
        // Slot 0 and slot kClosing mark polygon ends. Slots 1–3 are the triangle's points, and
        // slot 4 closes it, which is why g_PointCount counts 4 points for a triangle.
        constexpr int kClosing = 4;
        for (int slot = 0; slot <= kClosing; ++slot) {
            g_PolygonEnd[slot] = slot == 0 || slot == kClosing ? 1 : 0;
            // Slots 0 to 3 carry the selection mark; the closing slot does not.
            g_PolygonSelected[slot] = slot < kClosing ? MARK_SELECTED : MARK_NONE;
            g_PolygonHidden[slot] = 0;
        }
        g_PointCount = kClosing;
        // Without this flag the selection commands would meet a triangle that is marked selected
        // while the drawing reports no selection.
        g_AnyPolygonSelected = 1;
    }

    // The triangle of SelectOneTriangle, untextured and grey, as the popup
    // menu's target; the drawing colour differs from its colour.
    static void TargetOneTriangle()
    {
        SelectOneTriangle();
        // Points 1–3 are (0,0), (10,0) and (0,10), and point 4 repeats point 1 to close the
        // triangle. The mirror and front checks below compare against these values.
        const double xs[] = {0, 0, 10, 0, 0}, ys[] = {0, 0, 0, 10, 0};
        for (int slot = 0; slot <= g_PointCount; ++slot) {
            g_PointX[slot] = xs[slot], g_PointY[slot] = ys[slot], g_PointZ[slot] = 0.0;
            // The triangle is red 0.5 and the drawing colour is 0.75, so a colouring handler
            // leaves a visible change in point 1.
            g_PointColorR[slot] = 0.5;
        }
        g_PolygonTextured[0] = 0;
        // Makes polygon 1 the one under the cursor and marks that target as valid for the popup
        // commands.
        g_HoveredPolygon = 1;
        g_PopupTargetValid = 1;
        g_DrawingColorR = 0.75;
    }
    // Undoes TargetOneTriangle together with whatever the texture and selection commands added, so
    // the next case starts with an empty drawing.
    static void ForgetTarget()
    {
        for (int slot = 0; slot <= g_PointCount; ++slot)
            g_PolygonSelected[slot] = MARK_NONE;
        g_PolygonTextured[0] = 0;
        g_PolygonTexture[0].clear();
        g_PolygonImage[0] = nullptr;
        g_PointCount = 0;
        g_PopupTargetValid = 0;
        g_HoveredPolygon = -1;
        g_AnyPolygonSelected = 0;
        // Puts the current texture back to the editor's "no texture" value, after
        // TexturesTheTriangle pointed it at a fixture.
        g_CurrentTexture = NoTextureSentinel;
    }
    // A popup command refused on the untextured target, with `box` answered `answer`.
    RoutedCase RefusedOnUntextured(MenuPath path, const char* box, int answer)
    {
        // The target is untextured, and the box answered `answer` must leave it that way; the
        // check then clears the target.
        return {std::move(path),
                [this, box, answer] {
                    TargetOneTriangle();
                    // Any icon is accepted for this box.
                    responder.ExpectMessageBox(box, answer, ScriptedResponder::ANY);
                },
                [] {
                    EXPECT_EQ(g_PolygonTextured[0], 0);
                    ForgetTarget();
                }};
    }
    // A popup command that gives the target or the selection the drawing colour.
    static RoutedCase ColorsTheTriangle(MenuPath path)
    {
        // Point 1 starts at red 0.5. After the command it must hold the drawing colour 0.75, for
        // both the single-polygon item and the selection item.
        return {std::move(path), [] { TargetOneTriangle(); },
                [] {
                    EXPECT_EQ(g_PointColorR[1], 0.75);
                    ForgetTarget();
                }};
    }
    // A popup command that textures the target or the selection.
    static RoutedCase TexturesTheTriangle(MenuPath path)
    {
        return {std::move(path),
                [] {
                    TargetOneTriangle();
                    // Gives the texturing handler a real bitmap from the fixtures to apply, so
                    // g_PolygonTextured can become 1.
                    g_CurrentTexture = (fs::path(ORTAVEL_FIXTURES) / "pictures/rgb24_3x2.bmp").string();
                },
                [] {
                    EXPECT_EQ(g_PolygonTextured[0], 1);
                    ForgetTarget();
                }};
    }
    // A popup command that offers the target's colour in the slider dialog.
    RoutedCase OffersTheColor(MenuPath path, const char* boxBefore)
    {
        // Some items show a stop box before the slider dialog; `boxBefore` names it, or is nullptr
        // when there is none. The dialog is cancelled after its type is checked.
        return {std::move(path),
                [this, boxBefore] {
                    TargetOneTriangle();
                    if (boxBefore != nullptr)
                        responder.ExpectMessageBox(boxBefore, IDOK, MB_ICONSTOP);
                    responder.ExpectModalDialog([](CDialog& dialog) {
                        EXPECT_NE(dynamic_cast<CColor_Ris*>(&dialog), nullptr);
                        dialog.PressButton(IDCANCEL);
                    });
                },
                [] { ForgetTarget(); }};
    }

    // A stream of one selected point, copied; the stream is emptied again.
    void CopyOneSelectedPoint()
    {
        // Fills the clipboard through the window's own copy handler with one selected point, then
        // deselects it. The paste case therefore starts from one point in the stream and a filled
        // clipboard.
        g_PointCount = 1;
        g_PolygonInProgress = 0;
        g_PolygonSelected[0] = MARK_SELECTED;
        dlg->OnCopy();
        g_PolygonSelected[0] = MARK_NONE;
    }

    // A delete command of embedded objects, answered Yes: `holdOne` gives the
    // project one object, `none` says that it is gone.
    RoutedCase DeletesAfterAsking(MenuPath path, std::function<void()> holdOne, std::function<bool()> none)
    {
        // `holdOne` runs before the box is queued; the case then answers Yes and asks `none`
        // whether the object is gone.
        return {std::move(path),
                [this, holdOne] {
                    holdOne();
                    responder.ExpectMessageBox("без возможности востановления", IDYES, MB_ICONEXCLAMATION);
                },
                [none] { EXPECT_TRUE(none()); }};
    }
    // A last index of 0 means one object in the project; the checks expect -1, meaning none, after
    // the delete.
    static void HoldOneStaticObject()
    {
        g_LastStaticObject = 0;
        g_SelectedStaticObject = 0;
        g_StaticPointCount[0] = 0;
    }

    // Every item a user can choose, with what its handler does.
    std::vector<RoutedCase> RoutedCases()
    {
        // A file inside the scratch folder, so the Save case can write it and TearDown removes it.
        const fs::path known = folder / "known.orv";
        return {
            NewDocument("Новый проект", DOC_PROJECT),
            NewDocument("Управляемый объект", DOC_CONTROLLED_OBJECT),
            NewDocument("Автономно управляемый объект", DOC_AUTONOMOUS_OBJECT),
            NewDocument("Неподвижный объект", DOC_STATIC_OBJECT),
            OpenDialog("Проект", "*.orv*"),
            OpenDialog("Управляемый объект", "*.yob*"),
            OpenDialog("Автономно управляемый объект", "*.aob*"),
            OpenDialog("Неподвижный объект", "*.nob*"),
            InsertDialog("Управляемый объект", "*.yob*"),
            InsertDialog("Автономно управляемый объект", "*.aob*"),
            InsertDialog("Неподвижный объект", "*.nob*"),
            {{"Файл", "Сохранить"},
             [known] {
                 // With a path already known, saving writes straight to that file. No file dialog
                 // is queued, so if one appeared, AllConsumed or the responder would catch it.
                 g_DocumentHasPath = 1;
                 g_SavePath = known.string();
             },
             [known] { EXPECT_TRUE(fs::exists(known)); }},
            {{"Файл", "Сохранить как"},
             [this] {
                 // A project is saved through a save dialog (open is false) that starts with
                 // "*.orv*"; the dialog is cancelled.
                 g_DocumentKind = DOC_PROJECT;
                 responder.ExpectFileDialogCancel();
             },
             [this] { ExpectLastFileDialog(false, "*.orv*"); }},
            {{"Файл", "Сменить статус"},
             [this] {
                 // Cancelling the status dialog must keep the document a project.
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CSmenit_Statys*>(&dialog), nullptr);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             [] { EXPECT_EQ(g_DocumentKind, DOC_PROJECT); }},
            {{"Файл", "Создать этикетку"},
             [this] {
                 // Two points in the stream, with point 2 ten units to the right of point 1. While
                 // the label dialog is open the label is being drawn; cancelling it leaves no
                 // label.
                 g_PointCount = 2;
                 g_PointX[2] = g_PointX[1] + 10;
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CSave_Etiketka*>(&dialog), nullptr);
                     EXPECT_EQ(g_LabelState, LABEL_DRAWING);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             [] {
                 EXPECT_EQ(g_LabelState, LABEL_NONE) << "a cancelled label leaves none";
                 // Drops the two points so the following cases start with an empty stream.
                 g_PointCount = 0;
             }},
            {{"Файл", "Параметры"},
             [this] {
                 // A null check: it is enough that this exact dialog type opens and is cancelled.
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CParametri*>(&dialog), nullptr);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             nullptr},
            {{"Правка", "Копировать"},
             [] {
                 // Nothing is in the stream. The clipboard is preset to 1 so that emptying it is
                 // visible.
                 g_PointCount = 0;
                 g_ClipboardCount = 1;
             },
             [] { EXPECT_EQ(g_ClipboardCount, 0) << "nothing selected empties the clipboard"; }},
            {{"Правка", "Вставить"}, [this] { CopyOneSelectedPoint(); },
             [] {
                 // The stream holds the one point left by CopyOneSelectedPoint, and pasting adds
                 // the copied point: 1 becomes 2. The pasted point arrives selected, so its mark
                 // and the selection flag are cleared here.
                 EXPECT_EQ(g_PointCount, 2);
                 g_PointCount = 0;
                 g_PolygonSelected[1] = MARK_NONE;
                 g_AnyPolygonSelected = 0;
             }},
            {{"Правка", "Снять выделение"}, [] { g_AnyPointSelected = 1; }, [] { EXPECT_EQ(g_AnyPointSelected, 0); }},
            {{"Правка", "Удалить"},
             [this] {
                 // The whole triangle is selected. Answering Yes to the delete box leaves no
                 // points at all.
                 SelectOneTriangle();
                 responder.ExpectMessageBox("Выделение будет удалено", IDYES, MB_ICONEXCLAMATION);
             },
             [] { EXPECT_EQ(g_PointCount, 0); }},
            {{"Правка", "Скрыть"}, [] { SelectOneTriangle(); },
             [] { EXPECT_EQ(g_PolygonHidden[1], 1); }},
            {{"Действия", "Отмена скрытия полигонов"}, [] { g_ShowHiddenPolygons = 0; },
             [] { EXPECT_EQ(g_ShowHiddenPolygons, 1); }},
            {{"Рисовать", "Стена"}, [] { g_CurrentTool = TOOL_POLYGON; }, [] { EXPECT_EQ(g_CurrentTool, TOOL_WALL); }},
            ShapeKindCase("Окружность", SHAPE_CIRCLE),
            ShapeKindCase("Шар", SHAPE_BALL),
            ShapeKindCase("Цилиндр", SHAPE_CYLINDER),
            ShapeKindCase("Прямоугольник", SHAPE_RECTANGLE),
            {{"Свойства", "Фигуры"},
             [this] {
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CSoistva_Figyri*>(&dialog), nullptr);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             nullptr},
            Switch({"Действия", "Показать / скрыть скрытые полигоны"}, g_ShowHiddenPolygons),
            Switch({"Действия", "Показать / скрыть треугонуляцию"}, g_ShowTriangulation),
            Switch({"Действия", "Показать / скрыть треугонуляцию NO"}, g_ShowStaticTriangulation),
            {{"Действия", "Обновить треугонуляцию"},
             [] {
                 // Triangulation is shown, and a negative triangle count can only become 0 or more
                 // through a rebuild.
                 g_ShowTriangulation = 1;
                 g_TriangleCount = -1;  // stale: only a rebuild puts it right
             },
             [] { EXPECT_GE(g_TriangleCount, 0); }},
            SolidViewSwitch({"Действия", "Показать / скрыть подсветку фронта полигонов"}, g_ShowFrontHighlight),
            SolidViewSwitch({"Действия", "Показывать только фронт полигонов"}, g_ShowFrontOnly),
            SolidViewSwitch({"Действия", "Показать / скрыть сетку полигонов"}, g_ShowPolygonGrid),
            {{"Действия", "Удалить точки привязок"},
             [this] {
                 // One snap point exists, so deleting them after a Yes shows as 0.
                 g_SnapPointCount = 1;
                 responder.ExpectMessageBox("", IDYES, MB_ICONEXCLAMATION);
             },
             [] { EXPECT_EQ(g_SnapPointCount, 0); }},
            DeletesAfterAsking({"Действия", "Удалить автономно управляемые объекты"},
                               [] { g_LastAutonomousObject = 0; }, [] { return g_LastAutonomousObject == -1; }),
            DeletesAfterAsking({"Действия", "Удалить управляемыей объект"},
                               [] {
                                   // The controlled-point tables are resized to hold one point
                                   // plus the spare rows before the count claims that one point
                                   // exists.
                                   ReallocateControlledPointTables(1 + kControlledTableSpare);
                                   g_ControlledPointCount = 1;
                               },
                               [] { return g_ControlledPointCount == 0; }),
            DeletesAfterAsking({"Действия", "Удалить неподвижные объекты"}, HoldOneStaticObject,
                               [] { return g_LastStaticObject == -1; }),
            DeletesAfterAsking({"Правка", "Удалить неподвижный объект"}, HoldOneStaticObject,
                               [] { return g_LastStaticObject == -1; }),
            {{"Действия", "Добавить шарнир"},
             [this] {
                 // Joints are added to an autonomous object. The check puts the document back to a
                 // project for the cases that follow.
                 g_DocumentKind = DOC_AUTONOMOUS_OBJECT;
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CNem_Charnir*>(&dialog), nullptr);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             [] { g_DocumentKind = DOC_PROJECT; }},
            {{"Действия", "Удалить шарниры"},
             [this] {
                 // A last index of 0 means one joint; a Yes must leave -1, meaning none.
                 g_LastJoint = 0;
                 responder.ExpectMessageBox("Шарниры будут удалены", IDYES, MB_ICONEXCLAMATION);
             },
             [] { EXPECT_EQ(g_LastJoint, -1); }},
            {{"Действия", "Связать выделеное с шарниром"},
             [] {
                 // The triangle is selected and joint 0 is chosen to bind to. Point 1 must then
                 // belong to joint 0 and the selection must be cleared.
                 SelectOneTriangle();
                 g_BindJoint = 0;
             },
             [] {
                 EXPECT_EQ(g_PointJoint[1], 0);
                 EXPECT_EQ(g_PolygonSelected[1], MARK_NONE) << "the selection is cleared";
                 // Unbinds every slot of the triangle and the chosen joint, so no later case meets
                 // points tied to joint 0.
                 g_BindJoint = kNoJoint;
                 for (int slot = 0; slot <= g_PointCount; ++slot)
                     g_PointJoint[slot] = kNoJoint;
                 g_PointCount = 0;
             }},
            {{"Свойства", "Шарнира"},
             [this] {
                 // One joint exists so the properties dialog can open; the check removes it and
                 // deselects.
                 g_LastJoint = 0;
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CSvoistvo_Charnir*>(&dialog), nullptr);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             [] {
                 g_LastJoint = -1;
                 g_SelectedJoint = -1;
             }},
            Switch({"Действия", "Связать остов"}, g_LinkSkeleton),
            {{"Действия", "Зафиксировать нейтральную позицию"},
             [] { g_NeutralFixed = 0; },
             [] { EXPECT_EQ(g_NeutralFixed, 1); }},
            {{"Действия", "Установить в нейтральную позицию"},
             [this] {
                 // With the skeleton not fixed, the handler refuses with a stop box.
                 g_NeutralFixed = 0;
                 responder.ExpectMessageBox("Остов не зафиксирован", IDOK, MB_ICONSTOP);
             },
             nullptr},
            {{"Действия", "Зафиксировать позицию"},
             [this] {
                 // With no joint selected, the handler asks for one in a stop box.
                 g_SelectedJoint = -1;
                 responder.ExpectMessageBox("Выберите шарнир", IDOK, MB_ICONSTOP);
             },
             nullptr},
            Switch({"Действия", "Показать / скрыть все боксы взглядов"}, g_ShowViewBoxes),
            {{"Действия", "Удалить все боксы взглядов"},
             [this] {
                 // One group holding one view box; a Yes must leave no groups (-1).
                 g_LastViewBoxGroup = 0;
                 g_LastViewBox[0] = 0;
                 responder.ExpectMessageBox("Все боксы взгляда будут удалены", IDYES, MB_ICONEXCLAMATION);
             },
             [] { EXPECT_EQ(g_LastViewBoxGroup, -1); }},
            {{"Действия", "Закончить бокс"},
             [] {
                 // Group 0 holds one box and is the current group. Finishing the box moves the
                 // current group on to 1.
                 g_LastViewBoxGroup = g_CurrentViewBoxGroup = g_NextViewBoxGroup = 0;
                 g_LastViewBox[0] = 0;
             },
             [] {
                 EXPECT_EQ(g_CurrentViewBoxGroup, 1);
                 g_LastViewBoxGroup = -1;
                 g_LastViewBox[0] = -1;
                 g_CurrentViewBoxGroup = g_NextViewBoxGroup = g_NextViewBox = 0;
             }},
            {{"Действия", "Установить точку вспышки"},
             [] {
                 // The flash point belongs to a controlled object, so the document kind is
                 // switched for this case and switched back in the check.
                 g_DocumentKind = DOC_CONTROLLED_OBJECT;
                 g_FlashPointSet = 0;
             },
             [] {
                 EXPECT_EQ(g_FlashPointSet, 1);
                 g_DocumentKind = DOC_PROJECT;
             }},
            {{"Свойства", "Оружия"},
             [this] {
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CSvoistva_Oryjiya*>(&dialog), nullptr);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             nullptr},
            Switch({"Действия", "Показать / скрыть неподвижные объекты"}, g_StaticObjectsHidden),
            {{"Действия", "Смена статуса неподвижного объекта"},
             [this] {
                 // Starts from the fixed status. The handler reports the new status in a box and
                 // switches to STATIC_COLLECTABLE.
                 g_InsertStatus = STATIC_FIXED;
                 responder.ExpectMessageBox("СОБИРАТЕЛЬНЫЙ ОБЪЕКТ", IDOK);
             },
             [] { EXPECT_EQ(g_InsertStatus, STATIC_COLLECTABLE); }},
            {{"Свойства", "Объекта"},
             [this] {
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CSvoistva_Obekta*>(&dialog), nullptr);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             nullptr},
            {{"Действия", "Показать / скрыть освещения"},
             [] { g_ShowLightmap = 1; },
             [] {
                 // The view shows the lightmap; the command hides it, and the check shows it
                 // again.
                 EXPECT_EQ(g_ShowLightmap, 0);
                 g_ShowLightmap = 1;
             }},
            {{"Освещение", "Добавить источник света"},
             [this] { responder.ExpectModalDialog([](CDialog& dialog) { dialog.PressButton(IDOK); }); },
             [] {
                 // The dialog is accepted without checking its type; accepting it adds exactly one
                 // light source.
                 EXPECT_EQ(g_LightSourceCount, 1);
                 g_LightSourceCount = 0;
                 g_SelectedLightSource = -1;
             }},
            {{"Освещение", "Удалить источник света"},
             [this] {
                 // One light source is selected; answering No to the warning must keep it.
                 g_LightSourceCount = 1;
                 g_SelectedLightSource = 0;
                 responder.ExpectMessageBox("будет удален без возможности", IDNO, MB_ICONWARNING);
             },
             [] {
                 EXPECT_EQ(g_LightSourceCount, 1);
                 g_LightSourceCount = 0;
                 g_SelectedLightSource = -1;
             }},
            {{"Освещение", "Удалить все источники света"},
             [this] {
                 // One light source; a Yes must leave none.
                 g_LightSourceCount = 1;
                 responder.ExpectMessageBox("будут удалены без возможности", IDYES, MB_ICONWARNING);
             },
             [] { EXPECT_EQ(g_LightSourceCount, 0); }},
            {{"Освещение", "Создать карту освещения"},
             [this] {
                 // A drawing and a light exist, but the game detail of 0 is refused with a stop
                 // box and no render starts. The test-lightmap case does the same with a detail of
                 // -1.
                 g_LightSourceCount = 1;
                 g_PointCount = 4;
                 g_LightmapSettings.GameDetail = 0.0;
                 responder.ExpectMessageBox("Детализация карты освещения", IDOK, MB_ICONSTOP);
             },
             [] {
                 EXPECT_EQ(g_LightmapRendering, 0);
                 g_LightSourceCount = g_PointCount = 0;
                 g_LightmapSettings = LightmapSettings{};
             }},
            {{"Освещение", "Тест карты освещения"},
             [this] {
                 g_LightSourceCount = 1;
                 g_PointCount = 4;
                 g_LightmapSettings.TestDetail = -1.0;
                 responder.ExpectMessageBox("Детализация карты освещения", IDOK, MB_ICONSTOP);
             },
             [] {
                 EXPECT_EQ(g_LightmapRendering, 0);
                 g_LightSourceCount = g_PointCount = 0;
                 g_LightmapSettings = LightmapSettings{};
             }},
            {{"Свойства", "Источника света"},
             [this] { responder.ExpectMessageBox("Источники света отсутствуют.", IDOK, MB_ICONSTOP); }, nullptr},
            {{"Свойства", "Теней"},
             [this] {
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CSoistva_Kart_Osveshenia*>(&dialog), nullptr);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             nullptr},
            {{"Текстуры", "Создать шаблон анимированной текстуры"},
             [this] {
                 // Cleared first so the check can show that creating a template did not mark the
                 // document modified.
                 g_DocumentModified = 0;
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CShablon_Anim_Textyr*>(&dialog), nullptr);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             // A template is a file of its own: the document is as it was.
             [this] {
                 // After the dialog, the window's GL context must be current again.
                 EXPECT_EQ(wglGetCurrentContext(), dlg->m_GLContext);
                 EXPECT_EQ(g_DocumentModified, 0);
             }},
            {{"Текстуры", "Выбрать текстуру для выстрела"}, [this] { responder.ExpectFileDialogCancel(); }, nullptr},
            {{"Текстуры", "Выбрать текстуру для анимации разрыва"}, [this] { responder.ExpectFileDialogCancel(); },
             nullptr},
            {{"Текстуры", "Выбрать текстуру для вспышки"}, [this] { responder.ExpectFileDialogCancel(); }, nullptr},
            {{"Текстуры", "Обнулить текстуры анимации разрыва"}, [] { g_ExplosionTextureCount = 2; },
             [] { EXPECT_EQ(g_ExplosionTextureCount, 0); }},
            {{"Игра", "Настройки игры"},
             [this] {
                 // Set to 1 first; after the dialog is cancelled, the handler must have left it at
                 // 0.
                 g_GameSettings.LocalLighting = 1;
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CNastr_Igri*>(&dialog), nullptr);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             [] { EXPECT_EQ(g_GameSettings.LocalLighting, 0); }},
            {{"Действия", "Собрать проект"},
             [this] {
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CSobrat_Proekt*>(&dialog), nullptr);
                     // A name is typed into the build dialog before it is cancelled, so the check
                     // shows that typing alone does not set the build name.
                     dialog.SetDlgItemText(IDC_BUILD_NAME, "Игра");
                     dialog.PressButton(IDCANCEL);
                 });
             },
             [] { EXPECT_EQ(g_BuildName, "") << "a closed build dialog builds nothing"; }},
            {{"Игра", "Параметры управления"},
             [this] {
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CYpravlenie*>(&dialog), nullptr);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             nullptr},
            {{"Игра", "Движение автономного объекта"},
             [this] {
                 // In a project with no autonomous object chosen, the handler only reports that in
                 // a stop box.
                 g_DocumentKind = DOC_PROJECT;
                 responder.ExpectMessageBox("Не выбран никакой автономно управляемый объект.", IDOK, MB_ICONSTOP);
             },
             nullptr},
            {{"Действия", "Удалить границы движения обыекта"},
             [this] {
                 // One autonomous object is current and owns one movement bound; answering No
                 // keeps it. The check then removes both.
                 g_LastAutonomousObject = g_CurrentAutonomousObject = 0;
                 g_BoundCount[0] = 1;
                 responder.ExpectMessageBox("Границы движения будут удалены", IDNO, MB_ICONWARNING);
             },
             [] {
                 EXPECT_EQ(g_BoundCount[0], 1) << "No keeps the bounds";
                 g_BoundCount[0] = 0;
                 g_LastAutonomousObject = g_CurrentAutonomousObject = -1;
             }},
            {{"Тестирование", "Запустить в тестовом режиме"},
             [this] {
                 // The handler writes Test.tst into temp under the editor folder before it looks
                 // for the test program. It reports that the program is missing, and the file is
                 // still there.
                 g_EditorFolder = folder.string();  // no test program there
                 responder.ExpectMessageBox("Не найдена тестовая программа", IDOK, MB_ICONSTOP);
             },
             [this] { EXPECT_TRUE(fs::exists(folder / "temp" / "Test.tst")); }},
            {{"Панели", "Проводник"}, [this] { before = g_ExplorerWidth; },
             [this] { EXPECT_NE(g_ExplorerWidth, before); }},
            {{"Панели", "Размерность"}, [this] { before = g_DimensionPanelShown; },
             [this] { EXPECT_NE(g_DimensionPanelShown, before); }},
            {{"Панели", "Панель объектов"}, [this] { g_EditorFolder = folder.string(); },
             [this] {
                 EXPECT_EQ(g_ObjectsPanelShown, 1) << "an empty library still shows its panel";
                 // Hides the objects panel again through its own handler so it does not stay open
                 // for the following cases.
                 dlg->OnObjectsPanel();
             }},
            {{"Panel_Obekt", "Вставить"}, [this] { responder.ExpectFileDialogCancel(); },
             [] { EXPECT_EQ(g_PanelOpenItem, 0); }},
            {{"Panel_Obekt", "Открыть"},
             [this] {
                 // The previous kind differs from the current project, and a cancelled open must
                 // still leave the document a project.
                 g_PreviousDocumentKind = DOC_CONTROLLED_OBJECT;
                 g_DocumentModified = 0;
                 responder.ExpectFileDialogCancel();
             },
             [] { EXPECT_EQ(g_DocumentKind, DOC_PROJECT) << "a cancel returns to the kind the open left"; }},
            {{"Panel_Obekt", "Прозрачность панели"}, [] { g_ObjectsPanelShown = 1; },
             [] {
                 // Transparency is turned on for a shown panel; the check turns both back off.
                 EXPECT_EQ(g_PanelTransparent, 1);
                 g_PanelTransparent = g_ObjectsPanelShown = 0;
             }},
            {{"Panel_Obekt", "Подписи"}, [] { g_PanelItemCount = 1; },
             [] {
                 EXPECT_EQ(g_PanelCaptionHeight, 2) << "captions off: 2-pixel bands";
                 EXPECT_EQ(g_ObjectsPanelShown, 0) << "a hidden panel stays hidden";
                 g_PanelItemCount = 0;
                 g_PanelCaptionsShown = 1;
                 g_PanelCaptionHeight = 32;
             }},
            {{"Действия", "Устранить разбежность координат"},
             [] {
                 // Two points 0.05 apart in x with y and z equal. The command moves point 1 onto
                 // point 2, so point 1's x becomes 0.05.
                 g_PolygonEnd[0] = 1;
                 g_PointCount = 2;
                 g_PointX[1] = g_PointY[1] = g_PointZ[1] = 0.0;
                 g_PointX[2] = 0.05, g_PointY[2] = g_PointZ[2] = 0.0;
             },
             [] {
                 EXPECT_EQ(g_PointX[1], 0.05) << "the first point welds onto the second";
                 g_PointCount = 0;
             }},
            {{"Свойства", "Материал"},
             [this] {
                 // Starts unchecked, ticks the box in the material dialog and accepts it, so the
                 // value must come back as 1.
                 g_Material.ConsiderLighting = 0;
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CSvoistvo_Mat*>(&dialog), nullptr);
                     dialog.CheckDlgButton(IDC_CONSIDER_LIGHTING, BST_CHECKED);
                     dialog.PressButton(IDOK);
                 });
             },
             [] {
                 EXPECT_EQ(g_Material.ConsiderLighting, 1);
                 g_Material.ConsiderLighting = 0;
             }},
            {{"Свойства", "Лампы подсветки чертежа"},
             [this] {
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CSvet*>(&dialog), nullptr);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             nullptr},
            {{"Текстуры", "Выбрать текстуру"}, [this] { responder.ExpectFileDialogCancel(); },
             [this] { ExpectLastFileDialog(true, "*.bmp*"); }},
            {{"Свойства", "Текстуры"},
             [this] {
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CSvoistva_Tekstyra*>(&dialog), nullptr);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             nullptr},
            RefusedOnUntextured({"Lev_Kn", "Обновить парамераметры наложения текстуры"}, "Текстурировать его?", IDNO),
            ColorsTheTriangle({"Lev_Kn", "Обновить цвет полигона"}),
            ColorsTheTriangle({"Lev_Kn", "Обновить цвет выделеных полигонов"}),
            RefusedOnUntextured({"Lev_Kn", "Текстуры", "Копировать текстуру"}, kUntexturedMessage, IDOK),
            RefusedOnUntextured({"Lev_Kn", "Текстуры", "Копировать параметры наложения"}, kUntexturedMessage, IDOK),
            OffersTheColor({"Lev_Kn", "Цвет", "Копировать цвет полигона"}, nullptr),
            OffersTheColor({"Lev_Kn", "Копировать все"}, kUntexturedMessage),
            TexturesTheTriangle({"Lev_Kn", "Текстурировать"}),
            TexturesTheTriangle({"Lev_Kn", "Текстурировать выделеные полигоны"}),
            {{"Правка", "Зеркало по X"}, [] { TargetOneTriangle(); },
             [] {
                 // The triangle's x values span 0..10 with middle 5, so x 10 maps to 0. The Y case
                 // does the same with point 3's y.
                 EXPECT_EQ(g_PointX[2], 0.0) << "x 10 goes to 0 across the middle of 0..10";
                 ForgetTarget();
             }},
            {{"Правка", "Зеркало по Y"}, [] { TargetOneTriangle(); },
             [] {
                 EXPECT_EQ(g_PointY[3], 0.0);
                 ForgetTarget();
             }},
            {{"Правка", "Зеркало по Z"},
             [] {
                 TargetOneTriangle();
                 // Point 2 is raised to z 4, so the z range is 0..4 with middle 2, and 4 maps to
                 // 0.
                 g_PointZ[2] = 4.0;
             },
             [] {
                 EXPECT_EQ(g_PointZ[2], 0.0);
                 g_PointZ[2] = 0.0;
                 ForgetTarget();
             }},
            {{"Действия", "Создать зеркальную половину"},
             [this] {
                 TargetOneTriangle();
                 responder.ExpectModalDialog([](CDialog& dialog) {
                     EXPECT_NE(dynamic_cast<CZerkalnay_polovina*>(&dialog), nullptr);
                     dialog.PressButton(IDCANCEL);
                 });
             },
             [] { ForgetTarget(); }},
            {{"Действия", "Удалить зеркальную половину"},
             [this] {
                 // With no mirror half present, the delete command only shows a stop box.
                 g_MirrorHalfPresent = 0;
                 responder.ExpectMessageBox("Зеркального копирования не произведено.", IDOK, MB_ICONSTOP);
             },
             nullptr},
            {{"Действия", "Вырез по выделению"},
             [this] {
                 // The handler may change the snap-point button, so its value is saved in `before`
                 // and put back in the check.
                 before = g_Palette.ShowSnapPointsButton;
                 // A flat square and a selected upright triangle through it.
                 const double points[][3] = {{0, 0, 0},    {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0},
                                             {50, 20, -5}, {50, 20, 5}, {50, 40, 5},   {50, 20, -5}};
                 // Points 1–5 are a square in the plane z = 0, closed by point 5. Points 6–9 are a
                 // triangle in the plane x = 50 that runs from z = -5 to 5, closed by point 9. The
                 // triangle's slots 5–8 are selected.
                 g_PolygonEnd[0] = 1;
                 g_PointCount = 9;
                 for (int p = 1; p <= g_PointCount; ++p) {
                     g_PointX[p] = points[p - 1][0], g_PointY[p] = points[p - 1][1], g_PointZ[p] = points[p - 1][2];
                     g_PolygonEnd[p] = p == 5 || p == 9 ? 1 : 0;
                 }
                 for (int slot = 5; slot < 9; ++slot)
                     g_PolygonSelected[slot] = MARK_SELECTED;
                 g_SnapPointCount = 0;
             },
             [this] {
                 // The triangle's edges from (50,20,-5) to (50,20,5) and from (50,40,5) to
                 // (50,20,-5) cross z = 0 at (50,20,0) and (50,30,0). The top edge at z = 5 does
                 // not cross. Those two points plus the square's four corners make 6.
                 EXPECT_EQ(g_SnapPointCount, 2 + 4) << "two piercing points and the square's corners";
                 EXPECT_EQ(g_PolygonSelected[0], MARK_SELECTED) << "the triangle moved up, selected";
                 // Clears every selection mark on the points and polygons so the next case starts
                 // unselected.
                 for (int slot = 0; slot <= g_PointCount; ++slot)
                     g_PolygonSelected[slot] = g_PointSelected[slot] = MARK_NONE;
                 g_AnyPolygonSelected = g_AnyPointSelected = 0;
                 g_PointCount = 0;
                 g_SnapPointCount = 0;
                 g_Palette.ShowSnapPointsButton = before;
             }},
            {{"Правка", "Изменить фронт выделенных полигонов"}, [] { TargetOneTriangle(); },
             [] {
                 // Point 2 was (10,0) and point 3 was (0,10), so after the swap point 2's y is 10.
                 // The "selected polygons" item clears the selection; the "last polygon" item
                 // below keeps it.
                 EXPECT_EQ(g_PointY[2], 10.0) << "the triangle's second and third points change places";
                 EXPECT_EQ(g_PolygonSelected[0], MARK_NONE) << "the selection is cleared";
                 ForgetTarget();
             }},
            {{"Правка", "Изменить фронт последнего полигона"}, [] { TargetOneTriangle(); },
             [] {
                 EXPECT_EQ(g_PointY[2], 10.0);
                 EXPECT_EQ(g_PolygonSelected[0], MARK_SELECTED) << "the selection stays";
                 ForgetTarget();
             }},
            {{"Текстуры", "Вывод текстуры копира"}, [this] { responder.ExpectFileDialogCancel(); },
             [this] { ExpectLastFileDialog(true, "*.bmp*"); }},
            {{"Текстуры", "Связать текстуру копира с чертежом"},
             [this] { responder.ExpectMessageBox("Текстура копира отсутствует.", IDOK, MB_ICONSTOP); }, nullptr},
            {{"Текстуры", "Автогенерация текстурных координат"},
             [this] { responder.ExpectMessageBox("Чертеж отсутствует.", IDOK, MB_ICONSTOP); }, nullptr},
            {{"Действия", "Показать / скрыть текстуру копира"}, [] { g_CopierTexture.Loaded = 1; },
             [] {
                 // A loaded copier texture is switched to shown. The whole struct is reset
                 // afterwards.
                 EXPECT_EQ(g_CopierTexture.Shown, 1);
                 g_CopierTexture = CopierTexture{};
             }},
            {{"Действия", "Показать / скрыть текстурные ячейки"}, [] { TargetOneTriangle(); },
             [] {
                 // Switched on with a target present, then switched off and the target cleared.
                 EXPECT_EQ(g_ShowTextureCells, 1);
                 g_ShowTextureCells = 0;
                 ForgetTarget();
             }},
            {{"Действия", "Генерировать код OpenGL"},
             [this] {
                 // The working directory moves into the scratch folder, so Kod_OpenGL.txt is
                 // written there. noViewer is built with false, so no viewer is found and the
                 // exclamation box appears. The check moves the directory back.
                 startFolder = fs::current_path();
                 fs::current_path(folder);
                 noViewer = std::make_unique<DesktopOpenerStandIn>(folder, false);
                 responder.ExpectMessageBox("Не найдена программа для просмотра", IDOK, MB_ICONEXCLAMATION);
             },
             [this] {
                 EXPECT_TRUE(fs::exists(folder / "Kod_OpenGL.txt"));
                 noViewer.reset();
                 fs::current_path(startFolder);
             }},
            {{"Статистика", "Показать статистику"},
             [this] { responder.ExpectMessageBox("Количество полигонов основной графики:", IDOK, 0); }, nullptr},
        };
    }

    // Every scripted answer for popups, boxes and dialogs goes through this one responder;
    // AllConsumed is checked after each case.
    RecordingResponder responder;
    fs::path folder;
    fs::path startFolder;
    std::unique_ptr<DesktopOpenerStandIn> noViewer;
    // Shared by the panel cases and the cut case; each reads it only within its own arrange and
    // check.
    int before = 0;
    // Every global that a Switch or an arrange step leaves changed; SetUp saves them and TearDown
    // restores them in this order.
    const std::vector<int*> switchedFlags = {
        &g_ShowHiddenPolygons, &g_ShowTriangulation, &g_ShowStaticTriangulation, &g_ShowFrontHighlight,
        &g_ShowFrontOnly,      &g_ShowPolygonGrid,   &g_LinkSkeleton,           &g_ShowViewBoxes,
        &g_Palette.WireframeButton, &g_CurrentTool,  &g_NeutralFixed, &g_ShapeKind};
    std::vector<int> savedFlags;
    std::string editorFolder;
    int explorerWidth = 0;
    int dimensionPanelShown = 0;
};

// All cases share one window and run in order, so each check cleans up what its case added. The
// first item that cannot be found stops the test.
TEST_F(MenuCommandsTest, EveryItemThatCanBeChosenRunsItsOwnHandler)
{
    for (const RoutedCase& c : RoutedCases()) {
        ASSERT_TRUE(Choose(c.path, c.arrange)) << Describe(c.path);
        if (c.check)
            c.check();
        // Shows that the handler used every popup answer, box and dialog that was queued, even for
        // cases whose check is null.
        EXPECT_TRUE(responder.AllConsumed()) << Describe(c.path);
    }
}

// Compares in both directions: every choosable item must have a case, and every case must point at
// a choosable item. It then checks that the command table agrees with the menus.
TEST_F(MenuCommandsTest, ExactlyTheItemsWithoutAHandlerAreGrayed)
{
    std::set<MenuPath> routed;
    for (const RoutedCase& c : RoutedCases())
        routed.insert(c.path);

    constexpr UINT kMenuIds[] = {IDR_MAINMENU, IDR_PANEL_MENU, IDR_VIEW_MENU};
    // The menus stay loaded after collection because the command table is checked against them
    // again below.
    CMenu menus[std::size(kMenuIds)];
    std::set<MenuPath> choosable;
    for (std::size_t m = 0; m < std::size(kMenuIds); ++m) {
        ASSERT_TRUE(menus[m].LoadMenu(kMenuIds[m]));
        MenuPath path;
        CollectChoosable(menus[m], path, choosable);
    }
    // A choosable item without a case would be a command whose handler nothing exercises.
    for (const MenuPath& place : choosable)
        EXPECT_TRUE(routed.count(place)) << "choosable, but no handler is known to run: " << Describe(place);
    // A case whose item is grayed or missing would fail Choose in the other test; here it is named
    // directly.
    for (const MenuPath& place : routed)
        EXPECT_TRUE(choosable.count(place)) << "grayed or missing: " << Describe(place);

    // A command counts as choosable if any of the three menus offers it, and that must hold
    // exactly when the table gives it a handler.
    for (const MenuCommand& command : EditorMenuCommands()) {
        bool canChoose = false;
        for (const CMenu& menu : menus)
            canChoose = canChoose || menu.IsCommandChoosable(command.id);
        EXPECT_EQ(canChoose, command.handler != nullptr) << command.text;
    }
}

// No responder: the popups and boxes are real.
class GrayedMenuItemTest : public MainWindowFixture {};

// Each case names a popup and a command in it that should be grayed: the item must be marked
// grayed, and choosing it must send nothing.
TEST_F(GrayedMenuItemTest, AGrayedItemCannotBeChosenAndSendsNothing)
{
    struct GrayedCase { const char* popup; UINT id; };
    const GrayedCase kCases[] = {{"Рисовать", ID_LANDSCAPE_WIZARD}};
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(IDR_MAINMENU));
    for (const GrayedCase& c : kCases) {
        CMenu* popup = FindPopup(bar, c.popup);
        ASSERT_NE(popup, nullptr) << c.popup;
        // The whole state must equal MF_GRAYED, so a grayed item that also carried another state
        // flag would fail this check.
        EXPECT_EQ(popup->GetMenuState(c.id, MF_BYCOMMAND), MF_GRAYED) << c.id;
        platform::test::ModalDriver driver;
        // Asks the driver to pick the grayed command while the real popup is open.
        driver.ChooseMenuCommand(c.id);
        EXPECT_FALSE(popup->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, dlg.get())) << c.id;
        // Acted shows that the driver did try to choose the command; Succeeded being false shows
        // the popup refused it, which matches TrackPopupMenu returning FALSE.
        EXPECT_TRUE(driver.Acted()) << c.id;
        EXPECT_FALSE(driver.Succeeded()) << c.id;
    }
}

}  // namespace
