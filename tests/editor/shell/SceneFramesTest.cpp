// How many frames the editor draws for what the user does: one at start-up,
// one per command that changed the picture, none for one that did not; and
// a box a command opens shows the picture as the command has made it.
#include "RenderFixture.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentModel.h"
#include "documents/TextFormat.h"
#include "platform/qt/Surface.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// LitPixels counts any sampled pixel that is not this colour as lit.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr char kMissingProgramBox[] = "Не найдена тестовая программа";

class SceneFramesTest : public RenderFixture {
protected:
    void SetUp() override
    {
        // Read before the fixture's set-up, so the start-up frame drawn while the window opens is
        // counted.
        framesBeforeStart = g_SceneFramesDrawn;
        RenderFixture::SetUp();
        // The process id and the test name keep each run's folder apart; it is emptied first in
        // case an earlier run left files behind.
        folder = fs::temp_directory_path() /
                 ("ortavel-frames-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Kept so TearDown can restore the folder that the export test points elsewhere.
        editorFolder = g_EditorFolder;
    }
    void TearDown() override
    {
        g_EditorFolder = editorFolder;
        RenderFixture::TearDown();
        fs::remove_all(folder);
    }

    // Frames drawn by `action` alone, once the window has had its first paint.
    template <class Action>
    int FramesOf(Action action)
    {
        // Pumping first lets the pending start-up paint happen, so its frame is not charged to the
        // action.
        platform::test::PumpEvents();
        const int before = g_SceneFramesDrawn;
        action();
        return g_SceneFramesDrawn - before;
    }

    // Lit pixels of the drawing area: the picture the last frame left.
    int LitPixels()
    {
        int lit = 0;
        const CRect& area = dlg->m_DrawingRect;
        // Samples every second pixel both ways, a quarter of the area; the tests compare counts
        // before and after, never a fixed number.
        for (int y = area.top; y < area.bottom; y += 2)
            for (int x = area.left; x < area.right; x += 2)
                lit += SurfacePixel(x, y) != kBlack ? 1 : 0;
        return lit;
    }

    // A project of one large square, written as "Сохранить" writes it.
    std::string WriteSquareProject()
    {
        AddPolygon({Square(150, 150, 200)});
        std::string bytes;
        TextWriter writer(bytes);
        WriteDocument(DOC_PROJECT, writer);
        // Clears the model after writing, so opening the file must bring the square back.
        ClearDocumentModel(ClearFor::New);
        const fs::path path = folder / "square.orv";
        // Binary mode writes the bytes unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    int framesBeforeStart = 0;
    fs::path folder;
    std::string editorFolder;
};

TEST_F(SceneFramesTest, StartUpDrawsOneFrameAndThatIsTheOneShown)
{
    platform::test::PumpEvents();
    EXPECT_EQ(g_SceneFramesDrawn - framesBeforeStart, 1);
    // No frame left pending means the one frame drawn is the one on screen.
    EXPECT_EQ(g_SceneFramePending, 0);
}

TEST_F(SceneFramesTest, OpeningAProjectDrawsOneFrameShowingIt)
{
    const std::string project = WriteSquareProject();
    // Draws the empty scene first, so litBefore is the picture without the square.
    dlg->RedrawScene();
    const int litBefore = LitPixels();
    responder.ExpectFileDialog(project);

    EXPECT_EQ(FramesOf([&] { ASSERT_TRUE(dlg->OnCommand(ID_OPEN_PROJECT)); }), 1);

    EXPECT_GT(g_PointCount, 0);
    EXPECT_GT(LitPixels(), litBefore) << "the frame shows the opened square";
}

TEST_F(SceneFramesTest, SavingDrawsAFrameOnlyWhenItDropsASelection)
{
    struct SaveCase {
        int selected;
        int frames;
    };
    // With nothing selected the save draws no frame; with a selected polygon it draws exactly one,
    // after it drops the selection.
    for (const SaveCase c : {SaveCase{0, 0}, SaveCase{1, 1}}) {
        ResetScene();
        PolygonSpec square{Square(150, 150, 200)};
        square.selected = c.selected;
        AddPolygon(square);
        g_AnyPolygonSelected = c.selected;
        responder.ExpectFileDialog((folder / "saved.orv").string());

        EXPECT_EQ(FramesOf([&] { ASSERT_TRUE(dlg->OnCommand(ID_SAVE_AS)); }), c.frames) << "selected " << c.selected;

        EXPECT_TRUE(fs::exists(folder / "saved.orv"));
        EXPECT_EQ(g_PolygonSelected[0], MARK_NONE);
        EXPECT_EQ(g_AnyPolygonSelected, 0);
        // Removed so that the next case's save writes a new file and does not meet the old one.
        fs::remove(folder / "saved.orv");
    }
}

TEST_F(SceneFramesTest, SavingDropsAHiddenPolygonsSelectableMarkAndRedraws)
{
    PolygonSpec square{Square(150, 150, 200)};
    square.hidden = HIDDEN_SELECTABLE;
    AddPolygon(square);
    responder.ExpectFileDialog((folder / "saved.orv").string());

    EXPECT_EQ(FramesOf([&] { ASSERT_TRUE(dlg->OnCommand(ID_SAVE_AS)); }), 1);

    // The selectable hidden mark becomes plain HIDDEN, a change of picture, hence the one frame.
    EXPECT_EQ(g_PolygonHidden[0], HIDDEN);
}

TEST_F(SceneFramesTest, ExportingInTheDrawingsOwnViewDrawsNoFrame)
{
    AddPolygon({Square(150, 150, 200)});
    // Points the editor folder at the empty temp folder, so the test program is not found and the
    // stop box is answered with OK.
    g_EditorFolder = folder.string();
    responder.ExpectMessageBox(kMissingProgramBox, IDOK, MB_ICONSTOP);

    EXPECT_EQ(FramesOf([&] { ASSERT_TRUE(dlg->OnCommand(ID_RUN_TEST_MODE)); }), 0);

    // The test file is still written under temp even though the run stops at the box.
    EXPECT_TRUE(fs::exists(folder / "temp" / "Test.tst"));
}

TEST_F(SceneFramesTest, ACommandRedrawingOftenDrawsOnceAtItsEnd)
{
    AddPolygon({Square(150, 150, 200)});
    // Hiding redraws, and so does the clearing of the selection it ends with.
    g_PolygonSelected[0] = g_PolygonSelected[1] = MARK_SELECTED;
    const int lit = LitPixels();

    EXPECT_EQ(FramesOf([&] { ASSERT_TRUE(dlg->OnCommand(ID_HIDE_SELECTION)); }), 1);

    // Fewer lit pixels show that the frame drawn at the end came after the hiding.
    EXPECT_LT(LitPixels(), lit) << "the end of the command drew the square hidden";
}

TEST_F(SceneFramesTest, ABoxACommandOpensShowsThePictureTheCommandHasDrawnSoFar)
{
    AddPolygon({Square(150, 150, 200)});
    // Makes delete ask first; answering No leaves the selection in place.
    g_ConfirmDelete = 1;
    g_PolygonSelected[0] = g_PolygonSelected[1] = g_PolygonSelected[2] = g_PolygonSelected[3] = MARK_SELECTED;
    g_AnyPolygonSelected = 1;
    int framesAtTheBox = -1;
    responder.ExpectMessageBox("Продолжить?", IDNO);
    platform::test::PumpEvents();
    const int before = g_SceneFramesDrawn;
    // A command that redrew, then deletes, which asks first.
    {
        // Frames asked for inside this scope are held until the hold ends.
        SceneFrameHold hold(*dlg);
        dlg->RedrawScene();
        EXPECT_EQ(g_SceneFramesDrawn, before) << "held while the command runs";
        dlg->OnDeleteSelection();
        // The held redraw must be drawn before the box shows, so the count already reads 1 here.
        framesAtTheBox = g_SceneFramesDrawn - before;
    }
    EXPECT_EQ(framesAtTheBox, 1);
    // Ending the hold finds nothing still pending and adds no second frame.
    EXPECT_EQ(g_SceneFramesDrawn - before, 1) << "nothing was left to draw at the end";
}

}  // namespace
