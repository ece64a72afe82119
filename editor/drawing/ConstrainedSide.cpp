// The end point of a constrained polygon side in the drawing planes and in
// the free view, and the third angle of a side with two locked angles.
#include "drawing/ConstrainedSide.h"

#include "drawing/DimensionFieldInput.h"
#include "shell/OrtavelDlg.h"
#include "shell/PalettePainting.h"
#include "shell/ViewTransform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLengthField = 1;
constexpr int kFirstAngleField = 2;

// Field 2 (to XZ) fixes Y, field 3 (to YZ) fixes X, field 4 (to XY) fixes Z.
int AngleFieldOfAxis(int axis)
{
    constexpr int kFieldOfAxis[] = {3, 2, 4};
    return kFieldOfAxis[axis];
}

int AxisOfAngleField(int field)
{
    constexpr int kAxisOfField[] = {kAxisY, kAxisX, kAxisZ};  // fields 2, 3, 4
    return kAxisOfField[field - kFirstAngleField];
}

bool FieldLocked(int lockCode, int field)
{
    constexpr int kDigitOfField[] = {0, 1000, 100, 10, 1};
    return lockCode / kDigitOfField[field] % 10 != 0;
}

double Norm(const SideVector& d) { return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]); }

// |asin(|component| / length)| in degrees; 0 for a side of no length.
double AngleToPlane(double component, double length)
{
    if (length == 0.0)
        return 0.0;
    const double ratio = std::min(std::abs(component) / std::abs(length), 1.0);
    return std::asin(ratio) / g_DegToRad;
}

// A cursor level with the start counts as right of it and as above it.
double HorizontalSign(double delta) { return delta >= 0.0 ? 1.0 : -1.0; }
double VerticalSign(double delta) { return delta > 0.0 ? 1.0 : -1.0; }

struct SideCase {
    PlaneAxes axes;
    SideVector delta;  // cursor - start
    double length;
    double signAcross, signDown;
    double planeDistance;  // distance from start to cursor within the plane
};

double SignOfAxis(const SideCase& c, int axis) { return axis == c.axes.across ? c.signAcross : c.signDown; }

void ShowDirectionAngles(const SideVector& direction, double length, ConstrainedSide& side)
{
    for (int axis = kAxisX; axis <= kAxisZ; ++axis)
        side.fields[AngleFieldOfAxis(axis)] = AngleToPlane(direction[axis], length);
}

// The cursor's direction in space, its depth difference included.
SideVector LengthOnlySide(const SideCase& c, ConstrainedSide& side)
{
    const double distance = Norm(c.delta);
    if (distance == 0.0) {
        side.defined = false;
        ShowDirectionAngles({}, 0.0, side);
        return {};
    }
    ShowDirectionAngles(c.delta, distance, side);
    SideVector d{};
    for (int axis = kAxisX; axis <= kAxisZ; ++axis)
        d[axis] = c.length * c.delta[axis] / distance;
    return d;
}

// The locked angle fixes one component; the cursor chooses how much of the
// remainder stays in the plane, and what is left goes into the depth.
SideVector OneAngleSide(const SideCase& c, int lockedField, const SideFields& fields, ConstrainedSide& side)
{
    const int axis = AxisOfAngleField(lockedField);
    const double angle = fields[lockedField] * g_DegToRad;
    const double remainder = c.length * std::cos(angle);
    SideVector d{};
    if (axis == c.axes.depth) {
        if (c.planeDistance == 0.0) {
            side.defined = false;
            return {};
        }
        side.depth = std::abs(c.length * std::sin(angle));
        d[c.axes.across] = remainder * c.delta[c.axes.across] / c.planeDistance;
        d[c.axes.down] = remainder * c.delta[c.axes.down] / c.planeDistance;
        d[c.axes.depth] = c.delta[c.axes.depth] >= 0.0 ? side.depth : -side.depth;
    } else {
        const int other = axis == c.axes.across ? c.axes.down : c.axes.across;
        const double inPlane = std::min(std::abs(c.delta[other]), remainder);
        d[axis] = SignOfAxis(c, axis) * c.length * std::sin(angle);
        d[other] = SignOfAxis(c, other) * inPlane;
        side.depth = std::sqrt(std::max(0.0, remainder * remainder - inPlane * inPlane));
        d[c.axes.depth] = side.depth;
    }
    for (int other = kAxisX; other <= kAxisZ; ++other)
        if (AngleFieldOfAxis(other) != lockedField)
            side.fields[AngleFieldOfAxis(other)] = AngleToPlane(d[other], c.length);
    return d;
}

// Every component's size is fixed; the cursor gives the in-plane signs and
// the depth part is provisionally positive until the slope is asked.
SideVector TwoAngleSide(const SideCase& c, const SideFields& fields, ConstrainedSide& side)
{
    SideVector d{};
    for (int axis = kAxisX; axis <= kAxisZ; ++axis)
        d[axis] = std::abs(c.length * std::sin(fields[AngleFieldOfAxis(axis)] * g_DegToRad));
    d[c.axes.across] *= c.signAcross;
    d[c.axes.down] *= c.signDown;
    side.depth = d[c.axes.depth];
    return d;
}

int LockedAngleCount(int lockCode)
{
    int count = 0;
    for (int field = kFirstAngleField; field <= kDimensionFieldCount; ++field)
        count += FieldLocked(lockCode, field) ? 1 : 0;
    return count;
}

int FirstLockedAngle(int lockCode)
{
    for (int field = kFirstAngleField; field <= kDimensionFieldCount; ++field)
        if (FieldLocked(lockCode, field))
            return field;
    return 0;
}

}  // namespace

ConstrainedSide ComputeSideEnd(int plane, int lockCode, const SideFields& fields, const SideVector& start,
                               const SideVector& cursor)
{
    ConstrainedSide side;
    side.fields = fields;
    SideCase c;
    c.axes = AxesOfPlane(plane);
    for (int axis = kAxisX; axis <= kAxisZ; ++axis)
        c.delta[axis] = cursor[axis] - start[axis];
    c.signAcross = HorizontalSign(c.delta[c.axes.across]);
    c.signDown = VerticalSign(c.delta[c.axes.down]);
    c.planeDistance = std::hypot(c.delta[c.axes.across], c.delta[c.axes.down]);
    c.length = FieldLocked(lockCode, kLengthField) ? fields[kLengthField] : c.planeDistance;
    side.fields[kLengthField] = c.length;

    SideVector d{};
    switch (LockedAngleCount(lockCode)) {
    case 0: d = LengthOnlySide(c, side); break;
    case 1: d = OneAngleSide(c, FirstLockedAngle(lockCode), fields, side); break;
    default: d = TwoAngleSide(c, fields, side); break;
    }
    for (int axis = kAxisX; axis <= kAxisZ; ++axis)
        side.end[axis] = start[axis] + d[axis];
    return side;
}

FreeViewSide ComputeFreeViewSideEnd(double length, const SideVector& start, const SideVector& startOffsets,
                                    const SideVector& cursor, const SideVector& cursorOffsets)
{
    FreeViewSide side;
    SideVector delta{}, shownStart{}, shownDelta{};
    for (int axis = kAxisX; axis <= kAxisZ; ++axis) {
        delta[axis] = cursor[axis] - start[axis];
        shownStart[axis] = start[axis] - startOffsets[axis];
        shownDelta[axis] = cursor[axis] - cursorOffsets[axis] - shownStart[axis];
    }
    const double distance = Norm(delta);
    if (distance == 0.0) {
        side.defined = false;
        side.end = start;
        side.endOffsets = startOffsets;
        return side;
    }
    const double shownDistance = Norm(shownDelta);
    for (int axis = kAxisX; axis <= kAxisZ; ++axis) {
        side.end[axis] = start[axis] + length * delta[axis] / distance;
        // A side straight along the line of sight is shown where it starts.
        const double shownEnd =
            shownStart[axis] + (shownDistance == 0.0 ? 0.0 : length * shownDelta[axis] / shownDistance);
        side.endOffsets[axis] = side.end[axis] - shownEnd;
        side.angles[AngleFieldOfAxis(axis) - kFirstAngleField] = AngleToPlane(delta[axis], distance);
    }
    return side;
}

bool SideAngleInRange(double degrees) { return degrees >= 0.0 && degrees <= kRightAngle; }

double ThirdSideAngle(double p, double q)
{
    if (p + q == kRightAngle)
        return 0.0;
    const double sinP = std::sin(p * g_DegToRad);
    const double sinQ = std::sin(q * g_DegToRad);
    const double cosine = std::min(std::sqrt(sinP * sinP + sinQ * sinQ), 1.0);
    return std::acos(cosine) / g_DegToRad;
}

AnglePair LockedAnglePair(int lockCode)
{
    switch (lockCode % kLengthLockCode) {
    case 11: return {true, 3, 4, 2};
    case 101: return {true, 2, 4, 3};
    case 110: return {true, 2, 3, 4};
    default: return {};
    }
}

// The main window's side of it: inputs from the drag state and the panel,
// outputs into the drag state, the panel and the rubber band.

namespace {

constexpr const char* kAngleSumMessage =
    "Сумма углов к двум плоскостям не может быть более 90 градусов.\nВведите другие значения углов.";
constexpr const char* kAngleRangeMessage =
    "Угол к плоскости не может быть меньше 0 и больше 90 градусов.\nВведите другое значение угла.";
constexpr const char* kSideEndTooFarMessage =
    "Конец стороны выходит за пределы чертежа.\nКоординаты точек допускаются от -1000000 до 1000000.";
static_assert(kMaxModelCoordinate == 1.0e6, "the message names the drawing's range");
constexpr const char* kNoDirectionMessage =
    "Направление стороны не определено: курсор стоит на ее начальной точке.\nОтведите курсор от начальной точки.";

bool WithinDrawing(double coordinate) { return std::abs(coordinate) <= kMaxModelCoordinate; }

// False also for an end that is not finite.
bool SideEndWithinDrawing()
{
    return WithinDrawing(g_DragEndX) && WithinDrawing(g_DragEndY) && WithinDrawing(g_DragEndZ);
}

SideFields PanelFields()
{
    SideFields fields{};
    std::copy(std::begin(g_DimensionValue), std::end(g_DimensionValue), fields.begin());
    return fields;
}

void ShowOnPanel(const SideFields& fields)
{
    for (int field = kLengthField; field <= kDimensionFieldCount; ++field)
        g_DimensionValue[field] = fields[field];
}

bool SnapTargetOnSideStart()
{
    return g_SnapTargetOffsetX == g_SideStartOffsetX && g_SnapTargetOffsetY == g_SideStartOffsetY &&
           g_SnapTargetOffsetZ == g_SideStartOffsetZ;
}

bool SnapTargetOnFirstPoint()
{
    return g_SnapTargetX == g_PolygonFirstX && g_SnapTargetY == g_PolygonFirstY && g_SnapTargetZ == g_PolygonFirstZ;
}

// Closing the polygon: the end is exactly its first point.
void EndSideOnFirstPoint()
{
    g_DragEndX = g_PolygonFirstX;
    g_DragEndY = g_PolygonFirstY;
    g_DragEndZ = g_PolygonFirstZ;
    g_SideEndOffsetX = g_SnapTargetOffsetX;
    g_SideEndOffsetY = g_SnapTargetOffsetY;
    g_SideEndOffsetZ = g_SnapTargetOffsetZ;
    g_SideEndDefined = 1;
}

void ApplyFreeViewLength()
{
    const FreeViewSide side =
        ComputeFreeViewSideEnd(g_DimensionValue[kLengthField], {g_DragStartX, g_DragStartY, g_DragStartZ},
                               {g_SideStartOffsetX, g_SideStartOffsetY, g_SideStartOffsetZ},
                               {g_CursorWorldX, g_CursorWorldY, g_CursorWorldZ},
                               {g_CursorWorldOffsetX, g_CursorWorldOffsetY, g_CursorWorldOffsetZ});
    g_DragEndX = side.end[kAxisX];
    g_DragEndY = side.end[kAxisY];
    g_DragEndZ = side.end[kAxisZ];
    g_SideEndOffsetX = side.endOffsets[kAxisX];
    g_SideEndOffsetY = side.endOffsets[kAxisY];
    g_SideEndOffsetZ = side.endOffsets[kAxisZ];
    for (int field = kFirstAngleField; field <= kDimensionFieldCount; ++field)
        g_DimensionValue[field] = side.angles[field - kFirstAngleField];
    g_SideEndDefined = side.defined ? 1 : 0;
}

}  // namespace

void COrtavelDlg::ComputeConstrainedSide()
{
    PlaceConstrainedSideEnd();
    DrawSideBandLine();
}

void COrtavelDlg::PlaceConstrainedSideEnd()
{
    ReadDimensionFields();
    const ConstrainedSide side = ComputeSideEnd(g_DrawingPlane, g_DimensionFixedMask, PanelFields(),
                                                {g_DragStartX, g_DragStartY, g_DragStartZ},
                                                {g_CursorWorldX, g_CursorWorldY, g_CursorWorldZ});
    g_DragEndX = side.end[kAxisX];
    g_DragEndY = side.end[kAxisY];
    g_DragEndZ = side.end[kAxisZ];
    if (LockedAngleCount(g_DimensionFixedMask) > 0)
        g_SideDepth = side.depth;
    g_SideEndDefined = side.defined ? 1 : 0;
    ShowOnPanel(side.fields);
    SetSideEndOffsets();
    PlaceSideEndOnScreen();
}

void COrtavelDlg::ComputeConstrainedSideFree()
{
    PlaceConstrainedSideEndFree();
    DrawSideBandLine();
}

// In the free view points come only from snap targets and only the length
// can be locked; away from a target the band follows the mouse.
void COrtavelDlg::PlaceConstrainedSideEndFree()
{
    if (g_SnapActive == 0 || SnapTargetOnSideStart())
        return;
    if (SnapTargetOnFirstPoint()) {
        EndSideOnFirstPoint();
    } else {
        ReadDimensionFields();
        if (g_DimensionFixedMask == kLengthLockCode)
            ApplyFreeViewLength();
    }
    if (g_DimensionFixedMask == kLengthLockCode)
        PlaceSideEndOnScreen();
    g_SideEndScreenX = g_OverlayMouseX;
    g_SideEndScreenY = g_OverlayMouseY;
}

// Runs when a click has locked a second angle; the third angle's box is
// already unused. The third angle is computed now, not when a value is
// edited later.
void COrtavelDlg::CompleteSideAngles()
{
    // Angles without a usable value complete nothing: the box has said why.
    if (!ReadFixedDimensionFields()) {
        ReleaseSideAngles();
        return;
    }
    if (g_DimensionFixed[kLengthField] == 1 && g_DimensionValue[kLengthField] == 0.0)
        return;
    const AnglePair pair = LockedAnglePair(g_DimensionFixedMask);
    if (!pair.valid)
        return;
    const double p = g_DimensionValue[pair.first];
    const double q = g_DimensionValue[pair.second];
    // Out of range, the third angle's cosine would leave -1..1.
    const char* refusal = !SideAngleInRange(p) || !SideAngleInRange(q) ? kAngleRangeMessage
                          : p + q > kRightAngle                        ? kAngleSumMessage
                                                                       : nullptr;
    if (refusal) {
        MessageBox(refusal, "", MB_OK | MB_ICONSTOP);
        ReleaseSideAngles();
        return;
    }
    g_DimensionValue[pair.third] = ThirdSideAngle(p, q);
    WriteDimensionFields();
}

bool COrtavelDlg::AcceptComputedSide()
{
    const char* refusal = g_SideEndDefined == 0 ? kNoDirectionMessage
                          : !SideEndWithinDrawing() ? kSideEndTooFarMessage
                                                    : nullptr;
    if (refusal == nullptr)
        return true;
    MessageBox(refusal, "", MB_OK | MB_ICONSTOP);
    return false;
}

// The offsets that show the end point turned like every other point, from
// zero offsets.
void COrtavelDlg::SetSideEndOffsets()
{
    CurrentViewTurn().FromModel(g_DragEndX, g_DragEndY, g_DragEndZ, g_SideEndOffsetX, g_SideEndOffsetY,
                                g_SideEndOffsetZ);
}

void COrtavelDlg::PlaceSideEndOnScreen()
{
    g_OverlayMouseX = ScreenX(g_DragEndX, g_SideEndOffsetX);
    g_OverlayMouseY = ScreenY(g_DragEndY, g_SideEndOffsetY);
    g_SideEndScreenX = g_OverlayMouseX;
    g_SideEndScreenY = g_OverlayMouseY;
}

// All three angles become free; a locked length stays locked.
void COrtavelDlg::ReleaseSideAngles()
{
    for (int field = kFirstAngleField; field <= kDimensionFieldCount; ++field) {
        g_DimensionFixed[field] = 0;
        g_Palette.DimensionFieldButton[field] = BUTTON_UP;
    }
    g_DimensionFixedMask = DimensionLockCode();
    if (g_DimensionPanelShown == 1)
        PaintLockBoxes(kFirstAngleField, kDimensionFieldCount);
}
