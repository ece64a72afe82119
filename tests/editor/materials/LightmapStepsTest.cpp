// A lightmap build as the user runs it: started from the menu, stepped by the
// window timer a tenth of a light at a time, paused, resumed and cancelled
// on its progress panel, and cancelled when the scene changes under it.
#include "PolygonStreamFixture.h"

#include "documents/DocumentFile.h"
#include "materials/LightmapBuild.h"
#include "materials/LightmapProgress.h"
#include "platform/qt/testing/TestSupport.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::test::MouseAction;

constexpr auto kBuildTimeout = std::chrono::seconds(60);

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
