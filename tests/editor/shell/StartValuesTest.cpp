// The one reset of the tests (and the resets the program runs as it starts)
// put back what a test changed: a sample of every table's globals is read as
// the process starts, changed, reset, and compared with that first reading.
#include "EditorState.h"

#include "export/BuildProject.h"
#include "materials/AnimatedTemplates.h"
#include "shell/SceneModel.h"
#include "shell/SceneRenderer.h"
#include "shell/TextureUpload.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pairs a printable name with the address of one int global, so the test can write through the
// address and name the global when a comparison fails.
struct IntSample {
    const char* name;
    int* cell;
};

struct NumberSample {
    const char* name;
    double* cell;
};

// From each source that owns tables: the scene model, geometry, materials,
// skeleton, game settings, the renderer, texture upload, templates, the build.
const IntSample kIntSamples[] = {
    {"g_CurrentTool", &g_CurrentTool},
    {"g_PanelColumns", &g_PanelColumns},
    {"g_SnapKind", &g_SnapKind},
    {"g_DimensionPanelShown", &g_DimensionPanelShown},
    {"g_PolygonEnd[9]", &g_PolygonEnd[9]},
    {"g_ObjectsPanelShown", &g_ObjectsPanelShown},
    {"g_HandleOwner", &g_HandleOwner},
    {"g_ConfirmDelete", &g_ConfirmDelete},
    {"g_EdgeCandidateCount", &g_EdgeCandidateCount},
    {"g_StaticTrianglesThrough", &g_StaticTrianglesThrough},
    {"g_ShowLightmap", &g_ShowLightmap},
    {"g_LastLampIndex", &g_LastLampIndex},
    {"g_LightmapProgressStep[1]", &g_LightmapProgressStep[1]},
    {"g_SkeletonAtNeutral", &g_SkeletonAtNeutral},
    {"g_LastViewBox[2]", &g_LastViewBox[2]},
    {"g_PressedPivotJoint", &g_PressedPivotJoint},
    {"g_ExportSwitchedProjection", &g_ExportSwitchedProjection},
    {"g_SceneHoldDepth", &g_SceneHoldDepth},
    {"g_LoadedTextureCount", &g_LoadedTextureCount},
    {"g_TemplatePlaying", &g_TemplatePlaying},
    {"g_RunAfterBuild", &g_RunAfterBuild},
};

// Readings are matched to samples by position, so this array and the vector that holds its first
// reading must keep the same order and length.
const NumberSample kNumberSamples[] = {
    {"g_Zoom", &g_Zoom},
    {"g_ViewCenterY", &g_ViewCenterY},
    {"g_PointX[5]", &g_PointX[5]},
    {"g_DrawingColorG", &g_DrawingColorG},
    {"g_StaticYaw[3]", &g_StaticYaw[3]},
    {"g_SizeCoefficient", &g_SizeCoefficient},
    {"g_RotationAngle", &g_RotationAngle},
    {"g_LightmapTexelSize", &g_LightmapTexelSize},
    {"g_FlashPointX", &g_FlashPointX},
    {"g_AutonomousOwnSpeed", &g_AutonomousOwnSpeed},
    {"g_ControlledPoseOriginY[1][2]", &g_ControlledPoseOriginY[1][2]},
    {"g_NeutralSnapshotZ[4]", &g_NeutralSnapshotZ[4]},
};

// Registered as a global environment, its SetUp runs once before any test in the process, so the
// readings are the values the program's start-up left, before any test has changed them.
struct FirstReading : ::testing::Environment {
    void SetUp() override
    {
        for (const auto& s : kIntSamples)
            ints.push_back(*s.cell);
        for (const auto& s : kNumberSamples)
            numbers.push_back(*s.cell);
    }
    std::vector<int> ints;
    std::vector<double> numbers;
};

// Registration runs during static initialisation, before main starts the tests; Google Test owns
// the environment from here on, and this pointer lets the test read the stored vectors.
FirstReading* const s_FirstReading =
    static_cast<FirstReading*>(::testing::AddGlobalTestEnvironment(new FirstReading));

// Every sample gets the same value, so any global the reset leaves alone keeps it and fails under
// its own name.
constexpr int kScribbledInt = 77;
constexpr double kScribbledNumber = 7.25;

TEST(StartValuesTest, ResetPutsBackWhatEveryTableStartedWith)
{
    // Writes go straight through the stored addresses, array elements such as g_PolygonEnd[9]
    // included.
    for (const auto& s : kIntSamples)
        *s.cell = kScribbledInt;
    for (const auto& s : kNumberSamples)
        *s.cell = kScribbledNumber;

    ResetEditorState();

    // The assertion stops the test before the loop indexes the readings if SetUp did not run or
    // the counts differ.
    ASSERT_EQ(s_FirstReading->ints.size(), std::size(kIntSamples));
    for (size_t i = 0; i < std::size(kIntSamples); ++i)
        EXPECT_EQ(*kIntSamples[i].cell, s_FirstReading->ints[i]) << kIntSamples[i].name;
    ASSERT_EQ(s_FirstReading->numbers.size(), std::size(kNumberSamples));
    // Doubles are compared exactly: the reset must restore the identical value, not a close one.
    for (size_t i = 0; i < std::size(kNumberSamples); ++i)
        EXPECT_EQ(*kNumberSamples[i].cell, s_FirstReading->numbers[i]) << kNumberSamples[i].name;
}

}  // namespace
