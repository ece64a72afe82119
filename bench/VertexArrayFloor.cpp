/*
 * Builds one vertex array of fan triangles from the point stream and the current view, then draws
 * the whole picture from it each frame. The constructor walks the polygons through
 * ForEachPolygonRun, projects each corner with the viewport rule of that moment, and groups the
 * triangles into runs of one texture. Draw binds the array once and issues one glDrawArrays per
 * run. The array is not rebuilt, so the drawing and the view must be set before construction.
 */
#include "VertexArrayFloor.h"

#include "BenchMainWindow.h"
#include "shell/OrtavelDlg.h"
#include "shell/PolygonRuns.h"
#include "shell/SceneRenderer.h"
#include "shell/ViewTransform.h"

VertexArrayFloor::VertexArrayFloor()
{
    const ViewportRule rule = CurrentViewportRule();
    ForEachPolygonRun(
        g_PointCount, [](int i) { return g_PolygonEnd[i] == 1; },
        [&](int attribute, int end) {
            // The attribute slot is the one just before the polygon's first point; the texture
            // choice is read from it.
            const int first = attribute + 1;
            const GLuint texture = g_PolygonTextured[attribute] == 1 ? g_PolygonTextureId[attribute] : 0;
            // Consecutive polygons with the same texture extend the current run. For example, two
            // untextured polygons followed by one with texture 5 make two runs.
            if (m_Runs.empty() || m_Runs.back().texture != texture)
                m_Runs.push_back({texture, static_cast<GLint>(m_Vertices.size()), 0});
            const auto corner = [&](int i) {
                m_Vertices.push_back({static_cast<GLfloat>(rule.X(g_PointX[i], g_PointViewOffsetX[i])),
                                      static_cast<GLfloat>(rule.Y(g_PointY[i], g_PointViewOffsetY[i])),
                                      static_cast<GLfloat>(rule.Depth(g_PointZ[i], g_PointViewOffsetZ[i])),
                                      static_cast<GLfloat>(g_PointColorR[first]),
                                      static_cast<GLfloat>(g_PointColorG[first]),
                                      static_cast<GLfloat>(g_PointColorB[first]), 1.0f,
                                      static_cast<GLfloat>(g_PointTexU[i]), static_cast<GLfloat>(g_PointTexV[i])});
            };
            // Each step adds the triangle (j, j + 1, first), which gives end − first − 2
            // triangles. For example, first 2 and end 6 give j = 3 and j = 4, so two triangles.
            for (int j = first + 1; j + 1 < end; ++j) {
                corner(j);
                corner(j + 1);
                corner(first);
                m_Runs.back().count += 3;
            }
        });
}

void VertexArrayFloor::Draw() const
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const Vertex* v = m_Vertices.data();
    // All three pointers share the stride sizeof(Vertex) into the same array, so run.first and
    // run.count index whole vertices.
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &v->x);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &v->r);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &v->u);
    for (const Run& run : m_Runs) {
        // Texture 0 marks an untextured run, so texturing is switched on and off run by run.
        if (run.texture != 0) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, run.texture);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    // The arrays point into m_Vertices, so client state is turned off again before any other
    // drawing runs.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glFlush();
    // Reads the picture back after glFinish, as every frame of the editor does.
    SwapBuffers(BenchMainWindow()->m_ViewportDC->GetSafeHdc());
}
