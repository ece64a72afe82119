// The running main window with an empty point stream, no polygon open and the completion
// settings at their start values: no texture chosen, stretched mapping,
// plain material, colour fill, an empty triangle list.
#pragma once

#include "ViewFixture.h"

#include "drawing/ConstrainedSide.h"
#include "shell/TextureUpload.h"

#include <filesystem>
#include <initializer_list>
#include <vector>

struct Point3 {
    double x, y, z;
};

inline const std::string kTextureBmp = (std::filesystem::path(ORTAVEL_FIXTURES) / "pictures/rgb24_3x2.bmp").string();
inline const std::string kMissingBmp = (std::filesystem::path(ORTAVEL_FIXTURES) / "no_such_picture.bmp").string();

class PolygonStreamFixture : public ViewFixture {
protected:
    // Slots a test may touch; each test starts with them empty and unbound.
    static constexpr int kTouchedSlots = 64;

    void SetUp() override
    {
        ViewFixture::SetUp();
        ResetDrawingState();
    }

    // Every pixel of the drawing area, row by row, as the window shows it.
    std::vector<COLORREF> DrawingAreaPixels()
    {
        std::vector<COLORREF> pixels;
        const CRect& area = dlg->m_DrawingRect;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                pixels.push_back(dlg->GetSurface()->PixelAt(x, y));
        return pixels;
    }

    // Empties slots [from, to) of every per-slot table, unbound from joints.
    static void ClearSlots(int from, int to)
    {
        for (int slot = from; slot < to; ++slot) {
            g_PolygonEnd[slot] = 0;
            g_PointViewOffsetX[slot] = g_PointViewOffsetY[slot] = g_PointViewOffsetZ[slot] = 0.0;
            g_PointColorR[slot] = g_PointColorG[slot] = g_PointColorB[slot] = 0.0;
            g_PointBlend[slot] = 0.0;
            g_PointTexU[slot] = g_PointTexV[slot] = g_PointCellU[slot] = g_PointCellV[slot] = 0.0;
            g_PointSelected[slot] = g_PolygonSelected[slot] = MARK_NONE;
            g_PointJoint[slot] = kNoJoint;
            g_PolygonTextured[slot] = 0;
            g_PolygonTexture[slot].clear();
            g_PolygonTextureId[slot] = 0;
            g_PolygonImage[slot] = nullptr;
            g_NeutralSnapshotX[slot] = g_NeutralSnapshotY[slot] = g_NeutralSnapshotZ[slot] = 0.0;
        }
    }

    // An empty stream and the completion settings at their start values, with
    // what these tests draw on: a black drawing colour, the polygon tool,
    // slot 0 closing the empty run before the first polygon.
    static void ResetDrawingState()
    {
        ResetPointStream();
        ResetCompletionSettings();
        ResetSnapping();
        ClearSlots(0, kTouchedSlots);
        g_PolygonEnd[0] = 1;
        g_DrawingColorR = g_DrawingColorG = g_DrawingColorB = 0.0;
        g_DocumentKind = DOC_PROJECT;
        g_BindJoint = kNoJoint;
        g_DimensionFixedMask = 0;
        g_ConfirmDelete = 1;
        g_CurrentTool = TOOL_POLYGON;
        g_UndoAvailable = 0;
        g_UndoKind = 0;
        g_PolygonStartedOnSnap = g_ClosePolygonNow = g_SuppressPointRedraw = 0;
    }

public:
    // Building and selecting polygons, for the tests and their helpers.

    // Marks the polygon whose first point is `first` as selected, as a frame
    // selection does: its attribute slot and every slot before its closing point.
    static void SelectPolygon(int first)
    {
        g_PolygonSelected[first - 1] = MARK_SELECTED;
        for (int slot = first; g_PolygonEnd[slot] != 1; ++slot)
            g_PolygonSelected[slot] = MARK_SELECTED;
        g_AnyPolygonSelected = 1;
    }

    // The slots 0..g_PointCount whose mark in `marks` is `marked`.
    static std::vector<int> SlotsMarked(const int* marks, int marked = MARK_SELECTED)
    {
        std::vector<int> slots;
        for (int slot = 0; slot <= g_PointCount; ++slot)
            if (marks[slot] == marked)
                slots.push_back(slot);
        return slots;
    }

    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> slots;
        for (int slot = from; slot <= to; ++slot)
            slots.push_back(slot);
        return slots;
    }

    // Appends a closed polygon the way drawing leaves it: its points, then
    // the closing copy of the first. Returns the first point's slot.
    static int AddClosedPolygon(const std::vector<Point3>& points)
    {
        const int first = g_PointCount + 1;
        for (const Point3& p : points) {
            AddDrawingPoint(p.x, p.y, p.z);
            g_PolygonEnd[g_PointCount] = 0;
        }
        AddDrawingPoint(points.front().x, points.front().y, points.front().z);
        g_PolygonEnd[g_PointCount] = 1;
        return first;
    }
    static int AddClosedPolygon(std::initializer_list<Point3> points)
    {
        return AddClosedPolygon(std::vector<Point3>(points));
    }
};
