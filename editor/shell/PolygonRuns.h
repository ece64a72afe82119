// What every polygon layer of the renderer shares: the coordinate rule, the
// walk over the polygon runs of a point table (the drawing's stream or one
// embedded object's rows), and texturing that is switched and bound only
// where it changes.
#pragma once

#include "shell/SceneRenderer.h"
#include "shell/ViewTransform.h"

// The coordinate rule: a model point with its view offsets as the renderer
// sends it, in client pixels shifted into the viewport. The view transform
// is read once, when the rule is made, and holds for the layer it serves.
class CoordinateRule {
public:
    CoordinateRule();

    double X(double x, double dx) const { return m_Rule.X(x, dx); }
    double Y(double y, double dy) const { return m_Rule.Y(y, dy); }
    double Z(double z, double dz) const { return m_Rule.Depth(z, dz); }

    void Vertex(double x, double y, double z, double dx, double dy, double dz, double depthBias = 0.0) const
    {
        g_SceneGL.Vertex3d(X(x, dx), Y(y, dy), Z(z, dz) + depthBias);
    }

private:
    ViewportRule m_Rule;
};

// Calls visit(attribute, end) for every closed polygon among rows 1..count
// in order: its attributes sit at `attribute`, its vertices are
// attribute + 1 .. end - 1 and `end` repeats the first. isEnd(row) tells an
// end row. A polygon without an end row within the count (one still being
// drawn) ends the walk.
template <class IsEnd, class Visit>
void ForEachPolygonRun(int count, IsEnd isEnd, Visit visit)
{
    int attribute = 0;
    while (attribute < count) {
        int end = attribute + 1;
        while (end <= count && !isEnd(end))
            ++end;
        if (end > count)
            return;
        visit(attribute, end);
        attribute = end;
    }
}

// Binds a texture to GL_TEXTURE_2D unless it is the one bound last, and
// records it in g_BoundTextureId.
void BindSceneTexture(unsigned int texture);

// GL_TEXTURE_2D for the polygons of one walk, switched only where textured
// and untextured polygons alternate.
class TexturingSwitch {
public:
    enum class Start { Off, Unknown };
    explicit TexturingSwitch(Start start) : m_State(start == Start::Off ? State::Off : State::Unknown) {}

    // Texturing for the next polygon; a textured one also gets its texture.
    void Use(bool textured, unsigned int texture);
    // Leaves texturing off, as every layer must; a walk that drew no
    // polygon from an unknown start touches nothing.
    void TurnOff();

private:
    enum class State { Off, On, Unknown };
    State m_State;
};
