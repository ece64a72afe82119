// The frame's markers of where things are placed: the project camera, the
// embedded objects with their direction handles, the object camera, the
// insertion point, the joints of a skeleton, the game light sources and the
// weapon's flash point. All show only while the camera button is down; the
// placement handles pick the same points.
#include "shell/OrtavelDlg.h"
#include "shell/PolygonRuns.h"
#include "shell/SceneRenderer.h"

#include <algorithm>
#include <initializer_list>

namespace {

// A colour as the three doubles that Color3d takes, each in 0..1.
struct Rgb {
    double r, g, b;
};
constexpr Rgb kRed{1, 0, 0};
constexpr Rgb kGreen{0, 1, 0};
constexpr Rgb kBlue{0, 0, 1};
constexpr Rgb kYellow{1, 1, 0};
constexpr Rgb kOrange{1, 0.5, 0};
constexpr Rgb kPink{1, 0.5, 1};
constexpr Rgb kSky{0, 0.5, 1};
constexpr Rgb kPaleRed{1, 0.5, 0.5};
constexpr Rgb kOlive{0.7, 0.8, 0.5};
constexpr Rgb kPivotOuter{0, 1, 0.5};
constexpr Rgb kPivotInner{0.5, 0, 1};
constexpr Rgb kLinkFrame{1, 0.3, 0.3};
constexpr Rgb kBulbTip{0.5, 0.52, 0.25};

// Point diameters in pixels, passed to glPointSize. A smaller mark drawn with kOnTop at the same
// point as a larger one shows as a dot inside it.
constexpr float kBigMark = 9.0f;
constexpr float kObjectMark = 7.0f;
constexpr float kHandleMark = 5.0f;
constexpr float kEyeMark = 4.0f;
constexpr float kPivotOuterMark = 7.0f;
constexpr float kPivotInnerMark = 5.0f;
constexpr float kLightMark = 5.0f;
constexpr float kPixelMark = 1.0f;
constexpr float kProjectFlashMark = 2.0f;
constexpr float kObjectFlashMark = 5.0f;

// Depth biases: the inner marks lie over the outer ones at the same point.
constexpr double kOnTop = 1.0;

// The frame width and the bone width of a linked skeleton. Each user sets the width back to 1
// afterwards, so later lines stay thin.
constexpr float kFrameLineWidth = 2.0f;
constexpr float kLinkLineWidth = 3.0f;
// Light colours are held in 0..255. Dividing by this brings them into the 0..1 range that Color3d
// takes.
constexpr double kColorScale = 255.0;

// Client-pixel offsets from a marked point (y downwards).
struct PixelOffset {
    double dx, dy;
};
using Offsets = std::initializer_list<PixelOffset>;

// The third corner of the frames sits one pixel lower than the others.
const Offsets kCurrentObjectFrame = {{-8, -8}, {8, -8}, {8, 9}, {-8, 8}};
// A flat diamond, 16 pixels wide and 10 high, drawn around the object camera's eye.
const Offsets kObjectCameraDiamond = {{-8, 0}, {0, -5}, {8, 0}, {0, 5}};
// A square turned on its corner, 20 pixels across, that frames the joint being bound.
const Offsets kBindJointDiamond = {{-10, 0}, {0, -10}, {10, 0}, {0, 10}};
const Offsets kLinkedJointFrame = {{-6, -6}, {6, -6}, {6, 7}, {-6, 6}};
// Five corners drawn as a line strip. The last corner repeats the first, so the outline closes
// without GL_LINE_LOOP.
const Offsets kSelectedLightFrame = {{-5, -8}, {4, -8}, {4, 5}, {-5, 5}, {-5, -8}};
// Drawn as points at kPixelMark size, so each offset lights a single pixel around the light's
// position.
const Offsets kBulbGlyph = {{-2, -2}, {-2, 2}, {2, 2},   {2, -2},  {-3, -1}, {-3, 0},  {-3, 1},  {3, -1}, {3, 0},
                            {3, 1},   {-1, -3}, {0, -3}, {1, -3},  {-1, 3},  {0, 3},   {1, 3},   {-1, -4}, {0, -4},
                            {1, -4},  {-1, -5}, {0, -5}, {1, -5},  {-1, -6}, {0, -6},  {1, -6}};
// One pixel at y -7, just above the glyph's highest row at -6 (y grows downwards).
const Offsets kBulbTipGlyph = {{0, -7}};

// A model point with its view offsets.
struct MarkerPoint {
    double x, y, z, dx, dy, dz;
};

// Entry 0 of the camera tables is the eye and entry 1 is the target, as DrawProjectCamera reads
// them.
MarkerPoint CameraPoint(int k)
{
    return {g_CameraX[k], g_CameraY[k], g_CameraZ[k], g_CameraOffsetX[k], g_CameraOffsetY[k], g_CameraOffsetZ[k]};
}
MarkerPoint ObjectCameraPoint(int k)
{
    return {g_ObjectCameraX[k],       g_ObjectCameraY[k],       g_ObjectCameraZ[k],
            g_ObjectCameraOffsetX[k], g_ObjectCameraOffsetY[k], g_ObjectCameraOffsetZ[k]};
}
MarkerPoint InsertionPoint(int k)
{
    return {g_InsertionX[k],       g_InsertionY[k],       g_InsertionZ[k],
            g_InsertionOffsetX[k], g_InsertionOffsetY[k], g_InsertionOffsetZ[k]};
}
// The position and the direction of an autonomous object sit in separate table sets, both at index
// a.
MarkerPoint AutonomousPosition(int a)
{
    return {g_AutonomousPositionX[a],       g_AutonomousPositionY[a],       g_AutonomousPositionZ[a],
            g_AutonomousPositionOffsetX[a], g_AutonomousPositionOffsetY[a], g_AutonomousPositionOffsetZ[a]};
}
MarkerPoint AutonomousDirection(int a)
{
    return {g_AutonomousDirectionX[a],       g_AutonomousDirectionY[a],       g_AutonomousDirectionZ[a],
            g_AutonomousDirectionOffsetX[a], g_AutonomousDirectionOffsetY[a], g_AutonomousDirectionOffsetZ[a]};
}
MarkerPoint StaticPosition(int s)
{
    return {g_StaticPositionX[s],       g_StaticPositionY[s],       g_StaticPositionZ[s],
            g_StaticPositionOffsetX[s], g_StaticPositionOffsetY[s], g_StaticPositionOffsetZ[s]};
}
MarkerPoint StaticDirection(int s)
{
    return {g_StaticDirectionX[s],       g_StaticDirectionY[s],       g_StaticDirectionZ[s],
            g_StaticDirectionOffsetX[s], g_StaticDirectionOffsetY[s], g_StaticDirectionOffsetZ[s]};
}
MarkerPoint JointPivot(int j)
{
    return {g_JointPivotX[j],       g_JointPivotY[j],       g_JointPivotZ[j],
            g_JointPivotOffsetX[j], g_JointPivotOffsetY[j], g_JointPivotOffsetZ[j]};
}
MarkerPoint JointHandle(int j)
{
    return {g_JointHandleX[j],       g_JointHandleY[j],       g_JointHandleZ[j],
            g_JointHandleOffsetX[j], g_JointHandleOffsetY[j], g_JointHandleOffsetZ[j]};
}
MarkerPoint LightSourcePoint(const LightSource& light)
{
    return {light.X, light.Y, light.Z, light.DX, light.DY, light.DZ};
}
MarkerPoint FlashPoint()
{
    return {g_FlashPointX, g_FlashPointY, g_FlashPointZ, g_FlashPointOffsetX, g_FlashPointOffsetY, g_FlashPointOffsetZ};
}

// Every entry point at the end of the file returns at once unless this holds.
bool CameraButtonDown() { return g_Palette.ShowCameraButton == BUTTON_DOWN; }

// Points, lines and pixel figures at marked points, by the coordinate rule.
class MarkerPen {
public:
    // glPointSize is set here and never restored, so the size stays in force for any later
    // GL_POINTS drawing until something sets it again.
    void Mark(const MarkerPoint& p, float size, const Rgb& c, double bias = 0.0) const
    {
        glPointSize(size);
        SetColor(c);
        g_SceneGL.Begin(GL_POINTS);
        Vertex(p, bias);
        g_SceneGL.End();
    }

    void Line(const MarkerPoint& from, const MarkerPoint& to, const Rgb& c) const
    {
        SetColor(c);
        g_SceneGL.Begin(GL_LINES);
        Vertex(from);
        Vertex(to);
        g_SceneGL.End();
    }

    // A figure of pixel offsets around p, at p's depth plus the bias.
    void Figure(GLenum mode, const MarkerPoint& p, Offsets offsets, const Rgb& c, double bias = 0.0) const
    {
        // The offsets are added after the rule has turned the point into client coordinates, so a
        // figure keeps its pixel size at any zoom. For example, offset {8, -8} lands 8 pixels
        // right of the point and 8 pixels above it.
        SetColor(c);
        g_SceneGL.Begin(mode);
        for (const PixelOffset& o : offsets)
            g_SceneGL.Vertex3d(m_Rule.X(p.x, p.dx) + o.dx, m_Rule.Y(p.y, p.dy) + o.dy, m_Rule.Z(p.z, p.dz) + bias);
        g_SceneGL.End();
    }

    // A figure drawn with a wider line, the width set back to 1 after it.
    void WideFigure(float width, GLenum mode, const MarkerPoint& p, Offsets offsets, const Rgb& c) const
    {
        // Line width is GL state shared by everything drawn after it. Setting it back to 1 keeps
        // the following Line calls one pixel wide.
        g_SceneGL.LineWidth(width);
        Figure(mode, p, offsets, c);
        g_SceneGL.LineWidth(1.0f);
    }

    // A placed object: its position (framed and red while chosen), its
    // direction handle and the line between them.
    void PlacedObject(const MarkerPoint& position, const MarkerPoint& direction, bool chosen) const
    {
        // A chosen object gets a blue frame and a 9-pixel red mark. Any other object gets a
        // 7-pixel sky-blue mark.
        if (chosen) {
            WideFigure(kFrameLineWidth, GL_LINE_LOOP, position, kCurrentObjectFrame, kBlue);
            Mark(position, kBigMark, kRed);
        } else {
            Mark(position, kObjectMark, kSky);
        }
        // Both handle marks carry kOnTop, so they lie over the larger position mark drawn just
        // before them.
        Mark(position, kHandleMark, kOrange, kOnTop);
        Mark(direction, kHandleMark, kYellow, kOnTop);
        Line(position, direction, chosen ? kRed : kPaleRed);
    }

private:
    static void SetColor(const Rgb& c) { g_SceneGL.Color3d(c.r, c.g, c.b); }
    void Vertex(const MarkerPoint& p, double bias = 0.0) const { m_Rule.Vertex(p.x, p.y, p.z, p.dx, p.dy, p.dz, bias); }

    const CoordinateRule m_Rule;
};

void DrawProjectCamera(const MarkerPen& pen)
{
    // A 9-pixel red mark with a 4-pixel green dot laid over it marks the eye. The target gets a
    // yellow handle, and a blue line joins the two.
    const MarkerPoint eye = CameraPoint(0), target = CameraPoint(1);
    pen.Mark(eye, kBigMark, kRed);
    pen.Mark(eye, kEyeMark, kGreen, kOnTop);
    pen.Mark(target, kHandleMark, kYellow, kOnTop);
    pen.Line(eye, target, kBlue);
}

void DrawAutonomousObjectMarkers(const MarkerPen& pen)
{
    // The clamp keeps the loop inside the tables even if the last index runs past them. A last
    // index of -1 draws nothing. The loop runs on the global index, which is left one past the
    // last object drawn; for example, last 3 draws objects 0..3 and leaves it at 4.
    const int last = std::min(g_LastAutonomousObject, kAutonomousObjectCapacity - 1);
    for (g_AutonomousIndex = 0; g_AutonomousIndex <= last; ++g_AutonomousIndex) {
        const int a = g_AutonomousIndex;
        pen.PlacedObject(AutonomousPosition(a), AutonomousDirection(a), a == g_CurrentAutonomousObject);
    }
}

void DrawStaticObjectMarkers(const MarkerPen& pen)
{
    // Any nonzero value of the hidden flag skips every static marker.
    if (g_StaticObjectsHidden != 0)
        return;
    const int last = std::min(g_LastStaticObject, kStaticObjectCapacity - 1);
    for (g_StaticIndex = 0; g_StaticIndex <= last; ++g_StaticIndex) {
        const int s = g_StaticIndex;
        pen.PlacedObject(StaticPosition(s), StaticDirection(s), s == g_SelectedStaticObject);
    }
}

void DrawObjectCamera(const MarkerPen& pen)
{
    const MarkerPoint eye = ObjectCameraPoint(0), target = ObjectCameraPoint(1);
    // The object camera has no large mark: a blue diamond outline with a pink dot marks its eye,
    // and an olive line runs to the target.
    pen.Figure(GL_LINE_LOOP, eye, kObjectCameraDiamond, kBlue);
    pen.Mark(eye, kEyeMark, kPink, kOnTop);
    pen.Line(eye, target, kOlive);
}

void DrawInsertionPoint(const MarkerPen& pen)
{
    const MarkerPoint at = InsertionPoint(0), toward = InsertionPoint(1);
    pen.Mark(at, kBigMark, kRed);
    pen.Mark(at, kEyeMark, kOrange, kOnTop);
    pen.Mark(toward, kHandleMark, kYellow, kOnTop);
    pen.Line(at, toward, kOlive);
}

void DrawJoint(const MarkerPen& pen, int j)
{
    const MarkerPoint pivot = JointPivot(j), handle = JointHandle(j);
    // The joint being bound gets the red diamond, a pink handle and a pale red bone. Every other
    // joint gets a yellow handle and a sky-blue bone.
    const bool binding = j == g_BindJoint;
    const bool linked = g_LinkSkeleton == 1;
    if (binding)
        pen.WideFigure(kFrameLineWidth, GL_LINE_LOOP, pivot, kBindJointDiamond, kRed);
    pen.Mark(pivot, kPivotOuterMark, kPivotOuter);
    pen.Mark(pivot, kPivotInnerMark, kPivotInner);
    // A linked skeleton shows its bones wide.
    if (linked)
        g_SceneGL.LineWidth(kLinkLineWidth);
    // The wide width set just above reaches only the bone line. The handle is a point, whose size
    // Mark sets through glPointSize.
    pen.Mark(handle, kHandleMark, binding ? kPink : kYellow);
    pen.Line(pivot, handle, binding ? kPaleRed : kSky);
    if (linked) {
        // The width returns to 1 before the frame, so the frame of a linked joint is drawn thin.
        g_SceneGL.LineWidth(1.0f);
        pen.Figure(GL_LINE_LOOP, pivot, kLinkedJointFrame, kLinkFrame);
    }
}

void DrawJoints(const MarkerPen& pen)
{
    const int last = std::min(g_LastJoint, kJointCapacity - 1);
    for (g_JointIndex = 0; g_JointIndex <= last; ++g_JointIndex)
        DrawJoint(pen, g_JointIndex);
}

void DrawLightSource(const MarkerPen& pen, int i)
{
    const LightSource& light = g_LightSource[i];
    const MarkerPoint at = LightSourcePoint(light);
    // For example, a colour of 255, 128, 0 becomes 1.0, about 0.502 and 0.0.
    pen.Mark(at, kLightMark, {light.ColorR / kColorScale, light.ColorG / kColorScale, light.ColorB / kColorScale});
    // The bulb stays red whatever the light's colour.
    glPointSize(kPixelMark);
    // The point size drops to 1 just above, after Mark left it at kLightMark. Without that drop,
    // each glyph pixel would be drawn as a 5-pixel dot.
    pen.Figure(GL_POINTS, at, kBulbGlyph, kRed, kOnTop);
    pen.Figure(GL_POINTS, at, kBulbTipGlyph, kBulbTip, kOnTop);
    if (i == g_SelectedLightSource)
        pen.Figure(GL_LINE_STRIP, at, kSelectedLightFrame, kBlue, kOnTop);
}

}  // namespace

void COrtavelDlg::DrawPlacementMarkers()
{
    if (!CameraButtonDown())
        return;
    const MarkerPen pen;
    // A project shows its camera and its placed objects and nothing else.
    if (g_DocumentKind == DOC_PROJECT) {
        DrawProjectCamera(pen);
        DrawAutonomousObjectMarkers(pen);
        DrawStaticObjectMarkers(pen);
        return;
    }
    // Only a controlled object draws its own camera. The insertion point and the joints are drawn
    // for every kind of document other than a project.
    if (g_DocumentKind == DOC_CONTROLLED_OBJECT)
        DrawObjectCamera(pen);
    DrawInsertionPoint(pen);
    DrawJoints(pen);
}

void COrtavelDlg::DrawLightSources()
{
    if (!CameraButtonDown())
        return;
    const MarkerPen pen;
    // The count is a number of lights rather than a last index, so the loop stops below it. The
    // clamp keeps it within the table.
    const int count = std::min(g_LightSourceCount, kLightSourceCapacity);
    for (g_LightSourceIndex = 0; g_LightSourceIndex < count; ++g_LightSourceIndex)
        DrawLightSource(pen, g_LightSourceIndex);
}

void COrtavelDlg::DrawFlashPoint()
{
    const bool shownKind = g_DocumentKind == DOC_PROJECT || g_DocumentKind == DOC_CONTROLLED_OBJECT;
    // The flash point shows only in a project or a controlled-object document, only with the
    // camera button down, and only when the set flag is exactly 1.
    if (!shownKind || !CameraButtonDown() || g_FlashPointSet != 1)
        return;
    // The flash point is 5 pixels in a controlled-object document and 2 pixels in a project.
    const float size = g_DocumentKind == DOC_CONTROLLED_OBJECT ? kObjectFlashMark : kProjectFlashMark;
    MarkerPen().Mark(FlashPoint(), size, kGreen);
}
