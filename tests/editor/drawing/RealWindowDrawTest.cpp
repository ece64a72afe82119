// The whole editor window after a user draws a textured and a coloured square
// with the mouse: what the screen shows where the squares lie, the palette
// pictures of the buttons used, and a side's band after a question took the
// mouse from its drag. It runs headless in the suite and
// once more on a real X display (tests/smoke/draw_smoke.sh).
#include "PolygonStreamFixture.h"

#include "support/RealBox.h"
#include "platform/qt/testing/TestSupport.h"
#include "shell/PaletteTable.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::test::MouseAction;

const std::string kQuartersBmp = (std::filesystem::path(ORTAVEL_FIXTURES) / "pictures/quarters_16x16.bmp").string();

// The picture's quarters, top row first, as the fixture's writer lists them.
const COLORREF kQuarterColors[2][2] = {{RGB(200, 40, 40), RGB(40, 180, 60)}, {RGB(50, 70, 220), RGB(230, 200, 30)}};
constexpr COLORREF kSquareColor = RGB(0, 160, 255);
constexpr COLORREF kBackground = RGB(0, 0, 0);

constexpr int kSquareSide = 100;
// A real display shows what was drawn after its own round trip; how many
// short event rounds it gets to catch up.
constexpr int kSettleRounds = 100;
constexpr int kSettleMilliseconds = 20;
// Pixels of a palette picture compared with the screen: every kIconStride-th
// pixel in each direction, where the picture is opaque.
constexpr int kIconStride = 3;
constexpr std::uint32_t kOpaque = 0xFF000000u;

COLORREF FromArgb(std::uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

class RealWindowDrawTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        if (HasFatalFailure())
            return;
        g_LeftDragState = DRAG_NONE;
        g_PolygonDragMoves = 1;
        platform::test::PumpEvents();
        DrawBothSquares();
    }

    void TearDown() override
    {
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        PolygonStreamFixture::TearDown();
    }

    // The corners of a square of kSquareSide pixels whose left edge is `dx`
    // from the view centre, clockwise from the top left.
    std::vector<CPoint> SquareFrom(int dx) const
    {
        const int left = static_cast<int>(kCx) + dx;
        const int top = static_cast<int>(kCy) - kSquareSide / 2;
        return {{left, top}, {left + kSquareSide, top}, {left + kSquareSide, top + kSquareSide}, {left, top + kSquareSide}};
    }


    void Click(CPoint p)
    {
        Send(MouseAction::Move, p);
        Send(MouseAction::LeftDown, p);
        Send(MouseAction::LeftUp, p);
        platform::test::PumpEvents();
    }

    void ClickButton(int index) { Click(FindPaletteButton(index)->rect.CenterPoint()); }

    // Side by side, each side one drag, the last one back onto the first corner.
    void DrawSquare(const std::vector<CPoint>& corners)
    {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const CPoint from = corners[i], to = corners[(i + 1) % corners.size()];
            Send(MouseAction::Move, from);
            Send(MouseAction::LeftDown, from);
            Send(MouseAction::Move, to);
            Send(MouseAction::LeftUp, to);
            platform::test::PumpEvents();
        }
    }

    void DrawBothSquares()
    {
        ClickButton(PALETTE_SOLID);
        ClickButton(PALETTE_FILL_TEXTURE);
        // The texture button's file dialog belongs to the materials; the
        // chosen path is where that dialog leaves it.
        g_CurrentTexture = kQuartersBmp;
        textured = SquareFrom(-kSquareSide - 50);
        DrawSquare(textured);

        ClickButton(PALETTE_FILL_COLOR);
        responder.ExpectColorDialog(kSquareColor);
        Click(dlg->m_DrawingSwatchRects.upper.CenterPoint());
        colored = SquareFrom(50);
        DrawSquare(colored);
        // The mouse rests in a corner of the drawing area, away from the
        // squares and the palette, so no hover image or guide covers them.
        const CRect& area = dlg->m_DrawingRect;
        Send(MouseAction::Move, CPoint(area.right - 5, area.bottom - 5));
        platform::test::PumpEvents();
        WaitForTheScreen();
    }

    // A quarter of the way from `corner` towards the square's middle: the
    // middle of the texture quarter that corner takes.
    static CPoint InnerPoint(const std::vector<CPoint>& square, std::size_t corner)
    {
        const CPoint middle((square[0].x + square[2].x) / 2, (square[0].y + square[2].y) / 2);
        return CPoint((3 * square[corner].x + middle.x) / 4, (3 * square[corner].y + middle.y) / 4);
    }

    // The picture's quarter at texture coordinates (u, v): the image is
    // handed to OpenGL bottom row first, so v = 0 is the picture's bottom.
    static COLORREF QuarterAt(double u, double v) { return kQuarterColors[v < 0.5 ? 1 : 0][u < 0.5 ? 0 : 1]; }

    COLORREF ScreenPixel(CPoint p) { return platform::test::GetScreenPixel(*dlg, p); }

    // Gives the display its rounds until the screen shows what the window
    // drew last, at a point that changed last.
    void WaitForTheScreen() { WaitForTheScreenAt(InnerPoint(colored, 0)); }
    void WaitForTheScreenAt(CPoint p)
    {
        for (int round = 0; round < kSettleRounds && ScreenPixel(p) != SurfacePixel(p); ++round)
            platform::test::PumpEvents(kSettleMilliseconds);
    }

    COLORREF SurfacePixel(CPoint p) { return dlg->GetSurface()->PixelAt(p.x, p.y); }

    void ExpectShown(CPoint p, COLORREF expected, const std::string& what)
    {
        EXPECT_EQ(ScreenPixel(p), expected) << what << " on screen at " << p.x << "," << p.y;
        EXPECT_EQ(SurfacePixel(p), expected) << what << " on the surface at " << p.x << "," << p.y;
    }

    // The picture a palette position rests with in its present state.
    static UINT RestingImage(int index)
    {
        const PaletteButton* button = FindPaletteButton(index);
        if (button->state == nullptr)  // undo: something to undo after drawing
            return button->upImage;
        return g_Palette.*(button->state) == BUTTON_DOWN ? button->downImage : button->upImage;
    }

    std::vector<CPoint> textured, colored;
};

TEST_F(RealWindowDrawTest, SquaresShowTheirTextureQuartersAndColourOnScreen)
{
    ASSERT_EQ(g_PointCount, 10);
    ASSERT_EQ(g_PolygonEnd[5], 1);
    ASSERT_EQ(g_PolygonEnd[10], 1);
    for (std::size_t corner = 0; corner < textured.size(); ++corner) {
        const int slot = 1 + static_cast<int>(corner);
        const COLORREF quarter = QuarterAt(g_PointTexU[slot], g_PointTexV[slot]);
        ExpectShown(InnerPoint(textured, corner), quarter, "texture quarter of corner " + std::to_string(corner));
        ExpectShown(InnerPoint(colored, corner), kSquareColor, "coloured square near corner " + std::to_string(corner));
    }
    // Each corner took its own quarter of the picture.
    for (std::size_t a = 0; a < textured.size(); ++a)
        for (std::size_t b = a + 1; b < textured.size(); ++b)
            EXPECT_NE(SurfacePixel(InnerPoint(textured, a)), SurfacePixel(InnerPoint(textured, b))) << a << "," << b;
    // Between and around the squares the background stays.
    const CPoint between((textured[1].x + colored[0].x) / 2, static_cast<int>(kCy) + 10);
    const CPoint below(colored[3].x + 10, colored[3].y + 20);
    ExpectShown(between, kBackground, "gap between the squares");
    ExpectShown(below, kBackground, "below the coloured square");
}

TEST_F(RealWindowDrawTest, PaletteButtonsUsedShowTheirRegisteredPictures)
{
    const int kButtons[] = {PALETTE_UNDO, PALETTE_SOLID, PALETTE_WIREFRAME, PALETTE_POLYGON_TOOL,
                            PALETTE_FILL_COLOR, PALETTE_FILL_TEXTURE, PALETTE_ZOOM};
    for (int index : kButtons) {
        const PaletteButton* button = FindPaletteButton(index);
        const HICON picture = platform::FindIcon(RestingImage(index));
        ASSERT_NE(picture, nullptr) << index;
        const CRect& rect = button->rect;
        int compared = 0;
        for (int y = 0; y < rect.Height(); y += kIconStride) {
            for (int x = 0; x < rect.Width(); x += kIconStride) {
                const std::uint32_t argb = picture->pixels[y * picture->width + x];
                if ((argb & kOpaque) != kOpaque)
                    continue;
                const CPoint at(rect.left + x, rect.top + y);
                EXPECT_EQ(ScreenPixel(at), FromArgb(argb))
                    << "palette position " << index << " picture " << RestingImage(index) << " at " << x << "," << y;
                ++compared;
            }
        }
        EXPECT_GT(compared, rect.Width() * rect.Height() / (kIconStride * kIconStride) / 4)
            << "palette position " << index << " has too few opaque pixels to compare";
    }
}

// Below the squares a polygon is begun and its next side dragged; Esc brings
// the leaving question while the button is held, and "Отмена" is pressed at
// the real box. The screen then shows the sides drawn and no band, whatever
// the mouse does after, and the release adds no side.
TEST_F(RealWindowDrawTest, AQuestionDuringADragLeavesNoBandOnScreen)
{
    constexpr COLORREF kSideColor = RGB(0, 255, 0);
    const int top = static_cast<int>(kCy) + kSquareSide;
    const CPoint a(static_cast<int>(kCx) - 150, top), b(static_cast<int>(kCx) - 50, top),
        c(static_cast<int>(kCx) - 50, top + 50), dragged(static_cast<int>(kCx) + 50, top + 80);
    for (const int moves : {0, 5}) {
        SCOPED_TRACE(std::to_string(moves) + " moves");
        const auto moveTo = [&](CPoint from, CPoint to) {
            for (int i = 1; i <= moves; ++i)
                Send(MouseAction::Move, from + CPoint((to.x - from.x) * i / moves, (to.y - from.y) * i / moves));
            Send(MouseAction::Move, to);
        };
        Send(MouseAction::Move, a);
        Send(MouseAction::LeftDown, a);
        moveTo(a, b);
        Send(MouseAction::LeftUp, b);
        moveTo(b, c);
        Send(MouseAction::LeftDown, c);
        Send(MouseAction::LeftUp, c);
        ASSERT_EQ(g_PointCount, 13);

        Send(MouseAction::LeftDown, c);
        moveTo(c, dragged);
        AnswerAtTheRealBox("Отмена", [this] { platform::test::SendKey(*dlg, VK_ESCAPE); });
        Send(MouseAction::LeftUp, dragged);
        const CPoint rest(dragged.x + 60, dragged.y - 60);
        moveTo(dragged, rest);
        platform::test::PumpEvents();

        EXPECT_EQ(g_PointCount, 13) << "a side added by the release";
        const CPoint onBand((c.x + dragged.x) / 2, (c.y + dragged.y) / 2);
        const CPoint onRest((c.x + rest.x) / 2, (c.y + rest.y) / 2);
        WaitForTheScreenAt(onBand);
        ExpectShown(onBand, kBackground, "where the band was dragged");
        ExpectShown(onRest, kBackground, "towards the mouse");
        ExpectShown(CPoint(b.x, (b.y + c.y) / 2), kSideColor, "the side placed last");
        // The half-drawn polygon goes, for the next case to begin its own.
        g_PolygonInProgress = 0;
        g_PointCount = 10;
        dlg->RedrawScene();
    }
}

}  // namespace
