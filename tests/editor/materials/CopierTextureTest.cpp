// The copier texture: the picture fitted into the view, shown, bound to a
// plane and laid over the drawing as every polygon's texture; and the
// texture-cell view's switch.
#include "PolygonStreamFixture.h"
#include "documents/DocumentFile.h"
#include "shell/GeometryTables.h"
#include "shell/MaterialTables.h"
#include "support/RecordingResponder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A 16 by 16 picture from the fixtures folder; in the fitting cases it scales by 25 to 400 by 400,
// a square picture set against the 3 by 2 kTextureBmp.
const std::string kQuartersBmp = (fs::path(ORTAVEL_FIXTURES) / "pictures/quarters_16x16.bmp").string();
// A file the loader cannot read as a picture: loading it shows the "Failed to open DIB file" box
// and leaves the copier as it was.
const std::string kNotAnImageBmp = (fs::path(ORTAVEL_FIXTURES) / "pictures/not_an_image.bmp").string();

// Allowed error when comparing texture coordinates with the corner values 0 and 1.
constexpr double kTolerance = 1e-9;
constexpr double kUntouched = 0.25;  // texture coordinates a command must leave alone

class CopierTextureTest : public PolygonStreamFixture {
protected:
    // The file dialog's answer is queued before the command runs, because the command opens the
    // dialog and the responder hands back the queued path.
    void LoadCopier(const std::string& path)
    {
        responder.ExpectFileDialog(path);
        dlg->OnLoadCopierTexture();
    }

    // A square of side 20 in plane YX about (x, y), its points white.
    static int AddWhiteSquare(double x, double y)
    {
        // The corners go round the square in order at depth 0, so the square lies in the YX plane
        // from (x, y) to (x + 20, y + 20).
        const int first = AddClosedPolygon({{x, y, 0}, {x + 20, y, 0}, {x + 20, y + 20, 0}, {x, y + 20, 0}});
        // Colouring starts at first - 1, the slot the tests read the polygon's attributes from,
        // and ends at the last point added, so each slot of the square is white and the copier's
        // colour question is not asked.
        for (int p = first - 1; p <= g_PointCount; ++p)
            g_PointColorR[p] = g_PointColorG[p] = g_PointColorB[p] = 1.0;
        return first;
    }

    // The polygon whose corners show where the copier's corners show in the
    // window, in the current plane, `depth` deep.
    static int AddPolygonOverCopierCorners(double depth)
    {
        // Corners are taken top-left, top-right, bottom-right, bottom-left; the corner test
        // expects texture coordinates (0,1), (1,1), (1,0), (0,0) in this same order.
        const CopierTexture& c = g_CopierTexture;
        std::vector<Point3> corners;
        for (const auto& [x, y] : {std::pair{c.Left, c.Top}, {c.Right, c.Top}, {c.Right, c.Bottom}, {c.Left, c.Bottom}}) {
            // Each window corner, read with view offset 0, is mapped back into the current drawing
            // plane at the given depth, so the polygon covers the picture on screen whatever the
            // zoom and pan.
            const ModelPoint m = ScreenToPlane(g_DrawingPlane, {ScreenX(x, 0.0), ScreenY(y, 0.0)}, depth);
            corners.push_back({m.x, m.y, m.z});
        }
        return AddClosedPolygon(corners);
    }

    // Holds the queued answers for file dialogs, message boxes and modal dialogs; AllConsumed
    // tells whether every queued one was used.
    RecordingResponder responder;
};

// ---------------------------------------------------------------------------
// Loading and showing

TEST_F(CopierTextureTest, ThePictureIsFittedIntoTheDrawingAreaAboutTheViewCentre)
{
    // One picture fitted into one drawing area, with the width and height the fitted rectangle
    // must get.
    struct FitCase {
        std::string picture;
        int areaWidth, areaHeight;
        double width, height;  // of the fitted rectangle
    };
    // The expected sides are the area less 10, divided by the picture's pixels in the tighter
    // direction: 310 - 10 = 300 = 3 × 100 is tighter than 400 against 2; 210 - 10 = 200 = 2 × 100;
    // 410 - 10 = 400 = 16 × 25. A 5 by 5 area leaves no room, and the rectangle is one pixel.
    const FitCase kCases[] = {
        {kTextureBmp, 310, 410, 300, 200},    // 3 x 2 limited by the width: scale 100
        {kTextureBmp, 910, 210, 300, 200},    // limited by the height: scale 100
        {kQuartersBmp, 810, 410, 400, 400},   // 16 x 16: scale 25
        {kQuartersBmp, 5, 5, 1, 1},           // no room left: still a picture, of one pixel
    };
    // The cases run one after another with no reset, so each load replaces the state the previous
    // load left.
    for (const FitCase& c : kCases) {
        g_DrawingAreaWidth = c.areaWidth;
        g_DrawingAreaHeight = c.areaHeight;
        LoadCopier(c.picture);

        const CopierTexture& copier = g_CopierTexture;
        EXPECT_EQ(copier.Path, c.picture);
        EXPECT_EQ(copier.Loaded, 1);
        EXPECT_EQ(copier.Shown, 1);
        EXPECT_TRUE(glIsTexture(copier.TextureId)) << c.picture;
        EXPECT_DOUBLE_EQ(copier.Right - copier.Left, c.width) << c.areaWidth;
        EXPECT_DOUBLE_EQ(copier.Bottom - copier.Top, c.height) << c.areaWidth;
        // The rectangle is centred on the view centre (kCx, kCy) whatever its size.
        EXPECT_DOUBLE_EQ((copier.Left + copier.Right) / 2, kCx);
        EXPECT_DOUBLE_EQ((copier.Top + copier.Bottom) / 2, kCy);
        EXPECT_TRUE(responder.AllConsumed()) << c.picture;
    }
}

TEST_F(CopierTextureTest, EveryLoadMakesANewTextureAndEarlierOnesStay)
{
    LoadCopier(kTextureBmp);
    // The first texture name is kept so that the second load can be compared with it.
    const unsigned first = g_CopierTexture.TextureId;
    LoadCopier(kTextureBmp);

    EXPECT_NE(g_CopierTexture.TextureId, first);
    EXPECT_TRUE(glIsTexture(first)) << "polygons textured from the first load still use it";
    EXPECT_EQ(g_CopierTexture.Image->sizeX, 3);
}

TEST_F(CopierTextureTest, ACancelledUnreadableOrUnstorablePictureLeavesTheCopierAsItWas)
{
    LoadCopier(kQuartersBmp);
    // A copy of the loaded state, compared with the copier after three failed loads.
    const CopierTexture before = g_CopierTexture;
    // The picture is hidden before the failures so the test can check that none of them shows it
    // again.
    g_CopierTexture.Shown = 0;

    // First failure: the file dialog is cancelled, and no box is expected.
    responder.ExpectFileDialogCancel();
    dlg->OnLoadCopierTexture();
    // Second failure: a file that cannot be read as a picture, answered by its box.
    responder.ExpectFileDialog(kNotAnImageBmp);
    responder.ExpectMessageBox("Failed to open DIB file", IDOK);
    dlg->OnLoadCopierTexture();
    // Third failure, the path the test name calls unstorable: a stop box with empty text is
    // expected, and the earlier picture must still be kept.
    responder.ExpectFileDialog("/pictures/\xe4\xb8\xad.bmp");
    responder.ExpectMessageBox("", IDOK, MB_ICONSTOP);
    dlg->OnLoadCopierTexture();

    EXPECT_TRUE(responder.AllConsumed());
    EXPECT_EQ(g_CopierTexture.Path, before.Path);
    EXPECT_EQ(g_CopierTexture.TextureId, before.TextureId);
    EXPECT_EQ(g_CopierTexture.Image, before.Image);
    EXPECT_EQ(g_CopierTexture.Shown, 0) << "the hidden picture stays hidden";
}

TEST_F(CopierTextureTest, AFailedFirstLoadLeavesNothingLoaded)
{
    responder.ExpectFileDialog(kNotAnImageBmp);
    responder.ExpectMessageBox("Failed to open DIB file", IDOK);

    dlg->OnLoadCopierTexture();

    // Nothing was loaded before, so both flags stay 0, and the bind command then refuses with the
    // no-picture box.
    EXPECT_EQ(g_CopierTexture.Loaded, 0);
    EXPECT_EQ(g_CopierTexture.Shown, 0);
    responder.ExpectMessageBox("Текстура копира отсутствует.", IDOK, MB_ICONSTOP);
    dlg->OnBindCopierTexture();
}

TEST_F(CopierTextureTest, ShowingOrLoadingThePictureClosesTheObjectsPanel)
{
    g_EditorFolder = fs::temp_directory_path().string();  // an empty library is enough
    dlg->OnShowHideCopierTexture();
    EXPECT_EQ(g_CopierTexture.Shown, 0) << "nothing loaded: nothing to show";

    // The objects panel is opened first so that the next load shows whether it closes the panel.
    dlg->OnObjectsPanel();
    ASSERT_EQ(g_ObjectsPanelShown, 1);
    LoadCopier(kTextureBmp);
    EXPECT_EQ(g_ObjectsPanelShown, 0);

    // The toggle now hides the loaded picture; the panel is reopened before the next toggle so
    // that showing the picture again can be seen to close it.
    dlg->OnShowHideCopierTexture();
    EXPECT_EQ(g_CopierTexture.Shown, 0);
    dlg->OnObjectsPanel();
    ASSERT_EQ(g_ObjectsPanelShown, 1);
    dlg->OnShowHideCopierTexture();
    EXPECT_EQ(g_CopierTexture.Shown, 1);
    EXPECT_EQ(g_ObjectsPanelShown, 0);
}

// ---------------------------------------------------------------------------
// Binding and the automatic coordinates

TEST_F(CopierTextureTest, BindingAndTheAutomaticCoordinatesRefuseWithoutChangingAnything)
{
    // One refused command: which command, whether a picture is loaded and a drawing present, the
    // plane shown, and the stop box text expected.
    struct RefusalCase {
        const char* what;
        // A pointer to the member command, called on the dialog below.
        void (COrtavelDlg::*command)();
        bool loaded, drawing;
        int plane;
        const char* box;
    };
    // Each case lacks one thing. Binding refuses in the free view outright, while the automatic
    // coordinates refuse there only because BoundPlane is 0.
    const RefusalCase kCases[] = {
        {"bind, no picture", &COrtavelDlg::OnBindCopierTexture, false, true, PLANE_YX, "Текстура копира отсутствует."},
        {"bind, no drawing", &COrtavelDlg::OnBindCopierTexture, true, false, PLANE_YX, "Чертеж отсутствует."},
        {"bind, free view", &COrtavelDlg::OnBindCopierTexture, true, true, PLANE_FREE, "надо установить чертеж в плоскость"},
        {"auto, no drawing", &COrtavelDlg::OnAutoTextureCoordinates, true, false, PLANE_YX, "Чертеж отсутствует."},
        {"auto, no picture", &COrtavelDlg::OnAutoTextureCoordinates, false, true, PLANE_YX,
         "Текстура копира отсутствует."},
        {"auto, free view unbound", &COrtavelDlg::OnAutoTextureCoordinates, true, true, PLANE_FREE,
         "Свяжите текстура копира с чертежом."},
    };
    LoadCopier(kTextureBmp);
    for (const RefusalCase& c : kCases) {
        // Drawing state starts afresh for each case, so a drawing exists only when the case asks
        // for one.
        ResetDrawingState();
        if (c.drawing)
            AddWhiteSquare(400, 300);
        // Only the flag is switched; the picture loaded once stays in the copier for every case.
        g_CopierTexture.Loaded = c.loaded ? 1 : 0;
        // The picture starts unbound, so a refusal that still bound it would show as a non-zero
        // BoundPlane.
        g_CopierTexture.BoundPlane = 0;
        g_DrawingPlane = c.plane;
        responder.ExpectMessageBox(c.box, IDOK, MB_ICONSTOP);

        (dlg.get()->*c.command)();

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        EXPECT_EQ(g_CopierTexture.BoundPlane, 0) << c.what;
        EXPECT_EQ(g_PolygonTextured[0], 0) << c.what;
    }
    // The plane is a global, so it is put back for the tests that follow.
    g_DrawingPlane = PLANE_YX;
}

TEST_F(CopierTextureTest, PointsOverThePicturesCornersGetTheCornersCoordinatesInEveryPlane)
{
    struct PlaneCase {
        int plane;
        double zoom, pan;
    };
    const PlaneCase kCases[] = {
        {PLANE_YX, 1.0, 0.0}, {PLANE_YZ, 1.0, 0.0}, {PLANE_ZX, 1.0, 0.0},
        {PLANE_YX, 2.0, 30.0}, {PLANE_YZ, 2.0, -40.0}, {PLANE_ZX, 0.5, 25.0},
    };
    // Texture (u, v) for each corner in the order AddPolygonOverCopierCorners adds them: the top
    // edge gets v = 1 and the bottom edge v = 0.
    const double kCornerUV[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const PlaneCase& c : kCases) {
        ResetDrawingState();
        g_Zoom = c.zoom;
        // One pan value is used for all three axes, so the cases differ only in plane, zoom and
        // pan size.
        g_ModelPanX = g_ModelPanY = g_ModelPanZ = c.pan;
        // The plane preset comes before the load, because the load fits the picture to the view as
        // it stands then.
        dlg->ApplyPlanePreset(c.plane);
        LoadCopier(kQuartersBmp);
        // Left unbound, so the command binds the picture to the plane shown, which is checked
        // below.
        g_CopierTexture.BoundPlane = 0;
        // 2 is the answer kept after "keep the colours", so no colour question is asked in these
        // runs.
        g_CopierTexture.ColorAnswer = 2;
        // A depth of 7 puts the polygon off the plane's zero, so the result must not depend on
        // depth.
        const int first = AddPolygonOverCopierCorners(7.0);
        // Fills the point view offsets that ScreenX and ScreenY add below.
        dlg->UpdateViewOffsets();
        // Where the renderer shows the polygon: on the picture's corners.
        EXPECT_NEAR(ScreenX(g_PointX[first], g_PointViewOffsetX[first]), ScreenX(g_CopierTexture.Left, 0), 1e-6);
        EXPECT_NEAR(ScreenY(g_PointY[first], g_PointViewOffsetY[first]), ScreenY(g_CopierTexture.Top, 0), 1e-6);

        dlg->OnAutoTextureCoordinates();

        EXPECT_EQ(g_CopierTexture.BoundPlane, c.plane) << "an unbound picture binds to the plane shown";
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(g_PointTexU[first + k], kCornerUV[k][0], kTolerance) << c.plane << " corner " << k;
            EXPECT_NEAR(g_PointTexV[first + k], kCornerUV[k][1], kTolerance) << c.plane << " corner " << k;
        }
        EXPECT_TRUE(responder.AllConsumed()) << c.plane;
    }
    // Zoom, pan and plane are globals and are restored for later tests.
    g_Zoom = 1.0;
    g_ModelPanX = g_ModelPanY = g_ModelPanZ = 0.0;
    dlg->ApplyPlanePreset(PLANE_YX);
}

TEST_F(CopierTextureTest, TheFreeViewUsesThePlaneThePictureWasBoundIn)
{
    // The picture is loaded and then bound in the YZ plane.
    dlg->ApplyPlanePreset(PLANE_YZ);
    LoadCopier(kQuartersBmp);
    g_CopierTexture.ColorAnswer = 2;
    const int first = AddPolygonOverCopierCorners(-15.0);
    dlg->OnBindCopierTexture();
    ASSERT_EQ(g_CopierTexture.BoundPlane, PLANE_YZ);

    // The plane is set straight to free and the view is turned without a preset, so only the bound
    // YZ plane can give the coordinates.
    g_DrawingPlane = PLANE_FREE;
    g_ViewYaw = 0.4;
    g_ViewPitch = -0.3;
    dlg->UpdateViewOffsets();
    dlg->OnAutoTextureCoordinates();

    // Top-left (0, 1) and bottom-right (1, 0), as they were in YZ, despite the turned view.
    EXPECT_NEAR(g_PointTexU[first], 0.0, kTolerance);
    EXPECT_NEAR(g_PointTexV[first], 1.0, kTolerance);
    EXPECT_NEAR(g_PointTexU[first + 2], 1.0, kTolerance);
    EXPECT_NEAR(g_PointTexV[first + 2], 0.0, kTolerance);
    dlg->ApplyPlanePreset(PLANE_YX);
}

TEST_F(CopierTextureTest, EveryPolygonTakesThePictureAsItsTextureAndItsPointsNoneOfTheirOwn)
{
    LoadCopier(kTextureBmp);
    // The two squares are 50 apart in x, so they do not overlap.
    const int first = AddWhiteSquare(400, 300);
    const int second = AddWhiteSquare(450, 300);

    dlg->OnAutoTextureCoordinates();

    // first - 1 and second - 1 are the slots that hold each polygon's texture; the vertex slots
    // after them must keep none.
    for (int attribute : {first - 1, second - 1}) {
        EXPECT_EQ(g_PolygonTextured[attribute], 1) << attribute;
        EXPECT_EQ(g_PolygonTexture[attribute], kTextureBmp) << attribute;
        EXPECT_EQ(g_PolygonTextureId[attribute], g_CopierTexture.TextureId) << attribute;
        EXPECT_EQ(g_PolygonImage[attribute], g_CopierTexture.Image) << attribute;
    }
    for (int vertex = first; vertex < first + 4; ++vertex) {
        EXPECT_EQ(g_PolygonTextured[vertex], 0) << vertex;
        EXPECT_EQ(g_PolygonTexture[vertex], NoTextureName) << vertex;
    }
    EXPECT_TRUE(responder.AllConsumed()) << "white points and no hidden polygon: no question";
}

TEST_F(CopierTextureTest, TheColourQuestionIsAskedOnceAndItsAnswerKept)
{
    // answer is the button pressed in the box, kept the value ColorAnswer must hold afterwards,
    // and redAfter the red of the second vertex after the run.
    struct ColorCase {
        const char* what;
        bool colored;
        int answer;  // 0: no question expected
        int kept;
        double redAfter;
    };
    // With all points white no question is asked and ColorAnswer stays 0; Yes stores 2 and keeps
    // the 0.5 red; No stores 1 and whitens that red to 1.0.
    const ColorCase kCases[] = {
        {"all white", false, 0, 0, 1.0},
        {"keep the colours", true, IDYES, 2, 0.5},
        {"whiten", true, IDNO, 1, 1.0},
    };
    LoadCopier(kTextureBmp);
    for (const ColorCase& c : kCases) {
        ResetDrawingState();
        // The kept answer outlives a run, so it is cleared in each case to force the question.
        g_CopierTexture.ColorAnswer = 0;
        const int first = AddWhiteSquare(400, 300);
        // Only the second vertex's red differs from white, which is enough to raise the question.
        if (c.colored)
            g_PointColorR[first + 1] = 0.5;
        if (c.answer != 0)
            responder.ExpectMessageBox("Цвет рисунка отличается от белого.\nСохранить цвет рисунка?", c.answer, 0);

        dlg->OnAutoTextureCoordinates();

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        EXPECT_EQ(g_CopierTexture.ColorAnswer, c.kept) << c.what;
        EXPECT_EQ(g_PointColorR[first + 1], c.redAfter) << c.what;
    }
    // After "whiten", a later run whitens without asking.
    g_PointColorG[1] = 0.0;
    // No box is queued, so this run shows that the kept answer 1 whitens the green of point 1
    // without asking.
    dlg->OnAutoTextureCoordinates();
    EXPECT_EQ(g_PointColorG[1], 1.0);
}

TEST_F(CopierTextureTest, HiddenPolygonsAreTexturedOnlyWhenTheUserSaysSo)
{
    struct HiddenCase {
        const char* what;
        // hiddenShown is the show-hidden setting, hideOne hides the middle square, answer is the
        // button for the hidden-polygon box, and hiddenTextured tells whether the middle square
        // should get the picture.
        int hiddenShown;
        bool hideOne;
        int answer;  // 0: no question expected
        bool hiddenTextured;
    };
    const HiddenCase kCases[] = {
        {"leave them", 0, true, IDNO, false},
        {"texture them", 0, true, IDYES, true},
        {"hidden ones shown", 1, true, 0, true},
        {"none hidden", 0, false, 0, true},
    };
    LoadCopier(kTextureBmp);
    for (const HiddenCase& c : kCases) {
        ResetDrawingState();
        const int first = AddWhiteSquare(400, 300);
        const int second = AddWhiteSquare(450, 300);
        const int third = AddWhiteSquare(500, 300);
        // The middle square's five slots, from its attribute slot before the first vertex to its
        // fourth vertex, are hidden or visible, and their U is marked untouched.
        for (int slot = second - 1; slot < second + 4; ++slot) {
            g_PolygonHidden[slot] = c.hideOne ? HIDDEN : VISIBLE;
            g_PointTexU[slot] = kUntouched;
        }
        // With hidden polygons shown, the question is not asked and they are textured like the
        // rest.
        g_ShowHiddenPolygons = c.hiddenShown;
        if (c.answer != 0)
            responder.ExpectMessageBox("Присутствуют скрытые полигоны.", c.answer, 0);

        dlg->OnAutoTextureCoordinates();

        EXPECT_TRUE(responder.AllConsumed()) << c.what;
        EXPECT_EQ(g_PolygonTextured[first - 1], 1) << c.what;
        EXPECT_EQ(g_PolygonTextured[third - 1], 1) << c.what << ": the hidden one's closing point holds its attributes";
        EXPECT_EQ(g_PolygonTextured[second - 1], c.hiddenTextured ? 1 : 0) << c.what;
        // The second vertex's U keeps kUntouched only when the hidden square was left alone.
        EXPECT_EQ(g_PointTexU[second + 1] != kUntouched, c.hiddenTextured) << c.what;
    }
    // Hidden polygons are shown again for later tests.
    g_ShowHiddenPolygons = 1;
}

// ---------------------------------------------------------------------------
// Texture cells

TEST_F(CopierTextureTest, TextureCellsSwitchOnlyOverADrawing)
{
    // On a drawing with no points the switch stays off.
    dlg->OnShowTextureCells();
    EXPECT_EQ(g_ShowTextureCells, 0) << "no points: nothing to show";

    AddWhiteSquare(400, 300);
    // With a square present, each call flips the switch.
    dlg->OnShowTextureCells();
    EXPECT_EQ(g_ShowTextureCells, 1);
    dlg->OnShowTextureCells();
    EXPECT_EQ(g_ShowTextureCells, 0);
}

}  // namespace
