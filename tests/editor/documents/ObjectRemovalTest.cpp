// Taking embedded objects out of a project through the menu: the selected
// static object (the ones after it move down), and all objects of a table,
// with the lightmap rectangles of removed static objects. Fixture files:
// tests/fixtures/objects.
#include "MainWindowFixture.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"
#include "shell/MaterialTables.h"
#include "resources/ResourceIds.h"
#include "shell/ObjectFields.h"
#include "shell/OrtavelDlg.h"
#include "shell/SkeletonTables.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Insert chooses its files from this folder by name: box.nob, walker10.aob, walker300.aob and
// tank.yob.
const fs::path kObjects = fs::path(ORTAVEL_FIXTURES) / "objects";
// The question for one static object opens with the kind word and the object's name in
// parentheses, as "Неподвижный объект   (box №2", and ends with this tail. The test on lightmap
// rectangles expects the tail alone.
constexpr char kDeleteOneTail[] =
    ")   будет удален без возможности востановления.\n"
    "                                                          Продолжить?";

using PointValues = std::tuple<double, double, double, double, double, double, int, double, double, int, std::string,
                               double, double>;

// Point p of static object s with its polygon's texture and lightmap coordinates.
PointValues StaticPointValues(int s, int p)
{
    // The lightmap coordinate tables are indexed point first, then object, like the other static
    // point tables used here.
    const ObjectPointCells c = StaticPointCells(s, p);
    return {c.colorR, c.colorG, c.colorB, c.x, c.y, c.z, c.end, c.u, c.v, c.textured, c.texture,
            g_StaticPointLightmapU[p][s], g_StaticPointLightmapV[p][s]};
}

// Holds every value that must travel with a static object when an object before it is removed. The
// defaulted == compares each field and each point's tuple, so a single value left behind fails the
// comparison.
struct StaticRecord {
    int status;
    std::string name, path;
    double positionX, directionZ, yaw;
    int pointCount;
    std::vector<PointValues> points;
    bool operator==(const StaticRecord&) const = default;
};

// Points are numbered from 1 to pointCount; slot 0 is not read.
StaticRecord StaticRecordOf(int s)
{
    // The points start empty and are filled by the loop below.
    StaticRecord r{g_StaticStatus[s], g_StaticName[s], g_StaticPath[s], g_StaticPositionX[s], g_StaticDirectionZ[s],
                   g_StaticYaw[s], g_StaticPointCount[s], {}};
    for (int p = 1; p <= r.pointCount; ++p)
        r.points.push_back(StaticPointValues(s, p));
    return r;
}

class ObjectRemovalTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name carries the process id and the test name, so each test and each run gets
        // its own folder.
        folder = fs::temp_directory_path() / ("ortavel-remove-" + std::to_string(::getpid()) + "-" + test->name());
        // Clears anything a previous run left there before the folder is created again.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Each test starts from a new project, so the object tables begin empty.
        dlg->OnNewProject();
    }
    void TearDown() override
    {
        CloseMainWindow();
        fs::remove_all(folder);
    }

    void Insert(UINT command, const char* fixture)
    {
        // Both expectations are queued before the command runs: the file dialog is answered with
        // the fixture's path, then the dialog that follows is accepted with OK.
        responder.ExpectFileDialog((kObjects / fixture).string());
        responder.ExpectModalDialog([](CDialog& d) { d.PressButton(IDOK); });
        ASSERT_TRUE(dlg->OnCommand(command));
    }
    void InsertBoxes(int count)
    {
        for (int k = 0; k < count; ++k)
            ASSERT_NO_FATAL_FAILURE(Insert(ID_INSERT_STATIC_OBJECT, "box.nob"));
    }

    // One lightmap rectangle over the triangle of each static object, the
    // object's number in its points' lightmap u.
    static void LightEveryStaticObject()
    {
        // One past the last index gives the object count; three boxes give a last index of 2 and a
        // count of 3.
        const int count = g_LastStaticObject + 1;
        g_LightmapRects.Reallocate(count);
        g_LightmapRectCapacity = count;
        for (int s = 0; s < count; ++s) {
            LightmapRect rect;
            rect.Width = rect.Height = 4;
            // Each rectangle gets its own atlas column, 8 * s. The third of three objects has
            // AtlasX 16, so after the second is removed that value identifies its rectangle at
            // index 1.
            rect.AtlasX = 8 * s;
            rect.Start = 0;
            rect.Owner = s;
            g_LightmapRects[s] = rect;
            // Marks polygon 0 of the object as lit.
            g_StaticPolygonLightmap[0][s] = 1;
            for (int p = 1; p <= g_StaticPointCount[s]; ++p)
                g_StaticPointLightmapU[p][s] = s + p / 10.0;
        }
        // Every rectangle belongs to an object and none to the level, so the object and total
        // counts are equal.
        g_LevelLightmapCount = 0;
        g_ObjectLightmapCount = g_LightmapRectCount = count;
        g_LightmapsPresent = 1;
    }

    // The project saved and read again as a document: true when the reader accepts it.
    bool SavedProjectReadsBack(std::string& error) const
    {
        std::string bytes;
        TextWriter writer(bytes);
        WriteDocument(DOC_PROJECT, writer);
        const fs::path file = folder / "saved.orv";
        // Written in binary mode, so the bytes reach the file unchanged before the reader sees
        // them.
        std::ofstream(file, std::ios::binary) << bytes;
        DocumentImage image;
        // On failure, error receives the reader's message, which the tests print.
        return ReadDocumentFile(file.string(), DOC_PROJECT, image, error);
    }

    ScriptedResponder responder;
    fs::path folder;
};

TEST_F(ObjectRemovalTest, DeletingTheMiddleOfThreeStaticObjectsMovesTheThirdDown)
{
    ASSERT_NO_FATAL_FAILURE(InsertBoxes(3));
    // The third object differs from the second in every kind of value that moves.
    g_StaticStatus[2] = STATIC_COLLECTABLE;
    g_StaticPositionX[2] += 5.0;
    g_StaticDirectionZ[2] -= 7.0;
    g_StaticYaw[2] = 33.0;
    g_StaticPointX[2][2] = 42.0;
    g_StaticPointTextured[0][2] = 1;
    g_StaticPointTexture[0][2] = "wood.bmp";
    const StaticRecord third = StaticRecordOf(2);
    // Guards the later equality: if the second and third records were already equal, that check
    // would prove nothing.
    ASSERT_NE(third, StaticRecordOf(1));

    g_SelectedStaticObject = 1;
    // Index 1 is the second box inserted; its name is "box №2", while the first is plain "box".
    responder.ExpectMessageBox(std::string("Неподвижный объект   (box №2") + kDeleteOneTail, IDYES,
                               MB_ICONEXCLAMATION);
    ASSERT_TRUE(dlg->OnCommand(ID_DELETE_STATIC_OBJECT));

    EXPECT_EQ(g_LastStaticObject, 1);
    // A removed selection leaves no object selected.
    EXPECT_EQ(g_SelectedStaticObject, -1);
    EXPECT_EQ(StaticRecordOf(1), third);
    EXPECT_EQ(g_StaticName[0], "box");
    EXPECT_EQ(g_StaticTriangleCount, 2) << "one triangle for each object left";
    for (int t = 0; t < g_StaticTriangleCount; ++t)
        EXPECT_LE(g_StaticTriangleObject[t], 1);

    // The next box is numbered with the first number no longer in use, 2, even though three boxes
    // were inserted before.
    ASSERT_NO_FATAL_FAILURE(InsertBoxes(1));
    EXPECT_EQ(g_StaticName[2], "box №2") << "the first free number again";
}

TEST_F(ObjectRemovalTest, TheQuestionNamesTheKindAndNoKeepsTheObject)
{
    ASSERT_NO_FATAL_FAILURE(InsertBoxes(1));
    struct QuestionCase { int status; const char* kindWord; };
    const QuestionCase kCases[] = {{STATIC_FIXED, "Неподвижный объект"}, {STATIC_COLLECTABLE, "Собирательный объект"}};
    for (const QuestionCase& c : kCases) {
        g_StaticStatus[0] = c.status;
        g_SelectedStaticObject = 0;
        responder.ExpectMessageBox(std::string(c.kindWord) + "   (box" + kDeleteOneTail, IDNO, MB_ICONEXCLAMATION);
        // Answering No leaves the object count and the selection as they were.
        ASSERT_TRUE(dlg->OnCommand(ID_DELETE_STATIC_OBJECT));
        ASSERT_TRUE(responder.AllConsumed()) << c.kindWord;
        // rfind with position 0 matches only at the start of the text.
        EXPECT_EQ(responder.boxes.back().text.rfind(c.kindWord, 0), 0u) << "the kind word opens the question";
        EXPECT_EQ(g_LastStaticObject, 0) << c.kindWord;
        EXPECT_EQ(g_SelectedStaticObject, 0) << c.kindWord;
    }
}

TEST_F(ObjectRemovalTest, LightmapRectanglesFollowTheStaticObjectsTheyLight)
{
    ASSERT_NO_FATAL_FAILURE(InsertBoxes(3));
    LightEveryStaticObject();

    g_SelectedStaticObject = 1;
    responder.ExpectMessageBox(kDeleteOneTail, IDYES);
    ASSERT_TRUE(dlg->OnCommand(ID_DELETE_STATIC_OBJECT));
    ASSERT_EQ(g_ObjectLightmapCount, 2);
    ASSERT_EQ(g_LightmapRectCount, 2);
    EXPECT_EQ(g_LightmapRects[0].Owner, 0);
    EXPECT_EQ(g_LightmapRects[1].Owner, 1);
    EXPECT_EQ(g_LightmapRects[1].AtlasX, 16) << "the third object's rectangle, renumbered";
    EXPECT_DOUBLE_EQ(g_StaticPointLightmapU[1][1], 2.1) << "its coordinates moved with it";
    std::string error;
    // The shrunken lightmap tables must still form a project the document reader accepts.
    EXPECT_TRUE(SavedProjectReadsBack(error)) << error;

    responder.ExpectMessageBox("Все неподвижные объекты", IDYES);
    // Removing all static objects also removes every object rectangle and every static triangle.
    ASSERT_TRUE(dlg->OnCommand(ID_DELETE_STATIC_OBJECTS));
    EXPECT_EQ(g_ObjectLightmapCount, 0);
    EXPECT_EQ(g_LightmapRectCount, 0);
    EXPECT_EQ(g_StaticTriangleCount, 0);
    EXPECT_TRUE(SavedProjectReadsBack(error)) << error;
}

TEST_F(ObjectRemovalTest, AfterDeletingAutonomousObjectsTheNextOneStartsAtIndexZeroWithDefaults)
{
    ASSERT_NO_FATAL_FAILURE(Insert(ID_INSERT_AUTONOMOUS_OBJECT, "walker10.aob"));
    ASSERT_NO_FATAL_FAILURE(Insert(ID_INSERT_AUTONOMOUS_OBJECT, "walker300.aob"));
    // Non-default values in slot 0 and in the bounds tables; if the next insert reused them
    // without resetting, the checks below would fail.
    g_AutonomousHideBeyond[0] = 5.0;
    g_AutonomousWallOwner[0] = 1;
    g_BoundCount[0] = 2;
    g_BoundEndX[1][0] = 9.0;

    responder.ExpectMessageBox("Все автономно управляемые объекты будут удалены", IDYES, MB_ICONEXCLAMATION);
    ASSERT_TRUE(dlg->OnCommand(ID_DELETE_AUTONOMOUS_OBJECTS));
    EXPECT_EQ(g_LastAutonomousObject, -1);
    EXPECT_EQ(g_CurrentAutonomousObject, -1);
    EXPECT_EQ(g_AutonomousRowCount, 0);

    ASSERT_NO_FATAL_FAILURE(Insert(ID_INSERT_AUTONOMOUS_OBJECT, "walker10.aob"));
    EXPECT_EQ(g_LastAutonomousObject, 0);
    EXPECT_EQ(g_AutonomousName[0], "walker10");
    EXPECT_EQ(g_AutonomousPointCount[0], 10);
    // Only the new object's 10 rows remain; none of the 300 rows of walker300 are left.
    EXPECT_EQ(g_AutonomousRowCount, 10) << "the 300 rows of the deleted object are gone";
    // The values a fresh insert gives: a hide distance of 300, no wall owner (-1) and no bounds.
    EXPECT_EQ(g_AutonomousHideBeyond[0], 300.0);
    EXPECT_EQ(g_AutonomousWallOwner[0], -1);
    EXPECT_EQ(g_BoundCount[0], 0);
    EXPECT_EQ(g_BoundEndX[1][0], 0.0);
}

TEST_F(ObjectRemovalTest, DeletingTheControlledObjectResetsTheWeapon)
{
    ASSERT_NO_FATAL_FAILURE(Insert(ID_INSERT_CONTROLLED_OBJECT, "tank.yob"));
    // Inserting the tank sets the flash point, so the reset below is visible.
    ASSERT_EQ(g_FlashPointSet, 1);
    g_ShotTexture = "shot.bmp";
    g_ExplosionTexture[0] = "boom.bmp";
    g_ExplosionTextureCount = 1;

    responder.ExpectMessageBox("Управляемый объект будет удален", IDYES, MB_ICONEXCLAMATION);
    ASSERT_TRUE(dlg->OnCommand(ID_DELETE_CONTROLLED_OBJECT));
    EXPECT_EQ(g_ControlledPointCount, 0);
    // The point tables shrink to a single slot instead of only setting the count to zero.
    EXPECT_EQ(g_ControlledPointX.Size(), 1);
    // The shot and explosion textures return to the no-texture sentinel.
    EXPECT_EQ(g_ShotTexture, NoTextureSentinel);
    EXPECT_EQ(g_ExplosionTexture[0], NoTextureSentinel);
    EXPECT_EQ(g_ExplosionTextureCount, 0);
    EXPECT_EQ(g_FlashPointSet, 0);
}

TEST_F(ObjectRemovalTest, NothingToDeleteAsksNothingAndNoKeepsEverything)
{
    // With nothing inserted, each command returns true and no question is shown.
    const UINT kCommands[] = {ID_DELETE_AUTONOMOUS_OBJECTS, ID_DELETE_CONTROLLED_OBJECT, ID_DELETE_STATIC_OBJECTS,
                              ID_DELETE_STATIC_OBJECT};
    for (UINT command : kCommands)
        ASSERT_TRUE(dlg->OnCommand(command)) << command;
    EXPECT_TRUE(responder.boxes.empty());

    ASSERT_NO_FATAL_FAILURE(Insert(ID_INSERT_CONTROLLED_OBJECT, "tank.yob"));
    ASSERT_NO_FATAL_FAILURE(Insert(ID_INSERT_AUTONOMOUS_OBJECT, "walker10.aob"));
    ASSERT_NO_FATAL_FAILURE(InsertBoxes(1));
    for (UINT command : kCommands) {
        // Each command asks once; the No answer leaves every object in place.
        responder.ExpectMessageBox("без возможности востановления", IDNO, MB_ICONEXCLAMATION);
        ASSERT_TRUE(dlg->OnCommand(command)) << command;
    }
    // Counts as inserted: four points for the tank, ten for walker10, four for the box.
    EXPECT_EQ(g_ControlledPointCount, 4);
    EXPECT_EQ(g_LastAutonomousObject, 0);
    EXPECT_EQ(g_LastStaticObject, 0);
    EXPECT_EQ(g_AutonomousPointCount[0], 10);
    EXPECT_EQ(g_StaticPointCount[0], 4);
}

}  // namespace
