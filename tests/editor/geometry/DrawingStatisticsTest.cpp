// The statistics box: what it counts in the drawing and in the static
// objects, open runs at the end, and its exact text.
#include "PolygonStreamFixture.h"

#include "shell/PointStream.h"
#include "shell/SceneModel.h"

#include "platform/MessageBox.h"

#include <array>
#include <string>

namespace {

// Polygons, triangles, points of the drawing; the same of the static
// objects; the three totals; the textures loaded.
using Figures = std::array<int, 10>;

// Builds the exact text the box must show, with the figures in the order Figures lists them. The
// padding after each label is compared character by character, so it must match the box exactly.
// Each of the four groups ends in a blank line, including the textures line.
std::string ExpectedText(const Figures& n)
{
    std::string text;
    text += "Проект содержит:\n\nКоличество полигонов основной графики:                           " + std::to_string(n[0]) + "\n";
    text += "Количество треугольников основной графики:                   " + std::to_string(n[1]) + "\n";
    text += "Количество вершин полигонов основной графики:             " + std::to_string(n[2]) + "\n\n";
    text += "Количество полигонов неподвижных объектов:                 " + std::to_string(n[3]) + "\n";
    text += "Количество треугольников неподвижных объектов:         " + std::to_string(n[4]) + "\n";
    text += "Количество вершин полигонов неподвижных объектов:   " + std::to_string(n[5]) + "\n\n";
    text += "Общее количество полигонов:                                               " + std::to_string(n[6]) + "\n";
    text += "Общее количество треугольников:                                       " + std::to_string(n[7]) + "\n";
    text += "Общее количество вершин полигонов:                                 " + std::to_string(n[8]) + "\n\n";
    text += "Общее количество текстур:                                          " + std::to_string(n[9]) + "\n\n";
    return text;
}

// A static object: its rows and the rows that close a polygon.
struct StaticObject {
    // How many rows of its column the object fills.
    int rows;
    // Rows whose end flag is set. In the cases below, the last listed row is that column's final
    // row.
    std::vector<int> closingRows;
};

// TearDown puts back g_LastStaticObject and shrinks the embedded object tables. PlaceStaticObjects
// resizes those tables, so without this, later tests would see the statistics of these objects.
class DrawingStatisticsTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        m_LastStatic = g_LastStaticObject;
    }
    void TearDown() override
    {
        g_LastStaticObject = m_LastStatic;
        AllocateEmbeddedObjectTablesAtSmallestSize();
        PolygonStreamFixture::TearDown();
    }

    static void PlaceStaticObjects(const std::vector<StaticObject>& objects)
    {
        // Each object becomes one column. The table gets one row more than the tallest object
        // because closing rows are used as indices up to `rows` itself. For example, objects of 5
        // and 6 rows give a table of 7 rows by 2 columns.
        const int columns = static_cast<int>(objects.size());
        int rows = 1;
        for (const StaticObject& o : objects)
            rows = std::max(rows, o.rows + 1);
        // With no objects the tables still keep one row and one column, while g_LastStaticObject
        // drops to -1. The empty case expects zero static figures from that.
        ReallocateStaticPointTables(rows, std::max(columns, 1));
        g_StaticPointCount.Reallocate(std::max(columns, 1));
        g_LastStaticObject = columns - 1;
        for (int s = 0; s < columns; ++s) {
            g_StaticPointCount[s] = objects[static_cast<size_t>(s)].rows;
            // Row 0 of every column is flagged as an end. The closing rows then flag the rest.
            g_StaticPointEnd[0][s] = 1;
            for (const int row : objects[static_cast<size_t>(s)].closingRows)
                g_StaticPointEnd[row][s] = 1;
        }
    }

    // Points appended after the last closed polygon, as while one is drawn.
    static void AddOpenRun(int points)
    {
        // Each point of the run has its end flag cleared, so nothing in the run closes a polygon.
        for (int k = 0; k < points; ++k) {
            AddDrawingPoint(500.0 + k, 0, 0);
            g_PolygonEnd[g_PointCount] = 0;
        }
    }

    int m_LastStatic = -1;
};

const std::vector<Point3> kTriangle = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
const std::vector<Point3> kQuad = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};

TEST_F(DrawingStatisticsTest, BoxCountsTheDrawingTheStaticObjectsAndTheTextures)
{
    struct StatisticsCase {
        const char* name;
        std::vector<std::vector<Point3>> polygons;
        int openPoints;
        std::vector<StaticObject> statics;
        int textures;
        Figures figures;
    };
    // Closing copies are not counted as points: the triangle and quadrilateral give 3 + 4 = 7
    // points and 1 + 2 = 3 triangles. In the last case, the two static columns give 2 polygons, 3
    // triangles and 9 points. The totals then add the drawing's 1, 1, 3, giving 3, 4, 12.
    const StatisticsCase kCases[] = {
        {"empty project", {}, 0, {}, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
        {"a triangle and a quadrilateral", {kTriangle, kQuad}, 0, {}, 0, {2, 3, 7, 0, 0, 0, 2, 3, 7, 0}},
        {"an open run counts as a polygon without triangles",
         {kTriangle}, 2, {}, 0, {2, 1, 5, 0, 0, 0, 2, 1, 5, 0}},
        {"a lone open run", {}, 3, {}, 0, {1, 0, 3, 0, 0, 0, 1, 0, 3, 0}},
        {"static objects: a quad; a triangle with an open pair of rows",
         {kTriangle}, 0, {{5, {5}}, {6, {4}}}, 1, {1, 1, 3, 2, 3, 9, 3, 4, 12, 1}},
    };
    for (const StatisticsCase& c : kCases) {
        ResetDrawingState();
        for (const std::vector<Point3>& polygon : c.polygons)
            AddClosedPolygon(polygon);
        AddOpenRun(c.openPoints);
        PlaceStaticObjects(c.statics);
        g_LoadedTextureCount = c.textures;
        responder.ExpectMessageBox("", IDOK, 0);

        dlg->OnShowStatistics();

        ASSERT_EQ(responder.boxes.size(), 1u) << c.name;
        EXPECT_EQ(responder.boxes[0].text, ExpectedText(c.figures)) << c.name;
        EXPECT_EQ(responder.boxes[0].caption, platform::kApplicationName) << c.name;
        EXPECT_EQ(responder.boxes[0].type, MB_OK) << c.name;
        // Cleared so that the next case's box is again boxes[0].
        responder.boxes.clear();
    }
}

TEST_F(DrawingStatisticsTest, ACircleOfTwelveSegmentsCountsThirteenPointsAndElevenTriangles)
{
    const int segments = g_ShapeSegments;
    g_ShapeSegments = 12;
    g_ShapeRadius = 50.0;
    g_DragStartX = g_DragStartY = g_DragStartZ = 0.0;
    dlg->GenerateCircle();
    // Restored before any assertion, so a failure cannot leave the changed segment count to later
    // tests.
    g_ShapeSegments = segments;
    g_LoadedTextureCount = 0;
    responder.ExpectMessageBox("", IDOK, 0);

    dlg->OnShowStatistics();

    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, ExpectedText({1, 11, 13, 0, 0, 0, 1, 11, 13, 0}));
}

}  // namespace
