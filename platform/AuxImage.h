// The auxiliary library's BMP loader: a BMP file as 8-bit RGB rows.
#pragma once

#include <string>

struct AUX_RGBImageRec {
    int sizeX;
    int sizeY;
    // sizeX * sizeY * 3 bytes, R G B per pixel, no row padding; the first row
    // is the picture's bottom row, as a BMP stores it and glTexImage2D wants it.
    unsigned char* data;
};

// Loads a BMP (any bit depth; paletted pictures come out as RGB). Paths may use
// '\' or '/'. A file that cannot be read shows the box "Failed to open DIB
// file <path>." and gives nullptr. The record and its data are allocated with
// malloc, so code that frees them with free() works as well as auxFreeImage.
AUX_RGBImageRec* auxDIBImageLoad(const std::string& path);
inline AUX_RGBImageRec* auxDIBImageLoad(const char* path) { return auxDIBImageLoad(std::string(path ? path : "")); }

// Frees the data and the record; nullptr is fine.
void auxFreeImage(AUX_RGBImageRec* image);
