// What OpenGL needs for the whole run, made once while the level loads: the
// fixed state, one texture per distinct image path, the weapon's textures
// and the lightmap atlas; and which polygons each view cell draws.
#pragma once

#include "runtime/RuntimeTables.h"

#include <functional>
#include <string>
#include <vector>

extern GLuint g_ShotTextureId;
extern ImageHandle g_ShotImage;
extern GLuint g_ExplosionTextureId[kMaxExplosionFrames];
extern ImageHandle g_ExplosionImage[kMaxExplosionFrames];
extern GLuint g_FlashTextureId;
extern ImageHandle g_FlashImage;
extern GLuint g_LightmapAtlasId;  // 0 when the level has no usable lightmap image
// The share of g_LightmapAtlasId the atlas covers: it sits unscaled in the
// corner of a texture of power-of-two sides.
extern TextureCover g_LightmapAtlasCover;
extern GLuint g_FontTextureId;
extern ImageHandle g_FontImage;

// Fog, depth and alpha tests, shading, face culling and the two lights, from
// g_LevelSettings; the clear colour from the level.
void SetLevelGlState();
// Textures of the points, the weapon and the lightmap atlas. An image that
// cannot be read leaves texture name 0 and its polygons untextured; a
// lightmap image that cannot be read switches the lightmap layer off.
void LoadLevelTextures();
// Polygons filled on both faces, buffers cleared once.
void PrepareFirstFrame();
// Test build: the frame-rate digits from `path` into g_FontTextureId (0 when
// the image cannot be read).
void LoadFrameRateFont(const std::string& path);

// ---- The parts that need no OpenGL ----

struct ColorKey {
    int r = 0, g = 0, b = 0;
};

// A texture made from an image, with the image kept for the run.
struct MadeTexture {
    GLuint id = 0;
    ImageHandle image;
};
// Makes the texture of `path`; `key` is null for a plain texture.
using TextureMaker = std::function<MadeTexture(const std::string& path, const ColorKey* key)>;

// Gives every textured point of the level, the player, the actors and the
// collectables (in that order) the texture of its path: `make` runs once per
// distinct path, for the first point that names it, and later points share
// its name. A failed path (name 0) is not tried again, and every point left
// with name 0 gets textured flag 0.
void AssignPointTextures(const TextureMaker& make);

// RGBA pixels of `image` with alpha 0 where the texel equals `key`.
std::vector<unsigned char> MakeColorKeyPixels(const AUX_RGBImageRec& image, const ColorKey& key);

// The first points of the non-blended polygons each view cell draws, in
// cell order: group 0 cell 0, group 0 cell 1, ..., or one list for a level
// without groups.
std::vector<std::vector<int>> PlanViewCellLists();
