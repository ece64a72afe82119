// The tool palette through the running main window: clicks on its buttons
// change the tool state, the dimension panel and the colours, and ask their
// questions.
#include "MainWindowFixture.h"
#include "platform/qt/testing/TestSupport.h"
#include "resources/EditorResources.h"
#include "shell/Color_Ris.h"
#include "shell/OrtavelDlg.h"
#include "shell/PalettePainting.h"
#include "shell/PaletteTable.h"
#include "shell/ToolTable.h"
#include "support/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using platform::test::MouseAction;

// Every test here starts from a fresh main window with the polygon tool in a project document: no
// polygon open, no points, no point selected, the lightmap off and not paused, the dimension panel
// shown, no left drag, and drawing in the YX plane. SetUp writes these globals itself, so a value
// one test leaves behind does not reach the next.
class ToolPaletteTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // ASSERT_NO_FATAL_FAILURE ends SetUp if the window fails to start, so no later line
        // touches dlg, and gtest skips the test body.
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        g_CurrentTool = TOOL_POLYGON;
        g_DocumentKind = DOC_PROJECT;
        g_PolygonInProgress = 0;
        g_PointCount = 0;
        g_AnyPointSelected = 0;
        g_LightmapRendering = 0;
        g_LightmapPaused = 0;
        g_DimensionPanelShown = 1;
        g_LeftDragState = DRAG_NONE;
        dlg->ApplyPlanePreset(PLANE_YX);
    }
    void TearDown() override
    {
        CloseMainWindow();
    }
    // A full click is a press and a release at the same point. Pending events are pumped
    // afterwards so the handlers have run before the caller reads any global.
    void Click(CPoint p)
    {
        platform::test::SendMouse(*dlg, MouseAction::LeftDown, p);
        platform::test::SendMouse(*dlg, MouseAction::LeftUp, p);
        platform::test::PumpEvents();
    }
    void ClickButton(int index)
    {
        // The click lands two pixels inside the button's top-left corner.
        // ButtonReactsInsideItsRectangle shows that the left and top edges count as inside.
        const CRect& r = FindPaletteButton(index)->rect;
        Click(CPoint(r.left + 2, r.top + 2));
    }
    // The palette table holds a pointer to member for each button's state field, so one helper can
    // read any button's state out of g_Palette.
    static int State(int index) { return g_Palette.*(FindPaletteButton(index)->state); }

    // Gives scripted answers to the message boxes and dialogs a click opens. A test queues the
    // expectation before the click that opens the box.
    ScriptedResponder responder;
};

TEST_F(ToolPaletteTest, ButtonReactsInsideItsRectangleAndNotOnItsRightOrBottomEdge)
{
    // The axis magnet spans x 132..155 and y 7..30.
    struct HitCase {
        CPoint p;
        bool flips;
    };
    // The first two points are the first and last pixels inside the button. The next two lie one
    // pixel past the right edge (x 156) and the bottom edge (y 31). The last two lie left of the
    // button and further right of it.
    const HitCase kCases[] = {{{132, 7}, true},   {{155, 30}, true},  {{156, 7}, false},
                              {{132, 31}, false}, {{131, 20}, false}, {{158, 20}, false}};
    for (const HitCase& c : kCases) {
        // Each case starts with the button down, so a reacting click shows up as a flip to
        // BUTTON_UP.
        g_Palette.AxisMagnetButton = BUTTON_DOWN;
        Click(c.p);
        EXPECT_EQ(g_Palette.AxisMagnetButton, c.flips ? BUTTON_UP : BUTTON_DOWN) << c.p.x << "," << c.p.y;
    }
}

TEST_F(ToolPaletteTest, ViewToolButtonsFormOneRadioGroup)
{
    struct ViewCase {
        int button;
        int tool;
    };
    const ViewCase kCases[] = {{PALETTE_ROTATE_VIEW, VIEW_ROTATE}, {PALETTE_ZOOM, VIEW_ZOOM}, {PALETTE_PAN, VIEW_PAN},
                               {PALETTE_ZOOM_FRAME, VIEW_ZOOM_FRAME}, {PALETTE_MOVE_AXES, VIEW_MOVE_AXES}};
    const int kGroup[] = {PALETTE_MOVE_AXES, PALETTE_ROTATE_VIEW, PALETTE_ZOOM, PALETTE_PAN, PALETTE_ZOOM_FRAME};
    for (const ViewCase& c : kCases) {
        // The highlight is set to the clicked button itself, so the test can see that choosing a
        // radio button resets it to PALETTE_NONE.
        g_HighlightButton = c.button;
        ClickButton(c.button);
        EXPECT_EQ(g_ViewTool, c.tool);
        EXPECT_EQ(g_HighlightButton, PALETTE_NONE) << "a radio selection clears the highlight";
        // Only the clicked member of the five may be down; each of the other four must be up.
        for (int member : kGroup)
            EXPECT_EQ(State(member), member == c.button ? BUTTON_DOWN : BUTTON_UP) << c.button << " vs " << member;
    }
}

TEST_F(ToolPaletteTest, PressOnARadioButtonAlreadyDownChangesNothing)
{
    // If the click reacted, g_ViewTool would become VIEW_MOVE_AXES and the highlight would be
    // cleared. Both staying as set shows the press on the already-down move-axes button is
    // ignored.
    g_ViewTool = VIEW_PAN;  // out of step with the buttons on purpose
    g_HighlightButton = PALETTE_MOVE_AXES;
    ClickButton(PALETTE_MOVE_AXES);
    EXPECT_EQ(g_ViewTool, VIEW_PAN);
    EXPECT_EQ(g_HighlightButton, PALETTE_MOVE_AXES);
}

TEST_F(ToolPaletteTest, EachToolButtonSetsItsToolCaptionsAndLockBoxes)
{
    struct ToolCase {
        int button;
        int tool;
        const char* caption1;
        const char* caption2;
        int locks[4];
        int mask;
    };
    // Deform, extrude and move polygons all expect TOOL_MOVE, and the two rotate buttons both
    // expect TOOL_ROTATE, so the captions are what tell them apart. locks holds the expected
    // DimensionFieldButton values for fields 1 to 4. Only the view-box row expects a fixed mask of
    // 1. No two rows in a row use the same button, so no click lands on a button already down.
    const ToolCase kCases[] = {
        {PALETTE_LAMP_TOOL, TOOL_LAMPS, "Установка лампы", "", {0, 0, 0, 0}, 0},
        {PALETTE_SNAP_POINT_TOOL, TOOL_SNAP_POINT, "Точка привязки", "Координата по оси X", {0, 1, 1, 1}, 0},
        {PALETTE_VIEW_BOX_TOOL, TOOL_VIEW_BOX, "Координата по оси X1", "Координата по оси Z1", {0, 1, 1, 1}, 1},
        {PALETTE_MOVE_POLYGONS_TOOL, TOOL_MOVE, "Перенос полигонов", "Перенос по X", {0, 1, 1, 1}, 0},
        {PALETTE_ROTATE_VERTICES_TOOL, TOOL_ROTATE, "Вращение вершин", "Поворот на угол", {0, 1, 0, 0}, 0},
        {PALETTE_CAMERA_TOOL, TOOL_CAMERA, "Установка камеры", "Координата по оси X", {0, 1, 1, 1}, 0},
        {PALETTE_MOTION_BOUNDS_TOOL, TOOL_MOTION_BOUNDS, "Установка границ движения", "", {0, 0, 0, 0}, 0},
        {PALETTE_FRAME_SELECT_TOOL, TOOL_FRAME_SELECT, "Выделение рамкой", "", {0, 0, 0, 0}, 0},
        {PALETTE_EDGE_SELECT_TOOL, TOOL_EDGE_SELECT, "Выделение полигона", "", {0, 0, 0, 0}, 0},
        {PALETTE_SHAPE_TOOL, TOOL_SHAPE, "Рисовать фигуру", "", {0, 0, 0, 0}, 0},
        {PALETTE_DEFORM_TOOL, TOOL_MOVE, "Деформация вершин", "Деформация по X", {0, 1, 1, 1}, 0},
        {PALETTE_SPLIT_TOOL, TOOL_SPLIT, "Деление полигона", "", {0, 0, 0, 0}, 0},
        {PALETTE_ROTATE_POLYGONS_TOOL, TOOL_ROTATE, "Вращение полигонов", "Поворот на угол", {0, 1, 0, 0}, 0},
        {PALETTE_MOVE_VERTEX_TOOL, TOOL_MOVE_POINT, "Передвижение вершины", "Передвижение по X", {0, 1, 1, 1}, 0},
        {PALETTE_ADD_DELETE_VERTEX_TOOL, TOOL_ADD_DELETE_POINT, "Добавить/Удалить вершину", "", {0, 0, 0, 0}, 0},
        {PALETTE_EXTRUDE_TOOL, TOOL_MOVE, "Объемность полигонов", "Объемность по X", {0, 1, 1, 1}, 0},
        {PALETTE_POPUP_MENU_TOOL, TOOL_POPUP_MENU, "Всплывающее меню", "", {0, 0, 0, 0}, 0},
        {PALETTE_POLYGON_TOOL, TOOL_POLYGON, "Длина стороны полигона", "Угол к плоскости XZ", {1, 1, 1, 1}, 0},
    };
    for (const ToolCase& c : kCases) {
        // The fields are numbered from 1. Each is filled with 7 and marked fixed before the click,
        // so the zeros expected afterwards show the click cleared them and did not just find them
        // empty.
        for (int k = 1; k <= kDimensionFieldCount; ++k) {
            g_DimensionValue[k] = 7;
            g_DimensionFixed[k] = 1;
        }
        ClickButton(c.button);
        EXPECT_EQ(g_CurrentTool, c.tool) << c.button;
        EXPECT_EQ(State(c.button), BUTTON_DOWN) << c.button;
        EXPECT_EQ(g_DimensionCaption[1], c.caption1) << c.button;
        EXPECT_EQ(g_DimensionCaption[2], c.caption2) << c.button;
        EXPECT_EQ(g_DimensionFixedMask, c.mask) << c.button;
        for (int k = 1; k <= kDimensionFieldCount; ++k) {
            // locks is indexed from 0 and the fields from 1, hence k - 1.
            EXPECT_EQ(g_Palette.DimensionFieldButton[k], c.locks[k - 1]) << c.button << " field " << k;
            EXPECT_EQ(g_DimensionFixed[k], 0) << c.button << " field " << k;
            EXPECT_EQ(g_DimensionValue[k], 0.0) << c.button << " field " << k;
        }
        // The caption edits are indexed from 0, so edit 0 must show the text of
        // g_DimensionCaption[1].
        EXPECT_EQ(dlg->m_DimensionCaptionEdits[0].GetWindowText(), c.caption1) << "caption shown, " << c.button;
    }
}

// Each caption a tool gives the dimension panel shows whole, from its tallest
// letters to the ends of its descenders, each space between its words too,
// clear of the value beside it, in every document kind that has the tool and
// in each of the panel's layouts.
TEST_F(ToolPaletteTest, EveryToolsCaptionsFitTheirPlaceInEveryLayout)
{
    // Window rectangles are in screen coordinates. Caption and value edits in the same dialog can
    // therefore be compared directly.
    const auto rectOf = [](CWnd& control) {
        CRect r;
        control.GetWindowRect(&r);
        return r;
    };
    // The window's first rectangle is taken once. Each width then keeps the same left, top and
    // height.
    const CRect window = rectOf(*dlg);
    for (const int width : {980, 1100, 1280}) {
        dlg->MoveWindow(window.left, window.top, width, window.Height());
        platform::test::PumpEvents();
        // Covers every kind value from DOC_PROJECT through DOC_STATIC_OBJECT inclusive.
        for (int kind = DOC_PROJECT; kind <= DOC_STATIC_OBJECT; ++kind) {
            g_DocumentKind = kind;
            for (const ToolRow& row : ToolRows()) {
                // A row is skipped where its button leads to another row in this kind, so each row
                // is checked only where it applies. For example, the camera button gives the
                // insertion point in object documents.
                if (ToolRowOfButton(row.button, kind) != &row)
                    continue;
                ClickButton(row.button);
                // ASSERT ends the test if the click chose another row. Every check after it would
                // otherwise measure the wrong row's captions.
                ASSERT_EQ(&CurrentToolRow(), &row) << row.button << " in kind " << kind;
                // The three helpers each report a different fault: text cut off sideways, letter
                // rows cut off top or bottom, and word gaps narrower than a space. Each report is
                // a non-fatal failure, so one run lists every width, kind and row at fault.
                for (const platform::test::CutText& t : platform::test::CutLineEditTexts(*dlg))
                    ADD_FAILURE() << "width " << width << ", kind " << kind << ": \"" << t.text << "\" needs "
                                  << t.needed.cx << " pixels, its field has " << t.available.cx;
                for (const platform::test::InkCutText& t : platform::test::InkCutLineEditTexts(*dlg))
                    ADD_FAILURE() << "width " << width << ", kind " << kind << ": \"" << t.text << "\" shows "
                                  << t.shownRows << " rows of its letters, drawn whole they take " << t.wholeRows;
                for (const platform::test::RunTogetherText& t : platform::test::RunTogetherTexts(*dlg))
                    ADD_FAILURE() << "kind " << kind << ": \"" << t.text << "\" shows " << t.narrowestGap
                                  << " blank pixels between two words, its font's space is " << t.spaceWidth;
                // A caption may touch its value field but must not overlap it; an equal right and
                // left passes.
                for (int k = 0; k < kDimensionFieldCount; ++k)
                    EXPECT_LE(rectOf(dlg->m_DimensionCaptionEdits[k]).right,
                              rectOf(dlg->m_DimensionValueEdits[k]).left)
                        << "width " << width << ", field " << k + 1;
            }
        }
    }
}

TEST_F(ToolPaletteTest, MoveButtonsSetTheirMoveKind)
{
    struct MoveCase {
        int button;
        int kind;
        int whole;
    };
    // Three of these buttons share TOOL_MOVE in the tool test. g_MoveKind and g_MoveWholePolygons
    // are what set them apart.
    const MoveCase kCases[] = {{PALETTE_MOVE_POLYGONS_TOOL, 1, 1}, {PALETTE_DEFORM_TOOL, 2, 0},
                               {PALETTE_MOVE_VERTEX_TOOL, 2, 0}, {PALETTE_EXTRUDE_TOOL, 1, 1}};
    for (const MoveCase& c : kCases) {
        ClickButton(c.button);
        EXPECT_EQ(g_MoveKind, c.kind) << c.button;
        EXPECT_EQ(g_MoveWholePolygons, c.whole) << c.button;
    }
}

TEST_F(ToolPaletteTest, CameraButtonPlacesTheInsertionPointInObjectDocuments)
{
    for (int kind : {DOC_CONTROLLED_OBJECT, DOC_AUTONOMOUS_OBJECT, DOC_STATIC_OBJECT}) {
        // Choosing the polygon tool first each round means the camera click never lands on a
        // button already down. The document kind changes only after that click.
        ClickButton(PALETTE_POLYGON_TOOL);
        g_DocumentKind = kind;
        ClickButton(PALETTE_CAMERA_TOOL);
        EXPECT_EQ(g_CurrentTool, TOOL_INSERTION_POINT) << kind;
        EXPECT_EQ(g_DimensionCaption[1], "Точка вставки в проект") << kind;
    }
}

TEST_F(ToolPaletteTest, SwitchingBetweenRotateButtonsKeepsTheAngleAndOtherToolsResetIt)
{
    ClickButton(PALETTE_ROTATE_VERTICES_TOOL);
    // The angle is set while the rotate-vertices tool is active. Moving to the other rotate button
    // must keep it and change only g_RotationTarget. A detour through the polygon tool must reset
    // it.
    g_DimensionValue[2] = 30;
    g_RotationAngle = 0.5;
    ClickButton(PALETTE_ROTATE_POLYGONS_TOOL);
    EXPECT_EQ(g_DimensionValue[2], 30.0);
    EXPECT_EQ(g_RotationAngle, 0.5);
    EXPECT_EQ(g_RotationTarget, ROTATE_POLYGONS);
    ClickButton(PALETTE_POLYGON_TOOL);
    ClickButton(PALETTE_ROTATE_VERTICES_TOOL);
    EXPECT_EQ(g_DimensionValue[2], 0.0);
    EXPECT_EQ(g_RotationAngle, 0.0);
    EXPECT_EQ(g_RotationTarget, ROTATE_POINTS);
}

TEST_F(ToolPaletteTest, ToolButtonsShowWhatTheirToolNeeds)
{
    // Both show buttons are put up first, so the BUTTON_DOWN read afterwards comes from the tool
    // clicks.
    g_Palette.ShowSnapPointsButton = BUTTON_UP;
    g_Palette.ShowCameraButton = BUTTON_UP;
    ClickButton(PALETTE_SNAP_POINT_TOOL);
    EXPECT_EQ(g_Palette.ShowSnapPointsButton, BUTTON_DOWN);
    ClickButton(PALETTE_MOTION_BOUNDS_TOOL);
    EXPECT_EQ(g_Palette.ShowCameraButton, BUTTON_DOWN);
    // Hiding the markers under the motion-bound tool falls back to polygons.
    ClickButton(PALETTE_SHOW_CAMERA);
    EXPECT_EQ(g_Palette.ShowCameraButton, BUTTON_UP);
    EXPECT_EQ(g_CurrentTool, TOOL_POLYGON);
    EXPECT_EQ(g_Palette.PolygonToolButton, BUTTON_DOWN);
    EXPECT_EQ(g_Palette.MotionBoundsToolButton, BUTTON_UP);
}

TEST_F(ToolPaletteTest, PolygonButtonLetsGoOfALampTakenWithTheLampsLit)
{
    ClickButton(PALETTE_LAMP_TOOL);
    // Lighting is switched on only after the lamp tool is chosen, and a lamp is marked as grabbed.
    // The polygon click must then release it.
    g_Palette.LightingButton = BUTTON_DOWN;
    g_LampGrabbed = 1;
    ClickButton(PALETTE_POLYGON_TOOL);
    EXPECT_EQ(g_LampGrabbed, 0);
    EXPECT_EQ(g_CurrentTool, TOOL_POLYGON);
    // SetUp's own assignments do not touch the lighting button, so it is put back by hand.
    g_Palette.LightingButton = BUTTON_UP;
}

TEST_F(ToolPaletteTest, AxesCanBeSwitchedOffButNotOnInPerspective)
{
    // In perspective, a press with the axes up leaves them up, and a press with them down switches
    // them off. After switching to parallel, the same press switches them on.
    g_Palette.ParallelButton = BUTTON_UP;
    g_Palette.PerspectiveButton = BUTTON_DOWN;
    g_Palette.ShowAxesButton = BUTTON_UP;
    ClickButton(PALETTE_SHOW_AXES);
    EXPECT_EQ(g_Palette.ShowAxesButton, BUTTON_UP);
    g_Palette.ShowAxesButton = BUTTON_DOWN;
    ClickButton(PALETTE_SHOW_AXES);
    EXPECT_EQ(g_Palette.ShowAxesButton, BUTTON_UP);
    g_Palette.ParallelButton = BUTTON_DOWN;
    g_Palette.PerspectiveButton = BUTTON_UP;
    ClickButton(PALETTE_SHOW_AXES);
    EXPECT_EQ(g_Palette.ShowAxesButton, BUTTON_DOWN);
}

TEST_F(ToolPaletteTest, FlatShadingWithSelectedPointsAsksAndNoKeepsSmoothShading)
{
    g_AnyPointSelected = 1;
    // With points selected, leaving smooth shading asks first. NO keeps the button down and YES
    // lets it go up.
    responder.ExpectMessageBox("Выключение повершинной закраски", IDNO, MB_ICONEXCLAMATION);
    ClickButton(PALETTE_SMOOTH_SHADING);
    EXPECT_EQ(g_Palette.SmoothShadingButton, BUTTON_DOWN);
    responder.ExpectMessageBox("Выключение повершинной закраски", IDYES, MB_ICONEXCLAMATION);
    ClickButton(PALETTE_SMOOTH_SHADING);
    EXPECT_EQ(g_Palette.SmoothShadingButton, BUTTON_UP);
    g_AnyPointSelected = 0;
    // With no point selected, no answer is queued, so this press must turn smooth shading back on
    // without asking.
    ClickButton(PALETTE_SMOOTH_SHADING);
    EXPECT_EQ(g_Palette.SmoothShadingButton, BUTTON_DOWN);
}

TEST_F(ToolPaletteTest, PlaneButtonsPutTheDrawingIntoTheirPlane)
{
    struct PlaneCase {
        int button;
        int plane;
        double pitch;
    };
    // ZX comes first because the fixture already starts in YX. ZX expects a pitch of -π/2; YZ and
    // YX expect 0.
    const PlaneCase kCases[] = {{PALETTE_PLANE_ZX, PLANE_ZX, -M_PI / 2}, {PALETTE_PLANE_YZ, PLANE_YZ, 0.0},
                                {PALETTE_PLANE_YX, PLANE_YX, 0.0}};
    for (const PlaneCase& c : kCases) {
        ClickButton(c.button);
        EXPECT_EQ(g_DrawingPlane, c.plane);
        EXPECT_NEAR(g_ViewPitch, c.pitch, 1e-12);
        EXPECT_EQ(State(c.button), BUTTON_DOWN);
    }
}

// OpenTriangle writes slots 1 to 3 as (0,0), (30,0), (30,20) at z 0, none carrying an end mark.
// The first point is stored at the origin and the polygon is marked as in progress.
class OpenPolygonTest : public ToolPaletteTest {
protected:
    void OpenTriangle()
    {
        const double kXs[] = {0, 30, 30};
        const double kYs[] = {0, 0, 20};
        for (int p = 1; p <= 3; ++p) {
            g_PointX[p] = kXs[p - 1];
            g_PointY[p] = kYs[p - 1];
            g_PointZ[p] = 0;
            g_PolygonEnd[p] = 0;
        }
        g_PointCount = 3;
        g_PolygonFirstX = g_PolygonFirstY = g_PolygonFirstZ = 0;
        g_PolygonInProgress = 1;
    }
    // The responder matches this exact text, including the newline and the run of leading spaces
    // on the second line.
    static constexpr char kQuestion[] = "Для осуществления выбора плоскости необходимо закончить полигон.\n"
                                        "                                 Закончить полигон автоматически?";
};

TEST_F(OpenPolygonTest, NoToTheFinishQuestionLeavesPlaneAndPolygon)
{
    ClickButton(PALETTE_PLANE_YX);
    OpenTriangle();
    responder.ExpectMessageBox(kQuestion, IDNO);
    ClickButton(PALETTE_PLANE_ZX);
    // Answering NO must leave both the plane and the three open points as they were.
    EXPECT_EQ(g_DrawingPlane, PLANE_YX);
    EXPECT_EQ(g_PolygonInProgress, 1);
    EXPECT_EQ(g_PointCount, 3);
}

TEST_F(OpenPolygonTest, YesClosesThePolygonOnItsFirstPointAndSwitches)
{
    ClickButton(PALETTE_PLANE_YX);
    OpenTriangle();
    // A drawing colour set just before the question shows that the closing point takes the current
    // colour.
    g_DrawingColorR = 0.25;
    responder.ExpectMessageBox(kQuestion, IDYES);
    ClickButton(PALETTE_PLANE_ZX);
    EXPECT_EQ(g_DrawingPlane, PLANE_ZX);
    EXPECT_EQ(g_PolygonInProgress, 0);
    // The closing point goes into slot 4 with end mark 1, at the stored first point (0,0).
    ASSERT_EQ(g_PointCount, 4);
    EXPECT_EQ(g_PolygonEnd[4], 1);
    EXPECT_EQ(g_PointX[4], 0.0);
    EXPECT_EQ(g_PointY[4], 0.0);
    EXPECT_EQ(g_PointColorR[4], 0.25);
    EXPECT_EQ(g_CellsOnly, 0);
}

TEST_F(OpenPolygonTest, ClosingPointJoinsTheNeutralSnapshot)
{
    ClickButton(PALETTE_PLANE_YX);
    OpenTriangle();
    // The first point and its stored copy move to x 7. The closing point can then be told apart
    // from the origin.
    g_PointX[1] = g_PolygonFirstX = 7;
    for (int p = 1; p <= 3; ++p)
        g_NeutralSnapshotX[p] = g_PointX[p], g_NeutralSnapshotY[p] = g_PointY[p], g_NeutralSnapshotZ[p] = 0;
    // Slot 4 of the snapshot is filled with -1 so that (7,0,0) there can only come from the
    // closing point.
    g_NeutralSnapshotX[4] = g_NeutralSnapshotY[4] = g_NeutralSnapshotZ[4] = -1;
    g_NeutralPointCount = 3;
    responder.ExpectMessageBox(kQuestion, IDYES);
    ClickButton(PALETTE_PLANE_ZX);
    ASSERT_EQ(g_PointCount, 4);
    EXPECT_EQ(g_NeutralPointCount, 4);
    EXPECT_EQ(g_NeutralSnapshotX[4], 7.0);
    EXPECT_EQ(g_NeutralSnapshotY[4], 0.0);
    EXPECT_EQ(g_NeutralSnapshotZ[4], 0.0);
    // Reset by hand, since SetUp does not clear the neutral snapshot.
    g_NeutralPointCount = 0;
}

TEST_F(ToolPaletteTest, ChangingPlaneUnderARotationStartedElsewhereResetsTheAngle)
{
    ClickButton(PALETTE_PLANE_YX);
    ClickButton(PALETTE_ROTATE_VERTICES_TOOL);
    // The rotation is recorded as begun in YZ with angle 1 and field value 57. Clicking YZ is a
    // return to its own plane and keeps them. Clicking ZX must zero the value and the angle and
    // raise the lock button of field 2.
    g_RotationPlane = PLANE_YZ;
    g_RotationAngle = 1.0;
    g_DimensionValue[2] = 57;
    ClickButton(PALETTE_PLANE_YZ);
    EXPECT_EQ(g_DimensionValue[2], 57.0) << "back in the rotation's own plane";
    ClickButton(PALETTE_PLANE_ZX);
    EXPECT_EQ(g_DimensionValue[2], 0.0);
    EXPECT_EQ(g_RotationAngle, 0.0);
    EXPECT_EQ(g_Palette.DimensionFieldButton[2], BUTTON_UP);
}

TEST_F(ToolPaletteTest, UpperHalfOfTheDrawingSwatchTakesBytesOfTheSystemColour)
{
    // Each byte is divided by 255: 51 → 0.2, 102 → 0.4, 255 → 1.0.
    responder.ExpectColorDialog(RGB(51, 102, 255));
    Click(CPoint(440, 10));
    EXPECT_DOUBLE_EQ(g_DrawingColorR, 0.2);
    EXPECT_DOUBLE_EQ(g_DrawingColorG, 0.4);
    EXPECT_DOUBLE_EQ(g_DrawingColorB, 1.0);
    EXPECT_EQ(dlg->m_DrawingColor, RGB(51, 102, 255));
    EXPECT_EQ(g_DrawingSwatchState, SWATCH_UPPER_PRESSED);
}

TEST_F(ToolPaletteTest, LowerHalfOfTheBackgroundSwatchOpensTheSliders)
{
    // The slider dialog is expected instead of the system colour dialog. Its positions 255, 0 and
    // 51 must give 1.0, 0.0 and 0.2.
    responder.ExpectModalDialog([](CDialog& dialog) {
        auto& sliders = dynamic_cast<CColor_Ris&>(dialog);
        EXPECT_EQ(sliders.m_Caption, "Цвет фона");
        sliders.m_RedSlider.SetPos(255);
        sliders.m_GreenSlider.SetPos(0);
        sliders.m_BlueSlider.SetPos(51);
        sliders.OnHScroll(SB_THUMBPOSITION, 51, &sliders.m_BlueSlider);
        dialog.PressButton(IDOK);
    });
    Click(CPoint(480, 25));
    EXPECT_DOUBLE_EQ(g_BackgroundColorR, 1.0);
    EXPECT_DOUBLE_EQ(g_BackgroundColorG, 0.0);
    EXPECT_DOUBLE_EQ(g_BackgroundColorB, 0.2);
    EXPECT_EQ(dlg->m_BackgroundColor, RGB(255, 0, 51));
    EXPECT_EQ(g_BackgroundSwatchState, SWATCH_LOWER_PRESSED);
}

TEST_F(ToolPaletteTest, CancelledColourDialogChangesNothing)
{
    // The components are seeded with 0.5 so that a cancel that still wrote something would show.
    g_DrawingColorR = g_DrawingColorG = g_DrawingColorB = 0.5;
    const COLORREF before = dlg->m_DrawingColor;
    responder.ExpectColorDialogCancel();
    Click(CPoint(440, 10));
    EXPECT_EQ(g_DrawingColorR, 0.5);
    EXPECT_EQ(dlg->m_DrawingColor, before);
}

TEST_F(ToolPaletteTest, UndoPressReleasedElsewhereUndoesNothingAndClearsThePress)
{
    g_UndoAvailable = 1;
    const CRect& undo = FindPaletteButton(PALETTE_UNDO)->rect;
    // The press lands three pixels inside the undo button and sets g_UndoPressed. The release at
    // (300,300) lies elsewhere and must only clear it.
    platform::test::SendMouse(*dlg, MouseAction::LeftDown, CPoint(undo.left + 3, undo.top + 3));
    EXPECT_EQ(g_UndoPressed, 1);
    platform::test::SendMouse(*dlg, MouseAction::LeftUp, CPoint(300, 300));
    EXPECT_EQ(g_UndoPressed, 0);
    g_UndoAvailable = 0;
}

TEST_F(ToolPaletteTest, RedoAndGreyUndoDoNotReact)
{
    g_UndoAvailable = 0;
    // While undo is unavailable, this press must leave g_UndoPressed at 0.
    platform::test::SendMouse(*dlg, MouseAction::LeftDown, CPoint(8, 9));
    EXPECT_EQ(g_UndoPressed, 0);
    platform::test::SendMouse(*dlg, MouseAction::LeftUp, CPoint(8, 9));
    ClickButton(PALETTE_REDO);
    EXPECT_EQ(g_RedoAvailable, 0);
}

TEST_F(ToolPaletteTest, FillModeAndProjectionButtonsAreRadioGroups)
{
    // Each pair acts as a radio group: pressing one member puts the other up.
    ClickButton(PALETTE_FILL_TEXTURE);
    EXPECT_EQ(g_Palette.FillTextureButton, BUTTON_DOWN);
    EXPECT_EQ(g_Palette.FillColorButton, BUTTON_UP);
    ClickButton(PALETTE_FILL_COLOR);
    EXPECT_EQ(g_Palette.FillColorButton, BUTTON_DOWN);
    EXPECT_EQ(g_Palette.FillTextureButton, BUTTON_UP);
    ClickButton(PALETTE_SOLID);
    EXPECT_EQ(g_Palette.SolidButton, BUTTON_DOWN);
    EXPECT_EQ(g_Palette.WireframeButton, BUTTON_UP);
    ClickButton(PALETTE_WIREFRAME);
    EXPECT_EQ(g_Palette.WireframeButton, BUTTON_DOWN);
}

}  // namespace
