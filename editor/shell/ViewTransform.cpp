// The view transform: view offsets of every entity group, the plane presets,
// the axes glyph and the screen-offset rule. The model is never turned in the
// modelview matrix; each point keeps the offsets that move it to its turned
// place, so drawing and hit tests need no trigonometry.
#include "shell/ViewTransform.h"

#include "shell/OrtavelDlg.h"

#include "platform/GL.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

// ---------------------------------------------------------------------------
// Arithmetic

ViewTurn::ViewTurn(double pivotX, double pivotY, double pivotZ, double yaw, double pitch)
    : m_PivotX(pivotX), m_PivotY(pivotY), m_PivotZ(pivotZ), m_CosYaw(std::cos(yaw)), m_SinYaw(std::sin(yaw)),
      m_CosPitch(std::cos(pitch)), m_SinPitch(std::sin(pitch))
{
}

// Turns the shown point about the pivot and stores, as dx, dy and dz, how far the model point lies
// from the turned point, so that the place drawn is the model point minus its offsets. Example
// with pivot (0, 0, 0), yaw -π/2 and pitch 0 (the YZ preset): the point (10, 5, 20) turns to (20,
// 5, -10), giving offsets (-10, 0, 30).
void ViewTurn::TurnToOffsets(double x, double y, double z, double shownX, double shownY, double shownZ,
                             double& dx, double& dy, double& dz) const
{
    // Works relative to the pivot, so the pivot itself never moves and its offsets come out as
    // zero.
    const double u = shownX - m_PivotX;
    const double v = shownY - m_PivotY;
    const double w = shownZ - m_PivotZ;
    // Yaw before pitch, always: the pitch axis is the one the yaw has left.
    const double x1 = u * m_CosYaw - w * m_SinYaw;
    const double w1 = u * m_SinYaw + w * m_CosYaw;
    // The pitch turns about the screen's horizontal axis, mixing y with the depth the yaw produced
    // rather than with the original w.
    const double y1 = v * m_CosPitch - w1 * m_SinPitch;
    const double z1 = v * m_SinPitch + w1 * m_CosPitch;
    // Offset = model minus turned place; Further relies on this sign when it rebuilds the shown
    // point as x - dx.
    dx = x - (m_PivotX + x1);
    dy = y - (m_PivotY + y1);
    dz = z - (m_PivotZ + z1);
}

// The model point is its own shown point here, so the offsets hold exactly this one turn and
// whatever offsets were there before are discarded.
void ViewTurn::FromModel(double x, double y, double z, double& dx, double& dy, double& dz) const
{
    TurnToOffsets(x, y, z, x, y, z, dx, dy, dz);
}

// The shown point x - dx is computed before the call, so dx, dy and dz can be both the input and
// the output. The new offsets hold the earlier turns plus this one. For a point whose offsets are
// still zero, the result is the same as FromModel.
void ViewTurn::Further(double x, double y, double z, double& dx, double& dy, double& dz) const
{
    TurnToOffsets(x, y, z, x - dx, y - dy, z - dz, dx, dy, dz);
}

// The turn is about the view centre, so every orbit and plane preset keeps the model point at the
// view centre in place.
ViewTurn CurrentViewTurn()
{
    return ViewTurn(g_ViewCenterX, g_ViewCenterY, g_ViewCenterZ, g_ViewYaw, g_ViewPitch);
}

void UpdateScreenOffsets() { UpdateScreenOffsets(g_Zoom); }

// Chooses offsets so that the model point ShownAtViewCentre lands on the view centre pixel.
// Example: centre x 400, pan 0, scale 2 gives offset 400 - 800 = -400, and model x 400 maps to 800
// - 400 = 400.
void UpdateScreenOffsets(double scale)
{
    const ModelPoint centre = ShownAtViewCentre();
    g_ScreenOffsetX = g_ViewCenterX - centre.x * scale - g_ScreenPanX;
    g_ScreenOffsetY = g_ViewCenterY - centre.y * scale - g_ScreenPanY;
}

WindowRule CurrentWindowRule() { return CurrentWindowRule(g_Zoom); }

// Captures the current offsets and pans by value, so a rule taken before a zoom or pan keeps the
// old mapping.
WindowRule CurrentWindowRule(double scale)
{
    return {scale, g_ScreenOffsetX, g_ScreenOffsetY, g_ScreenPanX, g_ScreenPanY};
}

ViewportRule CurrentViewportRule()
{
    return {CurrentWindowRule(), static_cast<double>(g_ViewportShiftX), static_cast<double>(g_ViewportShiftY)};
}

// Each call builds a new rule from the globals, so it always uses the latest zoom, offsets and
// pans.
double ScreenX(double x, double dx) { return CurrentWindowRule().X(x, dx); }
double ScreenY(double y, double dy) { return CurrentWindowRule().Y(y, dy); }
double ScreenDepth(double z, double dz) { return CurrentWindowRule().Depth(z, dz); }

// Both screen coordinates are truncated toward zero to whole pixels. The hit is a square: each
// axis must be strictly closer than kPointHitTolerance.
bool PointUnderMouse(double x, double y, double dx, double dy, double mouseX, double mouseY)
{
    const double shownX = std::trunc(ScreenX(x, dx));
    const double shownY = std::trunc(ScreenY(y, dy));
    return std::abs(mouseX - shownX) < kPointHitTolerance && std::abs(mouseY - shownY) < kPointHitTolerance;
}

// The pan moves the model under the fixed centre, so the point shown there is the centre minus the
// pan. Depth has no pan here.
ModelPoint ShownAtViewCentre() { return {g_ViewCenterX - g_ScreenPanX, g_ViewCenterY - g_ScreenPanY, g_ViewCenterZ}; }

// The pixel at which model coordinate 0 appears along the screen-offset placement, since 0 * zoom
// + offset + pan leaves only the offset and the pan.
ScreenPoint ScreenOrigin() { return {g_ScreenOffsetX + g_ScreenPanX, g_ScreenOffsetY + g_ScreenPanY}; }

double PixelsToModel(double pixels) { return pixels / g_Zoom; }
double ModelToPixels(double length) { return length * g_Zoom; }
bool ZoomedOut() { return g_Zoom < 1.0; }

namespace {

constexpr double kZoomDragPixels = 500.0;  // a drag of this many pixels changes the zoom by its own size

}  // namespace

// Clamps to [kMinZoom, kMaxZoom] and then recomputes the screen offsets, so the model point at the
// view centre stays put while zooming. Example: a zoom of 0 or of NaN becomes kMinZoom.
void SetZoom(double zoom)
{
    // Written so that a NaN ends at the lower limit too.
    g_Zoom = zoom < kMaxZoom ? zoom : kMaxZoom;
    if (!(g_Zoom > kMinZoom))
        g_Zoom = kMinZoom;
    UpdateScreenOffsets();
}

void ZoomBy(double factor) { SetZoom(g_Zoom * factor); }

// The change is proportional to the current zoom. Example: at zoom 2 a 250 pixel drag gives 2 + 2
// * 250 / 500 = 3, and a -500 pixel drag asks for 0, which SetZoom raises to kMinZoom.
void ZoomByVerticalDrag(double pixels) { SetZoom(g_Zoom + g_Zoom * pixels / kZoomDragPixels); }

// In a drawing plane, the drag adds to the model pans of the two axes that plane shows, and the
// screen pan is copied from them, so SetPlaneScreenPan can restore it later. Example: in YZ, a
// drag of (10, -4) adds 10 to the Z pan and -4 to the Y pan.
void PanBy(double dx, double dy)
{
    switch (g_DrawingPlane) {
    case PLANE_YX:
        g_ModelPanX += dx;
        g_ModelPanY += dy;
        g_ScreenPanX = g_ModelPanX;
        g_ScreenPanY = g_ModelPanY;
        break;
    case PLANE_YZ:
        g_ModelPanZ += dx;
        g_ModelPanY += dy;
        g_ScreenPanX = g_ModelPanZ;
        g_ScreenPanY = g_ModelPanY;
        break;
    case PLANE_ZX:
        g_ModelPanX += dx;
        g_ModelPanZ += dy;
        g_ScreenPanX = g_ModelPanX;
        g_ScreenPanY = g_ModelPanZ;
        break;
    // The free view, and any plane value not listed, moves all three model pans. Z takes the mean
    // of the two drags: (10, -4) adds 3. The screen pan accumulates the drag directly.
    default:
        g_ModelPanX += dx;
        g_ModelPanY += dy;
        g_ModelPanZ += (dx + dy) / 2.0;
        g_ScreenPanX += dx;
        g_ScreenPanY += dy;
        break;
    }
    UpdateScreenOffsets();
}

ViewScale CurrentViewScale() { return {g_Zoom, g_ScreenOffsetX, g_ScreenOffsetY}; }

// Writes the saved offsets back without calling UpdateScreenOffsets, so the exact kept mapping
// returns even if the pan or the centre changed in between.
void RestoreViewScale(const ViewScale& kept)
{
    g_Zoom = kept.zoom;
    g_ScreenOffsetX = kept.offsetX;
    g_ScreenOffsetY = kept.offsetY;
}

// Scales the zoom by size / extent. Example: an extent of 800 shown in a size of 400 halves the
// zoom. Unlike SetZoom, the result is not clamped to kMinZoom or kMaxZoom.
void ZoomExtentTo(double extent, double size)
{
    g_Zoom = g_Zoom / (extent / size);
    UpdateScreenOffsets();
}

// Moves the offsets without touching the pans, so the next UpdateScreenOffsets (for example from
// SetZoom or PanBy) discards this shift.
void ShiftScreenOffsets(double dx, double dy)
{
    g_ScreenOffsetX += dx;
    g_ScreenOffsetY += dy;
}

// Reflects a client x about the view centre: with a centre of 400, x 100 becomes 700.
double MirroredAboutViewCentre(double clientX) { return 2.0 * g_ViewCenterX - clientX; }

ScreenPoint FromViewCentre(const ScreenPoint& client)
{
    return {client.x - g_ViewCenterX, client.y - g_ViewCenterY};
}

// SwitchProjection mirrors about this remembered value in both directions, so it must be taken
// only when entering perspective.
void RememberMirrorCentre() { g_PerspectiveMirrorCenterX = g_ViewCenterX; }

// ---------------------------------------------------------------------------
// Window points on the drawing planes

double& Component(ModelPoint& p, int axis) { return axis == kAxisX ? p.x : axis == kAxisY ? p.y : p.z; }
// Any axis value other than kAxisX and kAxisY selects z.
double Component(const ModelPoint& p, int axis) { return axis == kAxisX ? p.x : axis == kAxisY ? p.y : p.z; }

namespace {

// An axis the preset keeps on the screen is placed by the screen offsets;
// one the preset turns onto the screen (Z in planes YZ and ZX) is shown
// about the view centre, whose depth is 0.
enum class AxisPlacement { ByScreenOffset, AboutViewCentre };

// across and down name the model axes shown along client x and client y, with their placements.
// The depth axis is the one left perpendicular to the screen.
struct PlaneLayout {
    int plane;
    PlaneAxes axes;
    AxisPlacement across, down;
};

// YZ shows model Z across and ZX shows model Z down. In each case Z is the axis placed about the
// view centre.
const PlaneLayout kPlaneLayouts[] = {
    {PLANE_YX, {kAxisX, kAxisY, kAxisZ}, AxisPlacement::ByScreenOffset, AxisPlacement::ByScreenOffset},
    {PLANE_YZ, {kAxisZ, kAxisY, kAxisX}, AxisPlacement::AboutViewCentre, AxisPlacement::ByScreenOffset},
    {PLANE_ZX, {kAxisX, kAxisZ, kAxisY}, AxisPlacement::ByScreenOffset, AxisPlacement::AboutViewCentre},
};

// A plane with no layout, such as the free view, is treated as YX.
const PlaneLayout& LayoutOf(int plane)
{
    for (const PlaneLayout& layout : kPlaneLayouts)
        if (layout.plane == plane)
            return layout;
    return kPlaneLayouts[0];
}

// One window axis: its pan, screen offset and view-centre coordinate.
struct WindowAxis {
    // pan is the screen pan along this window axis, offset the matching screen offset, and centre
    // the view centre's client coordinate.
    double pan, offset, centre;
};
WindowAxis Horizontal() { return {g_ScreenPanX, g_ScreenOffsetX, g_ViewCenterX}; }
WindowAxis Vertical() { return {g_ScreenPanY, g_ScreenOffsetY, g_ViewCenterY}; }

// The exact inverse of ToWindow for each placement. Example with centre 400, zoom 2, pan 10 and
// AboutViewCentre: pixel 500 gives (500 - 400 - 20) / 2 = 40, and ToWindow turns 40 back into (40
// + 10) * 2 + 400 = 500.
double ToModel(double pixel, AxisPlacement placement, const WindowAxis& w)
{
    if (placement == AxisPlacement::ByScreenOffset)
        return (pixel - w.pan - w.offset) / g_Zoom;
    return (pixel - w.centre - g_Zoom * w.pan) / g_Zoom;
}

double ToWindow(double model, AxisPlacement placement, const WindowAxis& w)
{
    // Expanded with UpdateScreenOffsets' offset, this is (model + pan - centre) * zoom + centre.
    // Both placements therefore scale the pan by the zoom. The difference is that this one puts
    // model value centre at the centre pixel, while the other puts model 0 there.
    if (placement == AxisPlacement::ByScreenOffset)
        return model * g_Zoom + w.offset + w.pan;
    return (model + w.pan) * g_Zoom + w.centre;
}

// No zoom or pan is applied. The axis placed about the view centre is shifted by the centre, which
// lines its 0 up with where the other placement's centre value sits.
double ToFlat(double model, AxisPlacement placement, const WindowAxis& w)
{
    return placement == AxisPlacement::ByScreenOffset ? model : model + w.centre;
}

}  // namespace

PlaneAxes AxesOfPlane(int plane) { return LayoutOf(plane).axes; }

// The origin's coordinate along the plane's depth axis. For example, in YZ this is the origin's X.
double OriginDepth(int plane)
{
    const ModelPoint origin{g_OriginX, g_OriginY, g_OriginZ};
    return Component(origin, AxesOfPlane(plane).depth);
}

// Each client coordinate is converted with its own axis placement and written into the model
// component the layout names. The depth component is taken as given, not derived from the pixel.
ModelPoint ScreenToPlane(int plane, ScreenPoint pixel, double depth)
{
    const PlaneLayout& layout = LayoutOf(plane);
    ModelPoint p;
    Component(p, layout.axes.across) = ToModel(pixel.x, layout.across, Horizontal());
    Component(p, layout.axes.down) = ToModel(pixel.y, layout.down, Vertical());
    Component(p, layout.axes.depth) = depth;
    return p;
}

ModelPoint ScreenToPlane(ScreenPoint pixel, double depth) { return ScreenToPlane(g_DrawingPlane, pixel, depth); }

// A click is placed on the plane through the coordinate origin of the current drawing plane.
ModelPoint ScreenToPlane(CPoint pixel)
{
    return ScreenToPlane({static_cast<double>(pixel.x), static_cast<double>(pixel.y)}, OriginDepth(g_DrawingPlane));
}

// Always uses the current g_DrawingPlane's layout, and the depth component is dropped. It inverts
// ScreenToPlane for that plane.
ScreenPoint PlaneToScreen(const ModelPoint& p)
{
    const PlaneLayout& layout = LayoutOf(g_DrawingPlane);
    return {ToWindow(Component(p, layout.axes.across), layout.across, Horizontal()),
            ToWindow(Component(p, layout.axes.down), layout.down, Vertical())};
}

ScreenPoint PlaneToFlat(int plane, const ModelPoint& p)
{
    const PlaneLayout& layout = LayoutOf(plane);
    return {ToFlat(Component(p, layout.axes.across), layout.across, Horizontal()),
            ToFlat(Component(p, layout.axes.down), layout.down, Vertical())};
}

namespace {

// ---------------------------------------------------------------------------
// Plane presets

struct PlanePreset {
    // The DrawingPlane value this preset applies to.
    int plane;         // DrawingPlane
    int paletteIndex;  // its button
    double yaw, pitch;
    // Points at the model pans that feed the screen pan, using the same pairing PanBy uses for
    // each plane.
    double* screenPanXFrom;
    double* screenPanYFrom;
};

constexpr double kQuarterTurn = kPi / 2.0;

// Example for ZX: with pitch -π/2, cos 0 and sin -1, TurnToOffsets turns (x, y, z) about the pivot
// into (x, z, -y), so model Z runs down the screen, as its layout says.
const PlanePreset kPlanePresets[] = {
    {PLANE_YX, PALETTE_PLANE_YX, 0.0, 0.0, &g_ModelPanX, &g_ModelPanY},
    {PLANE_YZ, PALETTE_PLANE_YZ, -kQuarterTurn, 0.0, &g_ModelPanZ, &g_ModelPanY},
    {PLANE_ZX, PALETTE_PLANE_ZX, 0.0, -kQuarterTurn, &g_ModelPanX, &g_ModelPanZ},
};

// Returns nullptr for the free view or any other plane value, and callers then leave the view
// unchanged.
const PlanePreset* FindPlanePreset(int plane)
{
    for (const PlanePreset& preset : kPlanePresets)
        if (preset.plane == plane)
            return &preset;
    return nullptr;
}

}  // namespace

void SetPlaneAngles(int plane)
{
    const PlanePreset* preset = FindPlanePreset(plane);
    if (preset == nullptr)
        return;
    g_ViewYaw = preset->yaw;
    g_ViewPitch = preset->pitch;
}

// Restores the screen pan that PanBy last accumulated for this plane's two axes.
void SetPlaneScreenPan(int plane)
{
    const PlanePreset* preset = FindPlanePreset(plane);
    if (preset == nullptr)
        return;
    g_ScreenPanX = *preset->screenPanXFrom;
    g_ScreenPanY = *preset->screenPanYFrom;
}

namespace {

// Any plane other than YZ and ZX yields the YX button.
int& PlaneButton(int plane)
{
    switch (plane) {
    case PLANE_YZ:
        return g_Palette.PlaneYZButton;
    case PLANE_ZX:
        return g_Palette.PlaneZXButton;
    default:
        return g_Palette.PlaneYXButton;
    }
}

// ---------------------------------------------------------------------------
// Axes glyph: nineteen client points around glyph point 0, the origin
// marker's screen position. Each arm runs from -kAxisTail to +kAxisLength
// pixels; its arrow head is four points kArrowBarb to either side of
// kArrowBase along the two components the arm does not run along.

constexpr double kAxisTail = 5.0;
constexpr double kAxisLength = 100.0;
constexpr double kArrowBase = 92.0;
constexpr double kArrowBarb = 4.0;
constexpr int kGlyphAxisCount = 3;
constexpr int kGlyphFirstArm = 1;         // points 1-6: the three arms, two points each
constexpr int kGlyphFirstArrowHead = 7;   // points 7-18: the three heads, four points each
constexpr int kArrowHeadPoints = 4;

// Glyph coordinates are client pixels, not model units, so the glyph's size does not change with
// the zoom.
struct GlyphVector {
    double c[3];  // client x, client y, depth
};

// The arms X, Y, Z of each drawing plane. Y points against model +Y (up the
// screen) in all three planes.
struct GlyphLayout {
    int plane;
    GlyphVector arm[kGlyphAxisCount];
};

// In YZ the X arm points into negative depth and Z runs across. In ZX the second arm runs into
// depth and the third runs down the screen.
const GlyphLayout kGlyphLayouts[] = {
    {PLANE_YX, {{{1, 0, 0}}, {{0, -1, 0}}, {{0, 0, 1}}}},
    {PLANE_YZ, {{{0, 0, -1}}, {{0, -1, 0}}, {{1, 0, 0}}}},
    {PLANE_ZX, {{{1, 0, 0}}, {{0, 0, 1}}, {{0, 1, 0}}}},
};

// base plus along times distance, per component; a negative distance places the point behind the
// base.
void SetGlyphPoint(int k, const GlyphVector& base, const GlyphVector& along, double distance)
{
    g_AxisGlyphX[k] = base.c[0] + along.c[0] * distance;
    g_AxisGlyphY[k] = base.c[1] + along.c[1] * distance;
    g_AxisGlyphZ[k] = base.c[2] + along.c[2] * distance;
}

GlyphVector UnitAlong(int component)
{
    GlyphVector e = {{0, 0, 0}};
    e.c[component] = 1;
    return e;
}

// The component an arm runs along (arms are unit steps along one component).
int ArmComponent(const GlyphVector& arm)
{
    // Takes the first non-zero component; an all-zero arm would count as component 0.
    for (int component = 0; component < 3; ++component)
        if (arm.c[component] != 0)
            return component;
    return 0;
}

// Example: an X arm {1, 0, 0} from base (200, 300, 0) has its tip at (292, 300, 0), and the head
// points are (292, 296, 0), (292, 304, 0), (292, 300, -4) and (292, 300, 4). Skipping the arm's
// own component always leaves two components, so there are four points.
void LayOutArrowHead(int firstPoint, const GlyphVector& base, const GlyphVector& arm)
{
    GlyphVector tip;
    for (int component = 0; component < 3; ++component)
        tip.c[component] = base.c[component] + arm.c[component] * kArrowBase;
    int k = firstPoint;
    const int armComponent = ArmComponent(arm);
    for (int component = 0; component < 3; ++component) {
        if (component == armComponent)
            continue;
        SetGlyphPoint(k++, tip, UnitAlong(component), -kArrowBarb);
        SetGlyphPoint(k++, tip, UnitAlong(component), kArrowBarb);
    }
}

// Arm i fills points 1 + 2i (the tail) and 2 + 2i (the end), and its head fills points 7 + 4i to
// 10 + 4i. For the Z arm these are points 5, 6 and 15 to 18.
void LayOutAxisGlyph(const GlyphLayout& layout)
{
    // The arms are built around point 0 as it is now, so point 0 must already be placed.
    const GlyphVector base = {{g_AxisGlyphX[0], g_AxisGlyphY[0], g_AxisGlyphZ[0]}};
    for (int axis = 0; axis < kGlyphAxisCount; ++axis) {
        SetGlyphPoint(kGlyphFirstArm + 2 * axis, base, layout.arm[axis], -kAxisTail);
        SetGlyphPoint(kGlyphFirstArm + 2 * axis + 1, base, layout.arm[axis], kAxisLength);
        LayOutArrowHead(kGlyphFirstArrowHead + kArrowHeadPoints * axis, base, layout.arm[axis]);
    }
}

// Point 0 follows the origin marker; in a drawing plane the arms are laid
// out around it again, in the free view they keep the orbit's turns.
void PlaceAxisGlyph()
{
    // Point 0 is where the origin marker is drawn, so the marker's offsets must be up to date
    // before this call.
    g_AxisGlyphX[0] = ScreenX(g_OriginMarkerX, g_OriginMarkerOffsetX);
    g_AxisGlyphY[0] = ScreenY(g_OriginMarkerY, g_OriginMarkerOffsetY);
    g_AxisGlyphZ[0] = ScreenDepth(g_OriginMarkerZ, g_OriginMarkerOffsetZ);
    // In the free view no layout matches, and points 1 to 18 keep their earlier positions.
    for (const GlyphLayout& layout : kGlyphLayouts)
        if (layout.plane == g_DrawingPlane)
            LayOutAxisGlyph(layout);
    // Clears the shift of every point up to g_AxisGlyphLast, including any shift MirrorX negated,
    // so none left from an earlier step stays applied.
    for (g_AxisGlyphIndex = 0; g_AxisGlyphIndex <= g_AxisGlyphLast; ++g_AxisGlyphIndex) {
        g_AxisGlyphShiftX[g_AxisGlyphIndex] = 0.0;
        g_AxisGlyphShiftY[g_AxisGlyphIndex] = 0.0;
        g_AxisGlyphShiftZ[g_AxisGlyphIndex] = 0.0;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The entity groups

void SendEditorLampPosition(int lamp)
{
    // w = 1 makes this a positional light at the lamp's screen place. OpenGL transforms the
    // position by the modelview matrix that is current at the time of the call, and lamp k drives
    // GL_LIGHT0 + k.
    const EditorLamp& l = g_EditorLamp[lamp];
    const GLfloat position[4] = {static_cast<GLfloat>(ScreenX(l.X, l.DX)), static_cast<GLfloat>(ScreenY(l.Y, l.DY)),
                                 static_cast<GLfloat>(ScreenDepth(l.Z, l.DZ)), 1.0f};
    glLightfv(GL_LIGHT0 + lamp, GL_POSITION, position);
}

namespace {

// The offsets of one entity by the turn: fresh from its model point, or its
// displayed point turned further (an orbit step).
struct OffsetUpdate {
    // A reference: the update must not outlive the turn it was built from.
    const ViewTurn& turn;
    TurnFrom from;

    void operator()(double x, double y, double z, double& dx, double& dy, double& dz) const
    {
        if (from == TurnFrom::Model)
            turn.FromModel(x, y, z, dx, dy, dz);
        else
            turn.Further(x, y, z, dx, dy, dz);
    }
};

// Drawing points are numbered from 1, and the global g_PointIndex is used as the counter; it is
// left at g_PointCount + 1.
void UpdateDrawingPoints(const OffsetUpdate& update)
{
    for (g_PointIndex = 1; g_PointIndex <= g_PointCount; ++g_PointIndex) {
        const int i = g_PointIndex;
        update(g_PointX[i], g_PointY[i], g_PointZ[i], g_PointViewOffsetX[i], g_PointViewOffsetY[i],
               g_PointViewOffsetZ[i]);
    }
}

void UpdateFlashPoint(const OffsetUpdate& update)
{
    // The flash point's offsets are touched only while its set flag is 1.
    if (g_FlashPointSet != 1)
        return;
    update(g_FlashPointX, g_FlashPointY, g_FlashPointZ, g_FlashPointOffsetX, g_FlashPointOffsetY,
           g_FlashPointOffsetZ);
}

void UpdateViewBoxes(const OffsetUpdate& update)
{
    // Groups and boxes are numbered from 0 up to their last index inclusive. Corner arrays are
    // indexed as [group][corner][box].
    for (g_ViewBoxIndex = 0; g_ViewBoxIndex <= g_LastViewBoxGroup; ++g_ViewBoxIndex) {
        const int g = g_ViewBoxIndex;
        update(g_ViewBoxGroupX[g], g_ViewBoxGroupY[g], g_ViewBoxGroupZ[g], g_ViewBoxGroupOffsetX[g],
               g_ViewBoxGroupOffsetY[g], g_ViewBoxGroupOffsetZ[g]);
        for (g_GroupBoxIndex = 0; g_GroupBoxIndex <= g_LastViewBox[g]; ++g_GroupBoxIndex) {
            const int b = g_GroupBoxIndex;
            for (int c = 0; c < kViewBoxCornerCount; ++c)
                update(g_ViewBoxCornerX[g][c][b], g_ViewBoxCornerY[g][c][b], g_ViewBoxCornerZ[g][c][b],
                       g_ViewBoxCornerOffsetX[g][c][b], g_ViewBoxCornerOffsetY[g][c][b],
                       g_ViewBoxCornerOffsetZ[g][c][b]);
        }
    }
}

void UpdateSnapPoints(const OffsetUpdate& update)
{
    for (g_SnapPointIndex = 1; g_SnapPointIndex <= g_SnapPointCount; ++g_SnapPointIndex) {
        const int k = g_SnapPointIndex;
        update(g_SnapPointX[k], g_SnapPointY[k], g_SnapPointZ[k], g_SnapPointOffsetX[k], g_SnapPointOffsetY[k],
               g_SnapPointOffsetZ[k]);
    }
}

// Fixed lamps keep their offsets and their light positions.
void UpdateMovableLamps(const OffsetUpdate& update)
{
    for (g_LampIter = 0; g_LampIter <= g_LastLampIndex; ++g_LampIter) {
        EditorLamp& lamp = g_EditorLamp[g_LampIter];
        if (lamp.Movable != 1)
            continue;
        // Only movable lamps are turned, and each one's new place is sent to OpenGL at once
        // instead of after the loop.
        update(lamp.X, lamp.Y, lamp.Z, lamp.DX, lamp.DY, lamp.DZ);
        SendEditorLampPosition(g_LampIter);
    }
}

void UpdatePlacementPair(const OffsetUpdate& update, double* x, double* y, double* z, double* dx, double* dy,
                         double* dz)
{
    for (int k = 0; k < kPlacementPointCount; ++k)
        update(x[k], y[k], z[k], dx[k], dy[k], dz[k]);
}

void UpdateControlledObject(const OffsetUpdate& update)
{
    for (g_ControlledPointIndex = 1; g_ControlledPointIndex <= g_ControlledPointCount; ++g_ControlledPointIndex) {
        const int i = g_ControlledPointIndex;
        update(g_ControlledPointX[i], g_ControlledPointY[i], g_ControlledPointZ[i], g_ControlledPointOffsetX[i],
               g_ControlledPointOffsetY[i], g_ControlledPointOffsetZ[i]);
    }
}

void UpdateAutonomousPoints(const OffsetUpdate& update)
{
    // Objects are numbered from 0 and their points from 1, with globals as the counters.
    for (g_AutonomousIndex = 0; g_AutonomousIndex <= g_LastAutonomousObject; ++g_AutonomousIndex) {
        const int a = g_AutonomousIndex;
        for (g_AutonomousPointIndex = 1; g_AutonomousPointIndex <= g_AutonomousPointCount[a];
             ++g_AutonomousPointIndex) {
            const int p = g_AutonomousPointIndex;
            update(g_AutonomousPointX[p][a], g_AutonomousPointY[p][a], g_AutonomousPointZ[p][a],
                   g_AutonomousPointOffsetX[p][a], g_AutonomousPointOffsetY[p][a], g_AutonomousPointOffsetZ[p][a]);
        }
    }
}

// The turn the static objects' offsets were last computed for from their
// model points, and the point count each object had then; kOffsetsStale
// for an object written since.
constexpr int kOffsetsStale = -1;
struct StaticOffsetsRecord {
    // Stays empty until the first update from the model, and is emptied again by
    // MarkAllStaticOffsetsStale.
    std::optional<ViewTurn> turn;
    std::vector<int> pointCounts;
};
StaticOffsetsRecord s_StaticOffsets;

// An object is skipped only when every condition holds: the update is from the model, the turn
// equals the recorded one, the object lies within the record, and its point count is unchanged. An
// orbit step never skips, because it must add its turn to every point.
bool StaticOffsetsCurrent(const OffsetUpdate& update, int s)
{
    const std::vector<int>& counts = s_StaticOffsets.pointCounts;
    return update.from == TurnFrom::Model && s_StaticOffsets.turn == update.turn &&
           s < static_cast<int>(counts.size()) && counts[s] == g_StaticPointCount[s];
}

// Offsets turned further hold the turns before this one too: no record.
void RecordStaticOffsets(const OffsetUpdate& update)
{
    // After an orbit step the offsets no longer match any single turn, so the whole record is
    // dropped.
    if (update.from != TurnFrom::Model) {
        MarkAllStaticOffsetsStale();
        return;
    }
    s_StaticOffsets.turn = update.turn;
    // Sized to the number of static objects. The max keeps the size at least 0, so a last index of
    // -1 (no objects) gives an empty record.
    s_StaticOffsets.pointCounts.resize(static_cast<std::size_t>(std::max(g_LastStaticObject + 1, 0)));
    for (int s = 0; s <= g_LastStaticObject; ++s)
        s_StaticOffsets.pointCounts[s] = g_StaticPointCount[s];
}

void UpdateStaticPoints(const OffsetUpdate& update)
{
    for (g_StaticIndex = 0; g_StaticIndex <= g_LastStaticObject; ++g_StaticIndex) {
        const int s = g_StaticIndex;
        // A skipped object leaves g_ObjectPointIndex where the full loop would have left it.
        if (StaticOffsetsCurrent(update, s)) {
            g_ObjectPointIndex = g_StaticPointCount[s] + 1;
            continue;
        }
        for (g_ObjectPointIndex = 1; g_ObjectPointIndex <= g_StaticPointCount[s]; ++g_ObjectPointIndex) {
            const int p = g_ObjectPointIndex;
            update(g_StaticPointX[p][s], g_StaticPointY[p][s], g_StaticPointZ[p][s], g_StaticPointOffsetX[p][s],
                   g_StaticPointOffsetY[p][s], g_StaticPointOffsetZ[p][s]);
        }
    }
    // Recorded after the loop, so the counts are the ones the offsets were just computed for.
    RecordStaticOffsets(update);
}

void UpdateAutonomousPlacements(const OffsetUpdate& update)
{
    for (g_AutonomousIndex = 0; g_AutonomousIndex <= g_LastAutonomousObject; ++g_AutonomousIndex) {
        const int a = g_AutonomousIndex;
        update(g_AutonomousPositionX[a], g_AutonomousPositionY[a], g_AutonomousPositionZ[a],
               g_AutonomousPositionOffsetX[a], g_AutonomousPositionOffsetY[a], g_AutonomousPositionOffsetZ[a]);
        update(g_AutonomousDirectionX[a], g_AutonomousDirectionY[a], g_AutonomousDirectionZ[a],
               g_AutonomousDirectionOffsetX[a], g_AutonomousDirectionOffsetY[a], g_AutonomousDirectionOffsetZ[a]);
    }
}

void UpdateStaticPlacements(const OffsetUpdate& update)
{
    for (g_StaticIndex = 0; g_StaticIndex <= g_LastStaticObject; ++g_StaticIndex) {
        const int s = g_StaticIndex;
        update(g_StaticPositionX[s], g_StaticPositionY[s], g_StaticPositionZ[s], g_StaticPositionOffsetX[s],
               g_StaticPositionOffsetY[s], g_StaticPositionOffsetZ[s]);
        update(g_StaticDirectionX[s], g_StaticDirectionY[s], g_StaticDirectionZ[s], g_StaticDirectionOffsetX[s],
               g_StaticDirectionOffsetY[s], g_StaticDirectionOffsetZ[s]);
    }
}

void UpdateJoints(const OffsetUpdate& update)
{
    for (g_JointIndex = 0; g_JointIndex <= g_LastJoint; ++g_JointIndex) {
        const int j = g_JointIndex;
        update(g_JointPivotX[j], g_JointPivotY[j], g_JointPivotZ[j], g_JointPivotOffsetX[j], g_JointPivotOffsetY[j],
               g_JointPivotOffsetZ[j]);
        update(g_JointHandleX[j], g_JointHandleY[j], g_JointHandleZ[j], g_JointHandleOffsetX[j],
               g_JointHandleOffsetY[j], g_JointHandleOffsetZ[j]);
    }
}

void UpdateMotionBounds(const OffsetUpdate& update)
{
    for (g_AutonomousIndex = 0; g_AutonomousIndex <= g_LastAutonomousObject; ++g_AutonomousIndex) {
        const int a = g_AutonomousIndex;
        for (g_BoundSegmentIndex = 1; g_BoundSegmentIndex <= g_BoundCount[a]; ++g_BoundSegmentIndex) {
            const int r = g_BoundSegmentIndex;
            update(g_BoundEndX[r][a], g_BoundEndY[r][a], g_BoundEndZ[r][a], g_BoundEndOffsetX[r][a],
                   g_BoundEndOffsetY[r][a], g_BoundEndOffsetZ[r][a]);
            update(g_BoundStartX[r][a], g_BoundStartY[r][a], g_BoundStartZ[r][a], g_BoundStartOffsetX[r][a],
                   g_BoundStartOffsetY[r][a], g_BoundStartOffsetZ[r][a]);
        }
    }
}

void UpdateLightSources(const OffsetUpdate& update)
{
    // Light sources run from 0 to g_LightSourceCount - 1, so here the bound is a count, not a last
    // index.
    for (g_LightSourceIndex = 0; g_LightSourceIndex < g_LightSourceCount; ++g_LightSourceIndex) {
        LightSource& light = g_LightSource[g_LightSourceIndex];
        update(light.X, light.Y, light.Z, light.DX, light.DY, light.DZ);
    }
}

}  // namespace

// Indices outside the record are ignored; objects beyond it already fail the size test in
// StaticOffsetsCurrent.
void MarkStaticOffsetsStale(int object)
{
    std::vector<int>& counts = s_StaticOffsets.pointCounts;
    if (object >= 0 && object < static_cast<int>(counts.size()))
        counts[object] = kOffsetsStale;
}

// Clears both the turn and the counts, so the next update from the model recomputes every static
// object.
void MarkAllStaticOffsetsStale() { s_StaticOffsets = {}; }

// Kept apart from the entity groups so the marker can be updated before the glyph is placed.
void UpdateOriginMarkerOffsets(const ViewTurn& turn, TurnFrom from)
{
    OffsetUpdate{turn, from}(g_OriginMarkerX, g_OriginMarkerY, g_OriginMarkerZ, g_OriginMarkerOffsetX,
                                  g_OriginMarkerOffsetY, g_OriginMarkerOffsetZ);
}

namespace {

unsigned long long s_EntityOffsetTurns = 0;

}  // namespace

// Counts calls to UpdateEntityGroupOffsets only; marker updates and the single-point updates below
// do not add to it.
unsigned long long EntityOffsetTurns() { return s_EntityOffsetTurns; }

void UpdateEntityGroupOffsets(const ViewTurn& turn, TurnFrom from)
{
    ++s_EntityOffsetTurns;
    const OffsetUpdate update{turn, from};
    UpdateDrawingPoints(update);
    UpdateFlashPoint(update);
    UpdateViewBoxes(update);
    UpdateSnapPoints(update);
    // Movable lamps send their light positions during this call as well.
    UpdateMovableLamps(update);
    UpdatePlacementPair(update, g_CameraX, g_CameraY, g_CameraZ, g_CameraOffsetX, g_CameraOffsetY, g_CameraOffsetZ);
    UpdatePlacementPair(update, g_InsertionX, g_InsertionY, g_InsertionZ, g_InsertionOffsetX, g_InsertionOffsetY,
                        g_InsertionOffsetZ);
    UpdatePlacementPair(update, g_ObjectCameraX, g_ObjectCameraY, g_ObjectCameraZ, g_ObjectCameraOffsetX,
                        g_ObjectCameraOffsetY, g_ObjectCameraOffsetZ);
    UpdateControlledObject(update);
    UpdateAutonomousPoints(update);
    // Static points may skip objects whose offsets are current (see StaticOffsetsCurrent), but the
    // static placements below are always turned.
    UpdateStaticPoints(update);
    UpdateAutonomousPlacements(update);
    UpdateStaticPlacements(update);
    UpdateJoints(update);
    UpdateMotionBounds(update);
    UpdateLightSources(update);
}

// ---------------------------------------------------------------------------
// The main window's operations

void COrtavelDlg::UpdateViewOffsets()
{
    const ViewTurn turn = CurrentViewTurn();
    // The glyph follows the marker, so the marker's offsets come first.
    UpdateOriginMarkerOffsets(turn, TurnFrom::Model);
    PlaceAxisGlyph();
    UpdateEntityGroupOffsets(turn, TurnFrom::Model);
    // The scene is redrawn here only when g_RedrawAfterReproject is 1; otherwise the caller
    // redraws.
    if (g_RedrawAfterReproject == 1)
        RedrawScene();
}

void COrtavelDlg::UpdatePointViewOffsets()
{
    // The point is chosen by the global g_PointIndex, which the update loops also use as their
    // counter, so it must be set right before the call.
    const int i = g_PointIndex;
    CurrentViewTurn().Further(g_PointX[i], g_PointY[i], g_PointZ[i], g_PointViewOffsetX[i], g_PointViewOffsetY[i],
                              g_PointViewOffsetZ[i]);
}

void COrtavelDlg::UpdateSnapPointViewOffsets()
{
    // As above, g_SnapPointIndex selects the snap point and is also the counter in
    // UpdateSnapPoints.
    const int k = g_SnapPointIndex;
    CurrentViewTurn().Further(g_SnapPointX[k], g_SnapPointY[k], g_SnapPointZ[k], g_SnapPointOffsetX[k],
                              g_SnapPointOffsetY[k], g_SnapPointOffsetZ[k]);
}

// Sets the plane, the angles, the pan and the screen offsets, but not the entity offsets;
// ApplyPlanePreset follows with UpdateViewOffsets. A plane without a preset changes nothing.
void SetPlaneView(int plane)
{
    if (FindPlanePreset(plane) == nullptr)
        return;
    g_DrawingPlane = plane;
    SetPlaneAngles(plane);
    SetPlaneScreenPan(plane);
    UpdateScreenOffsets();
}

// The given plane's button goes down and the other two go up; a plane without a preset leaves all
// three up. Each button's state is shown again.
void COrtavelDlg::ShowPlaneButtons(int plane)
{
    for (const PlanePreset& each : kPlanePresets) {
        PlaneButton(each.plane) = each.plane == plane ? BUTTON_DOWN : BUTTON_UP;
        ShowPaletteButtonState(each.paletteIndex);
    }
}

// The view state must be set before UpdateViewOffsets, which reads the new yaw, pitch and plane
// when it turns every offset from the model.
void COrtavelDlg::ApplyPlanePreset(int plane)
{
    if (FindPlanePreset(plane) == nullptr)
        return;
    ShowPlaneButtons(plane);
    SetPlaneView(plane);
    UpdateViewOffsets();
}
