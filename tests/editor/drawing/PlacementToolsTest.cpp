// The camera and insertion-point tools through the window's mouse: picking
// a placement pair or a light source, dragging it and committing the drag.
#include "PlacementFixture.h"

#include <cmath>

namespace {

using platform::test::MouseAction;

class PlacementToolsTest : public PlacementFixture {
protected:
    static constexpr double kPositionX = 500, kPositionY = 0, kPositionZ = 100;

    // Static object 0 at (500, 0, 100) facing -z, with a point 30 ahead of it
    // and one 10 to its right; the view in plane ZX, where the window shows x
    // across and z down.
    void AddStaticObjectInPlaneZX()
    {
        AddStaticObject({kPositionX, kPositionY, kPositionZ}, {kPositionX, kPositionY, kPositionZ - 50}, 0.0, 1.0,
                        {{kPositionX, 0, kPositionZ - 30}, {kPositionX + 10, 0, kPositionZ}});
        dlg->ApplyPlanePreset(PLANE_ZX);
    }

    static CPoint ShownPosition()
    {
        return Shown(g_StaticPositionX[0], g_StaticPositionY[0], g_StaticPositionOffsetX[0],
                     g_StaticPositionOffsetY[0]);
    }
    static CPoint ShownDirection()
    {
        return Shown(g_StaticDirectionX[0], g_StaticDirectionY[0], g_StaticDirectionOffsetX[0],
                     g_StaticDirectionOffsetY[0]);
    }
    static CPoint WindowPointOf(const ModelPoint& p)
    {
        const ScreenPoint s = PlaneToScreen(p);
        return CPoint(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

TEST_F(PlacementToolsTest, DraggedDirectionGivesTheHeadingAndTurnsTheObjectAboutItsPosition)
{
    struct HeadingCase {
        double releaseDx, releaseDz;  // from the position point
        double heading;
        ModelPoint ahead, right;  // where the points 30 ahead and 10 right end, from the position
    };
    const HeadingCase kCases[] = {
        {0, -80, 0, {0, 0, -30}, {10, 0, 0}},
        {80, 0, 90, {30, 0, 0}, {0, 0, 10}},
        {0, 80, 180, {0, 0, 30}, {-10, 0, 0}},
        {-80, 0, 270, {-30, 0, 0}, {0, 0, -10}},
    };
    for (const HeadingCase& c : kCases) {
        EmptyScene();
        AddStaticObjectInPlaneZX();
        const CPoint release = WindowPointOf({kPositionX + c.releaseDx, 0, kPositionZ + c.releaseDz});

        Drag(ShownDirection(), release);

        EXPECT_NEAR(g_StaticYaw[0], c.heading, 1e-9);
        ExpectNear(StaticPoint(1), {kPositionX + c.ahead.x, c.ahead.y, kPositionZ + c.ahead.z}, "point ahead");
        ExpectNear(StaticPoint(2), {kPositionX + c.right.x, c.right.y, kPositionZ + c.right.z}, "point right");
        ExpectNear(StaticPosition(), {kPositionX, kPositionY, kPositionZ}, "position point");
        EXPECT_EQ(g_StaticDirectionY[0], kPositionY) << "the direction point stays level";
        EXPECT_EQ(g_HandleStaticObject, HANDLE_OWNER_NONE);
        EXPECT_EQ(g_LeftDragState, DRAG_NONE);
    }
}

// The position is dragged along the object's heading, so that its yaw and
// the points' turn stay as they were.
TEST_F(PlacementToolsTest, ReleaseWithinNinePixelsOfThePressedHandleMovesNothing)
{
    struct ReleaseCase {
        int dx, dy;  // pixels from the position handle
        bool moves;
    };
    const ReleaseCase kCases[] = {
        {9, 9, false}, {-9, -9, false}, {0, 9, false}, {0, 10, true}, {0, -10, true}, {0, 25, true},
    };
    for (const ReleaseCase& c : kCases) {
        EmptyScene();
        AddStaticObjectInPlaneZX();
        const CPoint press = ShownPosition();

        Drag(press, press + CPoint(c.dx, c.dy));

        // At zoom 1 in plane ZX a pixel across is a unit of x, a pixel down one of z.
        const double mx = c.moves ? c.dx : 0.0, mz = c.moves ? c.dy : 0.0;
        ExpectNear(StaticPosition(), {kPositionX + mx, kPositionY, kPositionZ + mz}, "position point");
        ExpectNear(StaticPoint(1), {kPositionX + mx, 0, kPositionZ - 30 + mz}, "point ahead");
        ExpectNear(StaticPoint(2), {kPositionX + 10 + mx, 0, kPositionZ + mz}, "point right");
        EXPECT_EQ(g_HandleStaticObject, c.moves ? HANDLE_OWNER_NONE : 0) << c.dx << "," << c.dy;
    }
}

// The controlled object stands on the camera: it follows the camera's drag
// and turns with its heading, while its own camera stays where it was.
TEST_F(PlacementToolsTest, ControlledObjectFollowsTheDraggedCamera)
{
    struct CameraCase {
        int handle;
        ModelPoint release;       // from the camera position
        ModelPoint position;      // where the camera position ends, from where it was
        ModelPoint ahead, flash;  // where the object's point and the flash point end, from there
    };
    const CameraCase kCases[] = {
        {HANDLE_POSITION, {0, 0, 20}, {0, 0, 20}, {0, 0, -30}, {0, -10, -20}},
        {HANDLE_DIRECTION, {80, 0, 0}, {0, 0, 0}, {30, 0, 0}, {20, -10, 0}},
    };
    for (const CameraCase& c : kCases) {
        EmptyScene();
        const ModelPoint at{kPositionX, kPositionY, kPositionZ};
        PutCameraAt(at, {at.x, at.y, at.z - 50});
        PutPairAt(g_InsertionX, g_InsertionY, g_InsertionZ, g_InsertionOffsetX, g_InsertionOffsetY,
                  g_InsertionOffsetZ, at, {at.x, at.y, at.z - 50});
        PutPairAt(g_ObjectCameraX, g_ObjectCameraY, g_ObjectCameraZ, g_ObjectCameraOffsetX, g_ObjectCameraOffsetY,
                  g_ObjectCameraOffsetZ, {100, -50, 300}, {100, 0, 250});
        g_CameraHeading = g_InsertionHeading = 0.0;
        ReallocateControlledPointTables(2 + kControlledTableSpare);
        g_ControlledPointCount = 1;
        g_ControlledPointX[1] = at.x, g_ControlledPointY[1] = at.y, g_ControlledPointZ[1] = at.z - 30;
        g_FlashPointSet = 1;
        g_FlashPointX = at.x, g_FlashPointY = at.y - 10, g_FlashPointZ = at.z - 20;
        dlg->ApplyPlanePreset(PLANE_ZX);
        const int which = c.handle;
        const CPoint press = Shown(g_CameraX[which], g_CameraY[which], g_CameraOffsetX[which], g_CameraOffsetY[which]);

        Drag(press, WindowPointOf({at.x + c.release.x, at.y + c.release.y, at.z + c.release.z}));

        const ModelPoint end{at.x + c.position.x, at.y + c.position.y, at.z + c.position.z};
        ExpectNear({g_CameraX[0], g_CameraY[0], g_CameraZ[0]}, end, "camera position");
        ExpectNear({g_ControlledPointX[1], g_ControlledPointY[1], g_ControlledPointZ[1]},
                   {end.x + c.ahead.x, end.y + c.ahead.y, end.z + c.ahead.z}, "object point");
        ExpectNear({g_FlashPointX, g_FlashPointY, g_FlashPointZ},
                   {end.x + c.flash.x, end.y + c.flash.y, end.z + c.flash.z}, "flash point");
        ExpectNear({g_InsertionX[0], g_InsertionY[0], g_InsertionZ[0]}, end, "insertion point");
        ExpectNear({g_ObjectCameraX[0], g_ObjectCameraY[0], g_ObjectCameraZ[0]}, {100, -50, 300}, "object camera");
        EXPECT_EQ(g_InsertionHeading, g_CameraHeading);
    }
}

// A direction point pressed outside plane ZX leaves its pair taken; the next
// drag, of the camera, must not write into that object as well.
TEST_F(PlacementToolsTest, PressingTheCameraLetsGoOfAnObjectTakenByAnEarlierPress)
{
    AddStaticObject({500, 380, 0}, {550, 380, 0}, 90.0, 1.0, {{510, 390, 0}});
    PutCameraAt({350, 350, 0}, {350, 350, -50});
    responder.ExpectMessageBox("только в плоскости ZX", IDNO);
    const CPoint direction = ShownDirection();
    Mouse(MouseAction::Move, direction);
    Mouse(MouseAction::LeftDown, direction);
    Mouse(MouseAction::LeftUp, direction);
    ASSERT_TRUE(responder.AllConsumed());

    Drag(CPoint(350, 350), CPoint(380, 370));

    EXPECT_EQ(g_CameraX[kPlacementPosition], 380.0);
    EXPECT_EQ(g_CameraY[kPlacementPosition], 370.0);
    ExpectNear(StaticPosition(), {500, 380, 0}, "static position");
    ExpectNear(StaticDirection(), {550, 380, 0}, "static direction");
    ExpectNear(StaticPoint(1), {510, 390, 0}, "static point");
    EXPECT_EQ(g_StaticYaw[0], 90.0);
}

// A handle lying on its pivot has no direction; its press must still give
// the sphere drag numbers, not NaN. (The pivot's offsets show it elsewhere,
// so that the press reaches the handle.)
TEST_F(PlacementToolsTest, GrabbingAJointHandleOnItsPivotGivesZeroAngles)
{
    g_DocumentKind = DOC_AUTONOMOUS_OBJECT;
    g_CurrentTool = TOOL_INSERTION_POINT;
    g_LinkSkeleton = 1;
    g_LastJoint = 0;
    g_JointPivotX[0] = g_JointHandleX[0] = 450;
    g_JointPivotY[0] = g_JointHandleY[0] = 320;
    g_JointPivotZ[0] = g_JointHandleZ[0] = 0;
    g_JointPivotOffsetX[0] = -200, g_JointPivotOffsetY[0] = g_JointPivotOffsetZ[0] = 0;
    g_JointHandleOffsetX[0] = g_JointHandleOffsetY[0] = g_JointHandleOffsetZ[0] = 0;
    g_JointDragAngleX = g_JointDragAngleY = g_JointDragAngleZ = 1.0;

    Mouse(MouseAction::Move, CPoint(450, 320));
    Mouse(MouseAction::LeftDown, CPoint(450, 320));

    EXPECT_EQ(g_HandleOwner, HANDLE_OWNER_JOINT);
    EXPECT_EQ(g_GrabbedHandle, HANDLE_DIRECTION);
    EXPECT_EQ(g_JointDragRadius, 0.0);
    EXPECT_EQ(g_JointDragAngleX, 0.0);
    EXPECT_EQ(g_JointDragAngleY, 0.0);
    EXPECT_EQ(g_JointDragAngleZ, 0.0);
    EXPECT_EQ(g_JointDragStartAngleZ, 0.0);
    Mouse(MouseAction::LeftUp, CPoint(450, 320));
    EXPECT_EQ(g_LeftDragState, DRAG_NONE);
}

TEST_F(PlacementToolsTest, LightSourceIsCarriedOnlyInTheParallelProjectionAndOnlyWhenMoved)
{
    struct LightCase {
        bool perspective;
        int dx;  // pixels the mouse carries it
        bool moves;
    };
    const LightCase kCases[] = {{false, 40, true}, {false, 4, false}, {true, 40, false}};
    for (const LightCase& c : kCases) {
        EmptyScene();
        g_LightSourceCount = 1;
        g_LightSource[0].X = 450, g_LightSource[0].Y = 330, g_LightSource[0].Z = 7;
        g_LightSource[0].DX = g_LightSource[0].DY = g_LightSource[0].DZ = 0;
        g_Palette.PerspectiveButton = c.perspective ? BUTTON_DOWN : BUTTON_UP;
        g_Palette.ParallelButton = c.perspective ? BUTTON_UP : BUTTON_DOWN;
        if (c.perspective)
            responder.ExpectMessageBox("Установка источников света допускается только в паралельной проекции.",
                                       IDOK, MB_ICONSTOP);

        Drag(CPoint(450, 330), CPoint(450 + c.dx, 330));

        ASSERT_TRUE(responder.AllConsumed());
        EXPECT_EQ(g_LightSourceGrabbed, 0) << c.perspective << " " << c.dx;
        EXPECT_EQ(g_LeftDragState, DRAG_NONE);
        // A drop in plane YX takes x and y from the window and z from the origin.
        EXPECT_EQ(g_LightSource[0].X, c.moves ? 450.0 + c.dx : 450.0) << c.perspective << " " << c.dx;
        EXPECT_EQ(g_LightSource[0].Y, 330.0);
        EXPECT_EQ(g_LightSource[0].Z, c.moves ? 0.0 : 7.0) << c.perspective << " " << c.dx;
    }
}

}  // namespace
