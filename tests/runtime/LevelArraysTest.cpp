// The level drawn from the arrays made at load against the same level drawn
// polygon by polygon: GL_POLYGON display lists per view cell, the blended
// polygons and the lightmap layer in immediate mode, each pass in the state
// the frame gives it. Both must give the same pixels, byte for byte, under
// flat and smooth shading, culling and fog.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/LevelArrays.h"
#include "runtime/LevelLoader.h"
#include "runtime/RuntimeTextures.h"

#include "runtime/LiveGameSupport.h"

#include "platform/LightmapImageFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using live::Face;
using live::LiveGame;

constexpr double kEyeY = -10.0;
constexpr GLuint kNothingBound = ~0u;
constexpr int kLeastDrawn = 2000;  // of the 200 x 150 window
constexpr const char* kNarrowView = "50";  // degrees: the faces below fill most of the window

// ---- The level drawn polygon by polygon ----

class PolygonListCompiler {
public:
    void Polygon(int first)
    {
        int closing = first;
        while (g_LevelPointEnd[closing] != 1)
            ++closing;
        const bool textured = g_LevelPointTextured[first - 1] == 1;
        if (m_texturing != static_cast<int>(textured)) {
            m_texturing = textured;
            SetTexturing(textured);
        }
        if (textured && g_LevelPointTextureId[first - 1] != m_bound) {
            m_bound = g_LevelPointTextureId[first - 1];
            glBindTexture(GL_TEXTURE_2D, m_bound);
        }
        glBegin(GL_POLYGON);
        for (int p = first; p < closing; ++p) {
            glColor3d(g_LevelPointR[p], g_LevelPointG[p], g_LevelPointB[p]);
            if (textured)
                glTexCoord2d(g_LevelPointU[p], g_LevelPointV[p]);
            glVertex3d(g_LevelPointX[p], g_LevelPointY[p], g_LevelPointZ[p]);
        }
        glEnd();
    }

private:
    int m_texturing = -1;
    GLuint m_bound = 0;
};

// One list per cell, in the order of g_ViewCellRuns.
std::vector<GLuint> CompileCellLists()
{
    std::vector<GLuint> lists;
    for (const std::vector<int>& cell : PlanViewCellLists()) {
        lists.push_back(glGenLists(1));
        glNewList(lists.back(), GL_COMPILE);
        PolygonListCompiler compiler;
        for (const int first : cell)
            compiler.Polygon(first);
        glEndList();
    }
    return lists;
}

void CallCellLists(const std::vector<GLuint>& lists)
{
    if (g_LastViewGroup < 0) {
        glCallList(lists[0]);
        return;
    }
    std::size_t list = 0;
    for (int g = 0; g <= g_LastViewGroup; ++g) {
        const bool eyeInside = g_ViewCellX[g][0][0] <= g_EyeX && g_EyeX <= g_ViewCellX[g][1][0] &&
                               g_ViewCellZ[g][0][0] <= g_EyeZ && g_EyeZ <= g_ViewCellZ[g][1][0];
        if (eyeInside) {
            for (int c = 0; c <= g_LastViewCell[g]; ++c)
                glCallList(lists[list + static_cast<std::size_t>(c)]);
            return;
        }
        list += static_cast<std::size_t>(g_LastViewCell[g]) + 1;
    }
}

// Over the compacted level: the blended polygons only, in the pass's own
// state, each in its own colour.
void DrawBlendedPolygons(bool behindEverything)
{
    if (g_LevelPointCount == 0)
        return;
    const BlendedPassState pass(behindEverything);
    GLuint bound = kNothingBound;
    for (int first = 1; first <= g_LevelPointCount;) {
        int closing = first;
        while (closing < g_LevelPointCount && g_LevelPointEnd[closing] != 1)
            ++closing;
        const bool textured = g_LevelPointTextured[first - 1] == 1;
        SetTexturing(textured);
        if (textured && g_LevelPointTextureId[first - 1] != bound) {
            bound = g_LevelPointTextureId[first - 1];
            glBindTexture(GL_TEXTURE_2D, bound);
        }
        const double v = g_LevelPointTransparency[first];
        if (v == kColorKeyTransparency)
            glColor3d(1.0, 1.0, 1.0);
        else
            glColor4d(g_LevelPointR[first], g_LevelPointG[first], g_LevelPointB[first],
                      1.0 - g_LevelPointTransparency[std::min(first + 1, closing)]);
        SetBlendFunctionFor(v);
        glBegin(GL_POLYGON);
        for (int p = first; p < closing; ++p) {
            glTexCoord2d(g_LevelPointU[p], g_LevelPointV[p]);
            glVertex3d(g_LevelPointX[p], g_LevelPointY[p], g_LevelPointZ[p]);
        }
        glEnd();
        first = closing + 1;
    }
}

// The layer's polygons one by one, in the layer's own state.
void DrawLightmapPolygons()
{
    if (g_LightmapPresent != 1)
        return;
    const LightmapLayerState layer;
    const CoveredTextureCoordinates cover(g_LightmapAtlasCover);
    const int count = g_LightmapVertexCount;
    for (int from = 0; from < count;) {
        int next = from + 1;
        while (next < count && g_LightmapFirst[next] != 1)
            ++next;
        glBegin(GL_POLYGON);
        for (int i = from; i <= (next == count ? count - 1 : next - 2); ++i) {
            glTexCoord2d(g_LightmapU[i], g_LightmapV[i]);
            glVertex3d(g_LightmapX[i], g_LightmapY[i], g_LightmapZ[i]);
        }
        glEnd();
        from = next;
    }
}

// The blended arrays drawn as they were before their colours moved into
// the array: one draw per run of equal colour, in the current colour.
void DrawBlendedRunsInCurrentColour(bool behindEverything)
{
    const TriangleArrays& arrays = g_BlendedTriangles;
    if (g_LevelPointCount == 0 || arrays.runs.empty())
        return;
    const BlendedPassState pass(behindEverything);
    const LevelArraysInUse inCurrentColour(arrays, false);
    const auto colourAt = [&arrays](GLint v) {
        const LevelVertex& vertex = arrays.vertices[static_cast<std::size_t>(v)];
        return std::array<GLfloat, 4>{vertex.r, vertex.g, vertex.b, vertex.a};
    };
    for (const TriangleRun& run : arrays.runs) {
        SetTexturing(run.textured);
        if (run.textured)
            glBindTexture(GL_TEXTURE_2D, run.texture);
        SetBlendFunctionFor(run.transparency);
        const GLint end = run.first + run.count;
        for (GLint from = run.first; from < end;) {
            GLint to = from;
            while (to < end && colourAt(to) == colourAt(from))
                to += 3;
            glColor4fv(colourAt(from).data());
            glDrawArrays(GL_TRIANGLES, from, to - from);
            from = to;
        }
    }
}

// ---- Reading the picture back ----

using Picture = std::vector<unsigned char>;

Picture ReadBackBuffer()
{
    glFinish();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    Picture picture(static_cast<std::size_t>(viewport[2]) * static_cast<std::size_t>(viewport[3]) * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    return picture;
}

// The level's passes in the frame's order, without the models and sprites.
Picture DrawFromArrays()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawBlendedPassBehind();
    DrawViewCells();
    DrawLightmapLayer();
    DrawBlendedPassInFront();
    return ReadBackBuffer();
}

// The frame's passes again, the blended ones in the current colour.
Picture DrawFromArraysInCurrentColours()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawBlendedRunsInCurrentColour(true);
    DrawViewCells();
    DrawLightmapLayer();
    DrawBlendedRunsInCurrentColour(false);
    return ReadBackBuffer();
}

// The same level read again into the tables, with its textures made again
// and its cells compiled into lists, drawn polygon by polygon.
Picture DrawPolygonByPolygon(const std::string& levelText)
{
    const double eyeX = g_EyeX, eyeZ = g_EyeZ;
    std::string error;
    EXPECT_TRUE(ReadLevelText(levelText, error)) << error;
    g_EyeX = eyeX;
    g_EyeZ = eyeZ;
    LoadLevelTextures();
    CloseModelPolygons();
    const std::vector<GLuint> lists = CompileCellLists();
    CompactBlendedPolygons();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawBlendedPolygons(true);
    CallCellLists(lists);
    DrawLightmapPolygons();
    DrawBlendedPolygons(false);
    const Picture picture = ReadBackBuffer();
    for (const GLuint list : lists)
        glDeleteLists(list, 1);
    return picture;
}

// Pixels of another colour than the background's.
int PixelsDrawn(const Picture& picture)
{
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    int drawn = 0;
    for (std::size_t i = 0; i < picture.size(); i += 4)
        for (int k = 0; k < 3; ++k)
            if (std::abs(picture[i + k] - clear[k] * 255.0f) > 1.0f) {
                ++drawn;
                break;
            }
    return drawn;
}

// At least `leastDrawn` pixels must show something: a blank picture would prove nothing.
void ExpectSamePictures(const Picture& arrays, const Picture& polygons, int leastDrawn, const std::string& what)
{
    ASSERT_EQ(arrays.size(), polygons.size()) << what;
    int differing = 0;
    std::size_t firstDifference = 0;
    for (std::size_t i = 0; i < arrays.size(); i += 4)
        if (std::memcmp(&arrays[i], &polygons[i], 4) != 0 && differing++ == 0)
            firstDifference = i / 4;
    EXPECT_EQ(differing, 0) << what << ": first at pixel " << firstDifference;
    EXPECT_GE(PixelsDrawn(arrays), leastDrawn) << what;
}

// ---- The drawings ----

std::array<double, 3> Ahead(double depth, double right, double down) { return {-depth, kEyeY + down, right}; }

std::string ImagePath(const char* name) { return live::FixturePath(std::string("Textyr/") + name); }

// Opaque faces with a colour per corner (flat shading shows the first
// corner's) or all in one colour, textured and colour-key faces, a concave
// one facing away, a two-point one, and blended faces under each blend
// function.
std::string MixedLevel(const std::map<int, std::string>& settings, bool oneColour)
{
    std::vector<Face> faces;
    Face quad;
    quad.corners = {Ahead(30, -12, 2), Ahead(30, -2, 2), Ahead(30, -2, -8), Ahead(30, -12, -8)};
    quad.cornerRgb = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    faces.push_back(quad);
    Face pentagon;
    pentagon.corners = {Ahead(25, 0, 1), Ahead(25, 5, 6), Ahead(25, 10, 0), Ahead(25, 9, -7), Ahead(25, 1, -9)};
    pentagon.cornerRgb = {{0.9, 0.2, 0.1}, {0.1, 0.8, 0.3}, {0.3, 0.3, 0.9}, {1, 1, 1}, {0.5, 0.1, 0.7}};
    faces.push_back(pentagon);
    Face concave;  // facing away from the eye: hidden with the back faces
    concave.corners = {Ahead(28, -1, 3), Ahead(28, -3, 9), Ahead(28, -6, 5), Ahead(28, -9, 9), Ahead(28, -12, 3)};
    concave.cornerRgb = {{0.2, 0.6, 0.6}, {0.9, 0.9, 0.1}, {0.4, 0.2, 0.8}, {0.7, 0.7, 0.7}, {0.1, 0.1, 0.1}};
    faces.push_back(concave);
    Face brick;
    brick.corners = {Ahead(40, 2, 12), Ahead(40, 14, 12), Ahead(40, 14, 2), Ahead(40, 2, 2)};
    brick.cornerRgb = {{1, 1, 1}, {0.8, 0.8, 0.8}, {0.6, 0.6, 0.6}, {1, 1, 1}};
    brick.textured = 1;
    brick.texture = ImagePath("brick.bmp");
    faces.push_back(brick);
    Face keyed;
    keyed.corners = {Ahead(35, -14, -6), Ahead(35, -4, -6), Ahead(35, -4, -14), Ahead(35, -14, -14)};
    keyed.rgb = {255, 0, 255};
    keyed.transparency = kColorKeyTransparency;
    keyed.textured = 1;
    keyed.texture = ImagePath("stone.bmp");
    faces.push_back(keyed);
    Face line;
    line.corners = {Ahead(20, 0, 0), Ahead(20, 5, 5)};
    faces.push_back(line);
    struct BlendedCase {
        double transparency;
        int textured;
        double right, down;
    };
    const BlendedCase kBlended[] = {{0.5, 0, -8, -4}, {0.3, 1, 0, -6}, {1.0, 0, 4, 0}, {0.0, 1, -6, 4}, {0.7, 0, 6, 6}};
    for (const BlendedCase& c : kBlended) {
        Face glass;
        glass.corners = {Ahead(18, c.right, c.down + 5), Ahead(18, c.right + 6, c.down + 5),
                         Ahead(18, c.right + 6, c.down), Ahead(18, c.right, c.down)};
        glass.rgb = {0.2, 0.5, 0.9};
        glass.transparency = c.transparency;
        glass.blended = 1;
        glass.textured = c.textured;
        glass.texture = ImagePath("brick.bmp");
        faces.push_back(glass);
    }
    // A user's glass need not carry one value on every point: the first
    // picks the blend function, the second the alpha.
    Face unevenGlass;
    unevenGlass.corners = {Ahead(16, -12, 6), Ahead(16, -6, 6), Ahead(16, -6, 0), Ahead(16, -12, 0)};
    unevenGlass.rgb = {0.9, 0.6, 0.1};
    unevenGlass.cornerTransparency = {0.3, 0.8, 0.5, 0.5};
    unevenGlass.blended = 1;
    faces.push_back(unevenGlass);
    Face keyedGlass = keyed;
    keyedGlass.corners = {Ahead(15, 3, -4), Ahead(15, 9, -4), Ahead(15, 9, -10), Ahead(15, 3, -10)};
    keyedGlass.blended = 1;
    faces.push_back(keyedGlass);
    if (oneColour)
        for (Face& face : faces)
            if (face.blended == 0 && face.transparency != kColorKeyTransparency) {
                face.cornerRgb.clear();
                face.rgb = {0.6, 0.4, 0.2};
            }
    return live::LevelText(faces, settings);
}

// A wall of opaque tiles in four colours behind overlapping panes of glass,
// every pane in its own colour, red on the colour boundaries of the 8-bit
// buffer, (k + 0.5) / 255, under every blend function, some textured, one
// out of range.
std::string ManyColouredGlassLevel(const std::map<int, std::string>& settings)
{
    std::vector<Face> faces;
    const std::array<double, 3> kTileColours[] = {{1, 0.2, 0.1}, {0.1, 0.9, 0.2}, {0.2, 0.3, 1}, {0.9, 0.9, 0.4}};
    constexpr double kTile = 8.0;
    constexpr int kTileColumns = 4, kTileRows = 3;
    for (int tile = 0; tile < kTileColumns * kTileRows; ++tile) {
        const double right = -16 + kTile * (tile % kTileColumns), down = -12 + kTile * (tile / kTileColumns);
        Face wall;
        wall.corners = {Ahead(30, right, down + kTile), Ahead(30, right + kTile, down + kTile),
                        Ahead(30, right + kTile, down), Ahead(30, right, down)};
        wall.rgb = kTileColours[(tile + tile / kTileColumns) % std::size(kTileColours)];
        faces.push_back(wall);
    }
    const double kTransparencies[] = {0.5, 0.3, 1.0, 0.0, 0.7, 0.25, kColorKeyTransparency};
    constexpr int kColumns = 7, kRows = 5;
    constexpr double kPane = 4.0, kStep = 3.0;  // panes overlap their neighbours
    constexpr int kOutOfRangePane = 17;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const int i = row * kColumns + column;
            const double right = -10.5 + kStep * column, down = -7.5 + kStep * row;
            Face pane;
            pane.corners = {Ahead(18 + i % 3, right, down + kPane), Ahead(18 + i % 3, right + kPane, down + kPane),
                            Ahead(18 + i % 3, right + kPane, down), Ahead(18 + i % 3, right, down)};
            pane.rgb = {(i * 37 % 256 + 0.5) / 255.0, (i * 91 % 256) / 255.0, 0.1 + 0.8 * (i % 5) / 4.0};
            pane.transparency = kTransparencies[i % std::size(kTransparencies)];
            if (i == kOutOfRangePane) {
                pane.rgb = {1.4, -0.3, 0.5};
                pane.transparency = -0.5;  // an alpha of 1.5
            }
            pane.blended = 1;
            const bool keyed = pane.transparency == kColorKeyTransparency;
            pane.textured = keyed || i % 4 == 1 ? 1 : 0;
            pane.texture = ImagePath(keyed ? "stone.bmp" : "brick.bmp");
            faces.push_back(pane);
        }
    return live::LevelText(faces, settings);
}

TEST(LevelArrays, DrawTheSamePixelsAsThePolygonsTheyWereMadeFrom)
{
    struct DrawingCase {
        const char* what;
        std::map<int, std::string> settings;
        bool oneColour;
    };
    const std::map<int, std::string> kSmooth = {{live::kSmoothingToken, "1"}, {live::kFieldOfViewToken, kNarrowView}};
    const DrawingCase kCases[] = {
        {"flat shading, both faces", {{live::kSmoothingToken, "0"}, {live::kFieldOfViewToken, kNarrowView}}, false},
        {"smooth shading", kSmooth, false},
        {"smooth shading, one colour", kSmooth, true},
        {"smooth shading, back faces hidden, fog",
         {{live::kSmoothingToken, "1"},
          {live::kHideBackFacesToken, "1"},
          {live::kFogToken, "1"},
          {live::kFieldOfViewToken, kNarrowView}},
         false},
    };
    for (const DrawingCase& c : kCases) {
        const std::string text = MixedLevel(c.settings, c.oneColour);
        LiveGame game;
        BoxRecorder noBoxes;
        ASSERT_TRUE(game.StartText(text)) << c.what;
        RunFrame();  // the eye's camera, for the pictures below
        const Picture arrays = DrawFromArrays();
        ExpectSamePictures(arrays, DrawPolygonByPolygon(text), kLeastDrawn, c.what);
    }
}

TEST(LevelArrays, GlassOfManyColoursDrawsTheSamePixelsAsInTheCurrentColour)
{
    struct ShadingCase {
        const char* what;
        std::map<int, std::string> settings;
    };
    const ShadingCase kCases[] = {
        {"flat shading", {{live::kSmoothingToken, "0"}, {live::kFieldOfViewToken, kNarrowView}}},
        {"smooth shading", {{live::kSmoothingToken, "1"}, {live::kFieldOfViewToken, kNarrowView}}},
        {"smooth shading, fog",
         {{live::kSmoothingToken, "1"}, {live::kFogToken, "1"}, {live::kFieldOfViewToken, kNarrowView}}},
        {"smooth shading, both lights",
         {{live::kSmoothingToken, "1"},
          {live::kLocalLightingToken, "1"},
          {live::kBackgroundLightingToken, "1"},
          {live::kFieldOfViewToken, kNarrowView}}},
    };
    for (const ShadingCase& c : kCases) {
        const std::string text = ManyColouredGlassLevel(c.settings);
        LiveGame game;
        BoxRecorder noBoxes;
        ASSERT_TRUE(game.StartText(text)) << c.what;
        RunFrame();
        const Picture arrays = DrawFromArrays();
        ExpectSamePictures(arrays, DrawFromArraysInCurrentColours(), kLeastDrawn, c.what);
    }
}

TEST(LevelArrays, RoomCellsAndLightmapDrawTheSamePixels)
{
    struct EyeCase {
        double x, z;
    };
    // In the room's one group, and outside it (no cell drawn).
    const EyeCase kEyes[] = {{-1, 0}, {6, 0}};
    for (const EyeCase& eye : kEyes) {
        LiveGame game;
        BoxRecorder boxes(8);  // the weapon's four images, missing at each reading
        const std::string path = live::FixturePath("room.tst");
        ASSERT_TRUE(game.StartFile(path));
        g_PlayerPointCount = 0;
        g_EyeX = eye.x;
        g_EyeZ = eye.z;
        g_Pitch = -60.0;  // looking down at the floor
        glDisable(GL_LIGHTING);  // which would leave the unlit floor nearly black
        RunFrame();
        RunFrame();
        const Picture arrays = DrawFromArrays();
        ExpectSamePictures(arrays, DrawPolygonByPolygon(live::ReadAll(path)), kLeastDrawn,
                           "eye at x " + std::to_string(eye.x));
    }
}

}  // namespace

TEST(LevelArrays, ABlendedPolygonTakesItsBlendFromItsFirstPointAndItsAlphaFromItsSecond)
{
    struct UnevenCase {
        double first, second;
    };
    const UnevenCase kCases[] = {{0.3, 0.8}, {0.8, 0.3}, {0.6, 0.0}};
    for (const UnevenCase& c : kCases) {
        Face glass = live::WallAhead(20, 1, {0.2, 0.5, 0.9});
        glass.blended = 1;
        glass.cornerTransparency = {c.first, c.second, c.first, c.first};
        LiveGame game;
        BoxRecorder noBoxes;
        ASSERT_TRUE(game.StartText(live::LevelText({glass})));
        ASSERT_EQ(g_BlendedTriangles.runs.size(), 1u) << c.first << "," << c.second;
        const TriangleRun& run = g_BlendedTriangles.runs[0];
        EXPECT_EQ(run.transparency, c.first) << c.first << "," << c.second;
        ASSERT_EQ(run.count, 6) << c.first << "," << c.second;
        for (int v = run.first; v < run.first + run.count; ++v)
            EXPECT_FLOAT_EQ(g_BlendedTriangles.vertices[static_cast<std::size_t>(v)].a,
                            static_cast<GLfloat>(1.0 - c.second))
                << c.first << "," << c.second << ", vertex " << v;
    }
}

// Glass of any colours is drawn in one run until its texture or its blend
// function changes; each polygon's corners keep its colour.
TEST(LevelArrays, BlendedPolygonsShareARunWhateverTheirColours)
{
    struct Pane {
        std::array<double, 3> rgb;
        double transparency;
        const char* texture;  // nullptr: untextured
    };
    const Pane kPanes[] = {{{0.9, 0.1, 0.1}, 0.5, nullptr},      {{0.1, 0.9, 0.1}, 0.5, nullptr},
                           {{0.1, 0.1, 0.9}, 0.5, nullptr},      {{0.7, 0.7, 0.2}, 0.3, nullptr},
                           {{0.2, 0.7, 0.7}, 0.3, "brick.bmp"}, {{0.7, 0.2, 0.7}, 0.3, "brick.bmp"},
                           {{0.4, 0.4, 0.4}, 0.3, "stone.bmp"}, {{0.6, 0.5, 0.4}, 1.0, "stone.bmp"}};
    const int kRunPanes[] = {3, 1, 2, 1, 1};
    std::vector<Face> faces;
    for (const Pane& pane : kPanes) {
        Face glass = live::WallAhead(20, 1, pane.rgb);
        glass.blended = 1;
        glass.transparency = pane.transparency;
        glass.textured = pane.texture ? 1 : 0;
        glass.texture = pane.texture ? ImagePath(pane.texture) : "none";
        faces.push_back(glass);
    }
    LiveGame game;
    BoxRecorder noBoxes;
    ASSERT_TRUE(game.StartText(live::LevelText(faces)));
    const auto& runs = g_BlendedTriangles.runs;
    ASSERT_EQ(runs.size(), std::size(kRunPanes));
    constexpr int kVerticesPerPane = 6;  // two triangles a square
    for (std::size_t r = 0; r < runs.size(); ++r)
        EXPECT_EQ(runs[r].count, kRunPanes[r] * kVerticesPerPane) << "run " << r;
    for (std::size_t pane = 0; pane < std::size(kPanes); ++pane)
        for (std::size_t v = pane * kVerticesPerPane; v < (pane + 1) * kVerticesPerPane; ++v) {
            const LevelVertex& vertex = g_BlendedTriangles.vertices[v];
            const GLfloat expected[4] = {static_cast<GLfloat>(kPanes[pane].rgb[0]),
                                         static_cast<GLfloat>(kPanes[pane].rgb[1]),
                                         static_cast<GLfloat>(kPanes[pane].rgb[2]),
                                         static_cast<GLfloat>(1.0 - kPanes[pane].transparency)};
            const GLfloat actual[4] = {vertex.r, vertex.g, vertex.b, vertex.a};
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(actual[k], expected[k]) << "pane " << pane << ", vertex " << v << ", component " << k;
        }
}

// Later drawing that sets no colour of its own finds the last blended
// polygon's, whatever was current before the pass, and the level's shading.
TEST(LevelArrays, EachBlendedPassLeavesTheLastColourCurrentAndTheLevelsShading)
{
    const std::array<double, 3> kColours[] = {{0.9, 0.1, 0.1}, {0.2, 0.6, 0.3}, {0.3, 0.2, 0.8}};
    constexpr double kTransparency = 0.25;
    std::vector<Face> faces;
    for (const auto& rgb : kColours) {
        Face glass = live::WallAhead(20, 1, rgb);
        glass.blended = 1;
        glass.transparency = kTransparency;
        faces.push_back(glass);
    }
    const auto& last = kColours[std::size(kColours) - 1];
    const GLfloat expected[4] = {static_cast<GLfloat>(last[0]), static_cast<GLfloat>(last[1]),
                                 static_cast<GLfloat>(last[2]), static_cast<GLfloat>(1.0 - kTransparency)};
    struct ShadingCase {
        const char* smoothing;
        GLint shading;
    };
    const ShadingCase kShadings[] = {{"0", GL_FLAT}, {"1", GL_SMOOTH}};
    for (const ShadingCase& s : kShadings) {
        LiveGame game;
        BoxRecorder noBoxes;
        ASSERT_TRUE(game.StartText(live::LevelText(faces, {{live::kSmoothingToken, s.smoothing}})));
        for (void (*pass)() : {DrawBlendedPassBehind, DrawBlendedPassInFront}) {
            glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
            pass();
            GLfloat current[4];
            glGetFloatv(GL_CURRENT_COLOR, current);
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(current[k], expected[k]) << "smoothing " << s.smoothing << ", component " << k;
            GLint shading = 0;
            glGetIntegerv(GL_SHADE_MODEL, &shading);
            EXPECT_EQ(shading, s.shading) << "smoothing " << s.smoothing;
        }
    }
}

TEST(LevelArrays, PolygonsUnderOneTextureShareOneRun)
{
    const std::string brick = ImagePath("brick.bmp"), stone = ImagePath("stone.bmp");
    const std::string textures[] = {brick, brick, stone, brick, "", ""};
    std::vector<Face> faces;
    for (const std::string& texture : textures) {
        Face face = live::WallAhead(20, 1, {1, 1, 1});
        face.textured = texture.empty() ? 0 : 1;
        face.texture = texture.empty() ? "none" : texture;
        faces.push_back(face);
    }
    LiveGame game;
    BoxRecorder noBoxes;
    ASSERT_TRUE(game.StartText(live::LevelText(faces)));
    // Two triangles a square: brick twice, stone, brick, then the untextured two.
    const int expectedVertices[] = {12, 6, 6, 12};
    ASSERT_EQ(g_ViewCellRuns[0].count, 4);
    ASSERT_EQ(g_OpaqueTriangles.runs.size(), 4u);
    for (std::size_t r = 0; r < 4; ++r)
        EXPECT_EQ(g_OpaqueTriangles.runs[r].count, expectedVertices[r]) << "run " << r;
    EXPECT_EQ(g_OpaqueTriangles.runs[0].texture, g_OpaqueTriangles.runs[2].texture);
    EXPECT_NE(g_OpaqueTriangles.runs[0].texture, g_OpaqueTriangles.runs[1].texture);
    EXPECT_FALSE(g_OpaqueTriangles.runs[3].textured);
}

// The editor writes a concave lit polygon's lightmap records whole, though
// the polygon itself as triangles: the layer multiplies the U's arms by the
// atlas and leaves the wall seen through its gap as it is.
TEST(LevelArrays, LightmapLayerOfAConcavePolygonLeavesItsGapAlone)
{
    // The U in the plane 20 ahead, u across and v up, 6 units a window unit.
    const auto onU = [](double u, double v) { return Ahead(20, u / 6, 10 - v / 6); };
    const double kU[][2] = {{-60, 0}, {60, 0}, {60, 120}, {20, 120}, {20, 40}, {-20, 40}, {-20, 120}, {-60, 120}};
    std::vector<Face> faces;
    const double kArms[][4] = {{-60, -20, 0, 120}, {-20, 20, 0, 40}, {20, 60, 0, 120}};  // u from, to, v from, to
    for (const auto& arm : kArms) {
        Face part;
        part.corners = {onU(arm[0], arm[2]), onU(arm[1], arm[2]), onU(arm[1], arm[3]), onU(arm[0], arm[3])};
        part.rgb = {0, 1, 0};
        faces.push_back(part);
    }
    faces.push_back(live::WallAhead(40, 30, {1, 1, 1}));
    std::vector<live::LitCorner> layer;
    for (const auto& corner : kU)
        layer.push_back({onU(corner[0], corner[1]), (corner[0] + 60) / 120, corner[1] / 120});
    const std::string text = live::WithLitPolygons(live::LevelText(faces), {layer});

    LiveGame game;
    BoxRecorder noBoxes;
    live::WriteGreyAtlas(game.Folder(), 128);
    ASSERT_TRUE(game.StartText(text));
    ASSERT_EQ(g_LightmapPresent, 1);
    RunFrame();
    RunFrame();
    live::ExpectNear(live::PixelOf(onU(-40, 60)[0], onU(-40, 60)[1], onU(-40, 60)[2]), {0, 128, 0}, 3, "an arm");
    for (const double u : {-16.0, -8.0, 0.0, 8.0, 16.0})
        for (const double v : {46.0, 60.0, 80.0, 100.0, 114.0}) {
            const auto at = onU(u, v);
            live::ExpectNear(live::PixelOf(at[0], at[1], at[2]), {255, 255, 255}, 3,
                             "the gap at " + std::to_string(u) + ", " + std::to_string(v));
        }
}
