// The texture upload recipe shared by polygon completion and opening.
#include "shell/TextureUpload.h"

#include "platform/GL.h"
#include "shell/SceneModel.h"

// Counts successful uploads only: UploadTexture adds one when the result is valid, while
// UploadUncountedTexture and failed loads leave it unchanged. ResetLoadedTextureCount sets it back
// to zero.
int g_LoadedTextureCount = 0;

namespace {

constexpr int kRgbaChannels = 4;
constexpr int kRgbChannels = 3;
constexpr unsigned char kOpaque = 255;
constexpr unsigned char kTransparent = 0;

// Expands the tightly packed RGB texels into RGBA in the shared g_ColorKeyBuffer. For example, a
// 64 by 64 image has 4096 texels and needs 16384 bytes. A texel whose three components all equal
// the key gets alpha 0; every other texel gets alpha 255. A key component outside 0..255 can never
// equal an unsigned char, so it matches no texel.
void BuildColorKeyBuffer(const AUX_RGBImageRec& image, const ColorKey& key)
{
    const int texels = image.sizeX * image.sizeY;
    g_ColorKeyBuffer.Reallocate(texels * kRgbaChannels);
    for (int t = 0; t < texels; ++t) {
        const unsigned char* rgb = image.data + static_cast<std::size_t>(t) * kRgbChannels;
        unsigned char* rgba = g_ColorKeyBuffer.Data() + static_cast<std::size_t>(t) * kRgbaChannels;
        rgba[0] = rgb[0];
        rgba[1] = rgb[1];
        rgba[2] = rgb[2];
        const bool keyed = rgb[0] == key.r && rgb[1] == key.g && rgb[2] == key.b;
        rgba[3] = keyed ? kTransparent : kOpaque;
    }
}

UploadedTexture UploadImage(const std::string& path, const ColorKey& key)
{
    UploadedTexture result;
    AUX_RGBImageRec* image = auxDIBImageLoad(path);
    // A missing image, missing pixel data or a non-positive size leaves result at its defaults:
    // name 0 and image nullptr, so Valid() is false. No texture name is generated in that case.
    if (image == nullptr || image->data == nullptr || image->sizeX <= 0 || image->sizeY <= 0) {
        auxFreeImage(image);
        return result;
    }
    result.image = image;
    // With alignment 1, OpenGL reads rows with no padding, which is the layout the t * 3 indexing
    // assumes. With the default of 4, a row 5 texels wide (15 bytes) would be read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &result.name);
    glBindTexture(GL_TEXTURE_2D, result.name);
    if (key.on) {
        BuildColorKeyBuffer(*image, key);
        BuildMipmaps(kRgbaChannels, image->sizeX, image->sizeY, GL_RGBA, g_ColorKeyBuffer.Data());
    } else {
        BuildMipmaps(kRgbChannels, image->sizeX, image->sizeY, GL_RGB, image->data);
    }
    // These filters apply to the texture bound above, so they must come after glBindTexture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return result;
}

}  // namespace

UploadedTexture UploadTexture(const std::string& path, const ColorKey& key)
{
    const UploadedTexture result = UploadImage(path, key);
    if (result.Valid())
        ++g_LoadedTextureCount;
    return result;
}

UploadedTexture UploadUncountedTexture(const std::string& path) { return UploadImage(path, ColorKey{}); }

// A failed upload is cached too, so that path is never loaded again. Only the first request's key
// takes effect, and UploadTexture counts each path at most once.
UploadedTexture TextureShare::Obtain(const std::string& path, const ColorKey& key)
{
    const auto known = m_ByPath.find(path);
    if (known != m_ByPath.end())
        return known->second;
    const UploadedTexture uploaded = UploadTexture(path, key);
    m_ByPath.emplace(path, uploaded);
    return uploaded;
}

void ResetLoadedTextureCount()
{
    g_LoadedTextureCount = 0;
}
