// The editor's main window: a dialog with the tool palette, the side panels,
// the status line and the OpenGL viewport. Its member functions are the
// message and command handlers of every editor subsystem; they work on the
// program-wide tables of the scene model.
#pragma once

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/Wgl.h"
#include "shell/SceneModel.h"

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
    void ApplyParallelProjection();
    void ApplyPerspectiveProjection();
    void ApplyCurrentProjection();

    // Services of geometry editing.
    void OnClearSelection();
    void OnDeleteSelection();
    void SelectInFrame();
    void HitTestPolygonEdge();
    void FindEdgeUnderCursor();
    void InsertPointOnEdge();
    void OnCutBySelection();
    void DeleteSnappedPoint();
    void CommitMoveDrag();
    void RotateSelection();
    void SplitPolygon(int recursion);
    void DrawSplitRubberBand();
    void DrawShapeRubberBand();
    void GenerateCircle();
    void GenerateBall();
    void GenerateCylinderSides();
    void GenerateRectangle();
    void OnDrawWall();
    void AddWallSegment();
    void OnCopy();
    void OnPaste();
    void IsScreenPointOccluded(double x, double y, double z);
    void TriangulateDrawing();
    void TriangulateStaticObjects();
    void OnToggleTriangulation();
    void OnToggleStaticTriangulation();
    void OnToggleFrontHighlight();
    void OnShowFrontOnly();
    void OnShowHiddenPolygons();

    // Services of materials, textures and lighting.
    void OnChooseTexture();
    void OnTextureProperties();
    void PaintTextureButton();
    void OnShowTextureCells();
    void UpdateEditorLampPositions();
    void DragEditorLamp();
    void OnEditorLamps();
    void OnLightSourceProperties();
    void RenderLightmapStep();
    void PaintLightmapProgress();
    void LoadLightmapImage();

    // Services of skeletons and object behaviour.
    void ConstrainJointHandle();
    void RotateBoundPoints();
    void RestoreNeutralPose();
    void OnSetNeutralPose();
    void OnDeleteJoints();
    void PlaceBoundPoint();
    void OnFinishViewBox();
    void OnDeleteViewBoxes();
    void OnShowViewBoxes();
    void OnLinkSkeleton();
    void OnSetFlashPoint();

    // Services of game export.
    void OnRunTestMode();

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

    std::string m_StartupError;
};
