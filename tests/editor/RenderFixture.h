// The running main window with an empty drawing, a plain view (zoom 1, no
// offsets, no pan) and the display switches at their start values, plus a
// builder for drawing polygons. Closing empties the drawing again, since
// the tables are shared by every test of the binary.
#pragma once

#include "MainWindowFixture.h"
#include "platform/GL.h"
#include "resources/EditorResources.h"
#include "shell/OrtavelDlg.h"
#include "shell/SceneRenderer.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct Corner {
    double x, y, z;
};

// One polygon of the drawing: its corners (the closing copy is added) and
// the attributes the renderer reads.
struct PolygonSpec {
    std::vector<Corner> corners;
    double r = 1.0, g = 1.0, b = 1.0;
    int transparent = 0;
    double blend = 0.0;
    int textured = 0;
    unsigned int texture = 0;
    int selected = 0;  // polygon mark
    int hidden = 0;    // polygon mark
};

class RenderFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        ResetScene();
    }

    static void ResetScene()
    {
        ResetModelAndTools();
        // The axes glyph sits at the view centre, where the tests draw.
        g_Palette.ShowAxesButton = BUTTON_UP;
        g_ShowHiddenPolygons = 0;
    }

    // Appends the polygon and returns its first point's slot.
    static int AddPolygon(const PolygonSpec& polygon)
    {
        const int attribute = g_PointCount;
        const int first = attribute + 1;
        g_PolygonTextured[attribute] = polygon.textured;
        g_PolygonTextureId[attribute] = polygon.texture;
        g_PolygonTransparent[attribute] = polygon.transparent;
        int corner = 0;
        for (const Corner& c : polygon.corners)
            AddPoint(c, polygon, corner++);
        AddPoint(polygon.corners.front(), polygon, 0);
        g_PolygonEnd[g_PointCount] = 1;
        for (int i = attribute; i < g_PointCount; ++i) {
            g_PolygonSelected[i] = polygon.selected;
            g_PolygonHidden[i] = polygon.hidden;
        }
        return first;
    }

    // An axis-aligned square in plane YX at depth 0.
    static std::vector<Corner> Square(double left, double top, double size)
    {
        return {{left, top, 0}, {left + size, top, 0}, {left + size, top + size, 0}, {left, top + size, 0}};
    }

    COLORREF SurfacePixel(int x, int y) { return dlg->GetSurface()->PixelAt(x, y); }

    ScriptedResponder responder;  // nothing here shows a box

private:
    static void SetColor(float (&color)[3], float r, float g, float b)
    {
        color[0] = r;
        color[1] = g;
        color[2] = b;
    }
    static void AddPoint(const Corner& c, const PolygonSpec& polygon, int corner)
    {
        const int i = ++g_PointCount;
        g_PointX[i] = c.x;
        g_PointY[i] = c.y;
        g_PointZ[i] = c.z;
        g_PolygonEnd[i] = 0;
        g_PointColorR[i] = polygon.r;
        g_PointColorG[i] = polygon.g;
        g_PointColorB[i] = polygon.b;
        g_PointBlend[i] = polygon.blend;
        // Texture and cell coordinates differ per corner, so a test sees which pair was sent.
        g_PointTexU[i] = 0.25 * corner;
        g_PointTexV[i] = 0.5 + 0.125 * corner;
        g_PointCellU[i] = 10.0 + corner;
        g_PointCellV[i] = 20.0 + corner;
        g_PointSelected[i] = 0;
    }
};
