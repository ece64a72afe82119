// View offsets, plane presets and the axes glyph, checked on the tables the
// renderer and the hit tests read.
#include "ViewFixture.h"

#include "platform/qt/Resources.h"
#include "platform/qt/Surface.h"
#include "shell/PaletteTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTolerance = 1e-9;
constexpr double kQuarterTurn = std::numbers::pi / 2;

struct Vec {
    double x, y, z;
};

// Where an entity is displayed: its model point minus its offsets.
Vec Displayed(const EntitySlot& s)
{
    return {*s.x - *s.dx, *s.y - *s.dy, *s.z - *s.dz};
}

void ExpectNear(const Vec& actual, const Vec& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

class ViewTransformTest : public ViewFixture {
protected:
    HICON ButtonIcon(int paletteIndex)
    {
        const PaletteButton* button = FindPaletteButton(paletteIndex);
        auto* control = dynamic_cast<CStatic*>(dlg->GetDlgItem(static_cast<int>(button->controlId)));
        return control ? control->GetIcon() : nullptr;
    }
    HICON StateImage(int paletteIndex, bool down)
    {
        const PaletteButton* button = FindPaletteButton(paletteIndex);
        return platform::FindIcon(down ? button->downImage : button->upImage);
    }
};

// A point at C + (10, 20, 30) and where each plane shows it; model pans
// (1, 2, 3) and the screen pans each plane takes from them.
struct PresetCase {
    int plane;
    int palette;
    double yaw, pitch;
    Vec shownFromCentre;
    double screenPanX, screenPanY;
};
const PresetCase kPresets[] = {
    {PLANE_YX, PALETTE_PLANE_YX, 0.0, 0.0, {10, 20, 30}, 1, 2},
    {PLANE_YZ, PALETTE_PLANE_YZ, -kQuarterTurn, 0.0, {30, 20, -10}, 3, 2},  // depth shows -X
    {PLANE_ZX, PALETTE_PLANE_ZX, 0.0, -kQuarterTurn, {10, 30, -20}, 1, 3},  // depth shows -Y
};

TEST_F(ViewTransformTest, PlanePresetTurnsTheViewPressesItsButtonAndShowsItsPans)
{
    AddDrawingPoint(kCx + 10, kCy + 20, 30);
    g_ModelPanX = 1;
    g_ModelPanY = 2;
    g_ModelPanZ = 3;
    g_Zoom = 2.0;
    for (const PresetCase& c : kPresets) {
        SCOPED_TRACE(c.plane);
        dlg->ApplyPlanePreset(c.plane);
        EXPECT_EQ(g_DrawingPlane, c.plane);
        EXPECT_DOUBLE_EQ(g_ViewYaw, c.yaw);
        EXPECT_DOUBLE_EQ(g_ViewPitch, c.pitch);
        ExpectNear({g_PointX[1] - g_PointViewOffsetX[1], g_PointY[1] - g_PointViewOffsetY[1],
                    g_PointZ[1] - g_PointViewOffsetZ[1]},
                   {kCx + c.shownFromCentre.x, kCy + c.shownFromCentre.y, c.shownFromCentre.z}, "displayed point");
        EXPECT_EQ(g_ScreenPanX, c.screenPanX);
        EXPECT_EQ(g_ScreenPanY, c.screenPanY);
        // Zooming scales about the view centre: the point shown there is C - pan.
        EXPECT_DOUBLE_EQ((kCx - g_ScreenPanX) * g_Zoom + g_ScreenOffsetX + g_ScreenPanX, kCx);
        EXPECT_DOUBLE_EQ((kCy - g_ScreenPanY) * g_Zoom + g_ScreenOffsetY + g_ScreenPanY, kCy);
        for (const PresetCase& other : kPresets) {
            const bool down = other.plane == c.plane;
            EXPECT_EQ(other.plane == PLANE_YX   ? g_Palette.PlaneYXButton
                      : other.plane == PLANE_YZ ? g_Palette.PlaneYZButton
                                                : g_Palette.PlaneZXButton,
                      down ? BUTTON_DOWN : BUTTON_UP)
                << "button of plane " << other.plane;
            EXPECT_EQ(ButtonIcon(other.palette), StateImage(other.palette, down)) << "image of plane " << other.plane;
        }
    }
}

TEST_F(ViewTransformTest, EveryEntityGroupIsTurnedAboutTheViewCentre)
{
    const auto slots = AddOneOfEachEntity();
    dlg->ApplyPlanePreset(PLANE_YZ);
    for (const EntitySlot& s : slots) {
        const Vec model = {*s.x, *s.y, *s.z};
        if (!s.turnedByView) {
            ExpectNear({*s.dx, *s.dy, *s.dz}, {0, 0, 0}, s.name + " keeps its offsets");
            continue;
        }
        // PLANE_YZ shows (Cx + a, Y, Cz + b) at (Cx + b, Y, Cz - a).
        ExpectNear(Displayed(s), {kCx + model.z, model.y, -(model.x - kCx)}, s.name);
    }
}

TEST_F(ViewTransformTest, MovableLampGetsItsNewLightPositionAndFixedLampKeepsIts)
{
    AddOneOfEachEntity();  // lamp 0 movable, lamp 1 fixed
    const GLfloat sentinel[4] = {-7.0f, -8.0f, -9.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, sentinel);
    g_Zoom = 2.0;
    g_ScreenPanX = 5.0;
    UpdateScreenOffsets();
    dlg->UpdateViewOffsets();

    const EditorLamp& lamp = g_EditorLamp[0];
    GLfloat position[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    // Client x = C + (shown - (C - pan)) * zoom; depth has no pan.
    EXPECT_NEAR(position[0], kCx + (lamp.X - lamp.DX - (kCx - 5.0)) * 2.0, 1e-3);
    EXPECT_NEAR(position[1], kCy + (lamp.Y - lamp.DY - kCy) * 2.0, 1e-3);
    EXPECT_NEAR(position[2], (lamp.Z - lamp.DZ) * 2.0, 1e-3);
    glGetLightfv(GL_LIGHT1, GL_POSITION, position);
    EXPECT_EQ(position[0], sentinel[0]);
    EXPECT_EQ(position[1], sentinel[1]);
}

TEST_F(ViewTransformTest, FlashPointIsLeftAloneWhileNotSet)
{
    g_FlashPointSet = 0;
    g_FlashPointX = kCx + 50;
    g_FlashPointOffsetX = g_FlashPointOffsetY = g_FlashPointOffsetZ = 7.0;
    dlg->ApplyPlanePreset(PLANE_ZX);
    EXPECT_EQ(g_FlashPointOffsetX, 7.0);
    EXPECT_EQ(g_FlashPointOffsetY, 7.0);
    EXPECT_EQ(g_FlashPointOffsetZ, 7.0);
}

TEST_F(ViewTransformTest, PointAtTheViewCentreKeepsZeroOffsetsForAnyAngles)
{
    AddDrawingPoint(kCx, kCy, 0);
    g_ViewYaw = 0.7;
    g_ViewPitch = -1.1;
    dlg->UpdateViewOffsets();
    EXPECT_NEAR(g_PointViewOffsetX[1], 0, kTolerance);
    EXPECT_NEAR(g_PointViewOffsetY[1], 0, kTolerance);
    EXPECT_NEAR(g_PointViewOffsetZ[1], 0, kTolerance);
}

// Glyph points relative to point 0 (client x, client y, depth), by plane.
struct GlyphCase {
    int plane;
    int k;
    Vec fromCentre;
};
const GlyphCase kGlyphPoints[] = {
    // Arms: tails 1, 3, 5 and tips 2, 4, 6. The Y arm always points up the screen or into depth.
    {PLANE_YX, 1, {-5, 0, 0}},  {PLANE_YX, 2, {100, 0, 0}},   {PLANE_YX, 4, {0, -100, 0}},
    {PLANE_YX, 6, {0, 0, 100}}, {PLANE_YZ, 2, {0, 0, -100}},  {PLANE_YZ, 3, {0, 5, 0}},
    {PLANE_YZ, 4, {0, -100, 0}}, {PLANE_YZ, 6, {100, 0, 0}},  {PLANE_ZX, 2, {100, 0, 0}},
    {PLANE_ZX, 4, {0, 0, 100}},  {PLANE_ZX, 5, {0, -5, 0}},   {PLANE_ZX, 6, {0, 100, 0}},
    // Arrow heads: 4 pixels either side of 92, along the other two components in the order x, y, depth.
    {PLANE_YX, 7, {92, -4, 0}},  {PLANE_YX, 10, {92, 0, 4}},  {PLANE_YX, 12, {4, -92, 0}},
    {PLANE_YX, 17, {0, -4, 92}}, {PLANE_YZ, 7, {-4, 0, -92}}, {PLANE_YZ, 10, {0, 4, -92}},
    {PLANE_YZ, 13, {0, -92, -4}}, {PLANE_YZ, 16, {92, 4, 0}},  {PLANE_ZX, 9, {92, 0, -4}},
    {PLANE_ZX, 13, {0, -4, 92}},  {PLANE_ZX, 18, {0, 92, 4}},
};

TEST_F(ViewTransformTest, GlyphArmsAreLaidOutAroundTheOriginMarkerForEachPlane)
{
    g_OriginMarkerX = kCx + 50;
    g_OriginMarkerY = kCy - 40;
    g_OriginMarkerZ = 0;
    g_AxisGlyphShiftX[3] = 12.0;  // left by an earlier pan
    // Where each plane shows the marker (zoom 1, no pan): the glyph's point 0.
    const struct {
        int plane;
        Vec centre;
    } kCentres[] = {{PLANE_YX, {kCx + 50, kCy - 40, 0}}, {PLANE_YZ, {kCx, kCy - 40, -50}}, {PLANE_ZX, {kCx + 50, kCy, 40}}};
    for (const auto& centre : kCentres) {
        dlg->ApplyPlanePreset(centre.plane);
        ExpectNear({g_AxisGlyphX[0], g_AxisGlyphY[0], g_AxisGlyphZ[0]}, centre.centre, "point 0");
        for (const GlyphCase& c : kGlyphPoints) {
            if (c.plane != centre.plane)
                continue;
            ExpectNear({DrawnGlyphX(c.k), DrawnGlyphY(c.k), DrawnGlyphZ(c.k)},
                       {centre.centre.x + c.fromCentre.x, centre.centre.y + c.fromCentre.y,
                        centre.centre.z + c.fromCentre.z},
                       "plane " + std::to_string(c.plane) + " point " + std::to_string(c.k));
        }
        for (int k = 0; k < kAxisGlyphPointCount; ++k)
            EXPECT_EQ(g_AxisGlyphShiftX[k] + g_AxisGlyphShiftY[k] + g_AxisGlyphShiftZ[k], 0.0) << k;
    }
}

TEST_F(ViewTransformTest, FreeViewMovesGlyphCentreWithTheMarkerAndKeepsItsArms)
{
    dlg->ApplyPlanePreset(PLANE_YX);
    const double tipX = g_AxisGlyphX[2], tipY = g_AxisGlyphY[2];
    g_DrawingPlane = PLANE_FREE;
    g_OriginMarkerX += 30;
    dlg->UpdateViewOffsets();
    EXPECT_DOUBLE_EQ(g_AxisGlyphX[0], g_OriginMarkerX);
    EXPECT_EQ(g_AxisGlyphX[2], tipX);
    EXPECT_EQ(g_AxisGlyphY[2], tipY);
}

// The two single-entity routines start from what the entity shows now.
struct SingleUpdateCase {
    const char* name;
    void (*add)(double x, double y, double z);
    EntitySlot (*slot)();
    void (COrtavelDlg::*update)();
};

const SingleUpdateCase kSingleUpdates[] = {
    {"drawing point", AddDrawingPoint,
     [] {
         return EntitySlot{"", &g_PointX[1], &g_PointY[1], &g_PointZ[1], &g_PointViewOffsetX[1],
                           &g_PointViewOffsetY[1], &g_PointViewOffsetZ[1], true, true};
     },
     &COrtavelDlg::UpdatePointViewOffsets},
    {"snap point", AddSnapPoint,
     [] {
         return EntitySlot{"", &g_SnapPointX[1], &g_SnapPointY[1], &g_SnapPointZ[1], &g_SnapPointOffsetX[1],
                           &g_SnapPointOffsetY[1], &g_SnapPointOffsetZ[1], true, true};
     },
     &COrtavelDlg::UpdateSnapPointViewOffsets},
};

TEST_F(ViewTransformTest, SingleEntityUpdateTurnsWhatTheEntityShowsNow)
{
    for (const SingleUpdateCase& c : kSingleUpdates) {
        SCOPED_TRACE(c.name);
        EmptyScene();
        dlg->ApplyPlanePreset(PLANE_YZ);
        c.add(kCx + 10, kCy + 20, 30);
        const EntitySlot s = c.slot();
        // A fresh slot gets what the whole-scene update would give it.
        (dlg.get()->*c.update)();
        ExpectNear(Displayed(s), {kCx + 30, kCy + 20, -10}, "fresh");
        // Once more: the shown point turns a further quarter.
        (dlg.get()->*c.update)();
        ExpectNear(Displayed(s), {kCx - 10, kCy + 20, -30}, "turned twice");
        EXPECT_EQ(g_PointIndex, 1);
        EXPECT_EQ(g_SnapPointIndex, 1);
    }
}

// Window points on each drawing plane with model pans (7, -5, 11), zoom 2
// and the origin at (3, -4, 6): the view centre shows C - pan on the
// plane's two axes (the turned-in axis Z about C's depth 0), each pixel is
// half a model unit, and the plane's depth axis keeps the origin's value.
TEST_F(ViewTransformTest, WindowPointsAndPlanePointsMapBothWaysWithPanAndZoom)
{
    struct PlanePixelCase {
        int plane;
        CPoint fromCentre;
        Vec model;
    };
    const PlanePixelCase kPlanePixels[] = {
        {PLANE_YX, {0, 0}, {kCx - 7, kCy + 5, 6}}, {PLANE_YX, {20, -10}, {kCx + 3, kCy, 6}},
        {PLANE_YZ, {0, 0}, {3, kCy + 5, -11}},     {PLANE_YZ, {20, -10}, {3, kCy, -1}},
        {PLANE_ZX, {0, 0}, {kCx - 7, -4, -11}},    {PLANE_ZX, {20, -10}, {kCx + 3, -4, -16}},
    };
    g_ModelPanX = 7;
    g_ModelPanY = -5;
    g_ModelPanZ = 11;
    g_Zoom = 2.0;
    g_OriginX = 3, g_OriginY = -4, g_OriginZ = 6;
    for (const PlanePixelCase& c : kPlanePixels) {
        const std::string what = "plane " + std::to_string(c.plane) + " at +" + std::to_string(c.fromCentre.x) + "," +
                                 std::to_string(c.fromCentre.y);
        dlg->ApplyPlanePreset(c.plane);
        const CPoint pixel(static_cast<int>(kCx) + c.fromCentre.x, static_cast<int>(kCy) + c.fromCentre.y);

        const ModelPoint onPlane = ScreenToPlane(pixel);
        ExpectNear({onPlane.x, onPlane.y, onPlane.z}, c.model, what);
        const ScreenPoint back = PlaneToScreen({c.model.x, c.model.y, c.model.z});
        EXPECT_NEAR(back.x, pixel.x, kTolerance) << what;
        EXPECT_NEAR(back.y, pixel.y, kTolerance) << what;

        // The renderer shows the model point, turned by the preset, there too.
        g_PointCount = 0;
        AddDrawingPoint(c.model.x, c.model.y, c.model.z);
        dlg->UpdatePointViewOffsets();
        EXPECT_NEAR(ScreenX(g_PointX[1], g_PointViewOffsetX[1]), pixel.x, kTolerance) << what;
        EXPECT_NEAR(ScreenY(g_PointY[1], g_PointViewOffsetY[1]), pixel.y, kTolerance) << what;
    }
}

TEST_F(ViewTransformTest, SubPixelWindowPointsComeBackFromThePlane)
{
    g_ModelPanX = -13;
    g_ModelPanY = 4;
    g_ModelPanZ = 9;
    g_Zoom = 0.37;
    const ScreenPoint kPixels[] = {{123.25, 456.75}, {-40.5, 1200.125}, {kCx, kCy}};
    for (const int plane : {PLANE_YX, PLANE_YZ, PLANE_ZX}) {
        dlg->ApplyPlanePreset(plane);
        for (const ScreenPoint& pixel : kPixels) {
            const ScreenPoint back = PlaneToScreen(ScreenToPlane(pixel, 17.0));
            EXPECT_NEAR(back.x, pixel.x, kTolerance) << "plane " << plane;
            EXPECT_NEAR(back.y, pixel.y, kTolerance) << "plane " << plane;
            EXPECT_EQ(Component(ScreenToPlane(pixel, 17.0), AxesOfPlane(plane).depth), 17.0) << "plane " << plane;
        }
    }
}

// Within kTolerance of `expected`, relative to its size beyond 1.
void ExpectClose(double actual, double expected, const std::string& what)
{
    EXPECT_NEAR(actual, expected, kTolerance * std::max(1.0, std::abs(expected))) << what;
}

// Every zoom limit and between, with and without pans, on each plane: a
// length goes to pixels and back, a step between two window points is the
// same length on the plane, and a window point comes back from the plane.
TEST_F(ViewTransformTest, LengthsAndPlanePointsRoundTripAtEveryZoomPanAndPlane)
{
    const double kZooms[] = {kMinZoom, 0.37, 1.0, 2.5, kMaxZoom};
    const Vec kPans[] = {{0, 0, 0}, {-13, 4, 9}};
    const ScreenPoint kPixels[] = {{123.25, 456.75}, {kCx, kCy}, {-40.5, 1200.125}};
    for (const Vec& pan : kPans) {
        for (const double zoom : kZooms) {
            for (const int plane : {PLANE_YX, PLANE_YZ, PLANE_ZX}) {
                const std::string what = "plane " + std::to_string(plane) + ", zoom " + std::to_string(zoom) +
                                         ", pan x " + std::to_string(pan.x);
                g_ModelPanX = pan.x, g_ModelPanY = pan.y, g_ModelPanZ = pan.z;
                g_Zoom = zoom;
                dlg->ApplyPlanePreset(plane);
                const PlaneAxes axes = AxesOfPlane(plane);
                ExpectClose(ModelToPixels(PixelsToModel(37.5)), 37.5, what + ": length");
                ExpectClose(ModelToPixels(1.0), zoom, what + ": one unit");
                const ModelPoint a = ScreenToPlane(kPixels[0], 5.0);
                const ModelPoint b = ScreenToPlane(kPixels[2], 5.0);
                ExpectClose(Component(b, axes.across) - Component(a, axes.across),
                            PixelsToModel(kPixels[2].x - kPixels[0].x), what + ": step across");
                ExpectClose(Component(b, axes.down) - Component(a, axes.down),
                            PixelsToModel(kPixels[2].y - kPixels[0].y), what + ": step down");
                for (const ScreenPoint& pixel : kPixels) {
                    const ScreenPoint back = PlaneToScreen(ScreenToPlane(pixel, 5.0));
                    ExpectClose(back.x, pixel.x, what + ": window x");
                    ExpectClose(back.y, pixel.y, what + ": window y");
                }
            }
        }
    }
}

// The tools' mapping and the renderer's rule put a point of plane YX, which
// the preset does not turn, on the same pixel.
TEST_F(ViewTransformTest, PlanePointsShowWhereTheRendererDrawsThem)
{
    g_ModelPanX = -13, g_ModelPanY = 4;
    for (const double zoom : {kMinZoom, 0.37, 2.5}) {
        g_Zoom = zoom;
        dlg->ApplyPlanePreset(PLANE_YX);
        const ModelPoint m{123.25, -456.5, 8.0};
        const ScreenPoint shown = PlaneToScreen(m);
        EXPECT_EQ(shown.x, ScreenX(m.x, 0.0)) << zoom;
        EXPECT_EQ(shown.y, ScreenY(m.y, 0.0)) << zoom;
    }
}

// The export's own scale keeps the point shown at the view centre there, as
// the zoom does, and leaves the zoom alone; the model's zero shows at the
// offset plus the pan.
TEST_F(ViewTransformTest, OffsetsForAnyScaleKeepTheViewCentreInPlace)
{
    g_Zoom = 3.0;
    g_ScreenPanX = 7.0, g_ScreenPanY = -11.5;
    for (const double scale : {0.27, 1.0, 3.0}) {
        UpdateScreenOffsets(scale);
        const WindowRule rule = CurrentWindowRule(scale);
        ExpectClose(rule.X(kCx - g_ScreenPanX, 0.0), kCx, "x at scale " + std::to_string(scale));
        ExpectClose(rule.Y(kCy - g_ScreenPanY, 0.0), kCy, "y at scale " + std::to_string(scale));
        EXPECT_EQ(ScreenOrigin().x, rule.X(0.0, 0.0)) << scale;
        EXPECT_EQ(ScreenOrigin().y, rule.Y(0.0, 0.0)) << scale;
        EXPECT_EQ(g_Zoom, 3.0);
    }
}

// Selection and the window marks truncate the rule's result, so it sums in
// one fixed order: the scaled point, then the offset, then the pan, then the
// viewport shift. Values chosen so that another order rounds differently.
TEST_F(ViewTransformTest, RuleSumsInOneOrderSoThatTruncationLandsAlike)
{
    const int shiftX = g_ViewportShiftX, shiftY = g_ViewportShiftY;
    g_ViewportShiftX = 7, g_ViewportShiftY = 11;
    g_Zoom = 0.37;
    g_ScreenOffsetX = 1e16, g_ScreenOffsetY = -0.1;
    g_ScreenPanX = -1e16, g_ScreenPanY = 0.3;
    const double x = 0.7, dx = 0.1, y = 1.0 / 3.0, dy = -0.2, z = 5.5, dz = 0.25;
    const ViewportRule rule = CurrentViewportRule();
    const double windowX = ((x - dx) * 0.37 + 1e16) + -1e16;
    const double windowY = ((y - dy) * 0.37 + -0.1) + 0.3;
    EXPECT_EQ(ScreenX(x, dx), windowX);
    EXPECT_EQ(ScreenY(y, dy), windowY);
    EXPECT_EQ(rule.X(x, dx), windowX - 7);
    EXPECT_EQ(rule.Y(y, dy), windowY + 11);
    EXPECT_EQ(rule.Depth(z, dz), (z - dz) * 0.37);
    EXPECT_EQ(rule.ViewportX(windowX), windowX - 7);
    g_ViewportShiftX = shiftX, g_ViewportShiftY = shiftY;
}

TEST_F(ViewTransformTest, UpdateRedrawsOnlyWhileRedrawAfterReprojectIsSet)
{
    // A pixel no redraw of an empty scene leaves behind.
    const CPoint probe = dlg->m_DrawingRect.CenterPoint();
    const COLORREF marker = RGB(1, 2, 3);
    dlg->GetSurface()->SetPixelAt(probe.x, probe.y, marker);

    g_RedrawAfterReproject = 0;
    dlg->UpdateViewOffsets();
    EXPECT_EQ(dlg->GetSurface()->PixelAt(probe.x, probe.y), marker);

    g_RedrawAfterReproject = 1;
    dlg->UpdateViewOffsets();
    EXPECT_NE(dlg->GetSurface()->PixelAt(probe.x, probe.y), marker);
}

}  // namespace
