// Emptying the document's tables and storing a read document into them.
#include "documents/DocumentModel.h"

#include "documents/DocumentFile.h"
#include "shell/TextureUpload.h"
#include "shell/ObjectFields.h"
#include "shell/PolygonArrays.h"
#include "shell/SceneModel.h"
#include "shell/SceneRenderer.h"
#include "shell/ViewTransform.h"

#include <algorithm>

namespace {

// Resets the editor's global document tables and copies a read DocumentImage into them.
// ClearDocumentModel runs the clear helpers in a fixed order. With ClearFor::New it also drops the
// point count, polygon textures and embedded-object tables; with ClearFor::Open it leaves those
// for the store steps to overwrite. StoreDocumentImage then fills the tables: preamble, skeleton,
// settings, control, view boxes, view, embedded objects, drawing points, and lightmaps last,
// because they index point slots and static rows filled earlier. Point tables keep slot or row 0
// apart, hold points in 1..count, and mark a polygon's closing point with an end value of 1.
constexpr double kClearedPointColor[3] = {1.0, 1.0, 0.0};

// -- Clearing ----------------------------------------------------------------

void ClearLightSources()
{
    // The count is also checked against the capacity, so a count larger than the array cannot make
    // the loop run past it; the count is reset only after the loop has used it.
    for (int l = 0; l < g_LightSourceCount && l < kLightSourceCapacity; ++l)
        g_LightSource[l] = LightSource{};
    // -1 stands for no selected light source.
    g_SelectedLightSource = -1;
    g_LightSourceCount = 0;
}

// Resets the transparency, lighting, selection and hidden marks of one slot; ClearDrawing applies
// it to slot 0 and to every point slot.
void ClearSlotMarks(int slot)
{
    g_PolygonTransparent[slot] = 0;
    g_PolygonLit[slot] = 0;
    g_PointSelected[slot] = MARK_NONE;
    g_PolygonSelected[slot] = MARK_NONE;
    g_PolygonHidden[slot] = 0;
}

// The polygon being drawn belongs to the document it was drawn in.
void ForgetPolygonInProgress()
{
    g_PolygonInProgress = 0;
    g_PolygonStartedOnSnap = 0;
    g_PolygonFirstX = g_PolygonFirstY = g_PolygonFirstZ = 0.0;
    g_PolygonFirstOffsetX = g_PolygonFirstOffsetY = g_PolygonFirstOffsetZ = 0.0;
    g_PolygonLastX = g_PolygonLastY = g_PolygonLastZ = 0.0;
}

// Clamping to capacity - 1 keeps the highest slot index in range, since points occupy slots
// 1..count; for example, a count of 150 with a capacity of 100 clears slots 1..99, and a negative
// count clears none. Each slot gets zero coordinates and offsets, the cleared colour and kNoJoint.
void ClearDrawing(ClearFor purpose)
{
    ForgetPolygonInProgress();
    const int count = std::clamp(g_PointCount, 0, kDrawingPointCapacity - 1);
    ClearSlotMarks(0);
    for (int slot = 1; slot <= count; ++slot) {
        g_PolygonEnd[slot] = 0;
        g_PointColorR[slot] = kClearedPointColor[0];
        g_PointColorG[slot] = kClearedPointColor[1];
        g_PointColorB[slot] = kClearedPointColor[2];
        g_PointX[slot] = g_PointY[slot] = g_PointZ[slot] = 0.0;
        g_PointViewOffsetX[slot] = g_PointViewOffsetY[slot] = g_PointViewOffsetZ[slot] = 0.0;
        g_PointJoint[slot] = kNoJoint;
        ClearSlotMarks(slot);
    }
    // An open leaves the polygons' textures to the file, which names them all.
    if (purpose == ClearFor::New) {
        // Texture flags are indexed one below the point slot (StorePoints writes slot i into i -
        // 1), so slot 0 is cleared here as well.
        g_PolygonTextured[0] = 0;
        for (int slot = 1; slot <= count; ++slot) {
            g_PolygonTextured[slot] = 0;
            g_PolygonTexture[slot].clear();
        }
        g_PointCount = 0;
    }
    // Slot 0 carries a closing end value, the same as the end[0] = 1 set in the object point
    // tables.
    g_PolygonEnd[0] = 1;
    // Runs after every table write above, so the polygon arrays are not used while they still
    // describe the old drawing.
    InvalidatePolygonArrays();
}

// Resets view toggles, triangle counts and lightmap state for both purposes; lightmap display
// comes back on. Only New also turns hidden-polygon display on and drops the copier texture and
// the lightmap image path; Open keeps them.
void ClearDisplayFlags(ClearFor purpose)
{
    g_CylinderStep = 0;
    g_LoadedTextureCount = 0;
    g_CopierTexture.ColorAnswer = 0;
    g_CopierTexture.BoundPlane = 0;
    g_MirrorHalfPresent = 0;
    g_MirrorAxis = 0;
    g_MirrorOffset = 0.0;
    g_ShowTextureCells = 0;
    g_ShowPolygonGrid = 0;
    g_ShowFrontHighlight = 0;
    g_ShowFrontOnly = 0;
    g_LabelState = LABEL_NONE;
    g_TriangleCount = 0;
    g_StaticTriangleCount = 0;
    g_ShowTriangulation = 0;
    g_ShowStaticTriangulation = 0;
    g_LightmapsPresent = 0;
    g_FiledLightmapUnread = 0;
    g_ShowLightmap = 1;
    g_LightmapPaused = 0;
    if (purpose == ClearFor::New) {
        g_ShowHiddenPolygons = 1;
        g_CopierTexture.Shown = 0;
        g_CopierTexture.Loaded = 0;
        g_LightmapImagePath.clear();
    }
}

// Zeroes every row of column a, row 0 included, even though StoreAutonomousMotion fills only rows
// 1..count.
void ClearMotionBounds(int a)
{
    for (int row = 0; row < kBoundSegmentRows; ++row) {
        g_BoundStartX[row][a] = g_BoundStartY[row][a] = g_BoundStartZ[row][a] = 0.0;
        g_BoundStartOffsetX[row][a] = g_BoundStartOffsetY[row][a] = g_BoundStartOffsetZ[row][a] = 0.0;
        g_BoundEndX[row][a] = g_BoundEndY[row][a] = g_BoundEndZ[row][a] = 0.0;
        g_BoundEndOffsetX[row][a] = g_BoundEndOffsetY[row][a] = g_BoundEndOffsetZ[row][a] = 0.0;
    }
}

}  // namespace

// Puts every weapon texture, chosen ones included, back to NoTextureSentinel. The explosion loop
// is bounded by both the count and the capacity, and the count is zeroed only after the loop has
// read it.
void ClearWeaponEffects()
{
    g_ShotTexture = NoTextureSentinel;
    g_ChosenShotTexture = NoTextureSentinel;
    for (int e = 0; e < g_ExplosionTextureCount && e < kExplosionFrameCapacity; ++e)
        g_ExplosionTexture[e] = NoTextureSentinel;
    g_ChosenExplosionTexture = NoTextureSentinel;
    g_FlashTexture = NoTextureSentinel;
    g_ChosenFlashTexture = NoTextureSentinel;
    g_SpareWeaponTexture1 = NoTextureSentinel;
    g_SpareWeaponTexture2 = NoTextureSentinel;
    g_ExplosionTextureCount = 0;
}

// The loop reads g_LastAutonomousObject, so it must run before that value is reset to -1. A last
// index of -1 skips the loop but still resets the motion defaults.
void ClearAutonomousObjectRows()
{
    for (int a = 0; a <= g_LastAutonomousObject && a < kAutonomousObjectCapacity; ++a) {
        ClearMotionBounds(a);
        g_AutonomousPositionOffsetX[a] = g_AutonomousPositionOffsetY[a] = g_AutonomousPositionOffsetZ[a] = 0.0;
        g_AutonomousDirectionOffsetX[a] = g_AutonomousDirectionOffsetY[a] = g_AutonomousDirectionOffsetZ[a] = 0.0;
    }
    ResetAutonomousMotionDefaults();
    g_CurrentAutonomousObject = -1;
    g_LastAutonomousObject = -1;
}

namespace {

// Sets each static object up to the last index, and the insert status, to STATIC_FIXED, then
// clears the autonomous rows. New drops the controlled-point textures and shrinks the tables to
// their smallest size. Open instead sizes the controlled tables to 0, which StoreControlledObject
// later enlarges; it keeps g_LastStaticObject, which StorePreamble overwrites.
void ClearEmbeddedObjects(ClearFor purpose)
{
    for (int s = 0; s <= g_LastStaticObject && s < kStaticObjectCapacity; ++s)
        g_StaticStatus[s] = STATIC_FIXED;
    g_InsertStatus = STATIC_FIXED;

    ClearAutonomousObjectRows();

    if (purpose == ClearFor::New) {
        for (int row = 0; row < kControlledPointRowCapacity; ++row)
            g_ControlledPointTexture[row].clear();
        g_LastStaticObject = -1;
        // Tables at their smallest size: one controlled element, one object column of rows 0 and 1.
        ReallocateControlledPointTables(1);
        // Set after the reallocation, which is given 1 element; the document still starts with no
        // controlled points.
        g_ControlledPointCount = 0;
        AllocateEmbeddedObjectTablesAtSmallestSize();
    } else {
        ReallocateControlledPointTables(0);
    }
    // Current and old row counts are zeroed together for both purposes.
    g_AutonomousRowCount = g_AutonomousOldRowCount = 0;
    g_StaticRowCount = g_StaticOldRowCount = 0;
}

void ClearSnapPoints()
{
    // Clears all kSnapPointSlots slots, not only the counted ones.
    for (int k = 0; k < kSnapPointSlots; ++k) {
        g_SnapPointX[k] = g_SnapPointY[k] = g_SnapPointZ[k] = 0.0;
        g_SnapPointOffsetX[k] = g_SnapPointOffsetY[k] = g_SnapPointOffsetZ[k] = 0.0;
    }
    g_SnapPointCount = 0;
}

// Each pointer addresses kPlacementPointCount entries; only the offsets are zeroed, and the
// positions keep their values.
void ClearPlacementOffsets(double* dx, double* dy, double* dz)
{
    for (int k = 0; k < kPlacementPointCount; ++k)
        dx[k] = dy[k] = dz[k] = 0.0;
}

// -- Storing -------------------------------------------------------------------

void StoreObjectPoint(const ObjectPointImage& in, const ObjectPointCells& out)
{
    // Copies one point image into the table cells given by out. The joint is written only when the
    // cells supply a joint target, so object tables without a joint column skip it.
    out.colorR = in.colorR;
    out.colorG = in.colorG;
    out.colorB = in.colorB;
    if (out.joint)
        *out.joint = in.joint;
    StorePlaced(in.point, out.x, out.y, out.z, out.offsetX, out.offsetY, out.offsetZ);
    out.end = in.end;
    out.u = in.u;
    out.v = in.v;
    out.textured = in.textured;
    out.texture = in.texture;
}

// Copies one action's pose. The three start angles are written only when the cells supply startZY,
// and they are always written together.
void StoreObjectPose(const ObjectPoseImage& in, const ObjectPoseCells& out)
{
    out.angleZY = in.angleZY;
    out.angleXZ = in.angleXZ;
    out.angleXY = in.angleXY;
    out.frequency = in.frequency;
    out.originX = in.origin.x;
    out.originY = in.origin.y;
    out.originZ = in.origin.z;
    if (out.startZY) {
        *out.startZY = in.startZY;
        *out.startXZ = in.startXZ;
        *out.startXY = in.startXY;
    }
}

// Sets the size coefficient for every kind except DOC_PROJECT; StoreSkeleton sets it again for the
// two object kinds. The label pixels, and LABEL_PRESENT, are taken only when the image has a
// label. Own speed and stop clarity apply only to an autonomous object, and the object camera only
// to a controlled one.
void StorePreamble(const DocumentImage& d)
{
    if (d.kind != DOC_PROJECT)
        g_SizeCoefficient = d.sizeCoefficient;
    if (d.hasLabel) {
        std::copy(d.label.begin(), d.label.end(), g_LabelPixels);
        g_LabelState = LABEL_PRESENT;
    }
    g_LightmapsPresent = d.lightmapsPresent;
    // Preliminary values: StoreControlledObjectRecord replaces the controlled count with its point
    // list size, and the last indices decide which object columns are stored later.
    g_ControlledPointCount = d.controlledPointCount;
    g_LastAutonomousObject = d.lastAutonomousObject;
    g_LastStaticObject = d.lastStaticObject;
    if (d.kind == DOC_AUTONOMOUS_OBJECT) {
        g_AutonomousOwnSpeed = d.ownSpeed;
        g_AutonomousOwnStopClarity = d.ownStopClarity;
    }
    if (d.kind == DOC_CONTROLLED_OBJECT)
        StorePlacementPair(d.objectCamera, g_ObjectCameraX, g_ObjectCameraY, g_ObjectCameraZ, g_ObjectCameraOffsetX,
                           g_ObjectCameraOffsetY, g_ObjectCameraOffsetZ);
    // The flash point applies to projects and to controlled objects only.
    if (d.kind == DOC_PROJECT || d.kind == DOC_CONTROLLED_OBJECT) {
        g_FlashPointSet = d.flashPointSet;
        StorePlaced(d.flashPoint, g_FlashPointX, g_FlashPointY, g_FlashPointZ, g_FlashPointOffsetX,
                    g_FlashPointOffsetY, g_FlashPointOffsetZ);
    }
}

// Copies joint j and its pose for each of the kJointActionCount actions, so joint.poses must hold
// at least that many entries.
void StoreJoint(int j, const JointImage& joint)
{
    g_JointMovePlane[j] = joint.movePlane;
    g_JointMovedTwoPlanes[j] = joint.movedTwoPlanes;
    g_NeutralHandleX[j] = joint.neutralHandle.x;
    g_NeutralHandleY[j] = joint.neutralHandle.y;
    g_NeutralHandleZ[j] = joint.neutralHandle.z;
    StorePlaced(joint.pivot, g_JointPivotX[j], g_JointPivotY[j], g_JointPivotZ[j], g_JointPivotOffsetX[j],
                g_JointPivotOffsetY[j], g_JointPivotOffsetZ[j]);
    StorePlaced(joint.handle, g_JointHandleX[j], g_JointHandleY[j], g_JointHandleZ[j], g_JointHandleOffsetX[j],
                g_JointHandleOffsetY[j], g_JointHandleOffsetZ[j]);
    for (int k = 0; k < kJointActionCount; ++k) {
        const JointPoseImage& pose = joint.poses[static_cast<std::size_t>(k)];
        g_PoseAngleZY[j][k] = pose.angleZY;
        g_PoseAngleXZ[j][k] = pose.angleXZ;
        g_PoseAngleXY[j][k] = pose.angleXY;
        g_PoseFrequency[j][k] = pose.frequency;
        g_PosePivotX[j][k] = pose.pivot.x;
        g_PosePivotY[j][k] = pose.pivot.y;
        g_PosePivotZ[j][k] = pose.pivot.z;
        g_StartAngleZY[j][k] = pose.startZY;
        g_StartAngleXZ[j][k] = pose.startXZ;
        g_StartAngleXY[j][k] = pose.startXY;
        g_StartHandleX[j][k] = pose.startHandle.x;
        g_StartHandleY[j][k] = pose.startHandle.y;
        g_StartHandleZ[j][k] = pose.startHandle.z;
        g_PoseState[j][k] = pose.state;
    }
    g_JointName[j] = joint.name;
}

// Stored only for controlled and autonomous object documents; other kinds keep their skeleton
// state.
void StoreSkeleton(const DocumentImage& d)
{
    if (d.kind != DOC_CONTROLLED_OBJECT && d.kind != DOC_AUTONOMOUS_OBJECT)
        return;
    g_CurrentAction = d.currentAction;
    g_NeutralPointCount = d.neutralPointCount;
    g_NeutralFixed = d.neutralFixed;
    g_SkeletonAtNeutral = d.skeletonAtNeutral;
    for (std::size_t p = 0; p < d.neutralSnapshot.size(); ++p) {
        // Snapshot entry p goes to slot p + 1, matching point slots that start at 1.
        g_NeutralSnapshotX[p + 1] = d.neutralSnapshot[p].x;
        g_NeutralSnapshotY[p + 1] = d.neutralSnapshot[p].y;
        g_NeutralSnapshotZ[p + 1] = d.neutralSnapshot[p].z;
    }
    g_SizeCoefficient = d.sizeCoefficient;
    // An empty joint list gives -1, so the loop below stores nothing.
    g_LastJoint = static_cast<int>(d.joints.size()) - 1;
    for (int j = 0; j <= g_LastJoint; ++j)
        StoreJoint(j, d.joints[static_cast<std::size_t>(j)]);
}

// Copies only the fields listed in kStoredSettings; each entry names either an integer member
// (whole) or a real one, and the whole member is used when it is set. Any setting not listed keeps
// its current value.
void StoreGameSettings(const GameSettings& s)
{
    for (const StoredSettingField& f : kStoredSettings) {
        if (f.whole)
            g_GameSettings.*f.whole = s.*f.whole;
        else
            g_GameSettings.*f.real = s.*f.real;
    }
}

void StoreControl(const DocumentImage& d)
{
    // Control parameters and light sources are taken from project documents only.
    if (d.kind != DOC_PROJECT)
        return;
    // The camera-follow speeds are not in the file and keep their values.
    const int followWalk = g_ControlParameters.CameraFollowWalk;
    const int followCar = g_ControlParameters.CameraFollowCar;
    // The whole block is replaced, and then the two saved follow speeds are put back over it.
    g_ControlParameters = d.control.value;
    g_ControlParameters.CameraFollowWalk = followWalk;
    g_ControlParameters.CameraFollowCar = followCar;

    // The count comes from the list size, so every light source in the image is stored into slots
    // 0..count - 1.
    g_LightSourceCount = static_cast<int>(d.lightSources.size());
    for (int l = 0; l < g_LightSourceCount; ++l) {
        const LightSourceImage& in = d.lightSources[static_cast<std::size_t>(l)];
        LightSource& out = g_LightSource[l];
        StorePlaced(in.point, out.X, out.Y, out.Z, out.DX, out.DY, out.DZ);
        out.ColorR = in.colorR;
        out.ColorG = in.colorG;
        out.ColorB = in.colorB;
        out.Range = in.range;
        out.Name = in.name;
    }
}

// Project documents only. Corner tables are indexed [group][corner][box].
void StoreViewBoxes(const DocumentImage& d)
{
    if (d.kind != DOC_PROJECT)
        return;
    // Last index is size - 1, so no groups gives -1 and the loop is skipped.
    g_LastViewBoxGroup = static_cast<int>(d.viewBoxGroups.size()) - 1;
    for (int g = 0; g <= g_LastViewBoxGroup; ++g) {
        const ViewBoxGroupImage& group = d.viewBoxGroups[static_cast<std::size_t>(g)];
        StorePlaced(group.viewpoint, g_ViewBoxGroupX[g], g_ViewBoxGroupY[g], g_ViewBoxGroupZ[g],
                    g_ViewBoxGroupOffsetX[g], g_ViewBoxGroupOffsetY[g], g_ViewBoxGroupOffsetZ[g]);
        g_LastViewBox[g] = static_cast<int>(group.boxes.size()) - 1;
        for (int b = 0; b <= g_LastViewBox[g]; ++b) {
            for (int c = 0; c < kViewBoxCornerCount; ++c) {
                const PlacedPoint& corner = group.boxes[static_cast<std::size_t>(b)].corners[static_cast<std::size_t>(c)];
                StorePlaced(corner, g_ViewBoxCornerX[g][c][b], g_ViewBoxCornerY[g][c][b], g_ViewBoxCornerZ[g][c][b],
                            g_ViewBoxCornerOffsetX[g][c][b], g_ViewBoxCornerOffsetY[g][c][b],
                            g_ViewBoxCornerOffsetZ[g][c][b]);
            }
        }
    }
    // Both point one past the loaded groups; for example, 3 groups give a last index of 2, and the
    // next group is 3, so a new group is appended after the loaded ones.
    g_NextViewBoxGroup = g_CurrentViewBoxGroup = g_LastViewBoxGroup + 1;
    // The view boxes are switched on only when at least one group was loaded; otherwise the flag
    // keeps its value.
    if (g_LastViewBoxGroup >= 0)
        g_ShowViewBoxes = 1;
}

// Copies the axis glyph, camera and insertion placements, the pan, zoom, origin and drawing plane,
// and the background colour.
void StoreViewState(const ViewStateImage& v)
{
    for (int k = 0; k < kAxisGlyphPointCount; ++k) {
        const Vec3& at = v.glyph[static_cast<std::size_t>(k)];
        const Vec3& shift = v.glyphShift[static_cast<std::size_t>(k)];
        g_AxisGlyphX[k] = at.x;
        g_AxisGlyphY[k] = at.y;
        g_AxisGlyphZ[k] = at.z;
        g_AxisGlyphShiftX[k] = shift.x;
        g_AxisGlyphShiftY[k] = shift.y;
        g_AxisGlyphShiftZ[k] = shift.z;
    }
    StorePlacementPair(v.camera, g_CameraX, g_CameraY, g_CameraZ, g_CameraOffsetX, g_CameraOffsetY, g_CameraOffsetZ);
    g_CameraHeading = v.cameraHeading;
    StorePlacementPair(v.insertion, g_InsertionX, g_InsertionY, g_InsertionZ, g_InsertionOffsetX, g_InsertionOffsetY,
                       g_InsertionOffsetZ);
    g_InsertionHeading = v.insertionHeading;
    g_ScreenPanX = v.screenPanX;
    g_ScreenPanY = v.screenPanY;
    g_ModelPanX = v.modelPan.x;
    g_ModelPanY = v.modelPan.y;
    g_ModelPanZ = v.modelPan.z;
    g_ScreenOffsetX = v.screenOffsetX;
    g_ScreenOffsetY = v.screenOffsetY;
    g_Zoom = v.zoom;
    g_OriginX = v.origin.x;
    g_OriginY = v.origin.y;
    g_OriginZ = v.origin.z;
    g_DrawingPlane = v.drawingPlane;
    // The projection buttons follow this state when the window applies it.
    g_ViewYaw = v.viewYaw;
    g_ViewPitch = v.viewPitch;
    StorePlaced(v.originMarker, g_OriginMarkerX, g_OriginMarkerY, g_OriginMarkerZ, g_OriginMarkerOffsetX,
                g_OriginMarkerOffsetY, g_OriginMarkerOffsetZ);
    g_BackgroundColorR = v.background.x;
    g_BackgroundColorG = v.background.y;
    g_BackgroundColorB = v.background.z;
}

// Only the file's shot, explosion and flash textures are set; the chosen textures stay as
// ClearWeaponEffects left them. The explosion count comes from the list size.
void StoreWeaponTextures(const ControlledObjectImage& o)
{
    g_ShotTexture = o.shotTexture;
    g_ExplosionTextureCount = static_cast<int>(o.explosionTextures.size());
    std::copy(o.explosionTextures.begin(), o.explosionTextures.end(), g_ExplosionTexture);
    g_FlashTexture = o.flashTexture;
}

void StoreControlledObject(const DocumentImage& d)
{
    // The tables are resized even when the document has no controlled object, giving the
    // preamble's count plus kControlledTableSpare elements.
    ReallocateControlledPointTables(d.controlledPointCount + kControlledTableSpare);
    g_ControlledPointEnd[0] = 1;
    if (!d.hasControlledObject)
        return;
    StoreWeaponTextures(d.controlled);
    StoreControlledObjectRecord(d.controlled);
}

}  // namespace

// Stores a controlled object's name, path, poses, object camera, size coefficient and points. The
// point count is the size of the point list, replacing the count from the preamble, and point p -
// 1 of the list goes to slot p.
void StoreControlledObjectRecord(const ControlledObjectImage& o)
{
    g_ControlledName = o.name;
    g_ControlledPath = o.path;
    g_ControlledHeadingOffset = o.headingOffset;
    // Size - 1, so an object without joints stores no poses.
    g_ControlledLastJoint = static_cast<int>(o.joints.size()) - 1;
    for (int j = 0; j <= g_ControlledLastJoint; ++j) {
        for (int k = 0; k < kJointActionCount; ++k) {
            StoreObjectPose(o.joints[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)],
                            ControlledPoseCells(j, k));
        }
    }
    StorePlacementPair(o.objectCamera, g_ObjectCameraX, g_ObjectCameraY, g_ObjectCameraZ, g_ObjectCameraOffsetX,
                       g_ObjectCameraOffsetY, g_ObjectCameraOffsetZ);
    g_ControlledSizeCoefficient = o.sizeCoefficient;
    g_ControlledPointCount = static_cast<int>(o.points.size());
    g_ControlledPointEnd[0] = 1;
    for (int p = 1; p <= g_ControlledPointCount; ++p)
        StoreObjectPoint(o.points[static_cast<std::size_t>(p - 1)], ControlledPointCells(p));
}

namespace {

// Copies the object's motion flags and distances into column a. Bound segment m of the list goes
// to row m + 1, so rows run 1..count; row 0 is left as ClearMotionBounds set it.
void StoreAutonomousMotion(int a, const AutonomousObjectImage& o)
{
    const AutonomousMotionImage& m = o.motion;
    g_AutonomousHideFar[a] = m.hideFar;
    g_AutonomousHideBeyond[a] = m.hideBeyond;
    g_AutonomousAvoidBounds[a] = m.avoidBounds;
    g_AutonomousAvoidWalls[a] = m.avoidWalls;
    g_AutonomousHitControlled[a] = m.hitControlled;
    g_AutonomousComputeLimitOn[a] = m.computeLimitOn;
    g_AutonomousComputeBeyond[a] = m.computeBeyond;
    g_AutonomousLineOfSight[a] = m.lineOfSight;
    g_AutonomousAttackKind[a] = m.attackKind;
    g_AutonomousApproachDistance[a] = m.approachDistance;
    g_AutonomousAttackDistance[a] = m.attackDistance;
    g_AutonomousWallOwner[a] = m.wallOwner;
    g_AutonomousOtherWallsOn[a] = m.otherWallsOn;
    // Segment m sits in row m: rows 1..count.
    g_BoundCount[a] = static_cast<int>(o.bounds.size());
    for (int row = 1; row <= g_BoundCount[a]; ++row) {
        const MotionBoundImage& b = o.bounds[static_cast<std::size_t>(row - 1)];
        StorePlaced(b.end, g_BoundEndX[row][a], g_BoundEndY[row][a], g_BoundEndZ[row][a], g_BoundEndOffsetX[row][a],
                    g_BoundEndOffsetY[row][a], g_BoundEndOffsetZ[row][a]);
        StorePlaced(b.start, g_BoundStartX[row][a], g_BoundStartY[row][a], g_BoundStartZ[row][a],
                    g_BoundStartOffsetX[row][a], g_BoundStartOffsetY[row][a], g_BoundStartOffsetZ[row][a]);
    }
}

}  // namespace

// Stores autonomous object a: placement, headings, speed, joints, name, path and points. Point p -
// 1 of the list goes to slot p, under a row 0 end of 1.
void StoreAutonomousObjectRecord(int a, const AutonomousObjectImage& o)
{
    StorePlaced(o.placement.position, g_AutonomousPositionX[a], g_AutonomousPositionY[a], g_AutonomousPositionZ[a],
                g_AutonomousPositionOffsetX[a], g_AutonomousPositionOffsetY[a], g_AutonomousPositionOffsetZ[a]);
    StorePlaced(o.placement.direction, g_AutonomousDirectionX[a], g_AutonomousDirectionY[a],
                g_AutonomousDirectionZ[a], g_AutonomousDirectionOffsetX[a], g_AutonomousDirectionOffsetY[a],
                g_AutonomousDirectionOffsetZ[a]);
    g_AutonomousInsertHeading[a] = o.insertHeading;
    g_AutonomousHeading[a] = o.heading;
    g_AutonomousSpeed[a] = o.speed;
    g_AutonomousStopClarity[a] = o.stopClarity;
    g_AutonomousLastJoint[a] = static_cast<int>(o.joints.size()) - 1;
    for (int j = 0; j <= g_AutonomousLastJoint[a]; ++j) {
        for (int k = 0; k < kJointActionCount; ++k) {
            StoreObjectPose(o.joints[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)],
                            AutonomousPoseCells(j, k, a));
        }
    }
    // Without a stored coefficient, column a keeps its previous size coefficient.
    if (o.hasSizeCoefficient)
        g_AutonomousSizeCoefficient[a] = o.sizeCoefficient;
    g_AutonomousName[a] = o.name;
    g_AutonomousPath[a] = o.path;
    const int count = static_cast<int>(o.points.size());
    g_AutonomousPointCount[a] = count;
    g_AutonomousPointEnd[0][a] = 1;
    for (int p = 1; p <= count; ++p)
        StoreObjectPoint(o.points[static_cast<std::size_t>(p - 1)], AutonomousPointCells(a, p));
}

namespace {

// Nothing is stored when the last index is negative. Each column from 0 to the last index is read
// from d.autonomous, so that list must hold at least that many entries.
void StoreAutonomousObjects(const DocumentImage& d)
{
    if (d.lastAutonomousObject < 0)
        return;
    const int columns = d.lastAutonomousObject + 1;
    g_AutonomousRowCount = RowCountForStored(d.autonomousRowCount);
    g_AutonomousPointCount.Reallocate(columns);
    // One extra row is allocated for row 0 above rows 1..row count; for example, a stored row
    // count of 9 gives 10 rows, if the capacity allows, and tables 11 rows high.
    ReallocateAutonomousPointTables(g_AutonomousRowCount + 1, columns);
    for (int a = 0; a < columns; ++a) {
        const AutonomousObjectImage& object = d.autonomous[static_cast<std::size_t>(a)];
        StoreAutonomousMotion(a, object);
        StoreAutonomousObjectRecord(a, object);
    }
}

}  // namespace

// Stores static object s. The point count is set before MarkStaticOffsetsStale, and the points
// follow in slots 1..count.
void StoreStaticObjectRecord(int s, const StaticObjectImage& o)
{
    g_StaticStatus[s] = o.status;
    StorePlaced(o.placement.position, g_StaticPositionX[s], g_StaticPositionY[s], g_StaticPositionZ[s],
                g_StaticPositionOffsetX[s], g_StaticPositionOffsetY[s], g_StaticPositionOffsetZ[s]);
    StorePlaced(o.placement.direction, g_StaticDirectionX[s], g_StaticDirectionY[s], g_StaticDirectionZ[s],
                g_StaticDirectionOffsetX[s], g_StaticDirectionOffsetY[s], g_StaticDirectionOffsetZ[s]);
    g_StaticYaw[s] = o.yaw;
    g_StaticName[s] = o.name;
    g_StaticPath[s] = o.path;
    const int count = static_cast<int>(o.points.size());
    g_StaticPointCount[s] = count;
    MarkStaticOffsetsStale(s);
    g_StaticPointEnd[0][s] = 1;
    for (int p = 1; p <= count; ++p)
        StoreObjectPoint(o.points[static_cast<std::size_t>(p - 1)], StaticPointCells(s, p));
}

namespace {

// Sized and filled the same way as the autonomous objects, one column for each index up to the
// last static object.
void StoreStaticObjects(const DocumentImage& d)
{
    if (d.lastStaticObject < 0)
        return;
    const int columns = d.lastStaticObject + 1;
    g_StaticRowCount = RowCountForStored(d.staticRowCount);
    g_StaticPointCount.Reallocate(columns);
    ReallocateStaticPointTables(g_StaticRowCount + 1, columns);
    for (int s = 0; s < columns; ++s)
        StoreStaticObjectRecord(s, d.statics[static_cast<std::size_t>(s)]);
}

// A document saved while a polygon was being drawn ends in a run without
// its closing point; that run is the polygon in progress again, so that the
// next points continue it instead of being joined to it as a new polygon.
void ResumeTrailingRun()
{
    // Nothing to resume when there are no points or the last point closes its polygon. The scan
    // walks back while the point before is not a closing one. For example, with 5 points where
    // only slot 2 closes, it stops at slot 3, so the run 3..5 becomes the polygon in progress.
    if (g_PointCount == 0 || g_PolygonEnd[g_PointCount] == 1)
        return;
    int first = g_PointCount;
    while (first > 1 && g_PolygonEnd[first - 1] != 1)
        --first;
    // Only the first point's offsets are restored; the last point keeps coordinates only.
    g_PolygonInProgress = 1;
    g_PolygonFirstX = g_PointX[first];
    g_PolygonFirstY = g_PointY[first];
    g_PolygonFirstZ = g_PointZ[first];
    g_PolygonFirstOffsetX = g_PointViewOffsetX[first];
    g_PolygonFirstOffsetY = g_PointViewOffsetY[first];
    g_PolygonFirstOffsetZ = g_PointViewOffsetZ[first];
    g_PolygonLastX = g_PointX[g_PointCount];
    g_PolygonLastY = g_PointY[g_PointCount];
    g_PolygonLastZ = g_PointZ[g_PointCount];
}

// The point count comes from the list size. With no points the function returns before the slot 0
// marks are read, and they stay cleared. Point i - 1 of the list goes to slot i; its texture flag
// and name go to index i - 1.
void StorePoints(const DocumentImage& d)
{
    g_PointCount = static_cast<int>(d.points.size());
    if (g_PointCount == 0)
        return;
    g_PointJoint[0] = d.slot0Joint;
    g_PolygonTransparent[0] = d.slot0Transparent;
    g_PolygonLit[0] = d.slot0Lit;
    g_PolygonHidden[0] = d.slot0Hidden;
    for (int i = 1; i <= g_PointCount; ++i) {
        const DrawingPointImage& p = d.points[static_cast<std::size_t>(i - 1)];
        g_PointColorR[i] = p.colorR;
        g_PointColorG[i] = p.colorG;
        g_PointColorB[i] = p.colorB;
        g_PointBlend[i] = p.blend;
        g_PointJoint[i] = p.joint;
        g_PolygonTransparent[i] = p.transparent;
        g_PolygonLit[i] = p.lit;
        g_PolygonHidden[i] = p.hidden;
        StorePlaced(p.point, g_PointX[i], g_PointY[i], g_PointZ[i], g_PointViewOffsetX[i], g_PointViewOffsetY[i],
                    g_PointViewOffsetZ[i]);
        g_PolygonEnd[i] = p.end;
        g_PointTexU[i] = p.u;
        g_PointTexV[i] = p.v;
        g_PolygonTextured[i - 1] = p.textured;
        g_PolygonTexture[i - 1] = d.TextureOf(p);
    }
    ResumeTrailingRun();
}

// The u, v of the points after `start` up to the first closing one.
template <class StoreUv>
void StoreRectPoints(const LightmapRectImage& rect, StoreUv store)
{
    // uv alternates u and v: pair k / 2 belongs to slot start + 1 + k / 2, and an odd trailing
    // value is ignored. For example, start 10 with six values fills slots 11, 12 and 13.
    for (std::size_t k = 0; k + 1 < rect.uv.size(); k += 2)
        store(rect.start + 1 + static_cast<int>(k / 2), rect.uv[k], rect.uv[k + 1]);
}

// Runs only when lightmapsPresent is exactly 1. It first marks every drawing slot and static row
// as having no lightmap (-1), then stores the rectangles. The first levelLightmapCount rectangles
// belong to the drawing; the rest belong to the static object named by their owner column.
void StoreLightmaps(const DocumentImage& d)
{
    if (d.lightmapsPresent != 1)
        return;
    for (int slot = 0; slot <= g_PointCount; ++slot)
        g_PolygonLightmap[slot] = -1;
    for (int s = 0; s <= g_LastStaticObject; ++s)
        for (int row = 0; row <= g_StaticPointCount[s] && row < g_StaticPolygonLightmap.Rows(); ++row)
            g_StaticPolygonLightmap[row][s] = -1;
    g_LevelLightmapCount = d.levelLightmapCount;
    g_ObjectLightmapCount = d.objectLightmapCount;
    g_LightmapRectCount = d.levelLightmapCount + d.objectLightmapCount;
    // Capacity grows to twice the rectangle count when it is too small, and never shrinks; for
    // example, 30 rectangles with a capacity of 40 reallocate to 60.
    if (g_LightmapRectCapacity < 2 * g_LightmapRectCount) {
        g_LightmapRectCapacity = 2 * g_LightmapRectCount;
        g_LightmapRects.Reallocate(g_LightmapRectCapacity);
    }
    for (int r = 0; r < g_LightmapRectCount; ++r) {
        const LightmapRectImage& in = d.lightmapRects[static_cast<std::size_t>(r)];
        LightmapRect& out = g_LightmapRects[r];
        // Each rectangle starts from default values, so fields the file does not set don't keep
        // values from an earlier document.
        out = LightmapRect{};
        out.Width = in.width;
        out.Height = in.height;
        out.AtlasX = in.x;
        out.AtlasY = in.y;
        out.Start = in.start;
        out.Owner = in.owner;
        if (r < d.levelLightmapCount) {
            // The polygon's start slot is marked as having a lightmap; its u, v go to the points
            // after it.
            g_PolygonLightmap[in.start] = 1;
            StoreRectPoints(in, [](int slot, double u, double v) {
                g_PointLightmapU[slot] = u;
                g_PointLightmapV[slot] = v;
            });
        } else {
            const int s = in.owner;
            g_StaticPolygonLightmap[in.start][s] = 1;
            StoreRectPoints(in, [s](int row, double u, double v) {
                g_StaticPointLightmapU[row][s] = u;
                g_StaticPointLightmapV[row][s] = v;
            });
        }
    }
}

}  // namespace

// Splits a placed point into its position and its offset.
void StorePlaced(const PlacedPoint& p, double& x, double& y, double& z, double& dx, double& dy, double& dz)
{
    x = p.at.x;
    y = p.at.y;
    z = p.at.z;
    dx = p.offset.x;
    dy = p.offset.y;
    dz = p.offset.z;
}

// The arrays hold the position entry at kPlacementPosition and the direction entry at
// kPlacementDirection.
void StorePlacementPair(const PlacementImage& p, double* x, double* y, double* z, double* dx, double* dy, double* dz)
{
    StorePlaced(p.position, x[kPlacementPosition], y[kPlacementPosition], z[kPlacementPosition],
                dx[kPlacementPosition], dy[kPlacementPosition], dz[kPlacementPosition]);
    StorePlaced(p.direction, x[kPlacementDirection], y[kPlacementDirection], z[kPlacementDirection],
                dx[kPlacementDirection], dy[kPlacementDirection], dz[kPlacementDirection]);
}

// Empties the document state before a new document or an open. The row counts are zeroed here and
// again inside ClearEmbeddedObjects. The flash point flag is cleared only on Open; on New it keeps
// its value. The clip depth goes back to its default.
void ClearDocumentModel(ClearFor purpose)
{
    g_AutonomousRowCount = g_AutonomousOldRowCount = 0;
    g_StaticRowCount = g_StaticOldRowCount = 0;
    g_SelectedJoint = -1;
    g_BindJoint = kNoJoint;
    g_LinkSkeleton = 0;
    ClearLightSources();
    ClearWeaponEffects();
    if (purpose == ClearFor::Open)
        g_FlashPointSet = 0;
    ClearDrawing(purpose);
    ClearDisplayFlags(purpose);
    ClearEmbeddedObjects(purpose);
    ClearAllViewBoxes();
    ClearSnapPoints();
    ClearPlacementOffsets(g_CameraOffsetX, g_CameraOffsetY, g_CameraOffsetZ);
    ClearPlacementOffsets(g_InsertionOffsetX, g_InsertionOffsetY, g_InsertionOffsetZ);
    ClearPlacementOffsets(g_ObjectCameraOffsetX, g_ObjectCameraOffsetY, g_ObjectCameraOffsetZ);
    g_GrabbedPointKind = SNAP_NONE;
    ClearSkeleton();
    g_GameSettings.ClipDepth = kDefaultClipDepth;
    ForgetWrittenDocument();
}

// Must follow the clearing for the same document. The order matters: StoreControlledObjectRecord
// replaces the preamble's controlled point count, and StoreLightmaps reads g_PointCount,
// g_LastStaticObject and the static point counts set by the steps before it.
void StoreDocumentImage(const DocumentImage& image)
{
    StorePreamble(image);
    StoreSkeleton(image);
    StoreGameSettings(image.gameSettings.value);
    StoreControl(image);
    StoreViewBoxes(image);
    StoreViewState(image.view);
    StoreControlledObject(image);
    StoreAutonomousObjects(image);
    StoreStaticObjects(image);
    StorePoints(image);
    StoreLightmaps(image);
}

int RowCountForStored(int storedRowCount)
{
    // Adds one to the stored value and caps the result at the row capacity; for example, a stored
    // 4 gives 5.
    return std::min(storedRowCount + 1, kObjectPointRowCapacity);
}

std::string LightmapImagePathFor(const std::string& documentPath)
{
    // Drops the last four characters, taking them as a dot and a three-letter extension, and
    // appends .tga; for example, scene.abc gives scene.tga. A path of four or fewer characters
    // gives just .tga.
    constexpr std::size_t kExtensionLength = 4;
    const std::size_t keep = documentPath.size() > kExtensionLength ? documentPath.size() - kExtensionLength : 0;
    return documentPath.substr(0, keep) + ".tga";
}

std::string FileNameOfPath(const std::string& path)
{
    // Either kind of slash counts. A path without one is returned whole; for example, dir\x.tga
    // gives x.tga.
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOfPath(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    // The folder keeps its trailing slash; a path without a slash gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
