/*
 * Exercises the GDI-style drawing layer on off-screen bitmaps and window surfaces. Most tests
 * build a MemoryCanvas, fill a known background, draw through CDC and read pixels back with
 * GetPixel to check exact coverage. The raster-operation tests rely on NOT and XOR undoing
 * themselves, so a figure drawn twice must restore the snapshot that Pixels took. Other tests
 * probe clipping, huge coordinates, overlapping BitBlt, fonts, icon alpha and a child window's
 * client DC. The client DC test needs a registered dialog template and an open dialog before its
 * frame control exists.
 */
#include "platform/qt/Gdi.h"

#include "platform/qt/Dialog.h"
#include "platform/qt/Resources.h"
#include "platform/qt/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Colours used as backgrounds and expected results. kGrey is the background for most figure
// probes, so any pixel a figure leaves alone reads back as RGB(128,128,128).
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Complements the 24 colour bits and clears the top byte, which is the value R2_NOT leaves behind.
// For example, Inverted(kGrey) is RGB(127,127,127).
COLORREF Inverted(COLORREF c) { return ~c & 0x00FFFFFF; }

// A memory DC drawing into a bitmap of its own.
struct MemoryCanvas {
    // Creates the bitmap before selecting it into the DC. Width and Height later read the size
    // back from the bitmap, not from these arguments.
    MemoryCanvas(int width, int height)
    {
        bitmap.CreateCompatibleBitmap(nullptr, width, height);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
    }
    int Width() const { return bitmap.GetSize().cx; }
    int Height() const { return bitmap.GetSize().cy; }
    // Covers every pixel from (0,0) to (Width-1, Height-1).
    void Fill(COLORREF color) { dc.FillSolidRect(0, 0, Width(), Height(), color); }
    // A background on which a wrong inversion or a double hit cannot hide.
    void FillPattern()
    {
        // Pixel (x,y) becomes RGB(x*7, y*9, x*y & 0xFF), so (3,2) is RGB(21,18,6). Neighbouring
        // pixels differ, so a shifted copy or a pixel inverted twice shows up as a mismatch.
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                dc.SetPixel(x, y, RGB(x * 7, y * 9, (x * y) & 0xFF));
    }
    // Reads row by row, so pixel (x,y) sits at index y*Width()+x. The BitBlt overlap test indexes
    // its snapshot the same way.
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                pixels.push_back(dc.GetPixel(x, y));
        return pixels;
    }
    // Counts exact matches only, so a blended or inverted pixel is not counted.
    int CountPixels(COLORREF color) const
    {
        int count = 0;
        for (COLORREF c : Pixels())
            count += c == color ? 1 : 0;
        return count;
    }

    // Declared before dc, so dc is destroyed first and never outlives the bitmap selected into it.
    CBitmap bitmap;
    CDC dc;
};

enum class Figure { Line, Polyline, Rectangle, Ellipse };

// Supplies labels for failure messages only. Any value not matched falls through to "ellipse".
const char* FigureName(Figure figure)
{
    switch (figure) {
    case Figure::Line: return "line";
    case Figure::Polyline: return "polyline";
    case Figure::Rectangle: return "rectangle";
    default: return "ellipse";
    }
}

// Draws with whatever pen, brush and ROP2 the DC already has. The polyline closes on its start
// (3,3), so that joint must be hit once, not twice, for the round trip below to hold.
void DrawFigure(CDC& dc, Figure figure)
{
    // The line and the polyline leave the bitmap, so clipped figures count too.
    const CPoint polyline[] = {{3, 3}, {30, 8}, {12, 25}, {-4, 14}, {3, 3}};
    switch (figure) {
    case Figure::Line:
        dc.MoveTo(-5, 3);
        dc.LineTo(33, 26);
        break;
    case Figure::Polyline: dc.Polyline(polyline, 5); break;
    case Figure::Rectangle: dc.Rectangle(4, 5, 28, 22); break;
    case Figure::Ellipse: dc.Ellipse(2, 3, 31, 24); break;
    }
}

// Runs 4 figures x 3 widths x 2 styles x 2 raster operations, 48 combinations in all. Under R2_NOT
// and R2_XORPEN, applying the same draw twice returns each pixel to its start. The second draw
// must therefore restore the snapshot exactly, and the first check makes sure the figure changed
// something.
TEST(Gdi, NotAndXorFiguresDrawnTwiceRestoreEveryPixel)
{
    const Figure figures[] = {Figure::Line, Figure::Polyline, Figure::Rectangle, Figure::Ellipse};
    const int widths[] = {1, 2, 3};
    const int styles[] = {PS_SOLID, PS_DASHDOT};
    const int rops[] = {R2_NOT, R2_XORPEN};
    for (Figure figure : figures)
        for (int width : widths)
            for (int style : styles)
                for (int rop : rops) {
                    // A fresh canvas per combination keeps the pen, brush and ROP of one case from
                    // leaking into the next.
                    MemoryCanvas canvas(32, 28);
                    canvas.FillPattern();
                    const std::vector<COLORREF> before = canvas.Pixels();
                    CPen pen(style, width, RGB(0, 255, 0));
                    CBrush brush(RGB(200, 60, 30));
                    canvas.dc.SelectObject(&pen);
                    canvas.dc.SelectObject(&brush);
                    canvas.dc.SetROP2(rop);
                    // Styles and raster operations print as their numeric values.
                    const std::string what = std::string(FigureName(figure)) + " width " + std::to_string(width) +
                                             " style " + std::to_string(style) + " rop " + std::to_string(rop);
                    DrawFigure(canvas.dc, figure);
                    EXPECT_NE(canvas.Pixels(), before) << what << " drew nothing";
                    DrawFigure(canvas.dc, figure);
                    EXPECT_EQ(canvas.Pixels(), before) << what;
                }
}

// Checks that LineTo draws its start point, leaves its end point unpainted, and moves the current
// position to the end.
TEST(Gdi, LineToExcludesItsEndPointAndMovesThere)
{
    struct LineCase { CPoint from, to; };
    // Covers horizontal lines in both directions, a vertical line, a diagonal, and shallow and
    // steep slopes in various directions.
    const LineCase cases[] = {{{2, 5}, {20, 5}},  {{20, 5}, {2, 5}},  {{6, 1}, {6, 18}},
                              {{3, 3}, {17, 17}}, {{18, 2}, {4, 9}},  {{10, 19}, {13, 1}}};
    for (const auto& c : cases) {
        MemoryCanvas canvas(24, 20);
        canvas.Fill(kWhite);
        canvas.dc.MoveTo(c.from);
        canvas.dc.LineTo(c.to);
        const std::string what = std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " -> " +
                                 std::to_string(c.to.x) + "," + std::to_string(c.to.y);
        EXPECT_EQ(canvas.dc.GetPixel(c.from), kBlack) << what;
        EXPECT_EQ(canvas.dc.GetPixel(c.to), kWhite) << what;
        // A line covers one pixel per step along its longer axis, because the end is excluded. For
        // example, (2,5)->(20,5) gives 18 black pixels, x from 2 to 19.
        const int steps = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
        EXPECT_EQ(canvas.CountPixels(kBlack), steps) << what;
        EXPECT_EQ(canvas.dc.GetCurrentPosition(), c.to) << what;
    }
}

// Checks that a closed polyline under R2_NOT inverts each outline pixel once, including the
// joints.
TEST(Gdi, ClosedPolylineUnderNotInvertsEachOutlinePixelExactlyOnce)
{
    const std::vector<std::vector<CPoint>> outlines = {
        {{5, 5}, {20, 5}, {20, 15}, {5, 15}, {5, 5}},
        {{5, 5}, {25, 10}, {10, 20}, {5, 5}},
    };
    for (const auto& outline : outlines) {
        MemoryCanvas canvas(30, 24);
        canvas.Fill(kWhite);
        canvas.dc.SetROP2(R2_NOT);
        canvas.dc.Polyline(outline.data(), static_cast<int>(outline.size()));
        // Hit once, a pixel is black; hit twice it would be white again.
        for (const CPoint& corner : outline)
            EXPECT_EQ(canvas.dc.GetPixel(corner), kBlack) << corner.x << "," << corner.y;
        // Sums the step count of each segment. The rectangle gives 15+10+15+10 = 50, and the
        // triangle gives max(20,5)+max(15,10)+max(5,15) = 50. Each segment omits its end, where
        // the next segment starts, so the total matches only if no joint is drawn twice.
        int steps = 0;
        for (std::size_t i = 1; i < outline.size(); ++i)
            steps += std::max(std::abs(outline[i].x - outline[i - 1].x), std::abs(outline[i].y - outline[i - 1].y));
        EXPECT_EQ(canvas.CountPixels(kBlack), steps);
    }
}

// Probes chosen pixels inside, on and just past the edges of each figure's bounding rectangle.
TEST(Gdi, FiguresAndFillsKeepToTheirRectangles)
{
    struct Probe { CPoint at; COLORREF expected; };
    struct FigureCase {
        const char* name;
        void (*draw)(CDC&);
        std::vector<Probe> probes;
    };
    // Each case draws on a fresh grey 16x14 canvas with the DC's default objects; the first case
    // shows these are a black pen and a white brush. Draw3dRect takes a width and height, so
    // (2,3,8,5) spans x 2..9 and y 3..7, and its top-right and bottom-left corners take the dark
    // colour.
    const FigureCase cases[] = {
        {"rectangle with the default pen and brush", [](CDC& dc) { dc.Rectangle(2, 3, 10, 8); },
         {{{2, 3}, kBlack}, {{9, 7}, kBlack}, {{9, 3}, kBlack}, {{5, 5}, kWhite}, {{10, 7}, kGrey}, {{9, 8}, kGrey},
          {{1, 3}, kGrey}}},
        {"rectangle with a wide pen",
         [](CDC& dc) {
             // A 2-pixel pen stays inside the rectangle: (2,3) and (3,4) are red, and (4,5) is
             // already white interior. The far edge lies at (10,9), one pixel inside right and
             // bottom.
             CPen pen(PS_SOLID, 2, kRed);
             dc.SelectObject(&pen);
             dc.Rectangle(2, 3, 12, 11);
         },
         {{{2, 3}, kRed}, {{3, 4}, kRed}, {{4, 5}, kWhite}, {{10, 9}, kRed}, {{9, 8}, kWhite}, {{12, 10}, kGrey}}},
        {"rectangle with the null pen fills one pixel less",
         [](CDC& dc) {
             // With no pen, the fill stops one pixel short of the right and bottom edges. It
             // covers (2,3) to (8,6), leaving column 9 and row 7 grey.
             dc.SelectStockObject(NULL_PEN);
             dc.SelectStockObject(BLACK_BRUSH);
             dc.Rectangle(2, 3, 10, 8);
         },
         {{{2, 3}, kBlack}, {{8, 6}, kBlack}, {{9, 7}, kGrey}, {{9, 5}, kGrey}, {{5, 7}, kGrey}}},
        {"rectangle with the hollow brush",
         [](CDC& dc) {
             // The hollow brush leaves the interior grey while the default black outline is still
             // drawn.
             dc.SelectStockObject(HOLLOW_BRUSH);
             dc.Rectangle(2, 3, 10, 8);
         },
         {{{2, 3}, kBlack}, {{5, 5}, kGrey}}},
        {"rectangle under NOT inverts its corners once",
         [](CDC& dc) {
             // NOT turns each grey outline pixel into Inverted(kGrey). Corners are where two sides
             // meet, so a corner drawn twice would read grey again.
             dc.SelectStockObject(HOLLOW_BRUSH);
             dc.SetROP2(R2_NOT);
             dc.Rectangle(2, 3, 10, 8);
         },
         {{{2, 3}, Inverted(kGrey)}, {{9, 3}, Inverted(kGrey)}, {{2, 7}, Inverted(kGrey)},
          {{9, 7}, Inverted(kGrey)}, {{5, 5}, kGrey}}},
        {"ellipse touches each side of its box",
         [](CDC& dc) {
             // The edge midpoints (4,0), (0,4), (8,4) and (4,8) are inverted once, and nothing
             // reaches x=9 or y=9.
             dc.SelectStockObject(GRAY_BRUSH);
             dc.SetROP2(R2_NOT);  // the ellipse must hit its corners' background never
             dc.Ellipse(0, 0, 9, 9);
         },
         {{{4, 0}, Inverted(kGrey)}, {{0, 4}, Inverted(kGrey)}, {{8, 4}, Inverted(kGrey)},
          {{4, 8}, Inverted(kGrey)}, {{0, 0}, kGrey}, {{8, 8}, kGrey}, {{9, 4}, kGrey}, {{4, 9}, kGrey}}},
        {"fill rect ignores the raster operation",
         [](CDC& dc) {
             // Blue appears under R2_NOT as well, so FillRect writes the brush colour directly.
             dc.SetROP2(R2_NOT);
             CBrush brush(kBlue);
             const CRect rect(2, 3, 10, 8);
             dc.FillRect(&rect, &brush);
         },
         {{{2, 3}, kBlue}, {{9, 7}, kBlue}, {{10, 7}, kGrey}, {{9, 8}, kGrey}}},
        {"frame rect draws one pixel inside",
         [](CDC& dc) {
             // The one-pixel border lies on the rectangle's inner edge, so (3,4) inside it and
             // (10,7) outside it stay grey.
             CBrush brush(kBlue);
             const CRect rect(2, 3, 10, 8);
             dc.FrameRect(&rect, &brush);
         },
         {{{2, 3}, kBlue}, {{9, 7}, kBlue}, {{3, 4}, kGrey}, {{10, 7}, kGrey}}},
        {"3-D rectangle: light top-left, dark bottom-right",
         [](CDC& dc) { dc.Draw3dRect(2, 3, 8, 5, kWhite, kBlack); },
         {{{2, 3}, kWhite}, {{8, 3}, kWhite}, {{9, 3}, kBlack}, {{2, 7}, kBlack}, {{9, 7}, kBlack},
          {{5, 5}, kGrey}, {{10, 5}, kGrey}}},
        {"null pen draws no line",
         [](CDC& dc) {
             // With the null pen, LineTo leaves every pixel of the row untouched.
             dc.SelectStockObject(NULL_PEN);
             dc.MoveTo(0, 5);
             dc.LineTo(15, 5);
         },
         {{{0, 5}, kGrey}, {{7, 5}, kGrey}}},
    };
    // Each case draws on its own canvas, so a pen or ROP selected in one lambda never affects
    // another case.
    for (const auto& c : cases) {
        MemoryCanvas canvas(16, 14);
        canvas.Fill(kGrey);
        c.draw(canvas.dc);
        for (const auto& probe : c.probes)
            EXPECT_EQ(canvas.dc.GetPixel(probe.at), probe.expected)
                << c.name << " at " << probe.at.x << "," << probe.at.y;
    }
}

TEST(Gdi, ClipRectanglesNarrowDrawingUntilRemoved)
{
    MemoryCanvas canvas(20, 20);
    canvas.Fill(kWhite);
    // Successive IntersectClipRect calls narrow the clip. (2,2,15,15) followed by (5,5,30,30)
    // leaves x and y in 5..14, which is still a single rectangle.
    EXPECT_EQ(canvas.dc.IntersectClipRect(2, 2, 15, 15), SIMPLEREGION);
    const CRect inner(5, 5, 30, 30);
    EXPECT_EQ(canvas.dc.IntersectClipRect(&inner), SIMPLEREGION);
    canvas.dc.FillSolidRect(0, 0, 20, 20, kRed);
    canvas.dc.MoveTo(0, 10);
    canvas.dc.LineTo(20, 10);
    // GetPixel honours the clip, so reads outside it fail while the clip is active.
    EXPECT_EQ(canvas.dc.GetPixel(4, 4), CLR_INVALID) << "outside the clip";

    // Removing the clip reveals what was drawn: red only inside 5..14, with the black line along
    // y=10 from x=5 to 14. That is why (4,10) stays white.
    canvas.dc.SelectClipRgn(nullptr);
    struct Probe { CPoint at; COLORREF expected; };
    const Probe probes[] = {{{4, 4}, kWhite},  {{5, 5}, kRed},    {{14, 14}, kRed}, {{15, 14}, kWhite},
                            {{14, 15}, kWhite}, {{4, 10}, kWhite}, {{10, 10}, kBlack}};
    for (const auto& p : probes)
        EXPECT_EQ(canvas.dc.GetPixel(p.at), p.expected) << p.at.x << "," << p.at.y;
    EXPECT_EQ(canvas.dc.IntersectClipRect(0, 0, 5, 5), SIMPLEREGION);
    // The clip is back to the whole bitmap, so (0,0,5,5) gives a rectangle. Intersecting that with
    // (10,10,12,12) leaves nothing, which returns NULLREGION.
    EXPECT_EQ(canvas.dc.IntersectClipRect(10, 10, 12, 12), NULLREGION);
}

TEST(Gdi, LinesFarOutsideAreClippedToTheSamePixels)
{
    // The same line drawn on a small bitmap and on one large enough to hold
    // it whole: the small one must show exactly the large one's window.
    const CPoint from(-1000, -485), to(1000, 515);
    // The shift places the line at (10,5) to (2010,1005), wholly inside the 2030x1020 bitmap.
    // Small pixel (x,y) is then compared with large pixel (x+1010, y+490).
    const CPoint shift(1010, 490);
    MemoryCanvas small(40, 30), large(2030, 1020);
    small.Fill(kWhite);
    large.Fill(kWhite);
    small.dc.MoveTo(from);
    small.dc.LineTo(to);
    large.dc.MoveTo(from + shift);
    large.dc.LineTo(to + shift);
    int drawn = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const COLORREF expected = large.dc.GetPixel(x + shift.x, y + shift.y);
            EXPECT_EQ(small.dc.GetPixel(x, y), expected) << x << "," << y;
            drawn += expected == kBlack ? 1 : 0;
        }
    // The 40x30 window must actually contain part of the line, or the comparison would pass
    // trivially.
    EXPECT_GT(drawn, 0);

    // Endpoints near the int limit must still produce a full row, so both ends of row 12 read
    // black.
    small.dc.MoveTo(-2000000000, 12);
    small.dc.LineTo(2000000000, 12);
    EXPECT_EQ(small.dc.GetPixel(0, 12), kBlack);
    EXPECT_EQ(small.dc.GetPixel(39, 12), kBlack);
}

TEST(Gdi, FiguresWithHugeCoordinatesAreCutToTheBitmap)
{
    constexpr int kFar = 2000000000;
    struct HugeCase {
        const char* name;
        void (*draw)(CDC&);
    };
    const HugeCase cases[] = {
        {"ellipse", [](CDC& dc) { dc.Ellipse(-kFar, -kFar, kFar, kFar); }},
        {"rectangle", [](CDC& dc) { dc.Rectangle(-kFar, -kFar, kFar, kFar); }},
        {"fill", [](CDC& dc) { dc.FillSolidRect(-kFar, -kFar, kFar + 100, kFar + 100, kBlack); }},
        {"wide line",
         [](CDC& dc) {
             CPen pen(PS_SOLID, 3, kBlack);
             dc.SelectObject(&pen);
             // Suppose each width-3 line covers its own row plus one row on either side. Then the
             // lines at y = -1, 2, 5, 8 and 11 together cover rows 0 to 9 with no gap.
             for (int y = -1; y < 12; y += 3) {
                 dc.MoveTo(-kFar, y);
                 dc.LineTo(kFar, y);
             }
         }},
    };
    for (const auto& c : cases) {
        MemoryCanvas canvas(10, 10);
        canvas.Fill(kWhite);
        // The black brush makes the filled figures paint their interiors black, matching the
        // outline colour.
        canvas.dc.SelectStockObject(BLACK_BRUSH);
        c.draw(canvas.dc);
        // A 10x10 canvas has 100 pixels, so every pixel must be black.
        EXPECT_EQ(canvas.CountPixels(kBlack), 100) << c.name;
    }
}

TEST(Gdi, BitBltCopiesAndInvertsBetweenMemoryDcsWithinBothBitmaps)
{
    MemoryCanvas source(10, 10), target(20, 20);
    source.FillPattern();
    target.Fill(kBlack);

    // Only the 5x5 part that fits in the target lands: target (15,15)..(19,19) receives source
    // (0,0)..(4,4). BitBlt still reports success.
    EXPECT_TRUE(target.dc.BitBlt(15, 15, 10, 10, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(target.dc.GetPixel(15, 15), source.dc.GetPixel(0, 0));
    EXPECT_EQ(target.dc.GetPixel(19, 19), source.dc.GetPixel(4, 4));

    // A source offset of (5,5) leaves only a 5x5 block inside the 10x10 source, so target 5..9
    // keeps its black.
    EXPECT_TRUE(target.dc.BitBlt(0, 0, 10, 10, &source.dc, 5, 5, SRCCOPY));
    EXPECT_EQ(target.dc.GetPixel(0, 0), source.dc.GetPixel(5, 5));
    EXPECT_EQ(target.dc.GetPixel(4, 4), source.dc.GetPixel(9, 9));
    EXPECT_EQ(target.dc.GetPixel(5, 5), kBlack) << "its source lies outside the source bitmap";

    const std::vector<COLORREF> before = target.Pixels();
    // SRCINVERT XORs the source into the target, so two identical calls cancel out. This holds
    // even with the destination starting off the left edge at x=-3.
    target.dc.BitBlt(-3, 2, 10, 10, &source.dc, 0, 0, SRCINVERT);
    EXPECT_NE(target.Pixels(), before);
    target.dc.BitBlt(-3, 2, 10, 10, &source.dc, 0, 0, SRCINVERT);
    EXPECT_EQ(target.Pixels(), before);
}

TEST(Gdi, BitBltWithinOneBitmapReadsBeforeWriting)
{
    MemoryCanvas canvas(12, 4);
    canvas.FillPattern();
    const std::vector<COLORREF> before = canvas.Pixels();
    // Shifts the bitmap right by two within itself. Copying left to right from the live pixels
    // would give (4,y) the already-copied value of (0,y) instead of (2,y). Expected values
    // therefore come from the snapshot, at index y*12 + x-2.
    canvas.dc.BitBlt(2, 0, 10, 4, &canvas.dc, 0, 0, SRCCOPY);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 12; ++x)
            EXPECT_EQ(canvas.dc.GetPixel(x, y), before[static_cast<std::size_t>(y * 12 + x - 2)]) << x << "," << y;
}

TEST(Gdi, PixelsOutsideTheDcAreInvalid)
{
    MemoryCanvas canvas(8, 6);
    // Includes the points one past the right and bottom edges, x=8 and y=6, plus a far-off x.
    const CPoint outside[] = {{-1, 0}, {0, -1}, {8, 0}, {0, 6}, {100000, 3}};
    for (const CPoint& p : outside) {
        EXPECT_EQ(canvas.dc.GetPixel(p), CLR_INVALID) << p.x << "," << p.y;
        EXPECT_EQ(canvas.dc.SetPixel(p, kRed), CLR_INVALID) << p.x << "," << p.y;
    }
    // Nothing is drawn here, so this reads the bitmap's initial content.
    EXPECT_EQ(canvas.dc.GetPixel(7, 5), kBlack) << "a new bitmap is black";
}

TEST(Gdi, MemoryDcStartsWithOnePixelBitmapUntilOneIsSelected)
{
    CDC dc;
    // A default-constructed CDC has no handle until CreateCompatibleDC succeeds.
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // A fresh memory DC already holds a 1x1 bitmap, so (0,0) is readable but (1,0) is not.
    EXPECT_NE(dc.GetPixel(0, 0), CLR_INVALID);
    EXPECT_EQ(dc.GetPixel(1, 0), CLR_INVALID);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 30, 20));
    // SelectObject returns the previously selected bitmap, which is the only way to put the 1x1
    // bitmap back.
    CBitmap* initial = dc.SelectObject(&bitmap);
    ASSERT_NE(initial, nullptr);
    EXPECT_EQ(initial->GetSize(), CSize(1, 1));
    EXPECT_NE(dc.GetPixel(29, 19), CLR_INVALID);
    // Restoring the initial bitmap returns ours, and reads at (29,19) fall back to the 1x1 bounds.
    EXPECT_EQ(dc.SelectObject(initial), &bitmap);
    EXPECT_EQ(dc.GetPixel(29, 19), CLR_INVALID);
}

TEST(Gdi, BitmapsRefuseImpossibleSizes)
{
    // Zero, negative, very wide and 16384-square sizes are all expected to fail.
    const CSize sizes[] = {{0, 10}, {10, 0}, {-4, 4}, {100000, 2}, {16384, 16384}};
    for (const CSize& size : sizes) {
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, size.cx, size.cy)) << size.cx << "x" << size.cy;
        // A failed creation must leave the bitmap invalid rather than partly built.
        EXPECT_FALSE(bitmap.IsValid());
    }
}

TEST(Gdi, DcWithoutSurfaceDrawsNothing)
{
    CDC dc;
    dc.MoveTo(0, 0);
    // LineTo reports TRUE even though the DC has no surface to draw on.
    EXPECT_TRUE(dc.LineTo(10, 10));
    dc.Rectangle(0, 0, 5, 5);
    dc.FillSolidRect(0, 0, 5, 5, kRed);
    EXPECT_EQ(dc.GetPixel(1, 1), CLR_INVALID);
    EXPECT_EQ(dc.Surface(), nullptr);
    MemoryCanvas canvas(4, 4);
    // Blitting from a DC without a surface fails instead of copying anything.
    EXPECT_FALSE(canvas.dc.BitBlt(0, 0, 4, 4, &dc, 0, 0, SRCCOPY));
}

TEST(Gdi, TextStaysInsideItsExtentAndIsNotAntiAliased)
{
    // Five Cyrillic letters, so the text path handles non-ASCII strings.
    const std::string word = "Новый";
    const CPoint at(10, 8);
    for (int mode : {TRANSPARENT, OPAQUE}) {
        MemoryCanvas canvas(120, 40);
        canvas.Fill(kGrey);
        canvas.dc.SetTextColor(kRed);
        canvas.dc.SetBkColor(kWhite);
        canvas.dc.SetBkMode(mode);
        const CSize extent = canvas.dc.GetTextExtent(word);
        ASSERT_GT(extent.cx, 0);
        ASSERT_GT(extent.cy, 0);
        ASSERT_TRUE(canvas.dc.TextOut(at.x, at.y, word));
        // The box starts at the text origin and has the size GetTextExtent reported.
        const CRect box(at, extent);
        int inked = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                const COLORREF c = canvas.dc.GetPixel(x, y);
                // In both modes, every pixel outside the extent must keep the grey fill.
                if (!box.PtInRect({x, y})) {
                    EXPECT_EQ(c, kGrey) << "mode " << mode << " outside the extent at " << x << "," << y;
                    continue;
                }
                // OPAQUE paints the unused pixels of the extent with the background colour, while
                // TRANSPARENT leaves them grey. Any third colour means blending.
                const COLORREF background = mode == OPAQUE ? kWhite : kGrey;
                EXPECT_TRUE(c == kRed || c == background) << "mode " << mode << " blended pixel at " << x << "," << y;
                inked += c == kRed ? 1 : 0;
            }
        // More than 30 inked pixels, about six per letter.
        EXPECT_GT(inked, 5 * 6) << "mode " << mode << ": five Cyrillic letters leave ink";
    }
}

TEST(Gdi, ClassicFacesMapToLiberationSans)
{
    struct FaceCase { const char* face; bool pointFont; };
    // Point fonts by face name, plus a bold Russian-charset font that includes an empty face, must
    // all resolve to the same family.
    const FaceCase cases[] = {{"Arial", true}, {"MS Sans Serif", true}, {"", false}, {"Arial", false}};
    for (const auto& c : cases) {
        CFont font;
        ASSERT_TRUE(c.pointFont ? font.CreatePointFont(80, c.face)
                                : font.CreateFont(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, c.face));
        EXPECT_EQ(platform::ActualFontFamily(font), "Liberation Sans") << '"' << c.face << '"';
    }
}

TEST(Gdi, FontSizesFollowPointsAt96DpiAndHeightSigns)
{
    CFont eightPoint, characterHeight, cellHeight;
    eightPoint.CreatePointFont(80, "Arial");
    // 80 tenths is 8 points, and at 96 dpi that is 8*96/72 = 10.67, which rounds to 11 pixels.
    EXPECT_EQ(eightPoint.Description().pixelSize, 11);
    // A negative height asks for the character height, so the pixel size equals 16.
    characterHeight.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    EXPECT_EQ(characterHeight.Description().pixelSize, 16);
    // A positive height asks for the cell height, so the characters inside it get a smaller pixel
    // size.
    cellHeight.CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    EXPECT_LT(cellHeight.Description().pixelSize, 16) << "a cell holds more than the characters";

    MemoryCanvas canvas(4, 4);
    canvas.dc.SelectObject(&cellHeight);
    // Once the cell-height font is selected, the line height it renders comes back within a pixel
    // of 16.
    EXPECT_NEAR(canvas.dc.GetTextExtent("Ag").cy, 16, 1);
}

TEST(Gdi, DrawIconBlendsByAlpha)
{
    std::uint32_t pixels[] = {0xFFFF0000u, 0x00FF0000u, 0x800000FFu};
    platform::IconImage icon;
    icon.width = 3;
    icon.height = 1;
    icon.pixels = pixels;
    MemoryCanvas canvas(4, 2);
    canvas.Fill(kWhite);
    // The test expects the first pixel to cover white with pure red and the second to leave white.
    // The third must keep full blue while red falls to about 127.
    ASSERT_TRUE(canvas.dc.DrawIcon(0, 0, &icon));
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(canvas.dc.GetPixel(1, 0), kWhite);
    const COLORREF half = canvas.dc.GetPixel(2, 0);
    EXPECT_EQ(GetBValue(half), 255);
    EXPECT_NEAR(GetRValue(half), 127, 1);
    // Column 3 lies outside the 3-pixel-wide icon and stays white.
    EXPECT_EQ(canvas.dc.GetPixel(3, 0), kWhite);
}

constexpr UINT kClientDcDialog = 9301;
constexpr UINT kClientDcFrame = 1301;
// The frame's rectangle in dialog client coordinates, 60x50.
constexpr CRect kFrameRect{40, 30, 100, 80};

// Registers its dialog template in the constructor, so the etched frame control exists once
// BeginModal opens the dialog.
class FramedWindow : public CDialog {
public:
    FramedWindow() : CDialog(kClientDcDialog)
    {
        DialogTemplate dialog;
        dialog.caption = "Рамка";
        dialog.clientSize = {160, 120};
        dialog.controls.push_back({ControlKind::Frame, kClientDcFrame, "", kFrameRect, SS_ETCHEDFRAME});
        platform::RegisterDialogTemplate(kClientDcDialog, dialog);
    }
    // Destroys the window even if a test leaves it open.
    ~FramedWindow() override { DestroyWindow(); }
};

TEST(Gdi, ClientDcOnChildDrawsAtItsOffsetClippedToItAndShowsIt)
{
    FramedWindow window;
    ASSERT_TRUE(window.BeginModal());
    platform::test::PumpEvents();
    CWnd* frame = window.GetDlgItem(kClientDcFrame);
    ASSERT_NE(frame, nullptr);
    {
        // Client DC coordinates start at the frame's top-left, and drawing is clipped to the
        // frame. A fill from -10 therefore covers only the frame, and x=60 reads invalid. The DC
        // is released at the end of this block.
        CClientDC dc(frame);
        dc.FillSolidRect(-10, -10, 200, 200, kRed);
        EXPECT_EQ(dc.GetPixel(0, 0), kRed);
        EXPECT_EQ(dc.GetPixel(kFrameRect.Width(), 0), CLR_INVALID);
    }
    // The dialog's own surface shows the frame's pixels at the frame's offset.
    platform::PixelSurface* surface = window.GetSurface();
    ASSERT_NE(surface, nullptr);
    struct Probe { CPoint at; bool red; };
    // The frame corners (40,30) and (99,79) are red, and the pixel one past each edge is not.
    const Probe probes[] = {{{40, 30}, true},  {{99, 79}, true},   {{39, 30}, false},
                            {{40, 29}, false}, {{100, 79}, false}, {{99, 80}, false}};
    for (const auto& p : probes)
        EXPECT_EQ(surface->PixelAt(p.at.x, p.at.y) == kRed, p.red) << p.at.x << "," << p.at.y;
    platform::test::PumpEvents();
    // After pumping events, the screen at (70,55), the frame's middle, shows red without any
    // explicit invalidate.
    EXPECT_EQ(platform::test::GetScreenPixel(window, {70, 55}), kRed) << "shown without a paint request";

    window.DestroyWindow();
    // A client DC on a destroyed window neither draws nor reads.
    CClientDC late(&window);
    late.FillSolidRect(0, 0, 10, 10, kBlue);
    EXPECT_EQ(late.GetPixel(0, 0), CLR_INVALID);
}

// A window's surface is born in its fill to the last pixel, the corner too,
// and a resize keeps what was drawn and fills what it adds.
TEST(Gdi, ASurfaceIsBornInItsFillAndKeepsItsPixelsWhenResized)
{
    platform::PixelSurface surface(4, 3, kBlue);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(surface.PixelAt(x, y), kBlue) << x << "," << y;
    // Row(2) gives direct access to row 2, so index 3 is pixel (3,2). The value is read back
    // through PixelAt to compare it in PixelAt's form.
    surface.Row(2)[3] = 0x00FF00;
    const COLORREF drawn = surface.PixelAt(3, 2);
    // Growing to 6x5 keeps every old pixel, and the added columns 4..5 and rows 3..4 take the new
    // fill, red.
    surface.Resize(6, 5, kRed);
    EXPECT_EQ(surface.PixelAt(0, 0), kBlue);
    EXPECT_EQ(surface.PixelAt(3, 2), drawn);
    EXPECT_EQ(surface.PixelAt(5, 4), kRed);
    EXPECT_EQ(surface.PixelAt(4, 0), kRed);
}

}  // namespace
