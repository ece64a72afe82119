// Lighting a lightmap build's texels: a ray from each texel to a light, tested
// against the triangles of the drawing and of the static objects.
#pragma once

#include "geometry/Triangulation.h"
#include "materials/LightmapBuild.h"
#include "materials/UninitializedAllocator.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct LightmapLight {
    double x = 0.0, y = 0.0, z = 0.0;
    double colorR = 0.0, colorG = 0.0, colorB = 0.0;    // 0 .. 255
    double factorR = 0.0, factorG = 0.0, factorB = 0.0;  // colour / range
    double range = 0.0;
    bool lights = false;  // a range of 0 or less lights nothing
};
LightmapLight LightmapLightOf(const LightSource& source);

enum class ShadowSearch { Indexed, Direct };

// One shadow caster: its corners truncated to whole units and the plane
// through them, whose 64-bit coefficients stay exact far beyond the range a
// 32-bit product holds.
struct ShadowTriangle {
    IntCorner a{}, b{}, c{};
    TrianglePlane plane{};
    int owner = -1;   // -1 the drawing, else the static object
    int polygon = 0;  // the polygon's attribute slot, or its row in the object
    // How far outside an edge, in its plane, a point may still pass the
    // angle-sum test; points farther out are turned away before it.
    double planeReach = 0.0;
};
ShadowTriangle ShadowTriangleOf(const IntCorner& a, const IntCorner& b, const IntCorner& c, int owner, int polygon);

// The segment from a texel to a light.
struct ShadowRay {
    double texelX = 0.0, texelY = 0.0, texelZ = 0.0;
    double lightX = 0.0, lightY = 0.0, lightZ = 0.0;
};

// Whether the triangle blocks the ray: the ray meets its plane strictly
// between the light and the texel, at a point whose corner angles add up to
// a full turn. A point on a corner, or a ray in the plane, is not blocked.
bool TriangleBlocksRay(const ShadowTriangle& triangle, const ShadowRay& ray);

// An axis-aligned box of the shadow index.
struct ShadowBox {
    double low[3], high[3];
};

// Where the index keeps a triangle: its box centre's place along a curve
// that visits the level's space cell by cell, nearby cells close together.
// The index orders its triangles by (code, triangle).
struct ShadowKey {
    std::uint64_t code = 0;
    int triangle = 0;  // its place in the list the keys were taken from
};
using ShadowKeys = std::vector<ShadowKey, UninitializedAllocator<ShadowKey>>;
ShadowKeys ShadowKeysOf(const std::vector<ShadowTriangle>& triangles);

// The rays of a tile of texels to one light, tested together.
struct ShadowTile;

// The shadow casters as the build sees them, taken once when it is prepared:
// its own copy of the triangles, so that nothing a build reads can go stale.
class ShadowScene {
public:
    ShadowScene() = default;
    explicit ShadowScene(std::vector<ShadowTriangle> triangles);

    // The drawing's and the static objects' triangle lists with their point
    // tables, as they are now. Triangles of transparent drawing polygons and
    // entries naming points the tables do not hold are left out.
    static ShadowScene Capture();

    // Whether any triangle but those of the lit polygon (`owner`, `polygon`)
    // blocks the ray. Both searches give the same answer: the index visits
    // every triangle whose test could block, the direct form all of them.
    bool Shadowed(const ShadowRay& ray, int owner, int polygon, ShadowSearch search) const;

    // The first triangle in the scene's order that blocks the ray, testing
    // every one, or -1; those of the lit polygon are passed over.
    int FirstBlocker(const ShadowRay& ray, int owner, int polygon) const;

    // Closes every open ray of the tile that a triangle but those of the
    // lit polygon (`owner`, `polygon`) blocks, so that the open rays left
    // are those Shadowed finds unblocked.
    void CloseBlockedRays(ShadowTile& tile, int owner, int polygon) const;

    int TriangleCount() const { return static_cast<int>(m_Triangles.size()); }
    const ShadowTriangle& Triangle(int i) const { return m_Triangles[static_cast<std::size_t>(i)]; }

private:
    // A box of the index; a leaf holds triangles first .. first + count - 1,
    // an inner node its two children at the next index and at `second`.
    struct Node {
        ShadowBox box;
        int first = 0, count = 0, second = 0;
    };

    // The top of the tree down to subtrees of at most `shared` triangles.
    struct Top {
        int shared = 0;
        std::vector<std::pair<int, int>> subtrees;  // first and count, left to right
        std::vector<int> subtreeNodes, subtreeStarts;
        std::vector<int> nodes;  // parents before children
    };
    void BuildNodes(const ShadowKeys& keys);
    static void CollectSubtrees(const ShadowKeys& keys, int first, int count, Top& top);
    void PlaceTop(const ShadowKeys& keys, int first, int count, Top& top, int& next, std::size_t& subtree);
    ShadowBox EmitNodes(const ShadowKeys& keys, int first, int count, int& next);
    bool ShadowedIndexed(const ShadowRay& ray, int owner, int polygon) const;
    void CloseRaysInLeaf(ShadowTile& tile, const Node& leaf, int owner, int polygon) const;

    // In the index's leaf order; each box holds every point at which its
    // triangle's test can pass.
    std::vector<ShadowTriangle, UninitializedAllocator<ShadowTriangle>> m_Triangles;
    std::vector<ShadowBox, UninitializedAllocator<ShadowBox>> m_Boxes;
    std::vector<Node, UninitializedAllocator<Node>> m_Nodes;
};

// Lights texels first .. last - 1 of `build` by `light`. Texels are numbered
// through the rectangles in list order, inside each by columns, inside those
// by rows; the work is shared across the cores the process may use.
void LightTexels(const ShadowScene& scene, const LightmapLight& light, LightmapBuild& build, long long first,
                 long long last, ShadowSearch search = ShadowSearch::Indexed);

// Runs task(0) .. task(tasks - 1) on the bake's threads: the finished
// lightmap's own work, whose pieces are independent, shares them too.
void ShareLightmapWork(int tasks, const std::function<void(int)>& task);
