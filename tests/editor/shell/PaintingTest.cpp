// The main window's paint and the painters of the palette's owner-drawn
// parts, observed as pixels of the running window; and the layout values the
// paint relies on.
#include "RenderFixture.h"

#include "platform/qt/Surface.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"
#include "shell/PaletteTable.h"
#include "shell/PalettePainting.h"

#include <string>
#include <vector>

namespace {

// The swatches' corners where the palette puts them.
constexpr CPoint kDrawingSwatch(434, 7);
// The background swatch's corner, 37 pixels right of the drawing swatch on the same row, so the
// two swatches can be told apart pixel by pixel.
constexpr CPoint kBackgroundSwatch(471, 7);

// Expected colours of painted parts, compared exactly against surface pixels, so any change to the
// painters' pens or fills has to be mirrored here.
constexpr COLORREF kShadow = RGB(0, 0, 0);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kSliderLine = RGB(180, 220, 0);
constexpr COLORREF kDark = RGB(100, 100, 100);
constexpr COLORREF kTick = RGB(155, 0, 0);
constexpr COLORREF kMarker = RGB(1, 2, 3);  // laid down before a paint to see what it keeps

// One expected pixel; the offsets may be negative to probe just outside the item, as {-1, -1} does
// in the normal swatch case.
struct PixelCheck {
    int x, y;  // relative to the painted item's corner
    COLORREF color;
};

// Builds on RenderFixture's window (dlg) and its SurfacePixel reads, and adds helpers that paint,
// fill and resize through that same window.
class PaintingTest : public RenderFixture {
protected:
    // The tests write process-wide globals directly, so each is put back here before the base
    // fixture's TearDown runs; a global left out here has to be restored by the test that changes
    // it.
    void TearDown() override
    {
        g_DrawingSwatchState = g_BackgroundSwatchState = SWATCH_NORMAL;
        // Clears every slot up to kDimensionFieldSlots, index 0 included, although the tests use
        // fields 1 to kDimensionFieldCount.
        for (int k = 0; k < kDimensionFieldSlots; ++k)
            g_DimensionHover[k] = g_DimensionRepaint[k] = 0;
        g_LastLampIndex = 0;
        g_EditorLamp[0] = EditorLamp{};
        g_SnapPointCount = 0;
        g_LastAutonomousObject = -1;
        g_CurrentAutonomousObject = -1;
        g_BoundCount[0] = g_BoundCount[1] = 0;
        g_LightmapPaused = 0;
        g_LightSourceCount = 0;
        g_DocumentKind = DOC_PROJECT;
        RenderFixture::TearDown();
    }

    // Checks each pixel at corner plus offset; the message names the item and the offset, so a
    // failure points at the exact pixel.
    void ExpectPixels(CPoint corner, std::initializer_list<PixelCheck> checks, const char* what)
    {
        for (const PixelCheck& c : checks)
            EXPECT_EQ(SurfacePixel(corner.x + c.x, corner.y + c.y), c.color)
                << what << " at +" << c.x << ",+" << c.y;
    }

    // Paints kMarker straight onto the client area through a client DC, outside any paint handler,
    // so a later check can tell whether a painter overwrote a pixel or left it alone.
    void FillMarker(const CRect& area)
    {
        CClientDC dc(dlg.get());
        dc.FillSolidRect(&area, kMarker);
    }

    // Invalidate(FALSE) marks the whole client area without erasing it, so pixels no painter
    // touches keep what was there (the marker, for instance); UpdateWindow then paints before
    // returning, so checks made right after see the result.
    void Repaint()
    {
        dlg->Invalidate(FALSE);
        dlg->UpdateWindow();
    }

    // Resizes the window as its user does, to a client area `width` wide and
    // `heightLess` shorter than at the start, and lets the window paint.
    void ResizeWindow(int width, int heightLess = 0)
    {
        // The start rectangle is taken once, on the first call and after the pending events have
        // run, so every later step is sized against the same starting height.
        if (startWindow.IsRectEmpty()) {
            platform::test::PumpEvents();  // the start's own sizes first
            dlg->GetWindowRect(&startWindow);
        }
        dlg->MoveWindow(startWindow.left, startWindow.top, width, startWindow.Height() - heightLess);
        platform::test::PumpEvents();
        // A fatal failure here only leaves this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(g_ClientWidth, width);
    }

    // Reads the corner the layout last stored for the field, so checks follow the current layout
    // rather than fixed coordinates.
    CPoint LockBoxCorner(int field) const { return CPoint(g_DimensionLockX[field], g_DimensionLockY[field]); }

    // A model point whose client position, at zoom 1 without offsets, is `p`.
    static void PlaceAt(CPoint p, double& x, double& y) { x = p.x, y = p.y; }

    // The system button face colour, expected wherever a painter leaves the band's background
    // showing.
    COLORREF Face() const { return GetSysColor(COLOR_BTNFACE); }

    // Empty until the first ResizeWindow call fills it.
    CRect startWindow;
};

// ---------------------------------------------------------------------------
// Swatches

TEST_F(PaintingTest, EachSwatchStateShowsItsBevel)
{
    // The swatch's fill is read from m_DrawingColor, so the first check of each case expects this
    // colour at +5,+5.
    dlg->m_DrawingColor = RGB(10, 200, 30);
    struct SwatchCase {
        int state;
        std::vector<PixelCheck> checks;
    };
    const COLORREF color = RGB(10, 200, 30);
    // Row 5 lies in the upper part and rows 15 to 23 in the lower part; in the normal state the
    // lower part has no bevel (face at x 0 and 31) and shows the slider line at +4,+19.
    const SwatchCase kCases[] = {
        // Normal wipes the hover bevel painted before it.
        {SWATCH_NORMAL, {{5, 5, color}, {0, 5, kShadow}, {31, 5, kHighlight}, {4, 19, kSliderLine},
                         {0, 20, Face()}, {31, 20, Face()}, {-1, -1, Face()}}},
        {SWATCH_HOVER, {{5, 5, color}, {0, 20, kHighlight}, {31, 20, kShadow}, {5, 15, kHighlight}, {5, 23, kShadow}}},
        {SWATCH_UPPER_PRESSED, {{1, 5, kShadow}, {5, 1, kShadow}, {30, 5, kHighlight}, {5, 13, kHighlight}}},
        {SWATCH_LOWER_PRESSED, {{0, 20, kShadow}, {5, 15, kShadow}, {31, 20, kHighlight}, {5, 23, kHighlight}}},
    };
    // Every case first paints the hover bevel and then its own state, so each check shows that the
    // state's painter wipes the previous bevel rather than relying on a blank surface.
    const CPoint corner = kDrawingSwatch;
    for (const SwatchCase& c : kCases) {
        g_DrawingSwatchState = SWATCH_HOVER;
        dlg->PaintDrawingColorSwatch();
        g_DrawingSwatchState = c.state;
        dlg->PaintDrawingColorSwatch();
        for (const PixelCheck& check : c.checks)
            EXPECT_EQ(SurfacePixel(corner.x + check.x, corner.y + check.y), check.color)
                << "state " << c.state << " at +" << check.x << ",+" << check.y;
    }
}

TEST_F(PaintingTest, TheBackgroundSwatchShowsTheBackgroundColourInItsOwnState)
{
    // The drawing swatch is left normal while the background swatch is pressed, so the shadow at
    // +1,+5 shows that the background painter reads g_BackgroundSwatchState, not the drawing
    // swatch's state.
    dlg->m_BackgroundColor = RGB(200, 40, 90);
    g_BackgroundSwatchState = SWATCH_UPPER_PRESSED;
    g_DrawingSwatchState = SWATCH_NORMAL;
    dlg->PaintBackgroundColorSwatch();
    ExpectPixels(kBackgroundSwatch, {{5, 5, RGB(200, 40, 90)}, {1, 5, kShadow}}, "background");
}

TEST_F(PaintingTest, EachTextureButtonStateShowsItsBevelAroundTheWhitePartAndTheArrow)
{
    // The texture button's corner, 29 rows below the swatches' row.
    const CPoint corner(389, 36);
    struct ButtonCase {
        int state;
        std::vector<PixelCheck> checks;
    };
    // The arrow points down in the lower part, 9 pixels wide at row 17 and
    // one pixel at row 21; no slider glyph.
    const std::vector<PixelCheck> kArrow = {{12, 17, kShadow}, {20, 17, kShadow}, {11, 17, Face()},
                                            {16, 21, kShadow}, {15, 21, Face()}, {4, 19, Face()}};
    const ButtonCase kCases[] = {
        // Normal wipes the hover bevel painted before it.
        {SWATCH_NORMAL, {{5, 5, kHighlight}, {0, 5, kShadow}, {5, 0, kShadow}, {31, 5, kHighlight},
                         {5, 14, kHighlight}, {0, 20, Face()}, {31, 20, Face()}, {5, 23, Face()}, {-1, -1, Face()}}},
        {SWATCH_HOVER, {{5, 5, kHighlight}, {0, 5, kHighlight}, {31, 5, kShadow}, {5, 14, kShadow},
                        {5, 15, kHighlight}, {0, 20, kHighlight}, {31, 20, kShadow}, {5, 23, kShadow}}},
        {SWATCH_UPPER_PRESSED, {{5, 5, kHighlight}, {1, 5, kShadow}, {5, 1, kShadow}, {30, 5, kHighlight},
                                {5, 13, kHighlight}}},
        {SWATCH_LOWER_PRESSED, {{5, 5, kHighlight}, {0, 20, kShadow}, {5, 15, kShadow}, {31, 20, kHighlight},
                                {5, 23, kHighlight}}},
    };
    for (const ButtonCase& c : kCases) {
        // Hover first, then the case's state, as in the swatch test, so the normal case proves the
        // hover bevel is wiped.
        g_TextureButtonState = SWATCH_HOVER;
        dlg->PaintTextureButton();
        g_TextureButtonState = c.state;
        dlg->PaintTextureButton();
        // Walks the state's own checks and the shared arrow checks through pointers, so neither
        // vector is copied.
        for (const std::vector<PixelCheck>* checks : {&c.checks, &kArrow})
            for (const PixelCheck& check : *checks)
                EXPECT_EQ(SurfacePixel(corner.x + check.x, corner.y + check.y), check.color)
                    << "state " << c.state << " at +" << check.x << ",+" << check.y;
    }
    // TearDown does not reset g_TextureButtonState, so it is put back here.
    g_TextureButtonState = SWATCH_NORMAL;
}

// ---------------------------------------------------------------------------
// Lock boxes

TEST_F(PaintingTest, LockBoxesShowTheirStateAndHover)
{
    // Lock boxes are only checked while the dimension panel is shown, so the test stops if the
    // window starts with it hidden.
    ASSERT_EQ(g_DimensionPanelShown, 1);
    // Both fills are read from the dialog, so the expectations follow whatever colours it chose.
    const COLORREF used = dlg->m_LockUsedColor, unused = dlg->m_LockUnusedColor;
    struct LockCase {
        int state;
        int hovered;
        std::vector<PixelCheck> checks;
    };
    // Unhovered boxes show a sunken frame (shadow at the top and left, highlight at offset 12);
    // hovered ones are raised (highlight left, shadow right); a down box adds a dark inner line at
    // +1 and tick pixels at +2,+2 and +6,+10.
    const LockCase kCases[] = {
        {BUTTON_UNUSED, 0, {{5, 5, unused}, {0, 5, kShadow}, {5, 0, kShadow}, {12, 5, kHighlight}, {5, 12, kHighlight}}},
        {BUTTON_UP, 0, {{5, 5, used}, {0, 5, kShadow}, {12, 5, kHighlight}}},
        {BUTTON_DOWN, 0, {{5, 5, used}, {1, 5, kDark}, {11, 5, kHighlight}, {2, 2, kTick}, {6, 10, kTick}, {0, 5, kShadow}}},
        // Hovering keeps the fill of an unused or fixed box and refills a free one.
        {BUTTON_UNUSED, 1, {{5, 5, kMarker}, {0, 5, kHighlight}, {12, 5, kShadow}, {5, 12, kShadow}}},
        {BUTTON_UP, 1, {{5, 5, used}, {0, 5, kHighlight}, {12, 5, kShadow}}},
        {BUTTON_DOWN, 1, {{5, 5, kMarker}, {1, 5, kDark}, {2, 2, kTick}, {0, 5, kHighlight}}},
    };
    const int field = 2;
    const CPoint corner = LockBoxCorner(field);
    for (const LockCase& c : kCases) {
        // The marker goes down before every case, so the hovered cases can show which fills the
        // painter leaves in place.
        FillMarker(CRect(corner.x, corner.y, corner.x + kLockBoxSize, corner.y + kLockBoxSize));
        g_Palette.DimensionFieldButton[field] = c.state;
        g_DimensionHover[field] = c.hovered;
        // PaintDimensionFields paints only flagged boxes, so the flag is set for this one field
        // and cleared afterwards, leaving no flag for the next case.
        g_DimensionRepaint[field] = 1;
        dlg->PaintDimensionFields();
        g_DimensionRepaint[field] = 0;
        for (const PixelCheck& check : c.checks)
            EXPECT_EQ(SurfacePixel(corner.x + check.x, corner.y + check.y), check.color)
                << "state " << c.state << " hovered " << c.hovered << " at +" << check.x << ",+" << check.y;
    }
}

TEST_F(PaintingTest, OnlyLockBoxesFlaggedForRepaintArePainted)
{
    // Both boxes get the marker but only box 2 is flagged; box 3 keeping kMarker shows that an
    // unflagged box is not touched at all.
    const CPoint second = LockBoxCorner(2), third = LockBoxCorner(3);
    FillMarker(CRect(second.x, second.y, second.x + kLockBoxSize, second.y + kLockBoxSize));
    FillMarker(CRect(third.x, third.y, third.x + kLockBoxSize, third.y + kLockBoxSize));
    g_DimensionRepaint[2] = 1;
    dlg->PaintDimensionFields();
    g_DimensionRepaint[2] = 0;
    EXPECT_EQ(SurfacePixel(second.x + 5, second.y + 5), dlg->m_LockUsedColor);
    EXPECT_EQ(SurfacePixel(third.x + 5, third.y + 5), kMarker);
}

// ---------------------------------------------------------------------------
// OnPaint

TEST_F(PaintingTest, PaintShowsTheSwatchesAndEveryLockBoxWhileTheFieldsAreShown)
{
    dlg->m_DrawingColor = RGB(10, 200, 30);
    // Field 1 is made unused so the full paint is seen to choose each box's fill by its state:
    // unused colour for box 1, used colour for boxes 2 and up.
    g_Palette.DimensionFieldButton[1] = BUTTON_UNUSED;
    // Every box is marked first, so any box the paint skipped would still show kMarker.
    for (int k = 1; k <= kDimensionFieldCount; ++k) {
        const CPoint corner = LockBoxCorner(k);
        FillMarker(CRect(corner.x, corner.y, corner.x + kLockBoxSize, corner.y + kLockBoxSize));
    }
    Repaint();
    EXPECT_EQ(SurfacePixel(kDrawingSwatch.x + 5, kDrawingSwatch.y + 5), RGB(10, 200, 30));
    EXPECT_EQ(SurfacePixel(LockBoxCorner(1).x + 5, LockBoxCorner(1).y + 5), dlg->m_LockUnusedColor);
    for (int k = 2; k <= kDimensionFieldCount; ++k)
        EXPECT_EQ(SurfacePixel(LockBoxCorner(k).x + 5, LockBoxCorner(k).y + 5), dlg->m_LockUsedColor) << k;
    // A full paint leaves every repaint flag cleared.
    for (int k = 1; k <= kDimensionFieldCount; ++k)
        EXPECT_EQ(g_DimensionRepaint[k], 0) << k;
}

TEST_F(PaintingTest, LampMarksFollowTheLampToolAndLightingButNotTheProjection)
{
    // With zoom 1 and no offsets, PlaceAt makes the lamp's model point this client pixel.
    const CPoint at = dlg->m_DrawingRect.CenterPoint();
    struct LampCase {
        int tool;
        int lighting;
        int parallel;
        int movable;
        bool drawn;
    };
    // The mark is drawn only with the lamp tool and lighting down; the projection flips between
    // the first two cases without changing the result.
    const LampCase kCases[] = {
        {TOOL_LAMPS, BUTTON_DOWN, BUTTON_DOWN, 1, true},
        {TOOL_LAMPS, BUTTON_DOWN, BUTTON_UP, 0, true},
        {TOOL_LAMPS, BUTTON_UP, BUTTON_DOWN, 1, false},
        {TOOL_POLYGON, BUTTON_DOWN, BUTTON_DOWN, 1, false},
    };
    const COLORREF frame = RGB(200, 200, 0), ray = RGB(200, 0, 0);
    for (const LampCase& c : kCases) {
        g_CurrentTool = c.tool;
        g_Palette.LightingButton = c.lighting;
        g_Palette.ParallelButton = c.parallel;
        // The perspective button is kept opposite to the parallel one, so exactly one projection
        // is selected in each case.
        g_Palette.PerspectiveButton = c.parallel == BUTTON_DOWN ? BUTTON_UP : BUTTON_DOWN;
        g_LastLampIndex = 0;
        g_EditorLamp[0].Movable = c.movable;
        PlaceAt(at, g_EditorLamp[0].X, g_EditorLamp[0].Y);
        g_EditorLamp[0].DX = g_EditorLamp[0].DY = 0;
        Repaint();
        const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
        // Inside the mark, off every ray: the default white brush.
        EXPECT_EQ(SurfacePixel(at.x + 2, at.y - 1), c.drawn ? white : black) << c.tool << " " << c.lighting;
        // The frame pixel at -3,+2 is probed only for the movable lamps; the fixed lamp case does
        // not check it.
        if (c.movable == 1) {
            EXPECT_EQ(SurfacePixel(at.x - 3, at.y + 2), c.drawn ? frame : black) << c.tool << " " << c.lighting;
        }
        EXPECT_EQ(SurfacePixel(at.x - 9, at.y), c.drawn ? ray : black) << c.tool << " " << c.lighting;
        EXPECT_EQ(SurfacePixel(at.x + 7, at.y + 7), c.drawn ? ray : black) << c.tool << " " << c.lighting;
        // Eleven pixels above the centre stays black in every case, bounding the mark's reach
        // upward.
        EXPECT_EQ(SurfacePixel(at.x, at.y - 11), black);
    }
}

TEST_F(PaintingTest, SnapPointMarksAreBlueDotsInTheParallelProjectionOnly)
{
    const CPoint at = dlg->m_DrawingRect.CenterPoint();
    // One snap point, stored at index 1, so the arrays are used from 1 up to g_SnapPointCount.
    g_SnapPointCount = 1;
    PlaceAt(at, g_SnapPointX[1], g_SnapPointY[1]);
    g_SnapPointOffsetX[1] = g_SnapPointOffsetY[1] = 0;
    for (int parallel : {BUTTON_DOWN, BUTTON_UP}) {
        // Showing snap points is set down on each pass, so only the projection differs: a blue
        // pixel at +1,+1 with parallel down, black otherwise.
        g_Palette.ShowSnapPointsButton = BUTTON_DOWN;
        g_Palette.ParallelButton = parallel;
        Repaint();
        EXPECT_EQ(SurfacePixel(at.x + 1, at.y + 1), parallel == BUTTON_DOWN ? RGB(0, 0, 255) : RGB(0, 0, 0));
    }
}

TEST_F(PaintingTest, MotionBoundsOfTheCurrentObjectAreRedAndTheOthersOlive)
{
    const CPoint at = dlg->m_DrawingRect.CenterPoint();
    g_DocumentKind = DOC_PROJECT;
    g_Palette.ShowCameraButton = BUTTON_DOWN;
    // Object 1 is both the last and the current autonomous object; its bound 0 runs along at.y and
    // bound 1 twenty rows lower.
    g_LastAutonomousObject = 1;
    g_CurrentAutonomousObject = 1;
    // The camera's marker starts at the view centre, where the bounds are probed.
    const double cameraY[2] = {g_CameraY[0], g_CameraY[1]};
    g_CameraY[0] = g_CameraY[1] = at.y - 100;
    for (int a = 0; a <= 1; ++a) {
        const int y = at.y + 20 * a;
        g_BoundCount[a] = 1;
        // Each bound runs from at.x+40 back to at.x-40, covering exactly the 80-pixel span that
        // countOf scans.
        g_BoundEndX[1][a] = at.x - 40;
        g_BoundStartX[1][a] = at.x + 40;
        g_BoundEndY[1][a] = g_BoundStartY[1][a] = y;
        g_BoundEndOffsetX[1][a] = g_BoundEndOffsetY[1][a] = g_BoundStartOffsetX[1][a] = g_BoundStartOffsetY[1][a] = 0;
    }
    Repaint();
    // Counts pixels of one colour over x from at.x-40 up to but not including at.x+40, 80 pixels
    // in all, so more than 30 means the dashed line is there.
    auto countOf = [&](int y, COLORREF color) {
        int n = 0;
        for (int x = at.x - 40; x < at.x + 40; ++x)
            n += SurfacePixel(x, y) == color;
        return n;
    };
    // Dash-dot lines: about half of the pixels are drawn, in the pen's colour only.
    EXPECT_GT(countOf(at.y, RGB(150, 150, 50)), 30);
    EXPECT_EQ(countOf(at.y, RGB(255, 0, 0)), 0);
    EXPECT_GT(countOf(at.y + 20, RGB(255, 0, 0)), 30);
    EXPECT_EQ(countOf(at.y + 20, RGB(150, 150, 50)), 0);
    // TearDown does not restore the camera, so the saved values are put back here.
    g_CameraY[0] = cameraY[0];
    g_CameraY[1] = cameraY[1];
}

TEST_F(PaintingTest, APausedLightmapBuildShowsItsProgressPanelWiderPerLightSource)
{
    const COLORREF strip = RGB(20, 120, 220);
    CRect whole(0, 0, kStripBitmapWidth, kStripBitmapHeight);
    // The whole strip bitmap is filled with one colour, so any pixel copied from it is
    // recognisable on the window.
    dlg->m_StripDC.FillSolidRect(&whole, strip);
    g_LightmapPaused = 1;
    g_LightSourceCount = 2;
    Repaint();
    // With two light sources the panel's right edge is 3 + 23 * 2 + 91 = 140: pixel 139 shows the
    // strip and 141 the black drawing area; rows top+55 and top+57 bound it below.
    const int top = g_ToolbarHeight + 3, right = 3 + 23 * 2 + 91;
    EXPECT_EQ(SurfacePixel(5, top + 5), strip);
    EXPECT_EQ(SurfacePixel(right - 1, top + 55), strip);
    EXPECT_EQ(SurfacePixel(right + 1, top + 5), RGB(0, 0, 0));
    EXPECT_EQ(SurfacePixel(5, top + 57), RGB(0, 0, 0));
}

// ---------------------------------------------------------------------------
// Layout

TEST_F(PaintingTest, TheLayoutKeepsTheDimensionFieldWidths)
{
    struct WidthCase {
        int width;
        int valueWidth;
    };
    // Traced widths: 1000 and 1200 give a value width of 110, while 1001 through 1199 give 55; the
    // caption width stays 198 in all four.
    const WidthCase kCases[] = {{1000, 110}, {1001, 55}, {1199, 55}, {1200, 110}};
    for (const WidthCase& c : kCases) {
        dlg->OnSize(SIZE_RESTORED, c.width, 700);
        EXPECT_EQ(g_DimensionCaptionWidth, 198) << c.width;
        EXPECT_EQ(g_DimensionValueWidth, c.valueWidth) << c.width;
    }
}

TEST_F(PaintingTest, AHeightOnlyResizeMovesTheViewportsBottomWithTheDrawingArea)
{
    // The expected rectangles and centre are written for a zero explorer width, so the test stops
    // if one is shown.
    ASSERT_EQ(g_ExplorerWidth, 0);
    dlg->OnSize(SIZE_RESTORED, 1100, 700);
    CRect frameBefore;
    dlg->m_ViewportFrame.GetWindowRect(&frameBefore);
    dlg->OnSize(SIZE_RESTORED, 1100, 600);
    CRect frameAfter;
    dlg->m_ViewportFrame.GetWindowRect(&frameAfter);
    // Only the frame's bottom moves, by the 100 pixels the client area lost.
    EXPECT_EQ(frameAfter, CRect(frameBefore.left, frameBefore.top, frameBefore.right, frameBefore.bottom - 100));
    // At 1100 by 600 the drawing area keeps a 3-pixel margin left and right and runs from row 77
    // to 576.
    EXPECT_EQ(dlg->m_DrawingRect, CRect(3, 77, 1097, 576));
    EXPECT_EQ(g_DrawingAreaHeight, 600 - 75 - 20);
    // Integer division: 300 + 37 - 10 = 327.
    EXPECT_EQ(g_ViewCenterY, 600 / 2 + 75 / 2 - 10);
}

// Each step resizes the window as its user does, or hides or shows the
// dimension panel from the menu; the palette band then shows lock boxes only
// where the panel has them now, and those it has.
TEST_F(PaintingTest, ALayoutChangeLeavesNoLockBoxWhereThePanelNoLongerHasOne)
{
    struct LayoutStep {
        int width;       // of the client area; kTogglePanel hides or shows the panel instead
        int heightLess;  // than the window's height at the start
    };
    // Zero is never a real width, so it serves as the marker for a panel toggle.
    constexpr int kTogglePanel = 0;
    // Toggles come in pairs, so each pair hides and then shows the panel; widths 1150 and 1190
    // fall in the 1001 to 1199 range where the value fields are narrower.
    const LayoutStep kSteps[] = {
        {1280, 0}, {980, 0},         {1280, 0},         {1280, 100}, {980, 100},
        {kTogglePanel, 0}, {kTogglePanel, 0}, {1280, 0}, {kTogglePanel, 0}, {kTogglePanel, 0},
        {1150, 0}, {1190, 0},
    };
    for (const LayoutStep& step : kSteps) {
        if (step.width == kTogglePanel) {
            // OnCommand returns true when the menu command is handled; the events are then pumped
            // so the resulting layout and paint are done before the scan.
            ASSERT_TRUE(dlg->OnCommand(ID_DIMENSION_PANEL));
            platform::test::PumpEvents();
        } else {
            ASSERT_NO_FATAL_FAILURE(ResizeWindow(step.width, step.heightLess));
        }
        // Names the client size and panel state in every failure message of this step.
        const std::string where = "width " + std::to_string(g_ClientWidth) + ", height " +
                                  std::to_string(g_ClientHeight) + ", panel " + std::to_string(g_DimensionPanelShown);
        // True only inside a box of the current layout, and never while the panel is hidden, so
        // any lock colour then found in the band counts as stray.
        const auto inCurrentBox = [&](int x, int y) {
            for (int k = 1; k <= kDimensionFieldCount && g_DimensionPanelShown == 1; ++k) {
                const CPoint corner = LockBoxCorner(k);
                if (CRect(corner, CSize(kLockBoxSize, kLockBoxSize)).PtInRect(CPoint(x, y)))
                    return true;
            }
            return false;
        };
        int stray = 0;
        CPoint first;
        // Scans every pixel of the toolbar band; stray++ == 0 records the position of only the
        // first stray pixel.
        for (int y = 0; y < g_ToolbarHeight; ++y) {
            for (int x = 0; x < g_ClientWidth; ++x) {
                const COLORREF c = SurfacePixel(x, y);
                if ((c == dlg->m_LockUsedColor || c == dlg->m_LockUnusedColor) && !inCurrentBox(x, y) && stray++ == 0)
                    first = CPoint(x, y);
            }
        }
        EXPECT_EQ(stray, 0) << where << ": the first at " << first.x << "," << first.y;
        // With the fields' states untouched, every current box's centre shows the used fill.
        for (int k = 1; k <= kDimensionFieldCount && g_DimensionPanelShown == 1; ++k)
            EXPECT_EQ(SurfacePixel(LockBoxCorner(k).x + 5, LockBoxCorner(k).y + 5), dlg->m_LockUsedColor)
                << where << ", box " << k;
    }
}

TEST_F(PaintingTest, AMinimisedWindowIsNotLaidOut)
{
    dlg->OnSize(SIZE_RESTORED, 1100, 700);
    // A minimise carries a zero size, which must not overwrite the stored client size from the
    // restore before it.
    dlg->OnSize(SIZE_MINIMIZED, 0, 0);
    EXPECT_EQ(g_ClientWidth, 1100);
    EXPECT_EQ(g_ClientHeight, 700);
}

TEST_F(PaintingTest, WithoutTheObjectsPanelTheScrollOffsetIsZero)
{
    // The edges a panel shown earlier left behind.
    g_ObjectsPanelShown = 0;
    g_PanelItemCount = 0;
    // Stale edges from an earlier panel: the layout must still report a negative scroll extent and
    // reset the scroll offset of 35 to 0.
    g_PanelTop = 74;
    g_PanelBottom = 679;
    g_PanelScroll = 35;
    dlg->OnSize(SIZE_RESTORED, 1100, 700);
    EXPECT_LT(g_PanelScrollExtent, 0);
    EXPECT_EQ(g_PanelScroll, 0);
    // TearDown does not reset the panel's edges, so they are cleared here.
    g_PanelTop = g_PanelBottom = 0;
}

}  // namespace
