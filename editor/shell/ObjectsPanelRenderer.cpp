// The objects panel as the frame draws it: a background and a sunken edge
// over the right side of the viewport, and each library item's thumbnail and
// caption as textured quads, in client pixels.
#include "shell/OrtavelDlg.h"
#include "shell/PolygonRuns.h"
#include "shell/SceneRenderer.h"

namespace {

// Nearer the viewer than anything of the scene: the items over their background.
constexpr double kPanelDepth = 3400.0;
// The items lie at a greater depth value than the panel (3450 against 3400), so with the depth
// test on they win over the background and the edge lines.
constexpr double kItemDepth = 3450.0;
// One GL line per pixel column of the edge; the background quad starts this many pixels right of
// g_PanelLeft so it does not cover those lines.
constexpr int kEdgeWidth = 3;

struct Rgba {
    float r, g, b, a;
};
constexpr Rgba kBackground{0.9f, 0.9f, 0.9f, 1.0f};
constexpr Rgba kEdgeDark{0.3f, 0.3f, 0.3f, 1.0f};
constexpr Rgba kEdgeLight{0.7f, 0.7f, 0.7f, 1.0f};
constexpr Rgba kThumbOpaque{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kCaptionOpaque{0.9f, 0.9f, 0.9f, 1.0f};
constexpr Rgba kSeeThrough{0.3f, 0.3f, 0.3f, 0.4f};

bool Down(int state) { return state == BUTTON_DOWN; }

// Color3f leaves alpha at 1.0, so the `a` field counts only when withAlpha is true.
void SetColor(const Rgba& c, bool withAlpha)
{
    if (withAlpha)
        g_SceneGL.Color4f(c.r, c.g, c.b, c.a);
    else
        g_SceneGL.Color3f(c.r, c.g, c.b);
}

// A client pixel as the renderer sends it.
void ClientVertex(double x, double y, double depth)
{
    // The rule is fetched for each vertex and maps the client pixel to the viewport's coordinates.
    const ViewportRule rule = CurrentViewportRule();
    g_SceneGL.Vertex3d(rule.ViewportX(x), rule.ViewportY(y), depth);
}

struct TexturedCorner {
    double s, t, x, y;
};

// The corners go out in array order as one GL_QUADS quad at kItemDepth. The texture is bound
// before Begin, outside the Begin/End pair.
void TexturedQuad(unsigned int texture, const TexturedCorner (&corners)[4])
{
    BindSceneTexture(texture);
    g_SceneGL.Begin(GL_QUADS);
    for (const TexturedCorner& c : corners) {
        g_SceneGL.TexCoord2d(c.s, c.t);
        ClientVertex(c.x, c.y, kItemDepth);
    }
    g_SceneGL.End();
}

void DrawPanelBackground()
{
    SetColor(kBackground, false);
    g_SceneGL.Begin(GL_QUADS);
    ClientVertex(g_PanelLeft + kEdgeWidth, g_PanelBottom, kPanelDepth);
    ClientVertex(g_PanelRight, g_PanelBottom, kPanelDepth);
    ClientVertex(g_PanelRight, g_PanelTop, kPanelDepth);
    ClientVertex(g_PanelLeft + kEdgeWidth, g_PanelTop, kPanelDepth);
    g_SceneGL.End();
}

void DrawSunkenEdge()
{
    // Columns g_PanelLeft+0, +1 and +2 get dark, light and dark.
    const Rgba colours[kEdgeWidth] = {kEdgeDark, kEdgeLight, kEdgeDark};
    g_SceneGL.Begin(GL_LINES);
    for (int k = 0; k < kEdgeWidth; ++k) {
        // The colour is set before both vertices of a line, so each line is one flat colour even
        // with smooth shading.
        SetColor(colours[k], false);
        ClientVertex(g_PanelLeft + k, g_PanelBottom, kPanelDepth);
        ClientVertex(g_PanelLeft + k, g_PanelTop, kPanelDepth);
    }
    g_SceneGL.End();
}

void DrawPanelItem(int i, bool transparent)
{
    const double l = g_PanelThumbLeft[i], t = g_PanelThumbTop[i];
    const double r = g_PanelThumbRight[i], b = g_PanelThumbBottom[i];
    SetColor(transparent ? kSeeThrough : kThumbOpaque, true);
    // The thumbnail's t = 1 row goes to its bottom edge, while the caption below puts t = 0 at its
    // top. The two images are mapped in opposite vertical senses.
    TexturedQuad(g_PanelThumbTexture[i], {{0, 1, l, b}, {1, 1, r, b}, {1, 0, r, t}, {0, 0, l, t}});
    if (g_PanelCaptionsShown != 1)
        return;
    const double cl = g_PanelCaptionLeft[i], ct = g_PanelCaptionTop[i];
    // Every caption has the same width and height; only its top-left corner differs per item.
    const double cr = cl + g_PanelCaptionImageWidth, cb = ct + g_PanelCaptionImageHeight;
    SetColor(transparent ? kSeeThrough : kCaptionOpaque, true);
    TexturedQuad(g_PanelCaptionTexture[i], {{0, 0, cl, ct}, {1, 0, cr, ct}, {1, 1, cr, cb}, {0, 1, cl, cb}});
}

}  // namespace

void COrtavelDlg::DrawObjectsPanel()
{
    // Nothing is drawn unless the panel flag is exactly 1 and the parallel-projection button is
    // down.
    if (g_ObjectsPanelShown != 1 || !Down(g_Palette.ParallelButton))
        return;
    const bool wireframe = Down(g_Palette.WireframeButton);
    const bool lit = Down(g_Palette.LightingButton);
    const bool transparent = g_PanelTransparent == 1;
    // In wireframe mode polygons are lines, so fill is switched on here to draw solid quads. It is
    // set back to GL_LINE at the end.
    if (wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // With lighting off, the colours from SetColor show unshaded.
    if (lit)
        g_SceneGL.Disable(GL_LIGHTING);
    // The background and edge lines are untextured, so texturing must be off or they would sample
    // whatever texture is bound.
    g_SceneGL.Disable(GL_TEXTURE_2D);
    // When transparent there is no background, so the scene shows between items; the edge is still
    // drawn.
    if (!transparent)
        DrawPanelBackground();
    DrawSunkenEdge();
    g_SceneGL.Enable(GL_TEXTURE_2D);
    if (transparent) {
        g_SceneGL.Enable(GL_BLEND);
        // The source is added at full weight and the destination is scaled by 1 − alpha. With
        // kSeeThrough's alpha of 0.4, 60% of the scene behind is kept.
        g_SceneGL.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The blend function changed behind the cache's back, so the cached value is marked
        // unknown.
        g_LastBlendValue = kUnknownBlendValue;
    }
    // The loop is bounded by both the item count and the table capacity.
    for (int i = 0; i < g_PanelItemCount && i < kPanelItemCapacity; ++i)
        DrawPanelItem(i, transparent);
    g_SceneGL.Disable(GL_TEXTURE_2D);
    if (lit)
        g_SceneGL.Enable(GL_LIGHTING);
    if (wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // Blending is disabled whether or not this call enabled it.
    g_SceneGL.Disable(GL_BLEND);
}
