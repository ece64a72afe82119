// Lighting a stretch of a lightmap build's texels with any shadow test: the
// bake's, through the triangle index, and a benchmark's, so that both call
// their test as directly.
#pragma once

#include "materials/LightmapBuild.h"
#include "materials/LightmapRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

constexpr int kFullTexelChannel = 255;

// What one light adds to a texel's channel: its colour less the distance
// times colour per range, truncated, never below 0; the sum stops at 255.
unsigned char AddedChannel(unsigned char current, double color, double factor, double dist);

struct TexelPlace {
    const LightmapRect* rect;
    int tx, tz;
};

// The texel's four bytes in the atlas; none when the rectangle reaches past it.
unsigned char* AtlasTexel(LightmapBuild& build, const TexelPlace& place);

// A block of one rectangle's texels that one thread lights: columns
// tx0 .. tx1 - 1 within one atlas cache line's width, rows tz0 .. tz1 - 1.
// No two threads then write one line of the atlas, whose texels of a column
// lie a row apart and those of a row side by side.
struct TexelTile {
    const LightmapRect* rect;
    long long start;  // the rectangle's first texel in the numbering
    int tx0, tx1, tz0, tz1;
};

// The tiles holding texels first .. last - 1, with both narrowed to the
// numbering first; none when nothing of it is left.
std::vector<TexelTile> TexelTilesOf(const LightmapBuild& build, long long& first, long long& last);

// Runs light(0) .. light(tiles - 1) on the usable processors.
void ShareTexelTiles(int tiles, const std::function<void(int)>& light);

// The ray from the texel at `place` to the light, and its length.
inline ShadowRay TexelRay(const LightmapLight& light, const LightmapBuild& build, const TexelPlace& place, double& dist)
{
    const LightmapRect& rect = *place.rect;
    ShadowRay ray;
    ray.texelX = rect.MinX + (place.tx + 1) * build.texelSize;
    ray.texelY = rect.PlaneY;
    ray.texelZ = rect.MinZ + (place.tz + 1) * build.texelSize;
    ray.lightX = light.x, ray.lightY = light.y, ray.lightZ = light.z;
    const double dx = light.x - ray.texelX, dy = light.y - ray.texelY, dz = light.z - ray.texelZ;
    dist = std::sqrt(dx * dx + dy * dy + dz * dz);
    return ray;
}

// Adds what the light gives at `dist` to the texel's four bytes.
inline void AddLight(unsigned char* texel, const LightmapLight& light, double dist)
{
    texel[0] = AddedChannel(texel[0], light.colorR, light.factorR, dist);
    texel[1] = AddedChannel(texel[1], light.colorG, light.factorG, dist);
    texel[2] = AddedChannel(texel[2], light.colorB, light.factorB, dist);
    texel[3] = kFullTexelChannel;
}

// Lights the texel at `place`, numbered `number`, unless `shadowed` says a
// triangle blocks its ray.
template <class Shadowed>
void LightTexel(const Shadowed& shadowed, const LightmapLight& light, LightmapBuild& build, const TexelPlace& place,
                long long number)
{
    unsigned char* texel = AtlasTexel(build, place);
    if (!texel)
        return;
    double dist = 0.0;
    const ShadowRay ray = TexelRay(light, build, place, dist);
    if (dist > light.range)
        return;
    if (shadowed(number, ray, place.rect->Owner, place.rect->Start))
        return;
    AddLight(texel, light, dist);
}

template <class Shadowed>
void LightTile(const Shadowed& shadowed, const LightmapLight& light, LightmapBuild& build, const TexelTile& tile,
               long long first, long long last)
{
    const long long height = tile.rect->Height;
    for (int tx = tile.tx0; tx < tile.tx1; ++tx) {
        const long long column = tile.start + tx * height;
        const int from = static_cast<int>(std::clamp<long long>(first - column, tile.tz0, tile.tz1));
        const int to = static_cast<int>(std::clamp<long long>(last - column, tile.tz0, tile.tz1));
        for (int tz = from; tz < to; ++tz)
            LightTexel(shadowed, light, build, {tile.rect, tx, tz}, column + tz);
    }
}

// Lights as LightTexels does, asking `shadowed(texel, ray, owner, polygon)`
// whether texel `texel`'s ray, from the texel of polygon (`owner`,
// `polygon`), is blocked; called from several threads at once.
template <class Shadowed>
void LightTexelsWith(const Shadowed& shadowed, const LightmapLight& light, LightmapBuild& build, long long first,
                     long long last)
{
    if (!light.lights)
        return;
    const std::vector<TexelTile> tiles = TexelTilesOf(build, first, last);
    ShareTexelTiles(static_cast<int>(tiles.size()), [&](int t) {
        LightTile(shadowed, light, build, tiles[static_cast<std::size_t>(t)], first, last);
    });
}
