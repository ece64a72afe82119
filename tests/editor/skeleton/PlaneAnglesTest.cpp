// The turn a skeleton's motion is measured and played by, in each drawing
// plane: the measured angle carries one handle onto the other, and no
// degenerate input gives a coordinate that is not a number.
#include "shell/ToolState.h"
#include "skeleton/PlaneAngles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The free view is left out of this list and tested on its own at the end.
constexpr int kPlanes[] = {PLANE_YX, PLANE_YZ, PLANE_ZX};

// The in-plane coordinates (a, b) of each plane, and its depth.
struct PlaneFrame {
    // a and b are the axis indices of the in-plane coordinates, and depth is the remaining axis.
    // For example, YX has a = X, b = Y and depth = Z.
    int a, b, depth;
};

PlaneFrame FrameOf(int plane)
{
    switch (plane) {
    case PLANE_YX: return {kAxisX, kAxisY, kAxisZ};
    case PLANE_YZ: return {kAxisZ, kAxisY, kAxisX};
    // Every other value, PLANE_ZX included, maps to a = X, b = Z, depth = Y.
    default: return {kAxisX, kAxisZ, kAxisY};
    }
}

// Adds a and b to the pivot along the plane's axes, but sets the depth outright instead of adding
// it. Handles therefore share the pivot's in-plane position while carrying any depth.
ModelPoint InPlanePoint(int plane, const ModelPoint& pivot, double a, double b, double depth)
{
    const PlaneFrame f = FrameOf(plane);
    ModelPoint p = pivot;
    Component(p, f.a) += a;
    Component(p, f.b) += b;
    Component(p, f.depth) = depth;
    return p;
}

ModelPoint Minus(const ModelPoint& p, const ModelPoint& q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }

double AngleFromHandles(int plane, const ModelPoint& pivot, const ModelPoint& h1, const ModelPoint& h2)
{
    // Measures from the handle-to-pivot vectors (pivot − h) and the in-plane distance between the
    // two handles.
    return SignedPlaneAngle(plane, Minus(pivot, h1), Minus(pivot, h2), InPlaneDistance(plane, h1, h2));
}

bool Finite(const ModelPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

TEST(PlaneAnglesTest, TurningByTheMeasuredAngleCarriesTheFirstHandleOntoTheSecond)
{
    // The fixed seed makes every run draw the same 60000 cases.
    std::mt19937 rng(20);
    std::uniform_real_distribution<double> turn(-M_PI, M_PI);
    std::uniform_real_distribution<double> radius(0.5, 300.0);
    std::uniform_real_distribution<double> place(-500.0, 500.0);
    // The axes and the diagonals, where the sign rules meet.
    const double kOnAxes[] = {0, M_PI / 2, M_PI, -M_PI / 2, M_PI / 4, 3 * M_PI / 4, -M_PI / 4, -3 * M_PI / 4};
    for (int plane : kPlanes) {
        for (int i = 0; i < 20000; ++i) {
            const ModelPoint pivot{place(rng), place(rng), place(rng)};
            const double r = radius(rng);
            // Every fourth iteration uses exact angles: t1 steps through kOnAxes with each such
            // iteration, and t2 moves on every 32 iterations. All 64 pairs therefore appear in
            // each 256 iterations.
            const bool onAxes = i % 4 == 0;
            const double t1 = onAxes ? kOnAxes[i / 4 % 8] : turn(rng);
            const double t2 = onAxes ? kOnAxes[i / 32 % 8] : turn(rng);
            // Exact zeros on the axes, as a drawn handle has them.
            auto component = [&](double v) { return std::abs(v) < 1e-9 * r ? 0.0 : v; };
            const ModelPoint h1 =
                InPlanePoint(plane, pivot, component(r * std::cos(t1)), component(r * std::sin(t1)), place(rng));
            const ModelPoint h2 =
                InPlanePoint(plane, pivot, component(r * std::cos(t2)), component(r * std::sin(t2)), place(rng));

            const ModelPoint turned = RotateInPlane(plane, pivot, h1, AngleFromHandles(plane, pivot, h1, h2));

            // h2 has its own random depth, so only the in-plane distance to it is compared. The
            // turned point's depth must stay exactly h1's.
            ASSERT_LT(InPlaneDistance(plane, turned, h2), 1e-6 * r)
                << "plane " << plane << " r " << r << " from " << t1 << " to " << t2;
            ASSERT_EQ(Component(turned, FrameOf(plane).depth), Component(h1, FrameOf(plane).depth));
        }
    }
}

TEST(PlaneAnglesTest, AHandleTurnedFromAboveToTheRightIsAPositiveQuarterTurn)
{
    // In plane YX, "above" is +100 in Y and "right" is +100 in X, and the turn between them is
    // +π/2. That turn maps an offset (dx,dy) to (dy,−dx): (30,40) becomes (40,−30), giving
    // (490,290), while z stays −3.
    const ModelPoint pivot{450, 320, 7};
    const ModelPoint above{450, 420, 7};
    const ModelPoint right{550, 320, 7};

    const double angle = AngleFromHandles(PLANE_YX, pivot, above, right);

    EXPECT_NEAR(angle, M_PI / 2, 1e-12);
    const ModelPoint turned = RotateInPlane(PLANE_YX, pivot, {480, 360, -3}, angle);
    EXPECT_NEAR(turned.x, 490, 1e-9);
    EXPECT_NEAR(turned.y, 290, 1e-9);
    EXPECT_EQ(turned.z, -3);
}

TEST(PlaneAnglesTest, DegenerateHandlesGiveNumbersNeverNaN)
{
    const ModelPoint pivot{10, 20, 30};
    struct AngleCase {
        const char* what;
        ModelPoint first, second;
        double distance;
        double angle;
    };
    // A zero-length handle gives angle 0. A distance of 100.000001, past the radius sum of 100,
    // gives π. Distance 0, under the radius difference of 0.000001, gives 0. Only the magnitude is
    // checked.
    const AngleCase kCases[] = {
        {"first handle on its pivot", {0, 0, 0}, {0, 50, 0}, 50, 0.0},
        {"second handle on its pivot", {0, 50, 0}, {0, 0, 0}, 50, 0.0},
        {"distance past both radii", {0, 50, 0}, {0, -50, 0}, 100.000001, M_PI},
        {"distance under the radii' difference", {0, 50, 0}, {0, 50.000001, 0}, 0.0, 0.0},
    };
    for (int plane : kPlanes) {
        for (const AngleCase& c : kCases) {
            const ModelPoint first = InPlanePoint(plane, {}, c.first.x, c.first.y, 0);
            const ModelPoint second = InPlanePoint(plane, {}, c.second.x, c.second.y, 0);
            const double angle = SignedPlaneAngle(plane, first, second, c.distance);
            EXPECT_NEAR(std::abs(angle), c.angle, 1e-6) << c.what << " in plane " << plane;
        }
        // A point on the pivot must turn onto the pivot exactly. A point 1e-300 off the pivot on
        // every axis must still turn to finite coordinates.
        const ModelPoint onPivot = RotateInPlane(plane, pivot, pivot, 1.0);
        EXPECT_TRUE(Finite(onPivot)) << plane;
        EXPECT_EQ(onPivot.x, pivot.x);
        EXPECT_EQ(onPivot.y, pivot.y);
        EXPECT_EQ(onPivot.z, pivot.z);
        const ModelPoint tiny{pivot.x + 1e-300, pivot.y + 1e-300, pivot.z + 1e-300};
        EXPECT_TRUE(Finite(RotateInPlane(plane, pivot, tiny, 2.0))) << plane;
    }
}

TEST(PlaneAnglesTest, TheFreeViewMeasuresNothingAndTurnsNothing)
{
    const ModelPoint point{1, 2, 3};
    // In the free view the angle is 0 and the point comes back unchanged.
    EXPECT_EQ(SignedPlaneAngle(PLANE_FREE, {0, 100, 0}, {100, 0, 0}, 141.0), 0.0);
    const ModelPoint turned = RotateInPlane(PLANE_FREE, {0, 0, 0}, point, 1.0);
    EXPECT_EQ(turned.x, 1);
    EXPECT_EQ(turned.y, 2);
    EXPECT_EQ(turned.z, 3);
}

}  // namespace
