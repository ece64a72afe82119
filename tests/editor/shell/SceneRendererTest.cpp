// The scene renderer's frame and the drawing's polygon passes: the OpenGL
// calls they issue (through a recorder in place of OpenGL) and the picture
// they leave in the running main window (on the real offscreen OpenGL).
#include "BoxFaces.h"
#include "RenderFixture.h"

#include "shell/MaterialTables.h"
#include "platform/qt/Surface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// ---------------------------------------------------------------------------
// A recorder in place of the renderer's OpenGL calls.

struct GLCall {
    // The OpenGL entry point without its gl prefix, as the recorder spells it: "TexCoord" for
    // TexCoord2d and "Vertex" for Vertex3d, so CallsNamed and Trace prefixes must use these
    // shorter names.
    std::string name;
    // Every argument is widened to double, so enums, bitfields, floats and doubles share one
    // vector; small enum values convert exactly, which lets EnumName cast them back.
    std::vector<double> args;
};

// Shared by the whole run. RecordFrame clears it before each frame and the line width test clears
// it itself; Trace, CallsNamed and TransparentPass only read it.
std::vector<GLCall> g_Calls;

// Names only the enums the assertions compare. Any other value, such as a Clear mask, gives "?",
// so two different unknown enums describe alike.
const char* EnumName(double value)
{
    switch (static_cast<GLenum>(value)) {
    case GL_TEXTURE_2D: return "TEXTURE_2D";
    case GL_BLEND: return "BLEND";
    case GL_DEPTH_TEST: return "DEPTH_TEST";
    case GL_CULL_FACE: return "CULL_FACE";
    case GL_SRC_ALPHA: return "SRC_ALPHA";
    case GL_ONE_MINUS_SRC_ALPHA: return "ONE_MINUS_SRC_ALPHA";
    case GL_DST_COLOR: return "DST_COLOR";
    case GL_ONE: return "ONE";
    case GL_ZERO: return "ZERO";
    case GL_POLYGON: return "POLYGON";
    case GL_TRIANGLES: return "TRIANGLES";
    default: return "?";
    }
}

std::string Numbers(const std::vector<double>& args)
{
    std::string text;
    for (double a : args) {
        char buffer[32];
        // The comma goes before every number but the first: {1, 0, 0.6} becomes "1,0,0.6".
        std::snprintf(buffer, sizeof buffer, "%s%g", text.empty() ? "" : ",", a);
        text += buffer;
    }
    return text;
}

// "Enable(BLEND)", "BlendFunc(DST_COLOR,ONE)", "Color4f(1,0,0,0.6)", ...
std::string Describe(const GLCall& call)
{
    // Enum-taking calls are checked first, so they print names rather than numbers; all other
    // calls fall through to the numeric form below.
    if (call.name == "Enable" || call.name == "Disable" || call.name == "Begin")
        return call.name + "(" + EnumName(call.args[0]) + ")";
    if (call.name == "BlendFunc")
        return call.name + "(" + EnumName(call.args[0]) + "," + EnumName(call.args[1]) + ")";
    // Only the texture name (args[1]) is shown and the target is dropped, so
    // BindTexture(GL_TEXTURE_2D, 7) reads "BindTexture(7)".
    if (call.name == "BindTexture")
        return "BindTexture(" + Numbers({call.args[1]}) + ")";
    // Clear's mask is dropped, so every Clear reads just "Clear"; End and Flush, which take no
    // arguments, also print bare names.
    if (call.args.empty() || call.name == "Clear")
        return call.name;
    return call.name + "(" + Numbers(call.args) + ")";
}

void Record(const char* name, std::vector<double> args) { g_Calls.push_back({name, std::move(args)}); }

// Each lambda has no captures and only appends to g_Calls, so a frame drawn through this table
// leaves OpenGL untouched. Members not assigned here keep their value-initialised state.
SceneGL RecordingSceneGL()
{
    SceneGL gl{};
    gl.Clear = [](GLbitfield m) { Record("Clear", {static_cast<double>(m)}); };
    gl.Enable = [](GLenum c) { Record("Enable", {static_cast<double>(c)}); };
    gl.Disable = [](GLenum c) { Record("Disable", {static_cast<double>(c)}); };
    gl.BlendFunc = [](GLenum s, GLenum d) { Record("BlendFunc", {static_cast<double>(s), static_cast<double>(d)}); };
    // The float width is widened implicitly, so LineWidth(2.0f) prints as "LineWidth(2)".
    gl.LineWidth = [](GLfloat w) { Record("LineWidth", {w}); };
    gl.BindTexture = [](GLenum t, GLuint n) { Record("BindTexture", {static_cast<double>(t), static_cast<double>(n)}); };
    gl.Begin = [](GLenum m) { Record("Begin", {static_cast<double>(m)}); };
    gl.End = [] { Record("End", {}); };
    gl.Color3d = [](GLdouble r, GLdouble g, GLdouble b) { Record("Color3d", {r, g, b}); };
    gl.Color3f = [](GLfloat r, GLfloat g, GLfloat b) { Record("Color3f", {r, g, b}); };
    // Alpha is recorded as the renderer passes it; a blend of 0.4 shows up here as 0.6 (see the
    // colour tests below).
    gl.Color4f = [](GLfloat r, GLfloat g, GLfloat b, GLfloat a) { Record("Color4f", {r, g, b, a}); };
    gl.TexCoord2d = [](GLdouble s, GLdouble t) { Record("TexCoord", {s, t}); };
    gl.Vertex3d = [](GLdouble x, GLdouble y, GLdouble z) { Record("Vertex", {x, y, z}); };
    gl.Flush = [] { Record("Flush", {}); };
    return gl;
}

// The frame's calls, described, keeping those whose description starts with
// one of `prefixes` (all of them when none is given).
std::vector<std::string> Trace(std::initializer_list<const char*> prefixes = {})
{
    std::vector<std::string> trace;
    for (const GLCall& call : g_Calls) {
        const std::string text = Describe(call);
        // With no prefixes, keep starts true and every call stays. Otherwise a call stays if any
        // prefix matches.
        bool keep = prefixes.size() == 0;
        for (const char* p : prefixes)
            keep = keep || text.rfind(p, 0) == 0;
        if (keep)
            trace.push_back(text);
    }
    return trace;
}

// Matches the recorded name exactly, not the description, so callers ask for "Vertex" or
// "TexCoord", never "Vertex3d".
std::vector<GLCall> CallsNamed(const std::string& name)
{
    std::vector<GLCall> found;
    for (const GLCall& call : g_Calls)
        if (call.name == name)
            found.push_back(call);
    return found;
}

// The calls of the first or the second transparent pass: from its
// Enable(BLEND) to the Disable(BLEND) that ends it.
std::vector<std::string> TransparentPass(int which, std::initializer_list<const char*> prefixes)
{
    const std::vector<std::string> all = Trace();
    std::vector<std::string> pass;
    int seen = 0;
    bool inside = false;
    for (const std::string& text : all) {
        // The short-circuit means seen counts only Enable(BLEND) lines. `which` is 1-based: 2
        // skips the first pass. The opening Enable(BLEND) itself is not returned, and if there are
        // fewer passes than `which`, the result is empty.
        if (text == "Enable(BLEND)" && ++seen == which) {
            inside = true;
            continue;
        }
        // The first Disable(BLEND) after entering ends the pass. A pass never closed runs to the
        // end of the frame.
        if (inside && text == "Disable(BLEND)")
            break;
        if (!inside)
            continue;
        // Unlike Trace, an empty prefix list here keeps nothing.
        for (const char* p : prefixes)
            if (text.rfind(p, 0) == 0) {
                pass.push_back(text);
                break;
            }
    }
    return pass;
}

class SceneRendererTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // The OpenGL table in use before the test, so TearDown puts it back whatever a test
        // swapped in.
        saved = g_SceneGL;
    }
    void TearDown() override
    {
        g_SceneGL = saved;
        RenderFixture::TearDown();
    }
    // One frame with the recorder in place of OpenGL.
    void RecordFrame()
    {
        // Emptied first, so the trace holds only this frame's calls.
        g_Calls.clear();
        g_SceneGL = RecordingSceneGL();
        dlg->RedrawScene();
        // Restored at once, so any real drawing later in the same test goes to OpenGL again.
        g_SceneGL = saved;
    }

    SceneGL saved{};
};

// A three-corner triangle at depth 0, the default geometry wherever a test only needs something to
// draw.
const std::vector<Corner> kTriangle = {{10, 10, 0}, {50, 10, 0}, {30, 40, 0}};

// ---------------------------------------------------------------------------
// The frame

TEST_F(SceneRendererTest, WhileTheModelIsBusyNothingIsDrawn)
{
    AddPolygon({kTriangle});
    g_ModelBusy = 1;
    RecordFrame();
    // A busy model makes the frame issue nothing at all, not even the Clear and Flush every other
    // frame begins and ends with.
    EXPECT_TRUE(g_Calls.empty());
}

TEST_F(SceneRendererTest, AnEmptyStreamDrawsNoPolygonAndKeepsTheDepthTest)
{
    RecordFrame();
    const auto trace = Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), "Clear");
    EXPECT_EQ(trace.back(), "Flush");
    EXPECT_TRUE(CallsNamed("Begin").empty());
    // With no polygons, the depth test is never switched off and blending never switched on:
    // neither transparent pass is set up. Line widths are still set, three times.
    EXPECT_TRUE(Trace({"Disable(DEPTH_TEST)", "Enable(BLEND)"}).empty());
    // The opaque pass still sets its line width.
    EXPECT_EQ(Trace({"LineWidth"}), (std::vector<std::string>{"LineWidth(2)", "LineWidth(1)", "LineWidth(1)"}));
}

TEST_F(SceneRendererTest, TransparentPolygonsAreDrawnBeneathWithoutDepthTestAndOverWithIt)
{
    // The fields run corners, red, green, blue, transparent, blend. A blend of 0.4 is sent as
    // alpha 0.6, as the expected Color4f shows.
    AddPolygon({kTriangle, 1, 0, 0, /*transparent*/ 1, 0.4});
    AddPolygon({kTriangle, 0, 1, 0});
    RecordFrame();
    // The transparent polygon is drawn twice: first with the depth test off, before the opaque
    // pass, and again after it with the depth test back on. The opaque green one is drawn once,
    // between them, without blending.
    const std::vector<std::string> expected = {
        "Disable(DEPTH_TEST)", "Enable(BLEND)", "Color4f(1,0,0,0.6)", "Disable(BLEND)", "Enable(DEPTH_TEST)",
        "Color3d(0,1,0)",      "Enable(BLEND)", "Color4f(1,0,0,0.6)", "Disable(BLEND)",
    };
    EXPECT_EQ(Trace({"Disable(DEPTH_TEST)", "Enable(DEPTH_TEST)", "Enable(BLEND)", "Disable(BLEND)", "Color"}),
              expected);
}

TEST_F(SceneRendererTest, OpaqueOnlyStreamStillSetsUpBothTransparentPasses)
{
    AddPolygon({kTriangle});
    RecordFrame();
    // Only the one opaque triangle is drawn, yet both blend passes still open and close, and five
    // line widths are set instead of the empty stream's three.
    EXPECT_EQ(CallsNamed("Begin").size(), 1u);
    EXPECT_EQ(Trace({"Enable(BLEND)", "Disable(BLEND)"}),
              (std::vector<std::string>{"Enable(BLEND)", "Disable(BLEND)", "Enable(BLEND)", "Disable(BLEND)"}));
    EXPECT_EQ(Trace({"LineWidth"}),
              (std::vector<std::string>{"LineWidth(2)", "LineWidth(2)", "LineWidth(1)", "LineWidth(2)", "LineWidth(1)"}));
}

TEST_F(SceneRendererTest, EveryFrameForgetsTheTextureAndBlendOfThePreviousOne)
{
    AddPolygon({kTriangle, 1, 1, 1, 0, 0, /*textured*/ 1, /*texture*/ 7});
    AddPolygon({kTriangle, 1, 1, 1, /*transparent*/ 1, 0.4});
    // Stale state, as if left by an earlier frame. The frame still binds texture 7 and sets the
    // 0.4 blend function, so the renderer does not trust these remembered values across frames.
    g_BoundTextureId = 7;
    g_LastBlendValue = 0.4;
    RecordFrame();
    EXPECT_EQ(Trace({"BindTexture"}), (std::vector<std::string>{"BindTexture(7)"}));
    // The blend function is set once in the first transparent pass even though g_LastBlendValue
    // already equals the polygon's blend.
    EXPECT_EQ(TransparentPass(1, {"BlendFunc"}), (std::vector<std::string>{"BlendFunc(ONE,ONE_MINUS_SRC_ALPHA)"}));
}

// ---------------------------------------------------------------------------
// Colour and blending

TEST_F(SceneRendererTest, EachBlendValueHasItsColourAndBlendFunction)
{
    struct BlendCase {
        double blend;
        const char* color;
        const char* function;
    };
    // Traced by blend value: 1.0 sends alpha 0 with DST_COLOR,ONE; 0.0 sends alpha 1 with
    // DST_COLOR,ZERO; 0.4 sends alpha 0.6 with ONE,ONE_MINUS_SRC_ALPHA. Any other value, such as
    // 2.0, drops the polygon's colour for Color3f white with SRC_ALPHA,ONE_MINUS_SRC_ALPHA.
    const BlendCase kCases[] = {
        {1.0, "Color4f(0.5,0.25,1,0)", "BlendFunc(DST_COLOR,ONE)"},
        {0.0, "Color4f(0.5,0.25,1,1)", "BlendFunc(DST_COLOR,ZERO)"},
        {0.4, "Color4f(0.5,0.25,1,0.6)", "BlendFunc(ONE,ONE_MINUS_SRC_ALPHA)"},
        {2.0, "Color3f(1,1,1)", "BlendFunc(SRC_ALPHA,ONE_MINUS_SRC_ALPHA)"},
    };
    for (const BlendCase& c : kCases) {
        // Each case starts from an empty scene, so the first pass holds exactly this one polygon.
        ResetScene();
        AddPolygon({kTriangle, 0.5, 0.25, 1.0, /*transparent*/ 1, c.blend});
        RecordFrame();
        // The order matters as well as the values: colour first, then blend function, both before
        // Begin.
        EXPECT_EQ(TransparentPass(1, {"Color", "BlendFunc", "Begin"}),
                  (std::vector<std::string>{c.color, c.function, "Begin(POLYGON)"}))
            << c.blend;
    }
}

TEST_F(SceneRendererTest, RunsOfOneBlendValueSetTheBlendFunctionOncePerPass)
{
    // White transparent triangles in two runs, two at 0.4 and then two at 1.0.
    AddPolygon({kTriangle, 1, 1, 1, 1, 0.4});
    AddPolygon({kTriangle, 1, 1, 1, 1, 0.4});
    AddPolygon({kTriangle, 1, 1, 1, 1, 1.0});
    AddPolygon({kTriangle, 1, 1, 1, 1, 1.0});
    RecordFrame();
    // In the first pass, BlendFunc is issued only when the blend value changes, so the two runs
    // give two calls, not four.
    EXPECT_EQ(TransparentPass(1, {"BlendFunc"}),
              (std::vector<std::string>{"BlendFunc(ONE,ONE_MINUS_SRC_ALPHA)", "BlendFunc(DST_COLOR,ONE)"}));
    // The second pass may reuse the function left from the first, so it is held only to at most
    // one call per run.
    EXPECT_LE(TransparentPass(2, {"BlendFunc"}).size(), 2u);
    // All four polygons are drawn again in the second pass.
    EXPECT_EQ(TransparentPass(2, {"Begin"}).size(), 4u);
}

TEST_F(SceneRendererTest, AfterTheLightmapLayerTheLastPassBindsAndBlendsItsPolygonsAnew)
{
    const int first = AddPolygon({kTriangle, 1, 1, 1, /*transparent*/ 1, 0.4, /*textured*/ 1, 7});
    // Puts this polygon under a lightmap. The globals set below turn the lightmap layer on, and
    // lightmap texture 50 is bound for that layer.
    g_PolygonLightmap[first - 1] = 1;
    g_LightmapsPresent = 1;
    g_ShowLightmap = 1;
    g_LightmapTextureId = 50;
    RecordFrame();
    // Reset right after the frame, before any assertion can end the test body.
    g_LightmapsPresent = 0;
    g_PolygonLightmap[first - 1] = 0;
    g_LightmapTextureId = 0;
    // The second Enable(BLEND) is the lightmap layer's, the third the last pass's.
    EXPECT_EQ(TransparentPass(2, {"BlendFunc", "BindTexture"}),
              (std::vector<std::string>{"BlendFunc(DST_COLOR,ZERO)", "BindTexture(50)"}));
    // Because the lightmap layer changed both, the last pass binds the polygon's texture 7 again,
    // before setting its blend function anew.
    EXPECT_EQ(TransparentPass(3, {"BlendFunc", "BindTexture"}),
              (std::vector<std::string>{"BindTexture(7)", "BlendFunc(ONE,ONE_MINUS_SRC_ALPHA)"}));
}

TEST_F(SceneRendererTest, OpaquePolygonsSetTheirColourInsideBeginWithoutBlending)
{
    AddPolygon({kTriangle, 0.5, 0.25, 0.125});
    RecordFrame();
    // BlendFunc is among the prefixes only to prove none is issued. A total of six leaves no room
    // for one.
    const auto trace = Trace({"Begin", "Color", "Vertex", "End", "BlendFunc"});
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0], "Begin(POLYGON)");
    EXPECT_EQ(trace[1], "Color3d(0.5,0.25,0.125)");
    EXPECT_EQ(trace.size(), 6u);  // begin, colour, three vertices, end
}

// ---------------------------------------------------------------------------
// Textures

TEST_F(SceneRendererTest, TexturesAreBoundOnlyWhenTheyChangeAndTexturingOnlyWhenTheKindChanges)
{
    // Textures in stream order: 7, 7, none, 7, 9.
    AddPolygon({kTriangle, 1, 1, 1, 0, 0, 1, 7});
    AddPolygon({kTriangle, 1, 1, 1, 0, 0, 1, 7});
    AddPolygon({kTriangle});
    AddPolygon({kTriangle, 1, 1, 1, 0, 0, 1, 7});
    AddPolygon({kTriangle, 1, 1, 1, 0, 0, 1, 9});
    RecordFrame();
    // Texturing is toggled only when a polygon's kind differs from the previous one's.
    // BindTexture(7) is issued once, because texture 7 is still bound after the untextured
    // polygon; only the change to 9 binds again. No transparent polygon exists, so the transparent
    // passes add no texture calls here.
    const std::vector<std::string> expected = {
        "Disable(TEXTURE_2D)",  // before the opaque pass
        "Enable(TEXTURE_2D)",  "BindTexture(7)", "Begin(POLYGON)", "Begin(POLYGON)",
        "Disable(TEXTURE_2D)", "Begin(POLYGON)",  //
        "Enable(TEXTURE_2D)",  "Begin(POLYGON)",  "BindTexture(9)", "Begin(POLYGON)",
        "Disable(TEXTURE_2D)", "Disable(TEXTURE_2D)",  // the frame's own, after the passes
    };
    EXPECT_EQ(Trace({"Enable(TEXTURE_2D)", "Disable(TEXTURE_2D)", "BindTexture", "Begin"}), expected);
}

TEST_F(SceneRendererTest, TexturedPolygonsSendTheirTextureCoordinatesBeforeEachVertex)
{
    AddPolygon({kTriangle, 1, 1, 1, 0, 0, 1, 7});
    RecordFrame();
    // Pairs alternate TexCoord, Vertex, so the coordinates sit at even indices and the vertices at
    // odd ones.
    const auto trace = Trace({"TexCoord", "Vertex"});
    ASSERT_EQ(trace.size(), 6u);
    EXPECT_EQ(trace[0], "TexCoord(0,0.5)");
    EXPECT_EQ(trace[2], "TexCoord(0.25,0.625)");
    EXPECT_EQ(trace[4], "TexCoord(0.5,0.75)");
    for (size_t k = 1; k < trace.size(); k += 2)
        EXPECT_EQ(trace[k].rfind("Vertex", 0), 0u) << trace[k];
}

TEST_F(SceneRendererTest, TextureCellsDrawEveryPolygonWithTheCellTextureAndCellCoordinates)
{
    // In texture cell mode, one texture and cell coordinates replace each polygon's own, whatever
    // its kind.
    g_ShowTextureCells = 1;
    AddPolygon({kTriangle});                              // opaque, untextured
    AddPolygon({kTriangle, 1, 1, 1, 0, 0, 1, 7});         // opaque, its own texture
    AddPolygon({kTriangle, 1, 1, 1, 1, 0.4, 0, 0});       // transparent
    RecordFrame();
    // A single bind, of the cell texture; the polygon's own texture 7 is never bound.
    EXPECT_EQ(Trace({"BindTexture"}), (std::vector<std::string>{"BindTexture(" + std::to_string(g_CellTextureId) + ")"}));
    const auto texCoords = CallsNamed("TexCoord");
    ASSERT_EQ(texCoords.size(), 4u * 3u);  // three vertices each: pass 1, two in pass 2, pass 3
    for (const GLCall& call : texCoords)
        EXPECT_GE(call.args[0], 10.0) << Describe(call);
    // The second transparent pass enables texturing once for the transparent triangle.
    EXPECT_EQ(TransparentPass(2, {"Enable(TEXTURE_2D)"}).size(), 1u);
}

// ---------------------------------------------------------------------------
// Per-vertex rule

TEST_F(SceneRendererTest, VerticesFollowTheCoordinateRule)
{
    // Traced for the first vertex: x = (10 - 1.5) * 2 - 100 + 7 = -76, less the viewport shift; y
    // = (20 + 2.5) * 2 - 50 - 3 = -8, plus the shift; z = (30 - 4) * 2 = 52. The view offset is
    // subtracted from x and z but added to y.
    g_Zoom = 2.0;
    g_ScreenOffsetX = -100.0;
    g_ScreenOffsetY = -50.0;
    g_ScreenPanX = 7.0;
    g_ScreenPanY = -3.0;
    const int first = AddPolygon({{{10, 20, 30}, {40, 20, 30}, {40, 60, -5}}});
    // View offsets are set only for this slot, so the third vertex gets the plain rule: x = 80 -
    // 100 + 7, y = 120 - 53, and z = -5 * 2 = -10, with zoom but no screen offset on z.
    g_PointViewOffsetX[first] = 1.5;
    g_PointViewOffsetY[first] = -2.5;
    g_PointViewOffsetZ[first] = 4.0;
    RecordFrame();
    const auto vertices = CallsNamed("Vertex");
    ASSERT_EQ(vertices.size(), 3u);
    // Taken from the globals rather than written as numbers, so the checks hold whatever shift the
    // frame works with.
    const double shiftX = g_ViewportShiftX, shiftY = g_ViewportShiftY;
    EXPECT_DOUBLE_EQ(vertices[0].args[0], (10 - 1.5) * 2 - 100 + 7 - shiftX);
    EXPECT_DOUBLE_EQ(vertices[0].args[1], (20 + 2.5) * 2 - 50 - 3 + shiftY);
    EXPECT_DOUBLE_EQ(vertices[0].args[2], (30 - 4.0) * 2);
    EXPECT_DOUBLE_EQ(vertices[2].args[0], 40 * 2 - 100 + 7 - shiftX);
    EXPECT_DOUBLE_EQ(vertices[2].args[1], 60 * 2 - 50 - 3 + shiftY);
    EXPECT_DOUBLE_EQ(vertices[2].args[2], -10.0);
}

TEST_F(SceneRendererTest, HiddenPolygonsAreLeftOutUnlessShownCaughtOrTheLabelIsDrawn)
{
    struct HiddenCase {
        int mark;
        int showHidden;
        int labelState;
        size_t vertices;
    };
    // Traced: mark 1 is left out unless hidden polygons are shown or the label is being drawn, and
    // LABEL_PRESENT does not bring it back. Marks 0 and 2 are drawn either way.
    const HiddenCase kCases[] = {
        {0, 0, LABEL_NONE, 3}, {1, 0, LABEL_NONE, 0},    {1, 1, LABEL_NONE, 3},
        {2, 0, LABEL_NONE, 3}, {1, 0, LABEL_DRAWING, 3}, {1, 0, LABEL_PRESENT, 0},
    };
    for (const HiddenCase& c : kCases) {
        ResetScene();
        PolygonSpec polygon{kTriangle};
        polygon.hidden = c.mark;
        AddPolygon(polygon);
        g_ShowHiddenPolygons = c.showHidden;
        g_LabelState = c.labelState;
        RecordFrame();
        // The label being drawn adds its white backing, one quad.
        const size_t backing = c.labelState == LABEL_DRAWING ? 1 : 0;
        EXPECT_EQ(CallsNamed("Vertex").size(), c.vertices + 4 * backing)
            << c.mark << " " << c.showHidden << " " << c.labelState;
        // There is one Begin even when the polygon is left out: leaving it out drops its vertices,
        // not the Begin around the stream.
        EXPECT_EQ(CallsNamed("Begin").size(), 1u + backing);
    }
}

// An L of six corners: its triangles as the lists hold them, each vertex as
// the coordinate rule sends it (zoom 1, no offsets); a triangle with a hidden
// corner goes out whole, so the rest keep their corners.
TEST_F(SceneRendererTest, AConcavePolygonIsSentAsTheTrianglesOfTheLists)
{
    // An L whose inner corner (20, 20) is the fourth. -1 below means no corner is hidden, and 3
    // hides that inner corner.
    const std::vector<Corner> l = {{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {20, 20, 0}, {20, 40, 0}, {0, 40, 0}};
    for (const int hiddenCorner : {-1, 3}) {
        ResetScene();
        const int first = AddPolygon(PolygonSpec{l});
        if (hiddenCorner >= 0)
            g_PolygonHidden[first + hiddenCorner - 1] = 1;
        // Fills g_TriangleA/B/C and g_TriangleCount from the polygon lists. The frame below draws
        // from these.
        dlg->TriangulateDrawing();
        ASSERT_EQ(g_TriangleCount, 4);

        RecordFrame();

        // The whole list goes out under one Begin(TRIANGLES), not Begin(POLYGON) per polygon.
        EXPECT_EQ(Trace({"Begin"}), std::vector<std::string>{"Begin(TRIANGLES)"});
        std::vector<std::pair<double, double>> expected;
        for (int t = 0; t < g_TriangleCount; ++t) {
            const int corners[] = {g_TriangleA[t], g_TriangleB[t], g_TriangleC[t]};
            // Any triangle touching the hidden corner is skipped whole. Two of the four touch it,
            // so 6 vertices remain instead of 12.
            if (hiddenCorner >= 0 && std::count(std::begin(corners), std::end(corners), first + hiddenCorner) > 0)
                continue;
            for (int slot : corners)
                expected.emplace_back(g_PointX[slot], g_PointY[slot]);
        }
        // The coordinate rule moves every vertex by the same shift here.
        const std::vector<GLCall> sent = CallsNamed("Vertex");
        ASSERT_EQ(sent.size(), expected.size()) << "hidden corner " << hiddenCorner;
        // At zoom 1 with no offsets, only a constant shift separates sent and model coordinates,
        // so the first vertex gives it and every other vertex must match in order after removing
        // it.
        const double shiftX = sent[0].args[0] - expected[0].first, shiftY = sent[0].args[1] - expected[0].second;
        for (std::size_t v = 0; v < sent.size(); ++v) {
            EXPECT_EQ(sent[v].args[0] - shiftX, expected[v].first) << "hidden corner " << hiddenCorner << " vertex " << v;
            EXPECT_EQ(sent[v].args[1] - shiftY, expected[v].second) << "hidden corner " << hiddenCorner << " vertex " << v;
        }
        EXPECT_EQ(expected.size(), hiddenCorner >= 0 ? 6u : 12u);
    }
}

TEST_F(SceneRendererTest, ASelectedVertexColoursItselfAndTheVerticesAfterIt)
{
    // Square gives four corners, drawn in yellow.
    const int first = AddPolygon({Square(0, 0, 10), 1, 1, 0});
    g_PointSelected[first + 1] = MARK_SELECTED;
    RecordFrame();
    // Six in all: two colours and four vertices, so the colour is not reset for later vertices.
    EXPECT_EQ(Trace({"Color", "Vertex"}).size(), 6u);
    const auto trace = Trace({"Color"});
    // The polygon colour comes first, then the point colour once; it is never switched back, so
    // the vertices after the selected one keep it.
    EXPECT_EQ(trace, (std::vector<std::string>{"Color3d(1,1,0)", "Color3d(0,1,0.3)"}));
    // The point colour comes right before the selected vertex.
    const auto all = Trace({"Color", "Vertex"});
    // all[0] is the polygon colour and all[1] the first vertex. The second vertex, the selected
    // one, is preceded by its colour.
    EXPECT_EQ(all[2], "Color3d(0,1,0.3)");
    EXPECT_EQ(all[3].rfind("Vertex", 0), 0u);
}

TEST_F(SceneRendererTest, SelectionColoursApplyExceptWhileTheLabelIsDrawn)
{
    struct SelectionCase {
        int labelState;
        size_t selectionColours;
    };
    // With no label, blue is sent three times, matching the triangle's three corners. While the
    // label is drawn, it is never sent.
    for (const SelectionCase& c : {SelectionCase{LABEL_NONE, 3}, SelectionCase{LABEL_DRAWING, 0}}) {
        ResetScene();
        PolygonSpec polygon{kTriangle, 1, 0, 0};
        polygon.selected = MARK_SELECTED;
        AddPolygon(polygon);
        g_LabelState = c.labelState;
        RecordFrame();
        size_t blue = 0;
        for (const std::string& text : Trace({"Color3d"}))
            blue += text == "Color3d(0,0,1)";
        EXPECT_EQ(blue, c.selectionColours) << c.labelState;
    }
}

TEST_F(SceneRendererTest, TheMovePreviewDisplacesWhatTheDragMoves)
{
    struct MoveCase {
        int moveKind;
        int tool;
        int drag;
        bool polygonSelected;
        bool pointSelected;
        bool displaced;
    };
    const MoveCase kCases[] = {
        {1, TOOL_MOVE, DRAG_PRESSED, true, false, true},         // translate: selected polygons follow
        {1, TOOL_MOVE, DRAG_PRESSED, false, true, false},        //   but not frame-selected vertices
        {2, TOOL_MOVE_POINT, DRAG_PRESSED, false, true, true},   // deform: selected vertices follow
        {2, TOOL_MOVE_POINT, DRAG_PRESSED, true, false, false},  //   but not selected polygons
        {1, TOOL_MOVE, DRAG_NONE, true, false, false},           // released: back at the model position
        {1, TOOL_POLYGON, DRAG_PRESSED, true, false, false},     // another tool
        {0, TOOL_MOVE, DRAG_PRESSED, true, false, false},        // no move going on
    };
    for (const MoveCase& c : kCases) {
        ResetScene();
        PolygonSpec polygon{kTriangle};
        polygon.selected = c.polygonSelected ? MARK_SELECTED : 0;
        const int first = AddPolygon(polygon);
        // Marks one of the polygon's points when the case asks for a selected vertex.
        g_PointSelected[first] = c.pointSelected ? MARK_SELECTED : 0;
        g_MoveKind = c.moveKind;
        g_CurrentTool = c.tool;
        g_LeftDragState = c.drag;
        // Traced for a displaced case: the first corner goes from (10, 10) to (15, 6) before the
        // viewport shift, and z stays 0.
        g_MoveDeltaX = 5.0;
        g_MoveDeltaY = -4.0;
        RecordFrame();
        const auto vertices = CallsNamed("Vertex");
        ASSERT_EQ(vertices.size(), 3u);
        // The undisplaced first corner of kTriangle as the coordinate rule sends it at zoom 1 with
        // no offsets.
        const double plainX = 10 - g_ViewportShiftX, plainY = 10 + g_ViewportShiftY;
        EXPECT_EQ(vertices[0].args[0], c.displaced ? plainX + 5 : plainX) << c.moveKind << " " << c.tool;
        EXPECT_EQ(vertices[0].args[1], c.displaced ? plainY - 4 : plainY) << c.moveKind << " " << c.tool;
        EXPECT_EQ(vertices[0].args[2], 0.0);
    }
}

TEST_F(SceneRendererTest, APolygonStillBeingDrawnIsNotDrawnAsAPolygon)
{
    AddPolygon({kTriangle});
    // Two points of the next polygon, without a closing point yet.
    for (int k = 0; k < 2; ++k) {
        // Appends the next point slot. g_PolygonEnd of 0 leaves the polygon open.
        const int i = ++g_PointCount;
        g_PointX[i] = 100 + k;
        g_PointY[i] = 100;
        g_PointZ[i] = 0;
        g_PolygonEnd[i] = 0;
    }
    // With a polygon in progress, its open points are not drawn: one Begin and only the closed
    // triangle's three vertices remain.
    g_PolygonInProgress = 1;
    RecordFrame();
    EXPECT_EQ(CallsNamed("Begin").size(), 1u);
    EXPECT_EQ(CallsNamed("Vertex").size(), 3u);
}

TEST_F(SceneRendererTest, BacksAreCulledOnlyInTheSolidView)
{
    struct CullCase {
        int frontOnly;
        int solid;
        size_t culledPasses;
    };
    // Backs are culled only with front-only on and the solid button down. Then each of the frame's
    // three passes enables culling and disables it again.
    const CullCase kCases[] = {{1, BUTTON_DOWN, 3}, {1, BUTTON_UP, 0}, {0, BUTTON_DOWN, 0}};
    for (const CullCase& c : kCases) {
        ResetScene();
        AddPolygon({kTriangle});
        g_ShowFrontOnly = c.frontOnly;
        g_Palette.SolidButton = c.solid;
        // The wireframe button is kept opposite to the solid one, so the palette never shows both
        // down or both up.
        g_Palette.WireframeButton = c.solid == BUTTON_DOWN ? BUTTON_UP : BUTTON_DOWN;
        RecordFrame();
        EXPECT_EQ(Trace({"Enable(CULL_FACE)"}).size(), c.culledPasses) << c.frontOnly << " " << c.solid;
        EXPECT_EQ(Trace({"Disable(CULL_FACE)"}).size(), c.culledPasses) << c.frontOnly << " " << c.solid;
    }
}

TEST_F(SceneRendererTest, ScaledLineWidthThinsOnlyWhileZoomedOutAndNeverBelowOne)
{
    struct WidthCase {
        double zoom;
        int width;
        int scaled;
    };
    // Traced: the scaled width is zoom times width, truncated, and never less than 1. So 0.5 * 7 =
    // 3.5 gives 3, 0.999 * 10 = 9.99 gives 9, and 0.25 * 2 = 0.5 rises to 1. At zoom 1 or above,
    // the width is kept.
    const WidthCase kCases[] = {{0.5, 7, 3}, {0.25, 2, 1}, {0.01, 20, 1}, {0.999, 10, 9}, {1.0, 7, 7}, {40.0, 3, 3}};
    for (const WidthCase& c : kCases) {
        g_Zoom = c.zoom;
        // Only one function is called here, not a frame, so the recorder is swapped in and out by
        // hand.
        g_Calls.clear();
        g_SceneGL = RecordingSceneGL();
        EXPECT_EQ(ApplyScaledLineWidth(c.width), c.scaled) << c.zoom << " " << c.width;
        g_SceneGL = saved;
        EXPECT_EQ(g_ScaledLineWidth, c.scaled);
        // Exactly one LineWidth call, carrying the same value that is returned and stored.
        EXPECT_EQ(Trace(), (std::vector<std::string>{"LineWidth(" + std::to_string(c.scaled) + ")"}));
    }
}

// ---------------------------------------------------------------------------
// The picture on the real OpenGL

class ScenePictureTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // Filled polygons, so a pixel probe inside a square hits its colour. TearDown returns to
        // line mode.
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        // The probe origin, in client pixels.
        centre = dlg->m_DrawingRect.CenterPoint();
    }
    void TearDown() override
    {
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        // Only MakeRedTexture creates a texture, so tests that never call it have nothing to
        // delete.
        if (texture != 0)
            glDeleteTextures(1, &texture);
        RenderFixture::TearDown();
    }
    // A red wall of 120 x 120 pixels round the centre at depth 0, a green one
    // behind it, and a selected box through the red wall at l..r x t..b, cut
    // and then hidden, so that only the walls show.
    void CutOpeningInTheRedWall(double l, double r, double t, double b)
    {
        const double x0 = centre.x, y0 = centre.y;
        // Green, 200 x 200, from 100 left and above the centre, at depth -100: well behind the red
        // wall at depth 0.
        PolygonSpec behind{Square(x0 - 100, y0 - 100, 200), 0, 1, 0};
        for (Corner& corner : behind.corners)
            corner.z = -100;
        AddPolygon(behind);
        AddPolygon(PolygonSpec{Square(x0 - 60, y0 - 60, 120), 1, 0, 0});
        // The box's faces span depth -10..10, so they pass through the red wall at depth 0. Each
        // face is marked selected for the cut.
        for (const auto& face : BoxFaces<Corner>(l, r, t, b, -10, 10)) {
            PolygonSpec box{face};
            box.selected = MARK_SELECTED;
            AddPolygon(box);
        }
        // The cut needs this flag to see that something is selected.
        g_AnyPolygonSelected = 1;

        dlg->OnCutBySelection();
        // The box stays selected; it is hidden so that only the walls show.
        for (int slot = 0; slot < g_PointCount; ++slot)
            if (g_PolygonSelected[slot] == MARK_SELECTED)
                g_PolygonHidden[slot] = 1;
        // Snap points are switched off, so their markers do not colour the probed pixels.
        g_Palette.ShowSnapPointsButton = BUTTON_UP;
    }

    // A square of kSize client pixels whose centre lands on `at` at zoom 1.
    static PolygonSpec SquareAt(CPoint at, double r, double g, double b)
    {
        // Traced: at (400, 300), the square spans 380..420 by 280..320.
        return PolygonSpec{Square(at.x - kSize / 2, at.y - kSize / 2, kSize), r, g, b};
    }
    void MakeRedTexture()
    {
        // A 2x2 RGBA texture whose texels are all alike, so every texture coordinate samples the
        // same colour.
        const GLubyte red[2 * 2 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Nearest filtering in both directions: the default minifying filter needs mipmaps, which
        // this texture lacks, and without them OpenGL treats the texture as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);
    }

    // Side of SquareAt's squares, in client pixels at zoom 1.
    static constexpr double kSize = 40;
    CPoint centre;
    GLuint texture = 0;
};

TEST_F(ScenePictureTest, ASquareInPlaneYXAppearsWhereTheCoordinateRulePutsIt)
{
    struct ViewCase {
        double zoom, offsetX, offsetY, panX, panY;
    };
    const ViewCase kCases[] = {{1, 0, 0, 0, 0}, {2, -200, -150, 30, -20}, {0.5, 100, 80, -10, 5}};
    for (const ViewCase& c : kCases) {
        ResetScene();
        g_Zoom = c.zoom;
        g_ScreenOffsetX = c.offsetX;
        g_ScreenOffsetY = c.offsetY;
        g_ScreenPanX = c.panX;
        g_ScreenPanY = c.panY;
        // Model corners that the rule puts around the drawing area's centre.
        const double half = kSize / 2;
        // Inverts the rule screen = model * zoom + offset + pan. Traced: zoom 2, offset -200, pan
        // 30, screen 400 gives (400 + 200 - 30) / 2 = 285.
        auto modelX = [&](double screenX) { return (screenX - c.offsetX - c.panX) / c.zoom; };
        auto modelY = [&](double screenY) { return (screenY - c.offsetY - c.panY) / c.zoom; };
        const double left = modelX(centre.x - half), right = modelX(centre.x + half);
        const double top = modelY(centre.y - half), bottom = modelY(centre.y + half);
        AddPolygon({{{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}}, 0, 1, 0});
        dlg->RedrawScene();
        // Half the side is 20, so probes at ±15 fall inside the square and probes at 25 fall
        // outside, on the black background.
        EXPECT_EQ(SurfacePixel(centre.x, centre.y), RGB(0, 255, 0)) << c.zoom;
        EXPECT_EQ(SurfacePixel(centre.x - 15, centre.y - 15), RGB(0, 255, 0)) << c.zoom;
        EXPECT_EQ(SurfacePixel(centre.x + 15, centre.y + 15), RGB(0, 255, 0)) << c.zoom;
        EXPECT_EQ(SurfacePixel(centre.x - 25, centre.y), RGB(0, 0, 0)) << c.zoom;
        EXPECT_EQ(SurfacePixel(centre.x, centre.y + 25), RGB(0, 0, 0)) << c.zoom;
    }
}

TEST_F(ScenePictureTest, TexturedAndColouredPolygonsShowTextureAndColour)
{
    MakeRedTexture();
    // The squares are 40 wide and 100 apart, so neither probe can hit the other square.
    const CPoint left(centre.x - 50, centre.y), right(centre.x + 50, centre.y);
    PolygonSpec textured = SquareAt(left, 1, 1, 1);
    textured.textured = 1;
    textured.texture = texture;
    AddPolygon(textured);
    AddPolygon(SquareAt(right, 0, 0, 1));
    dlg->RedrawScene();
    // The white polygon shows the red texture, not its own colour.
    EXPECT_EQ(SurfacePixel(left.x, left.y), RGB(255, 0, 0));
    EXPECT_EQ(SurfacePixel(right.x, right.y), RGB(0, 0, 255));
}

TEST_F(ScenePictureTest, HiddenPolygonsAreNotDrawnAndSelectedOnesShowTheSelectionColour)
{
    const CPoint hiddenAt(centre.x - 50, centre.y), selectedAt(centre.x + 50, centre.y);
    PolygonSpec hidden = SquareAt(hiddenAt, 1, 1, 1);
    hidden.hidden = 1;
    AddPolygon(hidden);
    PolygonSpec selected = SquareAt(selectedAt, 1, 0, 0);
    selected.selected = MARK_SELECTED;
    AddPolygon(selected);
    dlg->RedrawScene();
    EXPECT_EQ(SurfacePixel(hiddenAt.x, hiddenAt.y), RGB(0, 0, 0));
    // Selected polygons show blue instead of their red.
    EXPECT_EQ(SurfacePixel(selectedAt.x, selectedAt.y), RGB(0, 0, 255));

    g_ShowHiddenPolygons = 1;
    dlg->RedrawScene();
    // Once hidden polygons are shown, the white square appears.
    EXPECT_EQ(SurfacePixel(hiddenAt.x, hiddenAt.y), RGB(255, 255, 255));
}

TEST_F(ScenePictureTest, AnOpaquePolygonInFrontCoversATransparentOneAndOneBehindIsTinted)
{
    // A multiplying transparent square (blend 0) at depth 100 over a white
    // one behind it, and an opaque red one in front of part of it.
    const CPoint at = centre;
    PolygonSpec tint = SquareAt(at, 0, 1, 0);
    tint.transparent = 1;
    tint.blend = 0.0;
    for (Corner& c : tint.corners)
        c.z = 100;
    AddPolygon(tint);
    PolygonSpec back{Square(at.x - 30, at.y - 30, 60)};
    for (Corner& c : back.corners)
        c.z = -100;
    AddPolygon(back);
    PolygonSpec front{Square(at.x - 5, at.y - 5, 10), 1, 0, 0};
    for (Corner& c : front.corners)
        c.z = 200;
    AddPolygon(front);
    dlg->RedrawScene();
    // At -15, the pixel lies inside the back square (±30) and the tint (±20) but outside the front
    // one (±5). The multiplying blend turns white behind it into green.
    EXPECT_EQ(SurfacePixel(at.x - 15, at.y - 15), RGB(0, 255, 0));   // white behind, tinted green
    EXPECT_EQ(SurfacePixel(at.x, at.y), RGB(255, 0, 0));             // opaque in front wins
    EXPECT_EQ(SurfacePixel(at.x - 25, at.y - 25), RGB(255, 255, 255));  // outside the tint
}

TEST_F(ScenePictureTest, EachDrawingPlaneShowsTheSquareLyingInItAndNotTheOthers)
{
    // Every square is centred on the view centre, lying in one plane.
    const double cx = g_ViewCenterX, cy = g_ViewCenterY, h = kSize / 2;
    struct PlaneCase {
        int plane;
        std::vector<Corner> corners;
    };
    const PlaneCase kCases[] = {
        {PLANE_YX, {{cx - h, cy - h, 0}, {cx + h, cy - h, 0}, {cx + h, cy + h, 0}, {cx - h, cy + h, 0}}},
        {PLANE_YZ, {{cx, cy - h, -h}, {cx, cy - h, h}, {cx, cy + h, h}, {cx, cy + h, -h}}},
        {PLANE_ZX, {{cx - h, cy, -h}, {cx + h, cy, -h}, {cx + h, cy, h}, {cx - h, cy, h}}},
    };
    // Ten pixels off the centre on both axes, so a square seen edge-on, which is only a line
    // through the centre, misses the probe.
    const CPoint probe(static_cast<int>(cx) + 10, static_cast<int>(cy) + 10);
    for (const PlaneCase& shown : kCases) {
        for (const PlaneCase& square : kCases) {
            ResetScene();
            AddPolygon({square.corners, 0, 1, 0});
            dlg->ApplyPlanePreset(shown.plane);  // recomputes the offsets and redraws
            const bool faceOn = square.plane == shown.plane;
            EXPECT_EQ(SurfacePixel(probe.x, probe.y), faceOn ? RGB(0, 255, 0) : RGB(0, 0, 0))
                << "plane " << shown.plane << ", square in plane " << square.plane;
        }
    }
    // Leaves the drawing in plane YX for later tests.
    dlg->ApplyPlanePreset(PLANE_YX);
}

// The width in pixels of what is drawn in `color` on the row through `y`.
int DrawnWidth(COrtavelDlg& dlg, int y, COLORREF color)
{
    // Sums every matching pixel on the row across the drawing rectangle, so two separate runs on
    // one row add together.
    int width = 0;
    for (int x = dlg.m_DrawingRect.left; x < dlg.m_DrawingRect.right; ++x)
        width += dlg.GetSurface()->PixelAt(x, y) == color;
    return width;
}

// A red wall of 120 x 120 pixels round the centre at depth 0, a green one
// behind it, and a selected box through the red wall, cut and then hidden:
// the opening shows the green wall, the rest of the red wall stays red.
TEST_F(ScenePictureTest, ACutOpeningShowsWhatLiesBehindTheWall)
{
    struct OpeningCase {
        int left, right, top, bottom;  // relative to the centre
    };
    // Some openings reach past the red wall, for instance 10..55 by 20..50, which runs to within 5
    // px of its right side.
    const OpeningCase kCases[] = {{-20, 20, -15, 15}, {-50, -30, -50, 40}, {10, 55, 20, 50}, {-40, 40, -5, 5},
                                  {-45, 0, 0, 45}};
    for (const OpeningCase& c : kCases) {
        ResetScene();
        const double x0 = centre.x, y0 = centre.y;
        const double l = x0 + c.left, r = x0 + c.right, t = y0 + c.top, b = y0 + c.bottom;
        CutOpeningInTheRedWall(l, r, t, b);
        dlg->RedrawScene();

        const std::string name = std::to_string(c.left) + ".." + std::to_string(c.right) + " x " +
                                 std::to_string(c.top) + ".." + std::to_string(c.bottom);
        // Probes stay 3 px inside the opening's edges, where rasterisation may fall on either side
        // of the border.
        const int inset = 3;
        // A 3 x 3 grid: near each edge and in the middle, all green.
        for (int y : {int(t) + inset, int(y0 + (c.top + c.bottom) / 2), int(b) - inset})
            for (int x : {int(l) + inset, int(x0 + (c.left + c.right) / 2), int(r) - inset})
                EXPECT_EQ(SurfacePixel(x, y), RGB(0, 255, 0)) << name << " opening at " << x << "," << y;
        for (const CPoint wall : {CPoint(int(l) - inset, int(t) + inset), CPoint(int(r) + inset, int(b) - inset),
                                  CPoint(int(l) + inset, int(t) - inset), CPoint(int(r) - inset, int(b) + inset)})
            if (std::abs(wall.x - centre.x) < 60 - inset && std::abs(wall.y - centre.y) < 60 - inset) {
                EXPECT_EQ(SurfacePixel(wall.x, wall.y), RGB(255, 0, 0))
                    << name << " wall at " << wall.x << "," << wall.y;
            }
        // Snap points and the selection flag left by the cut are cleared before the next case.
        g_SnapPointCount = 0;
        g_AnyPolygonSelected = 0;
    }
}

// The same walls in the wireframe view, from arrays and vertex by vertex: the
// red wall shows its four sides and the opening's four, and no line runs
// across it, neither between the triangles it is cut into nor from its
// outline to the opening.
TEST_F(ScenePictureTest, ACutOpeningShowsOnlyTheWallsAndTheOpeningsSidesInTheWireframe)
{
    struct OpeningCase {
        int left, right, top, bottom;  // relative to the centre
    };
    const OpeningCase kCases[] = {{-20, 20, -15, 15}, {-50, -30, -50, 40}, {10, 55, 20, 50}};
    // This test swaps the drawing path itself, so it keeps its own copy to put back.
    const SceneGL saved = g_SceneGL;
    // Tolerance around each expected line: the wireframe line width plus two pixels.
    const int margin = g_WireframeLineWidth + 2;
    for (const OpeningCase& c : kCases)
        for (const bool arrays : {true, false}) {
            ResetScene();
            const int l = centre.x + c.left, r = centre.x + c.right, t = centre.y + c.top, b = centre.y + c.bottom;
            CutOpeningInTheRedWall(l, r, t, b);
            // Set after the cut, because SetUp chose fill mode.
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            g_SceneGL = arrays ? RealSceneGL() : ImmediateSceneGL();
            dlg->RedrawScene();
            g_SceneGL = saved;

            const std::string name = std::to_string(c.left) + ".." + std::to_string(c.right) + " x " +
                                     std::to_string(c.top) + ".." + std::to_string(c.bottom) +
                                     (arrays ? " from arrays" : " vertex by vertex");
            const auto nearSide = [margin](int v, int side) { return std::abs(v - side) <= margin; };
            int lit = 0;
            std::string first;
            // The scan covers the red wall's inside, shrunk by the margin so its own outline is
            // excluded. Any lit pixel away from the opening's sides is a stray line, such as a
            // triangle's diagonal.
            for (int y = centre.y - 60 + margin + 1; y < centre.y + 60 - margin; ++y)
                for (int x = centre.x - 60 + margin + 1; x < centre.x + 60 - margin; ++x) {
                    const bool onOpening = ((nearSide(x, l) || nearSide(x, r)) && y >= t - margin && y <= b + margin) ||
                                           ((nearSide(y, t) || nearSide(y, b)) && x >= l - margin && x <= r + margin);
                    // The post-increment makes only the first stray pixel record its position for
                    // the message.
                    if (!onOpening && SurfacePixel(x, y) != RGB(0, 0, 0) && lit++ == 0)
                        first = " first at " + std::to_string(x - centre.x) + "," + std::to_string(y - centre.y);
                }
            EXPECT_EQ(lit, 0) << name << first;
            std::vector<CPoint> sides;
            // Points along the opening's sides, stopping short of the corners by the margin.
            for (int along = margin + 1; along < r - l - margin; ++along)
                sides.insert(sides.end(), {CPoint(l + along, t), CPoint(l + along, b)});
            for (int along = margin + 1; along < b - t - margin; ++along)
                sides.insert(sides.end(), {CPoint(l, t + along), CPoint(r, t + along)});
            for (const CPoint side : sides) {
                bool shown = false;
                // A 3 x 3 neighbourhood allows the drawn line to land one pixel off.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        shown = shown || SurfacePixel(side.x + dx, side.y + dy) == RGB(255, 0, 0);
                EXPECT_TRUE(shown) << name << " opening's side at " << side.x - centre.x << "," << side.y - centre.y;
            }
            g_SnapPointCount = 0;
            g_AnyPolygonSelected = 0;
        }
}

TEST_F(ScenePictureTest, OnlyThePerspectiveProjectionDrawsNearerSquaresLarger)
{
    // Parallel first, then perspective. Each setting measures a square at depth 0 and at depth
    // 300.
    for (const bool perspective : {false, true}) {
        g_Palette.PerspectiveButton = perspective ? BUTTON_DOWN : BUTTON_UP;
        g_Palette.ParallelButton = perspective ? BUTTON_UP : BUTTON_DOWN;
        // Applies the palette's projection buttons.
        dlg->SwitchProjection();
        int widths[2] = {};
        const double depths[2] = {0.0, 300.0};
        int row = 0;
        for (int k = 0; k < 2; ++k) {
            ResetScene();
            g_Palette.PerspectiveButton = perspective ? BUTTON_DOWN : BUTTON_UP;
            g_Palette.ParallelButton = perspective ? BUTTON_UP : BUTTON_DOWN;
            PolygonSpec square = SquareAt(centre, 0, 1, 0);
            for (Corner& corner : square.corners)
                corner.z = depths[k];
            AddPolygon(square);
            dlg->RedrawScene();
            // The square's middle row, wherever the projection puts it.
            row = 0;
            // Finds the first row with green, scanning down from the top of the drawing rectangle.
            for (int y = dlg->m_DrawingRect.top; y < dlg->m_DrawingRect.bottom && row == 0; ++y)
                if (DrawnWidth(*dlg, y, RGB(0, 255, 0)) > 0)
                    row = y;
            ASSERT_NE(row, 0) << "perspective " << perspective << " depth " << depths[k];
            int bottom = row;
            // Walks down to the last green row and measures the middle one.
            while (DrawnWidth(*dlg, bottom + 1, RGB(0, 255, 0)) > 0)
                ++bottom;
            widths[k] = DrawnWidth(*dlg, (row + bottom) / 2, RGB(0, 255, 0));
        }
        if (perspective) {
            // Traced: at depth 0 a width of 40 needs more than 60 at depth 300, so 61 passes and
            // 60 fails. In parallel view, depth must not change the width.
            EXPECT_GT(widths[1], widths[0] * 3 / 2) << widths[0] << " " << widths[1];
        } else {
            EXPECT_EQ(widths[1], widths[0]);
        }
    }
    // Leaves the parallel projection in place for later tests.
    g_Palette.PerspectiveButton = BUTTON_UP;
    g_Palette.ParallelButton = BUTTON_DOWN;
    dlg->SwitchProjection();
}

}  // namespace
