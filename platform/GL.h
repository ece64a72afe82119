// OpenGL 1.1 and GLU for the system's code.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

// The longest texture side this context takes (0 without a context).
inline GLint MaxTextureSide()
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return largest;
}

// The share of its texture an image uploaded by BuildUnscaledMipmaps covers,
// across and down: what texture coordinates of the image are multiplied by.
struct TextureCover {
    double across = 1.0, down = 1.0;
};

namespace platform::gl_detail {

// The power of two nearest to `size` (the larger on a tie), within the
// largest texture side.
inline GLsizei NearestPowerOfTwo(GLsizei size)
{
    const GLint largest = MaxTextureSide();
    GLsizei lower = 1;
    while (lower * 2 <= size)
        lower *= 2;
    const GLsizei nearest = size - lower < lower * 2 - size ? lower : lower * 2;
    return largest > 0 && nearest > largest ? largest : nearest;
}

// The smallest power of two not below `size`.
inline GLsizei PowerOfTwoAtLeast(GLsizei size)
{
    GLsizei side = 1;
    while (side < size)
        side *= 2;
    return side;
}

inline std::size_t BytesPerPixel(GLenum format) { return format == GL_RGBA ? 4 : format == GL_RGB ? 3 : 1; }

// Which levels of a texture an upload makes: gluBuild2DMipmaps' whole chain,
// or only the base level, for a texture that no mipmap filter samples (a
// software GL spends longer on the chain than on the base level).
enum class TextureLevels { Chain, BaseOnly };

inline GLint UploadLevels(TextureLevels levels, GLint components, GLsizei width, GLsizei height, GLenum format,
                          const void* pixels)
{
    if (levels == TextureLevels::Chain)
        return gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, format, GL_UNSIGNED_BYTE, pixels);
    glTexImage2D(GL_TEXTURE_2D, 0, components, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    return 0;
}

// The upload of BuildMipmaps with the given levels: the base level is the
// same for both.
inline GLint UploadScaled(TextureLevels levels, GLint components, GLsizei width, GLsizei height, GLenum format,
                          const void* pixels)
{
    const GLsizei scaledWidth = NearestPowerOfTwo(width), scaledHeight = NearestPowerOfTwo(height);
    if (scaledWidth == width && scaledHeight == height)
        return UploadLevels(levels, components, width, height, format, pixels);
    const std::size_t bytesPerPixel = BytesPerPixel(format);
    std::vector<unsigned char> scaled(static_cast<std::size_t>(scaledWidth) * static_cast<std::size_t>(scaledHeight) *
                                      bytesPerPixel);
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const GLint scaledOk = gluScaleImage(format, width, height, GL_UNSIGNED_BYTE, pixels, scaledWidth, scaledHeight,
                                         GL_UNSIGNED_BYTE, scaled.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    if (scaledOk != 0)
        return scaledOk;
    return UploadLevels(levels, components, scaledWidth, scaledHeight, format, scaled.data());
}

// Whether the bound texture's base level is already `width` x `height` of
// `components`, so that its storage can be written over.
inline bool BaseLevelHolds(GLint components, GLsizei width, GLsizei height)
{
    GLint heldWidth = 0, heldHeight = 0, heldComponents = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &heldWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &heldHeight);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &heldComponents);
    return heldWidth == width && heldHeight == height && heldComponents == components;
}

// `count` copies of one pixel of `size` bytes at `to`, each copy doubling
// what is there: a wide padding is filled at the speed of a block copy.
inline void RepeatPixel(unsigned char* to, const unsigned char* pixel, std::size_t size, std::size_t count)
{
    if (count == 0)
        return;
    std::memcpy(to, pixel, size);
    for (std::size_t done = 1; done < count;) {
        const std::size_t more = std::min(done, count - done);
        std::memcpy(to + done * size, to, more * size);
        done += more;
    }
}

// The base level UploadUnscaled makes, put together in the texture itself:
// the image, then its last column repeated to the right and its last row,
// so widened, repeated below. No copy of the whole image is made, and a
// texture of the same size keeps its storage: a software GL clears fresh
// storage, and its fresh pages cost more than the copy.
inline void UploadPaddedBaseLevel(GLint components, GLsizei width, GLsizei height, GLsizei paddedWidth,
                                  GLsizei paddedHeight, GLenum format, const void* pixels)
{
    const std::size_t pixel = BytesPerPixel(format);
    const auto* source = static_cast<const unsigned char*>(pixels);
    if (!BaseLevelHolds(components, paddedWidth, paddedHeight))
        glTexImage2D(GL_TEXTURE_2D, 0, components, paddedWidth, paddedHeight, 0, format, GL_UNSIGNED_BYTE, nullptr);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
    const GLsizei right = paddedWidth - width;
    // Every byte of the strip is written below.
    const std::unique_ptr<unsigned char[]> strip(
        new unsigned char[static_cast<std::size_t>(right) * static_cast<std::size_t>(height) * pixel]);
    for (GLsizei y = 0; y < height; ++y)
        RepeatPixel(strip.get() + static_cast<std::size_t>(y) * right * pixel,
                    source + (static_cast<std::size_t>(y) * width + (width - 1)) * pixel, pixel,
                    static_cast<std::size_t>(right));
    if (right > 0)
        glTexSubImage2D(GL_TEXTURE_2D, 0, width, 0, right, height, format, GL_UNSIGNED_BYTE, strip.get());
    std::vector<unsigned char> lastRow(static_cast<std::size_t>(paddedWidth) * pixel);
    const unsigned char* lastSourceRow = source + static_cast<std::size_t>(height - 1) * width * pixel;
    std::memcpy(lastRow.data(), lastSourceRow, static_cast<std::size_t>(width) * pixel);
    RepeatPixel(lastRow.data() + static_cast<std::size_t>(width) * pixel,
                lastSourceRow + static_cast<std::size_t>(width - 1) * pixel, pixel, static_cast<std::size_t>(right));
    for (GLsizei y = height; y < paddedHeight; ++y)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, paddedWidth, 1, format, GL_UNSIGNED_BYTE, lastRow.data());
}

// The upload of BuildUnscaledMipmaps with the given levels.
inline TextureCover UploadUnscaled(TextureLevels levels, GLint components, GLsizei width, GLsizei height,
                                   GLenum format, const void* pixels)
{
    const GLsizei paddedWidth = PowerOfTwoAtLeast(width), paddedHeight = PowerOfTwoAtLeast(height);
    const GLint largest = MaxTextureSide();
    if (width <= 0 || height <= 0 || (largest > 0 && std::max(paddedWidth, paddedHeight) > largest)) {
        UploadScaled(levels, components, width, height, format, pixels);
        return {};
    }
    if (levels == TextureLevels::BaseOnly) {
        UploadPaddedBaseLevel(components, width, height, paddedWidth, paddedHeight, format, pixels);
        return {static_cast<double>(width) / paddedWidth, static_cast<double>(height) / paddedHeight};
    }
    const std::size_t pixel = BytesPerPixel(format);
    const auto* source = static_cast<const unsigned char*>(pixels);
    // Every byte is written below: no time goes on clearing an atlas-sized buffer first.
    const std::unique_ptr<unsigned char[]> padded(
        new unsigned char[static_cast<std::size_t>(paddedWidth) * static_cast<std::size_t>(paddedHeight) * pixel]);
    for (GLsizei y = 0; y < paddedHeight; ++y) {
        const unsigned char* row = source + static_cast<std::size_t>(std::min(y, height - 1)) * width * pixel;
        unsigned char* to = padded.get() + static_cast<std::size_t>(y) * paddedWidth * pixel;
        std::memcpy(to, row, static_cast<std::size_t>(width) * pixel);
        RepeatPixel(to + static_cast<std::size_t>(width) * pixel, row + static_cast<std::size_t>(width - 1) * pixel,
                    pixel, static_cast<std::size_t>(paddedWidth - width));
    }
    UploadLevels(levels, components, paddedWidth, paddedHeight, format, padded.get());
    return {static_cast<double>(width) / paddedWidth, static_cast<double>(height) / paddedHeight};
}

}  // namespace platform::gl_detail

// gluBuild2DMipmaps for `pixels` of GL_UNSIGNED_BYTE laid out with an unpack
// alignment of 1. An image whose sides are not powers of two is first scaled
// to the nearest ones here: GLU's own scaling leaves every smaller level of
// such an image at about half its brightness, so a texture seen from afar
// would darken.
inline GLint BuildMipmaps(GLint components, GLsizei width, GLsizei height, GLenum format, const void* pixels)
{
    using namespace platform::gl_detail;
    return UploadScaled(TextureLevels::Chain, components, width, height, format, pixels);
}

// gluBuild2DMipmaps for an image that must be shown texel for texel (a
// lightmap): instead of being scaled to powers of two, the image goes into
// the corner of a texture whose sides are the next powers of two, and its
// last column and row are repeated into the rest, so that filtering at its
// edges meets its own texels. An image whose texture would exceed the
// largest side is scaled as BuildMipmaps does, covering all of its texture.
inline TextureCover BuildUnscaledMipmaps(GLint components, GLsizei width, GLsizei height, GLenum format,
                                         const void* pixels)
{
    using namespace platform::gl_detail;
    return UploadUnscaled(TextureLevels::Chain, components, width, height, format, pixels);
}

// The base level BuildUnscaledMipmaps makes, alone: for an image drawn with
// a plain linear filter at every distance, which never reads the levels
// below it. The bound texture may be one made so before: when its size and
// components match, its base level is written over in place.
inline TextureCover BuildUnscaledBaseLevel(GLint components, GLsizei width, GLsizei height, GLenum format,
                                           const void* pixels)
{
    using namespace platform::gl_detail;
    return UploadUnscaled(TextureLevels::BaseOnly, components, width, height, format, pixels);
}

// While it lives, texture coordinates 0..1 span the part of the texture
// `cover` names; the texture matrix and the matrix mode are restored after.
class CoveredTextureCoordinates {
public:
    explicit CoveredTextureCoordinates(const TextureCover& cover)
    {
        glGetIntegerv(GL_MATRIX_MODE, &m_Mode);
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        glScaled(cover.across, cover.down, 1.0);
        glMatrixMode(static_cast<GLenum>(m_Mode));
    }
    ~CoveredTextureCoordinates()
    {
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(static_cast<GLenum>(m_Mode));
    }
    CoveredTextureCoordinates(const CoveredTextureCoordinates&) = delete;
    CoveredTextureCoordinates& operator=(const CoveredTextureCoordinates&) = delete;

private:
    GLint m_Mode = GL_MODELVIEW;
};
