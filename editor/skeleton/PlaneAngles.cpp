#include "skeleton/PlaneAngles.h"

#include "shell/SceneModel.h"
#include "shell/ToolState.h"

#include <algorithm>
#include <cmath>

namespace {

struct PlanePair {
    double a = 0.0, b = 0.0;
};

PlanePair InPlane(int plane, const ModelPoint& p)
{
    switch (plane) {
    case PLANE_YX: return {p.x, p.y};
    case PLANE_YZ: return {p.z, p.y};
    case PLANE_ZX: return {p.x, p.z};
    default: return {};
    }
}

// Rounding may push a cosine or sine a hair past 1; acos and asin would then
// give NaN and carry it into every coordinate.
double SafeAcos(double quotient) { return std::acos(std::clamp(quotient, -1.0, 1.0)); }

// Which way the turn from (a1, b1) to (a2, b2) goes, by the side each
// vector lies on; the first rule that holds turns the sign, once.
bool TurnsNegative(const PlanePair& v1, const PlanePair& v2)
{
    const double a1 = v1.a, b1 = v1.b, a2 = v2.a, b2 = v2.b;
    if (b1 <= 0 && b2 <= 0 && a1 < a2)
        return true;
    if (b1 >= 0 && b2 >= 0 && a1 > a2)
        return true;
    if (a1 >= 0 && a2 >= 0 && b1 < b2)
        return true;
    if (a1 <= 0 && a2 <= 0 && b1 > b2)
        return true;
    if (b1 <= 0 && b2 >= 0 && a1 <= 0 && a2 >= 0 && std::abs(a1) < std::abs(a2))
        return true;
    if (b1 <= 0 && b2 >= 0 && a1 >= 0 && a2 <= 0 && std::abs(a1) > std::abs(a2))
        return true;
    if (b1 >= 0 && b2 <= 0 && a1 <= 0 && a2 >= 0 && std::abs(a1) > std::abs(a2))
        return true;
    return b1 >= 0 && b2 <= 0 && a1 >= 0 && a2 <= 0 && std::abs(a1) < std::abs(a2);
}

// The turn about the pivot in polar form: the point lies at r (negative on
// the minus side of the sign axis u) and at angle e from the measure axis v.
struct PolarTurn {
    int u, v;
    double sign;  // how an angle adds to e
};

bool PolarOfPlane(int plane, PolarTurn& turn)
{
    switch (plane) {
    case PLANE_YX: turn = {kAxisX, kAxisY, 1.0}; return true;
    case PLANE_YZ: turn = {kAxisZ, kAxisY, 1.0}; return true;
    case PLANE_ZX: turn = {kAxisZ, kAxisX, -1.0}; return true;
    default: return false;
    }
}

}  // namespace

bool IsDrawingPlane(int plane) { return plane == PLANE_YX || plane == PLANE_YZ || plane == PLANE_ZX; }

double InPlaneDistance(int plane, const ModelPoint& p, const ModelPoint& q)
{
    const PlanePair pp = InPlane(plane, p);
    const PlanePair qq = InPlane(plane, q);
    return std::hypot(pp.a - qq.a, pp.b - qq.b);
}

double SignedPlaneAngle(int plane, const ModelPoint& first, const ModelPoint& second, double distance)
{
    if (!IsDrawingPlane(plane))
        return 0.0;
    const PlanePair v1 = InPlane(plane, first);
    const PlanePair v2 = InPlane(plane, second);
    const double r1 = std::hypot(v1.a, v1.b);
    const double r2 = std::hypot(v2.a, v2.b);
    // A handle on its pivot has no direction to turn from or to.
    if (r1 == 0.0 || r2 == 0.0)
        return 0.0;
    const double theta = SafeAcos((r1 * r1 + r2 * r2 - distance * distance) / (2.0 * r1 * r2));
    return TurnsNegative(v1, v2) ? -theta : theta;
}

ModelPoint RotateInPlane(int plane, const ModelPoint& pivot, const ModelPoint& point, double angle)
{
    PolarTurn turn;
    if (!PolarOfPlane(plane, turn))
        return point;
    const double du = Component(point, turn.u) - Component(pivot, turn.u);
    const double dv = Component(point, turn.v) - Component(pivot, turn.v);
    double r = std::hypot(du, dv);
    if (r == 0.0)
        return point;
    if (du < 0.0)
        r = -r;
    const double e = SafeAcos(dv / r) + turn.sign * angle;
    ModelPoint turned = point;
    Component(turned, turn.u) = Component(pivot, turn.u) + r * std::sin(e);
    Component(turned, turn.v) = Component(pivot, turn.v) + r * std::cos(e);
    return turned;
}

void RotateJointPoints(int plane, int j, const ModelPoint& pivot, double angle)
{
    for (int p = 1; p <= g_PointCount; ++p) {
        if (g_PointJoint[p - 1] != j)
            continue;
        const ModelPoint turned = RotateInPlane(plane, pivot, {g_PointX[p], g_PointY[p], g_PointZ[p]}, angle);
        g_PointX[p] = turned.x;
        g_PointY[p] = turned.y;
        g_PointZ[p] = turned.z;
    }
}
