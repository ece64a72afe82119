// The running main window with an empty scene and a known view: centre
// (kCx, kCy, 0), zoom 1, no pan, plane YX, parallel projection. Tests add the
// entities they look at; the one editor fixture empties the scene again, since the tables
// are shared by every test of the binary.
#pragma once

#include "MainWindowFixture.h"
#include "platform/GL.h"
#include "resources/EditorResources.h"
#include "shell/OrtavelDlg.h"
#include "shell/ViewTransform.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// One entity of the scene: its model coordinates and view offsets.
struct EntitySlot {
    std::string name;
    double *x, *y, *z, *dx, *dy, *dz;
    bool turnedByView;  // the view rotation rewrites its offsets
    bool mirrored;      // the perspective mirror moves its X
};

// Appends a point to the stream with zero offsets; g_PointIndex names it.
inline void AddDrawingPoint(double x, double y, double z)
{
    const int i = ++g_PointCount;
    g_PointX[i] = x;
    g_PointY[i] = y;
    g_PointZ[i] = z;
    g_PointViewOffsetX[i] = g_PointViewOffsetY[i] = g_PointViewOffsetZ[i] = 0.0;
    g_PointIndex = i;
}

// Appends a snap point with zero offsets; g_SnapPointIndex names it.
inline void AddSnapPoint(double x, double y, double z)
{
    const int k = ++g_SnapPointCount;
    g_SnapPointX[k] = x;
    g_SnapPointY[k] = y;
    g_SnapPointZ[k] = z;
    g_SnapPointOffsetX[k] = g_SnapPointOffsetY[k] = g_SnapPointOffsetZ[k] = 0.0;
    g_SnapPointIndex = k;
}

// A triangle still being drawn: its three points and no closing one.
inline void StartOpenTriangle()
{
    AddDrawingPoint(400, 300, 0);
    AddDrawingPoint(460, 300, 0);
    AddDrawingPoint(430, 350, 0);
    g_PolygonFirstX = 400, g_PolygonFirstY = 300, g_PolygonFirstZ = 0;
    g_PolygonInProgress = 1;
}

class ViewFixture : public MainWindowFixture {
protected:
    static constexpr double kCx = 400.0;
    static constexpr double kCy = 300.0;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        ResetModelAndTools();
        EmptyScene();
    }

    // The start-up of the window sets its own view; the tests want the plain one.
    static void EmptyScene()
    {
        ResetView();
        ResetPointStream();
        ResetEmbeddedObjects();
        g_ViewCenterX = kCx;
        g_ViewCenterY = kCy;
        g_ViewCenterZ = 0.0;
    }

    // Where the glyph's point k is drawn.
    static double DrawnGlyphX(int k) { return g_AxisGlyphX[k] - g_AxisGlyphShiftX[k]; }
    static double DrawnGlyphY(int k) { return g_AxisGlyphY[k] - g_AxisGlyphShiftY[k]; }
    static double DrawnGlyphZ(int k) { return g_AxisGlyphZ[k] - g_AxisGlyphShiftZ[k]; }

    // One entity in every group the view and the mirror visit, each at its own
    // whole-numbered place near the view centre, offsets zero.
    static std::vector<EntitySlot> AddOneOfEachEntity()
    {
        std::vector<EntitySlot> slots;
        auto add = [&](std::string name, double& x, double& y, double& z, double& dx, double& dy, double& dz,
                       bool turned = true, bool mirrored = true) {
            const double n = static_cast<double>(slots.size());
            x = kCx + 10.0 + n;
            y = kCy - 20.0 + 2.0 * n;
            z = 30.0 - 3.0 * n;
            dx = dy = dz = 0.0;
            slots.push_back({std::move(name), &x, &y, &z, &dx, &dy, &dz, turned, mirrored});
        };
        g_PointCount = 1;
        add("drawing point", g_PointX[1], g_PointY[1], g_PointZ[1], g_PointViewOffsetX[1], g_PointViewOffsetY[1],
            g_PointViewOffsetZ[1]);
        g_FlashPointSet = 1;
        add("flash point", g_FlashPointX, g_FlashPointY, g_FlashPointZ, g_FlashPointOffsetX, g_FlashPointOffsetY,
            g_FlashPointOffsetZ, true, false);
        g_LastViewBoxGroup = 0;
        g_LastViewBox[0] = 0;
        add("view-box viewpoint", g_ViewBoxGroupX[0], g_ViewBoxGroupY[0], g_ViewBoxGroupZ[0],
            g_ViewBoxGroupOffsetX[0], g_ViewBoxGroupOffsetY[0], g_ViewBoxGroupOffsetZ[0], true, false);
        add("view-box corner", g_ViewBoxCornerX[0][3][0], g_ViewBoxCornerY[0][3][0], g_ViewBoxCornerZ[0][3][0],
            g_ViewBoxCornerOffsetX[0][3][0], g_ViewBoxCornerOffsetY[0][3][0], g_ViewBoxCornerOffsetZ[0][3][0], true,
            false);
        g_SnapPointCount = 1;
        add("snap point", g_SnapPointX[1], g_SnapPointY[1], g_SnapPointZ[1], g_SnapPointOffsetX[1],
            g_SnapPointOffsetY[1], g_SnapPointOffsetZ[1]);
        g_LastLampIndex = 1;
        g_EditorLamp[0].Movable = 1;
        g_EditorLamp[1].Movable = 0;
        add("movable lamp", g_EditorLamp[0].X, g_EditorLamp[0].Y, g_EditorLamp[0].Z, g_EditorLamp[0].DX,
            g_EditorLamp[0].DY, g_EditorLamp[0].DZ);
        add("fixed lamp", g_EditorLamp[1].X, g_EditorLamp[1].Y, g_EditorLamp[1].Z, g_EditorLamp[1].DX,
            g_EditorLamp[1].DY, g_EditorLamp[1].DZ, false, true);
        for (int k = 0; k < kPlacementPointCount; ++k) {
            add("camera", g_CameraX[k], g_CameraY[k], g_CameraZ[k], g_CameraOffsetX[k], g_CameraOffsetY[k],
                g_CameraOffsetZ[k]);
            add("insertion point", g_InsertionX[k], g_InsertionY[k], g_InsertionZ[k], g_InsertionOffsetX[k],
                g_InsertionOffsetY[k], g_InsertionOffsetZ[k]);
            add("object camera", g_ObjectCameraX[k], g_ObjectCameraY[k], g_ObjectCameraZ[k], g_ObjectCameraOffsetX[k],
                g_ObjectCameraOffsetY[k], g_ObjectCameraOffsetZ[k]);
        }
        ReallocateControlledPointTables(1 + kControlledTableSpare);
        g_ControlledPointCount = 1;
        add("controlled point", g_ControlledPointX[1], g_ControlledPointY[1], g_ControlledPointZ[1],
            g_ControlledPointOffsetX[1], g_ControlledPointOffsetY[1], g_ControlledPointOffsetZ[1]);
        g_LastAutonomousObject = 0;
        g_AutonomousPointCount.Reallocate(1);
        g_AutonomousPointCount[0] = 1;
        ReallocateAutonomousPointTables(2, 1);
        add("autonomous point", g_AutonomousPointX[1][0], g_AutonomousPointY[1][0], g_AutonomousPointZ[1][0],
            g_AutonomousPointOffsetX[1][0], g_AutonomousPointOffsetY[1][0], g_AutonomousPointOffsetZ[1][0]);
        add("autonomous position", g_AutonomousPositionX[0], g_AutonomousPositionY[0], g_AutonomousPositionZ[0],
            g_AutonomousPositionOffsetX[0], g_AutonomousPositionOffsetY[0], g_AutonomousPositionOffsetZ[0]);
        add("autonomous direction", g_AutonomousDirectionX[0], g_AutonomousDirectionY[0], g_AutonomousDirectionZ[0],
            g_AutonomousDirectionOffsetX[0], g_AutonomousDirectionOffsetY[0], g_AutonomousDirectionOffsetZ[0]);
        g_BoundCount[0] = 1;
        add("bound end", g_BoundEndX[1][0], g_BoundEndY[1][0], g_BoundEndZ[1][0], g_BoundEndOffsetX[1][0],
            g_BoundEndOffsetY[1][0], g_BoundEndOffsetZ[1][0]);
        add("bound start", g_BoundStartX[1][0], g_BoundStartY[1][0], g_BoundStartZ[1][0], g_BoundStartOffsetX[1][0],
            g_BoundStartOffsetY[1][0], g_BoundStartOffsetZ[1][0]);
        g_LastStaticObject = 0;
        g_StaticPointCount.Reallocate(1);
        g_StaticPointCount[0] = 1;
        ReallocateStaticPointTables(2, 1);
        add("static point", g_StaticPointX[1][0], g_StaticPointY[1][0], g_StaticPointZ[1][0],
            g_StaticPointOffsetX[1][0], g_StaticPointOffsetY[1][0], g_StaticPointOffsetZ[1][0]);
        add("static position", g_StaticPositionX[0], g_StaticPositionY[0], g_StaticPositionZ[0],
            g_StaticPositionOffsetX[0], g_StaticPositionOffsetY[0], g_StaticPositionOffsetZ[0]);
        add("static direction", g_StaticDirectionX[0], g_StaticDirectionY[0], g_StaticDirectionZ[0],
            g_StaticDirectionOffsetX[0], g_StaticDirectionOffsetY[0], g_StaticDirectionOffsetZ[0]);
        g_LastJoint = 0;
        add("joint pivot", g_JointPivotX[0], g_JointPivotY[0], g_JointPivotZ[0], g_JointPivotOffsetX[0],
            g_JointPivotOffsetY[0], g_JointPivotOffsetZ[0]);
        add("joint handle", g_JointHandleX[0], g_JointHandleY[0], g_JointHandleZ[0], g_JointHandleOffsetX[0],
            g_JointHandleOffsetY[0], g_JointHandleOffsetZ[0]);
        g_LightSourceCount = 1;
        add("light source", g_LightSource[0].X, g_LightSource[0].Y, g_LightSource[0].Z, g_LightSource[0].DX,
            g_LightSource[0].DY, g_LightSource[0].DZ);
        add("origin marker", g_OriginMarkerX, g_OriginMarkerY, g_OriginMarkerZ, g_OriginMarkerOffsetX,
            g_OriginMarkerOffsetY, g_OriginMarkerOffsetZ);
        return slots;
    }

    ScriptedResponder responder;  // no view operation shows a box
};
