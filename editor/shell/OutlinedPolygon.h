// One polygon sent vertex by vertex as OpenGL must get it to show it as
// outlined: OpenGL fills one polygon right only when it is convex, so a
// concave one goes as the triangles of the one rule (shell/PolygonTriangles.h),
// flagged so that drawn as outlines they show the polygon's sides alone.
// Every layer that sends polygons one vertex at a time sends them so.
#pragma once

#include "shell/PolygonTriangles.h"
#include "shell/SceneRenderer.h"

template <class PointAt>
class OutlinedPolygon {
public:
    OutlinedPolygon(int k, PointAt at) : m_K(k), m_At(at), m_Convex(OutlineIsConvex(k, at)) {}

    // What Begin takes for the points Send gives.
    GLenum Mode() const { return m_Convex ? GL_POLYGON : GL_TRIANGLES; }

    // Calls vertex(j) for the polygon's points between Begin and End: every
    // point of a convex one in order, the corners of a concave one's
    // triangles, leaving out each triangle whose corners keep(a, b, c)
    // refuses. The edge flag is left set, as every other polygon needs it.
    template <class Vertex, class Keep>
    void Send(Vertex vertex, Keep keep) const
    {
        if (m_Convex) {
            for (int j = 0; j < m_K; ++j)
                vertex(j);
            return;
        }
        const SceneGL& gl = g_SceneGL;
        bool flag = true;
        ForEachPolygonTriangleWithSides(m_K, m_At, [&](int a, int b, int c, const TriangleSides& sides) {
            if (!keep(a, b, c))
                return;
            const int corners[] = {a, b, c};
            for (int n = 0; n < 3; ++n) {
                if (gl.EdgeFlag != nullptr && sides.side[n] != flag) {
                    flag = sides.side[n];
                    gl.EdgeFlag(flag ? GL_TRUE : GL_FALSE);
                }
                vertex(corners[n]);
            }
        });
        if (!flag)
            gl.EdgeFlag(GL_TRUE);
    }

    template <class Vertex>
    void Send(Vertex vertex) const
    {
        Send(vertex, [](int, int, int) { return true; });
    }

private:
    const int m_K;
    const PointAt m_At;
    const bool m_Convex;
};

// The polygon whole, from Begin to End.
template <class PointAt, class Vertex>
void SendOutlinedPolygon(int k, PointAt at, Vertex vertex)
{
    const OutlinedPolygon<PointAt> polygon(k, at);
    g_SceneGL.Begin(polygon.Mode());
    polygon.Send(vertex);
    g_SceneGL.End();
}
