// The editor's main window: a dialog with the tool palette, the side panels,
// the status line and the OpenGL viewport. Its member functions are the
// message and command handlers of every editor subsystem; they work on the
// program-wide tables of the scene model.
#pragma once

#include "platform/qt/Controls.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/Menu.h"
#include "platform/qt/Wgl.h"
#include "shell/SceneModel.h"
#include "shell/ViewTransform.h"

#include <functional>
#include <memory>
#include <string>

// Pens made when the program starts and shared by every painter.
extern CPen g_GreenPen;
extern CPen g_HighlightPen;
extern CPen g_DarkPen;
extern CPen g_SeparatorPen;
extern CPen g_ShadowPen;
extern CPen g_SwatchHoverPen;
extern CPen g_LampFramePen;
extern CPen g_LampRayPen;
extern CPen g_FieldPen;
extern CPen g_CurrentPathPen;
extern CPen g_PathPen;
extern CPen g_PanelLightPen;
extern CPen g_PanelDarkPen;

constexpr int kPaletteControlCount = 43;
constexpr UINT kPaletteIconIdLimit = 334;  // palette image ids run from 157 to 333
constexpr int kCursorReadoutCount = 3;
constexpr UINT_PTR kLightmapTimerId = 1;
constexpr UINT kLightmapTimerPeriodMs = 10;
constexpr int kStripBitmapWidth = 800;
constexpr int kStripBitmapHeight = 70;

enum class DocumentEffect;  // shell/MenuCommands.h

class COrtavelDlg : public CDialog {
public:
    explicit COrtavelDlg(CWnd* parent = nullptr);
    ~COrtavelDlg() override;

    // Why the window could not be created (empty when it was).
    const std::string& StartupError() const { return m_StartupError; }

    // Window life.
    int OnCreate() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Esc and the close box: the editor ends, after the unsaved-changes question.
    void OnCancel() override;
    // Whether the open document may be ended or replaced: it has no unsaved
    // changes, or the user saved them (and the save succeeded) or chose to
    // drop them. Asks the kind's save question only when there are changes.
    bool MayLeaveDocument();
    // Runs a menu command's or a palette press's change, marked as `effect`
    // says: the one rule of both.
    void RunByDocumentEffect(DocumentEffect effect, const std::function<void()>& change);
    void OnDestroy() override;
    HICON OnQueryDragIcon() const { return m_AppIcon; }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL SetupPixelFormat(CDC* dc);

    // Layout and painting.
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    void OnExplorerPanel();
    void OnDimensionPanel();

    // Messages routed to the subsystems.
    BOOL OnCommand(UINT id) override;
    void OnTimer(UINT_PTR id) override;
    void OnContextMenu(CWnd* window, CPoint screenPoint) override;

    // Scene view.
    void RedrawScene();
    // Scene frames: drawn now, and the one a held command owes, drawn before a box shows.
    void DrawSceneFrame();
    void FlushSceneFrame();
    void OnEnterIdle(UINT why, CWnd* who) override;

    // Scene renderer and painting.
    // The drawing's polygon passes of a frame.
    void DrawTransparentPolygonsBeneath();
    void DrawOpaquePolygons();
    void DrawTransparentPolygonsOver();
    // The frame's other layers, in the order RedrawScene calls them.
    void DrawLabelBacking();
    void DrawAxesGlyph();
    void DrawCopierTexture();
    void DrawEmbeddedObjects();
    void DrawPlacementMarkers();
    void DrawLightSources();
    void DrawLightmapLayer();
    void DrawSnapPoints();
    void DrawViewBoxes();
    void DrawEdgeHighlights();
    void DrawFlashPoint();
    void DrawPolygonGrid();
    void DrawWallGuideLines();
    void DrawObjectsPanel();
    void DrawExtrudePreview();
    void DrawTriangulationViews();
    void DrawFrontHighlight();
    void DrawOpenPolygonOverlay();
    // After a swap of the viewport, which wipes the inverted marks: the
    // side band shown is drawn again, and a snap is looked for again under
    // the mouse, where the picture may have changed.
    void RestoreWipedMarks();
    void DrawLampOverlay();
    void DrawMotionBoundsOverlay();
    void DrawLightmapStripOverlay();
    // Palette hover and hints, and the owner-drawn parts of the palette.
    void HighlightPaletteButton();
    void ClearPaletteHighlight();
    void ShowPaletteHint();
    void PaintDrawingColorSwatch();
    void PaintBackgroundColorSwatch();
    void PaintDimensionFields();
    // Paints lock boxes first..last (1..4), whatever their repaint flags.
    void PaintLockBoxes(int first, int last);

    // View transform, navigation and projection.
    void UpdateViewOffsets();
    void UpdatePointViewOffsets();
    void UpdateSnapPointViewOffsets();
    void ApplyPlanePreset(int plane);  // PLANE_YX, PLANE_YZ or PLANE_ZX
    // The palette's plane buttons with `plane`'s pressed and the others released.
    void ShowPlaneButtons(int plane);
    void OrbitView();
    void PanView();
    void ZoomByDrag();
    void ZoomToFrame();
    void SwitchProjection();
    void ApplyParallelProjection();
    void ApplyPerspectiveProjection();
    void ApplyCurrentProjection();
    // Shows the image of a two-state palette button's current state.
    void ShowPaletteButtonState(int paletteIndex);
    // Shows image `iconId` in the icon control of palette position
    // `paletteIndex`; positions without one show nothing.
    void ShowPaletteImageFor(int paletteIndex, UINT iconId);

    // Level export and the test run. ExportLevel writes the level file (and,
    // outside a game build, starts the test runtime on it); false when the
    // level was refused or could not be written.
    void OnRunTestMode();
    bool ExportLevel();

    // Geometry: selection, hiding and deletion.
    void OnHideSelection();
    void OnCancelHiding();

    // Geometry: triangle lists and occlusion.
    void OnUpdateTriangulation();

    // Geometry: the point clipboard.
    // Copies the selected polygons, with what drawing needs of them, into the
    // clipboard; nothing selected empties it.
    void OnCopy();
    // Appends the clipboard's polygons to the stream: at the origin marker and
    // selected (menu), in place with the selection kept (g_KeepSelection), or
    // reflected about a face of the mirror box and unselected
    // (g_MirrorPasteActive). An open polygon is finished first; a stream
    // without room for them refuses and changes nothing.
    void OnPaste();

    // Geometry: shapes and walls.
    void OnDrawCircle();
    void OnDrawBall();
    void OnDrawCylinder();
    void OnDrawRectangle();
    void OnShapeProperties();

    // Geometry: move, rotate, weld and extrude.
    void CommitMoveDrag();
    void RemoveDuplicatePoints();
    void ExtrudeSelection();
    void RotateSelection();
    void OnEliminateCoordinateDiscrepancy();

    // Geometry: add and delete point.
    void FindEdgeUnderCursor();
    // Whether the snap holds an end of the edge the insertion marker is on:
    // a press there means that vertex, not a point beside it.
    bool SnapHoldsHoveredEdgeEnd();
    // False when no point went in: none may land on an end of its edge.
    bool InsertPointOnEdge();
    void DeleteSnappedPoint();
    // After a question the press's hover is stale: the edge, its marker and
    // the snap show again what lies under the mouse, and nothing else.
    void RenewEdgeHover();
    // Inverts the 3 x 3 box of the insertion marker: a second call erases it.
    void DrawEdgePointMarker();

    // Geometry: polygon split.
    void SplitPolygon(int recursion);
    void DrawSplitRubberBand();

    // Geometry: mirror and mirror half.
    void OnMirrorX();
    void OnMirrorY();
    void OnMirrorZ();
    // The selection's points flipped across the middle of their extent on
    // the axis whose coordinates `coordinate` holds.
    void MirrorSelectionAcross(double* coordinate);
    // Refuses an empty drawing, asks before replacing an earlier half, and
    // with the dialog's face and gap appends the reflection of every polygon
    // (a polygon lying in the face only with a gap); a stream without room
    // for it refuses and changes nothing.
    void OnCreateMirrorHalf();
    // Deletes, after asking, every polygon with a point beyond the face of
    // the box kept at the last creation.
    void OnDeleteMirrorHalf();

    // Geometry: cut by selection.
    void OnCutBySelection();

    // Geometry: polygon fronts and statistics.
    void OnChangeSelectedFronts();
    void OnChangeLastPolygonFront();
    void OnShowStatistics();

    // Undo.
    // Takes back the last polygon or the last box of view, by g_UndoKind.
    void UndoLastAction();

    // Services of geometry editing.
    void OnClearSelection();
    void OnDeleteSelection();
    // Deletes the marked polygons without asking, as the commands that
    // rebuild or drop polygons of their own do.
    void DeleteSelectionSilently();
    // Presses the palette's "show snap points" after a command added some.
    void ShowSnapPoints();
    void SelectInFrame();
    void HitTestPolygonEdge();
    void DrawShapeRubberBand();
    void GenerateCircle();
    void GenerateBall();
    void GenerateCylinderSides();
    void GenerateRectangle();
    void OnDrawWall();
    void AddWallSegment();
    void IsScreenPointOccluded(double x, double y, double z);
    void TriangulateDrawing();
    void TriangulateStaticObjects();
    void OnToggleTriangulation();
    void OnToggleStaticTriangulation();
    void OnToggleFrontHighlight();
    void OnShowFrontOnly();
    void OnShowHiddenPolygons();

    // Materials: the material.
    void OnMaterial();
    // Hands g_Material's reflectance to OpenGL for `face`.
    void ApplyMaterial(GLenum face);

    // Materials: texture choice and mapping.
    void OnChooseTexture();
    void OnTextureProperties();
    void PaintTextureButton();

    // Materials: the polygon popup commands.
    void OnUpdateMappingParameters();
    void OnUpdatePolygonColor();
    void OnUpdateSelectedPolygonsColor();
    void OnCopyTexture();
    void OnCopyMappingParameters();
    void OnCopyPolygonColor();
    void OnCopyAll();
    void OnTexturePolygon();
    void OnTextureSelectedPolygons();
    // Reads the replication and its counts or block sizes off the texture
    // coordinates of the polygon at g_MappingPolygonStart into
    // g_TextureMapping, keeping the previous ones in g_SavedTextureMapping.
    void InferTextureMapping();

    // Services of materials, textures and lighting.
    void UpdateEditorLampPositions();
    void DragEditorLamp();
    void RenderLightmapStep();
    void PaintLightmapProgress();
    void LoadLightmapImage();
    // The status line below the drawing says `text`.
    void ShowStatusText(const std::string& text);

    // Lightmaps: settings, the build and its progress panel, the finished
    // atlas's border, blur, texture and image files.
    void OnShadowProperties();
    void OnCreateLightmap();
    void OnTestLightmap();
    void PrepareLightmaps();
    // Stops a running or paused build; the scene keeps its previous lightmap.
    void CancelLightmapBuild();
    void FinishLightmapBuild();
    void PadLightmapEdges(unsigned char* atlas);
    void BlurLightmap();
    // Whether saving the document to `documentPath` must write the raw
    // lightmap image beside it too: a lightmap is shown and the image there
    // is not it (another path, or a build whose image is owed to the save).
    bool SaveOwesLightmapImage(const std::string& documentPath) const;
    // The raw image file a save to `documentPath` writes beside it: its path
    // and the atlas's bytes; false with `error` (Russian) when there is no
    // finished lightmap.
    bool RawLightmapImageBeside(const std::string& documentPath, std::string& path, std::string& bytes,
                                std::string& error) const;
    // After a save put the raw image beside `documentPath`: that image is
    // the scene's and no longer unsaved.
    void TakeSavedLightmapImage(const std::string& documentPath);
    // Makes `atlas` (g_LightmapAtlasWidth x g_LightmapAtlasHeight RGBA) the
    // lightmap layer's texture, with the main window's context current.
    void UploadLightmapTexture(const unsigned char* atlas);
    // The layer shows `atlas` from the next frame on, which is drawn now.
    void ShowLightmapLayer(const unsigned char* atlas);

    // Documents: object files inserted into a project, and their placement.
    void OnInsertControlledObject();
    void OnInsertAutonomousObject();
    void OnInsertStaticObject();
    void PlaceInsertedControlledObject();
    void PlaceInsertedAutonomousObject();
    void PlaceInsertedStaticObject();

    // Documents: removing embedded objects and changing the document kind.
    void OnDeleteAutonomousObjects();
    void OnDeleteControlledObject();
    void OnDeleteStaticObjects();
    // Removes g_SelectedStaticObject after asking; the objects after it move down.
    void OnDeleteStaticObject();
    // Converts the document to the kind the user picks, silently dropping
    // what that kind cannot hold; the next save asks for a file.
    void OnChangeDocumentKind();
    // After a placement handle was dragged: the object's points follow its pair.
    void UpdateControlledPlacement();
    void UpdateAutonomousPlacement();
    void UpdateStaticPlacement();
    // The end of a placement handle's drag: the dragged point takes its place.
    void CommitPlacementHandle();

    // Game light sources: adding, deleting, their properties, and the
    // lightmap layer's toggle.
    void OnAddLightSource();
    void OnDeleteLightSource();
    void OnDeleteAllLightSources();
    void OnLightSourceProperties();
    void OnShowLighting();
    // With the camera tool, a double click on a light source selects it and
    // opens its properties.
    void OpenLightSourceAt(CPoint point);

    // Skeletons: joints, their binding and properties.
    void OnAddJoint();
    void OnLinkSkeleton();
    void OnDeleteJoints();
    void OnJointProperties();
    void OnBindSelectionToJoint();
    // A double click on a joint with the insertion-point tool makes it the
    // joint new points are bound to, or, when it is that joint already, none.
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    // The neutral pose and the recording of motions.
    void OnFixNeutralPose();
    void OnSetNeutralPose();
    void OnFixPose();
    void RestoreNeutralPose();
    void ApplyStartPose();
    // The drag of a joint handle on its circle and the turn of its points.
    void ConstrainJointHandle();
    void RotateBoundPoints();
    // The skeleton commands' common ending: an open polygon is closed, with
    // a word to the user (naming the move to plane XZ when `toPlaneZX`).
    void CloseOpenPolygonAnnounced(bool toPlaneZX);
    // The view in the standard orientation of its drawing plane; a free view
    // goes to plane ZX.
    void ShowStandardPlaneView();
    // Autonomous objects' motion settings and bounds.
    void OnAutonomousMotion();
    void PlaceBoundPoint();
    void AbandonBoundSegment();
    void ComputeBoundPointOffsets(double x, double y, double z, double& dx, double& dy, double& dz);
    void OnDeleteMotionBounds();
    // Boxes of view.
    void OnDeleteViewBoxes();
    void OnShowViewBoxes();
    void OnFinishViewBox();
    // The undo greyed: nothing is left that it could take back.
    void SwitchUndoOff();
    // The weapon's effects.
    void OnChooseShotTexture();
    void OnChooseExplosionTexture();
    void OnChooseFlashTexture();
    void OnClearExplosionTextures();
    void OnSetFlashPoint();
    void OnWeaponProperties();

    // Drawing: mouse move, right button and magnet snap.
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    // The right button's view drag ends where it is, its marks erased.
    void AbandonViewDrag();
    // The cursor's model point in the drawing plane (g_CursorWorldX/Y/Z),
    // replaced by the snap target while one is marked.
    void UpdateCursorWorld();
    // XOR crosshair of the origin tool through the overlay point.
    void DrawOriginCrosshair();
    // Marks the first point under the mouse that may be snapped to, or
    // clears the snap state when there is none.
    void UpdateCursorSnap();
    // Takes the snap away, its mark with it.
    void DropCursorSnap();
    // A swap wiped the mark: the snap there was is looked for again.
    void RenewCursorSnap();
    // Appends a snap point at the release point (g_DragEndX/Y/Z).
    void AddSnapPoint();
    void OnDeleteSnapPoints();
    // XOR cursor mark of the point-placing tools at the overlay point, and
    // the alignment lines; drawing it twice erases it.
    void DrawPlacementCursor();
    // XOR marker of a light source carried by the camera tool; drawing it
    // twice erases it.
    void DrawPlacementMarker();

    // Drawing: polygon completion and point appending.
    // Completes the last run of the point stream under the caller-set flags
    // (g_CellsOnly, g_ReapplySavedMapping, g_UseCurrentColor,
    // g_FinishInnerPolygon): triangles, colours, bounds, texture coordinates
    // and texture. Draws nothing.
    void FinishPolygon();
    // Completes the polygon that closes at slot `closing` again where it
    // stands, under the caller's flags; the point count is the stream's
    // again afterwards (less the polygon, when it turned out degenerate).
    void FinishPolygonInPlace(int closing);
    // Appends the release point to the polygon being drawn (the press point
    // too when it opens one), or closes and completes it.
    void AppendDrawingPoint();
    // GDI rubber bands; drawing one twice erases it.
    void DrawSideRubberBand();
    void DrawSideBandLine();
    // Erases the side band where it is shown; nothing when none is.
    void EraseSideBand();
    // A side dragged when its document is left ends with it.
    void AbandonSideDrag();
    void DrawZoomRectangle();
    void DrawSelectionFrame();

    // Colour, parameters and constrained sides.
    void OnParameters();
    void OnShowPolygonGrid();
    // The constrained side's end from the cursor, and its band drawn.
    void ComputeConstrainedSide();
    void ComputeConstrainedSideFree();
    // The end alone, as a release takes it.
    void PlaceConstrainedSideEnd();
    void PlaceConstrainedSideEndFree();
    void CompleteSideAngles();
    void AskSideSlope();
    // True when the last computed side had a direction and its end lies
    // within the drawing's range; otherwise shows why the release places no
    // point and returns false.
    bool AcceptComputedSide();
    // The dimension values from their edits, while the mouse moves. A partly
    // typed number ("", "-", ".", "1e") is not yet a value: its field keeps
    // the value it had, with no message. A text that is no number, or a
    // number beyond the field's range, is reported once, not on every read.
    // False when some field kept its old value.
    bool ReadDimensionFields();
    // The same for a value that is used now (a lock-box click, a press, a
    // release): a fixed field whose text gives no value in range, partly
    // typed ones included, is reported every time and false is returned.
    bool ReadFixedDimensionFields();
    // The values into their edits, except the one being typed in while it
    // holds a partly typed number and the fixed ones whose text gives no
    // usable value.
    void WriteDimensionFields();
    std::string m_ReportedDimensionText[kDimensionFieldSlots];

    // Drawing: drawing tools.
    // The window point (x, y) as a model point of the current drawing plane,
    // `depth` on the plane's depth axis (by default the coordinate origin's).
    // The free view has no plane: there it is the cursor's model point.
    ModelPoint WindowToModel(double x, double y, double depth) const;
    ModelPoint WindowToModel(double x, double y) const;
    // The snap target as a tool takes it: whole with the axis magnet down and
    // in the free view, else its in-plane coordinates with `depth`.
    ModelPoint SnappedPoint(double depth) const;
    ModelPoint SnappedPoint() const;
    // The release point with the coordinate fields that are fixed: each such
    // axis is the origin plus the typed value, the others come from the window.
    ModelPoint TypedReleasePoint(CPoint point) const;
    // A press inside the drawing area, below the palette, for the current tool.
    void DrawingAreaLButtonDown(UINT flags, CPoint point);
    // The current tool's release, for a release that finds a drag; a release
    // outside the drawing area commits nothing.
    void DrawingAreaLButtonUp(UINT flags, CPoint point);
    // The current tool's drag ends without committing: its marks go.
    void AbandonToolDrag(UINT flags, CPoint point);
    // The current tool's double click in the drawing area, and its turn of
    // the wheel.
    void DrawingAreaDoubleClick(CPoint point);
    void ToolWheel(short zDelta);
    // The tools' rows of the tool table (drawing/ToolTable.cpp): the press in
    // the drawing area; the tool's part of the mouse move, true when it ends
    // the move's handling; the release inside the drawing area, false when it
    // refused, which ends the release; and what a release outside does.
    void PolygonToolPress(UINT flags, CPoint point);
    bool PolygonToolMove(UINT flags, CPoint point);
    bool PolygonToolRelease(UINT flags, CPoint point);
    void PolygonToolReleaseOutside(UINT flags, CPoint point);
    void ShapeToolPress(UINT flags, CPoint point);
    bool ShapeToolMove(UINT flags, CPoint point);
    bool ShapeToolRelease(UINT flags, CPoint point);
    void AbandonShape(UINT flags, CPoint point);
    void WallToolPress(UINT flags, CPoint point);
    bool WallToolRelease(UINT flags, CPoint point);
    void SnapPointToolPress(UINT flags, CPoint point);
    bool SnapPointToolMove(UINT flags, CPoint point);
    bool SnapPointToolRelease(UINT flags, CPoint point);
    void LampToolPress(UINT flags, CPoint point);
    bool LampToolMove(UINT flags, CPoint point);
    bool LampToolRelease(UINT flags, CPoint point);
    void ViewBoxToolPress(UINT flags, CPoint point);
    bool ViewBoxToolMove(UINT flags, CPoint point);
    bool ViewBoxToolRelease(UINT flags, CPoint point);
    void AbandonViewBox(UINT flags, CPoint point);
    void MotionBoundsToolPress(UINT flags, CPoint point);
    bool MotionBoundsToolMove(UINT flags, CPoint point);
    bool MotionBoundsToolRelease(UINT flags, CPoint point);
    // Its band goes, and so does the segment its press opened.
    void MotionBoundsToolReleaseOutside(UINT flags, CPoint point);
    void FrameSelectToolPress(UINT flags, CPoint point);
    bool FrameSelectToolMove(UINT flags, CPoint point);
    bool FrameSelectToolRelease(UINT flags, CPoint point);
    void AbandonSelectionFrame(UINT flags, CPoint point);
    void EdgeSelectToolPress(UINT flags, CPoint point);
    bool EdgeSelectToolMove(UINT flags, CPoint point);  // also the popup-menu tool's
    bool EdgeSelectToolRelease(UINT flags, CPoint point);
    void MoveToolPress(UINT flags, CPoint point);  // also the extrusion's
    bool MoveToolMove(UINT flags, CPoint point);
    bool MoveToolRelease(UINT flags, CPoint point);
    void ExtrudeToolReleaseOutside(UINT flags, CPoint point);
    void MovePointToolPress(UINT flags, CPoint point);
    bool MovePointToolMove(UINT flags, CPoint point);
    bool MovePointToolRelease(UINT flags, CPoint point);
    void AddDeletePointToolPress(UINT flags, CPoint point);
    bool AddDeletePointToolMove(UINT flags, CPoint point);
    bool AddDeletePointToolRelease(UINT flags, CPoint point);
    void SplitToolPress(UINT flags, CPoint point);
    bool SplitToolMove(UINT flags, CPoint point);
    bool SplitToolRelease(UINT flags, CPoint point);
    void AbandonSplitLine(UINT flags, CPoint point);
    void RotateToolPress(UINT flags, CPoint point);
    bool RotateToolMove(UINT flags, CPoint point);
    bool RotateToolRelease(UINT flags, CPoint point);
    void RotateToolReleaseOutside(UINT flags, CPoint point);
    void CameraToolPress(UINT flags, CPoint point);
    void InsertionPointToolPress(UINT flags, CPoint point);
    bool PlacementToolMove(UINT flags, CPoint point);  // camera and insertion point
    bool PlacementToolReleaseInside(UINT flags, CPoint point);
    // The questions a press asks before it may draw return true when the
    // press may go on; a Yes that fixes things up still ends the press.
    bool EnsurePlaneZX(const char* question);
    bool EnsureNoOpenPolygon(const char* question);
    void ReleaseCoordinateFields();
    void ReleaseAllDimensionFields();
    // The editing tools' shared steps: the extrusion's copy and its undoing,
    // the move drag's start, grabbed vertex, end point and commit, and the
    // rotation's dimension fields.
    // False when there was no room for the copy, which changes nothing.
    bool DuplicateForExtrusion();
    void CancelExtrusion();
    void StartMoveDrag(CPoint point);
    void GrabVertex(bool typedEverywhere);
    ModelPoint MoveDragEnd(CPoint point) const;
    void CommitDrag();
    void MoveGrabbedSnapPoints(double dx, double dy, double dz);
    void ResetRotationFields();
    // The camera and insertion-point tools.
    void PlacementToolRelease(UINT flags, CPoint point);
    // Theirs and the snap point tool's outside the drawing area, or when a
    // box takes the mouse: the drag's mark goes and nothing is placed.
    void PlacementToolReleaseOutside(UINT flags, CPoint point);

    // Drawing: palette and panel clicks.
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void ReleaseLeftButton(UINT flags, CPoint point);
    // A box or dialog took the mouse from a press: every drag ends here.
    void OnCancelMode() override;
    // Puts the drawing into `plane` after asking to finish an open polygon;
    // false when the user declines. From the palette it also lets go of the
    // grabbed placement handle and resets a rotation started in another
    // plane; the tools' plane-ZX questions pass fromPalette = false.
    bool SelectDrawingPlane(int plane, bool fromPalette = true);
    // Completes the polygon being drawn as if its first point were clicked
    // again. Redraws nothing.
    void CloseOpenPolygon();
    // CloseOpenPolygon for a user who answered a question to close it: marked
    // as a command's change is, since a press outside the drawing area (the
    // palette's planes, the right button) is compared by nothing else.
    void CloseOpenPolygonOnAnswer();
    // Captions, values, lock boxes and further set-up of the dimension panel
    // for the tool palette button `paletteIndex` chooses; switching between
    // the rotate buttons (previousTool TOOL_ROTATE) keeps the angle.
    void SetUpDimensionFields(int paletteIndex, int previousTool);
    // The editor lamps' marks over the drawing, shown while the lamp tool is
    // chosen with the lamps lit; nothing otherwise.
    void DrawLampMarks();
    // The objects panel's splitter line and its captions command.
    void DrawPanelSplitter();
    void OnPanelCaptions();

    // Game settings and control parameters.
    void OnGameSettings();
    void OnControlParameters();

    // Documents: saving.
    void OnSave();
    void OnSaveAs();

    // Documents: opening and new documents.
    void OnNewProject();
    void OnNewControlledObject();
    void OnNewAutonomousObject();
    void OnNewStaticObject();
    void OnOpenProject();
    void OnOpenControlledObject();
    void OnOpenAutonomousObject();
    void OnOpenStaticObject();
    // Reads the file of kind g_DocumentKind (chosen in a dialog, or panel
    // item g_PanelOpenItem) in place of the open document; a refused or
    // cancelled open returns to g_PreviousDocumentKind and changes nothing else.
    void OpenDocument();

    // Documents: the label. Draws the drawing into the label frame, asks,
    // and on "Сохранить" takes the label from the window and saves; an
    // empty drawing, or one without extent, does nothing.
    void CreateLabel();
    void OnCreateLabel();
    // Documents: the objects panel and its popup commands.
    void OnObjectsPanel();
    void OnPanelInsert();
    void OnPanelOpen();
    void OnPanelTransparency();
    // The splitter's cursor while the mouse is over the splitter.
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    // Fills the library's tables from the Models folder, with a thumbnail and
    // a caption texture per file.
    void LoadPanelLibrary();
    // The grid's scroll range for the current cell size, the scroll kept within it.
    void ClampPanelScroll();

    // Object properties, the static objects' insert status and visibility,
    // the mouse wheel and the double click.
    void OnObjectProperties();
    void OnToggleInsertStatus();
    void OnShowStaticObjects();
    // The tail every placement of an embedded object ends with.
    void FinishObjectPlacement();
    BOOL OnMouseWheel(UINT flags, short zDelta, CPoint screenPoint) override;
    void ScrollObjectsPanel(short zDelta);
    // The wheel of the lamp tool, on the lamp it holds while the lamps are
    // lit, and of the move-point tool, on the selected vertices.
    void MoveLampInDepth(short zDelta);
    void MoveSelectedPointsInDepth(short zDelta);
    // A double click on a joint binds new points to it, on the bound one
    // releases it.
    void ChooseBindJointAt(CPoint point);
    // The lamp tool's double click opens the lamp dialog while the lamps are
    // lit, on the lamp the tool holds or anywhere while there is none.
    void LampToolDoubleClick(CPoint point);

    // The copier texture, automatic texture coordinates, texture cells and the OpenGL listing.
    void OnLoadCopierTexture();
    void OnShowHideCopierTexture();
    // Binds the copier texture to the current drawing plane.
    void OnBindCopierTexture();
    // Textures every polygon with the copier texture, each point at the
    // place where it lies over the picture in the bound plane.
    void OnAutoTextureCoordinates();
    void OnShowTextureCells();
    // Writes the drawing as OpenGL source into Kod_OpenGL.txt in the current
    // folder and shows it in the desktop's text viewer.
    void OnGenerateOpenGLCode();
    // Materials: animated-texture templates.
    void OnCreateAnimatedTextureTemplate();
    // The game build: the dialog, then BuildGame into g_BuildFolder for
    // g_BuildName; false when the build was refused or anything failed.
    void OnBuildProject();
    bool BuildGame();

    // Palette images.
    HICON PaletteIcon(UINT id) const { return id < kPaletteIconIdLimit ? m_PaletteIcons[id] : nullptr; }
    void ShowPaletteImage(int controlIndex, UINT iconId);

    // Members the window owns for its whole run.
    HICON m_AppIcon = nullptr;
    HICON m_PaletteIcons[kPaletteIconIdLimit] = {};
    HCURSOR m_SplitterCursor = nullptr;
    CStatic m_PaletteControls[kPaletteControlCount];

    CEdit m_DimensionValueEdits[kDimensionFieldCount];
    CEdit m_DimensionCaptionEdits[kDimensionFieldCount];
    CStatic m_ViewportFrame;
    CStatic m_DimensionFrame;
    CStatic m_CursorLabels[kCursorReadoutCount];
    CEdit m_CursorEdits[kCursorReadoutCount];
    CStatic m_CursorFrames[kCursorReadoutCount];
    CTreeCtrl m_Explorer;
    CStatic m_ExplorerFrame;
    CStatic m_StatusLine;
    CButton m_FocusButton;

    std::unique_ptr<CClientDC> m_ViewportDC;
    HGLRC m_GLContext = nullptr;

    CDC m_StripDC;
    CBitmap m_StripBitmap;
    CFont m_StripFont;
    std::unique_ptr<CFont> m_FieldFont;

    CBrush m_OverlayBrush;
    CBrush m_RedBrush;
    CBrush m_BlueBrush;
    CBrush m_FaceBrush;

    COLORREF m_DrawingColor = 0;
    COLORREF m_BackgroundColor = 0;
    COLORREF m_LockUsedColor = RGB(100, 255, 100);
    COLORREF m_LockUnusedColor = RGB(255, 100, 100);

    CRect m_PaletteRect;
    CRect m_ButtonRects[kPalettePositionCount + 1];  // by PaletteIndex, 1-based
    // The two swatches and the texture button: halves, frame and colour rectangle.
    struct SplitButtonRects {
        CRect upper, lower, frame, inner;
    };
    SplitButtonRects m_DrawingSwatchRects, m_BackgroundSwatchRects, m_TextureButtonRects;
    CRect m_DrawingRect;
    CRect m_ObjectPanelRect;
    CRect m_SplitterRect;
    CRect m_PauseRect;
    CRect m_CancelRect;
    CRect m_ProgressRect;

    CMenu m_PanelMenu;
    CMenu m_ViewMenu;

    // Materials: the editor lamps' dialog, from the menu and the double click.
    void OnEditorLamps();
    // The lamp dialog on copies of the lamps with g_CurrentLamp preselected;
    // "Принять" takes them back and sets the OpenGL lights after them.
    void RunLampDialog();

private:
    bool CreateChildControls();
    bool CreateRenderingContext();
    void SetDefaultGLState();
    void CreateFirstEditorLamp();
    void CreateStripSurface();
    void MakeTextureCellTexture();
    void CreateTempFolder();
    void CreateBrushes();
    void ShowInitialPaletteImages();
    void ResetPaletteStates();
    void SetPaletteRects();
    void SetFieldFonts();
    void PlaceDimensionPanel(int width, int captionWidth, int valueWidth);
    void PlaceViewportAndExplorer();
    void PlaceBottomStrip(int width, int height);
    void SetDrawingAreaAndViewCentre();
    void SetProgressPanelRects();
    void LayOutObjectsPanel();

    // Drawing: mouse move, right button and magnet snap.
    bool TrackProgressPanelHover(CPoint point);
    void UpdateStripButtonHover(bool inside, int& hover, int top, int bottom);
    void TrackSplitterHover(CPoint point);
    void TrackPaletteHover(CPoint point);
    void TakeHoveredPosition(int index);
    bool TrackViewDrag(CPoint point);
    void PreviewMove(CPoint point);
    void DragPlacement(CPoint point);
    void ShowCursorReadout();
    void SetReadout(const std::string& x, const std::string& y, const std::string& z);
    void PushMouseMoveTexts();
    void LeaveDrawingPlaneForOrbit();
    void SetOriginAtRelease(CPoint point);
    void SetOriginOnSnapTarget();

    // Colour, parameters and constrained sides.
    void SetSideEndOffsets();
    void PlaceSideEndOnScreen();
    void ReleaseSideAngles();

    std::string m_StartupError;
};
