// Placing the objects embedded in a project. An inserted object arrives in
// its own document's coordinates; it is turned to its heading in the
// project, its reference point is moved onto its target and it is scaled by
// its size coefficient. After a handle drag the same family makes its points
// follow the moved pair. Every operation ends alike: an open polygon is
// closed and the view returns to plane ZX.
#include "shell/PlacementPairs.h"
#include "shell/OrtavelDlg.h"
#include "shell/ViewTransform.h"

#include <vector>

namespace {

std::vector<PointSlot> Both(const PairSlots& pair) { return {pair.position, pair.direction}; }

PointSlot FlashPoint()
{
    return {&g_FlashPointX, &g_FlashPointY, &g_FlashPointZ, &g_FlashPointOffsetX, &g_FlashPointOffsetY,
            &g_FlashPointOffsetZ};
}

// The saved position has no offsets of its own; the turn needs somewhere to
// put them.
double s_HandleStartOffset[3];

PointSlot HandleStart()
{
    return {&g_HandleStartX, &g_HandleStartY, &g_HandleStartZ, &s_HandleStartOffset[0], &s_HandleStartOffset[1],
            &s_HandleStartOffset[2]};
}

ModelPoint At(const PointSlot& p) { return {*p.x, *p.y, *p.z}; }

enum class ObjectKind { Controlled, Autonomous, Static };

// Visits the object's points 1..n on the loop cursor of its kind.
template <class Visit>
void ForEachObjectPoint(ObjectKind kind, int object, Visit visit)
{
    switch (kind) {
    case ObjectKind::Controlled:
        for (g_ControlledPointIndex = 1; g_ControlledPointIndex <= g_ControlledPointCount; ++g_ControlledPointIndex) {
            const int p = g_ControlledPointIndex;
            visit(PointSlot{&g_ControlledPointX[p], &g_ControlledPointY[p], &g_ControlledPointZ[p],
                              &g_ControlledPointOffsetX[p], &g_ControlledPointOffsetY[p],
                              &g_ControlledPointOffsetZ[p]});
        }
        break;
    case ObjectKind::Autonomous:
        for (g_AutonomousPointIndex = 1; g_AutonomousPointIndex <= g_AutonomousPointCount[object];
             ++g_AutonomousPointIndex) {
            const int p = g_AutonomousPointIndex;
            visit(PointSlot{&g_AutonomousPointX[p][object], &g_AutonomousPointY[p][object],
                              &g_AutonomousPointZ[p][object], &g_AutonomousPointOffsetX[p][object],
                              &g_AutonomousPointOffsetY[p][object], &g_AutonomousPointOffsetZ[p][object]});
        }
        break;
    case ObjectKind::Static:
        for (g_ObjectPointIndex = 1; g_ObjectPointIndex <= g_StaticPointCount[object]; ++g_ObjectPointIndex) {
            const int p = g_ObjectPointIndex;
            visit(PointSlot{&g_StaticPointX[p][object], &g_StaticPointY[p][object], &g_StaticPointZ[p][object],
                              &g_StaticPointOffsetX[p][object], &g_StaticPointOffsetY[p][object],
                              &g_StaticPointOffsetZ[p][object]});
        }
        break;
    }
}

// One member of the family: the object, the angle of its turn, the points
// turned after its own, the reference point that the move puts on the
// target, the points moved with its own, and the scaling.
struct Placement {
    ObjectKind kind;
    int object;
    double turnDegrees;
    std::vector<PointSlot> turned;  // after the object's points, in this order
    PointSlot reference;            // read after the turn
    ModelPoint target;
    std::vector<PointSlot> moved;   // besides the object's points
    double scale = 1.0;
    std::vector<PointSlot> scaled;  // besides the object's points
};

// The turn bakes the view rotation of yaw phi about the view centre into the
// coordinates: the point takes its displayed place and keeps no offsets.
void Turn(const ViewTurn& turn, const PointSlot& p)
{
    turn.FromModel(*p.x, *p.y, *p.z, *p.dx, *p.dy, *p.dz);
    *p.x -= *p.dx;
    *p.y -= *p.dy;
    *p.z -= *p.dz;
    *p.dx = *p.dy = *p.dz = 0.0;
}

void Shift(const PointSlot& p, const ModelPoint& d)
{
    *p.x -= d.x;
    *p.y -= d.y;
    *p.z -= d.z;
}

void ScaleAbout(const PointSlot& p, const ModelPoint& anchor, double k)
{
    *p.x = anchor.x - (anchor.x - *p.x) * k;
    *p.y = anchor.y - (anchor.y - *p.y) * k;
    *p.z = anchor.z - (anchor.z - *p.z) * k;
}

void Apply(const Placement& placement)
{
    if (placement.kind == ObjectKind::Static)
        MarkStaticOffsetsStale(placement.object);
    const ViewTurn turn(g_ViewCenterX, g_ViewCenterY, g_ViewCenterZ, placement.turnDegrees * g_DegToRad, 0.0);
    ForEachObjectPoint(placement.kind, placement.object, [&](const PointSlot& p) { Turn(turn, p); });
    for (const PointSlot& p : placement.turned)
        Turn(turn, p);

    const ModelPoint reference = At(placement.reference);
    const ModelPoint d{reference.x - placement.target.x, reference.y - placement.target.y,
                       reference.z - placement.target.z};
    ForEachObjectPoint(placement.kind, placement.object, [&](const PointSlot& p) { Shift(p, d); });
    for (const PointSlot& p : placement.moved)
        Shift(p, d);

    if (placement.scale == 1.0)
        return;
    ForEachObjectPoint(placement.kind, placement.object,
                       [&](const PointSlot& p) { ScaleAbout(p, placement.target, placement.scale); });
    for (const PointSlot& p : placement.scaled)
        ScaleAbout(p, placement.target, placement.scale);
}

std::vector<PointSlot> Joined(std::vector<PointSlot> a, const std::vector<PointSlot>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ModelPoint CameraPosition()
{
    return {g_CameraX[kPlacementPosition], g_CameraY[kPlacementPosition], g_CameraZ[kPlacementPosition]};
}

ModelPoint OriginMarker() { return {g_OriginMarkerX, g_OriginMarkerY, g_OriginMarkerZ}; }

// The controlled object stands on the camera and turns with its heading.
Placement ControlledPlacement(bool inserted)
{
    const std::vector<PointSlot> insertion = Both(InsertionPair());
    const std::vector<PointSlot> objectCamera = Both(ObjectCameraPair());
    Placement p{ObjectKind::Controlled, 0, g_CameraHeading - g_InsertionHeading, {}, insertion[0],
                CameraPosition(), {}, 1.0, {}};
    // The object camera keeps its place after a drag of the project camera.
    if (inserted) {
        p.turned = Joined(Joined(insertion, objectCamera), {FlashPoint()});
        p.moved = Joined(Joined(objectCamera, {FlashPoint()}), insertion);
        p.scale = g_ControlledSizeCoefficient;
        p.scaled = Joined(objectCamera, {FlashPoint()});
    } else {
        p.turned = Joined(insertion, {FlashPoint()});
        p.moved = Joined({FlashPoint()}, insertion);
    }
    return p;
}

// A newly inserted autonomous or static object stands on the origin marker
// facing heading 0; its own heading is spent on its points.
Placement InsertedPlacement(ObjectKind kind, int object, double heading, const PairSlots& pair, double scale)
{
    return {kind, object, -heading, Both(pair), pair.position, OriginMarker(), Both(pair), scale, {}};
}

// After a drag the points turn by the change of heading since the press and
// keep their place relative to the position point.
Placement DraggedPlacement(ObjectKind kind, int object, double heading, const ModelPoint& position)
{
    return {kind, object, heading - g_HandleStartHeading, {HandleStart()}, HandleStart(), position, {}, 1.0, {}};
}

}  // namespace

// ---------------------------------------------------------------------------
// The common tail

namespace {

void FinishPlacement(COrtavelDlg& dlg)
{
    dlg.CloseOpenPolygonAnnounced(g_DrawingPlane != PLANE_ZX);
    g_HighlightButton = PALETTE_NONE;
    g_PrevHighlightButton = PALETTE_NONE;
    dlg.ApplyPlanePreset(PLANE_ZX);
}

}  // namespace

void COrtavelDlg::FinishObjectPlacement() { FinishPlacement(*this); }

// ---------------------------------------------------------------------------
// The family

void COrtavelDlg::PlaceInsertedControlledObject()
{
    g_ControlledHeadingOffset = g_InsertionHeading;
    Apply(ControlledPlacement(true));
    FinishPlacement(*this);
    g_InsertionHeading = g_CameraHeading;
}

void COrtavelDlg::UpdateControlledPlacement()
{
    Apply(ControlledPlacement(false));
    FinishPlacement(*this);
    g_InsertionHeading = g_CameraHeading;
}

void COrtavelDlg::PlaceInsertedAutonomousObject()
{
    const int a = g_LastAutonomousObject;
    Apply(InsertedPlacement(ObjectKind::Autonomous, a, g_AutonomousInsertHeading[a], AutonomousPair(a),
                            g_AutonomousSizeCoefficient[a]));
    FinishPlacement(*this);
    g_AutonomousHeading[a] = 0.0;
}

void COrtavelDlg::UpdateAutonomousPlacement()
{
    const int a = g_HandleOwner;
    Apply(DraggedPlacement(ObjectKind::Autonomous, a, g_AutonomousHeading[a],
                           {g_AutonomousPositionX[a], g_AutonomousPositionY[a], g_AutonomousPositionZ[a]}));
    FinishPlacement(*this);
}

void COrtavelDlg::PlaceInsertedStaticObject()
{
    const int s = g_LastStaticObject;
    Apply(InsertedPlacement(ObjectKind::Static, s, g_StaticYaw[s], StaticPair(s), g_StaticSizeCoefficient[s]));
    FinishPlacement(*this);
    g_StaticYaw[s] = 0.0;
}

void COrtavelDlg::UpdateStaticPlacement()
{
    const int s = g_HandleStaticObject;
    Apply(DraggedPlacement(ObjectKind::Static, s, g_StaticYaw[s],
                           {g_StaticPositionX[s], g_StaticPositionY[s], g_StaticPositionZ[s]}));
    FinishPlacement(*this);
}
