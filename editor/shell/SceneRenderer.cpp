// The frame of RedrawScene: the order of its layers and the state they
// share. The drawing's polygon passes are in DrawingPolygons.cpp.
#include "shell/SceneRenderer.h"

#include "shell/PolygonArrays.h"
#include "shell/PolygonRuns.h"

#include "shell/OrtavelDlg.h"

double g_LastBlendValue = kUnknownBlendValue;
int g_ScaledLineWidth = 1;
int g_SceneFramesDrawn = 0;
int g_SceneHoldDepth = 0;
int g_SceneFramePending = 0;

SceneGL RealSceneGL()
{
    SceneGL gl = ImmediateSceneGL();
    gl.EnableClientState = &glEnableClientState;
    gl.DisableClientState = &glDisableClientState;
    gl.VertexPointer = &glVertexPointer;
    gl.ColorPointer = &glColorPointer;
    gl.TexCoordPointer = &glTexCoordPointer;
    gl.EdgeFlagPointer = &glEdgeFlagPointer;
    gl.DrawArrays = &glDrawArrays;
    gl.GetIntegerv = &glGetIntegerv;
    return gl;
}

SceneGL ImmediateSceneGL()
{
    SceneGL gl{};
    gl.Clear = &glClear;
    gl.Enable = &glEnable;
    gl.Disable = &glDisable;
    gl.BlendFunc = &glBlendFunc;
    gl.LineWidth = &glLineWidth;
    gl.BindTexture = &glBindTexture;
    gl.Begin = &glBegin;
    gl.End = &glEnd;
    gl.Color3d = &glColor3d;
    gl.Color3f = &glColor3f;
    gl.Color4f = &glColor4f;
    gl.TexCoord2d = &glTexCoord2d;
    gl.Vertex3d = &glVertex3d;
    gl.EdgeFlag = &glEdgeFlag;
    gl.Flush = &glFlush;
    return gl;
}

SceneGL g_SceneGL = RealSceneGL();

int ApplyScaledLineWidth(int width)
{
    int scaled = ZoomedOut() ? static_cast<int>(ModelToPixels(width)) : width;
    if (scaled < 1)
        scaled = 1;
    g_ScaledLineWidth = scaled;
    g_SceneGL.LineWidth(static_cast<GLfloat>(scaled));
    return scaled;
}

CoordinateRule::CoordinateRule() : m_Rule(CurrentViewportRule()) {}

void BindSceneTexture(unsigned int texture)
{
    if (texture == g_BoundTextureId)
        return;
    g_SceneGL.BindTexture(GL_TEXTURE_2D, texture);
    g_BoundTextureId = texture;
}

void TexturingSwitch::Use(bool textured, unsigned int texture)
{
    const State wanted = textured ? State::On : State::Off;
    if (wanted != m_State) {
        m_State = wanted;
        if (textured)
            g_SceneGL.Enable(GL_TEXTURE_2D);
        else
            g_SceneGL.Disable(GL_TEXTURE_2D);
    }
    if (textured)
        BindSceneTexture(texture);
}

// A walk that drew nothing leaves the texturing it found untouched.
void TexturingSwitch::TurnOff()
{
    if (m_State == State::On)
        g_SceneGL.Disable(GL_TEXTURE_2D);
    if (m_State != State::Unknown)
        m_State = State::Off;
}

SceneFrameHold::SceneFrameHold(COrtavelDlg& dlg, AtEnd atEnd) : m_Dlg(dlg), m_AtEnd(atEnd) { ++g_SceneHoldDepth; }

SceneFrameHold::~SceneFrameHold()
{
    if (m_AtEnd == AtEnd::LeaveToOwedPaint && m_Dlg.GetUpdateRect(nullptr))
        g_SceneFramePending = 0;
    if (--g_SceneHoldDepth > 0)
        return;
    m_Dlg.FlushSceneFrame();
    // A frame refused while the model was busy is dropped, as it always was.
    g_SceneFramePending = 0;
}

// A window nobody sees yet (before its first show) needs no frame either:
// its first paint draws one.
void COrtavelDlg::RedrawScene()
{
    if (g_SceneHoldDepth > 0 || !IsWindowVisible()) {
        g_SceneFramePending = 1;
        return;
    }
    DrawSceneFrame();
}

void COrtavelDlg::FlushSceneFrame()
{
    if (g_SceneFramePending == 1)
        DrawSceneFrame();
}

void COrtavelDlg::OnEnterIdle(UINT, CWnd*) { FlushSceneFrame(); }

void COrtavelDlg::DrawSceneFrame()
{
    // A half-read model must not be drawn while a reader's boxes pump messages.
    if (g_ModelBusy == 1 || !m_ViewportDC || m_GLContext == nullptr)
        return;
    g_SceneFramePending = 0;
    ++g_SceneFramesDrawn;
    const PolygonArraysFrame polygonArrays;
    const SceneGL& gl = g_SceneGL;
    const bool labelDrawing = g_LabelState == LABEL_DRAWING;

    // Commands outside the frame bind textures and change the blend function
    // too, so nothing is taken as known from the previous frame.
    g_LastBlendValue = kUnknownBlendValue;
    g_BoundTextureId = 0;
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (labelDrawing) {
        gl.Disable(GL_TEXTURE_2D);
        DrawLabelBacking();
    } else {
        DrawAxesGlyph();
        DrawCopierTexture();
    }
    if (g_ShowTextureCells == 1) {
        gl.BindTexture(GL_TEXTURE_2D, g_CellTextureId);
        g_BoundTextureId = g_CellTextureId;
    }
    if (g_PointCount > 0)
        DrawTransparentPolygonsBeneath();
    gl.Disable(GL_TEXTURE_2D);
    DrawOpaquePolygons();
    DrawEmbeddedObjects();

    gl.Disable(GL_TEXTURE_2D);
    gl.LineWidth(1.0f);
    if (!labelDrawing) {
        DrawPlacementMarkers();
        DrawLightSources();
    }
    DrawLightmapLayer();
    if (g_PointCount > 0)
        DrawTransparentPolygonsOver();

    gl.Disable(GL_TEXTURE_2D);
    gl.LineWidth(1.0f);
    if (!labelDrawing) {
        DrawSnapPoints();
        DrawViewBoxes();
        DrawEdgeHighlights();
        DrawFlashPoint();
        DrawPolygonGrid();
        DrawWallGuideLines();
        DrawObjectsPanel();
        DrawExtrudePreview();
        DrawTriangulationViews();
        DrawFrontHighlight();
    }

    gl.Flush();
    SwapBuffers(m_ViewportDC->GetSafeHdc());

    // GDI draws on the swapped picture, so these come last.
    if (!labelDrawing)
        DrawOpenPolygonOverlay();
    RestoreWipedMarks();
    DrawLampOverlay();
    DrawMotionBoundsOverlay();
    DrawLightmapStripOverlay();
}

// A frame held or owed belonged to the closed window.
void ResetSceneFrameHold()
{
    g_SceneHoldDepth = 0;
    g_SceneFramePending = 0;
}
