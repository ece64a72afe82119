// "Создать этикетку" as the user meets it: the drawing is pictured in the
// label frame, the question decides whether the label is kept and saved,
// and the view comes back as it was; and the thumbnail the objects panel
// makes of a library file's label.
#include "RenderFixture.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentImage.h"
#include "documents/Label.h"
#include "documents/Save_Etiketka.h"
#include "resources/ResourceIds.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Rgba = std::array<int, 4>;
// The label's white backing and the colour of the rectangle AddRedRectangle draws.
constexpr Rgba kWhite = {255, 255, 255, 255};
constexpr Rgba kRed = {255, 0, 0, 255};

// An expected colour at label coordinates x and y.
struct LabelPixel {
    int x, y;
    Rgba color;
};

// LabelPixelOffset gives the byte offset of (x, y) in an RGBA buffer, and the four bytes from
// there form the pixel.
Rgba PixelOf(const unsigned char* rgba, int x, int y)
{
    const unsigned char* p = &rgba[LabelPixelOffset(x, y)];
    return {p[0], p[1], p[2], p[3]};
}

// Reads the whole file. The result is an empty string if the file cannot be opened.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LabelTest : public RenderFixture {
protected:
    // Each test gets its own folder, named from the process id and the test name, cleared first so
    // that leftovers from an earlier run cannot be read back. A static object with a set path
    // saves its label to box.nob in that folder.
    void SetUp() override
    {
        RenderFixture::SetUp();
        folder = fs::temp_directory_path() /
                 ("ortavel-label-" + std::to_string(::getpid()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        g_DocumentKind = DOC_STATIC_OBJECT;
        g_DocumentHasPath = 1;
        g_SavePath = (folder / "box.nob").string();
    }
    // The path flag and save path are cleared before the render fixture is torn down, and the
    // folder is removed last.
    void TearDown() override
    {
        g_DocumentHasPath = 0;
        g_SavePath.clear();
        RenderFixture::TearDown();
        fs::remove_all(folder);
    }

    // A red rectangle of `width` x `height` pixels centred on the view centre.
    static void AddRedRectangle(double width, double height)
    {
        // The corners are laid out in drawing units around the view centre. Only g and b are
        // zeroed, and the tests expect the result to be kRed.
        PolygonSpec rectangle;
        rectangle.corners = {{g_ViewCenterX - width / 2, g_ViewCenterY - height / 2, 0},
                             {g_ViewCenterX + width / 2, g_ViewCenterY - height / 2, 0},
                             {g_ViewCenterX + width / 2, g_ViewCenterY + height / 2, 0},
                             {g_ViewCenterX - width / 2, g_ViewCenterY + height / 2, 0}};
        rectangle.g = rectangle.b = 0.0;
        AddPolygon(rectangle);
    }

    // Answers the label question with `button`, first running `whileAsked`.
    void AnswerQuestion(int button, std::function<void(CDialog&)> whileAsked = nullptr)
    {
        // Checks that the question is a CSave_Etiketka dialog before running whileAsked and
        // pressing the button.
        responder.ExpectModalDialog([button, whileAsked](CDialog& d) {
            EXPECT_NE(dynamic_cast<CSave_Etiketka*>(&d), nullptr);
            if (whileAsked)
                whileAsked(d);
            d.PressButton(button);
        });
    }

    fs::path folder;
};

TEST_F(LabelTest, TheLargerExtentFillsTheLabelAndTheSmallerIsCentredOnWhite)
{
    struct ShapeCase {
        const char* name;
        double width, height;
        LabelPixel pixels[6];
    };
    // The drawing is 25 label pixels across its smaller extent, 12 or 13 of
    // white on either side.
    const ShapeCase kCases[] = {
        {"wider than high",
         200,
         100,
         {{25, 5, kWhite}, {25, 45, kWhite}, {1, 24, kRed}, {48, 24, kRed}, {25, 14, kRed}, {25, 35, kRed}}},
        {"higher than wide",
         100,
         200,
         {{5, 25, kWhite}, {45, 25, kWhite}, {24, 1, kRed}, {24, 48, kRed}, {14, 25, kRed}, {35, 25, kRed}}},
    };
    // The point count is reset each case, so only this case's rectangle is drawn.
    for (const ShapeCase& c : kCases) {
        g_PointCount = 0;
        AddRedRectangle(c.width, c.height);
        AnswerQuestion(IDOK);
        ASSERT_TRUE(dlg->OnCommand(ID_CREATE_LABEL));

        // Answering OK leaves the label present.
        EXPECT_EQ(g_LabelState, LABEL_PRESENT) << c.name;
        for (const LabelPixel& p : c.pixels)
            EXPECT_EQ(PixelOf(g_LabelPixels, p.x, p.y), p.color) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(LabelTest, TheSavedLabelReadsBackByteForByteIntoTheDocumentAndTheThumbnail)
{
    AddRedRectangle(200, 100);
    AnswerQuestion(IDOK);
    // Called directly rather than through OnCommand; the question is still asked and answered.
    dlg->CreateLabel();

    const std::string bytes = ReadBytes(g_SavePath);
    DocumentImage image;
    std::string error;
    // The saved file must parse as a static object that has a label, byte for byte equal to the
    // one in memory; LabelThumbnail must read the same bytes back.
    ASSERT_TRUE(ParseDocument(bytes, DOC_STATIC_OBJECT, image, error)) << error;
    ASSERT_TRUE(image.hasLabel);
    EXPECT_EQ(std::memcmp(image.label.data(), g_LabelPixels, kLabelPixelBytes), 0);

    unsigned char thumbnail[kLabelPixelBytes] = {};
    ASSERT_TRUE(LabelThumbnail(g_SavePath, thumbnail));
    EXPECT_EQ(std::memcmp(thumbnail, g_LabelPixels, kLabelPixelBytes), 0);
}

TEST_F(LabelTest, CancellingRestoresTheViewTheModesAndTheLabelStateAndSavesNothing)
{
    AddRedRectangle(200, 100);
    // Wireframe and lighting are turned on both in the palette and in GL, so the test can check
    // that each is off while the label is taken and on again afterwards.
    g_Palette.WireframeButton = BUTTON_DOWN;
    g_Palette.LightingButton = BUTTON_DOWN;
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_LIGHTING);
    const double zoom = g_Zoom, offsetX = g_ScreenOffsetX, offsetY = g_ScreenOffsetY;
    // The test runs from both label states, because cancelling must restore whichever one was
    // there.
    for (int before : {LABEL_NONE, LABEL_PRESENT}) {
        g_LabelState = before;
        AnswerQuestion(IDCANCEL, [](CDialog&) {
            GLint modes[2] = {};
            glGetIntegerv(GL_POLYGON_MODE, modes);
            EXPECT_EQ(modes[0], GL_FILL) << "the label is taken filled";
            EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "and unlit";
            EXPECT_EQ(g_LabelState, LABEL_DRAWING);
            // While the question is open, the view is zoomed to frame the drawing.
            EXPECT_NE(g_Zoom, 1.0);
        });
        dlg->CreateLabel();

        EXPECT_EQ(g_LabelState, before);
        EXPECT_EQ(g_Zoom, zoom);
        EXPECT_EQ(g_ScreenOffsetX, offsetX);
        EXPECT_EQ(g_ScreenOffsetY, offsetY);
        GLint modes[2] = {};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        EXPECT_EQ(modes[0], GL_LINE);
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    }
    // Neither cancel may have written the file.
    EXPECT_FALSE(fs::exists(g_SavePath));
    // Puts the palette and GL back to filled and unlit for the tests that follow.
    g_Palette.WireframeButton = g_Palette.LightingButton = BUTTON_UP;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_LIGHTING);
}

TEST_F(LabelTest, APolygonBeingDrawnLeavesNoMarkInTheLabel)
{
    AddRedRectangle(200, 100);
    // An open triangle inside the rectangle, as the polygon tool leaves it.
    for (const double dx : {-40.0, 40.0, 0.0}) {
        // The new points are appended after the rectangle's points, starting at index g_PointCount
        // + 1.
        const int i = ++g_PointCount;
        g_PointX[i] = g_ViewCenterX + dx;
        g_PointY[i] = g_ViewCenterY + (dx == 0.0 ? 30.0 : -30.0);
        g_PointZ[i] = 0.0;
    }
    // The open triangle is left exactly as the polygon tool leaves it mid-drawing. Any label pixel
    // that is neither white nor red counts as a mark.
    g_PolygonInProgress = 1;
    g_CurrentTool = TOOL_POLYGON;
    AnswerQuestion(IDOK);
    dlg->CreateLabel();

    int marked = 0;
    for (int x = 0; x < kLabelSize; ++x) {
        for (int y = 0; y < kLabelSize; ++y) {
            const Rgba c = PixelOf(g_LabelPixels, x, y);
            if (c != kWhite && c != kRed)
                ++marked;
        }
    }
    EXPECT_EQ(marked, 0) << "pixels neither the backing nor the drawing";
    // The centre, which lies inside the triangle, must still show the rectangle's red.
    EXPECT_EQ(PixelOf(g_LabelPixels, 25, 25), kRed);
}

// The projection matrix's last row is (0, 0, 0, 1) for the parallel
// projection and (0, 0, -1, 0) for the perspective one.
double ProjectionW()
{
    // GL returns the matrix in column-major order, so element 15 is the last entry of the last
    // row: 1 for the parallel projection, 0 for the perspective one.
    GLdouble m[16] = {};
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    return m[15];
}

TEST_F(LabelTest, InThePerspectiveProjectionTheLabelIsTakenParallelAndThePerspectiveComesBack)
{
    AddRedRectangle(200, 100);
    g_Palette.PerspectiveButton = BUTTON_DOWN;
    g_Palette.ParallelButton = BUTTON_UP;
    dlg->ApplyPerspectiveProjection();
    ASSERT_EQ(ProjectionW(), 0.0);
    // While the question is open, the projection is parallel.
    AnswerQuestion(IDOK, [](CDialog&) { EXPECT_EQ(ProjectionW(), 1.0); });
    dlg->CreateLabel();

    EXPECT_EQ(ProjectionW(), 0.0);
    EXPECT_EQ(PixelOf(g_LabelPixels, 25, 25), kRed);
    // Goes back to the parallel projection for the tests that follow.
    g_Palette.PerspectiveButton = BUTTON_UP;
    g_Palette.ParallelButton = BUTTON_DOWN;
    dlg->ApplyParallelProjection();
}

TEST_F(LabelTest, ADrawingWithoutExtentAsksNothingAndChangesNothing)
{
    struct EmptyCase {
        const char* name;
        int points;  // all at the view centre
    };
    // Three points on one spot have no extent, just like no points at all.
    const EmptyCase kCases[] = {{"no points", 0}, {"one spot", 3}};
    for (const EmptyCase& c : kCases) {
        g_PointCount = c.points;
        for (int p = 1; p <= c.points; ++p) {
            g_PointX[p] = g_ViewCenterX;
            g_PointY[p] = g_ViewCenterY;
        }
        const double zoom = g_Zoom;
        dlg->CreateLabel();  // the responder fails the test on any question

        EXPECT_EQ(g_Zoom, zoom) << c.name;
        EXPECT_EQ(g_LabelState, LABEL_NONE) << c.name;
    }
    // Leaves the drawing empty for the tests that follow.
    g_PointCount = 0;
}

TEST_F(LabelTest, TheQuestionOpensAboveAndLeftOfTheClientMiddle)
{
    AddRedRectangle(200, 100);
    CRect shown;
    AnswerQuestion(IDCANCEL, [&shown](CDialog& d) { d.GetWindowRect(&shown); });
    dlg->CreateLabel();

    // The question's top-left corner sits 105 pixels left of and 100 pixels above the client
    // centre; an 800 x 600 client gives (295, 200).
    EXPECT_EQ(shown.TopLeft(), CPoint(g_ClientWidth / 2 - 105, g_ClientHeight / 2 - 100));
}

// -- Thumbnails of library files ------------------------------------------

class LabelThumbnailTest : public ::testing::Test {
protected:
    // The folder is named by process id only, and TearDown removes it after each test.
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("ortavel-thumbnail-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Writes `text` as the file's whole content and returns its path.
    std::string Write(const char* name, const std::string& text)
    {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    fs::path folder;
};

// A static object's preamble and a label of `labelNumbers` numbers, above a
// byte: pixel (x, y) holds x + 256, y, x + y + 512 and 7. A cut label ends
// the file.
std::string LabelledFile(int labelNumbers)
{
    // The preamble "0.1 4" and the marker come first, then four numbers per pixel with x in the
    // outer loop. `written` stops the output after labelNumbers numbers, so kLabelPixelBytes - 1
    // drops the last pixel's final 7.
    std::ostringstream text;
    text << "0.1 4 " << LabelImageMarker << ' ';
    int written = 0;
    for (int x = 0; x < kLabelSize; ++x)
        for (int y = 0; y < kLabelSize; ++y)
            for (int value : {x + 256, y, x + y + 512, 7})
                if (written++ < labelNumbers)
                    text << value << ' ';
    // Only a whole label is followed by the rest of the preamble.
    if (labelNumbers >= kLabelPixelBytes)
        text << "0 0 -1 -1 ";  // the rest of the preamble, never read
    return text.str();
}

TEST_F(LabelThumbnailTest, AFileLabelKeepsTheLowByteOfEachNumberAtItsPixel)
{
    unsigned char thumbnail[kLabelPixelBytes] = {};
    ASSERT_TRUE(LabelThumbnail(Write("full.nob", LabelledFile(kLabelPixelBytes)), thumbnail));

    // Pixel (3, 7) is written as 259, 7, 522, 7, and its low bytes are 3, 7, 10, 7. Pixel (49, 1)
    // gives 305, 1, 562, whose low bytes are 49, 1, 50.
    for (const LabelPixel& p : {LabelPixel{0, 0, {0, 0, 0, 7}}, LabelPixel{3, 7, {3, 7, 10, 7}},
                                LabelPixel{49, 1, {49, 1, 50, 7}}, LabelPixel{1, 49, {1, 49, 50, 7}}})
        EXPECT_EQ(PixelOf(thumbnail, p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST_F(LabelThumbnailTest, AFileWithoutAWholeLabelGetsThePlaceholder)
{
    struct FileCase {
        const char* name;
        std::string path;
    };
    const FileCase kCases[] = {
        {"missing", (folder / "missing.nob").string()},
        {"no label", Write("plain.nob", "0.1 4 0 0 -1 -1 ")},
        {"label cut short", Write("cut.nob", LabelledFile(kLabelPixelBytes - 1))},
        {"empty", Write("empty.nob", "")},
        {"not numbers", Write("text.nob", "hello world")},
    };
    // The placeholder's grey fill and its red lines, all with alpha 200.
    constexpr Rgba kGrey = {200, 200, 200, 200}, kLine = {255, 0, 0, 200};
    const LabelPixel kPlaceholder[] = {{20, 10, kGrey}, {0, 17, kLine},  {49, 17, kLine}, {17, 0, kLine},
                                       {17, 49, kLine}, {20, 20, kLine}, {20, 30, kLine}, {30, 21, kGrey}};
    // The buffer is zeroed for each case, so the placeholder pixels must be written by
    // LabelThumbnail even when it returns false.
    for (const FileCase& c : kCases) {
        unsigned char thumbnail[kLabelPixelBytes] = {};
        EXPECT_FALSE(LabelThumbnail(c.path, thumbnail)) << c.name;
        for (const LabelPixel& p : kPlaceholder)
            EXPECT_EQ(PixelOf(thumbnail, p.x, p.y), p.color) << c.name << " at " << p.x << "," << p.y;
    }
}

}  // namespace
