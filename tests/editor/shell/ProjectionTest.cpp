// The switch between the parallel and the perspective projection: the mirror
// of the model's X coordinates, the pan reset, the axes button and the GL
// projection it leaves behind.
#include "ViewFixture.h"

#include "platform/qt/Resources.h"
#include "shell/PaletteTable.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

class ProjectionTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Fixes the drawing area at 800 by 600 after the fixture's own set-up, so the perspective
        // case of the matrix test can expect an aspect of 800/600.
        g_DrawingAreaWidth = 800;
        g_DrawingAreaHeight = 600;
    }

    void ToPerspective()
    {
        // SwitchProjection takes no argument, so the target projection comes from the two button
        // states set here first; ToParallel sets the opposite pair.
        g_Palette.PerspectiveButton = BUTTON_DOWN;
        g_Palette.ParallelButton = BUTTON_UP;
        dlg->SwitchProjection();
    }
    void ToParallel()
    {
        g_Palette.PerspectiveButton = BUTTON_UP;
        g_Palette.ParallelButton = BUTTON_DOWN;
        dlg->SwitchProjection();
    }

    // Every value the mirror may touch, and what it must leave alone.
    struct Snapshot {
        // Each entry holds x, y, z, dx, dy, dz read through the slot's pointers, so index 0 is X
        // and index 3 is its offset.
        std::vector<std::array<double, 6>> entities;
        std::array<double, kAxisGlyphPointCount> glyphX, glyphShiftX, glyphY;
        double originX;

        // The defaulted equality compares every double exactly, so a round trip must give back the
        // same values, not merely near ones.
        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot Take(const std::vector<EntitySlot>& slots)
    {
        // Take copies values, not pointers, so the snapshot stays fixed while the switch rewrites
        // the tables.
        Snapshot s;
        for (const EntitySlot& e : slots)
            s.entities.push_back({*e.x, *e.y, *e.z, *e.dx, *e.dy, *e.dz});
        for (int k = 0; k < kAxisGlyphPointCount; ++k) {
            s.glyphX[k] = g_AxisGlyphX[k];
            s.glyphShiftX[k] = g_AxisGlyphShiftX[k];
            s.glyphY[k] = g_AxisGlyphY[k];
        }
        s.originX = g_OriginX;
        return s;
    }

    // The scene in plane YZ (so that X offsets are not zero) with every group filled.
    std::vector<EntitySlot> FilledScene()
    {
        auto slots = AddOneOfEachEntity();
        // Puts the origin 3 off the view centre, so a mirror that moved it would show; the plane
        // YZ preset gives X offsets that are not zero.
        g_OriginX = kCx + 3;
        // The preset runs with the redraw after reprojection turned off, and the flag then goes
        // back to 1, its start value.
        g_RedrawAfterReproject = 0;
        dlg->ApplyPlanePreset(PLANE_YZ);
        g_RedrawAfterReproject = 1;
        return slots;
    }
};

TEST_F(ProjectionTest, PerspectiveHoldsEveryModelXMirroredAboutTheViewCentre)
{
    const auto slots = FilledScene();
    const Snapshot before = Take(slots);
    ToPerspective();
    for (size_t i = 0; i < slots.size(); ++i) {
        const EntitySlot& e = slots[i];
        const auto& old = before.entities[i];
        // Only slots flagged mirrored move: X goes to 2*kCx - X, so kCx + 10 lands on kCx - 10,
        // and the offset changes sign; every other value must stay.
        const double expectedX = e.mirrored ? 2 * kCx - old[0] : old[0];
        const double expectedDx = e.mirrored ? -old[3] : old[3];
        EXPECT_EQ(*e.x, expectedX) << e.name;
        EXPECT_EQ(*e.dx, expectedDx) << e.name;
        EXPECT_EQ(*e.y, old[1]) << e.name;
        EXPECT_EQ(*e.z, old[2]) << e.name;
        EXPECT_EQ(*e.dy, old[4]) << e.name;
    }
    // Glyph point 4 is mirrored like the model, while the origin X, set 3 off centre, keeps its
    // value.
    EXPECT_EQ(g_AxisGlyphX[4], 2 * kCx - before.glyphX[4]);
    EXPECT_EQ(g_OriginX, before.originX);
}

TEST_F(ProjectionTest, PointOnTheCentreStaysAndOneBesideItCrossesOver)
{
    // Point numbering starts at 1, so the first point added is g_PointX[1].
    AddDrawingPoint(kCx, kCy, 0);
    AddDrawingPoint(kCx + 10, kCy, 0);
    ToPerspective();
    EXPECT_EQ(g_PointX[1], kCx);
    // 2*kCx - (kCx + 10) gives kCx - 10, while the point on the centre maps onto itself.
    EXPECT_EQ(g_PointX[2], kCx - 10);
}

TEST_F(ProjectionTest, SwitchingThereAndBackRestoresEveryTableExactly)
{
    const auto slots = FilledScene();
    const Snapshot before = Take(slots);
    ToPerspective();
    ToParallel();
    // Mirroring twice about the same centre must undo itself for every table in the snapshot,
    // glyph and origin included.
    EXPECT_TRUE(Take(slots) == before);
}

TEST_F(ProjectionTest, ResizeWhilePerspectiveIsOnDoesNotShiftTheModelOnReturn)
{
    const auto slots = FilledScene();
    const Snapshot before = Take(slots);
    ToPerspective();
    // The resize moves the view centre while perspective is on; the assert makes sure it really
    // moved, or the test would prove nothing.
    dlg->OnSize(SIZE_RESTORED, 1000, 700);
    ASSERT_NE(g_ViewCenterX, kCx);
    // Mirroring back about a new centre c would put each X at X + 2(c - kCx); the return must use
    // the centre the first mirror used.
    ToParallel();
    // The pan reset recomputes the screen offsets for the new centre, so the
    // glyph's correction may change; the model's tables may not.
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(*slots[i].x, before.entities[i][0]) << slots[i].name;
        EXPECT_EQ(*slots[i].dx, before.entities[i][3]) << slots[i].name;
    }
    EXPECT_EQ(g_AxisGlyphX[7], before.glyphX[7]);
}

TEST_F(ProjectionTest, OpenedPerspectiveDocumentMirrorsBackAboutTheRememberedCentre)
{
    // As saved in perspective: the point at Cx + 25 is stored at Cx - 25.
    AddDrawingPoint(kCx - 25, kCy, 0);
    // Sets the buttons as a document saved in perspective leaves them, without switching, so
    // nothing is mirrored yet.
    g_Palette.PerspectiveButton = BUTTON_DOWN;
    g_Palette.ParallelButton = BUTTON_UP;
    // Stores the current view centre as the one the document's X values were mirrored about,
    // before the layout moves it by 100.
    RememberMirrorCentre();
    g_ViewCenterX = kCx + 100;  // laid out again before the switch
    ToParallel();
    // About the remembered centre, 2*kCx - (kCx - 25) gives kCx + 25; about the moved centre it
    // would give kCx + 225.
    EXPECT_EQ(g_PointX[1], kCx + 25);
}

TEST_F(ProjectionTest, UserSwitchResetsEveryPanAndKeepsTheZoom)
{
    g_Zoom = 3.0;
    g_ModelPanX = 5;
    g_ModelPanY = 6;
    g_ModelPanZ = 7;
    g_ScreenPanX = 5;
    g_ScreenPanY = 6;
    g_OverlayMouseX = g_PanPrevX = 123;
    g_OverlayMouseY = g_PanPrevY = 45;
    ToPerspective();
    EXPECT_EQ(g_Zoom, 3.0);
    for (double pan : {g_ModelPanX, g_ModelPanY, g_ModelPanZ, g_ScreenPanX, g_ScreenPanY})
        EXPECT_EQ(pan, 0.0);
    // With the pans at zero, the offset keeps the view centre on itself at zoom 3: kCx * 3 + (kCx
    // - 3 * kCx) = kCx.
    EXPECT_DOUBLE_EQ(g_ScreenOffsetX, kCx - kCx * 3.0);
    EXPECT_DOUBLE_EQ(g_ScreenOffsetY, kCy - kCy * 3.0);
}

TEST_F(ProjectionTest, ExportSwitchLeavesPanAndAxesButtonAlone)
{
    ToPerspective();
    g_Palette.ShowAxesButton = BUTTON_UP;
    // Marks the axes button as released by the earlier switch to perspective, the state a user
    // switch back would restore.
    g_AxesReleasedForPerspective = 1;
    g_ScreenPanX = g_ModelPanX = 8;
    // Marks the next switches as made by export, which must keep the pans of 8 and the axes state
    // yet still mirror the model.
    g_ExportSwitchedProjection = 1;
    AddDrawingPoint(kCx + 10, kCy, 0);

    ToParallel();
    EXPECT_EQ(g_PointX[1], kCx - 10);  // mirrored all the same
    ToPerspective();

    // The second mirror brings the point back to kCx + 10.
    EXPECT_EQ(g_PointX[1], kCx + 10);
    EXPECT_EQ(g_ScreenPanX, 8);
    EXPECT_EQ(g_ModelPanX, 8);
    EXPECT_EQ(g_Palette.ShowAxesButton, BUTTON_UP);
    EXPECT_EQ(g_AxesReleasedForPerspective, 1);
}

TEST_F(ProjectionTest, AxesButtonComesBackOnlyIfPerspectiveReleasedIt)
{
    const PaletteButton* axes = FindPaletteButton(PALETTE_SHOW_AXES);
    // The icon is read from the palette's static control, so the shown image is checked and not
    // only the stored state.
    auto* control = dynamic_cast<CStatic*>(dlg->GetDlgItem(static_cast<int>(axes->controlId)));
    ASSERT_NE(control, nullptr);
    for (int stateBefore : {BUTTON_DOWN, BUTTON_UP}) {
        SCOPED_TRACE(stateBefore);
        g_Palette.ShowAxesButton = stateBefore;
        // Shows the starting state first, so the icon and the stored state agree before the
        // switch.
        dlg->ShowPaletteButtonState(PALETTE_SHOW_AXES);
        ToPerspective();
        // Perspective forces the axes button up whatever it was; parallel gives back the earlier
        // state through the released flag, which it then clears.
        EXPECT_EQ(g_Palette.ShowAxesButton, BUTTON_UP);
        EXPECT_EQ(control->GetIcon(), platform::FindIcon(axes->upImage));
        ToParallel();
        EXPECT_EQ(g_Palette.ShowAxesButton, stateBefore);
        EXPECT_EQ(g_AxesReleasedForPerspective, 0);
        const UINT imageAfter = stateBefore == BUTTON_DOWN ? axes->downImage : axes->upImage;
        EXPECT_EQ(control->GetIcon(), platform::FindIcon(imageAfter));
    }
}

TEST_F(ProjectionTest, OpenPolygonClosesOnItsFirstPointAfterASwitch)
{
    AddDrawingPoint(kCx + 30, kCy, 0);
    AddDrawingPoint(kCx + 60, kCy + 5, 0);
    // Gives the first point a view offset of 4, so the copy of the polygon start's offset is
    // checked too.
    g_PointViewOffsetX[1] = 4;
    g_PolygonInProgress = 1;
    g_PolygonFirstX = g_PointX[1];
    g_PolygonFirstOffsetX = g_PointViewOffsetX[1];
    g_PolygonLastX = g_PointX[2];
    ToPerspective();
    // The in-progress polygon's copies of its first and last points must follow the mirrored
    // tables, so closing on the first point still hits it.
    EXPECT_EQ(g_PolygonFirstX, g_PointX[1]);
    EXPECT_EQ(g_PolygonFirstOffsetX, g_PointViewOffsetX[1]);
    EXPECT_EQ(g_PolygonLastX, g_PointX[2]);
}

TEST_F(ProjectionTest, FixedAndMovableLampsAreMirroredAndResent)
{
    // Two lamps, 0 movable and 1 fixed, are both mirrored: kCx + 50 goes to kCx - 50 and kCx - 70
    // to kCx + 70.
    g_LastLampIndex = 1;
    g_EditorLamp[0].Movable = 1;
    g_EditorLamp[1].Movable = 0;
    g_EditorLamp[0].X = kCx + 50;
    g_EditorLamp[1].X = kCx - 70;
    g_EditorLamp[0].DX = g_EditorLamp[1].DX = 0;
    ToPerspective();
    EXPECT_EQ(g_EditorLamp[0].X, kCx - 50);
    EXPECT_EQ(g_EditorLamp[1].X, kCx + 70);
    ToParallel();  // the parallel modelview is the identity, so the light keeps what was sent
    GLfloat position[4];
    glGetLightfv(GL_LIGHT1, GL_POSITION, position);
    // After the return, lamp 1 is at kCx - 70 again, and GL_LIGHT1 must hold that X within float
    // rounding.
    EXPECT_NEAR(position[0], kCx - 70, 1e-3);
}

// The projection matrix each set-up leaves, computed independently.
std::array<double, 16> OrthoMatrix(double width, double height)
{
    // The expected volume spans depth -3500 to 3500, and m[10] is -2 over that span; this is
    // glOrtho's column-major form, so m[12] and m[13] hold the translations.
    const double depth = 3500;
    std::array<double, 16> m{};
    // For a width of 800 this gives 0.0025; m[13] is -(0 + h)/(0 - h) = 1.
    m[0] = 2 / width;
    m[5] = 2 / (0 - height);  // top 0, bottom height: y grows downwards
    m[10] = -2 / (2 * depth);
    m[12] = -1;
    m[13] = 1;
    m[15] = 1;
    return m;
}

std::array<double, 16> PerspectiveMatrix(double fovDegrees, double aspect)
{
    const double zNear = 1, zFar = 3500;
    // Takes half the field of view in radians: 60 degrees gives tan 30 degrees and f about 1.732,
    // and with aspect 800/600 m[0] is about 1.299.
    const double f = 1 / std::tan(fovDegrees * std::numbers::pi / 360);
    std::array<double, 16> m{};
    m[0] = f / aspect;
    m[5] = f;
    // With near 1 and far 3500, m[10] is 3501 / -3499, about -1.00057, and m[14] is 7000 / -3499,
    // about -2.0006.
    m[10] = (zFar + zNear) / (zNear - zFar);
    m[11] = -1;
    m[14] = 2 * zFar * zNear / (zNear - zFar);
    return m;
}

std::array<double, 16> CurrentProjectionMatrix()
{
    std::array<double, 16> m{};
    // OpenGL returns the matrix in column-major order, the order the expected arrays are built in.
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    return m;
}

TEST_F(ProjectionTest, SwitchLeavesTheProjectionMatrixOfTheChosenSetUp)
{
    const struct {
        const char* name;
        bool perspective;
        int areaHeight;
        std::array<double, 16> expected;
    } kCases[] = {
        {"perspective", true, 600, PerspectiveMatrix(g_GameSettings.FieldOfView, 800.0 / 600.0)},
        {"parallel", false, 600, OrthoMatrix(g_ClientWidth, g_ClientHeight)},
        {"perspective, no drawing area height", true, 0, PerspectiveMatrix(g_GameSettings.FieldOfView, 800.0)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The third case's height of 0 expects an aspect equal to the width, 800, in place of a
        // division by zero.
        g_DrawingAreaHeight = c.areaHeight;
        if (c.perspective)
            ToPerspective();
        else
            ToParallel();
        const auto m = CurrentProjectionMatrix();
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(m[i], c.expected[i], 1e-5 * std::max(1.0, std::abs(c.expected[i]))) << "element " << i;
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        // The switch must end in modelview mode, so later drawing calls do not alter the
        // projection.
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
}

}  // namespace
