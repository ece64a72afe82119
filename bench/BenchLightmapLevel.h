// A seeded level as users build them for a lightmap: a floor of lit squares,
// pillars standing on it, slabs floating over it and walls of their own
// lengths, with lights above. Its size follows the floor's side; about 26
// triangles per floor square, so a side of 6, 20 and 62 squares gives about
// 1,000, 10,000 and 100,000 triangles.
#pragma once

#include "materials/LightmapRenderer.h"

#include <cstdint>
#include <random>
#include <vector>

class BenchLightmapLevel {
public:
    static constexpr std::int64_t kSquareSize = 100;
    static constexpr int kTexelsPerSide = 16;  // per square
    static constexpr int kLights = 10;
    static constexpr double kLightRange = 900.0;

    explicit BenchLightmapLevel(int floorSquares) : m_Squares(floorSquares), m_Random(20261215)
    {
        AddFloor();
        const int squares = m_Squares * m_Squares;
        for (int i = 0; i < kPillarsPerSquare * squares; ++i)
            AddPillar();
        for (int i = 0; i < squares / kSquaresPerWall; ++i)
            AddWall();
        AddLights();
    }

    const std::vector<ShadowTriangle>& Triangles() const { return m_Triangles; }
    const std::vector<LightmapLight>& Lights() const { return m_Lights; }

    // The floor's squares as rectangles tiling the atlas, at the full-shadow level.
    LightmapBuild Build() const
    {
        LightmapBuild build;
        const double texel = static_cast<double>(kSquareSize) / kTexelsPerSide;
        build.texelSize = texel;
        build.atlasWidth = build.atlasHeight = m_Squares * kTexelsPerSide;
        build.atlas.assign(static_cast<std::size_t>(build.atlasWidth) * build.atlasHeight * 4, kShadowLevel);
        for (int i = 0; i < m_Squares; ++i)
            for (int k = 0; k < m_Squares; ++k) {
                LightmapRect rect;
                rect.Width = rect.Height = kTexelsPerSide;
                rect.AtlasX = i * kTexelsPerSide, rect.AtlasY = k * kTexelsPerSide;
                rect.MinX = static_cast<double>(i * kSquareSize) - 0.5 * texel;
                rect.MinZ = static_cast<double>(k * kSquareSize) - 0.5 * texel;
                rect.PlaneY = 0.0;
                rect.Start = i * m_Squares + k;
                build.rects.push_back(rect);
                build.texelCount += kTexelsPerSide * kTexelsPerSide;
            }
        return build;
    }

private:
    static constexpr int kPillarsPerSquare = 2;  // pillars and slabs, 12 triangles each
    static constexpr int kSquaresPerWall = 4;
    static constexpr unsigned char kShadowLevel = 110;

    std::int64_t Pick(std::int64_t low, std::int64_t high)
    {
        return std::uniform_int_distribution<std::int64_t>(low, high)(m_Random);
    }

    void AddQuad(IntCorner a, IntCorner b, IntCorner c, IntCorner d, int polygon)
    {
        m_Triangles.push_back(ShadowTriangleOf(a, b, c, -1, polygon));
        m_Triangles.push_back(ShadowTriangleOf(a, c, d, -1, polygon));
    }

    void AddFloor()
    {
        for (std::int64_t i = 0; i < m_Squares; ++i)
            for (std::int64_t k = 0; k < m_Squares; ++k) {
                const std::int64_t x = i * kSquareSize, z = k * kSquareSize, e = kSquareSize;
                AddQuad({x, 0, z}, {x + e, 0, z}, {x + e, 0, z + e}, {x, 0, z + e}, static_cast<int>(i * m_Squares + k));
            }
    }

    // A box of six faces, each a polygon of its own.
    void AddBox(std::int64_t x, std::int64_t z, std::int64_t w, std::int64_t d, std::int64_t bottom, std::int64_t top)
    {
        const IntCorner p[8] = {{x, bottom, z}, {x + w, bottom, z}, {x + w, bottom, z + d}, {x, bottom, z + d},
                                {x, top, z},    {x + w, top, z},    {x + w, top, z + d},    {x, top, z + d}};
        constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
        for (const auto& f : kFaces)
            AddQuad(p[f[0]], p[f[1]], p[f[2]], p[f[3]], m_NextPolygon++);
    }

    // A box standing on the floor, or a slab floating over it.
    void AddPillar()
    {
        const std::int64_t extent = m_Squares * kSquareSize;
        const std::int64_t x = Pick(0, extent), z = Pick(0, extent), w = Pick(5, 40), d = Pick(5, 40);
        const bool slab = Pick(0, 3) == 0;
        const std::int64_t bottom = slab ? Pick(60, 200) : 0, top = bottom + (slab ? 4 : Pick(20, 250));
        AddBox(x, z, w, d, bottom, top);
    }

    // A thin wall along x or z, a few squares long.
    void AddWall()
    {
        const std::int64_t extent = m_Squares * kSquareSize;
        const std::int64_t length = Pick(100, 600), thickness = Pick(5, 15), height = Pick(80, 300);
        const std::int64_t x = Pick(0, extent), z = Pick(0, extent);
        if (Pick(0, 1) == 0)
            AddBox(x, z, length, thickness, 0, height);
        else
            AddBox(x, z, thickness, length, 0, height);
    }

    void AddLights()
    {
        const std::int64_t extent = m_Squares * kSquareSize;
        for (int i = 0; i < kLights; ++i) {
            LightSource source;
            source.X = static_cast<double>(Pick(0, extent));
            source.Y = static_cast<double>(Pick(150, 400));
            source.Z = static_cast<double>(Pick(0, extent));
            source.ColorR = static_cast<int>(Pick(100, 255));
            source.ColorG = static_cast<int>(Pick(100, 255));
            source.ColorB = static_cast<int>(Pick(100, 255));
            source.Range = kLightRange;
            m_Lights.push_back(LightmapLightOf(source));
        }
    }

    int m_Squares;
    std::mt19937_64 m_Random;
    std::vector<ShadowTriangle> m_Triangles;
    std::vector<LightmapLight> m_Lights;
    int m_NextPolygon = m_Squares * m_Squares;
};
