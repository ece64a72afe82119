// The scene model's start state, the smallest size of the embedded objects'
// heap tables and their growth, the start-up view geometry and the triangle
// lists' growth.
#include "shell/SceneModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Start values. Other tests in this program drive the main window and change
// the globals, so the values are read once before any test runs (a global
// test environment) and the test compares that snapshot.

struct NumberStart {
    // Printed with a failing comparison.
    const char* name;
    // Reads the global as a double, so ints, enums and floats share one table.
    std::function<double()> read;
    double expected;
};

struct TextStart {
    const char* name;
    std::function<std::string()> read;
    std::string expected;
};

// Read once by StartSnapshot before any test; the snapshot keeps values by index, so it follows
// this order.
const std::vector<NumberStart> kNumberStarts = {
    {"g_DocumentKind", [] { return g_DocumentKind; }, DOC_PROJECT},
    {"g_PreviousDocumentKind", [] { return g_PreviousDocumentKind; }, DOC_PROJECT},
    {"g_CurrentTool", [] { return g_CurrentTool; }, TOOL_POLYGON},
    {"g_ViewTool", [] { return g_ViewTool; }, VIEW_MOVE_AXES},
    {"g_DrawingPlane", [] { return g_DrawingPlane; }, PLANE_YX},
    {"g_LeftDragState", [] { return g_LeftDragState; }, DRAG_NONE},
    {"g_RightDragState", [] { return g_RightDragState; }, DRAG_NONE},
    {"g_Zoom", [] { return g_Zoom; }, 1.0},
    {"g_DrawingColorR", [] { return g_DrawingColorR; }, 0.5},
    {"g_DrawingColorG", [] { return g_DrawingColorG; }, 0.5},
    {"g_DrawingColorB", [] { return g_DrawingColorB; }, 0.0},
    {"g_TriangulationColor[2]", [] { return g_TriangulationColor[2]; }, 0.63f},
    {"g_ToolbarHeight", [] { return g_ToolbarHeight; }, 75},
    {"g_DimensionPanelShown", [] { return g_DimensionPanelShown; }, 1},
    {"g_ShowHiddenPolygons", [] { return g_ShowHiddenPolygons; }, 1},
    {"g_ConfirmDelete", [] { return g_ConfirmDelete; }, 1},
    {"g_ShapeSegments", [] { return g_ShapeSegments; }, 12},
    {"g_BindJoint", [] { return g_BindJoint; }, -10},
    {"g_SkeletonAtNeutral", [] { return g_SkeletonAtNeutral; }, 1},
    {"g_HoveredPolygon", [] { return g_HoveredPolygon; }, -1},
    {"g_EdgeHoverPolygon", [] { return g_EdgeHoverPolygon; }, -2},
    {"g_HandleOwner", [] { return g_HandleOwner; }, -5},
    {"g_MirrorMinX", [] { return g_MirrorMinX; }, 999999.0},
    {"g_MirrorMaxZ", [] { return g_MirrorMaxZ; }, -999999.0},
    {"g_RedrawAfterReproject", [] { return g_RedrawAfterReproject; }, 1},
    {"g_DegToRad * 180", [] { return g_DegToRad * 180.0; }, 3.14159265358979},
    {"g_LastAutonomousObject", [] { return g_LastAutonomousObject; }, -1},
    {"g_LastStaticObject", [] { return g_LastStaticObject; }, -1},
    {"g_ControlledLastJoint", [] { return g_ControlledLastJoint; }, -1},
    {"g_ControlledPointX size", [] { return g_ControlledPointX.Size(); }, 1},
    {"g_LastJoint", [] { return g_LastJoint; }, -1},
    {"g_SelectedLightSource", [] { return g_SelectedLightSource; }, -1},
    {"g_LastViewBoxGroup", [] { return g_LastViewBoxGroup; }, -1},
    {"g_LastViewBox[19]", [] { return g_LastViewBox[19]; }, -1},
    {"g_PoseFrequency[19][6]", [] { return g_PoseFrequency[19][6]; }, 10.0},
    {"g_AutonomousHideBeyond[49]", [] { return g_AutonomousHideBeyond[49]; }, 300.0},
    {"g_AutonomousWallOwner[0]", [] { return g_AutonomousWallOwner[0]; }, -1},
    {"g_AutonomousAttackDistance[0]", [] { return g_AutonomousAttackDistance[0]; }, 20.0},
    {"g_LightSource[29].Range", [] { return g_LightSource[29].Range; }, 1000.0},
    {"g_LightmapPadding", [] { return g_LightmapPadding; }, 1},
    {"g_ShowLightmap", [] { return g_ShowLightmap; }, 1},
    {"g_Palette.PolygonToolButton", [] { return g_Palette.PolygonToolButton; }, BUTTON_DOWN},
    {"g_Palette.PerspectiveButton", [] { return g_Palette.PerspectiveButton; }, BUTTON_UP},
    {"g_GameSettings.FieldOfView", [] { return g_GameSettings.FieldOfView; }, 60},
    {"g_ControlParameters.CarEngineShake", [] { return g_ControlParameters.CarEngineShake; }, 0.17},
    {"g_TextureMapping.BlockWidth", [] { return g_TextureMapping.BlockWidth; }, 128.0},
    {"g_Material.Shininess", [] { return g_Material.Shininess; }, 50.0},
};

// Compared exactly as strings.
const std::vector<TextStart> kTextStarts = {
    {"g_CurrentTexture", [] { return g_CurrentTexture; }, "!?"},
    {"g_ShotTexture", [] { return g_ShotTexture; }, "!?"},
    {"g_ChosenFlashTexture", [] { return g_ChosenFlashTexture; }, "!?"},
    {"g_ExplosionTexture[0]", [] { return g_ExplosionTexture[0]; }, ""},
    {"g_DocumentFileName", [] { return g_DocumentFileName; }, "Новый"},
    {"g_CursorTextY", [] { return g_CursorTextY; }, "Нет данных"},
    {"g_DimensionCaption[1]", [] { return g_DimensionCaption[1]; }, "Длина стороны полигона"},
    {"g_DimensionCaption[2]", [] { return g_DimensionCaption[2]; }, "Угол к плоскости XZ"},
    {"g_DimensionCaption[3]", [] { return g_DimensionCaption[3]; }, "Угол к плоскости YZ"},
    {"g_DimensionCaption[4]", [] { return g_DimensionCaption[4]; }, "Угол к плоскости XY"},
    {"g_WindowTitle", [] { return g_WindowTitle; }, ""},
};

// A gtest global environment's SetUp runs once before the first test, so the values are read
// before any test changes the globals.
struct StartSnapshot : ::testing::Environment {
    void SetUp() override
    {
        for (const auto& c : kNumberStarts)
            numbers.push_back(c.read());
        for (const auto& c : kTextStarts)
            texts.push_back(c.read());
    }
    std::vector<double> numbers;
    std::vector<std::string> texts;
};

// AddGlobalTestEnvironment returns the Environment pointer it was given and takes ownership; the
// cast gives back the derived type for reading the vectors.
StartSnapshot* const s_StartSnapshot =
    static_cast<StartSnapshot*>(::testing::AddGlobalTestEnvironment(new StartSnapshot));

TEST(SceneModelStartTest, HoldsTheStartValuesOtherCodeReliesOn)
{
    // A size mismatch would misalign names and values, so it stops the test.
    ASSERT_EQ(s_StartSnapshot->numbers.size(), kNumberStarts.size());
    for (size_t i = 0; i < kNumberStarts.size(); ++i)
        EXPECT_NEAR(s_StartSnapshot->numbers[i], kNumberStarts[i].expected, 1e-6) << kNumberStarts[i].name;

    ASSERT_EQ(s_StartSnapshot->texts.size(), kTextStarts.size());
    // Text start values must match exactly.
    for (size_t i = 0; i < kTextStarts.size(); ++i)
        EXPECT_EQ(s_StartSnapshot->texts[i], kTextStarts[i].expected) << kTextStarts[i].name;
}

// ---------------------------------------------------------------------------
// The embedded objects' heap tables at their smallest size

struct TableShape {
    std::string name;
    int rows, columns;
    bool zero;
};

template <class T>
TableShape ShapeOf(const char* name, const HeapTable2D<T>& table)
{
    // T{} is 0 for numbers, nullptr for image pointers and an empty string for texture paths, so
    // one check serves every table kind.
    bool zero = true;
    for (int r = 0; r < table.Rows(); ++r)
        for (int c = 0; c < table.Columns(); ++c)
            zero = zero && table[r][c] == T{};
    return {name, table.Rows(), table.Columns(), zero};
}

// Every [row][object] point table of both kinds.
std::vector<TableShape> AllPointTables()
{
    // The static side has no joint table but adds the three lightmap tables.
    return {
        ShapeOf("g_AutonomousPointJoint", g_AutonomousPointJoint),
        ShapeOf("g_AutonomousPointColorR", g_AutonomousPointColorR),
        ShapeOf("g_AutonomousPointColorG", g_AutonomousPointColorG),
        ShapeOf("g_AutonomousPointColorB", g_AutonomousPointColorB),
        ShapeOf("g_AutonomousPointX", g_AutonomousPointX),
        ShapeOf("g_AutonomousPointY", g_AutonomousPointY),
        ShapeOf("g_AutonomousPointZ", g_AutonomousPointZ),
        ShapeOf("g_AutonomousPointOffsetX", g_AutonomousPointOffsetX),
        ShapeOf("g_AutonomousPointOffsetY", g_AutonomousPointOffsetY),
        ShapeOf("g_AutonomousPointOffsetZ", g_AutonomousPointOffsetZ),
        ShapeOf("g_AutonomousPointEnd", g_AutonomousPointEnd),
        ShapeOf("g_AutonomousPointTextureId", g_AutonomousPointTextureId),
        ShapeOf("g_AutonomousPointImage", g_AutonomousPointImage),
        ShapeOf("g_AutonomousPointU", g_AutonomousPointU),
        ShapeOf("g_AutonomousPointV", g_AutonomousPointV),
        ShapeOf("g_AutonomousPointTextured", g_AutonomousPointTextured),
        ShapeOf("g_AutonomousPointTexture", g_AutonomousPointTexture),
        ShapeOf("g_StaticPointColorR", g_StaticPointColorR),
        ShapeOf("g_StaticPointColorG", g_StaticPointColorG),
        ShapeOf("g_StaticPointColorB", g_StaticPointColorB),
        ShapeOf("g_StaticPointX", g_StaticPointX),
        ShapeOf("g_StaticPointY", g_StaticPointY),
        ShapeOf("g_StaticPointZ", g_StaticPointZ),
        ShapeOf("g_StaticPointOffsetX", g_StaticPointOffsetX),
        ShapeOf("g_StaticPointOffsetY", g_StaticPointOffsetY),
        ShapeOf("g_StaticPointOffsetZ", g_StaticPointOffsetZ),
        ShapeOf("g_StaticPointEnd", g_StaticPointEnd),
        ShapeOf("g_StaticPointTextureId", g_StaticPointTextureId),
        ShapeOf("g_StaticPointImage", g_StaticPointImage),
        ShapeOf("g_StaticPointU", g_StaticPointU),
        ShapeOf("g_StaticPointV", g_StaticPointV),
        ShapeOf("g_StaticPointTextured", g_StaticPointTextured),
        ShapeOf("g_StaticPointTexture", g_StaticPointTexture),
        ShapeOf("g_StaticPolygonLightmap", g_StaticPolygonLightmap),
        ShapeOf("g_StaticPointLightmapU", g_StaticPointLightmapU),
        ShapeOf("g_StaticPointLightmapV", g_StaticPointLightmapV),
    };
}

// What a document with objects leaves behind: larger tables full of values.
void FillTablesAsAfterInsertions()
{
    // Seven rows by three columns with values in far cells, so an allocation that kept the old
    // size or contents would show.
    constexpr int kRows = 7, kColumns = 3;
    ReallocateAutonomousPointTables(kRows, kColumns);
    ReallocateStaticPointTables(kRows, kColumns);
    g_AutonomousPointX[6][2] = 12.5;
    g_AutonomousPointEnd[0][0] = 1;
    g_StaticPointY[6][2] = -3.0;
    g_StaticPointLightmapU[1][1] = 0.25;
    g_StaticPointTexture[5][1] = "wall.bmp";
    g_AutonomousPointCount.Reallocate(kColumns);
    g_AutonomousPointCount[2] = 6;
    g_StaticPointCount.Reallocate(kColumns);
    g_StaticPointCount[1] = 6;
    // Row counts of 6 and old counts of 7 differ from the 0 and 1 the smallest size must set.
    g_AutonomousRowCount = g_StaticRowCount = kRows - 1;
    g_AutonomousOldRowCount = g_StaticOldRowCount = kRows;
}

void ExpectSmallestSize()
{
    for (const TableShape& t : AllPointTables()) {
        // The smallest size is 2 rows by 1 column with every cell at T{}.
        EXPECT_EQ(t.rows, 2) << t.name;
        EXPECT_EQ(t.columns, 1) << t.name;
        EXPECT_TRUE(t.zero) << t.name;
    }
    ASSERT_EQ(g_AutonomousPointCount.Size(), 1);
    ASSERT_EQ(g_StaticPointCount.Size(), 1);
    EXPECT_EQ(g_AutonomousPointCount[0], 0);
    EXPECT_EQ(g_StaticPointCount[0], 0);
    EXPECT_EQ(g_AutonomousRowCount, 0);
    EXPECT_EQ(g_StaticRowCount, 0);
    // The old row count starts at 1 while the row count starts at 0.
    EXPECT_EQ(g_AutonomousOldRowCount, 1);
    EXPECT_EQ(g_StaticOldRowCount, 1);
}

TEST(EmbeddedObjectTablesTest, SmallestSizeIsTwoZeroRowsOfOneColumn)
{
    FillTablesAsAfterInsertions();
    AllocateEmbeddedObjectTablesAtSmallestSize();
    ExpectSmallestSize();
}

TEST(EmbeddedObjectTablesTest, SecondAllocationAtSmallestSizeReallocatesCleanly)
{
    AllocateEmbeddedObjectTablesAtSmallestSize();
    // Writes into cells that exist at the smallest size, so the second call must clear them and
    // not just keep the tables it finds.
    g_StaticPointZ[1][0] = 4.0;
    // Puts a non-null pointer into an image cell; the second allocation must set it back to
    // nullptr.
    g_AutonomousPointImage[1][0] = reinterpret_cast<AUX_RGBImageRec*>(&g_StaticRowCount);
    AllocateEmbeddedObjectTablesAtSmallestSize();
    ExpectSmallestSize();
}

TEST(EmbeddedObjectTablesTest, ControlledTablesReallocateToTheAskedSizeZeroed)
{
    // Grows to 5 and writes past index 2, then shrinks to 3.
    ReallocateControlledPointTables(5);
    g_ControlledPointX[4] = 9.0;
    g_ControlledPointEnd[0] = 1;
    ReallocateControlledPointTables(3);
    EXPECT_EQ(g_ControlledPointX.Size(), 3);
    EXPECT_EQ(g_ControlledPointTextured.Size(), 3);
    // The reallocation keeps no contents: cell 0, set to 1, comes back 0.
    EXPECT_EQ(g_ControlledPointEnd[0], 0);
    EXPECT_EQ(g_ControlledPointImage[2], nullptr);

    ReallocateControlledPointTables(1);  // the start size, for whatever runs next
}

// Growth for a new object keeps each earlier object's rows 0..count in its
// column, texture paths with their points, and zeroes the rest.
TEST(EmbeddedObjectTablesTest, GrowthKeepsEarlierObjectsRowsWithTheirTexturePaths)
{
    struct GrowthCase {
        const char* kind;
        // reallocate gives a fresh, empty size; grow keeps the kept objects' rows.
        std::function<void(int, int)> reallocate, grow;
        // References to the globals let one loop body serve both kinds of object.
        HeapTable1D<int>& counts;
        int& last;
        HeapTable2D<double>& x;
        HeapTable2D<std::string>& texture;
    };
    const GrowthCase kCases[] = {
        {"autonomous", ReallocateAutonomousPointTables, GrowAutonomousPointTables, g_AutonomousPointCount,
         g_LastAutonomousObject, g_AutonomousPointX, g_AutonomousPointTexture},
        {"static", ReallocateStaticPointTables, GrowStaticPointTables, g_StaticPointCount, g_LastStaticObject,
         g_StaticPointX, g_StaticPointTexture},
    };
    constexpr int kEarlierPoints[] = {10, 3};
    constexpr int kGrownRows = 301, kGrownColumns = 3;
    for (const GrowthCase& c : kCases) {
        // Twelve rows, two more than object 0's 10 points, so row count + 1 fits in each column.
        c.reallocate(kEarlierPoints[0] + 2, 2);
        c.counts.Reallocate(2);
        // Objects 0 and 1 are the kept ones.
        c.last = 1;
        for (int b = 0; b < 2; ++b) {
            c.counts[b] = kEarlierPoints[b];
            // Fills one row past each object's points, row count + 1, to see that growth drops it.
            for (int row = 0; row <= kEarlierPoints[b] + 1; ++row) {
                c.x[row][b] = 100.0 * b + row;
                c.texture[row][b] = "t" + std::to_string(b) + "_" + std::to_string(row) + ".bmp";
            }
        }

        // 301 rows by 3 columns: more rows and one new, empty column.
        c.grow(kGrownRows, kGrownColumns);

        ASSERT_EQ(c.x.Rows(), kGrownRows) << c.kind;
        ASSERT_EQ(c.texture.Columns(), kGrownColumns) << c.kind;
        ASSERT_EQ(c.counts.Size(), kGrownColumns) << c.kind;
        for (int b = 0; b < 2; ++b) {
            EXPECT_EQ(c.counts[b], kEarlierPoints[b]) << c.kind;
            // Rows 0 through the count are kept, count + 1 rows: 11 for object 0 and 4 for object
            // 1.
            for (int row = 0; row <= kEarlierPoints[b]; ++row) {
                EXPECT_EQ(c.x[row][b], 100.0 * b + row) << c.kind << " object " << b << " row " << row;
                EXPECT_EQ(c.texture[row][b], "t" + std::to_string(b) + "_" + std::to_string(row) + ".bmp")
                    << c.kind << " object " << b << " row " << row;
            }
        }
        // Object 1 held 3 points: the row after them was not its own.
        EXPECT_EQ(c.texture[kEarlierPoints[1] + 1][1], "") << c.kind;
        // The new column 2 is zero down to its last row, and its count is 0.
        EXPECT_EQ(c.x[kGrownRows - 1][2], 0.0) << c.kind;
        EXPECT_EQ(c.counts[2], 0) << c.kind;
        // Puts the last-object index back at its start value of -1, and the tables go back to the
        // smallest size below, for later tests.
        c.last = -1;
    }
    AllocateEmbeddedObjectTablesAtSmallestSize();
}

// Growth in place must leave exactly what a fresh table with the kept rows
// copied in would hold: a column past the kept objects (left by a removal)
// and rows past each object's points come back zero, whether the table grows
// or keeps its size.
TEST(EmbeddedObjectTablesTest, GrowthClearsWhatNoKeptObjectOwns)
{
    struct SizeCase {
        int rows, columns;
    };
    constexpr int kHeldRows = 8, kHeldColumns = 3;
    // Rows 0 through each count belong to that object, so object 0 owns rows 0 to 5 of 8 and
    // object 1 all 8.
    constexpr int kPoints[kHeldColumns] = {5, 7, 6};
    // Same size, more rows, more rows and columns, and fewer columns, so growth is checked both
    // when it reallocates and when it keeps the size.
    const SizeCase kSizes[] = {{kHeldRows, kHeldColumns}, {kHeldRows + 4, kHeldColumns}, {kHeldRows + 4, 5},
                               {kHeldRows, 2}};
    for (const SizeCase& size : kSizes) {
        ReallocateStaticPointTables(kHeldRows, kHeldColumns);
        g_StaticPointCount.Reallocate(kHeldColumns);
        for (int b = 0; b < kHeldColumns; ++b) {
            g_StaticPointCount[b] = kPoints[b];
            for (int row = 0; row < kHeldRows; ++row) {
                g_StaticPointX[row][b] = 1.0 + row + 10.0 * b;
                g_StaticPointTexture[row][b] = "t" + std::to_string(row);
            }
        }
        // Object 2 was removed; its column still holds its points.
        g_LastStaticObject = 1;

        GrowStaticPointTables(size.rows, size.columns);

        ASSERT_EQ(g_StaticPointX.Rows(), size.rows);
        ASSERT_EQ(g_StaticPointTexture.Columns(), size.columns);
        for (int b = 0; b < size.columns; ++b) {
            for (int row = 0; row < size.rows; ++row) {
                // b <= g_LastStaticObject is tested first, so kPoints, with 3 entries, is never
                // indexed for columns 3 and 4. Object 0 keeps rows 0 to 5 and rows 6 and 7 come
                // back zero; column 2 is zero in every row.
                const bool kept = b <= g_LastStaticObject && row <= kPoints[b];
                EXPECT_EQ(g_StaticPointX[row][b], kept ? 1.0 + row + 10.0 * b : 0.0)
                    << size.rows << "x" << size.columns << " row " << row << " object " << b;
                EXPECT_EQ(g_StaticPointTexture[row][b], kept ? "t" + std::to_string(row) : "")
                    << size.rows << "x" << size.columns << " row " << row << " object " << b;
            }
        }
    }
    // Back to the start state for whatever runs next.
    g_LastStaticObject = -1;
    AllocateEmbeddedObjectTablesAtSmallestSize();
}

// ---------------------------------------------------------------------------
// View geometry from the view centre

struct GlyphPoint {
    // The glyph point index, 0 to 18.
    int k;
    double x, y, z;
};

// Around the centre (400, 300, 0): X to the right, Y up the screen, Z into depth.
const GlyphPoint kGlyph[] = {
    {0, 400, 300, 0},   {1, 395, 300, 0},   {2, 500, 300, 0},   {3, 400, 305, 0},  {4, 400, 200, 0},
    {5, 400, 300, -5},  {6, 400, 300, 100}, {7, 492, 296, 0},   {8, 492, 304, 0},  {9, 492, 300, -4},
    {10, 492, 300, 4},  {11, 396, 208, 0},  {12, 404, 208, 0},  {13, 400, 208, -4}, {14, 400, 208, 4},
    {15, 396, 300, 92}, {16, 404, 300, 92}, {17, 400, 296, 92}, {18, 400, 304, 92},
};

TEST(ViewGeometryTest, AxisGlyphIsCentredOnTheViewCentreAtDepthZero)
{
    // With centre (400, 300, 0) the X axis ends at 500, Y at y 200 and Z at depth 100; the marks
    // near each end sit 8 back from it, 4 to each side: 492 plus or minus 4, then 208 and 92.
    SetViewGeometryFromCentre(400.0, 300.0, 0.0);
    // Nineteen points, indices 0 through 18.
    EXPECT_EQ(g_AxisGlyphLast, 18);
    for (const auto& p : kGlyph) {
        EXPECT_DOUBLE_EQ(g_AxisGlyphX[p.k], p.x) << "glyph point " << p.k;
        EXPECT_DOUBLE_EQ(g_AxisGlyphY[p.k], p.y) << "glyph point " << p.k;
        EXPECT_DOUBLE_EQ(g_AxisGlyphZ[p.k], p.z) << "glyph point " << p.k;
    }
}

// Pointers to each placement's X, Y and Z arrays, read at kPlacementPosition and
// kPlacementDirection.
struct PlacementCase {
    const char* name;
    const double *xs, *ys, *zs;
    double px, py, pz, dx, dy, dz;
};

TEST(ViewGeometryTest, PlacementsStandInFrontOfTheCentre)
{
    SetViewGeometryFromCentre(400.0, 300.0, 0.0);
    // Camera at depth 200 with its direction entry at 150; insertion point at 300 and 250; object
    // camera at depth 400 and y 250, 50 less than the centre, with its direction entry back at y
    // 300 and depth 300.
    const PlacementCase kPlacements[] = {
        {"camera", g_CameraX, g_CameraY, g_CameraZ, 400, 300, 200, 400, 300, 150},
        {"insertion point", g_InsertionX, g_InsertionY, g_InsertionZ, 400, 300, 300, 400, 300, 250},
        {"object camera", g_ObjectCameraX, g_ObjectCameraY, g_ObjectCameraZ, 400, 250, 400, 400, 300, 300},
    };
    for (const auto& c : kPlacements) {
        EXPECT_DOUBLE_EQ(c.xs[kPlacementPosition], c.px) << c.name;
        EXPECT_DOUBLE_EQ(c.ys[kPlacementPosition], c.py) << c.name;
        EXPECT_DOUBLE_EQ(c.zs[kPlacementPosition], c.pz) << c.name;
        EXPECT_DOUBLE_EQ(c.xs[kPlacementDirection], c.dx) << c.name;
        EXPECT_DOUBLE_EQ(c.ys[kPlacementDirection], c.dy) << c.name;
        EXPECT_DOUBLE_EQ(c.zs[kPlacementDirection], c.dz) << c.name;
    }
}

TEST(ViewGeometryTest, OriginAndMarkerTakeTheCentreAtDepthZero)
{
    // A centre depth of 7 still leaves the origin and the marker at depth 0, while the camera
    // follows the centre: 7 + 200 = 207.
    SetViewGeometryFromCentre(512.0, 384.0, 7.0);
    const double origin[] = {g_OriginX, g_OriginY, g_OriginZ};
    const double marker[] = {g_OriginMarkerX, g_OriginMarkerY, g_OriginMarkerZ};
    const double expected[] = {512.0, 384.0, 0.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(origin[i], expected[i]) << "origin axis " << i;
        EXPECT_DOUBLE_EQ(marker[i], expected[i]) << "marker axis " << i;
    }
    EXPECT_DOUBLE_EQ(g_CameraZ[kPlacementPosition], 207.0);
}

// ---------------------------------------------------------------------------
// Triangle lists

TEST(TriangleListTest, SmallCapacityJumpsThenDoubles)
{
    struct GrowthCase {
        int capacity, next;
    };
    // Below 500 the next capacity jumps to 64999; from 500 on it doubles, so 500 gives 1000 and
    // 64999 gives 129998.
    const GrowthCase kGrowth[] = {{0, 64999}, {499, 64999}, {500, 1000}, {64999, 129998}};
    for (const auto& c : kGrowth)
        EXPECT_EQ(NextTriangleCapacity(c.capacity), c.next) << c.capacity;
}

TEST(TriangleListTest, ReallocationHoldsCapacityPlusOneEntries)
{
    // NextTriangleCapacity(0) is 64999.
    ReallocateTriangleList(NextTriangleCapacity(0));
    EXPECT_EQ(g_TriangleCapacity, 64999);
    // One entry more than the capacity: 65000 for 64999.
    EXPECT_EQ(g_TriangleA.Size(), 65000);
    EXPECT_EQ(g_TrianglePolygon.Size(), 65000);
    ReallocateStaticTriangleList(0);
    // A capacity of 0 still holds one entry.
    EXPECT_EQ(g_StaticTriangleObject.Size(), 1);
}

}  // namespace
