/*
 * Writes the object sections of the level file through a shared LevelWriter: weapon textures, the
 * controlled object, the autonomous objects' placements, points and skeletons, and the view boxes.
 * Object points are stored relative to a reference point and heading, turned by that heading,
 * mirrored in x and scaled by kExportScale. While they are written, ObjectViewAngle swaps the
 * global view yaw and pitch and puts them back at end of scope. Each section function writes its
 * fields in a fixed order, so a change in order changes the file layout.
 */
#include "export/ObjectExport.h"

#include "export/LevelWriter.h"
#include "shell/ModelCapacities.h"
#include "shell/ObjectFields.h"
#include "shell/SceneModel.h"
#include "shell/SkeletonTables.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

constexpr int kTextureSet = 1;
constexpr int kTextureUnset = 0;

// g_DegToRad is radians per degree, so dividing by it gives degrees.
double Degrees(double radians) { return radians / g_DegToRad; }

// The export's view while an object's points are computed: the object's
// angle as yaw, no pitch; the user's angles come back at the end of scope.
class ObjectViewAngle {
public:
    // Saves the user's angles before overwriting them, so the destructor can put them back even on
    // an early return.
    explicit ObjectViewAngle(double yaw) : m_yaw(g_ViewYaw), m_pitch(g_ViewPitch)
    {
        g_ViewYaw = yaw;
        g_ViewPitch = 0.0;
    }
    ~ObjectViewAngle()
    {
        g_ViewYaw = m_yaw;
        g_ViewPitch = m_pitch;
    }
    // Copying is deleted so that only one destructor restores the saved angles.
    ObjectViewAngle(const ObjectViewAngle&) = delete;
    ObjectViewAngle& operator=(const ObjectViewAngle&) = delete;

private:
    double m_yaw, m_pitch;
};

void WeaponTexture(LevelWriter& w, const std::string& texture)
{
    // The flag is 0 only for the sentinel, but the name line follows in both cases.
    w.Int(texture == NoTextureSentinel ? kTextureUnset : kTextureSet);
    w.LineEnd();
    w.ImageName(texture);
}

struct Reference {
    double x, y, z;
    double angle;  // radians
};

// Points 1..count of one model; `cellsOf(p)` gives the cells of point p. A
// polygon's colour goes before its first point only.
template <class CellsOf>
void WriteObjectPoints(LevelWriter& w, int count, const Reference& ref, const Field& field, CellsOf cellsOf)
{
    // Starts at 1 so the first point gets a colour; after that only a point following a closing
    // point (end 1) gets one.
    int previousEnd = 1;
    for (int p = 1; p <= count; ++p) {
        const ObjectPointCells pt = cellsOf(p);
        // Keeps the caller's label and autonomous object but names point p, with no static object.
        const Field at{field.label, p, -1, field.autonomousObject};
        if (previousEnd == 1) {
            w.Double(pt.colorR, at);
            w.Double(pt.colorG, at);
            w.Double(pt.colorB, at);
        }
        w.Int(*pt.joint);
        w.Point(ObjectRelativeTransform(pt.x, pt.y, pt.z, ref.x, ref.y, ref.z, ref.angle), at);
        w.Int(pt.end);
        w.Double(pt.u, at);
        w.Double(pt.v, at);
        w.Int(pt.textured);
        w.LineEnd();
        // An untextured point still gets a name line, holding kNoTextureName instead of its
        // texture path.
        w.ImageName(pt.textured == 1 ? pt.texture : std::string(kNoTextureName));
        previousEnd = pt.end;
    }
}

// The pose's point triple in level units at the object's size; y and z turn
// with the runtime's axes.
void WritePoseOrigin(LevelWriter& w, double x, double y, double z, double size, const Field& field)
{
    // For example, x 10 at size 2 gives 10 × 0.54 = 5.4; y and z are negated.
    const double s = kExportScale * size;
    w.Double(x * s, field);
    w.Double(-(y * s), field);
    w.Double(-(z * s), field);
}

void WriteControlledPose(LevelWriter& w, int j, int k)
{
    const Field field{"поза шарнира управляемого объекта", j + 1};
    const ObjectPoseCells pose = ControlledPoseCells(j, k);
    WritePoseOrigin(w, pose.originX, pose.originY, pose.originZ, g_ControlledSizeCoefficient, field);
    for (double angle : {pose.angleXY, pose.angleXZ, pose.angleZY})
        w.Double(Degrees(angle), field);
    // The start pose turns the other way in the planes XY and ZY.
    w.Double(-Degrees(*pose.startXY), field);
    // Only XZ keeps its sign here; the pose's plain angles above are all written as they are.
    w.Double(Degrees(*pose.startXZ), field);
    w.Double(-Degrees(*pose.startZY), field);
    w.Double(pose.frequency, field);
}

void WriteAutonomousPose(LevelWriter& w, int a, int j, int k)
{
    const Field field{"поза шарнира", j + 1, -1, a};
    const ObjectPoseCells pose = AutonomousPoseCells(j, k, a);
    WritePoseOrigin(w, pose.originX, pose.originY, pose.originZ, g_AutonomousSizeCoefficient[a], field);
    // Unlike the controlled pose, every angle is negated and no start pose is written.
    for (double angle : {pose.angleXY, pose.angleXZ, pose.angleZY})
        w.Double(-Degrees(angle), field);
    w.Double(pose.frequency, field);
}

void WriteAutonomousPlacement(LevelWriter& w, int a)
{
    const Field field{"положение", 0, -1, a};
    // The point count comes first, so the runtime knows how many point records follow for this
    // object later.
    w.Int(g_AutonomousPointCount[a]);
    w.Point(ExportTransform(g_AutonomousPositionX[a], g_AutonomousPositionY[a], g_AutonomousPositionZ[a],
                            g_AutonomousPositionOffsetX[a], g_AutonomousPositionOffsetY[a],
                            g_AutonomousPositionOffsetZ[a]),
            field);
    w.Point(ExportTransform(g_AutonomousDirectionX[a], g_AutonomousDirectionY[a], g_AutonomousDirectionZ[a],
                            g_AutonomousDirectionOffsetX[a], g_AutonomousDirectionOffsetY[a],
                            g_AutonomousDirectionOffsetZ[a]),
            field);
    w.Double(g_AutonomousHeading[a], field);
    w.Double(g_AutonomousInsertHeading[a], field);
}

void WriteAutonomousPoints(LevelWriter& w, int a)
{
    // The turn is the insert heading minus the heading, in radians: insert 90 and heading 30 give
    // 60 degrees.
    const Reference ref{g_AutonomousPositionX[a], g_AutonomousPositionY[a], g_AutonomousPositionZ[a],
                        (g_AutonomousInsertHeading[a] - g_AutonomousHeading[a]) * g_DegToRad};
    const ObjectViewAngle view(ref.angle);
    WriteObjectPoints(w, g_AutonomousPointCount[a], ref, {"точка", 0, -1, a},
                      [a](int p) { return AutonomousPointCells(a, p); });
}

// Corner `c` of box b in group g, in level units.
ExportedPoint ViewBoxCorner(int g, int c, int b)
{
    return ExportTransform(g_ViewBoxCornerX[g][c][b], g_ViewBoxCornerY[g][c][b], g_ViewBoxCornerZ[g][c][b],
                           g_ViewBoxCornerOffsetX[g][c][b], g_ViewBoxCornerOffsetY[g][c][b],
                           g_ViewBoxCornerOffsetZ[g][c][b]);
}

void WriteViewBox(LevelWriter& w, int g, int b)
{
    const ExportedPoint first = ViewBoxCorner(g, 0, b);
    const ExportedPoint second = ViewBoxCorner(g, 1, b);
    // Sorting each axis means the corners can be drawn in any order: x corners 5 and -3 give minX
    // -3, maxX 5.
    const auto [minX, maxX] = std::minmax(first.x, second.x);
    const auto [minZ, maxZ] = std::minmax(first.z, second.z);
    const Field field{"бокс видимости", b + 1};
    // Only the x and z extents are written, min pair first, then max pair; y is dropped.
    for (double v : {minX, minZ, maxX, maxZ})
        w.Double(v, field);
}

}  // namespace

ExportedPoint ObjectRelativeTransform(double px, double py, double pz, double qx, double qy, double qz, double angle)
{
    const double dx = px - qx;
    const double dz = pz - qz;
    // Only x and z turn about the reference; y is just offset and scaled.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The runtime's x runs the other way.
    return {-(dx * c - dz * s) * kExportScale, (py - qy) * kExportScale, (dx * s + dz * c) * kExportScale};
}

int AutonomousRowBound()
{
    // With no autonomous objects there are no rows at all.
    if (g_LastAutonomousObject < 0)
        return 0;
    // Row 0 carries the first polygon's own values: one row above the points.
    int rows = g_AutonomousRowCount;
    // The bound is the largest point count of any object, or the row count if that is larger; with
    // counts 30 and a row count of 12 it returns 31.
    for (int a = 0; a <= g_LastAutonomousObject; ++a)
        rows = std::max(rows, g_AutonomousPointCount[a]);
    // The runtime reads no model beyond its tables, and LevelLimitProblem
    // refuses one before anything is written.
    return std::min(rows + 1, kRuntimeMaxObjectPoints + 1);
}

void WeaponTexturesSection(LevelWriter& w)
{
    WeaponTexture(w, g_ShotTexture);
    // The frame count goes before the frames so the runtime knows how many name lines to read.
    w.Int(g_ExplosionTextureCount);
    w.LineEnd();
    // Frames carry no flag: an unset one is its name line alone.
    for (int k = 0; k < g_ExplosionTextureCount; ++k)
        w.ImageName(g_ExplosionTexture[k]);
    WeaponTexture(w, g_FlashTexture);
}

void ControlledObjectSection(LevelWriter& w)
{
    // Without points the whole section is left out, heading and joints included.
    if (g_ControlledPointCount == 0)
        return;
    w.Double(g_ControlledHeadingOffset, {"курс управляемого объекта"});
    w.Int(g_ControlledLastJoint);
    // Joint indices are inclusive, and every joint gets kJointActionCount poses.
    for (int j = 0; j <= g_ControlledLastJoint; ++j)
        for (int k = 0; k < kJointActionCount; ++k)
            WriteControlledPose(w, j, k);

    // The controlled object is placed relative to the camera's placement position, turned by its
    // heading offset from the camera heading.
    const Reference eye{g_CameraX[kPlacementPosition], g_CameraY[kPlacementPosition], g_CameraZ[kPlacementPosition],
                        (g_ControlledHeadingOffset - g_CameraHeading) * g_DegToRad};
    const ObjectViewAngle view(eye.angle);
    // The raw flag is written, but the point follows only when the flag is 1.
    w.Int(g_FlashPointSet);
    if (g_FlashPointSet == 1)
        w.Point(ObjectRelativeTransform(g_FlashPointX, g_FlashPointY, g_FlashPointZ, eye.x, eye.y, eye.z, eye.angle),
                {"точка вспышки"});
    WriteObjectPoints(w, g_ControlledPointCount, eye, {"точка управляемого объекта"}, ControlledPointCells);
}

void AutonomousModelsSection(LevelWriter& w)
{
    // All placements come first, then all point lists, in the same object order.
    for (int a = 0; a <= g_LastAutonomousObject; ++a)
        WriteAutonomousPlacement(w, a);
    for (int a = 0; a <= g_LastAutonomousObject; ++a)
        WriteAutonomousPoints(w, a);
}

void AutonomousSkeletonsSection(LevelWriter& w)
{
    for (int a = 0; a <= g_LastAutonomousObject; ++a) {
        const Field field{"скорость и четкость остановки", 0, -1, a};
        w.Double(g_AutonomousSpeed[a], field);
        w.Double(g_AutonomousStopClarity[a], field);
        w.Int(g_AutonomousLastJoint[a]);
        // A last joint of -1 writes no poses.
        for (int j = 0; j <= g_AutonomousLastJoint[a]; ++j)
            for (int k = 0; k < kJointActionCount; ++k)
                WriteAutonomousPose(w, a, j, k);
    }
}

void ViewBoxesSection(LevelWriter& w)
{
    // Groups and boxes are written as last indices, so -1 means none.
    w.Int(g_LastViewBoxGroup);
    for (int g = 0; g <= g_LastViewBoxGroup; ++g) {
        w.Int(g_LastViewBox[g]);
        for (int b = 0; b <= g_LastViewBox[g]; ++b)
            WriteViewBox(w, g, b);
    }
}
