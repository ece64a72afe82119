// The images the build embeds from editor/resources/icons, one row per PNG
// file, its id taken from the number the file's name starts with.
#pragma once

#include "platform/Types.h"

#include <cstddef>
#include <span>

struct EmbeddedImage {
    UINT id;
    const unsigned char* data;  // the PNG file's bytes
    std::size_t size;
};

// In ascending id order.
std::span<const EmbeddedImage> EmbeddedImages();
