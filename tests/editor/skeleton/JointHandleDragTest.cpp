// A linked skeleton's handle dragged with the mouse: it keeps to its circle
// about the pivot and its depth, and when let go the points bound to its
// joint turn with it, and no others.
#include "PlacementFixture.h"

#include <cmath>

namespace {

using platform::test::MouseAction;

class JointHandleDragTest : public PlacementFixture {
protected:
    static constexpr double kPivotX = 450, kPivotY = 320, kPivotZ = 0;

    // Joint 0 of an autonomous-object document, its pivot at (450, 320, 0)
    // and its handle at `handle` from it, the skeleton linked and the
    // insertion-point tool in plane YX.
    void AddLinkedJoint(const ModelPoint& handle)
    {
        g_DocumentKind = DOC_AUTONOMOUS_OBJECT;
        g_CurrentTool = TOOL_INSERTION_POINT;
        g_LinkSkeleton = 1;
        g_LastJoint = 0;
        g_JointPivotX[0] = kPivotX, g_JointPivotY[0] = kPivotY, g_JointPivotZ[0] = kPivotZ;
        g_JointHandleX[0] = kPivotX + handle.x, g_JointHandleY[0] = kPivotY + handle.y,
        g_JointHandleZ[0] = kPivotZ + handle.z;
        g_JointPivotOffsetX[0] = g_JointPivotOffsetY[0] = g_JointPivotOffsetZ[0] = 0.0;
        g_JointHandleOffsetX[0] = g_JointHandleOffsetY[0] = g_JointHandleOffsetZ[0] = 0.0;
    }

    // A point bound to `joint` (kNoJoint: unbound), at `at` from the pivot.
    static void AddPoint(const ModelPoint& at, int joint)
    {
        AddDrawingPoint(kPivotX + at.x, kPivotY + at.y, kPivotZ + at.z);
        g_PointJoint[g_PointCount - 1] = joint;
    }

    static CPoint WindowPointOf(double dx, double dy)
    {
        const ScreenPoint s = PlaneToScreen({kPivotX + dx, kPivotY + dy, kPivotZ});
        return CPoint(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    static CPoint ShownHandle() { return WindowPointOf(g_JointHandleX[0] - kPivotX, g_JointHandleY[0] - kPivotY); }

    static ModelPoint FromPivot(double x, double y, double z) { return {x - kPivotX, y - kPivotY, z - kPivotZ}; }
    static ModelPoint Handle() { return FromPivot(g_JointHandleX[0], g_JointHandleY[0], g_JointHandleZ[0]); }
    static ModelPoint DragEnd() { return FromPivot(g_DragEndX, g_DragEndY, g_DragEndZ); }
    static ModelPoint Point(int p) { return FromPivot(g_PointX[p], g_PointY[p], g_PointZ[p]); }
};

TEST_F(JointHandleDragTest, AHandleDraggedFromAboveToTheRightTurnsItsPointsAQuarter)
{
    AddLinkedJoint({0, 100, 0});
    AddPoint({0, 50, 7}, 0);
    AddPoint({30, 40, -3}, 0);
    AddPoint({-20, 10, 0}, kNoJoint);
    AddPoint({10, 60, 0}, 1);

    Drag(ShownHandle(), WindowPointOf(50, 0));

    ExpectNear(Handle(), {100, 0, 0}, "handle");
    ExpectNear(Point(1), {50, 0, 7}, "bound point above the pivot");
    ExpectNear(Point(2), {40, -30, -3}, "bound point up and right");
    ExpectNear(Point(3), {-20, 10, 0}, "unbound point");
    ExpectNear(Point(4), {10, 60, 0}, "point of another joint");
}

TEST_F(JointHandleDragTest, AHandleBehindItsPivotKeepsToTheSmallerCircleAndItsDepth)
{
    struct CursorCase {
        double dx, dy;  // cursor from the pivot
        ModelPoint handle;
    };
    // Radius 100, 60 of it behind the pivot: 80 are left in the plane.
    const CursorCase kCases[] = {
        {50, 0, {80, 0, -60}},    {-200, 0, {-80, 0, -60}}, {0, 30, {0, 80, -60}},
        {0, -90, {0, -80, -60}},  {30, 40, {48, 64, -60}},  {-30, -40, {-48, -64, -60}},
        {0, 0, {0, 80, -60}},  // on the pivot: where it was pressed
    };
    for (const CursorCase& c : kCases) {
        EmptyScene();
        AddLinkedJoint({0, 80, -60});
        Mouse(MouseAction::Move, ShownHandle());
        Mouse(MouseAction::LeftDown, ShownHandle());
        Mouse(MouseAction::Move, WindowPointOf(c.dx, c.dy));

        ExpectNear(DragEnd(), c.handle, "handle while dragged");
        Mouse(MouseAction::LeftUp, WindowPointOf(c.dx, c.dy));
    }
}

TEST_F(JointHandleDragTest, ADraggedPivotCarriesItsHandleMarkAlong)
{
    AddLinkedJoint({30, 100, 0});
    const CPoint pivot = WindowPointOf(0, 0);
    const CPoint to = WindowPointOf(-60, 40);
    Mouse(MouseAction::Move, pivot);
    Mouse(MouseAction::LeftDown, pivot);
    Mouse(MouseAction::Move, to);

    EXPECT_EQ(g_GrabbedHandle, HANDLE_POSITION);
    EXPECT_DOUBLE_EQ(g_JointHandleScreenX, to.x + 30);
    EXPECT_DOUBLE_EQ(g_JointHandleScreenY, to.y + 100);
    EXPECT_EQ(g_JointHandleValidX, g_JointHandleScreenX);
    Mouse(MouseAction::LeftUp, to);
}

// The free view has no plane to keep the handle in nor to turn the points in.
TEST_F(JointHandleDragTest, TheFreeViewNeitherConstrainsNorTurns)
{
    AddLinkedJoint({0, 100, 0});
    AddPoint({0, 50, 7}, 0);
    g_DrawingPlane = PLANE_FREE;
    g_GrabbedHandle = HANDLE_DIRECTION;
    g_SelectedJoint = 0;
    g_DragStartX = kPivotX, g_DragStartY = kPivotY, g_DragStartZ = kPivotZ;
    g_JointDragCentreX = kPivotX, g_JointDragCentreY = kPivotY + 100, g_JointDragCentreZ = kPivotZ;
    g_JointDragRadius = 100;
    g_CursorWorldX = kPivotX + 50, g_CursorWorldY = kPivotY, g_CursorWorldZ = kPivotZ;
    g_DragEndX = 1, g_DragEndY = 2, g_DragEndZ = 3;

    dlg->ConstrainJointHandle();
    EXPECT_EQ(g_DragEndX, 1);
    EXPECT_EQ(g_DragEndY, 2);
    EXPECT_EQ(g_DragEndZ, 3);

    g_JointHandleX[0] = kPivotX + 100, g_JointHandleY[0] = kPivotY;
    dlg->RotateBoundPoints();
    ExpectNear(Point(1), {0, 50, 7}, "bound point");
}

// A handle pressed on its own pivot has no circle: it stays, and no
// coordinate becomes NaN.
TEST_F(JointHandleDragTest, AHandleOnItsPivotStaysWhereverTheCursorGoes)
{
    AddLinkedJoint({0, 0, 0});
    g_GrabbedHandle = HANDLE_DIRECTION;
    g_SelectedJoint = 0;
    g_DragStartX = g_JointDragCentreX = kPivotX;
    g_DragStartY = g_JointDragCentreY = kPivotY;
    g_DragStartZ = g_JointDragCentreZ = kPivotZ;
    g_JointDragRadius = 0;
    g_JointDragAngleX = g_JointDragAngleY = g_JointDragAngleZ = g_JointDragStartAngleZ = 0;
    const double kCursors[][2] = {{50, 0}, {0, -30}, {0, 0}};
    for (const auto& cursor : kCursors) {
        g_CursorWorldX = kPivotX + cursor[0], g_CursorWorldY = kPivotY + cursor[1], g_CursorWorldZ = kPivotZ;
        dlg->ConstrainJointHandle();
        ExpectNear(DragEnd(), {0, 0, 0}, "handle");
        EXPECT_TRUE(std::isfinite(g_OverlayMouseX) && std::isfinite(g_OverlayMouseY));
    }
}

}  // namespace
