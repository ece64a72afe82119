// An empty scene (ViewFixture) with the placement tools' state cleared and
// builders for the embedded objects' tables, filled directly, so that a
// placement or a handle drag can be tried on a few known points.
#pragma once

#include "ViewFixture.h"

#include "platform/qt/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

class PlacementFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ViewFixture::SetUp());
        g_DocumentKind = DOC_PROJECT;
        g_CurrentTool = TOOL_CAMERA;
        g_LeftDragState = DRAG_NONE;
        g_HandleOwner = g_HandleStaticObject = HANDLE_OWNER_NONE;
        g_GrabbedHandle = HANDLE_POSITION;
        g_LightSourceGrabbed = 0;
        g_SnapActive = 0;
        g_StaticObjectsHidden = 0;
        g_DimensionFixedMask = 0;
        g_LinkSkeleton = 0;
        g_BindJoint = kNoJoint;
        // Far from every test's points, so nothing else is under the mouse.
        PutCameraAt({-5000, 0, 0}, {-5000, 0, -50});
        PutPairAt(g_InsertionX, g_InsertionY, g_InsertionZ, g_InsertionOffsetX, g_InsertionOffsetY,
                  g_InsertionOffsetZ, {-6000, 0, 0}, {-6000, 0, -50});
    }

    // A pair with no view offsets.
    static void PutPairAt(double* x, double* y, double* z, double* dx, double* dy, double* dz, ModelPoint position,
                          ModelPoint direction)
    {
        x[kPlacementPosition] = position.x, y[kPlacementPosition] = position.y, z[kPlacementPosition] = position.z;
        x[kPlacementDirection] = direction.x, y[kPlacementDirection] = direction.y,
        z[kPlacementDirection] = direction.z;
        for (int k = 0; k < kPlacementPointCount; ++k)
            dx[k] = dy[k] = dz[k] = 0.0;
    }

    static void PutCameraAt(ModelPoint position, ModelPoint direction)
    {
        PutPairAt(g_CameraX, g_CameraY, g_CameraZ, g_CameraOffsetX, g_CameraOffsetY, g_CameraOffsetZ, position,
                  direction);
    }

    // Static object 0 with its pair, yaw, size and points 1..n.
    static void AddStaticObject(ModelPoint position, ModelPoint direction, double yaw, double size,
                                const std::vector<ModelPoint>& points)
    {
        const int n = static_cast<int>(points.size());
        g_LastStaticObject = 0;
        g_StaticPointCount.Reallocate(1);
        g_StaticPointCount[0] = n;
        ReallocateStaticPointTables(n + 1, 1);
        for (int p = 1; p <= n; ++p) {
            g_StaticPointX[p][0] = points[p - 1].x;
            g_StaticPointY[p][0] = points[p - 1].y;
            g_StaticPointZ[p][0] = points[p - 1].z;
        }
        g_StaticPositionX[0] = position.x, g_StaticPositionY[0] = position.y, g_StaticPositionZ[0] = position.z;
        g_StaticDirectionX[0] = direction.x, g_StaticDirectionY[0] = direction.y, g_StaticDirectionZ[0] = direction.z;
        g_StaticPositionOffsetX[0] = g_StaticPositionOffsetY[0] = g_StaticPositionOffsetZ[0] = 0.0;
        g_StaticDirectionOffsetX[0] = g_StaticDirectionOffsetY[0] = g_StaticDirectionOffsetZ[0] = 0.0;
        g_StaticYaw[0] = yaw;
        g_StaticSizeCoefficient[0] = size;
    }

    static ModelPoint StaticPoint(int p) { return {g_StaticPointX[p][0], g_StaticPointY[p][0], g_StaticPointZ[p][0]}; }
    static ModelPoint StaticPosition() { return {g_StaticPositionX[0], g_StaticPositionY[0], g_StaticPositionZ[0]}; }
    static ModelPoint StaticDirection()
    {
        return {g_StaticDirectionX[0], g_StaticDirectionY[0], g_StaticDirectionZ[0]};
    }

    // Where a model point with its offsets is drawn.
    static CPoint Shown(double x, double y, double dx, double dy)
    {
        return CPoint(static_cast<int>(ScreenX(x, dx)), static_cast<int>(ScreenY(y, dy)));
    }

    void Mouse(platform::test::MouseAction action, CPoint p)
    {
        ASSERT_TRUE(dlg->m_DrawingRect.PtInRect(p)) << p.x << "," << p.y;
        platform::test::SendMouse(*dlg, action, p);
    }

    // A press at `from`, a move to `to` and the release there, as a hand does.
    void Drag(CPoint from, CPoint to)
    {
        using platform::test::MouseAction;
        Mouse(MouseAction::Move, from);
        Mouse(MouseAction::LeftDown, from);
        Mouse(MouseAction::Move, to);
        Mouse(MouseAction::LeftUp, to);
    }
};

inline void ExpectNear(const ModelPoint& actual, const ModelPoint& expected, const char* what)
{
    constexpr double kTolerance = 1e-9;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}
