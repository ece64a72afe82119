// The document writer: every section of a document file, in writing order,
// from the program-wide tables. It reads the model only.
#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"

#include "shell/ObjectFields.h"
#include "shell/SceneModel.h"

#include <algorithm>

namespace {

// A placement pair: position then direction point, each followed by its view
// offsets.
void WritePlacement(TextWriter& w, const double (&x)[kPlacementPointCount], const double (&y)[kPlacementPointCount],
                    const double (&z)[kPlacementPointCount], const double (&ox)[kPlacementPointCount],
                    const double (&oy)[kPlacementPointCount], const double (&oz)[kPlacementPointCount])
{
    // Twelve numbers per pair; the camera and insertion pairs of the view state and the object
    // camera pair all use this layout.
    for (int point : {kPlacementPosition, kPlacementDirection}) {
        w.Double(x[point]);
        w.Double(y[point]);
        w.Double(z[point]);
        w.Double(ox[point]);
        w.Double(oy[point]);
        w.Double(oz[point]);
    }
}

void WriteTriple(TextWriter& w, double x, double y, double z)
{
    w.Double(x);
    w.Double(y);
    w.Double(z);
}

// The texture name line of a point record: the texture only when the flag
// says the polygon has one.
void WriteTextureLine(TextWriter& w, int textured, const std::string& texture)
{
    static const std::string noTexture = NoTextureName;
    // The flag closes its own line and the name takes the next; any flag other than 1 writes the
    // no-texture name, whatever the texture string holds.
    w.Int(textured);
    w.LineEnd();
    w.NameLine(kNameMarker, textured == 1 ? texture : noTexture);
}

// ---------------------------------------------------------------------------
// 1. Preamble with the label image

void WriteLabelImage(TextWriter& w)
{
    w.Int(LabelImageMarker);
    // A stored size above kLabelSize is cut to it and a negative one to 0, which leaves the marker
    // with no pixels. Pixels are indexed with the clamped size, four bytes each: with size 50,
    // pixel (1,0) starts at byte 4 and (0,1) at byte 200.
    const int size = std::clamp(g_LabelSize, 0, kLabelSize);
    // Column by column: x is the outer loop, as the label was first written.
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            for (int channel = 0; channel < 4; ++channel)
                w.Int(g_LabelPixels[(x + y * size) * 4 + channel]);
}

void WritePreamble(int kind, TextWriter& w)
{
    // A project starts with the point count; every other kind puts the size coefficient first.
    if (kind != DOC_PROJECT)
        w.Double(g_SizeCoefficient);
    w.Unsigned(static_cast<unsigned>(g_PointCount));
    // Only state 1 carries the image; otherwise the lightmap flag follows the point count
    // directly.
    if (g_LabelState == 1)
        WriteLabelImage(w);
    w.Int(g_LightmapsPresent);
    w.Int(g_ControlledPointCount);
    // A last index below 0 means no such objects, and then no row count is written after it.
    w.Int(g_LastAutonomousObject);
    if (g_LastAutonomousObject >= 0)
        w.Int(g_AutonomousRowCount);
    w.Int(g_LastStaticObject);
    if (g_LastStaticObject >= 0)
        w.Int(g_StaticRowCount);
    // The tail depends on the kind: an autonomous object adds speed and stop clarity, a controlled
    // object its camera pair and flash point, a project the flash point alone, a static object its
    // coefficient again.
    if (kind == DOC_AUTONOMOUS_OBJECT) {
        w.Double(g_AutonomousOwnSpeed);
        w.Double(g_AutonomousOwnStopClarity);
    }
    if (kind == DOC_CONTROLLED_OBJECT)
        WritePlacement(w, g_ObjectCameraX, g_ObjectCameraY, g_ObjectCameraZ, g_ObjectCameraOffsetX,
                       g_ObjectCameraOffsetY, g_ObjectCameraOffsetZ);
    if (kind == DOC_PROJECT || kind == DOC_CONTROLLED_OBJECT) {
        // The flash point is its set flag, then three coordinates and three offsets.
        w.Int(g_FlashPointSet);
        WriteTriple(w, g_FlashPointX, g_FlashPointY, g_FlashPointZ);
        WriteTriple(w, g_FlashPointOffsetX, g_FlashPointOffsetY, g_FlashPointOffsetZ);
    }
    // A static object carries its coefficient twice; the second copy is the
    // one the objects panel's reader takes.
    if (kind == DOC_STATIC_OBJECT)
        w.Double(g_SizeCoefficient);
}

// ---------------------------------------------------------------------------
// 2. Skeleton

void WritePoseRecord(TextWriter& w, int j, int k)
{
    // Four angle and frequency numbers, four triples, then the pose state: seventeen values per
    // pose.
    w.Double(g_PoseAngleZY[j][k]);
    w.Double(g_PoseAngleXZ[j][k]);
    w.Double(g_PoseAngleXY[j][k]);
    w.Double(g_PoseFrequency[j][k]);
    // Kept relative to the insertion point so that the object can be placed
    // anywhere in a project.
    WriteTriple(w, g_InsertionX[kPlacementPosition] - g_PosePivotX[j][k],
                g_InsertionY[kPlacementPosition] - g_PosePivotY[j][k],
                g_InsertionZ[kPlacementPosition] - g_PosePivotZ[j][k]);
    // The pivot follows again in absolute form. With insertion x 10 and pivot x 4, the relative
    // triple above holds 6 and this one 4.
    WriteTriple(w, g_PosePivotX[j][k], g_PosePivotY[j][k], g_PosePivotZ[j][k]);
    WriteTriple(w, g_StartAngleZY[j][k], g_StartAngleXZ[j][k], g_StartAngleXY[j][k]);
    WriteTriple(w, g_StartHandleX[j][k], g_StartHandleY[j][k], g_StartHandleZ[j][k]);
    // A start pose alone is not kept: it was never a finished pose.
    w.Int(g_PoseState[j][k] == POSE_FIXED ? POSE_FIXED : POSE_NONE);
}

void WriteJointRecord(TextWriter& w, int j)
{
    // Plane flags, five triples, then every action's pose whether fixed or not, and the name last
    // on its own line.
    w.Int(g_JointMovePlane[j]);
    w.Int(g_JointMovedTwoPlanes[j]);
    WriteTriple(w, g_NeutralHandleX[j], g_NeutralHandleY[j], g_NeutralHandleZ[j]);
    WriteTriple(w, g_JointPivotX[j], g_JointPivotY[j], g_JointPivotZ[j]);
    WriteTriple(w, g_JointPivotOffsetX[j], g_JointPivotOffsetY[j], g_JointPivotOffsetZ[j]);
    WriteTriple(w, g_JointHandleX[j], g_JointHandleY[j], g_JointHandleZ[j]);
    WriteTriple(w, g_JointHandleOffsetX[j], g_JointHandleOffsetY[j], g_JointHandleOffsetZ[j]);
    for (int k = 0; k < kJointActionCount; ++k)
        WritePoseRecord(w, j, k);
    w.LineEnd();
    w.NameLine(kJointNameMarker, g_JointName[j]);
}

void WriteSkeleton(TextWriter& w)
{
    // The count is held at most kDrawingPointCapacity - 1 so that the 1-based snapshot loop ends
    // at that row; a negative count is written as 0. The clamped value is the one written, so the
    // count matches the triples that follow.
    const int neutralCount = std::clamp(g_NeutralPointCount, 0, kDrawingPointCapacity - 1);
    w.Int(g_CurrentAction);
    w.Int(neutralCount);
    w.Int(g_NeutralFixed);
    w.Int(g_SkeletonAtNeutral);
    // The count is written in any case, but the snapshots only when the neutral pose is fixed.
    if (g_NeutralFixed == 1)
        for (int i = 1; i <= neutralCount; ++i)
            WriteTriple(w, g_NeutralSnapshotX[i], g_NeutralSnapshotY[i], g_NeutralSnapshotZ[i]);
    // Only the upper end is bounded: a value below 0 is written as it stands and no joint record
    // follows it.
    const int lastJoint = std::min(g_LastJoint, kJointCapacity - 1);
    w.Double(g_SizeCoefficient);
    w.Int(lastJoint);
    for (int j = 0; j <= lastJoint; ++j)
        WriteJointRecord(w, j);
}

// ---------------------------------------------------------------------------
// 3. Game settings, 4. control with the light sources

void WriteGameSettings(TextWriter& w)
{
    // The table sets the order and type of each value: an entry with an integer member writes an
    // int, any other its double member.
    for (const StoredSettingField& f : kStoredSettings) {
        if (f.whole)
            w.Int(g_GameSettings.*f.whole);
        else
            w.Double(g_GameSettings.*f.real);
    }
}

void WriteLightSources(TextWriter& w)
{
    // The clamped count is written, so the count always matches the records that follow; a
    // negative count writes 0.
    const int count = std::clamp(g_LightSourceCount, 0, kLightSourceCapacity);
    w.Int(count);
    for (int l = 0; l < count; ++l) {
        const LightSource& s = g_LightSource[l];
        WriteTriple(w, s.X, s.Y, s.Z);
        WriteTriple(w, s.DX, s.DY, s.DZ);
        w.Int(s.ColorR);
        w.Int(s.ColorG);
        w.Int(s.ColorB);
        w.Double(s.Range);
        // On the same line as its numbers: no line end before the marker.
        w.NameLine(kNameMarker, s.Name);
    }
}

void WriteControl(TextWriter& w)
{
    const ControlParameters& c = g_ControlParameters;
    w.Int(c.ViewMode);
    w.Double(c.StopClarity);
    w.Int(c.StopClarityMaximal);
    // The light sources sit inside the control section, between the stop-clarity values and the
    // scheme.
    WriteLightSources(w);
    w.Int(c.Scheme);
    // The remaining values come from the table in its order, all as doubles.
    for (const StoredControlValue& f : kStoredControlValues)
        w.Double(c.*f.value);
}

// ---------------------------------------------------------------------------
// 5. View boxes, 6. view state

void WriteViewBoxes(TextWriter& w)
{
    // Last indices rather than counts: a group index below 0 writes no group, and one above the
    // capacity is cut to its last slot.
    const int lastGroup = std::min(g_LastViewBoxGroup, kViewBoxGroupCapacity - 1);
    w.Int(lastGroup);
    for (int g = 0; g <= lastGroup; ++g) {
        WriteTriple(w, g_ViewBoxGroupX[g], g_ViewBoxGroupY[g], g_ViewBoxGroupZ[g]);
        WriteTriple(w, g_ViewBoxGroupOffsetX[g], g_ViewBoxGroupOffsetY[g], g_ViewBoxGroupOffsetZ[g]);
        const int lastBox = std::min(g_LastViewBox[g], kViewBoxesPerGroup - 1);
        w.Int(lastBox);
        // Every box writes all its corners, each as coordinates then offsets; the tables index
        // group, corner, box in that order.
        for (int b = 0; b <= lastBox; ++b)
            for (int c = 0; c < kViewBoxCornerCount; ++c) {
                WriteTriple(w, g_ViewBoxCornerX[g][c][b], g_ViewBoxCornerY[g][c][b], g_ViewBoxCornerZ[g][c][b]);
                WriteTriple(w, g_ViewBoxCornerOffsetX[g][c][b], g_ViewBoxCornerOffsetY[g][c][b],
                            g_ViewBoxCornerOffsetZ[g][c][b]);
            }
    }
}

void WriteViewState(TextWriter& w)
{
    // Each axis glyph point is its position then its shift.
    for (int k = 0; k < kAxisGlyphPointCount; ++k) {
        WriteTriple(w, g_AxisGlyphX[k], g_AxisGlyphY[k], g_AxisGlyphZ[k]);
        WriteTriple(w, g_AxisGlyphShiftX[k], g_AxisGlyphShiftY[k], g_AxisGlyphShiftZ[k]);
    }
    // Camera and insertion each write their twelve-number pair followed by their heading.
    WritePlacement(w, g_CameraX, g_CameraY, g_CameraZ, g_CameraOffsetX, g_CameraOffsetY, g_CameraOffsetZ);
    w.Double(g_CameraHeading);
    WritePlacement(w, g_InsertionX, g_InsertionY, g_InsertionZ, g_InsertionOffsetX, g_InsertionOffsetY,
                   g_InsertionOffsetZ);
    w.Double(g_InsertionHeading);
    w.Double(g_ScreenPanX);
    w.Double(g_ScreenPanY);
    WriteTriple(w, g_ModelPanX, g_ModelPanY, g_ModelPanZ);
    w.Double(g_ScreenOffsetX);
    w.Double(g_ScreenOffsetY);
    w.Double(g_Zoom);
    WriteTriple(w, g_OriginX, g_OriginY, g_OriginZ);
    w.Int(g_DrawingPlane);
    w.Int(g_Palette.ParallelButton);
    w.Double(g_ViewYaw);
    w.Double(g_ViewPitch);
    // Each coordinate followed by its own offset.
    w.Double(g_OriginMarkerX);
    w.Double(g_OriginMarkerOffsetX);
    w.Double(g_OriginMarkerY);
    w.Double(g_OriginMarkerOffsetY);
    w.Double(g_OriginMarkerZ);
    w.Double(g_OriginMarkerOffsetZ);
    WriteTriple(w, g_BackgroundColorR, g_BackgroundColorG, g_BackgroundColorB);
}

// ---------------------------------------------------------------------------
// 7. Controlled object, 8. autonomous objects, 9. static objects

// The point count of embedded object `object`: the point tables grow their
// columns as objects are inserted, so an object beyond them holds no points.
int PointsOf(const HeapTable1D<int>& counts, int object) { return object < counts.Size() ? counts[object] : 0; }

void WriteWeaponTextures(TextWriter& w)
{
    // A negative frame count writes 0 and no explosion names; one above the capacity writes only
    // the capacity's worth.
    const int frames = std::clamp(g_ExplosionTextureCount, 0, kExplosionFrameCapacity);
    // The line end puts the shot texture's name on a fresh line after the numbers before it.
    w.LineEnd();
    w.NameLine(kNameMarker, g_ShotTexture);
    w.Int(frames);
    w.LineEnd();
    for (int e = 0; e < frames; ++e)
        w.NameLine(kNameMarker, g_ExplosionTexture[e]);
    w.NameLine(kNameMarker, g_FlashTexture);
}

// A polygon's texture sits at the row before its first point, written with that point.
void WriteObjectPoint(TextWriter& w, const ObjectPointCells& c)
{
    WriteTriple(w, c.colorR, c.colorG, c.colorB);
    // The joint is written only when the cells supply one, so the same routine serves points with
    // and without bindings.
    if (c.joint)
        w.Int(*c.joint);
    WriteTriple(w, c.x, c.y, c.z);
    WriteTriple(w, c.offsetX, c.offsetY, c.offsetZ);
    w.Int(c.end);
    w.Double(c.u);
    w.Double(c.v);
    WriteTextureLine(w, c.textured, c.texture);
}

// Weapon textures, name and path, heading offset, the poses of every joint, the object camera
// pair, coefficient, then the points.
void WriteControlledObject(TextWriter& w)
{
    WriteWeaponTextures(w);
    w.NameLine(kNameMarker, g_ControlledName);
    w.NameLine(kNameMarker, g_ControlledPath);
    w.Double(g_ControlledHeadingOffset);
    const int lastJoint = std::min(g_ControlledLastJoint, kJointCapacity - 1);
    w.Int(lastJoint);
    for (int j = 0; j <= lastJoint; ++j)
        for (int k = 0; k < kJointActionCount; ++k) {
            // Here each pose is angles, origin, start angles and frequency last, an order unlike
            // the autonomous poses.
            const ObjectPoseCells pose = ControlledPoseCells(j, k);
            WriteTriple(w, pose.angleZY, pose.angleXZ, pose.angleXY);
            WriteTriple(w, pose.originX, pose.originY, pose.originZ);
            WriteTriple(w, *pose.startZY, *pose.startXZ, *pose.startXY);
            w.Double(pose.frequency);
        }
    WritePlacement(w, g_ObjectCameraX, g_ObjectCameraY, g_ObjectCameraZ, g_ObjectCameraOffsetX,
                   g_ObjectCameraOffsetY, g_ObjectCameraOffsetZ);
    w.Double(g_ControlledSizeCoefficient);
    // Points run from 1; this section is only reached when the controlled point count is above 0.
    for (int p = 1; p <= g_ControlledPointCount; ++p)
        WriteObjectPoint(w, ControlledPointCells(p));
}

void WriteAutonomousMotion(TextWriter& w, int a)
{
    // Thirteen values per object, flags as ints and distances as doubles.
    w.Int(g_AutonomousHideFar[a]);
    w.Double(g_AutonomousHideBeyond[a]);
    w.Int(g_AutonomousAvoidBounds[a]);
    w.Int(g_AutonomousAvoidWalls[a]);
    w.Int(g_AutonomousHitControlled[a]);
    w.Int(g_AutonomousComputeLimitOn[a]);
    w.Double(g_AutonomousComputeBeyond[a]);
    w.Int(g_AutonomousLineOfSight[a]);
    w.Int(g_AutonomousAttackKind[a]);
    w.Double(g_AutonomousApproachDistance[a]);
    w.Double(g_AutonomousAttackDistance[a]);
    w.Int(g_AutonomousWallOwner[a]);
    w.Int(g_AutonomousOtherWallsOn[a]);
}

void WriteMotionBounds(TextWriter& w, int a)
{
    // The count is cut to [0, kMaxBoundSegments]; each segment writes its end point before its
    // start point, each as coordinates then offsets.
    const int count = std::clamp(g_BoundCount[a], 0, kMaxBoundSegments);
    w.Int(count);
    // Segment m is held in row m; row 0 is not used.
    for (int m = 1; m <= count; ++m) {
        WriteTriple(w, g_BoundEndX[m][a], g_BoundEndY[m][a], g_BoundEndZ[m][a]);
        WriteTriple(w, g_BoundEndOffsetX[m][a], g_BoundEndOffsetY[m][a], g_BoundEndOffsetZ[m][a]);
        WriteTriple(w, g_BoundStartX[m][a], g_BoundStartY[m][a], g_BoundStartZ[m][a]);
        WriteTriple(w, g_BoundStartOffsetX[m][a], g_BoundStartOffsetY[m][a], g_BoundStartOffsetZ[m][a]);
    }
}

void WriteAutonomousPlacement(TextWriter& w, int a)
{
    // PointsOf gives 0 for an object past the point table's columns: with a table of 3 columns,
    // object 4 writes 0 and later no point records.
    w.Int(PointsOf(g_AutonomousPointCount, a));
    WriteTriple(w, g_AutonomousPositionX[a], g_AutonomousPositionY[a], g_AutonomousPositionZ[a]);
    WriteTriple(w, g_AutonomousPositionOffsetX[a], g_AutonomousPositionOffsetY[a], g_AutonomousPositionOffsetZ[a]);
    WriteTriple(w, g_AutonomousDirectionX[a], g_AutonomousDirectionY[a], g_AutonomousDirectionZ[a]);
    WriteTriple(w, g_AutonomousDirectionOffsetX[a], g_AutonomousDirectionOffsetY[a],
                g_AutonomousDirectionOffsetZ[a]);
    w.Double(g_AutonomousInsertHeading[a]);
    w.Double(g_AutonomousHeading[a]);
}

void WriteAutonomousPoses(TextWriter& w, int a)
{
    // Each pose is angles, frequency, then origin; unlike the controlled object it carries no
    // start angles.
    const int lastJoint = std::min(g_AutonomousLastJoint[a], kJointCapacity - 1);
    w.Int(lastJoint);
    for (int j = 0; j <= lastJoint; ++j) {
        for (int k = 0; k < kJointActionCount; ++k) {
            const ObjectPoseCells pose = AutonomousPoseCells(j, k, a);
            WriteTriple(w, pose.angleZY, pose.angleXZ, pose.angleXY);
            w.Double(pose.frequency);
            WriteTriple(w, pose.originX, pose.originY, pose.originZ);
        }
        // Once per joint, as the format has always carried it.
        w.Double(g_AutonomousSizeCoefficient[a]);
    }
}

void WriteAutonomousObjects(TextWriter& w)
{
    // Two passes: every object's motion, bounds and placement first, then for each its speed,
    // poses, names and points. With two objects: motion 0, bounds 0, placement 0, motion 1, bounds
    // 1, placement 1, then all of object 0's second half before object 1's.
    const int last = std::min(g_LastAutonomousObject, kAutonomousObjectCapacity - 1);
    for (int a = 0; a <= last; ++a) {
        WriteAutonomousMotion(w, a);
        WriteMotionBounds(w, a);
        WriteAutonomousPlacement(w, a);
    }
    for (int a = 0; a <= last; ++a) {
        w.Double(g_AutonomousSpeed[a]);
        w.Double(g_AutonomousStopClarity[a]);
        WriteAutonomousPoses(w, a);
        // The line end puts the name on its own line after the pose numbers.
        w.LineEnd();
        w.NameLine(kNameMarker, g_AutonomousName[a]);
        w.NameLine(kNameMarker, g_AutonomousPath[a]);
        // The same PointsOf value written in the placement pass bounds this loop, so the records
        // match the count.
        for (int p = 1; p <= PointsOf(g_AutonomousPointCount, a); ++p)
            WriteObjectPoint(w, AutonomousPointCells(a, p));
    }
}

void WriteStaticObjects(TextWriter& w)
{
    const int last = std::min(g_LastStaticObject, kStaticObjectCapacity - 1);
    for (int s = 0; s <= last; ++s) {
        // Status, position and direction with offsets, yaw and the point count, then name and path
        // lines, then the points.
        w.Int(g_StaticStatus[s]);
        WriteTriple(w, g_StaticPositionX[s], g_StaticPositionY[s], g_StaticPositionZ[s]);
        WriteTriple(w, g_StaticPositionOffsetX[s], g_StaticPositionOffsetY[s], g_StaticPositionOffsetZ[s]);
        WriteTriple(w, g_StaticDirectionX[s], g_StaticDirectionY[s], g_StaticDirectionZ[s]);
        WriteTriple(w, g_StaticDirectionOffsetX[s], g_StaticDirectionOffsetY[s], g_StaticDirectionOffsetZ[s]);
        w.Double(g_StaticYaw[s]);
        w.Int(PointsOf(g_StaticPointCount, s));
        w.LineEnd();
        w.NameLine(kNameMarker, g_StaticName[s]);
        w.NameLine(kNameMarker, g_StaticPath[s]);
        for (int p = 1; p <= PointsOf(g_StaticPointCount, s); ++p)
            WriteObjectPoint(w, StaticPointCells(s, p));
    }
}

// ---------------------------------------------------------------------------
// 10. The document's own points

// A hidden polygon caught by a selection frame (mark 2) is still hidden.
int StoredHiddenMark(int slot)
{
    // Example: 0 stays 0, 1 stays 1, 2 is written as 1; any other value passes through unchanged.
    return g_PolygonHidden[slot] == 2 ? 1 : g_PolygonHidden[slot];
}

// The marks of the polygon that begins after `slot`, written with it.
void WritePolygonMarks(int kind, TextWriter& w, int slot)
{
    // Joint binding only for kinds whose points carry joints, transparency for every kind, lit and
    // hidden marks only for kinds that keep them.
    if (KindPointsHaveJoint(kind))
        w.Int(g_PointJoint[slot]);
    w.Int(g_PolygonTransparent[slot]);
    if (KindPointsHaveMarks(kind)) {
        w.Int(g_PolygonLit[slot]);
        w.Int(StoredHiddenMark(slot));
    }
}

void WritePoint(int kind, TextWriter& w, int i)
{
    WriteTriple(w, g_PointColorR[i], g_PointColorG[i], g_PointColorB[i]);
    w.Double(g_PointBlend[i]);
    // Point i carries the marks of the polygon starting after it, while its texture line below
    // comes from slot i - 1.
    WritePolygonMarks(kind, w, i);
    WriteTriple(w, g_PointX[i], g_PointY[i], g_PointZ[i]);
    WriteTriple(w, g_PointViewOffsetX[i], g_PointViewOffsetY[i], g_PointViewOffsetZ[i]);
    w.Int(g_PolygonEnd[i]);
    w.Double(g_PointTexU[i]);
    w.Double(g_PointTexV[i]);
    // Point 1 takes the texture from slot 0, point 5 from slot 4.
    WriteTextureLine(w, g_PolygonTextured[i - 1], g_PolygonTexture[i - 1]);
}

void WritePoints(int kind, TextWriter& w)
{
    // Slot 0's marks are written once up front: they belong to the polygon that starts at point 1,
    // which no earlier point carries.
    WritePolygonMarks(kind, w, 0);
    for (int i = 1; i <= g_PointCount; ++i)
        WritePoint(kind, w, i);
}

// ---------------------------------------------------------------------------
// 11. Lightmap rectangles

void WriteRectHeader(TextWriter& w, const LightmapRect& r)
{
    // Six ints per rectangle; the lightmap coordinates follow.
    w.Int(r.Width);
    w.Int(r.Height);
    w.Int(r.AtlasX);
    w.Int(r.AtlasY);
    w.Int(r.Start);
    w.Int(r.Owner);
}

void WriteLevelRect(TextWriter& w, const LightmapRect& r)
{
    WriteRectHeader(w, r);
    // The polygon's points up to and including its closing one.
    for (int slot = r.Start + 1; slot >= 1 && slot <= g_PointCount; ++slot) {
        w.Double(g_PointLightmapU[slot]);
        w.Double(g_PointLightmapV[slot]);
        if (g_PolygonEnd[slot] == 1)
            break;
    }
}

void WriteStaticRect(TextWriter& w, const LightmapRect& r)
{
    WriteRectHeader(w, r);
    const int s = r.Owner;
    // An owner that is no static object's column leaves the header alone, with no coordinates.
    if (s < 0 || s >= g_StaticPointEnd.Columns())
        return;
    // Rows start after Start and stop at the first closing row or the table's last row, as in the
    // level case.
    for (int row = r.Start + 1; row >= 1 && row < g_StaticPointEnd.Rows(); ++row) {
        w.Double(g_StaticPointLightmapU[row][s]);
        w.Double(g_StaticPointLightmapV[row][s]);
        if (g_StaticPointEnd[row][s] == 1)
            break;
    }
}

void WriteLightmaps(TextWriter& w)
{
    // Negative counts are written as 0. The first levelCount rectangles are level ones, the rest
    // belong to static objects: with counts 2 and 3 and five rectangles, 0 and 1 are level and 2
    // to 4 static. The loop never goes past the rectangles the table holds.
    const int levelCount = std::max(g_LevelLightmapCount, 0);
    const int objectCount = std::max(g_ObjectLightmapCount, 0);
    const int total = std::min(levelCount + objectCount, g_LightmapRects.Size());
    w.LineEnd();
    w.Int(levelCount);
    w.Int(objectCount);
    for (int r = 0; r < total; ++r) {
        if (r < levelCount)
            WriteLevelRect(w, g_LightmapRects[r]);
        else
            WriteStaticRect(w, g_LightmapRects[r]);
    }
}

// A point record takes at most about this many bytes (sixteen numbers and a
// name line).
constexpr std::size_t kPointRecordBytes = 320;

// Room for every point record at once: a big document's buffer is then
// filled without being copied as it grows.
void ReserveForPoints(int kind, TextWriter& w)
{
    // Summed as long long, wider than the int counts it adds. Example: 1,000 points in all reserve
    // 320,000 bytes beyond what the buffer already holds.
    long long points = std::max(g_PointCount, 0);
    // Embedded objects count only for project kinds, the only ones that write them.
    if (KindIsProject(kind)) {
        points += std::max(g_ControlledPointCount, 0);
        for (int a = 0; a <= g_LastAutonomousObject; ++a)
            points += std::max(PointsOf(g_AutonomousPointCount, a), 0);
        for (int s = 0; s <= g_LastStaticObject; ++s)
            points += std::max(PointsOf(g_StaticPointCount, s), 0);
    }
    std::string& out = w.Buffer();
    out.reserve(out.size() + static_cast<std::size_t>(points) * kPointRecordBytes);
}

}  // namespace

// Gives code outside this file the view-state section alone, in the same layout as inside a
// document.
void WriteDocumentViewState(TextWriter& w) { WriteViewState(w); }

void WriteDocument(int kind, TextWriter& w)
{
    // Reserving comes first, before any section grows the buffer.
    ReserveForPoints(kind, w);
    // The sections follow the numbered headings in order; the values carry no names between them,
    // so moving or skipping a write shifts every value after it.
    WritePreamble(kind, w);
    if (KindHasSkeleton(kind))
        WriteSkeleton(w);
    WriteGameSettings(w);
    if (KindIsProject(kind)) {
        WriteControl(w);
        WriteViewBoxes(w);
    }
    WriteViewState(w);
    if (KindIsProject(kind)) {
        // The preamble already wrote the controlled point count, which tells a reader whether this
        // section is present.
        if (g_ControlledPointCount > 0)
            WriteControlledObject(w);
        WriteAutonomousObjects(w);
        WriteStaticObjects(w);
    }
    // Likewise the point count in the preamble tells whether this section follows.
    if (g_PointCount > 0)
        WritePoints(kind, w);
    // Only a flag of exactly 1, the same flag written in the preamble, adds the lightmap section.
    if (g_LightmapsPresent == 1)
        WriteLightmaps(w);
}
