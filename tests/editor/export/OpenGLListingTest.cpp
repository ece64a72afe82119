// The OpenGL listing: its text for the drawing in the view, and the command
// that writes Kod_OpenGL.txt into the current folder and shows it in the
// desktop's text viewer.
#include "PolygonStreamFixture.h"
#include "documents/DocumentFile.h"
#include "export/OpenGLListing.h"
#include "shell/MaterialTables.h"
#include "platform/Cp1251.h"
#include "support/DesktopOpenerStandIn.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks the OpenGL listing two ways: `OpenGLListingText` for polygons placed through the
// fixture's global point and polygon tables, and `dlg->OnGenerateOpenGLCode`, which writes the
// listing into the current folder and then either hands it to the desktop opener or shows a
// message box. The helpers split the text into CR LF lines and pick out the lines after the
// drawing marker, so that tests can count exact lines or compare them in order.
// `ListingCommandTest` moves the process into a fresh temporary `work` folder for each test and
// moves it back afterwards, so the command's relative file lands where the test can read it.
constexpr char kPassesStart[] = "// Код прорисовки:";

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The bytes are read raw, with no newline translation, so the CR LF endings survive. A file
    // that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Splits only on CR LF. Text after the last CR LF is not returned, and the check below flags
    // it: "a\r\nb" gives {"a"} with `from` at 3 against a size of 4.
    for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(text.substr(from, end - from));
    EXPECT_EQ(from, text.size()) << "every line ends in CR LF";
    return lines;
}

// The lines after "// Код прорисовки:".
std::vector<std::string> DrawingLines(const std::string& text)
{
    const std::vector<std::string> lines = LinesOf(text);
    // Only the first exact match of the marker counts. Without it the result is empty, so every
    // count taken from it is 0.
    const auto start = std::find(lines.begin(), lines.end(), kPassesStart);
    return start == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(start + 1, lines.end());
}

long CountOf(const std::vector<std::string>& lines, const std::string& line)
{
    // Whole-line matches only, so a trailing space matters, as in "glDisable(GL_BLEND); ".
    return std::count(lines.begin(), lines.end(), line);
}

// Adds right triangles with legs of 10 and sets their colour, texture and blending through the
// shared polygon tables.
class OpenGLListingTest : public PolygonStreamFixture {
protected:
    // Its points' colour and, when `texture` is not empty, that texture.
    static int AddTriangle(double x, double y, double r, double g, double b, const std::string& texture = "",
                           int blended = 0)
    {
        // `AddClosedPolygon` returns the polygon's first point index, and the polygon's own
        // attributes are kept at `first - 1`. The loop below colours every point from `first` up
        // to `g_PointCount`, meaning every point this call added.
        const int first = AddClosedPolygon({{x, y, 0}, {x + 10, y, 0}, {x, y + 10, 0}});
        for (int p = first; p <= g_PointCount; ++p)
            g_PointColorR[p] = r, g_PointColorG[p] = g, g_PointColorB[p] = b;
        g_PolygonTextured[first - 1] = texture.empty() ? 0 : 1;
        // An untextured polygon gets `NoTextureName` as its texture rather than an empty string.
        g_PolygonTexture[first - 1] = texture.empty() ? NoTextureName : texture;
        g_PolygonTransparent[first - 1] = blended;
        return first;
    }
};

// The folder the editor was started in, for the command's file, and the
// desktop's opener as the test wants it.
class ListingCommandTest : public OpenGLListingTest {
protected:
    void SetUp() override
    {
        OpenGLListingTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "ortavel-listing-XXXXXX").string();
        // `mkdtemp` replaces the XXXXXX in place inside `pattern`'s buffer and returns null on
        // failure. The ASSERT then ends SetUp before the working folder is changed.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
        m_StartFolder = fs::current_path();
        // The listing goes into a `work` subfolder so that a test can delete the current folder
        // while `m_Folder`, which the opener is given, stays in place.
        fs::create_directory(m_Folder / "work");
        fs::current_path(m_Folder / "work");
    }
    void TearDown() override
    {
        // The starting folder is restored before the removal, so that later tests do not run
        // inside a deleted folder.
        fs::current_path(m_StartFolder);
        fs::remove_all(m_Folder);
        OpenGLListingTest::TearDown();
    }

    // Where the command's relative file name lands, since the current folder is `work`.
    fs::path Listing() const { return m_Folder / "work" / kOpenGLListingFile; }

    // A red triangle at the view centre, ten units deep, on a blue-grey ground.
    static void DrawRedTriangle()
    {
        // The triangle's legs are 100 drawing units, starting from the view centre `kCx`, `kCy`.
        const int first = AddClosedPolygon({{kCx, kCy, 10}, {kCx + 100, kCy, 10}, {kCx, kCy + 100, 10}});
        for (int p = first; p <= g_PointCount; ++p)
            g_PointColorR[p] = 1.0, g_PointColorG[p] = g_PointColorB[p] = 0.0;
        g_BackgroundColorR = 0.2, g_BackgroundColorG = 0.4, g_BackgroundColorB = 0.6;
    }

    // Beside it, a white triangle textured from a picture in a Cyrillic folder.
    static void DrawBrickTriangle()
    {
        // The texture coordinates (0,0), (1,0) and (0,1) go to the triangle's three points in
        // order.
        const int first = AddTriangle(kCx - 100, kCy - 100, 1, 1, 1, kCyrillicTexture);
        const double uv[][2] = {{0, 0}, {1, 0}, {0, 1}};
        for (int k = 0; k < 3; ++k)
            g_PointTexU[first + k] = uv[k][0], g_PointTexV[first + k] = uv[k][1];
    }

    // Backslashes and Cyrillic together: the listing must turn the separators into forward slashes
    // and keep the name in UTF-8.
    static constexpr char kCyrillicTexture[] = "C:\\Текстуры\\кирпич.bmp";

    fs::path m_Folder, m_StartFolder;
    // Scripted answers to message boxes. Tests queue the boxes they expect, and `AllConsumed`
    // tells whether each one was shown.
    ScriptedResponder responder;
};

// ---------------------------------------------------------------------------
// The command

TEST_F(ListingCommandTest, TwoTrianglesAreWrittenAsTheGoldenListingAllInUtf8AndShownInTheViewer)
{
    DrawRedTriangle();
    DrawBrickTriangle();
    DesktopOpenerStandIn opener(m_Folder);

    dlg->OnGenerateOpenGLCode();

    const std::string written = ReadBytes(Listing());
    // The whole file is compared byte for byte with the golden listing under `ORTAVEL_FIXTURES`.
    EXPECT_EQ(written, ReadBytes(fs::path(ORTAVEL_FIXTURES) / "listings/red_and_brick_triangles.txt"));
    // The viewer reads one encoding: the listing's own texts and the path alike.
    EXPECT_TRUE(platform::IsUtf8(written));
    const std::vector<std::string> lines = LinesOf(written);
    // Each section marker appears exactly once, and the texture path appears with forward slashes.
    for (const char* line : {"// Цвет фона:", "// Загрузка текстуры:", kPassesStart,
                             "Textyra_image = auxDIBImageLoad(\"C:/Текстуры/кирпич.bmp\");"})
        EXPECT_EQ(CountOf(lines, line), 1) << line;
    // The opener receives the canonical path followed by a newline. Canonicalising both sides
    // keeps the comparison independent of how the temporary folder's path is spelled.
    EXPECT_EQ(opener.TakeOpened(), fs::canonical(Listing()).string() + "\n");
}

TEST_F(ListingCommandTest, WithoutATextViewerTheUserIsToldWhereTheListingIs)
{
    DrawRedTriangle();
    // The second argument `false` sets up a desktop with no text viewer.
    DesktopOpenerStandIn noOpener(m_Folder, false);
    responder.ExpectMessageBox("Не найдена программа для просмотра текстовых файлов.", IDOK, MB_ICONEXCLAMATION);

    dlg->OnGenerateOpenGLCode();

    EXPECT_TRUE(responder.AllConsumed());
    ASSERT_FALSE(responder.boxes.empty());
    // The last box must contain the listing's full canonical path, so the user can find the file
    // by hand.
    EXPECT_NE(responder.boxes.back().text.find(fs::canonical(Listing()).string()), std::string::npos) << responder.boxes.back().text;
    EXPECT_TRUE(fs::exists(Listing()));
}

TEST_F(ListingCommandTest, AListingThatCannotBeWrittenIsReportedAndNoViewerStarts)
{
    DrawRedTriangle();
    // Once the current folder is gone, writing the relative listing file fails.
    fs::remove_all(m_Folder / "work");  // the current folder is gone
    // With no opener at all, an attempt to show the listing would be a box of its own.
    DesktopOpenerStandIn noOpener(m_Folder, false);
    responder.ExpectMessageBox("Не удалось записать файл", IDOK, MB_ICONSTOP);

    dlg->OnGenerateOpenGLCode();

    // Only the stop box is shown. A viewer attempt would have raised a second, unexpected box.
    EXPECT_TRUE(responder.AllConsumed());
}

TEST_F(ListingCommandTest, AnEmptyDrawingGivesTheOneComplaintLine)
{
    DesktopOpenerStandIn opener(m_Folder);

    dlg->OnGenerateOpenGLCode();

    // An empty drawing still produces a file: a single indented complaint line ending in CR LF. It
    // is then opened all the same.
    EXPECT_EQ(ReadBytes(Listing()), "        Ну и что генерировать то? Надо че нибуть начертить.\r\n");
    EXPECT_FALSE(opener.TakeOpened().empty());
}

// ---------------------------------------------------------------------------
// The text

TEST_F(OpenGLListingTest, AColourIsWrittenOnlyWhereItChanges)
{
    AddTriangle(0, 0, 0.5, 0.25, 1.0);
    AddTriangle(20, 0, 0.5, 0.25, 1.0);
    AddTriangle(40, 0, 0.1, 0.25, 1.0);

    const std::vector<std::string> lines = DrawingLines(OpenGLListingText());

    // The first two triangles share a colour, so `glColor3d` is written twice for the three
    // triangles. Each triangle still gets its own `glBegin`.
    EXPECT_EQ(CountOf(lines, "glColor3d(0.5, 0.25, 1);"), 1);
    EXPECT_EQ(CountOf(lines, "glColor3d(0.1, 0.25, 1);"), 1) << "written in single precision, 6 digits";
    EXPECT_EQ(CountOf(lines, "glBegin(GL_TRIANGLES);"), 3);
}

TEST_F(OpenGLListingTest, OneTextureGoesByPlainNamesAndIsBoundOnce)
{
    // The same path used twice is one texture. It therefore takes the plain names `Textyra` and
    // `Textyra_image` without an index, and is bound only once because the second triangle keeps
    // the same binding.
    AddTriangle(0, 0, 1, 1, 1, "C:\\tex\\wall.bmp");
    AddTriangle(20, 0, 1, 1, 1, "C:\\tex\\wall.bmp");

    const std::string text = OpenGLListingText();
    const std::vector<std::string> lines = LinesOf(text);

    for (const char* line : {"unsigned int Textyra;", "AUX_RGBImageRec* Textyra_image;", "// Загрузка текстуры:",
                             "Textyra_image = auxDIBImageLoad(\"C:/tex/wall.bmp\");", "glGenTextures(1, &Textyra);",
                             "gluBuild2DMipmaps(GL_TEXTURE_2D, 3, Textyra_image->sizeX, Textyra_image->sizeY, "
                             "GL_RGB, GL_UNSIGNED_BYTE, Textyra_image->data);"})
        EXPECT_EQ(CountOf(lines, line), 1) << line;
    EXPECT_EQ(CountOf(DrawingLines(text), "glBindTexture(GL_TEXTURE_2D, Textyra);"), 1);
}

TEST_F(OpenGLListingTest, SeveralTexturesAreNumberedAsTheyFirstAppear)
{
    // The textures b, a, b, c are numbered in order of first appearance: b is 0, a is 1, c is 2.
    // The binds then follow each change: 0, 1, 0, 2.
    AddTriangle(0, 0, 1, 1, 1, "/tex/b.bmp");
    AddTriangle(20, 0, 1, 1, 1, "/tex/a.bmp");
    AddTriangle(40, 0, 1, 1, 1, "/tex/b.bmp");
    AddTriangle(60, 0, 1, 1, 1, "/tex/c.bmp");

    const std::string text = OpenGLListingText();
    const std::vector<std::string> lines = LinesOf(text);

    EXPECT_EQ(CountOf(lines, "unsigned int Textyra[3];"), 1);
    EXPECT_EQ(CountOf(lines, "AUX_RGBImageRec* Textyra_image[3];"), 1);
    const char* kLoads[] = {"Textyra_image[0] = auxDIBImageLoad(\"/tex/b.bmp\");",
                            "Textyra_image[1] = auxDIBImageLoad(\"/tex/a.bmp\");",
                            "Textyra_image[2] = auxDIBImageLoad(\"/tex/c.bmp\");"};
    std::size_t previous = 0;
    // Each load must start later in the text than the previous one, which checks the numbering
    // order.
    for (const char* load : kLoads) {
        const std::size_t at = text.find(load);
        ASSERT_NE(at, std::string::npos) << load;
        EXPECT_GT(at, previous) << load;
        previous = at;
    }
    std::vector<std::string> binds;
    for (const std::string& line : DrawingLines(text))
        if (line.rfind("glBindTexture", 0) == 0)
            binds.push_back(line);
    EXPECT_EQ(binds, (std::vector<std::string>{"glBindTexture(GL_TEXTURE_2D, Textyra[0]);",
                                               "glBindTexture(GL_TEXTURE_2D, Textyra[1]);",
                                               "glBindTexture(GL_TEXTURE_2D, Textyra[0]);",
                                               "glBindTexture(GL_TEXTURE_2D, Textyra[2]);"}));
}

TEST_F(OpenGLListingTest, TexturingIsSwitchedWhereItChangesAndBlendedPolygonsComeLast)
{
    const int textured = AddTriangle(0, 0, 1, 1, 1, "/tex/a.bmp");
    // Only the textured triangle's second point gets coordinates (0.5, 0.75). Its other points
    // keep 0, 0.
    g_PointTexU[textured + 1] = 0.5;
    g_PointTexV[textured + 1] = 0.75;
    AddTriangle(20, 0, 0, 1, 0, "", 1);  // blended
    AddTriangle(40, 0, 1, 0, 0);
    AddClosedPolygon({{60, 0, 0}, {70, 0, 0}, {70, 10, 0}, {60, 10, 0}});  // an untextured quad, colour 0

    const std::vector<std::string> lines = DrawingLines(OpenGLListingText());

    // The order is the textured triangle, the red one at x 40, the black quad, and then the
    // blended green one alone in a GL_BLEND section. Each drawing unit is 0.27: x 0 gives -108, x
    // 20 gives -108 + 5.4 = -102.6, and x 40 gives -97.2. The blend section opens with texturing
    // on, as the first polygon had it, and switches it off at once for the untextured triangle.
    const std::vector<std::string> expected = {
        "", "glEnable(GL_TEXTURE_2D);", "", "glBindTexture(GL_TEXTURE_2D, Textyra);", "", "glColor3d(1, 1, 1);",
        "glBegin(GL_TRIANGLES);", "glTexCoord2d(0, 0);   glVertex3d(-108, -81, 0);",
        "glTexCoord2d(0.5, 0.75);   glVertex3d(-105.3, -81, 0);", "glTexCoord2d(0, 0);   glVertex3d(-108, -78.3, 0);",
        "glEnd();",
        "", "glDisable(GL_TEXTURE_2D);", "", "glColor3d(1, 0, 0);", "glBegin(GL_TRIANGLES);",
        "glVertex3d(-97.2, -81, 0);", "glVertex3d(-94.5, -81, 0);", "glVertex3d(-97.2, -78.3, 0);", "glEnd();",
        "", "glColor3d(0, 0, 0);", "glBegin(GL_QUADS);", "glVertex3d(-91.8, -81, 0);", "glVertex3d(-89.1, -81, 0);",
        "glVertex3d(-89.1, -78.3, 0);", "glVertex3d(-91.8, -78.3, 0);", "glEnd();",
        "", "glEnable(GL_BLEND);", "glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);",
        "", "glEnable(GL_TEXTURE_2D);",
        "", "glDisable(GL_TEXTURE_2D);", "", "glColor3d(0, 1, 0);", "glBegin(GL_TRIANGLES);",
        "glVertex3d(-102.6, -81, 0);", "glVertex3d(-99.9, -81, 0);", "glVertex3d(-102.6, -78.3, 0);", "glEnd();",
        "", "glDisable(GL_BLEND); "};
    EXPECT_EQ(lines, expected);
}

TEST_F(OpenGLListingTest, ATexturedFirstPolygonTurnsTexturingOnForTheSecondPassEvenWithoutBlending)
{
    AddTriangle(0, 0, 1, 1, 1, "/tex/a.bmp");

    const std::vector<std::string> lines = DrawingLines(OpenGLListingText());

    ASSERT_GE(lines.size(), 2u);
    // A single textured polygon still leaves a second pass behind it, made of a blank line and
    // `glEnable(GL_TEXTURE_2D)`, with no blending turned on.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"", "glEnable(GL_TEXTURE_2D);"}));
    EXPECT_EQ(CountOf(lines, "glEnable(GL_BLEND);"), 0);
    EXPECT_EQ(CountOf(lines, "glEnable(GL_TEXTURE_2D);"), 2);
}

TEST_F(OpenGLListingTest, PolygonsOfMoreThanFourPointsAndAnOpenOneAtTheEnd)
{
    AddClosedPolygon({{0, 0, 0}, {10, 0, 0}, {15, 5, 0}, {10, 10, 0}, {0, 10, 0}});
    StartOpenTriangle();

    const std::vector<std::string> lines = DrawingLines(OpenGLListingText());

    // Five points take GL_POLYGON. The open triangle started after it adds no `glBegin`/`glEnd`
    // block.
    EXPECT_EQ(CountOf(lines, "glBegin(GL_POLYGON);"), 1);
    EXPECT_EQ(CountOf(lines, "glEnd();"), 1) << "the polygon still being drawn is left out";
}

}  // namespace
