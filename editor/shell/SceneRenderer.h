// The scene renderer's own state and the table of OpenGL calls it draws the
// drawing's polygons with. RedrawScene itself is a member of the main window.
#pragma once

#include "platform/GL.h"

// g_LabelState: whether the document has a label image and whether the label
// frame is being drawn (then the frame shows the drawing plainly).
enum LabelState {
    LABEL_NONE = 0,
    LABEL_PRESENT = 1,
    LABEL_DRAWING = 2,
};

// The blend value whose blend function the polygon passes issued last;
// kUnknownBlendValue forces the next transparent polygon to issue its own.
// Whoever calls glBlendFunc outside the passes sets it back to unknown.
constexpr double kUnknownBlendValue = -1.0;
extern double g_LastBlendValue;

// The line width last given to glLineWidth by ApplyScaledLineWidth.
extern int g_ScaledLineWidth;

// A configured line width as the view shows it: thinner while zoomed out,
// never below one pixel. Stores the result in g_ScaledLineWidth and applies it.
int ApplyScaledLineWidth(int width);

// The OpenGL entry points the renderer issues its per-frame calls through.
// g_SceneGL holds the real OpenGL; a test puts a recorder in its place to see
// the order of passes, blend changes and texture binds. A table without the
// array entry points (EnableClientState to GetIntegerv left empty) gets the
// drawing's polygons vertex by vertex, each call to be seen; one without
// EdgeFlag gets no edge flags, which change only how outlines look.
struct SceneGL {
    void (*Clear)(GLbitfield mask);
    void (*Enable)(GLenum capability);
    void (*Disable)(GLenum capability);
    void (*BlendFunc)(GLenum source, GLenum destination);
    void (*LineWidth)(GLfloat width);
    void (*BindTexture)(GLenum target, GLuint texture);
    void (*Begin)(GLenum mode);
    void (*End)();
    void (*Color3d)(GLdouble r, GLdouble g, GLdouble b);
    void (*Color3f)(GLfloat r, GLfloat g, GLfloat b);
    void (*Color4f)(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
    void (*TexCoord2d)(GLdouble s, GLdouble t);
    void (*Vertex3d)(GLdouble x, GLdouble y, GLdouble z);
    void (*EdgeFlag)(GLboolean flag);
    void (*Flush)();
    void (*EnableClientState)(GLenum array);
    void (*DisableClientState)(GLenum array);
    void (*VertexPointer)(GLint size, GLenum type, GLsizei stride, const void* pointer);
    void (*ColorPointer)(GLint size, GLenum type, GLsizei stride, const void* pointer);
    void (*TexCoordPointer)(GLint size, GLenum type, GLsizei stride, const void* pointer);
    void (*EdgeFlagPointer)(GLsizei stride, const void* pointer);
    void (*DrawArrays)(GLenum mode, GLint first, GLsizei count);
    void (*GetIntegerv)(GLenum name, GLint* values);
};

extern SceneGL g_SceneGL;
SceneGL RealSceneGL();
// The real OpenGL without the array entry points: the polygons go vertex by
// vertex, the form the arrays must match pixel for pixel.
SceneGL ImmediateSceneGL();

// Frames drawn into the viewport since the program started; a test counts
// what a command costs with it.
extern int g_SceneFramesDrawn;
// While a command runs (g_SceneHoldDepth above 0) RedrawScene only notes in
// g_SceneFramePending that the picture is out of date, and the command's end
// draws it once; a box or dialog the command opens brings it up to date
// first, since the user sees the window behind it.
extern int g_SceneHoldDepth;
extern int g_SceneFramePending;

class COrtavelDlg;

// Holds the frames of one command (or of a layout) for its lifetime. A
// layout leaves its frame to the paint the window owes, when it owes one:
// that paint draws the scene anyway.
class SceneFrameHold {
public:
    enum class AtEnd { Draw, LeaveToOwedPaint };
    explicit SceneFrameHold(COrtavelDlg& dlg, AtEnd atEnd = AtEnd::Draw);
    ~SceneFrameHold();
    SceneFrameHold(const SceneFrameHold&) = delete;
    SceneFrameHold& operator=(const SceneFrameHold&) = delete;

private:
    COrtavelDlg& m_Dlg;
    AtEnd m_AtEnd;
};

void ResetSceneFrameHold();
