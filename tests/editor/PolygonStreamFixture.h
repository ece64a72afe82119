// The running main window with an empty point stream, no polygon open and the completion
// settings at their start values: no texture chosen, stretched mapping,
// plain material, colour fill, an empty triangle list.
#pragma once

#include "ViewFixture.h"

#include "drawing/ConstrainedSide.h"
#include "materials/TextureUpload.h"

#include <filesystem>
#include <initializer_list>
#include <vector>

struct Point3 {
    double x, y, z;
};

inline const std::string kTextureBmp = (std::filesystem::path(ORTAVEL_FIXTURES) / "rgb24_3x2.bmp").string();
inline const std::string kMissingBmp = (std::filesystem::path(ORTAVEL_FIXTURES) / "no_such_picture.bmp").string();

class PolygonStreamFixture : public ViewFixture {
protected:
    // Slots a test may touch; they are cleared before and after each test.
    static constexpr int kTouchedSlots = 64;

    void SetUp() override
    {
        ViewFixture::SetUp();
        m_Kept = KeptSettings::Take();
        ResetDrawingState();
    }

    void TearDown() override
    {
        ResetDrawingState();
        m_Kept.Restore();
        ViewFixture::TearDown();
    }

    // Settings other tests of the binary may rely on, put back afterwards.
    struct KeptSettings {
        double colorR, colorG, colorB;
        int documentKind, bindJoint, tool, undoKind, undoAvailable;
        static KeptSettings Take()
        {
            return {g_DrawingColorR, g_DrawingColorG, g_DrawingColorB, g_DocumentKind,
                    g_BindJoint,     g_CurrentTool,   g_UndoKind,      g_UndoAvailable};
        }
        void Restore() const
        {
            g_DrawingColorR = colorR, g_DrawingColorG = colorG, g_DrawingColorB = colorB;
            g_DocumentKind = documentKind, g_BindJoint = bindJoint, g_CurrentTool = tool;
            g_UndoKind = undoKind, g_UndoAvailable = undoAvailable;
        }
    };
    KeptSettings m_Kept{};

    // Empties slots [from, to) of every per-slot table.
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

    static void ResetDrawingState()
    {
        ClearSlots(0, kTouchedSlots);
        g_PointCount = 0;
        g_PolygonInProgress = 0;
        g_PolygonEnd[0] = 1;
        g_TriangleCount = 0;
        ReallocateTriangleList(0);
        g_TriangleA.Free(), g_TriangleB.Free(), g_TriangleC.Free(), g_TrianglePolygon.Free();
        g_TriangleCapacity = 0;
        g_CurrentTexture = NoTextureSentinel;
        g_TextureMapping = TextureMapping{};
        g_SavedTextureMapping = SavedTextureMapping{};
        g_Material = Material{};
        g_CellsOnly = g_ReapplySavedMapping = g_UseCurrentColor = g_FinishInnerPolygon = 0;
        g_SavedPointCount = 0;
        g_FanListsEnabled = 1;
        g_ConfirmDelete = 1;
        g_AnyPolygonSelected = g_AnyPointSelected = 0;
        g_ShowTextureCells = 0;
        g_LoadedTextureCount = 0;
        g_DrawingColorR = g_DrawingColorG = g_DrawingColorB = 0.0;
        g_DocumentKind = DOC_PROJECT;
        g_BindJoint = kNoJoint;
        g_NeutralPointCount = 0;
        g_SnapActive = 0;
        g_SnapTargetX = g_SnapTargetY = g_SnapTargetZ = 0.0;
        g_SnapTargetOffsetX = g_SnapTargetOffsetY = g_SnapTargetOffsetZ = 0.0;
        g_DimensionFixedMask = 0;
        g_PolygonStartedOnSnap = g_ClosePolygonNow = g_SuppressPointRedraw = 0;
        g_PolygonFirstX = g_PolygonFirstY = g_PolygonFirstZ = 0.0;
        g_PolygonFirstOffsetX = g_PolygonFirstOffsetY = g_PolygonFirstOffsetZ = 0.0;
        g_CurrentTool = TOOL_POLYGON;
        g_UndoAvailable = 0;
        g_UndoKind = 0;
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
