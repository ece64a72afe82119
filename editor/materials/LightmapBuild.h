// A lightmap build under way. It holds everything a finished build stores in
// the scene: the atlas, the rectangle list, the polygons' states and their
// points' coordinates. The scene's own lightmap tables change only when the
// last light is done, so a cancelled build, or one whose model changed under
// it, leaves the previous lightmap whole: atlas, coordinates and images never
// drift apart.
#pragma once

#include "shell/MaterialTables.h"

#include <cstdint>
#include <vector>

struct LightmapBuild {
    int shadow = 0;            // the full-shadow level, low 8 bits used
    double texelSize = 0.0;    // model length of one texel
    int atlasWidth = 0, atlasHeight = 0;
    std::vector<unsigned char> atlas;  // RGBA, texel (x, y) at (y * atlasWidth + x) * 4
    std::vector<LightmapRect> rects;   // level polygons first in slot order, then static objects
    int levelCount = 0;   // rectangles of the drawing
    int objectCount = 0;  // rectangles of static objects
    // What the scene's tables take when the build ends: per drawing slot
    // 0 .. g_PointCount, per static object s and row 0 .. g_StaticPointCount[s].
    std::vector<int> levelState;  // 1 lit, -1 not
    std::vector<double> levelU, levelV;
    std::vector<std::vector<int>> staticState;
    std::vector<std::vector<double>> staticU, staticV;
    int progressStep[kLightmapProgressSteps] = {};
    long long texelCount = 0;  // the rectangles' width x height, summed
    // The model the build was prepared from; a build whose model differs at a
    // step is cancelled. Its digest is taken again only when the model may
    // have changed: after a write counted since `modelGeneration`, during
    // one, and when `verifyModel` asks (a resume, since a paused build leaves
    // the user free to edit).
    std::uint64_t modelFingerprint = 0;
    std::uint64_t modelGeneration = 0;
    bool verifyModel = false;
};

extern LightmapBuild g_LightmapBuild;

// A digest of everything the build reads from the scene: the drawing's points,
// closing flags and transparency, the static objects' points, the two
// triangle lists and the light sources.
std::uint64_t LightmapModelFingerprint();

// Records the model as it is now as the one `build` reads.
void TakeLightmapModel(LightmapBuild& build);

// Whether the model differs from the one `build` was taken from. The digest
// is compared only where a write may have happened since the last look; an
// unchanged one is taken as seen at the present generation.
bool LightmapModelChanged(LightmapBuild& build);

// Stores a finished build in the scene's lightmap tables: atlas, rectangle
// list and counts, the polygons' states and their points' coordinates. The
// atlas is moved, not copied: the build is over and one near a texture's
// side is tens of megabytes.
void CommitLightmapBuild(LightmapBuild& build);
