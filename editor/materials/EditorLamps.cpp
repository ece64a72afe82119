// The editor lamps: the lamp dialog's command and what "Принять" does to the
// OpenGL lights, the lamp tool's drag and drop, and the re-sending of the
// lights' positions after the view changes.
#include "materials/EditorLamps.h"

#include "materials/Svet.h"
#include "shell/OrtavelDlg.h"
#include "shell/ToolState.h"
#include "shell/ToolTable.h"
#include "shell/ViewTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// A lamp added in the dialog goes this far from the view centre per place of
// its index past the middle one: the eight places run from -80 to +60.
constexpr double kAddedLampSpacing = 20.0;
constexpr int kAddedLampMiddleIndex = 4;

constexpr char kPerspectiveDropMessage[] = "Установка ламп допускается только в паралельной проекции.";
constexpr char kUnattachedDropMessage[] = "Подвижные лампы должны быть привязаны к чертежу.";

GLenum LightOf(int lamp) { return static_cast<GLenum>(GL_LIGHT0 + lamp); }

// ---------------------------------------------------------------------------
// The dialog

void CopyLampsInto(CSvet& dialog)
{
    dialog.m_Last = g_LastLampIndex;
    std::copy_n(g_EditorLamp, g_LastLampIndex + 1, dialog.m_Lamp);
    dialog.m_Current = HasCurrentLamp() ? g_CurrentLamp : (g_LastLampIndex >= 0 ? 0 : -1);
    dialog.m_CurrentName = dialog.m_Current >= 0 ? g_EditorLamp[dialog.m_Current].Name : std::string();
}

void TakeLampsFrom(const CSvet& dialog)
{
    std::copy_n(dialog.m_Lamp, dialog.m_Last + 1, g_EditorLamp);
    g_LastLampIndex = dialog.m_Last;
    g_CurrentLamp = dialog.m_Current;
}

void SendLampColors(int i)
{
    const EditorLamp& lamp = g_EditorLamp[i];
    const GLfloat specular[4] = {lamp.HighlightColor[0], lamp.HighlightColor[1], lamp.HighlightColor[2], 1.0f};
    const GLfloat diffuse[4] = {lamp.LightColor[0], lamp.LightColor[1], lamp.LightColor[2], 1.0f};
    glLightfv(LightOf(i), GL_SPECULAR, specular);
    glLightfv(LightOf(i), GL_DIFFUSE, diffuse);
}

// A new lamp has no place in the model yet: it is put near the view centre
// in window coordinates, and its light there as it stands.
void PlaceAddedLamp(int i)
{
    EditorLamp& lamp = g_EditorLamp[i];
    lamp.X = g_ViewCenterX + kAddedLampSpacing * (i - kAddedLampMiddleIndex);
    lamp.Y = g_ViewCenterY;
    lamp.Z = 0.0;
    const GLfloat position[4] = {static_cast<GLfloat>(lamp.X), static_cast<GLfloat>(lamp.Y), 0.0f, 1.0f};
    glLightfv(LightOf(i), GL_POSITION, position);
}

// The lights follow the table: a removed lamp's light goes out, every lamp's
// light shines with its colours, and the added ones are placed.
void RelightLamps(const CSvet& dialog)
{
    for (int i = g_LastLampIndex + 1; i < kEditorLampCapacity; ++i)
        glDisable(LightOf(i));
    for (int i = 0; i <= g_LastLampIndex; ++i) {
        glEnable(LightOf(i));
        SendEditorLampPosition(i);
        SendLampColors(i);
    }
    for (int i = 0; i <= g_LastLampIndex; ++i)
        if (dialog.m_Added[i])
            PlaceAddedLamp(i);
}

// ---------------------------------------------------------------------------
// The drag

struct LampTarget {
    bool found = false;
    double x = 0.0, y = 0.0, z = 0.0;
    double dx = 0.0, dy = 0.0, dz = 0.0;
};

bool UnderMouse(double x, double y, double dx, double dy) { return PointUnderMouse(x, y, dx, dy, g_MouseX, g_MouseY); }

// The first drawing point under the mouse, else the first shown snap point.
LampTarget FindLampTarget()
{
    const int points = std::clamp(g_PointCount, 0, kDrawingPointCapacity - 1);
    for (int i = 1; i <= points; ++i)
        if (UnderMouse(g_PointX[i], g_PointY[i], g_PointViewOffsetX[i], g_PointViewOffsetY[i]))
            return {true,
                    g_PointX[i],
                    g_PointY[i],
                    g_PointZ[i],
                    g_PointViewOffsetX[i],
                    g_PointViewOffsetY[i],
                    g_PointViewOffsetZ[i]};
    if (g_Palette.ShowSnapPointsButton != BUTTON_DOWN)
        return {};
    const int snapPoints = std::clamp(g_SnapPointCount, 0, kSnapPointCapacity);
    for (int k = 1; k <= snapPoints; ++k)
        if (UnderMouse(g_SnapPointX[k], g_SnapPointY[k], g_SnapPointOffsetX[k], g_SnapPointOffsetY[k]))
            return {true,
                    g_SnapPointX[k],
                    g_SnapPointY[k],
                    g_SnapPointZ[k],
                    g_SnapPointOffsetX[k],
                    g_SnapPointOffsetY[k],
                    g_SnapPointOffsetZ[k]};
    return {};
}

// The lamp's displayed x and y go under the overlay point; its depth stays.
void PutUnderMouse(EditorLamp& lamp)
{
    const WindowRule rule = CurrentWindowRule();
    lamp.X = rule.ModelX(g_OverlayMouseX, lamp.DX);
    lamp.Y = rule.ModelY(g_OverlayMouseY, lamp.DY);
}

void PutBack(EditorLamp& lamp)
{
    const LampPosition& at = g_LampGrabPosition;
    lamp.X = at.X, lamp.Y = at.Y, lamp.Z = at.Z;
    lamp.DX = at.DX, lamp.DY = at.DY, lamp.DZ = at.DZ;
}

void TakeTarget(EditorLamp& lamp, const LampTarget& target)
{
    lamp.X = target.x, lamp.Y = target.y, lamp.Z = target.z;
    lamp.DX = target.dx, lamp.DY = target.dy, lamp.DZ = target.dz;
}

}  // namespace

bool HasCurrentLamp() { return g_CurrentLamp >= 0 && g_CurrentLamp <= g_LastLampIndex; }

void COrtavelDlg::OnEditorLamps()
{
    // The next press of the lamp tool moves the lamp chosen in the dialog.
    if (g_LampGrabbed != 1) {
        g_CurrentLamp = 0;
        if (CurrentToolRow().movesLamps && g_Palette.LightingButton == BUTTON_DOWN)
            g_LampGrabbed = 1;
    }
    RunLampDialog();
}

void COrtavelDlg::LampToolDoubleClick(CPoint)
{
    if (g_Palette.LightingButton == BUTTON_DOWN && (g_LampGrabbed == 1 || g_LastLampIndex < 0))
        RunLampDialog();
}

void COrtavelDlg::RunLampDialog()
{
    CSvet dialog(this);
    CopyLampsInto(dialog);
    if (dialog.DoModal() == IDOK) {
        TakeLampsFrom(dialog);
        RelightLamps(dialog);
    }
    // With every lamp gone nothing is held, so no later press or wheel turn
    // can reach for a lamp that is not there.
    if (!HasCurrentLamp())
        g_LampGrabbed = 0;
    RedrawScene();
}

void COrtavelDlg::UpdateEditorLampPositions()
{
    for (int i = 0; i <= g_LastLampIndex; ++i)
        SendEditorLampPosition(i);
}

// A movable lamp belongs to the drawing: it may only be dropped on a vertex
// or snap point, and while dragged elsewhere it keeps the depth it had.
void COrtavelDlg::DragEditorLamp()
{
    if (!HasCurrentLamp())
        return;
    EditorLamp& lamp = g_EditorLamp[g_CurrentLamp];
    const bool movable = lamp.Movable == 1;
    const LampTarget target = movable ? FindLampTarget() : LampTarget{};
    PutUnderMouse(lamp);
    const char* refusal = nullptr;
    if (g_LampDropPending == 1 && g_Palette.PerspectiveButton == BUTTON_DOWN)
        refusal = kPerspectiveDropMessage;
    else if (g_LampDropPending == 1 && movable && !target.found)
        refusal = kUnattachedDropMessage;
    if (refusal != nullptr) {
        MessageBox(refusal, "", MB_OK | MB_ICONSTOP);
        PutBack(lamp);
    } else if (movable && target.found) {
        TakeTarget(lamp, target);
    } else if (movable) {
        lamp.Z = g_LampGrabPosition.Z;
        lamp.DZ = g_LampGrabPosition.DZ;
    }
    SendEditorLampPosition(g_CurrentLamp);
    RedrawScene();
}
