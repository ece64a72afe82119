// The drawing's three polygon passes: the transparent polygons beneath
// everything without depth test, the opaque ones, and the transparent ones
// again over everything with depth test, so that they tint what lies behind
// them and are hidden where opaque geometry lies in front.
#include "shell/PolygonArrays.h"
#include "shell/SceneRenderer.h"

#include "shell/ToolTable.h"
#include "shell/OutlinedPolygon.h"

#include "shell/OrtavelDlg.h"

namespace {

constexpr int kTranslateMove = 1;  // g_MoveKind: the selected polygons follow the cursor
constexpr int kDeformMove = 2;     // g_MoveKind: the selected vertices follow it
constexpr double kAdditiveBlend = 1.0;
constexpr double kMultiplyBlend = 0.0;

bool CullingWanted()
{
    return g_ShowFrontOnly == 1 && g_Palette.SolidButton == BUTTON_DOWN;
}

bool MovePreviewActive()
{
    return g_MoveKind != 0 && CurrentToolRow().previewsMove && g_LeftDragState == DRAG_PRESSED;
}

void IssueBlendFunction(double blend)
{
    if (blend == kColorKeyBlend)
        g_SceneGL.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    else if (blend == kAdditiveBlend)
        g_SceneGL.BlendFunc(GL_DST_COLOR, GL_ONE);
    else if (blend == kMultiplyBlend)
        g_SceneGL.BlendFunc(GL_DST_COLOR, GL_ZERO);
    else
        g_SceneGL.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// One walk over the point stream for one pass, vertex by vertex.
class PolygonWalk {
public:
    PolygonWalk(bool transparentPass, const PolygonPassView& view) : m_TransparentPass(transparentPass), m_View(view)
    {
    }

    // The open polygon at the stream's end is shown by the GDI sides drawn
    // over the frame.
    void Run()
    {
        ForEachPolygonRun(
            g_PointCount, [](int i) { return g_PolygonEnd[i] == 1; },
            [this](int attribute, int end) {
                if (InPolygonPass(m_TransparentPass, attribute))
                    DrawPolygon(attribute, end);
            });
    }

private:
    void DrawPolygon(int attribute, int end)
    {
        const int first = attribute + 1;
        const bool textured = g_PolygonTextured[attribute] == 1 || m_View.cells;
        m_Texturing.Use(textured, m_View.cells ? g_CellTextureId : g_PolygonTextureId[attribute]);
        const SceneGL& gl = g_SceneGL;
        const OutlinedPolygon polygon(end - first, DrawingOutline(first));
        if (m_TransparentPass) {
            SetTransparentColor(first);
            gl.Begin(polygon.Mode());
        } else {
            gl.Begin(polygon.Mode());
            gl.Color3d(g_PointColorR[first], g_PointColorG[first], g_PointColorB[first]);
        }
        // A triangle with a left-out corner is left out whole, so that the
        // following ones keep their corners.
        polygon.Send([&](int j) { SendVertex(first + j, textured); },
                     [&](int a, int b, int c) {
                         return !m_View.LeftOut(first + a) && !m_View.LeftOut(first + b) && !m_View.LeftOut(first + c);
                     });
        gl.End();
    }

    static void SetTransparentColor(int first)
    {
        const double blend = g_PointBlend[first];
        if (blend == kColorKeyBlend)
            g_SceneGL.Color3f(1.0f, 1.0f, 1.0f);
        else
            g_SceneGL.Color4f(static_cast<GLfloat>(g_PointColorR[first]), static_cast<GLfloat>(g_PointColorG[first]),
                              static_cast<GLfloat>(g_PointColorB[first]), static_cast<GLfloat>(1.0 - blend));
        UseBlendValue(blend);
    }

    void SendVertex(int i, bool textured) const
    {
        const SceneGL& gl = g_SceneGL;
        double x = m_Rule.X(g_PointX[i], g_PointViewOffsetX[i]);
        double y = m_Rule.Y(g_PointY[i], g_PointViewOffsetY[i]);
        const double z = m_Rule.Z(g_PointZ[i], g_PointViewOffsetZ[i]);
        if (!m_View.plain) {
            // The selection colour is not taken back: with smooth shading it
            // spreads from a selected vertex towards the next ones.
            if (g_PolygonSelected[i - 1] == MARK_SELECTED)
                gl.Color3d(g_SelectedPolygonColor[0], g_SelectedPolygonColor[1], g_SelectedPolygonColor[2]);
            if (g_PointSelected[i] == MARK_SELECTED)
                gl.Color3d(g_SelectedPointColor[0], g_SelectedPointColor[1], g_SelectedPointColor[2]);
            if (m_View.LeftOut(i))
                return;
            if (m_View.Displaced(i)) {
                x += g_MoveDeltaX;
                y += g_MoveDeltaY;
            }
        }
        if (textured) {
            if (m_View.cells)
                gl.TexCoord2d(g_PointCellU[i], g_PointCellV[i]);
            else
                gl.TexCoord2d(g_PointTexU[i], g_PointTexV[i]);
        }
        gl.Vertex3d(x, y, z);
    }

    const bool m_TransparentPass;
    const PolygonPassView& m_View;
    const CoordinateRule m_Rule;
    // Every pass starts after a layer that left texturing off.
    TexturingSwitch m_Texturing{TexturingSwitch::Start::Off};
};

void DrawPolygonPass(bool transparentPass)
{
    const PolygonPassView view;
    if (PolygonPassesUseArrays())
        DrawPolygonPassFromArrays(transparentPass, view);
    else
        PolygonWalk(transparentPass, view).Run();
}

}  // namespace

PolygonPassView::PolygonPassView()
    : plain(g_LabelState == LABEL_DRAWING),
      showHidden(g_ShowHiddenPolygons == 1),
      cells(g_ShowTextureCells == 1),
      moveKind(MovePreviewActive() ? g_MoveKind : 0)
{
}

// Mark 2 is a hidden polygon caught by a selection frame, which is shown.
bool PolygonPassView::LeftOut(int i) const
{
    const int hidden = g_PolygonHidden[i - 1];
    return !plain && hidden != 0 && hidden != 2 && !showHidden;
}

bool PolygonPassView::Displaced(int i) const
{
    return (moveKind == kTranslateMove && g_PolygonSelected[i - 1] == MARK_SELECTED) ||
           (moveKind == kDeformMove && g_PointSelected[i] == MARK_SELECTED);
}

bool InPolygonPass(bool transparentPass, int attribute)
{
    return transparentPass ? g_PolygonTransparent[attribute] != 0 : g_PolygonTransparent[attribute] != 1;
}

void UseBlendValue(double blend)
{
    // Compared exactly: the blend values are a few fixed numbers.
    if (blend == g_LastBlendValue)
        return;
    g_LastBlendValue = blend;
    IssueBlendFunction(blend);
}

void COrtavelDlg::DrawTransparentPolygonsBeneath()
{
    const SceneGL& gl = g_SceneGL;
    const bool cull = CullingWanted();
    if (cull)
        gl.Enable(GL_CULL_FACE);
    ApplyScaledLineWidth(g_WireframeLineWidth);
    gl.Disable(GL_DEPTH_TEST);
    gl.Enable(GL_BLEND);
    DrawPolygonPass(true);
    gl.Disable(GL_BLEND);
    gl.Enable(GL_DEPTH_TEST);
    if (cull)
        gl.Disable(GL_CULL_FACE);
}

void COrtavelDlg::DrawOpaquePolygons()
{
    ApplyScaledLineWidth(g_WireframeLineWidth);
    const bool cull = g_PointCount > 0 && CullingWanted();
    if (cull)
        g_SceneGL.Enable(GL_CULL_FACE);
    DrawPolygonPass(false);
    if (cull)
        g_SceneGL.Disable(GL_CULL_FACE);
}

void COrtavelDlg::DrawTransparentPolygonsOver()
{
    const SceneGL& gl = g_SceneGL;
    const bool cull = CullingWanted();
    if (cull)
        gl.Enable(GL_CULL_FACE);
    ApplyScaledLineWidth(g_WireframeLineWidth);
    gl.Enable(GL_BLEND);
    DrawPolygonPass(true);
    gl.Disable(GL_BLEND);
    if (cull)
        gl.Disable(GL_CULL_FACE);
}
