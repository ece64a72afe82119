// The main window's life: creation, initialisation in its fixed order, data
// exchange with the panel controls, and destruction.
#include "shell/OrtavelDlg.h"

#include "platform/qt/App.h"
#include "platform/GL.h"
#include "platform/qt/Resources.h"
#include "platform/Shell.h"
#include "resources/ResourceIds.h"
#include "shell/PaletteTable.h"
#include "shell/ViewPixelFormat.h"
#include "shell/SceneRenderer.h"

#include <cmath>
#include <cstring>

// These pens are globals, built during static initialisation before any window exists.
CPen g_GreenPen(PS_SOLID, 1, RGB(0, 255, 0));
CPen g_HighlightPen(PS_SOLID, 1, RGB(255, 255, 255));
CPen g_DarkPen(PS_SOLID, 1, RGB(100, 100, 100));
CPen g_SeparatorPen(PS_SOLID, 1, RGB(255, 255, 255));
CPen g_ShadowPen(PS_SOLID, 1, RGB(0, 0, 0));
CPen g_SwatchHoverPen(PS_SOLID, 1, RGB(180, 220, 0));
CPen g_LampFramePen(PS_SOLID, 1, RGB(200, 200, 0));
CPen g_LampRayPen(PS_SOLID, 1, RGB(200, 0, 0));
CPen g_FieldPen(PS_SOLID, 1, RGB(155, 0, 0));
CPen g_CurrentPathPen(PS_DASHDOT, 1, RGB(255, 0, 0));
CPen g_PathPen(PS_DASHDOT, 1, RGB(150, 150, 50));
CPen g_PanelLightPen(PS_SOLID, 1, RGB(180, 180, 180));
CPen g_PanelDarkPen(PS_SOLID, 1, RGB(80, 80, 80));

namespace {

constexpr char kStartTitle[] = "Ortavel ( проект )  -  [  Новый  ]";
constexpr char kFirstLampName[] = "Лампа №1";
// Both paths are appended to g_EditorFolder, which is why they begin with a slash.
constexpr char kTempFolderName[] = "/temp/";
constexpr char kExportLightmapName[] = "/temp/Test.tga";
// CreatePointFont takes tenths of a point, so 84 gives 8.4 pt and 110 gives 11 pt.
constexpr int kStripFontTenths = 84;
constexpr int kFieldFontTenths = 110;
constexpr char kUiFontFace[] = "Arial";
constexpr int kPanelCellPadding = 17;
// The cell texture is a square of this many texels on each side.
constexpr int kCellTextureSize = 10;
constexpr double kFirstLampPosition[3] = {400.0, 300.0, 300.0};

const UINT kDimensionValueIds[kDimensionFieldCount] = {IDC_DIMENSION_VALUE1, IDC_DIMENSION_VALUE2,
                                                        IDC_DIMENSION_VALUE3, IDC_DIMENSION_VALUE4};
const UINT kDimensionCaptionIds[kDimensionFieldCount] = {IDC_DIMENSION_CAPTION1, IDC_DIMENSION_CAPTION2,
                                                          IDC_DIMENSION_CAPTION3, IDC_DIMENSION_CAPTION4};
const UINT kCursorEditIds[kCursorReadoutCount] = {IDC_CURSOR_X, IDC_CURSOR_Y, IDC_CURSOR_Z};
const UINT kCursorLabelIds[kCursorReadoutCount] = {IDC_LABEL_X, IDC_LABEL_Y, IDC_LABEL_Z};
const UINT kCursorFrameIds[kCursorReadoutCount] = {IDC_CURSOR_FRAME_X, IDC_CURSOR_FRAME_Y, IDC_CURSOR_FRAME_Z};
const char* const kCursorLabelTexts[kCursorReadoutCount] = {"X", "Y", "Z"};

// The palette image ids the window loads at construction.
bool IsPaletteImageId(UINT id)
{
    // Each pair is an inclusive [first, last] range of ids.
    static const UINT kRanges[][2] = {{157, 202}, {207, 216}, {220, 233}, {235, 241}, {243, 245},
                                      {247, 256}, {259, 271}, {274, 276}, {287, 292}, {294, 296},
                                      {300, 302}, {304, 309}, {311, 313}, {315, 317}, {321, 326},
                                      {330, 333}};
    for (const auto& range : kRanges)
        if (id >= range[0] && id <= range[1])
            return true;
    return false;
}

// This truncates rather than rounds: 0.5 gives 127, and 1.0 gives 255. It expects a component in
// [0, 1].
int TruncatedChannel(double component) { return static_cast<int>(component * 255); }

}  // namespace

COrtavelDlg::COrtavelDlg(CWnd* parent) : CDialog(IDD_ORTAVEL_DIALOG, parent)
{
    m_AppIcon = ::LoadIcon(IDR_MAINFRAME);
    // Ids outside the ranges keep the nullptr that m_PaletteIcons was initialised with.
    for (UINT id = 0; id < kPaletteIconIdLimit; ++id)
        if (IsPaletteImageId(id))
            m_PaletteIcons[id] = ::LoadIcon(id);
    m_SplitterCursor = ::LoadCursor(IDC_SPLITTER_CURSOR);
}

COrtavelDlg::~COrtavelDlg() = default;

void COrtavelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CURSOR_X, g_CursorTextX);
    DDX_Text(pDX, IDC_CURSOR_Y, g_CursorTextY);
    DDX_Text(pDX, IDC_CURSOR_Z, g_CursorTextZ);
    for (int k = 0; k < kDimensionFieldCount; ++k) {
        DDX_Text(pDX, kDimensionCaptionIds[k], g_DimensionCaption[k + 1]);
        DDX_Text(pDX, kDimensionValueIds[k], g_DimensionValue[k + 1]);
    }
    DDX_Text(pDX, IDC_STATUS_LINE, g_StatusText);
    // `control` counts only buttons with an icon control, so m_PaletteControls follows the order
    // of PaletteButtons(). ShowInitialPaletteImages counts the same way and must stay in step with
    // it. The table must have no more than kPaletteControlCount such buttons.
    int control = 0;
    for (const PaletteButton& button : PaletteButtons())
        if (button.HasIconControl())
            DDX_Control(pDX, button.controlId, m_PaletteControls[control++]);
}

// A −1 here makes DoModal fail, and InitInstance then shows StartupError(). A failure in the base
// OnCreate leaves that text empty. Each step needs the one before: GL state and the lamp need the
// current context.
int COrtavelDlg::OnCreate()
{
    if (CDialog::OnCreate() == -1)
        return -1;
    if (!CreateChildControls()) {
        m_StartupError = "Не удалось создать элементы главного окна.";
        return -1;
    }
    if (!CreateRenderingContext())
        return -1;
    SetDefaultGLState();
    CreateFirstEditorLamp();
    // The editor starts in wireframe; DrawObjectsPanel restores GL_LINE on the same assumption.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // From the program's real path, not its command line: a link or a
    // relative start must still find the editor's own files.
    g_EditorFolder = GetModuleFolder();
    return 0;
}

bool COrtavelDlg::CreateChildControls()
{
    // Every child is created with an empty rectangle; its size and place are set elsewhere.
    const CRect none;
    const DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    // `ok &=` goes on creating the rest after a failure and reports it once at the end.
    bool ok = true;
    for (int k = 0; k < kDimensionFieldCount; ++k)
        ok &= m_DimensionValueEdits[k].Create(editStyle, none, this, kDimensionValueIds[k]) != FALSE;
    for (int k = 0; k < kDimensionFieldCount; ++k)
        ok &= m_DimensionCaptionEdits[k].Create(editStyle | ES_READONLY, none, this, kDimensionCaptionIds[k]) != FALSE;
    ok &= m_ViewportFrame.Create("", WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME, none, this, IDC_VIEWPORT) != FALSE;
    ok &= m_DimensionFrame.Create("", WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME, none, this, IDC_DIMENSION_FRAME) != FALSE;
    for (int k = 0; k < kCursorReadoutCount; ++k)
        ok &= m_CursorLabels[k].Create(kCursorLabelTexts[k], WS_CHILD | WS_VISIBLE | SS_NOPREFIX, none, this,
                                       kCursorLabelIds[k]) != FALSE;
    for (int k = 0; k < kCursorReadoutCount; ++k)
        ok &= m_CursorEdits[k].Create(editStyle, none, this, kCursorEditIds[k]) != FALSE;
    for (int k = 0; k < kCursorReadoutCount; ++k)
        ok &= m_CursorFrames[k].Create("", WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME, none, this, kCursorFrameIds[k]) != FALSE;
    ok &= m_Explorer.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, none,
                            this, IDC_EXPLORER) != FALSE;
    ok &= m_ExplorerFrame.Create("", WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME, none, this, IDC_EXPLORER_FRAME) != FALSE;
    ok &= m_StatusLine.Create("", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, none, this, IDC_STATUS_LINE) != FALSE;
    ok &= m_FocusButton.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, none, this, IDC_FOCUS_BUTTON) != FALSE;
    return ok;
}

bool COrtavelDlg::CreateRenderingContext()
{
    // The device context is kept in a member because the context is made current on its HDC and
    // must stay valid until OnDestroy.
    m_ViewportDC = std::make_unique<CClientDC>(&m_ViewportFrame);
    // WGL needs the pixel format set on the DC before wglCreateContext.
    if (!SetupPixelFormat(m_ViewportDC.get())) {
        m_StartupError = "Не удалось выбрать формат пикселей OpenGL для окна просмотра.";
        return false;
    }
    m_GLContext = wglCreateContext(m_ViewportDC->GetSafeHdc());
    if (m_GLContext == nullptr) {
        m_StartupError = "Не удалось создать контекст OpenGL.";
        return false;
    }
    if (!wglMakeCurrent(m_ViewportDC->GetSafeHdc(), m_GLContext)) {
        m_StartupError = "Не удалось сделать контекст OpenGL текущим.";
        return false;
    }
    // This is called only after the context is current.
    LimitLightmapSideToContext();
    return true;
}

BOOL COrtavelDlg::SetupPixelFormat(CDC* dc) { return SetViewPixelFormat(dc); }

void COrtavelDlg::SetDefaultGLState()
{
    g_BackgroundColorR = 0;
    g_BackgroundColorG = 0;
    g_BackgroundColorB = 0;
    // The clear colour comes from the globals just set, so the first clear is black with alpha 0.
    glClearColor(static_cast<GLfloat>(g_BackgroundColorR), static_cast<GLfloat>(g_BackgroundColorG),
                 static_cast<GLfloat>(g_BackgroundColorB), 0.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_ALPHA_TEST);
    glShadeModel(GL_SMOOTH);

    ApplyMaterial(GL_FRONT_AND_BACK);
}

void COrtavelDlg::CreateFirstEditorLamp()
{
    g_LastLampIndex = 0;
    EditorLamp& lamp = g_EditorLamp[0];
    lamp.Name = kFirstLampName;
    glEnable(GL_LIGHT0);
    for (int c = 0; c < 3; ++c) {
        lamp.HighlightColor[c] = 1.0f;
        lamp.LightColor[c] = 1.0f;
    }
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    lamp.X = kFirstLampPosition[0];
    lamp.Y = kFirstLampPosition[1];
    lamp.Z = kFirstLampPosition[2];
    // w = 1 makes it a positional light. GL transforms the position by the modelview matrix
    // current at this call.
    const GLfloat position[4] = {static_cast<GLfloat>(lamp.X), static_cast<GLfloat>(lamp.Y),
                                 static_cast<GLfloat>(lamp.Z), 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
}

BOOL COrtavelDlg::OnInitDialog()
{
    // Showing and laying out the window asks for frames nobody would see;
    // the first paint, which a new window always owes, draws the first one.
    SceneFrameHold frames(*this, SceneFrameHold::AtEnd::LeaveToOwedPaint);
    CDialog::OnInitDialog();
    SetIcon(m_AppIcon, TRUE);
    SetIcon(m_AppIcon, FALSE);
    // The timer fires every kLightmapTimerPeriodMs (10 ms) with id kLightmapTimerId.
    SetTimer(kLightmapTimerId, kLightmapTimerPeriodMs, nullptr);
    CreateStripSurface();
    // Maximising lays the window out, which sets the view centre used below.
    ShowWindow(SW_SHOWMAXIMIZED);
    g_WindowTitle = kStartTitle;
    SetWindowText(g_WindowTitle);
    // The cell width is the label size plus 17 pixels of padding.
    g_PanelCellWidth = g_LabelSize + kPanelCellPadding;
    m_PanelMenu.LoadMenu(IDR_PANEL_MENU);
    m_ViewMenu.LoadMenu(IDR_VIEW_MENU);
    // This needs the GL context, which OnCreate made current before OnInitDialog runs.
    MakeTextureCellTexture();
    // This uses g_EditorFolder, set at the end of OnCreate.
    CreateTempFolder();
    ResetViewBoxGroups();
    AllocateEmbeddedObjectTablesAtSmallestSize();
    CreateBrushes();
    // SetDefaultGLState zeroed the background components, so m_BackgroundColor starts as RGB(0, 0,
    // 0).
    m_DrawingColor = RGB(TruncatedChannel(g_DrawingColorR), TruncatedChannel(g_DrawingColorG),
                         TruncatedChannel(g_DrawingColorB));
    m_BackgroundColor = RGB(TruncatedChannel(g_BackgroundColorR), TruncatedChannel(g_BackgroundColorG),
                            TruncatedChannel(g_BackgroundColorB));
    m_ObjectPanelRect.SetRectEmpty();
    m_SplitterRect.SetRectEmpty();
    ResetPaletteStates();
    ShowInitialPaletteImages();
    // This reads g_DimensionPanelShown to decide whether the lock boxes get rectangles.
    SetPaletteRects();
    SetViewGeometryFromCentre(g_ViewCenterX, g_ViewCenterY, g_ViewCenterZ);
    SetFieldFonts();
    ResetPoseDefaults();
    ResetAutonomousMotionDefaults();
    // The set-up above is not a user change, so the document starts unmodified.
    g_DocumentModified = 0;
    RedrawScene();
    return TRUE;
}

void COrtavelDlg::CreateStripSurface()
{
    // The memory DC matches the window's format. The 800 x 70 bitmap is selected into it, and both
    // are members so they live as long as that selection.
    CClientDC windowDC(this);
    m_StripDC.CreateCompatibleDC(&windowDC);
    m_StripBitmap.CreateCompatibleBitmap(&windowDC, kStripBitmapWidth, kStripBitmapHeight);
    m_StripDC.SelectObject(&m_StripBitmap);
    m_StripFont.CreatePointFont(kStripFontTenths, kUiFontFace);
}

void COrtavelDlg::MakeTextureCellTexture()
{
    // Texels are stored as [t][s] rows with RGBA. The last column is blue, the last row is red,
    // their shared corner is (155, 0, 155), and the rest is white. For example, s = 9, t = 3 is
    // blue.
    GLubyte texels[kCellTextureSize][kCellTextureSize][4];
    for (int t = 0; t < kCellTextureSize; ++t) {
        for (int s = 0; s < kCellTextureSize; ++s) {
            GLubyte* texel = texels[t][s];
            const bool lastColumn = s == kCellTextureSize - 1;
            const bool lastRow = t == kCellTextureSize - 1;
            GLubyte r = 255, g = 255, b = 255;
            if (lastColumn && lastRow) {
                r = 155; g = 0; b = 155;
            } else if (lastColumn) {
                r = 0; g = 0; b = 255;
            } else if (lastRow) {
                r = 255; g = 0; b = 0;
            }
            texel[0] = r;
            texel[1] = g;
            texel[2] = b;
            texel[3] = 255;
        }
    }
    glGenTextures(1, &g_CellTextureId);
    glBindTexture(GL_TEXTURE_2D, g_CellTextureId);
    // Internal format 3 keeps RGB and drops alpha. GLU rescales the 10 x 10 image to a
    // power-of-two size before it builds the mipmap levels.
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, kCellTextureSize, kCellTextureSize, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // A mipmapped min filter is only complete because gluBuild2DMipmaps made every level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void COrtavelDlg::CreateTempFolder()
{
    // It may exist already; the writes into it report their own failures.
    CreateDirectory(g_EditorFolder + kTempFolderName);
    // For example, a folder of /opt/ed gives /opt/ed/temp/Test.tga.
    g_ExportLightmapPath = g_EditorFolder + kExportLightmapName;
}

void COrtavelDlg::CreateBrushes()
{
    m_OverlayBrush.CreateSolidBrush(RGB(0, 200, 255));
    m_RedBrush.CreateSolidBrush(RGB(255, 0, 0));
    m_BlueBrush.CreateSolidBrush(RGB(0, 0, 255));
    m_FaceBrush.CreateSysColorBrush(COLOR_BTNFACE);
}

void COrtavelDlg::ShowPaletteImage(int controlIndex, UINT iconId)
{
    // An out-of-range control index is ignored.
    if (controlIndex < 0 || controlIndex >= kPaletteControlCount)
        return;
    m_PaletteControls[controlIndex].SetIcon(PaletteIcon(iconId));
}

void COrtavelDlg::ShowInitialPaletteImages()
{
    int control = 0;
    for (const PaletteButton& button : PaletteButtons()) {
        if (!button.HasIconControl())
            continue;
        UINT image = button.initialState == BUTTON_DOWN ? button.downImage : button.upImage;
        // A button with an inactive image shows it whatever its initial state.
        if (button.inactiveImage != 0)
            image = button.inactiveImage;  // nothing to undo or redo yet
        ShowPaletteImage(control++, image);
    }
}

void COrtavelDlg::ResetPaletteStates()
{
    g_UndoAvailable = 0;
    g_RedoAvailable = 0;
    for (const PaletteButton& button : PaletteButtons())
        if (button.state != nullptr)
            g_Palette.*button.state = button.initialState;
    for (int k = 1; k <= kDimensionFieldCount; ++k)
        g_Palette.DimensionFieldButton[k] = BUTTON_UP;
}

void COrtavelDlg::SetPaletteRects()
{
    m_PaletteRect = kPaletteStripRect;
    // This is indexed by button.index, 1-based, hence the array size of count + 1.
    for (const PaletteButton& button : PaletteButtons())
        m_ButtonRects[button.index] = button.rect;
    // splitY is an absolute y, not an offset. For example, whole (10,5,40,45) with splitY 22 gives
    // upper (10,5,40,22), lower (10,22,40,45), frame (9,4,41,46) and inner (11,6,39,44).
    auto splitRects = [](const CRect& whole, int splitY) {
        SplitButtonRects r;
        r.upper = CRect(whole.left, whole.top, whole.right, splitY);
        r.lower = CRect(whole.left, splitY, whole.right, whole.bottom);
        r.frame = whole;
        r.frame.InflateRect(1, 1);
        r.inner = whole;
        r.inner.DeflateRect(1, 1);
        return r;
    };
    m_DrawingSwatchRects = splitRects(m_ButtonRects[PALETTE_DRAWING_COLOR], 22);
    m_BackgroundSwatchRects = splitRects(m_ButtonRects[PALETTE_BACKGROUND_COLOR], 22);
    m_TextureButtonRects = splitRects(m_ButtonRects[PALETTE_TEXTURE], 51);
    for (int k = 1; k <= kDimensionFieldCount; ++k) {
        // Field k's lock box sits at palette position PALETTE_DIMENSION_FIELD_1 + k − 1. It is
        // emptied when the panel is hidden so no hit test finds it.
        CRect& lockBox = m_ButtonRects[PALETTE_DIMENSION_FIELD_1 + k - 1];
        if (g_DimensionPanelShown == 1)
            lockBox = CRect(g_DimensionLockX[k], g_DimensionLockY[k], g_DimensionLockX[k] + kLockBoxSize,
                            g_DimensionLockY[k] + kLockBoxSize);
        else
            lockBox.SetRectEmpty();
    }
}

void COrtavelDlg::SetFieldFonts()
{
    m_FieldFont = std::make_unique<CFont>();
    m_FieldFont->CreatePointFont(kFieldFontTenths, kUiFontFace);
    static const UINT kFieldIds[] = {IDC_DIMENSION_CAPTION1, IDC_DIMENSION_CAPTION2, IDC_DIMENSION_CAPTION3,
                                     IDC_DIMENSION_CAPTION4, IDC_DIMENSION_VALUE1,   IDC_DIMENSION_VALUE2,
                                     IDC_DIMENSION_VALUE3,   IDC_DIMENSION_VALUE4,   IDC_LABEL_X,
                                     IDC_LABEL_Y,            IDC_LABEL_Z,            IDC_CURSOR_X,
                                     IDC_CURSOR_Y,           IDC_CURSOR_Z,           IDC_STATUS_LINE};
    // Ids that have no control are skipped by the null check.
    for (UINT id : kFieldIds)
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->SetFont(m_FieldFont.get());
}

void COrtavelDlg::OnOK()
{
    // Enter must never close the editor.
}

void COrtavelDlg::OnDestroy()
{
    CDialog::OnDestroy();
    // The context is released from being current before it is deleted, and deleted before the DC
    // it was made current on is freed.
    if (wglGetCurrentContext() != nullptr)
        wglMakeCurrent(nullptr, nullptr);
    if (m_GLContext != nullptr) {
        wglDeleteContext(m_GLContext);
        m_GLContext = nullptr;
    }
    m_ViewportDC.reset();
    m_FieldFont.reset();
}
