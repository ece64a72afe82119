// The finished lightmap: the blur's divisors, the border fill at the atlas's
// edge, the image files written and read back, the end of a build with its
// replace question, which saves a replaced image with its document, the raw
// image a later save writes with the document and leaving asks about, and
// images that do not fit the document.
#include "PolygonStreamFixture.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentImage.h"
#include "materials/LightmapImages.h"
#include "platform/LightmapImageFile.h"
#include "resources/ResourceIds.h"
#include "support/FileFaults.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr unsigned char kOutside = 250;  // texels of no rectangle
constexpr unsigned char kOldAlpha = 9;
const std::string kReplaceQuestion =
    "Данный проект имеет сохраненную карту освещения.\n" + std::string(27, ' ') + "Сохранить новую?";
constexpr char kSaveQuestion[] = "Сохранить изменения в проекте?";

// An RGBA atlas whose texels are all (value, value, value, kOldAlpha).
struct Atlas {
    int width, height;
    std::vector<unsigned char> rgba;

    Atlas(int w, int h, unsigned char value = kOutside)
        : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, value)
    {
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = kOldAlpha;
    }
    unsigned char* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    void Set(int x, int y, unsigned char value) { At(x, y)[0] = At(x, y)[1] = At(x, y)[2] = value; }
    LightmapLayout Layout(const std::vector<LightmapRect>& rects) const { return {width, height, rects}; }
};

LightmapRect RectAt(int x, int y, int w, int h)
{
    LightmapRect r;
    r.AtlasX = x, r.AtlasY = y, r.Width = w, r.Height = h;
    return r;
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// -- Blur and border fill, on an atlas of their own ------------------------------

TEST(LightmapBlur, AveragesEachTexelWithItsNeighboursInsideItsRectangle)
{
    // A 3 x 3 rectangle, dark but for 65 in the middle of its top edge, and a
    // 1 x 1 one; every texel around them is bright and must not count.
    Atlas atlas(7, 5);
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x)
            atlas.Set(x, y, 0);
    atlas.Set(2, 1, 65);
    atlas.Set(5, 2, 33);
    const std::vector<LightmapRect> rects = {RectAt(1, 1, 3, 3), RectAt(5, 2, 1, 1)};

    BlurLightmapRects(atlas.rgba.data(), atlas.Layout(rects), 1);

    struct TexelCase { int x, y; unsigned char value; const char* what; };
    const TexelCase kCases[] = {
        {2, 1, 10, "edge: 65 / 6, truncated"},   {1, 1, 16, "corner: 65 / 4"},
        {3, 1, 16, "corner: 65 / 4"},            {1, 2, 10, "edge: 65 / 6"},
        {2, 2, 7, "inner: 65 / 9"},              {3, 2, 10, "edge: 65 / 6"},
        {2, 3, 0, "edge out of reach"},          {5, 2, 33, "1 x 1 keeps itself"},
    };
    for (const auto& c : kCases) {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(atlas.At(c.x, c.y)[k], c.value) << c.what << " at " << c.x << "," << c.y;
        EXPECT_EQ(atlas.At(c.x, c.y)[3], 255) << c.x << "," << c.y;
    }
    EXPECT_EQ(atlas.At(0, 0)[0], kOutside);
    EXPECT_EQ(atlas.At(4, 2)[0], kOutside);
    EXPECT_EQ(atlas.At(4, 2)[3], kOldAlpha);
}

TEST(LightmapPadding, ARectangleAtTheOriginGetsOnlyItsRightAndBottomBorders)
{
    Atlas atlas(6, 5);
    atlas.Set(0, 0, 11), atlas.Set(1, 0, 22), atlas.Set(0, 1, 33), atlas.Set(1, 1, 44);
    const std::vector<LightmapRect> rects = {RectAt(0, 0, 2, 2)};

    PadLightmapRects(atlas.rgba.data(), atlas.Layout(rects), 2);

    const unsigned char o = kOutside;
    const unsigned char kExpected[5][6] = {
        {11, 22, 22, 22, o, o},
        {33, 44, 44, 44, o, o},
        {33, 44, 44, 44, o, o},
        {33, 44, 44, 44, o, o},
        {o, o, o, o, o, o},
    };
    for (int y = 0; y < atlas.height; ++y)
        for (int x = 0; x < atlas.width; ++x) {
            EXPECT_EQ(atlas.At(x, y)[2], kExpected[y][x]) << x << "," << y;
            EXPECT_EQ(atlas.At(x, y)[3], kOldAlpha) << "alpha is not copied, " << x << "," << y;
        }
}

TEST(LightmapPadding, RectanglesThatLeaveTheAtlasAreLeftAlone)
{
    Atlas atlas(6, 5, 40);
    const std::vector<unsigned char> before = atlas.rgba;
    const std::vector<LightmapRect> rects = {RectAt(5, 4, 2, 2), RectAt(-1, 0, 2, 2), RectAt(0, 0, 0, 3),
                                             RectAt(1, 1, 70000, 1)};

    PadLightmapRects(atlas.rgba.data(), atlas.Layout(rects), 2);
    BlurLightmapRects(atlas.rgba.data(), atlas.Layout(rects), 3);

    EXPECT_EQ(atlas.rgba, before);
}

// -- The scene's lightmap, in the running editor ----------------------------------

class LightmapImagesTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        folder = fs::temp_directory_path() /
                 ("ortavel-lightmap-" + std::to_string(::getpid()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "temp");
        // The editor's folder is shared by every test run; these write their own.
        savedEditorFolder = g_EditorFolder;
        savedExportPath = g_ExportLightmapPath;
        g_EditorFolder = folder.string();
        g_ExportLightmapPath = (folder / "temp/Test.tga").string();
        mainContext = wglGetCurrentContext();
        g_DocumentKind = DOC_PROJECT;
        g_DocumentHasPath = 0;
        g_DocumentPath.clear();
        g_SavePath.clear();
        g_LightmapSettings = LightmapSettings{};
    }
    // Back to an empty drawing with no lightmap and no file, the given files gone.
    void StartAgainWithout(std::initializer_list<fs::path> files)
    {
        ResetDrawingState();
        ResetLightmaps();
        for (const fs::path& file : files)
            fs::remove_all(file);
        g_DocumentHasPath = 0;
    }
    void TearDown() override
    {
        g_EditorFolder = savedEditorFolder;
        g_ExportLightmapPath = savedExportPath;
        g_DocumentHasPath = 0;
        g_DocumentPath.clear();
        g_SavePath.clear();
        g_LightmapSettings = LightmapSettings{};
        PolygonStreamFixture::TearDown();
        fs::remove_all(folder);
    }

    // A 10 x 10 square at y 0 lit by a 2 x 2 rectangle at (1, 1) of a 5 x 3
    // atlas whose texels differ from each other.
    static void GiveLitSquare(int present)
    {
        const int first = AddClosedPolygon({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
        g_PolygonLightmap[first - 1] = 1;
        for (int slot = first; slot < first + 4; ++slot) {
            g_PointLightmapU[slot] = 0.2 + 0.1 * slot;
            g_PointLightmapV[slot] = 0.3 + 0.1 * slot;
        }
        g_LightmapRectCapacity = 2;
        g_LightmapRects.Reallocate(g_LightmapRectCapacity);
        g_LightmapRects[0] = RectAt(1, 1, 2, 2);
        g_LightmapRects[0].Start = first - 1;
        g_LightmapRectCount = g_LevelLightmapCount = 1;
        GiveAtlas(5, 3, 0);
        g_LightmapsPresent = present;
    }
    static void GiveAtlas(int width, int height, int seed)
    {
        g_LightmapAtlasWidth = width;
        g_LightmapAtlasHeight = height;
        g_LightmapAtlas.Reallocate(width * height * 4);
        for (int i = 0; i < g_LightmapAtlas.Size(); ++i)
            g_LightmapAtlas[i] = static_cast<unsigned char>(i % 4 == 3 ? 255 : 7 * i + 13 * seed);
    }
    static std::vector<unsigned char> SceneAtlas()
    {
        return std::vector<unsigned char>(g_LightmapAtlas.Data(), g_LightmapAtlas.Data() + g_LightmapAtlas.Size());
    }
    static std::vector<unsigned char> Blurred()
    {
        return std::vector<unsigned char>(g_BlurredLightmapAtlas.Data(),
                                          g_BlurredLightmapAtlas.Data() + g_BlurredLightmapAtlas.Size());
    }
    // The image file at `path` as the runtime would read it.
    static LightmapImage ReadImage(const fs::path& path)
    {
        LightmapImage image;
        std::string fault;
        EXPECT_TRUE(ParseLightmapImage(FileBytes(path), image, &fault)) << path << ": " << fault;
        return image;
    }
    // The document is filed at `path`, as an open or a save leaves it.
    static void GiveDocumentPath(const fs::path& path)
    {
        g_DocumentHasPath = 1;
        g_DocumentPath = g_SavePath = path.string();
    }
    void SaveAs(const fs::path& path)
    {
        responder.ExpectFileDialog(path.string());
        ASSERT_TRUE(dlg->OnCommand(ID_SAVE_AS));
    }
    // A project saved as p.orv, its raw image beside it.
    void GiveSavedProject()
    {
        GiveLitSquare(1);
        SaveAs(folder / "p.orv");
        ASSERT_TRUE(fs::exists(folder / "p.tga"));
    }
    // A build ends over a scene that had a lightmap, and the user keeps the
    // saved image.
    void FinishBuildKeepingTheSavedImage()
    {
        GiveAtlas(g_LightmapAtlasWidth, g_LightmapAtlasHeight, 1);
        g_PointLightmapU[1] = 0.875;
        responder.ExpectMessageBox(kReplaceQuestion, IDNO, 0);
        dlg->FinishLightmapBuild();
    }

    // Opening `document` shows the lightmap `shown` on the square's
    // coordinate `u` (by default the one the build gave it).
    void ExpectReopensWith(const fs::path& document, const std::vector<unsigned char>& shown, double u = 0.875)
    {
        GiveAtlas(2, 2, 3);
        responder.ExpectFileDialog(document.string());
        ASSERT_TRUE(dlg->OnCommand(ID_OPEN_PROJECT));
        EXPECT_EQ(g_LightmapsPresent, 1);
        EXPECT_EQ(SceneAtlas(), shown);
        EXPECT_DOUBLE_EQ(g_PointLightmapU[1], u);
    }

    fs::path folder;
    std::string savedEditorFolder, savedExportPath;
    HGLRC mainContext = nullptr;
};

TEST_F(LightmapImagesTest, AnImageWrittenIsReadBackWithItsSizeAndColours)
{
    GiveLitSquare(0);
    dlg->FinishLightmapBuild();
    const std::vector<unsigned char> written = SceneAtlas();
    g_LightmapImagePath = (folder / "new.tga").string();
    ASSERT_EQ(FileBytes(folder / "new.tga").size(), 18u + 3u * 5u * 3u);
    GiveAtlas(3, 5, 2);
    fs::remove(folder / "temp/Test.tga");

    dlg->LoadLightmapImage();

    EXPECT_EQ(g_LightmapsPresent, 1);
    EXPECT_EQ(g_LightmapAtlasWidth, 5);
    EXPECT_EQ(g_LightmapAtlasHeight, 3);
    EXPECT_EQ(SceneAtlas(), written);
    // Opening rewrites the export's image for the lightmap it shows.
    EXPECT_EQ(ReadImage(folder / "temp/Test.tga").rgba, written);
}

TEST_F(LightmapImagesTest, TheBlurCountDecidesTheExportsImageAndANegativeOneIsNone)
{
    struct PassCase { int passes; bool blurred; };
    const PassCase kCases[] = {{-2, false}, {0, false}, {1, true}};
    for (const auto& c : kCases) {
        ResetDrawingState();
        GiveLitSquare(1);
        g_LightmapSettings.BlurPasses = c.passes;

        dlg->BlurLightmap();

        EXPECT_EQ(Blurred() != SceneAtlas(), c.blurred) << c.passes;
        EXPECT_EQ(ReadImage(folder / "temp/Test.tga").rgba, Blurred()) << c.passes;
        EXPECT_EQ(g_ShowLightmap, 1);
        EXPECT_FALSE(fs::exists(folder / "new.tga")) << "the raw image is the build's";
    }
}

TEST_F(LightmapImagesTest, TheFirstLightmapOfASavedProjectIsWrittenBesideItUnasked)
{
    GiveLitSquare(0);
    g_DocumentHasPath = 1;
    g_DocumentPath = (folder / "p.orv").string();
    g_LightmapRendering = 1;

    dlg->FinishLightmapBuild();

    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_EQ(g_LightmapsPresent, 1);
    EXPECT_EQ(g_LightmapRendering, 0);
    EXPECT_EQ(g_LightmapPaused, 0);
    EXPECT_EQ(g_LightmapImagePath, (folder / "p.tga").string());
    EXPECT_EQ(ReadImage(folder / "p.tga").rgba, SceneAtlas());
    EXPECT_EQ(ReadImage(folder / "temp/Test.tga").rgba, Blurred());
    // The border of the rectangle at (1, 1) was filled before the write.
    EXPECT_EQ(SceneAtlas()[0], SceneAtlas()[(1 * 5 + 1) * 4]);
    EXPECT_EQ(g_RawLightmapUnsaved, 0);
}

TEST_F(LightmapImagesTest, TheReplaceQuestionDecidesWhetherTheImagesAreWritten)
{
    struct AnswerCase { int answer; bool written; };
    for (const AnswerCase c : {AnswerCase{IDNO, false}, AnswerCase{IDYES, true}}) {
        ResetDrawingState();
        fs::remove(folder / "p.orv");
        GiveLitSquare(1);
        GiveDocumentPath(folder / "p.orv");
        WriteBytes(folder / "p.tga", "old raw");
        g_LightmapTextureId = 0;
        responder.ExpectMessageBox(kReplaceQuestion, c.answer, 0);

        dlg->FinishLightmapBuild();

        EXPECT_TRUE(responder.AllConsumed());
        EXPECT_EQ(g_LightmapsPresent, 1);
        EXPECT_NE(g_LightmapTextureId, 0u) << "the editor shows the new lightmap either way";
        EXPECT_EQ(FileBytes(folder / "p.tga") == "old raw", !c.written) << c.answer;
        // The export's image always follows the lightmap shown.
        EXPECT_EQ(ReadImage(folder / "temp/Test.tga").rgba, Blurred()) << c.answer;
        EXPECT_EQ(g_RawLightmapUnsaved, c.written ? 0 : 1);
        // A "yes" saves the document with the image its coordinates belong
        // to; a "no" leaves nothing of either.
        const std::vector<std::string> names =
            c.written ? std::vector<std::string>{"p.orv", "p.tga", "temp"} : std::vector<std::string>{"p.tga", "temp"};
        EXPECT_EQ(NamesIn(folder), names) << c.answer;
    }
}

TEST_F(LightmapImagesTest, EachImageThatCannotBeWrittenIsReportedInTheOrderTheyAreWritten)
{
    struct FailureCase { bool rawFails, exportFails; };
    const FailureCase kCases[] = {{true, false}, {false, true}, {true, true}};
    for (const auto& c : kCases) {
        ResetDrawingState();
        GiveLitSquare(1);
        GiveDocumentPath(folder / (c.rawFails ? "missing/p.orv" : "p.orv"));
        g_ExportLightmapPath = (folder / (c.exportFails ? "missing/Test.tga" : "temp/Test.tga")).string();
        WriteBytes(folder / "temp/Test.tga", "old export");
        fs::remove(folder / "p.tga");
        responder.ExpectMessageBox(kReplaceQuestion, IDYES, 0);
        if (c.rawFails)
            responder.ExpectMessageBox("Документ не сохранён в файл\n" + (folder / "missing/p.orv").string(), IDOK,
                                       MB_ICONSTOP);
        if (c.exportFails)
            responder.ExpectMessageBox("Карта освещения не записана в файл\n" + g_ExportLightmapPath, IDOK,
                                       MB_ICONSTOP);

        dlg->FinishLightmapBuild();

        EXPECT_TRUE(responder.AllConsumed()) << c.rawFails << c.exportFails;
        EXPECT_EQ(g_RawLightmapUnsaved, c.rawFails ? 1 : 0);
        EXPECT_EQ(fs::exists(folder / "p.tga"), !c.rawFails);
        EXPECT_EQ(FileBytes(folder / "temp/Test.tga") == "old export", c.exportFails);
    }
}

// Where the export's file is the raw image's, the export's image is the one
// it keeps, as when the two are written one after the other.
TEST_F(LightmapImagesTest, ARawImageGoingToTheExportsFileIsWrittenBeforeTheExportsImage)
{
    for (const char* exportName : {"new.tga", "temp/../new.tga"}) {
        ResetDrawingState();
        GiveLitSquare(0);
        g_LightmapSettings.BlurPasses = 1;
        g_ExportLightmapPath = (folder / exportName).string();

        dlg->FinishLightmapBuild();

        ASSERT_NE(Blurred(), SceneAtlas());
        EXPECT_EQ(ReadImage(folder / "new.tga").rgba, Blurred()) << exportName;
        EXPECT_EQ(g_RawLightmapUnsaved, 0);
    }
}

// The image files are formatted a block of columns at a time and written a
// piece of columns at a time.
TEST_F(LightmapImagesTest, AtlasesOfOneOrManyColumnBlocksAndFilePiecesAreWrittenWhole)
{
    constexpr int kTall = 1024;
    const int pieceColumns = static_cast<int>(kLightmapImagePieceBytes / (kTall * 3));
    const struct {
        int width, height;
    } atlases[] = {{3, 4},
                   {kLightmapImageColumnBlock, 4},
                   {2 * kLightmapImageColumnBlock + 3, 4},
                   {pieceColumns, kTall},
                   {pieceColumns + 1, kTall},
                   {2 * pieceColumns + 3, kTall}};
    for (const auto& atlas : atlases) {
        ResetDrawingState();
        GiveLitSquare(0);
        GiveAtlas(atlas.width, atlas.height, atlas.width);

        dlg->FinishLightmapBuild();

        EXPECT_EQ(ReadImage(folder / "new.tga").rgba, SceneAtlas()) << atlas.width << " x " << atlas.height;
        EXPECT_EQ(ReadImage(folder / "temp/Test.tga").rgba, SceneAtlas()) << atlas.width << " x " << atlas.height;
    }
}

// Each build's texture shows its own atlas, whether the texture before it
// had the same size (and is written over) or another.
TEST_F(LightmapImagesTest, TheLayersTextureShowsEachBuildsAtlasWhateverTheSizeBefore)
{
    struct SizeCase { int width, height; };
    const SizeCase kCases[] = {{5, 3}, {5, 3}, {7, 4}, {5, 5}, {17, 3}, {5, 3}};
    int seed = 0;
    for (const auto& c : kCases) {
        GiveLitSquare(g_LightmapsPresent);
        GiveAtlas(c.width, c.height, ++seed);
        if (g_LightmapsPresent == 1)
            responder.ExpectMessageBox(kReplaceQuestion, IDYES, 0);

        dlg->FinishLightmapBuild();

        ASSERT_TRUE(responder.AllConsumed());
        glBindTexture(GL_TEXTURE_2D, g_LightmapTextureId);
        GLint textureWidth = 0, textureHeight = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
        ASSERT_GE(textureWidth, c.width);
        ASSERT_GE(textureHeight, c.height);
        EXPECT_DOUBLE_EQ(g_LightmapTextureCoverU, static_cast<double>(c.width) / textureWidth);
        std::vector<unsigned char> texels(static_cast<std::size_t>(textureWidth) * textureHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        // Beyond the atlas the texture repeats its last column and row.
        int differing = 0;
        for (int y = 0; y < textureHeight; ++y)
            for (int x = 0; x < textureWidth; ++x) {
                const unsigned char* shown = &texels[static_cast<std::size_t>(y * textureWidth + x) * 4];
                const int texel = (std::min(y, c.height - 1) * c.width + std::min(x, c.width - 1)) * 4;
                differing += std::equal(shown, shown + 3, &g_LightmapAtlas[texel]) ? 0 : 1;
            }
        EXPECT_EQ(differing, 0) << c.width << " x " << c.height << " in " << textureWidth << " x " << textureHeight;
    }
}

TEST_F(LightmapImagesTest, AnImageThatCannotBeWrittenIsReportedAndStaysUnsaved)
{
    GiveLitSquare(0);
    g_DocumentHasPath = 1;
    g_DocumentPath = (folder / "missing/p.orv").string();
    responder.ExpectMessageBox("Карта освещения не записана в файл\n" + (folder / "missing/p.tga").string(), IDOK,
                               MB_ICONSTOP);

    dlg->FinishLightmapBuild();

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(g_LightmapsPresent, 1);
    EXPECT_EQ(g_RawLightmapUnsaved, 1);
    EXPECT_EQ(ReadImage(folder / "temp/Test.tga").rgba, Blurred());
}

TEST_F(LightmapImagesTest, AProjectNeverSavedWritesItsImageAsNewTgaInTheEditorsFolder)
{
    GiveLitSquare(0);
    g_DocumentPath = "/nowhere/Новый.orv";

    dlg->FinishLightmapBuild();

    EXPECT_EQ(ReadImage(folder / "new.tga").rgba, SceneAtlas());
    EXPECT_EQ(g_DocumentPath, "/nowhere/Новый.orv");
    EXPECT_EQ(g_DocumentHasPath, 0);
}

TEST_F(LightmapImagesTest, TheTextureIsMadeInTheMainWindowsContextAndReplacesTheOldOne)
{
    GiveLitSquare(0);
    dlg->FinishLightmapBuild();
    const unsigned int first = g_LightmapTextureId;
    ASSERT_NE(first, 0u);
    // A dialog with a view of its own may have left none of the main window's current.
    wglMakeCurrent(nullptr, nullptr);
    responder.ExpectMessageBox(kReplaceQuestion, IDNO, 0);

    dlg->FinishLightmapBuild();

    EXPECT_EQ(wglGetCurrentContext(), mainContext);
    EXPECT_EQ(glIsTexture(g_LightmapTextureId), GL_TRUE);
    if (g_LightmapTextureId != first) {
        EXPECT_EQ(glIsTexture(first), GL_FALSE);
    }
}

// -- What a save owes the raw image ----------------------------------------------

TEST_F(LightmapImagesTest, ASaveAfterKeepingTheSavedImageWritesTheNewOneWithTheDocumentUnasked)
{
    ASSERT_NO_FATAL_FAILURE(GiveSavedProject());
    FinishBuildKeepingTheSavedImage();
    const std::vector<unsigned char> shown = SceneAtlas();
    g_DocumentModified = 1;  // as the build's command leaves it
    const std::size_t boxesBefore = responder.boxes.size();

    ASSERT_TRUE(dlg->OnCommand(ID_SAVE));

    EXPECT_EQ(responder.boxes.size(), boxesBefore) << "the save asked";
    EXPECT_EQ(g_DocumentModified, 0);
    EXPECT_EQ(g_RawLightmapUnsaved, 0);
    EXPECT_EQ(ReadImage(folder / "p.tga").rgba, shown);
    ExpectReopensWith(folder / "p.orv", shown);
}

TEST_F(LightmapImagesTest, EscAndYesAfterKeepingTheSavedImageSaveTheDocumentAndItsImageAndEnd)
{
    ASSERT_NO_FATAL_FAILURE(GiveSavedProject());
    FinishBuildKeepingTheSavedImage();
    const std::vector<unsigned char> shown = SceneAtlas();
    g_DocumentModified = 1;
    responder.ExpectMessageBox(kSaveQuestion, IDYES, MB_ICONQUESTION);

    platform::test::SendKey(*dlg, VK_ESCAPE);
    platform::test::PumpEvents();

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_TRUE(dlg->IsModalEnded());
    EXPECT_EQ(ReadImage(folder / "p.tga").rgba, shown);
    DocumentImage saved;
    std::string error;
    ASSERT_TRUE(ParseDocument(FileBytes(folder / "p.orv"), DOC_PROJECT, saved, error)) << error;
    ASSERT_EQ(saved.lightmapRects.size(), 1u);
    ASSERT_FALSE(saved.lightmapRects[0].uv.empty());
    EXPECT_DOUBLE_EQ(saved.lightmapRects[0].uv[0], 0.875);
}

// A build that ends over a document saved while it ran, with "Нет" to the
// replace question: every way of leaving asks, as the new lightmap is only
// in the editor. The image a save owes is asked about whatever the changed
// mark says, which follows what the document's own file would hold; "Да"
// whose save fails stays as "Отмена" does.
TEST_F(LightmapImagesTest, EveryWayOfLeavingAsksAboutALightmapKeptOutOfTheSavedPair)
{
    struct WayCase { const char* what; std::function<void()> leave; };
    const WayCase kWays[] = {
        {"Открыть", [this] { ASSERT_TRUE(dlg->OnCommand(ID_OPEN_PROJECT)); }},
        {"Создать", [this] { ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT)); }},
        {"the objects panel's Открыть", [this] { ASSERT_TRUE(dlg->OnCommand(ID_PANEL_OPEN)); }},
        {"Esc", [this] { platform::test::SendKey(*dlg, VK_ESCAPE); }},
        {"the close box", [this] { platform::test::RequestClose(*dlg); }},
    };
    struct AnswerCase { bool markCleared; int answer; };
    const AnswerCase kAnswers[] = {{false, IDCANCEL}, {true, IDCANCEL}, {false, IDYES}, {true, IDYES}};
    for (const WayCase& way : kWays) {
        for (const auto [markCleared, answer] : kAnswers) {
            const std::string what = std::string(way.what) + (markCleared ? ", the mark cleared" : "") +
                                     (answer == IDYES ? ", Да whose save fails" : "");
            StartAgainWithout({folder / "p.orv", folder / "p.tga"});
            ASSERT_NO_FATAL_FAILURE(GiveSavedProject());
            FinishBuildKeepingTheSavedImage();
            EXPECT_EQ(g_DocumentModified, 1) << what;
            if (markCleared)
                g_DocumentModified = 0;
            responder.ExpectMessageBox(kSaveQuestion, answer, MB_ICONQUESTION);
            std::optional<platform::test::ScopedReplacementCalls> failing;
            if (answer == IDYES) {
                // The image is written first.
                responder.ExpectMessageBox((folder / "p.tga").string() + ": Ошибка записи", IDOK, MB_ICONSTOP);
                failing.emplace(FileFlushFailingFrom(1));
            }

            way.leave();
            platform::test::PumpEvents();

            EXPECT_TRUE(responder.AllConsumed()) << what;
            EXPECT_FALSE(dlg->IsModalEnded()) << what;
            EXPECT_EQ(g_DocumentPath, (folder / "p.orv").string()) << what;
            EXPECT_EQ(g_LightmapsPresent, 1) << what;
            EXPECT_EQ(g_RawLightmapUnsaved, 1) << what;
        }
    }
}

TEST_F(LightmapImagesTest, ASaveThatCannotPutBothFilesInPlaceKeepsTheOldPairAndTheChanges)
{
    const fs::path document = folder / "p.orv", image = folder / "p.tga";
    struct FaultCase {
        const char* what;
        std::function<void()> arrange;
        UINT command;
        std::function<void()> before;  // what the command asks before it fails
        std::string fault;             // in the failure box
        int failingFlush = 0;          // the first file, from 1, whose flush fails
    };
    const auto none = [] {};
    // A folder in a file's place reads as such.
    const auto contents = [](const fs::path& path) { return fs::is_directory(path) ? "folder" : FileBytes(path); };
    const FaultCase kCases[] = {
        {"the image's place is taken by a folder", [&] { fs::remove(image); fs::create_directory(image); }, ID_SAVE,
         none, image.string() + ": Не удалось заменить файл"},
        // The image is in place first and must be given back.
        {"the document's place is taken by a folder", [&] { fs::remove(document); fs::create_directory(document); },
         ID_SAVE, none, document.string() + ": Не удалось заменить файл"},
        {"the document saved as its own image", none, ID_SAVE_AS,
         [&] {
             responder.ExpectFileDialog(image.string());
             responder.ExpectMessageBox("Файл существует. Заменить его?", IDYES, MB_ICONEXCLAMATION);
         },
         image.string() + ": два записываемых файла совпадают"},
        // The image is written first, the document second.
        {"the image cannot be flushed", none, ID_SAVE, none, image.string() + ": Ошибка записи", 1},
        {"the document cannot be flushed", none, ID_SAVE, none, document.string() + ": Ошибка записи", 2},
    };
    for (const FaultCase& c : kCases) {
        StartAgainWithout({document, image});
        ASSERT_NO_FATAL_FAILURE(GiveSavedProject());
        FinishBuildKeepingTheSavedImage();
        g_DocumentModified = 1;
        c.arrange();
        const std::string documentBefore = contents(document), imageBefore = contents(image);
        c.before();
        responder.ExpectMessageBox(c.fault, IDOK, MB_ICONSTOP);
        std::optional<platform::test::ScopedReplacementCalls> failing;
        if (c.failingFlush != 0)
            failing.emplace(FileFlushFailingFrom(c.failingFlush));

        ASSERT_TRUE(dlg->OnCommand(c.command)) << c.what;

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        EXPECT_EQ(g_DocumentModified, 1) << c.what;
        EXPECT_EQ(g_RawLightmapUnsaved, 1) << c.what;
        EXPECT_EQ(g_SavePath, document.string()) << c.what;
        EXPECT_EQ(contents(document), documentBefore) << c.what;
        EXPECT_EQ(contents(image), imageBefore) << c.what;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".ortavel-save")) << c.what << ": " << entry;
    }
}

TEST_F(LightmapImagesTest, SaveAsToANewPathTakesTheLightmapAlongAndReopensWithIt)
{
    ASSERT_NO_FATAL_FAILURE(GiveSavedProject());
    FinishBuildKeepingTheSavedImage();
    const std::vector<unsigned char> shown = SceneAtlas();

    SaveAs(folder / "q.orv");

    EXPECT_TRUE(responder.AllConsumed()) << "a new path is written unasked";
    EXPECT_EQ(ReadImage(folder / "q.tga").rgba, shown);
    EXPECT_EQ(g_RawLightmapUnsaved, 0);
    ExpectReopensWith(folder / "q.orv", shown);
}

// -- A replaced image and its document --------------------------------------------

// The image and the coordinates it is read with stay a pair on disk, whatever
// the answer and however the document is left.
TEST_F(LightmapImagesTest, TheSavedProjectReopensWithTheLightingItsFileAndImageHadTogether)
{
    enum class Then { LeaveUnsaved, Save };
    struct PathCase { const char* what; int answer; Then then; bool reopensNew; };
    const PathCase kCases[] = {
        {"yes, then left unsaved", IDYES, Then::LeaveUnsaved, true},
        {"yes, then saved", IDYES, Then::Save, true},
        {"no, then left unsaved", IDNO, Then::LeaveUnsaved, false},
        {"no, then saved", IDNO, Then::Save, true},
    };
    for (const PathCase& c : kCases) {
        StartAgainWithout({folder / "p.orv", folder / "p.tga"});
        ASSERT_NO_FATAL_FAILURE(GiveSavedProject());
        const std::vector<unsigned char> savedAtlas = SceneAtlas();
        const double savedU = g_PointLightmapU[1];
        g_DocumentModified = 1;  // as the build's command leaves it
        GiveAtlas(g_LightmapAtlasWidth, g_LightmapAtlasHeight, 1);
        g_PointLightmapU[1] = 0.875;
        responder.ExpectMessageBox(kReplaceQuestion, c.answer, 0);
        dlg->FinishLightmapBuild();
        const std::vector<unsigned char> newAtlas = SceneAtlas();
        EXPECT_EQ(g_DocumentModified, c.answer == IDYES ? 0 : 1) << c.what;

        if (c.then == Then::Save) {
            ASSERT_TRUE(dlg->OnCommand(ID_SAVE)) << c.what;
        } else if (g_DocumentModified == 1) {
            responder.ExpectMessageBox(kSaveQuestion, IDNO, MB_ICONQUESTION);
        }
        ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT)) << c.what;
        ASSERT_TRUE(responder.AllConsumed()) << c.what;

        if (c.reopensNew)
            ExpectReopensWith(folder / "p.orv", newAtlas);
        else
            ExpectReopensWith(folder / "p.orv", savedAtlas, savedU);
    }
}

TEST_F(LightmapImagesTest, YesWhoseSaveFailsKeepsTheOldPairAndLeavesTheImageOwedToTheNextSave)
{
    ASSERT_NO_FATAL_FAILURE(GiveSavedProject());
    const std::string imageBefore = FileBytes(folder / "p.tga");
    fs::remove(folder / "p.orv");
    fs::create_directory(folder / "p.orv");
    g_DocumentModified = 1;
    GiveAtlas(g_LightmapAtlasWidth, g_LightmapAtlasHeight, 1);
    responder.ExpectMessageBox(kReplaceQuestion, IDYES, 0);
    responder.ExpectMessageBox("Документ не сохранён в файл\n" + (folder / "p.orv").string(), IDOK, MB_ICONSTOP);

    dlg->FinishLightmapBuild();

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(FileBytes(folder / "p.tga"), imageBefore);
    EXPECT_TRUE(fs::is_directory(folder / "p.orv"));
    EXPECT_EQ(g_DocumentModified, 1);
    EXPECT_EQ(g_RawLightmapUnsaved, 1);
    // The test run still sees the lightmap the editor shows.
    EXPECT_EQ(ReadImage(folder / "temp/Test.tga").rgba, Blurred());
}

// The status line tells of a save only while it writes: neither the replace
// question after a save nor a save ended, well or not, leaves it saying so.
TEST_F(LightmapImagesTest, TheStatusLineSaysSavingOnlyWhileTheFilesAreWritten)
{
    struct SaveCase {
        const char* what;
        bool fails;
    };
    for (const SaveCase c : {SaveCase{"saved", false}, SaveCase{"failed", true}}) {
        StartAgainWithout({folder / "p.orv"});
        g_StatusText.clear();
        ASSERT_NO_FATAL_FAILURE(GiveSavedProject());
        EXPECT_EQ(g_StatusText, "") << c.what << ": after the save from the menu";
        if (c.fails) {
            fs::remove(folder / "p.orv");
            fs::create_directory(folder / "p.orv");
        }
        GiveAtlas(g_LightmapAtlasWidth, g_LightmapAtlasHeight, 1);
        std::string atQuestion = "not asked";
        responder.ExpectMessageBox(kReplaceQuestion, IDYES, 0, [&atQuestion] { atQuestion = g_StatusText; });
        if (c.fails)
            responder.ExpectMessageBox("Документ не сохранён в файл", IDOK, MB_ICONSTOP);

        dlg->FinishLightmapBuild();

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        EXPECT_EQ(atQuestion, "") << c.what;
        EXPECT_EQ(g_StatusText, "") << c.what << ": after the save the answer made";
    }
}

// A document whose image could not be read still keeps its old coordinates:
// a new image written alone would be read with them, so the build asks, as
// it does where the image was read. A document saved without a lightmap, or
// saved again after its image was lost, keeps none.
TEST_F(LightmapImagesTest, ABuildAsksAboutTheSavedImageWhereTheDocumentsFileKeepsALightmap)
{
    const fs::path document = folder / "p.orv", image = folder / "p.tga";
    struct FiledCase {
        const char* what;
        int present;                       // the lightmap saved with the document
        std::function<void()> beforeOpen;  // what becomes of its image
        const char* openFault;             // in the box the open shows, or none
        bool savedAgain;                   // after the open
        bool asks;
    };
    const auto none = [] {};
    const auto missing = [&] { fs::remove(image); };
    const FiledCase kCases[] = {
        {"the saved image missing", 1, missing, nullptr, false, true},
        {"the saved image unreadable", 1, [&] { WriteBytes(image, "no image here"); }, "файл короче заголовка",
         false, true},
        {"saved without a lightmap", 0, none, nullptr, false, false},
        {"the saved image missing, then saved", 1, missing, nullptr, true, false},
    };
    for (const FiledCase& c : kCases) {
        StartAgainWithout({document, image});
        GiveLitSquare(c.present);
        SaveAs(document);
        c.beforeOpen();
        responder.ExpectFileDialog(document.string());
        if (c.openFault != nullptr)
            responder.ExpectMessageBox(c.openFault, IDOK, MB_ICONSTOP);
        ASSERT_TRUE(dlg->OnCommand(ID_OPEN_PROJECT)) << c.what;
        ASSERT_EQ(g_LightmapsPresent, 0) << c.what;
        if (c.savedAgain) {
            ASSERT_TRUE(dlg->OnCommand(ID_SAVE)) << c.what;
        }
        g_DocumentModified = 1;  // as the build's command leaves it
        GiveAtlas(5, 3, 1);
        g_PointLightmapU[1] = 0.875;
        if (c.asks)
            responder.ExpectMessageBox(kReplaceQuestion, IDYES, 0);

        dlg->FinishLightmapBuild();

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        // "Да" saves the pair; an image written alone leaves its coordinates to the next save.
        EXPECT_EQ(g_DocumentModified, c.asks ? 0 : 1) << c.what;
        if (!c.asks) {
            ASSERT_TRUE(dlg->OnCommand(ID_SAVE)) << c.what;
        }
        ExpectReopensWith(document, SceneAtlas());
    }
}

// -- Images that do not fit ------------------------------------------------------

TEST_F(LightmapImagesTest, AnImageThatDoesNotFitTheDocumentLeavesTheLightmapAbsent)
{
    LightmapImage small;
    small.width = small.height = 2;
    small.rgba.assign(16, 100);
    struct FaultCase { const char* what; std::string bytes; const char* fault; };
    const FaultCase kCases[] = {
        {"not an image", "no image here", "файл короче заголовка"},
        {"cut short", FormatLightmapImage(small).substr(0, 25), "длина 25 байт"},
        {"the rectangle at (1, 1) outside a 2 x 2 image", FormatLightmapImage(small),
         "прямоугольник карты освещения 1 не лежит в изображении 2 × 2"},
    };
    for (const auto& c : kCases) {
        ResetDrawingState();
        GiveLitSquare(1);
        g_LightmapImagePath = (folder / "bad.tga").string();
        WriteBytes(folder / "bad.tga", c.bytes);
        responder.ExpectMessageBox(g_LightmapImagePath + "\n" + c.fault, IDOK, MB_ICONSTOP);

        dlg->LoadLightmapImage();

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        EXPECT_EQ(g_LightmapsPresent, 0) << c.what;
        EXPECT_EQ(g_LightmapAtlasWidth, 5) << c.what;
    }
}

}  // namespace
