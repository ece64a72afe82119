// The fastest way this machine draws the drawing's picture: the triangles of
// its closed convex polygons in one vertex array made beforehand, one draw
// per texture run, with the frame's clear, swap and read-back.
#pragma once

#include "platform/GL.h"

#include <vector>

class VertexArrayFloor {
public:
    // Made from the drawing and view as they are now; the polygons are taken
    // as fans, which is how the editor cuts a convex one.
    VertexArrayFloor();

    void Draw() const;

private:
    struct Vertex {
        GLfloat x, y, z, r, g, b, a, u, v;
    };
    // A run of triangles of one texture (0: untextured).
    struct Run {
        GLuint texture;
        GLint first;
        GLsizei count;
    };

    std::vector<Vertex> m_Vertices;
    std::vector<Run> m_Runs;
};
