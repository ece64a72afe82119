/*
 * Composes an animated texture template. Frames chosen from files are appended to m_Template and
 * uploaded as textures into the preview's own OpenGL context, and their image and texture handles
 * sit in global arrays indexed by frame. A 10 ms timer drives playback one step of
 * AnimationSequence at a time: g_TemplatePlaying gives continuous play and m_PlayOnce gives the
 * single pass after opening. Timing edits go through TakeTimingFields, which puts m_Template back
 * on any refusal, and ApplyTemplateTiming then makes period and cycle time agree. Commands that
 * open modal boxes pause play and resume it afterwards. Saving forms the text in memory and
 * replaces the file, opening reads it into a fresh template and re-uploads every frame, and the
 * main window's command runs the dialog and then rebinds the scene's context.
 */
#include "materials/Shablon_Anim_Textyr.h"

#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"
#include "documents/TextureLocator.h"
#include "shell/TextureUpload.h"
#include "shell/TypedNumber.h"
#include "platform/FileReplacement.h"
#include "platform/qt/CommonDialogs.h"
#include "platform/Shell.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"
#include "shell/ViewPixelFormat.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The preview: where the dialog puts it, in client pixels, and the picture's
// inset inside it.
constexpr CRect kPreviewRect(434, 3, 610, 188);
// kPreviewRect is 176 by 185 pixels (610 - 434 and 188 - 3). The viewport and projection must
// match this, and the picture sits 5 pixels in from each edge (171 = 176 - 5, 180 = 185 - 5).
constexpr int kPreviewWidth = 176;
constexpr int kPreviewHeight = 185;
constexpr float kPictureLeft = 5.0f;
constexpr float kPictureTop = 5.0f;
constexpr float kPictureRight = 171.0f;
constexpr float kPictureBottom = 180.0f;

// The 10 ms tick only checks whether the shown frame's period has passed. The frame rate comes
// from FramePeriodMs, not from this period.
constexpr UINT_PTR kPreviewTimerId = 1;
constexpr UINT kPreviewTimerPeriodMs = 10;

constexpr char kCaptionNew[] = "Шаблон анимированной текстуры  -  [  Новый  ]";
constexpr char kCaptionFilePrefix[] = "Шаблон анимированной текстуры  -  [  ";
constexpr char kTemplateFilter[] = "Шаблон анимированной текстуры (*.sat*)| *.sat* ||";
constexpr char kTemplateInitialName[] = "*.sat*";
constexpr char kTemplateExtension[] = "sat";
constexpr char kAnyExtension[] = "*";
// Starts with a line break because OnSaveTemplate puts the path in front of it, so the question
// stands on a line of its own.
constexpr char kReplaceQuestion[] = "\nШаблон анимированной текстуры существует. Заменить его?";
constexpr char kMissingFramePrefix[] = "Внимание! файл: ";
constexpr char kMissingFrameSuffix[] = " отсутствует.";

// Built at call time from kTemplateFrameCapacity, so the number in the message always follows the
// capacity.
std::string FramesFullMessage()
{
    return "В шаблоне может быть не более " + std::to_string(kTemplateFrameCapacity) + " кадров.";
}

// Draws with the preview's context and gives the previous binding back, so
// that the main window, which may repaint while the dialog is open, always
// finds its own context current.
class PreviewContextScope {
public:
    // Records the binding that was current before any switch. When the preview context was already
    // current, nothing is switched and nothing is restored, so a scope opened inside another
    // leaves the outer binding alone.
    PreviewContextScope(CClientDC* dc, HGLRC context)
        : m_PreviousContext(wglGetCurrentContext()), m_PreviousDC(wglGetCurrentDC())
    {
        m_Ok = dc != nullptr && context != nullptr && wglMakeCurrent(dc->GetSafeHdc(), context);
        m_Switched = m_Ok && context != m_PreviousContext;
    }
    ~PreviewContextScope()
    {
        // Restores only what this scope changed. Nothing is given back when the switch failed or
        // was not needed.
        if (m_Switched)
            wglMakeCurrent(m_PreviousDC, m_PreviousContext);
    }
    // A copy would give the previous binding back twice.
    PreviewContextScope(const PreviewContextScope&) = delete;
    PreviewContextScope& operator=(const PreviewContextScope&) = delete;
    // Callers skip their GL calls when this is false, because those calls would otherwise go to
    // whatever context happens to be current.
    explicit operator bool() const { return m_Ok; }

private:
    HGLRC m_PreviousContext;
    HDC m_PreviousDC;
    bool m_Ok = false;
    bool m_Switched = false;
};

// Maps a button id to the member it runs. OnCommand scans this table, and a button missing from it
// falls through to CDialog::OnCommand.
struct ClickHandler {
    UINT id;
    void (CShablon_Anim_Textyr::*handler)();
};

const ClickHandler kClickHandlers[] = {
    {IDC_TEMPLATE_ADD_FRAME, &CShablon_Anim_Textyr::OnAddTexture},
    {IDC_TEMPLATE_DELETE_FRAME, &CShablon_Anim_Textyr::OnDeleteTexture},
    {IDC_TEMPLATE_USE_PERIOD, &CShablon_Anim_Textyr::OnUseFramePeriod},
    {IDC_TEMPLATE_USE_CYCLE_TIME, &CShablon_Anim_Textyr::OnUseCycleTime},
    {IDC_TEMPLATE_PING_PONG, &CShablon_Anim_Textyr::OnPingPong},
    {IDC_TEMPLATE_ANIMATE, &CShablon_Anim_Textyr::OnAnimate},
    {IDC_TEMPLATE_SAVE, &CShablon_Anim_Textyr::OnSaveTemplate},
    {IDC_TEMPLATE_OPEN, &CShablon_Anim_Textyr::OnOpenTemplate},
};

// The two use boxes exclude each other: a click on either turns it over
// and gives the other the opposite state.
void SwitchUseBoxes(int& clicked, int& other)
{
    // Worked example: clicked 1 and other 0 become 0 and 1. Both 1 become 0 and 1, and both 0
    // become 1 and 0, so exactly one box is checked after any click.
    clicked = clicked == 1 ? 0 : 1;
    other = clicked == 1 ? 0 : 1;
}

}  // namespace

CShablon_Anim_Textyr::CShablon_Anim_Textyr(CWnd* parent) : CDialog(IDD_SHABLON_ANIM_TEXTYR, parent) {}

CShablon_Anim_Textyr::~CShablon_Anim_Textyr()
{
    // If the window still exists, destroying it here runs OnDestroy, which deletes the preview
    // context and releases its DC.
    if (IsWindow())
        DestroyWindow();
}

// -- Window life ----------------------------------------------------------------

int CShablon_Anim_Textyr::OnCreate()
{
    if (CDialog::OnCreate() == -1)
        return -1;
    // Texture names of an earlier preview died with its context.
    ForgetTemplateFrames();
    // The preview is a child static at kPreviewRect. Its client DC is kept for the dialog's life
    // because the GL context is made for that DC.
    if (!m_Preview.Create("", WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME, kPreviewRect, this, IDC_TEMPLATE_PREVIEW))
        return -1;
    m_PreviewDC = std::make_unique<CClientDC>(&m_Preview);
    // The DC's pixel format has to be set before wglCreateContext can make a context for it.
    if (!SetupPixelFormat())
        return -1;
    m_PreviewContext = wglCreateContext(m_PreviewDC->GetSafeHdc());
    // Returning -1 refuses the window; the command that opened the dialog treats a DoModal result
    // of -1 as a failed preview.
    if (m_PreviewContext == nullptr)
        return -1;
    PreviewContextScope gl(m_PreviewDC.get(), m_PreviewContext);
    if (!gl)
        return -1;
    // One-time state of the preview context, kept for every later DrawFrame: a black clear colour
    // and 2D texturing on.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_TEXTURE_2D);
    return 0;
}

BOOL CShablon_Anim_Textyr::SetupPixelFormat() { return SetViewPixelFormat(m_PreviewDC.get()); }

BOOL CShablon_Anim_Textyr::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    // The caption shows a new template until one is saved or opened.
    SetWindowText(kCaptionNew);
    // The play flag is global and outlives the dialog, so each dialog starts stopped.
    g_TemplatePlaying = 0;
    {
        PreviewContextScope gl(m_PreviewDC.get(), m_PreviewContext);
        // One GL unit is one preview pixel, so the picture's inset constants can be given in
        // pixels.
        glViewport(0, 0, kPreviewWidth, kPreviewHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // y grows downwards, as in the window.
        glOrtho(0.0, kPreviewWidth, kPreviewHeight, 0.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // The timer runs for the dialog's whole life. OnTimer passes ticks on to the base class while
    // nothing plays.
    SetTimer(kPreviewTimerId, kPreviewTimerPeriodMs);
    // With no frames (LastFrame -1) this shows the preview cleared.
    DrawLastFrame();
    return TRUE;
}

void CShablon_Anim_Textyr::OnDestroy()
{
    // The timer is killed first, so no tick draws with a context that is about to go. The context
    // is then deleted before the DC it was made for is released.
    KillTimer(kPreviewTimerId);
    g_TemplatePlaying = 0;
    m_PlayOnce = false;
    if (m_PreviewContext != nullptr) {
        wglDeleteContext(m_PreviewContext);
        m_PreviewContext = nullptr;
    }
    m_PreviewDC.reset();
    CDialog::OnDestroy();
}

void CShablon_Anim_Textyr::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEMPLATE_FRAMES, m_FrameList);
    // Period and cycle time are doubles exchanged as text. Text that does not parse makes
    // UpdateData(TRUE) fail, and TakeTimingFields handles that failure.
    DDX_Text(pDX, IDC_TEMPLATE_PERIOD, m_Template.Period);
    DDX_Text(pDX, IDC_TEMPLATE_CYCLE_TIME, m_Template.CycleTime);
    // The three boxes are exchanged as int 0 or 1, the same values that SwitchUseBoxes and
    // OnPingPong flip.
    DDX_Check(pDX, IDC_TEMPLATE_USE_PERIOD, m_Template.UsePeriod);
    DDX_Check(pDX, IDC_TEMPLATE_USE_CYCLE_TIME, m_Template.UseCycleTime);
    DDX_Check(pDX, IDC_TEMPLATE_PING_PONG, m_Template.PingPong);
}

BOOL CShablon_Anim_Textyr::OnCommand(UINT id)
{
    // Only the first row with a matching id runs. Ids not in the table go to the base class.
    for (const ClickHandler& click : kClickHandlers) {
        if (click.id == id) {
            (this->*click.handler)();
            return TRUE;
        }
    }
    return CDialog::OnCommand(id);
}

// The two edits' change notices need nothing: their values are taken when
// the timing is updated or the template saved.
void CShablon_Anim_Textyr::OnControlNotify(UINT id, UINT code, CWnd* control)
{
    // A double-click on a row previews that frame without starting or stopping play.
    if (id == IDC_TEMPLATE_FRAMES && code == LBN_DBLCLK)
        OnShowFrame();
    else
        CDialog::OnControlNotify(id, code, control);
}

// -- The preview ------------------------------------------------------------------

void CShablon_Anim_Textyr::OnPaint()
{
    // The paint DC only brackets the paint; the drawing itself goes through the preview's GL
    // context.
    CPaintDC paint(this);
    // While a pass runs the frame it shows stays; otherwise the last frame.
    DrawFrame(m_PlayStep >= 0 ? m_ShownFrame : m_Template.LastFrame);
}

bool CShablon_Anim_Textyr::FrameHasPicture(int k) const
{
    // A frame counts only when both its image and its texture name exist. A failed upload or an
    // unreadable file leaves them null and 0.
    return k >= 0 && k <= m_Template.LastFrame && g_TemplateFrameImage[k] != nullptr && g_TemplateFrameTexture[k] != 0;
}

void CShablon_Anim_Textyr::DrawFrame(int k)
{
    PreviewContextScope gl(m_PreviewDC.get(), m_PreviewContext);
    // Without the preview context nothing is drawn, and m_ShownFrame keeps its old value.
    if (!gl)
        return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Records -1 for a frame without a picture, so PlayAnimation can tell that the preview is
    // already cleared.
    m_ShownFrame = FrameHasPicture(k) ? k : kNoTemplateFrame;
    if (m_ShownFrame != kNoTemplateFrame) {
        glBindTexture(GL_TEXTURE_2D, g_TemplateFrameTexture[k]);
        glColor3f(1.0f, 1.0f, 1.0f);
        // The texture's first row is the picture's bottom: v runs upwards.
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(kPictureLeft, kPictureTop);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(kPictureRight, kPictureTop);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(kPictureRight, kPictureBottom);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(kPictureLeft, kPictureBottom);
        glEnd();
    }
    glFlush();
    // Presents what was drawn on the preview's DC.
    SwapBuffers(m_PreviewDC->GetSafeHdc());
}

void CShablon_Anim_Textyr::DrawLastFrame() { DrawFrame(m_Template.LastFrame); }

void CShablon_Anim_Textyr::OnShowFrame()
{
    const int row = m_FrameList.GetCurSel();
    // No selection gives -1, which is ignored, and so is a row past LastFrame.
    if (row >= 0 && row <= m_Template.LastFrame)
        DrawFrame(row);
}

void CShablon_Anim_Textyr::UploadFrame(int k)
{
    // The old image is freed and the slot is cleared first, so a skipped or failed upload leaves
    // the frame without a picture rather than with the previous one.
    auxFreeImage(g_TemplateFrameImage[k]);
    g_TemplateFrameImage[k] = nullptr;
    g_TemplateFrameTexture[k] = 0;
    // A missing file was reported when the template was opened; the
    // preview skips its frame.
    if (!FileReadable(m_Template.FramePath[k]))
        return;
    // A texture belongs to the context that is current when it is uploaded. The preview context
    // must therefore be current here, as it is when the frame is later drawn.
    PreviewContextScope gl(m_PreviewDC.get(), m_PreviewContext);
    if (!gl)
        return;
    // The image and the texture name are stored side by side, and FrameHasPicture needs both of
    // them.
    const UploadedTexture uploaded = UploadUncountedTexture(m_Template.FramePath[k]);
    g_TemplateFrameImage[k] = uploaded.image;
    g_TemplateFrameTexture[k] = uploaded.name;
}

void CShablon_Anim_Textyr::UploadFrameTextures()
{
    // With LastFrame 4, a flag of 1 uploads only frame 4 and a flag of 0 uploads frames 0 to 4.
    // With LastFrame -1, std::max gives k = 0 and the loop runs no times.
    const int first = g_TemplateUploadLastOnly == 1 ? m_Template.LastFrame : 0;
    for (int k = std::max(first, 0); k <= m_Template.LastFrame; ++k)
        UploadFrame(k);
}

// -- Playing ------------------------------------------------------------------------

void CShablon_Anim_Textyr::OnTimer(UINT_PTR id)
{
    // Only ticks of the preview timer, while playing or during the single pass, reach
    // PlayAnimation.
    if (id == kPreviewTimerId && (g_TemplatePlaying == 1 || m_PlayOnce))
        PlayAnimation();
    else
        CDialog::OnTimer(id);
}

// Frame by frame from the timer rather than a pass with pauses inside one
// tick: the dialog answers the user whatever the period.
void CShablon_Anim_Textyr::PlayAnimation()
{
    // The sequence is rebuilt on every tick from m_Template, so frame and ping-pong changes show
    // at the next tick. Those changes reset m_PlayStep to -1, so playback restarts from the first
    // step.
    const std::vector<int> sequence = AnimationSequence(m_Template);
    const int steps = static_cast<int>(sequence.size());
    bool anyPicture = false;
    for (int k : sequence)
        anyPicture = anyPicture || FrameHasPicture(k);
    // With no drawable frame in the sequence, including an empty one, the preview is cleared once
    // and a pending single pass ends. Continuous play stays on and checks again on each tick.
    if (!anyPicture) {
        if (m_ShownFrame != kNoTemplateFrame)
            DrawFrame(kNoTemplateFrame);
        m_PlayOnce = false;
        return;
    }
    const std::uint64_t now = GetTickCount();
    // The step waits until the shown frame has been up for its period. The first step (m_PlayStep
    // -1) is shown at once.
    if (m_PlayStep >= 0 && now - m_StepShownAt < FramePeriodMs(m_Template.Period))
        return;
    // Skips steps whose frame has no picture, and the check above guarantees that one exists.
    // Worked example: with 3 steps, step 2 moves to 3, which is not below 3, so continuous play
    // wraps to 0, while a single pass resets to -1 and stops without drawing.
    do {
        if (++m_PlayStep >= steps) {
            m_PlayStep = m_PlayOnce ? -1 : 0;
            if (m_PlayOnce) {
                m_PlayOnce = false;
                return;
            }
        }
    } while (!FrameHasPicture(sequence[static_cast<std::size_t>(m_PlayStep)]));
    DrawFrame(sequence[static_cast<std::size_t>(m_PlayStep)]);
    // The time is stamped only when a frame is actually drawn.
    m_StepShownAt = now;
}

void CShablon_Anim_Textyr::OnAnimate()
{
    // A refused time starts nothing; stopping never waits for a good one.
    if (!UpdateTiming() && g_TemplatePlaying == 0)
        return;
    g_TemplatePlaying = g_TemplatePlaying == 1 ? 0 : 1;
    m_PlayOnce = false;
    // A step of -1 makes the next tick show the first step at once, and until then OnPaint shows
    // the last frame.
    m_PlayStep = -1;
}

bool CShablon_Anim_Textyr::Pause()
{
    const bool wasPlaying = g_TemplatePlaying == 1;
    g_TemplatePlaying = 0;
    // The single pass is dropped rather than paused, because Resume brings back only continuous
    // play.
    m_PlayOnce = false;
    return wasPlaying;
}

void CShablon_Anim_Textyr::Resume(bool wasPlaying)
{
    if (wasPlaying)
        g_TemplatePlaying = 1;
}

// -- Timing ---------------------------------------------------------------------------

// The data exchange refuses a time that no double holds as no number at all;
// the timing rule, given the value it stands for, names the field it was
// typed in.
std::string CShablon_Anim_Textyr::UnheldTimeProblem()
{
    // Works on a copy, so m_Template is untouched whether or not a problem is found.
    AnimatedTextureTemplate typed = m_Template;
    bool unheld = false;
    const std::pair<UINT, double*> kTimeFields[] = {{IDC_TEMPLATE_PERIOD, &typed.Period},
                                                    {IDC_TEMPLATE_CYCLE_TIME, &typed.CycleTime}};
    for (const auto& [id, seconds] : kTimeFields) {
        // Each edit whose text UnheldNumberValue turns into a value puts that value into the copy.
        // The other field keeps the template's value.
        if (const std::optional<double> value = UnheldNumberValue(GetDlgItemText(static_cast<int>(id)))) {
            *seconds = *value;
            unheld = true;
        }
    }
    // The timing rule is asked only when some edit gave such a value, so its message names that
    // field. Otherwise an empty string lets the normal exchange run.
    return unheld ? TemplateTimingProblem(typed) : std::string();
}

bool CShablon_Anim_Textyr::TakeTimingFields()
{
    // A snapshot is taken because UpdateData(TRUE) writes the fields one by one, and a failure
    // part of the way through would leave a mix of old and new values.
    const AnimatedTextureTemplate before = m_Template;
    // This check runs before the exchange, so the field-specific message is shown instead of a
    // bare exchange failure.
    if (const std::string problem = UnheldTimeProblem(); !problem.empty()) {
        MessageBox(problem, "", MB_OK | MB_ICONSTOP);
        return false;
    }
    if (!UpdateData(TRUE)) {
        m_Template = before;
        return false;
    }
    // Values that parse but break the timing rule are refused as well, and the snapshot is put
    // back.
    if (const std::string problem = TemplateTimingProblem(m_Template); !problem.empty()) {
        m_Template = before;
        MessageBox(problem, "", MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

bool CShablon_Anim_Textyr::UpdateTiming()
{
    // With no frames nothing is read or checked, and the call succeeds with the edits left as
    // typed.
    if (m_Template.LastFrame < 0)
        return true;
    if (!TakeTimingFields())
        return false;
    // Makes period and cycle time agree inside m_Template, then writes the result back so the
    // edits show it.
    ApplyTemplateTiming(m_Template);
    UpdateData(FALSE);
    return true;
}

void CShablon_Anim_Textyr::ShowUseBoxes()
{
    CheckDlgButton(IDC_TEMPLATE_USE_PERIOD, static_cast<UINT>(m_Template.UsePeriod));
    CheckDlgButton(IDC_TEMPLATE_USE_CYCLE_TIME, static_cast<UINT>(m_Template.UseCycleTime));
}

void CShablon_Anim_Textyr::OnUseFramePeriod()
{
    // Only the flags and the boxes change here; the numbers in the edits are taken at the next
    // UpdateTiming.
    SwitchUseBoxes(m_Template.UsePeriod, m_Template.UseCycleTime);
    ShowUseBoxes();
}

void CShablon_Anim_Textyr::OnUseCycleTime()
{
    SwitchUseBoxes(m_Template.UseCycleTime, m_Template.UsePeriod);
    ShowUseBoxes();
}

void CShablon_Anim_Textyr::OnPingPong()
{
    m_Template.PingPong = m_Template.PingPong == 1 ? 0 : 1;
    CheckDlgButton(IDC_TEMPLATE_PING_PONG, static_cast<UINT>(m_Template.PingPong));
    // Restarts playback from the first step of the new sequence, whose length changes with
    // ping-pong.
    m_PlayStep = -1;
}

// -- Frames -----------------------------------------------------------------------------

void CShablon_Anim_Textyr::FillFrameList()
{
    // Rebuilt from FrameName 0 to LastFrame, so row k is always frame k.
    m_FrameList.ResetContent();
    for (int k = 0; k <= m_Template.LastFrame; ++k)
        m_FrameList.AddString(m_Template.FrameName[k]);
}

void CShablon_Anim_Textyr::OnAddTexture()
{
    const bool wasPlaying = Pause();
    // Capacity is checked before the file dialog, so a full template never asks for a file.
    if (m_Template.FrameCount() >= kTemplateFrameCapacity) {
        MessageBox(FramesFullMessage(), "", MB_OK | MB_ICONSTOP);
    } else {
        CFileDialog dialog(TRUE, kTextureFileExtension, kTextureFileInitialName, 0, kTextureFileFilter, this);
        if (dialog.DoModal() == IDOK)
            AddFrame(dialog.GetPathName(), dialog.GetFileName());
    }
    Resume(wasPlaying);
}

void CShablon_Anim_Textyr::AddFrame(const std::string& path, const std::string& name)
{
    // Both go into the file as name lines.
    if (!CheckStorableName(path) || !CheckStorableName(name))
        return;
    // The frame is appended provisionally, because LastFrame must reach k for UploadFrameTextures
    // to upload it.
    const int k = m_Template.LastFrame + 1;
    m_Template.FramePath[k] = path;
    m_Template.LastFrame = k;
    // The global flag limits the upload to the new frame. It is cleared straight afterwards so
    // that later uploads cover every frame.
    g_TemplateUploadLastOnly = 1;
    UploadFrameTextures();
    g_TemplateUploadLastOnly = 0;
    // A null image means the load failed. The provisional frame is withdrawn and the list is left
    // unchanged.
    if (g_TemplateFrameImage[k] == nullptr) {
        m_Template.LastFrame = k - 1;
        m_Template.FramePath[k].clear();
        return;
    }
    // The name is stored only after the picture loaded.
    m_Template.FrameName[k] = name;
    m_PlayStep = -1;
    // Timing is taken and reconciled again with the new frame in m_Template.
    UpdateTiming();
    // Appending the row keeps row numbers in step with frame indexes.
    m_FrameList.AddString(name);
    DrawLastFrame();
}

void CShablon_Anim_Textyr::RemoveFrame(int k)
{
    // Frees the removed frame's image, then shifts every later slot down by one. Example: with
    // LastFrame 3 and k 1, slots 2 and 3 move to 1 and 2, slot 3 is cleared, and LastFrame becomes
    // 2.
    auxFreeImage(g_TemplateFrameImage[k]);
    for (int i = k; i < m_Template.LastFrame; ++i) {
        m_Template.FramePath[i] = m_Template.FramePath[i + 1];
        m_Template.FrameName[i] = m_Template.FrameName[i + 1];
        g_TemplateFrameImage[i] = g_TemplateFrameImage[i + 1];
        g_TemplateFrameTexture[i] = g_TemplateFrameTexture[i + 1];
    }
    // The old last slot is cleared, so the shifted frame is not left there twice.
    const int last = m_Template.LastFrame;
    m_Template.FramePath[last].clear();
    m_Template.FrameName[last].clear();
    g_TemplateFrameImage[last] = nullptr;
    g_TemplateFrameTexture[last] = 0;
    m_Template.LastFrame = last - 1;
}

void CShablon_Anim_Textyr::OnDeleteTexture()
{
    if (m_Template.LastFrame < 0)
        return;
    const bool wasPlaying = Pause();
    const int row = m_FrameList.GetCurSel();
    // Deletes the selected row, or the last frame when no row is selected.
    RemoveFrame(row >= 0 && row <= m_Template.LastFrame ? row : m_Template.LastFrame);
    m_PlayStep = -1;
    UpdateTiming();
    // The list is rebuilt rather than one row removed, so row numbers match the shifted frames.
    FillFrameList();
    DrawLastFrame();
    Resume(wasPlaying);
}

// -- The template file --------------------------------------------------------------

void CShablon_Anim_Textyr::ShowFileCaption(const std::string& fileName)
{
    SetWindowText(kCaptionFilePrefix + fileName + kTitleSuffix);
}

bool CShablon_Anim_Textyr::WriteTemplateFile(const std::string& path)
{
    // The whole file is formed in memory first, so a writer fault writes nothing to the target.
    std::string bytes;
    TextWriter writer(bytes);
    WriteAnimatedTemplate(writer, m_Template);
    std::string error;
    // Writer faults are checked before any replacement is attempted. ReplaceFileAtomically fills
    // error when it fails.
    if (writer.Fault() == TextWriter::Problem::NonFiniteNumber)
        error = "Период или время обновления не является числом.";
    else if (writer.Fault() == TextWriter::Problem::UnstorableName)
        error = "Имя кадра нельзя записать в файл.";
    else if (ReplaceFileAtomically(path, bytes, error))
        return true;
    // One box reports every kind of failure, with the path and the reason.
    MessageBox("Шаблон анимированной текстуры не сохранён в файл\n" + path + "\n" + error, "", MB_OK | MB_ICONSTOP);
    return false;
}

void CShablon_Anim_Textyr::OnSaveTemplate()
{
    const bool wasPlaying = Pause();
    // What the edits show is what is saved; a time that is no usable number stops here.
    if (!TakeTimingFields()) {
        Resume(wasPlaying);
        return;
    }
    // FALSE makes this a save dialog, with sat as the default extension.
    CFileDialog dialog(FALSE, kTemplateExtension, kTemplateInitialName, 0, kTemplateFilter, this);
    if (dialog.DoModal() != IDOK) {
        Resume(wasPlaying);
        return;
    }
    const std::string path = dialog.GetPathName();
    // Declining leaves the animation paused, as the user stopped to think.
    if (FileExists(path) && MessageBox(path + kReplaceQuestion, "", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // The caption changes only after a successful write.
    if (WriteTemplateFile(path))
        ShowFileCaption(dialog.GetFileName());
    Resume(wasPlaying);
}

void CShablon_Anim_Textyr::ReportMissingFrames()
{
    // Each unreadable frame gets a box of its own, and the frame stays in the template.
    for (int k = 0; k <= m_Template.LastFrame; ++k)
        if (!FileReadable(m_Template.FramePath[k]))
            MessageBox(kMissingFramePrefix + m_Template.FrameName[k] + kMissingFrameSuffix, "", MB_OK | MB_ICONSTOP);
}

void CShablon_Anim_Textyr::OnOpenTemplate()
{
    const bool wasPlaying = Pause();
    // Opening passes "*" as the default extension.
    CFileDialog dialog(TRUE, kAnyExtension, kTemplateInitialName, 0, kTemplateFilter, this);
    if (dialog.DoModal() != IDOK) {
        Resume(wasPlaying);
        return;
    }
    // Reads into a separate template, so a failed read leaves the current template and its
    // textures as they were.
    AnimatedTextureTemplate read;
    std::string error;
    if (!ReadAnimatedTemplateFile(dialog.GetPathName(), read, error)) {
        MessageBox("Шаблон анимированной текстуры не открыт:\n" + dialog.GetPathName() + "\n" + error, "",
                   MB_OK | MB_ICONSTOP);
        Resume(wasPlaying);
        return;
    }
    m_Template = read;
    FillFrameList();
    ReportMissingFrames();
    // The edits and boxes must show the new template before UpdateTiming reads them back;
    // otherwise it would take the old values.
    UpdateData(FALSE);
    UpdateTiming();
    ShowFileCaption(dialog.GetFileName());
    // Cleared so that every frame of the opened template is uploaded, not just the last.
    g_TemplateUploadLastOnly = 0;
    UploadFrameTextures();
    m_PlayStep = -1;
    DrawLastFrame();
    // After opening, a template that was not already playing runs one pass through its sequence
    // and then stops.
    if (wasPlaying)
        Resume(wasPlaying);
    else
        m_PlayOnce = true;
}

// -- The command --------------------------------------------------------------------

void COrtavelDlg::OnCreateAnimatedTextureTemplate()
{
    CShablon_Anim_Textyr dialog(this);
    // By the time DoModal returns, the dialog's window and its preview context are gone.
    const INT_PTR result = dialog.DoModal();
    // The preview drew with its own context; the scene draws with this one.
    if (m_ViewportDC && m_GLContext != nullptr)
        wglMakeCurrent(m_ViewportDC->GetSafeHdc(), m_GLContext);
    // A result of -1 means the dialog's window, and with it the preview context, could not be
    // made.
    if (result == -1)
        MessageBox("Не удалось создать окно просмотра OpenGL для шаблона анимированной текстуры.", "",
                   MB_OK | MB_ICONSTOP);
}
