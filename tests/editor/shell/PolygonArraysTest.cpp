// The drawing's polygons from arrays: the same picture as sent vertex by
// vertex, the same state changes in the same order, and a cut of the stream
// that is kept while the stream stays as it was and made again when it does not.
#include "RenderFixture.h"

#include "shell/MaterialTables.h"
#include "platform/qt/Surface.h"
#include "shell/PolygonArrays.h"

#include <cmath>
#include <random>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

class PolygonArraysTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        saved = g_SceneGL;
        savedCellTexture = g_CellTextureId;
        MakeTexture();
    }
    void TearDown() override
    {
        g_SceneGL = saved;
        g_CellTextureId = savedCellTexture;
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glDeleteTextures(1, &texture);
        SetProjection(false);
        RenderFixture::TearDown();
    }

    // A texture of many colours with smooth filtering, so that a texture
    // coordinate off by the least shows.
    void MakeTexture()
    {
        constexpr int kSide = 16;
        std::vector<GLubyte> texels(kSide * kSide * 4);
        std::mt19937 random(7);
        for (GLubyte& t : texels)
            t = static_cast<GLubyte>(random() & 0xFF);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    }

    void SetProjection(bool perspective)
    {
        g_Palette.PerspectiveButton = perspective ? BUTTON_DOWN : BUTTON_UP;
        g_Palette.ParallelButton = perspective ? BUTTON_UP : BUTTON_DOWN;
        dlg->SwitchProjection();
    }

    // A regular outline of `sides` corners around (x, y), turned by `turn`;
    // `notch` pulls every other corner in, which makes it concave.
    static std::vector<Corner> Outline(double x, double y, double radius, int sides, double turn, double notch,
                                       double z)
    {
        std::vector<Corner> corners;
        for (int j = 0; j < sides; ++j) {
            const double angle = turn + 2 * kPi * j / sides;
            const double r = j % 2 == 1 ? radius * (1.0 - notch) : radius;
            corners.push_back({x + r * std::cos(angle), y + r * std::sin(angle), z});
        }
        return corners;
    }

    // Polygons of every kind the passes tell apart, overlapping each other
    // in depth: opaque and transparent of every blend value, textured and
    // not, convex and concave, hidden, caught, selected and with selected
    // points, and some with only some of their corners hidden.
    void FillMixedDrawing()
    {
        const CRect area = dlg->m_DrawingRect;
        const CPoint middle = area.CenterPoint();
        std::mt19937 random(2024);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const double blends[] = {0.0, 1.0, 0.5, kColorKeyBlend, 0.25};
        for (int p = 0; p < 90; ++p) {
            PolygonSpec polygon;
            const double x = middle.x + (unit(random) - 0.5) * area.Width() * 0.8;
            const double y = middle.y + (unit(random) - 0.5) * area.Height() * 0.8;
            const int sides = 3 + static_cast<int>(unit(random) * 6);
            const double notch = p % 4 == 3 ? 0.6 : 0.0;
            // Drawn last to first, in the order the scene was first made with:
            // the order of a call's arguments is the compiler's to choose.
            const double z = (unit(random) - 0.5) * 400;
            const double turn = unit(random) * 2 * kPi;
            const double radius = 15 + unit(random) * 60;
            polygon.corners = Outline(x, y, radius, notch > 0 ? 2 * sides : sides, turn, notch, z);
            polygon.r = unit(random), polygon.g = unit(random), polygon.b = unit(random);
            polygon.transparent = p % 3 == 1 ? 1 : 0;
            polygon.blend = blends[p % 5];
            polygon.textured = p % 2;
            polygon.texture = texture;
            polygon.selected = p % 11 == 5 ? MARK_SELECTED : 0;
            polygon.hidden = p % 13 == 4 ? 1 : (p % 17 == 6 ? 2 : 0);
            const int first = AddPolygon(polygon);
            if (p % 7 == 2)
                g_PointSelected[first + 1] = MARK_SELECTED;
            if (p % 9 == 1)  // one corner hidden: the others still make a polygon
                g_PolygonHidden[first + 1] = 1;
        }
    }

    std::vector<COLORREF> Picture()
    {
        const CRect area = dlg->m_DrawingRect;
        std::vector<COLORREF> pixels;
        pixels.reserve(static_cast<std::size_t>(area.Width() * area.Height()));
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                pixels.push_back(SurfacePixel(x, y));
        return pixels;
    }

    std::vector<COLORREF> PictureWith(const SceneGL& gl)
    {
        g_SceneGL = gl;
        dlg->RedrawScene();
        g_SceneGL = saved;
        return Picture();
    }

    // How many pixels the two forms draw differently, and where the first is.
    std::string Difference()
    {
        const std::vector<COLORREF> immediate = PictureWith(ImmediateSceneGL());
        const std::vector<COLORREF> arrays = PictureWith(RealSceneGL());
        const int width = dlg->m_DrawingRect.Width();
        int differing = 0;
        std::string first;
        for (std::size_t i = 0; i < immediate.size(); ++i)
            if (immediate[i] != arrays[i] && differing++ == 0)
                first = " first at " + std::to_string(i % width) + "," + std::to_string(i / width);
        return differing == 0 ? std::string() : std::to_string(differing) + " pixels differ" + first;
    }

    SceneGL saved{};
    unsigned int savedCellTexture = 0;
    GLuint texture = 0;
};

// What OpenGL holds current after a frame, for the layers after the passes.
std::vector<GLfloat> CurrentColorAndTexCoord()
{
    std::vector<GLfloat> values(8);
    glGetFloatv(GL_CURRENT_COLOR, values.data());
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, values.data() + 4);
    return values;
}

// The state changes a frame makes, through a table of OpenGL calls that
// records them and draws nothing.
std::vector<std::string> g_StateCalls;

void RecordState(const std::string& call, std::initializer_list<unsigned int> args)
{
    std::string text = call;
    for (unsigned int a : args)
        text += " " + std::to_string(a);
    g_StateCalls.push_back(text);
}

SceneGL StateRecorder(bool arrays)
{
    SceneGL gl{};
    gl.Clear = [](GLbitfield) {};
    gl.Enable = [](GLenum c) { RecordState("Enable", {c}); };
    gl.Disable = [](GLenum c) { RecordState("Disable", {c}); };
    gl.BlendFunc = [](GLenum s, GLenum d) { RecordState("BlendFunc", {s, d}); };
    gl.LineWidth = [](GLfloat) {};
    gl.BindTexture = [](GLenum, GLuint t) { RecordState("BindTexture", {t}); };
    gl.Begin = [](GLenum) {};
    gl.End = [] {};
    gl.Color3d = [](GLdouble, GLdouble, GLdouble) {};
    gl.Color3f = [](GLfloat, GLfloat, GLfloat) {};
    gl.Color4f = [](GLfloat, GLfloat, GLfloat, GLfloat) {};
    gl.TexCoord2d = [](GLdouble, GLdouble) {};
    gl.Vertex3d = [](GLdouble, GLdouble, GLdouble) {};
    gl.Flush = [] {};
    if (!arrays)
        return gl;
    gl.EnableClientState = [](GLenum) {};
    gl.DisableClientState = [](GLenum) {};
    gl.VertexPointer = [](GLint, GLenum, GLsizei, const void*) {};
    gl.ColorPointer = [](GLint, GLenum, GLsizei, const void*) {};
    gl.TexCoordPointer = [](GLint, GLenum, GLsizei, const void*) {};
    gl.EdgeFlagPointer = [](GLsizei, const void*) {};
    gl.DrawArrays = [](GLenum, GLint, GLsizei) {};
    gl.GetIntegerv = [](GLenum, GLint* values) { values[0] = values[1] = GL_FILL; };
    return gl;
}

TEST_F(PolygonArraysTest, ArraysDrawTheSamePixelsAsVertexByVertex)
{
    FillMixedDrawing();
    int nonBlack = 0;
    for (COLORREF c : PictureWith(RealSceneGL()))
        nonBlack += c != RGB(0, 0, 0);
    ASSERT_GT(nonBlack, 10000) << "the drawing must cover much of the view";

    struct ViewCase {
        bool perspective;
        GLenum mode;
        int showHidden;
        int cells;
        int label;
    };
    const ViewCase kCases[] = {
        {false, GL_FILL, 0, 0, LABEL_NONE}, {true, GL_FILL, 0, 0, LABEL_NONE},    {false, GL_LINE, 0, 0, LABEL_NONE},
        {true, GL_LINE, 0, 0, LABEL_NONE},  {false, GL_FILL, 1, 0, LABEL_NONE},   {false, GL_FILL, 0, 1, LABEL_NONE},
        {true, GL_FILL, 0, 0, LABEL_DRAWING},
    };
    for (const ViewCase& c : kCases) {
        SetProjection(c.perspective);
        glPolygonMode(GL_FRONT_AND_BACK, c.mode);
        g_ShowHiddenPolygons = c.showHidden;
        g_ShowTextureCells = c.cells;
        g_CellTextureId = texture;
        g_LabelState = c.label;
        EXPECT_EQ(Difference(), "") << "perspective " << c.perspective << " line " << (c.mode == GL_LINE)
                                    << " hidden shown " << c.showHidden << " cells " << c.cells << " label "
                                    << c.label;
    }
}

TEST_F(PolygonArraysTest, ArraysLeaveTheCurrentColourAndTextureCoordinatesAsVertexByVertex)
{
    FillMixedDrawing();
    PictureWith(ImmediateSceneGL());
    const std::vector<GLfloat> immediate = CurrentColorAndTexCoord();
    glColor4f(0.3f, 0.3f, 0.3f, 0.3f);
    glTexCoord2f(0.7f, 0.7f);
    PictureWith(RealSceneGL());
    EXPECT_EQ(CurrentColorAndTexCoord(), immediate);
}

TEST_F(PolygonArraysTest, ArraysMakeTheSameTextureAndBlendChangesInTheSameOrder)
{
    FillMixedDrawing();
    std::vector<std::string> traces[2];
    for (const bool arrays : {false, true}) {
        g_StateCalls.clear();
        g_SceneGL = StateRecorder(arrays);
        dlg->RedrawScene();
        g_SceneGL = saved;
        traces[arrays] = g_StateCalls;
    }
    EXPECT_GT(traces[0].size(), 60u);
    EXPECT_EQ(traces[1], traces[0]);
}

TEST_F(PolygonArraysTest, TheCutIsKeptUntilTheOutlinesChangeAndWhatFramesDecideIsAlwaysFresh)
{
    const CPoint middle = dlg->m_DrawingRect.CenterPoint();
    const int first = AddPolygon({Square(middle.x - 20, middle.y - 20, 40), 0, 1, 0});
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    dlg->RedrawScene();
    const std::uint64_t cuts = PolygonArraysCutCount();
    EXPECT_EQ(SurfacePixel(middle.x, middle.y), RGB(0, 255, 0));

    // The colour and the selection are gathered by every frame: no new cut.
    g_PointColorR[first] = 1.0;
    dlg->RedrawScene();
    EXPECT_EQ(SurfacePixel(middle.x, middle.y), RGB(255, 255, 0));
    g_PolygonSelected[first - 1] = MARK_SELECTED;
    dlg->RedrawScene();
    EXPECT_EQ(SurfacePixel(middle.x, middle.y),
              RGB(g_SelectedPolygonColor[0] * 255, g_SelectedPolygonColor[1] * 255, g_SelectedPolygonColor[2] * 255));
    g_PolygonSelected[first - 1] = 0;
    EXPECT_EQ(PolygonArraysCutCount(), cuts);

    // A corner moved without telling anyone: the last one, into the square,
    // makes a notch that the kept fan from the first corner would fill.
    const int last = first + 3;
    const double x = g_PointX[last], y = g_PointY[last];
    g_PointX[last] = middle.x + 5;
    g_PointY[last] = middle.y - 5;
    const CPoint notch(middle.x + 2, middle.y - 2);
    dlg->RedrawScene();
    EXPECT_EQ(PolygonArraysCutCount(), cuts + 1);
    EXPECT_EQ(SurfacePixel(notch.x, notch.y), RGB(0, 0, 0)) << "inside the notch";
    EXPECT_EQ(SurfacePixel(middle.x + 15, middle.y - 15), RGB(255, 255, 0));
    EXPECT_EQ(Difference(), "");

    g_PointX[last] = x, g_PointY[last] = y;
    dlg->RedrawScene();
    EXPECT_EQ(SurfacePixel(notch.x, notch.y), RGB(255, 255, 0));

    // A polygon closed after the frame is drawn by the next one.
    const CPoint right(middle.x + 60, middle.y);
    AddPolygon({Square(right.x - 10, right.y - 10, 20), 0, 0, 1});
    dlg->RedrawScene();
    EXPECT_EQ(SurfacePixel(right.x, right.y), RGB(0, 0, 255));

    const std::uint64_t before = PolygonArraysCutCount();
    InvalidatePolygonArrays();
    dlg->RedrawScene();
    EXPECT_EQ(PolygonArraysCutCount(), before + 1);
}

}  // namespace
