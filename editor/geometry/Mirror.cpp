// Mirroring: the selected polygons flipped in place across the middle of
// their own extent, and the mirror half, a reflection of the whole drawing
// beyond one face of its box, made through the point clipboard's mirror
// paste and removed again by what reaches beyond that face.
#include "shell/OrtavelDlg.h"

#include "shell/PointStream.h"
#include "shell/GeometryTables.h"
#include "geometry/PointBox.h"
#include "geometry/Zerkalnay_polovina.h"
#include "shell/PolygonRuns.h"

#include <cmath>
#include <string>

namespace {

constexpr char kNoDrawingMessage[] = "Чертеж отсутствует.";
constexpr char kNoMirrorHalfMessage[] = "Зеркального копирования не произведено.";
constexpr int kCreatedIndent = 53;
constexpr int kCreateContinueIndent = 67;
constexpr int kDeleteContinueIndent = 40;

// How far beyond the face a point must lie for its polygon to count as part
// of the mirror half: the points on the face, and polygons that only touch
// it, stay.
constexpr double kBeyondFace = 0.11;

// A polygon counts as lying in the face when each of its coordinates on the
// face's axis is this close to it, so that rounding left by a rotation does
// not copy it.
constexpr double kOnFaceTolerance = 1e-9;

std::string CreateAgainQuestion()
{
    return std::string(kCreatedIndent, ' ') + "Зеркальная половина создана.\n" +
           "При создание дополнительной зеркальной половины будет невозможно удалить предыдущую.\n" +
           std::string(kCreateContinueIndent, ' ') + "Продолжить?";
}

std::string DeleteQuestion()
{
    return "Все полигоны, выходящие на зеркальную сторону будут удалены.\n" +
           std::string(kDeleteContinueIndent, ' ') + "Продолжить?";
}

// One face of the mirror box: the axis it cuts, which end of the box it is,
// where the kept box holds it, and the plane that shows it edge-on.
struct MirrorFace {
    int axis;
    double* coordinate;
    double PointBox::*boxEnd;
    double* keptEnd;
    bool atMaximum;
    int edgeOnPlane;
};

const MirrorFace kMirrorFaces[] = {
    {MIRROR_X_PLUS, g_PointX, &PointBox::maxX, &g_MirrorMaxX, true, PLANE_YX},
    {MIRROR_X_MINUS, g_PointX, &PointBox::minX, &g_MirrorMinX, false, PLANE_YX},
    {MIRROR_Y_PLUS, g_PointY, &PointBox::minY, &g_MirrorMinY, false, PLANE_YX},
    {MIRROR_Y_MINUS, g_PointY, &PointBox::maxY, &g_MirrorMaxY, true, PLANE_YX},
    {MIRROR_Z_PLUS, g_PointZ, &PointBox::maxZ, &g_MirrorMaxZ, true, PLANE_YZ},
    {MIRROR_Z_MINUS, g_PointZ, &PointBox::minZ, &g_MirrorMinZ, false, PLANE_YZ},
};

const MirrorFace* FaceOf(int axis)
{
    for (const MirrorFace& face : kMirrorFaces)
        if (face.axis == axis)
            return &face;
    return nullptr;
}

bool IsEndPoint(int slot) { return g_PolygonEnd[slot] == 1; }

template <class Visit>
void ForEachPolygon(Visit visit)
{
    ForEachPolygonRun(g_PointCount, IsEndPoint, visit);
}

void MarkPolygon(int attribute, int end, int mark)
{
    for (int slot = attribute; slot < end; ++slot)
        g_PolygonSelected[slot] = mark;
}

// ---------------------------------------------------------------------------
// Mirror of the selection

bool InSelectedPolygon(int slot) { return g_PolygonSelected[slot - 1] == MARK_SELECTED; }

void FlipSelectionAcross(double* coordinate)
{
    double low = kPointBoxStart;
    double high = -kPointBoxStart;
    for (g_PointIndex = 1; g_PointIndex <= g_PointCount; ++g_PointIndex) {
        if (!InSelectedPolygon(g_PointIndex))
            continue;
        if (coordinate[g_PointIndex] < low) low = coordinate[g_PointIndex];
        if (coordinate[g_PointIndex] > high) high = coordinate[g_PointIndex];
    }
    const double centre = low + (high - low) / 2.0;
    for (g_PointIndex = 1; g_PointIndex <= g_PointCount; ++g_PointIndex)
        if (InSelectedPolygon(g_PointIndex))
            coordinate[g_PointIndex] = centre + (centre - coordinate[g_PointIndex]);
}

// ---------------------------------------------------------------------------
// Mirror half

// The drawing's box over every point but the closing ones.
PointBox DrawingBox()
{
    PointBox box;
    for (g_PointIndex = 1; g_PointIndex <= g_PointCount; ++g_PointIndex)
        if (!IsEndPoint(g_PointIndex))
            box.Widen(g_PointIndex);
    return box;
}

// Without a gap a polygon lying wholly in the face would be pasted onto itself.
bool LiesInFace(int attribute, int end, const MirrorFace& face, double faceValue)
{
    for (int p = attribute + 1; p <= end; ++p)
        if (std::abs(face.coordinate[p] - faceValue) > kOnFaceTolerance)
            return false;
    return true;
}

// Calls visit(attribute, end) for every polygon the mirror half copies.
template <class Visit>
void ForEachReflectedPolygon(const MirrorFace& face, double faceValue, bool withGap, Visit visit)
{
    ForEachPolygon([&](int attribute, int end) {
        if (withGap || !LiesInFace(attribute, end, face, faceValue))
            visit(attribute, end);
    });
}

void KeepMirrorBox(const PointBox& box, double gap)
{
    const double half = gap / 2.0;
    g_MirrorMinX = box.minX - half, g_MirrorMinY = box.minY - half, g_MirrorMinZ = box.minZ - half;
    g_MirrorMaxX = box.maxX + half, g_MirrorMaxY = box.maxY + half, g_MirrorMaxZ = box.maxZ + half;
}

bool BeyondFace(int slot, const MirrorFace& face)
{
    const double value = face.coordinate[slot];
    const double end = *face.keptEnd;
    return face.atMaximum ? value - kBeyondFace > end : end - kBeyondFace > value;
}

// Marks the polygons with a point beyond the kept face; true when there is one.
bool MarkPolygonsBeyondFace(const MirrorFace& face)
{
    bool any = false;
    ForEachPolygon([&](int attribute, int end) {
        for (int p = attribute + 1; p < end; ++p) {
            if (!BeyondFace(p, face))
                continue;
            MarkPolygon(attribute, end, MARK_SELECTED);
            any = true;
            return;
        }
    });
    return any;
}

}  // namespace

void COrtavelDlg::OnMirrorX() { MirrorSelectionAcross(g_PointX); }
void COrtavelDlg::OnMirrorY() { MirrorSelectionAcross(g_PointY); }
void COrtavelDlg::OnMirrorZ() { MirrorSelectionAcross(g_PointZ); }

void COrtavelDlg::MirrorSelectionAcross(double* coordinate)
{
    FlipSelectionAcross(coordinate);
    if (g_DrawingPlane == PLANE_FREE)
        ApplyPlanePreset(PLANE_ZX);
    UpdateViewOffsets();
}

void COrtavelDlg::OnCreateMirrorHalf()
{
    if (g_PointCount == 0) {
        MessageBox(kNoDrawingMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    if (g_MirrorHalfPresent == 1 && MessageBox(CreateAgainQuestion(), "", MB_YESNO) != IDYES)
        return;
    CZerkalnay_polovina dialog(this);
    dialog.m_Axis = g_MirrorAxis;
    dialog.m_Offset = g_MirrorOffset;
    if (dialog.DoModal() != IDOK)
        return;
    const MirrorFace* face = FaceOf(dialog.m_Axis);
    if (face == nullptr)
        return;
    const double gap = std::abs(dialog.m_Offset);

    // The copy has to start after a finished polygon.
    if (g_PolygonInProgress == 1)
        CloseOpenPolygon();
    if (g_PolygonInProgress == 1)
        return;
    const PointBox box = DrawingBox();
    const double faceValue = box.*(face->boxEnd);
    const bool withGap = gap != 0.0;
    // The previous half stays deletable when there is no room for this one.
    int points = 0;
    ForEachReflectedPolygon(*face, faceValue, withGap, [&](int attribute, int end) { points += end - attribute; });
    if (!CheckDrawingPointRoom(points))
        return;

    g_MirrorAxis = face->axis;
    g_MirrorOffset = gap;
    if (g_AnyPolygonSelected == 1)
        OnClearSelection();
    g_MirrorHalfPresent = 1;
    ForEachPolygon([](int attribute, int end) { MarkPolygon(attribute, end, MARK_NONE); });
    ForEachReflectedPolygon(*face, faceValue, withGap,
                            [](int attribute, int end) { MarkPolygon(attribute, end, MARK_SELECTED); });
    KeepMirrorBox(box, gap);

    g_MirrorPasteActive = 1;
    g_AnyPolygonSelected = 1;
    OnCopy();
    OnPaste();
    g_MirrorPasteActive = 0;
    // With nothing to copy the paste clears no mark; none was left either.
    g_AnyPolygonSelected = 0;

    if (g_DrawingPlane == PLANE_FREE)
        ApplyPlanePreset(face->edgeOnPlane);
    TriangulateDrawing();
    UpdateViewOffsets();
}

void COrtavelDlg::OnDeleteMirrorHalf()
{
    if (g_MirrorHalfPresent == 0) {
        MessageBox(kNoMirrorHalfMessage, "", MB_OK | MB_ICONSTOP);
        return;
    }
    if (MessageBox(DeleteQuestion(), "", MB_YESNO) != IDYES)
        return;
    g_MirrorHalfPresent = 0;
    if (g_AnyPolygonSelected == 1)
        OnClearSelection();
    const MirrorFace* face = FaceOf(g_MirrorAxis);
    if (face != nullptr && MarkPolygonsBeyondFace(*face))
        g_AnyPolygonSelected = 1;

    DeleteSelectionSilently();
    RedrawScene();
}
