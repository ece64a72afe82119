// The view transform's arithmetic shared by the view, navigation and
// projection code and every tool: the turn of a point about a pivot, the
// screen-offset rule, zoom and pan, and every mapping between window and
// model. The main window's members that walk the scene with them are
// declared in OrtavelDlg.h.
#pragma once

#include "platform/Types.h"

constexpr double kMinZoom = 0.01;
constexpr double kMaxZoom = 100.0;

// A point of the model, and a window point kept to fractions of a pixel.
struct ModelPoint {
    double x = 0.0, y = 0.0, z = 0.0;
};
struct ScreenPoint {
    double x = 0.0, y = 0.0;
};

// Model axes by number, for tables that say which axis goes where.
constexpr int kAxisX = 0;
constexpr int kAxisY = 1;
constexpr int kAxisZ = 2;

double& Component(ModelPoint& p, int axis);
double Component(const ModelPoint& p, int axis);

// The model axes a drawing plane shows along the window's x (across), along
// its y (down) and into the screen (depth). The free view has no plane of
// its own; it is given the axes of plane YX.
struct PlaneAxes {
    int across, down, depth;
};
PlaneAxes AxesOfPlane(int plane);

// The view angles of the preset of `plane` (PLANE_YX, PLANE_YZ or PLANE_ZX).
void SetPlaneAngles(int plane);
// The screen pan of the preset of `plane`, from the model pan.
void SetPlaneScreenPan(int plane);
// The view of the preset of `plane`: g_DrawingPlane, the view angles, the
// screen pan and the screen offsets, without re-projecting anything.
void SetPlaneView(int plane);

// The coordinate origin's value on the depth axis of `plane`.
double OriginDepth(int plane);

// The screen <-> model transform of the drawing planes, for the renderer and
// every tool: where a window point lies on a drawing plane, with pan, zoom
// and screen offsets, and where a model point of the plane shows. `depth` is
// the model point's coordinate along the plane's depth axis. The free view is
// no drawing plane: its tools take their points from snap targets, and here
// it is read as plane YX.
ModelPoint ScreenToPlane(int plane, ScreenPoint pixel, double depth);
ModelPoint ScreenToPlane(ScreenPoint pixel, double depth);  // on g_DrawingPlane
ModelPoint ScreenToPlane(CPoint pixel);                     // on g_DrawingPlane at the origin's depth
ScreenPoint PlaneToScreen(const ModelPoint& p);             // on g_DrawingPlane
// Where a model point lies in the flat coordinates of `plane`'s view, the
// ones the window shows by zoom, screen offset and pan alone (as the copier
// texture's rectangle is given): an axis the preset turns onto the screen
// lies about the view centre there.
ScreenPoint PlaneToFlat(int plane, const ModelPoint& p);

// A view rotation (yaw about the vertical axis first, then pitch about the
// horizontal one) about a pivot. Applied to an entity it rewrites the
// entity's view offsets d so that it is displayed at P - d, the turned point.
class ViewTurn {
public:
    ViewTurn(double pivotX, double pivotY, double pivotZ, double yaw, double pitch);

    // d := P - (pivot + turn(P - pivot)): the offsets from the model point.
    void FromModel(double x, double y, double z, double& dx, double& dy, double& dz) const;
    // d := P - (pivot + turn(P - d - pivot)): the displayed point turned further.
    void Further(double x, double y, double z, double& dx, double& dy, double& dz) const;

    // Equal turns give every point the same offsets.
    bool operator==(const ViewTurn&) const = default;

private:
    void TurnToOffsets(double x, double y, double z, double shownX, double shownY, double shownZ, double& dx,
                       double& dy, double& dz) const;

    double m_PivotX, m_PivotY, m_PivotZ;
    double m_CosYaw, m_SinYaw, m_CosPitch, m_SinPitch;
};

// The turn of the current view angles about the view centre.
ViewTurn CurrentViewTurn();

// g_ScreenOffsetX/Y from g_Zoom and the screen pan, so that the displayed
// point (Cx - pan x, Cy - pan y) stays at the view centre and zooming scales
// about it. The export lays the model out at its own scale in place of the
// zoom, about the same centre.
void UpdateScreenOffsets();
void UpdateScreenOffsets(double scale);

// Where a model point with its view offsets shows in the client area: the
// displayed point times the scale (the zoom), plus the screen offset and the
// pan; depth has neither offset nor pan. The rule is read from the view when
// made, so that a loop over a whole stream can keep it in registers.
struct WindowRule {
    double scale, offsetX, offsetY, panX, panY;

    double X(double x, double dx) const { return (x - dx) * scale + offsetX + panX; }
    double Y(double y, double dy) const { return (y - dy) * scale + offsetY + panY; }
    double Depth(double z, double dz) const { return (z - dz) * scale; }

    // The inverse: the model x (y) whose point, with view offset dx (dy),
    // shows at client x (y).
    double ModelX(double clientX, double dx) const { return (clientX - panX - offsetX) / scale + dx; }
    double ModelY(double clientY, double dy) const { return (clientY - panY - offsetY) / scale + dy; }
};
WindowRule CurrentWindowRule();              // at the zoom
WindowRule CurrentWindowRule(double scale);  // at `scale` in place of the zoom

// The same rule in the viewport's pixels, as the renderer sends its vertices:
// the viewport starts at the drawing area, its y shifted the other way.
struct ViewportRule {
    WindowRule window;
    double shiftX, shiftY;

    double ViewportX(double clientX) const { return clientX - shiftX; }
    double ViewportY(double clientY) const { return clientY + shiftY; }
    double X(double x, double dx) const { return ViewportX(window.X(x, dx)); }
    double Y(double y, double dy) const { return ViewportY(window.Y(y, dy)); }
    double Depth(double z, double dz) const { return window.Depth(z, dz); }
};
ViewportRule CurrentViewportRule();

// Client position of a model point with its offsets by the current rule
// (without the viewport shift).
double ScreenX(double x, double dx);
double ScreenY(double y, double dy);
double ScreenDepth(double z, double dz);

// The one hit test of a drawn point: the model point (x, y) with view offsets
// (dx, dy) is under the mouse when its client position, truncated to whole
// pixels as it is drawn, lies less than the tolerance from the mouse on both
// axes.
constexpr double kPointHitTolerance = 10.0;
bool PointUnderMouse(double x, double y, double dx, double dy, double mouseX, double mouseY);

// Where the model's zero, without view offsets, shows in the client area: the
// screen offset plus the pan on each axis.
ScreenPoint ScreenOrigin();
// The displayed point shown at the view centre, which zooming keeps there:
// (Cx - pan x, Cy - pan y, Cz).
ModelPoint ShownAtViewCentre();

// A length at the zoom: window pixels in model units, and back.
double PixelsToModel(double pixels);
double ModelToPixels(double length);
// True while the view shows the model smaller than its own units.
bool ZoomedOut();

// The zoom, kept within kMinZoom..kMaxZoom, with the screen offsets that
// keep the view centre in place; a NaN ends at the lower limit.
void SetZoom(double zoom);
void ZoomBy(double factor);
// The zoom of a vertical drag of `pixels`, upward positive.
void ZoomByVerticalDrag(double pixels);
// A pan by (dx, dy) displayed model units, by the drawing plane: each plane
// moves the model pans of the two axes it shows; the free view moves all
// three.
void PanBy(double dx, double dy);

// The zoom and screen offsets, which a picture taken at a scale of its own
// (the label's) changes and puts back.
struct ViewScale {
    double zoom, offsetX, offsetY;
};
ViewScale CurrentViewScale();
void RestoreViewScale(const ViewScale& kept);
// Zooms, about the view centre, so that what spans `extent` pixels spans
// `size`; no limit applies, as the picture is put back after.
void ZoomExtentTo(double extent, double size);
// Moves the whole drawing by (dx, dy) pixels through the screen offsets.
void ShiftScreenOffsets(double dx, double dy);

// Client x mirrored about the view centre: the runtime's x runs the other way.
double MirroredAboutViewCentre(double clientX);
// A client point relative to the view centre.
ScreenPoint FromViewCentre(const ScreenPoint& client);

// Where a turn starts: from the model points (offsets computed afresh) or
// from the displayed points (the view turned further, as an orbit step does).
enum class TurnFrom { Model, Displayed };

// The origin marker's offsets by the turn.
void UpdateOriginMarkerOffsets(const ViewTurn& turn, TurnFrom from);
// The offsets of every other entity group, in the order the view always
// visits them: drawing points, flash point (while set), boxes of view, snap
// points, movable editor lamps (each light position re-sent), camera,
// insertion point, object camera, the embedded objects' points, their
// placements, joints, motion bounds and light sources.
void UpdateEntityGroupOffsets(const ViewTurn& turn, TurnFrom from);
// How many times UpdateEntityGroupOffsets has run: besides through the
// model, what a document writes of its entities' offsets changes only then.
unsigned long long EntityOffsetTurns();

// The static objects' points are most of a project and most commands leave
// them alone, so a turn from the model recomputes their offsets only when it
// differs from the turn they were last computed for, or for an object whose
// points or offsets were written since. Whoever writes them other than
// through these updates marks them here.
void MarkStaticOffsetsStale(int object);
void MarkAllStaticOffsetsStale();

// GL_POSITION of editor lamp i (GL_LIGHT0 + i) by the screen rule.
void SendEditorLampPosition(int lamp);

// The perspective mirror's centre := the current view centre. For a document
// that was saved in the perspective projection and opened in it.
void RememberMirrorCentre();
