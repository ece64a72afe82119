// The frame's view guides and editing feedback: the label backing, the axes
// glyph, the copier texture, snap points, boxes of view, the edge under the
// cursor, the polygon grid, wall guide lines, the extrude preview, the
// triangulation views and the front highlight. Each restores what it changes.
#include "shell/ToolTable.h"
#include "shell/OrtavelDlg.h"
#include "shell/OutlinedPolygon.h"
#include "shell/SceneRenderer.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Depths of the layers; larger is nearer the viewer.
constexpr double kBehindEverything = -3400.0;
// Snap points, view boxes and hover edges are drawn at this fixed depth instead of their own, and
// wall lines nearer still at kWallDepth.
constexpr double kGuideDepth = 3000.0;
constexpr double kWallDepth = 3400.0;
// Biases are added to a point's rule depth. Outlines and triangles outside the wireframe view sit
// 2 nearer than the faces they trace, wireframe triangles sit 2 behind, and the front highlight
// sits half a unit nearer.
constexpr double kOutlineBias = 2.0;
constexpr double kWireframeTriangleBias = -2.0;
constexpr double kFrontHighlightBias = 0.5;

constexpr int kLabelBackingMargin = 2;
constexpr float kGlyphCentreSize = 3.0f;
constexpr float kSnapPointSize = 3.0f;
constexpr float kViewpointSize = 7.0f;
constexpr int kWallLineWidth = 5;
constexpr double kLetterOffset = 7.0;

// Indices into the glyph arrays. Point 0 is the centre, and 2, 4 and 6 are the tips of the X, Y
// and Z arms, each arm starting at the odd index before its tip.
constexpr int kGlyphCentre = 0;
constexpr int kGlyphTipX = 2, kGlyphTipY = 4, kGlyphTipZ = 6;

struct Rgb {
    double r, g, b;
};
constexpr Rgb kCyan{0, 1, 1};
constexpr Rgb kMagenta{1, 0, 1};
constexpr Rgb kYellow{1, 1, 0};
constexpr Rgb kBlue{0, 0, 1};
constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kCurrentGroupColor{1, 0, 0};
constexpr Rgb kOtherGroupColor{0.7, 1, 0.7};
// RGBA for a selected polygon's highlight; other polygons take g_BackSideColor with
// kBackTintAlpha.
constexpr float kSelectedFrontTint[4] = {0.0f, 0.5f, 1.0f, 0.5f};
constexpr float kBackTintAlpha = 0.5f;

void SetColor(const Rgb& c) { g_SceneGL.Color3d(c.r, c.g, c.b); }
void SetColor(const float (&c)[3]) { g_SceneGL.Color3d(c[0], c[1], c[2]); }

// A client pixel as the renderer sends it.
double GlX(double clientX) { return CurrentViewportRule().ViewportX(clientX); }
double GlY(double clientY) { return CurrentViewportRule().ViewportY(clientY); }

// A model point with its view offsets by the coordinate rule, in client
// pixels as the renderer sends them.
double RuleX(double x, double dx) { return CurrentViewportRule().X(x, dx); }
double RuleY(double y, double dy) { return CurrentViewportRule().Y(y, dy); }
double RuleDepth(double z, double dz) { return CurrentViewportRule().Depth(z, dz); }

// Places the point at its rule position, then moves only its depth by depthBias, so a bias changes
// layering without moving the point on screen.
void ModelVertex(double x, double y, double z, double dx, double dy, double dz, double depthBias = 0.0)
{
    g_SceneGL.Vertex3d(RuleX(x, dx), RuleY(y, dy), RuleDepth(z, dz) + depthBias);
}

// A guide drawn over the drawing: the point's place on the screen, a fixed depth.
void GuideVertex(double x, double y, double dx, double dy)
{
    g_SceneGL.Vertex3d(RuleX(x, dx), RuleY(y, dy), kGuideDepth);
}

// A model point flat in the drawing plane: no view offsets, the given depth.
void FlatVertex(double x, double y, double depth)
{
    g_SceneGL.Vertex3d(RuleX(x, 0.0), RuleY(y, 0.0), depth);
}

void DrawingPointGuideVertex(int i)
{
    GuideVertex(g_PointX[i], g_PointY[i], g_PointViewOffsetX[i], g_PointViewOffsetY[i]);
}

void DrawingPointVertex(int i, double depthBias = 0.0)
{
    ModelVertex(g_PointX[i], g_PointY[i], g_PointZ[i], g_PointViewOffsetX[i], g_PointViewOffsetY[i],
                g_PointViewOffsetZ[i], depthBias);
}

// Drawing points count from 1 to g_PointCount, so index 0 and anything past the count are not
// points.
bool IsDrawingPoint(int i) { return i >= 1 && i <= g_PointCount; }

bool Down(int state) { return state == BUTTON_DOWN; }

// Calls `polygon(first, end)` for every completed polygon of the stream; its
// vertices are first..end - 1 and its attributes sit at first - 1.
template <typename Visit>
void ForEachPolygon(Visit polygon)
{
    int first = 1;
    // The loop uses the shared g_PointIndex. With end marks at 4 and 8, the visitor gets (1, 4),
    // which is vertices 1 to 3 with attributes at 0, then (5, 8), which is vertices 5 to 7 with
    // attributes at 4.
    for (g_PointIndex = 1; g_PointIndex <= g_PointCount; ++g_PointIndex) {
        if (g_PolygonEnd[g_PointIndex] != 1)
            continue;
        const int end = g_PointIndex;
        polygon(first, end);
        // This is put back after the call, so the scan resumes after this polygon whatever the
        // visitor left in the shared index.
        g_PointIndex = end;
        first = end + 1;
    }
}

void PolygonThroughPoints(int first, int end, double depthBias)
{
    // Sends end - first vertices, first to end - 1, each at its rule position plus the bias, using
    // the outline DrawingOutline gives for first.
    SendOutlinedPolygon(end - first, DrawingOutline(first), [&](int j) { DrawingPointVertex(first + j, depthBias); });
}

void BothFaces(GLenum mode) { glPolygonMode(GL_FRONT_AND_BACK, mode); }

// ---------------------------------------------------------------------------
// Axes glyph

double GlyphX(int k) { return g_AxisGlyphX[k] - g_AxisGlyphShiftX[k]; }
double GlyphY(int k) { return g_AxisGlyphY[k] - g_AxisGlyphShiftY[k]; }
double GlyphZ(int k) { return g_AxisGlyphZ[k] - g_AxisGlyphShiftZ[k]; }

// Glyph points are already client pixels less their accumulated shift, so only GlX and GlY convert
// them; the z value goes through unchanged.
void GlyphVertex(int k) { g_SceneGL.Vertex3d(GlX(GlyphX(k)), GlY(GlyphY(k)), GlyphZ(k)); }

// Each pair is one separate segment between two glyph points.
void GlyphLines(std::initializer_list<std::pair<int, int>> segments)
{
    g_SceneGL.Begin(GL_LINES);
    for (const auto& [from, to] : segments) {
        GlyphVertex(from);
        GlyphVertex(to);
    }
    g_SceneGL.End();
}

struct LetterStroke {
    int x1, y1, x2, y2;
};

// Each stroke's two ends, as pixel offsets from the letter's anchor.
const LetterStroke kLetterX[] = {{-4, -5, 4, 5}, {-4, 5, 4, -5}};
const LetterStroke kLetterY[] = {{-3, -4, 0, 1}, {4, -4, 1, 1}, {0, 1, 0, 6}};
const LetterStroke kLetterZ[] = {{-3, -4, 4, -4}, {-3, 4, 4, 4}, {4, -4, -3, 4}};

template <std::size_t N>
void GlyphLetter(int tip, const LetterStroke (&strokes)[N])
{
    // The letter sits beside the arm's tip, on whole pixels.
    const int ax = static_cast<int>(GlyphX(tip) + kLetterOffset);
    // The anchor is offset by 7 in x and z and by -7 in y; the casts drop the fractions toward
    // zero.
    const int ay = static_cast<int>(GlyphY(tip) - kLetterOffset);
    const int az = static_cast<int>(GlyphZ(tip) + kLetterOffset);
    for (const LetterStroke& s : strokes) {
        // Sends vertices only, so the caller opens and closes a single GL_LINES block around all
        // three letters.
        g_SceneGL.Vertex3d(GlX(ax + s.x1), GlY(ay + s.y1), az);
        g_SceneGL.Vertex3d(GlX(ax + s.x2), GlY(ay + s.y2), az);
    }
}

// ---------------------------------------------------------------------------
// Boxes of view

constexpr int kBoxOutline[] = {0, 2, 1, 3, 0};
// These are appended to the same strip, which ended at corner 0. They add 0-1 and 2-3, the two
// diagonals of the outline 0-2-1-3, and 1-2 retraces a side.
constexpr int kFirstBoxDiagonals[] = {0, 1, 2, 3};

// The corner tables are indexed by group, then corner, then box.
void BoxCornerVertex(int g, int c, int b)
{
    GuideVertex(g_ViewBoxCornerX[g][c][b], g_ViewBoxCornerY[g][c][b], g_ViewBoxCornerOffsetX[g][c][b],
                g_ViewBoxCornerOffsetY[g][c][b]);
}

void DrawViewBoxGroup(int g)
{
    // A group index outside the arrays draws nothing, so callers can pass current - 1 or the
    // current group without checking it.
    if (g < 0 || g >= kViewBoxGroupCapacity)
        return;
    SetColor(g == g_CurrentViewBoxGroup ? kCurrentGroupColor : kOtherGroupColor);
    // Clamped so a last-box index past the room per group reads only stored boxes; a negative
    // index draws no boxes, but the group's point is still drawn.
    const int lastBox = std::min(g_LastViewBox[g], kViewBoxesPerGroup - 1);
    for (g_GroupBoxIndex = 0; g_GroupBoxIndex <= lastBox; ++g_GroupBoxIndex) {
        const int b = g_GroupBoxIndex;
        g_SceneGL.Begin(GL_LINE_STRIP);
        for (int c : kBoxOutline)
            BoxCornerVertex(g, c, b);
        // The first box of a group is drawn crossed.
        if (b == 0)
            for (int c : kFirstBoxDiagonals)
                BoxCornerVertex(g, c, b);
        g_SceneGL.End();
    }
    // The group's own point is then drawn, larger than the snap points.
    glPointSize(kViewpointSize);
    g_SceneGL.Begin(GL_POINTS);
    GuideVertex(g_ViewBoxGroupX[g], g_ViewBoxGroupY[g], g_ViewBoxGroupOffsetX[g], g_ViewBoxGroupOffsetY[g]);
    g_SceneGL.End();
}

// ---------------------------------------------------------------------------
// Triangulation

template <typename Corner>
void DrawTriangles(int count, Corner corner)
{
    // The wireframe view leaves the polygon mode as found and draws 2 behind. Otherwise lines are
    // switched on only for these triangles, drawn 2 nearer, and filled faces are put back
    // afterwards.
    const bool wireframe = Down(g_Palette.WireframeButton);
    if (!wireframe)
        BothFaces(GL_LINE);
    const double bias = wireframe ? kWireframeTriangleBias : kOutlineBias;
    g_SceneGL.Begin(GL_TRIANGLES);
    for (int t = 0; t < count; ++t)
        for (int v = 0; v < 3; ++v)
            corner(t, v, bias);
    g_SceneGL.End();
    if (!wireframe)
        BothFaces(GL_FILL);
}

// Corner v of triangle t: 0 reads a, 1 reads b, and any other value reads c.
int TriangleCorner(const HeapTable1D<int>& a, const HeapTable1D<int>& b, const HeapTable1D<int>& c, int t, int v)
{
    return v == 0 ? a[t] : (v == 1 ? b[t] : c[t]);
}

// The entries the lists hold: a count beyond an array is not read.
int UsableTriangles(int count, std::initializer_list<const HeapTable1D<int>*> lists)
{
    // A count of 10 with lists of size 8, 12 and 9 gives 8; a negative count gives 0.
    int usable = count;
    for (const HeapTable1D<int>* list : lists)
        usable = std::min(usable, list->Size());
    return std::max(usable, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Drawn by RedrawScene before any of the drawing's polygons

void COrtavelDlg::DrawLabelBacking()
{
    const double x = g_LabelFrameX, y = g_LabelFrameY, w = g_LabelSize;
    const double m = kLabelBackingMargin;
    // A square, not its outline, in the wireframe view too; the label's
    // command has already switched to filled faces for the whole frame, so
    // the mode found is the one put back.
    GLint found[2] = {GL_FILL, GL_FILL};
    // GL_POLYGON_MODE yields front and back modes; only the front one is put back, on both faces.
    glGetIntegerv(GL_POLYGON_MODE, found);
    BothFaces(GL_FILL);
    SetColor(kWhite);
    g_SceneGL.Begin(GL_QUADS);
    // The square is 2 pixels wider than the label on each side: a label of 20 at (100, 50) spans
    // 98 to 122 by 48 to 72. It sits at the farthest depth, so the label and the drawing cover it.
    g_SceneGL.Vertex3d(GlX(x - m), GlY(y - m), kBehindEverything);
    g_SceneGL.Vertex3d(GlX(x + w + m), GlY(y - m), kBehindEverything);
    g_SceneGL.Vertex3d(GlX(x + w + m), GlY(y + w + m), kBehindEverything);
    g_SceneGL.Vertex3d(GlX(x - m), GlY(y + w + m), kBehindEverything);
    g_SceneGL.End();
    BothFaces(static_cast<GLenum>(found[0]));
}

void COrtavelDlg::DrawAxesGlyph()
{
    // Drawn only when the glyph holds all of its points, g_AxisGlyphLast being the index of the
    // last one.
    if (!Down(g_Palette.ShowAxesButton) || g_AxisGlyphLast != kAxisGlyphPointCount - 1)
        return;
    glPointSize(kGlyphCentreSize);
    SetColor(kCyan);
    g_SceneGL.Begin(GL_POINTS);
    GlyphVertex(kGlyphCentre);
    g_SceneGL.End();
    SetColor(kMagenta);
    // Arms from points 1, 3 and 5 to the tips 2, 4 and 6.
    GlyphLines({{1, 2}, {3, 4}, {5, 6}});
    SetColor(kYellow);
    // Four strokes from each tip, to points 7 through 18.
    GlyphLines({{2, 7}, {2, 8}, {2, 9}, {2, 10}, {4, 11}, {4, 12}, {4, 13}, {4, 14}, {6, 15}, {6, 16}, {6, 17},
                {6, 18}});
    SetColor(kCyan);
    g_SceneGL.Begin(GL_LINES);
    GlyphLetter(kGlyphTipX, kLetterX);
    GlyphLetter(kGlyphTipY, kLetterY);
    GlyphLetter(kGlyphTipZ, kLetterZ);
    g_SceneGL.End();
}

void COrtavelDlg::DrawCopierTexture()
{
    const CopierTexture& copier = g_CopierTexture;
    // Drawn only when the texture is loaded and shown, in the parallel view.
    if (copier.Loaded != 1 || copier.Shown != 1 || !Down(g_Palette.ParallelButton))
        return;
    const bool wireframe = Down(g_Palette.WireframeButton), lit = Down(g_Palette.LightingButton);
    // The wireframe view would draw the quad as lines, so faces are filled for it and lines put
    // back at the end; lighting is likewise off only while it draws.
    if (wireframe)
        BothFaces(GL_FILL);
    if (lit)
        g_SceneGL.Disable(GL_LIGHTING);
    g_SceneGL.Enable(GL_TEXTURE_2D);
    g_SceneGL.BindTexture(GL_TEXTURE_2D, copier.TextureId);
    // Records the id now bound, so the shared record matches GL's binding.
    g_BoundTextureId = copier.TextureId;
    g_SceneGL.Color3d(g_CopierTint[0], g_CopierTint[1], g_CopierTint[2]);
    g_SceneGL.Begin(GL_QUADS);
    // Texture t is 1 at the copier's Top and 0 at its Bottom, and s is 0 at Left and 1 at Right.
    // The quad lies flat in the drawing plane behind everything.
    g_SceneGL.TexCoord2d(0, 1);
    FlatVertex(copier.Left, copier.Top, kBehindEverything);
    g_SceneGL.TexCoord2d(1, 1);
    FlatVertex(copier.Right, copier.Top, kBehindEverything);
    g_SceneGL.TexCoord2d(1, 0);
    FlatVertex(copier.Right, copier.Bottom, kBehindEverything);
    g_SceneGL.TexCoord2d(0, 0);
    FlatVertex(copier.Left, copier.Bottom, kBehindEverything);
    g_SceneGL.End();
    g_SceneGL.Disable(GL_TEXTURE_2D);
    if (lit)
        g_SceneGL.Enable(GL_LIGHTING);
    if (wireframe)
        BothFaces(GL_LINE);
}

// ---------------------------------------------------------------------------
// Drawn by RedrawScene after the drawing's last polygon pass

void COrtavelDlg::DrawSnapPoints()
{
    if (!Down(g_Palette.ShowSnapPointsButton) || !Down(g_Palette.ParallelButton))
        return;
    glPointSize(kSnapPointSize);
    SetColor(kBlue);
    g_SceneGL.Begin(GL_POINTS);
    // Snap points count from 1, and the count is clamped to kSnapPointCapacity.
    const int count = std::min(g_SnapPointCount, kSnapPointCapacity);
    for (g_SnapPointIndex = 1; g_SnapPointIndex <= count; ++g_SnapPointIndex) {
        const int k = g_SnapPointIndex;
        GuideVertex(g_SnapPointX[k], g_SnapPointY[k], g_SnapPointOffsetX[k], g_SnapPointOffsetY[k]);
    }
    g_SceneGL.End();
}

void COrtavelDlg::DrawViewBoxes()
{
    // Drawn only for project documents with the camera button down and at least one group.
    if (g_DocumentKind != DOC_PROJECT || !Down(g_Palette.ShowCameraButton) || g_LastViewBoxGroup < 0)
        return;
    const int lastGroup = std::min(g_LastViewBoxGroup, kViewBoxGroupCapacity - 1);
    // A g_ShowViewBoxes of 1 draws every group up to the last; otherwise only the groups that
    // matter to the current view are drawn.
    if (g_ShowViewBoxes == 1) {
        for (g_ViewBoxIndex = 0; g_ViewBoxIndex <= lastGroup; ++g_ViewBoxIndex)
            DrawViewBoxGroup(g_ViewBoxIndex);
        return;
    }
    const int current = g_CurrentViewBoxGroup;
    if (Down(g_Palette.ParallelButton)) {
        // While boxes are added, the group before shows where the last one ended.
        if (current - 1 != -1 && CurrentToolRow().showsPreviousViewBox)
            DrawViewBoxGroup(current - 1);
        DrawViewBoxGroup(current);
        return;
    }
    // Outside the parallel view, group 0 is always drawn, and the current group too when it is a
    // different one.
    DrawViewBoxGroup(0);
    if (current != 0)
        DrawViewBoxGroup(current);
}

void COrtavelDlg::DrawEdgeHighlights()
{
    // Hover guides show only while no right drag is under way and the perspective button is up.
    const bool editing = g_RightDragState == DRAG_NONE && !Down(g_Palette.PerspectiveButton);
    const HoverGuide guide = CurrentToolRow().guide;
    if (guide == HoverGuide::PolygonOutline) {
        // The width is set whenever the tool's guide is an outline, even with nothing hovered, and
        // reset to 1 after.
        ApplyScaledLineWidth(g_GridLineWidth);
        if (g_EdgeHoverActive == 1 && editing && IsDrawingPoint(g_HoveredPolygon)) {
            SetColor(g_SelectionLineColor);
            g_SceneGL.Begin(GL_LINE_STRIP);
            // The outline of the hovered polygon, up to its closing point.
            for (int k = g_HoveredPolygon; k + 1 <= g_PointCount; ++k) {
                DrawingPointGuideVertex(k);
                DrawingPointGuideVertex(k + 1);
                // Each step adds the segment k to k + 1, and the step that reaches a closing mark
                // stops. Hovering point 5 with the mark at 8 gives 5-6, 6-7 and 7-8; without a
                // mark the outline runs to g_PointCount.
                if (g_PolygonEnd[k + 1] == 1)
                    break;
            }
            g_SceneGL.End();
        }
        g_SceneGL.LineWidth(1.0f);
    }
    if (guide == HoverGuide::CandidateEdge) {
        ApplyScaledLineWidth(g_GridLineWidth);
        // Index 1 of g_EdgeCandidatePoint holds the edge's first point, and the edge runs to the
        // next point, so both are checked.
        const int p = g_EdgeCandidatePoint[1];
        if (g_EdgeCandidateFound == 1 && editing && IsDrawingPoint(p) && IsDrawingPoint(p + 1)) {
            SetColor(g_SelectionLineColor);
            g_SceneGL.Begin(GL_LINES);
            DrawingPointGuideVertex(p);
            DrawingPointGuideVertex(p + 1);
            g_SceneGL.End();
        }
        g_SceneGL.LineWidth(1.0f);
    }
}

void COrtavelDlg::DrawPolygonGrid()
{
    if (g_ShowPolygonGrid != 1)
        return;
    ApplyScaledLineWidth(g_GridLineWidth);
    // Skipped in the wireframe view. Otherwise lines are switched on, every completed polygon is
    // traced 2 units nearer than its faces, and filled faces are restored.
    if (!Down(g_Palette.WireframeButton) && g_PointCount > 0) {
        BothFaces(GL_LINE);
        SetColor(g_PolygonGridColor);
        ForEachPolygon([](int first, int end) { PolygonThroughPoints(first, end, kOutlineBias); });
        BothFaces(GL_FILL);
    }
    g_SceneGL.LineWidth(1.0f);
}

void COrtavelDlg::DrawWallGuideLines()
{
    if (g_WallCount <= 0)
        return;
    SetColor(kYellow);
    ApplyScaledLineWidth(kWallLineWidth);
    g_SceneGL.Begin(GL_LINES);
    // Clamped to kWallSegmentCapacity.
    const int count = std::min(g_WallCount, kWallSegmentCapacity);
    // Made and shown in plane ZX: model z is the screen's vertical.
    for (int k = 0; k < count; ++k) {
        // Wall ends take no view offsets and sit at kWallDepth, nearer than the other guides.
        FlatVertex(g_WallStartX[k], g_WallStartZ[k], kWallDepth);
        FlatVertex(g_WallEndX[k], g_WallEndZ[k], kWallDepth);
    }
    g_SceneGL.End();
    g_SceneGL.LineWidth(1.0f);
}

void COrtavelDlg::DrawExtrudePreview()
{
    // Drawn only while the left button is pressed with a tool whose row extrudes.
    if (g_LeftDragState != DRAG_PRESSED || !CurrentToolRow().extrudes)
        return;
    ApplyScaledLineWidth(g_GridLineWidth);
    SetColor(g_SelectedPolygonColor);
    g_SceneGL.Begin(GL_LINES);
    // The smallest of the six clipboard tables bounds k, and k stays below that size, so no table
    // is read past its end.
    const int clipboardRoom = std::min({g_ClipboardX.Size(), g_ClipboardY.Size(), g_ClipboardZ.Size(),
                                        g_ClipboardViewOffsetX.Size(), g_ClipboardViewOffsetY.Size(),
                                        g_ClipboardViewOffsetZ.Size()});
    for (int k = 1; k <= g_ClipboardCount && k < clipboardRoom; ++k) {
        // Clipboard entry k pairs with drawing point g_ExtrudeCopyStart + k, and the first pair
        // without a drawing point ends the preview.
        const int copy = g_ExtrudeCopyStart + k;
        if (!IsDrawingPoint(copy))
            break;
        // One line per pair, starting at the clipboard point's rule position and depth.
        ModelVertex(g_ClipboardX[k], g_ClipboardY[k], g_ClipboardZ[k], g_ClipboardViewOffsetX[k],
                    g_ClipboardViewOffsetY[k], g_ClipboardViewOffsetZ[k]);
        // The copy follows the drag by the preview's client offset.
        g_SceneGL.Vertex3d(RuleX(g_PointX[copy], g_PointViewOffsetX[copy]) + g_MoveDeltaX,
                           RuleY(g_PointY[copy], g_PointViewOffsetY[copy]) + g_MoveDeltaY,
                           RuleDepth(g_PointZ[copy], g_PointViewOffsetZ[copy]));
    }
    g_SceneGL.End();
    g_SceneGL.LineWidth(1.0f);
}

void COrtavelDlg::DrawTriangulationViews()
{
    if (g_ShowTriangulation == 1) {
        SetColor(g_TriangulationColor);
        // Draws only as many triangles as all three corner lists hold.
        const int count = UsableTriangles(g_TriangleCount, {&g_TriangleA, &g_TriangleB, &g_TriangleC});
        DrawTriangles(count, [](int t, int v, double bias) {
            const int i = TriangleCorner(g_TriangleA, g_TriangleB, g_TriangleC, t, v);
            if (IsDrawingPoint(i))
                DrawingPointVertex(i, bias);
        });
    }
    // Static triangles show only while static objects are not hidden. Each corner names a row of
    // the static point tables, and g_StaticTriangleObject names its column.
    if (g_ShowStaticTriangulation == 1 && g_StaticObjectsHidden == 0) {
        SetColor(g_TriangulationColor);
        const int count = UsableTriangles(g_StaticTriangleCount, {&g_StaticTriangleA, &g_StaticTriangleB,
                                                                  &g_StaticTriangleC, &g_StaticTriangleObject});
        DrawTriangles(count, [](int t, int v, double bias) {
            const int row = TriangleCorner(g_StaticTriangleA, g_StaticTriangleB, g_StaticTriangleC, t, v);
            const int object = g_StaticTriangleObject[t];
            // Row and object are both checked against the static tables before any read.
            if (row < 0 || row >= g_StaticPointX.Rows() || object < 0 || object >= g_StaticPointX.Columns())
                return;
            ModelVertex(g_StaticPointX[row][object], g_StaticPointY[row][object], g_StaticPointZ[row][object],
                        g_StaticPointOffsetX[row][object], g_StaticPointOffsetY[row][object],
                        g_StaticPointOffsetZ[row][object], bias);
        });
    }
}

void COrtavelDlg::DrawFrontHighlight()
{
    // Drawn only in the solid view, with the highlight switched on and at least one point.
    if (g_ShowFrontHighlight != 1 || !Down(g_Palette.SolidButton) || g_PointCount <= 0)
        return;
    // Back faces are filled and tinted, while front faces are only outlined.
    glPolygonMode(GL_FRONT, GL_LINE);
    glPolygonMode(GL_BACK, GL_FILL);
    g_SceneGL.Enable(GL_BLEND);
    // The source is added in full and the destination is kept by one minus the source alpha.
    // g_LastBlendValue is marked unknown because the blend state changed here.
    g_SceneGL.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    g_LastBlendValue = kUnknownBlendValue;
    ForEachPolygon([](int first, int end) {
        const int attribute = first - 1;
        const int hidden = g_PolygonHidden[attribute];
        // Hidden values other than 0 and 2 skip the polygon unless hidden polygons are shown.
        if (hidden != 0 && hidden != 2 && g_ShowHiddenPolygons != 1)
            return;
        // Selected polygons take kSelectedFrontTint; all others take g_BackSideColor at alpha 0.5.
        if (g_PolygonSelected[attribute] == MARK_SELECTED)
            g_SceneGL.Color4f(kSelectedFrontTint[0], kSelectedFrontTint[1], kSelectedFrontTint[2],
                              kSelectedFrontTint[3]);
        else
            g_SceneGL.Color4f(g_BackSideColor[0], g_BackSideColor[1], g_BackSideColor[2], kBackTintAlpha);
        PolygonThroughPoints(first, end, kFrontHighlightBias);
    });
    g_SceneGL.Disable(GL_BLEND);
    // The mode is reset from the buttons: lines for wireframe, then fill for solid. Solid was down
    // on entry, so both faces end filled.
    if (Down(g_Palette.WireframeButton))
        BothFaces(GL_LINE);
    if (Down(g_Palette.SolidButton))
        BothFaces(GL_FILL);
}
