// A lightmap build as the user runs it: started from the menu, stepped by the
// window timer a tenth of a light at a time, paused, resumed and cancelled
// on its progress panel, and cancelled when the scene changes under it.
#include "PolygonStreamFixture.h"

#include "documents/DocumentFile.h"
#include "materials/LightmapBuild.h"
#include "shell/LightmapProgress.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"
#include "shell/ViewTransform.h"
#include "support/DialogInput.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::test::MouseAction;

constexpr auto kBuildTimeout = std::chrono::seconds(60);
constexpr char kSaveQuestion[] = "Сохранить изменения в проекте?";

class LightmapStepsTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        m_Folder = fs::temp_directory_path() / ("ortavel-steps-" + std::to_string(::getpid()));
        fs::create_directories(m_Folder / "temp");
        m_EditorFolder = g_EditorFolder;
        g_EditorFolder = m_Folder.string();
        g_ExportLightmapPath = (m_Folder / "temp" / "Test.tga").string();
        g_DocumentHasPath = 0;
        BuildFloorAndBox();
        AddLight(0, 255, 255, 255);
    }
    void TearDown() override
    {
        if (dlg)
            dlg->CancelLightmapBuild();
        g_LightSourceCount = 0;
        g_EditorFolder = m_EditorFolder;
        PolygonStreamFixture::TearDown();
        fs::remove_all(m_Folder);
    }

    // A 40 x 40 floor at y 0 and a box standing on it, the light above one
    // side: 20 x 20 texels of floor at the detail 0.5, part of it in shadow.
    void BuildFloorAndBox()
    {
        AddClosedPolygon({{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}});
        const double x0 = 16, x1 = 24, z0 = 16, z1 = 24, top = -10;
        AddClosedPolygon({{x0, top, z0}, {x1, top, z0}, {x1, 0, z0}, {x0, 0, z0}});
        AddClosedPolygon({{x0, top, z1}, {x1, top, z1}, {x1, 0, z1}, {x0, 0, z1}});
        AddClosedPolygon({{x0, top, z0}, {x0, top, z1}, {x0, 0, z1}, {x0, 0, z0}});
        AddClosedPolygon({{x1, top, z0}, {x1, top, z1}, {x1, 0, z1}, {x1, 0, z0}});
        AddClosedPolygon({{x0, top, z0}, {x1, top, z0}, {x1, top, z1}, {x0, top, z1}});
        dlg->TriangulateDrawing();
        g_LightmapSettings = LightmapSettings{};
    }
    static void AddLight(int index, int r, int g, int b)
    {
        LightSource& light = g_LightSource[index];
        light = LightSource{};
        light.X = 20, light.Y = -30, light.Z = 2;
        light.ColorR = r, light.ColorG = g, light.ColorB = b;
        light.Range = 100;
        g_LightSourceCount = index + 1;
    }

    // Runs the build's steps as the timer does, counting them.
    int StepToTheEnd()
    {
        int steps = 0;
        while (g_LightmapStepPending == 1 && steps < 1000) {
            dlg->RenderLightmapStep();
            ++steps;
        }
        return steps;
    }
    // Lets the window's own timer run the build until `done`.
    template <class Done>
    bool PumpUntil(Done done)
    {
        const auto until = std::chrono::steady_clock::now() + kBuildTimeout;
        while (!done() && std::chrono::steady_clock::now() < until)
            platform::test::PumpEvents(10);
        return done();
    }
    static std::vector<unsigned char> Atlas()
    {
        return {g_LightmapAtlas.Data(), g_LightmapAtlas.Data() + g_LightmapAtlas.Size()};
    }
    static std::vector<double> LevelCoordinates()
    {
        std::vector<double> uv;
        for (int p = 0; p <= g_PointCount; ++p) {
            uv.push_back(g_PointLightmapU[p]);
            uv.push_back(g_PointLightmapV[p]);
            uv.push_back(g_PolygonLightmap[p]);
        }
        return uv;
    }
    void ClickPanel(const CRect& button)
    {
        const CPoint p = button.CenterPoint();
        Send(MouseAction::Move, p);
        Send(MouseAction::LeftDown, p);
        Send(MouseAction::LeftUp, p);
    }
    // With the camera tool, on the light source's mark.
    void DoubleClickOnLight(int index)
    {
        g_CurrentTool = TOOL_CAMERA;
        const LightSource& light = g_LightSource[index];
        const CPoint at(static_cast<int>(ScreenX(light.X, light.DX)), static_cast<int>(ScreenY(light.Y, light.DY)));
        Send(MouseAction::LeftDoubleClick, at);
        Send(MouseAction::LeftUp, at);
    }
    static bool Idle() { return g_LightmapRendering == 0 && g_LightmapPaused == 0 && g_LightmapStepPending == 0; }

    ScriptedResponder responder;
    fs::path m_Folder;
    std::string m_EditorFolder;
};

TEST_F(LightmapStepsTest, ABuildYieldsAtEachTenthOfALightAndEndsWithTheLightmapStored)
{
    dlg->OnCreateLightmap();
    ASSERT_EQ(g_LightmapRendering, 1);
    ASSERT_EQ(g_LightmapStepPending, 1) << "the first step yields at the light's first tenth";
    EXPECT_EQ(g_LightmapsPresent, 0) << "the scene keeps no lightmap while the build runs";
    // 416 texels: ten thresholds reached, each a return to the message loop.
    EXPECT_EQ(StepToTheEnd(), 10);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(g_LightmapsPresent, 1);
    EXPECT_EQ(g_LightmapRectCount, 2) << "the floor and the box's top";
    ASSERT_EQ(g_LightmapAtlas.Size(), 4 * g_LightmapAtlasWidth * g_LightmapAtlasHeight);
    // Shadow and light both on the floor.
    const LightmapRect& floor = g_LightmapRects[0];
    int shadowed = 0, lit = 0;
    for (int tz = 0; tz < floor.Height; ++tz)
        for (int tx = 0; tx < floor.Width; ++tx) {
            const int value = g_LightmapAtlas[4 * ((floor.AtlasY + tz) * g_LightmapAtlasWidth + floor.AtlasX + tx)];
            (value == g_LightmapSettings.GameShadow ? shadowed : lit) += 1;
        }
    EXPECT_GT(shadowed, 0);
    EXPECT_GT(lit, shadowed);
}

// A floor alone under the light, every texel of it in reach: a step lights
// the texels before its threshold's texel and yields there; that texel, the
// first the count compares equal at, waits for the next step.
TEST_F(LightmapStepsTest, EachStepYieldsAtItsThresholdsTexel)
{
    ResetDrawingState();
    AddClosedPolygon({{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}});
    dlg->TriangulateDrawing();
    g_LightSource[0].X = 20, g_LightSource[0].Z = 20;
    const auto litTexels = [] {
        int lit = 0;
        for (std::size_t t = 0; t < g_LightmapBuild.atlas.size(); t += 4)
            lit += g_LightmapBuild.atlas[t] != g_LightmapSettings.GameShadow ? 1 : 0;
        return lit;
    };

    dlg->OnCreateLightmap();

    ASSERT_EQ(g_LightmapBuild.texelCount, 400) << "20 x 20 texels";
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(g_LightmapStepPending, 1) << "step " << k + 1;
        EXPECT_EQ(litTexels(), g_LightmapBuild.progressStep[k] - 1) << "after step " << k + 1;
        dlg->RenderLightmapStep();
    }
}

// The layer's texture holds the atlas unscaled in its corner, whatever the
// atlas's sides, and the layer's coordinates cover just that corner.
TEST_F(LightmapStepsTest, TheLayerShowsTheFinishedAtlasTexelForTexel)
{
    dlg->OnCreateLightmap();
    StepToTheEnd();
    ASSERT_EQ(g_LightmapsPresent, 1);
    const int w = g_LightmapAtlasWidth, h = g_LightmapAtlasHeight;
    glBindTexture(GL_TEXTURE_2D, g_LightmapTextureId);
    GLint textureWidth = 0, textureHeight = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
    ASSERT_GE(textureWidth, w);
    ASSERT_GE(textureHeight, h);
    EXPECT_DOUBLE_EQ(g_LightmapTextureCoverU, static_cast<double>(w) / textureWidth);
    EXPECT_DOUBLE_EQ(g_LightmapTextureCoverV, static_cast<double>(h) / textureHeight);
    std::vector<unsigned char> texels(static_cast<std::size_t>(textureWidth) * textureHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                differing += texels[static_cast<std::size_t>((y * textureWidth + x) * 4 + c)] !=
                                     g_LightmapAtlas[(y * w + x) * 4 + c]
                                 ? 1
                                 : 0;
    EXPECT_EQ(differing, 0) << "of the " << w << " x " << h << " atlas";
}

// Beyond the atlas the texture repeats the atlas's last column and row, so
// that filtering at its edges meets the atlas's own texels.
TEST_F(LightmapStepsTest, TheLayersTextureRepeatsTheAtlassLastColumnAndRowBeyondIt)
{
    dlg->OnCreateLightmap();
    StepToTheEnd();
    ASSERT_EQ(g_LightmapsPresent, 1);
    const int w = g_LightmapAtlasWidth, h = g_LightmapAtlasHeight;
    glBindTexture(GL_TEXTURE_2D, g_LightmapTextureId);
    GLint textureWidth = 0, textureHeight = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
    ASSERT_GT(textureWidth, w) << "the atlas must leave a column to fill";
    ASSERT_GT(textureHeight, h) << "the atlas must leave a row to fill";
    std::vector<unsigned char> texels(static_cast<std::size_t>(textureWidth) * textureHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    int differing = 0;
    for (int y = 0; y < textureHeight; ++y)
        for (int x = 0; x < textureWidth; ++x)
            for (int c = 0; c < 3; ++c)
                differing += texels[static_cast<std::size_t>((y * textureWidth + x) * 4 + c)] !=
                                     g_LightmapAtlas[(std::min(y, h - 1) * w + std::min(x, w - 1)) * 4 + c]
                                 ? 1
                                 : 0;
    EXPECT_EQ(differing, 0) << "of the " << textureWidth << " x " << textureHeight << " texture";
}

// The layer is filtered linearly at every distance, so a chain of smaller
// levels would cost its upload time and never be sampled.
TEST_F(LightmapStepsTest, TheLayersTextureHoldsOnlyTheLevelItsFilterReads)
{
    dlg->OnCreateLightmap();
    StepToTheEnd();
    ASSERT_EQ(g_LightmapsPresent, 1);
    glBindTexture(GL_TEXTURE_2D, g_LightmapTextureId);
    GLint minFilter = 0, baseWidth = 0, nextWidth = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &baseWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &nextWidth);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_GE(baseWidth, g_LightmapAtlasWidth);
    EXPECT_EQ(nextWidth, 0) << "a level below the base one was uploaded";
}

TEST_F(LightmapStepsTest, APausedAndResumedBuildEqualsAnUninterruptedOne)
{
    dlg->OnCreateLightmap();
    StepToTheEnd();
    const std::vector<unsigned char> whole = Atlas();

    responder.ExpectMessageBox("Сохранить новую?", IDYES, 0);
    dlg->OnCreateLightmap();
    ClickPanel(dlg->m_PauseRect);
    ASSERT_EQ(g_LightmapPaused, 1);
    platform::test::PumpEvents(50);
    EXPECT_EQ(g_LightmapPaused, 1) << "the timer does not step a paused build";
    EXPECT_EQ(g_LightmapStepPending, 0);
    ClickPanel(dlg->m_PauseRect);
    ASSERT_EQ(g_LightmapRendering, 1);
    ASSERT_TRUE(PumpUntil(Idle)) << "the window's timer never finished the build";
    EXPECT_EQ(Atlas(), whole);
}

TEST_F(LightmapStepsTest, ACancelledBuildLeavesThePreviousLightmapWhole)
{
    dlg->OnCreateLightmap();
    StepToTheEnd();
    const std::vector<unsigned char> before = Atlas();
    const std::vector<double> coordinates = LevelCoordinates();

    g_LightSource[0].ColorG = 0;
    dlg->OnCreateLightmap();
    dlg->RenderLightmapStep();
    responder.ExpectMessageBox("Отменить рендеринг?", IDYES, MB_ICONEXCLAMATION);
    ClickPanel(dlg->m_CancelRect);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(g_LightmapsPresent, 1);
    EXPECT_EQ(Atlas(), before);
    EXPECT_EQ(LevelCoordinates(), coordinates);
}

TEST_F(LightmapStepsTest, AModelChangedUnderAPausedBuildCancelsItAndSaysSo)
{
    struct Change {
        const char* what;
        void (*apply)();
    };
    const Change kChanges[] = {
        {"a point moved", [] { g_PointX[2] += 1.0; }},
        {"points deleted", [] { g_PointCount = 5; }},
        {"a light source deleted", [] { g_LightSourceCount = 0; }},
    };
    for (const Change& change : kChanges) {
        dlg->OnCreateLightmap();
        ClickPanel(dlg->m_PauseRect);
        ASSERT_EQ(g_LightmapPaused, 1) << change.what;
        const int points = g_PointCount;
        const double x = g_PointX[2];
        change.apply();
        ClickPanel(dlg->m_PauseRect);
        EXPECT_TRUE(PumpUntil(Idle)) << change.what;
        EXPECT_EQ(g_LightmapsPresent, 0) << change.what;
        EXPECT_NE(g_StatusText.find("сцена изменилась"), std::string::npos) << change.what;
        g_PointCount = points, g_PointX[2] = x, g_LightSourceCount = 1;
    }
}

// The window's timer runs a build's steps between commands; the step after a
// command, or a dialog opened by a double click, that changed what the build
// reads finds it out.
TEST_F(LightmapStepsTest, ACommandChangingTheModelUnderARunningBuildCancelsItAtTheNextStep)
{
    const auto typeRange = [](ScriptedResponder& r) {
        r.ExpectModalDialog([](CDialog& d) {
            Type(d, IDC_LIGHT_RANGE, "90");
            d.PressButton(IDOK);
        });
    };
    struct ActionCase {
        const char* what;
        std::function<void()> act;
        void (*answer)(ScriptedResponder&);
    };
    const ActionCase kCases[] = {
        {"the second light deleted", [this] { ASSERT_TRUE(dlg->OnCommand(ID_DELETE_LIGHT_SOURCE)); },
         [](ScriptedResponder& r) { r.ExpectMessageBox("будет удален", IDYES, MB_ICONWARNING); }},
        {"its range typed in the dialog a double click on it opens", [this] { DoubleClickOnLight(1); }, typeRange},
        {"its range typed in the properties", [this] { ASSERT_TRUE(dlg->OnCommand(ID_LIGHT_SOURCE_PROPERTIES)); },
         typeRange},
    };
    dlg->ApplyPlanePreset(PLANE_YX);
    for (const ActionCase& c : kCases) {
        AddLight(1, 255, 0, 0);
        g_LightSource[1].X = kCx + 40.0, g_LightSource[1].Y = kCy + 30.0;  // in sight, for the double click
        dlg->UpdateViewOffsets();
        g_SelectedLightSource = 1;
        g_Palette.ShowCameraButton = BUTTON_DOWN;
        g_StatusText.clear();
        dlg->OnCreateLightmap();
        dlg->RenderLightmapStep();
        ASSERT_EQ(g_LightmapStepPending, 1) << c.what;
        c.answer(responder);

        c.act();
        dlg->RenderLightmapStep();

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        EXPECT_TRUE(Idle()) << c.what;
        EXPECT_EQ(g_LightmapsPresent, 0) << c.what;
        EXPECT_NE(g_StatusText.find("сцена изменилась"), std::string::npos) << c.what;
    }
}

TEST_F(LightmapStepsTest, ACommandThatLeavesTheModelAloneLetsTheBuildRunOnToTheSameLightmap)
{
    dlg->OnCreateLightmap();
    StepToTheEnd();
    const std::vector<unsigned char> whole = Atlas();

    dlg->OnCreateLightmap();
    dlg->RenderLightmapStep();
    responder.ExpectMessageBox("", IDOK);
    ASSERT_TRUE(dlg->OnCommand(ID_SHOW_STATISTICS));
    responder.ExpectMessageBox("Сохранить новую?", IDYES, 0);
    StepToTheEnd();

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Atlas(), whole);
}

// A save while a build runs, or waits paused, writes the document with the
// lightmap it had before. The one the build ends with is a change until a
// save writes it, unless "Да" to the replace question saved the two together.
TEST_F(LightmapStepsTest, ABuildThatEndsAfterASaveLeavesTheDocumentChangedUnlessYesSavedItsLightmap)
{
    struct SaveCase {
        const char* what;
        bool filedLightmap;  // the project was saved with a lightmap before the build
        bool paused;         // the save comes while the build waits paused
        int answer;          // to the replace question
        bool changed;
    };
    const SaveCase kCases[] = {
        {"the first lightmap, saved while running", false, false, 0, true},
        {"the first lightmap, saved while paused", false, true, 0, true},
        {"Нет, saved while running", true, false, IDNO, true},
        {"Нет, saved while paused", true, true, IDNO, true},
        {"Да, saved while running", true, false, IDYES, false},
        {"Да, saved while paused", true, true, IDYES, false},
    };
    const fs::path document = m_Folder / "p.orv";
    for (const SaveCase& c : kCases) {
        ResetLightmaps();
        fs::remove(document);
        fs::remove(m_Folder / "p.tga");
        g_DocumentHasPath = 0;
        if (c.filedLightmap) {
            dlg->OnCreateLightmap();
            StepToTheEnd();
        }
        responder.ExpectFileDialog(document.string());
        ASSERT_TRUE(dlg->OnCommand(ID_SAVE_AS)) << c.what;
        ASSERT_TRUE(dlg->OnCommand(ID_CREATE_LIGHTMAP)) << c.what;
        if (c.paused)
            ClickPanel(dlg->m_PauseRect);
        else
            dlg->RenderLightmapStep();
        ASSERT_TRUE(dlg->OnCommand(ID_SAVE)) << c.what;
        ASSERT_EQ(g_DocumentModified, 0) << c.what;
        if (c.filedLightmap)
            responder.ExpectMessageBox("Сохранить новую?", c.answer, 0);

        if (c.paused)
            ClickPanel(dlg->m_PauseRect);
        ASSERT_TRUE(PumpUntil(Idle)) << c.what;

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        EXPECT_EQ(g_DocumentModified, c.changed ? 1 : 0) << c.what;
        // "Открыть" asks about a changed document first, and goes straight
        // to the file dialog for one whose file keeps all of it.
        if (c.changed)
            responder.ExpectMessageBox(kSaveQuestion, IDCANCEL, MB_ICONQUESTION);
        else
            responder.ExpectFileDialogCancel();
        ASSERT_TRUE(dlg->OnCommand(ID_OPEN_PROJECT)) << c.what;
        EXPECT_TRUE(responder.AllConsumed()) << c.what;
    }
}

// A write of the model that no command counts (here the tables written
// directly, as a dialog could) still keeps a build from being stored
// against a model it was not made for.
TEST_F(LightmapStepsTest, AModelWrittenUncountedUnderARunningBuildKeepsThePreviousLightmap)
{
    dlg->OnCreateLightmap();
    StepToTheEnd();
    const std::vector<unsigned char> before = Atlas();
    const std::vector<double> coordinates = LevelCoordinates();

    g_LightSource[0].ColorG = 0;
    dlg->OnCreateLightmap();
    dlg->RenderLightmapStep();
    g_PointX[2] += 1.0;
    StepToTheEnd();
    g_PointX[2] -= 1.0;

    EXPECT_TRUE(Idle());
    EXPECT_EQ(g_LightmapsPresent, 1);
    EXPECT_EQ(Atlas(), before);
    EXPECT_EQ(LevelCoordinates(), coordinates);
    EXPECT_NE(g_StatusText.find("сцена изменилась"), std::string::npos);
}

// The floor's 20 x 20 texels fill a texture of 20 a side; the box's top has
// no room beside or below them.
TEST_F(LightmapStepsTest, AnAtlasNoTextureOfTheEditorHoldsIsRefusedAndThePreviousLightmapKept)
{
    dlg->OnCreateLightmap();
    StepToTheEnd();
    ASSERT_EQ(g_LightmapsPresent, 1);
    const std::vector<unsigned char> before = Atlas();
    const std::vector<double> coordinates = LevelCoordinates();
    const int sideLimit = g_LightmapSideLimit;
    g_LightmapSideLimit = 20;
    responder.ExpectMessageBox(
        "Карта освещения размером 20 × 28 текселей не помещается в текстуру редактора 20 × 20. Уменьшите детализацию.",
        IDOK, MB_ICONSTOP);

    dlg->OnCreateLightmap();

    g_LightmapSideLimit = sideLimit;
    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_TRUE(Idle());
    EXPECT_EQ(g_LightmapsPresent, 1);
    EXPECT_EQ(Atlas(), before);
    EXPECT_EQ(LevelCoordinates(), coordinates);
}

TEST_F(LightmapStepsTest, NewDuringABuildCancelsIt)
{
    dlg->OnCreateLightmap();
    ASSERT_EQ(g_LightmapRendering, 1);
    dlg->OnNewProject();
    EXPECT_TRUE(Idle());
    EXPECT_EQ(g_LightmapsPresent, 0);
}

TEST_F(LightmapStepsTest, ThePanelGrowsByABarPerLightSource)
{
    AddLight(1, 255, 0, 0);
    AddLight(2, 0, 0, 255);
    dlg->OnTestLightmap();
    ASSERT_EQ(g_LightmapRendering, 1);
    EXPECT_EQ(PanelWidth(3), 160);
    EXPECT_EQ(dlg->m_PauseRect.left, 75);
    EXPECT_EQ(dlg->m_ProgressRect.Width(), 160);
    EXPECT_EQ(dlg->m_StripDC.GetPixel(10, 10), RGB(255, 0, 0)) << "the first light's bar, not started";
    EXPECT_EQ(dlg->m_StripDC.GetPixel(10, 51), RGB(0, 255, 0)) << "its first tenth done";
}

}  // namespace

// Between a build's steps the model is read again only after a counted
// write; a press in the drawing area, which any tool's may write, counts.
TEST_F(LightmapStepsTest, APressInTheDrawingAreaIsSeenByTheBuildsNextCheck)
{
    g_DrawingPlane = PLANE_YX;
    AddClosedPolygon({{320, 250, 0}, {360, 250, 0}, {360, 290, 0}, {320, 290, 0}});
    LightmapBuild build;
    TakeLightmapModel(build);
    g_CurrentTool = TOOL_ADD_DELETE_POINT;
    const int points = g_PointCount;
    const CPoint onEdge(340, 250);

    Send(MouseAction::Move, {5, 5});
    Send(MouseAction::Move, onEdge);
    Send(MouseAction::LeftDown, onEdge);
    Send(MouseAction::LeftUp, onEdge);
    ASSERT_EQ(g_PointCount, points + 1) << "the press added no point on the edge";

    EXPECT_TRUE(LightmapModelChanged(build));
}
