// The drawing as OpenGL source text that a person can paste into a program:
// a view volume, a camera, the background colour, the textures' declarations
// and loading, and immediate-mode code for every polygon of the point stream
// as the view shows it, opaque polygons first and blended ones after them.
#pragma once

#include <string>

inline constexpr char kOpenGLListingFile[] = "Kod_OpenGL.txt";

// The listing of the drawing in the current view: UTF-8 text whose lines end
// in CR LF. Embedded objects, lamps and light sources are not part of it.
std::string OpenGLListingText();
