// The document reader on the fixtures of every kind, on files that hold
// exactly as much as a table can take and one more, and on a table of damaged
// files, each whole but for one fault that the refusal must name.
#include "documents/DocumentFile.h"
#include "documents/DocumentImage.h"
#include "documents/NamedTriangles.h"
#include "documents/TextFormat.h"
#include "shell/SceneModel.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the whole fixture in binary mode, so the CRLF line ends stay as they are; the builders
// below search for text that includes "\r\n". If the file cannot be opened, the result is an empty
// string.
std::string FixtureBytes(const char* name)
{
    std::ifstream in(fs::path(ORTAVEL_FIXTURES) / "documents" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `text` with its token number `index` (counted from 0, blanks and line ends
// between tokens) replaced by `token`. Only for tokens before the first name.
std::string WithToken(std::string text, int index, const std::string& token)
{
    // Walks the tokens one by one. At each step pos is moved past the blanks and end is moved past
    // the token. If index is beyond the last token, pos and end both stop at the end of the text,
    // so the token is appended there rather than replacing anything.
    std::size_t pos = 0;
    for (int k = 0;; ++k) {
        // The cast to unsigned char keeps std::isspace defined for bytes above 127, such as the
        // Windows-1251 letters in the fixtures.
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
        std::size_t end = pos;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        // For example, with text "4 1 4 …" and index 2, the third "4" is replaced while the blanks
        // around it are kept.
        if (k == index)
            return text.replace(pos, end - pos, token);
        pos = end;
    }
}

// Replaces only the first occurrence of from. If from is missing, a non-fatal failure names it and
// the text comes back unchanged, so the calling case still runs and fails on its own checks as
// well.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The text from the first `from` up to the next `to` after it.
std::string Between(const std::string& text, const std::string& from, const std::string& to)
{
    // The result keeps from at its start and stops just before to. If either from or the following
    // to is missing, a non-fatal failure is recorded and the result is empty.
    const std::size_t start = text.find(from);
    const std::size_t end = start == std::string::npos ? start : text.find(to, start + from.size());
    EXPECT_NE(end, std::string::npos) << from << " … " << to;
    return end == std::string::npos ? std::string() : text.substr(start, end - start);
}

// Any times of zero or less gives an empty string.
std::string Repeated(const std::string& piece, int times)
{
    std::string out;
    for (int k = 0; k < times; ++k)
        out += piece;
    return out;
}

// `text` with its first `piece` standing `times` times in a row.
std::string WithRepeated(const std::string& text, const std::string& piece, int times)
{
    // One copy of piece is replaced by times copies. So times 1 leaves the text as it was, and
    // times 0 removes that piece.
    return Replaced(text, piece, Repeated(piece, times));
}

// Builders of whole documents with `n` records of one kind, made from the
// fixtures by repeating one record and setting its count. Each fixture record
// is picked out by the text around it; README.md in the fixtures folder says
// what the records hold.

const std::string& Project()
{
    // The local static reads the fixture once, on the first call; every later builder shares the
    // same bytes.
    static const std::string bytes = FixtureBytes("project.orv");
    return bytes;
}

const std::string& Controlled()
{
    static const std::string bytes = FixtureBytes("controlled.yob");
    return bytes;
}

// The second autonomous object, both passes, stands n - 1 times.
std::string ProjectWithAutonomousObjects(int n)
{
    // Each autonomous object is written in two places, one per pass. Both parts of the second
    // object are cut out so that they can be repeated together.
    const std::string firstPass = Between(Project(), "1 300 1 1 1 1 300 0 1 100 20 -1 0 0 ", "2 3 0 ");
    const std::string secondPass = Between(Project(), "2 3 -1 ", "1 300 0 0 0 0 0 300 ");
    // Token 3 is written as one less than the count of objects. With n = 2, token 3 becomes 1 and
    // each pass stands once, which gives back the fixture's own bytes.
    const std::string text = WithToken(Project(), 3, std::to_string(n - 1));
    return WithRepeated(WithRepeated(text, firstPass, n - 1), secondPass, n - 1);
}

std::string ProjectWithStaticObjects(int n)
{
    // The fixture has one static object. WithRepeated therefore makes n copies of it, and token 5
    // is set one lower, to n - 1.
    const std::string object = Between(Project(), "1 300 0 0 0 0 0 300 ", "0 1 1 1 0.5 0.25 ");
    return WithRepeated(WithToken(Project(), 5, std::to_string(n - 1)), object, n);
}

std::string ProjectWithAutonomousRows(int n)
{
    // Only the row count in token 4 changes; no records are added. This is enough to reach the
    // table's limit, because the rows only need to be at least the object's point count.
    return WithToken(Project(), 4, std::to_string(n));
}

std::string ProjectWithStaticRows(int n)
{
    // Same as the autonomous rows, but for the static row count in token 6.
    return WithToken(Project(), 6, std::to_string(n));
}

std::string ProjectWithLightSources(int n)
{
    // Token 29 holds the light count and the fixture has one light. So n = 1 reproduces the
    // fixture.
    const std::string light = Between(Project(), "100 200 1e-005 ", "1 6 1.7 ");
    return WithRepeated(WithToken(Project(), 29, std::to_string(n)), light, n);
}

std::string ProjectWithExplosionFrames(int n)
{
    // The fixture's count of 2 and its two frame names are swapped for n, followed by n copies of
    // the first name. Each is on its own CRLF line, as in the file.
    return Replaced(Project(), "\r\n2 \r\n!boom1.bmp\r\n!boom2.bmp\r\n",
                    "\r\n" + std::to_string(n) + " \r\n" + Repeated("!boom1.bmp\r\n", n));
}

// The closing point of the drawing is followed by n - 4 more closing points.
std::string ProjectWithPoints(int n)
{
    // Token 0 is the drawing's point count. The fixture's four points are a triangle and its
    // closing point, so n = 4 repeats the closing point once and leaves the file unchanged.
    const std::string closing = Between(Project(), "1 0.5 0.25 1 0 0 0 0 ", "\r\n1 1 16 8 ");
    return WithRepeated(WithToken(Project(), 0, std::to_string(n)), closing, n - 3);
}

// The controlled object's closing point comes first of the three alike.
std::string ProjectWithControlledPoints(int n)
{
    // The controlled object also holds four points in the fixture. Token 2 becomes n, and its
    // closing point is repeated n - 3 times.
    const std::string closing = Between(Project(), "1 1 1 -10 ", "1 300 1 1 1 1 300 ");
    return WithRepeated(WithToken(Project(), 2, std::to_string(n)), closing, n - 3);
}

std::string ProjectWithControlledJoints(int n)
{
    // The span runs from "45 0 " to "400 250 400 ". substr(5) drops the five characters "45 0 ",
    // which leaves the fixture's one set of joint poses.
    const std::string poses = Between(Project(), "45 0 ", "400 250 400 ").substr(5);
    // The 0 after 45 is written as n - 1, and the poses stand n times. With n = 1 the text is
    // unchanged.
    return Replaced(Project(), "45 0 " + poses, "45 " + std::to_string(n - 1) + " " + Repeated(poses, n));
}

// The last autonomous object, with row counts to match.
std::string ProjectWithAutonomousObjectPoints(int n)
{
    // The same closing text ends the controlled object and each autonomous object, and Between
    // picks its first occurrence.
    const std::string closing = Between(Project(), "1 1 1 -10 ", "1 300 1 1 1 1 300 ");
    const std::string next = "1 300 0 0 0 0 0 300 ";
    // The rows in token 4 are raised along with the points, since rows below an object's point
    // count are refused.
    std::string text = WithToken(Project(), 4, std::to_string(n));
    // "4" in this span is the last autonomous object's own point count, which is replaced by n.
    text = Replaced(text, "-1 0 0 4 150 ", "-1 0 0 " + std::to_string(n) + " 150 ");
    // Joining the closing point with the start of the static object's record picks the closing
    // point of the last autonomous object only.
    return Replaced(text, closing + next, Repeated(closing, n - 3) + next);
}

std::string ProjectWithStaticObjectPoints(int n)
{
    // The static object's closing point is found by the text around it. The static row count in
    // token 6 is raised to n, because rows below an object's point count are refused.
    const std::string closing = Between(Project(), "1 1 1 0 0 0 0 0 0 1 0 0 0 ", "0 1 1 1 0.5 0.25 ");
    std::string text = WithToken(Project(), 6, std::to_string(n));
    // This sets the object's own point count, from the fixture's 4 to n.
    text = Replaced(text, "30 4 \r\n", "30 " + std::to_string(n) + " \r\n");
    return WithRepeated(text, closing, n - 3);
}

std::string ProjectWithBoundSegments(int n)
{
    // Each bound segment written is the same fixed record.
    const std::string segment = "1 0 0 0 0 0 1 0 10 0 0 0 ";
    // The span from "-1 0 2 " up to "4 50 " holds the fixture's two segments and their count. It
    // is replaced by the count n followed by n copies of the segment.
    return Replaced(Project(), Between(Project(), "-1 0 2 ", "4 50 "),
                    "-1 0 " + std::to_string(n) + " " + Repeated(segment, n));
}

std::string ControlledWithJoints(int n)
{
    // The fixture's single joint is cut out. Token 42 is set to n - 1, so n = 1 leaves the file as
    // it was.
    const std::string joint = Between(Controlled(), "1 0 0 60 0 0 50 ", "5 0 1 60 0 ");
    return WithRepeated(WithToken(Controlled(), 42, std::to_string(n - 1)), joint, n);
}

std::string ControlledWithNeutralSnapshot(int n)
{
    const std::string size = "0.333333333333333 ";
    // Token 26 becomes n. The fixture's twelve snapshot numbers, four triples, are replaced by n
    // triples of zeros. The value that follows them is left in place.
    return Replaced(WithToken(Controlled(), 26, std::to_string(n)), "0 0 0 100 0 0 0 100 0 0 0 0 " + size,
                    Repeated("0 0 0 ", n) + size);
}

// A refusal names the field (or the fault) first and then its section.
void ExpectRefusal(const std::string& error, const std::string& field, const std::string& section,
                   const char* what)
{
    // rfind with position 0 only matches at the very start, so this checks that the error begins
    // with field.
    EXPECT_EQ(error.rfind(field, 0), 0u) << what << ": " << error;
    if (section.empty())
        return;
    // The section may appear anywhere in the error. An empty section skips this check.
    EXPECT_NE(error.find("раздел «" + section + "»"), std::string::npos) << what << ": " << error;
}

TEST(DocumentReader, ReadsTheProjectFixtureWithEverySection)
{
    DocumentImage image;
    std::string error;
    // The fixture is read directly rather than through Project(), so this test does not depend on
    // the cached copy.
    ASSERT_TRUE(ParseDocument(FixtureBytes("project.orv"), DOC_PROJECT, image, error)) << error;
    EXPECT_EQ(image.points.size(), 4u);
    EXPECT_EQ(image.lightmapsPresent, 1);
    EXPECT_TRUE(image.hasControlledObject);
    EXPECT_EQ(image.controlled.points.size(), 4u);
    EXPECT_EQ(image.controlled.shotTexture, "shot.bmp");
    EXPECT_EQ(image.controlled.explosionTextures.size(), 2u);
    EXPECT_EQ(image.controlled.flashTexture, NoTextureSentinel);
    EXPECT_EQ(image.autonomous.size(), 2u);
    EXPECT_EQ(image.statics.size(), 1u);
    ASSERT_EQ(image.lightSources.size(), 1u);
    EXPECT_EQ(image.lightSources[0].name, "Лампа 1");  // Windows-1251 in the file
    EXPECT_EQ(image.flashPoint.at.x, 0.333333);        // the file's first double, 6 digits
    EXPECT_FALSE(image.lightmapRects.empty());
}

TEST(DocumentReader, ReadsEveryObjectKindsFixture)
{
    struct KindCase { int kind; const char* fixture; bool skeleton; };
    const KindCase kCases[] = {{DOC_CONTROLLED_OBJECT, "controlled.yob", true},
                               {DOC_AUTONOMOUS_OBJECT, "autonomous.aob", false},
                               {DOC_STATIC_OBJECT, "static.nob", false}};
    // Only the controlled object's fixture has a skeleton. None of the object documents carries
    // light sources or a controlled object.
    for (const KindCase& c : kCases) {
        DocumentImage image;
        std::string error;
        ASSERT_TRUE(ParseDocument(FixtureBytes(c.fixture), c.kind, image, error)) << c.fixture << ": " << error;
        EXPECT_FALSE(image.points.empty()) << c.fixture;
        EXPECT_EQ(!image.joints.empty(), c.skeleton) << c.fixture;
        EXPECT_TRUE(image.lightSources.empty()) << c.fixture;
        EXPECT_FALSE(image.hasControlledObject) << c.fixture;
    }
}

TEST(DocumentReader, StaticFixtureCarriesItsLabelInWriterOrder)
{
    DocumentImage image;
    std::string error;
    ASSERT_TRUE(ParseDocument(FixtureBytes("static.nob"), DOC_STATIC_OBJECT, image, error)) << error;
    ASSERT_TRUE(image.hasLabel);
    // Pixel (x, y) is written x-major and stored at (x + y * 50) * 4.
    EXPECT_EQ(image.label[(1 + 0 * 50) * 4 + 2], 5);
    EXPECT_EQ(image.label[(0 + 1 * 50) * 4 + 2], 1);
}

TEST(DocumentReader, EveryTruncationOfTheProjectIsRefused)
{
    const std::string whole = FixtureBytes("project.orv");
    // A cut inside the last name line would only shorten that name.
    const std::size_t lastLine = whole.rfind('\n', whole.size() - 2);
    ASSERT_NE(lastLine, std::string::npos);
    // Every seventh length from 0 is tried, so the cuts fall at many different offsets within
    // tokens and blank runs.
    for (std::size_t length = 0; length < lastLine; length += 7) {
        DocumentImage image;
        std::string error;
        EXPECT_FALSE(ParseDocument(whole.substr(0, length), DOC_PROJECT, image, error)) << length;
        // A refusal must also carry a message, not just a false result.
        EXPECT_FALSE(error.empty()) << length;
    }
}

TEST(DocumentReader, FilesFillingATableAreReadAndOneMoreIsRefusedNamingTheCount)
{
    struct CapacityCase {
        const char* what;
        int kind;
        std::function<std::string(int)> build;
        int capacity;
        std::function<std::size_t(const DocumentImage&)> count;
        const char* field;
    };
    const CapacityCase kCases[] = {
        {"drawing points", DOC_PROJECT, ProjectWithPoints, kMaxDocumentPoints,
         [](const DocumentImage& d) { return d.points.size(); }, "число точек:"},
        {"controlled object points", DOC_PROJECT, ProjectWithControlledPoints, kMaxControlledPoints,
         [](const DocumentImage& d) { return d.controlled.points.size(); }, "число точек управляемого объекта:"},
        {"autonomous objects", DOC_PROJECT, ProjectWithAutonomousObjects, kMaxDocumentAutonomousObjects,
         [](const DocumentImage& d) { return d.autonomous.size(); }, "последний автономный объект:"},
        {"static objects", DOC_PROJECT, ProjectWithStaticObjects, kMaxDocumentStaticObjects,
         [](const DocumentImage& d) { return d.statics.size(); }, "последний неподвижный объект:"},
        {"autonomous rows", DOC_PROJECT, ProjectWithAutonomousRows, kMaxStoredRowCount,
         [](const DocumentImage& d) { return std::size_t(d.autonomousRowCount); }, "число строк автономных объектов:"},
        {"static rows", DOC_PROJECT, ProjectWithStaticRows, kMaxStoredRowCount,
         [](const DocumentImage& d) { return std::size_t(d.staticRowCount); }, "число строк неподвижных объектов:"},
        {"light sources", DOC_PROJECT, ProjectWithLightSources, kMaxDocumentLightSources,
         [](const DocumentImage& d) { return d.lightSources.size(); }, "число источников света:"},
        {"explosion frames", DOC_PROJECT, ProjectWithExplosionFrames, kMaxDocumentExplosionFrames,
         [](const DocumentImage& d) { return d.controlled.explosionTextures.size(); }, "число кадров взрыва:"},
        {"controlled object joints", DOC_PROJECT, ProjectWithControlledJoints, kMaxDocumentJoints,
         [](const DocumentImage& d) { return d.controlled.joints.size(); }, "последний сустав объекта:"},
        {"autonomous object points", DOC_PROJECT, ProjectWithAutonomousObjectPoints, kMaxObjectPoints,
         [](const DocumentImage& d) { return d.autonomous.back().points.size(); }, "число точек автономного объекта:"},
        {"static object points", DOC_PROJECT, ProjectWithStaticObjectPoints, kMaxObjectPoints,
         [](const DocumentImage& d) { return d.statics[0].points.size(); }, "число точек неподвижного объекта:"},
        {"bound segments", DOC_PROJECT, ProjectWithBoundSegments, kMaxDocumentBoundSegments,
         [](const DocumentImage& d) { return d.autonomous[0].bounds.size(); }, "число отрезков границ движения:"},
        {"skeleton joints", DOC_CONTROLLED_OBJECT, ControlledWithJoints, kMaxDocumentJoints,
         [](const DocumentImage& d) { return d.joints.size(); }, "последний сустав:"},
        {"neutral snapshot points", DOC_CONTROLLED_OBJECT, ControlledWithNeutralSnapshot, kMaxNeutralSnapshotPoints,
         [](const DocumentImage& d) { return d.neutralSnapshot.size(); }, "число точек нейтральной позы:"},
    };
    for (const CapacityCase& c : kCases) {
        DocumentImage image;
        std::string error;
        // A file exactly at capacity must be read, and its table must hold exactly that many
        // records.
        EXPECT_TRUE(ParseDocument(c.build(c.capacity), c.kind, image, error)) << c.what << ": " << error;
        EXPECT_EQ(c.count(image), static_cast<std::size_t>(c.capacity)) << c.what;

        // The error is cleared so that the refusal checked next can only come from the second
        // read. The same image is reused for it.
        error.clear();
        EXPECT_FALSE(ParseDocument(c.build(c.capacity + 1), c.kind, image, error)) << c.what;
        // With no section given, only the leading field text is compared.
        ExpectRefusal(error, c.field, "", c.what);
    }
}

TEST(DocumentReader, DamagedFilesAreRefusedNamingTheFaultAndItsSection)
{
    const std::string& project = Project();
    const std::string& controlled = Controlled();
    const std::string statics = FixtureBytes("static.nob");
    const std::string autonomous = FixtureBytes("autonomous.aob");
    struct DamageCase {
        const char* what;
        int kind;
        std::string bytes;
        const char* field;
        const char* section;
    };
    // Each case is built from a whole fixture with a single change, so the refusal must come from
    // that change alone.
    const DamageCase kCases[] = {
        {"negative controlled points", DOC_PROJECT, WithToken(project, 2, "-1"),
         "число точек управляемого объекта: -1", "заголовок"},
        {"lightmap flag neither 0 nor 1", DOC_PROJECT, WithToken(project, 1, "7"), "признак карт освещения: 7",
         "заголовок"},
        {"autonomous rows below an object's points", DOC_PROJECT, WithToken(project, 4, "3"),
         "число строк автономных объектов меньше числа точек объекта", "автономные объекты"},
        {"static rows below an object's points", DOC_PROJECT, WithToken(project, 6, "3"),
         "число строк неподвижных объектов меньше числа точек объекта", "неподвижные объекты"},
        {"letters for a number", DOC_PROJECT, WithToken(project, 20, "abc"), "ожидалось число", "параметры игры"},
        {"missing name marker", DOC_PROJECT, Replaced(project, "!shot.bmp", "shot.bmp"),
         "ожидалась строка имени", "управляемый объект"},
        {"lightmap of a polygon beyond the points", DOC_PROJECT,
         Replaced(project, "16 8 0 0 0 -1 ", "16 8 0 0 4 -1 "), "неверный многоугольник карты освещения: 4",
         "карты освещения"},
        {"lightmap of a static object that is not there", DOC_PROJECT,
         Replaced(project, "8 8 16 0 0 0 ", "8 8 16 0 0 1 "), "неверный объект карты освещения: 1", "карты освещения"},
        {"object with embedded objects", DOC_STATIC_OBJECT, WithToken(statics, 10004, "1"),
         "документ объекта не может содержать вложенные объекты", "заголовок"},
        {"label byte above 255", DOC_STATIC_OBJECT, WithToken(statics, 3, "256"), "байт этикетки: 256", "заголовок"},
        {"current action beyond the seven", DOC_CONTROLLED_OBJECT, WithToken(controlled, 25, "7"),
         "текущее действие: 7", "остов"},
        {"point bound to a joint beyond the twenty", DOC_AUTONOMOUS_OBJECT,
         Replaced(autonomous, "1 0.5 0.25 2 0 0 ", "1 0.5 0.25 2 20 0 "), "неверный номер сустава точки: 20", "точки"},
        {"drawing plane beyond the free plane", DOC_AUTONOMOUS_OBJECT,
         Replaced(autonomous, "400 300 0 1 2 0 0 400 0 300 ", "400 300 0 5 2 0 0 400 0 300 "),
         "плоскость рисования: 5", "вид"},
        {"unknown kind", 9, project, "неизвестный вид документа", ""},
    };
    for (const DamageCase& c : kCases) {
        DocumentImage image;
        std::string error;
        // A fresh image and error are used per case, so nothing from an earlier case can satisfy
        // the checks.
        EXPECT_FALSE(ParseDocument(c.bytes, c.kind, image, error)) << c.what;
        ExpectRefusal(error, c.field, c.section, c.what);
    }
}

TEST(DocumentReader, EmptyFileIsRefusedAsEndingEarly)
{
    DocumentImage image;
    std::string error;
    // Nothing at all to read must still produce a message, not just a false result.
    EXPECT_FALSE(ParseDocument("", DOC_PROJECT, image, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

// A static object's drawing of triangles whose attribute slots name `named`
// in turn ("" for none), written as a file.
std::string StaticObjectNaming(const std::vector<std::string>& named)
{
    DrawTrianglesNaming(named);
    // The current tables are written as a static object document into bytes with the same text
    // writer used for saving.
    std::string bytes;
    TextWriter writer(bytes);
    WriteDocument(DOC_STATIC_OBJECT, writer);
    return bytes;
}

}  // namespace

// Every point's name is one of the table's, each distinct name stands in it
// once in order of first use, and Cyrillic names come back in UTF-8.
TEST(DocumentReader, PointsIndexOneTableOfTheirDistinctNames)
{
    const std::string a = "C:\\textures\\a.bmp", b = "C:\\текстуры\\стена.bmp";
    // Seven slots with the first uses in the order a, none, b. The table is expected to hold
    // exactly these three, in that order.
    const std::vector<std::string> named = {a, "", b, a, b, b, ""};
    DocumentImage image;
    std::string error;
    ASSERT_TRUE(ParseDocument(StaticObjectNaming(named), DOC_STATIC_OBJECT, image, error)) << error;

    ASSERT_EQ(static_cast<int>(image.points.size()), g_PointCount);
    for (int i = 1; i <= g_PointCount; ++i) {
        const DrawingPointImage& p = image.points[static_cast<std::size_t>(i - 1)];
        // A point with textured equal to 1 expects its own polygon's name; any other value expects
        // NoTextureName.
        const std::string& expected = g_PolygonTextured[i - 1] == 1 ? g_PolygonTexture[i - 1] : std::string(NoTextureName);
        EXPECT_EQ(image.TextureOf(p), expected) << "point " << i;
        EXPECT_EQ(p.textured, g_PolygonTextured[i - 1]) << "point " << i;
    }
    EXPECT_EQ(image.pointTextures, (std::vector<std::string>{a, NoTextureName, b}));
}

// The reader keeps the room of an image read before, never its records.
TEST(DocumentReader, AnImageReadBeforeIsReadAgainAsIfNew)
{
    // The larger file's table holds three names plus none, which is more than the smaller file
    // needs.
    const std::string larger = StaticObjectNaming({"a.bmp", "b.bmp", "", "c.bmp"});
    const std::string smaller = StaticObjectNaming({"d.bmp"});
    DocumentImage reused, fresh;
    std::string error;
    ASSERT_TRUE(ParseDocument(larger, DOC_STATIC_OBJECT, reused, error)) << error;
    ASSERT_TRUE(ParseDocument(smaller, DOC_STATIC_OBJECT, reused, error)) << error;
    ASSERT_TRUE(ParseDocument(smaller, DOC_STATIC_OBJECT, fresh, error)) << error;
    // Reading the smaller file over the larger one must leave the same image as reading it into a
    // new one, with no leftover names or points.
    EXPECT_TRUE(reused == fresh);
    EXPECT_EQ(reused.pointTextures, (std::vector<std::string>{"d.bmp", NoTextureName}));
}
