// Inserting object files into a project through the menu: names, the growth
// of the object tables, refusals that leave the project as it was, the
// refusal of every insertion in an object document, which keeps each kind
// readable, and the sharing of textures. Fixture files: tests/fixtures/objects.
#include "MainWindowFixture.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentImage.h"
#include "documents/TextFormat.h"
#include "shell/GeometryTables.h"
#include "geometry/Triangulation.h"
#include "shell/TextureUpload.h"
#include "resources/ResourceIds.h"
#include "shell/ObjectFields.h"
#include "shell/OrtavelDlg.h"
#include "shell/ViewTransform.h"
#include "support/ScriptedResponder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <array>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Both paths are rooted at ORTAVEL_FIXTURES, which is defined at compile time.
const fs::path kObjects = fs::path(ORTAVEL_FIXTURES) / "objects";
const fs::path kBitmap = fs::path(ORTAVEL_FIXTURES) / "pictures/rgb24_3x2.bmp";
// These text pieces are matched by several cases below: the texture search, giving up a load and a
// failed read.
constexpr char kNotFound[] = "не найден. Укажите нахождения этого файла.";
constexpr char kAbandon[] = "Выйти из загрузки файла?";
constexpr char kCannotRead[] = "Не удалось прочитать файл";

// A static object file of box.nob's four points grown to `count` by
// repeating its third point's record (each record ends in its name line).
std::string WithPoints(const std::string& box, int count)
{
    // Each record is found by a "\r\n!" marker. Its end is taken as the next CRLF after the marker
    // line, plus 2, so an end offset points just past the record's name line.
    std::vector<std::size_t> recordEnds;
    // Searching again from at + 1 finds the marker after the current one.
    for (std::size_t at = box.find("\r\n!"); at != std::string::npos; at = box.find("\r\n!", at + 1))
        recordEnds.push_back(box.find("\r\n", at + 3) + 2);
    // A file not laid out as exactly four records is returned unchanged.
    if (recordEnds.size() != 4)
        return box;
    // The third record runs from the end of the second record to the end of the third.
    const std::string third = box.substr(recordEnds[1], recordEnds[2] - recordEnds[1]);
    // Appended in one pass: inserting each copy in the middle moved the whole
    // tail every time, which took over a minute under the address sanitizer.
    std::string grown = box.substr(0, recordEnds[2]);
    // The copies go between the third and the fourth record. For count 6 that makes 3 + 2 + 1 = 6
    // records.
    for (int k = 4; k < count; ++k)
        grown += third;
    grown += box.substr(recordEnds[2]);
    // The first "0.5 4 " is taken as the header's point count and rewritten. For count 6 it
    // becomes "0.5 6 ".
    return grown.replace(grown.find("0.5 4 "), 6, "0.5 " + std::to_string(count) + " ");
}

// The whole project as a save would write it.
std::string ProjectBytes()
{
    // The project is serialised into a string, so two equal results show that a command changed
    // nothing a save would write.
    std::string out;
    TextWriter writer(out);
    WriteDocument(DOC_PROJECT, writer);
    return out;
}

using PointValues = std::tuple<double, double, double, int, double, double, double, int, double, double, int,
                               std::string>;
// Packing a point's cells into a tuple lets whole rows be compared with one EXPECT_EQ. A point
// without a joint is compared as joint 0.
PointValues ValuesOf(const ObjectPointCells& c)
{
    return {c.colorR, c.colorG, c.colorB, c.joint ? *c.joint : 0, c.x, c.y, c.z, c.end, c.u, c.v, c.textured,
            c.texture};
}

// Each test gets its own temporary folder and starts on a new project, which the insertion
// commands accept.
class ObjectInsertionTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test runs side by side on one machine apart.
        folder = fs::temp_directory_path() / ("ortavel-insert-" + std::to_string(::getpid()) + "-" + test->name());
        // Clearing the folder first removes anything left by an earlier run with the same process
        // id and test name.
        fs::remove_all(folder);
        fs::create_directories(folder / "found");
        dlg->OnNewProject();
    }
    void TearDown() override
    {
        CloseMainWindow();
        fs::remove_all(folder);
    }

    // The next case starts on a new project; what the last one inserted is dropped.
    void NewProjectAnsweringNo()
    {
        // The save question is scripted only when the document is modified. Answering IDNO drops
        // what the previous case inserted.
        if (g_DocumentModified == 1)
            responder.ExpectMessageBox("Сохранить изменения в проекте?", IDNO, MB_ICONQUESTION);
        ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));
    }

    std::string Fixture(const char* name) const { return (kObjects / name).string(); }
    std::string Written(const char* name, const std::string& bytes) const
    {
        const fs::path to = folder / name;
        // The file is written in binary mode, so the CRLF record ends reach the file unchanged.
        std::ofstream(to, std::ios::binary) << bytes;
        return to.string();
    }
    std::string FoundBitmap() const
    {
        const fs::path to = folder / "found" / "wood.bmp";
        // overwrite_existing lets this run more than once in one test.
        fs::copy_file(kBitmap, to, fs::copy_options::overwrite_existing);
        return to.string();
    }

    // The name dialog, accepted with the name it proposes.
    void ExpectNameAccepted() { responder.ExpectModalDialog([](CDialog& d) { d.PressButton(IDOK); }); }
    // The file dialog and the name dialog are scripted before the command runs, in the order the
    // command shows them.
    void Insert(UINT command, const std::string& path)
    {
        responder.ExpectFileDialog(path);
        ExpectNameAccepted();
        ASSERT_TRUE(dlg->OnCommand(command));
    }

    ScriptedResponder responder;
    fs::path folder;
};

// The same file is inserted several times into a fresh project. The first copy takes the file name
// without its extension, and later copies add " №2" and " №3". A file with no extension keeps its
// whole name. The names pointer selects the static or the autonomous name table.
TEST_F(ObjectInsertionTest, TheSameFileInsertedThreeTimesGetsNumberedNames)
{
    struct NameCase {
        UINT command;
        const char* fixture;
        const std::string* names;
        const char* messageHead;
        std::vector<std::string> expected;
    };
    const NameCase kCases[] = {
        {ID_INSERT_STATIC_OBJECT, "box.nob", g_StaticName, "Неподвижный объект (", {"box", "box №2", "box №3"}},
        {ID_INSERT_AUTONOMOUS_OBJECT, "walker10.aob", g_AutonomousName, "Автономно управлянмый объект (",
         {"walker10", "walker10 №2", "walker10 №3"}},
        {ID_INSERT_STATIC_OBJECT, "noextension", g_StaticName, "Неподвижный объект (", {"noextension"}},
    };
    for (const NameCase& c : kCases) {
        // Each case starts on a new project, so the numbering starts again from the plain name.
        ASSERT_NO_FATAL_FAILURE(NewProjectAnsweringNo());
        for (const std::string& name : c.expected) {
            responder.ExpectFileDialog(Fixture(c.fixture));
            responder.ExpectModalDialog([&](CDialog& d) {
                EXPECT_EQ(d.GetWindowText(), "Имя объекта");
                // The expected message is built from the case's head text and the name expected
                // for this insertion.
                EXPECT_EQ(d.GetDlgItemText(IDC_OBJECT_NAME_MESSAGE), c.messageHead + name + "), добавлен в проект.");
                EXPECT_EQ(d.GetDlgItemText(IDC_OBJECT_NAME), name);
                d.PressButton(IDOK);
            });
            ASSERT_TRUE(dlg->OnCommand(c.command));
        }
        for (std::size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_EQ(c.names[k], c.expected[k]) << c.fixture;
        EXPECT_EQ(g_StatusText, "");
        EXPECT_EQ(g_ModelBusy, 0);
    }
    // After the last case the project holds one static object, and it is the one selected.
    EXPECT_EQ(g_SelectedStaticObject, 0);
}

// The second insertion is scripted in order. A duplicate name is refused, then a name the document
// cannot store is refused, and then the dialog reopens proposing "box №2", which is replaced by
// another name and accepted.
TEST_F(ObjectInsertionTest, ADuplicateNameIsRefusedAndTheUniqueNameOfferedAgain)
{
    g_InsertStatus = STATIC_COLLECTABLE;
    Insert(ID_INSERT_STATIC_OBJECT, Fixture("box.nob"));
    const std::string message = "Собирательный объект (box №2), добавлен в проект.";
    responder.ExpectFileDialog(Fixture("box.nob"));
    responder.ExpectModalDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_OBJECT_NAME, "box");
        d.PressButton(IDOK);
    });
    responder.ExpectMessageBox("Неподвижный объект (box), присутствует в проекте.\n                           "
                               "Задайте другое имя объекта.",
                               IDOK, MB_ICONSTOP);
    // A name a document cannot store is refused too.
    responder.ExpectModalDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_OBJECT_NAME, "壁");
        d.PressButton(IDOK);
    });
    responder.ExpectMessageBox("", IDOK, MB_ICONSTOP);
    responder.ExpectModalDialog([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_OBJECT_NAME_MESSAGE), message);
        EXPECT_EQ(d.GetDlgItemText(IDC_OBJECT_NAME), "box №2");
        d.SetDlgItemText(IDC_OBJECT_NAME, "крышка");
        d.PressButton(IDOK);
    });
    ASSERT_TRUE(dlg->OnCommand(ID_INSERT_STATIC_OBJECT));
    // Index 1 is used because the first box sits at 0. The status comes from g_InsertStatus, which
    // was set before both insertions.
    EXPECT_EQ(g_StaticName[1], "крышка");
    EXPECT_EQ(g_StaticStatus[1], STATIC_COLLECTABLE);

    // Cancelling the dialog keeps the unique name.
    responder.ExpectFileDialog(Fixture("box.nob"));
    // Even when the name dialog is cancelled the object is still inserted, under the proposed
    // unique name.
    responder.ExpectModalDialog([](CDialog& d) { d.PressButton(IDCANCEL); });
    ASSERT_TRUE(dlg->OnCommand(ID_INSERT_STATIC_OBJECT));
    EXPECT_EQ(g_StaticName[2], "box №2");
}

// The autonomous row count follows the largest object so far: 10, then 300, and it stays 300 when
// a 10-point object follows. After each insertion, every earlier object's cells are compared with
// the values recorded right after it was inserted.
TEST_F(ObjectInsertionTest, RowGrowthLeavesEarlierObjectsUnchanged)
{
    struct Step {
        const char* fixture;
        int rowCount;
    };
    const Step kSteps[] = {{"walker10.aob", 10}, {"walker300.aob", 300}, {"walker10.aob", 300}};
    std::vector<std::vector<PointValues>> kept;
    for (const Step& step : kSteps) {
        Insert(ID_INSERT_AUTONOMOUS_OBJECT, Fixture(step.fixture));
        EXPECT_EQ(g_AutonomousRowCount, step.rowCount) << step.fixture;
        for (std::size_t a = 0; a < kept.size(); ++a) {
            // ASSERT stops the test before kept[a] could be indexed past its size.
            ASSERT_EQ(g_AutonomousPointCount[static_cast<int>(a)], static_cast<int>(kept[a].size()));
            for (int p = 1; p <= g_AutonomousPointCount[static_cast<int>(a)]; ++p)
                EXPECT_EQ(ValuesOf(AutonomousPointCells(static_cast<int>(a), p)), kept[a][p - 1])
                    << "object " << a << " point " << p << " after " << step.fixture;
        }
        const int a = g_LastAutonomousObject;
        std::vector<PointValues> own;
        for (int p = 1; p <= g_AutonomousPointCount[a]; ++p)
            own.push_back(ValuesOf(AutonomousPointCells(a, p)));
        kept.push_back(own);
    }
    ASSERT_EQ(g_LastAutonomousObject, 2);
    EXPECT_EQ(g_AutonomousPointCount[1], 300);
    // The point tables are indexed [row][object]. Row 0 of object 2 and row 300 of object 1 each
    // end a polygon.
    EXPECT_EQ(g_AutonomousPointEnd[0][2], 1);
    EXPECT_EQ(g_AutonomousPointEnd[300][1], 1);
    EXPECT_EQ(g_AutonomousPointTexture[0][1], NoTextureName);
    EXPECT_EQ(g_CurrentAutonomousObject, 2);
}

// Each table is filled to capacity and then asked for one more. The refusal comes after the file
// dialog, and the saved bytes must not change. Since the static case runs last, the last static
// index ends at capacity - 1.
TEST_F(ObjectInsertionTest, AFullTableRefusesTheNextObjectWithNothingChanged)
{
    struct LimitCase {
        UINT command;
        const char* fixture;
        int capacity;
        const char* refusal;
    };
    const LimitCase kCases[] = {
        {ID_INSERT_AUTONOMOUS_OBJECT, "walker10.aob", kAutonomousObjectCapacity,
         "Допускается использование не более пятидесяти\n            автономно управляемых объектов."},
        {ID_INSERT_STATIC_OBJECT, "box.nob", kStaticObjectCapacity,
         "Допускается использование не более ста пятидесяти неподвижных объектов."},
    };
    for (const LimitCase& c : kCases) {
        ASSERT_NO_FATAL_FAILURE(NewProjectAnsweringNo());
        for (int k = 0; k < c.capacity; ++k)
            Insert(c.command, Fixture(c.fixture));
        const std::string before = ProjectBytes();
        responder.ExpectFileDialog(Fixture(c.fixture));
        responder.ExpectMessageBox(c.refusal, IDOK, MB_ICONSTOP);
        ASSERT_TRUE(dlg->OnCommand(c.command));
        EXPECT_EQ(ProjectBytes(), before) << c.fixture;
    }
    EXPECT_EQ(g_LastStaticObject, kStaticObjectCapacity - 1);
}

TEST_F(ObjectInsertionTest, AFileThatCannotBeInsertedLeavesTheProjectAsItWas)
{
    // tooManyPoints is box.nob grown to one point past kMaxObjectPoints.
    const std::string box = FileBytes(kObjects / "box.nob");
    const std::string tooManyPoints = WithPoints(box, kMaxObjectPoints + 1);
    struct BadCase {
        const char* what;
        UINT command;
        std::string path;
        std::function<void()> answers;
    };
    // Each case scripts its own answers: half a file, a path that does not exist, too many points,
    // an autonomous object whose neutral pose runs past its points, and a crate whose missing
    // texture search is cancelled and the load then abandoned.
    const std::vector<BadCase> kCases = {
        {"truncated", ID_INSERT_STATIC_OBJECT, Written("truncated.nob", box.substr(0, box.size() / 2)),
         [&] { responder.ExpectMessageBox(kCannotRead, IDOK, MB_ICONSTOP); }},
        {"missing", ID_INSERT_STATIC_OBJECT, (folder / "nowhere.nob").string(),
         [&] { responder.ExpectMessageBox(kCannotRead, IDOK, MB_ICONSTOP); }},
        {"over 10,001 points", ID_INSERT_STATIC_OBJECT, Written("huge.nob", tooManyPoints),
         [&] { responder.ExpectMessageBox("10002, допустимо не более 10001", IDOK, MB_ICONSTOP); }},
        {"neutral pose over its points", ID_INSERT_AUTONOMOUS_OBJECT, Fixture("overposed.aob"),
         [&] { responder.ExpectMessageBox("нейтральной позы", IDOK, MB_ICONSTOP); }},
        {"texture search given up", ID_INSERT_STATIC_OBJECT, Fixture("crate.nob"),
         [&] {
             ExpectNameAccepted();
             responder.ExpectMessageBox(kNotFound, IDOK, MB_ICONSTOP);
             responder.ExpectFileDialogCancel();
             responder.ExpectMessageBox(kAbandon, IDYES);
         }},
    };
    // One static and one autonomous object are inserted first, so each refusal must also leave
    // existing objects and their indices at 0.
    Insert(ID_INSERT_STATIC_OBJECT, Fixture("box.nob"));
    Insert(ID_INSERT_AUTONOMOUS_OBJECT, Fixture("walker10.aob"));
    const std::string before = ProjectBytes();
    for (const BadCase& c : kCases) {
        responder.ExpectFileDialog(c.path);
        c.answers();
        ASSERT_TRUE(dlg->OnCommand(c.command));
        EXPECT_EQ(ProjectBytes(), before) << c.what;
        EXPECT_EQ(g_LastStaticObject, 0) << c.what;
        EXPECT_EQ(g_LastAutonomousObject, 0) << c.what;
        EXPECT_EQ(g_ModelBusy, 0) << c.what;
        EXPECT_EQ(g_StatusText, "") << c.what;
    }
}

// The open document's size coefficient and neutral pose are preset to unusual values that no
// insertion may overwrite.
TEST_F(ObjectInsertionTest, InsertionKeepsTheOpenDocumentsSizeAndNeutralPose)
{
    g_SizeCoefficient = 0.3;
    g_NeutralPointCount = 7;
    g_NeutralFixed = 1;
    Insert(ID_INSERT_CONTROLLED_OBJECT, Fixture("tank.yob"));
    Insert(ID_INSERT_AUTONOMOUS_OBJECT, Fixture("walker10.aob"));
    Insert(ID_INSERT_STATIC_OBJECT, Fixture("box.nob"));
    EXPECT_EQ(g_SizeCoefficient, 0.3);
    EXPECT_EQ(g_NeutralPointCount, 7);
    EXPECT_EQ(g_NeutralFixed, 1);
    // Each object takes its own file's values instead.
    EXPECT_EQ(g_ControlledSizeCoefficient, 0.4);
    EXPECT_EQ(g_AutonomousSizeCoefficient[0], 0.75);
    EXPECT_EQ(g_AutonomousSpeed[0], 2.0);
    EXPECT_EQ(g_AutonomousStopClarity[0], 3.0);
    EXPECT_EQ(g_StaticSizeCoefficient[0], 2.0);
}

// Exactly kMaxObjectPoints is accepted, whereas one point more is refused in the test above.
TEST_F(ObjectInsertionTest, AStaticObjectOfExactlyTheLimitIsInsertedWhole)
{
    Insert(ID_INSERT_STATIC_OBJECT, Written("full.nob", WithPoints(FileBytes(kObjects / "box.nob"), kMaxObjectPoints)));
    ASSERT_EQ(g_LastStaticObject, 0);
    EXPECT_EQ(g_StaticPointCount[0], kMaxObjectPoints);
    // Rows are numbered from 1: the last point closes the object's only polygon.
    EXPECT_EQ(StaticPointCells(0, kMaxObjectPoints).end, 1);
}

// The expected pose comes from parsing tank.yob directly. The test asserts a fixed neutral pose
// and a zero insertion heading before relying on either.
TEST_F(ObjectInsertionTest, AnObjectWithAFixedNeutralPoseIsInsertedInThatPose)
{
    DocumentImage file;
    std::string error;
    ASSERT_TRUE(ParseDocument(FileBytes(kObjects / "tank.yob"), DOC_CONTROLLED_OBJECT, file, error)) << error;
    ASSERT_EQ(file.neutralFixed, 1);
    ASSERT_EQ(file.view.insertionHeading, 0.0);
    // New keeps the camera's heading; facing 0 too, nothing turns the object.
    const double heading = g_CameraHeading;
    g_CameraHeading = 0.0;
    Insert(ID_INSERT_CONTROLLED_OBJECT, Fixture("tank.yob"));
    g_CameraHeading = heading;
    ASSERT_EQ(g_ControlledPointCount, static_cast<int>(file.points.size()));
    // The object stands with its insertion point on the camera, scaled about it.
    const Vec3& insertion = file.view.insertion.position.at;
    const double k = file.sizeCoefficient;
    const Vec3 camera{g_CameraX[kPlacementPosition], g_CameraY[kPlacementPosition], g_CameraZ[kPlacementPosition]};
    constexpr double kTolerance = 1e-9;
    // Each point must sit at camera + k * (pose - insertion). With k 0.4, pose.x 10, insertion.x 0
    // and camera.x 100, that gives 104.
    for (int p = 1; p <= g_ControlledPointCount; ++p) {
        const Vec3& pose = file.neutralSnapshot[static_cast<std::size_t>(p - 1)];
        // This ensures the pose differs from the plain drawing, so the check can tell which one
        // was inserted.
        ASSERT_NE(pose, file.points[static_cast<std::size_t>(p - 1)].point.at) << "the pose must move the drawing";
        const ObjectPointCells c = ControlledPointCells(p);
        EXPECT_NEAR(c.x, camera.x + k * (pose.x - insertion.x), kTolerance) << p;
        EXPECT_NEAR(c.y, camera.y + k * (pose.y - insertion.y), kTolerance) << p;
        EXPECT_NEAR(c.z, camera.z + k * (pose.z - insertion.z), kTolerance) << p;
    }
}

TEST_F(ObjectInsertionTest, TheControlledObjectTakesItsPosesAndFlashPointAndIsReplacedOnlyWhenAgreed)
{
    Insert(ID_INSERT_CONTROLLED_OBJECT, Fixture("tank.yob"));
    ASSERT_EQ(g_ControlledPointCount, 4);
    EXPECT_EQ(g_ControlledName, "tank");
    EXPECT_EQ(g_ControlledLastJoint, 0);
    // Every joint action of joint 0 carries its own pose origin Z, 13 + k, and a start angle of
    // 0.3, both read from the file.
    for (int k = 0; k < kJointActionCount; ++k) {
        EXPECT_EQ(g_ControlledPoseOriginZ[0][k], 13.0 + k) << "action " << k;
        EXPECT_EQ(g_ControlledStartAngleXY[0][k], 0.3) << "action " << k;
    }
    EXPECT_EQ(g_FlashPointSet, 1);

    const std::string before = ProjectBytes();
    responder.ExpectFileDialog(Fixture("tank.yob"));
    // Declining the replacement must leave the saved project byte for byte the same.
    responder.ExpectMessageBox("Заменить управляемый объект новым?", IDNO);
    ASSERT_TRUE(dlg->OnCommand(ID_INSERT_CONTROLLED_OBJECT));
    EXPECT_EQ(ProjectBytes(), before);
}

// For each kind, the test makes a new document, draws a closed triangle and tries every insertion.
// A project accepts each one; any other kind refuses it with a stop message. The document is then
// saved, dropped for a new project, reopened and compared through held().
TEST_F(ObjectInsertionTest, OnlyAProjectTakesObjectsAndEveryKindIsReadBackAsSaved)
{
    struct KindCase {
        const char* file;
        UINT newCommand, openCommand;
    };
    const KindCase kKinds[] = {{"level.pro", ID_NEW_PROJECT, ID_OPEN_PROJECT},
                               {"tank.yob", ID_NEW_CONTROLLED_OBJECT, ID_OPEN_CONTROLLED_OBJECT},
                               {"walker.aob", ID_NEW_AUTONOMOUS_OBJECT, ID_OPEN_AUTONOMOUS_OBJECT},
                               {"crate.nob", ID_NEW_STATIC_OBJECT, ID_OPEN_STATIC_OBJECT}};
    struct InsertCase {
        UINT command;
        const char* fixture;
        const char* refusal;
    };
    const InsertCase kInsertions[] = {
        {ID_INSERT_CONTROLLED_OBJECT, "tank.yob", "Вставка управляемого объекта допускается только в проект."},
        {ID_INSERT_AUTONOMOUS_OBJECT, "walker10.aob",
         "Вставка автономно управляемого объекта допускается только в проект."},
        {ID_INSERT_STATIC_OBJECT, "box.nob", "Вставка неподвижного объекта допускается только в проект."},
        {ID_PANEL_INSERT, nullptr, "Вставка неподвижного объекта допускается только в проект."},
    };
    // A single panel item pointing at box.nob lets ID_PANEL_INSERT insert it; the menu item is set
    // again before each insertion.
    g_PanelItemCount = 1;
    g_PanelFilePath[0] = Fixture("box.nob");
    g_PanelFileName[0] = "box.nob";
    // What a file must bring back: the drawing and the embedded objects.
    const auto held = [] {
        // held() captures the drawing's point count, whether a controlled object is present, and
        // the last autonomous and static indices.
        return std::vector<int>{g_PointCount, g_ControlledPointCount > 0, g_LastAutonomousObject, g_LastStaticObject};
    };
    const double kTriangle[][2] = {{10, 10}, {60, 10}, {30, 50}, {10, 10}};
    for (const KindCase& k : kKinds) {
        if (g_DocumentModified == 1)
            responder.ExpectMessageBox("Сохранить изменения", IDNO, MB_ICONQUESTION);
        ASSERT_TRUE(dlg->OnCommand(k.newCommand));
        const bool project = g_DocumentKind == DOC_PROJECT;
        for (const auto& p : kTriangle) {
            const int slot = ++g_PointCount;
            g_PointX[slot] = p[0], g_PointY[slot] = p[1], g_PointZ[slot] = 0.0;
            // Comparing addresses marks only the fourth, closing point as a polygon end.
            g_PolygonEnd[slot] = &p == std::end(kTriangle) - 1 ? 1 : 0;
        }
        for (const InsertCase& c : kInsertions) {
            g_PanelMenuItem = 1;
            // The panel insertion has no fixture, so it shows only the name dialog and no file
            // dialog.
            if (project && c.fixture)
                responder.ExpectFileDialog(Fixture(c.fixture));
            if (project)
                ExpectNameAccepted();
            else
                responder.ExpectMessageBox(c.refusal, IDOK, MB_ICONSTOP);
            ASSERT_TRUE(dlg->OnCommand(c.command)) << k.file;
            EXPECT_TRUE(responder.AllConsumed()) << k.file << " " << c.command;
        }
        const std::vector<int> before = held();
        // For a project the expected values are 4 points, a controlled object, autonomous index 0
        // and static index 1, one box from the menu and one from the panel. Any other kind expects
        // 4, 0, -1, -1.
        const std::vector<int> expected = project ? std::vector<int>{4, 1, 0, 1} : std::vector<int>{4, 0, -1, -1};
        EXPECT_EQ(before, expected) << k.file;
        const std::string path = (folder / k.file).string();
        responder.ExpectFileDialog(path);
        ASSERT_TRUE(dlg->OnCommand(ID_SAVE_AS));
        ASSERT_NO_FATAL_FAILURE(NewProjectAnsweringNo());

        responder.ExpectFileDialog(path);
        ASSERT_TRUE(dlg->OnCommand(k.openCommand));

        EXPECT_TRUE(responder.AllConsumed()) << k.file;
        EXPECT_EQ(g_DocumentPath, path);
        EXPECT_EQ(held(), before) << k.file;
    }
}

// Both crates miss their texture, and each is pointed to the same found bitmap. The two objects
// then share one texture id, and only one texture is loaded.
TEST_F(ObjectInsertionTest, TwoStaticObjectsWithOneTexturePathShareOneTextureName)
{
    const std::string wood = FoundBitmap();
    for (int k = 0; k < 2; ++k) {
        responder.ExpectFileDialog(Fixture("crate.nob"));
        ExpectNameAccepted();
        // One answer repairs both polygons of the crate.
        responder.ExpectMessageBox(kNotFound, IDOK, MB_ICONSTOP);
        responder.ExpectFileDialog(wood);
        ASSERT_TRUE(dlg->OnCommand(ID_INSERT_STATIC_OBJECT));
    }
    // The texture tables are indexed [row][object], and row 4 is where the crate's second polygon
    // starts.
    constexpr int kSecondPolygonRow = 4;
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(g_StaticPointTexture[0][s], wood) << s;
        EXPECT_EQ(g_StaticPointTexture[kSecondPolygonRow][s], wood) << s;
        EXPECT_NE(g_StaticPointTextureId[kSecondPolygonRow][s], 0u) << s;
        EXPECT_EQ(g_StaticPointTextureId[kSecondPolygonRow][s], g_StaticPointTextureId[0][0]) << s;
    }
    EXPECT_EQ(g_StaticPointTextureId[0][1], g_StaticPointTextureId[0][0]);
    EXPECT_EQ(g_LoadedTextureCount, 1);
}

// The static triangle list as rows of object, polygon and corners.
std::vector<std::array<int, 5>> StaticTriangleRows()
{
    // Each row holds the object, the polygon and the three corner indices, so two lists compare
    // element by element.
    std::vector<std::array<int, 5>> rows;
    for (int t = 0; t < g_StaticTriangleCount; ++t)
        rows.push_back({g_StaticTriangleObject[t], g_StaticTrianglePolygon[t], g_StaticTriangleA[t],
                        g_StaticTriangleB[t], g_StaticTriangleC[t]});
    return rows;
}

// After each insertion, the triangle list built by that insertion is compared with a full rebuild.
// Insertion 1 is the small box between big ones. The list must grow past its first capacity.
TEST_F(ObjectInsertionTest, AnInsertedStaticObjectAddsTheTrianglesARebuildWouldMake)
{
    // Objects of one polygon of nearly 10,000 corners, enough for the list
    // to outgrow its first capacity, with a small one between them.
    const std::string big = Written("big.nob", WithPoints(FileBytes(kObjects / "box.nob"), kMaxObjectPoints));
    constexpr int kInsertions = 8;
    for (int k = 0; k < kInsertions; ++k) {
        Insert(ID_INSERT_STATIC_OBJECT, k == 1 ? Fixture("box.nob") : big);
        const auto added = StaticTriangleRows();
        RebuildStaticTriangles();
        EXPECT_EQ(added, StaticTriangleRows()) << "insertion " << k;
    }
    // This confirms the big objects made the list outgrow its first capacity.
    EXPECT_GT(g_StaticTriangleCount, kFirstTriangleCapacity);

    // With every static object deleted, the next one starts the list afresh.
    g_SilentDeleteStatic = 1;
    // With g_SilentDeleteStatic set, no question is scripted for this deletion.
    dlg->OnDeleteStaticObjects();
    g_SilentDeleteStatic = 0;
    Insert(ID_INSERT_STATIC_OBJECT, Fixture("box.nob"));
    const auto added = StaticTriangleRows();
    // After everything is deleted, the new box's triangles must be the only row.
    ASSERT_EQ(added.size(), 1u);
    RebuildStaticTriangles();
    EXPECT_EQ(added, StaticTriangleRows());
}

// Every static object's point offsets, and what computing them afresh from
// its model points by the current view turn gives; the first mismatch, or "".
std::string StaticOffsetMismatch()
{
    // Offsets are compared exactly, because both sides come from the same FromModel computation
    // with the current view turn.
    const ViewTurn turn = CurrentViewTurn();
    for (int s = 0; s <= g_LastStaticObject; ++s)
        for (int p = 1; p <= g_StaticPointCount[s]; ++p) {
            double dx = 0, dy = 0, dz = 0;
            turn.FromModel(g_StaticPointX[p][s], g_StaticPointY[p][s], g_StaticPointZ[p][s], dx, dy, dz);
            if (dx != g_StaticPointOffsetX[p][s] || dy != g_StaticPointOffsetY[p][s] ||
                dz != g_StaticPointOffsetZ[p][s])
                return "object " + std::to_string(s) + " point " + std::to_string(p);
        }
    return "";
}

// Each step changes the view, the objects or their order, and is followed by a check that every
// stored offset matches a fresh computation.
TEST_F(ObjectInsertionTest, EveryStaticObjectKeepsTheOffsetsAFullRecomputationGives)
{
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const auto insertBox = [&] { Insert(ID_INSERT_STATIC_OBJECT, Fixture("box.nob")); };
    const Step kSteps[] = {
        {"first insertion", insertBox},
        {"second insertion, the view unturned", insertBox},
        {"view turned to plane YX", [&] { dlg->ApplyPlanePreset(PLANE_YX); }},
        {"insertion from plane YX", insertBox},
        {"orbit step, then plane ZX again",
         [&] {
             // The orbit step turns the view by 0.3 and 0.2 about its centre before the ZX preset
             // is applied.
             UpdateEntityGroupOffsets(ViewTurn(g_ViewCenterX, g_ViewCenterY, g_ViewCenterZ, 0.3, 0.2),
                                      TurnFrom::Displayed);
             dlg->ApplyPlanePreset(PLANE_ZX);
         }},
        {"view centre moved",
         [&] {
             g_ViewCenterX += 7.0;
             g_ViewCenterZ -= 3.0;
             dlg->UpdateViewOffsets();
         }},
        {"object 1 dragged to a new heading",
         [&] {
             g_HandleStaticObject = 1;
             g_HandleStartHeading = 0.0;
             // The handle starts at object 1's current position before its yaw is set to 40 and
             // the placement updated.
             g_HandleStartX = g_StaticPositionX[1], g_HandleStartY = g_StaticPositionY[1],
             g_HandleStartZ = g_StaticPositionZ[1];
             g_StaticYaw[1] = 40.0;
             dlg->UpdateStaticPlacement();
         }},
        {"object 0 deleted, the others moved down",
         [&] {
             g_SelectedStaticObject = 0;
             // The deletion question is matched on the object's name, "box", and answered yes.
             responder.ExpectMessageBox("box", IDYES);
             dlg->OnDeleteStaticObject();
             dlg->UpdateViewOffsets();
         }},
        {"insertion after the deletion", insertBox},
    };
    for (const Step& step : kSteps) {
        step.run();
        EXPECT_EQ(StaticOffsetMismatch(), "") << step.what;
    }
    // Four boxes are inserted and one is deleted, which leaves indices 0 to 2.
    EXPECT_EQ(g_LastStaticObject, 2);
    EXPECT_TRUE(responder.AllConsumed());
}

}  // namespace
