// The cutting of an outline from outside input, as the runtime's model
// polygons are, into the triangles that fill it: which outlines are cut,
// that the cut covers each one exactly whatever its plane and winding, and
// that outlines with no area, crossing sides or numbers out of range end
// without triangles.
#include "shared/OutlineTriangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Flat {
    double u, v;
};
using Shape = std::vector<Flat>;

// The U of a character: a gap 40 wide and 80 deep between two arms.
const Shape kU = {{-60, 0}, {60, 0}, {60, 120}, {20, 120}, {20, 40}, {-20, 40}, {-20, 120}, {-60, 120}};
const Flat kInTheGap = {0, 80};

// A square with a square opening, as a cut makes it: along its own sides to
// the bridge corner, over to the opening, once around it the other way and
// back.
const Shape kOpening = {{0, 0},    {100, 0},  {100, 100}, {0, 100},   {0, 0},
                        {30, 30},  {30, 70},  {70, 70},   {70, 30},   {30, 30}};
const Flat kInTheOpening = {50, 50};

// A dart: four points, the fewest a concave outline has, its notch between
// its two back points.
const Shape kDart = {{0, 0}, {40, 20}, {80, 0}, {40, 80}};
const Flat kInTheNotch = {40, 10};

Shape Reversed(Shape shape)
{
    std::reverse(shape.begin(), shape.end());
    return shape;
}

// The U with points on its sides, one repeated, and the bridge of the
// opening with a point halfway along it.
const Shape kUWithPointsOnItsSides = {{-60, 0}, {0, 0},    {60, 0},   {60, 60},   {60, 120}, {20, 120}, {20, 120},
                                      {20, 40}, {0, 40},   {-20, 40}, {-20, 120}, {-60, 120}, {-60, 60}};
const Shape kOpeningWithPointsOnTheBridge = {{0, 0},   {100, 0},  {100, 100}, {0, 100},  {0, 0},   {15, 15},
                                             {30, 30}, {30, 70},  {70, 70},   {70, 30},  {30, 30}, {15, 15}};

// A comb: every other point turns against the outline.
Shape Comb(int teeth)
{
    Shape comb = {{0, 0}, {teeth * 10.0, 0}};
    for (int tooth = teeth - 1; tooth >= 0; --tooth) {
        comb.push_back({tooth * 10.0 + 10, 50});
        comb.push_back({tooth * 10.0 + 5, 10});
    }
    comb.push_back({0, 50});
    return comb;
}

// A strip 5 wide wound about the origin, in along one side and out along
// the other: half its points turn against the outline.
Shape Spiral(int pointsPerSide)
{
    Shape spiral;
    const auto along = [](int i, double off) {
        const double angle = i * 0.05, radius = 10 + i + off;
        return Flat{radius * std::cos(angle), radius * std::sin(angle)};
    };
    for (int i = 0; i < pointsPerSide; ++i)
        spiral.push_back(along(i, 0));
    for (int i = pointsPerSide - 1; i >= 0; --i)
        spiral.push_back(along(i, 5));
    return spiral;
}

enum class Plane { XY, XZ, YZ, Tilted };

OutlinePoint Place(const Flat& p, Plane plane)
{
    switch (plane) {
    case Plane::XY: return {p.u, p.v, 7};
    case Plane::XZ: return {p.u, -3, p.v};
    case Plane::YZ: return {5, p.u, p.v};
    case Plane::Tilted: return {p.u, p.v * 0.6, p.v * 0.8 + p.u * 0.1};
    }
    return {};
}

std::vector<OutlinePoint> Outline(const Shape& shape, Plane plane)
{
    std::vector<OutlinePoint> outline;
    for (const Flat& p : shape)
        outline.push_back(Place(p, plane));
    return outline;
}

bool Same(const Flat& a, const Flat& b) { return a.u == b.u && a.v == b.v; }

double Turn(const Flat& a, const Flat& b, const Flat& c)
{
    return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

double Area(const Shape& shape)
{
    double area = 0;
    for (std::size_t j = 0; j < shape.size(); ++j) {
        const Flat& p = shape[j];
        const Flat& q = shape[(j + 1) % shape.size()];
        area += p.u * q.v - q.u * p.v;
    }
    return area;
}

bool Inside(const Shape& shape, const Flat& r)
{
    bool inside = false;
    for (std::size_t j = 0; j < shape.size(); ++j) {
        const Flat& p = shape[j];
        const Flat& q = shape[(j + 1) % shape.size()];
        if ((p.v > r.v) != (q.v > r.v) && r.u < p.u + (r.v - p.v) * (q.u - p.u) / (q.v - p.v))
            inside = !inside;
    }
    return inside;
}

bool InTriangle(const Flat& a, const Flat& b, const Flat& c, const Flat& r)
{
    const double d1 = Turn(a, b, r), d2 = Turn(b, c, r), d3 = Turn(c, a, r);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// The triangles cover the shape exactly: k - 2 of them, each turning the
// shape's way with its middle inside it, their areas adding up to the
// shape's, every side of the shape a side of exactly one of them, and
// `empty` inside none. Only the side between a point and its repeat makes a
// triangle of no area.
void ExpectExactCover(const Shape& shape, const std::vector<OutlineTriangle>& triangles, const Flat& empty,
                      const std::string& what)
{
    const int k = static_cast<int>(shape.size());
    ASSERT_EQ(static_cast<int>(triangles.size()), k - 2) << what;
    const double whole = Area(shape);
    double sum = 0;
    std::vector<int> sideUses(shape.size(), 0);
    for (const OutlineTriangle& t : triangles) {
        const int corners[3] = {t.a, t.b, t.c};
        for (const int c : corners)
            ASSERT_TRUE(c >= 0 && c < k) << what;
        const Flat &a = shape[t.a], &b = shape[t.b], &c = shape[t.c];
        const double area = Turn(a, b, c);
        sum += area;
        for (int i = 0; i < 3; ++i) {
            const int from = corners[i], to = corners[(i + 1) % 3];
            if (to == (from + 1) % k)
                ++sideUses[static_cast<std::size_t>(from)];
        }
        if (area == 0 && (Same(a, b) || Same(b, c) || Same(c, a)))
            continue;
        EXPECT_GT(area * whole, 0) << what << ": triangle " << t.a << " " << t.b << " " << t.c;
        EXPECT_TRUE(Inside(shape, {(a.u + b.u + c.u) / 3, (a.v + b.v + c.v) / 3}))
            << what << ": triangle " << t.a << " " << t.b << " " << t.c << " lies outside";
        EXPECT_FALSE(InTriangle(a, b, c, empty)) << what << ": triangle " << t.a << " " << t.b << " " << t.c;
    }
    EXPECT_NEAR(sum, whole, 1e-9 * std::fabs(whole)) << what;
    for (int j = 0; j < k; ++j)
        EXPECT_EQ(sideUses[static_cast<std::size_t>(j)], 1) << what << ": side " << j;
}

TEST(OutlineTriangles, ConcaveOutlineIsCoveredExactlyInEveryPlaneAndWinding)
{
    struct Case {
        const char* name;
        Shape shape;
        Flat empty;
    };
    const Case kCases[] = {
        {"dart", kDart, kInTheNotch},
        {"dart clockwise", Reversed(kDart), kInTheNotch},
        {"U", kU, kInTheGap},
        {"U clockwise", Reversed(kU), kInTheGap},
        {"U with points on its sides", kUWithPointsOnItsSides, kInTheGap},
        {"U with points on its sides clockwise", Reversed(kUWithPointsOnItsSides), kInTheGap},
        {"opening", kOpening, kInTheOpening},
        {"opening clockwise", Reversed(kOpening), kInTheOpening},
        {"opening with points on the bridge", kOpeningWithPointsOnTheBridge, kInTheOpening},
        {"comb", Comb(60), {7.5, 40}},
        {"comb of as many points as an object holds", Comb(998), {7.5, 40}},
        {"spiral of as many points as an object holds", Spiral(1000), {0, 0}},
    };
    const Plane kPlanes[] = {Plane::XY, Plane::XZ, Plane::YZ, Plane::Tilted};
    std::vector<OutlineTriangle> triangles;
    for (const Case& c : kCases)
        for (const Plane plane : kPlanes) {
            const std::string what = std::string(c.name) + " in plane " + std::to_string(static_cast<int>(plane));
            ASSERT_TRUE(FillConcaveOutline(Outline(c.shape, plane), triangles)) << what;
            ExpectExactCover(c.shape, triangles, c.empty, what);
        }
}

TEST(OutlineTriangles, OutlineOnePolygonFillsOrNoCutFillsGivesNoTriangles)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Shape shape;
    };
    const Case kCases[] = {
        {"nothing", {}},
        {"a point", {{1, 1}}},
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}},
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"square clockwise", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}},
        {"square with points on its sides and a repeated one",
         {{0, 0}, {5, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}},
        {"points on one line", {{0, 0}, {5, 0}, {10, 0}, {3, 0}, {7, 0}}},
        {"one point repeated", {{2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 2}}},
        {"there and back", {{0, 0}, {10, 10}, {20, 20}, {10, 10}}},
        {"sides crossing", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}},
        {"star winding twice", {{0, 10}, {6, -8}, {-9.5, 3}, {9.5, 3}, {-6, -8}}},
        {"infinite point", {{0, 0}, {kInf, 0}, {10, 10}, {5, 2}, {0, 10}}},
        {"undefined point", {{0, 0}, {10, 0}, {kNaN, 10}, {5, 2}, {0, 10}}},
        {"beyond any product", {{-1e300, 0}, {1e300, 0}, {1e300, 1e300}, {0, 1}, {-1e300, 1e300}}},
    };
    std::vector<OutlineTriangle> triangles(3, OutlineTriangle{0, 1, 2});
    for (const Case& c : kCases) {
        EXPECT_FALSE(FillConcaveOutline(Outline(c.shape, Plane::XY), triangles)) << c.name;
        EXPECT_TRUE(triangles.empty()) << c.name;
    }
}

TEST(OutlineTriangles, OutlineThatCrossesItselfEndsWithACoverOrNone)
{
    // A U whose arm folds over its gap, and a figure of eight with a notch:
    // whatever is made, the cut ends and every corner is one of the outline's.
    const Shape kCases[] = {
        {{-60, 0}, {60, 0}, {60, 120}, {-30, 60}, {20, 40}, {-20, 40}, {-20, 120}, {-60, 120}},
        {{0, 0}, {10, 10}, {12, 5}, {10, 0}, {0, 10}, {3, 5}},
    };
    std::vector<OutlineTriangle> triangles;
    for (const Shape& shape : kCases) {
        if (!FillConcaveOutline(Outline(shape, Plane::XY), triangles))
            continue;
        EXPECT_EQ(triangles.size(), shape.size() - 2);
        for (const OutlineTriangle& t : triangles)
            for (const int c : {t.a, t.b, t.c})
                EXPECT_TRUE(c >= 0 && c < static_cast<int>(shape.size()));
    }
}

}  // namespace
