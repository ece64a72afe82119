// Opening documents through the running main window: the file dialog, the
// search for moved textures, and refusals that leave the open document alone.
#include "MainWindowFixture.h"
#include "documents/DocumentFile.h"
#include "documents/NamedTriangles.h"
#include "documents/TextFormat.h"
#include "documents/TextureLocator.h"
#include "shell/TextureUpload.h"
#include "platform/qt/testing/ModalDriver.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The fixture root comes from the compile-time ORTAVEL_FIXTURES macro; tests open copies under
// their own folder, never the fixture documents themselves.
const fs::path kDocuments = fs::path(ORTAVEL_FIXTURES) / "documents";
// kBitmap is a picture the image loader decodes and is copied under every name a test needs;
// kNotAnImage is one it refuses with its own "Failed to open DIB file" box.
const fs::path kBitmap = fs::path(ORTAVEL_FIXTURES) / "pictures/rgb24_3x2.bmp";
const fs::path kNotAnImage = fs::path(ORTAVEL_FIXTURES) / "pictures/not_an_image.bmp";
// Text the responder expects in the box shown before each file dialog that asks for a missing
// texture.
constexpr char kNotFound[] = "не найден. Укажите нахождения этого файла.";
// Text of the yes/no box shown after a texture dialog is cancelled: IDNO starts the search again,
// IDYES gives up the open.
constexpr char kAbandon[] = "Выйти из загрузки файла?";

// Each test gets a running main window, a private temporary folder and a new project to open from.
class OpenDocumentTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // with dlg and no window.
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        // The process id and test name keep parallel processes and successive tests out of each
        // other's files; remove_all clears whatever an earlier run left under the same name.
        folder = fs::temp_directory_path() / ("ortavel-open-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // Pictures offered in texture dialogs are placed in "found", away from the document; in
        // the project test the later textures are taken from this folder because the first located
        // file lies here.
        fs::create_directories(folder / "found");
        // Starting from a new project makes DOC_PROJECT the kind in force, which the cancel and
        // lightmap tests expect to survive a failed open.
        dlg->OnNewProject();
    }
    void TearDown() override
    {
        // The window is closed before its folder is removed.
        CloseMainWindow();
        fs::remove_all(folder);
    }

    std::string Copy(const char* fixture)
    {
        const fs::path to = folder / fixture;
        // overwrite_existing lets a test copy the same fixture again; the returned string is what
        // the scripted file dialog hands back.
        fs::copy_file(kDocuments / fixture, to, fs::copy_options::overwrite_existing);
        return to.string();
    }
    std::string FoundBitmap(const std::string& name)
    {
        // u8path turns UTF-8 literals such as "стена.bmp" into the right filesystem name whatever
        // the narrow locale is.
        const fs::path to = folder / "found" / fs::u8path(name);
        fs::copy_file(kBitmap, to, fs::copy_options::overwrite_existing);
        return to.string();
    }

    // The drawing as it stands, written as the static-object file `name`.
    std::string WriteDrawingAsStaticObject(const char* name)
    {
        // The drawing is built directly in the globals, serialised here with WriteDocument, and
        // then opened after a new project has emptied the model.
        std::string bytes;
        TextWriter writer(bytes);
        WriteDocument(DOC_STATIC_OBJECT, writer);
        const fs::path document = folder / name;
        std::ofstream(document, std::ios::binary) << bytes;
        return document.string();
    }

    // The autonomous fixture with its only texture named `texture`.
    std::string AutonomousNaming(const std::string& texture)
    {
        // istreambuf_iterator reads every byte as stored, including the non-ASCII bytes of the
        // texture path inside the fixture.
        std::ifstream in(kDocuments / "autonomous.aob", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The stored path is written as escapes so it is compared byte for byte with the fixture's
        // contents.
        const std::string named = "/home/user/\xF2\xE5\xEA\xF1\xF2\xF3\xF0\xFB/\xF1\xF2\xE5\xED\xE0.bmp";
        const std::size_t at = bytes.find(named);
        // EXPECT rather than ASSERT because ASSERT_* only work in functions returning void; when
        // the path is absent the failure is recorded and the fixture is written unchanged.
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            bytes.replace(at, named.size(), texture);
        // Always written as robot.aob, so title and file-name checks can name it; a second call
        // overwrites the first.
        const fs::path document = folder / "robot.aob";
        std::ofstream(document, std::ios::binary) << bytes;
        return document.string();
    }

    // Tests queue on it the file dialogs and message boxes they expect, each with its answer;
    // AllConsumed reports whether every queued one was used.
    ScriptedResponder responder;
    fs::path folder;
};

TEST_F(OpenDocumentTest, MissingTextureIsAskedForOnceAndTheChosenFileIsUploaded)
{
    const std::string document = Copy("static.nob");
    const std::string wall = FoundBitmap("стена.bmp");
    responder.ExpectFileDialog(document);
    responder.ExpectMessageBox(kNotFound, IDOK, MB_ICONSTOP);
    responder.ExpectFileDialog(wall);
    // The camera tool is chosen first so the check below shows that opening switches to the
    // insertion-point tool.
    g_CurrentTool = TOOL_CAMERA;

    ASSERT_TRUE(dlg->OnCommand(ID_OPEN_STATIC_OBJECT));

    EXPECT_EQ(dlg->GetWindowText(), "Ortavel ( неподвижный объект )  -  [  static.nob  ]");
    EXPECT_EQ(g_DocumentKind, DOC_STATIC_OBJECT);
    EXPECT_EQ(g_SavePath, document);
    EXPECT_EQ(g_DocumentHasPath, 1);
    EXPECT_EQ(g_ModelBusy, 0);
    EXPECT_EQ(g_CurrentTool, TOOL_INSERTION_POINT);
    // Guards the reads of index 0 below; polygon attributes are zero-based while points start at
    // 1.
    ASSERT_GT(g_PointCount, 0);
    EXPECT_EQ(g_PolygonTextured[0], 1);
    EXPECT_EQ(g_PolygonTexture[0], wall);
    // A non-zero id shows the located picture was uploaded, and the count of one shows it was
    // uploaded once.
    EXPECT_NE(g_PolygonTextureId[0], 0u);
    EXPECT_EQ(g_LoadedTextureCount, 1);
    EXPECT_EQ(g_StatusText, "");
}

TEST_F(OpenDocumentTest, ALocatedTextureWhosePathCannotBeSavedIsRefusedAndAskedForAgain)
{
    const std::string document = Copy("static.nob");
    const std::string wall = FoundBitmap("стена.bmp");
    responder.ExpectFileDialog(document);
    responder.ExpectMessageBox(kNotFound, IDOK, MB_ICONSTOP);
    // The dialog returns this path without any file being made there; the test expects a refusal
    // box, then the search starts over with a fresh not-found box and dialog.
    responder.ExpectFileDialog((folder / "壁.bmp").string());  // not in Windows-1251
    responder.ExpectMessageBox("", IDOK, MB_ICONSTOP);
    responder.ExpectMessageBox(kNotFound, IDOK, MB_ICONSTOP);
    responder.ExpectFileDialog(wall);

    ASSERT_TRUE(dlg->OnCommand(ID_OPEN_STATIC_OBJECT));

    ASSERT_GT(g_PointCount, 0);
    EXPECT_EQ(g_PolygonTexture[0], wall);
}

TEST_F(OpenDocumentTest, FilesBesideTheFirstLocatedOneAreTakenSilently)
{
    const std::string document = Copy("project.orv");
    const std::string shot = FoundBitmap("shot.bmp");
    // The other pictures the project names are created beside shot.bmp, so once shot.bmp is
    // located no further box or dialog is expected.
    for (const char* name : {"boom1.bmp", "boom2.bmp", "wood.bmp", "стена.bmp"})
        FoundBitmap(name);
    responder.ExpectFileDialog(document);
    // Only the shot is asked for; every later file is found in its folder.
    responder.ExpectMessageBox("shot.bmp", IDOK, MB_ICONSTOP);
    responder.ExpectFileDialog(shot);
    // Values that the opened project must replace: both spares end as NoTextureSentinel and the
    // grabbed point kind as SNAP_NONE.
    g_SpareWeaponTexture1 = "spare1.bmp";
    g_SpareWeaponTexture2 = "spare2.bmp";
    g_GrabbedPointKind = SNAP_SNAP_POINT;

    ASSERT_TRUE(dlg->OnCommand(ID_OPEN_PROJECT));

    EXPECT_EQ(g_DocumentKind, DOC_PROJECT);
    EXPECT_EQ(g_ShotTexture, shot);
    // boom1.bmp also exists, yet slot 1 must name boom2.bmp, so each slot keeps the file name it
    // was saved with and only the folder changes.
    EXPECT_EQ(g_ExplosionTexture[1], (folder / "found" / "boom2.bmp").string());
    EXPECT_EQ(g_FlashTexture, NoTextureSentinel);
    EXPECT_EQ(g_SpareWeaponTexture1, NoTextureSentinel);
    EXPECT_EQ(g_SpareWeaponTexture2, NoTextureSentinel);
    EXPECT_EQ(g_GrabbedPointKind, SNAP_NONE);
    EXPECT_EQ(g_PolygonTexture[0], (folder / "found" / "стена.bmp").string());
    EXPECT_EQ(g_ControlledPointTexture[0], (folder / "found" / "wood.bmp").string());
    EXPECT_EQ(g_StaticPointTexture[0][0], (folder / "found" / "wood.bmp").string());
    // Two files serve every textured polygon of every table, each uploaded once.
    EXPECT_EQ(g_LoadedTextureCount, 2);
    // Equal ids show the static-point and controlled-point tables share the single upload of
    // wood.bmp.
    EXPECT_EQ(g_StaticPointTextureId[0][0], g_ControlledPointTextureId[0]);
    // The lightmap image beside the project is missing.
    EXPECT_EQ(g_LightmapsPresent, 0);
    // The expected lightmap path is the project's path with .tga in place of .orv.
    EXPECT_EQ(g_LightmapImagePath, (folder / "project.tga").string());
}

TEST_F(OpenDocumentTest, AbandoningTheTextureSearchKeepsTheOpenDocument)
{
    // The first open names a texture that exists, so only the document dialog is scripted and
    // nothing is asked.
    const std::string previous = AutonomousNaming(FoundBitmap("wall.bmp"));
    responder.ExpectFileDialog(previous);
    ASSERT_TRUE(dlg->OnCommand(ID_OPEN_AUTONOMOUS_OBJECT));
    ASSERT_GT(g_PointCount, 0);
    const int points = g_PointCount;
    // Point 1 is the first point; a changed x or count would show the model was replaced.
    const double firstX = g_PointX[1];
    const std::string title = dlg->GetWindowText();
    const std::string windowTitle = g_WindowTitle;

    const std::string document = Copy("static.nob");
    responder.ExpectFileDialog(document);
    responder.ExpectMessageBox(kNotFound, IDOK, MB_ICONSTOP);
    // First round: cancel, then IDNO, which brings the not-found box and dialog back; second
    // round: cancel, then IDYES, which gives up.
    responder.ExpectFileDialogCancel();
    responder.ExpectMessageBox(kAbandon, IDNO);
    responder.ExpectMessageBox(kNotFound, IDOK, MB_ICONSTOP);
    responder.ExpectFileDialogCancel();
    responder.ExpectMessageBox(kAbandon, IDYES);

    ASSERT_TRUE(dlg->OnCommand(ID_OPEN_STATIC_OBJECT));

    // Giving up must restore the title, paths, file name, kind and model of robot.aob exactly as
    // they were before the second open.
    EXPECT_EQ(dlg->GetWindowText(), title);
    EXPECT_EQ(g_WindowTitle, windowTitle);
    EXPECT_EQ(g_SavePath, previous);
    EXPECT_EQ(g_DocumentPath, previous);
    EXPECT_EQ(g_DocumentFileName, "robot.aob");
    EXPECT_EQ(g_DocumentHasPath, 1);
    EXPECT_EQ(g_DocumentKind, DOC_AUTONOMOUS_OBJECT);
    EXPECT_EQ(g_PointCount, points);
    EXPECT_EQ(g_PointX[1], firstX);
    EXPECT_EQ(g_ModelBusy, 0);
    EXPECT_EQ(g_StatusText, "");
}

TEST_F(OpenDocumentTest, DamagedFileIsRefusedNamingItAndTheModelStays)
{
    const fs::path damaged = folder / "damaged.orv";
    // Contents the reader refuses; the expected box names the file, and the new project's empty
    // model must stay.
    std::ofstream(damaged, std::ios::binary) << "3 0 0 -1 -1 1 0.5 ";
    const std::string title = dlg->GetWindowText();
    responder.ExpectFileDialog(damaged.string());
    responder.ExpectMessageBox(damaged.string(), IDOK, MB_ICONSTOP);

    ASSERT_TRUE(dlg->OnCommand(ID_OPEN_PROJECT));

    EXPECT_EQ(dlg->GetWindowText(), title);
    // After the new project there is no path and no points, so these show the refused open changed
    // nothing.
    EXPECT_EQ(g_DocumentHasPath, 0);
    EXPECT_EQ(g_SavePath, "");
    EXPECT_EQ(g_PointCount, 0);
    EXPECT_EQ(g_ModelBusy, 0);
}

TEST_F(OpenDocumentTest, CancellingTheDialogReturnsToThePreviousKindButKeepsTheSwitchedTool)
{
    g_CurrentTool = TOOL_CAMERA;
    responder.ExpectFileDialogCancel();

    ASSERT_TRUE(dlg->OnCommand(ID_OPEN_STATIC_OBJECT));

    // The kind falls back to the project, but the tool and the caption in slot 1 have already
    // switched to the insertion point for the project, so switching happens before the dialog.
    EXPECT_EQ(g_DocumentKind, DOC_PROJECT);
    EXPECT_EQ(g_CurrentTool, TOOL_INSERTION_POINT);
    EXPECT_EQ(g_DimensionCaption[1], "Точка вставки в проект");
}

TEST_F(OpenDocumentTest, WhileLightmapsAreBuiltTheOpenIsRefused)
{
    // Any open is refused while rendering; only the wait box is scripted, and no file dialog.
    g_LightmapRendering = 1;
    responder.ExpectMessageBox("Дождитесь конца рейдинга.", IDOK, MB_ICONSTOP);
    ASSERT_TRUE(dlg->OnCommand(ID_OPEN_CONTROLLED_OBJECT));
    // Cleared before the checks so later steps and TearDown do not see rendering in progress.
    g_LightmapRendering = 0;
    EXPECT_EQ(g_DocumentKind, DOC_PROJECT);
}

// A finished, refused or given-up open leaves the status line empty; an open
// that never began leaves it as it was.
TEST_F(OpenDocumentTest, EveryWayOutOfAnOpenLeavesTheStatusLineAsItShould)
{
    // Put on the status line before every way out, then compared with what each way leaves there.
    constexpr char kShownBefore[] = "Сохранение проекта...";
    const std::string readable = AutonomousNaming(FoundBitmap("wall.bmp"));
    const std::string damaged = (folder / "damaged.orv").string();
    std::ofstream(damaged, std::ios::binary) << "3 0 0 -1 -1 1 0.5 ";
    const std::string project = Copy("project.orv");
    // name labels failures, command picks the kind, arrange queues that way's dialogs and boxes,
    // and status is the expected line afterwards: empty once an open has begun, kShownBefore when
    // it never began.
    struct WayOut { const char* name; UINT command; std::function<void()> arrange; const char* status; };
    const WayOut kWaysOut[] = {
        {"finished", ID_OPEN_AUTONOMOUS_OBJECT, [&] { responder.ExpectFileDialog(readable); }, ""},
        {"refused file", ID_OPEN_PROJECT,
         [&] {
             responder.ExpectFileDialog(damaged);
             responder.ExpectMessageBox(damaged, IDOK, MB_ICONSTOP);
         },
         ""},
        {"abandoned texture search", ID_OPEN_PROJECT,
         [&] {
             responder.ExpectFileDialog(project);
             responder.ExpectMessageBox("shot.bmp", IDOK, MB_ICONSTOP);
             responder.ExpectFileDialogCancel();
             responder.ExpectMessageBox(kAbandon, IDYES);
         },
         ""},
        {"cancelled dialog", ID_OPEN_PROJECT, [&] { responder.ExpectFileDialogCancel(); }, kShownBefore},
        {"refused while lightmaps are built", ID_OPEN_PROJECT,
         [&] {
             g_LightmapRendering = 1;
             responder.ExpectMessageBox("Дождитесь конца рейдинга.", IDOK, MB_ICONSTOP);
         },
         kShownBefore},
    };
    for (const WayOut& way : kWaysOut) {
        g_StatusText = kShownBefore;
        // UpdateData(FALSE) copies the globals into the window's controls, so the status control
        // really shows kShownBefore.
        dlg->UpdateData(FALSE);
        way.arrange();

        ASSERT_TRUE(dlg->OnCommand(way.command)) << way.name;

        // Reset after each command so the next way is not refused by the rendering flag.
        g_LightmapRendering = 0;
        EXPECT_EQ(dlg->m_StatusLine.GetWindowText(), way.status) << way.name;
        // A way that ends before its scripted boxes appear leaves queued entries and fails here.
        EXPECT_TRUE(responder.AllConsumed()) << way.name;
    }
}

TEST_F(OpenDocumentTest, ExistingTextureIsUploadedOrLeftOffWhenItCannotBeDecoded)
{
    struct TextureCase { fs::path source; bool decodes; int textured; int uploads; };
    // decodes picks whether the loader's complaint is scripted; textured and uploads are what the
    // opened polygon and the per-open upload count must be.
    const TextureCase kCases[] = {{kBitmap, true, 1, 1}, {kNotAnImage, false, 0, 0}};
    for (const TextureCase& c : kCases) {
        const fs::path texture = folder / "found" / c.source.filename();
        fs::copy_file(c.source, texture, fs::copy_options::overwrite_existing);
        // AutonomousNaming rewrites robot.aob each round, so the second round's count of 0 shows
        // the upload count starts again with each open.
        const std::string document = AutonomousNaming(texture.string());
        // A file that exists is never asked for; one that does not decode
        // gets only the image loader's own complaint.
        responder.ExpectFileDialog(document);
        if (!c.decodes)
            responder.ExpectMessageBox("Failed to open DIB file", IDOK);

        ASSERT_TRUE(dlg->OnCommand(ID_OPEN_AUTONOMOUS_OBJECT));

        EXPECT_EQ(g_DocumentKind, DOC_AUTONOMOUS_OBJECT);
        EXPECT_EQ(dlg->GetWindowText(), "Ortavel ( автономно управляемый объект )  -  [  robot.aob  ]");
        EXPECT_EQ(g_PolygonTextured[0], c.textured) << c.source;
        EXPECT_EQ(g_LoadedTextureCount, c.uploads) << c.source;
    }
}

TEST_F(OpenDocumentTest, EveryPolygonGetsItsTextureCellsAndKeepsItsColour)
{
    // Two polygons, a 20 x 30 rectangle in the XY plane and a 40 x 10 one in
    // the ZX plane, each closed by a copy of its first point.
    struct Corner { double x, y, z; };
    const Corner kPoints[] = {{100, 200, 0}, {120, 200, 0}, {120, 230, 0}, {100, 230, 0}, {100, 200, 0},
                              {0, 50, 0},    {40, 50, 0},   {40, 50, 10},  {0, 50, 10},   {0, 50, 0}};
    // Two closed polygons, points 1..10, with point 5 and point 10 closing them.
    g_DocumentKind = DOC_STATIC_OBJECT;
    g_SizeCoefficient = 1.0;
    g_PointCount = 10;
    for (int i = 1; i <= g_PointCount; ++i) {
        const Corner& c = kPoints[i - 1];
        g_PointX[i] = c.x, g_PointY[i] = c.y, g_PointZ[i] = c.z;
        g_PointColorR[i] = 0.2, g_PointColorG[i] = 0.4, g_PointColorB[i] = 0.6;
        g_PointBlend[i] = 0.5;
        // g_PolygonEnd marks the closing copy; g_PolygonTextured is indexed by a polygon's first
        // point minus 1, so polygons starting at points 1 and 6 use slots 0 and 5.
        g_PolygonEnd[i] = i == 5 || i == 10 ? 1 : 0;
        g_PolygonTextured[i - 1] = 0;
        // Cells start at -1, a value none of the expected cells have.
        g_PointCellU[i] = g_PointCellV[i] = -1.0;
    }
    const std::string document = WriteDrawingAsStaticObject("cells.nob");
    ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));
    // Mapping options are set after the new project so the open runs with them; the expected cells
    // of the ZX polygon still use X and Z.
    g_TextureMapping.Positioning = POSITION_XY;
    g_TextureMapping.FlipHorizontal = 1;
    g_TextureMapping.FlipVertical = 1;
    responder.ExpectFileDialog(document);

    ASSERT_TRUE(dlg->OnCommand(ID_OPEN_STATIC_OBJECT));

    ASSERT_EQ(g_PointCount, 10);
    // Cells are 10 units: u runs along the polygon's first wide axis from its
    // low end, v along the second from its high end.
    struct CellCase { int slot; double u, v; };
    // Worked: first rectangle, x 100..120 and y 200..230; point 2 has u = (120-100)/10 = 2 and v =
    // (230-200)/10 = 3. Second, x 0..40 and z 0..10; point 7 has u = 40/10 = 4 and v = (10-0)/10 =
    // 1. Closing slots 5 and 10 are not checked.
    const CellCase kCells[] = {{1, 0.0, 3.0}, {2, 2.0, 3.0}, {3, 2.0, 0.0}, {4, 0.0, 0.0},
                               {6, 0.0, 1.0}, {7, 4.0, 1.0}, {8, 4.0, 0.0}, {9, 0.0, 0.0}};
    for (const CellCase& c : kCells) {
        EXPECT_DOUBLE_EQ(g_PointCellU[c.slot], c.u) << c.slot;
        EXPECT_DOUBLE_EQ(g_PointCellV[c.slot], c.v) << c.slot;
    }
    EXPECT_EQ(g_PointColorR[1], 0.2);
    EXPECT_EQ(g_PointColorB[7], 0.6);
    EXPECT_EQ(g_CellsOnly, 0);
    EXPECT_EQ(g_FinishInnerPolygon, 0);
    EXPECT_EQ(g_FanListsEnabled, 1);
}

// A polygon whose points lie on one line cannot be filled: opening drops it
// wherever it stands, and the polygons after it move into its slots.
TEST_F(OpenDocumentTest, PolygonsOnALineAreDroppedOnOpening)
{
    struct Corner { double x, y, z; };
    const std::vector<Corner> kSquare = {{100, 200, 0}, {120, 200, 0}, {120, 220, 0}, {100, 220, 0}, {100, 200, 0}};
    // All four points lie on y = 50, so this polygon has no area.
    const std::vector<Corner> kLine = {{0, 50, 0}, {20, 50, 0}, {40, 50, 0}, {0, 50, 0}};
    const std::vector<Corner> kTriangle = {{300, 0, 0}, {330, 0, 0}, {330, 30, 0}, {300, 0, 0}};
    struct Case {
        const char* label;
        std::vector<std::vector<Corner>> polygons;
        std::vector<Corner> kept;
    };
    // join lists the points expected after the open, the square then the triangle, in order.
    auto join = [](std::vector<Corner> a, const std::vector<Corner>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {{"first", {kLine, kSquare, kTriangle}, join(kSquare, kTriangle)},
                          {"middle", {kSquare, kLine, kTriangle}, join(kSquare, kTriangle)},
                          {"last", {kSquare, kTriangle, kLine}, join(kSquare, kTriangle)},
                          {"two in a row", {kSquare, kLine, kLine, kTriangle}, join(kSquare, kTriangle)}};
    for (const Case& c : cases) {
        // Clears the previous case's opened model before the drawing is built.
        ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));
        g_DocumentKind = DOC_STATIC_OBJECT;
        g_SizeCoefficient = 1.0;
        g_PointCount = 0;
        for (const std::vector<Corner>& polygon : c.polygons)
            for (std::size_t k = 0; k < polygon.size(); ++k) {
                const int i = ++g_PointCount;
                g_PointX[i] = polygon[k].x, g_PointY[i] = polygon[k].y, g_PointZ[i] = polygon[k].z;
                // Each polygon's last point, its copy of the first, closes it.
                g_PolygonEnd[i] = k + 1 == polygon.size() ? 1 : 0;
                // Untextured, so the open asks for nothing beyond the document dialog.
                g_PolygonTextured[i - 1] = 0;
            }
        const std::string document = WriteDrawingAsStaticObject("line.nob");
        // Empties the drawing just written so only the open can fill the model.
        ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));
        responder.ExpectFileDialog(document);

        ASSERT_TRUE(dlg->OnCommand(ID_OPEN_STATIC_OBJECT));

        ASSERT_EQ(g_PointCount, static_cast<int>(c.kept.size())) << c.label;
        for (int i = 1; i <= g_PointCount; ++i) {
            EXPECT_EQ(g_PointX[i], c.kept[i - 1].x) << c.label << " point " << i;
            EXPECT_EQ(g_PointY[i], c.kept[i - 1].y) << c.label << " point " << i;
        }
        // Point 5 still closes the square in every case, even when a dropped line came before it.
        EXPECT_EQ(g_PolygonEnd[kSquare.size()], 1) << c.label;
        EXPECT_EQ(g_PolygonEnd[g_PointCount], 1) << c.label;
        EXPECT_EQ(g_AnyPolygonSelected, 0) << c.label;
        EXPECT_TRUE(responder.AllConsumed()) << c.label;
    }
}

// Every file check of an open, by path.
std::map<std::string, int> g_FileChecks;
// Counts every check by path, then answers as FileReadable does; installed through
// SetTextureFileCheck only for one open.
bool CountedFileCheck(const std::string& path)
{
    ++g_FileChecks[path];
    return FileReadable(path);
}

// Thousands of polygons name a few pictures: each path is checked and loaded
// once, and a missing one is asked for once.
TEST_F(OpenDocumentTest, EachDistinctTexturePathIsCheckedAndLoadedOncePerOpen)
{
    const std::string a = FoundBitmap("a.bmp");
    const std::string b = FoundBitmap("b.bmp");
    // "gone" is never created, so this path fails the check and must be located.
    const std::string missing = (folder / "gone" / "m.bmp").string();
    const std::string located = FoundBitmap("located.bmp");
    const std::string named[] = {a, b, a, missing, b, missing, a};
    constexpr int kSlots = kNamedTriangleSlots;
    g_DocumentKind = DOC_STATIC_OBJECT;
    // Triangle k takes named[k] as its texture, its attribute at slot k * kSlots: a at 0, 2 and 6,
    // b at 1 and 4, the missing file at 3 and 5.
    DrawTrianglesNaming({std::begin(named), std::end(named)});
    const std::string document = WriteDrawingAsStaticObject("shared.nob");
    ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));
    responder.ExpectFileDialog(document);
    responder.ExpectMessageBox(kNotFound, IDOK, MB_ICONSTOP);
    responder.ExpectFileDialog(located);
    g_FileChecks.clear();
    const TextureFileCheck previous = SetTextureFileCheck(CountedFileCheck);

    const bool opened = dlg->OnCommand(ID_OPEN_STATIC_OBJECT);
    // The previous check is restored before any ASSERT can return, so a failure does not leave the
    // counting check installed.
    SetTextureFileCheck(previous);

    ASSERT_TRUE(opened);
    EXPECT_TRUE(responder.AllConsumed());
    for (const auto& [path, checks] : g_FileChecks)
        EXPECT_EQ(checks, 1) << path;
    EXPECT_EQ(g_FileChecks.count(a), 1u);
    EXPECT_EQ(g_FileChecks.count(missing), 1u);
    // Three uploads: a, b and the located picture, each once however many triangles name it.
    EXPECT_EQ(g_LoadedTextureCount, 3);
    const int m1 = 3 * kSlots, m2 = 5 * kSlots, a1 = 0, a2 = 2 * kSlots;
    EXPECT_EQ(g_PolygonTexture[m1], located);
    EXPECT_EQ(g_PolygonTextureId[m2], g_PolygonTextureId[m1]);
    EXPECT_EQ(g_PolygonTextureId[a2], g_PolygonTextureId[a1]);
    EXPECT_NE(g_PolygonTextureId[m1], g_PolygonTextureId[a1]);
}

// What the window shows at every box.
class WindowRecordingResponder : public ScriptedResponder {
public:
    explicit WindowRecordingResponder(COrtavelDlg& dlg) : m_Dlg(dlg) {}
    int OnMessageBox(const platform::MessageBoxRequest& box) override
    {
        statusLines.push_back(m_Dlg.m_StatusLine.GetWindowText());
        cursorReadouts.push_back(m_Dlg.m_CursorEdits[0].GetWindowText());
        return ScriptedResponder::OnMessageBox(box);
    }
    std::vector<std::string> statusLines, cursorReadouts;

private:
    COrtavelDlg& m_Dlg;
};

// A project's open counts its steps on the status line, where a box asking
// for a missing texture finds them, beside the fields the window showed when
// the open began; the finished open empties the line and the length fields.
TEST_F(OpenDocumentTest, AProjectOpenShowsItsStepsBesideTheFieldsItBeganWith)
{
    const std::string missing = (folder / "gone" / "m.bmp").string();
    const std::string located = FoundBitmap("located.bmp");
    g_DocumentKind = DOC_PROJECT;
    // One triangle naming a missing file, so exactly one not-found box is expected during the
    // project's open.
    DrawTrianglesNaming({missing});
    std::string bytes;
    TextWriter writer(bytes);
    WriteDocument(DOC_PROJECT, writer);
    const fs::path document = folder / "level.orv";
    std::ofstream(document, std::ios::binary) << bytes;
    ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));
    WindowRecordingResponder window(*dlg);
    window.ExpectFileDialog(document.string());
    window.ExpectMessageBox(kNotFound, IDOK, MB_ICONSTOP);
    window.ExpectFileDialog(located);
    // A cursor text and a dimension value pushed into the controls before the open, to be seen at
    // the box and after it.
    g_CursorTextX = "12.5";
    g_DimensionValue[1] = 7.5;
    dlg->UpdateData(FALSE);

    ASSERT_TRUE(dlg->OnCommand(ID_OPEN_PROJECT));

    EXPECT_TRUE(window.AllConsumed());
    // One recorded box shows the open asked once and saw the project-open step text on the status
    // line at that moment.
    ASSERT_EQ(window.statusLines.size(), 1u);
    EXPECT_EQ(window.statusLines[0], "Открытие проекта....");
    EXPECT_EQ(window.cursorReadouts[0], "12.5");
    EXPECT_EQ(g_PolygonTexture[0], located);
    EXPECT_EQ(dlg->m_StatusLine.GetWindowText(), "");
    // The length field is emptied to "0" while the cursor readout keeps "12.5".
    EXPECT_EQ(dlg->m_DimensionValueEdits[0].GetWindowText(), "0");
    EXPECT_EQ(dlg->m_CursorEdits[0].GetWindowText(), "12.5");
}

// A polygon still being drawn starts at the last point: its missing texture
// is located with the others' rather than failing to load.
TEST_F(OpenDocumentTest, ThePolygonInProgressAtTheLastPointHasItsTextureLocated)
{
    const std::string missing = (folder / "gone" / "m.bmp").string();
    const std::string located = FoundBitmap("located.bmp");
    // A triangle naming the missing file, then the first point of a polygon
    // in progress whose attribute slot names it too.
    const double corners[][2] = {{0.0, 0.0}, {5.0, 0.0}, {0.0, 5.0}, {0.0, 0.0}, {9.0, 9.0}};
    constexpr int kClosing = 4, kLast = 5;
    g_DocumentKind = DOC_STATIC_OBJECT;
    g_SizeCoefficient = 1.0;
    g_PointCount = kLast;
    for (int i = 1; i <= kLast; ++i) {
        g_PointX[i] = corners[i - 1][0];
        g_PointY[i] = corners[i - 1][1];
        g_PolygonEnd[i] = i == kClosing ? 1 : 0;
        // Slot 0 belongs to the triangle and slot 4 to the polygon starting at point 5, slot being
        // first point minus 1; both name the missing file.
        const bool attribute = i - 1 == 0 || i - 1 == kClosing;
        g_PolygonTextured[i - 1] = attribute ? 1 : 0;
        g_PolygonTexture[i - 1] = attribute ? missing : "";
    }
    const std::string document = WriteDrawingAsStaticObject("unfinished.nob");
    ASSERT_TRUE(dlg->OnCommand(ID_NEW_PROJECT));
    responder.ExpectFileDialog(document);
    responder.ExpectMessageBox(kNotFound, IDOK, MB_ICONSTOP);
    responder.ExpectFileDialog(located);

    ASSERT_TRUE(dlg->OnCommand(ID_OPEN_STATIC_OBJECT));

    EXPECT_TRUE(responder.AllConsumed());
    ASSERT_EQ(g_PointCount, kLast);
    EXPECT_EQ(g_PolygonTexture[0], located);
    EXPECT_EQ(g_PolygonTexture[kClosing], located);
    EXPECT_EQ(g_PolygonTextured[kClosing], 1);
    // Equal ids show the one located picture serves both polygons, with one box and one dialog.
    EXPECT_EQ(g_PolygonTextureId[kClosing], g_PolygonTextureId[0]);
    EXPECT_EQ(g_PolygonInProgress, 1);
}

// No responder: the file dialogs are real.
class OpenDialogTest : public MainWindowFixture {};

TEST_F(OpenDialogTest, TheOpenDialogStartsWithTheKindsPatternInItsNameField)
{
    struct KindCase { UINT command; const char* pattern; };
    const KindCase kKinds[] = {{ID_OPEN_PROJECT, "*.orv*"},
                               {ID_OPEN_CONTROLLED_OBJECT, "*.yob*"},
                               {ID_OPEN_AUTONOMOUS_OBJECT, "*.aob*"},
                               {ID_OPEN_STATIC_OBJECT, "*.nob*"}};
    for (const KindCase& kind : kKinds) {
        // A fresh driver for each kind records only that dialog's title and name field; pressing
        // Escape closes it, so nothing opens.
        platform::test::ModalDriver driver;
        driver.PressKey(VK_ESCAPE);

        ASSERT_TRUE(dlg->OnCommand(kind.command));

        EXPECT_EQ(driver.SeenTitle(), "Открыть") << kind.pattern;
        // The name field starts with the kind's extension pattern.
        EXPECT_EQ(driver.SeenText(), kind.pattern);
    }
}

}  // namespace
