// Clicks on the lightmap progress panel (pause, resume, cancel), on the
// objects panel's splitter and on the lock boxes of the dimension fields.
#include "drawing/PaletteClicks.h"

#include "materials/LightmapBuild.h"
#include "shell/LightmapProgress.h"
#include "shell/ToolTable.h"
#include "shell/OrtavelDlg.h"
#include "shell/PalettePainting.h"

#include <algorithm>

namespace {

constexpr char kCancelBuildQuestion[] = "Отменить рендеринг?";
constexpr char kResumeCaption[] = "Продолжить";
constexpr COLORREF kPauseTextColor = RGB(0, 0, 0);
constexpr COLORREF kResumeTextColor = RGB(255, 0, 0);

constexpr int kResumeCaptionX = 14;

// ---------------------------------------------------------------------------
// Lightmap progress panel

void RepaintPauseButton(COrtavelDlg& dlg)
{
    const int bars = PanelBarsWidth(g_LightSourceCount);
    const bool paused = g_LightmapPaused == 1;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    CDC& strip = dlg.m_StripDC;
    // Inside the button's frame.
    strip.FillSolidRect(bars + kPanelButtonLeft + 1, kPauseTop + 1, kPanelButtonRight - kPanelButtonLeft - 1,
                        kPauseBottom - kPauseTop - 1, face);
    CFont* previousFont = strip.SelectObject(&dlg.m_StripFont);
    strip.SetBkColor(face);
    strip.SetTextColor(paused ? kResumeTextColor : kPauseTextColor);
    if (paused)
        strip.TextOut(bars + kResumeCaptionX, kCaptionY, kResumeCaption);
    else
        strip.TextOut(bars + kPauseCaptionX, kCaptionY, kPauseCaption);
    strip.SelectObject(previousFont);
    CopyProgressPanel(dlg);
}

void PauseBuild(COrtavelDlg& dlg)
{
    SetLightmapBuildFlags(0, 1, 0);
    RepaintPauseButton(dlg);
}

void ResumeBuild(COrtavelDlg& dlg)
{
    // While it waited, the model was the user's to change in any way.
    g_LightmapBuild.verifyModel = true;
    SetLightmapBuildFlags(1, 0, 1);
    RepaintPauseButton(dlg);
}

// Asks with the build paused. Returns false when the user keeps the build.
bool AskToCancelBuild(COrtavelDlg& dlg)
{
    if (dlg.MessageBox(kCancelBuildQuestion, "", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return false;
    dlg.CancelLightmapBuild();
    return true;
}

bool PressPausedPanel(COrtavelDlg& dlg, CPoint point)
{
    if (dlg.m_CancelRect.PtInRect(point)) {
        AskToCancelBuild(dlg);
        return true;
    }
    if (dlg.m_PauseRect.PtInRect(point)) {
        ResumeBuild(dlg);
        return true;
    }
    return dlg.m_ProgressRect.PtInRect(point);
}

void PressRunningPanel(COrtavelDlg& dlg, CPoint point)
{
    if (dlg.m_CancelRect.PtInRect(point)) {
        // The panel shows the build paused while the question is up, as it is.
        PauseBuild(dlg);
        if (!AskToCancelBuild(dlg))
            ResumeBuild(dlg);
        return;
    }
    if (dlg.m_PauseRect.PtInRect(point))
        PauseBuild(dlg);
}

// ---------------------------------------------------------------------------
// Lock boxes

int CoordinateFixedCode()
{
    return 100 * g_DimensionFixed[2] + 10 * g_DimensionFixed[3] + g_DimensionFixed[4];
}

void RepaintLockBox(COrtavelDlg& dlg, int field) { dlg.PaintLockBoxes(field, field); }

void SetLockBox(COrtavelDlg& dlg, int field, int state)
{
    g_Palette.DimensionFieldButton[field] = state;
    RepaintLockBox(dlg, field);
}

void ToggleLockBox(COrtavelDlg& dlg, int field)
{
    const bool fixing = g_Palette.DimensionFieldButton[field] == BUTTON_UP;
    g_DimensionFixed[field] = fixing ? 1 : 0;
    SetLockBox(dlg, field, fixing ? BUTTON_DOWN : BUTTON_UP);
}

// Two angles to coordinate planes fix the third: while two angle fields are
// fixed, the third field's lock box is taken away and its value computed.
struct AngleLockPair {
    int code;  // the angle part of the fixed code (length ignored)
    int first, second, third;
};
constexpr AngleLockPair kAngleLockPairs[] = {{110, 2, 3, 4}, {101, 2, 4, 3}, {11, 3, 4, 2}};
constexpr int kLengthDigit = 1000;

const AngleLockPair* PairOf(int fixedCode, int field)
{
    for (const AngleLockPair& pair : kAngleLockPairs)
        if (fixedCode % kLengthDigit == pair.code && (pair.first == field || pair.second == field))
            return &pair;
    return nullptr;
}

void PressPolygonLockBox(COrtavelDlg& dlg, int field)
{
    const bool fixing = g_Palette.DimensionFieldButton[field] == BUTTON_UP;
    const bool angle = field >= 2;
    if (angle && !fixing) {
        if (const AngleLockPair* pair = PairOf(g_DimensionFixedMask, field))
            SetLockBox(dlg, pair->third, BUTTON_UP);
    }
    ToggleLockBox(dlg, field);
    g_DimensionFixedMask = DimensionLockCode();
    if (!angle || !fixing)
        return;
    if (const AngleLockPair* pair = PairOf(g_DimensionFixedMask, field)) {
        SetLockBox(dlg, pair->third, BUTTON_UNUSED);
        dlg.CompleteSideAngles();
    }
}

void PressLockBoxOfField(COrtavelDlg& dlg, int field)
{
    if (g_Palette.DimensionFieldButton[field] == BUTTON_UNUSED)
        return;
    const PanelLocks locks = CurrentToolRow().panelLocks;
    if (locks == PanelLocks::SideAngles) {
        PressPolygonLockBox(dlg, field);
        return;
    }
    // Field 1 names the tool; 2 to 4 are coordinates or offsets.
    if (locks != PanelLocks::Coordinates || field < 2)
        return;
    ToggleLockBox(dlg, field);
    g_DimensionFixedMask = CoordinateFixedCode();
}

}  // namespace

bool PressLightmapPanel(COrtavelDlg& dlg, CPoint point)
{
    if (g_LightmapPaused == 1)
        return PressPausedPanel(dlg, point);
    if (g_LightmapRendering != 1)
        return false;
    PressRunningPanel(dlg, point);
    return true;
}

void PressLockBox(COrtavelDlg& dlg, CPoint point)
{
    if (g_DimensionPanelShown != 1)
        return;
    for (int field = 1; field <= kDimensionFieldCount; ++field) {
        if (dlg.m_ButtonRects[PALETTE_DIMENSION_FIELD_1 + field - 1].PtInRect(point)) {
            PressLockBoxOfField(dlg, field);
            return;
        }
    }
}

void StartSplitterDrag(COrtavelDlg& dlg, CPoint point)
{
    g_SplitterDragging = 1;
    g_SplitterLineX1 = point.x;
    g_SplitterLineX2 = point.x;
    g_SplitterLineBottom = static_cast<int>(g_PanelBottom);
    g_SplitterLineTop = static_cast<int>(g_PanelTop);
    dlg.DrawPanelSplitter();
}

void EndSplitterDrag(COrtavelDlg& dlg, CPoint point)
{
    SetCursor(nullptr);  // the next cursor update puts the right one back
    g_SplitterDragging = 0;
    if (g_PanelItemCount <= 0)
        return;
    g_PanelSplitterState = 0;
    const int cellWidth = g_PanelCaptionsShown == 1 ? g_PanelCaptionImageWidth : g_LabelSize;
    const int x = point.x < cellWidth ? cellWidth + 1 : point.x;
    g_PanelColumns = std::max(1, (g_ClientWidth - x) / cellWidth);
    // The caption command inverts the flag back and lays the panel out for
    // the new column count, so the caption setting stays as it was.
    g_PanelCaptionsShown = g_PanelCaptionsShown == 0 ? 1 : 0;
    dlg.OnPanelCaptions();
}

void AbandonSplitterDrag(COrtavelDlg& dlg)
{
    dlg.DrawPanelSplitter();  // erases the line
    SetCursor(nullptr);
    g_SplitterDragging = 0;
}
