// The mouse move and the right button through the running main window: the
// cursor's model point and read-out, the palette hover, the view drags'
// questions and the setting of the coordinate origin.
#include "RenderFixture.h"

#include "platform/qt/testing/TestSupport.h"
#include "resources/ResourceIds.h"

#include <cstdio>
#include <string>

namespace {

using platform::test::MouseAction;

// The text the read-out fields show when they have no value.
constexpr char kNoData[] = "Нет данных";

std::string Fixed6(double v)
{
    char text[64];
    // %f gives six decimals, so 2.5 becomes 2.500000 and the expected strings can match the fields
    // character for character.
    std::snprintf(text, sizeof text, "%f", v);
    return text;
}

class MouseMoveTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        ResetMouseState();
        centre = dlg->m_DrawingRect.CenterPoint();
    }


    // Clears the globals that mouse handling reads: snap, view tool, right-drag state, origin,
    // undo and redo, lightmap flag, document kind and panel items.
    static void ResetMouseState()
    {
        g_SnapActive = 0;
        g_SnapTargetX = g_SnapTargetY = g_SnapTargetZ = 0.0;
        g_SnapScreenX = g_SnapScreenY = 0.0;
        g_SnapPointCount = 0;
        // Far from every test's points, so the polygon's first point pulls nowhere.
        g_PolygonFirstX = g_PolygonFirstY = -10000.0;
        g_ViewTool = VIEW_MOVE_AXES;
        g_RightDragState = DRAG_NONE;
        g_OriginX = g_OriginY = g_OriginZ = 0.0;
        g_UndoAvailable = g_RedoAvailable = 0;
        g_LightmapRendering = 0;
        g_DocumentKind = DOC_PROJECT;
        g_LastAutonomousObject = -1;
        g_PanelItemCount = 0;
    }

    // Goes through Send, the same path the right-button tests use for presses and releases.
    void MoveTo(CPoint p) { Send(MouseAction::Move, p); }

    // Reads a control's text by resource id; GetDlgItemText takes an int, hence the cast.
    std::string Readout(UINT id) { return dlg->GetDlgItemText(static_cast<int>(id)); }

    // An open polygon of three points; the closing copy is not there yet.
    static void OpenTriangle(double x, double y)
    {
        // The three points are appended after g_PointCount with g_PolygonEnd set to 0, leaving the
        // polygon open. The view-drag test counts 3 points before the close and 4 after.
        const double corners[3][2] = {{x, y}, {x + 40, y}, {x, y + 40}};
        for (const auto& c : corners) {
            const int i = ++g_PointCount;
            g_PointX[i] = c[0];
            g_PointY[i] = c[1];
            g_PointZ[i] = 0;
            g_PolygonEnd[i] = 0;
        }
        // Storing the first point and raising the in-progress flag makes this the polygon being
        // drawn.
        g_PolygonFirstX = x;
        g_PolygonFirstY = y;
        g_PolygonFirstZ = 0;
        g_PolygonInProgress = 1;
    }

    CPoint centre;
};

// Unsnapped in YX, x is (300 - 5 - 20) / 2 = 137.5, y is (200 - 4 - 10) / 2 = 93, and z is the
// origin's 3. In YZ and ZX the depth axis comes from the origin, and the other screen axis is
// measured from the view centre with the pan scaled by zoom. Snapped with the magnet down, or in
// the free plane, the cursor takes the target (7, 8, 9). Snapped with the magnet up, the plane's
// depth axis still comes from the origin.
TEST_F(MouseMoveTest, TheCursorsModelPointFollowsThePlaneAndTheSnap)
{
    struct WorldCase {
        int plane;
        int snapped;
        int axisMagnet;
        double x, y, z;
    };
    // Mouse (300, 200), zoom 2, offsets (20, 10), pans (5, 4), origin (1, 2, 3),
    // snap target (7, 8, 9).
    const double cx = g_ViewCenterX, cy = g_ViewCenterY;
    const WorldCase kCases[] = {
        {PLANE_YX, 0, BUTTON_DOWN, (300 - 5 - 20) / 2.0, (200 - 4 - 10) / 2.0, 3},
        {PLANE_YZ, 0, BUTTON_DOWN, 1, (200 - 4 - 10) / 2.0, (300 - cx - 5 * 2) / 2.0},
        {PLANE_ZX, 0, BUTTON_DOWN, (300 - 5 - 20) / 2.0, 2, (200 - cy - 4 * 2) / 2.0},
        {PLANE_YX, 1, BUTTON_DOWN, 7, 8, 9},
        {PLANE_YX, 1, BUTTON_UP, 7, 8, 3},
        {PLANE_YZ, 1, BUTTON_UP, 1, 8, 9},
        {PLANE_ZX, 1, BUTTON_UP, 7, 2, 9},
        {PLANE_FREE, 1, BUTTON_UP, 7, 8, 9},
    };
    for (const WorldCase& c : kCases) {
        g_Zoom = 2;
        g_ScreenOffsetX = 20;
        g_ScreenOffsetY = 10;
        g_ScreenPanX = 5;
        g_ScreenPanY = 4;
        g_OriginX = 1;
        g_OriginY = 2;
        g_OriginZ = 3;
        g_MouseX = 300;
        g_MouseY = 200;
        g_DrawingPlane = c.plane;
        g_Palette.AxisMagnetButton = c.axisMagnet;
        g_SnapActive = c.snapped;
        g_SnapTargetX = 7;
        g_SnapTargetY = 8;
        g_SnapTargetZ = 9;
        g_SnapTargetOffsetX = 0.5;
        // Called directly, with the mouse in g_MouseX and g_MouseY.
        dlg->UpdateCursorWorld();
        EXPECT_DOUBLE_EQ(g_CursorWorldX, c.x) << c.plane << " " << c.snapped << " " << c.axisMagnet;
        EXPECT_DOUBLE_EQ(g_CursorWorldY, c.y) << c.plane << " " << c.snapped << " " << c.axisMagnet;
        EXPECT_DOUBLE_EQ(g_CursorWorldZ, c.z) << c.plane << " " << c.snapped << " " << c.axisMagnet;
        if (c.snapped) {
            // A snapped cursor also carries the target's offset.
            EXPECT_EQ(g_CursorWorldOffsetX, 0.5);
        }
    }
    g_DrawingPlane = PLANE_YX;
}

// The values are relative to the origin, with Y negated. In YX the cursor lies at the origin's
// depth, so Z reads 0, and in YZ X reads 0 for the same reason. Over the vertex Z reads 4 - 30 =
// -26. The free plane shows no data unless it is snapped, and perspective shows no data even over
// a vertex.
TEST_F(MouseMoveTest, TheReadOutShowsTheCursorRelativeToTheOriginWithYUpwards)
{
    struct ReadoutCase {
        int plane;
        int perspective;
        bool overVertex;
        std::string x, y, z;
    };
    // Origin (10, 20, 30); the mouse 5 right of and 7 below the centre; a
    // vertex there at depth 4.
    const double mx = centre.x + 5, my = centre.y + 7;
    // Z read-out for the YZ case: the screen x measured from the view centre, minus the origin's z
    // of 30.
    const std::string zx = Fixed6((mx - g_ViewCenterX) - 30);
    const ReadoutCase kCases[] = {
        {PLANE_YX, BUTTON_UP, false, Fixed6(mx - 10), Fixed6(-(my - 20)), Fixed6(0)},
        {PLANE_YZ, BUTTON_UP, false, Fixed6(0), Fixed6(-(my - 20)), zx},
        {PLANE_YX, BUTTON_UP, true, Fixed6(mx - 10), Fixed6(-(my - 20)), Fixed6(4 - 30)},
        {PLANE_FREE, BUTTON_UP, false, kNoData, kNoData, kNoData},
        {PLANE_FREE, BUTTON_UP, true, Fixed6(mx - 10), Fixed6(-(my - 20)), Fixed6(4 - 30)},
        {PLANE_YX, BUTTON_DOWN, true, kNoData, kNoData, kNoData},
    };
    for (const ReadoutCase& c : kCases) {
        ResetScene();
        ResetMouseState();
        g_OriginX = 10;
        g_OriginY = 20;
        g_OriginZ = 30;
        if (c.overVertex)
            AddPolygon({{{mx, my, 4}, {mx + 50, my, 4}, {mx, my + 50, 4}}});
        g_DrawingPlane = c.plane;
        g_Palette.PerspectiveButton = c.perspective;
        // The parallel button is set opposite to the perspective button, so exactly one of the two
        // projections is down.
        g_Palette.ParallelButton = c.perspective == BUTTON_DOWN ? BUTTON_UP : BUTTON_DOWN;
        MoveTo(CPoint(static_cast<int>(mx), static_cast<int>(my)));
        EXPECT_EQ(Readout(IDC_CURSOR_X), c.x) << c.plane << " " << c.perspective << " " << c.overVertex;
        EXPECT_EQ(Readout(IDC_CURSOR_Y), c.y) << c.plane << " " << c.perspective << " " << c.overVertex;
        EXPECT_EQ(Readout(IDC_CURSOR_Z), c.z) << c.plane << " " << c.perspective << " " << c.overVertex;
    }
    g_DrawingPlane = PLANE_YX;
}

// The polygon tool is current and so gets no highlight, while the axis-magnet toggle does. Undo
// and redo highlight only when there is something to undo or redo, and show-axes highlights only
// in parallel projection. Hints appear even when nothing is highlighted.
TEST_F(MouseMoveTest, ThePaletteHighlightsOnlyPositionsThatTakeTheHoverImage)
{
    struct HoverCase {
        int index;
        int undo, redo, perspective;
        int highlight;  // expected g_HighlightButton
        const char* hint;
    };
    const HoverCase kCases[] = {
        {PALETTE_POLYGON_TOOL, 0, 0, BUTTON_UP, PALETTE_NONE, "Чертить полигоны"},  // a down tool
        {PALETTE_FRAME_SELECT_TOOL, 0, 0, BUTTON_UP, PALETTE_FRAME_SELECT_TOOL, "Выделить рамкой"},
        {PALETTE_AXIS_MAGNET, 0, 0, BUTTON_UP, PALETTE_AXIS_MAGNET, nullptr},  // a down toggle
        {PALETTE_REDO, 0, 0, BUTTON_UP, PALETTE_NONE, "Повторить"},
        {PALETTE_REDO, 0, 1, BUTTON_UP, PALETTE_REDO, "Повторить"},
        {PALETTE_UNDO, 1, 0, BUTTON_UP, PALETTE_UNDO, "Отменить"},
        {PALETTE_SHOW_AXES, 0, 0, BUTTON_UP, PALETTE_SHOW_AXES, nullptr},
        {PALETTE_SHOW_AXES, 0, 0, BUTTON_DOWN, PALETTE_NONE, nullptr},
    };
    for (const HoverCase& c : kCases) {
        // A default palette for each case, so buttons changed by one case do not carry over.
        g_Palette = PaletteStates{};
        g_UndoAvailable = c.undo;
        g_RedoAvailable = c.redo;
        g_Palette.PerspectiveButton = c.perspective;
        const CRect rect = dlg->m_ButtonRects[c.index];
        // The rectangle's top-left pixel is inside it, its right and bottom edges are not.
        for (CPoint p : {CPoint(rect.left, rect.top), CPoint(rect.right - 1, rect.bottom - 1)}) {
            // Starting from the centre makes each move enter the button fresh.
            MoveTo(centre);
            MoveTo(p);
            EXPECT_EQ(g_HoverButton, c.index) << c.index;
            EXPECT_EQ(g_HighlightButton, c.highlight) << c.index;
            if (c.hint != nullptr) {
                EXPECT_EQ(Readout(IDC_STATUS_LINE), c.hint) << c.index;
            }
        }
        // The right edge lies just outside the rectangle, so the hover leaves the button there.
        MoveTo(CPoint(rect.right, rect.top));
        EXPECT_NE(g_HoverButton, c.index) << c.index;
    }
    MoveTo(centre);
    // Leaving the palette clears both the highlight and the status line.
    EXPECT_EQ(g_HighlightButton, PALETTE_NONE);
    EXPECT_EQ(Readout(IDC_STATUS_LINE), "");
}

// Hovering field 3 reports field 1 as the hover, since the lock boxes share one hint, but
// highlights field 3. A field marked unused gives no hover, no highlight and no hint.
TEST_F(MouseMoveTest, LockBoxesShareOneHintAndHighlightOnlyWhileTheirFieldIsUsed)
{
    // Called only while the panel flag is not 1, so the test works whatever state an earlier test
    // left.
    if (g_DimensionPanelShown != 1)
        dlg->OnDimensionPanel();
    g_Palette.DimensionFieldButton[2] = BUTTON_UNUSED;
    g_Palette.DimensionFieldButton[3] = BUTTON_UP;
    MoveTo(dlg->m_ButtonRects[PALETTE_DIMENSION_FIELD_3].CenterPoint());
    EXPECT_EQ(g_HoverButton, PALETTE_DIMENSION_FIELD_1);
    EXPECT_EQ(g_HighlightButton, PALETTE_DIMENSION_FIELD_3);
    EXPECT_EQ(Readout(IDC_STATUS_LINE), "Закрепить введенное значение");

    MoveTo(dlg->m_ButtonRects[PALETTE_DIMENSION_FIELD_2].CenterPoint());
    EXPECT_EQ(g_HoverButton, PALETTE_NONE);
    EXPECT_EQ(g_HighlightButton, PALETTE_NONE);
    EXPECT_EQ(Readout(IDC_STATUS_LINE), "");
    MoveTo(centre);
}

// Text that is not a number yet must neither replace the stored 12.5 nor raise a box while the
// mouse moves.
TEST_F(MouseMoveTest, APartlyTypedNumberBringsNoBoxOnMouseMoves)
{
    g_DimensionValue[1] = 12.5;
    CWnd* edit = dlg->GetDlgItem(IDC_DIMENSION_VALUE1);
    ASSERT_NE(edit, nullptr);
    for (const char* partial : {"-", ".", "-."}) {
        edit->SetWindowText(partial);
        MoveTo(centre);
        MoveTo(CPoint(centre.x + 3, centre.y));
        EXPECT_EQ(g_DimensionValue[1], 12.5) << partial;
    }
    EXPECT_TRUE(responder.boxes.empty());
}

// Every view tool except axis moving asks to finish the open polygon. No keeps 3 points and the
// polygon open. Yes closes it, adding the fourth point and clearing the in-progress flag. In both
// cases no drag starts; axis moving asks nothing and starts the drag.
TEST_F(MouseMoveTest, ViewDragsAskToFinishTheOpenPolygonFirst)
{
    struct QuestionCase {
        int viewTool;
        const char* question;  // nullptr: the drag starts beside the open polygon
    };
    const QuestionCase kCases[] = {
        {VIEW_PAN, "Для осуществления сдвига необходимо закончить полигон.\n                      Закончить"},
        {VIEW_ZOOM, "Для осуществления маштабирования необходимо закончить полигон.\n                              З"},
        {VIEW_ZOOM_FRAME, "Для осуществления маштабирования необходимо закончить полигон."},
        {VIEW_ROTATE, "Для осуществления вращения необходимо закончить полигон.\n                       Закончить"},
        {VIEW_MOVE_AXES, nullptr},
    };
    for (const QuestionCase& c : kCases) {
        for (int answer : {IDNO, IDYES}) {
            ResetScene();
            ResetMouseState();
            OpenTriangle(centre.x - 100, centre.y - 100);
            g_ViewTool = c.viewTool;
            if (c.question != nullptr)
                responder.ExpectMessageBox(c.question, answer, 0);
            dlg->OnRButtonDown(0, centre);
            const bool closed = c.question != nullptr && answer == IDYES;
            EXPECT_EQ(g_PolygonInProgress, closed ? 0 : 1) << c.viewTool << " " << answer;
            EXPECT_EQ(g_PointCount, closed ? 4 : 3) << c.viewTool << " " << answer;
            EXPECT_EQ(g_RightDragState, c.question == nullptr ? DRAG_PRESSED : DRAG_NONE) << c.viewTool;
            // ResetMouseState clears neither the drag state nor the plane, so both are restored
            // for the next case.
            g_RightDragState = DRAG_NONE;
            g_DrawingPlane = PLANE_YX;
        }
    }
    g_PolygonInProgress = 0;
}

// The rotate press switches to the free plane and raises all three plane buttons before any move.
// The release then ends the drag.
TEST_F(MouseMoveTest, TheOrbitPressLeavesTheDrawingPlaneEvenWithoutAMove)
{
    g_ViewTool = VIEW_ROTATE;
    Send(MouseAction::RightDown, centre);
    EXPECT_EQ(g_DrawingPlane, PLANE_FREE);
    EXPECT_EQ(g_Palette.PlaneYXButton, BUTTON_UP);
    EXPECT_EQ(g_Palette.PlaneYZButton, BUTTON_UP);
    EXPECT_EQ(g_Palette.PlaneZXButton, BUTTON_UP);
    EXPECT_EQ(g_RightDragState, DRAG_PRESSED);
    Send(MouseAction::RightUp, centre);
    EXPECT_EQ(g_RightDragState, DRAG_NONE);
    // Puts the YX plane back for later tests.
    dlg->ApplyPlanePreset(PLANE_YX);
}

TEST_F(MouseMoveTest, NavigationDragsShowNeitherReadOutNorHints)
{
    for (int tool : {VIEW_PAN, VIEW_ZOOM, VIEW_ROTATE}) {
        g_ViewTool = tool;
        MoveTo(centre);
        // The text is planted after the move to the centre, so only moves during the drag could
        // overwrite it.
        dlg->SetDlgItemText(IDC_CURSOR_X, "unchanged");
        Send(MouseAction::RightDown, centre);
        MoveTo(CPoint(centre.x + 4, centre.y + 4));
        EXPECT_EQ(Readout(IDC_CURSOR_X), "unchanged") << tool;
        Send(MouseAction::RightUp, CPoint(centre.x + 4, centre.y + 4));
        ResetScene();
        dlg->ApplyPlanePreset(PLANE_YX);
    }
}

TEST_F(MouseMoveTest, AReleaseOutsideTheWindowEndsTheRightDrag)
{
    g_ViewTool = VIEW_PAN;
    Send(MouseAction::RightDown, centre);
    ASSERT_EQ(g_RightDragState, DRAG_PRESSED);
    CRect client;
    dlg->GetClientRect(&client);
    // The release lands 40 pixels beyond the client rectangle on both axes and still ends the
    // drag.
    Send(MouseAction::RightUp, CPoint(client.right + 40, client.bottom + 40));
    EXPECT_EQ(g_RightDragState, DRAG_NONE);
}

TEST_F(MouseMoveTest, WhileALightmapBuildRunsTheRightButtonDoesNothing)
{
    g_LightmapRendering = 1;
    g_ViewTool = VIEW_PAN;
    dlg->OnRButtonDown(0, centre);
    EXPECT_EQ(g_RightDragState, DRAG_NONE);
    g_LightmapRendering = 0;
}

// The vertex sits at at / 2 with depth 5, so at zoom 2 it appears at pixel at. Pressing, moving 2
// and -1 off, and releasing sets the origin to that vertex. Axis glyph 0 then shifts by the origin
// times 2 on each axis, so z shifts by 10.
TEST_F(MouseMoveTest, TheOriginGoesOntoASnappedVertexAndTheGlyphFollowsTheMarker)
{
    g_Zoom = 2;
    const CPoint at(centre.x + 40, centre.y + 20);
    // The vertex whose screen position is `at` at zoom 2 without offsets.
    AddPolygon({{{at.x / 2.0, at.y / 2.0, 5}, {at.x / 2.0 + 50, at.y / 2.0, 5}, {at.x / 2.0, at.y / 2.0 + 50, 5}}});
    g_OriginMarkerX = g_OriginMarkerY = g_OriginMarkerZ = 0;
    g_OriginMarkerOffsetX = g_OriginMarkerOffsetY = g_OriginMarkerOffsetZ = 0;
    // The glyph is read before the press, so only its shift is compared.
    const double glyphX = g_AxisGlyphX[0], glyphY = g_AxisGlyphY[0], glyphZ = g_AxisGlyphZ[0];
    g_ViewTool = VIEW_MOVE_AXES;
    Send(MouseAction::RightDown, at);
    MoveTo(CPoint(at.x + 2, at.y - 1));
    ASSERT_EQ(g_SnapActive, 1);
    Send(MouseAction::RightUp, CPoint(at.x + 2, at.y - 1));
    EXPECT_DOUBLE_EQ(g_OriginX, at.x / 2.0);
    EXPECT_DOUBLE_EQ(g_OriginY, at.y / 2.0);
    EXPECT_DOUBLE_EQ(g_OriginZ, 5);
    EXPECT_DOUBLE_EQ(g_AxisGlyphX[0] - glyphX, at.x / 2.0 * 2);
    EXPECT_DOUBLE_EQ(g_AxisGlyphY[0] - glyphY, at.y / 2.0 * 2);
    EXPECT_DOUBLE_EQ(g_AxisGlyphZ[0] - glyphZ, 5 * 2);
    // The snap is still active after the redraw, which means the marker was drawn again.
    EXPECT_EQ(g_SnapActive, 1);  // marked again on the redrawn scene
    EXPECT_TRUE(responder.boxes.empty());
}

// In perspective, and in the free plane without a snap, the release shows a stop box and the
// origin keeps its 11.
TEST_F(MouseMoveTest, TheOriginIsRefusedInPerspectiveAndOffThePlaneWithoutASnap)
{
    struct RefusalCase {
        int plane;
        int perspective;
        const char* text;
    };
    const RefusalCase kCases[] = {
        {PLANE_YX, BUTTON_DOWN, "Установка нуля допускается только в паралельной проекции."},
        {PLANE_FREE, BUTTON_UP, "Установка нуля вне привязки допускается только в плоскости."},
    };
    g_ViewTool = VIEW_MOVE_AXES;
    for (const RefusalCase& c : kCases) {
        g_DrawingPlane = c.plane;
        g_Palette.PerspectiveButton = c.perspective;
        g_OriginX = 11;
        responder.ExpectMessageBox(c.text, IDOK, MB_ICONSTOP);
        dlg->OnRButtonDown(0, centre);
        dlg->OnRButtonUp(0, centre);
        EXPECT_EQ(g_OriginX, 11) << c.plane;
    }
    g_DrawingPlane = PLANE_YX;
}

// Without a snap the two in-plane axes take the release pixel, measured from the view centre for
// depth axes, and the plane's own depth axis keeps its origin value: z 3 in YX, x 1 in YZ, y 2 in
// ZX.
TEST_F(MouseMoveTest, WithoutASnapTheOriginTakesTheReleasePointInThePlane)
{
    struct PlaneCase {
        int plane;
        double x, y, z;
    };
    const CPoint release(centre.x + 30, centre.y - 20);
    const PlaneCase kCases[] = {
        {PLANE_YX, double(release.x), double(release.y), 3},
        {PLANE_YZ, 1, double(release.y), release.x - g_ViewCenterX},
        {PLANE_ZX, double(release.x), 2, release.y - g_ViewCenterY},
    };
    g_ViewTool = VIEW_MOVE_AXES;
    for (const PlaneCase& c : kCases) {
        dlg->ApplyPlanePreset(c.plane);
        // Zeroed after the preset, so the expected values reduce to the release pixels.
        g_ScreenOffsetX = g_ScreenOffsetY = g_ScreenPanX = g_ScreenPanY = 0;
        g_OriginX = 1;
        g_OriginY = 2;
        g_OriginZ = 3;
        dlg->OnRButtonDown(0, release);
        dlg->OnRButtonUp(0, release);
        EXPECT_DOUBLE_EQ(g_OriginX, c.x) << c.plane;
        EXPECT_DOUBLE_EQ(g_OriginY, c.y) << c.plane;
        EXPECT_DOUBLE_EQ(g_OriginZ, c.z) << c.plane;
        // The marker follows the new origin.
        EXPECT_EQ(g_OriginMarkerX, g_OriginX);
    }
    dlg->ApplyPlanePreset(PLANE_YX);
}

}  // namespace
