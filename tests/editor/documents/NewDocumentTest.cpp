// The New commands: the empty document of each kind, its title and tool.
#include "MainWindowFixture.h"
#include "documents/DocumentFile.h"
#include "platform/GL.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test here runs against a freshly started main window, drives it through dlg and then reads
// the editor's global state directly to see what a New command changed.
class NewDocumentTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // ASSERT_NO_FATAL_FAILURE ends SetUp when starting the window fails, so no test body runs
        // against a window that is not there.
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
    }
    void TearDown() override
    {
        CloseMainWindow();
    }

    // The responder is given no expectations in any test of this file.
    ScriptedResponder responder;  // New never asks
};

// Each case sets the tool it starts from, then checks the kind, title and tool that New leaves.
// For example, a static object started on TOOL_POLYGON stays on TOOL_POLYGON, while a project
// started on TOOL_INSERTION_POINT ends on TOOL_CAMERA.
TEST_F(NewDocumentTest, EachKindGetsItsTitleKindAndPlacementTool)
{
    struct KindCase { UINT command; int kind; const char* title; int toolFrom; int toolAfter; };
    const KindCase kCases[] = {
        {ID_NEW_CONTROLLED_OBJECT, DOC_CONTROLLED_OBJECT, "Ortavel ( управляемый объект )  -  [  Новый  ]",
         TOOL_CAMERA, TOOL_INSERTION_POINT},
        {ID_NEW_AUTONOMOUS_OBJECT, DOC_AUTONOMOUS_OBJECT,
         "Ortavel ( автономно управляемый объект )  -  [  Новый  ]", TOOL_CAMERA, TOOL_INSERTION_POINT},
        {ID_NEW_STATIC_OBJECT, DOC_STATIC_OBJECT, "Ortavel ( неподвижный объект )  -  [  Новый  ]", TOOL_POLYGON,
         TOOL_POLYGON},
        {ID_NEW_PROJECT, DOC_PROJECT, "Ortavel ( проект )  -  [  Новый  ]", TOOL_INSERTION_POINT, TOOL_CAMERA},
    };
    for (const KindCase& c : kCases) {
        // The cases share one window, so without this each case would start from whatever tool the
        // previous New left.
        g_CurrentTool = c.toolFrom;
        ASSERT_TRUE(dlg->OnCommand(c.command));
        EXPECT_EQ(g_DocumentKind, c.kind) << c.title;
        EXPECT_EQ(dlg->GetWindowText(), c.title);
        EXPECT_EQ(g_CurrentTool, c.toolAfter) << c.title;
    }
    // These are read after the loop, so they show the captions left by the last case, the new
    // project.
    EXPECT_EQ(g_DimensionCaption[1], "Установка камеры");
    EXPECT_EQ(g_DimensionCaption[4], "Координата по оси Z");
}

// The preset 7 and 9 differ from the expected 2 and 3, so the checks fail if New leaves the
// autonomous values untouched.
TEST_F(NewDocumentTest, NewAutonomousObjectSetsItsOwnSpeedAndStopClarity)
{
    g_AutonomousOwnSpeed = 7.0;
    g_AutonomousOwnStopClarity = 9.0;
    ASSERT_TRUE(dlg->OnCommand(ID_NEW_AUTONOMOUS_OBJECT));
    EXPECT_EQ(g_AutonomousOwnSpeed, 2.0);
    EXPECT_EQ(g_AutonomousOwnStopClarity, 3.0);
}

// Each global is first given a value other than its expected result, so every check can tell a
// reset from a kept value. The point count goes from 3 to 0 and the zoom from 3 to 1, while the
// flash point and the bare file name survive.
TEST_F(NewDocumentTest, NewEmptiesTheModelButKeepsTheFlashPointAndTheFileName)
{
    g_PointCount = 3;
    g_PolygonTextured[0] = 1;
    g_PolygonTexture[1] = "old.bmp";
    g_FlashPointSet = 1;
    g_FlashPointX = 12.0;
    g_DocumentHasPath = 1;
    g_SavePath = "/old/level.orv";
    g_DocumentFileName = "level.orv";
    g_Zoom = 3.0;
    g_DrawingPlane = PLANE_ZX;
    g_LightSourceCount = 2;
    g_LastJoint = 4;

    ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));

    EXPECT_EQ(g_PointCount, 0);
    // With no points counted, slot 0 is still marked as the end of a polygon.
    EXPECT_EQ(g_PolygonEnd[0], 1);
    EXPECT_EQ(g_PolygonTextured[0], 0);
    EXPECT_EQ(g_PolygonTexture[1], "");
    EXPECT_EQ(g_FlashPointSet, 1);
    EXPECT_EQ(g_FlashPointX, 12.0);
    EXPECT_EQ(g_DocumentHasPath, 0);
    EXPECT_EQ(g_SavePath, "");
    EXPECT_EQ(g_DocumentFileName, "level.orv");
    EXPECT_EQ(g_Zoom, 1.0);
    EXPECT_EQ(g_DrawingPlane, PLANE_YX);
    EXPECT_EQ(g_Palette.PlaneYXButton, BUTTON_DOWN);
    EXPECT_EQ(g_Palette.PlaneZXButton, BUTTON_UP);
    EXPECT_EQ(g_LightSourceCount, 0);
    EXPECT_EQ(g_LastJoint, -1);
    EXPECT_EQ(g_GameSettings.ClipDepth, 1000.0);
    // The placement camera is expected 200 units along Z from the view centre.
    EXPECT_EQ(g_CameraZ[kPlacementPosition], g_ViewCenterZ + 200.0);
}

// Last-object indices of -1 mean no object, yet the point tables keep a shape of 2 autonomous rows
// and 1 static column.
TEST_F(NewDocumentTest, NewLeavesOneObjectTablesWithRowsZeroAndOne)
{
    g_LastAutonomousObject = 0;
    g_LastStaticObject = 0;
    g_AutonomousRowCount = 40;
    ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));
    EXPECT_EQ(g_LastAutonomousObject, -1);
    EXPECT_EQ(g_LastStaticObject, -1);
    EXPECT_EQ(g_AutonomousRowCount, 0);
    EXPECT_EQ(g_StaticRowCount, 0);
    EXPECT_EQ(g_AutonomousPointX.Rows(), 2);
    EXPECT_EQ(g_StaticPointX.Columns(), 1);
    EXPECT_EQ(g_ControlledPointCount, 0);
}

// The test starts inside a frame drag with the lamp tool chosen, a lamp grabbed and dimension
// fields filled, fixed and pressed. New must undo all of it.
TEST_F(NewDocumentTest, NewDuringAFrameDragEndsItAndStartsOverWithThePolygonTool)
{
    g_FrameDragActive = 1;
    g_CurrentTool = TOOL_LAMPS;
    g_Palette.LightingButton = BUTTON_DOWN;
    g_LampGrabbed = 1;
    g_Palette.PolygonToolButton = BUTTON_UP;
    g_Palette.LampToolButton = BUTTON_DOWN;
    g_Palette.FrameSelectToolButton = BUTTON_DOWN;
    g_HighlightButton = g_PrevHighlightButton = PALETTE_LAMP_TOOL;
    g_DimensionCaption[1] = "Установка камеры";
    g_DimensionValue[2] = 5.0;
    g_DimensionFixed[3] = 1;
    g_DimensionFixedMask = 10;
    g_Palette.DimensionFieldButton[3] = BUTTON_DOWN;

    ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));
    // This sets the lighting button back up after New; the button is not among the checks.
    g_Palette.LightingButton = BUTTON_UP;

    EXPECT_EQ(g_FrameDragActive, 0);
    EXPECT_EQ(g_LampGrabbed, 0);
    EXPECT_EQ(g_CurrentTool, TOOL_POLYGON);
    EXPECT_EQ(g_Palette.PolygonToolButton, BUTTON_DOWN);
    EXPECT_EQ(g_Palette.LampToolButton, BUTTON_UP);
    EXPECT_EQ(g_Palette.FrameSelectToolButton, BUTTON_UP);
    EXPECT_EQ(g_HighlightButton, PALETTE_NONE);
    EXPECT_EQ(g_PrevHighlightButton, PALETTE_NONE);
    const char* kPolygonCaptions[] = {"Длина стороны полигона", "Угол к плоскости XZ", "Угол к плоскости YZ",
                                      "Угол к плоскости XY"};
    // Dimension fields are numbered from 1, so field k pairs with kPolygonCaptions[k - 1].
    for (int k = 1; k <= kDimensionFieldCount; ++k) {
        EXPECT_EQ(g_DimensionCaption[k], kPolygonCaptions[k - 1]) << k;
        EXPECT_EQ(g_DimensionValue[k], 0.0) << k;
        EXPECT_EQ(g_DimensionFixed[k], 0) << k;
        EXPECT_EQ(g_Palette.DimensionFieldButton[k], BUTTON_UP) << k;
    }
    EXPECT_EQ(g_DimensionFixedMask, 0);
    EXPECT_EQ(dlg->GetWindowText(), "Ortavel ( проект )  -  [  Новый  ]");
}

// Outside a drag, New keeps the lamp tool and the grabbed lamp but still zeroes the typed field
// values.
TEST_F(NewDocumentTest, NewOutsideAFrameDragKeepsTheToolAndATakenLampButNotTheFieldValues)
{
    g_FrameDragActive = 0;
    g_CurrentTool = TOOL_LAMPS;
    g_LampGrabbed = 1;
    g_DimensionValue[2] = 5.0;

    ASSERT_TRUE(dlg->OnCommand(ID_NEW_STATIC_OBJECT));

    EXPECT_EQ(g_CurrentTool, TOOL_LAMPS);
    EXPECT_EQ(g_LampGrabbed, 1);
    // The value was typed for the drawing just left.
    EXPECT_EQ(g_DimensionValue[2], 0.0);
    // This clears the grab this test set, after its checks have run.
    g_LampGrabbed = 0;
}

// Weapon textures are expected to return to NoTextureSentinel rather than to an empty string.
TEST_F(NewDocumentTest, NewForgetsWeaponTexturesTheGrabbedPointMotionBoundsAndFaceCulling)
{
    g_ShotTexture = "shot.bmp";
    g_SpareWeaponTexture1 = "spare1.bmp";
    g_SpareWeaponTexture2 = "spare2.bmp";
    g_GrabbedPointKind = SNAP_DRAWING_POINT;
    g_LastAutonomousObject = 0;
    g_BoundCount[0] = 1;
    g_BoundStartX[1][0] = 4.0;
    g_BoundEndOffsetZ[1][0] = 2.0;
    g_ShowFrontOnly = 1;
    // Culling is switched on through GL itself, so the last check shows that New turns off the GL
    // state and not only the g_ShowFrontOnly flag.
    glEnable(GL_CULL_FACE);

    ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));

    EXPECT_EQ(g_ShotTexture, NoTextureSentinel);
    EXPECT_EQ(g_SpareWeaponTexture1, NoTextureSentinel);
    EXPECT_EQ(g_SpareWeaponTexture2, NoTextureSentinel);
    EXPECT_EQ(g_GrabbedPointKind, SNAP_NONE);
    EXPECT_EQ(g_BoundCount[0], 0);
    EXPECT_EQ(g_BoundStartX[1][0], 0.0);
    EXPECT_EQ(g_BoundEndOffsetZ[1][0], 0.0);
    EXPECT_EQ(g_ShowFrontOnly, 0);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
}

}  // namespace
