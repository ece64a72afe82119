#include "EditorState.h"

#include "drawing/ConstrainedSide.h"
#include "export/BuildProject.h"
#include "shell/GameSettings.h"
#include "materials/AnimatedTemplates.h"
#include "export/LevelExport.h"
#include "shell/MaterialTables.h"
#include "shell/TextureUpload.h"
#include "shell/SkeletonTables.h"
#include "shell/OrtavelDlg.h"
#include "shell/PolygonArrays.h"
#include "shell/SceneRenderer.h"
#include "shell/ViewTransform.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

template <typename Table, typename Value>
void FillTable(Table& table, const Value& value)
{
    std::fill(std::begin(table), std::end(table), value);
}

}  // namespace

void ResetView()
{
    g_Palette = PaletteStates{};
    g_DrawingPlane = PLANE_YX;
    g_Zoom = 1.0;
    g_ScreenOffsetX = g_ScreenOffsetY = 0.0;
    g_ScreenPanX = g_ScreenPanY = 0.0;
    g_ModelPanX = g_ModelPanY = g_ModelPanZ = 0.0;
    g_ViewYaw = g_ViewPitch = 0.0;
    g_RedrawAfterReproject = 1;
    g_AxesReleasedForPerspective = 0;
    g_ExportSwitchedProjection = 0;
    g_PerspectiveMirrorCenterX = 0.0;
    g_OverlayMouseX = g_OverlayMouseY = 0.0;
    g_PanPrevX = g_PanPrevY = 0.0;
    g_MouseX = g_MouseY = 0.0;
    g_ViewDragX = g_ViewDragY = 0;
    g_ModelBusy = 0;
    g_SceneHoldDepth = 0;
    g_SceneFramePending = 0;
    g_WireframeLineWidth = 2;
    g_SelectedPolygonColor[0] = 0.0f, g_SelectedPolygonColor[1] = 0.0f, g_SelectedPolygonColor[2] = 1.0f;
    g_SelectedPointColor[0] = 0.0f, g_SelectedPointColor[1] = 1.0f, g_SelectedPointColor[2] = 0.3f;
    g_LabelState = LABEL_NONE;
    g_ShowTextureCells = 0;
    // The copier's picture and texture name belonged to the closed window.
    auxFreeImage(g_CopierTexture.Image);
    g_CopierTexture = CopierTexture{};
    g_ShowHiddenPolygons = 1;
    g_ShowFrontOnly = 0;
    g_OriginX = g_OriginY = g_OriginZ = 0.0;
    g_OriginMarkerX = g_OriginMarkerY = g_OriginMarkerZ = 0.0;
    g_OriginMarkerOffsetX = g_OriginMarkerOffsetY = g_OriginMarkerOffsetZ = 0.0;
    for (int k = 0; k < kAxisGlyphPointCount; ++k)
        g_AxisGlyphShiftX[k] = g_AxisGlyphShiftY[k] = g_AxisGlyphShiftZ[k] = 0.0;
}

// Every slot of the stream, not only those a test remembers touching: a
// later test may read any slot a full stream or a paste has written.
void ResetPointStream()
{
    g_PointCount = 0;
    g_PointIndex = 0;
    g_PolygonInProgress = 0;
    g_PolygonFirstX = g_PolygonFirstY = g_PolygonFirstZ = 0.0;
    g_PolygonFirstOffsetX = g_PolygonFirstOffsetY = g_PolygonFirstOffsetZ = 0.0;
    g_PolygonLastX = g_PolygonLastY = g_PolygonLastZ = 0.0;
    for (double* table : {g_PointX, g_PointY, g_PointZ, g_PointViewOffsetX, g_PointViewOffsetY, g_PointViewOffsetZ,
                          g_PointColorR, g_PointColorG, g_PointColorB, g_PointBlend, g_PointTexU, g_PointTexV,
                          g_PointCellU, g_PointCellV, g_PointLightmapU, g_PointLightmapV, g_NeutralSnapshotX,
                          g_NeutralSnapshotY, g_NeutralSnapshotZ})
        std::fill(table, table + kDrawingPointCapacity, 0.0);
    for (int* table : {g_PolygonEnd, g_PointSelected, g_PointJoint, g_PolygonTextured, g_PolygonTransparent,
                       g_PolygonLit, g_PolygonLightmap, g_PolygonSelected, g_PolygonHidden})
        std::fill(table, table + kDrawingPointCapacity, 0);
    FillTable(g_PolygonTextureId, 0u);
    FillTable(g_PolygonImage, nullptr);
    for (std::string& texture : g_PolygonTexture)
        texture.clear();
    g_NeutralPointCount = 0;
    g_AnyPolygonSelected = g_AnyPointSelected = 0;
    g_ClipboardCount = 0;
    g_ExtrudeCopyStart = 0;

    g_TriangleCount = 0;
    InvalidatePolygonArrays();
    ReallocateTriangleList(0);
    g_TriangleA.Free(), g_TriangleB.Free(), g_TriangleC.Free(), g_TrianglePolygon.Free();
    g_TriangleCapacity = 0;
    g_FanListsEnabled = 1;

    g_StaticTriangleCount = 0;
    ReallocateStaticTriangleList(0);
    g_StaticTriangleCapacity = 0;
    g_StaticTrianglesThrough = -1;
}

void ResetCompletionSettings()
{
    g_CurrentTexture = NoTextureSentinel;
    g_TextureMapping = TextureMapping{};
    g_SavedTextureMapping = SavedTextureMapping{};
    g_Material = Material{};
    g_CellsOnly = g_ReapplySavedMapping = g_UseCurrentColor = g_FinishInnerPolygon = 0;
    g_SavedPointCount = 0;
    g_LoadedTextureCount = 0;
    g_DrawingColorR = 0.5, g_DrawingColorG = 0.5, g_DrawingColorB = 0.0;
    ForgetTemplateFrames();
    g_TemplatePlaying = g_TemplateUploadLastOnly = 0;
}

// Where each object stood: the markers are drawn from these whatever the
// object count says, so a later test must not find an earlier test's objects.
void ResetObjectPlaces()
{
    for (double* table :
         {g_AutonomousPositionX, g_AutonomousPositionY, g_AutonomousPositionZ, g_AutonomousDirectionX,
          g_AutonomousDirectionY, g_AutonomousDirectionZ, g_AutonomousPositionOffsetX, g_AutonomousPositionOffsetY,
          g_AutonomousPositionOffsetZ, g_AutonomousDirectionOffsetX, g_AutonomousDirectionOffsetY,
          g_AutonomousDirectionOffsetZ, g_AutonomousInsertHeading, g_AutonomousHeading, g_AutonomousSizeCoefficient})
        std::fill(table, table + kAutonomousObjectCapacity, 0.0);
    for (double* table :
         {g_StaticPositionX, g_StaticPositionY, g_StaticPositionZ, g_StaticDirectionX, g_StaticDirectionY,
          g_StaticDirectionZ, g_StaticPositionOffsetX, g_StaticPositionOffsetY, g_StaticPositionOffsetZ,
          g_StaticDirectionOffsetX, g_StaticDirectionOffsetY, g_StaticDirectionOffsetZ, g_StaticYaw,
          g_StaticSizeCoefficient})
        std::fill(table, table + kStaticObjectCapacity, 0.0);
    for (auto* bounds : {&g_BoundEndX, &g_BoundEndY, &g_BoundEndZ, &g_BoundEndOffsetX, &g_BoundEndOffsetY,
                         &g_BoundEndOffsetZ, &g_BoundStartX, &g_BoundStartY, &g_BoundStartZ, &g_BoundStartOffsetX,
                         &g_BoundStartOffsetY, &g_BoundStartOffsetZ})
        for (auto& row : *bounds)
            FillTable(row, 0.0);
    FillTable(g_AutonomousLastJoint, 0);
    FillTable(g_StaticStatus, 0);
    for (auto* names : {g_AutonomousName, g_AutonomousPath})
        std::fill(names, names + kAutonomousObjectCapacity, std::string());
    for (auto* names : {g_StaticName, g_StaticPath})
        std::fill(names, names + kStaticObjectCapacity, std::string());
}

namespace {

// Every picture of the weapon as none chosen, the flash point at the origin.
void ResetWeaponEffects()
{
    for (std::string* name : {&g_ShotTexture, &g_FlashTexture, &g_ChosenShotTexture, &g_ChosenExplosionTexture,
                              &g_ChosenFlashTexture})
        *name = NoTextureSentinel;
    FillTable(g_ExplosionTexture, std::string(NoTextureSentinel));
    g_ExplosionTextureCount = g_ExplosionTextureIndex = 0;
    g_FlashPointX = g_FlashPointY = g_FlashPointZ = 0.0;
    g_FlashPointOffsetX = g_FlashPointOffsetY = g_FlashPointOffsetZ = 0.0;
}

// The embedded objects' skeletons, which the level export writes whatever an
// earlier test left in them. Speed and clarity as an autonomous object's
// New gives them, so that every object can be sampled.
void ResetObjectSkeletons()
{
    for (auto* table : {&g_ControlledPoseAngleZY, &g_ControlledPoseAngleXZ, &g_ControlledPoseAngleXY,
                        &g_ControlledPoseFrequency, &g_ControlledPoseOriginX, &g_ControlledPoseOriginY,
                        &g_ControlledPoseOriginZ, &g_ControlledStartAngleZY, &g_ControlledStartAngleXZ,
                        &g_ControlledStartAngleXY})
        std::fill_n(&(*table)[0][0], sizeof(*table) / sizeof((*table)[0][0]), 0.0);
    for (auto* table : {&g_AutonomousPoseAngleZY, &g_AutonomousPoseAngleXZ, &g_AutonomousPoseAngleXY,
                        &g_AutonomousPoseFrequency, &g_AutonomousPoseOriginX, &g_AutonomousPoseOriginY,
                        &g_AutonomousPoseOriginZ})
        std::fill_n(&(*table)[0][0][0], sizeof(*table) / sizeof((*table)[0][0][0]), 0.0);
    FillTable(g_ControlledPointJoint, 0);
    FillTable(g_ControlledPointTexture, std::string());
    g_ControlledLastJoint = -1;
    g_ControlledHeadingOffset = g_ControlledSizeCoefficient = 0.0;
    FillTable(g_AutonomousSpeed, 2.0);
    FillTable(g_AutonomousStopClarity, 3.0);
}

}  // namespace

void ResetEmbeddedObjects()
{
    ResetObjectPlaces();
    ResetObjectSkeletons();
    ResetWeaponEffects();
    g_ShowViewBoxes = 0;
    g_DocumentKind = DOC_PROJECT;
    g_SnapPointCount = 0;
    g_SnapPointIndex = 0;
    g_FlashPointSet = 0;
    g_LastViewBoxGroup = -1;
    g_CurrentViewBoxGroup = g_NextViewBoxGroup = g_NextViewBox = 0;
    FillTable(g_LastViewBox, -1);
    FillTable(g_EditorLamp, EditorLamp{});
    g_LastLampIndex = -1;
    g_CurrentLamp = 0;
    g_LampGrabbed = 0;
    g_LampDropPending = 0;
    g_LampGrabPosition = LampPosition{};
    FillTable(g_LightSource, LightSource{});
    g_LightSourceCount = 0;
    g_SelectedLightSource = -1;
    g_LightSourceGrabbed = 0;
    g_ControlledPointCount = 0;
    g_LastAutonomousObject = g_CurrentAutonomousObject = -1;
    g_LastStaticObject = g_SelectedStaticObject = -1;
    g_StaticObjectsHidden = 0;
    g_LastJoint = -1;
    g_BindJoint = kNoJoint;
    g_LinkSkeleton = 0;
    g_NeutralFixed = 0;
    g_SkeletonAtNeutral = 1;
    g_SelectedJoint = -1;
    g_CurrentAction = ACTION_STAND;
    g_StartPending = 0;
    ResetPoseDefaults();
    g_WallCount = 0;
    FillTable(g_BoundCount, 0);
    // The motion dialog writes these; the editor sets them only when it starts.
    g_AutonomousOwnAutoClarity = 1;
    g_AutonomousOwnSpeed = 2.0;
    g_AutonomousOwnStopClarity = 3.0;
    AllocateEmbeddedObjectTablesAtSmallestSize();
    MarkAllStaticOffsetsStale();
    ReallocateControlledPointTables(1);
    g_InsertStatus = STATIC_FIXED;
    g_SilentDeleteAutonomous = g_SilentDeleteControlled = g_SilentDeleteStatic = 0;
    g_SilentDeleteJoints = 0;
    g_SizeCoefficient = 0.1;
    g_CameraHeading = g_InsertionHeading = 0.0;
    // The pairs keep their places; their view offsets belong to the view a
    // test left behind.
    for (double* offsets : {g_CameraOffsetX, g_CameraOffsetY, g_CameraOffsetZ, g_InsertionOffsetX, g_InsertionOffsetY,
                            g_InsertionOffsetZ, g_ObjectCameraOffsetX, g_ObjectCameraOffsetY, g_ObjectCameraOffsetZ})
        std::fill_n(offsets, kPlacementPointCount, 0.0);
    g_HandleOwner = g_HandleStaticObject = HANDLE_OWNER_NONE;
    g_GrabbedHandle = HANDLE_POSITION;
    g_LightmapRendering = 0;
    ResetLightmaps();
}

namespace {

// The settings the dialog writes and what a preparation sets from them.
void ResetLightmapPreparation()
{
    g_LightmapSettings = LightmapSettings{};
    g_LightmapShadow = LightmapSettings{}.GameShadow;
    g_LightmapDetail = LightmapSettings{}.GameDetail;
    g_LightmapTexelSize = 0.0;
    FillTable(g_LightmapProgressStep, 0);
}

}  // namespace

// The rectangle table and its capacity go together: the reader grows the
// table only when the capacity says it is too small.
void ResetLightmaps()
{
    g_LightmapsPresent = 0;
    g_ShowLightmap = 1;
    g_LightmapRects.Free();
    g_LightmapRectCapacity = 0;
    g_LightmapRectCount = g_LevelLightmapCount = g_ObjectLightmapCount = 0;
    ResetLightmapPreparation();
    // The finished lightmap's images.
    g_HadLightmaps = 0;
    g_WriteRawLightmap = g_WriteBlurredLightmap = 1;
    g_RawLightmapUnsaved = 0;
    g_LightmapAtlas.Free();
    g_BlurredLightmapAtlas.Free();
    g_LightmapAtlasWidth = g_LightmapAtlasHeight = 0;
    // Its name belonged to the closed window's context.
    g_LightmapTextureId = 0;
    g_LightmapImagePath.clear();
}

void ResetToolsAndDrags()
{
    g_CurrentTool = TOOL_POLYGON;
    g_ViewTool = VIEW_MOVE_AXES;
    g_LeftDragState = g_RightDragState = DRAG_NONE;
    g_PolygonDragMoves = 1;
    g_FrameDragActive = 0;
    g_ShapeBandActive = 0;
    g_EdgeHoverActive = 0;
    g_HoveredPolygon = -1;
    g_CylinderStep = 0;
    g_CylinderRadius1 = g_CylinderRadius2 = 0.0;
    g_MoveKind = 0;
    g_MoveDeltaX = g_MoveDeltaY = 0.0;
    g_MoveWholePolygons = 0;
    g_MoveDragMoved = 0;
    g_RotationTarget = ROTATE_POLYGONS;
    g_RotationAngle = 0.0;
    g_RotationTypedStep = 0.0;
    g_ConfirmDelete = 1;
    g_UndoAvailable = g_RedoAvailable = 0;
    g_UndoKind = 0;
    g_PolygonStartedOnSnap = g_ClosePolygonNow = g_SuppressPointRedraw = 0;
    g_EdgeCandidateFound = 0;
    g_EdgeCandidateCount = 1;
    g_HoverButton = PALETTE_NONE;
}

void ResetSnapping()
{
    g_SnapActive = 0;
    g_SnapKind = SNAP_NONE;
    g_GrabbedPointKind = SNAP_NONE;
    g_SnapScreenX = g_SnapScreenY = 0.0;
    g_SnapTargetX = g_SnapTargetY = g_SnapTargetZ = 0.0;
    g_SnapTargetOffsetX = g_SnapTargetOffsetY = g_SnapTargetOffsetZ = 0.0;
    g_PlacementCursorPrimed = 0;
}

void ResetDimensionFields()
{
    g_DimensionPanelShown = 1;
    FillTable(g_DimensionFixed, 0);
    FillTable(g_DimensionValue, 0.0);
    g_DimensionFixedMask = 0;
}

// The explorer and the objects panel decide the window's layout when it starts.
void ResetPanels()
{
    g_ExplorerWidth = 0;
    g_PanelItemCount = 0;
    g_PanelLeft = g_PanelTop = g_PanelRight = g_PanelBottom = 0.0;
    g_PanelScroll = g_PanelScrollExtent = 0.0;
    g_PanelTransparent = 0;
    g_PanelCaptionsShown = 1;
    g_PanelCaptionHeight = 32;
    g_PanelColumns = 5;
    g_PanelCellWidth = 0;
    g_PanelCaptionImageWidth = 64, g_PanelCaptionImageHeight = 32;
    g_PanelWidth = 58;
    g_PanelMenuItem = 0;
    g_PanelOpenItem = 0;
    g_PanelSplitterState = 0;
    // The objects panel's own state.
    g_ObjectsPanelShown = 0;
    g_SplitterLineX1 = g_SplitterLineX2 = g_SplitterLineTop = g_SplitterLineBottom = 0;
}

void ResetEditorState()
{
    ResetPanels();
    // The window's layout puts the centre in the drawing area when it starts.
    g_ViewCenterX = g_ViewCenterY = g_ViewCenterZ = 0.0;
    ResetModelAndTools();
}

void ResetModelAndTools()
{
    g_GameSettings = GameSettings{};
    g_ControlParameters = ControlParameters{};
    ResetView();
    ResetPointStream();
    ResetCompletionSettings();
    ResetEmbeddedObjects();
    ResetToolsAndDrags();
    ResetSnapping();
    ResetDimensionFields();
    // The double click's record of the press before it; the panel the wheel scrolled.
    g_PressedPivotJoint = kNoJoint;
    g_ObjectsPanelShown = 0;
    g_MouseOverObjectPanel = 0;
    // The last game build's choices.
    g_BuildName.clear();
    g_BuildFolder.clear();
    g_RunAfterBuild = 0;
    g_BuildMode = 0;
}
