// A document read into the tables and written again gives the same file,
// except for what the format itself changes on the way.
#include "EditorState.h"
#include "StoredRecordValues.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentImage.h"
#include "documents/DocumentModel.h"
#include "documents/TextFormat.h"
#include "shell/SceneModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Same binary read as in the reader test. A fixture that cannot be opened gives an empty string.
std::string FixtureBytes(const char* name)
{
    std::ifstream in(fs::path(ORTAVEL_FIXTURES) / "documents" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads `bytes` into the tables as an open does, without the window.
void StoreFile(const std::string& bytes, int kind)
{
    // The file is parsed before anything is cleared, so a refusal leaves the tables alone. In
    // gtest, a failing ASSERT here returns only from this helper, not from the calling test.
    DocumentImage image;
    std::string error;
    ASSERT_TRUE(ParseDocument(bytes, kind, image, error)) << error;
    ClearDocumentModel(ClearFor::Open);
    StoreDocumentImage(image);
}

// Writes whatever the shared tables hold now, as a document of the given kind.
std::string Written(int kind)
{
    std::string out;
    TextWriter writer(out);
    WriteDocument(kind, writer);
    return out;
}

class DocumentRoundTripTest : public ::testing::Test {
protected:
    // The editor state is global, so resetting it before and after each test keeps the tables from
    // carrying over between tests.
    void SetUp() override { ResetEditorState(); }
    void TearDown() override { ResetEditorState(); }
};

TEST_F(DocumentRoundTripTest, ObjectDocumentsAreWrittenBackByteForByte)
{
    struct KindCase { int kind; const char* fixture; };
    const KindCase kCases[] = {{DOC_CONTROLLED_OBJECT, "controlled.yob"},
                               {DOC_AUTONOMOUS_OBJECT, "autonomous.aob"},
                               {DOC_STATIC_OBJECT, "static.nob"}};
    for (const KindCase& c : kCases) {
        const std::string original = FixtureBytes(c.fixture);
        StoreFile(original, c.kind);
        // Object documents must come back identical to the fixture, byte for byte.
        EXPECT_EQ(Written(c.kind), original) << c.fixture;
    }
}

TEST_F(DocumentRoundTripTest, ProjectComesBackWithItsRowCountsOneHigher)
{
    const std::string original = FixtureBytes("project.orv");
    DocumentImage before;
    std::string error;
    // The first image comes straight from the file, before any store or write, so it is the
    // reference for comparing.
    ASSERT_TRUE(ParseDocument(original, DOC_PROJECT, before, error)) << error;

    StoreFile(original, DOC_PROJECT);
    DocumentImage after;
    ASSERT_TRUE(ParseDocument(Written(DOC_PROJECT), DOC_PROJECT, after, error)) << error;

    EXPECT_EQ(after.autonomousRowCount, before.autonomousRowCount + 1);
    EXPECT_EQ(after.staticRowCount, before.staticRowCount + 1);
    // Once the two row counts are set back, everything else must compare equal to the original
    // read.
    after.autonomousRowCount = before.autonomousRowCount;
    after.staticRowCount = before.staticRowCount;
    EXPECT_TRUE(after == before);
}

TEST_F(DocumentRoundTripTest, MotionBoundsAreHeldInRowsOneToCount)
{
    StoreFile(FixtureBytes("project.orv"), DOC_PROJECT);
    ASSERT_GE(g_LastAutonomousObject, 0);
    ASSERT_GT(g_BoundCount[0], 0);
    // Row 0 is not used; the first segment read sits in row 1.
    EXPECT_EQ(g_BoundEndX[0][0], 0.0);
    DocumentImage image;
    std::string error;
    ASSERT_TRUE(ParseDocument(FixtureBytes("project.orv"), DOC_PROJECT, image, error));
    EXPECT_EQ(g_BoundEndX[1][0], image.autonomous[0].bounds[0].end.at.x);
    // Row g_BoundCount[0] holds the last segment, so the rows run from 1 to the count with nothing
    // past it.
    EXPECT_EQ(g_BoundStartZ[g_BoundCount[0]][0], image.autonomous[0].bounds.back().start.at.z);
}

TEST_F(DocumentRoundTripTest, ATrailingRunWithoutClosingPointComesBackAsThePolygonInProgress)
{
    // A closed triangle, then an open run of three points from (40, 50, 60).
    struct RunCase { const char* name; int points; bool open; };
    // In both cases only point 4 closes a polygon. In the open case, points 5 to 7 follow with no
    // closing point, so (40, 50, 60) starts the run and (42, 52, 62) is its last point.
    const RunCase kCases[] = {{"closed", 4, false}, {"open run", 7, true}};
    const double kCoordinates[7][3] = {{1, 2, 3},    {4, 5, 6},    {7, 8, 9},   {1, 2, 3},
                                       {40, 50, 60}, {41, 51, 61}, {42, 52, 62}};
    for (const RunCase& c : kCases) {
        ClearDocumentModel(ClearFor::New);
        g_PointCount = c.points;
        for (int i = 1; i <= c.points; ++i) {
            g_PointX[i] = kCoordinates[i - 1][0];
            g_PointY[i] = kCoordinates[i - 1][1];
            g_PointZ[i] = kCoordinates[i - 1][2];
            g_PolygonEnd[i] = i == 4 ? 1 : 0;
        }
        const std::string file = Written(DOC_STATIC_OBJECT);
        // Whatever the document before was drawing is forgotten by the open.
        g_PolygonInProgress = 1;
        g_PolygonFirstX = -7.0;

        StoreFile(file, DOC_STATIC_OBJECT);

        EXPECT_EQ(g_PolygonInProgress, c.open ? 1 : 0) << c.name;
        EXPECT_EQ(g_PolygonFirstX, c.open ? 40.0 : 0.0) << c.name;
        EXPECT_EQ(g_PolygonFirstZ, c.open ? 60.0 : 0.0) << c.name;
        EXPECT_EQ(g_PolygonLastY, c.open ? 52.0 : 0.0) << c.name;
    }
    g_PolygonInProgress = 0;
}

TEST_F(DocumentRoundTripTest, ShortPathsLoseOnlyWhatTheyHaveForTheLightmapImage)
{
    struct PathCase { const char* document; const char* lightmap; };
    // The last four characters are replaced by ".tga". A path of four characters or fewer, such as
    // "ab" or "", becomes ".tga" alone.
    const PathCase kCases[] = {{"/a/level.orv", "/a/level.tga"}, {"ab", ".tga"}, {"", ".tga"}, {"abcd", ".tga"}};
    for (const PathCase& c : kCases)
        EXPECT_EQ(LightmapImagePathFor(c.document), c.lightmap) << c.document;
}

TEST_F(DocumentRoundTripTest, EveryStoredControlValueComesBackInItsOwnField)
{
    // A distinct value per field, so that two fields swapped or one left out
    // shows under the field's own name.
    for (int k = 0; k < kStoredControlValueCount; ++k)
        g_ControlParameters.*kStoredControlValues[k].value = 100.25 + k;
    const std::string written = Written(DOC_PROJECT);
    // Resetting to a default-constructed ControlParameters makes the store, not leftovers from
    // before the write, the source of the values checked.
    g_ControlParameters = ControlParameters{};

    StoreFile(written, DOC_PROJECT);
    for (int k = 0; k < kStoredControlValueCount; ++k)
        EXPECT_EQ(g_ControlParameters.*kStoredControlValues[k].value, 100.25 + k) << kStoredControlValues[k].label;
}

TEST_F(DocumentRoundTripTest, EveryStoredGameSettingComesBackInItsOwnField)
{
    // Whole fields are expected back as 300 + k and real fields as 300.5 + k, where k is the
    // field's place in kStoredSettings.
    GiveEveryStoredSettingItsOwnValue();
    const std::string written = Written(DOC_STATIC_OBJECT);
    g_GameSettings = GameSettings{};

    StoreFile(written, DOC_STATIC_OBJECT);
    for (int k = 0; k < kStoredSettingCount; ++k) {
        const StoredSettingField& f = kStoredSettings[k];
        // A field whose whole member pointer is set is an integer field; otherwise its real
        // pointer is used.
        if (f.whole)
            EXPECT_EQ(g_GameSettings.*f.whole, 300 + k) << f.name;
        else
            EXPECT_EQ(g_GameSettings.*f.real, 300.5 + k) << f.name;
    }
}

}  // namespace
