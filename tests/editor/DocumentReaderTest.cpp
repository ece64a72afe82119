// The document reader on the fixtures of every kind and on a table of
// damaged files, each of which must be refused with a reason.
#include "documents/DocumentFile.h"
#include "documents/DocumentImage.h"
#include "shell/SceneModel.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads the fixture in binary mode so its bytes, "\r\n" line ends and Windows-1251 text included,
// reach the parser unchanged; the "\r\n" patterns in DamagedFilesAreRefused depend on this.
std::string FixtureBytes(const char* name)
{
    std::ifstream in(fs::path(ORTAVEL_FIXTURES) / "documents" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `text` with its token number `index` (counted from 0, blanks and line ends
// between tokens) replaced by `token`. Only for tokens before the first name.
std::string WithToken(std::string text, int index, const std::string& token)
{
    // Each pass skips the blanks before a token and then measures the token itself, so "\r\n"
    // counts as a separator. For "12 0\r\n3" with index 1, the first pass takes "12" at [0,2) and
    // the second replaces "0" at [3,4).
    std::size_t pos = 0;
    for (int k = 0;; ++k) {
        // The cast to unsigned char keeps Windows-1251 bytes, which are negative as char, inside
        // the range std::isspace accepts.
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
        std::size_t end = pos;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        if (k == index)
            return text.replace(pos, end - pos, token);
        pos = end;
    }
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // Only the first occurrence of `from` is replaced.
    const std::size_t at = text.find(from);
    // A pattern missing from the fixture is recorded as a non-fatal failure, and the text comes
    // back unchanged so the caller's case still runs.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(DocumentReader, ReadsTheProjectFixtureWithEverySection)
{
    DocumentImage image;
    std::string error;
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
    // The exact comparison requires the parser to turn the file's text into the same double that
    // the literal 0.333333 gives.
    EXPECT_EQ(image.flashPoint.at.x, 0.333333);        // the file's first double, 6 digits
    EXPECT_FALSE(image.lightmapRects.empty());
}

TEST(DocumentReader, ReadsEveryObjectKindsFixture)
{
    struct KindCase { int kind; const char* fixture; bool skeleton; };
    const KindCase kCases[] = {{DOC_CONTROLLED_OBJECT, "controlled.yob", true},
                               {DOC_AUTONOMOUS_OBJECT, "autonomous.aob", false},
                               {DOC_STATIC_OBJECT, "static.nob", false}};
    for (const KindCase& c : kCases) {
        DocumentImage image;
        std::string error;
        ASSERT_TRUE(ParseDocument(FixtureBytes(c.fixture), c.kind, image, error)) << c.fixture << ": " << error;
        EXPECT_FALSE(image.points.empty()) << c.fixture;
        // Of the three fixtures, only the controlled object is expected to carry joints, and the
        // other two must have none.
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
    // Tries every seventh length, starting with the empty file.
    for (std::size_t length = 0; length < lastLine; length += 7) {
        DocumentImage image;
        std::string error;
        EXPECT_FALSE(ParseDocument(whole.substr(0, length), DOC_PROJECT, image, error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
}

TEST(DocumentReader, DamagedFilesAreRefused)
{
    const std::string project = FixtureBytes("project.orv");
    const std::string controlled = FixtureBytes("controlled.yob");
    const std::string statics = FixtureBytes("static.nob");
    struct DamageCase { const char* what; int kind; std::string bytes; };
    // Each case changes one token or substring of an otherwise valid fixture. The token indices
    // count from the file's start as WithToken counts them, and each label says what the parser
    // then meets.
    const DamageCase kCases[] = {
        {"points above capacity", DOC_PROJECT, WithToken(project, 0, "64999")},
        {"controlled points above capacity", DOC_PROJECT, WithToken(project, 2, "64999")},
        {"negative controlled points", DOC_PROJECT, WithToken(project, 2, "-1")},
        {"51 autonomous objects", DOC_PROJECT, WithToken(project, 3, "50")},
        {"151 static objects", DOC_PROJECT, WithToken(project, 5, "150")},
        {"row count below the points", DOC_PROJECT, WithToken(project, 4, "2")},
        {"row count beyond any sense", DOC_PROJECT, WithToken(project, 4, "2000000")},
        {"31 light sources", DOC_PROJECT, WithToken(project, 29, "31")},
        {"bad number", DOC_PROJECT, WithToken(project, 8, "abc")},
        {"number with two points", DOC_PROJECT, WithToken(project, 9, "1.2.3")},
        {"lightmap flag neither 0 nor 1", DOC_PROJECT, WithToken(project, 1, "7")},
        {"51 explosion frames", DOC_PROJECT, Replaced(project, "\r\n2 \r\n!boom1", "\r\n51 \r\n!boom1")},
        {"missing name marker", DOC_PROJECT, Replaced(project, "!shot.bmp", "shot.bmp")},
        {"object with embedded objects", DOC_STATIC_OBJECT, WithToken(statics, 10004, "1")},
        {"label byte above 255", DOC_STATIC_OBJECT, WithToken(statics, 3, "300")},
        {"21 joints", DOC_CONTROLLED_OBJECT, WithToken(controlled, 42, "20")},
        {"neutral snapshot above capacity", DOC_CONTROLLED_OBJECT, WithToken(controlled, 26, "64999")},
        {"current action beyond the seven", DOC_CONTROLLED_OBJECT, WithToken(controlled, 25, "7")},
        {"unknown kind", 9, project},
    };
    for (const DamageCase& c : kCases) {
        DocumentImage image;
        std::string error;
        EXPECT_FALSE(ParseDocument(c.bytes, c.kind, image, error)) << c.what;
        // A refusal is only accepted if it also fills `error` with a reason.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(DocumentReader, EmptyFileIsRefusedAsEndingEarly)
{
    DocumentImage image;
    std::string error;
    EXPECT_FALSE(ParseDocument("", DOC_PROJECT, image, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
