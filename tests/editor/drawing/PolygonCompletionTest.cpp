// Completing a polygon: fan triangles, colours, the mapping box, texture and
// cell coordinates, texture sharing, and polygons on a line handed silently
// to the deletion of the selection.
#include "PolygonStreamFixture.h"

#include "shell/TextureUpload.h"
#include "platform/GL.h"

#include <string>
#include <vector>

namespace {

// Texture and cell coordinates come out of divisions by extents and block sizes, so they are
// compared within this tolerance rather than exactly.
constexpr double kTol = 1e-9;
// A second picture path, different from kTextureBmp, so that a polygon textured from it must get
// its own texture name.
const std::string kQuartersBmp = (std::filesystem::path(ORTAVEL_FIXTURES) / "pictures/quarters_16x16.bmp").string();

class PolygonCompletionTest : public PolygonStreamFixture {};

// An expected pair of texture or cell coordinates for one point.
struct UV {
    double u, v;
};

// A closed polygon with only two corners makes no triangle. It is removed from the stream even
// with texture fill on, and the view offsets of the slots it held are cleared.
TEST_F(PolygonCompletionTest, TwoPointPolygonIsDroppedAndItsSlotsLoseTheirOffsets)
{
    AddClosedPolygon({{0, 0, 0}, {10, 0, 0}});
    // Offsets of 7 in slots 1 to 3 would leave the sums checked below non-zero if any slot kept
    // its offsets.
    for (int slot = 1; slot <= 3; ++slot)
        g_PointViewOffsetX[slot] = g_PointViewOffsetY[slot] = g_PointViewOffsetZ[slot] = 7.0;
    // A chosen picture and a pressed texture button check that the drop also happens on the
    // textured path.
    g_CurrentTexture = kTextureBmp;
    g_Palette.FillTextureButton = BUTTON_DOWN;

    dlg->FinishPolygon();

    EXPECT_EQ(g_PointCount, 0);
    EXPECT_EQ(g_TriangleCount, 0);
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(g_PointViewOffsetX[slot] + g_PointViewOffsetY[slot] + g_PointViewOffsetZ[slot], 0.0) << slot;
}

TEST_F(PolygonCompletionTest, FanAddsOneTrianglePerPointBeyondTheSecondEndingBeforeTheClosingPoint)
{
    struct Case {
        std::vector<Point3> points;
    };
    // Three, four and five corners, so the fan must give one, two and three triangles.
    const Case cases[] = {
        {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}},
        {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
        {{{0, 0, 0}, {10, 0, 0}, {15, 5, 0}, {10, 10, 0}, {0, 10, 0}}},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        // The earlier polygon pushes the new one past slot 1. The checks then show the fan's
        // indices are taken from the polygon's own first slot.
        AddClosedPolygon({{50, 50, 0}, {60, 50, 0}, {60, 60, 0}});  // an earlier polygon
        // Colour fill only, so no picture is needed for these polygons.
        g_CellsOnly = 1;
        dlg->FinishPolygon();
        const int before = g_TriangleCount;
        const int first = g_PointCount + 1;
        for (const Point3& p : c.points) {
            AddDrawingPoint(p.x, p.y, p.z);
            // Each corner is marked as not ending a polygon. Only the repeated first corner added
            // after the loop carries the end mark.
            g_PolygonEnd[g_PointCount] = 0;
        }
        AddDrawingPoint(c.points[0].x, c.points[0].y, c.points[0].z);
        g_PolygonEnd[g_PointCount] = 1;
        const int closing = g_PointCount;

        dlg->FinishPolygon();

        const int k = static_cast<int>(c.points.size());
        // One triangle per corner beyond the second, e.g. five corners give 5 - 2 = 3 triangles.
        ASSERT_EQ(g_TriangleCount - before, k - 2) << k << " points";
        for (int t = before; t < g_TriangleCount; ++t) {
            // A triangle names its polygon by the slot just before the polygon's first point. The
            // same index is used for g_PolygonTextured and the texture fields.
            EXPECT_EQ(g_TrianglePolygon[t], first - 1);
            EXPECT_EQ(g_TriangleA[t], first);
            EXPECT_EQ(g_TriangleC[t], g_TriangleB[t] + 1);
        }
        // The fan runs from (first, first + 1, first + 2) to the slot before the closing point.
        // For example, with four corners starting at slot 5 and the closing point at 9, the fan is
        // (5, 6, 7) and (5, 7, 8).
        EXPECT_EQ(g_TriangleB[before], first + 1);
        EXPECT_EQ(g_TriangleC[g_TriangleCount - 1], closing - 1) << k << " points";
    }
}

TEST_F(PolygonCompletionTest, GrowingTriangleListsKeepsTheEntriesInUse)
{
    // A list of capacity 2 filled with two marked entries. The polygon's two triangles then
    // overflow it and force a reallocation.
    ReallocateTriangleList(2);
    g_TriangleCount = 2;
    for (int t = 0; t < 2; ++t)
        g_TriangleA[t] = 100 + t, g_TriangleB[t] = 200 + t, g_TriangleC[t] = 300 + t, g_TrianglePolygon[t] = 400 + t;
    g_CellsOnly = 1;
    AddClosedPolygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});

    dlg->FinishPolygon();

    // After growing, the capacity is kFirstTriangleCapacity, and all four entries are counted.
    EXPECT_EQ(g_TriangleCapacity, kFirstTriangleCapacity);
    EXPECT_EQ(g_TriangleCount, 4);
    // Both entries written before the growth must be unchanged afterwards.
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(g_TriangleA[t], 100 + t);
        EXPECT_EQ(g_TriangleB[t], 200 + t);
        EXPECT_EQ(g_TriangleC[t], 300 + t);
        EXPECT_EQ(g_TrianglePolygon[t], 400 + t);
    }
}

TEST_F(PolygonCompletionTest, TextureCoordinatesFollowTheTwoLargestExtentsAndTheFlips)
{
    struct Case {
        const char* what;
        std::vector<Point3> points;
        int flipH, flipV;
        std::vector<UV> expected;
    };
    // u follows the larger of the two largest extents and v the other, with ties going to X over Y
    // and X over Z. Unflipped, v runs from 1 at the low edge to 0 at the high edge. For example,
    // the 20 by 10 wall gives (0, 1) at the origin and (1, 0) at (20, 10); flips of -1 mirror
    // both.
    const Case cases[] = {
        {"wall wider than high: u from X, v from Y",
         {{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {0, 10, 0}}, 1, 1, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {"square floor: u from X, v from Z",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 1, 1, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {"plane X = const: u from Z, v from Y",
         {{5, 0, 0}, {5, 0, 30}, {5, 10, 30}, {5, 10, 0}}, 1, 1, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {"both flipped",
         {{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {0, 10, 0}}, -1, -1, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
        {"square wall, ExtX = ExtY: u from X, v from Y",
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 1, 1, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {"three equal extents: u from X, v from Z",
         {{0, 0, 0}, {10, 0, 10}, {10, 10, 0}}, 1, 1, {{0, 1}, {1, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        g_CurrentTexture = kTextureBmp;
        g_TextureMapping.FlipHorizontal = c.flipH;
        g_TextureMapping.FlipVertical = c.flipV;
        const int first = g_PointCount + 1;
        for (const Point3& p : c.points)
            AddDrawingPoint(p.x, p.y, p.z);
        // The closing point repeats the first corner and carries the end mark that FinishPolygon
        // completes.
        AddDrawingPoint(c.points[0].x, c.points[0].y, c.points[0].z);
        g_PolygonEnd[g_PointCount] = 1;

        dlg->FinishPolygon();

        EXPECT_EQ(g_PolygonTextured[first - 1], 1) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(g_PointTexU[first + i], c.expected[i].u, kTol) << c.what << ", point " << i;
            EXPECT_NEAR(g_PointTexV[first + i], c.expected[i].v, kTol) << c.what << ", point " << i;
        }
    }
}

// A 256 x 128 rectangle in plane XY; its first corner is at the origin, its
// third at (256, 128).
TEST_F(PolygonCompletionTest, ReplicationAndFlipsOfA256By128RectangleScaleTextureCoordinatesButNotCells)
{
    struct Case {
        int replication;
        double blockWidth;
        int flipH, flipV;
        UV origin, far;
    };
    // Replication scales the texture coordinates. By size, u reaches 256 / 128 = 2, or 256 / 64 =
    // 4 for a block of 64, while v spans 1. By count, both reach 2. Flips swap which corner takes
    // the high values. None and undetermined give one copy, as does a block width of 0.
    const Case cases[] = {
        {REPLICATE_NONE, 128, 1, 1, {0, 1}, {1, 0}},
        {REPLICATE_NONE, 128, -1, -1, {1, 0}, {0, 1}},
        {REPLICATE_BY_COUNT, 128, 1, 1, {0, 2}, {2, 0}},
        {REPLICATE_BY_COUNT, 128, -1, 1, {2, 2}, {0, 0}},
        {REPLICATE_BY_COUNT, 128, 1, -1, {0, 0}, {2, 2}},
        {REPLICATE_BY_SIZE, 128, 1, 1, {0, 1}, {2, 0}},
        {REPLICATE_BY_SIZE, 128, -1, -1, {2, 0}, {0, 1}},
        {REPLICATE_BY_SIZE, 64, 1, 1, {0, 1}, {4, 0}},
        {REPLICATE_BY_SIZE, 0, 1, 1, {0, 1}, {1, 0}},  // a block of no size: one copy
        {REPLICATE_UNDETERMINED, 128, 1, 1, {0, 1}, {1, 0}},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        g_CurrentTexture = kTextureBmp;
        g_TextureMapping.Replication = c.replication;
        g_TextureMapping.BlockWidth = c.blockWidth;
        g_TextureMapping.FlipHorizontal = c.flipH;
        g_TextureMapping.FlipVertical = c.flipV;
        const int first = AddClosedPolygon({{0, 0, 0}, {256, 0, 0}, {256, 128, 0}, {0, 128, 0}});

        dlg->FinishPolygon();

        // The case's settings, spelled out in each failure message.
        const std::string what = "replication " + std::to_string(c.replication) + " block " +
                                 std::to_string(c.blockWidth) + " flips " + std::to_string(c.flipH) + "," +
                                 std::to_string(c.flipV);
        EXPECT_NEAR(g_PointTexU[first], c.origin.u, kTol) << what;
        EXPECT_NEAR(g_PointTexV[first], c.origin.v, kTol) << what;
        EXPECT_NEAR(g_PointTexU[first + 2], c.far.u, kTol) << what;
        EXPECT_NEAR(g_PointTexV[first + 2], c.far.v, kTol) << what;
        // Cells count 10 units whatever the replication, so the first and third corners together
        // span 256 / 10 = 25.6 across and 128 / 10 = 12.8 down. The sum holds whichever corner a
        // flip puts at 0.
        EXPECT_NEAR(g_PointCellU[first + 2] + g_PointCellU[first], 25.6, kTol) << "cells count 10 units, " << what;
        EXPECT_NEAR(g_PointCellV[first + 2] + g_PointCellV[first], 12.8, kTol) << "cells count 10 units, " << what;
    }
}

TEST_F(PolygonCompletionTest, ColourFillComputesOnlyCellsAndAsksForNoTexture)
{
    g_CellsOnly = 1;
    const int first = AddClosedPolygon({{0, 0, 0}, {30, 0, 0}, {30, 20, 0}, {0, 20, 0}});
    // Texture coordinates of -1 show whether colour fill leaves them untouched.
    for (int slot = first; slot < first + 4; ++slot)
        g_PointTexU[slot] = -1.0;

    dlg->FinishPolygon();  // no box: the responder has nothing queued

    // A 30 by 20 rectangle spans 3 by 2 cells, with v at 2 along y = 0 and at 0 along y = 20.
    const UV expected[] = {{0, 2}, {3, 2}, {3, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(g_PointCellU[first + i], expected[i].u, kTol) << i;
        EXPECT_NEAR(g_PointCellV[first + i], expected[i].v, kTol) << i;
        EXPECT_EQ(g_PointTexU[first + i], -1.0) << i;
    }
    EXPECT_EQ(g_PolygonTextured[first - 1], 0);
    EXPECT_EQ(g_LoadedTextureCount, 0);
}

// With no picture chosen the user is told and offered the file dialog: a
// cancel leaves the polygon as drawn, a choice textures it at once.
TEST_F(PolygonCompletionTest, TexturedPolygonWithoutChosenPictureAsksForOne)
{
    struct Case {
        std::string chosen;  // empty: the dialog is cancelled
        int count, triangles, textured;
        double red;
    };
    // A cancel leaves the three corners and the closing point, with no triangle and red 0. A
    // chosen picture gives one textured triangle drawn in white, red 1.
    const Case cases[] = {{"", 4, 0, 0, 0.0}, {kTextureBmp, 4, 1, 1, 1.0}};
    for (const Case& c : cases) {
        ResetDrawingState();
        // The stop box is answered with OK before the file dialog is expected.
        responder.ExpectMessageBox("Не выбран рисунок для текстуры. Выберите BMP файл.", IDOK, MB_ICONSTOP);
        if (c.chosen.empty())
            responder.ExpectFileDialogCancel();
        else
            responder.ExpectFileDialog(c.chosen);
        const int first = AddClosedPolygon({{0, 0, 0}, {30, 0, 0}, {30, 20, 0}});

        dlg->FinishPolygon();

        EXPECT_EQ(g_PointCount, c.count) << c.chosen;
        EXPECT_EQ(g_TriangleCount, c.triangles) << c.chosen;
        EXPECT_EQ(g_PolygonTextured[first - 1], c.textured) << c.chosen;
        EXPECT_EQ(g_PointColorR[first], c.red) << c.chosen;
        // A cancel leaves g_CurrentTexture at NoTextureSentinel; a choice stores the chosen path.
        EXPECT_EQ(g_CurrentTexture, c.chosen.empty() ? NoTextureSentinel : c.chosen);
    }
}

TEST_F(PolygonCompletionTest, ColoursOfThePolygon)
{
    struct Case {
        const char* what;
        double blend;
        int useDrawingColor, useCurrentColor, cellsOnly;
        double expectedRed;
    };
    const double kPreset = 0.25;   // what the points held before
    const double kDrawing = 0.75;  // the drawing colour's red
    // A textured polygon turns white unless it uses the drawing colour. A colour-key blend on the
    // first point keeps the preset colour. Colour fill takes the drawing colour only when the
    // current colour is on.
    const Case cases[] = {
        {"textured: white", 1.0, 0, 0, 0, 1.0},
        {"textured with the drawing colour", 1.0, 1, 1, 0, kDrawing},
        {"colour-key polygon keeps its colour", kColorKeyBlend, 0, 0, 0, kPreset},
        {"colour fill with the current colour", 1.0, 0, 1, 1, kDrawing},
        {"colour fill keeps its colour", 1.0, 0, 0, 1, kPreset},
    };
    for (const Case& c : cases) {
        ResetDrawingState();
        g_CurrentTexture = kTextureBmp;
        g_DrawingColorR = kDrawing;
        g_TextureMapping.UseDrawingColor = c.useDrawingColor;
        g_UseCurrentColor = c.useCurrentColor;
        g_CellsOnly = c.cellsOnly;
        const int first = AddClosedPolygon({{0, 0, 0}, {30, 0, 0}, {30, 20, 0}});
        // The slot before the polygon is seeded too, and the expectations below hold for it as
        // well as for the three corners and the closing point.
        for (int slot = first - 1; slot <= first + 3; ++slot)
            g_PointColorR[slot] = kPreset;
        g_PointBlend[first] = c.blend;

        dlg->FinishPolygon();

        for (int slot = first - 1; slot <= first + 3; ++slot)
            EXPECT_EQ(g_PointColorR[slot], c.expectedRed) << c.what << ", slot " << slot;
    }
}

TEST_F(PolygonCompletionTest, MappingBoxUsesDisplayedCoordinatesOnlyForScreenPositioning)
{
    struct Case {
        int positioning;
        double minX, maxX;
    };
    // Screen positioning measures the box from the displayed coordinates, x minus the view offset:
    // 0 - 5 = -5 and 30 - 5 = 25. The XY and XZ positionings keep 0 and 30. The extents are 30, 20
    // and 0 in every case.
    const Case cases[] = {{POSITION_SCREEN, -5.0, 25.0}, {POSITION_XY, 0.0, 30.0}, {POSITION_XZ, 0.0, 30.0}};
    for (const Case& c : cases) {
        ResetDrawingState();
        g_CellsOnly = 1;
        g_TextureMapping.Positioning = c.positioning;
        const int first = AddClosedPolygon({{0, 0, 0}, {30, 0, 0}, {30, 20, 0}});
        for (int slot = first; slot < first + 3; ++slot)
            g_PointViewOffsetX[slot] = 5.0;

        dlg->FinishPolygon();

        EXPECT_EQ(g_MappingBounds.MinX, c.minX) << c.positioning;
        EXPECT_EQ(g_MappingBounds.MaxX, c.maxX) << c.positioning;
        EXPECT_EQ(g_MappingExtent.X, 30.0);
        EXPECT_EQ(g_MappingExtent.Y, 20.0);
        EXPECT_EQ(g_MappingExtent.Z, 0.0);
    }
}

TEST_F(PolygonCompletionTest, PolygonsOfOnePathShareOneTextureName)
{
    g_CurrentTexture = kTextureBmp;
    const int a = AddClosedPolygon({{0, 0, 0}, {30, 0, 0}, {30, 20, 0}});
    dlg->FinishPolygon();
    const int b = AddClosedPolygon({{100, 0, 0}, {130, 0, 0}, {130, 20, 0}});
    dlg->FinishPolygon();

    ASSERT_EQ(g_PolygonTextured[a - 1], 1);
    ASSERT_EQ(g_PolygonTextured[b - 1], 1);
    // A texture name of 0 would mean none was made, so the first polygon must have a real one.
    EXPECT_NE(g_PolygonTextureId[a - 1], 0u);
    EXPECT_EQ(g_PolygonTextureId[b - 1], g_PolygonTextureId[a - 1]);
    EXPECT_EQ(g_PolygonTexture[b - 1], kTextureBmp);
    // Two polygons from one path load the picture once.
    EXPECT_EQ(g_LoadedTextureCount, 1);

    g_CurrentTexture = kQuartersBmp;
    const int c = AddClosedPolygon({{200, 0, 0}, {230, 0, 0}, {230, 20, 0}});
    dlg->FinishPolygon();
    EXPECT_NE(g_PolygonTextureId[c - 1], g_PolygonTextureId[a - 1]) << "another path, another name";
    EXPECT_EQ(g_LoadedTextureCount, 2);
}

// A picture that cannot be read makes no texture name and uploads nothing:
// the texture bound before keeps its one-texel image.
TEST_F(PolygonCompletionTest, UnreadablePictureLeavesPolygonsUntexturedAndUploadsNothing)
{
    const std::string kNotAPicture = (std::filesystem::path(ORTAVEL_FIXTURES) / "pictures/not_an_image.bmp").string();
    // A texture made and filled here, so that any upload or rebinding by FinishPolygon would show
    // in its binding or width.
    GLuint probe = 0;
    glGenTextures(1, &probe);
    const unsigned char texel[3] = {9, 9, 9};
    for (const std::string& path : {kMissingBmp, kNotAPicture}) {
        ResetDrawingState();
        glBindTexture(GL_TEXTURE_2D, probe);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
        // The read failure box is expected twice, once for each of the two polygons finished
        // below.
        responder.ExpectMessageBox("Failed to open DIB file", IDOK);
        responder.ExpectMessageBox("Failed to open DIB file", IDOK);
        g_CurrentTexture = path;
        const int a = AddClosedPolygon({{0, 0, 0}, {30, 0, 0}, {30, 20, 0}});
        dlg->FinishPolygon();
        const int b = AddClosedPolygon({{100, 0, 0}, {130, 0, 0}, {130, 20, 0}});
        dlg->FinishPolygon();

        for (int slot : {a - 1, b - 1}) {
            EXPECT_EQ(g_PolygonTextured[slot], 0) << path << " slot " << slot;
            EXPECT_EQ(g_PolygonTextureId[slot], 0u) << path << " slot " << slot;
            EXPECT_TRUE(g_PolygonTexture[slot].empty()) << path << " slot " << slot;
        }
        EXPECT_EQ(g_LoadedTextureCount, 0) << path;
        GLint bound = 0, width = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        // The bound texture is still the probe and still one texel wide, so nothing was uploaded
        // over it.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(static_cast<GLuint>(bound), probe) << path;
        EXPECT_EQ(width, 1) << path;
    }
    glDeleteTextures(1, &probe);
}

TEST_F(PolygonCompletionTest, ReappliedMappingKeepsTheTextureAndRestoresTheSavedSettings)
{
    g_ReapplySavedMapping = 1;  // no prompt although no texture is chosen
    // The saved fields in the order the checks below read them: replication, counts across and
    // down, block width and height.
    g_SavedTextureMapping = {REPLICATE_BY_SIZE, 3.0, 4.0, 64.0, 32.0};
    g_TextureMapping.Replication = REPLICATE_BY_COUNT;
    const int first = AddClosedPolygon({{0, 0, 0}, {30, 0, 0}, {30, 20, 0}});
    // The polygon is already textured with name 77. Reapplying must keep that name and load no
    // picture.
    g_PolygonTextured[first - 1] = 1;
    g_PolygonTextureId[first - 1] = 77;

    dlg->FinishPolygon();

    EXPECT_EQ(g_TextureMapping.Replication, REPLICATE_BY_SIZE);
    EXPECT_EQ(g_TextureMapping.CountAcross, 3.0);
    EXPECT_EQ(g_TextureMapping.CountDown, 4.0);
    EXPECT_EQ(g_TextureMapping.BlockWidth, 64.0);
    EXPECT_EQ(g_TextureMapping.BlockHeight, 32.0);
    EXPECT_EQ(g_PolygonTextureId[first - 1], 77u);
    EXPECT_EQ(g_LoadedTextureCount, 0);
}

// A polygon on a line is deleted without a box; the user's own marks come
// back as they were and the confirmation is switched on again.
TEST_F(PolygonCompletionTest, PolygonOnALineIsDeletedSilentlyKeepingTheUsersSelection)
{
    const int kept = AddClosedPolygon({{0, 0, 0}, {30, 0, 0}, {30, 20, 0}});
    // The user's marks cover the slot before the kept polygon and its three corners.
    for (int slot = kept - 1; slot < kept + 3; ++slot)
        g_PolygonSelected[slot] = MARK_SELECTED;
    g_PointSelected[kept] = MARK_SELECTED;
    const int keptClosing = g_PointCount;
    g_CurrentTexture = kTextureBmp;
    // All three corners lie on one line parallel to Z.
    const int line = AddClosedPolygon({{5, 5, 0}, {5, 5, 10}, {5, 5, 40}});
    const int closing = g_PointCount;

    dlg->FinishPolygon();  // the fixture fails on any box

    // The line's slots are given up, so the count returns to the kept polygon's closing point,
    // which keeps its end mark.
    EXPECT_EQ(g_PointCount, keptClosing);
    EXPECT_EQ(g_PolygonEnd[keptClosing], 1);
    for (int slot = line; slot <= closing; ++slot)
        EXPECT_EQ(g_PolygonEnd[slot], 0) << "vacated slot " << slot;
    for (int slot = kept - 1; slot < kept + 3; ++slot)
        EXPECT_EQ(g_PolygonSelected[slot], MARK_SELECTED) << "user's slot " << slot;
    EXPECT_EQ(g_PointSelected[kept], MARK_SELECTED);
    EXPECT_EQ(g_AnyPolygonSelected, 1);
    EXPECT_EQ(g_AnyPointSelected, 1);
    EXPECT_EQ(g_ConfirmDelete, 1);
    // keptClosing is the slot that indexed the line polygon's flags, and it is left untextured.
    EXPECT_EQ(g_PolygonTextured[keptClosing], 0);
    EXPECT_EQ(g_LoadedTextureCount, 0);
}

TEST_F(PolygonCompletionTest, InnerPolygonOnALineLeavesTheCallersSavedCountRight)
{
    g_CurrentTexture = kTextureBmp;
    // With an empty stream, the line takes slots 1 to 4 and so inner = 4. The triangle then takes
    // slots 5 to 8.
    AddClosedPolygon({{5, 5, 0}, {5, 5, 10}, {5, 5, 40}});
    const int inner = g_PointCount;
    AddClosedPolygon({{0, 0, 0}, {30, 0, 0}, {30, 20, 0}});
    // The caller's saved count is 8 here. Removing the line must bring it down by four to match
    // the new count.
    g_SavedPointCount = g_PointCount;
    g_PointCount = inner;
    g_FinishInnerPolygon = 1;

    dlg->FinishPolygon();

    EXPECT_EQ(g_FinishInnerPolygon, 0);
    EXPECT_EQ(g_SavedPointCount, g_PointCount);
    EXPECT_EQ(g_PointCount, inner);  // the triangle moved down into the line's slots
    // The triangle's second corner, (30, 0, 0), now lies in slot 2.
    EXPECT_EQ(g_PointX[2], 30.0);
    EXPECT_EQ(g_TriangleCount, 1);
    EXPECT_EQ(g_TrianglePolygon[0], 0);
}

// Re-mapping a polygon in the middle of the stream: its coordinates follow
// the new mapping, its fan is in the list once, and the count comes back.
TEST_F(PolygonCompletionTest, RemappingAPolygonInPlaceKeepsItsFanOnceAndTheCount)
{
    g_CurrentTexture = kTextureBmp;
    // A four-corner rectangle plus its closing point, so inner below is that closing point's slot.
    const int first = AddClosedPolygon({{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {0, 10, 0}});
    dlg->FinishPolygon();
    const int inner = g_PointCount;
    AddClosedPolygon({{100, 0, 0}, {130, 0, 0}, {130, 20, 0}});
    dlg->FinishPolygon();
    const int triangles = g_TriangleCount;
    const int count = g_PointCount;

    g_TextureMapping.FlipHorizontal = -1;
    // Finishing the first polygon in place, the way a caller does: save the count, point it at the
    // polygon's closing slot, set the inner flag, then restore the count.
    g_SavedPointCount = g_PointCount;
    g_PointCount = inner;
    g_FinishInnerPolygon = 1;
    dlg->FinishPolygon();
    g_FinishInnerPolygon = 0;
    g_PointCount = g_SavedPointCount;

    EXPECT_EQ(g_PointCount, count);
    EXPECT_EQ(g_TriangleCount, triangles);
    // Flipped horizontally, the first corner's u moves from 0 to 1.
    EXPECT_NEAR(g_PointTexU[first], 1.0, kTol);
    EXPECT_EQ(g_LoadedTextureCount, 1) << "the path's texture is shared, not loaded again";
}

}  // namespace
