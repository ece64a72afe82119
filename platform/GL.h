// OpenGL 1.1 and GLU for the system's code.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>
