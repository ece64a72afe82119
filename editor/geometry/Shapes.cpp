// The shape tool's generators: circles, balls, cylinders and rectangles. Each
// polygon goes through the ordinary point append, so it is completed,
// coloured, textured and triangulated like a drawn one. Also the shape
// tool's rubber band and the "Рисовать" commands that choose the shape.
#include "shell/InvertingOverlayDC.h"
#include "shell/PointStream.h"
#include "geometry/ShapeLimits.h"
#include "shell/OrtavelDlg.h"

#include "shell/DragPoints.h"
#include "shell/ViewTransform.h"

#include "platform/MessageBox.h"

#include <cmath>
#include <vector>

namespace {

constexpr char kStaleRingsMessage[] =
    "Кольца цилиндра уже не последние два многоугольника чертежа. Начните цилиндр заново.";


constexpr int kFullTurnDegrees = 360;
constexpr int kHalfTurnDegrees = 180;
constexpr int kSouthPoleDegrees = -90;

constexpr int kQuadCorners = 4;
constexpr int kQuadSlots = kQuadCorners + 1;  // with the closing copy
// The press point's mark: an ellipse from (x - 1, y - 1) to (x + 2, y + 2).
constexpr int kCentreMarkBefore = 1;
constexpr int kCentreMarkAfter = 2;

ModelPoint StreamPoint(int slot) { return {g_PointX[slot], g_PointY[slot], g_PointZ[slot]}; }

// The appended points must be the generator's own, not pulled to a snap
// target or bent by a fixed dimension. The free view has no plane of its
// own; a shape started there on a snap target lies in plane YX through it.
class GeneratorScope {
public:
    explicit GeneratorScope(COrtavelDlg& dlg)
        : m_Dlg(dlg), m_Snap(g_SnapActive), m_FixedMask(g_DimensionFixedMask),
          m_StartedOnSnap(g_PolygonStartedOnSnap), m_Plane(g_DrawingPlane)
    {
        g_SnapActive = 0;
        g_DimensionFixedMask = 0;
        g_PolygonStartedOnSnap = 0;
        if (g_DrawingPlane == PLANE_FREE)
            g_DrawingPlane = PLANE_YX;
    }
    ~GeneratorScope()
    {
        g_SnapActive = m_Snap;
        g_DimensionFixedMask = m_FixedMask;
        g_PolygonStartedOnSnap = m_StartedOnSnap;
        if (g_DrawingPlane == m_Plane)
            return;
        g_DrawingPlane = m_Plane;
        m_Dlg.RedrawScene();  // the redraws meanwhile saw the borrowed plane
    }
    GeneratorScope(const GeneratorScope&) = delete;
    GeneratorScope& operator=(const GeneratorScope&) = delete;

private:
    COrtavelDlg& m_Dlg;
    int m_Snap, m_FixedMask, m_StartedOnSnap, m_Plane;
};

// True when `slots` more points fit in the stream; the capacity box
// otherwise. Counts beyond the stream are passed as one past the room, so
// that a huge segment count cannot overflow the check.
bool RoomForSlots(long long slots)
{
    const long long room = DrawingPointRoom();
    return CheckDrawingPointRoom(static_cast<int>(slots > room ? room + 1 : slots));
}

// Appends one closed polygon through the ordinary append and returns the
// slot of its first point, or -1 when it did not stay in the stream (a
// refused append, or completion dropping a flat polygon).
int AppendClosedPolygon(COrtavelDlg& dlg, const std::vector<ModelPoint>& corners, bool quiet)
{
    const int before = g_PointCount;
    SetDragStart(corners[0]);
    SetDragEnd(corners[1]);
    dlg.AppendDrawingPoint();
    for (std::size_t k = 2; k < corners.size(); ++k) {
        SetDragEnd(corners[k]);
        dlg.AppendDrawingPoint();
    }
    g_ClosePolygonNow = 1;
    g_SuppressPointRedraw = quiet ? 1 : 0;
    dlg.AppendDrawingPoint();
    g_ClosePolygonNow = 0;
    g_SuppressPointRedraw = 0;
    const int made = static_cast<int>(corners.size()) + 1;
    return g_PointCount == before + made && g_PolygonInProgress == 0 ? before + 1 : -1;
}

// Points at angle a (radians) on the circle about c in the drawing plane;
// a = 0 lies above the centre on the screen and the points run clockwise.
ModelPoint CirclePoint(const ModelPoint& c, double r, double a)
{
    switch (g_DrawingPlane) {
    case PLANE_YZ: return {c.x, c.y - r * std::cos(a), c.z + r * std::sin(a)};
    case PLANE_ZX: return {c.x + r * std::sin(a), c.y, c.z - r * std::cos(a)};
    default: return {c.x + r * std::sin(a), c.y - r * std::cos(a), c.z};
    }
}

// The ball's poles lie on the Z axis through its centre, whatever the plane.
ModelPoint BallPoint(const ModelPoint& c, double r, int longitude, int latitude)
{
    const double phi = longitude * g_DegToRad;
    const double theta = latitude * g_DegToRad;
    return {c.x + r * std::cos(theta) * std::sin(phi), c.y + r * std::cos(theta) * std::cos(phi),
            c.z + r * std::sin(theta)};
}

// The number of steps of `step` whole degrees from 0 while below `range`.
int StepsBelow(int range, int step) { return (range + step - 1) / step; }

bool SameTexture(int slot) { return g_PolygonTextured[slot] == 1 && g_PolygonTexture[slot] == g_CurrentTexture; }

// Completion gives each quadrilateral of a ball or cylinder the current
// texture, shared with the first polygon that has it or uploaded once. A
// picture that cannot be read (or none chosen) leaves the quadrilateral
// untextured, and the rest of the shape is made with the texture button up,
// so the user hears of it once rather than once per quadrilateral.
class QuadTexturing {
public:
    QuadTexturing() : m_Button(g_Palette.FillTextureButton) {}
    ~QuadTexturing() { g_Palette.FillTextureButton = m_Button; }
    QuadTexturing(const QuadTexturing&) = delete;
    QuadTexturing& operator=(const QuadTexturing&) = delete;

    void Apply(int attribute)
    {
        const bool textureOn = g_Palette.FillTextureButton == BUTTON_DOWN;
        if (textureOn && SameTexture(attribute))
            return;
        g_PolygonTextured[attribute] = 0;
        if (textureOn)
            g_Palette.FillTextureButton = BUTTON_UP;
    }

private:
    int m_Button;
};

struct TexturePoint {
    double u, v;
};

// Texture coordinates of a quadrilateral's four corners and closing copy.
void SetQuadTextureCoordinates(int first, const TexturePoint (&corners)[kQuadCorners])
{
    for (int k = 0; k < kQuadSlots; ++k) {
        const TexturePoint& t = corners[k % kQuadCorners];
        g_PointTexU[first + k] = t.u;
        g_PointTexV[first + k] = t.v;
    }
}

bool Replicates()
{
    return g_TextureMapping.Replication == REPLICATE_BY_COUNT || g_TextureMapping.Replication == REPLICATE_BY_SIZE;
}

// ---------------------------------------------------------------------------
// Cylinder rings

void ForgetRings()
{
    for (CylinderRing& ring : g_CylinderRings)
        ring = CylinderRing{};
}

// The ring a circle makes while the cylinder is on its first or second stroke.
CylinderRing* RingBeingMade()
{
    if (g_ShapeKind != SHAPE_CYLINDER || g_CylinderStep < 0 || g_CylinderStep >= kCylinderRings)
        return nullptr;
    return &g_CylinderRings[g_CylinderStep];
}

int RingSlots(int segments) { return segments + 2; }

// Both rings made with one segment count, the second right after the first,
// and nothing appended or removed since.
bool RingsAreTheLastTwoPolygons()
{
    const CylinderRing& first = g_CylinderRings[0];
    const CylinderRing& second = g_CylinderRings[1];
    if (first.first < 1 || second.first < 1 || first.segments != second.segments)
        return false;
    const int slots = RingSlots(first.segments);
    return g_PolygonInProgress == 0 && second.first == first.first + slots &&
           second.first + slots - 1 == g_PointCount && g_PolygonEnd[second.first - 1] == 1 &&
           g_PolygonEnd[g_PointCount] == 1;
}

// The distance between the rings across the drawing plane.
double RingDistance(int firstRing, int secondRing)
{
    const int depth = AxesOfPlane(g_DrawingPlane).depth;
    return std::fabs(Component(StreamPoint(secondRing), depth) - Component(StreamPoint(firstRing), depth));
}

// The texture step along the circumference; replication by size sets the
// mapping's counts from the cylinder's girth and height.
double CylinderTextureStep(int segments, int firstRing)
{
    TextureMapping& mapping = g_TextureMapping;
    if (!Replicates())
        return 1.0 / segments;
    if (mapping.Replication == REPLICATE_BY_SIZE) {
        if (mapping.BlockWidth != 0.0)
            mapping.CountAcross = std::fabs(2.0 * g_CylinderRadius1 * kPi / mapping.BlockWidth);
        if (mapping.BlockHeight != 0.0)
            mapping.CountDown =
                std::fabs(RingDistance(firstRing, firstRing + RingSlots(segments)) / mapping.BlockHeight);
    }
    return mapping.CountAcross / segments;
}

}  // namespace

// ---------------------------------------------------------------------------
// Menu commands

void COrtavelDlg::OnDrawCircle() { g_ShapeKind = SHAPE_CIRCLE; }
void COrtavelDlg::OnDrawBall() { g_ShapeKind = SHAPE_BALL; }
void COrtavelDlg::OnDrawCylinder() { g_ShapeKind = SHAPE_CYLINDER; }
void COrtavelDlg::OnDrawRectangle() { g_ShapeKind = SHAPE_RECTANGLE; }

// ---------------------------------------------------------------------------
// Rubber band

double ShapeDragRadius(double x, double y) { return std::hypot(x - g_LastPointScreenX, y - g_LastPointScreenY); }

void COrtavelDlg::DrawShapeRubberBand()
{
    // The cylinder's third stroke only joins the rings.
    if (g_CylinderStep == 2)
        return;
    InvertingOverlayDC dc(*this);
    dc.SelectStockObject(NULL_BRUSH);
    const double px = g_LastPointScreenX;
    const double py = g_LastPointScreenY;
    if (g_ShapeKind == SHAPE_RECTANGLE) {
        dc.Rectangle(OverlayPixel(px), OverlayPixel(py), OverlayPixel(g_OverlayMouseX), OverlayPixel(g_OverlayMouseY));
        return;
    }
    const int x = OverlayPixel(px);
    const int y = OverlayPixel(py);
    dc.Ellipse(x - kCentreMarkBefore, y - kCentreMarkBefore, x + kCentreMarkAfter, y + kCentreMarkAfter);
    const double r = ShapeDragRadius(g_OverlayMouseX, g_OverlayMouseY);
    dc.Ellipse(OverlayPixel(px - r), OverlayPixel(py - r), OverlayPixel(px + r), OverlayPixel(py + r));
}

// ---------------------------------------------------------------------------
// Generators

void COrtavelDlg::GenerateCircle()
{
    CylinderRing* ring = RingBeingMade();
    if (ring && g_CylinderStep == 0)
        ForgetRings();
    if (ring)
        *ring = CylinderRing{};
    const int n = g_ShapeSegments;
    if (n < kMinCircleSegments) {
        MessageBox(kCircleTooFewMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    if (!RoomForSlots(static_cast<long long>(n) + 2))
        return;
    GeneratorScope scope(*this);
    const double r = g_ShapeRadius;
    const ModelPoint centre = DragStart();
    const double step = kFullTurnDegrees * g_DegToRad / n;
    // N + 1 points: the last, at the full turn, lies on the first.
    std::vector<ModelPoint> points;
    points.reserve(n + 1);
    for (int k = 0; k <= n; ++k)
        points.push_back(CirclePoint(centre, r, k * step));
    const int first = AppendClosedPolygon(*this, points, false);
    SetDragStart(points.front());
    SetDragEnd(centre);
    if (ring && first > 0)
        *ring = CylinderRing{first, n};
}

void COrtavelDlg::GenerateBall()
{
    const int n = g_ShapeSegments;
    if (n < kMinBallSegments || n > kMaxBallSegments) {
        MessageBox(n < kMinBallSegments ? kBallTooFewMessage : kBallTooManyMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    const int longitudeStep = kFullTurnDegrees / n;
    const int latitudeStep = kHalfTurnDegrees / n;
    const int bands = StepsBelow(kFullTurnDegrees, longitudeStep);
    const int rows = StepsBelow(kHalfTurnDegrees, latitudeStep);
    if (!RoomForSlots(static_cast<long long>(bands) * rows * kQuadSlots))
        return;
    GeneratorScope scope(*this);
    const double r = g_ShapeRadius;
    const ModelPoint centre = DragStart();
    const ModelPoint end = DragEnd();
    const double du = 1.0 / bands;
    const double dv = 1.0 / rows;
    // v runs on across the bands; with replication the lower edge is the count.
    QuadTexturing texturing;
    double u = 0.0;
    double v = 0.0;
    for (int phi = 0; phi < kFullTurnDegrees; phi += longitudeStep, u += du) {
        for (int theta = kSouthPoleDegrees; theta < kSouthPoleDegrees + kHalfTurnDegrees;
             theta += latitudeStep, v -= dv) {
            const std::vector<ModelPoint> corners = {
                BallPoint(centre, r, phi, theta), BallPoint(centre, r, phi + longitudeStep, theta),
                BallPoint(centre, r, phi + longitudeStep, theta + latitudeStep),
                BallPoint(centre, r, phi, theta + latitudeStep)};
            const int first = AppendClosedPolygon(*this, corners, true);
            if (first < 0)
                continue;
            texturing.Apply(first - 1);
            const double lower = Replicates() ? g_TextureMapping.CountDown : v;
            SetQuadTextureCoordinates(first, {{u, v + dv}, {u + du, v + dv}, {u + du, lower}, {u, lower}});
        }
    }
    SetDragStart(centre);
    SetDragEnd(end);
    RedrawScene();
}

void COrtavelDlg::GenerateCylinderSides()
{
    if (!RingsAreTheLastTwoPolygons()) {
        const bool bothMade = g_CylinderRings[0].first > 0 && g_CylinderRings[1].first > 0;
        g_CylinderStep = 0;
        ForgetRings();
        // A ring the generator refused has had its box already.
        if (bothMade)
            MessageBox(kStaleRingsMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    const int n = g_CylinderRings[0].segments;
    const int b = g_CylinderRings[0].first;
    if (!RoomForSlots(static_cast<long long>(n) * kQuadSlots))
        return;
    GeneratorScope scope(*this);
    const ModelPoint start = DragStart();
    const ModelPoint end = DragEnd();
    const int across = RingSlots(n);  // from a ring point to its partner on the second ring
    const double du = CylinderTextureStep(n, b);
    const double lower = Replicates() ? g_TextureMapping.CountDown : 1.0;
    QuadTexturing texturing;
    double u = 1.0;
    for (int k = b; k < b + n; ++k) {
        u -= du;
        const std::vector<ModelPoint> corners = {StreamPoint(k), StreamPoint(k + 1), StreamPoint(k + across + 1),
                                                 StreamPoint(k + across)};
        const int first = AppendClosedPolygon(*this, corners, true);
        if (first < 0)
            continue;
        texturing.Apply(first - 1);
        SetQuadTextureCoordinates(first, {{u + du, 0.0}, {u, 0.0}, {u, lower}, {u + du, lower}});
    }
    g_CylinderStep = 0;
    ForgetRings();
    SetDragStart(start);
    SetDragEnd(end);
    RedrawScene();
}

void COrtavelDlg::GenerateRectangle()
{
    if (!RoomForSlots(kQuadSlots))
        return;
    GeneratorScope scope(*this);
    const ModelPoint s = DragStart();
    const ModelPoint e = DragEnd();
    std::vector<ModelPoint> corners;
    switch (g_DrawingPlane) {
    case PLANE_YZ: corners = {s, {s.x, s.y, e.z}, {s.x, e.y, e.z}, {s.x, e.y, s.z}}; break;
    case PLANE_ZX: corners = {s, {e.x, s.y, s.z}, {e.x, s.y, e.z}, {s.x, s.y, e.z}}; break;
    default: corners = {s, {e.x, s.y, s.z}, {e.x, e.y, s.z}, {s.x, e.y, s.z}}; break;
    }
    AppendClosedPolygon(*this, corners, false);
    SetDragStart(s);
    SetDragEnd(e);
}
