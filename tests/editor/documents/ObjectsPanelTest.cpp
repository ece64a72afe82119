// The objects panel: the library's listing, the caption font and captions,
// and the panel command with its layout and item commands through the
// running main window.
#include "EmptyDocumentFile.h"
#include "MainWindowFixture.h"
#include "documents/DocumentFile.h"
#include "documents/PanelLibrary.h"
#include "documents/TextFormat.h"
#include "resources/ResourceIds.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path TestFolder(const char* what)
{
    const fs::path folder = fs::temp_directory_path() /
                            ("ortavel-panel-" + std::to_string(::getpid()) + "-" + what + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// A font of one-pixel glyphs at their pen position, each `advance` wide.
std::string DotFont(const std::string& characters, int advance, int offsetY = 0)
{
    std::ostringstream font;
    font << characters.size() << "\n";
    for (char c : characters)
        font << c << " " << advance << " " << offsetY << " 1\n";
    for (std::size_t i = 0; i < characters.size(); ++i)
        font << "0 0\n";
    return font.str();
}

PanelFont Font(const std::string& text)
{
    std::istringstream in(text);
    return ParsePanelFont(in);
}

struct Pixel {
    int x, y;
    bool operator==(const Pixel& o) const { return x == o.x && y == o.y; }
};

std::vector<Pixel> BlackPixels(const std::vector<unsigned char>& caption)
{
    std::vector<Pixel> black;
    for (int y = 0; y < kCaptionImageHeight; ++y)
        for (int x = 0; x < kCaptionImageWidth; ++x)
            if (caption[(x + y * kCaptionImageWidth) * 4] == 0)
                black.push_back({x, y});
    return black;
}

std::vector<Pixel> Caption(const PanelFont& font, const std::string& name)
{
    std::vector<unsigned char> caption(kCaptionImageBytes, 7);
    DrawCaptionImage(font, name, caption.data());
    return BlackPixels(caption);
}

// ---------------------------------------------------------------------------
// Caption font

TEST(PanelFontTest, ReadsGlyphsAndRefusesMalformedFontsWhole)
{
    struct FontCase { const char* what; std::string text; std::size_t glyphs; };
    const FontCase kCases[] = {
        {"two glyphs", "2 a 4 0 2 b 5 -1 1  0 0 1 1  2 3", 2},
        {"points cut short", "2 a 4 0 2 b 5 -1 1  0 0 1 1", 0},
        {"no count", "", 0},
        {"negative count", "-3", 0},
        {"a glyph of 57 points", "1 a 4 0 57" + std::string(57 * 4, ' '), 0},
        {"a word in place of a number", "1 a four 0 1 0 0", 0},
        {"as many glyphs as it keeps", DotFont(std::string(kPanelFontGlyphCapacity, 'x'), 3),
         kPanelFontGlyphCapacity},
    };
    for (const FontCase& c : kCases)
        EXPECT_EQ(Font(c.text).glyphs.size(), c.glyphs) << c.what;

    const PanelFont two = Font(kCases[0].text);
    ASSERT_EQ(two.glyphs.size(), 2u);
    EXPECT_EQ(two.glyphs[1].character, 'b');
    EXPECT_EQ(two.glyphs[1].offsetY, -1);
    EXPECT_EQ(two.glyphs[1].points[0].x, 2);
    EXPECT_EQ(two.glyphs[1].points[0].y, 3);
}

TEST(PanelFontTest, FontsWithNumbersNoCaptionCanUseAreRefusedAndLeaveCaptionsBlank)
{
    // The limits themselves are kept: an advance of the caption's width, an
    // offset and points a caption's height or width away from the pen.
    const std::string atLimits = "1 a 64 -32 2  -64 32  64 -32";
    ASSERT_EQ(Font(atLimits).glyphs.size(), 1u);
    EXPECT_EQ(Font(atLimits).glyphs[0].advance, kMaxGlyphAdvance);

    struct HostileCase { const char* what; std::string text; };
    const HostileCase kCases[] = {
        {"the largest advance", "1 a 2147483647 0 1 0 0"},
        {"an advance wider than the caption", "1 a 65 0 1 0 0"},
        {"a negative advance", "1 a -1 0 1 0 0"},
        {"the most negative advance", "1 a -2147483648 0 1 0 0"},
        {"a huge vertical offset", "1 a 5 2147483647 1 0 0"},
        {"an offset above the caption's height", "1 a 5 -33 1 0 0"},
        {"a point far right", "1 a 5 0 1 2147483647 0"},
        {"a point far left", "1 a 5 0 1 -65 0"},
        {"a point far up", "1 a 5 0 1 0 -2147483648"},
        {"a point far down", "1 a 5 0 1 0 33"},
        {"a negative point count", "1 a 5 0 -1 0 0"},
        {"a count over 150", DotFont(std::string(kPanelFontGlyphCapacity + 1, 'a'), 3)},
        {"a count beyond int", "2147483648 a 5 0 1 0 0"},
        {"a head cut short", "1 a 5"},
        {"points cut short", "2 a 5 0 1 b 5 0 1  0 0"},
        {"a number past int in a point", "1 a 5 0 1 0 99999999999"},
    };
    for (const HostileCase& c : kCases) {
        const PanelFont font = Font(c.text);
        EXPECT_TRUE(font.glyphs.empty()) << c.what;
        EXPECT_TRUE(Caption(font, "abba.nob").empty()) << c.what;
    }
}

TEST(PanelFontTest, AMissingFontFileGivesNoGlyphs)
{
    EXPECT_TRUE(ReadPanelFont("/nonexistent/font.ftn").glyphs.empty());
}

// ---------------------------------------------------------------------------
// Captions

TEST(PanelCaptionTest, ShortNamesAreCentredOnTheFirstLine)
{
    const PanelFont font = Font(DotFont("abc", 5, 2));
    // Three characters: (10 - 3) * 5 / 2 = 17 from the left, on the line
    // whose top is row 1, the glyph's offset 2 below it.
    const std::vector<Pixel> expected = {{17, 3}, {23, 3}, {29, 3}};
    EXPECT_EQ(Caption(font, "abc.nob"), expected);
}

TEST(PanelCaptionTest, ACaptionWrapsOnceThePenPassesColumn51)
{
    const PanelFont font = Font(DotFont("abcdefghijklmnopqrstuvwxyz", 5));
    struct WrapCase { const char* name; std::vector<Pixel> pixels; };
    const WrapCase kCases[] = {
        // Twelve characters: ten on the first line (the pen at 54 > 51
        // breaks before the eleventh); the last two centred on a 12-pixel line.
        {"abcdefghijkl.nob",
         {{0, 1}, {6, 1}, {12, 1}, {18, 1}, {24, 1}, {30, 1}, {36, 1}, {42, 1}, {48, 1}, {54, 1}, {20, 13}, {26, 13}}},
        // Twenty-two characters: 10-pixel lines. After a break the pen takes
        // one step before the first glyph; the last three characters are
        // centred with that step taken back.
        {"abcdefghijklmnopqrstuv.nob",
         {{0, 1},   {6, 1},   {12, 1},  {18, 1},  {24, 1},  {30, 1},  {36, 1},  {42, 1},  {48, 1},  {54, 1},
          {6, 11},  {12, 11}, {18, 11}, {24, 11}, {30, 11}, {36, 11}, {42, 11}, {48, 11}, {54, 11},
          {17, 21}, {23, 21}, {29, 21}}},
    };
    for (const WrapCase& c : kCases) {
        std::vector<Pixel> pixels = Caption(font, c.name);
        std::vector<Pixel> expected = c.pixels;
        const auto byRow = [](const Pixel& a, const Pixel& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
        std::sort(expected.begin(), expected.end(), byRow);
        EXPECT_EQ(pixels, expected) << c.name;
    }
}

TEST(PanelCaptionTest, PixelsOutsideTheImageAndUnknownCharactersDrawNothing)
{
    // Glyphs reaching as far past the edges as a font may: "a" left, right
    // and down, on every line of a name; "b" up, on the first line. Names no
    // glyph matches, or too long for the caption's text buffer: nothing is
    // written outside the image.
    std::ostringstream farPoints;
    farPoints << "2 a 5 0 3 b 5 0 1  " << -kMaxGlyphReachX << " 0  " << kMaxGlyphReachX << " 0  0 "
              << kMaxGlyphReachY << "  0 " << -kMaxGlyphReachY;
    const PanelFont font = Font(farPoints.str());
    ASSERT_EQ(font.glyphs.size(), 2u);
    struct EdgeCase { std::string name; };
    const EdgeCase kCases[] = {{"aaa.nob"}, {"bbb.nob"}, {"zzz.nob"}, {std::string(500, 'a') + ".nob"}, {".nob"}, {"a"}};
    for (const EdgeCase& c : kCases)
        EXPECT_TRUE(Caption(font, c.name).empty()) << c.name.substr(0, 10) << " of " << c.name.size();
}

TEST(PanelCaptionTest, ANamesLettersAreFoundByTheirWindows1251Codes)
{
    // The fixture's glyphs are one dot each, a row lower from one to the
    // next (К у б Ё ж а: offsets 0 to 5), so each dot's row names its glyph.
    const PanelFont font = ReadPanelFont(std::string(ORTAVEL_FIXTURES) + "/fonts/cyrillic_dots.ftn");
    ASSERT_EQ(font.glyphs.size(), 6u);
    struct LetterCase { const char* what; std::string name; std::vector<Pixel> pixels; };
    const LetterCase kCases[] = {
        // Three letters centred from column 17, six pixels apart.
        {"UTF-8 Cyrillic", "Куб.nob", {{17, 1}, {23, 2}, {29, 3}}},
        {"Ё and ж, two letters from column 20", "Ёж.nob", {{20, 4}, {26, 5}}},
        // A character the code page lacks counts as one and draws nothing.
        {"a letter Windows-1251 lacks", "К日у.nob", {{17, 1}, {29, 2}}},
        {"a name already in Windows-1251", "\xCA\xF3\xE1.nob", {{17, 1}, {23, 2}, {29, 3}}},
    };
    for (const LetterCase& c : kCases) {
        std::vector<Pixel> expected = c.pixels;
        const auto byRow = [](const Pixel& a, const Pixel& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
        std::sort(expected.begin(), expected.end(), byRow);
        EXPECT_EQ(Caption(font, c.name), expected) << c.what;
    }
}

// ---------------------------------------------------------------------------
// The library's files

TEST(PanelLibraryListingTest, ListsMatchingFilesSortedInAnyCase)
{
    const fs::path folder = TestFolder("list");
    for (const char* name : {"b.NOB", "a.nob", "c.txt", "d.nob2", "Nob"})
        WriteText(folder / name, "1 2 3");
    fs::create_directories(folder / "e.nob");
    const fs::path current = fs::current_path();

    const std::vector<std::string> expected = {"a.nob", "b.NOB", "d.nob2"};
    EXPECT_EQ(ListLibraryFiles(folder.string() + "/"), expected);
    EXPECT_EQ(fs::current_path(), current) << "the listing leaves the current folder";
    EXPECT_TRUE(ListLibraryFiles((folder / "missing/").string()).empty());
    fs::remove_all(folder);
}

TEST(PanelLibraryListingTest, KeepsAtMostTheLibrarysCapacity)
{
    const fs::path folder = TestFolder("many");
    for (int i = 0; i <= kPanelItemCapacity; ++i)
        WriteText(folder / ("item" + std::to_string(10000 + i) + ".nob"), "");
    const std::vector<std::string> names = ListLibraryFiles(folder.string() + "/");
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kPanelItemCapacity));
    EXPECT_EQ(names.back(), "item" + std::to_string(10000 + kPanelItemCapacity - 1) + ".nob");
    fs::remove_all(folder);
}

// ---------------------------------------------------------------------------
// The panel in the running main window

class ObjectsPanelTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        editorFolder = g_EditorFolder;
        folder = TestFolder("editor");
        fs::create_directories(folder / "Models");
        g_EditorFolder = folder.string();
    }
    void TearDown() override
    {
        CloseMainWindow();
        g_EditorFolder = editorFolder;
        fs::remove_all(folder);
    }

    // An empty static object in the library folder.
    void WriteLibraryObject(const std::string& name)
    {
        WriteEmptyDocumentFile(folder / "Models" / name, DOC_STATIC_OBJECT);
    }

    // Whether the client pixel (x, y) shows grey `level` in every channel.
    bool ShowsGrey(int x, int y, int level)
    {
        const COLORREF pixel = dlg->GetSurface()->PixelAt(x, y);
        const auto near = [level](int channel) { return std::abs(channel - level) <= 2; };
        return near(GetRValue(pixel)) && near(GetGValue(pixel)) && near(GetBValue(pixel));
    }

    static bool IsDark(COLORREF pixel)
    {
        constexpr int kInk = 100;
        return GetRValue(pixel) < kInk && GetGValue(pixel) < kInk && GetBValue(pixel) < kInk;
    }

    // Dark, light and dark lines side by side at the panel's left edge
    // (within a pixel: a line on a pixel boundary may land on either side).
    bool ShowsSunkenEdge(int edgeX, int y)
    {
        for (int x = edgeX - 1; x <= edgeX; ++x)
            if (ShowsGrey(x, y, 76) && ShowsGrey(x + 1, y, 178) && ShowsGrey(x + 2, y, 76))
                return true;
        return false;
    }

    ScriptedResponder responder;
    fs::path folder;
    std::string editorFolder;
};

TEST_F(ObjectsPanelTest, ShowsTheLibrarySortedInFiveColumnsAndHidesAgain)
{
    for (const char* name : {"g.nob", "c.nob", "a.nob", "f.nob", "b.nob", "e.nob", "d.nob"})
        WriteLibraryObject(name);
    dlg->OnObjectsPanel();

    ASSERT_EQ(g_PanelItemCount, 7);
    EXPECT_EQ(g_PanelFileName[0], "a.nob");
    EXPECT_EQ(g_PanelFilePath[6], folder.string() + "/Models/g.nob");
    EXPECT_NE(g_PanelThumbTexture[0], g_PanelCaptionTexture[0]);
    EXPECT_EQ(g_PanelWidth, 341) << "five 67-pixel cells with their edges";
    EXPECT_EQ(dlg->m_DrawingRect.right, g_ClientWidth - 341);
    EXPECT_EQ(dlg->m_SplitterRect.Width(), 6);
    // Columns fill from the right; the sixth item opens the second row.
    EXPECT_GT(g_PanelThumbLeft[0], g_PanelThumbLeft[4]);
    EXPECT_EQ(g_PanelThumbLeft[5], g_PanelThumbLeft[0]);
    EXPECT_EQ(g_PanelThumbTop[5], g_PanelThumbTop[0] + 50 + 32);

    dlg->OnPanelCaptions();
    EXPECT_EQ(g_PanelWidth, 266) << "without captions: five 52-pixel cells";
    EXPECT_EQ(g_PanelThumbTop[5], g_PanelThumbTop[0] + 50 + 2);

    dlg->OnObjectsPanel();
    EXPECT_EQ(g_ObjectsPanelShown, 0);
    EXPECT_TRUE(dlg->m_ObjectPanelRect.IsRectEmpty());
    EXPECT_EQ(dlg->m_DrawingRect.right, g_ClientWidth - 3);
}

TEST_F(ObjectsPanelTest, AnEmptyOrMissingModelsFolderShowsAnEmptyPanelAndIsReadAgainNextTime)
{
    fs::remove_all(folder / "Models");
    dlg->OnObjectsPanel();
    EXPECT_EQ(g_ObjectsPanelShown, 1);
    EXPECT_EQ(g_PanelItemCount, 0);
    EXPECT_FALSE(dlg->m_ObjectPanelRect.IsRectEmpty());

    dlg->OnObjectsPanel();
    fs::create_directories(folder / "Models");
    WriteLibraryObject("late.nob");
    dlg->OnObjectsPanel();
    EXPECT_EQ(g_PanelItemCount, 1);
}

TEST_F(ObjectsPanelTest, ACyrillicLibraryFileGetsItsCaptionUnderItsThumbnailWithTheShippedFont)
{
    fs::copy_file(ORTAVEL_CAPTION_FONT, folder / "font.ftn");
    WriteLibraryObject("Куб два.nob");
    dlg->OnObjectsPanel();
    ASSERT_EQ(g_PanelItemCount, 1);

    int inked = 0;
    const int left = static_cast<int>(g_PanelCaptionLeft[0]), top = static_cast<int>(g_PanelCaptionTop[0]);
    ASSERT_GE(top, static_cast<int>(g_PanelThumbBottom[0]));
    for (int y = top; y < top + kCaptionImageHeight; ++y)
        for (int x = left; x < left + kCaptionImageWidth; ++x)
            if (IsDark(dlg->GetSurface()->PixelAt(x, y)))
                ++inked;
    // "Куб два" in 6- to 7-pixel letters: far more than a stray pixel, far
    // less than the band.
    EXPECT_GT(inked, 40);
    EXPECT_LT(inked, kCaptionImageWidth * kCaptionImageHeight / 4);
}

TEST_F(ObjectsPanelTest, ThePerspectiveRefusesAndTheCopierTextureOnlyHides)
{
    g_Palette.PerspectiveButton = BUTTON_DOWN;
    responder.ExpectMessageBox("Панель объектов показывается только в паралельной проекции.", IDOK, MB_ICONSTOP);
    dlg->OnObjectsPanel();
    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(g_ObjectsPanelShown, 0);

    g_Palette.PerspectiveButton = BUTTON_UP;
    g_CopierTexture.Shown = 1;
    dlg->OnObjectsPanel();
    EXPECT_EQ(g_ObjectsPanelShown, 0);
    EXPECT_TRUE(dlg->m_ObjectPanelRect.IsRectEmpty());
    g_CopierTexture.Shown = 0;
}

TEST_F(ObjectsPanelTest, OpenTakesTheItemUnderThePressAsAStaticObject)
{
    WriteLibraryObject("crate.nob");
    dlg->OnObjectsPanel();
    g_PreviousDocumentKind = DOC_CONTROLLED_OBJECT;
    g_PanelMenuItem = 1;
    dlg->OnPanelOpen();

    EXPECT_EQ(g_DocumentKind, DOC_STATIC_OBJECT);
    EXPECT_EQ(g_DocumentPath, folder.string() + "/Models/crate.nob");
    EXPECT_EQ(g_PreviousDocumentKind, DOC_PROJECT) << "the open recorded the kind it left";
    EXPECT_EQ(g_PanelMenuItem, 0);
    EXPECT_EQ(g_PanelOpenItem, 0);
}

TEST_F(ObjectsPanelTest, TransparencyWaitsForAShownPanelAndTheSplitterCursorIsSetOnce)
{
    dlg->OnPanelTransparency();
    EXPECT_EQ(g_PanelTransparent, 0) << "the panel is hidden";

    g_PanelSplitterState = 1;
    EXPECT_TRUE(dlg->OnSetCursor(dlg.get(), HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(g_PanelSplitterState, 100);
    EXPECT_FALSE(dlg->OnSetCursor(dlg.get(), HTCLIENT, WM_MOUSEMOVE));
}

TEST_F(ObjectsPanelTest, AnOpaquePanelCoversTheSceneATransparentOneShowsOnlyItsEdge)
{
    WriteLibraryObject("crate.nob");
    dlg->OnObjectsPanel();
    // Below the only item, and halfway down the edge.
    const int insideX = static_cast<int>(g_PanelLeft) + 40, insideY = static_cast<int>(g_PanelBottom) - 40;
    const int edgeX = static_cast<int>(g_PanelLeft), middleY = static_cast<int>((g_PanelTop + g_PanelBottom) / 2);
    // The placeholder's grey in the middle of the thumbnail, off its diagonals.
    const int thumbX = static_cast<int>(g_PanelThumbLeft[0]) + 25, thumbY = static_cast<int>(g_PanelThumbTop[0]) + 10;
    EXPECT_TRUE(ShowsGrey(insideX, insideY, 230));
    EXPECT_TRUE(ShowsSunkenEdge(edgeX, middleY));
    EXPECT_TRUE(ShowsGrey(thumbX, thumbY, 200));

    dlg->OnPanelTransparency();
    EXPECT_FALSE(ShowsGrey(insideX, insideY, 230)) << "no background";
    EXPECT_TRUE(ShowsSunkenEdge(edgeX, middleY)) << "the edge stays";
}

}  // namespace
