// OpenGL 1.1 and GLU for the system's code.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>
#include <vector>

namespace platform::gl_detail {

// The power of two nearest to `size` (the larger on a tie), within the
// largest texture side.
inline GLsizei NearestPowerOfTwo(GLsizei size)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    GLsizei lower = 1;
    while (lower * 2 <= size)
        lower *= 2;
    const GLsizei nearest = size - lower < lower * 2 - size ? lower : lower * 2;
    return largest > 0 && nearest > largest ? largest : nearest;
}

}  // namespace platform::gl_detail

// gluBuild2DMipmaps for `pixels` of GL_UNSIGNED_BYTE laid out with an unpack
// alignment of 1. An image whose sides are not powers of two is first scaled
// to the nearest ones here: GLU's own scaling leaves every smaller level of
// such an image at about half its brightness, so a texture seen from afar
// would darken.
inline GLint BuildMipmaps(GLint components, GLsizei width, GLsizei height, GLenum format, const void* pixels)
{
    using platform::gl_detail::NearestPowerOfTwo;
    const GLsizei scaledWidth = NearestPowerOfTwo(width), scaledHeight = NearestPowerOfTwo(height);
    if (scaledWidth == width && scaledHeight == height)
        return gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, format, GL_UNSIGNED_BYTE, pixels);
    const std::size_t bytesPerPixel = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : 1;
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
    return gluBuild2DMipmaps(GL_TEXTURE_2D, components, scaledWidth, scaledHeight, format, GL_UNSIGNED_BYTE,
                             scaled.data());
}
