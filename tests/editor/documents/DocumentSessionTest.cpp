// A document across the editor's file commands and its end, driven with real
// mouse and key events: a polygon left open survives its save, the drawing
// state of one document never leaks into the next, and neither Esc or the
// close box nor New, Open or the objects panel's Open drop unsaved changes
// unasked.
#include "EmptyDocumentFile.h"
#include "PolygonStreamFixture.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentImage.h"
#include "documents/TextFormat.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::test::MouseAction;

// The question the editor asks before it drops a changed document. Each test scripts an answer to
// it through responder before the step that must ask it.
constexpr char kSaveQuestion[] = "Сохранить изменения в проекте?";

// dlg, responder, Send, StartMainWindow and the drawing globals are used here but not declared in
// this class. Every test works in its own scratch folder, starting from an unsaved, unchanged
// document.
class DocumentSessionTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        // The process id and the test's name together keep concurrent runs and different tests
        // from sharing a folder. remove_all first clears whatever an earlier run left under the
        // same name.
        folder = fs::temp_directory_path() /
                 ("ortavel-session-" + std::to_string(::getpid()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // These document globals outlive any one window. They are reset so each test starts with
        // no save path and nothing changed.
        g_DocumentHasPath = 0;
        g_SavePath.clear();
        g_LeftDragState = DRAG_NONE;
        g_PolygonDragMoves = 1;
        g_DocumentModified = 0;
    }
    void TearDown() override
    {
        // The second test fixes dimension field 2 and sets the mask. Clearing them here keeps that
        // from reaching later tests, since these globals are not part of the window.
        g_DocumentHasPath = 0;
        g_SavePath.clear();
        g_DocumentModified = 0;
        // The dimension fields are numbered from 1 to kDimensionFieldCount inclusive, so slot 0 is
        // not touched.
        for (int k = 1; k <= kDimensionFieldCount; ++k)
            g_DimensionFixed[k] = 0;
        g_DimensionFixedMask = 0;
        // The base is torn down before the folder is removed.
        PolygonStreamFixture::TearDown();
        fs::remove_all(folder);
    }

    // A point of the drawing area at (dx, dy) from the view centre.
    static CPoint At(int dx, int dy) { return CPoint(static_cast<int>(kCx) + dx, static_cast<int>(kCy) + dy); }


    // One side of the polygon tool: pressed at `from`, dragged to `to`, let go.
    void Side(CPoint from, CPoint to)
    {
        Send(MouseAction::Move, from);
        Send(MouseAction::LeftDown, from);
        Send(MouseAction::Move, to);
        Send(MouseAction::LeftUp, to);
        platform::test::PumpEvents();
    }

    // A fresh editor over the same folder, as a user who starts it again.
    void RestartEditor()
    {
        // StartMainWindow may fail through an assertion. ASSERT_NO_FATAL_FAILURE turns that into a
        // return from this helper, and callers wrap RestartEditor the same way so the test stops
        // too.
        CloseMainWindow();
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        EmptyScene();
        // The scene and drawing state are globals that survive the old window, so they are emptied
        // by hand along with the save path.
        ResetDrawingState();
        g_DocumentHasPath = 0;
        g_SavePath.clear();
    }

    std::string Path(const char* name) const { return (folder / name).string(); }

    static std::string FileBytes(const std::string& path)
    {
        // A missing file leaves the stream failed and the iterator range empty, so the result is
        // an empty string. The extra parentheses keep the first iterator from being parsed as a
        // function declaration.
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    void SaveAs(const std::string& path)
    {
        // The dialog runs inside OnCommand, so its answer has to be scripted before the command.
        // OnCommand must report the command as handled.
        responder.ExpectFileDialog(path);
        ASSERT_TRUE(dlg->OnCommand(ID_SAVE_AS));
    }
    void Open(const std::string& path)
    {
        responder.ExpectFileDialog(path);
        ASSERT_TRUE(dlg->OnCommand(ID_OPEN_PROJECT));
    }

    fs::path folder;
};

// -- A polygon left open ------------------------------------------------------

TEST_F(DocumentSessionTest, APolygonSavedOpenIsContinuedAfterReopeningNotJoinedToTheNext)
{
    // a to b and then b to c share b, so the two sides give the three points a, b, c. The polygon
    // is left open.
    const CPoint a = At(-60, -40), b = At(40, -40), c = At(40, 60);
    Side(a, b);
    Side(b, c);
    ASSERT_EQ(g_PointCount, 3);
    SaveAs(Path("open.orv"));
    // Another document with a finished triangle of its own, so that nothing
    // of the open run is left in the drawing state when the file comes back.
    ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));
    // f back to d closes this triangle, so no run is in progress when Open is used.
    const CPoint d = At(-150, -100), e = At(-100, -100), f = At(-100, -60);
    Side(d, e);
    Side(e, f);
    Side(f, d);
    ASSERT_EQ(g_PolygonInProgress, 0);
    // The new triangle makes the document changed, so Open asks first. No lets it go without a
    // save.
    responder.ExpectMessageBox(kSaveQuestion, IDNO, MB_ICONQUESTION);

    Open(Path("open.orv"));

    // The file brings back the three points and reopens their run.
    ASSERT_EQ(g_PointCount, 3);
    EXPECT_EQ(g_PolygonInProgress, 1);
    // c back to a adds a fourth point at a's place and closes the run. Only point 4 carries the
    // end mark, so the run was continued, not started anew.
    Side(c, a);
    EXPECT_EQ(g_PolygonInProgress, 0);
    ASSERT_EQ(g_PointCount, 4);
    EXPECT_EQ(g_PolygonEnd[3], 0);
    EXPECT_EQ(g_PolygonEnd[4], 1);
    EXPECT_EQ(g_PointX[4], g_PointX[1]);
    EXPECT_EQ(g_PointY[4], g_PointY[1]);
}

// -- New and Open start clean -------------------------------------------------

TEST_F(DocumentSessionTest, NewAndOpenForgetThePolygonInProgressAndTheDimensionFields)
{
    // A closed triangle is saved, so opening the file brings back no polygon in progress.
    Side(At(-60, -40), At(40, -40));
    Side(At(40, -40), At(40, 60));
    Side(At(40, 60), At(-60, -40));
    SaveAs(Path("closed.orv"));

    struct LeaveCase { const char* name; std::function<void()> leave; };
    const LeaveCase kCases[] = {
        {"New", [this] { ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT)); }},
        {"Open", [this] { Open(Path("closed.orv")); }},
    };
    // Each pass opens a new run and fixes dimension field 2 by value, flag, palette button and
    // mask. Leaving by New or Open must reset all of them.
    for (const LeaveCase& c : kCases) {
        Side(At(100, 100), At(150, 100));
        ASSERT_EQ(g_PolygonInProgress, 1) << c.name;
        // The open side makes the document changed, so each way of leaving asks. No drops the
        // change.
        responder.ExpectMessageBox(kSaveQuestion, IDNO, MB_ICONQUESTION);
        g_DimensionValue[2] = 30.0;
        g_DimensionFixed[2] = 1;
        g_Palette.DimensionFieldButton[2] = BUTTON_DOWN;
        g_DimensionFixedMask = 2;

        c.leave();

        EXPECT_EQ(g_PolygonInProgress, 0) << c.name;
        EXPECT_EQ(g_PolygonFirstX, 0.0) << c.name;
        EXPECT_EQ(g_PolygonFirstY, 0.0) << c.name;
        EXPECT_EQ(g_DimensionValue[2], 0.0) << c.name;
        EXPECT_EQ(g_DimensionFixed[2], 0) << c.name;
        EXPECT_EQ(g_Palette.DimensionFieldButton[2], BUTTON_UP) << c.name;
        EXPECT_EQ(g_DimensionFixedMask, 0) << c.name;
        // The next press opens a polygon of its own.
        const int before = g_PointCount;
        Side(At(-100, 100), At(-50, 100));
        // A side that joined an earlier run would add one point. Two points, the first at the
        // press, show a new run.
        EXPECT_EQ(g_PointCount, before + 2) << c.name;
        EXPECT_EQ(g_PointX[before + 1], At(-100, 100).x) << c.name;
    }
}

// -- Leaving the editor -------------------------------------------------------

enum class WayOut { Esc, CloseBox };

void Leave(CWnd& window, WayOut way)
{
    // Esc goes to the window as a key. The close box goes as a close request. Either way
    // PumpEvents lets the question and any close finish before the checks.
    if (way == WayOut::Esc)
        platform::test::SendKey(window, VK_ESCAPE);
    else
        platform::test::RequestClose(window);
    platform::test::PumpEvents();
}

TEST_F(DocumentSessionTest, UnsavedDrawingIsAskedAboutAndOnlyYesOrNoEndTheEditor)
{
    struct AnswerCase {
        const char* name;
        int answer;
        bool knownFile;     // the document was saved before, so Yes needs no dialog
        bool ends;
        bool fileHasTheSide;
    };
    // Cancel keeps the editor and writes nothing. No ends it without a save. Yes with a known file
    // writes the side into that file and ends it. Yes on an unnamed document opens Save As, and
    // cancelling that keeps the editor.
    const AnswerCase kCases[] = {
        {"Cancel", IDCANCEL, true, false, false},
        {"No", IDNO, true, true, false},
        {"Yes into the known file", IDYES, true, true, true},
        {"Yes, then Save As cancelled", IDYES, false, false, false},
    };
    // Both ways out meet all four answers, giving eight runs.
    for (WayOut way : {WayOut::Esc, WayOut::CloseBox}) {
        for (const AnswerCase& c : kCases) {
            const std::string what = std::string(c.name) + (way == WayOut::Esc ? " by Esc" : " by the close box");
            // Each run needs a fresh editor, because an earlier run may have ended the modal loop.
            ASSERT_NO_FATAL_FAILURE(RestartEditor());
            const std::string path = Path("level.orv");
            // The file is removed so an unnamed case has no file. A named case saves before
            // drawing, so its file starts with no points.
            fs::remove(path);
            if (c.knownFile)
                SaveAs(path);
            Side(At(-60, -40), At(40, -40));
            responder.ExpectMessageBox(kSaveQuestion, c.answer, MB_ICONQUESTION);
            // Yes on a document with no path opens Save As, scripted here to be cancelled.
            if (!c.knownFile)
                responder.ExpectFileDialogCancel();

            Leave(*dlg, way);

            EXPECT_TRUE(responder.AllConsumed()) << what;
            EXPECT_EQ(dlg->IsModalEnded(), c.ends) << what;
            // No answer clears the drawing: the side's two points stay in every case.
            EXPECT_EQ(g_PointCount, 2) << what;
            if (c.knownFile) {
                DocumentImage saved;
                std::string error;
                ASSERT_TRUE(ParseDocument(FileBytes(path), DOC_PROJECT, saved, error)) << what << ": " << error;
                // Only Yes into the known file writes the side. Cancel and No leave the empty
                // save.
                EXPECT_EQ(saved.points.size(), c.fileHasTheSide ? 2u : 0u) << what;
            }
        }
    }
}

// After each of these steps the document counts as unchanged. No answer is scripted for Esc, so
// Esc must end the editor without asking.
TEST_F(DocumentSessionTest, AfterSaveNewOrOpenEscEndsTheEditorAtOnce)
{
    struct FiledCase { const char* name; std::function<void()> file; };
    // The Open case opens saved.orv, which only the Save As case writes. RestartEditor keeps the
    // folder, so the cases must stay in this order.
    const FiledCase kCases[] = {
        {"Save As", [this] { SaveAs(Path("saved.orv")); }},
        {"New", [this] {
             // The side drawn before makes the document changed, so New asks first. No drops the
             // side.
             responder.ExpectMessageBox(kSaveQuestion, IDNO, MB_ICONQUESTION);
             ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));
         }},
        {"Open", [this] {
             responder.ExpectMessageBox(kSaveQuestion, IDNO, MB_ICONQUESTION);
             Open(Path("saved.orv"));
         }},
    };
    for (const FiledCase& c : kCases) {
        ASSERT_NO_FATAL_FAILURE(RestartEditor());
        Side(At(-60, -40), At(40, -40));

        c.file();
        Leave(*dlg, WayOut::Esc);

        EXPECT_TRUE(dlg->IsModalEnded()) << c.name;
    }
}

// -- Replacing the document ---------------------------------------------------

// The middle of the objects panel's first item, for a right press on it.
CPoint FirstPanelItem()
{
    // The centre of cell 0 is found by integer division, for example left 10 and right 21 give x
    // 15.
    const CRect& cell = g_PanelCell[0];
    return CPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
}

TEST_F(DocumentSessionTest, NewOpenAndThePanelsOpenReplaceAChangedDocumentOnlyAfterTheSaveQuestion)
{
    // What the editor shows for a document it did not replace.
    const std::string keptTitle = DocumentTitle(DOC_PROJECT, "level.orv");
    struct WayCase {
        const char* name;
        std::function<void()> before;  // what comes before the question
        std::function<void()> after;   // what comes once the document may go
        UINT command;
        int kind;                      // of the document that replaces it
        std::string title;
    };
    const auto none = [] {};
    // Five menu commands and the panel's right-press route each replace the document. For the
    // panel route, before scripts the popup pick ahead of the question. For Open, after scripts
    // the file dialog, which appears only once the document may go.
    const WayCase kWays[] = {
        {"Открыть → Проект", none, [this] { responder.ExpectFileDialog(Path("other.orv")); }, ID_OPEN_PROJECT,
         DOC_PROJECT, DocumentTitle(DOC_PROJECT, "other.orv")},
        {"Создать → Новый проект", none, none, ID_NEW_PROJECT, DOC_PROJECT, DocumentTitle(DOC_PROJECT, "Новый")},
        {"Создать → Управляемый объект", none, none, ID_NEW_CONTROLLED_OBJECT, DOC_CONTROLLED_OBJECT,
         DocumentTitle(DOC_CONTROLLED_OBJECT, "Новый")},
        {"Создать → Автономно управляемый объект", none, none, ID_NEW_AUTONOMOUS_OBJECT, DOC_AUTONOMOUS_OBJECT,
         DocumentTitle(DOC_AUTONOMOUS_OBJECT, "Новый")},
        {"Создать → Неподвижный объект", none, none, ID_NEW_STATIC_OBJECT, DOC_STATIC_OBJECT,
         DocumentTitle(DOC_STATIC_OBJECT, "Новый")},
        {"the panel's Открыть", [this] { responder.ExpectPopupMenu(ID_PANEL_OPEN); }, none, 0, DOC_STATIC_OBJECT,
         DocumentTitle(DOC_STATIC_OBJECT, "crate.nob")},
    };
    struct AnswerCase {
        const char* name;
        bool changed;     // a side drawn after the save
        int answer;       // to the save question
        bool saveFails;   // the document's folder is gone
        bool replaced;
        bool fileHasTheSide;
    };
    // Cancel keeps the document. No replaces it unsaved. Yes saves and then replaces it. Yes whose
    // save fails keeps it after an error box. An unchanged document is replaced without any
    // question.
    const AnswerCase kAnswers[] = {
        {"Отмена", true, IDCANCEL, false, false, false},
        {"Нет", true, IDNO, false, true, false},
        {"Да", true, IDYES, false, true, true},
        {"Да, the save fails", true, IDYES, true, false, false},
        {"unchanged", false, 0, false, true, false},
    };
    // Six ways times five answers give thirty runs, each in a fresh editor.
    for (const WayCase& way : kWays) {
        for (const AnswerCase& c : kAnswers) {
            const std::string what = std::string(way.name) + ", " + c.name;
            ASSERT_NO_FATAL_FAILURE(RestartEditor());
            // other.orv is what Open picks. crate.nob under Models is the panel's only item, which
            // is why its first cell is the one pressed.
            WriteEmptyDocumentFile(folder / "other.orv", DOC_PROJECT);
            fs::create_directories(folder / "Models");
            WriteEmptyDocumentFile(folder / "Models/crate.nob", DOC_STATIC_OBJECT);
            g_EditorFolder = folder.string();
            ASSERT_TRUE(dlg->OnCommand(ID_OBJECTS_PANEL));
            // A failing case saves into its own folder and then deletes that folder, so the save
            // that Yes starts has nowhere to write.
            const fs::path documentFolder = folder / (c.saveFails ? "gone" : "kept");
            fs::remove_all(documentFolder);
            fs::create_directories(documentFolder);
            const std::string path = (documentFolder / "level.orv").string();
            // The document is saved before any side is drawn, so the file holds no points and the
            // title names level.orv.
            SaveAs(path);
            if (c.changed)
                Side(At(-60, -40), At(40, -40));
            if (c.saveFails)
                fs::remove_all(documentFolder);
            // A kept document must keep exactly this many points.
            const int points = g_PointCount;

            way.before();
            if (c.changed)
                responder.ExpectMessageBox(kSaveQuestion, c.answer, MB_ICONQUESTION);
            // The save that fails reports the document's full path before the document is kept.
            if (c.saveFails)
                responder.ExpectMessageBox("Документ не сохранён в файл\n" + path, IDOK, MB_ICONSTOP);
            if (c.replaced)
                way.after();
            // Command 0 marks the panel route: a right press and release on the first item brings
            // up its popup, answered by way.before.
            if (way.command != 0) {
                ASSERT_TRUE(dlg->OnCommand(way.command)) << what;
            } else {
                Send(MouseAction::RightDown, FirstPanelItem());
                Send(MouseAction::RightUp, FirstPanelItem());
                platform::test::PumpEvents();
            }

            EXPECT_TRUE(responder.AllConsumed()) << what;
            EXPECT_EQ(dlg->GetWindowText(), c.replaced ? way.title : keptTitle) << what;
            EXPECT_EQ(g_DocumentKind, c.replaced ? way.kind : DOC_PROJECT) << what;
            // A replacing document starts unchanged. Every kept case drew a side, so it stays
            // changed.
            EXPECT_EQ(g_DocumentModified, c.replaced ? 0 : 1) << what;
            if (!c.replaced) {
                EXPECT_EQ(g_PointCount, points) << what;
                EXPECT_EQ(g_SavePath, path) << what;
            }
            // A failed save leaves no file to read, because its folder was removed.
            if (!c.saveFails) {
                DocumentImage saved;
                std::string error;
                ASSERT_TRUE(ParseDocument(FileBytes(path), DOC_PROJECT, saved, error)) << what << ": " << error;
                EXPECT_EQ(saved.points.size(), c.fileHasTheSide ? 2u : 0u) << what;
            }
        }
    }
}

TEST_F(DocumentSessionTest, AnOpenDialogCancelledAfterTheAnswerLeavesTheDocumentAsTheAnswerMadeIt)
{
    struct AnswerCase { const char* name; int answer; int modified; std::size_t savedPoints; };
    // Yes saves the side, so the file holds 2 points and the document is unchanged. No leaves the
    // file empty and the document changed. In both cases the open dialog is then cancelled.
    const AnswerCase kCases[] = {{"Да", IDYES, 0, 2}, {"Нет", IDNO, 1, 0}};
    for (const AnswerCase& c : kCases) {
        ASSERT_NO_FATAL_FAILURE(RestartEditor());
        const std::string path = Path("level.orv");
        fs::remove(path);
        SaveAs(path);
        Side(At(-60, -40), At(40, -40));
        responder.ExpectMessageBox(kSaveQuestion, c.answer, MB_ICONQUESTION);
        responder.ExpectFileDialogCancel();

        ASSERT_TRUE(dlg->OnCommand(ID_OPEN_CONTROLLED_OBJECT)) << c.name;

        EXPECT_TRUE(responder.AllConsumed()) << c.name;
        // The cancelled dialog leaves the project in place, with its title, its kind and its two
        // drawn points.
        EXPECT_EQ(g_DocumentKind, DOC_PROJECT) << c.name;
        EXPECT_EQ(dlg->GetWindowText(), DocumentTitle(DOC_PROJECT, "level.orv")) << c.name;
        EXPECT_EQ(g_PointCount, 2) << c.name;
        EXPECT_EQ(g_DocumentModified, c.modified) << c.name;
        DocumentImage saved;
        std::string error;
        ASSERT_TRUE(ParseDocument(FileBytes(path), DOC_PROJECT, saved, error)) << c.name << ": " << error;
        EXPECT_EQ(saved.points.size(), c.savedPoints) << c.name;
    }
}

TEST_F(DocumentSessionTest, UndoAndModelCommandsCountAsChangesButReadingCommandsDoNot)
{
    struct CommandCase { const char* name; std::function<void()> run; bool changes; };
    // Copy and statistics only read the document, while Hide and undo change it. The cases share
    // one fixture with no reset between them, so undo runs after the Hide.
    const CommandCase kCases[] = {
        {"Копировать", [this] { dlg->OnCommand(ID_COPY); }, false},
        {"Показать статистику", [this] {
             responder.ExpectMessageBox("", IDOK);
             dlg->OnCommand(ID_SHOW_STATISTICS);
         }, false},
        {"Скрыть, a polygon selected", [this] {
             // The triangle gives Hide something to hide. Every slot from 0 to g_PointCount - 1 is
             // marked, and the any-selected flag is set along with the marks.
             AddClosedPolygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
             for (int slot = 0; slot < g_PointCount; ++slot)
                 g_PolygonSelected[slot] = MARK_SELECTED;
             g_AnyPolygonSelected = 1;
             dlg->OnCommand(ID_HIDE_SELECTION);
         }, true},
        {"undo", [this] { dlg->UndoLastAction(); }, true},
    };
    for (const CommandCase& c : kCases) {
        // The flag is cleared before each command, so each case sees only its own effect.
        g_DocumentModified = 0;
        c.run();
        EXPECT_EQ(g_DocumentModified, c.changes ? 1 : 0) << c.name;
    }
}

}  // namespace
