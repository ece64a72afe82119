// Lighting lightmap texels: the ray test against one triangle, what a light
// adds to a texel, which triangles cast shadows, and the index and the
// shared work giving the very bytes of the direct, whole bake.
#include "PolygonStreamFixture.h"

#include "shell/GeometryTables.h"
#include "geometry/Triangulation.h"
#include "materials/LightmapRenderer.h"
#include "support/OneProcessor.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <cstdint>
#include <array>
#include <chrono>
#include <cmath>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

namespace {

using Rgba = std::array<int, 4>;

constexpr int kShadowLevel = 110;

// A horizontal right triangle in the plane y = `y`: corners (x, z),
// (x + size, z), (x, z + size).
ShadowTriangle FlatTriangle(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t size)
{
    return ShadowTriangleOf({x, y, z}, {x + size, y, z}, {x, y, z + size}, -1, 0);
}

ShadowRay Ray(Point3 texel, Point3 light) { return {texel.x, texel.y, texel.z, light.x, light.y, light.z}; }

LightmapLight WhiteLight(Point3 at, double range)
{
    LightSource source;
    source.X = at.x, source.Y = at.y, source.Z = at.z;
    source.Range = range;
    return LightmapLightOf(source);
}

// One rectangle of width x height texels at the atlas's corner, every texel
// at `level` with the alpha given; texel (tx, tz) lies at
// (minX + tx + 1, y, minZ + tz + 1).
LightmapBuild FlatBuild(Point3 min, int width, int height, int level, int alpha, int owner = -1, int start = 0)
{
    LightmapBuild build;
    build.texelSize = 1.0;
    build.atlasWidth = width;
    build.atlasHeight = height;
    build.atlas.assign(static_cast<std::size_t>(width * height * 4), static_cast<unsigned char>(level));
    for (std::size_t i = 3; i < build.atlas.size(); i += 4)
        build.atlas[i] = static_cast<unsigned char>(alpha);
    LightmapRect rect;
    rect.Width = width, rect.Height = height;
    rect.MinX = min.x, rect.PlaneY = min.y, rect.MinZ = min.z;
    rect.Owner = owner, rect.Start = start;
    build.rects.push_back(rect);
    build.texelCount = static_cast<long long>(width) * height;
    return build;
}

// The single texel of a 1 x 1 build lying at `at`.
LightmapBuild TexelAt(Point3 at, int level = kShadowLevel, int alpha = 255, int owner = -1, int start = 0)
{
    return FlatBuild({at.x - 1.0, at.y, at.z - 1.0}, 1, 1, level, alpha, owner, start);
}

Rgba FirstTexel(const LightmapBuild& build) { return {build.atlas[0], build.atlas[1], build.atlas[2], build.atlas[3]}; }

void LightAll(const ShadowScene& scene, const LightmapLight& light, LightmapBuild& build,
              ShadowSearch search = ShadowSearch::Indexed)
{
    LightTexels(scene, light, build, 0, build.texelCount, search);
}

class LightmapRendererTest : public PolygonStreamFixture {};

TEST_F(LightmapRendererTest, RayTestBlocksOnlyStrictlyBetweenTexelAndLightInsideTheTriangle)
{
    struct RayCase {
        const char* what;
        ShadowTriangle triangle;
        Point3 texel, light;
        bool blocks;
    };
    const ShadowTriangle floor = FlatTriangle(0, 50, 0, 100);
    // Corners far beyond 700 units: their plane's products overflow 32 bits.
    const ShadowTriangle far = FlatTriangle(2000, 1500, 2000, 600);
    const ShadowTriangle farSlant = ShadowTriangleOf({1000, 800, 900}, {1900, 1200, 950}, {1100, 1700, 1800}, -1, 0);
    const Point3 centre{4000.0 / 3.0, 3700.0 / 3.0, 3650.0 / 3.0};
    const RayCase kCases[] = {
        {"a hit", floor, {10, 0, 10}, {10, 100, 10}, true},
        {"a hit from above", floor, {10, 100, 10}, {20, 0, 30}, true},
        {"beside the triangle", floor, {90, 0, 90}, {90, 100, 90}, false},
        {"den 0: parallel to the plane", floor, {10, 40, 10}, {80, 40, 10}, false},
        {"den 0: in the plane", floor, {10, 50, 10}, {20, 50, 20}, false},
        {"t <= 0: the plane beyond the light", floor, {10, 0, 10}, {10, 40, 10}, false},
        {"t = 0: the light on the plane", floor, {10, 0, 10}, {10, 50, 10}, false},
        {"t >= 1: the plane behind the texel", floor, {10, 60, 10}, {10, 100, 10}, false},
        {"t = 1: the texel on the plane", floor, {10, 50, 10}, {10, 100, 10}, false},
        {"through a corner", floor, {0, 0, 0}, {0, 100, 0}, false},
        {"a hit beyond 700", far, {2100, 1000, 2100}, {2100, 2000, 2100}, true},
        {"beside the triangle beyond 700", far, {2590, 1000, 2590}, {2590, 2000, 2590}, false},
        {"a slanted plane beyond 700", farSlant, {centre.x, centre.y - 300, centre.z},
         {centre.x, centre.y + 300, centre.z}, true},
    };
    for (const RayCase& c : kCases)
        EXPECT_EQ(TriangleBlocksRay(c.triangle, Ray(c.texel, c.light)), c.blocks) << c.what;
}

// The ray test's own answer: the meeting point with the plane strictly
// between light and texel, and the corner angles there.
bool BlocksByAnglesAlone(const ShadowTriangle& t, const ShadowRay& ray)
{
    const double a = static_cast<double>(t.plane.nx), b = static_cast<double>(t.plane.ny),
                 c = static_cast<double>(t.plane.nz), e = static_cast<double>(t.plane.d);
    const double dx = ray.lightX - ray.texelX, dy = ray.lightY - ray.texelY, dz = ray.lightZ - ray.texelZ;
    const double den = a * dx + b * dy + c * dz;
    const double along = den != 0.0 ? (a * ray.lightX + b * ray.lightY + c * ray.lightZ + e) / den : 0.0;
    return along > 0.0 && along < 1.0 &&
           InsideByAngles(ray.lightX - along * dx, ray.lightY - along * dy, ray.lightZ - along * dz, t.a, t.b, t.c);
}

TEST_F(LightmapRendererTest, RayTestAndIndexAnswerAsTheAnglesAloneJustOutsideEveryEdge)
{
    const ShadowTriangle kTriangles[] = {
        FlatTriangle(0, 50, 0, 1000),
        ShadowTriangleOf({0, 0, 0}, {1000, 0, 0}, {500, 0, 1}, -1, 0),  // a sliver, its corner nearly flat
        ShadowTriangleOf({0, 0, 0}, {3, 0, 0}, {1500, 700, 900}, -1, 0),  // a needle
        ShadowTriangleOf({900000, 800, 900}, {901900, 1200, 950}, {900100, 1700, 1800}, -1, 0),
    };
    // Outside the edge by these fractions of its length, in the plane; the
    // angles pass up to about 0.0004.
    const double kOffsets[] = {0.0, 1e-6, 1e-5, 1e-4, 2e-4, 3e-4, 3.8e-4, 4.2e-4, 1e-3, 1e-2};
    const double kAlong[] = {0.001, 0.01, 0.1, 0.3, 0.5, 0.7, 0.9, 0.99, 0.999};
    int passedOutside = 0;
    for (const ShadowTriangle& t : kTriangles) {
        // The index's boxes are thin across a triangle's plane: they must
        // still hold every point the angles pass.
        const ShadowScene scene({t});
        const double n[3] = {static_cast<double>(t.plane.nx), static_cast<double>(t.plane.ny),
                             static_cast<double>(t.plane.nz)};
        const double normal = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const IntCorner corners[3] = {t.a, t.b, t.c};
        for (int edge = 0; edge < 3; ++edge) {
            const IntCorner u = corners[edge], v = corners[(edge + 1) % 3];
            const double e[3] = {static_cast<double>(v.x - u.x), static_cast<double>(v.y - u.y),
                                 static_cast<double>(v.z - u.z)};
            const double length = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
            // e x n points out of the triangle, in its plane.
            const double out[3] = {(e[1] * n[2] - e[2] * n[1]) / (length * normal),
                                   (e[2] * n[0] - e[0] * n[2]) / (length * normal),
                                   (e[0] * n[1] - e[1] * n[0]) / (length * normal)};
            for (double along : kAlong)
                for (double offset : kOffsets) {
                    double p[3];
                    const double corner[3] = {static_cast<double>(u.x), static_cast<double>(u.y),
                                              static_cast<double>(u.z)};
                    for (int axis = 0; axis < 3; ++axis)
                        p[axis] = corner[axis] + along * e[axis] + offset * length * out[axis];
                    // Slanted, so that the ray is not along the normal.
                    const ShadowRay ray = Ray({p[0] - 40 * n[0] / normal + 3, p[1] - 40 * n[1] / normal + 1,
                                               p[2] - 40 * n[2] / normal + 2},
                                              {p[0] + 40 * n[0] / normal - 3, p[1] + 40 * n[1] / normal - 1,
                                               p[2] + 40 * n[2] / normal - 2});
                    const bool expected = BlocksByAnglesAlone(t, ray);
                    EXPECT_EQ(TriangleBlocksRay(t, ray), expected)
                        << "edge " << edge << " along " << along << " outside " << offset;
                    EXPECT_EQ(scene.Shadowed(ray, 0, 99, ShadowSearch::Indexed), expected)
                        << "index, edge " << edge << " along " << along << " outside " << offset;
                    passedOutside += expected && offset > 0.0 ? 1 : 0;
                }
        }
    }
    EXPECT_GT(passedOutside, 0) << "no ray passes outside an edge, so the comparison shows nothing";
}

TEST_F(LightmapRendererTest, IndexFindsTriangleBlockingJustBeyondItsEdge)
{
    // 0.05 outside the edge z = 0 the corner angles still add up to more than
    // 6.28, though the point lies outside the flat triangle's box.
    const ShadowScene scene({FlatTriangle(0, 50, 0, 1000)});
    const ShadowRay ray = Ray({500, 0, -0.05}, {500, 100, -0.05});
    EXPECT_TRUE(scene.Shadowed(ray, 0, 99, ShadowSearch::Direct));
    EXPECT_TRUE(scene.Shadowed(ray, 0, 99, ShadowSearch::Indexed));
}

TEST_F(LightmapRendererTest, LightAddsItsColourLessDistanceAndSaturates)
{
    // Colour 255 over range 100 at distance 50 adds trunc(255 - 127.5) = 127.
    const ShadowScene empty;
    LightmapBuild build = TexelAt({0, 0, 0});
    const LightmapLight light = WhiteLight({0, 50, 0}, 100.0);
    LightAll(empty, light, build);
    EXPECT_EQ(FirstTexel(build), (Rgba{237, 237, 237, 255}));
    LightAll(empty, light, build);
    EXPECT_EQ(FirstTexel(build), (Rgba{255, 255, 255, 255}));

    LightSource coloured;
    coloured.Y = 50.0, coloured.Range = 100.0;
    coloured.ColorR = 255, coloured.ColorG = 100, coloured.ColorB = 0;
    build = TexelAt({0, 0, 0});
    LightAll(empty, LightmapLightOf(coloured), build);
    EXPECT_EQ(FirstTexel(build), (Rgba{237, 160, 110, 255}));
}

TEST_F(LightmapRendererTest, TexelAtTheRangeIsTestedAndOneFartherIsNot)
{
    // The fixture's texels start with alpha 0, which only a tested texel sets.
    struct RangeCase {
        double range;
        Rgba texel;
    };
    const RangeCase kCases[] = {
        {50.0, {kShadowLevel, kShadowLevel, kShadowLevel, 255}},
        {49.999, {kShadowLevel, kShadowLevel, kShadowLevel, 0}},
        {0.0, {kShadowLevel, kShadowLevel, kShadowLevel, 0}},
        {-100.0, {kShadowLevel, kShadowLevel, kShadowLevel, 0}},
    };
    for (const RangeCase& c : kCases) {
        LightmapBuild build = TexelAt({0, 0, 0}, kShadowLevel, 0);
        LightAll(ShadowScene(), WhiteLight({0, 50, 0}, c.range), build);
        EXPECT_EQ(FirstTexel(build), c.texel) << "range " << c.range;
    }
}

TEST_F(LightmapRendererTest, RectangleReachingPastTheAtlasLightsOnlyWhatLiesInside)
{
    // A 2 x 2 rectangle placed at (1, 1) of a 2 x 2 atlas: one texel inside.
    LightmapBuild build = FlatBuild({-1, 0, -1}, 2, 2, kShadowLevel, 0);
    build.rects[0].AtlasX = build.rects[0].AtlasY = 1;
    LightAll(ShadowScene(), WhiteLight({0, 50, 0}, 100.0), build);
    int lit = 0;
    for (std::size_t i = 3; i < build.atlas.size(); i += 4)
        lit += build.atlas[i] == 255 ? 1 : 0;
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(build.atlas[(1 * 2 + 1) * 4 + 3], 255);
}

// The casters of the scene tables: a square roof over the lit texel at
// y = 50, as a drawing polygon or as static object 0's polygon at row 0.
class ShadowCastersTest : public LightmapRendererTest {
protected:
    static constexpr Point3 kTexel{50, 0, 50};
    static constexpr Point3 kLight{50, 100, 50};

    static int AddRoof(double y = 50.0)
    {
        const int first = AddClosedPolygon({{0, y, 0}, {100, y, 0}, {100, y, 100}, {0, y, 100}});
        RebuildDrawingTriangles();
        return first - 1;
    }

    static void AddStaticRoof()
    {
        constexpr int kRows = 6;
        const Point3 corners[] = {{0, 50, 0}, {100, 50, 0}, {100, 50, 100}, {0, 50, 100}, {0, 50, 0}};
        ReallocateStaticPointTables(kRows, 1);
        g_StaticPointCount.Reallocate(1);
        g_LastStaticObject = 0;
        g_StaticPointCount[0] = 5;
        g_StaticPointEnd[0][0] = g_StaticPointEnd[5][0] = 1;
        for (int row = 1; row <= 5; ++row) {
            g_StaticPointX[row][0] = corners[row - 1].x;
            g_StaticPointY[row][0] = corners[row - 1].y;
            g_StaticPointZ[row][0] = corners[row - 1].z;
        }
        RebuildStaticTriangles();
    }

    // Whether the texel under the roof stays dark when lit by `owner`'s
    // polygon `start`.
    static bool Shadowed(int owner, int start)
    {
        LightmapBuild build = TexelAt(kTexel, kShadowLevel, 255, owner, start);
        LightAll(ShadowScene::Capture(), WhiteLight(kLight, 1000.0), build);
        return FirstTexel(build)[0] == kShadowLevel;
    }
};

TEST_F(ShadowCastersTest, DrawingPolygonShadowsOthersButNotItself)
{
    const int roof = AddRoof();
    struct LitCase {
        int owner, start;
        bool shadowed;
    };
    const LitCase kCases[] = {{-1, roof, false}, {-1, roof + 10, true}, {0, roof, true}};
    for (const LitCase& c : kCases)
        EXPECT_EQ(Shadowed(c.owner, c.start), c.shadowed) << c.owner << " " << c.start;
}

TEST_F(ShadowCastersTest, TransparentDrawingPolygonCastsNoShadow)
{
    const int roof = AddRoof();
    g_PolygonTransparent[roof] = 1;
    EXPECT_FALSE(Shadowed(-1, roof + 10));
    EXPECT_EQ(ShadowScene::Capture().TriangleCount(), 0);
}

TEST_F(ShadowCastersTest, StaticPolygonShadowsAllButItsOwnObjectsSamePolygon)
{
    AddStaticRoof();
    struct LitCase {
        int owner, start;
        bool shadowed;
    };
    const LitCase kCases[] = {{0, 0, false}, {0, 7, true}, {1, 0, true}, {-1, 0, true}};
    for (const LitCase& c : kCases)
        EXPECT_EQ(Shadowed(c.owner, c.start), c.shadowed) << c.owner << " " << c.start;
}

TEST_F(ShadowCastersTest, CornersAreTruncatedToWholeUnits)
{
    // The roof's edge at x 50.9 is cast at x 50: the texel at x 50.5 is under it.
    AddClosedPolygon({{50.9, 50, 0}, {100, 50, 0}, {100, 50, 100}, {50.9, 50, 100}});
    RebuildDrawingTriangles();
    LightmapBuild build = TexelAt({50.5, 0, 50}, kShadowLevel, 255, -1, 100);
    LightAll(ShadowScene::Capture(), WhiteLight({50.5, 100, 50}, 1000.0), build);
    EXPECT_EQ(FirstTexel(build)[0], kShadowLevel);
}

TEST_F(ShadowCastersTest, StaleTriangleEntriesAreLeftOut)
{
    AddRoof();
    g_TriangleA[1] = kDrawingPointCapacity;  // a list naming a point the stream cannot hold
    g_TriangleCount = g_TriangleA.Size() + 5;  // and counting past its arrays
    EXPECT_EQ(ShadowScene::Capture().TriangleCount(), 1);
}

// A seeded level of a few dozen triangles on whole and half units, so that
// rays keep passing through corners and along edges, with lit rectangles and
// lights among them; `scale` carries it beyond 700 units.
class RandomLevel {
public:
    RandomLevel(unsigned seed, double scale) : m_Random(seed), m_Scale(scale) {}

    void FillScene()
    {
        constexpr int kDrawingTriangles = 40;
        constexpr int kStaticTriangles = 12;
        for (int t = 0; t < kDrawingTriangles; ++t) {
            const int first = PolygonStreamFixture::AddClosedPolygon({Corner(), Corner(), Corner()});
            g_PolygonTransparent[first - 1] = Pick(0, 5) == 0 ? 1 : 0;
        }
        RebuildDrawingTriangles();
        const int rows = 4 * kStaticTriangles + 1;
        ReallocateStaticPointTables(rows, 1);
        g_StaticPointCount.Reallocate(1);
        g_LastStaticObject = 0;
        g_StaticPointCount[0] = rows - 1;
        g_StaticPointEnd[0][0] = 1;
        for (int t = 0; t < kStaticTriangles; ++t) {
            for (int k = 1; k <= 3; ++k) {
                const Point3 p = Corner();
                g_StaticPointX[4 * t + k][0] = p.x, g_StaticPointY[4 * t + k][0] = p.y,
                                      g_StaticPointZ[4 * t + k][0] = p.z;
            }
            const int closing = 4 * t + 4;
            g_StaticPointX[closing][0] = g_StaticPointX[4 * t + 1][0];
            g_StaticPointY[closing][0] = g_StaticPointY[4 * t + 1][0];
            g_StaticPointZ[closing][0] = g_StaticPointZ[4 * t + 1][0];
            g_StaticPointEnd[closing][0] = 1;
        }
        RebuildStaticTriangles();
    }

    // Rectangles side by side along the atlas's x, at the full-shadow level.
    LightmapBuild Build()
    {
        constexpr int kRects = 6;
        LightmapBuild build;
        build.texelSize = 0.5 * m_Scale;
        for (int r = 0; r < kRects; ++r) {
            LightmapRect rect;
            rect.Width = Pick(1, 7), rect.Height = Pick(1, 7);
            rect.AtlasX = build.atlasWidth;
            const Point3 min = Corner();
            rect.MinX = min.x, rect.PlaneY = min.y, rect.MinZ = min.z;
            rect.Owner = Pick(-1, 0);
            rect.Start = 4 * Pick(0, 11);  // a drawing triangle's or a static one's attribute
            build.atlasWidth += rect.Width;
            build.atlasHeight = std::max(build.atlasHeight, rect.Height);
            build.texelCount += static_cast<long long>(rect.Width) * rect.Height;
            build.rects.push_back(rect);
        }
        build.atlas.assign(static_cast<std::size_t>(build.atlasWidth * build.atlasHeight * 4), kShadowLevel);
        return build;
    }

    std::vector<LightmapLight> Lights()
    {
        std::vector<LightmapLight> lights;
        for (int i = 0; i < 3; ++i) {
            LightSource source;
            const Point3 p = Corner();
            source.X = p.x, source.Y = p.y, source.Z = p.z;
            source.ColorR = Pick(0, 255), source.ColorG = Pick(0, 255), source.ColorB = Pick(0, 255);
            source.Range = Pick(10, 40) * m_Scale;
            lights.push_back(LightmapLightOf(source));
        }
        return lights;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_Random); }
    Point3 Corner()
    {
        const auto coordinate = [this] { return 0.5 * Pick(0, 40) * m_Scale; };
        return {coordinate(), coordinate(), coordinate()};
    }

    std::mt19937 m_Random;
    double m_Scale;
};

struct LevelCase {
    unsigned seed;
    double scale;
};
const LevelCase kLevels[] = {{1, 1.0}, {2, 1.0}, {3, 1.0}, {4, 1.0}, {5, 60.0}, {6, 60.0}};

class BakeEquivalenceTest : public LightmapRendererTest {};

TEST_F(BakeEquivalenceTest, IndexedBakeEqualsDirectBakeByteForByte)
{
    int shadowedLevels = 0;
    for (const LevelCase& level : kLevels) {
        ResetDrawingState();
        RandomLevel random(level.seed, level.scale);
        random.FillScene();
        const ShadowScene scene = ShadowScene::Capture();
        LightmapBuild indexed = random.Build();
        LightmapBuild direct = indexed, unshadowed = indexed;
        for (const LightmapLight& light : random.Lights()) {
            LightAll(scene, light, indexed, ShadowSearch::Indexed);
            LightAll(scene, light, direct, ShadowSearch::Direct);
            LightAll(ShadowScene(), light, unshadowed);
        }
        EXPECT_EQ(indexed.atlas, direct.atlas) << "seed " << level.seed;
        shadowedLevels += direct.atlas != unshadowed.atlas ? 1 : 0;
    }
    EXPECT_GT(shadowedLevels, 0) << "no level casts a shadow, so the comparison shows nothing";
}

TEST_F(BakeEquivalenceTest, LightingInPiecesEqualsLightingWhole)
{
    RandomLevel random(7, 1.0);
    random.FillScene();
    const ShadowScene scene = ShadowScene::Capture();
    LightmapBuild whole = random.Build();
    LightmapBuild pieces = whole;
    const LightmapLight light = random.Lights().front();
    LightAll(scene, light, whole);
    const long long n = pieces.texelCount;
    const long long cuts[] = {0, 1, 1, n / 3, n / 3 + 2, n - 1, n};
    for (std::size_t i = 0; i + 1 < std::size(cuts); ++i)
        LightTexels(scene, light, pieces, cuts[i], cuts[i + 1]);
    EXPECT_EQ(pieces.atlas, whole.atlas);
}

// A level as users build one: a floor of 8 x 8 lit squares, 6 x 6 texels
// each unless told, with boxes standing on it and slabs floating over it, and
// four lights; about 1,700 triangles, so that the index is many levels deep
// and its build is shared among threads.
class SquaresAndPillars {
public:
    static constexpr int kSide = 8;
    static constexpr std::int64_t kSquare = 100;

    explicit SquaresAndPillars(int texels = 6) : m_Texels(texels), m_Random(77)
    {
        for (std::int64_t i = 0; i < kSide; ++i)
            for (std::int64_t k = 0; k < kSide; ++k)
                AddQuad({i * kSquare, 0, k * kSquare}, {(i + 1) * kSquare, 0, k * kSquare},
                        {(i + 1) * kSquare, 0, (k + 1) * kSquare}, {i * kSquare, 0, (k + 1) * kSquare},
                        static_cast<int>(i * kSide + k));
        constexpr int kBoxes = 130;
        for (int b = 0; b < kBoxes; ++b)
            AddBox();
    }

    ShadowScene Scene() const { return ShadowScene(m_Triangles); }

    LightmapBuild Build() const
    {
        LightmapBuild build;
        build.texelSize = static_cast<double>(kSquare) / m_Texels;
        build.atlasWidth = build.atlasHeight = kSide * m_Texels;
        build.atlas.assign(static_cast<std::size_t>(build.atlasWidth * build.atlasHeight * 4), kShadowLevel);
        for (int i = 0; i < kSide; ++i)
            for (int k = 0; k < kSide; ++k) {
                LightmapRect rect;
                rect.Width = rect.Height = m_Texels;
                rect.AtlasX = i * m_Texels, rect.AtlasY = k * m_Texels;
                rect.MinX = static_cast<double>(i * kSquare) - 0.5 * build.texelSize;
                rect.MinZ = static_cast<double>(k * kSquare) - 0.5 * build.texelSize;
                rect.Start = i * kSide + k;
                build.rects.push_back(rect);
                build.texelCount += m_Texels * m_Texels;
            }
        return build;
    }

    static std::vector<LightmapLight> Lights()
    {
        const Point3 places[] = {{150, 220, 130}, {610, 180, 420}, {330, 390, 700}, {790, 260, 40}};
        std::vector<LightmapLight> lights;
        for (const Point3& p : places)
            lights.push_back(WhiteLight(p, 600.0));
        return lights;
    }

private:
    std::int64_t Pick(std::int64_t low, std::int64_t high)
    {
        return std::uniform_int_distribution<std::int64_t>(low, high)(m_Random);
    }

    void AddQuad(IntCorner a, IntCorner b, IntCorner c, IntCorner d, int polygon)
    {
        m_Triangles.push_back(ShadowTriangleOf(a, b, c, -1, polygon));
        m_Triangles.push_back(ShadowTriangleOf(a, c, d, -1, polygon));
    }

    void AddBox()
    {
        const std::int64_t x = Pick(0, kSide * kSquare), z = Pick(0, kSide * kSquare), w = Pick(5, 40),
                           d = Pick(5, 40);
        const std::int64_t bottom = Pick(0, 2) == 0 ? Pick(60, 150) : 0, top = bottom + Pick(4, 200);
        const IntCorner p[8] = {{x, bottom, z}, {x + w, bottom, z}, {x + w, bottom, z + d}, {x, bottom, z + d},
                                {x, top, z},    {x + w, top, z},    {x + w, top, z + d},    {x, top, z + d}};
        constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
        for (const auto& f : kFaces)
            AddQuad(p[f[0]], p[f[1]], p[f[2]], p[f[3]], m_NextPolygon++);
    }

    int m_Texels;
    std::mt19937_64 m_Random;
    std::vector<ShadowTriangle> m_Triangles;
    int m_NextPolygon = kSide * kSide;
};

// `scene` built and every light baked in the editor's ten steps each, with
// `pause` between the steps.
std::vector<unsigned char> BakedAtlas(const SquaresAndPillars& level, const ShadowScene& scene,
                                      std::chrono::microseconds pause = {})
{
    LightmapBuild build = level.Build();
    for (const LightmapLight& light : SquaresAndPillars::Lights())
        for (int step = 0; step < kLightmapProgressSteps; ++step) {
            std::this_thread::sleep_for(pause);
            LightTexels(scene, light, build, step * build.texelCount / kLightmapProgressSteps,
                        (step + 1) * build.texelCount / kLightmapProgressSteps);
        }
    return build.atlas;
}

std::uint64_t Fnv1a(const std::vector<unsigned char>& bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char b : bytes)
        hash = (hash ^ b) * 1099511628211ULL;
    return hash;
}

// The atlas's digest as the bake has always given it for this level.
constexpr std::uint64_t kSquaresAndPillarsDigest = 3263692172794158884ULL;

TEST_F(BakeEquivalenceTest, BakeOnOneProcessorAndOnAllGivesTheKnownBytes)
{
    const SquaresAndPillars level;
    std::vector<unsigned char> alone;
    {
        const OnOneProcessor one;
        alone = BakedAtlas(level, level.Scene());
    }

    const std::vector<unsigned char> shared = BakedAtlas(level, level.Scene());

    EXPECT_EQ(shared, alone);
    EXPECT_EQ(Fnv1a(shared), kSquaresAndPillarsDigest);
    EXPECT_NE(shared, BakedAtlas(level, ShadowScene())) << "no shadow falls, so the bytes show nothing";
}

// The bake's threads watch for the next step a moment, then sleep: steps
// far apart wake them from their sleep.
TEST_F(BakeEquivalenceTest, StepsFarApartGiveTheKnownBytes)
{
    constexpr auto kLongerThanAnyWatch = std::chrono::milliseconds(2);
    const SquaresAndPillars level;
    EXPECT_EQ(Fnv1a(BakedAtlas(level, level.Scene(), kLongerThanAnyWatch)), kSquaresAndPillarsDigest);
}

// Squares of 16 x 16 texels hold whole tiles, whose rays the bake searches
// for together among the pillars' small boxes.
TEST_F(BakeEquivalenceTest, WholeTilesAmongPillarsBakeAsTheDirectSearch)
{
    constexpr int kWholeTileTexels = 16;
    const SquaresAndPillars level(kWholeTileTexels);
    const ShadowScene scene = level.Scene();
    LightmapBuild indexed = level.Build();
    LightmapBuild direct = indexed, unshadowed = indexed;
    for (const LightmapLight& light : SquaresAndPillars::Lights()) {
        LightAll(scene, light, indexed, ShadowSearch::Indexed);
        LightAll(scene, light, direct, ShadowSearch::Direct);
        LightAll(ShadowScene(), light, unshadowed);
    }
    EXPECT_EQ(indexed.atlas, direct.atlas);
    EXPECT_NE(direct.atlas, unshadowed.atlas) << "no shadow falls, so the comparison shows nothing";
}

}  // namespace

// A tile's rays are searched together through the shadows the boxes cast on
// its plane; lights among the pillars' heights, level with the floor or
// under it, and far off, cast shadows of every shape.
TEST_F(BakeEquivalenceTest, WholeTilesBakeAsTheDirectSearchWhereverTheLightStands)
{
    struct LightCase {
        const char* where;
        Point3 at;
    };
    const LightCase kCases[] = {
        {"among the pillars' heights", {410, 90, 380}},
        {"on a pillar's top height", {220, 150, 520}},
        {"level with the floor", {400, 0, 410}},
        {"under the floor", {300, -120, 260}},
        {"far above", {380, 2500, 430}},
        {"far off to the side", {-1500, 300, 200}},
    };
    constexpr int kWholeTileTexels = 16;
    const SquaresAndPillars level(kWholeTileTexels);
    const ShadowScene scene = level.Scene();
    int shadowed = 0;
    for (const LightCase& c : kCases) {
        const LightmapLight light = WhiteLight(c.at, 3000.0);
        LightmapBuild indexed = level.Build();
        LightmapBuild direct = indexed, unshadowed = indexed;
        LightAll(scene, light, indexed, ShadowSearch::Indexed);
        LightAll(scene, light, direct, ShadowSearch::Direct);
        LightAll(ShadowScene(), light, unshadowed);
        EXPECT_EQ(indexed.atlas, direct.atlas) << c.where;
        shadowed += direct.atlas != unshadowed.atlas ? 1 : 0;
    }
    EXPECT_GE(shadowed, static_cast<int>(std::size(kCases)) - 1) << "too few lights cast a shadow to show anything";
}
