// The level file's lightmap section: the flag alone without lightmaps, the
// records of every lit polygon of the drawing and of the static objects with
// only each polygon's first point flagged, the image's name line, a walk that
// stays inside the tables, and the refusal of more records than the runtime
// holds.
#include "ExportContract.h"
#include "PolygonStreamFixture.h"

#include "documents/TextFormat.h"
#include "export/LevelExport.h"
#include "export/LevelWriter.h"
#include "export/LightmapExport.h"
#include "shell/MaterialTables.h"
#include "platform/Cp1251.h"

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kLit = 1;
constexpr int kNotLit = -1;
constexpr char kImagePath[] = "/ortavel/temp/Test.tga";
constexpr int kUnknownStatus = 2;  // a static object's status as a document may give it

using Corners = std::vector<contract::Corner>;

// One record as the runtime reads it.
struct Record {
    int first;
    contract::Corner at;
    double u, v;
};

// Distinct atlas coordinates for every point, so that a record taken from
// the wrong row shows.
double UOf(int row, int s = -1) { return 0.01 * row + 0.1 * (s + 1); }
double VOf(int row, int s = -1) { return 1.0 - UOf(row, s); }

class LightmapExportTest : public PolygonStreamFixture {
protected:
    void SetUp() override
    {
        PolygonStreamFixture::SetUp();
        m_ExportLightmapPath = g_ExportLightmapPath;
        g_ExportLightmapPath = kImagePath;
        // An export that goes wrong writes here, not beside the program.
        m_EditorFolder = g_EditorFolder;
        g_EditorFolder = m_Scratch.string();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_Scratch);
        g_EditorFolder = m_EditorFolder;
        g_ExportLightmapPath = m_ExportLightmapPath;
        g_BuildMode = 0;
        g_LastStaticObject = -1;
        AllocateEmbeddedObjectTablesAtSmallestSize();
        PolygonStreamFixture::TearDown();
    }

    // Appends a polygon after the stream's last closing point, which becomes
    // its attribute slot, with its lightmap state and coordinates.
    static void AddPolygon(const Corners& corners, int state)
    {
        g_PolygonEnd[0] = 1;
        g_PolygonLightmap[g_PointCount] = state;
        for (std::size_t i = 0; i <= corners.size(); ++i) {
            const contract::Corner& c = corners[i % corners.size()];
            AddDrawingPoint(c[0], c[1], c[2]);
            g_PolygonEnd[g_PointCount] = i == corners.size() ? 1 : 0;
            g_PolygonLightmap[g_PointCount] = kNotLit;
            g_PointLightmapU[g_PointCount] = UOf(g_PointCount);
            g_PointLightmapV[g_PointCount] = VOf(g_PointCount);
        }
    }

    // Static objects 0..n-1 with room for `rows` rows each.
    static void MakeStaticObjects(int n, int rows)
    {
        g_LastStaticObject = n - 1;
        g_StaticRowCount = rows;
        g_StaticPointCount.Reallocate(n);
        ReallocateStaticPointTables(rows, n);
    }
    // Static object s: one polygon in rows 1..n, lit at row 0.
    static void PutStaticPolygon(int s, int status, const Corners& corners)
    {
        g_StaticStatus[s] = status;
        const int closing = static_cast<int>(corners.size()) + 1;
        g_StaticPointCount[s] = closing;
        g_StaticPolygonLightmap[0][s] = kLit;
        for (int k = 1; k <= closing; ++k) {
            const contract::Corner& c = corners[static_cast<std::size_t>(k - 1) % corners.size()];
            g_StaticPointX[k][s] = c[0], g_StaticPointY[k][s] = c[1], g_StaticPointZ[k][s] = c[2];
            g_StaticPointEnd[k][s] = k == closing ? 1 : 0;
            g_StaticPolygonLightmap[k][s] = kNotLit;
            g_StaticPointLightmapU[k][s] = UOf(k, s);
            g_StaticPointLightmapV[k][s] = VOf(k, s);
        }
    }

    // The records a lit polygon gives: every corner and the closing copy of
    // the first, in the window's level units, the first alone flagged.
    static void AppendRecords(std::vector<Record>& records, const Corners& corners, int firstRow, int s = -1)
    {
        for (std::size_t i = 0; i <= corners.size(); ++i) {
            const int row = firstRow + static_cast<int>(i);
            records.push_back({i == 0 ? 1 : 0, contract::LevelOf(corners[i % corners.size()], contract::kPlaneYXFrame),
                               UOf(row, s), VOf(row, s)});
        }
    }

    static std::string Section()
    {
        std::string bytes;
        LevelWriter w(bytes);
        LightmapSection(w);
        std::string problem;
        EXPECT_FALSE(w.Problem(problem)) << problem;
        return bytes;
    }

    // The section's records, after checking its flag, count and name line.
    static std::vector<Record> ReadRecords(const std::string& bytes)
    {
        TextReader reader(bytes);
        EXPECT_EQ(reader.Int(), 1);
        const int count = reader.Int();
        EXPECT_EQ(count, LightmapRecordCount());
        std::vector<Record> records;
        for (int i = 0; i < count && !reader.Failed(); ++i) {
            Record r{};
            r.first = reader.Int();
            r.at = {reader.Double(), reader.Double(), reader.Double()};
            r.u = reader.Double();
            r.v = reader.Double();
            records.push_back(r);
        }
        EXPECT_EQ(reader.Name(), kImagePath);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_FALSE(reader.Failed()) << reader.ErrorReason();
        return records;
    }

    static void ExpectRecords(const std::vector<Record>& actual, const std::vector<Record>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].first, expected[i].first) << "record " << i;
            for (std::size_t axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(actual[i].at[axis], expected[i].at[axis], 1e-9) << "record " << i << " axis " << axis;
            EXPECT_DOUBLE_EQ(actual[i].u, expected[i].u) << "record " << i;
            EXPECT_DOUBLE_EQ(actual[i].v, expected[i].v) << "record " << i;
        }
    }

    std::string m_ExportLightmapPath;
    std::string m_EditorFolder;
    const std::filesystem::path m_Scratch =
        std::filesystem::temp_directory_path() / ("ortavel-lightmap-export-" + std::to_string(::getpid()));
};

const Corners kSquare = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
const Corners kTriangle = {{200, 10, 0}, {300, 10, 0}, {250, 10, 40}};
const Corners kOtherTriangle = {{-50, 20, -50}, {-10, 20, -50}, {-30, 20, -10}};

TEST_F(LightmapExportTest, SectionWithoutRecordsIsTheFlagOrTheEmptyListAndTheImage)
{
    struct SectionCase {
        const char* what;
        int present;
        int buildMode;
        int squareState;
        std::string bytes;
    };
    const SectionCase kCases[] = {
        {"no lightmaps", 0, 0, kNotLit, "0 \r\n"},
        {"no lightmaps, though a polygon still holds its state", 0, 0, kLit, "0 \r\n"},
        {"lightmaps without lit polygons", 1, 0, kNotLit, std::string("1 0 \r\n!") + kImagePath + "\r\n\r\n"},
        {"in a game build", 1, 1, kNotLit, "1 0 \r\n!Textyr\\\\Test.tga\r\n\r\n"},
    };
    for (const SectionCase& c : kCases) {
        ResetDrawingState();
        AddPolygon(kSquare, c.squareState);
        g_LightmapsPresent = c.present;
        g_BuildMode = c.buildMode;
        EXPECT_EQ(Section(), c.bytes) << c.what;
    }
}

// Lit polygons side by side: the walk goes on from a closing point, which is
// the next polygon's attribute slot.
TEST_F(LightmapExportTest, LitPolygonsGiveEveryPointWithOnlyTheirFirstFlagged)
{
    AddPolygon(kSquare, kNotLit);
    const int firstLit = g_PointCount + 1;
    AddPolygon(kTriangle, kLit);
    const int secondLit = g_PointCount + 1;
    AddPolygon(kOtherTriangle, kLit);
    AddPolygon(kSquare, kNotLit);
    g_LightmapsPresent = 1;

    std::vector<Record> expected;
    AppendRecords(expected, kTriangle, firstLit);
    AppendRecords(expected, kOtherTriangle, secondLit);
    ExpectRecords(ReadRecords(Section()), expected);
}

TEST_F(LightmapExportTest, StaticObjectsFollowTheDrawingInTheirOrderWhateverTheirStatus)
{
    AddPolygon(kTriangle, kLit);
    MakeStaticObjects(3, static_cast<int>(kSquare.size()) + 2);
    PutStaticPolygon(0, STATIC_COLLECTABLE, kSquare);
    PutStaticPolygon(1, STATIC_FIXED, kOtherTriangle);
    PutStaticPolygon(2, kUnknownStatus, kTriangle);
    g_LightmapsPresent = 1;

    std::vector<Record> expected;
    AppendRecords(expected, kTriangle, 1);
    AppendRecords(expected, kSquare, 1, 0);
    AppendRecords(expected, kOtherTriangle, 1, 1);
    AppendRecords(expected, kTriangle, 1, 2);
    ExpectRecords(ReadRecords(Section()), expected);
}

// A run that does not close within the point count, or within the rows the
// object's tables hold, is no polygon: nothing past them is read or written.
TEST_F(LightmapExportTest, WalkStopsAtThePointCountAndAtTheObjectsRows)
{
    AddPolygon(kTriangle, kLit);
    AddPolygon(kOtherTriangle, kLit);
    g_PointCount -= 1;  // the second triangle's closing point is not counted
    const int rows = static_cast<int>(kSquare.size()) + 2;
    MakeStaticObjects(1, rows);
    PutStaticPolygon(0, STATIC_FIXED, kSquare);
    g_StaticPolygonLightmap[rows - 1][0] = kLit;  // its closing row, lit as the start of one more
    g_StaticPointCount[0] = rows + 10;
    g_LightmapsPresent = 1;

    std::vector<Record> expected;
    AppendRecords(expected, kTriangle, 1);
    AppendRecords(expected, kSquare, 1, 0);
    ExpectRecords(ReadRecords(Section()), expected);
}

// The drawing and the fixed and collectable objects are bounded by the
// runtime's other tables; an object of a status the editor does not know is
// not, and its records must still fit the runtime's table.
TEST_F(LightmapExportTest, MoreRecordsThanTheRuntimeHoldsAreRefused)
{
    const int corners = kRuntimeMaxLightmapVertices;  // and the closing copy: one record too many
    MakeStaticObjects(1, corners + 2);
    g_StaticStatus[0] = kUnknownStatus;
    g_StaticPointCount[0] = corners + 1;
    g_StaticPolygonLightmap[0][0] = kLit;
    g_StaticPointEnd[corners + 1][0] = 1;
    g_LightmapsPresent = 1;
    ScriptedResponder responder;
    const std::string refusal = "Уровень не записан: вершин карты освещения — " + std::to_string(corners + 1) +
                                ", а тестовая программа вмещает не более " +
                                std::to_string(kRuntimeMaxLightmapVertices) + ".";
    responder.ExpectMessageBox(refusal, IDOK, MB_ICONSTOP);

    EXPECT_FALSE(dlg->ExportLevel());
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, refusal);
}

}  // namespace
