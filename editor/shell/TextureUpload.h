// Textures of polygons: a BMP file loaded and uploaded to OpenGL once per
// path, its texture name then shared by every polygon that names the path.
// OpenGL texture names are never deleted while the editor runs.
#pragma once

#include "platform/AuxImage.h"

#include <string>
#include <unordered_map>

// Textures uploaded since the last New or Open.
extern int g_LoadedTextureCount;

// A colour-key upload makes every texel of this colour transparent.
struct ColorKey {
    bool on = false;
    int r = 0, g = 0, b = 0;
};

struct UploadedTexture {
    unsigned int name = 0;            // 0 when the image could not be read
    AUX_RGBImageRec* image = nullptr; // the decoded BMP, kept for the run
    bool Valid() const { return image != nullptr; }
};

// Loads the BMP at `path` and uploads it into a new texture name: RGBA with
// alpha 0 on the key colour when `key.on`, plain RGB otherwise, mipmapped.
// Adds one to g_LoadedTextureCount. An image that cannot be read gives an
// invalid result and makes no texture name.
UploadedTexture UploadTexture(const std::string& path, const ColorKey& key);
// The same upload without colour key and without counting it: for pictures
// that are no part of the document, such as the template preview's frames.
UploadedTexture UploadUncountedTexture(const std::string& path);

// One texture per path: the first request for a path uploads it (with that
// request's key), every later one gets the same name and image, and a path
// that could not be read is not tried again.
class TextureShare {
public:
    UploadedTexture Obtain(const std::string& path, const ColorKey& key);
    bool Holds(const std::string& path) const { return m_ByPath.count(path) != 0; }
    void Clear() { m_ByPath.clear(); }

private:
    std::unordered_map<std::string, UploadedTexture> m_ByPath;
};

void ResetLoadedTextureCount();
