// Clicks on the lock boxes of the dimension fields, the lightmap progress
// panel and the objects panel's splitter, through the running main window.
#include "MainWindowFixture.h"
#include "ViewFixture.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "shell/OrtavelDlg.h"
#include "shell/PaletteTable.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::test::MouseAction;

// Each test starts with the main window running and the polygon tool chosen. The dimension panel
// is shown, and no build, splitter drag or polygon is under way.
class PanelClicksTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        g_LightmapRendering = 0;
        g_LightmapPaused = 0;
        g_LightSourceCount = 0;
        g_DimensionPanelShown = 1;
        g_SplitterDragging = 0;
        g_LeftDragState = DRAG_NONE;
        g_DocumentKind = DOC_PROJECT;
        g_PolygonInProgress = 0;
        // The tool is chosen by a real click on its palette button, so the change goes through the
        // window's own handling.
        ClickButton(PALETTE_POLYGON_TOOL);
    }
    void TearDown() override
    {
        // A test may leave a build running; it is cancelled before the window closes. dlg is
        // checked first, since StartMainWindow may have failed.
        if (dlg)
            dlg->CancelLightmapBuild();
        // These globals outlive the window, so they are reset for the next test.
        g_LightSourceCount = 0;
        g_PanelItemCount = 0;
        CloseMainWindow();
    }
    void Press(CPoint p) { platform::test::SendMouse(*dlg, MouseAction::LeftDown, p); }
    void Release(CPoint p) { platform::test::SendMouse(*dlg, MouseAction::LeftUp, p); }
    void Click(CPoint p)
    {
        Press(p);
        Release(p);
        // Events are pumped so the window finishes handling the click before the test checks
        // state.
        platform::test::PumpEvents();
    }
    void ClickButton(int index)
    {
        const CRect& r = FindPaletteButton(index)->rect;
        // Two pixels in from the top-left corner, inside the button.
        Click(CPoint(r.left + 2, r.top + 2));
    }
    void ClickLockBox(int field)
    {
        // The lock boxes are consecutive button rects starting at PALETTE_DIMENSION_FIELD_1; field
        // 1 is at offset 0.
        const CRect& r = dlg->m_ButtonRects[PALETTE_DIMENSION_FIELD_1 + field - 1];
        Click(CPoint(r.left + 1, r.top + 1));
    }
    // BUTTON_DOWN when locked, BUTTON_UP when free, BUTTON_UNUSED when the current tool offers no
    // box for that field.
    static int Lock(int field) { return g_Palette.DimensionFieldButton[field]; }
    // Lays the window out again, which places the progress panel while a
    // build runs or is paused.
    void LayOut() { dlg->OnSize(SIZE_RESTORED, g_ClientWidth, g_ClientHeight); }

    // A build under way that outlasts the clicks: a flat square under the
    // most light sources a project holds, ten timer steps each.
    void StartBuild()
    {
        ResetPointStream();
        // Slot 0 and the last point are marked as ends, and the points between as not. The result
        // is one closed square whose fifth point returns to the first.
        g_PolygonEnd[0] = 1;
        const double corners[][2] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}};
        for (const auto& xz : corners) {
            AddDrawingPoint(xz[0], 0.0, xz[1]);
            g_PolygonEnd[g_PointCount] = 0;
        }
        g_PolygonEnd[g_PointCount] = 1;
        dlg->TriangulateDrawing();
        // Every slot is filled, each light 20 below the square. This gives the build enough steps
        // to outlast the clicks.
        for (int i = 0; i < kLightSourceCapacity; ++i) {
            g_LightSource[i] = LightSource{};
            g_LightSource[i].Y = -20.0;
        }
        g_LightSourceCount = kLightSourceCapacity;
        dlg->OnCreateLightmap();
        // Every later test relies on a running build, so it stops here if none started.
        ASSERT_EQ(g_LightmapRendering, 1);
    }

    ScriptedResponder responder;
};

TEST_F(PanelClicksTest, PolygonLockBoxesToggleAndBuildTheFixedCode)
{
    struct LockCase {
        int field;
        int mask;
    };
    // The cases build on each other. Locking field 1 gives 1000; adding field 4 gives 1001;
    // freeing field 1 leaves 1; freeing field 4 leaves 0. Field 1 is thus the thousands digit and
    // field 4 the units.
    const LockCase kCases[] = {{1, 1000}, {4, 1001}, {1, 1}, {4, 0}};
    for (const LockCase& c : kCases) {
        ClickLockBox(c.field);
        EXPECT_EQ(g_DimensionFixedMask, c.mask) << "after field " << c.field;
        EXPECT_EQ(Lock(c.field), g_DimensionFixed[c.field] == 1 ? BUTTON_DOWN : BUTTON_UP);
    }
}

TEST_F(PanelClicksTest, TwoFixedAnglesTakeTheThirdBoxAndFillItsAngle)
{
    struct PairCase {
        int first, second, third;
        double a, b, expectedThird;
    };
    // Traced: 30 and 30 in fields 2 and 3 give 45 in field 4; 45 and 45 in fields 2 and 4 give 0
    // in field 3; 0 and 90 in fields 3 and 4 give 0 in field 2.
    const PairCase kCases[] = {{2, 3, 4, 30, 30, 45}, {2, 4, 3, 45, 45, 0}, {3, 4, 2, 0, 90, 0}};
    for (const PairCase& c : kCases) {
        // The previous case leaves its second field locked. Each case therefore chooses the tool
        // afresh before locking.
        ClickButton(PALETTE_FRAME_SELECT_TOOL);
        ClickButton(PALETTE_POLYGON_TOOL);
        g_DimensionValue[c.first] = c.a;
        g_DimensionValue[c.second] = c.b;
        // The values are written into the fields before locking, so the locks take what the fields
        // show.
        dlg->WriteDimensionFields();
        ClickLockBox(c.first);
        ClickLockBox(c.second);
        EXPECT_EQ(Lock(c.third), BUTTON_UNUSED) << c.third;
        EXPECT_NEAR(g_DimensionValue[c.third], c.expectedThird, 1e-9) << c.third;
        // Freeing either fixed angle gives the box back.
        ClickLockBox(c.first);
        EXPECT_EQ(Lock(c.third), BUTTON_UP) << c.third;
        EXPECT_EQ(Lock(c.first), BUTTON_UP);
    }
}

TEST_F(PanelClicksTest, CoordinateToolsToggleOnlyFieldsTwoToFour)
{
    // With this tool field 1 has no box, while fields 2 and 4 lock. The mask 101 puts field 2 at
    // the hundreds digit and field 4 at the units.
    ClickButton(PALETTE_SNAP_POINT_TOOL);
    ClickLockBox(1);
    EXPECT_EQ(Lock(1), BUTTON_UNUSED);
    ClickLockBox(2);
    ClickLockBox(4);
    EXPECT_EQ(g_DimensionFixedMask, 101);
    EXPECT_EQ(Lock(2), BUTTON_DOWN);
    EXPECT_EQ(Lock(4), BUTTON_DOWN);
}

TEST_F(PanelClicksTest, LockBoxesIgnoreToolsWithoutThemAndAHiddenPanel)
{
    ClickButton(PALETTE_VIEW_BOX_TOOL);
    ClickLockBox(2);
    EXPECT_EQ(Lock(2), BUTTON_UP);
    EXPECT_EQ(g_DimensionFixedMask, 1);
    ClickButton(PALETTE_POLYGON_TOOL);
    // With the panel hidden the click changes nothing: the box stays up and the mask reads 0.
    g_DimensionPanelShown = 0;
    ClickLockBox(2);
    EXPECT_EQ(Lock(2), BUTTON_UP);
    EXPECT_EQ(g_DimensionFixedMask, 0);
}

TEST_F(PanelClicksTest, RunningBuildDropsPalettePressesAndPausesOnItsButton)
{
    ASSERT_NO_FATAL_FAILURE(StartBuild());
    // The window is laid out after the build starts, so the progress panel and m_PauseRect are
    // placed.
    LayOut();
    g_Palette.AxisMagnetButton = BUTTON_DOWN;
    // A palette press during a running build is dropped, so the magnet stays down.
    ClickButton(PALETTE_AXIS_MAGNET);
    EXPECT_EQ(g_Palette.AxisMagnetButton, BUTTON_DOWN);
    Click(CPoint(dlg->m_PauseRect.left + 5, dlg->m_PauseRect.top + 5));
    EXPECT_EQ(g_LightmapRendering, 0);
    EXPECT_EQ(g_LightmapPaused, 1);
    EXPECT_EQ(g_LightmapStepPending, 0);
    // Paused, the editor works, but the panel away from its buttons does not.
    ClickButton(PALETTE_AXIS_MAGNET);
    EXPECT_EQ(g_Palette.AxisMagnetButton, BUTTON_UP);
    // A click on the progress panel away from its buttons leaves the build paused.
    Click(CPoint(dlg->m_ProgressRect.left + 2, dlg->m_ProgressRect.top + 2));
    EXPECT_EQ(g_LightmapPaused, 1);
    // A second click on pause resumes the build, with a step pending again.
    Click(CPoint(dlg->m_PauseRect.left + 5, dlg->m_PauseRect.top + 5));
    EXPECT_EQ(g_LightmapRendering, 1);
    EXPECT_EQ(g_LightmapPaused, 0);
    EXPECT_EQ(g_LightmapStepPending, 1);
}

TEST_F(PanelClicksTest, CancelAsksAndNoLeavesTheBuildPausedOrRunning)
{
    struct CancelCase {
        int rendering, paused;
        int answer;
        int rendering2, paused2, pending2;
    };
    const CancelCase kCases[] = {
        {0, 1, IDNO, 0, 1, 0},   // paused: No keeps it paused
        {1, 0, IDNO, 1, 0, 1},   // running: No lets it run on
        {1, 0, IDYES, 0, 0, 0},  // Yes ends it
    };
    for (const CancelCase& c : kCases) {
        ASSERT_NO_FATAL_FAILURE(StartBuild());
        g_LightmapRendering = c.rendering;
        g_LightmapPaused = c.paused;
        // A running build has a step pending; a paused one has none.
        g_LightmapStepPending = c.rendering;
        LayOut();
        responder.ExpectMessageBox("Отменить рендеринг?", c.answer, MB_ICONEXCLAMATION);
        Click(CPoint(dlg->m_CancelRect.left + 5, dlg->m_CancelRect.top + 5));
        EXPECT_EQ(g_LightmapRendering, c.rendering2);
        EXPECT_EQ(g_LightmapPaused, c.paused2);
        EXPECT_EQ(g_LightmapStepPending, c.pending2);
    }
}

// What the pause button's caption reads, told by its colour on the window:
// "Продолжить" is written in red, "Приостановить" in black.
enum class PauseCaption { Pause, Resume, Unreadable };

// Counts pixels inside the pause button, inset 2 to skip its edge, that are strong red (R over
// 200) or near black, with G and B under 60 for both. Only red reads Resume; only black reads
// Pause; both or neither reads Unreadable.
PauseCaption CaptionOfPauseButton(COrtavelDlg& dlg)
{
    constexpr int kDark = 60, kBright = 200;
    CRect inside = dlg.m_PauseRect;
    inside.DeflateRect(2, 2);
    int red = 0, black = 0;
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x) {
            const COLORREF c = dlg.GetSurface()->PixelAt(x, y);
            const bool darkGreenAndBlue = GetGValue(c) < kDark && GetBValue(c) < kDark;
            red += darkGreenAndBlue && GetRValue(c) > kBright ? 1 : 0;
            black += darkGreenAndBlue && GetRValue(c) < kDark ? 1 : 0;
        }
    if (red > 0 && black == 0)
        return PauseCaption::Resume;
    if (black > 0 && red == 0)
        return PauseCaption::Pause;
    return PauseCaption::Unreadable;
}

TEST_F(PanelClicksTest, WhileCancelAsksTheBuildIsPausedAndItsButtonOffersToResume)
{
    struct AskCase {
        const char* what;
        bool startPaused;
        int answer;
        int rendering, paused, pending;  // after the answer
        PauseCaption caption;            // after the answer, unless cancelled
    };
    const AskCase kCases[] = {
        {"running, No", false, IDNO, 1, 0, 1, PauseCaption::Pause},
        {"running, Yes", false, IDYES, 0, 0, 0, PauseCaption::Unreadable},
        {"paused, No", true, IDNO, 0, 1, 0, PauseCaption::Resume},
    };
    for (const AskCase& c : kCases) {
        ASSERT_NO_FATAL_FAILURE(StartBuild());
        LayOut();
        if (c.startPaused)
            Click(dlg->m_PauseRect.CenterPoint());
        ASSERT_EQ(CaptionOfPauseButton(*dlg), c.startPaused ? PauseCaption::Resume : PauseCaption::Pause) << c.what;
        // This check runs while the box is open. It shows the build was already paused for the
        // question, with its button offering to resume.
        responder.ExpectMessageBox("Отменить рендеринг?", c.answer, MB_ICONEXCLAMATION, [this, &c] {
            EXPECT_EQ(g_LightmapRendering, 0) << c.what;
            EXPECT_EQ(g_LightmapPaused, 1) << c.what;
            EXPECT_EQ(g_LightmapStepPending, 0) << c.what;
            EXPECT_EQ(CaptionOfPauseButton(*dlg), PauseCaption::Resume) << c.what;
        });

        Click(dlg->m_CancelRect.CenterPoint());

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        EXPECT_EQ(g_LightmapRendering, c.rendering) << c.what;
        EXPECT_EQ(g_LightmapPaused, c.paused) << c.what;
        EXPECT_EQ(g_LightmapStepPending, c.pending) << c.what;
        // The caption is checked only after No; after Yes the build has ended.
        if (c.answer == IDNO) {
            EXPECT_EQ(CaptionOfPauseButton(*dlg), c.caption) << c.what;
        }
    }
}

class SplitterTest : public PanelClicksTest {
protected:
    // The splitter sits 300 pixels from the client's right edge.
    static int SplitterX() { return g_ClientWidth - 300; }
    void SetUp() override
    {
        PanelClicksTest::SetUp();
        g_PanelTop = 80;
        g_PanelBottom = 500;
        PlaceSplitter();
    }
    // The strip of a hidden panel, which each release that lays the panel
    // out takes away again.
    void PlaceSplitter() { dlg->m_SplitterRect = CRect(SplitterX() - 2, 80, SplitterX() + 4, 500); }
};

TEST_F(SplitterTest, ReleaseOutsideTheWindowEndsTheDrag)
{
    g_PanelItemCount = 0;
    const int columns = g_PanelColumns;
    Press(CPoint(SplitterX(), 200));
    EXPECT_EQ(g_SplitterDragging, 1);
    // The press records its x as the splitter line's start.
    EXPECT_EQ(g_SplitterLineX1, SplitterX());
    // The release lands outside the window at (-40, -40). It still ends the drag, and the column
    // count stays as it was.
    Release(CPoint(-40, -40));
    platform::test::PumpEvents();
    EXPECT_EQ(g_SplitterDragging, 0);
    EXPECT_EQ(g_PanelColumns, columns);
}

TEST_F(SplitterTest, ReleaseSetsTheColumnCountAndKeepsTheCaptionSetting)
{
    struct ColumnCase {
        int releaseX;
        int captions;
        int columns;
    };
    const int w = g_ClientWidth;
    // Traced: released 160 from the right, no captions gives 160/50 = 3 columns, and captions give
    // 160/64 = 2. Released 20 from the right, 20/50 = 0 is raised to 1.
    const ColumnCase kCases[] = {
        {w - 160, 0, 160 / 50},
        {w - 160, 1, 160 / 64},
        {w - 20, 0, 1},  // never fewer than one column
    };
    g_PanelItemCount = 3;
    for (const ColumnCase& c : kCases) {
        g_PanelCaptionsShown = c.captions;
        g_PanelCaptionImageWidth = 64;
        g_LabelSize = 50;
        // Each release that lays the panel out takes the strip away, so it is placed again for
        // every case.
        PlaceSplitter();
        Press(CPoint(SplitterX(), 200));
        Release(CPoint(c.releaseX, 200));
        EXPECT_EQ(g_PanelColumns, c.columns) << c.releaseX;
        EXPECT_EQ(g_PanelCaptionsShown, c.captions);
        EXPECT_EQ(g_SplitterDragging, 0);
    }
}

}  // namespace
